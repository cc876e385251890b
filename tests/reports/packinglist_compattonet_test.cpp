// The compact packing list in net weight (print type 39) on the small list
// of the layout tests: a tare of 0.4 kg a piece off the recorded weights.
#include "reports/packinglist/actpldorvapnet.h"

#include "fixturecompattapl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

EsecuzioneCompattaPL esecuzionePNet(int tab = 2)
{
    return EsecuzioneCompattaPL(std::make_unique<ActPLDorvaPNet>(), tab);
}

// Recorded weights 20, 0, 10 (2300045) and 0 (2300046A): the two pieces
// without a weight have no net weight and take no tare.
TEST(PackingListCompattoNet, GoldenDellaListaPiccola)
{
    EsecuzioneCompattaPL e = esecuzionePNet();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.layout->caption, u"Packing-List PNet"_s);
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("lbldato27"), (QStringList{"20,00", "0,00", "10,00", "0,00"}));
    EXPECT_EQ(e.t("lbldato28"), (QStringList{"19,60", "9,60"}));
    EXPECT_EQ(e.t("tot15"), (QStringList{"20,00", "10,00", "0,00"}));
    EXPECT_EQ(e.t("Field330"), (QStringList{"19,60", "9,60", "0,00"}));
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30,00", "0,00"}));
    EXPECT_EQ(e.t("Field331"), (QStringList{"29,20", "0,00"}));
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178,0", "190,0"}));
    EXPECT_EQ(e.t("lblINT15"), QStringList(2, u"Peso Netto (Net Weight) KG"_s));
    EXPECT_EQ(e.t("Field329"), QStringList(2, u"Peso Lordo (Gross Weight) KG"_s));
    EXPECT_EQ(e.t("lblINT2"), QStringList(2, u"Tonalità N° (Shade N°)"_s));
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_compattonet.txt"_s), rpt::dump(doc)));
}

// A dye lot of 25, 26,10 and 24,90 kg nets 74,80; in English the net
// heading is the piece weight's, the gross one stays, and the order
// caption is the clean list's by customer piece.
TEST(PackingListCompattoNet, NettoDelBagnoEIntestazioniInglesi)
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi.resize(3);
    for (PezzoFixturePL &p : pezzi)
        p.bagno = u"B1"_s;
    pezzi[0].peso = 25, pezzi[1].peso = 26.1, pezzi[2].peso = 24.9;
    EsecuzioneCompattaPL e = esecuzionePNet();
    OpzioniFixturePL o;
    o.lingua = 1;
    e.esegui({}, o, pezzi);
    EXPECT_EQ(e.t("lbldato28"), (QStringList{"24,60", "25,70", "24,50"}));
    EXPECT_EQ(e.t("Field330"), QStringList{"74,80"});
    EXPECT_EQ(e.t("Field331"), QStringList{"74,80"});
    EXPECT_EQ(e.t("lblINT15").value(0), u"Piece Weight(Peso Pezza) KG"_s);
    EXPECT_EQ(e.t("Field329").value(0), u"Peso Lordo (Gross Weight) KG"_s);
    EXPECT_EQ(e.t("lblINT2").value(0), u"Shade N° (Tonalità N°)"_s);
    EXPECT_EQ(e.t("lbltesta18").value(0), u"KDW (ordine)"_s);
}

