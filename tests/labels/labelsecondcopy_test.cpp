// What the second copies draw against the station's label: the fields, the
// logos and fixed elements, the caller's surface, the end of the document,
// the golden dumps.
#include "labels/labelsecondcopytest.h"
#include "labels/mappadifetti.h"

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;
using secondcopytest::lscData;
using secondcopytest::lscFullData;
using secondcopytest::lscFullLayout;
using secondcopytest::LscLayout;
using secondcopytest::lscProfiles;
using secondcopytest::lscRow;
using secondcopytest::LscRun;
using secondcopytest::lscWith;

// ---- what each copy draws against the station's label ------------------------

TEST(LabelSecondCopy, EachProfileOnTheFullLayoutWhereItDiffers)
{
    // The three profiles are run on one layout and one set of data, so a difference between the
    // runs comes from the profile and nothing else.
    LscLayout l(lscFullLayout());
    const LabelData d = lscFullData();
    // A row puts one yes-or-no question to a finished run: drawn looks at what one phase recorded,
    // and expected holds the answer for the three profiles in the order given below.
    struct Row {
        const char *item;
        std::function<bool(const LscRun &)> drawn;
        std::array<bool, 3> expected; // Station, StationSecondCopy, OfficeSecondCopy
    };
    // Both answers are pinned because the copies differ from the label in two ways. Some things
    // they leave out, such as caption 12, the legend and the care symbols; others they print in
    // another form: the grade stored as "1" is "A" on the label and "1" on the copies, and a RAP
    // of 3,5 is a caption "R3,5" on the label and a point "H3,5" of the measure line on the
    // copies. The box row asks for exactly 4 lines and the field 41 row for exactly two "1234",
    // not for a minimum.
    const std::vector<Row> rows = {
        {"caption 12", [](const LscRun &r) { return r.justTexts(u"didascalie"_s).contains(u"Dodici"_s); },
         {true, false, false}},
        {"caption 04 tied to an empty field",
         [](const LscRun &r) { return r.justTexts(u"didascalie"_s).contains(u"Legata"_s); }, {false, true, true}},
        {"heading caption 01", [](const LscRun &r) { return r.justTexts(u"didascalie"_s).contains(u"INTESTAZIONE"_s); },
         {true, true, true}},
        {"box", [](const LscRun &r) { return r.count(u"box"_s) == 4; }, {true, true, true}},
        {"order-and-piece line", [](const LscRun &r) { return r.count(u"infopezza"_s) > 0; }, {true, false, false}},
        {"repeat of field 41", [](const LscRun &r) { return r.justTexts(u"campi"_s).count(u"1234"_s) == 2; },
         {true, false, false}},
        {"grade in the norm's notation", [](const LscRun &r) { return r.justTexts(u"campi"_s).contains(u"A"_s); },
         {true, false, false}},
        {"grade as stored", [](const LscRun &r) { return r.justTexts(u"campi"_s).contains(u"1"_s); },
         {false, true, true}},
        {"measure rows in the table",
         [](const LscRun &r) { return r.justTexts(u"tabella"_s).contains(u"ALT"_s); }, {true, false, false}},
        {"back-side R before the from metre",
         [](const LscRun &r) { return r.justTexts(u"tabella"_s).contains(u"R  30,00"_s); }, {true, false, false}},
        {"second column", [](const LscRun &r) { return r.count(u"tabella-colonna2"_s) > 0; }, {true, false, false}},
        {"legend", [](const LscRun &r) { return r.count(u"legenda"_s) > 0; }, {true, false, false}},
        {"right side of the map frame",
         [](const LscRun &r) { return r.hasLine(u"mappa"_s, {10000, 1000, 0, 5000}); }, {true, false, false}},
        {"RAP as a caption of its own",
         [](const LscRun &r) { return r.justTexts(u"mappa"_s).contains(u"R3,5"_s); }, {true, false, false}},
        {"RAP as a point of the measure line",
         [](const LscRun &r) { return r.justTexts(u"mappa"_s).contains(u"H3,5"_s); }, {false, true, true}},
        {"back-side mark beside the metre",
         [](const LscRun &r) { return r.justTexts(u"mappa"_s).contains(u"30 R"_s); }, {true, false, false}},
        {"care symbols", [](const LscRun &r) { return r.count(u"lavaggio"_s) > 0; }, {true, false, false}},
        {"defect counts", [](const LscRun &r) { return r.count(u"contadifetti"_s) > 0; }, {true, false, false}},
    };
    // The index p picks the profile and also its column in expected, so lscProfiles has to keep
    // the order Station, StationSecondCopy, OfficeSecondCopy. A fourth profile would read past the
    // three answers.
    for (size_t p = 0; p < std::size(lscProfiles); ++p) {
        LscRun r(lscProfiles[p].profile(), l.section(), d);
        EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
        // The copies end the document just as the label does; a run that drew the right items but
        // left the document open fails here.
        EXPECT_TRUE(r.printer->ended()) << lscProfiles[p].name;
        // EXPECT_EQ goes on after a mismatch, so one run reports the rows that differ together,
        // with the profile and the item in the message.
        for (const Row &row : rows)
            EXPECT_EQ(row.drawn(r), row.expected[p]) << lscProfiles[p].name << ": " << row.item;
    }
}

