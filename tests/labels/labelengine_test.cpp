#include "core/settings.h"
#include "labels/labeldata.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/labeloutput.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "support/discopieno.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;
using draw::Item;

// ---- fixtures ---------------------------------------------------------------

QByteArray lblTestSection(int n, const QStringList &lines)
{
    QByteArray f = "[Etichetta" + QByteArray::number(n) + "]\r\n";
    for (const QString &l : lines)
        f += l.toLatin1() + "\r\n";
    return f;
}

// A defect-list row by its character positions.
QString lblTestRow(const QString &code, const QString &da, const QString &a, const QString &x1 = {},
                   const QString &x2 = {}, const QString &bon = {})
{
    QString r = code.leftJustified(7).left(7) + u' ' + da.rightJustified(10) + u' ' + a.rightJustified(10)
                + x1.rightJustified(10) + x2.rightJustified(10);
    if (!bon.isEmpty())
        r += bon.rightJustified(7);
    return r;
}

struct LblTestLayout {
    test::ScratchFolder folder;
    std::unique_ptr<LayoutFile> file;

    explicit LblTestLayout(const QByteArray &content)
    {
        folder.write(u"QzMagaEtic.ini"_s, content);
        file = std::make_unique<LayoutFile>(folder.file(u"QzMagaEtic.ini"_s));
        file->refresh();
    }
    LayoutSection section(int n) const { return file->layout(n); }
};

struct LblTestRun {
    draw::RecordingCanvas canvas;
    std::unique_ptr<PrinterObject> printer;
    EsitoEtichetta esito{};

    LblTestRun(const LayoutSection &lay, const LabelData &data, int px1 = 0, int py1 = 0,
               LabelEngine engine = LabelEngine())
    {
        printer = std::make_unique<PrinterObject>(canvas);
        esito = engine.draw(lay, 2, px1, py1, data, *printer);
    }
    const std::vector<draw::Page> &pages() const { return canvas.pages(); }
    // Texts of a phase, "x,y:text" in order.
    QStringList texts(const QString &control, int page = -1) const
    {
        QStringList out;
        for (size_t p = 0; p < pages().size(); ++p) {
            if (page >= 0 && size_t(page) != p)
                continue;
            for (const Item &it : pages()[p].items)
                if (it.kind == Item::Kind::Text && (control.isEmpty() || it.control == control))
                    out << u"%1,%2:%3"_s.arg(it.box.left).arg(it.box.top).arg(it.text);
        }
        return out;
    }
    QStringList justTexts(const QString &control) const
    {
        QStringList out;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                if (it.kind == Item::Kind::Text && it.control == control)
                    out << it.text;
        return out;
    }
    int count(Item::Kind kind, const QString &control) const
    {
        int n = 0;
        for (const auto &pg : pages())
            for (const Item &it : pg.items)
                n += it.kind == kind && it.control == control;
        return n;
    }
};

LabelData lblTestData()
{
    LabelData d;
    for (int i = 1; i <= 13; ++i)
        d.cflag[size_t(i)] = u"1"_s;
    d.flag17 = u"1"_s;
    d.campi = {{0, u"2600001"_s}, {7, u"ART-7"_s}, {10, u"3"_s}, {11, u"100"_s}, {12, u"98"_s}, {13, u"2,5"_s},
               {17, u"1"_s},      {18, u"150"_s},  {21, u"nota"_s}, {28, u"148"_s}, {35, u"20"_s}, {41, u"1234"_s},
               {55, u"140"_s},    {128, QString()}, {129, QString()}, {139, QString()}};
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s}},
                        {u"MAC"_s, {u"macchia"_s, u"stain"_s, QString(), u"Fleck"_s}},
                        {u"017"_s, {u"diciassette"_s, u"seventeen"_s, u"dix-sept"_s, u"siebzehn"_s}},
                        {u"RIG"_s, {u"rigatura"_s, u"streak"_s, u"raie"_s, u"Streifen"_s}},
                        {u"AL"_s, {u"altezza"_s, u"width"_s, u"largeur"_s, u"Breite"_s}}};
    return d;
}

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

QStringList lblTableKeys()
{
    return {u"StampaDif=SI"_s,  u"StampaDifFon=Courier New"_s, u"StampaDifDim=8"_s, u"StampaDifYY=5000"_s,
            u"StampaDifInt=200"_s, u"DifDiXX=100"_s, u"DifDaXX=2000"_s, u"Dif_AXX=3000"_s, u"DifLuXX=4000"_s,
            u"DifGRXX=5000"_s, u"DifBOXX=5500"_s, u"DifPTXX=6000"_s, u"IntDif=Difetto"_s, u"IntDa=Da"_s,
            u"IntBon=Bonifico"_s};
}

TEST(LabelEngine, TableHeadingsAndRows)
{
    QStringList keys = lblTableKeys();
    keys << u"DescDif=SI+"_s << u"RapAlt=SI"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"017P"_s, u"12,5"_s, u"12,5"_s, {}, {}, u"0,5"_s),
                      lblTestRow(u"R017P"_s, u"12,5"_s, u"14"_s, {}, {}, u"0,5"_s),
                      lblTestRow(u"RAP"_s, u"20"_s, u"3,5"_s), lblTestRow(u"XYZG"_s, u"30"_s, u"31"_s)};
    LblTestRun r(l.section(2), d);
    const QStringList t = r.texts(u"tabella"_s);
    EXPECT_EQ(t.mid(0, 3), (QStringList{u"100,5000:Difetto"_s, u"2000,5000:      Da"_s, u"3000,5000:        "_s}));
    EXPECT_TRUE(t.contains(u"5500,5000:nifico"_s));
    // Row 1: the numeric code right-aligned; back side keeps its R.
    EXPECT_TRUE(t.contains(u"100,5200: 17 - diciassette"_s)) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(u"2000,5200:   12,50"_s));
    EXPECT_TRUE(t.contains(u"6000,5200:1"_s));
    EXPECT_TRUE(t.contains(u"100,5400:R 17 - diciassette"_s));
    EXPECT_TRUE(t.contains(u"2000,5400:R  12,50"_s));
    // The RAP row: its kind, its value as allowance, no size; the points
    // of its last letter, P.
    EXPECT_TRUE(t.contains(u"100,5600:RAP"_s)) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(u"5500,5600:  3,5"_s)) << t.join(u'|').toStdString();
    EXPECT_FALSE(t.contains(u"5000,5600:T"_s));
    EXPECT_TRUE(t.contains(u"6000,5600:1"_s));
    // A code missing from the table: an empty description, never "  0".
    for (const QString &s : t)
        EXPECT_FALSE(s.startsWith(u"100,5800:"_s)) << s.toStdString();
    for (const QString &s : t)
        EXPECT_FALSE(s.contains(u"  0 - "_s)) << s.toStdString();
}

