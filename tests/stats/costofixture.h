/*
 * Prepares the database and the cost file that a cost suite calculates on, and gives its tests the
 * means to run the calculation and read the result. SetUp opens a database with the areas of
 * costoAree, points the global CartellaBI at the test's own folder and inserts the rows through
 * exec. A test then passes a profile to calcola and picks single rows out of the table with riga.
 * Because CartellaBI is shared by the whole process, TearDown puts the earlier value back, and a
 * derived suite with its own SetUp or TearDown has to call these.
 */
#pragma once
// One week of the personnel cost, shared by the cost suites: Monday 6 to
// Sunday 12 January 2025, operators of departments 1 (two), 2, 3 (fixed
// hours), 10 and 999, clock rows with and without declared overtime, pieces
// 7999/8000/9000 and one of an unknown operator, four planning rows and a
// cost file with items inside and past the personnel run's sections.
#include "stats/costopersonale.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "core/settings.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz::stats::costotest {

using namespace Qt::StringLiterals;

// Handed by address to useDatabase, here and in the random-week suite, so that both work on the
// same set of areas.
inline void costoAree()
{
    registerCoreArea();
    registerQualityArea();
    registerMasterdataArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
}

class CostoFixture : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&costoAree);
        // Saved before the next line overwrites it; the other way round TearDown would restore the
        // test's own folder.
        m_cartella = globals().CartellaBI;
        globals().CartellaBI = m_folder->path();
        m_folder->write(u"qzbi.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=100\r\n"
                                       "[510]\r\nDescrizione=Energia\r\nUM= MT \r\nVALUNI=0,5\r\n"
                                       "[520]\r\nDescrizione=Varie\r\nUM=mt\r\nVALUNI=7\r\n"
                                       "[901]\r\nDescrizione=Teorico\r\nUM=MT\r\nVALUNI=9\r\n");
        // The rates are text so that they become exact Amounts and never pass through a double.
        // The parsed value is dereferenced unchecked, so each must be a valid decimal with a
        // point. `fisse` goes into KQ06_COSTO5, and only D3 has it, with 480.
        struct {
            const char *codice, *reparto, *badge;
            const char *costo1, *costo2, *costo3;
            int fisse;
        } operatori[] = {
            {"A1", "1", "00001", "0.5", "0.75", "1", 0},   {"B1", "1", "00002", "0.4", "0.6", "0.8", 0},
            {"C2", "2", "00003", "0.3", "0.45", "0.6", 0}, {"D3", "3", "00004", "0.2", "0", "0", 480},
            {"E10", "10", "00005", "0.1", "0.2", "0.3", 0}, {"Z999", "999", "00006", "1", "1", "1", 0},
        };
        for (const auto &o : operatori)
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
                 "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                 {QString::fromLatin1(o.codice), QString::fromLatin1(o.reparto), QString::fromLatin1(o.badge),
                  *Amount::fromDecimalString(QString::fromLatin1(o.costo1)),
                  *Amount::fromDecimalString(QString::fromLatin1(o.costo2)),
                  *Amount::fromDecimalString(QString::fromLatin1(o.costo3)), Amount(o.fisse)});
        // Null and 0 overtime are kept apart: badge 00001 has Null on the 6th and 0 on the 7th. On
        // the 9th the declared overtime, 60, exceeds the whole time clocked, 30. The 11th is a
        // Saturday and the 12th a Sunday.
        struct {
            const char *badge;
            int giorno, tot, straord; // straord -1: Null
        } timbrature[] = {
            {"00001", 6, 500, -1}, {"00001", 7, 480, 0}, {"00001", 8, 500, 60}, {"00001", 9, 30, 60},
            {"00001", 11, 300, 100}, {"00001", 12, 200, -1}, {"00002", 10, 480, -1},
            {"00003", 6, 600, -1}, {"00003", 7, 600, -1}, {"00003", 8, 480, -1}, {"00003", 11, 300, -1},
            {"00005", 6, 500, -1}, {"00006", 6, 480, -1},
            {"00001", 13, 999, -1}, // the day after the period
        };
        for (const auto &t : timbrature)
            exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT, KQ24_TEMPO2) VALUES (?, ?, ?, ?)"_s,
                 {QString::fromLatin1(t.badge), DbValue(QDate(2025, 1, t.giorno)), Amount(t.tot),
                  t.straord < 0 ? DbValue() : DbValue(Amount(t.straord))});
        // Times are in seconds, so 27000 is 450 minutes. One piece of C2 is stored as "c2", in
        // lower case.
        struct {
            const char *operatore;
            int giorno, prog, netto, lordo;
        } pezze[] = {
            {"A1", 6, 1, 1590, 2400},   {"A1", 6, 8000, 600, 600},  {"c2", 6, 2, 18000, 18000},
            {"C2", 7, 3, 27000, 27000}, {"C2", 8, 4, 3600, 3600},   {"C2", 9, 5, 3600, 3600},
            {"C2", 11, 6, 3600, 3600},  {"D3", 6, 7, 1000, 18000},  {"D3", 7, 9001, 590, 27000},
            {"E10", 8, 7999, 540, 600}, {"E10", 8, 8000, 1200, 1200}, {"E10", 8, 9000, 600, 600},
            {"Z999", 6, 10, 600, 2400}, {"XX", 10, 11, 90, 2400},
            {"A1", 13, 12, 6000, 6000}, // the day after the period
        };
        // Numbers the work orders from 25000001 to 25000015, one for each piece. The struct lists
        // net before gross, while the statement binds gross (KQ02_TEMPO_LAV) first.
        int n = 0;
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES (?, ?, 100, ?, ?, ?, ?)"_s,
                 {QStringLiteral("250000%1").arg(++n, 2, 10, QChar(u'0')), p.prog,
                  DbValue(QDate(2025, 1, p.giorno)), QString::fromLatin1(p.operatore), p.lordo, p.netto});
        // Three rows fall inside the week, two of them on the same Monday; the 13th is outside.
        for (int g : {6, 6, 7, 13})
            exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDate(2025, 1, g))});
    }
    void TearDown() override
    {
        globals().CartellaBI = m_cartella;
        DbTest::TearDown();
    }
    // A failed assertion leaves only this helper, not its caller: SetUp carries on with the next
    // statement, and a derived SetUp has to ask HasFatalFailure before going on.
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }
    EsitoCosto calcola(const ProfiloCosto &p) const
    {
        return CostoPersonale(p, conn()).calcola(QDate(2025, 1, 6), QDate(2025, 1, 12));
    }
    // The row whose name column reads `nome` (the `volta`-th such), its texts trimmed.
    static QStringList riga(const TabellaCosto &t, const QString &nome, int volta = 1)
    {
        // `volta` is counted down only on rows whose name matches, because && stops at the first
        // false operand. The name is compared untrimmed, so "P1" and "P1 " are different rows.
        for (int r = 0; r < t.righe(); ++r)
            if (t.testo(0, r) == nome && --volta == 0) {
                QStringList l;
                for (int c = 0; c < kColonneCosto; ++c)
                    l << t.testo(c, r).trimmed();
                return l;
            }
        // An empty list means no such row; check the size before indexing into it.
        return {};
    }
    QString m_cartella;
};

} // namespace tz::stats::costotest
