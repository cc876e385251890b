#include "station/frmtarno.h"
#include "station/vistatarno.h"

#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "platform/devices/bilancia.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/ui/prompt.h"
#include "station/caricadispo.h"
#include "station/cambiometri.h"
#include "station/tempilavoro.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace tz {
namespace {

using test::stazioneAttendi;

// A relay board on loopback that records the request lines and answers
// every one with an HTTP error.
class DispoFormReleGuasto : public test::SchedaReleFinta {
public:
    DispoFormReleGuasto()
        : SchedaReleFinta("500 Internal Server Error", {})
    {
    }
};

// The station form opened as the program opens it, with the devices'
// hooks in place and the clocks on an injected time of day.
class FrmTarnoDispositiviTest : public test::StazioneFormTest {
protected:
    void SetUp() override
    {
        StazioneFormTest::SetUp();
        collega = [this](FrmTarno &f) {
            agganciaDispositiviTarno(f);
            f.collegamenti.tarno.orologio = [this] { return ora; };
        };
    }
    FrmTarno *apri()
    {
        apriForm();
        if (form)
            QObject::connect(form.get(), &QWidget::windowTitleChanged, form.get(),
                             [this](const QString &t) { titoli.append(t); });
        return form.get();
    }

    QTime ora{10, 0, 0};
    QStringList titoli;
};

TEST_F(FrmTarnoDispositiviTest, FirstMetreSwitchesTheRelayOnAndAFailureIsInTheTitle)
{
    DispoFormReleGuasto scheda;
    devices::sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("024");
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(0);
    dir.write(QStringLiteral("TarnoZT.ini"), "[Varie]\nRele=" + scheda.indirizzo().toLatin1() + "\n");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("LettoreCM78")));
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    const QString acceso = QStringLiteral("GET /forms.htm?led0=1 HTTP/1.1");
    const QString spento = QStringLiteral("GET /forms.htm?led0=0 HTTP/1.1");

    // Between pieces the metres move and the relay stays as it is.
    f->cmdAzz_Click();
    ASSERT_TRUE(stazioneAttendi([&] { return scheda.richieste.size() == 1; }));
    EXPECT_EQ(scheda.richieste.first(), spento);
    EXPECT_EQ(f->stato.lblzero, u"zero");
    vista(f).txtvalore->setText(QStringLiteral("3,00"));
    EXPECT_EQ(f->stato.lblzero, u"zero");

    // A piece under inspection: the count passes the first metre.
    f->stato.visita = true;
    titoli.clear();
    sim.setMetri(1.5);
    vista(f).Timer1->start();
    ASSERT_TRUE(stazioneAttendi([&] { return scheda.richieste.size() == 2; }));
    EXPECT_EQ(scheda.richieste.last(), acceso);
    EXPECT_TRUE(stazioneAttendi([&] {
        return titoli.contains(QStringLiteral("Relè http://%1/forms.htm?led0=1 non raggiunto: risposta HTTP 500")
                                   .arg(scheda.indirizzo()));
    })) << qPrintable(titoli.join(u'|'));
    EXPECT_EQ(f->stato.lblzero, u"1");

    // Further metres ask nothing more; the end of the piece switches it off.
    sim.setMetri(4.25);
    EXPECT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"4,25"; }));
    vista(f).Timer1->stop();
    f->releFinePezza();
    ASSERT_TRUE(stazioneAttendi([&] { return scheda.richieste.size() == 3; }));
    EXPECT_EQ(scheda.richieste.last(), spento);
    EXPECT_FALSE(f->stato.visita);
}