// One row of the station's defect table, cell by cell: the layout's extra
// keys, the language, the unit and the norm's allowance of the row, and
// what the cell at a column's X holds ("" nothing drawn there).
TEST(LabelEngine, TableRowCells)
{
    struct Case {
        const char *what;
        QStringList keys;
        QString row;
        int column; // the column's X; the second column's plus TabCol 7000
        const char *cell;
        int lingua = 0;
        bool yarde = false;
        double bonifico = 0;
    };
    const QString f017 = lblTestRow(u"017P"_s, u"12,5"_s, u"14"_s, {}, {}, u"0,5"_s);
    const QString r017 = lblTestRow(u"R017P"_s, u"12,5"_s, u"14"_s, {}, {}, u"0,5"_s);
    const QString rap = lblTestRow(u"RAP"_s, u"20"_s, u"3,5"_s);
    const QStringList plus{u"DescDif=SI+"_s}, plusPlus{u"DescDif=SI++"_s};
    const QStringList colonna{u"MaxDifCol=0"_s, u"TabCol=7000"_s};
    const std::vector<Case> cases = {
        {"from", {}, f017, 2000, "   12,50"},
        {"back side from", {}, r017, 2000, "R  12,50"},
        {"from in yards", {}, lblTestRow(u"BUCP"_s, u"100"_s, u"100"_s), 2000, "  109,41", 0, true},
        {"to in yards", {}, lblTestRow(u"BUCP"_s, u"10"_s, u"12"_s), 3000, "   13,13", 0, true},
        // 1 m gives 1,09 yd and 2 m 2,19: the length is the metres'
        // difference converted, not 1,10.
        {"length in yards", {}, lblTestRow(u"BUCP"_s, u"1"_s, u"2"_s), 4000, "    1,09", 0, true},
        {"length in metres", {}, lblTestRow(u"BUCP"_s, u"10"_s, u"12"_s), 4000, "    2,00"},
        {"a from wider than its column", {}, lblTestRow(u"BUCP"_s, u"123456,78"_s, u"123457"_s), 2000,
         "23456,78"},
        {"whole allowance, half down", {u"BonNoDec=S"_s}, f017, 5500, "     2", 0, false, 2.5},
        {"whole allowance, half up", {u"BonNoDec=S"_s}, f017, 5500, "     4", 0, false, 3.5},
        {"stored allowance", {}, f017, 5500, "    0,5"},
        {"SI+ Italian", plus, f017, 100, " 17 - diciassette"},
        {"SI+ French", plus, f017, 100, "017 - dix-sept", 2},
        {"SI++ Italian", plusPlus, f017, 100, " 17P - diciassette"},
        {"SI++ second column", plusPlus + colonna, f017, 7100, "017"},
        {"SI+ back side", plus, r017, 100, "R 17 - diciassette"},
        {"SI+ a code that is no number", plus, lblTestRow(u"BUCP"_s, u"1"_s, u"2"_s), 100, "BUC - buco"},
        {"SI+ English on the Italian description", plus, lblTestRow(u"ZZ9P"_s, u"1"_s, u"2"_s), 100,
         "ZZ9 - zeta", 1},
        {"SI unknown code", {u"DescDif=SI"_s}, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 100, ""},
        {"SI+ unknown code", plus, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 100, ""},
        {"SI++ unknown code", plusPlus, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 100, ""},
        {"unknown code's size", plusPlus, lblTestRow(u"QQQP"_s, u"1"_s, u"2"_s), 5000, "P"},
        {"a measure row without RapAlt", plus, rap, 100, ""},
        {"RAP kind", plus + QStringList{u"RapAlt=SI"_s}, rap, 100, "RAP"},
        {"RAP size", plus + QStringList{u"RapAlt=SI"_s}, rap, 5000, ""},
        {"RAP measured value", plus + QStringList{u"RapAlt=SI"_s}, rap, 5500, "  3,5"},
        {"RAP points by its last letter", plus + QStringList{u"RapAlt=SI"_s}, rap, 6000, "1"},
        {"points of a G", {}, lblTestRow(u"BUCG"_s, u"1"_s, u"2"_s), 6000, "3"},
        {"SI looks a width reading up by AL", {u"DescDif=SI"_s, u"RapAlt=SI"_s}, lblTestRow(u"ALT"_s, u"5"_s, u"148"_s),
         100, "altezza"},
        {"a from column at 0 is left out", {u"DifDaXX=0"_s}, f017, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A key of the case takes the place of the table's own.
        QStringList keys = lblTableKeys();
        for (const QString &k : c.keys)
            keys.removeIf([&](const QString &t) { return t.section(u'=', 0, 0) == k.section(u'=', 0, 0); });
        LblTestLayout l(lblTestSection(2, keys + c.keys));
        LabelData d = lblTestData();
        d.tabellaDifetti.insert(u"ZZ9"_s, {u"zeta"_s, u" "_s, QString(), QString()});
        d.righeDifetti = {c.row};
        d.lingua = c.lingua;
        d.yarde = c.yarde;
        d.bonificiRiga = {Amount::fromDouble(c.bonifico).value()};
        LblTestRun r(l.section(2), d);
        const QString at = u"%1,5200:"_s.arg(c.column);
        QStringList cells;
        for (const QString &t : r.texts(QString()))
            if (t.startsWith(at))
                cells << t.mid(at.size());
        EXPECT_EQ(cells, QString::fromLatin1(c.cell).isEmpty() ? QStringList{} : QStringList{
            QString::fromLatin1(c.cell)}) << cells.join(u'|').toStdString();
    }
}

// The defect descriptions by the label's language index, in the table and
// on the map: -1 and 0 Italian, 1 to 4 the translations (4 Spanish,
// KQ08_S); the table falls back to Italian on a blank translation, the map
// prints the blank; an index beyond the languages prints no description,
// and the office's map stops at German.
TEST(LabelEngine, DescriptionsByLanguageIndex)
{
    QStringList keys = lblTableKeys() + QStringList{u"DescDif=SI+"_s, u"MappaDif=SI"_s, u"MappaX1=7000"_s,
                                                    u"MappaY1=1000"_s, u"MappaX2=9000"_s, u"MappaY2=4000"_s,
                                                    u"MappaSca=100"_s, u"MappScMin=150"_s, u"MappaStGr=SI"_s};
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.tabellaDifetti = {{u"BUC"_s, {u"buco"_s, u"hole"_s, u"trou"_s, u"Loch"_s, u"agujero"_s}},
                        {u"MAC"_s, {u"macchia"_s, u" "_s, QString(), QString(), QString()}}};
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"10"_s, u"10"_s), lblTestRow(u"MACG"_s, u"60"_s, u"60"_s)};
    struct Case {
        int lingua;
        const char *tabBuc, *tabMac; // table cells; "" none
        const char *mapBuc, *mapMac; // station's map
        const char *ufficioBuc;      // office's map
    };
    const Case cases[] = {
        {-1, "BUC - buco", "MAC - macchia", "buco (P)", "macchia (G)", "buco (P)"},
        {0, "BUC - buco", "MAC - macchia", "buco (P)", "macchia (G)", "buco (P)"},
        {1, "BUC - hole", "MAC - macchia", "hole (P)", "  (G)", "hole (P)"},
        {2, "BUC - trou", "MAC - macchia", "trou (P)", " (G)", "trou (P)"},
        {3, "BUC - Loch", "MAC - macchia", "Loch (P)", " (G)", "Loch (P)"},
        {4, "BUC - agujero", "MAC - macchia", "agujero (P)", " (G)", ""},
        {5, "", "", "", "", ""},
    };
    auto at = [](const QStringList &texts, const QString &where) {
        for (const QString &t : texts)
            if (t.startsWith(where))
                return t.mid(where.size());
        return QString();
    };
    for (const Case &c : cases) {
        d.lingua = c.lingua;
        const LblTestRun r(l.section(2), d);
        const QStringList tab = r.texts(u"tabella"_s), map = r.texts(u"mappa"_s);
        EXPECT_EQ(at(tab, u"100,5200:"_s), QString::fromUtf8(c.tabBuc)) << c.lingua;
        EXPECT_EQ(at(tab, u"100,5400:"_s), QString::fromUtf8(c.tabMac)) << c.lingua;
        EXPECT_EQ(at(map, u"7100,1300:"_s), QString::fromUtf8(c.mapBuc)) << c.lingua;
        EXPECT_EQ(at(map, u"7100,2800:"_s), QString::fromUtf8(c.mapMac)) << c.lingua << map.join(u'|').toStdString();
        const LblTestRun ufficio(l.section(2), d, 0, 0, LabelEngine(EngineProfile::office()));
        EXPECT_EQ(at(ufficio.texts(u"mappa"_s), u"7100,1300:"_s), QString::fromUtf8(c.ufficioBuc)) << c.lingua;
    }
}

