/*
 * Drives the lot selection from the typed criteria down to the exported bytes, on a small set of
 * work orders, packing lists and pieces that the fixture writes before each test. A selection goes
 * to sqlLottizzazione, which gives a query or an error text, and caricaGriglia turns the query
 * into a grid whose columns the tests find by name. The number passed with the selection picks the
 * grid: 0 lists pieces, while 2 gives the totals by grade for delivery notes and the piece sheet
 * for packing lists. Tests that add rows build on the fixture's pieces 101 to 104, so a change to
 * those shifts expected values throughout.
 */
#include "pieces/strumentilottizzazione.h"
#include "strumenti_fixture.h"

#include <QFile>
#include <algorithm>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using Tipo = SelezioneLottizzazione::Tipo;

// Holds the shared rows and the helpers that turn a selection into something comparable. Use pezze
// when only the set of pieces matters, since it sorts, and numeriPezza when the order of the rows
// is what is being checked.
class StrumentiLottizzazioneTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called by hand, and before the
        // first row is written.
        StrumentiDbTest::SetUp();
        // The two work orders differ in customer, colour and article, and only this one has a VAT
        // section, so a filter on one of these fields separates pieces 101 and 102 from piece 104.
        scheda(u"24000001"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_SezioneIva"_s, 1}, {u"KQ01_COLORE"_s, u"BLU"_s},
                               {u"KQ01_ARTICOLO"_s, u"RASO"_s}, {u"KQ01_ORDINE"_s, u"PO1"_s},
                               {u"KQ01_CODDES"_s, u"Forn"_s}, {u"KQ01_MT_CARICO"_s, Amount(500)}});
        scheda(u"24000002"_s, {{u"KQ01_CLIENTE"_s, u"13"_s}, {u"KQ01_COLORE"_s, u"ROSSO"_s},
                               {u"KQ01_ARTICOLO"_s, u"TELA"_s}});
        // The lists are written before the pieces because each piece stores the id its list was
        // given. List and delivery note bear different dates, 10 and 12 March, so a grid showing
        // or filtering on the wrong one is noticed.
        const int64_t pl1 = lista({{u"KQ04_NUMERO"_s, u"5"_s}, {u"KQ04_ANNO"_s, u"2024"_s},
                                   {u"KQ04_DATA"_s, DbValue(QDate(2024, 3, 10))}, {u"KQ04_N_BOLLA"_s, u"77"_s},
                                   {u"KQ04_DATA_B"_s, DbValue(QDate(2024, 3, 12))}});
        // Year 2023 with a date in 2024 shows that the year filter reads the stored year and not
        // the date. Note number 0 and no note date keep piece 104 out of the delivery-note grids.
        const int64_t pl2 = lista({{u"KQ04_NUMERO"_s, u"6"_s}, {u"KQ04_ANNO"_s, u"2023"_s},
                                   {u"KQ04_DATA"_s, DbValue(QDate(2024, 3, 15))}, {u"KQ04_N_BOLLA"_s, u"0"_s}});
        // The only piece with a lot quality code; Q1 leads to the description written at the end
        // of this set-up. Its allowance of 2 on 100 gross metres gives the 98 net metres expected
        // in the totals.
        pezza(u"24000001"_s, 1, 101, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_SCELTA"_s, Amount(1)},
                                      {u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_BONIFICO"_s, Amount(2)},
                                      {u"KQ02_BAGNO"_s, u"B1"_s}, {u"KQ02_RP1"_s, u"Q1"_s}});
        pezza(u"24000001"_s, 2, 102, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_SCELTA"_s, Amount(2)},
                                      {u"KQ02_MT_LORDI"_s, Amount(50)}, {u"KQ02_BONIFICO"_s, Amount(0)},
                                      {u"KQ02_BAGNO"_s, u"B1"_s}});
        // On no packing list at all: it is reached through its work order, or by a date range that
        // takes in 1 January 2000, the day such a piece counts under.
        pezza(u"24000001"_s, 3, 103, {{u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(30)}});
        pezza(u"24000002"_s, 1, 104, {{u"KQ02_NUM_PACKL_KQ04"_s, pl2}, {u"KQ02_SCELTA"_s, Amount(1)},
                                      {u"KQ02_MT_LORDI"_s, Amount(20)}});
        scrivi(u"KQ15_COMMENTI"_s, {{u"KQ15_CODICE"_s, u"Q1"_s}, {u"KQ15_DESC0"_s, u"Lotto uno"_s}});
    }
    // Writes one packing list and returns its id, for the pieces to point at. A failed insert is
    // reported here and gives 0.
    int64_t lista(const RecordValues &v)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return r.id.value_or(0);
    }
    // A selection of the given kind over the whole of March 2024, which covers the dates of every
    // list written in these tests. Dates are text, as the selection holds them, so a case can also
    // put in something that is no date.
    static SelezioneLottizzazione marzo(Tipo t)
    {
        SelezioneLottizzazione s;
        s.tipo = t;
        s.daData = u"01/03/2024"_s;
        s.aData = u"31/03/2024"_s;
        return s;
    }
    // The grid's piece numbers in the order of its rows.
    static QStringList numeriPezza(const GrigliaDati &g)
    {
        // indexOf gives -1 for a missing column. The failure is recorded here, and the rows then
        // yield empty texts instead of being read at a negative index.
        const int c = int(g.colonne.indexOf(u"PezzaNum"_s));
        EXPECT_GE(c, 0);
        QStringList ordine;
        for (const auto &r : g.righe)
            ordine << (c >= 0 ? NullInTesto(r.value(c)) : QString());
        return ordine;
    }
    // Builds the query and loads it, reporting the error text of whichever step fails. It uses
    // EXPECT and returns nullopt because the ASSERT macros can only leave a function that returns
    // void; callers therefore check the result themselves.
    std::optional<GrigliaDati> griglia(const SelezioneLottizzazione &s, int k)
    {
        QString errore;
        const std::optional<SqlSelezione> q = sqlLottizzazione(conn(), s, k, &errore);
        EXPECT_TRUE(q) << errore.toStdString();
        if (!q)
            return std::nullopt;
        const std::optional<GrigliaDati> g = caricaGriglia(conn(), *q, &errore);
        EXPECT_TRUE(g) << errore.toStdString();
        return g;
    }
    // The piece numbers of grid 0, sorted, so that the expected lists don't depend on row order. A
    // grid that fails gives an empty list, which would equal the cases expecting no pieces, but
    // griglia has already failed the test by then.
    QStringList pezze(const SelezioneLottizzazione &s)
    {
        const std::optional<GrigliaDati> g = griglia(s, 0);
        QStringList p;
        if (!g)
            return p;
        const int c = int(g->colonne.indexOf(u"PezzaNum"_s));
        EXPECT_GE(c, 0);
        for (const auto &r : g->righe)
            p << NullInTesto(r.value(c));
        // Sorts as text, which matches numeric order only because all the piece numbers used here
        // have three digits.
        std::sort(p.begin(), p.end());
        return p;
    }
};

