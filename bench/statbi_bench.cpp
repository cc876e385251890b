// The statistics of a whole year of inspection: 1,000,000 pieces over the
// 2024 working days, 2,000,000 defects (sizes "K" among them), 300
// customers, 1,000 articles, 80 operators, 20 prices, one clock row per badge
// and day and 250 planned days; on SQLite (and on PostgreSQL with
// TARNOZT_TEST_PG set; skipped without it). The rows are made by the
// database itself from a number sequence with fixed modular formulas, so
// both engines hold the same rows.
//
// Each run is timed against two baselines: the bare statements (the
// grouped statements that fetch the same figures one kind at a time) and the
// physical limit (the least work that yields them: one grouped pass over the
// pieces, every figure of a piece in it, its defects too on SQLite, and on
// PostgreSQL one over the defects, with the joins the figures need, each in
// the engine's cheapest form, the totals added up in memory).
//
// StatBI/MatriceClienti/<engine>: "Calcola" of the indicator matrix by
// customer for 2024 (columns listed, every column computed and coloured).
// Aim: 3 s, and 1.5x the physical limit. Before anything is timed, every
// figure of every column (sales, metres, minutes, work days, pieces,
// defects, work orders) is checked against the bare figures.
//
// StatBI/CostoPeriodo/<engine>: the personnel cost of 2024 with the period
// profile; against the bare grouped statements of its reads (operators,
// clock rows by badge and day, piece seconds by operator and day, piece sums
// by operator, the cost items' quantities). Aim: 1.5 s. Its totals are checked
// against those the year's rows give (fixed: the rows are).
//
// StatBI/MatriceMesi/<engine>: the matrix by month, 2024 and 2023: for each
// month the month's cost run (last year's cost file for 2023; the 24 runs
// share one read of the two years and one grouped read of the items'
// quantities) and the totals column of the month, then the four-month and
// year columns with the summed cost totals (32 calculator runs, 24 cost
// runs); against the bare statements
// grouped by month, four months and year, and the physical limit (pieces and
// defects each in one pass grouped by month, the clock rows and the piece
// seconds of the two years). Aim: 3 s. The 2024 totals column is checked
// figure by figure against the bare figures.
#include "benchsupport.h"
#include "statbifill.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "stats/colonnabi.h"
#include "stats/costopersonale.h"
#include "stats/grigliamensile.h"
#include "stats/statsarea.h"
#include "workorders/workordersarea.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using namespace Qt::StringLiterals;

struct SbBenchDb : tz::bench::BaseDati {
    bool pronto = false;
    SbSql sql;
    QTemporaryDir cartella; // the statistics folder: cost files and thresholds
    tz::stats::TotaliCosto totali2024;