TEST(LabelEngine, OverflowPagesStartOnTheSecondSlotAndTheBlockBreakKeepsTheSlots)
{
    // 10 rows on the label, 5 slots per overflow page, 22 rows: 11-14 in
    // slots 2-5, then 15-19 and 20-22 from slot 1.
    QStringList keys = lblTableKeys();
    keys << u"NumMaxDif=10"_s << u"NumMaxDifC=5"_s << u"LegY=9000"_s << u"LegFon=Times New Roman"_s
         << u"LegDim=14"_s << u"LegInt=100"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    for (int i = 1; i <= 22; ++i)
        d.righeDifetti << lblTestRow(u"BUCP"_s, QString::number(i), QString::number(i));
    d.legenda = {u"BUC - buco"_s};
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 4u);
    auto fromColumn = [&](int page) {
        QStringList out;
        for (const Item &it : r.pages()[size_t(page)].items)
            if (it.kind == Item::Kind::Text && it.box.left == 2000) {
                out << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
                EXPECT_EQ(it.font.family, u"Times New Roman"_s) << "the overflow rows keep the legend's font";
            }
        return out;
    };
    EXPECT_EQ(fromColumn(1), (QStringList{u"11,00@400"_s, u"12,00@600"_s, u"13,00@800"_s, u"14,00@1000"_s}));
    EXPECT_EQ(fromColumn(2).value(0), u"15,00@200"_s);
    EXPECT_EQ(fromColumn(2).size(), 5);
    EXPECT_EQ(fromColumn(3), (QStringList{u"20,00@200"_s, u"21,00@400"_s, u"22,00@600"_s}));

    // A break every 4 rows of the block begins a page; the rows keep the
    // slots their place in the list gives them.
    QStringList keys2 = lblTableKeys();
    keys2 << u"NumMaxDif=2"_s << u"NumMaxDifBis=4"_s;
    LblTestLayout l2(lblTestSection(2, keys2));
    LabelData d2 = lblTestData();
    for (int i = 1; i <= 9; ++i)
        d2.righeDifetti << lblTestRow(u"BUCP"_s, QString::number(i), QString::number(i));
    LblTestRun r2(l2.section(2), d2);
    ASSERT_EQ(r2.pages().size(), 3u);
    QStringList p2, p3;
    for (const Item &it : r2.pages()[1].items)
        if (it.box.left == 2000)
            p2 << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
    for (const Item &it : r2.pages()[2].items)
        if (it.box.left == 2000)
            p3 << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
    EXPECT_EQ(p2, (QStringList{u"3,00@400"_s, u"4,00@600"_s, u"5,00@800"_s}));
    EXPECT_EQ(p3.value(0), u"6,00@1000"_s);

    // The office's label starts its lines again after that break.
    LblTestRun r3(l2.section(2), d2, 0, 0, LabelEngine(EngineProfile::office()));
    ASSERT_EQ(r3.pages().size(), 3u);
    QStringList o3;
    for (const Item &it : r3.pages()[2].items)
        if (it.box.left == 2000)
            o3 << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
    EXPECT_EQ(o3, (QStringList{u"6,00@200"_s, u"7,00@400"_s, u"8,00@600"_s, u"9,00@800"_s}));
}

// The rows of an overflow page, page by page: a measure row left out keeps
// its slot empty and, where it was due to begin a page, the next row begins
// it in slot 1 with the slots after it counted from the list; the back-side
// mark, the description under "SI++" and the points as overflow rows show
// them.
TEST(LabelEngine, OverflowRowsByTheirPlaceInTheList)
{
    struct Case {
        const char *what;
        QStringList keys;
        QStringList rows;         // after NumMaxDif = 2 rows on the label
        int column;               // the column's X
        QList<QStringList> pages; // the cells at that X, overflow page by page
    };
    const QString buc = lblTestRow(u"BUCP"_s, u"1"_s, u"1"_s);
    const QString rap = lblTestRow(u"RAP"_s, u"5"_s, u"3,5"_s);
    auto bucA = [](int m) { return lblTestRow(u"BUCP"_s, QString::number(m), QString::number(m)); };
    const std::vector<Case> cases = {
        {"a measure row due to begin a page",
         {u"NumMaxDifC=3"_s},
         {bucA(3), bucA(4), rap, bucA(6), bucA(7)},
         2000,
         {{u"3,00@400"_s, u"4,00@600"_s}, {u"6,00@200"_s, u"7,00@600"_s}}},
        {"a measure row printed under RapAlt",
         {u"NumMaxDifC=3"_s, u"RapAlt=SI"_s},
         {bucA(3), bucA(4), rap, bucA(6), bucA(7)},
         2000,
         {{u"3,00@400"_s, u"4,00@600"_s}, {u"5,00@200"_s, u"6,00@400"_s, u"7,00@600"_s}}},
        {"back side from", {}, {lblTestRow(u"R017P"_s, u"12,5"_s, u"14"_s)}, 2000, {{u"R    12,50@400"_s}}},
        {"SI++ is the code without its size", {u"DescDif=SI++"_s}, {lblTestRow(u"017P"_s, u"1"_s, u"2"_s)}, 100,
         {{u"017@400"_s}}},
        {"SI+ in every language the code as written", {u"DescDif=SI+"_s}, {lblTestRow(u"017P"_s, u"1"_s, u"2"_s)},
         100, {{u"017 - diciassette@400"_s}}},
        {"no points", {}, {buc}, 6000, {{}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList keys = lblTableKeys();
        keys << u"NumMaxDif=2"_s << c.keys;
        LblTestLayout l(lblTestSection(2, keys));
        LabelData d = lblTestData();
        d.righeDifetti = QStringList{buc, buc} + c.rows;
        LblTestRun r(l.section(2), d);
        ASSERT_EQ(r.pages().size(), size_t(c.pages.size() + 1));
        for (qsizetype p = 0; p < c.pages.size(); ++p) {
            QStringList cells;
            for (const Item &it : r.pages()[size_t(p + 1)].items)
                if (it.kind == Item::Kind::Text && it.box.left == c.column)
                    cells << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
            EXPECT_EQ(cells, c.pages[p]) << "page " << p + 2;
        }
    }
}

// Measure rows among the label's first rows use up their place in the
// block but no line: the next defect takes the next line, and the rows past
// the block go on the overflow page.
TEST(LabelEngine, MeasureRowsOfTheFirstBlockTakeNoLine)
{
    QStringList keys = lblTableKeys();
    keys << u"NumMaxDif=4"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"1"_s, u"1"_s), lblTestRow(u"RAP"_s, u"2"_s, u"3,5"_s),
                      lblTestRow(u"ALT"_s, u"3"_s, u"148"_s), lblTestRow(u"BUCP"_s, u"4"_s, u"4"_s),
                      lblTestRow(u"BUCP"_s, u"5"_s, u"5"_s),  lblTestRow(u"BUCP"_s, u"6"_s, u"6"_s)};
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 2u);
    auto fromColumn = [&](size_t page) {
        QStringList out;
        for (const Item &it : r.pages()[page].items)
            if (it.kind == Item::Kind::Text && it.box.left == 2000 && it.text.trimmed() != u"Da")
                out << u"%1@%2"_s.arg(it.text.trimmed()).arg(it.box.top);
        return out;
    };
    EXPECT_EQ(fromColumn(0), (QStringList{u"1,00@5200"_s, u"4,00@5400"_s}));
    EXPECT_EQ(fromColumn(1), (QStringList{u"5,00@400"_s, u"6,00@600"_s}));
}

