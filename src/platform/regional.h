#pragma once
// The Italian regional settings every workstation of the mill runs with:
// decimal comma, "." between thousands, dates as dd/mm/yyyy. One place reads
// and writes numbers and dates the way the users type and expect them.
#include "amount.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tz::regional {

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandsSeparator = u'.';

// "Reads as a number": optional blanks around, an optional sign, digits in
// which "." may stand anywhere (thousands, ignored), at most one "," followed
// by digits, and an optional exponent (E, sign, digits). At least one digit.
// The empty text, "abc", "1,2,3" and "," do not read as numbers.
bool readsAsNumber(QStringView text);
std::optional<double> parseNumber(QStringView text);
// The same reading, exact: extra decimals beyond four are rounded half to even.
std::optional<Amount> parseAmount(QStringView text);

// ---- Numbers the user types --------------------------------------------
// The one reader of every number typed into a form, a field or a prompt
// (station fields, sizes asked for, norm and customer-parameter editors,
// settings): use it rather than a reading of one's own.
//   - blanks around the text are ignored; an optional "+" or "-" in front;
//   - "," is the decimal comma: "0,45" = 0.45;
//   - "." stands for the decimal comma when the text has no ",": "2.5" = 2.5
//     (the keypad's point), so "1.234" is 1.234, never 1234;
//   - with a "," in the text, "." are thousands separators before it:
//     "1.234,5" = 1234.5; a "." after the "," is not a number;
//   - no exponent: nobody at the mill types "1e3" for 1000, while an "e"
//     struck beside the "3" would turn 103 into 1000.
// A text that is not a number ("abc", "1.2.3", "1,2,3", "12a", "1e3", "-", ",")
// gives nullopt: never 0, never a multiple of the value. The empty text
// (blanks only) is not a number either: the caller decides whether an empty
// field means 0, Null or "ask again". The amount reader also gives nullopt
// for a value beyond the amount's range (about +/-9.2e14, within what a
// NUMERIC(19,4) column holds); extra decimals beyond four are rounded half
// to even.
std::optional<Amount> readTypedAmount(QStringView text);
std::optional<double> readTypedNumber(QStringView text);
// A typed year: digits only, blanks around them allowed ("26", " 2026 ",
// "07"), from `minimo` to `massimo`; nullopt for anything else ("2x", "2,5",
// "-1", "", a year out of the range), never the number its digits start with.
std::optional<int> readTypedYear(QStringView text, int minimo, int massimo);
// The message that refuses it, naming the field and the years it takes:
// Il campo "<caption>" vuole un anno da <minimo> a <massimo>, solo cifre
QString typedYearRefused(const QString &caption, int minimo, int massimo);
// The message that refuses a typed number, naming the field by its caption:
// Il valore del campo "<caption>" non è un numero valido
QString typedNumberRefused(const QString &caption);
// The message that refuses a number larger than the field holds (by its
// size, either sign), naming the field and the largest value it takes:
// Il valore del campo "<caption>" non può superare <massimo>
QString typedNumberTooLarge(const QString &caption, Amount massimo);

// The number at the start of a text, as the classic Val() reads it: leading
// blanks skipped, blanks inside ignored, "." as the decimal point, reading
// stops at the first other character; 0 when there is none ("12ab" = 12).
double leadingNumber(QStringView text);

// A number as text the way the regional settings write it without a format:
// decimal comma, no thousands, no trailing zeros, up to 15 significant digits
// ("12,5", "-3", "0,0001").
QString numberText(double v);
QString numberText(Amount v);
// Fixed decimals with optional thousands dots ("1.234,50").
QString formatFixed(Amount v, int decimals, bool thousands = true);
QString formatFixed(double v, int decimals, bool thousands = true);
// The same with the rounding chosen: a format pattern ("#,##0.00") rounds a
// half away from zero, where the amount's own rounding goes to even.
QString formatFixed(Amount v, int decimals, bool thousands, Rounding mode);

// Short date "dd/MM/yyyy"; date and time "dd/MM/yyyy HH:mm:ss" (midnight
// shows the date only, as the regional settings write a date-time value).
QString dateText(QDate d);
QString dateTimeText(const QDateTime &dt);
// Reads "dd/mm/yyyy", "dd/mm/yy", "dd-mm-yyyy", "dd.mm.yyyy" with an optional
// "hh:mm[:ss]" after a blank, and the ISO forms "yyyy-mm-dd[ hh:mm[:ss]]".
std::optional<QDateTime> parseDateTime(QStringView text);

} // namespace tz::regional
