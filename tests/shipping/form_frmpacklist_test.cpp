// The packing-list form offscreen on both engines: its load, the wizard from
// the customer to a list, the reprint search, the presets and the layout.
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "shipping/packinglist/form/frmpacklist.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "stampatest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

const QString kFpAnno = QString::number(QDate::currentDate().year());

// Records what each input box proposed.
class FpPromptProposte : public ScriptedPromptService {
public:
    QStringList proposte;

protected:
    std::optional<QString> showInput(const QString &p, const QString &t, const QString &d, bool pw) override
    {
        proposte << d;
        return ScriptedPromptService::showInput(p, t, d, pw);
    }
};

class FrmPackListTest : public StampaDbTest {
protected:
    void SetUp() override
    {
        StampaDbTest::SetUp();
        globals().CodiceDitta = 1;
        m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\nPL12=s\r\n");
    }
    void TearDown() override
    {
        globals().CodiceDitta = 0;
        StampaDbTest::TearDown();
    }
    // Customer 12 "Lanificio Rossi S.r.l." in the accounting tables, with
    // its parameters row (the columns given added).
    void cliente(const RecordValues &parametri = {})
    {
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 12}, {u"CG16_RAGSOANAG"_s, u"Lanificio Rossi S.r.l."_s}});
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, 12},
                                  {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_FLGATTIVO"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, 12}});
        RecordValues v{{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_Lingua"_s, u"0"_s}};
        v += parametri;
        scrivi(u"KQ12_CliNorm"_s, v);
    }
    void dispo(const QString &n, const QString &stato, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, n},      {u"KQ01_STATO"_s, stato},
                       {u"KQ01_CLIENTE"_s, u"12"_s},         {u"KQ01_ARTICOLO"_s, u"RASO"_s},
                       {u"KQ01_MT_CARICO"_s, Amount(600)},   {u"KQ01_PEZZECON"_s, Amount(0)},
                       {u"KQ01_MT_FATTUR"_s, Amount(0)}};
        v += altri;
        scrivi(u"KQ01_SCHEDE"_s, v);
    }
    void pezzaLibera(const QString &dispo, int prog, const QString &sosp, const DbValue &lista = Amount(0))
    {
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                 {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_NUM_PEZZA"_s, Amount(++pezza)},
                                 {u"KQ02_MT_LORDI"_s, Amount(50)},
                                 {u"KQ02_SCELTA"_s, 1},
                                 {u"KQ02_SOSP"_s, sosp},
                                 {u"KQ02_NUM_PACKL_KQ04"_s, lista}});
    }
    // Two closed work orders of customer 12: 2600001 with two closed pieces,
    // an open one and an open scrap piece, 2600002 with one closed piece.
    void wizard(const RecordValues &parametri = {})
    {
        cliente(parametri);
        dispo(u"2600001"_s, u"C"_s);
        dispo(u"2600002"_s, u"C"_s);
        pezzaLibera(u"2600001"_s, 1, u"S"_s);
        pezzaLibera(u"2600001"_s, 2, u"S"_s);
        pezzaLibera(u"2600001"_s, 3, QString());
        pezzaLibera(u"2600001"_s, 9001, QString());
        pezzaLibera(u"2600002"_s, 1, u"S"_s);
    }
    std::unique_ptr<FrmPackList> form()
    {
        auto f = std::make_unique<FrmPackList>(nullptr, conn());
        f->servizi = servizi;
        return f;
    }
    static QStringList colonna(QTreeWidget *t, int c)
    {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << t->topLevelItem(i)->text(c);
        return out;
    }
    static QStringList righe(QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    int conta(const QString &sql, const Params &p = {}) { return NullInLong(valore(sql, p)); }
    QString link(const QString &dispo, int prog)
    {
        return NullInTesto(valore(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND "
                                  "KQ02_COD_PROG = ?"_s,
                                  {dispo, Amount(prog)}));
    }
};

TEST_P(FrmPackListTest, TheFormIsRegisteredForTheSwitchAndTheMenu)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"FrmPackList"_s));
    auto *f = qobject_cast<FrmPackList *>(w.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u"TarnoZT    Gestione PackingList"_s);
}

TEST_P(FrmPackListTest, ItOpensWithTheDefaultsOfItsOptions)
{
    auto f = form();
    QStringList tabs;
    for (int i = 0; i < f->TabSele->count(); ++i)
        tabs << f->TabSele->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u"Filtri di base"_s, u"Seleziona disposizioni"_s, u"Seleziona pezze"_s,
                                 u"Ristampa Packing List"_s, u"Manutenzione"_s}));
    EXPECT_EQ(f->TabSele->currentIndex(), 0);

    const struct {
        const char *box;
        bool spuntata;
    } caselle[] = {
        {"chkDef", true},    {"chkPDF", true},       {"chkPDF2", true},    {"OPPRO(28)", true}, {"k71", true},
        {"k713", true},      {"k714", false},        {"k716b", true},      {"k714b", false},    {"chkPDFMail", false},
        {"OPPRO(5)", false}, {"chkVarnelli", false}, {"chkXLSimp", false}, {"chkdat", false},
    };
    for (const auto &c : caselle) {
        QCheckBox *b = f->box(QString::fromLatin1(c.box));
        ASSERT_NE(b, nullptr) << c.box;
        EXPECT_EQ(b->isChecked(), c.spuntata) << c.box;
    }
    EXPECT_FALSE(f->chkPLdispo->isChecked());
    EXPECT_FALSE(f->chkPLScelta->isChecked());
    EXPECT_FALSE(f->chkNonStamp->isChecked());
    EXPECT_TRUE(f->opst(12)->isChecked());
    EXPECT_FALSE(f->opstb(12)->isChecked()); // the reprint type is not chosen
    EXPECT_FALSE(f->opst(12)->isHidden());   // PL12 shows the standard family
    EXPECT_FALSE(f->opst(13)->isHidden());
    EXPECT_TRUE(f->opst(0)->isHidden());
    // One option per print type on each side, each with its caption.
    for (const char *lato : {"OPST_", "OPSTb_"}) {
        QStringList nomi;
        for (QRadioButton *r : f->findChildren<QRadioButton *>())
            if (r->objectName().startsWith(QLatin1StringView(lato)))
                nomi << r->objectName();
        EXPECT_EQ(nomi.size(), int(pl::tipiStampaPL().size())) << lato;
        nomi.removeDuplicates();
        EXPECT_EQ(nomi.size(), int(pl::tipiStampaPL().size())) << lato;
    }
    for (const pl::TipoStampaPL &t : pl::tipiStampaPL()) {
        EXPECT_EQ(f->opst(t.tipo)->text(), t.didascalia);
        EXPECT_EQ(f->opstb(t.tipo)->text(), t.didascaliaB);
    }
    EXPECT_TRUE(f->optTipoLogo[0]->isChecked());
    EXPECT_TRUE(f->OpOrd->isChecked());
    EXPECT_TRUE(f->opOrdB->isChecked());
    for (QComboBox *c : {f->cmbLingua, f->cmbLingua1, f->cmbyarde, f->cmbyarde1})
        EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(f->cmbLingua->currentText(), u"lingua predefinita"_s);
    EXPECT_EQ(f->cmbyarde1->currentText(), u"u.m. predefinita"_s);
    EXPECT_EQ(f->txtCampo(8)->text(), kFpAnno);
    EXPECT_EQ(f->txtCampo(22)->text(), kFpAnno);
    EXPECT_EQ(f->txtCampo(17)->text(), NullInTesto(DbValue(QDate::currentDate())));
    EXPECT_EQ(f->txtCampo(73)->text(), NullInTesto(DbValue(QDate::currentDate())));
    EXPECT_TRUE(f->txtCampo(0)->text().isEmpty());
    EXPECT_EQ(f->lbldescli->text(), u"..."_s);
    EXPECT_TRUE(f->pdfalt->text().isEmpty());
    EXPECT_EQ(f->controlli().testo(u"lblEva"_s), u"N"_s);
    EXPECT_EQ(f->controlli().testo(u"lblstampato"_s), u"NO"_s);
    QStringList preset;
    for (QPushButton *b : f->ImpPL)
        preset << b->text();
    EXPECT_EQ(preset.join(u'|'), u"predefinito 1|predefinito 2|predefinito 3|predefinito 4|predefinito 5"_s);
    preset.clear();
    for (QPushButton *b : f->ImpPLb)
        preset << b->text();
    EXPECT_EQ(preset.join(u'|'), u"perdefinito 1|predefinito 2|perdefinito 3|predefinito 4|perdefinito 5"_s);
}

