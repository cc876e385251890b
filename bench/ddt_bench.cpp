// Creating a delivery note of 50 packing lists holding 2,000 pieces (the
// number under the head table's lock, each list linked while still on no
// note, the weights and parcels, the head: one transaction) against the bare
// baseline: the aggregate query of the same note's weights and parcels.
// Each side's turn frees the lists and removes the head first (not timed).
// Prints the medians of rounds taken in turns and the median of their
// ratios (aim: at most 1.5x).
#include "benchsupport.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/ddt.h"
#include "shipping/shippingarea.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDdtBenchListe = 50;
constexpr int kDdtBenchPezze = 2000;

struct DdtBenchDb {
    QTemporaryDir dir;
    QString conn;
    QString anno = QString::number(QDate::currentDate().year());

    DdtBenchDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/ddt.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerShippingArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) "
                               "VALUES ('2600001', 'C', '1001')"));
        for (int l = 1; l <= kDdtBenchListe; ++l)
            tx.exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_NUMERO, KQ04_ANNO, "
                                   "KQ04_DESTINATAR, KQ04_N_BOLLA) VALUES (?, 'A', ?, ?, '1001', '0')"),
                    {l, QString::number(l), anno});
        for (int i = 1; i <= kDdtBenchPezze; ++i)
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                   "KQ02_MT_LORDI, KQ02_PESO_NETTO, KQ02_NUM_PACKL_KQ04) VALUES ('2600001', ?, ?, 50, 24.5, ?)"),
                    {i, 100000 + i, 1 + (i - 1) % kDdtBenchListe});
        // Earlier notes of the year, so the numbering has rows to order, and
        // the notes of five years before, as a mill's table holds them.
        for (int n = 1; n <= 200; ++n)
            tx.exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES (?, ?)"),
                    {QString::number(n), anno});
        for (int a = 1; a <= 5; ++a)
            for (int n = 1; n <= 2000; ++n)
                tx.exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES (?, ?)"),
                        {QString::number(n), QString::number(anno.toInt() - a)});
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
    }

    void libera()
    {
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = NULL"));
        tx.exec(QStringLiteral("DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '201'"));
        if (!tx.commit())
            std::abort();
    }
};

DdtBenchDb &ddtBenchDb()
{
    static DdtBenchDb instance;
    return instance;
}

int ddtBenchCrea()
{
    tz::RichiestaBolla r;
    // The form hands the command the tube's weight it read from the
    // settings (the default one here, with no settings file to read).
    r.tubo = tz::Amount::fromRaw(4000);
    for (int l = 1; l <= kDdtBenchListe; ++l)
        r.liste << tz::ListaPerBolla{QString::number(l), ddtBenchDb().anno};
    const tz::EsitoBolla e = tz::cmdFINE(ddtBenchDb().conn, r);
    if (!e.ok || e.bolle.size() != 1 || e.bolle[0].numero != QStringLiteral("201"))
        std::abort();
    return e.bolle[0].pesi.colli;
}

int ddtBenchNudo()
{
    QSqlQuery q(tz::Database::shared(ddtBenchDb().conn));
    q.prepare(QStringLiteral("SELECT SUM(KQ02_PESO_NETTO), COUNT(KQ02_NUM_PEZZA) FROM KQ02_PEZZE "
                             "INNER JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                             "WHERE KQ04_NUMERO IN (SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ?) "
                             "AND KQ04_ANNO = ?"));
    q.bindValue(0, ddtBenchDb().anno);
    q.bindValue(1, ddtBenchDb().anno);
    if (!q.exec() || !q.next())
        std::abort();
    const int n = q.value(1).toInt();
    q.finish();
    return n;
}

void DdtRapporto(benchmark::State &state)
{
    tz::ScriptedPromptService prompt;
    int righe[2] = {0, 0};
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(
            9, [&] {
                righe[0] = ddtBenchCrea(); // aborts when the note is not made
                return true;
            },
            [&] {
                righe[1] = ddtBenchNudo();
                return true;
            },
            [] { ddtBenchDb().libera(); });
    state.counters["creazione_ms"] = t.msA;
    state.counters["nudo_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("delivery note: %d lists, %d parcels created in %.2f ms; bare aggregate of its weights and "
                "parcels: %d pieces in %.2f ms (medians); ratio %.2fx (rounds %.2f-%.2fx; aim: at most 1.5x)\n",
                kDdtBenchListe, righe[0], t.msA, righe[1], t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}

} // namespace

BENCHMARK(DdtRapporto)->Name("Ddt/Creazione")->Iterations(1)->Unit(benchmark::kMillisecond);
