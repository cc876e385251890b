// The indicator thresholds dialog and the document list.
#include "core/dialoghiscriptati.h"
#include "core/frmlistartf.h"
#include "core/frmsemaforo.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

class SemaforoTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(m_folder.path()).mkdir(QStringLiteral("BI"));
        globals().CartellaBI = m_folder.file(QStringLiteral("BI"));
    }
    void TearDown() override { globals().CartellaBI.clear(); }
    QString ini() const { return m_folder.file(QStringLiteral("BI/ParamBI.ini")); }
    test::ScratchFolder m_folder;
};

TEST_F(SemaforoTest, ConfermaWritesBothThresholdsAsTyped)
{
    // The matrix window that opens it: the dialog stands over it.
    QWidget matrice;
    matrice.setGeometry(20, 40, 500, 400);
    matrice.show();
    matrice.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&matrice));
    QTimer::singleShot(0, [&matrice] {
        auto *f = qobject_cast<FrmSemaforo *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->parentWidget(), &matrice);
        EXPECT_LE((f->frameGeometry().center() - matrice.frameGeometry().center()).manhattanLength(), 2);
        EXPECT_EQ(f->lblDescrizione->text(), QStringLiteral("Metri visitati"));
        EXPECT_TRUE(f->txtcampo[0]->text().isEmpty()); // section 5 does not exist yet
        EXPECT_TRUE(f->txtcampo[1]->text().isEmpty());
        QTest::keyClicks(f->txtcampo[0], QStringLiteral("10"));
        QTest::keyClicks(f->txtcampo[1], QStringLiteral(" 20,5"));
        f->cmdOk[0]->click();
    });
    FrmSemaforo::Apri(5, QStringLiteral("Metri visitati"));
    EXPECT_EQ(LeggiIni(ini(), QStringLiteral("5"), QStringLiteral("Rosso")), QStringLiteral("10"));
    EXPECT_EQ(LeggiIni(ini(), QStringLiteral("5"), QStringLiteral("Verde")), QStringLiteral(" 20,5"));

    // Shown again: the stored values; "Annulla" after changes leaves the file untouched.
    const QByteArray prima = m_folder.read(QStringLiteral("BI/ParamBI.ini"));
    FrmSemaforo f;
    f.lblindice->setText(QStringLiteral(" 5 "));
    f.show();
    EXPECT_EQ(f.txtcampo[0]->text(), QStringLiteral("10"));
    f.txtcampo[0]->setText(QStringLiteral("99"));
    f.txtcampo[1]->setText(QStringLiteral("1"));
    QTest::mouseClick(f.cmdOk[1], Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(m_folder.read(QStringLiteral("BI/ParamBI.ini")), prima);
}

TEST_F(SemaforoTest, AThresholdThatCannotBeStoredIsSaidAndTheFormStays)
{
    // The settings file cannot be written (it is marked read-only; a folder
    // of that name cannot even be read, which the editor says on opening).
    m_folder.write(QStringLiteral("BI/ParamBI.ini"), "[5]\r\nRosso=1\r\n");
    QFile::setPermissions(ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ScriptedPromptService prompts;
    FrmSemaforo f;
    f.lblindice->setText(QStringLiteral("5"));
    f.show();
    f.txtcampo[0]->setText(QStringLiteral("10"));
    QTest::mouseClick(f.cmdOk[0], Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("ParamBI.ini")));
    EXPECT_EQ(f.txtcampo[0]->text(), QStringLiteral("10"));
}

