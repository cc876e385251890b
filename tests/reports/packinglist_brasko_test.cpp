// The Braskelli packing list and the WJ variant of the standard list on the
// small list of the layout tests: two work orders, dye lots B1 and B2 of the
// first and C1 of the second, four pieces with commercial metres, comments,
// the supplier's piece number and the spirality.
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorvadorvawj.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// Gross 98, 50, 30 (work order 2300045) and 190 (2300046A); commercial 95,
// 50, 27,5 and 186.
std::vector<PezzoFixturePL> pezziBraskoPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const double commerciali[] = {95, 50, 27.5, 186};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", "Pezza corta"};
    const char *spirale[] = {"2", "1", "", "3"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].commerciali = commerciali[i];
        pezzi[i].commento = QString::fromUtf8(commenti[i]);
        pezzi[i].extra = {{u"KQ02_test5"_s, DbValue(QString::fromLatin1(spirale[i]))}};
    }
    return pezzi;
}

EsecuzionePL esecuzioneBraskoPL(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLBrasko>();
    return e;
}

EsecuzionePL esecuzioneWJPL(int tab = 2)
{
    EsecuzionePL e(tab);
    e.layout = std::make_unique<ActPLDorvaDorvaWJ>();
    return e;
}

// The list's totals row 283 twips into its band, placed against the
// barcode (6236 across, 709 down): each total inside its column of the
// table's grid, the band's rules down to the barcode; the gross less
// commercial metres only in the Braskelli list.
void controllaRigaListaPL(const rpt::Document &doc, bool brasko)
{
    const auto codice = itemsOf(doc, u"bcode1"_s);
    ASSERT_EQ(codice.size(), 1u);
    const struct {
        const char *nome;
        rpt::Tw sinistra, alto, larghezza, altezza;
        bool soloBrasko;
    } celle[] = {
        {"Field305", 383, 283, 1034, 284, false},  {"Field309", 1417, 283, 709, 284, false},
        {"ptot5", 3969, 283, 566, 284, false},     {"TotMtPKL", 4535, 283, 709, 142, false},
        {"ptot7", 5244, 283, 567, 284, false},     {"ptot8", 6520, 283, 283, 284, false},
        {"ptot8e", 7795, 283, 284, 284, false},    {"ptot9", 8787, 283, 426, 284, false},
        {"totct", 9213, 283, 425, 284, true},      {"ptot10", 10205, 283, 567, 284, false},
        {"Field315", 14740, 283, 567, 284, false}, {"Field314", 15307, 283, 567, 284, false},
        {"ptot15", 15874, 283, 467, 284, false},   {"LineLista1", 383, 0, 15958, 0, false},
        {"LineLista2", 383, 709, 15958, 0, false}, {"LineListaColonna2", 1417, 0, 0, 709, false},
        {"LineListaColonna13", 7654, 0, 0, 709, false}, {"LineListaColonna30", 16341, 0, 0, 709, false},
    };
    for (const auto &c : celle) {
        if (c.soloBrasko && !brasko)
            continue;
        SCOPED_TRACE(c.nome);
        const auto v = itemsOf(doc, QString::fromLatin1(c.nome));
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0]->box.left - codice[0]->box.left, c.sinistra - 6236);
        EXPECT_EQ(v[0]->box.top - codice[0]->box.top, c.alto - 709);
        EXPECT_EQ(v[0]->box.width, c.larghezza);
        EXPECT_GE(v[0]->box.height, c.altezza); // a field grows to hold its text
    }
    const auto didascalia = itemsOf(doc, u"Field305"_s);
    const auto lordi = itemsOf(doc, u"TotMtPKL"_s);
    ASSERT_EQ(didascalia.size(), 1u);
    ASSERT_EQ(lordi.size(), 1u);
    EXPECT_FALSE(didascalia[0]->font.bold);
    EXPECT_TRUE(lordi[0]->font.bold);
}

QStringList righe(const QString &testo)
{
    QStringList r = testo.split(u'\r');
    for (QString &s : r)
        s = s.trimmed();
    return r;
}

TEST(PackingListBrasko, RegistratiPerNomeDiClasse)
{
    registerPackingListLayouts();
    const std::pair<const char *, const char *> casi[] = {{"actPLBrasko", "Packing-List Braskelli"},
                                                          {"actPLDorvaDorvaWJ", "Packing-List WJ"}};
    for (const auto &[classe, caption] : casi) {
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
        ASSERT_TRUE(layout) << classe;
        EXPECT_EQ(layout->caption, QString::fromLatin1(caption));
        EXPECT_TRUE(layout->trySet(u"DataControl1"_s, u"Source"_s, u"SELECT 1"_s));
        EXPECT_NE(FormRegistry::instance().createLayout(QString::fromLatin1(classe)).get(), layout.get());
    }
    EXPECT_NE(dynamic_cast<ActPLBrasko *>(FormRegistry::instance().createLayout(u"actPLBrasko"_s).get()), nullptr);
    EXPECT_NE(dynamic_cast<ActPLDorvaDorvaWJ *>(FormRegistry::instance().createLayout(u"actPLDorvaDorvaWJ"_s).get()),
              nullptr);
}

