// The packing-list form's load and its wizard from the customer to a list: the
// filters, the piece list, the grouping, the barcode list, drafts and refusals.
#include "shipping/frmpacklisttest.h"

#include <QDir>
#include <QFile>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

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

// A settings file that stands but cannot be read is no file without keys:
// the opening says so in its own words, and the form opens with the
// controls those keys would show hidden, the types they would offer not
// offered.
TEST_P(FrmPackListTest, ItsLoadSaysASettingsFileItCannotRead)
{
    const QString apertura = u"Errore nell'apertura del modulo packing list. (impossibile leggere %1: il modulo si "
                             "apre con le impostazioni predefinite)"_s;
    const struct {
        const char *caso;
        QStringList illeggibili;
        QStringList messaggi;
    } casi[] = {
        {"both readable", {}, {}},
        {"zerirad.ini", {u"zerirad.ini"_s}, {apertura.arg(u"zerirad.ini"_s)}},
        {"TarnoZT.ini", {u"TarnoZT.ini"_s}, {apertura.arg(u"TarnoZT.ini"_s)}},
        {"both", {u"TarnoZT.ini"_s, u"zerirad.ini"_s}, {apertura.arg(u"TarnoZT.ini, zerirad.ini"_s)}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        for (const QString &n : {u"TarnoZT.ini"_s, u"zerirad.ini"_s}) {
            QDir(m_folder->path()).rmdir(n);
            QFile::remove(m_folder->file(n));
            if (c.illeggibili.contains(n))
                ASSERT_TRUE(QDir(m_folder->path()).mkdir(n));
            else
                m_folder->write(n, "[PL]\r\nPL12=s\r\n");
        }
        prompt.shown.clear();
        auto f = form();
        EXPECT_EQ(prompt.messages(), c.messaggi);
        EXPECT_EQ(f->controlli().testo(u"lblEva"_s), u"N"_s);
    }
    for (const QString &n : {u"TarnoZT.ini"_s, u"zerirad.ini"_s})
        QDir(m_folder->path()).rmdir(n);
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

// The wizard's first step deletes this workstation's drafts and frees
// their pieces; a clean-up that fails is said (those pieces are not
// offered), and the step goes on with the work orders it can offer.
TEST_P(FrmPackListTest, TheWizardSaysWhenItsDraftsCannotBeCleanedUp)
{
    wizard();
    auto f = form();
    const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                               .insert(conn(), {{u"KQ04_STATO"_s, u"A"_s},
                                                {u"KQ04_POSTAZIONE"_s, postazionePL()},
                                                {u"KQ04_CREATO"_s, QDateTime::currentDateTime()}});
    ASSERT_TRUE(r.ok && r.id) << r.error.toStdString();
    pezzaLibera(u"2600002"_s, 101, u"S"_s, Amount(static_cast<long long>(*r.id)));
    f->txtCampo(0)->setText(u"12"_s);
    prompt.shown.clear();
    // The drafts' columns out of reach: the clean-up cannot run.
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_PACKINGLIST DROP COLUMN KQ04_POSTAZIONE"_s));
    f->cmdAvanti1->click();
    ASSERT_TRUE(Query(conn()).exec(u"ALTER TABLE KQ04_PACKINGLIST ADD COLUMN KQ04_POSTAZIONE VARCHAR(64)"_s));
    EXPECT_EQ(prompt.messages(),
              QStringList{u"Impossibile eliminare le liste provvisorie di questa postazione: le loro pezze non sono "
                          "offerte."_s});
    EXPECT_EQ(f->TabSele->currentIndex(), 1);
    EXPECT_EQ(link(u"2600002"_s, 101), QString::number(*r.id));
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

// Of a work order kept under both spellings, two rows of the work-order
// list: the pieces offered are those of the rows ticked, each twin's own.
TEST_P(FrmPackListTest, EachTwinWorkOrderTickedBringsItsOwnPieces)
{
    wizard();
    dispo(u"2600002 "_s, u"C"_s);
    pezzaLibera(u"2600002 "_s, 5, u"S"_s);
    const struct {
        const char *nome;
        int tolta;         // the row of LstDispo unticked
        QStringList pezze; // work order / piece of each lstpezze row (piece 5 is the twin's)
        bool conferma = false; // the list then made (its pieces no longer free)
    } casi[] = {
        {"the twin unticked", 2, {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s, u"2600002/1"_s}},
        {"the bare one unticked", 1, {u"2600001/1"_s, u"2600001/2"_s, u"2600001/9001"_s, u"2600002/5"_s}, true},
    };
    for (const auto &c : casi) {
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->cmdAvanti1->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 1) << c.nome;
        // The twin with the blank told apart, in quotes as the lists name it.
        ASSERT_EQ(colonna(f->LstDispo, 1), (QStringList{u"2600001"_s, u"2600002"_s, u"\"2600002 \""_s})) << c.nome;
        f->LstDispo->topLevelItem(c.tolta)->setCheckState(0, Qt::Unchecked);
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2) << c.nome;
        QStringList pezze;
        for (int i = 0; i < f->lstpezze->topLevelItemCount(); ++i)
            pezze << f->lstpezze->topLevelItem(i)->text(1) + u'/' + f->lstpezze->topLevelItem(i)->text(2);
        EXPECT_EQ(pezze, c.pezze) << c.nome;
        if (c.conferma) {
            f->cmdFine->click();
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 4)
                << prompt.messages().join(u" | "_s).toStdString();
            EXPECT_NE(link(u"2600002 "_s, 5), u"0"_s);
            // The ticked twin, its one piece on the list, is delivered whole.
            EXPECT_EQ(
                NullInTesto(valore(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002 '"_s)),
                u"S"_s);
        }
    }
}

// "Scelta Cli" shows each piece's grade in the notation of its own work
// order's norm, also when the work orders offered follow different norms.
TEST_P(FrmPackListTest, TheCustomersGradeFollowsEachWorkOrdersNorm)
{
    wizard();
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"ABC"_s}, {u"KQ11_SCABC"_s, true}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"STD"_s}});
    // A norm kept under both spellings is two norms: "ST " writes A, B, C.
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"ST"_s}});
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"ST "_s}, {u"KQ11_SCABC"_s, true}});
    const struct {
        const char *primaNorma, *secondaNorma;
        QStringList attese; // pieces 1, 2, 9001 of 2600001, then piece 1 of 2600002
        // 2600001 kept with the blank an importer leaves after its code,
        // its pieces without it (the last row: it stays so).
        bool dispoConSpazio = false;
    } casi[] = {
        {"ABC", "STD", {u"A"_s, u"A"_s, u"A"_s, u"1"_s}},
        {"STD", "ABC", {u"1"_s, u"1"_s, u"1"_s, u"A"_s}},
        {"ST ", "ST", {u"A"_s, u"A"_s, u"A"_s, u"1"_s}},
        {"ABC", "STD", {u"A"_s, u"A"_s, u"A"_s, u"1"_s}, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.primaNorma);
        if (c.dispoConSpazio)
            EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
                      {}, conn());
        EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_NORMA = ? WHERE KQ01_COD_NUMERO_KQ02 IN ('2600001', '2600001 ')"_s,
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

