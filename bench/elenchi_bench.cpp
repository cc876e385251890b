// The general list (DISPO) and the list by customer and order (LST2A) for a
// year of work orders: 100,000 orders of 50 customers, three pieces each,
// in one SQLite database without planner statistics. Each query as the
// print builders write it (bound values) against the same query written by
// hand with literal values; every row is walked. Rounds taken in turns, the
// side going first alternating; prints the medians of each and the median
// of the rounds' ratios built / by hand (aim: within 1.5x).
#include "benchsupport.h"

#include "billing/billingarea.h"
#include "core/coreschema.h"
#include "printing/campistampa.h"
#include "printing/frammenti.h"
#include "printing/predefiniti.h"
#include "printing/printingarea.h"
#include "printing/querystampa.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "workorders/workordersarea.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace elenchi_bench {
namespace {

using namespace Qt::StringLiterals;

// The counter is padded to six digits after "26", so the work orders run from 26000000 to
// 26099999, all eight characters long.
constexpr int kOrdini = 100000;
constexpr int kPezzePerOrdine = 3;
// Orders are dealt out in rotation, which gives each customer 2,000 of them.
constexpr int kClienti = 50;
// The customers are inserted with this value, but the hand-written join in kDaSchede has the
// literal 1. The two must agree, or the left join finds no customer.
constexpr int kDitta = 1;

// Owns the database shared by both sides of the comparison, and ok tells whether it was opened and
// completely filled.
struct ElenchiDb {
    tz::bench::BaseDati db;
    bool ok = false;

    ElenchiDb()
    {
        // The application object comes first because Qt's SQL drivers need one. The areas are
        // registered before the database is opened, since riempi creates no tables and expects to
        // find them there.
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerQualityArea();
        tz::registerWorkordersArea();
        tz::registerShippingArea();
        tz::registerBillingArea();
        tz::registerPrintingArea();
        // The rows are inserted only if the opening succeeded; either failure leaves ok false, and
        // the benchmark then stops before it measures.
        ok = db.apri(false, u"elenchi"_s) && riempi();
    }

    bool riempi()
    {
        // About 400,100 rows go in under one transaction, as a commit for each insert would make
        // the filling very slow on SQLite. The queries use the transaction's own connection so
        // that they belong to it.
        tz::Transaction tx(db.conn);
        QSqlQuery q(tx.database());
        for (int c = 0; c < kClienti; ++c) {
            q.prepare(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG, CG16_CITTA) VALUES (?, ?, 'Prato')"_s);
            q.addBindValue(c + 1);
            // Names run against the codes: code 1 is "Cliente 050" and code 50 is "Cliente 001".
            // Sorting by name therefore does not match the order of insertion.
            q.addBindValue(u"Cliente %1"_s.arg(kClienti - c, 3, 10, QLatin1Char('0')));
            if (!q.exec())
                return fallito(q);
            // Links the customer code found on the work orders to its registry entry: 1000 leads
            // to entry 1, 1049 to entry 50.
            q.prepare(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) "
                      "VALUES (?, 0, ?, ?)"_s);
            q.addBindValue(1000 + c);
            q.addBindValue(kDitta);
            q.addBindValue(c + 1);
            if (!q.exec())
                return fallito(q);
        }
        // This statement and the one for the pieces are prepared once and only rebound in the
        // loop, which spares parsing the SQL for each row.
        QSqlQuery scheda(tx.database());
        scheda.prepare(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_DATA, KQ01_STATO, "
                       "KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_MT_CARICO, KQ01_ORDINE, KQ01_PREZZO) "
                       "VALUES (?, ?, ?, ?, ?, 'D', ?, 300, ?, 1.5)"_s);
        QSqlQuery pezza(tx.database());
        pezza.prepare(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
                      "KQ02_SOSP) VALUES (?, ?, ?, ?, 'S')"_s);
        const QDate inizio(2026, 1, 1);
        const char *stati[] = {"A", "C", "S"};
        // Numbers the pieces across all orders, from 1 to 300,000, while KQ02_COD_PROG starts
        // again from 1 in each order.
        int globale = 0;
        for (int i = 0; i < kOrdini; ++i) {
            const QString numero = u"26%1"_s.arg(i, 6, 10, QLatin1Char('0'));
            scheda.bindValue(0, numero);
            scheda.bindValue(1, QString::number(1000 + i % kClienti));
            // 2026 has 365 days, so the dates cover 1 January to 31 December and none leaves the
            // year. They are stored as text at midnight, the same form as the bounds in
            // kCondizioni, which are compared as text.
            scheda.bindValue(2, inizio.addDays(i % 365).toString(u"yyyy-MM-dd 00:00:00"_s));
            scheda.bindValue(3, QString::fromLatin1(stati[i % 3]));
            scheda.bindValue(4, u"ART%1"_s.arg(i % 200));
            scheda.bindValue(5, u"C%1"_s.arg(i % 12));
            // 997 and 50 share no factor, so customers and order names combine into 49,850 pairs
            // of about two work orders each.
            scheda.bindValue(6, u"ORD%1"_s.arg(i % 997));
            if (!scheda.exec())
                return fallito(scheda);
            for (int p = 1; p <= kPezzePerOrdine; ++p) {
                pezza.bindValue(0, numero);
                pezza.bindValue(1, p);
                pezza.bindValue(2, ++globale);
                // The three pieces measure 91, 92 and 93, so VISITATI is 276 for every work order.
                pezza.bindValue(3, 90.0 + p);
                if (!pezza.exec())
                    return fallito(pezza);
            }
        }
        // The statements are released before the commit, so none is still active on the connection
        // when the transaction closes.
        scheda.finish();
        pezza.finish();
        q.finish();
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            return false;
        }
        return true;
    }

    // Always returns false, so that an insert that fails can be reported and riempi left in one
    // statement.
    static bool fallito(const QSqlQuery &q)
    {
        std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
};

