#pragma once
// The record form of the master-data tables: one record at a time, found by
// its code (or pair of codes), saved, dropped, deleted or started anew, with
// steps to the previous and next code. The logic lives here, free of
// widgets; each table is a profile of it.
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {
class Transaction;
}
namespace tz::rpt {
class OutputSink;
}

namespace tz::masterdata {

struct CampoScheda {
    QString colonna;
    QString etichetta;
    bool numerico = false; // typed text must be a number (bound as one)
    int larghezza = 0;     // most characters the field takes; 0 = any
    // A drop-down list instead of a box: the items shown; the column holds
    // the first letter of the one chosen, and any other value shows the
    // first item.
    QStringList scelte = {};
    // The note printed beside the field, and the one shown instead when
    // zerirad.ini [Zerirad] ZG reads "S" (empty: the same note).
    QString nota = {};
    QString notaZG = {};
    // What leaving the field does to its text: nothing, every decimal point
    // made a comma, or an empty text made "0".
    enum class Uscita { Nulla, Virgola, VuotoZero };
    Uscita uscita = Uscita::Nulla;
    // How a stored value is shown (a report format, "0.0000"); empty: as
    // it is. A Null value shows nothing.
    QString formato = {};
};

// A field's width: as many characters as its column holds.
constexpr int kLarghezzaColonna = -1;
// The most characters field `c` of `tabella` takes (0 = any).
int larghezzaCampo(const QString &tabella, const CampoScheda &c);

// The buttons of the bottom row, by what they do.
enum class AzioneScheda { Registra, Annulla, Nuovo, Elimina, Duplica, Stampa, CambiaPrimo, Esci };
struct PulsanteScheda {
    AzioneScheda azione;
    QString testo;
};

// A drop-down field: the item a stored letter (or a shown item) stands
// for; the first item for anything else, a lower-case letter included
// (readers test the capital only). Any other field: the value itself.
QString sceltaDiValore(const CampoScheda &c, const QString &valore);
// ... and the letter stored for an item shown.
QString letteraDiScelta(const CampoScheda &c, const QString &scelta);

// Rows of another table that name a record of the form: while any does,
// the record is not deleted from under them.
struct UsoScheda {
    QString tabella;     // counted in the delete's transaction
    QString descrizione; // what those rows are, for the refusal
    // Its rows naming the record of codes k1 and k2 (as stored), with the
    // values bound; a code kept with the importer's blank after it is that code.
    std::function<std::pair<QString, Params>(const Dialect &d, const QString &k1, const QString &k2)> condizione;
    // Counted under the table's lock, so that a row stored meanwhile is
    // seen; a count that reads the whole of a large table (a text searched
    // inside the pieces' comments) does without, not to hold the stations.
    bool blocca = true;
};

struct ProfiloScheda {
    QString nome;   // the name the form is opened by
    QString titolo; // window title
    QString tabella;
    // The first code; empty column = a form with the second code only.
    QString colonna1;
    QString etichetta1;
    bool numerico1 = false;
    int larghezza1 = 0;
    // The second (or only) code.
    QString colonna2;
    QString etichetta2;
    int larghezza2 = 0;
    // With the second code only: the column that tells apart rows sharing
    // that code (the customer of an article the customer form stored for
    // two customers). The look-up shows the row of the lowest value (a
    // missing one first) among the rows of the spelling looked up, on
    // either engine, and a save or a delete touches that row alone.
    QString colonnaRiga;
    // When set, the look-up goes by this column holding code1 + code2
    // (compared regardless of case) instead of the two code columns.
    QString colonnaChiave;
    // Whether "<<<" and ">>>" walk the second codes in the rows of the first.
    bool passi = true;
    // Steps compare the codes regardless of case.
    bool passiSenzaMaiuscole = false;
    QList<CampoScheda> campi;
    QString domandaMancante; // asked for a code missing from the table
    // Put before the error in brackets when the table cannot be read at load.
    QString erroreApertura;
    // No insertion state: every missing code is asked for.
    bool chiediSempre = false;
    // A code pair is trimmed before the look-up.
    bool taglia = true;
    // When "&Elimina" asks its question before it deletes; without the
    // question it only clears the form.
    enum class DomandaElimina {
        ConCodice,        // the (first) code is filled in
        ConSecondoCodice, // the second code is filled in (the defect's code, not its group)
        Sempre,           // whatever the fields hold (nothing shown: nothing deleted)
        ConRecord,        // a record is shown
    };
    DomandaElimina domandaElimina = DomandaElimina::ConCodice;
    // What still uses a record: "&Elimina" refuses it, saying so.
    QList<UsoScheda> usi = {};
    // The columns a new row gets besides its codes.
    std::function<QList<std::pair<QString, DbValue>>(const QString &c1, const QString &c2)> nuovaRiga;
    // A new code is stored by "&Registra", with what was typed, rather than
    // at once when the user asks for it: a code refused by Registra's checks,
    // cancelled or left leaves no row behind. The save checks again, inside
    // its transaction, that no other workstation stored the code meanwhile.
    bool nuovaARegistra = false;
    // "&Registra" ends with the clearing step instead of staying on the record.
    bool puliziaDopoRegistra = false;
    // ... and also empties the insertion mark.
    bool registraAzzeraInserimento = false;
    // Fewest characters of a code the look-up runs on.
    int minimo2 = 1;
    // The code is looked up by Enter alone: leaving the box looks nothing
    // up, so a code whose creation was refused stays typed, unasked.
    bool cercaSoloInvio = false;
    // Enter in a code box looks the code up too; without, only leaving the
    // box does, and Enter stays where it is.
    bool cercaInvio = false;
    // The insertion mark stands on the form under the codes: "Inserimento"
    // in the insertion state, else nothing.
    bool inserimentoVisibile = false;
    // Fields coloured as the focus moves (locked grey, the focused one
    // pale yellow); without, a locked code box is disabled instead.
    bool colori = true;
    // The table listing of the "&Stampa" button (a layout class); empty
    // for none.
    QString stampaLayout;
    QString stampaQuery;
    QString stampaTitolo;
    // The listing is of the record shown: the query takes the first code,
    // then the second code and the same with a blank after it, then the
    // second code as the record shown stores it.
    bool stampaRecord = false;
    // "&Duplica": a copy of the record shown under a new second code.
    bool duplica = false;
    // The data field numbered per first code when it is entered empty.
    QString colonnaCartella;
    // The search dialog.
    QString ricercaTitolo;
    // Offered in search mode only: its button waits while a record is edited.
    bool ricercaSoloInRicerca = false;
    // The search starts from a clean form, as by "&Annulla": the record on
    // screen goes, whether a code is then chosen or not.
    bool ricercaDaCapo = false;
    QString ricercaSelect;
    QString ricercaOrdine;
    // The form works inside one first code at a time: it opens on the
    // choice of it ("&Cambia Gruppo" starts it again), during which only
    // the first code takes input and the buttons are disabled.
    bool sceltaPrimo = false;
    // The search of the first code (empty title: the customer search).
    QString ricercaPrimoTitolo;
    QString ricercaPrimoSelect;
    QString ricercaPrimoOrdine;
    QStringList ricercaPrimoColonne; // searched as "Codice" and "Descrizione"
    // "&Stampa" lists the rows of the first code shown (the defect table of
    // the group) instead of the profile's layout and query.
    bool stampaPerPrimo = false;
    // "Registra" is refused while every one of the first k data fields is
    // empty (the descriptions of a defect); 0 = no such check.
    int descrizioniRichieste = 0;
    // "Nuova" asks the code in an input box with this text and looks it up;
    // empty = "&Nuovo" starts the insertion state.
    QString domandaNuovo;
    // The bottom row; empty = Registra, Annulla, Nuovo, [Duplica], [Stampa],
    // Elimina and "Esci e&xit".
    QList<PulsanteScheda> pulsanti;
};

// The profiles of the master-data forms, by form name.
const QList<ProfiloScheda> &profiliSchede();
const ProfiloScheda *profiloScheda(const QString &nome);

class SchedaAnagrafica {
public:
    enum class Modo { Ricerca, Modifica };
    // Logical focus: 0 first code, 1 second code, 2 + k data field k.
    static constexpr int FocusCodice1 = 0;
    static constexpr int FocusCodice2 = 1;