// Places one field at a time on a layout of its own, changes the data that decides whether it
// prints, and looks for its caption "Cap". The caption stands for the whole field: where one of
// these gates is closed, the caption goes along with the value.
TEST(LabelSecondCopy, FieldGatesPerProfile)
{
    // The data handed to set is meant to let the field print, so set only has to close the gate
    // under test. The cases with an empty set show the same field with its gate open.
    struct Case {
        const char *what;
        int field;
        std::function<void(LabelData &)> set;
        std::array<bool, 3> shown; // Station, StationSecondCopy, OfficeSecondCopy
    };
    // The label hides the notes without KQ11_CFLAG12 and fields 17 and 164 without KQ11_CFLAG13,
    // while both copies print them all the same. The composition without its flag shows on the
    // office copy alone. Notes that begin with "(" after any blanks vanish from the office copy
    // alone, and the text looked at is field 21 itself, since commentoDescritto has no bracket in
    // that case. The gates on widths, weights, allowance and customer hold for the three profiles,
    // and a cleared flag closes them as "0" does.
    const std::vector<Case> cases = {
        {"notes without KQ11_CFLAG12", 21, [](LabelData &d) { d.cflag[12] = u"0"_s; }, {false, true, true}},
        {"composition without KQ11_flag17", 48, [](LabelData &d) { d.flag17.clear(); }, {false, false, true}},
        {"notes in brackets", 21,
         [](LabelData &d) {
             d.campi[21] = u" (interna) nota"_s;
             d.commentoDescritto = u"nota"_s;
         },
         {true, true, false}},
        {"grade without KQ11_CFLAG13", 17, [](LabelData &d) { d.cflag[13] = u"0"_s; }, {false, true, true}},
        {"field 164 without KQ11_CFLAG13", 164, [](LabelData &d) { d.cflag[13].clear(); }, {false, true, true}},
        {"measured width without KQ11_CFLAG2", 28, [](LabelData &d) { d.cflag[2] = u"0"_s; }, {false, false, false}},
        {"total width with KQ11_CFLAG2 Null", 59, [](LabelData &d) { d.cflag[2].clear(); }, {false, false, false}},
        {"widths without KQ11_CFLAG2", 64, [](LabelData &d) { d.cflag[2] = u"0"_s; }, {false, false, false}},
        {"measured width with KQ11_CFLAG2", 28, [](LabelData &) {}, {true, true, true}},
        {"widths with KQ11_CFLAG2", 64, [](LabelData &) {}, {true, true, true}},
        {"allowance without KQ11_CFLAG8", 68, [](LabelData &d) { d.cflag[8] = u"0"_s; }, {false, false, false}},
        {"weight without KQ11_CFLAG11", 35, [](LabelData &d) { d.cflag[11] = u"0"_s; }, {false, false, false}},
        {"customer without KQ11_CFLAG9", 62, [](LabelData &d) { d.cflag[9].clear(); }, {false, false, false}},
        {"declared width without KQ11_CFLAG5", 63, [](LabelData &d) { d.cflag[5] = u"0"_s; }, {false, false, false}},
        {"notes with a bracket later", 21, [](LabelData &d) { d.campi[21] = u"nota (interna)"_s; }, {true, true, true}},
        {"field 99", 99, [](LabelData &) {}, {true, true, true}},
        {"field 100", 100, [](LabelData &) {}, {true, true, true}},
        {"notes hidden", 21, [](LabelData &d) { d.noNote = true; }, {false, false, false}},
        {"field 7 blank", 7, [](LabelData &d) { d.campi[7] = u"  "_s; }, {false, false, false}},
        {"field 12 without KQ11_CFLAG1", 12, [](LabelData &d) { d.cflag[1] = u"0"_s; }, {false, false, false}},
        {"field 12 with KQ11_CFLAG1 Null", 12, [](LabelData &d) { d.cflag[1].clear(); }, {false, false, false}},
        {"field 12 with KQ11_CFLAG1", 12, [](LabelData &) {}, {true, true, true}},
        {"composition with its flag", 48, [](LabelData &) {}, {true, true, true}},
        {"allowance 13 without KQ11_CFLAG8", 13, [](LabelData &d) { d.cflag[8] = u"0"_s; }, {false, false, false}},
        {"weight per metre without KQ11_CFLAG3", 15, [](LabelData &d) { d.cflag[3].clear(); }, {false, false, false}},
        {"weight per square metre without KQ11_CFLAG4", 16, [](LabelData &d) { d.cflag[4] = u"0"_s; },
         {false, false, false}},
        {"weight per square metre with KQ11_CFLAG4", 16, [](LabelData &) {}, {true, true, true}},
    };
    for (const Case &c : cases) {
        // Layout keys carry the field number in at least two digits: field 7 reads CampoP_XX07 and
        // field 100 reads CampoP_XX100. The cases for fields 99 and 100 stand on either side of
        // that change.
        const QString nn = c.field < 100 ? u"%1"_s.arg(c.field, 2, 10, QChar(u'0')) : QString::number(c.field);
        LscLayout l({u"CampoP_XX%1=1000"_s.arg(nn), u"CampoP_YY%1=1000"_s.arg(nn), u"CampoPers%1=Cap"_s.arg(nn)});
        LabelData d = lscData();
        // A field for which lscData() holds nothing gets a filler value, so that an absent caption
        // is due to the gate and not to a blank field.
        if (!d.haCampo(c.field))
            d.campi[c.field] = u"val"_s;
        // This has to run after the filler value is stored: the case of field 7 overwrites it with
        // blanks, and the cases of the notes replace the text.
        c.set(d);
        for (size_t p = 0; p < std::size(lscProfiles); ++p) {
            LscRun r(lscProfiles[p].profile(), l.section(), d);
            EXPECT_EQ(r.justTexts(u"campi"_s).contains(u"Cap"_s), c.shown[p]) << lscProfiles[p].name << ": " << c.what;
        }
    }
}

// A field is placed when either of its two numbers is above 0.
TEST(LabelSecondCopy, FieldPlacedByEitherPosition)
{
    // "00000" and "0" both count as 0, and an empty value, "abc" or a negative number places
    // nothing. A 500 on one axis is enough even when the other axis is empty.
    const struct {
        const char *xx, *yy;
        bool shown;
    } casi[] = {
        {"00000", "", false}, {"", "", false}, {"0", "0", false}, {"500", "", true}, {"", "500", true},
        {"-5", "0", false},   {"abc", "", false},
    };
    for (const auto &c : casi) {
        // An empty cell still writes its key, as CampoP_YY05= with nothing after it, so these
        // cases cover a blank value and not an absent key.
        LscLayout l({u"CampoP_XX05="_s + QString::fromLatin1(c.xx), u"CampoP_YY05="_s + QString::fromLatin1(c.yy),
                     u"CampoPers05=Cap"_s});
        LabelData d = lscData();
        d.campi[5] = u"val"_s;
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d);
            EXPECT_EQ(r.justTexts(u"campi"_s).contains(u"Cap"_s), c.shown)
                << p->nome.toStdString() << " X '" << c.xx << "' Y '" << c.yy << "'";
        }
    }
}