ElenchiDb &elenchiDb()
{
    // Built at the first call and kept until the program ends, so the filling happens once and
    // every query reads the same rows.
    static ElenchiDb instance;
    return instance;
}

// The query of the code as the run builds it: the form's defaults for a
// year, all states, the fragments of the work-order dates.
tz::stampe::Frammento costruita(const QString &codice)
{
    using namespace tz::stampe;
    // An empty table of settings is passed, so no stored setting of an installation enters the
    // query.
    const ImpostazioniStampe imp = ImpostazioniStampe::daTabella({}, kDitta);
    SelezioneStampa sel = predefinitiStampeDispo(imp, QDate(2026, 12, 31));
    // The selection carries the code followed by " - ", for example "DISPO - ".
    sel.voce = codice + u" - "_s;
    sel.setCampo(4, u"01/01/2026"_s);
    sel.setCampo(5, u"31/12/2026"_s);
    sel.setOpzione(u"optStatoDispo"_s, 0);
    sel.setCasella(u"chkNonStamp"_s, 1);
    const tz::Dialect d(tz::Engine::SQLite);
    // The fragments as the run builds them before it calls the code's builder.
    const QString errore = costruisciFiltri(sel, imp, d, Profilo::Completo);
    if (!errore.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(codice), qPrintable(errore));
    // The context is made only after costruisciFiltri has worked on the selection, because the
    // builder takes its filters from there. Of the builder's result only the query is kept: the
    // SQL text with its bound values.
    ContestoQuery ctx{sel, imp, d, elenchiDb().db.conn, Profilo::Completo};
    return (*TabellaQuery::instance().trova(codice))(ctx).query;
}

// The customer code read as a number, as the builders write it on SQLite.
const QString kClienteNumero =
    u"(CASE WHEN (CASE WHEN substr(TRIM(KQ01_CLIENTE), 1, 1) IN ('+', '-') THEN substr(TRIM(KQ01_CLIENTE), 2) "
    "ELSE TRIM(KQ01_CLIENTE) END) GLOB '[0-9]*' AND (CASE WHEN substr(TRIM(KQ01_CLIENTE), 1, 1) IN ('+', '-') "
    "THEN substr(TRIM(KQ01_CLIENTE), 2) ELSE TRIM(KQ01_CLIENTE) END) NOT GLOB '*[^0-9.]*' AND (CASE WHEN "
    "substr(TRIM(KQ01_CLIENTE), 1, 1) IN ('+', '-') THEN substr(TRIM(KQ01_CLIENTE), 2) ELSE TRIM(KQ01_CLIENTE) END) "
    "NOT GLOB '*.*.*' THEN CAST(TRIM(KQ01_CLIENTE) AS NUMERIC) END)"_s;

