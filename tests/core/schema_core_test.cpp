/*
 * Runs the declared core tables, indexes and triggers against a live database and checks what that
 * database then does with rows. Each test starts from the set-up of the fixture, writes through
 * Query, EseguiSql or Transaction on the fixture's connection name, and reads the result back with
 * a fresh question. The tests of the completion first turn part of the structure back to an older
 * shape by hand, then call SchemaRegistry::ensure and look into the engine's own catalogue. The
 * later tests follow KQ02_VERSIONE, a count on each piece that triggers move when the piece or its
 * defect rows change. Where PostgreSQL and SQLite differ, engine() chooses the SQL or the expected
 * value.
 */
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "core/versionepezza.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QSet>
#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

using namespace tz;

namespace {

class CoreSchemaTest : public test::DbTest {
protected:
    // The tests use the core tables at once without making them, so they all depend on this step.
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
    }

    // Asks the database, not the registry, so that the declared and the real structure can be set
    // against each other. Names are upper-cased because PostgreSQL folds unquoted names to lower
    // case. A failed query gives an empty list, which the size check of the caller then reports.
    QStringList columnsOf(const QString &table)
    {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(Database::dialect(conn()).columnsQuery(), {table}));
        while (q.next())
            out << q.value(0).text().toUpper();
        return out;
    }

    // Runs an insert; true when the database took the row.
    bool insert(const QString &sql, const Params &params, bool *duplicate = nullptr)
    {
        Query q(conn());
        const bool ok = q.exec(sql, params);
        // The reason of a refusal is known to the query object, which ends with this function, so
        // it has to be asked here. Callers interested only in acceptance leave the pointer null.
        if (duplicate)
            *duplicate = q.failedOnDuplicate();
        return ok;
    }
};

// For each table this compares the registry's order, the columns the database reports and the
// columns of the definition. The number of columns is a lower bound, so appended columns pass.
// Each entry also names its last core column: one put in anywhere before it, say at position 5 of
// KQ10 to KQ12's neighbours, would shift that name and fail.
TEST_P(CoreSchemaTest, TablesHaveTheirColumnsInOrder)
{
    // Other areas append the further columns they store in these tables, so
    // the core columns are the first ones. KQ03 gains the database-given
    // KQ03_ID at the end; KQ04's id keeps its place as the database-given id.
    struct Case {
        const char *table;
        int columns;
        QList<QPair<int, const char *>> at; // 1-based position, column
    } cases[] = {
        {"KQ01_SCHEDE", 70, {{1, "KQ01_STATO"}, {2, "KQ01_COD_NUMERO_KQ02"}, {3, "KQ01_DATA"}, {60, "KQ01_BOLLAD"},
                            {70, "KQ01_PRNPESO"}}},
        {"KQ02_PEZZE", 43, {{1, "KQ02_STATO"}, {3, "KQ02_COD_PROG"}, {30, "KQ02_NUM_PACKL_KQ04"}, {42, "KQ02_MACCHINA"},
                           {43, "KQ02_COMMENTO3"}}},
        {"KQ02_PEZZE_ELIMINATE", 3, {{1, "KQ02E_COD_NUMERO_KQ01"}, {3, "KQ02E_VERSIONE"}}},
        {"KQ02_PEZZE_TRATTENUTE", 4, {{1, "KQ02T_COD_NUMERO_KQ01"}, {3, "KQ02T_RIGA"}, {4, "KQ02T_VERSIONE"}}},
        {"KQ03_DIFETTI", 13, {{1, "KQ03_STATO"}, {12, "KQ03_NOTE"}, {13, "KQ03_ID"}}},
        {"KQ04_PACKINGLIST", 18, {{1, "KQ04_STATO"}, {2, "KQ04_NUM_PACKL_KQ02"}, {18, "KQ04_N_FATT2"}}},
        {"KQ05_PROVE", 8, {{2, "KQ05_CODNUMERO_KQ02"}, {8, "KQ05_FATTURATA"}}},
        {"KQ06_OPERATORI", 10, {{2, "KQ06_OPERATORE_KQ02"}, {6, "KQ06_PWD"}, {10, "KQ06_ARCHIVIATO"}}},
        {"KQ07_TLNM", 4, {{1, "KQ07_NUMP_PACKL"}, {4, "KQ07_U_DATA"}}},
        {"KQ08_TABDIFETTI", 10, {{3, "KQ08_GRPDIF"}, {4, "KQ08_CODDIF"}, {10, "KQ08_S"}}},
        {"KQ09_DESCLING", 7, {{1, "KQ09_CODICE_KQ08"}, {7, "KQ09_DESC3"}}},
        {"KQ10_MEMORIA", 2, {{1, "KQ10_VARIABILE"}, {2, "KQ10_VALORE"}}},
        {"KQ11_NORME", 40, {{1, "KQ11_CODICE_KQ12"}, {19, "KQ11_CRITSCELTA"}, {40, "KQ11_CARTE5"}}},
        {"KQ12_CliNorm", 3, {{1, "KQ12_CODNORM_KQ11"}, {2, "KQ12_CODCLI_KQ01"}, {3, "KQ12_LINGUA"}}},
    };
    const QList<TableDef> core = SchemaRegistry::instance().tables(QStringLiteral("core"));
    ASSERT_GE(core.size(), 13);
    int i = 0;
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        // The index walks the registry's list in step with the cases, so a new core table needs
        // its entry at the same place here as in the set-up order.
        EXPECT_EQ(core[i++].name, table) << "set-up order";
        const QStringList cols = columnsOf(table);
        // Stops the test before the loop below would index past the end of the reported columns.
        ASSERT_GE(cols.size(), c.columns) << c.table;
        // Every core column is declared once, spelled as given.
        const TableDef *def = SchemaRegistry::instance().table(table);
        ASSERT_TRUE(def);
        for (int k = 0; k < c.columns; ++k)
            EXPECT_EQ(cols[k], def->columns[k].name.toUpper()) << c.table << " column " << k + 1;
        // Positions are written from 1 and the list counts from 0, so position 70 of KQ01_SCHEDE
        // is columns[69].
        for (const auto &[pos, name] : c.at)
            EXPECT_EQ(def->columns[pos - 1].name.toUpper(), QString::fromLatin1(name)) << c.table;
        // A row with every column empty is accepted.
        EXPECT_TRUE(EseguiSql(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table))) << c.table;
    }
    // The comparisons above upper-case both sides and can't see a change of spelling. These two
    // pin the mixed case as it is declared; columns[2] is position 3 of the table above,
    // columns[18] position 19.
    EXPECT_EQ(SchemaRegistry::instance().table(QStringLiteral("KQ08_TABDIFETTI"))->columns[2].name, "KQ08_GrpDif");
    EXPECT_EQ(SchemaRegistry::instance().table(QStringLiteral("KQ11_NORME"))->columns[18].name, "KQ11_critscelta");
}

