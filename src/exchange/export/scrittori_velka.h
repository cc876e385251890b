#pragma once
// Velka: the inspection results of the pieces of one delivery note, one
// record per piece, in the export folder, in either of the customer's two
// layouts. One writer: the layouts differ in the file name, the record
// table and the values; the run around them is the same.
//
//  - "TIPO 6": U<year><note>.txt, fixed-width records of 81 characters
//    (note, date, article, colour, customer piece number, dye batch,
//    declared, gross and net metres and their difference in hundredths,
//    width, weights), CR LF.
//  - "TIPO 14": <note>.txt, eleven fields each followed by ";" (season,
//    global piece number in 9 digits, dye batch, article, colour, declared
//    and gross metres with the point, width, the two press-test values, the
//    allowance percentage with the decimal comma), CR LF; an empty text
//    field is written as one blank.
//
// What the run guarantees:
//  - a number that does not fit its zero-padded field (1000 metres or more,
//    a width of 1000, a weight of 10000) or a weight below zero is an
//    anomaly naming the piece and the field, and no file is written: never
//    a short record; metres and widths below zero (net metres when the
//    allowance exceeds the gross metres) go as the digits of their size;
//  - a ";" inside a value of "TIPO 14" is written as a blank and a
//    character outside Windows-1252 as "?", each reported;
//  - the file name is built from the typed delivery-note number (and year):
//    letters, digits, "-" and "_" only, else a message and nothing written;
//    a file that cannot be written is a message naming it;
//  - a delivery note without pieces gives the file empty and the usual
//    closing.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

struct ProfiloVelka;
// The two layouts.
extern const ProfiloVelka VelkaT6;
extern const ProfiloVelka VelkaT14;

EsitoEsportazione esportaVelka(const ProfiloVelka &profilo, const DatiEsportazione &dati,
                               const QString &connessione);

} // namespace tz::esportazione
