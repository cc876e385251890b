// The allowance bands per article and customer: the metres of each band of
// the pieces' allowance percentage under the selection, their shares of the
// total worked out from the texts shown, and the captions of the limits.
#include "reports/defects/riep2dife5.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::defects;
using namespace Qt::StringLiterals;

TEST(Dife5Quota, ShareOfABandFromTheTextsShown)
{
    struct Caso {
        QString fascia, totale, atteso;
    } casi[] = {
        {u"25,00"_s, u"100,00"_s, u"25,00"_s},
        {u"1,00"_s, u"3,00"_s, u"33,33"_s},
        {u"1.000,00"_s, u"1.000,00"_s, u"100,00"_s},
        {u"0,00"_s, u"100,00"_s, u"0,00"_s},
        {u"-5,00"_s, u"100,00"_s, u"0,00"_s},
        {u"5,00"_s, QString(), u"--"_s}, // total empty: no defined share
        {u"5,00"_s, u"-1,00"_s, u"--"_s},
        {u"1,00"_s, u"8,00"_s, u"12,50"_s},
        {u"0,01"_s, u"800,00"_s, u"0,00"_s}, // 0.00125 rounds to 0.00
        {u"4,73"_s, u"90,01"_s, u"5,25"_s},  // 5.254972 rounded once, not 5.2550 and then 5.26
    };
    for (const Caso &c : casi)
        EXPECT_EQ(quotaFasciaDife5(c.fascia, c.totale), c.atteso) << c.fascia.toStdString() << " / " << c.totale.toStdString();
}

class Dife5Db : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        const char *sql[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_ARTICOLO VARCHAR(20), "
            "KQ01_CLIENTE NUMERIC(12,4))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_MT_LORDI NUMERIC(12,4), KQ02_PERCBON NUMERIC(12,4))",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20))",
            "INSERT INTO KQ01_SCHEDE VALUES ('23001', 'RASO ', 10)",
            "INSERT INTO KQ01_SCHEDE VALUES ('23002', 'RASO', 20)",
            "INSERT INTO KQ01_SCHEDE VALUES ('23003', 'TWILL', 10)",
            // RASO of customer 10: one piece in each band, one with no
            // percentage (band 1), and one left out by the selection.
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 1, 0, 50, 5)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 2, 0, 30, 10)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 3, 0, 15, 20)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 4, 0, 5, NULL)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 9, 0, 1000, 5)",
            // RASO of customer 20: only band 3.
            "INSERT INTO KQ02_PEZZE VALUES ('23002', 1, 0, 33.333, 25)",
            // TWILL of customer 10: thirds.
            "INSERT INTO KQ02_PEZZE VALUES ('23003', 1, 0, 1, 1)",
            "INSERT INTO KQ02_PEZZE VALUES ('23003', 2, 0, 1, 11)",
            "INSERT INTO KQ02_PEZZE VALUES ('23003', 3, 0, 1, 21)",
        };
        for (const char *s : sql) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().toStdString() << " " << s;
        }
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }

    void esegui(ActDife5 &r, const QString &f1, const QString &f2)
    {
        const QString condizione = u"KQ02_COD_PROG < ?"_s;
        r.fasce = {condizione, {5}, f1, f2};
        r.moduloStampa = reports::ModuloStampa{{true, u"DIFE5 - Riepilogo difettosità per articolo"_s},
                                               u"01/01/2026"_s, u"31/01/2026"_s};
        r.dataControl.connectionString = conn();
        r.dataControl.source =
            u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, KQ01_CLIENTE AS Cliente FROM KQ02_PEZZE "
            u"LEFT JOIN KQ01_SCHEDE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
            u"LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE "_s
            + condizione
            + u" GROUP BY LTRIM(RTRIM(KQ01_ARTICOLO)), KQ01_CLIENTE ORDER BY KQ01_CLIENTE, LTRIM(RTRIM(KQ01_ARTICOLO))"_s;
        r.dataControl.params = {5};
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    }

    static QStringList stampati(const Document &d, const QString &controllo)
    {
        QStringList out;
        for (const auto &p : d.pages)
            for (const auto &it : p.items)
                if (it.control.compare(controllo, Qt::CaseInsensitive) == 0)
                    out << it.text;
        return out;
    }

private:
    QString m_piede;
};

