#pragma once
// actRIEFO: per supplier of the customers' fabric, the metres declared
// against the metres found, the allowance agreed against the allowance
// granted, the defects, and the metres found split into shipped (delivery
// note without tracking number) and returned (with one). The opener hands
// over the condition of its selection, for the layout's own sums, and the
// way to the supplier's declared metres of the period.
#include "platform/amount.h"
#include "platform/report/report.h"

#include <functional>
#include <optional>

namespace tz::reports {

class ActRIEFO : public rpt::Report {
public:
    ActRIEFO();

    // The selection's condition, from " WHERE" on, over the pieces joined to
    // their work order, packing list and delivery note; empty: every piece.
    QString condizione;
    Params parametri;
    // The supplier's declared metres (nullopt supplier: the work orders
    // without one); Null when none of its work orders holds any (the row
    // prints no declared metres and no difference); nullopt when they could
    // not be read (the run stops). None given: 0.
    std::function<std::optional<DbValue>(const std::optional<QString> &fornitore)> dichiarati;

private:
    // The metres of the selection's pieces of the supplier, as the row's
    // query grouped them: nullopt, the work orders without a supplier.
    Amount somma(const std::optional<QString> &fornitore, bool conTracking);
};

// The layout in the form registry, by class name.
void registerListe1Fornitori();

} // namespace tz::reports