// Each case changes one or two criteria of a March selection, so a wrong list of pieces points to
// the filter concerned.
TEST_P(StrumentiLottizzazioneTest, FiltersGiveTheExpectedPieces)
{
    // Takes the selection by value, changes that copy and returns it, so that a case fits in one
    // initializer. The generic parameter lets each lambda name the fields it sets.
    auto con = [](SelezioneLottizzazione s, auto &&f) {
        f(s);
        return s;
    };
    // With a work order, the list number 6 is ignored and piece 103 comes too, though on no list.
    // The last day is included: an end on 10 March still takes list 5. The article text also
    // searches the colour, in any letter case, but as a whole unless it has a wildcard: "ros%"
    // finds ROSSO, while "BL" doesn't find BLU. An empty end date counts as 1900, before the
    // start, and so selects nothing.
    const struct {
        SelezioneLottizzazione s;
        QStringList attese;
    } casi[] = {
        {con(marzo(Tipo::Disposizione), [](auto &s) { s.dispo = u" 24000001 "_s; s.numero = u"6"_s; }),
         {u"101"_s, u"102"_s, u"103"_s}},
        {marzo(Tipo::PackingList), {u"101"_s, u"102"_s, u"104"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.daData = s.aData = u"01/01/2000"_s; }), {u"103"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.numero = u"5"_s; }), {u"101"_s, u"102"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.anno = u"2023"_s; }), {u"104"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.aData = u"10/03/2024"_s; }), {u"101"_s, u"102"_s}},
        {marzo(Tipo::Bolla), {u"101"_s, u"102"_s}},
        {con(marzo(Tipo::Bolla), [](auto &s) { s.numero = u"77"_s; s.anno = u"2024"_s; }), {u"101"_s, u"102"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.scelta = 2; }), {u"102"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.sezioneIva = u"1"_s; }), {u"101"_s, u"102"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.cliente = u"13"_s; }), {u"104"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.articolo = u"ros%"_s; }), {u"104"_s}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.articolo = u"BL"_s; }), {}},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.articolo = u"raso"_s; }), {u"101"_s, u"102"_s}},
        // A date field that holds no date counts as 1 January 1900.
        {con(marzo(Tipo::PackingList), [](auto &s) { s.daData = u"ieri"_s; }), {u"101"_s, u"102"_s, u"103"_s, u"104"_s}},
        {con(marzo(Tipo::Bolla), [](auto &s) { s.aData = u""_s; }), {}},
    };
    int k = 0;
    for (const auto &c : casi)
        EXPECT_EQ(pezze(c.s), c.attese) << k++;
}

