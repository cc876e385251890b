#pragma once
// Four customers' layouts of the work-order export, each a set of record
// tables (records::Formato) and the little code its rules need:
//
//  - Kalvio ("TIPO 5"): four fixed-width files from the form's fields 6 to 9:
//    control record per piece (201 characters), defect records (50), note
//    records (70), all ending CR CR LF, and shipping records (51, CR LF).
//    Several values come back from the customer's own record of the piece
//    (KQ21_ORIGINE, read as stored, positions from 1 of its first 500
//    characters). Defect codes are translated through qzdife.ini [KV] (key:
//    the last three characters of the mill's code); a code without an entry
//    goes as its number zero-padded to 4, and one that is not a number
//    stops the export with a message naming it before anything is written.
//    When pieces used a panel length the run says how many (an avviso).
//    The customer knows each piece by its customer piece number alone: a
//    piece without one, or with one that is no number, is refused.
//  - Plumeri ("TIPO 3"): one file (field 4) of piece records "P" (309) each
//    followed by its defect records "D" (27), CR CR LF; stretches of the
//    customer's order record (KQ01_IMPORTATO, as stored) copied back by
//    position; pieces numbered by their global number plus the form's
//    offset ("Valore assoluto progr."). Pieces without a valid number or
//    without a total width are listed for the user; the file is written.
//  - Orbeno ("TIPO 7"): a piece file (field 0, 308 characters) and an
//    inspection file (field 1, 257), one CR LF record per piece each.
//  - Talima ("TIPO 4"): wj<note>p.txt, wj<note>d.txt, wj<note>n.txt in the
//    export folder: piece (198), defect (77) and note (57) records, CR LF;
//    stretches of the customer's work-order record copied back; pieces
//    without a valid absolute number are listed; the files are written.
//
// Common to the four: a number that does not fit its field, or a negative
// weight, refuses the export with the pieces and fields named (never an
// empty field or a short record); metres, lengths, allowances, positions,
// widths, quantities and counts below zero go as the digits of their size,
// as these layouts write every figure, and so do Plumeri's and Talima's
// absolute piece numbers (an offset may take them below zero); a customer
// piece number, dye bath or customer code below zero is refused, as it
// would name another; the customer's stored record must be there for the
// layouts that copy it back; a delivery note without pieces gives the
// layout's files, empty. Where a layout defines a field as the size of a
// difference (Kalvio's length less deduction, Plumeri's gross less
// commercial length, Orbeno's net metres) the magnitude is written, as the
// customer reads it.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

EsitoEsportazione esportaKalvio(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaPlumeri(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaOrbeno(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaTalima(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
