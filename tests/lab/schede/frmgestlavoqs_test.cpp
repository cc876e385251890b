// The result-entry form on both engines: opened by name for a test code, a
// tab's print through a recording preview, a sheet not built yet, the
// lost-focus checks, "apri file" and Esc over typed results.
#include "lab/schede/frmgestlavoqs.h"

#include "billing/billingarea.h"
#include "core/argomentiform.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "lab/labarea.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/report/rtf.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace tz;
using namespace tz::lab;
using namespace Qt::StringLiterals;

// Passed to useDatabase by the fixture's SetUp. The form is later created by name from the
// registry, and the order, its test and the sheet belong to different areas.
void qsAree()
{
    registerCoreArea();
    registerWorkordersArea();
    registerBillingArea();
    registerPrintingArea();
    registerLabArea();
}

// Each test starts from one order, 2600007, that has a single test with progressive 3. These are
// also the defaults of apri, so a form opened without further arguments refers to a test that
// exists.
class FrmGestLavoQSDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&qsAree);
        // The order goes in before the test that refers to it. The customer's name is what the
        // printed sheet must later show in Field8.
        for (const char *sql :
             {"INSERT INTO KQ33_DISPOLABO (KQ33_COD_NUMERO, KQ33_CLIENTEN) VALUES ('2600007', 'Tessitura Alfa')",
              "INSERT INTO KQ34_TESTLABO (KQ34_COD_NUMERO_KQ33, KQ34_PROG, KQ34_TEST) "
              "VALUES ('2600007', 3, 'FORMALDEIDE')"}) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        }
    }
    // Opens the form as the program does, by name and with a composed argument string. The test
    // code in the arguments decides the tab, not the one stored in the row: the row says
    // FORMALDEIDE, yet "STAB DIM LAV UMIDO" works on tab 4.
    std::unique_ptr<FrmGestLavoQS> apri(const QString &test, const QString &numero = u"2600007"_s,
                                        const QString &prog = u"3"_s)
    {
        QWidget *w = FormRegistry::instance().create(
            u"FrmGestLavoQS"_s, componiArgomenti({{u"numero"_s, numero}, {u"prog"_s, prog}, {u"test"_s, test}}));
        auto *f = qobject_cast<FrmGestLavoQS *>(w);
        EXPECT_TRUE(f) << test.toStdString();
        // The caller owns the form, so each one is destroyed at the end of its block.
        return std::unique_ptr<FrmGestLavoQS>(f);
    }
    // Supplies the answers to dialogs and records what was shown. The record adds up over a whole
    // test, which is why the checks count messages.
    ScriptedPromptService prompts;
    // Keeps the printed documents instead of showing them. As a member of the fixture it outlives
    // the forms that print to it.
    rpt::RecordingSink uscita;
};

