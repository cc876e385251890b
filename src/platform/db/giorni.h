#pragma once
// Ranges of whole days on columns that hold a date and a time (work dates,
// delivery-note dates, registration dates). A range from `dal` to `al`, both
// included, is compared half-open: the column on or after the midnight that
// starts `dal` and before the midnight that ends `al`, so the last day
// counts whole whatever time of day a row holds (a BETWEEN on the days would
// stop at the midnight that starts it).
//
// The midnight that ends 31/12/9999, the calendar's last day, falls in year
// 10000, and SQLite keeps dates as text: "10000-01-01 00:00:00" sorts before
// "2000-01-01", so a range ending on that day selected nothing there (and
// everything on PostgreSQL). Its end is written "9999-12-31 24:00:00", the
// same instant as PostgreSQL reads it, and after every time of that day as
// SQLite compares texts. A later day ends there too.
#include "platform/dbvalue.h"

#include <QDate>

namespace tz {

// The midnight that starts `d`.
DbValue inizioGiorno(QDate d);
// The midnight that ends `d`, for a "<" comparison.
DbValue fineGiorno(QDate d);
// The two values of the range [inizioGiorno(dal), fineGiorno(al)).
Params intervalloGiorni(QDate dal, QDate al);
// "(colonna >= ? AND colonna < ?)", to bind with intervalloGiorni.
QString condizioneGiorni(const QString &colonna);
// The same range on a column that may hold no date, a missing one taken as
// the midnight that starts `mancante` (COALESCE(colonna, mancante) in the
// range, row for row), for a list of conditions joined by AND: the column
// compared as it stands, "colonna >= ? AND colonna < ?", or
// "((colonna >= ? AND colonna < ?) OR colonna IS NULL)" when that midnight
// lies in the range; its two values appended to `params`. The database
// estimates the range from the column's statistics and finds it by its
// indexes: through COALESCE it reckons one row in two hundred whatever the
// range, and planned a loop over the customers for every one of a year's
// twenty thousand work orders it took for a hundred.
QString condizioneGiorniOMancante(const QString &colonna, QDate dal, QDate al, QDate mancante, Params &params);

} // namespace tz