TEST_F(FrmTarnoDispositiviTest, ClockBoxesFollowTheTimeOfDayPausesAndSpeed)
{
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "[Tempo]\nVel0=1\nVel1=0,5\n");
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(vista(f).txtTempo[0]->text(), u"10:00:00");
    EXPECT_EQ(vista(f).txtTempo[3]->text(), u"0");
    EXPECT_TRUE(vista(f).TimerTempoLavoro->isActive());
    EXPECT_EQ(vista(f).TimerTempoLavoro->interval(), 1000);
    EXPECT_FALSE(f->tempi->timer()->isActive()); // one timer drives the clocks

    // The form's own timer moves the boxes.
    ora = QTime(10, 1, 40);
    vista(f).txtvalore->setText(QStringLiteral("150,00"));
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtTempo[1]->text() == u" 100"; }))
        << qPrintable(vista(f).txtTempo[1]->text());
    EXPECT_EQ(vista(f).txtTempo[5]->text(), u" 100");
    EXPECT_FALSE(vista(f).ledvelo->isHidden());
    EXPECT_EQ(vista(f).txtvelo->text(), u"1,5");

    // F8 twice: the clocks stand still during the pause, which then counts.
    vista(f).menuVoci.value(QStringLiteral("cmdPausa"))->trigger();
    EXPECT_FALSE(vista(f).frmPAUSA->isHidden());
    ora = QTime(10, 2, 10);
    f->collegamenti.tarno.tempoLavoro(*f);
    EXPECT_EQ(vista(f).txtTempob[1]->text(), u" 30");
    EXPECT_EQ(vista(f).txtTempo[1]->text(), u" 100");
    vista(f).menuVoci.value(QStringLiteral("cmdPausa"))->trigger();
    EXPECT_TRUE(vista(f).frmPAUSA->isHidden());
    EXPECT_EQ(vista(f).txtTempo[3]->text(), u" 30");
    f->collegamenti.tarno.tempoLavoro(*f);
    EXPECT_EQ(vista(f).txtTempo[1]->text(), u" 100");

    // Ctrl+T shows the processing-time marker, a second press hides it.
    QAction *tempo = vista(f).menuVoci.value(QStringLiteral("cmdTempoLavo"));
    EXPECT_EQ(tempo->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    tempo->trigger();
    EXPECT_FALSE(vista(f).Segnatempo->isHidden());
    tempo->trigger();
    EXPECT_TRUE(vista(f).Segnatempo->isHidden());
}

TEST_F(FrmTarnoDispositiviTest, WeightFromTheScaleReachesFieldThirtyFive)
{
    devices::sim::OpzioniSimulatore o;
    o.genere = devices::sim::Genere::Pavone;
    o.peso = 12.34;
    o.intervalloPesoMs = 100;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("LettorePeso")));
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(vista(f).TimerPesa->isActive());
    EXPECT_EQ(vista(f).TimerPesa->interval(), 1000);

    vista(f).Timer2->start();
    f->AvviaPesa();
    EXPECT_TRUE(vista(f).TimerPesa->isActive());
    EXPECT_FALSE(vista(f).Timer2->isActive()); // the idle poll waits for the weight
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtCampo(35)->text() == u"12,34"; }))
        << qPrintable(vista(f).txtCampo(35)->text());
    EXPECT_EQ(f->campi.testo(35), u"12,34");
    EXPECT_FALSE(vista(f).LedPeso->isHidden());
    EXPECT_TRUE(vista(f).LedPeso->styleSheet().contains(u"#80ff80")) << qPrintable(vista(f).LedPeso->styleSheet());
    EXPECT_FALSE(vista(f).TimerPesa->isActive());
    EXPECT_TRUE(vista(f).Timer2->isActive());
    vista(f).Timer2->stop();

    // The station's stop closes the scale.
    f->AvviaPesa();
    f->collegamenti.tarno.chiudiPesa(*f);
    EXPECT_FALSE(vista(f).TimerPesa->isActive());
    EXPECT_TRUE(vista(f).LedPeso->isHidden());
}

// The counter's own SCD unit weighs: the operator is told on the status
// line and by the light, and no box waits for him.
TEST_F(FrmTarnoDispositiviTest, ScdWeightIsToldOnTheStatusLineWithoutABox)
{
    devices::sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    o.peso = 7.5;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(QStringLiteral("TarnoZT.ini"), "[LettorePeso]\nNumeroPorta=1\nVersione=SCD\n");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("LettoreCM78")));
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->bilancia->configurata());
    f->AvviaPesa();
    f->bilancia->leggiPeso(); // a tick of TimerPesa
    EXPECT_TRUE(titoli.contains(u"LETTURA PESO")) << qPrintable(titoli.join(u" | "));
    EXPECT_FALSE(vista(f).LedPeso->isHidden());
    EXPECT_TRUE(vista(f).LedPeso->styleSheet().contains(u"#ffff80")) << qPrintable(vista(f).LedPeso->styleSheet());
    ASSERT_TRUE(stazioneAttendi([&] {
        QTest::qWait(20);
        if (vista(f).txtCampo(35)->text().isEmpty())
            f->bilancia->leggiPeso();
        return vista(f).txtCampo(35)->text() == u"7,5";
    })) << qPrintable(vista(f).txtCampo(35)->text());
    EXPECT_TRUE(vista(f).LedPeso->styleSheet().contains(u"#80ff80")) << qPrintable(vista(f).LedPeso->styleSheet());
    EXPECT_EQ(f->windowTitle(), u"Peso letto: 7,5");
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(f->CM78->Version, u"SCD");
}

