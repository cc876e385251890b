// The office piece selection's first page on a full database: 100,000
// pieces in 500 work orders, 300,000 defects, on SQLite (and on PostgreSQL
// with TARNOZT_TEST_PG set; skipped without it).
//
// SelezionePezze/PrimaPagina/<engine>: each round runs the default selection
// into the grid model (statement built, first page read: the count is put
// off) and the bare read of the same page (the two taking turns at going
// first), then the selection's statement
// through the program's Query with that LIMIT and nothing else (every column
// read), then the count that follows when the form asks for it
// (completaConteggio on the model).
//
// The bare side does the same work as the model's first page in the barest
// code: the very statement the model runs (same rows, filters, order, the
// packing-list join, the same LIMIT and OFFSET) on the connection, each
// round binding the values, executing and reading every column of every row
// as a QVariant; no model, no value conversion layer. On SQLite it is
// prepared once before the rounds. On PostgreSQL it is prepared (planned)
// every round, as any sound client must: a statement kept prepared there
// is given the server's generic plan after five runs, which knows neither
// the range of work orders nor the page's end and reads the whole range
// (about a hundred times the planned statement here). Counters: the times, ratio (model / bare) and
// ratioQuery (the program's Query of the statement / bare), aim within 1.5x.
#include "benchsupport.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/modellogriglia.h"
#include "pieces/piecesarea.h"
#include "pieces/selezionepezze.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int kSelDispo = 500;
constexpr int kSelPezzePerDispo = 200;
constexpr int kSelDifettiPerPezza = 3;

struct SelBenchDb : tz::bench::BaseDati {
    bool pronto = false;

    explicit SelBenchDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerQualityArea();
        tz::registerPiecesArea();
        if (!apri(postgres, postgres ? u"bench_sel"_s : u"selezione"_s))
            return;
        tz::Transaction tx(conn);
        QList<tz::Params> schede, pezze, difetti;
        const char stati[] = {'A', 'C', 'S', 'A'};
        for (int d = 0; d < kSelDispo; ++d) {
            const QString dispo = u"26%1"_s.arg(d, 6, 10, QChar(u'0'));
            schede << tz::Params{tz::DbValue(dispo), tz::DbValue(QString(QChar::fromLatin1(stati[d % 4]))),
                                 tz::DbValue(QDate(2026, 1, 1).addDays(d % 300)), tz::DbValue(u"15"_s)};
            for (int p = 1; p <= kSelPezzePerDispo; ++p) {
                const int prog = p % 50 == 0 ? 9000 + p : p;
                pezze << tz::Params{tz::DbValue(dispo), tz::DbValue(tz::Amount(prog)),
                                    tz::DbValue(tz::Amount(d * kSelPezzePerDispo + p)),
                                    tz::DbValue(p % 10 == 0 ? u"N"_s : u"S"_s), tz::DbValue(tz::Amount(40 + p % 30))};
                for (int k = 0; k < kSelDifettiPerPezza; ++k)
                    difetti << tz::Params{tz::DbValue(dispo), tz::DbValue(tz::Amount(prog)), tz::DbValue(u"BU"_s),
                                          tz::DbValue(tz::Amount(k * 10))};
            }
        }
        bool ok = tz::RecordWriter(u"KQ01_SCHEDE"_s)
                      .insertMany(tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_STATO"_s, u"KQ01_DATA"_s, u"KQ01_CLIENTE"_s},
                                  schede)
                      .ok;
        ok = ok
             && tz::RecordWriter(u"KQ02_PEZZE"_s)
                    .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                     u"KQ02_SOSP"_s, u"KQ02_MT_LORDI"_s},
                                pezze)
                    .ok;
        ok = ok
             && tz::RecordWriter(u"KQ03_DIFETTI"_s)
                    .insertMany(tx, {u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s, u"KQ03_DIFETTO_KQ08"_s,
                                     u"KQ03_DA_METRI"_s},
                                difetti)
                    .ok;
        pronto = tx.commit() && ok;
        if (pronto && postgres)
            tz::Query(conn).exec(u"ANALYZE"_s);
        if (!pronto)
            std::fprintf(stderr, "fill: %s\n", qPrintable(tx.lastError()));
    }
};

double selMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Reads every row of a statement, every column; false when it fails.
bool selLeggi(const QString &conn, const QString &sql, const tz::Params &params)
{
    tz::Query q(conn);
    if (!q.exec(sql, params))
        return false;
    const int colonne = q.columnCount();
    while (q.next())
        for (int i = 0; i < colonne; ++i)
            benchmark::DoNotOptimize(q.value(i));
    return true;
}

void BM_SelezionePezzePrimaPagina(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    static std::unique_ptr<SelBenchDb> dbs[2];
    if (!dbs[postgres])
        dbs[postgres] = std::make_unique<SelBenchDb>(postgres);
    SelBenchDb &db = *dbs[postgres];
    if (!db.pronta(state, db.pronto))
        return;
    tz::pieces::FiltriSelezione f;
    f.aData = u"31/12/2030"_s;
    const tz::pieces::SelezionePreparata s = tz::pieces::preparaSelezione(f, false, tz::Database::engine(db.conn));
    const int limite = tz::ModelloGriglia::RighePerPagina;
    const tz::Params pagina{tz::DbValue(limite), tz::DbValue(0)};
    tz::Params paramsSelezione = s.params;
    paramsSelezione << pagina;
    const QString sqlSelezione = tz::ModelloGriglia::sqlPagina(s.sql);
    const tz::Engine engine = tz::Database::engine(db.conn);
    QSqlQuery nuda(tz::Database::shared(db.conn));
    nuda.setForwardOnly(true);
    const bool pianificaOgniGiro = engine == tz::Engine::PostgreSQL;
    bool ok = s.ok && nuda.prepare(sqlSelezione);
    int colonne = 0;
    double modello = 0, base = 0, query = 0, conta = 0;
    int giro = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        tz::ModelloGriglia m;
        auto misuraModello = [&] {
            t.start();
            const tz::pieces::EsitoSelezione e = tz::pieces::eseguiSelezione(m, f, false, db.conn);
            ok = ok && e.ok && !e.tutte && m.rowCount() == limite && m.canFetchMore({});
            modello += selMs(t);
        };
        auto misuraNuda = [&] {
            t.start();
            if (pianificaOgniGiro)
                ok = ok && nuda.prepare(sqlSelezione);
            for (int i = 0; i < paramsSelezione.size(); ++i)
                nuda.bindValue(i, tz::toSqlValue(paramsSelezione[i], engine));
            int righe = 0;
            ok = ok && nuda.exec();
            colonne = nuda.record().count();
            while (ok && nuda.next()) {
                for (int i = 0; i < colonne; ++i)
                    benchmark::DoNotOptimize(nuda.value(i));
                ++righe;
            }
            ok = ok && righe == limite;
            base += selMs(t);
        };
        // The side that comes first follows the last round's count (other
        // work in the caches): the two sides take turns at it.
        if (giro++ % 2 == 0) {
            misuraModello();
            misuraNuda();
        } else {
            misuraNuda();
            misuraModello();
        }
        t.restart();
        ok = ok && selLeggi(db.conn, sqlSelezione, paramsSelezione);
        query += selMs(t);
        t.restart();
        ok = ok && m.completaConteggio() && m.rowCount() > limite;
        conta += selMs(t);
    }
    nuda.finish();
    nuda = QSqlQuery();
    // Once per engine (fixed iterations): the schema goes while the
    // program's connections still work.
    db.elimina();
    dbs[postgres].reset();
    if (!ok) {
        state.SkipWithError("the selection failed");
        return;
    }
    const double giri = double(state.iterations());
    state.counters["model_ms"] = modello / giri;
    state.counters["bare_ms"] = base / giri;
    state.counters["query_ms"] = query / giri;
    state.counters["count_ms"] = conta / giri;
    state.counters["ratio"] = base > 0 ? modello / base : 0;
    state.counters["ratioQuery"] = base > 0 ? query / base : 0;
    std::printf("selection first page (%s): model %.2f ms (the count that follows %.2f ms), selection statement %.2f ms, "
                "bare %.2f ms (%d columns); ratio %.2f, statement ratio %.2f (target 1.5x)\n",
                postgres ? "PostgreSQL" : "SQLite", modello / giri, conta / giri, query / giri, base / giri,
                colonne,
                base > 0 ? modello / base : 0, base > 0 ? query / base : 0);
}

BENCHMARK(BM_SelezionePezzePrimaPagina)
    ->Name("SelezionePezze/PrimaPagina")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
