// The reprint form's prints: the slots and the list walked, the selection
// and its search, the grid, the maps, the piece search.
#include "frmstampacart_fixture.h"
#include "core/sqlzt.h"
#include "core/formregistry.h"
#include "quality/sceltedialogo.h"

#include <QDialog>
#include <QTimer>

namespace tz::test::stampacart {
namespace {

TEST_P(FrmStampaCartTest, PrintButtonsHandTheSlotsAndWalkTheList)
{
    auto f = apri(u"D1"_s);
    QStringList stampate;
    QList<pieces::RichiestaRistampa> richieste;
    f->ristampa = [&](const pieces::RichiestaRistampa &r) {
        richieste << r;
        stampate << QString::number(r.index) + u':'
                        + ModelloGriglia::testoValore(DbValue(r.progressivo)).trimmed();
        return stampacartRiuscita();
    };
    f->chketic(2)->setChecked(false);
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(richieste[0].dispo, u"D1"_s);
    EXPECT_EQ(richieste[0].visibili, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(richieste[0].spuntati[0], true);
    EXPECT_EQ(richieste[0].spuntati[2], false);
    EXPECT_FALSE(richieste[0].noNote);
    // "Nascondi note" goes with the labels it hides the note of.
    f->chkNoNote->setChecked(true);
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_TRUE(richieste[1].noNote);
    f->chkNoNote->setChecked(false);
    stampate.removeLast();

    prompt.answer(Answer::No);
    f->pulsante(u"CmdStampaTutti"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"0:1"_s}));
    prompt.answer(Answer::Yes);
    f->pulsante(u"CmdStampaTutti2"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"0:1"_s, u"0:1"_s, u"0:2"_s, u"0:9001"_s}));
    stampate.clear();
    f->pulsante(u"cmdStampaMap"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"1:1"_s, u"1:2"_s, u"1:9001"_s}));
    // The maps of the list panel after the printer dialog: cancelled,
    // nothing; a printer chosen becomes the current one and takes the maps.
    CurrentPrinter::setInstalledForTest(QStringList{u"Ufficio"_s, u"Magazzino"_s});
    stampate.clear();
    prompt.choosePrinter(std::nullopt);
    f->pulsante(u"StampaMap2"_s)->click();
    EXPECT_TRUE(stampate.isEmpty());
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().kind, u"printer"_s);
    // The platform's printer dialog as it comes, under no caption of its own.
    EXPECT_EQ(prompt.shown.last().title, QString());
    prompt.choosePrinter(std::nullopt);
    f->pulsante(u"StampaMap3"_s)->click();
    EXPECT_TRUE(stampate.isEmpty());
    EXPECT_EQ(prompt.shown.last().title, QString());
    // The last piece of the walk stays loaded.
    EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);
    prompt.choosePrinter(u"Magazzino"_s);
    f->pulsante(u"StampaMap2"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"1:9001"_s}));
    EXPECT_EQ(CurrentPrinter::name(), u"Magazzino"_s);
    prompt.choosePrinter(u"Ufficio"_s);
    f->pulsante(u"StampaMap3"_s)->click();
    EXPECT_EQ(stampate, (QStringList{u"1:9001"_s, u"1:1"_s, u"1:2"_s, u"1:9001"_s}));
    EXPECT_EQ(CurrentPrinter::name(), u"Ufficio"_s);
    CurrentPrinter::setInstalledForTest(std::nullopt);

    // The search shows an open piece the list hides over the list's first
    // entry: the walks print the listed pieces, the first one included,
    // and not the piece the search left shown.
    f->scegliPezza = [](const RichiestaRicerca &) { return u"503"_s; };
    const struct {
        const char *pulsante;
        QStringList attese;
    } giri[] = {
        {"CmdStampaTutti2", {u"0:1"_s, u"0:2"_s, u"0:9001"_s}},
        {"cmdStampaMap", {u"1:1"_s, u"1:2"_s, u"1:9001"_s}},
    };
    for (const auto &g : giri) {
        SCOPED_TRACE(g.pulsante);
        f->pulsante(u"cmdCercaPezza"_s)->click();
        ASSERT_EQ(f->txtCampo(41)->text(), u"503"_s);
        ASSERT_EQ(f->ListPezze->currentRow(), 0);
        stampate.clear();
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(g.pulsante))->click();
        EXPECT_EQ(stampate, g.attese);
    }

    // A piece of the list deleted by another workstation meanwhile: each
    // walk says so and goes on with the next piece.
    sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 2"_s);
    const struct {
        const char *pulsante;
        QStringList attese;
    } senzaDue[] = {
        {"CmdStampaTutti2", {u"0:1"_s, u"0:9001"_s}},
        {"cmdStampaMap", {u"1:1"_s, u"1:9001"_s}},
    };
    for (const auto &g : senzaDue) {
        SCOPED_TRACE(g.pulsante);
        f->ListPezze->setCurrentRow(0);
        stampate.clear();
        prompt.shown.clear();
        prompt.answer(Answer::Yes);
        f->pulsante(QString::fromLatin1(g.pulsante))->click();
        EXPECT_EQ(stampate, g.attese);
        EXPECT_TRUE(prompt.messages().contains(pieces::RistampaEtichette::messaggioPezzaAssente(u"D1"_s, Amount(2))))
            << prompt.messages().join(u" | "_s).toStdString();
    }

    // A work order without pieces: the question is still asked, nothing prints.
    scheda(u"D6"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
    auto vuota = apri(u"D6"_s);
    vuota->ristampa = f->ristampa;
    stampate.clear();
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    ASSERT_TRUE(vuota->pulsante(u"CmdStampaTutti2"_s)->isEnabled());
    vuota->pulsante(u"CmdStampaTutti2"_s)->click();
    EXPECT_EQ(prompt.messages(), QStringList{u"Sei sicuro di voler stampare tutti i cartellini della disposizione?"_s});
    EXPECT_TRUE(stampate.isEmpty());
}
TEST_P(FrmStampaCartTest, APieceOfTheListGoneMeanwhileShowsNoPiece)
{
    // A piece gone is simply not shown; one that cannot be read is not
    // shown either, but the operator is told why the panel is empty.
    const struct {
        const char *nome;
        QString guasto, riparo;
        QString messaggio;
    } casi[] = {
        {"pieces unreadable", u"ALTER TABLE KQ02_PEZZE RENAME TO KQ_ALTROVE"_s,
         u"ALTER TABLE KQ_ALTROVE RENAME TO KQ02_PEZZE"_s, u"Impossibile leggere la pezza 2 della disposizione D1. ("_s},
        {"deleted by another workstation", u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 502"_s, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(u"D1"_s);
        ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
        prompt.shown.clear();
        sql(c.guasto);
        f->ListPezze->setCurrentRow(1);
        if (!c.riparo.isEmpty())
            sql(c.riparo);
        if (c.messaggio.isEmpty())
            EXPECT_TRUE(prompt.messages().isEmpty());
        else
            EXPECT_TRUE(prompt.lastMessage().startsWith(c.messaggio)) << prompt.lastMessage().toStdString();
        EXPECT_EQ(f->txtCampo(41)->text(), QString());
        EXPECT_EQ(f->txtCampo(10)->text(), QString());
        EXPECT_FALSE(f->pulsante(u"cmdsalva"_s)->isEnabled());
        stampacartDigita(*f, 21, u"nota"_s);
        EXPECT_FALSE(f->cmdsalva_Click());
        EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), QString());
    }
}