TEST_P(FrmPackListTest, TheWorkplaceSettingsShowAndHideControlsAtLoad)
{
    struct Caso {
        const char *nome;
        QByteArray zerirad, tarno;
        QStringList mostrati, nascosti;
    };
    const QList<Caso> casi = {
        {"none", "", "", {u"CmdRicCli"_s, u"cmdTesmiraDorva"_s},
         {u"cmdManutenzione"_s, u"frmPLIMB"_s, u"frmPLIMBb"_s, u"chkVarnelli"_s, u"chkVarnelliB"_s, u"chkdat"_s,
          u"OpK7"_s, u"OpFCT"_s}},
        {"NoAna", "", "[Varie]\r\nNoAna=S\r\n", {}, {u"CmdRicCli"_s}},
        {"IdPezza generale", "[Zerirad]\r\nIdPezza=generale\r\n", "", {}, {u"cmdTesmiraDorva"_s}},
        {"IdPezza Generale is another value", "[Zerirad]\r\nIdPezza=Generale\r\n", "", {u"cmdTesmiraDorva"_s}, {}},
        {"Vantora", "[EXP]\r\nVantora=DSN=vantora\r\n", "", {u"cmdManutenzione"_s}, {}},
        {"PLIMB", "[PL]\r\nPLIMB=S\r\n", "", {u"frmPLIMB"_s, u"frmPLIMBb"_s, u"chkLPIMB"_s, u"chkLPIMBb"_s}, {}},
        {"Varnelli lower case", "[PL]\r\nVarnelli=s\r\n", "", {u"chkVarnelli"_s, u"chkVarnelliB"_s}, {}},
        {"Retro", "[Varie]\r\nRetro=x\r\n", "", {u"chkdat"_s}, {}},
        {"K7 and demo types", "", "[PL]\r\nPL00=s\r\nPL01=s\r\n", {u"OpK7"_s, u"opk7b"_s, u"OpFCT"_s, u"OpFCTb"_s},
         {u"ImpPLb_0"_s}},
    };
    for (const Caso &c : casi) {
        m_folder->write(u"zerirad.ini"_s, c.zerirad);
        m_folder->write(u"TarnoZT.ini"_s, c.tarno);
        auto f = form();
        for (const QString &n : c.mostrati) {
            auto *w = f->findChild<QWidget *>(n);
            ASSERT_NE(w, nullptr) << c.nome << " " << n.toStdString();
            EXPECT_FALSE(w->isHidden()) << c.nome << " " << n.toStdString();
        }
        for (const QString &n : c.nascosti) {
            auto *w = f->findChild<QWidget *>(n);
            ASSERT_NE(w, nullptr) << c.nome << " " << n.toStdString();
            EXPECT_TRUE(w->isHidden() || !w->isVisibleTo(f.get())) << c.nome << " " << n.toStdString();
        }
    }
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nPLnonChiuse=S\r\n[PL]\r\nEvaNonChiuse=S\r\n");
    m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\nPL01=s\r\n");
    auto f = form();
    EXPECT_TRUE(f->chkNonStamp->isChecked());
    EXPECT_EQ(f->controlli().testo(u"lblEva"_s), u"S"_s);
    EXPECT_TRUE(f->opst(1)->isChecked()); // K7 chosen on both sides
    EXPECT_TRUE(f->opstb(1)->isChecked());
}

TEST_P(FrmPackListTest, ItsLoadFreesThePiecesOfItsOwnDraftsAndOfOldOnes)
{
    wizard();
    struct Bozza {
        const char *nome;
        QString postazione;
        QDateTime creato;
        bool liberata;
    };
    const QDateTime adesso = QDateTime::currentDateTime();
    const QList<Bozza> bozze = {
        {"this workstation", postazionePL(), adesso, true},
        {"another workstation, today", u"ALTRO-PC"_s, adesso, false},
        {"another workstation, two days ago", u"ALTRO-PC"_s, adesso.addDays(-2), true},
    };
    int prog = 100;
    QList<int> progressivi;
    for (const Bozza &b : bozze) {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_STATO"_s, u"A"_s},
                                                    {u"KQ04_POSTAZIONE"_s, b.postazione},
                                                    {u"KQ04_CREATO"_s, b.creato}});
        ASSERT_TRUE(r.ok && r.id) << r.error.toStdString();
        pezzaLibera(u"2600002"_s, ++prog, u"S"_s, Amount(static_cast<long long>(*r.id)));
        progressivi << prog;
    }
    auto f = form();
    for (int i = 0; i < bozze.size(); ++i)
        EXPECT_EQ(link(u"2600002"_s, progressivi[i]) == u"0"_s, bozze[i].liberata) << bozze[i].nome;
    // The rows stay until the wizard starts.
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 3);
}

TEST_P(FrmPackListTest, TheWizardLeadsFromTheCustomerToADefinitiveList)
{
    wizard({{u"KQ12_PL1TP"_s, Amount(1)}, {u"KQ12_PL3TP"_s, Amount(1)}});
    auto f = form();
    f->opst(13)->setChecked(true); // the customer's preset 1 puts "standard" back
    f->txtCampo(0)->setText(u"12"_s);
    EXPECT_EQ(f->lbldescli->text(), u"Lanificio Rossi S.r.l."_s);
    EXPECT_TRUE(f->opst(12)->isChecked());

    f->cmdAvanti1->click();
    ASSERT_EQ(f->TabSele->currentIndex(), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(f->LstDispo, 1), (QStringList{u"2600001"_s, u"2600002"_s}));
    EXPECT_EQ(colonna(f->LstDispo, 3).first(), u"12 - Lanificio Rossi S.r.l."_s);
    EXPECT_EQ(colonna(f->LstDispo, 4).first(), u"RASO"_s);
    EXPECT_EQ(colonna(f->LstDispo, 7).first(), u"600,00"_s);
    EXPECT_EQ(colonna(f->LstDispo, 8).first(), u"200,00"_s); // every piece inspected
    EXPECT_EQ(f->LstDispo->topLevelItem(1)->checkState(0), Qt::Checked);

    f->CmdAvanti2->click();
    ASSERT_EQ(f->TabSele->currentIndex(), 2) << prompt.lastMessage().toStdString();
    // Closed pieces and scrap, not the open piece 3.
    EXPECT_EQ(colonna(f->lstpezze, 2), (QStringList{u"1"_s, u"2"_s, u"9001"_s, u"1"_s}));
    EXPECT_EQ(colonna(f->lstpezze, 1).last(), u"2600002"_s);
    EXPECT_TRUE(f->lstpezze->isColumnHidden(pl::kColonnaDifVPL));

    f->TxtNote->setText(u"consegna urgente"_s);
    f->cmdFine->click();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST"_s)), u"1"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ04_ANNO FROM KQ04_PACKINGLIST"_s)).trimmed(), kFpAnno);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ04_NOTE FROM KQ04_PACKINGLIST"_s)), u"consegna urgente"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 4);
    EXPECT_EQ(link(u"2600001"_s, 3), u"0"_s);
    // 2600002 is delivered whole; 2600001 keeps its open piece.
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s)), u"S"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s)), u"C"_s);
    EXPECT_TRUE(prompt.messages().contains(u"PackingList creato \rDispo: 2600001 - spedita solo parzialmente\r"
                                           "Dispo: 2600002 - completamente spedita\r"_s))
        << prompt.messages().join(u" | "_s).toStdString();
    EXPECT_TRUE(f->txtesito->toPlainText().contains(u"completamente spedita"_s));
    // Printed after the commit, with its portal copy, then once more for
    // preset 3 with its letter, then back to the start.
    EXPECT_EQ(creati, QStringList(4, u"actPLDorvaDorva"_s));
    EXPECT_EQ(f->pdfalt->text(), u"C"_s);
    EXPECT_TRUE(f->pdfalt->isHidden());
    EXPECT_EQ(imballi.size(), 1);
    EXPECT_EQ(f->TabSele->currentIndex(), 0);
    EXPECT_TRUE(f->cmdFine->isHidden());
    EXPECT_TRUE(f->TxtNote->text().isEmpty());
}

