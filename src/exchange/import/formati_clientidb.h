#pragma once
// The customers who keep their orders as rows of their own database instead
// of sending files, reached through ODBC (platform/db/customerdatabase.h).
// Each is a profile of the one import frame (importazione.h): its reading
// (`pianifica`) reads every row it needs from the customer's database and the
// program's own before anything is written, its work orders are written in
// the frame's one local transaction, and only after that commit `dopoCommit`
// marks the customer's rows as taken, in one transaction on the customer's
// database, each mark only while its row still waits. A run that fails before
// the local commit leaves every customer row waiting; an unreachable
// database, a missing table or column, an ADO connection string: a message
// naming the settings key and the table, nothing written on either side.
//
// The rows of a customer's table are told apart (to mark them one by one)
// by these columns:
//   DXCBIGROLLEXP  the order key and the container code (six columns)
//   HPDI211L       HPNDIS, HPRDIS, HPDDIS
//   HPOC211L       HPNDIS, HPRDIS, HPNORD, HPRORD, HPNORC
//   HPIM211L       HPNDIS, HPRDIS, HPNPEZ
#include "exchange/import/importazione.h"

#include <QString>
#include <QStringList>

namespace tz::importazione {

// The Vantora group: the rolls waiting in its staging table DXCBIGROLLEXP
// (STATUS 0; connection string in zerirad.ini [EXP] Vantora). Consecutive
// rows of one order key (PDCOUNTERCOMPANYCODE + PDCOUNTERCODE + PDCODE) are
// one work order counting its rolls and their metres, completed from the
// customer's article sheet (KQ13_ARTICOLI); each roll an origin piece. The
// reading says "Non ci sono nuove disposizioni" when nothing waits and asks
// "Ci sono N nuove righe. Procedo con l'importazione?" otherwise; once it is
// answered the rows are read again, and a row counted in it is imported as
// it waits then (one waiting no more is left out and told). A row
// without an order key joins no work order: it is listed and stays waiting.
// Taken rows get STATUS 2. Run by the form's "Vantora" button.
FormatoImportazione formatoVantora();

// Veltrasco (zerirad.ini [EXP] Conn20): every unread disposition line of
// HPDI211L (HPFRI1 not "*", HPFAN1 not "A") becomes a work order with the
// order data of its first unread order row (HPOC211L) and its announced
// pieces (HPIM211L) as origin pieces; the rows consumed and the cancelled
// ones still unread are marked "*" in HPFRI1.
// A line whose work order is already here (same customer, HPNDIS in
// KQ01_DISPOCLI, HPRDIS in KQ01_ANNORDINE, HPDDIS in KQ01_RD5) updates it and
// replaces its origin pieces. When that work order is no longer open ("A")
// or a station has already taken some of its origin pieces, the user is
// asked first: "No" leaves it as it is and the line unread; "Yes" opens it
// again and keeps the pieces taken (a new piece of the same number is not
// added twice). A work order saved at the work-order form since it was
// looked up is not written over: nothing of the run is written. Once
// every question is answered the lines are read again:
// each is written as it waits then, and one waiting no more is left out and
// told in the log.
FormatoImportazione formatoVeltrasco();
// The older reading of the same tables: every unread line a new work order
// (HPRDIS in KQ01_RD1), only the unread pieces, nothing looked up, nothing asked.
FormatoImportazione formatoVeltrascoVecchio();

// Fills KQ01_ORDINEold of the customer's work orders made by the older
// Veltrasco reading (KQ01_ORDINE and KQ01_RD1 not blank; KQ01_RD1 a number
// above 0 and below 99, the customer's HPRDIS) from HPDORD of the first
// order row not cancelled with the same HPNDIS (KQ01_DISPOCLI) and HPRDIS,
// read or not. Says "ok" before each work order it updates and "FINE" at the
// end; every update in one transaction, marks none.
struct EsitoDateOrdine {
    bool ok = false;
    QString errore;              // why nothing was written
    QStringList aggiornate;      // the work orders whose KQ01_ORDINEold was written
};
EsitoDateOrdine aggiornaDateOrdineVeltrasco(const QString &connessione, const QString &cliente = QStringLiteral("1600"));

} // namespace tz::importazione