    SchedaAnagrafica(ProfiloScheda profilo, QString connessione);

    const ProfiloScheda &profilo() const { return m_p; }
    bool unSoloCodice() const { return m_p.colonna1.isEmpty(); }

    // Load: no record, no insertion state, search mode. False when the
    // table cannot be read (the user was told).
    bool carica();

    QString codice1;
    QString codice2;
    QStringList valori; // one per data field, as shown
    // Who opened the form: "DISPO" for the work-order form, which takes the
    // article code back from a save and closes the form.
    QString provenienza;
    // The save asked the form to close, handing back the second code.
    bool daChiudere() const { return m_chiudere; }

    Modo modo() const { return m_modo; }
    bool inserimento() const { return m_inserimento; }
    bool recordMostrato() const { return m_mostrato; }
    // The second code of the record shown as its row stores it (empty when
    // none is shown).
    const QString &codiceMostrato() const { return m_k2; }
    // The record shown is a new code not stored yet (nuovaARegistra).
    bool recordNuovo() const { return m_nuova; }
    int focus() const { return m_focus; }
    // The values of the record as last read (empty when none is shown).
    const QStringList &letti() const { return m_letti; }
    // Unsaved edits in the data fields.
    bool modificato() const;
    // The record shown is about to give way (another record, a clean form,
    // the window closed). With unsaved edits the user is asked whether to
    // store them first: Yes stores them (a save refused stays), No drops
    // them, Cancel stays with the typing. True when the form may go on; the
    // edits are then stored or dropped, none left pending.
    bool lasciaRecord();

