// The piece start wired into the station form, offscreen.
#include "core/formregistry.h"
#include "core/globals.h"
#include "station/pezza/avviopezza.h"
#include "station/pezza/frmsceltapezza.h"
#include "station/stationtest.h"
#include "station/tempilavoro.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmTarnoPezzaTest : public test::StazioneFormTest {};

TEST_F(FrmTarnoPezzaTest, CalibrationRunArmsTheStation)
{
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    int scelte = 0;
    f->agganciPezza.mostraScelta = [&scelte](SceltaPezza &) { ++scelte; };
    agganciaPezzaTarno(*f);
    f->campi.imposta(0, u"TEST"_s);
    f->mostraPannelloPezza(false);
    f->collegamenti.tarno.avviaPezza(*f);
    ASSERT_TRUE(test::stazioneAttendi([f] { return !vista(f).frmPezza->isHidden(); }));
    EXPECT_EQ(scelte, 0);
    EXPECT_TRUE(vista(f).txtdif->isEnabled());
    EXPECT_TRUE(vista(f).cmdStartTarno->isHidden());
    EXPECT_FALSE(vista(f).cmdTaglia->isHidden());
    EXPECT_FALSE(vista(f).cmdRicerca->isEnabled());
    EXPECT_FALSE(vista(f).txtCampo(0)->isEnabled());
    EXPECT_FALSE(f->stato.NoUpdt);

    // The menu's F3 during a piece does nothing.
    f->NuovaPezza_Click();
    EXPECT_EQ(scelte, 0);
}

// The "+" loads the work order it creates as the search loads the one it
// finds: during a piece, which that load would drop for a new one, it is
// closed as the search is, and a click does nothing.
TEST_F(FrmTarnoPezzaTest, NewWorkOrderButtonWaitsLikeTheSearchDuringAPiece)
{
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    int aperte = 0;
    FormRegistry::instance().registerForm(u"frmGestTarno"_s, [&aperte](const QString &) -> QWidget * {
        ++aperte;
        globals().DispoConsegnata = u"2600002"_s;
        return nullptr;
    });
    f->show();
    EXPECT_TRUE(vista(f).cmdnuovadispo->isEnabled());
    int scelte = 0;
    f->agganciPezza.mostraScelta = [&scelte](SceltaPezza &) { ++scelte; };
    agganciaPezzaTarno(*f);
    f->campi.imposta(0, u"TEST"_s);
    f->mostraPannelloPezza(false);
    f->collegamenti.tarno.avviaPezza(*f);
    ASSERT_TRUE(test::stazioneAttendi([f] { return !vista(f).frmPezza->isHidden(); }));
    EXPECT_FALSE(vista(f).cmdRicerca->isEnabled());
    EXPECT_FALSE(vista(f).cmdnuovadispo->isEnabled());
    // Shown again (the window restored), the door stays as the piece has it.
    f->hide();
    f->show();
    EXPECT_FALSE(vista(f).cmdnuovadispo->isEnabled());
    f->cmdnuovadispo_Click();
    EXPECT_EQ(aperte, 0);
    EXPECT_EQ(f->campi.testo(0), u"TEST"_s);
    EXPECT_FALSE(vista(f).cmdTaglia->isHidden());
    // The station emptied, both are open again.
    f->AzzeraMaschera();
    EXPECT_TRUE(vista(f).cmdRicerca->isEnabled());
    EXPECT_TRUE(vista(f).cmdnuovadispo->isEnabled());
    f->hide();
    FormRegistry::instance().unregister(u"frmGestTarno"_s);
}

TEST_F(FrmTarnoPezzaTest, MenuF3AsksAboutAnUnprintedLabel)
{
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    int scelte = 0;
    f->agganciPezza.mostraScelta = [&scelte](SceltaPezza &) { ++scelte; };
    f->mostraPannelloPezza(false);
    f->campi.caricaRiga(OrigineCampo::Pezza, {{u"KQ02_SOSP"_s, u"N"_s}});
    f->campi.imposta(0, u"TEST"_s);
    vista(f).cmdStartTarno->setVisible(true);
    vista(f).cmdStartTarno->setEnabled(true);
    dialoghi.rispondi(1); // "NO"
    f->NuovaPezza_Click();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Il cartellino della pezza corrente non è stato stampato.\rVuoi avviare "
                                           u"comunque la visita di una nuova pezza?"_s);
    EXPECT_TRUE(vista(f).frmPezza->isHidden());
    dialoghi.rispondi(0); // "SI"
    f->NuovaPezza_Click();
    EXPECT_TRUE(test::stazioneAttendi([f] { return !vista(f).frmPezza->isHidden(); }));
}

