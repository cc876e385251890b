#pragma once
// Packing lists: the record, the yearly numbering, the composition of new
// lists from the wizard's pieces, drafts, extraction of pieces into an "x"
// list and deletion (the packing data: gestionepl.h). Plain logic: the form
// fills the requests, these functions ask their questions through the prompt
// service before any transaction opens, write in one transaction per list,
// and tell the user only after the commit. Prints, exports and mail are the
// caller's, from the result, once everything is stored.
//
// Terms:
// - free piece: KQ02_NUM_PACKL_KQ04 0 or below; Null is NOT free.
// - closed piece: KQ02_SOSP "S"; scrap progressives (9000 and up) count as
//   closed too.
// - draft: a list whose KQ04_NUMERO is Null or "0"; it carries the
//   workstation that made it (KQ04_POSTAZIONE) and when (KQ04_CREATO).
#include "platform/amount.h"
#include "platform/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace tz {

// A list id as a bound value.
inline DbValue idPL(int64_t id) { return DbValue(static_cast<long long>(id)); }

// Declares KQ04_PACKINGLIST's further columns and its unique (year, number).
void registerPackingListSchema();

// The settings the packing-list logic reads, each read afresh at each call
// and compared exactly as written.
struct ImpostazioniPL {
    bool idPezzaGenerale = false; // zerirad.ini [Zerirad] IdPezza "generale"
    bool nonChiuse = false;       // zerirad.ini [Zerirad] PLnonChiuse "S"
    bool evaNonChiuse = false;    // zerirad.ini [PL] EvaNonChiuse "S"
    bool potere = false;          // TarnoZT.ini [Varie] Potere "S"
    QString pkl;                  // zerirad.ini [Portale] PKL, unchanged
    // TarnoZT.ini stands but could not be read: `potere` is then not known.
    bool tarnoIlleggibile = false;
};
// With `zeriradIlleggibile`, whether zerirad.ini stands but could not be
// read (its keys then read as missing).
ImpostazioniPL leggiImpostazioniPL(bool *zeriradIlleggibile = nullptr);

// ---- Numbering ------------------------------------------------------------

// A number that stays out of the yearly numbering: Null, blank, "0", one
// beginning with "RNL" (unworked returns) or with "x" (extracted parts),
// either prefix in any case, as the number column compares.
bool numeroFuoriNumerazione(const DbValue &numero);
// A list number read as a number: the whole number its leading digits make
// after the blanks ("12" 12, "5b" 5); none gives 0 ("E2", "A7"). nullopt
// only for digits beyond the integer range.
std::optional<int64_t> numeroLetto(const QString &numero);
// The next number of `anno` inside `tx`, with the list table locked: the
// number of the year's last numbered list by id (creation order, not the
// highest number) read by numeroLetto, plus one; "1" when there is none.
// Should that number be taken already (a list created earlier carries it),
// the next free one. nullopt with `errore` on a failed query.
std::optional<QString> prossimoNumeroPL(Transaction &tx, const QString &anno, QString *errore = nullptr);

// The number of a list extracted from `numeroVecchio`: "x" + base + letter.
// The base is the old number without blanks around it, or, for an old "x"
// number, that number without its first and last character. The first letter tried follows the
// grade filter ("1" A, "2" B, "3" and "5" C) for an old number that does not
// begin with "x"; otherwise "D".
struct BaseEstrazione {
    QString base;
    QChar lettera;
};
BaseEstrazione baseEstrazione(const QString &numeroVecchio, const QString &sceltaFiltro);
// The first free number of the extraction in the year: the letter of `b`
// when it is free, else the first free one from "D" onwards (never back to
// A, B or C). Inside `tx`, with the table locked by the caller.
std::optional<QString> numeroEstrazioneLibero(Transaction &tx, const QString &anno, const BaseEstrazione &b);

// Portal copy of a list: [Portale] PKL + year(4) + "-" + number left-padded
// with zeros to 6 characters + letter ("" or "B" to "E") + ".pdf".
QString nomePortalePL(const QString &pkl, const QString &anno, const QString &numero, const QString &lettera);