TEST_P(FrmGestLavoQSDb, PreparedFromTheTestCode)
{
    {
        auto f = apri(u"SOL LAV DOMESTICO"_s);
        EXPECT_EQ(f->windowTitle(), u"Inserimento risultati prove."_s);
        EXPECT_EQ(f->SSTab1()->count(), 19);
        EXPECT_EQ(f->SSTab1()->tabText(18), u"Tab 18"_s);
        EXPECT_EQ(f->SSTab1()->currentIndex(), 5);
        EXPECT_EQ(f->norma(), u"UNI EN ISO 105-C06"_s);
        EXPECT_EQ(f->etichetta(u"lblTIPO"_s)->text(), u"SOL LAV DOMESTICO"_s);
        // These checks use isHidden and not isVisible because the form has not been shown: before
        // show(), isVisible is false for every widget, even for those that will appear.
        EXPECT_TRUE(f->spunta(u"autoindu"_s)->isHidden());
        EXPECT_FALSE(f->spunta(u"lava1"_s)->isHidden());
        EXPECT_FALSE(f->txtCampo(54)->isHidden());
        EXPECT_TRUE(f->etichetta(u"lblGradiLavaggio"_s)->isHidden());
        EXPECT_FALSE(f->valori(5).lanaSuRigaSeta);
        // Initial texts and lengths.
        EXPECT_EQ(f->txtCampo(36)->text(), u"<20"_s);
        EXPECT_EQ(f->txtCampo(81)->text(), u"Tessuto contro se stesso"_s);
        // 32767 is the default limit of a QLineEdit, so this box has no length of its own, unlike
        // boxes 95 and 66 below.
        EXPECT_EQ(f->txtCampo(64)->maxLength(), 32767);
        EXPECT_EQ(f->txtCampo(95)->maxLength(), 3);
        EXPECT_EQ(f->txtCampo(66)->maxLength(), 5);
    }
    {
        // Several codes share tab 5, and the code decides which of its boxes are offered. Compared
        // with the domestic washing above, autoindu is now shown and the lanaSuRigaSeta flag
        // passed to the sheet is set.
        auto f = apri(u"SOL ACQUA"_s);
        EXPECT_TRUE(f->txtCampo(71)->isHidden());
        EXPECT_TRUE(f->txtCampo(67)->isHidden());
        EXPECT_FALSE(f->spunta(u"autoindu"_s)->isHidden());
        EXPECT_TRUE(f->valori(5).lanaSuRigaSeta);
    }
    {
        // This code has one direction, so the second direction frame is hidden and the first one
        // offers a choice between two entries, with "Senso Trama" selected at the start.
        auto f = apri(u"TRAZ FORZA ALL 1"_s);
        EXPECT_EQ(f->SSTab1()->currentIndex(), 8);
        EXPECT_TRUE(f->frmSenso1(1)->isHidden());
        EXPECT_TRUE(f->txtCampo(37)->isHidden());
        EXPECT_EQ(f->cmbSenso(0)->currentText(), u"Senso Trama"_s);
        EXPECT_EQ(f->cmbSenso(0)->count(), 2);
    }
    {
        // A fresh form shows what the previous one hid.
        auto f = apri(u"SCORR CUCI CAR 2"_s);
        EXPECT_FALSE(f->frmSenso1(1)->isHidden());
        EXPECT_FALSE(f->txtCampo(37)->isHidden());
        EXPECT_EQ(f->etichetta(u"Label1_4"_s)->text(), u"Forza carico (N):"_s);
        EXPECT_EQ(f->cmbSenso(1)->currentText(), u"SENSO TRAMA/ORDITO"_s);
        EXPECT_TRUE(f->txtCampo(39)->isHidden());
        EXPECT_TRUE(f->txtCampo(44)->isHidden());
        EXPECT_FALSE(f->txtCampo(38)->isHidden());
        // Besides the numbered boxes, the values carry texts under the names of their controls,
        // combo boxes and labels included. The sheet can read them without access to the form.
        const ValoriModulo v = f->valori(8);
        EXPECT_EQ(v.testo(u"cmbSenso0"_s), u"SENSO ORDITO/TRAMA"_s);
        EXPECT_EQ(v.testo(u"lblTIPO"_s), u"SCORR CUCI CAR 2"_s);
    }
    // A code without a tab, an empty one included, opens no form.
    for (const QString &codice : {u"pilling"_s, QString()})
        EXPECT_EQ(FormRegistry::instance().create(
                      u"FrmGestLavoQS"_s, componiArgomenti({{u"numero"_s, u"2600007"_s}, {u"test"_s, codice}})),
                  nullptr);
}

