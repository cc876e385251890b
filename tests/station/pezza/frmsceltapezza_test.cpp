// The piece choice and suspended-piece dialogs, offscreen.
#include "core/dialoghiscriptati.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "station/pezza/frmsceltapezza.h"
#include "support/testdb.h"
#include "support/testointero.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmSceltaPezzaTest : public testing::Test {
protected:
    void invio(QWidget *w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    ContestoStazione ctx() { return ContestoStazione{campi, stato, dispo, metri, {}, {}}; }

    test::ScratchFolder dir;
    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    SchermoPezza schermo;
    AgganciPezza hook;
};

TEST_F(FrmSceltaPezzaTest, ClosesOnlyThroughAChoice)
{
    DatiSceltaPezza d;
    d.frame1Visibile = false;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    EXPECT_TRUE(f.Frame1->isHidden());
    f.show();
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(prompt.lastMessage(), u"Non è possibile forzare la chiusura della schermata"_s);

    // "NO" to the question: still open; "SI": a scrap piece, closed.
    dialoghi.rispondi(1);
    f.cmdNuovoScarico_Click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Nessuno);
    f.txtCampo[0]->setText(u" 12"_s);
    dialoghi.rispondi(0);
    f.cmdNuovoScarico_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(stato.FrmNascosto, StatoPezza::Scarto);
    EXPECT_EQ(schermo.lblpezza, u" 12"_s);
    EXPECT_EQ(metri.txtmet, u"0"_s);
}

// Leaving a field after typing keeps what was typed: the customer number
// and the declared metres reach the choice whichever way the operator
// moves on (Tab to the button, a click elsewhere), not only with Enter.
TEST_F(FrmSceltaPezzaTest, TypedNumbersSurviveLeavingTheFields)
{
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    f.show();
    QCoreApplication::processEvents();
    const auto lascia = [](QWidget *w) {
        QFocusEvent fuori(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &fuori);
        QCoreApplication::processEvents();
    };
    f.txtCampo[0]->setText(u"PZ777"_s);
    lascia(f.txtCampo[0]);
    f.txtCampo[1]->setText(u"60.5"_s);
    lascia(f.txtCampo[1]);
    EXPECT_EQ(f.txtCampo[0]->text(), u"PZ777"_s);
    EXPECT_EQ(f.txtCampo[1]->text(), u"60,5"_s);
    EXPECT_EQ(d.campo0, u"PZ777"_s);
    EXPECT_EQ(d.campo1, u"60,5"_s);
}

// F3 is barred by exactly "NO" (lower case or no setting lets it ask); the
// button makes a scrap piece whatever the setting. A zerirad.ini that
// stands but cannot be read is no file without the bar: F3 is refused with
// a message.
TEST_F(FrmSceltaPezzaTest, F3BarredBySettingButNotTheButton)
{
    const struct {
        QByteArray ini;
        bool f3Chiede;
        bool illeggibile = false; // zerirad.ini a folder of its name
    } casi[] = {
        {"[Zerirad]\r\nScarto=NO\r\n", false},
        {"[Zerirad]\r\nScarto=no\r\n", true},
        {"[Zerirad]\r\n", true},
        {"[Zerirad]\r\nScarto=NO\r\n", false, true},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.ini.toStdString() + (k.illeggibile ? " unreadable" : ""));
        dir.write(u"zerirad.ini"_s, k.ini);
        if (k.illeggibile) {
            QFile::remove(pathZeriradIni());
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        }
        prompt.shown.clear();
        dialoghi.domande.clear();
        schermo.lblpezza = u"---"_s;
        DatiSceltaPezza d;
        ContestoStazione c = ctx();
        SceltaPezza s(c, schermo, d, hook);
        FrmSceltaPezza f(s);
        f.show();
        if (k.f3Chiede)
            dialoghi.rispondi(1); // "NO": the dialog stays
        f.cmdNuovoScarico_Click();
        EXPECT_EQ(dialoghi.domande.size(), k.f3Chiede ? 1 : 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(prompt.lastMessage(),
                  k.illeggibile ? u"Impossibile leggere zerirad.ini ([Zerirad] Scarto): la pezza di scarto non è "
                                  u"stata creata."_s
                                : QString());
        dialoghi.domande.clear();
        dialoghi.rispondi(0);
        f.cmdNuovaPzScarto->click();
        EXPECT_EQ(dialoghi.domande.size(), 1);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(schermo.lblpezza, u"SCARTO"_s);
        if (k.illeggibile) {
            ASSERT_TRUE(QDir(pathZeriradIni()).removeRecursively());
        }
    }
}

