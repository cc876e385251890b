#pragma once
// The customer's own piece numbers of the export layouts that number the
// pieces they send ("G" and seven digits), drawn from the customer's
// counter KQ12_CONTA of its KQ12_CliNorm row.
#include "platform/db/database.h"
#include "platform/dbvalue.h"

#include <QString>
#include <optional>

namespace tz::esportazione {

// Raises the counter of the customer's row by one inside the caller's
// transaction and returns "G" followed by the last seven digits of the
// raised counter, zero-padded (a counter of 41 gives "G0000042"). The row
// is written by the raise itself, so it stays locked against another
// workstation until the caller's transaction ends: two runs never get the
// same number, and a rolled-back run gives its numbers back. An empty
// counter counts as 0, so the first number is "G0000001". nullopt, with
// the reason in `errore`, when the customer has no row, when its code names
// no customer (codiceDelCliente: the row kept under code 0 is nobody's) or
// the database fails (the transaction is then marked failed).
std::optional<QString> ProssimoNumPezzaCli(Transaction &tx, const DbValue &cliente, QString *errore = nullptr);

} // namespace tz::esportazione
