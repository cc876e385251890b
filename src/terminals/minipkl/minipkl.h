#pragma once
// The mini packing list: pieces gathered with a barcode reader, by scanning
// or by importing a handheld's reader file, shown with their main data,
// counted, totalled, marked and copied to the clipboard. In packing-list mode
// it is opened by the packing-list form on its candidate pieces and hands
// back, as ticks, the candidates it holds and has matched.
//
// Nothing is written: the list lives while the form is open. This class is
// the whole behaviour; the form only shows it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace tz::terminals {

// The marks of a row, as the list's icons show them.
inline constexpr int kMarcaNormale = 1;  // a piece the database has
inline constexpr int kMarcaSegnata = 3;  // flagged, or a number no piece has
inline constexpr int kMarcaAbbinata = 5; // matched with a candidate of the packing list

inline constexpr int kColonneMini = 13;

struct RigaMini {
    QString chiave; // the piece number, 8 digits with leading zeros (all its digits when longer)
    int marca = kMarcaNormale;
    QStringList colonne; // columns 1 to 12 (index 0 is column 1)
    QString colonna(int c) const { return c == 0 ? chiave : colonne.value(c - 1); }
};

class MiniPKL {
public:
    // `modoPL`: opened by the packing-list form ("PL").
    explicit MiniPKL(bool modoPL = false, QString connessione = {});

    static const QStringList &titoli();
    bool modoPL() const { return m_modoPL; }
    const QList<RigaMini> &righe() const { return m_righe; }
    int conteggio() const { return int(m_righe.size()); }

    // MPK_InseriscePezza: the row of the piece (added and looked up when
    // new), -1 for a number below 1. The list stays sorted. A piece that
    // cannot be read is not listed (a row would say "no such piece"): -1,
    // with `errore` saying why.
    int MPK_InseriscePezza(int64_t numero, QString *errore = nullptr);

    // Enter in the entry field. Ignorata: the text is not above 0 and stays;
    // Aggiunta: the field is emptied; Errore (a number beyond the range, or
    // a piece that cannot be read): `messaggio` is the box's text and the
    // field keeps its text.
    enum class Lettura { Ignorata, Aggiunta, Errore };
    Lettura leggiCodice(const QString &testo, QString *messaggio = nullptr, int *riga = nullptr);

    // The reader file's bytes: the list emptied, then one piece per line
    // ended by CR (the next byte is dropped unread). `impostazione` gives
    // zerirad.ini [MiniPKL] "Inizio"/"Lung", asked again for every line.
    // A piece that cannot be read, a number beyond the range or a negative
    // "Lung" ends the import there, the rows so far kept: the answer says
    // why (empty when the file was read to its end).
    QString importa(const QByteArray &contenuto,
                    const std::function<QString(const QString &chiave)> &impostazione);
    // The same with the settings read from zerirad.ini, once for the file;
    // a zerirad.ini that cannot be read imports nothing and leaves the list
    // as it was (the answer says so).
    QString importa(const QByteArray &contenuto);

    // The packing-list check: rows matching a candidate's global number
    // (compared by numeric value) get mark 5.
    void controllaPL(const QStringList &candidati);
    // The hand-back: one tick per candidate, set when a row of mark 5 has
    // its number.
    QList<bool> spunte(const QStringList &candidati) const;

    // A click on a row (position from 0): PezzaNum and RRig; a right click
    // (`destro`) changes the mark as the mode says.
    void clic(int riga, bool destro);
    // MenuMPKL_Click: 0 "+", 1 "-", 2 "C", 4 invert, 5 "- -"; then the totals.
    void MenuMPKL_Click(int indice);
    void selezionaTutto();    // every row mark 3
    void rimuoviSelezione();  // every row mark 1

    // TotaleML_Click: the total of the "Metri" column, "##,##0.00"; RRig and
    // the row count follow.
    void TotaleML_Click();
    QString totaleML() const { return m_totaleML; }
    int lblCount() const { return m_lblCount; }
    int rRig() const { return m_rRig; }
    QString pezzaNum() const { return m_pezzaNum; }

    int colonnaOrdinamento() const { return m_colonnaOrdine; }
    void ordinaPer(int colonna);

    // The plain text of the clipboard copy.
    QString testoAppunti() const;
    // The Quarvl pieces-only records of the list's pieces, 351 characters
    // and CR LF each; a piece the database no longer has gives none. A
    // piece whose value does not fit its field gives no record and is
    // named in `anomalie` (a short record would shift the customer's
    // columns). False with `errore` when the pieces cannot be read.
    bool recordQuarvl(QString *testo, QStringList *anomalie, QString *errore) const;

private:
    void ordina();
    int posizione(const QString &chiave) const;

    bool m_modoPL;
    QString m_conn;
    QList<RigaMini> m_righe;
    int m_colonnaOrdine = 0;
    int m_rRig = 0;
    QString m_pezzaNum;
    QString m_totaleML = QStringLiteral("0");
    int m_lblCount = 0;
};

// The numeric value of a text as the list reads it (the classic Val()).
double valoreMini(const QString &testo);

} // namespace tz::terminals