TEST_P(CoreSchemaTest, TypesWidthsAndCase)
{
    // Texts compare without regard to case.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_STATO, KQ01_COD_NUMERO_KQ02) VALUES (?, ?)"),
                          {"S", "2400001"}));
    // The stored value is 'S' and the question asks for 's', so an ordinary comparison of bytes
    // would count 0 here.
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ01_SCHEDE WHERE KQ01_STATO = 's'")), 1);
    // The same question with a bound value and lower-case names: the rule has to hold for a
    // parameter as it does for a literal in the text.
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM kq01_schede WHERE kq01_stato = ?"), {"s"}), 1);

    // Limits are tried from both sides: 255 characters pass and 256 fail for KQ06_PWD, 250 pass
    // and 251 fail for KQ02_COMMENTO. Eight è take 16 bytes in UTF-8 and must still fit in the
    // column that refuses nine digits.
    struct Case {
        const char *sql;
        DbValue value;
        bool accepted;
    } cases[] = {
        {"INSERT INTO KQ01_SCHEDE (KQ01_STATO) VALUES (?)", "AB", false},
        {"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES (?)", "123456789", false},
        {"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES (?)", "èèèèèèèè", true}, // characters, not bytes
        {"INSERT INTO KQ06_OPERATORI (KQ06_PWD) VALUES (?)", QString(255, u'h'), true},
        {"INSERT INTO KQ06_OPERATORI (KQ06_PWD) VALUES (?)", QString(256, u'h'), false},
        {"INSERT INTO KQ02_PEZZE (KQ02_COMMENTO) VALUES (?)", QString(250, u'c'), true},
        {"INSERT INTO KQ02_PEZZE (KQ02_COMMENTO) VALUES (?)", QString(251, u'c'), false},
        // The customer code of the customer parameters is a number, not a text.
        {"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01) VALUES (?)", "ABC", false},
        {"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01) VALUES (?)", 2414, true},
        {"INSERT INTO KQ10_MEMORIA (KQ10_VALORE) VALUES (?)", *Amount::fromDecimalString(u"-12345678901.2345"), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(insert(QString::fromLatin1(c.sql), {c.value}), c.accepted) << c.sql;

    // No condition is needed because the loop stored a single row in this table. The sign and all
    // four decimals have to come back unchanged.
    EXPECT_EQ(Ritorno(QStringLiteral("SELECT KQ10_VALORE AS Ritorno FROM KQ10_MEMORIA")),
              DbValue(*Amount::fromDecimalString(u"-12345678901.2345")));
    // The refused "ABC" left no row behind, so the value read is 2414. It was bound as an integer
    // and is expected back as an Amount.
    EXPECT_EQ(Ritorno(QStringLiteral("SELECT KQ12_CodCli_KQ01 AS Ritorno FROM KQ12_CliNorm")), DbValue(Amount(2414)));
}

TEST_P(CoreSchemaTest, KeysTheProgramNumbersAreUnique)
{
    // "same" repeats the key of "first", in another letter case or as another type where that is
    // possible: "24a0001" against "24A0001", Amount(1) against 1. "other" has to be accepted. For
    // KQ02_PEZZE it keeps number 1 and changes only the work order, so a unique index on the
    // number alone would fail the test.
    struct Case {
        const char *sql;
        Params first, same, other;
    } cases[] = {
        {"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02) VALUES (?)", {"24A0001"}, {"24a0001"}, {"24A0002"}},
        {"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES (?, ?)",
         {"2400001", 1}, {"2400001", Amount(1)}, {"2400002", 1}},
        {"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02) VALUES (?)", {"ROSSI"}, {"rossi"}, {"BIANCHI"}},
        {"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12) VALUES (?)", {"N1"}, {"n1"}, {"N2"}},
        {"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01) VALUES (?)", {2414}, {2414}, {2415}},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        bool duplicate = false;
        EXPECT_TRUE(insert(sql, c.first)) << c.sql;
        EXPECT_FALSE(insert(sql, c.same, &duplicate)) << c.sql;
        // A refusal alone could have another cause, such as a wrong type, so the database must
        // also name it as a duplicate.
        EXPECT_TRUE(duplicate) << c.sql;
        // Besides the free key, this shows that the connection takes statements again after a
        // refused one.
        EXPECT_TRUE(insert(sql, c.other)) << c.sql;
    }
    // Rows without a key are not numbered rows: several may stay empty.
    EXPECT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_STATO) VALUES ('A')")));
    EXPECT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_STATO) VALUES ('A')")));
}