TEST_P(FrmStampaCartTest, SelectionCustomerNamedBesideItsField)
{
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 1}, {u"CG16_RAGSOANAG"_s, u"Tessitura Uno"_s}});
    scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, 2}, {u"CG16_RAGSOANAG"_s, u"Finissaggio Due"_s}});
    for (const auto &[codice, anag] : {std::pair{12, 1}, std::pair{15, 2}})
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, codice}, {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, int(globals().CodiceDitta)},
                                  {u"CG44_FLGATTIVO"_s, 1}, {u"CG44_CODICE_CG16"_s, anag}});
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    auto *nome = f->findChild<QLabel *>(u"lbldescli"_s);
    ASSERT_TRUE(nome);
    stampacartDigita(*f, 115, u"012"_s);
    EXPECT_EQ(nome->text(), u"Tessitura Uno"_s);
    f->scegliClienteSelezione = [] { return int32_t(15); };
    f->CmdRicCli_Click();
    EXPECT_EQ(f->txtCampo(115)->text(), u"15"_s);
    EXPECT_EQ(nome->text(), u"Finissaggio Due"_s);
    stampacartDigita(*f, 115, u"99"_s);
    EXPECT_EQ(nome->text(), u"CLIENTE NON CODIFICATO"_s);
}

TEST_P(FrmStampaCartTest, SelectionWithoutRowsStillShowsTheEmptyList)
{
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->txtCampo(119)->setText(u"X1"_s);
    f->txtCampo(120)->setText(u"X9"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    prompt.shown.clear();
    f->cmdCercaPL_Click();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(f->vista(), 1);
    EXPECT_FALSE(f->GridPezze->isHidden());
    EXPECT_EQ(f->modelloGriglia()->rowCount(), 0);
    EXPECT_EQ(f->txtCampo(0)->text(), QString());
    EXPECT_EQ(f->txtCampo(41)->text(), QString());
    EXPECT_FALSE(f->pulsante(u"cmdTornaric"_s)->isHidden());
}

TEST_P(FrmStampaCartTest, SelectionSearchShowsResultsAndRefines)
{
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->txtCampo(119)->setText(u"D2"_s);
    f->txtCampo(120)->setText(u"D1"_s); // upside down: turned round
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    EXPECT_EQ(f->vista(), 1);
    EXPECT_TRUE(f->chkTuttePezze->isHidden());
    EXPECT_TRUE(f->pulsante(u"cmdNuovaPezza"_s)->isHidden());
    EXPECT_EQ(f->txtCampo(119)->text(), u"D1"_s);
    EXPECT_EQ(f->txtCampo(120)->text(), u"D2"_s);
    EXPECT_EQ(f->modelloGriglia()->rowCount(), 4); // D1: 1, 2, 9001; D2: 2
    // The first result line is loaded at once, its work order with it.
    EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
    EXPECT_FALSE(f->pulsante(u"cmdTornaric"_s)->isHidden());
    EXPECT_TRUE(f->pulsante(u"CmdStampaTutti2"_s)->isHidden());
    // Nor renumbering, the work order's defect list or the map without
    // defects over a result; moving and deleting wait for a piece of it.
    for (const char *n : {"cmdRinumera", "cmdStampaDife", "cmdSposta", "cmdDelPezze"})
        EXPECT_TRUE(f->pulsante(QString::fromLatin1(n))->isHidden()) << n;
    EXPECT_TRUE(f->chkNoDifM->isHidden());
    f->GridPezze_RigaCorrente(3);
    EXPECT_EQ(f->txtCampo(0)->text(), u"D2"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
    // The piece's own operations come back with it, the single deletion too.
    EXPECT_FALSE(f->pulsante(u"cmdDelPezze"_s)->isHidden());
    EXPECT_FALSE(f->pulsante(u"cmdSposta"_s)->isHidden());
    EXPECT_TRUE(f->pulsante(u"cmdRinumera"_s)->isHidden());
    // A command on the piece shown acts on the row's own work order.
    prompt.answer(Answer::Yes);
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"5"_s);
    f->cmdRinumera_Click();
    EXPECT_EQ(testoPezza(602, u"KQ02_COD_PROG"_s), u"5"_s);
    EXPECT_EQ(testoPezza(502, u"KQ02_COD_PROG"_s), u"2"_s);
    f->pulsante(u"cmdTornaric"_s)->click();
    EXPECT_EQ(f->vista(), 2);
    EXPECT_EQ(f->txtCampo(119)->text(), u"D1"_s);
    // A piece bound that is not a number refuses the search with a message.
    f->txtCampo(118)->setText(u"abc"_s);
    const int mostrati = prompt.shown.size();
    f->cmdCercaPL_Click();
    EXPECT_EQ(prompt.shown.size(), mostrati + 1);
    EXPECT_EQ(f->vista(), 2);
    // The frame's searches: a work order of the state chosen into either
    // end of the range (nothing when cancelled), a customer by its code.
    RichiestaRicerca chiesta;
    QString risposta = u"D3"_s;
    f->scegliDispoSelezione = [&](const RichiestaRicerca &r) {
        chiesta = r;
        return risposta;
    };
    f->optStatoDispo[1]->setChecked(true);
    f->pulsante(u"CmdRicDispo_1"_s)->click();
    EXPECT_EQ(chiesta.pCaption, u"Trova Disposizione"_s);
    EXPECT_EQ(chiesta.pWhere, u"KQ01_STATO = 'A'"_s);
    EXPECT_EQ(f->txtCampo(120)->text(), u"D3"_s);
    risposta.clear();
    f->pulsante(u"CmdRicDispo_0"_s)->click();
    EXPECT_EQ(f->txtCampo(119)->text(), u"D1"_s);
    f->scegliClienteSelezione = [] { return int32_t(12); };
    f->pulsante(u"CmdRicCli"_s)->click();
    EXPECT_EQ(f->txtCampo(115)->text(), u"12"_s);
    f->scegliClienteSelezione = [] { return int32_t(0); };
    f->pulsante(u"CmdRicCli"_s)->click();
    EXPECT_EQ(f->txtCampo(115)->text(), u"12"_s);
    f->scegliGiornoSelezione = [](const QString &) { return u"02/03/2026"_s; };
    f->pulsante(u"CmdRicData_1"_s)->click();
    EXPECT_EQ(f->txtCampo(122)->text(), u"02/03/2026"_s);
    // The list of work orders: shown, the range goes back to every work
    // order; hidden, the list is emptied.
    // The button reads "+" at rest and "-" while its frame is shown.
    EXPECT_EQ(f->pulsante(u"cmdMulti"_s)->text(), u"+"_s);
    f->pulsante(u"cmdMulti"_s)->click();
    EXPECT_EQ(f->pulsante(u"cmdMulti"_s)->text(), u"-"_s);
    EXPECT_FALSE(f->frmMultiDispo->isHidden());
    EXPECT_EQ(f->frmMultiDispo->title(), u"Selezione disposizioni"_s);
    EXPECT_EQ(f->txtCampo(119)->text(), u"00000000"_s);
    EXPECT_EQ(f->txtCampo(120)->text(), u"ZZZZZZZZ"_s);
    f->lstDispo->addItem(u"D1"_s);
    f->pulsante(u"cmdMulti"_s)->click();
    EXPECT_EQ(f->pulsante(u"cmdMulti"_s)->text(), u"+"_s);
    EXPECT_TRUE(f->frmMultiDispo->isHidden());
    EXPECT_EQ(f->lstDispo->count(), 0);
    // A work order loaded again brings its commands back.
    f->txtCampo(0)->setText(u"D1"_s);
    f->cmdTrovaDispo_Click();
    for (const char *n : {"cmdRinumera", "cmdStampaDife", "cmdSposta"})
        EXPECT_FALSE(f->pulsante(QString::fromLatin1(n))->isHidden()) << n;
    EXPECT_FALSE(f->chkNoDifM->isHidden());
}

TEST_P(FrmStampaCartTest, GridShowsTheGradeInTheNormsNotationAndTheCommentResolved)
{
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"UPDATE KQ11_NORME SET KQ11_SCABC = ? WHERE KQ11_Codice_KQ12 = 'N1'"_s, {DbValue(true)}))
            << q.lastError().toStdString();
    }
    scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"MAC"_s}, {u"KQ15_DESC0"_s, u"Macchia"_s}});
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 2, KQ02_COMMENTO = '*MAC lato', KQ02_COMMENTO2 = 'vecchia' "
        "WHERE KQ02_NUM_PEZZA = 501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_SCELTA = 1, KQ02_COMMENTO = 'pulita', KQ02_COMMENTO2 = 'pulita' "
        "WHERE KQ02_NUM_PEZZA = 502"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 1234.5, KQ02_BONIFICO = 0.125 WHERE KQ02_NUM_PEZZA = 501"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = 12 WHERE KQ02_NUM_PEZZA = 502"_s);
    // The first piece's defects, stored under its progressive.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                               {u"KQ03_DIMENSIONE"_s, u"P"_s}, {u"KQ03_DA_METRI"_s, Amount(3)},
                               {u"KQ03_A_METRI"_s, Amount(3)}, {u"KQ03_STATO"_s, u"A"_s}});
    auto f = apri(u"D1"_s, {.idPezza = u"generale"_s});
    const QAbstractItemModel *g = f->vistaGriglia();
    const auto cella = [&](int r, int c) { return g->index(r, c).data().toString().trimmed(); };
    EXPECT_EQ(cella(0, 0), u"501"_s);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"501"_s, u"502"_s, u"504"_s}));
    EXPECT_EQ(f->listdif->count(), 1);
    EXPECT_EQ(cella(0, pieces::ColonnaScCli), u"B"_s);
    EXPECT_EQ(cella(1, pieces::ColonnaScCli), u"A"_s);
    // The code gives its text and a blank; the blank typed after it stays.
    EXPECT_EQ(cella(0, pieces::ColonnaNote), u"Macchia  lato"_s);
    EXPECT_EQ(cella(1, pieces::ColonnaNote), u"pulita"_s);
    EXPECT_EQ(cella(1, pieces::ColonnaNotePure), u"pulita"_s);
    // Metres, allowance and weight: thousands grouped, two decimals; none, nothing.
    const struct {
        int riga, colonna;
        QString atteso;
    } quantita[] = {
        {0, pieces::ColonnaMtLordi, u"1.234,50"_s},
        {0, pieces::ColonnaBonifico, u"0,12"_s},
        {0, pieces::ColonnaPeso, u""_s},
        {1, pieces::ColonnaMtLordi, u"40,00"_s},
        {1, pieces::ColonnaPeso, u"12,00"_s},
    };
    for (const auto &q : quantita)
        EXPECT_EQ(cella(q.riga, q.colonna), q.atteso) << q.riga << "," << q.colonna;
    // The piece shown: its grade in the norm's notation, its note spelled out.
    EXPECT_EQ(f->txtCampo(164)->text(), u"B"_s);
    EXPECT_EQ(f->lblnote->text().trimmed(), u"Macchia  lato"_s);
    // The stored pieces are not touched by what the grid shows.
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO2"_s), u"vecchia"_s);
}

