// The Gessaro packing list on the small list of the layout tests: its
// groups by customer order, the mother-piece column, its own captions and
// the options it reads or ignores.
#include "reports/packinglistsvntest.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <stdexcept>

using namespace fixturepl;
using namespace packinglistsvntest;
using namespace Qt::StringLiterals;

namespace {

TEST(PackingListSvn, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    auto layout = FormRegistry::instance().createLayout(u"actPLSVN"_s);
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLSVN *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Gessaro");
    EXPECT_TRUE(layout->trySet(u"DataControl1"_s, u"Source"_s, u"SELECT 1"_s));
    EXPECT_EQ(layout->section(u"GrpDispoHeader"_s)->groupKey, "ordine");
    EXPECT_EQ(layout->section(u"GroupHeader2"_s)->groupKey, "KQ01_ARTICOLO");
    EXPECT_EQ(layout->section(u"grpBagnoHeader"_s)->groupKey, "bagno");
}

// The names the runner's switch stages reach: the same as the standard
// list's, none more, none less.
TEST(PackingListSvn, NomiDeiControlliDegliInterruttori)
{
    const struct {
        const char *nome;
        bool presente;
    } casi[] = {
        {"lblpt", true},        {"lblscpers", true},     {"lblGRAVL", true},      {"lbldato4", true},
        {"lblINT3", true},      {"grpBagnoFooter", true}, {"txttotqti", true},    {"Field276", true},
        {"txttotqt", true},     {"txttotqtn", true},     {"mtdicpl", true},       {"dtot5", true},
        {"ptot5", true},        {"TOT5", true},          {"Tot7", true},          {"Tot7b", true},
        {"TotMtPKL", true},     {"dtot6", true},         {"Field198", true},      {"Field199", true},
        {"lblINT16", true},     {"Field205", true},      {"lbldato14", true},     {"dtot8e", true},
        {"ptot8e", true},       {"lblINT9d", true},      {"FldPerBon", true},     {"lbldato17", true},
        {"lbldato18", true},    {"txtTOTQn", true},      {"Tot10", true},         {"lblINT26", true},
        {"Field250", true},     {"Field313", true},      {"Field314", true},      {"Field315", true},
        {"lbldato27", true},    {"tot15", true},         {"ptot15", true},        {"lbltesta32", true},
        {"Field162", true},     {"Image1", true},        {"lblintesta", true},    {"lbldata", true},
        {"fldDATA", true},      {"lbldispo", true},      {"KQ01_COD_NUMERO_KQ02", true},
        {"lbltesta", true},     {"Field277", true},      {"lbldato14b", true},    {"Field322", true},
        {"Field323", true},     {"Field307", true},      {"lbldato23b", true},    {"KQ01_NOTEPL", true},
        {"Field275", true},     {"lbltesta19", true},    {"Detail", true},        {"GroupFooter2", true},
        {"GroupHeader1", true}, {"txtnote", true},       {"lbldato3", true},      {"lblINT2", true},
        {"Field306", false},    {"fldNote", false},      {"txtnote2", false},     {"dpart", false},
        {"txttotm2", false},    {"Field129", false},     {"Field80", false},      {"percdif", false},
        {"GroupHeader3", false}, {"grpcoloreHeader", false}, {"Label12", false},  {"RNP1", false},
    };
    ActPLSVN svn;
    ActPLDorvaDorva dorva;
    for (const auto &c : casi) {
        const QString n = QString::fromLatin1(c.nome);
        EXPECT_EQ(svn.trySet(n, u"Visible"_s, u"True"_s), c.presente) << c.nome;
        EXPECT_EQ(dorva.trySet(n, u"Visible"_s, u"True"_s), c.presente) << c.nome;
    }
}

// Two customer orders, each on its page: four pieces, three dye lots.
TEST(PackingListSvn, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneSvnPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Zerirad/IdPezza", "generale"}}, {}, pezziSvnPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
    EXPECT_EQ(e.t("lblINT1"), (QStringList{"Pezza madre", "Pezza madre"}));
    // The mother piece: the reference's digits in nine places.
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"000004711", "000004711", "000004711", "000000000"}));

    // Dye lots B1 (declared 150, checked 98 + 50), B2 (no declared
    // metres: no difference) and C1 (200, 190).
    EXPECT_EQ(e.t("TOT5"), (QStringList{"150", "0", "200"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("Field262"), (QStringList{"Tot.Bagno", "Tot.Bagno", "Tot.Bagno"}));
    EXPECT_EQ(righePL(e.t("txtTOTQ").value(0)), "98,00|50,00|0,00");

    // Customer orders: 3 pieces, declared 150 against 178 checked; 1 piece,
    // 200 against 190. Weighed pieces of the first: 150 and 151 g/m².
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    // The engine's sums: the dye lot's allowance in its design format, the
    // work order's and the list's as plain numbers.
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field313"), QStringList{"150"}); // 150,5 halves to even; none weighed in the second
    EXPECT_EQ(righePL(e.t("txttotqt").value(0)), "128,00|50,00|0,00|0,00");
    EXPECT_EQ(righePL(e.t("txttotqti").value(0)), "Q 1|Q 2|Q 3|Scarto");

    // The list: 368 checked against 350 declared.
    EXPECT_EQ(e.t("Field305"), QStringList{"Tot.PKL"});
    attendiTotaliListaPL(e, "4");
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    const auto barre = itemsOf(doc, u"bcode1"_s);
    ASSERT_EQ(barre.size(), 1u);
    EXPECT_EQ(barre.front()->text, "230000045");
    // Neither the list's note nor the customer-article box.
    for (const char *n : {"txtnote", "lbltesta8b", "Field244", "Field258", "Field327"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_svn.txt"_s), rpt::dump(doc)));
}

// Work orders of one customer order that follow each other share one
// heading and one set of totals; the grade block is the last work order's.
// The totals do not fit under the rows: they go to a page of their own,
// under the order's heading again.
TEST(PackingListSvn, UnOrdineDueDisposizioni)
{
    EsecuzionePL e = esecuzioneSvnPL();
    const Document &doc = e.esegui({}, {}, pezziSvnPL(u"ORD1"_s));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    // The repeated heading is bound to the row it is laid out at: the last.
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
    const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1);
    EXPECT_FALSE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
    EXPECT_EQ(e.t("Field308"), QStringList{"4"});
    EXPECT_EQ(e.t("dtot5"), QStringList{"350"});
    EXPECT_EQ(e.t("dtot10"), QStringList{"364"});
    // The grade block is the order's: both work orders' pieces.
    EXPECT_EQ(righePL(e.t("txttotqt").value(0)), "128,00|50,00|190,00|0,00");
    EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "126,00|50,00|188,00");
    // Without "generale": the mill's identifier of each piece.
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
}

// Work orders without a customer order share none: each prints under its
// own heading with its own totals, never another's pieces under its number.
// Two that name one order, however written, still share theirs.
TEST(PackingListSvn, DisposizioniSenzaOrdine)
{
    const struct {
        const char *nome;
        DbValue primo, secondo;
        QStringList pezzi, gradi;
    } casi[] = {
        {"nessun ordine", DbValue(), DbValue(u""_s), {"3", "1"}, {"128,00|50,00|0,00|0,00", "0,00|0,00|190,00|0,00"}},
        {"ordini di soli spazi", DbValue(u" "_s), DbValue(u"  "_s), {"3", "1"},
         {"128,00|50,00|0,00|0,00", "0,00|0,00|190,00|0,00"}},
        {"un ordine scritto in due modi", DbValue(u"ORD1"_s), DbValue(u"ord1 "_s), {"4"},
         {"128,00|50,00|190,00|0,00"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
        for (PezzoFixturePL &p : pezzi)
            p.extra[u"KQ01_ORDINE"_s] = p.dispo == u"2300045"_s ? c.primo : c.secondo;
        EsecuzionePL e = esecuzioneSvnPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Field308"), c.pezzi);
        QStringList gradi;
        for (const QString &t : e.t("txttotqt"))
            gradi << righePL(t);
        EXPECT_EQ(gradi, c.gradi);
    }
}

// The last dye lot of one work order and the first of the next, of one
// customer order, are one dye lot: its grade block holds the pieces of both.
TEST(PackingListSvn, UnBagnoDiDueDisposizioni)
{
    std::vector<PezzoFixturePL> pezzi = pezziSvnPL(u"ORD1"_s);
    pezzi.back().bagno = u"B2"_s;
    EsecuzionePL e = esecuzioneSvnPL();
    e.esegui({}, {}, pezzi);
    ASSERT_EQ(e.t("txtTOTQ").size(), 2);
    EXPECT_EQ(righePL(e.t("txtTOTQ").value(1)), "30,00|0,00|190,00");
    EXPECT_EQ(righePL(e.t("txtTOTQn").value(1)), "29,50|0,00|188,00");
}

// A customer order over two pages, its heading on both; the next order
// starts a page numbered on.
TEST(PackingListSvn, OrdineSuDuePagine)
{
    std::vector<PezzoFixturePL> pezzi;
    auto pezza = [](const char *dispo, const char *bagno, int prog, const QString &ordine) {
        return PezzoFixturePL{dispo, bagno, prog, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {{u"KQ01_ORDINE"_s, ordine}}};
    };
    for (int i = 1; i <= 35; ++i)
        pezzi.push_back(pezza("2300045", "B1", i, u"ORD1"_s));
    pezzi.push_back(pezza("2300046", "C1", 1, u"ORD2"_s));
    EsecuzionePL e = esecuzioneSvnPL();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2", " 3"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300046"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"35", "1"}));
    const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1).section(u"page 3 "_s, 0, 0);
    EXPECT_TRUE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
}

