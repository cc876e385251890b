#include "core/frmconfiggen.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <gtest/gtest.h>

namespace tz {
namespace {

QString sezioneIva()
{
    return LeggiIni(pathZeriradIni(), QStringLiteral("Fatturazione"), QStringLiteral("SezioneIva"));
}

TEST(FrmConfigGEN, ShowsTheKeyOrOne)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"", QStringLiteral("1")},
        {"[Fatturazione]\r\nSezioneIva=\r\n", QStringLiteral("1")},
        {"[Fatturazione]\r\nSezioneIva=\"   \"\r\n", QStringLiteral("1")},
        {"[Fatturazione]\r\nSezioneIva=\" 3\"\r\n", QStringLiteral(" 3")},  // as read, not trimmed
    };
    for (const auto &[file, shown] : cases) {
        test::ScratchFolder folder;
        if (!file.isEmpty())
            folder.write(QStringLiteral("Zerirad.ini"), file);
        frmConfigGEN form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Configurazione Parametri Generali"));
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("txtSezioneIva"))->text(), shown);
    }
}

TEST(FrmConfigGEN, OnlySalvaEdEsciWrites)
{
    test::ScratchFolder folder;
    {
        // Typed, then closed another way: nothing written.
        frmConfigGEN form;
        form.show();
        QTest::keyClicks(form.txtSezioneIva(), QStringLiteral("5"));
        QTest::keyClick(form.txtSezioneIva(), Qt::Key_Return);
        form.reject();
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("zerirad.ini"))));
    }
    {
        // A missing key saves as the proposed "1".
        frmConfigGEN form;
        form.show();
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdSalva")), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(sezioneIva(), QStringLiteral("1"));
    }
}

TEST(FrmConfigGEN, TheSectionIsAWholeNumberOrItIsRefused)
{
    const QString messaggio = QStringLiteral("Il valore del campo \"Sezione Iva di default\" non è un numero valido");
    // written nullptr: refused, the form stays open and the key keeps "7".
    struct Case {
        const char *typed;
        const char *written;
    };
    const Case cases[] = {
        {"5", "5"},       {" 3 ", "3"},     {"2.0", "2"},     {"0", "0"},
        {"abc", nullptr}, {"Sez. 2à", nullptr}, {"2,5", nullptr}, {"-1", nullptr},
        {"", nullptr},    {"9999999999", nullptr},
    };
    for (const Case &c : cases) {
        test::ScratchFolder folder;
        folder.write(QStringLiteral("Zerirad.ini"), "[Fatturazione]\r\nSezioneIva=7\r\n");
        ScriptedPromptService prompts;
        frmConfigGEN form;
        form.show();
        form.txtSezioneIva()->setText(QString::fromUtf8(c.typed));
        form.cmdSalva()->click();
        EXPECT_EQ(sezioneIva(), QString::fromUtf8(c.written ? c.written : "7")) << c.typed;
        EXPECT_EQ(form.isVisible(), c.written == nullptr) << c.typed;
        EXPECT_EQ(prompts.messages(), c.written ? QStringList() : QStringList{messaggio}) << c.typed;
    }
}

// The section changed in the file while the form was open (another window,
// a workplace sharing the program folder): the save does not write over it,
// says what the file holds now and keeps what was typed.
TEST(FrmConfigGEN, ASectionChangedSinceTheLoadIsNotWrittenOver)
{
    struct Case {
        const char *caricato; // the file when the form opens, nullptr: none
        const char *poi;      // the file when the button is pressed
        const char *scritto;  // what the key holds afterwards
        bool salvato;
    };
    const Case cases[] = {
        {"[Fatturazione]\r\nSezioneIva=7\r\n", "[Fatturazione]\r\nSezioneIva=9\r\n", "9", false},
        {nullptr, "[Fatturazione]\r\nSezioneIva=9\r\n", "9", false},
        {"[Fatturazione]\r\nSezioneIva=7\r\n", "[Fatturazione]\r\n", "", false},
        // Another key changed, the section not: the save goes through.
        {"[Fatturazione]\r\nSezioneIva=7\r\n", "[Fatturazione]\r\nSezioneIva=7\r\n[Varie]\r\nParBI=x\r\n", "5",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.poi);
        test::ScratchFolder folder;
        if (c.caricato)
            folder.write(QStringLiteral("zerirad.ini"), c.caricato);
        ScriptedPromptService prompts;
        frmConfigGEN form;
        form.show();
        folder.write(QStringLiteral("zerirad.ini"), c.poi);
        form.txtSezioneIva()->setText(QStringLiteral("5"));
        form.cmdSalva()->click();
        EXPECT_EQ(sezioneIva(), QString::fromUtf8(c.scritto));
        EXPECT_EQ(form.isVisible(), !c.salvato);
        EXPECT_EQ(form.txtSezioneIva()->text(), QStringLiteral("5"));
        if (c.salvato) {
            EXPECT_EQ(prompts.messages(), QStringList());
        } else {
            ASSERT_EQ(prompts.messages().size(), 1);
            const QString ora = *c.scritto ? QStringLiteral("ora: \"%1\"").arg(QString::fromUtf8(c.scritto))
                                           : QStringLiteral("ora: nessuna");
            EXPECT_TRUE(prompts.lastMessage().contains(ora)) << prompts.lastMessage().toStdString();
            // Pressed again, knowing: the section typed is saved over the new one.
            form.cmdSalva()->click();
            EXPECT_EQ(sezioneIva(), QStringLiteral("5"));
            EXPECT_FALSE(form.isVisible());
        }
    }
}

// A file there that cannot be read is no file without the key: the form
// says so when it opens and proposes no "1" that a save would write over
// the section it holds.
TEST(FrmConfigGEN, ASettingsFileThatCannotBeReadShowsNoSection)
{
    test::ScratchFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("zerirad.ini"));
    ScriptedPromptService prompts;
    frmConfigGEN form;
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(QStringLiteral("Impossibile leggere")))
        << prompts.lastMessage().toStdString();
    EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("zerirad.ini"), Qt::CaseInsensitive));
    EXPECT_EQ(form.txtSezioneIva()->text(), QString());
    EXPECT_FALSE(form.txtSezioneIva()->isEnabled());
    EXPECT_FALSE(form.cmdSalva()->isEnabled());
}

// A file that cannot be written: the form says so and stays open with what
// was typed, rather than closing as if the section were saved.
TEST(FrmConfigGEN, ASettingsFileThatCannotBeWrittenIsSaid)
{
    // A folder of the file's name (said as it opens), a file marked read-only
    // (said at the save).
    for (const bool cartella : {true, false}) {
        SCOPED_TRACE(cartella ? "folder" : "read-only file");
        test::ScratchFolder folder;
        if (cartella) {
            QDir(folder.path()).mkdir(QStringLiteral("zerirad.ini"));
        } else {
            folder.write(QStringLiteral("zerirad.ini"), "[Fatturazione]\r\nSezioneIva=7\r\n");
            QFile::setPermissions(folder.file(QStringLiteral("zerirad.ini")), QFile::ReadOwner | QFile::ReadGroup);
        }
        ScriptedPromptService prompts;
        frmConfigGEN form;
        form.show();
        form.txtSezioneIva()->setText(QStringLiteral("4"));
        form.cmdSalva()->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.txtSezioneIva()->text(), QStringLiteral("4"));
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("zerirad.ini"), Qt::CaseInsensitive))
            << prompts.lastMessage().toStdString();
        if (!cartella) {
            EXPECT_EQ(sezioneIva(), QStringLiteral("7"));
        }
    }
}

} // namespace
} // namespace tz
