// The personnel cost of random weeks against the day rule applied day by
// day, on every engine.
#include "stats/costopersonale.h"
#include "stats/frmstatpers.h"
#include "stats/frmstatbi.h"
#include "core/formregistry.h"
#include "stats/costofixture.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/contaistruzioni.h"
#include "platform/db/database.h"
#include "quality/letturaafette.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "core/coreschema.h"
#include "masterdata/masterdataarea.h"
#include "printing/printingarea.h"
#include "workorders/workordersarea.h"
#include "support/golden.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

using costotest::costoAree;

// The grouped reads give what one query per operator and day gives, on
// seeded random weeks: the operator rows' minutes column by column.
class CostoPersonaleCasuale : public test::DbTest {
protected:
    // Inserts no rows: each test empties and fills the tables it needs, once for every seed or
    // case.
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&costoAree);
        // A statistics folder of its own with no cost file: no items. The
        // folder an earlier test left in the settings is gone with it, and a
        // folder that is not there stops the run.
        m_cartella = globals().CartellaBI;
        globals().CartellaBI = m_folder->path();
    }
    void TearDown() override
    {
        globals().CartellaBI = m_cartella;
        DbTest::TearDown();
    }
    QString m_cartella;
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError());
    }
    // First column of the first row; further rows are ignored. No row at all gives zero, as for a
    // day without a clock row, while a SUM over no pieces returns one row holding Null, which
    // NullInValuta turns into an Amount.
    Amount scalare(const QString &sql, const Params &p)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError());
        return q.next() ? NullInValuta(q.value(0)) : Amount();
    }
    // Whole minutes of the pieces in the period, both end dates included, leaving out progressives
    // 8000 to 8999. The seconds are summed first and rounded once: two pieces of 40 seconds are 80
    // seconds, 1 minute, where rounding each would give 2. The column name is joined into the text
    // because a placeholder can stand only for a value.
    QString minutiDi(const QString &colonna, const QString &codice, QDate dal, QDate al)
    {
        return testoMinuti(scalare(u"SELECT SUM("_s + colonna + u") FROM KQ02_PEZZE WHERE (KQ02_COD_PROG < 8000 OR "
                                   "KQ02_COD_PROG >= 9000) AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV <= ? "
                                   "AND KQ02_OPERATORE_KQ06 = ?"_s,
                                   {DbValue(dal), DbValue(al), codice})
                                   .dividedBy(Amount(60))
                                   .value_or(Amount())
                                   .round(0));
    }
    // Unlike minutiDi, this has no filter on the progressive: a piece numbered 8000 counts towards
    // the day's paid time but not towards the net and gross columns.
    double pezziDelGiorno(const QString &codice, QDate g)
    {
        return minutiPezze(scalare(u"SELECT SUM(KQ02_TEMPO_LAV) FROM KQ02_PEZZE WHERE KQ02_OPERATORE_KQ06 = ? "
                                   "AND KQ02_DATA_LAV = ?"_s,
                                   {codice, DbValue(g)}));
    }
    // With escludi666 the condition also drops clock rows whose badge belongs to no operator: the
    // left join gives them a Null department, and Null <> '666' is not true.
    Amount orologio(const QString &colonna, const QString &badge, QDate g, bool escludi666)
    {
        return scalare(u"SELECT "_s + colonna + u" FROM KQ24_CTIME LEFT JOIN KQ06_OPERATORI ON KQ24_BADGE = KQ06_BADGE "
                       "WHERE "_s + (escludi666 ? u"KQ06_REPARTO <> '666' AND "_s : QString()) +
                           u"KQ24_DATA = ? AND KQ24_BADGE = ?"_s,
                       {DbValue(g), badge});
    }
};

