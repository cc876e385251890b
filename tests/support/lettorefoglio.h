#pragma once
// A ";" file read back as a spreadsheet opens it, to look at what it would
// run: cells split at ";" outside quotes; a cell whose first character past
// blanks is a double quote read up to its closing quote, "" as one quote;
// bytes in Windows-1252, lines at CR LF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tz::test {

QList<QStringList> leggiComeFoglio(const QByteArray &file);
// Whether a spreadsheet would run the cell as read: past blanks it begins
// with =, +, -, @, a tab or a CR and is not a plain number.
bool siEsegue(const QString &cella);
// The texts a writer of spreadsheet files is tried with: formulas bare,
// behind their own quotes, behind blanks, with a quote and a ";" inside.
const QStringList &formuleOstili();

} // namespace tz::test
