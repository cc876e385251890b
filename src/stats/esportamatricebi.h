#pragma once
// The exports of the indicator matrices (full, reduced and by month: every
// form hands its GrigliaMatriceBI, whatever its rows and columns): the grid
// as a ";" text file, and the grid (whole, or the short choice of rows of
// the full matrix) written into a copy of the workbook template
// MatriceBI.xlsx of the program folder.
//
// Both write whole files through a temporary file renamed over the target:
// a failed export leaves no new file behind and an old file as it was.
#include "colonnabi.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace tz::stats {

// ---- Text file -------------------------------------------------------------

// One line per grid row, heading row first; each cell's text as shown
// (blanks kept) followed by ";", the last cell too; CR LF after every line;
// Windows-1252. A ";" or a line break inside a text becomes a blank, so a
// customer's name never shifts the fields after it, and a character the
// code page lacks becomes "?": each such change is listed in `sostituzioni`
// ("riga <r>: ..." naming the cell's column), in the order of the file.
// False with `errore` when the file cannot be written (no file is left).
bool scriviTestoMatriceBI(const GrigliaMatriceBI &griglia, const QString &percorso, QString *errore,
                          QStringList *sostituzioni = nullptr);

// The ";" file of a statistics form, the matrices' and the personnel cost
// form's alike: the save dialog ("statistiche.csv"), the file written by
// `scrivi` (its error, or empty; what it changed listed), then "File creato"
// with each change on a line of its own, or "File non creato: " and the
// reason in a box titled `titoloErrore` (empty: the program's title). A
// cancelled dialog does nothing. True when the file was written.
using ScriviFileStatisticheFn = std::function<QString(const QString &percorso, QStringList *sostituzioni)>;
bool esportaFileStatistiche(const ScriviFileStatisticheFn &scrivi, const QString &titoloErrore);

// The text export of the matrix forms: esportaFileStatistiche with the grid.
bool esportaTestoMatriceBI(const GrigliaMatriceBI &griglia);

// ---- Workbook ----------------------------------------------------------------

// Which grid rows land in the worksheet, one under the other from row 1.
enum class RigheLibroBI {
    Tutte,                 // every row, cell (r, c) to sheet cell (r + 1, c + 1)
    Semplificata,          // the short matrix: 25 rows, "minuti globali" after "MT/gg lav."
    SemplificataOperatore, // the short matrix of the operator statistic: 15 rows
};

// The grid rows of the choice, in worksheet order, within a grid of `righe` rows.
QVector<int> righeLibroBI(RigheLibroBI scelta, int righe);

// The workbook's name for a name chosen in the dialog: ".xls" becomes
// ".xlsx" (the copy is an .xlsx package whatever it is called); any other
// name is used as chosen.
QString nomeLibroBI(const QString &scelto);

// The template in the program folder (found without regard to case).
QString modelloMatriceBI();

// The cell as the spreadsheet types the trimmed text: a number as the
// Italian settings read it ("1.234,50", "-3", "12,5") becomes that number,
// any other text stays a text, the empty text no value.
QVariant valoreCellaBI(const QString &testo);

// Copies the template to `percorso` with the chosen rows written into its
// first sheet: each cell's trimmed text (valoreCellaBI) and its fill: grey
// 128 for the heading row and the titles, light grey 180 for the totals
// column, else the cell's own colour, else the template's fill kept. Every
// other sheet, format and formula stays as the template holds it. A text
// is written without the characters a workbook cannot carry, each such
// cell listed in `cambi` ("cella C1: ..."), in the order of the sheet.
// False with `errore` when the template cannot be read or the copy cannot
// be written.
bool scriviLibroMatriceBI(const GrigliaMatriceBI &griglia, RigheLibroBI scelta, const QString &modello,
                          const QString &percorso, QString *errore, QStringList *cambi = nullptr);

// The workbook export of the form: the save dialog ("Export.xlsx"), the
// template's own path refused (and its name in any case in the program
// folder, where the workbook would stand in for the template), a changed
// name that exists asked before it is replaced, the workbook, and the
// question whether to open it. A cancelled
// dialog does nothing for the whole grid and is the failure box of the short
// choices ("È stato scelto Annulla."); a failure (a missing template among them) shows
// "Attenzione! Verificate le operazioni effettuate." with the reason and
// writes no file. What the workbook was written without is said before the
// question, under the export's title. True when the workbook was written.
bool esportaLibroMatriceBI(const GrigliaMatriceBI &griglia, RigheLibroBI scelta);

} // namespace tz::stats
