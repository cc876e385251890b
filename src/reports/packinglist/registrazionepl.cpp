#include "registrazionepl.h"

#include "actpldorvacomm.h"
#include "actpldorvadorva.h"
#include "actpldorvaliscio.h"
#include "actpldorvamadre.h"
#include "actpldorvanote.h"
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
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaNote"), [] { return std::make_unique<ActPLDorvaNote>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaMadre"), [] { return std::make_unique<ActPLDorvaMadre>(); });
}

} // namespace tz::reports::packinglist
