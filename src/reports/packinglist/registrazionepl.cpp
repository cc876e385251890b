#include "registrazionepl.h"

#include "actplbrasko.h"
#include "actpldorvacomm.h"
#include "actpldorvadorva.h"
#include "actpldorvadorvawj.h"
#include "actpldorvaliscio.h"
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
    FormRegistry::instance().registerLayout(QStringLiteral("actPLBrasko"), [] { return std::make_unique<ActPLBrasko>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaDorvaWJ"), [] { return std::make_unique<ActPLDorvaDorvaWJ>(); });
}

} // namespace tz::reports::packinglist
