// The Lumaro summary by article, colour and grade: the per-piece lengths,
// garment counts and allowance by nature of the defects with their shares,
// grade totals that run on from the first piece of the colour, and the list
// total; on a database of every engine.
#include "reports/defects/riep2lumaro.h"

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

class LumaroDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        const char *sql[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_ARTICOLO VARCHAR(20), "
            "KQ01_COLORE VARCHAR(20))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_COD_PROG INTEGER, "
            "KQ02_NUM_PEZZA INTEGER, KQ02_NUMPEZCLI VARCHAR(30), KQ02_SCELTA INTEGER, KQ02_MT_DICHIAR NUMERIC(12,4), "
            "KQ02_MT_LORDI NUMERIC(12,4), KQ02_PAN1 NUMERIC(12,4), KQ02_PAN2 NUMERIC(12,4), "
            "KQ02_PAN3 NUMERIC(12,4), KQ02_BONIFICO NUMERIC(12,4))",
            "CREATE TABLE KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02 VARCHAR(20), KQ03_COD_PROG INTEGER, "
            "KQ03_DIFETTO_KQ08 VARCHAR(8), KQ03_GRPDIF VARCHAR(1), KQ03_BONIFICO NUMERIC(12,4), KQ03_STATO VARCHAR(1))",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CodDif VARCHAR(5), KQ08_GrpDif VARCHAR(1), KQ08_NATURA VARCHAR(1))",
            "INSERT INTO KQ01_SCHEDE VALUES ('23001', 'RASO', 'BLU')",
            "INSERT INTO KQ01_SCHEDE VALUES ('23002', 'RASO', 'NERO')",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 1, 501, 'M1', 1, 100, 98, 1, 1, 1, 2)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 2, 502, NULL, 1, NULL, 50, NULL, NULL, NULL, 0)",
            "INSERT INTO KQ02_PEZZE VALUES ('23001', 3, 503, 'M3', 2, 40, 40, 0, 1, 7, 3)",
            "INSERT INTO KQ02_PEZZE VALUES ('23002', 1, 601, 'N1', 1, 10, 11, 2, 0, 0, 1)",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('NOD', 'T', 'T')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('MAC', 'S', 'S')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('PIE', 'F', 'F')",
            "INSERT INTO KQ08_TABDIFETTI VALUES ('ALT', 'X', 'X')",
            // Same code in another group: the group picks the nature.
            "INSERT INTO KQ08_TABDIFETTI VALUES ('NOD', 'S', 'S')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 1, 'NOD', 'T', 1.5, 'A')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 1, 'NOD', 'S', 0.5, 'X')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 3, 'MAC', 'S', 2, 'A')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 3, 'MAC', 'S', 1, 'A')",
            "INSERT INTO KQ03_DIFETTI VALUES ('23001', 3, 'ZZZ', 'S', 1, 'A')", // no such code: in no column
            "INSERT INTO KQ03_DIFETTI VALUES ('23002', 1, 'ALT', 'X', 1, 'A')", // another nature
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

    void esegui(ActLumaro &r)
    {
        r.dataControl.connectionString = conn();
        r.dataControl.source =
            u"SELECT * FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
            u"ORDER BY KQ01_ARTICOLO, KQ01_COLORE, KQ02_SCELTA, KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s;
        r.env.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)); };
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

TEST_P(LumaroDb, GoldenWithPiecesGradesAndTotals)
{
    ActLumaro r;
    r.moduloStampa = reports::ModuloStampa{{true, u"DRUX1 - Riepilogo DRUX"_s}, {}, {}};
    esegui(r);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riep2_lumaro.txt"_s), dump(r.document())));
}

