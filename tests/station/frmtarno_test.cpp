#include "station/frmtarno.h"
#include "station/vistatarno.h"
#include "station/pezza/avviopezza.h"

#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::stazioneAttendi;

// A program folder with the given settings, a scripted login and the form
// opened through the registry as the switch opens it.
class FrmTarnoTest : public test::StazioneFormTest {
protected:
    FrmTarno *apri(const QByteArray &tarno, const QByteArray &zerirad = {},
                   const std::optional<QString> &operatore = QStringLiteral("MARIO"))
    {
        dir.write(QStringLiteral("TarnoZT.ini"), tarno);
        dir.write(QStringLiteral("zerirad.ini"), zerirad);
        return apriForm(operatore);
    }
};

TEST_F(FrmTarnoTest, OpensWithItsCaptionAndTheStationReady)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\nVersione=024\n[Zerirad]\nNomeZerirad=Z1\n[Varie]\nMetraggio=50\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"TarnoZt");
    EXPECT_EQ(vista(f).txtCampo(42)->text(), u"MARIO");
    EXPECT_EQ(vista(f).txtCampo(43)->text(), u"Z1");
    EXPECT_EQ(vista(f).txtCampo(49)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(vista(f).txtmet->text(), u"50");
    EXPECT_EQ(vista(f).txtmetstd->text(), u"50");
    // The comment takes no 251st character.
    f->campi.imposta(21, QString(250, u'x'));
    vista(f).txtCampo(21)->end(false);
    QTest::keyClick(vista(f).txtCampo(21), Qt::Key_Y);
    EXPECT_EQ(vista(f).txtCampo(21)->text().size(), 250);
    f->campi.imposta(21, QString());
    EXPECT_TRUE(f->CM78);
    EXPECT_FALSE(f->CM78p);
    EXPECT_EQ(vista(f).Timer1->interval(), 200);
    EXPECT_EQ(vista(f).Timer2->interval(), 300);
    EXPECT_FALSE(vista(f).Timer1->isActive());
    EXPECT_FALSE(vista(f).Timer2->isActive());
    EXPECT_FALSE(vista(f).TimerPesa->isActive());
    EXPECT_TRUE(vista(f).TimerTempoLavoro->isActive());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(dialoghi.fineProgramma, 0);

    // The status line is the title.
    f->statusLine(QStringLiteral("0-start"));
    EXPECT_EQ(f->windowTitle(), u"0-start");
}

TEST_F(FrmTarnoTest, UnconfiguredCounterSaysSoInTheStatusLine)
{
    for (const char *porta : {"", "NumeroPorta=COM1\n"}) {
        SCOPED_TRACE(porta);
        FrmTarno *f = apri(QByteArray("[LettoreCM78]\n") + porta);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), u"Contametri non configurato");
        EXPECT_FALSE(f->CM78);
        f->Timer1_Timer(); // polls without a reader do nothing
        EXPECT_EQ(vista(f).txtvalore->text(), u"0,00");
    }
}

TEST_F(FrmTarnoTest, NewWorkOrderButtonWaitsForTheWorkOrderForm)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    f->show();
    EXPECT_FALSE(vista(f).cmdnuovadispo->isEnabled());
    f->hide();

    int aperte = 0;
    FormRegistry::instance().registerForm(QStringLiteral("frmGestTarno"), [&aperte](const QString &) -> QWidget * {
        ++aperte;
        return nullptr;
    });
    f->show();
    EXPECT_TRUE(vista(f).cmdnuovadispo->isEnabled());
    vista(f).cmdnuovadispo->click();
    EXPECT_EQ(aperte, 1);
    f->hide();
}

TEST_F(FrmTarnoTest, ClosingEndsTheProgramAfterTheUnload)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    int unload = 0;
    f->collegamenti.tarno.unload = [&](FrmTarno &) {
        ++unload;
        EXPECT_EQ(dialoghi.fineProgramma, 0); // the unload runs first
    };
    f->show();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(unload, 1);
    EXPECT_EQ(dialoghi.fineProgramma, 1);
    EXPECT_FALSE(vista(f).TimerTempoLavoro->isActive());
}

