#pragma once
// Readable Qt values in test failure messages.
#include "platform/dbvalue.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace tz {
inline void PrintTo(const DbValue &v, std::ostream *os)
{
    *os << v.debugString().toStdString();
}
} // namespace tz
