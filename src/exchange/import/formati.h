#pragma once
// The customers' layouts of the import form, each a profile of the one
// import frame (importazione.h), and the table of the form's format options.
#include "exchange/import/importazione.h"

#include <QString>
#include <optional>

namespace tz::importazione {

// The generic fixed-width layout: one work order per line, the article
// master kept up to date from each line.
FormatoImportazione formatoTipo1();
// One work order per file, one origin piece per line; the work order's own
// columns and the article row come from the last line.
FormatoImportazione formatoFtp();

// The form's format options, 0 to 26.
inline constexpr int NumeroOpzioni = 27;
// The caption of an option as the form shows it (" TIPO1", "FTP", ...).
QString didascaliaOpzione(int opzione);
// The profile run by an option; nullopt for the layouts not built yet.
std::optional<FormatoImportazione> formatoPerOpzione(int opzione);
// The order in which the import command tests the options.
QList<int> ordineOpzioni();

} // namespace tz::importazione