// Checks on one layout what the three profiles have in common, the described notes, the unit in
// the caption and the length in yards, and one thing they do not: the face of a caption drawn
// after a value that has a face of its own.
TEST(LabelSecondCopy, FieldValuesAndFacesOfTheCopies)
{
    // Field 21 stands before field 11 in this list, yet its caption is drawn after field 11's
    // value. That is why both copies show it in Courier New, the face NamFontCm11 gives that
    // value, while the label returns to the Arial of FontName.
    LscLayout l({u"FontName=Arial"_s, u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s,
                 u"NamFontCm11=Courier New"_s, u"CampoP_XX21=200"_s, u"CampoP_YY21=1200"_s, u"CampoPers21=Note"_s,
                 u"CampoP_XX11=200"_s, u"CampoP_YY11=1600"_s, u"CampoPers11=Metri [UML]"_s,
                 u"TabulatorCX=1000"_s});
    LabelData d = lscData();
    // The two texts differ, so finding "Cimosa rotta da rifinire" on the page shows that the
    // printed notes come from commentoDescritto and not from the raw text of field 21.
    d.campi[21] = u"#12 da rifinire"_s;
    d.commentoDescritto = u"Cimosa rotta da rifinire"_s;
    // Field 128 and yarde are set together, so that the unit and the figure agree: [UML] in the
    // caption of field 11 becomes Yds and the length is printed in yards.
    d.campi[128] = u"Y"_s;
    d.yarde = true;
    struct Case {
        const char *profile;
        const EngineProfile &(*get)();
        QString notesFace; // the face of the caption after a Courier New value (field 11)
    };
    const std::vector<Case> cases = {{"Station", &EngineProfile::station, u"Arial"_s},
                                     {"StationSecondCopy", &EngineProfile::stationSecondCopy, u"Courier New"_s},
                                     {"OfficeSecondCopy", &EngineProfile::officeSecondCopy, u"Courier New"_s}};
    for (const Case &c : cases) {
        // The last two arguments are the origin, which is added to the layout's positions: the
        // caption of field 21 at (200, 1200) comes out at 10 + 200 = 210 and 3010 + 1200 = 4210.
        LscRun r(c.get(), l.section(), d, 10, 3010);
        const Item *notes = r.findText(u"campi"_s, u"Note"_s);
        ASSERT_NE(notes, nullptr) << c.profile;
        EXPECT_EQ(notes->font.family, c.notesFace) << c.profile;
        EXPECT_EQ(notes->box.left, 210) << c.profile;
        EXPECT_EQ(notes->box.top, 4210) << c.profile;
        // The notes described, unwrapped as wrapped, in every copy.
        EXPECT_TRUE(r.justTexts(u"campi"_s).contains(u"Cimosa rotta da rifinire"_s)) << c.profile;
        // The value stands TabulatorCX to the right of its caption: 10 + 200 + 1000 = 1210 across
        // and 3010 + 1600 = 4610 down. The figure is that of 100 metres at 0,914 metres to the
        // yard.
        EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1210,4610:109,41"_s)) << c.profile;
        EXPECT_TRUE(r.justTexts(u"campi"_s).contains(u"Metri Yds"_s)) << c.profile;
    }
}

// One field of the second copy, the station's and the office's, at
// (1000, 1000) with its value 300 to the right, at the copy's origin
// (10, 3010): "x:text" of the value's lines and the face of its first line.
TEST(LabelSecondCopy, FieldValuesOfTheOfficeCopy)
{
    // A value is bold unless the case says otherwise: without BldFontCm, with S or with another
    // letter such as X it stays bold, and of the values tried only N, with or without blanks
    // around it, turns that off.
    struct Case {
        const char *what;
        int field;
        QString value;
        bool yards;
        QStringList keys;
        QStringList lines;
        bool bold = true;
    };
    // Converted figures are rounded to two decimals and drop trailing zeros: 150 / 0,914 gives
    // 164,11, 150 / 2,54 gives 59,06, and 91,4 / 0,914 gives plain 100. Metres keep two decimals
    // and the thousands point, so 1234,5 prints as 1.234,50. Only the first line of a wrapped
    // value stands at 1310; further lines go back to the caption's X, 1010. With CampoPLup05 and
    // no CampoPLus05 the value gets one line and the rest of the text is not printed.
    const std::vector<Case> cases = {
        {"allowance in yards", 13, u"100"_s, true, {}, {u"1310:109,41"_s}},
        {"allowance in metres", 13, u"1234,5"_s, false, {}, {u"1310:1.234,50"_s}},
        {"declared height in yards", 18, u"150"_s, true, {}, {u"1310:164,11"_s}},
        {"length in metres", 11, u"1234,5"_s, false, {}, {u"1310:1.234,50"_s}},
        {"length in yards", 11, u"100"_s, true, {}, {u"1310:109,41"_s}},
        {"length empty", 11, u""_s, false, {}, {}},
        {"length not a number", 11, u"circa"_s, false, {}, {}},
        // In yards an empty length is no length of 0: nothing prints, as
        // in metres.
        {"length empty in yards", 11, u""_s, true, {}, {}},
        {"measured width in inches", 28, u"150"_s, true, {}, {u"1310:59,06"_s}},
        {"total width in inches", 59, u"100"_s, true, {}, {u"1310:39,37"_s}},
        {"net weight in pounds", 35, u"20"_s, true, {}, {u"1310:44,1"_s}},
        // A text that is no number has no inches, pounds or yards: a 0
        // would be a figure the piece does not hold.
        {"measured width in inches, no number", 28, u"circa"_s, true, {}, {}},
        {"net weight in pounds, no number", 35, u"circa"_s, true, {}, {}},
        {"declared height in yards, no number", 18, u"circa"_s, true, {}, {}},
        {"net length in yards", 52, u"91,4"_s, true, {}, {u"1310:100"_s}},
        {"net length in metres", 52, u"91,4"_s, false, {}, {u"1310:91,40"_s}},
        {"allowance amount in yards", 68, u"9,14"_s, true, {}, {u"1310:10"_s}},
        {"allowance amount in metres, as the form set it", 68, u"1.234,50"_s, false, {}, {u"1310:1.234,50"_s}},
        // Typed with the keypad's point, as the grading reads them: 100.5
        // metres, 148.5 centimetres, 12.5 kilograms.
        {"length in yards, typed with a point", 11, u"100.5"_s, true, {}, {u"1310:109,96"_s}},
        {"length in metres, typed with a point", 11, u"100.5"_s, false, {}, {u"1310:100,50"_s}},
        {"measured width in inches, typed with a point", 28, u"148.5"_s, true, {}, {u"1310:58,46"_s}},
        {"net weight in pounds, typed with a point", 35, u"12.5"_s, true, {}, {u"1310:27,56"_s}},
        {"allowance amount in yards, typed with a point", 68, u"9.14"_s, true, {}, {u"1310:10"_s}},
        {"face without BldFontCm", 5, u"val"_s, false, {}, {u"1310:val"_s}},
        {"face S", 5, u"val"_s, false, {u"BldFontCm05=S"_s}, {u"1310:val"_s}},
        {"face of another letter", 5, u"val"_s, false, {u"BldFontCm05=X"_s}, {u"1310:val"_s}},
        {"face N", 5, u"val"_s, false, {u"BldFontCm05=N"_s}, {u"1310:val"_s}, false},
        {"face N among blanks", 5, u"val"_s, false, {u"BldFontCm05=\" N \""_s}, {u"1310:val"_s}, false},
        {"wrapped in three lines", 5, u"aaaa bbbb cccc dddd eeee"_s, false,
         {u"CampoPLup05=10"_s, u"CampoPLus05=10"_s},
         {u"1310:aaaa bbbb "_s, u"1010: cccc dddd"_s, u"1010: eeee"_s}},
        {"wrapped, nine letters", 5, u"abcdefghi"_s, false, {u"CampoPLup05=10"_s, u"CampoPLus05=10"_s},
         {u"1310:abcdefghi"_s}},
        {"wrapped without further lines", 5, u"aaaa bbbb cccc"_s, false, {u"CampoPLup05=5"_s}, {u"1310:aaaa "_s}},
        // A field the form does not have: its caption alone.
        {"no such field", 5, QString(), false, {u"CampoPLup05=5"_s, u"CampoPLus05=5"_s}, {}},
    };
    for (const Case &c : cases) {
        const QString nn = u"%1"_s.arg(c.field, 2, 10, QChar(u'0'));
        // The case's own keys are added to a field that is the same for the whole table.
        // TabulatorCX=300 is what puts the value at 10 + 1000 + 300 = 1310.
        LscLayout l(QStringList{u"FontName=Arial"_s, u"TabulatorCX=300"_s, u"CampoP_XX%1=1000"_s.arg(nn),
                                u"CampoP_YY%1=1000"_s.arg(nn), u"CampoPers%1=Cap"_s.arg(nn)}
                    + c.keys);
        LabelData d = lscData();
        // A null QString stands for a field the data does not have, so it is removed from campi.
        // The empty literal of the "length empty" cases is not null and is stored as an empty
        // value, which keeps the two situations apart.
        if (c.value.isNull())
            d.campi.remove(c.field);
        else
            d.campi[c.field] = c.value;
        d.yarde = c.yards;
        for (const EngineProfile *profile : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            SCOPED_TRACE(profile == &EngineProfile::officeSecondCopy() ? "office" : "station");
            LscRun r(*profile, l.section(), d, 10, 3010);
            // The caption is required in every case, also where no value line is expected: a
            // length that is empty or no number, or a field the data lacks, takes away the value
            // and leaves the caption standing.
            EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1010,4010:Cap"_s)) << c.what;
            // The lines are compared with their blanks. At a width of 10, "aaaa bbbb cccc dddd
            // eeee" gives "aaaa bbbb ", " cccc dddd" and " eeee": the blank at the first break
            // ends one line and also opens the next.
            QStringList lines;
            const Item *first = nullptr;
            for (const auto &pg : r.pages())
                for (const Item &it : pg.items)
                    if (it.kind == Item::Kind::Text && it.control == u"campi" && it.text != u"Cap") {
                        lines << u"%1:%2"_s.arg(it.box.left).arg(it.text);
                        if (!first)
                            first = &it;
                    }
            EXPECT_EQ(lines, c.lines) << c.what;
            // A case that expects no lines has no face to compare; the comparison of lines above
            // has already judged it.
            if (first) {
                EXPECT_EQ(first->font.bold, c.bold) << c.what;
            }
        }
    }
}

