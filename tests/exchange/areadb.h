#pragma once
// Base of the exchange suites that work on a database: the exchange area's
// tables in the test's own database, on each engine, and the rows of a
// table counted.
#include "exchange/exchangearea.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QString>
#include <gtest/gtest.h>

namespace tz::test {

class ExchangeDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
    }
    // The rows of `tabella`; -1 when it cannot be read.
    int conta(const QString &tabella)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabella));
        return q.next() ? int(NullInLong(q.value(0))) : -1;
    }
};

} // namespace tz::test