// "Scelta Cli" shows each piece's grade in the notation of its own work
// order's norm, also when the work orders offered follow different norms.
TEST_P(FrmPackListTest, TheCustomersGradeFollowsEachWorkOrdersNorm)
{
    wizard();
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"ABC"_s}, {u"KQ11_SCABC"_s, true}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}});
    const struct {
        const char *primaNorma, *secondaNorma;
        QStringList attese; // pieces 1, 2, 9001 of 2600001, then piece 1 of 2600002
    } casi[] = {
        {"ABC", "STD", {u"A"_s, u"A"_s, u"A"_s, u"1"_s}},
        {"STD", "ABC", {u"1"_s, u"1"_s, u"1"_s, u"A"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.primaNorma);
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                  {QString::fromLatin1(c.primaNorma)}, conn());
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s,
                  {QString::fromLatin1(c.secondaNorma)}, conn());
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2) << prompt.lastMessage().toStdString();
        EXPECT_EQ(colonna(f->lstpezze, 4), c.attese);
    }
}

// A work order whose pieces carry no metres has no inspected metres to
// show: an empty cell, not a figure; nothing delivered reads 0,00.
TEST_P(FrmPackListTest, AWorkOrderWithoutPieceMetresShowsNoInspectedMetres)
{
    wizard();
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s, {}, conn());
    auto f = form();
    f->txtCampo(0)->setText(u"12"_s);
    f->cmdAvanti1->click();
    ASSERT_EQ(f->TabSele->currentIndex(), 1) << prompt.lastMessage().toStdString();
    EXPECT_EQ(colonna(f->LstDispo, 8), (QStringList{u"200,00"_s, QString()}));
    EXPECT_EQ(colonna(f->LstDispo, 9), (QStringList{u"0,00"_s, u"0,00"_s}));
}

TEST_P(FrmPackListTest, TheFiltersOfTheFirstTabChooseThePiecesOffered)
{
    wizard();
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2, KQ02_BAGNO = 'B7' WHERE KQ02_COD_PROG = 2"_s, {}, conn());
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'A7' WHERE KQ02_COD_PROG = 2"_s, {}, conn());
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_ARTICOLO = 'TWILL' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s, {}, conn());
    struct Caso {
        const char *nome;
        std::function<void(FrmPackList &)> filtro;
        QStringList pezze; // work order/piece
    };
    const QList<Caso> casi = {
        {"closed pieces and scrap", [](FrmPackList &) {},
         {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s, u"2600002/1"_s}},
        {"anche pezze non chiuse", [](FrmPackList &f) { f.chkNonStamp->setChecked(true); },
         {u"2600001/1"_s, u"2600001/2"_s, u"2600001/3"_s, u"2600001/9001"_s, u"2600002/1"_s}},
        {"grade", [](FrmPackList &f) { f.txtCampo(2)->setText(u" 2 "_s); }, {u"2600001/2"_s}},
        {"dye lot", [](FrmPackList &f) { f.txtCampo(1)->setText(u"B7"_s); }, {u"2600001/2"_s}},
        {"customer piece", [](FrmPackList &f) { f.txtCampo(9)->setText(u" A7 "_s); }, {u"2600001/2"_s}},
        // A customer piece number is one number whatever its case.
        {"customer piece in another case", [](FrmPackList &f) { f.txtCampo(9)->setText(u"a7"_s); },
         {u"2600001/2"_s}},
        {"article", [](FrmPackList &f) { f.txtCampo(21)->setText(u"TWILL"_s); }, {u"2600002/1"_s}},
        {"article inverted",
         [](FrmPackList &f) {
             f.txtCampo(21)->setText(u"TWILL"_s);
             f.chkinvseleart->setChecked(true);
         },
         {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s}},
    };
    for (const Caso &c : casi) {
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        c.filtro(*f);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2) << c.nome << " " << prompt.lastMessage().toStdString();
        QStringList pezze;
        for (int i = 0; i < f->lstpezze->topLevelItemCount(); ++i)
            pezze << f->lstpezze->topLevelItem(i)->text(1) + u'/' + f->lstpezze->topLevelItem(i)->text(2);
        EXPECT_EQ(pezze, c.pezze) << c.nome;
    }
}

// The piece list of the second step under the workplace's settings: the
// piece id and its order by IdPezza (the exact word), the "Dif.V." column
// by Varnelli in any case, and every grade in the notation of its own work
// order's norm (2600002's counts from zero: its grade 2 reads 1).
TEST_P(FrmPackListTest, ThePieceListFollowsTheSettingsAndEachPiecesNorm)
{
    wizard();
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_CODICE_KQ12"_s, u"ABC"_s}, {u"KQ11_SCABC"_s, true}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_CODICE_KQ12"_s, u"ZER"_s}, {u"KQ11_SCZERO"_s, true}});
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'ABC' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s, {}, conn());
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'ZER' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s, {}, conn());
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 200 WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s,
              {}, conn());
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2 WHERE KQ02_COD_NUMERO_KQ01 = '2600002'"_s, {}, conn());
    struct Caso {
        const char *nome;
        QByteArray zerirad;
        QStringList id;          // "N.Pezza" in list order
        QStringList sceltaCli;   // "Scelta Cli"
        bool difVNascosta;
    } casi[] = {
        {"progressives", "", {u"1"_s, u"2"_s, u"9001"_s, u"1"_s}, {u"A"_s, u"A"_s, u"A"_s, u"1"_s}, true},
        {"global numbers", "[Zerirad]\r\nIdPezza=generale\r\n", {u"102"_s, u"104"_s, u"200"_s, u"105"_s},
         {u"A"_s, u"A"_s, u"A"_s, u"1"_s}, true},
        {"Generale is another word", "[Zerirad]\r\nIdPezza=Generale\r\n", {u"1"_s, u"2"_s, u"9001"_s, u"1"_s},
         {u"A"_s, u"A"_s, u"A"_s, u"1"_s}, true},
        {"Varnelli in lower case", "[PL]\r\nVarnelli=s\r\n", {u"1"_s, u"2"_s, u"9001"_s, u"1"_s},
         {u"A"_s, u"A"_s, u"A"_s, u"1"_s}, false},
    };
    for (const Caso &c : casi) {
        m_folder->write(u"zerirad.ini"_s, c.zerirad);
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2) << c.nome << " " << prompt.lastMessage().toStdString();
        EXPECT_EQ(colonna(f->lstpezze, 2), c.id) << c.nome;
        EXPECT_EQ(colonna(f->lstpezze, 3), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"2"_s})) << c.nome;
        EXPECT_EQ(colonna(f->lstpezze, 4), c.sceltaCli) << c.nome;
        EXPECT_EQ(f->lstpezze->isColumnHidden(pl::kColonnaDifVPL), c.difVNascosta) << c.nome;
    }
}

TEST_P(FrmPackListTest, TheGroupingBoxesChooseHowManyListsAreMade)
{
    const struct {
        const char *nome;
        bool perDispo, perScelta;
        QStringList numeri;
        QStringList pezzeDopo; // the piece list as it stands after the run
    } casi[] = {
        {"one list", false, false, {u"1"_s}, {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s, u"2600002/1"_s}},
        {"one per work order", true, false, {u"1"_s, u"2"_s},
         {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s, u"2600002/1"_s}},
        // The list ordered on its grade, equal grades in the wizard's order.
        {"one per grade", false, true, {u"1"_s, u"2"_s},
         {u"2600001/1"_s, u"2600001/9001"_s, u"2600002/1"_s, u"2600001/2"_s}},
        {"per work order wins over per grade", true, true, {u"1"_s, u"2"_s},
         {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s, u"2600002/1"_s}},
    };
    wizard();
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2 WHERE KQ02_COD_PROG = 2"_s, {}, conn());
    for (const auto &c : casi) {
        EseguiSql(u"DELETE FROM KQ04_PACKINGLIST"_s, {}, conn());
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s, {}, conn());
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C'"_s, {}, conn());
        creati.clear();
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->chkPLdispo->setChecked(c.perDispo);
        f->chkPLScelta->setChecked(c.perScelta);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        f->cmdFine->click();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST ORDER BY KQ04_NUM_PACKL_KQ02"_s));
        QStringList numeri;
        while (q.next())
            numeri << NullInTesto(q.value(0));
        EXPECT_EQ(numeri, c.numeri) << c.nome;
        QStringList pezze;
        for (int i = 0; i < f->lstpezze->topLevelItemCount(); ++i)
            pezze << f->lstpezze->topLevelItem(i)->text(1) + u'/' + f->lstpezze->topLevelItem(i)->text(2);
        EXPECT_EQ(pezze, c.pezzeDopo) << c.nome;
        // Each list printed, with its portal copy.
        EXPECT_EQ(creati.size(), 2 * c.numeri.size()) << c.nome;
        EXPECT_EQ(f->TabSele->currentIndex(), 0) << c.nome;
    }
}