// Used both in the SELECT and in the GROUP BY of DISPO, so every plain column is also a grouping
// column. A column added here enters both at once.
const QString kColonneDispo =
    u"KQ01_STATO, KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, KQ01_CLI_ARTIC, KQ01_ARTICOLO, KQ01_ALTEZZA, "
    "KQ01_ALTEZZAUT, KQ01_COLORE, KQ01_COLOCLI, KQ01_MT_CARICO, KQ01_PESOMTL, KQ01_PESOMTQ, KQ01_PEZZETOT, "
    "KQ01_COMPOSIZ, KQ01_FINISSAG, KQ01_DISEGNO, KQ01_BAGNO, KQ01_PAN, KQ01_LINGUA, KQ01_INDIRDEST, "
    "KQ01_INDIRDEST2, KQ01_SPECULATA, KQ01_CLI_1, KQ01_VARIANTE, KQ01_NOTE, KQ01_CODDES, KQ01_BOLLAN, KQ01_BOLLAD, "
    "KQ01_CONSEGNA, KQ01_FORNITORE, KQ01_DISPOCLI, KQ01_NOTEINT, KQ01_COMMITT, KQ01_DESTINA, KQ01_NORMA, "
    "KQ01_PREZZO, KQ01_FINISSAGGIO, KQ01_DISCLI, KQ01_STAGIONE, KQ01_ALTMINMAX, KQ01_PESMINMAX, KQ01_RD1, "
    "KQ01_RD2, KQ01_RD3, KQ01_RD4, KQ01_D_EVASA, KQ01_D_VISITATA, KQ01_ANNORDINE, KQ01_DIVISIONE, KQ01_ORDINE, "
    "KQ01_RITOCCHI, KQ01_TESSITURA, KQ01_TELAIO, KQ01_LAVORI, KQ01_RIFDDT, KQ01_STAMP, KQ01_NOTEZERIRAD, "
    "KQ01_NOTEPL, KQ01_RD5, CG16_codice, CG16_ragsoanag, CG16_indirizzo, CG16_ragsoanagex, CG16_ragsofisc, "
    "CG16_comana_cg01, CG16_cap, CG16_citta, CG16_prov, CG16_alias, CG16_partiva, CG16_tel1num, CG16_faxnum, "
    "CG16_codfiscale, nazione"_s;

// Must stay below kClienteNumero, as constants of one source file are initialised in the order
// they are written. The left joins keep work orders without a customer. For example, '1007'
// becomes the number 1007, finds entry 8 and so "Cliente 043".
const QString kDaSchede = u" FROM (KQ01_SCHEDE left join CG44_CLIFOR ON CG44_CLIFOR = "_s + kClienteNumero
                          + u" AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = 1 ) "
                            " left join CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "_s;

// A customer code that is not numeric becomes NULL in kClienteNumero and fails the BETWEEN. All
// the rows inserted by riempi meet the three conditions, so the whole year is read.
const QString kCondizioni = u" WHERE ("_s + kClienteNumero
                            + u" BETWEEN 0 AND 9999999) AND (KQ01_COD_NUMERO_KQ02 BETWEEN '00000000' AND 'ZZZZZZZZ') "
                              " AND (KQ01_DATA BETWEEN '2026-01-01 00:00:00' AND '2026-12-31 00:00:00') "_s;

