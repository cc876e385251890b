#include "printingarea.h"

#include "elencostampe.h"
#include "esportazioni.h"
#include "frmstampedispo.h"
#include "frmstampedispoext.h"
#include "ingressi.h"
#include "pagine.h"
#include "predefiniti.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "reports/lists/liste2schede.h"
#include "reports/lists/registrazione.h"
#include "workorders/archiviodispo.h"
#include "workorders/ciclo/documentichiusura.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// What other areas reach by name: they do not link this one.
void registraIngressi()
{
    FormRegistry &reg = FormRegistry::instance();
    reg.registerForm(u"FrmStampeDispoExt"_s, [](const QString &) -> QWidget * {
        return new stampe::FrmStampeDispoExt(stampe::ImpostazioniStampe::daFile());
    });
    // The station's "Stampa cassa": the crate it asked for.
    reg.registerJob(u"StampaCassa"_s, [](const QString &cassa) {
        stampe::stampaCassa(cassa, stampe::ImpostazioniStampe::daFile());
    });
    // "/ShowPz": the rest of the command line is the work order.
    reg.registerJob(u"StampaMappaDaComando"_s, [](const QString &dispo) {
        stampe::stampaMappaDaComando(dispo, stampe::ImpostazioniStampe::daFile());
    });
    // The piece finder's defect button, with the piece's global number.
    reg.registerJob(u"StampaDifettiPezza"_s, [](const QString &pezza) {
        stampe::stampaDifettiPezza(pezza, stampe::ImpostazioniStampe::daFile());
    });
    // The packing list's defect map of a "VDR" customer: the list's number,
    // then on a line of its own its year.
    reg.registerJob(u"StampaMappaPL"_s, [](const QString &lista) {
        const QStringList parti = lista.split(u'\n');
        stampe::stampaMappaPackingList(parti.value(0), parti.value(1), stampe::ImpostazioniStampe::daFile());
    });
    // The closure check's processing sheet, in the work order's language:
    // it goes to the customer.
    agganciDocumenti().schedaLavorazione = [](const QString &numero) {
        QString errore;
        auto doc = reports::documentoSchedaLav(mainConnection(), ArchivioDispo::sqlSchedaLavorazione(),
                                               ArchivioDispo::parametriSchedaLavorazione(numero),
                                               u"-1"_s, &errore);
        if (!doc)
            msgBox(u"Errore nella stampa della scheda di lavorazione ("_s + errore + u')', Buttons::Ok,
                   Icon::Critical, u"Errore"_s);
        return doc;
    };
    // The closure check's defect sheets, by print code.
    agganciDocumenti().schedaDifetti = [](const QString &codice, const QString &numero, QString *errore) {
        return stampe::schedaDifetti(codice, numero, stampe::ImpostazioniStampe::daFile(), errore);
    };
}

} // namespace

void registerPrintingArea()
{
    // The layouts this area runs, and the columns they read, come first.
    reports::registerReportLayouts();
    registerPrintingSchema();
    stampe::registraFrmStampeDispo();
    registraIngressi();
}

} // namespace tz
