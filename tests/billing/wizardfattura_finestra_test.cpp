// The invoicing wizards' windows offscreen, on both engines: the fields,
// buttons and tree of each wizard, its searches and calendars, and one
// window per wizard.
#include "wizardfatturatest.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class WizardFatturaFinestraTest : public wizardfatturatest::WizardFatturaTest {};

TEST_P(WizardFatturaFinestraTest, WindowOffscreen)
{
    ParametriFattura parametri;
    LstDispo ricevute;
    int consegne = 0;
    collegaFatturaWizard({[&]() -> ParametriFattura & { return parametri; },
                          [&](const LstDispo &l) {
                              ricevute = l;
                              ++consegne;
                          }});
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"frmFatturaWizardDDT"_s));
    auto *f = qobject_cast<frmFatturaWizardDDT *>(w.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"Fattura Wizard - Generazione Fattura Guidata per Pezza"_s);
    const std::unique_ptr<QWidget> perCliente(FormRegistry::instance().create(u"frmFatturaWizard"_s));
    EXPECT_NE(qobject_cast<frmFatturaWizard *>(perCliente.get()), nullptr);

    f->apri({u"31/03/2024"_s, u"1005"_s, u"2000"_s, u"31/03/2024"_s});
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->txtWizard[1]->text(), u"1005"_s);
    EXPECT_EQ(f->txtWizard[2]->text(), u"2000"_s);
    EXPECT_EQ(f->lbldescliWiz[0]->text(), u"Rossi Tessuti"_s);

    f->cmdAggiorna->click();
    QAbstractItemModel *m = f->TreeView1->model();
    ASSERT_EQ(m->rowCount(), 1); // only customer 1005
    const QModelIndex nota12 = m->index(2, 0, m->index(0, 0));
    EXPECT_TRUE(m->data(nota12).toString().startsWith(u"ddt: 12"_s));
    const QModelIndex dispo = m->index(0, 0, nota12);
    ASSERT_TRUE(m->setData(nota12, Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m->setData(dispo, Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m->setData(m->index(1, 0, dispo), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(m->data(m->index(1, 0, dispo), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(m->flags(dispo) & Qt::ItemIsUserCheckable);

    f->cmdStampaBozza->click();
    EXPECT_TRUE(f->txtLog->toPlainText().contains(u" ... 00000003"_s));
    EXPECT_EQ(consegne, 0);

    f->cmdGeneraFatture->click();
    EXPECT_EQ(consegne, 1);
    EXPECT_EQ(parametri.txtMode, u"Wizard"_s);
    ASSERT_EQ(ricevute.size(), 5); // separator, head, one piece, its total, end
    EXPECT_EQ(ricevute[2][26], u"00000001"_s);
    EXPECT_EQ(ricevute[3][22], u"1"_s);
    EXPECT_EQ(f->ultimaConsegna().size(), 5);

    // A day that is not a date: said, and the tree stays.
    {
        ScriptedPromptService prompt;
        f->txtWizard_Change(0, u"99/99/2024"_s);
        f->cmdAggiorna->click();
        EXPECT_EQ(prompt.messages().size(), 1);
    }
    EXPECT_EQ(m->rowCount(), 1);

    // A read that fails while the tree is filled: said as a list that may
    // be incomplete, with what was added so far (here nothing), and the
    // preview ends as usual.
    f->txtWizard_Change(0, u"31/03/2024"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTRO"_s));
    {
        ScriptedPromptService prompt;
        f->cmdAggiorna->click();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text,
                  u"Si è verificato un errore nella creazione della lista. L'elenco potrebbe non essere completo"_s);
        EXPECT_EQ(prompt.shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(prompt.shown[0].icon, Icon::None);
        EXPECT_EQ(prompt.shown[0].title, QString());
    }
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ12_ALTRO RENAME TO KQ12_CliNorm"_s));
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(f->txtGuida->text(), u"Ora è possibile includere o escludere elementi dalla fatturazione."_s);
    collegaFatturaWizard({});
}

TEST_P(WizardFatturaFinestraTest, SearchAndCalendarButtons)
{
    frmFatturaWizard f;
    ScriptedDialogs dialoghi;
    dialoghi.scegli(u"1005"_s);
    f.CmdRicCliWiz[1]->click();
    EXPECT_EQ(f.txtWizard[1]->text(), QString());
    EXPECT_EQ(f.txtWizard[2]->text(), u"1005"_s);
    EXPECT_EQ(f.lbldescliWiz[1]->text(), u"Rossi Tessuti"_s);
    // Left without a choice: nothing changes.
    f.CmdRicCliWiz[0]->click();
    EXPECT_EQ(f.txtWizard[1]->text(), QString());
    dialoghi.scegliData(u"15/04/2024"_s);
    f.CmdRicDataFinoAlGG->click();
    EXPECT_EQ(f.txtWizard[0]->text(), u"15/04/2024"_s);
    EXPECT_EQ(f.txtWizard[3]->text(), u"15/04/2024"_s);
    dialoghi.scegliData(u"14/04/2024"_s);
    f.cmdDataFatt->click();
    EXPECT_EQ(f.txtWizard[3]->text(), u"14/04/2024"_s);
    EXPECT_TRUE(f.lblAvvisi->text().startsWith(u"Attenzione si fattureranno lavori eseguiti fino al 15/04/2024"_s));
    // Typing runs the same rules.
    f.txtWizard[1]->setText(u"1010"_s);
    emit f.txtWizard[1]->textEdited(u"1010"_s);
    EXPECT_EQ(f.txtWizard[2]->text(), u"1010"_s);
}

// The invoicing form's buttons reach one window per wizard, shown again
// with the new texts; the tree it holds stays until the next preview.
TEST_P(WizardFatturaFinestraTest, OneWindowPerWizard)
{
    frmFatturaWizardBase *a = apriFatturaWizard(ProfiloWizard::PerCliente, {u"31/03/2024"_s, {}, {}, {}});
    a->cmdAggiorna_Click();
    ASSERT_EQ(a->albero()->radici().size(), 2u);
    frmFatturaWizardBase *b = apriFatturaWizard(ProfiloWizard::PerCliente, {u"31/03/2024"_s, u"1010"_s, {}, {}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->txtWizard[1]->text(), u"1010"_s);
    EXPECT_EQ(b->albero()->radici().size(), 2u);
    frmFatturaWizardBase *c = apriFatturaWizard(ProfiloWizard::PerBolla, {u"31/03/2024"_s, {}, {}, {}});
    EXPECT_NE(c, a);
    EXPECT_NE(qobject_cast<frmFatturaWizardDDT *>(c), nullptr);
    delete a;
    delete c;
}

TZ_INSTANTIATE_DB_TEST(WizardFatturaFinestraTest);

} // namespace
} // namespace tz::test
