#pragma once
// The logic behind the delivery-note form "Gestione bolle" (FrmBoll): the
// packing lists a new note may take, the searches and lists of issued
// notes, the loading of a note (or the opening of its portal PDF), the
// look-ups of the note page, the checks and the invoice summary, and the
// print run with its query per layout option. The form only reads its
// controls into these requests and shows what comes back.
//
// Every value the user typed reaches the database as a bound parameter.
// Note numbers and years are compared by value ("12" and "012" are the same
// note), as the creation and the renumbering store them as digits.
#include "core/ricerca.h"
#include "platform/amount.h"
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"
#include "reports/shipping/parametribolla.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <memory>
#include <optional>

namespace tz::rpt {
class OutputSink;
class Report;
} // namespace tz::rpt

namespace tz::bolle {

// ---- Controls bound to the head row ---------------------------------------

// The column each text box of the note page shows: txtRifBolla(i) for
// i = 0..35 and txtdati(i) for i = 0..5. Empty for an index with no column.
QString colonnaRifBolla(int indice);
QString colonnaDati(int indice);
inline constexpr int kNumRifBolla = 36;
inline constexpr int kNumDati = 6;
// The boxes whose text is a number (weights, quantities of the extra
// lines): leaving them writes the number back (typed "12.5" is "12,5").
bool rifBollaNumerico(int indice);
// Read as the user types numbers; a blank box is 0. The weights show with
// thousands dots ("1.234,50"), so a box left untouched keeps its value
// rather than becoming 0. A text that is no number stays as typed, for the
// save to refuse: turned into 0 it would be stored and printed as a weight
// or a quantity nobody typed.
QString normalizzaNumeroDigitato(const QString &testo);
// The refusal of box `indice` of the note page holding `testo`, when the box
// is a number (those above and the parcels) and the text, not blank, reads
// as none: "Il valore del campo "<name>" non è un numero valido", or as a
// number below 0: "Il valore del campo "<name>" non può essere inferiore a 0",
// or, for the parcels, as no whole number: "Il valore del campo "<name>"
// deve essere un numero intero".
std::optional<QString> rifiutoNumeroRifBolla(int indice, const QString &testo);

// ---- Consignment dates and times (txtdati) ----------------------------------

// Boxes 1, 4 and 5 hold times, 0, 2 and 3 dates.
bool datoEOra(int indice);
// The name a message gives the box: "Data consegna", "Ora consegna 1° vettore"...
QString nomeCampoDati(int indice);
// One box as typed: the text to store (a date as dd/mm/yyyy, a time as
// hh:mm, a blank box empty), or nullopt with the message naming the box
// when the text is no real date or time ("31/02/2026", "25:99", "ieri") or
// the date comes before the note's own `dataBolla` (dd/mm/yyyy; ignored
// when it is no date).
std::optional<QString> controllaDatoConsegna(int indice, const QString &testo, const QString &dataBolla,
                                             QString *messaggio);

// ---- Unsaved edits of the note page ------------------------------------------

// The columns whose value on the page differs from the head row as loaded.
// Texts compare as the page shows them (a line ends with a carriage
// return), weights, parcels and the extra lines' quantities by value, so
// leaving a box that rewrites "12.5" as "12,5" is no edit. A head without
// carriage or transport care shows the first option of each, which then
// counts as unchanged.
QStringList campiModificati(const QHash<QString, DbValue> &testa, const QList<std::pair<QString, DbValue>> &pagina);
// The question asked before the page is left with edits: Yes saves them,
// No drops them, Cancel stays on the note.
QString domandaModificheNonSalvate(const QString &numero, const QString &anno);

// ---- New note: the customer's packing lists --------------------------------

struct ListaCandidata {
    QString numero, anno, data; // KQ04_NUMERO, KQ04_ANNO, KQ04_DATA as text
    qint64 id = 0;              // KQ04_NUM_PACKL_KQ02
};
// The customer's definitive packing lists on no note yet: number greater, as
// text, than "0" (so the returns numbered "RNL..." too). nullopt with the
// database's error.
std::optional<QList<ListaCandidata>> listeCandidate(const QString &conn, const QString &cliente,
                                                    QString *errore = nullptr);
// cmdAvanti1: the lists, or nullopt after its message ("E' necessario
// selezionare un cliente", "Il cliente selezionato non ha nessun packinglist").
std::optional<QList<ListaCandidata>> confermaCliente(const QString &conn, const QString &cliente);

// ---- Names, portal PDF ------------------------------------------------------

// [Portale] DDT prefix + yyyy + "-" + nnnnnn + ".pdf": number and year by
// their value, rounded; a year with more than four digits gives none, a
// number with more than six keeps them all (one name for every such note
// would hand one note's PDF to another).
QString nomePdfPortale(const QString &prefisso, const QString &numero, const QString &anno);
// The file that name stands for: a prefix without a folder names a file of
// the program folder, and "\" divides its folders as "/" does. The print writes, the note page opens, the mail
// attaches and a deletion removes that file, whatever the working folder.
QString percorsoPdfPortale(const QString &nome);
// Removes the portal copy of a note that is deleted or renumbered: its
// number is free again and the next note taking it must not be offered the
// old copy. False, after a message naming the file, when it cannot go;
// true when it is gone or there was none (or the number makes no name).
bool scartaPdfPortale(const QString &prefisso, const QString &numero, const QString &anno);
// The recipient's name kept with the note's work orders (KQ01_CODDES), the
// first in order of those that hold one; empty when none does, std::nullopt
// when the read fails.
std::optional<QString> destinatarioBolla(const QString &conn, const QString &numero, const QString &anno);
// The accounting package's customer name of a typed code (read as a number:
// "00123" is 123, a word is 0); empty when none.
QString nomeCliente(const QString &conn, int16_t ditta, const QString &codice);
// The destination's name: from KQ37_DESTINAZIONI when the register is in
// use ([Varie] Destina set), else the accounting package's customer.
QString nomeDestinazione(const QString &conn, int16_t ditta, const QString &codice, bool registroDestinazioni);
// What the note page shows beside the typed destination code: its name, or
// "Destinazione non trovata" for a code that names nobody (so a mistyped
// code is seen before the note is printed), nothing for an empty box.
QString etichettaDestinazione(const QString &conn, int16_t ditta, const QString &codice, bool registroDestinazioni);

// ---- Searches -----------------------------------------------------------------

// "Trova Bolla": the notes of the year, only those holding pieces of the
// customer when the code is a number above 0; highest number first.
RichiestaRicerca ricercaBolla(bool registroDestinazioni, int16_t ditta, const QString &anno,
                              const QString &cliente);
// The destination search of the register ("Trova Cliente").
RichiestaRicerca ricercaDestinazione();
// "Trova vettore".
RichiestaRicerca ricercaVettore();
// "Trova destinazione": the distinct supplementary addresses of earlier notes.
RichiestaRicerca ricercaIndirizzo();

// One entry of the customer's list of notes: the note's number as stored
// (trimmed) and the row shown, "<number padded to 12><dd/mm/yyyy>   <reason>".
struct BollaElencata {
    QString numero;
    QString riga;
};
// ElencaBolleCliente: one entry per note and date its lists were put on
// it, highest number first. nullopt when year or customer is blank (the
// list stays as it was) or on failure.
std::optional<QList<BollaElencata>> elencoBolleCliente(const QString &conn, const QString &anno,
                                                       const QString &cliente);

// The carrier's text block, lines joined by a carriage return alone: name,
// two address lines, VAT and register numbers, contacts. The name alone on
// a "generale" workstation unless it begins with "TORVE". nullopt when the
// code is not a carrier, or when the carriers cannot be read (said).
std::optional<QString> testoVettore(const QString &conn, const QString &codice, bool idPezzaGenerale);

// The supplementary address from a customer of the accounting package:
// name, second name when there is one, address; post code, town, country.
struct IndirizzoSupplementare {
    QString righe[4];
    QString cap, citta, nazione;
};
std::optional<IndirizzoSupplementare> indirizzoCliente(const QString &conn, int16_t ditta, int32_t codice);

// ---- Loading a note -----------------------------------------------------------

struct OpzioniCliente {
    bool ChcFor = true;     // KQ12_NOFOR not "N"
    bool chkfat2 = false;   // KQ12_NONUMFT "N"
    bool chkartcli = false; // KQ12_FLARTCLI "A"
};
// The defaults for a customer without parameters; nullopt when they cannot
// be read (the defaults would print as the customer's own).
std::optional<OpzioniCliente> opzioniCliente(const QString &conn, const QString &cliente);

struct TestaBolla {
    int64_t id = 0; // KQ16_ID of the row the page edits
    QHash<QString, DbValue> valori; // column (upper case) -> value
    QString testo(const QString &colonna) const;
};
// What txtRifBolla(indice) shows of the head row: the net and gross weights
// as "#.##0,00" ("1.234,50"; empty when Null), every other column as stored.
QString testoRifBolla(const TestaBolla &t, int indice);

// PdfNonAperto: "pdf" chosen but no viewer opened it (the user was told).
enum class EsitoCarica { Caricata, PdfAperto, PdfNonAperto, NessunDato, NonValida, Errore };

struct BollaCaricata {
    EsitoCarica esito = EsitoCarica::Errore;
    QString numero, anno, data;  // as the note page shows them
    QString cliente;             // KQ01_CLIENTE of the first piece
    OpzioniCliente opzioni;
    std::optional<TestaBolla> testa; // none when the head row is missing
    bool testaDuplicata = false;
    int porto = 0, trasporto = 0;
};

// CaricaBolla (number, year): offers the portal PDF when it exists (opened
// through the shell's document opener on "pdf"), else reads the note: its
// pieces ("Dati non presenti." when none), the customer's print switches,
// the head row (the duplicate-head warning when two rows share number and
// year), the recalculation question of weights and parcels. `mostra` puts
// the note on the page as read so far (number, year, switches, head row,
// date and options) before the warning and the question, which the user
// answers with the note in view; the result holds the head as the
// recalculation left it. Without a tube weight (zerirad.ini unreadable) the
// weights are left as stored, and the clerk told (chiediRicalcoloPesi).
// Without a portal prefix (zerirad.ini unreadable) no copy is offered.
BollaCaricata CaricaBolla(const QString &conn, qlonglong numero, qlonglong anno,
                          const std::optional<QString> &prefissoPdf, std::optional<Amount> tubo,
                          const std::function<void(const BollaCaricata &)> &mostra = {});
// The head row of a note by value of number and year, lowest id first.
std::optional<QList<TestaBolla>> righeTesta(const QString &conn, const QString &numero, const QString &anno);

// The caption the note page shows beside the box of a head column
// ("Causale del Trasporto", "Netto Kg.", "Data consegna"); the column's
// name for one the page does not show.
QString didascaliaColonna(const QString &colonna);

// Saving the page of a note that another office may hold open too. The
// save, in one transaction, reads the head row again by the id `caricata`
// was loaded from, the row locked against the other writers:
// - gone (deleted), or no longer at the number and year loaded (renumbered
//   away, compared by value: "007" is 7): Assente, nothing written, the
//   message saying which;
// - its save count (KQ16_VERSIONE, moved by the database at every write of
//   the row) no longer the one loaded: Cambiata, nothing written, the
//   message names the page's fields the other office changed with their
//   stored values; `registrata` is the row as stored now, which the page
//   takes as loaded (keeping what was typed, showing the stored values in
//   the boxes left alone), so that a second save writes knowingly;
// - else the columns of `pagina` whose value differs from the loaded one
//   (as campiModificati compares them) are written, and only those:
//   Salvata, `registrata` the row as written, its new count included.
enum class EsitoSalvaTesta { Salvata, Cambiata, Assente, Errore };
struct SalvataggioTesta {
    EsitoSalvaTesta esito = EsitoSalvaTesta::Errore;
    QString messaggio; // the refusal, or the database's error
    std::optional<TestaBolla> registrata;
};
SalvataggioTesta salvaTesta(const QString &conn, const TestaBolla &caricata,
                            const QList<std::pair<QString, DbValue>> &pagina);

// ---- Checks and invoice summary --------------------------------------------

struct QueryBolla {
    QString sql;
    Params params;
};
// "Controlla dispo" and "Controlla pezze": nullopt unless the number is a
// number above 0.
std::optional<QueryBolla> queryControllaDispo(const Dialect &d, const QString &numero, const QString &anno);
std::optional<QueryBolla> queryControllaPezze(const Dialect &d, const QString &numero, const QString &anno);
// The rows of ActRieBolla: per work order, invoice number and note date.
std::optional<QueryBolla> queryRiepilogoFatture(const Dialect &d, const QString &numero, const QString &anno);

// ---- Print run ------------------------------------------------------------------

// Options of the frame "Modulo", and their layouts.
enum class Modulo { Standard = 1, PerArticolo = 2, PerPackingList = 3, ArticoloBagno = 4, OrdineCliente = 5 };
QString classeLayout(Modulo m);

struct OpzioniQuery {
    Modulo modulo = Modulo::Standard;
    bool compoDDT = false; // [Varie] CompoDDT exactly "s"
    bool soloCli = false;  // "Solo art.cli." (Standard only)
    bool dispoCli = false; // "DispoCli" (article and dye bath)
};
// The print query of an option over the pieces of the note; nullopt when
// number or year is not a whole number.
std::optional<QueryBolla> queryStampa(const Dialect &d, const OpzioniQuery &o, const QString &numero,
                                      const QString &anno);

// What the print run reads of the note page.
struct RichiestaStampa {
    int indice = 0; // 0 "&Stampa", 1 "&Visualizza"
    QString numero, anno;
    Modulo modulo = Modulo::PerPackingList; // no option chosen: per packing list
    bool chkSoloCli = false, chkDispoCli = false, chkartcli = false, chkordine = false;
    bool chkPDF = false;
    QString pdfPortale; // txtPdfPortale
    QString clienteDatPezze; // KQ01_CLIENTE of the loaded pieces
    reports::shipping::ParametriBolla parametri;
};

// What the run reaches outside the form; tests put fakes here.
struct ServiziStampaBolla {
    QString connessione;                // empty: the main connection
    rpt::OutputSink *uscita = nullptr;   // default: the Qt outputs
    // Layouts by class; default: the form registry.
    std::function<std::unique_ptr<rpt::Report>(const QString &classe)> creaLayout;
    // The grid dialog; default frmZTgrid::Apri.
    std::function<void(const QString &caption, const QString &sql, const Params &params)> griglia;
    // zerirad.ini; default: the file read once for the run, which refuses
    // to print from one that stands but cannot be read.
    std::function<QString(const QString &sezione, const QString &chiave)> impostazione;
    // The mailing form of the note; default apriMailBolla.
    std::function<void(const QString &pdf, const QString &numero, const QString &anno)> mail;