TEST_P(FrmStampaCartTest, QaxPrintsThePieceFoundByItsGlobalNumber)
{
    // A work order kept under both spellings, two work orders with a piece
    // of one progressive each: the number found prints its own piece.
    for (const auto &[dispo, numero] : {std::pair{u"DQ"_s, 1951}, std::pair{u"DQ "_s, 1952}}) {
        scheda(dispo, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        pezza(dispo, 1, numero, {{u"KQ02_SOSP"_s, u"S"_s}});
    }
    const struct {
        QString pezza;
        QStringList stampate;
    } casi[] = {{u"503"_s, {u"D1/3 n. 503"_s}},
                {u"999"_s, {}},
                {u"1951"_s, {u"DQ/1 n. 1951"_s}},
                {u"1952"_s, {u"DQ /1 n. 1952"_s}}};
    for (const auto &c : casi) {
        auto f = std::make_unique<FrmStampaCart>(
            componiArgomenti({{u"stato"_s, u"QAX"_s}, {u"pezza"_s, c.pezza}}), ImpostazioniStampaCart{});
        f->nomeLayout = nomi();
        QStringList stampate;
        f->ristampa = [&](const pieces::RichiestaRistampa &r) {
            stampate << r.dispo + u'/' + ModelloGriglia::testoValore(DbValue(r.progressivo)).trimmed() + u" n. "_s
                            + ModelloGriglia::testoValore(DbValue(r.numero)).trimmed();
            return stampacartRiuscita();
        };
        f->attiva();
        EXPECT_EQ(stampate, c.stampate) << c.pezza.toStdString();
        EXPECT_TRUE(f->chiusuraRichiesta());
        EXPECT_FALSE(f->txtCampo(0)->isEnabled());
    }
    // A piece that cannot be read is said, not passed over as one that
    // does not exist: nothing printed, the form closes all the same.
    sql(u"ALTER TABLE KQ02_PEZZE RENAME TO KQ_ALTROVE"_s);
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"stato"_s, u"QAX"_s}, {u"pezza"_s, u"503"_s}}),
                                             ImpostazioniStampaCart{});
    f->nomeLayout = nomi();
    int stampe = 0;
    f->ristampa = [&](const pieces::RichiestaRistampa &) {
        ++stampe;
        return stampacartRiuscita();
    };
    prompt.shown.clear();
    f->attiva();
    sql(u"ALTER TABLE KQ_ALTROVE RENAME TO KQ02_PEZZE"_s);
    EXPECT_EQ(stampe, 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().first().startsWith(u"Lettura della pezza 503 non riuscita ("_s))
        << prompt.messages().first().toStdString();
    EXPECT_TRUE(prompt.messages().first().endsWith(u"): nessuna etichetta stampata"_s));
    EXPECT_TRUE(f->chiusuraRichiesta());
}