TEST(LabelEngine, SecondColumnOnTheSamePage)
{
    QStringList keys = lblTableKeys();
    keys << u"MaxDifCol=10"_s << u"NumMaxDif=5"_s << u"TabCol=7000"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    for (int i = 1; i <= 15; ++i)
        d.righeDifetti << lblTestRow(u"BUCP"_s, QString::number(i), QString::number(i));
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 1u);
    const QStringList col2 = r.texts(u"tabella-colonna2"_s);
    EXPECT_TRUE(col2.contains(u"9000,5200:   11,00"_s)) << col2.join(u'|').toStdString();
    EXPECT_TRUE(col2.contains(u"9000,6000:   15,00"_s));
}

QStringList lblMapKeys()
{
    return {u"MappaDif=SI"_s, u"MappaX1=1000"_s, u"MappaY1=1000"_s, u"MappaX2=3000"_s, u"MappaY2=6000"_s,
            u"MappaSca=100"_s, u"MappaInt=0"_s, u"MappScMin=150"_s, u"MappaLnP=2"_s, u"MappaLnEst=125"_s,
            u"MappaStGr=SI"_s, u"MappaDescAlt=H "_s};
}

TEST(LabelEngine, MapBandsLabelsAndItsContinuation)
{
    QStringList keys = lblMapKeys();
    keys << u"LungPagMap=1700"_s << u"MappaDivDL=0"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.campi[11] = u"100"_s;
    d.campi[55] = u"140"_s;
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"10"_s, u"10"_s), lblTestRow(u"RBUCP"_s, u"10,5"_s, u"12,5"_s),
                      lblTestRow(u"ALT"_s, u"12"_s, u"150"_s), lblTestRow(u"MACG"_s, u"50"_s, u"51"_s, u"70"_s,
                                                                          u"140"_s),
                      lblTestRow(u"BUCM"_s, u"60"_s, u"60"_s)};
    LblTestRun r(l.section(2), d);
    ASSERT_EQ(r.pages().size(), 2u) << "rows beyond the page length go to the continuation page";
    const QStringList map = r.texts(u"mappa"_s);
    EXPECT_TRUE(map.contains(u"3100,1000:0"_s));
    EXPECT_TRUE(map.contains(u"3100,6000:100"_s));
    EXPECT_TRUE(map.contains(u"3100,1500:10 "_s)) << map.join(u'|').toStdString();
    EXPECT_TRUE(map.contains(u"1100,1500:buco (P)"_s));
    // Pushed down to 150 twips below the first; back side marked R.
    EXPECT_TRUE(map.contains(u"3100,1650:10,5 R"_s));
    EXPECT_TRUE(map.contains(u"1100,1650:buco (P - 2)"_s));
    EXPECT_TRUE(map.contains(u"1100,1800:H150"_s));
    // The frame: width 125 reads 12; a point defect: one line across.
    const QStringList cont = r.texts(u"mappa-seguito"_s, 1);
    EXPECT_EQ(cont, (QStringList{u"3100,150:50"_s, u"1100,150:macchia (G - 1)"_s, u"3100,300:60"_s,
                                 u"1100,300:buco (M)"_s}));
    int strokes = 0;
    for (const Item &it : r.pages()[1].items)
        if (it.kind == Item::Kind::Line && it.control == u"mappa-seguito") {
            ++strokes;
            if (strokes == 1) {
                EXPECT_EQ(it.box, (draw::TwRect{2000, 150, 1000, 0})) << "across 70..140 of 140";
            }
        }
    EXPECT_EQ(strokes, 2);
    // The band of the first defect, MappaDivDL 0 read as 1: one line at its metre.
    int band = 0;
    for (const Item &it : r.pages()[0].items)
        if (it.kind == Item::Kind::Line && it.control == u"mappa" && it.box.top == 1500 && it.box.height == 0)
            ++band;
    EXPECT_EQ(band, 1);
    // The second defect's band, 10,5 to 12,5 m, moves down with its label:
    // from 1525 to 1650, one line a twip from 1650 to 1750, none in its
    // true place.
    int spostata = 0, alSuoPosto = 0;
    for (const Item &it : r.pages()[0].items)
        if (it.kind == Item::Kind::Line && it.control == u"mappa" && it.box.height == 0) {
            spostata += it.box.top >= 1650 && it.box.top <= 1750;
            alSuoPosto += it.box.top >= 1525 && it.box.top < 1650;
        }
    EXPECT_EQ(spostata, 101);
    EXPECT_EQ(alSuoPosto, 0);

    // MappaNumer "sx": the start metres on the left, the back-side mark first.
    keys << u"MappaNumer=sx"_s << u"MappaIntSx=400"_s;
    LblTestLayout sx(lblTestSection(2, keys));
    LblTestRun rs(sx.section(2), d);
    const QStringList sinistra = rs.texts(u"mappa"_s);
    EXPECT_TRUE(sinistra.contains(u"600,1500:10"_s)) << sinistra.join(u'|').toStdString();
    EXPECT_TRUE(sinistra.contains(u"600,1650:R 10,5"_s)) << sinistra.join(u'|').toStdString();

    // A width reading on the continuation page stands at its metre on the
    // map's scale, 70 of 100 m; without a declared width the profile has no
    // point there, but the reading is still written.
    d.righeDifetti << lblTestRow(u"ALT"_s, u"70"_s, u"150"_s);
    for (const char *dichiarata : {"150", ""}) {
        SCOPED_TRACE(dichiarata);
        d.campi[18] = QString::fromLatin1(dichiarata);
        LblTestRun ra(l.section(2), d);
        const QStringList seguito = ra.texts(u"mappa-seguito"_s, 1);
        EXPECT_TRUE(seguito.contains(u"1100,4500:H150"_s)) << seguito.join(u'|').toStdString();
        EXPECT_TRUE(seguito.contains(u"3100,450:70"_s)) << seguito.join(u'|').toStdString();
        int profilo = 0;
        for (const Item &it : ra.pages()[1].items)
            profilo += it.kind == Item::Kind::Line && it.control == u"mappa-seguito" && it.box.top + it.box.height == 4500;
        EXPECT_EQ(profilo, *dichiarata ? 1 : 0);
    }
}

