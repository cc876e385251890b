// Registration of a month's invoices against the bare aggregate query over
// the same pieces, on SQLite and, when TARNOZT_TEST_PG is set, PostgreSQL.
//
// Fatturazione/Registrazione/<engine>: 50,000 pieces of 500 work orders of
// 10 customers; the list holds 10 invoices of 50 group totals (half of them
// with metres in stock). One round registers the list ("Open" kind: the
// piece marks with their log rows, 10 journals of about 100 rows each); the
// baseline sums the metres and counts the pieces per work order over the
// same selection. Counters: both times and their ratio (aim: within 3x; the
// marks are one set-based statement, so the registration costs a constant
// number of statements per invoice and group, never one per piece).
#include "benchsupport.h"
#include "billing/billingarea.h"
#include "billing/registrazione.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int kRegBenchClienti = 10;
constexpr int kRegBenchDispoPerCliente = 50;
constexpr int kRegBenchPezzePerDispo = 100;

void regBenchApp()
{
    tz::bench::applicazione();
}

QString regBenchDispo(int cliente, int d)
{
    return u"24%1"_s.arg(cliente * 100 + d, 5, 10, QLatin1Char('0'));
}

// A database with the month's pieces: a temporary SQLite file or a schema of
// its own on the PostgreSQL test server (dropped by elimina()).
struct RegBenchDb {
    QString conn, base, schema;
    bool pronto = false;
    QTemporaryDir dir;

    explicit RegBenchDb(bool postgres)
    {
        regBenchApp();
        tz::registerBillingArea();
        if (postgres) {
            base = qEnvironmentVariable("TARNOZT_TEST_PG");
            if (base.isEmpty())
                return;
            schema = u"bench_reg_%1"_s.arg(QRandomGenerator::global()->generate(), 0, 16);
            tz::Query q(base);
            if (!q.exec(u"CREATE SCHEMA %1"_s.arg(schema))) {
                std::fprintf(stderr, "schema: %s\n", qPrintable(q.lastError()));
                return;
            }
            conn = base + u";Schema="_s + schema;
        } else {
            conn = u"Driver=QSQLITE;Database="_s + dir.filePath(u"registrazione.db"_s);
            if (!tz::Database::createIfMissing(conn))
                return;
        }
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, {}, &errors)) {
            std::fprintf(stderr, "tables: %s\n", qPrintable(errors.join(u'\n')));
            return;
        }
        tz::globals().StringaConnessione = conn;
        tz::globals().CodiceDitta = 7;
        tz::Transaction tx(conn);
        QList<tz::Params> dispo, pezze;
        for (int c = 1; c <= kRegBenchClienti; ++c) {
            const int cliente = 1000 + c;
            tz::RecordWriter(u"CLIA0000"_s).insert(tx, {{u"Entita"_s, 7}, {u"Mastro"_s, 155}, {u"Conto"_s, 2},
                                                        {u"Sottoc"_s, cliente}, {u"CodIva"_s, u"022"_s}});
            tz::RecordWriter(u"CG44_CLIFOR"_s).insert(tx, {{u"CG44_CLIFOR"_s, cliente}, {u"CG44_TIPOCF"_s, 0},
                                                           {u"CG44_DITTA_CG18"_s, 7},
                                                           {u"CG44_CODPAG_CG62"_s, u"RB60"_s}});
            for (int d = 0; d < kRegBenchDispoPerCliente; ++d) {
                const QString n = regBenchDispo(c, d);
                dispo.append({n, QString::number(cliente), u"ART%1"_s.arg(d), u"C"_s, tz::Amount(2), 1});
                for (int z = 1; z <= kRegBenchPezzePerDispo; ++z)
                    pezze.append({n, tz::Amount(z), tz::Amount(qint64(c) * 1000000 + d * 1000 + z),
                                  *tz::Amount::fromDecimalString(u"%1.5"_s.arg(50 + z % 30))});
            }
        }
        tz::RecordWriter(u"TIVA0000"_s).insert(tx, {{u"Codice"_s, u"022"_s}, {u"aliquotaiva"_s, tz::Amount(22)}});
        tz::RecordWriter(u"KQ01_SCHEDE"_s)
            .insertMany(tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_CLIENTE"_s, u"KQ01_ARTICOLO"_s, u"KQ01_STATO"_s,
                             u"KQ01_PREZZO"_s, u"KQ01_SezioneIva"_s},
                        dispo);
        tz::RecordWriter(u"KQ02_PEZZE"_s)
            .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_MT_LORDI"_s},
                        pezze);
        pronto = tx.commit();
        if (!pronto)
            std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
    }
    void elimina()
    {
        if (!schema.isEmpty()) {
            tz::Query q(base);
            q.exec(u"DROP SCHEMA %1 CASCADE"_s.arg(schema));
            schema.clear();
        }
        pronto = false;
    }
};

const tz::CondizioneSql &regBenchCondizione()
{
    static const tz::CondizioneSql c{u"(KQ02_FATNUM IS NULL OR KQ02_FATNUM = 0) AND KQ01_STATO = ?"_s, {u"C"_s}};
    return c;
}

