// The points-based defect list of a work order: the points of a defect by
// its metres and size letter, the point rates of a piece, the bar-code text
// of its number, and the whole layout on a database of every engine.
#include "reports/defects/riep2comune.h"
#include "core/convert.h"
#include "reports/defects/riep2rdf3.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::defects;
using namespace Qt::StringLiterals;

DbValue rdf3Metri(const char *testo)
{
    return testo ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(testo))) : DbValue();
}

TEST(Rdf3Punti, DefectPointsByMetresAndSizeLetter)
{
    struct Caso {
        const char *da, *a;
        QString dimensione, atteso;
    } casi[] = {
        {"10", "12.5", u"P"_s, u"4"_s},  // a running stretch scores 4 whatever its letter
        {"10", "12.5", u"Z"_s, u"4"_s},
        {"10", "10", u"P"_s, u"1"_s},
        {"10", "10", u"M"_s, u"2"_s},
        {"10", "10", u"G"_s, u"3"_s},
        {"10", "10", u"+"_s, u"4"_s},
        {"10", "10", u"m"_s, QString()}, // case counts
        {"10", "10", u"Z"_s, QString()}, // no points of its own, never another defect's
        {"10", "10", u"K"_s, QString()},
        {nullptr, "0", u"M"_s, u"2"_s},   // Null reads as 0
        {nullptr, "3", u"P"_s, u"4"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.da ? c.da : "Null") + " " + c.a + " " + c.dimensione.toStdString());
        EXPECT_EQ(puntiDifettoRdf3(rdf3Metri(c.da), rdf3Metri(c.a), c.dimensione), c.atteso);
    }
}