// Each seed rewrites the three tables, builds the expected rows in the order the table shows them,
// and compares them with one run of the calculation.
TEST_P(CostoPersonaleCasuale, UgualeAlCalcoloGiornoPerGiorno)
{
    const QDate dal(2025, 1, 6), al(2025, 1, 12);
    // Department 1 stands twice, so it is drawn twice as often as the others. "", "666" and "02"
    // belong to no department block, but their operators can still get a row among the
    // piece-timed.
    const char *reparti[] = {"1", "1", "2", "3", "10", "999", "", "666", "02"};
    for (unsigned seme = 1; seme <= 50; ++seme) {
        // The seed alone fixes the week, so a failure can be repeated from its number with the
        // same standard library. The draws share one generator: a call to `tra` added or moved
        // changes everything drawn after it. Those inside braces are evaluated from left to right.
        std::mt19937 gen(seme);
        auto tra = [&gen](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
        exec(u"DELETE FROM KQ06_OPERATORI"_s);
        exec(u"DELETE FROM KQ24_CTIME"_s);
        exec(u"DELETE FROM KQ02_PEZZE"_s);
        QStringList codici;
        for (int o = 0; o < 7; ++o) {
            const QString codice = u"OP%1"_s.arg(o);
            codici << codice;
            const QString reparto = QString::fromLatin1(reparti[tra(0, 8)]);
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
                 "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                 {codice, reparto, u"B%1"_s.arg(o), Amount::fromRaw(tra(0, 9999)), Amount::fromRaw(tra(0, 9999)),
                  Amount::fromRaw(tra(0, 9999)), Amount(tra(0, 2) == 0 ? 480 : 0)});
            // Runs from the day before the period to the day after, so that rows outside it are
            // there to be left out. A day has a clock row three times in four; its overtime is
            // Null in one case of three and may exceed the minutes.
            for (QDate g = dal.addDays(-1); g <= al.addDays(1); g = g.addDays(1))
                if (tra(0, 3) > 0)
                    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT, KQ24_TEMPO2) VALUES (?, ?, ?, ?)"_s,
                         {u"B%1"_s.arg(o), DbValue(g), Amount(tra(0, 700)),
                          tra(0, 2) == 0 ? DbValue() : DbValue(Amount(tra(0, 150)))});
        }
        // A code with no operator record. It must be in the list before the pieces are drawn,
        // since index 7 is this one.
        codici << u"XX"_s;
        // The values on both sides of each border of the excluded range 8000 to 8999.
        const int progressivi[] = {1, 7999, 8000, 8999, 9000};
        for (int n = 0; n < 25; ++n)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES (?, ?, 10, ?, ?, ?, ?)"_s,
                 {u"D%1"_s.arg(n), progressivi[tra(0, 4)], DbValue(dal.addDays(tra(-1, 7))), codici[tra(0, 7)],
                  tra(0, 20000), tra(0, 20000)});

        // The reference: one query per value, as a daily reading would.
        QList<QStringList> attese;
        // Ordered by code, which for OP0 to OP6 is also the order of `codici`; the final
        // comparison depends on the order of the rows.
        Query ops(conn());
        ASSERT_TRUE(ops.exec(u"SELECT KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO5 FROM KQ06_OPERATORI "
                             "ORDER BY KQ06_OPERATORE_KQ02"_s));
        struct Op {
            QString codice, reparto, badge;
            Amount fisse;
        };
        QList<Op> tutti;
        while (ops.next())
            tutti.append({NullInTesto(ops.value(0)), NullInTesto(ops.value(1)), NullInTesto(ops.value(2)),
                          NullInValuta(ops.value(3))});
        // The seven values compared for each row: name, net, gross, ordinary, overtime, Sunday and
        // paid minutes.
        auto riga = [](const QString &nome, const QString &c1, const QString &c2, const MinutiGiorno &m) {
            return QStringList{nome, c1, c2, testoMinuti(m.ord), testoMinuti(m.str), testoMinuti(m.dom),
                               testoMinuti(m.pagato)};
        };
        // First block: department 1, paid by the clock. Every operator gets a row, even one
        // without pieces or clock rows. `m` gathers the days of one operator and must start empty
        // for the next.
        for (const Op &o : tutti) {
            if (o.reparto != u"1"_s)
                continue;
            MinutiGiorno m;
            for (QDate g = dal; g <= al; g = g.addDays(1))
                giornoReparto1(m, g.dayOfWeek(), orologio(u"KQ24_TEMPOTOT"_s, o.badge, g, true),
                               orologio(u"KQ24_TEMPO2"_s, o.badge, g, true));
            attese << riga(o.codice, minutiDi(u"KQ02_TEMPO_NET"_s, o.codice, dal, al),
                           minutiDi(u"KQ02_TEMPO_LAV"_s, o.codice, dal, al), m);
        }
        bool ignoti = false;
        // Second block: the piece-timed. A row needs at least one piece outside 8000 to 8999, so
        // an operator with only a piece 8000 has none, although pezziDelGiorno would count its
        // time.
        for (const QString &codice : codici) {
            const auto o = std::find_if(tutti.begin(), tutti.end(), [&](const Op &x) { return x.codice == codice; });
            const bool conPezze = scalare(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE (KQ02_COD_PROG < 8000 OR "
                                          "KQ02_COD_PROG >= 9000) AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV <= ? "
                                          "AND KQ02_OPERATORE_KQ06 = ?"_s,
                                          {DbValue(dal), DbValue(al), codice}) > Amount(0);
            if (!conPezze)
                continue;
            if (o == tutti.end()) {
                ignoti = true;
                continue;
            }
            // Department 1 already has its rows above. Department 999 gets none here and none
            // below, where the numbers end at 99.
            if (o->reparto == u"1"_s || o->reparto == u"999"_s)
                continue;
            MinutiGiorno m;
            for (QDate g = dal; g <= al; g = g.addDays(1))
                giornoDaPezze(m, g.dayOfWeek(), pezziDelGiorno(codice, g));
            attese << riga(codice, minutiDi(u"KQ02_TEMPO_NET"_s, codice, dal, al),
                           minutiDi(u"KQ02_TEMPO_LAV"_s, codice, dal, al), m);
        }
        // Pieces of unknown operators share one row with an empty name, after the known ones. It
        // shows their net and gross minutes but pays nothing. XX is the only unknown code, so its
        // sums are the whole row.
        if (ignoti)
            attese << riga(QString(), minutiDi(u"KQ02_TEMPO_NET"_s, u"XX"_s, dal, al),
                           minutiDi(u"KQ02_TEMPO_LAV"_s, u"XX"_s, dal, al), MinutiGiorno{});
        // Third block: departments 2 to 99 in numeric order, so 10 comes after 3. The comparison
        // is between texts, hence "02" is not department 2. An operator with pieces can appear
        // here and in the second block as well.
        for (int n = 2; n <= 99; ++n)
            for (const Op &o : tutti) {
                if (o.reparto != QString::number(n))
                    continue;
                MinutiGiorno m;
                for (QDate g = dal; g <= al; g = g.addDays(1)) {
                    // Fixed hours replace the clock: with 480 in KQ06_COSTO5 the clock rows are
                    // not read at all. Both rules also receive the minutes of the day's pieces.
                    if (!o.fisse.isZero())
                        giornoOreFisse(m, g.dayOfWeek(), o.fisse, pezziDelGiorno(o.codice, g));
                    else
                        giornoOrologio(m, g.dayOfWeek(), orologio(u"KQ24_TEMPOTOT"_s, o.badge, g, false),
                                       pezziDelGiorno(o.codice, g));
                }
                attese << riga(o.codice, QString(), QString(), m);
            }

        const EsitoCosto e = CostoPersonale(ProfiloCosto::Periodo(), conn()).calcola(dal, al);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        QList<QStringList> trovate;
        // Row 0 holds the headings, and from "PERSONALE: " on there are only totals and cost
        // items.
        for (int r = 1; r < e.tabella.righe(); ++r) {
            const QString nome = e.tabella.testo(0, r);
            if (nome == u"PERSONALE: "_s)
                break;
            // Skips department totals, separators and spacer rows. An empty name is no reason to
            // skip, since the row of the unknown operators has one; it is told from a blank row by
            // its ordinary minutes, which read "0".
            if (nome.startsWith(u"reparto: "_s) || nome == u" "_s || nome.startsWith(u'=') || nome.startsWith(u'*')
                || e.tabella.testo(3, r).trimmed().isEmpty())
                continue;
            QStringList l{nome};
            // Columns 6 to 11 and those after 12 hold rates, costs and shares, which this test
            // does not compare.
            for (int c : {1, 2, 3, 4, 5, 12})
                l << e.tabella.testo(c, r).trimmed();
            trovate << l;
        }
        // Compares order and number of rows as well as values, and stops at the first seed that
        // differs.
        ASSERT_EQ(trovate, attese) << "seme " << seme;
    }
}

