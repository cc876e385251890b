/*
 * Runs the dispatch, clean-up and date dialogs against a test database, calling their click
 * handlers directly and then reading the tables back with SQL. The user's part is scripted:
 * answers are queued in `prompt` before the call that asks, and `whileShown` runs a change from
 * another workstation while a question is open. That hook is how the tests check that a form looks
 * at the data again after the question instead of relying on what it read before. Two plain tests
 * need no fixture: one looks up the form names in the registry, the other builds the demo folder
 * and counts what the lists find in it.
 */
#include "ciclotest.h"
#include "core/demo.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/parametri.h"
#include "workorders/ciclo/listadispo.h"
#include "workorders/ciclo/pulizia.h"
#include "workorders/ciclo/verificachiuse.h"
#include "workorders/ciclo/frmdataeva.h"
#include "workorders/ciclo/frmevasione.h"
#include "workorders/ciclo/frmpuliscidispochiuse.h"
#include "workorders/ciclo/registraciclo.h"
#include "workorders/mail/mailchiuse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <utility>

namespace tz {
namespace {

using test::CicloDbTest;

// The forms are built here without a connection argument; the fixture puts the test database's
// connection in the program-wide settings before any of them exists.
class FormeCicloTest : public CicloDbTest {
protected:
    void SetUp() override
    {
        // The base goes first: `conn()` is asked for only once its set-up has run.
        CicloDbTest::SetUp();
        globals().StringaConnessione = conn();
    }
};

TEST(FormeCicloRegistro, TheFormsAreRegistered)
{
    registerWorkordersCiclo();
    // The names are compared as written, with their mixed capitals; a failure prints the name that
    // is not registered.
    for (const char *nome : {"FrmChkChiuse", "FrmEvasione", "frmPulisciDispoChiuse", "frmlistadispo", "frmdataeva"})
        EXPECT_TRUE(FormRegistry::instance().hasForm(QString::fromLatin1(nome))) << nome;
}

// Four runs on one form: no customer, question declined, question accepted, customer without
// orders. Only the third may change the order or write to the log.
TEST_P(FormeCicloTest, FrmEvasioneAsksForACustomerAndAConfirmation)
{
    scheda(QStringLiteral("2500001"), QStringLiteral("C"));
    FrmEvasione form;
    // The customer search button: the search picture, no caption.
    EXPECT_EQ(form.CmdRicCli->text(), QString());
    EXPECT_FALSE(form.CmdRicCli->icon().isNull());
    EXPECT_TRUE(form.Option3->isChecked());
    EXPECT_EQ(form.cmbanno->currentText(), QString::number(QDate::currentDate().year()));
    // With the customer field empty the command stops at a message and returns false, so no answer
    // is queued for it.
    EXPECT_FALSE(form.cmdEsegui_Click());
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("Nessun cliente selezionato!"));
    // The blanks around the code are part of the test: the order of customer 1001 must still be
    // found.
    form.txtCampo1->setText(QStringLiteral(" 1001 "));
    // The question is asked inside the click handler, so its answer has to be queued before the
    // call.
    prompt.answer(Answer::No);
    EXPECT_FALSE(form.cmdEsegui_Click());
    EXPECT_EQ(stato(QStringLiteral("2500001")), QStringLiteral("C"));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(form.cmdEsegui_Click());
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("OPERAZIONE COMPLETATA"));
    EXPECT_EQ(stato(QStringLiteral("2500001")), QStringLiteral("S"));
    // One row after two confirmed or declined runs: the one answered No left no trace in the log.
    EXPECT_EQ(righeLog(QStringLiteral("2500001")), 1);
    // A customer with no order to dispatch: completed, nothing logged.
    form.txtCampo1->setText(QStringLiteral("9999"));
    prompt.answer(Answer::Yes);
    EXPECT_TRUE(form.cmdEsegui_Click());
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("OPERAZIONE COMPLETATA"));
    // Counted over the whole table and not by order number, so a row logged under any other number
    // would show too.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI")), 1);
}

