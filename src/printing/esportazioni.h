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

} // namespace tz::stampe
