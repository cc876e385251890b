/*
 * Drives the samples form through its own buttons, fields and list, then checks the widgets, the
 * messages told and the rows of KQ29_CAMPIONI. The form takes the default customer from
 * zerirad.ini and its samples from the database when it is constructed, so a test prepares both
 * before creating it. Answers to questions are queued in `prompt` ahead of the click that asks
 * them, because the click returns only after the question is settled. Several tests keep one form
 * through a chain of commands, where a step relies on the rows and selection left by the one
 * before.
 */
#include "workorders/prenotazioni/frmcampioni.h"

#include "../workorderstest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <functional>
#include <QPushButton>
#include <QTreeWidget>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// Adds nothing to the database fixture; the name of its own gives these tests a separate suite to
// instantiate.
class FrmCampioniTest : public test::WorkordersDbTest {};

TEST_P(FrmCampioniTest, NewSampleOfTheDefaultCustomerSavedAndDeleted)
{
    // Written before the form exists, since the caption and visibility of button 4 are settled at
    // construction.
    zerirad("[Varie]\r\nCampionePre=123\r\n");
    FrmCampioni f;
    EXPECT_EQ(f.cmdInternav[4]->text(), u"123"_s);
    EXPECT_FALSE(f.cmdInternav[4]->isHidden());
    EXPECT_TRUE(f.cmdInternav[0]->isHidden()); // no customer yet
    // Starts a sample for customer 123. None is stored for that customer, so the number offered is
    // 1, and the save button appears because there is now a record to save.
    f.cmdInternav[4]->click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"123"_s);
    EXPECT_EQ(f.txtCampo[3]->text(), u"1"_s);
    EXPECT_FALSE(f.cmdInternav[0]->isHidden());
    f.txtCampo[2]->setText(u"ART"_s);
    // Typed in lower case on purpose: the list must show it as ABC.
    f.txtCampo[1]->setText(u"abc"_s);
    f.cmdInternav[0]->click();
    ASSERT_EQ(f.lstCamp->topLevelItemCount(), 1);
    EXPECT_EQ(f.lstCamp->topLevelItem(0)->text(1), u"ABC"_s);
    EXPECT_EQ(f.lstCamp->topLevelItem(0)->text(5), u"1"_s);
    // The next one of the same customer is 2.
    f.cmdInternav[4]->click();
    EXPECT_EQ(f.txtCampo[3]->text(), u"2"_s);
    f.cmdInternav[1]->click(); // cancelled: nothing written
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 1);
    f.lstCamp->setCurrentItem(f.lstCamp->topLevelItem(0));
    EXPECT_EQ(f.txtCampo[2]->text(), u"ART"_s);
    // No keeps the row, Yes removes it. Both are tried on the same sample, so the second click
    // also shows that a refusal leaves it selected and deletable.
    prompt.answer(Answer::No);
    f.cmdInternav[2]->click();
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 1);
    prompt.answer(Answer::Yes);
    f.cmdInternav[2]->click();
    EXPECT_EQ(f.lstCamp->topLevelItemCount(), 0);
    // With the last sample gone there is no current record, and the save button hides as it did on
    // the empty register.
    EXPECT_TRUE(f.cmdInternav[0]->isHidden());

    // The customer changed before saving: the number taken stays, and
    // nothing is said about it.
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(77)}, {u"KQ29_CAMPIONE"_s, Amount(8)}});
    // Customer 123 has no samples left, so the number is 1 again. Customer 77 already holds number
    // 8; moving the sample to 77 must still store 1, not 9.
    f.cmdInternav[4]->click();
    ASSERT_EQ(f.txtCampo[3]->text(), u"1"_s);
    f.txtCampo[0]->setText(u"77"_s);
    // Counted just before the save, so that the delete questions asked earlier do not weigh on the
    // comparison.
    const qsizetype messaggi = prompt.shown.size();
    f.cmdInternav[0]->click();
    EXPECT_EQ(prompt.shown.size(), messaggi);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_CLIENTE = 77 AND KQ29_CAMPIONE = 1"_s), 1);

    // "&Nuovo" with the customer search closed unchosen: a sample of customer
    // 0, with customer 0's next number.
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(0)}, {u"KQ29_CAMPIONE"_s, Amount(4)}});
    dialoghi.scegli(u""_s);
    f.cmdInternav[3]->click();
    EXPECT_EQ(f.txtCampo[0]->text(), u"0"_s);
    // Customer 0 holds number 4, hence 4 + 1 = 5.
    EXPECT_EQ(f.txtCampo[3]->text(), u"5"_s);
    EXPECT_FALSE(f.cmdInternav[0]->isHidden());
    f.cmdInternav[1]->click();
}

