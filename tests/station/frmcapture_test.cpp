/*
 * Drives the capture window with a fake camera, so that the picture saved, shown or written can be
 * traced back to the request that produced it by its shade of grey. The fake answers inside the
 * request itself, which lets the tests check the outcome straight after a click or a key without
 * running the event loop. Its counters live in the fixture, not in the fake, so a test can steer
 * the camera before a window opens and read them afterwards. One fixture adds a database and a
 * photo folder for the saving tests, the other only a scratch folder. Both install the camera
 * factory before a window is loaded and clear it on the way out.
 */
#include "station/frmcapture.h"

#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "station/immaginidifetto.h"
#include "station/sorgentefotogrammi.h"
#include "support/testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tz {
namespace {

// A camera that answers every request at once with the next shade of grey
// (or with an error while `guasta` is set).
struct CatturaFintaStato {
    bool presente = true;
    bool guasta = false;
    // Frames delivered so far; a request that fails does not count. The number is also the shade
    // of the latest frame.
    int scatti = 0;
    // -1 until a format is picked, so a choice of index 0 can be told from none.
    int formatoScelto = -1;
    QStringList formati{u"640 × 480"_s, u"320 × 240"_s};
};

class CatturaFinta : public SorgenteFotogrammi {
public:
    // The state is borrowed: it has to outlive the source, which holds as windows are locals of
    // the test bodies and the state belongs to the fixture.
    explicit CatturaFinta(CatturaFintaStato *s) : m_s(s) {}
    bool avvia() override { return m_s->presente; }
    void ferma() override {}
    void scatta() override
    {
        if (m_s->guasta) {
            emit errore(u"guasta"_s);
            return;
        }
        // Counted before the frame is sent, so the first picture is number 1 and 0 is free to mean
        // "none" in the tables below.
        ++m_s->scatti;
        emit fotogramma(catturaGrigio(m_s->scatti));
    }
    QStringList camere() const override { return {u"Finta"_s}; }
    int camera() const override { return 0; }
    bool scegliCamera(int i) override { return i == 0; }
    QStringList formati() const override { return m_s->formati; }
    int formato() const override { return m_s->formatoScelto; }
    bool scegliFormato(int i) override
    {
        m_s->formatoScelto = i;
        return true;
    }
    // Frame 1 is grey 40, frame 2 is 80, frame 3 is 120. Up to frame 6 (240) the shade fits a
    // colour byte; from 7 on it would wrap round. Static, so the tests work out the expected pixel
    // with the same formula.
    static QImage catturaGrigio(int n)
    {
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(qRgb(n * 40, n * 40, n * 40));
        return img;
    }

private:
    CatturaFintaStato *m_s;
};

class FrmCaptureTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerCatturaImmagini);
        // The photo folder has to exist beforehand: a save into a missing one fails, as the failed
        // save test relies on.
        ASSERT_TRUE(QDir(m_folder->path()).mkpath(u"foto"_s));
        m_folder->write(u"zerirad.ini"_s, "[Webcam]\r\nPercorso=foto/\r\n");
        impostaCreaSorgente([this] { return std::make_unique<CatturaFinta>(&camera); });
    }
    void TearDown() override
    {
        // The factory holds a pointer to this fixture, so it goes before the fixture does; a
        // window opened later would otherwise use a dead camera state.
        impostaCreaSorgente({});
        DbTest::TearDown();
    }
    std::unique_ptr<FrmCapture> apri()
    {
        auto f = std::make_unique<FrmCapture>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that gives one back.
        EXPECT_TRUE(f->Form_Load());
        f->show();
        return f;
    }
    static void invio(FrmCapture &f)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        // Delivered directly to the box, whatever has the focus. When this returns, the picture
        // has been taken and the question answered, and the window may already be closed.
        QCoreApplication::sendEvent(f.txtcampo, &e);
    }
    int righe()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ31_immagini"_s));
        // -1 when the count cannot be read, so a failed query never passes for an empty table.
        return q.next() ? int(q.value(0).integer()) : -1;
    }
    // Hidden files are listed too, so a leftover under a dotted name would also break the
    // comparisons.
    QStringList foto() const { return QDir(m_folder->file(u"foto"_s)).entryList(QDir::Files | QDir::Hidden); }

    CatturaFintaStato camera;
    ScriptedDialogs dialoghi;
    ScriptedPromptService prompt;
};

