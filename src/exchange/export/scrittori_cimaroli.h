#pragma once
// Cimaroli ("TIPO 10"): the inspection results of one delivery note as two
// fixed-width files in the export folder, named after the delivery-note
// number exactly as typed (blanks around it included): <number>.txt, one piece record (175 characters)
// per piece, and <number>d.txt, one defect record (77) per active defect
// of every size; CR LF, no separator, no header.
//
// The piece record hands back four stretches of the customer's own record
// of the piece (KQ21_ORIGINE, read as stored: a record whose first columns
// are blank keeps them, so every stretch stays at the customer's columns;
// a piece without one gets blanks there):
//   export 1-4 <- 1-4, 21-40 <- 5-24, 65-86 <- 42-63, 95-124 <- 72-101.
// Between them: the delivery note (number, date yyyy/MM/dd, 1900/01/01
// without one), the customer piece number zero-filled to 13 (its last 13
// characters when longer), a 4-digit running number (the 10,000th piece
// is 0000 again), the allowance x 100 (its fraction after a "."), net and
// gross metres as 7 digits "," 2 decimals (hundredths rounded half to
// even), total and measured width as 7 digits ",00", the grade.
// The defect record: the customer piece number, the defect code, its
// description (KQ08_DESC_DIF of group and code; blanks when unknown), the
// size letter, start, end and allowance as metre fields.
//
// Nothing is written while a value does not fit: a number wider than its
// field is an anomaly naming the piece and the field (figures below zero,
// such as the net metres under an allowance above the gross metres, go
// without their sign). A
// typed number that is no safe file name (nomeSicuro) names no file; a
// delivery note without pieces gives both files empty and the usual
// closing. Both files are written together, or neither.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

EsitoEsportazione esportaCimaroli(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
