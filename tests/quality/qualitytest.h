#pragma once
// Small helpers of the grading and quality-calculation tests.
#include "platform/amount.h"
#include "support/qtprint.h"

#include <QString>
#include <ostream>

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
