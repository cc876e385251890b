/*
 * Fills the form registry with the packing-list layouts, pairing each name with a small factory
 * that builds the matching class when called. The columns those layouts read are declared first,
 * then the factories go in one by one, with registerSlipPL adding its own part midway. No layout
 * is built here: the lambdas capture nothing, so they hold no state between calls. The names are
 * plain strings, so the compiler does not notice when a name and its class, or a name and its
 * caller, drift apart.
 */
#include "registrazionepl.h"

#include "actpldorva.h"
#include "actplbrasko.h"
#include "actplfirma.h"
#include "actplimbwj.h"
#include "actplspelo.h"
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
#include "actpldorvapd.h"
#include "actpllumaro.h"
#include "actpldorvapc.h"
#include "actpldorvapnet.h"
#include "actpldorvaps.h"
#include "actplstabi.h"
#include "actplstabib.h"
#include "actplstabin.h"
#include "minimopl.h"
#include "actplvosk.h"
#include "actpldorvamano.h"
#include "actpltedesco.h"
#include "actplk7d.h"
#include "schemapl.h"
#include "slippl.h"

#include "core/formregistry.h"

namespace tz::reports::packinglist {

// Each key written out here is the class name with a small first letter, as "actPLk7d" for
// ActPLk7d, and none of them occurs twice, so these entries do not depend on their order among
// themselves.
void registerPackingListLayouts()
{
    // Brings in the core tables itself before adding its columns, so the caller need not have
    // registered the core area for the columns to find their tables.
    registerPackingListSchema();
    // The factory hands over a unique_ptr: whoever calls it owns the layout, and nothing here
    // keeps a pointer to it.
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
    // No include above is named after this class, so its declaration comes with another of the
    // included headers. The same holds for the Folvetti, Morlo and Pendraso layouts below.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaNWJ"), [] { return std::make_unique<ActPLDorvaNWJ>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLBrasko"), [] { return std::make_unique<ActPLBrasko>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaDorvaWJ"), [] { return std::make_unique<ActPLDorvaDorvaWJ>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLStabi"), [] { return std::make_unique<ActPLStabi>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLStabiN"), [] { return std::make_unique<ActPLStabiN>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLStabiB"), [] { return std::make_unique<ActPLStabiB>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLFolvetti"), [] { return std::make_unique<ActPLFolvetti>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLMorlo"), [] { return std::make_unique<ActPLMorlo>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLPendraso"), [] { return std::make_unique<ActPLPendraso>(); });
    // An entry of its own beside "actPLFolvetti", with its own class: a change made to one of the
    // two classes does not reach the other through this list.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLFolvettiOLD"),
                                            [] { return std::make_unique<ActPLFolvettiOLD>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLImbWJ"), [] { return std::make_unique<ActPLImbWJ>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLSPELO"), [] { return std::make_unique<ActPLSPELO>(); });
    // The names it registers do not appear in this function, so a search of this list alone misses
    // them.
    registerSlipPL();
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaP"), [] { return std::make_unique<ActPLDorvaP>(); });
    // The compact lists with each piece's defects.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPD"), [] { return std::make_unique<ActPLDorvaPD>(); });
    // The ZG list is a separate class under a separate key, not an option of "actPLDorvaPD"; the
    // caller chooses between them by name.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPDZG"), [] { return std::make_unique<ActPLDorvaPDZG>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLLumaro"), [] { return std::make_unique<ActPLLumaro>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPC"), [] { return std::make_unique<ActPLDorvaPC>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPNet"), [] { return std::make_unique<ActPLDorvaPNet>(); });
    // The minimal lists.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaP3"), [] { return std::make_unique<ActPLDorvaP3>(); });
    // As with the defect lists, the ZG form is chosen by its key and built from its own class.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaP3ZG"),
                                            [] { return std::make_unique<ActPLDorvaP3ZG>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaP2"), [] { return std::make_unique<ActPLDorvaP2>(); });
    // The compact lists with notes and with steam stability.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPN"), [] { return std::make_unique<ActPLDorvaPN>(); });
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPS"), [] { return std::make_unique<ActPLDorvaPS>(); });
    // Notes together with steam stability have their own key as well; asking for "actPLDorvaPN" or
    // "actPLDorvaPS" does not lead here.
    FormRegistry::instance().registerLayout(QStringLiteral("actPLDorvaPSN"), [] { return std::make_unique<ActPLDorvaPSN>(); });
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
