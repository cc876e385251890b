// The simplified stations' work against bare baselines.
//
//  - BM_FittStampaRighe: the manual-pieces form's "Stampa", one label per
//    grid row (layout 0 at 10, 10), through the house print path: with the
//    labels going to the PDF folder, a PDF job per label. 100 rows against
//    500 rows (aim: at most 5.5x), and each label against the same recorded
//    items painted straight onto a QPdfWriter by QPainter, one file per
//    label as the form makes (aim: at most 1.3x). The layout file's parse
//    counter says how often it was read over the whole run (aim: once).
//  - BM_FittPackingList: a 5,000-row packing list as the form makes it (the
//    grid's rows read into their lines, the lines ordered, the document's
//    text, PREVIEW.rtf written under a temporary name) against a bare loop
//    reading the same cells into the same fixed fields, std::sort without
//    regard to case and writing them to a file through the same house
//    writer (aim: at most 1.5x, the median of nine rounds taken in turns).
//  - BM_ContametriTick: the basic station's counter panel polling the
//    counter simulator over a pseudo-terminal while the simulator answers
//    150 ms late; the time the window thread spends in each 200 ms tick
//    (aim: at most 5 ms), and the most processor time the window thread
//    spent between two 1 ms ticks of a precise timer meanwhile (answers
//    and display included).
#include "bareprint.h"
#include "benchsupport.h"
#include "labels/labelentries.h"
#include "labels/layoutfile.h"
#include "platform/canvas/canvas.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/filewrite.h"
#include "platform/programfolder.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/packinglist/actpldorvamano.h"
#include "station/simplified/frmtarnofitt.h"
#include "station/simplified/frmtarnomini.h"
#include "station/simplified/campisemplificati.h"
#include "station/simplified/pezzemanuali.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <climits>
#include <cstdio>
#include <memory>
#include <random>
#include <time.h>
#include <vector>

using namespace tz;
using namespace Qt::StringLiterals;
namespace sim = tz::devices::sim;

namespace {

// The program folder of one benchmark, restored to the default after.
class SempCartella {
public:
    SempCartella() { setProgramFolder(dir.path()); }
    ~SempCartella() { setProgramFolder(QString()); }
    void scrivi(const QString &nome, const QByteArray &testo) const
    {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    }
    QTemporaryDir dir;
};

bool sempWidget(benchmark::State &state)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    state.SkipWithError("no widgets in this run");
    return false;
}

// A piece label as a site lays it out: the fields a row fills, the label
// number and the work order as Code 39 barcodes, a caption and a frame.
const char kSempLayout[] = "[Etichetta0]\r\n"
                           "FontName=Arial\r\n"
                           "Label03=12B00200 00200 TINTORIA DI PROVA\r\n"
                           "BoxLn01=02 00100 00100 05600 04000\r\n"
                           "CampoP_XX00=3000\r\nCampoP_YY00=600\r\n"
                           "CampoP_XX10=200\r\nCampoP_YY10=900\r\nCampoPers10=Pz\r\n"
                           "CampoP_XX24=200\r\nCampoP_YY24=1200\r\nCampoPers24=Pezza cli\r\n"
                           "CampoP_XX11=200\r\nCampoP_YY11=1500\r\nCampoPers11=[UML]\r\n"
                           "CampoP_XX35=200\r\nCampoP_YY35=1800\r\nCampoPers35=Peso\r\n"
                           "CampoP_XX20=200\r\nCampoP_YY20=2100\r\nCampoPers20=Bagno\r\n"
                           "CampoP_XX67=3000\r\nCampoP_YY67=2400\r\n"
                           "NamFontCm00=Code 39\r\nDimFontCm00=20\r\nNamFontCm67=Code 39\r\nDimFontCm67=20\r\n"
                           "DimFontCamp=10\r\nDimFontLabe=7\r\nTabulatorCX=1200\r\n";

