#pragma once
// Barocchi ("TIPO 2"): the pieces of a delivery note handed back in the
// customer's own announced records. Each record is the customer's record of
// the piece (KQ21_ORIGINE, as stored) with the inspection results written
// over it at fixed positions and the delivery note added at the end: 280
// characters, then CR CR LF.
//
//  - The customer's record is found by work order and by the first 8
//    characters of the customer piece number (the customer may add a
//    suffix to the number it announced); the first such row in import
//    order is taken. It is padded with blanks to its full length, so a
//    piece without one still gets a whole record (blank customer stretches).
//  - Checks, listed for the user while the file is written all the same: a
//    piece without a usable progressive (not blocking), a piece without the
//    customer's record (blocking: the customer cannot book it).
//  - Never a shifted or short record: a customer piece number longer than
//    its 10 positions or a value wider than its field refuses the export
//    with the pieces and fields named, and no file is written; the digits
//    carry no sign, so a figure below zero goes as its size. A delivery note
//    without pieces gives the file empty and the usual closing.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

// The file named in campi[0] ("Pezze in Bolla").
EsitoEsportazione esportaBarocchi(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