// The customer search: the accounting package's customers, or without it
// the program's own customer table; a code above 0 or the one chosen is
// written, the year chosen and the year list stay as they were. Shared
// settings that stand but cannot be read do not say which search the mill
// has: none is opened, that is said, and the field stays.
TEST_P(FormeCicloTest, FrmEvasioneCustomerSearchKeepsTheYear)
{
    // `noAna` has three kinds of value: null makes the settings unreadable, an empty text writes
    // the key with no value, anything else is written as it is. `prima` and `dopo` are the
    // customer field before and after the click.
    struct Caso {
        const char *noAna, *scelto, *prima; // noAna nullptr: TarnoZT.ini cannot be read
        const char *tabella; // what the search lists; nullptr: no search
        const char *dopo;
    };
    const Caso casi[] = {
        {"", "1001", "", "CG44_CLIFOR", "1001"},
        {"", "", "1002", "CG44_CLIFOR", "1002"}, // cancelled: the field stays
        {"S", "1003", "", "KQ12_CLINORM", "1003"},
        {"S", "", "1002", "KQ12_CLINORM", ""},   // cancelled: the field empties
        {"s", "1001", "", "CG44_CLIFOR", "1001"}, // compared exactly
        {nullptr, "1001", "1002", nullptr, "1002"},
    };
    // One form serves all the cases, so the year and its list have to survive each search in turn,
    // not just the first.
    FrmEvasione form;
    const int anni = form.cmbanno->count();
    form.cmbanno->setCurrentText(QStringLiteral("2025"));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.scelto);
        // This clears the settings file of the case before. The unreadable case puts a folder in
        // its place, which a file removal does not take away, so that case has to stay last in the
        // table.
        QFile::remove(m_folder->file(QStringLiteral("TarnoZT.ini")));
        if (c.noAna)
            m_folder->write(QStringLiteral("TarnoZT.ini"), QByteArray("[Varie]\r\nNoAna=") + c.noAna + "\r\n");
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(QStringLiteral("TarnoZT.ini")));
        // New for each case, so `ricerche` holds only the searches opened by this click.
        ScriptedDialogs dialoghi;
        // An empty choice plays the user closing the search without choosing.
        dialoghi.scegli(QString::fromLatin1(c.scelto));
        form.txtCampo1->setText(QString::fromLatin1(c.prima));
        // Messages pile up in `prompt` over the cases, so each one is judged by the difference:
        // one more when the settings are unreadable, none otherwise.
        const qsizetype detti = prompt.shown.size();
        form.CmdRicCli->click();
        if (!c.tabella) {
            EXPECT_TRUE(dialoghi.ricerche.isEmpty());
            ASSERT_EQ(prompt.shown.size(), detti + 1);
            EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("TarnoZT.ini"))) << prompt.lastMessage().toStdString();
            EXPECT_EQ(form.txtCampo1->text(), QString::fromLatin1(c.dopo));
            continue;
        }
        // Stops the test here if no search was opened, because the lines below read element 0.
        ASSERT_EQ(dialoghi.ricerche.size(), 1);
        EXPECT_EQ(prompt.shown.size(), detti);
        EXPECT_TRUE(dialoghi.ricerche[0].second.pSelect.contains(QString::fromLatin1(c.tabella)))
            << dialoghi.ricerche[0].second.pSelect.toStdString();
        EXPECT_EQ(form.txtCampo1->text(), QString::fromLatin1(c.dopo));
        EXPECT_EQ(form.cmbanno->currentText(), QStringLiteral("2025"));
        EXPECT_EQ(form.cmbanno->count(), anni);
    }
}