TEST_F(FrmTarnoDispositiviTest, EnteringTheWeightFieldStartsTheScaleOnlyWhenAWeightIsAwaited)
{
    devices::sim::OpzioniSimulatore o;
    o.genere = devices::sim::Genere::Pavone;
    o.instabili = 1000; // never stable: the reading stays under way
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("LettorePeso")));
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    QLineEdit *peso = vista(f).txtCampo(35);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto entra = [&] {
        vista(f).txtdif->setFocus(Qt::TabFocusReason);
        peso->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };

    // A piece under inspection: no weighing.
    entra();
    EXPECT_FALSE(vista(f).TimerPesa->isActive());

    f->mostraPannelloPezza(false);
    entra();
    EXPECT_TRUE(vista(f).TimerPesa->isActive());
    EXPECT_TRUE(prompt.shown.isEmpty());
    // Leaving the field stops it.
    vista(f).txtdif->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(vista(f).TimerPesa->isActive());
    // A weight of nought, however written, is no weight: weighed at once.
    f->campi.imposta(35, QStringLiteral("0,00"));
    entra();
    EXPECT_TRUE(vista(f).TimerPesa->isActive());
    EXPECT_TRUE(prompt.shown.isEmpty());
    vista(f).txtdif->setFocus(Qt::TabFocusReason);

    // A weight already there: only when the operator wants it weighed again.
    f->campi.imposta(35, QStringLiteral("23,4"));
    prompt.answer(Answer::No);
    entra();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.first().text, u"Vuoi ripesare la pezza?");
    EXPECT_FALSE(vista(f).TimerPesa->isActive());
    prompt.answer(Answer::Yes);
    entra();
    EXPECT_TRUE(vista(f).TimerPesa->isActive());
    // Readings without a stable weight leave the weight the field holds.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(30);
        f->bilancia->leggiPeso();
    }
    EXPECT_EQ(f->campi.testo(35), u"23,4");
    EXPECT_FALSE(vista(f).LedPeso->styleSheet().contains(u"#ff8080")) << qPrintable(vista(f).LedPeso->styleSheet());
    f->hide();
}

