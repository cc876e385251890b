/*
 * Registers three forms under their names, each with a factory that ignores its text argument and
 * builds a new form without a parent; a static flag makes repeated calls return at once.
 */
#include "frmcampioni.h"
#include "frmprenotazioni.h"
#include "frmprogrammazione.h"
#include "prenotazioni.h"

#include "core/formregistry.h"

namespace tz {

void registraFormPrenotazioni()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    FormRegistry &reg = FormRegistry::instance();
    reg.registerForm(QStringLiteral("FrmCampioni"), [](const QString &) { return new FrmCampioni; });
    reg.registerForm(QStringLiteral("FrmPrenotazioni"), [](const QString &) { return new FrmPrenotazioni; });
    reg.registerForm(QStringLiteral("frmProgrammazione"), [](const QString &) { return new frmProgrammazione; });
}

} // namespace tz