// A database an older release made holds the packing-list index with Null
// numbers where PostgreSQL puts them by default (last): the completion makes
// the one that keeps them first, as SQLite does, and drops the older one
// (every piece written paid for both).
TEST_P(CoreSchemaTest, TheCompletionKeepsAListsPiecesWithoutANumberFirstInItsIndex)
{
    using namespace Qt::StringLiterals;
    const bool pg = engine() == Engine::PostgreSQL;
    Query q(conn());
    // Turns the table back to the older state: the index declared now is missing, and the older
    // one stands under its own name with the engine's default place for Null.
    ASSERT_TRUE(q.exec(u"DROP INDEX KQ02_IX_PACKL_NUMERO"_s));
    ASSERT_TRUE(q.exec(u"CREATE INDEX KQ02_IX_PACKL_PEZZA ON KQ02_PEZZE (KQ02_NUM_PACKL_KQ04, KQ02_NUM_PEZZA)"_s));
    QStringList errori;
    // One call has two things to do here, make the missing index and remove the one that is left
    // over. Its messages are joined into the failure text.
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), u"core"_s, &errori)) << errori.join(u'\n').toStdString();
    // Each engine is asked through its own catalogue. PostgreSQL keeps unquoted names in lower
    // case, hence the lower-case patterns, and current_schema() keeps out tables of the same name
    // in other schemas. SQLite keeps names as they were written.
    const QString indici = pg ? u"SELECT indexname, indexdef FROM pg_indexes WHERE tablename = 'kq02_pezze' "
                                u"AND schemaname = current_schema() AND indexname LIKE 'kq02_ix_packl%'"_s
                              : u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'KQ02_PEZZE' "
                                u"AND name LIKE 'KQ02_IX_PACKL%'"_s;
    ASSERT_TRUE(q.exec(indici));
    QStringList trovati;
    while (q.next())
        trovati << q.value(0).text().toUpper() + u": "_s + q.value(1).text().toUpper();
    // Two entries would mean that the older index stayed beside the new one, none that the new one
    // wasn't made.
    ASSERT_EQ(trovati.size(), 1) << trovati.join(u'\n').toStdString();
    EXPECT_TRUE(trovati.first().startsWith(u"KQ02_IX_PACKL_NUMERO: "_s)) << trovati.first().toStdString();
    // The two sides agree in both directions. PostgreSQL writes NULLS FIRST out because it isn't
    // the default of an ascending key, so it must be found there. SQLite sorts Null first by
    // itself, and there the words must be absent.
    EXPECT_EQ(trovati.first().contains(u"KQ02_NUM_PEZZA NULLS FIRST"_s), pg) << trovati.first().toStdString();
}

TEST_P(CoreSchemaTest, TheDatabaseGivesPackingListAndDefectIds)
{
    // Stores a list without giving its id and takes the id from RETURNING, in the same statement.
    // Asking for the highest id afterwards could return the row of somebody else.
    auto newList = [&] {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_STATO, KQ04_N_BOLLA) VALUES (?, ?) "
                                          "RETURNING KQ04_NUM_PACKL_KQ02"),
                           {"A", "0"}))
            << q.lastError().toStdString();
        EXPECT_TRUE(q.next());
        return q.value(0);
    };
    const DbValue first = newList();
    const DbValue second = newList();
    // Both ids are read with integer() below, so the type is settled first.
    ASSERT_EQ(first.type(), DbValue::Type::Integer);
    // Only the order is required, not a step of one: ids the database gives may leave gaps.
    EXPECT_GT(second.integer(), first.integer());

    // Pieces point to the list through a money column.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                         "KQ02_NUM_PACKL_KQ04) VALUES (?, ?, ?)"),
                          {"2400001", 1, Amount(static_cast<long long>(second.integer()))}));
    // The id is an integer and the piece holds it as an Amount, so the join succeeds only if the
    // two kinds compare by value.
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ02_PEZZE JOIN KQ04_PACKINGLIST "
                                         "ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 WHERE KQ04_NUM_PACKL_KQ02 = ?"),
                          {second}),
              1);

    // The same defect row is stored twice on purpose. Nothing but KQ03_ID tells the two apart, and
    // the ids have to be 1 and 2 in the order of storing.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES (?, ?)"),
                          {"2400001", 1}));
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES (?, ?)"),
                          {"2400001", 1}));
    EXPECT_EQ(ElencoRitorno(QStringLiteral("SELECT KQ03_ID AS Ritorno FROM KQ03_DIFETTI ORDER BY KQ03_ID"), ","), "1,2");
}

