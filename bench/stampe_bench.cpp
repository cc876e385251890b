// The work-order print form's DISPO and LST2A queries as the run builds
// them (shared fragments, then the code's builder, every typed value bound)
// on a year of work orders, 100,000 of them with two pieces each, in one
// SQLite database without planner statistics; against the same text with
// the values written into it as literals, as a query written by hand would
// have them. Prints the best time of each and the ratio (aim: within 1.5x),
// with the rows walked. A code whose builder is not in this build is said
// and skipped.
#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "printing/frammenti.h"
#include "printing/printingarea.h"
#include "printing/querystampa.h"
#include "shipping/shippingarea.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Work-order numbers pad d to five digits, so 100,000 (d from 0 to 99999) is the largest count
// that keeps every number seven characters long.
constexpr int kStampeOrdini = 100000;
constexpr int kStampeAnno = 2025;

struct StampeDb {
    QTemporaryDir dir;
    QString conn;

    // A failed schema, insert or commit aborts the process, so no timing is ever taken on a partly
    // filled database.
    StampeDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/stampe.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        // The areas have to be registered before ensure() runs on the registry, since the inserts
        // below are prepared against their tables.
        tz::registerCoreArea();
        tz::registerWorkordersArea();
        tz::registerShippingArea();
        tz::registerPrintingArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        // One transaction holds all 300,000 inserts; committed one by one, each would cost SQLite
        // its own journal write and sync.
        tz::Transaction tx(conn);
        QSqlQuery scheda(tx.database());
        scheda.prepare(QStringLiteral(
            "INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CLIENTE, KQ01_CODDES, "
            "KQ01_ARTICOLO, KQ01_COLORE, KQ01_ORDINE, KQ01_MT_CARICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery pezza(tx.database());
        pezza.prepare(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                     "KQ02_MT_LORDI, KQ02_SCELTA, KQ02_SOSP, KQ02_NUM_PACKL_KQ04) "
                                     "VALUES (?, ?, ?, ?, ?, 'S', 0)"));
        // Indexed by d % 4, and "C" stands twice: half the orders are C, a quarter A and a quarter
        // S.
        static const char *const stati[] = {"A", "C", "S", "C"};
        const QDate inizio(kStampeAnno, 1, 1);
        for (int d = 0; d < kStampeOrdini; ++d) {
            // With d = 42 this gives "2500042": the year's last two digits, then the padded
            // counter.
            const QString numero = QStringLiteral("%1%2").arg(kStampeAnno % 100).arg(d, 5, 10, QLatin1Char('0'));
            const int cliente = 1000 + d % 97;
            scheda.bindValue(0, numero);
            scheda.bindValue(1, QString::fromLatin1(stati[d % 4]));
            // d % 365 covers 1 January to 31 December of a 365-day year, and d = 365 is back on 1
            // January. A leap year in kStampeAnno would leave its last day without orders.
            scheda.bindValue(2, inizio.addDays(d % 365).startOfDay());
            scheda.bindValue(3, QString::number(cliente));
            scheda.bindValue(4, QStringLiteral("Cliente %1").arg(cliente));
            // The moduli 97, 211, 13 and 1009 are different primes, so customer, article, colour
            // and order do not move in step.
            scheda.bindValue(5, QStringLiteral("ART%1").arg(d % 211));
            scheda.bindValue(6, QStringLiteral("COL%1").arg(d % 13));
            scheda.bindValue(7, QStringLiteral("ORD%1").arg(d % 1009));
            scheda.bindValue(8, 200.0);
            if (!scheda.exec())
                abortSu(scheda);
            for (int p = 1; p <= 2; ++p) {
                pezza.bindValue(0, numero);
                pezza.bindValue(1, p);
                // Unique over the whole table: order 0 gets pieces 1 and 2, order 1 gets 3 and 4,
                // up to 200,000.
                pezza.bindValue(2, d * 2 + p);
                pezza.bindValue(3, 95.0 + p);
                pezza.bindValue(4, 1);
                if (!pezza.exec())
                    abortSu(pezza);
            }
        }
        // Both prepared statements are released first, so neither is still active on the
        // connection when it commits.
        scheda.finish();
        pezza.finish();
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
    }

    [[noreturn]] static void abortSu(const QSqlQuery &q)
    {
        std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
        std::abort();
    }
};

// Built at the first call and shared by both benchmarks, so the fill is paid once. That call comes
// inside the first benchmark's loop: the time the framework reports there includes the fill, while
// the ms_ counters do not.
StampeDb &stampeDb()
{
    static StampeDb instance;
    return instance;
}

// The selection as the form leaves it for a year's list: every customer and
// work order, the dates of the year, open and inspected orders.
tz::stampe::SelezioneStampa selezioneAnno(const QString &codice)
{
    tz::stampe::SelezioneStampa sel;
    sel.voce = codice;
    // Form field numbers with their texts, in pairs of lower and upper bound: 4 and 5, for
    // instance, hold 01/01/2025 and 31/12/2025.
    const std::pair<int, QString> campi[] = {
        {0, QStringLiteral("0")},           {1, QStringLiteral("9999999")},
        {2, QStringLiteral("00000000")},    {3, QStringLiteral("ZZZZZZZZ")},
        {4, QStringLiteral("01/01/%1").arg(kStampeAnno)}, {5, QStringLiteral("31/12/%1").arg(kStampeAnno)},
        {21, QStringLiteral("0")},          {22, QStringLiteral("9999999999")},
        {23, QStringLiteral("0")},          {24, QStringLiteral("999999")},
    };
    for (const auto &[n, t] : campi)
        sel.setCampo(n, t);
    sel.setOpzione(QStringLiteral("optStatoDispo"), 4);
    sel.setOpzione(QStringLiteral("optLingua"), 0);
    sel.setCasella(QStringLiteral("chkNonStamp"), 1);
    return sel;
}

