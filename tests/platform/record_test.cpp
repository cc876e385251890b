/*
 * Runs RecordWriter against a real table and reads the outcome back with plain SQL, so that what
 * insert, update and insertMany report is compared with what the database holds. The fixture
 * registers the table and creates its schema before each test, and its two query helpers look at
 * the table without going through the writer. Records are written either straight on the
 * connection or inside a Transaction, and a write refused inside a transaction must also make its
 * commit fail. The tests are parameterized, and the macro at the end supplies the parameters.
 */
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace tz;

namespace {

// A table with a column of every kind and a unique key on the code.
const QString kRecordTable = QStringLiteral("ZZ_RECORD");

class RecordWriterTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TableDef t;
        t.name = kRecordTable;
        t.group = QStringLiteral("zz-record");
        t.columns = {identityCol(QStringLiteral("ZZ_ID")),
                     textCol(QStringLiteral("ZZ_CODICE"), 4),
                     memoCol(QStringLiteral("ZZ_NOTE")),
                     moneyCol(QStringLiteral("ZZ_IMPORTO")),
                     dateCol(QStringLiteral("ZZ_DATA")),
                     intCol(QStringLiteral("ZZ_NUMERO")),
                     {QStringLiteral("ZZ_MISURA"), ColumnType::Double, 0, false, {}},
                     {QStringLiteral("ZZ_FLAG"), ColumnType::Boolean, 0, false, {}}};
        // The closing true makes the index unique, which the duplicate tests depend on. The width
        // of 4 given to ZZ_CODICE above is likewise the limit that the too-wide cases run into.
        t.indexes = {{QStringLiteral("ZZ_RECORD_CODICE"), {QStringLiteral("ZZ_CODICE")}, true}};
        // The definition has to be in the registry before createSchema asks for the group. The
        // group name is the only link between the two calls, so it must stay the same string as
        // t.group.
        SchemaRegistry::instance().addTable(t);
        createSchema(QStringLiteral("zz-record"));
    }

    // Every column of the row with that id, by name.
    QList<DbValue> row(int64_t id)
    {
        Query q(conn());
        // The select list follows the order of the columns list in the first test, which compares
        // the whole row by position. The update test also counts on ZZ_NUMERO being at index 4.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ZZ_CODICE, ZZ_NOTE, ZZ_IMPORTO, ZZ_DATA, ZZ_NUMERO, ZZ_MISURA, "
                                          "ZZ_FLAG FROM ZZ_RECORD WHERE ZZ_ID = ?"),
                           {id}));
        QList<DbValue> out;
        // When no row has the id the list stays empty, and a comparison with seven values then
        // fails.
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                out << q.value(i);
        return out;
    }
    int64_t rows()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_RECORD")));
        // No count can be -1, so a query that yields no row is not mistaken for an empty table.
        return q.next() ? q.value(0).integer() : -1;
    }
};

TEST_P(RecordWriterTest, EveryKindOfColumnIsWrittenAndReadBack)
{
    const RecordWriter writer(kRecordTable);
    const QDateTime when(QDate(2024, 3, 15), QTime(10, 20, 30));
    // The code fills its four characters exactly and carries a quote and a percent sign, the
    // amount uses four decimals, and 9000000000 does not fit in 32 bits.
    const QList<DbValue> full = {QStringLiteral("A'1%"), QStringLiteral("note lunghe d'ogni genere: è €"),
                                 *Amount::fromDecimalString(u"-1234.5678"), when, 9000000000LL, 2.5, true};
    // Seven default-constructed values, one for each column below; they must equal the nulls that
    // row() reads back.
    const QList<DbValue> nulls(7);
    // One name, zz_data, is in lower case: the writer has to match column names without regard to
    // case.
    const QStringList columns = {QStringLiteral("ZZ_CODICE"), QStringLiteral("ZZ_NOTE"), QStringLiteral("ZZ_IMPORTO"),
                                 QStringLiteral("zz_data"), QStringLiteral("ZZ_NUMERO"), QStringLiteral("ZZ_MISURA"),
                                 QStringLiteral("ZZ_FLAG")};
    std::optional<int64_t> previous;
    for (const QList<DbValue> &values : {full, nulls}) {
        RecordValues record;
        for (int i = 0; i < columns.size(); ++i)
            record.append({columns[i], values[i]});
        const RecordResult r = writer.insert(conn(), record);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.rowsAffected, 1);
        ASSERT_TRUE(r.id.has_value());
        // The first pass has no earlier id to compare with; the second must get a greater one.
        if (previous) {
            EXPECT_GT(*r.id, *previous);
        }
        previous = r.id;
        EXPECT_EQ(row(*r.id), values);
    }
}