// ---- The wizard's queries ---------------------------------------------------

struct FiltriWizard {
    QString cliente;
    QString scelta, bagno, pezzaCliente, cassa;   // piece filter (trimmed; empty = no condition)
    QString articolo, disegno, variante;          // work-order filter
    bool invertiArticolo = false;                 // "Inverti sel.art."
    bool ancheNonChiuse = false;                  // "anche pezze non chiuse"
};
struct DispoWizard {
    QString numero;
    // The number as the row stores it, the importer's blank after it kept:
    // of a work order kept under both spellings, which one.
    QString numeroSalvato;
    DbValue data, articolo, disegno, colore, mtCarico;
    DbValue visitati; // Null when no piece of it has metres
    Amount consegnati;
};
// The customer's work orders neither dispatched nor invoiced with at least
// one free piece meeting the piece filter, by number. nullopt on a failed
// query, or when the grade typed is no number, with the reason in `errore`.
std::optional<QList<DispoWizard>> dispoConPezzeLibere(const QString &conn, const FiltriWizard &f,
                                                      QString *errore = nullptr);

struct PezzaWizard {
    QString dispo, idPezza, scelta;
    // The work order as the piece stores it, the importer's blank after the
    // number kept: of a work order kept under both spellings, which one.
    QString dispoSalvata;
    QString numeroGlobale; // KQ02_NUM_PEZZA, the number its label carries, whatever idPezza shows
    DbValue mtLordi, bonifico, altezza, altTot, bagno, rp1, peso, commento;
    DbValue fattura;       // KQ02_FATNUM
    int64_t versione = 0;  // its save count as read
};
// The free pieces of the work orders meeting the piece filter, by work order
// then piece id (global number when `idPezzaGenerale`, else progressive).
std::optional<QList<PezzaWizard>> pezzeLibere(const QString &conn, const QStringList &dispo, const FiltriWizard &f,
                                              bool idPezzaGenerale);

struct PezzaMostrata;
// The pieces as the wizard's piece list shows them, by chiavePezzaMostrata,
// for the composition that the clerk's ticks on them ask for.
QHash<QString, PezzaMostrata> pezzeMostrateDelWizard(const QList<PezzaWizard> &pezze);

// ---- Composition ------------------------------------------------------------

// How the ticked pieces become lists: all in one, one per work order (a new
// list whenever the work order changes from one ticked piece to the next),
// one per grade (the rows sorted by grade as text first).
enum class Raggruppamento { UnaLista, PerDispo, PerScelta };

// A row of the wizard's piece list.
struct RigaPezzo {
    RigaPezzo(QString dispo_ = {}, QString idPezza_ = {}, QString scelta_ = {}, bool spuntata_ = true,
              QString dispoSalvata_ = {})
        : dispo(std::move(dispo_)), idPezza(std::move(idPezza_)), scelta(std::move(scelta_)), spuntata(spuntata_),
          dispoSalvata(std::move(dispoSalvata_))
    {
    }
    QString dispo;      // sub-item 1
    QString idPezza;    // sub-item 2: global number or progressive
    QString scelta;     // sub-item 3, as stored
    bool spuntata = true;
    // The work order as the piece stores it, the importer's blank kept:
    // of a work order kept under both spellings, which one. Empty: either.
    QString dispoSalvata;
};

// A piece as its caller showed it to the clerk before asking (the closure
// check's preview): its save count then, and the columns shown (upper-case
// names), for the message that names what changed.
struct PezzaMostrata {
    int64_t versione = 0;
    QHash<QString, DbValue> valori;
};
// The key of a row among the pieces shown: work order and piece id, trimmed;
// the work order as its piece stores it when the row carries it
// (`dispoSalvata`): of a work order kept under both spellings, each
// spelling's piece has a row of its own.
inline QString chiavePezzaMostrata(const QString &dispo, const QString &idPezza, const QString &dispoSalvata = {})
{
    return (dispoSalvata.isEmpty() ? dispo.trimmed() : dispoSalvata) + QLatin1Char('\n') + idPezza.trimmed();
}

