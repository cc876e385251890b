#pragma once
// Four customer layouts of the work-order export (see esportazione.h for the
// frame they share: piece rows, files written all or none, closings).
//
//  - Varostel: three fixed-width files side by side in the export folder,
//    named after the customer code `zerirad.ini [Varie] CodVarostel` and the
//    delivery-note number (seven digits): "<code><nnnnnnn>_PZF.txt" (a
//    210-character piece record), "_SCA.txt" (a 48-character record for
//    each grade-9 piece) and "_DFF.txt" (a 46-character record for every
//    active defect). Every record repeats a stretch of the record the
//    customer announced for the piece (positions 5 on), so that the
//    customer's intake finds its own roll. Without the customer code
//    nothing is written.
//  - Vandoro: two fixed-width files named by the form's fields "Pezze in
//    Bolla" (117-character piece records) and "Difetti delle pezze"
//    (40-character records, every active defect whatever its size).
//  - Nuvra: one comma-separated line per piece (16 fields, each followed by
//    ","), in "<[Varie] NuvraExp><delivery note>.csv".
//  - Nuvra non-commercial: one 147-character fixed-width line per piece in
//    "<[Varie] NuvraExpNC>STOIN00F.txt".
// Both Nuvra layouts list the pieces grade by grade (then article, colour,
// global piece number); the others keep the form's piece order.
//
// Lengths go in centimetres (hundredths): the metres × 100, halves to the
// even neighbour (12.345 -> 1234, 12.355 -> 1236). A zero-padded number
// that is negative or wider than its field is an anomaly naming the piece
// and the field, and then no file is written; texts longer than their field
// are cut, as the layouts say. A delivery note without pieces writes no file
// and says so (an empty file would replace the previous one).
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

EsitoEsportazione esportaVarostel(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaVandoro(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaNuvra(const DatiEsportazione &dati, const QString &connessione);
EsitoEsportazione esportaNuvraNonCommerciale(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