    explicit SbBenchDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerQualityArea();
        tz::registerMasterdataArea();
        tz::registerWorkordersArea();
        tz::registerPrintingArea();
        tz::registerStatsArea();
        sql.pg = postgres;
        // TARNOZT_BENCH_STATBI_FILE / _SCHEMA: the SQLite fixture kept in that
        // file, the PostgreSQL one in that schema, and reused by the next run
        // (filled once), for measuring one change after another.
        if (postgres)
            schemaFisso = qEnvironmentVariable("TARNOZT_BENCH_STATBI_SCHEMA");
        else
            fileFisso = qEnvironmentVariable("TARNOZT_BENCH_STATBI_FILE");
        const bool fileRiusato = !fileFisso.isEmpty() && QFile::exists(fileFisso);
        if (!apri(postgres, postgres ? u"bench_statbi"_s : u"statbi"_s))
            return;
        const bool riusata = fileRiusato || schemaEsistente;
        QElapsedTimer t;
        t.start();
        tz::Transaction tx(conn);
        const SbSql &s = sql;
        const QStringList pezzeEDifetti = sbPezzeEDifetti(s, kSbPezze, kSbDifetti);
        const QStringList passi = {
            s.inserisci(u"CG44_CLIFOR"_s, u"CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16"_s,
                        u"i + 1, 0, 1, i + 1"_s, kSbClienti),
            s.inserisci(u"CG16_ANAGGEN"_s, u"CG16_CODICE, CG16_RAGSOANAG"_s, u"i + 1, 'Cliente ' || (i + 1)"_s,
                        kSbClienti),
            s.inserisci(u"KQ06_OPERATORI"_s,
                        u"KQ06_OPERATORE_KQ02, KQ06_NOME, KQ06_reparto, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
                        "KQ06_COSTO3, KQ06_COSTO4, KQ06_COSTO5"_s,
                        u"'OP' || %1, 'Operatore ' || (i + 1), "
                        "CASE WHEN i < 50 THEN '1' WHEN i < 60 THEN '2' WHEN i < 66 THEN '3' WHEN i < 72 THEN '10' "
                        "WHEN i < 76 THEN '666' ELSE '999' END, %2, 0.30 + (i % 5) * 0.01, 0.40, 0.50, 0, "
                        "CASE WHEN i >= 60 AND i < 66 THEN 480 ELSE 0 END"_s.arg(s.zeri(u"i + 1"_s, 3), s.zeri(u"i + 1"_s, 5)),
                        kSbOperatori),
            s.inserisci(u"KQ01_SCHEDE"_s,
                        u"KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO, "
                        "KQ01_MT_CARICO"_s,
                        u"'24' || %1, 'C', %2, CAST(1 + i % %3 AS TEXT), 'ART' || %4, 1 + (i % %5) * 0.25, "
                        "1000 + i % 500"_s.arg(s.zeri(u"i"_s, 6), s.lavorativo(u"i % 262"_s))
                            .arg(kSbClienti)
                            .arg(s.zeri(u"(i * 7) % "_s + QString::number(kSbArticoli), 4))
                            .arg(kSbPrezzi),
                        kSbPezze / kSbPezzePerDispo),
            pezzeEDifetti[0],
            pezzeEDifetti[1],
            // Every badge every day of the year; weekends now and then.
            s.inserisci(u"KQ24_CTIME"_s, u"KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT, KQ24_TEMPO2"_s,
                        u"%1, %2, CASE WHEN (i / 80) % 7 < 5 THEN 450 + i % 61 WHEN i % 3 = 0 THEN 240 ELSE 0 END, "
                        "CASE WHEN i % 5 = 0 THEN 30 END"_s.arg(s.zeri(u"1 + i % 80"_s, 5), s.giorno(u"i / 80"_s)),
                        kSbOperatori * 366),
            s.inserisci(u"KQ25_PIANIFICA"_s, u"KQ25_DATA"_s, s.lavorativo(u"i"_s), kSbPianificati),
        };
        for (const QString &p : passi)
            if (riusata || !tx.exec(p))
                break;
        pronto = tx.commit();
        if (!pronto) {
            std::fprintf(stderr, "fill: %s\n", qPrintable(tx.lastError()));
            return;
        }
        // A settled database, as a mill's is between two fills: the fill's log
        // written into the file (SQLite), the rows' visibility recorded as the
        // server's own vacuum does within a minute (PostgreSQL: an index
        // alone then answers the reads it covers), the planner's statistics
        // gathered.
        if (!postgres)
            tz::Query(conn).exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        tz::Query(conn).exec(postgres ? u"VACUUM ANALYZE"_s : u"ANALYZE"_s);
        std::printf("statistics fixture (%s) made in %.1f s\n", postgres ? "PostgreSQL" : "SQLite",
                    double(t.elapsed()) / 1000.0);
        // The cost files and the thresholds of the statistics folder.
        const QByteArray voci = "[110]\r\nDescrizione=AMMORTAMENTI\r\nUM=GG\r\nVALUNI=100\r\n"
                                "[120]\r\nDescrizione=CONSUMI\r\nUM=GG\r\nVALUNI=50\r\n"
                                "[130]\r\nDescrizione=FINANZIARI\r\nUM=GG\r\nVALUNI=20\r\n"
                                "[210]\r\nDescrizione=MANUTENZIONE\r\nUM=GGL\r\nVALUNI=15\r\n"
                                "[220]\r\nDescrizione=FERMI\r\nUM=GNL\r\nVALUNI=5\r\n"
                                "[510]\r\nDescrizione=ENERGIA\r\nUM=MT\r\nVALUNI=0,01\r\n"
                                "[520]\r\nDescrizione=TRASPORTO\r\nUM=MT\r\nVALUNI=0,02\r\n"
                                "[530]\r\nDescrizione=TUBO\r\nUM=PZ\r\nVALUNI=0,5\r\n"
                                "[540]\r\nDescrizione=IMBALLO\r\nUM=PZ\r\nVALUNI=0,3\r\n"
                                "[550]\r\nDescrizione=ADESIVO\r\nUM=DIF\r\nVALUNI=0,05\r\n"
                                "[560]\r\nDescrizione=ETICHETTE\r\nUM=PZ\r\nVALUNI=0,1\r\n"
                                "[570]\r\nDescrizione=SCOCH\r\nUM=PZ\r\nVALUNI=0,2\r\n"
                                "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=0,5\r\n";
        const QByteArray soglie = "[1]\r\nRosso=0\r\nVerde=1000\r\n[4]\r\nRosso=10\r\nVerde=30\r\n"
                                  "[13]\r\nRosso=1000\r\nVerde=5000\r\n[20]\r\nRosso=100\r\nVerde=50\r\n";
        for (const auto &[nome, testo] : {std::pair{"qzbi.ini", voci}, {"qzbiAP.ini", voci}, {"ParamBI.ini", soglie}}) {
            QFile f(cartella.filePath(QString::fromLatin1(nome)));
            if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) {
                pronto = false;
                return;
            }
        }
        sbContesto();
        const tz::stats::EsitoCosto e =
            tz::stats::CostoPersonale(tz::stats::ProfiloCosto::Periodo(), conn).calcola(QDate(2024, 1, 1), QDate(2024, 12, 31));
        if (!e.riuscito() || !e.totali) {
            std::fprintf(stderr, "cost run: %s\n", qPrintable(e.errore));
            pronto = false;
            return;
        }
        totali2024 = *e.totali;
    }

    // The settings every run reads: the company and the statistics folder.
    void sbContesto() const
    {
        tz::globals().CodiceDitta = 1;
        tz::globals().CartellaBI = cartella.path();
        tz::globals().StringaConnessione = conn;
    }
};