// The rows in the order "un PL per scelta" takes them, as indexes into
// `righe`: by grade compared as text, rows of one grade in the order they
// came. The form shows its piece list in this order too.
QList<int> ordinePerScelta(const QList<RigaPezzo> &righe);

struct ListaCreata;

struct RichiestaComposizione {
    QString cliente;                // txtCampo(0)
    Raggruppamento profilo = Raggruppamento::UnaLista;
    bool definitiva = false;        // chkDef
    QList<RigaPezzo> pezze;         // lstpezze, in list order
    // The rows shown to the clerk before the question he answers with this
    // request (the wizard's piece list, the closure check's preview), by
    // chiavePezzaMostrata: a free piece saved since refuses the list, naming
    // what changed. Rows not here are taken as they stand.
    QHash<QString, PezzaMostrata> mostrate;
    QStringList dispoSpuntate;      // ticked rows of LstDispo, in list order
    // The same rows' work orders as their rows store them (the importer's
    // blank kept): of a number kept under both spellings (two work orders,
    // two rows showing one number) only the ones ticked are dispatched.
    // Empty: every work order each ticked number names.
    QStringList dispoSpuntateSalvate;
    bool idPezzaGenerale = false;   // [Zerirad] IdPezza is exactly "generale"
    bool evaNonChiuse = false;      // lblEva "S"
    int tipoStampa = 12;            // the selected OPST option
    // The packing-list form's own creation: with print option 0 ("Demo")
    // each list stored is handed to the crate step (casselista.h).
    bool casseDemo = false;
    QString note;                   // TxtNote
    QString postazione;             // this workstation (drafts)
    QDate oggi = QDate::currentDate();
    // Tests: runs inside the transaction after each linked piece (its index
    // in the list); a false answer fails the transaction there.
    std::function<bool(int)> guasto;
    // Preview: each list is composed in its transaction as for real and
    // handed to this callback while the transaction is still open, so what
    // the callback runs on the connection (a layout) reads the new list and
    // its links; then the transaction is rolled back. Nothing is stored and
    // no number is used; no question is asked (nothing would keep the
    // answer) and no outcome is told. The callback must not prompt: its
    // caller tells what went wrong once the run is over.
    std::function<void(const ListaCreata &)> anteprima;
};

struct ListaCreata {
    int64_t id = 0;
    QString numero, anno;           // empty for a draft
    int pezze = 0;
    Amount bonifico;
    QString noteSped;
};

struct EsitoComposizione {
    bool ok = false;
    QList<ListaCreata> liste;       // committed lists, in order of creation (in a
                                    // preview: the lists shown, whose ids are gone)
    QString esito;                  // txtesito: the dispatch lines
    QStringList listbolle;          // the delivery-note lines gathered
    QString notePezze;              // TxtNotePezze: the linked pieces' comments
    int sopraMaxDif = 0;            // pieces above the customer's maximum
    QString errore;                 // why the run stopped (shown already)
};

// What "Fine (Stampa)" says when a step of the single list fails, from its
// creation to the end of its output chain (OK button only).
inline QString erroreInvioStampaPL() { return QStringLiteral("Si è verificato un errore in fase di invio della stampa"); }

// The one composition routine; the entry points below only choose its
// profile. Asks what it must ask first (the supplier metres of each list,
// open work orders to dispatch, the notes of the work orders for print type
// 0), writes each list in a transaction of its own, then shows "PackingList
// creato" and the allowance warning. With `anteprima` set it stores nothing
// (see there). What the questions were answered on is checked again in each
// list's transaction: a piece saved since it was read, a work order given
// to another customer or deleted since, or one whose delivered metres (the
// figure the supplier-metres box proposed) changed since, refuses the list,
// said.
EsitoComposizione componiPackingList(const QString &conn, RichiestaComposizione r);
// "Fine (Stampa)": un PL per dispo, else un PL per scelta, else one list.
EsitoComposizione cmdFineComponi(const QString &conn, RichiestaComposizione r, bool unPLperDispo, bool unPLperScelta);
EsitoComposizione unPLxDispo(const QString &conn, RichiestaComposizione r);
EsitoComposizione unPLxScelta(const QString &conn, RichiestaComposizione r);