TEST(Rdf3Punti, PointRatesPerHundredSquareAndLinearMetres)
{
    struct Caso {
        DbValue punti, metri, altezza;
        QString mq, ml;
    } casi[] = {
        {u"1"_s, Amount(40), u"100"_s, u"2"_s, u"2"_s}, // 2.5 to the even 2
        {u"3"_s, Amount(40), u"100"_s, u"8"_s, u"8"_s}, // 7.5 to 8
        {u"1"_s, Amount(40), u"0"_s, u"--"_s, u"2"_s},
        {u"1"_s, Amount(40), DbValue(), u"--"_s, u"2"_s},
        {u"1"_s, Amount(40), u"larga"_s, u"--"_s, u"2"_s},
        {u"5"_s, Amount(0), u"150"_s, u"--"_s, u"--"_s},
        {u"5"_s, DbValue(), u"150"_s, u"--"_s, u"--"_s},
        // Points never stored are no 0 points: no rate to show.
        {DbValue(), Amount(50), u"140"_s, u"--"_s, u"--"_s},
        {u" "_s, Amount(50), u"140"_s, u"--"_s, u"--"_s},
        {u"n.d."_s, Amount(50), u"140"_s, u"--"_s, u"--"_s},
        {u"0"_s, Amount(50), u"140"_s, u"0"_s, u"0"_s},
        {u"7"_s, Amount(33), u"145"_s, u"15"_s, u"21"_s}, // 14.63 and 21.21
        {u"1"_s, *Amount::fromDecimalString(u"-10"), u"100"_s, u"--"_s, u"--"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((NullInTesto(c.punti) + u" "_s + NullInTesto(c.metri) + u" "_s + NullInTesto(c.altezza)).toStdString());
        EXPECT_EQ(puntiPerMetroQuadro(c.punti, c.metri, c.altezza), c.mq);
        EXPECT_EQ(puntiPerMetroLineare(c.punti, c.metri), c.ml);
    }
}

TEST(Rdf3Punti, BarcodeTextOfThePieceNumber)
{
    const std::pair<QString, QString> casi[] = {
        {u"123"_s, u"*000000123*"_s},
        {QString(), u"*000000000*"_s},
        {u"123456789"_s, u"*123456789*"_s},
        {u"12345678901"_s, u"*345678901*"_s}, // the last nine
    };
    for (const auto &[numero, atteso] : casi)
        EXPECT_EQ(testoBarcodePezza(numero), atteso) << numero.toStdString();
}

TEST(Rdf3Punti, SharesRoundHalvesToEven)
{
    struct Caso {
        int parte, intero;
        QString atteso;
    } casi[] = {
        {1, 3, u"33%"_s}, {1, 8, u"12%"_s}, {7, 8, u"88%"_s}, {3, 8, u"38%"_s},
        {0, 5, u"0%"_s},  {5, 5, u"100%"_s}, {1, 0, u"--"_s}, {1, -2, u"--"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(quotaPercentuale(Amount(c.parte), Amount(c.intero)), c.atteso) << c.parte << "/" << c.intero;
}

// ---- the layout on a database ------------------------------------------------------

class Rdf3Db : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        const char *ddl[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CODDES VARCHAR(50), "
            "KQ01_ARTICOLO VARCHAR(20), KQ01_DISEGNO VARCHAR(20), KQ01_COLORE VARCHAR(20))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PEZZA INTEGER, KQ02_MT_LORDI NUMERIC(12,4), KQ02_ALTEZZA_P VARCHAR(7), "
            "KQ02_LAVOR VARCHAR(30), KQ02_COMMENTO VARCHAR(250), KQ02_SCELTA INTEGER)",
            "CREATE TABLE KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02 VARCHAR(20), KQ03_COD_PROG INTEGER, "
            "KQ03_DIFETTO_KQ08 VARCHAR(8), KQ03_GRPDIF VARCHAR(1), KQ03_DIMENSIONE VARCHAR(1), "
            "KQ03_DA_METRI NUMERIC(12,4), KQ03_A_METRI NUMERIC(12,4), KQ03_STATO VARCHAR(1))",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CodDif VARCHAR(5), KQ08_GrpDif VARCHAR(1), "
            "KQ08_COD_DIF_KQ03 VARCHAR(7), KQ08_DESC_DIF VARCHAR(32))",
            "CREATE TABLE KQ15_COMMENTI (KQ15_CODICE VARCHAR(3), KQ15_DESC0 VARCHAR(50), KQ15_DESC1 VARCHAR(50), "
            "KQ15_DESC2 VARCHAR(50), KQ15_DESC3 VARCHAR(50), KQ15_DESC4 VARCHAR(50))",
            "INSERT INTO KQ01_SCHEDE VALUES ('23001', 'Lanificio Rossi', 'RASO', 'D1', 'BLU')",
            "INSERT INTO KQ01_SCHEDE VALUES ('23002', 'Tessitura Bianchi', 'TWILL', 'D2', 'NERO')",
            // 23001: two pieces with defects under one comment, one without
            // defects (its metres still count in the heading).
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 1, 123, 40, '100', '1', '*C01', 1)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 2, 124, 40, '0', '3', '*C01', 1)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 3, 125, 55.5, '100', '0', '*C02', 2)",
            "INSERT INTO KQ02_PEZZE VALUES ('23002', 1, 130, 40, '100', '3', 'libero', 1)",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 1, 'BUC', 'T', 'P', 5, 5, 'A')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 2, 'BUC', 'T', 'M', 10, 12.5, 'A')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 2, 'MAC', 'S', 'G', 20, 20, 'X')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23002', 1, 'XYZ', 'F', 'Z', 7, 7, 'A')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('BUC', 'T', 'TBUC', 'Buco')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('MAC', 'S', 'SMAC', 'Macchia')",
            "INSERT INTO KQ15_COMMENTI VALUES ('C01', 'Tessuto mosso', 'Wavy fabric', '', '', '')",
        };
        for (const char *s : ddl) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().toStdString() << " " << s;
        }
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }

    // The print form's data source for RDF03, without its standing conditions.
    static QString sorgente()
    {
        return u"SELECT KQ01_SCHEDE.*, KQ02_PEZZE.*, KQ03_DIFETTI.*, KQ08_TABDIFETTI.* FROM KQ03_DIFETTI "
               u"INNER JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ03_COD_NUMERO_KQ02 AND KQ02_COD_PROG = KQ03_COD_PROG "
               u"INNER JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
               u"LEFT JOIN KQ08_TABDIFETTI ON KQ08_CodDif = KQ03_DIFETTO_KQ08 AND KQ08_GrpDif = KQ03_GRPDIF "
               u"ORDER BY KQ03_COD_NUMERO_KQ02, KQ02_COMMENTO, KQ03_COD_PROG, KQ03_DA_METRI"_s;
    }

    void esegui(ActRdf3 &r, const QString &lingua)
    {
        r.dataControl.connectionString = conn();
        r.dataControl.source = sorgente();
        r.trySet(u"lblLingua"_s, u"Caption"_s, lingua);
        const RunResult esito = r.run();
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    }

    // The texts a control printed, page after page.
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

