// The exit guard of editing forms: Esc and the window's close button follow
// the form's own exit, and never drop unsaved edits without its question.
#include "platform/ui/uscitaform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

// A form with one box and a read-only one; its exit counts its runs and
// closes the form only when told to (as an exit that asks and hears "No"
// would not).
struct Modulo {
    QDialog form;
    QLineEdit *casella = new QLineEdit(&form);
    QLineEdit *soloLettura = new QLineEdit(&form);
    GuardiaUscita *guardia = nullptr;
    int uscite = 0;
    bool uscitaChiude = true;

    Modulo()
    {
        auto *l = new QVBoxLayout(&form);
        l->addWidget(casella);
        l->addWidget(soloLettura);
        soloLettura->setReadOnly(true);
        casella->setText(u"caricato"_s);
        guardia = new GuardiaUscita(&form, [this] {
            ++uscite;
            if (uscitaChiude)
                form.reject();
        });
        guardia->segui({&form});
        form.show();
        casella->setFocus();
    }
};

enum class Via { Esc, ChiusuraFinestra };

// The window manager's close button: a close event from the window system.
void chiudiFinestra(QWidget *w)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify() keeps the mark that sendEvent() would clear.
    QCoreApplication::instance()->notify(w, &e);
}

struct Caso {
    const char *nome;
    bool modifica;
    bool uscitaChiede;
    Via via;
    int usciteAttese;
    bool apertoDopo;
    bool chiusuraEsce = false;
};

class GuardiaUscitaCasi : public testing::TestWithParam<Caso> {};

TEST_P(GuardiaUscitaCasi, EscAndCloseFollowTheFormsExit)
{
    const Caso c = GetParam();
    Modulo m;
    m.guardia->setUscitaChiede(c.uscitaChiede);
    m.guardia->setChiusuraEsce(c.chiusuraEsce);
    if (c.modifica)
        QTest::keyClicks(m.casella, u"X"_s);
    // What the program writes in a read-only box is no edit of the clerk's.
    m.soloLettura->setText(u"calcolato"_s);
    ASSERT_EQ(m.guardia->modifiche(), c.modifica);

    if (c.via == Via::Esc) {
        // From the focused box, as the clerk presses it.
        QTest::keyClick(m.casella, Qt::Key_Escape);
    } else {
        chiudiFinestra(&m.form);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m.uscite, c.usciteAttese);
    EXPECT_EQ(m.form.isVisible(), c.apertoDopo);
    EXPECT_EQ(m.casella->text(), c.modifica ? u"caricatoX"_s : u"caricato"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, GuardiaUscitaCasi,
    testing::Values(
        // No edits: Esc is the exit; the close button closes as a dialog does.
        Caso{"EscSenzaModifiche", false, false, Via::Esc, 1, false},
        Caso{"ChiusuraSenzaModifiche", false, false, Via::ChiusuraFinestra, 0, false},
        // Edits and an exit that asks nothing: both are refused.
        Caso{"EscConModifiche", true, false, Via::Esc, 0, true},
        Caso{"ChiusuraConModifiche", true, false, Via::ChiusuraFinestra, 0, true},
        // Edits and an exit with its question: both run the exit.
        Caso{"EscConModificheUscitaChiede", true, true, Via::Esc, 1, false},
        Caso{"ChiusuraConModificheUscitaChiede", true, true, Via::ChiusuraFinestra, 1, false},
        // The close button is the form's way out: Esc is refused over edits,
        // the close button closes and drops them.
        Caso{"EscConModificheChiusuraEsce", true, false, Via::Esc, 0, true, true},
        Caso{"ChiusuraConModificheChiusuraEsce", true, false, Via::ChiusuraFinestra, 0, false, true}),
    [](const testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

TEST(GuardiaUscita, AnExitThatKeepsTheFormOpenKeepsTheEdits)
{
    Modulo m;
    m.guardia->setUscitaChiede(true);
    m.uscitaChiude = false; // the clerk answers the exit's question by staying
    QTest::keyClicks(m.casella, u"X"_s);
    QTest::keyClick(m.casella, Qt::Key_Escape);
    chiudiFinestra(&m.form);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.uscite, 2);
    EXPECT_TRUE(m.form.isVisible());
    EXPECT_EQ(m.casella->text(), u"caricatoX"_s);
}

TEST(GuardiaUscita, ASaveOrALoadMakesTheShownValuesTheStoredOnes)
{
    Modulo m;
    auto *lista = new QTreeWidget(&m.form);
    auto *riga = new QTreeWidgetItem(lista, {u"1"_s});
    riga->setCheckState(0, Qt::Unchecked);
    m.guardia->segui({lista});
    riga->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(m.guardia->modifiche());
    m.guardia->segnaSalvato();
    EXPECT_FALSE(m.guardia->modifiche());
    // Typed back as it was stored: nothing to lose.
    m.casella->setText(u"altro"_s);
    m.casella->setText(u"caricato"_s);
    EXPECT_FALSE(m.guardia->modifiche());
    EXPECT_EQ(GuardiaUscita::di(&m.form), m.guardia);
}

TEST(GuardiaUscita, TheFormsOwnCloseIsNotStopped)
{
    // An exit that calls close() (and accept, reject) goes through even
    // with edits: the guard stops only the window manager's close.
    Modulo m;
    QTest::keyClicks(m.casella, u"X"_s);
    m.form.close();
    EXPECT_FALSE(m.form.isVisible());
}

} // namespace
} // namespace tz
