/*
 * Draws label layouts on a canvas from a running position and font, and turns texts set in a
 * barcode font into bars. Pages open late: newPage() only notes the break, and the next drawing
 * step opens the page through ensurePage(), so a trailing break adds no blank page. print() looks
 * the current font up in the barcode map, decodes the font's characters to data and hands that to
 * the canvas. endDoc() runs the stored closing drawing while pages can still open, then shuts the
 * surface; later drawing calls leave the canvas alone.
 */
#include "printerobject.h"

#include "core/settings.h"
#include "platform/canvas/fonts.h"

#include <QImage>
#include <QImageReader>
#include <cmath>

namespace tz::labels {

using namespace Qt::StringLiterals;

// ------------------------------------------------------------ barcode fonts

BarcodeFontMap BarcodeFontMap::standard()
{
    // Keys are written in lower case because find() lowers the name it looks up. Code 39 and
    // Interleaved 2 of 5 keep the default of one em per character.
    BarcodeFontMap m;
    using draw::Symbology;
    for (const char *n : {"code 39", "code39", "3 of 9 barcode", "free 3 of 9", "free 3 of 9 extended"})
        m.fonts.insert(QString::fromLatin1(n), {Symbology::Code39});
    for (const char *n : {"ean-13", "ean13", "code ean13", "ean-13b half height"})
        m.fonts.insert(QString::fromLatin1(n), {Symbology::Ean13, 0.6});
    for (const char *n : {"interleaved 2of5", "interleaved 2 of 5", "i2of5", "code 2 of 5 interleaved"})
        m.fonts.insert(QString::fromLatin1(n), {Symbology::Interleaved2of5});
    for (const char *n : {"codabar", "code codabar"})
        m.fonts.insert(QString::fromLatin1(n), {Symbology::Codabar, 0.8});
    return m;
}

BarcodeFontMap BarcodeFontMap::site(bool *illeggibile)
{
    BarcodeFontMap m = standard();
    // The site's names, from zerirad.ini [BarcodeFont].
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), illeggibile);
    // The key is the symbology and its value a list of font names split at semicolons:
    // Ean13=Foo;Bar adds "foo" and "bar", both at 0.6 em.
    for (const QString &kind : {u"Code39"_s, u"Ean13"_s, u"I2of5"_s, u"Codabar"_s}) {
        const QString names = zerirad.value(u"BarcodeFont"_s, kind);
        for (const QString &n : names.split(u';', Qt::SkipEmptyParts)) {
            // Code39 needs no branch: a fresh Entry already carries that symbology.
            Entry e;
            if (kind == u"Ean13") {
                e.symbology = draw::Symbology::Ean13;
                e.emPerCharacter = 0.6;
            }
            else if (kind == u"I2of5")
                e.symbology = draw::Symbology::Interleaved2of5;
            else if (kind == u"Codabar") {
                e.symbology = draw::Symbology::Codabar;
                e.emPerCharacter = 0.8;
            }
            // insert() replaces an entry of the same name, so the site's choice wins over a
            // standard one, and a name listed under two kinds keeps the later kind of the loop.
            m.fonts.insert(n.trimmed().toLower(), e);
        }
    }
    return m;
}

const BarcodeFontMap::Entry *BarcodeFontMap::find(const QString &fontName) const
{
    // The pointer returned leads into the hash and holds only until the map is changed or
    // destroyed.
    auto it = fonts.constFind(fontName.trimmed().toLower());
    return it == fonts.constEnd() ? nullptr : &it.value();
}

QString decodeBarcodeFontText(draw::Symbology symbology, const QString &text)
{
    switch (symbology) {
    case draw::Symbology::Code39: {
        QString t = text.trimmed();
        if (t.startsWith(u'*'))
            t.remove(0, 1);
        if (t.endsWith(u'*'))
            t.chop(1);
        return t;
    }
    case draw::Symbology::Ean13: {
        // Three neighbouring letters stand for one digit, thirty letters for ten digits: k / 3
        // turns a, b and c into 0, d (index 3) into 1 and D (index 29) into 9.
        static const QString letters = u"abcdefghijklmnopqrstuvwxyzABCD"_s;
        const QString t = text.trimmed();
        // Fixed layout: one plain digit, six letters, G at index 7, six letters, F at the end. The
        // check digit is carried over, not recalculated.
        if (t.size() != 15 || !t[0].isDigit() || t[7] != u'G' || t[14] != u'F')
            return {};
        QString digits(t[0]);
        for (int i = 1; i < 14; ++i) {
            if (i == 7)
                continue;
            const int k = letters.indexOf(t[i]);
            if (k < 0)
                return {};
            digits += QChar(u'0' + k / 3);
        }
        return digits;
    }
    case draw::Symbology::Interleaved2of5: {
        // The text is not trimmed here, so start and stop must be the very first and last
        // characters.
        if (text.size() < 2 || text.front().unicode() != 201 || text.back().unicode() != 202)
            return {};
        QString digits;
        for (qsizetype i = 1; i + 1 < text.size(); ++i) {
            const int c = text[i].unicode();
            int pair = -1;
            // Two ranges cover the pairs: codes 33 to 126 give 0 to 93, codes 195 to 200 give 94
            // to 99. A code outside both empties the whole result.
            if (c >= 33 && c <= 126)
                pair = c - 33;
            else if (c >= 195 && c <= 200)
                pair = c - 101;
            if (pair < 0)
                return {};
            // Padded to two digits: pair 7 (code 40) must add "07", or a digit would be lost.
            digits += QStringLiteral("%1").arg(pair, 2, 10, QChar(u'0'));
        }
        return digits;
    }
    case draw::Symbology::Codabar:
        return text.trimmed();
    }
    return {};
}