TEST_F(FrmTarnoTest, CancelledLoginOpensNothing)
{
    int arrivi = 0;
    collega = [&](FrmTarno &g) {
        g.collegamenti.tarno.registraArrivo = [&](FrmTarno &, const QString &) { ++arrivi; };
    };
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n", "[Zerirad]\nLogga=s\n", std::nullopt);
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(FormRegistry::instance().hasForm(QStringLiteral("frmTarno")));
    EXPECT_EQ(dialoghi.fineProgramma, 0); // the station does not open; the program goes on
    EXPECT_EQ(arrivi, 0);
}

// A settings file that stands but cannot be read (no right to it, a share
// not reached) is no file without keys: the station would number its
// pieces in the whole table, another workplace's band among them, and run
// without its counter or its rounding. It says which and does not open,
// before the login.
TEST_F(FrmTarnoTest, AnUnreadableSettingsFileOpensNoStation)
{
    for (const QString &nome : {u"zerirad.ini"_s, u"TarnoZT.ini"_s}) {
        SCOPED_TRACE(nome.toStdString());
        int arrivi = 0;
        collega = [&](FrmTarno &g) {
            g.collegamenti.tarno.registraArrivo = [&](FrmTarno &, const QString &) { ++arrivi; };
        };
        dir.write(u"TarnoZT.ini"_s, "[LettoreCM78]\nNumeroPorta=1\n");
        dir.write(u"zerirad.ini"_s, "[Varie]\npezzamin=5000\npezzamax=5999\n[Zerirad]\nLogga=s\n");
        ASSERT_TRUE(QFile::remove(dir.file(nome)));
        ASSERT_TRUE(QDir(dir.path()).mkdir(nome));
        prompt.shown.clear();
        FrmTarno *f = apriForm();
        EXPECT_EQ(f, nullptr);
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere "_s + nome)) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(arrivi, 0);
        EXPECT_EQ(dialoghi.fineProgramma, 0);
        ASSERT_TRUE(QDir(dir.path()).rmdir(nome));
    }
}

// The registry wires every form it makes as the program runs the station,
// and each form holds its own hooks: one set on a form reaches no other.
TEST_F(FrmTarnoTest, EachFormIsWiredOnItsOwn)
{
    dir.write(QStringLiteral("TarnoZT.ini"), "[LettoreCM78]\nNumeroPorta=1\n");
    dir.write(QStringLiteral("zerirad.ini"), "");
    registerFrmTarno();
    auto crea = [this](const QString &operatore) {
        dialoghi.accedi(operatore);
        return std::unique_ptr<FrmTarno>(
            qobject_cast<FrmTarno *>(FormRegistry::instance().create(QStringLiteral("frmTarno"))));
    };
    form = crea(QStringLiteral("MARIO"));
    std::unique_ptr<FrmTarno> g = crea(QStringLiteral("LUIGI"));
    FrmTarno *f = form.get();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(g, nullptr);
    for (FrmTarno *s : {f, g.get()}) {
        EXPECT_TRUE(s->collegamenti.tarno.avviaPezza);
        EXPECT_TRUE(s->collegamenti.tarno.unload);
        EXPECT_TRUE(s->collegamenti.tarno.chiudiPesa);
        EXPECT_TRUE(s->collegamenti.stampa.stampaEtichetta);
        EXPECT_TRUE(s->collegamenti.difetti.finePezza);
    }
    // A form built outside the registry has only its own parts joined.
    FrmTarno nuda;
    EXPECT_FALSE(nuda.collegamenti.tarno.avviaPezza);
    EXPECT_TRUE(nuda.collegamenti.difetti.finePezza);

    int fineF = 0, fineG = 0;
    f->collegamenti.difetti.finePezza = [&](FrmTarno &) { ++fineF; };
    g->collegamenti.difetti.finePezza = [&](FrmTarno &) { ++fineG; };
    for (FrmTarno *s : {f, g.get()}) {
        vista(s).txtdif->setEnabled(true);
        QTest::keyClick(vista(s).txtdif, Qt::Key_F1);
    }
    EXPECT_EQ(fineF, 1);
    EXPECT_EQ(fineG, 1);
}