// A field's caption in the work order's language, a key of blanks falling
// back to the plain key, on both copies at the copy's origin (10, 3010).
TEST(LabelSecondCopy, FieldCaptionInTheWorkOrdersLanguage)
{
    // The language numbers go with a suffix on the key: 1 reads CampoPers05i, 2 reads CampoPers05f
    // and 3 reads CampoPers05t, while 0 and -1 read the plain key. The fallback goes straight to
    // the plain key: English without its own key takes "Peso" although a French text is there.
    const struct {
        const char *what;
        int lingua;
        QStringList keys;
        QString caption;
    } casi[] = {
        {"German", 3, {u"CampoPers05=Peso"_s, u"CampoPers05t=Gewicht"_s, u"CampoPers05f=Poids"_s}, u"Gewicht"_s},
        {"German of blanks", 3, {u"CampoPers05=Peso"_s, u"CampoPers05t=\"   \""_s}, u"Peso"_s},
        {"French", 2, {u"CampoPers05=Peso"_s, u"CampoPers05f=Poids"_s, u"CampoPers05i=Weight"_s}, u"Poids"_s},
        {"English without its key", 1, {u"CampoPers05=Peso"_s, u"CampoPers05f=Poids"_s}, u"Peso"_s},
        {"Italian reads the plain key", 0, {u"CampoPers05=Peso"_s, u"CampoPers05i=Weight"_s}, u"Peso"_s},
        {"no work order", -1, {u"CampoPers05=Peso"_s, u"CampoPers05t=Gewicht"_s}, u"Peso"_s},
        {"English with the unit", 1, {u"CampoPers05=Peso [UMP]"_s, u"CampoPers05i=Weight [UMP]"_s}, u"Weight Lbs"_s},
    };
    for (const auto &c : casi) {
        LscLayout l(QStringList{u"CampoP_XX05=1000"_s, u"CampoP_YY05=1000"_s, u"TabulatorCX=300"_s} + c.keys);
        LabelData d = lscData();
        d.campi[5] = u"val"_s;
        // The unit code has blanks around it and [UMP] still comes out as Lbs. The unit is filled
        // into the text of the chosen language, so "Weight [UMP]" prints as "Weight Lbs".
        d.campi[129] = u" L "_s;
        d.lingua = c.lingua;
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            LscRun r(*p, l.section(), d, 10, 3010);
            EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1010,4010:"_s + c.caption))
                << p->nome.toStdString() << " " << c.what << ": " << r.texts(u"campi"_s).join(u'|').toStdString();
            // The value keeps its place at 10 + 1000 + 300 = 1310, whichever caption was chosen
            // and however long it is.
            EXPECT_TRUE(r.texts(u"campi"_s).contains(u"1310,4010:val"_s)) << p->nome.toStdString() << " " << c.what;
        }
    }
}

