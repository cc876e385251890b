// Grading and the indicator sums at scale.
//
// Grading/Pure: the grade of one piece under criterion 4 from its defect
// rows held in memory (window points on both scales, the totals, the grade),
// with 10 to 100,000 rows: the time must grow linearly with the rows.
// Grading/Station: the same through the station's routine on SQLite (the
// work order, the norm and the piece's stored rows read afresh), and the
// allowance recomputation of the piece (rows of both faces, franchise, grade).
// Indicators/*: the statistic sums of the indicator matrix over 100,000
// pieces and 200,000 defects on SQLite, one month and one customer selected.
#include "benchsupport.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "quality/puntidifetti.h"
#include "quality/qualityarea.h"
#include "quality/scelta.h"
#include "quality/stazione.h"
#include "quality/statistiche.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using tz::Amount;

// Times one made-up piece of n defects in memory and through ValutazioneStazione on SQLite, then
// the statistic sums on a larger database. difettoBench feeds both the list and the stored rows,
// so for a given n both grade routes see the same sizes and positions. Google Benchmark may call a
// function several times while it looks for an iteration count, so each database is built on first
// use, ahead of the timed loop, and kept in a static. needApp runs before a database is opened,
// and a failed schema or commit aborts the process.
void needApp()
{
    tz::bench::applicazione();
}

// Defect i of a piece of n rows: mostly spot defects of every size, one in
// eight running over up to three metres, spread over a piece of n / 10 metres
// (at least 100).
struct DifettoBench {
    QString dimensione;
    // Start and end along the piece: equal for a spot defect, a beyond da for a running one.
    Amount da, a;
};

Amount metriPezza(int n)
{
    // The floor of 100 applies up to 1,000 rows, so the three smaller sizes differ in density and
    // not in length; 100,000 rows give 10,000 metres, ten rows a metre as with 1,000.
    return Amount(std::max(100, n / 10));
}

DifettoBench difettoBench(int i, int n)
{
    // P and M stand twice in the cycle of eight. Index 0 is also the case lengthened below, so the
    // running defects are all of size P.
    static const char *lettere[] = {"P", "M", "G", "+", "K", "P", "M", "Z"};
    const int64_t lunghezza = metriPezza(n).raw();
    // The product needs 64 bits: at i = 28 it is already 2,217,320,000, too large for a 32-bit
    // int. The remainder keeps the start inside the piece.
    const Amount da = Amount::fromRaw((int64_t(i) * 7919 * 10000 + i * 37) % lunghezza);
    // The added 500 keeps a running defect from having no length where i % 30 is 0, as at i = 120.
    // At i = 8 it runs for 8,500 raw units, and at most for 28,500.
    const Amount a = i % 8 == 0 ? da + Amount::fromRaw((i % 30) * 1000 + 500) : da;
    return {QString::fromLatin1(lettere[i % 8]), da, a};
}

QList<tz::DifettoPunti> difettiInMemoria(int n)
{
    QList<tz::DifettoPunti> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const DifettoBench d = difettoBench(i, n);
        tz::DifettoPunti p;
        p.stato = QStringLiteral("A");
        p.codice = QStringLiteral("AB1");
        p.dimensione = d.dimensione;
        p.daMetri = d.da;
        p.aMetri = d.a;
        out << p;
    }
    return out;
}

