#include "exchange/exchangearea.h"

#include "core/formregistry.h"
#include "exchange/import/frmdispoin.h"
#include "workorders/workordersarea.h"

namespace tz {

void registerExchangeArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The work orders, origin pieces and articles an import writes are the
    // work-order area's tables.
    registerWorkordersArea();
    FormRegistry::instance().registerForm(QStringLiteral("frmDispoIN"), [](const QString &) { return new frmDispoIN; });
}

} // namespace tz
