#pragma once
// The small text functions that put values into the shape a label, a report
// line, a fixed-width or CSV record or an SQL literal needs: cleaning texts,
// padding and cutting fields, numbers with the regional separators, unit
// conversions for customers that want yards, inches and pounds, and finding
// values inside texts. All are stateless; ImportoVirgola also rounds the
// caller's amount.
//
// Positions count from 1. "Blank" is the space character only: trimming
// (trimBlanks of convert.h) leaves tabs and line breaks in place.
//
// Widths: a negative width asks for no field at all; the padding and cutting
// functions give the empty text for it (nothing to print is safer than a
// field of undefined shape).
#include "platform/amount.h"
#include "platform/dbvalue.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace tz {

// ---- Windows-1252 ("ANSI") codes ----------------------------------------
// Labels, export files and the stored operator codes were made for the
// workstations' single-byte code page, Windows-1252. A character that this
// code page cannot hold has no ANSI code: codiceAnsi() gives -1 for it.
int codiceAnsi(QChar c);
// The character of an ANSI code (0 to 255); the five codes Windows-1252
// leaves unassigned give the control character of the same number. A null
// QChar outside 0..255.
QChar carattereAnsi(int code);

// ---- Cleaning and replacing characters ----------------------------------
// Trimmed; every character with an ANSI code below 40 or above 125 (and every
// character without one) becomes a blank; trimmed again. "!", "'", "&", "~"
// and accented letters become blanks.
QString PulisciTesto(const QString &text);
// Trimmed; every character with an ANSI code below 32 or above 254 (and every
// character without one) becomes "~"; trimmed again.
QString PulisciTestoTilde(const QString &text);
QString TogliSpazi(const QString &text);        // every blank removed
QString TogliApici(const QString &text);        // every apostrophe removed
QString RaddoppiaApici(const QString &text);    // every apostrophe doubled
QString ApiciInInterrogativi(const QString &text); // every apostrophe becomes "?"
// Every CR together with the character after it (the LF of a line break)
// becomes three blanks, and so does a LF standing alone: the line end of a
// multi-line box of the program's forms.
QString AcapoInSpazi(const QString &text);
QString AcapoInBlank(const QString &text);      // every CR and LF becomes a blank
QString PulisciPerCsv(const QString &text);     // CR, LF and ";" become blanks
QString PulisciPerCsvSql(const QString &text);  // CR, LF, ";" and "'" become blanks
// The words (split at blanks and ";") with every later repetition of an
// equal word (case counts) left out, joined by single blanks. Any number of
// words is handled.
QString TogliDoppioni(const QString &text);

// ---- Fixed-width fields ------------------------------------------------
// The trimmed text padded on the right with at most 250 blanks and cut to
// the width ("abc  ", "abc"; width 300 of "a" gives 251 characters).
QString CampoFisso(const QString &text, int width);
// CampoFisso of the text appended to `out`: a line of fixed fields built in
// one string.
void AccodaCampoFisso(QString &out, QStringView text, int width);
// CampoFisso of PulisciTestoTilde of the text.
QString CampoFissoPulito(const QString &text, int width);
// The trimmed text right-aligned in the width; a text at least as long as
// the width gives its first width characters.
QString AllineaDestra(const QString &text, int width);
// The digits of the absolute value with zeros in front (at most 119) up to
// the width; the empty text when the digits do not fit the width, for a
// negative width, and for the most negative 32-bit number.
QString ZeriSinistra(int32_t value, int width);
// NullInTesto of the value, trimmed, with zeros in front (at most 119); the
// empty text when it is longer than the width.
QString ZeriSinistraTesto(const DbValue &value, int width);
// The absolute value as the regional settings write it ("12,5": decimal
// comma, no thousands, no trailing zeros) with zeros in front (at most 119);
// the empty text when it is longer than the width.
QString ZeriSinistraValuta(Amount value, int width);

// ---- Numbers -----------------------------------------------------------
// The amount with 0 to 3 decimals, or 4 for any other count (4 and above,
// negative), a half rounded away from zero, "." between thousands and a
// decimal comma ("1.234,50"), right-aligned with at most 50 blanks in front;
// a text longer than the width gives as many asterisks as the width (at
// most 43).
QString NumeroFormattato(Amount value, int width, int decimals);
// As NumeroFormattato without the thousands separator ("1234,50").
QString NumeroDecimali(Amount value, int width, int decimals);
// Rounds the caller's amount to two decimals (halves to even) and leaves it
// so; the result is that amount with a decimal comma and exactly two
// decimals, right-aligned in width + 3 characters with at most ten blanks in
// front: a longer text loses its first digits ("56,78" of 123456.78, width 2).
QString ImportoVirgola(Amount &value, int width);
// "1.234.567"; a minus sign counts as a digit position (-123 gives "-.123").
QString PuntiMigliaia(int32_t value);
// Whole hours (through PuntiMigliaia), ":" and two digits of minutes
// ("2:05", "1.000:00"); 0 or less gives "0:00".
QString MinutiInOre(int32_t minutes);
// A, B, C, D, E, F, G, H, I, L, M, N for the months 1 to 12; the empty text
// for any other value (fractions included).
QString LetteraMese(Amount month);

// ---- Units (regional text, at most two decimals, no trailing zeros) -----
// Centimetres x 0.393700787 rounded to two decimals, halves to even.
// A text that is not a number (the empty text too) has no inches: nullopt,
// and the caller decides what to print.
std::optional<QString> CmInPollici(const QString &centimetres);
// Metres x 100 / 91.4 and kilograms x 2.205, rounded once to two decimals
// (halves to even). The value is read through NullInValuta: a text that is
// not a number counts as 0 and gives "0".
QString MetriInYarde(const DbValue &metres);
QString KgInLibbre(const DbValue &kilograms);

// ---- Searching in texts ------------------------------------------------
// Where a line of `length` characters beginning at `start` should break: the
// end (start + length) when the text is shorter than it; otherwise the last
// blank from the end back to start; start - 1 when there is none. Positions
// below 1 hold no character: the search never goes before position 1.
int PosizioneSpazio(const QString &text, int start, int length);
// The value written after the key (case counts) and its "=": of the 100
// characters after them, trimmed, what stands before the terminator; the
// empty text when the key or the terminator is missing.
QString ValoreDopoChiave(const QString &text, const QString &key, const QString &terminator);
// The text with the first occurrence of `find` (case counts) replaced; of
// what follows it only 300 characters are kept, trailing blanks removed. The
// empty text when `find` does not occur.
QString RimpiazzaPrima(const QString &text, const QString &find, const QString &replacement);

// ---- Files -------------------------------------------------------------
// True when the modification time of the path (a file or a folder) can be
// read; False for an empty or bad path, a missing file, an unreachable share.
bool EsisteFile(const QString &path);

} // namespace tz