// A work order an importer stored with a blank after its code (on its
// pieces too), a customer code typed with blanks or a leading zero, and
// packing-list and delivery-note numbers stored with blanks around them
// still select their pieces.
TEST_P(StrumentiLottizzazioneTest, CodesStoredWithBlanksSelectTheirPieces)
{
    // Customer " 014 " must match both 14 and 014 when typed, so the comparison is between numbers
    // and not between texts.
    scheda(u"2400003 "_s, {{u"KQ01_CLIENTE"_s, u" 014 "_s}});
    // Its packing list's and delivery note's numbers stored with blanks around them.
    pezza(u"2400003 "_s, 1, 105, {{u"KQ02_NUM_PACKL_KQ04"_s, lista({{u"KQ04_NUMERO"_s, u"7 "_s},
                                                                     {u"KQ04_DATA"_s, DbValue(QDate(2024, 3, 20))},
                                                                     {u"KQ04_N_BOLLA"_s, u" 78"_s},
                                                                     {u"KQ04_DATA_B"_s, DbValue(QDate(2024, 3, 22))}})}});
    // A piece of that work order stored without the blank its work order has.
    pezza(u"2400003"_s, 2, 108, {{u"KQ02_NUM_PACKL_KQ04"_s, lista({{u"KQ04_DATA"_s, DbValue(QDate(2024, 3, 23))}})}});
    // A work order whose code ends in a letter.
    scheda(u"2400123S"_s, {});
    // This piece is on no packing list, so only the search by work order can find it. The case
    // types the final letter in lower case.
    pezza(u"2400123S"_s, 1, 107, {});
    // An article and a colour stored with the blank after them.
    scheda(u"24000004"_s, {{u"KQ01_ARTICOLO"_s, u"SETA "_s}, {u"KQ01_COLORE"_s, u"VERDE "_s}});
    // Dated inside March, so the article and colour cases depend on the text alone. VERDE is
    // stored with a blank after it, and "%de" matches only if that blank is left out of the
    // comparison.
    pezza(u"24000004"_s, 1, 106, {{u"KQ02_NUM_PACKL_KQ04"_s, lista({{u"KQ04_DATA"_s, DbValue(QDate(2024, 3, 21))}})}});
    auto con = [](SelezioneLottizzazione s, auto &&f) {
        f(s);
        return s;
    };
    // Pieces 105 and 108 spell their work order differently, but only the spelling with the blank
    // exists as a work order, so both belong to it and both follow its customer.
    const struct {
        const char *nome;
        SelezioneLottizzazione s;
        QStringList attese;
    } casi[] = {
        {"work order typed as the code", con(marzo(Tipo::Disposizione), [](auto &s) { s.dispo = u"2400003"_s; }),
         {u"105"_s, u"108"_s}},
        {"customer typed as the number", con(marzo(Tipo::PackingList), [](auto &s) { s.cliente = u"14"_s; }),
         {u"105"_s, u"108"_s}},
        {"customer typed with its zero", con(marzo(Tipo::PackingList), [](auto &s) { s.cliente = u"014"_s; }),
         {u"105"_s, u"108"_s}},
        {"packing-list number", con(marzo(Tipo::PackingList), [](auto &s) { s.numero = u"7"_s; }), {u"105"_s}},
        {"delivery-note number", con(marzo(Tipo::Bolla), [](auto &s) { s.numero = u"78"_s; }), {u"105"_s}},
        {"work order ending in a letter", con(marzo(Tipo::Disposizione), [](auto &s) { s.dispo = u"2400123s"_s; }),
         {u"107"_s}},
        {"article typed as the code", con(marzo(Tipo::PackingList), [](auto &s) { s.articolo = u"seta"_s; }),
         {u"106"_s}},
        {"colour by a pattern ending it", con(marzo(Tipo::PackingList), [](auto &s) { s.articolo = u"%de"_s; }),
         {u"106"_s}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pezze(c.s), c.attese) << c.nome;
}

// The refusal comes while the query is being built, before anything is loaded: no query is
// returned, and the message names the field by its label. The label "Numero" serves both the work
// order and the packing-list number, and a missing work order has a message of its own.
TEST_P(StrumentiLottizzazioneTest, TypedValuesThatAreNotNumbersAreRefused)
{
    auto con = [](SelezioneLottizzazione s, auto &&f) {
        f(s);
        return s;
    };
    const struct {
        SelezioneLottizzazione s;
        QString errore;
    } casi[] = {
        {marzo(Tipo::Disposizione), u"Indicare il numero della disposizione"_s},
        {con(marzo(Tipo::Disposizione), [](auto &s) { s.dispo = u"abc"_s; }),
         u"Il valore del campo \"Numero\" non è un numero valido"_s},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.numero = u"5a"_s; }),
         u"Il valore del campo \"Numero\" non è un numero valido"_s},
        {con(marzo(Tipo::PackingList), [](auto &s) { s.cliente = u"x"_s; }),
         u"Il valore del campo \"Cd.Cliente\" non è un numero valido"_s},
    };
    for (const auto &c : casi) {
        // Declared anew for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        QString errore;
        EXPECT_FALSE(sqlLottizzazione(conn(), c.s, 0, &errore));
        EXPECT_EQ(errore, c.errore);
    }
}