// The controls the runner's switch stages name for the full layouts: the
// Braskelli list carries those of the standard list but the per-100 column,
// and its comment line; the WJ list those of the standard list.
TEST(PackingListBrasko, NomiDeiControlliDegliInterruttori)
{
    const QStringList comuni = QStringLiteral(
        "Field307 lbldato23b lbldato5 lblINT4 Field322 Field323 lblpt lblscpers lblGRAVL lbldato4 lblINT3 "
        "grpBagnoFooter txttotqti Field276 txttotqt txttotqtn lbldato6 lblINT5 mtdicpl dtot5 ptot5 TOT5 Tot7 Tot7b "
        "lbldato7 lblINT6 TotMtPKL dtot6 lbldato8 lbldato9 lblINT7 Field198 Field199 dtot7 ptot7 dtot7b ptot7b "
        "lblINT8 lblINT16 lblINT17 lblINT18 lblINT19 Field205 lbldato10 lbldato11 lbldato12 lbldato13 lbldato14 "
        "Tot8 Tot8b Tot8c Tot8d Tot8e dtot8 dtot8b dtot8c dtot8d dtot8e ptot8 ptot8b ptot8c ptot8d ptot8e "
        "lblINT9 lblINT9b lblINT9c lblINT9d Tot9 FldPerBon lbldato15 lbldato16 lbldato17 lbldato18 lblINT10 "
        "txtTOTQn Tot10 lblINT11 lblINT20 lblINT21 lbldato19 lbldato20 lblINT12 lblINT22 lblINT23 lbldato21 "
        "lbldato22 lblINT13 lblint13b lblint13c lblINT14 lblINT24 lblINT25 lblINT26 Field250 Field251 Field221 "
        "lbldato24 lbldato25 lbldato26 Field313 Field314 Field315 lbldato27 lblINT15 tot15 ptot15 lbltesta32 "
        "Field162 Image1 lblintesta lbldata fldDATA lbldispo KQ01_COD_NUMERO_KQ02 lbltesta KQ01_NOTEPL Field275 "
        "lbltesta19 lbldato3 lblINT2 GroupFooter1")
                                  .split(u' ');
    const struct {
        const char *classe;
        QStringList presenti, assenti;
    } casi[] = {
        {"actPLBrasko", comuni + QStringList{"fldNote"}, {"Field277", "lbldato14b", "Field306", "txtnote"}},
        {"actPLDorvaDorvaWJ", comuni + QStringList{"Field277", "lbldato14b"}, {"fldNote", "Field306", "txtnote"}},
    };
    registerPackingListLayouts();
    for (const auto &c : casi) {
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(layout);
        for (const QString &n : c.presenti)
            EXPECT_TRUE(layout->trySet(n, u"Visible"_s, u"True"_s)) << c.classe << " " << n.toStdString();
        for (const QString &n : c.assenti)
            EXPECT_FALSE(layout->trySet(n, u"Visible"_s, u"True"_s)) << c.classe << " " << n.toStdString();
    }
}

// The layout column of the caption tables is what the Braskelli heading
// shows as designed: the captions the other languages keep.
TEST(PackingListBrasko, CaptionDelDisegnoComeNelleTabelle)
{
    ActPLBrasko layout;
    const CaptionTestataPerClientePL &t = captionTestataPerClientePL();
    for (const auto *voci : {&t.titoli, &t.primoPassaggio, &t.colonne, &t.colonneMetri, &t.secondoPassaggio})
        for (const SezioniPlVoce &v : *voci)
            EXPECT_EQ(layout.text(QString::fromLatin1(v.nome)), QString::fromUtf8(v.testi[0])) << v.nome;
    EXPECT_EQ(layout.text(u"Field327"_s), "N.PZ. FOR.");
    EXPECT_EQ(layout.text(u"Field329"_s), "Spir.");
}

