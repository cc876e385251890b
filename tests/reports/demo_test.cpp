// The demo folder, made with every area registered: the editors open and
// store on its rows, the look-ups find its customers, and the list prints
// run on it.
#include "core/clifor.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "quality/frmclinorm.h"
#include "quality/frmgestnorme.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "support/testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tz;

namespace {

TEST(DemoFolder, EditorsAndPrintsWorkOnTheDemoData)
{
    registerQualityArea();
    reports::registerReportLayouts();
    test::ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    ScriptedPromptService prompt;
    rpt::RecordingSink sink;
    reports::setLauncherSink(&sink);

    // The work orders' customer is known to the accounting stand-ins.
    const DatiCliFor cliente = LeggiCliFor(globals().CodiceDitta, QStringLiteral("C"), 1001);
    EXPECT_TRUE(cliente.Trovato);
    EXPECT_EQ(cliente.RagioneSociale, QStringLiteral("Lanificio Demo S.p.A."));
    EXPECT_FALSE(cliente.DescrizionePagamento.isEmpty());

    {
        frmGestNorme f;
        f.txtCampo(0)->setText(QStringLiteral("STD"));
        f.cmdCercaCodice->click();
        EXPECT_EQ(f.txtCampo(1)->text(), QStringLiteral("Norma standard"));
        f.cmdOK->click();
    }
    {
        FrmCliNorm f;
        f.txtCampo(0)->setText(QStringLiteral("1001"));
        emit f.txtCampo(0)->textEdited(f.txtCampo(0)->text());
        EXPECT_EQ(f.lbldescli->text(), QStringLiteral("Lanificio Demo S.p.A."));
        f.cmdCercaCodice->click();
        EXPECT_EQ(f.txtCampo(1)->text(), QStringLiteral("STD"));
        f.CmdCColore->click();
        f.cmdInternav[0]->click(); // "&Registra"
        f.cmdInternav[4]->click(); // "Stampa"
    }
    reports::setLauncherSink(nullptr);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
    ASSERT_EQ(sink.kinds(), (QStringList{QStringLiteral("preview"), QStringLiteral("preview")}));
    EXPECT_EQ(rpt::texts(sink.calls[0].document, QStringLiteral("CCOLORE")),
              (QStringList{QStringLiteral("12"), QStringLiteral("3A"), QStringLiteral("100")}));
    EXPECT_EQ(rpt::texts(sink.calls[1].document, QStringLiteral("RagioneSociale")).value(0),
              QStringLiteral("Lanificio Demo S.p.A."));

    globals() = Globals{};
    Database::closeThreadConnections();
}

// A demo made before the station existed gets the station's settings when
// the demo maker runs on it again; what was there, data and values changed
// by hand, stays.
TEST(DemoFolder, AnExistingDemoGetsTheStationSettingsItLacks)
{
    test::ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    const QString tarno = folder.file(QStringLiteral("TarnoZT.ini"));
    const QString zerirad = folder.file(QStringLiteral("zerirad.ini"));
    // As an older demo: no station keys, the counter's version changed by hand.
    folder.write(QStringLiteral("zerirad.ini"), "[Varie]\r\nGestionale=\r\n");
    ASSERT_TRUE(ScriviIni(tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Versione"), QStringLiteral("024")));
    const QByteArray dati = folder.read(QStringLiteral("tarnozt.db"));

    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    Database::closeThreadConnections();
    EXPECT_EQ(LeggiIni(tarno, QStringLiteral("LettoreCM78"), QStringLiteral("Versione")), QStringLiteral("024"));
    EXPECT_EQ(LeggiIni(tarno, QStringLiteral("Zerirad"), QStringLiteral("NomeZerirad")), QStringLiteral("TAVOLO1"));
    EXPECT_EQ(LeggiIni(zerirad, QStringLiteral("Zerirad"), QStringLiteral("Logga")), QStringLiteral("s"));
    EXPECT_EQ(LeggiIni(zerirad, QStringLiteral("Varie"), QStringLiteral("pezzamin")), QStringLiteral("1"));
    EXPECT_EQ(LeggiIni(zerirad, QStringLiteral("Varie"), QStringLiteral("Gestionale")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("tarnozt.db")), dati);
}

} // namespace
