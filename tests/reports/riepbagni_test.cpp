// The dye-bath summary in its two profiles (per customer, per Talima
// customer order): bands, totals, the share of the found metres that are
// not first grade; and its workbook copy read back, on a database of every
// engine for the look-ups the copy makes.
#include "reports/defects/riepbagni.h"

#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "platform/ui/prompt.h"
#include "platform/workbook/workbook.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::defects;
using namespace Qt::StringLiterals;

// One piece row of the data source, in the print form's order.
struct PezzaBagni {
    // A nullptr in a text field becomes a null value in the row, which is not the same as an empty
    // text. The tests use it for the grade, lot and grouping of a work order without pieces.
    const char *cliente;
    const char *ordine;
    const char *colore;
    const char *scelta;
    const char *bagno;
    const char *gruppo;
    std::optional<double> metri; // nullopt: a piece not measured
    std::optional<int> prog;     // nullopt: the row of a work order without pieces
};

// The order of these 24 names is the order in which righeBagni fills a row. A column added or
// moved here must be added or moved there too, or values land under the wrong name without a
// compile error.
const QStringList kColonneBagni{
    u"KQ01_CLIENTE"_s,   u"KQ01_CODDES"_s,    u"KQ01_ORDINE"_s,   u"KQ01_RD2"_s,         u"KQ01_Articolo"_s,
    u"KQ01_Disegno"_s,   u"KQ01_COLORE"_s,    u"KQ01_DESTINA"_s,  u"KQ01_FORNITORE"_s,   u"KQ01_CONSEGNA"_s,
    u"KQ01_RD1"_s,       u"KQ01_COMMITT"_s,   u"KQ01_Bagno"_s,    u"KQ01_MT_SCARICO"_s,  u"KQ01_NOTE"_s,
    u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_scelta"_s, u"KQ02_Bagno"_s, u"KQ02_MT_LORDI"_s,    u"KQ02_ALTEZZA_P"_s,
    u"KQ02_BONIFICO"_s,  u"KQ02_COD_PROG"_s,  u"KQ02_NUM_PEZZA"_s, u"MyDiv"_s};

// Keeps null apart from empty: nullptr gives a default DbValue, while "" gives a text of length
// zero.
DbValue bagniTesto(const char *t)
{
    return t ? DbValue(QString::fromUtf8(t)) : DbValue();
}

// Turns the short piece rows into full ones, in the order given, since the report's breaks follow
// the order of the rows. What a PezzaBagni does not carry is constant: all rows belong to work
// order 26001 with 200 requested metres, so a block shows 200,00 however many pieces it has. There
// is no received metres column, which leaves the report with the text set by name.
std::unique_ptr<RowSource> righeBagni(const std::vector<PezzaBagni> &pezze)
{
    std::vector<std::vector<DbValue>> righe;
    for (const PezzaBagni &p : pezze)
        righe.push_back({bagniTesto(p.cliente), bagniTesto("Tessiture Riunite"),
                         bagniTesto(p.ordine), bagniTesto("R2"), bagniTesto("RASO"), bagniTesto("D1"),
                         bagniTesto(p.colore), bagniTesto("Confezioni Sud"), bagniTesto("Filati Nord"),
                         DbValue(QDateTime(QDate(2026, 3, 20), QTime())), bagniTesto("BOB7"), bagniTesto("COMM"),
                         bagniTesto("KB1"), DbValue(Amount(200)), bagniTesto("consegnare presto"),
                         bagniTesto("26001"), bagniTesto(p.scelta), bagniTesto(p.bagno),
                         p.metri ? DbValue(*p.metri) : DbValue(),
                         bagniTesto("150"), DbValue(Amount(0)), p.prog ? DbValue(*p.prog) : DbValue(),
                         p.prog ? DbValue(900 + *p.prog) : DbValue(),
                         bagniTesto(p.gruppo)});
    return memoryRows(kColonneBagni, std::move(righe));
}

// Two customers; the first with two colours, one of them with two grades.
const std::vector<PezzaBagni> kPezzeBagni = {
    {"10", "O1", "BLU", "1", "B1", "P1", 100.5, 1}, {"10", "O1", "BLU", "1", "B1", "P1", 50, 2},
    {"10", "O1", "BLU", "1", "B1", "P2", 30, 3},    {"10", "O2", "BLU", "2", "B2", "P1", 20, 4},
    {"10", "O2", "ROSSO", "1", "B3", "P1", 40, 5},  {"20", "O3", "VERDE", "2", "B4", "P1", 25, 6},
};

// Shared by the tests that need no database. The report reads its footer from the process-wide
// globals, so they are set before each test and put back after it.
class RiepBagni : public testing::Test {
protected:
    void SetUp() override { globals().PiePagina = u"Stampato da Prova"_s; }
    // Resets the whole structure, not just the footer, so that nothing a test left in it reaches
    // the next one.
    void TearDown() override { globals() = Globals{}; }

    // As the print form prepares it: the received metres and the captions.
    static void prepara(ActListaRiepilogoBagni &r)
    {
        // The clock is fixed because the golden files are compared with a dump of the whole
        // document, which would otherwise change with the day of the run.
        r.env.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 0)); };
        r.moduloStampa = reports::ModuloStampa{{true, u"RDF01 - Lista Riepilogo difetti Ragg.Dispo"_s}, {}, {}};
        // A figure for the whole selection. With rows from righeBagni each block is measured
        // against this 300,00, because they carry no received metres of their own.
        r.trySet(u"KQ01_MT_CARICO"_s, u"Text"_s, u"300,00"_s);
        r.trySet(u"lblMediaAltezza"_s, u"Caption"_s, u" 150"_s);
        r.trySet(u"lblMediaPeso"_s, u"Caption"_s, u" 210"_s);
        // The two profiles get the stability, weft and warp values by different ways: the standard
        // one through captions set by name, Talima through its options.
        if (r.profilo() == ProfiloBagni::Standard) {
            r.trySet(u"lblTipoContr"_s, u"Caption"_s, u"standard"_s);
            r.trySet(u"lblmano"_s, u"Caption"_s, u"OK"_s);
            r.trySet(u"lblStabil"_s, u"Caption"_s, u"2%"_s);
            r.trySet(u"lblTrama"_s, u"Caption"_s, u"-1"_s);
            r.trySet(u"lblCatena"_s, u"Caption"_s, u"-2"_s);
        } else {
            r.opzioni.stabilita = u"3%"_s;
            r.opzioni.trama = u"-1,5"_s;
            r.opzioni.catena = u"-2,5"_s;
        }
    }

    test::ScratchFolder folder;
};

