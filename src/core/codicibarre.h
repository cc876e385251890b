#pragma once
// Texts that a device or a barcode font needs: the hexadecimal text an RFID
// label printer writes into a tag, and the character strings that draw an
// EAN-13 and an interleaved two-of-five barcode with their fonts.
#include <QString>
#include <cstdint>

namespace tz {

// Two hexadecimal digits per character: "0".."9" give 30..39, the letters
// "A".."Z" of either case the code of the capital (41..5A), anything else
// (blank, punctuation, accented letter) "00". "Ab-1z" gives "414200315A".
QString TestoInEsadecimale(const QString &text);

// The 15 characters for an EAN-13 font: the first digit, six letters of the
// sets A/B chosen by the first digit's parity pattern, "G", six letters of
// set C (the last one the computed check digit) and "F". Empty unless the
// untrimmed text is longer than 11 characters and, trimmed, reads as a
// number; of the first twelve characters a non-digit counts as 0, and a
// thirteenth character is replaced by the computed check digit.
QString CodiceEan13(const QString &digits);

// The string for an interleaved two-of-five font: start character, one
// character per pair of digits, stop character. With `aggiungiControllo`
// non-zero the check digit is first appended to the caller's text. Empty
// for an empty text, a character other than "0".."9", or an odd number of
// digits (check digit included).
//
// The font addresses its glyphs by Windows-1252 codes: pair nn is code
// nn + 33 below 94 (33..126), nn + 101 above (195..200); start is 201 and
// stop 202. All of them are Latin-1 characters of the same code, so the
// QChar of the code is the character (201 is "É", 202 is "Ê").
QString CodiceCoppie(QString &digits, int16_t aggiungiControllo);

} // namespace tz
