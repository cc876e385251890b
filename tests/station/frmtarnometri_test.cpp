// The metres of the piece on the station form, with the simulated counter:
// one owner for the added metres whatever changes them (the words of the
// defect entry, the arrows, the buttons, the box, the recovery), the piece
// stored with what the display shows, and a counter that stops answering
// said where the operator looks, never shown as 0,00, and asked about at F1.
#include "core/convert.h"
#include "core/sqlzt.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/regional.h"
#include "quality/rigadifetto.h"
#include "station/comandidispo.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/salvapezza.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/stationtest.h"

#include <QAction>
#include <QDialog>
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
using devices::sim::Avversita;
using test::stazioneAttendi;

// A new piece with an empty defect list, ready to end.
void metriPezzaNuova(FrmTarno *f)
{
    test::pezzaDaFinire(f);
    f->difetti->svuota();
}

void metriDigita(FrmTarno *f, const QString &testo)
{
    QTest::keyClicks(vista(f).txtdif, testo);
    QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
}

// --- a counter that stops answering ------------------------------------------

class FrmTarnoContatoreTest : public test::StazioneFormTest {
protected:
    // The form on a simulated 024 counter, serial or networked, polling.
    FrmTarno *apriSu(devices::sim::Simulatore &sim, bool tcp)
    {
        dir.write(u"TarnoZT.ini"_s, "[LettoreCM78]\nNumeroPorta=1\nVersione=024\nIndirizzo=01\n");
        dir.write(u"zerirad.ini"_s, "");
        EXPECT_TRUE(sim.scriviImpostazioni(dir.path(), u"LettoreCM78"_s));
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        EXPECT_EQ(f->CM78->inRete(), tcp);
        vista(f).Timer1->setInterval(40); // the same polls, sooner
        return f;
    }
};

TEST_F(FrmTarnoContatoreTest, ASilentCounterIsShownKeepsItsLastMetresAndF1Asks)
{
    struct Caso {
        const char *nome;
        bool tcp;
        Avversita avversita;
        const char *stato;
        const char *domanda; // F1 names the state shown
        bool ritorno; // waits for the counter to answer again
    };
    const Caso casi[] = {
        {"seriale muto", false, Avversita::NessunaRisposta, "Contatore non risponde",
         "Contatore non risponde: salvare la pezza con 20,00 m?", true},
        {"seriale staccato", false, Avversita::ConnessioneCaduta, "Contatore scollegato",
         "Contatore scollegato: salvare la pezza con 20,00 m?", true},
        // Its way back waits out the machine's answer time, then the retry.
        {"rete muta", true, Avversita::NessunaRisposta, "Contatore non risponde",
         "Contatore non risponde: salvare la pezza con 20,00 m?", false},
        {"rete caduta", true, Avversita::ConnessioneCaduta, "Contatore scollegato",
         "Contatore scollegato: salvare la pezza con 20,00 m?", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        devices::sim::OpzioniSimulatore o;
        o.tcp = c.tcp;
        if (!c.tcp)
            o.collegamento = dir.file(u"ttyCM78"_s); // the same name when the cable is back
        devices::sim::Simulatore sim(o);
        ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
        sim.setMetri(20);
        FrmTarno *f = apriSu(sim, c.tcp);
        ASSERT_TRUE(f);
        int fini = 0;
        f->collegamenti.finePezza.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++fini; };
        metriPezzaNuova(f);
        // The side under inspection tints the box; the mark of a stale
        // reading covers it only while it lasts.
        f->coloraContatore(QColor(Qt::blue));
        const QColor tinta = vista(f).txtvalore->palette().color(QPalette::Base);
        vista(f).Timer1->start();
        ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"20,00"_s; }))
            << qPrintable(vista(f).txtvalore->text());
        EXPECT_TRUE(vista(f).lblStatoContatore->isHidden());
        QStringList mostrati;
        QObject::connect(vista(f).txtvalore, &QLineEdit::textChanged, f, [&](const QString &t) { mostrati << t; });
        // A message of the station: the polls leave it where it is.
        f->statusLine(u"Etichetta salvata in /tmp/x.pdf"_s);

        // The cloth runs on to 80 m; the counter goes silent or away.
        sim.setAvversita(c.avversita);
        sim.setMetri(80);
        ASSERT_TRUE(stazioneAttendi([&] {
            return !vista(f).lblStatoContatore->isHidden() && vista(f).lblStatoContatore->text() == QLatin1String(c.stato);
        })) << qPrintable(vista(f).lblStatoContatore->text());
        EXPECT_EQ(vista(f).txtvalore->text(), u"20,00"_s); // the last good reading, marked
        EXPECT_TRUE(vista(f).txtvalore->property("letturaVecchia").toBool());
        EXPECT_FALSE(f->metri.risponde());
        EXPECT_EQ(f->windowTitle(), u"Etichetta salvata in /tmp/x.pdf"_s);

        // F1 asks first: "NO" stores nothing, "SI" goes on to the end of the piece.
        prompt.shown.clear();
        prompt.answer(Answer::No);
        ASSERT_EQ(vista(f).lblStatoContatore->text(), QLatin1String(c.stato));
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf8(c.domanda));
        EXPECT_EQ(fini, 0);
        EXPECT_TRUE(dialoghi.domande.isEmpty());
        prompt.answer(Answer::Yes);
        dialoghi.rispondi(1); // then "NO" to the end of the piece's own question
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(fini, 1);
        ASSERT_EQ(dialoghi.domande.size(), 1);
        EXPECT_EQ(dialoghi.domande.first().domanda, u"Confermi la fine della pezza?"_s);
        dialoghi.domande.clear();

        EXPECT_FALSE(mostrati.contains(u"0,00"_s)) << qPrintable(mostrati.join(u' '));
        if (!c.ritorno) {
            form.reset();
            continue;
        }
        // Answering again (the cable plugged back): the metres catch up.
        sim.setAvversita(Avversita::Nessuna);
        if (!sim.attivo()) {
            ASSERT_TRUE(sim.avvia());
        }
        ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"80,00"_s; }))
            << qPrintable(vista(f).txtvalore->text() + u" "_s + vista(f).lblStatoContatore->text());
        EXPECT_TRUE(vista(f).lblStatoContatore->isHidden());
        EXPECT_FALSE(vista(f).txtvalore->property("letturaVecchia").toBool());
        EXPECT_EQ(vista(f).txtvalore->palette().color(QPalette::Base), tinta);
        EXPECT_FALSE(mostrati.contains(u"0,00"_s)) << qPrintable(mostrati.join(u' '));
        vista(f).Timer1->stop();
        form.reset();
    }
}