TEST_P(Rdf3Db, GoldenItalianWithProgressiveNumbers)
{
    ActRdf3 r;
    r.moduloStampa = reports::ModuloStampa{{true, u"RDF03 - Lista Riepilogo difetti A Punti"_s}, {}, {}};
    esegui(r, u"1"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep2_rdf3.txt"_s), dump(r.document())));
    // Each work order on its own page, with the metres of all its pieces.
    EXPECT_EQ(r.document().pageCount(), 2);
    EXPECT_EQ(stampati(r.document(), u"MTRIL"_s), (QStringList{u"135,50"_s, u"40,00"_s}));
    // Four defect lines; the "Z" defect without a code in the table prints
    // neither points nor a description (empty texts leave no item).
    EXPECT_EQ(stampati(r.document(), u"Field3"_s), (QStringList{u"BUC"_s, u"BUC"_s, u"MAC"_s, u"XYZ"_s}));
    EXPECT_EQ(stampati(r.document(), u"pt"_s), (QStringList{u"1"_s, u"4"_s, u"3"_s}));
    EXPECT_EQ(stampati(r.document(), u"DescDifetto"_s), (QStringList{u"Buco"_s, u"Buco"_s, u"Macchia"_s}));
    EXPECT_EQ(stampati(r.document(), u"ptmq"_s), (QStringList{u"2"_s, u"--"_s, u"8"_s}));
    EXPECT_EQ(stampati(r.document(), u"PTML"_s), (QStringList{u"2"_s, u"8"_s, u"8"_s}));
    EXPECT_EQ(stampati(r.document(), u"lblCodDescr"_s), (QStringList{u"Tessuto mosso "_s, u"libero"_s}));
    EXPECT_EQ(stampati(r.document(), u"KQ02_COD_PROG"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_TRUE(stampati(r.document(), u"KQ02_NUM_PEZZA"_s).isEmpty());
}

TEST_P(Rdf3Db, EnglishAndTheGlobalPieceNumber)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza= generale \r\n");
    ActRdf3 r;
    esegui(r, u"2"_s);
    // No description column in the data source: empty descriptions.
    EXPECT_EQ(stampati(r.document(), u"Field3"_s).size(), 4);
    EXPECT_TRUE(stampati(r.document(), u"DescDifetto"_s).isEmpty());
    EXPECT_EQ(stampati(r.document(), u"lblCodDescr"_s), (QStringList{u"Wavy fabric "_s, u"libero"_s}));
    EXPECT_EQ(stampati(r.document(), u"KQ02_NUM_PEZZA"_s), (QStringList{u"123"_s, u"124"_s, u"130"_s}));
    EXPECT_EQ(stampati(r.document(), u"bc"_s),
              (QStringList{u"*000000123*"_s, u"*000000124*"_s, u"*000000130*"_s}));
    EXPECT_TRUE(stampati(r.document(), u"KQ02_COD_PROG"_s).isEmpty());
}

TEST_P(Rdf3Db, OtherSpellingsOfTheSettingPickTheProgressive)
{
    for (const QByteArray &ini : {QByteArray("[Zerirad]\r\nIdPezza=Generale\r\n"), QByteArray("[Zerirad]\r\nIdPezza=\r\n")}) {
        m_folder->write(u"zerirad.ini"_s, ini);
        ActRdf3 r;
        esegui(r, u"1"_s);
        EXPECT_EQ(stampati(r.document(), u"KQ02_COD_PROG"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s})) << ini.constData();
    }
}

// Every figure and text the layout reads on its own: when the read fails,
// the run stops rather than print the work order with 0,00 metres, a
// comment group under no description, or defects without theirs.
TEST_P(Rdf3Db, AReadThatFailsStopsTheRun)
{
    const struct {
        const char *tabella;
        const char *commento;
        const char *attesa;
    } casi[] = {
        {"KQ02_PEZZE", "libero", "metri della disposizione"},
        {"KQ15_COMMENTI", "*C01", "descrizione del commento"},
        {"KQ08_TABDIFETTI", "libero", "descrizione del difetto"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        TearDown();
        SetUp();
        ActRdf3 r;
        r.dataControl.connectionString = conn();
        std::vector<std::vector<DbValue>> righe{{DbValue(u"23001"_s), DbValue(1), DbValue(QString::fromLatin1(c.commento)),
                                                 DbValue(u"BUC"_s), DbValue(u"T"_s), DbValue(u"P"_s)}};
        {
            Query q(conn());
            ASSERT_TRUE(q.exec(u"DROP TABLE "_s + QString::fromLatin1(c.tabella))) << q.lastError().toStdString();
        }
        const RunResult esito = r.run(rpt::memoryRows({u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_PROG"_s, u"KQ02_COMMENTO"_s,
                                                       u"KQ03_DIFETTO_KQ08"_s, u"KQ03_GRPDIF"_s, u"KQ03_DIMENSIONE"_s},
                                                      std::move(righe)));
        EXPECT_FALSE(esito.ok);
        EXPECT_TRUE(esito.error.contains(QString::fromLatin1(c.attesa))) << esito.error.toStdString();
    }
}

// A work order whose code was stored with a blank after it, on the work
// order, its pieces and its defects alike: its heading still sums its pieces.
TEST_P(Rdf3Db, AWorkOrderStoredWithABlankAfterItsCodeKeepsItsMetres)
{
    for (const char *sql : {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '23002 ' WHERE KQ01_COD_NUMERO_KQ02 = '23002'",
                            "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '23002 ' WHERE KQ02_COD_NUMERO_KQ01 = '23002'",
                            "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '23002 ' WHERE KQ03_COD_NUMERO_KQ02 = '23002'"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActRdf3 r;
    esegui(r, u"1"_s);
    EXPECT_EQ(stampati(r.document(), u"MTRIL"_s), (QStringList{u"135,50"_s, u"40,00"_s}));
}

// Two work orders kept under both spellings of one code ("23003" and
// "23003 "), each with a piece and a defect of its own: each heading sums
// its own work order's pieces, never the other's as well.
TEST_P(Rdf3Db, TwoWorkOrdersUnderBothSpellingsEachItsOwnMetres)
{
    for (const char *sql : {"INSERT INTO KQ01_SCHEDE VALUES ('23003', 'Lanificio Rossi', 'RASO', 'D1', 'BLU')",
                            "INSERT INTO KQ01_SCHEDE VALUES ('23003 ', 'Lanificio Rossi', 'RASO', 'D1', 'BLU')",
                            "INSERT INTO KQ02_PEZZE VALUES ('23003', 1, 140, 40, '100', '1', 'libero', 1)",
                            "INSERT INTO KQ02_PEZZE VALUES ('23003 ', 1, 141, 25, '100', '1', 'libero', 1)",
                            "INSERT INTO KQ03_DIFETTI VALUES ('23003', 1, 'BUC', 'T', 'P', 5, 5, 'A')",
                            "INSERT INTO KQ03_DIFETTI VALUES ('23003 ', 1, 'BUC', 'T', 'P', 6, 6, 'A')"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActRdf3 r;
    esegui(r, u"1"_s);
    EXPECT_EQ(stampati(r.document(), u"MTRIL"_s), (QStringList{u"135,50"_s, u"40,00"_s, u"40,00"_s, u"25,00"_s}));
}

// A work order none of whose pieces holds gross metres shows no metres in
// its heading, rather than 0,00 as if measured.
TEST_P(Rdf3Db, AWorkOrderNoPieceMeasuredShowsNoMetres)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '23002'"_s))
        << q.lastError().toStdString();
    ActRdf3 r;
    esegui(r, u"1"_s);
    EXPECT_EQ(stampati(r.document(), u"KQ01_COD_NUMERO_KQ02"_s), (QStringList{u"23001"_s, u"23002"_s}));
    EXPECT_EQ(stampati(r.document(), u"MTRIL"_s), QStringList{u"135,50"_s});
}

// A defect's description is found whether its code, or the table's key of
// it, was stored with the blank an importer leaves after it.
TEST_P(Rdf3Db, DescriptionOfACodeStoredWithABlankAfterIt)
{
    const struct {
        const char *nome;
        const char *sql;
    } casi[] = {
        {"the table's key", "UPDATE KQ08_TABDIFETTI SET KQ08_COD_DIF_KQ03 = 'TBUC ' WHERE KQ08_COD_DIF_KQ03 = 'TBUC'"},
        {"the defect's code", "UPDATE KQ03_DIFETTI SET KQ03_DIFETTO_KQ08 = 'MAC ' WHERE KQ03_DIFETTO_KQ08 = 'MAC'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().toStdString();
        ActRdf3 r;
        esegui(r, u"1"_s);
        EXPECT_EQ(stampati(r.document(), u"DescDifetto"_s), (QStringList{u"Buco"_s, u"Buco"_s, u"Macchia"_s}));
    }
}

// A defect code kept under both spellings ("BUC" and "BUC ") is two codes,
// each with its own description: each defect prints the one of the code
// it names.
TEST_P(Rdf3Db, EachTwinDefectCodeItsOwnDescription)
{
    for (const char *sql : {"INSERT INTO KQ08_TABDIFETTI VALUES ('BUC ', 'T', 'TBUC ', 'Bucatura')",
                            "UPDATE KQ03_DIFETTI SET KQ03_DIFETTO_KQ08 = 'BUC ' WHERE KQ03_COD_PROG = 2 "
                            "AND KQ03_DIFETTO_KQ08 = 'BUC'"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    ActRdf3 r;
    esegui(r, u"1"_s);
    const QStringList descrizioni = stampati(r.document(), u"DescDifetto"_s);
    const struct {
        const char *codice;
        QString descrizione;
    } casi[] = {{"BUC", u"Buco"_s}, {"BUC ", u"Bucatura"_s}, {"MAC", u"Macchia"_s}};
    ASSERT_EQ(descrizioni.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(descrizioni.value(i), casi[i].descrizione) << "[" << casi[i].codice << "]";
}

TZ_INSTANTIATE_DB_TEST(Rdf3Db);

} // namespace
