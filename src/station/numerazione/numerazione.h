#pragma once
// Numbering of a piece at the end of its inspection: the progressive within
// its work order, the global piece number within the station's range, and
// the customer piece number by the customer's scheme.
//
// The end of a piece calls numeraPezza() inside the transaction that writes
// the piece, after every question has been asked, and before it writes
// anything else there (the piece table's lock is best taken first): it asks
// nothing and shows nothing. A refusal comes back as std::nullopt with the message text; the
// caller rolls back and then shows it. Nothing it drew is then used: the
// counters it stepped roll back with the transaction.
//
// Numbers are drawn under a lock, never as a bare "highest + 1":
// - the piece table is locked first (Transaction::nextNumber): it serialises
//   every station that numbers a piece, so the progressive, the global
//   number and the schemes that take "the greatest number given + 1" read a
//   table no other station is numbering into;
// - the counter rows (KQ12_CONTA, KQ11_CONTA/CONTA2/CONTA3, KQ40_VALORI)
//   are read locked (FOR UPDATE on PostgreSQL; SQLite transactions hold the
//   database's write lock) and written in the same transaction.
// A unique index on KQ02_NUM_PEZZA stands behind it.
//
// Progressive ranges within a work order: 1 to 6999 finished, 7000 to 7999
// suspended, 8000 to 8999 returned unworked (never numbered here), 9000 and
// above scrap. Each kind stays inside its range; a full range is refused
// with a message, never carried into the next one.
//
// Global number: the highest of the station's range pmin..pmax plus 1 (plus
// 100 in the Remaldi mode), the first being pmin + 1 (pmin + 100); with pmax
// 0 or less the highest of the whole table plus 1. A range that is used up
// is refused with a message, never numbered again from its top.
//
// Customer numbers: the customer's counter mode (KQ12_ATTCONT "S", "E",
// "Q", the norm's automatic counter KQ11_FCONTA), then the schemes chosen by
// the profile codes of the norm (KQ11_PSP) and of the customer (KQ12_PSP),
// tried in the order of schemiNumerazione(); each is a named entry of that
// table. Cut numbers ("E" mode) have two digits: a cut after 99 is refused,
// never wrapped to 00. A stored piece ended again keeps the customer number
// it has also under the schemes that would step a counter on every run
// (OWZ, BOVQ, QV7) and under the cuts, which would find it as its roll's
// last: ending it again neither renumbers it nor burns a number.
#include "platform/amount.h"
#include "platform/db/record.h"
#include "quality/clinorm.h"
#include "quality/norma.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

class SchemaRegistry;
struct ContestoStazione;

// The kind of the piece being ended: which progressive range it takes.
enum class TipoNumerazione {
    Finita,  // 1 to 6999
    Sospesa, // 7000 to 7999
    Scarto,  // 9000 and above
};

// What the end of a piece knows when it numbers the piece.
struct RichiestaNumeri {
    QString connection;           // empty = the main connection
    QDate oggi;                   // the day of the save; its year keys the yearly counters (null = today)

    // The station (StationState, zerirad.ini).
    qint64 pmin = 0;              // range of global numbers; pmax 0 or less = no range
    qint64 pmax = 0;
    bool qvd = false;             // Remaldi mode (lblqvd "O"): global numbers step by 100
    QString idPezza;              // zerirad.ini [Zerirad] IdPezza; "generale" = pieces known by global number

    // The work order (field 0 and the loaded snapshot).
    QString dispo;                // the work-order number, trimmed (KQ02_COD_NUMERO_KQ01)
    QString chiaveDispo;          // its key as the loaded row stores it (empty: `dispo`); of a
                                  // work order kept under both spellings, whose pieces count
    CliNorm cliente;              // its customer's parameters (profile KQ12_PSP, PSP3, ATTCONT)
    Norma norma;                  // its norm (profile KQ11_PSP, FCONTA, CONTEST)
    QString codiceCliente;        // KQ01_CLIENTE (field 1)
    QString dispoCli;             // KQ01_DISPOCLI (field 53): the customer's order reference
    QString rd1;                  // KQ01_RD1

    // The piece.
    TipoNumerazione tipo = TipoNumerazione::Finita;
    // A stored piece taken up again ("RIAPRI"): it keeps the progressive and
    // global number below, unless rendiDefinitiva.
    bool rigaEsistente = false;
    Amount progressivoEsistente;
    Amount numeroPezzaEsistente;
    // A suspended piece made finished (answer 5): a new finished progressive,
    // the global number kept.
    bool rendiDefinitiva = false;

    QString lblpezza;             // the customer number the station shows (origin roll, stored piece, or empty)
    QString lblpztessi;           // the weaving-mill piece number the station shows
    // Columns of a stored piece as they stand (empty for a new piece).
    QString numExp;               // KQ02_NUMEXP
    QString rp1;                  // KQ02_RP1
    QString commento3;            // KQ02_COMMENTO3
    QString numPezCli;            // KQ02_NUMPEZCLI: a stored piece's own customer number
    bool taglioChiesto = false;   // "Vuoi creare un taglio?" was asked (see domandaTaglio)
    bool creaTaglio = false;      // and answered "SI"
    Amount lunghezza;             // metres of the piece (a short piece is below 11)
    QString tagCampione;          // "CAMP" sample piece, "SCA" declared scrap, empty otherwise
    QString tallyDifetti;         // txtNDif, the defects counted with the space bar
};

