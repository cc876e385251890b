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
// A reader looks past quotes and blanks before the formula sign: a text
// that carries its own quotes ("=1+1" with them, which a reader takes as a
// quoted cell) or begins with blanks is looked at from its first other
// character.
// Where the file's format allows it, every text goes between double
// quotes with each of its quotes doubled (cella()): a ";" or a quote inside
// it then stays inside its cell. A figure and the empty text stay bare. A
// customer's format that reads the file back as it is keeps its texts bare
// and gets only the apostrophe (comeTesto()).
#include <QString>
#include <QStringView>

namespace tz::foglio {

// True when the spreadsheet would run the text as a formula (the rule
// above).
bool eseguibile(QStringView testo);
// The text as the file holds it: an apostrophe in front when eseguibile().
QString comeTesto(const QString &testo);
// Whether cella() quotes the text: any text but the empty one and a figure.
bool daVirgolettare(QStringView testo);
// The text between double quotes, its quotes doubled, the apostrophe
// inside the quotes when eseguibile().
QString virgolettato(QStringView testo);
// The cell of a quoting file: virgolettato() when daVirgolettare(), else
// the text as it is.
QString cella(const QString &testo);

} // namespace tz::foglio