TEST_P(FormeCicloTest, WhileTheUserReadsTheQuestionAnotherWorkstationDispatchesOne)
{
    scheda(QStringLiteral("2500001"), QStringLiteral("C"));
    scheda(QStringLiteral("2500002"), QStringLiteral("C"));
    // Set by the first prompt shown. `std::exchange` returns the old value, so the first call gets
    // false and goes on, and later ones, such as the closing message, return at once.
    bool fatto = false;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &) {
        if (std::exchange(fatto, true))
            return;
        // Order 2500002 is dispatched between the form's question and its answer, with 7 January
        // 2026 as the date to recognise it by.
        altraPostazione(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S', KQ01_D_EVASA = ? "
                                       "WHERE KQ01_COD_NUMERO_KQ02 = '2500002'"),
                        {DbValue(QDate(2026, 1, 7))});
    };
    FrmEvasione form;
    form.txtCampo1->setText(QStringLiteral("1001"));
    form.cmbanno->setCurrentText(QStringLiteral("2025"));
    EXPECT_TRUE(form.cmdEsegui_Click());
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("OPERAZIONE COMPLETATA"));
    // The other workstation's date must stand and the form must log nothing for that order, while
    // 2500001, still in state C, is dispatched and logged as usual.
    EXPECT_EQ(data(QStringLiteral("KQ01_D_EVASA"), QStringLiteral("2500002")), QDate(2026, 1, 7));
    EXPECT_EQ(righeLog(QStringLiteral("2500002")), 0);
    EXPECT_EQ(righeLog(QStringLiteral("2500001")), 1);
}

TEST_P(FormeCicloTest, ThePreviewTicksOnlyTheSafeRowsAndTheDeletionSaysOnlyWhatItLeft)
{
    scheda(QStringLiteral("2100001"), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2021, 2, 2)));
    scheda(QStringLiteral("2100002"), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2021, 2, 3)));
    // The piece has packing list 0 and invoice number 5. That 0 is what leaves the second row
    // unticked below, while the order with no pieces at all is ticked.
    pezza(QStringLiteral("2100002"), 1, Amount(0), Amount(5));
    frmPulisciDispoChiuse form;
    EXPECT_EQ(form.txtData0->text(), QStringLiteral("01/01/2000"));
    EXPECT_FALSE(form.cmdEseguiPulizia->isEnabled());

    // Month 13 does not exist, so the preview must stop at the date and never reach its question.
    form.txtData1->setText(QStringLiteral("31/13/2021"));
    form.cmdAnteprima_Click();
    EXPECT_TRUE(prompt.lastMessage().startsWith(QStringLiteral("Data non valida")));
    form.txtData1->setText(QStringLiteral("31/12/2021"));
    prompt.answer(Answer::No);
    form.cmdAnteprima_Click();
    // Compared exactly, with the two spaces before the number. The 2 counts both orders, whether
    // or not their rows would be ticked.
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("Sei sicuro di voler elaborare  2 disposizioni?"));
    EXPECT_EQ(form.lstDispo->topLevelItemCount(), 0);
    EXPECT_FALSE(form.cmdEseguiPulizia->isEnabled());

    // The No was used up by the call before; with nothing queued the question lets the preview go
    // on.
    form.cmdAnteprima_Click();
    ASSERT_EQ(form.lstDispo->topLevelItemCount(), 2);
    EXPECT_EQ(form.lstDispo->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(form.lstDispo->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form.lstDispo->topLevelItem(1)->text(2), QStringLiteral("1"));
    // The date shown is the one given to the order, 3 February 2021, written day first.
    EXPECT_EQ(form.lstDispo->topLevelItem(1)->text(1), QStringLiteral("03/02/2021"));
    EXPECT_TRUE(form.cmdEseguiPulizia->isEnabled());

    const qsizetype mostrati = prompt.shown.size();
    const EsitoEliminazione e = form.cmdEseguiPulizia_Click();
    EXPECT_EQ(e.eliminate, 1);
    // The question, and no message after a clean run.
    EXPECT_EQ(prompt.shown.size(), mostrati + 1);
    EXPECT_EQ(prompt.lastMessage(),
              QStringLiteral("Sei sicuro di voler eseguire la pulizia ? \r\n(le disposizioni e le relative "
                             "pezze/difetti verranno eliminate)"));
    // The list is emptied even though the unticked order 2100002 is still in the database; a new
    // preview is needed to see it again.
    EXPECT_EQ(form.lstDispo->topLevelItemCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE")), 1);

    // A row ticked by hand, reopened elsewhere while the question is shown:
    // left whole, and said.
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 3")));
    form.cmdAnteprima_Click();
    ASSERT_EQ(form.lstDispo->topLevelItemCount(), 1);
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        // The hook runs for each prompt shown; title and buttons together single out the question,
        // so the closing message does not start the change again.
        if (s.title == u"Esegui Pulizia" && s.buttons == Buttons::YesNo)
            altraPostazione(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A'"));
    };
    const EsitoEliminazione riaperta = form.cmdEseguiPulizia_Click();
    // In state A the order is no longer a closed one. The deletion must notice this after the Yes,
    // name the order in its message and keep its piece.
    EXPECT_EQ(riaperta.eliminate, 0);
    EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("2100002")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE")), 1);
}

// Every row unticked by hand: the deletion takes nothing and empties the list.
TEST_P(FormeCicloTest, TheCleanUpWithEveryRowUntickedDeletesNothing)
{
    scheda(QStringLiteral("2100001"), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2021, 2, 2)));
    // With packing list 4 and invoice number 9 the row comes up ticked, which the test needs in
    // order to untick it.
    pezza(QStringLiteral("2100001"), 1, Amount(4), Amount(9), Amount(1));
    frmPulisciDispoChiuse form;
    form.txtData1->setText(QStringLiteral("31/12/2021"));
    prompt.answer(Answer::Yes);
    form.cmdAnteprima_Click();
    ASSERT_EQ(form.lstDispo->topLevelItemCount(), 1);
    ASSERT_EQ(form.lstDispo->topLevelItem(0)->checkState(0), Qt::Checked);
    form.lstDispo->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    prompt.answer(Answer::Yes);
    const EsitoEliminazione e = form.cmdEseguiPulizia_Click();
    EXPECT_EQ(e.eliminate, 0);
    // Nothing ticked is a normal run, not a problem to report: zero deleted and an empty list of
    // problems.
    EXPECT_TRUE(e.problemi.isEmpty());
    EXPECT_EQ(form.lstDispo->topLevelItemCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE")), 1);
}

