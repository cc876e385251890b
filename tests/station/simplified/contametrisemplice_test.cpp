// The basic station's counter panel on the counter simulator, over a
// pseudo-terminal: polling, zeroing, preset and the SCD weighing.
#include "platform/devices/sim/simulatore.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "station/simplified/frmtarnomini.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;
namespace sim = tz::devices::sim;

namespace {

bool contaAttendi(const std::function<bool()> &c, int ms = 5000)
{
    QDeadlineTimer fine(ms);
    while (!c()) {
        if (fine.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class ContametriSemplice : public testing::Test {
protected:
    void avvia(const QString &versione, double metri)
    {
        sim::OpzioniSimulatore o;
        o.versione = versione;
        o.peso = 12.25;
        // A stable name: a counter switched off and on again gets another
        // pseudo-terminal, whose old name another program may take.
        o.collegamento = cartella.file(u"ttyContatore"_s);
        simulatore = std::make_unique<sim::Simulatore>(o);
        ASSERT_TRUE(simulatore->avvia()) << simulatore->errore().toStdString();
        simulatore->setMetri(metri);
        ASSERT_TRUE(simulatore->scriviImpostazioni(cartella.path(), u"LettoreCM78"_s));
    }
    test::ScratchFolder cartella;
    ScriptedPromptService prompt;
    std::unique_ptr<sim::Simulatore> simulatore;
};

TEST_F(ContametriSemplice, PollNonBloccaEMostraIMetri)
{
    avvia(u"SCD"_s, 12.34);
    frmTarnoMini f;
    f.Form_Load();
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"12,34"_s; })) << f.txtValore->text().toStdString();
    // The tick sends and takes what came: it never waits for the answer.
    simulatore->setAvversita(sim::Avversita::RispostaTardiva);
    QElapsedTimer t;
    t.start();
    f.pannello()->poll();
    EXPECT_LT(t.elapsed(), 50);
    // Added metres go into the next reading.
    simulatore->setAvversita(sim::Avversita::Nessuna);
    f.pannello()->metri.impostaAggiunti(u"1"_s);
    EXPECT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"13,34"_s; })) << f.txtValore->text().toStdString();
}

TEST_F(ContametriSemplice, AzzeraTreVolteERipristinaIlTimer)
{
    avvia(u"SCD"_s, 20);
    frmTarnoMini f;
    f.Form_Load();
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"20,00"_s; }));
    f.pannello()->metri.impostaAggiunti(u"2"_s);
    simulatore->azzeraRegistro();
    f.cmdAzzCm_Click();
    EXPECT_FALSE(f.pannello()->timer1()->isActive());
    EXPECT_EQ(f.txtAddMetri->text(), u"0,00"_s);
    EXPECT_EQ(f.txtValore->text(), u"0,00"_s);
    ASSERT_TRUE(contaAttendi([&] { return f.pannello()->timer1()->isActive(); }));
    QList<qint64> azzeramenti;
    for (const auto &c : simulatore->comandi())
        if (c.byte == QByteArray("\x02" "A\r"))
            azzeramenti << c.ms;
    ASSERT_EQ(azzeramenti.size(), 3);
    // Measured where the simulator reads them: a late first read on a busy
    // machine shortens the gap it sees.
    EXPECT_GE(azzeramenti[2] - azzeramenti[0], 150);
    EXPECT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"0,00"_s && simulatore->metri() == 0; }));
}

TEST_F(ContametriSemplice, PreselezioneConIPromptDelServizio)
{
    avvia(u"SCD"_s, 0);
    frmTarnoMini f;
    f.Form_Load();
    prompt.typeIn(u"12,5"_s);
    f.cmdPresel_Click();
    EXPECT_FALSE(f.pannello()->timer1()->isActive());
    ASSERT_TRUE(contaAttendi([&] { return f.pannello()->timer1()->isActive(); }));
    ASSERT_GE(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].text, u"Inserisci il valore da impostare"_s);
    EXPECT_EQ(prompt.lastMessage(), u"Preselezione impostata a 12,5"_s);
}

