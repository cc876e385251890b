// The customer piece code of a second piece cut from an origin roll of the
// "VRD"/"VRJ" customer: the serial's first seven characters and a cut
// suffix that counts the cuts of that prefix across every work order of the
// scheme. The label print and the piece move both give it, so they share
// one sequence and never hand out the same code twice.
#pragma once

#include <QChar>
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

} // namespace tz::labels