TEST_P(FrmGestLavoQSDb, PrintPreviewsTheSheetAndCloses)
{
    auto f = apri(u"STAB DIM LAV UMIDO"_s);
    f->impostaUscita(&uscita);
    f->txtCampo(21)->setText(u"40"_s);
    f->txtCampo(19)->setText(u"-2"_s);
    f->txtCampo(0)->setText(u"non letto"_s); // another tab's box
    f->tnote(4)->setPlainText(u"Lavaggio delicato"_s);
    // The tick must be made before printing, since the sheet takes its language from the form
    // while it is being produced.
    f->chInglese(4)->setChecked(true);
    f->show();
    ASSERT_TRUE(f->stampaTab(4)->isEnabled());
    f->stampaTab(4)->click();
    // This has to stop the test on failure: the next line dereferences the last preview, which
    // would not exist if nothing had been printed.
    ASSERT_EQ(uscita.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = *uscita.last(u"preview"_s);
    EXPECT_EQ(rpt::texts(d, u"Field8"_s), QStringList{u"Tessitura Alfa"_s});
    EXPECT_EQ(rpt::texts(d, u"tipolav"_s), QStringList{u"DIMENSIONAL STABILITY TO WASH IN WATER"_s});
    EXPECT_EQ(rpt::texts(d, u"Label82"_s), QStringList{u"TEMPERATURES"_s});
    EXPECT_EQ(rpt::texts(d, u"risultato0"_s), QStringList{u"40°C"_s});
    EXPECT_EQ(rpt::texts(d, u"risultato3"_s), QStringList{u"-2%"_s});
    EXPECT_EQ(rpt::texts(d, u"tnorma"_s),
              QStringList{u"UNI EN ISO 3759:2011 + UNI EN ISO 6330.2009.+ UNI EN 5077.2008  (*)"_s});
    EXPECT_EQ(rpt::texts(d, u"fnote"_s), QStringList{u"Lavaggio delicato"_s});
    // The form is still read after it has closed, so closing must hide it and not delete it; the
    // unique_ptr remains the owner.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Box 0 holds "non letto" but belongs to another tab, so the values collected for tab 4 leave
    // it out and value(0) falls back to an empty string.
    EXPECT_EQ(f->valori(4).txtCampo.value(0), QString());
}

// Only the English box of the tab being printed counts: another tab's box
// ticked leaves the sheet in Italian.
TEST_P(FrmGestLavoQSDb, OnlyThePrintedTabsEnglishBoxCounts)
{
    const struct {
        int spuntata; // the tab whose English box is ticked, -1 none
        const char16_t *titolo, *temperatura;
    } casi[] = {
        {-1, u" SCHEDA TEST DI LABORATORIO", u"TEMPERATURE"},
        {0, u" SCHEDA TEST DI LABORATORIO", u"TEMPERATURE"},
        {5, u" SCHEDA TEST DI LABORATORIO", u"TEMPERATURE"},
        {4, u"BOARD OF LABORATORY TEST", u"TEMPERATURES"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.spuntata);
        // Each case needs a new form, because printing closes it and a tick left from the case
        // before would change the language.
        auto f = apri(u"STAB DIM LAV UMIDO"_s);
        f->impostaUscita(&uscita);
        f->txtCampo(21)->setText(u"40"_s);
        if (c.spuntata >= 0)
            f->chInglese(c.spuntata)->setChecked(true);
        f->show();
        // The sink is shared by all four cases and its record keeps growing, so each case checks
        // that exactly one print was added to the earlier count.
        const qsizetype prima = uscita.kinds().size();
        f->stampaTab(4)->click();
        ASSERT_EQ(uscita.kinds().size(), prima + 1);
        const rpt::Document *d = uscita.last(u"preview"_s);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(rpt::texts(*d, u"Label57"_s), QStringList{QString::fromUtf16(c.titolo)});
        EXPECT_EQ(rpt::texts(*d, u"Label82"_s), QStringList{QString::fromUtf16(c.temperatura)});
    }
}

TEST_P(FrmGestLavoQSDb, SlippageRowsPrintOnTheRowsTheyAreTypedIn)
{
    auto f = apri(u"SCORR CUCI AP 2"_s);
    f->impostaUscita(&uscita);
    // What is typed on a row of a direction frame, force and value, prints
    // on the same row of that direction on the sheet.
    const QString righe[4] = {u"Prova1:"_s, u"Prova 2:"_s, u"Prova 3:"_s, u"Media:"_s};
    // Sheet fields by direction frame and typed row. The name itself is the force; the same name
    // followed by "b" is the value beside it, so r6 and r6b form one row.
    const char *campiScheda[2][4] = {{"r6", "r7", "r8", "r9"}, {"r10", "r11", "r12", "r13"}};
    for (int k = 0; k < 2; ++k) {
        auto *g = qobject_cast<QGridLayout *>(f->frmSenso1(k)->layout());
        ASSERT_TRUE(g);
        for (int r = 0; r < 4; ++r) {
            // The row is looked up by its caption in column 0 and not by a fixed index, so heading
            // rows in the grid do not matter. Empty cells and cells without a label are passed
            // over, and the search stops at the first match.
            int riga = -1;
            for (int i = 0; i < g->rowCount() && riga < 0; ++i)
                if (auto *it = g->itemAtPosition(i, 0))
                    if (auto *l = qobject_cast<QLabel *>(it->widget()); l && l->text() == righe[r])
                        riga = i;
            ASSERT_GE(riga, 0) << righe[r].toStdString();
            for (int c = 1; c <= 2; ++c) {
                auto *e = qobject_cast<QLineEdit *>(g->itemAtPosition(riga, c)->widget());
                ASSERT_TRUE(e);
                // Every box gets its own coordinates as text, so any swap is visible. Frame 1, row
                // 2, column 1 receives "1-2-1", which must come out in r12; its neighbour "1-2-2"
                // must come out in r12b.
                e->setText(u"%1-%2-%3"_s.arg(k).arg(r).arg(c));
            }
        }
    }
    // Prints tab 8 directly, without its button. The result is true when the sheet was produced,
    // and the document read below exists only in that case.
    ASSERT_TRUE(f->stampa(8));
    const rpt::Document &d = *uscita.last(u"preview"_s);
    for (int k = 0; k < 2; ++k)
        for (int r = 0; r < 4; ++r) {
            const QString forza = QString::fromLatin1(campiScheda[k][r]);
            EXPECT_EQ(rpt::texts(d, forza), QStringList{u"%1-%2-1"_s.arg(k).arg(r)}) << forza.toStdString();
            EXPECT_EQ(rpt::texts(d, forza + u"b"_s), QStringList{u"%1-%2-2"_s.arg(k).arg(r)}) << forza.toStdString();
        }
}

TEST_P(FrmGestLavoQSDb, NoTestNoPrint)
{
    // Neither argument identifies a test: the order is empty and the progressive is not a number.
    // The form still opens, because the test code alone picks the tab.
    auto f = apri(u"STAB DIM LAV UMIDO"_s, QString(), u"x"_s);
    f->impostaUscita(&uscita);
    EXPECT_FALSE(f->stampa(4));
    EXPECT_TRUE(uscita.calls.empty());
    // Exactly one message: the refusal is reported to the user, and reported once.
    EXPECT_EQ(prompts.messages().size(), 1);
}

// A test another workstation deleted while its results were typed prints
// no sheet without its identification and results: the form stays open
// with what was typed, and says why.
TEST_P(FrmGestLavoQSDb, TestDeletedMeanwhileKeepsTheResults)
{
    auto f = apri(u"STAB DIM LAV UMIDO"_s);
    f->impostaUscita(&uscita);
    f->txtCampo(21)->setText(u"40"_s);
    f->show();
    {
        // The inner block ends the query before the form runs its own. The order itself stays in
        // the table; just its test disappears.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ34_TESTLABO WHERE KQ34_COD_NUMERO_KQ33 = '2600007' AND KQ34_PROG = 3"_s));
    }
    EXPECT_FALSE(f->stampa(4));
    EXPECT_TRUE(uscita.calls.empty());
    ASSERT_EQ(prompts.messages().size(), 1);
    // The message must name the order, so that the user knows which test is gone.
    EXPECT_TRUE(prompts.messages().at(0).contains(u"2600007"_s)) << prompts.messages().at(0).toStdString();
    // The refusal must leave the form in use: not accepted, still visible, and with the typed 40
    // in place. Closing here would lose results that exist nowhere else.
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtCampo(21)->text(), u"40"_s);
}

