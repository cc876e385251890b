// The export of 50,000 suspended pieces with one defect each to the other
// site (the pieces' table locked, the pieces and defects read, every line
// composed and checked through the record layer, both files appended, the
// pieces marked in one statement, the flags) against the bare baseline: the
// same two queries read, the same lines composed with a bare loop and
// written into the same two files through the same writer, the same marks
// and flags, in one transaction. Each round puts the marks back and removes
// the files first (not timed). Rounds taken in turns, the side going first
// alternating; prints the medians and the median of the rounds' ratios (aim:
// at most 2x).
#include "benchsupport.h"
#include "billing/billingarea.h"
#include "billing/scambio/scambio.h"
#include "core/convert.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/filewrite.h"
#include "platform/regional.h"
#include "station/stationarea.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Times the site export against a hand-written equivalent on one shared SQLite database, built on
// first use and kept for every round. Before each side's turn `azzera()` brings the rows and the
// two data files back to the same start, then either `beBenchEsporta()` or `beBenchNudo()` runs
// under the clock and gives its piece count. `BillingExportRapporto()` accepts a run only when
// that count equals this constant, then publishes the figures worked out by `aTurni()`. Both sides
// write to the same paths, so they must run one after the other.
constexpr int kBeBenchPezze = 50000;

// Owns the temporary folder that holds the database, the data files, the flags and the export's
// log, so they last as long as this object. A failure while building aborts the program, since no
// timing would mean anything on partial data.
struct BeBenchDb {
    QTemporaryDir dir;
    QString conn;
    tz::scambio::ImpostazioniScambio imp;

    BeBenchDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/export.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        // Both areas must be registered before `ensure()`, which creates the tables the inserts
        // below rely on.
        tz::registerStationArea();
        tz::registerBillingArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        // One transaction for all the rows: in SQLite each insert outside one would commit by
        // itself, over 100,000 times.
        tz::Transaction tx(conn);
        for (int d = 1; d <= 500; ++d)
            tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_DISPOCLI, KQ01_RD1, KQ01_RD3, "
                                   "KQ01_ARTICOLO, KQ01_RD5, KQ01_DIVISIONE, KQ01_COMMITT) "
                                   "VALUES (?, ?, 'Lotto', 'Stagione', 'ART-CAMICIA', 'R5', 'Tessuti', 'Rossi')"),
                    {QString::number(2600000 + d), QStringLiteral("ORD-%1").arg(d)});
        tx.exec(QStringLiteral("INSERT INTO KQ08_TABDIFETTI (KQ08_CodDif, KQ08_GrpDif, KQ08_DESC_DIF) "
                               "VALUES ('BUC', 'A', 'buco')"));
        // The pieces are dealt round the 500 work orders, 100 to each, so the pair of work order
        // and progressive is unique and joins a defect to exactly one piece. For i = 1234 the work
        // order is 2600235, the progressive 7002 and the piece number 101234.
        for (int i = 0; i < kBeBenchPezze; ++i) {
            const QString dispo = QString::number(2600001 + i % 500);
            const int prog = 7000 + i / 500;
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                   "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_PESO_NETTO, KQ02_MACCHINA, KQ02_SCELTA, "
                                   "KQ02_BAGNO, KQ02_COMMENTO, KQ02_ALTEZZA_P, KQ02_SOSP, KQ02_ACCETTATA) "
                                   "VALUES (?, ?, ?, 1234.5, 1.5, 24.75, 'T1', 1, 'B7', 'senza note', '150', 'S', 0)"),
                    {dispo, prog, 100000 + i});
            tx.exec(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                                   "KQ03_GRPDIF, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, "
                                   "KQ03_BONIFICO) VALUES (?, ?, 'BUC', 'A', 10, 10.5, 0, 20, 0.25)"),
                    {dispo, prog});
        }
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
        imp.semaforo = dir.filePath(QStringLiteral("semaforo.txt"));
        imp.pezze = dir.filePath(QStringLiteral("pezze.txt"));
        imp.difetti = dir.filePath(QStringLiteral("difetti.txt"));
        imp.blocco1 = dir.filePath(QStringLiteral("blocco1.txt"));
        imp.blocco2 = dir.filePath(QStringLiteral("blocco2.txt"));
    }

    // Commits the cleared marks before removing the files. Neither removal is checked, because on
    // the first call the files do not exist yet. The flag files are left in place.
    void azzera()
    {
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_ACCETTATA = 0"));
        if (!tx.commit())
            std::abort();
        QFile::remove(imp.pezze);
        QFile::remove(imp.difetti);
    }
};

BeBenchDb &beBenchDb()
{
    // Built at the first call, which comes from the untimed reset before the first warm-up, so
    // filling the tables weighs on no round.
    static BeBenchDb instance;
    return instance;
}

// Aborts unless the export reports success and the full count, so a partial export can never pass
// for a fast one.
int beBenchEsporta()
{
    tz::scambio::LogScambio log(QStringLiteral("EXPORT"), beBenchDb().dir.filePath(QStringLiteral("scambio.log")));
    tz::scambio::OpzioniEsportazione o;
    o.limitePezze = kBeBenchPezze;
    const auto r = tz::scambio::esportaPezze(beBenchDb().conn, beBenchDb().imp, log, {}, o);
    if (r.esito != tz::scambio::Esito::Ok || r.pezze != kBeBenchPezze) {
        std::fprintf(stderr, "export: %s\n", qPrintable(r.errore));
        std::abort();
    }
    return r.pezze;
}

