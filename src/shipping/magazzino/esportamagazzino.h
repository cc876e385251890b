#pragma once
// "Esporta" of the stock form: the rows that a print type selects written
// as they are stored, one line per row and one field per column, ";"
// between the fields, for further work in a spreadsheet. It computes
// nothing: the figures belong to the stock reports.
//
// Three layouts, by print type: work order with packing list (0 and 2: the
// customer's name, article, design and variant, the work-order block and
// the packing-list block, 83 fields), piece (3: the work-order block, the
// state again, the piece block and the packing-list block, 128 fields),
// work order with customer (1 and 4: the work-order block, the state again
// and the customer's registry entry, 78 fields). A header line of captions
// comes first.
//
// Values in their plain text form (numbers with the regional decimal
// separator and no thousands, dates as short dates with the time when it
// is not midnight, Null empty). A text that would break its line or its
// fields (a line break, a ";", a character Windows-1252 cannot hold) is
// written with a blank (or "?") in its place and the change is listed, so
// that every line keeps its fields. The file goes through the record
// layer: Windows-1252, CR LF, written whole or not at all.
#include "giacenza.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tz::magazzino {

// The captions of a print type's layout with the column each one writes.
QList<QPair<QString, QString>> campiEsportazioneMagazzino(int tipo);

// Writes the rows (the selection of the print type, its columns by name).
// False with `errore` when a column is missing from the rows or the file
// cannot be written; the old file then stays. `sostituzioni` lists the
// values changed to keep the lines whole.
bool esportaMagazzino(const FotoMagazzino &dati, int tipo, const QString &percorso, QString *errore,
                      QStringList *sostituzioni = nullptr);
// The same straight from the query (its rows read as leggiFotoMagazzino
// reads them), each row written as it is read and none kept; a failed read
// writes nothing and says why.
bool esportaMagazzino(const QString &connectionString, const QString &sql, const Params &params, int tipo,
                      const QString &percorso, QString *errore, QStringList *sostituzioni = nullptr);

// The columns of the export that the warehouse declares itself.
void registerMagazzinoSchema();

} // namespace tz::magazzino