TEST_P(FrmPackListTest, TheButtonsMoveBetweenTabsAndTickWholeLists)
{
    wizard();
    auto f = form();
    f->txtCampo(0)->setText(u"12"_s);
    f->cmdAvanti1->click();
    f->CmdAvanti2->click();
    ASSERT_EQ(f->TabSele->currentIndex(), 2);
    auto spuntate = [](QTreeWidget *t) {
        int n = 0;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            n += t->topLevelItem(i)->checkState(0) == Qt::Checked;
        return n;
    };
    struct Caso {
        const char *nome;
        QPushButton *FrmPackList::*bottone;
        int tab, dispoSpuntate, pezzeSpuntate;
    };
    const QList<Caso> casi = {
        {"Desel. tutto on the pieces", &FrmPackList::cmddesel2, 2, 2, 0},
        {"Sel. tutto on the pieces", &FrmPackList::cmdsel2, 2, 2, 4},
        {"back to the work orders, ticks kept", &FrmPackList::cmdIndietro3, 1, 2, 4},
        {"Desel. tutto on the work orders", &FrmPackList::CmdDesel1, 1, 0, 4},
        {"Sel. tutto on the work orders", &FrmPackList::cmdSel1, 1, 2, 4},
        {"back to the filters", &FrmPackList::CmdIndietro2, 0, 2, 4},
        {"Ristampa PKL", &FrmPackList::CmdRistampa, 3, 2, 4},
        {"Manutenzione straordinaria", &FrmPackList::cmdManutenzione, 4, 2, 4},
    };
    for (const Caso &c : casi) {
        f->controlli().setTesto(u"lblultimo"_s, u"41"_s);
        const bool cambia = f->TabSele->currentIndex() != c.tab;
        ((*f).*(c.bottone))->click();
        EXPECT_EQ(f->TabSele->currentIndex(), c.tab) << c.nome;
        EXPECT_EQ(spuntate(f->LstDispo), c.dispoSpuntate) << c.nome;
        EXPECT_EQ(spuntate(f->lstpezze), c.pezzeSpuntate) << c.nome;
        // Every change of tab, and only that, resets the last packaging note.
        EXPECT_EQ(f->controlli().testo(u"lblultimo"_s), cambia ? u"0"_s : u"41"_s) << c.nome;
    }
    // Sel.tutti / Desel. of the reprint's list.
    lista(u"7"_s, u"2024"_s, u"2400001"_s, {1}, u"12"_s);
    lista(u"8"_s, u"2024"_s, u"2400002"_s, {1}, u"12"_s);
    f->txtCampo(3)->setText(u"12"_s);
    f->cmdSel->click();
    EXPECT_EQ(f->ListPL->selectedItems().size(), 2);
    f->cmdDesel->click();
    EXPECT_EQ(f->ListPL->selectedItems().size(), 0);
}

// The barcode list sees the candidates' global numbers, the numbers their
// labels carry, also where the list shows progressives (two work orders'
// pieces 1 would both answer one scan), and, when it is confirmed, sets
// exactly the ticks it gives back; closed any other way it changes none.
class MiniPKLFinto : public QDialog {
public:
    static inline QStringList visti;
    static inline QVariantList risposta;
    static inline bool conferma = true;
    int exec() override
    {
        visti = property("candidati").toStringList();
        setProperty("spunte", risposta);
        return conferma ? QDialog::Accepted : QDialog::Rejected;
    }
};

TEST_P(FrmPackListTest, TheBarcodeListTicksTheCandidatesItHolds)
{
    const FormRegistry::Copia registro = FormRegistry::instance().copia();
    FormRegistry::instance().registerForm(u"frmMiniPKL"_s, [](const QString &modo) -> QWidget * {
        EXPECT_EQ(modo, u"PL"_s);
        return new MiniPKLFinto;
    });
    wizard();
    auto f = form();
    f->txtCampo(0)->setText(u"12"_s);
    f->cmdAvanti1->click();
    f->CmdAvanti2->click();
    ASSERT_EQ(f->TabSele->currentIndex(), 2);
    ASSERT_TRUE(f->cmdImportaPezze->isEnabled());
    auto spunte = [&] {
        QList<bool> out;
        for (int i = 0; i < f->lstpezze->topLevelItemCount(); ++i)
            out << (f->lstpezze->topLevelItem(i)->checkState(0) == Qt::Checked);
        return out;
    };
    MiniPKLFinto::risposta = {false, true, false, true};
    MiniPKLFinto::conferma = true;
    f->cmdImportaPezze->click();
    EXPECT_EQ(colonna(f->lstpezze, 2), (QStringList{u"1"_s, u"2"_s, u"9001"_s, u"1"_s}));
    EXPECT_EQ(MiniPKLFinto::visti, (QStringList{u"101"_s, u"102"_s, u"104"_s, u"105"_s}));
    EXPECT_EQ(spunte(), (QList<bool>{false, true, false, true}));
    MiniPKLFinto::risposta = {true, true, true, true};
    MiniPKLFinto::conferma = false;
    f->cmdImportaPezze->click();
    EXPECT_EQ(spunte(), (QList<bool>{false, true, false, true}));
    FormRegistry::instance().ripristina(registro);
}

TEST_P(FrmPackListTest, ADraftHasNoNumberAndCarriesThisWorkstation)
{
    wizard();
    auto f = form();
    f->txtCampo(0)->setText(u"12"_s);
    f->box(u"chkDef"_s)->setChecked(false);
    f->cmdAvanti1->click();
    f->CmdAvanti2->click();
    f->cmdFine->click();
    ASSERT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    EXPECT_TRUE(valore(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST"_s).isNull());
    EXPECT_TRUE(valore(u"SELECT KQ04_DATA FROM KQ04_PACKINGLIST"_s).isNull());
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ04_POSTAZIONE FROM KQ04_PACKINGLIST"_s)), postazionePL());
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 4);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s)), u"C"_s);
    // The print runs, without a portal copy.
    EXPECT_EQ(creati, QStringList{u"actPLDorvaDorva"_s});

    // The next wizard start removes the draft and frees its pieces.
    f->cmdAvanti1->click();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 0);
    EXPECT_FALSE(f->cmdFine->isHidden());
}

