#pragma once
// The one frame of every work-order import. A customer's file, loaded into
// numbered lines, becomes open work orders (KQ01_SCHEDE) and the pieces the
// customer announces (KQ21_PEZZEORIGINE); each customer layout is a profile
// of this frame: its record description, its skip rules, its own columns
// and the few rules that are code.
//
// A run has two halves:
//  1. every line is read by the profile's record description before
//     anything is written: a line that does not read stops the run with a
//     message naming file, line, positions, field and text, and nothing is
//     written at all;
//  2. one transaction writes the whole file: numbers are drawn inside it
//     under the numbering lock (a number under which a deleted work order
//     left origin pieces is passed over), work orders, origin pieces and
//     article rows are written, and either all of it commits or none of it.
// The log comes back with the result and is shown only once the file is
// committed; the closing question and the deletion of the file come after
// the commit too (concludiImportazione).
//
// Shapes: one work order per record, per group of consecutive records that
// share a key, or per file. The lines a profile passes over on purpose
// (too short, metres not above 0, ...) come back with their line numbers
// in the outcome (`saltate`); the log lists only what was imported.
#include "platform/amount.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/records/caricamento.h"
#include "platform/records/lettura.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tz::importazione {

// What the import form holds when the import command runs.
struct DatiModulo {
    QString cliente;          // customer field as typed (read as a number)
    QString norma;
    int anno = 0;             // two-digit year of the new numbers (1..99)
    QString lingue[3];        // the three language fields
    QString prezzo;           // price per metre as typed
    QString sezioneIva;       // VAT-section field as typed
    QString nomeCliente;      // caption of the customer-name label
    QString flagY;            // the customer's yard flag ("Y": yards)
    bool aggiungiArticoli = true;  // "Inserisce i nuovi articoli "
    int idPezzaOrigine = 0;   // origin-piece identifier option 0..2
    QString file;             // path of the loaded file (messages, deletion)
};

// The number at the start of a text as the form's numeric fields are read:
// leading blanks dropped, optional sign, digits and a "." decimal point up
// to the first other character; 0 when there is none ("0042 " gives 42).
Amount numeroIniziale(const QString &testo);
// The customer field as a code of the customers' tables (accounting
// registry, customer parameters): its leading number when whole. A fraction
// names no customer ("100.4"), never the one it would round to, whose name,
// address and prices would go into the work orders of this one.
std::optional<int64_t> codiceCliente(const QString &cliente);
// The form's price per metre as every work order of the run takes it: as
// the other amount fields read it, a point typed for the comma being the
// decimal point ("1.5" is 1.5, never 15); the empty field is 0; nullopt for
// a text that is no number, which stops the import.
std::optional<Amount> prezzoModulo(const QString &prezzo);
// The customer's name as a work order keeps it (KQ01_CODDES): the label's
// caption without its blanks at either end, at most 50 characters.
QString nomeClienteDispo(const DatiModulo &dati);
// Metres as the logs write them: a leading blank when not negative, a
// point as decimal separator, no thousands separator, no trailing zeros.
QString testoMetri(Amount metri);
// A date column the record left without a value (a blank field) takes the
// empty date of 01/01/1900, as the layouts that have always stored it so
// (their customers' exports read that date back as no date).
void dataVuotaComeNulla(RecordValues &valori, const QString &colonna);

enum class Forma {
    UnaPerRiga,    // every record that is not skipped is a work order
    UnaPerGruppo,  // consecutive records with the same key are one work order
    UnaPerFile,    // the whole file is one work order, every record a piece
};

enum class Chiusura {
    Nessuna,          // no message
    Messaggio,        // `testoChiusura` with an OK button
    DomandaElimina,   // "Importazione completata. Vuoi eliminare il file?"
};

// One record as a profile's rules see it.
struct Letto {
    const records::RigaCaricata *riga = nullptr;
    records::RecordLetto record;
    QString decodificata;     // the line decoded once, for the rules that cut it
    const QString &testo() const { return decodificata; }
    // The text at positions from `da` (from 1), `lunghezza` characters, as
    // it stands; shorter or empty past the end of the line.
    QString posizioni(int da, int lunghezza) const { return decodificata.mid(da - 1, lunghezza); }
    // The field's text, or the empty text when Null.
    QString campo(QStringView nome) const;
    Amount numero(QStringView nome) const;
};

// The article-master row a record keeps up to date (KQ13_ARTICOLI).
struct Articolo {
    QString codice;           // empty: no article row is touched
    RecordValues colonne;     // written in a new row and over an existing one
};

