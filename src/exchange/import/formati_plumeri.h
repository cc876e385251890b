#pragma once
// Three customers' fixed-width layouts of the work-order import, each a
// profile of the one import frame (importazione.h) with its own reading:
//   Cimaroli  consecutive piece lines with the same customer article make
//             one work order; a line marked "*" ends its work order and is
//             no piece;
//   Sirtoni   consecutive piece lines with the same order block make one
//             work order; the record carries no metres;
//   Plumeri   "A" lines are work orders, "O" and "N" lines add a note to a
//             work order of the same file.
#include "exchange/import/importazione.h"

namespace tz::importazione {

FormatoImportazione formatoCimaroli();
FormatoImportazione formatoSirtoni();
FormatoImportazione formatoPlumeri();

} // namespace tz::importazione
