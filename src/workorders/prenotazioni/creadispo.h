#pragma once
// A work order made from a reservation when its fabric arrives: the
// work-order logic is driven as the operator would drive it, and the
// reservation's metres go down by the metres received once the work order
// is stored.
#include "platform/amount.h"

#include <QString>
#include <cstdint>

namespace tz {

class GestTarno;

struct EsitoCreaDispo {
    bool salvata = false;  // the work order was stored and the reservation lowered
    QString numero;        // the work order's number (also when its save was refused)
    QString errore;        // a database failure, to tell
};

// `g` must be open (apri()); it is left on the new work order for the operator,
// filled also when its save was refused, so that he can mend it.
EsitoCreaDispo creaDispoDaPrenotazione(GestTarno &g, int64_t idPrenotazione, Amount ricevuti,
                                       const QString &connessione = {});
// The reservation's metres lowered by the metres received (below 0 too), by
// difference, so a change made meanwhile elsewhere stays. False with `errore`
// when the update fails or the reservation is no longer there.
bool scalaPrenotazione(int64_t idPrenotazione, Amount ricevuti, const QString &connessione, QString *errore);

} // namespace tz