// Adds the customer's article `a`, or writes the columns it gives over the
// one the customer has (customer and article code; of an article kept
// under both spellings of its code, the code's own only): inside the
// import's transaction, the article table locked by the caller. A failed
// read of the article is a failure with its reason, never a second row.
RecordResult scriviArticolo(Transaction &tx, Amount cliente, const Articolo &a);

struct RigaSaltata {
    int riga = 0;
    QString motivo;
};

// What the reading of a source makes of it, before anything is written: the
// work orders with their pieces, or the reason nothing is to be written.
// Profiles whose records are more than one table of fields (headers and
// piece lines, notes on the next lines, a second file, a customer
// database) build it with code of their own (FormatoImportazione::pianifica);
// the table-driven profiles get it from the frame.
struct PezzaDaScrivere {
    int riga = 0;                 // the line it comes from (messages)
    QString numeroCliente;        // KQ21_NUMPEZCLI_KQ02
    // KQ21_ORIGINE: the record as read; the frame keeps the profile's
    // width of it (larghezzaOrigine) and trims its right end (both ends
    // first for the profiles that say origineRifilata).
    QString origine;
    std::optional<Amount> metri;  // KQ21_METRI when set
    RecordValues altre;           // further KQ21 columns, rarely
};

struct DispoDaScrivere {
    int riga = 0;                 // the line the work order starts at (messages)
    // The customer's columns. They are written after the common columns
    // and win over them.
    RecordValues colonne;
    Amount metri;                 // KQ01_MT_CARICO and the log line
    std::optional<int> pezzeTot;  // KQ01_PEZZETOT when set
    std::optional<QString> importato;  // KQ01_IMPORTATO when set
    QString testaLog;             // before the number (a word of the run's own)
    QString descrizioneLog;       // between " - " and the metres
    bool logSenzaMetri = false;   // the log line ends after the description
    // Further log lines of the work order, each written as "number - text".
    QStringList altreRigheLog;
    QList<PezzaDaScrivere> pezze;
    std::optional<Articolo> articolo;  // written when the form asks for new articles
    // An existing work order to update instead of a new one: its columns
    // are overwritten (the common ones only where `comuniInAggiornamento`,
    // but its number and the number it was created with, which stay),
    // and with `sostituisciPezze` its origin pieces are replaced, except
    // those listed in `pezzeTenute` (by KQ21_ID) which stay as they are.
    // The kept pieces are those a station held when the reading looked
    // (pezzaOriginePresa); should the held ones differ when the work order is
    // written (a station took or left one while the user read a question),
    // nothing of the run is written.
    QString aggiorna;
    // The state the reading saw (and a question told the user of): a work
    // order in another state by the time it is written stops the run.
    std::optional<QString> statoLetto;
    // What else the reading found the work order by (an SQL condition on
    // KQ01_SCHEDE, its values in `parametriLetti`): a work order that no
    // longer answers to it when it is written (given to another customer,
    // another of the customer's references meanwhile) is no longer the
    // record's, and stops the run rather than being taken back.
    QString doveLetto;
    Params parametriLetti;
    // The work-order form's lock (KQ01_SALVA) as the reading saw it, Null
    // for a work order never saved there: one saved at the form since is
    // not written over unseen, and stops the run. Each refusal says which
    // of these changed.
    std::optional<DbValue> salvaLetto;
    bool comuniInAggiornamento = false;
    bool sostituisciPezze = false;
    QList<long long> pezzeTenute;
};

// An origin piece a station has taken: KQ21_ZERIRAD other than Null, blank
// or "0".
bool pezzaOriginePresa(const DbValue &zerirad);

// How the form tells a refusal: Critico with the critical icon under the
// title "Importa"; PezzaOrigine (an origin piece the database refused)
// with the information icon under "ERRORE"; Avviso with the OK button
// alone, no icon, under the program's title.
enum class FormaErrore { Critico, PezzaOrigine, Avviso };

struct PianoImportazione {
    QList<DispoDaScrivere> dispo;
    QList<RigaSaltata> saltate;
    QString errore;               // not empty: nothing is written, the run ends
    FormaErrore formaErrore = FormaErrore::Critico;
    // Written to the log after the work orders' lines (notes of the reading).
    QStringList avvisi;
    // The reading writes article rows of its own (scriviInizio): the article
    // table is locked before the first number is drawn, the order every run
    // takes the two in. Taken the other way round, a run holding the
    // numbering would wait for the articles another run holds while that
    // one waits for the numbering.
    bool scriveArticoli = false;
};

// Everything a profile's reading may look at. `connessione` is for reads
// only (code tables, existing work orders): the writing is the frame's.
struct SorgenteImportazione {
    const QList<records::RigaCaricata> &righe;
    const DatiModulo &dati;
    QString nomeFile;             // the file's name as messages give it
    QString connessione;
};