TEST_P(FrmPackListTest, TheWizardRefusesWhatItCannotUse)
{
    wizard();
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 0 WHERE KQ02_COD_PROG = 9001"_s, {}, conn());
    auto f = form();
    struct Caso {
        const char *nome;
        std::function<void()> azione;
        QString messaggio;
        int tab;
    };
    const QList<Caso> casi = {
        {"blank customer", [&] { f->cmdAvanti1->click(); }, u"E' necessario selezionare un cliente"_s, 0},
        {"customer without work orders",
         [&] {
             f->txtCampo(0)->setText(u"99"_s);
             f->cmdAvanti1->click();
         },
         u"Il cliente selezionato non ha nessuna disposizione"_s, 0},
        // A grade filter that is no number selects nothing, not the
        // ungraded pieces (grade 0) it would read as; and it is said so,
        // not as a customer without work orders.
        {"a grade that is no number, first step",
         [&] {
             f->txtCampo(0)->setText(u"12"_s);
             f->txtCampo(2)->setText(u"A"_s);
             f->cmdAvanti1->click();
         },
         u"Il valore del campo \"Scelta\" non è un numero valido"_s, 0},

        {"a grade that is no number, second step",
         [&] {
             f->txtCampo(2)->clear();
             f->cmdAvanti1->click();
             f->lstpezze->clear();
             f->txtCampo(2)->setText(u"1x"_s);
             f->CmdAvanti2->click();
             EXPECT_EQ(f->lstpezze->topLevelItemCount(), 0);
             f->txtCampo(2)->clear();
         },
         u"Si è verificato un errore in fase di selezione pezzei"_s, 1},
        {"no ticked work order",
         [&] {
             f->txtCampo(0)->setText(u"12"_s);
             f->cmdAvanti1->click();
             f->CmdDesel1->click();
             f->CmdAvanti2->click();
         },
         u"Nessuna disposizione selezionata"_s, 1},
        // Another workstation put the last free pieces on its list since
        // the first step: the pieces already listed stay as they were.
        {"the free pieces taken meanwhile",
         [&] {
             f->cmdSel1->click();
             f->CmdAvanti2->click();
             const QStringList prima = colonna(f->lstpezze, 2);
             ASSERT_FALSE(prima.isEmpty());
             f->cmdIndietro3->click();
             EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 999 WHERE KQ02_NUM_PACKL_KQ04 = 0"_s, {}, conn());
             f->CmdAvanti2->click();
             EXPECT_EQ(colonna(f->lstpezze, 2), prima);
             EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_NUM_PACKL_KQ04 = 999"_s, {}, conn());
         },
         u"Nessuna pezza disponibile nelle disposizioni selezionate"_s, 1},
        {"no ticked piece",
         [&] {
             f->cmdSel1->click();
             f->CmdAvanti2->click();
             f->cmddesel2->click();
             f->cmdFine->click();
         },
         u"Nessuna pezza selezionata"_s, 2},
    };
    for (const Caso &c : casi) {
        c.azione();
        EXPECT_EQ(prompt.lastMessage(), c.messaggio) << c.nome;
        EXPECT_EQ(f->TabSele->currentIndex(), c.tab) << c.nome;
    }
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 0);
    EXPECT_TRUE(creati.isEmpty());
    // The pass is used up whatever the outcome.
    EXPECT_TRUE(f->cmdFine->isHidden());

    // Work orders that cannot be read are not "none": the step says the
    // read failed, and the list of the step before stays.
    const int righe = f->LstDispo->topLevelItemCount();
    const int tab = f->TabSele->currentIndex();
    ASSERT_GT(righe, 0);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ_ALTRA"_s, {}, conn()));
    f->cmdAvanti1->click();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ_ALTRA RENAME TO KQ02_PEZZE"_s, {}, conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Lettura delle disposizioni del cliente non riuscita: "_s))
        << prompt.lastMessage().toStdString();
    EXPECT_EQ(f->TabSele->currentIndex(), tab);
    EXPECT_EQ(f->LstDispo->topLevelItemCount(), righe);

    // Nor are grades whose norm cannot be read shown as if in its notation.
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N1'"_s, {}, conn());
    f->cmdAvanti1->click();
    ASSERT_EQ(f->TabSele->currentIndex(), 1) << prompt.lastMessage().toStdString();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTRA"_s, {}, conn()));
    f->CmdAvanti2->click();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ_ALTRA RENAME TO KQ11_NORME"_s, {}, conn()));
    EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore in fase di selezione pezzei"_s);
    EXPECT_EQ(f->TabSele->currentIndex(), 1);
}

// A step that fails stops "Fine (Stampa)" with the command's message (OK
// only). A list that cannot be made prints nothing and the next pass of the
// wizard makes it once mended; a list made stays made, and a failed export
// stops its output chain before the print, the export's own words not
// shown.
TEST_P(FrmPackListTest, AFailedStepStopsFineStampaWithItsMessage)
{
    const QString kEsportazioneFallita = u"Esportazione \"xls\" non riuscita (scrittura di C:\\PL-1.csv): negato"_s;
    const struct {
        const char *nome;
        bool numeroIlleggibile, esportazioneFallita;
        int liste;        // rows of KQ04_PACKINGLIST after the command
        bool creato;      // "PackingList creato" shown before the failure
        int tab;
    } casi[] = {
        {"number that cannot be read", true, false, 1, false, 2},
        {"failing export", false, true, 1, true, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EseguiSql(u"DELETE FROM KQ04_PACKINGLIST"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ02_PEZZE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ01_SCHEDE"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ12_CliNorm"_s, {}, conn());
        EseguiSql(u"DELETE FROM CG44_CLIFOR"_s, {}, conn());
        EseguiSql(u"DELETE FROM CG16_ANAGGEN"_s, {}, conn());
        creati.clear();
        imballi.clear();
        prompt.shown.clear();
        wizard();
        if (c.numeroIlleggibile) {
            const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                       .insert(conn(), {{u"KQ04_ANNO"_s, kFpAnno},
                                                        {u"KQ04_NUMERO"_s, u"99999999999999999999"_s}});
            ASSERT_TRUE(r.ok) << r.error.toStdString();
        }
        servizi.esporta = [&](const QString &, const plexport::RichiestaEsportazionePL &r) {
            if (c.esportazioneFallita && r.fallita)
                r.fallita(kEsportazioneFallita);
        };
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->findChild<QCheckBox *>(u"chkXLS"_s)->setChecked(true);
        f->txtCampo(70)->setText(u"Milano"_s);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2);
        f->cmdFine->click();
        EXPECT_EQ(prompt.lastMessage(), u"Si è verificato un errore in fase di invio della stampa"_s);
        EXPECT_EQ(prompt.shown.last().buttons, Buttons::Ok);
        EXPECT_FALSE(prompt.messages().contains(kEsportazioneFallita));
        EXPECT_EQ(prompt.messages().contains(u"PackingList creato \rDispo: 2600001 - spedita solo parzialmente\r"
                                             "Dispo: 2600002 - completamente spedita\r"_s),
                  c.creato)
            << prompt.messages().join(u" | "_s).toStdString();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), c.liste);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), c.creato ? 4 : 0);
        // Nothing printed, no packing data stored, the tab left as it was.
        EXPECT_TRUE(creati.isEmpty());
        EXPECT_TRUE(imballi.isEmpty());
        EXPECT_EQ(f->TabSele->currentIndex(), c.tab);
        // The pass is used up whatever the outcome.
        EXPECT_TRUE(f->cmdFine->isHidden());
        if (!c.numeroIlleggibile)
            continue;
        // Mended, the next pass makes the list.
        EseguiSql(u"UPDATE KQ04_PACKINGLIST SET KQ04_NUMERO = 'E2'"_s, {}, conn());
        f->TabSele->setCurrentIndex(0);
        f->cmdAvanti1->click();
        EXPECT_FALSE(f->cmdFine->isHidden());
        f->CmdAvanti2->click();
        f->cmdFine->click();
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> 'E2'"_s)), u"1"_s);
    }
}

TEST_P(FrmPackListTest, TheSearchButtonsWriteTheChosenCodeIntoTheirField)
{
    cliente({{u"KQ12_PL1TP"_s, Amount(9)}});
    lista(u"7"_s, u"2024"_s, u"2400001"_s, {1}, u"12"_s);
    struct Caso {
        const char *nome;
        std::optional<QString> scelta;
        QPushButton *FrmPackList::*bottone;
        int campo;
        QString atteso, caption;
    };
    const QList<Caso> casi = {
        {"customer", u"12"_s, &FrmPackList::CmdRicCli, 0, u"12"_s, u"Trova CLIENTE"_s},
        {"customer cancelled", std::nullopt, &FrmPackList::CmdRicCli, 0, QString(), u"Trova CLIENTE"_s},
        {"reprint customer", u"12"_s, &FrmPackList::cmdCerca2, 3, u"12"_s, u"Trova CLIENTE"_s},
        {"work order", u"2400001"_s, &FrmPackList::cmdRicercaD, 5, u"2400001"_s, u"Trova Disposizione"_s},
    };
    for (const Caso &c : casi) {
        ScriptedDialogs dialoghi;
        if (c.scelta)
            dialoghi.scegli(*c.scelta);
        auto f = form();
        ((*f).*(c.bottone))->click();
        EXPECT_EQ(f->txtCampo(c.campo)->text(), c.atteso) << c.nome;
        ASSERT_EQ(dialoghi.ricerche.size(), 1) << c.nome;
        EXPECT_EQ(dialoghi.ricerche.first().second.pCaption, c.caption) << c.nome;
        if (c.campo == 0 && c.scelta) {
            EXPECT_EQ(f->lbldescli->text(), u"Lanificio Rossi S.r.l."_s);
            EXPECT_TRUE(f->opst(13)->isChecked()); // preset 1 loaded
        }
        if (c.campo != 0 && c.scelta) {
            EXPECT_EQ(righe(f->ListPL), QStringList{pl::rigaListPL(u"7"_s, u"2024"_s)}) << c.nome;
        }
    }
}

