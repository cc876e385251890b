#pragma once
// Which save of a stored piece a workplace holds. Two workplaces may have
// one piece open at once (two stations, a station and the office piece
// form); without a check the later save would drop the earlier one's work
// without a word (its defect rows, its metres, its operator). So every
// write of a piece row or of one of its defect rows moves KQ02_VERSIONE on,
// and a save of a piece the workplace loaded compares, inside its own
// transaction and with the row locked against the other writers, the count
// it loaded with the count stored now. Another workplace's write since the
// load refuses the save: nothing is written, the message names the piece,
// and the workplace keeps what it shows (reopening the piece shows the
// stored one).
//
// The count is moved by the database itself (the triggers the piece and
// defect tables declare, schema_core.cpp), whoever writes: a command, an
// import, an invoicing pass or a statement yet to be written cannot leave
// it behind. An update of the piece row leaves it at least one above the
// count stored before (a writer that sets it lower or leaves it is
// overruled); a statement inserting, updating or deleting defect rows
// moves the count of each piece they belong to (on PostgreSQL once per
// statement, and not at all for a piece the same transaction already
// wrote: its count has moved already; on SQLite once per row). A piece
// stored at a key where another was deleted starts above every count the
// deleted one held, so a workplace still holding that one is refused. A
// save therefore never computes the count it leaves: it reads it back
// before committing (versioneScritta) when it keeps the piece open. A piece
// stored before the count existed reads 0 (Null).
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace tz {

class Transaction;

// The column, declared with the piece table.
QString colonnaVersionePezza();

// The progressive of KQ02_PEZZE_ELIMINATE's row that bounds a whole work
// order: the highest count any piece deleted from it held.
constexpr int kEliminateDispo = -1;

// The count as a piece row holds it (Null or no number: 0), from a DbValue
// or from the text a field shows.
int64_t versionePezza(const DbValue &valore);
int64_t versionePezza(const QString &testo);

enum class StatoVersionePezza {
    Attuale,   // stored as loaded: the save may go on
    Cambiata,  // another workplace stored the piece since it was loaded
    Assente,   // the piece row is no longer there
    Errore,    // the database failed (the transaction is failed)
};
struct VersioneRegistrata {
    StatoVersionePezza stato = StatoVersionePezza::Errore;
    int64_t registrata = 0; // the count stored now: the save writes it plus 1
    // The work order's code as the row compared stores it (the importer's
    // blank after it included): the key the save then writes the piece at.
    QString codice;
};
// Inside the save's transaction: locks the piece row (work order,
// progressive; on SQLite the transaction already holds the write lock) and
// compares its count with `caricata`; without one (a command that loaded
// nothing) only reads it. `numero` is the piece's global number as loaded
// (KQ02_NUM_PEZZA; 0: not compared): another piece at the place, one that
// took it after a renumbering or a move, is Assente, never the one loaded.
// The work order is found as typed or as an importer stores it, with the
// one blank after its code (here and in versioneScritta); of an order kept
// under both spellings, the piece of the number loaded (with none, the one
// of the spelling given) is the one compared.
VersioneRegistrata controllaVersionePezza(Transaction &tx, const QString &dispo, Amount progressivo, Amount numero,
                                          std::optional<int64_t> caricata);

// The count of the piece as the writes of `tx` leave it, for a workplace
// that keeps the piece open after its save; nullopt when the read failed
// or the piece is not there. Of an order kept under both spellings, the
// piece of the spelling given.
std::optional<int64_t> versioneScritta(Transaction &tx, const QString &dispo, Amount progressivo);

// What a refusal says was not done: the save's edits, the edits of a form
// that keeps them over the piece as stored for a second save, the move of
// the piece (which edits nothing), or a change of its defects by a form
// that then shows the piece and its defects as stored.
enum class NonEseguito { Modifiche, ModificheRiportate, Spostamento, Difetti };

// For a writer of the defect rows of many pieces in one transaction (a
// move, a renumbering, a deletion of many pieces): on SQLite the defect
// triggers move a piece's count once for each row they write, a rewrite of
// the whole piece row each time. Called inside the writer's transaction,
// before its first write, it holds the keys `progressivi` of work order
// `dispo` (a code read from the rows with an importer's blank after it is
// held so, codiceDellaChiave): the triggers pass over defect rows at them (and rows moved from
// them to a key no piece holds), and just before the transaction commits
// each piece that stood at a held key and whose count nothing moved since
// moves it once, then the keys are let go. A piece whose row the writer
// wrote, moved or deleted needs nothing more. On PostgreSQL, whose triggers
// run once for each statement, nothing is held. False: the transaction
// failed.
bool trattieniVersioni(Transaction &tx, const QString &dispo, const QList<Amount> &progressivi);

// The same for the pieces a condition on KQ02_PEZZE names (`dove`, "?"
// bound to `parametri`), in whatever work orders they are.
bool trattieniVersioniDove(Transaction &tx, const QString &dove, const Params &parametri);

// For a writer that deletes many held pieces and their defect rows (the
// office's deletion of pieces, the cleaning of a year): on SQLite the
// delete triggers of the piece and defect tables run for each row, and
// at 25 defects a piece they cost more than the deletion itself. Inside
// the writer's transaction, after trattieniVersioni, runs `elimina` with
// those two triggers set aside, then writes what they would have: the
// highest count of the held pieces whose row is gone into the bound of
// their work order in KQ02_PEZZE_ELIMINATE (a piece stored there later
// starts above it); a held piece still there
// moves its count at the commit as trattieniVersioni says. The triggers are
// back before it returns, and no other connection ever sees them missing.
// `elimina` deletes only: pieces at held keys and defect rows at held keys
// (its other writes still run their triggers, a deletion elsewhere would
// not be counted). On PostgreSQL, whose triggers run once for each
// statement, `elimina` runs as it is. False: `elimina` returned false, or
// the transaction failed.
bool eliminaTrattenute(Transaction &tx, const std::function<bool()> &elimina);

// The same for a writer that moves held pieces into another work order
// (the office's "Sposta pezze"): each piece row moves first, raising its
// own count, then its defect rows follow it to the key it now holds. On
// SQLite the defects' update trigger is set aside for `sposta`; `sposta`
// moves only defect rows of held pieces, each after its piece. On
// PostgreSQL `sposta` runs as it is.
bool spostaTrattenute(Transaction &tx, const std::function<bool()> &sposta);

// The same for a writer that adds the defects of new pieces before the
// pieces themselves (an import of pieces), each at a key where the writer
// has found no piece and stores one after them: their insert trigger has
// no count to move there, and on SQLite it is set aside for `inserisci`.
// On PostgreSQL `inserisci` runs as it is.
bool inserisciDifettiSenzaPezza(Transaction &tx, const std::function<bool()> &inserisci);

// Deletes the defect rows that `dove` names (a condition on KQ03_DIFETTI,
// "?" bound to `parametri`), for a writer whose rows mostly stand at keys
// where no piece stands (the cleaning of a year): their trigger has no
// count to move there, and on SQLite it is set aside for them as above;
// a row at a key where a piece stands is deleted and counted as always.
// The number of rows deleted; nullopt when the transaction failed.
std::optional<int> eliminaDifettiSenzaPezza(Transaction &tx, const QString &dove, const Params &parametri);
// The condition of the defect rows of the work orders where no piece
// stands at all (the cleaning's, once the year's pieces are gone): given
// to eliminaDifettiSenzaPezza, none of its rows has a count to move.
const QString &doveDifettiDiDispoSenzaPezze();

// The refusal, naming the piece: "La pezza 3 della dispo 2600001 è stata
// salvata da un'altra postazione ...".
QString messaggioPezzaCambiata(const QString &dispo, Amount progressivo,
                               NonEseguito cosa = NonEseguito::Modifiche);
// The refusal when the piece loaded is no longer at its place: "La pezza 3
// della dispo 2600001 aperta qui non è più in archivio ...".
QString messaggioPezzaAssente(const QString &dispo, Amount progressivo, NonEseguito cosa = NonEseguito::Modifiche);

// What another workplace changed: the columns of `mostrata` (the row as
// the workplace loaded and shows it, upper-case names) whose stored value
// in `registrata` differs as a user reads it (an empty or Null value is 0
// beside a number, "104" and "104,00" are the same; the work order's two
// spellings, with and without an importer's blank, are two work orders and
// shown as stored), one line each
// 'Caption: qui "shown", registrato "stored"', by the caption of
// `didascalie` (upper-case column -> caption). Only the columns the form
// captions are listed (every column by its name when `didascalie` is
// empty); the others are said to be there in one line. The count, the
// inspection's mark and the note's derived description are left out. No
// line differs when only its defect rows were written: the text then says so.
// An empty `registrata` (the stored row could not be read) says that what
// changed could not be read.
QString differenzePezza(const QHash<QString, DbValue> &mostrata, const QHash<QString, DbValue> &registrata,
                        const QHash<QString, QString> &didascalie = {});

// The stored row of the piece inside `tx` (upper-case names), for the text
// above; empty when it cannot be read. An order kept under both spellings
// may hold a piece at the progressive under each: the row of the spelling
// given is the piece's, as its save count is read (versioneScritta).
QHash<QString, DbValue> rigaPezzaRegistrata(Transaction &tx, const QString &dispo, Amount progressivo);

} // namespace tz
