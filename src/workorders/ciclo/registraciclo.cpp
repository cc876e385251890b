#include "registraciclo.h"

#include "frmchkchiuse.h"
#include "frmdataeva.h"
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
    // The work-order form's state boxes: "evasa" or "visitata", the number
    // as its row stores it (argomentoNumeroDataEva),
    // "S" when its "Evasa" box is ticked (a visit then dispatches too), and
    // "noto=" with the state letter the boxes stand for (nothing after it:
    // an order of no state).
    reg.registerForm(QStringLiteral("frmdataeva"), [](const QString &argomento) -> QWidget * {
        const QStringList parti = argomento.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parti.size() < 2)
            return nullptr;
        SchedaDataEva scheda{numeroDaArgomentoDataEva(parti[1])};
        for (qsizetype i = 2; i < parti.size(); ++i) {
            if (parti[i] == u"S")
                scheda.evasaSpuntata = true;
            else if (parti[i].startsWith(u"noto="))
                scheda.statoNoto = parti[i].mid(5);
        }
        return new frmdataeva(parti[0], scheda);
    });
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
