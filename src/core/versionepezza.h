#pragma once
// Which save of a stored piece a workplace holds. Two workplaces may have
// one piece open at once (two stations, a station and the office piece
// form); without a check the later save would drop the earlier one's work
// without a word (its defect rows, its metres, its operator). So every save
// of a piece row by a workplace counts up KQ02_VERSIONE, and a save of a
// piece the workplace loaded compares, inside its own transaction and with
// the row locked against the other writers, the count it loaded with the
// count stored now. Another workplace's save since the load refuses the
// save: nothing is written, the message names the piece, and the workplace
// keeps what it shows (reopening the piece shows the stored one).
//
// A piece stored before the count existed, or by a writer that does not
// count, reads 0 (Null). A command that only reads and writes the stored row
// within one transaction (the automatic comments) has nothing to compare and
// counts up all the same, so that a workplace holding the piece open learns
// of it. Writes of a workplace that leave its own open piece as it shows it
// (a label print storing the fields shown) need not count.
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

class Transaction;

// The column, declared with the piece table.
QString colonnaVersionePezza();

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
};
// Inside the save's transaction: locks the piece row (work order,
// progressive; on SQLite the transaction already holds the write lock) and
// compares its count with `caricata`; without one (a command that loaded
// nothing) only reads it.
VersioneRegistrata controllaVersionePezza(Transaction &tx, const QString &dispo, Amount progressivo,
                                          std::optional<int64_t> caricata);

// The refusal, naming the piece: "La pezza 3 della dispo 2600001 è stata
// salvata da un'altra postazione ...".
QString messaggioPezzaCambiata(const QString &dispo, Amount progressivo);

} // namespace tz