    QString conn() const;
};

struct EsitoStampa {
    bool anteprima = false; // the layout was shown
    bool pdfScritto = false;
    QString errore;         // what was told the user, if anything
};
// Builds the query of the option, then "&Visualizza" shows its rows in the
// grid and "&Stampa" previews the option's layout, shaped by the switches,
// and, with "PDF per Portale", writes a second instance to the portal PDF
// (a missing folder is told with its path; the print stands).
EsitoStampa eseguiStampa(const RichiestaStampa &r, const ServiziStampaBolla &s);
// The switches of the run on a layout instance (`perPdf`: the portal copy,
// where the standard layout takes no customer-article step). False, with
// the reason in `errore`, when the customer's parameters that decide the
// customer reference cannot be read.
bool applicaInterruttori(rpt::Report &layout, const RichiestaStampa &r, const ServiziStampaBolla &s, bool perPdf,
                         QString *errore = nullptr);

// "Reso a for.": the notes with the return sentence in front, unless they
// already begin (after blanks) with "Reso a".
QString noteResoFornitore(const QString &note, const QString &destinatario);

// The mailing form of the note, through the form registry ("FrmMailBolle"):
// the note's PDF, number and year handed over as named arguments. False
// (after saying so) while the form is not there.
bool apriMailBolla(const QString &pdf, const QString &numero, const QString &anno);
// The argument the mailing form receives.
QString argomentiMailBolla(const QString &pdf, const QString &numero, const QString &anno);

} // namespace tz::bolle
