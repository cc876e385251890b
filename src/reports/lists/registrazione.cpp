/*
 * Fills the form registry with the report layouts and the jobs that print them, and declares the
 * table columns the lists read. Registration stores only factories and lambdas: a layout is built,
 * the connection asked for and the output chosen when a job runs. The jobs defined here pass their
 * run through one path, which picks the current output, runs the layout and turns a failed result
 * into a message box. The output is a pointer shared by the whole program, so installing a sink
 * redirects jobs that are already registered.
 */
#include "registrazione.h"

#include "actdispochiu.h"
#include "actrito.h"
#include "acttest.h"
#include "actshowtab.h"
#include "elenchidispo.h"
#include "elenchitabelle.h"
#include "elenco.h"
#include "liste1elenco.h"
#include "liste2schede.h"
#include "liste3scheda.h"

#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "reports/billing/registrazionefatt.h"
#include "reports/defects/riep2registrazione.h"
#include "reports/defects/riep3registrazione.h"
#include "reports/defects/riepbagni.h"
#include "reports/defects/scheda.h"
#include "reports/defects/riep1_registrazione.h"
#include "reports/defects/mappadati.h"
#include "reports/defects/mappawj.h"
#include "reports/packinglist/registrazionepl.h"
#include "reports/shipping/listebolle.h"
#include "reports/shipping/registrazionebolle.h"
#include "reports/shipping/riepiloghibolle.h"

#include <utility>

namespace tz::reports {

namespace {

rpt::OutputSink *g_sink = nullptr;

// Runs a launcher on the output in use.
template <class F>
rpt::RunResult sullUscita(F lancia)
{
    // Asked at each launch, so a sink installed or removed between two runs takes effect on the
    // next one.
    return lancia(launcherOutput());
}

// Shows a failed run to the user and passes the outcome on, so a launcher can report and return in
// one expression. The engine's error follows the sentence in brackets: "Errore nella stampa delle
// disposizioni chiuse." with error "xyz" reads "Errore nella stampa delle disposizioni chiuse.
// (xyz)".
bool segnalaErrore(const rpt::RunResult &r, const QString &frase)
{
    if (!r.ok)
        msgBox(frase + QStringLiteral(" (") + r.error + u')', Buttons::Ok, Icon::Critical, QStringLiteral("Errore"));
    return r.ok;
}

bool stampaDisposizioniChiuse(const QString &sql, const Params &params)
{
    // Nothing given: what the closed-work-order monitor lists.
    const bool predefinita = sql.trimmed().isEmpty();
    // The text and its bound values are chosen together: with a blank SQL, even one of spaces
    // only, the values passed in are dropped, since they would not belong to the monitor's query.
    const QueryComposta monitor = predefinita ? queryDisposizioniChiuse() : QueryComposta{};
    const QString source = predefinita ? monitor.sql : sql;
    const Params valori = predefinita ? monitor.params : params;
    return segnalaErrore(sullUscita([&](rpt::OutputSink &s) {
                             return runActDispoChiu(s, mainConnection(), source, valori);
                         }),
                         QStringLiteral("Errore nella stampa delle disposizioni chiuse."));
}

} // namespace

// The returned sink lets a caller nest its own: keep the result, run, then pass it back here. The
// sink must stay alive as long as it is installed, because only its address is held.
rpt::OutputSink *setLauncherSink(rpt::OutputSink *sink)
{
    return std::exchange(g_sink, sink);
}

rpt::OutputSink *launcherSink()
{
    return g_sink;
}

rpt::OutputSink &launcherOutput()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. A reference to an installed sink lasts only as long as that sink.
    static rpt::QtOutputSink qt;
    return g_sink ? *g_sink : qt;
}

