// The packing list by customer order on the small list of the layout
// tests, each work order under its customer order, with granted
// allowances and comments on its pieces.
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <map>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The four pieces of the small list (gross 98/50/30 in work order 2300045,
// dye lots B1 and B2; 190 in 2300046A, dye lot C1; allowances 1,5/0/0,5/2)
// with the allowance granted (1/0/0,5/0,5), so requested 0,5/0/0/1,5, and
// the customer order and packing-list notes of their work order.
std::vector<PezzoFixturePL> pezziTalimaPL(const QString &ordine2 = u"PO-200"_s, const QString &rd2 = u"R1"_s)
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const double concessi[] = {1, 0, 0.5, 0.5};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", ""};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        PezzoFixturePL &p = pezzi[i];
        p.commento = QString::fromUtf8(commenti[i]);
        const bool primo = p.dispo == QLatin1String("2300045");
        p.extra = {{u"KQ02_BONCONC"_s, amountPL(concessi[i])},
                   {u"BONRIC"_s, amountPL(p.bonifico - concessi[i])},
                   {u"KQ01_RD2"_s, primo ? u"R1"_s : rd2},
                   {u"KQ01_ORDINE"_s, primo ? u"PO-100"_s : ordine2},
                   {u"KQ01_NOTEPL"_s, primo ? u"Note ordine 45"_s : u"Note ordine 46"_s}};
    }
    return pezzi;
}

EsecuzionePL esecuzioneTalimaPL()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaTalima>();
    return e;
}

TEST(PackingListTalima, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaTalima"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaTalima *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Tlc");
}

// The switch-stage controls the runner reaches on this list.
TEST(PackingListTalima, NomiDeiControlliDegliInterruttori)
{
    const std::pair<const char *, bool> casi[] = {
        {"lblpt", true},      {"lblscpers", true},   {"Field277", true},  {"lbldato14b", true},
        {"Field322", true},   {"Field323", true},    {"Field307", true},  {"lbldato23b", true},
        {"lblINT9b", true},   {"lblINT9c", true},    {"lblINT9d", true},  {"lbldato16", true},
        {"lbldato17", true},  {"grpBagnoFooter", true}, {"KQ01_NOTEPL", true}, {"lblintesta", true},
        {"Image1", true},     {"Field275", true},    {"lbltesta19", true}, {"mtdicpl", true},
        {"lblGRAVL", false},  {"FldPerBon", false},
    };
    ActPLDorvaTalima layout;
    for (const auto &[nome, presente] : casi)
        EXPECT_EQ(layout.trySet(QString::fromLatin1(nome), QStringLiteral("Visible"), QStringLiteral("True")), presente)
            << nome;
}