// On a Qvd station with no piece to reopen, entering the customer piece
// number confirms at once. A message of that confirmation takes the focus
// from the window and gives it back to the field when it closes: that is
// no new entering, and confirms nothing again (it asked for ever, the
// operator never reaching the fields); entering from another field does.
TEST_F(FrmSceltaPezzaTest, QvdEnteringConfirmsOncePerEntering)
{
    stato.lblqvd = u"O"_s;
    DatiSceltaPezza d;
    d.campo0 = u"PZ1"_s;
    d.campo1 = u"---"_s; // declared metres that are no number
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    int mostrati = 0;
    // What the window system does around a modal box.
    prompt.whileShown = [&f, &mostrati](const ScriptedPromptService::Shown &) {
        if (++mostrati > 5)
            return;
        QFocusEvent fuori(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(f.txtCampo[0], &fuori);
        QCoreApplication::postEvent(f.txtCampo[0], new QFocusEvent(QEvent::FocusIn, Qt::ActiveWindowFocusReason));
    };
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    if (!f.txtCampo[0]->hasFocus())
        f.txtCampo[0]->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(f.isVisible());
    // Refused as "Conferma" refuses it: the metres to be typed over.
    EXPECT_TRUE(f.txtCampo[1]->hasFocus());
    EXPECT_EQ(f.txtCampo[1]->selectedText(), u"---"_s);

    f.txtCampo[1]->setFocus(Qt::TabFocusReason);
    f.txtCampo[0]->setFocus(Qt::BacktabFocusReason);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(prompt.messages().size(), 2);

    // The field lost the focus with the window, which came back to another
    // field (a click in the metres): the next Tab into it is an entering.
    prompt.whileShown = {};
    ASSERT_TRUE(f.txtCampo[1]->hasFocus());
    QFocusEvent via(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(f.txtCampo[0], &via);
    f.txtCampo[0]->setFocus(Qt::BacktabFocusReason);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(prompt.messages().size(), 3);
}

// Declared metres refused by "Conferma" (or Enter in them) are selected
// in their field, to be typed over, not typed after.
TEST_F(FrmSceltaPezzaTest, RefusedMetresAreSelectedToBeTypedOver)
{
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtCampo[0]->setFocus();
    f.txtCampo[1]->setText(u"12a"_s);
    f.cmdOK->click();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(f.txtCampo[1]->hasFocus());
    EXPECT_EQ(f.txtCampo[1]->selectedText(), u"12a"_s);
}

// The menu "Operazione" names what each function key does.
TEST_F(FrmSceltaPezzaTest, MenuNamesTheFunctionKeys)
{
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    auto *menu = f.findChild<QMenu *>(u"cmtTipo"_s);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), u"Operazione"_s);
    QStringList voci;
    for (QAction *a : menu->actions())
        voci << a->text() + u" "_s + a->shortcut().toString();
    EXPECT_EQ(voci, (QStringList{u"Nuova pezza F1"_s, u"Riapertura pezza F2"_s, u"Nuova pezza di scarto F3"_s,
                                 u"Riapertura pezza di scarto F4"_s, u"Seleziona pezza cliente F7"_s}));
}

// The origin search beside the customer piece number is a picture button,
// named by its tool tip, with no caption of its own.
TEST_F(FrmSceltaPezzaTest, OriginSearchIsAPictureOnly)
{
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    EXPECT_EQ(f.windowTitle(), u"NUOVA Pezza da visitare:"_s);
    EXPECT_EQ(f.CmdRicPezzaOrig->text(), QString());
    EXPECT_FALSE(f.CmdRicPezzaOrig->icon().isNull());
    EXPECT_EQ(f.CmdRicPezzaOrig->toolTip(), u"Ricerca la pezza di origine"_s);
}

