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
        QTest::keyClicks(f->txtcampo[1], QStringLiteral(" 20,5x"));
        f->cmdOk[0]->click();
    });
    FrmSemaforo::Apri(5, QStringLiteral("Metri visitati"));
    EXPECT_EQ(LeggiIni(ini(), QStringLiteral("5"), QStringLiteral("Rosso")), QStringLiteral("10"));
    EXPECT_EQ(LeggiIni(ini(), QStringLiteral("5"), QStringLiteral("Verde")), QStringLiteral(" 20,5x"));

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
    // The settings file cannot be written (a folder of that name).
    QDir(m_folder.path()).mkdir(QStringLiteral("BI/ParamBI.ini"));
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
