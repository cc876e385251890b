#pragma once
// The demo's settings of the basic measuring station: tarnobasic.ini with
// the captions of fields 0 to 3 and 18, the weight in field 3, and a label
// layout of its own in QzMagaEtic.ini (the demo's layout 1 is the
// inspection station's) printing the work order, article, colour, metres,
// weight, day and notes. Keys already there are kept.
#include <QString>

namespace tz::semplificate {

bool preparaStazioniSemplificateDemo(const QString &cartella, QString *errore);

} // namespace tz::semplificate