TEST_F(FrmSceltaPezzaTest, EnterOnAListNeedsASelectedRow)
{
    DatiSceltaPezza d;
    d.ListPezze = {{u"       1      10,00mt  Sc: 1"_s, u"2600001"_s, Amount(1), Amount(0)}};
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    f.show();
    ASSERT_EQ(f.ListPezze->count(), 1);
    f.ListPezze->clearSelection();
    f.ListPezze->setCurrentRow(-1);
    invio(f.ListPezze);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_TRUE(f.isVisible());
}

// By the keys alone the first arrow in a list with no row chosen chooses
// its first row, the one Enter then reopens or joins: the list marks it
// current on entering, and the arrow went on to the second.
TEST_F(FrmSceltaPezzaTest, TheFirstArrowChoosesTheFirstRow)
{
    DatiSceltaPezza d;
    for (const char16_t *p : {u"1", u"2"})
        d.ListPezze << RigaPezzaLista{rigaListaPezze(QString::fromUtf16(p), DbValue(Amount(10)), DbValue(u"1"_s), true),
                                      u"2600001"_s, Amount(1), Amount(0)};
    for (const char16_t *p : {u"9001", u"9002"})
        d.listscarti << RigaPezzaLista{rigaListaScarti(QString::fromUtf16(p), DbValue(Amount(10))), u"2600001"_s,
                                       Amount(9001), Amount(0)};
    ContestoStazione c = ctx();
    CuciPezza cuci(c, hook);
    const QList<RigaSospesa> sospese = {
        {rigaSospesa(u"7001"_s, DbValue(Amount(5))), Amount(7001), Amount(0), QString()},
        {rigaSospesa(u"7002"_s, DbValue(Amount(6))), Amount(7002), Amount(0), QString()}};
    const struct {
        const char *lista;
        bool sospese;         // the suspended-piece dialog, entered by Tab from "Annulla"
        Qt::Key tasto, freccia; // the key that takes the focus there, the arrow
    } casi[] = {{"ListPezze", false, Qt::Key_F2, Qt::Key_Down}, {"listscarti", false, Qt::Key_F4, Qt::Key_Down},
                {"listscarti", false, Qt::Key_F4, Qt::Key_Up},  {"listsosp", true, Qt::Key_Tab, Qt::Key_Down}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.lista);
        SceltaPezza s(c, schermo, d, hook);
        FrmSceltaPezza scelta(s);
        FrmSosp sosp(cuci, sospese);
        QDialog *f = k.sospese ? static_cast<QDialog *>(&sosp) : &scelta;
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        auto *l = f->findChild<QListWidget *>(QString::fromLatin1(k.lista));
        ASSERT_NE(l, nullptr);
        if (k.sospese)
            sosp.CmdAnnulla->setFocus();
        QTest::keyClick(QApplication::focusWidget(), k.tasto);
        ASSERT_TRUE(l->hasFocus());
        QTest::keyClick(l, k.freccia);
        EXPECT_EQ(l->currentRow(), 0);
        EXPECT_EQ(l->selectedItems(), QList<QListWidgetItem *>{l->item(0)});
    }
}

// The choice shows whole what the operator types and reads: the customer's
// piece number up to the thirty characters a piece keeps, the declared
// metres, the rows of both lists, every caption.
TEST_F(FrmSceltaPezzaTest, BoxesAndRowsShowWhole)
{
    DatiSceltaPezza d;
    d.ListPezze = {{rigaListaPezze(u"PZ0012345"_s, DbValue(Amount::fromRaw(99999900)), DbValue(u"1"_s), true),
                    u"2600001"_s, Amount(1), Amount(0)}};
    d.listscarti = {{rigaListaScarti(u"9001"_s, DbValue(Amount::fromRaw(99999900))), u"2600001"_s,
                     Amount(9001), Amount(0)}};
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    f.show();
    QCoreApplication::processEvents();
    for (const QString &numero : {u"PZ0012345"_s, u"PZ-000000000000000000000000000"_s})
        EXPECT_TRUE(test::testoEntra(f.txtCampo[0], numero)) << numero.toStdString();
    EXPECT_TRUE(test::testoEntra(f.txtCampo[1], u"9999,99"_s));
    EXPECT_EQ(test::testiTagliati(&f), QStringList());

    CuciPezza cuci(c, hook);
    FrmSosp sosp(cuci,
                 {{rigaSospesa(u"7001"_s, DbValue(Amount::fromRaw(99999900))), Amount(7001), Amount(0), QString()}});
    sosp.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(test::testiTagliati(&sosp), QStringList());
}

