#pragma once
// The dispatch state of the packing lists of the main database: taken in
// charge, ready to ship, or shipped on a day.
#include "platform/report/rows.h"

#include <QDate>

namespace tz::terminals::pos {

enum class TipoStatoPL { PresiInCarico = 0, ProntiDaSpedire = 1, Spediti = 2 };

// The query of one option; the day counts for the shipped lists only.
rpt::DataControl datiStatoPL(const QString &connessione, TipoStatoPL tipo, QDate giorno);

} // namespace tz::terminals::pos
