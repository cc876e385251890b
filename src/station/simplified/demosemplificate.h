#pragma once
// The demo's settings of the basic measuring station: tarnobasic.ini with
// the captions of fields 0 to 3 and 18 and the weight in field 3. Keys
// already there are kept.
#include <QString>

namespace tz::semplificate {

bool preparaStazioniSemplificateDemo(const QString &cartella, QString *errore);

} // namespace tz::semplificate
