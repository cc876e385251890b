#pragma once
// Base of the exchange suites that work on a database: the exchange area's
// tables in the test's own database, on each engine, and the rows of a
// table counted; and the import form the import suites fill.
#include "exchange/exchangearea.h"
#include "exchange/import/importazione.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QString>
#include <gtest/gtest.h>

namespace tz::test {

// The import form as the import suites fill it: customer 100 "Rossi",
// standard N1, numbers of year 26, every language 0, file ordini.txt.
inline importazione::DatiModulo datiModuloProva()
{
    importazione::DatiModulo d;
    d.cliente = QStringLiteral("100");
    d.norma = QStringLiteral("N1");
    d.anno = 26;
    d.lingue[0] = d.lingue[1] = d.lingue[2] = QStringLiteral("0");
    d.prezzo = QStringLiteral("1");
    d.sezioneIva = QStringLiteral("1");
    d.nomeCliente = QStringLiteral("Rossi");
    d.file = QStringLiteral("ordini.txt");
    return d;
}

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