// The scale starts on entering the weight field, or with the space bar in it
// when zerirad.ini [Zerirad] BarraPeso is "s", by that setting as it stands
// at the entry and at the key: a station set to the space bar since it
// opened, or set back, weighs as the file now says. A file that stands but
// cannot be read is said and weighs on neither.
TEST_F(FrmTarnoDispositiviTest, TheSpaceBarStartsTheScaleByTheSettingsAsTheyStand)
{
    using namespace Qt::StringLiterals;
    devices::sim::OpzioniSimulatore o;
    o.genere = devices::sim::Genere::Pavone;
    o.instabili = 1000; // never stable: the reading stays under way
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("LettorePeso")));
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    QLineEdit *peso = vista(f).txtCampo(35);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->mostraPannelloPezza(false);

    const QString illeggibile =
        u"Impossibile leggere zerirad.ini ([Zerirad] BarraPeso): la bilancia non è stata avviata."_s;
    struct Caso {
        const char *zerirad; // nullptr: a folder of that name, no file to read
        bool entrando, barra;
        QStringList messaggi;
    };
    const Caso casi[] = {
        {"[Zerirad]\r\nBarraPeso=s\r\n", false, true, {}},
        {"[Zerirad]\r\nBarraPeso=S\r\n", true, false, {}},
        {"[Zerirad]\r\n", true, false, {}},
        {nullptr, false, false, {illeggibile, illeggibile}},
        {"[Zerirad]\r\nBarraPeso=s\r\n", false, true, {}},
    };
    const QString zerirad = dir.path() + u"/zerirad.ini"_s;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.zerirad ? c.zerirad : "(unreadable)");
        vista(f).txtdif->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_FALSE(vista(f).TimerPesa->isActive());
        QFile::remove(zerirad);
        QDir(dir.path()).rmdir(u"zerirad.ini"_s);
        if (c.zerirad)
            dir.write(QStringLiteral("zerirad.ini"), c.zerirad);
        else
            ASSERT_TRUE(QDir(dir.path()).mkdir(u"zerirad.ini"_s));
        prompt.shown.clear();
        // No weight yet.
        f->campi.imposta(35, QString());
        peso->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(vista(f).TimerPesa->isActive(), c.entrando);
        f->ChiudiPesa();
        // A weight typed and selected: the space that starts the scale is
        // no typing over it, should the scale give no weight.
        f->campi.imposta(35, QStringLiteral("23,4"));
        peso->selectAll();
        QTest::keyClick(peso, Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_EQ(vista(f).TimerPesa->isActive(), c.barra);
        if (c.barra) {
            EXPECT_EQ(f->campi.testo(35), u"23,4"_s);
        }
        EXPECT_EQ(prompt.messages(), c.messaggi);
        f->ChiudiPesa();
    }
    QDir(dir.path()).rmdir(u"zerirad.ini"_s);
    f->hide();
}

// While the counter is polled a click or a tab elsewhere leaves the focus in
// the defect entry field; once polling stops the focus goes where it is sent.
TEST_F(FrmTarnoDispositiviTest, TheEntryFieldKeepsTheFocusWhileTheCounterIsPolled)
{
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "");
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QLineEdit *note = vista(f).txtCampo(21);
    vista(f).txtdif->setEnabled(true);
    vista(f).Timer1->start(3600 * 1000); // polling, no tick within the test
    for (const Qt::FocusReason motivo : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        SCOPED_TRACE(int(motivo));
        vista(f).txtdif->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        note->setFocus(motivo);
        EXPECT_TRUE(stazioneAttendi([&] { return vista(f).txtdif->hasFocus(); }));
    }
    vista(f).Timer1->stop();
    note->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(note->hasFocus());
}

TEST_F(FrmTarnoDispositiviTest, MetreChangesSendTheZanasiMessageAndToggleTheSecondRelay)
{
    DispoFormReleGuasto scheda;
    devices::sim::OpzioniSimulatore o;
    o.genere = devices::sim::Genere::Stampante;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(QStringLiteral("TarnoZT.ini"), "[Varie]\nReleZ=" + scheda.indirizzo().toLatin1() + "\n");
    dir.write(QStringLiteral("zerirad.ini"), "");
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("StampaZanasi")));
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);

    // No work order, so no printing: the empty message at each change.
    vista(f).txtvalore->setText(QStringLiteral("0,60"));
    const QByteArray vuoto = "$00WT000BVUOTO     \r";
    EXPECT_TRUE(stazioneAttendi([&] { return sim.ricevuti() == vuoto; })) << sim.ricevuti().constData();
    sim.azzeraRegistro();

    DispoStazione d;
    d.norma.CFLAG15 = true;
    d.norma.VJTIPO = QStringLiteral("FREE");
    f->dispo.ripristina(d);
    f->campi.imposta(115, QStringLiteral("ART55"));
    vista(f).txtvalore->setText(QStringLiteral("1,01")); // metre 2 begins: the second relay toggles
    ASSERT_TRUE(stazioneAttendi([&] { return scheda.richieste.size() == 1; }));
    EXPECT_EQ(scheda.richieste.first(), u"GET /toggle.cgi?toggle=A HTTP/1.1");
    vista(f).txtvalore->setText(QStringLiteral("1,51")); // past its middle: its message
    vista(f).txtvalore->setText(QStringLiteral("1,60"));
    const QByteArray messaggio = "$00WT000BFREEQRVL^N4^ 2 ART55  \r";
    EXPECT_TRUE(stazioneAttendi([&] { return sim.ricevuti() == messaggio; })) << sim.ricevuti().constData();
    EXPECT_EQ(f->stato.nextzan, 2);
    EXPECT_EQ(f->stato.UltZan, 2);
    EXPECT_EQ(scheda.richieste.size(), 1);
}