// A threshold is a number, or empty for none: the matrices colour their rows
// by reading it back as a number, so a text that is none is refused with the
// typing kept, and a number typed with the keypad's point is stored so that
// it reads back as typed. A threshold not touched here is left as it is.
TEST_F(SemaforoTest, AThresholdIsANumberOrEmpty)
{
    const struct {
        const char *rosso;
        const char *salvato; // stored Rosso; null: refused
    } casi[] = {
        {"12,5", "12,5"}, {" 20,5", " 20,5"}, {"1.234,5", "1.234,5"}, {"-3", "-3"}, {"", ""},
        {"2.5", "2,5"}, // the keypad's point is the decimal comma
        {"20,5x", nullptr}, {"abc", nullptr}, {"1,2,3", nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.rosso);
        m_folder.write(QStringLiteral("BI/ParamBI.ini"), "[7]\r\nRosso=1\r\nVerde=x\r\n");
        ScriptedPromptService prompts;
        FrmSemaforo f;
        f.lblindice->setText(QStringLiteral("7"));
        f.show();
        f.txtcampo[0]->setText(QString::fromLatin1(c.rosso));
        QTest::mouseClick(f.cmdOk[0], Qt::LeftButton);
        EXPECT_EQ(LeggiIni(ini(), QStringLiteral("7"), QStringLiteral("Verde")), QStringLiteral("x"));
        if (c.salvato) {
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(prompts.messages().isEmpty());
            EXPECT_EQ(LeggiIni(ini(), QStringLiteral("7"), QStringLiteral("Rosso")), QString::fromLatin1(c.salvato));
            continue;
        }
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(prompts.messages(),
                  QStringList{QStringLiteral("La soglia Rosso non è un numero: correggerla o lasciarla vuota.")});
        EXPECT_EQ(LeggiIni(ini(), QStringLiteral("7"), QStringLiteral("Rosso")), QStringLiteral("1"));
        EXPECT_EQ(f.txtcampo[0]->text(), QString::fromLatin1(c.rosso));
    }
}

