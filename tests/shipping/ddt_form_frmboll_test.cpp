// The delivery-note form offscreen: its load, its pages and the handlers
// that only move between them or show and hide controls, the new-note list,
// the loading of a note onto the note page and the saving of that page, and
// the "v" button to the destinations' master data.
#include "shipping/ddt/form/frmboll.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/programfolder.h"
#include "platform/regional.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// The layouts declare the columns they read of the accounting stand-ins.
void ddtFormAree()
{
    reports::registerReportLayouts();
    registerShippingArea();
}

class FrmBollForm : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ddtFormAree);
        dialoghi = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        dialoghi.reset();
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    int64_t lista(const QString &numero, const QString &nBolla, const QString &annoB)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, numero},
                                                    {u"KQ04_ANNO"_s, u"2025"_s},
                                                    {u"KQ04_DATA"_s, QDate(2025, 3, 1)},
                                                    {u"KQ04_DESTINATAR"_s, u"100"_s},
                                                    {u"KQ04_N_BOLLA"_s, nBolla},
                                                    {u"KQ04_ANNO_B"_s, annoB}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    // Note 7/2025 with one list and two pieces; two free lists.
    void nota()
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D1"_s},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CODDES"_s, u"STUDIO ZETRA S.R.L."_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s}});
        const int64_t l = lista(u"1"_s, u"7"_s, u"2025"_s);
        for (int p = 1; p <= 2; ++p)
            scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s},
                                     {u"KQ02_COD_PROG"_s, p},
                                     {u"KQ02_NUM_PEZZA"_s, p},
                                     {u"KQ02_MT_LORDI"_s, 10},
                                     {u"KQ02_PESO_NETTO"_s, 5},
                                     {u"KQ02_NUM_PACKL_KQ04"_s, l}});
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s},
                                       {u"KQ16_ANNO"_s, u"2025"_s},
                                       {u"KQ16_DATA"_s, QDate(2025, 3, 3)},
                                       {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s},
                                       {u"KQ16_VETTORE1"_s, u"BRT\rVIA A"_s},
                                       {u"KQ16_SPEDIRE"_s, u"S"_s},
                                       {u"KQ16_PORTO"_s, 0},
                                       {u"KQ16_TRASPORTO"_s, 0}});
        lista(u"2"_s, u"0"_s, QString());
        lista(u"RNL3"_s, u"0"_s, QString());
    }
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }
    void zerirad(const QString &sez, const QString &k, const QString &v) { ScriviIni(pathZeriradIni(), sez, k, v); }

    ScriptedPromptService prompt;
    std::unique_ptr<ScriptedDialogs> dialoghi;
};

TEST_P(FrmBollForm, LoadShowsTheStartPageWithTheCurrentYear)
{
    for (const QString &mail : {u"s"_s, u"S"_s}) {
        SCOPED_TRACE(mail.toStdString());
        zerirad(u"Varie"_s, u"MailBolla"_s, mail);
        FrmBoll f;
        const QString anno = QString::number(QDate::currentDate().year());
        EXPECT_EQ(f.windowTitle(), u"Gestione bolle"_s);
        EXPECT_EQ(f.TabSele->currentIndex(), 0);
        EXPECT_EQ(f.txtCampo[1]->text(), anno);
        EXPECT_EQ(f.txtCampo[2]->text(), anno);
        EXPECT_EQ(!f.chkPDFMail->isHidden(), mail == u"s");
        EXPECT_TRUE(f.chkPDF->isChecked());
        EXPECT_TRUE(f.chkcom->isChecked());
        EXPECT_TRUE(f.OpModulo[0]->isChecked());
        EXPECT_TRUE(f.optPorto[1]->isChecked());
        EXPECT_TRUE(f.optTrasportoCura[1]->isChecked());
        EXPECT_TRUE(f.chkEsportaBolla->isEnabled());
        EXPECT_FALSE(f.chkEsportaBolla->isChecked());
        EXPECT_FALSE(!f.frmSCR->isHidden());
        EXPECT_EQ(f.rif(4), u"ROTOLI DI TESSUTO"_s);
        EXPECT_EQ(f.rif(6), u"RESO LAVORATO"_s);
        // "Tipo Stampa": "Definitiva", fixed.
        const auto *tipo = f.findChild<QGroupBox *>(u"frmTipoStampa"_s);
        ASSERT_TRUE(tipo);
        EXPECT_EQ(tipo->title(), u"Tipo Stampa"_s);
        EXPECT_FALSE(tipo->isEnabled());
        QStringList opzioni;
        for (int i = 0; i < 3; ++i) {
            const auto *o = tipo->findChild<QRadioButton *>(u"optTipoStampa_%1"_s.arg(i));
            ASSERT_TRUE(o);
            opzioni << o->text() + (o->isChecked() ? u"*"_s : QString());
        }
        EXPECT_EQ(opzioni, (QStringList{u"Prestampa"_s, u"Definitiva*"_s, u"Ristampa"_s}));
    }
    EXPECT_TRUE(FormRegistry::instance().hasForm(u"FrmBoll"_s));

    // The window fits a 1366x720 screen with its title bar and the panel:
    // the note page, the tallest, scrolls.
    FrmBoll f;
    f.show();
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_LE(f.minimumSizeHint().height(), 720 - 40);
}

// Beside the customer of a new note and the destination code: the names,
// the code read as a number; with NoAna "S" both stay empty.
TEST_P(FrmBollForm, NamesBesideTheCodesFollowNoAna)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 31}, {u"CG16_RAGSOANAG"_s, u"ROSSI SRL"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_CODICE_CG16"_s, 31}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 4}, {u"KQ37_RAGSOC"_s, u"MAGAZZINO"_s}});
    zerirad(u"Varie"_s, u"Destina"_s, u"S"_s);
    for (const QString &noAna : {QString(), u"S"_s}) {
        SCOPED_TRACE(noAna.toStdString());
        ScriviIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s, noAna);
        FrmBoll f;
        f.txtCampo[0]->setText(u"00100"_s);
        f.setRif(3, u"4"_s);
        EXPECT_EQ(f.lbldescli1->text(), noAna.isEmpty() ? u"ROSSI SRL"_s : QString());
        EXPECT_EQ(f.lbldescli2->text(), noAna.isEmpty() ? u"MAGAZZINO"_s : QString());
    }
}

TEST_P(FrmBollForm, LayoutOptionsShowTheirSwitches)
{
    FrmBoll f;
    const struct {
        int opzione;
        bool greggi, fat2, soloCli, dispoCli;
    } casi[] = {
        {0, true, true, true, false}, {1, false, false, false, false}, {2, true, false, false, false},
        {3, false, false, false, true}, {4, false, false, false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.opzione);
        f.OpModulo[c.opzione]->click();
        EXPECT_EQ(!f.chkgreggi->isHidden(), c.greggi);
        EXPECT_EQ(!f.chkfat2->isHidden(), c.fat2);
        EXPECT_EQ(!f.chkSoloCli->isHidden(), c.soloCli);
        EXPECT_EQ(!f.chkDispoCli->isHidden(), c.dispoCli);
    }
    EXPECT_EQ(f.moduloScelto(), bolle::Modulo::OrdineCliente);
}

TEST_P(FrmBollForm, OtherDataFrameAndPageMoves)
{
    FrmBoll f;
    f.cmdEsegue_Click(2);
    EXPECT_TRUE(!f.frmSCR->isHidden());
    EXPECT_EQ(f.cmdEsegue[2]->text(), u"Altre righe"_s);
    f.cmdEsegue_Click(2);
    EXPECT_FALSE(!f.frmSCR->isHidden());
    EXPECT_EQ(f.cmdEsegue[2]->text(), u"Altri dati"_s);

    const struct {
        QPushButton *FrmBoll::*bottone;
        int da, a;
    } casi[] = {{&FrmBoll::cmdRista, 0, 2}, {&FrmBoll::cmdTab2, 0, 2}, {&FrmBoll::CmdIndietro2, 1, 0},
                {&FrmBoll::cmdTorna2, 2, 0}};
    for (const auto &c : casi) {
        f.TabSele->setCurrentIndex(c.da);
        (f.*c.bottone)->click();
        EXPECT_EQ(f.TabSele->currentIndex(), c.a);
    }
}

TEST_P(FrmBollForm, NewNoteListsTheCustomersPackingLists)
{
    nota();
    FrmBoll f;
    f.cmdAvanti1_Click();
    EXPECT_EQ(messaggi(), QStringList{u"E' necessario selezionare un cliente"_s});
    EXPECT_EQ(f.TabSele->currentIndex(), 0);

    f.txtCampo[0]->setText(u"100"_s);
    f.cmdAvanti1_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 1);
    ASSERT_EQ(f.LstDispo->topLevelItemCount(), 2);
    EXPECT_EQ(f.LstDispo->topLevelItem(0)->text(0), u"2"_s);
    EXPECT_EQ(f.LstDispo->topLevelItem(1)->text(0), u"RNL3"_s);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(f.LstDispo->topLevelItem(i)->checkState(0), Qt::Checked);
    f.CmdDesel1_Click();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(f.LstDispo->topLevelItem(i)->checkState(0), Qt::Unchecked);
    f.cmdSel1_Click();
    EXPECT_EQ(f.LstDispo->topLevelItem(1)->checkState(0), Qt::Checked);
}