// "Fine (Stampa)" finds each ticked piece by the number its row shows, the
// global number or the progressive as the piece list was filled, however
// zerirad.ini reads by then: read as the other, a row would name another
// piece of its work order.
TEST_P(FrmPackListTest, FineStampaTakesThePieceItsRowShows)
{
    wizard();
    // Piece 1 of 2600001 carries the global number 2, which is piece 2's progressive.
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 2 WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1"_s,
              {}, conn());
    const QByteArray generale = "[Zerirad]\r\nIdPezza=generale\r\n";
    struct Caso {
        const char *nome;
        QByteArray prima;      // zerirad.ini when the pieces are listed
        const char *dopo;      // ... and when "Fine (Stampa)" is pressed; nullptr: unreadable
        int presa;             // the progressive of 2600001 whose row "2" is ticked
    } casi[] = {
        {"global numbers throughout", generale, "[Zerirad]\r\nIdPezza=generale\r\n", 1},
        {"global numbers, then the setting gone", generale, "", 1},
        {"global numbers, then zerirad.ini unreadable", generale, nullptr, 1},
        {"progressives, then global numbers", "", "[Zerirad]\r\nIdPezza=generale\r\n", 2},
    };
    for (const Caso &c : casi) {
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0"_s, {}, conn());
        EseguiSql(u"DELETE FROM KQ04_PACKINGLIST"_s, {}, conn());
        QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
        m_folder->write(u"zerirad.ini"_s, c.prima);
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->box(u"chkDef"_s)->setChecked(false);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2) << c.nome << " " << prompt.lastMessage().toStdString();
        for (int i = 0; i < f->lstpezze->topLevelItemCount(); ++i) {
            QTreeWidgetItem *r = f->lstpezze->topLevelItem(i);
            r->setCheckState(0, r->text(1) == u"2600001" && r->text(2) == u"2" ? Qt::Checked : Qt::Unchecked);
        }
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        if (c.dopo)
            m_folder->write(u"zerirad.ini"_s, c.dopo);
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        f->cmdFine->click();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 1) << c.nome;
        EXPECT_NE(link(u"2600001"_s, c.presa), u"0"_s) << c.nome << " " << prompt.messages().join(u" | "_s).toStdString();
    }
    QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
}

