#pragma once
// How a customer's piece number is matched in a query. The customer piece
// number of a piece (KQ02_NUMPEZCLI, KQ02_NUMEXP) and that of the origin
// piece it was inspected from (KQ21_NUMPEZCLI_KQ02) are one number however
// each was stored: some importers keep the blanks of the customer's record
// ("A4  "), the station and the office write it trimmed, and the number
// columns are case-blind. Every look-up that finds an origin piece or the
// pieces of one, to take it, mark it or count it as taken, compares the same
// way, so that what the proposal of numbers counts as taken is what the
// station reserves and the label press marks.
#include <QString>

namespace tz {

// The condition "`colonna` is the customer piece number `altro`": both sides
// trimmed at both ends and compared case-blind, on either engine (the
// trimming loses the columns' own case-blindness, which LOWER gives back).
// `altro` is a parameter marker by default, or another column of a join.
// With a column, the condition cannot use an index on it: keep another,
// indexed condition beside it (the work order) where the table is large.
QString stessoNumeroPezza(const QString &colonna, const QString &altro = QStringLiteral("?"));

// The same rule for numbers already read: two numbers are one when their
// keys are equal ("A4 " and "a4" give the key of "A4").
QString chiaveNumeroPezza(const QString &numero);

} // namespace tz