TEST(LabelEngine, CodesBeginningWithRAreNoBackSideMark)
{
    // RIG is rigatura on the face; RRIG and RBUC are rigatura and buco on
    // the back. The table's and the map's descriptions, and the R before
    // the from value, follow the one rule.
    struct Caso {
        const char *riga;
        const char *descrizione;
        const char *da;
    };
    const Caso casi[] = {
        {"RIGM", "RIG - rigatura", "   14,00"},
        {"RRIGM", "RRIG - rigatura", "R  14,00"},
        {"RBUCP", "RBUC - buco", "R  14,00"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        QStringList keys = lblTableKeys();
        keys << u"DescDif=SI+"_s;
        keys << lblMapKeys();
        LblTestLayout l(lblTestSection(2, keys));
        LabelData d = lblTestData();
        d.campi[11] = u"100"_s;
        d.righeDifetti = {lblTestRow(QString::fromLatin1(c.riga), u"14"_s, u"14"_s)};
        LblTestRun r(l.section(2), d);
        const QStringList t = r.texts(u"tabella"_s);
        EXPECT_TRUE(t.contains(u"100,5200:"_s + QString::fromLatin1(c.descrizione))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"2000,5200:"_s + QString::fromLatin1(c.da))) << t.join(u'|').toStdString();
        const QString desc = QString::fromLatin1(c.descrizione).section(u" - "_s, 1);
        const QStringList map = r.texts(u"mappa"_s);
        const QString attesa = u":"_s + desc + u" ("_s + QString::fromLatin1(c.riga).right(1) + u")"_s;
        EXPECT_TRUE(std::any_of(map.begin(), map.end(), [&](const QString &m) { return m.endsWith(attesa); }))
            << map.join(u'|').toStdString();
    }
}

TEST(LabelEngine, CareSymbols)
{
    struct Case {
        const char *code;
        QStringList texts;
        const EngineProfile *profile = &EngineProfile::station();
        // Where each symbol's first line stands ("x,y"), when given.
        QStringList firsts = {};
    };
    const QStringList cross = {u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s};
    const EngineProfile *office = &EngineProfile::office();
    const std::vector<Case> cases = {
        {"213", {u"Hand-Wash"_s, u"   UUUU"_s, u" *"_s}},
        {"231", {u"Hand-Wash"_s, u"   UUUU"_s, u" ***"_s, u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s, u" P"_s}},
        // A third character "3" has no symbol on the station's labels.
        {"xx3", {}},
        {"1", {u" 40 "_s, u"----"_s}},
        {"7X2", {u" P"_s, u"---"_s}},
        {"x3x", {u" ***"_s, u"\\  /"_s, u" \\/ "_s, u" /\\ "_s, u"/  \\"_s}},
        {"", {}},
        // The office's labels: no cross with the three-dot iron, the third
        // character "3" crosses out dry cleaning.
        {"231", {u"Hand-Wash"_s, u"   UUUU"_s, u" ***"_s, u" P"_s}, office, {u"2500,3900"_s, u"4200,4100"_s, u"4900,4000"_s}},
        {"353", cross + cross + cross, office, {u"2750,3700"_s, u"4200,3700"_s, u"4800,3700"_s}},
        {"1", {u" 40 "_s, u"----"_s}, office, {u"2750,3920"_s}},
        {"", {}, office},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile->nome.toStdString() + " " + c.code);
        LblTestLayout l(lblTestSection(2, {u"SimbLav=Plumeri"_s}));
        LabelData d = lblTestData();
        d.campi[139] = QString::fromLatin1(c.code);
        LblTestRun r(l.section(2), d, 0, 0, LabelEngine(*c.profile));
        EXPECT_EQ(r.justTexts(u"lavaggio"_s), c.texts);
        if (!c.firsts.isEmpty()) {
            QStringList firsts;
            for (const QString &t : r.texts(u"lavaggio"_s)) {
                const QString testo = t.section(u':', 1);
                if (testo == u"Hand-Wash" || testo == u" ***" || testo == u" P" || testo == u" 40 " || testo == cross[0])
                    firsts << t.section(u':', 0, 0);
            }
            EXPECT_EQ(firsts, c.firsts);
        }
    }
    LblTestLayout l(lblTestSection(2, {u"SimbLav=Plumeri"_s}));
    LabelData d = lblTestData();
    d.campi[139] = u"7X2"_s;
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.texts(u"lavaggio"_s).value(0), u"4900,3900: P"_s);
    LblTestLayout lower(lblTestSection(2, {u"SimbLav=plumeri"_s}));
    LblTestRun none(lower.section(2), d);
    EXPECT_TRUE(none.justTexts(u"lavaggio"_s).isEmpty());
}

TEST(LabelEngine, AMissingLogoIsSkippedAndTheOthersDrawn)
{
    test::ScratchFolder folder;
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(folder.file(u"a.png"_s)));
    LblTestLayout l(lblTestSection(2, {u"LogoA="_s + folder.file(u"a.png"_s), u"LogAX=100"_s, u"LogAY=100"_s,
                                       u"LogoB="_s + folder.file(u"manca.png"_s), u"LogBX=200"_s, u"LogBY=200"_s,
                                       u"LogoC=a.png"_s, u"LogCX=0"_s, u"LogCY=300"_s,
                                       u"LogoD="_s + folder.file(u"a.png"_s)}));
    // LogoC names its file relative to the program folder.
    setProgramFolder(folder.path());
    LblTestRun r(l.section(2), lblTestData(), 50, 50);
    std::vector<draw::TwRect> boxes;
    for (const Item &it : r.pages().at(0).items)
        if (it.kind == Item::Kind::Image)
            boxes.push_back(it.box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].left, 150);
    EXPECT_EQ(boxes[1].top, 350);
}