void BM_GradingPure(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QList<tz::DifettoPunti> difetti = difettiInMemoria(n);
    tz::CriteriNorma norma;
    // The criterion and the four limits repeat those of norm N4 in stationDb; change them
    // together, or the pure and station times no longer describe the same grade.
    norma.critScelta = QStringLiteral("4");
    norma.freq2 = Amount(10);
    norma.freq3 = Amount(20);
    norma.dife2 = Amount(50);
    norma.dife3 = Amount(100);
    tz::ValoriScelta v;
    v.mtLordi = metriPezza(n);
    v.bonifico = Amount();
    // Not counted from the letters in difetti: each of the five is n / 5, from 2 at 10 rows to
    // 20,000 at 100,000.
    v.numDifP = v.numDifM = v.numDifG = v.numDifS = v.numDifK = Amount(n / 5);
    for (auto _ : state) {
        // Supplies the window points from the list, so this route needs no database. It returns a
        // value for either scale, which is why the error argument stays unnamed; a request other
        // than Visita gets the G4 scale.
        tz::FontePunti punti = [&](tz::ScalaPunti s, QString *) -> std::optional<Amount> {
            return Amount(tz::punteggioFinestre(difetti, *v.mtLordi,
                                                s == tz::ScalaPunti::Visita ? tz::ScalaFinestre::visita()
                                                                            : tz::ScalaFinestre::visitaG4()));
        };
        const tz::RisultatoScelta r = tz::calcolaSceltaDaNorma(tz::SceltaStazione, v, norma, punti);
        // Worked out again outside the callback, so that an iteration includes the G4 windows
        // whichever scale the grade asked for.
        const int g4 = tz::punteggioFinestre(difetti, *v.mtLordi, tz::ScalaFinestre::visitaG4());
        const int totale = tz::punteggioTotale(difetti, tz::ScalaFinestre::visita());
        benchmark::DoNotOptimize(r.scelta + g4 + totale);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GradingPure)->Arg(10)->Arg(100)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

// One SQLite database per defect count, with the work order, its norm and
// one piece whose defects are stored on both faces.
struct StationDb {
    QTemporaryDir dir;
    QString conn;
};

StationDb &stationDb(int n)
{
    static std::map<int, std::unique_ptr<StationDb>> dbs;
    // One entry per n, shared by the grade and allowance benchmarks. The returned reference stays
    // valid while other sizes are added, since the StationDb itself does not move.
    auto &slot = dbs[n];
    if (slot)
        return *slot;
    needApp();
    slot = std::make_unique<StationDb>();
    slot->conn = QStringLiteral("Driver=QSQLITE;Database=%1/station.db").arg(slot->dir.path());
    tz::Database::createIfMissing(slot->conn);
    tz::registerQualityArea();
    QStringList errors;
    if (!tz::SchemaRegistry::instance().ensure(slot->conn, {}, &errors)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
        std::abort();
    }
    // One transaction for all the rows: SQLite would otherwise commit each of up to 100,000
    // inserts by itself, and the setup would be very slow.
    tz::Transaction tx(slot->conn);
    tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_NORMA) VALUES ('2400001', 'N4')"));
    tx.exec(QStringLiteral("INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critscelta, KQ11_critbon, KQ11_Freq2, "
                           "KQ11_Freq3, KQ11_Dife2, KQ11_Dife3, KQ11_BonP, KQ11_BonM, KQ11_BonG, KQ11_BonS, KQ11_BonPp, "
                           "KQ11_NoBon) VALUES ('N4', '4', '1', 10, 20, 50, 100, 0.1, 0.2, 0.5, 1, 5, 3)"));
    for (int i = 0; i < n; ++i) {
        const DifettoBench d = difettoBench(i, n);
        // The order, progressive and unit number must agree with dispo, progressivo and
        // numeroPezza in pezzaBench, which name the piece to be graded. Rows 0, 3, 6 and so on are
        // marked R, so 4 of 10 rows.
        tx.exec(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, "
                               "KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_RETRO) "
                               "VALUES ('A', '2400001', 1, 100, 'AB1', ?, ?, ?, ?)"),
                {d.dimensione, d.da, d.a, i % 3 == 0 ? tz::DbValue(QStringLiteral("R")) : tz::DbValue()});
    }
    if (!tx.commit()) {
        std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
        std::abort();
    }
    return *slot;
}

tz::PezzaStazione pezzaBench(int n)
{
    tz::PezzaStazione p;
    p.dispo = QStringLiteral("2400001");
    p.progressivo = QStringLiteral("1");
    p.numeroPezza = Amount(100);
    p.mtLordi = metriPezza(n);
    for (tz::DbValue *c : {&p.numDifP, &p.numDifM, &p.numDifG, &p.numDifS, &p.numDifK, &p.bonifico, &p.nDifetti,
                           &p.sceltaRecord})
        *c = Amount(n / 5);
    p.contatore = metriPezza(n).toDecimalString();
    p.inizio = QStringLiteral("0");
    return p;
}