// Two clock rows of one badge and day: minutes and overtime come from one
// row, the first in the order of the natural key and then of the values
// (fewer minutes first, a Null last), whatever order they were written in;
// never the larger minutes of one row with the larger overtime of the other.
TEST_P(CostoPersonaleCasuale, DueTimbratureDelloStessoGiornoUnaSolaRiga)
{
    const QDate lunedi(2025, 1, 6);
    // With two rows, 460 minutes come before 500, so 100 overtime leaves 360 ordinary. With equal
    // minutes the smaller overtime wins: 500 less 30 is 470. In the last case the empty row sorts
    // last, and the other has no declared overtime, so what exceeds 480 counts as overtime: 20.
    const struct {
        const char *nome;
        QList<std::pair<DbValue, DbValue>> righe; // minutes, overtime
        QStringList attese;                       // ordinary, overtime, paid
    } casi[] = {
        {"one row", {{Amount(500), Amount(60)}}, {"440", "60", "500"}},
        {"two rows", {{Amount(500), Amount(20)}, {Amount(460), Amount(100)}}, {"360", "100", "460"}},
        {"the same, written the other way", {{Amount(460), Amount(100)}, {Amount(500), Amount(20)}}, {"360", "100", "460"}},
        {"same minutes", {{Amount(500), Amount(90)}, {Amount(500), Amount(30)}}, {"470", "30", "500"}},
        {"an empty row", {{DbValue(), DbValue()}, {Amount(500), DbValue()}}, {"480", "20", "500"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ06_OPERATORI"_s);
        exec(u"DELETE FROM KQ24_CTIME"_s);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
             "KQ06_COSTO3, KQ06_COSTO5) VALUES ('ROSSI', '1', 'B0001', 1, 2, 3, 0)"_s);
        // Written in the order of the list, which is what sets the second case apart from the
        // third.
        for (const auto &[minuti, straordinario] : c.righe)
            exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT, KQ24_TEMPO2) VALUES ('B0001', ?, ?, ?)"_s,
                 {DbValue(lunedi), minuti, straordinario});
        const EsitoCosto e = CostoPersonale(ProfiloCosto::Periodo(), conn()).calcola(lunedi, lunedi);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        // Collects from every row named ROSSI, so a second row for the same operator would
        // lengthen the list and fail the comparison.
        QStringList trovate;
        for (int r = 1; r < e.tabella.righe(); ++r)
            if (e.tabella.testo(0, r) == u"ROSSI"_s)
                for (int col : {3, 4, 12})
                    trovate << e.tabella.testo(col, r).trimmed();
        EXPECT_EQ(trovate, c.attese);
    }
}

// Tests written with TEST_P run only once they are instantiated; without this line neither of them
// would be executed.
TZ_INSTANTIATE_DB_TEST(CostoPersonaleCasuale);

} // namespace