TEST_P(FrmCaptureTest, EnterTakesThePictureAndTheAnswerDecides)
{
    struct Caso {
        const char *nome;
        QList<int16_t> risposte; // one per Enter: 0 "Si", 1 "No, esci", 2 "Scatta ancora", -1 none
        bool chiusa;
        int grigio;              // the frame the saved picture shows; 0 none saved
    };
    const QList<Caso> casi = {
        {"si", {0}, true, 1},
        {"no, esci", {1}, true, 0},
        {"scatta ancora twice, then si", {2, 2, 0}, true, 3},
        {"question closed without an answer", {-1}, false, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // One fixture serves all the cases, so rows, files, counter and questions start afresh.
        // Without the reset of the counter the third case would save frame 5 (one, one, then three
        // shots) instead of 3.
        Query(conn()).exec(u"DELETE FROM KQ31_immagini"_s);
        for (const QString &f : foto())
            QFile::remove(m_folder->file(u"foto/"_s + f));
        camera.scatti = 0;
        dialoghi.domande.clear();
        auto f = apri();
        QSignalSpy chiusa(f.get(), &FrmCapture::chiusa);
        for (int16_t r : c.risposte) {
            dialoghi.rispondi(r);
            invio(*f);
        }
        // One question for each Enter. ASSERT, because last() on an empty list is not allowed.
        ASSERT_EQ(dialoghi.domande.size(), c.risposte.size());
        EXPECT_EQ(dialoghi.domande.last().domanda, u"Salvare l'immagine?"_s);
        EXPECT_EQ(dialoghi.domande.last().risposte,
                  (QStringList{u"Si"_s, u"No, esci"_s, u"Scatta ancora"_s}));
        // The entry is the name of the row stored, "-" without one.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ31_jpg FROM KQ31_immagini"_s));
        const QString voce = q.next() ? q.value(0).text() : u"-"_s;
        // At most one row: taking the picture again must not leave the earlier ones stored.
        EXPECT_FALSE(q.next());
        EXPECT_EQ(voce == u"-"_s, c.grigio == 0);
        EXPECT_EQ(f->voceLista(), voce);
        EXPECT_EQ(f->isVisible(), !c.chiusa);
        if (c.chiusa) {
            ASSERT_EQ(chiusa.size(), 1);
            EXPECT_EQ(chiusa.at(0).at(0).toString(), voce);
        }
        EXPECT_EQ(foto(), c.grigio ? QStringList{voce} : QStringList{});
        if (c.grigio) {
            // The whole frame has one shade, so a single pixel is enough to tell which shot was
            // saved.
            EXPECT_EQ(QImage(m_folder->file(u"foto/"_s + voce)).pixel(2, 2),
                      CatturaFinta::catturaGrigio(c.grigio).pixel(2, 2));
        }
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
    }
}

// Every way out without "Si" (the button, the menu and its Ctrl+Q, the
// close box) gives the picture list its "-" and stores no row.
TEST_P(FrmCaptureTest, EveryWayOutWithoutAPictureGivesTheDash)
{
    struct Caso {
        const char *nome;
        std::function<void(FrmCapture &)> esci;
    };
    const Caso casi[] = {
        {"button Esci", [](FrmCapture &f) { f.btnEsci->click(); }},
        {"menu Esci", [](FrmCapture &f) { f.mnuEsci->trigger(); }},
        {"close box", [](FrmCapture &f) { f.close(); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri();
        QSignalSpy chiusa(f.get(), &FrmCapture::chiusa);
        f->Scatta->click(); // a still picture taken but never saved
        c.esci(*f);
        EXPECT_FALSE(f->isVisible());
        // Exactly one signal, so a way out that reported its closing twice would fail here.
        ASSERT_EQ(chiusa.size(), 1);
        EXPECT_EQ(chiusa.at(0).at(0).toString(), u"-"_s);
        EXPECT_EQ(righe(), 0);
        EXPECT_TRUE(foto().isEmpty());
    }
}

TEST_P(FrmCaptureTest, AFailedSaveKeepsTheWindowOpenAndSavesNothing)
{
    // Written over the settings of SetUp before the window opens; the folder it names is never
    // created.
    m_folder->write(u"zerirad.ini"_s, "[Webcam]\r\nPercorso=manca/\r\n");
    auto f = apri();
    dialoghi.rispondi(0);
    invio(*f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->voceLista(), u"-"_s);
    EXPECT_TRUE(prompt.lastMessage().contains(u"manca"_s)) << prompt.lastMessage().toStdString();
    EXPECT_EQ(righe(), 0);
    // After the failed save the window can still be left, and the entry stays the dash.
    f->btnEsci->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->voceLista(), u"-"_s);
}

TEST_P(FrmCaptureTest, ACameraErrorIsToldAndAsksNothing)
{
    camera.guasta = true;
    auto f = apri();
    invio(*f);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_TRUE(prompt.lastMessage().contains(u"guasta"_s)) << prompt.lastMessage().toStdString();
    EXPECT_TRUE(f->isVisible());
    // The automatic ones say nothing: they try again in a second.
    const int mostrati = prompt.shown.size();
    f->AutoSnap->setChecked(true);
    f->AutoSC->setChecked(true);
    // The tick is called by hand instead of waiting for the timer. The camera is still failing, so
    // both automatic requests meet the error.
    f->timer1Timer();
    EXPECT_EQ(prompt.shown.size(), mostrati);
}

TZ_INSTANTIATE_DB_TEST(FrmCaptureTest);

// The buttons and boxes that need no database.
class FrmCaptureFormTest : public testing::Test {
protected:
    void SetUp() override { impostaCreaSorgente([this] { return std::make_unique<CatturaFinta>(&camera); }); }
    void TearDown() override { impostaCreaSorgente({}); }
    CatturaFintaStato camera;
    // The window chooses the place of snapshot.bmp itself; the tests look for it in here.
    test::ScratchFolder dir;
    ScriptedPromptService prompt;
};

TEST_F(FrmCaptureFormTest, ToWebAndTheAutomaticBoxes)
{
    FrmCapture f;
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.windowTitle(), u"VidCap - Acquisizione Video"_s);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);

    f.ToWeb->click();
    EXPECT_EQ(QImage(dir.file(u"snapshot.bmp"_s)).pixel(1, 1), CatturaFinta::catturaGrigio(1).pixel(1, 1));
    EXPECT_TRUE(f.fermo().isNull()); // To Web leaves the still picture alone

    f.timer1Timer(); // both boxes start unticked
    // Still the one shot of To Web: a tick with no box ticked does not even ask for a frame.
    EXPECT_EQ(camera.scatti, 1);

    f.AutoSnap->setChecked(true);
    f.AutoSC->setChecked(true);
    f.timer1Timer(); // the snapshot first, then the still picture
    // One tick takes two separate frames: 2 goes to the file and 3 to the still picture. The
    // opposite order would swap the two shades.
    EXPECT_EQ(QImage(dir.file(u"snapshot.bmp"_s)).pixel(1, 1), CatturaFinta::catturaGrigio(2).pixel(1, 1));
    EXPECT_EQ(f.fermo().pixel(1, 1), CatturaFinta::catturaGrigio(3).pixel(1, 1));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FrmCaptureFormTest, OtherKeysAreTypedIntoTheBox)
{
    FrmCapture f;
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.txtcampo->setFocus();
    QTest::keyClick(f.txtcampo, Qt::Key_A);
    QTest::keyClick(f.txtcampo, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtcampo->text(), u"a"_s);
    EXPECT_EQ(camera.scatti, 0);
    EXPECT_EQ(f.voceLista(), u"-"_s);
}

