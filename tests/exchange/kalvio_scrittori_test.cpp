// Kalvio's defect records number the defects of a piece in three digits:
// the thousandth written defect wraps to 000 and the numbering goes on, the
// defects left out take no number; a run without panel pieces has nothing
// more to say than its closing.
#include "exchange/exchangearea.h"
#include "exchange/export/scrittori_kalvio.h"

#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/records/records.h"
#include "support/testdb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class ScrittoriKalvio : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        QDir().mkpath(m_folder->file(u"uscita"_s));
        ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, m_folder->file(u"uscita"_s) + u'/'));
    }
};

TEST_P(ScrittoriKalvio, TheThousandthDefectOfAPieceWrapsToZero)
{
    Transaction tx(conn());
    tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '3', '2026')"_s);
    tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_MT_LORDI, "
            "KQ02_NUM_PACKL_KQ04) VALUES ('2600001', 1, '7', 900, 1)"_s);
    // 1002 defects a tenth of a metre apart; the second is of size X and is left out.
    for (int i = 1; i <= 1002; ++i)
        tx.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                "KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIMENSIONE) VALUES ('A', '2600001', 1, 'A012', ?, ?, ?)"_s,
                {Amount::fromRaw(i * 1000LL), Amount::fromRaw(i * 1000LL), i == 2 ? u"X"_s : u"P"_s});
    ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();

    esportazione::DatiEsportazione d;
    d.bolla = 3;
    d.anno = 2026;
    const esportazione::EsitoEsportazione e = esportazione::esportaKalvio(d, conn());
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(e.avvisi.isEmpty()) << e.avvisi.join(u'\n').toStdString();
    const QStringList righe = records::righe(m_folder->read(u"uscita/PZTR3OZF.txt"_s), records::FineRiga::CrCrLf);
    ASSERT_EQ(righe.size(), 1001);
    struct Caso {
        int riga;            // from 0
        const char *numero;  // sequence written
        const char *daMetri; // start metre in hundredths
    };
    const Caso casi[] = {{0, "001", "00010"}, {1, "002", "00030"}, {998, "999", "10000"},
                         {999, "000", ""}, {1000, "001", ""}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(righe[c.riga].mid(10, 3), QString::fromLatin1(c.numero));
        if (*c.daMetri) {
            EXPECT_EQ(righe[c.riga].mid(14, 5), QString::fromLatin1(c.daMetri));
        }
    }
}

// The translation of the defect codes cannot be read (the file stands but
// does not open): the codes are not written as the mill's own numbers,
// which the customer would take for translated ones; nothing is written.
TEST_P(ScrittoriKalvio, AnUnreadableTranslationFileWritesNothing)
{
    Transaction tx(conn());
    tx.exec(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (1, '3', '2026')"_s);
    tx.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_MT_LORDI, "
            "KQ02_NUM_PACKL_KQ04) VALUES ('2600001', 1, '7', 90, 1)"_s);
    tx.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
            "KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIMENSIONE) VALUES ('A', '2600001', 1, 'A012', 1, 1, 'P')"_s);
    ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"qzdife.ini"_s)));

    esportazione::DatiEsportazione d;
    d.bolla = 3;
    d.anno = 2026;
    const esportazione::EsitoEsportazione e = esportazione::esportaKalvio(d, conn());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.errore.contains(u"qzdife.ini"_s)) << e.errore.toStdString();
    EXPECT_TRUE(QDir(m_folder->file(u"uscita"_s)).entryList(QDir::Files).isEmpty());
}

TZ_INSTANTIATE_DB_TEST(ScrittoriKalvio);

} // namespace
} // namespace tz::test
