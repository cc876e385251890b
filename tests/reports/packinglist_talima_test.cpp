// The packing list by customer order on the small list of the layout
// tests, each work order under its customer order, with granted
// allowances and comments on its pieces.
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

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

QString righe(const QString &testo)
{
    QStringList r = testo.split(u'\r');
    for (QString &s : r)
        s = s.trimmed();
    return r.join(u'|');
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
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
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

    // Dye lots B1, B2, C1: engine sums of the counts and allowances.
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot8c"), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    EXPECT_EQ(righe(e.t("txtTOTQ").value(0)), "98,00|50,00|0,00");
    EXPECT_EQ(righe(e.t("txtTOTQn").value(0)), "96,50|50,00|0,00");

    // Work orders: 150/178 and 200/190 declared/gross, allowances 2 and 2.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    // Weighed pieces 150 and 151 g/m²: 150,5 to the even 150.
    EXPECT_EQ(e.t("Field313"), QStringList{"150"});
    EXPECT_EQ(righe(e.t("txttotqtn").value(0)), "126,00|50,00|0,00");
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
    EXPECT_TRUE(e.parametri.txtPdfPortale.endsWith(u"2023-000045.pdf"_s)) << e.parametri.txtPdfPortale.toStdString();

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_talima.txt")),
                                      rpt::dump(doc)));
}

} // namespace