TEST_P(FrmBollForm, LoadingANoteFillsThePageAndPrintSavesIt)
{
    nota();
    zerirad(u"Portale"_s, u"DDT"_s, m_folder->path() + u"/DDT"_s);
    zerirad(u"Varie"_s, u"MailBolla"_s, u"s"_s);
    ScriviIni(pathTarnoIni(), u"Varie"_s, u"NomeDitta"_s, u"Dorvalin Tessile"_s);
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &n, const QString &a) {
        mail << pdf << n << a;
    };
    ASSERT_TRUE(
        Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_PESONETTO = 1234.5, KQ16_PESOLORDO = 1240.125"_s));
    f.txtCampo[4]->setText(u" 7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    // The weights as the page shows them.
    EXPECT_EQ(f.rif(9), u"1.234,50"_s);
    EXPECT_EQ(f.rif(10), u"1.240,13"_s);
    EXPECT_FALSE(f.haModificheNonSalvate());
    // Tabbing through the net weight keeps it.
    f.txtRifBolla_Validate(9);
    EXPECT_EQ(f.rif(9), u"1234,5"_s);
    EXPECT_FALSE(f.haModificheNonSalvate());
    EXPECT_EQ(f.txtPkgList[0]->text(), u"7"_s);
    EXPECT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
    EXPECT_EQ(f.txtPdfPortale->text(), m_folder->path() + u"/DDT2025-000007.pdf"_s);
    EXPECT_EQ(f.txtDecodDestinatario->text(), u"STUDIO ZETRA S.R.L."_s);
    // The Dorvalin preset for that recipient.
    EXPECT_EQ(f.moduloScelto(), bolle::Modulo::PerPackingList);
    EXPECT_TRUE(f.ChcFor->isChecked()); // no customer parameters
    EXPECT_FALSE(f.chkfat2->isChecked());
    EXPECT_FALSE(f.chkartcli->isChecked());
    EXPECT_TRUE(f.chkSped->isChecked());
    EXPECT_EQ(f.rif(7), u"BRT\rVIA A"_s);
    EXPECT_TRUE(f.optPorto[0]->isChecked());
    EXPECT_TRUE(f.optTrasportoCura[0]->isChecked());

    // Typed numbers.
    f.setRif(9, u"3.25"_s);
    f.txtRifBolla_Validate(9);
    EXPECT_EQ(f.rif(9), u"3,25"_s);
    f.txtdati[0]->setText(u"04/03/2025"_s);

    // "Stampa" with "Reso a for." and "Invia mail": the page is stored, the
    // layout still missing is told, then page 2 and the mailing.
    f.chkSped->click();
    f.chkFor->setChecked(true);
    f.optPorto[1]->setChecked(true);
    f.chkPDFMail->setChecked(true);
    prompt.shown.clear();
    f.cmdEsegue_Click(0);
    EXPECT_EQ(f.TabSele->currentIndex(), 2);
    EXPECT_EQ(messaggi(), QStringList{u"Layout ActBollaPL non ancora disponibile"_s});
    EXPECT_EQ(mail, (QStringList{m_folder->path() + u"/DDT2025-000007.pdf"_s, u"7"_s, u"2025"_s}));
    const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(t && t->size() == 1);
    EXPECT_EQ(t->first().testo(u"KQ16_PESONETTO"_s), u"3,25"_s);
    // The gross weight, left untouched, keeps the decimals it was shown without.
    EXPECT_EQ(NullInValuta(t->first().valori.value(u"KQ16_PESOLORDO"_s)), Amount::fromRaw(12401250));
    EXPECT_EQ(t->first().testo(u"KQ16_PORTO"_s), u"1"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_TRASPORTO"_s), u"0"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_SPEDIRE"_s), u""_s);
    EXPECT_FALSE(t->first().valori.value(u"KQ16_SPEDIRE"_s).isNull()); // cleared: an empty text
    EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s), u"RESO A FORNITORE"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_DATAC"_s), u"04/03/2025"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_VETTORE1"_s), u"BRT\rVIA A"_s);
    EXPECT_EQ(t->first().testo(u"KQ16_NOTE"_s), u"Reso a fornitore per nome e conto di STUDIO ZETRA S.R.L.\r"_s);
}

// A page whose save fails is neither printed, shown as rows nor mailed:
// the note on paper, in the portal and in the mail would not be what the
// page shows (here another office deleted the note and gave its number to
// a new one meanwhile). The page keeps what was typed.
TEST_P(FrmBollForm, APageThatCannotBeSavedIsNotPrinted)
{
    nota();
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    int griglie = 0;
    f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &) { ++griglie; };
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &, const QString &) { mail << pdf; };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    Query q(conn());
    ASSERT_TRUE(q.exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}, {u"KQ16_NOTE"_s, u"altra bolla"_s}});
    f.chkPDFMail->setChecked(true);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        f.setRif(0, u"consegna al mattino"_s);
        prompt.shown.clear();
        f.cmdEsegue_Click(index);
        EXPECT_EQ(messaggi(), QStringList{u"Errore nel salvataggio della testata della bolla. (La bolla non esiste più: "
                                          "è stata eliminata o rinumerata da un'altra postazione.)"_s});
        EXPECT_EQ(f.TabSele->currentIndex(), 3);
        EXPECT_EQ(f.rif(0), u"consegna al mattino"_s);
    }
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(griglie, 0);
    EXPECT_TRUE(mail.isEmpty());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_NOTE FROM KQ16_BROGLIACCIO"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"altra bolla"_s);
}

// "Reso a for." writes the recipient's name into the notes that are stored
// and printed: a read of that name that fails must not leave a notes line
// naming nobody. Nothing is changed nor printed, and the page keeps its typing.
TEST_P(FrmBollForm, AReturnToSupplierWhoseRecipientCannotBeReadIsNotPrinted)
{
    nota();
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    f.chkFor->setChecked(true);
    f.setRif(0, u"consegna al mattino"_s);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"_s));
    prompt.shown.clear();
    f.cmdEsegue_Click(0);
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"_s));
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi().first().startsWith(u"Impossibile leggere il destinatario della bolla"_s))
        << messaggi().first().toStdString();
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    EXPECT_EQ(f.rif(0), u"consegna al mattino"_s);
    EXPECT_EQ(f.rif(6), u"RESO LAVORATO"_s);
    const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(t && t->size() == 1);
    EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s), u"RESO LAVORATO"_s);
    EXPECT_FALSE(t->first().testo(u"KQ16_NOTE"_s).startsWith(u"Reso a"_s));

    // Another office renamed the recipient on the work order meanwhile: the
    // notes name it as it stands now, and so does the box.
    ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = 'ALTRO S.P.A.'"_s));
    f.cmdEsegue_Click(0);
    EXPECT_EQ(f.txtDecodDestinatario->text(), u"ALTRO S.P.A."_s);
    const auto dopo = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
    ASSERT_TRUE(dopo && dopo->size() == 1);
    EXPECT_EQ(dopo->first().testo(u"KQ16_NOTE"_s),
              u"Reso a fornitore per nome e conto di ALTRO S.P.A.\rconsegna al mattino"_s);
}

// A portal prefix without a folder names a file of the program folder: the
// mail attaches the copy the print wrote there, not a file of that name
// wherever the program was started from.
TEST_P(FrmBollForm, TheMailTakesThePortalCopyWhereThePrintWroteIt)
{
    nota();
    zerirad(u"Portale"_s, u"DDT"_s, u"DDT"_s);
    FrmBoll f;
    rpt::RecordingSink sink(true);
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) {
        auto l = std::make_unique<rpt::Report>();
        l->addSection(rpt::SectionKind::Detail, u"Detail"_s, 255).addField(u"fldDispo"_s, {500, 0, 2500, 255}, u"DISPO"_s);
        return l;
    };
    QStringList mail;
    f.serviziStampa.mail = [&](const QString &pdf, const QString &, const QString &) { mail << pdf; };
    f.txtCampo[4]->setText(u"7"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    f.chkPDF->setChecked(true);
    f.chkPDFMail->setChecked(true);
    f.cmdEsegue_Click(0);
    EXPECT_EQ(sink.kinds(), (QStringList{u"preview"_s, u"pdf"_s}));
    const QString scritto = sink.calls.back().path;
    EXPECT_EQ(scritto, programFile(u"DDT2025-000007.pdf"_s));
    EXPECT_TRUE(QFileInfo(scritto).isFile());
    EXPECT_EQ(mail, QStringList{scritto});
}

// A change of number opened and not yet confirmed: the boxes name another
// note than the one on the page. Printing, showing the rows, mailing or
// moving the stock then would take that other note's pieces (here note 8,
// issued too), so the run is refused until the change is confirmed or the
// boxes name the page's note again.
TEST_P(FrmBollForm, ANumberChangeLeftOpenRunsNothingOnTheTypedNote)
{
    nota();
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const QString rifiuto = u"Il numero della bolla è stato cambiato e non confermato: premere \"ok\" per "
                            "confermarlo o riportare il numero 7 / 2025 prima di procedere."_s;
    const struct {
        const char *caso;
        QString numero, anno; // typed into the open boxes
        int index;
        bool logistica;
        bool eseguita;
    } casi[] = {
        {"print, another number", u"8"_s, u"2025"_s, 0, false, false},
        {"rows, another number", u"8"_s, u"2025"_s, 1, false, false},
        {"rows, another year", u"7"_s, u"2024"_s, 1, false, false},
        {"other data with the stock movement", u"8"_s, u"2025"_s, 2, true, false},
        {"the page's own number typed again", u" 7"_s, u"2025"_s, 1, false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        rpt::RecordingSink sink;
        f.serviziStampa.uscita = &sink;
        f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
        QList<Params> griglie;
        f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &p) { griglie << p; };
        QStringList mail;
        f.serviziStampa.mail = [&](const QString &, const QString &n, const QString &) { mail << n; };
        f.txtCampo[4]->setText(u"7"_s);
        f.txtCampo[1]->setText(u"2025"_s);
        prompt.answer(Answer::No); // no recalculation
        f.CmdStmp_Click();
        ASSERT_EQ(f.TabSele->currentIndex(), 3);
        prompt.answer(Answer::Yes);
        f.txtPkgList_DblClick();
        ASSERT_FALSE(f.CmdModiNum->isHidden());
        f.txtPkgList[0]->setText(c.numero);
        f.txtPkgList[1]->setText(c.anno);
        f.chkPDFMail->setChecked(true);
        f.chkLogis->setChecked(c.logistica);
        prompt.shown.clear();
        f.cmdEsegue_Click(c.index);
        if (c.eseguita) {
            EXPECT_TRUE(messaggi().isEmpty());
            ASSERT_EQ(griglie.size(), 1);
            EXPECT_EQ(mail, QStringList{u" 7"_s});
            continue;
        }
        EXPECT_EQ(messaggi(), QStringList{rifiuto});
        EXPECT_TRUE(griglie.isEmpty());
        EXPECT_TRUE(sink.calls.empty());
        EXPECT_TRUE(mail.isEmpty());
        EXPECT_EQ(f.TabSele->currentIndex(), 3);
        EXPECT_FALSE(f.CmdModiNum->isHidden());
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numero);
    }
}