// The counts the preview showed are counted again inside the deletion: a
// piece to ship or to invoice that another workstation gave the order
// while the question was open keeps it whole, and says so; what the clerk
// ticked knowing its counts is deleted as he asked.
TEST_P(FormeCicloTest, TheCleanUpSparesAnOrderThatGainedPiecesToShipOrInvoiceSinceThePreview)
{
    // What decides is the count at the preview against the count at the deletion. In the third
    // case one unlisted piece is seen and one is found, so the order goes; in the fourth one is
    // seen and two are found, so it stays.
    const struct Caso {
        const char *nome;
        DbValue packl, fatnum; // the order's one piece at the preview
        const char *altra;     // what another workstation does meanwhile; nullptr nothing
        bool eliminata;
    } casi[] = {
        {"a piece to ship added", Amount(4), Amount(9),
         "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_FATNUM) "
         "VALUES ('2100001', 2, 0, 9)",
         false},
        {"the invoice taken off its piece", Amount(4), Amount(9), "UPDATE KQ02_PEZZE SET KQ02_FATNUM = 0", false},
        {"a piece on no list, ticked by hand", Amount(0), Amount(9), nullptr, true},
        {"ticked by hand, and one more piece to ship", Amount(0), Amount(9),
         "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_FATNUM) "
         "VALUES ('2100001', 2, 0, 9)",
         false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty tables, so the plain counts below speak of its one order.
        // The pieces go before the order they belong to.
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ02_PEZZE")));
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        scheda(QStringLiteral("2100001"), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2021, 2, 2)));
        pezza(QStringLiteral("2100001"), 1, c.packl, c.fatnum);
        frmPulisciDispoChiuse form;
        form.txtData1->setText(QStringLiteral("31/12/2021"));
        prompt.answer(Answer::Yes);
        form.cmdAnteprima_Click();
        ASSERT_EQ(form.lstDispo->topLevelItemCount(), 1);
        // A piece with packing list 0 brings its row up unticked; this is the clerk ticking it by
        // hand. For the rows already ticked it changes nothing.
        form.lstDispo->topLevelItem(0)->setCheckState(0, Qt::Checked);
        prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
            if (c.altra && s.title == u"Esegui Pulizia" && s.buttons == Buttons::YesNo)
                altraPostazione(QString::fromLatin1(c.altra));
        };
        prompt.answer(Answer::Yes);
        const EsitoEliminazione e = form.cmdEseguiPulizia_Click();
        // The hook holds references to this turn's case, so it is dropped before the next turn
        // shows its own prompts.
        prompt.whileShown = nullptr;
        EXPECT_EQ(e.eliminate, c.eliminata ? 1 : 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ01_SCHEDE")), c.eliminata ? 0 : 1);
        if (!c.eliminata) {
            // More than zero and not a fixed number: an order that was spared has one piece or
            // two, depending on what the other workstation did.
            EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM KQ02_PEZZE")), 0);
            EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("2100001")));
        }
    }
}