// The counter comes back while F1's question is open: the answer given to
// the metres it named is asked again with the metres it would store.
TEST_F(FrmTarnoContatoreTest, F1AsksAgainWhenTheCounterComesBackDuringItsQuestion)
{
    devices::sim::OpzioniSimulatore o;
    o.collegamento = dir.file(u"ttyCM78"_s);
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(17.6);
    FrmTarno *f = apriSu(sim, false);
    ASSERT_TRUE(f);
    int fini = 0;
    f->collegamenti.finePezza.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++fini; };
    metriPezzaNuova(f);
    vista(f).Timer1->start();
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"17,60"_s; }));
    sim.setAvversita(Avversita::ConnessioneCaduta);
    sim.setMetri(109.65);
    ASSERT_TRUE(stazioneAttendi([&] { return !f->metri.risponde(); }));
    prompt.shown.clear();
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        if (f->metri.risponde())
            return;
        // The cable plugged back while the question is on screen.
        sim.setAvversita(Avversita::Nessuna);
        if (!sim.attivo()) {
            ASSERT_TRUE(sim.avvia());
        }
        EXPECT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"109,65"_s; }))
            << qPrintable(vista(f).txtvalore->text());
    };
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
    prompt.whileShown = {};
    ASSERT_EQ(prompt.messages().size(), 2) << qPrintable(prompt.messages().join(u'|'));
    EXPECT_EQ(prompt.messages()[0], u"Contatore scollegato: salvare la pezza con 17,60 m?"_s);
    EXPECT_EQ(prompt.messages()[1],
              u"Il contatore risponde di nuovo e segna 109,65 m: salvare la pezza con i metri che segna?"_s);
    // "No" to the metres it named: nothing stored.
    EXPECT_EQ(fini, 0);
    vista(f).Timer1->stop();
}

