// The compact packing lists with each piece's defects under its row (print
// type 34) and their Sartena variant, on the small list of the layout
// tests: the first piece with three defects, the others with one or none.
#include "reports/packinglist/actpldorvapd.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturecompattapl.h"
#include "platform/db/database.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

#include <functional>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

struct DifettoPD {
    const char *codice, *taglia, *descrizione;
    double daMetri;
};

// The fixture's pieces, one row per defect (a piece keeps its global number
// on every row), one row with empty defect columns for a piece without.
std::vector<PezzoFixturePL> righeDifettiPD(const std::vector<std::vector<DifettoPD>> &difetti)
{
    const std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    std::vector<PezzoFixturePL> righe;
    for (size_t i = 0; i < pezzi.size(); ++i) {
        const std::vector<DifettoPD> propri = i < difetti.size() ? difetti[i] : std::vector<DifettoPD>{};
        const size_t n = std::max<size_t>(1, propri.size());
        for (size_t k = 0; k < n; ++k) {
            PezzoFixturePL r = pezzi[i];
            r.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(881 + i));
            const bool c = k < propri.size();
            r.extra[u"KQ03_DIFETTO_KQ08"_s] = c ? DbValue(QString::fromUtf8(propri[k].codice)) : DbValue();
            r.extra[u"KQ03_DIMENSIONE"_s] = c ? DbValue(QString::fromUtf8(propri[k].taglia)) : DbValue();
            r.extra[u"KQ08_DESC_DIF"_s] = c ? DbValue(QString::fromUtf8(propri[k].descrizione)) : DbValue();
            r.extra[u"KQ03_DA_METRI"_s] = c ? amountPL(propri[k].daMetri) : DbValue();
            righe.push_back(r);
        }
    }
    return righe;
}

// Piece 45-1: three defects (a lower-case size among them); 45-2: none (or
// only hidden ones, which the query leaves out); 45-3: one of size "+";
// 46A-1: two.
std::vector<PezzoFixturePL> righeStandardPD()
{
    return righeDifettiPD({{{"BUC", "P", "Buco", 3.5}, {"MAC", "G", "Macchia", 12}, {"NOD", "p", "Nodo", 40.25}},
                           {},
                           {{"FIL", "+", "Filo", 7}},
                           {{"BUC", "M", "Buco", 1}, {"BAR", "C", "Barrato", 100}}});
}

template <class L>
EsecuzioneCompattaPL esecuzionePD(int tab = 2)
{
    return EsecuzioneCompattaPL(std::make_unique<L>(), tab);
}

