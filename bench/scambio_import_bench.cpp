// The site /IMPORT of work orders into a database that already holds many
// orders of the year, on SQLite and, when TARNOZT_TEST_PG is set,
// PostgreSQL.
//
// Scambio/Import/<engine>: the year holds 30,000 work orders (and earlier
// years 20,000 more); 5 batches of 1,000 site records are imported one
// after another, each a run of importaDispo over its own work-order file.
// Before each batch the bare baseline writes the same rows with a prepared
// INSERT loop in one transaction (numbers counted in the loop), and is then
// deleted (not timed), so both see the same table. Prints the cost per
// record of the first and the last batch for both, and the ratios: last
// batch against first (aim: about 1, the cost per record does not grow with
// the year's work orders) and import against bare (aim: within 3x).
#include "benchsupport.h"
#include "billing/billingarea.h"
#include "billing/scambio/scambio.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/programfolder.h"
#include "workorders/numerazionedispo.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int kSibEsistentiAnno = 30000;
constexpr int kSibEsistentiAltri = 20000;
constexpr int kSibLotti = 5;
constexpr int kSibPerLotto = 1000;

// One site record: twenty fields, each followed by "|".
QString sibRecord(int n)
{
    QStringList campi = {u"ORD-%1"_s.arg(n), u"Lotto %1"_s.arg(n % 97), u"R2"_s, u"Stagione PE"_s,
                         u"ART-%1"_s.arg(n % 500), u"Nota interna"_s, u"Blu notte"_s, u"Rigato"_s, u"BN01"_s,
                         u"RG-4"_s, u"R4"_s, u"R5"_s, u"Cotone 100%"_s, u"x"_s, u"y"_s, u"1.250,5"_s,
                         u"Finissaggio morbido"_s, u"150"_s, u"Tessuti"_s, u"Rossi Spa"_s};
    return campi.join(u'|') + u'|';
}

// A temporary SQLite file or a schema of its own on the PostgreSQL test
// server (dropped by elimina()), with the year's work orders already there.
struct SibDb : tz::bench::BaseDati {
    bool pronto = false;

