#pragma once
// Quarvl ("Solo PEZZE"): one fixed-width line of 351 characters per piece of
// the delivery note, CR LF, no defect lines, in the file named by the form's
// "Pezze in Bolla" field (txtCampo 0; the form's Windows default lands in
// the export folder).
//
// The piece is identified by its global number, or by the customer's piece
// number when the form's "Usa Num.Pez. CLi" box is ticked: the identifying
// number goes as 9 digits at column 37, the other one as text at column 216.
//
// What the run guarantees:
//  - a number that does not fit its zero-padded field (a delivery note above
//    99999, metres of 100000 or more) is an anomaly naming the piece and
//    the field, and no file is written: never a short line; the customer's
//    digits carry no sign, so a figure below zero goes as its size;
//  - a missing file name, or a file that cannot be written, is a message
//    naming it; nothing is written;
//  - a delivery note without pieces gives the file empty and the usual
//    closing.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

// The piece record's layout and one piece's values for it, shared with the
// mini packing list's pieces-only copy. `bolla` is the delivery-note number
// written at column 32. A measured width that is no number throws, as
// misuraDellaPezza (misuraNonNumerica says so beforehand).
const records::Formato &formatoPezzaQuarvl();
records::Valori valoriPezzaQuarvl(const Riga &pezza, const DbValue &bolla, bool usaNumPezCli);

EsitoEsportazione esportaQuarvl(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
