// The label engine's print surface, its pure rules, the legend, and the
// captions, boxes and field values of a label.
#include "labels/labelenginetest.h"

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;
using labelenginetest::lblTestData;
using labelenginetest::LblTestLayout;
using labelenginetest::lblTestRow;
using labelenginetest::LblTestRun;
using labelenginetest::lblTestSection;

// ---- the print surface --------------------------------------------------

TEST(PrinterObject, BeginsLazilyEndsOnceAndKeepsValuesItRefuses)
{
    draw::RecordingCanvas canvas;
    {
        PrinterObject p(canvas);
        p.newPage();
        p.endDoc();
        p.endDoc();
        EXPECT_TRUE(canvas.pages().empty()) << "a label that draws nothing makes no page";
    }
    PrinterObject p(canvas);
    p.setFontName(u"Courier New"_s);
    p.setFontSize(12);
    p.setDrawWidth(3);
    p.setFontName(QString());
    p.setFontSize(0);
    p.setDrawWidth(0);
    EXPECT_EQ(p.font().family, u"Courier New"_s);
    EXPECT_EQ(p.font().size, 12);
    EXPECT_EQ(p.drawWidth(), 3);
    p.CurrentX = 500;
    p.CurrentY = 1000;
    p.print(u"abc"_s);
    EXPECT_EQ(p.CurrentX, 0);
    EXPECT_NEAR(p.CurrentY, 1000 + draw::fontMetrics(p.font()).height(), 0.01);
    p.newPage();
    p.newPage(); // two breaks with nothing between make one page
    p.print(u"def"_s);
    p.endDoc();
    p.print(u"after"_s);
    ASSERT_EQ(canvas.pages().size(), 2u);
    EXPECT_EQ(canvas.pages()[1].items.size(), 1u);
}

TEST(PrinterObject, BarcodeFontTextsBecomeBars)
{
    struct Case {
        const char *font;
        QString text;
        draw::Symbology sym;
        QString data;
    };
    const QString i2of5 = QString(QChar(201)) + QChar(45 + 33) + QChar(67 + 33) + QChar(202);
    const std::vector<Case> cases = {
        {"Code 39", u"*230000045*"_s, draw::Symbology::Code39, u"230000045"_s},
        {"EAN-13", u"4absjzeGlllDlfF"_s, draw::Symbology::Ean13, u"4006381333931"_s},
        {"Interleaved 2of5", i2of5, draw::Symbology::Interleaved2of5, u"4567"_s},
    };
    const BarcodeFontMap map = BarcodeFontMap::standard();
    for (const Case &c : cases) {
        draw::RecordingCanvas canvas;
        PrinterObject p(canvas);
        p.setBarcodeFonts(&map);
        p.setFontName(QString::fromLatin1(c.font));
        p.print(c.text);
        ASSERT_EQ(canvas.pages().size(), 1u) << c.font;
        const Item &it = canvas.pages()[0].items.at(0);
        EXPECT_EQ(it.kind, Item::Kind::Barcode) << c.font;
        EXPECT_EQ(it.symbology, c.sym) << c.font;
        EXPECT_EQ(it.text, c.data) << c.font;
    }
    EXPECT_TRUE(decodeBarcodeFontText(draw::Symbology::Ean13, u"12345"_s).isEmpty());
}