TEST_F(FrmTarnoTest, LoadRunsTheHooksInOrder)
{
    QStringList passi;
    collega = [&](FrmTarno &g) {
        g.collegamenti.tarno.registraArrivo = [&](FrmTarno &f, const QString &op) {
            passi << QStringLiteral("arrivo ") + op + QStringLiteral(" ") + vista(f).txtCampo(43)->text();
        };
        g.collegamenti.tarno.avviaTempi = [&](FrmTarno &f) {
            passi << QStringLiteral("tempi ") + vista(f).txtCampo(49)->text();
        };
    };
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n[Zerirad]\nNomeZerirad=Z1\n", "[Zerirad]\nLogga=s\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(passi, QStringList({QStringLiteral("arrivo MARIO Z1"),
                                  QStringLiteral("tempi ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}));

    passi.clear();
    FrmTarno *g = apri("[LettoreCM78]\nNumeroPorta=1\n", "[Zerirad]\nLogga=S\n");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(passi.size(), 1); // "S" writes no day log
    EXPECT_TRUE(passi.first().startsWith(u"tempi"));
}

TEST_F(FrmTarnoTest, CalibrationReminderShownThenTheAdvice)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n[Zerirad]\nNomeZerirad=Z1\n",
                       "[Zerirad]\nScadVerifica=1\nVerifica=" + dir.path().toUtf8() + "/manca/\n");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, AvvioTarno::messaggioTaratura());
    EXPECT_TRUE(vista(f).lblVer->isVisibleTo(f));
    EXPECT_TRUE(f->stato.lblVer);
}

TEST_F(FrmTarnoTest, SettingsShapeTheForm)
{
    // The twin pair split before the last close: its twins print again.
    dir.write(QStringLiteral("gemelle.txt"), "101\n201\n");
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n[Varie]\nGEMELLE=S\nAddTarno=N\nPan=P\n[Zerirad]\nCassa=NO\n",
                       "[Zerirad]\nQvd=O\nIdPezza=generale\nSpostaP=N\ntelaio=s\ntxt2=s\n[Varie]\nJY=JY\n");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(vista(f).lblGemelle->isVisibleTo(f));
    EXPECT_TRUE(vista(f).cmdSdoppia->isVisibleTo(f));
    EXPECT_FALSE(vista(f).CmdStampaCart->isVisibleTo(f));
    EXPECT_EQ(f->coppiaGemelle.gemella[0], u"101");
    EXPECT_EQ(f->coppiaGemelle.gemella[1], u"201");
    EXPECT_FALSE(vista(f).cmdnuovadispo->isVisibleTo(f));
    EXPECT_EQ(vista(f).lblPan->text(), u"Pannelli");
    EXPECT_TRUE(vista(f).txtCampo(93)->isVisibleTo(f));
    EXPECT_TRUE(vista(f).lblCampo(29)->isVisibleTo(f));
    // Qvd mode
    EXPECT_FALSE(vista(f).cmdStartTarno->isVisibleTo(f));
    EXPECT_TRUE(vista(f).frmQVD->isVisibleTo(f));
    EXPECT_TRUE(vista(f).frmPanQvd->isVisibleTo(f));
    EXPECT_TRUE(vista(f).txtPanN->isVisibleTo(f));
    EXPECT_EQ(vista(f).frmPanQvd->findChild<QLabel *>(QStringLiteral("lblPanL"))->text(), u"Lung.Pan.");
    EXPECT_EQ(f->stato.lblQAX, u"QAX");
    EXPECT_FALSE(vista(f).cmdSposta->isVisibleTo(f));
    EXPECT_FALSE(vista(f).menuVoci.value(QStringLiteral("CmdSpostaDispo"))->isVisible());
    // loom layout
    EXPECT_FALSE(vista(f).txtCampo(94)->isVisibleTo(f));
    EXPECT_TRUE(vista(f).txtCampo(221)->isVisibleTo(f));
    EXPECT_TRUE(vista(f).lblCampo(55)->isVisibleTo(f));
    EXPECT_TRUE(vista(f).frmtessi->isVisibleTo(f));
    // K counter; field 95 open for typing, 94 not
    EXPECT_TRUE(vista(f).txtCampo(350)->isVisibleTo(f));
    EXPECT_TRUE(vista(f).lblCampo(175)->isVisibleTo(f));
    EXPECT_FALSE(vista(f).txtCampo(95)->isReadOnly());
    EXPECT_TRUE(vista(f).txtCampo(94)->isReadOnly());

    FrmTarno *g = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(vista(g).lblGemelle->isVisibleTo(g));
    EXPECT_TRUE(vista(g).CmdStampaCart->isVisibleTo(g));
    EXPECT_TRUE(vista(g).cmdnuovadispo->isVisibleTo(g));
    EXPECT_FALSE(vista(g).txtCampo(93)->isVisibleTo(g));
    EXPECT_TRUE(vista(g).cmdStartTarno->isVisibleTo(g));
    EXPECT_TRUE(vista(g).frmPanQvd->isVisibleTo(g)); // IdPezza missing
    EXPECT_FALSE(vista(g).txtPanN->isVisibleTo(g));
    EXPECT_FALSE(vista(g).txtCampo(350)->isVisibleTo(g));
    EXPECT_TRUE(vista(g).txtCampo(94)->isVisibleTo(g));
    EXPECT_FALSE(vista(g).txtCampo(221)->isVisibleTo(g));
}

