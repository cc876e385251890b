#pragma once
// The next customer piece number: "G" and seven digits from the customer's
// counter KQ12_CONTA, raised by one inside the caller's transaction.
#include "platform/db/database.h"
#include "platform/dbvalue.h"

#include <QString>
#include <optional>

namespace tz::esportazione {

// Raises KQ12_CONTA of the customer's KQ12_CliNorm row (an empty counter
// counts as 0, so the first number is 1) with the table locked against
// other writers until the transaction ends, and returns "G" followed by the
// last seven digits of the raised counter. nullopt with `errore` when the
// customer has no row or a statement fails (the transaction is then failed).
std::optional<QString> ProssimoNumPezzaCli(Transaction &tx, const DbValue &cliente, QString *errore = nullptr);

} // namespace tz::esportazione
