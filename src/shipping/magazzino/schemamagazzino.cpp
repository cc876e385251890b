// The columns the stock export writes that the shared declarations of the
// work-order, piece, packing-list and registry tables do not hold for the
// warehouse (some are declared alike by areas the warehouse does not
// build on).
#include "esportamagazzino.h"

#include "platform/db/schema.h"
#include "reports/shipping/registrazionebolle.h"

namespace tz::magazzino {

using namespace Qt::StringLiterals;

void registerMagazzinoSchema()
{
    // The customer's nation, NAZIONE, is the delivery-note layouts' column.
    reports::shipping::registerDeliveryNoteLayoutsSchema();
    SchemaRegistry &registry = SchemaRegistry::instance();
    // clang-format off
    registry.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_LOTTO"_s, 20, u"lot"_s),
        moneyCol(u"KQ02_RAPPORTO"_s, u"repeat ratio"_s),
        dateCol(u"KQ02_FATDAT"_s, u"invoice date of the piece"_s),
        moneyCol(u"KQ02_FATTURA_KQ19"_s, u"invoice the piece was billed on, as the billing package numbers it"_s),
    });
    // clang-format on
    registry.addColumns(u"KQ04_PACKINGLIST"_s, {
        intCol(u"KQ04_NUMINT"_s, u"internal number of the list; written by no form, kept for the export"_s),
    });
    registry.addColumns(u"CG16_ANAGGEN"_s, {
        textCol(u"CG16_ALIAS"_s, 40, u"short name"_s),
    });
}

} // namespace tz::magazzino