// One database per engine, filled once for every benchmark of the run and
// dropped at the end of the run while the application object and the
// thread's connections still stand (tz::bench::allaFine: at exit both are
// gone).
std::unique_ptr<SbBenchDb> sbDbs[2];

SbBenchDb &sbDb(bool postgres)
{
    if (!sbDbs[postgres]) {
        sbDbs[postgres] = std::make_unique<SbBenchDb>(postgres);
        static const bool chiusura = [] {
            tz::bench::allaFine([] {
                tz::Database::closeThreadConnections();
                for (auto &d : sbDbs)
                    d.reset();
            });
            return true;
        }();
        (void)chiusura;
    }
    return *sbDbs[postgres];
}

double sbMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// A bare statement, every value of every row read; the rows, or -1 on failure.
int sbScorri(const QString &conn, const QString &sql, const tz::Params &p = {},
             const std::function<void(tz::Query &)> &riga = {})
{
    tz::Query q(conn);
    if (!q.exec(sql, p)) {
        std::fprintf(stderr, "bare: %s\n%s\n", qPrintable(q.lastError()), qPrintable(sql));
        return -1;
    }
    int n = 0;
    const int colonne = q.columnCount();
    while (q.next()) {
        for (int i = 0; i < colonne; ++i)
            benchmark::DoNotOptimize(q.value(i));
        if (riga)
            riga(q);
        ++n;
    }
    return n;
}

// The pieces that count, written out by hand: period, progressives,
// department, load metres.
const QString kSbPezzeFrom = u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                             "LEFT JOIN KQ06_OPERATORI ON KQ06_OPERATORE_KQ02 = KQ02_OPERATORE_KQ06 "
                             "WHERE COALESCE(KQ06_reparto, '') <> '999' AND (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) "
                             "AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? "
                             "AND COALESCE(KQ01_MT_CARICO, 0) >= 0 AND COALESCE(KQ01_MT_CARICO, 0) <= 9999999"_s;
const QString kSbDifettiFrom =
    u" FROM KQ03_DIFETTI INNER JOIN KQ02_PEZZE ON KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND KQ03_COD_PROG = KQ02_COD_PROG "
    "LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
    "LEFT JOIN KQ06_OPERATORI ON KQ06_OPERATORE_KQ02 = KQ02_OPERATORE_KQ06 "
    "WHERE KQ03_DIMENSIONE IN ('+', 'P', 'M', 'G', 'Z') AND COALESCE(KQ06_reparto, '') <> '999' "
    "AND (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? "
    "AND COALESCE(KQ01_MT_CARICO, 0) >= 0 AND COALESCE(KQ01_MT_CARICO, 0) <= 9999999"_s;
const QString kSbGiorniFrom = u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                              "WHERE (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) "
                              "AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? "
                              "AND COALESCE(KQ01_MT_CARICO, 0) >= 0 AND COALESCE(KQ01_MT_CARICO, 0) <= 9999999"_s;
const QString kSbCifre = u"SUM(KQ02_MT_LORDI), SUM(KQ02_MT_LORDI * KQ01_PREZZO), SUM(KQ02_TEMPO_NET), "
                         "SUM(KQ02_TEMPO_LAV), COUNT(KQ02_NUM_PEZZA), COUNT(DISTINCT KQ01_COD_NUMERO_KQ02), "
                         "COUNT(DISTINCT KQ02_DATA_LAV)"_s;

tz::Params sbPeriodo(QDate dal, QDate al)
{
    return {tz::DbValue(dal), tz::DbValue(al.addDays(1))};
}

// The figures of one column as a baseline gives them: "" is the totals.
struct SbCifre {
    tz::Amount metri, valore, secondiNetti, secondiLavoro, pezze, dispo, giorni, difetti;
};
using SbColonne = QHash<QString, SbCifre>;

QString sbChiave(const tz::DbValue &v)
{
    return QString::number(NullInValuta(v).toInteger());
}

// The pieces' figures of a row from column `i` on, in the order of kSbCifre.
void sbLeggiCifre(tz::Query &q, int i, SbCifre &c)
{
    c.metri = NullInValuta(q.value(i)).round(2);
    c.valore = NullInValuta(q.value(i + 1)).round(2);
    c.secondiNetti = NullInValuta(q.value(i + 2));
    c.secondiLavoro = NullInValuta(q.value(i + 3));
    c.pezze = NullInValuta(q.value(i + 4));
    c.dispo = NullInValuta(q.value(i + 5));
    c.giorni = NullInValuta(q.value(i + 6));
}

