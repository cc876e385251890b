#pragma once
// The mail monitors' part of the demo: zerirad.ini [Controllo] (firm, a check
// every 30 seconds, the fixed recipient) and [PELV] (customer 1001, 10 %,
// the test address), each key written only when missing; and three work
// orders of customer 1001, made only when their numbers are free:
// yy099001 open and too slow for its price (signalled during processing),
// yy099002 closed and too slow (signalled after), yy099003 closed with 15 %
// of its load not inspected (the test mailing reports it).
#include <QString>

namespace tz::terminals::posta {

bool preparaPostaDemo(const QString &cartella, const QString &connessione, QString *errore = nullptr);

} // namespace tz::terminals::posta
