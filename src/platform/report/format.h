#pragma once
// How report fields turn values into text: the plain form when a field has
// no output format, and the designer's output formats ("#,##0.00", "0",
// "dd/mm/yyyy", "d-mmm", "hh:mm", ...) with the Italian regional separators.
#include "platform/dbvalue.h"

#include <QString>

namespace tz::rpt {

// Without a format: Null is empty; numbers are plain regional numbers
// ("12,5", no thousands, no trailing zeros); dates short dates (with the
// time when it is not midnight); texts as stored, blanks kept; Booleans
// "True" / "False".
QString plainText(const DbValue &value);

// With an output format. Number formats round halves away from zero; a text
// that reads as a regional number is formatted as that number; a date
// format formats dates and texts that read as dates. Anything the format
// cannot take comes out as plainText.
QString formatValue(const DbValue &value, const QString &format);

// Text that code writes into a field with an output format: formatted when
// it reads as a number (number formats) or a date (date formats), left as
// written otherwise. Formatting an already formatted text gives it back
// unchanged ("1.234,50" stays "1.234,50").
QString formatText(const QString &text, const QString &format);

enum class FormatKind { None, Number, Date };
FormatKind formatKind(const QString &format);

} // namespace tz::rpt