TEST_P(FrmPackListTest, AnUnknownCustomerIsNamedSoAndKeepsTheOptions)
{
    cliente({{u"KQ12_PL1TP"_s, Amount(9)}});
    // In order, on one form; a row with NoAna opens a fresh form so set.
    const struct {
        const char *codice;
        const char *nome;
        int opst;
        bool noAna = false;
    } casi[] = {
        {"99", "CLIENTE NON CODIFICATO", 12},
        {" 0012", "Lanificio Rossi S.r.l.", 13},
        // A code with decimals names no customer: not the one it rounds to.
        {"12.4", "CLIENTE NON CODIFICATO", 13},
        {"AB", "CLIENTE NON CODIFICATO", 13},
        {" 0012", "Lanificio Rossi S.r.l.", 13},
        // A blank field looks nothing up: the name stays.
        {"   ", "Lanificio Rossi S.r.l.", 13},
        // No customer registry: neither the name nor the options follow the code.
        {"12", "...", 12, true},
    };
    std::unique_ptr<FrmPackList> f;
    bool noAna = false;
    for (const auto &c : casi) {
        if (!f || c.noAna != noAna) {
            noAna = c.noAna;
            m_folder->write(u"TarnoZT.ini"_s, noAna ? "[PL]\r\nPL12=s\r\n[Varie]\r\nNoAna=S\r\n" : "[PL]\r\nPL12=s\r\n");
            f = form();
        }
        f->txtCampo(0)->setText(QString::fromLatin1(c.codice));
        EXPECT_EQ(f->lbldescli->text(), QString::fromLatin1(c.nome)) << c.codice;
        EXPECT_TRUE(f->opst(c.opst)->isChecked()) << c.codice;
    }
}

TEST_P(FrmPackListTest, TheDemoNoteBoxProposesNothingAndCancelKeepsIt)
{
    m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\nPL00=s\r\nPL12=s\r\n");
    const struct {
        const char *nome;
        std::optional<QString> risposta;
        QString nota;
    } casi[] = {
        {"cancel", std::nullopt, u"nota vecchia"_s},
        {"typed", u"nota nuova"_s, u"nota nuova"_s},
    };
    wizard();
    for (const auto &c : casi) {
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NOTE = 'nota vecchia', KQ01_STATO = 'C'"_s, {}, conn());
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s, {}, conn());
        FpPromptProposte risposte;
        risposte.typeIn(u"100"_s);   // the supplier metres, asked first
        risposte.typeIn(c.risposta); // the note of 2600001
        auto f = form();
        f->opst(0)->setChecked(true);
        f->txtCampo(0)->setText(u"12"_s);
        f->opst(0)->setChecked(true); // after preset 1, which has no type
        f->cmdAvanti1->click();
        f->LstDispo->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        f->CmdAvanti2->click();
        f->cmdFine->click();
        ASSERT_EQ(risposte.proposte.size(), 2) << c.nome;
        EXPECT_EQ(risposte.proposte.value(1), QString()) << c.nome; // what is typed is the note
        EXPECT_EQ(NullInTesto(valore(u"SELECT KQ01_NOTE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s)), c.nota)
            << c.nome;
        EXPECT_TRUE(risposte.inTransaction.isEmpty()) << c.nome;
    }
    EXPECT_TRUE(creati.isEmpty()); // "Demo" prints nothing
}

TEST_P(FrmPackListTest, ThePresetButtonsLoadTheirSideOfTheOptions)
{
    cliente({{u"KQ12_PL1TP"_s, Amount(9)},
             {u"KQ12_PL1F05"_s, true},  // chkDifGen
             {u"KQ12_PL1F15"_s, true},  // OPPRO(5) "Difetti"
             {u"KQ12_PL1F32"_s, false}, // OPPRO(22) "Difetti / 100 mt"
             {u"KQ12_PL2TP"_s, Amount(27)},
             {u"KQ12_PL2F06"_s, true}}); // chkPDest
    struct Caso {
        const char *nome;
        std::function<void(FrmPackList &)> azione;
        int opst, opstb;
        QStringList spuntate, libere;
        QString detto = {}; // the message the button gives
    };
    // The customer's parameters out of reach while a button is pressed.
    const auto senzaParametri = [this](const std::function<void()> &clic) {
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_CliNorm RENAME TO KQ12_ALTRA"_s));
        clic();
        ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ12_ALTRA RENAME TO KQ12_CliNorm"_s));
    };
    const QList<Caso> casi = {
        {"customer typed: preset 1",
         [](FrmPackList &f) { f.txtCampo(0)->setText(u"12"_s); }, 13, 13,
         {u"chkDifGen"_s, u"OPPRO(5)"_s}, {u"OPPRO(22)"_s, u"chkPDest"_s, u"chkDifGenb"_s}},
        {"predefinito 2",
         [](FrmPackList &f) {
             f.txtCampo(0)->setText(u"12"_s);
             f.ImpPL[1]->click();
         },
         40, 40, {u"chkPDest"_s}, {u"chkDifGen"_s, u"OPPRO(5)"_s}},
        {"reprint perdefinito 1",
         [](FrmPackList &f) {
             f.txtCampo(3)->setText(u"12"_s);
             f.ImpPLb[0]->click();
         },
         // The new-list tab keeps its own type.
         12, 13, {u"chkDifGenb"_s, u"OPPROb(5)"_s}, {u"OPPROb(22)"_s, u"chkDifGen"_s}},
        {"a reprint type chosen by hand stays when the new-list type does not change",
         [](FrmPackList &f) {
             f.opst(13)->setChecked(true);
             f.opstb(15)->setChecked(true);
             f.txtCampo(0)->setText(u"12"_s);
         },
         13, 15, {}, {}},
        {"no customer: nothing changes",
         [](FrmPackList &f) { f.ImpPLb[0]->click(); }, 12, -1, {}, {u"chkDifGenb"_s}},
        // A preset that cannot be read is said, not passed over as loaded.
        {"predefinito 2 that cannot be read",
         [&](FrmPackList &f) {
             f.txtCampo(0)->setText(u"12"_s);
             senzaParametri([&] { f.ImpPL[1]->click(); });
         },
         13, 13, {u"chkDifGen"_s, u"OPPRO(5)"_s}, {u"chkPDest"_s},
         u"Lettura del preset 2 del cliente 12 non riuscita: le opzioni di stampa non sono cambiate. ("_s},
        {"reprint perdefinito 1 that cannot be read",
         [&](FrmPackList &f) {
             f.txtCampo(3)->setText(u"12"_s);
             senzaParametri([&] { f.ImpPLb[0]->click(); });
         },
         12, -1, {}, {u"chkDifGenb"_s, u"OPPROb(5)"_s},
         u"Lettura del preset 1 del cliente 12 non riuscita: le opzioni di stampa non sono cambiate. ("_s},
    };
    for (const Caso &c : casi) {
        auto f = form();
        prompt.shown.clear();
        c.azione(*f);
        const QStringList detti = prompt.messages().filter(u"non riuscita"_s);
        EXPECT_EQ(detti.size(), c.detto.isEmpty() ? 0 : 1) << c.nome << ": " << detti.join(u'|').toStdString();
        if (!c.detto.isEmpty() && !detti.isEmpty()) {
            EXPECT_TRUE(detti[0].startsWith(c.detto)) << c.nome << ": " << detti[0].toStdString();
        }
        EXPECT_TRUE(f->opst(c.opst)->isChecked()) << c.nome;
        if (c.opstb >= 0) {
            EXPECT_TRUE(f->opstb(c.opstb)->isChecked()) << c.nome;
        } else {
            EXPECT_EQ(f->controlli().opstb(), -1) << c.nome;
        }
        for (const QString &b : c.spuntate)
            EXPECT_TRUE(f->box(b)->isChecked()) << c.nome << " " << b.toStdString();
        for (const QString &b : c.libere)
            EXPECT_FALSE(f->box(b)->isChecked()) << c.nome << " " << b.toStdString();
    }
    // By hand, "Difetti" drags "Difetti / 100 mt" on either side, and a new-list
    // type is the reprint's too.
    auto f = form();
    f->box(u"OPPROb(5)"_s)->setChecked(true);
    EXPECT_TRUE(f->box(u"OPPROb(22)"_s)->isChecked());
    f->box(u"OPPRO(22)"_s)->setChecked(true);
    EXPECT_FALSE(f->box(u"OPPRO(5)"_s)->isChecked());
    f->opst(16)->setChecked(true);
    EXPECT_TRUE(f->opstb(16)->isChecked());
    f->opstb(21)->setChecked(true);
    EXPECT_TRUE(f->opst(16)->isChecked());
}

TEST_P(FrmPackListTest, TheReprintTabSearchesAsItsFiltersChangeAndPrintsTheSelection)
{
    lista(u"7"_s, u"2024"_s, u"2400001"_s, {1, 2}, u"12"_s);
    lista(u"8"_s, u"2024"_s, u"2400002"_s, {1}, u"13"_s);
    lista(u"RNL2400001-1"_s, u"2024"_s, u"2400001"_s, {3}, u"12"_s);
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = 'Macchia d''olio' WHERE KQ02_COD_NUMERO_KQ01 = '2400002'"_s,
                          {}, conn()));
    auto f = form();
    f->TabSele->setCurrentIndex(3);
    const struct {
        int campo;
        const char *testo;
        QStringList righe;
    } casi[] = {
        {3, "12", {pl::rigaListPL(u"7"_s, u"2024"_s)}},
        {3, " ", {}},
        {5, "2400002", {pl::rigaListPL(u"8"_s, u"2024"_s)}},
        {6, "C1", {pl::rigaListPL(u"8"_s, u"2024"_s)}},
        {5, "", {pl::rigaListPL(u"8"_s, u"2024"_s), pl::rigaListPL(u"7"_s, u"2024"_s)}},
        {6, "", {}},
        // A comment is found whatever the case it was typed in.
        {13, "MACCHIA D'", {pl::rigaListPL(u"8"_s, u"2024"_s)}},
        {13, "", {}},
    };
    for (const auto &c : casi) {
        f->txtCampo(c.campo)->setText(QString::fromLatin1(c.testo));
        EXPECT_EQ(righe(f->ListPL), c.righe) << c.campo << " '" << c.testo << "'";
    }
    f->txtCampo(3)->setText(u"12"_s);
    f->opstb(12)->setChecked(true);
    f->cmdSel->click();
    f->cmdStampa->click();
    EXPECT_EQ(creati, (QStringList{u"actPLDorvaDorva"_s, u"actPLDorvaDorva"_s}));
    EXPECT_EQ(f->controlli().testo(u"lblstampato"_s), u"NO"_s);
    EXPECT_EQ(f->TabSele->currentIndex(), 3);

    // "Stampa PL": the list typed in the frame; an empty number prints nothing.
    const struct {
        const char *numero;
        int stampe;
    } numeri[] = {{"8", 2}, {" ", 0}};
    for (const auto &n : numeri) {
        creati.clear();
        f->txtCampo(4)->setText(QString::fromLatin1(n.numero));
        f->txtCampo(8)->setText(u"2024"_s);
        f->CmdStmp->click();
        EXPECT_EQ(creati.size(), n.stampe) << n.numero;
        EXPECT_EQ(f->controlli().testo(u"lblstampato"_s), u"NO"_s);
    }

    // A search that cannot be read leaves the lines found last.
    EXPECT_EQ(righe(f->ListPL), QStringList{pl::rigaListPL(u"7"_s, u"2024"_s)});
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ04_PACKINGLIST"_s, {}, conn()));
    f->txtCampo(5)->setText(u"2400001"_s);
    EXPECT_EQ(righe(f->ListPL), QStringList{pl::rigaListPL(u"7"_s, u"2024"_s)});
}