TEST_P(LumaroDb, PieceLinesTotalsAndShares)
{
    ActLumaro r;
    esegui(r);
    const Document &d = r.document();
    struct Caso {
        const char *campo;
        QStringList atteso;
    } casi[] = {
        // Piece lines: 23001/1, 23001/2 (all Null counts), 23001/3, 23002/1.
        {"ARTCOLO", {u"RASO / BLU"_s, u"RASO / NERO"_s}},
        {"Field8", {u"-2,00"_s, u"0,00"_s, u"1,00"_s}},      // declared Null (23001/2): no difference printed
        {"Field23", {u"96,00"_s, u"50,00"_s, u"37,00"_s, u"10,00"_s}},   // found less the allowance
        {"Field12", {u"3"_s, u"0"_s, u"8"_s, u"2"_s}},
        {"Field14", {u"33%"_s, u"--"_s, u"12%"_s, u"0%"_s}},             // 12.5 to the even 12
        {"Field15", {u"33%"_s, u"--"_s, u"88%"_s, u"0%"_s}},
        {"Field16", {u"1,50"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}},
        {"Field17", {u"0,50"_s, u"0,00"_s, u"3,00"_s, u"0,00"_s}},
        {"Field18", {u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}},
        {"Field20", {u"75%"_s, u"--"_s, u"0%"_s, u"0%"_s}},
        {"Field21", {u"25%"_s, u"--"_s, u"100%"_s, u"0%"_s}},
        {"Field22", {u"0%"_s, u"--"_s, u"0%"_s, u"0%"_s}},
        // Grade lines: BLU grade 1, BLU grade 2 (its own piece alone), NERO grade 1.
        {"Field26", {u"100,00"_s, u"40,00"_s, u"10,00"_s}},
        {"Field27", {u"148,00"_s, u"40,00"_s, u"11,00"_s}},
        {"Field28", {u"-2,00"_s, u"0,00"_s, u"1,00"_s}}, // of the pieces that declare
        {"Field45", {u"146,00"_s, u"37,00"_s, u"10,00"_s}},
        {"Field32", {u"3"_s, u"8"_s, u"2"_s}},
        {"Field34", {u"33%"_s, u"12%"_s, u"0%"_s}},
        {"Field35", {u"33%"_s, u"88%"_s, u"0%"_s}},
        {"Field39", {u"0,50"_s, u"3,00"_s, u"0,00"_s}},
        {"Field41", {u"2,00"_s, u"3,00"_s, u"1,00"_s}},
        {"Field42", {u"75%"_s, u"0%"_s, u"0%"_s}},
        {"Field43", {u"25%"_s, u"100%"_s, u"0%"_s}},
        {"Field46", {u"2"_s, u"1"_s, u"1"_s}},
        // The list line.
        {"Field47", {u"150,00"_s}},
        {"Field48", {u"199,00"_s}},
        {"Field49", {u"-1,00"_s}},
        {"Field64", {u"193,00"_s}},
        {"Field53", {u"13"_s}},
        {"Field55", {u"15%"_s}},
        {"Field56", {u"62%"_s}},
        {"Field60", {u"6,00"_s}},
        {"Field61", {u"25%"_s}},
        {"Field62", {u"58%"_s}},
        {"Field63", {u"0%"_s}},
        {"Field65", {u"4"_s}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(stampati(d, QString::fromLatin1(c.campo)), c.atteso) << c.campo;
    EXPECT_EQ(stampati(d, u"lblStampatoil"_s), (QStringList{u"Stampato il 04/03/2026 alle ore 09:05:07"_s}));
}

// A piece not measured has no found metres to subtract from: no
// difference and no net metres; and a total over pieces none of which
// holds the figure prints nothing, rather than 0,00 as if measured. The
// colour NERO has one piece, 23002/1.
TEST_P(LumaroDb, FiguresAPieceDoesNotHoldStayEmpty)
{
    const struct Caso {
        const char *nome;
        const char *sql;
        std::vector<std::pair<const char *, QStringList>> attesi;
    } casi[] = {
        {"a piece not measured",
         "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '23002'",
         {{"Field8", {u"-2,00"_s, u"0,00"_s}},
          {"Field23", {u"96,00"_s, u"50,00"_s, u"37,00"_s}},
          {"Field27", {u"148,00"_s, u"40,00"_s}},
          {"Field28", {u"-2,00"_s, u"0,00"_s}},
          {"Field45", {u"146,00"_s, u"37,00"_s}},
          {"Field48", {u"188,00"_s}},
          {"Field49", {u"-2,00"_s}},
          {"Field64", {u"183,00"_s}}}},
        {"a piece declaring nothing",
         "UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = NULL WHERE KQ02_COD_NUMERO_KQ01 = '23002'",
         {{"Field8", {u"-2,00"_s, u"0,00"_s}},
          {"Field26", {u"100,00"_s, u"40,00"_s}},
          {"Field28", {u"-2,00"_s, u"0,00"_s}},
          {"Field47", {u"140,00"_s}},
          {"Field49", {u"-2,00"_s}}}},
        {"a piece holding no allowance",
         "UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL WHERE KQ02_COD_NUMERO_KQ01 = '23002'",
         {{"Field41", {u"2,00"_s, u"3,00"_s}}, {"Field60", {u"5,00"_s}}}},
        // 23001/3's printing defects (grade 2 of BLU, alone) hold none: its
        // printing allowance is unknown, not 0,00 and 0% of its allowance.
        {"defects of a nature holding no allowance",
         "UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = NULL WHERE KQ03_DIFETTO_KQ08 = 'MAC'",
         {{"Field17", {u"0,50"_s, u"0,00"_s, u"0,00"_s}},
          {"Field21", {u"25%"_s, u"--"_s, u"--"_s, u"0%"_s}},
          {"Field39", {u"0,50"_s, u"0,00"_s}},
          {"Field43", {u"25%"_s, u"--"_s, u"0%"_s}},
          {"Field58", {u"0,50"_s}},
          {"Field62", {u"8%"_s}}}},
        {"a piece counting no garments",
         "UPDATE KQ02_PEZZE SET KQ02_PAN1 = NULL, KQ02_PAN2 = NULL, KQ02_PAN3 = NULL WHERE KQ02_COD_NUMERO_KQ01 = '23002'",
         {{"Field29", {u"1"_s, u"0"_s}}, {"Field30", {u"1"_s, u"1"_s}}, {"Field31", {u"1"_s, u"7"_s}},
          {"Field32", {u"3"_s, u"8"_s}}, {"Field50", {u"1"_s}}, {"Field53", {u"11"_s}}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().toStdString();
        ActLumaro r;
        esegui(r);
        for (const auto &[campo, atteso] : c.attesi)
            EXPECT_EQ(stampati(r.document(), QString::fromLatin1(campo)), atteso) << campo;
        EXPECT_EQ(stampati(r.document(), u"Field46"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
    }
}

TEST_P(LumaroDb, LogoPrintedWhenPresentAndLeftOutWhenNotAPicture)
{
    const struct {
        const char *nome;
        bool buono;
    } casi[] = {
        {"logo.jpg", false},
        {"logo.jpg", true},
        // The program folder's file names compare case-blind.
        {"LOGO.JPG", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        if (c.buono) {
            QImage img(20, 10, QImage::Format_RGB32);
            img.fill(Qt::red);
            ASSERT_TRUE(img.save(m_folder->file(nome), "JPG"));
        } else {
            m_folder->write(nome, "non un'immagine");
        }
        ActLumaro r;
        esegui(r);
        int immagini = 0;
        for (const auto &p : r.document().pages)
            for (const auto &it : p.items)
                immagini += it.control == u"Image1";
        EXPECT_EQ(immagini, c.buono ? 1 : 0);
        QFile::remove(m_folder->file(nome));
    }
}

// The allowance by nature is read piece by piece: a read that fails stops
// the run rather than print 0,00 and 0% for every nature.
TEST_P(LumaroDb, ANatureAllowanceThatCannotBeReadStopsTheRun)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DROP TABLE KQ08_TABDIFETTI"_s)) << q.lastError().toStdString();
    }
    ActLumaro r;
    r.dataControl.connectionString = conn();
    r.dataControl.source = u"SELECT * FROM KQ02_PEZZE INNER JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = "
                           u"KQ02_COD_NUMERO_KQ01 ORDER BY KQ01_ARTICOLO, KQ01_COLORE, KQ02_SCELTA, "
                           u"KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG"_s;
    const RunResult esito = r.run();
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.error.contains(u"non riuscita"_s)) << esito.error.toStdString();
}

// The nature column compares case-blind, as the mill's tables declare it: a
// nature stored "f" is finishing, whichever spelling its group returns; one
// typed with a blank after it ("s ") is that nature too.
TEST_P(LumaroDb, ANatureStoredInLowerCaseCountsInItsColumn)
{
    const QString tipo = engine() == Engine::PostgreSQL ? u"CITEXT"_s : u"TEXT COLLATE NOCASE"_s;
    for (const QString &sql : {u"DROP TABLE KQ08_TABDIFETTI"_s,
                               u"CREATE TABLE KQ08_TABDIFETTI (KQ08_CodDif VARCHAR(5), KQ08_GrpDif VARCHAR(1), "
                               "KQ08_NATURA %1)"_s.arg(tipo),
                               u"INSERT INTO KQ08_TABDIFETTI VALUES ('PIE', 'F', 'f')"_s,
                               u"INSERT INTO KQ08_TABDIFETTI VALUES ('NOD', 'T', 't')"_s,
                               u"INSERT INTO KQ08_TABDIFETTI VALUES ('MAC', 'S', 's ')"_s,
                               u"INSERT INTO KQ03_DIFETTI VALUES ('23002', 1, 'PIE', 'F', 2.5, 'A')"_s,
                               u"INSERT INTO KQ03_DIFETTI VALUES ('23002', 1, 'MAC', 'S', 0.5, 'A')"_s}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().toStdString();
    }
    const std::optional<BonificoNature> b = bonificoPerNatura(u"23002"_s, DbValue(1), conn());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->finissaggio, *Amount::fromDecimalString(u"2.5"_s));
    EXPECT_EQ(b->stamperia, *Amount::fromDecimalString(u"0.5"_s));
    const std::optional<BonificoNature> a = bonificoPerNatura(u"23001"_s, DbValue(1), conn());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tessitura, *Amount::fromDecimalString(u"1.5"_s));
}

// A piece's defects are found under either spelling of its work order and
// of their code, with or without the one blank an importer leaves after it:
// compared bare, their allowance fell out of every nature column.
TEST_P(LumaroDb, DefectsStoredWithTheImportersBlankCountInTheirNature)
{
    for (const char *sql : {"INSERT INTO KQ03_DIFETTI VALUES ('24001 ', 1, 'PIE', 'F', 2.5, 'A')",
                            "INSERT INTO KQ03_DIFETTI VALUES ('24001', 1, 'MAC ', 'S', 1.5, 'A')",
                            "INSERT INTO KQ03_DIFETTI VALUES ('24001 ', 1, 'NOD ', 'T', 0.5, 'A')"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    // The piece's own spelling of its work order, bare or with the blank.
    for (const QString &dispo : {u"24001"_s, u"24001 "_s}) {
        const std::optional<BonificoNature> b = bonificoPerNatura(dispo, DbValue(1), conn());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->finissaggio, *Amount::fromDecimalString(u"2.5"_s)) << dispo.toStdString();
        EXPECT_EQ(b->stamperia, *Amount::fromDecimalString(u"1.5"_s)) << dispo.toStdString();
        EXPECT_EQ(b->tessitura, *Amount::fromDecimalString(u"0.5"_s)) << dispo.toStdString();
    }
}

// A work order kept under both spellings ("25001" and "25001 ") is two
// work orders, each with its piece 1 and its defects; a defect code kept
// under both within its group ("PIE" and "PIE ") is two codes, each of its
// nature. A piece counts its own defects, each in its own code's nature.
TEST_P(LumaroDb, EachTwinSpellingCountsItsOwnDefectsAndNature)
{
    for (const char *sql : {"INSERT INTO KQ02_PEZZE VALUES ('25001', 1, 701, NULL, 1, 10, 10, 0, 0, 0, 0)",
                            "INSERT INTO KQ02_PEZZE VALUES ('25001 ', 1, 702, NULL, 1, 10, 10, 0, 0, 0, 0)",
                            "INSERT INTO KQ08_TABDIFETTI VALUES ('PIE ', 'F', 'S')",
                            "INSERT INTO KQ03_DIFETTI VALUES ('25001', 1, 'PIE', 'F', 2, 'A')",
                            "INSERT INTO KQ03_DIFETTI VALUES ('25001 ', 1, 'PIE ', 'F', 3, 'A')"}) {
        Query q(conn());
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().toStdString();
    }
    const struct {
        QString dispo;
        const char *finissaggio, *stamperia;
    } casi[] = {
        {u"25001"_s, "2", "0"},
        {u"25001 "_s, "0", "3"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE("[" + c.dispo.toStdString() + "]");
        const std::optional<BonificoNature> b = bonificoPerNatura(c.dispo, DbValue(1), conn());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->finissaggio, *Amount::fromDecimalString(QString::fromLatin1(c.finissaggio)));
        EXPECT_EQ(b->stamperia, *Amount::fromDecimalString(QString::fromLatin1(c.stamperia)));
    }
}

TZ_INSTANTIATE_DB_TEST(LumaroDb);

} // namespace