// The fixture: 2300045 B1 98 m (20 kg, 150 / 200 g) and 50 m (0 / 0 g), B2
// 30 m (10 kg, 151 / 210 g); 2300046A C1 190 m (0 / 0 g).
TEST(PackingListDifetti, GoldenConTreDifettiSottoLaPezza)
{
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>();
    const Document &doc =
        e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}}, {}, righeStandardPD());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("lbldato7"), (QStringList{"98,0", "50,0", "30,0", "190,0"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"98,00", "50,00", "30,00", "190,00"}));
    // The defect lines under their piece (the piece without prints an empty
    // line: nothing to see in the texts).
    EXPECT_EQ(e.t("lbldatodif"), (QStringList{"BUC", "MAC", "NOD", "FIL", "BUC", "BAR"}));
    EXPECT_EQ(e.t("lbldatodif2"), (QStringList{"3,5", "12", "40,25", "7", "1", "100"}));
    EXPECT_EQ(e.t("lbldatodif6i"), (QStringList{"Buco", "Macchia", "Nodo", "Filo", "Buco", "Barrato"}));
    // Every piece counts once however many defect lines follow it.
    EXPECT_EQ(e.t("Tot3"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("tot15"), (QStringList{"20,00", "10,00", "0,00"}));
    EXPECT_EQ(e.t("dtot3"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178,00", "190,00"}));
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30,00", "0,00"}));
    EXPECT_EQ(e.t("ptot3"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot6"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    // The weights per metre average over the pieces, not over the defect
    // lines: (200 + 0 + 210) / 3, not (3 x 200 + 0 + 210) / 5.
    EXPECT_EQ(e.t("Field312"), (QStringList{"137", "0"}));
    EXPECT_EQ(e.t("Field313"), (QStringList{"100", "0"}));
    EXPECT_EQ(e.t("Field314"), QStringList{"103"});
    EXPECT_EQ(e.t("Field315"), QStringList{"75"});
    EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
    EXPECT_EQ(e.layout->caption, u"Packing-List PD"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_difetti.txt"_s), rpt::dump(doc)));
}

TEST(PackingListDifetti, GoldenSartena)
{
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPDZG>();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, righeStandardPD());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("Field330"), (QStringList{"Rapporto", "Rapporto"}));
    EXPECT_TRUE(e.t("lbldato19").isEmpty());
    EXPECT_TRUE(e.t("lblINT20").isEmpty());
    // Sizes counted by letter (lower case too), "+" nowhere.
    EXPECT_EQ(e.t("totdif"), (QStringList{"DIF.: 2P - 0M - 1G - 0C - TOT: 3", "DIF.: 0P - 0M - 0G - 0C - TOT: 0",
                                          "DIF.: 0P - 1M - 0G - 1C - TOT: 2"}));
    EXPECT_EQ(e.t("difd"), (QStringList{"DIF.: 2P - 0M - 1G - 0C - TOT: 3", "DIF.: 0P - 1M - 0G - 1C - TOT: 2"}));
    EXPECT_EQ(e.t("tdifp"), QStringList{"DIF.: 2P - 1M - 1G - 1C - TOT: 5"});
    EXPECT_EQ(e.t("Tot7"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("tbon"), QStringList(3, u"Bon.: 0,00"_s));
    EXPECT_EQ(e.t("ptot7"), QStringList{"368,00"});
    EXPECT_EQ(e.layout->caption, u"Packing-List PDZG"_s);
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_difetti_zg.txt"_s), rpt::dump(doc)));
}

// The checked length adds with one decimal, the net with two: the allowance
// line is their difference, level by level.
TEST(PackingListDifetti, SartenaAbbuonoDaUnDecimale)
{
    std::vector<PezzoFixturePL> righe = righeDifettiPD({});
    righe.resize(1);
    righe[0].lordi = 100.27;
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPDZG>();
    e.esegui({}, {}, righe);
    EXPECT_EQ(e.t("Tot7"), QStringList{"100,30"});
    EXPECT_EQ(e.t("Tot6"), QStringList{"100,27"});
    EXPECT_EQ(e.t("tbon"), QStringList{"Bon.: 0,03"});
    EXPECT_EQ(e.t("tbonp"), QStringList{"Bon.: 0,03"});
}

// IdPezza "generale": the global number in nine digits (its last nine when
// longer), and the net column out of the plain list only; any other setting:
// the work order's progressive, a final letter and the piece progressive.
TEST(PackingListDifetti, IdPezzaGenerale)
{
    const struct {
        const char *impostazione, *dispo;
        int prog;
        qint64 globale;
        const char *id;
        bool netti;
    } casi[] = {
        {"generale", "2300045", 1, 881, "000000881", false},
        {"generale", "2300045", 1, 1234, "000001234", false},
        {"generale", "2300045", 1, 1234567890123, "567890123", false},
        {"Generale", "2300045", 1, 881, "45-1", true},
        {"", "2300045", 1, 881, "45-1", true},
        {"", "2400123", 5, 881, "123-5", true},
        {"", "2400123B", 12, 881, "123B-12", true},
        {"", "2400120", 3, 881, "120-3", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.impostazione) + " " + c.dispo + " " + std::to_string(c.globale));
        // The first piece's three defect rows.
        std::vector<PezzoFixturePL> righe = righeStandardPD();
        for (size_t i = 0; i < 3; ++i) {
            righe[i].dispo = QString::fromLatin1(c.dispo);
            righe[i].prog = c.prog;
            righe[i].extra[u"KQ02_NUM_PEZZA"_s] = DbValue(c.globale);
        }
        EsecuzioneCompattaPL pd = esecuzionePD<ActPLDorvaPD>();
        pd.esegui({{"Zerirad/IdPezza", c.impostazione}}, {}, righe);
        EXPECT_EQ(pd.t("LBLPEZZA").value(0), QString::fromLatin1(c.id));
        EXPECT_EQ(pd.t("LBLPEZZA").count(QString::fromLatin1(c.id)), 1);
        EXPECT_EQ(!pd.t("lbldato18").isEmpty(), c.netti);
        EXPECT_EQ(!pd.t("lblINT10").isEmpty(), c.netti);
        EsecuzioneCompattaPL zg = esecuzionePD<ActPLDorvaPDZG>();
        zg.esegui({{"Zerirad/IdPezza", c.impostazione}}, {}, righe);
        EXPECT_EQ(zg.t("LBLPEZZA").value(0), QString::fromLatin1(c.id));
        EXPECT_FALSE(zg.t("lbldato18").isEmpty());
    }
}

// Yards: the row and the list's lengths converted, the dye lot's and the
// work order's in metres; captions by language.
TEST(PackingListDifetti, YardeELingue)
{
    const struct {
        int lingua;
        const char *flag;
        const char *int6, *int10, *ordine;
        const char *linguaTesto = nullptr; // the customer's language as stored text
    } casi[] = {
        // In Italian too the net heading says the yards its column prints.
        {0, "Y", "Lung. riscont. (Checked Lenght yds)", "Yds nette (Net Lenght yds)", "N.Ordine (p.o. N°):"},
        {4, "Y", "Lung. riscont. (Checked Lenght yds)", "Net Length (Lunghezza netta) yds", "Pedido (ordine)"},
        {4, "M", "Metros contados  (Lunghezza riscontrata) ", "Metros netos  (Lunghezza netta) ", "Pedido (ordine)"},
        {1, "M", "Checked Length (Lunghezza riscontrata) mt", "Net Length (Lunghezza netta) mt", "KTW (ordine)"},
        {0, "y", "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)", "N.Ordine (p.o. N°):"},
        {0, "M", "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)", "N.Ordine (p.o. N°):", "5"},
        {0, "M", "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)", "N.Ordine (p.o. N°):", "2.5"},
        {0, "M", "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)", "N.Ordine (p.o. N°):", "ab"},
        {0, "M", "Checked Length (Lunghezza riscontrata) mt", "Net Length (Lunghezza netta) mt", "KTW (ordine)", "1 "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + c.flag + " " + (c.linguaTesto ? c.linguaTesto : ""));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        if (c.linguaTesto)
            o.extra[u"KQ12_LINGUA"_s] = QString::fromLatin1(c.linguaTesto);
        o.flag2 = QString::fromLatin1(c.flag);
        EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>();
        e.esegui({}, o, righeStandardPD());
        EXPECT_EQ(e.t("lblINT6").value(0), QString::fromUtf8(c.int6));
        EXPECT_EQ(e.t("lblINT10").value(0), QString::fromUtf8(c.int10));
        EXPECT_EQ(e.t("lbltesta18").value(0), QString::fromUtf8(c.ordine));
        const bool yds = QLatin1StringView(c.flag) == QLatin1String("Y");
        // The yards plain with two decimals in both columns, past their
        // metre patterns.
        EXPECT_EQ(e.t("lbldato7").value(0), yds ? u"107,22"_s : u"98,0"_s);
        EXPECT_EQ(e.t("lbldato18").value(0), yds ? u"107,22"_s : u"98,00"_s);
        EXPECT_EQ(e.t("Tot6").value(0), u"148,00"_s);
        EXPECT_EQ(e.t("ptot6"), QStringList{yds ? u"402,63"_s : u"368,00"_s});
    }
    // A length past a thousand: no grouping in yards, the totals in metres.
    std::vector<PezzoFixturePL> righe = righeDifettiPD({});
    righe.resize(1);
    righe[0].lordi = 1234.5;
    OpzioniFixturePL o;
    o.flag2 = u"Y"_s;
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>();
    e.esegui({}, o, righe);
    EXPECT_EQ(e.t("lbldato7"), QStringList{"1350,66"});
    EXPECT_EQ(e.t("lbldato18"), QStringList{"1350,66"});
    EXPECT_EQ(e.t("Tot6"), QStringList{"1.234,50"});
    EXPECT_EQ(e.t("dtot6"), QStringList{"1.234,50"});
    EXPECT_EQ(e.t("ptot6"), QStringList{"1350,66"});
}

// A piece stored without a length prints no length in metres or in yards
// (never a 0 the empty column was turned into); the others print theirs.
TEST(PackingListDifetti, PezzaSenzaLunghezzaInMetriEInYarde)
{
    const struct {
        bool sartena;
        const char *flag;
        QStringList riscontrati, netti;
    } casi[] = {
        {false, "M", {"98,0", "30,0", "190,0"}, {"98,00", "30,00", "190,00"}},
        {false, "Y", {"107,22", "32,82", "207,88"}, {"107,22", "32,82", "207,88"}},
        {true, "M", {"98,0", "30,0", "190,0"}, {"98,00", "30,00", "190,00"}},
        {true, "Y", {"107,22", "32,82", "207,88"}, {"107,22", "32,82", "207,88"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.sartena) + c.flag);
        std::vector<PezzoFixturePL> righe = righeDifettiPD({});
        righe[1].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag);
        EsecuzioneCompattaPL e = c.sartena ? esecuzionePD<ActPLDorvaPDZG>() : esecuzionePD<ActPLDorvaPD>();
        e.esegui({}, o, righe);
        EXPECT_EQ(e.t("LBLPEZZA").size(), 4);
        EXPECT_EQ(e.t("lbldato7"), c.riscontrati);
        EXPECT_EQ(e.t("lbldato18"), c.netti);
    }
}

// Pieces stored without a weight or a length: a level none of whose pieces
// carries one prints no total (never 0,00, as if they had been weighed or
// measured); a level with some sums those. The fixture's 2300046A weighs a
// stored 0 kg, which is a weight.
TEST(PackingListDifetti, TotaliSenzaValori)
{
    const QStringList nessuno;
    const struct {
        const char *colonna;
        std::vector<size_t> senza; // the pieces without it
        const char *flag;
        QStringList bagno, dispo, lista;
    } casi[] = {
        {"KQ02_PESO_NETTO", {0, 1}, "M", {"10,00", "0,00"}, {"10,00", "0,00"}, {"10,00"}},
        {"KQ02_PESO_NETTO", {0, 1, 2, 3}, "M", nessuno, nessuno, nessuno},
        {"KQ02_MT_LORDI", {0, 1}, "M", {"30,00", "190,00"}, {"30,00", "190,00"}, {"220,00"}},
        {"KQ02_MT_LORDI", {0, 1, 2, 3}, "M", nessuno, nessuno, nessuno},
        {"KQ02_MT_LORDI", {0, 1, 2, 3}, "Y", nessuno, nessuno, nessuno},
    };
    for (const bool sartena : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::to_string(sartena) + " " + c.colonna + " " + std::to_string(c.senza.size()) + c.flag);
            std::vector<PezzoFixturePL> righe = righeDifettiPD({});
            for (size_t i : c.senza)
                righe[i].extra[QString::fromLatin1(c.colonna)] = DbValue();
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.flag);
            EsecuzioneCompattaPL e = sartena ? esecuzionePD<ActPLDorvaPDZG>() : esecuzionePD<ActPLDorvaPD>();
            e.esegui({}, o, righe);
            EXPECT_EQ(e.t("ptot3"), QStringList{"4"});
            const bool peso = QLatin1StringView(c.colonna) == QLatin1String("KQ02_PESO_NETTO");
            EXPECT_EQ(e.t(peso ? "tot15" : "Tot6"), c.bagno);
            EXPECT_EQ(e.t(peso ? "dtot15" : "dtot6"), c.dispo);
            if (!peso && QLatin1StringView(c.flag) == QLatin1String("Y"))
                EXPECT_EQ(e.t("ptot6"), nessuno);
            else
                EXPECT_EQ(e.t(peso ? "ptot15" : "ptot6"), c.lista);
            if (sartena && !peso) {
                // The checked length alike, and no allowance where neither
                // length was measured.
                EXPECT_EQ(e.t("Tot7").size(), c.bagno.size());
                EXPECT_EQ(e.t("tbon").size(), c.bagno.size());
                EXPECT_EQ(e.t("dtot7").size(), c.dispo.size());
                EXPECT_EQ(e.t("tbond").size(), c.dispo.size());
                EXPECT_EQ(e.t("ptot7").size(), c.lista.size());
                EXPECT_EQ(e.t("tbonp").size(), c.lista.size());
            }
        }
}

