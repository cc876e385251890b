/*
 * Runs the start-up loaders against ini files in a scratch folder and, for the database cases,
 * against an ENTC0000 table created for the test. Settings and results travel through the shared
 * globals(), which is reset around the tests and before each case that loads it again.
 * CaricaParametri goes the whole way from TarnoZT.ini to the section list; CaricaSezioni is called
 * directly where a test sets the connection and company itself.
 */
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tz {
namespace {

using test::ScratchFolder;

class Parametri : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // globals() outlives a test, so it is cleared here and again in TearDown: a company or
        // section list left behind would reach the next test.
        globals() = Globals{};
        registerCoreArea();
        createSchema(QStringLiteral("accounting"));
    }
    void TearDown() override
    {
        globals() = Globals{};
        DbTest::TearDown();
    }
    // The description is a DbValue so that a test can store a null. A failed ASSERT leaves only
    // this helper, and the calling test goes on without the row.
    void addSection(int ditta, int anno, int sezione, const DbValue &descr)
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ENTC0000 (Entita, Anno, Sezione, DescrSezione) "
                                          "VALUES (?, ?, ?, ?)"),
                           {ditta, anno, sezione, descr}))
            << q.lastError().toStdString();
    }
    // The argument is appended last and so lands in [Varie]; it must consist of whole lines.
    // Ditta=7 matches the company under which the tests store their sections.
    void writeTarno(const QByteArray &varie)
    {
        m_folder->write(QStringLiteral("TarnoZT.ini"),
                        "[DataBase]\r\nConnessione=" + conn().toUtf8() + "\r\n[Ambiente]\r\nDitta=7\r\n"
                        "[Varie]\r\nNomeDitta=Tessitura Prova\r\n" + varie);
    }
    static int thisYear() { return QDate::currentDate().year(); }
};

TEST_P(Parametri, StartEndsSilentlyWithoutDatabaseOrCompany)
{
    // A connessione of "*" stands for the test's own connection string. A null ditta leaves out
    // the whole [Ambiente] section, not just its key.
    struct Case {
        const char *connessione; // nullptr: key missing
        const char *ditta;
        bool ok;
        int16_t codice;
    };
    // A refused start still keeps the company it read: with a blank connection CodiceDitta is 7.
    // 70000 cut to 16 bits would be 4464, which the expected 0 rules out. Negative codes count as
    // companies; 0 does not.
    const Case cases[] = {
        {"   ", "7", false, 7},
        {nullptr, "7", false, 7},
        {"*", "0", false, 0},
        {"*", "abc", false, 0},
        {"*", nullptr, false, 0},
        {"*", "70000", false, 0},      // outside 16 bits: no company
        {"*", "12ab", true, 12},
        {"*", "2.5", true, 2},          // halves go to the even neighbour
        {"*", "3.5", true, 4},
        {"*", " 15 ", true, 15},
        {"*", "-3", true, -3},
    };
    for (const Case &c : cases) {
        globals() = Globals{};
        QByteArray ini = "[Varie]\r\nNomeDitta=Tessitura Prova\r\n";
        if (c.connessione)
            ini += "[DataBase]\r\nConnessione=" + (QByteArray(c.connessione) == "*" ? conn().toUtf8() : QByteArray(c.connessione)) + "\r\n";
        if (c.ditta)
            ini += "[Ambiente]\r\nDitta=" + QByteArray(c.ditta) + "\r\n";
        m_folder->write(QStringLiteral("TarnoZT.ini"), ini);
        const QStringList before = QDir(m_folder->path()).entryList(QDir::Files);

        EXPECT_EQ(CaricaParametri(), c.ok) << c.ditta;
        EXPECT_EQ(globals().CodiceDitta, c.codice) << c.ditta;
        // The company name and the page footer are filled even when the load returns false, so
        // they are checked in every case.
        EXPECT_EQ(globals().NomeDittaCorrente, QStringLiteral("Tessitura Prova"));
        EXPECT_EQ(globals().PiePagina,
                  QStringLiteral("Stampato da Tessitura Prova    Elaborato con il sistema TarnoZT  - Tutti i diritti riservati"));
        // Nothing is written at start, whatever the outcome.
        EXPECT_EQ(QDir(m_folder->path()).entryList(QDir::Files), before);
    }
}

