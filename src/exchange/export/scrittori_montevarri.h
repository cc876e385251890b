#pragma once
// Montevarri: the inspection results of one delivery note as one
// fixed-width file "<number>.txt" in the export folder (the number as typed
// in the form, letters, digits, "-" and "_" only). Per piece a "P" record of
// 130 characters, followed by a "D" record of 36 for each active defect
// whose size is not "X". CR LF after every record; no header or trailer.
//
// Metres, allowances and weights go in hundredths (rounded half to even)
// zero-padded to 7, widths as whole numbers zero-padded to 3, without sign
// (a defect that ends before it starts goes with the size of its length).
// A value that does not fit (too many digits, or a weight below zero) is an
// anomaly naming piece and field, and no file is written.
//
// A piece without a customer piece number, or whose customer record the
// import never stored (no origin record), cannot be booked back by the
// customer: its records are written all the same and the piece is listed,
// which makes the run close with the "verify the work orders" message.
// A delivery note without pieces gives the file empty and the usual closing.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

EsitoEsportazione esportaMontevarri(const DatiEsportazione &dati, const QString &connessione);

// The size code of the defect record: "1" for the size letter "P", "2" for
// "M", "3" for "G" (compared exactly, upper case, blanks around dropped),
// "4" for any other letter or none.
QString codiceDimensioneMontevarri(const QString &dimensione);

} // namespace tz::esportazione