TEST(LabelEngine, HooksForMapsAndTheSecondCopy)
{
    int copies = 0, maps = 0, mapsOk = 0, copyY = 0;
    LabelEngine engine;
    engine.secondaCopia = [&](int, int, int py1, PrinterObject &) {
        ++copies;
        copyY = py1;
    };
    engine.mappaDifetti = [&](PrinterObject &) { ++maps; };
    engine.mappaDifettiOK = [&](PrinterObject &) { ++mapsOk; };
    {
        LblTestLayout l(lblTestSection(2, {u"Doppia=2880"_s, u"Mappa=MAPPAOK"_s, u"Label03=10B00200 00300 T"_s}));
        LblTestRun r(l.section(2), lblTestData(), 0, 10, engine);
        EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
        EXPECT_TRUE(r.printer->ended());
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(copyY, 2890);
    EXPECT_EQ(mapsOk, 1);
    {
        LblTestLayout l(lblTestSection(2, {u"Mappa=MAPPA"_s, u"Label03=10B00200 00300 T"_s}));
        LblTestRun r(l.section(2), lblTestData(), 0, 10, engine);
        EXPECT_EQ(r.esito, EsitoEtichetta::SoloMappa);
        EXPECT_TRUE(r.pages().empty());
        EXPECT_FALSE(r.printer->ended());
    }
    EXPECT_EQ(maps, 1);
    // "Doppia" 0 is given: the copy at the first one's origin; blank: none.
    for (const auto &[doppia, copie] : std::vector<std::pair<QString, int>>{{u"Doppia=0"_s, 2}, {u"Doppia= "_s, 2}}) {
        LblTestLayout l(lblTestSection(2, {doppia, u"Label03=10B00200 00300 T"_s}));
        LblTestRun r(l.section(2), lblTestData(), 0, 10, engine);
        EXPECT_EQ(copies, copie) << doppia.toStdString();
        EXPECT_EQ(copyY, 10) << doppia.toStdString();
    }
    // Unset hooks do nothing; "mappa" in small letters is no map.
    LblTestLayout l(lblTestSection(2, {u"Doppia=0"_s, u"Mappa=mappa"_s, u"Label03=10B00200 00300 T"_s}));
    LblTestRun r(l.section(2), lblTestData());
    EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
}

TEST(LabelEngine, BadValuesReadByTheReadingRulesAndTheLabelPrints)
{
    QStringList keys = lblTableKeys();
    keys << u"StampaDifYY=abc"_s << u"NumMaxDif=si"_s << u"MappaDif=Si"_s << u"LegY=x"_s
         << u"Label03=xxB0abc0 00300 Testo"_s << u"ContaDif=s"_s;
    LblTestLayout l(lblTestSection(2, keys));
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"1"_s, u"1"_s)};
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
    EXPECT_TRUE(r.printer->ended());
    EXPECT_EQ(r.count(Item::Kind::Line, u"mappa"_s), 0);
}

// A layout value beyond the page is refused before anything is drawn, with
// the layout and the key named: a map band of 6000000 twips took seconds,
// one of 1E20 never ended.
TEST(LabelEngine, LayoutValuesBeyondThePageAreRefused)
{
    struct Case {
        QStringList keys;
        const char *chiave; // nullptr: accepted
        const char *valore;
    };
    const std::vector<Case> cases = {
        {{u"MappaY2=6000000"_s}, "MappaY2", "6000000"},
        {{u"MappaY2=1E20"_s}, "MappaY2", "1E20"},
        {{u"MappaY1=-1E20"_s}, "MappaY1", "-1E20"},
        {{u"MappaY2=1E400"_s}, "MappaY2", "1E400"},
        {{u"StampaDifInt=99999999"_s}, "StampaDifInt", "99999999"},
        {{u"Doppia=1E9"_s}, "Doppia", "1E9"},
        {{u"MappaLnP=1E20"_s}, "MappaLnP", "1E20"},
        {{u"DimFontCamp=100000"_s}, "DimFontCamp", "100000"},
        {{u"CampoP_XX21=100"_s, u"CampoP_YY21=1E20"_s}, "CampoP_YY21", "1E20"},
        {{u"CampoP_XX07=100"_s, u"RipDCampo7=5E8"_s}, "RipDCampo7", "5E8"},
        {{u"CampoP_XX07=100"_s, u"DimFontCm07=9E9"_s}, "DimFontCm07", "9E9"},
        {{u"Label03f=08 00200 1E+20 Texte"_s}, "Label03f", "08 00200 1E+20 Texte"},
        {{u"BoxLn02=02 00100 00100 05600 9E+09"_s}, "BoxLn02", "02 00100 00100 05600 9E+09"},
        // A whole page, in either orientation, and as much again: accepted.
        {{u"MappaY2=16838"_s, u"MappaX2=30000"_s, u"Doppia=-7200"_s, u"LegDim=72"_s}, nullptr, nullptr},
    };
    LabelData d = lblTestData();
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"1"_s, u"90"_s)};
    for (const Case &c : cases) {
        const std::string what = c.keys.join(u' ').toStdString();
        QStringList keys = lblMapKeys();
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [&](const QString &k) {
                                      return std::any_of(c.keys.begin(), c.keys.end(), [&](const QString &o) {
                                          return k.section(u'=', 0, 0) == o.section(u'=', 0, 0);
                                      });
                                  }),
                   keys.end());
        LblTestLayout l(lblTestSection(2, keys + c.keys + lblTableKeys()));
        const auto v = valoreFuoriPagina(l.section(2), draw::A4Portrait);
        QElapsedTimer clock;
        clock.start();
        LblTestRun r(l.section(2), d);
        EXPECT_LT(clock.elapsed(), 5000) << what;
        if (!c.chiave) {
            EXPECT_FALSE(v) << what << " " << v->chiave.toStdString();
            EXPECT_EQ(r.esito, EsitoEtichetta::Stampata) << what;
            continue;
        }
        ASSERT_TRUE(v) << what;
        EXPECT_EQ(v->chiave, QString::fromLatin1(c.chiave)) << what;
        EXPECT_EQ(r.esito, EsitoEtichetta::ValoreFuoriPagina) << what;
        EXPECT_TRUE(r.pages().empty()) << what;
        EXPECT_EQ(messaggioValoreFuoriPagina(l.section(2), *v),
                  u"Layout Etichetta2, chiave %1: il valore %2 è fuori dalla pagina; etichetta non stampata"_s.arg(
                      QString::fromLatin1(c.chiave), QString::fromLatin1(c.valore)))
            << what;
    }

    // The entries say it through the prompt service and make no page.
    LblTestLayout l(lblTestSection(2, lblMapKeys().replaceInStrings(u"MappaY2=6000"_s, u"MappaY2=1E20"_s)));
    ScriptedPromptService prompts;
    draw::RecordingCanvas canvas;
    PrinterObject p(canvas);
    EXPECT_EQ(ufficio::PrintEtichetta(2, 0, 0, d, p, {}, l.file.get()), EsitoEtichetta::ValoreFuoriPagina);
    EXPECT_TRUE(canvas.pages().empty());
    EXPECT_TRUE(prompts.lastMessage().startsWith(u"Layout Etichetta2, chiave MappaY2: il valore 1E20"_s))
        << prompts.lastMessage().toStdString();
}

// A piece length near 0 puts a band far down the page: the band still has
// its one line and the label ends.
TEST(LabelEngine, MapBandFarOutEnds)
{
    LblTestLayout l(lblTestSection(2, lblMapKeys()));
    LabelData d = lblTestData();
    d.campi[11] = u"0,0001"_s;
    d.righeDifetti = {lblTestRow(u"BUCP"_s, u"999999999"_s, u"999999999"_s)};
    LblTestRun r(l.section(2), d);
    EXPECT_EQ(r.esito, EsitoEtichetta::Stampata);
    EXPECT_LE(r.count(Item::Kind::Line, u"mappa"_s), 10);
}

