#pragma once
// The one frame of every work-order export: the inspection results of one
// delivery note (its pieces, their work orders, packing lists and active
// defects) written in a customer's own layout. Each customer layout is a
// writer registered here with the form's option that runs it; what the
// writers share lives here once:
//  - the form's values (DatiEsportazione) and where files go (the export
//    folder `[EXP] PercPre`, the form's file-name fields);
//  - the piece rows of a delivery note, the active defects of a piece (read
//    whole, or handed over row by row as they are read), the origin record
//    and the defect description look-ups;
//  - the output: every file of a run is gathered first and written at the
//    end through temporary files renamed into place, all or none; a value
//    that does not fit its field is an anomaly naming piece and field, and
//    then no file is written (records::FileRecord);
//  - the run's end: the files saved (salvaEsportazione), then the closing
//    through the prompt service (concludiEsportazione);
//  - a delivery note that does not exist: one warning and no file, for
//    every writer of the form's note;
//  - a delivery note without pieces: one warning and no file, unless the
//    layout says otherwise (each writer's SenzaPezze in the registry).
// A writer reads; only where its layout says so does it write to the
// database, in one transaction committed after its files are in place.
#include "platform/db/codicesalvato.h"
#include "platform/db/customerdatabase.h"
#include "platform/db/dialect.h"
#include "platform/dbvalue.h"
#include "platform/records/records.h"
#include "quality/datidispo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tz {
class Query;
class Transaction;
}