// Totals by hand. Dye lots: B1 declared 150, gross 98 + 50, commercial 145,
// allowance 1,5, defects P 1 M 1 G 1; B2 declares nothing, gross 30,
// commercial 27,5, allowance 0,5, P 2 C 1; C1 declared 200, gross 190,
// commercial 186, allowance 2, G 2. Every total is the sum of the columns.
TEST(PackingListBrasko, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneBraskoPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziBraskoPL());
    // Each work order on a page of its own; the list's totals at the foot
    // of the second one's (the work order's weights stand in its totals
    // row, not below the footer where they pushed the totals to a page of
    // their own).
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    // A row is 225 twips; one with a comment grows to the comment's line.
    const auto pezze = itemsOf(doc, u"LBLPEZZA"_s);
    const auto bagni = itemsOf(doc, u"Field262"_s);
    ASSERT_EQ(pezze.size(), 4u);
    ASSERT_FALSE(bagni.empty());
    EXPECT_EQ(bagni.front()->box.top - pezze[1]->box.top, 225);
    EXPECT_GT(pezze[1]->box.top - pezze[0]->box.top, 225);

    // Rows: gross less commercial beside the allowance, the commercial metres,
    // the supplier's piece number and the spirality, the comment below.
    EXPECT_EQ(e.t("lbldato16"), (QStringList{"3,00", "0,00", "2,50", "4,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"1,50", "0,00", "0,50", "2,00"}));
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
    EXPECT_EQ(e.t("Field323"), (QStringList{"7", "7", "7", "7"}));
    EXPECT_EQ(e.t("Field328"), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(e.t("fldNote"), (QStringList{"Macchia al bordo", "Fuori tono", "Pezza corta"}));
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));

    // Dye lots.
    EXPECT_EQ(e.t("Field262"), (QStringList{"Tot.Bagno", "Tot.Bagno", "Tot.Bagno"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot8c"), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"145", "27,5", "186"}));
    EXPECT_EQ(e.t("totcb"), (QStringList{"3,00", "2,50", "4,00"}));
    // 1,5 of 148, 0,5 of 30, 2 of 190.
    EXPECT_EQ(e.t("pbb"), (QStringList{"1,01", "1,67", "1,05"}));
    EXPECT_EQ(righe(e.t("txtTOTQ").value(0)), (QStringList{"98,00", "50,00", "0,00"}));
    EXPECT_EQ(righe(e.t("txtTOTQn").value(0)), (QStringList{"96,50", "50,00", "0,00"}));

    // Work orders.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178", "190"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8"), (QStringList{"3", "0"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"172,5", "186"}));
    EXPECT_EQ(e.t("totcd"), (QStringList{"5,50", "4,00"}));
    EXPECT_EQ(e.t("flbmbon"), (QStringList{"1,12", "1,05"})); // 2 of 178, 2 of 190
    EXPECT_EQ(e.t("Field313").value(0), "150");                // 150,5 halves to even
    EXPECT_EQ(righe(e.t("txttotqt").value(0)), (QStringList{"128,00", "50,00", "0,00", "0,00"}));
    EXPECT_EQ(righe(e.t("txttotqtn").value(0)), (QStringList{"126,00", "50,00", "0,00"}));
    EXPECT_EQ(e.t("txttotqti").value(0), u"Q 1 \rQ 2 \rQ 3\rScarto"_s);

    // The list: 368 gross against 350 declared, 358,5 commercial.
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
    EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8c"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"358,5"});
    EXPECT_EQ(e.t("totct"), QStringList{"9,50"});
    EXPECT_EQ(e.t("flbmbonp"), QStringList{"1,09"}); // 4 of 368
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    const auto barre = itemsOf(doc, u"bcode1"_s);
    ASSERT_EQ(barre.size(), 1u);
    EXPECT_EQ(barre.front()->text, "230000045");
    EXPECT_TRUE(e.t("txtnote").isEmpty());

    controllaRigaListaPL(doc, true);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_brasko.txt"_s), rpt::dump(doc)));
}

struct CasoLinguaBraskoPL {
    int lingua; // the customer's
    QString titolo, cliente, colonna, altezza, bonificoPerc, bagno, scelte, dispo, righeDispo;
};

// Only English, French and German have captions of their own: Spanish keeps
// the layout's, as Italian does, in the heading and in the footers.
TEST(PackingListBrasko, TestiPerLingua)
{
    const CasoLinguaBraskoPL casi[] = {
        {0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "N° di controllo (Inspection N°)",
         "Altezza tot. (Overall Widht)", "%", "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3", "Tot.Scelta",
         "Q 1 \rQ 2 \rQ 3\rScarto"},
        {1, "INSPECTION SUMMARY REPORT (PACKING LIST)", "CLIENT (cliente)", "Inspection Piece (N° di controllo)",
         "Overall Width (Altezza totale)", "%", "Tot. Shade", "T.Sh.q1\rT.Sh.q2\rT.Sh.q3", "Tot.Quality",
         "T.Sh.q1\rT.Sh.q2\rT.Sh.q3"},
        {2, "Recapitulation du controle (PACKINGLIST)", "CLIENT (cliente)", "N.Rouleau (N° di controllo)",
         "Laize Totale (Altezza totale)", "%", "Tot.Bain", "t.bain.q1\rt.bain.q2\rt.bain.q3", "Tot.Qualité",
         "t.bain.q1\rt.bain.q2\rt.bain.q3"},
        {3, "KONTROLLE BERICHT (PACKING LIST)", "KUNDE (cliente)", "Stück Nummer (N° di controllo)",
         "Aussenbreite   (Altezza totale)", "Zu belasten (Rich.) mt", "Summe Farbpartie",
         "G.Farb.q1\rG.Farb.q2\rG.Farb.q3", "Qualitatsstandard", "G.Farb.q1\rG.Farb.q2\rG.Farb.q3\rAusfall"},
        {4, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "N° di controllo (Inspection N°)",
         "Altezza tot. (Overall Widht)", "%", "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3", "Tot.Scelta",
         "Q 1 \rQ 2 \rQ 3\rScarto"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        EsecuzionePL e = esecuzioneBraskoPL();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbltesta").value(0), c.titolo);
        EXPECT_EQ(e.t("lbltesta1").value(0), c.cliente);
        EXPECT_EQ(e.t("lblINT1").value(0), c.colonna);
        EXPECT_EQ(e.t("lblINT11").value(0), c.altezza);
        EXPECT_EQ(e.t("lblINT9d").value(0), c.bonificoPerc);
        EXPECT_EQ(e.t("Field262").value(0), c.bagno);
        EXPECT_EQ(e.t("txttotqi").value(0), c.scelte);
        EXPECT_EQ(e.t("Field276").value(0), c.dispo);
        EXPECT_EQ(e.t("txttotqti").value(0), c.righeDispo);
        EXPECT_EQ(e.t("lblINT10").value(0), c.lingua == 3   ? "Netto Mt (Lunghezza netta)"
                                            : c.lingua == 1 ? "Net Length (Lunghezza netta) mt"
                                            : c.lingua == 2 ? "Mts net (Lunghezza netta) mt"
                                                            : "Metri Netti (Net Lenght mt)");
        // The German allowance caption replaces the "%": no percentage then,
        // for the work order nor for the list.
        EXPECT_EQ(e.t("flbmbon").isEmpty(), c.lingua == 3);
        EXPECT_EQ(e.t("flbmbonp").isEmpty(), c.lingua == 3);
    }
}

// A work order in Italian after one in German prints the design captions,
// not the German ones; the language combo decides for every work order.
TEST(PackingListBrasko, OgniTestataParteDalleCaptionDelDisegno)
{
    EsecuzionePL e = esecuzioneBraskoPL();
    OpzioniFixturePL o;
    o.linguaDispo = {{"2300045", 3}, {"2300046A", 4}};
    e.esegui({}, o, pezziBraskoPL());
    EXPECT_EQ(e.t("lblINT9c"), (QStringList{"des Lieferantes (Conc.) mt", "Da Coc."}));
    EXPECT_EQ(e.t("lbltesta34"), (QStringList{"Saison  (stagione)", "Stagione (season):"}));

    EsecuzionePL combo = esecuzioneBraskoPL(3);
    combo.parametri.cmbLingua = {3, 2}; // the reprint side's wins, whatever the tab
    combo.esegui({}, o, pezziBraskoPL());
    EXPECT_EQ(combo.t("lbltesta"), (QStringList{"INSPECTION SUMMARY REPORT (PACKING LIST)",
                                                "INSPECTION SUMMARY REPORT (PACKING LIST)"}));
}

// In yards the lengths of rows and totals are converted once, from metres;
// the scrap line stays in metres; the Italian net heading keeps "mt".
// 98 m = 107,22 yd, 95 m = 103,94 yd, 148 m = 161,93 yd, 145 m = 158,64 yd.
TEST(PackingListBrasko, MetriOYarde)
{
    EsecuzionePL e = esecuzioneBraskoPL();
    e.parametri.cmbyarde.nuova = 2;
    e.esegui({}, {}, pezziBraskoPL());
    EXPECT_EQ(e.t("lbldato7").value(0), "107,22");
    EXPECT_EQ(e.t("lbldato18").value(0), "103,94");
    EXPECT_EQ(e.t("lbldato16").value(0), "3,28"); // 3 m
    EXPECT_EQ(e.t("Tot6").value(0), "161,93");
    EXPECT_EQ(e.t("Tot10").value(0), "158,64");
    EXPECT_EQ(e.t("totcb").value(0), "3,29");
    EXPECT_EQ(e.t("Tot7b").value(0), "1,33"); // from metres
    EXPECT_EQ(e.t("lblINT5").value(0), "Lung. dichiar. (Declared Length yds)");
    EXPECT_EQ(e.t("lblINT10").value(0), "Metri Netti (Net Lenght mt)");
    EXPECT_EQ(e.t("Field198").value(0), "yds");
    EXPECT_EQ(e.t("ptot10"), QStringList{"392,23"}); // 358,5 m
    EXPECT_EQ(e.t("totct"), QStringList{"10,40"});    // 402,63 less 392,23

    // The reprint tab reads its own unit combo.
    EsecuzionePL r = esecuzioneBraskoPL(3);
    r.parametri.cmbyarde = {2, 0};
    r.esegui({}, {}, pezziBraskoPL());
    EXPECT_EQ(r.t("lbldato18").value(0), "95");
}

struct CasoOpzioneBraskoPL {
    const char *nome;
    int tab;
    std::function<void(ParametriPL &)> prepara;
    QStringList lbldato15, tot9, netti1, lbldato14;
    QString ptot8e;
    bool scelteProprie = false;
};

// The Braskelli rows and totals are the columns': "sc.1 = bon.0" acts on the
// work order's standard grade lines only (the customer's own grades keep
// their net metres); general defects count on the tab in front.
TEST(PackingListBrasko, Scelta1SenzaBonificoEDifettiGenerici)
{
    const CasoOpzioneBraskoPL casi[] = {
        {"nessuna", 2, nullptr, {"1,50", "0,00"}, {"1,50", "0,50", "2,00"}, {"126,00", "188,00"}, {"1", "2", "3", "2"}, "8"},
        {"scelta 1 senza bonifico", 2, [](ParametriPL &p) { p.nobon1sc.nuova = 1; }, {"1,50", "0,00"},
         {"1,50", "0,50", "2,00"}, {"128,00", "190,00"}, {"1", "2", "3", "2"}, "8"},
        {"scelta 1 senza bonifico, scelte proprie", 2, [](ParametriPL &p) { p.nobon1sc.nuova = 1; },
         {"1,50", "0,00"}, {"1,50", "0,50", "2,00"}, {"126,00", "188,00"}, {"1", "2", "3", "2"}, "8", true},
        {"scelta 1 solo sull'altro lato", 3, [](ParametriPL &p) { p.nobon1sc.nuova = 1; }, {"1,50", "0,00"},
         {"1,50", "0,50", "2,00"}, {"126,00", "188,00"}, {"1", "2", "3", "2"}, "8"},
        {"difetti generici", 2, [](ParametriPL &p) { p.chkDifGen.nuova = 1; }, {"1,50", "0,00"},
         {"1,50", "0,50", "2,00"}, {"126,00", "188,00"}, {"3", "2", "4", "6"}, "15"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneBraskoPL(c.tab);
        if (c.prepara)
            c.prepara(e.parametri);
        if (c.scelteProprie)
            e.layout->setText(u"lblscpers"_s, u"PERS"_s);
        std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
        pezzi[3].scelta = 1; // the second work order in grade 1 too
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato15").mid(0, 2), c.lbldato15);
        EXPECT_EQ(e.t("Tot9"), c.tot9);
        QStringList netti1;
        for (const QString &t : e.t("txttotqtn"))
            netti1 << righe(t).value(0);
        EXPECT_EQ(netti1, c.netti1);
        EXPECT_EQ(e.t("lbldato14"), c.lbldato14);
        EXPECT_EQ(e.t("ptot8e"), QStringList{c.ptot8e});
    }
}

struct CasoImpostazioniBraskoPL {
    const char *nome;
    std::map<QString, QString> impostazioni;
    int cmbyarde;
    QStringList tot7, dtot7, dtot7b, ptot5, ptot7;
    std::map<QString, DbValue> extra = {};
    QStringList nascosti = {}; // captions the runner hides
};

// [PL] DIFMT "INV": gross less declared at every level. [PL] PL "PR": the
// work orders' loaded metres (300 each) as the declared total, the
// difference against them; in yards the list's loaded metres are converted
// once (600 m = 656,46 yd), never the already converted sum again (a dye lot
// without declared metres has no difference: its yards read 0).
TEST(PackingListBrasko, ImpostazioniDellaPostazione)
{
    const CasoImpostazioniBraskoPL casi[] = {
        {"nessuna", {}, 0, {"2", "10"}, {"-28", "10"}, {"-18,67", "5"}, {"350"}, {"-18"}},
        {"differenza invertita", {{"PL/DIFMT", "INV"}}, 0, {"-2", "-10"}, {"28", "-10"}, {"18,67", "-5"}, {"350"},
         {"18"}},
        {"metri caricati", {{"PL/PL", "PR"}}, 0, {"2", "10"}, {"122", "110"}, {"40,67", "36,67"}, {"600,00"}, {"232"}},
        {"metri caricati in yarde", {{"PL/PL", "PR"}}, 2, {"2,19", "0", "10,94"}, {"133,48", "120,35"},
         {"40,67", "36,67"}, {"656,46"}, {"253,83"}},
        // Without loaded metres the difference is the gross metres short,
        // and there is nothing to take a percentage of.
        {"metri caricati a zero", {{"PL/PL", "PR"}}, 0, {"2", "10"}, {"-178", "-190"}, {}, {"0,00"}, {},
         {{u"KQ01_MT_CARICO"_s, DbValue(Amount())}}},
        // Nothing declared and nothing loaded: no difference and no
        // percentage; in yards an emptied difference converts to 0.
        {"niente dichiarato ne' caricato, in yarde", {}, 2, {"0", "0", "0"}, {"0", "0"}, {}, {"0"}, {"0"},
         {{u"KQ01_MT_CARICO"_s, DbValue(Amount())}, {u"KQ02_MT_DICHIAR"_s, DbValue(Amount())}}},
        // The allowance in per cent takes the third allowance column only
        // where the runner left the column.
        {"metri caricati con i bonifici nascosti", {{"PL/PL", "PR"}}, 0, {"2", "10"}, {"122", "110"},
         {"40,67", "36,67"}, {"600,00"}, {"232"}, {}, {"lblINT9d"}},
        // The variant is named in capitals only.
        {"metri caricati in minuscolo", {{"PL/PL", "pr"}}, 0, {"2", "10"}, {"-28", "10"}, {"-18,67", "5"}, {"350"},
         {"-18"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneBraskoPL();
        e.parametri.cmbyarde.nuova = c.cmbyarde;
        for (const QString &n : c.nascosti)
            ASSERT_TRUE(e.layout->trySet(n, u"Visible"_s, false));
        OpzioniFixturePL o;
        o.extra = c.extra;
        o.extra[u"KQ02_PERCBON"_s] = DbValue(*Amount::fromDouble(1.5));
        e.esegui(c.impostazioni, o, pezziBraskoPL());
        EXPECT_EQ(e.t("Tot7"), c.tot7);
        EXPECT_EQ(e.t("dtot7"), c.dtot7);
        EXPECT_EQ(e.t("dtot7b"), c.dtot7b);
        EXPECT_EQ(e.t("ptot5"), c.ptot5);
        EXPECT_EQ(e.t("ptot7"), c.ptot7);
        const auto variante = c.impostazioni.find(u"PL/PL"_s);
        const bool pr = variante != c.impostazioni.end() && variante->second == "PR";
        EXPECT_EQ(e.t("Field321").value(0), pr ? "Tot.Dic." : "Mt. da bolla");
        EXPECT_EQ(e.t("lbldato17").isEmpty(), pr);
        EXPECT_EQ(e.t("FldPerBon").isEmpty(), !pr || c.nascosti.contains(u"lblINT9d"_s));
    }
}

// A dye lot without allowance, or without gross metres, has no allowance
// percentage to divide: "0,00".
TEST(PackingListBrasko, PercentualeDelBonificoDelBagnoSenzaDivisore)
{
    const struct {
        double lordi, bonifico;
        const char *atteso;
    } casi[] = {{98, 0, "0,00"}, {0, 1.5, "0,00"}, {98, 1.5, "1,53"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.atteso);
        EsecuzionePL e = esecuzioneBraskoPL();
        e.esegui({}, {}, {{"2300045", "B1", 1, 1, 100, c.lordi, 0, 0, 0, 0, 0, c.bonifico, 0, 0, 0}});
        EXPECT_EQ(e.t("pbb"), QStringList{QString::fromLatin1(c.atteso)});
    }
}

// "alt.inferiori" caps the measured widths in the WJ rows only.
// A custom grade of less than half a metre is listed and its block grows
// to hold its line; the section's own height counts whole metres only, so
// it keeps its design height (the printed band still reaches the block).
TEST(PackingListBrasko, SceltaSottoIlMezzoMetroNelBlocco)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 3; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300045", "B1", 4, 4, 0.3, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (bool brasko : {true, false}) {
        SCOPED_TRACE(brasko);
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(righe(e.t("txtTOTQ").value(0)), (QStringList{"10,00", "10,00", "10,00", "0,30", ""}));
        EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 708);
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 720);
    }
}

// The dye-lot block by language and the norm's notation: only Italian
// follows the zero and grade-5 scales; letters win over zero; custom
// grades keep the Italian captions in every language.
TEST(PackingListBrasko, BloccoDelBagnoPerLinguaENotazione)
{
    const struct {
        int lingua;
        NotazioneNormaPL notazione;
        bool personali;
        const char *titolo, *etichette;
    } casi[] = {
        {2, {true, false, false}, false, "Tot.Bain", "t.bain.qA|t.bain.qB|t.bain.qC"},
        {3, {false, true, false}, false, "Summe Farbpartie", "G.Farb.q1|G.Farb.q2|G.Farb.q3"},
        {0, {false, true, false}, false, "Tot.Bagno", "t.bgn.q0|t.bgn.q1|t.bgn.q2"},
        {0, {true, true, false}, false, "Tot.Bagno", "t.bgn.qA|t.bgn.qB|t.bgn.qC"},
        {0, {false, false, true}, false, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q5"},
        {1, {true, false, false}, true, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.etichette);
        EsecuzionePL e = esecuzioneBraskoPL();
        if (c.personali) {
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        }
        e.ritocca = [&](ServiziPL &s) { s.notazione = [&](const QString &) { return c.notazione; }; };
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("Field262").value(0), c.titolo);
        EXPECT_EQ(righePL(e.t("txttotqi").value(0)), c.etichette);
    }
}

// Custom grades 1, 2, 7 and 12: four lines in grade order, the block 708
// twips high and the section 910.
TEST(PackingListBrasko, QuattroScelteNonStandard)
{
    std::vector<PezzoFixturePL> pezzi;
    int prog = 1;
    for (int g : {12, 1, 7, 2})
        pezzi.push_back({"2300045", "B1", prog++, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EsecuzionePL e = esecuzioneBraskoPL();
    ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("txttotqi").value(0), u"t.bgn.q1\rt.bgn.q2\rt.bgn.q7\rt.bgn.q12\r"_s);
    EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 708);
    EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 910);
}

TEST(PackingListBrasko, AltezzeInferioriSoloNelleRigheWJ)
{
    for (bool brasko : {false, true}) {
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        e.parametri.chkAltInf.nuova = 1;
        OpzioniFixturePL o;
        o.altezzaUtile = qint64(152);
        o.altezzaDichiarata = qint64(150);
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbldato22").value(0), brasko ? "152" : "150") << brasko;
    }
    // A measured width kept by an older save with a point for the comma is
    // its centimetres: 148.5 stays under the declared 150.
    const struct {
        const char *misurata;
        const char *atteso;
    } casi[] = {{"148.5", "148.5"}, {"152.5", "150"}, {"148,5", "148,5"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.misurata);
        EsecuzionePL e = esecuzioneWJPL();
        e.parametri.chkAltInf.nuova = 1;
        OpzioniFixturePL o;
        o.altezzaUtile = QString::fromLatin1(c.misurata);
        o.altezzaDichiarata = qint64(150);
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbldato22").value(0), QString::fromLatin1(c.atteso));
    }
}

// A hidden heading hides its totals; the checked length's work-order total
// goes with the list and dye-lot ones. Gross less commercial metres still
// print.
TEST(PackingListBrasko, IntestazioniNascosteNascondonoITotali)
{
    EsecuzionePL e = esecuzioneBraskoPL();
    for (const char *h : {"lblINT6", "lblINT10"})
        ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(h), u"Visible"_s, false));
    e.esegui({}, {}, pezziBraskoPL());
    for (const char *c : {"Tot6", "dtot6", "TotMtPKL", "Tot10", "dtot10", "ptot10"})
        EXPECT_TRUE(e.t(QString::fromLatin1(c)).isEmpty()) << c;
    EXPECT_EQ(e.t("totcd"), (QStringList{"5,50", "4,00"}));
    EXPECT_EQ(e.t("totct"), QStringList{"9,50"});
}

struct CasoInterruttoreBraskoPL {
    const char *nome;
    std::map<QString, QString> interruttori;
    int lingua;
    std::map<QString, QStringList> testi;
    QStringList assenti;
    std::map<QString, QString> impostazioni = {};
    std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara = nullptr;
    int tab = 2;
};

TEST(PackingListBrasko, InterruttoriDelRunner)
{
    const CasoInterruttoreBraskoPL casi[] = {
        {"punti al metro quadro", {{"lblpt", "PUNTIQ"}}, 0,
         {{"lblINT8", {"PUNTI (points)"}}}, {"lbldato10", "lbldato13", "lblINT16", "Tot8", "dtot8e", "ptot8e"}},
        {"punti in inglese", {{"lblpt", "PUNTI"}}, 1, {{"lblINT8", {"FAULTS (DIFETTI)"}}}, {"lbldato10", "lblINT19"}},
        {"partita Varnelli in spagnolo", {{"lblGRAVL", "Varnelli"}}, 4,
         {{"lblINT3", {"Partita"}}, {"lbldato4", {"05C307B1"}}}, {}},
        {"partita Varnelli in francese", {{"lblGRAVL", "Varnelli"}}, 2,
         {{"lblINT3", {"Fournisseur Piece N° (N° pezza produttore)"}}}, {}},
        {"scelte proprie in inglese", {{"lblscpers", "PERS"}}, 1,
         {{"txttotqi", {"t.bgn.q1\rt.bgn.q2\r"}}, {"Field262", {"Tot.Bagno"}},
          {"txttotqti", {"T.Sh.q1\rT.Sh.q2\rT.Sh.q3"}}, {"Field276", {"Tot.Quality"}}},
         {}},
        // The customer's own grades keep the Italian lines in German, as in
        // French.
        {"scelte proprie in tedesco", {{"lblscpers", "PERS"}}, 3,
         {{"txttotqti", {"Q1\rQ2\rScarto"}}, {"Field276", {"Tot.Scelta"}}, {"Field262", {"Tot.Bagno"}}}, {}},
        // The washing stability takes the season's place in every language,
        // the German caption included.
        {"stabilita al lavaggio in tedesco", {}, 3,
         {{"lbltesta34", {"Stabilità al lavaggio:", "Stabilità al lavaggio:"}}, {"Field320", {"4 / 5"}}}, {},
         {{"PL/PL", "WJ"}}},
        {"lista senza data", {}, 0, {{"fldDATA", {"02/05/2024", "02/05/2024"}}}, {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.data = QDate(); }},
        // On a tab that prints no list the consignee stays hidden and the
        // new list's unit counts.
        {"fuori dalle schede di stampa", {}, 0, {{"lbldato7", {"107,22"}}}, {"fldDest", "fldDest2"}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {1, 1};
             p.cmbyarde = {2, 1};
             o.destinazione = QStringLiteral("Magazzino Nord");
         },
         1},
        {"unita del lavoro in minuscolo", {}, 0,
         {{"lbldato7", {"98,00"}}, {"lblINT5", {"Lung. dichiar. (Declared Length mt)"}}}, {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.flag2 = QStringLiteral("y"); }},
        // The list's language decides for every work order, whatever each
        // customer's.
        {"lingua della lista per ogni dispo", {}, 0,
         {{"lbltesta8", {"Fournisseur (fornitore)", "Fournisseur (fornitore)"}}}, {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.cmbLingua = {3, 0};
             o.linguaDispo = {{"2300045", 1}, {"2300046A", 3}};
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneBraskoPL(c.tab);
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, u"Text"_s, testo));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        if (c.prepara)
            c.prepara(e.parametri, o);
        e.esegui(c.impostazioni, o, pezziBraskoPL());
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

struct CasoRigaBraskoPL {
    const char *nome;
    std::map<QString, QString> impostazioni;
    std::function<void(EsecuzionePL &, OpzioniFixturePL &)> prepara;
    std::map<QString, QStringList> testi; // control -> the rows' texts
};

// The row's own values. Pieces: declared 100 gross 98 (counts 2, 1, 0, 0,
// 4 general defects, supplier's measure 123), declared 300 gross 301,5,
// nothing declared gross 98; the work order dated 5 October 2024, dye lot 12.
TEST(PackingListBrasko, ValoriDellaRiga)
{
    const CasoRigaBraskoPL casi[] = {
        {"differenza dichiarati meno lordi", {}, nullptr,
         {{"lbldato8", {"2", "-1,5"}}, {"lbldato9", {"2", "-0,5"}}, {"lbldato14", {"3", "0", "0"}}}},
        {"differenza invertita", {{"PL/DIFMT", "INV"}}, nullptr,
         {{"lbldato8", {"-2", "1,5"}}, {"lbldato9", {"-2", "0,5"}}}},
        // In yards the difference is of the converted lengths, the
        // percentage of those.
        {"differenza in yarde", {}, [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.cmbyarde.nuova = 2; },
         {{"lbldato7", {"107,22", "329,87", "107,22"}}, {"lbldato8", {"2,19", "-1,64"}}, {"lbldato9", {"2", "-0,5"}}}},
        {"difetti generici dal lato davanti", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.chkDifGen.nuova = 1; },
         {{"lbldato14", {"7", "0", "0"}}}},
        {"difetti generici solo sull'altro lato", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.chkDifGen.ristampa = 1; },
         {{"lbldato14", {"3", "0", "0"}}}},
        {"punti come registrati", {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkDifGen.nuova = 1;
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
             o.punti = QStringLiteral("P30");
         },
         {{"lbldato14", {"P30", "P30", "P30"}}}},
        // October is L; a three-digit measure keeps its last two digits.
        {"partita Varnelli", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) {
             ASSERT_TRUE(e.layout->trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s));
         },
         {{"lbldato4", {"05L42312", "05L40712", "05L40712"}}}},
    };
    std::vector<PezzoFixturePL> pezzi = {
        {"2300123", "12", 5, 1, 100, 98, 2, 1, 0, 0, 4, 1, 0, 0, 0},
        {"2300123", "12", 6, 1, 300, 301.5, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"2300123", "12", 7, 1, 0, 98, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    };
    pezzi[0].extra = {{u"KQ02_RP1"_s, DbValue(u"123"_s)}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneBraskoPL();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_DATA"_s, DbValue(QDateTime(QDate(2024, 10, 5), QTime()))}};
        if (c.prepara)
            c.prepara(e, o);
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

// The piece's identity in both lists: the global number to nine digits with
// the global setting or the customer's own numbering (a longer one by its
// last nine), else the work order's progressive without the year and its
// leading zeros, its letter kept.
TEST(PackingListBrasko, IdentitaDellaPezza)
{
    const struct {
        bool wj;
        const char *idPezza;
        const char *numerazione;
        QStringList attesi;
        const char *dispo = nullptr; // every piece's work order
        qint64 globale = 0;          // every piece's global number
    } casi[] = {
        {false, "generale", "", {"000000881", "000000882", "000000883", "000000884"}},
        {true, "generale", "", {"000000881", "000000882", "000000883", "000000884"}},
        {false, "", "C", {"000000881", "000000882", "000000883", "000000884"}},
        {false, "Generale", "", {"45-1", "45-2", "45-3", "46A-1"}},
        {false, "", "", {"0-1", "0-2", "0-3", "0-1"}, "2300000"},
        {false, "", "", {"123A-1", "123A-2", "123A-3", "123A-1"}, "2300123A"},
        {true, "generale", "", {"234567891", "234567891", "234567891", "234567891"}, nullptr, 1234567891},
        {false, "", "C", {"234567891", "234567891", "234567891", "234567891"}, nullptr, 1234567891},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.idPezza) + "/" + c.numerazione + (c.wj ? " WJ" : ""));
        EsecuzionePL e = c.wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
        const QString numerazione = QString::fromLatin1(c.numerazione);
        e.ritocca = [numerazione](ServiziPL &s) {
            s.numerazioneCliente = [numerazione](const QString &) { return numerazione; };
        };
        std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
        for (PezzoFixturePL &p : pezzi) {
            if (c.dispo)
                p.dispo = QString::fromLatin1(c.dispo);
            if (c.globale)
                p.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(c.globale);
        }
        e.esegui({{"Zerirad/IdPezza", c.idPezza}}, {}, pezzi);
        EXPECT_EQ(e.t("LBLPEZZA"), c.attesi);
    }
}

