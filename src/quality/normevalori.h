#pragma once
// Reading the values of the norm and customer-parameter rows the one way
// every reader of those records reads them.
#include "platform/db/record.h"
#include "platform/dbvalue.h"

#include <QHash>

namespace tz {

class Query;

// A flag: ticked when the database holds true or a number other than 0
// (true, -1 and 1 all count); also the texts "True" / "Vero" (any case) and
// a text that reads as a number other than 0. Null and anything else: not ticked.
bool flagSpuntato(const DbValue &v);

// The value of a column of the query's current row; Null when the query
// does not have the column.
DbValue valoreColonna(const Query &q, const QString &colonna);

// Whether a column as an editor's load read it already holds the value its
// save would write: the same number, the same flag, the very same text, or
// both Null. The editors write only the columns where it does not, so that
// another workstation's save in between keeps what it changed.
bool stessoValoreLetto(const DbValue &letto, const DbValue &scritto);
// The values of `valori` a save writes over the row as `letta` holds it
// (upper-case column -> value): those whose column the load did not read,
// or whose value is not the one it read (stessoValoreLetto).
RecordValues valoriCambiati(const RecordValues &valori, const QHash<QString, DbValue> &letta);

// The warning of both editors when a numeric field holds a text that is not
// a number (regional::readTypedAmount reads every typed number):
// Il campo "<nome>" deve contenere un numero.
QString campoNonNumerico(const QString &nomeCampo);

} // namespace tz
