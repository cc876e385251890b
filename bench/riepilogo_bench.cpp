// The load summary of a work order ("Mt.Visitati", grades, allowance,
// scrap, delivered metres and pieces, stock) on orders of 100, 10,000 and
// 100,000 pieces in one SQLite database, besides 1,000 other orders of 20
// pieces. Every tenth piece of the three has a defect; the pieces are on
// packing lists of 50, every other list with a delivery note. The database
// has no planner statistics (the program never runs ANALYZE). Prints the
// best time of each size and the ratio 100,000 / 100 (aim: linear, 1,000x
// the pieces within 1,500x the time).
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "workorders/riepilogodispo.h"
#include "workorders/workordersarea.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct RiepilogoOrdine {
    const char *numero;
    int pezze;
};
constexpr int kRiepilogoAltri = 1000;
// Smallest first: RiepilogoLineare divides the time of entry 2 by that of entry 0 and gives entry
// 2 fewer rounds. The numbers begin with 26, so they cannot collide with the filler orders 2500001
// to 2501000.
constexpr RiepilogoOrdine kRiepilogoOrdini[] = {{"2600100", 100}, {"2610000", 10000}, {"2699999", 100000}};

// The constructor creates, fills and commits the whole database or ends the process, so whoever
// holds an instance has the complete rows. The file lies in the temporary folder and goes with it.
struct RiepilogoDb {
    QTemporaryDir dir;
    QString conn;

    RiepilogoDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/riepilogo.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerWorkordersArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        // One transaction for all 130,100 pieces: otherwise SQLite would commit after each INSERT.
        // The statements are prepared once on this transaction's connection and rebound for each
        // row.
        tz::Transaction tx(conn);
        QSqlQuery pezza(tx.database());
        pezza.prepare(QStringLiteral(
            "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
            "KQ02_SCELTA, KQ02_NUM_PACKL_KQ04) VALUES (?, ?, ?, ?, ?, ?)"));
        QSqlQuery difetto(tx.database());
        difetto.prepare(QStringLiteral(
            "INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
            "KQ03_DIMENSIONE, KQ03_BONIFICO) VALUES ('A', ?, ?, 'BUC', 'P', 0.5)"));
        QSqlQuery lista(tx.database());
        lista.prepare(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_STATO, KQ04_N_BOLLA) VALUES ('A', ?)"));
        // Packing lists first: their ids are 1 .. liste.
        int totale = kRiepilogoAltri * 20;
        for (const RiepilogoOrdine &o : kRiepilogoOrdini)
            totale += o.pezze;
        // 20,000 filler pieces and 110,100 measured ones give 130100 / 50 + 1 = 2603 lists. The
        // last piece computes the same 2603 below, so no piece points past the lists written here.
        const int liste = totale / 50 + 1;
        for (int l = 1; l <= liste; ++l) {
            // Odd lists get "0" as their note number, even ones their own id, such as "402".
            lista.bindValue(0, l % 2 ? QStringLiteral("0") : QString::number(l));
            if (!lista.exec())
                abortSu(lista);
        }
        // Runs on across all orders and yields both piece number and list, so lists straddle
        // orders: list 401 holds pieces 20000 to 20049, the last filler piece and the first 49 of
        // order 2600100.
        int globale = 0;
        // The mill's other orders: 1,000 of 20 pieces.
        for (int d = 1; d <= kRiepilogoAltri; ++d) {
            const QString numero = QStringLiteral("25%1").arg(d, 5, 10, QLatin1Char('0'));
            for (int p = 1; p <= 20; ++p) {
                ++globale;
                pezza.bindValue(0, numero);
                pezza.bindValue(1, p);
                pezza.bindValue(2, globale);
                pezza.bindValue(3, 40.0);
                pezza.bindValue(4, 1);
                pezza.bindValue(5, globale / 50 + 1);
                if (!pezza.exec())
                    abortSu(pezza);
            }
        }
        for (const RiepilogoOrdine &o : kRiepilogoOrdini) {
            const QString numero = QString::fromLatin1(o.numero);
            for (int p = 1; p <= o.pezze; ++p) {
                ++globale;
                pezza.bindValue(0, numero);
                pezza.bindValue(1, p);
                pezza.bindValue(2, globale);
                pezza.bindValue(3, 50.0 + p % 7);
                // The test for 10 comes first, so piece 50 gets grade 2 although 25 divides it
                // too. Of 100 pieces, 10 get grade 2, two (25 and 75) grade 3 and 88 grade 1.
                pezza.bindValue(4, p % 10 == 0 ? 2 : p % 25 == 0 ? 3 : 1);
                pezza.bindValue(5, globale / 50 + 1);
                if (!pezza.exec())
                    abortSu(pezza);
                if (p % 10 == 0) {
                    difetto.bindValue(0, numero);
                    difetto.bindValue(1, p);
                    if (!difetto.exec())
                        abortSu(difetto);
                }
            }
        }
        // Resets the statements so that none is still active on the connection when the
        // transaction commits.
        pezza.finish();
        difetto.finish();
        lista.finish();
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
    }

    [[noreturn]] static void abortSu(const QSqlQuery &q)
    {
        std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
        std::abort();
    }
};

RiepilogoDb &riepilogoDb()
{
    // Filled on the first call and kept until the program exits; later calls return the same
    // database.
    static RiepilogoDb instance;
    return instance;
}

// The best of `giri` summaries of the order, in milliseconds.
double riepilogoMigliore(const RiepilogoOrdine &o, int giri, tz::RiepilogoDispo *ultimo)
{
    // `giri` must be at least 1: with 0 this start value would come back as the time and `*ultimo`
    // would stay untouched.
    qint64 migliore = INT64_MAX;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        *ultimo = tz::calcolaRiepilogoDispo(QString::fromLatin1(o.numero), tz::Amount(0), true, riepilogoDb().conn)
                      .value_or(tz::RiepilogoDispo());
        migliore = std::min(migliore, t.nsecsElapsed());
    }
    return migliore / 1e6;
}

void RiepilogoLineare(benchmark::State &state)
{
    double ms[3] = {};
    tz::RiepilogoDispo r[3];
    for (auto _ : state) {
        // Builds the database before the first stopwatch starts; otherwise the fill would count in
        // the first round of the 100-piece order.
        riepilogoDb();
        for (int i = 0; i < 3; ++i)
            ms[i] = riepilogoMigliore(kRiepilogoOrdini[i], i == 2 ? 5 : 20, &r[i]);
    }
    for (int i = 0; i < 3; ++i) {
        state.counters[QStringLiteral("ms_%1").arg(kRiepilogoOrdini[i].pezze).toStdString()] = ms[i];
        std::printf("load summary, %6d pieces: %9.3f ms (inspected %.2f m, delivered %lld pieces)\n",
                    kRiepilogoOrdini[i].pezze, ms[i], r[i].visitati.toDouble(),
                    static_cast<long long>(r[i].pezzeConsegnate));
    }
    // With 0.2 ms and 240 ms this gives 1,200, within the aim. The ratio is reported but does not
    // fail the run.
    const double rapporto = ms[2] / ms[0];
    state.counters["rapporto"] = rapporto;
    std::printf("ratio 100,000 / 100 pieces: %.0fx the time for 1,000x the pieces (aim: within 1,500x)\n", rapporto);
}

} // namespace

// One iteration is enough, since the function repeats each summary itself and keeps the best.
BENCHMARK(RiepilogoLineare)->Name("Riepilogo/Lineare")->Iterations(1)->Unit(benchmark::kMillisecond);
