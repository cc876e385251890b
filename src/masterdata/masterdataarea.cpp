#include "masterdataarea.h"

#include "frmscheda.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "reports/lists/elenchitabelle.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

void anaRegisterSchema()
{
    SchemaRegistry &registry = SchemaRegistry::instance();
    // The divisions stand among the work-order tables.
    registerWorkOrderTables(registry);
    registry.addColumns(u"KQ08_TABDIFETTI"_s, {
        intCol(u"KQ08_TIPO"_s, u"0 weft, 1 warp: how the defect maps draw the defect"_s),
        intCol(u"KQ08_GRAVE"_s, u"severity; the defect summaries list the highest first"_s),
    });
}

void anaRegisterLayouts()
{
    // The table listings the master-data forms and the set-up print.
    FormRegistry &reg = FormRegistry::instance();
    reg.registerLayout(u"actCommenti"_s, [] { return std::make_unique<reports::actCommenti>(); });
    reg.registerLayout(u"ActUtenti"_s, [] { return std::make_unique<reports::ActUtenti>(); });
    reg.registerLayout(u"ActControlloPOS"_s, [] { return std::make_unique<reports::ActControlloPOS>(); });
}

} // namespace

void registerMasterdataArea()
{
    anaRegisterSchema();
    masterdata::registerMasterdataForms();
    anaRegisterLayouts();
}

} // namespace tz
