#pragma once
// The shipping notes of a new packing list: one line per work order from
// the customer's incoming delivery note, balance or part delivery in the
// customer's language, joined into the list's KQ04_NOTESPED.
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace tz {

// A language code of a customer's parameters by its value: 0, 1, 3...;
// -1 for a text that is no whole number.
int plcCodiceLingua(const QString &testo);

// The delivery-note line of one work order, read inside the transaction
// (after the dispatch, so a work order dispatched by this run no longer
// counts as open). Empty when the customer's language has no line.
// `dispo` as the row's piece stores it when the row says so: of a work
// order kept under both spellings, that spelling's.
QString plcRigaBolla(Transaction &tx, const QString &dispo, const QString &cliente);

// The lines joined: a line equal to the one just before it is skipped.
// What the column cannot hold is left out a whole line at a time: a
// reference cut short would name another delivery note or date.
QString plcNoteSped(const QStringList &righe);

} // namespace tz