// Two workstations numbering pieces of the same work order at once, each in
// its own transaction: no number is ever given twice and none is lost.
TEST_P(CoreSchemaTest, ConcurrentNumberingNeverGivesANumberTwice)
{
    // Three workers with 60 pieces each make 180 rows; the checks at the end use the product, so
    // both figures can be changed freely as long as the numbers stay under the 7000 of the
    // condition.
    constexpr int kWorkers = 3;
    constexpr int kEach = 60;
    // Read once here, so the threads share only a name and don't call into the fixture.
    const QString connection = conn();
    // Failures are counted, not asserted, inside the threads: an ASSERT there would only leave the
    // lambda. The counter is atomic because all workers add to it.
    std::atomic<int> failures{0};
    auto worker = [&](int id) {
        for (int i = 0; i < kEach; ++i) {
            // No retry: a number taken twice would show as a refused insert.
            Transaction tx(connection);
            // Asking for the number and storing its row belong to one transaction. Split in two,
            // another worker could read the same highest number in between.
            auto n = tx.nextNumber(QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_PROG"),
                                   QStringLiteral("KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG < 7000"), {"2400001"});
            if (n)
                tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MACCHINA) "
                                       "VALUES (?, ?, ?)"),
                        {"2400001", static_cast<long long>(*n), QStringLiteral("W%1").arg(id)});
            // The result of the insert isn't looked at here. A row that was lost all the same
            // would show in the counts taken after the threads have ended.
            if (!n || !tx.commit())
                ++failures;
        }
        Database::closeThreadConnections();
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w)
        threads.emplace_back(worker, w);
    // The counts below are right only when every worker has finished its last commit.
    for (auto &t : threads)
        t.join();

    EXPECT_EQ(failures.load(), 0);
    // The three figures work together: 180 rows, 180 different numbers and a highest number of 180
    // leave only 1 to 180 without a gap. A number given twice would lower the second figure, a
    // lost one would raise the third above the first.
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT * FROM KQ02_PEZZE")), kWorkers * kEach);
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT DISTINCT KQ02_COD_PROG FROM KQ02_PEZZE")), kWorkers * kEach);
    EXPECT_EQ(NullInLong(Ritorno(QStringLiteral("SELECT MAX(KQ02_COD_PROG) AS Ritorno FROM KQ02_PEZZE"))),
              kWorkers * kEach);
    // Both workstations took part.
    EXPECT_EQ(ContaRecord(QStringLiteral("SELECT DISTINCT KQ02_MACCHINA FROM KQ02_PEZZE")), kWorkers);
}

// "Highest + 1" of a number kept as text counts by value, not by letters:
// after "9" comes "10", and after "10" comes "11".
TEST_P(CoreSchemaTest, NextNumberOfATextColumnCountsByValue)
{
    // Sorted by letters, "9" would be the highest of these, and the next number would be 10, which
    // is already taken.
    for (const char *line : {"1", "2", "9", "10"})
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES (?, ?)"),
                              {"2400001", line}));
    // A text that isn't a number may stand in the same column. It must neither stop the question
    // nor take part in the highest value.
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES (?, ?)"),
                          {"2400001", "x"}));
    Transaction tx(conn());
    // Nothing is stored between the two questions, so they don't influence each other: the highest
    // value here is 10, and the answer 11.
    EXPECT_EQ(tx.nextNumber(QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_COD_SPROVA"),
                            QStringLiteral("KQ05_CODNUMERO_KQ02 = ?"), {"2400001"}),
              11);
    // This work order has no rows at all, and numbering then starts from 1.
    EXPECT_EQ(tx.nextNumber(QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_COD_SPROVA"),
                            QStringLiteral("KQ05_CODNUMERO_KQ02 = ?"), {"2400009"}),
              1);
}