// The three fields have the same two widths of 5 and no caption key, so the texts checked are
// their wrapped values. "abcdefghijkl" offers no blank to break at and comes out as "abcde",
// "fghij" and "kl", the same on the three profiles.
TEST(LabelSecondCopy, EachWrappedFieldStartsAfreshAndLongWordsAreCut)
{
    // Two fields whose breaks fall at the same place both print whole; a
    // stretch with no blank is cut at the width and its rest printed.
    LscLayout l({u"CampoP_XX05=200"_s, u"CampoP_YY05=800"_s, u"CampoPLup05=5"_s, u"CampoPLus05=5"_s,
                 u"CampoP_XX06=200"_s, u"CampoP_YY06=2000"_s, u"CampoPLup06=5"_s, u"CampoPLus06=5"_s,
                 u"CampoP_XX08=200"_s, u"CampoP_YY08=3000"_s, u"CampoPLup08=5"_s, u"CampoPLus08=5"_s});
    LabelData d = lscData();
    d.campi[5] = u"aaaa bbbb"_s;
    d.campi[6] = u"cccc dddd"_s;
    d.campi[8] = u"abcdefghijkl"_s;
    for (const auto &p : lscProfiles) {
        LscRun r(p.profile(), l.section(), d);
        QStringList values;
        // Trimming removes the blank that a line carries at a break, so only the words are
        // compared. Empty texts are passed over before the trim; a line made of blanks alone would
        // still enter the list, as an empty entry, and fail the comparison.
        for (const QString &t : r.justTexts(u"campi"_s))
            if (!t.isEmpty())
                values << t.trimmed();
        // The whole list is compared, in order, so a word lost, repeated or moved into another
        // field shows up. A break position carried over from field 5 to field 6 would do just
        // that, as both break after four letters.
        EXPECT_EQ(values, (QStringList{u"aaaa"_s, u"bbbb"_s, u"cccc"_s, u"dddd"_s, u"abcde"_s, u"fghij"_s, u"kl"_s}))
            << p.name;
    }
}

// ---- logos, the caller's surface and the end of the document -------------

TEST(LabelSecondCopy, AFailedLogoIsLeftOut)
{
    test::ScratchFolder folder;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    // This has to stop the test: without the saved picture neither logo could be drawn, and the
    // count below would say nothing about the path that leads nowhere.
    ASSERT_TRUE(logo.save(folder.file(u"a.png"_s)));
    // LogoB has a position above 0 and a path where no file was made, so the path is the one
    // reason for leaving it out.
    LscLayout l({u"LogoA="_s + folder.file(u"a.png"_s), u"LogAX=100"_s, u"LogAY=100"_s,
                 u"LogoB="_s + folder.file(u"manca.png"_s), u"LogBX=200"_s, u"LogBY=200"_s});
    for (const auto &p : lscProfiles) {
        LscRun r(p.profile(), l.section(), lscData(), 10, 3010);
        std::vector<draw::TwRect> boxes;
        for (const Item &it : r.pages().at(0).items)
            if (it.kind == Item::Kind::Image)
                boxes.push_back(it.box);
        // A single image means that the logo that could not be loaded left no empty frame behind
        // and did not keep the other from being drawn. The one that remains is LogoA, at 10 + 100
        // and 3010 + 100.
        ASSERT_EQ(boxes.size(), 1u) << p.name;
        EXPECT_EQ(boxes[0].left, 110);
        EXPECT_EQ(boxes[0].top, 3110);
    }
}

// The office copy's captions, boxes and logos at the copy's origin (10, 3010).
TEST(LabelSecondCopy, FixedElementsOfTheOfficeCopy)
{
    test::ScratchFolder folder;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(folder.file(u"a.png"_s)));
    const QString png = folder.file(u"a.png"_s);
    struct Case {
        const char *what;
        QStringList keys;
        int lingua;
        QString cflag10;
        QStringList captions;             // "x,y:text" of the captions drawn
        std::vector<draw::TwRect> lines;  // box lines that must be drawn
        int boxLines;
        int logos;
    };
    // A caption's value holds size, X, Y and text, and a caption, box or logo is skipped when its
    // X and Y are both 0; one of them at 0 is fine, as in "Zero" at (10, 3110). The language key
    // needs no plain key beside it, but one made of blanks gives way to the plain key. For the box
    // without a fourth number the bottom counts as 0: one horizontal line lies at 3010 + 100 =
    // 3110, the other at 3010 + 0, both 2000 - 100 = 1900 wide.
    const std::vector<Case> cases = {
        {"caption at X 0", {u"Label03=08 00000 00100 Zero"_s}, 0, u"1"_s, {u"10,3110:Zero"_s}, {}, 0, 0},
        {"caption at X 0 and Y 0", {u"Label05=08 00000 00000 Nulla"_s}, 0, u"1"_s, {}, {}, 0, 0},
        {"French key, plain key empty", {u"Label03f=08 00200 00300 Francais"_s}, 2, u"1"_s,
         {u"210,3310:Francais"_s}, {}, 0, 0},
        {"French key of blanks", {u"Label03=08 00200 00300 Italiano"_s, u"Label03f=\"   \""_s}, 2, u"1"_s,
         {u"210,3310:Italiano"_s}, {}, 0, 0},
        {"Italian reads the plain key",
         {u"Label03=08 00200 00300 Italiano"_s, u"Label03f=08 00200 00300 Francais"_s,
          u"Label03t=08 00200 00300 Deutsch"_s, u"Label03i=08 00200 00300 English"_s},
         0, u"1"_s, {u"210,3310:Italiano"_s}, {}, 0, 0},
        {"headings without the flag",
         {u"Label01=08 00200 00100 Uno"_s, u"Label02=08 00200 00200 Due"_s, u"Label03=08 00200 00300 Tre"_s}, 0,
         u"0"_s, {u"210,3310:Tre"_s}, {}, 0, 0},
        {"headings with the flag Null",
         {u"Label01=08 00200 00100 Uno"_s, u"Label02=08 00200 00200 Due"_s, u"Label11=08 00200 01100 Undici"_s}, 0,
         QString(), {u"210,4110:Undici"_s}, {}, 0, 0},
        {"headings with the flag",
         {u"Label01=08 00200 00100 Uno"_s, u"Label02=08 00200 00200 Due"_s}, 0, u"1"_s,
         {u"210,3110:Uno"_s, u"210,3210:Due"_s}, {}, 0, 0},
        // A box value that stops after its right edge has its bottom at the
        // copy's origin.
        {"box without a bottom edge", {u"BoxLn01=02 00100 00100 02000"_s}, 0, u"1"_s, {},
         {{110, 3010, 1900, 0}, {110, 3110, 1900, 0}}, 4, 0},
        {"box at X1 0 and Y1 0", {u"BoxLn01=02 00000 00000 02000 00800"_s}, 0, u"1"_s, {}, {}, 0, 0},
        {"logo without a file", {u"LogoB="_s, u"LogBX=500"_s}, 0, u"1"_s, {}, {}, 0, 0},
        {"logo at X 0 and Y 0", {u"LogoA="_s + png}, 0, u"1"_s, {}, {}, 0, 0},
        {"logo at Y 0", {u"LogoA="_s + png, u"LogAX=500"_s}, 0, u"1"_s, {}, {}, 0, 1},
    };
    for (const Case &c : cases) {
        LscLayout l(c.keys);
        LabelData d = lscData();
        d.lingua = c.lingua;
        // Captions 01 and 02 print only when this flag is "1"; "0" and a null value both leave
        // them out. Captions 03 and 11 in the same layouts print whatever the flag holds.
        d.cflag[10] = c.cflag10;
        LscRun r(EngineProfile::officeSecondCopy(), l.section(), d, 10, 3010);
        EXPECT_EQ(r.esito, EsitoEtichetta::Stampata) << c.what;
        // The list has to match in full and in drawing order, so a caption that should have stayed
        // away fails the case as much as one that is absent.
        EXPECT_EQ(r.texts(u"didascalie"_s), c.captions) << c.what;
        for (const draw::TwRect &line : c.lines)
            EXPECT_TRUE(r.hasLine(u"box"_s, line)) << c.what << " " << line.left << "," << line.top;
        // The loop above looks for the lines named by the case and would not notice extra ones;
        // the total does. A drawn box counts 4 lines, a skipped one none.
        EXPECT_EQ(r.count(u"box"_s), c.boxLines) << c.what;
        // Logos are counted by kind of item over all the pages, without relying on the name of the
        // phase that draws them.
        int logos = 0;
        for (const auto &pg : r.pages())
            for (const Item &it : pg.items)
                logos += it.kind == Item::Kind::Image;
        EXPECT_EQ(logos, c.logos) << c.what;
    }
}