// The three date rows are addressed by index: 0 is the date taken from the pieces, 1 is today, 2
// is the one the user types.
TEST_P(FormeCicloTest, FrmdataevaProposesTodayAndClosesOnlyOnAStoredDate)
{
    scheda(QStringLiteral("2600001"), QStringLiteral("A"));
    frmdataeva form(QStringLiteral("evasa"), {QStringLiteral("2600001"), false});
    EXPECT_EQ(form.lbldata[0]->text(), QStringLiteral("Data ultimo packinglist"));
    // The order has no pieces, so there is no date to propose and the first field stays empty.
    EXPECT_TRUE(form.txtdata[0]->text().isEmpty());
    form.show();
    // Confirming an empty date must store nothing and leave the dialog open for another choice.
    form.cmddata_Click(0); // the empty first date
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("A"));
    // Day first: 5 March 2026. Only this confirmation, with a date that can be stored, closes the
    // dialog and moves the order to S.
    form.txtdata[2]->setText(QStringLiteral("05/03/2026"));
    form.cmddata_Click(2);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.esito().evasaIl, QStringLiteral("05/03/2026"));
    EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("S"));
}

// Closed without a "Conferma": nothing written, nothing logged. The date
// from the database confirmed as proposed sets it.
TEST_P(FormeCicloTest, FrmdataevaClosedWithoutConfirmingWritesNothing)
{
    scheda(QStringLiteral("2600001"), QStringLiteral("A"));
    pezza(QStringLiteral("2600001"), 1, Amount(0));
    // The piece's working date, 4 March 2026, is what the dialog proposes further down as
    // 04/03/2026.
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ?"), {DbValue(QDate(2026, 3, 4))}));
    {
        // The inner block destroys the first dialog before the second is opened on the same order,
        // so the checks between them see only what closing it left behind.
        frmdataeva form(QStringLiteral("visitata"), {QStringLiteral("2600001"), false});
        form.show();
        form.close();
        EXPECT_FALSE(form.esito().scritto);
    }
    EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("A"));
    EXPECT_TRUE(data(QStringLiteral("KQ01_D_VISITATA"), QStringLiteral("2600001")).isNull());
    EXPECT_EQ(righeLog(QStringLiteral("2600001")), 0);

    frmdataeva form(QStringLiteral("visitata"), {QStringLiteral("2600001"), false});
    EXPECT_EQ(form.txtdata[0]->text(), QStringLiteral("04/03/2026"));
    form.cmddata_Click(0);
    // Mode "visitata" with the flag false gives state C; the test that opens the dialog by name
    // shows S for the same mode with the flag set.
    EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("C"));
    EXPECT_EQ(data(QStringLiteral("KQ01_D_VISITATA"), QStringLiteral("2600001")), QDate(2026, 3, 4));
    EXPECT_EQ(righeLog(QStringLiteral("2600001")), 1);
}

