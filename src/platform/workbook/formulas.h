#pragma once
// Formulas of a sheet as the workbook stores them (A1 references, no
// leading "="). Internal to src/platform/workbook.
#include <QString>

namespace tz::workbook::detail {

// The formula as it reads in a cell `rows` below and `columns` to the
// right of the one it was written for, as the spreadsheet fills a formula
// down or across: relative row and column parts move, the "$" parts stay;
// texts in quotes, sheet names in quotes, function names and names that
// are not cell references stay as they are. A reference moved off the
// sheet becomes #REF!.
QString shiftFormula(const QString &formula, int rows, int columns);

} // namespace tz::workbook::detail
