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
class Transaction;

struct EsitoCreaDispo {
    bool salvata = false;  // the work order was stored, the reservation lowered in the same transaction
    QString numero;        // the work order's number (also when its save was refused)
    QString errore;        // a database failure, to tell
};

// `g` must be open (apri()); it is left on the new work order for the operator,
// filled also when its save was refused, so that he can mend it.
EsitoCreaDispo creaDispoDaPrenotazione(GestTarno &g, int64_t idPrenotazione, Amount ricevuti,
                                       const QString &connessione = {});
// The reservation's metres lowered by the metres received (below 0 too), by
// difference, so a change made meanwhile elsewhere stays, inside `tx`. False
// when the update fails (the transaction failed); a reservation no longer
// there lowers nothing and says so in `avviso`.
bool scalaPrenotazione(Transaction &tx, int64_t idPrenotazione, Amount ricevuti, QString *avviso);

} // namespace tz
