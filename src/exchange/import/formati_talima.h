#pragma once
// Four customers' layouts of the import, each a profile of the one import
// frame (importazione.h):
//
//  - Gastrelo: records typed by their first character. "B" headers are
//    passed over, a "D" record is a work order with its own metres, the
//    "P" records after it are its origin pieces. A piece before any work
//    order is an error: it would belong to none.
//  - Kalvio: one line per piece; consecutive lines with the same article
//    and colour are one work order, whose columns come from its first line
//    and whose metres are the sum of its lines'. Lines of 30 characters or
//    fewer and lines of blanks carry no piece and are passed over.
//  - Nurva non-commercial: one work order per line, the composition built
//    from twelve percentage-and-fibre slots and the weight per metre from
//    "minimum/maximum". Once the file is committed a copy of it is left in
//    the program folder as OWZ_<yyyyMMddhhmmss>.txt, while it still holds
//    the lines imported (else the file stays, with the reason in the log).
//  - Talima: one work order per line with a load above 0; the customer's
//    name and address from the accounting package fill the destination of
//    every work order of the run. Its earlier, shorter layout is kept as a
//    profile of its own for the files still about.
#include "exchange/import/importazione.h"

#include <QDateTime>
#include <QString>

namespace tz::importazione {

FormatoImportazione formatoGastrelo();
FormatoImportazione formatoKalvio();
FormatoImportazione formatoNurva();
FormatoImportazione formatoTalima();
FormatoImportazione formatoTalimaVecchio();

// The name of the copy of a Nurva file imported at `quando`
// ("OWZ_20260315143005.txt").
QString nomeCopiaNurva(const QDateTime &quando);

} // namespace tz::importazione
