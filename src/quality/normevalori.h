#pragma once
// Reading the values of the norm and customer-parameter rows the one way
// every reader of those records reads them.
#include "platform/dbvalue.h"

namespace tz {

class Query;

// A flag: ticked when the database holds true or a number other than 0
// (true, -1 and 1 all count); also the texts "True" / "Vero" (any case) and
// a text that reads as a number other than 0. Null and anything else: not ticked.
bool flagSpuntato(const DbValue &v);

// The value of a column of the query's current row; Null when the query
// does not have the column.
DbValue valoreColonna(const Query &q, const QString &colonna);

// The warning of both editors when a numeric field holds a text that is not
// a number (regional::readTypedAmount reads every typed number):
// Il campo "<nome>" deve contenere un numero.
QString campoNonNumerico(const QString &nomeCampo);

} // namespace tz