// "Azzera CM" on a counter whose cable is out: the display goes to 0,00 as
// ever, and the status line says the counter was not zeroed (it still
// counts from its old figure), rather than leaving the zeroing to look done.
TEST_F(FrmTarnoContatoreTest, AZeroingThatDoesNotReachTheCounterIsTold)
{
    struct Caso {
        const char *nome;
        bool staccato;
    };
    for (const Caso &c : {Caso{"counter there", false}, Caso{"cable out", true}}) {
        SCOPED_TRACE(c.nome);
        devices::sim::OpzioniSimulatore o;
        o.collegamento = dir.file(u"ttyCM78"_s);
        devices::sim::Simulatore sim(o);
        ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
        sim.setMetri(31.5);
        FrmTarno *f = apriSu(sim, false);
        ASSERT_TRUE(f);
        metriPezzaNuova(f);
        vista(f).Timer1->start();
        ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"31,50"_s; }));
        if (c.staccato) {
            sim.setAvversita(Avversita::ConnessioneCaduta);
            ASSERT_TRUE(stazioneAttendi([&] { return !f->metri.risponde(); }));
        }
        f->statusLine(QString());
        bool azzerato = false;
        f->cmdResetCM_Click([&] { azzerato = true; });
        ASSERT_TRUE(stazioneAttendi([&] { return azzerato; }));
        EXPECT_EQ(vista(f).txtvalore->text(), u"0,00"_s);
        EXPECT_EQ(f->windowTitle() == devices::AzzeramentoContatore::messaggioNonRiuscito(), c.staccato)
            << qPrintable(f->windowTitle());
        if (!c.staccato) {
            EXPECT_EQ(sim.metri(), 0.0);
        } else {
            // The cable back: the counter answers from where it was, and F1
            // asks before it stores those metres; "NO" stores nothing.
            int fini = 0;
            f->collegamenti.finePezza.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++fini; };
            sim.setAvversita(Avversita::Nessuna);
            if (!sim.attivo()) {
                ASSERT_TRUE(sim.avvia());
            }
            ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"31,50"_s; }))
                << qPrintable(vista(f).txtvalore->text());
            prompt.shown.clear();
            prompt.answer(Answer::No);
            vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
            EXPECT_EQ(prompt.messages(), QStringList{devices::AzzeramentoContatore::messaggioNonRiuscito()
                                                     + u": salvare la pezza con 31,50 m?"_s});
            EXPECT_EQ(fini, 0);
        }
        vista(f).Timer1->stop();
        form.reset();
    }
}

// F1 asks in the words of the counter's line, whatever state the polls left:
// unplugged, reconnecting or silent.
TEST_F(FrmTarnoContatoreTest, F1NamesTheCounterStateShown)
{
    struct Caso {
        const char *nome;
        devices::Collegamento collegamento;
        int poll; // polls without a reading
        const char *riga;
        const char *domanda; // %1: the metres shown
    };
    const Caso casi[] = {
        {"scollegato", devices::Collegamento::Perso, 1, "Contatore scollegato",
         "Contatore scollegato: salvare la pezza con %1 m?"},
        {"in riconnessione", devices::Collegamento::Riconnessione, 1, "Riconnessione contatore…",
         "Riconnessione contatore: salvare la pezza con %1 m?"},
        {"muto", devices::Collegamento::Attivo, devices::ConteggioMetri::PollSenzaLettura,
         "Contatore non risponde", "Contatore non risponde: salvare la pezza con %1 m?"},
    };
    dir.write(u"TarnoZT.ini"_s, "[LettoreCM78]\nNumeroPorta=1\nVersione=024\n");
    dir.write(u"zerirad.ini"_s, "");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        FrmTarno *f = apriForm();
        ASSERT_TRUE(f && f->CM78);
        metriPezzaNuova(f);
        int fini = 0;
        f->collegamenti.finePezza.scriviRecupero = [&](const ContestoStazione &, const DatiFinePezza &) { ++fini; };
        devices::Lettura l;
        l.nuova = false;
        l.collegamento = c.collegamento;
        for (int i = 0; i < c.poll; ++i)
            f->metri.timer1(l);
        ASSERT_EQ(vista(f).lblStatoContatore->text(), QString::fromUtf8(c.riga));
        prompt.shown.clear();
        prompt.answer(Answer::No);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(prompt.lastMessage(), QString::fromUtf8(c.domanda).arg(vista(f).txtvalore->text()));
        EXPECT_EQ(fini, 0);
        form.reset();
    }
}

// A networked machine slower than the poll is no silent one: its readings
// reach the display and the counter is never said not to answer.
TEST_F(FrmTarnoContatoreTest, ASlowMachineKeepsItsReadings)
{
    devices::sim::OpzioniSimulatore o;
    o.tcp = true;
    o.avversita = Avversita::RispostaTardiva;
    o.ritardoMs = 60; // one or two polls of 40 ms
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(20);
    FrmTarno *f = apriSu(sim, true);
    ASSERT_TRUE(f);
    int allarmi = 0;
    f->metri.cambiato = [&, mostra = f->metri.cambiato] {
        mostra();
        allarmi += !f->metri.risponde();
    };
    vista(f).Timer1->start();
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"20,00"_s; }));
    sim.setMetri(25);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"25,00"_s; }));
    EXPECT_EQ(allarmi, 0);
    EXPECT_TRUE(vista(f).lblStatoContatore->isHidden());
    vista(f).Timer1->stop();
}