namespace tz::esportazione {

// What the export form holds when the export command runs.
struct DatiEsportazione {
    int bolla = 0;               // delivery-note number (txtCampo 2, its leading digits)
    int anno = 0;                // delivery-note year (txtCampo 3)
    // The form's text fields txtCampo(0..12) as typed: file names
    // ("Pezze in Bolla", "Difetti delle pezze", "File unico per FTP", the
    // four Kalvio files ...), the two dates of fields 11 and 12.
    QString campi[13];
    QString param[5];            // txtParam(0..4)
    QString valoreFisso;         // txtValoreFisso
    QString progPlumeri;         // ProgPlumeri, "Valore assoluto progr."
    int tipoPezzaFtp = 0;        // optTPezzaNFTP(0..4)
    int tipoPezza = 0;           // optTPezzaN(0..3)
    bool separatore = false;     // chkSeparat: ";" after every field
    QStringList multi;           // lstmulti: delivery notes chosen together ("number/year")
    bool bollaVar = false;       // chkEspFileBolVar "+ BollaVar.csv": the order file too
    bool usaNumPezCli = false;   // ChkQuarvl "Usa Num.Pez. CLi": the customer's piece number identifies
    int opzione = 0;             // the format option ticked
};

// ---- Where files go -------------------------------------------------------

// The export folder: TarnoZT.ini [EXP] PercPre, a folder path ("\" and
// "/" both separate); when empty, the program folder's export/ (created on
// demand). Always ends with "/". A file that stands but cannot be read
// gives that folder too: no export run starts then (eseguiScrittore).
QString cartellaExport();
// A file name as a form field or a layout gives it. The Windows defaults
// the form proposes ("C:\Pezzeinbolla.txt", "C:\WJG.dat", ...) and any
// other name without a folder of its own land in the export folder under
// the same name; a name with a folder is taken as it stands.
QString percorsoFile(const QString &nome);
// A file name built from typed or stored text: letters, digits, "-" and
// "_" only (no separators, no ".."); false with a message otherwise.
bool nomeSicuro(const QString &testo, QString *messaggio = nullptr);
// The delivery-note number of txtCampo(2) exactly as typed, for the files
// a layout names after it: blanks around the number stay in the name (the
// number itself must be a plain name, nomeSicuro); the form's number when
// the field is empty. nullopt with the message otherwise.
std::optional<QString> bollaComeDigitata(const DatiEsportazione &dati, QString *messaggio);

// A key of the settings a layout reads (the customer code of its file
// names, its folder, the tube weight): the value as LeggiIni gives it,
// empty when the file, the section or the key is missing. nullopt, with
// the message in `errore`, when the file stands but cannot be read: its
// empty value would name the files, place them or weigh the pieces as if
// the key were not set.
std::optional<QString> impostazioneTracciato(const QString &file, const QString &sezione, const QString &chiave,
                                             QString *errore);

// ---- Rows ------------------------------------------------------------------

// One row read whole, its columns found by name without regard to case.
using Riga = CustomerRow;

// The columns of one reading: their names as the query gives them, how
// each is read (Query::columnKinds) and each name's place.
struct ColonneLettura {
    std::shared_ptr<const QStringList> nomi;
    std::shared_ptr<const QList<int>> tipi;
    std::shared_ptr<const QHash<QString, int>> indice;
    // The column's place, found as a Riga finds it; -1 when missing.
    int posto(const QString &colonna) const;
};

// A column a layout reads at every row of its readings (the defects of
// every piece): its place found once for all the readings that give the
// same columns, not looked up by name at each row.
class Colonna {
public:
    explicit Colonna(QString nome) : m_nome(std::move(nome)) {}

private:
    friend class RigaInLettura;
    QString m_nome;
    mutable std::shared_ptr<const QStringList> m_tra; // the columns its place was found among
    mutable int m_posto = -1;
};

// One row of a reading in progress, its columns read where the statement
// stands, found and read as a Riga of the same reading would give them
// (Null for a missing column). It holds only while the call it is handed
// to runs; copia() keeps it.
class RigaInLettura {
public:
    RigaInLettura(Query &q, const ColonneLettura &colonne) : m_q(q), m_colonne(colonne) {}
    DbValue value(const QString &colonna) const { return value(posto(colonna)); }
    // For a column read at every row: its place found once.
    int posto(const QString &colonna) const { return m_colonne.posto(colonna); }
    DbValue value(int posto) const;
    DbValue value(const Colonna &colonna) const;
    Riga copia() const;

private:
    Query &m_q;
    const ColonneLettura &m_colonne;
};

// Each row handed to the call as it is read, until the call answers false.
// A layout that writes each piece as it comes reads so: the rows of a note
// of thousands of pieces are not held whole, and on SQLite the one open
// reading of the pieces holds the database's read for every look-up made
// inside it (one state of the database for the whole run, not a read
// begun and ended for each look-up). The call reads: what a layout writes
// to the database it writes after the reading.
using PerRiga = std::function<bool(const RigaInLettura &)>;

// The join of a piece (KQ02_PEZZE) to its work order (KQ01_SCHEDE), for
// every query of an export that reads them together: the piece may carry
// its code trimmed while the work order keeps the one blank an importer
// left after it, or the other way round, and the piece still finds it; of
// a work order kept under both spellings, the one its code names exactly.
QString unisciDispoDellaPezza();
// The work order of a row of pezzeDellaBolla as stored, for
// condizionePezzeDellaDispo (platform/db/codicesalvato.h): the work
// order's own code, or the piece's where no work order stands for it.
QString dispoComeSalvata(const Riga &pezza);
// Every piece of the delivery note (number and year), with every column of
// the piece (KQ02_PEZZE), its work order (KQ01_SCHEDE), its packing list
// (KQ04_PACKINGLIST) and the delivery note (KQ16_BROGLIACCIO), and the
// aliases NumPezza (KQ02_COD_PROG), IDPezza (KQ02_NUM_PEZZA), NpzCliente
// (KQ02_NUMPEZCLI) and Disposizione (KQ01_COD_NUMERO_KQ02); ordered by
// article, colour and piece number when `[Zerirad] IdPezza` is "generale",
// else by article, colour, work order and progressive. nullopt with
// `errore` when the query fails, or when zerirad.ini stands but cannot be
// read (the order would not be the grid's).
std::optional<QList<Riga>> pezzeDellaBolla(const QString &connessione, int bolla, int anno, QString *errore = nullptr);
// The same rows, each handed to `perRiga` as it is read; false with
// `errore` when the query fails.
bool scorriPezzeDellaBolla(const QString &connessione, int bolla, int anno, const PerRiga &perRiga,
                           QString *errore = nullptr);
// Every piece of the packing lists (internal ids), with every column of the
// piece, its work order and its packing list, by work order and
// progressive. nullopt with `errore` when the query fails.
std::optional<QList<Riga>> pezzeDelleListe(const QString &connessione, const QList<Amount> &idListe,
                                           QString *errore = nullptr);
// The piece of that global number (KQ02_NUM_PEZZA) with every column of the
// piece, its work order and its packing list; an empty list when there is
// none. nullopt with `errore` when the query fails.
std::optional<QList<Riga>> pezzaConLista(const QString &connessione, Amount numeroPezza, QString *errore = nullptr);
// The piece rows of the form's delivery note as a writer starts from them:
// nullopt when the run ends here, `esito` saying why (the rows could not be
// read; or the note has no piece: senzaPezze() below).
struct EsitoEsportazione;
std::optional<QList<Riga>> pezzeDaEsportare(const DatiEsportazione &dati, const QString &connessione,
                                            EsitoEsportazione &esito);
// The same rows, none included: nullopt only when they cannot be read.
std::optional<QList<Riga>> pezzeDelModulo(const DatiEsportazione &dati, const QString &connessione,
                                          EsitoEsportazione &esito);
// The one ending of a run whose delivery note has no piece, for the layouts
// that say nothing else: a warning, no file written (an empty file would
// replace a good one of the same name), and the form stays open.
void senzaPezze(int bolla, int anno, EsitoEsportazione &esito);
// Its warning, also for one note of a list that has no piece.
QString avvisoSenzaPezze(int bolla, int anno);
// Whether the delivery note (number and year) is known: its heading
// (KQ16_BROGLIACCIO) or a packing list that names it. nullopt with `errore`
// when it cannot be read.
std::optional<bool> bollaEsiste(const QString &connessione, int bolla, int anno, QString *errore = nullptr);
// The delivery note's own row (KQ16_BROGLIACCIO, every column), found by
// value as its packing lists are ("057" is note 57): the piece rows join it
// by the number as text and hold none of its columns for a note stored
// with a leading zero. An empty row when there is none; nullopt with
// `errore` when it cannot be read.
std::optional<Riga> testaDellaBolla(const QString &connessione, int bolla, int anno, QString *errore = nullptr);
// The warning of a run on a delivery note that does not exist: nothing is
// written, whatever the layout does with a note without pieces (an empty
// file for a mistyped number would pass for a good export).
QString avvisoBollaInesistente(const QString &bolla, int anno);
// Whether the form's note exists, as a run asks it before its writer
// starts (FormatoEsportazione::esegui). A writer that asks the user first
// (a destination, a file name) asks it again once answered: the note may
// have been deleted meanwhile, and its files written empty. False, with
// `esito` ended (the warning above and the form left open, or the error of
// a read that failed), when the run stops here.
bool bollaPresente(const DatiEsportazione &dati, const QString &connessione, EsitoEsportazione &esito);
// The orders a layout may want its piece rows in: the form's (as above), or
// by grade: no grade first, then by the grade's number; then article and
// colour (letters compared without regard to case) and the global piece
// number. Sorted here, not by the engine, so that every engine gives the
// same order (engines differ on where Nulls go and on case).
enum class OrdinePezze { Modulo, Scelta };
// The same rows in the order asked for.
std::optional<QList<Riga>> pezzeDellaBolla(const QString &connessione, int bolla, int anno, OrdinePezze ordine,
                                           QString *errore = nullptr);
// The active defects (KQ03_STATO "A") of a piece, every column, by start
// metre, found as condizioneDifettiDellaPezza (codicesalvato.h) finds
// them: the work order as the piece stores it (testoComeSalvato of
// KQ02_COD_NUMERO_KQ01).
std::optional<QList<Riga>> difettiAttivi(const QString &connessione, const QString &dispo, const DbValue &prog,
                                         QString *errore = nullptr);
// The same rows, each handed to `perRiga` as it is read; false with
// `errore` when the query fails.
bool scorriDifettiAttivi(const QString &connessione, const QString &dispo, const DbValue &prog, const PerRiga &perRiga,
                         QString *errore = nullptr);
// haNumeroGlobale and difettoPiuFrequente: quality/datidispo.h.
// The same, found by the piece's global number (KQ03_CODUNI =
// KQ02_NUM_PEZZA), as the packing-list files find them: a piece without a
// global number (haNumeroGlobale) has none.
std::optional<QList<Riga>> difettiAttiviDelNumero(const QString &connessione, const DbValue &numeroPezza,
                                                  QString *errore = nullptr);
// A defect of size "X", the size no customer file reports: the letter in
// any case, as the station reads the sizes it counts.
bool difettoDiTagliaX(const Riga &difetto);
// The customer's record of the piece as the import stored it
// (KQ21_ORIGINE of the work order and customer piece number), read as
// stored; empty when there is none. A blank customer piece number names
// no piece: it never takes the record of a piece announced without one.
// The numbers are compared trimmed; of several rows of one number the
// first announced (lowest KQ21_ID) is taken, on every engine alike. The
// work order as its row stores it (`dispo`, testoComeSalvato): of one kept
// under both spellings, each a work order, the records of its own spelling.
// A read that fails throws std::runtime_error with its message: written
// blank, the piece would pass for one the customer never announced. The
// export runs (FormatoEsportazione::esegui, the packing-list files) turn it
// into their error, nothing written.
QString origineDellaPezza(const QString &connessione, const QString &dispo, const QString &numeroPezzaCliente);
// KQ08_DESC_DIF of the defect's group and code joined (the table's code as
// typed or with one blank after it); empty when unknown.
// A read that fails throws, as origineDellaPezza.
QString descrizioneDifetto(const QString &connessione, const DbValue &gruppo, const DbValue &codice);
// The customer's code (KQ08_CodDif) and description of a mill defect code
// (`codice`, the defect's KQ03_DIFETTO_KQ08), from the customer's decoding
// rows: those of group `gruppo` of KQ08_TABDIFETTI whose alias holds the
// mill's code, as typed or with the one blank an importer leaves after it;
// of several, the lowest KQ08_COD_DIF_KQ03. An alias kept under both
// spellings is two codes, each the customer's code of its own: a defect
// stored with the blank takes the row whose alias keeps it, one without
// the row without. Empty when there is none; nullopt with `errore` when
// the table cannot be read.
struct DifettoCliente {
    QString codice;
    QString descrizione;
};
std::optional<DifettoCliente> difettoDelCliente(const QString &connessione, const QString &gruppo,
                                                const DbValue &codice, QString *errore);

// A measure the piece keeps as text (its widths KQ02_ALTEZZA_P and
// KQ02_alttotril) as a whole number, made as NullInIntero makes it: Null or
// blank is 0, halves go to the even neighbour. A text that is no number
// ("14O", "145 cm") throws std::runtime_error naming the piece, the column
// and the text: written as 0 it would send a fabric of no width. The export
// runs turn it into their error, nothing written (eseguiScrittore).
int32_t misuraDellaPezza(const Riga &pezza, const QString &colonna);
int32_t misuraDellaPezza(const RigaInLettura &pezza, const QString &colonna);
// Why the measure cannot be read ("Pezza 2600001/1: KQ02_ALTEZZA_P "14O"
// non è un numero"): a text that is no number. Empty when it can be read.
QString misuraNonNumerica(const Riga &pezza, const QString &colonna);
// The same measure for the layouts that hand it on as it stands, into a
// customer's database: Null stays Null, blank is 0, a number its exact
// amount. nullopt with the message of misuraDellaPezza when the text is no
// number.
std::optional<DbValue> misuraEsattaDellaPezza(const Riga &pezza, const QString &colonna, QString *errore);

// The net metres of a piece, for the layouts that send them as a figure:
// gross metres (KQ02_MT_LORDI) minus the allowance (KQ02_BONIFICO, none is
// 0); 0 for a piece without gross metres: the allowance taken off nothing
// would send a length nobody measured (or, written without its sign, the
// allowance itself as the piece's net length).
Amount metriNettiDellaPezza(const Riga &pezza);
// A piece's weight with the tube it is rolled on, for the layouts that
// send one: its net weight (KQ02_PESO_NETTO) plus `tubo`; 0 for a piece
// not weighed (no net weight, or 0): the tube alone would go as the
// weight of a piece nobody weighed.
Amount pesoConTuboDellaPezza(const Riga &pezza, Amount tubo);

// The absolute piece number the customer knows the piece by: its global
// number plus the form's offset ("Valore assoluto progr.", read as Val()
// reads the number it begins with, sign included). Valid when it is not 0
// and its digits fit 12 places. One reading for every writer that checks it.
struct NumeroAssoluto {
    Amount valore;
    bool valido = false;
};
NumeroAssoluto numeroAssoluto(const Riga &pezza, const QString &progressivo);
// The line that names a piece without a valid absolute number.
QString senzaNumeroAssoluto(const Riga &pezza);

// ---- Output ----------------------------------------------------------------

// The files of one run, written together at the end: each gathered in a
// records::FileRecord; salva() writes them all or none.
class FileEsportazione {
public:
    // The file at `percorso` (see percorsoFile) with its line end. A path
    // the run has taken already (two of the form's fields naming one file)
    // is refused by salva(): one file would mix the records of two layouts.
    records::FileRecord &file(const QString &percorso, records::FineRiga fine = records::FineRiga::CrLf);
    // Writes every file; false with `errore()` (a path named twice, the
    // first file that could not be written, or the anomalies) and then none
    // stands changed.
    bool salva();
    // Puts back every file salva() replaced; false with `errore()` naming
    // those it could not.
    bool ripristina();
    QString errore() const { return m_errore; }
    QStringList percorsi() const;

private:
    QList<std::pair<QString, std::shared_ptr<records::FileRecord>>> m_file;
    QString m_doppio; // the path named twice, if any
    QString m_errore;
};

// How a run ends (after its files are written).
enum class Chiusura {
    Semplice,      // "Esportazione effettuata, è possibile continuare con i lavori." title "Esportazione"
    Silenziosa,    // nothing said
    ControlloPezze,// the piece checks' list, title "ESPORTAZIONE DA VERIFICARE!!!" (critical)
    ControlloPezzeDoppio, // the same, the list shown twice in a row
    Successo,      // as Semplice with the title "Esportazione eseguita"
    Anomalie,      // the anomalies, title "Esportazione da verificare" (exclamation)
    CodiciDifetto, // the list, title "Errore in Esportazione" (exclamation)
    // Files written with pieces flagged: "Ci sono delle anomalie nel file. Si
    // prega di verificare le dispo." (critical), and the form closes.
    VerificaDispo,
    // The writer's own texts (`avvisi`), each a plain message; the form stays
    // open.
    Messaggi,
};

struct EsitoEsportazione {
    bool ok = false;
    QString errore;              // why nothing (or not everything) was written
    // The checks' findings (pieces to verify): the files are written and
    // the closing shows them.
    QStringList anomalie;
    QStringList avvisi;          // e.g. a delivery note without pieces
    // Among the anomalies one the customer's intake cannot take (the
    // closing says "bloccanti", with the stop icon).
    bool bloccante = false;
    // For the closings that tell pieces to verify from other notes: whether
    // a piece was flagged. Unset, any anomaly counts as a flagged piece.
    std::optional<bool> daVerificare;
    // Whether the anomalies turn the form's box red. Unset, any does; a
    // writer whose customer takes only some of its lines as alarms says
    // whether one of those came up.
    std::optional<bool> rosso;
    QStringList file;            // the files written
    bool chiudiModulo = true;    // the form closes after the closing
    // Ended before any writing, by senzaPezze() or a delivery note that
    // does not exist: its warning, whatever the writer's closing.
    bool senzaPezze = false;
};

// The closing through the prompt service: the error, or the closing's
// message with the anomalies. Returns whether the form should close.
bool concludiEsportazione(Chiusura chiusura, const EsitoEsportazione &esito);

// What the form's anomaly box shows after the run (empty: nothing), and
// whether it turns red. A closing whose message lists the anomalies itself
// (the piece checks' and the anomaly closings of a run that wrote its
// files) leaves the box empty; any other run's anomalies go there.
bool anomalieNelMessaggio(Chiusura chiusura, const EsitoEsportazione &esito);
QString testoRiquadro(Chiusura chiusura, const EsitoEsportazione &esito);
bool anomalieInRosso(Chiusura chiusura, const EsitoEsportazione &esito);

// The end of a writer's run once its records are gathered: every file
// written (all or none); then `esito` is done (ok, the files), or failed
// with why nothing was written. True when written. A writer that also marks
// the database passes the transaction holding its marks: rolled back when
// the files fail, committed after them, and when the commit fails the
// files go back as they were (a file must not show marks that did not stay).
bool salvaEsportazione(FileEsportazione &uscita, EsitoEsportazione &esito, tz::Transaction *marche = nullptr);

// Runs a writer. A look-up of its that cannot be read throws
// std::runtime_error (origineDellaPezza, descrizioneDifetto): the run
// stops there with that message as its error, no file written, the form
// left open. So does a run while TarnoZT.ini stands but cannot be read: its
// export folder is not known. Every export run goes through it.
EsitoEsportazione eseguiScrittore(const std::function<EsitoEsportazione()> &scrivi);

// ---- The writers -----------------------------------------------------------

// What a run does with a delivery note that has no piece.
enum class SenzaPezze {
    // The one rule (senzaPezze()): a warning, nothing written, the form stays.
    Avviso,
    // The layout says otherwise, and the writer does what it says: its
    // files written empty (or with what the form alone gives) and the
    // closing as after any run, or its own message.
    ComeDaTracciato,
};

struct FormatoEsportazione {
    const char *chiave;          // "tipo1", "terzolo", ... (test fixtures' folder)
    int opzione;                 // the form's option; -1 for writers no option runs
    Chiusura chiusura;
    EsitoEsportazione (*scrivi)(const DatiEsportazione &dati, const QString &connessione);
    SenzaPezze senzaPezze = SenzaPezze::Avviso;
    // false for a writer that does not export the form's delivery note (a
    // period).
    bool bollaDelModulo = true;
    // true for a writer that exports the notes of the form's list
    // (lstmulti) when it holds any; every other writer exports the form's
    // note alone, whatever the list still holds from another layout.
    bool leggeLista = false;

    // Runs the writer. A settings file that cannot be read (the shared
    // one's export folder, the workplace's piece order unknown), a delivery
    // note that does not exist, and one without pieces by the profile, are
    // met here before the writer starts (a run over a list of notes, for a
    // writer that reads it, leaves each note to the writer).
    EsitoEsportazione esegui(const DatiEsportazione &dati, const QString &connessione) const;
};

const QList<FormatoEsportazione> &registroEsportazioni();
const FormatoEsportazione *esportazionePerNome(const QString &chiave);
const FormatoEsportazione *esportazionePerOpzione(int opzione);

} // namespace tz::esportazione