TEST_P(Dife5Db, GoldenBandsPerArticleAndCustomer)
{
    ActDife5 r;
    esegui(r, u"10"_s, u"20"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep2_dife5.txt"_s), dump(r.document())));
    const Document &d = r.document();
    struct Caso {
        const char *campo;
        QStringList atteso;
    } casi[] = {
        // Blocks: RASO/10, TWILL/10, RASO/20.
        {"Field54", {u"RASO"_s, u"TWILL"_s, u"RASO"_s}},
        {"Field56", {u"100,00"_s, u"3,00"_s, u"33,33"_s}},
        {"mtf1", {u"55,00"_s, u"1,00"_s, u"0,00"_s}}, // the empty percentage in band 1
        {"mtf2", {u"30,00"_s, u"1,00"_s, u"0,00"_s}},
        {"mtf3", {u"15,00"_s, u"1,00"_s, u"33,33"_s}},
        {"PF1", {u"55,00"_s, u"33,33"_s, u"0,00"_s}},
        {"PF2", {u"30,00"_s, u"33,33"_s, u"0,00"_s}},
        {"PF3", {u"15,00"_s, u"33,33"_s, u"100,00"_s}},
        {"lf1", {u"da 0 a 10"_s, u"da 0 a 10"_s, u"da 0 a 10"_s}},
        {"lf2", {u"da 10 a 20"_s, u"da 10 a 20"_s, u"da 10 a 20"_s}},
        {"lf3", {u"oltre 20"_s, u"oltre 20"_s, u"oltre 20"_s}},
        {"Label5", {u"dal 01/01/2026 al 31/01/2026"_s}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(stampati(d, QString::fromLatin1(c.campo)), c.atteso) << c.campo;
}

TEST_P(Dife5Db, ALimitThatIsNotANumberEmptiesItsBands)
{
    ActDife5 r;
    esegui(r, u"dieci"_s, u"20"_s);
    const Document &d = r.document();
    EXPECT_EQ(stampati(d, u"Field56"_s), (QStringList{u"100,00"_s, u"3,00"_s, u"33,33"_s}));
    // The bands a limit that is no number bounds cannot be worked out: they
    // print no metres and no share, not 0,00 as if none had been found.
    for (const QString &campo : {u"mtf1"_s, u"mtf2"_s, u"PF1"_s, u"PF2"_s})
        EXPECT_EQ(stampati(d, campo), QStringList{}) << campo.toStdString();
    EXPECT_EQ(stampati(d, u"mtf3"_s), (QStringList{u"15,00"_s, u"1,00"_s, u"33,33"_s}));
    EXPECT_EQ(stampati(d, u"lf2"_s).first(), u"da dieci a 20"_s);
}

// A work order without an article, or without a customer, is a block of
// its own: its metres are those of its pieces, not an empty total over
// bands of 0,00.
TEST_P(Dife5Db, AWorkOrderWithoutArticleOrCustomerKeepsItsMetres)
{
    for (const char *sql : {"INSERT INTO KQ01_SCHEDE VALUES ('23004', NULL, 10)",
                            "INSERT INTO KQ01_SCHEDE VALUES ('23005', 'RASO', NULL)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23004', 1, 0, 40, 5)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23005', 1, 0, 25, 15)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    for (const char *dispo : {"23004", "23005"}) {
        SCOPED_TRACE(dispo);
        ActDife5 r;
        r.fasce = {u"KQ02_COD_NUMERO_KQ01 = ?"_s, {QString::fromLatin1(dispo)}, u"10"_s, u"20"_s};
        r.dataControl.connectionString = conn();
        r.dataControl.source = u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, KQ01_CLIENTE AS Cliente FROM KQ02_PEZZE "
                               u"LEFT JOIN KQ01_SCHEDE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
                               u"WHERE KQ02_COD_NUMERO_KQ01 = ? GROUP BY LTRIM(RTRIM(KQ01_ARTICOLO)), KQ01_CLIENTE"_s;
        r.dataControl.params = {QString::fromLatin1(dispo)};
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
        const bool senzaArticolo = QByteArray(dispo) == "23004";
        EXPECT_EQ(stampati(r.document(), u"Field56"_s), QStringList{senzaArticolo ? u"40,00"_s : u"25,00"_s});
        EXPECT_EQ(stampati(r.document(), senzaArticolo ? u"mtf1"_s : u"mtf2"_s),
                  QStringList{senzaArticolo ? u"40,00"_s : u"25,00"_s});
        EXPECT_EQ(stampati(r.document(), senzaArticolo ? u"PF1"_s : u"PF2"_s), QStringList{u"100,00"_s});
    }
}

// A work order kept under both spellings ("23006" and "23006 ") is two
// work orders, each with its own pieces: of one article and customer they
// make one block, whose metres count each piece once.
TEST_P(Dife5Db, TwinWorkOrdersCountEachPieceOnce)
{
    for (const char *sql : {"INSERT INTO KQ01_SCHEDE VALUES ('23006', 'SATIN', 30)",
                            "INSERT INTO KQ01_SCHEDE VALUES ('23006 ', 'SATIN', 30)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23006', 1, 0, 40, 5)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23006 ', 1, 0, 10, 15)"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActDife5 r;
    esegui(r, u"10"_s, u"20"_s);
    const Document &d = r.document();
    const struct {
        const char *campo;
        QString atteso;
    } casi[] = {
        {"Field54", u"SATIN"_s}, {"Field56", u"50,00"_s}, {"mtf1", u"40,00"_s}, {"mtf2", u"10,00"_s},
        {"mtf3", u"0,00"_s},     {"PF1", u"80,00"_s},     {"PF2", u"20,00"_s},
    };
    for (const auto &c : casi) {
        const QStringList stampato = stampati(d, QString::fromLatin1(c.campo));
        ASSERT_EQ(stampato.size(), 4) << c.campo;
        EXPECT_EQ(stampato.last(), c.atteso) << c.campo;
    }
}

// A block none of whose pieces was measured has no total to split: its
// bands print no metres and no share either, rather than 0,00 of nothing.
// Once something was measured, a band without metres is 0,00 of it.
TEST_P(Dife5Db, ABlockNoPieceMeasuredPrintsNoBands)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '23002'"_s))
        << q.lastError().toStdString();
    ActDife5 r;
    esegui(r, u"10"_s, u"20"_s);
    const Document &d = r.document();
    EXPECT_EQ(stampati(d, u"Field54"_s), (QStringList{u"RASO"_s, u"TWILL"_s, u"RASO"_s}));
    EXPECT_EQ(stampati(d, u"Field56"_s), (QStringList{u"100,00"_s, u"3,00"_s}));
    EXPECT_EQ(stampati(d, u"mtf1"_s), (QStringList{u"55,00"_s, u"1,00"_s}));
    EXPECT_EQ(stampati(d, u"mtf2"_s), (QStringList{u"30,00"_s, u"1,00"_s}));
    EXPECT_EQ(stampati(d, u"mtf3"_s), (QStringList{u"15,00"_s, u"1,00"_s}));
    EXPECT_EQ(stampati(d, u"PF3"_s), (QStringList{u"15,00"_s, u"33,33"_s}));
    EXPECT_EQ(stampati(d, u"lf3"_s).size(), 3);
}

TEST_P(Dife5Db, NoRowsPrintOnlyTheFrame)
{
    ActDife5 r;
    r.fasce = {u"KQ02_COD_PROG < ?"_s, {5}, u"10"_s, u"20"_s};
    r.moduloStampa = reports::ModuloStampa{{true, u"DIFE5 - Riepilogo difettosità per articolo"_s},
                                           u"01/01/2026"_s, u"31/01/2026"_s};
    r.dataControl.connectionString = conn();
    r.dataControl.source = u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, KQ01_CLIENTE AS Cliente "
                           u"FROM KQ01_SCHEDE WHERE 1 = 0"_s;
    const RunResult esito = r.run();
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    const Document &d = r.document();
    for (const char *campo : {"Field54", "Field56", "mtf1", "PF1", "lf1"})
        EXPECT_TRUE(stampati(d, QString::fromLatin1(campo)).isEmpty()) << campo;
    EXPECT_EQ(stampati(d, u"Label4"_s).size(), 1);
    EXPECT_EQ(stampati(d, u"Label5"_s), QStringList{u"dal 01/01/2026 al 31/01/2026"_s});
}

// The band metres are reads of their own: one that fails stops the run
// rather than print 0,00 metres and a 0,00 share for its band.
TEST_P(Dife5Db, ABandThatCannotBeReadStopsTheRun)
{
    ActDife5 r;
    r.fasce = {u"KQ02_NON_ESISTE < ?"_s, {5}, u"10"_s, u"20"_s};
    r.dataControl.connectionString = conn();
    r.dataControl.source = u"SELECT LTRIM(RTRIM(KQ01_ARTICOLO)) AS ARTICOLO, KQ01_CLIENTE AS Cliente "
                           u"FROM KQ01_SCHEDE"_s;
    const RunResult esito = r.run();
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.error.contains(u"non riuscita"_s)) << esito.error.toStdString();
}

TZ_INSTANTIATE_DB_TEST(Dife5Db);

} // namespace