TEST_F(FrmTarnoTest, FieldsShowTheModelAndTypingGoesIntoIt)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    f->campi.imposta(11, QStringLiteral("120,5"));
    EXPECT_EQ(vista(f).txtCampo(11)->text(), u"120,5");
    EXPECT_EQ(vista(f).txtCampo(76)->text(), u"120,5");
    // A stored value longer than what may be typed into one of its fields
    // (the box: 4 characters in field 93, 50 in 927) shows whole in both:
    // the limit is the typing's, never a cut of what the piece holds.
    f->campi.imposta(927, QStringLiteral("CASSA12"));
    EXPECT_EQ(vista(f).txtCampo(93)->text(), u"CASSA12");
    EXPECT_EQ(vista(f).txtCampo(927)->text(), u"CASSA12");
    vista(f).txtCampo(93)->setFocus();
    vista(f).txtCampo(93)->end(false);
    QTest::keyClicks(vista(f).txtCampo(93), QStringLiteral("9"));
    EXPECT_EQ(f->campi.testo(927), u"CASSA12");
    QTest::keyClick(vista(f).txtCampo(93), Qt::Key_Backspace);
    EXPECT_EQ(f->campi.testo(927), u"CASSA1");
    QTest::keyClicks(vista(f).txtCampo(93), QStringLiteral("9"));
    EXPECT_EQ(f->campi.testo(927), u"CASSA1");
    f->campi.imposta(927, QString());
    vista(f).txtCampo(0)->setFocus();
    QTest::keyClicks(vista(f).txtCampo(0), QStringLiteral("D7"));
    EXPECT_EQ(f->campi.testo(0), u"D7");

    // A limited field refuses what goes beyond its limit; a measured width
    // takes what is typed whole (its range refuses 1234 by name, never cuts it to 123).
    QTest::keyClicks(vista(f).txtCampo(93), QStringLiteral("12345"));
    EXPECT_EQ(f->campi.testo(93), u"1234");
    QTest::keyClicks(vista(f).txtCampo(28), QStringLiteral("1234"));
    EXPECT_EQ(f->campi.testo(28), u"1234");
    QTest::keyClicks(vista(f).txtCampo(21), QString(260, u'x'));
    EXPECT_EQ(f->campi.testo(21).size(), 250);
}

TEST_F(FrmTarnoTest, AfterStartUpOnlyOperatorStationAndDateHoldValues)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n[Zerirad]\nNomeZerirad=Z1\n");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i <= CampiTarno::IndiceMassimo; ++i) {
        const bool pieno = i == 42 || i == 43 || i == 49;
        EXPECT_EQ(f->campi.testo(i).isEmpty(), !pieno) << i;
        if (QLineEdit *t = vista(f).txtCampo(i)) {
            EXPECT_EQ(t->text(), f->campi.testo(i)) << i;
        }
    }
}

TEST_F(FrmTarnoTest, FocusedFieldIsPaleYellowLockedOnesStayGrey)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const QColor giallo(253, 245, 174), grigio(0xE0, 0xE0, 0xE0);
    const QColor finestra = vista(f).txtCampo(1)->palette().color(QPalette::Base);
    EXPECT_EQ(vista(f).txtCampo(94)->palette().color(QPalette::Base), grigio);
    vista(f).txtCampo(1)->setFocus();
    EXPECT_EQ(vista(f).txtCampo(1)->palette().color(QPalette::Base), giallo);
    vista(f).txtCampo(94)->setFocus();
    EXPECT_EQ(vista(f).txtCampo(94)->palette().color(QPalette::Base), giallo);
    EXPECT_EQ(vista(f).txtCampo(1)->palette().color(QPalette::Base), finestra);
    vista(f).txtCampo(2)->setFocus();
    EXPECT_EQ(vista(f).txtCampo(94)->palette().color(QPalette::Base), grigio);
    f->hide();
}