// A number change opened on one note and left there ends when another note
// is put on the page: its "ok" would otherwise renumber the first note while
// the page shows the second, and every button would refuse the second.
TEST_P(FrmBollForm, ANumberChangeLeftOpenEndsWhenAnotherNoteIsLoaded)
{
    nota();
    const int64_t l = lista(u"4"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 3},
                             {u"KQ02_NUM_PEZZA"_s, 3}, {u"KQ02_MT_LORDI"_s, 10},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    FrmBoll f;
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    f.serviziStampa.creaLayout = [](const QString &) { return std::unique_ptr<rpt::Report>(); };
    QList<Params> griglie;
    f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &p) { griglie << p; };
    f.txtCampo[1]->setText(u"2025"_s);
    f.txtCampo[4]->setText(u"7"_s);
    prompt.answer(Answer::No); // no recalculation
    f.CmdStmp_Click();
    prompt.answer(Answer::Yes);
    f.txtPkgList_DblClick();
    ASSERT_FALSE(f.CmdModiNum->isHidden());

    f.txtCampo[4]->setText(u"8"_s);
    prompt.answer(Answer::No);
    f.CmdStmp_Click();
    ASSERT_EQ(f.txtPkgList[0]->text(), u"8"_s);
    EXPECT_TRUE(f.CmdModiNum->isHidden());
    for (const QLineEdit *e : f.txtPkgList)
        EXPECT_TRUE(e->isReadOnly());
    prompt.shown.clear();
    f.cmdEsegue_Click(1);
    EXPECT_EQ(messaggi(), QStringList());
    ASSERT_EQ(griglie.size(), 1);
    EXPECT_TRUE(griglie.first().contains(DbValue(8LL)) || griglie.first().contains(DbValue(u"8"_s)));
}

