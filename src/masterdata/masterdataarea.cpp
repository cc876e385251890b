#include "masterdataarea.h"

#include "frmoperatore.h"
#include "frmscheda.h"
#include "core/globals.h"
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
    // The record form finds an article by customer and code, and steps
    // through a customer's codes in order.
    registry.addIndex(u"KQ13_ARTICOLI"_s, {u"KQ13_IX_CLIART"_s, {u"KQ13_CODCLI"_s, u"KQ13_CODART"_s}, false});
    registry.addColumns(u"KQ08_TABDIFETTI"_s, {
        textCol(u"KQ08_TIPO"_s, 5, u"how the defect maps draw the code: 0 box, 1 lengthened box, other hairline"_s),
        intCol(u"KQ08_GRAVE"_s, u"seriousness of the defect code: the higher, the more it decides a piece's nature"_s),
    });
    // The personnel statistics' rates, per minute of work.
    registry.addColumns(u"KQ06_OPERATORI"_s, {
        moneyCol(u"KQ06_COSTO1"_s, u"cost of a minute of ordinary work"_s),
        moneyCol(u"KQ06_COSTO2"_s, u"cost of a minute of overtime"_s),
        moneyCol(u"KQ06_COSTO3"_s, u"cost of a minute of Sunday overtime"_s),
        moneyCol(u"KQ06_COSTO4"_s, u"a fourth rate, kept as stored"_s),
        intCol(u"KQ06_COSTO5"_s, u"minutes of a fixed working day (480 with fixed hours, else 0)"_s),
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
    FormRegistry::instance().registerForm(u"FrmOperatore"_s, [](const QString &) -> QWidget * {
        return new masterdata::FrmOperatore(mainConnection());
    });
    anaRegisterLayouts();
}

} // namespace tz