// A caption's size and face from its first three characters, its place
// from the two numbers after them, on both second copies at (10, 3010).
TEST(LabelSecondCopy, CaptionSizeAndFaceFromItsValue)
{
    // The first two characters are the size and the third decides the face: "B" is bold, while a
    // blank or a small "b" is not. The X begins right after the third character, so "12B00150" is
    // size 12, bold, X 150, drawn at 10 + 150 = 160. Halves round to the even number: 100.5
    // becomes 100 and is drawn at 110, and 101.5 becomes 102 and is drawn at 112.
    const struct {
        const char *valore;
        double size;
        bool bold;
        int x, y;
    } casi[] = {
        {"12B00150 00080 Lotto", 12, true, 160, 3090},
        {"10 00150 00080 Lotto", 10, false, 160, 3090},
        {"08b00150 00080 Lotto", 8, false, 160, 3090},
        // A fractional X goes to the even twip.
        {"08 100.5 00080 Lotto", 8, false, 110, 3090},
        {"08 101.5 00080 Lotto", 8, false, 112, 3090},
    };
    for (const auto &c : casi) {
        LscLayout l({u"FontName=Arial"_s, u"Label04="_s + QString::fromLatin1(c.valore)});
        for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
            SCOPED_TRACE(p->nome.toStdString() + " " + c.valore);
            LscRun r(*p, l.section(), lscData(), 10, 3010);
            const Item *t = r.findText(u"didascalie"_s, u"Lotto"_s);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->font.size, c.size);
            EXPECT_EQ(t->font.bold, c.bold);
            EXPECT_EQ(t->box.left, c.x);
            EXPECT_EQ(t->box.top, c.y);
        }
    }
}

