#pragma once
// Four customers' layouts of the import, each a profile of the one import
// frame (importazione.h):
//   Moda-ML   XML documents of the textile supply chain, read whole by the
//             Moda-ML reader (exchange/modaml): a despatch advice gives one
//             work order per item, a disposition file one per production
//             quantity; which kind a file is comes from its name;
//   Pelvanto  fixed-width: "D" lines are work orders, every other line adds
//             a note (and maybe a sample-piece request) to the work order
//             above it; the norm may come from the workplace settings;
//   Dravimo   fixed-width, one work order per line with metres;
//   Zeltra    tab-separated, one work order per line, every work order
//             delivered to the destination of the workplace settings.
// None of them writes origin pieces or articles.
#include "exchange/import/importazione.h"

#include <QString>

namespace tz::importazione {

FormatoImportazione formatoModaMl();
FormatoImportazione formatoPelvanto();
FormatoImportazione formatoDravimo();
FormatoImportazione formatoZeltra();

// The line that heads the log of a Moda-ML run, naming the kind the file is
// read as (by its name), without its line end.
QString intestazioneModaMl(const QString &file);

} // namespace tz::importazione