// The form ready to print `righe` rows to the PDF folder of `cartella`.
void sempRiempiFitt(frmTarnoFitt &f, int righe)
{
    f.campi()->imposta(0, u"2500045"_s);
    f.griglia().impostaRighe(righe + 1);
    for (int r = 1; r <= righe; ++r) {
        f.griglia().impostaCella(r, 0, QString::number(r));
        f.griglia().impostaCella(r, 1, u"C-%1"_s.arg(r));
        f.griglia().impostaCella(r, 2, u"%1,5"_s.arg(80 + r % 40));
        f.griglia().impostaCella(r, 3, QString::number(20 + r % 7));
        f.griglia().impostaCella(r, 4, u"B%1"_s.arg(r % 9));
    }
}

int sempContaPdf(const QString &cartella)
{
    return int(QDir(cartella).entryList({u"*.pdf"_s}, QDir::Files).size());
}

void sempSvuota(const QString &cartella)
{
    QDir d(cartella);
    for (const QString &n : d.entryList(QDir::Files))
        d.remove(n);
}

void BM_FittStampaRighe(benchmark::State &state)
{
    if (!sempWidget(state))
        return;
    SempCartella cartella;
    // Read before the layout is written: what follows counts the reads of it.
    labels::LayoutFile &layout = labels::LayoutFile::program();
    const int parsePrima = layout.parseCount();
    const QString pdf = cartella.dir.filePath(u"stampe"_s);
    QDir().mkpath(pdf);
    cartella.scrivi(u"QzMagaEtic.ini"_s, kSempLayout);
    cartella.scrivi(u"zerirad.ini"_s, u"[Stampa]\r\nCartellaPdf=%1\r\n"_s.arg(pdf).toUtf8());
    cartella.scrivi(u"TarnoZT.ini"_s, "[Varie]\r\nNomeDitta=Tintoria di Prova\r\n");
    ScriptedPromptService prompt;
    RecordingShellService shell;
    frmTarnoFitt f;
    f.Form_Load();


    // One row printed, its label recorded: the items the bare baseline paints.
    sempRiempiFitt(f, 1);
    f.CmdStampaCart_Click();
    draw::RecordingCanvas registrata;
    {
        const labels::LabelData dati = labels::datiEtichettaSemplificata(f.campi()->testi());
        labels::PrinterObject p(registrata);
        labels::fitt::PrintEtichetta(0, 10, 10, dati, p);
        p.endDoc();
    }
    rpt::Document nudo;
    nudo.pages = registrata.pages();
    int testi = 0, barre = 0;
    for (const draw::Page &pg : nudo.pages)
        for (const draw::Item &it : pg.items) {
            testi += it.kind == draw::Item::Kind::Text && !it.text.trimmed().isEmpty();
            barre += it.kind == draw::Item::Kind::Barcode;
        }

    qint64 ns100 = INT64_MAX, ns500 = INT64_MAX, nsNudo = INT64_MAX;
    int file500 = 0;
    QTemporaryDir nudi;
    for (auto _ : state) {
        sempSvuota(pdf);
        sempRiempiFitt(f, 100);
        QElapsedTimer t;
        t.start();
        f.CmdStampaCart_Click();
        ns100 = std::min(ns100, t.nsecsElapsed());

        sempSvuota(pdf);
        sempRiempiFitt(f, 500);
        t.restart();
        f.CmdStampaCart_Click();
        ns500 = std::min(ns500, t.nsecsElapsed());
        file500 = sempContaPdf(pdf);

        // The bare labels: 500 files, each the recorded items painted.
        t.restart();
        for (int i = 0; i < 500; ++i)
            bench::dipingiNudo(nudi.filePath(u"nudo%1.pdf"_s.arg(i)), nudo);
        nsNudo = std::min(nsNudo, t.nsecsElapsed());
        state.SetIterationTime(ns500 / 1e9);
    }
    sempSvuota(pdf);
    const double perEtichetta = ns500 / 500.0, perNudo = nsNudo / 500.0;
    state.counters["ms_100"] = ns100 / 1e6;
    state.counters["ms_500"] = ns500 / 1e6;
    state.counters["500/100"] = double(ns500) / double(ns100);
    state.counters["ms_etichetta"] = perEtichetta / 1e6;
    state.counters["ms_nudo"] = perNudo / 1e6;
    state.counters["etichetta/nudo"] = perEtichetta / perNudo;
    state.counters["letture_layout"] = layout.parseCount() - parsePrima;
    state.counters["pdf_500"] = file500;
    state.counters["testi"] = testi;
    state.counters["barre"] = barre;
    state.counters["messaggi"] = double(prompt.shown.size());
}
BENCHMARK(BM_FittStampaRighe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int SempRighePL = 5000;

// The bare list: the grid's cells read row by row and laid out in the same
// fixed fields (dye bath 10, label 20, customer piece, metres, kg and dye
// bath again 15 each), the lines ordered without regard to case, then
// written: the house's work without its document and its rules.
bool sempListaNuda(const semplificate::GrigliaPezze &g, const QString &prefisso, const QString &percorso)
{
    QStringList righe;
    righe.reserve(std::max(0, g.righe() - 1));
    for (int i = 1; i < g.righe(); ++i)
        righe.append(g.cella(i, 4).leftJustified(10, u' ', true)
                     + (prefisso + g.cella(i, 0).trimmed()).leftJustified(20, u' ', true)
                     + g.cella(i, 1).leftJustified(15, u' ', true) + g.cella(i, 2).leftJustified(15, u' ', true)
                     + g.cella(i, 3).leftJustified(15, u' ', true) + g.cella(i, 4).leftJustified(15, u' ', true));
    std::stable_sort(righe.begin(), righe.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Through the house writer, as the form saves its document.
    return tz::scriviFile(percorso, righe.join(u'\r').toLatin1());
}

void BM_FittPackingList(benchmark::State &state)
{
    if (!sempWidget(state))
        return;
    SempCartella cartella;
    cartella.scrivi(u"TarnoZT.ini"_s, "[Varie]\r\nNomeDitta=Tintoria di Prova\r\n");
    ScriptedPromptService prompt;
    RecordingShellService shell;
    frmTarnoFitt f;
    f.Form_Load();
    sempRiempiFitt(f, SempRighePL);
    // Rows out of order, several dye baths, customer pieces of both cases.
    for (int r = 1; r <= SempRighePL; ++r) {
        const int k = (r * 7919) % SempRighePL;
        f.griglia().impostaCella(r, 1, (k % 2 ? u"c-%1"_s : u"C-%1"_s).arg(k));
        f.griglia().impostaCella(r, 4, u"b%1"_s.arg(k % 13));
    }
    const QString dispo = f.campi()->testo(0);
    const QString prefisso = semplificate::parteDispoEtichetta(dispo);
    const QString anteprima = semplificate::percorsoAnteprima();
    const QString nuda = cartella.dir.filePath(u"nuda.txt"_s);

    qint64 nsForm = INT64_MAX;
    qint64 byteCasa = 0;
    bool scritto = true;
    // The house routines alone: lines, order, text, file.
    auto casa = [&] {
        const QStringList righe = semplificate::righePackingList(f.griglia(), dispo);
        const QString testo = reports::packinglist::testoPackingListManualePL(
            righe, reports::packinglist::ProfiloTestoManoPL::documento(f.txtintesta->text(), f.campi()->testo(62),
                                                                      dispo));
        QString errore;
        return semplificate::salvaDocumentoPL(testo, anteprima, &errore);
    };
    tz::bench::Turni turni;
    for (auto _ : state) {
        // The form's own command, list box included (shown, not aimed at).
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            f.cmdPL_Click();
            nsForm = std::min(nsForm, t.nsecsElapsed());
        }
        // The house routines and the bare list in rounds taken in turns, the
        // side going first alternating.
        turni = tz::bench::aTurni(9, casa, [&] { return sempListaNuda(f.griglia(), prefisso, nuda); });
        scritto = turni.ok;
        byteCasa = QFileInfo(anteprima).size();
        state.SetIterationTime(turni.msA / 1e3);
    }
    if (!scritto)
        state.SkipWithError("a file could not be written");
    state.counters["ms_casa"] = turni.msA;
    state.counters["ms_form"] = nsForm / 1e6;
    state.counters["ms_nudo"] = turni.msB;
    state.counters["casa/nudo"] = turni.rapporto;
    state.counters["form/nudo"] = turni.msB > 0 ? nsForm / 1e6 / turni.msB : 0;
    state.counters["righe"] = double(f.righeLista().size());
    state.counters["kB_anteprima"] = byteCasa / 1024.0;
    state.counters["aperture"] = double(shell.calls.size());
    std::printf("manual packing list: house %.2f ms, bare %.2f ms (medians), ratio %.2f (rounds %.2f-%.2f; aim 1.5x)\n",
                turni.msA, turni.msB, turni.rapporto, turni.rapportoMin, turni.rapportoMax);
}
BENCHMARK(BM_FittPackingList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int SempRitardoMs = 150;

qint64 sempCpuThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void sempAttendi(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_ContametriTick(benchmark::State &state)
{
    if (!sempWidget(state))
        return;
    SempCartella cartella;
    ScriptedPromptService prompt;
    // The simulator on a thread of its own, as the counter is outside.
    QThread filo;
    filo.start();
    QObject contesto;
    contesto.moveToThread(&filo);
    sim::Simulatore *simulatore = nullptr;
    bool avviato = false;
    QMetaObject::invokeMethod(
        &contesto,
        [&] {
            sim::OpzioniSimulatore o;
            o.versione = u"SCD"_s;
            o.ritardoMs = SempRitardoMs;
            simulatore = new sim::Simulatore(o);
            avviato = simulatore->avvia();
            simulatore->setMetri(12.34);
            avviato = avviato && simulatore->scriviImpostazioni(cartella.dir.path(), u"LettoreCM78"_s);
        },
        Qt::BlockingQueuedConnection);
    const auto chiudi = [&] {
        QMetaObject::invokeMethod(&contesto, [&] { delete simulatore; }, Qt::BlockingQueuedConnection);
        filo.quit();
        filo.wait();
    };
    if (!avviato) {
        chiudi();
        state.SkipWithError("simulatore non avviato");
        return;
    }
    std::vector<double> tick;
    double lavoroMax = 0, metri = 0;
    {
        frmTarnoMini f;
        f.Form_Load();
        f.show();
        sempAttendi(600); // the first readings in
        QMetaObject::invokeMethod(
            &contesto, [&] { simulatore->setAvversita(sim::Avversita::RispostaTardiva); },
            Qt::BlockingQueuedConnection);
        // The panel's own timer, its handler timed.
        QTimer *timer1 = f.pannello()->timer1();
        timer1->disconnect();
        QObject::connect(timer1, &QTimer::timeout, &f, [&] {
            QElapsedTimer t;
            t.start();
            f.pannello()->poll();
            tick.push_back(t.nsecsElapsed() / 1e6);
        });
        QTimer sentinella;
        sentinella.setTimerType(Qt::PreciseTimer);
        sentinella.setInterval(1);
        qint64 ultimoCpu = 0;
        QObject::connect(&sentinella, &QTimer::timeout, [&] {
            const qint64 c = sempCpuThreadNs();
            if (ultimoCpu > 0)
                lavoroMax = std::max(lavoroMax, (c - ultimoCpu) / 1e6);
            ultimoCpu = c;
        });
        sentinella.start();
        for (auto _ : state)
            sempAttendi(3000);
        sentinella.stop();
        timer1->stop();
        metri = f.txtValore->text().replace(u',', u'.').toDouble();
    }
    chiudi();
    if (tick.empty()) {
        state.SkipWithError("nessun tick");
        return;
    }
    std::vector<double> ordinati = tick;
    std::sort(ordinati.begin(), ordinati.end());
    state.counters["tick"] = double(tick.size());
    state.counters["tick_mediano_ms"] = ordinati[ordinati.size() / 2];
    state.counters["tick_max_ms"] = ordinati.back();
    state.counters["tick_max/5ms"] = ordinati.back() / 5.0;
    state.counters["lavoro_max_ms"] = lavoroMax;
    state.counters["metri"] = metri;
}
BENCHMARK(BM_ContametriTick)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