// The bare matrix by customer: the figures of every column and of the
// totals, one kind at a time; `cifre`, when given, receives them.
bool sbNudoMatrice(const SbBenchDb &db, SbColonne *cifre = nullptr)
{
    const tz::Params p = sbPeriodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString k = db.sql.cliente();
    SbColonne scarto;
    SbColonne &c = cifre ? *cifre : scarto;
    bool ok = sbScorri(db.conn,
                       u"SELECT KQ01_CLIENTE, SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON "
                       "KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 WHERE (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) "
                       "AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? AND COALESCE(KQ01_MT_CARICO, 0) >= 0 "
                       "AND COALESCE(KQ01_MT_CARICO, 0) <= 9999999 GROUP BY KQ01_CLIENTE ORDER BY SUM(KQ02_MT_LORDI) DESC"_s,
                       p) > 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT CG44_CLIFOR, CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
                        "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"_s,
                        {tz::DbValue(1)}) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + k + u", "_s + kSbCifre + kSbPezzeFrom + u" GROUP BY "_s + k, p,
                        [&](tz::Query &q) { sbLeggiCifre(q, 1, c[sbChiave(q.value(0))]); }) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + k + u", COUNT(KQ03_DIFETTO_KQ08)"_s + kSbDifettiFrom + u" GROUP BY "_s + k, p,
                        [&](tz::Query &q) { c[sbChiave(q.value(0))].difetti = NullInValuta(q.value(1)); }) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + k + u", COUNT(DISTINCT KQ02_DATA_LAV)"_s + kSbGiorniFrom + u" GROUP BY "_s + k, p) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + kSbCifre + kSbPezzeFrom, p,
                        [&](tz::Query &q) { sbLeggiCifre(q, 0, c[QString()]); }) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT COUNT(KQ03_DIFETTO_KQ08)"_s + kSbDifettiFrom, p,
                        [&](tz::Query &q) { c[QString()].difetti = NullInValuta(q.value(0)); }) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT COUNT(DISTINCT KQ02_DATA_LAV)"_s + kSbGiorniFrom, p) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT COUNT(*) FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s, p) > 0;
    return ok;
}

// The pieces' figures of one grouped pass: each figure once, the department
// a condition inside the sums (the work days over every department beside),
// then the defects, each engine its cheapest way: SQLite counts each piece's
// own in the pass through the covering index (a join of every defect to its
// piece is a look-up per defect there), PostgreSQL hashes the defects' join
// in a pass of their own (sbDifettiUnaPassata). PostgreSQL tells the work
// orders apart by their plain text (unique without regard to case) rather
// than through the case-blind comparison.
QString sbCifreUnaPassata(const SbSql &s)
{
    return u"SUM(CASE WHEN %1 THEN KQ02_MT_LORDI END), SUM(CASE WHEN %1 THEN KQ02_MT_LORDI * KQ01_PREZZO END), "
           "SUM(CASE WHEN %1 THEN KQ02_TEMPO_NET END), SUM(CASE WHEN %1 THEN KQ02_TEMPO_LAV END), "
           "COUNT(CASE WHEN %1 THEN KQ02_NUM_PEZZA END), COUNT(DISTINCT CASE WHEN %1 THEN %2 END), "
           "COUNT(DISTINCT CASE WHEN %1 THEN KQ02_DATA_LAV END), COUNT(DISTINCT KQ02_DATA_LAV)"_s
               .arg(u"COALESCE(KQ06_reparto, '') <> '999'"_s,
                    s.pg ? u"CAST(KQ01_COD_NUMERO_KQ02 AS TEXT)"_s : u"KQ01_COD_NUMERO_KQ02"_s)
           + (s.pg ? QString()
                   : u", SUM(CASE WHEN COALESCE(KQ06_reparto, '') <> '999' THEN (SELECT COUNT(KQ03_DIFETTO_KQ08) "
                     "FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 AND KQ03_COD_PROG = "
                     "KQ02_COD_PROG AND KQ03_DIMENSIONE IN ('+', 'P', 'M', 'G', 'Z')) END)"_s);
}
// The pieces of the pass. The periods timed span the whole table: SQLite
// walks it rather than the date index (a unary plus keeps the planner off it).
QString sbPezzeUnaPassata(const SbSql &s)
{
    return u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
           "LEFT JOIN KQ06_OPERATORI ON KQ06_OPERATORE_KQ02 = KQ02_OPERATORE_KQ06 "
           "WHERE (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) AND %1KQ02_DATA_LAV >= ? AND %1KQ02_DATA_LAV < ? "
           "AND COALESCE(KQ01_MT_CARICO, 0) >= 0 AND COALESCE(KQ01_MT_CARICO, 0) <= 9999999"_s.arg(
               s.pg ? QString() : u"+"_s);
}