// Sartena in German and yards: the width headings translated beside the
// Italian "Rapporto"; only the list's lengths in yards.
TEST(PackingListDifetti, SartenaInTedescoEInYarde)
{
    OpzioniFixturePL o;
    o.lingua = 3;
    o.flag2 = u"Y"_s;
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPDZG>();
    e.esegui({}, o, righeStandardPD());
    EXPECT_EQ(e.t("Field330").value(0), u"Rapporto"_s);
    EXPECT_EQ(e.t("lblINT11").value(0), u"Aussenbreite   (Altezza totale)"_s);
    EXPECT_EQ(e.t("lblINT12").value(0), u"Nutzbreite (Altezza utile)"_s);
    EXPECT_EQ(e.t("Tot7").value(0), u"148,00"_s);
    EXPECT_EQ(e.t("dtot7").value(0), u"178,00"_s);
    EXPECT_EQ(e.t("ptot6"), QStringList{"402,63"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"402,63"});
    EXPECT_EQ(e.t("tbonp"), QStringList{"Bon.: 0,00"});
}

// "alt.inferiori" on the tab in front caps a measured width at the declared
// one in the plain list; the Sartena list prints the measured widths. The
// box of the other tab, or a tab with no box, changes nothing; a declared
// width that is missing caps nothing.
TEST(PackingListDifetti, AltezzeInferiori)
{
    const struct {
        int tab;
        CheckPL box;
        // Every piece's widths: declared and measured total, measured
        // cuttable (declared 140); what prints.
        std::optional<double> dichiarata;
        double rilevata;
        const char *utileRilevata, *totale, *utile;
    } casi[] = {
        {2, {1, 0}, 150, 152, "141", "150", "140"},
        {3, {1, 0}, 150, 152, "141", "152", "141"},
        {3, {0, 1}, 150, 152, "141", "150", "140"},
        {0, {1, 1}, 150, 152, "141", "152", "141"},
        {2, {0, 1}, 150, 152, "141", "152", "141"},
        {2, {2, 0}, 150, 152, "141", "152", "141"},
        {2, {1, 0}, 150, 149, "139", "149", "139"},
        {2, {1, 0}, 152, 152, "140", "152", "140"},
        // No declared width: nothing to cap at.
        {2, {1, 0}, std::nullopt, 152, "139", "152", "139"},
        // A cuttable width kept with the point for its comma is under 140.
        {2, {1, 0}, 150, 149, "139.5", "149", "139.5"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + std::to_string(c.box.nuova) + std::to_string(c.box.ristampa) + " " +
                     std::to_string(c.dichiarata.value_or(-1)) + "/" + std::to_string(c.rilevata));
        std::vector<PezzoFixturePL> righe = righeStandardPD();
        for (PezzoFixturePL &r : righe) {
            r.extra[u"KQ02_alttotdic"_s] = c.dichiarata ? amountPL(*c.dichiarata) : DbValue();
            r.extra[u"KQ02_alttotril"_s] = amountPL(c.rilevata);
            r.extra[u"KQ02_ALTEZZA_P"_s] = DbValue(QString::fromLatin1(c.utileRilevata));
        }
        EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>(c.tab);
        e.parametri.chkAltInf = c.box;
        e.esegui({}, {}, righe);
        // An empty text prints nothing: no piece shows a total width.
        const QString totale = QString::fromLatin1(c.totale);
        EXPECT_EQ(e.t("lbldato20"), totale.isEmpty() ? QStringList{} : QStringList(4, totale));
        EXPECT_EQ(e.t("lbldato22"), QStringList(4, QString::fromLatin1(c.utile)));
        EsecuzioneCompattaPL zg = esecuzionePD<ActPLDorvaPDZG>(c.tab);
        zg.parametri.chkAltInf = c.box;
        zg.esegui({}, {}, righe);
        EXPECT_EQ(zg.t("lbldato20"), QStringList(4, QString::number(c.rilevata)));
    }
}

