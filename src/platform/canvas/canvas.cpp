/*
 * Turns drawing calls into items and paints items with QPainter. Each call on Canvas copies the
 * current font, pen, colours and tag into an Item through base and hands it to the virtual draw.
 * RecordingCanvas stores it on its last page; PainterCanvas passes it to an ItemPainter at once.
 * Recorded pages replayed with paintPage go through the same ItemPainter::paint, so both ways
 * share one set of painting rules. Coordinates are twips throughout, and PainterCanvas::newPage
 * sets the scale that maps them to the device.
 */
#include "canvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <algorithm>

namespace tz::draw {

// ---- state and drawing calls --------------------------------------------

void Canvas::setPenStyle(int style)
{
    switch (style) {
    case 1: m_penStyle = Qt::DashLine; break;
    case 2: m_penStyle = Qt::DotLine; break;
    case 3: m_penStyle = Qt::DashDotLine; break;
    case 4: m_penStyle = Qt::DashDotDotLine; break;
    case 5: m_penStyle = Qt::NoPen; break;
    default: m_penStyle = Qt::SolidLine; break;
    }
}

// Takes a snapshot of the drawing state: a later setter changes only the items drawn after it.
// Callers then override the fields that do not apply to their kind.
Item Canvas::base(Item::Kind kind, const TwRect &box) const
{
    Item it;
    it.kind = kind;
    it.box = box;
    it.font = m_font;
    it.angle = m_angle;
    it.color = m_color;
    it.fill = m_fill;
    it.penWidth = m_penWidth;
    it.penStyle = m_penStyle;
    it.section = m_section;
    it.control = m_control;
    return it;
}

void Canvas::text(const TwRect &box, const QString &text, Align align, bool wrap)
{
    Item it = base(Item::Kind::Text, box);
    it.text = text;
    it.align = align;
    it.wrap = wrap;
    // Text drawn through this call has no background, even when a fill is set for boxes;
    // ItemPainter::text would otherwise paint it behind the words.
    it.fill = QColor();
    it.layout = itemLayout(it, m_paper);
    draw(it);
}

void Canvas::line(TwPoint from, TwPoint to)
{
    // The box holds the end point as a signed offset, so width or height is negative for a line
    // running left or up: from (100, 200) to (40, 260) gives width -60 and height 60.
    Item it = base(Item::Kind::Line, {from.x, from.y, to.x - from.x, to.y - from.y});
    it.fill = QColor();
    draw(it);
}

void Canvas::rect(const TwRect &box) { draw(base(Item::Kind::Rect, box)); }

void Canvas::fillRect(const TwRect &box, const QColor &color)
{
    Item it = base(Item::Kind::Rect, box);
    it.fill = color;
    // Only the item loses its outline; the pen set on the canvas stays for the next call.
    it.penWidth = 0;
    it.penStyle = Qt::NoPen;
    draw(it);
}

void Canvas::roundRect(const TwRect &box, Tw cornerX, Tw cornerY)
{
    Item it = base(Item::Kind::RoundRect, box);
    it.cornerX = cornerX;
    it.cornerY = cornerY;
    draw(it);
}

void Canvas::ellipse(const TwRect &box) { draw(base(Item::Kind::Ellipse, box)); }

void Canvas::picture(const TwRect &box, const QImage &image)
{
    if (image.isNull())
        return;
    Item it = base(Item::Kind::Image, box);
    it.image = image;
    draw(it);
}

bool Canvas::picture(const TwRect &box, const QString &file)
{
    QImage img;
    if (file.isEmpty() || !img.load(file))
        return false;
    picture(box, img);
    return true;
}

void Canvas::barcode(const TwRect &box, Symbology symbology, const QString &data)
{
    Item it = base(Item::Kind::Barcode, box);
    it.symbology = symbology;
    it.text = data;
    draw(it);
}

void Canvas::checkBox(const TwRect &box, const QString &caption, bool checked)
{
    Item it = base(Item::Kind::CheckBox, box);
    it.text = caption;
    it.checked = checked;
    it.fill = QColor();
    draw(it);
}

// ---- recording -------------------------------------------------------------

void RecordingCanvas::newPage(TwSize paper)
{
    m_paper = paper;
    m_pages.push_back(Page{paper, {}});
}

void RecordingCanvas::draw(const Item &item)
{
    // Drawing before any newPage opens a page by itself, on the last paper set or on A4 portrait
    // when there was none.
    if (m_pages.empty())
        newPage(m_paper.width > 0 ? m_paper : A4Portrait);
    m_pages.back().items.push_back(item);
}

// ---- painting --------------------------------------------------------------

namespace {

QPen itemPen(const Item &it)
{
    // Qt draws a pen of width 0 as a thin visible line, so no outline has to be asked for
    // explicitly.
    if (it.penStyle == Qt::NoPen || it.penWidth <= 0)
        return Qt::NoPen;
    QPen pen(it.color, it.penWidth, it.penStyle);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void ItemPainter::setFont(const FontSpec &f)
{
    // m_hasFont is needed besides the comparison: until a font has been set, m_font is only a
    // default value and says nothing about the painter.
    if (m_hasFont && f == m_font)
        return;
    p.setFont(qtFont(f));
    m_font = f;
    m_hasFont = true;
}

void ItemPainter::setTextPen(const QColor &c)
{
    if (m_textPen && c == m_penColor)
        return;
    p.setPen(c);
    m_penColor = c;
    m_textPen = true;
}

void ItemPainter::setPen(const QPen &pen)
{
    p.setPen(pen);
    // An outline pen replaces the text pen on the painter, so the next text must set its colour
    // again even if it is the same.
    m_textPen = false;
}

namespace {
void paintCheckBox(QPainter &p, const Item &it, TwSize paper);
}

// Paints the laid-out lines from top to bottom inside the frame given by textFrame. For turned
// text the painter is moved and rotated so that the same line loop works from an origin of (0, 0).
void ItemPainter::text(const Item &it, TwSize paper)
{
    const QRectF box = it.box.toRectF();
    if (it.fill.isValid() && it.angle == 0)
        p.fillRect(box, it.fill);
    if (it.text.isEmpty())
        return;
    const auto layout = itemLayout(it, paper);
    const TextFrame f = textFrame(it, paper);
    setFont(it.font);
    setTextPen(it.color);
    const bool turned = f.rotation != 0;
    double ox = f.originX, oy = f.originY;
    if (turned) {
        p.save();
        p.translate(f.originX, f.originY);
        p.rotate(f.rotation);
        ox = 0;
        oy = 0;
    }
    bool clipped = false;
    double top = oy;
    for (size_t i = 0; i < layout->lines.size(); ++i) {
        // Lines that would begin below the box are cut, as the box cuts them.
        if (i > 0 && top >= oy + f.height - 0.5)
            break;
        const TextLine &line = layout->lines[i];
        // In a frame 1000 wide, a line of 400 starts at 300 when centred and at 600 when
        // right-aligned. A line wider than the frame gets a negative offset and sticks out on the
        // left, where the clip below cuts it.
        double x = ox;
        if (it.align == Align::Center)
            x = ox + (f.width - line.width) / 2;
        else if (it.align == Align::Right)
            x = ox + f.width - line.width;
        // The clip is set at the first line that is too wide and stays for the lines after it.
        // Turned text has already saved the painter, so one restore at the end undoes both. The
        // clip is at least one line high, so a low box does not slice its first line.
        if (!clipped && line.width > f.width + 1) {
            if (!turned)
                p.save();
            p.setClipRect(QRectF(ox, oy, f.width, std::max(f.height, layout->lineHeight)), Qt::IntersectClip);
            clipped = true;
        }
        if (line.runs.empty()) {
            p.drawText(QPointF(x, top + layout->ascent), line.text);
        } else {
            // A formatted line: each piece in its own font, on one baseline.
            for (const TextRun &r : line.runs) {
                if (!r.text.isEmpty()) {
                    setFont(r.font);
                    p.drawText(QPointF(x, top + line.ascent), r.text);
                }
                x += r.width;
            }
            // The runs may have left another font on the painter, and a plain line after this one
            // relies on the item's own.
            setFont(it.font);
        }
        top += layout->lineHeightOf(line);
    }
    if (turned || clipped) {
        p.restore();
        m_hasFont = m_textPen = false; // the restored state is unknown here
    }
}

namespace {

void paintBarcode(QPainter &p, const Item &it)
{
    const BarcodeBars bars = encodeBarcode(it.symbology, it.text);
    if (bars.isEmpty() || bars.totalWidth <= 0)
        return;
    // Stretches the symbol to the box width: 160 modules in a box of 3200 twips give 20 twips per
    // module. Using fillRect leaves the painter's pen and font alone, so ItemPainter's record of
    // them stays true.
    const double module = double(it.box.width) / bars.totalWidth;
    for (const Bar &b : bars.bars)
        p.fillRect(QRectF(it.box.left + b.x * module, it.box.top, b.width * module, it.box.height), it.color);
}

void paintCheckBox(QPainter &p, const Item &it, TwSize paper)
{
    // The square is at most 200 twips and is centred vertically: in a box 300 high it starts 50
    // below the top.
    const double side = std::min<double>(it.box.height, 200);
    const QRectF sq(it.box.left, it.box.top + (it.box.height - side) / 2, side, side);
    p.setPen(QPen(it.color, TwipsPerPenPixel));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sq);
    if (it.checked) {
        const double m = side * 0.2;
        p.drawLine(QPointF(sq.left() + m, sq.top() + m), QPointF(sq.right() - m, sq.bottom() - m));
        p.drawLine(QPointF(sq.left() + m, sq.bottom() - m), QPointF(sq.right() - m, sq.top() + m));
    }
    if (!it.text.isEmpty()) {
        Item cap = it;
        cap.kind = Item::Kind::Text;
        // The caption starts 60 twips right of the square and gets the rest of the width, 740 of a
        // box of 1000. A box too narrow for it gives width 0, never a negative one.
        cap.box = {int(it.box.left + side + 60), it.box.top, std::max(0, int(it.box.width - side - 60)), it.box.height};
        // The copied item may carry a layout, which would not belong to the caption's narrower
        // box.
        cap.layout.reset();
        cap.fill = QColor();
        ItemPainter(p).paint(cap, paper);
    }
}

} // namespace

// Starts with no knowledge of the painter's state, so font and pen are set anew at each call. For
// many items paintPage shares one ItemPainter.
void paintItem(QPainter &p, const Item &it, TwSize paper) { ItemPainter(p).paint(it, paper); }

void ItemPainter::paint(const Item &it, TwSize paper)
{
    switch (it.kind) {
    case Item::Kind::Text: text(it, paper); break;
    case Item::Kind::Line:
        if (it.penStyle == Qt::NoPen || it.penWidth <= 0)
            break;
        setPen(itemPen(it));
        p.drawLine(QPointF(it.box.left, it.box.top), QPointF(it.box.right(), it.box.bottom()));
        break;
    case Item::Kind::Rect:
    case Item::Kind::RoundRect:
    case Item::Kind::Ellipse: {
        setPen(itemPen(it));
        p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
        const QRectF r = it.box.toRectF();
        if (it.kind == Item::Kind::Rect)
            p.drawRect(r);
        else if (it.kind == Item::Kind::Ellipse)
            p.drawEllipse(r);
        else
            p.drawRoundedRect(r, it.cornerX / 2.0, it.cornerY / 2.0, Qt::AbsoluteSize);
        // Leaves no fill behind for whatever is painted next on this painter.
        p.setBrush(Qt::NoBrush);
        break;
    }
    case Item::Kind::Image: {
        if (it.image.isNull() || it.image.width() <= 0 || it.image.height() <= 0)
            break;
        // The smaller ratio wins, so the whole picture fits: 400 by 200 pixels in a box of 1000 by
        // 1000 give 2.5, drawn 1000 by 500 with the space left over below.
        const double s = std::min(double(it.box.width) / it.image.width(), double(it.box.height) / it.image.height());
        p.drawImage(QRectF(it.box.left, it.box.top, it.image.width() * s, it.image.height() * s), it.image);
        break;
    }
    case Item::Kind::Barcode: paintBarcode(p, it); break;
    case Item::Kind::CheckBox:
        paintCheckBox(p, it, paper);
        // paintCheckBox works on the painter directly and through an ItemPainter of its own, so
        // what this one remembers of font and pen no longer holds.
        m_hasFont = m_textPen = false;
        break;
    }
}

void paintPage(QPainter &painter, const Page &page)
{
    ItemPainter ip(painter);
    for (const Item &it : page.items)
        ip.paint(it, page.paper);
}

void setDevicePaper(QPagedPaintDevice &device, TwSize paper)
{
    // A full page puts the origin at the corner of the paper instead of the printable area, so
    // item positions count from the paper edge.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // The size is always given upright and the orientation turns it: paper 15840 wide and 12240
    // high becomes 8.5 by 11 inches, landscape.
    const double w = std::min(paper.width, paper.height) / double(TwipsPerInch);
    const double h = std::max(paper.width, paper.height) / double(TwipsPerInch);
    const QPageSize size(QSizeF(w, h), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    const auto orientation = paper.width > paper.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
}

// ---- painter canvas --------------------------------------------------------

PainterCanvas::PainterCanvas(QPaintDevice *device)
    : m_device(device), m_paged(dynamic_cast<QPagedPaintDevice *>(device))
{
}

// Ends the painter while the device is still in use; the device is not owned and must outlive the
// canvas.
PainterCanvas::~PainterCanvas() { endDocument(); }

void PainterCanvas::newPage(TwSize paper)
{
    m_paper = paper;
    if (m_ended)
        return;
    // The page layout has to be set before the painter begins, and for later pages before the
    // device's newPage, to apply to the page being started. If begin fails, m_pages stays 0 and
    // the next draw tries again.
    if (m_pages == 0) {
        if (m_paged)
            setDevicePaper(*m_paged, paper);
        if (!m_painter.begin(m_device))
            return;
    } else if (m_paged) {
        setDevicePaper(*m_paged, paper);
        m_paged->newPage();
    }
    ++m_pages;
    // Clearing the transform first keeps the scales of successive pages from multiplying. At 600
    // dpi one twip is 600/1440 of a device unit.
    m_painter.resetTransform();
    m_painter.scale(m_device->logicalDpiX() / double(TwipsPerInch), m_device->logicalDpiY() / double(TwipsPerInch));
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A fresh ItemPainter per page forgets the font and pen of the page before and sets them again
    // on first use.
    m_itemPainter = std::make_unique<ItemPainter>(m_painter);
}

void PainterCanvas::endDocument()
{
    if (m_ended)
        return;
    // Set first and never cleared: newPage then starts nothing, and a second call, such as the
    // destructor's, returns at once. The item painter refers to m_painter and is dropped before
    // the painter ends.
    m_ended = true;
    m_itemPainter.reset();
    if (m_painter.isActive())
        m_painter.end();
}

void PainterCanvas::draw(const Item &item)
{
    if (m_pages == 0)
        newPage(m_paper.width > 0 ? m_paper : A4Portrait);
    // After endDocument, or when the painter could not begin, the item is dropped silently;
    // isActive tells a caller whether painting is possible.
    if (m_painter.isActive() && m_itemPainter)
        m_itemPainter->paint(item, m_paper);
}

} // namespace tz::draw
