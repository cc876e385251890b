// Handheld scans on a database of 100,000 pieces, on SQLite and, when
// TARNOZT_TEST_PG is set, PostgreSQL.
//
// Palmari/Stabilita/<engine>: 1,000 scans, each the stability form's piece
// look-up (the row of its list) and the write of its two values to that
// piece in one transaction, as the handheld does them. The bare baseline
// runs the same look-up and a plain UPDATE of the piece. Prints p99 of each
// scan (aim: under 50 ms) and the median ratio handheld/bare of rounds of
// 100 scans taken in turns (aim: within 2x).
#include "benchsupport.h"
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "terminals/mobile/pezzepalmare.h"
#include "terminals/terminalsarea.h"
#include "workorders/workordersarea.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
namespace mb = tz::terminals::mobile;

constexpr int kPbPezze = 100000;
constexpr int kPbLetture = 1000;

struct PbDb : tz::bench::BaseDati {
    bool pronto = false;
    explicit PbDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerQualityArea();
        tz::registerWorkordersArea();
        tz::registerShippingArea();
        tz::registerTerminalsArea();
        if (!apri(postgres, u"bench_palm"_s))
            return;
        tz::Transaction tx(conn);
        QList<tz::Params> righe;
        for (int i = 1; i <= kPbPezze; ++i)
            righe.append({u"26%1"_s.arg(i / 1000, 5, 10, QLatin1Char('0')), i % 1000 + 1, tz::Amount(i),
                          tz::Amount(100)});
        const tz::RecordResult r = tz::RecordWriter(u"KQ02_PEZZE"_s)
                                       .insertMany(tx,
                                                   {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s,
                                                    u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s},
                                                   righe);
        if (!r.ok || !tx.commit()) {
            std::fprintf(stderr, "pieces: %s\n", qPrintable(r.error));
            return;
        }
        pronto = true;
    }
};

void pbBench(benchmark::State &state, bool postgres)
{
    PbDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    std::vector<qint64> numeri;
    for (int i = 0; i < kPbLetture; ++i)
        numeri.push_back(1 + QRandomGenerator::global()->bounded(kPbPezze));
    std::vector<double> palmare, nudo;
    bool ok = true;
    // Rounds of 100 scans a side, taken in turns; every scan's time is kept
    // for the p99 (the warm-up's too).
    constexpr int kPbGiro = 100;
    size_t da[2] = {0, 0};
    auto scansioni = [&](int lato) {
        for (int k = 0; k < kPbGiro; ++k) {
            const qint64 n = numeri[(da[lato]++) % numeri.size()];
            QElapsedTimer t;
            t.start();
            if (lato == 0) {
                const mb::PezzaLetta p = mb::cercaPezza(db.conn, n);
                const mb::EsitoModifica e =
                    mb::assegnaAPezze(db.conn, {n}, {{u"KQ02_HOFFTC"_s, u"1,5"_s}, {u"KQ02_HOFFTT"_s, u"-2"_s}});
                palmare.push_back(double(t.nsecsElapsed()) / 1e6);
                ok = ok && p.buona() && e.ok && e.pezze == 1;
            } else {
                tz::Query q(db.conn);
                ok = ok
                     && q.exec(u"SELECT KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ01_CLIENTE, KQ02_BAGNO FROM KQ02_PEZZE "
                                "LEFT JOIN KQ01_SCHEDE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
                                "WHERE KQ02_NUM_PEZZA = ?"_s,
                               {tz::Amount((long long)n)})
                     && q.next();
                tz::Transaction tx(db.conn);
                ok = ok
                     && tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_HOFFTC = ?, KQ02_HOFFTT = ? WHERE KQ02_NUM_PEZZA = ?"_s,
                                {u"1,5"_s, u"-2"_s, tz::Amount((long long)n)})
                     && tx.commit();
                nudo.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        return ok;
    };
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(kPbLetture / kPbGiro, [&] { return scansioni(0); }, [&] { return scansioni(1); });
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok || !t.ok) {
        state.SkipWithError("a scan or the bare run failed");
        return;
    }
    state.counters["p99_ms"] = tz::bench::p99(palmare);
    state.counters["rapporto"] = t.rapporto;
    std::printf("Handheld stability scans (%s), %d scans on %d pieces:\n"
                "  p99 %.3f ms (aim < 50), bare p99 %.3f ms, handheld/bare %.2f (median of rounds of %d, "
                "%.2f-%.2f; aim <= 2)\n",
                postgres ? "PostgreSQL" : "SQLite", kPbLetture, kPbPezze, tz::bench::p99(palmare), tz::bench::p99(nudo),
                t.rapporto, kPbGiro, t.rapportoMin, t.rapportoMax);
}

void BM_PalmariSqlite(benchmark::State &state) { pbBench(state, false); }
void BM_PalmariPostgres(benchmark::State &state) { pbBench(state, true); }
BENCHMARK(BM_PalmariSqlite)->Name("Palmari/Stabilita/SQLite")->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PalmariPostgres)->Name("Palmari/Stabilita/PostgreSQL")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