// ------------------------------------------------------------ the surface

PrinterObject::PrinterObject(draw::Canvas &canvas, draw::TwSize paper, int dotsPerInch, Surface surface)
    : m_canvas(canvas)
    , m_paper(paper)
    , m_dpi(dotsPerInch > 0 ? dotsPerInch : DefaultDotsPerInch)
    , m_surface(surface)
{
    m_font.family = u"Arial"_s;
    m_font.size = 10;
}

PrinterObject::~PrinterObject() = default;

void PrinterObject::setLandscape(bool landscape)
{
    if (m_surface == Surface::PictureBox) {
        m_refused << QStringLiteral("Orientation");
        return;
    }
    // Shapes the next page opened; a page already begun keeps its size, while pageHeight() answers
    // for the new orientation at once.
    m_landscape = landscape;
}

void PrinterObject::setFontName(const QString &name)
{
    if (!name.trimmed().isEmpty())
        m_font.family = name;
}

void PrinterObject::setFontSize(double points)
{
    if (points > 0 && std::isfinite(points))
        m_font.size = points;
}

void PrinterObject::setDrawWidth(double dots)
{
    if (!std::isfinite(dots))
        return;
    const double pixels = std::nearbyint(dots);
    if (pixels >= 1)
        m_drawWidth = pixels;
}

void PrinterObject::ensurePage()
{
    if (m_ended)
        return;
    // The sides are swapped only when the paper's shape disagrees with the orientation: 4000 x
    // 6000 twips in landscape opens as 6000 x 4000.
    draw::TwSize paper = m_paper;
    if (m_landscape != (paper.width > paper.height))
        std::swap(paper.width, paper.height);
    if (!m_begun) {
        m_canvas.newPage(paper);
        m_begun = true;
        m_pages = 1;
    } else if (m_pageWanted) {
        m_canvas.newPage(paper);
        ++m_pages;
    }
    // Cleared here, so several breaks with nothing drawn between them cost one page.
    m_pageWanted = false;
}

void PrinterObject::applyPen()
{
    // Dots of the device to the canvas' pixels of 1/96 inch.
    m_canvas.setPenWidth(m_drawWidth * 96.0 / m_dpi);
    m_canvas.setPenStyle(Qt::SolidLine);
}

const BarcodeFontMap::Entry *PrinterObject::barcodeEntry()
{
    if (!m_barcodes)
        return nullptr;
    // A miss is remembered as well as a hit. The entry is copied, so a change made inside the map
    // is not seen until the font changes or setBarcodeFonts() is called again.
    if (!m_barcodeFamilyKnown || m_barcodeFamily != m_font.family) {
        const BarcodeFontMap::Entry *e = m_barcodes->find(m_font.family);
        m_barcodeFamily = m_font.family;
        m_barcodeFamilyKnown = true;
        m_barcodeFamilyFound = e != nullptr;
        if (e)
            m_barcodeFamilyEntry = *e;
    }
    return m_barcodeFamilyFound ? &m_barcodeFamilyEntry : nullptr;
}

double PrinterObject::lineHeight() const
{
    return draw::fontMetrics(m_font).height();
}

double PrinterObject::pageHeight() const
{
    const bool landscapePaper = m_paper.width > m_paper.height;
    return double(m_landscape == landscapePaper ? m_paper.height : m_paper.width);
}