// The clerk ticks the pieces as the wizard shows them: one that another
// workstation invoiced, or saved otherwise, while they were on screen is
// no longer the piece ticked, and the list is refused naming it and what
// changed; nothing is linked. A piece nobody touched goes on the list.
TEST_P(FrmPackListTest, FineStampaRefusesAPieceSavedSinceTheWizardShowedIt)
{
    wizard();
    struct Caso {
        const char *nome;
        QString altraPostazione; // on piece 2 of 2600001 once the pieces are shown; empty: none
        QString rifiuto;         // how the refusal ends; empty: the list is made
    } casi[] = {
        {"nothing changed", QString(), QString()},
        {"invoiced meanwhile", u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 55 WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND "
                               "KQ02_COD_PROG = 2"_s,
         u"L'altra postazione ha cambiato:\nFattura: qui \"\", registrato \"55\""_s},
        {"its metres saved meanwhile", u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 61 WHERE KQ02_COD_NUMERO_KQ01 = "
                                       "'2600001' AND KQ02_COD_PROG = 2"_s,
         u"L'altra postazione ha cambiato:\nMetri: qui \"50\", registrato \"61\""_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0, KQ02_FATNUM = NULL, KQ02_MT_LORDI = 50"_s, {},
                  conn());
        EseguiSql(u"DELETE FROM KQ04_PACKINGLIST"_s, {}, conn());
        auto f = form();
        f->txtCampo(0)->setText(u"12"_s);
        f->box(u"chkDef"_s)->setChecked(false);
        f->cmdAvanti1->click();
        f->CmdAvanti2->click();
        ASSERT_EQ(f->TabSele->currentIndex(), 2) << prompt.lastMessage().toStdString();
        if (!c.altraPostazione.isEmpty()) {
            ASSERT_TRUE(EseguiSql(c.altraPostazione, {}, conn()));
        }
        prompt.shown.clear();
        f->cmdFine->click();
        if (c.rifiuto.isEmpty()) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 4)
                << prompt.messages().join(u" | "_s).toStdString();
            continue;
        }
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 0);
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"La pezza 2 della disposizione 2600001 è stata salvata da "
                                                    "un'altra postazione"_s))
            << prompt.lastMessage().toStdString();
        EXPECT_TRUE(prompt.lastMessage().endsWith(c.rifiuto)) << prompt.lastMessage().toStdString();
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
        // Unread, [Zerirad] IdPezza would pass for progressives and the
        // rows would show numbers no label carries: a failed step, the
        // pieces listed before left as they were.
        {"zerirad.ini unreadable at the second step",
         [&] {
             f->cmdSel1->click();
             f->CmdAvanti2->click();
             const QStringList prima = colonna(f->lstpezze, 2);
             ASSERT_FALSE(prima.isEmpty());
             f->cmdIndietro3->click();
             const QString ini = m_folder->file(u"zerirad.ini"_s);
             QFile::remove(ini);
             ASSERT_TRUE(QDir().mkdir(ini));
             f->CmdAvanti2->click();
             QDir().rmdir(ini);
             EXPECT_EQ(colonna(f->lstpezze, 2), prima);
         },
         u"Si è verificato un errore in fase di selezione pezzei"_s, 1},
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

TZ_INSTANTIATE_DB_TEST(FrmPackListTest);

} // namespace
} // namespace tz::test
