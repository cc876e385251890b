#include "registrazionepl.h"

#include "actpldorvadorva.h"
#include "schemapl.h"

#include "core/formregistry.h"

namespace tz::reports::packinglist {

void registerPackingListLayouts()
{
    registerPackingListSchema();
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaDorva"),
                                            [] { return std::make_unique<ActPLDorvaDorva>(); });
}

} // namespace tz::reports::packinglist