// Runs the sample rows through the standard profile, checks the figures one by one so that a
// failure names the field, then compares the whole page layout with the golden file.
TEST_F(RiepBagni, GoldenPerCustomer)
{
    ActListaRiepilogoBagni r;
    prepara(r);
    const RunResult esito = r.run(righeBagni(kPezzeBagni));
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    const Document &d = r.document();
    // One total per grouping: 100,5 + 50 = 150,50 for P1 and 30,00 for P2, then one grouping in
    // each of the other three lots.
    EXPECT_EQ(texts(d, u"Field21"_s), (QStringList{u"150,50"_s, u"30,00"_s, u"20,00"_s, u"40,00"_s, u"25,00"_s}));
    // One total per dye lot, so the two groupings of B1 come together: 150,50 + 30,00 = 180,50.
    EXPECT_EQ(texts(d, u"Field18"_s), (QStringList{u"180,50"_s, u"20,00"_s, u"40,00"_s, u"25,00"_s}));
    // One count per grade within a colour, printed with a blank before the number.
    EXPECT_EQ(texts(d, u"NumPezze"_s), (QStringList{u" 3"_s, u" 1"_s, u" 1"_s, u" 1"_s}));
    // There are four grade headers but only the two of grade 1, under BLU and ROSSO, print the OK
    // caption.
    EXPECT_EQ(texts(d, u"Label37"_s), (QStringList{u"OK"_s, u"OK"_s}));
    // The first customer's colours and grades add up: 180,50 + 20,00 + 40,00 = 240,50.
    EXPECT_EQ(texts(d, u"MtRiscontrati"_s), (QStringList{u"240,50"_s, u"25,00"_s}));
    // Found less received, with the same 300,00 for both customers: 240,50 - 300 = -59,50 and 25 -
    // 300 = -275,00.
    EXPECT_EQ(texts(d, u"DifferenzaMt"_s), (QStringList{u"-59,50"_s, u"-275,00"_s}));
    // The share not of first grade: (240,50 - 220,50) / 240,50 = 20 / 240,50, that is 8,32 %. The
    // second customer has only grade 2, hence 100,00 %.
    EXPECT_EQ(texts(d, u"PercMtBuoni"_s), (QStringList{u"8,32 %"_s, u"100,00 %"_s}));
    EXPECT_EQ(d.pageCount(), 2); // each customer on a page of its own
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riepbagni.txt"_s), dump(d)));
}

// The same rows with the block closing on the order instead of the customer: customer 10 gives two
// blocks, O1 and O2, where the standard profile gives one.
TEST_F(RiepBagni, GoldenTalimaPerCustomerOrder)
{
    ActListaRiepilogoBagniTalima r;
    prepara(r);
    // Language 2 selects the English captions, as the PackingList check below shows.
    r.opzioni.lingua = u"2"_s;
    r.opzioni.dispoC = u"26001"_s;
    const RunResult esito = r.run(righeBagni(kPezzeBagni));
    ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    const Document &d = r.document();
    // English already in the first header; one block per order.
    EXPECT_EQ(texts(d, u"PackingList"_s).value(0), u"Customer"_s);
    // O1 holds the three BLU pieces of grade 1, O2 holds 20 + 40 = 60,00 across two colours, and
    // O3 holds 25,00.
    EXPECT_EQ(texts(d, u"MtRiscontrati"_s), (QStringList{u"180,50"_s, u"60,00"_s, u"25,00"_s}));
    // O1 is all first grade; in O2 20 of 60 metres are not, which is 33,33 %; O3 has no first
    // grade at all.
    EXPECT_EQ(texts(d, u"PercMtBuoni"_s), (QStringList{u"0,00 %"_s, u"33,33 %"_s, u"100,00 %"_s}));
    EXPECT_EQ(texts(d, u"lblDispoC"_s).value(0), u"26001"_s);
    EXPECT_EQ(texts(d, u"Field38"_s).value(0), u"O1"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"riepbagni_talima.txt"_s), dump(d)));
}

// The first-grade metres belong to the block they were found in: a block
// without grade 1 never takes those of the one before.
TEST_F(RiepBagni, FirstGradeMetresOfEachBlockAlone)
{
    // Apart from the last case the order text equals the customer code, so both profiles form the
    // same blocks and one expected list serves both. Grade 1 adds up across colours: 60 + 20
    // first-grade metres of 100 leave 20,00 %. It also adds up when it comes back after another
    // grade: 10 + 10 of 30 leave 33,33 %. With 0 metres found the share prints a plain "0", with
    // no division. In the last case Talima must also break on the customer, as the order text
    // alone does not change.
    const struct Caso {
        const char *nome;
        std::vector<PezzaBagni> pezze;
        QStringList percentuali;
    } casi[] = {
        {"second customer without grade 1",
         {{"10", "10", "BLU", "1", "B1", "P", 100, 1}, {"20", "20", "BLU", "2", "B1", "P", 50, 2}},
         {u"0,00 %"_s, u"100,00 %"_s}},
        {"each customer its own grade 1",
         {{"10", "10", "BLU", "1", "B1", "P", 10, 1}, {"10", "10", "BLU", "2", "B1", "P", 10, 2},
          {"20", "20", "BLU", "1", "B1", "P", 5, 3}, {"20", "20", "BLU", "2", "B1", "P", 15, 4}},
         {u"50,00 %"_s, u"75,00 %"_s}},
        {"grade 1 of every colour of the customer",
         {{"10", "10", "BLU", "1", "B1", "P", 60, 1}, {"10", "10", "ROSSO", "1", "B1", "P", 20, 2},
          {"10", "10", "ROSSO", "2", "B1", "P", 20, 3}},
         {u"20,00 %"_s}},
        {"grade 1 met twice in a colour (rows by width)",
         {{"10", "10", "BLU", "1", "B1", "P", 10, 1}, {"10", "10", "BLU", "2", "B1", "P", 10, 2},
          {"10", "10", "BLU", "1", "B1", "P", 10, 3}},
         {u"33,33 %"_s}},
        {"nothing found", {{"10", "10", "BLU", "1", "B1", "P", 0, 1}}, {u"0"_s}},
        {"two customers under one order text",
         {{"10", "O1", "BLU", "1", "B1", "P", 100, 1}, {"20", "O1", "BLU", "2", "B1", "P", 50, 2}},
         {u"0,00 %"_s, u"100,00 %"_s}},
    };
    for (const Caso &c : casi) {
        for (ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
            SCOPED_TRACE(std::string(c.nome) + (profilo == ProfiloBagni::Talima ? " (Talima)" : ""));
            // A new report for each run, so that no total or caption carries over from the case
            // before.
            ActListaRiepilogoBagni r(profilo);
            // Run without prepara on purpose: the share depends on the found metres alone, not on
            // the received ones.
            const RunResult esito = r.run(righeBagni(c.pezze));
            ASSERT_TRUE(esito.ok) << esito.error.toStdString();
            EXPECT_EQ(texts(r.document(), u"PercMtBuoni"_s), c.percentuali);
        }
    }
    // Nothing found of 300 received metres: the difference is all of them, below zero.
    for (ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
        ActListaRiepilogoBagni r(profilo);
        prepara(r);
        // The piece is measured at 0, which is not the same as not measured: the difference prints
        // as 0 - 300 = -300,00 and the share as "0".
        ASSERT_TRUE(r.run(righeBagni({{"10", "10", "BLU", "1", "B1", "P", 0, 1}})).ok);
        EXPECT_EQ(texts(r.document(), u"DifferenzaMt"_s), QStringList{u"-300,00"_s}) << int(profilo);
        EXPECT_EQ(texts(r.document(), u"PercMtBuoni"_s), QStringList{u"0"_s}) << int(profilo);
    }
}