// Both layouts registered by class name print the list and render it to a
// PDF whose pages are the document's.
TEST(PackingListDifetti, OgniLayoutStampaIlSuoPdf)
{
    registerPackingListLayouts();
    for (const char *nome : {"actPLDorvaPD", "actPLDorvaPDZG"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *pl = dynamic_cast<ActPLDorvaPD *>(creato.get());
        ASSERT_NE(pl, nullptr);
        creato.release();
        EsecuzioneCompattaPL e{std::unique_ptr<CompactPackingList>(pl)};
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, righeStandardPD());
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
    }
}

// The logo is logo.jpg whatever the logo option and the customer's picture.
TEST(PackingListDifetti, SempreLogoJpg)
{
    for (int opt : {0, 1, 2}) {
        SCOPED_TRACE(opt);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        for (const auto &[nome, w] : {std::pair{"logo.jpg", 8}, {"Logo_PKL_Pers1.jpg", 16}, {"cliente.jpg", 24}})
            ASSERT_TRUE(QImage(w, 4, QImage::Format_RGB32).save(cartella.filePath(QString::fromLatin1(nome))));
        EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>();
        e.parametri.optTipoLogo = opt;
        const QString cliente = cartella.filePath(u"cliente.jpg"_s);
        e.ritocca = [&](ServiziPL &s) {
            s.cartellaProgramma = cartella.path();
            s.logoCliente = [cliente](const QString &) { return cliente; };
        };
        const Document &doc = e.esegui({}, {}, righeStandardPD());
        const auto logo = rpt::itemsOf(doc, u"Image1"_s);
        ASSERT_EQ(logo.size(), 2u);
        EXPECT_EQ(logo.front()->image.width(), 8);
    }
}

