#include "core/frmgestionestampe.h"
#include "platform/printers.h"
#include "platform/ui/prompt.h"
#include "support/qtprint.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz {
namespace {

// Installed printers for the test; the first is the system default.
class StampantiProva {
public:
    explicit StampantiProva(const QStringList &names) { CurrentPrinter::setInstalledForTest(names); }
    ~StampantiProva() { CurrentPrinter::setInstalledForTest(std::nullopt); }
};

TEST(StampanteDaIni, ChoosesTheFirstInstalledPrinterOfTheKey)
{
    test::ScratchFolder folder;
    StampantiProva printers({QStringLiteral("Ufficio"), QStringLiteral("Zebra 1"), QStringLiteral("Zebra 2"),
                             QStringLiteral("Laser, piano 1")});
    folder.write(QStringLiteral("qzprinters.ini"),
                 "Stamp000;Non installata\r\n"
                 "Stamp000;Zebra 1\r\n"
                 "  Stamp001;Zebra 2\r\n"
                 "una riga senza punto e virgola\r\n"
                 "\r\n"
                 "Stamp002;Laser, piano 1\r\n"
                 "Stamp003;Zebra;2\r\n"
                 "DEFAULT;Ufficio\r\n");
    struct Caso {
        const char *chiave;
        bool scelta;
        const char *corrente; // after the call
    };
    const Caso casi[] = {
        {"stamp000", false, "Ufficio"},      // case counts
        {"Stamp000", true, "Zebra 1"},       // the line naming a missing printer is passed over
        {"DEFAULT", true, "Ufficio"},
        {"Stamp001", true, "Zebra 2"},       // leading blanks of a line are skipped
        {"Stamp002", true, "Laser, piano 1"}, // after an odd line, and with a comma in the name
        {"Stamp003", false, "Laser, piano 1"}, // "Zebra;2" is not installed: unchanged
        {"Stamp099", false, "Laser, piano 1"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        EXPECT_EQ(StampanteDaIni(QLatin1String(c.chiave)), c.scelta);
        EXPECT_EQ(CurrentPrinter::name(), QString::fromUtf8(c.corrente));
    }
}

TEST(StampanteDaIni, WithoutTheFileNothingChanges)
{
    test::ScratchFolder folder;
    StampantiProva printers({QStringLiteral("Ufficio"), QStringLiteral("Zebra")});
    ASSERT_TRUE(CurrentPrinter::set(QStringLiteral("Zebra")));
    EXPECT_FALSE(StampanteDaIni(QStringLiteral("DEFAULT")));
    EXPECT_EQ(CurrentPrinter::name(), QStringLiteral("Zebra"));
    EXPECT_FALSE(CurrentPrinter::set(QStringLiteral("Assente")));
    EXPECT_EQ(CurrentPrinter::name(), QStringLiteral("Zebra"));
}

// Only a map missing from a folder that is there is an empty map: a folder
// that cannot be reached (a share gone) tells nothing of the map in it, and
// the labels would go to whatever printer is current.
TEST(StampanteDaIni, AMapNotReachedIsNoEmptyMap)
{
    test::ScratchFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("cartella"));
    QDir(folder.path()).mkpath(QStringLiteral("illeggibile/QzPrinters.ini"));
    struct Caso {
        const char *percorso;
        bool letta;
    };
    const Caso casi[] = {
        {"cartella/QzPrinters.ini", true},
        {"illeggibile/QzPrinters.ini", false},
        {"condivisione/QzPrinters.ini", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.percorso);
        const MappaStampanti m = LeggiMappaStampanti(folder.file(QString::fromLatin1(c.percorso)));
        EXPECT_EQ(m.letta, c.letta);
        EXPECT_TRUE(m.righe.isEmpty());
        EXPECT_EQ(m.errore.isEmpty(), c.letta) << m.errore.toStdString();
    }
}

TEST(FrmGestioneStampe, ClosingWritesBackEveryLineAndTheEdits)
{
    test::ScratchFolder folder;
    StampantiProva printers({QStringLiteral("Ufficio"), QStringLiteral("Zebra")});
    // LF endings, leading blanks and a line without ";" in the middle.
    folder.write(QStringLiteral("QzPrinters.ini"), "Stamp000;Zebra\n  RFID-ZPL;Zebra\nriga strana\nDEFAULT;Ufficio");
    {
        frmGestioneStampe form;
        form.show();
        EXPECT_EQ(form.ListView1->topLevelItemCount(), 4);
        EXPECT_EQ(form.txtNumAbb->text(), QStringLiteral("4"));
        EXPECT_EQ(form.txtNumPrn->text(), QStringLiteral("2"));
        EXPECT_EQ(form.cmbElencoStampanti->count(), 2);
        form.close();
    }
    EXPECT_EQ(folder.read(QStringLiteral("QzPrinters.ini")),
              QByteArray("Stamp000;Zebra\r\nRFID-ZPL;Zebra\r\nriga strana\r\nDEFAULT;Ufficio\r\n"));
    {
        frmGestioneStampe form;
        form.show();
        form.txtStampa->setText(QStringLiteral("Stamp005"));
        form.cmbElencoStampanti->setCurrentIndex(1);
        form.cmdInserisci_Click();
        form.cmdElimina_Click(); // nothing selected: nothing removed
        form.ListView1->setCurrentItem(form.ListView1->topLevelItem(0));
        form.cmdElimina_Click();
        form.cmdFine->click();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(folder.read(QStringLiteral("QzPrinters.ini")),
              QByteArray("RFID-ZPL;Zebra\r\nriga strana\r\nDEFAULT;Ufficio\r\nStamp005;Zebra\r\n"));
}

TEST(FrmGestioneStampe, OffersAtMost150PrintersAndCountsThemAll)
{
    test::ScratchFolder folder;
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("P%1").arg(i);
    StampantiProva printers(many);
    frmGestioneStampe form;
    form.show();
    EXPECT_EQ(form.cmbElencoStampanti->count(), 150);
    EXPECT_EQ(form.txtNumPrn->text(), QStringLiteral("200"));
    EXPECT_EQ(form.cmbElencoStampanti->currentText(), QStringLiteral("Scegliere prego..."));
    form.close();
    // A missing file is created at closing, empty.
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("QzPrinters.ini"))));
}

