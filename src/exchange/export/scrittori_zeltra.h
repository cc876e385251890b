#pragma once
// Zeltra: the inspection results of several delivery notes in one run (the
// notes listed on the form, "number/year" each). Per note, in the export
// folder:
//  - "<number>.txt", tab-separated, CR LF: one "B" record (the delivery
//    note: date, weights, parcels, carrier, tracking, the extra address,
//    ship-to), then per piece a "P" record followed by a "D" record per
//    active defect;
//  - when the form asks for it (DatiEsportazione::bollaVar),
//    "<number>BolVar.csv": "Ordine;Variante;MetriPezza;" and one line per
//    piece (order, colour, net metres "0,00"), every field closed by ";".
//
// Rules of the run:
//  - all the files of the run are written together or none of them: a
//    value that does not fit its zero-padded field is an anomaly naming the
//    note, the piece and the field, and nothing is written, never an empty
//    field; those fields carry no sign, so a figure below zero (a net length
//    when the allowance exceeds the gross metres) goes as its size;
//  - a tab (";" in the order file) inside a value becomes a blank, a line
//    break a blank, a character Windows-1252 cannot hold "?"; each change is
//    listed after the closing, so the customer's fields never shift;
//  - a note without pieces gets no file (an empty one would replace a good
//    one of the same name) and is named in the closing; a run that writes
//    nothing at all, an empty list included, says so and is not reported
//    as done;
//  - a listed number must name a delivery note as a whole (nominaUnaBolla:
//    "57abc" or "57-1" is refused, never read as note 57); it names the
//    files, too; the same note listed twice is written once, also under
//    another spelling ("057" and "57"), named as listed first; two notes of
//    different years with the same number would write the same files, and
//    the run stops with a message instead of letting one replace the other.
#include "exchange/export/esportazione.h"

namespace tz::esportazione {

EsitoEsportazione esportaZeltra(const DatiEsportazione &dati, const QString &connessione);

} // namespace tz::esportazione