// The networked machine zeroed while a read is under way: that read
// answers with the metres before the zeroing, and taken after it they would
// come back on the display and make the counter's next figure a drop.
TEST_F(FrmTarnoContatoreTest, AReadUnderWayAtAZeroingIsNotTakenAfterIt)
{
    devices::sim::OpzioniSimulatore o;
    o.tcp = true;
    o.avversita = Avversita::RispostaTardiva;
    o.ritardoMs = 60;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(20);
    FrmTarno *f = apriSu(sim, true);
    ASSERT_TRUE(f);
    metriPezzaNuova(f);
    QStringList mostrati;
    f->metri.cambiato = [&, mostra = f->metri.cambiato] {
        mostra();
        mostrati << f->metri.txtvalore;
    };
    vista(f).Timer1->start();
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"20,00"_s; }));
    ASSERT_TRUE(stazioneAttendi([&] { return f->CM78->occupato(); }));
    mostrati.clear();
    bool azzerato = false;
    f->cmdResetCM_Click([&] { azzerato = true; });
    ASSERT_TRUE(stazioneAttendi([&] { return azzerato; }));
    EXPECT_EQ(sim.metri(), 0.0);
    sim.setMetri(1);
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"1,00"_s; }))
        << qPrintable(vista(f).txtvalore->text());
    EXPECT_FALSE(f->metri.calo());
    // Once the display went to 0,00, the metres before never come back.
    const qsizetype zero = mostrati.indexOf(u"0,00"_s);
    ASSERT_GE(zero, 0) << qPrintable(mostrati.join(u' '));
    EXPECT_FALSE(mostrati.mid(zero).contains(u"20,00"_s)) << qPrintable(mostrati.join(u' '));
    vista(f).Timer1->stop();
}

// The status line keeps a message through the polls; the operator's next
// action (Enter, a function key, a click on the window) takes it away, a
// key in another window does not.
TEST_F(FrmTarnoContatoreTest, StatusMessagesStayUntilTheNextAction)
{
    devices::sim::OpzioniSimulatore o;
    devices::sim::Simulatore sim(o);
    ASSERT_TRUE(sim.avvia()) << qPrintable(sim.errore());
    sim.setMetri(3);
    FrmTarno *f = apriSu(sim, false);
    ASSERT_TRUE(f);
    const QString messaggio = u"Tag RFID non inviato"_s;
    f->statusLine(messaggio);
    vista(f).Timer1->start();
    ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == u"3,00"_s; }));
    QTest::qWait(200);
    EXPECT_EQ(f->windowTitle(), messaggio);

    // Letters typed are no action; Enter is.
    vista(f).txtdif->setEnabled(true);
    QTest::keyClicks(vista(f).txtdif, u"12"_s);
    EXPECT_EQ(f->windowTitle(), messaggio);
    QTest::keyClick(vista(f).txtdif, Qt::Key_Return);
    EXPECT_EQ(f->windowTitle(), FrmTarno::caption());

    // A key in another window is none either; a click on the station is.
    f->statusLine(messaggio);
    QDialog altra;
    auto *campo = new QLineEdit(&altra);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(f->windowTitle(), messaggio);
    QTest::keyClick(vista(f).txtdif, Qt::Key_F5);
    EXPECT_EQ(f->windowTitle(), FrmTarno::caption());
    f->statusLine(messaggio);
    QTest::mouseClick(vista(f).cmdAzz, Qt::LeftButton);
    EXPECT_EQ(f->windowTitle(), FrmTarno::caption());
    vista(f).Timer1->stop();
}

// --- the added metres: one owner ---------------------------------------------

void registraFrmTarnoMetriTest()
{
    registerStationComandiDispo();
    registerStationFinePezza();
}

