#pragma once
// A small workbook made for the tests of the workbook templates: a first
// sheet "Dati" with a bold heading row, formatted figures inside and outside
// the block the exports rewrite, a column width, a merged pair of cells and
// a cell below the block; a second sheet "Note". Made with libxlsxwriter,
// which writes texts as shared strings, as Excel does.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace tz::test {

// Writes the workbook to `path`; false when it cannot be written. With
// `formatiInteri` the first sheet also formats a whole column and a whole
// row none of whose cells it writes: column P bold, row 60 green.
bool scriviModelloXlsx(const QString &path, bool formatiInteri = false);

// The uncompressed bytes of every entry of a zip package by name, and the
// raw (still compressed) bytes when `compressi`.
QMap<QString, QByteArray> vociZip(const QString &path, bool compressi = false);

} // namespace tz::test
