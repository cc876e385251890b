// A defect-list row as the list writes it, for the older routines' tests.
#pragma once

#include <QString>

namespace tz::test {

// A defect-list row: code and size in 7, then four numbers of 10, the
// positions across blank (quality/rigadifetto.h).
inline QString tagliaRiga(const QString &codiceDim, const QString &da, const QString &a)
{
    return codiceDim.leftJustified(7, u' ') + da.rightJustified(10, u' ') + a.rightJustified(10, u' ') + QString(20, u' ');
}

} // namespace tz::test