// The same text with each "?" replaced by its value as a literal.
QString conLetterali(const tz::stampe::Frammento &f, const tz::Dialect &d)
{
    QString out;
    int k = 0;
    // A "?" inside a quoted SQL string is plain text and must not use up a parameter. A doubled
    // quote flips the flag twice and so leaves it as it was.
    bool inTesto = false;
    for (const QChar c : f.sql) {
        if (c == u'\'')
            inTesto = !inTesto;
        if (c != u'?' || inTesto || k >= f.params.size()) {
            out += c;
            continue;
        }
        // Parameters are taken strictly in the order of their marks; a mark beyond the last
        // parameter is copied unchanged.
        const tz::DbValue &v = f.params[k++];
        switch (v.type()) {
        case tz::DbValue::Type::Null: out += QStringLiteral("NULL"); break;
        case tz::DbValue::Type::Text: out += u'\'' + QString(v.text()).replace(u'\'', QStringLiteral("''")) + u'\''; break;
        case tz::DbValue::Type::DateTime: out += d.dateTimeLiteral(v.dateTime()); break;
        case tz::DbValue::Type::Integer: out += QString::number(v.integer()); break;
        case tz::DbValue::Type::Amount: out += v.amount().toFixed(4); break;
        // 17 significant digits bring any double back exactly, so the literal compares like the
        // bound value.
        case tz::DbValue::Type::Double: out += QString::number(v.real(), 'g', 17); break;
        case tz::DbValue::Type::Boolean: out += v.boolean() ? u'1' : u'0'; break;
        }
    }
    return out;
}

// Best of `giri` runs walking every row, in milliseconds; the rows walked.
double migliore(const QString &sql, const tz::Params &params, int giri, long long *righe)
{
    // The minimum is kept rather than the mean, so a first run on a cold cache or a disturbed one
    // does not count.
    qint64 best = INT64_MAX;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        // The clock starts before the query object exists: preparing, binding and planning are
        // timed along with the walk over the rows.
        t.start();
        tz::Query q(stampeDb().conn);
        if (!q.exec(sql, params)) {
            std::fprintf(stderr, "query: %s\n", qPrintable(q.lastError()));
            // On failure the caller gets -1 and `righe` keeps the value of the last run that
            // succeeded.
            return -1;
        }
        long long n = 0;
        while (q.next()) {
            q.value(0);
            ++n;
        }
        *righe = n;
        best = std::min(best, t.nsecsElapsed());
    }
    return best / 1e6;
}

void StampeQuery(benchmark::State &state, const char *codice)
{
    using namespace tz::stampe;
    const QString c = QString::fromLatin1(codice);
    const CostruttoreQuery *costruttore = TabellaQuery::instance().trova(c);
    if (!costruttore) {
        std::printf("%s: no builder in this build, skipped\n", codice);
        state.SkipWithError("builder missing");
        return;
    }
    double legato = 0;
    double letterale = 0;
    long long righe = 0;
    long long righeLetterale = 0;
    for (auto _ : state) {
        StampeDb &db = stampeDb();
        const tz::Dialect d = tz::Database::dialect(db.conn);
        SelezioneStampa sel = selezioneAnno(c);
        const ImpostazioniStampe imp = ImpostazioniStampe::daTabella({});
        const QString errore = costruisciFiltri(sel, imp, d);
        ContestoQuery ctx{sel, imp, d, db.conn, Profilo::Completo};
        // The builder runs only once the filters are accepted; otherwise an empty query stands in
        // and the check below reports `errore`.
        const QueryStampa q = errore.isEmpty() ? (*costruttore)(ctx) : QueryStampa{};
        if (!errore.isEmpty() || !q.ok()) {
            std::printf("%s: %s\n", codice, qPrintable(errore.isEmpty() ? q.errore : errore));
            state.SkipWithError("query not built");
            return;
        }
        legato = migliore(q.query.sql, q.query.params, 5, &righe);
        // No parameters are passed here, as conLetterali has already written them into the text.
        letterale = migliore(conLetterali(q.query, d), {}, 5, &righeLetterale);
    }
    // A literal time of 0, or -1 from a failed run, gives ratio 0; 30 ms bound against 20 ms
    // literal gives 1.5.
    const double rapporto = letterale > 0 ? legato / letterale : 0;
    state.counters["ms_legato"] = legato;
    state.counters["ms_letterale"] = letterale;
    state.counters["rapporto"] = rapporto;
    // Both row counts are printed because the times compare only if the two texts return the same
    // rows.
    std::printf("%s, %d work orders: bound %.1f ms, literal %.1f ms, %lld / %lld rows, ratio %.2f (aim: within 1.5)\n",
                codice, kStampeOrdini, legato, letterale, righe, righeLetterale, rapporto);
}

} // namespace

// One iteration is enough, since migliore already repeats each query five times. The string is the
// code looked up in TabellaQuery.
BENCHMARK_CAPTURE(StampeQuery, DISPO, "DISPO")->Name("Stampe/DISPO")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StampeQuery, LST2A, "LST2A")->Name("Stampe/LST2A")->Iterations(1)->Unit(benchmark::kMillisecond);
