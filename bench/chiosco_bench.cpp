// Dispatch-kiosk steps on a database of 100,000 pieces, on SQLite and, when
// TARNOZT_TEST_PG is set, PostgreSQL.
//
// Chiosco/Passo/<engine>: 1,000 scans, each as the kiosk does it for the
// operator who badged in: the packing list of the barcode, one step of its
// dispatch state and the list read again for the screen. The bare baseline
// runs the same look-up (the list and the customer of its first piece), the
// UPDATE of the state with its operator and time, and the read again, as
// plain statements. Prints p99 of each scan (aim: under 50 ms) and the median
// ratio kiosk/bare of rounds of 100 scans a side taken in turns (aim:
// within 2x). The badge itself is read once
// per operator, not per scan: it is checked against every operator's
// Argon2id hash, and is timed apart, against a bare loop of the same checks.
#include "benchsupport.h"
#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "core/coreschema.h"
#include "core/passwords.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "terminals/pos/chiosco.h"
#include "terminals/terminalsarea.h"
#include "workorders/workordersarea.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <map>
#include <cstdio>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
namespace pos = tz::terminals::pos;

constexpr int kCbPezze = 100000;
constexpr int kCbPezzePerLista = 100;
constexpr int kCbListe = kCbPezze / kCbPezzePerLista;
constexpr int kCbOperatori = 20;
constexpr int kCbLetture = 1000;
constexpr int kCbAnno = 2026;

struct CbDb : tz::bench::BaseDati {
    bool pronto = false;
    explicit CbDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerQualityArea();
        tz::registerWorkordersArea();
        tz::registerShippingArea();
        tz::registerTerminalsArea();
        if (!apri(postgres, u"bench_pos"_s))
            return;
        tz::Transaction tx(conn);
        QList<tz::Params> operatori, ordini, liste, pezze;
        for (int i = 1; i <= kCbOperatori; ++i)
            operatori.append({u"OP%1"_s.arg(i), tz::HashPassword(u"B%1"_s.arg(i))});
        for (int l = 1; l <= kCbListe; ++l) {
            const QString dispo = u"26%1"_s.arg(l, 5, 10, QLatin1Char('0'));
            ordini.append({dispo, u"DEST %1"_s.arg(l % 37)});
            liste.append({qint64(l), QString::number(l), kCbAnno, u"P"_s, 0});
            for (int p = 1; p <= kCbPezzePerLista; ++p)
                pezze.append({dispo, p, tz::Amount((long long)(l - 1) * kCbPezzePerLista + p), tz::Amount(50),
                              qint64(l)});
        }
        const tz::RecordResult r1 =
            tz::RecordWriter(u"KQ06_OPERATORI"_s)
                .insertMany(tx, {u"KQ06_OPERATORE_KQ02"_s, u"KQ06_PWD"_s}, operatori);
        const tz::RecordResult r2 =
            tz::RecordWriter(u"KQ01_SCHEDE"_s).insertMany(tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_CODDES"_s}, ordini);
        const tz::RecordResult r3 = tz::RecordWriter(u"KQ04_PACKINGLIST"_s)
                                        .insertMany(tx,
                                                    {u"KQ04_NUM_PACKL_KQ02"_s, u"KQ04_NUMERO"_s, u"KQ04_ANNO"_s,
                                                     u"KQ04_CESSIONARI"_s, u"KQ04_STATOM"_s},
                                                    liste);
        const tz::RecordResult r4 = tz::RecordWriter(u"KQ02_PEZZE"_s)
                                        .insertMany(tx,
                                                    {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s,
                                                     u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s,
                                                     u"KQ02_NUM_PACKL_KQ04"_s},
                                                    pezze);
        for (const tz::RecordResult *r : {&r1, &r2, &r3, &r4})
            if (!r->ok) {
                std::fprintf(stderr, "kiosk data: %s\n", qPrintable(r->error));
                return;
            }
        if (!tx.commit()) {
            std::fprintf(stderr, "kiosk data: %s\n", qPrintable(tx.lastError()));
            return;
        }
        // A database in use has its statistics: without them PostgreSQL
        // reads a year's every list for the kiosk's three spellings of a
        // number, as it would only in the minute after a bulk load.
        tz::Query(conn).exec(postgres ? u"VACUUM ANALYZE"_s : u"ANALYZE"_s);
        pronto = true;
    }
};