// What the piece is numbered with.
struct NumeriPezza {
    Amount progressivo;           // KQ02_COD_PROG
    Amount numeroPezza;           // KQ02_NUM_PEZZA
    QString lblpezza;             // the customer number the station shows from now on
    // The customer-number columns of the piece row, to write with the piece:
    // always KQ02_NUMPEZCLI and KQ02_PZTESSI, and whatever the schemes set
    // (KQ02_NUMEXP, KQ02_RP1, KQ02_RP2, KQ02_COMMENTO3, KQ02_SCELTA).
    RecordValues colonne;
    // Data fields 24 and 94 stay locked for the rest of the command.
    bool bloccaCampi24e94 = false;
    bool bloccaCampo24 = false;
    // The scheme found no customer order to number from: after the command
    // the station warns "Il numero pezza cliente non è stato generato ...".
    bool numeroClienteMancante = false;
    // Messages to show once the piece is saved (the piece keeps its number).
    QStringList avvisi;
    // pztalima.ini [Ultima]: Ultima ("E" mode), UltimaCS ("Q" mode); written
    // by registraUltimaNumero() after the commit.
    std::optional<QString> ultima;
    std::optional<QString> ultimaCS;

    // The value set for a column of `colonne`; Null when not set.
    DbValue colonna(const QString &nome) const;
};

// What the station context holds of a request: the connection, the range
// and mode of the station, `idPezza` ([Zerirad] IdPezza as the end of the
// piece read zerirad.ini for its run, once: a second read key by key would
// take a file turned unreadable meanwhile for one without it), the work order, its
// customer and norm (the loaded snapshot), the kind of piece by the hidden
// piece state ("SOSPESA", "SCARTO"; "RIAPRI" a stored piece with the
// progressive of field 10 and the global number of field 41), the stored
// KQ02_NUMEXP (field 178) and KQ02_RP1 (field 94), the piece's metres (the
// counter less the start reading). The caller adds what only the form
// knows: lblpezza, lblpztessi, the sample tag, the defect tally, the
// answer to the cut question, KQ02_COMMENTO3 of a stored piece.
RichiestaNumeri richiestaNumeri(const ContestoStazione &c, const QString &idPezza);

// Numbers the piece inside the caller's open transaction on r.connection
// (without one it opens and commits its own). std::nullopt with the message
// in *errore when the piece cannot be numbered: a used-up range, a cut after
// 99, a linked customer that does not exist ("NORMA IMPOSTATA NON
// CORRETTAMENTE"), a counter past its width, a database failure.
std::optional<NumeriPezza> numeraPezza(const RichiestaNumeri &r, QString *errore);

// The refusal of a linked customer (KQ12_PSP3) that does not exist: the
// end of the piece shows it as a plain notice, unlike the other refusals.
QString messaggioNormaNonCorretta();

// Whether the end of the piece is to ask "Vuoi creare un taglio?" ("SI",
// "NO") before it opens its transaction: the customer numbers with cuts
// ("E"), the station shows a number of 8 characters or more, and the work
// order already holds a piece of that roll with a 10-character number. A
// stored piece showing the number it has (rigaEsistente, numPezCli) is
// that roll's piece already: nothing is asked and it keeps its number. The
// answer goes into RichiestaNumeri::creaTaglio, whether it was asked into
// taglioChiesto. std::nullopt on a database failure. The numbering looks
// again inside its transaction: a roll whose 10-character number another
// station stored after the question was not asked is refused (ended again,
// the question comes), never given that number twice.
std::optional<bool> domandaTaglio(const RichiestaNumeri &r, QString *errore = nullptr);

// After the commit of the piece: writes Ultima / UltimaCS of pztalima.ini in
// the program folder. Never before the commit, so a rolled-back save leaves
// the file as it was. False when the file could not be written.
bool registraUltimaNumero(const NumeriPezza &n);

// The customer counter of the piece start (KQ12_ATTCONT "A"): adds 1 to
// KQ12_CONTA of the customer under a row lock and gives the new value (Null
// counter: std::nullopt with an empty *errore, nothing written). Runs in its
// own transaction, or inside the caller's.
std::optional<Amount> avanzaContatoreCliente(const QString &connection, const Amount &codiceCliente,
                                             QString *errore);

// The tables and columns numbering writes: KQ40_PROGRESSIVI, the counter and
// customer-number columns of KQ02_PEZZE, the unique index on KQ02_NUM_PEZZA.
void registerNumerazioneSchema(SchemaRegistry &registry);
// Registers the quality area and the schema above once.
void registerStationNumerazione();

} // namespace tz