TEST_P(FrmPackListTest, TheFrameButtonsSendTheTypedListToTheirExports)
{
    const Amount id = lista(u"8"_s, u"2024"_s, u"2400002"_s, {1});
    QList<plexport::RichiestaEsportazionePL> ricevute;
    QStringList job;
    servizi.esporta = [&](const QString &j, const plexport::RichiestaEsportazionePL &r) {
        job << j;
        ricevute << r;
    };
    auto f = form();
    f->TabSele->setCurrentIndex(3);
    f->txtCampo(4)->setText(u"8"_s);
    f->txtCampo(8)->setText(u"2024"_s);
    EXPECT_TRUE(f->cmdVantora->isEnabled());
    EXPECT_TRUE(f->cmdTesmiraDorva->isEnabled());
    f->cmdExp->click();
    f->cmdVantora->click();
    f->cmdTesmiraDorva->click();
    EXPECT_EQ(job, (QStringList{u"EsportaDORMAK"_s, u"EsportaVantoraPL"_s, u"EsportaTesmiraPL"_s}));
    for (const auto &r : ricevute) {
        EXPECT_EQ(r.idLista, id);
        EXPECT_EQ(r.tab, 3);
        EXPECT_EQ(r.numero, u"8"_s);
        EXPECT_EQ(r.anno, u"2024"_s);
        EXPECT_TRUE(r.chiudiModulo);
    }
    // A number that names no list: no export; the DORMAK and Tesmira files
    // stop without a word, the Vantora send says why.
    job.clear();
    f->txtCampo(4)->setText(u"99"_s);
    const struct {
        QPushButton *bottone;
        const char *nome;
        bool detto;
    } ignoti[] = {{f->cmdExp, "Esporta", false}, {f->cmdTesmiraDorva, "Tipo 33", false},
                  {f->cmdVantora, "Vantora", true}};
    for (const auto &c : ignoti) {
        const qsizetype prima = prompt.messages().size();
        c.bottone->click();
        EXPECT_TRUE(job.isEmpty()) << c.nome;
        EXPECT_EQ(prompt.messages().size(), prima + (c.detto ? 1 : 0)) << c.nome;
        if (c.detto) {
            EXPECT_EQ(prompt.lastMessage(), u"Packing list 99 del 2024 non trovata"_s) << c.nome;
        }
    }
}

// The reprint number shows "Vantora" only where that customer group's
// database is set, and only for a number above 0.
TEST_P(FrmPackListTest, TheReprintNumberShowsVantoraWhereItIsSet)
{
    const struct {
        const char *zerirad;
        const char *numero;
        bool mostrato;
    } casi[] = {
        {"", "8", false},
        {"[EXP]\r\nVantora=DSN=vantora\r\n", "0", false},
        {"[EXP]\r\nVantora=DSN=vantora\r\n", "abc", false},
        {"[EXP]\r\nVantora=DSN=vantora\r\n", "8", true},
        {"[EXP]\r\nVantora=   \r\n", "8", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.zerirad) + "|" + c.numero);
        m_folder->write(u"zerirad.ini"_s, c.zerirad);
        auto f = form();
        f->TabSele->setCurrentIndex(3);
        f->txtCampo(4)->setText(QString::fromLatin1(c.numero));
        EXPECT_EQ(f->cmdVantora->isVisibleTo(f.get()), c.mostrato);
    }
}

TEST_P(FrmPackListTest, TheReprintHandsItsExportsTheTabAndTheBoxes)
{
    lista(u"8"_s, u"2024"_s, u"2400002"_s, {1});
    QList<plexport::RichiestaEsportazionePL> ricevute;
    servizi.esporta = [&](const QString &, const plexport::RichiestaEsportazionePL &r) { ricevute << r; };
    auto f = form();
    f->TabSele->setCurrentIndex(3);
    f->findChild<QCheckBox *>(u"chkZorvaneb"_s)->setChecked(true);
    f->txtCampo(4)->setText(u"8"_s);
    f->txtCampo(8)->setText(u"2024"_s);
    f->CmdStmp->click();
    ASSERT_EQ(ricevute.size(), 1);
    EXPECT_EQ(ricevute[0].tab, 3);
    EXPECT_TRUE(ricevute[0].attivo(plexport::LayoutPL::Zorvane));
    EXPECT_FALSE(ricevute[0].attivo(plexport::LayoutPL::Semplice));
    // No print type chosen: the export ran, and the clerk is told why nothing printed.
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Nessuna stampa: scegliere il tipo di stampa"_s))
        << prompt.lastMessage().toStdString();
}

