// The packing-list form's search buttons, presets, the reprint tab and its
// exports, maintenance, deletion and the layout on the screen.
#include "shipping/frmpacklisttest.h"

#include "core/settings.h"

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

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

// A list number kept under both spellings in one year, "12" and the "12 "
// an importer leaves, is two lists whose lines read alike: the line
// selected reprints the list it was found as, never the other spelling's.
TEST_P(FrmPackListTest, AReprintedLineTakesTheListItWasFoundAs)
{
    const Amount dodici = lista(u"12"_s, u"2024"_s, u"2400001"_s, {1, 2}, u"12"_s);
    const Amount conBianco = lista(u"12 "_s, u"2024"_s, u"2400002"_s, {3}, u"13"_s);
    QList<Amount> stampate;
    servizi.sorgenteDati = [&stampate](const QString &, const pl::ControlliPL &, const Amount &id) {
        stampate << id;
        rpt::DataControl d;
        d.source = u"SELECT KQ02_COD_PROG FROM KQ02_Pezze WHERE KQ02_NUM_PACKL_KQ04 = ?"_s;
        d.params = {DbValue(id)};
        return d;
    };
    const struct {
        const char *cliente;
        Amount lista;
    } casi[] = {{"13", conBianco}, {"12", dodici}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente);
        stampate.clear();
        auto f = form();
        f->TabSele->setCurrentIndex(3);
        f->opstb(12)->setChecked(true);
        f->txtCampo(3)->setText(QString::fromLatin1(c.cliente));
        ASSERT_EQ(righe(f->ListPL), QStringList{pl::rigaListPL(u"12"_s, u"2024"_s)});
        f->cmdSel->click();
        f->cmdStampa->click();
        // The preview and the portal copy.
        EXPECT_EQ(stampate, (QList<Amount>{c.lista, c.lista}));
    }
    // A list deleted since it was found is said, and nothing is printed.
    stampate.clear();
    auto f = form();
    f->TabSele->setCurrentIndex(3);
    f->opstb(12)->setChecked(true);
    f->txtCampo(3)->setText(u"13"_s);
    ASSERT_TRUE(
        EseguiSql(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {DbValue(conBianco)}, conn()));
    f->cmdSel->click();
    f->cmdStampa->click();
    EXPECT_TRUE(stampate.isEmpty());
    EXPECT_EQ(prompt.lastMessage(), u"Packing list 12 del 2024 non trovata"_s);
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