// Customers' group files may mark a line with "*" in position 1; what the
// mark does to the work order open above it is the profile's rule, and
// this is the one place that applies it.
enum class Asterisco {
    Nessuno,         // "*" is a character like any other
    // The line is no piece and is not read: it closes the open work order,
    // so the next record opens one even with the same key (Terzolo).
    Chiude,
    // The line is the last piece of its work order (opening one as any
    // line would), then closes it (Obelia).
    ChiudeConPezza,
    // The line is no piece: it closes the open work order, after opening
    // one of its own, without pieces, when its key differs; a line too
    // short to carry a key only closes (Cimaroli).
    ChiudeOApre,
    // The line never opens a work order nor changes the key: it is one
    // more piece of the open one, whatever its own key (Ostrani).
    Continua,
};

// Consecutive lines with the same key are one work order, with the marked
// lines by the profile's rule. One line at a time, in file order.
class GruppiPerChiave {
public:
    explicit GruppiPerChiave(Asterisco regola = Asterisco::Nessuno) : m_regola(regola) {}
    struct Passo {
        bool apre = false;         // the line opens a new work order
        bool pezza = false;        // the line is a piece of the open work order
        bool senzaGruppo = false;  // a piece with no work order open (an error)
    };
    // Whether the line carries the mark under this rule.
    bool marcata(QByteArrayView riga) const { return m_regola != Asterisco::Nessuno && riga.startsWith('*'); }
    // The next line with its key (nullopt: too short to carry one).
    Passo riga(QByteArrayView riga, const std::optional<QString> &chiave);
    // Why a piece with no work order open is refused.
    static QString messaggioSenzaGruppo();

private:
    Asterisco m_regola;
    bool m_aperta = false;
    QString m_chiave;
};

struct EsitoImportazione;

struct FormatoImportazione {
    QString nome;             // as the log and the messages name it ("TIPO1")
    Forma forma = Forma::UnaPerRiga;
    // The record description. The fields that name a column are copied into
    // the work order as they read.
    records::Tracciato tracciato;
    // Lines the description's test turns away (too short, another record
    // kind) are skipped and counted; with `rifiutaIgnote` they are an error.
    bool rifiutaIgnote = false;
    QString campoMetri;       // the field holding the record's metres
    // Records whose metres are not above 0 are passed over (per record; per
    // file in the shape UnaPerFile).
    bool saltaMetriNonPositivi = false;
    // A further skip rule: the reason, or the empty text to keep the record.
    std::function<QString(const Letto &)> salta;
    // The grouping key (UnaPerGruppo), and what a "*" in position 1 does.
    std::function<QString(const Letto &)> chiaveGruppo;
    Asterisco asterisco = Asterisco::Nessuno;
    // Whose record gives a group's own columns: the first of the group or the last.
    bool colonneDaUltima = false;
    // Derived columns of the work order (written after the fields' columns).
    std::function<void(const Letto &, RecordValues &)> colonneDispo;
    // Text of the log line between " - " and the metres.
    std::function<QString(const Letto &)> descrizioneLog;
    // The work order's totals: metres into KQ01_MT_CARICO always, the pieces
    // into KQ01_PEZZETOT when asked.
    bool contaPezze = false;
    // Common columns a profile may leave out or add.
    bool scriveNomeCliente = true;   // KQ01_CODDES
    bool scriveImportato = false;    // KQ01_IMPORTATO: the record as loaded
    bool scriveFlagY = false;        // KQ01_FLAG2 "Y" for a yard customer
    // Origin pieces: record width kept in KQ21_ORIGINE; 0 writes none.
    int larghezzaOrigine = 0;
    // The record's blanks are taken off both ends before it is cut to that
    // width (and its right end trimmed again after), so a line that starts
    // with blanks keeps its whole text, shifted left. The other profiles
    // keep the record from its first character: their exports cut fields
    // back out of it by position.
    bool origineRifilata = false;
    // Every apostrophe taken out of the kept record, after it is cut and
    // trimmed (a layout whose fields are found by their separators, not by
    // position, loses nothing else by it).
    bool origineSenzaApici = false;
    std::function<QString(const Letto &, const DatiModulo &)> numeroPezzaCliente;
    bool metriInPezza = false;       // KQ21_METRI
    // The article row of a work order's record, when `aggiungiArticoli`.
    std::function<Articolo(const Letto &)> articolo;
    Chiusura chiusura = Chiusura::Nessuna;
    QString testoChiusura;
    // The form shows the hourglass from the start of the run to the end of
    // its closing (the layouts whose office is told to wait).
    bool clessidra = false;