// A database completed from an older release, whose count triggers ran for
// each defect row, takes the ones declared now ("Completa struttura
// database"): PostgreSQL's run once per statement, SQLite's say what is
// declared; a statement writing three defect rows of a piece still moves
// its count, on PostgreSQL once; and a piece deleted and stored again under
// its key starts above the count the deleted one held.
TEST_P(CoreSchemaTest, TheCompletionReplacesOlderCountTriggers)
{
    using namespace Qt::StringLiterals;
    const bool pg = engine() == Engine::PostgreSQL;
    Query q(conn());
    // The body of the older triggers: one step of the count for each defect row. The placeholder
    // takes NEW or OLD, COALESCE lets an empty count start from 0, and the closing semicolon is
    // needed inside the BEGIN and END of both engines.
    const QString vecchio = u"UPDATE KQ02_PEZZE SET KQ02_VERSIONE = COALESCE(KQ02_VERSIONE, 0) + 1 WHERE "
                            u"KQ02_COD_NUMERO_KQ01 = %1.KQ03_COD_NUMERO_KQ02 AND KQ02_COD_PROG = %1.KQ03_COD_PROG;"_s;
    // Each entry gives the trigger, its event and the row it reads. A deletion has no NEW row, so
    // it has to use OLD.
    for (const auto &[nome, evento, riga] : {std::tuple{"TZ_KQ03_VERSIONE_INS", "INSERT", "NEW"},
                                              {"TZ_KQ03_VERSIONE_UPD", "UPDATE", "NEW"},
                                              {"TZ_KQ03_VERSIONE_DEL", "DELETE", "OLD"}}) {
        const QString n = QString::fromLatin1(nome), e = QString::fromLatin1(evento), r = QString::fromLatin1(riga);
        if (pg) {
            // Replacing the function isn't enough on PostgreSQL. Whether a trigger runs for each
            // row or each statement belongs to the trigger, so that one is dropped and made again
            // around the function of the same name.
            ASSERT_TRUE(q.exec(u"DROP TRIGGER %1 ON KQ03_DIFETTI"_s.arg(n)));
            ASSERT_TRUE(q.exec(u"CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 "
                               u"RETURN NULL; END $$"_s.arg(n, vecchio.arg(r))))
                << q.lastError().toStdString();
            ASSERT_TRUE(q.exec(u"CREATE TRIGGER %1 AFTER %2 ON KQ03_DIFETTI FOR EACH ROW EXECUTE FUNCTION %1()"_s.arg(n, e)))
                << q.lastError().toStdString();
        } else {
            // SQLite keeps the body in the trigger itself, so dropping and making it again is the
            // whole change.
            ASSERT_TRUE(q.exec(u"DROP TRIGGER %1"_s.arg(n)));
            ASSERT_TRUE(q.exec(u"CREATE TRIGGER %1 AFTER %2 ON KQ03_DIFETTI FOR EACH ROW BEGIN %3 END"_s.arg(n, e, vecchio.arg(r))))
                << q.lastError().toStdString();
        }
    }
    // This trigger is simply missing in the older state, so the completion has to make a new one
    // as well as replace three. The last check of this test, on the piece stored again, depends on
    // it.
    ASSERT_TRUE(q.exec(pg ? u"DROP TRIGGER TZ_KQ02_VERSIONE_DEL ON KQ02_PEZZE"_s : u"DROP TRIGGER TZ_KQ02_VERSIONE_DEL"_s));
    QStringList errori;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), u"core"_s, &errori)) << errori.join(u'\n').toStdString();
    const TableDef *difetti = SchemaRegistry::instance().table(u"KQ03_DIFETTI"_s);
    for (const TriggerDef &tr : difetti->triggers) {
        SCOPED_TRACE(tr.name.toStdString());
        // In PostgreSQL the lowest bit of tgtype is set for a trigger that runs for each row; the
        // name is lowered because the catalogue holds it folded. SQLite gives back the text the
        // trigger was made with.
        ASSERT_TRUE(q.exec(pg ? u"SELECT CASE WHEN (g.tgtype & 1) = 1 THEN 'per riga' ELSE 'per istruzione' END FROM pg_trigger g "
                                u"JOIN pg_class c ON c.oid = g.tgrelid WHERE g.tgname = lower(?) "
                                u"AND c.relnamespace = to_regnamespace(current_schema())::oid"_s
                              : u"SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"_s,
                           {tr.name}));
        ASSERT_TRUE(q.next());
        // On SQLite the stored text must equal the first statement the registry would run today,
        // so an older body under the right name is caught too.
        EXPECT_EQ(q.value(0).text(), pg ? u"per istruzione"_s : SchemaRegistry::triggerStatements(*difetti, tr, engine()).constFirst());
    }
    // Tells three states apart: -1 when the piece isn't there, 0 when its count is Null, otherwise
    // the count. It uses a query of its own and leaves q alone.
    const auto conteggio = [&] {
        Query c(conn());
        EXPECT_TRUE(c.exec(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s));
        return c.next() ? (c.value(0).isNull() ? int64_t(0) : NullInValuta(c.value(0)).toInteger()) : int64_t(-1);
    };
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('2600001', 1, 5)"_s));
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI) VALUES ('2600001', 1, ?)"_s,
                           {Amount(k)}));
    const int64_t prima = conteggio();
    // Without a condition this single statement touches all three defect rows of the piece.
    ASSERT_TRUE(q.exec(u"UPDATE KQ03_DIFETTI SET KQ03_BONIFICO = 1"_s));
    const int64_t dopo = conteggio();
    EXPECT_GT(dopo, prima);
    // A trigger for the statement moves the count by exactly one. SQLite has only triggers for
    // each row, so there the test asks no more than that the count has grown.
    if (pg) {
        EXPECT_EQ(dopo, prima + 1);
    }
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_VERSIONE) "
                       u"VALUES ('2600001', 1, 5, 1)"_s));
    // The insert gives a count of 1, lower than the one the deleted piece held. If that one was 4,
    // the new piece must stand at 5: a reader who remembers the old count can then never meet it
    // again on another piece.
    EXPECT_EQ(conteggio(), dopo + 1);
}

