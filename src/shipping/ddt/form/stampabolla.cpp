// The print run of a delivery note: query of the layout option, preview,
// portal copy, grid of the rows; and the hand-over to the mailing form.
#include "shipping/ddt/form/gestionebolle.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/formregistry.h"
#include "core/frmztgrid.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"
#include "reports/shipping/layoutbolla.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace tz::bolle {

using namespace Qt::StringLiterals;

namespace {

QString sbImpostazione(const ServiziStampaBolla &s, const QString &sezione, const QString &chiave)
{
    return s.impostazione ? s.impostazione(sezione, chiave) : LeggiIni(pathZeriradIni(), sezione, chiave);
}

std::unique_ptr<rpt::Report> sbLayout(const ServiziStampaBolla &s, const QString &classe)
{
    return s.creaLayout ? s.creaLayout(classe) : FormRegistry::instance().createLayout(classe);
}

void sbMostra(rpt::Report &l, std::initializer_list<const char16_t *> nomi)
{
    for (const char16_t *n : nomi)
        l.trySet(QString::fromUtf16(n), u"Visible"_s, true);
}

// A fresh instance of the option's layout on the query, with the options of
// the page and the run's switches.
std::unique_ptr<rpt::Report> sbPrepara(const RichiestaStampa &r, const ServiziStampaBolla &s, const QueryBolla &q,
                                       bool perPdf, QString *errore)
{
    auto l = sbLayout(s, classeLayout(r.modulo));
    if (!l)
        return l;
    l->dataControl.connectionString = s.conn();
    l->dataControl.source = q.sql;
    l->dataControl.params = q.params;
    if (auto *lb = dynamic_cast<reports::shipping::LayoutBolla *>(l.get()))
        lb->imposta(r.parametri);
    if (!applicaInterruttori(*l, r, s, perPdf, errore))
        return nullptr;
    return l;
}

} // namespace

QString ServiziStampaBolla::conn() const
{
    return connessione.isEmpty() ? mainConnection() : connessione;
}

bool applicaInterruttori(rpt::Report &l, const RichiestaStampa &r, const ServiziStampaBolla &s, bool perPdf,
                         QString *errore)
{
    switch (r.modulo) {
    case Modulo::Standard:
        if (r.chkordine)
            sbMostra(l, {u"txtordine", u"txtordine2"});
        if (r.chkartcli) {
            sbMostra(l, {u"txtartcli", u"txtartcli2", u"txtordine", u"txtordine2"});
            // The customer reference, where the customer's parameters ask
            // for it; not on the portal copy.
            if (!perPdf && sbImpostazione(s, u"Zerirad"_s, u"IdPezza"_s) != u"generale") {
                // The customer the work order's code names, as every reader
                // of a customer's parameters takes it: the row kept under
                // code 0 is nobody's.
                const int64_t cliente = codiceDelCliente(r.clienteDatPezze);
                DbValue f;
                if (cliente > 0) {
                    // A flag that cannot be read is no "no": the note would
                    // leave without the reference its customer asks for.
                    Query q(s.conn());
                    if (!q.exec(u"SELECT KQ12_FLARTCLI FROM KQ12_CLINORM WHERE KQ12_CODCLI_KQ01 = ?"_s,
                                {static_cast<long long>(cliente)})) {
                        if (errore)
                            *errore = u"lettura dei parametri del cliente non riuscita: "_s + q.lastError();
                        return false;
                    }
                    if (q.next())
                        f = q.value(0);
                }
                if (f.isText() && f.text() == u"A")
                    sbMostra(l, {u"RD5"});
            }
        }
        break;
    case Modulo::PerArticolo:
        if (r.chkartcli) {
            sbMostra(l, {u"txtartcli", u"txtartcli2", u"txtordine", u"txtordine2"});
            const int sinistra = l.tryGet(u"txtordine"_s, u"Left"_s).toInt() + 2500;
            l.trySet(u"txtordine"_s, u"Left"_s, sinistra);
            l.trySet(u"txtordine2"_s, u"Left"_s, sinistra + 2000);
        }
        if (r.chkordine)
            sbMostra(l, {u"txtordine", u"txtordine2"});
        break;
    case Modulo::OrdineCliente: break;
    case Modulo::ArticoloBagno:
        if (r.chkartcli) {
            sbMostra(l, {u"txtartcli", u"txtartcli2", u"fldstamp", u"fldstamp2"});
            l.trySet(u"fldstamp"_s, u"Text"_s, u"Ordine:"_s);
        }
        if (sbImpostazione(s, u"PL"_s, u"WJ"_s) == u"WJ")
            sbMostra(l, {u"fldstamp", u"fldstamp2"});
        if (r.chkDispoCli) {
            l.trySet(u"fldstamp"_s, u"Text"_s, u"Dispo cli:"_s);
            l.trySet(u"fldstamp2"_s, u"DataField"_s, u"KQ01_DISPOCLI"_s);
        }
        break;
    case Modulo::PerPackingList:
        if (r.chkartcli)
            sbMostra(l, {u"txtartcli", u"txtartcli2", u"fldstamp", u"fldstamp2"});
        break;
    }
    return true;
}

