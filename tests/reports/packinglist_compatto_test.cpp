// The compact packing list (print type 13) on the small list of the layout
// tests: two work orders, each on pages of its own under its heading.
#include "reports/packinglist/actpldorvap.h"

#include "fixturecompattapl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

EsecuzioneCompattaPL esecuzioneP(int tab = 2)
{
    return EsecuzioneCompattaPL(std::make_unique<ActPLDorvaP>(), tab);
}

TEST(PackingListCompatto, GoldenDellaListaPiccola)
{
    EsecuzioneCompattaPL e = esecuzioneP();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}});
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_compatto.txt"_s), rpt::dump(doc)));
}

} // namespace