TEST_P(StrumentiLottizzazioneTest, LotQualityColumnsAndTheExportsByteForByte)
{
    const std::optional<GrigliaDati> q = griglia(marzo(Tipo::PackingList), 0);
    ASSERT_TRUE(q);
    const int quaLott = int(q->colonne.indexOf(u"QuaLott"_s));
    // Searched without regard to case because this is a table column, whose name an engine may
    // return in other letters; QuaLott is looked up exactly.
    int desc = -1;
    for (int i = 0; i < q->colonne.size(); ++i)
        if (q->colonne[i].compare(u"KQ15_DESC0"_s, Qt::CaseInsensitive) == 0)
            desc = i;
    ASSERT_GE(quaLott, 0);
    ASSERT_GE(desc, 0);
    // The description is checked only on a row with quality Q1. Without this flag a grid that had
    // lost that row would pass.
    bool trovata = false;
    for (const auto &r : q->righe)
        if (NullInTesto(r[quaLott]) == u"Q1"_s) {
            EXPECT_EQ(NullInTesto(r[desc]), u"Lotto uno"_s);
            trovata = true;
        }
    EXPECT_TRUE(trovata);

    const QString file = m_folder->file(u"Export.csv"_s);
    // One row for each grade of the note, with net metres as gross less allowance: 100 - 2 = 98
    // for grade 1 and 50 - 0 = 50 for grade 2. The date shown is the note's, 12 March, not the
    // list's.
    const std::optional<GrigliaDati> totali = griglia(marzo(Tipo::Bolla), 2);
    ASSERT_TRUE(totali);
    // The reply must be in place beforehand, as the test cannot step in while the export is
    // running.
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaRigheCsv(righeGrigliaCsv(*totali), file, u"lottizzazione"_s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line ends are compared as written. Headings are
    // quoted and followed by a blank, values are neither, and each line ends with a separator.
    EXPECT_EQ(f.readAll(), QByteArray("\"Disposizione\" ;\"DataBolla\" ;\"Bolla\" ;\"Fornitore\" ;\"PO\" ;\"Item\" ;"
                                      "\"MT_Dichiarati\" ;\"MetriRiscontrati\" ;\"Bonifico\" ;\"MT_Riscontrati_Netti\" ;"
                                      "\"Scelta\" ;\r\n"
                                      "24000001;12/03/2024;77;Forn;PO1;BLU;500;100;2;98;1;\r\n"
                                      "24000001;12/03/2024;77;Forn;PO1;BLU;500;50;0;50;2;\r\n"));
    // The same QFile object is opened again after the second export, and opening one that is still
    // open fails.
    f.close();

    // Number 5 leaves out piece 104, which is on list 6. Grid 2 now has one row for each piece,
    // not totals, and fields the fixture left unset come out empty between their separators.
    SelezioneLottizzazione s = marzo(Tipo::PackingList);
    s.numero = u"5"_s;
    const std::optional<GrigliaDati> pezzeLx = griglia(s, 2);
    ASSERT_TRUE(pezzeLx);
    prompt.answer(Answer::No);
    ASSERT_TRUE(esportaRigheCsv(righeGrigliaCsv(*pezzeLx), file, u"lottizzazione"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Disposizione\" ;\"NumeroPezza\" ;\"Bagno\" ;\"Scelta\" ;\"Disegno\" ;"
                                      "\"Variante\" ;\"Ordine\" ;\"MetriRiscontrati\" ;\"MetriConbonifico\" ;"
                                      "\"AltezzaUtileRilevata\" ;\"AltezzaTotaleRilevata\" ;\"PesoMTL\" ;\"PesoMTQ\" ;"
                                      "\"PesoPezza\" ;\r\n"
                                      "24000001;101;B1;1;;BLU;PO1;100;2;;;;;;\r\n"
                                      "24000001;102;B1;2;;BLU;PO1;50;0;;;;;;\r\n"));

    // An empty grid writes nothing.
    EXPECT_FALSE(esportaRigheCsv(righeGrigliaCsv(GrigliaDati{{u"A"_s}, {}}), m_folder->file(u"no.csv"_s), u"x"_s));
    EXPECT_EQ(prompt.lastMessage(), u"Nessun dato da esportare."_s);
    // Uses a name of its own, because Export.csv already exists from the exports above and would
    // tell nothing.
    EXPECT_FALSE(QFile::exists(m_folder->file(u"no.csv"_s)));
}

// By delivery note the pieces of one work order and note come in their
// number's order, whatever order they were written in.
TEST_P(StrumentiLottizzazioneTest, DeliveryNotePiecesInNumberOrder)
{
    // The id of the first packing list is local to the set-up, so it is read back from piece 101,
    // which is on that list.
    const DbValue pl1 = colonnaPezza(101, u"KQ02_NUM_PACKL_KQ04"_s);
    // Writes 106 before 105, with 6 and 5 as their positions in the work order, so rows returned
    // in the order written would fail. Both share a dye lot, which leaves the number to decide
    // between them.
    for (int numero : {106, 105})
        pezza(u"24000001"_s, numero - 100, numero, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_BAGNO"_s, u"B2"_s}});
    const std::optional<GrigliaDati> g = griglia(marzo(Tipo::Bolla), 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(numeriPezza(*g), (QStringList{u"101"_s, u"102"_s, u"105"_s, u"106"_s}));
}

// The print groups the pieces of a packing list by dye lot as written: a
// lot differing only in letter case is another lot, and the pieces of each
// come together (the column sorts without case), or the lot closes twice.
TEST_P(StrumentiLottizzazioneTest, PackingListPiecesOfOneDyeLotTextTogether)
{
    const DbValue pl1 = colonnaPezza(101, u"KQ02_NUM_PACKL_KQ04"_s);
    // The lower-case lot gets the lower piece number on purpose. Ordered without case and then by
    // number, the rows would be 101, 102, 105, 106, with lots B1, B1, b1, B1, and B1 would close
    // twice. The expected order keeps 106 with the other B1 pieces.
    pezza(u"24000001"_s, 5, 105, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_BAGNO"_s, u"b1"_s}});
    pezza(u"24000001"_s, 6, 106, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_BAGNO"_s, u"B1"_s}});
    SelezioneLottizzazione s = marzo(Tipo::PackingList);
    s.numero = u"5"_s;
    const std::optional<GrigliaDati> g = griglia(s, 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(numeriPezza(*g), (QStringList{u"101"_s, u"102"_s, u"106"_s, u"105"_s}));
}

// A work order's pieces in both spellings of its code (the blank an
// importer leaves) are one work order's: its dye lots come together, or the
// print closes a lot twice.
TEST_P(StrumentiLottizzazioneTest, PiecesOfAWorkOrderInBothSpellingsTogether)
{
    const DbValue pl1 = colonnaPezza(101, u"KQ02_NUM_PACKL_KQ04"_s);
    // Only the spelling without the blank exists as a work order. Were the pieces ordered by their
    // own spelling first, 111 (B2) could come before 110 (B1) and 112 (B2), splitting lot B2 in
    // two.
    scheda(u"2400009"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}});
    pezza(u"2400009 "_s, 2, 110, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_BAGNO"_s, u"B1"_s}});
    pezza(u"2400009"_s, 1, 111, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_BAGNO"_s, u"B2"_s}});
    pezza(u"2400009 "_s, 3, 112, {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_BAGNO"_s, u"B2"_s}});
    for (const Tipo tipo : {Tipo::PackingList, Tipo::Bolla}) {
        SCOPED_TRACE(int(tipo));
        SelezioneLottizzazione sel = marzo(tipo);
        // Both numbers lead to the same packing list, 5 being its own and 77 its delivery note's,
        // so one expected order serves both kinds.
        sel.numero = tipo == Tipo::Bolla ? u"77"_s : u"5"_s;
        const std::optional<GrigliaDati> g = griglia(sel, 0);
        ASSERT_TRUE(g);
        EXPECT_EQ(numeriPezza(*g), (QStringList{u"101"_s, u"102"_s, u"110"_s, u"111"_s, u"112"_s}));
    }
    // The delivery note's totals: one row for the work order and grade.
    SelezioneLottizzazione sel = marzo(Tipo::Bolla);
    sel.numero = u"77"_s;
    const std::optional<GrigliaDati> t = griglia(sel, 2);
    ASSERT_TRUE(t);
    const int dispo = int(t->colonne.indexOf(u"Disposizione"_s));
    ASSERT_GE(dispo, 0);
    // The three pieces have no grade, so they fall into one group; grouping by the pieces' own
    // spelling would split them.
    int righe = 0;
    for (const auto &r : t->righe)
        righe += NullInTesto(r[dispo]) == u"2400009"_s;
    EXPECT_EQ(righe, 1);
}

// A code kept under both spellings is two work orders, "2400009" and
// "2400009 ", each with its own pieces: each piece is listed once, with its
// own work order's columns, selected by its own work order's customer and
// number, and totalled under its own work order.
TEST_P(StrumentiLottizzazioneTest, TwoWorkOrdersUnderBothSpellingsEachListTheirOwnPieces)
{
    const DbValue pl1 = colonnaPezza(101, u"KQ02_NUM_PACKL_KQ04"_s);
    // The customers differ so that the customer column shows which work order a piece was joined
    // to. A join that ignored the blank would list piece 120 twice, once with 21 and once with 22.
    scheda(u"2400009"_s, {{u"KQ01_CLIENTE"_s, u"21"_s}});
    scheda(u"2400009 "_s, {{u"KQ01_CLIENTE"_s, u"22"_s}});
    pezza(u"2400009"_s, 1, 120,
          {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(10)}});
    pezza(u"2400009 "_s, 1, 121,
          {{u"KQ02_NUM_PACKL_KQ04"_s, pl1}, {u"KQ02_SCELTA"_s, Amount(1)}, {u"KQ02_MT_LORDI"_s, Amount(20)}});
    auto con = [](SelezioneLottizzazione s, auto &&f) {
        f(s);
        return s;
    };
    // When both spellings exist, the one typed decides: without the blank it gives piece 120, with
    // it piece 121. That is stricter than when a single spelling is stored, where blanks around
    // the typed code make no difference.
    const struct {
        const char *nome;
        SelezioneLottizzazione s;
        int k;
        QStringList colonne, attese; // the rows of the two work orders, their columns joined by "|"
    } casi[] = {
        {"work order typed without the blank",
         con(marzo(Tipo::Disposizione), [](auto &s) { s.dispo = u"2400009"_s; }),
         0,
         {u"PezzaNum"_s, u"KQ01_CLIENTE"_s},
         {u"120|21"_s}},
        {"work order chosen with the blank",
         con(marzo(Tipo::Disposizione), [](auto &s) { s.dispo = u"2400009 "_s; }),
         0,
         {u"PezzaNum"_s, u"KQ01_CLIENTE"_s},
         {u"121|22"_s}},
        {"packing lists", marzo(Tipo::PackingList), 0, {u"PezzaNum"_s, u"KQ01_CLIENTE"_s}, {u"120|21"_s, u"121|22"_s}},
        {"customer of the one without the blank",
         con(marzo(Tipo::PackingList), [](auto &s) { s.cliente = u"21"_s; }),
         0,
         {u"PezzaNum"_s, u"KQ01_CLIENTE"_s},
         {u"120|21"_s}},
        {"customer of the one with the blank",
         con(marzo(Tipo::PackingList), [](auto &s) { s.cliente = u"22"_s; }),
         0,
         {u"PezzaNum"_s, u"KQ01_CLIENTE"_s},
         {u"121|22"_s}},
        {"delivery notes", marzo(Tipo::Bolla), 0, {u"PezzaNum"_s, u"KQ01_CLIENTE"_s}, {u"120|21"_s, u"121|22"_s}},
        {"delivery-note totals",
         marzo(Tipo::Bolla),
         2,
         {u"Disposizione"_s, u"MetriRiscontrati"_s},
         {u"2400009|10"_s, u"2400009 |20"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const std::optional<GrigliaDati> g = griglia(c.s, c.k);
        ASSERT_TRUE(g);
        QList<int> indici;
        for (const QString &col : c.colonne) {
            // A column of the tables by its name in any letters, as each engine gives it.
            indici << int(std::find_if(g->colonne.cbegin(), g->colonne.cend(),
                                       [&](const QString &n) { return n.compare(col, Qt::CaseInsensitive) == 0; })
                          - g->colonne.cbegin());
            // A failed search gives the position past the last column, which is turned into -1 so
            // that the check below catches it before any row is read.
            if (indici.last() == g->colonne.size())
                indici.last() = -1;
            ASSERT_GE(indici.last(), 0) << col.toStdString();
        }
        QStringList righe;
        // Values are read with testoComeSalvato because the blank after the code matters here: the
        // totals must show "2400009 |20" apart from "2400009|10".
        for (const auto &r : g->righe) {
            QStringList campi;
            for (const int i : indici)
                campi << testoComeSalvato(r[i]);
            // Drops the fixture's own rows: pieces 101, 102 and 104 don't begin with 12, nor does
            // 24000001 begin with 2400009. The first column of each case must therefore be the
            // piece number or the work order.
            if (campi.first().startsWith(u"12"_s) || campi.first().startsWith(u"2400009"_s))
                righe << campi.join(u'|');
        }
        EXPECT_EQ(righe, c.attese);
    }
}

// The net metres of a grade on a delivery note: a piece without allowance
// counts its whole gross; a grade whose pieces were never measured has no
// net metres, as it has no gross, rather than 0 as if measured so.
TEST_P(StrumentiLottizzazioneTest, DeliveryNoteNetMetresKeepAPieceWithoutAllowance)
{
    // In SQL a subtraction with NULL gives NULL, so the missing allowance has to count as 0 for 50
    // metres to stay 50. Missing gross metres must not be treated that way, or the grade would
    // show 0.
    const struct {
        const char *nome;
        const char *imposta; // on piece 102, the only one of grade 2
        QString lordi2, netti2;
    } casi[] = {
        {"no allowance", "KQ02_BONIFICO = NULL", u"50"_s, u"50"_s},
        {"never measured", "KQ02_MT_LORDI = NULL, KQ02_BONIFICO = NULL", u""_s, u""_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query u(conn());
        // The change stays in place for the next case, which works because the second case sets
        // both columns itself.
        ASSERT_TRUE(u.exec(u"UPDATE KQ02_PEZZE SET "_s + QString::fromLatin1(c.imposta)
                           + u" WHERE KQ02_NUM_PEZZA = 102"_s))
            << u.lastError().toStdString();
        const std::optional<GrigliaDati> g = griglia(marzo(Tipo::Bolla), 2);
        ASSERT_TRUE(g);
        const int scelta = int(g->colonne.indexOf(u"Scelta"_s));
        const int lordi = int(g->colonne.indexOf(u"MetriRiscontrati"_s));
        const int netti = int(g->colonne.indexOf(u"MT_Riscontrati_Netti"_s));
        ASSERT_GE(scelta, 0);
        ASSERT_GE(lordi, 0);
        ASSERT_GE(netti, 0);
        // Keyed by grade, so row order doesn't matter. Grade 1 is compared as well, to show that
        // its 100 gross and 98 net metres are untouched by the change to grade 2.
        QMap<QString, QString> perScelta;
        for (const auto &r : g->righe)
            perScelta.insert(NullInTesto(r[scelta]), NullInTesto(r[lordi]) + u'|' + NullInTesto(r[netti]));
        EXPECT_EQ(perScelta, (QMap<QString, QString>{{u"1"_s, u"100|98"_s}, {u"2"_s, c.lordi2 + u'|' + c.netti2}}));
    }
}

// Two packing lists of one delivery note, one keeping its number as "077":
// the note's totals of a grade are one row of note 77, not one per spelling.
TEST_P(StrumentiLottizzazioneTest, DeliveryNoteTotalsOfANoteKeptWithZerosBeforeIt)
{
    // Has the same delivery-note date as the first list, so the two notes differ only in how the
    // number is written.
    const int64_t pl3 = lista({{u"KQ04_NUMERO"_s, u"7"_s}, {u"KQ04_ANNO"_s, u"2024"_s},
                               {u"KQ04_DATA"_s, DbValue(QDate(2024, 3, 11))}, {u"KQ04_N_BOLLA"_s, u"077"_s},
                               {u"KQ04_DATA_B"_s, DbValue(QDate(2024, 3, 12))}});
    pezza(u"24000001"_s, 4, 105, {{u"KQ02_NUM_PACKL_KQ04"_s, pl3}, {u"KQ02_SCELTA"_s, Amount(1)},
                                  {u"KQ02_MT_LORDI"_s, Amount(10)}, {u"KQ02_BONIFICO"_s, Amount(1)}});
    const std::optional<GrigliaDati> g = griglia(marzo(Tipo::Bolla), 2);
    ASSERT_TRUE(g);
    const int bolla = int(g->colonne.indexOf(u"Bolla"_s));
    const int scelta = int(g->colonne.indexOf(u"Scelta"_s));
    const int lordi = int(g->colonne.indexOf(u"MetriRiscontrati"_s));
    const int netti = int(g->colonne.indexOf(u"MT_Riscontrati_Netti"_s));
    ASSERT_GE(bolla, 0);
    ASSERT_GE(scelta, 0);
    ASSERT_GE(lordi, 0);
    ASSERT_GE(netti, 0);
    QStringList righe;
    for (const auto &r : g->righe)
        righe << NullInTesto(r[bolla]) + u'|' + NullInTesto(r[scelta]) + u'|' + NullInTesto(r[lordi]) + u'|'
                     + NullInTesto(r[netti]);
    // Grade 1 adds up over both lists: 100 + 10 = 110 gross, and 98 + 9 = 107 net. Grade 2 has
    // pieces on the first list only and stays at 50.
    EXPECT_EQ(righe, (QStringList{u"77|1|110|107"_s, u"77|2|50|50"_s})) << righe.join(u' ').toStdString();
}

// A grid whose rows meet a failure part way (SQLite finds a value it cannot
// compute only at its row) is no grid: never the rows before it shown or
// exported as if they were all.
TEST_P(StrumentiLottizzazioneTest, AGridCutShortByAFailureIsNoGrid)
{
    const struct {
        const char *nome;
        int guasta; // the piece whose value cannot be computed; 0 for none
    } casi[] = {{"every row read", 0}, {"failure at the second row", 102}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The smallest 64-bit integer has no positive counterpart, so abs fails on it. It is
        // written as a subtraction because its digits alone exceed the largest integer and would
        // be read as a floating-point number. The CASE confines the failure to the chosen piece,
        // so the query starts well and breaks during the walk. With 0 the same two columns are
        // read without a failure, as a control.
        const SqlSelezione q{c.guasta ? u"SELECT KQ02_NUM_PEZZA, CASE WHEN KQ02_NUM_PEZZA = %1 "
                                        u"THEN abs(-9223372036854775807 - 1) ELSE 0 END AS x FROM KQ02_PEZZE"_s.arg(c.guasta)
                                      : u"SELECT KQ02_NUM_PEZZA, 0 AS x FROM KQ02_PEZZE"_s,
                             {}};
        QString errore;
        const std::optional<GrigliaDati> g = caricaGriglia(conn(), q, &errore);
        if (!c.guasta) {
            ASSERT_TRUE(g) << errore.toStdString();
            // The four pieces of the set-up, proving that the control case reads to the end.
            EXPECT_EQ(g->righe.size(), 4);
            continue;
        }
        // The row count is evaluated only when the expectation fails, that is when a grid does
        // exist, so the empty result is not dereferenced.
        EXPECT_FALSE(g) << g->righe.size();
        EXPECT_FALSE(errore.isEmpty());
    }
}

// Tests declared with TEST_P have no parameters to run with until their suite is instantiated, so
// this line is what makes them run.
TZ_INSTANTIATE_DB_TEST(StrumentiLottizzazioneTest);

} // namespace
} // namespace tz
