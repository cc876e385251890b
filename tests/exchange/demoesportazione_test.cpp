// The demo's delivery note to export: its work orders come from the Ostrani
// sample through the import, so every piece finds the customer's origin
// record; the export folder points at the demo's export/; a second run
// adds nothing.
#include "app/areas.h"
#include "exchange/exchangearea.h"
#include "exchange/export/demoesportazione.h"
#include "exchange/export/esportazione.h"

#include "core/convert.h"
#include "core/demo.h"
#include "core/globals.h"
#include "core/parametri.h"
#include "core/settings.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/packinglist.h"
#include "exchange/coppie.h"
#include "support/testdb.h"

#include <QDate>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSet>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;

// The Ostrani sample of the import tests as import/ostrani/ordini.txt of
// the folder, where the demo maker puts it.
void campioneOstrani(const ScratchFolder &cartella)
{
    QFile in(QStringLiteral(TZ_TEST_SUPPORT_DIR "/../fixtures/import/ostrani/esempio/input.coppie"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray file;
    for (QByteArray riga : in.readAll().split('\n')) {
        if (riga.endsWith('\r'))
            riga.chop(1);
        if (!riga.trimmed().isEmpty())
            file += rigaDaTesto(riga) + "\r\n";
    }
    QDir().mkpath(cartella.file(u"import/ostrani"_s));
    cartella.write(u"import/ostrani/ordini.txt"_s, file);
}

class DemoEsportazione : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
        campioneOstrani(*m_folder);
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

TEST_P(DemoEsportazione, ThePackingListExportsGetATemplateAndTheSvnFolder)
{
    QString errore;
    ASSERT_TRUE(esp::preparaEsportazioneDemo(m_folder->path(), conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"SVN"_s, u"Percorso"_s), m_folder->file(u"export/svn/"_s));
    EXPECT_TRUE(QDir(m_folder->file(u"export/svn"_s)).exists());
    auto libro = workbook::Workbook::open(m_folder->file(u"Template.xlsx"_s));
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->sheetNames(), QStringList({u"Packing list"_s, u"Note"_s}));
    ASSERT_TRUE(libro->sheet(0));
    EXPECT_EQ(libro->sheet(0)->text(1, 1), u"Ordine"_s);
    EXPECT_TRUE(libro->sheet(0)->bold(1, 1));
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

// A fresh demo, made as the demo maker makes it (its export data included),
// then the clerk's road: the packing-list wizard on the demo customer makes
// a definitive list and prints it. Every numbered list of the year follows
// the one created before it.
TEST(DemoPackingListDefinitiva, AFreshDemoMakesADefinitiveList)
{
    registerAreas();
    ScratchFolder folder;
    QString errore;
    ASSERT_TRUE(createDemoFolder(folder.path(), &errore)) << errore.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const QString conn = globals().StringaConnessione;
    campioneOstrani(folder);
    ASSERT_TRUE(esp::preparaEsportazioneDemo(folder.path(), conn, &errore)) << errore.toStdString();
    const QString anno = QString::number(QDate::currentDate().year());
    auto numeriDellAnno = [&] {
        Query q(conn);
        EXPECT_TRUE(q.exec(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ? ORDER BY KQ04_NUM_PACKL_KQ02"_s,
                           {anno}))
            << q.lastError().toStdString();
        QStringList out;
        while (q.next())
            if (!numeroFuoriNumerazione(q.value(0)))
                out << NullInTesto(q.value(0)).trimmed();
        return out;
    };
    const QStringList prima = numeriDellAnno();

    ScriptedPromptService prompt;
    rpt::RecordingSink sink{true};
    {
        FrmPackList f(nullptr, conn);
        f.servizi.uscita = &sink;
        f.txtCampo(0)->setText(u"1005"_s);
        f.cmdAvanti1->click();
        ASSERT_EQ(f.TabSele->currentIndex(), 1) << prompt.lastMessage().toStdString();
        f.CmdAvanti2->click();
        ASSERT_EQ(f.TabSele->currentIndex(), 2) << prompt.lastMessage().toStdString();
        ASSERT_NE(f.box(u"chkDef"_s), nullptr);
        f.box(u"chkDef"_s)->setChecked(true);
        f.cmdFine->click();
        EXPECT_EQ(f.TabSele->currentIndex(), 0) << prompt.lastMessage().toStdString();
    }
    QStringList messaggi;
    for (const ScriptedPromptService::Shown &m : prompt.shown)
        messaggi << m.text;
    EXPECT_TRUE(messaggi.filter(u"PackingList creato"_s).size() == 1) << messaggi.join(u" | "_s).toStdString();
    EXPECT_TRUE(messaggi.filter(u"errore"_s, Qt::CaseInsensitive).isEmpty()) << messaggi.join(u" | "_s).toStdString();

    // One list more, numbered one above the last; the demo's own lists
    // already run 1, 2, 3 ... in the order they were made.
    const QStringList dopo = numeriDellAnno();
    ASSERT_EQ(dopo.size(), prima.size() + 1);
    for (int i = 0; i < dopo.size(); ++i)
        EXPECT_EQ(dopo[i], QString::number(i + 1)) << "list " << i << " of " << dopo.join(u',').toStdString();
    // Printed on the real layout, the customer's name on it.
    ASSERT_FALSE(sink.calls.empty());
    EXPECT_TRUE(rpt::texts(sink.calls.front().document).join(u' ').contains(u"Drapperia Toscana"_s))
        << rpt::dump(sink.calls.front().document).left(2000).toStdString();

    globals() = Globals{};
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz::test
