#pragma once
// The packing-list check: the operator names a packing list by year and
// number, its pieces become the remaining list, and each piece read moves
// from the remaining list to the found one; a piece that is not on the list
// goes to the extraneous one. Nothing is written to the database.
//
// One check, two workplaces (profiles):
// - Palmare: the handheld. A read is the nine-character code; a piece read
//   again is told apart ("RILETTO") and changes no list; an extraneous row is
//   the read's value without leading zeros; the state is kept in the resume
//   file after every change of the reading field.
// - Banco: the desk. A read is what was typed, any length, confirmed with
//   Enter; an already found piece is not looked for (it lands among the
//   extraneous ones); an extraneous row is the typed text as it stands;
//   remaining and found rows carry the gross metres.
//
// Rows are plain texts; the number of a row is the piece number it begins
// with, all its digits (up to the first blank), read as a number (0 when it
// is not one). A read whose value is 0 (no number, or zeros) matches no row:
// it is extraneous.
#include "platform/amount.h"

#include <QString>
#include <QStringList>

namespace tz::terminals::mobile {

enum class ProfiloControllo { Palmare, Banco };

enum class EsitoControllo {
    Trovata,       // moved from the remaining to the found list
    UltimaTrovata, // the same, and no remaining piece is left
    Riletta,       // already found (handheld only): no list changed
    Estranea,      // not on the packing list: added to the extraneous list
};

// The sounds the handheld plays for a read, in order.
QStringList suoniEsito(EsitoControllo e);

class ControlloPL {
public:
    explicit ControlloPL(ProfiloControllo profilo) : m_profilo(profilo) {}
    ProfiloControllo profilo() const { return m_profilo; }

    // The number of the packing list loaded (as typed when it was loaded, or
    // as the save file keeps it), and the three lists.
    QString numero;
    QStringList residue;
    QStringList dentro;
    QStringList fuori;

    // Fills the remaining list with the packing list's pieces (year and
    // number trimmed, bound as texts), in the database's order, after
    // emptying the three lists. False with `errore` when the read failed:
    // the lists are then as they were.
    bool carica(const QString &connessione, const QString &anno, const QString &numeroPL, QString *errore);

    // One read: the handheld's nine-character code, or the desk's typed text.
    EsitoControllo leggi(const QString &lettura);

    // "Annulla tutto": the lists and the number emptied.
    void azzera();

    // The counters' texts: "Pezze residue: n", "Pezze trovate: n", "Pezze estranee: n".
    QString testoResidue() const;
    QString testoTrovate() const;
    QString testoEstranee() const;

    // The number of a row: the piece number it begins with, as a number.
    static Amount numeroRiga(const QString &riga);
    // The desk's row of a piece: number, eight blanks, "mt. ", the gross
    // metres as "###,##0.00" right-aligned in ten characters.
    static QString rigaBanco(const QString &pezza, Amount metri);

    // The resume file: the number field untrimmed, "*residue" and its rows,
    // "*dentro" and its rows, "*fuori" and its rows, each line ended by CR LF.
    QByteArray testoSalvataggio() const;
    // Written whole to a temporary file and renamed: a handheld switched off
    // mid-write keeps the previous state. False with `errore`.
    bool salva(const QString &percorso, QString *errore) const;
    // Adds the saved rows to the lists (nothing is emptied first; a line
    // before any section, or under an unknown one, is the number field).
    // False with `errore` when there is no file or it cannot be read.
    bool ricarica(const QString &percorso, QString *errore);
    void ricaricaTesto(const QByteArray &testo);
    // <program folder>/salvapl.sav
    static QString percorsoSalvataggio();

private:
    ProfiloControllo m_profilo;
};

} // namespace tz::terminals::mobile
