// The commercial packing list on the small list of the layout tests, with
// commercial metres and comments on its pieces.
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl_comm.h"
#include "support/golden.h"

#include <gtest/gtest.h>

using namespace fixturepl;

namespace {

// The pieces of the small list, each with its commercial metres and a
// comment: gross 98/50/30 (work order 2300045) and 190 (2300046A).
std::vector<PezzoFixturePL> pezziCommPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const double commerciali[] = {95, 50, 27.5, 186};
    const char *commenti[] = {"Macchia al bordo", "", "Fuori tono", "Pezza corta"};
    for (size_t i = 0; i < pezzi.size(); ++i) {
        pezzi[i].commerciali = commerciali[i];
        pezzi[i].commento = QString::fromUtf8(commenti[i]);
    }
    return pezzi;
}

EsecuzionePL esecuzioneCommPL()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaComm>();
    return e;
}

TEST(PackingListComm, RegistratoPerNomeDiClasse)
{
    registerPackingListLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaComm"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaComm *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Commerciale");
    EXPECT_TRUE(layout->trySet(QStringLiteral("fldNote"), QStringLiteral("Visible"), QStringLiteral("True")));
}

// Allowance is gross less commercial metres, so the net column shows the
// commercial metres: 98-95 = 3, 50-50 = 0, 30-27,5 = 2,5, 190-186 = 4.
TEST(PackingListComm, BonificoELordiMenoCommerciali)
{
    EsecuzionePL e = esecuzioneCommPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziCommPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("lbldato17"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"3,00", "0,00", "2,50", "4,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("Field322").value(0), "Metri commerciali");
    // Shown only for "commerciale + note".
    EXPECT_TRUE(e.t("fldNote").isEmpty());

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_comm.txt")),
                                      rpt::dump(doc)));
}

} // namespace
