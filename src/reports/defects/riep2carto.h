#pragma once
// ActCARTO, print code CARTO ("Cartoncino"): a card for every dye lot of
// every selected work order, each on pages of its own: a header with the
// logo, the print date, customer, order, work order, article, design and
// variant and a box with the work order, the lot and the lot's metres; then
// one small block per piece with its numbers and its gross metres.
#include "reports/defects/riepilogo_cornice.h"

#include <QHash>
#include <optional>

namespace tz::reports::defects {

class ActCARTO : public Riepilogo {
public:
    ActCARTO();

private:
    // Gross metres per work order and lot over the pieces of the selection,
    // read once per run from the data source; nothing when it failed.
    std::optional<QHash<QString, Amount>> m_metriLotti;
    bool m_lottiLetti = false;
};

// The key of a work order and lot in the lot metres.
QString chiaveLottoCarto(const QString &dispo, const QString &bagno);

} // namespace tz::reports::defects