class FrmTarnoMetriTest : public test::StazioneFormDbTest {
protected:
    void SetUp() override
    {
        StazioneFormDbTest::SetUp();
        useDatabase(&registraFrmTarnoMetriTest);
        test::preparaFrmTarno();
        scheda(u"2600001"_s, u"A"_s, u"15"_s, u"N1"_s);
        cliente(15);
        norma(u"N1"_s, {{u"KQ11_critbon"_s, u"1"_s}, {u"KQ11_BonP"_s, Amount(1)}});
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nScarto=NO\r\n");
        devices::sim::OpzioniSimulatore o;
        sim = std::make_unique<devices::sim::Simulatore>(o);
        ASSERT_TRUE(sim->avvia()) << qPrintable(sim->errore());
        sim->setMetri(40);
        ASSERT_TRUE(sim->scriviImpostazioni(m_folder->path(), u"LettoreCM78"_s));
        codiciDifetto({u"AP"_s});
    }
    void TearDown() override
    {
        form.reset();
        sim.reset();
        StazioneFormDbTest::TearDown();
    }
    // The station open on the work order, polling the counter.
    FrmTarno *apri()
    {
        FrmTarno *f = apriForm();
        if (!f)
            return nullptr;
        f->campi.imposta(0, u"2600001"_s);
        EXPECT_TRUE(f->cmdTrovaDispo_Click());
        vista(f).Timer1->setInterval(40);
        return f;
    }
    // The display at `metri` after polls that came after what was done.
    void attendiDisplay(FrmTarno *f, const QString &metri)
    {
        ASSERT_TRUE(stazioneAttendi([&] { return vista(f).txtvalore->text() == metri; }))
            << qPrintable(vista(f).txtvalore->text()) << " instead of " << qPrintable(metri);
        QTest::qWait(5 * vista(f).Timer1->interval());
        EXPECT_EQ(vista(f).txtvalore->text(), metri);
    }
    // F1 answered "SI"; the metres of the piece stored last.
    Amount fineSalvata(FrmTarno *f)
    {
        dialoghi.rispondi(0);
        vista(f).menuVoci.value(u"tagliapezza"_s)->trigger();
        EXPECT_EQ(vista(f).cmdTaglia->text(), u"Salva modifiche (F1)"_s) << qPrintable(prompt.lastMessage());
        return NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE WHERE KQ02_COD_PROG = "
                                    u"(SELECT MAX(KQ02_COD_PROG) FROM KQ02_PEZZE)"_s));
    }

    std::unique_ptr<devices::sim::Simulatore> sim;
};

// Whatever changes the added metres, the next polls add the counter to
// them: the box, the counter logic, the display and the stored piece agree.
TEST_P(FrmTarnoMetriTest, AddedMetresSurviveThePollAndAreStored)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    struct Caso {
        const char *nome;
        std::function<void()> azione;
        const char *aggiunti, *display, *salvati;
    };
    const Caso casi[] = {
        {"M", [&] { prompt.typeIn(u"100"_s); metriDigita(f, u"M"_s); }, "100", "140,00", "140"},
        {"M non numerico",
         [&] {
             f->metri.impostaAggiunti(u"2"_s);
             prompt.typeIn(u"cento"_s);
             metriDigita(f, u"m"_s);
         },
         "2", "42,00", "42"},
        {"frecce",
         [&] {
             for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down})
                 QTest::keyClick(vista(f).txtdif, k);
         },
         "0,99", "40,99", "40.99"},
        {"+,50", [&] { vista(f).cmdAd50[1]->click(); }, "0,5", "40,50", "40.5"},
        {"-,50 due volte",
         [&] {
             vista(f).cmdAd50[0]->click();
             vista(f).cmdAd50[0]->click();
         },
         "-1", "39,00", "39"},
        {"casella",
         [&] {
             vista(f).txtAddMetri->setFocus();
             vista(f).txtAddMetri->selectAll();
             QTest::keyClicks(vista(f).txtAddMetri, u"3,25"_s);
             vista(f).txtdif->setFocus();
         },
         "3,25", "43,25", "43.25"},
        {"RECU",
         [&] {
             ASSERT_EQ(SalvaPezza(m_folder->path()).scrivi({u"12,5"_s, u"PZ9"_s, u"300"_s, {*scriviRigaDifetto(u"AP"_s, Amount(3), Amount(3))}}, false),
                       SalvaPezza::Esito::Scritto);
             dialoghi.rispondi(0);
             metriDigita(f, u"RECU"_s);
         },
         "12,5", "52,50", "52.5"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        metriPezzaNuova(f);
        f->metri.azzera();
        vista(f).Timer1->start();
        attendiDisplay(f, u"40,00"_s);
        vista(f).txtdif->setFocus();
        c.azione();
        attendiDisplay(f, QLatin1String(c.display));
        EXPECT_EQ(f->metri.txtAddMetri, QLatin1String(c.aggiunti));
        EXPECT_EQ(vista(f).txtAddMetri->text(), QLatin1String(c.aggiunti));
        EXPECT_EQ(f->metri.txtvalore, QLatin1String(c.display));
        EXPECT_EQ(fineSalvata(f), *Amount::fromDecimalString(QString::fromLatin1(c.salvati)));
    }
    EXPECT_EQ(prompt.messages().count(u"Il valore del campo \"Metri Manuali\" non è un numero valido"_s), 1);
}

