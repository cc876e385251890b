#include "shipping/shippingarea.h"
#include "shipping/packinglist/stampa/stampapl.h"

#include "core/formregistry.h"
#include "shipping/packinglist/bonifici.h"
#include "shipping/packinglist/form/chiusurapl.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/packinglist.h"
#include "workorders/workordersarea.h"

namespace tz {

void registerShippingArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerWorkordersArea();
    // Each capability of the area adds its tables, forms and jobs here.
    registerPackingListSchema();
    FormRegistry &forms = FormRegistry::instance();
    forms.registerForm(QStringLiteral("frmchkBoN"), [](const QString &) { return new frmchkBoN; });
    forms.registerForm(QStringLiteral("frmBonManuale"), [](const QString &) { return new frmBonManuale; });
    forms.registerForm(QStringLiteral("FrmPackList"), [](const QString &) { return new FrmPackList; });
    pl::installaAgganciChiusuraPL();
    pl::registerStampaPL();
}

} // namespace tz