// The received and requested metres of a block are those of its own work
// orders, each counted once, as the rows of the data source hold them; a
// block whose work orders hold none prints none and no difference, never
// 0,00.
TEST_F(RiepBagni, ReceivedAndRequestedMetresOfEachBlockFromItsOwnWorkOrders)
{
    // One row with the columns this test varies. The received and requested metres are optional so
    // that a work order can hold none; the default on the last field lets a case leave it out.
    struct Riga {
        const char *cliente, *ordine, *dispo;
        std::optional<double> caricati;
        double metri;
        std::optional<double> richiesti = std::nullopt;
    };
    // In the second case work order 26001 comes back after 26003, so comparing with the previous
    // row alone would count it twice. Received is 100 + 60 = 160,00, not 260,00; requested is 90 +
    // 50 = 140,00; found is 30 + 40 + 50 = 120,00 and the difference -40,00. In the third case the
    // found metres still print while the other three lists stay empty.
    const struct Caso {
        const char *nome;
        std::vector<Riga> righe;
        QStringList trovati, ricevuti, differenze, richiesti;
    } casi[] = {
        {"each customer its own work orders",
         {{"10", "O1", "26001", 100, 30, 90}, {"10", "O1", "26001", 100, 40, 90}, {"20", "O2", "26002", 50, 45, 40}},
         {u"70,00"_s, u"45,00"_s},
         {u"100,00"_s, u"50,00"_s},
         {u"-30,00"_s, u"-5,00"_s},
         {u"90,00"_s, u"40,00"_s}},
        {"two work orders of a block, each once",
         {{"10", "O1", "26001", 100, 30, 90}, {"10", "O1", "26003", 60, 40, 50}, {"10", "O1", "26001", 100, 50, 90}},
         {u"120,00"_s},
         {u"160,00"_s},
         {u"-40,00"_s},
         {u"140,00"_s}},
        {"no received metres stored", {{"10", "O1", "26001", std::nullopt, 30}}, {u"30,00"_s}, {}, {}, {}},
    };
    // The received metres column is added here and not in kColonneBagni, because its presence
    // decides the source: with it the report takes each block's figure from the rows, without it
    // the text set by name.
    QStringList colonne = kColonneBagni;
    colonne << u"KQ01_MT_CARICO"_s;
    for (const Caso &c : casi) {
        for (ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
            SCOPED_TRACE(std::string(c.nome) + (profilo == ProfiloBagni::Talima ? " (Talima)" : ""));
            std::vector<std::vector<DbValue>> righe;
            int prog = 0;
            for (const Riga &g : c.righe) {
                // The row starts as null values, one per column, so what is not assigned below
                // stays null instead of becoming 0 or an empty text.
                std::vector<DbValue> v(size_t(colonne.size()));
                // Cells are placed by column name, so the order of the list does not matter here.
                // The name must match the list exactly, case included: indexOf gives -1 for an
                // unknown name, and that is no valid index.
                v[size_t(colonne.indexOf(u"KQ01_CLIENTE"_s))] = bagniTesto(g.cliente);
                v[size_t(colonne.indexOf(u"KQ01_ORDINE"_s))] = bagniTesto(g.ordine);
                v[size_t(colonne.indexOf(u"KQ01_COLORE"_s))] = bagniTesto("BLU");
                v[size_t(colonne.indexOf(u"KQ01_COD_NUMERO_KQ02"_s))] = bagniTesto(g.dispo);
                v[size_t(colonne.indexOf(u"KQ02_scelta"_s))] = bagniTesto("1");
                v[size_t(colonne.indexOf(u"KQ02_Bagno"_s))] = bagniTesto("B1");
                v[size_t(colonne.indexOf(u"MyDiv"_s))] = bagniTesto("P");
                v[size_t(colonne.indexOf(u"KQ02_MT_LORDI"_s))] = DbValue(g.metri);
                // Each row gets a piece number of its own, counted from 1 again for every run.
                v[size_t(colonne.indexOf(u"KQ02_COD_PROG"_s))] = DbValue(++prog);
                // An absent value is left null: writing 0 would turn "none stored" into a measure
                // of 0,00 and defeat the third case.
                if (g.richiesti)
                    v[size_t(colonne.indexOf(u"KQ01_MT_SCARICO"_s))] = DbValue(*g.richiesti);
                if (g.caricati)
                    v[size_t(colonne.indexOf(u"KQ01_MT_CARICO"_s))] = DbValue(*g.caricati);
                righe.push_back(std::move(v));
            }
            ActListaRiepilogoBagni r(profilo);
            prepara(r); // the whole selection's 300,00 as the print form hands it over
            const RunResult esito = r.run(memoryRows(colonne, std::move(righe)));
            ASSERT_TRUE(esito.ok) << esito.error.toStdString();
            EXPECT_EQ(texts(r.document(), u"MtRiscontrati"_s), c.trovati);
            // For the work order with no received metres this list is empty even though prepara
            // set 300,00: the selection's figure must not stand in for a block's missing one.
            EXPECT_EQ(texts(r.document(), u"KQ01_MT_CARICO"_s), c.ricevuti);
            EXPECT_EQ(texts(r.document(), u"DifferenzaMt"_s), c.differenze);
            EXPECT_EQ(texts(r.document(), u"KQ01_MT_SCARICO"_s), c.richiesti);
        }
    }
}

// A total over pieces none of which was measured is no total: it prints
// nothing, and neither do the difference and the share built on it, rather
// than 0,00 metres found and every received metre missing.
TEST_F(RiepBagni, TotalsNoPieceMeasuredStayEmpty)
{
    // The expected lists hold only what is printed, so an empty total shortens its list. In the
    // first case P1 prints nothing and P2 gives 40,00, with 40 - 300 = -260,00. In the second the
    // unmeasured lot drops out and 30 of 30 metres are grade 2, hence 100,00 %. In the third
    // nothing prints, not even the share. The fourth is the counterpart: a stored 0 is a measure,
    // so 0,00 and -300,00 do appear.
    const struct Caso {
        const char *nome;
        std::vector<PezzaBagni> pezze;
        QStringList gruppi, bagni, scelte, trovati, differenze, percentuali;
    } casi[] = {
        {"a grouping not measured beside a measured one",
         {{"10", "O1", "BLU", "1", "B1", "P1", std::nullopt, 1}, {"10", "O1", "BLU", "1", "B1", "P2", 40, 2}},
         {u"40,00"_s}, {u"40,00"_s}, {u"40,00"_s}, {u"40,00"_s}, {u"-260,00"_s}, {u"0,00 %"_s}},
        {"a dye lot not measured in a measured grade",
         {{"10", "O1", "BLU", "2", "B1", "P1", std::nullopt, 1}, {"10", "O1", "BLU", "2", "B2", "P1", 30, 2}},
         {u"30,00"_s}, {u"30,00"_s}, {u"30,00"_s}, {u"30,00"_s}, {u"-270,00"_s}, {u"100,00 %"_s}},
        {"a customer of pieces not measured",
         {{"10", "O1", "BLU", "1", "B1", "P1", std::nullopt, 1}, {"10", "O1", "BLU", "2", "B1", "P1", std::nullopt, 2}},
         {}, {}, {}, {}, {}, {}},
        {"measured at 0 is measured",
         {{"10", "O1", "BLU", "1", "B1", "P1", 0, 1}},
         {u"0,00"_s}, {u"0,00"_s}, {u"0,00"_s}, {u"0,00"_s}, {u"-300,00"_s}, {u"0"_s}},
    };
    for (const Caso &c : casi) {
        for (ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
            SCOPED_TRACE(std::string(c.nome) + (profilo == ProfiloBagni::Talima ? " (Talima)" : ""));
            ActListaRiepilogoBagni r(profilo);
            prepara(r);
            const RunResult esito = r.run(righeBagni(c.pezze));
            ASSERT_TRUE(esito.ok) << esito.error.toStdString();
            const Document &d = r.document();
            // The four totals go from the inside out: grouping, dye lot, grade, then the customer
            // or order block.
            EXPECT_EQ(texts(d, u"Field21"_s), c.gruppi);
            EXPECT_EQ(texts(d, u"Field18"_s), c.bagni);
            EXPECT_EQ(texts(d, u"Field16"_s), c.scelte);
            EXPECT_EQ(texts(d, u"MtRiscontrati"_s), c.trovati);
            EXPECT_EQ(texts(d, u"DifferenzaMt"_s), c.differenze);
            EXPECT_EQ(texts(d, u"PercMtBuoni"_s), c.percentuali);
        }
    }
}