// After a crash, or a close with a piece under inspection, the recovery
// brings back the metres counted so far: the counter zeroed by the new piece
// goes on from them, and the piece is stored whole. The metres the cloth
// ran after the last key are the piece's too: the recovery file follows the
// counter, so a crash with the cloth stopped loses none of them.
TEST_P(FrmTarnoMetriTest, KillAndRecoverKeepsTheMetresBeforeTheCrash)
{
    struct Caso {
        const char *nome;
        bool chiusa;   // closed with its window, not killed
        double corsa;  // the count the cloth ran on to after the Enter (0: none)
        // The metres brought back; shown with the new piece's 2 m, then its 5 m.
        const char *recuperati, *conDue, *poi;
        const char *aggiunti = nullptr; // metres added to the count before the row
        int dopo = 0; // ms the program goes on after the close (a relay's answer awaited)
    };
    const Caso casi[] = {
        {"closed with its window", true, 0, "37,50", "39,50", "42,50"},
        {"killed after an Enter", false, 0, "37,50", "39,50", "42,50"},
        {"killed with the cloth stopped after running on", false, 61.25, "61,25", "63,25", "66,25"},
        // The close zeroes the added metres after its last write of the file.
        {"closed with metres added, the program going on after the close", true, 0, "40,75", "42,75", "45,75",
         "3,25", 1500},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const Amount difettiPrima = NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI"_s));
        FrmTarno *f = apri();
        ASSERT_TRUE(f);
        metriPezzaNuova(f);
        sim->setMetri(37.5);
        vista(f).Timer1->start();
        attendiDisplay(f, u"37,50"_s);
        if (c.aggiunti) {
            f->metri.impostaAggiunti(QLatin1String(c.aggiunti));
            attendiDisplay(f, QLatin1String(c.recuperati));
        }
        f->difetti->lista.aggiungi(*scriviRigaDifetto(u"AP"_s, Amount(10), Amount(10)));
        if (c.chiusa) {
            // Nothing typed since the row: the close alone writes the file.
            agganciaGiornaleTarno(*f);
            f->show();
            f->close();
            QTest::qWait(c.dopo);
        } else {
            metriDigita(f, u"ZERO"_s); // every Enter writes the recovery file first
        }
        if (c.corsa > 0) {
            // On screen as the program shows the station: a window of its own, modal.
            f->setWindowModality(Qt::ApplicationModal);
            f->show();
            sim->setMetri(c.corsa);
            attendiDisplay(f, QLatin1String(c.recuperati));
            EXPECT_TRUE(stazioneAttendi([&] {
                SalvaPezza::attendiScritture();
                const std::optional<DatiSalvaPezza> d = SalvaPezza(m_folder->path()).leggi();
                return d && d->contatore == QLatin1String(c.recuperati);
            })) << "the recovery file does not hold the metres shown";
        }
        SalvaPezza::attendiScritture();
        form.reset(); // the station is gone: no closing steps beyond those run

        f = apri();
        ASSERT_TRUE(f);
        metriPezzaNuova(f);
        bool azzerato = false;
        f->cmdResetCM_Click([&] { azzerato = true; }); // the new piece zeroes the counter
        ASSERT_TRUE(stazioneAttendi([&] { return azzerato; }));
        EXPECT_EQ(sim->metri(), 0.0);
        vista(f).Timer1->start();
        attendiDisplay(f, u"0,00"_s);
        // The new piece's count before "RECU" leaves the lost piece in the file.
        sim->setMetri(2);
        attendiDisplay(f, u"2,00"_s);
        QTest::qWait(1500);
        SalvaPezza::attendiScritture();
        dialoghi.rispondi(0);
        metriDigita(f, u"RECU"_s);
        ASSERT_EQ(f->difetti->lista.conta(), 1) << qPrintable(prompt.lastMessage());
        attendiDisplay(f, QLatin1String(c.conDue));
        sim->setMetri(5);
        attendiDisplay(f, QLatin1String(c.poi));
        EXPECT_EQ(vista(f).txtAddMetri->text(), QLatin1String(c.recuperati));
        EXPECT_EQ(fineSalvata(f), *Amount::fromDecimalString(QString::fromLatin1(c.poi).replace(u',', u'.')));
        EXPECT_EQ(NullInValuta(Ritorno(u"SELECT COUNT(*) AS Ritorno FROM KQ03_DIFETTI"_s)), difettiPrima + Amount(1));
        form.reset();
    }
}