TEST(PrinterObject, BarcodeOrTextFollowsEachFontChangeOnOneSurface)
{
    // One surface through a sequence of fonts and maps: each print is bars
    // only while the current font is a barcode font of the current map.
    struct Step {
        const char *font;
        bool withMap;
        QString text;
        Item::Kind kind;
        draw::Symbology sym;
    };
    const std::vector<Step> steps = {
        {"Code 39", true, u"*A123*"_s, Item::Kind::Barcode, draw::Symbology::Code39},
        {"Arial", true, u"*A123*"_s, Item::Kind::Text, {}},
        {" CODE 39 ", true, u"*A123*"_s, Item::Kind::Barcode, draw::Symbology::Code39},
        {"Codabar", true, u"A123B"_s, Item::Kind::Barcode, draw::Symbology::Codabar},
        {"Codabar", false, u"A123B"_s, Item::Kind::Text, {}},
        {"Codabar", true, u"A123B"_s, Item::Kind::Barcode, draw::Symbology::Codabar},
        {"Courier New", true, u"A123B"_s, Item::Kind::Text, {}},
    };
    const BarcodeFontMap map = BarcodeFontMap::standard();
    draw::RecordingCanvas canvas;
    PrinterObject p(canvas);
    for (const Step &s : steps) {
        p.setBarcodeFonts(s.withMap ? &map : nullptr);
        p.setFontName(QString::fromLatin1(s.font));
        p.print(s.text);
    }
    ASSERT_EQ(canvas.pages().size(), 1u);
    const auto &items = canvas.pages()[0].items;
    ASSERT_EQ(items.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].kind, steps[i].kind);
        if (steps[i].kind == Item::Kind::Barcode) {
            EXPECT_EQ(items[i].symbology, steps[i].sym);
        }
    }
}

// ---- pure rules -------------------------------------------------------------

TEST(LabelEngineRules, RowBudget)
{
    struct Case {
        QStringList keys;
        int rows;
        int primo, resto, colonna;
        bool ufficio = false; // the office's label: a MaxDifCol given leaves no overflow
    };
    const std::vector<Case> cases = {
        {{u"NumMaxDif=5"_s}, 8, 5, 3, 0},
        {{u"NumMaxDif=8"_s}, 8, 8, 0, 0},
        {{}, 8, 8, 0, 0},
        {{u"NumMaxDif=0"_s}, 3, 0, 3, 0},
        {{u"NumMaxDif=5"_s, u"MaxDifCol=10"_s}, 15, 10, 0, 5},
        // Both keys with MaxDifCol beyond the rows: no row printed twice.
        {{u"NumMaxDif=5"_s, u"MaxDifCol=20"_s}, 15, 5, 10, 0},
        {{u"NumMaxDif=si"_s}, 4, 0, 4, 0},
        {{u"NumMaxDif=-3"_s}, 4, 0, 4, 0},
        {{u"NumMaxDif=2.5"_s}, 4, 2, 2, 0},
        // A limit written beyond any list ("no limit") holds every row.
        {{u"NumMaxDif=9999999999"_s}, 8, 8, 0, 0},
        {{u"MaxDifCol=1E20"_s}, 8, 8, 0, 0},
        {{u"NumMaxDif=9999999999"_s, u"MaxDifCol=5"_s}, 8, 5, 0, 3},
        {{u"MaxDifCol=9999999999"_s}, 8, 8, 0, 0, true},
        {{}, 0, 0, 0, 0},
        {{u"NumMaxDif=5"_s, u"MaxDifCol=20"_s}, 15, 15, 0, 0, true},
        {{u"NumMaxDif=5"_s, u"MaxDifCol=10"_s}, 15, 10, 0, 5, true},
        {{u"NumMaxDif=5"_s}, 15, 5, 10, 0, true},
    };
    for (const Case &c : cases) {
        LblTestLayout l(lblTestSection(1, c.keys));
        const BudgetRighe b = budgetRighe(l.section(1), c.rows, true, c.ufficio);
        EXPECT_EQ(b.primoBlocco, c.primo) << c.keys.join(u' ').toStdString();
        EXPECT_EQ(b.resto, c.resto) << c.keys.join(u' ').toStdString();
        EXPECT_EQ(b.secondaColonna, c.colonna) << c.keys.join(u' ').toStdString();
    }
}

