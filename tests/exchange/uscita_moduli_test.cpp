// Esc on every editing form of the office, with and without unsaved edits
// (the exchange suite links every area these forms live in). Without edits
// Esc does what the form's exit does and closes it; with edits it keeps the
// form open and the edits in it, asking nothing, since none of these exits
// asks; the window's close button likewise. The delivery-note form,
// whose exit asks about the note's edits, is tried with its own tests.
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "exchange/exchangearea.h"
#include "exchange/import/frmdispoin.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "shipping/ddt/registri/frmregistri.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/shippingarea.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "workorders/frmgesttarno.h"
#include "workorders/workordersarea.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

void registraAree()
{
    registerWorkordersArea();
    registerShippingArea();
    registerExchangeArea();
}

// One editing form: how it is made, brought to where the clerk edits, and
// edited (the box that then holds the focus and the text typed into it).
struct ModuloInModifica {
    const char *nome;
    std::function<QDialog *(const QString &conn)> crea;
    std::function<void(QDialog *)> prepara;
    std::function<QLineEdit *(QDialog *)> casella;
};

QList<ModuloInModifica> moduli()
{
    return {
        {"frmGestTarno", [](const QString &c) -> QDialog * { return new frmGestTarno({}, nullptr, c); },
         // "&Nuovo": a fresh order in edit mode.
         [](QDialog *d) { static_cast<frmGestTarno *>(d)->cmdInternav[4]->click(); },
         [](QDialog *d) { return static_cast<frmGestTarno *>(d)->txtCampo(5); }},
        {"frmDispoIN", [](const QString &) -> QDialog * { return new frmDispoIN; }, [](QDialog *) {},
         [](QDialog *d) { return static_cast<frmDispoIN *>(d)->txtCampo[2]; }},
        {"FrmPackList", [](const QString &c) -> QDialog * { return new FrmPackList(nullptr, c); },
         // A list being composed: work orders listed on the second page.
         [](QDialog *d) {
             auto *f = static_cast<FrmPackList *>(d);
             auto *riga = new QTreeWidgetItem(f->LstDispo, {QString(), u"2600001"_s});
             riga->setCheckState(0, Qt::Unchecked);
             f->TabSele->setCurrentIndex(1);
         },
         // Its notes; a tick on a work order counts alike.
         [](QDialog *d) { return static_cast<FrmPackList *>(d)->TxtNote; }},
        {"FrmVettori", [](const QString &) -> QDialog * { return new FrmVettori; },
         // "&Nuovo" and a code: a new carrier shown in edit mode.
         [](QDialog *d) {
             auto *f = static_cast<FrmVettori *>(d);
             f->cmdInternav[3]->click();
             f->txtCampo[0]->setText(u"TNT"_s);
             f->cmdCercaCodice();
         },
         [](QDialog *d) { return static_cast<FrmVettori *>(d)->txtCampo[1]; }},
        {"FrmDestina", [](const QString &) -> QDialog * { return new FrmDestina; },
         // "&Nuovo": a new destination, written at once with its code.
         [](QDialog *d) { static_cast<FrmDestina *>(d)->cmdInternav[3]->click(); },
         [](QDialog *d) { return static_cast<FrmDestina *>(d)->txtCampo[1]; }},
    };
}

class UscitaModuli : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registraAree);
        globals().UtenteWindows = u"tester"_s;
        dialoghi = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        dialoghi.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<QDialog> apri(const ModuloInModifica &m)
    {
        std::unique_ptr<QDialog> d(m.crea(conn()));
        d->show();
        QCoreApplication::processEvents();
        m.prepara(d.get());
        QCoreApplication::processEvents();
        return d;
    }
    ScriptedPromptService prompt;
    std::unique_ptr<ScriptedDialogs> dialoghi;
};

TEST_P(UscitaModuli, EscWithoutEditsLeavesAsTheExitDoes)
{
    for (const ModuloInModifica &m : moduli()) {
        SCOPED_TRACE(m.nome);
        std::unique_ptr<QDialog> d = apri(m);
        ASSERT_TRUE(d->isVisible());
        ASSERT_NE(GuardiaUscita::di(d.get()), nullptr);
        EXPECT_FALSE(GuardiaUscita::di(d.get())->modifiche());
        QLineEdit *casella = m.casella(d.get());
        casella->setFocus();
        QTest::keyClick(casella, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(prompt.messages(), QStringList());
}

TEST_P(UscitaModuli, EscAndTheCloseButtonKeepUnsavedEdits)
{
    for (const ModuloInModifica &m : moduli()) {
        SCOPED_TRACE(m.nome);
        std::unique_ptr<QDialog> d = apri(m);
        QLineEdit *casella = m.casella(d.get());
        casella->setFocus();
        QTest::keyClicks(casella, u"27"_s);
        const QString scritto = casella->text();
        ASSERT_TRUE(GuardiaUscita::di(d.get())->modifiche());

        QTest::keyClick(casella, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->isVisible());
        chiudiFinestra(d.get());
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(casella->text(), scritto);
    }
    EXPECT_EQ(prompt.messages(), QStringList());
}

TZ_INSTANTIATE_DB_TEST(UscitaModuli);

} // namespace
} // namespace tz::test
