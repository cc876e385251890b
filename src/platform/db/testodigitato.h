#pragma once
// A text a form writes as the user typed it, the empty one included.
//
// A field never typed into hands over a null QString, and the drivers bind
// a null QString as NULL: the row would hold Null where every other save
// of the same field leaves the empty text, and a look-up of the empty text
// would miss it. A writer that stores a typed text passes it through here;
// one that means Null for an empty field says so with DbValue().
#include "platform/dbvalue.h"

#include <QString>

namespace tz {

// The text itself, the empty one where it is null.
inline QString testoNonNullo(const QString &testo)
{
    return testo.isNull() ? QStringLiteral("") : testo;
}

inline DbValue testoDigitato(const QString &testo)
{
    return DbValue(testoNonNullo(testo));
}

} // namespace tz