    // Code in place of the table-driven reading above (tracciato, forma,
    // salta, chiaveGruppo, colonneDispo, descrizioneLog, numeroPezzaCliente,
    // articolo): the profile reads the source itself and hands the frame the
    // work orders to write. It may ask the user through the prompt service
    // (no transaction is open yet).
    std::function<PianoImportazione(const SorgenteImportazione &)> pianifica;
    // The line heading the log of a run (without its line end), from the
    // file's path; none when empty.
    std::function<QString(const QString &file)> intestazioneLog;
    // Whether the run writes its log: a layout that keeps none leaves the
    // log box as it was (only a failure after the commit is told there).
    bool scriveLog = true;
    // The common columns a profile leaves out.
    bool scriveLingue = true;        // KQ01_LINGUA, KQ01_LINGUA2, KQ01_LINGUA3
    bool scrivePrezzo = true;        // KQ01_PREZZO
    // KQ01_CODDES as the label shows it, leading blanks and all, not cut.
    bool nomeClienteInvariato = false;
    // Writes of the run's own before its first work order, inside its
    // transaction once its locks are taken (a file's articles the work
    // orders then name); returns why it failed, or the empty text. They
    // are written also when the file gives no work order.
    std::function<QString(Transaction &)> scriviInizio;
    // Further writes of a work order inside the run's transaction (other
    // tables keyed by its number); returns why it failed, or the empty text.
    std::function<QString(Transaction &, const DispoDaScrivere &, const QString &numero)> scriviAltro;
    // After the commit (never inside the transaction): marks in the source
    // (a customer database's rows taken over). What it returns is added to
    // the log; a failure here leaves the committed work orders as they are.
    // A step whose failure must keep the customer's file (its copy) says so
    // in the outcome's fileDaTenere.
    std::function<QString(EsitoImportazione &)> dopoCommit;
};

struct EsitoImportazione {
    bool ok = false;
    QString errore;           // why nothing was written
    QString log;              // the log lines (CR LF ended), for after the commit
    QStringList numeri;       // the work orders written
    int pezze = 0;            // origin pieces written
    int articoli = 0;         // article rows written
    QList<RigaSaltata> saltate;
    QStringList aggiornate;   // the existing work orders updated
    FormaErrore formaErrore = FormaErrore::Critico;
    // Why the file must stay where it is after a committed run (a copy of it
    // that failed, a file that gave no work order under the layout run):
    // its deletion is not offered. Empty: nothing keeps it.
    QString fileDaTenere;
};

// The lines of a file as every run takes them: the Ctrl-Z that ends an old
// DOS file is taken off its last line, which is left out when nothing else
// stands on it (the mark ends the file, it is no part of a record).
QList<records::RigaCaricata> righeDaImportare(const QList<records::RigaCaricata> &righe);
// Whether two readings of a file give a run the same lines.
bool stesseRighe(const QList<records::RigaCaricata> &a, const QList<records::RigaCaricata> &b);

// The frame's own reading for the table-driven profiles: every line read
// by the description, the skip rules, the shape. Exposed so that a
// profile's code can start from it and add its own rules.
PianoImportazione pianificaTracciato(const FormatoImportazione &formato, const SorgenteImportazione &sorgente);

// Runs the profile over the loaded lines on the connection: the reading
// (pianifica or pianificaTracciato), then one transaction for everything
// the reading planned, then `dopoCommit`. Asks nothing itself (a profile's
// reading may): the form tells the user the outcome afterwards.
EsitoImportazione importa(const FormatoImportazione &formato, const DatiModulo &dati,
                          const QList<records::RigaCaricata> &righe, const QString &connessione);

// After a committed run: the profile's closing, and on "Yes" to the
// closing question the file is deleted (when it is still there; a file
// that cannot be deleted is said so). With `fileDaTenere` (the outcome's)
// no deletion is offered: the run is said completed with that reason, and
// the file stays; a profile that ends with no question says the reason
// too (after its message, or alone), never a plain end. Through the prompt
// service; never inside a transaction.
// Given the lines the run imported (`righeLette`, as read by `profilo`),
// the file is deleted only while it still holds them: one the customer
// sent again under the same name meanwhile holds work orders no run has
// imported, and stays, said so. One that stands but cannot be read again
// stays too, said as such: its work orders are in, and it is not to be
// imported again; so is one whose folder cannot be reached.
void concludiImportazione(const FormatoImportazione &formato, const QString &file,
                          const QString &fileDaTenere = {},
                          const QList<records::RigaCaricata> *righeLette = nullptr,
                          records::ProfiloCaricamento profilo = records::ProfiloCaricamento::Testo);

} // namespace tz::importazione
