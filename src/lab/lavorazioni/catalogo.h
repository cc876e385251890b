#pragma once
// The processing and test catalogue (KQ14_LAVORAZIONI): one general list
// ("G", empty customer code) and one price list per customer ("C", the
// customer code as 7 digits). CatalogoLavorazioni is the logic of the form
// "Gestione lavorazioni": the look-up of a typed code in the open list, a
// new row that starts from the general row of its code, the save and the
// delete, each one transaction, and in the laboratory variant the kit of
// accessory tests (codes each followed by ";").
#include "pieces/strumenticsv.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tz::lab {

// The list the opener chose: txtChiave(0), txtChiave(1), txtDecodChiave.
struct ChiaveListino {
    QString tipo;      // "G" general list, "C" a customer's price list
    QString cliente;   // customer code as the opener shows it
    QString titolo;
    // A customer's list; any other kind (an empty one too) is the general list.
    bool perCliente() const;
};

// The customer code as stored: the value as a whole number, rounded, its
// absolute value left-padded with "0" to 7 characters ("45" -> "0000045").
QString codiceClienteListino(const QString &cliente);

// The open list with columns Codice, Descrizione, prezzo.
SqlSelezione queryListino(const ChiaveListino &k);

// Kit text -> codes: each code ends at a ";" (two in a row give an empty
// item; text after the last ";" is not part of the kit).
QStringList caricaKit(const QString &kit);
// Codes -> kit text, each followed by ";".
QString scriviKit(const QStringList &codici);

// The loaded row as the bound boxes edit it.
struct RigaCatalogo {
    QString codLav, grpLav, codice;
    QString descrizione, prezzo; // the price as typed or shown (decimal comma)
    QString fornitore, kit, rtf; // laboratory variant
    bool nuova = false;          // pending: not in the table yet
    QString codLavSalvato;       // of a stored row, its code as the row keeps it
};

class CatalogoLavorazioni {
public:
    CatalogoLavorazioni(QString connessione, bool laboratorio);

    enum class Esito {
        Ignorato,  // fewer than 2 characters
        Trovato,   // a stored row, edit mode
        Nuovo,     // a pending new row, edit mode
        Rifiutato, // the user does not want it added: no row, search mode
        Errore     // the read failed (message shown): the row held, if any, stays as it was
    };

    ChiaveListino chiave;
    bool laboratorio() const { return m_lab; }
    // "Inserimento" after "&Nuovo": a missing code is added without asking.
    QString operazione;
    bool modifica = false; // edit mode
    std::optional<RigaCatalogo> riga;
    QStringList kit; // the kit list (laboratory variant)

    // Look-up of the typed code (trimmed, upper-cased) in the open list; a
    // missing one is added after the question, or at once after "&Nuovo".
    Esito cerca(const QString &testo);
    // "&Registra": writes the loaded row in one transaction. A stored row
    // takes only the fields changed since the look-up, so what another
    // workstation stored meanwhile in the others stays. False with a
    // message, the row kept loaded, when the price is not a number, the row
    // is refused (a value wider than its column), another workstation
    // deleted the stored row or added the new row's code meanwhile, or
    // stored otherwise a field typed here (the row then holds the stored
    // one with the typing over it, and the next registra() writes it);
    // when the commit fails the form still ends in search mode.
    bool registra();
    void annulla();
    // "&Elimina": asks; true when a row was deleted. A row another
    // workstation changed since the look-up is not deleted: said, with what
    // it stores now.
    bool elimina(const QString &codiceBox);
    void nuovo();
    // Rebuilds the kit text of the loaded row from the kit list.
    void aggiornaKit();
    // The row held, as the form shows it (`mostrata`), is not the one the
    // look-up read: something was typed, the kit changed, or it is a new
    // row not in the table yet. False with no row held.
    bool modificata(const RigaCatalogo &mostrata) const;

    QString ultimoErrore() const { return m_errore; }

private:
    void chiudi();
    void tieniRiga();
    QString m_conn;
    std::optional<RigaCatalogo> m_letta; // the stored row as the look-up read it
    bool m_lab;
    QString m_errore;
};

// "Tabella delle lavorazioni": the open list, code, description and price.
class ActTabLavo : public rpt::Report {
public:
    ActTabLavo();
};

// "Stampa": the layout on the list query, sent to `uscita` as a preview.
rpt::RunResult stampaListino(rpt::OutputSink &uscita, const QString &connessione, const ChiaveListino &k);

} // namespace tz::lab
