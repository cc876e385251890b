#pragma once
// The reservations' part of the demo: "prenotazioni.xlsx" in the demo
// folder, a customer's workbook to try "import xls" on (customer 1001: five
// rows, one of them a duplicate the clean-up removes, one with metres that
// are no number, refused and named); three open reservations of customer
// 1001 and one used up (0 metres, not listed); the production days of the
// current month planned (weekdays, the fixed holidays off).
#include <QString>

namespace tz {

// Runs once per demo: the workbook is written only when missing, the
// reservations only into an empty table, the month only when it has no
// production day yet. The rows go in one transaction; false with a message
// when a step fails (what was written before stays).
bool preparaPrenotazioniDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz
