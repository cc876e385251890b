#include "registrazionepl.h"

#include "actpldorvacomm.h"
#include "actpldorvadorva.h"
#include "actpldorvaliscio.h"
#include "actpldorvan.h"
#include "schemapl.h"

#include "core/formregistry.h"

namespace tz::reports::packinglist {

void registerPackingListLayouts()
{
    registerPackingListSchema();
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaDorva"),
                                            [] { return std::make_unique<ActPLDorvaDorva>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaLiscio"),
                                            [] { return std::make_unique<ActPLDorvaLiscio>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaComm"), [] { return std::make_unique<ActPLDorvaComm>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaN"), [] { return std::make_unique<ActPLDorvaN>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaNWJ"), [] { return std::make_unique<ActPLDorvaNWJ>(); });
}

} // namespace tz::reports::packinglist