EsitoStampa eseguiStampa(const RichiestaStampa &r, const ServiziStampaBolla &servizi)
{
    EsitoStampa e;
    // zerirad.ini read once for the run. One that stands but cannot be read
    // is no file without keys: the note would print the accounting
    // package's customer of the code where the register's destination
    // stands, and its articles without their composition.
    ServiziStampaBolla s = servizi;
    if (!s.impostazione) {
        bool illeggibile = false;
        const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
        if (illeggibile) {
            e.errore = u"Impossibile leggere zerirad.ini: la bolla non è stata stampata."_s;
            msgBox(e.errore, Buttons::Ok, Icon::Warning);
            return e;
        }
        s.impostazione = [zerirad](const QString &sezione, const QString &chiave) {
            return zerirad.value(sezione, chiave);
        };
    }
    const QString conn = s.conn();
    OpzioniQuery o;
    o.modulo = r.modulo;
    o.compoDDT = sbImpostazione(s, u"Varie"_s, u"CompoDDT"_s) == u"s";
    o.soloCli = r.chkSoloCli;
    o.dispoCli = r.chkDispoCli;
    const auto q = queryStampa(Database::dialect(conn), o, r.numero, r.anno);
    if (!q) {
        e.errore = u"Nessuna bolla caricata: numero e anno della bolla devono essere numeri."_s;
        msgBox(e.errore, Buttons::Ok, Icon::Warning);
        return e;
    }

    if (r.indice == 1) {
        if (s.griglia)
            s.griglia(u"Dati disponibili per Bolla"_s, q->sql, q->params);
        else
            frmZTgrid::Apri(u"Dati disponibili per Bolla"_s, q->sql, u"ESCLUSIVO"_s, false, q->params);
        return e;
    }

    rpt::QtOutputSink qt;
    rpt::OutputSink &uscita = s.uscita ? *s.uscita : static_cast<rpt::OutputSink &>(qt);
    const QString classe = classeLayout(r.modulo);
    QString erroreInterruttori;
    auto layout = sbPrepara(r, s, *q, false, &erroreInterruttori);
    if (!erroreInterruttori.isEmpty()) {
        e.errore = erroreInterruttori;
        erroreDb(u"Errore nella stampa della bolla."_s, erroreInterruttori);
        return e;
    }
    if (!layout) {
        e.errore = u"Layout %1 non ancora disponibile"_s.arg(classe);
        msgBox(e.errore, Buttons::Ok, Icon::Information);
        return e;
    }
    // The hourglass only while the layout runs: the preview and the messages
    // below get the normal pointer back.
    rpt::RunResult rr;
    {
        Clessidra clessidra;
        rr = layout->run();
    }
    if (!rr.ok) {
        e.errore = rr.error;
        erroreDb(u"Errore nella stampa della bolla."_s, rr.error);
        return e;
    }
    uscita.preview(layout->document());
    e.anteprima = true;

    if (!r.chkPDF)
        return e;
    // The portal copy: a second instance on the same query. The print
    // stands whatever becomes of it.
    const QString file = percorsoPdfPortale(r.pdfPortale);
    const QString cartella = QFileInfo(file).absolutePath();
    if (r.pdfPortale.trimmed().isEmpty() || !QDir(cartella).exists()) {
        e.errore = u"Cartella del PDF per il portale non trovata: "_s + QDir::toNativeSeparators(cartella);
        msgBox(e.errore, Buttons::Ok, Icon::Warning);
        return e;
    }
    QString errore;
    {
        Clessidra clessidra;
        auto copia = sbPrepara(r, s, *q, true, &errore);
        const rpt::RunResult rc = copia ? copia->run() : rpt::RunResult{};
        errore = rc.error;
        e.pdfScritto = rc.ok && uscita.pdf(copia->document(), file, &errore);
    }
    if (!e.pdfScritto) {
        e.errore = u"Impossibile scrivere il PDF per il portale %1: %2"_s.arg(QDir::toNativeSeparators(file), errore);
        msgBox(e.errore, Buttons::Ok, Icon::Warning);
    }
    return e;
}

QString argomentiMailBolla(const QString &pdf, const QString &numero, const QString &anno)
{
    return componiArgomenti({{u"pdf"_s, pdf}, {u"numero"_s, numero}, {u"anno"_s, anno}});
}

bool apriMailBolla(const QString &pdf, const QString &numero, const QString &anno)
{
    QWidget *w = FormRegistry::instance().create(u"FrmMailBolle"_s, argomentiMailBolla(pdf, numero, anno));
    if (!w) {
        if (!FormRegistry::instance().hasForm(u"FrmMailBolle"_s))
            msgBox(u"FrmMailBolle: "_s + QString::fromUtf16(u"Non ancora disponibile"), Buttons::Ok,
                   Icon::Information);
        return false;
    }
    showModal(w);
    delete w;
    return true;
}

} // namespace tz::bolle