// The physical limit of the matrix by customer: the pieces in one pass
// grouped by customer, the defects in one, the small reads (names, planned
// days); the totals are the customers' figures added up (all but the
// distinct work days, which do not add up and are left out).
bool sbLimiteMatrice(const SbBenchDb &db)
{
    const tz::Params p = sbPeriodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString k = db.sql.codiceCliente();
    SbColonne c;
    bool ok = sbScorri(db.conn, u"SELECT "_s + k + u", "_s + sbCifreUnaPassata(db.sql) + sbPezzeUnaPassata(db.sql)
                                    + u" GROUP BY "_s + k,
                       p, [&](tz::Query &q) {
                           SbCifre &x = c[sbChiave(q.value(0))];
                           sbLeggiCifre(q, 1, x);
                           if (!db.sql.pg)
                               x.difetti = NullInValuta(q.value(9));
                       }) > 0;
    ok = ok
         && (!db.sql.pg
             || sbScorri(db.conn, u"SELECT "_s + k + u", COUNT(KQ03_DIFETTO_KQ08)"_s + kSbDifettiFrom + u" GROUP BY "_s + k,
                         p, [&](tz::Query &q) { c[sbChiave(q.value(0))].difetti = NullInValuta(q.value(1)); }) > 0);
    ok = ok && sbScorri(db.conn,
                        u"SELECT CG44_CLIFOR, CG16_RAGSOANAG FROM CG44_CLIFOR LEFT JOIN CG16_ANAGGEN "
                        "ON CG16_CODICE = CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ?"_s,
                        {tz::DbValue(1)}) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT COUNT(*) FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s, p) > 0;
    SbCifre tot;
    for (const SbCifre &x : std::as_const(c)) {
        tot.metri += x.metri;
        tot.valore += x.valore;
        tot.secondiNetti += x.secondiNetti;
        tot.secondiLavoro += x.secondiLavoro;
        tot.pezze += x.pezze;
        tot.dispo += x.dispo;
        tot.difetti += x.difetti;
    }
    benchmark::DoNotOptimize(tot);
    return ok;
}

// Every figure of a matrix column against the bare one, each row found by
// its title (the full and the month matrix lay them out apart); the first
// difference, or empty.
QString sbConfrontaColonna(const tz::stats::GrigliaMatriceBI &g, int colonna, const SbCifre &nudo,
                           const QString &nome)
{
    const struct {
        const char *titolo;
        tz::Amount atteso;
    } figure[] = {
        {"VENDITE EU CQ tessuto", nudo.valore},
        {"MT.CONTROLLATI", nudo.metri},
        {"minuti netti", tz::minutiDaSecondi(nudo.secondiNetti)},
        {"minuti globali", tz::minutiDaSecondi(nudo.secondiLavoro)},
        {"GG totali lavorati", nudo.giorni},
        {"N.PEZZE", nudo.pezze},
        {"N.DIFETTI", nudo.difetti},
        {"N.DISPO RISCONTRATE", nudo.dispo},
    };
    for (const auto &f : figure) {
        const QString titolo = QString::fromLatin1(f.titolo);
        int riga = 1;
        while (riga < g.righe() && g.testo(riga, 0) != titolo)
            ++riga;
        if (riga == g.righe())
            return u"no row %1"_s.arg(titolo);
        if (NullInValuta(tz::DbValue(g.testo(riga, colonna))) != f.atteso)
            return u"column %1: %2 %3, bare %4"_s.arg(nome, titolo, g.testo(riga, colonna), f.atteso.toDecimalString());
    }
    return {};
}

tz::stats::MatriceBI sbMatrice(const SbBenchDb &db, tz::stats::ProfiloMatrice profilo, QDate dal, QDate al)
{
    tz::stats::MatriceBI m(profilo, db.conn);
    m.campi.daData = dal.toString(u"dd/MM/yyyy"_s);
    m.campi.aData = al.toString(u"dd/MM/yyyy"_s);
    return m;
}

