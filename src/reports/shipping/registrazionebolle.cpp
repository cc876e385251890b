#include "registrazionebolle.h"

#include "actbolla.h"

#include "core/formregistry.h"

namespace tz::reports::shipping {

void registerDeliveryNoteLayouts()
{
    for (ModelloBolla m : {ModelloBolla::Standard, ModelloBolla::PerArticolo, ModelloBolla::PerPackingList,
                           ModelloBolla::ArticoloBagno, ModelloBolla::OrdineCliente}) {
        const QString classe = classeLayoutBolla(m);
        FormRegistry::instance().registerLayout(classe, [classe] { return creaLayoutBolla(classe); });
    }
}

} // namespace tz::reports::shipping
