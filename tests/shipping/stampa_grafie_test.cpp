// Packing lists on both engines with a work order kept under both spellings
// of its number ("2400001" and "2400001 ", two work orders): the print, the
// search, the form's piece rows and the extraction.
#include "shipping/packinglist/form/formpl.h"
#include "shipping/packinglist/packinglist.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/dispatcherpl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "shipping/packinglist/stampa/stampadirettapl.h"
#include "stampatest.h"

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

class RunnerPLGrafieTest : public test::StampaDbTest {};

// The note summary of the demo stage takes each piece once, in the place
// of the work order of its own spelling.
TEST_P(RunnerPLGrafieTest, TheNoteSummaryTakesEachPieceOnce)
{
    const Amount id = lista(u"9"_s, u"2024"_s, u"2400001"_s, {1, 2});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ? WHERE KQ02_COD_PROG = ?"_s,
                          {u"macchia"_s, Amount(1)}, conn()));
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2400001 "_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400001 "_s}, {u"KQ02_COD_PROG"_s, Amount(7)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(999)}, {u"KQ02_COMMENTO"_s, u"buco"_s},
                             {u"KQ02_NUM_PACKL_KQ04"_s, id}});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_LINGUA2 = ? WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"_s,
                          {u"2"_s}, conn()));
    ControlliPL f = ControlliPL::allApertura();
    f.setTab(3);
    f.selezionaOpstb(0);
    f.setBox(u"OpFct2b"_s, 1);
    test::LayoutFintoPL l;
    l.sectionNamed(u"GroupFooter1"_s).addField(u"RNP1"_s, {0, 0, 5000, 200}).visible = false;
    ConfiguraReportPL(id, l, {}, {}, f, servizi);
    EXPECT_EQ(f.par.txtNotePezze, u"101 - macchia\r999 - buco\r"_s);
    EXPECT_EQ(l.tryGet(u"RNP1"_s, u"Height"_s).toInt(), 2 * 280);
    EXPECT_EQ(f.par.cmbLingua.nuova, 2);
}

// The extras of the profile code "VDR" follow the customers and norms of
// the list's own work orders: the other spelling's work order, which has
// no piece on the list, asks for neither the defect map nor the automatic
// reprint.
TEST_P(RunnerPLGrafieTest, TheOtherSpellingsWorkOrderAsksForNoExtras)
{
    const struct {
        const char *nome;
        bool cliente; // "VDR" on the other work order's customer, else on its norm
    } casi[] = {{"customer", true}, {"norm", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ12_CliNorm", "KQ11_NORME", "KQ04_PACKINGLIST", "KQ02_PEZZE", "KQ01_SCHEDE"})
            ASSERT_TRUE(EseguiSql(u"DELETE FROM "_s + QString::fromLatin1(t), {}, conn()));
        sink.calls.clear();
        mappe.clear();
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, Amount(12)}, {u"KQ12_PSP2"_s, u"ABC"_s}});
        scrivi(u"KQ12_CliNorm"_s,
               {{u"KQ12_CodCli_KQ01"_s, Amount(13)}, {u"KQ12_PSP2"_s, c.cliente ? u"VDR"_s : u"ABC"_s}});
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"RAP"_s}, {u"KQ11_PSP2"_s, u"VDR"_s}});
        const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1}, u"12"_s);
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500001 "_s}, {u"KQ01_CLIENTE"_s, u"13"_s},
                                  {u"KQ01_NORMA"_s, c.cliente ? u""_s : u"RAP"_s}});
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(2);
        f.setCampo(0, u"12"_s);
        EXPECT_TRUE(catenaUscitaPL(id, f, servizi));
        EXPECT_EQ(mappe, QStringList());
        int anteprime = 0;
        for (const auto &k : sink.calls)
            anteprime += k.kind == u"preview" ? 1 : 0;
        EXPECT_EQ(anteprime, 1);
        // The automatic reprint ticks the paged spreadsheet for its export.
        EXPECT_EQ(f.box(u"chkxlsIMPb"_s), 0);
    }
}

