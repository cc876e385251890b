// The invoicing window offscreen: one instance from the menu's registry
// entry, typed changes running the rules, the document-type question, the
// buttons served by other modules, the list and the grid.
#include "billing/billingarea.h"
#include "billing/frmfattura.h"

#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

class FrmFatturaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerBillingArea);
        globals().CodiceDitta = 1;
        globals().TipoGestionale = u"Gamma"_s;
        globals().NumeroSezioni = 3;
        for (int i = 1; i <= 3; ++i)
            globals().Sezioni[i] = u"Sezione %1"_s.arg(i);
    }
    void TearDown() override
    {
        if (frmFattura *f = frmFattura::aperta())
            delete f;
        globals().CodiceDitta = 0;
        globals().TipoGestionale.clear();
        globals().NumeroSezioni = 0;
        globals().Sezioni = QStringList(21);
        DbTest::TearDown();
    }
    static void scrivi(QLineEdit *e, const QString &testo)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
};

TEST_P(FrmFatturaTest, OneInstanceWithItsTabsAndRules)
{
    QWidget *w = FormRegistry::instance().create(u"frmFattura"_s);
    auto *f = qobject_cast<frmFattura *>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FormRegistry::instance().create(u"frmFattura"_s), w); // the same window again
    EXPECT_EQ(f->windowTitle(), u"Fatturazione dei servizi prestati"_s);
    const QStringList schede = {u"Criterio di selezione"_s, u"Elenco Fatture da emettere"_s,
                                u"Emissione Documenti"_s,   u"Manutenzione Fatture"_s,
                                u"Descrizioni in lingua"_s, u"Parametri"_s};
    ASSERT_EQ(f->SSTab1->count(), schede.size());
    for (int i = 0; i < schede.size(); ++i)
        EXPECT_EQ(f->SSTab1->tabText(i), schede[i]);
    f->show();
    f->Form_Activate();
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtTipoGestionale"_s)->text(), u"Gamma"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtCampo(4)"_s)->text(), u"01/01/2000"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtCampo(6)"_s)->text(), u"01/01/2009"_s);

    // Typing a VAT section runs its rule and the parameter rule after it.
    scrivi(f->controllo<QLineEdit>(u"txtCampo(12)"_s), u"2"_s);
    EXPECT_EQ(f->parametri().txtCampo[12], u"2"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtParametriFTom(0)"_s)->text(), u"002"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtParametriFTom(4)"_s)->text(), u"003"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtSezioneIvaDescr"_s)->text(), u"Sezione 2"_s);
    QTest::mouseClick(f->controllo<QPushButton>(u"cmdSez(0)"_s), Qt::LeftButton);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtCampo(12)"_s)->text(), u"3"_s);
    QTest::mouseClick(f->controllo<QPushButton>(u"cmdSez(0)"_s), Qt::LeftButton);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtCampo(12)"_s)->text(), u"3"_s);

    // The guided frame's closing date spreads over the form.
    scrivi(f->controllo<QLineEdit>(u"txtWizard(0)"_s), u"30/04/2024"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtCampo(7)"_s)->text(), u"30/04/2024"_s);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtContab(0)"_s)->text(), u"30/04/2024"_s);

    // No to the document-type question: the form stays, with its choice.
    {
        ScriptedPromptService prompts;
        prompts.answer(Answer::No);
        QTest::mouseClick(f->controllo<QRadioButton>(u"optTipoDoc(1)"_s), Qt::LeftButton);
        EXPECT_EQ(prompts.lastMessage(), u"Conferma modifica tipo documento ?"_s);
    }
    EXPECT_TRUE(f->controllo<QRadioButton>(u"optTipoDoc(0)"_s)->isChecked());
    EXPECT_FALSE(f->controllo<QRadioButton>(u"optTipoDoc(1)"_s)->isChecked());
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtParamFATT(0)"_s)->text(), u"CLS-FATIMM"_s);
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"DocFatturaSuGestionale"_s), QString());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(frmFattura::aperta(), f);

    // The invoice number changes only through its dialog.
    {
        ScriptedPromptService prompts;
        prompts.answer(Answer::Yes);
        prompts.typeIn(u"7"_s);
        QTest::mouseDClick(f->controllo<QLineEdit>(u"txtContab(1)"_s), Qt::LeftButton);
        EXPECT_EQ(prompts.shown.size(), 2);
    }
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtContab(1)"_s)->text(), u"7"_s);

    // "Esci e&xit" unloads it; the next opening is a fresh load.
    QTest::mouseClick(f->cmdEsci, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFattura::aperta(), nullptr);
    frmFattura *g = frmFattura::istanza();
    EXPECT_EQ(g->parametri().txtCampo[12], QString());
}