TEST_P(FrmStampaCartTest, EscKeepsCorrectedInvoiceBoxes)
{
    auto f = apri(u"D1"_s);
    EXPECT_FALSE(f->guardia()->modifiche());
    prompt.answer(Answer::Yes);
    prompt.typeIn(u"88"_s);
    f->txtFTnum_DblClick();
    EXPECT_TRUE(f->guardia()->modifiche());
}

// A database that cannot be reached is said once, at the opening, in a
// warning box titled "Errore"; the form stays open.
TEST_P(FrmStampaCartTest, ADatabaseThatCannotBeOpenedIsSaidOnOpening)
{
    const struct {
        const char *nome;
        QString connessione;
        bool avviso;
    } casi[] = {
        {"Reachable", conn(), false},
        {"Unreachable", u"Driver=QSQLITE;Database=/nonexistent/folder/y.db"_s, true},
    };
    const QString principale = globals().StringaConnessione;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        globals().StringaConnessione = c.connessione;
        prompt.shown.clear();
        {
            FrmStampaCart f(QString(), ImpostazioniStampaCart{});
            f.show();
            ASSERT_EQ(prompt.shown.size(), c.avviso ? 1 : 0);
            if (c.avviso) {
                EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Errore nell'apertura del modulo ristampa cartellini. ("_s));
                EXPECT_TRUE(prompt.shown[0].text.contains(u"y.db"_s)) << prompt.shown[0].text.toStdString();
                EXPECT_EQ(prompt.shown[0].title, u"Errore"_s);
                EXPECT_EQ(prompt.shown[0].icon, Icon::Warning);
            }
            EXPECT_TRUE(f.isVisible());
            f.hide();
            f.show();
            EXPECT_EQ(prompt.shown.size(), c.avviso ? 1 : 0);
            f.hide();
        }
        globals().StringaConnessione = principale;
    }
}

// A typed weight and the three ways out: each asks first; No keeps the form
// and the typing, Yes leaves. Nothing typed, nothing asked.
TEST_P(FrmStampaCartTest, LeavingWithUnsavedEditsAsksFirst)
{
    const std::function<void(FrmStampaCart &)> uscite[] = {
        [](FrmStampaCart &f) { f.pulsante(u"cmdEsci"_s)->click(); },
        [](FrmStampaCart &f) { f.guardia()->premiEsc(); },
        [](FrmStampaCart &f) {
            // The window manager's close button: a close event from the window system.
            QCloseEvent e;
            QSpontaneKeyEvent::setSpontaneous(&e);
            QCoreApplication::instance()->notify(&f, &e);
            if (e.isAccepted())
                f.hide();
            QCoreApplication::processEvents(); // the exit the guard queued
        },
    };
    for (const auto &esci : uscite) {
        auto f = apri(u"D1"_s);
        f->show();
        stampacartDigita(*f, 35, u"123"_s);
        ASSERT_TRUE(f->guardia()->modifiche());
        prompt.shown.clear();
        prompt.answer(Answer::No);
        esci(*f);
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Le modifiche alla pezza non sono state registrate"_s));
        // Under the program's title, as the question before showing another piece.
        EXPECT_TRUE(prompt.shown.last().title.isEmpty());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->txtCampo(35)->text(), u"123"_s);
        prompt.answer(Answer::Yes);
        esci(*f);
        EXPECT_FALSE(f->isVisible());
    }
    auto f = apri(u"D1"_s);
    f->show();
    prompt.shown.clear();
    f->pulsante(u"cmdEsci"_s)->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Another piece shown over what was typed (a row of the list, ">>>"): asked
