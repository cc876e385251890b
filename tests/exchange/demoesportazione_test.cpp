// The demo's delivery note to export: its work orders come from the Ostrani
// sample through the import, so every piece finds the customer's origin
// record; the export folder points at the demo's export/; a second run
// adds nothing.
#include "exchange/exchangearea.h"
#include "exchange/export/demoesportazione.h"
#include "exchange/export/esportazione.h"

#include "core/convert.h"
#include "core/settings.h"
#include "exchange/coppie.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;

class DemoEsportazione : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        QFile in(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import/ostrani/esempio/input.coppie"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray file;
        for (QByteArray riga : in.readAll().split('\n')) {
            if (riga.endsWith('\r'))
                riga.chop(1);
            if (!riga.trimmed().isEmpty())
                file += rigaDaTesto(riga) + "\r\n";
        }
        QDir().mkpath(m_folder->file(u"import/ostrani"_s));
        m_folder->write(u"import/ostrani/ordini.txt"_s, file);
    }
};

TEST_P(DemoEsportazione, TheDeliveryNoteCarriesImportedWorkOrders)
{
    QString errore;
    ASSERT_TRUE(esp::preparaEsportazioneDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(esp::cartellaExport(), m_folder->file(u"export/"_s));
    EXPECT_TRUE(QDir(m_folder->file(u"export"_s)).exists());

    const int anno = QDate::currentDate().year();
    const auto pezze = esp::pezzeDellaBolla(conn(), esp::BollaDemo, anno, &errore);
    ASSERT_TRUE(pezze.has_value()) << errore.toStdString();
    ASSERT_EQ(pezze->size(), 5);
    QSet<QString> dispo;
    for (const esp::Riga &p : *pezze) {
        const QString d = NullInTesto(p.value(u"KQ02_COD_NUMERO_KQ01"_s));
        const QString rotolo = NullInTesto(p.value(u"KQ02_NUMPEZCLI"_s));
        dispo.insert(d);
        // The roll's own record as the customer sent it.
        EXPECT_TRUE(esp::origineDellaPezza(conn(), d, rotolo).contains(rotolo)) << rotolo.toStdString();
        const auto difetti = esp::difettiAttivi(conn(), d, p.value(u"KQ02_COD_PROG"_s));
        ASSERT_TRUE(difetti.has_value());
        EXPECT_EQ(difetti->size(), 2);
        EXPECT_GT(NullInValuta(p.value(u"KQ02_MT_LORDI"_s)), Amount(0));
    }
    EXPECT_EQ(dispo.size(), 2);

    // Made once.
    ASSERT_TRUE(esp::preparaEsportazioneDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(esp::pezzeDellaBolla(conn(), esp::BollaDemo, anno)->size(), 5);
}

TEST_P(DemoEsportazione, WithoutTheSampleNothingIsWritten)
{
    QDir(m_folder->file(u"import"_s)).removeRecursively();
    QString errore;
    EXPECT_FALSE(esp::preparaEsportazioneDemo(m_folder->path(), conn(), &errore));
    EXPECT_TRUE(errore.contains(u"ostrani"_s)) << errore.toStdString();
    EXPECT_TRUE(esp::pezzeDellaBolla(conn(), esp::BollaDemo, QDate::currentDate().year())->isEmpty());
}

TZ_INSTANTIATE_DB_TEST(DemoEsportazione);

} // namespace
} // namespace tz::test