void cbBench(benchmark::State &state, bool postgres)
{
    CbDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    struct Lettura {
        QString badge;
        int lista;
    };
    std::vector<Lettura> letture;
    for (int i = 0; i < kCbLetture; ++i)
        letture.push_back({u"B%1"_s.arg(1 + QRandomGenerator::global()->bounded(kCbOperatori)),
                           1 + QRandomGenerator::global()->bounded(kCbListe)});
    const pos::Chiosco chiosco(db.conn, QString());
    std::vector<double> passi, nudi;
    bool ok = true;
    QString errore;
    // The badges, once each: the kiosk's look-up against the bare checks.
    double badgeKiosk = 0, badgeNudo = 0;
    std::map<QString, QString> operatori;
    for (const char *b : {"B1", "B10", "B20"}) {
        QElapsedTimer t;
        t.start();
        const std::optional<QString> op = chiosco.operatore(QString::fromLatin1(b), &errore);
        badgeKiosk += t.nsecsElapsed() / 1e6;
        if (!op || op->isEmpty())
            ok = false;
        t.restart();
        tz::Query q(db.conn);
        ok = ok && q.exec(u"SELECT KQ06_OPERATORE_KQ02, KQ06_PWD FROM KQ06_OPERATORI ORDER BY KQ06_OPERATORE_KQ02"_s);
        while (ok && q.next())
            if (tz::VerificaHash(tz::NullInTesto(q.value(1)), QString::fromLatin1(b)))
                break;
        badgeNudo += t.nsecsElapsed() / 1e6;
    }
    for (const Lettura &l : letture)
        operatori[l.badge] = u"OP"_s + l.badge.mid(1);
    // Rounds of 100 scans a side, taken in turns: a step lasts about a
    // tenth of a millisecond, so one preemption moves a total by more than
    // the work does. Every scan's time is kept for the p99.
    constexpr int kCbGiro = 100;
    size_t da[2] = {0, 0};
    auto scansioni = [&](int lato) {
        for (int k = 0; k < kCbGiro && ok; ++k) {
            const Lettura &l = letture[(da[lato]++) % letture.size()];
            QElapsedTimer t;
            t.start();
            if (lato == 0) {
                const std::optional<QString> op = operatori[l.badge];
                const auto trovati = chiosco.trova(false, QString::number(kCbAnno), QString::number(l.lista), &errore);
                if (!op || op->isEmpty() || !trovati || trovati->size() != 1) {
                    ok = false;
                    break;
                }
                const pos::PLChiosco &pl = trovati->first();
                const pos::EsitoPasso e = chiosco.passo(pl, pl.stato < 2, *op, QDateTime::currentDateTime(), &errore);
                const std::optional<pos::PLChiosco> dopo = chiosco.rileggi(pl, &errore);
                passi.push_back(double(t.nsecsElapsed()) / 1e6);
                ok = ok && e == pos::EsitoPasso::Fatto && dopo;
            } else {
                // The same reads and the same write as the kiosk's, plain:
                // the list with the customer of its first piece (the
                // screen shows it; a piece without a number first, the
                // answer the kiosk gives on either engine), the step with
                // its operator and time.
                // The customer read as the kiosk reads it, the first piece's
                // work order under both stored spellings of its number.
                const QString lista =
                    u"SELECT KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_STATOM, "
                    "(SELECT KQ01_CODDES FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "_s
                    + tz::inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s)
                    + u" WHERE KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                      "ORDER BY KQ02_NUM_PEZZA NULLS FIRST, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG LIMIT 1) "
                      "FROM KQ04_PACKINGLIST "_s;
                tz::Query q(db.conn);
                ok = ok && q.exec(lista + u"WHERE KQ04_ANNO = ? AND KQ04_NUMERO = ?"_s,
                                   {kCbAnno, QString::number(l.lista)})
                     && q.next();
                const qint64 id = tz::NullInLong(q.value(0));
                const int stato = int(tz::NullInLong(q.value(4)));
                const QString op = operatori[l.badge];
                if (stato < 2)
                    ok = ok && q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = ?, KQ04_S%1OP = ?, KQ04_S%1DATA = ? "
                                       "WHERE KQ04_NUM_PACKL_KQ02 = ? AND COALESCE(KQ04_STATOM, 0) = ?"_s.arg(stato + 1),
                                       {stato + 1, op, tz::DbValue(QDateTime::currentDateTime()), id, stato});
                else
                    ok = ok && q.exec(u"UPDATE KQ04_PACKINGLIST SET KQ04_STATOM = 1, KQ04_S2OP = '', KQ04_S2DATA = NULL "
                                       "WHERE KQ04_NUM_PACKL_KQ02 = ? AND COALESCE(KQ04_STATOM, 0) = 2"_s,
                                       {id});
                // The list read again for the screen, as the kiosk does.
                ok = ok && q.exec(lista + u"WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {id}) && q.next();
                nudi.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        return ok;
    };
    tz::bench::Turni turni;
    for (auto _ : state)
        turni = tz::bench::aTurni(kCbLetture / kCbGiro, [&] { return scansioni(0); }, [&] { return scansioni(1); });
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok || !turni.ok) {
        std::fprintf(stderr, "kiosk step: %s\n", qPrintable(errore));
        state.SkipWithError("a kiosk step or the bare run failed");
        return;
    }
    state.counters["p99_ms"] = tz::bench::p99(passi);
    state.counters["rapporto"] = turni.rapporto;
    std::printf("Kiosk steps (%s), %d scans on %d pieces in %d packing lists:\n"
                "  p99 %.2f ms (aim < 50), bare p99 %.2f ms, kiosk/bare %.2f (median of rounds of %d, %.2f-%.2f; "
                "aim <= 2)\n",
                postgres ? "PostgreSQL" : "SQLite", kCbLetture, kCbPezze, kCbListe, tz::bench::p99(passi),
                tz::bench::p99(nudi), turni.rapporto, kCbGiro, turni.rapportoMin, turni.rapportoMax);
    std::printf("  badge read (%d operators): %.0f ms a read, bare hash checks %.0f ms: %.2fx\n", kCbOperatori,
                badgeKiosk / 3, badgeNudo / 3, badgeKiosk / badgeNudo);
}

void BM_ChioscoSqlite(benchmark::State &state) { cbBench(state, false); }
void BM_ChioscoPostgres(benchmark::State &state) { cbBench(state, true); }
BENCHMARK(BM_ChioscoSqlite)->Name("Chiosco/Passo/SQLite")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChioscoPostgres)->Name("Chiosco/Passo/PostgreSQL")->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