// A work order over several pages: its heading on every page, the pages
// numbered through, every piece counted once.
TEST(PackingListDifetti, DispoSuPiuPagine)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 40; ++i)
        pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 1, 150, 200});
    std::vector<PezzoFixturePL> righe;
    for (size_t i = 0; i < pezzi.size(); ++i)
        for (const char *taglia : {"P", "M", "G"}) {
            PezzoFixturePL r = pezzi[i];
            r.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(1000 + i));
            r.extra[u"KQ03_DIMENSIONE"_s] = QString::fromLatin1(taglia);
            r.extra[u"KQ03_DIFETTO_KQ08"_s] = u"BUC"_s;
            righe.push_back(r);
        }
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>();
    const Document &doc = e.esegui({}, {}, righe);
    ASSERT_GE(doc.pageCount(), 2);
    QStringList pagine, totali;
    for (int p = 1; p <= doc.pageCount(); ++p) {
        pagine << u" "_s + QString::number(p);
        totali << QString::number(doc.pageCount());
    }
    EXPECT_EQ(e.t("txtPage"), pagine);
    EXPECT_EQ(e.t("txtPages"), totali);
    EXPECT_EQ(e.t("LBLPEZZA").size(), 40);
    EXPECT_EQ(e.t("lbldatodif").size(), 120);
    EXPECT_EQ(e.t("dtot3"), QStringList{"40"});
    EXPECT_EQ(e.t("dtot6"), QStringList{"3.960,00"});
    EXPECT_EQ(e.t("Field312"), QStringList{"200"});
}

