#pragma once
// A code as a row may store it: the code itself, or the code with the one
// blank after it an importer leaves. Two values of the column itself, bound
// as `col IN (?, ?)`, which the column's index still finds; a query that
// counts or numbers the rows under one spelling only misses the others.
#include "platform/dbvalue.h"

#include <QString>

namespace tz {

inline Params codiceComeSalvato(const QString &codice)
{
    const QString c = codice.trimmed();
    return {DbValue(c), DbValue(c + u' ')};
}

// The same two spellings against another row's code, for a join or a
// correlated subquery. The function is over the other row's column only, so
// `colonna`'s index still serves. RTRIM and || give plain text on
// PostgreSQL, against which a code column would be compared as text (case
// by case, its index unused): both values are cast back to the codes' type
// (CITEXT there; on SQLite a text, compared under the column's NOCASE).
inline QString inCodiceComeSalvato(const QString &colonna, const QString &altra)
{
    return colonna + QStringLiteral(" IN (CAST(RTRIM(%1) AS CITEXT), CAST(RTRIM(%1) || ' ' AS CITEXT))").arg(altra);
}

} // namespace tz