// ---- Drafts -----------------------------------------------------------------

// The name under which this workstation's drafts are stored: the host name,
// so that two offices never clean each other's drafts (every writer of a
// draft and the clean-up take it from here).
QString postazionePL();

// The drafts of this workstation and those older than a day (or of unknown
// age): with `eliminaRighe` (the wizard's first step) their pieces are freed
// and the rows deleted; without (the form's load) only the pieces are freed,
// together with the pieces whose list no longer exists. Returns the count of
// pieces freed, nullopt on failure (nothing changed).
std::optional<int> pulisciBozze(const QString &conn, const QString &postazione, bool eliminaRighe,
                                const QDateTime &adesso = QDateTime::currentDateTime());

// ---- Extraction -------------------------------------------------------------

struct RichiestaEstrazione {
    QString anno, numero, scelta;   // txtCampo(22), (23), (24) as they stand now
    QList<RigaPezzo> pezze;         // lstPezzePL (ticked rows move)
    bool idPezzaGenerale = false;
    QString annoCaricato, numeroCaricato; // the year and number "Seleziona" filled lstPezzePL from
};
// The pieces of a list (grade filter optional), for lstPezzePL. nullopt on a
// failed query, or when the grade typed is no number, with the reason in
// `errore` for the latter.
std::optional<QList<PezzaWizard>> pezzeDellaLista(const QString &conn, const QString &anno, const QString &numero,
                                                  const QString &scelta, bool idPezzaGenerale,
                                                  QString *errore = nullptr);
// Moves the ticked pieces into a new "x" list in one transaction; the new
// list takes the old one's customer, note, date and year, and its delivery
// note (number, year and date), so the pieces stay on that note; the old
// list's package count becomes the count of pieces left on it. The new
// number, or nullopt (message shown, nothing written). A year and number
// that name no list stop it without a word; naming another list than the
// one the rows were selected from, it is refused and says so: the new list
// would copy that list's customer and note.
std::optional<QString> estraiPezze(const QString &conn, const RichiestaEstrazione &r);
// The condition on a piece's work order that a row names, and its values:
// the spelling the row carries (of a work order kept under both spellings,
// two work orders, the one the row was listed from), else either spelling.
std::pair<QString, Params> dispoDellaRiga(const RigaPezzo &p);
// Why a ticked row of lstPezzePL names no piece of the list it was loaded
// from any more, inside the transaction that found so: where the piece is
// now (another list, none, out of the archive) and that another workstation
// did it, "... dopo il caricamento delle pezze."; nullopt when it cannot be
// read (the transaction has failed).
std::optional<QString> pezzaNonPiuNellaLista(Transaction &tx, const RigaPezzo &p, bool idPezzaGenerale);

// ---- Deletion ---------------------------------------------------------------

struct RichiestaEliminazione {
    QString anno, numero;           // txtCampo(8), txtCampo(4)
    bool potere = false;            // TarnoZT.ini [Varie] Potere is exactly "S"
    QString pkl;                    // zerirad.ini [Portale] PKL
    QString utente;                 // the Windows user of the log rows
    // TarnoZT.ini could not be read: whether invoiced pieces may go is not
    // known, and a list holding one stays, said so.
    bool potereIlleggibile = false;
};
// Two confirmations, then in one transaction: the refusals (a delivery note
// holds the list; invoiced pieces unless `potere`; the list the questions
// were about deleted, or deleted and made anew under its number, or a list
// the number named none of made, by another workstation meanwhile), the log rows, the pieces freed, "C" for their work
// orders that were dispatched ("S"), the row deleted; after the commit the
// portal copies. The refusals are read with the list's pieces and row held,
// so a delivery note or an invoice that takes them meanwhile is waited for
// and refuses the deletion. True when deleted.
bool eliminaPackingList(const QString &conn, const RichiestaEliminazione &r);

} // namespace tz
