/*
 * Turns the chosen sheet names of one register entry into printed or previewed reports.
 * stampaSelezione checks the templates, has the rows registered and calls StampaReport for each
 * name, which builds the report through preparaSchedaRegistro, runs it and hands the document to
 * the output sink. One StampaRegistro goes through all of it, so the registered date and the
 * printed one come from the same moment.
 */
#include "stamparegistro.h"

#include "lab/registroprove/registroprove.h"

#include "core/formattazione.h"
#include "core/formregistry.h"
#include "platform/report/format.h"
#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// True when the name needs an RTF template. The comparison is exact, so callers trim the name
// first; an empty name or the sample attachment prints the bare layout.
bool stampaRegNomeModello(const QString &nome)
{
    return !nome.isEmpty() && nome != kAllegatoCampioni;
}

} // namespace

std::unique_ptr<rpt::Report> preparaSchedaRegistro(const QString &connessione, const StampaRegistro &s,
                                                   const QString &pRep)
{
    const QString nome = pRep.trimmed();
    std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(u"actSchedaProvaTEST"_s);
    if (!r) {
        msgBox(u"Layout actSchedaProvaTEST non disponibile"_s, Buttons::Ok, Icon::Critical, u"Registro Prove"_s);
        return nullptr;
    }
    if (stampaRegNomeModello(nome)) {
        const QString file = fileModello(s.cartella, nome);
        auto *testo = r->find<rpt::RichText>(u"TestoRTF"_s);
        // One message covers three failures: no TestoRTF control, no such file, or an RTF that
        // does not load. The file is tested again here because it can vanish after the selection's
        // check.
        if (!testo || !QFileInfo(file).isFile() || !testo->loadRtf(file)) {
            msgBox(u"Impossibile leggere il modello della scheda: "_s + file, Buttons::Ok, Icon::Warning,
                   u"Registro Prove"_s);
            return nullptr;
        }
    }
    r->dataControl.connectionString = connessione;
    r->dataControl.source = u"SELECT WKPR0000.* FROM WKPR0000 WHERE WKPR_ID = ?"_s;
    r->dataControl.params = {DbValue(static_cast<long long>(s.id))};
    // Copied by value into the lambda, which the report keeps and may call after the caller's s is
    // gone.
    const QDateTime quando = s.quando;
    r->env.now = [quando] { return quando; };
    r->trySet(u"Field7"_s, u"Text"_s, nome);
    r->trySet(u"Field8"_s, u"Text"_s, s.cliente.trimmed());
    r->trySet(u"lblData"_s, u"Caption"_s,
              prefissoStampaScheda(nome) + rpt::formatValue(DbValue(quando), u"dd/mm/yyyy"_s) + u" alle ore "_s
                  + rpt::formatValue(DbValue(quando), u"hh:mm:ss"_s) + u" da "_s + s.utente.trimmed());
    return r;
}

bool StampaReport(rpt::OutputSink &uscita, const QString &connessione, const StampaRegistro &s, const QString &pRep,
                  int anteprima)
{
    std::unique_ptr<rpt::Report> r = preparaSchedaRegistro(connessione, s, pRep);
    if (!r)
        return false;
    const rpt::RunResult esito = r->run();
    if (!esito.ok) {
        erroreDb(u"Errore nella stampa della scheda "_s + pRep.trimmed(), esito.error);
        return false;
    }
    // A preview counts as done once handed over; only direct printing reports an error here.
    if (anteprima != 0) {
        uscita.preview(r->document());
        return true;
    }
    QString errore;
    if (!uscita.print(r->document(), &errore)) {
        msgBox(u"Errore nella stampa della scheda "_s + pRep.trimmed() + u": "_s + errore, Buttons::Ok, Icon::Critical,
               u"Registro Prove"_s);
        return false;
    }
    return true;
}

bool stampaSelezione(RegistroProve &registro, rpt::OutputSink &uscita, const QString &connessione,
                     const StampaRegistro &s, const QStringList &selezionati, int indice)
{
    bool registra = true;
    if (indice != 0)
        registra = msgBox(u"Si desidera registrare il test che verrà visualizzato ?"_s, Buttons::YesNo, Icon::None,
                          u"Visualizza Test"_s) == Answer::Yes;
    if (selezionati.isEmpty())
        return true;
    // Every template first: nothing is registered for a sheet that cannot print.
    for (const QString &voce : selezionati) {
        const QString nome = voce.trimmed();
        if (!stampaRegNomeModello(nome))
            continue;
        // modelloPresente has already shown its message, so this leaves silently.
        if (modelloPresente(s.cartella, nome).isEmpty())
            return false;
    }
    // An id of 0 or less skips the registration but still prints. A failed registration stops
    // before the first sheet.
    if (registra && s.id > 0 && !registro.registraStampe(s.id, selezionati, s.quando.date(), s.utente))
        return false;
    bool ok = true;
    for (const QString &voce : selezionati) {
        QCoreApplication::processEvents();
        // The call stands left of &&, so one failure does not stop the others: if the second of
        // three sheets fails, the third is still tried and the result is false.
        ok = StampaReport(uscita, connessione, s, voce, indice) && ok;
    }
    return ok;
}

} // namespace tz::lab