tz::LstDispo regBenchLista()
{
    tz::LstDispo l;
    for (int c = 1; c <= kRegBenchClienti; ++c) {
        tz::RigaDispo testa;
        testa[1] = u"T-%1"_s.arg(c, 6, 10, QLatin1Char('0'));
        testa[2] = u"----------"_s;
        testa[3] = QString::number(1000 + c);
        l << testa;
        for (int d = 0; d < kRegBenchDispoPerCliente; ++d) {
            tz::RigaDispo r;
            r[1] = u"R-%1"_s.arg(c, 6, 10, QLatin1Char('0'));
            r[4] = u"ART%1"_s.arg(d);
            r[11] = u"6.450,0"_s;
            r[12] = u"2,0000"_s;
            r[22] = u"100"_s;
            r[23] = u"%1 %2"_s.arg(d).arg(d + 1);
            r[24] = d % 2 ? u"1.000,0"_s : u"0,0"_s;
            l << r;
        }
    }
    tz::RigaDispo fine;
    fine[1] = u"T "_s;
    fine[2] = u"FINE"_s;
    l << fine;
    return l;
}

// The bare aggregate over the selected pieces, every row fetched.
double regBenchAggregato(const QString &conn, bool *ok)
{
    QElapsedTimer t;
    t.start();
    tz::Query q(conn);
    const tz::CondizioneSql &c = regBenchCondizione();
    int righe = 0;
    if (q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, SUM(KQ02_MT_LORDI), COUNT(*) FROM (KQ02_PEZZE INNER JOIN KQ01_SCHEDE"
               " ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01) LEFT JOIN KQ04_PACKINGLIST"
               " ON KQ04_NUM_PACKL_KQ02 = KQ02_NUM_PACKL_KQ04 WHERE "_s +
                   c.sql + u" GROUP BY KQ02_COD_NUMERO_KQ01"_s,
               c.params))
        while (q.next())
            ++righe;
    *ok = *ok && righe == kRegBenchClienti * kRegBenchDispoPerCliente;
    return double(t.nsecsElapsed()) / 1e6;
}

double regBenchRegistra(const QString &conn, int numero, bool *ok)
{
    tz::ParametriFattura p;
    p.txtTipoGestionale = u"Open"_s;
    p.txtEntita = u"7"_s;
    p.txtParametriFTom[0] = u"1"_s;
    p.txtContab[0] = u"31/01/2024"_s;
    p.txtContab[1] = QString::number(numero);
    p.chkFattLavoraz = false;
    p.chkListinoImballo = false;
    const tz::LstDispo lista = regBenchLista();
    tz::ScriptedPromptService prompt;
    QElapsedTimer t;
    t.start();
    const tz::EsitoRegistrazione e = tz::registraFatture(p, lista, regBenchCondizione(), impronta, conn, prompt);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (e.stato != tz::EsitoRegistrazione::Stato::Registrata ||
        e.pezzeMarcate != kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo) {
        std::fprintf(stderr, "registration: %s (%lld pieces)\n", qPrintable(e.messaggio),
                     static_cast<long long>(e.pezzeMarcate));
        *ok = false;
    }
    // Back to the month before the registration (not timed).
    tz::Transaction tx(conn);
    tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL, KQ02_FATDAT = NULL, KQ02_VERFAT = NULL"_s);
    tx.exec(u"DELETE FROM KQ39_LOGFATTURA"_s);
    tx.exec(u"DELETE FROM BROR0000"_s);
    tx.exec(u"DELETE FROM BROT0000"_s);
    *ok = tx.commit() && *ok;
    return ms;
}

void regBench(benchmark::State &state, bool postgres)
{
    RegBenchDb db(postgres);
    if (postgres && db.base.isEmpty()) {
        state.SkipWithError("TARNOZT_TEST_PG not set");
        return;
    }
    if (!db.pronto) {
        db.elimina();
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    double registrazione = 0, aggregato = 0;
    bool ok = true;
    int numero = 1;
    regBenchAggregato(db.conn, &ok); // warm the caches alike for both
    for (auto _ : state) {
        aggregato += regBenchAggregato(db.conn, &ok);
        registrazione += regBenchRegistra(db.conn, numero++, &ok);
    }
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok) {
        state.SkipWithError("the registration or the aggregate failed");
        return;
    }
    const double n = double(state.iterations());
    state.counters["registrazione_ms"] = registrazione / n;
    state.counters["aggregato_ms"] = aggregato / n;
    state.counters["rapporto"] = registrazione / aggregato;
    std::printf("Registrazione (%s): %.0f ms against the aggregate's %.0f ms for %d pieces: ratio %.2f (aim <= 3)\n",
                postgres ? "PostgreSQL" : "SQLite", registrazione / n, aggregato / n,
                kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo, registrazione / aggregato);
}

void BM_RegistrazioneSqlite(benchmark::State &state)
{
    regBench(state, false);
}
void BM_RegistrazionePostgres(benchmark::State &state)
{
    regBench(state, true);
}
BENCHMARK(BM_RegistrazioneSqlite)->Name("Fatturazione/Registrazione/SQLite")->Iterations(3)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegistrazionePostgres)->Name("Fatturazione/Registrazione/PostgreSQL")->Iterations(3)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