// Tab walks the new piece's fields and its confirmation, then the lists and
// the scrap button left to right, the origin search last; the dialog opens
// on the customer piece number.
TEST_F(FrmSceltaPezzaTest, TabOrderEndsAtTheOriginSearch)
{
    DatiSceltaPezza d;
    ContestoStazione c = ctx();
    SceltaPezza s(c, schermo, d, hook);
    FrmSceltaPezza f(s);
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txtCampo[0]);
    const QList<QWidget *> controlli = {f.txtCampo[0], f.txtCampo[1], f.cmdOK, f.ListPezze,
                                        f.cmdNuovaPzScarto, f.listscarti, f.CmdRicPezzaOrig};
    QStringList ordine;
    QWidget *w = f.txtCampo[0];
    do {
        if (controlli.contains(w))
            ordine << w->objectName();
        w = w->nextInFocusChain();
    } while (w != f.txtCampo[0]);
    EXPECT_EQ(ordine, (QStringList{u"txtCampo_0"_s, u"txtCampo_1"_s, u"cmdOK"_s, u"ListPezze"_s,
                                   u"cmdNuovaPzScarto"_s, u"listscarti"_s, u"CmdRicPezzaOrig"_s}));
}

TEST_F(FrmSceltaPezzaTest, SuspendedDialogEnterWithoutRowDoesNothing)
{
    ContestoStazione c = ctx();
    CuciPezza cuci(c, hook);
    // An empty list, and a row that has the focus but was never selected.
    const QList<QList<RigaSospesa>> elenchi = {
        {}, {{rigaSospesa(u"7001"_s, DbValue(Amount::fromRaw(855000))), Amount(7001), Amount(0), QString()}}};
    for (const QList<RigaSospesa> &righe : elenchi) {
        FrmSosp f(cuci, righe);
        f.show();
        f.listsosp->setFocus();
        QCoreApplication::processEvents();
        invio(f.listsosp);
        EXPECT_TRUE(f.isVisible()) << righe.size();
        EXPECT_TRUE(prompt.messages().isEmpty()) << righe.size();
        f.CmdAnnulla->click();
        EXPECT_FALSE(f.isVisible());
    }
}

// A selected row joins only on Enter: a double click selects it and no
// more, and Annulla after a selection closes the dialog with nothing joined.
TEST_F(FrmSceltaPezzaTest, SuspendedDialogJoinsOnlyOnEnter)
{
    ContestoStazione c = ctx();
    CuciPezza cuci(c, hook);
    const QList<RigaSospesa> righe = {
        {rigaSospesa(u"7001"_s, DbValue(Amount::fromRaw(855000))), Amount(7001), Amount(0), QString()}};
    FrmSosp f(cuci, righe);
    f.show();
    QCoreApplication::processEvents();
    QListWidgetItem *riga = f.listsosp->item(0);
    const QPoint centro = f.listsosp->visualItemRect(riga).center();
    QTest::mouseClick(f.listsosp->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(f.listsosp->viewport(), Qt::LeftButton, {}, centro);
    QCoreApplication::processEvents();
    EXPECT_TRUE(riga->isSelected());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    f.CmdAnnulla->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();

    // Enter on the selected row does try the join (here without a database: told, the dialog stays).
    FrmSosp g(cuci, righe);
    g.show();
    QCoreApplication::processEvents();
    g.listsosp->setCurrentRow(0);
    g.listsosp->item(0)->setSelected(true);
    invio(g.listsosp);
    EXPECT_FALSE(prompt.messages().isEmpty());
    g.CmdAnnulla->click();
}

} // namespace
} // namespace tz
