#pragma once
// The shop-floor terminals' part of the demo: the handhelds' reader-file
// folder ([Varie] PercoPL of TarnoZT.ini, "lettore" in the demo folder) with
// one reader file of six pieces, for the mini packing list to import.
#include <QString>

namespace tz::terminals {

// Once per demo: the setting and the file only when missing. False with a
// message when a step fails.
bool preparaTerminaliDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::terminals
