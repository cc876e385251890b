#include "masterdataarea.h"

#include "frmoperatore.h"
#include "frmscheda.h"
#include "frmwebuser.h"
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
    // clang-format off
    registry.addColumns(u"KQ08_TABDIFETTI"_s, {
        intCol(u"KQ08_GRAVE"_s, u"seriousness of the defect code: the higher, the more it decides a piece's nature"_s),
    });
    // clang-format on
    // The customers' web portal reads its users from here and writes its
    // access log; this system keeps the users and only reads the log.
    {
        TableDef t{u"KQ18_WEBUSER"_s, u"masterdata"_s, {}, {}};
        t.columns = {
            identityCol(u"KQ18_ID"_s),
            intCol(u"KQ18_CODCLI"_s, u"customer code of the accounting package"_s),
            textCol(u"KQ18_USER"_s, 20, u"user name at the portal"_s),
            textCol(u"KQ18_PASSWORD"_s, 20, u"portal password, in the form the portal reads it"_s),
            textCol(u"KQ18_DESCRIZIONE"_s, 50),
            intCol(u"KQ18_LIVELLO"_s, u"access level, as the portal reads it"_s),
            textCol(u"KQ18_EMAIL"_s, 100),
            textCol(u"KQ18_Deposito"_s, 10, u"warehouse code of the accounting package"_s),
        };
        registry.addTable(t);
    }
    {
        TableDef t{u"KQ22_LOG"_s, u"masterdata"_s, {}, {}};
        t.columns = {
            identityCol(u"KQ22_ID"_s),
            dateCol(u"KQ22_DATA"_s),
            textCol(u"KQ22_ORA"_s, 8),
            textCol(u"KQ22_USER_KQ08"_s, 20),
            intCol(u"KQ22_CODCLI"_s),
            textCol(u"KQ22_OGGETTO"_s, 50, u"what was accessed; the portal's own rows hold \"eTarnoZT\""_s),
        };
        registry.addTable(t);
    }
    // The personnel statistics' rates, per minute of work.
    // clang-format off
    registry.addColumns(u"KQ06_OPERATORI"_s, {
        moneyCol(u"KQ06_COSTO1"_s, u"cost of a minute of ordinary work"_s),
        moneyCol(u"KQ06_COSTO2"_s, u"cost of a minute of overtime"_s),
        moneyCol(u"KQ06_COSTO3"_s, u"cost of a minute of Sunday overtime"_s),
        moneyCol(u"KQ06_COSTO4"_s, u"a fourth rate, kept as stored"_s),
        moneyCol(u"KQ06_COSTO5"_s, u"minutes of a fixed working day (480 with fixed hours, else 0)"_s),
    });
    // clang-format on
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
    FormRegistry::instance().registerForm(u"frmWebUser"_s, [](const QString &) -> QWidget * {
        return new masterdata::frmWebUser(mainConnection());
    });
    anaRegisterLayouts();
}

} // namespace tz