TEST_F(FrmCaptureFormTest, AcquisisciWritesTheFileChosen)
{
    FrmCapture f;
    ASSERT_TRUE(f.Form_Load());
    // No file has been queued in the prompt, which counts as a cancel.
    f.btnCattura->click(); // dialog cancelled: nothing written
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.at(0).kind, u"save"_s);
    EXPECT_EQ(prompt.shown.at(0).title, u"Salva con nome"_s);
    EXPECT_EQ(prompt.shown.at(0).filter, u"File Bitmap (*.bmp)"_s);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).filter(u".bmp"_s).isEmpty());

    prompt.chooseFile(dir.file(u"difetto.bmp"_s));
    f.btnCattura->click();
    // Frame 2, since the cancelled attempt had already used up frame 1.
    EXPECT_EQ(QImage(dir.file(u"difetto.bmp"_s)).pixel(1, 1), CatturaFinta::catturaGrigio(2).pixel(1, 1));
}

TEST_F(FrmCaptureFormTest, CameraAndFormatFromTheMenu)
{
    FrmCapture f;
    ASSERT_TRUE(f.Form_Load());
    ASSERT_EQ(f.mnuCamera->actions().size(), 1);
    EXPECT_EQ(f.mnuCamera->actions().at(0)->text(), u"Finta"_s);
    EXPECT_TRUE(f.mnuCamera->actions().at(0)->isChecked());
    const QList<QAction *> formati = f.mnuFormato->actions();
    ASSERT_EQ(formati.size(), 2);
    EXPECT_TRUE(f.mnuFormato->isEnabled());
    formati.at(1)->trigger();
    EXPECT_EQ(camera.formatoScelto, 1);
    EXPECT_EQ(f.mnuEsci->shortcut(), QKeySequence(u"Ctrl+Q"_s));

    // A camera that offers no format to choose leaves the format menu disabled.
    camera.formati.clear();
    // A second window, because the first one filled its menus from the formats offered when it was
    // loaded.
    FrmCapture g;
    ASSERT_TRUE(g.Form_Load());
    EXPECT_TRUE(g.mnuFormato->actions().isEmpty());
    EXPECT_FALSE(g.mnuFormato->isEnabled());
}

