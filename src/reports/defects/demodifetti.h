#pragma once
// The defect reports' part of the demo: one work order whose map, sheet and
// summaries show every case the reports draw or count.
//   yy00081  closed, norm LUX (metres and points), customer 1001, 150 cm
//            usable width: three pieces with commercial metres, operator,
//            machine and inspection times, whose defects cover every size
//            letter (P, M, G, "+", Z, K), running defects across part of the
//            width and across all of it, the five measure records (ALT
//            width, RAP repeat, STF/STS skew, SPA bowing), defects on the
//            back (KQ03_RETRO "R"), a hidden defect, and a piece comment.
// The running defects' codes get map type 1 (KQ08_TIPO), so the map draws
// them as bands, the point defects type 0.
// Besides, zerirad.ini gets [Varie] Retro=Rovescio: the print form then
// offers the face-and-back map (DIFMR) and sheet; JY=JY, which the demo sets
// for the K packing list, offers the points map with class K (DIFMP).
#include <QString>

namespace tz::reports {

// The demo's code of this work order (yy and 81 on five digits).
QString dispoDemoDifetti();

// Runs once per demo: a database that already holds the work order is left
// as it is. False, with the reason, when the rows cannot be written (nothing
// is then written) or the settings file cannot be updated.
bool preparaDifettiDemo(const QString &cartella, const QString &connessione, QString *errore);

} // namespace tz::reports