// A dye lot with more than three of the customer's own grades enlarges the
// grade block; the next dye lot has the designed heights again.
TEST(PackingListBrasko, AltezzeDelBagnoRidateAOgniBagno)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 4; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300045", "B2", 5, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EsecuzionePL e = esecuzioneBraskoPL();
    e.layout->setText(u"lblscpers"_s, u"PERS"_s);
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("txttotqi").value(0), "t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\r");
    EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 567);
    EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 509);
    EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 720);
}

// A work order whose rows (each with its comment line) fill the first page:
// its totals go to a page of their own under its heading again, the list's
// totals at the foot of that page; the page counter runs on.
TEST(PackingListBrasko, PaginaDeiSoliTotaliConLaTestata)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 20; ++i)
        pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, u"Nota"_s});
    EsecuzionePL e = esecuzioneBraskoPL();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 2);
    const QString dump = rpt::dump(doc);
    const QString pagina2 = dump.section(u"page 2 "_s, 1);
    EXPECT_FALSE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GroupFooter1.Field305]"_s));
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
    EXPECT_EQ(e.t("LBLPEZZA").size(), 20);
    EXPECT_EQ(e.t("Field308"), QStringList{QString::number(20)});
    EXPECT_EQ(e.t("dtot7"), QStringList{QString::number(20)}); // one metre short each
    EXPECT_EQ(e.t("totcd"), QStringList{u"0,00"_s});
}