// Two work orders, the first over two pages: the second starts a page of
// its own under its own heading, the pages are numbered through the list
// and each shows the list's page count, and each work order's totals are
// its own pieces'.
TEST(PackingListDifetti, DueDispoLaPrimaSuDuePagine)
{
    const std::pair<const char *, std::function<EsecuzioneCompattaPL()>> layout[] = {
        {"PD", [] { return esecuzionePD<ActPLDorvaPD>(); }},
        {"PDZG", [] { return esecuzionePD<ActPLDorvaPDZG>(); }},
    };
    for (const auto &[nome, crea] : layout) {
        SCOPED_TRACE(nome);
        std::vector<PezzoFixturePL> righe;
        for (int i = 1; i <= 40; ++i)
            for (const char *taglia : {"P", "M", "G"}) {
                PezzoFixturePL r{"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 1, 150, 200};
                r.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(1000 + i));
                r.extra[u"KQ03_DIMENSIONE"_s] = QString::fromLatin1(taglia);
                r.extra[u"KQ03_DIFETTO_KQ08"_s] = u"BUC"_s;
                righe.push_back(r);
            }
        PezzoFixturePL ultima{"2300046A", "C1", 1, 1, 190, 188, 0, 0, 0, 0, 0, 0, 1, 150, 200};
        ultima.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(2000));
        righe.push_back(ultima);
        EsecuzioneCompattaPL e = crea();
        const Document &doc = e.esegui({}, {}, righe);
        ASSERT_GE(doc.pageCount(), 3);
        QStringList pagine, totali, dispo;
        for (int p = 1; p <= doc.pageCount(); ++p) {
            pagine << u" "_s + QString::number(p);
            totali << QString::number(doc.pageCount());
            dispo << (p < doc.pageCount() ? u"2300045"_s : u"2300046A"_s);
        }
        EXPECT_EQ(e.t("txtPage"), pagine);
        EXPECT_EQ(e.t("txtPages"), totali);
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), dispo);
        EXPECT_EQ(e.t("dtot3"), (QStringList{"40", "1"}));
        EXPECT_EQ(e.t("ptot3"), QStringList{"41"});
        const QStringList stampate = rpt::dump(doc).split(
            QRegularExpression(u"^page \\d+ "_s, QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
        ASSERT_EQ(stampate.size(), doc.pageCount());
        EXPECT_FALSE(stampate[stampate.size() - 2].contains(u"46A-1"_s));
        EXPECT_TRUE(stampate.back().contains(u"46A-1"_s));
    }
}

// 500 and 500,9999 g/m average 500,49995: the average is rounded once to
// the whole gram it prints, never to four decimals (500,5000) first.
TEST(PackingListDifetti, MediaDeiPesiArrotondataUnaVolta)
{
    std::vector<PezzoFixturePL> righe;
    for (int i = 1; i <= 2; ++i) {
        PezzoFixturePL r{"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 1, 150, 200};
        r.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(1000 + i));
        r.extra[u"KQ02_PESOMTL"_s] = DbValue(*Amount::fromDecimalString(i == 1 ? u"500"_s : u"500.9999"_s));
        r.extra[u"KQ03_DIMENSIONE"_s] = u"P"_s;
        r.extra[u"KQ03_DIFETTO_KQ08"_s] = u"BUC"_s;
        righe.push_back(r);
    }
    EsecuzioneCompattaPL e = esecuzionePD<ActPLDorvaPD>();
    e.esegui({}, {}, righe);
    EXPECT_EQ(e.t("Field312"), QStringList{"500"});
    EXPECT_EQ(e.t("Field314"), QStringList{"500"});
}

// ---- from the database, on both engines --------------------------------------

class PackingListDifettiDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        const char *ddl[] = {
            "CREATE TABLE KQ03_DIFETTI (KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(8), KQ03_DA_METRI "
            "NUMERIC(12,4), KQ03_DIMENSIONE VARCHAR(1), KQ03_STATO VARCHAR(1))",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(5), KQ08_GRPDIF VARCHAR(1), KQ08_DESC_DIF VARCHAR(32))",
        };
        for (const char *d : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(d)));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_FLAG2) VALUES ('2300045', '101', 'STD', 'ART', 'M')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 0)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ11_NORME VALUES ('STD', 'A')")));
        // BUC stands in a second defect group too: the norm's group alone
        // describes it, and the defect still prints one line.
        for (const char *d :
             {"('BUC', 'A', 'Buco')", "('MAC', 'A', 'Macchia')", "('NOD', 'A', 'Nodo')", "('BUC', 'B', 'Foro')"})
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ08_TABDIFETTI VALUES ") + QString::fromLatin1(d)));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"),
                           {QDate(2023, 3, 14)}));
        // List 7: piece 1 with three defects, one more whose code the defect
        // table lacks and a hidden one, piece 2 with a hidden one only, a
        // scrap piece without defects.
        const std::tuple<int, int, const char *, double> pezzi[] = {
            {101, 1, "B1 ", 98}, {102, 2, " B1", 50}, {103, 9001, "B1", 12}};
        for (const auto &[num, prog, bagno, metri] : pezzi)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                              "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                              "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC) "
                                              "VALUES (?, '2300045', ?, 7, ?, 1, ?, 1, 0)"),
                               {num, prog, QString::fromLatin1(bagno), *Amount::fromDouble(metri)}));
        const std::tuple<int, const char *, double, const char *, const char *> difetti[] = {
            {101, "NOD", 40, "p", "A"}, {101, "BUC", 3.5, "P", ""}, {101, "MAC", 12, "G", "N"},
            {101, "MAC", 20, "G", nullptr}, {101, "XYZ", 30, "+", "A"},
            {102, "BUC", 5, "M", "N"}};
        for (const auto &[pezza, codice, da, taglia, stato] : difetti)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI VALUES (?, ?, ?, ?, ?)"),
                               {pezza, QString::fromLatin1(codice), *Amount::fromDouble(da), QString::fromLatin1(taglia),
                                stato ? DbValue(QString::fromLatin1(stato)) : DbValue()}));
    }

    const Document &stampa(ActPLDorvaPD &layout, ParametriPL &p)
    {
        const RunResult r = eseguiListaDalDatabase(layout, p, conn(), u"D"_s);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout.document();
    }
};

