#pragma once
// The customer of a work order as the accounting package keeps it: the
// package's customer record (CG44_CLIFOR, customers only, of the current
// company) and its registry (CG16_ANAGGEN) for the name and the address.
// Left joins: a work order whose customer the package does not know keeps
// its row, with the registry columns empty.
#include "platform/db/dialect.h"

#include <QString>

namespace tz::stampe {

// " left join CG44_CLIFOR ON ... " joined on KQ01_CLIENTE (a text holding
// the customer's number); the company code is the session's, never typed
// by the user, and enters as a number.
QString joinClifor(const Dialect &d, int ditta);
// " left join CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 ".
QString joinAnagrafica();
// " FROM (KQ01_SCHEDE left join CG44_CLIFOR ...) left join CG16_ANAGGEN ... ":
// the work orders with their customer's registry.
QString daSchedeConCliente(const Dialect &d, int ditta);
// " FROM (KQ01_SCHEDE left join CG44_CLIFOR ...) LEFT JOIN KQ02_PEZZE ...
// left join CG16_ANAGGEN ... ": the same with each work order's pieces, in
// either spelling of its code; of a code kept under both spellings (two
// work orders) each takes only its own pieces (stessoCodiceDellaPezza).
QString daSchedePezzeConCliente(const Dialect &d, int ditta);
// A customer code column without the blank an importer leaves after it,
// Null kept, still compared without letter case as the column is (cast
// back to the column's type on PostgreSQL, SQLite told): the key of a
// line per customer, one for "1001" and "1001 ".
QString clienteComeCodice(const Dialect &d, const QString &colonna);

} // namespace tz::stampe