// The small list: totals by hand.
TEST(PackingListTalima, ListaPiccolaETotali)
{
    EsecuzionePL e = esecuzioneTalimaPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziTalimaPL());
    // Each work order on a page of its own; the second work order's
    // footers, grown to show its average weight, leave no room for the
    // list's totals and barcodes, which take a third page.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"3", "3"}));

    // Rows: identifier, difference (declared less gross), the three
    // allowance cells, net = gross less allowance, defects and per 100.
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
    EXPECT_EQ(e.t("lbldato9"), (QStringList{"2", "0", "5"}));
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"1,50", "0,00", "0,50", "2,00"}));
    EXPECT_EQ(e.t("lbldato16"), (QStringList{"1", "0", "0,5", "0,5"}));
    EXPECT_EQ(e.t("lbldato17"), (QStringList{"0,5", "0", "0", "1,5"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("lbldato14b"), (QStringList{"1", "4", "10", "1"}));
    EXPECT_EQ(e.t("fldNote"), (QStringList{"Macchia al bordo", "Fuori tono"}));
    // The table's grid from 283 to 16441: the identifier 993 wide, the dye
    // lot from 1276, the piece weight 567 wide; the comment line 142 under
    // its row, from 1134.
    {
        const auto note = rpt::itemsOf(doc, u"fldNote"_s);
        const auto pezza = rpt::itemsOf(doc, u"LBLPEZZA"_s);
        const auto bagno = rpt::itemsOf(doc, u"lbldato3"_s);
        const auto peso = rpt::itemsOf(doc, u"lbldato27"_s);
        ASSERT_FALSE(note.empty());
        ASSERT_FALSE(pezza.empty());
        ASSERT_FALSE(bagno.empty());
        ASSERT_FALSE(peso.empty());
        EXPECT_EQ(pezza[0]->box.width, 993);
        EXPECT_EQ(bagno[0]->box.left - pezza[0]->box.left, 1276 - 283);
        EXPECT_EQ(peso[0]->box.left + peso[0]->box.width - pezza[0]->box.left, 16441 - 283);
        EXPECT_EQ(note[0]->box.top - pezza[0]->box.top, 142);
        EXPECT_EQ(note[0]->box.left - pezza[0]->box.left, 1134 - 283);
        // The footers' captions from the table's left edge too.
        for (const char *n : {"Field262", "txttotqi", "Field276", "txttotqti", "Field321", "Field291"}) {
            const auto v = rpt::itemsOf(doc, QString::fromLatin1(n));
            ASSERT_FALSE(v.empty()) << n;
            EXPECT_EQ(v[0]->box.left, pezza[0]->box.left) << n;
        }
    }

    // Dye lots B1, B2, C1: engine sums of the counts and allowances.
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot8c"), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    EXPECT_EQ(righePL(e.t("txtTOTQ").value(0)), "98,00|50,00|0,00");
    EXPECT_EQ(righePL(e.t("txtTOTQn").value(0)), "96,50|50,00|0,00");

    // Work orders: 150/178 and 200/190 declared/gross, allowances 2 and 2.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    // Weighed pieces 150 and 151 g/m²: 150,5 to the even 150.
    EXPECT_EQ(e.t("Field313"), QStringList{"150"});
    EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "126,00|50,00|0,00");
    // Below the band's design height: the band grows to show them.
    EXPECT_EQ(e.t("Field312"), (QStringList{"137", "0"}));
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30", "0"}));

    // The customer orders close with their notes.
    EXPECT_EQ(e.t("KQ01_NOTEPL"), (QStringList{"Note ordine 45", "Note ordine 46"}));
    EXPECT_EQ(e.t("fldDest3"), (QStringList{"RIF.ORDINE:", "RIF.ORDINE:"}));
    EXPECT_EQ(e.t("Field3241"), (QStringList{"R1", "R1"}));
    EXPECT_EQ(e.t("fldDest21"), (QStringList{"PO-100", "PO-200"}));

    // The list: 350 declared, 368 gross, allowance 4.
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
    EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8c"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
    EXPECT_EQ(e.layout->tryGet(QStringLiteral("flbmbonp"), QStringLiteral("Visible")).toBool(), false);
    // The totals row 283 twips into the band, the barcodes at 709.
    {
        const auto riga = rpt::itemsOf(doc, u"Field305"_s);
        const auto codice = rpt::itemsOf(doc, u"bcode1"_s);
        ASSERT_EQ(riga.size(), 1u);
        ASSERT_EQ(codice.size(), 1u);
        EXPECT_EQ(codice[0]->box.top - riga[0]->box.top, 709 - 283);
        // The caption across the identifier's column, the count from 1276.
        const auto pezzi = rpt::itemsOf(doc, u"Field309"_s);
        ASSERT_EQ(pezzi.size(), 1u);
        EXPECT_EQ(riga[0]->box.width, 1276 - 283);
        EXPECT_EQ(pezzi[0]->box.left - riga[0]->box.left, 1276 - 283);
    }
    EXPECT_TRUE(e.parametri.txtPdfPortale.endsWith(u"2023-000045.pdf"_s)) << e.parametri.txtPdfPortale.toStdString();

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_talima.txt")),
                                      rpt::dump(doc)));
}

