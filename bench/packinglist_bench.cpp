// Composing a definitive packing list of 2,000 pieces (the number under the
// table lock, the row, every piece linked while still free, the work-order
// totals, the dispatch check, the shipping notes: one transaction) against
// the bare baseline: one transaction with a prepared UPDATE of the same
// 2,000 piece rows. Each round frees the pieces and removes the list first
// (not timed). Rounds taken in turns, the side going first alternating;
// prints the medians and the median of the rounds' ratios (aim: at most 3x).
#include "benchsupport.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/shippingarea.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPlBenchPezze = 2000;
const QString kPlBenchDispo = QStringLiteral("2600001");

struct PlBenchDb {
    QTemporaryDir dir;
    QString conn;

    PlBenchDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/packinglist.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerShippingArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_BOLLAN) "
                               "VALUES (?, 'C', '1001', '55')"),
                {kPlBenchDispo});
        tx.exec(QStringLiteral("INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01, KQ12_Lingua, KQ12_MAXDIF) VALUES (1001, '0', 5)"));
        for (int i = 1; i <= kPlBenchPezze; ++i)
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                   "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_PERCBON, KQ02_SOSP, KQ02_NUM_PACKL_KQ04) "
                                   "VALUES (?, ?, ?, 50, 0.5, 1, 'S', 0)"),
                    {kPlBenchDispo, i, 100000 + i});
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
    }

    void libera()
    {
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"));
        tx.exec(QStringLiteral("DELETE FROM KQ04_PACKINGLIST"));
        tx.exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_PEZZECON = 0, KQ01_MT_FATTUR = 0"));
        if (!tx.commit())
            std::abort();
    }
};

PlBenchDb &plBenchDb()
{
    static PlBenchDb instance;
    return instance;
}

int plBenchComponi()
{
    tz::RichiestaComposizione r;
    r.cliente = QStringLiteral("1001");
    r.definitiva = true;
    r.dispoSpuntate = {kPlBenchDispo};
    r.postazione = QStringLiteral("BENCH");
    for (int i = 1; i <= kPlBenchPezze; ++i)
        r.pezze.append({kPlBenchDispo, QString::number(i), QStringLiteral("1"), true});
    const tz::EsitoComposizione e = tz::componiPackingList(plBenchDb().conn, r);
    if (!e.ok || e.liste.size() != 1)
        std::abort();
    return e.liste[0].pezze;
}

int plBenchNudo()
{
    tz::Transaction tx(plBenchDb().conn);
    QSqlQuery upd(tx.database());
    upd.prepare(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ? WHERE KQ02_COD_NUMERO_KQ01 = ? "
                               "AND KQ02_COD_PROG = ?"));
    int n = 0;
    for (int i = 1; i <= kPlBenchPezze; ++i) {
        upd.bindValue(0, 1);
        upd.bindValue(1, kPlBenchDispo);
        upd.bindValue(2, i);
        if (!upd.exec())
            std::abort();
        n += upd.numRowsAffected();
    }
    upd.finish();
    if (!tx.commit())
        std::abort();
    return n;
}

void PackingListRapporto(benchmark::State &state)
{
    tz::ScriptedPromptService prompt; // "PackingList creato" is answered, not shown
    int righe[2] = {0, 0};
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(
            11, [&] { return (righe[0] = plBenchComponi()) == kPlBenchPezze; },
            [&] { return (righe[1] = plBenchNudo()) == kPlBenchPezze; }, [] { plBenchDb().libera(); });
    if (!t.ok)
        return state.SkipWithError("a side did not link every piece");
    state.counters["composizione_ms"] = t.msA;
    state.counters["nudo_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("packing list: %d pieces composed in %.1f ms; bare prepared UPDATE: %d rows in %.1f ms (medians); "
                "ratio %.2fx (rounds %.2f-%.2fx; aim: at most 3x)\n",
                righe[0], t.msA, righe[1], t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}

} // namespace

BENCHMARK(PackingListRapporto)->Name("PackingList/Composizione")->Iterations(1)->Unit(benchmark::kMillisecond);