void PrinterObject::print(const QString &text)
{
    qsizetype fine = 0;
    while (fine < text.size() && text[fine] != u'\r' && text[fine] != u'\n')
        ++fine;
    // Recursion takes one line at a time: "A\r\nB" prints "A", then "B" from the left edge. A text
    // ending in a line end prints an empty last line, which moves the position down once more.
    if (fine < text.size()) {
        // One line at a time: each ends its line as a text does.
        const qsizetype dopo = text.mid(fine, 2) == u"\r\n" ? fine + 2 : fine + 1;
        print(text.left(fine));
        print(text.mid(dopo));
        return;
    }
    const double h = lineHeight();
    // Once the document has ended nothing is drawn, but the position below still moves. An empty
    // text draws nothing either, yet it opens the page.
    if (!m_ended) {
        ensurePage();
        m_canvas.setFont(m_font);
        const auto x = draw::Tw(std::lround(CurrentX));
        const auto y = draw::Tw(std::lround(CurrentY));
        const BarcodeFontMap::Entry *bc = barcodeEntry();
        if (bc) {
            const QString data = decodeBarcodeFontText(bc->symbology, text);
            const draw::BarcodeBars bars = draw::encodeBarcode(bc->symbology, data);
            // Without bars nothing is drawn: the characters are not printed in their place, and
            // the line still advances.
            if (!bars.isEmpty()) {
                const double em = m_font.size * draw::TwipsPerPointD;
                // Counts the characters printed, start and stop marks included, not the decoded
                // data: 15 characters at 40 points and 0.6 em take 15 x 800 x 0.6 = 7200 twips.
                const auto w = draw::Tw(std::lround(double(text.trimmed().size()) * em * bc->emPerCharacter));
                m_canvas.barcode({x, y, w, draw::Tw(std::lround(h))}, bc->symbology, data);
            }
        } else if (!text.isEmpty()) {
            // Rounded up with a twip to spare, so that rounding never makes the box narrower than
            // the text.
            const auto w = draw::Tw(std::ceil(draw::textWidth(m_font, text))) + 1;
            m_canvas.text({x, y, w, draw::Tw(std::lround(h))}, text, draw::Align::Left, false);
        }
    }
    CurrentX = 0;
    CurrentY += h;
}

void PrinterObject::line(double x1, double y1, double x2, double y2)
{
    if (m_ended)
        return;
    ensurePage();
    // Set again for each line, since other routines may have changed the pen through canvas().
    applyPen();
    m_canvas.line({draw::Tw(std::lround(x1)), draw::Tw(std::lround(y1))},
                  {draw::Tw(std::lround(x2)), draw::Tw(std::lround(y2))});
    CurrentX = x2;
    CurrentY = y2;
}

bool PrinterObject::paintPicture(const QString &file, double x, double y)
{
    if (m_ended || file.trimmed().isEmpty())
        return false;
    return paintPicture(QImage(file), x, y);
}

bool PrinterObject::paintPicture(const QImage &image, double x, double y)
{
    // Tested before ensurePage(), so a picture that did not load opens no page.
    if (m_ended || image.isNull())
        return false;
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    // Pixels to metres to inches to twips: 96 pixels without a stated resolution make one inch,
    // 1440 twips. Each axis uses its own resolution.
    const double wTw = image.width() / dpmX / 0.0254 * draw::TwipsPerInch;
    const double hTw = image.height() / dpmY / 0.0254 * draw::TwipsPerInch;
    ensurePage();
    m_canvas.picture({draw::Tw(std::lround(x)), draw::Tw(std::lround(y)), draw::Tw(std::lround(wTw)),
                      draw::Tw(std::lround(hTw))},
                     image);
    return true;
}

void PrinterObject::newPage()
{
    if (m_surface == Surface::PictureBox) {
        m_refused << QStringLiteral("NewPage");
        return;
    }
    if (m_ended)
        return;
    if (!m_begun) {
        // A page break before anything was drawn: the first drawing begins
        // the first page, and the break adds no blank page in front of it.
        return;
    }
    m_pageWanted = true;
    CurrentX = 0;
    CurrentY = 0;
}

void PrinterObject::endDoc()
{
    if (m_primaDellaFine && !m_ended) {
        // Taken out and cleared before it runs, so an endDoc() called from inside the drawing does
        // not start it again. It runs before m_ended is set because ensurePage() opens nothing
        // afterwards.
        const std::function<void(PrinterObject &)> disegna = std::move(m_primaDellaFine);
        m_primaDellaFine = {};
        disegna(*this);
    }
    if (m_surface == Surface::PictureBox) {
        m_refused << QStringLiteral("EndDoc");
        return;
    }
    if (m_ended)
        return;
    // Set even when no page was begun; the canvas is told of the end only if it was given a page.
    m_ended = true;
    if (m_begun)
        m_canvas.endDocument();
}

} // namespace tz::labels