// first; "No" keeps the piece, the text typed and the list on it.
TEST_P(FrmStampaCartTest, ShowingAnotherPieceOverUnsavedEditsAsksFirst)
{
    const std::function<void(FrmStampaCart &)> altre[] = {
        [](FrmStampaCart &f) { f.ListPezze->setCurrentRow(1); },
        [](FrmStampaCart &f) { f.pulsante(u"cmdPrec_1"_s)->click(); },
    };
    for (const auto &altra : altre) {
        auto f = apri(u"D1"_s);
        f->show();
        f->ListPezze->setCurrentRow(0);
        const QString numero = f->txtCampo(41)->text();
        stampacartDigita(*f, 35, u"123"_s);
        prompt.shown.clear();
        prompt.answer(Answer::No);
        altra(*f);
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"Le modifiche alla pezza non sono state registrate"_s));
        EXPECT_EQ(f->ListPezze->currentRow(), 0);
        EXPECT_EQ(f->txtCampo(41)->text(), numero);
        EXPECT_EQ(f->txtCampo(35)->text(), u"123"_s);
        prompt.answer(Answer::Yes);
        altra(*f);
        EXPECT_EQ(f->ListPezze->currentRow(), 1);
        EXPECT_NE(f->txtCampo(41)->text(), numero);
    }
}

TEST_P(FrmStampaCartTest, MapsOfAllPiecesAreOneDocumentOfAPagePerPiece)
{
    QByteArray ini = "[Generale]\r\nNumero=9\r\n";
    for (int n : {3, 7, 9})
        ini += "[Etichetta" + QByteArray::number(n) + "]\r\nNome=Layout" + QByteArray::number(n)
               + "\r\nFontName=Arial\r\nLabel03=10 00100 00100 Testo" + QByteArray::number(n) + "\r\n";
    m_folder->write(u"QzMagaEtic.ini"_s, ini);
    auto f = apri(u"D1"_s);
    f->agganciRistampa.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
    f->agganciRistampa.zerirad = [](const QString &s, const QString &k) {
        return s == u"Mappatura" && k == u"Etichetta" ? u"9"_s : QString();
    };
    f->agganciRistampa.azioni = [](const QString &, const QString &) { return QString(); };
    QStringList documenti;
    f->inviaDocumento = [&](const QString &chiave, const std::vector<draw::Page> &pagine) {
        documenti << chiave + u':' + QString::number(pagine.size());
    };
    f->pulsante(u"cmdStampaMap"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u":3"_s}));
    EXPECT_EQ(f->txtCampo(41)->text(), u"504"_s);

    documenti.clear();
    f->ListPezze->setCurrentRow(0);
    f->pulsante(u"StampaSingMap"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u":1"_s}));

    // The labels: each piece's documents (one per printer of its slots)
    // end before the next piece loads.
    sql(u"UPDATE KQ11_NORME SET KQ11_st1 = '2', KQ11_st3 = '7' WHERE KQ11_Codice_KQ12 = 'N1'"_s);
    documenti.clear();
    prompt.answer(Answer::Yes);
    f->pulsante(u"CmdStampaTutti"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u"Stamp002:1"_s, u"Stamp007:1"_s, u"Stamp002:1"_s, u"Stamp007:1"_s,
                                      u"Stamp002:1"_s, u"Stamp007:1"_s}));

    // "Stampa pdf": a document on Stamp099 for each printable slot, whatever
    // the slots' printers; the button's closing end sends nothing more.
    documenti.clear();
    f->ListPezze->setCurrentRow(0);
    f->pulsante(u"cmdstampacc"_s)->click();
    EXPECT_EQ(documenti, (QStringList{u"Stamp099:1"_s, u"Stamp099:1"_s}));

    // Without the customer's parameters each piece of the walk is refused
    // with the same message, and nothing prints.
    sql(u"DELETE FROM KQ12_CliNorm"_s);
    documenti.clear();
    prompt.shown.clear();
    prompt.answer(Answer::Yes);
    f->pulsante(u"CmdStampaTutti"_s)->click();
    const QString cliente = u"Si è verificato un errore: cliente inesistente o non specificato"_s;
    EXPECT_EQ(prompt.messages(),
              (QStringList{u"Sei sicuro di voler stampare tutti i cartellini della disposizione?"_s, cliente, cliente,
                           cliente}));
    EXPECT_TRUE(documenti.isEmpty());
    sql(u"INSERT INTO KQ12_CliNorm (KQ12_CodCli_KQ01) VALUES (12)"_s);

    // The print wrote the piece's row: a save right after it is no clash
    // with another workstation.
    prompt.shown.clear();
    f->pulsante(u"CmdStampaSingCart"_s)->click();
    EXPECT_TRUE(f->cmdsalva_Click()) << prompt.lastMessage().toStdString();
}