// A work order without pieces still gives the data source a row, with no
// piece in it: the grade's piece count counts pieces, not rows.
TEST_F(RiepBagni, APieceCountCountsPiecesNotRows)
{
    // The row without a piece has a null grade and so makes a grade band of its own, counting "
    // 0". In the second case it comes before the grade 1 band, whose count stays " 2" and does not
    // become 3.
    const struct Caso {
        const char *nome;
        std::vector<PezzaBagni> pezze;
        QStringList pezzi;
    } casi[] = {
        {"a work order without pieces", {{"10", "O1", "BLU", nullptr, nullptr, nullptr, std::nullopt, std::nullopt}},
         {u" 0"_s}},
        {"beside one with two pieces",
         {{"10", "O1", "BLU", nullptr, nullptr, nullptr, std::nullopt, std::nullopt},
          {"10", "O1", "BLU", "1", "B1", "P", 10, 1},
          {"10", "O1", "BLU", "1", "B1", "P", 20, 2}},
         {u" 0"_s, u" 2"_s}},
    };
    for (const Caso &c : casi) {
        for (ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
            SCOPED_TRACE(std::string(c.nome) + (profilo == ProfiloBagni::Talima ? " (Talima)" : ""));
            ActListaRiepilogoBagni r(profilo);
            const RunResult esito = r.run(righeBagni(c.pezze));
            ASSERT_TRUE(esito.ok) << esito.error.toStdString();
            EXPECT_EQ(texts(r.document(), u"NumPezze"_s), c.pezzi);
        }
    }
}

// Covers the shift both as a plain function and in a printed grade header.
TEST_F(RiepBagni, GradeShownOneLowerWithSceltaZero)
{
    // With the option on, only 1, 2 and 3 move down by one. 4 and above, 0, negative numbers and
    // text that is no number come back unchanged, and with the option off nothing moves.
    const struct {
        const char *scelta;
        bool zero;
        const char *atteso;
    } casi[] = {{"1", true, "0"}, {"2", true, "1"}, {"3", true, "2"}, {"4", true, "4"}, {"0", true, "0"},
                {"5", true, "5"}, {"9", true, "9"}, {"-1", true, "-1"}, {"x", true, "x"}, {"1", false, "1"}};
    for (const auto &c : casi)
        EXPECT_EQ(ActListaRiepilogoBagni::sceltaMostrata(QString::fromUtf8(c.scelta), c.zero),
                  QString::fromUtf8(c.atteso))
            << c.scelta;

    // The "OK" of the grade header follows the stored grade.
    ActListaRiepilogoBagni r;
    r.opzioni.sceltaZero = true;
    // The piece is stored as grade 1 and shown as 0. A check on the shown value would lose the OK
    // caption.
    ASSERT_TRUE(r.run(righeBagni({{"10", "10", "BLU", "1", "B1", "P", 10, 1}})).ok);
    EXPECT_EQ(texts(r.document(), u"Field26"_s), QStringList{u"0"_s});
    EXPECT_EQ(texts(r.document(), u"Label37"_s), QStringList{u"OK"_s});
}

// The layouts are created from a class name held as text, so the two names and the types behind
// them must stay as they are here.
TEST_F(RiepBagni, BothProfilesMadeByClassName)
{
    // The names must be registered before createLayout can find them.
    registerRiepilogoBagni();
    auto s = FormRegistry::instance().createLayout(u"actListaRiepilogoBagni"_s);
    auto t = FormRegistry::instance().createLayout(u"actListaRiepilogoBagniTalima"_s);
    ASSERT_TRUE(s && t);
    // createLayout hands back a general layout pointer; the casts prove which class was made, and
    // the Talima one must be its own derived type.
    auto *bs = dynamic_cast<ActListaRiepilogoBagni *>(s.get());
    auto *bt = dynamic_cast<ActListaRiepilogoBagniTalima *>(t.get());
    ASSERT_TRUE(bs && bt);
    EXPECT_EQ(bs->profilo(), ProfiloBagni::Standard);
    EXPECT_EQ(bt->profilo(), ProfiloBagni::Talima);
    // The opener's members by name.
    EXPECT_TRUE(s->trySet(u"Field33"_s, u"DataField"_s, u"KQ01_DISPOCLI"_s));
    // Answers whether the layout has such a member. The standard profile takes the where text by
    // name; Talima has no such label and answers false, which a caller has to allow for.
    EXPECT_TRUE(s->trySet(u"lblwhere"_s, u"Caption"_s, u" WHERE 1 = 1"_s));
    EXPECT_FALSE(t->trySet(u"lblwhere"_s, u"Caption"_s, u" WHERE 1 = 1"_s));
}

TEST(RiepBagniFoglio, CopyNamesAndColours)
{
    // The extension of the base name gives way to a dash, the colour's number padded to three
    // digits, and .xlsx. A base without a folder goes into the folder passed as the third
    // argument. A base that is empty or nothing but an extension gives an empty name, which stands
    // for no copy.
    const struct {
        const char *base;
        int n;
        const char *atteso;
    } casi[] = {{"/dati/RiepilogoBagni-Dispo26001.xls", 1, "/dati/RiepilogoBagni-Dispo26001-001.xlsx"},
                {"/dati/Bagni.xlsx", 12, "/dati/Bagni-012.xlsx"},
                {"Bagni.xls", 2, "/prog/Bagni-002.xlsx"},
                // Past 999 colours the counter grows: no two colours share a file.
                {"/dati/Bagni.xls", 1000, "/dati/Bagni-1000.xlsx"},
                {".xls", 1, ""},
                {"", 1, ""}};
    for (const auto &c : casi)
        EXPECT_EQ(CopiaBagni::nomeCopia(QString::fromUtf8(c.base), c.n, u"/prog"_s), QString::fromUtf8(c.atteso))
            << c.base;
    // The three greys are checked by value because the fills of the copy are compared with the
    // same numbers further down.
    EXPECT_EQ(grigioTitoloScelta(), QColor(128, 128, 128));
    EXPECT_EQ(grigioIntestazione(), QColor(224, 224, 224));
    EXPECT_EQ(grigioTotali(), QColor(192, 192, 192));
    // Blue in the high byte, red in the low one.
    EXPECT_EQ(coloreDaNumero(0x0000FF), QColor(255, 0, 0));
    // This number order is the reverse of the usual RRGGBB: read that way, 0xFF0000 would come out
    // red instead of blue.
    EXPECT_EQ(coloreDaNumero(0xFF0000), QColor(0, 0, 255));
}

// ---- the workbook copy ------------------------------------------------------------