// Each box draws its four lines in the width of its own value; a box not
// drawn sets no width.
TEST(LabelSecondCopy, EachBoxInItsOwnLineWidth)
{
    // Gives the expected pen width for a box value: dots at the printer's default resolution are
    // turned into pixels of 96 to the inch and then into twips, the measure in which penWidth is
    // recorded.
    const auto penna = [](int pixel) { return pixel * 96.0 / PrinterObject::DefaultDotsPerInch * draw::TwipsPerPenPixel; };
    // The middle box sits at X 0 and Y 0 and is not drawn. Its width of 09 differs from those of
    // its neighbours, so if it leaked into the next box the lines of BoxLn03 would be 9 wide and
    // not 1.
    LscLayout l({u"BoxLn01=03 00100 00100 02000 00800"_s, u"BoxLn02=09 00000 00000 02000 00800"_s,
                 u"BoxLn03=01 00100 01000 02000 01500"_s});
    for (const EngineProfile *p : {&EngineProfile::stationSecondCopy(), &EngineProfile::officeSecondCopy()}) {
        SCOPED_TRACE(p->nome.toStdString());
        LscRun r(*p, l.section(), lscData(), 10, 3010);
        QList<double> larghezze;
        QList<int> cime;
        for (const auto &pg : r.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Line && it.control == u"box") {
                    larghezze << it.penWidth;
                    cime << it.box.top;
                }
        // Two boxes of four lines make 8. The check stops the test here because the loop and the
        // index 4 below read the lists without testing their length.
        ASSERT_EQ(larghezze.size(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(larghezze[i], penna(i < 4 ? 3 : 1), 1e-9) << "line " << i << " at " << cime[i];
        }
        // These two positions confirm which box each group of four belongs to: 3010 + 100 = 3110
        // opens the first and 3010 + 1000 = 4010 opens the second.
        EXPECT_EQ(cime.first(), 3110);
        EXPECT_EQ(cime[4], 4010);
    }
}

// Landscape for "O" alone, as trimmed; any other value, "o" included, portrait.
TEST(LabelSecondCopy, OrientationByPOrient)
{
    // A word that merely begins with "O" stays portrait, so the whole trimmed value is compared
    // and not its first letter.
    const struct {
        const char *valore;
        bool orizzontale;
    } casi[] = {{"O", true}, {" O ", true}, {"o", false}, {"", false}, {"Orizzontale", false}};
    for (const auto &c : casi) {
        LscLayout l({u"POrient="_s + QString::fromLatin1(c.valore), u"Label03=08 00200 00300 Pezza"_s});
        for (const auto &p : lscProfiles) {
            LscRun r(p.profile(), l.section(), lscData());
            EXPECT_EQ(r.printer->landscape(), c.orizzontale) << p.name << " '" << c.valore << "'";
        }
    }
}

// Draws label and copy through the hook secondaCopia and checks where the copy lands, that both
// share the surface and that the document is ended. It then does the same through the office's
// print command, and last shows that a copy gets no hook.
TEST(LabelSecondCopy, DrawnOnTheCallersSurfaceAtDoppia)
{
    struct Case {
        const char *doppia;
        int copyY; // the copy's caption; 0 = no copy
    };
    // The copy's caption stands at Doppia + 10 + 300: 1500 gives 1810, and 2880.5 goes to the even
    // 2880 and gives 3190. "0" and "abc" both count as 0, so the copy lies right over the label at
    // 310; an empty Doppia alone means no copy.
    const std::vector<Case> cases = {{"1500", 1810}, {"2880.5", 3190}, {"0", 310}, {"", 0}, {"abc", 310}};
    for (const Case &c : cases) {
        LscLayout l({u"Doppia="_s + QString::fromLatin1(c.doppia), u"Label03=08 00200 00300 Pezza"_s,
                     u"Label12=08 00200 00400 Dodici"_s});
        const LayoutSection lay = l.section();
        const LabelData d = lscData();
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        LabelEngine engine(EngineProfile::station());
        // The hook has to be in place before draw() runs, since it is during draw() that the copy
        // is made. The layout and the data are named locals, so they are still there when that
        // happens.
        agganciaSecondaCopia(engine, lay, d);
        // The hook is set for every value of Doppia in the table, the empty one included. Whether
        // a copy is drawn is therefore settled when the hook runs, not when it is attached.
        ASSERT_TRUE(static_cast<bool>(engine.secondaCopia));
        EXPECT_EQ(engine.draw(lay, 2, 10, 10, d, p), EsitoEtichetta::Stampata);
        EXPECT_TRUE(p.ended());
        // One sheet: the label and its copy on the same page.
        ASSERT_EQ(canvas.pages().size(), 1u) << c.doppia;
        // Captions are gathered in drawing order, so the expected list has the label's at (210,
        // 310) first and the copy's after it.
        QStringList captions;
        for (const Item &it : canvas.pages()[0].items)
            if (it.kind == Item::Kind::Text && it.text == u"Pezza")
                captions << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
        QStringList expected{u"210,310"_s};
        if (c.copyY > 0)
            expected << u"210,%1"_s.arg(c.copyY);
        EXPECT_EQ(captions, expected) << c.doppia;
        // Caption 12 is in the layout that both drawings read, and one occurrence in total shows
        // that the copy passed over it. The count stays 1 also in the case without a copy.
        int twelves = 0;
        for (const Item &it : canvas.pages()[0].items)
            twelves += it.text == u"Dodici";
        EXPECT_EQ(twelves, 1) << "caption 12 is the label's alone";
    }
    // The office's entry hooks the office copy: the composition shows
    // without its flag, the label's own field hides it; the office's print
    // command ends no document, its copy does.
    {
        // With flag17 empty the label's own field 48 stays hidden, so the one "Comp" on the
        // surface can only be the copy's, at 10 + 200 = 210 and 3000 + 10 + 300 = 3310.
        LscLayout l({u"Doppia=3000"_s, u"CampoP_XX48=200"_s, u"CampoP_YY48=300"_s, u"CampoPers48=Comp"_s});
        LabelData d = lscData();
        d.flag17.clear();
        d.campi[48] = u"cotone"_s;
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        EXPECT_EQ(ufficio::PrintEtichetta(2, 10, 10, d, p, {}, l.file.get()), EsitoEtichetta::Stampata);
        EXPECT_TRUE(p.ended());
        QStringList captions;
        for (const auto &pg : canvas.pages())
            for (const Item &it : pg.items)
                if (it.text == u"Comp")
                    captions << u"%1,%2"_s.arg(it.box.left).arg(it.box.top);
        EXPECT_EQ(captions, QStringList{u"210,3310"_s});
    }
    // A copy has no copy of its own to hook.
    LscLayout l({u"Doppia=1500"_s});
    const LayoutSection lay = l.section();
    const LabelData d = lscData();
    // The layout does carry a Doppia here, so it is the profile that keeps the hook empty. Without
    // this rule a copy would go on to draw a further copy of itself.
    LabelEngine copy(EngineProfile::stationSecondCopy());
    agganciaSecondaCopia(copy, lay, d);
    EXPECT_FALSE(static_cast<bool>(copy.secondaCopia));
}

// A surface as a printer or a PDF is: what is drawn after the end of the
// document goes nowhere.
class LscDispositivo : public draw::RecordingCanvas {
public:
    void newPage(draw::TwSize paper) override
    {
        // Pages asked for after the end are dropped without an error, as items are in draw(). A
        // legend drawn too late is therefore absent from pages(), which is how the test below
        // notices a wrong order.
        if (!chiuso)
            RecordingCanvas::newPage(paper);
    }
    void draw(const Item &item) override
    {
        if (!chiuso)
            RecordingCanvas::draw(item);
    }
    // Only marks the surface as closed. Nothing sets chiuso back, so a surface serves one document
    // and the test makes a new one for each value of Doppia.
    void endDocument() override { chiuso = true; }
    bool chiuso = false;
};

// The "MAPPAOK" map's legend lines that do not fit beside it go on a page
// of their own before the label's document ends, also when the label's
// second copy is the one that ends it.
TEST(LabelSecondCopy, TheMapsLegendPageComesBeforeTheCopyEndsTheDocument)
{
    DatiMappa dati;
    dati.progressivo = 1;
    dati.metriLordi = 100;
    dati.larghezza = 150;
    // Both %1 in the text are replaced by the same number, giving "D0 - difetto numero 0" and so
    // on. The words "difetto numero" are what the count further down looks for.
    for (int i = 0; i < 12; ++i)
        dati.legenda << u"D%1 - difetto numero %1"_s.arg(i);
    // Without a copy, and with one: the same lines on the pages after the label's.
    std::vector<int> righe;
    for (const char *doppia : {"", "1500"}) {
        SCOPED_TRACE(doppia);
        LscLayout l({u"Mappa=MAPPAOK"_s, u"Doppia="_s + QString::fromLatin1(doppia),
                     u"Label03=08 00200 00300 Pezza"_s});
        const LayoutSection lay = l.section();
        const LabelData d = lscData();
        LscDispositivo canvas;
        PrinterObject p(canvas);
        LabelEngine engine(EngineProfile::station());
        // The two hooks share this list: the map's hook fills it with the legend lines that found
        // no room, and primaDellaFine prints them. It is captured by reference and has to live
        // until draw() returns.
        std::vector<LineaLegenda> seguito;
        // As the station hooks it: the map on the label's page.
        engine.mappaDifettiOK = [&](PrinterObject &pr) {
            // The map is drawn straight on the canvas and not through the printer object, so the
            // page has to be opened first.
            pr.beginPage();
            seguito = disegnaMappa(pr.canvas(), dati, profili::stazioneOK()).seguito;
        };
        // This hook has to run before anyone ends the document. With a Doppia the copy is the one
        // that does so, and lines printed after it would be lost on this surface.
        engine.primaDellaFine = [&](PrinterObject &pr) {
            disegnaSeguitoMappa(pr.canvas(), seguito, profili::stazioneOK());
            // Emptying the list leaves nothing to print a second time, should the hook be called
            // again for the same document.
            seguito.clear();
        };
        agganciaSecondaCopia(engine, lay, d);
        EXPECT_EQ(engine.draw(lay, 2, 10, 10, d, p), EsitoEtichetta::Stampata);
        EXPECT_TRUE(p.ended());
        // The count below starts from the second page, so the test stops here if there is none.
        ASSERT_GE(canvas.pages().size(), 2u);
        // Page 0 is left out of the count because the legend lines that do fit beside the map are
        // there. What is counted is only what was carried over to later pages.
        int righeSeguito = 0;
        for (size_t pg = 1; pg < canvas.pages().size(); ++pg)
            for (const Item &it : canvas.pages()[pg].items)
                righeSeguito += it.kind == Item::Kind::Text && it.text.contains(u"difetto numero"_s);
        EXPECT_GT(righeSeguito, 0);
        righe.push_back(righeSeguito);
    }
    ASSERT_EQ(righe.size(), 2u);
    // Comparing the two runs, and not a fixed number, keeps the test independent of how many lines
    // fit beside the map: a copy may neither lose nor repeat any of them.
    EXPECT_EQ(righe[1], righe[0]);
}

// Calls the two entries that print a copy by itself, once with a layout that exists and once with
// one the file lacks. Whoever calls them can rely on the document being ended in both cases.
TEST(LabelSecondCopy, EntriesEndTheDocumentOnEveryPath)
{
    LscLayout l({u"Label03=08 00200 00300 Pezza"_s});
    const LabelData d = lscData();
    using Entry = EsitoEtichetta (*)(const LayoutSection &, int, int, const LabelData &, PrinterObject &);
    // Both entries have the same signature, so one loop body serves the station and the office.
    // The two numbers passed to them are the copy's origin.
    for (Entry entry : {Entry(&PrintEtichettaDoppiaStazione), Entry(&PrintEtichettaDoppiaUfficio)}) {
        {
            draw::RecordingCanvas canvas;
            PrinterObject p(canvas);
            EXPECT_EQ(entry(l.section(), 0, 100, d, p), EsitoEtichetta::Stampata);
            EXPECT_TRUE(p.ended());
            EXPECT_EQ(canvas.pages().size(), 1u);
        }
        // The second path gets a new surface and printer object: the first document is already
        // ended, and its page would spoil the check that nothing was drawn.
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        EXPECT_EQ(entry(l.file->layout(7), 0, 100, d, p), EsitoEtichetta::LayoutMancante);
        EXPECT_TRUE(p.ended()) << "a layout the file lacks: nothing drawn, the document still ended";
        EXPECT_TRUE(canvas.pages().empty());
    }
}

// ---- golden op dumps of the copies -------------------------------------------

QString lscDump(const std::vector<draw::Page> &pages)
{
    // Writes one line per item, in drawing order, under a heading for its page, so a change of
    // order shows up as well as a change of place. The golden files hold this exact format; any
    // change to it means they have to be made anew.
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        out += u"page %1 %2x%3\n"_s.arg(p + 1).arg(pages[p].paper.width).arg(pages[p].paper.height);
        for (const Item &it : pages[p].items) {
            const QString at = u"%1,%2 %3x%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            switch (it.kind) {
            case Item::Kind::Text:
                // The face marks, the text and the phase go in through a single arg() call, which
                // replaces its markers in one pass. A printed text that contains a percent sign
                // and a digit is thus left as it is and not taken for a marker.
                out += u"T %1,%2 [%3 %4%5%6] \"%7\" %8\n"_s.arg(it.box.left)
                           .arg(it.box.top)
                           .arg(it.font.family)
                           .arg(it.font.size)
                           .arg(it.font.bold ? u" b"_s : QString(), it.font.italic ? u" i"_s : QString(), it.text,
                                it.control);
                break;
            case Item::Kind::Line: out += u"L %1 w%2 %3\n"_s.arg(at).arg(it.penWidth).arg(it.control); break;
            case Item::Kind::Image: out += u"I %1 %2\n"_s.arg(at, it.control); break;
            // A kind of item not handled above still leaves a line in the dump, so it shows up in
            // the comparison and does not vanish.
            default: out += u"? %1 %2\n"_s.arg(at, it.control); break;
            }
        }
    }
    return out;
}

