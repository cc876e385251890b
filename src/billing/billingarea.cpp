#include "billing/billingarea.h"

#include "billing/demofatturazione.h"
#include "billing/frmfatturawizard.h"
#include "billing/frmfattura.h"
#include "billing/frmscadenze.h"
#include "billing/movmoc.h"
#include "billing/scambio/frmsowre.h"
#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "reports/billing/registrazionefatt.h"
#include "reports/lists/actscade.h"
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
    registraDemoFatturazione();
    FormRegistry::instance().registerForm(QStringLiteral("frmMOVMOCs"),
                                          [](const QString &) { return new frmMOVMOCs; });
    FormRegistry::instance().registerForm(QStringLiteral("frmScadenze"), [](const QString &) { return new frmScadenze; });
    FormRegistry::instance().registerLayout(QStringLiteral("ActScade"), [] { return std::make_unique<reports::ActScade>(); });
    FormRegistry::instance().registerForm(QStringLiteral("frmFattura"), [](const QString &) -> QWidget * { return frmFattura::inPrimoPiano(); });
    // The site exchange of /EXPORT ("E") and /IMPORT ("I"): the argument is its operation.
    FormRegistry::instance().registerForm(QStringLiteral("frmSowre"), [](const QString &arg) { return new frmSowre(arg); });
    // The note dialog's argument: the due date's key, five numbers separated by commas.
    FormRegistry::instance().registerForm(QStringLiteral("frmScadenzeModi"), [](const QString &arg) {
        ChiaveScadenza k{};
        const QStringList parti = arg.split(QLatin1Char(','));
        for (int i = 0; i < 5 && i < parti.size(); ++i)
            k[i] = parti[i].trimmed().toLongLong();
        return new frmScadenzeModi(k);
    });
    registerFatturaWizardForms();
    // The landscape invoice detail charges the tests by the first-test pair
    // of the invoicing form while it is loaded.
    reports::billing::impostaFontePrimaProvaDETFA([]() -> std::optional<reports::billing::CoppiaPrimaProva> {
        frmFattura *f = frmFattura::aperta();
        if (!f)
            return std::nullopt;
        return reports::billing::CoppiaPrimaProva{f->parametri().txtContab[14], f->parametri().txtCodPrimaProva};
    });
}

} // namespace tz