void BM_StatBIMatriceClienti(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    SbBenchDb &db = sbDb(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    db.sbContesto();
    auto calcola = [&](tz::stats::MatriceBI &m, QString *errore) {
        m.chiave = tz::stats::ChiaveMatrice::Cliente;
        m.totali = db.totali2024;
        return m.calcolaGriglia(errore);
    };
    // The figures first: every figure of every column is the bare one.
    {
        tz::stats::MatriceBI m = sbMatrice(db, tz::stats::ProfiloMatrice::Completa, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QString errore;
        SbColonne nudi;
        if (!calcola(m, &errore) || !sbNudoMatrice(db, &nudi)) {
            state.SkipWithError(qPrintable(u"matrix: "_s + errore));
            return;
        }
        if (m.griglia.colonne() != 2 + kSbClienti) {
            state.SkipWithError(qPrintable(u"matrix: %1 columns"_s.arg(m.griglia.colonne())));
            return;
        }
        for (int c = 1; c < m.griglia.colonne(); ++c) {
            const QString codice = c == 1 ? QString() : m.codiciColonne.at(c - 2);
            if (const QString d = sbConfrontaColonna(m.griglia, c, nudi.value(codice), c == 1 ? u"TOT"_s : codice);
                !d.isEmpty()) {
                state.SkipWithError(qPrintable(d));
                return;
            }
        }
    }
    double matrice = 0, nudo = 0, limite = 0;
    int giri = 0;
    double cpuMatrice = 0, cpuLimite = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double cpu = tz::bench::msProcessore();
        tz::stats::MatriceBI m = sbMatrice(db, tz::stats::ProfiloMatrice::Completa, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QString errore;
        if (!calcola(m, &errore)) {
            state.SkipWithError(qPrintable(errore));
            return;
        }
        matrice += sbMs(t);
        cpuMatrice += tz::bench::msProcessore() - cpu;
        t.restart();
        if (!sbNudoMatrice(db)) {
            state.SkipWithError("bare statements failed");
            return;
        }
        nudo += sbMs(t);
        t.restart();
        cpu = tz::bench::msProcessore();
        if (!sbLimiteMatrice(db)) {
            state.SkipWithError("physical-limit statements failed");
            return;
        }
        limite += sbMs(t);
        cpuLimite += tz::bench::msProcessore() - cpu;
        ++giri;
    }
    state.counters["matrix_ms"] = matrice / giri;
    state.counters["bare_ms"] = nudo / giri;
    state.counters["limit_ms"] = limite / giri;
    state.counters["ratio"] = nudo > 0 ? matrice / nudo : 0;
    state.counters["limit_ratio"] = limite > 0 ? matrice / limite : 0;
    std::printf("matrix by customer 2024 (%s): %.1f ms (%d columns), bare %.1f ms, physical limit %.1f ms; "
                "ratio %.2f to bare, %.2f to the limit (aim 3000 ms loaded, 1500 ms quiet, 1.5x the limit)\n",
                postgres ? "PostgreSQL" : "SQLite", matrice / giri, kSbClienti + 1, nudo / giri, limite / giri,
                nudo > 0 ? matrice / nudo : 0, limite > 0 ? matrice / limite : 0);
    // The matrix reads in slices on several threads, the limit on one: its
    // processor time (this process's, every thread) against the limit's too.
    std::printf("matrix by customer 2024 (%s): processor time %.1f ms against the physical limit's %.1f ms, "
                "ratio %.2f%s\n",
                postgres ? "PostgreSQL" : "SQLite", cpuMatrice / giri, cpuLimite / giri,
                cpuLimite > 0 ? cpuMatrice / cpuLimite : 0,
                postgres ? " (the server's own processor time is not in it)" : "");
}

// The totals of the personnel cost of 2024 on the fixture's rows (paid
// minutes, personnel cost, total cost), the same on both engines.
const tz::stats::TotaliCosto kSbTotaliCosto{u"9.037.126"_s, u"3.275.984,82"_s, u"6.420.051,64"_s};

// The bare reads of a cost run over a period.
bool sbNudoCosto(const SbBenchDb &db, QDate dal, QDate al)
{
    const tz::Params p = sbPeriodo(dal, al);
    bool ok = sbScorri(db.conn, u"SELECT KQ06_OPERATORE_KQ02, KQ06_reparto, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
                                "KQ06_COSTO3, KQ06_COSTO4, KQ06_COSTO5 FROM KQ06_OPERATORI"_s) > 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ24_BADGE, KQ24_DATA, MAX(KQ24_TEMPOTOT), MAX(KQ24_TEMPO2), "
                        "MAX(CASE WHEN KQ06_reparto <> '666' THEN 1 ELSE 0 END) FROM KQ24_CTIME "
                        "LEFT JOIN KQ06_OPERATORI ON KQ24_BADGE = KQ06_BADGE "
                        "WHERE KQ24_DATA >= ? AND KQ24_DATA < ? GROUP BY KQ24_BADGE, KQ24_DATA"_s,
                        p) >= 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ02_OPERATORE_KQ06, KQ02_DATA_LAV, SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE "
                        "WHERE KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? GROUP BY KQ02_OPERATORE_KQ06, KQ02_DATA_LAV"_s,
                        p) >= 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ02_OPERATORE_KQ06, SUM(KQ02_TEMPO_NET), SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE "
                        "WHERE (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) AND KQ02_DATA_LAV >= ? "
                        "AND KQ02_DATA_LAV < ? GROUP BY KQ02_OPERATORE_KQ06"_s,
                        p) >= 0;
    // The cost items' quantities: metres, pieces, work days; defects; planned days.
    ok = ok && sbScorri(db.conn, u"SELECT SUM(KQ02_MT_LORDI), COUNT(KQ02_NUM_PEZZA), COUNT(DISTINCT KQ02_DATA_LAV)"_s
                                     + kSbPezzeFrom,
                        p) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT COUNT(KQ03_DIFETTO_KQ08)"_s + kSbDifettiFrom, p) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT COUNT(*) FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s, p) > 0;
    return ok;
}

