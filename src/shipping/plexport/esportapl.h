#pragma once
// The spreadsheet files of a packing list (the job "EsportaPL"): six
// layouts, run in this order, each when its box counts on the tab in front
// (RichiestaEsportazionePL::attivo):
//  - "xls impaginato": groups by article and colour with colour, article
//    and grand totals of metres and weight;
//  - "xls": a header and 24 cells per piece;
//  - "xls intestato": the list's lines, then per work order its article
//    data and its pieces in 22 cells;
//  - "xls completo": every measured value, one line per piece;
//  - "xls zor.": a copy of the program folder's Template.xlsx, its first
//    sheet filled from row 2 (nine columns per piece); the template is read
//    before the save dialog (missing or broken: no question asked) and is
//    refused as the copy's target;
//  - "xls yds": as "xls" with the four lengths in yards.
// Each layout runs whole (its query, its save dialog proposing "PL-" and
// the list number in the export folder, its file, "Esportazione XLS
// completata") before the next is looked at.
//
// Settings (zerirad.ini): [Zerirad] IdPezza "generale" (case counts) makes
// the piece column the global number, else the progressive; [PL] XLS "WJ"
// takes the list's own pieces only, else every piece of the list's work
// orders that is on this list or on none (not for "xls completo" and "xls
// zor.", which take the list's own); [Zerirad] PesoTubo 0.3 or else 0.4 kg.
//
// Files: text in Windows-1252 with CR LF through the record layer,
// numbers in the regional style (decimal comma); a ";" inside a value is
// written as a blank and listed; every file goes through a temporary file
// renamed into place, and the completion message comes only after. A
// cancelled dialog skips its layout; a list without pieces gives the
// header of "xls" and "xls yds" and an unfilled copy of the template (the
// list number left out of the proposed names), and nothing of the other
// layouts; a missing length or weight leaves its cell empty and the line
// complete.
// A failure tells which layout and step (in a message, or to the request's
// `fallita`) and ends the run.
#include "shipping/plexport/richiestapl.h"

#include <QString>

namespace tz::plexport {

struct OpzioniEsportaPL {
    // Where the proposed names lie (ends with "/"); empty: the program
    // folder's export/.
    QString cartella;
    // The Zorvane template; empty: the program folder's Template.xlsx.
    QString modello;
    // Whether the list number may stand in a file name; unset: any.
    std::function<bool(const QString &)> nomeSicuro;
};

// The proposed file of a layout for the list number: the folder, "PL-",
// the number (left out when it may not stand in a name) and ".csv", ".xls"
// for "xls completo", ".xlsx" for "xls zor.".
QString nomePropostoPL(LayoutPL l, const QString &numero, const OpzioniEsportaPL &o);

// The columns the export files read that the area lacks otherwise.
void registerPlExportSchema();

// Runs the layouts the request asks for; false when one failed (its
// message shown, the later layouts not run).
bool EsportaPL(const RichiestaEsportazionePL &r, const OpzioniEsportaPL &o = {});

} // namespace tz::plexport
