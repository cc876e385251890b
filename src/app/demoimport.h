#pragma once
#include <QString>

namespace tz {

// Writes the customer layouts' sample files under <cartella>/import from
// the import test cases under `radiceCasi`; returns how many were written.
int preparaImportDemo(const QString &cartella, const QString &radiceCasi);

} // namespace tz
