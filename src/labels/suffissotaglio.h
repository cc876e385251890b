// The customer piece code of a second piece cut from an origin roll of the
// "VRD"/"VRJ" customer: the serial's first seven characters and a cut
// suffix that counts the cuts of that prefix across every work order of the
// scheme. The label print and the piece move both give it, so they share
// one sequence and never hand out the same code twice.
#pragma once

#include "platform/amount.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tz {
class Transaction;
}

namespace tz::labels {

// The next cut suffix of series `serie` after the two-character code x:
// S0..S9, then SA..SZ and on in character-code order.
QString prossimoSuffisso(QChar serie, const QString &x);

// How the pieces of the same prefix are found: the label print compares the
// first seven characters of their serial (the whole serial when shorter),
// the move takes every serial that begins with the prefix.
enum class PrefissoTaglio { PrimiSette, IniziaCon };

// The suffix of the next cut under `profilo` ("VRD": W then V; "VRJ": P
// then R) for `seriale`, read through `tx`; nullopt when a read failed
// (the transaction carries the error).
std::optional<QString> suffissoTaglio(Transaction &tx, const QString &seriale, const QString &profilo,
                                      PrefissoTaglio modo);

// A piece takes the roll of `seriale` in work order `dispo`, or gives it
// back: the first origin row of the serial (the work order as typed or
// with the blank after it an importer leaves, the serial as
// stessoNumeroPezza matches it: the rows the serial's search lists) records
// the station and the day, and `metri` is added to its inspected metres
// (negative: given back). A serial without an origin row, or an empty one
// (a piece that came from no roll), writes nothing.
// False when a read or a write failed (the transaction carries the error).
bool segnaMatricolaPresa(Transaction &tx, const QString &dispo, const QString &seriale, const QString &postazione,
                         const QDateTime &giorno, Amount metri);

} // namespace tz::labels
