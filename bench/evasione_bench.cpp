// Mass dispatch of 10,000 work orders of one customer (each with a piece
// already on a packing list, option "Le disposizioni chiuse (VISITATE) senza
// pezze da spedire.") against the bare baseline: one transaction with a
// prepared UPDATE and a prepared log INSERT per order over the same numbers.
// Each round puts the orders back to "C" and empties the log first (not
// timed). Rounds taken in turns, the side going first alternating; prints
// the medians of each side and the median of the rounds' ratios (aim: at
// most 1.5x).
#include "benchsupport.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "workorders/ciclo/evasione.h"
#include "workorders/ciclo/schemaciclo.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Measures the dispatch of a customer's work orders by tz::EvadiDisposizioni against a
// hand-written loop over the same rows. EvasioneDb seeds the orders once in a temporary SQLite
// file, and both sides reach it through evasioneDb(). Each side returns how many orders it
// handled, and EvasioneRapporto accepts the timing only when that number is kEvasioneOrdini.
// Because a run changes the state the next one needs, riapri has to restore the rows between
// turns.
constexpr int kEvasioneOrdini = 10000;

// The seed and the bare loop both build their numbers here, so they address the same rows: i = 1
// gives "2500001" and i = 10000 gives "2510000".
QString evasioneNumero(int i)
{
    return QStringLiteral("25%1").arg(i, 5, 10, QLatin1Char('0'));
}

struct EvasioneDb {
    QTemporaryDir dir;
    QString conn;

    EvasioneDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/evasione.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        // The tables must be registered before ensure, which creates them, and ensure must succeed
        // before the inserts below.
        tz::registerCicloSchema();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        tz::Transaction tx(conn);
        for (int i = 1; i <= kEvasioneOrdini; ++i) {
            tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) "
                                   "VALUES (?, 'C', '1001')"),
                    {evasioneNumero(i)});
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) "
                                   "VALUES (?, 1, 5)"),
                    {evasioneNumero(i)});
        }
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
        // The same name the bare loop writes in KQ30_CHI.
        tz::globals().UtenteWindows = QStringLiteral("bench");
    }

    void riapri()
    {
        tz::Transaction tx(conn);
        // Both dates are cleared along with the state: a visit date left from the previous turn
        // would be kept by the COALESCE in the bare UPDATE instead of being filled again. The log
        // is emptied so that it does not grow from turn to turn.
        tx.exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C', KQ01_D_EVASA = NULL, KQ01_D_VISITATA = NULL"));
        tx.exec(QStringLiteral("DELETE FROM KQ30_LOGOPERAZIONI"));
        if (!tx.commit())
            std::abort();
    }
};

EvasioneDb &evasioneDb()
{
    // Built at the first call and kept until the process ends, so the seeding is paid once however
    // many rounds follow.
    static EvasioneDb instance;
    return instance;
}

int evasioneProgramma()
{
    const tz::EsitoEvasione e = tz::EvadiDisposizioni(evasioneDb().conn, QStringLiteral("1001"), 2025,
                                                      tz::SceltaEvasione::VisitateSenzaPezze,
                                                      QDateTime::currentDateTime());
    if (!e.ok)
        std::abort();
    return int(e.evase.size());
}

int evasioneNuda()
{
    const QString &conn = evasioneDb().conn;
    const QDateTime adesso = QDateTime::currentDateTime();
    const QDate oggi = adesso.date();
    tz::Transaction tx(conn);
    // Both statements use the transaction's own connection; on another one they would fall outside
    // the transaction.
    QSqlQuery upd(tx.database());
    QSqlQuery ins(tx.database());
    upd.prepare(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S', KQ01_D_EVASA = ?, "
                               "KQ01_D_VISITATA = COALESCE(KQ01_D_VISITATA, ?) WHERE KQ01_COD_NUMERO_KQ02 = ?"));
    ins.prepare(QStringLiteral("INSERT INTO KQ30_LOGOPERAZIONI (KQ30_QUANDO, KQ30_CHI, KQ30_PEZZA, KQ30_COSA, "
                               "KQ30_DETTAGLI) VALUES (?, ?, ?, ?, ?)"));
    // Converted once before the loop, since every order gets the same day and moment; the
    // conversion gives the form the house layer stores on SQLite.
    const QVariant giorno = tz::toSqlValue(tz::DbValue(oggi), tz::Engine::SQLite);
    const QVariant quando = tz::toSqlValue(tz::DbValue(adesso), tz::Engine::SQLite);
    int n = 0;
    for (int i = 1; i <= kEvasioneOrdini; ++i) {
        const QString numero = evasioneNumero(i);
        upd.bindValue(0, giorno);
        // Bound twice because the UPDATE has two date placeholders: the dispatch date, and the
        // visit date used only where none is stored.
        upd.bindValue(1, giorno);
        upd.bindValue(2, numero);
        ins.bindValue(0, quando);
        ins.bindValue(1, QStringLiteral("bench"));
        ins.bindValue(2, numero);
        ins.bindValue(3, QStringLiteral("DISPO"));
        ins.bindValue(4, QStringLiteral("stato"));
        if (!upd.exec() || !ins.exec())
            std::abort();
        ++n;
    }
    // Releases both statements before the commit, so that none is still active on the connection
    // when the transaction closes.
    upd.finish();
    ins.finish();
    if (!tx.commit())
        std::abort();
    return n;
}

void EvasioneRapporto(benchmark::State &state)
{
    // Filled by the lambdas at each turn, so the line printed at the end shows the counts of the
    // last round.
    int righe[2] = {0, 0};
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(
            11, [&] { return (righe[0] = evasioneProgramma()) == kEvasioneOrdini; },
            [&] { return (righe[1] = evasioneNuda()) == kEvasioneOrdini; }, [] { evasioneDb().riapri(); });
    if (!t.ok)
        return state.SkipWithError("a side did not dispatch every order");
    state.counters["evasione_ms"] = t.msA;
    state.counters["nuda_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("mass dispatch: %d orders in %.1f ms; bare UPDATE + INSERT loop: %d orders in %.1f ms (medians); "
                "ratio %.2fx (rounds %.2f-%.2fx; aim: at most 1.5x)\n",
                righe[0], t.msA, righe[1], t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}

} // namespace

BENCHMARK(EvasioneRapporto)->Name("Evasione/Rapporto")->Iterations(1)->Unit(benchmark::kMillisecond);
