// Registration of a month's invoices against a bare loop of the same writes,
// on SQLite and, when TARNOZT_TEST_PG is set, PostgreSQL.
//
// Fatturazione/Registrazione/<engine>: 50,000 pieces of 500 work orders of
// 10 customers; the list holds 10 invoices of 50 group totals (half of them
// with metres in stock). One round registers the list ("Open" kind: every
// check, the piece marks under the pieces' lock with their log rows and the
// comparison with the preview's pieces, 10 journals of about 100 rows each).
// The baseline writes the same rows with nothing else: in one transaction,
// the marks and their log rows through the same set-based writer, then the
// journal headers and rows the registration wrote, one prepared INSERT
// each. Five rounds taken in turns after a warm-up, the month put back
// before each side; counters: the medians and the median of the rounds'
// ratios (aim: within 2x; the marks are one set-based statement, so the
// registration costs a constant number of statements per invoice and
// group, never one per piece).
#include "benchsupport.h"
#include "billing/billingarea.h"
#include "billing/forzatura.h"
#include "billing/registrazione.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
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

// A piece as the baseline writes it: its key, metres and number.
struct RegBenchPezza {
    QString dispo;
    tz::Amount prog, numero, metri;
};

// Rows of one table as read back: the columns and each row's values.
struct RegBenchRighe {
    QString tabella;
    QStringList colonne;
    QList<QVariantList> righe;
};

// A database with the month's pieces: a temporary SQLite file or a schema of
// its own on the PostgreSQL test server (dropped by elimina()).
struct RegBenchDb : tz::bench::BaseDati {
    bool pronto = false;
    QList<RegBenchPezza> elenco;

    explicit RegBenchDb(bool postgres)
    {
        regBenchApp();
        tz::registerBillingArea();
        if (!apri(postgres, u"bench_reg"_s))
            return;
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
                for (int z = 1; z <= kRegBenchPezzePerDispo; ++z) {
                    const RegBenchPezza pz{n, tz::Amount(z), tz::Amount(qint64(c) * 1000000 + d * 1000 + z),
                                           *tz::Amount::fromDecimalString(u"%1.5"_s.arg(50 + z % 30))};
                    elenco.append(pz);
                    pezze.append({pz.dispo, pz.prog, pz.numero, pz.metri});
                }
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

// Every row of a table, every column that any row fills.
RegBenchRighe regBenchLeggi(const QString &conn, const QString &tabella, bool *ok)
{
    RegBenchRighe r{tabella, {}, {}};
    QSqlQuery q(tz::Database::shared(conn));
    if (!q.exec(u"SELECT * FROM "_s + tabella)) {
        *ok = false;
        return r;
    }
    const QSqlRecord rec = q.record();
    QList<bool> piene(rec.count(), false);
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < rec.count(); ++i) {
            v << q.value(i);
            piene[i] = piene[i] || !q.value(i).isNull();
        }
        r.righe << v;
    }
    QList<int> tenute;
    for (int i = 0; i < rec.count(); ++i)
        if (piene[i]) {
            tenute << i;
            r.colonne << rec.fieldName(i);
        }
    for (QVariantList &v : r.righe) {
        QVariantList w;
        for (int i : std::as_const(tenute))
            w << v[i];
        v = w;
    }
    return r;
}

// The same writes as a registration, bare: in one transaction, the
// pieces' marks and their log rows through the same set-based writer the
// registration uses, then the journal headers and rows the registration
// wrote, one prepared INSERT each; none of its checks.
bool regBenchScritture(const RegBenchDb &db, const QList<RegBenchRighe> &brogliacci)
{
    tz::Transaction tx(db.conn);
    const tz::EsitoForzatura f = tz::marcaPezzeFatturate(db.conn, tz::soloPezzeDaFatturare(regBenchCondizione()), 1,
                                                         QDate(2024, 1, 31), u"Guest"_s);
    bool fatto = f.ok && f.pezze == kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo;
    for (const RegBenchRighe &r : brogliacci) {
        QSqlQuery ins(tx.database());
        QStringList segni;
        for (qsizetype i = 0; i < r.colonne.size(); ++i)
            segni << u"?"_s;
        fatto = fatto && ins.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(r.tabella, r.colonne.join(u", "_s),
                                                                               segni.join(u", "_s)));
        for (const QVariantList &riga : r.righe) {
            if (!fatto)
                break;
            for (qsizetype i = 0; i < riga.size(); ++i)
                ins.bindValue(int(i), riga[i]);
            fatto = ins.exec();
        }
    }
    fatto = fatto && tx.commit();
    if (!fatto)
        std::fprintf(stderr, "bare writes: %s %s\n", qPrintable(f.errore), qPrintable(tx.lastError()));
    return fatto;
}

