/*
 * Drives the login and the station form with key, focus and close events and checks what the user
 * would then see. RestoFine takes the program's end through impostaFineProgramma, so a test can
 * count the ends and go on running. The database fixture stores one work order and puts a counter
 * in the avviaPezza hook, so a load shows up as a started piece. The fixture without a database
 * writes the settings and scripts the login before it creates the form, and a fake relay board
 * gives the closing tests something to wait for. Scripted answers must be queued before the event
 * that asks for them.
 */
#include "station/frmtarno.h"
#include "station/vistatarno.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/frmscoper.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "station/comandidispo.h"
#include "station/dispositiviforms.h"
#include "station/frmconfig.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::DbTest;

using test::stazioneAttendi;

// Records the program's ends instead of ending, with what `alMomento`
// reports at that moment.
struct RestoFine {
    // Tests compare this with 0, 1 or an earlier reading, so a closing that ends the program twice
    // shows up.
    int volte = 0;
    // Runs inside the end callback, so it reads the state at the end itself and not what has
    // arrived by the time the test looks. Left empty, only the count is kept.
    std::function<QString()> alMomento;
    QString visto;
    RestoFine()
    {
        // The callback keeps this object's address, so the object must not move while installed,
        // and the destructor replaces the callback with an empty one before the memory goes.
        impostaFineProgramma([this] {
            ++volte;
            if (alMomento)
                visto = alMomento();
        });
    }
    ~RestoFine() { impostaFineProgramma({}); }
};

// --- the login's service name ---------------------------------------------

struct RestoCasoServizio {
    // servizio is written to NomeServizio in the settings, while digitato is typed into the
    // login's user field.
    const char *servizio;
    const char *digitato;
    bool apreConfig;
};

TEST(FrmScOperServizio, EnterOnTheServiceNameOpensTheStationSetUp)
{
    registerStationDevices();
    // The first two rows show that letter case does not matter. The last shows that an empty
    // service name typed as an empty user is no match: it must not open the set-up form.
    const RestoCasoServizio casi[] = {
        {"PRAVUK", "pravuk", true},
        {"PRAVUK", "PRAVUK", true},
        {"PRAVUK", "MARIO", false},
        {"", "", false},
    };
    for (const RestoCasoServizio &c : casi) {
        SCOPED_TRACE(std::string(c.servizio) + "/" + c.digitato);
        // A fresh folder for each row, because the rows that open the set-up form save Z9 over the
        // station name.
        test::ScratchFolder folder;
        folder.write(u"TarnoZT.ini"_s, "[Ambiente]\r\nNomeServizio=" + QByteArray(c.servizio)
                                           + "\r\n[Zerirad]\r\nNomeZerirad=Z3\r\n");
        ScriptedPromptService prompts;
        RestoFine fine;
        FrmScOper login;
        login.show();
        login.txtUtente->setFocus();
        QString aperto;
        // The set-up form is modal: change the station name and close it.
        QTimer::singleShot(0, [&] {
            // Return opens the set-up form in a nested event loop and the key click comes back
            // only once that form is closed. The handler is therefore queued before the keys are
            // sent and does its work from inside that loop.
            auto *config = qobject_cast<FrmConfig *>(QApplication::activeModalWidget());
            if (!config)
                return;
            aperto = config->windowTitle();
            config->txtcampo(8)->setText(u"Z9"_s);
            // The answer has to be waiting before close(), because the changed name makes the
            // closing ask whether to save.
            prompts.answer(Answer::Yes);
            config->close();
        });
        QTest::keyClicks(login.txtUtente, QString::fromLatin1(c.digitato));
        QTest::keyClick(login.txtUtente, Qt::Key_Return);
        if (c.apreConfig) {
            EXPECT_EQ(aperto, u"Configurazione zerirad"_s);
            EXPECT_EQ(prompts.messages(), QStringList{u"Vuoi salvare le modifiche apportate?"_s});
            // Z3 has become Z9 on disk, so the Yes really reached the settings file and not just
            // the field.
            EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Zerirad"_s, u"NomeZerirad"_s), u"Z9"_s);
            EXPECT_GE(fine.volte, 1);
            EXPECT_EQ(login.result(), QDialog::Rejected);
            EXPECT_FALSE(login.isVisible());
            EXPECT_EQ(login.lblok->text(), u"BOH"_s);
        } else {
            // Lets the pending timer run: it finds no set-up form and returns. It refers to this
            // round's locals, so it must not be left to fire in a later round.
            QCoreApplication::processEvents();
            EXPECT_TRUE(aperto.isEmpty());
            EXPECT_TRUE(prompts.shown.isEmpty());
            EXPECT_EQ(fine.volte, 0);
            EXPECT_TRUE(login.isVisible());
            // An ordinary user name just moves on to the password.
            EXPECT_TRUE(login.txtPassword->hasFocus());
        }
    }
}

