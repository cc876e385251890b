#pragma once
// A defect code as the defect table's case-blind column matches it, for
// keying that table's rows in memory: the label engines and the defect maps
// look a code typed "abr" up as the row "ABR", as the database would.
#include <QString>

namespace tz {

// The code (the group and code written together, or the code alone)
// trimmed and in upper case.
inline QString chiaveCodiceDifetto(const QString &codice)
{
    return codice.trimmed().toUpper();
}

} // namespace tz
