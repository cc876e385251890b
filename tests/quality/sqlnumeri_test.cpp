/*
 * Checks that the SQL expression built by testoComeNumero reads text as a number, or as Null, by
 * the same rule whichever engine the fixture connects to. The sample texts go into a scratch
 * table, the expression selects them back in row order, and numeroSql folds the engine's result
 * type into one optional double to compare with the expected one. A last query uses the expression
 * in a WHERE clause.
 */
#include "platform/db/sqlnumeri.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tz;

namespace {

class TestoComeNumeroTest : public test::DbTest {};

// The number a value of the expression stands for; nullopt for Null.
std::optional<double> numeroSql(const DbValue &v)
{
    // The same number may arrive as Integer, Amount or Double, so all three become a double here.
    // ADD_FAILURE marks the test failed without stopping it, so the remaining texts are still
    // checked.
    switch (v.type()) {
    case DbValue::Type::Integer: return double(v.integer());
    case DbValue::Type::Amount: return v.amount().toDouble();
    case DbValue::Type::Double: return v.real();
    case DbValue::Type::Null: return std::nullopt;
    default: ADD_FAILURE() << "not a number: " << v.debugString().toStdString(); return std::nullopt;
    }
}

TEST_P(TestoComeNumeroTest, OneRuleOnBothEngines)
{
    const struct {
        DbValue testo;
        std::optional<double> numero;
    } casi[] = {
        {"12", 12},       {" 12 ", 12},     {"+5", 5},        {"-3", -3},      {"007", 7},
        {"12.5", 12.5},   {"-0.25", -0.25}, {"12.", 12},
        // Anything else is no number.
        {"1-2", {}},      {".", {}},        {"12.5.1", {}},   {"", {}},        {"   ", {}},
        {"-", {}},        {"+", {}},        {".5", {}},       {"1e3", {}},     {"1 2", {}},
        {"+-1", {}},      {"12,5", {}},     {"abc", {}},      {"5a", {}},      {DbValue(), {}},
    };
    Query crea(conn());
    for (const QString &s : SchemaRegistry::preamble(engine()))
        crea.exec(s);
    ASSERT_TRUE(crea.exec(QStringLiteral("CREATE TABLE ZZ_NUMERI (ZZ_RIGA INTEGER, %1)")
                              .arg(SchemaRegistry::columnSql(textCol(QStringLiteral("ZZ_TESTO"), 20), engine()))));
    // The index goes in as ZZ_RIGA, so that ORDER BY returns the rows in the order of casi.
    for (int i = 0; i < int(std::size(casi)); ++i)
        ASSERT_TRUE(crea.exec(QStringLiteral("INSERT INTO ZZ_NUMERI VALUES (?, ?)"), {i, casi[i].testo}));

    const QString numero = testoComeNumero(Database::dialect(conn()), QStringLiteral("ZZ_TESTO"));
    Query q(conn());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM ZZ_NUMERI ORDER BY ZZ_RIGA").arg(numero)))
        << q.lastError().toStdString();
    for (const auto &c : casi) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(numeroSql(q.value(0)), c.numero) << c.testo.debugString().toStdString();
    }
    // As the callers use it: compared with a bound number.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ZZ_NUMERI WHERE %1 = ?").arg(numero), {12}));
    ASSERT_TRUE(q.next());
    // "12", " 12 " and "12." equal 12; rows that give Null satisfy no comparison.
    EXPECT_EQ(q.value(0).integer(), 3);
}

TZ_INSTANTIATE_DB_TEST(TestoComeNumeroTest);

} // namespace