// The defect rows the runner's query gives: the hidden defects left out, the
// piece with hidden defects only still printed, the dye lots differing in
// blanks one group, every piece counted once.
TEST_P(PackingListDifettiDbTest, LaListaConDifettiDalDatabase)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaPDZG zg;
    for (ActPLDorvaPD *layout : {static_cast<ActPLDorvaPD *>(&zg), static_cast<ActPLDorvaPD *>(nullptr)}) {
        ActPLDorvaPD pd;
        ActPLDorvaPD &l = layout ? *layout : pd;
        SCOPED_TRACE(l.caption.toStdString());
        const Document &doc = stampa(l, p);
        ASSERT_EQ(doc.pageCount(), 1);
        // The stored dye lot orders the rows (" B1", "B1", "B1 "), its trimmed
        // text groups them.
        EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), (QStringList{"45-2", "45-9001", "45-1"}));
        // A code without an entry prints its line, code and metre, with no
        // description.
        EXPECT_EQ(texts(doc, u"lbldatodif"_s), (QStringList{"BUC", "MAC", "XYZ", "NOD"}));
        EXPECT_EQ(texts(doc, u"lbldatodif2"_s), (QStringList{"3,5", "20", "30", "40"}));
        EXPECT_EQ(texts(doc, u"lbldatodif6i"_s), (QStringList{"Buco", "Macchia", "Nodo"}));
        EXPECT_EQ(texts(doc, u"Tot3"_s), QStringList{"3"});
        EXPECT_EQ(texts(doc, u"Tot6"_s), QStringList{"160,00"});
        EXPECT_EQ(texts(doc, u"dtot3"_s), QStringList{"3"});
        EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"160,00"});
        if (layout) {
            EXPECT_EQ(texts(doc, u"tdifp"_s), QStringList{"DIF.: 2P - 0M - 1G - 0C - TOT: 3"});
        }
    }
}

// Two pieces whose work orders are gone, with the same progressive and
// defects at alternating metres: each prints once with its own defects
// under it, and counts once.
TEST_P(PackingListDifettiDbTest, PezzeSenzaDispoConLoStessoProgressivo)
{
    const std::tuple<int, const char *> pezzi[] = {{201, "2300099"}, {202, "2300098"}};
    for (const auto &[num, dispo] : pezzi)
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                          "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                          "KQ02_MT_LORDI) VALUES (?, ?, 1, 7, 'B1', 1, 10)"),
                           {num, QString::fromLatin1(dispo)}));
    const std::tuple<int, const char *, int> difetti[] = {{201, "NOD", 1}, {202, "BUC", 2}, {201, "MAC", 3},
                                                          {202, "NOD", 4}};
    for (const auto &[pezza, codice, da] : difetti)
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI VALUES (?, ?, ?, 'P', 'A')"),
                           {pezza, QString::fromLatin1(codice), da}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaPD layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), (QStringList{"98-1", "99-1", "45-2", "45-9001", "45-1"}));
    EXPECT_EQ(texts(doc, u"lbldatodif"_s), (QStringList{"BUC", "NOD", "NOD", "MAC", "BUC", "MAC", "XYZ", "NOD"}));
    EXPECT_EQ(texts(doc, u"dtot3"_s), (QStringList{"2", "3"}));
}

// Pieces stored without a global number share the empty number: each is
// still its own piece, printed on its own row and counted in the totals.
TEST_P(PackingListDifettiDbTest, PezzeSenzaNumeroGlobale)
{
    for (int prog : {3, 4})
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                          "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                                          "VALUES ('2300045', ?, 7, 'B1', 1, 10)"),
                           {prog}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaPD layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), (QStringList{"45-2", "45-3", "45-4", "45-9001", "45-1"}));
    EXPECT_EQ(texts(doc, u"dtot3"_s), QStringList{"5"});
    EXPECT_EQ(texts(doc, u"ptot6"_s), QStringList{"180,00"});
}

// A piece stored without a progressive stands, with its defects under it,
// where it stands on every engine: before the other pieces of its lot and
// grade, as pieces without a work order do.
TEST_P(PackingListDifettiDbTest, PezzaSenzaProgressivo)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI) "
                                      "VALUES (104, '2300045', 7, 'B1', 1, 10)")));
    for (int da : {2, 1})
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI VALUES (104, 'BUC', ?, 'P', 'A')"), {da}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaPD layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"LBLPEZZA"_s), (QStringList{"45-2", "45-0", "45-9001", "45-1"}));
    EXPECT_EQ(texts(doc, u"lbldatodif2"_s), (QStringList{"1", "2", "3,5", "20", "30", "40"}));
    EXPECT_EQ(texts(doc, u"dtot3"_s), QStringList{"4"});
}