// Back to the month before the registration (not timed).
void regBenchAzzera(const QString &conn, bool *ok)
{
    tz::Transaction tx(conn);
    tx.exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = NULL, KQ02_FATDAT = NULL, KQ02_VERFAT = NULL"_s);
    tx.exec(u"DELETE FROM KQ39_LOGFATTURA"_s);
    tx.exec(u"DELETE FROM BROR0000"_s);
    tx.exec(u"DELETE FROM BROT0000"_s);
    *ok = tx.commit() && *ok;
}

bool regBenchRegistra(const QString &conn, int numero, const tz::ImprontaPezze &impronta)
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
    const tz::EsitoRegistrazione e = tz::registraFatture(p, lista, regBenchCondizione(), impronta, conn, prompt);
    if (e.stato != tz::EsitoRegistrazione::Stato::Registrata ||
        e.pezzeMarcate != kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo) {
        std::fprintf(stderr, "registration: %s (%lld pieces)\n", qPrintable(e.messaggio),
                     static_cast<long long>(e.pezzeMarcate));
        return false;
    }
    return true;
}

void regBench(benchmark::State &state, bool postgres)
{
    RegBenchDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    bool ok = true;
    int numero = 1;
    // The preview's pieces, as the preview reads them. Putting the month
    // back writes the pieces, which moves their save counts: each round
    // registers after a preview of its own, read with the month put back
    // (not timed).
    std::optional<tz::ImprontaPezze> impronta = tz::improntaPezzeDaFatturare(db.conn, regBenchCondizione());
    ok = impronta.has_value();
    // A first registration warms the caches and leaves the journal rows the
    // baseline writes again.
    ok = ok && regBenchRegistra(db.conn, numero++, *impronta);
    const QList<RegBenchRighe> brogliacci = {regBenchLeggi(db.conn, u"BROT0000"_s, &ok),
                                             regBenchLeggi(db.conn, u"BROR0000"_s, &ok)};
    tz::bench::Turni t;
    for (auto _ : state) {
        if (!ok)
            break;
        // Rounds taken in turns, the month put back before each side.
        t = tz::bench::aTurni(
            5, [&] { return regBenchRegistra(db.conn, numero++, *impronta); },
            [&] { return regBenchScritture(db, brogliacci); },
            [&] {
                regBenchAzzera(db.conn, &ok);
                impronta = tz::improntaPezzeDaFatturare(db.conn, regBenchCondizione());
                ok = ok && impronta.has_value();
            });
    }
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok || !t.ok) {
        state.SkipWithError("the registration or the aggregate failed");
        return;
    }
    state.counters["registrazione_ms"] = t.msA;
    state.counters["scritture_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("Registrazione (%s): %.0f ms against the bare writes' %.0f ms (medians) for %d pieces and %lld "
                "journal rows: ratio %.2f (rounds %.2f-%.2f; aim <= 2)\n",
                postgres ? "PostgreSQL" : "SQLite", t.msA, t.msB,
                kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo,
                static_cast<long long>(brogliacci[0].righe.size() + brogliacci[1].righe.size()), t.rapporto,
                t.rapportoMin, t.rapportoMax);
}

void BM_RegistrazioneSqlite(benchmark::State &state)
{
    regBench(state, false);
}
void BM_RegistrazionePostgres(benchmark::State &state)
{
    regBench(state, true);
}
BENCHMARK(BM_RegistrazioneSqlite)->Name("Fatturazione/Registrazione/SQLite")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegistrazionePostgres)->Name("Fatturazione/Registrazione/PostgreSQL")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