// A piece that was never weighed (no weight, or 0) has no net weight: its
// row leaves the net weight empty, and the tare comes off the dye lot's and
// the work order's recorded weights only for the pieces that were weighed,
// so a lot of unweighed pieces nets 0, not a negative weight; a lot none of
// whose pieces recorded a weight prints neither a weight nor a net.
TEST(PackingListCompattoNet, PezzaNonPesataSenzaTara)
{
    const struct {
        const char *nome;
        DbValue pesi[3];
        QStringList righe; // the net weights printed, one a weighed piece
        QStringList peso;  // the lot's recorded weight, none without a weight
        QStringList netto; // the lot's and the work order's net
    } casi[] = {
        {"tutte pesate",
         {amountPL(25), amountPL(26.1), amountPL(24.9)},
         {"24,60", "25,70", "24,50"},
         {"76,00"},
         {"74,80"}},
        {"una senza peso, una a zero", {amountPL(25), DbValue(), amountPL(0)}, {"24,60"}, {"25,00"}, {"24,60"}},
        {"nessuna pesata", {DbValue(), DbValue(), amountPL(0)}, {}, {"0,00"}, {"0,00"}},
        {"nessun peso registrato", {DbValue(), DbValue(), DbValue()}, {}, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi.resize(3);
        for (size_t i = 0; i < pezzi.size(); ++i) {
            pezzi[i].bagno = u"B1"_s;
            pezzi[i].extra[u"KQ02_PESO_NETTO"_s] = c.pesi[i];
        }
        EsecuzioneCompattaPL e = esecuzionePNet();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato28"), c.righe);
        EXPECT_EQ(e.t("Field330"), c.netto);
        EXPECT_EQ(e.t("Field331"), c.netto);
        EXPECT_EQ(e.t("tot15"), c.peso);
    }
}

// The weight and dye-lot headings by language: a foreign code writes the
// piece-weight and shade captions, Italian keeps this list's own; the gross
// heading never changes.
TEST(PackingListCompattoNet, IntestazioniDelPesoPerLingua)
{
    const struct {
        int lingua;
        const char *lblINT15, *lblINT2, *lbltesta18;
    } casi[] = {
        {0, "Peso Netto (Net Weight) KG", "Tonalità N° (Shade N°)", "N.Ordine (p.o. N°):"},
        {2, "Poids Piece (Peso Pezza) KG", "Tonalité (Tonalità N°)", "Ordre du client (ordine)"},
        {3, "Stück Gewicht (Peso Pezza) KG", "Farbpartie Nummer (Tonalità N°)", "Kunden Auftrag (ordine)"},
        {4, "Piece Weight(Peso Pezza) KG", "Acabado N° (Tonalità N°)", "Pedido (ordine)"},
        {7, "Peso Netto (Net Weight) KG", "Tonalità N° (Shade N°)", "N.Ordine (p.o. N°):"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        EsecuzioneCompattaPL e = esecuzionePNet();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(e.t("lblINT15").value(0), QString::fromUtf8(c.lblINT15));
        EXPECT_EQ(e.t("lblINT2").value(0), QString::fromUtf8(c.lblINT2));
        EXPECT_EQ(e.t("lbltesta18").value(0), QString::fromUtf8(c.lbltesta18));
        EXPECT_EQ(e.t("Field329").value(0), u"Peso Lordo (Gross Weight) KG"_s);
    }
}

// The "Peso" hide box takes the recorded weight away as the runner does it,
// by the controls' names: the net weights still come out of the hidden
// recorded ones, and the work order keeps its recorded total.
TEST(PackingListCompattoNet, SenzaColonnaDelPeso)
{
    EsecuzioneCompattaPL e = esecuzionePNet();
    for (const char *n : {"lbldato27", "lblINT15", "tot15", "ptot15"}) {
        ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(n), u"Visible"_s, false)) << n;
    }
    e.esegui();
    for (const char *n : {"lbldato27", "lblINT15", "tot15", "ptot15"})
        EXPECT_TRUE(e.t(n).isEmpty()) << n;
    EXPECT_EQ(e.t("Field329"), QStringList(2, u"Peso Lordo (Gross Weight) KG"_s));
    EXPECT_EQ(e.t("lbldato28"), (QStringList{"19,60", "9,60"}));
    EXPECT_EQ(e.t("Field330"), (QStringList{"19,60", "9,60", "0,00"}));
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30,00", "0,00"}));
    EXPECT_EQ(e.t("Field331"), (QStringList{"29,20", "0,00"}));
}

// The "N° pezza produttore" hide box takes the customer's piece number away;
// this list's identifier column is the mill's and stays.
TEST(PackingListCompattoNet, SenzaPezzaProduttoreRestaLIdentificativo)
{
    EsecuzioneCompattaPL e = esecuzionePNet();
    for (const char *n : {"lbldato4", "lblINT3"})
        e.layout->trySet(QString::fromLatin1(n), u"Visible"_s, false);
    e.esegui();
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
}

// Work-order metres: one decimal and grouped, or plain yards; without
// a metre sum none, and the net weights still print;
// "alt.inferiori" caps both widths.
TEST(PackingListCompattoNet, MetriDellaDispoEAltezze)
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi[0].lordi = 1056.5;
    // Without a declared overall width there is nothing to cap at: the
    // measure stays as taken.
    pezzi[2].extra[u"KQ02_alttotdic"_s] = DbValue();
    EsecuzioneCompattaPL e = esecuzionePNet();
    e.parametri.chkAltInf = {1, 0};
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("dtot6"), (QStringList{"1.136,5", "190,0"}));
    EXPECT_EQ(e.t("lbldato20"), (QStringList{"150", "150", "150", "150"}));

    EsecuzioneCompattaPL y = esecuzionePNet();
    OpzioniFixturePL o;
    o.flag2 = u"Y"_s;
    y.esegui({}, o, pezzi);
    EXPECT_EQ(y.t("dtot6").value(0), u"1243,44"_s);

    EsecuzioneCompattaPL v = esecuzionePNet();
    v.ritocca = [](ServiziPL &s) {
        s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(); };
    };
    v.esegui();
    EXPECT_TRUE(v.t("dtot6").isEmpty());
    EXPECT_TRUE(v.t("ptot6").isEmpty());
    EXPECT_EQ(v.t("Field331"), (QStringList{"29,20", "0,00"}));
}

} // namespace