TEST_F(FrmTarnoDispositiviTest, VjPrinterReadsItsPortAtEachCall)
{
    devices::sim::OpzioniSimulatore o;
    o.genere = devices::sim::Genere::Stampante;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    dir.write(QStringLiteral("TarnoZT.ini"), "");
    dir.write(QStringLiteral("zerirad.ini"), "");
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->InviaCimossa(); // no port: nothing
    ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("StampaCimossa")));
    f->InviaCimossa(); // no work order: printing off
    EXPECT_TRUE(stazioneAttendi([&] { return sim.ricevuti() == "\x02MZERO\x03"; })) << sim.ricevuti().constData();
}

// "TVJ" in the defect entry sends the VJ printer its frames again and says
// "OK" when they went out; a printer that cannot be reached is said in its
// own words, not answered "OK" over the failure, and so is a settings file
// that stands but cannot be read: that is no printer left unset.
TEST_F(FrmTarnoDispositiviTest, TvjSaysWhetherThePrinterGotItsFrames)
{
    enum class Caso { Raggiungibile, Assente, ImpostazioniIlleggibili };
    for (Caso caso : {Caso::Raggiungibile, Caso::Assente, Caso::ImpostazioniIlleggibili}) {
        SCOPED_TRACE(int(caso));
        devices::sim::OpzioniSimulatore o;
        o.genere = devices::sim::Genere::Stampante;
        // A name of the test's own: a pseudo-terminal given back is soon
        // another program's, and the port would open on that one.
        o.collegamento = dir.file(QStringLiteral("ttyCimossa"));
        devices::sim::Simulatore sim(o);
        ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
        dir.write(QStringLiteral("TarnoZT.ini"), "");
        dir.write(QStringLiteral("zerirad.ini"), "");
        ASSERT_TRUE(sim.scriviImpostazioni(dir.path(), QStringLiteral("StampaCimossa")));
        if (caso == Caso::Assente) {
            sim.ferma();
            QFile::remove(sim.dispositivo());
        }
        FrmTarno *f = apri();
        ASSERT_NE(f, nullptr);
        test::pezzaDaFinire(f);
        // The share of the settings gone while the station works (a folder
        // in the file's place, as the reader finds an unreachable one).
        const QString ini = dir.file(QStringLiteral("TarnoZT.ini"));
        const QByteArray testoIni = dir.read(QStringLiteral("TarnoZT.ini"));
        if (caso == Caso::ImpostazioniIlleggibili) {
            ASSERT_TRUE(QFile::remove(ini));
            ASSERT_TRUE(QDir().mkdir(ini));
        }
        prompt.shown.clear();
        QTest::keyClicks(vista(f).txtdif, QStringLiteral("tvj"));
        QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
        ASSERT_EQ(prompt.messages().size(), 1) << qPrintable(prompt.messages().join(u'|'));
        switch (caso) {
        case Caso::Raggiungibile:
            EXPECT_EQ(prompt.lastMessage(), QStringLiteral("OK"));
            EXPECT_TRUE(stazioneAttendi([&] { return sim.ricevuti().startsWith("\x02M"); }))
                << sim.ricevuti().constData();
            break;
        case Caso::Assente:
            EXPECT_NE(prompt.lastMessage(), QStringLiteral("OK"));
            EXPECT_TRUE(prompt.lastMessage().contains(sim.dispositivo())) << qPrintable(prompt.lastMessage());
            break;
        case Caso::ImpostazioniIlleggibili:
            EXPECT_NE(prompt.lastMessage(), QStringLiteral("OK"));
            EXPECT_TRUE(prompt.lastMessage().contains(QDir::toNativeSeparators(ini))) << qPrintable(prompt.lastMessage());
            ASSERT_TRUE(QDir().rmdir(ini));
            dir.write(QStringLiteral("TarnoZT.ini"), testoIni);
            break;
        }
        form.reset();
    }
}

} // namespace
} // namespace tz