TEST_P(FrmCampioniTest, DefaultCustomerButtonHiddenWithoutANumberAboveZero)
{
    // The key missing, empty, zero, negative and not a number. The form is built inside the loop
    // so that each reads the file just written.
    for (const QByteArray &riga : {QByteArray(), "CampionePre=\r\n"_ba, "CampionePre=0\r\n"_ba,
                                   "CampionePre=-4\r\n"_ba, "CampionePre=abc\r\n"_ba}) {
        zerirad("[Varie]\r\n" + riga);
        FrmCampioni f;
        EXPECT_TRUE(f.cmdInternav[4]->isHidden()) << riga.constData();
    }
}

// A zerirad.ini that stands but cannot be read is not one without a default
// customer: the button goes, and that is said, once while it stays so.
TEST_P(FrmCampioniTest, DefaultCustomerThatCannotBeReadIsSaid)
{
    const QString avviso = u"Impossibile leggere zerirad.ini ([Varie] CampionePre): il cliente predefinito dei "
                           "campioni non è noto, il pulsante non è disponibile."_s;
    // The order of the steps matters, as one form goes through them all. The warning belongs to
    // the change into the unreadable state: told at step 1, silent at step 2 because nothing
    // changed, and told again at step 4 because step 3 had read the file well.
    const struct {
        const char *caso;
        bool illeggibile;
        bool nascosto;
        bool detto;
    } passi[] = {
        {"unreadable at the opening", true, true, true},
        {"still unreadable at the next activation", true, true, false},
        {"readable again", false, false, false},
        {"unreadable once more", true, true, true},
    };
    const QString ini = m_folder->file(u"zerirad.ini"_s);
    QFile::remove(ini);
    // A directory under the file's name exists but cannot be opened as a file, whatever rights the
    // user running the tests has.
    ASSERT_TRUE(QDir().mkdir(ini));
    std::unique_ptr<FrmCampioni> f;
    for (const auto &p : passi) {
        SCOPED_TRACE(p.caso);
        // The step before may have left either a directory or a file. Both removals are tried and
        // the one that does not apply simply fails; mkdir would fail if something still stood
        // there.
        QDir().rmdir(ini);
        QFile::remove(ini);
        if (p.illeggibile)
            ASSERT_TRUE(QDir().mkdir(ini));
        else
            zerirad("[Varie]\r\nCampionePre=123\r\n");
        // Cleared so that a warning from an earlier step cannot pass for one of this step.
        prompt.shown.clear();
        if (!f) {
            f = std::make_unique<FrmCampioni>();
        } else {
            // Activation is sent as an event, so no window manager is needed; sendEvent returns
            // after the form has handled it, and the checks can follow at once.
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f.get(), &attiva);
        }
        EXPECT_EQ(f->cmdInternav[4]->isHidden(), p.nascosto);
        EXPECT_EQ(prompt.messages().contains(avviso), p.detto) << prompt.messages().join(u'|').toStdString();
    }
    QDir().rmdir(ini);
}

