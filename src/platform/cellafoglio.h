#pragma once
// Texts bound for a spreadsheet: the one rule every file a spreadsheet
// opens follows (the grid's "Esporta in Excel", the ";" files of the
// statistics and stock exports, the packing-list "xls" layouts, a
// workbook's text cells are no concern: a cell typed as text never runs).
// A text the spreadsheet would take as a formula, beginning with =, +, -,
// @ or a tab, gets an apostrophe in front, which the spreadsheet shows as
// nothing and which keeps the cell a text: a customer name
// =HYPERLINK("http://...";"Apri") stays those letters, never a live link.
// A text that reads as a plain number ("-12,5", "+3") is a number and
// stays as it is: a figure is never changed; nor is a run of dashes ("---",
// a figure that cannot be worked out), which has nothing to run.
#include <QString>
#include <QStringView>

namespace tz::foglio {

// True when the spreadsheet would run the text as a formula (the rule
// above).
bool eseguibile(QStringView testo);
// The text as the file holds it: an apostrophe in front when eseguibile().
QString comeTesto(const QString &testo);

} // namespace tz::foglio