TEST_P(Parametri, TipoGestionaleOnlyForExactlyO)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Gestionale=O", "Open"},
        {"Gestionale = O ", "Open"},      // the format drops blanks around the value
        {"Gestionale=o", "Gamma"},
        {"Gestionale=\" O\"", "Gamma"},   // a blank the format keeps
        {"Gestionale=Open", "Gamma"},
        {"", "Gamma"},
    };
    for (const auto &[line, expected] : cases) {
        m_folder->write(QStringLiteral("zerirad.ini"), "[Varie]\r\n" + QByteArray(line) + "\r\n");
        EXPECT_EQ(LeggiTipoGestionale(), QString::fromUtf8(expected)) << line;
    }
    writeTarno({});
    // The loop's last file has no Gestionale value and would give Gamma. It is removed so that,
    // where file names are case-sensitive, "Open" can come only from the upper-case name.
    QFile::remove(m_folder->file(QStringLiteral("zerirad.ini")));
    m_folder->write(QStringLiteral("ZERIRAD.INI"), "[Varie]\r\nGestionale=O\r\n");
    ASSERT_TRUE(CaricaParametri());
    EXPECT_EQ(globals().TipoGestionale, QStringLiteral("Open"));
}

TEST_P(Parametri, SectionsOfTheCompanyAndYearInCodeOrder)
{
    // 25 sections of company 7 this year, inserted out of order, and rows of
    // another company and another year that must not appear.
    for (int s = 25; s >= 1; --s)
        addSection(7, thisYear(), s, QStringLiteral("Sezione %1").arg(s));
    // Code 0 sorts before the others, so a row let in by a missing company or year condition would
    // take slot 1 and push the rest along by one.
    addSection(8, thisYear(), 0, QStringLiteral("altra ditta"));
    addSection(7, thisYear() - 1, 0, QStringLiteral("anno scorso"));
    writeTarno({});

    ASSERT_TRUE(CaricaParametri());
    // Sections start at index 1, so 20 of them need a list of 21. Codes 21 to 25 are left out.
    EXPECT_EQ(globals().NumeroSezioni, 20);
    ASSERT_EQ(globals().Sezioni.size(), 21);
    for (int s = 1; s <= 20; ++s)
        EXPECT_EQ(globals().Sezioni[s], QStringLiteral("Sezione %1").arg(s));
}

TEST_P(Parametri, NullDescriptionFillsItsSlotAndCounts)
{
    addSection(7, thisYear(), 1, DbValue(Null{}));
    addSection(7, thisYear(), 2, QStringLiteral("  Sezione B  "));
    // CaricaSezioni takes its connection and company from globals(), which CaricaParametri would
    // otherwise have filled from the ini file.
    globals().StringaConnessione = conn();
    globals().CodiceDitta = 7;
    EXPECT_EQ(CaricaSezioni(), 2);
    EXPECT_EQ(globals().NumeroSezioni, 2);
    // Skipping the null row would give a count of 1 and move "Sezione B" into slot 1. The blanks
    // around the stored text are trimmed.
    EXPECT_EQ(globals().Sezioni.mid(1, 2), (QStringList{QString(), QStringLiteral("Sezione B")}));
}

TEST_P(Parametri, NoAnaExactlySGivesOneSectionUnica)
{
    // The row is there in every case, so "Unica" shows that the table was passed over. The count
    // is 1 either way; only the name tells the two apart.
    addSection(7, thisYear(), 1, QStringLiteral("Dal gestionale"));
    const std::pair<const char *, const char *> cases[] = {
        {"NoAna=S", "Unica"},
        {"NoAna=s", "Dal gestionale"},
        {"NoAna=\"S \"", "Dal gestionale"},
        {"NoAna=N", "Dal gestionale"},
    };
    for (const auto &[line, expected] : cases) {
        globals() = Globals{};
        writeTarno(QByteArray(line) + "\r\n");
        ASSERT_TRUE(CaricaParametri()) << line;
        EXPECT_EQ(globals().NumeroSezioni, 1) << line;
        EXPECT_EQ(globals().Sezioni[1], QString::fromUtf8(expected)) << line;
    }
}

