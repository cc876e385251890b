#pragma once
// Whether the walk of a query's rows ended on a failure rather than past its
// last row. SQLite reports some failures (a page it cannot read, a value it
// cannot compute) only at the step that meets them, where next() gives false
// as it does after the last row: the rows read until then are not the
// result, and a reader that stops there without asking takes a failure for
// fewer rows. The failure itself is the statement's lastError().
#include "platform/db/database.h"

#include <QSqlError>

namespace tz {

inline bool letturaInterrotta(Query &q)
{
    return q.raw().lastError().type() != QSqlError::NoError;
}

} // namespace tz