// Two offices with one note open. The page's save writes only the boxes
// its user edited; one made over a save of the other office since the page
// was loaded (the database moved the head's count) is refused, naming what
// the other office stored, and the page keeps what was typed and shows the
// stored values in the boxes left alone; saved again, it writes its edits.
TEST_P(FrmBollForm, ASaveOverAnotherOfficesSaveIsRefusedNamingWhatItStored)
{
    const QString rifiuto = u"La bolla 7/2025 è stata salvata da un'altra postazione dopo che è stata aperta qui: "
                            "le modifiche non sono state salvate.\n"_s;
    const QString coda = u"\nQuanto scritto qui è rimasto sulla pagina, gli altri campi mostrano i dati registrati: "
                         "salvare di nuovo per registrare quanto scritto."_s;
    const QString causale = u"UPDATE KQ16_BROGLIACCIO SET KQ16_CAUSALE = 'RESO NON LAVORATO' WHERE KQ16_ID = ?"_s;
    const QString registratoCausale =
        rifiuto + u"L'altra postazione ha registrato:\nCausale del Trasporto: \"RESO NON LAVORATO\""_s + coda;
    const struct {
        const char *caso;
        bool databaseVecchio; // the head table as an older release left it, brought up by the set-up
        bool rinumeraQui;     // this page renumbers the note (to 9) before the save
        QString altraPostazione; // run between the load and the save; "?" is the head's id
        QStringList messaggi;    // told by the first save
        QString causaleMostrata; // box 6 after the first save
        QStringList registrati;  // note|reason|dispatch date|time|tracking stored at the end (Null: "Null")
        bool ancoraRifiutata = false; // the second save is refused too: the note is no longer at its number
        bool altraPrimaDelNumero = false; // the other office writes before this page renumbers the note
    } casi[] = {
        {"nobody else saved: the typed box is written", false, false, {}, {}, u"RESO LAVORATO"_s,
         {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
        {"another office changed the reason: refused, then the notes alone are written", false, false, causale,
         {registratoCausale}, u"RESO NON LAVORATO"_s, {u"consegna al mattino|RESO NON LAVORATO|Null|Null|Null"_s}},
        {"the handheld dispatched the note meanwhile", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_DATAC = '05/03/2025', KQ16_ORAC = '10:30' WHERE KQ16_ID = ?"_s,
         {rifiuto + u"L'altra postazione ha registrato:\nData consegna: \"05/03/2025\"\nOra consegna: \"10:30\""_s
          + coda},
         u"RESO LAVORATO"_s, {u"consegna al mattino|RESO LAVORATO|05/03/2025|10:30|Null"_s}},
        {"both wrote the notes: the page keeps its own, saved again over the other", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_NOTE = 'ritiro in magazzino' WHERE KQ16_ID = ?"_s,
         {rifiuto + u"L'altra postazione ha registrato:\nNote: \"ritiro in magazzino\""_s + coda}, u"RESO LAVORATO"_s,
         {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
        {"another office saved nothing the page shows", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_DATA = KQ16_DATA WHERE KQ16_ID = ?"_s,
         {rifiuto + u"L'altra postazione ha cambiato dati della bolla che questa pagina non mostra."_s + coda},
         u"RESO LAVORATO"_s, {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
        {"the note deleted meanwhile: refused as ever", false, false, u"DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_ID = ?"_s,
         {u"Errore nel salvataggio della testata della bolla. (La bolla non esiste più: è stata eliminata o "
          "rinumerata da un'altra postazione.)"_s},
         u"RESO LAVORATO"_s, {}},
        {"another office renumbered the note meanwhile: refused as moved, its head not written", false, false,
         u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = '9' WHERE KQ16_ID = ?"_s,
         {u"Errore nel salvataggio della testata della bolla. (La bolla 7/2025 è stata rinumerata da un'altra "
          "postazione dopo che è stata aperta qui: ora è la bolla 9/2025. Le modifiche non sono state salvate.)"_s},
         u"RESO LAVORATO"_s, {u"Null|RESO LAVORATO|Null|Null|Null"_s}, true},
        {"another office changed the reason, then this page renumbered the note: its save is refused all the same",
         false, true, causale,
         {u"La bolla 9/2025 è stata salvata da un'altra postazione dopo che è stata aperta qui: le modifiche non sono "
          "state salvate.\nL'altra postazione ha registrato:\nCausale del Trasporto: \"RESO NON LAVORATO\""_s
          + coda},
         u"RESO NON LAVORATO"_s, {u"consegna al mattino|RESO NON LAVORATO|Null|Null|Null"_s}, false, true},
        {"a database of an older release gets the count", true, false, causale, {registratoCausale},
         u"RESO NON LAVORATO"_s, {u"consegna al mattino|RESO NON LAVORATO|Null|Null|Null"_s}},
        {"this page renumbered the note: its own write, the save goes on", false, true, {}, {}, u"RESO LAVORATO"_s,
         {u"consegna al mattino|RESO LAVORATO|Null|Null|Null"_s}},
    };
    const auto colonneTesta = [this] {
        QStringList out;
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ16_NOTE, KQ16_CAUSALE, KQ16_DATAC, KQ16_ORAC, KQ16_TRACKING "
                           "FROM KQ16_BROGLIACCIO"_s))
            << q.lastError().toStdString();
        while (q.next()) {
            // A box left alone is not written: an empty one stays Null.
            QStringList v;
            for (int i = 0; i < 5; ++i)
                v << (q.value(i).isNull() ? u"Null"_s : NullInTesto(q.value(i)));
            out << v.join(u'|');
        }
        return out;
    };
    const auto mancanti = [this](const QString &gruppo) {
        QStringList out;
        for (const QString &m : SchemaRegistry::instance().missing(conn(), gruppo))
            if (m.contains(u"KQ16_BROGLIACCIO"_s, Qt::CaseInsensitive))
                out << m;
        return out;
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        {
            Transaction tx(conn());
            for (const char16_t *t : {u"KQ16_BROGLIACCIO", u"KQ04_PACKINGLIST", u"KQ02_PEZZE", u"KQ01_SCHEDE"})
                tx.exec(u"DELETE FROM "_s + QString::fromUtf16(t));
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        const TableDef *def = SchemaRegistry::instance().table(u"KQ16_BROGLIACCIO"_s);
        ASSERT_TRUE(def);
        if (c.databaseVecchio) {
            TableDef vecchia = *def;
            vecchia.columns.removeIf([](const ColumnDef &col) { return col.name == u"KQ16_VERSIONE"; });
            vecchia.triggers.clear();
            Transaction tx(conn());
            tx.exec(SchemaRegistry::dropStatement(*def, engine()));
            for (const QString &sql : SchemaRegistry::createStatements(vecchia, engine()))
                tx.exec(sql);
            ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        nota();
        if (c.databaseVecchio) {
            EXPECT_EQ(mancanti(def->group), (QStringList{u"colonna KQ16_BROGLIACCIO.KQ16_VERSIONE"_s,
                                                         u"trigger TZ_KQ16_VERSIONE su KQ16_BROGLIACCIO"_s}));
            QStringList errori;
            EXPECT_TRUE(SchemaRegistry::instance().ensure(conn(), def->group, &errori))
                << errori.join(u'\n').toStdString();
            EXPECT_EQ(mancanti(def->group), QStringList());
        }
        FrmBoll f;
        f.txtCampo[4]->setText(u"7"_s);
        f.txtCampo[1]->setText(u"2025"_s);
        prompt.answer(Answer::No); // no recalculation
        f.CmdStmp_Click();
        ASSERT_EQ(f.TabSele->currentIndex(), 3);
        const auto caricata = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(caricata && caricata->size() == 1);
        f.setRif(0, u"consegna al mattino"_s);
        const auto altraPostazione = [&] {
            Query q(conn());
            ASSERT_TRUE(q.exec(c.altraPostazione, {caricata->first().id})) << q.lastError().toStdString();
        };
        if (c.altraPrimaDelNumero)
            altraPostazione();
        if (c.rinumeraQui) {
            prompt.answer(Answer::Yes);
            f.txtPkgList_DblClick();
            f.txtPkgList[0]->setText(u"9"_s);
            f.CmdModiNum_Click();
            ASSERT_TRUE(f.CmdModiNum->isHidden());
        }
        if (!c.altraPostazione.isEmpty() && !c.altraPrimaDelNumero)
            altraPostazione();
        prompt.shown.clear();
        EXPECT_EQ(f.salvaPagina(), c.messaggi.isEmpty());
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(f.rif(0), u"consegna al mattino"_s);
        EXPECT_EQ(f.rif(6), c.causaleMostrata);
        if (!c.messaggi.isEmpty()) {
            // Read the message, saved again: the page's edits are written,
            // or the note is still gone.
            prompt.shown.clear();
            EXPECT_EQ(f.salvaPagina(), !c.registrati.isEmpty() && !c.ancoraRifiutata);
        }
        EXPECT_EQ(f.haModificheNonSalvate(), c.registrati.isEmpty() || c.ancoraRifiutata);
        EXPECT_EQ(colonneTesta(), c.registrati);
    }
}

// A note being loaded is on its page, number and year set and the date
// still empty, when the recalculation question is asked; its date follows.
// The one recipient whose notes print per packing list, on the one mill
// that asks for it: elsewhere loading a note leaves the user's layout.
TEST_P(FrmBollForm, TheLayoutPresetForOneRecipientOnlyWhereTheMillAsks)
{
    nota();
    const struct {
        const char *ditta;    // TarnoZT.ini [Varie] NomeDitta
        const char *recipient; // KQ01_CODDES of the note's work order
        bolle::Modulo atteso;  // after loading, "Per articolo" chosen before
    } casi[] = {
        {"Dorvalin Tessile", "STUDIO ZETRA S.R.L.", bolle::Modulo::PerPackingList},
        {"Dorvalin", "  STUDIO ZETRA S.R.L.  ", bolle::Modulo::PerPackingList},
        {"Dorvalin Tessile", "ROSSI SPA", bolle::Modulo::Standard},
        {"Dorvalin Tessile", "studio zetra s.r.l.", bolle::Modulo::Standard},
        {"Tintoria Dorvalin", "STUDIO ZETRA S.R.L.", bolle::Modulo::PerArticolo},
        {"DORVALIN", "STUDIO ZETRA S.R.L.", bolle::Modulo::PerArticolo},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.ditta) + " / " + c.recipient);
        ScriviIni(pathTarnoIni(), u"Varie"_s, u"NomeDitta"_s, QString::fromLatin1(c.ditta));
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ01_SCHEDE SET KQ01_CODDES = ?"_s, {QString::fromLatin1(c.recipient)}));
        FrmBoll f;
        f.OpModulo[1]->click();
        prompt.answer(Answer::No); // no recalculation
        f.CaricaBolla(7, 2025);
        ASSERT_EQ(f.TabSele->currentIndex(), 3);
        EXPECT_EQ(f.moduloScelto(), c.atteso);
        // The switches follow the layout chosen.
        EXPECT_EQ(!f.chkfat2->isHidden(), c.atteso == bolle::Modulo::Standard);
        EXPECT_EQ(!f.chkgreggi->isHidden(), c.atteso != bolle::Modulo::PerArticolo);
    }
}

TEST_P(FrmBollForm, TheNoteIsOnItsPageWhenTheRecalculationIsAsked)
{
    nota();
    FrmBoll f;
    f.TabSele->setCurrentIndex(2);
    // What the page showed before: another date, the default carriage and
    // transport (the note has 0 and 0).
    f.txtPkgList[2]->setText(u"01/01/2020"_s);
    ASSERT_TRUE(f.optPorto[1]->isChecked() && f.optTrasportoCura[1]->isChecked());
    QStringList viste;
    prompt.whileShown = [&](const ScriptedPromptService::Shown &s) {
        viste << s.text + u'|' + QString::number(f.TabSele->currentIndex()) + u'|' + f.txtPkgList[0]->text() + u'|' +
                     f.txtPkgList[1]->text() + u'|' + f.txtPkgList[2]->text() + u'|' +
                     QString::number(f.optPorto[0]->isChecked()) + QString::number(f.optTrasportoCura[0]->isChecked());
    };
    prompt.answer(Answer::No);
    f.CaricaBolla(7, 2025);
    prompt.whileShown = {};
    EXPECT_EQ(viste, QStringList{u"Si desidera ricalcolare i pesi e il numero dei colli?|3|7|2025|03/03/2025|11"_s});
    EXPECT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
}

// The consignment dates and times of the note page: a date that is none, a
// time that is none or a date before the note's are refused with the box's
// message and nothing is stored; valid ones are stored in their form.
TEST_P(FrmBollForm, ConsignmentDatesAndTimesAreChecked)
{
    nota();
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    ASSERT_EQ(f.txtPkgList[2]->text(), u"03/03/2025"_s);
    const QString data = u" non è una data valida. Scrivere giorno/mese/anno, ad esempio 05/03/2026."_s;
    const QString ora = u" non è un'ora valida. Scrivere ore e minuti, ad esempio 14:30."_s;
    const struct {
        int box;
        QString digitato;
        QString salvato;  // what the head row holds afterwards
        QString messaggio; // empty: accepted
    } casi[] = {
        {0, u"31/02/2026"_s, u""_s, u"Data consegna: \"31/02/2026\""_s + data},
        {1, u"25:99"_s, u""_s, u"Ora consegna: \"25:99\""_s + ora},
        {2, u"ieri"_s, u""_s, u"Data consegna 1° vettore: \"ieri\""_s + data},
        {3, u"04/03/2025 10:00"_s, u""_s, u"Data consegna 2° vettore: \"04/03/2025 10:00\""_s + data},
        {4, u"24:00"_s, u""_s, u"Ora consegna 1° vettore: \"24:00\""_s + ora},
        {5, u"9"_s, u""_s, u"Ora consegna 2° vettore: \"9\""_s + ora},
        {0, u"02/03/2025"_s, u""_s, u"La data di consegna non può essere antecedente alla data bolla."_s},
        {0, u"4/3/2025"_s, u"04/03/2025"_s, {}},
        {1, u"8:05"_s, u"08:05"_s, {}},
        {2, u"03/03/2025"_s, u"03/03/2025"_s, {}},
        {3, u"31/12/25"_s, u"31/12/2025"_s, {}},
        {4, u"23.59"_s, u"23:59"_s, {}},
        {5, u" "_s, u""_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_CAUSALE = 'RESO LAVORATO', "
                                       "KQ16_DATAC = NULL, KQ16_ORAC = NULL, KQ16_DATAC1 = NULL, KQ16_DATAC2 = NULL, "
                                       "KQ16_ORAC1 = NULL, KQ16_ORAC2 = NULL"_s));
        // The page holds the head as set here, as if loaded again: a save
        // over a head stored since its load is refused.
        f.testa = bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->value(0);
        for (QLineEdit *e : f.txtdati)
            e->clear();
        f.txtdati[c.box]->setText(c.digitato);
        f.setRif(6, u"RESO NON LAVORATO"_s); // an edit beside: stored only with the page
        prompt.shown.clear();
        EXPECT_EQ(f.salvaPagina(), c.messaggio.isEmpty());
        EXPECT_EQ(messaggi(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        EXPECT_EQ(t->first().testo(bolle::colonnaDati(c.box)), c.salvato);
        EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s),
                  c.messaggio.isEmpty() ? u"RESO NON LAVORATO"_s : u"RESO LAVORATO"_s);
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(f.txtdati[c.box]->text(), c.salvato);
        }
    }

    // The print run refuses the page the same way: nothing stored, nothing printed.
    rpt::RecordingSink sink;
    f.serviziStampa.uscita = &sink;
    int griglie = 0;
    f.serviziStampa.griglia = [&](const QString &, const QString &, const Params &) { ++griglie; };
    f.txtdati[1]->setText(u"25:99"_s);
    for (int index : {0, 1}) {
        prompt.shown.clear();
        f.cmdEsegue_Click(index);
        EXPECT_EQ(messaggi(), QStringList{u"Ora consegna: \"25:99\""_s + ora});
        EXPECT_EQ(f.TabSele->currentIndex(), 3);
    }
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(griglie, 0);
    EXPECT_EQ(bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->first().testo(u"KQ16_ORAC"_s), u""_s);
}

// The weights, the parcels and the quantities of the extra lines: a text
// that reads as no number stays as typed when its box is left, and the save
// refuses it by the box's name, storing nothing of the page; a number is
// stored in its form, a blank weight as 0.
TEST_P(FrmBollForm, NumbersOfThePageThatDoNotReadAreRefused)
{
    nota();
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.TabSele->currentIndex(), 3);
    const struct {
        int box;
        QString digitato;
        QString mostrato;  // the box once left
        QString salvato;   // its column afterwards
        QString campo;     // the box refused, by its name (empty: stored)
        bool negativo = false; // refused as below 0
    } casi[] = {
        {9, u"parola"_s, u"parola"_s, u"5"_s, u"Netto Kg."_s},
        {10, u"12a"_s, u"12a"_s, u"6"_s, u"Lordo Kg."_s},
        {5, u"tre"_s, u"tre"_s, u"2"_s, u"Numero Colli"_s},
        {17, u"dieci"_s, u"dieci"_s, u"4"_s, u"Righe aggiuntive, riga 1: quantità"_s},
        {9, u"1.234,5"_s, u"1234,5"_s, u"1234,5"_s, {}},
        {10, u" "_s, u"0"_s, u"0"_s, {}},
        {17, u"2.5"_s, u"2,5"_s, u"2,5"_s, {}},
        {9, u"-5"_s, u"-5"_s, u"5"_s, u"Netto Kg."_s, true},
        {5, u"-1"_s, u"-1"_s, u"2"_s, u"Numero Colli"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_CAUSALE = 'RESO LAVORATO', "
                                       "KQ16_PESONETTO = 5, KQ16_PESOLORDO = 6, KQ16_COLLI = 2, KQ16_RIGAC1 = '4'"_s));
        f.testa = bolle::righeTesta(conn(), u"7"_s, u"2025"_s)->value(0);
        for (int box : {5, 9, 10, 17})
            f.setRif(box, bolle::testoRifBolla(*f.testa, box));
        f.setRif(c.box, c.digitato);
        f.txtRifBolla_Validate(c.box);
        EXPECT_EQ(f.rif(c.box), c.mostrato);
        f.setRif(6, u"RESO NON LAVORATO"_s); // an edit beside: stored only with the page
        prompt.shown.clear();
        EXPECT_EQ(f.salvaPagina(), c.campo.isEmpty());
        const QString rifiuto = c.negativo ? u"Il valore del campo \"%1\" non può essere inferiore a 0"_s.arg(c.campo)
                                           : regional::typedNumberRefused(c.campo);
        EXPECT_EQ(messaggi(), c.campo.isEmpty() ? QStringList() : QStringList{rifiuto});
        const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        EXPECT_EQ(t->first().testo(bolle::colonnaRifBolla(c.box)), c.salvato);
        EXPECT_EQ(t->first().testo(u"KQ16_CAUSALE"_s), c.campo.isEmpty() ? u"RESO NON LAVORATO"_s : u"RESO LAVORATO"_s);
        EXPECT_EQ(f.rif(c.box), c.mostrato);
    }
}