void BM_StatBICostoPeriodo(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    SbBenchDb &db = sbDb(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    db.sbContesto();
    double costo = 0, nudo = 0;
    int giri = 0, righe = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const tz::stats::EsitoCosto e = tz::stats::CostoPersonale(tz::stats::ProfiloCosto::Periodo(), db.conn)
                                            .calcola(QDate(2024, 1, 1), QDate(2024, 12, 31));
        costo += sbMs(t);
        if (!e.riuscito() || !e.totali) {
            state.SkipWithError(qPrintable(e.errore));
            return;
        }
        righe = e.tabella.righe();
        if (e.totali->tottempo != kSbTotaliCosto.tottempo || e.totali->totcosti != kSbTotaliCosto.totcosti
            || e.totali->totcostitot != kSbTotaliCosto.totcostitot) {
            state.SkipWithError(qPrintable(u"cost totals %1 / %2 / %3, the year's rows give %4 / %5 / %6"_s.arg(
                e.totali->tottempo, e.totali->totcosti, e.totali->totcostitot, kSbTotaliCosto.tottempo,
                kSbTotaliCosto.totcosti, kSbTotaliCosto.totcostitot)));
            return;
        }
        t.restart();
        if (!sbNudoCosto(db, QDate(2024, 1, 1), QDate(2024, 12, 31))) {
            state.SkipWithError("bare statements failed");
            return;
        }
        nudo += sbMs(t);
        ++giri;
    }
    state.counters["cost_ms"] = costo / giri;
    state.counters["bare_ms"] = nudo / giri;
    state.counters["ratio"] = nudo > 0 ? costo / nudo : 0;
    std::printf("personnel cost 2024 (%s): %.1f ms (%d rows; totals %s / %s / %s), bare %.1f ms; ratio %.2f "
                "(aim 1500 ms)\n",
                postgres ? "PostgreSQL" : "SQLite", costo / giri, righe, qPrintable(db.totali2024.tottempo),
                qPrintable(db.totali2024.totcosti), qPrintable(db.totali2024.totcostitot), nudo / giri,
                nudo > 0 ? costo / nudo : 0);
}

// The matrix by month through the month builder of the form: 24 months
// (2024, then 2023 on last year's cost file), each with its cost run and its
// column, then the four-month and year columns with the summed cost totals.
// `griglia`, when given, receives the grid (column 1: the 2024 totals).
bool sbMesi(const SbBenchDb &db, QString *errore, tz::stats::GrigliaMatriceBI *griglia = nullptr)
{
    tz::stats::GrigliaMensile g(db.conn);
    g.anno = 2024;
    if (!g.calcola(errore))
        return false;
    if (griglia)
        *griglia = g.matrice.griglia;
    return true;
}

// The bare figures of the month matrix, grouped by month (four months and
// year where a count of distinct values does not add up).
bool sbNudoMesi(const SbBenchDb &db)
{
    const tz::Params p = sbPeriodo(QDate(2023, 1, 1), QDate(2024, 12, 31));
    const SbSql &s = db.sql;
    const QString d = u"KQ02_DATA_LAV"_s;
    bool ok = sbScorri(db.conn, u"SELECT KQ06_OPERATORE_KQ02, KQ06_reparto, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
                                "KQ06_COSTO3, KQ06_COSTO4, KQ06_COSTO5 FROM KQ06_OPERATORI"_s) > 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ24_BADGE, KQ24_DATA, MAX(KQ24_TEMPOTOT), MAX(KQ24_TEMPO2), "
                        "MAX(CASE WHEN KQ06_reparto <> '666' THEN 1 ELSE 0 END) FROM KQ24_CTIME "
                        "LEFT JOIN KQ06_OPERATORI ON KQ24_BADGE = KQ06_BADGE "
                        "WHERE KQ24_DATA >= ? AND KQ24_DATA < ? GROUP BY KQ24_BADGE, KQ24_DATA"_s,
                        p) >= 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ02_OPERATORE_KQ06, KQ02_DATA_LAV, SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE "
                        "WHERE KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? GROUP BY KQ02_OPERATORE_KQ06, KQ02_DATA_LAV"_s,
                        p) >= 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ02_OPERATORE_KQ06, "_s + s.mese(d)
                            + u", SUM(KQ02_TEMPO_NET), SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE "
                              "WHERE (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) AND KQ02_DATA_LAV >= ? "
                              "AND KQ02_DATA_LAV < ? GROUP BY KQ02_OPERATORE_KQ06, "_s
                            + s.mese(d),
                        p) >= 0;
    for (const QString &g : {s.mese(d), s.quadrimestre(d), s.anno(d)})
        ok = ok && sbScorri(db.conn, u"SELECT "_s + g + u", "_s + kSbCifre + kSbPezzeFrom + u" GROUP BY "_s + g, p) >= 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + s.mese(d) + u", COUNT(KQ03_DIFETTO_KQ08)"_s + kSbDifettiFrom
                                     + u" GROUP BY "_s + s.mese(d),
                        p) >= 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + s.mese(d) + u", COUNT(DISTINCT KQ02_DATA_LAV)"_s + kSbGiorniFrom
                                     + u" GROUP BY "_s + s.mese(d),
                        p) >= 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + s.mese(u"KQ25_DATA"_s)
                                     + u", COUNT(*) FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ? GROUP BY "_s
                                     + s.mese(u"KQ25_DATA"_s),
                        p) >= 0;
    return ok;
}