// The colours follow the focus over the fields up to 350: the repeat and
// garment fields of FrmSartena keep the colour they have.
TEST_F(FrmTarnoTest, FieldsPast350KeepTheirColourOnFocus)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n", "[Zerirad]\nZG=S\n");
    ASSERT_NE(f, nullptr);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QLineEdit *rapporto = vista(f).txtCampo(701);
    ASSERT_NE(rapporto, nullptr);
    ASSERT_TRUE(rapporto->isVisible());
    const QColor prima = rapporto->palette().color(QPalette::Base);
    rapporto->setFocus();
    ASSERT_TRUE(rapporto->hasFocus());
    EXPECT_EQ(rapporto->palette().color(QPalette::Base), prima);
    vista(f).txtCampo(1)->setFocus();
    EXPECT_EQ(rapporto->palette().color(QPalette::Base), prima);
    EXPECT_EQ(vista(f).txtCampo(1)->palette().color(QPalette::Base), QColor(253, 245, 174));
    f->hide();
}

// Each label of the piece panel has its caption just left of it.
TEST_F(FrmTarnoTest, PiecePanelLabelsHaveTheirCaptions)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    f->show();
    vista(f).frmtessi->setVisible(true);
    QCoreApplication::processEvents();
    const std::pair<const char *, QLabel *> casi[] = {
        {"Pezza:", vista(f).LBLPEZZA}, {"Mt.Dic:", vista(f).lblmt},       {"Tessitura:", vista(f).lbltessi},
        {"Telaio:", vista(f).lbltela}, {"Pezza tess:", vista(f).lblpztessi},
    };
    for (const auto &[didascalia, valore] : casi) {
        SCOPED_TRACE(didascalia);
        const QLabel *trovata = nullptr;
        for (const QLabel *l : vista(f).frmPezza->findChildren<QLabel *>())
            if (l->text() == QString::fromUtf8(didascalia) && l->isVisibleTo(f))
                trovata = l;
        ASSERT_NE(trovata, nullptr);
        const QRect c(trovata->mapTo(f, QPoint(0, 0)), trovata->size());
        const QRect v(valore->mapTo(f, QPoint(0, 0)), valore->size());
        EXPECT_LE(c.right(), v.left());
        EXPECT_TRUE(c.top() < v.bottom() && v.top() < c.bottom());
    }
    f->hide();
}

TEST_F(FrmTarnoTest, CounterPollsMoveTheMetres)
{
    devices::sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("024");
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(12.34);
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("LettoreCM78")));
    FrmTarno *f = apriForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CM78);

    vista(f).Timer1->start();
    EXPECT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"12,34"; }));
    vista(f).Timer1->stop();
    sim.setMetri(3.5);
    vista(f).Timer2->start();
    EXPECT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore2->text().startsWith(u"3,5"); }))
        << qPrintable(vista(f).txtvalore2->text());
    vista(f).Timer2->stop();
}

} // namespace
} // namespace tz

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// Back in the window after a message (another window was active): the
// defect entry keeps the colour of the side while it holds the focus, and
// greys when the typing goes elsewhere.
TEST_F(FrmTarnoTest, ActivationPaintsTheDefectEntryByFocusAndSide)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const QColor giallo(253, 245, 174), verde(192, 255, 192), grigio(0xE0, 0xE0, 0xE0);
    struct Caso {
        const char *nome;
        bool fuoco; // txtdif holds the focus
        bool retro; // LRetro shown: the back side recorded
        QColor colore;
    };
    const Caso casi[] = {
        {"faccia, fuoco nel difetto", true, false, giallo},
        {"retro, fuoco nel difetto", true, true, verde},
        {"faccia, fuoco altrove", false, false, grigio},
        {"retro, fuoco altrove", false, true, grigio},
    };
    QWidget messaggio;
    messaggio.resize(200, 80);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        f->mostraRetro(c.retro);
        vista(f).txtdif->setEnabled(true);
        QWidget *fuoco = c.fuoco ? static_cast<QWidget *>(vista(f).txtdif) : vista(f).txtCampo(1);
        fuoco->setFocus();
        // A message over the station, then the station active again.
        messaggio.show();
        messaggio.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&messaggio));
        messaggio.hide();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(QApplication::focusWidget(), fuoco);
        EXPECT_EQ(vista(f).txtdif->palette().color(QPalette::Base), c.colore);
        // The window manager telling the window it is active again while the
        // focus never left the field: no focus event comes to repaint it.
        QEvent attivazione(QEvent::ActivationChange);
        QCoreApplication::sendEvent(f, &attivazione);
        EXPECT_EQ(vista(f).txtdif->palette().color(QPalette::Base), c.colore);
    }
    f->hide();
}

