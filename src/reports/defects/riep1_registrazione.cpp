#include "riep1_registrazione.h"

#include "riep1_altezzebagni.h"
#include "riep1_dife2.h"
#include "riep1_difetti.h"
#include "riep1_pzope.h"
#include "riep1_tabelladifetti.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"

namespace tz::reports {

using namespace Qt::StringLiterals;

namespace {

void registerRiepiloghi1Schema()
{
    // The defect groups: code and description, read for the listing's title.
    TableDef gruppi{u"KQ32_GRPDIF"_s, u"reports"_s, {}, {}};
    gruppi.columns = {
        // The group form takes three characters; the defect codes and the
        // norms hold a group in one (KQ08_GrpDif, KQ11_GruppoDif).
        textCol(u"KQ32_CODICE"_s, 3, u"defect group code"_s),
        textCol(u"KQ32_DESCRIZIONE"_s, 50, u"description of the group"_s),
    };
    SchemaRegistry::instance().addTable(gruppi);
}

} // namespace

void registerRiepiloghi1()
{
    registerRiepiloghi1Schema();
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"actTabellaDifetti"_s, [] { return std::make_unique<ActTabellaDifetti>(); });
    // The master-data forms: the defect codes of one group (its code as the
    // argument, as typed) or, with no argument, the whole table.
    reg.registerQueryJob(u"actTabellaDifetti"_s, [](const QString &, const Params &, const QStringList &args) {
        const std::optional<QString> gruppo = args.isEmpty() ? std::nullopt : std::optional<QString>(args.at(0));
        const rpt::RunResult r = runTabellaDifetti(launcherOutput(), mainConnection(), gruppo);
        if (!r.ok)
            msgBox(u"Errore nella stampa della tabella difetti. ("_s + r.error + u')', Buttons::Ok, Icon::Critical,
                   u"Errore"_s);
        return r.ok;
    });
    reg.registerLayout(u"ActDife2"_s, [] { return std::make_unique<ActDife2>(ActDife2::Profilo::Generale); });
    reg.registerLayout(u"ActDife2p"_s, [] { return std::make_unique<ActDife2>(ActDife2::Profilo::Progressivo); });
    reg.registerLayout(u"actListaRiepilogoAlt"_s, [] { return std::make_unique<ActListaRiepilogoAlt>(); });
    reg.registerLayout(u"ActBagni"_s, [] { return std::make_unique<ActBagni>(); });
    reg.registerLayout(u"ActDifeC"_s, [] { return std::make_unique<ActDifeC>(); });
    reg.registerLayout(u"ActDife3"_s, [] { return std::make_unique<ActDife3>(); });
    reg.registerLayout(u"ActDifeDispo"_s, [] { return std::make_unique<ActDifeDispo>(); });
    reg.registerLayout(u"ActDifeDispo2"_s,
                       [] { return std::make_unique<ActDifeDispo>(ActDifeDispo::Profilo::PackingList); });
    reg.registerLayout(u"actPzOpe"_s, [] { return std::make_unique<ActPzOpe>(); });
}

} // namespace tz::reports