// Captions by the customer's language, the Spanish code printing Italian,
// the language lists of either tab overriding it.
TEST(PackingListSvn, TestiPerLingua)
{
    struct Caso {
        int linguaCliente, cmbLingua, cmbLingua1;
        const char *lblINT1, *lbltesta, *lblINT10, *lblINT16, *bagno, *dispo, *scelteDispo;
    };
    const Caso casi[] = {
        {0, 0, 0, "Pezza madre", "REPORT FINALE DELL'ISPEZIONE", "Metri Netti (Net Lenght mt)", "P\\l", "Tot.Bagno",
         "Tot.Scelta", "Q 1|Q 2|Q 3|Scarto"},
        {1, 0, 0, "Inspection Piece (N° di controllo)", "INSPECTION SUMMARY REPORT (PACKING LIST)",
         "Net Length (Lunghezza netta) mt", "L\\p", "Tot. Shade", "Tot.Quality", "T.Sh.q1|T.Sh.q2|T.Sh.q3"},
        {2, 0, 0, "N.Rouleau (N° di controllo)", "Recapitulation du controle (PACKINGLIST)",
         "Mts net (Lunghezza netta) mt", "P", "Tot.Bain", "Tot.Qualité", "t.bain.q1|t.bain.q2|t.bain.q3"},
        {3, 0, 0, "Stück Nummer (N° di controllo)", "KONTROLLE BERICHT (PACKING LIST)", "Netto Mt (Lunghezza netta)",
         "K\\p", "Summe Farbpartie", "Qualitatsstandard", "G.Farb.q1|G.Farb.q2|G.Farb.q3|Ausfall"},
        {4, 0, 0, "Pezza madre", "REPORT FINALE DELL'ISPEZIONE", "Metri Netti (Net Lenght mt)", "P\\l", "Tot.Bagno",
         "Tot.Scelta", "Q 1|Q 2|Q 3|Scarto"},
        // German on the new-list side, French on the reprint side: French.
        {0, 4, 3, "N.Rouleau (N° di controllo)", "Recapitulation du controle (PACKINGLIST)",
         "Mts net (Lunghezza netta) mt", "P", "Tot.Bain", "Tot.Qualité", "t.bain.q1|t.bain.q2|t.bain.q3"},
        // Spanish chosen on the list: Italian.
        {1, 5, 0, "Pezza madre", "REPORT FINALE DELL'ISPEZIONE", "Metri Netti (Net Lenght mt)", "P\\l", "Tot.Bagno",
         "Tot.Scelta", "Q 1|Q 2|Q 3|Scarto"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.linguaCliente * 100 + c.cmbLingua * 10 + c.cmbLingua1);
        EsecuzionePL e = esecuzioneSvnPL();
        e.parametri.cmbLingua = {c.cmbLingua, c.cmbLingua1};
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        e.esegui({}, o, pezziSvnPL());
        EXPECT_EQ(e.t("lblINT1").value(0), QString::fromUtf8(c.lblINT1));
        EXPECT_EQ(e.t("lbltesta").value(0), QString::fromUtf8(c.lbltesta));
        EXPECT_EQ(e.t("lblINT10").value(0), QString::fromUtf8(c.lblINT10));
        EXPECT_EQ(e.t("lblINT16").value(0), QString::fromUtf8(c.lblINT16));
        EXPECT_EQ(e.t("Field262").value(0), QString::fromUtf8(c.bagno));
        EXPECT_EQ(e.t("Field276").value(0), QString::fromUtf8(c.dispo));
        EXPECT_EQ(righePL(e.t("txttotqti").value(0)), QString::fromUtf8(c.scelteDispo));
    }
}