TEST_F(ContametriSemplice, PesaturaScd)
{
    for (const bool arr : {false, true}) {
        avvia(u"SCD"_s, 5);
        ProfileFile::write(cartella.file(u"TarnoZT.ini"_s), u"LettorePeso"_s, u"NumeroPorta"_s, u"1"_s);
        ProfileFile::write(cartella.file(u"TarnoZT.ini"_s), u"LettorePeso"_s, u"Versione"_s, u"SCD"_s);
        ProfileFile::write(cartella.file(u"zerirad.ini"_s), u"Zerirad"_s, u"ArrPeso"_s, arr ? u"s"_s : u"n"_s);
        cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n4=Peso\r\nPeso=4\r\n");
        frmTarnoMini f;
        f.Form_Load();
        ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"5,00"_s; }));
        // While the operator reads the message, the scale's answer comes in.
        prompt.whileShown = [](const ScriptedPromptService::Shown &) {
            QDeadlineTimer d(300);
            while (!d.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        };
        f.Pesapezza_Click();
        prompt.whileShown = nullptr;
        EXPECT_EQ(prompt.lastMessage(), u"LETTURA PESO"_s);
        EXPECT_EQ(f.campi()->testo(4), arr ? u"12,2"_s : u"12,25"_s);
        EXPECT_EQ(f.pannello()->lettore()->Version, u"SCD"_s);
        EXPECT_TRUE(f.pannello()->timer1()->isActive());
        // The metres come back at the next ticks.
        EXPECT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"5,00"_s; }));
        f.close();
    }
}

// Whether the weight is rounded is the zerirad.ini read when F4 began: a
// file lost while the operator reads "LETTURA PESO" does not turn the
// rounded weight into an unrounded one.
TEST_F(ContametriSemplice, PesaturaScdArrotondaComeAllInizio)
{
    avvia(u"SCD"_s, 5);
    ProfileFile::write(cartella.file(u"TarnoZT.ini"_s), u"LettorePeso"_s, u"NumeroPorta"_s, u"1"_s);
    ProfileFile::write(cartella.file(u"TarnoZT.ini"_s), u"LettorePeso"_s, u"Versione"_s, u"SCD"_s);
    const QString zerirad = cartella.file(u"zerirad.ini"_s);
    ProfileFile::write(zerirad, u"Zerirad"_s, u"ArrPeso"_s, u"s"_s);
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n4=Peso\r\nPeso=4\r\n");
    frmTarnoMini f;
    f.Form_Load();
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"5,00"_s; }));
    prompt.whileShown = [&zerirad](const ScriptedPromptService::Shown &) {
        QFile::remove(zerirad);
        QDir().mkpath(zerirad);
        QDeadlineTimer d(300);
        while (!d.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    f.Pesapezza_Click();
    prompt.whileShown = nullptr;
    EXPECT_EQ(prompt.messages(), QStringList{u"LETTURA PESO"_s});
    EXPECT_EQ(f.campi()->testo(4), u"12,2"_s);
    f.close();
    ASSERT_TRUE(QDir().rmdir(zerirad));
}

// A scale that gives no weight leaves
// the weight field as it was, and says so: the weight there is the piece
// before's, or none, and the next label would print it as this one's.
TEST_F(ContametriSemplice, PesaturaScdSenzaPesoLoDice)
{
    struct Caso {
        const char *cosa;
        sim::Avversita avversita;
        QString prima; // the weight field before F4
        QString detto;
    };
    const Caso casi[] = {
        {"silent, a weight from before", sim::Avversita::NessunaRisposta, u"10,5"_s,
         u"Nessun peso letto dalla bilancia: il campo del peso tiene ancora 10,5, il peso letto prima"_s},
        {"silent, no weight yet", sim::Avversita::NessunaRisposta, QString(),
         u"Nessun peso letto dalla bilancia: il campo del peso resta vuoto"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        avvia(u"SCD"_s, 5);
        ProfileFile::write(cartella.file(u"TarnoZT.ini"_s), u"LettorePeso"_s, u"NumeroPorta"_s, u"1"_s);
        ProfileFile::write(cartella.file(u"TarnoZT.ini"_s), u"LettorePeso"_s, u"Versione"_s, u"SCD"_s);
        cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n4=Peso\r\nPeso=4\r\n");
        frmTarnoMini f;
        f.Form_Load();
        ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"5,00"_s; }));
        f.campi()->imposta(4, c.prima);
        simulatore->setAvversita(c.avversita);
        prompt.whileShown = [](const ScriptedPromptService::Shown &) {
            QDeadlineTimer d(300);
            while (!d.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        };
        prompt.shown.clear();
        f.Pesapezza_Click();
        prompt.whileShown = nullptr;
        EXPECT_EQ(prompt.messages(), (QStringList{u"LETTURA PESO"_s, c.detto}));
        EXPECT_EQ(f.campi()->testo(4), c.prima);
        EXPECT_TRUE(f.pannello()->timer1()->isActive());
        f.close();
        simulatore.reset();
    }
}

