#include "core/dialoghiscriptati.h"
#include "platform/ui/prompt.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/frmscscarto.h"
#include "station/frmtarno.h"
#include "station/stationtest.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmFinePezzaTest : public test::StazioneFormTest {
protected:
    void TearDown() override
    {
        agganciFinePezza() = {};
        StazioneFormTest::TearDown();
    }
};

TEST_F(FrmFinePezzaTest, F1ReachesTheEndOfPieceOnlyWhileItsButtonIsUsable)
{
    FrmTarno *f = apriForm();
    ASSERT_TRUE(f);
    int corse = 0;
    agganciFinePezza().scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++corse; };
    QAction *f1 = f->menuVoci.value(u"tagliapezza"_s);
    ASSERT_TRUE(f1);
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));

    struct Caso {
        bool visibile, abilitato;
        int corse;
    };
    for (const Caso &c : {Caso{false, true, 0}, Caso{true, false, 0}, Caso{true, true, 1}}) {
        f->cmdTaglia->setVisible(c.visibile);
        f->cmdTaglia->setEnabled(c.abilitato);
        dialoghi.rispondi(1); // "NO": the run ends at the confirmation
        f1->trigger();
        EXPECT_EQ(corse, c.corse);
    }
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST_F(FrmFinePezzaTest, ScrapDialogChoosesANewPieceOrAListedOne)
{
    const QStringList righe = {u"  9000      40,00mt"_s, u"  9001      12,50mt"_s};
    {
        FrmScScarto d(righe);
        EXPECT_EQ(d.windowTitle(), u"Gestione pezza di scarto"_s);
        ASSERT_EQ(d.listscarti->count(), 2);
        // Enter with no row chosen does nothing.
        QTest::keyClick(d.listscarti, Qt::Key_Return);
        EXPECT_FALSE(d.scelta());
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.listscarti->setCurrentRow(1);
        QTest::keyClick(d.listscarti, Qt::Key_Return);
        EXPECT_EQ(d.scelta(), 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        FrmScScarto d(righe);
        d.listscarti->setCurrentRow(0);
        d.cmdNuovaPzScarto->click();
        EXPECT_FALSE(d.scelta());
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

} // namespace
} // namespace tz
