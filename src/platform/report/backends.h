#pragma once
// The outputs of a report document. Each paints or reads the one document
// of the run, so preview, printer and PDF show the same pages.
#include "document.h"

#include <QString>
#include <vector>

class QPainter;
class QPrinter;

namespace tz::rpt {

// Paints one page (1-based) with the painter in twips of the paper.
void paintPage(const Document &doc, int page, QPainter &painter);

// A PDF at the path (its folder must exist: it is not created). False with
// the reason when the file cannot be written.
bool exportPdf(const Document &doc, const QString &path, QString *error = nullptr);

// Prints every page on the printer, page size and orientation per page,
// full page (the layouts place their items on the paper).
bool printDocument(const Document &doc, QPrinter &printer, QString *error = nullptr);

struct SheetCell {
    int row = 0;    // from 0
    int column = 0; // from 0
    QString text;   // several texts in one cell are joined by a blank
};
// The cells that the spreadsheet export writes, in row and column order.
std::vector<SheetCell> spreadsheetCells(const Document &doc);

// A spreadsheet of the texts on the pages: each text lands in the cell of
// its position (columns from the left edges used on all pages, rows from
// the tops on each page, pages one below the other). Turned texts are left
// out. The file is always .xlsx: a name ending in ".xls" gets ".xlsx"; the
// name written goes to *writtenPath.
bool exportSpreadsheet(const Document &doc, const QString &path, QString *error = nullptr,
                       QString *writtenPath = nullptr);

// The program's current printer: the one the preview's print dialog chose
// last (the system's default at first). Used by direct prints.
QPrinter &currentPrinter();

} // namespace tz::rpt
