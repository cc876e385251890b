#pragma once
// Readable Qt values in test failure messages, and exact amounts written
// as text in test tables.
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

namespace tz {
inline void PrintTo(Amount a, std::ostream *os)
{
    *os << a.toDecimalString().toStdString();
}
} // namespace tz

namespace tz::test {

// An exact amount from its plain decimal text ("12.5").
inline Amount amt(const char *s)
{
    return *Amount::fromDecimalString(QString::fromLatin1(s));
}

} // namespace tz::test
