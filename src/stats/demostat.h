#pragma once
// The statistics' part of the demo: the business-intelligence view shown in
// the menu ([Varie] StatBI of TarnoZT.ini), the statistics folder
// ("statistiche", [Varie] ParBI of zerirad.ini) with its cost files
// (qzbi.ini, last year's qzbiAP.ini) and the colour thresholds
// (ParamBI.ini, rows 1, 13 and 20); six operators of departments 1, 2 and 3
// (two of them on fixed hours) with their badges and minute rates, their
// clock from the first of January to today, the production days planned in
// every month that has none, and two work orders of customers 1001 and 1002
// with pieces on every weekday from the first of last month to today; the
// workbook template of the matrices' exports (MatriceBI.xlsx).
// The matrix is meant for the current month, from its first day to today.
#include <QString>

namespace tz::stats {

// Runs once per demo: every file and setting only when missing, the rows only
// when the demo's operators are not there yet. The rows go in one
// transaction; false with a message when a step fails.
bool preparaStatisticheDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::stats