// --- field 0 left: load and station notes -----------------------------------

class FrmTarnoRestoDispoTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because scrivi needs its connection. The work order, its
        // customer 15 and its norm N1 are stored before the form opens, and the rows must agree
        // with one another on those two codes.
        DbTest::SetUp();
        useDatabase(&registerStationComandiDispo);
        test::preparaFrmTarno();
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"26A0001"_s},
                                  {u"KQ01_STATO"_s, u"A"_s},
                                  {u"KQ01_CLIENTE"_s, u"15"_s},
                                  {u"KQ01_NORMA"_s, u"N1"_s},
                                  {u"KQ01_LINGUA"_s, u"2"_s},
                                  {u"KQ01_MT_CARICO"_s, Amount(100)},
                                  {u"KQ01_NOTEZERIRAD"_s, u"nota scheda"_s}});
        scrivi(u"KQ12_CLINORM"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(15)}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"N1"_s}, {u"KQ11_critbon"_s, u"1"_s}});
        m_folder->write(u"TarnoZT.ini"_s, "[Zerirad]\nNomeZerirad=Z1\n");
        m_folder->write(u"zerirad.ini"_s, "");
        test::apriFrmTarno(dialoghi, form, u"MARIO"_s, [this](FrmTarno &f) {
            // Replaces the real start of a piece with a count, so the tests can tell one load from
            // two.
            f.collegamenti.tarno.avviaPezza = [this](FrmTarno &) { ++pezzeAvviate; };
        });
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        // The form goes while the database is still up; the base class takes its part down
        // afterwards.
        form.reset();
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // ASSERT leaves only this helper. When it fails during SetUp, gtest skips the test body,
        // but a test that calls scrivi itself carries on after the failure.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // Types into field 0 and moves on with Tab.
    void lascia(const QString &testo)
    {
        vista(form).txtCampo(0)->clear();
        QTest::keyClicks(vista(form).txtCampo(0), testo);
        // The focus event is sent straight to the field, so the form need not be shown or active.
        // The Tab reason matters: the load button test below leaves with the mouse and gets no
        // notes.
        QFocusEvent uscita(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(vista(form).txtCampo(0), &uscita);
        QCoreApplication::processEvents();
    }

    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    std::unique_ptr<FrmTarno> form;
    int pezzeAvviate = 0;
};

TEST_P(FrmTarnoRestoDispoTest, LeavingFieldZeroLoadsAndShowsTheNotesOnce)
{
    lascia(u"26a0001"_s);
    ASSERT_TRUE(form->dispo.dispo());
    EXPECT_EQ(vista(form).txtCampo(0)->text(), u"26A0001"_s);
    EXPECT_EQ(prompt.messages(), QStringList{u"nota scheda"_s});
    // isVisibleTo asks whether the label would show along with the form, so the check does not
    // depend on the form being on screen.
    EXPECT_TRUE(vista(form).lblnote->isVisibleTo(form.get()));
    EXPECT_EQ(pezzeAvviate, 1); // the load with the piece frame shown starts the piece

    // Leaving it again on the same number: no second load, no notes again.
    prompt.shown.clear();
    lascia(u"26A0001"_s);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(pezzeAvviate, 1);
}