// Captions by language and unit: the German allowance sub-headings of
// their own, the widths' Italian design texts, and no Spanish at all.
TEST(PackingListTalima, IntestazioniPerLinguaEUnita)
{
    struct Caso {
        int lingua;
        const char *unita;
        std::map<QString, QString> attesi;
    };
    const std::map<QString, QString> italiano = {
        {"lblINT9b", "TOT"}, {"lblINT9c", "Conc."}, {"lblINT9d", "Rich."}, {"lblINT20", "Dichiarata (Declared)"},
        {"lblINT23", "Riscont. (Check.)"}, {"lbltesta18", "N.Ordine (p.o. N°)"}, {"lbltesta33", "Dispo cilente:"},
        {"lbltesta", "REPORT FINALE DELL'ISPEZIONE"}, {"lblINT1", "N° di controllo (Inspection N°)"},
        {"lblINT5", "Lung. dichiar. (Declared Length mt)"}, {"lblINT10", "Metri Netti (Net Lenght mt)"}};
    const Caso casi[] = {
        {0, "M", italiano},
        {4, "M", italiano},
        {4, "Y",
         {{"lblINT9b", "TOT"}, {"lblINT5", "Lung. dichiar. (Declared Length yds)"},
          {"lblINT6", "Lung. riscont. (Checked Lenght yds)"}, {"Field198", "yds"},
          {"Field277", "Difetti (faults) / 100 yds"}, {"lblINT7", "Differenza in  lunghezza   (Lenght Difference)"},
          {"lblINT10", "Metri Netti (Net Lenght mt)"}, {"lbltesta1", "CLIENTE (Client)"}}},
        {1, "M",
         {{"lblINT9b", "TOT"}, {"lblINT9c", "Conc."}, {"lblINT9d", "Rich."}, {"lblINT20", "Declared (dichiar.) cm"},
          {"lbltesta18", "KVR (ordine)"}, {"lbltesta", "INSPECTION SUMMARY REPORT (PACKING LIST)"},
          {"lbltesta33", "Dispo cilente:"}}},
        {2, "Y",
         {{"lblINT9b", "TOT"}, {"lblINT9d", "Rich."}, {"lblINT21", "Relevee (riscontr.) cm"},
          {"lbltesta18", "Ordre du client (ordine)"}, {"lblINT5", "Longueur Declaree (Lunghezza dichiarata) yds"},
          {"lbltesta33", "Dispo cilente:"}}},
        {3, "M",
         {{"lblINT9b", "Gesamt (Tot.) mt"}, {"lblINT9c", "des Lieferantes (Conc.) mt"},
          {"lblINT9d", "Zu belasten (Rich.) mt"}, {"lblINT22", "Soll (dichiar.) cm"},
          {"lbltesta", "KONTROLLE BERICHT (PACKING LIST)"}}},
        {3, "Y",
         {{"lblINT9b", "Gesamt (Tot.) yds"}, {"lblINT9c", "des Lieferantes (Conc.) yds"},
          {"lblINT9d", "Zu belasten (Rich.) yds"}, {"lblINT10", "Netto yds (Lunghezza netta)"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << c.lingua << " " << c.unita);
        EsecuzionePL e = esecuzioneTalimaPL();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezziTalimaPL());
        for (const auto &[controllo, testo] : c.attesi)
            EXPECT_EQ(e.t(controllo).value(0), testo) << controllo.toStdString();
        // Both work orders' headings alike: nothing left by the first.
        for (const auto &[controllo, testo] : c.attesi)
            EXPECT_EQ(e.t(controllo).value(1), testo) << controllo.toStdString();
    }
}

// The comment line in the list's language, Spanish included.
TEST(PackingListTalima, CommentoNellaLinguaDellaLista)
{
    for (const int lingua : {0, 3, 4}) {
        EsecuzionePL e = esecuzioneTalimaPL();
        e.ritocca = [](ServiziPL &s) {
            s.descrizioneCommento = [](const QString &testo, int l) {
                return testo.isEmpty() ? testo : u"%1 [%2]"_s.arg(testo).arg(l);
            };
        };
        OpzioniFixturePL o;
        o.lingua = lingua;
        e.esegui({}, o, pezziTalimaPL());
        EXPECT_EQ(e.t("fldNote"), (QStringList{u"Macchia al bordo [%1]"_s.arg(lingua), u"Fuori tono [%1]"_s.arg(lingua)}));
    }
}

// Customer orders: a group per run of equal order numbers in the query's
// order, each closed by the notes of its last work order.
TEST(PackingListTalima, GruppiPerOrdineDelCliente)
{
    {
        // Two work orders of one order: one group, the second one's notes.
        EsecuzionePL e = esecuzioneTalimaPL();
        e.esegui({}, {}, pezziTalimaPL(u"PO-100"_s, u"R1"_s));
        EXPECT_EQ(e.t("KQ01_NOTEPL"), QStringList{"Note ordine 46"});
        EXPECT_EQ(e.t("fldDest21"), (QStringList{"PO-100", "PO-100"}));
        EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    }
    {
        // Orders PO-100, PO-200, PO-100 by their references R1, R2, R3:
        // three groups, the first and the third with the same number.
        std::vector<PezzoFixturePL> pezzi = pezziTalimaPL(u"PO-200"_s, u"R2"_s);
        PezzoFixturePL terzo = pezzi.back();
        terzo.dispo = u"2300047"_s;
        terzo.extra[u"KQ01_RD2"_s] = u"R3"_s;
        terzo.extra[u"KQ01_ORDINE"_s] = u"PO-100"_s;
        terzo.extra[u"KQ01_NOTEPL"_s] = u"Note ordine 47"_s;
        pezzi.push_back(terzo);
        EsecuzionePL e = esecuzioneTalimaPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("KQ01_NOTEPL"), (QStringList{"Note ordine 45", "Note ordine 46", "Note ordine 47"}));
        EXPECT_EQ(e.t("Field3241"), (QStringList{"R1", "R2", "R3"}));
        EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1", "1"}));
        EXPECT_EQ(e.t("Field309"), QStringList{"5"});
    }
}