// Loading another note, or leaving the form, with unsaved edits of the
// loaded one asks first: Yes saves them, No drops them, Cancel stays.
TEST_P(FrmBollForm, UnsavedEditsAreAskedAboutBeforeTheNoteIsLeft)
{
    nota();
    // Note 8 beside note 7.
    const int64_t l = lista(u"5"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 8},
                             {u"KQ02_NUM_PEZZA"_s, 8}, {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}, {u"KQ16_ASPETTO"_s, u"BALLE"_s}});
    const QString domanda = bolle::domandaModificheNonSalvate(u"7"_s, u"2025"_s);
    const QString ricalcolo = u"Si desidera ricalcolare i pesi e il numero dei colli?"_s;
    const auto carica8 = [](FrmBoll &f) { f.CaricaBolla(8, 2025); };
    const auto esci = [](FrmBoll &f) { f.cmdEsci_Click(); };
    // Esc goes the exit's way, question included.
    const auto esc = [](FrmBoll &f) {
        QTest::keyClick(f.txtdati[0], Qt::Key_Escape);
        QCoreApplication::processEvents();
    };
    // Note 8 picked in the customer's list of notes.
    const auto dallElenco = [](FrmBoll &f) {
        f.txtCampo[2]->setText(u"2025"_s);
        f.txtCampo[3]->setText(u"100"_s);
        f.CaricaBolleCliente();
        for (int i = 0; i < f.ListPL->count(); ++i)
            f.ListPL->item(i)->setSelected(bolle::numeroDaRiga(f.ListPL->item(i)->text()) == u"8");
        f.StampaSel_Click();
    };
    const struct {
        const char *caso;
        bool modifica;
        QString ora; // the consignment time typed with the edit
        std::function<void(FrmBoll &)> azione;
        QList<Answer> risposte;
        QStringList messaggi;
        QString aspetto7;   // note 7's stored appearance afterwards
        QString numero;     // the note on the page afterwards
        bool chiusa;
    } casi[] = {
        {"no edits: no question", false, {}, carica8, {Answer::No}, {ricalcolo}, u""_s, u"8"_s, false},
        {"Yes saves, then loads", true, u"10:30"_s, carica8, {Answer::Yes, Answer::No}, {domanda, ricalcolo},
         u"ROTOLI SU PALLET"_s, u"8"_s, false},
        {"No drops, then loads", true, {}, carica8, {Answer::No, Answer::No}, {domanda, ricalcolo}, u""_s, u"8"_s,
         false},
        {"Cancel stays on the note", true, {}, carica8, {Answer::Cancel}, {domanda}, u""_s, u"7"_s, false},
        {"Yes with a bad time: refused, stays", true, u"25:99"_s, carica8, {Answer::Yes},
         {domanda, u"Ora consegna: \"25:99\" non è un'ora valida. Scrivere ore e minuti, ad esempio 14:30."_s},
         u""_s, u"7"_s, false},
        {"from the customer's list, Yes saves, then loads", true, {}, dallElenco, {Answer::Yes, Answer::No},
         {domanda, ricalcolo}, u"ROTOLI SU PALLET"_s, u"8"_s, false},
        {"from the customer's list, Cancel loads nothing", true, {}, dallElenco, {Answer::Cancel}, {domanda}, u""_s,
         u"7"_s, false},
        {"exit without edits", false, {}, esci, {}, {}, u""_s, u"7"_s, true},
        {"exit, Yes saves", true, {}, esci, {Answer::Yes}, {domanda}, u"ROTOLI SU PALLET"_s, u"7"_s, true},
        {"exit, No drops", true, {}, esci, {Answer::No}, {domanda}, u""_s, u"7"_s, true},
        {"exit, Cancel stays", true, {}, esci, {Answer::Cancel}, {domanda}, u""_s, u"7"_s, false},
        {"Esc without edits leaves", false, {}, esc, {}, {}, u""_s, u"7"_s, true},
        {"Esc, Cancel stays", true, {}, esc, {Answer::Cancel}, {domanda}, u""_s, u"7"_s, false},
        {"Esc, No drops and leaves", true, {}, esc, {Answer::No}, {domanda}, u""_s, u"7"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ16_BROGLIACCIO SET KQ16_ASPETTO = NULL, KQ16_ORAC = NULL "
                                       "WHERE KQ16_NUMERO = '7'"_s));
        FrmBoll f;
        f.show();
        prompt.answer(Answer::No);
        f.CaricaBolla(7, 2025);
        ASSERT_EQ(f.txtPkgList[0]->text(), u"7"_s);
        EXPECT_FALSE(f.haModificheNonSalvate());
        if (c.modifica) {
            f.setRif(4, u"ROTOLI SU PALLET"_s);
            f.txtdati[1]->setText(c.ora);
            EXPECT_TRUE(f.haModificheNonSalvate());
        }
        prompt.shown.clear();
        for (Answer a : c.risposte)
            prompt.answer(a);
        c.azione(f);
        EXPECT_EQ(messaggi(), c.messaggi);
        if (!prompt.shown.isEmpty() && c.modifica) {
            EXPECT_EQ(prompt.shown.first().buttons, Buttons::YesNoCancel);
        }
        const auto t = bolle::righeTesta(conn(), u"7"_s, u"2025"_s);
        ASSERT_TRUE(t && t->size() == 1);
        EXPECT_EQ(t->first().testo(u"KQ16_ASPETTO"_s), c.aspetto7);
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numero);
        EXPECT_EQ(f.isVisible(), !c.chiusa);
        if (c.numero == u"8") {
            EXPECT_EQ(f.rif(4), u"BALLE"_s);
        } else if (!c.chiusa) {
            EXPECT_EQ(f.rif(4), u"ROTOLI SU PALLET"_s); // the edit kept on the page
        }
    }
    EXPECT_TRUE(prompt.inTransaction.isEmpty());
}

// A stand-in for the destinations form that closes as soon as it shows.
class FrmDestinaFinta : public QDialog {
public:
    inline static int aperte = 0;
    FrmDestinaFinta()
    {
        ++aperte;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

TEST_P(FrmBollForm, DestinationsMasterData)
{
    RecordingShellService shell;
    FrmBoll f;
    FormRegistry::instance().unregister(u"FrmDestina"_s);
    FormRegistry::instance().registerForm(u"FrmDestina"_s, [](const QString &) { return new FrmDestinaFinta; });

    // No register: the outside program with "D", or the message naming it.
    f.cmdGest_Click();
    EXPECT_EQ(shell.count(u"program"_s), 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.first().text.startsWith(u"Attenzione, manca il programma: "_s));
    EXPECT_EQ(prompt.shown.first().title, u"Gestione Anagrafica Destinatari"_s);
    m_folder->write(u"AnagrafZT.exe"_s, "x");
    f.cmdGest_Click();
    ASSERT_EQ(shell.count(u"program"_s), 1);
    EXPECT_EQ(shell.calls.first().arguments, QStringList{u"D"_s});

    // With the register, the program's own form.
    zerirad(u"Varie"_s, u"Destina"_s, u"S"_s);
    const int prima = FrmDestinaFinta::aperte;
    f.cmdGest_Click();
    EXPECT_EQ(FrmDestinaFinta::aperte, prima + 1);
    EXPECT_EQ(shell.count(u"program"_s), 1);
    FormRegistry::instance().unregister(u"FrmDestina"_s);
}

TEST_P(FrmBollForm, ActivationFollowsTheWorkstation)
{
    const struct {
        QString idPezza, logistica;
        bool generale, logi;
    } casi[] = {{u"generale"_s, u"S"_s, true, true}, {u"VDR"_s, u"s"_s, false, false}};
    for (const auto &c : casi) {
        zerirad(u"Zerirad"_s, u"IdPezza"_s, c.idPezza);
        zerirad(u"Varie"_s, u"Logistica"_s, c.logistica);
        FrmBoll f;
        f.Form_Activate();
        EXPECT_EQ(!f.chkFor->isHidden(), c.generale);
        EXPECT_EQ(!f.chkLogis->isHidden(), c.generale);
        EXPECT_EQ(!f.CmdRicCli[2]->isHidden(), c.generale);
        EXPECT_EQ(!f.cmdTrovaDest->isHidden(), !c.generale);
        EXPECT_EQ(!f.cmdLogi->isHidden(), c.logi);
    }
}

TEST_P(FrmBollForm, SearchButtonsFillTheirBoxes)
{
    nota();
    scrivi(u"KQ20_VETTORI"_s, {{u"KQ20_CODICE"_s, u"BR"_s}, {u"KQ20_RAGSOC"_s, u"BRT SPA"_s}});
    scrivi(u"KQ37_DESTINAZIONI"_s, {{u"KQ37_CODICE"_s, 4}, {u"KQ37_RAGSOC"_s, u"MAGAZZINO"_s}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 31},
                               {u"CG16_RAGSOANAG"_s, u" ROSSI SRL "_s},
                               {u"CG16_RAGSOANAGEX"_s, u"DIVISIONE TESSUTI"_s},
                               {u"CG16_INDIRIZZO"_s, u"VIA B 2"_s},
                               {u"CG16_CAP"_s, u"22100"_s},
                               {u"CG16_CITTA"_s, u"COMO"_s}});
    scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 100},
                              {u"CG44_TIPOCF"_s, 0},
                              {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                              {u"CG44_CODICE_CG16"_s, 31}});
    const auto indirizzo = [](FrmBoll &f) {
        QStringList r;
        for (int i = 28; i <= 34; ++i)
            r << f.rif(i);
        return r.join(u'|');
    };
    FrmBoll f;
    f.setRif(3, u"9"_s);
    const struct {
        const char *caso;
        QString destina; // zerirad [Varie] Destina
        std::function<void(FrmBoll &)> clic;
        QStringList scelte; // the search dialogs' answers, in order
        std::function<QString(FrmBoll &)> campo;
        QString atteso;
    } casi[] = {
        {"customer of a new note", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(1); }, {u"100"_s},
         [](FrmBoll &f) { return f.txtCampo[0]->text(); }, u"100"_s},
        {"customer search cancelled leaves the box", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(1); }, {},
         [](FrmBoll &f) { return f.txtCampo[0]->text(); }, u"100"_s},
        {"destination from the accounting customers", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); }, {u"31"_s},
         [](FrmBoll &f) { return f.rif(3); }, u"31"_s},
        {"that search cancelled leaves the destination", u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); }, {},
         [](FrmBoll &f) { return f.rif(3); }, u"31"_s},
        {"destination from the register", u"S"_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); }, {u"4"_s},
         [](FrmBoll &f) { return f.lbldescli2->text(); }, u"MAGAZZINO"_s},
        {"register search cancelled empties the destination", u"S"_s, [](FrmBoll &f) { f.CmdRicCli_Click(0); },
         {}, [](FrmBoll &f) { return f.rif(3); }, u""_s},
        {"first carrier", u""_s, [](FrmBoll &f) { f.cmdRicVet_Click(0); }, {u"BR"_s},
         [](FrmBoll &f) { return f.rif(7); }, u"BRT SPA\r\r\r\r"_s},
        {"note search", u""_s, [](FrmBoll &f) { f.txtCampo[1]->setText(u"2025"_s); f.cmdCercaBolla_Click(); },
         {u"7"_s}, [](FrmBoll &f) { return f.txtCampo[4]->text(); }, u"7"_s},
        {"note search cancelled empties the number", u""_s, [](FrmBoll &f) { f.cmdCercaBolla_Click(); }, {},
         [](FrmBoll &f) { return f.txtCampo[4]->text(); }, u""_s},
        {"customer of the issued notes lists them", u""_s,
         [](FrmBoll &f) {
             f.txtCampo[2]->setText(u"2025"_s);
             f.cmdCerca2_Click();
         },
         {u"100"_s}, [](FrmBoll &f) { return f.txtCampo[3]->text() + u'/' + QString::number(f.ListPL->count()); },
         u"100/1"_s},
        {"that search cancelled leaves customer and list", u""_s,
         [](FrmBoll &f) {
             f.ListPL->addItem(u"x"_s);
             f.cmdCerca2_Click();
         },
         {}, [](FrmBoll &f) { return f.txtCampo[3]->text() + u'/' + QString::number(f.ListPL->count()); },
         u"100/2"_s},
        {"customer beside the note number", u""_s, [](FrmBoll &f) { f.cmdCerca3_Click(); }, {u"100"_s},
         [](FrmBoll &f) { return f.txtCampo[5]->text(); }, u"100"_s},
        {"that search cancelled leaves the box", u""_s, [](FrmBoll &f) { f.cmdCerca3_Click(); }, {},
         [](FrmBoll &f) { return f.txtCampo[5]->text(); }, u"100"_s},
        {"list from earlier notes cancelled, then a reprint search cancelled: start page", u""_s,
         [](FrmBoll &f) {
             f.TabSele->setCurrentIndex(3);
             f.cmdRistampaConEle_Click();
         },
         {}, [](FrmBoll &f) { return QString::number(f.TabSele->currentIndex()); }, u"0"_s},
        {"supplementary address from a customer: name, second name, address, an empty line, no country",
         u""_s, [](FrmBoll &f) { f.CmdRicCli_Click(2); }, {u"100"_s}, indirizzo,
         u"ROSSI SRL|DIVISIONE TESSUTI|VIA B 2||22100|COMO|"_s},
        {"that search cancelled leaves the seven boxes empty", u""_s,
         [](FrmBoll &f) {
             f.setRif(33, u"PRATO"_s);
             f.CmdRicCli_Click(2);
         },
         {}, indirizzo, u"||||||"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        zerirad(u"Varie"_s, u"Destina"_s, c.destina);
        for (const QString &v : c.scelte)
            dialoghi->scegli(v);
        c.clic(f);
        EXPECT_EQ(c.campo(f), c.atteso);
    }
    // The searches asked: each with its caption.
    QStringList titoli, clienti;
    for (const auto &r : dialoghi->ricerche) {
        titoli << r.second.pCaption;
        if (r.second.pCaption == u"Trova CLIENTE"_s)
            clienti << r.second.pWhere;
    }
    EXPECT_TRUE(titoli.contains(u"Trova Bolla"_s));
    EXPECT_TRUE(titoli.contains(u"Trova vettore"_s));
    // The customer of a new note or of the issued notes' searches is never
    // one of the codes from 70000 up; the destination may be any customer.
    QList<bool> sotto70000;
    for (const QString &w : clienti)
        sotto70000 << w.contains(u"CG44_CLIFOR < 70000"_s);
    EXPECT_EQ(sotto70000, (QList<bool>{true, true, false, false, true, true, true, true, false, false}));
}