TEST_P(FrmCampioniTest, RecordFieldsBackOnTheFirstSampleAfterEachCommand)
{
    // The customer numbers run against the order of entry: sorted by customer, 3 would come before
    // 5 and SECONDO would open first.
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(5)}, {u"KQ29_ARTICOLO"_s, u"PRIMO"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(1)}});
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(3)}, {u"KQ29_ARTICOLO"_s, u"SECONDO"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(1)}});
    zerirad("[Varie]\r\nCampionePre=5\r\n");
    FrmCampioni f;
    // On opening the register's first sample is the current one.
    EXPECT_EQ(f.txtCampo[2]->text(), u"PRIMO"_s);
    EXPECT_FALSE(f.cmdInternav[0]->isHidden());
    struct Caso { const char *nome; std::function<void()> comando; };
    // The cases share the form and the table, so their order counts: TERZO must be saved before
    // the filter case selects it, and SECONDO is deleted after the cases that use it.
    const Caso casi[] = {
        {"cancel of a new sample", [&] { f.cmdInternav[4]->click(); f.cmdInternav[1]->click(); }},
        {"save of a new sample", [&] {
             f.cmdInternav[4]->click();
             f.txtCampo[2]->setText(u"TERZO"_s);
             f.cmdInternav[0]->click();
         }},
        {"save of the second sample", [&] {
             // Column 2 holds the article. value(0) gives null when nothing matches instead of
             // reading past an empty list, and the assertion below then stops this command.
             f.lstCamp->setCurrentItem(f.lstCamp->findItems(u"SECONDO"_s, Qt::MatchExactly, 2).value(0));
             ASSERT_EQ(f.txtCampo[2]->text(), u"SECONDO"_s);
             f.txtCampo[5]->setText(u"ROSSO"_s);
             f.cmdInternav[0]->click();
         }},
        {"cancel on the second sample", [&] {
             f.lstCamp->setCurrentItem(f.lstCamp->findItems(u"SECONDO"_s, Qt::MatchExactly, 2).value(0));
             f.cmdInternav[1]->click();
         }},
        {"delete of the second sample", [&] {
             f.lstCamp->setCurrentItem(f.lstCamp->findItems(u"SECONDO"_s, Qt::MatchExactly, 2).value(0));
             prompt.answer(Answer::Yes);
             f.cmdInternav[2]->click();
         }},
        {"a filter typed", [&] {
             f.lstCamp->setCurrentItem(f.lstCamp->findItems(u"TERZO"_s, Qt::MatchExactly, 2).value(0));
             // The fields go back to the first sample of the register, not to the first match:
             // PRIMO is expected although its article does not contain TER.
             f.txtcerca[1]->setText(u"TER"_s);
         }},
    };
    for (const Caso &c : casi) {
        c.comando();
        EXPECT_EQ(f.txtCampo[2]->text(), u"PRIMO"_s) << c.nome;
        EXPECT_EQ(f.txtCampo[0]->text(), u"5"_s) << c.nome;
    }
    // Exactly one: the new sample that was cancelled wrote nothing, and the later commands did not
    // store TERZO twice.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_ARTICOLO = 'TERZO'"_s), 1);

    // An edited sample left for another in the list is saved on Yes, and the
    // one chosen is then shown.
    f.txtcerca[1]->clear();
    f.txtCampo[7]->setText(u"D9"_s);
    // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // raised by hand to make the field count as edited.
    emit f.txtCampo[7]->textEdited(u"D9"_s);
    prompt.answer(Answer::Yes);
    // Changing the selection raises the question, so the Yes had to be queued before this line.
    f.lstCamp->setCurrentItem(f.lstCamp->findItems(u"TERZO"_s, Qt::MatchExactly, 2).value(0));
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_ARTICOLO = 'PRIMO' AND KQ29_DISEGNO = 'D9'"_s), 1);
    EXPECT_EQ(f.txtCampo[2]->text(), u"TERZO"_s);
    // The save of the second sample above went back to the first one; here the row the user chose
    // must win over that return, in the list as well as in the fields.
    EXPECT_EQ(f.lstCamp->currentItem()->text(2), u"TERZO"_s);

    // The record field with the focus pale yellow, the others as entry fields.
    QFocusEvent entra(QEvent::FocusIn);
    // The focus events are sent straight to the field, so the colour can be checked without the
    // form being shown or really holding the focus.
    QApplication::sendEvent(f.txtCampo[7], &entra);
    EXPECT_EQ(f.txtCampo[7]->palette().color(QPalette::Base), QColor(253, 245, 174));
    EXPECT_EQ(f.txtCampo[0]->palette().color(QPalette::Base), f.palette().color(QPalette::Base));
    QFocusEvent esce(QEvent::FocusOut);
    QApplication::sendEvent(f.txtCampo[7], &esce);
    EXPECT_EQ(f.txtCampo[7]->palette().color(QPalette::Base), f.palette().color(QPalette::Base));

    // The default customer is read again when the form comes to the front.
    zerirad("[Varie]\r\nCampionePre=0\r\n");
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &attiva);
    // 0 hides the button on the form already open, and 44 brings it back with the new caption,
    // without building the form again.
    EXPECT_TRUE(f.cmdInternav[4]->isHidden());
    zerirad("[Varie]\r\nCampionePre=44\r\n");
    QApplication::sendEvent(&f, &attiva);
    EXPECT_EQ(f.cmdInternav[4]->text(), u"44"_s);
    EXPECT_FALSE(f.cmdInternav[4]->isHidden());
}