TEST_F(FrmCaptureFormTest, PointerOverTheStillPictureShowsItsColour)
{
    FrmCapture f;
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.Scatta->click(); // a grey of 40
    const QPoint centro = f.Picture2->rect().center();
    QMouseEvent e(QEvent::MouseMove, QPointF(centro), f.Picture2->mapToGlobal(QPointF(centro)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Picture2, &e);
    // In twips, 15 to a pixel.
    EXPECT_EQ(f.Posiz[0]->text(), QString::number(centro.x() * 15));
    // A pointer at pixel 10, for instance, reads 150.
    EXPECT_EQ(f.Posiz[1]->text(), QString::number(centro.y() * 15));
    // Grey 40 is 28 in hexadecimal, once for each of the three channels.
    EXPECT_TRUE(f.RetP->styleSheet().contains(u"#282828"_s)) << f.RetP->styleSheet().toStdString();
    // A point outside the picture leaves the colour as it was.
    f.RetP->setStyleSheet({});
    // The style was emptied just before, so any colour set in answer to the new coordinate would
    // show.
    f.Posiz[0]->setText(u"-5"_s);
    EXPECT_TRUE(f.RetP->styleSheet().isEmpty());
}

// With no camera (none on the offscreen test machine) the window says so and
// does not open; the picture list still gets its entry.
TEST_F(FrmCaptureFormTest, NoCameraSaysSoAndGivesTheDash)
{
    impostaCreaSorgente({}); // the real cameras
    registerCatturaImmagini();
    // The form is registered, so the null comes from the load being refused; the single message
    // checked next confirms it.
    EXPECT_EQ(FormRegistry::instance().create(u"frmCapture"_s), nullptr);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown.at(0).text, FrmCapture::messaggioNessunaCamera());
    EXPECT_EQ(prompt.shown.at(0).title, u"VidCap"_s);
    EXPECT_EQ(prompt.shown.at(0).icon, Icon::Critical);
    EXPECT_TRUE(prompt.shown.at(0).text.startsWith(u"Impossibile connettersi al driver di cattura."_s));
    EXPECT_EQ(apriCatturaImmagine(), u"-"_s);
}

} // namespace
} // namespace tz
