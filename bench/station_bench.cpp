// The inspection station's window thread with its devices running against
// the same thread with them off. The devices are the simulator's: the
// networked inspection machine on loopback TCP answering each read 150 ms
// late, polled by `Timer1` every 200 ms, and a Pavone scale streaming 10
// frames a second into a pseudo-terminal that the scale reader holds open.
// The simulators run on a thread of their own, as outside hardware would.
//
//  - BM_TastiDifetto: 2,000 keys typed into a line edit standing for the
//    defect entry (each key taken by its handler and the pending events run
//    before the next), with the devices off and on in alternate rounds.
//    Counters: both times and the ratio of the best rounds (aim: at most
//    1.10; the ratio of the totals beside it), and the worst
//    window-thread stall seen meanwhile, with the devices on and off.
//  - BM_StalloFinestra: the window thread idle for 3 s with the devices off,
//    then 3 s with them on; a 1 ms precise timer records the most CPU time
//    the thread spent between two of its ticks (the program's own share of
//    a stall; aim: below 5 ms) and, beside it, its worst lateness (the
//    machine's stall, other processes' work included).
//  - BM_LatenzaConteggio: a new count set at the simulator at a random
//    moment of the poll cycle, to the reader's signal carrying it. A read
//    answered 150 ms late cannot bring a count that arrived after the
//    machine took it, so the bound is one poll period plus the answer
//    delay plus 5 ms.
#include "platform/devices/bilancia.h"
#include "platform/devices/conteggio.h"
#include "platform/devices/lettore.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/regional.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <climits>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <time.h>

using namespace tz;
using namespace tz::devices;

namespace {

constexpr int BancoTasti = 2000;
constexpr int BancoPollMs = 200;
constexpr int BancoRitardoMs = 150;

qint64 bancoOraNs()
{
    static QElapsedTimer orologio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return orologio.nsecsElapsed();
}

// Runs the window thread's events for `ms` milliseconds.
void bancoAttendi(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU time of the calling thread, in ns.
qint64 bancoCpuThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The worst lateness of a 1 ms timer: how long the window thread was kept
// from running its events. The lateness counts the time the system gave the
// thread's processor to others as well; the window thread's own work between
// two ticks (its CPU time) is what the program itself holds the window up
// for, and is kept apart.
class BancoSentinella : public QObject {
public:
    BancoSentinella()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 ora = bancoOraNs();
            const qint64 cpu = bancoCpuThreadNs();
            if (m_ultimo > 0) {
                m_peggiore = std::max(m_peggiore, ora - m_ultimo - 1'000'000);
                m_peggioreCpu = std::max(m_peggioreCpu, cpu - m_ultimoCpu);
            }
            m_ultimo = ora;
            m_ultimoCpu = cpu;
        });
    }
    void avvia()
    {
        m_ultimo = 0;
        m_timer.start();
    }
    void ferma() { m_timer.stop(); }
    void azzera() { m_peggiore = 0; m_peggioreCpu = 0; m_ultimo = 0; }
    double peggioreMs() const { return m_peggiore / 1e6; }
    double peggioreCpuMs() const { return m_peggioreCpu / 1e6; }

private:
    QTimer m_timer;
    qint64 m_ultimo = 0;
    qint64 m_ultimoCpu = 0;
    qint64 m_peggiore = 0;
    qint64 m_peggioreCpu = 0;
};

