#pragma once
// The exports of the work-order print form: the customer group's workbook
// (XLDWK), the summary spreadsheet (XLSRI), the customer group's CSV
// (CSVVANTORA), the spreadsheet copies of the list prints, and the piece
// cards on label sheets.
#include "querystampa.h"

namespace tz::rpt {
class Report;
}

namespace tz::stampe {

// False when the export did not happen (cancelled, failed: the user was told).
bool XLSWYKDWK_Click(SelezioneStampa &sel, const ImpostazioniStampe &imp);
bool cmdXLS_Click(SelezioneStampa &sel, const ImpostazioniStampe &imp);
bool cmdCsvVantora_Click(SelezioneStampa &sel, int index, const ImpostazioniStampe &imp);

// The spreadsheet copy of a list print (LST2X, LSTSX, the RDF01 "XLS"
// copy): the layout is run unseen on its rows; with at least one page the
// user names the .xlsx (the proposed name, in the last folder used), the
// pages are saved and the file may be opened. False when nothing was saved.
bool salvaCopiaFoglio(rpt::Report &layout, const QString &nomeProposto);

// Piece cards printed straight on label sheets, 3 columns by 5 rows, from
// the start row and column of the selection ("txtdaR", "txtdaC"), on the
// rows of the query. False when nothing was printed (the user was told).
bool stampaCartellini(SelezioneStampa &sel, const Frammento &query);

} // namespace tz::stampe