TEST_P(RecordWriterTest, UpdateWritesTheMatchingRowsOnly)
{
    const RecordWriter writer(kRecordTable);
    const RecordResult a = writer.insert(conn(), {{QStringLiteral("ZZ_CODICE"), QStringLiteral("A")},
                                                  {QStringLiteral("ZZ_NUMERO"), 1}});
    const RecordResult b = writer.insert(conn(), {{QStringLiteral("ZZ_CODICE"), QStringLiteral("B")},
                                                  {QStringLiteral("ZZ_NUMERO"), 2}});
    ASSERT_TRUE(a.ok && b.ok);

    Transaction tx(conn());
    // The condition asks for "a" while the stored code is "A", so exactly one row is affected only
    // if the comparison ignores case. The null note is a value to write, not a column to skip.
    const RecordResult one = writer.update(tx, {{QStringLiteral("ZZ_NUMERO"), 10}, {QStringLiteral("ZZ_NOTE"), DbValue()}},
                                           QStringLiteral("ZZ_CODICE = ?"), {QStringLiteral("a")});
    EXPECT_TRUE(one.ok) << one.error.toStdString();
    EXPECT_EQ(one.rowsAffected, 1);
    // No row has the code Z. Matching nothing is a success with a count of 0, and the transaction
    // can still commit.
    const RecordResult none = writer.update(tx, {{QStringLiteral("ZZ_NUMERO"), 99}}, QStringLiteral("ZZ_CODICE = ?"),
                                            {QStringLiteral("Z")});
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.rowsAffected, 0);
    ASSERT_TRUE(tx.commit());
    // Index 4 is ZZ_NUMERO: row A goes from 1 to 10, while row B keeps its 2 after both updates.
    EXPECT_EQ(row(*a.id).value(4), DbValue(10));
    EXPECT_EQ(row(*b.id).value(4), DbValue(2));
}

TEST_P(RecordWriterTest, ADuplicateKeyGivesOneTextOnBothEngines)
{
    const RecordWriter writer(kRecordTable);
    ASSERT_TRUE(writer.insert(conn(), {{QStringLiteral("ZZ_CODICE"), QStringLiteral("A")}}).ok);
    const QString text = QStringLiteral("ZZ_RECORD: esiste già una riga con la stessa chiave");

    // On its own: refused, and nothing of it stays.
    const RecordResult alone = writer.insert(conn(), {{QStringLiteral("ZZ_CODICE"), QStringLiteral("a")},
                                                      {QStringLiteral("ZZ_NUMERO"), 5}});
    // The stored code is "A" and the new one "a", so the unique key has to treat the two as equal.
    EXPECT_FALSE(alone.ok);
    EXPECT_TRUE(alone.duplicate);
    EXPECT_EQ(alone.error, text);

    // Inside a transaction: the transaction fails with it.
    {
        Transaction tx(conn());
        ASSERT_TRUE(writer.insert(tx, {{QStringLiteral("ZZ_CODICE"), QStringLiteral("B")}}).ok);
        // B goes in without trouble and is then renamed to A, which is taken: an update must
        // report a duplicate with the same text as an insert.
        const RecordResult r = writer.update(tx, {{QStringLiteral("ZZ_CODICE"), QStringLiteral("A")}},
                                             QStringLiteral("ZZ_CODICE = ?"), {QStringLiteral("B")});
        EXPECT_TRUE(r.duplicate);
        EXPECT_EQ(r.error, text);
        EXPECT_FALSE(tx.commit());
    }
    // The row left is the first A. The lone insert added nothing, and B was undone together with
    // its transaction.
    EXPECT_EQ(rows(), 1);
}