// The boxes of the added and the scrap metres refuse, when they are left or
// confirmed with Enter, what is no number or more than the display shows, by their caption; the
// text stays there to be corrected.
TEST_P(FrmTarnoMetriTest, TheMetreBoxesRefuseWhatTheDisplayCannotShow)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    metriPezzaNuova(f);
    // Leaving a box needs the focus to move within the active window.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    struct Caso {
        QLineEdit *casella;
        QString testo;
        QString messaggio; // empty: taken
    };
    const QString agg = u"Mt. aggiunti"_s, sca = u"Mt. scarto"_s;
    const Amount massimo = devices::ConteggioMetri::metriMassimi();
    const Caso casi[] = {
        {vista(f).txtAddMetri, u"abc"_s, regional::typedNumberRefused(agg)},
        {vista(f).txtAddMetri, u"99999999999"_s, regional::typedNumberTooLarge(agg, massimo)},
        {vista(f).txtAddMetri, u"-10000"_s, regional::typedNumberTooLarge(agg, massimo)},
        {vista(f).txtAddMetri, u"3,25"_s, {}},
        {vista(f).txtscarto, u"1e3"_s, regional::typedNumberRefused(sca)},
        {vista(f).txtscarto, u"12345"_s, regional::typedNumberTooLarge(sca, massimo)},
        {vista(f).txtscarto, u"0,5"_s, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        prompt.shown.clear();
        c.casella->setFocus();
        c.casella->selectAll();
        QTest::keyClicks(c.casella, c.testo);
        QTest::keyClick(c.casella, Qt::Key_Return);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(prompt.messages().isEmpty()) << qPrintable(prompt.lastMessage());
        } else {
            EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
            EXPECT_EQ(f->focusWidget(), c.casella);
            // Left again as it stands: refused again, the focus back.
            prompt.shown.clear();
            QLineEdit *altra = c.casella == vista(f).txtAddMetri ? vista(f).txtscarto : vista(f).txtAddMetri;
            altra->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
            EXPECT_EQ(f->focusWidget(), c.casella);
        }
        EXPECT_EQ(c.casella->text(), c.testo); // nothing lost
    }
    EXPECT_EQ(f->metri.txtAddMetri, u"3,25"_s);
    EXPECT_EQ(f->metri.txtscarto, u"0,5"_s);
}

// The counter comes back lower during the piece (switched off and on, a
// power cut): the metres reached stay on the display and count on, the
// operator is asked once, and the piece is stored with what the answer kept.
TEST_P(FrmTarnoMetriTest, ACounterThatComesBackLowerIsAskedAbout)
{
    struct Caso {
        const char *nome;
        Answer risposta;
        const char *dopo;    // the display once answered, the counter at 5 m
        const char *poi;     // the counter at 6 m
        const char *salvati;
    };
    const Caso casi[] = {
        {"tenuti i metri raggiunti", Answer::Yes, "44,90", "45,90", "45.9"},
        {"presa la lettura", Answer::No, "5,00", "6,00", "6"},
    };
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        metriPezzaNuova(f);
        bool azzerato = false;
        f->cmdResetCM_Click([&] { azzerato = true; });
        ASSERT_TRUE(stazioneAttendi([&] { return azzerato; }));
        vista(f).Timer1->start();
        sim->setMetri(39.9);
        attendiDisplay(f, u"39,90"_s);
        prompt.shown.clear();
        QStringList mostrati;
        QMetaObject::Connection vedi =
            QObject::connect(vista(f).txtvalore, &QLineEdit::textChanged, f, [&](const QString &t) { mostrati << t; });
        // While the question is on screen the display still shows the
        // metres reached, marked, and the counter's line says why.
        QString statoDuranteDomanda, valoreDuranteDomanda;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
            statoDuranteDomanda = vista(f).lblStatoContatore->text();
            valoreDuranteDomanda = vista(f).txtvalore->text();
            // The polls go on while the question is on screen (a modal
            // box runs the loop); F1 meanwhile asks nothing more.
            QTest::qWait(10 * vista(f).Timer1->interval());
            EXPECT_TRUE(f->confermaMetriContatore());
        };
        prompt.answer(c.risposta);
        sim->setMetri(5);
        attendiDisplay(f, QLatin1String(c.dopo));
        prompt.whileShown = {};
        QObject::disconnect(vedi);
        ASSERT_EQ(prompt.messages().size(), 1) << qPrintable(prompt.messages().join(u'|'));
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Il contatore è tornato indietro: da 39,90 m a 5,00 m"_s))
            << qPrintable(prompt.lastMessage());
        EXPECT_EQ(statoDuranteDomanda, u"Contatore tornato indietro"_s);
        EXPECT_EQ(valoreDuranteDomanda, u"44,90"_s);
        EXPECT_TRUE(vista(f).lblStatoContatore->isHidden());
        // Never a fall of the display before the operator said so.
        for (const QString &t : std::as_const(mostrati)) {
            if (c.risposta == Answer::Yes || t != QLatin1String(c.dopo)) {
                EXPECT_GE(regional::readTypedAmount(t).value_or(Amount()), *regional::readTypedAmount(u"39,90"_s))
                    << qPrintable(t);
            }
        }
        sim->setMetri(6);
        attendiDisplay(f, QLatin1String(c.poi));
        EXPECT_EQ(fineSalvata(f), *Amount::fromDecimalString(QString::fromLatin1(c.salvati)));
        EXPECT_EQ(prompt.messages().size(), 1) << qPrintable(prompt.messages().join(u'|'));
        vista(f).Timer1->stop();
    }
}