TEST_P(FrmTarnoRestoDispoTest, LeavingFieldZeroForTheLoadButtonLoadsOnce)
{
    // This test moves the real focus instead of sending an event, and Qt gives focus only within
    // an active window, hence the show and the wait.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    vista(form).txtCampo(0)->setFocus();
    ASSERT_TRUE(stazioneAttendi([&] { return vista(form).txtCampo(0)->hasFocus(); }));
    QTest::keyClicks(vista(form).txtCampo(0), u"26A0001"_s);
    // The mouse reason is what a click on the button gives. Leaving the field and the click could
    // each load the work order, and a double load would count two pieces.
    vista(form).cmdTrovaDispo->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    vista(form).cmdTrovaDispo->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->dispo.dispo());
    EXPECT_EQ(pezzeAvviate, 1);
    // Unlike leaving with Tab, this way in does not put up the work order's notes.
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.lastMessage().toStdString();
}

TEST_P(FrmTarnoRestoDispoTest, LeavingFieldZeroWithTStartsTheCalibrationRun)
{
    // A single t is a shortcut: the field becomes TEST and a piece starts although no work order
    // is loaded.
    lascia(u"t"_s);
    EXPECT_EQ(vista(form).txtCampo(0)->text(), u"TEST"_s);
    EXPECT_EQ(pezzeAvviate, 1);
    EXPECT_FALSE(form->dispo.dispo());
    EXPECT_TRUE(prompt.shown.isEmpty());

    // While a piece is under way (the piece frame hidden) leaving does nothing.
    form->mostraPannelloPezza(false);
    lascia(u"26A0001"_s);
    EXPECT_FALSE(form->dispo.dispo());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(pezzeAvviate, 1);
}

TEST_P(FrmTarnoRestoDispoTest, LeavingFieldZeroWithTestInLowerCaseLoadsThatWorkOrder)
{
    // Here TEST exists as a work order. The full word typed in lower case is looked up like a
    // number, unlike the lone t of the previous test.
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"TEST"_s},
                              {u"KQ01_STATO"_s, u"A"_s},
                              {u"KQ01_CLIENTE"_s, u"15"_s},
                              {u"KQ01_NORMA"_s, u"N1"_s}});
    lascia(u"test"_s);
    EXPECT_EQ(vista(form).txtCampo(0)->text(), u"TEST"_s);
    ASSERT_TRUE(form->dispo.dispo());
    EXPECT_EQ(form->dispo.dispo()->numero, u"TEST"_s);
}

TZ_INSTANTIATE_DB_TEST(FrmTarnoRestoDispoTest);

// --- the form without a database: remaining metres and the closing --------

class FrmTarnoRestoTest : public testing::Test {
protected:
    void SetUp() override { test::preparaFrmTarno(); }
    void TearDown() override { form.reset(); }
    FrmTarno *apri(const QByteArray &tarno = {})
    {
        // Both settings files and the login answer are in place before the form is created, as it
        // may need them while opening. The fixture owns the form; the pointer returned is good
        // until TearDown and null if the registry gives no FrmTarno.
        dir.write(u"TarnoZT.ini"_s, tarno);
        dir.write(u"zerirad.ini"_s, "");
        dialoghi.accedi(u"MARIO"_s);
        form.reset(qobject_cast<FrmTarno *>(FormRegistry::instance().create(u"frmTarno"_s)));
        return form.get();
    }

    test::ScratchFolder dir;
    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
    RestoFine fine;
    std::unique_ptr<FrmTarno> form;
};