TEST_F(ContametriSemplice, PortaCheNonSiApre)
{
    cartella.write(u"TarnoZT.ini"_s, "[LettoreCM78]\r\nNumeroPorta=1\r\nDispositivo=/nessuna/porta\r\nVersione=SCD\r\n");
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n0=Articolo\r\n");
    frmTarnoMini f;
    f.Form_Load();
    f.show();
    EXPECT_TRUE(contaAttendi([&] { return f.lblStato->text().contains(u"/nessuna/porta"_s); }))
        << f.lblStato->text().toStdString();
    EXPECT_EQ(f.txtValore->text(), u"0,00"_s);
    EXPECT_TRUE(f.txtCampo(0)->isEnabled());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

} // namespace

// "Azzera" with the counter's cable out: the metres go to 0,00 and the
// status line says the counter itself was not zeroed.
TEST_F(ContametriSemplice, AzzeramentoCheNonArrivaAlContatore)
{
    avvia(u"SCD"_s, 20);
    frmTarnoMini f;
    f.Form_Load();
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"20,00"_s; }));
    simulatore->setAvversita(sim::Avversita::ConnessioneCaduta);
    ASSERT_TRUE(contaAttendi([&] { return !f.pannello()->metri.risponde(); }));
    f.cmdAzzCm_Click();
    ASSERT_TRUE(contaAttendi([&] { return f.pannello()->timer1()->isActive(); }));
    EXPECT_EQ(f.txtValore->text(), u"0,00"_s);
    EXPECT_EQ(f.lblStato->text(), devices::AzzeramentoContatore::messaggioNonRiuscito());
    // The cable back: the counter answers from where it was, and the words
    // under the metres say why they did not start from zero.
    // The counter drops the line at the request after the cable is out, a
    // moment later: plugged back before it has, the drop would follow the
    // restart and leave it down for good.
    contaAttendi([&] { return !simulatore->attivo(); }, 3000);
    simulatore->setAvversita(sim::Avversita::Nessuna);
    if (!simulatore->attivo()) {
        ASSERT_TRUE(simulatore->avvia());
    }
    // The reader waits between retries of a lost connection; on a loaded
    // machine its next try may come late.
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"20,00"_s; }, 20000)) << f.txtValore->text().toStdString();
    EXPECT_EQ(f.lblContatore->text(), devices::AzzeramentoContatore::messaggioNonRiuscito());
    // The label asks before it takes those metres; "No" prints nothing.
    int lavori = 0;
    f.lavoroStampa = [&lavori](const semplificate::DisegnoEtichetta &, QString *) {
        ++lavori;
        return true;
    };
    prompt.shown.clear();
    prompt.answer(Answer::No);
    f.cmdStampa_Click();
    EXPECT_EQ(prompt.messages(),
              QStringList{devices::AzzeramentoContatore::messaggioNonRiuscito() + u": stampare il cartellino con 20,00 m?"_s});
    EXPECT_EQ(lavori, 0);
    // A zeroing that gets through puts it right.
    f.cmdAzzCm_Click();
    ASSERT_TRUE(contaAttendi([&] { return f.pannello()->timer1()->isActive(); }));
    ASSERT_TRUE(contaAttendi([&] { return f.lblContatore->text().isEmpty(); }));
    EXPECT_EQ(simulatore->metri(), 0.0);
}

// The basic station's counter that comes back lower (18,89 -> 4,60) or
// goes silent: said under the metres, the metres box marked, and the label
// asks first, as the inspection station asks before it stores the metres.
// Each answer: the metres the label prints (none: no label).
// A preset refused sets nothing on the counter: the metres reached, and a
// drop still waiting for the operator, stay as they were.
TEST_F(ContametriSemplice, PreselezioneRifiutataLasciaIMetri)
{
    avvia(u"024"_s, 18.89);
    frmTarnoMini f;
    f.Form_Load();
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"18,89"_s; })) << f.txtValore->text().toStdString();
    simulatore->setMetri(4.60);
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"23,49"_s; })) << f.txtValore->text().toStdString();
    prompt.typeIn(u"1500"_s);
    f.cmdPresel_Click();
    ASSERT_TRUE(contaAttendi([&] { return f.pannello()->timer1()->isActive(); }));
    EXPECT_EQ(prompt.lastMessage(), u"Valore non valido: la preselezione va da 0 a 999,99"_s);
    QDeadlineTimer polls(600);
    while (!polls.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(f.txtValore->text(), u"23,49"_s);
    EXPECT_TRUE(f.pannello()->metri.calo().has_value());
}