TEST_P(FrmFatturaTest, CommandsListAndGrid)
{
    frmFattura *f = frmFattura::istanza();
    {
        // A name with no routine says so; "Registra" reaches the registration,
        // which refuses an empty list before asking anything.
        ScriptedPromptService prompts;
        f->eseguiComando(u"cmdSenzaRoutine"_s);
        EXPECT_EQ(prompts.lastMessage(), u"Funzione non ancora disponibile"_s);
        QTest::mouseClick(f->controllo<QPushButton>(u"cmdRegistra"_s), Qt::LeftButton);
        EXPECT_NE(prompts.lastMessage(), u"Funzione non ancora disponibile"_s);
        EXPECT_NE(prompts.lastMessage(), u"Conferma registrazione fatture nel Gestionale ?"_s);
    }
    int chiamate = 0;
    f->impostaComando(u"cmdInternav(2)"_s, [&] {
        ++chiamate;
        RigaDispo r;
        r[1] = u"T-000001"_s;
        r[3] = u"100"_s;
        r.spunta = true;
        f->lstDispo().append(r);
        f->mostraLstDispo();
    });
    f->parametri().chkUnicoCriterioDDT = true;
    QTest::mouseClick(f->controllo<QPushButton>(u"cmdInternav(2)"_s), Qt::LeftButton);
    EXPECT_EQ(chiamate, 1);
    EXPECT_FALSE(f->parametri().chkOpzNonCons); // the bar's rule ran first
    EXPECT_EQ(f->parametri().txtContab[1], u"1"_s);
    ASSERT_EQ(f->LstDispo->topLevelItemCount(), 1);
    EXPECT_EQ(f->LstDispo->columnCount(), 28);
    EXPECT_EQ(f->LstDispo->topLevelItem(0)->text(0), u"T-000001"_s);
    EXPECT_EQ(f->LstDispo->topLevelItem(0)->checkState(0), Qt::Checked);
    f->LstDispo->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(f->lstDispo()[0].spunta);

    // Forward: the list is emptied and the next tab shown; "Nuovo" back to the first.
    f->mostraTab(1);
    QTest::mouseClick(f->controllo<QPushButton>(u"cmdInternav(6)"_s), Qt::LeftButton);
    EXPECT_EQ(f->tabCorrente(), 2);
    EXPECT_TRUE(f->lstDispo().isEmpty());
    EXPECT_EQ(f->LstDispo->topLevelItemCount(), 0);
    f->parametri().txtWizard[1] = u"100"_s;
    QTest::mouseClick(f->controllo<QPushButton>(u"cmdInternavNuovo(4)"_s), Qt::LeftButton);
    EXPECT_EQ(f->tabCorrente(), 0);
    EXPECT_EQ(f->parametri().txtWizard[1], QString());

    // A wizard hands its invoices over.
    RigaDispo fine;
    fine[1] = u"T "_s;
    fine[2] = u"FINE"_s;
    f->riceviWizard({fine});
    EXPECT_EQ(f->parametri().txtMode, u"Wizard"_s);
    EXPECT_EQ(f->tabCorrente(), 2);
    EXPECT_EQ(f->LstDispo->topLevelItemCount(), 1);
    EXPECT_TRUE(f->isVisible());
    // "Elimina" (disabled on the bar) empties the handed-over list without asking.
    {
        ScriptedPromptService prompts;
        f->cmdInternav_Click(3);
        EXPECT_TRUE(prompts.shown.isEmpty());
    }
    EXPECT_TRUE(f->lstDispo().isEmpty());
    EXPECT_EQ(f->LstDispo->topLevelItemCount(), 0);

    // A double-click on the grid opens the work order of the current row,
    // by its key as the row stores it: of a number kept under both
    // spellings (two work orders), the row's own, not its twin.
    const struct {
        const char16_t *cella, *aperta;
    } righe[] = {
        {u"2400001 ", u"2400001 "}, // an importer's, beside its twin
        {u"2400001", u"2400001"},
        {u"2400002 ", u"2400002 "}, // kept only with the blank
        {u"2400003  ", u"2400003"}, // two blanks: no key's, the number
    };
    auto *m = new QStandardItemModel(0, 2);
    m->setHorizontalHeaderLabels({u"CG16_RAGSOANAG"_s, u"kq01_cod_numero_kq02"_s});
    for (const auto &r : righe)
        m->appendRow({new QStandardItem(u"Rossi"_s), new QStandardItem(QString::fromUtf16(r.cella))});
    f->impostaModelloGriglia(m);
    QStringList aperte;
    f->apriScheda = [&](const QString &n) { aperte << n; };
    f->DataGrid1_DblClick(); // no current row yet
    EXPECT_TRUE(aperte.isEmpty());
    for (int i = 0; i < int(std::size(righe)); ++i) {
        f->DataGrid1->setCurrentIndex(m->index(i, 0));
        f->DataGrid1_DblClick();
        EXPECT_EQ(aperte.value(i), QString::fromUtf16(righe[i].aperta)) << i;
    }
}