TEST_P(RecordWriterTest, AWrongRecordIsRefusedBeforeAnySql)
{
    const QString wide = QString(5, u'x');
    const QString fourEmoji = QStringLiteral("😀😀😀😀"); // four characters, eight UTF-16 units
    // Two null pointers steer each case: no condition means insert instead of update, and no error
    // means that the record must be written.
    const struct {
        const char *table;
        RecordValues values;
        const char *where; // nullptr: an insert
        const char *error; // nullptr: written
    } cases[] = {
        {"ZZ_RECORD", {{"ZZ_CODICE", "A"}, {"ZZ_NUMRO", 1}}, nullptr, "ZZ_RECORD: colonna ZZ_NUMRO non dichiarata"},
        {"ZZ_RECORD", {{"ZZ_CODICE", "A"}, {"zz_codice", "B"}}, nullptr, "ZZ_RECORD: colonna zz_codice ripetuta"},
        {"ZZ_RECORD", {{"ZZ_CODICE", wide}}, nullptr, "ZZ_RECORD: ZZ_CODICE può contenere al massimo 4 caratteri"},
        {"ZZ_RECORD", {{"ZZ_CODICE", wide}}, "ZZ_ID = 1", "ZZ_RECORD: ZZ_CODICE può contenere al massimo 4 caratteri"},
        {"ZZ_MANCA", {{"ZZ_CODICE", "A"}}, nullptr, "ZZ_MANCA: tabella non dichiarata"},
        {"ZZ_RECORD", {}, "ZZ_ID = 1", "ZZ_RECORD: nessun valore da scrivere"},
        {"ZZ_RECORD", {{"ZZ_NUMERO", 1}}, " ", "ZZ_RECORD: manca la condizione delle righe da aggiornare"},
        // At the width, counted in characters as the engines count them.
        {"ZZ_RECORD", {{"ZZ_CODICE", fourEmoji}}, nullptr, nullptr},
    };
    // Each case has its own transaction, because a refusal makes the transaction fail and would
    // spoil the cases after it.
    for (const auto &c : cases) {
        const RecordWriter writer(QString::fromLatin1(c.table));
        Transaction tx(conn());
        const RecordResult r = c.where ? writer.update(tx, c.values, QString::fromLatin1(c.where), {})
                                       : writer.insert(tx, c.values);
        if (!c.error) {
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_TRUE(tx.commit());
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.duplicate);
        // The expected texts hold accented letters, so they are read as UTF-8; the table names and
        // conditions are plain ASCII.
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
        // A refused record fails the transaction it was meant for.
        EXPECT_FALSE(tx.ok());
        EXPECT_EQ(tx.lastError(), r.error);
        EXPECT_FALSE(tx.commit());
    }
    // Of all the cases only the four emoji were committed.
    EXPECT_EQ(rows(), 1);
}

TEST_P(RecordWriterTest, ManyRowsAreWrittenTogetherAndCheckedLikeOne)
{
    const RecordWriter writer(kRecordTable);
    const QStringList columns = {QStringLiteral("ZZ_CODICE"), QStringLiteral("ZZ_IMPORTO"), QStringLiteral("ZZ_NOTE")};
    // Codes run from "0" to n - 1, so they are distinct and at most three characters long for 300
    // rows. Row 7 alone has a null note.
    auto many = [](int n) {
        QList<Params> rows;
        for (int i = 0; i < n; ++i)
            rows.append({QString::number(i), Amount(i), i == 7 ? DbValue() : DbValue(QStringLiteral("😀😀😀😀"))});
        return rows;
    };
    // More rows than one statement takes; a four-character text of eight UTF-16 units fits.
    {
        Transaction tx(conn());
        const RecordResult r = writer.insertMany(tx, columns, many(300));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.rowsAffected, 300);
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows(), 300);
    Query q(conn());
    // COUNT of a column skips nulls, so 300 rows give 299 because of row 7.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(ZZ_NOTE) FROM ZZ_RECORD")) && q.next());
    EXPECT_EQ(q.value(0).integer(), 299);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZZ_IMPORTO FROM ZZ_RECORD WHERE ZZ_CODICE = ?"), {QStringLiteral("299")})
                && q.next());
    EXPECT_EQ(q.value(0), DbValue(Amount(299)));
    // The table must be empty from here on, since each refusal below is judged by a count of 0.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM ZZ_RECORD")));

    // A row too wide, a column not declared, a duplicate late in the list: none written.
    QList<Params> wide = many(120);
    // Five characters in a column of four, at row 110 of 120: the rows before it are all valid and
    // still must not be written.
    wide[110][0] = QStringLiteral("12345");
    QList<Params> duplicate = many(120);
    // Row 100 takes the code of row 3, so the clash is between two rows of the same list and not
    // with a stored one.
    duplicate[100][0] = QStringLiteral("3");
    const struct {
        QStringList columns;
        QList<Params> rows;
        QString error;
        bool duplicate;
    } cases[] = {
        {columns, wide, QStringLiteral("ZZ_RECORD: ZZ_CODICE può contenere al massimo 4 caratteri"), false},
        {{QStringLiteral("ZZ_CODICE"), QStringLiteral("ZZ_NUMRO")}, {{QStringLiteral("A"), 1}},
         QStringLiteral("ZZ_RECORD: colonna ZZ_NUMRO non dichiarata"), false},
        {columns, duplicate, QStringLiteral("ZZ_RECORD: esiste già una riga con la stessa chiave"), true},
    };
    for (const auto &c : cases) {
        Transaction tx(conn());
        const RecordResult r = writer.insertMany(tx, c.columns, c.rows);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.duplicate, c.duplicate);
        EXPECT_FALSE(tx.commit());
        EXPECT_EQ(rows(), 0);
    }
}

TZ_INSTANTIATE_DB_TEST(RecordWriterTest);

} // namespace