// Compares everything the two second copies draw from the full layout with a stored dump for each.
// The data is built once, so the two dumps differ only through the profile.
TEST(LabelSecondCopyGolden, CopiesOfTheFullLayout)
{
    LscLayout l(lscWith(lscFullLayout(), {u"NumMaxDif=3"_s, u"LungPagMap=1600"_s, u"BonNoDec=S"_s}));
    LabelData d = lscFullData();
    // The check at the end expects tabella-seguito and mappa-seguito, the phases of what runs
    // over. Reducing the rows or the layout keys set here can take those phases out of the dump.
    d.righeDifetti << lscRow(u"MACG"_s, u"60"_s, u"62"_s, u"20"_s, u"70"_s) << lscRow(u"STS"_s, u"70"_s, u"140"_s)
                   << lscRow(u"RIGM"_s, u"80"_s, u"80"_s);
    for (const double b : {0.75, 1.5, 0.0})
        d.bonificiRiga.push_back(Amount::fromDouble(b).value());
    // The office copy shows the composition without its flag and hides notes
    // that begin with "(": the two dumps differ there.
    d.campi[48] = u"100% cotone"_s;
    d.flag17.clear();
    // The bracket is at the start of field 21 only; the described text has none. The office copy
    // goes by the field, so it leaves the notes out although the described text alone would pass.
    d.campi[21] = u"(lotto 4) da rifinire"_s;
    d.commentoDescritto = u"da rifinire"_s;
    const struct {
        const EngineProfile &(*profile)();
        const char *file;
    } goldens[] = {{&EngineProfile::stationSecondCopy, "seconda_copia_stazione.txt"},
                   {&EngineProfile::officeSecondCopy, "seconda_copia_ufficio.txt"}};
    for (const auto &g : goldens) {
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        // The copy is called directly with its profile and the origin (10, 3010), without a label
        // before it, so the dump holds nothing but the copy.
        PrintEtichettaDoppia(g.profile(), l.section(), 10, 3010, d, p);
        const QString dump = lscDump(canvas.pages());
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"labels"_s, QString::fromLatin1(g.file)), dump));
        // The phase name ends its line in the dump, so the name with a line break after it tells
        // "tabella" from "tabella-seguito". The check also guards the golden files: one made anew
        // from a run that skipped a phase would match its dump and still fail here.
        for (const char *phase : {"didascalie", "box", "campi", "tabella", "tabella-seguito", "mappa", "mappa-seguito"})
            EXPECT_TRUE(dump.contains(QString::fromLatin1(phase) + u"\n"_s)) << g.file << " " << phase;
    }
}

} // namespace
} // namespace tz::labels
