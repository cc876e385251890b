#pragma once
// The shop-floor terminals' part of the demo: the handhelds' reader-file
// folder ([Varie] PercoPL of TarnoZT.ini, "lettore" in the demo folder) with
// one reader file of six pieces, for the mini packing list to import;
// packing lists waiting at the dispatch kiosk on the main database and on a
// second one ([DataBase] ConnessioneBis, tarnozt-bis.db in the demo folder),
// their pieces with tag numbers; a stand-in for the RFID reader program
// ([RFID] Lettore, lettore-rfid.sh); the clock-in file of PresenzeZT.ini;
// the handhelds' four sounds in SUONI.
#include <QString>

namespace tz::terminals {

// Once per demo: the setting and the file only when missing. False with a
// message when a step fails.
bool preparaTerminaliDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::terminals