TEST(LabelEngineRules, WrapCutsAtTheLastBlankWithinTheWidth)
{
    struct Case {
        QString text;
        int w1, w2;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        // The first line ends at the last blank at or before its width, and
        // keeps it; each further line begins with the blank of its cut.
        {u"Tessuto con piccolis difetti di tintura"_s, 20, 20,
         {u"Tessuto con "_s, u" piccolis difetti di"_s, u" tintura"_s}},
        {u"Tessuto con difetto di tintura"_s, 10, 10,
         {u"Tessuto "_s, u" con"_s, u" difetto"_s, u" di"_s, u" tintura"_s}},
        {u"uno due tre quattro"_s, 8, 10, {u"uno due "_s, u" tre"_s, u" quattro"_s}},
        // A blank right at the width ends the first line; one past it does not.
        {u"abc defg hij"_s, 4, 5, {u"abc "_s, u" defg"_s, u" hij"_s}},
        {u"abcd efg"_s, 4, 4, {u"abcd"_s, u" efg"_s}},
        {u"abc def ghi"_s, 5, 4, {u"abc "_s, u" def"_s, u" ghi"_s}},
        // Shorter than the width: one line.
        {u"Tessuto con difetto"_s, 20, 5, {u"Tessuto con difetto"_s}},
        {u"corto"_s, 20, 25, {u"corto"_s}},
        // No blank within the width: cut at the width, the rest still printed.
        {u"abcdefghijkl"_s, 5, 5, {u"abcde"_s, u"fghij"_s, u"kl"_s}},
        {u"abcdefghijk"_s, 5, 5, {u"abcde"_s, u"fghij"_s, u"k"_s}},
        {u"ab cdefghijklmnop"_s, 4, 4, {u"ab "_s, u" cde"_s, u"fghi"_s, u"jklm"_s, u"nop"_s}},
        // No width for the further lines: the first line and one empty line.
        {u"uno due"_s, 3, 0, {u"uno"_s, u""_s}},
        {u"uno due tre"_s, 4, 0, {u"uno "_s, u""_s}},
        {u"uno"_s, 4, 0, {u"uno"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(righeAcapo(c.text, c.w1, c.w2), c.lines) << c.text.toStdString() << " " << c.w1;
}

TEST(LabelEngineRules, LineWidthByItsFirstTwoCharacters)
{
    EXPECT_EQ(larghezzaDueCaratteri(3), 3);
    EXPECT_EQ(larghezzaDueCaratteri(12), 12);
    EXPECT_EQ(larghezzaDueCaratteri(125), 12);
    EXPECT_EQ(larghezzaDueCaratteri(1.5), 1);
    EXPECT_EQ(larghezzaDueCaratteri(0), 0);
}

TEST(LabelData, LegendHoldsOneRowPerCodeBackSideIncluded)
{
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"3"_s, u"3"_s), lblTestRow(u"BUCG"_s, u"10"_s, u"10"_s),
                      lblTestRow(u"RMACM"_s, u"12"_s, u"12"_s), lblTestRow(u"RIGM"_s, u"14"_s, u"15"_s),
                      lblTestRow(u"RAP"_s, u"20"_s, u"5"_s), lblTestRow(u"ALT"_s, u"21"_s, u"150"_s)};
    d.descrizioniIt = {u"buco"_s, u"buco"_s, u"macchia"_s, u"rigatura"_s, u"-"_s, u"-"_s};
    d.descrizioniLingua = {u"hole"_s, u"hole"_s, u"stain"_s, u"streak"_s, u"-"_s, u"-"_s};
    d.costruisciLegende();
    EXPECT_EQ(d.legenda, (QStringList{u"BUC - buco"_s, u"MAC - macchia"_s, u"RIG - rigatura"_s}));
    EXPECT_EQ(d.legenda2, (QStringList{u"BUC - hole"_s, u"MAC - stain"_s, u"RIG - streak"_s}));
    d.costruisciLegende();
    EXPECT_EQ(d.legenda.size(), 3);
    // Rigatura on the back, and a back-side buco alone, are listed under their codes.
    d.righeDifetti = {lblTestRow(u"RRIGM"_s, u"14"_s, u"15"_s), lblTestRow(u"RBUCP"_s, u"16"_s, u"16"_s)};
    d.descrizioniIt = {u"rigatura"_s, u"buco"_s};
    d.descrizioniLingua = {u"streak"_s, u"hole"_s};
    d.costruisciLegende();
    EXPECT_EQ(d.legenda, (QStringList{u"BUC - buco"_s, u"RIG - rigatura"_s}));
}

// ---- the engine ---------------------------------------------------------------

TEST(LabelEngine, CaptionsBoxesAndTheOrigin)
{
    LblTestLayout l(lblTestSection(
        2, {u"FontName=Arial"_s, u"Label01=10B00100 00100 Intestazione"_s, u"Label03=10B00200 00300 Testo"_s,
            u"Label04=08 00200 00500 Italiano"_s, u"Label04f=08 00200 00500 Francais"_s,
            u"Label05=08 00000 00000 Senza posto"_s, u"Label07=08 00200 00700 Commento"_s, u"TxLbl07=21"_s,
            u"BoxLn01=02 00100 00100 02000 00800"_s, u"BoxLn02=02 00000 00000 02000 00800"_s}));
    LabelData d = lblTestData();
    d.cflag[10] = u"0"_s;
    d.campi[21] = u"  "_s;
    d.lingua = 2;
    LblTestRun r(l.section(2), d, 500, 50);
    EXPECT_EQ(r.justTexts(u"didascalie"_s), (QStringList{u"Testo"_s, u"Francais"_s}));
    const QStringList t = r.texts(u"didascalie"_s);
    EXPECT_EQ(t.value(0), u"700,350:Testo"_s);
    EXPECT_EQ(r.count(Item::Kind::Line, u"box"_s), 4);
    const Item *top = nullptr;
    for (const Item &it : r.pages()[0].items)
        if (it.kind == Item::Kind::Line && it.control == u"box" && !top)
            top = &it;
    ASSERT_TRUE(top);
    EXPECT_EQ(top->box, (draw::TwRect{600, 150, 1900, 0}));
    EXPECT_NEAR(top->penWidth, 2 * 96.0 / PrinterObject::DefaultDotsPerInch * draw::TwipsPerPenPixel, 1e-9);
    ASSERT_EQ(r.pages().size(), 1u);
}

// A caption tied by TxLbl to a field prints only while that field holds text.
TEST(LabelEngine, CaptionTiedToAField)
{
    struct Case {
        QString txLbl;
        int field; // the field emptied; -1: none
        bool printed;
    };
    const std::vector<Case> cases = {
        {u"21"_s, 21, false},
        {u"21"_s, -1, true},
        {u"99"_s, -1, false}, // a field the form does not have
        {u"0,3"_s, 0, false}, // above 0: field 0
        {u"0,3"_s, -1, true},
        {u"0"_s, 0, true},
        {u"abc"_s, 0, true},
        {QString(), 0, true},
    };
    for (const Case &c : cases) {
        QStringList keys{u"Label03=08 00200 00300 Legata"_s};
        if (!c.txLbl.isNull())
            keys << u"TxLbl03="_s + c.txLbl;
        LblTestLayout l(lblTestSection(2, keys));
        LabelData d = lblTestData();
        if (c.field >= 0)
            d.campi[c.field] = u"  "_s;
        LblTestRun r(l.section(2), d);
        EXPECT_EQ(r.justTexts(u"didascalie"_s), c.printed ? QStringList{u"Legata"_s} : QStringList{})
            << c.txLbl.toStdString() << " " << c.field;
    }
}

TEST(LabelEngine, FieldGatesByNormFlags)
{
    struct Case {
        int field;
        int flag; // 0 = none; 17 = flag17
        bool noNote = false;
    };
    const std::vector<Case> cases = {{12, 1}, {28, 2}, {15, 3}, {16, 4}, {63, 5}, {13, 8}, {62, 9},
                                     {35, 11}, {21, 12}, {17, 13}, {48, 17}, {21, 0, true}};
    for (const Case &c : cases) {
        const QString nn = c.field < 100 ? u"%1"_s.arg(c.field, 2, 10, QChar(u'0')) : QString::number(c.field);
        LblTestLayout l(lblTestSection(2, {u"CampoP_XX%1=1000"_s.arg(nn), u"CampoP_YY%1=1000"_s.arg(nn),
                                           u"CampoPers%1=Cap"_s.arg(nn)}));
        LabelData d = lblTestData();
        d.campi[c.field] = u"val"_s;
        d.noNote = c.noNote;
        {
            LblTestRun shown(l.section(2), d);
            if (!c.noNote) {
                EXPECT_EQ(shown.justTexts(u"campi"_s).value(0), u"Cap"_s) << c.field;
            }
        }
        if (c.flag == 17)
            d.flag17.clear();
        else if (c.flag > 0)
            d.cflag[size_t(c.flag)] = u"0"_s;
        LblTestRun hidden(l.section(2), d);
        EXPECT_TRUE(hidden.justTexts(u"campi"_s).isEmpty()) << c.field;
    }
}

TEST(LabelEngine, FieldValuesUnitsAndRepeats)
{
    struct Case {
        int field;
        QString value;
        bool yards;
        QStringList printed; // caption then values
        QStringList extra = {};
    };
    const std::vector<Case> cases = {
        {11, u"100"_s, true, {u"Cap"_s, u"109,41"_s}},
        {11, u"100"_s, false, {u"Cap"_s, u"100,00"_s}},
        {11, u"abc"_s, false, {u"Cap"_s}},
        // A length or weight that is no number has none in yards or pounds
        // either: converted, it would print as 0.
        {11, u"abc"_s, true, {u"Cap"_s}},
        {18, u"150/152"_s, true, {u"Cap"_s}},
        {35, u"n.p."_s, true, {u"Cap"_s}},
        {28, u"150"_s, true, {u"Cap"_s, u"59,06"_s}},
        {35, u"20"_s, true, {u"Cap"_s, u"44,1"_s}},
        {7, u"ART-7"_s, false, {u"Cap"_s, u"ART-7"_s, u"ART-7"_s, u"ART-7"_s}, {u"RipNCampo7=2"_s, u"RipDCampo7=50"_s}},
        // A repeat count far beyond what a label holds is capped.
        {7, u"X"_s, false, QStringList{u"Cap"_s} + QStringList(100, u"X"_s), {u"RipNCampo7=100000"_s}},
        {7, u"X"_s, false, {u"Cap"_s, u"X"_s}, {u"RipNCampo7=-4"_s}},
        // An empty customer article prints neither caption nor value.
        {7, u"  "_s, false, {}},
        {52, u"98,5"_s, false, {u"Cap"_s, u"98,50"_s}},
        {13, u"1234,5"_s, false, {u"Cap"_s, u"1.234,50"_s}},
        // An allowance that is no number prints no value.
        {13, QString(), false, {u"Cap"_s}},
        // The net metres as the label fields write them, with the thousands separator.
        {68, u"1.234,50"_s, true, {u"Cap"_s, u"1350,66"_s}},
        {18, u"150"_s, true, {u"Cap"_s, u"164,11"_s}},
        {59, u"160"_s, true, {u"Cap"_s, u"62,99"_s}},
        {35, u"20"_s, false, {u"Cap"_s, u"20"_s}},
    };
    for (const Case &c : cases) {
        const QString nn = u"%1"_s.arg(c.field, 2, 10, QChar(u'0'));
        QStringList keys{u"CampoP_XX%1=1000"_s.arg(nn), u"CampoP_YY%1=1000"_s.arg(nn), u"CampoPers%1=Cap"_s.arg(nn)};
        keys += c.extra;
        LblTestLayout l(lblTestSection(2, keys));
        LabelData d = lblTestData();
        d.campi[c.field] = c.value;
        d.yarde = c.yards;
        LblTestRun r(l.section(2), d);
        QStringList got = r.justTexts(u"campi"_s);
        EXPECT_EQ(got, c.printed) << c.field << " " << c.value.toStdString();
    }
}

TEST(LabelEngine, UnitPlaceholdersAndWrappedComment)
{
    LblTestLayout l(lblTestSection(2, {u"CampoP_XX12=1000"_s, u"CampoP_YY12=1000"_s, u"CampoPers12=Metri [UML]"_s,
                                       u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPLup21=10"_s,
                                       u"CampoPLus21=10"_s, u"TabulatorCX=300"_s}));
    LabelData d = lblTestData();
    d.campi[128] = u"Y"_s;
    d.commentoDescrittoAcapo = u"tessuto buono (nota) da rifinire"_s;
    LblTestRun r(l.section(2), d);
    const QStringList t = r.texts(u"campi"_s);
    EXPECT_EQ(t.value(0), u"1000,1000:Metri Yds"_s);
    // Field 21 has no caption text: an empty line, nothing drawn.
    EXPECT_TRUE(t.value(2).startsWith(u"1300,"_s)) << t.join(u'|').toStdString();
    EXPECT_EQ(r.justTexts(u"campi"_s).mid(2), (QStringList{u"tessuto "_s, u" buono  da"_s, u" rifinire"_s}));
    EXPECT_TRUE(t.value(3).startsWith(u"1000,"_s));
}

// The described comment as it is wrapped (no caption text, so only its
// lines are drawn): an unknown leading code leaves blanks before the text
// and a closing bracketed part one after it.
TEST(LabelEngine, WrappedCommentEndsByProfile)
{
    struct Case {
        const EngineProfile *profile;
        QString described;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {&EngineProfile::station(), u"  macchia grande (x)"_s, {u"  macchia "_s, u" grande "_s}},
        {&EngineProfile::office(), u"  macchia grande (x)"_s, {u"macchia "_s, u" grande"_s}},
        {&EngineProfile::office(), u"macchia grande"_s, {u"macchia "_s, u" grande"_s}},
    };
    for (const Case &c : cases) {
        LblTestLayout l(lblTestSection(2, {u"CampoP_XX21=1000"_s, u"CampoP_YY21=2000"_s, u"CampoPLup21=10"_s,
                                           u"CampoPLus21=10"_s}));
        LabelData d = lblTestData();
        d.campi[21] = u"*ZZZ macchia grande (x)"_s;
        d.commentoDescrittoAcapo = c.described;
        LblTestRun r(l.section(2), d, 0, 0, LabelEngine(*c.profile));
        EXPECT_EQ(r.justTexts(u"campi"_s), c.lines) << c.profile->nome.toStdString() << " "
                                                           << c.described.toStdString();
    }
}

TEST(LabelEngine, InfoPezzaLineWithinSixteenBits)
{
    struct Case {
        const char *value;
        bool drawn;
        QStringList keys = {u"FontName=Arial"_s};
    };
    // A section without a single key still draws the line.
    for (const Case &c : std::vector<Case>{{"3000", true}, {"32167", true}, {"32168", false}, {"abc", false},
                                           {"-5", false}, {"3000", true, {}}}) {
        LblTestLayout l(lblTestSection(2, c.keys));
        LabelData d = lblTestData();
        d.infoPezzaY = QString::fromLatin1(c.value);
        LblTestRun r(l.section(2), d, 500, 500);
        EXPECT_EQ(r.count(Item::Kind::Line, u"infopezza"_s), c.drawn ? 4 : 0) << c.value;
        if (QByteArray(c.value) == "3000") {
            EXPECT_EQ(r.texts(u"infopezza"_s),
                      (QStringList{u"200,3300:Dispo"_s, u"2150,3300:Pz."_s, u"800,3250:2600001"_s, u"2550,3050:1234"_s}));
        }
    }
}

// The order-and-piece box leaves "Courier New" on the surface; every field
// ends by setting the label's face again, also one that is not printed, so
// only field 0 finds the box's face. The defect list's heading after the
// fields prints in the label's face, not bold, also when no field prints.
TEST(LabelEngine, OnlyFieldZeroCaptionInTheFaceOfTheOrderAndPieceBox)
{
    struct Case {
        const char *what;
        QStringList keys;
        QStringList faces; // of the captions, in order
    };
    const QStringList zero{u"CampoP_XX00=200"_s, u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s};
    const QStringList five{u"CampoP_XX05=200"_s, u"CampoP_YY05=1200"_s, u"CampoPers05=Cinque"_s};
    const std::vector<Case> cases = {
        {"field 0 and field 5", zero + five, {u"Courier New"_s, u"Arial"_s}},
        {"field 5 alone", five, {u"Arial"_s}},
        {"field 0 not placed", QStringList{u"CampoP_XX00=0"_s, u"CampoP_YY00=0"_s, u"CampoPers00=Dispo"_s} + five,
         {u"Arial"_s}},
        {"no field placed", {}, {}},
        {"the only field left out", {u"CampoP_XX21=200"_s, u"CampoP_YY21=1200"_s, u"CampoPers21=Note"_s}, {}},
    };
    for (const Case &c : cases) {
        LblTestLayout l(lblTestSection(2, QStringList{u"FontName=Arial"_s, u"DimFontLabe=8"_s, u"StampaDif=SI"_s,
                                                      u"StampaDifYY=6000"_s, u"IntDif=Difetto"_s} + c.keys));
        LabelData d = lblTestData();
        d.campi[5] = u"v"_s;
        d.noNote = true;
        d.infoPezzaY = u"3000"_s;
        for (const EngineProfile *prof : {&EngineProfile::station(), &EngineProfile::office()}) {
            LblTestRun r(l.section(2), d, 0, 0, LabelEngine(*prof));
            QStringList faces;
            const Item *titolo = nullptr;
            for (const auto &pg : r.pages())
                for (const Item &it : pg.items) {
                    if (it.kind == Item::Kind::Text && it.control == u"campi" && !it.font.bold)
                        faces << it.font.family;
                    if (it.kind == Item::Kind::Text && it.text == u"Difetto")
                        titolo = &it;
                }
            EXPECT_EQ(faces, c.faces) << c.what << " " << prof->nome.toStdString();
            ASSERT_NE(titolo, nullptr) << c.what << " " << prof->nome.toStdString();
            EXPECT_EQ(titolo->font.family, u"Arial"_s) << c.what << " " << prof->nome.toStdString();
            EXPECT_FALSE(titolo->font.bold) << c.what << " " << prof->nome.toStdString();
        }
    }
}

// On the simplified stations a wrapped value leaves its bold on the
// surface: the defect list's headings after it print bold; the station's
// label ends every field with bold off.
TEST(LabelEngine, BoldAfterAWrappedValue)
{
    LblTestLayout l(lblTestSection(2, {u"FontName=Arial"_s, u"CampoP_XX30=2000"_s, u"CampoP_YY30=4000"_s,
                                       u"CampoPers30=W"_s, u"CampoPLup30=5"_s, u"CampoPLus30=4"_s,
                                       u"StampaDif=SI"_s, u"StampaDifYY=6000"_s, u"IntDif=Difetto"_s}));
    LabelData d = lblTestData();
    d.campi[30] = u"abc def ghi"_s;
    const struct {
        const EngineProfile *profile;
        bool grassetto;
    } casi[] = {{&EngineProfile::simplifiedMini(), true},
                {&EngineProfile::simplifiedFitt(), true},
                {&EngineProfile::station(), false}};
    for (const auto &c : casi) {
        LblTestRun r(l.section(2), d, 0, 0, LabelEngine(*c.profile));
        const Item *titolo = nullptr;
        for (const auto &pg : r.pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text && it.text == u"Difetto")
                    titolo = &it;
        ASSERT_NE(titolo, nullptr) << c.profile->nome.toStdString();
        EXPECT_EQ(titolo->font.bold, c.grassetto) << c.profile->nome.toStdString();
    }
}

TEST(LabelEngine, NoNormDrawsNothing)
{
    LblTestLayout l(lblTestSection(2, {u"Label03=10B00200 00300 Testo"_s}));
    LabelData d = lblTestData();
    d.normaTrovata = false;
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.esito, EsitoEtichetta::NormaMancante);
    EXPECT_TRUE(r.pages().empty());
    // A layout the file does not have: no job either.
    LblTestRun missing(l.section(12), lblTestData());
    EXPECT_EQ(missing.esito, EsitoEtichetta::LayoutMancante);
    EXPECT_TRUE(missing.pages().empty());
    EXPECT_FALSE(missing.printer->begun());
}

} // namespace
} // namespace tz::labels