// A piece stored in a work order starts above the bound its deleted pieces
// left (one row for the work order) and above a row an older release left
// for its own key, the higher of the two; a count given higher stays.
TEST_P(CoreSchemaTest, ANewPieceStartsAboveWhatItsWorkOrderAndItsKeyHeld)
{
    using namespace Qt::StringLiterals;
    // The expected count is the higher bound plus one, unless the insert gives more: bounds 20 and
    // 50 give 51, bounds 70 and 50 give 71, and a given 90 stays 90. With no bound stored the
    // given 0 stays 0 and isn't raised to 1.
    const struct {
        const char *caso;
        int dispo, chiave; // bounds stored (0: none)
        int data;          // count the insert gives
        int64_t attesa;
    } casi[] = {
        {"no bound", 0, 0, 0, 0},
        {"the work order's bound", 20, 0, 0, 21},
        {"an older row of the key", 0, 50, 0, 51},
        {"both, the key's higher", 20, 50, 0, 51},
        {"both, the work order's higher", 70, 50, 0, 71},
        {"a count given above both", 20, 50, 90, 90},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // Every case runs twice, because a statement that stores many pieces has to reach the same
        // count for piece 3 as one that stores it alone.
        for (bool molte : {false, true}) {
            SCOPED_TRACE(molte ? "one statement of 1,200 pieces" : "one piece");
            Query q(conn());
            // The pieces have to go first. Deleting them leaves bounds in KQ02_PEZZE_ELIMINATE,
            // and the second statement clears these; in the other order a case would start with
            // bounds of the one before.
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
            ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE_ELIMINATE"_s));
            if (c.dispo) {
                // The bound of the whole work order is a row like the others, with kEliminateDispo
                // in the place of the piece number. The values follow the column order of the
                // table, as no names are given.
                ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE_ELIMINATE VALUES ('2600001', ?, ?)"_s,
                                   {Amount(kEliminateDispo), DbValue(int64_t(c.dispo))}));
            }
            if (c.chiave) {
                ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE_ELIMINATE VALUES ('2600001', 3, ?)"_s, {DbValue(int64_t(c.chiave))}));
            }
            // The recursion counts from 3 up to the first parameter: 3 stores one piece, 1202
            // stores 1,200 of them. KQ02_NUM_PEZZA becomes 1000 + i, so it differs on each row.
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_VERSIONE) "
                               u"WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               u"SELECT '2600001', i, 1000 + i, ? FROM n"_s,
                               {Amount(molte ? 1202 : 3), DbValue(int64_t(c.data))}))
                << q.lastError().toStdString();
            // Piece 3 exists in both variants and is the one the key's own bound was stored for,
            // so it alone is read.
            ASSERT_TRUE(q.exec(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' "
                               u"AND KQ02_COD_PROG = 3"_s)
                        && q.next());
            EXPECT_EQ(versionePezza(q.value(0)), c.attesa);
        }
    }
}