// The physical limit of the matrix by month: the pieces of 2023 and 2024 in
// one pass grouped by month, the defects in one, the clock rows and the
// piece seconds by operator and day the cost runs need, the planned days.
bool sbLimiteMesi(const SbBenchDb &db)
{
    const tz::Params p = sbPeriodo(QDate(2023, 1, 1), QDate(2024, 12, 31));
    const QString m = db.sql.mese(u"KQ02_DATA_LAV"_s);
    bool ok = sbScorri(db.conn, u"SELECT KQ06_OPERATORE_KQ02, KQ06_reparto, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
                                "KQ06_COSTO3, KQ06_COSTO4, KQ06_COSTO5 FROM KQ06_OPERATORI"_s) > 0;
    ok = ok && sbScorri(db.conn, u"SELECT KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT, KQ24_TEMPO2 FROM KQ24_CTIME "
                                 "WHERE KQ24_DATA >= ? AND KQ24_DATA < ?"_s,
                        p) >= 0;
    ok = ok && sbScorri(db.conn,
                        u"SELECT KQ02_OPERATORE_KQ06, KQ02_DATA_LAV, SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE "
                        "WHERE KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ? GROUP BY KQ02_OPERATORE_KQ06, KQ02_DATA_LAV"_s,
                        p) >= 0;
    ok = ok && sbScorri(db.conn, u"SELECT "_s + m + u", "_s + sbCifreUnaPassata(db.sql) + sbPezzeUnaPassata(db.sql)
                                     + u" GROUP BY "_s + m,
                        p) >= 0;
    ok = ok
         && (!db.sql.pg
             || sbScorri(db.conn, u"SELECT "_s + m + u", COUNT(KQ03_DIFETTO_KQ08)"_s + kSbDifettiFrom + u" GROUP BY "_s + m,
                         p) >= 0);
    ok = ok && sbScorri(db.conn, u"SELECT "_s + db.sql.mese(u"KQ25_DATA"_s)
                                     + u", COUNT(*) FROM KQ25_PIANIFICA WHERE KQ25_DATA >= ? AND KQ25_DATA < ? GROUP BY "_s
                                     + db.sql.mese(u"KQ25_DATA"_s),
                        p) >= 0;
    return ok;
}

void BM_StatBIMatriceMesi(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    SbBenchDb &db = sbDb(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    db.sbContesto();
    // The figures first: the 2024 totals column holds the bare figures of the year.
    {
        QString errore;
        tz::stats::GrigliaMatriceBI g(tz::stats::ProfiloMatrice::Mensile);
        SbColonne nudi;
        if (!sbMesi(db, &errore, &g) || !sbNudoMatrice(db, &nudi)) {
            state.SkipWithError(qPrintable(u"months: "_s + errore));
            return;
        }
        if (const QString d = sbConfrontaColonna(g, 1, nudi.value(QString()), u"2024"_s); !d.isEmpty()) {
            state.SkipWithError(qPrintable(u"months: "_s + d));
            return;
        }
    }
    double mesi = 0, nudo = 0, limite = 0, cpuMesi = 0, cpuLimite = 0;
    int giri = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        double cpu = tz::bench::msProcessore();
        QString errore;
        if (!sbMesi(db, &errore)) {
            state.SkipWithError(qPrintable(errore));
            return;
        }
        mesi += sbMs(t);
        cpuMesi += tz::bench::msProcessore() - cpu;
        t.restart();
        if (!sbNudoMesi(db)) {
            state.SkipWithError("bare statements failed");
            return;
        }
        nudo += sbMs(t);
        t.restart();
        cpu = tz::bench::msProcessore();
        if (!sbLimiteMesi(db)) {
            state.SkipWithError("physical-limit statements failed");
            return;
        }
        limite += sbMs(t);
        cpuLimite += tz::bench::msProcessore() - cpu;
        ++giri;
    }
    state.counters["months_ms"] = mesi / giri;
    state.counters["bare_ms"] = nudo / giri;
    state.counters["limit_ms"] = limite / giri;
    state.counters["ratio"] = nudo > 0 ? mesi / nudo : 0;
    state.counters["limit_ratio"] = limite > 0 ? mesi / limite : 0;
    std::printf("matrix by month 2023-2024 (%s): %.1f ms (24 cost runs, 32 columns), bare %.1f ms, physical limit "
                "%.1f ms; ratio %.2f to bare, %.2f to the limit (aim 3000 ms)\n",
                postgres ? "PostgreSQL" : "SQLite", mesi / giri, nudo / giri, limite / giri, nudo > 0 ? mesi / nudo : 0,
                limite > 0 ? mesi / limite : 0);
    std::printf("matrix by month 2023-2024 (%s): processor time %.1f ms against the physical limit's %.1f ms, "
                "ratio %.2f%s\n",
                postgres ? "PostgreSQL" : "SQLite", cpuMesi / giri, cpuLimite / giri,
                cpuLimite > 0 ? cpuMesi / cpuLimite : 0,
                postgres ? " (the server's own processor time is not in it)" : "");
}

BENCHMARK(BM_StatBIMatriceClienti)
    ->Name("StatBI/MatriceClienti")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_StatBICostoPeriodo)
    ->Name("StatBI/CostoPeriodo")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_StatBIMatriceMesi)
    ->Name("StatBI/MatriceMesi")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
