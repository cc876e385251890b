#pragma once
// Null-safe converters and the small text helpers every form and report
// uses. The converters never fail: Null, a value that does not convert and a
// value out of range give the neutral value (empty text, 0, 1 January 1900).
//
// "Numeric" means a number, a Boolean (True is -1, False 0) or a text that
// reads as a number under the regional settings ("12,5", "1.234,5"); the
// empty text, a date and any other text are not numeric.
#include "platform/dbvalue.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace tz {

// The value as text, leading and trailing blanks removed: numbers and dates
// as the regional settings write them ("12,5", "15/03/2024"), Booleans as
// "True" / "False"; Null gives "".
QString NullInTesto(const DbValue &v);
// A text as stored, its blanks kept; any other value as NullInTesto. For
// the codes, notes and fixed-width fields whose blanks are part of them.
QString testoComeSalvato(const DbValue &v);
// The value as a four-decimal amount, halves to even; 0 when Null, not
// numeric or beyond the amount's range.
Amount NullInValuta(const DbValue &v);
// The value rounded to a whole number, halves to even (2.5 -> 2, 3.5 -> 4);
// 0 when Null, not numeric or beyond 32 bits.
int32_t NullInLong(const DbValue &v);
// NullInValuta of the value, then rounded to a whole number as NullInLong
// (2.50004 -> 2.5 -> 2); 0 when Null, not numeric or beyond 32 bits.
int32_t NullInIntero(const DbValue &v);
// The value as a date-time (time of day kept); a text is read by the regional
// settings. 1 January 1900 when Null or not a date.
QDateTime NullInData(const DbValue &v);
// The date NullInData gives for "no date".
QDateTime nullDate();

// Whether a piece's KQ02_NUM_PEZZA names it: Null, blank and 0 (what an
// unnumbered piece keeps, and every unnumbered piece's defects carry) do not.
bool haNumeroGlobale(const DbValue &numeroPezza);

// Text helpers; the ones taking a reference change the caller's text and return it.
// Every "." becomes ",".
QString &PuntoInVirgola(QString &text);
// Every "," becomes ".".
QString &VirgolaInPunto(QString &text);
// A text of blanks only (or empty) becomes one blank " "; any other is left alone.
QString &SpazioSeVuoto(QString &text);
// The characters before the first blank, "/" or "\"; the whole text when none occurs.
QString PrimaParola(const QString &text);
// Position (from 1) of the first "/" or "\"; the length of the text when
// there is none (0 for the empty text), at most 32767.
int16_t PosizioneBarra(const QString &text);
// The text without its CR and LF characters.
QString TogliAcapo(const QString &text);
// A text (a work-order number, a user name) as part of a file name: every
// character but a letter, a digit, "-" and "_" becomes "_", so that no
// separator or ".." in it can put the file into another folder.
QString parteNomeFile(const QString &text);

// The text without leading and trailing blanks (spaces only: tabs, CR and
// LF are kept, as the classic Trim does). The settings files drop a wider
// set around their names and values (see profilefile.h), which is theirs.
QString trimBlanks(const QString &text);

// A code typed by the operator (a work-order number, an operator code) as
// the mill's database has always compared it: blanks after it are not part
// of it, blanks in front are. The station looks codes up, and writes by
// them, with this text, so a number found with blanks after it is the same
// work order at every later step.
QString codiceDigitato(const QString &text);

} // namespace tz