    explicit SibDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerBillingArea();
        tz::setProgramFolder(dir.path()); // zerirad.ini: none, so no band
        if (!apri(postgres, u"bench_sib"_s))
            return;
        const int anno = QDate::currentDate().year();
        QList<tz::Params> righe;
        for (int i = 1; i <= kSibEsistentiAnno; ++i)
            righe.append({tz::prefissoAnno(anno) + u"%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"A"_s, u"ART"_s});
        for (int i = 1; i <= kSibEsistentiAltri; ++i)
            righe.append({tz::prefissoAnno(anno - 1 - i % 4) + u"%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"C"_s,
                          u"ART"_s});
        tz::Transaction tx(conn);
        tz::RecordWriter(u"KQ01_SCHEDE"_s)
            .insertMany(tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_STATO"_s, u"KQ01_ARTICOLO"_s}, righe);
        pronto = tx.commit();
        if (!pronto)
            std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
    }
};

// The bare writes of one batch: the rows the import would store, numbers
// counted on from the year's highest, one prepared INSERT in one
// transaction. Milliseconds; the rows are deleted afterwards (not timed).
double sibNudo(const SibDb &db, const QList<QString> &record, bool *ok)
{
    const QDate oggi = QDate::currentDate();
    QList<tz::RecordValues> valori;
    for (const QString &r : record)
        valori.append(*tz::scambio::valoriDispo(r, u"1005"_s, u"STD"_s));
    QStringList colonne = {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_DATA"_s};
    QStringList segni = {u"?"_s, u"?"_s};
    for (const auto &[colonna, v] : valori.first()) {
        colonne << colonna;
        segni << u"?"_s;
    }
    const QString sql =
        u"INSERT INTO KQ01_SCHEDE (%1) VALUES (%2)"_s.arg(colonne.join(u", "_s), segni.join(u", "_s));
    const QString prefisso = tz::prefissoAnno(oggi.year());
    QElapsedTimer t;
    t.start();
    tz::Transaction tx(db.conn);
    const auto alto = tx.scalar(u"SELECT MAX(KQ01_COD_NUMERO_KQ02) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 LIKE ?"_s,
                                {prefisso + u"%"_s});
    qlonglong n = alto ? alto->text().toLongLong() : 0;
    const QString primo = u"%1"_s.arg(n + 1, 7, 10, QLatin1Char('0'));
    for (const tz::RecordValues &v : valori) {
        tz::Params p = {u"%1"_s.arg(++n, 7, 10, QLatin1Char('0')), oggi};
        for (const auto &[colonna, valore] : v)
            p.append(valore);
        if (!tx.exec(sql, p))
            break;
    }
    *ok = tx.commit() && *ok;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (!*ok)
        std::fprintf(stderr, "bare: %s\n", qPrintable(tx.lastError()));
    tz::Query(db.conn).exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 >= ? AND KQ01_COD_NUMERO_KQ02 LIKE ?"_s,
                            {primo, prefisso + u"%"_s});
    return ms;
}

// One batch through the site import: its work-order file written (not
// timed), then the run. Milliseconds.
double sibImporta(const SibDb &db, const QList<QString> &record, bool *ok)
{
    tz::scambio::ImpostazioniScambio imp;
    imp.semaforo = db.dir.filePath(u"semaforo.txt"_s);
    imp.dispo = db.dir.filePath(u"dispo.txt"_s);
    imp.cliente = u"1005"_s;
    imp.norma = u"STD"_s;
    QFile f(imp.dispo);
    const QByteArray contenuto = tz::cp1252::encode(record.join(u"\r\n"_s) + u"\r\n"_s);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) {
        *ok = false;
        return 0;
    }
    f.close();
    tz::scambio::LogScambio log(u"IMPORT"_s, db.dir.filePath(u"scambio.log"_s));
    QElapsedTimer t;
    t.start();
    const auto r = tz::scambio::importaDispo(db.conn, imp, log);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (r.esito != tz::scambio::Esito::Ok || r.dispo.size() != record.size()) {
        std::fprintf(stderr, "import: %s\n", qPrintable(r.errore));
        *ok = false;
    }
    return ms;
}

void sibBench(benchmark::State &state, bool postgres)
{
    SibDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    bool ok = true;
    double nudo[kSibLotti] = {}, importa[kSibLotti] = {};
    for (auto _ : state) {
        for (int l = 0; l < kSibLotti; ++l) {
            QList<QString> record;
            for (int i = 0; i < kSibPerLotto; ++i)
                record.append(sibRecord(l * kSibPerLotto + i));
            nudo[l] = sibNudo(db, record, &ok) / kSibPerLotto;
            importa[l] = sibImporta(db, record, &ok) / kSibPerLotto;
        }
    }
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok) {
        state.SkipWithError("the import or the bare writes failed");
        return;
    }
    const double crescita = importa[kSibLotti - 1] / importa[0];
    state.counters["import_primo_ms_record"] = importa[0];
    state.counters["import_ultimo_ms_record"] = importa[kSibLotti - 1];
    state.counters["nudo_primo_ms_record"] = nudo[0];
    state.counters["nudo_ultimo_ms_record"] = nudo[kSibLotti - 1];
    state.counters["crescita"] = crescita;
    state.counters["rapporto_ultimo"] = importa[kSibLotti - 1] / nudo[kSibLotti - 1];
    std::printf("Site import (%s), %d batches of %d records over %d work orders of the year:\n"
                "  import: first batch %.3f ms/record, last %.3f ms/record (last/first %.2f, aim about 1)\n"
                "  bare:   first batch %.3f ms/record, last %.3f ms/record (last/first %.2f)\n"
                "  import/bare: first %.2f, last %.2f (aim <= 3)\n",
                postgres ? "PostgreSQL" : "SQLite", kSibLotti, kSibPerLotto, kSibEsistentiAnno, importa[0],
                importa[kSibLotti - 1], crescita, nudo[0], nudo[kSibLotti - 1], nudo[kSibLotti - 1] / nudo[0],
                importa[0] / nudo[0], importa[kSibLotti - 1] / nudo[kSibLotti - 1]);
}

void BM_ScambioImportSqlite(benchmark::State &state)
{
    sibBench(state, false);
}
void BM_ScambioImportPostgres(benchmark::State &state)
{
    sibBench(state, true);
}
BENCHMARK(BM_ScambioImportSqlite)->Name("Scambio/Import/SQLite")->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScambioImportPostgres)->Name("Scambio/Import/PostgreSQL")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