// A bulk deletion sets the delete triggers aside on SQLite and does their
// work itself: whichever way its transaction ends, the triggers stand as
// they stood and count again; a piece it deleted leaves its count for the
// next piece at its key, a held piece it only took defects from moves its
// count, a piece it was not given keeps its own.
TEST_P(CoreSchemaTest, ABulkDeletionLeavesTheCountAndItsTriggersAsTheyShouldBe)
{
    using namespace Qt::StringLiterals;
    const bool pg = engine() == Engine::PostgreSQL;
    // Gives -1 for a piece that isn't there, which no existing piece of this test can have as its
    // count.
    const auto conteggio = [&](int prog) {
        Query c(conn());
        EXPECT_TRUE(c.exec(
            u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = ?"_s,
            {Amount(prog)}));
        return c.next() ? versionePezza(c.value(0)) : int64_t(-1);
    };
    // A picture of all triggers to compare before and after. PostgreSQL adds whether each is
    // enabled, SQLite its full text, so a trigger left disabled, missing or remade differently
    // changes the list. Internal triggers of PostgreSQL are left out.
    const auto trigger = [&] {
        Query c(conn());
        EXPECT_TRUE(c.exec(
            pg ? u"SELECT CAST(g.tgname AS text) || ' ' || CAST(g.tgenabled AS text) FROM pg_trigger g JOIN pg_class c "
                 u"ON c.oid = g.tgrelid "
                 u"WHERE NOT g.tgisinternal AND c.relnamespace = to_regnamespace(current_schema())::oid ORDER BY 1"_s
               : u"SELECT name || ' ' || sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name"_s));
        QStringList t;
        while (c.next())
            t << c.value(0).text();
        return t;
    };
    const QStringList primaDi = trigger();
    // Without a fixed number two empty lists would be equal, and the comparison after the deletion
    // would prove nothing.
    ASSERT_EQ(primaDi.size(), 6);
    // The three endings are a commit, a rollback after a successful deletion, and a deletion whose
    // own function answers false and is then rolled back.
    enum class Fine { Conferma, Annulla, Rifiuto };
    for (const Fine fine : {Fine::Conferma, Fine::Annulla, Fine::Rifiuto}) {
        SCOPED_TRACE(int(fine));
        Query q(conn());
        // KQ02_PEZZE_ELIMINATE is emptied last, because deleting the pieces writes to it.
        for (const char *t : {"KQ03_DIFETTI", "KQ02_PEZZE", "KQ02_PEZZE_ELIMINATE"})
            ASSERT_TRUE(q.exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        // Each of the three pieces has a part: 1 is held and deleted, 2 is held and loses only its
        // defects, 3 is never handed over. All have two defects to begin with.
        for (int p = 1; p <= 3; ++p) {
            ASSERT_TRUE(q.exec(
                u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('2600001', ?, ?)"_s,
                {Amount(p), Amount(100 + p)}));
            for (int k = 0; k < 2; ++k)
                ASSERT_TRUE(q.exec(
                    u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI) VALUES ('2600001', ?, ?)"_s,
                    {Amount(p), Amount(k)}));
        }
        ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'x'"_s));
        // Taken after all the filling, which itself moves counts, so later differences come from
        // the deletion alone.
        const int64_t c1 = conteggio(1), c2 = conteggio(2), c3 = conteggio(3);
        {
            Transaction tx(conn());
            // The pieces are handed over before the deletion starts, in the same transaction.
            // Piece 3 is left out on purpose.
            ASSERT_TRUE(trattieniVersioni(tx, u"2600001"_s, {Amount(1), Amount(2)}));
            // The function does the deleting, and its answer becomes the result of the call. In
            // the refused case both statements have already run when it answers false, so there is
            // real work to undo.
            const bool fatto = eliminaTrattenute(tx, [&] {
                return tx.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s)
                       && tx.exec(
                           u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001' AND KQ03_COD_PROG IN (1, 2)"_s)
                       && fine != Fine::Rifiuto;
            });
            EXPECT_EQ(fatto, fine != Fine::Rifiuto);
            // A refusal by the function isn't a database error: the transaction has to remain
            // usable for the next statement.
            ASSERT_TRUE(tx.ok()) << tx.lastError().toStdString();
            // Inside the transaction, after the deletion, a defect of a piece
            // not held counts as before.
            ASSERT_TRUE(
                tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001' AND KQ03_COD_PROG = 3 "
                        u"AND KQ03_DA_METRI = 0"_s));
            if (fine == Fine::Conferma)
                ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
            else
                tx.rollback();
        }
        // Compared before the endings are told apart, since the triggers must be the same after a
        // commit and after both rollbacks.
        EXPECT_EQ(trigger(), primaDi);
        if (fine == Fine::Conferma) {
            EXPECT_EQ(conteggio(1), -1);
            // Piece 2 moved because its defects went in the bulk deletion, piece 3 because of the
            // single defect deleted after it in the same transaction.
            EXPECT_GT(conteggio(2), c2);
            EXPECT_GT(conteggio(3), c3);
            // The insert gives exactly the count the deleted piece had. Keeping it would make the
            // new piece look like the old one, so it has to end higher.
            ASSERT_TRUE(
                q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_VERSIONE) "
                       u"VALUES ('2600001', 1, 101, ?)"_s,
                       {DbValue(c1)}));
            EXPECT_GT(conteggio(1), c1);
        } else {
            // Both other endings roll back, and that includes the defect of piece 3 deleted on its
            // own, so all three counts are the earlier ones.
            EXPECT_EQ(conteggio(1), c1);
            EXPECT_EQ(conteggio(2), c2);
            EXPECT_EQ(conteggio(3), c3);
        }
        // The triggers count again: a defect deleted alone moves its piece.
        const int64_t ora = conteggio(3);
        // Whatever the ending, piece 3 still has a defect here: one after the commit, two after a
        // rollback. So the statement always has a row to count.
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2600001' AND KQ03_COD_PROG = 3"_s));
        EXPECT_GT(conteggio(3), ora);
        // The same for the trigger on pieces: piece 2 is deleted the ordinary way and stored again
        // without a count, and must start above the one it had.
        const int64_t prima2 = conteggio(2);
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 2"_s));
        ASSERT_TRUE(q.exec(
            u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('2600001', 2, 102)"_s));
        EXPECT_GT(conteggio(2), prima2);
    }
}