// The simulators on their own thread, the station's readers on this one.
class BancoDispositivi {
public:
    explicit BancoDispositivi(double velocita)
    {
        m_thread.start();
        m_contesto.moveToThread(&m_thread);
        nelThread([&] {
            sim::OpzioniSimulatore c;
            c.tcp = true;
            c.velocita = velocita;
            c.avversita = sim::Avversita::RispostaTardiva;
            c.ritardoMs = BancoRitardoMs;
            contatore = new sim::Simulatore(c);
            sim::OpzioniSimulatore b;
            b.genere = sim::Genere::Pavone;
            b.intervalloPesoMs = 100;
            b.instabili = 1 << 30; // never stable: the scale keeps reading
            bilancia = new sim::Simulatore(b);
            m_avviati = contatore->avvia() && bilancia->avvia();
        });
        if (!m_avviati)
            return;

        ConfigRete rete;
        rete.host = QStringLiteral("127.0.0.1");
        rete.porta = contatore->porta();
        lettore = std::make_unique<Lettore>(ConfigPorta{}, rete);
        QObject::connect(&timer1, &QTimer::timeout, lettore.get(), [this] { lettore->Load(); });
        QObject::connect(lettore.get(), &Lettore::letturaFinita, lettore.get(),
                         [this](bool) { metri.timer1(Lettura::da(*lettore)); });
        timer1.setInterval(BancoPollMs);

        ImpostazioniDispositivi imp;
        imp.peso.numero = 1;
        imp.peso.versione = QStringLiteral("Pavone");
        imp.peso.impostazioni = QStringLiteral("9600,n,8,1");
        imp.peso.dispositivo = bilancia->dispositivo();
        scala = std::make_unique<Bilancia>(imp, nullptr, nullptr);
        QObject::connect(scala.get(), &Bilancia::titolo, scala.get(), [this] { ++erroriBilancia; });
    }
    ~BancoDispositivi()
    {
        spegni();
        scala.reset();
        lettore.reset();
        nelThread([&] {
            delete contatore;
            delete bilancia;
        });
        m_thread.quit();
        m_thread.wait();
    }
    bool avviati() const { return m_avviati; }

    void accendi()
    {
        timer1.start();
        scala->avviaPesa();
        scala->leggiPeso(); // opens the port now rather than in a second
    }
    void spegni()
    {
        timer1.stop();
        if (scala)
            scala->chiudiPesa();
    }
    // Sets the count at the simulator; the time it was set, in ns.
    void impostaMetri(double m, std::atomic<qint64> *quando)
    {
        QMetaObject::invokeMethod(
            contatore,
            [this, m, quando] {
                contatore->setMetri(m);
                quando->store(bancoOraNs());
            },
            Qt::QueuedConnection);
    }

    sim::Simulatore *contatore = nullptr;
    sim::Simulatore *bilancia = nullptr;
    std::unique_ptr<Lettore> lettore;
    std::unique_ptr<Bilancia> scala;
    ConteggioMetri metri;
    QTimer timer1;
    int erroriBilancia = 0; // the scale's port could not be opened or read

private:
    template<typename F>
    void nelThread(F f)
    {
        QMetaObject::invokeMethod(&m_contesto, f, Qt::BlockingQueuedConnection);
    }
    QThread m_thread;
    QObject m_contesto;
    bool m_avviati = false;
};

// The defect entry: a code and a metre value, then Enter takes the defect.
class BancoCampoDifetto {
public:
    BancoCampoDifetto()
    {
        campo.resize(300, 30);
        campo.show();
        QObject::connect(&campo, &QLineEdit::textEdited, &campo, [this](const QString &t) {
            ++presi;
            if (t.size() > 2 && regional::readTypedAmount(t.mid(2)))
                ++numeri;
        });
        QObject::connect(&campo, &QLineEdit::returnPressed, &campo, [this] { campo.clear(); });
    }
    // Types `n` keys, each handled and followed by the pending events.
    void digita(int n)
    {
        static const char sequenza[] = "MA12,5\r";
        for (int i = 0; i < n; ++i) {
            const char c = sequenza[i % (sizeof(sequenza) - 1)];
            if (c == '\r')
                QTest::keyClick(&campo, Qt::Key_Return);
            else
                QTest::keyClick(&campo, c);
            QCoreApplication::processEvents();
        }
    }
    QLineEdit campo;
    int presi = 0;
    int numeri = 0;
};