TEST_F(ContametriSemplice, ContatoreCheTornaIndietroOMutoPrimaDellaStampa)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n1=Articolo\r\n");
    const QString domandaCalo = devices::ConteggioMetri::domandaCalo({Amount::fromRaw(188900), Amount::fromRaw(46000)});
    struct Caso {
        const char *cosa;
        bool muto;        // the counter goes silent instead of coming back lower
        Answer risposta;
        const char *stampati; // nullptr: nothing printed
    };
    const Caso casi[] = {
        {"drop, keep the metres reached", false, Answer::Yes, "23,49"},
        {"drop, take the counter's figure", false, Answer::No, "4,60"},
        {"drop, cancelled", false, Answer::Cancel, nullptr},
        {"silent, print", true, Answer::Yes, "18,89"},
        {"silent, not printed", true, Answer::No, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cosa);
        avvia(u"024"_s, 18.89);
        frmTarnoMini f;
        f.Form_Load();
        int lavori = 0;
        f.lavoroStampa = [&lavori](const semplificate::DisegnoEtichetta &, QString *) {
            ++lavori;
            return true;
        };
        ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"18,89"_s; })) << f.txtValore->text().toStdString();
        EXPECT_FALSE(f.lblContatore->isVisibleTo(&f));
        EXPECT_FALSE(f.txtValore->property("letturaVecchia").toBool());
        QString avviso;
        if (c.muto) {
            simulatore->setAvversita(sim::Avversita::NessunaRisposta);
            avviso = devices::ConteggioMetri::testoStato(devices::StatoContatore::NonRisponde);
        } else {
            simulatore->setMetri(4.60);
            avviso = u"Contatore tornato indietro da 18,89 m: ora segna 4,60 m"_s;
        }
        ASSERT_TRUE(contaAttendi([&] { return f.lblContatore->text() == avviso; }))
            << f.lblContatore->text().toStdString();
        EXPECT_TRUE(f.lblContatore->isVisibleTo(&f));
        EXPECT_TRUE(f.txtValore->property("letturaVecchia").toBool());
        // The metres never fall while the drop waits.
        EXPECT_EQ(f.txtValore->text(), c.muto ? u"18,89"_s : u"23,49"_s);
        f.pannello()->timer1()->stop();
        prompt.shown.clear();
        prompt.answer(c.risposta);
        f.cmdStampa_Click();
        EXPECT_EQ(prompt.messages(),
                  QStringList{c.muto ? u"Contatore non risponde: stampare il cartellino con 18,89 m?"_s : domandaCalo});
        EXPECT_EQ(lavori, c.stampati ? 1 : 0);
        if (c.stampati) {
            EXPECT_EQ(f.campi()->testo(99), QString::fromLatin1(c.stampati));
        }
        simulatore.reset();
    }
}

// The question before a label names the metres it will print: while it is
// open the counter is not polled, so the label takes the figure the
// operator answered for, however the counter moves meanwhile; the polling
// comes back after it.
TEST_F(ContametriSemplice, LaDomandaPrimaDellaStampaTieneIMetri)
{
    cartella.write(u"tarnobasic.ini"_s, "[Intestazioni]\r\n1=Articolo\r\n");
    avvia(u"024"_s, 18.89);
    frmTarnoMini f;
    f.Form_Load();
    int lavori = 0;
    f.lavoroStampa = [&lavori](const semplificate::DisegnoEtichetta &, QString *) {
        ++lavori;
        return true;
    };
    ASSERT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"18,89"_s; }));
    simulatore->setAvversita(sim::Avversita::NessunaRisposta);
    const QString avviso = devices::ConteggioMetri::testoStato(devices::StatoContatore::NonRisponde);
    ASSERT_TRUE(contaAttendi([&] { return f.lblContatore->text() == avviso; }));
    // The counter answers again, further on, while the operator reads.
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        simulatore->setAvversita(sim::Avversita::Nessuna);
        simulatore->setMetri(25);
        QDeadlineTimer d(800);
        while (!d.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    f.cmdStampa_Click();
    prompt.whileShown = nullptr;
    EXPECT_EQ(prompt.messages(), QStringList{u"Contatore non risponde: stampare il cartellino con 18,89 m?"_s});
    EXPECT_EQ(lavori, 1);
    EXPECT_EQ(f.campi()->testo(99), u"18,89"_s);
    EXPECT_TRUE(f.pannello()->timer1()->isActive());
    EXPECT_TRUE(contaAttendi([&] { return f.txtValore->text() == u"25,00"_s; })) << f.txtValore->text().toStdString();
    f.close();
}
