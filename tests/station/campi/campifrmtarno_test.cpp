#include "../stationtest.h"

#include "station/campi/campifrmtarno.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QTest>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// The station form with its fields wired: keys, reactions and checks reach
// the field logic from the widgets.
class CampiFrmTarnoTest : public test::StazioneFormTest {
protected:
    FrmTarno *apriPezzaFinita()
    {
        dir.write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n");
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            return nullptr;
        // The data entry after the end of a piece.
        f->mostraPannelloPezza(false);
        f->stato.NoUpdt = false;
        for (int i : {11, 12, 13, 28})
            vista(f).txtCampo(i)->setReadOnly(false);
        return f;
    }
    void scrivi(QLineEdit *t, const QString &testo)
    {
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, testo);
    }
};

TEST_F(CampiFrmTarnoTest, TypedValuesRunTheReactionsAndEnterWalksTheFields)
{
    FrmTarno *f = apriPezzaFinita();
    ASSERT_NE(f, nullptr);
    scrivi(vista(f).txtCampo(11), u"100"_s);
    scrivi(vista(f).txtCampo(13), u"5"_s);
    EXPECT_EQ(f->campi.testo(14), u"5"_s);
    EXPECT_EQ(vista(f).txtCampo(52)->text(), u"95"_s);

    scrivi(vista(f).txtCampo(12), u"1O0"_s);
    QTest::keyClick(vista(f).txtCampo(12), Qt::Key_Return);
    EXPECT_EQ(prompt.lastMessage(), u"Il dato deve essere numerico"_s);
    EXPECT_TRUE(vista(f).txtCampo(12)->hasFocus());
    EXPECT_EQ(vista(f).txtCampo(12)->text(), u"1O0"_s);

    scrivi(vista(f).txtCampo(12), u"110.5"_s);
    QTest::keyClick(vista(f).txtCampo(12), Qt::Key_Return);
    EXPECT_EQ(f->campi.testo(12), u"110,5"_s);
    EXPECT_EQ(f->campi.testo(25), u"10,5"_s);
    EXPECT_TRUE(vista(f).txtCampo(28)->hasFocus());
    f->hide();
}

// Any key after an "S" opens the stored-piece search, not only Enter; the
// search closed without a choice lets the key in.
TEST_F(CampiFrmTarnoTest, AnSInFieldZeroOpensTheSearchWithTheNextKey)
{
    FrmTarno *f = apriPezzaFinita();
    ASSERT_NE(f, nullptr);
    f->mostraPannelloPezza(true);
    vista(f).txtCampo(0)->setFocus();
    QTest::keyClicks(vista(f).txtCampo(0), u"s2"_s);
    ASSERT_EQ(dialoghi.ricerche.size(), 1);
    EXPECT_EQ(dialoghi.ricerche[0].second.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(vista(f).txtCampo(0)->text(), u"s2"_s);
    f->hide();
}

TEST_F(CampiFrmTarnoTest, ChangesStateOffersTheReprint)
{
    FrmTarno *f = apriPezzaFinita();
    ASSERT_NE(f, nullptr);
    vista(f).Timer1->start();
    f->campiDati->agganci().entraInModifica(u"150"_s);
    EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s);
    EXPECT_FALSE(vista(f).CmdStampaCart->isHidden());
    EXPECT_TRUE(vista(f).CmdStampaCart->isEnabled());
    EXPECT_TRUE(vista(f).menuVoci.value(u"stampacart"_s)->isEnabled());
    EXPECT_FALSE(vista(f).cmdStartTarno->isHidden());
    EXPECT_FALSE(vista(f).txtdif->isEnabled());
    EXPECT_FALSE(vista(f).Timer1->isActive());
    EXPECT_EQ(vista(f).txtvalore->text(), u"150"_s);
    int stampe = 0;
    f->campiDati->agganci().stampaCartellino = [&] { ++stampe; };
    f->campiDati->agganci().entraInModifica(u"150"_s);
    EXPECT_TRUE(vista(f).CmdStampaCart->isEnabled());

    // The piece panel shown again ends the changes state.
    f->campiDati->stato().modifiche = true;
    f->mostraPannelloPezza(true);
    EXPECT_FALSE(f->campiDati->stato().modifiche);
    f->hide();
}

} // namespace
} // namespace tz