bool scriviModelloBagni(const QString &path, const char *segno)
{
    // Only builds the workbook in memory; the file is written by workbook_close. After a null
    // return there is nothing to close.
    lxw_workbook *wb = workbook_new(path.toLocal8Bit().constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Riepilogo");
    // The library counts rows and columns from 0, so this cell is the one the tests read as
    // text(1, 1). The mark tells which template a copy was made from.
    worksheet_write_string(ws, 0, 0, segno, nullptr);
    // Columns 0 to 8 are the nine columns that the copy fills.
    worksheet_set_column(ws, 0, 8, 14, nullptr);
    // Closing writes the file and frees the workbook, so its result is what tells whether the
    // template exists on disk.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The tests of the copy, run on each database engine. SetUp leaves the look-up tables and the
// Italian template, esegui or avvia runs a report with the copy requested, and copia opens the
// result by its number. A test that needs the English template writes it itself.
class RiepBagniFoglioDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        // Has to come first: the connection and the folder used below belong to the base class.
        DbTest::SetUp();
        globals().PiePagina = u"Stampato da Prova"_s;
        // Lot B1 is shared by work orders of two customers, so a bobbin look-up that ignored the
        // customer would also list BOB9. Customer 20 alone has a row for the second language, '1',
        // which means English. The comment code MAC has a different word in each description
        // column, so a test can tell which column was read.
        const char *sql[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE NUMERIC(12,4), "
            "KQ01_RD1 VARCHAR(20))",
            "CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_SCELTA INTEGER, KQ02_BAGNO VARCHAR(20))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CodCli_KQ01 NUMERIC(12,4), KQ12_Lingua2 VARCHAR(3))",
            "CREATE TABLE KQ15_COMMENTI (KQ15_CODICE VARCHAR(3), KQ15_DESC0 VARCHAR(40), KQ15_DESC1 VARCHAR(40), "
            "KQ15_DESC2 VARCHAR(40), KQ15_DESC3 VARCHAR(40), KQ15_DESC4 VARCHAR(40))",
            "INSERT INTO KQ01_SCHEDE VALUES ('26001', 10, 'BOB7')",
            "INSERT INTO KQ01_SCHEDE VALUES ('26002', 10, 'BOB8')",
            "INSERT INTO KQ01_SCHEDE VALUES ('26003', 20, 'BOB9')",
            "INSERT INTO KQ02_PEZZE VALUES ('26001', 1, 'B1')",
            "INSERT INTO KQ02_PEZZE VALUES ('26002', 1, 'B1')",
            "INSERT INTO KQ02_PEZZE VALUES ('26003', 1, 'B1')",
            "INSERT INTO KQ12_CLINORM VALUES (20, '1')",
            "INSERT INTO KQ15_COMMENTI VALUES ('MAC', 'Macchia', 'Stain', 'Tache', 'Fleck', 'Mancha')",
        };
        for (const char *s : sql) {
            Query q(conn());
            ASSERT_TRUE(q.exec(QString::fromLatin1(s))) << q.lastError().toStdString() << " " << s;
        }
        // Only the Italian template is there by default, so English runs without more preparation
        // meet a missing file.
        ASSERT_TRUE(scriviModelloBagni(m_folder->file(u"REPORT7.xlsx"_s), "ITALIANO"));
    }
    void TearDown() override
    {
        globals() = Globals{};
        DbTest::TearDown();
    }

    // A run with the copy asked for under the base name "Bagni.xls".
    void esegui(ActListaRiepilogoBagni &r, const std::vector<PezzaBagni> &pezze)
    {
        // A failed ASSERT leaves this helper only, not the test that called it: the lines after
        // the call still run.
        const RunResult esito = avvia(r, pezze);
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
    }
    // Gives the result back without judging it, for the test in which the run is expected to stop.
    RunResult avvia(ActListaRiepilogoBagni &r, const std::vector<PezzaBagni> &pezze)
    {
        // The copy makes its own look-ups for bobbins, language and comments, so it needs a
        // connection even though the rows come from memory.
        r.dataControl.connectionString = conn();
        r.env.now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 0)); };
        r.trySet(u"KQ01_MT_CARICO"_s, u"Text"_s, u"300,00"_s);
        // Set both as a caption and as an option because either profile may be passed in, and each
        // reads its own.
        r.trySet(u"lblStabil"_s, u"Caption"_s, u"2%"_s);
        r.opzioni.stabilita = u"2%"_s;
        r.opzioni.copiaFoglio = true;
        r.opzioni.nomeFile = u"Bagni.xls"_s;
        // The from and where parts from which the copy looks up the bobbins of a lot. The
        // condition has one placeholder, so the parameter list must hold exactly one value.
        r.opzioni.origine =
            u" FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "_s;
        r.opzioni.condizione = u"KQ01_CLIENTE = ?"_s;
        // Fixed at customer 10 whatever customer the rows name; a test on the bobbins has to use
        // rows that fit it.
        r.opzioni.parametri = {DbValue(Amount(10))};
        return r.run(righeBagni(pezze));
    }
    // Pads the number to three digits as the report does, so copia(1) opens Bagni-001.xlsx. The
    // pointer is null when the file cannot be opened.
    std::unique_ptr<workbook::Workbook> copia(int n) const
    {
        return workbook::Workbook::open(m_folder->file(u"Bagni-%1.xlsx"_s.arg(n, 3, 10, QChar(u'0'))));
    }

    // Collects the messages a run would show, so that the tests can check both their text and
    // their absence.
    ScriptedPromptService prompt;
};

// One customer, one colour, grade 1 with one dye lot of two groupings.
const std::vector<PezzaBagni> kUnColore = {{"10", "10", "BLU", "1", "B1", "P1", 100.5, 1},
                                           {"10", "10", "BLU", "1", "B1", "P1", 50, 2},
                                           {"10", "10", "BLU", "1", "B1", "*MAC", 30, 3}};