TEST_P(FrmBollForm, CustomerListLoadsEverySelectedNote)
{
    nota();
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 1);
    EXPECT_EQ(f.ListPL->item(0)->text().left(12), u"7           "_s);
    f.StampaSel_Click(); // nothing selected: nothing loaded
    EXPECT_EQ(f.TabSele->currentIndex(), 0);
    // "Sel. tutto" and "Desel. tutto" of the customer's list.
    auto *tutto = f.findChild<QPushButton *>(u"cmdSelTutto"_s);
    auto *niente = f.findChild<QPushButton *>(u"cmdDeselTutto"_s);
    ASSERT_TRUE(tutto && niente);
    EXPECT_FALSE(tutto->isHidden());
    tutto->click();
    EXPECT_EQ(f.ListPL->selectedItems().size(), 1);
    niente->click();
    EXPECT_EQ(f.ListPL->selectedItems().size(), 0);
    f.ListPL->item(0)->setSelected(true);
    prompt.answer(Answer::No);
    f.StampaSel_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    EXPECT_EQ(f.txtPkgList[0]->text(), u"7"_s);
    // A blank year or customer keeps the list as it was, without a word.
    for (const auto &[anno, cliente] : {std::pair{u" "_s, u"100"_s}, std::pair{u"2025"_s, u" "_s}}) {
        f.txtCampo[2]->setText(anno);
        f.txtCampo[3]->setText(cliente);
        prompt.shown.clear();
        f.CaricaBolleCliente();
        EXPECT_EQ(f.ListPL->count(), 1);
        EXPECT_TRUE(messaggi().isEmpty());
        // Enter in either box asks the same, with the same silence.
        for (QLineEdit *casella : {f.txtCampo[2], f.txtCampo[3]}) {
            QTest::keyClick(casella, Qt::Key_Return);
            EXPECT_EQ(f.ListPL->count(), 1);
            EXPECT_TRUE(messaggi().isEmpty());
        }
    }
    // With both filled, Enter in the customer box reads the list again.
    f.ListPL->clear();
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    QTest::keyClick(f.txtCampo[3], Qt::Key_Return);
    EXPECT_EQ(f.ListPL->count(), 1);
}

// Several notes picked in the customer's list: each is loaded in the list's
// order with its own questions, under the year the box holds at the click.
TEST_P(FrmBollForm, EverySelectedNoteIsLoadedUnderTheYearOfTheClick)
{
    nota();
    const int64_t l = lista(u"5"_s, u"8"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 8},
                             {u"KQ02_NUM_PEZZA"_s, 8}, {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const QString ricalcolo = u"Si desidera ricalcolare i pesi e il numero dei colli?"_s;
    const struct {
        const char *caso;
        QString annoAlClic;
        QStringList messaggi;
        QString numero; // the note on the page afterwards
        int pagina;
    } casi[] = {
        {"both notes, one question each, the second on the page", u"2025"_s, {ricalcolo, ricalcolo}, u"7"_s, 3},
        {"the year changed after the list was read", u"2024"_s,
         {u"Dati non presenti."_s, u"Dati non presenti."_s}, u""_s, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        f.txtCampo[2]->setText(u"2025"_s);
        f.txtCampo[3]->setText(u"100"_s);
        f.CaricaBolleCliente();
        ASSERT_EQ(f.ListPL->count(), 2);
        EXPECT_EQ(bolle::numeroDaRiga(f.ListPL->item(0)->text()), u"8"_s);
        for (int i = 0; i < f.ListPL->count(); ++i)
            f.ListPL->item(i)->setSelected(true);
        f.txtCampo[2]->setText(c.annoAlClic);
        prompt.shown.clear();
        for (int i = 0; i < c.messaggi.size(); ++i)
            prompt.answer(Answer::No);
        f.StampaSel_Click();
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numero);
        EXPECT_EQ(f.TabSele->currentIndex(), c.pagina);
    }
}

// "Movimenta logistica" ticked: each of the page's three buttons runs the
// grouped stock movement first; once the note's pieces are in stock every
// press says so again and then does its own work.
TEST_P(FrmBollForm, TickedLogisticsRunsBeforeEveryPageButton)
{
    nota();
    {
        // The work order's design and colour, by which the movement groups.
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ01_SCHEDE SET KQ01_DISEGNO = 'D9', KQ01_COLORE = 'C1'"_s))
            << q.lastError().toStdString();
    }
    FrmBoll f;
    prompt.answer(Answer::No); // no recalculation
    f.CaricaBolla(7, 2025);
    ASSERT_EQ(f.txtPkgList[0]->text(), u"7"_s);
    f.chkLogis->setChecked(true);
    const QString gia = u"Le pezze sono già state messe a magazzino"_s;
    const struct {
        const char *caso;
        QList<Answer> risposte;
        QStringList messaggi;
        bool altriDati; // the "Altri dati" frame afterwards
    } casi[] = {
        {"first press: the movement is asked and made", {Answer::Yes},
         {u"Creo il movimento di logistica?"_s, u"Movimento creato"_s}, true},
        {"second press: already in stock", {}, {gia}, false},
        {"third press: said again", {}, {gia}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        prompt.shown.clear();
        for (Answer a : c.risposte)
            prompt.answer(a);
        f.cmdEsegue_Click(2);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(!f.frmSCR->isHidden(), c.altriDati);
    }
}

TEST_P(FrmBollForm, ChecksAndHeadMaintenanceOpenTheGrid)
{
    nota();
    FrmBoll f;
    const struct {
        const char *caso;
        QString numero;
        std::optional<Answer> risposta;
        std::function<void(FrmBoll &)> clic;
        QString caption; // empty: no grid
        bool conElimina;
        QString anno = u"2025"_s;
    } casi[] = {
        {"work orders of no number", u""_s, {}, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); }, u""_s, false},
        // No number, nothing to check: the year is not looked at, nor told.
        {"work orders of no number, year not one", u""_s, {}, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); }, u""_s,
         false, u"2x"_s},
        {"pieces of number 0, year empty", u"0"_s, {}, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }, u""_s, false,
         u""_s},
        {"work orders", u"7"_s, {}, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); },
         u"Disposizioni contenute nella bolla corrente"_s, false},
        {"pieces of number 0", u"0"_s, {}, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }, u""_s, false},
        {"pieces", u"7"_s, {}, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }, u"Pezze evase con la bolla corrente"_s,
         false},
        {"maintenance refused", u""_s, Answer::No, [](FrmBoll &f) { f.frmGest_Click(); }, u""_s, false},
        {"maintenance", u""_s, Answer::Yes, [](FrmBoll &f) { f.frmGest_Click(); },
         u"Gestione avanzata intestazione bolle"_s, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        dialoghi->griglie.clear();
        prompt.shown.clear();
        f.txtCampo[1]->setText(c.anno);
        f.txtCampo[4]->setText(c.numero);
        if (c.risposta)
            prompt.answer(*c.risposta);
        c.clic(f);
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(dialoghi->griglie.isEmpty());
            if (!c.risposta) {
                EXPECT_TRUE(messaggi().isEmpty());
            }
        } else {
            ASSERT_EQ(dialoghi->griglie.size(), 1);
            EXPECT_EQ(dialoghi->griglie.first().caption, c.caption);
            EXPECT_EQ(dialoghi->griglie.first().conElimina, c.conElimina);
        }
    }
}

