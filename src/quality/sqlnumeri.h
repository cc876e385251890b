#pragma once
// Text columns that hold numbers (delivery-note numbers and years, points,
// customer codes) compared and summed as numbers by the database.
#include "platform/db/dialect.h"

#include <QString>

namespace tz {

// The text expression as a number; Null when it does not hold one (blank,
// letters), so a stray value can neither fail the query nor match a number.
inline QString testoComeNumero(const Dialect &d, const QString &expr)
{
    if (d.isPostgres())
        return QStringLiteral("(CASE WHEN TRIM(CAST(%1 AS TEXT)) ~ '^[+-]?[0-9]+([.][0-9]*)?$' "
                              "THEN CAST(TRIM(CAST(%1 AS TEXT)) AS NUMERIC) END)")
            .arg(expr);
    return QStringLiteral("(CASE WHEN TRIM(%1) <> '' AND TRIM(%1) NOT GLOB '*[^0-9.+-]*' "
                          "THEN CAST(TRIM(%1) AS NUMERIC) END)")
        .arg(expr);
}

} // namespace tz