// The work order's packing-list note prints on a line of its own under the
// work order's totals, in both lists.
TEST(PackingListBrasko, NotaDellaDispo)
{
    for (bool brasko : {true, false}) {
        SCOPED_TRACE(brasko ? "Brasko" : "WJ");
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_NOTEPL"_s, DbValue(u"Consegnare entro venerdi"_s)}};
        const QString dump = rpt::dump(e.esegui({}, o, pezziBraskoPL()));
        const QRegularExpression nota(
            uR"(^  Text 340,\d+ 15024x\d+ Tahoma 7 "Consegnare entro venerdi" \[GroupFooter2\.KQ01_NOTEPL\]$)"_s,
            QRegularExpression::MultilineOption);
        EXPECT_EQ(dump.count(nota), 2);
    }
}

// ---- the WJ list ----------------------------------------------------------------

// The totals of the rows as printed: net metres are gross less allowance,
// defects and allowance the rows' running totals.
TEST(PackingListDorvaWJ, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneWJPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziBraskoPL());
    ASSERT_EQ(doc.pageCount(), 2);
    // Rows of 195 twips, with no comment line.
    const auto pezze = itemsOf(doc, u"LBLPEZZA"_s);
    ASSERT_EQ(pezze.size(), 4u);
    EXPECT_EQ(pezze[1]->box.top - pezze[0]->box.top, 195);
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
    EXPECT_EQ(e.t("lbldato14b"), (QStringList{"1", "4", "10", "1"}));
    EXPECT_EQ(e.t("Field277").value(0), "Difetti (faults) / 100 mt");
    EXPECT_EQ(e.t("Field325").value(0), "Pann. (Pan.)");
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("ptot9"), QStringList{"4,00"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    for (const char *n : {"totcb", "pbb", "totcd", "totct", "fldNote", "Field327", "txtnote"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    controllaRigaListaPL(doc, false);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_dorvawj.txt"_s), rpt::dump(doc)));
}

// "sc.1 = bon.0" on the tab in front: grade-1 rows print no allowance and no
// defects and add nothing to the totals; with the customer's own grades the
// grade-1 net line equals its gross line whatever the last row's grade.
TEST(PackingListDorvaWJ, Scelta1SenzaBonifico)
{
    EsecuzionePL e = esecuzioneWJPL();
    e.parametri.nobon1sc.nuova = 1;
    e.layout->setText(u"lblscpers"_s, u"PERS"_s);
    e.esegui({}, {}, pezziBraskoPL());
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"0,00", "0,00", "0,00", "2,00"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"0,00", "0,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"178", "188"}));
    // The list's totals are the rows' too: the grade-1 pieces' defects and
    // allowance stay out, their gross metres count whole in the net ones.
    EXPECT_EQ(e.t("ptot8"), QStringList{"0"});
    EXPECT_EQ(e.t("ptot8c"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"2,00"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"366,00"});
    // Own grades of the first work order: 128 gross in grade 1, 50 in 2.
    EXPECT_EQ(righe(e.t("txttotqtn").value(0)), (QStringList{"128,00", "50,00", ""}));
}

// Totals past a thousand metres print with their grouping ("1.234,50"):
// the net totals read them back as the numbers they are.
TEST(PackingListDorvaWJ, NettiDaTotaliOltreIlMigliaio)
{
    EsecuzionePL e = esecuzioneWJPL();
    e.esegui({}, {}, {{"2300045", "B1", 1, 1, 0, 1000, 0, 0, 0, 0, 0, 10, 0, 0, 0},
                      {"2300045", "B1", 2, 1, 0, 234.5, 0, 0, 0, 0, 0, 2, 0, 0, 0}});
    EXPECT_EQ(e.t("Tot6"), QStringList{"1.234,50"});
    EXPECT_EQ(e.t("Tot9"), QStringList{"12,00"});
    EXPECT_EQ(e.t("Tot10"), QStringList{"1222,5"});
    EXPECT_EQ(e.t("dtot10"), QStringList{"1222,5"});
}

struct CasoWJPL {
    const char *nome;
    int lingua;
    QString punti;
    int cmbyarde;
    QString titolo, per100, colonna;
};

TEST(PackingListDorvaWJ, TestiPerLinguaEPer100)
{
    const CasoWJPL casi[] = {
        {"spagnolo", 4, "", 0, "REPORT FINALE DELL'ISPEZIONE", "Difetti (faults) / 100 mt",
         "N° di controllo (Inspection N°)"},
        {"tedesco", 3, "", 0, "KONTROLLE BERICHT (PACKING LIST)", "Fehler auf (difetti) 100 mt",
         "Stück Nummer (N° di controllo)"},
        {"tedesco a punti", 3, "PUNTIQ", 0, "KONTROLLE BERICHT (PACKING LIST)", "Punti (points) / 100 mtQ",
         "Stück Nummer (N° di controllo)"},
        {"inglese in yarde", 1, "PUNTI", 2, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Difetti (faults) / 100 yds",
         "Inspection Piece (N° di controllo)"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneWJPL();
        e.parametri.cmbyarde.nuova = c.cmbyarde;
        if (!c.punti.isEmpty()) {
            ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
        }
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbltesta").value(0), c.titolo);
        EXPECT_EQ(e.t("Field277").value(0), c.per100);
        EXPECT_EQ(e.t("lblINT1").value(0), c.colonna);
    }
}

// A work order over three pages and a second one: each page opens with its
// work order's heading, the pages numbered 1 to 4 over the run, the total
// on every page.
TEST(PackingListDorvaWJ, DispoSuTrePagineEUnaSeconda)
{
    for (bool brasko : {false, true}) {
        SCOPED_TRACE(brasko);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 60; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        pezzi.push_back({"2300046A", "C1", 1, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 4);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"4", "4", "4", "4"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300045", "2300046A"}));
        EXPECT_EQ(e.t("LBLPEZZA").size(), 61);
    }
}

// The WJ row's rate per 100: the points of the piece per 100 metres, per
// 100 square metres with the width in centimetres under "PUNTIQ", nothing
// without a width or a length to divide by.
TEST(PackingListDorvaWJ, PuntiPer100)
{
    const struct {
        const char *nome;
        const char *punti;
        DbValue altezza;
        double lordi;
        QStringList atteso;
    } casi[] = {
        {"30 punti su 100 metri", "PUNTI", DbValue(u"150"_s), 100, {"30"}},
        {"al metro quadro, alta 150", "PUNTIQ", DbValue(u"150"_s), 100, {"20"}},
        // An older save kept the width with the point typed for the comma.
        {"al metro quadro, alta 150.0", "PUNTIQ", DbValue(u"150.0"_s), 100, {"20"}},
        {"al metro quadro, senza altezza", "PUNTIQ", DbValue(u"0"_s), 100, {}},
        {"al metro quadro, altezza mancante", "PUNTIQ", DbValue(), 100, {}},
        {"senza lordi", "PUNTI", DbValue(u"150"_s), 0, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneWJPL();
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        OpzioniFixturePL o;
        o.punti = DbValue(u"30"_s);
        o.altezzaUtile = c.altezza;
        e.esegui({}, o, {{"2300045", "B1", 1, 1, 0, c.lordi, 1, 0, 0, 0, 0, 0, 0, 0, 0}});
        EXPECT_EQ(e.t("lbldato14"), QStringList{"30"});
        EXPECT_EQ(e.t("lbldato14b"), c.atteso);
    }
}

// The WJ rows print the customer piece number whole; both layouts load the
// program folder's logo, never the customer's, and a list without a readable
// date leaves no portal name.
TEST(PackingListDorvaWJ, PezzaClienteLogoENomePortale)
{
    for (bool brasko : {false, true}) {
        SCOPED_TRACE(brasko);
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        QStringList loghi;
        e.ritocca = [&loghi](ServiziPL &s) {
            s.logoCliente = [&loghi](const QString &c) {
                loghi << c;
                return u"/clienti/logo.png"_s;
            };
        };
        e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRSTUVWX"_s;
        o.dataTesto = u"31/02/2023"_s;
        e.esegui({{"Portale/PKL", "/portale/PKL"}}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbldato4").value(0), "ABCDEFGHIJKLMNOPQRSTUVWX");
        EXPECT_TRUE(loghi.isEmpty());
        EXPECT_EQ(e.parametri.txtPdfPortale, QString());
    }
}

} // namespace