// The packaging note takes each piece once, under its own work order, and,
// without the packing data kept in the list, the free pieces of the list's
// own work orders only: the other spelling's work order has no piece on
// the list.
TEST_P(RunnerPLGrafieTest, ThePackagingNoteTakesTheListsOwnWorkOrders)
{
    const Amount id = lista(u"40"_s, u"2024"_s, u"2400006"_s, {1, 2});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400006"_s}, {u"KQ02_COD_PROG"_s, Amount(4)}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2400006 "_s}, {u"KQ01_CLIENTE"_s, u"13"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400006 "_s}, {u"KQ02_COD_PROG"_s, Amount(5)}});
    const struct {
        bool wj;
        QStringList righe; // progressive:list number
    } casi[] = {
        {true, {u"1:40"_s, u"2:40"_s}},
        {false, {u"1:40"_s, u"2:40"_s, u"4:"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.wj);
        const rpt::DataControl d = datiNotaImballoPL(id, c.wj);
        Query q(conn());
        ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
        QStringList righe;
        while (q.next())
            righe << NullInTesto(q.value(u"KQ02_COD_PROG"_s)) + u':' + NullInTesto(q.value(u"KQ04_NUMERO"_s));
        EXPECT_EQ(righe, c.righe);
    }
}

// Of two work orders kept under both spellings, each with pieces on the
// list and a free one, the packaging note takes each one's pieces together,
// the list's first: the note heads each work order once, with its own
// counts, never the twins' pieces in turns.
TEST_P(RunnerPLGrafieTest, ThePackagingNoteTakesEachTwinsPiecesTogether)
{
    const Amount id = lista(u"41"_s, u"2024"_s, u"2400007"_s, {1});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400007"_s}, {u"KQ02_COD_PROG"_s, Amount(3)}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2400007 "_s}, {u"KQ01_CLIENTE"_s, u"13"_s}});
    scrivi(
        u"KQ02_PEZZE"_s,
        {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400007 "_s}, {u"KQ02_COD_PROG"_s, Amount(2)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2400007 "_s}, {u"KQ02_COD_PROG"_s, Amount(4)}});
    const rpt::DataControl d = datiNotaImballoPL(id, false);
    Query q(conn());
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    QStringList righe; // progressive:list number:customer
    while (q.next())
        righe << NullInTesto(q.value(u"KQ02_COD_PROG"_s)) + u':' + NullInTesto(q.value(u"KQ04_NUMERO"_s)) + u':'
                     + NullInTesto(q.value(u"KQ01_CLIENTE"_s));
    EXPECT_EQ(righe, (QStringList{u"1:41:12"_s, u"3::12"_s, u"2:41:13"_s, u"4::13"_s}));
}

// The direct print gives a page to each work order with a piece on the
// list: the other spelling's work order, with none there, gets none.
TEST_P(RunnerPLGrafieTest, TheDirectPrintTakesTheListsOwnWorkOrders)
{
    m_folder->write(u"QzPackList.ini"_s, "[Etichetta1]\r\nCampoDXX02=500\r\nCampoDYY02=1800\r\nCampoDis02=Bolla\r\n");
    const Amount id = lista(u"7"_s, u"2025"_s, u"2500001"_s, {1});
    ASSERT_TRUE(EseguiSql(u"UPDATE KQ01_SCHEDE SET KQ01_BOLLAN = 'B1'"_s, {}, conn()));
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500001 "_s}, {u"KQ01_CLIENTE"_s, u"13"_s},
                              {u"KQ01_BOLLAN"_s, u"B2"_s}});
    draw::RecordingCanvas canvas;
    ASSERT_TRUE(StampaDirettaPL(id, canvas, conn()));
    QStringList testi;
    for (const draw::Page &p : canvas.pages())
        for (const draw::Item &i : p.items)
            testi << i.text;
    EXPECT_EQ(testi, (QStringList{u"Bolla"_s, u"B1"_s}));
}