// Defects recorded at the same metre print in one order on every engine:
// by their code.
TEST_P(PackingListDifettiDbTest, DifettiAllaStessaPosizione)
{
    for (const char *codice : {"ZZZ", "MAC", "AAA"})
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI VALUES (102, ?, 7, 'P', 'A')"),
                           {QString::fromLatin1(codice)}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaPD layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"lbldatodif"_s), (QStringList{"AAA", "MAC", "ZZZ", "BUC", "MAC", "XYZ", "NOD"}));
}

// The customer's norm kept with the blank an importer leaves after its
// code, in the customer's parameters or in the norm itself: the norm's
// defect group still describes the defects. A norm kept under both
// spellings is two norms: the customer's own spelling names its norm, and
// each defect prints once (the other norm, of group B, would describe BUC
// as "Foro" and print every line twice).
TEST_P(PackingListDifettiDbTest, NormaDelClienteConUnBianco)
{
    const struct {
        const char *normaCliente, *codiceNorma;
        const char *altraNorma = nullptr; // the other spelling, of group B
    } casi[] = {{"STD ", "STD"}, {"STD", "STD "}, {"STD", "STD"}, {"STD", "STD", "STD "}, {"STD ", "STD ", "STD"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.normaCliente + "' '" + c.codiceNorma + "' '" +
                     (c.altraNorma ? c.altraNorma : "") + "'");
        ASSERT_TRUE(esegui(u"UPDATE KQ12_CLINORM SET KQ12_CODNORM_KQ11 = ?"_s, {QString::fromLatin1(c.normaCliente)}));
        ASSERT_TRUE(esegui(u"DELETE FROM KQ11_NORME"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES (?, 'A')"_s, {QString::fromLatin1(c.codiceNorma)}));
        if (c.altraNorma) {
            ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES (?, 'B')"_s, {QString::fromLatin1(c.altraNorma)}));
        }
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaPDZG layout;
        const Document &doc = stampa(layout, p);
        EXPECT_EQ(texts(doc, u"lbldatodif"_s), (QStringList{"BUC", "MAC", "XYZ", "NOD"}));
        EXPECT_EQ(texts(doc, u"lbldatodif6i"_s), (QStringList{"Buco", "Macchia", "Nodo"}));
        EXPECT_EQ(texts(doc, u"tdifp"_s), QStringList{"DIF.: 2P - 0M - 1G - 0C - TOT: 3"});
    }
}

// A defect code kept with the blank an importer leaves, on the defect or in
// the defect table: the entry of the norm's group describes it. A code kept
// under both spellings within one group is two entries: the defect's own
// spelling names its entry, and the defect prints once. Another group's
// exact spelling is no other entry of this group's.
TEST_P(PackingListDifettiDbTest, CodiceDifettoConUnBianco)
{
    const struct {
        const char *difetto;                        // BUC as piece 101 stores it
        std::vector<const char *> voci;             // the defect table's BUC entries: code, group, description
        const char *descrizione;
    } casi[] = {
        {"BUC ", {"BUC", "A", "Buco", "BUC", "B", "Foro"}, "Buco"},
        {"BUC", {"BUC ", "A", "Buco", "BUC", "B", "Foro"}, "Buco"},
        {"BUC", {"BUC", "A", "Buco", "BUC ", "A", "Buco2", "BUC", "B", "Foro"}, "Buco"},
        {"BUC ", {"BUC", "A", "Buco", "BUC ", "A", "Buco2", "BUC", "B", "Foro"}, "Buco2"},
        {"BUC", {"BUC ", "A", "Buco2", "BUC", "B", "Foro", "BUC ", "B", "Foro2"}, "Buco2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.difetto + "' " + std::to_string(c.voci.size() / 3));
        ASSERT_TRUE(esegui(u"UPDATE KQ03_DIFETTI SET KQ03_DIFETTO_KQ08 = ? WHERE KQ03_CODUNI = 101 AND "
                           "KQ03_DA_METRI = 3.5"_s,
                           {QString::fromLatin1(c.difetto)}));
        ASSERT_TRUE(esegui(u"DELETE FROM KQ08_TABDIFETTI WHERE RTRIM(KQ08_CODDIF) = 'BUC'"_s));
        for (size_t i = 0; i + 2 < c.voci.size(); i += 3) {
            ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES (?, ?, ?)"_s,
                               {QString::fromLatin1(c.voci[i]), QString::fromLatin1(c.voci[i + 1]),
                                QString::fromLatin1(c.voci[i + 2])}));
        }
        ParametriPL p;
        p.tabSele = 2;
        ActPLDorvaPDZG layout;
        const Document &doc = stampa(layout, p);
        EXPECT_EQ(texts(doc, u"lbldatodif6i"_s), (QStringList{QString::fromLatin1(c.descrizione), "Macchia", "Nodo"}));
        EXPECT_EQ(texts(doc, u"lbldatodif2"_s), (QStringList{"3,5", "20", "30", "40"}));
        EXPECT_EQ(texts(doc, u"tdifp"_s), QStringList{"DIF.: 2P - 0M - 1G - 0C - TOT: 3"});
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListDifettiDbTest);

} // namespace