TEST_P(FrmPackListTest, MaintenanceExtractsTheTickedPiecesIntoAnXList)
{
    const Amount id = lista(u"12"_s, kFpAnno, u"2400001"_s, {1, 2, 3});
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2 WHERE KQ02_COD_PROG = 3"_s, {}, conn());
    auto f = form();
    f->TabSele->setCurrentIndex(4);
    f->txtCampo(23)->setText(u"12"_s);
    f->txtCampo(24)->setText(u"2"_s);
    f->cmdSele->click();
    ASSERT_EQ(colonna(f->lstPezzePL, 2), QStringList{u"3"_s});
    EXPECT_EQ(f->lstPezzePL->topLevelItem(0)->checkState(0), Qt::Checked);
    f->cmdEstrapola->click();
    EXPECT_EQ(prompt.lastMessage(), u"PackingList creato \rx12B"_s);
    EXPECT_EQ(NullInTesto(valore(u"SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = "
                                 "(SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 3)"_s)),
              u"x12B"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {DbValue(id)}), 2);
    // Reloaded: no grade-2 piece is left on list 12.
    EXPECT_EQ(f->lstPezzePL->topLevelItemCount(), 0);

    f->txtCampo(24)->clear();
    f->cmdSele->click();
    EXPECT_EQ(f->lstPezzePL->topLevelItemCount(), 2);
    EXPECT_EQ(f->lstPezzePL->topLevelItem(0)->checkState(0), Qt::Unchecked);
    f->cmdEstrapola->click();
    EXPECT_EQ(prompt.lastMessage(), u"Nessuna pezza selezionata"_s);

    // Grades whose norm cannot be read are not listed as in its notation.
    EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = 'N1'"_s, {}, conn());
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ11_NORME RENAME TO KQ_ALTRA"_s, {}, conn()));
    f->cmdSele->click();
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ_ALTRA RENAME TO KQ11_NORME"_s, {}, conn()));
    EXPECT_EQ(prompt.lastMessage(), u"Impossibile leggere le pezze del packing list"_s);
    EXPECT_EQ(f->lstPezzePL->topLevelItemCount(), 0);
}

TEST_P(FrmPackListTest, MaintenanceExtractsOnlyFromTheListItSelected)
{
    const QString annoPrima = QString::number(kFpAnno.toInt() - 1);
    const Amount id12 = lista(u"12"_s, kFpAnno, u"2400001"_s, {1, 2, 3});
    const Amount id14 = lista(u"14"_s, kFpAnno, u"2400002"_s, {1}, u"13"_s);
    lista(u"12"_s, annoPrima, u"2400003"_s, {1}, u"13"_s);
    const QString altra = u"Il packing list %1 del %2 non è quello caricato (12 del %3): premere \"Seleziona\" per "
                          "caricarlo. Nessuna pezza è stata estratta."_s;
    const struct {
        const char *nome;
        QString anno, numero;
        QString messaggio; // empty: nothing said
    } casi[] = {
        {"another list of the year", kFpAnno, u"14"_s, altra.arg(u"14"_s, kFpAnno, kFpAnno)},
        {"the same number, another year", annoPrima, u"12"_s, altra.arg(u"12"_s, annoPrima, kFpAnno)},
        {"a number that names no list", kFpAnno, u"13"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = form();
        f->TabSele->setCurrentIndex(4);
        f->txtCampo(22)->setText(kFpAnno);
        f->txtCampo(23)->setText(u"12"_s);
        f->cmdSele->click();
        ASSERT_EQ(f->lstPezzePL->topLevelItemCount(), 3);
        f->lstPezzePL->topLevelItem(0)->setCheckState(0, Qt::Checked);
        f->txtCampo(22)->setText(c.anno);
        f->txtCampo(23)->setText(c.numero);
        prompt.shown.clear();
        f->cmdEstrapola->click();
        EXPECT_EQ(prompt.messages(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {DbValue(id12)}), 3);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 3);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {DbValue(id14)}), 1);
    }
    // Named again, the list selected gives up its ticked piece.
    auto f = form();
    f->TabSele->setCurrentIndex(4);
    f->txtCampo(22)->setText(kFpAnno);
    f->txtCampo(23)->setText(u"12"_s);
    f->cmdSele->click();
    f->lstPezzePL->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f->txtCampo(23)->setText(u"14"_s);
    f->txtCampo(23)->setText(u"12"_s);
    f->cmdEstrapola->click();
    EXPECT_EQ(prompt.lastMessage(), u"PackingList creato \rx12D"_s);
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {DbValue(id12)}), 2);
}

TEST_P(FrmPackListTest, TheHiddenRemovalFreesTheTickedPiecesOfTheListUnderMaintenance)
{
    lista(u"12"_s, kFpAnno, u"2400001"_s, {1, 2, 3});
    auto f = form();
    EXPECT_TRUE(f->cmdRimuovi->isHidden());
    f->txtCampo(23)->setText(u"12"_s);
    f->cmdSele->click();
    ASSERT_EQ(f->lstPezzePL->topLevelItemCount(), 3);
    f->lstPezzePL->topLevelItem(1)->setCheckState(0, Qt::Checked);
    prompt.answer(Answer::No);
    f->cmdRimuovi->click();
    EXPECT_EQ(link(u"2400001"_s, 2) == u"0"_s, false);
    prompt.answer(Answer::Yes);
    f->cmdRimuovi->click();
    EXPECT_EQ(prompt.messages().last(), u"Confermi di voler RIMUOVERE dal PL le pezze selezionate?"_s);
    EXPECT_EQ(link(u"2400001"_s, 2), u"0"_s);
    EXPECT_NE(link(u"2400001"_s, 1), u"0"_s);
    EXPECT_EQ(colonna(f->lstPezzePL, 2).size(), 2); // reloaded
}

TEST_P(FrmPackListTest, TheFieldWithTheFocusIsPaleYellow)
{
    auto f = form();
    f->txtCampo(23)->setReadOnly(true);
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->txtCampo(71), &entra);
    const struct {
        int campo;
        QColor colore;
    } casi[] = {{71, QColor(253, 245, 174)}, {23, QColor(224, 224, 224)}, {0, QApplication::palette().color(QPalette::Base)}};
    for (const auto &c : casi)
        EXPECT_EQ(f->txtCampo(c.campo)->palette().color(QPalette::Base), c.colore) << c.campo;
    QFocusEvent esce(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->txtCampo(71), &esce);
    EXPECT_EQ(f->txtCampo(71)->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST_P(FrmPackListTest, DeletionAsksTwiceAndRefreshesTheSearch)
{
    lista(u"7"_s, u"2024"_s, u"2400001"_s, {1, 2}, u"12"_s);
    auto f = form();
    f->TabSele->setCurrentIndex(3);
    f->txtCampo(3)->setText(u"12"_s);
    ASSERT_EQ(f->ListPL->count(), 1);
    f->txtCampo(4)->setText(u"7"_s);
    f->txtCampo(8)->setText(u"2024"_s);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::No);
    f->cmdElimina->click();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    f->cmdElimina->click();
    EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
    EXPECT_EQ(f->ListPL->count(), 0);
}

TEST_P(FrmPackListTest, ItFitsTheScreenAndItsBoxesShowWhatTheyTypicallyHold)
{
    // Every control the settings can show.
    m_folder->write(u"TarnoZT.ini"_s, "[PL]\r\nPL00=s\r\nPL01=s\r\nPL12=s\r\n");
    m_folder->write(u"zerirad.ini"_s,
                    "[PL]\r\nPLIMB=S\r\nVarnelli=S\r\n[Varie]\r\nRetro=x\r\n[EXP]\r\nVantora=DSN=v\r\n");
    auto f = form();
    f->show();
    const QSize minimo = f->minimumSizeHint();
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 720 - 40); // the title bar and the desktop's panel
    f->resize(minimo.expandedTo(QSize(1000, 600)));

    const struct {
        int tab, campo;
        const char *contenuto;
    } casi[] = {
        {0, 0, "0001005"},    {0, 1, "B2024-17"},  {0, 9, "PZ-12345"},   {0, 18, "C12345"},
        {0, 21, "GABARDINE 240"}, {0, 19, "D-12345"}, {0, 20, "ANTRACITE"}, {0, 73, "17/12/2026"},
        {0, 70, "Magazzino Prato"}, {3, 3, "0001005"}, {3, 5, "2600001"},  {3, 7, "1234567"},
        {3, 4, "x12345D"},    {3, 8, "2026"},      {3, 17, "17/12/2026"}, {4, 22, "2026"},
        {4, 23, "x12345D"},   {4, 24, "9"},
    };
    for (const auto &c : casi) {
        f->TabSele->setCurrentIndex(c.tab);
        f->layout()->activate();
        QCoreApplication::processEvents();
        QLineEdit *e = f->txtCampo(c.campo);
        const int serve = e->fontMetrics().horizontalAdvance(QString::fromLatin1(c.contenuto)) + 8;
        EXPECT_GE(e->width(), serve) << "txtCampo(" << c.campo << ")";
    }
    f->TabSele->setCurrentIndex(0);
    f->txtCampo(0)->setText(u"12"_s);
    EXPECT_GE(f->lbldescli->width(), f->lbldescli->fontMetrics().horizontalAdvance(u"CLIENTE NON CODIFICATO"_s));
}

TZ_INSTANTIATE_DB_TEST(FrmPackListTest);

} // namespace
} // namespace tz::test