// The grade filter of the maintenance tab is a grade as typed: one that is
// no number is said, never shown as a list without such pieces.
TEST_P(FrmPackListTest, MaintenanceSaysAGradeThatIsNoNumber)
{
    lista(u"12"_s, kFpAnno, u"2400001"_s, {1, 2});
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2 WHERE KQ02_COD_PROG = 2"_s, {}, conn());
    const struct {
        const char *scelta;
        QStringList pezze;
        QStringList messaggi;
    } casi[] = {
        {"2", {u"2"_s}, {}},
        {"", {u"1"_s, u"2"_s}, {}},
        {"A", {}, {u"Il valore del campo \"Scelta\" non è un numero valido"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scelta);
        auto f = form();
        f->TabSele->setCurrentIndex(4);
        f->txtCampo(23)->setText(u"12"_s);
        f->txtCampo(24)->setText(QString::fromLatin1(c.scelta));
        prompt.shown.clear();
        f->cmdSele->click();
        EXPECT_EQ(colonna(f->lstPezzePL, 2), c.pezze);
        EXPECT_EQ(prompt.messages(), c.messaggi);
    }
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

// "Estrapola" moves the piece each ticked row shows, by the global number
// or the progressive as "Seleziona" listed them, however zerirad.ini reads
// by then: read as the other, a row would name another piece of the list.
TEST_P(FrmPackListTest, MaintenanceMovesThePieceItsRowShows)
{
    const QByteArray generale = "[Zerirad]\r\nIdPezza=generale\r\n";
    const struct {
        const char *nome;
        QByteArray prima;   // zerirad.ini when the pieces are listed
        const char *dopo;   // ... and at "Estrapola"; nullptr: unreadable
        int spostata;       // the progressive whose row "2" is ticked
    } casi[] = {
        {"global numbers throughout", generale, "[Zerirad]\r\nIdPezza=generale\r\n", 1},
        {"global numbers, then the setting gone", generale, "", 1},
        {"global numbers, then zerirad.ini unreadable", generale, nullptr, 1},
        {"progressives, then global numbers", "", "[Zerirad]\r\nIdPezza=generale\r\n", 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM %1"_s.arg(QLatin1StringView(t)), {}, conn()));
        const Amount id = lista(u"12"_s, kFpAnno, u"2400001"_s, {1, 2});
        // Piece 1 carries the global number 2, which is piece 2's progressive.
        EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 2 WHERE KQ02_COD_PROG = 1"_s, {}, conn());
        QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
        m_folder->write(u"zerirad.ini"_s, c.prima);
        auto f = form();
        f->TabSele->setCurrentIndex(4);
        f->txtCampo(23)->setText(u"12"_s);
        f->cmdSele->click();
        ASSERT_EQ(f->lstPezzePL->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem *r = f->lstPezzePL->topLevelItem(i);
            r->setCheckState(0, r->text(2) == u"2" ? Qt::Checked : Qt::Unchecked);
        }
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        if (c.dopo)
            m_folder->write(u"zerirad.ini"_s, c.dopo);
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        f->cmdEstrapola->click();
        EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {DbValue(id)}), 1);
        EXPECT_NE(link(u"2400001"_s, c.spostata), NullInTesto(DbValue(id))) << prompt.messages().join(u" | "_s).toStdString();
    }
    QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
}

// "Seleziona" names each piece as [Zerirad] IdPezza says, the number its
// label carries. A zerirad.ini that stands but cannot be read says nothing
// of it: the rows would show progressives where the labels carry global
// numbers, and the clerk would tick, and move, pieces other than the ones
// in his hand. Nothing is listed, and it is said.
TEST_P(FrmPackListTest, MaintenanceListsNothingUnderASettingsFileThatCannotBeRead)
{
    const struct {
        const char *nome;
        const char *zerirad; // nullptr: stands, and cannot be read
        QStringList numeri;  // the "N.Pezza" column
        QStringList messaggi;
    } casi[] = {
        {"global numbers", "[Zerirad]\r\nIdPezza=generale\r\n", {u"10"_s, u"20"_s}, {}},
        {"progressives", "", {u"1"_s, u"2"_s}, {}},
        {"cannot be read", nullptr, {},
         {u"Lettura delle impostazioni della postazione (zerirad.ini, [Zerirad] IdPezza) non riuscita: le pezze "
          "del packing list non sono state caricate."_s}},
    };
    lista(u"12"_s, kFpAnno, u"2400001"_s, {1, 2});
    EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = 10 * KQ02_COD_PROG"_s, {}, conn());
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
        QFile::remove(m_folder->file(u"zerirad.ini"_s));
        if (c.zerirad)
            m_folder->write(u"zerirad.ini"_s, c.zerirad);
        else
            ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
        auto f = form();
        f->TabSele->setCurrentIndex(4);
        f->txtCampo(23)->setText(u"12"_s);
        prompt.shown.clear();
        f->cmdSele->click();
        EXPECT_EQ(colonna(f->lstPezzePL, 2), c.numeri);
        EXPECT_EQ(prompt.messages(), c.messaggi);
    }
    QDir(m_folder->path()).rmdir(u"zerirad.ini"_s);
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

// The portal copies of a deleted list are found by the workplace's [Portale]
// PKL: a zerirad.ini that cannot be read is no prefix, and the list would go
// while its copies stayed on the customers' portal. Nothing is deleted then,
// said before any question. Nor is a TarnoZT.ini that cannot be read one
// without [Varie] Potere: a list with an invoiced piece stays, and the
// refusal says it is the setting that could not be read, not that the
// office has no power over invoiced pieces.
TEST_P(FrmPackListTest, DeletionNeedsThePortalFolderItCanRead)
{
    const QString portale = m_folder->path() + u"/portale/"_s;
    ASSERT_TRUE(QDir().mkpath(portale));
    const QString copia = portale + u"2024-000007.pdf"_s;
    const struct {
        const char *nome;
        bool leggibile;
        QString messaggio; // the only one shown; empty: the two questions, then the deletion
        bool tarnoIlleggibile = false; // TarnoZT.ini stands but cannot be read; a piece is invoiced
    } casi[] = {
        {"readable", true, {}},
        {"cannot be read", false,
         u"Lettura delle impostazioni della postazione (zerirad.ini) non riuscita: il packing list non viene "
         "eliminato, le sue copie per il portale ([Portale] PKL) resterebbero."_s},
        {"shared settings that cannot be read, a piece invoiced", true,
         u"Alcune pezze del PL sono già state fatturate e la lettura delle impostazioni condivise (TarnoZT.ini, "
         "[Varie] Potere) non è riuscita: il packing list non viene eliminato."_s,
         true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE"})
            Query(conn()).exec(u"DELETE FROM "_s + QLatin1StringView(t));
        lista(u"7"_s, u"2024"_s, u"2400001"_s, {1, 2}, u"12"_s);
        {
            QFile f(copia);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QFile::remove(pathZeriradIni());
        if (c.leggibile)
            ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Portale"_s, u"PKL"_s, portale));
        else
            ASSERT_TRUE(QDir().mkpath(pathZeriradIni())); // stands, and cannot be read
        auto f = form();
        if (c.tarnoIlleggibile) {
            ASSERT_TRUE(Query(conn()).exec(u"UPDATE KQ02_PEZZE SET KQ02_FATNUM = 5"_s));
            QFile::remove(pathTarnoIni());
            ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
        }
        f->TabSele->setCurrentIndex(3);
        f->txtCampo(4)->setText(u"7"_s);
        f->txtCampo(8)->setText(u"2024"_s);
        prompt.shown.clear();
        if (c.leggibile) {
            prompt.answer(Answer::Yes);
            prompt.answer(Answer::Yes);
        }
        f->cmdElimina->click();
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 0);
            EXPECT_FALSE(QFile::exists(copia));
        } else {
            EXPECT_EQ(prompt.lastMessage(), c.messaggio);
            EXPECT_EQ(prompt.shown.size(), c.leggibile ? 3 : 1);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST"_s), 1);
            EXPECT_EQ(conta(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 > 0"_s), 2);
            EXPECT_TRUE(QFile::exists(copia));
        }
        QDir(pathZeriradIni()).removeRecursively();
        QFile::remove(pathZeriradIni());
        QDir(pathTarnoIni()).removeRecursively();
    }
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

} // namespace
} // namespace tz::test
