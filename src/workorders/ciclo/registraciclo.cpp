#include "registraciclo.h"

#include "frmchkchiuse.h"
#include "frmevasione.h"
#include "frmlistadispo.h"
#include "frmpuliscidispochiuse.h"
#include "schemaciclo.h"

#include "core/formregistry.h"

namespace tz {

void registerWorkordersCiclo()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerCicloSchema();
    FormRegistry &reg = FormRegistry::instance();
    reg.registerForm(QStringLiteral("FrmEvasione"), [](const QString &) { return new FrmEvasione; });
    reg.registerForm(QStringLiteral("frmPulisciDispoChiuse"), [](const QString &) { return new frmPulisciDispoChiuse; });
    reg.registerForm(QStringLiteral("frmlistadispo"), [](const QString &) { return new frmlistadispo; });
    reg.registerForm(QStringLiteral("FrmChkChiuse"), [](const QString &) -> QWidget * {
        auto *f = new FrmChkChiuse;
        // The search comes before the form shows; no choice, no form.
        if (!f->cmdTrova_Click()) {
            delete f;
            return nullptr;
        }
        return f;
    });
}

} // namespace tz