// The Qvd workplace's single label asks the operator: the layout under
// "QAXscelta", else the printer of the destination's labels. The choice
// is the operator's, never layout 0 or printer 0 taken unasked.
TEST_P(FrmStampaCartTest, QvdLabelsAskTheOperatorsChoice)
{
    QByteArray ini = "[Generale]\r\nNumero=9\r\n";
    for (int n : {3, 5})
        ini += "[Etichetta" + QByteArray::number(n) + "]\r\nNome=Layout" + QByteArray::number(n)
               + "\r\nFontName=Arial\r\nLabel03=10 00100 00100 Testo" + QByteArray::number(n) + "\r\n";
    m_folder->write(u"QzMagaEtic.ini"_s, ini);
    const FormRegistry::Copia registro = FormRegistry::instance().copia();
    QStringList chiesti;
    const auto dialogo = [&chiesti](const char *nome, const QString &riga, bool condivisa) {
        FormRegistry::instance().unregister(QLatin1String(nome));
        FormRegistry::instance().registerForm(QLatin1String(nome), [&chiesti, nome, riga, condivisa](const QString &) {
            chiesti << QLatin1String(nome);
            auto *d = new QDialog;
            QTimer::singleShot(0, d, [d, riga, condivisa] {
                condivisa ? registraSceltaCondivisa(riga) : registraSceltaStampante(riga);
                d->hide();
            });
            return static_cast<QWidget *>(d);
        });
    };
    dialogo(FormSceltaStampante, u"012 - Zebra"_s, false);
    dialogo(FormSceltaCarte, u"005 - Layout5"_s, true);
    const struct {
        const char *nome;
        QString stato; // the hand-over; empty: the form opened on the work order
        QStringList chiesti, documenti;
    } casi[] = {
        {"printer of the destination's labels", QString(), {QLatin1String(FormSceltaStampante)}, {u"Stamp012:1"_s}},
        {"layout choice", u"QAXscelta"_s, {QLatin1String(FormSceltaCarte)}, {u"Stamp005:1"_s}},
    };
    const ImpostazioniStampaCart qvd{.qvd = u"O"_s};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<FrmStampaCart> f =
            c.stato.isEmpty() ? apri(u"D1"_s, qvd)
                              : std::make_unique<FrmStampaCart>(
                                    componiArgomenti({{u"stato"_s, c.stato}, {u"pezza"_s, u"501"_s}}), qvd);
        f->nomeLayout = nomi();
        f->agganciRistampa.stampanteDaChiave = [](const QString &k) { return u"P-"_s + k; };
        f->agganciRistampa.azioni = [](const QString &, const QString &k) {
            return k == u"Cartellino" ? u"3"_s : QString();
        };
        QStringList documenti;
        f->inviaDocumento = [&](const QString &chiave, const std::vector<draw::Page> &pagine) {
            documenti << chiave + u':' + QString::number(pagine.size());
        };
        chiesti.clear();
        // The hand-over prints at activation; the form opened on the work
        // order prints with its button.
        if (c.stato.isEmpty())
            f->pulsante(u"CmdStampaSingCart"_s)->click();
        else
            f->attiva();
        EXPECT_EQ(chiesti, c.chiesti);
        EXPECT_EQ(documenti, c.documenti) << prompt.lastMessage().toStdString();
    }
    FormRegistry::instance().ripristina(registro);
}

TEST_P(FrmStampaCartTest, TestMapButtonPrintsThePieceMapAsADocumentOfItsOwn)
{
    sql(u"UPDATE KQ02_PEZZE SET KQ02_ALTEZZA_P = 150 WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG IN (1, 9001)"_s);
    sql(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 0 WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 9001"_s);
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_DIFETTO_KQ08"_s, u"BUC"_s}, {u"KQ03_DIMENSIONE"_s, u"M"_s},
                               {u"KQ03_DA_METRI"_s, Amount(10)}, {u"KQ03_A_METRI"_s, Amount(12)}});
    auto f = apri(u"D1"_s);
    ASSERT_NE(f->pulsante(u"cmdMappa"_s), nullptr);
    ASSERT_EQ(f->pulsante(u"cmdMappa"_s)->text(), u"Prova mappatura"_s);
    std::vector<std::vector<draw::Page>> documenti;
    QStringList chiavi;
    f->inviaDocumento = [&](const QString &chiave, const std::vector<draw::Page> &pagine) {
        chiavi << chiave;
        documenti.push_back(pagine);
    };
    auto testi = [](const std::vector<draw::Page> &pagine) {
        QStringList t;
        for (const draw::Page &p : pagine)
            for (const draw::Item &it : p.items)
                if (it.kind == draw::Item::Kind::Text)
                    t << it.text;
        return t;
    };
    struct Caso {
        int riga;
        QString chiave; // the document sent, "-" none
        QStringList testi;
        QString messaggio;
        // Typed into the gross metres before the press, not saved.
        QString metriDigitati = {};
    };
    const Caso casi[] = {
        // The piece's map on the current printer: ruler, code, foot, header.
        {0, u""_s, {u"0 mt"_s, u"BUCM"_s, u"80"_s, u"Articolo:"_s, u"ART"_s}, QString()},
        // The map of the piece as the form shows it: what is typed is
        // saved first, as for the labels, and the map is drawn from it.
        {0, u""_s, {u"0 mt"_s, u"BUCM"_s, u"95"_s}, QString(), u"95"_s},
        // No width to draw it across: nothing printed, nothing said.
        {1, u"-"_s, {}, QString()},
        // No gross metres: no scale along the piece, and that is told.
        {2, u"-"_s, {}, u"Mappa difetti non stampata: la pezza non ha metri lordi"_s},
    };
    for (const Caso &c : casi) {
        chiavi.clear();
        documenti.clear();
        prompt.shown.clear();
        f->ListPezze->setCurrentRow(c.riga);
        if (!c.metriDigitati.isEmpty())
            stampacartDigita(*f, 11, c.metriDigitati);
        f->pulsante(u"cmdMappa"_s)->click();
        if (!c.metriDigitati.isEmpty()) {
            EXPECT_FALSE(f->modifichePendenti()) << c.riga;
            EXPECT_EQ(NullInValuta(Ritorno(u"SELECT KQ02_MT_LORDI AS Ritorno FROM KQ02_PEZZE "
                                           "WHERE KQ02_COD_NUMERO_KQ01 = 'D1' AND KQ02_COD_PROG = 1"_s,
                                           {}, conn())),
                      Amount(95));
        }
        if (c.chiave == u"-") {
            EXPECT_TRUE(chiavi.isEmpty()) << c.riga;
            EXPECT_EQ(prompt.messages(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio}) << c.riga;
            continue;
        }
        ASSERT_EQ(chiavi, QStringList{c.chiave}) << c.riga;
        ASSERT_EQ(documenti[0].size(), size_t(1)) << c.riga;
        const QStringList t = testi(documenti[0]);
        for (const QString &atteso : c.testi)
            EXPECT_TRUE(t.contains(atteso)) << c.riga << " " << atteso.toStdString();
    }
}

