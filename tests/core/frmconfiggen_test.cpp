#include "core/frmconfiggen.h"
#include "core/settings.h"
#include "support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
    {
        // The text as typed, no check.
        frmConfigGEN form;
        form.show();
        form.txtSezioneIva()->clear();
        form.txtSezioneIva()->insert(QStringLiteral("Sez. 2à"));
        form.cmdSalva()->click();
        EXPECT_EQ(sezioneIva(), QStringLiteral("Sez. 2à"));
    }
}

} // namespace
} // namespace tz