// Fixes the layout of a whole copy, cell by cell. The row numbers hold for one grade with one lot
// of two groupings; each grouping less moves what follows up by one row.
TEST_P(RiepBagniFoglioDb, CellsFillsAndFontsOfOneColour)
{
    ActListaRiepilogoBagni r;
    esegui(r, kUnColore);
    // The Italian template is in place, so the run has nothing to tell.
    EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.lastMessage().toStdString();
    auto wb = copia(1);
    ASSERT_TRUE(wb);
    workbook::Sheet *s = wb->sheet(0);
    ASSERT_TRUE(s);
    const QColor g128(128, 128, 128), g224(224, 224, 224), g192(192, 192, 192);
    struct Cella {
        int riga, colonna;
        QString testo;
    };
    // The header takes rows 1 to 9, the grade header 15 to 17, the groupings 19 and 20, the lot
    // total 22, the grade total 24 and 25, the customer block 28 to 34. Row 19 adds two pieces of
    // P1, 100,5 + 50 = 150,50, and the difference is 180,50 - 300,00 = -119,50. The grouping
    // "*MAC" appears as its Italian description with a blank after it, and the requested 200,00
    // counts once for three rows.
    const Cella celle[] = {
        {1, 1, u"ITALIANO"_s},         {2, 8, u"04/03/2026"_s},        {3, 8, u"20/03/2026"_s},
        {5, 2, u"RASO"_s},             {5, 5, u"D1"_s},                {5, 8, u"BLU"_s},
        {7, 2, u"Confezioni Sud"_s},   {7, 7, u"Filati Nord"_s},       {8, 7, u"COMM"_s},
        {9, 2, u"10"_s},                {9, 5, u"standard"_s},
        {15, 1, u"SCELTA 1"_s},        {16, 3, u"LOTTO"_s},            {17, 2, u"ORIGINE"_s},
        {17, 4, u"CONTROLLO"_s},       {17, 5, u"METRI"_s},            {17, 7, u"NOTE"_s},
        {17, 9, u"OK"_s},
        {19, 5, u"150,50"_s},          {19, 6, u"P1"_s},
        {19, 9, u" "_s},               {20, 5, u"30,00"_s},            {20, 6, u"Macchia "_s},
        {22, 1, u"Tot. Bagno"_s},      {22, 3, u"B1"_s},               {22, 5, u"180,50"_s},
        {24, 1, u"Tot. Scelta 1"_s},   {24, 5, u"180,50"_s},           {25, 1, u"Tot. Pezze Scelta"_s},
        {25, 5, u" 3"_s},              {28, 2, u"Metri Ricevuti "_s},  {29, 2, u"300,00"_s},
        {28, 5, u"Metri Riscontrati "_s}, {29, 5, u"180,50"_s},        {28, 7, u"Differenza "_s},
        {29, 7, u"-119,50"_s},         {28, 8, u"Mt.Richiesti "_s},    {29, 8, u"200,00"_s},
        {28, 9, u"Diff.% mt.1a"_s},    {29, 9, u"0,00 %"_s},           {31, 1, u"Valori Stabilità "_s},
        {32, 1, u"2%"_s},              {31, 7, u"Trama "_s},           {31, 8, u"Catena "_s},
        {34, 1, u"Note: consegnare presto"_s},
    };
    for (const Cella &c : celle)
        EXPECT_EQ(s->text(c.riga, c.colonna), c.testo) << c.riga << "," << c.colonna;
    // Both work orders of the customer with grade 1 in lot B1, not the other
    // customer's, in whatever order the database gives them.
    const QString bobine = s->text(19, 1);
    ASSERT_TRUE(bobine.startsWith(u"BOBINA: "_s)) << bobine.toStdString();
    // Cuts off the eight characters of "BOBINA: ", blank included, to leave the list alone.
    QStringList elenco = bobine.mid(8).split(u", "_s);
    // Sorted because the order of the bobbins is not fixed.
    elenco.sort();
    EXPECT_EQ(elenco, (QStringList{u"BOB7"_s, u"BOB8"_s}));
    // The rows between the blocks must hold no value at all, which is stricter than an empty text.
    for (int riga : {18, 21, 23, 26, 27, 30, 33})
        for (int col = 1; col <= 9; ++col)
            EXPECT_FALSE(s->value(riga, col).isValid()) << riga << "," << col;
    // Backgrounds.
    const struct {
        // A row and its first and last filled column, both included. In rows 16 and 17 columns 5
        // and 9 are darker than their neighbours, hence four ranges per row.
        int riga, da, a;
        QColor colore;
    } sfondi[] = {{15, 1, 9, g128}, {16, 1, 4, g224}, {17, 1, 4, g224}, {16, 5, 5, g192}, {17, 5, 5, g192},
                  {16, 6, 8, g224}, {17, 6, 8, g224}, {16, 9, 9, g192}, {17, 9, 9, g192}, {22, 1, 9, g224},
                  {24, 1, 9, g192}, {25, 1, 9, g192}, {28, 1, 9, g192}, {29, 1, 9, g192}, {31, 1, 9, g192},
                  {32, 1, 9, g192}, {34, 1, 9, g192}};
    for (const auto &f : sfondi)
        for (int col = f.da; col <= f.a; ++col)
            EXPECT_EQ(s->fill(f.riga, col), f.colore) << f.riga << "," << col;
    // The grouping rows and the page header keep the template's background; rows 19 and 2 stand
    // for them.
    for (int col = 1; col <= 9; ++col) {
        EXPECT_FALSE(s->fill(19, col).isValid()) << col;
        EXPECT_FALSE(s->fill(2, col).isValid()) << col;
    }
    // The grade total in 10-point bold; nothing else bold.
    for (int col : {1, 5}) {
        EXPECT_TRUE(s->bold(24, col));
        EXPECT_EQ(s->fontSize(24, col), 10.0);
    }
    EXPECT_FALSE(s->bold(25, 1));
    EXPECT_FALSE(s->bold(15, 1));
    // One colour makes one file: the end of the customer must not open a second one.
    EXPECT_FALSE(QFileInfo::exists(m_folder->file(u"Bagni-002.xlsx"_s)));
}

TEST_P(RiepBagniFoglioDb, OneFilePerColourCustomerBlockInTheLast)
{
    ActListaRiepilogoBagni r;
    // The change of colour starts the second file; the customer is the same, so its totals belong
    // after ROSSO.
    esegui(r, {{"10", "10", "BLU", "1", "B1", "P1", 10, 1}, {"10", "10", "ROSSO", "2", "B1", "P1", 5, 2}});
    auto primo = copia(1);
    auto secondo = copia(2);
    ASSERT_TRUE(primo && secondo);
    EXPECT_EQ(primo->sheet(0)->text(5, 8), u"BLU"_s);
    EXPECT_EQ(secondo->sheet(0)->text(5, 8), u"ROSSO"_s);
    // Each file starts its blocks below its header; the customer block
    // only in the last colour's.
    EXPECT_EQ(primo->sheet(0)->lastRow(), 24);
    EXPECT_EQ(secondo->sheet(0)->text(15, 1), u"SCELTA 2"_s);
    // The customer block starts on 27 here, not 28, for the same reason.
    EXPECT_EQ(secondo->sheet(0)->text(27, 2), u"Metri Ricevuti "_s);

    // A second run numbers from 001 again and replaces the files.
    ActListaRiepilogoBagni ancora;
    esegui(ancora, {{"10", "10", "VERDE", "1", "B1", "P1", 10, 1}});
    EXPECT_EQ(copia(1)->sheet(0)->text(5, 8), u"VERDE"_s);
}

