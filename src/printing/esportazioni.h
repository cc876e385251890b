#pragma once
// The exports of the work-order print form: the customer group's workbook
// (XLDWK), the summary spreadsheet (XLSRI), the customer group's CSV
// (CSVVANTORA), the spreadsheet copies of the list prints, and the piece
// cards on label sheets.
#include "querystampa.h"

#include <functional>

namespace tz::rpt {
class Report;
class OutputSink;
}
namespace tz::labels {
class PrinterObject;
}

namespace tz::stampe {

// False when the export did not happen (cancelled, failed: the user was told).
bool XLSWYKDWK_Click(SelezioneStampa &sel, const ImpostazioniStampe &imp);
bool cmdXLS_Click(SelezioneStampa &sel, const ImpostazioniStampe &imp);
bool cmdCsvVantora_Click(SelezioneStampa &sel, int index, const ImpostazioniStampe &imp);

// The spreadsheet copy of a list print (LST2X, LSTSX, the RDF01 "XLS"
// copy): the layout is run unseen on its rows; with at least one page the
// user names the .xlsx (the proposed name, in the last folder used) and the
// pages are saved. With `chiediApertura` the closing question then offers
// to open the file: the lists' copy is the run's whole output, while the
// dye-bath summary's copy is followed by its preview and asks nothing.
// False when nothing was saved. A run that fails shows nothing here: the
// caller tells it, from the layout's result.
bool salvaCopiaFoglio(rpt::Report &layout, const QString &nomeProposto, bool chiediApertura);
// The same on a given output (tests, callers that hold one).
bool salvaCopiaFoglio(rpt::Report &layout, const QString &nomeProposto, bool chiediApertura,
                      rpt::OutputSink &uscita);

// The name the dye-bath summary's copies propose: "RiepilogoBagni-Dispo",
// the trimmed "DispoC" field (txtCampo(51)), ".xlsx".
QString nomeRiepilogoBagni(const SelezioneStampa &sel);
// "XLS7": only asks where the layout is to write its own file and keeps the
// answer in txtNomeFileXls7; nothing is run. False when cancelled (the
// field is then left as it was).
bool chiediFileXls7(SelezioneStampa &sel);

// Where the save and open dialogs of the exports propose their file: the
// folder last chosen in a file dialog (the export folder at first), with
// the proposed name (PromptService::cartellaDialogo).
QString propostaFile(const QString &nome);

// Piece cards printed straight on label sheets, 3 columns by 5 rows, from
// the start row and column of the selection ("txtdaR", "txtdaC"), on the
// rows of the query. False when nothing was printed (the user was told).
bool stampaCartellini(SelezioneStampa &sel, const Frammento &query);
// The same on a given surface: `uscita` runs the drawing as one print job
// and says whether it went through (false with the reason). The default is
// the program's current printer (labels::LabelOutput).
using UscitaCartellini =
    std::function<bool(const std::function<void(labels::PrinterObject &)> &disegna, QString *errore)>;
bool stampaCartellini(SelezioneStampa &sel, const Frammento &query, const UscitaCartellini &uscita);

} // namespace tz::stampe
