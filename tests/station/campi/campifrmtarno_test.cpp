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

// A value refused as the focus leaves its field brings the focus back: the
// field the mouse reached in between was never entered nor left, so it acts
// on nothing (a scrap piece's customer number stores no piece over the
// refused value, an empty metre field is not written as 0).
TEST_F(CampiFrmTarnoTest, AFieldRefusedOnLeavingEntersNoOtherField)
{
    struct Caso {
        const char *nome;
        int raggiunto;  // the field clicked while 28 holds no number
        int salvate;    // pieces stored once 28 holds a sound value
        QString dopo;   // the field reached, once left again
    };
    const Caso casi[] = {
        {"customer number of a scrap piece", 24, 1, u""_s},
        {"declared metres left empty", 12, 0, u"0"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = apriPezzaFinita();
        ASSERT_NE(f, nullptr);
        int salvate = 0;
        f->campiDati->agganci().finePezza = [&] {
            ++salvate;
            return EsitoFinePezza::Salvata;
        };
        const auto passa = [&](int i) {
            vista(f).txtCampo(i)->setFocus();
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
        };
        f->campi.imposta(10, u"9001"_s);
        f->campi.imposta(c.raggiunto, QString());
        scrivi(vista(f).txtCampo(28), u"abc"_s);
        prompt.shown.clear();
        passa(c.raggiunto);
        EXPECT_EQ(prompt.messages(), QStringList{u"Il dato deve essere numerico"_s});
        EXPECT_TRUE(vista(f).txtCampo(28)->hasFocus());
        EXPECT_EQ(vista(f).txtCampo(28)->text(), u"abc"_s);
        EXPECT_EQ(salvate, 0);
        EXPECT_EQ(f->campi.testo(35), u""_s);
        EXPECT_EQ(f->campi.testo(c.raggiunto), u""_s);

        // Left for a sound value, the field reached does what it does.
        scrivi(vista(f).txtCampo(28), u"150"_s);
        passa(c.raggiunto);
        passa(59);
        EXPECT_EQ(salvate, c.salvate);
        EXPECT_EQ(f->campi.testo(c.raggiunto), c.dopo);
        f->hide();
    }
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

// The panels follow the length as it is typed, key by key, and the metres
// as they run.
TEST_F(CampiFrmTarnoTest, ThePanelCountFollowsTheLengthTypedAndTheMetres)
{
    FrmTarno *f = apriPezzaFinita();
    ASSERT_NE(f, nullptr);
    vista(f).frmPanQvd->setVisible(true);
    f->metri.impostaValore(u"100"_s);
    struct Caso {
        const char *nome;
        QString lunghezza, pannelli; // typed, then the count shown
        QString metri, dopo;         // the counter runs on, then the count
    };
    const Caso casi[] = {
        {"250 cm on 100 m", u"250"_s, u"40"_s, u"101,3"_s, u"40,52"_s},
        {"a length of 0 keeps the count", u"0"_s, u"40,52"_s, u"120"_s, u"40,52"_s},
        {"no number keeps the count", u"abc"_s, u"40,52"_s, u"130"_s, u"40,52"_s},
        {"typed again", u"200"_s, u"65"_s, u"150"_s, u"75"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        vista(f).txtPanL->setFocus();
        vista(f).txtPanL->selectAll();
        QTest::keyClicks(vista(f).txtPanL, c.lunghezza);
        EXPECT_EQ(f->pezza.txtPanN, c.pannelli);
        f->metri.impostaValore(c.metri);
        EXPECT_EQ(f->pezza.txtPanN, c.dopo);
    }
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