// One statement writing defect rows by the thousand (a deletion of pieces'
// defects, a cleaning, a move, a copy) moves the count of each piece whose
// rows it names, whichever spelling of the work order they carry, and no
// other; rows where no piece stands move nothing and fail nothing, also
// beside rows of a piece that stands.
TEST_P(CoreSchemaTest, ADefectStatementOfThousandsOfRowsCountsThePiecesItNames)
{
    using namespace Qt::StringLiterals;
    const struct {
        const char *caso;
        const char *sql;
        // A move touches two sides, the piece that loses rows and the one that gains them, hence 1
        // and 4 in that case. Work order 2500001 has defect rows but no piece, so it never appears
        // here.
        QSet<int> mosse; // the pieces whose count moves
    } casi[] = {
        {"delete, work order spelled in lower case", "DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = 'a2600001'",
         {1, 2, 3}},
        {"delete, no piece beside two rows of one that stands",
         "DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 IN ('2500001', '2600002')", {4}},
        {"delete, no piece at all", "DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2500001'", {}},
        {"move to a piece",
         "UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = '2600002', KQ03_COD_PROG = 4 WHERE KQ03_COD_NUMERO_KQ02 = "
         "'2500001' OR (KQ03_COD_NUMERO_KQ02 = 'a2600001' AND KQ03_COD_PROG = 1)",
         {1, 4}},
        {"copy to a piece",
         "INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI) SELECT 'A2600001', 3, "
         "KQ03_DA_METRI FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = '2500001'",
         {3}},
    };
    // Pieces 1 to 3 are stored under "A2600001" and their defects under "a2600001", so the counts
    // move only if the triggers compare without regard to case. The rows make each statement
    // large: 1,200 for the first delete, 1,202 for the second, 1,600 for the move.
    const struct {
        const char *dispo;
        int prog, righe;
    } difetti[] = {{"a2600001", 1, 400}, {"a2600001", 2, 400}, {"a2600001", 3, 400}, {"2500001", 1, 1200}, {"2600002", 4, 2}};
    // The number alone is enough as a key, because the four pieces have different numbers even
    // across the two work orders.
    const auto conteggi = [&] {
        QHash<int, int64_t> c;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG, KQ02_VERSIONE FROM KQ02_PEZZE"_s));
        while (q.next())
            c.insert(int(NullInValuta(q.value(0)).toInteger()), versionePezza(q.value(1)));
        return c;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        for (const char *t : {"KQ03_DIFETTI", "KQ02_PEZZE", "KQ02_PEZZE_ELIMINATE"})
            ASSERT_TRUE(q.exec(u"DELETE FROM "_s + QString::fromLatin1(t)));
        for (int p = 1; p <= 4; ++p)
            ASSERT_TRUE(q.exec(
                u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES (?, ?, ?)"_s,
                {p < 4 ? u"A2600001"_s : u"2600002"_s, Amount(p), Amount(100 + p)}));
        for (const auto &d : difetti)
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DA_METRI) "
                               u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               u"SELECT ?, ?, i FROM n"_s,
                               {Amount(d.righe), QString::fromLatin1(d.dispo), Amount(d.prog)}))
                << q.lastError().toStdString();
        // Storing the defects has already moved the counts, so the starting point is taken only
        // now.
        const QHash<int, int64_t> prima = conteggi();
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << q.lastError().toStdString();
        // Makes sure the case really is a bulk statement; a condition that matched few rows would
        // otherwise let the test pass without trying anything.
        ASSERT_GT(q.rowsAffected(), 1000);
        const QHash<int, int64_t> dopo = conteggi();
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(p);
            if (c.mosse.contains(p))
                EXPECT_GT(dopo.value(p), prima.value(p));
            else
                EXPECT_EQ(dopo.value(p), prima.value(p));
        }
    }
}

// A database whose statement triggers were made with the same text but
// other planner settings (an older release let a plan kept from a few
// one-row saves scan the piece table for every row of a later bulk write)
// takes the settings declared now from the completion.
TEST_P(CoreSchemaTest, TheCompletionRemakesTriggersWithOlderPlannerSettings)
{
    using namespace Qt::StringLiterals;
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "planner settings are PostgreSQL's";
    const TableDef *pezze = SchemaRegistry::instance().table(u"KQ02_PEZZE"_s);
    ASSERT_NE(pezze, nullptr);
    // An empty text means a function without settings, "(none)" that there is no such function, so
    // a function lost by the completion isn't taken for one without settings.
    const auto impostazioni = [&] {
        Query c(conn());
        EXPECT_TRUE(c.exec(u"SELECT COALESCE(array_to_string(proconfig, ' '), '') FROM pg_proc "
                           u"WHERE proname = 'tz_kq02_versione_ins' "
                           u"AND pronamespace = to_regnamespace(current_schema())::oid"_s));
        return c.next() ? c.value(0).text() : u"(none)"_s;
    };
    // The fresh database was made from the present declarations, so its settings serve as the
    // expected ones.
    const QString dichiarate = impostazioni();
    EXPECT_TRUE(dichiarate.contains(u"enable_seqscan=off"_s)) << dichiarate.toStdString();
    Query q(conn());
    // Only the setting changes and the text of the function stays the same. A completion that
    // compared texts alone would find nothing to do.
    ASSERT_TRUE(q.exec(u"ALTER FUNCTION tz_kq02_versione_ins() RESET enable_seqscan"_s)) << q.lastError().toStdString();
    // Proves that the reset took effect; otherwise the last comparison would hold even if the
    // completion did nothing.
    ASSERT_NE(impostazioni(), dichiarate);
    QStringList errori;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(conn(), u"core"_s, &errori)) << errori.join(u'\n').toStdString();
    EXPECT_EQ(impostazioni(), dichiarate);
}

// A TEST_P has no engine to run on until it is instantiated, so the tests above depend on this
// line.
TZ_INSTANTIATE_DB_TEST(CoreSchemaTest);

} // namespace