void BM_GradingStation(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Ahead of the loop, so that neither filling the database nor building v is timed.
    StationDb &db = stationDb(n);
    tz::PezzaStazione p = pezzaBench(n);
    tz::ValutazioneStazione v(p, db.conn);
    for (auto _ : state)
        benchmark::DoNotOptimize(v.CalcolaScelta());
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GradingStation)->Arg(10)->Arg(100)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_AllowanceStation(benchmark::State &state)
{
    const int n = int(state.range(0));
    StationDb &db = stationDb(n);
    tz::PezzaStazione p = pezzaBench(n);
    tz::ValutazioneStazione v(p, db.conn);
    for (auto _ : state) {
        v.RicalcolaBonifico();
        // The result is read from p, the piece handed to v, and not from a return value. Both live
        // through all iterations.
        benchmark::DoNotOptimize(p.bonifico);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AllowanceStation)->Arg(10)->Arg(100)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// 100,000 pieces of 2,000 work orders (50 customers) over a year, two
// defects each, 40 operators of which one in department "999".
constexpr int kPezze = 100000;

struct IndicatorDb {
    QTemporaryDir dir;
    QString conn;

    IndicatorDb()
    {
        needApp();
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/indicators.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerQualityArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, {}, &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        tz::Transaction tx(conn);
        for (int o = 0; o < 40; ++o)
            tx.exec(QStringLiteral("INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_reparto) VALUES (?, ?)"),
                    {QStringLiteral("OP%1").arg(o), o == 0 ? QStringLiteral("999") : QStringLiteral("10")});
        for (int w = 0; w < 2000; ++w)
            tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, "
                                   "KQ01_PREZZO, KQ01_MT_CARICO) VALUES (?, ?, ?, ?, ?)"),
                    {QStringLiteral("24%1").arg(w, 5, 10, QLatin1Char('0')), QString::number(w % 50 + 1),
                     QStringLiteral("ART%1").arg(w % 30), Amount::fromRaw(10000 + (w % 7) * 2500), Amount(5000)});
        const QDate inizio(2024, 1, 1);
        for (int i = 0; i < kPezze; ++i) {
            const QString dispo = QStringLiteral("24%1").arg(i % 2000, 5, 10, QLatin1Char('0'));
            // The quotient gives 1 to 50 and, with i % 2000, identifies the piece. Adding 8,000 to
            // one piece in 97 causes no clash: i = 194 becomes order 2400194, progressive 8001.
            const int prog = i / 2000 + 1 + (i % 97 == 0 ? 8000 : 0);
            // i % 366 reaches each day of 2024, a leap year. The operator and the customer both
            // follow the last digit of i, so OP0 meets only customers 1, 11, 21, 31 and 41.
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                   "KQ02_MT_LORDI, KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, KQ02_TEMPO_NET, KQ02_TEMPO_LAV) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {dispo, prog, i + 1, Amount::fromRaw(500000 + (i % 1000) * 1234), inizio.addDays(i % 366),
                     QStringLiteral("OP%1").arg(i % 40), 600 + i % 300, 900 + i % 300});
            for (int k = 0; k < 2; ++k)
                tx.exec(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_CODUNI, "
                                       "KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE) VALUES (?, ?, ?, 'AB1', ?)"),
                        {dispo, prog, i + 1, k == 0 ? QStringLiteral("P") : QStringLiteral("G")});
        }
        if (!tx.commit()) {
            std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
        // Holds for the whole process from here on; the station benchmarks pass their own
        // connection instead.
        tz::globals().StringaConnessione = conn;
    }
};

IndicatorDb &indicatorDb()
{
    static IndicatorDb db;
    return db;
}

tz::FiltriStatistica marzo()
{
    tz::FiltriStatistica f;
    f.dal = QDate(2024, 3, 1);
    f.al = QDate(2024, 3, 31);
    // Customer 7 has the pieces with i % 50 == 6, and March covers i % 366 from 60 to 90. Both
    // hold for 16 pieces in every 9,150, so the sums select fewer than 200 of the 100,000.
    f.cliente = 7;
    f.mtCaricoA = Amount(99999);
    return f;
}

// The statistic is a template argument, so one body serves all of them; a new one needs this same
// signature and its own registration below.
template <Amount (*Stat)(const tz::FiltriStatistica &, const QString &)>
void BM_Indicator(benchmark::State &state)
{
    IndicatorDb &db = indicatorDb();
    const tz::FiltriStatistica f = marzo();
    for (auto _ : state)
        benchmark::DoNotOptimize(Stat(f, db.conn));
}
BENCHMARK(BM_Indicator<tz::StatMetri>)->Name("Indicators/StatMetri")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatValore>)->Name("Indicators/StatValore")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatPercMetri>)->Name("Indicators/StatPercMetri")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatDifetti>)->Name("Indicators/StatDifetti")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatTempoNetto>)->Name("Indicators/StatTempoNetto")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatGiorni>)->Name("Indicators/StatGiorni")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatPezze>)->Name("Indicators/StatPezze")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Indicator<tz::StatDispo>)->Name("Indicators/StatDispo")->Unit(benchmark::kMillisecond);

// The whole year, no customer: every piece of the table is summed.
void BM_IndicatorYear(benchmark::State &state)
{
    IndicatorDb &db = indicatorDb();
    // Starts from the March filter to keep its mtCaricoA, then widens the dates to all those
    // stored.
    tz::FiltriStatistica f = marzo();
    f.dal = QDate(2024, 1, 1);
    f.al = QDate(2024, 12, 31);
    f.cliente = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tz::StatValore(f, db.conn));
}
BENCHMARK(BM_IndicatorYear)->Name("Indicators/StatValore/year")->Unit(benchmark::kMillisecond);

} // namespace