TEST_P(FrmGestLavoQSDb, SheetNotBuiltYetLeavesItsButtonOff)
{
    // The registry is shared by the whole program, so its content is copied before the sheet is
    // taken out.
    const FormRegistry::Copia copia = FormRegistry::instance().copia();
    FormRegistry::instance().unregister(u"actSchedaProvaTEST5"_s);
    auto f = apri(u"STAB DIM LAV UMIDO"_s);
    // Put back before the checks, so a failure cannot leave other tests without the sheet. It also
    // shows that the button is decided when the form is created: the sheet is registered again,
    // yet the button stays off.
    FormRegistry::instance().ripristina(copia);
    EXPECT_FALSE(f->stampaTab(4)->isEnabled());
    EXPECT_EQ(f->stampaTab(4)->toolTip(), u"Non ancora disponibile"_s);
    EXPECT_EQ(f->stampaTab(4)->text(), u"Stampa"_s);
}

TEST_P(FrmGestLavoQSDb, LostFocusRefusesMalformedValues)
{
    auto f = apri(u"STAB DIM LAV UMIDO"_s);
    f->txtCampo(19)->setText(u"5"_s);
    // Box 19 wants an explicit sign: "5" is refused and "+5" is accepted further down. The check
    // returns false and gives the message but does not touch the text, so the user can correct it.
    EXPECT_FALSE(f->controllaCampo(19));
    EXPECT_EQ(prompts.lastMessage(), u"Il dato deve essere espresso in formato numerico preceduto da + o - (es: +12)"_s);
    // A plain box with its OK button and the program's name as title.
    EXPECT_EQ(prompts.shown.last().buttons, Buttons::Ok);
    EXPECT_EQ(prompts.shown.last().icon, Icon::None);
    EXPECT_TRUE(prompts.shown.last().title.isEmpty());
    EXPECT_EQ(f->txtCampo(19)->text(), u"5"_s); // the text stays as typed
    f->txtCampo(19)->setText(u"+5"_s);
    EXPECT_TRUE(f->controllaCampo(19));
    // Still the one message from the refused value: an accepted one adds none.
    EXPECT_EQ(prompts.messages().size(), 1);

    // Leaving the box for the next one gives the message and takes the
    // focus back.
    f->show();
    f->activateWindow();
    // Qt delivers focus changes to the active window, so the checks on leaving a box mean nothing
    // until the window system has activated this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->txtCampo(21)->setFocus();
    f->txtCampo(21)->setText(u"abc"_s);
    f->txtCampo(22)->setFocus();
    EXPECT_EQ(prompts.lastMessage(), u"il dato è espresso in formato non corretto"_s);
    // Gives the event loop a turn, so a focus change that was queued while the other box was
    // receiving the focus is carried out before the check.
    QTest::qWait(10);
    EXPECT_TRUE(f->txtCampo(21)->hasFocus());
    // One message from the direct check and one from leaving box 21. Taking the focus back must
    // not run the check again and add a third.
    EXPECT_EQ(prompts.messages().size(), 2);
}

