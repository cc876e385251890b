#pragma once
// Four customers' fixed-width layouts of the work-order import, profiles of
// the one import frame (importazione.h):
//
//  Vandoro     one work order per line, one origin piece each (lengths in
//              tenths of a metre; the origin record kept to 500 bytes);
//  Varostel    consecutive lines with the same article, design, colour and
//              finishing (bytes 23-45) are one work order; lengths in
//              hundredths, announced metres kept with each origin piece;
//  Ostrani     consecutive lines with the same delivery note, order and
//              article (bytes 13-76) are one work order; a line marked "*"
//              in byte 1 never opens one and goes to the work order open
//              above it;
//  Ostrani WJ  consecutive lines with the same order reference (bytes
//              1-12) are one work order; lines whose reference is blank are
//              passed over. The current layout carries a six-byte supplier
//              code (415-420) that must match the workplace's
//              zerirad.ini [EXP] FornitoreVrd; the older layout has a
//              five-digit length and every later field two bytes earlier.
//
// Common to all four: a blank line (Ostrani WJ: a line with a blank order
// reference) is passed over and listed; any other line that stops short of
// the last byte a piece needs (Vandoro 56, Varostel 118, Ostrani 394,
// Ostrani WJ 212, older 210) or holds a control character, a length that is
// not a number, a date that is not blank and not a date, a "*" line before
// any work order are errors that stop the file before anything is written,
// naming the line; every run ends with the question whether to delete the
// file.
#include "exchange/import/importazione.h"

namespace tz::importazione {

FormatoImportazione formatoVandoro();
FormatoImportazione formatoVarostel();
FormatoImportazione formatoOstrani();

enum class TracciatoOstraniWJ {
    Attuale,   // seven-digit length, supplier code checked
    Vecchio,   // five-digit length, no supplier code
};
FormatoImportazione formatoOstraniWJ(TracciatoOstraniWJ tracciato);
// The two layouts as the registry names them.
FormatoImportazione formatoOstraniWJAttuale();
FormatoImportazione formatoOstraniWJVecchio();

// The supplier code this workplace accepts in Ostrani WJ files: the value of
// zerirad.ini [EXP] FornitoreVrd as read; blank or missing (a workplace that
// takes this customer's files from any supplier): every code accepted.
QString fornitoreOstraniWJ();

} // namespace tz::importazione