// The years of the issued notes' page take digits only: every command that
// reads one refuses letters with a message before it asks, loads, opens or
// deletes anything.
TEST_P(FrmBollForm, TheNotesYearBoxesRefuseLetters)
{
    nota();
    const struct {
        const char *caso;
        int campo; // the year box the command reads
        std::function<void(FrmBoll &)> clic;
    } casi[] = {
        {"reprint", 1, [](FrmBoll &f) { f.CmdStmp_Click(); }},
        {"delete", 1, [](FrmBoll &f) { f.cmdDelBoll_Click(); }},
        {"work orders", 1, [](FrmBoll &f) { f.cmdVerificaDispo_Click(); }},
        {"pieces", 1, [](FrmBoll &f) { f.cmdVerificaPezze_Click(); }},
        {"invoices", 1, [](FrmBoll &f) { f.cmdFattu_Click(); }},
        {"customer's notes", 2, [](FrmBoll &f) { f.CaricaBolleCliente(); }},
        {"delete the selected", 2, [](FrmBoll &f) { f.cmddel2_Click(); }},
    };
    for (const auto &c : casi) {
        for (const QString &anno : {u"2x"_s, u"x2025"_s, u"20,25"_s}) {
            SCOPED_TRACE(std::string(c.caso) + " " + anno.toStdString());
            FrmBoll f;
            f.txtCampo[4]->setText(u"7"_s);
            f.txtCampo[3]->setText(u"100"_s);
            f.txtCampo[c.campo]->setText(anno);
            prompt.shown.clear();
            dialoghi->griglie.clear();
            c.clic(f);
            EXPECT_EQ(messaggi(), QStringList{u"Il campo \"Anno\" vuole un anno da 1 a 9999, solo cifre"_s});
            EXPECT_TRUE(dialoghi->griglie.isEmpty());
            EXPECT_EQ(f.txtCampo[c.campo]->text(), anno);
        }
    }
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s) && q.next());
    EXPECT_EQ(NullInValuta(q.value(0)), Amount(1));
}

// "Stampa" with "Esporta" ticked writes the Gamma file of the typed note and
// prints nothing; the boxes are read as numbers, so a year that is empty or
// not one finds no packing list: no file and no message.
TEST_P(FrmBollForm, ExportTickedWritesTheGammaFileWithoutCheckingTheYear)
{
    nota();
    const struct {
        const char *anno;
        bool scritto;
    } casi[] = {{"2025", true}, {"x2025", false}, {"", false}, {"20,25", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.anno);
        QFile::remove(m_folder->file(u"BollaGamma.txt"_s));
        FrmBoll f;
        f.chkEsportaBolla->setChecked(true);
        f.txtCampo[4]->setText(u"7"_s);
        f.txtCampo[1]->setText(QString::fromLatin1(c.anno));
        prompt.shown.clear();
        dialoghi->griglie.clear();
        f.CmdStmp_Click();
        EXPECT_EQ(messaggi(), QStringList());
        EXPECT_EQ(QFile::exists(m_folder->file(u"BollaGamma.txt"_s)), c.scritto);
        EXPECT_EQ(f.TabSele->currentIndex(), 0); // no reprint
    }
}

// "Riepilogo fatture": the note typed with blanks around its number, its
// work order's pieces summed per invoice in the summary's preview.
TEST_P(FrmBollForm, InvoiceSummaryOfTheTypedNote)
{
    nota();
    rpt::RecordingSink sink;
    rpt::OutputSink *prima = reports::setLauncherSink(&sink);
    FrmBoll f;
    f.txtCampo[4]->setText(u" 7 "_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.cmdFattu_Click();
    reports::setLauncherSink(prima);
    EXPECT_EQ(messaggi(), QStringList());
    ASSERT_EQ(sink.kinds(), QStringList{u"preview"_s});
    const rpt::Document &d = sink.calls.back().document;
    EXPECT_EQ(rpt::texts(d, u"lblIntesta"_s), QStringList{u"Dettaglio DDT 7/2025"_s});
    EXPECT_EQ(rpt::texts(d, u"Field4"_s), QStringList{u"ART1"_s});
    EXPECT_EQ(rpt::texts(d, u"Field6"_s), QStringList{u"20,00"_s});
}

TEST_P(FrmBollForm, PiecesWithoutAHeadShowEmptyBoxes)
{
    nota();
    zerirad(u"Portale"_s, u"DDT"_s, u"P-"_s);
    // A list on note 9 whose head was removed through the maintenance grid.
    const int64_t l = lista(u"4"_s, u"9"_s, u"2025"_s);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, 9},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    FrmBoll f;
    f.txtCampo[4]->setText(u"9"_s);
    f.txtCampo[1]->setText(u"2025"_s);
    f.CmdStmp_Click();
    EXPECT_EQ(f.TabSele->currentIndex(), 3);
    EXPECT_EQ(f.txtPkgList[0]->text(), u"9"_s);
    EXPECT_EQ(f.txtPkgList[2]->text(), u""_s);
    EXPECT_EQ(f.txtPdfPortale->text(), u"P-2025-000009.pdf"_s);
    EXPECT_EQ(f.txtDecodDestinatario->text(), u""_s); // no head to join the year on
    EXPECT_EQ(f.rif(6), u""_s);
    EXPECT_FALSE(f.testa.has_value());
    EXPECT_FALSE(f.salvaPagina());
    EXPECT_EQ(messaggi(), QStringList());
}

TEST_P(FrmBollForm, ConfirmCreatesTheNoteAndLoadsIt)
{
    nota();
    // List "2" gets a piece, "4" to "6" one each; "RNL3" has none.
    Query q(conn());
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = (SELECT KQ04_NUM_PACKL_KQ02 FROM "
                       "KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2') WHERE KQ02_COD_PROG = 2"_s));
    for (int n = 4; n <= 6; ++n)
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s}, {u"KQ02_COD_PROG"_s, n},
                                 {u"KQ02_NUM_PEZZA"_s, n}, {u"KQ02_PESO_NETTO"_s, 5},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista(QString::number(n), u"0"_s, QString())}});
    zerirad(u"Portale"_s, u"DDT"_s, m_folder->path() + u"/DDT"_s);
    RecordingShellService shell;
    const QDate oggi = QDate::currentDate();
    const QString anno = QString::number(oggi.year());
    const QString ricalcolo = u"Si desidera ricalcolare i pesi e il numero dei colli?"_s;
    const struct {
        const char *caso;
        QStringList spuntate; // the ticked lists
        bool unoPerLista;
        bool copiaRimasta; // a portal copy of the next number left from an earlier note, opened
        int pagina;
        QStringList messaggi;
        QString creata; // the note on the lists ticked afterwards
    } casi[] = {
        {"one note for the ticked lists, loaded", {u"2"_s}, false, false, 3, {ricalcolo}, u"1"_s},
        {"nothing ticked", {}, false, false, 1, {u"Nessun packinglist selezionato"_s}, {}},
        {"a list without pieces: created, told, the list page stays", {u"RNL3"_s}, false, false, 1,
         {u"Dati non presenti."_s}, u"2"_s},
        {"a copy left under the new number opened instead, the note created", {u"4"_s}, false, true, 1, {},
         u"3"_s},
        {"one note per list: numbers told, the start page", {u"5"_s, u"6"_s}, true, false, 0,
         {u"Sono state create le bolle numero:  4; 5;"_s}, u"4"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        f.txtCampo[0]->setText(u"100"_s);
        f.cmdAvanti1_Click();
        for (int i = 0; i < f.LstDispo->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = f.LstDispo->topLevelItem(i);
            it->setCheckState(0, c.spuntate.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
        f.chkddtxpl->setChecked(c.unoPerLista);
        shell.calls.clear();
        const QString copia = m_folder->path() + u"/DDT%1-%2.pdf"_s.arg(anno, c.creata.rightJustified(6, u'0'));
        if (c.copiaRimasta) {
            QFile file(copia);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            dialoghi->rispondi(0); // "pdf"
        }
        prompt.shown.clear();
        prompt.answer(Answer::No);
        f.cmdFINE_Click();
        EXPECT_EQ(f.TabSele->currentIndex(), c.pagina);
        EXPECT_EQ(messaggi(), c.messaggi);
        EXPECT_EQ(shell.count(u"url"_s), c.copiaRimasta ? 1 : 0);
        for (const QString &l : c.spuntate) {
            Query b(conn());
            ASSERT_TRUE(b.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s, {l}) && b.next());
            EXPECT_EQ(NullInTesto(b.value(0)), c.unoPerLista ? QString::number(c.creata.toInt() + int(c.spuntate.indexOf(l)))
                                                    : c.creata)
                << l.toStdString();
        }
        if (c.pagina == 3) {
            EXPECT_EQ(f.txtPkgList[0]->text(), c.creata);
            EXPECT_EQ(f.txtPkgList[1]->text(), anno);
            EXPECT_EQ(f.txtPkgList[2]->text(), oggi.toString(u"dd/MM/yyyy"_s));
            EXPECT_EQ(f.rif(6), u"RESO LAVORATO"_s);
            EXPECT_TRUE(f.optPorto[1]->isChecked());
            EXPECT_TRUE(f.optTrasportoCura[1]->isChecked());
        }
        QFile::remove(copia);
    }
}

// The ticked rows name the lists that were listed: a list deleted since and
// a new one made under its number for another customer is not that list,
// and the note takes none of that customer's.
TEST_P(FrmBollForm, ConfirmTakesOnlyTheListsThatWereListed)
{
    nota();
    FrmBoll f;
    f.txtCampo[0]->setText(u"100"_s);
    f.cmdAvanti1_Click();
    ASSERT_EQ(f.TabSele->currentIndex(), 1);
    for (int i = 0; i < f.LstDispo->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = f.LstDispo->topLevelItem(i);
        it->setCheckState(0, it->text(0) == u"2"_s ? Qt::Checked : Qt::Unchecked);
    }
    // Meanwhile, at another office.
    ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '2'"_s));
    ASSERT_TRUE(RecordWriter(u"KQ04_PACKINGLIST"_s)
                    .insert(conn(), {{u"KQ04_NUMERO"_s, u"2"_s},
                                     {u"KQ04_ANNO"_s, u"2025"_s},
                                     {u"KQ04_DATA"_s, QDate(2025, 3, 4)},
                                     {u"KQ04_DESTINATAR"_s, u"200"_s},
                                     {u"KQ04_N_BOLLA"_s, u"0"_s}})
                    .ok);
    prompt.shown.clear();
    f.cmdFINE_Click();
    EXPECT_EQ(messaggi(), QStringList{u"Il packing list 2/2025 non esiste più: bolla non creata."_s});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_DESTINATAR = '200'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)), u"0"_s);
    Query t(conn());
    ASSERT_TRUE(t.exec(u"SELECT COUNT(*) FROM KQ16_BROGLIACCIO"_s) && t.next());
    EXPECT_EQ(NullInLong(t.value(0)), 1); // note 7 alone
}

