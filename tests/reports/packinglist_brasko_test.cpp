// The Braskelli packing list on the small list: names, captions, golden and
// totals, texts by language, units, options, the station's settings, dye-lot blocks.
#include "reports/packinglistbraskotest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistbraskotest;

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
// without declared metres has no difference, in yards as in metres).
TEST(PackingListBrasko, ImpostazioniDellaPostazione)
{
    const CasoImpostazioniBraskoPL casi[] = {
        {"nessuna", {}, 0, {"2", "10"}, {"-28", "10"}, {"-18,67", "5"}, {"350"}, {"-18"}},
        {"differenza invertita",
         {{"PL/DIFMT", "INV"}},
         0,
         {"-2", "-10"},
         {"28", "-10"},
         {"18,67", "-5"},
         {"350"},
         {"18"}},
        {"metri caricati", {{"PL/PL", "PR"}}, 0, {"2", "10"}, {"122", "110"}, {"40,67", "36,67"}, {"600,00"}, {"232"}},
        {"metri caricati in yarde",
         {{"PL/PL", "PR"}},
         2,
         {"2,19", "10,94"},
         {"133,48", "120,35"},
         {"40,67", "36,67"},
         {"656,46"},
         {"253,83"}},
        // Without loaded metres the difference is the gross metres short,
        // and there is nothing to take a percentage of.
        {"metri caricati a zero",
         {{"PL/PL", "PR"}},
         0,
         {"2", "10"},
         {"-178", "-190"},
         {},
         {"0,00"},
         {},
         {{u"KQ01_MT_CARICO"_s, DbValue(Amount())}}},
        // Nothing declared and nothing loaded: no difference and no
        // percentage, in yards as in metres.
        {"niente dichiarato ne' caricato, in yarde",
         {},
         2,
         {},
         {},
         {},
         {"0"},
         {},
         {{u"KQ01_MT_CARICO"_s, DbValue(Amount())}, {u"KQ02_MT_DICHIAR"_s, DbValue(Amount())}}},
        // The allowance in per cent takes the third allowance column only
        // where the runner left the column.
        {"metri caricati con i bonifici nascosti",
         {{"PL/PL", "PR"}},
         0,
         {"2", "10"},
         {"122", "110"},
         {"40,67", "36,67"},
         {"600,00"},
         {"232"},
         {},
         {"lblINT9d"}},
        // The variant is named in capitals only.
        {"metri caricati in minuscolo",
         {{"PL/PL", "pr"}},
         0,
         {"2", "10"},
         {"-28", "10"},
         {"-18,67", "5"},
         {"350"},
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

// A dye lot without allowance, or with 0 gross metres, has no allowance
// percentage to divide: "0,00". One none of whose pieces was measured has
// no gross total (it prints empty) and so no percentage of it, in yards too.
TEST(PackingListBrasko, PercentualeDelBonificoDelBagnoSenzaDivisore)
{
    const struct {
        std::optional<double> lordi;
        double bonifico;
        bool yarde;
        const char *atteso;
    } casi[] = {{98, 0, false, "0,00"},          {0, 1.5, false, "0,00"}, {98, 1.5, false, "1,53"},
                {std::nullopt, 1.5, false, ""}, {std::nullopt, 1.5, true, ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(::testing::Message() << c.lordi.value_or(-1) << (c.yarde ? " yards" : ""));
        EsecuzionePL e = esecuzioneBraskoPL();
        if (c.yarde)
            e.parametri.cmbyarde.nuova = 2;
        PezzoFixturePL pezzo{"2300045", "B1", 1, 1, 100, c.lordi.value_or(0), 0, 0, 0, 0, 0, c.bonifico, 0, 0, 0};
        if (!c.lordi)
            pezzo.extra[u"KQ02_MT_LORDI"_s] = DbValue();
        e.esegui({}, {}, {pezzo});
        if (!c.lordi) {
            EXPECT_EQ(e.t("Tot6").join(u'|'), QString());
        }
        EXPECT_EQ(e.t("pbb").join(u'|'), QString::fromLatin1(c.atteso));
    }
}

// Commercial metres no piece of a group recorded are no 0 metres of them:
// the dye lot's, work order's and list's totals of the column stay empty,
// in yards too; a group where some pieces carry them sums those. Gross less
// commercial metres are those of the pieces that carry both lengths, none
// when no piece does: a piece without one of them adds no whole length.
TEST(PackingListBrasko, MetriCommercialiNonRegistrati)
{
    const struct {
        const char *nome;
        bool yarde;
        std::function<void(std::vector<PezzoFixturePL> &)> togli;
        std::map<QString, QStringList> attesi;
    } casi[] = {
        {"nessuna pezza", false,
         [](auto &pezzi) {
             for (auto &p : pezzi)
                 p.extra[u"KQ02_MTCOMME"_s] = DbValue();
         },
         {{u"Tot10"_s, {}}, {u"dtot10"_s, {}}, {u"ptot10"_s, {}}, {u"totcb"_s, {}}, {u"totcd"_s, {}},
          {u"totct"_s, {}}}},
        {"nessuna pezza, in yarde", true,
         [](auto &pezzi) {
             for (auto &p : pezzi)
                 p.extra[u"KQ02_MTCOMME"_s] = DbValue();
         },
         {{u"Tot10"_s, {}}, {u"dtot10"_s, {}}, {u"ptot10"_s, {}}, {u"totcb"_s, {}}, {u"totcd"_s, {}},
          {u"totct"_s, {}}}},
        {"la prima pezza no", false, [](auto &pezzi) { pezzi[0].extra[u"KQ02_MTCOMME"_s] = DbValue(); },
         {{u"Tot10"_s, {"50", "27,5", "186"}}, {u"dtot10"_s, {"77,5", "186"}}, {u"ptot10"_s, {"263,5"}},
          {u"totcb"_s, {"0,00", "2,50", "4,00"}}, {u"totcd"_s, {"2,50", "4,00"}}, {u"totct"_s, {"6,50"}}}},
        {"la prima pezza senza metri lordi", false,
         [](auto &pezzi) { pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue(); },
         {{u"Tot10"_s, {"145", "27,5", "186"}}, {u"totcb"_s, {"0,00", "2,50", "4,00"}}, {u"totcd"_s, {"2,50", "4,00"}},
          {u"totct"_s, {"6,50"}}}},
        {"la prima pezza no, in yarde", true, [](auto &pezzi) { pezzi[0].extra[u"KQ02_MTCOMME"_s] = DbValue(); },
         {{u"totcb"_s, {"0,00", "2,73", "4,38"}}, {u"totct"_s, {"7,11"}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
        c.togli(pezzi);
        EsecuzionePL e = esecuzioneBraskoPL();
        if (c.yarde)
            e.parametri.cmbyarde.nuova = 2;
        e.esegui({}, {}, pezzi);
        for (const auto &[controllo, attesi] : c.attesi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

// A net weight that no piece of a group recorded is no 0 kg: the dye lot's,
// work order's and list's weights stay empty, in both lists; a weight
// recorded as 0 still sums to 0.
TEST(PackingListBrasko, PesiNonRegistrati)
{
    const struct {
        const char *nome;
        DbValue peso;
        QStringList tot15, dtot15, ptot15;
    } casi[] = {
        {"nessuna pezza pesata", DbValue(), {}, {}, {}},
        {"pesate a zero", DbValue(Amount()), {"0,00", "0,00", "0,00"}, {"0", "0"}, {"0,00"}},
    };
    for (bool wj : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (wj ? " WJ" : ""));
            std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
            for (auto &p : pezzi)
                p.extra[u"KQ02_PESO_NETTO"_s] = c.peso;
            EsecuzionePL e = wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
            e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("tot15"), c.tot15);
            EXPECT_EQ(e.t("dtot15"), c.dtot15);
            EXPECT_EQ(e.t("ptot15"), c.ptot15);
        }
}

// Declared lengths that no piece of a group carries (none announced) are no
// 0 metres declared: the dye lot's and list's declared totals stay empty, in
// yards too, in both lists; the work order's takes its loaded metres as
// ever. A length declared as 0 still sums to 0.
TEST(PackingListBrasko, DichiaratiNonRegistrati)
{
    const struct {
        const char *nome;
        DbValue dichiarati;
        int cmbyarde;
        QStringList tot5, dtot5, ptot5;
        bool senzaCarico = false; // the work orders record no loaded metres
    } casi[] = {
        {"nessuna pezza", DbValue(), 0, {}, {"300", "300"}, {}},
        {"nessuna pezza, in yarde", DbValue(), 2, {}, {"328,23", "328,23"}, {}},
        {"dichiarati a zero", DbValue(Amount()), 0, {"0", "0", "0"}, {"300", "300"}, {"0"}},
        // Nothing declared, nothing loaded: no 0 declared, in yards neither.
        {"nessuna pezza e nessun carico", DbValue(), 0, {}, {}, {}, true},
        {"nessuna pezza e nessun carico, in yarde", DbValue(), 2, {}, {}, {}, true},
    };
    for (bool wj : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (wj ? " WJ" : ""));
            std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
            for (auto &p : pezzi)
                p.extra[u"KQ02_MT_DICHIAR"_s] = c.dichiarati;
            OpzioniFixturePL o;
            if (c.senzaCarico)
                o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
            EsecuzionePL e = wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
            e.parametri.cmbyarde.nuova = c.cmbyarde;
            e.esegui({}, o, pezzi);
            EXPECT_EQ(e.t("TOT5"), c.tot5);
            EXPECT_EQ(e.t("dtot5"), c.dtot5);
            EXPECT_EQ(e.t("ptot5"), c.ptot5);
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


// An allowance that no piece of a group recorded is no allowance of 0,00:
// the dye lot's, work order's and list's allowance totals stay empty, and so
// do the per cents of them, in yards too, in both lists; an allowance
// recorded as 0 still sums to 0.
TEST(PackingListBrasko, BonificiNonRegistrati)
{
    const struct {
        const char *nome;
        DbValue bonifico;
        int cmbyarde;
        QStringList tot9, dtot9, ptot9, pbb, flbmbon, flbmbonp; // pbb and flbmbon*: Braskelli only
    } casi[] = {
        {"nessuna pezza", DbValue(), 0, {}, {}, {}, {}, {}, {}},
        {"nessuna pezza, in yarde", DbValue(), 2, {}, {}, {}, {}, {}, {}},
        {"bonifici a zero", DbValue(Amount()), 0, {"0,00", "0,00", "0,00"}, {"0", "0"}, {"0"},
         {"0,00", "0,00", "0,00"}, {"0,00", "0,00"}, {"0,00"}},
    };
    for (bool wj : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (wj ? " WJ" : ""));
            std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
            for (auto &p : pezzi)
                p.extra[u"KQ02_BONIFICO"_s] = c.bonifico;
            EsecuzionePL e = wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
            e.parametri.cmbyarde.nuova = c.cmbyarde;
            e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("Tot9"), c.tot9);
            if (!wj) {
                EXPECT_EQ(e.t("dtot9"), c.dtot9);
                EXPECT_EQ(e.t("ptot9"), c.ptot9);
                EXPECT_EQ(e.t("pbb"), c.pbb);
                EXPECT_EQ(e.t("flbmbon"), c.flbmbon);
                EXPECT_EQ(e.t("flbmbonp"), c.flbmbonp);
            } else if (c.bonifico.isNull()) {
                EXPECT_EQ(e.t("dtot9"), QStringList{});
                EXPECT_EQ(e.t("ptot9"), QStringList{});
            }
        }
}


// A grade whose pieces none was measured has no metres: its line of the
// dye lot's and the work order's grade blocks prints empty, in yards too,
// in both lists; a grade without pieces still reads 0,00.
TEST(PackingListBrasko, ScelteNonMisurate)
{
    const struct {
        const char *nome;
        int cmbyarde;
        QStringList lordiBagno, lordiDispo; // the first work order's lots and its own block
    } casi[] = {
        {"in metri", 0, {"\r50,00\r0,00", "\r0,00\r0,00"}, {"\r50,00\r0,00\r0,00"}},
        {"in yarde", 2, {"\r54,70\r0,00", "\r0,00\r0,00"}, {"\r54,70\r0,00\r0,00"}},
    };
    auto righeNude = [](const QString &t) {
        QStringList r = t.split(u'\r');
        for (QString &l : r)
            l = l.trimmed();
        return r.join(u'\r');
    };
    for (bool wj : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (wj ? " WJ" : ""));
            std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
            // Both grade-1 pieces of the first work order, one in each lot.
            for (size_t i : {0u, 2u})
                pezzi[i].extra[u"KQ02_MT_LORDI"_s] = DbValue();
            EsecuzionePL e = wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
            e.parametri.cmbyarde.nuova = c.cmbyarde;
            // The database's sum of those pieces' metres: none, as they hold none.
            e.ritocca = [](ServiziPL &s) {
                s.somma = [fixture = s.somma](const SommaPL &f) -> std::optional<Amount> {
                    if (f.scelta == 1 && f.dispo == u"2300045"_s && f.misura != SommaPL::Misura::Bonifico)
                        return std::nullopt;
                    return fixture(f);
                };
            };
            e.esegui({}, {}, pezzi);
            const QStringList bagni = e.t("txtTOTQ");
            ASSERT_EQ(bagni.size(), 3);
            EXPECT_EQ(righeNude(bagni[0]), c.lordiBagno[0]);
            EXPECT_EQ(righeNude(bagni[1]), c.lordiBagno[1]);
            const QStringList dispo = e.t("txttotqt");
            ASSERT_EQ(dispo.size(), 2);
            EXPECT_EQ(righeNude(dispo[0]), c.lordiDispo[0]);
        }
}

// Weights per metre that no piece of a work order carries average to none:
// the work order's averages print empty, as the list's do, in both lists;
// weights recorded as 0 average to 0.
TEST(PackingListBrasko, GrammatureNonRegistrate)
{
    const struct {
        const char *nome;
        DbValue grammatura;
        QStringList field312, field313;
    } casi[] = {
        {"nessuna pezza", DbValue(), {}, {}},
        // The second work order weighed no piece: no average per square metre.
        {"grammature a zero", DbValue(Amount()), {"0", "0"}, {"0"}},
    };
    for (bool wj : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (wj ? " WJ" : ""));
            std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
            for (auto &p : pezzi)
                for (const char *n : {"KQ02_PESOMTL", "KQ02_PESOMTQ"})
                    p.extra[QString::fromLatin1(n)] = c.grammatura;
            EsecuzionePL e = wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
            e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("Field312"), c.field312);
            EXPECT_EQ(e.t("Field313"), c.field313);
        }
}

// Defects that no piece of a group was counted by are no 0 defects: the dye
// lot's, work order's and list's counts by size and their totals stay
// empty, in both lists; counts recorded as 0 still sum to 0.
TEST(PackingListBrasko, ConteggiNonRegistrati)
{
    const struct {
        const char *nome;
        DbValue conteggio;
        QStringList tot8, dtot8, ptot8;
    } casi[] = {
        {"nessuna pezza contata", DbValue(), {}, {}, {}},
        {"contate a zero", DbValue(Amount()), {"0", "0", "0"}, {"0", "0"}, {"0"}},
    };
    for (bool wj : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (wj ? " WJ" : ""));
            std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
            for (auto &p : pezzi)
                for (const char *n : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS", "KQ02_N_DIFETTI"})
                    p.extra[QString::fromLatin1(n)] = c.conteggio;
            EsecuzionePL e = wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
            e.esegui({}, {}, pezzi);
            for (const char *n : {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e"})
                EXPECT_EQ(e.t(QString::fromLatin1(n)), c.tot8) << n;
            for (const char *n : {"dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"})
                EXPECT_EQ(e.t(QString::fromLatin1(n)), c.dtot8) << n;
            for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
                EXPECT_EQ(e.t(QString::fromLatin1(n)), c.ptot8) << n;
        }
}

} // namespace
} // namespace tz
