// Numbering of pieces by two stations at once against one station alone,
// on PostgreSQL (TARNOZT_TEST_PG; skipped without it).
//
// Numerazione/DueStazioni: each round numbers and saves 1,000 pieces of one
// work order from one thread (one station), then 2 x 500 from two threads at
// once (two stations on one range, one customer counter); each piece is a
// transaction: numbers drawn under the piece table's lock, the customer
// counter stepped, the piece row inserted, commit. Counters: both times and
// their ratio (aim: two stations within 2.5x of one; the lock serialises
// numbering, so two stations cannot be faster, and waiting on it must not
// cost much more than the work itself).
#include "benchsupport.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "station/numerazione/numerazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kNumBenchPezze = 1000;
const QString kNumBenchDispo = u"2600001"_s;

void numBenchApp()
{
    tz::bench::applicazione();
}

// A schema of its own on the test server, dropped when the benchmark ends
// (by elimina(), while the program's connections still work: not from a
// static destructor).
struct NumBenchDb : tz::bench::BaseDati {
    bool pronto = false;

    NumBenchDb()
    {
        numBenchApp();
        tz::registerStationNumerazione();
        if (!apri(true, u"bench_num"_s))
            return;
        tz::Transaction tx(conn);
        tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA) VALUES (?, '7', 'N1')"_s,
                {kNumBenchDispo});
        tx.exec(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_PSP) VALUES (7, 'QV7')"_s);
        tx.exec(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES ('N1')"_s);
        pronto = tx.commit();
        tz::globals().StringaConnessione = conn;
    }
};

NumBenchDb &numBenchDb()
{
    static NumBenchDb db;
    return db;
}

// One station numbering and saving `pezze` pieces; false on any failure.
bool numBenchStazione(const QString &conn, int pezze, const QString &nome)
{
    tz::RichiestaNumeri r;
    r.connection = conn;
    r.dispo = kNumBenchDispo;
    r.codiceCliente = u"7"_s;
    r.cliente.CodCli_KQ01 = tz::Amount(7);
    r.cliente.PSP = u"QV7"_s;
    r.norma.Codice_KQ12 = u"N1"_s;
    r.pmin = 1000000;
    r.pmax = 9999999;
    bool ok = true;
    for (int i = 0; i < pezze; ++i) {
        tz::Transaction tx(conn);
        QString errore;
        const std::optional<tz::NumeriPezza> n = tz::numeraPezza(r, &errore);
        if (!n) {
            std::fprintf(stderr, "numbering: %s\n", qPrintable(errore));
            ok = false;
            break;
        }
        tz::RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, kNumBenchDispo},
                              {u"KQ02_COD_PROG"_s, n->progressivo},
                              {u"KQ02_NUM_PEZZA"_s, n->numeroPezza},
                              {u"KQ02_MACCHINA"_s, nome}};
        v += n->colonne;
        if (!tz::RecordWriter(u"KQ02_PEZZE"_s).insert(tx, v).ok || !tx.commit()) {
            std::fprintf(stderr, "save: %s\n", qPrintable(tx.lastError()));
            ok = false;
            break;
        }
    }
    tz::Database::closeThreadConnections();
    return ok;
}

// Milliseconds for `stazioni` threads numbering kNumBenchPezze in all;
// *ok false when a piece failed or two pieces share a number.
double numBenchGiro(const QString &conn, int stazioni, bool *ok)
{
    tz::Query(conn).exec(u"DELETE FROM KQ02_PEZZE"_s);
    tz::Query(conn).exec(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = NULL"_s);
    std::atomic<bool> tuttiOk{true};
    QElapsedTimer t;
    t.start();
    std::vector<std::thread> fili;
    for (int s = 0; s < stazioni; ++s)
        fili.emplace_back([&, s] {
            if (!numBenchStazione(conn, kNumBenchPezze / stazioni, u"S%1"_s.arg(s)))
                tuttiOk = false;
        });
    for (std::thread &f : fili)
        f.join();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    tz::Query q(conn);
    const bool distinti = q.exec(u"SELECT COUNT(DISTINCT KQ02_NUM_PEZZA), COUNT(DISTINCT KQ02_NUMPEZCLI) FROM KQ02_PEZZE"_s)
                          && q.next() && q.value(0) == tz::DbValue(qint64(kNumBenchPezze))
                          && q.value(1) == tz::DbValue(qint64(kNumBenchPezze));
    *ok = *ok && tuttiOk && distinti;
    return ms;
}

void BM_NumerazioneDueStazioni(benchmark::State &state)
{
    NumBenchDb &db = numBenchDb();
    if (db.base.isEmpty()) {
        state.SkipWithError("TARNOZT_TEST_PG not set: PostgreSQL only");
        return;
    }
    if (!db.pronta(state, db.pronto))
        return;
    double una = 0, due = 0;
    bool ok = true;
    for (auto _ : state) {
        una += numBenchGiro(db.conn, 1, &ok);
        due += numBenchGiro(db.conn, 2, &ok);
    }
    db.elimina();
    if (!ok) {
        state.SkipWithError("a piece failed or two pieces shared a number");
        return;
    }
    const double n = double(state.iterations());
    state.counters["una_ms"] = una / n;
    state.counters["due_ms"] = due / n;
    state.counters["rapporto"] = due / una;
    std::printf("Numerazione: one station %.0f ms, two stations %.0f ms for %d pieces: ratio %.2f (aim <= 2.5)\n",
                una / n, due / n, kNumBenchPezze, due / una);
}
BENCHMARK(BM_NumerazioneDueStazioni)->Name("Numerazione/DueStazioni")->Iterations(3)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
