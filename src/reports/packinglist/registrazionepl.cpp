#include "registrazionepl.h"

#include "actpldorva.h"
#include "actplbrasko.h"
#include "actpldorvacomm.h"
#include "actpldorvadorva.h"
#include "actpldorvadorvawj.h"
#include "actpldorvaliscio.h"
#include "actpljypt.h"
#include "actplsvn.h"
#include "actpldorvatalima.h"
#include "actpldorvand.h"
#include "actpldorvamadre.h"
#include "actpldorvanote.h"
#include "actpldorvan.h"
#include "actpldorvap.h"
#include "actpldorvapc.h"
#include "actpldorvapnet.h"
#include "actplstabi.h"
#include "actplstabib.h"
#include "actplstabin.h"
#include "actplvosk.h"
#include "actpldorvamano.h"
#include "actpltedesco.h"
#include "actplk7d.h"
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
    FormRegistry::instance().registerLayout(QStringLiteral("actPLJYpt"), [] { return std::make_unique<ActPLJYpt>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLSVN"), [] { return std::make_unique<ActPLSVN>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaTalima"), [] { return std::make_unique<ActPLDorvaTalima>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaND"), [] { return std::make_unique<ActPLDorvaND>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorva"), [] { return std::make_unique<ActPLDorva>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaNote"), [] { return std::make_unique<ActPLDorvaNote>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaMadre"), [] { return std::make_unique<ActPLDorvaMadre>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaN"), [] { return std::make_unique<ActPLDorvaN>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaNWJ"), [] { return std::make_unique<ActPLDorvaNWJ>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLBrasko"), [] { return std::make_unique<ActPLBrasko>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaDorvaWJ"), [] { return std::make_unique<ActPLDorvaDorvaWJ>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLStabi"), [] { return std::make_unique<ActPLStabi>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLStabiN"), [] { return std::make_unique<ActPLStabiN>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLStabiB"), [] { return std::make_unique<ActPLStabiB>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaP"), [] { return std::make_unique<ActPLDorvaP>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPC"), [] { return std::make_unique<ActPLDorvaPC>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPNet"), [] { return std::make_unique<ActPLDorvaPNet>(); });
    // The skew list.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLVosk"), [] { return std::make_unique<ActPLVosk>(); });
    // The manual pieces' list, composed by its opener.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaMano"), [] { return std::make_unique<ActPLDorvaMano>(); });
    // The German compact list.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLTedesco"), [] { return std::make_unique<ActPLTedesco>(); });
    // The K7 list with defect detail.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLk7d"), [] { return std::make_unique<ActPLk7d>(); });
}

} // namespace tz::reports::packinglist