QString aManoDISPO()
{
    // The join with the pieces gives 300,000 rows, which the grouping brings back to one per work
    // order with its metres summed.
    return u"SELECT "_s + kColonneDispo + u", SUM(KQ02_MT_LORDI) as VISITATI "_s + kDaSchede
           + u" left join KQ02_PEZZE on KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "_s + kCondizioni + u" GROUP BY "_s
           + kColonneDispo + u" ORDER BY KQ01_DATA, KQ01_COD_NUMERO_KQ02 "_s;
}

QString aManoLST2A()
{
    // Pieces are not joined here, so each work order gives one row without grouping. The sort
    // begins with the customer's name, a column of the last joined table.
    return u"SELECT KQ01_SCHEDE.*, CG16_ANAGGEN.*, (TRIM(KQ01_ARTICOLO) || TRIM(KQ01_DISEGNO) || TRIM(KQ01_COLORE)) "
           "as ARTDISVAR "_s
           + kDaSchede + kCondizioni
           + u" ORDER BY CG16_RAGSOANAG, KQ01_ORDINE, KQ01_DATA, KQ01_COD_NUMERO_KQ02 "_s;
}

// One run in milliseconds, every row walked; the rows in `righe`.
double una(const QString &sql, const tz::Params &params, long *righe)
{
    // The clock starts before the query object is made, so preparing, executing and fetching are
    // all counted.
    QElapsedTimer t;
    t.start();
    tz::Query q(elenchiDb().db.conn);
    // On failure the result is -1 and the caller's row count is not touched.
    if (!q.exec(sql, params)) {
        std::fprintf(stderr, "query: %s\n", qPrintable(q.lastError()));
        return -1;
    }
    long n = 0;
    while (q.next()) {
        // Reads one column of each row and drops the value, so that both sides pay the same for
        // fetching.
        q.value(1);
        ++n;
    }
    *righe = n;
    return t.nsecsElapsed() / 1e6;
}

void ElenchiCostruitiControAMano(benchmark::State &state)
{
    // The first use of the database is here, so opening and filling it fall outside the measured
    // turns.
    if (!elenchiDb().db.pronta(state, elenchiDb().ok))
        return;
    // Each code is paired with its hand-written text, composed once before the loop.
    struct Caso {
        const char *codice;
        QString aMano;
    } casi[] = {{"DISPO", aManoDISPO()}, {"LST2A", aManoLST2A()}};
    double peggiore = 0;
    for (auto _ : state) {
        for (const Caso &c : casi) {
            // The query is built before the turns, so only its execution is compared, not the cost
            // of composing it.
            const tz::stampe::Frammento f = costruita(QString::fromLatin1(c.codice));
            // The lambdas write the row counts here. A side that walks no rows reports failure,
            // and the printed counts let one see whether both queries returned the same number.
            long righeCostruita = 0, righeAMano = 0;
            // Taken in turns, the side going first alternating, so that
            // neither profits from a cache the other warmed: the medians.
            const tz::bench::Turni t = tz::bench::aTurni(
                7, [&] { una(f.sql, f.params, &righeCostruita); return righeCostruita > 0; },
                [&] { una(c.aMano, {}, &righeAMano); return righeAMano > 0; });
            const double msCostruita = t.msA, msAMano = t.msB;
            const double rapporto = t.rapporto;
            // The counter "rapporto" holds the worse of the two lists, so one good ratio cannot
            // hide a bad one.
            peggiore = std::max(peggiore, rapporto);
            state.counters[std::string(c.codice) + "_ms"] = msCostruita;
            state.counters[std::string(c.codice) + "_mano_ms"] = msAMano;
            std::printf("%s: built %9.1f ms (%ld rows), by hand %9.1f ms (%ld rows), ratio %.2fx (aim: within 1.5x)\n",
                        c.codice, msCostruita, righeCostruita, msAMano, righeAMano, rapporto);
        }
    }
    state.counters["rapporto"] = peggiore;
}

} // namespace
} // namespace elenchi_bench

// One iteration, because aTurni already repeats both sides in turns; more iterations would only
// repeat the whole comparison.
BENCHMARK(elenchi_bench::ElenchiCostruitiControAMano)->Name("Elenchi/CostruitiControAMano")->Iterations(1)->Unit(benchmark::kMillisecond);