TEST_P(FrmGestLavoQSDb, OpenFileLoadsRichText)
{
    const QString path = m_folder->path() + u"/nota.rtf"_s;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In the RTF, \'e0 is the letter à written as a byte of the ANSI code page, and the bold
        // group covers the first word. The closing \par must not leave an empty line in the box,
        // as the plain text compared below shows. The file is closed at the end of this block,
        // before the form reads it.
        file.write("{\\rtf1\\ansi {\\b Tessuto} conforme \\'e0 capitolato\\par}");
    }
    auto f = apri(u"LIBERO"_s);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 18);
    // The free-text tab has no English box, so callers must expect a null pointer for this index.
    EXPECT_EQ(f->chInglese(18), nullptr);
    // The answer has to be set before apriFile, which asks for the file as soon as it is called.
    // It is given again for the second call below.
    prompts.chooseFile(path);
    f->apriFile();
    // The open dialog is given only its file type: the platform's own title.
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().kind, u"open"_s);
    EXPECT_TRUE(prompts.shown.last().title.isEmpty());
    EXPECT_EQ(prompts.shown.last().filter, u"rtf (*.rtf)"_s);
    EXPECT_EQ(f->rt1()->toPlainText(), u"Tessuto conforme à capitolato"_s);
    // The sheet gets the box's rich text, formatting included.
    QTextDocument scheda;
    // The text is read back from RTF because plain text alone would not show whether the
    // formatting came through.
    rpt::readRtf(f->valori(18).testo(u"rt1"_s), scheda);
    EXPECT_EQ(scheda.toPlainText(), u"Tessuto conforme à capitolato"_s);
    // A fragment runs as long as the character format stays the same. Finding "Tessuto" by itself
    // as the first one therefore proves that the bold begins and ends where it does in the file.
    EXPECT_EQ(scheda.begin().begin().fragment().text(), u"Tessuto"_s);
    EXPECT_TRUE(scheda.begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);

    // A selection in the box is replaced by the file's text.
    f->rt1()->setPlainText(u"Da sostituire"_s);
    f->rt1()->selectAll();
    prompts.chooseFile(path);
    f->apriFile();
    EXPECT_EQ(f->rt1()->toPlainText(), u"Tessuto conforme à capitolato"_s);
}