// English comes from either of two sources, the customer's second language or the option; each is
// tried, the second with its template missing.
TEST_P(RiepBagniFoglioDb, EnglishTextsAndTemplates)
{
    ASSERT_TRUE(scriviModelloBagni(m_folder->file(u"REPORT7i.xlsx"_s), "INGLESE"));
    // Customer 20 has second language 1: English without "ingl.".
    {
        ActListaRiepilogoBagni r;
        r.opzioni.sceltaZero = true;
        // The option is not set: the row for customer 20 in KQ12_CLINORM is what selects the
        // template and the texts.
        esegui(r, {{"20", "20", "BLU", "1", "B1", "P1", 10, 1}});
        auto wb = copia(1);
        ASSERT_TRUE(wb);
        workbook::Sheet *s = wb->sheet(0);
        EXPECT_EQ(s->text(1, 1), u"INGLESE"_s);
        EXPECT_EQ(s->text(15, 1), u"CHOICE 0"_s);
        EXPECT_EQ(s->text(16, 3), u"LOT"_s);
        // Two headings of the Italian layout, ORIGINE and CONTROLLO, have no English text, and
        // their cells stay empty.
        EXPECT_TRUE(s->text(17, 2).isEmpty());
        EXPECT_TRUE(s->text(17, 4).isEmpty());
        EXPECT_EQ(s->text(17, 5), u"MT"_s);
        // With "scelta 0" the grade total holds the shifted grade in the default font.
        // (One grouping: the rows below stand one higher than with two.)
        EXPECT_EQ(s->text(23, 1), u"CHOICE 0"_s);
        EXPECT_FALSE(s->bold(23, 1));
        // Only the label loses the bold face here; the metres beside it keep it.
        EXPECT_TRUE(s->bold(23, 5));
        EXPECT_EQ(s->text(24, 1), u"Tot. Rolls"_s);
        // A single blank takes the place of the requested metres heading.
        EXPECT_EQ(s->text(27, 8), u" "_s);
        EXPECT_EQ(s->text(30, 1), u"Hoffman/Washing test "_s);
    }
    // "ingl." ticked and no English template: the Italian one, English texts, a message.
    QFile::remove(m_folder->file(u"REPORT7i.xlsx"_s));
    {
        ActListaRiepilogoBagni r;
        // Customer 10 has no row for a second language, so the option alone makes this copy
        // English.
        r.opzioni.inglese = true;
        r.trySet(u"lblLingua"_s, u"Caption"_s, u"2"_s); // comments in English too
        esegui(r, kUnColore);
        auto wb = copia(1);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(0)->text(1, 1), u"ITALIANO"_s);
        EXPECT_EQ(wb->sheet(0)->text(22, 1), u"Tot. Lot"_s);
        // Language 2 reads the second description, KQ15_DESC1. The language of the comments is set
        // apart from that of the captions.
        EXPECT_EQ(wb->sheet(0)->text(20, 6), u"Stain "_s);
        // The printed band keeps the Italian description whatever the language.
        EXPECT_EQ(texts(r.document(), u"Field32"_s), (QStringList{u"P1"_s, u"Macchia "_s}));
        // One message for the whole run, naming the file that was not found.
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_TRUE(prompt.lastMessage().contains(u"REPORT7i.xlsx"_s));
    }
}