// An article typed over one another workstation stored meanwhile: the save
// is refused saying so, the typing stays, and saving again writes it.
TEST_P(FrmCampioniTest, ASaveRefusedForAChangeElsewhereGoesInWhenSavedAgain)
{
    scrivi(u"KQ29_CAMPIONI"_s, {{u"KQ29_CLIENTE"_s, Amount(5)}, {u"KQ29_ARTICOLO"_s, u"PRIMO"_s},
                                {u"KQ29_CAMPIONE"_s, Amount(1)}});
    FrmCampioni f;
    ASSERT_EQ(f.txtCampo[2]->text(), u"PRIMO"_s);
    // Written past the form, after it has loaded PRIMO: what the form believes stored is now out
    // of date.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ29_CAMPIONI SET KQ29_ARTICOLO = 'ALTRO'"_s));
    f.txtCampo[2]->setText(u"MIO"_s);
    emit f.txtCampo[2]->textEdited(u"MIO"_s);
    // The slot is called directly, not through the button, because its result tells whether the
    // save went in.
    EXPECT_FALSE(f.cmdRegistra_Click());
    EXPECT_TRUE(prompt.lastMessage().contains(u"Articolo: \"ALTRO\" (era \"PRIMO\")"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(f.txtCampo[2]->text(), u"MIO"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_ARTICOLO = 'ALTRO'"_s), 1);
    // Nothing is reloaded or typed between the two saves. The refusal, having shown ALTRO, is
    // enough for the second one to overwrite it with MIO.
    EXPECT_TRUE(f.cmdRegistra_Click()) << prompt.lastMessage().toStdString();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ29_CAMPIONI WHERE KQ29_ARTICOLO = 'MIO'"_s), 1);
}

TEST_P(FrmCampioniTest, SearchButtonsShowTheSearchPictureWithoutCaption)
{
    FrmCampioni f;
    // These are object names, looked up with findChild; a button renamed in the form fails the
    // assertion before its pointer is used.
    for (const QString &nome : {u"Command2"_s, u"Command1"_s, u"cmdcercagruppo"_s, u"cmdRicerca"_s}) {
        auto *b = f.findChild<QPushButton *>(nome);
        ASSERT_TRUE(b) << nome.toStdString();
        EXPECT_EQ(b->text(), QString()) << nome.toStdString();
        EXPECT_FALSE(b->icon().isNull()) << nome.toStdString();
    }
}

// The TEST_P bodies above are patterns and run only once the suite is instantiated with its
// parameters.
TZ_INSTANTIATE_DB_TEST(FrmCampioniTest);

} // namespace
} // namespace tz