// A second drop while the question of the first is open: the answer given
// to the figures it named is asked again with the figures it would take.
TEST_P(FrmTarnoMetriTest, ASecondDropDuringTheQuestionIsAskedAgain)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    metriPezzaNuova(f);
    bool azzerato = false;
    f->cmdResetCM_Click([&] { azzerato = true; });
    ASSERT_TRUE(stazioneAttendi([&] { return azzerato; }));
    vista(f).Timer1->start();
    sim->setMetri(39.9);
    attendiDisplay(f, u"39,90"_s);
    prompt.shown.clear();
    int volte = 0;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        if (++volte > 1)
            return;
        // The counter drops again, from 12 m to 2 m, while it is asked.
        sim->setMetri(12);
        QTest::qWait(10 * vista(f).Timer1->interval());
        sim->setMetri(2);
        QTest::qWait(10 * vista(f).Timer1->interval());
    };
    prompt.answer(Answer::No);
    prompt.answer(Answer::No);
    sim->setMetri(5);
    ASSERT_TRUE(stazioneAttendi([&] { return prompt.messages().size() >= 2; }))
        << qPrintable(prompt.messages().join(u'|'));
    prompt.whileShown = {};
    const QStringList domande = prompt.messages();
    EXPECT_TRUE(domande[0].startsWith(u"Il contatore è tornato indietro: da 39,90 m a 5,00 m"_s)) << qPrintable(domande[0]);
    // Asked again, naming the metres reached over both drops and the reading now.
    EXPECT_TRUE(domande[1].startsWith(u"Il contatore è tornato indietro: da 51,90 m a 2,00 m"_s)) << qPrintable(domande[1]);
    // "No": the counter's own figure, as the question named it.
    attendiDisplay(f, u"2,00"_s);
    vista(f).Timer1->stop();
}

// The work-order buttons stand only while the piece is below its first
// metre; the polls hide them past it and bring them back when it is zeroed.
TEST_P(FrmTarnoMetriTest, WorkOrderButtonsOnlyBelowTheFirstMetre)
{
    FrmTarno *f = apri();
    ASSERT_TRUE(f);
    metriPezzaNuova(f);
    vista(f).Timer1->start();
    const struct {
        double contatore;
        const char *display;
        bool pulsanti;
    } casi[] = {{0.8, "0,80", true}, {1, "1,00", false}, {0, "0,00", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.display);
        if (c.contatore == 0) {
            // Zeroed by the station: a count that falls by itself is a fault.
            bool azzerato = false;
            f->cmdResetCM_Click([&] { azzerato = true; });
            ASSERT_TRUE(stazioneAttendi([&] { return azzerato; }));
        }
        sim->setMetri(c.contatore);
        attendiDisplay(f, QString::fromLatin1(c.display));
        for (int i : {4, 7, 8})
            EXPECT_EQ(!vista(f).cmdInternav.value(i)->isHidden(), c.pulsanti) << i;
    }
}

TZ_INSTANTIATE_DB_TEST(FrmTarnoMetriTest);

} // namespace
} // namespace tz
