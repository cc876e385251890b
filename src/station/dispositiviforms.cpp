/*
 * Hands the form registry four factories keyed by name; each builds a new form when invoked and
 * ignores the text it is passed.
 */
#include "dispositiviforms.h"

#include "core/formregistry.h"
#include "frmanteprima.h"
#include "frmconfig.h"
#include "frmsetuplocal.h"
#include "frmwinsocket.h"

namespace tz {

void registerStationDevices()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a later call returns above without repeating them.
    done = true;
    auto &r = FormRegistry::instance();
    r.registerForm(QStringLiteral("frmSetupLocal"), [](const QString &) { return new frmSetupLocal; });
    r.registerForm(QStringLiteral("FrmConfig"), [](const QString &) { return new FrmConfig; });
    r.registerForm(QStringLiteral("frmWinSocket"), [](const QString &) { return new frmWinSocket; });
    r.registerForm(QStringLiteral("frmAnteprima"), [](const QString &) { return new frmAnteprima; });
}

} // namespace tz
