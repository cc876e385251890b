/*
 * Registers a factory that builds the delivery-note form on demand.
 */
#include "shipping/ddt/form/registrazionefrmboll.h"

#include "core/formregistry.h"
#include "shipping/ddt/form/frmboll.h"

namespace tz {

void registerFrmBoll()
{
    // Any argument text passed is ignored.
    FormRegistry::instance().registerForm(QStringLiteral("FrmBoll"), [](const QString &) { return new FrmBoll; });
}

} // namespace tz
