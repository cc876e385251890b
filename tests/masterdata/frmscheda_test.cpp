#include "masterdata/frmscheda.h"

#include "core/argomentiform.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "quality/qualityarea.h"
#include "reports/lists/registrazione.h"
#include "workorders/workordersarea.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace tz::masterdata {
namespace {

using namespace Qt::StringLiterals;

void frmTestAree()
{
    registerCoreArea();
    registerQualityArea();
    reports::registerReportLayouts();
    registerWorkordersArea();
    registerMasterdataArea();
}

class FrmSchedaTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&frmTestAree);
        PromptService::setCurrent(&m_prompt);
    }
    void TearDown() override
    {
        PromptService::setCurrent(nullptr);
        DbTest::TearDown();
    }
    ScriptedPromptService m_prompt;
};

// Each form opens by its name, in search mode, with its codes editable and
// its data fields locked.
TEST_P(FrmSchedaTest, OgniFormaSiApreInRicerca)
{
    for (const ProfiloScheda &p : profiliSchede()) {
        SCOPED_TRACE(p.nome.toStdString());
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(p.nome));
        auto *f = qobject_cast<FrmScheda *>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), p.titolo);
        EXPECT_FALSE(f->codice2()->isReadOnly());
        for (QLineEdit *e : f->campi())
            EXPECT_TRUE(e->isReadOnly());
        EXPECT_NE(f->pulsante(u"&Registra"_s), nullptr);
        EXPECT_EQ(f->pulsante(u"&Duplica"_s) != nullptr, p.duplica);
        EXPECT_EQ(f->pulsante(u"&Stampa"_s) != nullptr, !p.stampaLayout.isEmpty());
        EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    }
}

// Leaving the code looks it up; Esc keeps unsaved edits; a save keeps the
// record shown, after which Esc closes.
TEST_P(FrmSchedaTest, ArticoloDalloSchermo)
{
    FrmScheda f(*profiloScheda(u"FrmArt"_s), conn());
    f.show();
    m_prompt.answer(Answer::Yes);
    f.codice1()->setText(u"5"_s);
    f.codice2()->setText(u"A1"_s);
    emit f.codice2()->editingFinished();
    ASSERT_EQ(m_prompt.messages().size(), 1);
    EXPECT_TRUE(f.codice2()->isReadOnly());
    EXPECT_FALSE(f.campi().first()->isReadOnly());
    f.campi().first()->setText(u"Raso"_s);
    // The field taking the focus is pale yellow, the locked codes grey.
    f.activateWindow();
    f.campi().first()->setFocus();
    QCoreApplication::processEvents();
    if (f.campi().first()->hasFocus())
        EXPECT_EQ(f.campi().first()->palette().color(QPalette::Base), QColor(253, 245, 174));
    EXPECT_EQ(f.codice2()->palette().color(QPalette::Base), QColor(224, 224, 224));
    m_prompt.answer(Answer::No);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_TRUE(f.isVisible()) << "unsaved edits stay";
    EXPECT_EQ(m_prompt.lastMessage(), u"Le modifiche non registrate andranno perse. Uscire comunque?"_s);
    m_prompt.answer(Answer::No);
    f.pulsante(u"Esci e&xit"_s)->click();
    EXPECT_TRUE(f.isVisible());
    f.pulsante(u"&Registra"_s)->click();
    EXPECT_EQ(f.campi().first()->text(), u"Raso"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE FROM KQ13_ARTICOLI WHERE KQ13_CODART = ?"_s, {u"A1"_s}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"Raso"_s);
    GuardiaUscita::di(&f)->premiEsc();
    EXPECT_FALSE(f.isVisible());
}

// A group typed before its code asks nothing and leaves the codes open; the
// code then finds the defect.
TEST_P(FrmSchedaTest, GruppoPrimaDelCodice)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_GrpDif, KQ08_CodDif, KQ08_DESC_DIF) "
                       "VALUES ('ABUC', 'A', 'BUC', 'Buco')"_s));
    FrmScheda f(*profiloScheda(u"FrmGestDife"_s), conn());
    f.show();
    f.activateWindow();
    f.codice1()->setText(u"A"_s);
    // The user moves on to the code: the group's look-up keeps the focus there.
    f.codice2()->setFocus();
    QCoreApplication::processEvents();
    emit f.codice1()->editingFinished();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    EXPECT_FALSE(f.codice2()->isReadOnly());
    if (QApplication::focusWidget())
        EXPECT_EQ(QApplication::focusWidget(), f.codice2());
    f.codice2()->setText(u"BUC"_s);
    emit f.codice2()->editingFinished();
    EXPECT_TRUE(m_prompt.messages().isEmpty()) << m_prompt.lastMessage().toStdString();
    EXPECT_EQ(f.campi().first()->text(), u"Buco"_s);
    EXPECT_TRUE(f.codice1()->isReadOnly());
}

// Opened by the work-order form with both codes: the record is offered at
// once, and a save hands the article code back and closes the window.
TEST_P(FrmSchedaTest, DallaDisposizione)
{
    m_prompt.answer(Answer::Yes);
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(
        u"FrmArt"_s, componiArgomenti({{u"cliente"_s, u"7"_s}, {u"articolo"_s, u"ZZ 1"_s}, {u"lblProv"_s, u"DISPO"_s}})));
    auto *f = qobject_cast<FrmScheda *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_prompt.messages(), QStringList{u"L'articolo richiesto non esiste. Si desidera inserirlo?"_s});
    f->campi().first()->setText(u"Popeline"_s);
    f->pulsante(u"&Registra"_s)->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->property(ProprietaRitorno).toString(), u"ZZ 1"_s);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ13_DESCRIZIONE FROM KQ13_ARTICOLI WHERE KQ13_CODCLI = 7"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).text(), u"Popeline"_s);
}

TZ_INSTANTIATE_DB_TEST(FrmSchedaTest);

} // namespace
} // namespace tz::masterdata