void BM_TastiDifetto(benchmark::State &state)
{
    BancoDispositivi dispositivi(1.0);
    if (!dispositivi.avviati()) {
        state.SkipWithError("simulatori non avviati");
        return;
    }
    BancoCampoDifetto campo;
    BancoSentinella sentinella;
    campo.digita(200); // warm-up
    qint64 spenti = 0, accesi = 0;
    qint64 minSpenti = INT64_MAX, minAccesi = INT64_MAX;
    double stallo = 0, stalloSpenti = 0, lavoro = 0, lavoroSpenti = 0;
    int presiAccesi = 0;
    for (auto _ : state) {
        dispositivi.spegni();
        bancoAttendi(20);
        sentinella.azzera();
        sentinella.avvia();
        qint64 t0 = bancoOraNs();
        campo.digita(BancoTasti);
        const qint64 dtSpenti = bancoOraNs() - t0;
        spenti += dtSpenti;
        minSpenti = std::min(minSpenti, dtSpenti);
        sentinella.ferma();
        stalloSpenti = std::max(stalloSpenti, sentinella.peggioreMs());
        lavoroSpenti = std::max(lavoroSpenti, sentinella.peggioreCpuMs());

        dispositivi.accendi();
        bancoAttendi(2 * BancoPollMs); // the first polls and frames under way
        sentinella.azzera();
        sentinella.avvia();
        const int presiPrima = campo.presi;
        t0 = bancoOraNs();
        campo.digita(BancoTasti);
        const qint64 dt = bancoOraNs() - t0;
        presiAccesi += campo.presi - presiPrima;
        accesi += dt;
        minAccesi = std::min(minAccesi, dt);
        sentinella.ferma();
        stallo = std::max(stallo, sentinella.peggioreMs());
        lavoro = std::max(lavoro, sentinella.peggioreCpuMs());
        state.SetIterationTime(dt / 1e9);
    }
    dispositivi.spegni();
    const double n = double(state.iterations());
    state.counters["spenti_ms"] = spenti / 1e6 / n;
    state.counters["accesi_ms"] = accesi / 1e6 / n;
    // Best round against best round, as the machine's other load falls on
    // either; the ratio of the totals beside it.
    state.counters["accesi/spenti"] = double(minAccesi) / double(std::max<qint64>(minSpenti, 1));
    state.counters["accesi/spenti_tot"] = double(accesi) / double(std::max<qint64>(spenti, 1));
    state.counters["stallo_max_ms"] = stallo;
    state.counters["stallo_spenti_max_ms"] = stalloSpenti;
    state.counters["lavoro_max_ms"] = lavoro;
    state.counters["lavoro_spenti_max_ms"] = lavoroSpenti;
    state.counters["errori_bilancia"] = dispositivi.erroriBilancia;
    // Keys that changed the text (Enter empties it instead), per round.
    state.counters["tasti_presi"] = presiAccesi / n;
    state.counters["metri_letti"] = dispositivi.lettore->InputString.toDouble() / 100.0;
}
BENCHMARK(BM_TastiDifetto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StalloFinestra(benchmark::State &state)
{
    BancoDispositivi dispositivi(1.0);
    if (!dispositivi.avviati()) {
        state.SkipWithError("simulatori non avviati");
        return;
    }
    BancoSentinella sentinella;
    double peggiore = 0, lavoro = 0, peggioreSpenti = 0, lavoroSpenti = 0;
    qint64 cpuSpenti = 0, cpuAccesi = 0;
    for (auto _ : state) {
        dispositivi.spegni();
        sentinella.azzera();
        sentinella.avvia();
        qint64 c0 = bancoCpuThreadNs();
        bancoAttendi(3000);
        cpuSpenti += bancoCpuThreadNs() - c0;
        sentinella.ferma();
        peggioreSpenti = std::max(peggioreSpenti, sentinella.peggioreMs());
        lavoroSpenti = std::max(lavoroSpenti, sentinella.peggioreCpuMs());

        dispositivi.accendi();
        bancoAttendi(2 * BancoPollMs);
        sentinella.azzera();
        sentinella.avvia();
        c0 = bancoCpuThreadNs();
        bancoAttendi(3000);
        cpuAccesi += bancoCpuThreadNs() - c0;
        sentinella.ferma();
        peggiore = std::max(peggiore, sentinella.peggioreMs());
        lavoro = std::max(lavoro, sentinella.peggioreCpuMs());
    }
    dispositivi.spegni();
    // The window thread's processor time per second of running, the 1 ms
    // timer's own included: the difference is what the devices cost it.
    const double secondi = 3.0 * double(state.iterations());
    state.counters["cpu_spenti_ms_s"] = cpuSpenti / 1e6 / secondi;
    state.counters["cpu_accesi_ms_s"] = cpuAccesi / 1e6 / secondi;
    state.counters["stallo_spenti_max_ms"] = peggioreSpenti;
    state.counters["lavoro_spenti_max_ms"] = lavoroSpenti;
    state.counters["stallo_max_ms"] = peggiore;
    state.counters["lavoro_max_ms"] = lavoro;
    state.counters["lavoro_max/5ms"] = lavoro / 5.0;
    state.counters["metri_letti"] = double(dispositivi.lettore->InputString.toInt()) / 100.0;
    // The aim holds the program's own time: the window thread's processor
    // time between two ticks. The worst lateness is the machine's too (the
    // processor given to other work), printed beside it.
    std::printf("window thread: the program's own worst gap %.2f ms with the devices on, %.2f ms off (aim < 5 ms); "
                "the machine's worst stall beside it %.2f ms on, %.2f ms off\n",
                lavoro, lavoroSpenti, peggiore, peggioreSpenti);
}
BENCHMARK(BM_StalloFinestra)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LatenzaConteggio(benchmark::State &state)
{
    BancoDispositivi dispositivi(0.0);
    if (!dispositivi.avviati()) {
        state.SkipWithError("simulatori non avviati");
        return;
    }
    dispositivi.accendi();
    bancoAttendi(2 * BancoPollMs);
    constexpr int Campioni = 12;
    std::vector<double> latenze;
    int conteggio = 0;
    for (auto _ : state) {
        for (int k = 0; k < Campioni; ++k) {
            // A random moment of the poll cycle.
            bancoAttendi(BancoPollMs + QRandomGenerator::global()->bounded(BancoPollMs));
            ++conteggio;
            const QString atteso = QString::number(conteggio * 100).rightJustified(6, u'0');
            std::atomic<qint64> impostato{0};
            qint64 arrivato = 0;
            QEventLoop loop;
            const auto c = QObject::connect(dispositivi.lettore.get(), &Lettore::letturaFinita, &loop,
                                            [&](bool nuova) {
                                                if (nuova && dispositivi.lettore->InputString == atteso) {
                                                    arrivato = bancoOraNs();
                                                    loop.quit();
                                                }
                                            });
            QTimer::singleShot(3000, &loop, &QEventLoop::quit);
            dispositivi.impostaMetri(conteggio, &impostato);
            loop.exec();
            QObject::disconnect(c);
            if (arrivato == 0 || impostato.load() == 0) {
                state.SkipWithError("conteggio non arrivato");
                return;
            }
            latenze.push_back((arrivato - impostato.load()) / 1e6);
        }
    }
    dispositivi.spegni();
    const double limite = BancoPollMs + BancoRitardoMs + 5;
    const double massima = *std::max_element(latenze.begin(), latenze.end());
    double somma = 0;
    for (double l : latenze)
        somma += l;
    state.counters["latenza_media_ms"] = somma / double(latenze.size());
    state.counters["latenza_max_ms"] = massima;
    state.counters["limite_ms"] = limite;
    state.counters["latenza_max/limite"] = massima / limite;
    // Beyond the answer delay: what the poll and the window thread add.
    state.counters["oltre_risposta_max_ms"] = massima - BancoRitardoMs;
}
BENCHMARK(BM_LatenzaConteggio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
