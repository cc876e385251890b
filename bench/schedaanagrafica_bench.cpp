// The article record form over 50,000 articles of 50 customers: a look-up
// by customer and code, and a step to the next code. Prints the mean time
// of each (aim: within 5 ms).
#include "benchsupport.h"
#include "core/coreschema.h"
#include "masterdata/masterdataarea.h"
#include "masterdata/schedaanagrafica.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

constexpr int kSaArticoli = 50000;

// Pads the number to six digits, so 42 gives ART000042 and the text order of the codes is their
// numeric order. The fill and the look-up both build codes here and must keep agreeing.
QString saCodice(int i)
{
    return u"ART"_s + QString::number(i).rightJustified(6, u'0');
}

struct SaBenchDb {
    QTemporaryDir dir;
    QString conn;
    SaBenchDb()
    {
        tz::bench::applicazione();
        conn = u"Driver=QSQLITE;Database=%1/articoli.db"_s.arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerCoreArea();
        tz::registerQualityArea();
        tz::reports::registerReportLayouts();
        tz::registerWorkordersArea();
        tz::registerMasterdataArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        // One transaction holds all the inserts, so the rows are committed together, not one by
        // one.
        tz::Transaction tx(conn);
        for (int i = 0; i < kSaArticoli; ++i)
            tx.exec(u"INSERT INTO KQ13_ARTICOLI (KQ13_CODCLI, KQ13_CODART, KQ13_DESCRIZIONE) VALUES (?, ?, ?)"_s,
                    {tz::DbValue(1000 + i % 50), saCodice(i), u"Articolo %1"_s.arg(i)});
        if (!tx.commit()) {
            std::fprintf(stderr, "articles: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
    }
};

// The database is filled on the first call and kept until the program ends. The caller takes it
// before the timed loop, so the fill isn't measured.
SaBenchDb &saDb()
{
    static SaBenchDb db;
    return db;
}

void BM_SchedaArticoloCercaEPasso(benchmark::State &state)
{
    SaBenchDb &db = saDb();
    tz::masterdata::SchedaAnagrafica s(*tz::masterdata::profiloScheda(u"FrmArt"_s), db.conn);
    s.carica();
    double cerca = 0, passo = 0;
    int giri = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 49950, so the 200 rounds hit 200 different articles,
        // scattered over the table: round 7 gives 55433 - 49950 = 5483, customer 1033. Leaving out
        // the last 50 articles means the same customer still has a later code, i + 50, to step to.
        const int i = (giri * 7919) % (kSaArticoli - 50);
        s.codice1 = QString::number(1000 + i % 50);
        s.codice2 = saCodice(i);
        QElapsedTimer t;
        t.start();
        if (!s.cerca() || !s.recordMostrato()) {
            std::fprintf(stderr, "look-up of %s/%s found nothing\n", qPrintable(s.codice1), qPrintable(s.codice2));
            std::abort();
        }
        cerca += t.nsecsElapsed() / 1e6;
        t.restart();
        s.successivo();
        passo += t.nsecsElapsed() / 1e6;
        ++giri;
    }
    std::printf("article record form, %d articles: look-up %.3f ms, step %.3f ms (aim: within 5 ms)\n", kSaArticoli,
                cerca / giri, passo / giri);
}
// The fixed count keeps giri above zero for the means and giri * 7919 well within an int.
BENCHMARK(BM_SchedaArticoloCercaEPasso)->Iterations(200);

} // namespace