TEST_P(Parametri, FailingQueryLeavesNoSections)
{
    // A database without the accounting package's table, after a load that
    // had filled the list.
    globals().Sezioni[1] = QStringLiteral("vecchia");
    globals().NumeroSezioni = 1;
    globals().CodiceDitta = 7;
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE ENTC0000")));
    }
    globals().StringaConnessione = conn();
    EXPECT_EQ(CaricaSezioni(), 0);
    EXPECT_EQ(globals().NumeroSezioni, 0);
    // QStringList(21) is 21 empty strings: the list keeps its size after a failure, so its slots
    // can still be indexed.
    EXPECT_EQ(globals().Sezioni, QStringList(21));

    // An unusable connection string behaves the same.
    globals().StringaConnessione = QStringLiteral("Driver=NESSUNO;Database=x");
    EXPECT_EQ(CaricaSezioni(), 0);
}

TEST_P(Parametri, ReadFailingPartWayLeavesNoSections)
{
    // Three sections whose second description cannot be read, behind a view
    // that keeps the section codes as stored (so that the rows come in index
    // order, one by one, and the walk meets the failure at the second): the
    // first alone is no list of the company's sections.
    for (int s = 1; s <= 3; ++s)
        addSection(7, thisYear(), s, QStringLiteral("Sezione %1").arg(s));
    // The length times 0 is 0 for any description, but ties the expression to the row, so the
    // failure comes when section 2 is read. PostgreSQL then divides by zero; elsewhere ABS gets
    // -9223372036854775808, whose positive counterpart does not fit in 64 bits.
    const QString guasto = Database::engine(conn()) == Engine::PostgreSQL
                               ? QStringLiteral("CAST(1 / (LENGTH(DescrSezione) * 0) AS TEXT)")
                               : QStringLiteral("ABS(LENGTH(DescrSezione) * 0 - 9223372036854775807 - 1)");
    {
        Query q(conn());
        // The table gives up its name to the view, so the loader's query meets the failing column
        // without being changed.
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE ENTC0000 RENAME TO KQ_VERA")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE VIEW ENTC0000 AS SELECT Entita, Anno, Sezione, CASE WHEN Sezione = 2 "
                                          "THEN %1 ELSE DescrSezione END AS DescrSezione FROM KQ_VERA")
                               .arg(guasto)))
            << q.lastError().toStdString();
    }
    globals().StringaConnessione = conn();
    globals().CodiceDitta = 7;
    EXPECT_EQ(CaricaSezioni(), 0);
    EXPECT_EQ(globals().NumeroSezioni, 0);
    EXPECT_EQ(globals().Sezioni, QStringList(21));
    Query q(conn());
    // The view goes first, because it holds the name that the table takes back.
    EXPECT_TRUE(q.exec(QStringLiteral("DROP VIEW ENTC0000")));
    EXPECT_TRUE(q.exec(QStringLiteral("ALTER TABLE KQ_VERA RENAME TO ENTC0000")));
}

TZ_INSTANTIATE_DB_TEST(Parametri);

TEST(Ambiente, StartUpGlobalsFromTheirKeys)
{
    struct Case {
        QByteArray t1;
        int16_t attesa;
    };
    // Halves go to the even neighbour, as for the company code, but out-of-range values are
    // clamped: 99999 becomes 32767, the int16_t maximum, and -40 becomes 0.
    const Case cases[] = {
        {"150", 150}, {"2.5", 2}, {"3.5", 4}, {"12ms", 12}, {"abc", 0},
        {"", 0}, {"99999", 32767}, {"-40", 0},
    };
    for (const Case &c : cases) {
        ScratchFolder folder;
        globals() = Globals{};
        folder.write(QStringLiteral("tarnozt.ini"),
                     "[Ambiente]\r\nZeriradIP40= 10.0.0.40 \r\nZeriradRAL40T1=" + c.t1 + "\r\n");
        folder.write(QStringLiteral("Zerirad.ini"), "[Varie]\r\nParBI=\" /dati/bi \"\r\n");
        CaricaAmbiente();
        EXPECT_EQ(globals().PercorsoIni, folder.file(QStringLiteral("tarnozt.ini")));
        // The ini format keeps blanks inside quotes, so the loader itself has to trim them from
        // ParBI.
        EXPECT_EQ(globals().CartellaBI, QStringLiteral("/dati/bi"));
        EXPECT_EQ(globals().IndirizzoIP40, QStringLiteral("10.0.0.40"));
        EXPECT_EQ(globals().AttesaT1, c.attesa) << c.t1.constData();
        EXPECT_EQ(globals().AttesaT2, 0);
    }
    // This test has no fixture to clean up after it, so it clears globals() itself.
    globals() = Globals{};
}

} // namespace
} // namespace tz