// The piece start arms the defect entry while the window may not be active
// yet (the choice dialog just closed, the activation still to come): the
// field shows the side's colour at once, and keeps it once the window is
// active again.
// Every dialog an entry shows gives the entry back with its side's cue:
// the metres of "M", the offset of "MET" cancelled with Esc, on either side.
TEST_F(FrmTarnoTest, TheDefectEntryKeepsItsSideCueAfterADialog)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n", "[Zerirad]\nNoFrecce=s\n");
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    test::pezzaDaFinire(f);
    QWidget dialogo;
    dialogo.resize(200, 80);
    // The dialog takes the focus while it is up; gone, the window system
    // gives it back with no focus-in.
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        dialogo.show();
        dialogo.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
        dialogo.hide();
    };
    struct Caso {
        const char *nome;
        bool retro;
        const char *parola;
        std::optional<QString> digitato;
        QColor colore;
    };
    const Caso casi[] = {
        {"M, faccia", false, "M", u"5"_s, QColor(253, 245, 174)},
        {"M, retro", true, "M", u"5"_s, QColor(192, 255, 192)},
        {"MET ed Esc, faccia", false, "MET", std::nullopt, QColor(253, 245, 174)},
        {"MET ed Esc, retro", true, "MET", std::nullopt, QColor(192, 255, 192)},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        f->mostraRetro(c.retro);
        vista(f).txtdif->setFocus();
        prompt.typeIn(c.digitato);
        QTest::keyClicks(vista(f).txtdif, QString::fromLatin1(c.parola));
        QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
        EXPECT_TRUE(stazioneAttendi(
            [&] { return vista(f).txtdif->palette().color(QPalette::Base) == c.colore; }))
            << qPrintable(vista(f).txtdif->palette().color(QPalette::Base).name());
        EXPECT_EQ(f->focusWidget(), vista(f).txtdif);
    }
    prompt.whileShown = {};
    f->hide();
}

TEST_F(FrmTarnoTest, PieceStartPaintsTheDefectEntryForTheSide)
{
    FrmTarno *f = apri("[LettoreCM78]\nNumeroPorta=1\n");
    ASSERT_NE(f, nullptr);
    f->agganciPezza.mostraScelta = [](SceltaPezza &) {};
    agganciaPezzaTarno(*f);
    f->show();
    struct Caso {
        const char *nome;
        bool retro;
        QColor colore;
    };
    const Caso casi[] = {
        {"faccia", false, QColor(253, 245, 174)},
        {"retro", true, QColor(192, 255, 192)},
    };
    QWidget dialogo;
    dialogo.resize(200, 80);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        dialogo.show();
        dialogo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
        f->campi.imposta(0, QStringLiteral("TEST"));
        f->mostraPannelloPezza(false);
        f->mostraRetro(c.retro);
        f->collegamenti.tarno.avviaPezza(*f);
        ASSERT_TRUE(stazioneAttendi([f] { return !vista(f).frmPezza->isHidden(); }));
        EXPECT_EQ(f->focusWidget(), vista(f).txtdif);
        EXPECT_EQ(vista(f).txtdif->palette().color(QPalette::Base), c.colore);
        dialogo.hide();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(vista(f).txtdif->palette().color(QPalette::Base), c.colore);
        // The next piece starts from the station as an end of piece leaves it.
        vista(f).txtdif->setEnabled(false);
    }
    f->hide();
}

} // namespace
} // namespace tz
