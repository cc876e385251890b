#include "billing/billingarea.h"

#include "billing/movmoc.h"
#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "shipping/shippingarea.h"

namespace tz {

void registerBillingArea()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerShippingArea();
    registerBillingSchema(SchemaRegistry::instance());
    FormRegistry::instance().registerForm(QStringLiteral("frmMOVMOCs"),
                                          [](const QString &) { return new frmMOVMOCs; });
}

} // namespace tz
