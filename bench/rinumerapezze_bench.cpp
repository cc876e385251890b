// "Rinumera pezze" of a work order of 2,000 pieces in a database of 100,000
// pieces and 300,000 defects, on SQLite and, when TARNOZT_TEST_PG is set,
// PostgreSQL.
//
// RinumeraPezze/<engine>: the office renumbering of every piece of a work
// order, listed last to first, against the bare writes of the same change:
// one UPDATE of each piece and one of its defects straight to the new
// number, in one transaction. Both start from pieces numbered 5001 to 7000
// (their new numbers 1 to 2000 free); each is measured twice on a work
// order of its own, the better kept. A third run renumbers pieces already
// numbered 1 to 2000 last to first (every new number held by another piece
// of the list): shown, not aimed at. Counters: the times and ratio
// (renumbering / bare), aim within 3x.
#include "benchsupport.h"
#include "core/convert.h"
#include "core/coreschema.h"
#include "pieces/operazionipezze.h"
#include "pieces/piecesarea.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int kRnDispo = 50;
constexpr int kRnPezze = 2000;
constexpr int kRnDifetti = 3;
constexpr int kRnPrimo = 5001; // the progressives the measured work orders start from

QString rnDispo(int d) { return u"27%1"_s.arg(d, 6, 10, QLatin1Char('0')); }

// Work orders 0 to 3 (the measured ones) number their pieces from 5001;
// work order 4 from 1; the others too, as filling.
int rnPrimo(int d) { return d < 4 ? kRnPrimo : 1; }

struct RnDb : tz::bench::BaseDati {
    bool pronto = false;

    explicit RnDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerPiecesArea();
        if (!apri(postgres, postgres ? u"bench_rn"_s : u"rinumera"_s))
            return;
        tz::Transaction tx(conn);
        bool ok = true;
        for (int d = 0; d < kRnDispo && ok; ++d) {
            QList<tz::Params> pezze, difetti;
            for (int p = 0; p < kRnPezze; ++p) {
                const tz::Amount prog(rnPrimo(d) + p);
                const tz::Amount num(d * kRnPezze + p + 1);
                pezze << tz::Params{tz::DbValue(rnDispo(d)), tz::DbValue(prog), tz::DbValue(num), tz::DbValue(u"S"_s)};
                for (int k = 0; k < kRnDifetti; ++k)
                    difetti << tz::Params{tz::DbValue(rnDispo(d)), tz::DbValue(prog), tz::DbValue(u"BU"_s),
                                          tz::DbValue(tz::Amount(k * 10)), tz::DbValue(num)};
            }
            ok = tz::RecordWriter(u"KQ02_PEZZE"_s)
                     .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_SOSP"_s},
                                 pezze)
                     .ok
                 && tz::RecordWriter(u"KQ03_DIFETTI"_s)
                        .insertMany(tx, {u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s, u"KQ03_DIFETTO_KQ08"_s,
                                         u"KQ03_DA_METRI"_s, u"KQ03_CODUNI"_s},
                                    difetti)
                        .ok;
        }
        pronto = ok && tx.commit();
        if (pronto && postgres)
            tz::Query(conn).exec(u"ANALYZE"_s);
        if (!pronto)
            std::fprintf(stderr, "fill: %s\n", qPrintable(tx.lastError()));
    }
};

double rnMs(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// The office renumbering of every piece of work order `d`, last to first.
double rnRinumera(const RnDb &db, int d, bool *ok)
{
    tz::ContestoOperazioni ctx;
    ctx.connessione = db.conn;
    ctx.dispo = rnDispo(d);
    ctx.utente = u"BENCH"_s;
    QList<tz::Amount> voci;
    for (int p = kRnPezze - 1; p >= 0; --p)
        voci << tz::Amount(rnPrimo(d) + p);
    tz::ProfiloRinumera profilo;
    profilo.domande = false;
    QElapsedTimer t;
    t.start();
    const tz::RisultatoOperazione r = tz::rinumeraPezze(ctx, voci, profilo);
    const double ms = rnMs(t);
    // The last listed piece is now 1, the first listed 2000.
    tz::Query q(db.conn);
    const bool letto =
        q.exec(u"SELECT KQ02_NUM_PEZZA FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = 1"_s, {ctx.dispo})
        && q.next();
    if (r.esito != tz::EsitoOperazione::Eseguita || r.pezze != kRnPezze || !letto
        || tz::NullInValuta(q.value(0)) != tz::Amount(d * kRnPezze + kRnPezze)) {
        std::fprintf(stderr, "renumbering of %s failed\n", qPrintable(ctx.dispo));
        *ok = false;
    }
    return ms;
}

// The bare writes of the same change on work order `d`.
double rnNudo(const RnDb &db, int d, bool *ok)
{
    QElapsedTimer t;
    t.start();
    tz::Transaction tx(db.conn);
    const QString dispo = rnDispo(d);
    for (int i = 0; i < kRnPezze && *ok; ++i) {
        const tz::Amount da(rnPrimo(d) + kRnPezze - 1 - i), a(i + 1);
        *ok = tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_COD_PROG = ? WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                      {a, dispo, da})
              && tx.exec(u"UPDATE KQ03_DIFETTI SET KQ03_COD_PROG = ? WHERE KQ03_COD_NUMERO_KQ02 = ? AND KQ03_COD_PROG = ?"_s,
                         {a, dispo, da});
    }
    *ok = *ok && tx.commit();
    return rnMs(t);
}

void BM_RinumeraPezze(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    RnDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    bool ok = true;
    double rinumera = 1e300, nudo = 1e300, inPosto = 0;
    for (auto _ : state) {
        for (int giro = 0; giro < 2; ++giro) {
            nudo = std::min(nudo, rnNudo(db, 2 + giro, &ok));
            rinumera = std::min(rinumera, rnRinumera(db, giro, &ok));
        }
        inPosto = rnRinumera(db, 4, &ok);
    }
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok) {
        state.SkipWithError("the renumbering or the bare writes failed");
        return;
    }
    state.counters["renumber_ms"] = rinumera;
    state.counters["bare_ms"] = nudo;
    state.counters["held_ms"] = inPosto;
    state.counters["ratio"] = rinumera / nudo;
    std::printf("Renumbering %d pieces (%s): %.1f ms, bare UPDATEs %.1f ms, ratio %.2f (aim <= 3); "
                "every number held by another listed piece: %.1f ms (%.2f)\n",
                kRnPezze, postgres ? "PostgreSQL" : "SQLite", rinumera, nudo, rinumera / nudo, inPosto, inPosto / nudo);
}

BENCHMARK(BM_RinumeraPezze)
    ->Name("RinumeraPezze")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
