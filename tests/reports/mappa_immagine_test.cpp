// A picture control holding a vector drawing: cut at its surface, stretched
// to the control's box, tagged with the control.
#include "reports/defects/mappadisegno.h"

#include "platform/report/backends.h"
#include "platform/report/report.h"
#include "platform/report/rows.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// Builds one drawing item in surface coordinates, so the cases below can be written as kind, box
// and text. For lines the box's last two numbers are the run from the start point and may be
// negative.
draw::Item mappaImmagineItem(draw::Item::Kind k, draw::TwRect box, const QString &text = {})
{
    draw::Item it;
    it.kind = k;
    it.box = box;
    it.text = text;
    // Only text gets a font and an angle. The size of 7 is what makes the scaling visible: the
    // expected dump shows 3.5, with the angle still 900.
    if (k == draw::Item::Kind::Text) {
        it.font.family = u"Tahoma"_s;
        it.font.size = 7;
        it.angle = 900;
        it.wrap = false;
    }
    return it;
}

TEST(MappaImmagine, DrawingIsCutAtItsSurfaceAndStretchedToTheControl)
{
    using K = draw::Item::Kind;
    Report r;
    Section &d = r.addSection(SectionKind::Detail, u"GroupFooterPEZZA"_s, 3000);
    Picture &pic = d.add<Picture>(u"Image1"_s, {100, 200, 5000, 1300});
    // A surface of 10000 x 2600 on a box half as large both ways.
    pic.setDrawing({10000, 2600},
                   {
                       mappaImmagineItem(K::Rect, {0, 300, 10450, 2600}),    // cut at the right and bottom
                       mappaImmagineItem(K::Line, {-100, 420, 12100, 0}),   // level: cut at both ends
                       mappaImmagineItem(K::Line, {11000, 420, 0, 1700}),   // upright, outside: dropped
                       mappaImmagineItem(K::Line, {0, 2120, 4180, -170}),   // slanted: as it is
                       mappaImmagineItem(K::Text, {-50, 0, 200, 2581}, u"0 mt"_s),
                       mappaImmagineItem(K::Text, {12000, 0, 200, 2581}, u"fuori"_s), // outside: dropped
                       mappaImmagineItem(K::Rect, {20000, 420, 100, 100}),  // outside: dropped
                   });
    // One row prints the detail section once, so each surviving item appears a single time in the
    // dump.
    const RunResult res = r.run(memoryRows({u"n"_s}, {{1}}));
    ASSERT_TRUE(res.ok) << res.error.toStdString();
    // Cutting comes first, then halving, then the shift by the control's corner. The rectangle
    // loses 450 of its width and keeps 2600 - 300 = 2300 of its height, giving 5000x1150 at y 200
    // + 150 = 350. The text starts at -50 yet is not cut: it lands at 100 - 25 = 75, and its
    // height of 1290.5 rounds to 1291.
    EXPECT_EQ(dump(r.document()), u"page 1 11906x16838\n"
                                  "  Rect 100,350 5000x1150 pen=15 [GroupFooterPEZZA.Image1]\n"
                                  "  Line 100,410 5000x0 pen=15 [GroupFooterPEZZA.Image1]\n"
                                  "  Line 100,1260 2090x-85 pen=15 [GroupFooterPEZZA.Image1]\n"
                                  "  Text 75,200 100x1291 Tahoma 3.5 angle=900 \"0 mt\" [GroupFooterPEZZA.Image1]\n"_s);

    pic.clear(); // emptying the picture empties its drawing too
    EXPECT_TRUE(pic.drawing().empty());
}

TEST(MappaImmagine, PieceBlockGetsBothMapsAndTheLegendAndLosesThemWithoutAMap)
{
    Report r;
    Section &d = r.addSection(SectionKind::Detail, u"GroupFooterPEZZA"_s, 6015);
    Picture &fronte = d.add<Picture>(u"Image1"_s, {142, 1417, 10488, 2126});
    Picture &retro = d.add<Picture>(u"Image3"_s, {142, 3756, 10488, 2126});
    Field &legenda = d.addField(u"txtlegenda"_s, {142, 5882, 10630, 142});

    mappa::PezzaMappa p;
    p.altPezza = DbValue(150);
    p.lungPezza = DbValue(100);
    p.altFit = DbValue(150);
    p.lingua = u"1"_s;
    // The closing R puts this defect on the back, so only the lower map gets its box.
    mappa::DifettoMappa dif{DbValue(u"AB"_s), DbValue(u"T"_s), DbValue(10), DbValue(20), DbValue(u"M"_s),
                            DbValue(0), DbValue(0), DbValue(u"R"_s)};
    // The last argument is empty, so the legend lists the code AB with nothing after the dash.
    mappa::consegnaMappa(mappa::disegnaMappaFronteRetro(p, {dif}, {}), fronte, &retro, legenda);
    EXPECT_EQ(fronte.drawingSize(), mappa::SuperficieMappa);
    EXPECT_FALSE(fronte.drawing().empty());
    EXPECT_GT(retro.drawing().size(), fronte.drawing().size()); // the box and its labels
    EXPECT_EQ(legenda.text(), u"Legenda:   AB - ;   "_s);
    EXPECT_EQ(legenda.rect.height, 170);

    // A length of 0 gives no map. The same controls are filled again on purpose: drawings, legend
    // text and legend height left from the first delivery must all be replaced.
    p.lungPezza = DbValue(0);
    mappa::consegnaMappa(mappa::disegnaMappaFronteRetro(p, {dif}, {}), fronte, &retro, legenda);
    EXPECT_TRUE(fronte.drawing().empty());
    EXPECT_TRUE(retro.drawing().empty());
    EXPECT_EQ(legenda.text(), u""_s);
    EXPECT_EQ(legenda.rect.height, 140);
}

} // namespace