// ParamBI.ini is shared: while the editor of row 12 stands open another
// workstation changes a threshold. "Conferma" writes only the thresholds
// typed here, each only while it still holds what the editor showed; a
// threshold the other changed and this one did not is kept. One changed on
// both sides is refused with the other's value, the typing kept; confirmed
// again, the typed value replaces it.
TEST_F(SemaforoTest, AThresholdChangedElsewhereWhileOpen)
{
    const struct {
        const char *caso;
        const char *altroRosso, *altroVerde; // written by the other workstation (null: untouched)
        const char *rosso, *verde;           // typed here
        bool rifiutato;
        const char *fileRosso, *fileVerde; // stored after the first "Conferma"
    } casi[] = {
        {"nothing meanwhile", nullptr, nullptr, "5", "6", false, "5", "6"},
        {"the other threshold", nullptr, "7", "5", "2", false, "5", "7"},
        {"the same threshold", "9", nullptr, "5", "2", true, "9", "2"},
        {"the same, to what was typed", "5", nullptr, "5", "2", false, "5", "2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(ScriviIni(ini(), QStringLiteral("12"), QStringLiteral("Rosso"), QStringLiteral("1")));
        ASSERT_TRUE(ScriviIni(ini(), QStringLiteral("12"), QStringLiteral("Verde"), QStringLiteral("2")));
        ScriptedPromptService prompts;
        FrmSemaforo f;
        f.lblindice->setText(QStringLiteral("12"));
        f.show();
        ASSERT_EQ(f.txtcampo[0]->text(), QStringLiteral("1"));
        if (c.altroRosso)
            ScriviIni(ini(), QStringLiteral("12"), QStringLiteral("Rosso"), QString::fromLatin1(c.altroRosso));
        if (c.altroVerde)
            ScriviIni(ini(), QStringLiteral("12"), QStringLiteral("Verde"), QString::fromLatin1(c.altroVerde));
        f.txtcampo[0]->setText(QString::fromLatin1(c.rosso));
        f.txtcampo[1]->setText(QString::fromLatin1(c.verde));
        QTest::mouseClick(f.cmdOk[0], Qt::LeftButton);
        EXPECT_EQ(LeggiIni(ini(), QStringLiteral("12"), QStringLiteral("Rosso")), QString::fromLatin1(c.fileRosso));
        EXPECT_EQ(LeggiIni(ini(), QStringLiteral("12"), QStringLiteral("Verde")), QString::fromLatin1(c.fileVerde));
        EXPECT_EQ(f.isVisible(), c.rifiutato);
        if (!c.rifiutato) {
            EXPECT_TRUE(prompts.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.lastMessage(),
                  QStringLiteral("La soglia Rosso della riga 12 è stata cambiata da un'altra postazione in \"9\" "
                                 "mentre era aperta qui. Premere di nuovo Conferma per sostituirla con quella "
                                 "digitata, Annulla per lasciarla."));
        EXPECT_EQ(f.txtcampo[0]->text(), QStringLiteral("5"));
        QTest::mouseClick(f.cmdOk[0], Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(LeggiIni(ini(), QStringLiteral("12"), QStringLiteral("Rosso")), QStringLiteral("5"));
    }
}

// A thresholds file that is there but cannot be read, or whose statistics
// folder cannot be reached, is said when the editor comes up: its empty
// boxes are not the row's thresholds.
TEST_F(SemaforoTest, AThresholdsFileThatCannotBeReadIsSaid)
{
    const struct {
        const char *caso;
        bool cartellaAlPosto; // a folder in the file's place; false: the statistics folder not there
    } casi[] = {{"a folder in its place", true}, {"no statistics folder", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QString file = ini();
        if (c.cartellaAlPosto) {
            QDir(m_folder.path()).mkdir(QStringLiteral("BI/ParamBI.ini"));
        } else {
            globals().CartellaBI = m_folder.file(QStringLiteral("nessuna"));
            file = m_folder.file(QStringLiteral("nessuna/ParamBI.ini"));
        }
        ScriptedPromptService prompts;
        FrmSemaforo f;
        f.lblindice->setText(QStringLiteral("5"));
        f.show();
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.lastMessage(),
                  QStringLiteral("Impossibile leggere le soglie da %1: verificare che il file si possa leggere.")
                      .arg(QDir::toNativeSeparators(file)));
    }
}

// zerirad.ini stood but could not be read at start-up: the folder of the
// thresholds is not known, whatever CartellaBI holds. Its boxes are not
// shown as a row without thresholds, and nothing typed is written there.
TEST_F(SemaforoTest, AStatisticsFolderZeriradIniDidNotNameIsSaidAndNothingIsWritten)
{
    m_folder.write(QStringLiteral("BI/ParamBI.ini"), "[5]\r\nRosso=10\r\n");
    const QByteArray prima = m_folder.read(QStringLiteral("BI/ParamBI.ini"));
    globals().CartellaBINonLetta = true;
    ScriptedPromptService prompts;
    FrmSemaforo f;
    f.lblindice->setText(QStringLiteral("5"));
    f.show();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(
        prompts.lastMessage().contains(QStringLiteral("([Varie] ParBI): la cartella delle statistiche non è nota")))
        << prompts.lastMessage().toStdString();
    EXPECT_TRUE(f.txtcampo[0]->text().isEmpty());
    f.txtcampo[0]->setText(QStringLiteral("12"));
    f.cmdOk[0]->click();
    EXPECT_TRUE(prompts.lastMessage().endsWith(QStringLiteral("Le soglie non sono state salvate.")))
        << prompts.lastMessage().toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_folder.read(QStringLiteral("BI/ParamBI.ini")), prima);
    globals().CartellaBINonLetta = false;
}

TEST(FrmListaRTF, ADoubleClickHandsBackTheBareName)
{
    test::ScratchFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("prove"));
    for (const char *n : {"prove/b.rtf", "prove/A.RTF", "prove/c.txt"})
        folder.write(QString::fromLatin1(n), "x");
    folder.write(QStringLiteral("zerirad.ini"),
                 "[Test]\r\nPath=" + folder.file(QStringLiteral("prove")).toUtf8() + "\r\n");
    EXPECT_EQ(cartellaDocumentiProve(), folder.file(QStringLiteral("prove")));

    FrmListaRTF f;
    f.imposta(cartellaDocumentiProve());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleziona file"));
    ASSERT_EQ(f.File1->count(), 2);
    EXPECT_EQ(f.File1->item(0)->text(), QStringLiteral("A.RTF"));
    const QRect r = f.File1->visualItemRect(f.File1->item(1));
    QTest::mouseClick(f.File1->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(f.File1->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.scelto(), std::optional<QString>(QStringLiteral("b.rtf")));

    // An empty or missing folder: an empty list; closing it chooses nothing.
    FrmListaRTF g;
    g.imposta(folder.file(QStringLiteral("manca")));
    EXPECT_EQ(g.File1->count(), 0);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(FrmListaRTF::Scegli(folder.file(QStringLiteral("prove"))), std::nullopt);

    ScriptedDialogs d;
    d.scegliDocumento(QStringLiteral("x.rtf"));
    EXPECT_EQ(FrmListaRTF::Scegli(QStringLiteral("/cartella")), std::optional<QString>(QStringLiteral("x.rtf")));
    EXPECT_EQ(d.cartelleDocumenti, QStringList{QStringLiteral("/cartella")});
}

} // namespace
} // namespace tz
