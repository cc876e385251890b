// Registration of a month's invoices against a bare loop of the same writes,
// on SQLite and, when TARNOZT_TEST_PG is set, PostgreSQL.
//
// Fatturazione/Registrazione/<engine>: 50,000 pieces of 500 work orders of
// 10 customers; the list holds 10 invoices of 50 group totals (half of them
// with metres in stock). One round registers the list ("Open" kind: every
// check, the piece marks under the pieces' lock with their log rows and the
// comparison with the preview's pieces, 10 journals of about 100 rows each).
// The baseline writes the same rows with nothing else: in one transaction,
// one prepared UPDATE of the marks and one prepared INSERT of the log row
// per piece, then the journal headers and rows the registration wrote, one
// prepared INSERT each. Counters: both times and their ratio (aim: within
// 2x; the marks are one set-based statement, so the registration costs a
// constant number of statements per invoice and group, never one per piece).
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

// The same writes as a registration, bare: one transaction, one prepared
// statement per kind of row, executed once per row.
double regBenchScritture(const RegBenchDb &db, const QList<RegBenchRighe> &brogliacci, bool *ok)
{
    const tz::Engine engine = tz::Database::engine(db.conn);
    const auto v = [engine](const tz::DbValue &x) { return tz::toSqlValue(x, engine); };
    const QDate data(2024, 1, 31);
    const QDateTime adesso = QDateTime::currentDateTime();
    QElapsedTimer t;
    t.start();
    tz::Transaction tx(db.conn);
    QSqlQuery marca(tx.database()), log(tx.database());
    bool fatto = marca.prepare(u"UPDATE KQ02_PEZZE SET KQ02_VERFAT = ?, KQ02_FATNUM = ?, KQ02_FATDAT = ?"
                               " WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s) &&
                 log.prepare(u"INSERT INTO KQ39_LOGFATTURA (KQ39_FATNUM, KQ39_MT, KQ39_PEZZA, KQ39_data,"
                             " KQ39_operatore) VALUES (?, ?, ?, ?, ?)"_s);
    const QVariant numero = v(tz::Amount(1)), giorno = v(data), ora = v(adesso), operatore = u"Guest"_s;
    for (const RegBenchPezza &pz : db.elenco) {
        if (!fatto)
            break;
        marca.bindValue(0, numero);
        marca.bindValue(1, numero);
        marca.bindValue(2, giorno);
        marca.bindValue(3, pz.dispo);
        marca.bindValue(4, v(pz.prog));
        log.bindValue(0, numero);
        log.bindValue(1, v(pz.metri));
        log.bindValue(2, v(pz.numero));
        log.bindValue(3, ora);
        log.bindValue(4, operatore);
        fatto = marca.exec() && marca.numRowsAffected() == 1 && log.exec();
    }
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
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!fatto) {
        std::fprintf(stderr, "bare writes: %s %s\n", qPrintable(marca.lastError().text()),
                     qPrintable(log.lastError().text()));
        *ok = false;
    }
    return ms;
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
    // The preview's pieces, as the preview reads them (not timed).
    const std::optional<tz::ImprontaPezze> impronta = tz::improntaPezzeDaFatturare(conn, regBenchCondizione());
    if (!impronta) {
        *ok = false;
        return 0;
    }
    tz::ScriptedPromptService prompt;
    QElapsedTimer t;
    t.start();
    const tz::EsitoRegistrazione e = tz::registraFatture(p, lista, regBenchCondizione(), *impronta, conn, prompt);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (e.stato != tz::EsitoRegistrazione::Stato::Registrata ||
        e.pezzeMarcate != kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo) {
        std::fprintf(stderr, "registration: %s (%lld pieces)\n", qPrintable(e.messaggio),
                     static_cast<long long>(e.pezzeMarcate));
        *ok = false;
    }
    return ms;
}

void regBench(benchmark::State &state, bool postgres)
{
    RegBenchDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    double registrazione = 0, scritture = 0;
    bool ok = true;
    int numero = 1;
    // A first registration warms the caches and leaves the journal rows the
    // baseline writes again.
    regBenchRegistra(db.conn, numero++, &ok);
    const QList<RegBenchRighe> brogliacci = {regBenchLeggi(db.conn, u"BROT0000"_s, &ok),
                                             regBenchLeggi(db.conn, u"BROR0000"_s, &ok)};
    regBenchAzzera(db.conn, &ok);
    for (auto _ : state) {
        if (!ok)
            break;
        scritture += regBenchScritture(db, brogliacci, &ok);
        regBenchAzzera(db.conn, &ok);
        registrazione += regBenchRegistra(db.conn, numero++, &ok);
        regBenchAzzera(db.conn, &ok);
    }
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok) {
        state.SkipWithError("the registration or the aggregate failed");
        return;
    }
    const double n = double(state.iterations());
    state.counters["registrazione_ms"] = registrazione / n;
    state.counters["scritture_ms"] = scritture / n;
    state.counters["rapporto"] = registrazione / scritture;
    std::printf("Registrazione (%s): %.0f ms against the bare writes' %.0f ms for %d pieces and %lld journal rows: "
                "ratio %.2f (aim <= 2)\n",
                postgres ? "PostgreSQL" : "SQLite", registrazione / n, scritture / n,
                kRegBenchClienti * kRegBenchDispoPerCliente * kRegBenchPezzePerDispo,
                static_cast<long long>(brogliacci[0].righe.size() + brogliacci[1].righe.size()),
                registrazione / scritture);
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