// The form's switches on this list, each against the plain print.
TEST(PackingListTalima, Interruttori)
{
    struct Caso {
        const char *nome;
        std::map<QString, QString> impostazioni;
        std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
        std::vector<std::pair<QString, QVariant>> controlli; // name, Text or Visible
        std::map<QString, QStringList> attesi;
        QStringList assenti;
    };
    const Caso casi[] = {
        {"st.destinat.: no consignee, the order reference stays",
         {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {1, 1};
             o.destinazione = u"Magazzino Nord"_s;
         },
         {},
         {{"Field3241", {"R1", "R1"}}, {"fldDest21", {"PO-100", "PO-200"}}},
         {"fldDest", "fldDest2"}},
        {"DIFMT INV: gross less declared",
         {{"PL/DIFMT", "INV"}},
         {},
         {},
         {{"lbldato8", {"-2", "0", "-10"}}, {"dtot7", {"28", "-10"}}, {"ptot7", {"18"}}, {"ptot7b", {"5,14"}}},
         {}},
        {"PUNTI: the piece's points",
         {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.punti = qint64(12); },
         {{"lblpt", u"PUNTI"_s}},
         {{"lbldato14", {"12", "12", "12", "12"}}, {"lbldato14b", {"12", "24", "40", "6"}},
          {"lblINT8", {"PUNTI (points)"}}, {"Field277", {"Punti (points) / 100 mt"}},
          // The counts by size still print, under "1" to "4".
          {"lbldato10", {"1", "0", "2", "0"}}, {"lblINT16", {"1", "1"}}, {"lblINT19", {"4", "4"}}},
         {}},
        {"PUNTIQ: as without points",
         {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.punti = qint64(12);
             o.altezzaUtile = qint64(150);
         },
         {{"lblpt", u"PUNTIQ"_s}},
         {{"lbldato14", {"1", "2", "3", "2"}}, {"lbldato14b", {"1", "4", "10", "1"}}, {"lbldato10", {"1", "0", "2", "0"}},
          {"Tot8", {"1", "2", "0"}}, {"ptot8e", {"8"}}, {"Field277", {"Difetti (faults) / 100 mt"}}},
         {}},
        {"considera dif.gen.: general defects in every defect total",
         {},
         [](ParametriPL &p, OpzioniFixturePL &) { p.chkDifGen = {1, 0}; },
         {},
         {{"lbldato14", {"3", "2", "4", "6"}}, {"Tot8e", {"5", "4", "6"}}, {"dtot8e", {"9", "6"}}, {"ptot8e", {"15"}}},
         {}},
        {"sc.1 = bon.0: only the work order's first net grade line",
         {},
         [](ParametriPL &p, OpzioniFixturePL &) { p.nobon1sc = {1, 0}; },
         {},
         {{"lbldato15", {"1,50", "0,00", "0,50", "2,00"}}, {"lbldato10", {"1", "0", "2", "0"}},
          {"Tot9", {"1,50", "0,50", "2,00"}}, {"dtot10", {"176", "188"}}},
         {}},
        {"Bonifici hidden: the work order's allowance still prints",
         {},
         {},
         {{"lblINT9", false}, {"lblINT9b", false}, {"lblINT9c", false}, {"lblINT9d", false}, {"Tot9", false},
          {"lbldato15", false}, {"lbldato16", false}, {"lbldato17", false}},
         {{"dtot9", {"2", "2"}}, {"dtot10", {"176", "188"}}, {"Tot10", {"146,5", "29,5", "188"}}},
         {"Tot9", "ptot9", "lbldato17"}},
        {"Netto and Peso hidden: the work order's totals still print",
         {},
         {},
         {{"lblINT10", false}, {"lbldato18", false}, {"lblINT15", false}, {"lbldato27", false}},
         {{"dtot10", {"176", "188"}}, {"dtot15", {"30", "0"}}},
         {"Tot10", "ptot10", "tot15", "ptot15"}},
        {"alt.inferiori on the tab in use: measured widths capped",
         {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf = {1, 0};
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {},
         {{"lbldato22", {"150"}}},
         {}},
        {"alt.inferiori: a width below the declared one stays",
         {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf = {1, 0};
             o.altezzaUtile = qint64(148);
             o.altezzaDichiarata = qint64(150);
         },
         {},
         {{"lbldato22", {"148"}}},
         {}},
        {"alt.inferiori without a declared width: nothing to cap at, the measured one stays",
         {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf = {1, 0};
             o.altezzaUtile = qint64(152);
         },
         {},
         {{"lbldato22", {"152"}}},
         {}},
        {"alt.inferiori only on the other tab: as measured",
         {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf = {0, 1};
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {},
         {{"lbldato22", {"152"}}},
         {}},
        {"a long customer piece number prints whole",
         {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.pezzaCliente = u"ABCDEFGHIJ0123456789XY"_s; },
         {},
         {{"lbldato4", {"ABCDEFGHIJ0123456789XY"}}},
         {}},
        {"PL PR: nothing of the received-metres variant",
         {{"PL/PL", "PR"}},
         {},
         {},
         {{"lblINT9d", {"Rich."}}, {"Field321", {"Mt. da bolla", "Mt. da bolla"}}, {"ptot5", {"350"}},
          {"dtot7", {"-28", "10"}}},
         {"flbmbon", "FldPerBon"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneTalimaPL();
        OpzioniFixturePL o;
        if (c.prepara)
            c.prepara(e.parametri, o);
        for (const auto &[nome, valore] : c.controlli)
            ASSERT_TRUE(e.layout->trySet(nome, valore.typeId() == QMetaType::Bool ? u"Visible"_s : u"Text"_s, valore))
                << nome.toStdString();
        e.esegui(c.impostazioni, o, pezziTalimaPL());
        for (const auto &[controllo, attesi] : c.attesi)
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

// "sc.1 = bon.0" in the grade blocks: the standard block's first net line
// is the gross one (128 instead of 126 for work order 2300045); among
// non-standard grades it keeps its allowance.
TEST(PackingListTalima, Scelta1SenzaBonificoNeiBlocchi)
{
    const std::tuple<const char *, CheckPL, bool, const char *, int> casi[] = {
        {"standard, tab in use", {1, 0}, false, "128,00|50,00|0,00", 2},
        {"standard, other tab", {0, 1}, false, "126,00|50,00|0,00", 2},
        {"standard, neither options tab in front", {1, 1}, false, "126,00|50,00|0,00", 4},
        {"non-standard", {1, 0}, true, "126,00|50,00|", 2},
    };
    for (const auto &[nome, nobon, pers, atteso, tab] : casi) {
        SCOPED_TRACE(nome);
        EsecuzionePL e = esecuzioneTalimaPL();
        e.parametri.tabSele = tab;
        e.parametri.nobon1sc = nobon;
        if (pers) {
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
        }
        e.esegui({}, {}, pezziTalimaPL());
        EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), QString::fromLatin1(atteso));
    }
}

// A piece without an allowance recorded nets its gross, in metres as in
// yards, as its dye lot's net total counts it: the rows carry no stored net
// to fall back on.
TEST(PackingListTalima, NettoDiUnaPezzaSenzaBonifico)
{
    const struct {
        const char *unita;
        QStringList netti, bonifici;
    } casi[] = {
        {"M", {"98", "50", "29,5", "188"}, {"0,00", "0,50", "2,00"}},
        {"Y", {"107,22", "54,7", "32,27", "205,69"}, {"0,00", "0,00", "0,55", "2,19"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        std::vector<PezzoFixturePL> pezzi = pezziTalimaPL();
        for (PezzoFixturePL &p : pezzi)
            p.extra[u"KQ02_MT_NETTI"_s] = DbValue();
        for (const char *n : {"KQ02_BONIFICO", "KQ02_BONCONC", "BONRIC"})
            pezzi[0].extra[QString::fromLatin1(n)] = DbValue();
        EsecuzionePL e = esecuzioneTalimaPL();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato18"), c.netti);
        EXPECT_EQ(e.t("lbldato15"), c.bonifici);
    }
}

// Yards: every length converted once, from metres; the net totals worked
// out in metres, then converted.
TEST(PackingListTalima, Yarde)
{
    EsecuzionePL e = esecuzioneTalimaPL();
    OpzioniFixturePL o;
    o.flag2 = QStringLiteral("Y");
    e.esegui({}, o, pezziTalimaPL());
    // 98 m, allowance 1,5 (granted 1, requested 0,5).
    EXPECT_EQ(e.t("lbldato7").value(0), "107,22");
    EXPECT_EQ(e.t("lbldato15").value(0), "1,64");
    EXPECT_EQ(e.t("lbldato16").value(0), "1,09");
    EXPECT_EQ(e.t("lbldato17").value(0), "0,55");
    EXPECT_EQ(e.t("lbldato18").value(0), "105,58");
    // Dye lot B1: 148 gross, 1,5 allowance, net 146,5 m.
    EXPECT_EQ(e.t("Tot6").value(0), "161,93");
    EXPECT_EQ(e.t("Tot9").value(0), "1,64");
    EXPECT_EQ(e.t("Tot10").value(0), "160,28");
    // The list: 368 gross less 4.
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"402,63"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"4,38"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"398,25"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});

    // An allowance past a thousand metres: the dye lot's totals in yards are
    // the converted numbers' plain texts, without grouping.
    EsecuzionePL grande = esecuzioneTalimaPL();
    grande.esegui({}, o, {{"2300045", "B1", 1, 2, 0, 5000, 0, 0, 0, 0, 0, 1234.5, 0, 0, 0}});
    EXPECT_EQ(grande.t("Tot6"), QStringList{"5470,46"});
    EXPECT_EQ(grande.t("Tot9"), QStringList{"1350,66"});
    EXPECT_EQ(grande.t("Tot10"), QStringList{"4119,8"});
}

// A work order whose rows fill its first page: its footers go to a page
// of their own, under its heading again; the next work order opens a page.
TEST(PackingListTalima, TestataRipetutaSullaPaginaDeiSoliPiedi)
{
    std::vector<PezzoFixturePL> pezzi = pezziTalimaPL();
    PezzoFixturePL modello = pezzi.front();
    pezzi.erase(pezzi.begin(), pezzi.begin() + 3);
    for (int i = 0; i < 21; ++i) {
        PezzoFixturePL p = modello;
        p.prog = i + 1;
        pezzi.insert(pezzi.begin() + i, p);
    }
    EsecuzionePL e = esecuzioneTalimaPL();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_GE(doc.pageCount(), 3);
    EXPECT_TRUE(sezioniDellaPaginaPL(doc, 0).contains(u"Detail"_s));
    EXPECT_FALSE(sezioniDellaPaginaPL(doc, 0).contains(u"grpBagnoFooter"_s));
    const QSet<QString> soliPiedi = sezioniDellaPaginaPL(doc, 1);
    EXPECT_TRUE(soliPiedi.contains(u"GrpDispoHeader"_s));
    EXPECT_FALSE(soliPiedi.contains(u"Detail"_s));
    EXPECT_TRUE(soliPiedi.contains(u"GrpDispoFooter"_s));
    EXPECT_EQ(e.t("txtPage").mid(0, 3), (QStringList{" 1", " 2", " 3"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02").mid(0, 3), (QStringList{"2300045", "2300045", "2300046A"}));
    // 21 pieces of 98 m less 1,5 each.
    EXPECT_EQ(e.t("dtot10").value(0), "2026,5");
    EXPECT_EQ(e.t("dtot9").value(0), "31,5");
}

// Non-standard grades: a dye lot with four grades grows its grade block;
// nothing gives the design height back, so the next dye lot keeps it.
TEST(PackingListTalima, AltezzeDelBagnoCresciuteRestano)
{
    std::vector<PezzoFixturePL> pezzi = pezziTalimaPL();
    for (int scelta = 3; scelta <= 4; ++scelta) {
        PezzoFixturePL p = pezzi.front();
        p.prog = 10 + scelta;
        p.scelta = scelta;
        pezzi.insert(pezzi.begin() + 1, p);
    }
    EsecuzionePL e = esecuzioneTalimaPL();
    ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
    e.esegui({}, {}, pezzi);
    const auto blocchi = itemsOf(e.layout->document(), QStringLiteral("txtTOTQ"));
    ASSERT_EQ(blocchi.size(), 3u);
    EXPECT_EQ(blocchi[0]->box.height, 177 * 4);
    EXPECT_EQ(blocchi[1]->box.height, 177 * 4);
    EXPECT_EQ(blocchi[2]->box.height, 177 * 4);
    EXPECT_EQ(righePL(e.t("txttotqi").value(0)), "t.bgn.q1|t.bgn.q2|t.bgn.q3|t.bgn.q4|");
}

} // namespace
namespace {

// The footers' figures on small lists of their own: the engine's allowance
// subtotal and the net less it, a net past a thousand as plain text, an
// extracted part's number in the portal name, the list's net and
// difference, a row with general defects and no declared length, the
// German allowance sub-headings in yards.
TEST(PackingListTalima, CifreAiMargini)
{
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 100, 100, 0, 0, 0, 0, 0, 1.5, 0, 0, 0},
                                             {"2300045", "B1", 2, 1, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                             {"2300045", "B1", 3, 1, 100, 100, 0, 0, 0, 0, 0, 2.25, 0, 0, 0}};
        EsecuzionePL e = esecuzioneTalimaPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("dtot9"), QStringList{"3,75"});
        EXPECT_EQ(e.t("dtot10"), QStringList{"296,25"});
        EXPECT_EQ(e.t("Tot10"), QStringList{"296,25"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 100, 1234.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneTalimaPL();
        OpzioniFixturePL o; o.numero = u"x5A"_s;
        e.esegui({{"Portale/PKL", "/p/"}}, o, pezzi);
        EXPECT_EQ(e.t("Tot10"), QStringList{"1234,5"});
        EXPECT_EQ(e.parametri.txtPdfPortale, "/p/2023-000x5A.pdf");
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 990, 0, 0, 0, 0, 0, 12.5, 0, 0, 0}};
        EsecuzionePL e = esecuzioneTalimaPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("ptot10"), QStringList{"977,50"});
        EXPECT_EQ(e.t("ptot7"), QStringList{"10"});
        EXPECT_EQ(e.t("ptot7b"), QStringList{"1"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 250, 3, 0, 1, 0, 2, 1.5, 0, 0, 0}};
        EsecuzionePL e = esecuzioneTalimaPL();
        e.parametri.chkDifGen = {1, 0};
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato18"), QStringList{"248,5"});
        EXPECT_EQ(e.t("lbldato14"), QStringList{"6"});
        EXPECT_EQ(e.t("lbldato14b"), QStringList{"2"});
        EXPECT_TRUE(e.t("lbldato8").isEmpty());
    }
    {
        EsecuzionePL e = esecuzioneTalimaPL();
        OpzioniFixturePL o; o.lingua = 3; o.flag2 = u"Y"_s;
        e.esegui({}, o, pezziTalimaPL());
        EXPECT_EQ(e.t("lblINT9b").value(0), "Gesamt (Tot.) yds");
        EXPECT_EQ(e.t("lblINT9c").value(0), "des Lieferantes (Conc.) yds");
        EXPECT_EQ(e.t("lblINT9d").value(0), "Zu belasten (Rich.) yds");
    }
}

} // namespace

// Totals of a column none of the group's pieces recorded are no 0 the
// engine summed: they print empty, in metres and in yards alike, and what
// is worked out from them counts them as none.
TEST(PackingListTalima, TotaliDiUnaColonnaVuota)
{
    const struct {
        const char *colonna, *unita;
        std::map<QString, QString> attese;
    } casi[] = {
        {"KQ02_BONIFICO", "M",
         {{"Tot9", ""}, {"dtot9", ""}, {"ptot9", ""}, {"Tot10", "148"}, {"dtot10", "148"}, {"ptot10", "148,00"}}},
        {"KQ02_BONIFICO", "Y",
         {{"Tot9", ""}, {"dtot9", ""}, {"ptot9", ""}, {"Tot10", "161,93"}, {"dtot10", "161,93"}, {"ptot10", "161,93"}}},
        // The work order's declared total stands in with its received metres.
        {"KQ02_MT_DICHIAR", "M", {{"TOT5", ""}, {"Tot7", ""}, {"dtot5", "300"}, {"ptot5", ""}, {"ptot7", ""}}},
        {"KQ02_MT_DICHIAR", "Y", {{"TOT5", ""}, {"Tot7", ""}, {"dtot5", "328,23"}, {"ptot5", ""}, {"ptot7", ""}}},
        // No piece weighed: no net weight.
        {"KQ02_PESO_NETTO", "M", {{"tot15", ""}, {"dtot15", ""}, {"ptot15", ""}}},
        // No piece carries its weight per metre: no average of 0 g/m.
        {"KQ02_PESOMTL", "M", {{"Field312", ""}, {"Field313", "150"}}},
        // No piece counted by a size: no total of that size; the others and
        // the defect total stand as summed.
        {"KQ02_NUMDIFP", "M",
         {{"Tot8", ""}, {"Tot8b", "1"}, {"Tot8e", "2"}, {"dtot8", ""}, {"dtot8e", "2"}, {"ptot8", ""}, {"ptot8e", "2"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.unita);
        std::vector<PezzoFixturePL> pezzi = pezziTalimaPL();
        pezzi.resize(2);
        for (PezzoFixturePL &p : pezzi)
            p.extra[QString::fromLatin1(c.colonna)] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        EsecuzionePL e = esecuzioneTalimaPL();
        e.esegui({}, o, pezzi);
        // An empty figure draws nothing.
        for (const auto &[campo, atteso] : c.attese)
            EXPECT_EQ(e.t(campo), atteso.isEmpty() ? QStringList() : QStringList{atteso}) << campo.toStdString();
    }
}
