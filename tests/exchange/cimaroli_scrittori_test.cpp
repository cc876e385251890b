// What the Cimaroli fixture cases cannot show: the running number of a
// delivery note with more pieces than its four digits hold.
#include "exchange/exchangearea.h"
#include "exchange/export/scrittori_cimaroli.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "support/testdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::esportazione;

class CimaroliScrittori : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        m_uscita = m_folder->file(u"export"_s);
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_uscita + u'/'));
    }
    QString m_uscita;
};

// The running number keeps its last four digits: the 10,000th piece is
// 0000, the next 0001 again; every record keeps its 175 characters.
TEST_P(CimaroliScrittori, RunningNumberKeepsItsLastFourDigits)
{
    {
        Transaction tx(conn());
        tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_NUMERO) "
                "VALUES (1, '9', '2026', 1)"_s);
        tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_NUM_PACKL_KQ04, "
                "KQ02_NUMPEZCLI, KQ02_MT_LORDI) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
                "SELECT '2600001', i, i, 1, 'C1', 10 FROM n"_s);
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }
    DatiEsportazione dati;
    dati.bolla = 9;
    dati.anno = 2026;
    const EsitoEsportazione e = esportaCimaroli(dati, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    QFile f(m_uscita + u"/9.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_EQ(righe.takeLast(), QByteArray());

    const struct {
        qsizetype pezza;       // from 1, in the delivery note's order
        const char *numero;
    } casi[] = {{1, "0001"}, {9999, "9999"}, {10000, "0000"}, {10001, "0001"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pezza);
        ASSERT_LT(c.pezza - 1, righe.size());
        const QByteArray &r = righe[c.pezza - 1];
        EXPECT_EQ(r.size(), 176); // 175 and the CR
        EXPECT_EQ(r.mid(53, 4), QByteArray(c.numero));
    }
}

TZ_INSTANTIATE_DB_TEST(CimaroliScrittori);

} // namespace
} // namespace tz::test
