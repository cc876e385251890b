// The demo folder as the inspection station sees it: the start-up reads a
// named station with a configured "039" counter, and every open work order
// of the demo loads.
#include "core/convert.h"
#include "core/demo.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "station/avviotarno.h"
#include "station/caricadispo.h"
#include "station/stationarea.h"
#include "support/testdb.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class DemoStazioneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQualityArea();
        registerStationArea();
        QString error;
        ASSERT_TRUE(createDemoFolder(m_folder.path(), &error)) << error.toStdString();
        m_conn = u"Driver=QSQLITE;Database="_s + m_folder.file(u"tarnozt.db"_s);
    }
    void TearDown() override { Database::closeThreadConnections(); }

    test::ScratchFolder m_folder;
    QString m_conn;
};

TEST_F(DemoStazioneTest, TheStationStartsOnTheDemoSettings)
{
    const EsitoAvvio e = AvvioTarno().leggi();
    EXPECT_EQ(e.nomeZerirad, u"TAVOLO1"_s);
    EXPECT_TRUE(e.contametriConfigurato) << e.titolo.toStdString();
    EXPECT_EQ(e.dispositivi.contametri.versione, u"039"_s);
    EXPECT_EQ(e.dispositivi.contametri.dispositivo, m_folder.file(u"ttyLettoreCM78"_s));
    EXPECT_TRUE(e.logga);
    EXPECT_EQ(e.stato.pmin, 1);
    EXPECT_EQ(e.stato.pmax, 999999);
    // The calibration file says the counter was checked today.
    EXPECT_FALSE(e.promemoriaTaratura);
    // ...and asks for a new run once 30 days have passed.
    EXPECT_TRUE(AvvioTarno(QDate::currentDate().addDays(30)).leggi().promemoriaTaratura);
}

TEST_F(DemoStazioneTest, EveryOpenWorkOrderLoadsWithItsLabelSlots)
{
    ScriptedPromptService prompt;
    Query q(m_conn);
    ASSERT_TRUE(q.exec(u"select KQ01_COD_NUMERO_KQ02 from KQ01_SCHEDE where KQ01_STATO = 'A' "
                       "order by KQ01_COD_NUMERO_KQ02"_s))
        << q.lastError().toStdString();
    QStringList aperte;
    while (q.next())
        aperte << NullInTesto(q.value(0));
    ASSERT_GE(aperte.size(), 2);
    // The label slots each norm shows, with the names of QzMagaEtic.ini.
    const QHash<QString, QStringList> etichette = {
        {u"STD"_s, {u"Etichetta pezza"_s}},
        {u"LUX"_s, {u"Etichetta pezza"_s, u"Etichetta cliente"_s}},
    };
    QSet<QString> norme;
    for (const QString &numero : aperte) {
        DispoCorrente stazione(m_conn);
        ASSERT_EQ(stazione.carica(numero, {false, true}), EsitoCaricamento::Caricata) << numero.toStdString();
        const DispoStazione &d = *stazione.dispo();
        const QString norma = NullInTesto(d.campo(u"KQ01_NORMA"_s));
        norme << norma;
        EXPECT_TRUE(d.metri.letti);
        QStringList mostrate;
        for (const SlotEtichetta &s : d.slot)
            if (s.visibile)
                mostrate << s.caption;
        EXPECT_EQ(mostrate, etichette.value(norma)) << numero.toStdString();
    }
    EXPECT_EQ(norme, (QSet<QString>{u"STD"_s, u"LUX"_s}));
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

TEST_F(DemoStazioneTest, OperatorsAndTheSuspendedPiece)
{
    EXPECT_TRUE(VerificaPasswordOperatore(m_conn, u"OP1"_s, u"1234"_s));
    EXPECT_TRUE(VerificaPasswordOperatore(m_conn, u"OP2"_s, u"5678"_s));
    EXPECT_FALSE(VerificaPasswordOperatore(m_conn, u"OP2"_s, u"1234"_s));

    Query q(m_conn);
    ASSERT_TRUE(q.exec(u"select s.KQ01_STATO from KQ02_PEZZE p join KQ01_SCHEDE s "
                       "on s.KQ01_COD_NUMERO_KQ02 = p.KQ02_COD_NUMERO_KQ01 "
                       "where p.KQ02_COD_PROG >= 7000 and p.KQ02_COD_PROG < 8000"_s))
        << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"A"_s);
}

} // namespace
} // namespace tz