TEST_P(FrmFatturaTest, MainMenuShowsTheOneWindow)
{
    frmGest menu;
    QAction *voce = menu.voce(u"mFattura"_s);
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(voce->text(), u"&Fatturazione"_s);
    EXPECT_TRUE(voce->isEnabled());
    voce->trigger();
    frmFattura *f = frmFattura::aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    f->parametri().txtCampo[9] = u"3"_s; // what the user typed stays
    menu.Toolbar1_ButtonClick(u"Fatturazione"_s);
    EXPECT_EQ(frmFattura::aperta(), f);
    EXPECT_EQ(f->parametri().txtCampo[9], u"3"_s);
}

TEST_P(FrmFatturaTest, FocusHighlightAndAccountingCommand)
{
    frmFattura *f = frmFattura::istanza();
    auto *campo = f->controllo<QLineEdit>(u"txtCampo(3)"_s);
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(campo, &entra);
    EXPECT_EQ(campo->palette().color(QPalette::Base), RegoleFattura::GialloFuoco);
    QFocusEvent esce(QEvent::FocusOut);
    QCoreApplication::sendEvent(campo, &esce);
    EXPECT_NE(campo->palette().color(QPalette::Base), RegoleFattura::GialloFuoco);
    EXPECT_EQ(f->controllo<QLineEdit>(u"txtContab(0)"_s)->palette().color(QPalette::Base), RegoleFattura::Grigio);

    auto *comando = f->controllo<QPlainTextEdit>(u"txtComandoRegGest"_s);
    comando->setPlainText(u"imp.exe /ID:3"_s);
    QCoreApplication::sendEvent(comando, &esce);
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s), u"imp.exe /ID:3"_s);

    // A command longer than the settings file reads back is stored and said.
    const QString lungo = u"imp.exe "_s + QString(300, u'x');
    {
        ScriptedPromptService prompts;
        comando->setPlainText(lungo);
        QCoreApplication::sendEvent(comando, &esce);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_TRUE(prompts.lastMessage().contains(u"TarnoZT.ini [Varie] ComandoRegGestionale ne rilegge solo i primi 255"_s))
            << prompts.lastMessage().toStdString();
    }
    EXPECT_EQ(LeggiIni(pathTarnoIni(), u"Varie"_s, u"ComandoRegGestionale"_s), lungo.left(255));
    EXPECT_EQ(comando->toPlainText(), lungo);
}

TZ_INSTANTIATE_DB_TEST(FrmFatturaTest);

} // namespace
} // namespace tz::test
