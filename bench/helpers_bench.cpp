// The query helpers against a bare prepared QSqlQuery on the same SQLite
// database: the helpers are called from the format event of every printed
// line and inside loops over rows, so they must cost about what the bare
// statement costs. Each pair is timed in rounds taken in turns; prints the
// median of the rounds' ratios helper / bare (aim: within 1.2x).
#include "benchsupport.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kOrders = 50;
constexpr int kPiecesPerOrder = 80; // 4000 pieces

QString orderCode(int i)
{
    return QStringLiteral("24%1").arg(i, 5, 10, QLatin1Char('0'));
}

// One database for the whole run: a file in a temporary folder with the
// core tables and a few thousand pieces.
struct BenchDatabase {
    QTemporaryDir dir;
    QString conn;

    BenchDatabase()
    {
        tz::bench::applicazione();
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/bench.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerCoreArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QStringLiteral("core"), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        tz::Transaction tx(conn);
        for (int o = 0; o < kOrders; ++o)
            for (int p = 1; p <= kPiecesPerOrder; ++p)
                tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, "
                                       "KQ02_MACCHINA, KQ02_COMMENTO) VALUES (?, ?, ?, ?, ?)"),
                        {orderCode(o), p, tz::Amount(100 + p), QStringLiteral("M%1").arg(p % 4),
                         QStringLiteral("pezza %1").arg(p)});
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
        tz::globals().StringaConnessione = conn;
    }
};

BenchDatabase &db()
{
    static BenchDatabase instance;
    return instance;
}

const QString kSelect = QStringLiteral("SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE "
                                       "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?");
const QString kUpdate = QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = ? "
                                       "WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?");

constexpr int kCalls = 4000; // calls of a side in a round
constexpr int kRounds = 15;

// One side's round: `calls` statements, each on another piece.
bool ritornoHelper()
{
    for (int i = 0; i < kCalls; ++i) {
        tz::DbValue v = tz::Ritorno(kSelect, {orderCode(i % kOrders), 1 + i % kPiecesPerOrder});
        benchmark::DoNotOptimize(v);
    }
    return true;
}

bool ritornoBare(QSqlQuery &q)
{
    for (int i = 0; i < kCalls; ++i) {
        q.bindValue(0, orderCode(i % kOrders));
        q.bindValue(1, 1 + i % kPiecesPerOrder);
        q.exec();
        QVariant v = q.next() ? q.value(0) : QVariant();
        // Finished as the program's layer finishes its reads: a statement
        // left open keeps its read going, and the other side's next round
        // would find the database otherwise than this one did.
        q.finish();
        benchmark::DoNotOptimize(v);
    }
    return true;
}

bool eseguiSqlHelper(int giro)
{
    for (int i = 0; i < kCalls; ++i) {
        bool ok = tz::EseguiSql(kUpdate, {giro * kCalls + i, orderCode(i % kOrders), 1 + i % kPiecesPerOrder});
        benchmark::DoNotOptimize(ok);
    }
    return true;
}

bool eseguiSqlBare(QSqlQuery &q, int giro)
{
    for (int i = 0; i < kCalls; ++i) {
        q.bindValue(0, giro * kCalls + i);
        q.bindValue(1, orderCode(i % kOrders));
        q.bindValue(2, 1 + i % kPiecesPerOrder);
        bool ok = q.exec();
        benchmark::DoNotOptimize(ok);
    }
    return true;
}

void report(benchmark::State &state, const char *name, const tz::bench::Turni &t)
{
    state.counters["rapporto"] = t.rapporto;
    std::printf("%s: helper %.2f ms, bare prepared statement %.2f ms for %d calls (medians), ratio %.2fx "
                "(rounds %.2f-%.2fx; aim <= 1.2x)\n",
                name, t.msA, t.msB, kCalls, t.rapporto, t.rapportoMin, t.rapportoMax);
}

void RitornoHelperVsBare(benchmark::State &state)
{
    db();
    QSqlQuery q(tz::Database::shared(db().conn));
    q.setForwardOnly(true);
    q.prepare(kSelect);
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(kRounds, ritornoHelper, [&] { return ritornoBare(q); });
    report(state, "Ritorno", t);
}

void EseguiSqlHelperVsBare(benchmark::State &state)
{
    db();
    QSqlQuery q(tz::Database::shared(db().conn));
    q.setForwardOnly(true);
    q.prepare(kUpdate);
    tz::bench::Turni t;
    int giri[2] = {0, 0};
    for (auto _ : state)
        t = tz::bench::aTurni(kRounds, [&] { return eseguiSqlHelper(giri[0]++); },
                              [&] { return eseguiSqlBare(q, giri[1]++); });
    report(state, "EseguiSql", t);
}

} // namespace

BENCHMARK(RitornoHelperVsBare)->Name("Ritorno/HelperVsBare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EseguiSqlHelperVsBare)->Name("EseguiSql/HelperVsBare")->Iterations(1)->Unit(benchmark::kMillisecond);