// The mark the station's piece row holds decides the question: the empty
// mark the end of piece stores asks as any other but "S"; a station without
// a piece row asks nothing.
TEST_F(FrmTarnoPezzaTest, MenuF3AsksByTheMarkOfThePieceRow)
{
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    f->agganciPezza.mostraScelta = [](SceltaPezza &) {};
    f->mostraPannelloPezza(false);
    vista(f).cmdStartTarno->setVisible(false); // nothing starts after the question
    const struct {
        std::optional<QString> sosp; // no value: no piece row
        bool chiede;
    } casi[] = {
        {std::nullopt, false}, {u""_s, true}, {u"N"_s, true}, {u"s"_s, true}, {u"S"_s, false},
    };
    for (const auto &c : casi) {
        f->campi.caricaRiga(OrigineCampo::Pezza, c.sosp ? QHash<QString, DbValue>{{u"KQ02_SOSP"_s, *c.sosp}}
                                                        : QHash<QString, DbValue>{});
        dialoghi.domande.clear();
        if (c.chiede)
            dialoghi.rispondi(1); // "NO"
        f->NuovaPezza_Click();
        EXPECT_EQ(dialoghi.domande.size(), c.chiede ? 1 : 0) << qPrintable(c.sosp.value_or(u"(no row)"_s));
    }
}

// The F3 that opens the piece choice is the station's: held down, its
// repeats never reach the dialog it opened as the dialog's own F3 ("Nuova
// pezza di scarto"); a new press there is the dialog's.
TEST_F(FrmTarnoPezzaTest, AKeyHeldToOpenThePieceChoiceIsNotTheChoicesKey)
{
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    f->agganciPezza.azzeraContatore = [](std::function<void()> poi) { poi(); };
    f->mostraPannelloPezza(false);
    vista(f).cmdStartTarno->setVisible(true);
    vista(f).cmdStartTarno->setEnabled(true);
    f->campi.imposta(0, u"2600001"_s);
    int aperte = 0;
    qsizetype dopoRipetizioni = -1, dopoNuovaPressione = -1;
    f->agganciPezza.mostraScelta = [&](SceltaPezza &scelta) {
        ++aperte;
        FrmSceltaPezza dlg(scelta, f);
        QTimer::singleShot(100, &dlg, [&] {
            QWidget *fuoco = QApplication::focusWidget();
            EXPECT_TRUE(fuoco && fuoco->window() == &dlg);
            // The key still held: its repeats come to the dialog.
            for (int i = 0; i < 3; ++i) {
                if (!qt_sendShortcutOverrideEvent(fuoco, 0, Qt::Key_F3, Qt::NoModifier, QString(), true)) {
                    QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
                    QApplication::sendEvent(fuoco, &ripetuto);
                }
            }
            dopoRipetizioni = dialoghi.domande.size();
            // Released, then pressed again: the dialog's own F3.
            QTest::keyRelease(fuoco, Qt::Key_F3);
            dialoghi.rispondi(1); // "NO"
            QTest::keyClick(fuoco, Qt::Key_F3);
            dopoNuovaPressione = dialoghi.domande.size();
            dlg.QDialog::done(QDialog::Rejected);
        });
        dlg.exec();
    };
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    vista(f).txtCampo(0)->setFocus();
    QTest::keyPress(f, Qt::Key_F3);
    ASSERT_TRUE(test::stazioneAttendi([&] { return dopoNuovaPressione >= 0; }));
    EXPECT_EQ(aperte, 1);
    EXPECT_EQ(dopoRipetizioni, 0) << dialoghi.domande.value(0).domanda.toStdString();
    ASSERT_EQ(dopoNuovaPressione, 1);
    EXPECT_EQ(dialoghi.domande[0].domanda, u"Vuoi creare una nuova pezza DI SCARTO?"_s);
}

TEST_F(FrmTarnoPezzaTest, ScrapLabelRedAndPauseOffQvd)
{
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    f->pezza.lblpezza = u"SCARTO"_s;
    f->mostraPezza();
    EXPECT_TRUE(vista(f).LBLPEZZA->styleSheet().contains(u"bold"_s));
    f->pezza.lblpezza = u"A1"_s;
    f->mostraPezza();
    EXPECT_TRUE(vista(f).LBLPEZZA->styleSheet().isEmpty());

    // Off the Qvd mode F8 pauses the clocks, and a second F8 ends the pause.
    QAction *f8 = vista(f).menuVoci.value(u"cmdPausa"_s);
    f8->trigger();
    EXPECT_TRUE(f->tempi->inPausa());
    f8->trigger();
    EXPECT_FALSE(f->tempi->inPausa());
}

} // namespace
} // namespace tz
