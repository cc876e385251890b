/*
 * Enters fourteen dialog classes in the form registry, each as a text name paired with a function
 * that creates the dialog. Nothing is built while registering: a dialog comes into being only when
 * its function is called. An opener that goes by name therefore needs this to have run first.
 */
#include "coreforms.h"

#include "core/domande.h"
#include "core/formregistry.h"
#include "core/frmlistartf.h"
#include "core/frmscoper.h"
#include "core/frmselezionadata.h"
#include "core/frmsemaforo.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"

namespace tz {

// The shared dialogs under the names other forms know them by. Callers
// normally use their typed entry points (Apri, CercaStr, Domanda3, ...);
// the registry serves openers that go by name.
void registerDialogForms()
{
    FormRegistry &r = FormRegistry::instance();
    // The function ignores its text argument and returns a new dialog without a parent, keeping no
    // pointer to it, so whoever receives it has to see to its lifetime. The name is a plain string
    // that the compiler does not check against the class: renaming a class leaves its key as it
    // was, and a changed key must be changed at the openers too.
    r.registerForm(QStringLiteral("frmZTricerca"), [](const QString &) { return new frmZTricerca; });
    r.registerForm(QStringLiteral("frmZTricercaGrande"), [](const QString &) { return new frmZTricercaGrande; });
    r.registerForm(QStringLiteral("frmZTricercaINDI"), [](const QString &) { return new frmZTricercaINDI; });
    r.registerForm(QStringLiteral("frmZTricerca2"), [](const QString &) { return new frmZTricerca2; });
    r.registerForm(QStringLiteral("frmZTgrid"), [](const QString &) { return new frmZTgrid; });
    r.registerForm(QStringLiteral("frmSelezionaData"), [](const QString &) { return new frmSelezionaData; });
    r.registerForm(QStringLiteral("FrmDomanda"), [](const QString &) { return new FrmDomanda; });
    r.registerForm(QStringLiteral("FrmDomandaNO"), [](const QString &) { return new FrmDomandaNO; });
    r.registerForm(QStringLiteral("FrmDomanda5"), [](const QString &) { return new FrmDomanda5; });
    r.registerForm(QStringLiteral("FrmDomanda15"), [](const QString &) { return new FrmDomanda15; });
    r.registerForm(QStringLiteral("FrmScOper"), [](const QString &) { return new FrmScOper; });
    r.registerForm(QStringLiteral("FrmScOperBig"), [](const QString &) { return new FrmScOperBig; });
    r.registerForm(QStringLiteral("FrmSemaforo"), [](const QString &) { return new FrmSemaforo; });
    r.registerForm(QStringLiteral("FrmListaRTF"), [](const QString &) { return new FrmListaRTF; });
}

} // namespace tz
