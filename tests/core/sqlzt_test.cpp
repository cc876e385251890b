#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using namespace tz;

namespace {

class SqlZtTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
    }

    // A piece of a work order; the other columns stay empty.
    void piece(const QString &order, int prog, const DbValue &machine = {}, const DbValue &comment = {},
               const DbValue &metres = {})
    {
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                             "KQ02_MACCHINA, KQ02_COMMENTO, KQ02_MT_LORDI, KQ02_DATA_LAV) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              {order, prog, machine, comment, metres,
                               QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30))}));
    }

    const QString kPieces = QStringLiteral("SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG");
};

TEST_P(SqlZtTest, RitornoGivesTheFirstValueOrTheEmptyText)
{
    piece("2400001", 1, {}, DbValue(), Amount(10));
    piece("2400001", 2, {}, "secondo", Amount(20));
    piece("2400001", 3, {}, "terzo", *Amount::fromDecimalString(u"12.5"));

    struct Case {
        const char *sql;
        DbValue out;
    } cases[] = {
        // No row, a Null first row and a failure all give the empty text, not Null.
        {"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 99", DbValue("")},
        {"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG", DbValue("")},
        {"SELECT MAX(KQ02_COMMENTO) AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG > 99", DbValue("")},
        {"SELECT KQ02_COMMENTO AS Altro FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 2", DbValue("")},
        {"SELEKT 1 AS Ritorno", DbValue("")},
        {"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_NOTABLE", DbValue("")},
        // The first row only; the column name without regard to case.
        {"SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG > 1 ORDER BY KQ02_COD_PROG",
         DbValue("secondo")},
        {"SELECT KQ02_COMMENTO as RITORNO FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3", DbValue("terzo")},
        {"SELECT KQ02_COMMENTO as ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3", DbValue("terzo")},
        // Each value in its column's own type.
        {"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3",
         DbValue(*Amount::fromDecimalString(u"12.5"))},
        {"SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE", DbValue(3)},
        {"SELECT KQ02_DATA_LAV AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1",
         DbValue(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Ritorno(QString::fromLatin1(c.sql)), c.out) << c.sql;
}

TEST_P(SqlZtTest, CheckedFormsTellAFailureFromNoRow)
{
    piece("2400001", 1, {}, DbValue());
    const QString none = QStringLiteral("SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 99");
    const QString nullValue = QStringLiteral("SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE");
    const QString broken = QStringLiteral("SELECT KQ02_COMMENTO AS Ritorno FROM KQ02_PEZZE WHERE");
    const QString noColumn = QStringLiteral("SELECT KQ02_COMMENTO FROM KQ02_PEZZE");

    EXPECT_EQ(RitornoChecked(none), DbValue());
    EXPECT_EQ(RitornoChecked(nullValue), DbValue());
    EXPECT_EQ(RitornoChecked(broken), std::nullopt);
    EXPECT_EQ(RitornoChecked(noColumn), std::nullopt);

    EXPECT_EQ(ElencoRitornoChecked(none, ","), QString());
    EXPECT_EQ(ElencoRitornoChecked(broken, ","), std::nullopt);
    EXPECT_EQ(ElencoRitorno(broken, ","), QString());

    EXPECT_EQ(ContaRecordChecked(none), 0);
    EXPECT_EQ(ContaRecordChecked(broken), std::nullopt);
    EXPECT_EQ(ContaRecord(broken), 0);

    // An update that changes no row ran; a statement in error did not.
    EXPECT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = 99")));
    EXPECT_EQ(EseguiSqlRighe(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = 99")), 0);
    EXPECT_EQ(EseguiSqlRighe(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S'")), 1);
    EXPECT_FALSE(EseguiSql(QStringLiteral("UPDATE KQ02_PEZZE SET WHERE")));
    EXPECT_FALSE(EseguiSql(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_SOSP) VALUES ('too long')")));

    // Without a connection string every helper fails quietly.
    globals().StringaConnessione.clear();
    EXPECT_EQ(Ritorno(QStringLiteral("SELECT 1 AS Ritorno")), DbValue(""));
    EXPECT_EQ(RitornoChecked(QStringLiteral("SELECT 1 AS Ritorno")), std::nullopt);
    EXPECT_FALSE(EseguiSql(QStringLiteral("DELETE FROM KQ02_PEZZE")));
    // ... and another connection can be named explicitly.
    EXPECT_EQ(Ritorno(QStringLiteral("SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE"), {}, conn()), DbValue(1));
}

// A list whose walk meets a row that cannot be read after handing out the
// rows before it is no shorter list: the checked forms fail, the plain ones
// give their empty text, never the values read so far.
TEST_P(SqlZtTest, AListCutShortByARowThatCannotBeReadIsAFailure)
{
    for (int prog : {1, 2, 3})
        piece("2400001", prog, {}, {}, Amount(prog * 10));
    const test::RigaGuasta guasta(conn(), QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_MT_LORDI"),
                                  QStringLiteral("KQ02_COD_PROG = 2"));
    const QString metri =
        QStringLiteral("SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?");
    EXPECT_EQ(ElencoRitornoChecked(metri, ",", {"2400001"}), std::nullopt);
    EXPECT_EQ(ElencoRitornoNoZeroChecked(metri, ",", {"2400001"}), std::nullopt);
    EXPECT_EQ(ElencoRitorno(metri, ",", {"2400001"}), QString());
    EXPECT_EQ(ElencoRitornoNoZero(metri, ",", {"2400001"}), QString());
}

TEST_P(SqlZtTest, ListsJoinTheValuesWithTheirSeparator)
{
    struct Case {
        QList<DbValue> values;
        const char *separator;
        bool noZero;
        QString out;
    } cases[] = {
        {{"A", DbValue(), "B"}, ", ", false, "A, B"},
        {{"", "A"}, ", ", false, "A"},
        // A blank value at the start gets no separator after it.
        {{" ", "A", "B"}, ";", false, " A;B"},
        {{"A", "", "B"}, ",", false, "A,,B"},
        {{}, ",", false, ""},
        {{DbValue(Amount(0)), Amount(5), Amount(0), Amount(7)}, ";", true, "5;7"},
        {{DbValue(*Amount::fromDecimalString(u"12.5")), Amount(0)}, " - ", false, "12,5 - 0"},
        {{DbValue(*Amount::fromDecimalString(u"0.5")), Amount(0)}, " - ", true, "0,5"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ02_PEZZE")));
        for (int i = 0; i < c.values.size(); ++i) {
            const bool money = c.values[i].type() == DbValue::Type::Amount;
            piece("2400001", i + 1, {}, money ? DbValue() : c.values[i], money ? c.values[i] : DbValue());
        }
        const bool money = !c.values.isEmpty() && c.values[0].type() == DbValue::Type::Amount;
        const QString sql = money ? QStringLiteral("SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG")
                                  : kPieces;
        const QString sep = QString::fromLatin1(c.separator);
        EXPECT_EQ(c.noZero ? ElencoRitornoNoZero(sql, sep) : ElencoRitorno(sql, sep), c.out) << c.out.toStdString();
    }
}

TEST_P(SqlZtTest, ContaRecordCountsEveryKindOfStatementExactly)
{
    for (int i = 1; i <= 5; ++i)
        piece(i <= 3 ? "2400001" : "2400002", i, {}, i == 2 ? DbValue("ORDER BY x; --") : DbValue("c"));

    struct Case {
        const char *sql;
        Params params;
        int32_t out;
    } cases[] = {
        {"SELECT * FROM KQ02_PEZZE", {}, 5},
        {"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?", {"2400001"}, 3},
        {"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG DESC", {}, 5},
        {"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG LIMIT 2", {}, 2},
        {"SELECT * FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG LIMIT 10 OFFSET 4", {}, 1},
        {"select KQ02_COD_PROG from KQ02_PEZZE order by 1;  ", {}, 5},
        {"SELECT * FROM KQ02_PEZZE -- all of them", {}, 5},
        {"/* pieces */ SELECT * FROM KQ02_PEZZE WHERE KQ02_COMMENTO <> 'ORDER BY x; --' ORDER BY KQ02_COD_PROG", {}, 4},
        {"SELECT KQ02_COD_NUMERO_KQ01, COUNT(*) FROM KQ02_PEZZE GROUP BY KQ02_COD_NUMERO_KQ01 ORDER BY 2", {}, 2},
        {"SELECT DISTINCT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE ORDER BY KQ02_COD_NUMERO_KQ01", {}, 2},
        {"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_PROG < 3 UNION ALL "
         "SELECT KQ02_COD_PROG FROM KQ02_PEZZE ORDER BY 1",
         {}, 7},
        {"WITH w AS (SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_PROG > ?) SELECT * FROM w", {3}, 2},
        {"SELECT a.KQ02_COD_PROG, b.KQ02_COD_PROG FROM KQ02_PEZZE a JOIN KQ02_PEZZE b "
         "ON a.KQ02_COD_NUMERO_KQ01 = b.KQ02_COD_NUMERO_KQ01",
         {}, 13},
        {"SELECT * FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 99", {}, 0},
        {"SELECT COUNT(*) FROM KQ02_PEZZE", {}, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ContaRecord(QString::fromLatin1(c.sql), c.params), c.out) << c.sql;
    // A statement that is not a query is run as it is and counted by its rows.
    const QString pragma = engine() == Engine::SQLite ? QStringLiteral("PRAGMA table_info(KQ10_MEMORIA)")
                                                      : QStringLiteral("SHOW search_path");
    EXPECT_EQ(ContaRecord(pragma), engine() == Engine::SQLite ? 2 : 1);
}

TEST_P(SqlZtTest, HostileValuesTravelAsParametersAndComeBackUnchanged)
{
    const QStringList hostile = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'; DROP TABLE KQ02_PEZZE; --"),
        QStringLiteral("100%"),
        QStringLiteral("a_b"),
        QStringLiteral("\\'\\"),
        QStringLiteral("\"?\" :x $1"),
        QStringLiteral("Già è €"),
    };
    m_folder->write(QStringLiteral("TarnoZT.ini"),
                    ("[DataBase]\r\nConnessioneBis=" + conn() + "\r\n").toUtf8());
    int prog = 0;
    for (const QString &v : hostile) {
        ++prog;
        piece("24'%_x", prog, QStringLiteral("M'%_%1").arg(prog), v);
        const QString by = QStringLiteral("FROM KQ02_PEZZE WHERE KQ02_COMMENTO = ?");
        EXPECT_EQ(Ritorno("SELECT KQ02_COMMENTO AS Ritorno " + by, {v}), DbValue(v));
        EXPECT_EQ(RitornoBis("SELECT KQ02_COMMENTO AS Ritorno " + by, {v}), DbValue(v));
        EXPECT_EQ(ElencoRitorno("SELECT KQ02_COMMENTO AS Ritorno " + by, QStringLiteral("|"), {v}), v);
        EXPECT_EQ(ElencoRitornoNoZero("SELECT KQ02_COMMENTO AS Ritorno " + by, QStringLiteral("|"), {v}), v);
        EXPECT_EQ(ContaRecord("SELECT * " + by, {v}), 1) << v.toStdString();
        EXPECT_EQ(EseguiSqlRighe(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_COMMENTO2 = ? WHERE KQ02_COMMENTO = ?"),
                                 {v, v}),
                  1);
        EXPECT_EQ(Ritorno(QStringLiteral("SELECT KQ02_COMMENTO2 AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = ?"),
                          {prog}),
                  DbValue(v));
    }
    // "%" and "_" match themselves only, with the pattern the dialect escapes.
    piece("2400009", 1, {}, "1000");
    const Dialect d = Database::dialect(conn());
    EXPECT_EQ(ContaRecord("SELECT * FROM KQ02_PEZZE WHERE " + d.likeInsensitive(QStringLiteral("KQ02_COMMENTO")),
                          {Dialect::likePattern(QStringLiteral("100%"), LikeMode::Exact)}),
              1);

    EXPECT_EQ(MacchineDispo(QStringLiteral("24'%_x")), QStringLiteral("M'%_1, M'%_2, M'%_3, M'%_4, M'%_5, M'%_6, M'%_7"));
    EXPECT_EQ(MacchineDispo(QStringLiteral("'; DROP TABLE KQ02_PEZZE; --")), QString());
    EXPECT_EQ(MacchineDispo(QStringLiteral("24%")), QString());
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ02_PEZZE")), hostile.size() + 1);
}

TEST_P(SqlZtTest, RitornoBisReadsTheSecondDatabaseNamedInTheSettings)
{
    piece("2400001", 1, {}, "principale");
    const QString sql = QStringLiteral("SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE");

    // No settings file, then a section without the key, then an empty key.
    EXPECT_EQ(RitornoBis(sql), DbValue(""));
    EXPECT_EQ(RitornoBisChecked(sql), std::nullopt);
    m_folder->write(QStringLiteral("TarnoZT.ini"), "[DataBase]\r\nConnessione=" + conn().toUtf8() + "\r\n");
    EXPECT_EQ(RitornoBis(sql), DbValue(""));
    m_folder->write(QStringLiteral("TarnoZT.ini"), "[DataBase]\r\nConnessioneBis=\r\n");
    EXPECT_EQ(RitornoBis(sql), DbValue(""));
    // A second database that cannot be reached.
    m_folder->write(QStringLiteral("TarnoZT.ini"), "[DATABASE]\r\nconnessionebis=Driver=QNONE;Database=x\r\n");
    EXPECT_EQ(RitornoBis(sql), DbValue(""));

    // The key is read at every call: a second database with its own rows.
    test::ScratchDatabase second(engine());
    ASSERT_TRUE(EseguiSql(QStringLiteral("CREATE TABLE KQ02_PEZZE (KQ02_COD_PROG NUMERIC(19,4))"), {},
                          second.connectionString()));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ02_PEZZE VALUES (1), (2)"), {}, second.connectionString()));
    m_folder->write(QStringLiteral("TarnoZT.ini"),
                    "[DataBase]\r\nConnessioneBis=" + second.connectionString().toUtf8() + "\r\n");
    EXPECT_EQ(RitornoBis(sql), DbValue(2));
    EXPECT_EQ(Ritorno(sql), DbValue(1));
}

TEST_P(SqlZtTest, DataSqlWritesTheEnginesDateLiteral)
{
    const QDateTime when(QDate(2024, 3, 15), QTime(17, 45, 10));
    const QString sqlLiteral = engine() == Engine::PostgreSQL ? QStringLiteral(" '20240315' ")
                                                              : QStringLiteral(" '2024-03-15 00:00:00' ");
    EXPECT_EQ(DataSql(when, QStringLiteral("SQL")), sqlLiteral);
    EXPECT_EQ(DataSql(when.date(), QStringLiteral("SQL")), sqlLiteral);
    EXPECT_EQ(DataSql(when, QStringLiteral("sql")), QStringLiteral(" #03/15/2024# "));
    EXPECT_EQ(DataSql(when, QStringLiteral("Access")), QStringLiteral(" #03/15/2024# "));

    // The literal compares with the stored dates of either engine.
    piece("2400001", 1);
    const QString from = "SELECT * FROM KQ02_PEZZE WHERE KQ02_DATA_LAV >=" + DataSql(when, "SQL");
    EXPECT_EQ(ContaRecord(from), 1);
    EXPECT_EQ(ContaRecord("SELECT * FROM KQ02_PEZZE WHERE KQ02_DATA_LAV <" + DataSql(when, "SQL")), 0);
    EXPECT_EQ(ContaRecord("SELECT * FROM KQ02_PEZZE WHERE KQ02_DATA_LAV >=" +
                          DataSql(when.addDays(1), "SQL")),
              0);
}

TEST_P(SqlZtTest, MacchineDispoListsTheMachinesOfAWorkOrder)
{
    EXPECT_EQ(MacchineDispo(QStringLiteral("2400001")), QString());
    piece("2400001", 1, "M2");
    piece("2400001", 2, "M1");
    piece("2400001", 3, "M2");
    piece("2400002", 1, "M9");
    EXPECT_EQ(MacchineDispo(QStringLiteral("2400001")), QStringLiteral("M1, M2"));
    EXPECT_EQ(MacchineDispo(QStringLiteral("  2400001 ")), QStringLiteral("M1, M2"));
    EXPECT_EQ(MacchineDispo(QStringLiteral("2400002")), QStringLiteral("M9"));
    // Pieces of a work order an importer stored with a blank after its code
    // carry the code so.
    piece("2400003 ", 1, "M5");
    piece("2400003 ", 2, "M4");
    EXPECT_EQ(MacchineDispo(QStringLiteral("2400003")), QStringLiteral("M4, M5"));
    // A piece without its machine is an empty entry, first on either engine.
    piece("2400001", 4);
    EXPECT_EQ(MacchineDispo(QStringLiteral("2400001")), QStringLiteral(", M1, M2"));
    // A work order kept under both spellings is two work orders, each with
    // the machines of its own pieces; one kept under one spelling has those
    // of its pieces under either.
    for (const char *dispo : {"2400005", "2400005 ", "2400006"})
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES (?)"),
                              {QString::fromLatin1(dispo)}));
    piece("2400005", 1, "M6");
    piece("2400005 ", 1, "M7");
    piece("2400006", 1, "M8");
    piece("2400006 ", 2, "M3");
    const struct {
        const char *dispo, *macchine;
    } gemelle[] = {{"2400005", "M6"}, {"2400005 ", "M7"}, {"2400006", "M3, M8"}};
    for (const auto &g : gemelle)
        EXPECT_EQ(MacchineDispo(QString::fromLatin1(g.dispo)), QString::fromLatin1(g.macchine)) << g.dispo;

    // One machine written two ways is one entry, as the database has always
    // compared codes: letter case and blanks after it make no other machine.
    struct Caso {
        const char *nome;
        QList<DbValue> macchine;
        const char *elenco;
    };
    const Caso casi[] = {
        {"a blank after it", {DbValue("M1"), DbValue("M1 "), DbValue("M2")}, "M1, M2"},
        {"only with a blank", {DbValue("M3 "), DbValue("M1")}, "M1, M3"},
        {"small letters", {DbValue("m1"), DbValue("M1"), DbValue("M2")}, "M1, M2"},
        {"small letters and a blank", {DbValue("m1 "), DbValue("M1")}, "M1"},
        {"blanks only and none", {DbValue(), DbValue("  "), DbValue("M1")}, ", , M1"},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString dispo = QStringLiteral("25%1").arg(++n, 5, 10, QLatin1Char('0'));
        int prog = 0;
        for (const DbValue &m : c.macchine)
            piece(dispo, ++prog, m);
        const QString elenco = MacchineDispo(dispo);
        // Which of the two ways is shown is the database's choice.
        EXPECT_EQ(elenco.toUpper(), QString::fromLatin1(c.elenco));
    }
}

TEST_P(SqlZtTest, HelpersInsideALoopLeaveTheCallersRowsAlone)
{
    for (int i = 1; i <= 50; ++i)
        piece("2400001", i, QStringLiteral("M%1").arg(i % 3));
    // The caller walks its rows on the same shared connection and asks a
    // helper for every row: no row of the outer loop may be lost.
    Query outer(conn());
    ASSERT_TRUE(outer.exec(QStringLiteral("SELECT KQ02_COD_PROG FROM KQ02_PEZZE ORDER BY KQ02_COD_PROG")));
    int seen = 0;
    while (outer.next()) {
        ++seen;
        const DbValue prog = outer.value(0);
        EXPECT_EQ(NullInLong(Ritorno(QStringLiteral("SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE "
                                                    "WHERE KQ02_COD_PROG = ?"),
                                     {prog})),
                  seen);
        EXPECT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = ?"),
                              {prog}));
    }
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ02_PEZZE WHERE KQ02_SOSP = 's'")), 50);

    // The helper may even run the very statement the caller is walking.
    const QString from = QStringLiteral("SELECT KQ02_COD_PROG AS Ritorno FROM KQ02_PEZZE "
                                        "WHERE KQ02_COD_PROG >= ? ORDER BY KQ02_COD_PROG");
    Query same(conn());
    ASSERT_TRUE(same.exec(from, {1}));
    seen = 0;
    while (same.next()) {
        ++seen;
        EXPECT_EQ(NullInLong(same.value(0)), seen);
        EXPECT_EQ(NullInLong(Ritorno(from, {seen + 1})), seen < 50 ? seen + 1 : 0);
    }
    EXPECT_EQ(seen, 50);
}

TEST_P(SqlZtTest, AStatementRunAgainFollowsAChangedTable)
{
    const QString sql = QStringLiteral("SELECT ZZ_VALORE AS Ritorno FROM ZZ_PROVA WHERE ZZ_CHIAVE = ?");
    ASSERT_TRUE(EseguiSql(QStringLiteral("CREATE TABLE ZZ_PROVA (ZZ_CHIAVE INTEGER, ZZ_VALORE %1)")
                              .arg(engine() == Engine::SQLite ? "MONEY" : "NUMERIC(19,4)")));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO ZZ_PROVA VALUES (1, 12.5)")));
    EXPECT_EQ(Ritorno(sql, {1}), DbValue(*Amount::fromDecimalString(u"12.5")));
    // Dropped and made again with another type, between two runs of the same text.
    ASSERT_TRUE(EseguiSql(QStringLiteral("DROP TABLE ZZ_PROVA")));
    ASSERT_TRUE(EseguiSql(QStringLiteral("CREATE TABLE ZZ_PROVA (ZZ_CHIAVE INTEGER, ZZ_VALORE TEXT)")));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO ZZ_PROVA VALUES (1, '12.5')")));
    EXPECT_EQ(Ritorno(sql, {1}), DbValue("12.5"));
    // A wrong number of values fails without spoiling the next run.
    EXPECT_EQ(RitornoChecked(sql, {1, 2}), std::nullopt);
    EXPECT_EQ(RitornoChecked(sql), std::nullopt);
    EXPECT_EQ(Ritorno(sql, {1}), DbValue("12.5"));
}

TEST_P(SqlZtTest, HelpersInsideAnOpenTransactionRunInIt)
{
    const QString count = QStringLiteral("SELECT COUNT(*) AS Ritorno FROM KQ02_PEZZE");
    const QString add = QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES (?, ?)");
    for (const bool commit : {false, true}) {
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.exec(add, {"2400001", 1}));
            // The helpers read the transaction's uncommitted row, and write
            // inside it: also the row it holds, without waiting on its lock.
            EXPECT_EQ(Ritorno(count), DbValue(1));
            EXPECT_EQ(EseguiSqlRighe(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_SOSP = 'S' WHERE KQ02_COD_PROG = ?"),
                                     {1}),
                      1);
            EXPECT_TRUE(EseguiSql(add, {"2400001", 2}));
            // A helper's statement that fails, fails alone.
            EXPECT_FALSE(EseguiSql(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_SOSP) VALUES ('too long')")));
            EXPECT_EQ(ContaRecordChecked(QStringLiteral("SELECT * FROM KQ02_PEZZE WHERE KQ02_SOSP = 'S'")), 1);
            EXPECT_TRUE(tx.ok());
            if (commit) {
                ASSERT_TRUE(tx.commit());
            }
        }
        // The helpers' writes went with the transaction: rolled back, then committed.
        EXPECT_EQ(Ritorno(count), DbValue(commit ? 2 : 0)) << commit;
        EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ02_PEZZE WHERE KQ02_SOSP = 'S'")), commit ? 1 : 0);
    }
}

// Every call works as on a connection of its own: one the server dropped
// (a restart, an administrator ending it, a network cut) fails the call
// that meets it, and the next call opens a new one instead of failing for
// the rest of the session.
TEST_P(SqlZtTest, AConnectionTheServerDroppedIsOpenedAgain)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "a file database has no server to drop it";
    const int32_t pid = NullInLong(Ritorno(QStringLiteral("SELECT pg_backend_pid() AS Ritorno")));
    ASSERT_GT(pid, 0);
    {
        QSqlDatabase admin = Database::openDedicated(conn(), QStringLiteral("tz-test-admin"));
        ASSERT_TRUE(admin.isOpen());
        QSqlQuery q(admin);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid))) << q.lastError().text().toStdString();
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tz-test-admin"));
    EXPECT_FALSE(RitornoChecked(QStringLiteral("SELECT 1 AS Ritorno")).has_value()); // the call that meets it
    struct Caso {
        const char *nome;
        std::function<bool()> riesce;
    };
    const Caso casi[] = {
        {"Ritorno", [] { return NullInLong(Ritorno(QStringLiteral("SELECT 2 AS Ritorno"))) == 2; }},
        {"ContaRecord", [] { return ContaRecordChecked(QStringLiteral("SELECT 1 UNION ALL SELECT 2")) == 2; }},
        {"EseguiSql", [] { return EseguiSql(QStringLiteral("UPDATE KQ10_MEMORIA SET KQ10_VALORE = 1 WHERE 1 = 0")); }},
    };
    for (const Caso &c : casi)
        EXPECT_TRUE(c.riesce()) << c.nome;
    EXPECT_NE(NullInLong(Ritorno(QStringLiteral("SELECT pg_backend_pid() AS Ritorno"))), pid);
}

TZ_INSTANTIATE_DB_TEST(SqlZtTest);

} // namespace