// A work order kept under both spellings is two work orders, each with a
// piece 1 of its own: the map of the piece loaded draws that piece's
// defects, not the other spelling's piece's.
TEST_P(FrmStampaCartTest, TestMapOfThePieceOfTheSpellingLoaded)
{
    const struct {
        QString dispo, codice, dimensione;
    } pezze[] = {{u"DQ"_s, u"BUC"_s, u"M"_s}, {u"DQ "_s, u"MAC"_s, u"G"_s}};
    for (const auto &p : pezze) {
        scheda(p.dispo, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_NORMA"_s, u"N1"_s}});
        pezza(p.dispo, 1, p.dispo == u"DQ" ? 1961 : 1962,
              {{u"KQ02_SOSP"_s, u"S"_s}, {u"KQ02_MT_LORDI"_s, Amount(80)}, {u"KQ02_ALTEZZA_P"_s, Amount(150)}});
        scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, p.dispo},
                                   {u"KQ03_COD_PROG"_s, Amount(1)},
                                   {u"KQ03_DIFETTO_KQ08"_s, p.codice},
                                   {u"KQ03_DIMENSIONE"_s, p.dimensione},
                                   {u"KQ03_DA_METRI"_s, Amount(10)},
                                   {u"KQ03_A_METRI"_s, Amount(12)}});
    }
    for (const auto &p : pezze) {
        SCOPED_TRACE(("[" + p.dispo + "]").toStdString());
        auto f = apri(p.dispo);
        std::vector<draw::Page> documento;
        f->inviaDocumento = [&](const QString &, const std::vector<draw::Page> &pagine) { documento = pagine; };
        f->ListPezze->setCurrentRow(0);
        ASSERT_EQ(f->txtCampo(41)->text(), p.dispo == u"DQ" ? u"1961"_s : u"1962"_s);
        f->pulsante(u"cmdMappa"_s)->click();
        QStringList codici;
        for (const draw::Page &pg : documento)
            for (const draw::Item &it : pg.items)
                if (it.kind == draw::Item::Kind::Text && (it.text == u"BUCM" || it.text == u"MACG"))
                    codici << it.text;
        // At its start and, longer than 100 twips, at its end.
        EXPECT_EQ(codici, QStringList(2, p.codice + p.dimensione));
    }
}

TEST_P(FrmStampaCartTest, StepButtonsAndTheOpenPiecesBox)
{
    auto f = apri(u"D1"_s);
    const struct {
        int da, index, atteso;
        QString numero;
    } casi[] = {
        {0, 0, 0, u"501"_s}, // "<<<" on the first line: nothing
        {0, 1, 1, u"502"_s}, {1, 1, 2, u"504"_s},
        {2, 1, 2, u"504"_s}, // ">>>" on the last line: nothing
        {2, 0, 1, u"502"_s},
    };
    for (const auto &c : casi) {
        f->ListPezze->setCurrentRow(c.da);
        f->pulsante(u"cmdPrec_%1"_s.arg(c.index))->click();
        EXPECT_EQ(f->ListPezze->currentRow(), c.atteso) << c.da << " " << c.index;
        EXPECT_EQ(f->txtCampo(41)->text(), c.numero) << c.da << " " << c.index;
    }
    // Ticking asks; No unticks the box again and the open piece stays out.
    prompt.answer(Answer::No);
    f->chkTuttePezze->click();
    EXPECT_FALSE(f->chkTuttePezze->isChecked());
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));
    prompt.answer(Answer::Yes);
    f->chkTuttePezze->click();
    EXPECT_TRUE(f->chkTuttePezze->isChecked());
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"9001"_s}));
    const int domande = prompt.shown.size();
    f->chkTuttePezze->click(); // unticking asks nothing
    EXPECT_EQ(prompt.shown.size(), domande);
    EXPECT_EQ(righe(f->ListPezze), (QStringList{u"1"_s, u"2"_s, u"9001"_s}));

    // Over a selection's result the buttons step its lines, each with its work order.
    f->txtCampo(119)->setText(u"D1"_s);
    f->txtCampo(120)->setText(u"D2"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    f->GridPezze->setCurrentIndex(f->vistaGriglia()->index(2, 0));
    f->pulsante(u"cmdPrec_1"_s)->click();
    EXPECT_EQ(f->txtCampo(0)->text(), u"D2"_s);
    EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
    f->pulsante(u"cmdPrec_1"_s)->click(); // the last line
    EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
}

TEST_P(FrmStampaCartTest, PieceSearchShowsTheFoundPieceWithItsWorkOrder)
{
    const struct {
        const char *nome;
        QString risposta;
        QString dispo, numero;
        int riga;
        QString messaggio;
    } casi[] = {
        {"listed piece of another work order", u"602"_s, u"D2"_s, u"602"_s, 1, {}},
        {"open piece the list hides", u"503"_s, u"D1"_s, u"503"_s, 0,
         pieces::messaggioPezzaNonElencata(u"D1"_s, Amount(3))},
        {"gone: no piece shown", u"999"_s, u"D1"_s, QString(), 0, u"Pezza inesistente"_s},
        {"cancelled", QString(), u"D1"_s, u"501"_s, 0, {}},
    };
    // The piece shown first has a defect.
    scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, u"D1"_s}, {u"KQ03_COD_PROG"_s, Amount(1)},
                               {u"KQ03_CODUNI"_s, Amount(501)}, {u"KQ03_DIFETTO_KQ08"_s, u"AB"_s},
                               {u"KQ03_DA_METRI"_s, Amount(2)}, {u"KQ03_A_METRI"_s, Amount(3)},
                               {u"KQ03_STATO"_s, u"A"_s}});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(u"D1"_s);
        ASSERT_GT(f->listdif->count(), 0);
        f->scegliPezza = [&](const RichiestaRicerca &r) {
            EXPECT_EQ(r.pCaption, u"Trova PEZZA"_s);
            return c.risposta;
        };
        prompt.shown.clear();
        // A choice empties the defect list before the piece is read: a
        // piece gone is told over an empty list; a cancel keeps it.
        int difettiAlMessaggio = -1;
        prompt.whileShown = [&](const ScriptedPromptService::Shown &) { difettiAlMessaggio = f->listdif->count(); };
        f->pulsante(u"cmdCercaPezza"_s)->click();
        prompt.whileShown = {};
        EXPECT_EQ(f->txtCampo(0)->text(), c.dispo);
        EXPECT_EQ(f->txtCampo(41)->text(), c.numero);
        EXPECT_EQ(f->ListPezze->currentRow(), c.riga);
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        if (c.messaggio == u"Pezza inesistente"_s) {
            EXPECT_EQ(difettiAlMessaggio, 0);
            // The panel shows no piece; the work order's list stays.
            EXPECT_EQ(f->txtCampo(10)->text(), QString());
            EXPECT_FALSE(f->pulsante(u"cmdsalva"_s)->isEnabled());
            EXPECT_EQ(f->ListPezze->count(), 3);
        }
        if (c.risposta.isEmpty()) {
            EXPECT_GT(f->listdif->count(), 0);
        }
    }
    // The hidden piece stands over the list's first entry, which stays
    // current: a click on that entry shows its own piece.
    auto f = apri(u"D1"_s);
    f->show();
    f->scegliPezza = [](const RichiestaRicerca &) { return u"503"_s; };
    f->pulsante(u"cmdCercaPezza"_s)->click();
    ASSERT_EQ(f->txtCampo(41)->text(), u"503"_s);
    ASSERT_EQ(f->ListPezze->currentRow(), 0);
    QTest::mouseClick(f->ListPezze->viewport(), Qt::LeftButton, {},
                      f->ListPezze->visualItemRect(f->ListPezze->item(0)).center());
    EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
}