TEST_P(FrmGestLavoQSDb, EscKeepsTypedResults)
{
    auto f = apri(u"FORMALDEIDE"_s);
    f->show();
    // Typed as key events, the way a user would. setText would be different for the form, as it
    // resets the modified flag of a QLineEdit.
    QTest::keyClicks(f->txtCampo(35), u"12"_s);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    // The counterpart: on a form where nothing was typed, Esc closes as usual. Without it, a form
    // that ignored Esc altogether would pass.
    auto vuoto = apri(u"FORMALDEIDE"_s);
    vuoto->show();
    QTest::keyClick(vuoto.get(), Qt::Key_Escape);
    EXPECT_FALSE(vuoto->isVisible());
}

// Enter typed in a result box neither prints the sheet nor closes the form:
// only the tab's "Stampa" does.
TEST_P(FrmGestLavoQSDb, EnterInAResultBoxPrintsNothing)
{
    const struct {
        const char16_t *prova;
        // Two boxes of the tab that the code opens. They must be visible there, or they could not
        // take the focus and the keys.
        int campi[2];
    } casi[] = {{u"SOL SUDORE ACIDO", {0, 1}}, {u"STAB DIM LAV UMIDO", {21, 19}}};
    for (const auto &c : casi) {
        auto f = apri(QString::fromUtf16(c.prova));
        f->impostaUscita(&uscita);
        f->show();
        for (int campo : c.campi) {
            SCOPED_TRACE(QString::fromUtf16(c.prova).toStdString() + " " + std::to_string(campo));
            f->txtCampo(campo)->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClicks(f->txtCampo(campo), u"4"_s);
            // In a QDialog, Enter in a line edit normally presses the default button, and push
            // buttons can become that by themselves. A "Stampa" button in that position would
            // print a half-filled sheet and close the form.
            QTest::keyClick(f->txtCampo(campo), Qt::Key_Return);
            EXPECT_TRUE(uscita.kinds().isEmpty());
            EXPECT_TRUE(f->isVisible());
        }
    }
}

// A sheet that records what it was given and what it read while it ran.
class SchedaRegistra : public SchedaProva {
public:
    // Static because the sheet is created through the registry during the print, and the test has
    // no pointer to it. The values stay readable after the sheet is gone.
    static inline ValoriModulo ricevuti;
    static inline bool ingleseLetto = false;
    SchedaRegistra() : SchedaProva(ProfiloScheda{}) {}
    void riempi(const ValoriModulo &v) override
    {
        ricevuti = v;
        // Read while the sheet is being filled, so it records the switch as the form answers at
        // that moment.
        ingleseLetto = inglese();
    }
};

TEST_P(FrmGestLavoQSDb, DoubleClickOnTheTabStripPrintsIroning)
{
    // The destructor puts the registry back even when an ASSERT leaves the test early. Declared
    // before the form, it runs after the form has been destroyed.
    struct Ripristino {
        FormRegistry::Copia copia = FormRegistry::instance().copia();
        ~Ripristino() { FormRegistry::instance().ripristina(copia); }
    } ripristino;
    // Takes the place of the real sheet under the same name, so the form prints through the
    // recording one without knowing it.
    FormRegistry::instance().registerLayout(u"actSchedaProvaTEST15"_s, [] { return std::make_unique<SchedaRegistra>(); });
    auto f = apri(u"SOL SUDORE ACIDO"_s);
    f->impostaUscita(&uscita);
    f->txtCampo(101)->setText(u"150"_s);
    f->tnote(15)->setPlainText(u"Stiro"_s);
    // The tick is on tab 0, the current one, and not on tab 15, whose values are printed. This is
    // what tells the two possible sources of the language apart.
    f->chInglese(0)->setChecked(true);
    f->show();
    QTabBar *barra = f->SSTab1()->tabBar();
    // The double click lands on tab 3 of the strip, yet the sheet receives the boxes and the note
    // of tab 15.
    QTest::mouseDClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());
    ASSERT_EQ(uscita.kinds(), QStringList{u"preview"_s});
    EXPECT_EQ(SchedaRegistra::ricevuti.tab, 15);
    EXPECT_EQ(SchedaRegistra::ricevuti.campo(101), u"150"_s);
    EXPECT_EQ(SchedaRegistra::ricevuti.note, u"Stiro"_s);
    // The sheet reads the English box of the tab that is current.
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_TRUE(SchedaRegistra::ingleseLetto);
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

// Tests written with TEST_P do not run until they are instantiated; this line gives the fixture
// its database engines.
TZ_INSTANTIATE_DB_TEST(FrmGestLavoQSDb);

} // namespace
