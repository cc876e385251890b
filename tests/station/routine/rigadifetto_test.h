// A defect-list row as the older routines read it, for their tests.
#pragma once

#include <QString>

namespace tz::test {

// A defect-list row: code and size in 7, then four numbers of 10.
inline QString tagliaRiga(const QString &codiceDim, const QString &da, const QString &a)
{
    return codiceDim.leftJustified(7, u' ') + u' ' + da.rightJustified(10, u' ') + u' ' + a.rightJustified(10, u' ')
           + QString(20, u' ');
}

} // namespace tz::test
