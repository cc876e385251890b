/*
 * Ties form names to functions that build the forms, so that the FormRegistry can create one from
 * its name alone. Registering builds no form: a lambda runs only when its form is asked for, and
 * makes a new one at each call.
 */
#include "core/formregistry.h"
#include "terminals/mobile/formpalmare.h"
#include "terminals/mobile/frmmobile.h"
#include "terminals/mobile/frmmobileinfo.h"
#include "terminals/mobile/frmmobilepezze.h"
#include "terminals/mobile/frmmobilepl.h"

namespace tz::terminals::mobile {

using namespace Qt::StringLiterals;

void registraPalmari()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerForm(u"frmMobile"_s, [](const QString &) -> QWidget * { return new FrmMobile; });
    r.registerForm(u"frmMOBILESiNo"_s, [](const QString &) -> QWidget * { return new FrmMOBILESiNo; });
    r.registerForm(u"frmMobileCASSA"_s, [](const QString &) -> QWidget * { return new FrmMobileCASSA; });
    // This name and FrmCheckPL build the same class; only the profile passed here makes it the
    // handheld or the desk form.
    r.registerForm(u"frmMobilePL"_s,
                   [](const QString &) -> QWidget * { return new FrmControlloPL(ProfiloControllo::Palmare); });
    r.registerForm(u"FrmCheckPL"_s,
                   [](const QString &) -> QWidget * { return new FrmControlloPL(ProfiloControllo::Banco); });
    // This form and frmMobilePLcrea receive the text given with the request; the other lambdas
    // ignore it.
    r.registerForm(u"frmMobileBAGNO"_s, [](const QString &modo) -> QWidget * { return new FrmMobileBAGNO(modo); });
    r.registerForm(u"frmMobilePLcrea"_s,
                   [](const QString &modo) -> QWidget * { return new FrmMobilePLcrea(modo); });
    r.registerForm(u"frmMobileSTABI"_s, [](const QString &) -> QWidget * { return new FrmMobileSTABI; });
    r.registerForm(u"frmMobileINFO"_s, [](const QString &) -> QWidget * { return new FrmMobileINFO; });
    r.registerForm(u"frmMobileBOLLA"_s, [](const QString &) -> QWidget * { return new FrmMobileBOLLA; });
    r.registerForm(u"frmMobileCLI"_s, [](const QString &) -> QWidget * { return new FrmMobileCLI; });
}

} // namespace tz::terminals::mobile