// A lot stored with a blank after it is the lot of its pieces: the
// grouping row lists the bobbins of the work orders with pieces in it.
TEST_P(RiepBagniFoglioDb, BobbinsOfALotStoredWithABlankAfterIt)
{
    Query q(conn());
    // Changes the lot of all stored pieces, customer 20's included, so the list below still
    // depends on the condition on the customer.
    ASSERT_TRUE(q.exec(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'B1 '"_s)) << q.lastError().toStdString();
    ActListaRiepilogoBagni r;
    // The row carries the blank as well: the lot has to match the stored one with its blank, on
    // every engine.
    esegui(r, {{"10", "10", "BLU", "1", "B1 ", "P1", 10, 1}});
    auto wb = copia(1);
    ASSERT_TRUE(wb);
    QStringList elenco = wb->sheet(0)->text(19, 1).mid(8).split(u", "_s);
    elenco.sort();
    EXPECT_EQ(elenco, (QStringList{u"BOB7"_s, u"BOB8"_s}));
}

// A work order whose customer code names no customer is no customer with
// English as second language, not even with a row kept under code 0.
TEST_P(RiepBagniFoglioDb, ACustomerCodeThatNamesNoCustomerCopiesInItalian)
{
    ASSERT_TRUE(scriviModelloBagni(m_folder->file(u"REPORT7i.xlsx"_s), "INGLESE"));
    Query q(conn());
    // The trap for a lenient conversion: an empty text or "X20" read as the number 0 would find
    // this row and turn the copy English.
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ12_CLINORM VALUES (0, '1')"_s)) << q.lastError().toStdString();
    // "20,5" guards against cutting the fraction off, which would give 20, the customer with
    // English.
    for (const char *cliente : {"0", "", "X20", "20,5"}) {
        SCOPED_TRACE(cliente);
        ActListaRiepilogoBagni r;
        esegui(r, {{cliente, "10", "BLU", "1", "B1", "P1", 10, 1}});
        auto wb = copia(1);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(0)->text(1, 1), u"ITALIANO"_s);
        EXPECT_EQ(wb->sheet(0)->text(16, 3), u"LOTTO"_s);
    }
}

// The templates as an installation copied them, their names in another
// case: the copy is made from them, the English one for an English customer.
TEST_P(RiepBagniFoglioDb, TemplatesNamedInAnotherCase)
{
    // SetUp wrote this name; left in place it would be found first and the other spellings would
    // prove nothing.
    QFile::remove(m_folder->file(u"REPORT7.xlsx"_s));
    const struct {
        const char *italiano, *inglese;
    } casi[] = {{"REPORT7.XLSX", "REPORT7I.XLSX"}, {"report7.xlsx", "report7i.xlsx"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.italiano);
        const QString italiano = m_folder->file(QString::fromLatin1(c.italiano));
        const QString inglese = m_folder->file(QString::fromLatin1(c.inglese));
        ASSERT_TRUE(scriviModelloBagni(italiano, "ITALIANO"));
        ASSERT_TRUE(scriviModelloBagni(inglese, "INGLESE"));
        // Both customers run on each pair of names, so the English template must be found
        // regardless of case too.
        for (const auto &[cliente, titolo] : {std::pair{"10", u"ITALIANO"_s}, std::pair{"20", u"INGLESE"_s}}) {
            ActListaRiepilogoBagni r;
            esegui(r, {{cliente, "10", "BLU", "1", "B1", "P1", 10, 1}});
            auto wb = copia(1);
            ASSERT_TRUE(wb) << cliente;
            EXPECT_EQ(wb->sheet(0)->text(1, 1), titolo) << cliente;
        }
        // Also says that the English template did not count as missing.
        EXPECT_TRUE(prompt.messages().isEmpty());
        // Removes the copy and both templates before the next pair, so that a copy or template
        // from this round cannot make the next one pass.
        QFile::remove(m_folder->file(u"Bagni-001.xlsx"_s));
        QFile::remove(italiano);
        QFile::remove(inglese);
    }
}

// A missing Italian template skips the copy silently, unlike a missing English one, which is
// replaced by the Italian and reported.
TEST_P(RiepBagniFoglioDb, NoTemplateNoCopyNoMessage)
{
    QFile::remove(m_folder->file(u"REPORT7.xlsx"_s));
    ActListaRiepilogoBagni r;
    esegui(r, {{"10", "10", "BLU", "1", "B1", "P1", 10, 1}, {"10", "10", "ROSSO", "1", "B1", "P1", 5, 2}});
    EXPECT_FALSE(QFileInfo::exists(m_folder->file(u"Bagni-001.xlsx"_s)));
    EXPECT_TRUE(prompt.messages().isEmpty());
    // The print itself is whole.
    EXPECT_EQ(texts(r.document(), u"Field18"_s).size(), 2);
}

TEST_P(RiepBagniFoglioDb, ShortBaseNameNoCopyNoMessage)
{
    // Sets the options by hand instead of calling esegui, which would put "Bagni.xls" in place of
    // the short name.
    ActListaRiepilogoBagni r;
    r.opzioni.copiaFoglio = true;
    r.dataControl.connectionString = conn();
    r.opzioni.nomeFile = u".xls"_s;
    ASSERT_TRUE(r.run(righeBagni(kUnColore)).ok);
    EXPECT_TRUE(prompt.messages().isEmpty());
    // The pattern catches any numbered copy from 001 on, whatever its base name, and leaves the
    // template out.
    EXPECT_TRUE(QDir(m_folder->path()).entryList({u"*-0*.xlsx"_s}).isEmpty());
}

TEST_P(RiepBagniFoglioDb, NoRowsNoBandsNoCopy)
{
    for (ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
        SCOPED_TRACE(profilo == ProfiloBagni::Talima ? "Talima" : "standard");
        ActListaRiepilogoBagni r(profilo);
        // An empty selection is no error: esegui requires the run to succeed.
        esegui(r, {});
        // One field from each level of the report, from the first header to the customer total, so
        // that no band can print unnoticed.
        for (const QString &campo : {u"PackingList"_s, u"Field26"_s, u"Field21"_s, u"Field18"_s, u"NumPezze"_s,
                                     u"MtRiscontrati"_s, u"PercMtBuoni"_s})
            EXPECT_TRUE(texts(r.document(), campo).isEmpty()) << campo.toStdString();
        EXPECT_TRUE(QDir(m_folder->path()).entryList({u"*-0*.xlsx"_s}).isEmpty());
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

// Talima makes its copy in Italian even where two things would turn the standard one English: the
// option and the second language of customer 20.
TEST_P(RiepBagniFoglioDb, TalimaItalianFewerHeaderCellsNoBobbins)
{
    // The English template must exist, or an Italian title could just mean that it was missing.
    ASSERT_TRUE(scriviModelloBagni(m_folder->file(u"REPORT7i.xlsx"_s), "INGLESE"));
    ActListaRiepilogoBagniTalima r;
    r.opzioni.inglese = true; // not read by this profile
    esegui(r, {{"20", "O3", "BLU", "1", "B1", "P1", 10, 1}, {"20", "O3", "BLU", "1", "B1", "*MAC", 5, 2}});
    auto wb = copia(1);
    ASSERT_TRUE(wb);
    workbook::Sheet *s = wb->sheet(0);
    EXPECT_EQ(s->text(1, 1), u"ITALIANO"_s);
    // The delivery date and the COMM text, which the standard copy has in these cells, are left
    // out.
    EXPECT_TRUE(s->text(3, 8).isEmpty());
    EXPECT_TRUE(s->text(8, 7).isEmpty());
    EXPECT_EQ(s->text(5, 8), u"BLU"_s);
    EXPECT_EQ(s->text(15, 1), u"SCELTA 1"_s);
    EXPECT_EQ(s->text(17, 2), u"ORIGINE"_s);
    // The standard profile puts its bobbins here.
    EXPECT_TRUE(s->text(19, 1).isEmpty());
    EXPECT_EQ(s->text(19, 5), u"10,00"_s);
    EXPECT_EQ(s->text(20, 6), u"Macchia "_s);
    EXPECT_EQ(s->text(22, 1), u"Tot. Bagno"_s);
    // Two groupings again, so the customer block stands on the same row as in the standard layout.
    EXPECT_EQ(s->text(28, 2), u"Metri Ricevuti "_s);
    // The band prints the Italian description too.
    EXPECT_EQ(texts(r.document(), u"Field32"_s), (QStringList{u"P1"_s, u"Macchia "_s}));
}

// A grouping whose comment codes cannot be read stops the print, in both
// profiles, rather than print and copy the grouping bare.
TEST_P(RiepBagniFoglioDb, CommentCodesThatCannotBeReadStopThePrint)
{
    Query q(conn());
    // With the table under another name the look-up fails as a query, which differs from a code
    // that is merely not found.
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ15_COMMENTI RENAME TO TZ_ALTROVE"_s)) << q.lastError().toStdString();
    for (const ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
        SCOPED_TRACE(profilo == ProfiloBagni::Talima ? "Talima" : "standard");
        ActListaRiepilogoBagni r(profilo);
        // Only the connection is set and no copy is asked for, so the failure must come from the
        // print itself.
        r.dataControl.connectionString = conn();
        // The star marks the grouping as made of comment codes; a plain one such as P1 would not
        // show the failure.
        const RunResult esito = r.run(righeBagni({{"10", "10", "BLU", "1", "B1", "*MAC", 30, 1}}));
        EXPECT_FALSE(esito.ok);
        EXPECT_TRUE(esito.error.contains(u"commenti"_s)) << esito.error.toStdString();
    }
}

// A run that stops part way (here the second colour's comment cannot be
// read) writes no copy: the colours before it are not the summary, and the
// copy an earlier run left under those names stays as it was.
TEST_P(RiepBagniFoglioDb, ARunThatStopsWritesNoCopy)
{
    for (const ProfiloBagni profilo : {ProfiloBagni::Standard, ProfiloBagni::Talima}) {
        SCOPED_TRACE(profilo == ProfiloBagni::Talima ? "Talima" : "standard");
        {
            ActListaRiepilogoBagni prima(profilo);
            // Leaves an earlier Bagni-001.xlsx whose colour, VERDE, appears in no row of the run
            // that follows.
            esegui(prima, {{"10", "10", "VERDE", "1", "B1", "P1", 10, 1}});
        }
        ASSERT_TRUE(copia(1));
        ActListaRiepilogoBagni r(profilo);
        // Declared outside the inner block because it is checked after guasta is gone.
        RunResult esito;
        {
            // Lives just for the run: the block closes before the files are looked at and before
            // the next profile needs the comments readable again.
            test::RigaGuasta guasta(conn(), u"KQ15_COMMENTI"_s, u"KQ15_DESC0"_s, u"KQ15_CODICE = 'MAC'"_s, true);
            // BLU has a plain grouping and is finished when ROSSO fails. Writing each file as its
            // colour ends would already have replaced the earlier one.
            esito = avvia(r, {{"10", "10", "BLU", "1", "B1", "P1", 10, 1},
                              {"10", "10", "ROSSO", "1", "B1", "*MAC", 5, 2}});
        }
        EXPECT_FALSE(esito.ok);
        auto primo = copia(1);
        ASSERT_TRUE(primo);
        // Still the earlier run's colour; BLU here would mean that a partial summary had been
        // written.
        EXPECT_EQ(primo->sheet(0)->text(5, 8), u"VERDE"_s);
        EXPECT_FALSE(QFileInfo::exists(m_folder->file(u"Bagni-002.xlsx"_s)));
    }
}

// Gives the parametrised tests above their database engines; without it they would have no
// parameter to run with.
TZ_INSTANTIATE_DB_TEST(RiepBagniFoglioDb);

TEST_F(RiepBagni, CaptionsWholeInEveryLanguage)
{
    // Whether a text fits depends on the widths of the font, so without the right face the result
    // would say nothing and the test is skipped.
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    // Captions differ in length from one language to another, so a box wide enough in Italian may
    // be too narrow elsewhere.
    for (int lingua = 1; lingua <= 5; ++lingua) {
        ActListaRiepilogoBagni r;
        prepara(r);
        r.opzioni.lingua = QString::number(lingua);
        const RunResult esito = r.run(righeBagni(kPezzeBagni));
        ASSERT_TRUE(esito.ok) << esito.error.toStdString();
        // Returns one entry for each text that does not fit, labelled with the language, so a
        // failure lists them together.
        const QStringList errori = test::testiCheNonStanno(u"language %1"_s.arg(lingua), r.document());
        EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
    }
}

} // namespace
