#pragma once
// The demo's delivery note to export: the Ostrani sample of the demo's
// import folder imported for the demo customer (so its work orders carry
// the customer's origin records), one inspected piece per announced roll
// with defects, a packing list per work order on delivery note 50 of this
// year, and the export folder `[EXP] PercPre` pointed at the demo's
// export/ folder.
#include <QString>

namespace tz::esportazione {

// The delivery note's number in the demo.
inline constexpr int BollaDemo = 50;

// Runs once per demo: a demo that already holds the delivery note is left
// as it is. `cartella` is the demo folder (TarnoZT.ini, import/ostrani/),
// `connessione` its database. False with a message when the sample is
// missing or a write failed (nothing is then written).
bool preparaEsportazioneDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::esportazione