// The reprint search finds a list by the article, design and colour of the
// work orders of its own pieces: the other spelling's work order, with no
// piece on the list, finds none.
TEST_P(RunnerPLGrafieTest, TheReprintSearchFindsAListByItsOwnWorkOrders)
{
    lista(u"7"_s, u"2025"_s, u"2500001"_s, {1});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2500001 "_s}, {u"KQ01_CLIENTE"_s, u"13"_s},
                              {u"KQ01_ARTICOLO"_s, u"LINO"_s}, {u"KQ01_COLORE"_s, u"VERDE"_s}});
    const struct {
        int campo;
        const char *testo;
        QStringList righe;
    } casi[] = {
        {10, "RASO", {rigaListPL(u"7"_s, u"2025"_s)}},
        {10, "LINO", {}},
        {12, "VERDE", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        ControlliPL f = ControlliPL::allApertura();
        f.setCampo(c.campo, QString::fromLatin1(c.testo));
        EXPECT_EQ(cercaListePL(f, conn()), std::optional<QStringList>(c.righe));
    }
}

// The form's piece rows show each piece's grade in the notation of the norm
// of its own work order, whichever spelling it keeps.
TEST_P(RunnerPLGrafieTest, ThePieceRowsShowTheGradeByTheirOwnWorkOrdersNorm)
{
    scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"ABC"_s}, {u"KQ11_SCABC"_s, true}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s}, {u"KQ01_NORMA"_s, u"ABC"_s}});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s}, {u"KQ01_NORMA"_s, u"NUM"_s}});
    for (const auto &[dispo, prog] : {std::pair{u"2600001"_s, 1}, std::pair{u"2600001 "_s, 2}})
        scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, dispo}, {u"KQ02_COD_PROG"_s, Amount(prog)},
                                 {u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_NUM_PACKL_KQ04"_s, Amount(0)}});
    FiltriWizard filtri;
    filtri.ancheNonChiuse = true;
    // Both work orders ticked in the wizard's first step, each its row.
    const auto pezze = pezzeLibere(conn(), {u"2600001"_s, u"2600001 "_s}, filtri, false);
    ASSERT_TRUE(pezze);
    const auto righe = righePezzePL(conn(), *pezze);
    ASSERT_TRUE(righe);
    QStringList scelte;
    for (const QStringList &r : *righe)
        scelte << r.value(1) + u':' + r.value(3);
    scelte.sort();
    EXPECT_EQ(scelte, (QStringList{u"1:A"_s, u"2:1"_s}));
}

// A list holding a piece of one progressive under each spelling: the row
// ticked moves its own piece into the "x" list, the other stays.
TEST_P(RunnerPLGrafieTest, TheExtractionMovesThePieceOfTheRowTicked)
{
    const Amount id = lista(u"12"_s, u"2025"_s, u"2600001"_s, {3});
    scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001 "_s}, {u"KQ01_CLIENTE"_s, u"12"_s}});
    scrivi(u"KQ02_PEZZE"_s, {{u"KQ02_COD_NUMERO_KQ01"_s, u"2600001 "_s}, {u"KQ02_COD_PROG"_s, Amount(3)},
                             {u"KQ02_NUM_PEZZA"_s, Amount(900)}, {u"KQ02_NUM_PACKL_KQ04"_s, id}});
    for (const QString &tolta : {u"2600001 "_s, u"2600001"_s}) {
        SCOPED_TRACE(tolta.toStdString() + "|");
        ASSERT_TRUE(EseguiSql(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO <> '12'"_s, {}, conn()));
        ASSERT_TRUE(EseguiSql(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = ?"_s, {id}, conn()));
        const auto caricate = pezzeDellaLista(conn(), u"2025"_s, u"12"_s, QString(), false);
        ASSERT_TRUE(caricate);
        ASSERT_EQ(caricate->size(), 2);
        RichiestaEstrazione r{u"2025"_s, u"12"_s, QString(), {}, false, u"2025"_s, u"12"_s};
        for (const PezzaWizard &p : *caricate)
            r.pezze << RigaPezzo{p.dispo, p.idPezza, p.scelta, p.dispoSalvata == tolta, p.dispoSalvata};
        EXPECT_EQ(estraiPezze(conn(), r).value_or(u"<none>"_s), u"x12D"_s)
            << prompt.messages().join(u'|').toStdString();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 <> ?"_s, {id}));
        QStringList mosse;
        while (q.next())
            mosse << q.value(0).text();
        EXPECT_EQ(mosse, QStringList{tolta});
    }
}

TZ_INSTANTIATE_DB_TEST(RunnerPLGrafieTest);

} // namespace
} // namespace tz::pl