// The same work by hand: the two queries, the fields joined with "|", the
// marks in one statement, one write per file through the house writer and
// the two flags, one transaction.
int beBenchNudo()
{
    // A null amount becomes an empty field, not a zero.
    auto amount = [](const QVariant &v) {
        return v.isNull() ? QString() : tz::regional::formatFixed(v.toDouble(), 2);
    };
    auto testo = [](const QVariant &v) { return v.toString().trimmed(); };
    tz::Transaction tx(beBenchDb().conn);
    // Runs on the transaction's own connection, so the reads and the marks below belong to the
    // same transaction.
    QSqlQuery q(tx.database());
    // Must be set before `exec()`; rows are read once, in order, so the driver need not keep those
    // already passed.
    q.setForwardOnly(true);
    QByteArray difetti;
    if (!q.exec(QStringLiteral("SELECT KQ02_NUM_PEZZA, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ08_DESC_DIF, "
                               "KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, KQ03_BONIFICO FROM KQ03_DIFETTI "
                               "JOIN KQ02_PEZZE ON KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND "
                               "KQ03_COD_PROG = KQ02_COD_PROG LEFT JOIN KQ08_TABDIFETTI ON KQ08_CodDif = "
                               "KQ03_DIFETTO_KQ08 AND KQ08_GrpDif = KQ03_GRPDIF WHERE KQ02_SOSP = 'S'")))
        std::abort();
    // Four text fields, then five amounts. Every field is followed by its separator, so a line
    // ends with one too.
    while (q.next()) {
        QString riga;
        for (int i = 0; i < 4; ++i)
            riga += testo(q.value(i)) + u'|';
        for (int i = 4; i < 9; ++i)
            riga += amount(q.value(i)) + u'|';
        difetti += tz::cp1252::encode(riga) + "\r\n";
    }
    QByteArray pezze;
    int n = 0;
    if (!q.exec(QStringLiteral("SELECT KQ01_DISPOCLI, KQ01_RD1, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_BONIFICO, "
                               "KQ01_RD3, KQ01_ARTICOLO, KQ01_RD5, KQ02_PESO_NETTO, KQ02_MACCHINA, KQ02_SCELTA, "
                               "KQ02_BAGNO, KQ02_alttotril, KQ02_COMMENTO, KQ02_ALTEZZA_P, KQ01_DIVISIONE, "
                               "KQ01_COMMITT FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = "
                               "KQ02_COD_NUMERO_KQ01 WHERE KQ02_SOSP = 'S'")))
        std::abort();
    while (q.next()) {
        // The fifth field is derived: gross metres less the allowance in column 4, here 1234.5 -
        // 1.5 = 1233. A null in either counts as zero there, while the gross field itself would
        // stay empty.
        QString riga = testo(q.value(0)) + u'|' + testo(q.value(1)) + u'|' + testo(q.value(2)) + u'|' +
                       amount(q.value(3)) + u'|' +
                       tz::regional::formatFixed(q.value(3).toDouble() - q.value(4).toDouble(), 2) + u'|';
        for (int i = 5; i < 15; ++i)
            riga += testo(q.value(i)) + u'|';
        // Column 4 comes back here as plain text, out of the order of the SELECT; the indexes in
        // these lines depend on that column order.
        riga += testo(q.value(4)) + u'|' + testo(q.value(15)) + u'|' + testo(q.value(16)) + u'|';
        pezze += tz::cp1252::encode(riga) + "\r\n";
        ++n;
    }
    q.finish();
    const tz::scambio::ImpostazioniScambio &imp = beBenchDb().imp;
    // The chain stops at the first failure: the marks are committed only after both data files are
    // written, and the flags are written only after the commit.
    if (!q.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_ACCETTATA = 1 WHERE KQ02_SOSP = 'S'")) ||
        !tz::scriviFile(imp.difetti, difetti) || !tz::scriviFile(imp.pezze, pezze) || !tx.commit() ||
        !tz::scriviFile(imp.blocco1, "\r\n") || !tz::scriviFile(imp.blocco2, "\r\n"))
        std::abort();
    return n;
}

void BillingExportRapporto(benchmark::State &state)
{
    // Keeps the count of each side's latest run, for the check and the printed line.
    int righe[2] = {0, 0};
    tz::bench::Turni t;
    // One pass makes a warm-up and seven timed runs of each side; the export goes first in four
    // rounds, the bare loop in three.
    for (auto _ : state)
        t = tz::bench::aTurni(
            7, [&] { return (righe[0] = beBenchEsporta()) == kBeBenchPezze; },
            [&] { return (righe[1] = beBenchNudo()) == kBeBenchPezze; }, [] { beBenchDb().azzera(); });
    if (!t.ok)
        return state.SkipWithError("a side did not write every piece");
    state.counters["esportazione_ms"] = t.msA;
    state.counters["nudo_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("site export: %d pieces and their defects written and marked in %.2f ms; bare loop doing the "
                "same work: %d pieces in %.2f ms (medians); ratio %.2fx (rounds %.2f-%.2fx; aim: at most 2x)\n",
                righe[0], t.msA, righe[1], t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}

} // namespace

// A single iteration, since the rounds are repeated inside it. The library's own time therefore
// spans warm-ups, resets and the building of the database; the counters hold the figures to
// compare.
BENCHMARK(BillingExportRapporto)->Name("Billing/Esportazione")->Iterations(1)->Unit(benchmark::kMillisecond);