// ---- the layout 2 golden and the outputs -----------------------------------

QByteArray lblLayoutTwo(const QString &logo)
{
    QStringList keys = {u"Nome=Completa"_s, u"FontName=Arial"_s, u"Label01=12B00200 00200 TESSITURA DEMO"_s,
                        u"Label03=08 00200 00500 Pezza"_s, u"BoxLn01=02 00100 00100 05600 07000"_s,
                        u"LogoA="_s + logo, u"LogAX=4500"_s, u"LogAY=200"_s, u"CampoP_XX00=200"_s,
                        u"CampoP_YY00=800"_s, u"CampoPers00=Dispo"_s, u"CampoP_XX41=2000"_s, u"CampoP_YY41=800"_s,
                        u"CampoPers41=Pezza"_s, u"CampoP_XX11=200"_s, u"CampoP_YY11=1300"_s,
                        u"CampoPers11=Metri [UML]"_s, u"CampoP_XX200=3000"_s, u"CampoP_YY200=1300"_s,
                        u"NamFontCm200=Code 39"_s, u"DimFontCm200=24"_s, u"TabulatorCY=200"_s, u"DimFontCamp=10"_s,
                        u"DimFontLabe=7"_s, u"LegY=4300"_s, u"LegX=200"_s, u"LegInt=150"_s, u"LegFon=Arial"_s,
                        u"LegDim=7"_s, u"SimbLav=Plumeri"_s, u"ContaDif=S"_s, u"DescDif=SI"_s, u"StampaDifYY=2200"_s,
                        u"NumMaxDif=8"_s};
    keys += lblTableKeys().mid(0, 2) + QStringList{u"StampaDifDim=7"_s, u"StampaDifInt=180"_s, u"DifDiXX=200"_s,
                                                    u"DifDaXX=1500"_s, u"Dif_AXX=2300"_s, u"DifGRXX=3100"_s,
                                                    u"DifBOXX=3500"_s, u"IntDif=Difetto"_s, u"IntDa=Da"_s};
    keys += lblMapKeys().mid(0, 1) + QStringList{u"MappaX1=6000"_s, u"MappaY1=500"_s, u"MappaX2=7500"_s,
                                                  u"MappaY2=6500"_s, u"MappaSca=80"_s, u"MappScMin=120"_s,
                                                  u"MappaLnP=1"_s, u"MappaLnG=3"_s, u"MappaFont=Arial"_s,
                                                  u"MappaFontDim=6"_s};
    return lblTestSection(2, keys);
}

LabelData lblLayoutTwoData()
{
    LabelData d = lblTestData();
    d.campi[200] = u"*230001234*"_s;
    d.campi[139] = u"213"_s;
    const char *codes[] = {"BUCP", "MACG", "017M", "RBUCP"};
    for (int i = 0; i < 12; ++i)
        d.righeDifetti << lblTestRow(QString::fromLatin1(codes[i % 4]), QString::number(i * 8 + 1),
                                     QString::number(i * 8 + 1 + (i % 3)), {}, {}, u"0,5"_s);
    d.descrizioniIt = QStringList(12, u"d"_s);
    d.descrizioniLingua = QStringList(12, u"d"_s);
    d.costruisciLegende();
    d.contaDifetti = ContaDifettiEtichetta{u"Courier New"_s, 9, {{u"BUC: 6"_s, 200, 6000}, {u"MAC: 3"_s, 1200, 6000}}};
    return d;
}

QString lblDump(const std::vector<draw::Page> &pages)
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        out += u"page %1 %2x%3\n"_s.arg(p + 1).arg(pages[p].paper.width).arg(pages[p].paper.height);
        for (const Item &it : pages[p].items) {
            const QString at = u"%1,%2 %3x%4"_s.arg(it.box.left).arg(it.box.top).arg(it.box.width).arg(it.box.height);
            switch (it.kind) {
            case Item::Kind::Text:
                out += u"T %1 [%2 %3%4%5] \"%6\" %7\n"_s.arg(u"%1,%2"_s.arg(it.box.left).arg(it.box.top), it.font.family)
                           .arg(it.font.size)
                           .arg(it.font.bold ? u" b"_s : QString(), it.font.italic ? u" i"_s : QString(), it.text,
                                it.control);
                break;
            case Item::Kind::Line:
                out += u"L %1 w%2 %3\n"_s.arg(at).arg(it.penWidth).arg(it.control);
                break;
            case Item::Kind::Image: out += u"I %1 %2\n"_s.arg(at, it.control); break;
            case Item::Kind::Barcode:
                out += u"B %1 s%2 \"%3\" %4\n"_s.arg(at).arg(int(it.symbology)).arg(it.text, it.control);
                break;
            default: out += u"? %1\n"_s.arg(at); break;
            }
        }
    }
    return out;
}

TEST(LabelEngineGolden, LayoutTwo)
{
    test::ScratchFolder folder;
    QImage logo(48, 24, QImage::Format_RGB32);
    logo.fill(Qt::gray);
    logo.setDotsPerMeterX(int(96 / 0.0254));
    logo.setDotsPerMeterY(int(96 / 0.0254));
    ASSERT_TRUE(logo.save(folder.file(u"logo.png"_s)));
    // The logo's path differs per run: the dump names the item only.
    LblTestLayout l(lblLayoutTwo(folder.file(u"logo.png"_s)));
    const LabelData d = lblLayoutTwoData();
    draw::RecordingCanvas canvas;
    const BarcodeFontMap map = BarcodeFontMap::standard();
    PrinterObject p(canvas);
    p.setBarcodeFonts(&map);
    LabelEngine().draw(l.section(2), 2, 0, 0, d, p);
    const QString dump = lblDump(canvas.pages());
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"labels"_s, u"layout2.txt"_s), dump));
    // Every phase of the layout is there.
    for (const char *phase : {"didascalie", "box", "logo", "campi", "tabella", "tabella-seguito", "legenda",
                              "mappa", "lavaggio", "contadifetti"})
        EXPECT_TRUE(dump.contains(QString::fromLatin1(phase) + u"\n"_s)) << phase;
    EXPECT_TRUE(dump.contains(u"B "_s));

    // The first page at 150 dpi against its checked-in picture: at most
    // 0.5 % of the pixels may differ (anti-aliasing, font versions).
    const draw::Page &page = canvas.pages().front();
    QImage img(int(page.paper.width * 150.0 / 1440), int(page.paper.height * 150.0 / 1440), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(150.0 / 1440, 150.0 / 1440);
        draw::paintPage(painter, page);
    }
    const QString pngGolden = test::percorsoGolden(u"labels"_s, u"layout2.png"_s);
    if (test::aggiornaGolden()) {
        ASSERT_TRUE(img.convertToFormat(QImage::Format_Grayscale8).save(pngGolden));
    }
    const QImage ref = QImage(pngGolden).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ref.size(), img.size());
    const QImage gray = img.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    qint64 diff = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
            diff += std::abs(qGray(ref.pixel(x, y)) - qGray(gray.pixel(x, y))) > 16;
    EXPECT_LE(double(diff) / double(ref.width() * ref.height()), 0.005) << diff << " pixels differ";
}