    // The look-up of the codes shown; false when it could not run.
    bool cerca();
    // Whether the codes typed are enough for a look-up (both keys of a
    // two-key table, the second at its least length).
    bool codiciCompleti() const;
    bool registra();
    void annulla();
    void elimina();
    void nuovo();
    // The choice of the first code (see ProfiloScheda::sceltaPrimo).
    bool inSceltaPrimo() const { return m_sceltaPrimo; }
    // In edit mode, a first code accepted opens the code box again (the
    // first code locked) while the record stays editable.
    bool codiceAperto() const { return m_codiceAperto; }
    void cambiaPrimo();
    // The first code typed (or picked) is accepted: the code box opens and
    // takes the focus. False when the first code is empty.
    bool accettaPrimo();
    // The note beside data field k as this installation shows it.
    QString nota(int k) const;
    void precedente() { passo(-1); }
    void successivo() { passo(+1); }
    // "&Stampa": the table listed in the profile's layout and shown, then
    // the clearing step. False when it could not run (the user was told)
    // or the user stayed with unsaved edits.
    bool stampa(rpt::OutputSink &uscita);
    // "&Duplica": asks the new second code, refuses one stored already, and
    // shows the copy of the values on screen in edit mode.
    void duplicaRecord();
    // Entering data field k: an empty colour folder is offered the next
    // number of the first code.
    void entraCampo(int k);
    // Leaving data field k: its text as the field's rule leaves it.
    void esceCampo(int k);
    // The search dialog is about to open; one that starts from a clean
    // form (ricercaDaCapo) drops the record first, asked about its typing.
    // False: no search, the record stays with its typing.
    bool primaDellaRicerca();
    // The same before the search of the first code, which always starts
    // from a clean form unless the first code is being chosen.
    bool primaDellaRicercaPrimo();
    // What the search dialog handed back (empty: cancelled).
    void sceltaRicerca(const QString &codice);
    // What the first-code picker handed back (for a form working inside
    // one first code the pick is accepted at once).
    void sceltaCodice1(const QString &codice);
    // The search dialog's fixed filter and its values.
    QString filtroRicerca(Params *params) const;

private:
    // The codes of the record shown, for the messages that name it.
    QString voce() const;
    // A code as the look-up compares it.
    QString cercato(const QString &codice) const;
    // ... and the spelling it prefers of a code kept under both: with the
    // one blank after it an importer leaves when the box holds it so.
    QString grafia(const QString &codice) const;
    bool condizione(QString *where, Params *params, bool *valida) const;
    // The same for the codes given (as the look-up takes them).
    bool condizionePer(const QString &c1, const QString &c2, QString *where, Params *params, bool *valida) const;
    // A new row of codes c1 and c2 with these columns' values, stored unless
    // a row holds the code (with a blank after it neither): looked for under
    // the table's lock, in the transaction that writes, so that another
    // workstation's row stored meantime is found and not stored twice.
    enum class EsitoInserimento { Inserita, Presente, Errore };
    EsitoInserimento inserisciSeAssente(const QString &c1, const QString &c2, const QStringList &colonne,
                                        const Params &valori, QString *errore);
    bool leggi();
    bool registraRecord();
    void pulisci();
    void passo(int verso);
    // The record asked about and then dropped, as by "&Annulla".
    bool daCapo();
    void mostraVuoto();
    // A new code on screen only: its codes and the values a new row gets.
    void mostraNuova(const QString &c1, const QString &c2);
    // The values of the data fields as they are bound; false (the user
    // told, the focus on the field) when a number field holds no number.
    bool valoriDaScrivere(Params *params);
    bool inserisciNuova(const Params &campi);
    // The condition that picks the record shown, and nothing beside it.
    void condizioneMostrata(QString *where, Params *params) const;
    // The data fields of the record shown that another workstation stored
    // otherwise since the look-up, each "label: value now", read locked in
    // `tx` (a row gone is no change). nullopt when the read fails.
    std::optional<QStringList> cambiatiAltrove(Transaction &tx) const;
    // The colour folder proposed on entering its field, about to be saved
    // into the record shown: the code of another article of the customer
    // that took that number since, read under the table's lock in `tx`;
    // empty when none did (or no proposal is being saved), nullopt when the
    // folders cannot be read.
    std::optional<QString> cartellaPresa(Transaction &tx) const;
    // Where the focus goes when the codes are open: the first code, or the
    // second when there is no first or it is chosen already.
    int focusCodice() const;

    ProfiloScheda m_p;
    QString m_conn;
    Modo m_modo = Modo::Ricerca;
    bool m_inserimento = false;
    bool m_mostrato = false;
    bool m_nuova = false;
    bool m_chiudere = false;
    bool m_sceltaPrimo = false;
    bool m_codiceAperto = false;
    bool m_zg = false; // zerirad.ini [Zerirad] ZG = "S"
    int m_focus = FocusCodice1;
    QStringList m_letti;
    // The codes of the record shown, as stored.
    QString m_k1, m_k2;
    DbValue m_kRiga; // colonnaRiga of the record shown
    // The colour-folder number entraCampo proposed for the record shown.
    QString m_cartellaProposta;
};

} // namespace tz::masterdata
