// The drawing surface: font mapping and fixed-resolution metrics, text
// layout, barcodes, the recording backend and the painter backend.
#include "platform/canvas/canvas.h"

#include "support/qtprint.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz::draw;

namespace {

TEST(CanvasFonts, WindowsFacesMapOntoMetricCompatibleFaces)
{
    // Wine's Tahoma (fonts-wine) stands for Tahoma and MS Sans Serif when it
    // is installed, the nearest other face when not.
    const bool wine = registerLayoutFonts().contains(QStringLiteral("Tahoma"));
    const struct {
        const char *windows;
        const char *installed;
        const char *withoutWine;
    } cases[] = {
        {"Arial", "Liberation Sans", "Liberation Sans"},
        {"arial", "Liberation Sans", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif", "Liberation Serif"},
        {"Courier New", "Liberation Mono", "Liberation Mono"},
        {"Tahoma", "Tahoma", "DejaVu Sans"},
        {" tahoma ", "Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "Tahoma", "Liberation Sans"},
        {"Microsoft Sans Serif", "Tahoma", "Liberation Sans"},
        {"Verdana", "DejaVu Sans", "DejaVu Sans"},
        {"Some Unknown Face", "Liberation Sans", "Liberation Sans"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mappedFamily(QString::fromLatin1(c.windows)), QString::fromLatin1(wine ? c.installed : c.withoutWine))
            << c.windows;
    if (!wine)
        GTEST_SKIP() << "Wine's Tahoma is not installed (package fonts-wine): only the fallbacks were checked";
}

TEST(CanvasFonts, TheMappedFacesAreTheOnesDrawn)
{
    // A face that is mapped but not found would be silently replaced by
    // fontconfig's choice, with other widths.
    registerLayoutFonts();
    for (const char *windows : {"Arial", "Arial Narrow", "Times New Roman", "Courier New", "Tahoma", "MS Sans Serif",
                                "Calibri", "Verdana"}) {
        for (bool bold : {false, true}) {
            const FontSpec spec{QString::fromLatin1(windows), 10, bold};
            const QString wanted = mappedFamily(spec.family);
            if (wanted == u"Carlito" && !QFontDatabase::families().contains(wanted))
                continue; // fonts-crosextra-carlito missing: Calibri falls back below
            EXPECT_EQ(QFontInfo(qtFont(spec)).family(), wanted) << windows << (bold ? " bold" : "");
        }
    }
}

TEST(CanvasFonts, TextIsMeasuredInTwipsWithTheWindowsAdvanceWidths)
{
    // Arial's advances (units of 2048 per em): H 1479, e 1139, l 455, o 1139.
    // At 10 points (200 twips per em) "Hello" is 4667 / 2048 * 200 twips.
    const double arial = fontMetrics(FontSpec{QStringLiteral("Arial"), 10}).horizontalAdvance(QStringLiteral("Hello"));
    EXPECT_NEAR(arial, 4667.0 / 2048 * 200, 2.0);
    // Courier New: every character 1229 units.
    const double courier =
        fontMetrics(FontSpec{QStringLiteral("Courier New"), 12}).horizontalAdvance(QStringLiteral("abcde"));
    EXPECT_NEAR(courier, 5 * 1229.0 / 2048 * 240, 2.0);
    // Half points are kept (8.5 points = 170 twips per em).
    EXPECT_EQ(qtFont(FontSpec{QStringLiteral("Arial"), 8.5}).pixelSize(), 170);
}

// The names the layouts give the Code 39 barcode font, in any case and
// with blanks around; other faces are text.
TEST(CanvasFonts, Code39FontNames)
{
    const struct {
        const char *family;
        bool code39;
    } cases[] = {
        {"Code 39", true},   {" CODE39 ", true},  {"3 of 9 Barcode", true}, {"free 3 OF 9", true},
        {"Code 128", false}, {"Code 3", false},   {"Arial", false},         {"", false},
        {"Code  39", false},
    };
    for (const auto &c : cases) {
        FontSpec f;
        f.family = QString::fromLatin1(c.family);
        EXPECT_EQ(isCode39Font(f), c.code39) << c.family;
    }
}

TEST(CanvasText, LinesBreakAtCarriageReturnsAndWrapAtBlanks)
{
    const FontSpec courier{QStringLiteral("Courier New"), 10}; // 120 twips a character
    const struct {
        const char *text;
        double width;
        bool wrap;
        QStringList lines;
    } cases[] = {
        {"uno\rdue", 5000, true, {"uno", "due"}},
        {"uno\r\ndue\ntre", 5000, true, {"uno", "due", "tre"}},
        {"uno\r", 5000, true, {"uno"}},
        {"uno\r\rdue", 5000, true, {"uno", "", "due"}},
        {"  Q 1 ", 5000, true, {"  Q 1 "}},
        {"aaa bbb ccc", 121 * 7, true, {"aaa bbb", "ccc"}},
        {"aaaaaaaaaa", 121 * 4, true, {"aaaa", "aaaa", "aa"}},
        {"aaa bbb ccc", 121 * 7, false, {"aaa bbb ccc"}},
        {"", 5000, true, {""}},
    };
    for (const auto &c : cases) {
        const TextLayout t = layoutText(QString::fromLatin1(c.text), courier, c.width, c.wrap);
        QStringList got;
        for (const auto &l : t.lines)
            got << l.text;
        EXPECT_EQ(got, c.lines) << c.text;
    }
    const TextLayout two = layoutText(QStringLiteral("a\rb"), courier, 5000, true);
    EXPECT_DOUBLE_EQ(two.height(), 2 * fontMetrics(courier).height());
}

// Bars and spaces of a Code 39 symbol as n(arrow) / w(ide) letters.
QString code39Pattern(const BarcodeBars &b, int elements)
{
    QString out;
    const double narrow = b.bars.front().width;
    for (size_t i = 0; i < b.bars.size() && int(out.size()) < elements; ++i) {
        out += b.bars[i].width > narrow * 1.5 ? u'w' : u'n';
        if (i + 1 < b.bars.size() && int(out.size()) < elements) {
            const double gap = b.bars[i + 1].x - b.bars[i].x - b.bars[i].width;
            out += gap > narrow * 1.5 ? u'w' : u'n';
        }
    }
    return out;
}

TEST(CanvasBarcode, Code39OfABarcodeFontTextDrawsItsStartStopAndData)
{
    const BarcodeBars b = encodeBarcode(Symbology::Code39, QStringLiteral("*230000045*"));
    ASSERT_FALSE(b.isEmpty());
    // Start character "*": bar n, space w, bar n, space n, bar w, space n, bar w, space n, bar n.
    EXPECT_EQ(code39Pattern(b, 9), QStringLiteral("nwnnwnwnn"));
    // Nine data characters between start and stop, five bars each.
    EXPECT_EQ(b.bars.size(), 11u * 5u);
    // The framed and the bare text give the same symbol.
    EXPECT_EQ(encodeBarcode(Symbology::Code39, QStringLiteral("230000045")).bars.size(), b.bars.size());
}

TEST(CanvasBarcode, DataTheSymbologyCannotCarryGivesNoBars)
{
    const struct {
        Symbology s;
        const char *data;
        bool bars;
    } cases[] = {
        {Symbology::Code39, "*23-45 AB*", true},  {Symbology::Code39, "*23!45*", false},
        {Symbology::Code39, "*23*45*", false},    {Symbology::Code39, "", false},
        {Symbology::Codabar, "A1234B", true},     {Symbology::Ean13, "501234567890", true},
        {Symbology::Ean13, "50123X", false},      {Symbology::Interleaved2of5, "123456", true},
        {Symbology::Interleaved2of5, "12A4", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!encodeBarcode(c.s, QString::fromLatin1(c.data)).isEmpty(), c.bars) << c.data;
}

TEST(CanvasRecording, PageFrameOnLandscapeA4IsARoundedRectangleInsideTheEdges)
{
    RecordingCanvas c;
    c.newPage(A4Landscape);
    c.setPenWidth(2);
    c.setPenStyle(0);
    const TwSize p = c.paper();
    c.roundRect({330, 330, p.width - 660, p.height - 660}, 300, 300);
    ASSERT_EQ(c.pages().size(), 1u);
    const Item &it = c.pages()[0].items.at(0);
    EXPECT_EQ(it.kind, Item::Kind::RoundRect);
    EXPECT_EQ(it.box, (TwRect{330, 330, 16178, 11246}));
    EXPECT_EQ(it.cornerX, 300);
    EXPECT_EQ(it.cornerY, 300);
    EXPECT_EQ(it.penWidth, 30);
    EXPECT_EQ(it.penStyle, Qt::SolidLine);
    EXPECT_FALSE(it.fill.isValid());
}

TEST(CanvasRecording, UpwardTextInAnOversizedBoxStaysOnThePage)
{
    RecordingCanvas c;
    c.newPage(A4Portrait);
    c.setFont(FontSpec{QStringLiteral("Tahoma"), 6});
    c.setTextAngle(900);
    c.setTag(QStringLiteral("PageHeader"));
    c.text({350, 5000, 500, 200000}, QStringLiteral("Stampato da Tessitura - TarnoZT"));
    const Item &it = c.pages()[0].items.at(0);
    EXPECT_EQ(it.angle, 900);
    EXPECT_EQ(it.section, QStringLiteral("PageHeader"));
    const TextFrame f = textFrame(it, A4Portrait);
    // Clipped to the paper; the first character at the bottom of the clipped box.
    EXPECT_EQ(f.originX, 350);
    EXPECT_EQ(f.originY, A4Portrait.height);
    EXPECT_EQ(f.width, A4Portrait.height - 5000);
    EXPECT_EQ(f.height, 500);
    ASSERT_EQ(it.layout->lines.size(), 1u);
    EXPECT_LT(it.layout->lines[0].width, f.width);
}

TEST(CanvasPainter, PaintsItemsOntoAnImageInTwips)
{
    // 144 dpi: ten twips a pixel.
    QImage img(1191, 1684, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(144 / 0.0254));
    img.setDotsPerMeterY(qRound(144 / 0.0254));
    img.fill(Qt::white);
    {
        PainterCanvas c(&img);
        c.newPage(A4Portrait);
        c.fillRect({1000, 1000, 2000, 1000}, Qt::black);
        c.barcode({1000, 3000, 4000, 500}, Symbology::Code39, QStringLiteral("*1234*"));
        c.barcode({1000, 5000, 4000, 500}, Symbology::Code39, QStringLiteral("*12!4*"));
        c.endDocument();
    }
    EXPECT_EQ(img.pixelColor(200, 150), QColor(Qt::black));  // inside the filled box
    EXPECT_EQ(img.pixelColor(50, 50), QColor(Qt::white));
    auto darkInRow = [&](int y) {
        int n = 0;
        for (int x = 100; x < 500; ++x)
            n += img.pixelColor(x, y).lightness() < 128;
        return n;
    };
    EXPECT_GT(darkInRow(325), 50); // bars of the valid code
    EXPECT_EQ(darkInRow(525), 0);  // no bars for data Code 39 cannot carry
}

} // namespace
