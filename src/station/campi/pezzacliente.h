#pragma once
// The work order from a customer piece number typed or scanned into field 0.
//
// Barcode: after the profile code "WYK" or "HZM" the operator scans the
// customer piece; it is looked up among the origin pieces announced
// (KQ21_PEZZEORIGINE) for work orders whose norm has the profile "WYK"
// ("HZM" pieces are announced under that profile too). Its work order and
// announced metres come back.
//
// Qvd mode: field 0 takes the customer piece number itself; besides its work
// order the station shows the metres announced, inspected and left for that
// customer piece and for its work order ("###,##0.00"; a value not found is
// shown empty and counts as 0 in a difference).
//
// A customer piece announced more than once is the one announced first
// (the lowest KQ21_ID), the same on every engine.
//
// The typed text reaches the database as a bound value. A database failure
// is told apart from a number not found.
#include "platform/amount.h"

#include <QString>
#include <optional>

namespace tz {

struct LetturaBarcode {
    QString dispo;  // empty when nothing was found
    QString metri;  // the announced metres, as text
};

struct MetriPezzaQvd {
    QString dispo;                                      // empty when nothing was found
    QString numero;                                     // txtQVDR4
    QString annunciati, ispezionati, residuo;           // txtQVDR1, txtQVDR2 / lblQvdrVisP, txtQVDR3
    QString caricatiDispo, ispezionatiDispo, residuoDispo; // lblQVDR1, lblQVDR2 / LblQvdrVisD, lblQVDR3
};

// nullopt, with the reason, when the database could not be read.
std::optional<LetturaBarcode> cercaPezzaBarcode(const QString &letto, const QString &connection = {},
                                                QString *errore = nullptr);
std::optional<MetriPezzaQvd> cercaPezzaQvd(const QString &numero, const QString &connection = {},
                                      QString *errore = nullptr);

} // namespace tz
