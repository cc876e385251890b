/*
 * Adds the address country column to the schema registry, then registers one factory for each of
 * the five delivery-note layouts, both in a single call.
 */
#include "registrazionebolle.h"

#include "actbolla.h"

#include "core/formregistry.h"
#include "platform/db/schema.h"

namespace tz::reports::shipping {

void registerDeliveryNoteLayoutsSchema()
{
    SchemaRegistry &registry = SchemaRegistry::instance();
    registry.addColumns(QStringLiteral("CG16_ANAGGEN"),
                        {textCol(QStringLiteral("Nazione"), 50, QStringLiteral("country of the address"))});
    // KQ01_Certif2, printed under the goods, is the work order's own column.
}

void registerDeliveryNoteLayouts()
{
    registerDeliveryNoteLayoutsSchema();
    for (ModelloBolla m : {ModelloBolla::Standard, ModelloBolla::PerArticolo, ModelloBolla::PerPackingList,
                           ModelloBolla::ArticoloBagno, ModelloBolla::OrdineCliente}) {
        const QString classe = classeLayoutBolla(m);
        // The lambda captures the class name by value: the factory may be called after this loop
        // has ended, when a reference to it would dangle.
        FormRegistry::instance().registerLayout(classe, [classe] { return creaLayoutBolla(classe); });
    }
}

} // namespace tz::reports::shipping