void registerListsSchema()
{
    registerCoreArea(); // the table first, with its own group
    SchemaRegistry &registry = SchemaRegistry::instance();
    registry.addColumns(QStringLiteral("KQ01_SCHEDE"),
                        {dateCol(QStringLiteral("KQ01_D_VISITATA"),
                                 QStringLiteral("date the work order was closed (state C)"))});
    // The article sheets of the customers, owned in full by the master data:
    // here only what the colour folder reads.
    TableDef articoli{QStringLiteral("KQ13_ARTICOLI"), QStringLiteral("reports"), {}, {}};
    articoli.columns = {
        moneyCol(QStringLiteral("KQ13_CODCLI"), QStringLiteral("customer code, a number (KQ12_CodCli_KQ01)")),
        textCol(QStringLiteral("KQ13_CODART"), 25, QStringLiteral("article code")),
        textCol(QStringLiteral("KQ13_DESCRIZIONE"), 50, QStringLiteral("article description (a work order's KQ01_ARTICOLO)")),
        textCol(QStringLiteral("KQ13_CCOLORE"), 10, QStringLiteral("colour folder code; empty when none")),
    };
    registry.addTable(articoli);
}

// Declares the lists' columns itself, so a caller needs no separate call to registerListsSchema.
void registerReportLayouts()
{
    registerListsSchema();
    packinglist::registerPackingListLayouts();
    shipping::registerDeliveryNoteLayouts();
    shipping::registerListeBolle();
    billing::registerBillingLayouts();
    shipping::registerRiepiloghiBolle();
    defects::registerRiepiloghi2();
    defects::registerRiepiloghi3();
    defects::registerRiepilogoBagni();
    registerListe1();
    registerListe2();
    registerListe3();
    registerSchedeDifetti();
    registerRiepiloghi1();
    mappa::registerMappeDifetti();
    registerMappeWJ();
    FormRegistry &reg = FormRegistry::instance();
    // The work-order lists the print forms run by class name.
    reg.registerLayout(QStringLiteral("ActDispo"), [] { return std::make_unique<ActDispo>(); });
    reg.registerLayout(QStringLiteral("ActGiaRe"), [] { return std::make_unique<ActGiaRe>(); });
    reg.registerLayout(QStringLiteral("ActGant2"), [] { return std::make_unique<ActGant2>(); });
    reg.registerLayout(QStringLiteral("ActGant3"), [] { return std::make_unique<ActGant3>(); });
    reg.registerLayout(QStringLiteral("ActRITO"), [] { return std::make_unique<ActRITO>(); });
    reg.registerLayout(QStringLiteral("ActTest"), [] { return std::make_unique<ActTest>(); });
    // The argument is ignored and the result dropped: a failure reaches the user only through the
    // message box.
    reg.registerJob(QStringLiteral("ActShowTab"), [](const QString &) {
        segnalaErrore(sullUscita([](rpt::OutputSink &s) { return runActShowTab(s, mainConnection()); }),
                      QStringLiteral("Errore nella stampa dell'elenco tabelle."));
    });
    reg.registerJob(QStringLiteral("ActDispoChiu"), [](const QString &sql) { stampaDisposizioniChiuse(sql, {}); });
    // The same name as the plain job above, but this form takes bound values and tells its caller
    // whether the run succeeded.
    reg.registerQueryJob(QStringLiteral("ActDispoChiu"), [](const QString &sql, const Params &params, const QStringList &) {
        return stampaDisposizioniChiuse(sql, params);
    });
    reg.registerQueryJob(QStringLiteral("ActCLI"), [](const QString &sql, const Params &params, const QStringList &) {
        return segnalaErrore(sullUscita([&](rpt::OutputSink &s) {
                                 // A fresh layout for each run, alive until runElenco returns, so
                                 // nothing set on it carries over to the next.
                                 ActCLI layout;
                                 return runElenco(layout, s, mainConnection(), sql, params);
                             }),
                             QStringLiteral("Errore nella stampa dei parametri clienti."));
    });
    reg.registerQueryJob(QStringLiteral("ActCCOL"), [](const QString &sql, const Params &params, const QStringList &args) {
        return segnalaErrore(sullUscita([&](rpt::OutputSink &s) {
                                 ActCCOL layout;
                                 // The title is set before the run that prints it. value() gives
                                 // an empty string for an argument not passed, where indexing the
                                 // list would go out of range.
                                 layout.trySet(QStringLiteral("LBLINT"), QStringLiteral("Caption"),
                                               titoloCartellaColore(args.value(0), args.value(1)));
                                 return runElenco(layout, s, mainConnection(), sql, params);
                             }),
                             QStringLiteral("Errore nella stampa della cartella colore."));
    });
}

} // namespace tz::reports