// The work-order form opens the dialog by name with the mode, the number
// and, in mode "visitata", "S" when its "Evasa" box is ticked.
TEST_P(FormeCicloTest, FrmdataevaOpenedByNameSetsTheStateItsArgumentAsks)
{
    registerWorkordersCiclo();
    // Each case has its own order number, so the state read back cannot come from an earlier case.
    const struct {
        const char *numero, *argomento, *stato;
    } casi[] = {
        {"2600011", "visitata 2600011", "C"},
        {"2600012", "visitata 2600012 S", "S"},
        {"2600013", "evasa 2600013", "S"},
    };
    for (const auto &c : casi) {
        scheda(QString::fromLatin1(c.numero), QStringLiteral("A"));
        // The registry hands back a plain widget; the smart pointer owns it and deletes it at the
        // end of each turn.
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(QStringLiteral("frmdataeva"),
                                                                   QString::fromLatin1(c.argomento)));
        // Gives null if the name was registered for another class, and the assertion then stops
        // the test before the pointer is used.
        auto *form = qobject_cast<frmdataeva *>(w.get());
        ASSERT_NE(form, nullptr) << c.argomento;
        form->cmddata_Click(1); // today
        EXPECT_TRUE(form->esito().scritto) << c.argomento;
        EXPECT_EQ(stato(QString::fromLatin1(c.numero)), QString::fromLatin1(c.stato)) << c.argomento;
    }
}

// The `TEST_P` bodies above run only through this line, once for each database it names; the
// `TEST` ones do not depend on it.
TZ_INSTANTIATE_DB_TEST(FormeCicloTest);

TEST(FormeCicloDemo, TheDemoHasOrdersInEveryStep)
{
    registerWorkordersCiclo();
    test::ScratchFolder folder;
    QString error;
    ASSERT_TRUE(createDemoFolder(folder.path(), &error)) << error.toStdString();
    globals().PercorsoIni.clear();
    ASSERT_TRUE(CaricaParametri());
    const auto magazzino = DispoPerMagazzino(mainConnection());
    // These lists come back as optionals: a failed query must stop the test here, before the value
    // is read, and is not the same as an empty list.
    ASSERT_TRUE(magazzino);
    EXPECT_EQ(magazzino->size(), 2);
    const auto chiuse = RigheListaDispo(mainConnection());
    ASSERT_TRUE(chiuse);
    EXPECT_EQ(chiuse->size(), 1);
    // The closed order's customer mails its prints with the predefined defect sheet.
    if (!chiuse->isEmpty()) {
        const auto dati = workorders::caricaDatiMailChiusa(chiuse->at(0).valori.value(1), mainConnection());
        ASSERT_TRUE(dati);
        EXPECT_FALSE(dati->mail3.trimmed().isEmpty());
        EXPECT_EQ(workorders::stampePredefinite(dati->stampa1, dati->stampa2), QStringList{QStringLiteral("DIFE1")});
    }
    const QDate oggi = QDate::currentDate();
    // From the start of 2000 to the end of the year two years back. Run in 2026 the range ends on
    // 31 December 2024, so the demo's old order must be dated relative to today to keep falling
    // inside.
    const auto vecchie = CandidatiPulizia(mainConnection(), {QDate(2000, 1, 1), QDate(oggi.year() - 2, 12, 31), true, true});
    ASSERT_TRUE(vecchie);
    EXPECT_EQ(vecchie->size(), 1);
    // The connection string is program-wide and outlives this test, so it is emptied for whichever
    // test runs next.
    globals().StringaConnessione.clear();
}

} // namespace
} // namespace tz