TEST_F(FrmTarnoRestoTest, RemainingMetresPanelFollowsTheMetres)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(vista(f).pnlQVDR, nullptr);
    // isHidden reads the panel's own flag; isVisible would be false anyway while the form is not
    // shown.
    EXPECT_TRUE(vista(f).pnlQVDR->isHidden());
    EXPECT_EQ(vista(f).pnlQVDR->parentWidget(), vista(f).Frame1);
    // The figures as the piece start leaves them; the piece's declared
    // metres typed over by the operator.
    f->pezza.qvdr.lblQvdrVisP = u"40"_s;
    f->pezza.qvdr.lblQVDR1 = u"1500"_s;
    f->pezza.qvdr.LblQvdrVisD = u"200"_s;
    f->mostraPezza();
    QTest::keyClicks(vista(f).txtQVDR1, u"100"_s);

    // Hidden: nothing moves.
    vista(f).txtvalore->setText(u"3,00"_s);
    EXPECT_TRUE(vista(f).txtQVDR2->text().isEmpty());
    EXPECT_TRUE(vista(f).lblQVDR3->text().isEmpty());

    vista(f).pnlQVDR->setVisible(true);
    // The running metres are added to those already inspected: 40 + 12,5 = 52,50 for the piece and
    // 200 + 12,5 = 212,50 for the work order. What remains is 100 - 52,50 = 47,50 and 1500 -
    // 212,50 = 1.287,50.
    vista(f).txtvalore->setText(u"12,5"_s);
    EXPECT_EQ(vista(f).txtQVDR2->text(), u"52,50"_s);
    EXPECT_EQ(vista(f).txtQVDR3->text(), u"47,50"_s);
    EXPECT_EQ(vista(f).lblQVDR2->text(), u"212,50"_s);
    EXPECT_EQ(vista(f).lblQVDR3->text(), u"1.287,50"_s);

    // More metres than declared: the remainder goes negative.
    vista(f).txtvalore->setText(u"70,00"_s);
    // 40 + 70 = 110 against 100 declared gives -10,00; the remainder is not cut off at zero.
    EXPECT_EQ(vista(f).txtQVDR2->text(), u"110,00"_s);
    EXPECT_EQ(vista(f).txtQVDR3->text(), u"-10,00"_s);

    // The piece start could not read what was inspected: the figures it
    // left empty stay empty as the metres move.
    PannelloQvdr nonLetti;
    nonLetti.txtQVDR1 = u"100,00"_s;
    nonLetti.lblQVDR1 = u"1.500,00"_s;
    // Unknown is not zero: counting from 0 would show 12,50 inspected and 87,50 left, figures
    // nobody measured. The declared lengths are set so that only these flags can keep the results
    // empty.
    nonLetti.visitatiPezzaIgnoti = nonLetti.visitatiDispoIgnoti = true;
    f->pezza.qvdr = nonLetti;
    f->mostraPezza();
    vista(f).txtvalore->setText(u"12,5"_s);
    EXPECT_EQ(vista(f).txtQVDR2->text(), QString());
    EXPECT_EQ(vista(f).txtQVDR3->text(), QString());
    EXPECT_EQ(vista(f).lblQVDR2->text(), QString());
    EXPECT_EQ(vista(f).lblQVDR3->text(), QString());
}

TEST_F(FrmTarnoRestoTest, ClosingEndsTheProgramOnlyAfterTheRelayAnsweredOff)
{
    test::SchedaReleFinta scheda("200 OK", {}); // a slow board
    // The delay makes the order visible: an end that did not wait would come before the reply is
    // counted.
    scheda.ritardoMs = 300;
    FrmTarno *f = apri("[Varie]\nRele=" + scheda.indirizzo().toLatin1() + "\n");
    ASSERT_NE(f, nullptr);
    fine.alMomento = [&] { return u"%1 %2"_s.arg(scheda.richieste.join(u'|')).arg(scheda.risposte); };
    f->close();
    EXPECT_EQ(fine.volte, 0); // waiting for the board
    ASSERT_TRUE(stazioneAttendi([&] { return fine.volte > 0; }));
    // The trailing 1 is the number of replies at the moment of the end, so the answer was already
    // out.
    EXPECT_EQ(fine.visto, u"GET /forms.htm?led0=0 HTTP/1.1 1"_s);
    // Leaves time for a second end, for example from a timeout still running after the reply.
    QTest::qWait(50);
    EXPECT_EQ(fine.volte, 1);
}