// A result line whose work order has no customer parameters or no norm
// is refused with its message; the piece shown before it, of another work
// order, is not left under that work order's fields for a print to take.
TEST_P(FrmStampaCartTest, AResultLineRefusedForItsWorkOrderLeavesNoPieceToPrint)
{
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        return c;
    };
    f->txtCampo(119)->setText(u"D1"_s);
    f->txtCampo(120)->setText(u"D4"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    QHash<QString, int> riga;
    for (int i = f->modelloGriglia()->rowCount() - 1; i >= 0; --i) {
        f->GridPezze_RigaCorrente(i);
        riga[f->txtCampo(0)->text()] = i;
    }
    QList<pieces::RichiestaRistampa> richieste;
    f->ristampa = [&](const pieces::RichiestaRistampa &r) {
        richieste << r;
        return stampacartRiuscita();
    };
    const struct {
        QString dispo, messaggio;
        int eliminata = 0; // the line's piece another workstation deleted since the search
    } casi[] = {
        {u"D3"_s, u"Si è verificato un errore: cliente inesistente o non specificato"_s},
        {u"D4"_s, u"Si è verificato un errore: norma inesistente o non specificata"_s},
        // Its work order opens; its piece is no longer there to show.
        {u"D2"_s, {}, 602},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.dispo.toStdString());
        ASSERT_TRUE(riga.contains(c.dispo));
        f->GridPezze_RigaCorrente(riga.value(u"D1"_s));
        ASSERT_EQ(f->txtCampo(0)->text(), u"D1"_s);
        ASSERT_FALSE(f->txtCampo(41)->text().isEmpty());
        if (c.eliminata)
            sql(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = %1"_s.arg(c.eliminata));
        prompt.shown.clear();
        f->GridPezze_RigaCorrente(riga.value(c.dispo));
        EXPECT_EQ(prompt.messages(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        EXPECT_EQ(f->txtCampo(0)->text(), c.dispo);
        EXPECT_EQ(f->txtCampo(41)->text(), QString()) << "no piece shown";
        richieste.clear();
        f->pulsante(u"CmdStampaSingCart"_s)->click();
        EXPECT_TRUE(richieste.isEmpty()) << "the piece of D1 printed under " << c.dispo.toStdString();
    }
}

// Another line of the selection's result chosen while the piece shown has
// edits not stored: asked first, as the piece list asks. No keeps the
// piece, its typing and its line; Yes shows the line's piece.
TEST_P(FrmStampaCartTest, AnotherResultLineAsksBeforeDroppingTheEdits)
{
    auto f = std::make_unique<FrmStampaCart>(componiArgomenti({{u"vista"_s, u"selezione"_s}}),
                                             ImpostazioniStampaCart{});
    f->contesto = [this](const QString &d) {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = d;
        return c;
    };
    f->txtCampo(119)->setText(u"D1"_s);
    f->txtCampo(120)->setText(u"D2"_s);
    f->txtCampo(122)->setText(QString());
    f->optStatoDispo[0]->setChecked(true);
    f->cmdCercaPL_Click();
    ASSERT_TRUE(f->mostraRicerca());
    ASSERT_EQ(f->txtCampo(41)->text(), u"501"_s);
    const QString domanda = u"Le modifiche alla pezza non sono state registrate. Mostrare un'altra pezza senza registrarle?"_s;
    for (const Answer risposta : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(risposta == Answer::Yes ? "Yes" : "No");
        stampacartDigita(*f, 21, u"lato destro"_s);
        ASSERT_TRUE(f->modifichePendenti());
        prompt.shown.clear();
        prompt.answer(risposta);
        f->GridPezze->setCurrentIndex(f->GridPezze->model()->index(3, 0));
        EXPECT_EQ(prompt.messages(), QStringList{domanda});
        if (risposta == Answer::No) {
            EXPECT_EQ(f->txtCampo(0)->text(), u"D1"_s);
            EXPECT_EQ(f->txtCampo(41)->text(), u"501"_s);
            EXPECT_EQ(f->txtCampo(21)->text(), u"lato destro"_s);
            EXPECT_EQ(f->GridPezze->currentIndex().row(), 0);
        } else {
            EXPECT_EQ(f->txtCampo(0)->text(), u"D2"_s);
            EXPECT_EQ(f->txtCampo(41)->text(), u"602"_s);
        }
    }
    EXPECT_EQ(testoPezza(501, u"KQ02_COMMENTO"_s), QString()) << "nothing stored";
}

} // namespace
} // namespace tz::test::stampacart