// A key holding ";" would come back as another key with another printer:
// the line is not added, the key stays typed, and the map is written as it was.
TEST(FrmGestioneStampe, AKeyWithASemicolonIsRefused)
{
    test::ScratchFolder folder;
    StampantiProva printers({QStringLiteral("Zebra")});
    folder.write(QStringLiteral("QzPrinters.ini"), "Stamp000;Zebra\r\n");
    ScriptedPromptService prompts;
    {
        frmGestioneStampe form;
        form.show();
        form.txtStampa->setText(QStringLiteral("Stamp;001"));
        form.cmbElencoStampanti->setCurrentIndex(0);
        form.cmdInserisci_Click();
        EXPECT_EQ(form.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(form.txtStampa->text(), QStringLiteral("Stamp;001"));
        EXPECT_EQ(prompts.messages().size(), 1);
        form.close();
    }
    EXPECT_EQ(folder.read(QStringLiteral("QzPrinters.ini")), QByteArray("Stamp000;Zebra\r\n"));
}

TEST(FrmGestioneStampe, AMapThatCannotBeReadIsNeverOverwritten)
{
    test::ScratchFolder folder;
    StampantiProva printers({QStringLiteral("Zebra")});
    // Something that exists under the name but cannot be read as a file.
    QDir(folder.path()).mkdir(QStringLiteral("QzPrinters.ini"));
    frmGestioneStampe form;
    form.show();
    EXPECT_FALSE(form.Text1->text().trimmed().isEmpty()); // the error is shown
    // Nothing can be added to a map that would not be saved.
    EXPECT_FALSE(form.cmdInserisci->isEnabled());
    EXPECT_FALSE(form.cmdElimina->isEnabled());
    form.txtStampa->setText(QStringLiteral("Stamp000"));
    form.cmdInserisci_Click();
    EXPECT_EQ(form.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(form.salva());
    form.close();
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("QzPrinters.ini"))).isDir());
}

// Two windows on the map (the packing station's and the office's, two
// programs of one workplace): the one that closes last writes its list over
// a file the other changed meanwhile. What the other added or removed stays
// so; this form's own additions and removals are laid over it.
TEST(FrmGestioneStampe, ClosingKeepsWhatAnotherWindowWroteMeanwhile)
{
    struct Caso {
        const char *nome;
        const char *aggiunta;   // key this form adds on Zebra, "" none
        int elimina;            // row this form removes, -1 none
        const char *altro;      // the file as the other window left it
        const char *atteso;     // the file after this form closed
    };
    const Caso casi[] = {
        {"nothing edited here", "", -1, "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\nRFID-ZPL;Zebra\r\n",
         "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\nRFID-ZPL;Zebra\r\n"},
        {"both added", "Stamp005", -1, "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\nRFID-ZPL;Zebra\r\n",
         "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\nRFID-ZPL;Zebra\r\nStamp005;Zebra\r\n"},
        {"removed here, added there", "", 0, "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\nRFID-ZPL;Zebra\r\n",
         "DEFAULT;Ufficio\r\nRFID-ZPL;Zebra\r\n"},
        {"removed there", "Stamp005", -1, "Stamp000;Zebra\r\n", "Stamp000;Zebra\r\nStamp005;Zebra\r\n"},
        {"removed on both", "", 1, "Stamp000;Zebra\r\n", "Stamp000;Zebra\r\n"},
        {"nobody else wrote", "Stamp005", 0, "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\n",
         "DEFAULT;Ufficio\r\nStamp005;Zebra\r\n"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder folder;
        StampantiProva printers({QStringLiteral("Ufficio"), QStringLiteral("Zebra")});
        folder.write(QStringLiteral("QzPrinters.ini"), "Stamp000;Zebra\r\nDEFAULT;Ufficio\r\n");
        ScriptedPromptService prompts;
        frmGestioneStampe form;
        form.show();
        if (*c.aggiunta) {
            form.txtStampa->setText(QLatin1String(c.aggiunta));
            form.cmbElencoStampanti->setCurrentIndex(1);
            form.cmdInserisci_Click();
        }
        if (c.elimina >= 0) {
            form.ListView1->setCurrentItem(form.ListView1->topLevelItem(c.elimina));
            form.cmdElimina_Click();
        }
        folder.write(QStringLiteral("QzPrinters.ini"), c.altro);
        form.close();
        EXPECT_EQ(QString::fromLatin1(folder.read(QStringLiteral("QzPrinters.ini"))), QLatin1String(c.atteso));
        EXPECT_TRUE(prompts.messages().isEmpty());
    }
}

} // namespace
} // namespace tz