// The switches the runner writes and the settings the layout reads.
TEST(PackingListSvn, InterruttoriEImpostazioni)
{
    struct Caso {
        const char *nome;
        std::map<QString, QString> interruttori; // control -> text the runner writes
        std::map<QString, QString> impostazioni;
        std::function<void(ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &)> prepara;
        std::map<QString, QStringList> testi; // control -> its first texts
        QStringList assenti;                  // controls not drawn
    };
    const Caso casi[] = {
        // Yards: lengths converted once, from metres; the scrap line too.
        {"yarde", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             p.cmbyarde.nuova = 2;
             pezzi.push_back({"2300045", "B2", 9001, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {},
                              {{u"KQ01_ORDINE"_s, u"ORD1"_s}}});
         },
         {{"lbldato7", {"107,22"}},
          {"lbldato8", {"2,19"}}, // 2 m of difference
          {"Field198", {"yds"}},
          {"lblINT5", {"Lung. dichiar. (Declared Length yds)"}},
          {"Field277", {"Difetti (faults) / 100 yds"}},
          {"txttotqt", {"      140,04\r       54,70\r        0,00\r       10,94"}}},
         {}},
        // An empty declared length converts to 0 yards and leaves the
        // difference empty.
        {"lunghezza dichiarata vuota in yarde", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             p.cmbyarde.nuova = 2;
             pezzi[0].extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
         },
         {{"lbldato6", {"0", "54,7"}}, {"lbldato8", {"0"}}}, {}},
        {"metri sulla lista anche per un ordine in yarde", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.cmbyarde.nuova = 1;
             o.flag2 = u"Y"_s;
         },
         {{"lbldato7", {"98,00"}}, {"Field198", {"mt"}}}, {}},
        {"punti", {{"lblpt", "PUNTI"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.punti = qint64(12); },
         {{"lbldato14", {"12"}}, {"Field277", {"Punti (points) / 100 mt"}}, {"lblINT8", {"PUNTI (points)"}},
          {"lbldato14b", {"12"}}},
         {"lbldato10", "lblINT16"}},
        // 12 points on 98 m by 150 cm: 8 per 100 m².
        {"punti al metro quadro", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.punti = qint64(12);
             o.altezzaUtile = qint64(150);
         },
         {{"lbldato14b", {"8"}}, {"Field277", {"Punti (points) / 100 mtQ"}}},
         {"Tot8", "dtot8e", "ptot8e", "lbldato13"}},
        // The generic defects counted change nothing: the totals stay off.
        // The list's difference is worked out in metres and then converted;
        // its percentage is the same in either unit.
        {"lista in yarde: 985 misurati su 1000 dichiarati", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             p.cmbyarde.nuova = 2;
             PezzoFixturePL pezzo = pezzi.front();
             pezzo.dichiarati = 1000;
             pezzo.lordi = 985;
             pezzi = {pezzo};
         },
         {{"TotMtPKL", {"1077,68"}}, {"ptot7", {"16,41"}}, {"ptot7b", {"1,5"}}}, {}},
        {"punti al metro quadro con difetti generici", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.chkDifGen.nuova = 1;
             o.punti = qint64(12);
             o.altezzaUtile = qint64(150);
         },
         {}, {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"}},
        // In yards per 100 square yards: 12 points on 107,22 yd by 150 cm
        // (1,64 yd) give 7.
        {"punti al metro quadro in yarde", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.cmbyarde.nuova = 2;
             o.punti = qint64(12);
             o.altezzaUtile = qint64(150);
         },
         {{"lbldato14b", {"7"}}, {"Field277", {"Difetti (faults) / 100 yds"}}}, {}},
        // No points recorded: no density per 100 square yards either.
        {"punti al metro quadro in yarde, senza punti", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.cmbyarde.nuova = 2;
             o.altezzaUtile = qint64(150);
         },
         {}, {"lbldato14b"}},
        // The width as an older save kept it, with a point for the comma.
        {"punti al metro quadro in yarde, altezza 150.0", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.cmbyarde.nuova = 2;
             o.punti = qint64(12);
             o.altezzaUtile = u"150.0"_s;
         },
         {{"lbldato14b", {"7"}}}, {}},
        // Points kept with the keypad's point: 12.5 points on 107,22 yd by
        // 1,64 yd rate 7 per 100 square yards, not the 71 of 125 points.
        {"punti al metro quadro in yarde, punti 12.5", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.cmbyarde.nuova = 2;
             o.punti = u"12.5"_s;
             o.altezzaUtile = qint64(150);
         },
         {{"lbldato14", {"12.5"}}, {"lbldato14b", {"7"}}}, {}},
        // A customer piece number of 20 characters or more prints whole.
        {"numero pezza cliente di 22 caratteri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.pezzaCliente = u"PZ-2023-0000456789-AB"_s;
         },
         {{"lbldato4", {"PZ-2023-0000456789-AB"}}}, {}},
        {"partita Varnelli", {{"lblGRAVL", "Varnelli"}}, {}, nullptr,
         {{"lbldato4", {"05C307B1"}}, {"lblINT3", {"Partita"}}}, {}},
        // Non-standard grades, English: the work order's block captions in
        // English each grade it lists, none beside the scrap line; the first
        // order lists grades 1 and 2, the second grade 3 alone (never named
        // grade 1, nor its scrap line grade 2).
        {"scelte non standard in inglese", {{"lblscpers", "PERS"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 1; },
         {{"txttotqi", {"t.bgn.q1\rt.bgn.q2\r", "t.bgn.q1\r", "t.bgn.q3\r"}},
          {"txttotqti", {"T.Sh.q1\rT.Sh.q2", "T.Sh.q3"}},
          {"txttotqt", {"      128,00\r       50,00\r        0,00", "      190,00\r        0,00"}},
          {"Field262", {"Tot.Bagno"}},
          {"Field276", {"Tot.Quality"}}},
         {}},
        // The allowance in per cent beside the allowance.
        {"modo PR", {}, {{"PL/PL", "PR"}}, nullptr,
         {{"lblINT9d", {"%"}}, {"Field321", {"Tot.Dic."}}, {"flbmbon", {"1,12"}}, {"ptot5", {"600,00"}}},
         {"lbldato17"}},
        // One customer order of two work orders (500 and 700 m loaded): its
        // totals carry the loaded metres of both, and so does the list.
        {"modo PR, un ordine di due disposizioni", {}, {{"PL/PL", "PR"}},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi) {
                 const bool primo = p.dispo == u"2300045"_s;
                 p.extra[u"KQ01_ORDINE"_s] = u"ORD1"_s;
                 p.extra[u"KQ01_MT_CARICO"_s] = DbValue(*Amount::fromDouble(primo ? 500 : 700));
             }
         },
         {{"mtdicpl", {"1200"}}, {"ptot5", {"1.200,00"}}}, {}},
        // "sc.1 = bon.0": the rows keep their allowance; the work order's
        // net metres of grade 1 are its gross.
        {"scelta 1 senza bonifico solo nel blocco delle scelte", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { p.nobon1sc.nuova = 1; },
         {{"lbldato15", {"1,50"}}, {"Tot9", {"1,50"}}, {"txttotqtn", {"      128,00\r       50,00\r        0,00"}}},
         {}},
        // "alt.inferiori" is not read.
        {"larghezze come misurate", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {{"lbldato22", {"152"}}}, {}},
        {"difetti generici dal lato in uso", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { p.chkDifGen.nuova = 1; },
         {{"lbldato14", {"3"}}, {"Tot8e", {"5"}}, {"dtot8e", {"9"}}, {"ptot8e", {"15"}}}, {}},
        {"difetti generici solo sull'altro lato", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { p.chkDifGen.ristampa = 1; },
         {{"lbldato14", {"1"}}, {"ptot8e", {"8"}}}, {}},
        // A size count that is not there: the row keeps the piece's stored
        // total (its 2 general defects), not the sum of the others.
        {"conteggio mancante: il totale registrato", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             pezzi[0].extra[u"KQ02_NUMDIFS"_s] = DbValue();
         },
         {{"lbldato14", {"2"}}}, {}},
        {"differenza invertita", {}, {{"PL/DIFMT", "INV"}}, nullptr,
         {{"lbldato8", {"-2"}}, {"Tot7", {"-2"}}, {"dtot7", {"28"}}, {"ptot7", {"18"}}}, {}},
        // Only the three capitals reverse the difference.
        {"differenza invertita solo in maiuscolo", {}, {{"PL/DIFMT", "inv"}}, nullptr,
         {{"lbldato8", {"2"}}, {"lbldato9", {"2"}}, {"Tot7", {"2"}}, {"ptot7", {"-18"}}}, {}},
        // No declared length (the third piece), or a negative one (the
        // second): no difference and no percentage, so only the first and
        // last pieces draw them; the net length and the defect density
        // still print.
        {"lunghezza dichiarata nulla o negativa", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) { pezzi[1].dichiarati = -5; },
         {{"lbldato8", {"2", "10"}}, {"lbldato9", {"2", "5"}}, {"lbldato18", {"96,5", "50", "29,5"}},
          {"lbldato14b", {"1", "4", "10"}}},
         {}},
        // Defects per 100 m, halves to the even digit.
        {"densita 7 su 250", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             pezzi[0].p = 7;
             pezzi[0].lordi = 250;
         },
         {{"lbldato14", {"7"}}, {"lbldato14b", {"3"}}}, {}},
        {"densita 5 su 200", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             pezzi[0].p = 5;
             pezzi[0].lordi = 200;
         },
         {{"lbldato14", {"5"}}, {"lbldato14b", {"2"}}}, {}},
        // Points per square metre against no width: no density.
        {"punti al metro quadro senza altezza", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.punti = qint64(12);
             o.altezzaUtile = qint64(0);
         },
         {}, {"lbldato14b", "lbldato10", "lbldato11", "lbldato12", "lbldato13"}},
        // Each weighed piece adds its g/m rounded: 124 + 1 + 210 over three.
        {"peso al metro lineare arrotondato per pezza", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             pezzi[0].extra[u"KQ02_PESOMTL"_s] = amountPL(123.6);
             pezzi[1].peso = 5;
             pezzi[1].extra[u"KQ02_PESOMTL"_s] = amountPL(0.6);
         },
         {{"Field314", {"112"}}}, {}},
        // The work order's weight per linear metre is the engine's mean as
        // it comes: 200 and 211 g/m (a piece without it not counted).
        {"peso al metro lineare medio della disposizione", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             pezzi[1].extra[u"KQ02_PESOMTL"_s] = DbValue();
             pezzi[2].pesoMtl = 211;
         },
         {{"Field312", {"205,5"}}}, {}},
        {"destinatario", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.chkPDest.nuova = 1;
             o.destinazione = u"Magazzino Nord"_s;
         },
         {{"fldDest2", {"Magazzino Nord"}}, {"fldDest", {"DESTINATARIO"}}}, {}},
        // Ten million metres of one grade do not fit the grade lines.
        {"dieci milioni di metri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) { pezzi[0].lordi = 10000000; },
         {{"txtTOTQ", {"************\r       50,00\r        0,00"}},
          {"txttotqt", {"************\r       50,00\r        0,00\r        0,00"}}},
         {}},
        // Ticked only on the reprint side while the new list prints.
        {"destinatario solo sull'altro lato", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             p.chkPDest.ristampa = 1;
             o.destinazione = u"Magazzino Nord"_s;
         },
         {}, {"fldDest2", "fldDest"}},
        // The commissioning party in the supplier's place; one of blanks
        // only leaves the supplier.
        {"committente al posto del fornitore", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.committente = u"Tessiture Riva"_s;
             o.extra[u"KQ01_FORNITORE"_s] = u"TESSITURA SPA"_s;
         },
         {{"Field162", {"Tessiture Riva"}}, {"lbltesta32", {"FORNITORE (Supplier):"}}}, {}},
        {"committente di soli spazi", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.committente = u"   "_s;
             o.extra[u"KQ01_FORNITORE"_s] = u"TESSITURA SPA"_s;
         },
         {{"Field162", {"TESSITURA SPA"}}}, {}},
        // The per-cent mode in yards: the delivery-note metres are summed in
        // metres and converted once; the list's allowance in per cent does
        // not depend on the unit (4 m on 368 m).
        {"modo PR in yarde", {}, {{"PL/PL", "PR"}},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { p.cmbyarde.nuova = 2; },
         {{"ptot5", {"656,46"}}, {"flbmbonp", {"1,09"}}}, {}},
        // German in the per-cent mode: the percentage under its own heading.
        {"modo PR in tedesco", {}, {{"PL/PL", "PR"}},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 3; },
         {{"lblINT9d", {"Zu belasten (Rich.) mt"}}}, {"lbldato17"}},
        // The Spanish code prints the Italian design with the variants of
        // the modes: the lot heading, the per-cent heading, yard lengths.
        {"spagnolo con partita, percentuale e yarde", {{"lblGRAVL", "Varnelli"}}, {{"PL/PL", "PR"}},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.lingua = 4;
             p.cmbyarde.nuova = 2;
         },
         {{"lblINT3", {"Partita"}},
          {"lblINT9d", {"%"}},
          {"lblINT5", {"Lung. dichiar. (Declared Length yds)"}},
          {"lblINT7", {"Differenza in  lunghezza   (Lenght Difference)"}},
          {"lblINT10", {"Metri Netti (Net Lenght mt)"}},
          {"Field277", {"Difetti (faults) / 100 yds"}}},
         {}},
        {"spagnolo a punti", {{"lblpt", "PUNTI"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 4; },
         {{"lblINT8", {"PUNTI (points)"}}, {"Field277", {"Punti (points) / 100 mt"}}}, {}},
        // German names the density in its own words, in metres only; a
        // points mode keeps the points heading, yards the yard heading.
        {"tedesco: densita in metri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 3; },
         {{"Field277", {"Fehler auf (difetti) 100 mt"}}, {"lblINT8", {"ART UND FEHLER ANZAHL (DIFETTI)"}}}, {}},
        {"tedesco a punti", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 3; },
         {{"Field277", {"Punti (points) / 100 mtQ"}}, {"lblINT8", {"ART UND FEHLER ANZAHL (DIFETTI)"}}}, {}},
        {"tedesco in yarde", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) {
             o.lingua = 3;
             p.cmbyarde.nuova = 2;
         },
         {{"Field277", {"Difetti (faults) / 100 yds"}}, {"lblINT10", {"Netto yds (Lunghezza netta)"}}}, {}},
        // English over the lot mode: the language's caption.
        {"inglese con partita", {{"lblGRAVL", "Varnelli"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 1; },
         {{"lblINT3", {"Manufacturer Piece N° (N° pezza produttore)"}}}, {}},
        // No declared metres on the order's pieces: the delivery-note
        // metres (300) stand for them and the difference is taken on them.
        {"dichiarato dalla bolla", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 if (p.dispo == u"2300045"_s)
                     p.dichiarati = 0;
         },
         {{"dtot5", {"300", "200"}}, {"dtot7", {"122", "10"}}, {"dtot7b", {"40,67", "5"}}}, {}},
        // Neither declared nor delivery-note metres: no difference and no
        // percentage, in metres and in yards alike.
        {"nessun dichiarato in metri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi) {
                 p.dichiarati = 0;
                 p.extra[u"KQ01_MT_CARICO"_s] = DbValue(Amount());
             }
         },
         {}, {"dtot7", "dtot7b"}},
        {"nessun dichiarato in yarde", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             p.cmbyarde.nuova = 2;
             for (PezzoFixturePL &pz : pezzi) {
                 pz.dichiarati = 0;
                 pz.extra[u"KQ01_MT_CARICO"_s] = DbValue(Amount());
             }
         },
         {}, {"dtot7", "dtot7b"}},
        // The per-cent mode takes the difference against the delivery-note
        // metres even when there are none; its percentage then stays empty.
        // The list's delivery-note metres grouped by thousands, and its
        // difference and percentage against them (368 m checked).
        {"modo PR: la lista contro i metri da bolla", {}, {{"PL/PL", "PR"}},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 p.extra[u"KQ01_MT_CARICO"_s] =
                     DbValue(*Amount::fromDouble(p.dispo == u"2300045"_s ? 1000 : 234.5));
         },
         {{"ptot5", {"1.234,50"}}, {"ptot7", {"866,5"}}, {"ptot7b", {"70,19"}}}, {}},
        {"modo PR senza metri da bolla", {}, {{"PL/PL", "PR"}},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 p.extra[u"KQ01_MT_CARICO"_s] = DbValue(Amount());
         },
         {{"dtot7", {"-178", "-190"}}}, {"dtot7b"}},
        // Non-standard grades with no graded metres: the scrap line alone.
        {"scelte non standard senza metri di scelta", {{"lblscpers", "PERS"}}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 p.prog += 9000;
         },
         {{"txttotqti", {"Scarto", "Scarto"}}, {"txttotqt", {"      178,00", "      190,00"}}},
         {"txttotqtn"}},
        // The per-cent mode names the declared line alike in English.
        {"modo PR in inglese", {}, {{"PL/PL", "PR"}},
         [](ParametriPL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.lingua = 1; },
         {{"Field321", {"Tot.Dic.", "Tot.Dic."}}, {"Field276", {"Tot.Quality"}}}, {}},
        // No weighed piece: both mean weights of the list read 0.
        {"nessuna pezza pesata", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 p.peso = 0;
         },
         {{"Field314", {"0"}}, {"Field315", {"0"}}}, {"Field313"}},
        // A customer order of two work orders neither of which has its
        // received metres recorded has received none: no 0 for them.
        {"un ordine di due disposizioni senza metri caricati", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi) {
                 p.extra[u"KQ01_ORDINE"_s] = u"ORD1"_s;
                 p.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             }
         },
         {{"Field308", {"4"}}}, {"mtdicpl"}},
        // No declared metres on the list: no difference, no percentage.
        {"lista senza metri dichiarati", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 p.dichiarati = 0;
         },
         {{"ptot5", {"0"}}}, {"ptot7", "ptot7b"}},
        // A work order in yards, then one in metres, in one run: each
        // heading takes its own work order's unit, and the list's totals
        // the last heading's.
        {"yarde poi metri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &pezzi) {
             for (PezzoFixturePL &p : pezzi)
                 p.extra[u"KQ01_FLAG2"_s] = p.dispo == u"2300045"_s ? u"Y"_s : u"M"_s;
         },
         {{"Field198", {"yds", "mt"}},
          {"lblINT5", {"Lung. dichiar. (Declared Length yds)", "Lung. dichiar. (Declared Length mt)"}},
          {"Field277", {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 mt"}},
          {"TotMtPKL", {"368,00"}}},
         {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneSvnPL();
        OpzioniFixturePL o;
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
        if (c.prepara)
            c.prepara(e.parametri, o, pezzi);
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, u"Text"_s, testo));
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

// The portal name and the list's barcode are never stale ones: without a
// readable date the list has neither; a long number is kept whole; a list
// dated 1 January 1900 is dated.
TEST(PackingListSvn, NomeDelPdfPortale)
{
    const struct {
        const char *data;
        const char *numero;
        const char *atteso;
        QStringList barre;
        const char *codiceBarre = "s";
    } casi[] = {
        {"", "123", "/portale/PKL2023-000123.pdf", {u"230000123"_s}},
        {"", "1234567", "/portale/PKL2023-1234567.pdf", {u"231234567"_s}},
        {"", "12345678", "/portale/PKL2023-12345678.pdf", {u"232345678"_s}},
        {"31/02/2023", "123", "", {}},
        {"01/01/1900", "123", "/portale/PKL1900-000123.pdf", {u"000000123"_s}},
        // No date at all: the heading and the portal name date the list the
        // day it prints; the barcode, which would name that year's list 123,
        // is left out.
        {nullptr, "123", "/portale/PKL2024-000123.pdf", {}},
        // The barcode key is "s" exactly: in capitals no barcode.
        {"", "123", "/portale/PKL2023-000123.pdf", {}, "S"},
    };
    for (const auto &c : casi) {
        EsecuzionePL e = esecuzioneSvnPL();
        e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        if (c.data)
            o.dataTesto = QString::fromLatin1(c.data);
        else
            o.data = QDate();
        o.numero = QString::fromLatin1(c.numero);
        const Document &doc = e.esegui({{"Portale/PKL", "/portale/PKL"}, {"Varie/BCBolla", c.codiceBarre}}, o, pezziSvnPL());
        EXPECT_EQ(e.parametri.txtPdfPortale, QString::fromLatin1(c.atteso)) << c.data << c.numero;
        QStringList barre;
        for (const auto *b : itemsOf(doc, u"bcode1"_s))
            barre << b->text;
        EXPECT_EQ(barre, c.barre) << c.data << c.numero;
    }
}

// The heading's logo is the program folder's logo.jpg whatever logo the
// customer has, and none without the file; the customer's logo is not
// looked up, so a look-up that would fail does not stop the list.
TEST(PackingListSvn, LogoDellaCartellaDelProgramma)
{
    const struct {
        const char *nome;
        bool logoJpg;
        bool letturaFallita; // reading the customer's logo fails
        int larghezza;       // of the picture printed, 0 for none
    } casi[] = {
        {"logo.jpg, cliente con il suo logo", true, false, 8},
        {"senza logo.jpg", false, false, 0},
        {"lettura del logo del cliente non riuscita", true, true, 8},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        auto immagine = [&](const QString &nome, int larghezza) {
            QImage img(larghezza, 4, QImage::Format_RGB32);
            img.fill(Qt::red);
            const QString percorso = cartella.filePath(nome);
            EXPECT_TRUE(img.save(percorso, "PNG"));
            return percorso;
        };
        if (c.logoJpg)
            immagine(u"logo.jpg"_s, 8);
        const QString delCliente = immagine(u"cliente.jpg"_s, 24);
        EsecuzionePL e = esecuzioneSvnPL();
        const bool fallita = c.letturaFallita;
        e.ritocca = [&](ServiziPL &s) {
            s.cartellaProgramma = cartella.path();
            s.logoCliente = [fallita, delCliente](const QString &) -> QString {
                if (fallita)
                    throw std::runtime_error("Lettura del logo del cliente non riuscita");
                return delCliente;
            };
        };
        const Document &doc = e.esegui({}, {}, pezziSvnPL());
        ASSERT_EQ(doc.pageCount(), 2);
        for (const draw::Page &pagina : doc.pages) {
            int w = 0;
            for (const draw::Item &it : pagina.items)
                if (it.control == u"Image1"_s && !it.image.isNull())
                    w = it.image.width();
            EXPECT_EQ(w, c.larghezza);
        }
    }
}

// Look-ups of the standard list whose answers this list never prints: a
// read that fails does not stop it.
TEST(PackingListSvn, LettureCheLaListaNonStampa)
{
    const struct {
        const char *nome;
        std::map<QString, QString> impostazioni;
        std::function<void(ServiziPL &)> guasta;
    } casi[] = {
        {"numerazione delle pezze del cliente", {{"Zerirad/IdPezza", "generale"}},
         [](ServiziPL &s) {
             s.numerazioneCliente = [](const QString &) -> QString {
                 throw std::runtime_error("Lettura della numerazione delle pezze del cliente non riuscita");
             };
         }},
        {"stabilità al lavaggio della WJ", {{"PL/PL", "WJ"}},
         [](ServiziPL &s) {
             s.lavaggio = [](const QString &) -> QString {
                 throw std::runtime_error("Lettura della stabilità al lavaggio non riuscita");
             };
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneSvnPL();
        e.ritocca = c.guasta;
        e.esegui(c.impostazioni, {}, pezziSvnPL());
        EXPECT_EQ(e.t("LBLPEZZA").size(), 4);
    }
}

TEST(PackingListSvn, PezzaMadre)
{
    const struct {
        const char *dispo, *prog, *riferimento, *idPezza, *atteso;
    } casi[] = {
        {"2101234", "3", "4711", "generale", "000004711"},
        {"2101234", "3", "AB12", "generale", "000000000"},
        {"2101234", "3", " 47 11x", "generale", "000004711"},
        {"2101234", "3", "1234567890", "generale", "234567890"},
        {"2101234", "3", "4711", "Generale", "1234-3"},
        {"2101234A", "12", "4711", "", "1234A-12"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(pezzaMadrePL(QString::fromLatin1(c.dispo), QString::fromLatin1(c.prog),
                               QString::fromLatin1(c.riferimento), QString::fromLatin1(c.idPezza)),
                  QString::fromLatin1(c.atteso))
            << c.riferimento << " " << c.idPezza;
}

// A work order of eight custom grades lists nine lines (with the scrap
// line): its block grows and pushes the received metres and the totals row
// below it instead of printing over them; the next work order, of one
// grade, is laid out as designed again.
TEST(PackingListSvn, BloccoDiMolteScelteProprie)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 8; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {{u"KQ01_ORDINE"_s, u"ORD1"_s}}});
    pezzi.push_back({"2300046A", "C1", 1, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {{u"KQ01_ORDINE"_s, u"ORD2"_s}}});
    EsecuzionePL e = esecuzioneSvnPL();
    ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
    const Document &doc = e.esegui({}, {}, pezzi);
    const auto blocchi = itemsOf(doc, u"txttotqt"_s), bolla = itemsOf(doc, u"Field321"_s),
               totali = itemsOf(doc, u"Field291"_s);
    ASSERT_EQ(blocchi.size(), 2u);
    ASSERT_EQ(bolla.size(), 2u);
    ASSERT_EQ(totali.size(), 2u);
    EXPECT_EQ(blocchi[0]->text.count(u'\r'), 8);
    EXPECT_LE(blocchi[0]->box.top + blocchi[0]->box.height, bolla[0]->box.top);
    EXPECT_LE(bolla[0]->box.top + bolla[0]->box.height, totali[0]->box.top);
    // As designed: the received metres 828 twips under the block's top.
    EXPECT_EQ(bolla[1]->box.top - blocchi[1]->box.top, 828);
}

} // namespace