TEST_F(FrmTarnoRestoTest, ClosingWithASilentRelayEndsWithinTheBound)
{
    test::SchedaReleFinta scheda; // a hung board
    scheda.muta = true;
    FrmTarno *f = apri("[Varie]\nRele=" + scheda.indirizzo().toLatin1() + "\n");
    ASSERT_NE(f, nullptr);
    fine.alMomento = [&] { return scheda.richieste.join(u'|'); };
    QElapsedTimer tempo;
    tempo.start();
    f->close();
    // The two extra seconds allow for a slow test machine; the closing itself must give up by its
    // own bound.
    ASSERT_TRUE(stazioneAttendi([&] { return fine.volte > 0; }, FrmTarno::AttesaReleChiusuraMs + 2000));
    // The lower limit proves that the form really waited for the board; the 200 ms allow for timer
    // tolerance.
    EXPECT_GE(tempo.elapsed(), FrmTarno::AttesaReleChiusuraMs - 200);
    EXPECT_EQ(fine.visto, u"GET /forms.htm?led0=0 HTTP/1.1"_s);
}

TEST_F(FrmTarnoRestoTest, ClosingWithoutARelayEndsAtOnce)
{
    FrmTarno *f = apri();
    ASSERT_NE(f, nullptr);
    f->close();
    // Checked with no event processing in between: without a relay the end comes within close()
    // itself.
    EXPECT_EQ(fine.volte, 1);
}

// The station opened from the office (the main menu's "Visita Pezze", the
// set-up form's button): closing it closes its window and gives the office
// back, the relay answered off first; the program goes on.
TEST_F(FrmTarnoRestoTest, AStationOpenedFromTheOfficeClosesOnlyItsWindow)
{
    struct Caso {
        const char *nome;
        bool rele;
    };
    for (const Caso &c : {Caso{"no relay", false}, Caso{"a slow relay", true}}) {
        SCOPED_TRACE(c.nome);
        test::SchedaReleFinta scheda("200 OK", {});
        scheda.ritardoMs = 300;
        dir.write(u"TarnoZT.ini"_s, c.rele ? "[Varie]\nRele=" + scheda.indirizzo().toLatin1() + "\n" : QByteArray());
        dir.write(u"zerirad.ini"_s, "");
        dialoghi.accedi(u"MARIO"_s);
        // The fixture's counter runs on across both rounds, so the check compares with the value
        // before this one.
        const int finePrima = fine.volte;
        bool chiusa = false;
        // -1 means the window was never destroyed, 0 that it went before the board answered.
        int risposteAllaChiusura = -1;
        ASSERT_TRUE(ApriForm(u"frmTarno"_s, Modalita::Modale, [&](QWidget *w) {
            // The replies are read as the window is destroyed; after ApriForm returns it would be
            // too late to tell which came first.
            QObject::connect(w, &QObject::destroyed, [&] { risposteAllaChiusura = scheda.risposte; });
            // ApriForm is modal and holds the test until the window closes, so the close has to
            // come from a timer inside its loop. With w as context the timer dies with the window.
            QTimer::singleShot(50, w, [w, &chiusa] {
                w->close();
                chiusa = true;
            });
        }));
        EXPECT_TRUE(chiusa);
        EXPECT_EQ(fine.volte, finePrima);
        if (c.rele) {
            EXPECT_EQ(risposteAllaChiusura, 1); // the board switched off before the window went
        }
    }
}

} // namespace
} // namespace tz
