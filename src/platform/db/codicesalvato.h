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

// The same for a join: two tables may keep one code in the two spellings
// (a work order with the blank, its pieces without). "`colonna` IN
// (RTRIM(`altra`), RTRIM(`altra`) || ' ')": `colonna`, the side the join
// looks up, stands bare for its index.
inline QString stessoCodiceSalvato(const QString &colonna, const QString &altra)
{
    return QStringLiteral("%1 IN (RTRIM(%2), RTRIM(%2) || ' ')").arg(colonna, altra);
}

} // namespace tz
