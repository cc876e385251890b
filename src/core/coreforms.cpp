/*
 * Registers the start-up forms by name, each with a function that creates a new one, then the
 * dialog and shell forms; repeated calls do nothing.
 */
#include "coreforms.h"

#include "core/formregistry.h"
#include "core/frmabout.h"
#include "core/frmconfiggen.h"

namespace tz {

void registerCoreForms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    FormRegistry &r = FormRegistry::instance();
    r.registerForm(QStringLiteral("frmAbout"), [](const QString &) { return new frmAbout; });
    r.registerForm(QStringLiteral("frmConfigGEN"), [](const QString &) { return new frmConfigGEN; });
    registerDialogForms();
    registerShellForms();
}

} // namespace tz