// A number change refused stays open for a correction: the boxes stay
// unlocked and "ok" shown (a number taken shows the stored one again);
// only a change made closes it.
TEST_P(FrmBollForm, ARefusedNumberChangeStaysOpen)
{
    nota();
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"8"_s}, {u"KQ16_ANNO"_s, u"2025"_s},
                                   {u"KQ16_DATA"_s, QDate(2025, 3, 4)}});
    const struct {
        const char *caso;
        QString numero, data; // typed
        bool aperta;
        QString numeroDopo;   // the number box afterwards
    } casi[] = {
        {"a number taken", u"8"_s, u"03/03/2025"_s, true, u"7"_s},
        {"a date that is no date", u"9"_s, u"31/02/2025"_s, true, u"9"_s},
        {"a free number", u"9"_s, u"03/03/2025"_s, false, u"9"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        FrmBoll f;
        f.txtPkgList[0]->setText(u"7"_s);
        f.txtPkgList[1]->setText(u"2025"_s);
        f.txtPkgList[2]->setText(u"03/03/2025"_s);
        for (QLineEdit *e : f.txtPkgList)
            EXPECT_EQ(e->palette().color(QPalette::Base), QColor(224, 224, 224));
        prompt.answer(Answer::Yes);
        f.txtPkgList_DblClick();
        ASSERT_FALSE(f.CmdModiNum->isHidden());
        f.txtPkgList[0]->setText(c.numero);
        f.txtPkgList[2]->setText(c.data);
        f.CmdModiNum_Click();
        EXPECT_EQ(f.txtPkgList[0]->text(), c.numeroDopo);
        EXPECT_EQ(f.CmdModiNum->isHidden(), !c.aperta);
        for (QLineEdit *e : f.txtPkgList) {
            EXPECT_EQ(e->isReadOnly(), !c.aperta);
            // Locked boxes are grey.
            EXPECT_EQ(e->palette().color(QPalette::Base) == QColor(224, 224, 224), !c.aperta);
        }
    }
}

TEST_P(FrmBollForm, DeletedOrRenumberedNoteLosesItsPortalCopy)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    zerirad(u"Portale"_s, u"DDT"_s, cartella.path() + u"/DDT"_s);
    const QString copia7 = cartella.path() + u"/DDT2025-000007.pdf"_s;
    const struct {
        const char *caso;
        bool rinumera; // else delete
        QList<Answer> risposte;
        bool copiaResta;
        QString testaResta; // number of the head afterwards, empty when gone
    } casi[] = {
        {"deletion answered No at the first question", false, {Answer::No}, true, u"7"_s},
        {"deletion answered No at the second question", false, {Answer::Yes, Answer::No}, true, u"7"_s},
        {"deletion confirmed", false, {Answer::Yes, Answer::Yes}, false, QString()},
        {"number changed", true, {}, false, u"8"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ04_PACKINGLIST"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ16_BROGLIACCIO"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE"_s));
        nota();
        QFile f(copia7);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        FrmBoll f7;
        for (Answer a : c.risposte)
            prompt.answer(a);
        if (c.rinumera) {
            f7.lblOldNum->setText(u"7"_s);
            f7.lblOlddata->setText(u"2025"_s);
            f7.txtPkgList[0]->setText(u"8"_s);
            f7.txtPkgList[1]->setText(u"2025"_s);
            f7.txtPkgList[2]->setText(u"04/03/2025"_s);
            f7.CmdModiNum_Click();
        } else {
            f7.txtCampo[4]->setText(u"7"_s);
            f7.txtCampo[1]->setText(u"2025"_s);
            prompt.shown.clear();
            f7.cmdDelBoll_Click();
            // The first question has no title of its own: the program's name.
            ASSERT_FALSE(prompt.shown.isEmpty());
            EXPECT_EQ(prompt.shown.first().text, u"Confermi l'eliminazione della bolla selezionata?"_s);
            EXPECT_EQ(prompt.shown.first().title, QString());
        }
        EXPECT_EQ(QFileInfo::exists(copia7), c.copiaResta);
        ASSERT_TRUE(q.exec(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO"_s));
        EXPECT_EQ(q.next() ? NullInTesto(q.value(0)) : QString(), c.testaResta);
        QFile::remove(copia7);
    }
}

// "Elimina" of the customer's list: every selected note gets its own
// question; one refused as invoiced or answered No stops none of the others,
// and the list shows afterwards the notes that are left.
TEST_P(FrmBollForm, DeletingSelectedNotesGoesOnPastARefusal)
{
    nota();
    for (const int n : {8, 9}) {
        const int64_t l = lista(QString::number(10 + n), QString::number(n), u"2025"_s);
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D1"_s},
                                 {u"KQ02_COD_PROG"_s, 10 + n},
                                 {u"KQ02_NUM_PEZZA"_s, 10 + n},
                                 {u"KQ02_FATNUM"_s, n == 9 ? 44 : 0},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, l}});
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, QString::number(n)},
                                       {u"KQ16_ANNO"_s, u"2025"_s},
                                       {u"KQ16_DATA"_s, QDate(2025, 3, 3)},
                                       {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s}});
    }
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 3);
    for (int i = 0; i < f.ListPL->count(); ++i)
        f.ListPL->item(i)->setSelected(true);
    // Highest first: 9 is invoiced, 8 answered No, 7 deleted.
    for (const Answer a : {Answer::Ok, Answer::No, Answer::Yes})
        prompt.answer(a);
    prompt.shown.clear();
    f.cmddel2_Click();
    EXPECT_EQ(messaggi(),
              (QStringList{u"Non è possibile eliminare il DDT perché alcune pezze sono già state fatturate"_s,
                           u"Sei sicuro di voler eliminare la bolla numero 8          del cliente STUDIO ZETRA S.R.L.?"_s,
                           u"Sei sicuro di voler eliminare la bolla numero 7          del cliente STUDIO ZETRA S.R.L.?"_s}));
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_NUMERO FROM KQ16_BROGLIACCIO ORDER BY KQ16_NUMERO"_s));
    QStringList teste;
    while (q.next())
        teste << NullInTesto(q.value(0));
    EXPECT_EQ(teste, (QStringList{u"8"_s, u"9"_s}));
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"0"_s);
    QStringList elenco;
    for (int i = 0; i < f.ListPL->count(); ++i)
        elenco << f.ListPL->item(i)->text().left(10).trimmed();
    EXPECT_EQ(elenco, (QStringList{u"9"_s, u"8"_s}));
}

// The customer's list shows the notes of the year it was read for. A year
// typed over afterwards, without Enter, names other notes: deleting the
// selected rows still deletes the notes they show, never the one of the
// same number in the typed year (here another customer's).
TEST_P(FrmBollForm, DeletingARowOfTheCustomersListTakesTheNoteOfTheYearListed)
{
    nota();
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"D2"_s},
                              {u"KQ01_CLIENTE"_s, u"200"_s},
                              {u"KQ01_CODDES"_s, u"ALTRA SPA"_s}});
    const int64_t l = RecordWriter(u"KQ04_PACKINGLIST"_s)
                          .insert(conn(), {{u"KQ04_NUMERO"_s, u"30"_s},
                                           {u"KQ04_ANNO"_s, u"2024"_s},
                                           {u"KQ04_DESTINATAR"_s, u"200"_s},
                                           {u"KQ04_N_BOLLA"_s, u"7"_s},
                                           {u"KQ04_ANNO_B"_s, u"2024"_s}})
                          .id.value_or(0);
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"D2"_s},
                             {u"KQ02_COD_PROG"_s, 30},
                             {u"KQ02_NUM_PEZZA"_s, 30},
                             {u"KQ02_NUM_PACKL_KQ04"_s, l}});
    scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, u"7"_s},
                                   {u"KQ16_ANNO"_s, u"2024"_s},
                                   {u"KQ16_DATA"_s, QDate(2024, 5, 6)}});
    FrmBoll f;
    f.txtCampo[2]->setText(u"2025"_s);
    f.txtCampo[3]->setText(u"100"_s);
    f.CaricaBolleCliente();
    ASSERT_EQ(f.ListPL->count(), 1);
    f.ListPL->item(0)->setSelected(true);
    f.txtCampo[2]->setText(u"2024"_s);
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    f.cmddel2_Click();
    EXPECT_EQ(messaggi(), QStringList{u"Sei sicuro di voler eliminare la bolla numero 7          del cliente "
                                      "STUDIO ZETRA S.R.L.?"_s});
    Query q(conn());
    ASSERT_TRUE(q.exec(u"SELECT KQ16_ANNO FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '7'"_s));
    QStringList anni;
    while (q.next())
        anni << NullInTesto(q.value(0));
    EXPECT_EQ(anni, QStringList{u"2024"_s});
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '30'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"7"_s);
    ASSERT_TRUE(q.exec(u"SELECT KQ04_N_BOLLA FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = '1'"_s) && q.next());
    EXPECT_EQ(NullInTesto(q.value(0)).trimmed(), u"0"_s);
}

TZ_INSTANTIATE_DB_TEST(FrmBollForm);

} // namespace
} // namespace tz::test
