#include "coreforms.h"

#include "core/formregistry.h"
#include "core/frmclear.h"
#include "core/frmgest.h"
#include "core/frmgestionestampe.h"
#include "core/frmpulisci.h"
#include "core/frmsetupadmin.h"

namespace tz {

void registerShellForms()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerForm(QStringLiteral("frmGest"), [](const QString &) -> QWidget * {
        // A workstation that is not authorised gets no main menu: the
        // refusal was said, and the start routine ends the program.
        if (!AutorizzaPostazione())
            return nullptr;
        return new frmGest;
    });
    r.registerForm(QStringLiteral("frmSetupAdmin"), [](const QString &) { return new frmSetupAdmin; });
    r.registerForm(QStringLiteral("frmGestioneStampe"), [](const QString &) { return new frmGestioneStampe; });
    r.registerForm(QStringLiteral("frmClear"), [](const QString &) { return new frmClear; });
    r.registerForm(QStringLiteral("FrmPulisci"), [](const QString &) { return new FrmPulisci; });
}

} // namespace tz