// A label PDF the disk cannot take whole (a file-size limit: a full disk
// cut at 3,000 bytes, or one that takes none) is refused with the file and
// the reason named, and the old file stays as it was: drawn in memory (the
// system's reason), or printed by the printer into a scratch file that the
// disk cut (the printer tells nothing; the cut file is no whole PDF).
TEST(LabelOutput, APdfTheDiskCannotTakeIsRefused)
{
    test::ScratchFolder folder;
    LblTestLayout l(lblLayoutTwo(QString()));
    setProgramFolder(folder.path());
    const LabelData d = lblLayoutTwoData();
    auto draw = [&](PrinterObject &p) { LabelEngine().draw(l.section(2), 2, 0, 0, d, p); };
    const QString file = folder.file(u"e.pdf"_s);
    const QByteArray vecchio = "%PDF-1.4 etichetta di ieri";
    const struct {
        const char *nome;
        LabelOutput (*uscita)(const QString &);
        const char *motivo;
    } uscite[] = {
        {"pdf", [](const QString &f) { return LabelOutput::pdf(f); }, "too large"},
        {"printer to a file", [](const QString &f) { return LabelOutput::stampanteSuFile(f); }, "incompleta"},
    };
    for (const auto &u : uscite)
        for (const qint64 limite : {qint64(3000), qint64(0)}) {
            SCOPED_TRACE(std::string(u.nome) + " " + std::to_string(limite));
            folder.write(u"e.pdf"_s, vecchio);
            const test::EsitoFiglio e = test::conDiscoPieno(limite, [&] {
                LabelOutput o = u.uscita(file);
                const bool ok = o.esegui(draw);
                return test::EsitoFiglio{true, ok, o.errore()};
            });
            ASSERT_TRUE(e.finito);
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.testo.startsWith(u"Impossibile scrivere "_s + QDir::toNativeSeparators(file)))
                << e.testo.toStdString();
            EXPECT_TRUE(e.testo.contains(QString::fromUtf8(u.motivo), Qt::CaseInsensitive)) << e.testo.toStdString();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), vecchio);
            EXPECT_EQ(QDir(folder.path()).entryList({u"e.pdf*"_s}, QDir::Files | QDir::Hidden),
                      QStringList{u"e.pdf"_s});
        }
    // With room the same job writes the whole label, larger than the limit.
    for (const auto &u : uscite) {
        SCOPED_TRACE(u.nome);
        LabelOutput o = u.uscita(file);
        ASSERT_TRUE(o.esegui(draw)) << o.errore().toStdString();
        EXPECT_GT(QFileInfo(file).size(), 3000);
    }
    setProgramFolder(QString());
}

TEST(LabelOutput, PdfAndPngFilesAndThePdfFolder)
{
    test::ScratchFolder folder;
    LblTestLayout l(lblLayoutTwo(QString()));
    setProgramFolder(folder.path());
    const LabelData d = lblLayoutTwoData();
    auto draw = [&](PrinterObject &p) { LabelEngine().draw(l.section(2), 2, 0, 0, d, p); };

    LabelOutput pdf = LabelOutput::pdf(folder.file(u"e.pdf"_s));
    ASSERT_TRUE(pdf.esegui(draw)) << pdf.errore().toStdString();
    QFile f(folder.file(u"e.pdf"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(folder.file(u"e.pdf.tmp"_s)));

    LabelOutput png = LabelOutput::png(folder.file(u"e.png"_s), draw::A4Portrait, 150);
    ASSERT_TRUE(png.esegui(draw));
    const QImage img(folder.file(u"e.png"_s));
    EXPECT_EQ(img.width(), int(draw::A4Portrait.width * 150.0 / 1440));
    EXPECT_TRUE(QFile::exists(folder.file(u"e-2.png"_s))) << "the overflow page";
    // Drawn twice, the same pixels (tolerance 0.5 %).
    ASSERT_TRUE(LabelOutput::png(folder.file(u"f.png"_s), draw::A4Portrait, 150).esegui(draw));
    const QImage img2(folder.file(u"f.png"_s));
    ASSERT_EQ(img.size(), img2.size());
    qint64 diff = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            diff += img.pixel(x, y) != img2.pixel(x, y);
    EXPECT_LE(double(diff) / (img.width() * img.height()), 0.005);

    // The station's jobs go to unique PDF files of CartellaPdf.
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, u"stampe"_s));
    for (int i = 0; i < 2; ++i) {
        LabelOutput o = LabelOutput::perStazione(QString(), u"Etichetta2"_s);
        EXPECT_EQ(o.tipo(), LabelOutput::Tipo::Pdf);
        ASSERT_TRUE(o.esegui(draw));
        EXPECT_TRUE(QFile::exists(o.file())) << o.file().toStdString();
    }
    EXPECT_EQ(QDir(folder.file(u"stampe"_s)).entryList({u"Etichetta2_*.pdf"_s}).size(), 2)
        << QDir(folder.file(u"stampe"_s)).entryList().join(u' ').toStdString() << " " << LabelOutput::cartellaPdf().toStdString();
    // Without the key, jobs go to the printer; with no printer installed, to
    // the program folder's "stampe".
    ASSERT_TRUE(ScriviIni(pathZeriradIni(), u"Stampa"_s, u"CartellaPdf"_s, QString()));
    CurrentPrinter::setInstalledForTest(QStringList{u"Zebra"_s});
    EXPECT_EQ(LabelOutput::perStazione(QString(), u"E"_s).tipo(), LabelOutput::Tipo::Stampante);
    CurrentPrinter::setInstalledForTest(QStringList{});
    EXPECT_EQ(LabelOutput::cartellaPdf(), QDir(folder.path()).filePath(u"stampe"_s));
    EXPECT_EQ(LabelOutput::perStazione(u"Zebra"_s, u"E"_s).tipo(), LabelOutput::Tipo::Pdf);
    CurrentPrinter::setInstalledForTest(std::nullopt);
    // A job that draws nothing writes nothing.
    LabelOutput empty = LabelOutput::perStazione(QString(), u"Vuota"_s);
    ASSERT_TRUE(empty.esegui([](PrinterObject &) {}));
    EXPECT_TRUE(QDir(folder.file(u"stampe"_s)).entryList({u"Vuota*"_s}).isEmpty());
    setProgramFolder(QString());
}

TEST(LabelLayout, FixtureKeysReadAsLeggiIni)
{
    test::ScratchFolder folder;
    const QByteArray content = lblLayoutTwo(u"logo.png"_s) + lblTestSection(3, lblTableKeys());
    folder.write(u"QzMagaEtic.ini"_s, content);
    LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
    file.refresh();
    int checked = 0;
    QString section;
    for (const QByteArray &line : content.split('\n')) {
        const QString l = QString::fromLatin1(line).trimmed();
        if (l.startsWith(u'[')) {
            section = l.mid(1, l.indexOf(u']') - 1);
            continue;
        }
        const QString key = l.section(u'=', 0, 0);
        if (key.isEmpty())
            continue;
        EXPECT_EQ(file.value(section, key), LeggiIni(folder.file(u"QzMagaEtic.ini"_s), section, key))
            << section.toStdString() << " " << key.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

} // namespace
} // namespace tz::labels
