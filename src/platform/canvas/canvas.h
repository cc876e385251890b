#pragma once
// The drawing surface: pages in twips on which text, lines, boxes, pictures,
// barcodes and check boxes are drawn, like the printer object of the old
// workstations. The same calls go to a recording backend (tests, the report
// engine's document) or straight to a painter (printer, PDF, image).
//
// State set on the surface (font, text angle, pen, fill, colour) applies to
// the drawing calls that follow, as on a printer object.
#include "item.h"

#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;

namespace tz::draw {

class Canvas {
public:
    virtual ~Canvas() = default;

    // Starts a page of the paper size (the first call starts the first page).
    virtual void newPage(TwSize paper) = 0;
    // Ends the document; nothing may be drawn after it.
    virtual void endDocument() {}
    // Draws one item on the current page.
    virtual void draw(const Item &item) = 0;

    TwSize paper() const { return m_paper; }

    void setFont(const FontSpec &f) { m_font = f; }
    const FontSpec &font() const { return m_font; }
    void setFontName(const QString &family) { m_font.family = family; }
    void setFontSize(double points) { m_font.size = points; }
    // Tenths of a degree, counter-clockwise: 900 writes upward.
    void setTextAngle(int tenths) { m_angle = tenths; }
    int textAngle() const { return m_angle; }
    // Pen width in pixels of 1/96 inch (0 = no outline).
    void setPenWidth(double pixels) { m_penWidth = pixels * TwipsPerPenPixel; }
    // Pen style by the designers' numbers: 0 solid, 1 dash, 2 dot, 3 dash-dot,
    // 4 dash-dot-dot, 5 none; any other number is solid.
    void setPenStyle(int style);
    void setPenStyle(Qt::PenStyle style) { m_penStyle = style; }
    void setColor(const QColor &c) { m_color = c; }
    // Fill of boxes drawn after it; an invalid colour leaves them transparent.
    void setFill(const QColor &c) { m_fill = c; }
    // Provenance of the items drawn after it.
    void setTag(const QString &section, const QString &control = {})
    {
        m_section = section;
        m_control = control;
    }

    void text(const TwRect &box, const QString &text, Align align = Align::Left, bool wrap = true);
    void line(TwPoint from, TwPoint to);
    void rect(const TwRect &box);
    void fillRect(const TwRect &box, const QColor &color);
    // Corners rounded by an ellipse of cornerX by cornerY twips.
    void roundRect(const TwRect &box, Tw cornerX, Tw cornerY);
    void ellipse(const TwRect &box);
    // The picture fills the box keeping its proportions, from the top-left.
    void picture(const TwRect &box, const QImage &image);
    // From a file; false (and nothing drawn) when it cannot be read.
    bool picture(const TwRect &box, const QString &file);
    // Bars of the data across the box; nothing when the data cannot be carried.
    void barcode(const TwRect &box, Symbology symbology, const QString &data);
    void checkBox(const TwRect &box, const QString &caption, bool checked);

protected:
    Item base(Item::Kind kind, const TwRect &box) const;
    TwSize m_paper;

private:
    FontSpec m_font;
    int m_angle = 0;
    double m_penWidth = TwipsPerPenPixel;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    QColor m_color = Qt::black;
    QColor m_fill;
    QString m_section;
    QString m_control;
};

// Keeps what is drawn as pages of items.
class RecordingCanvas : public Canvas {
public:
    void newPage(TwSize paper) override;
    void draw(const Item &item) override;
    const std::vector<Page> &pages() const { return m_pages; }
    std::vector<Page> takePages() { return std::move(m_pages); }

private:
    std::vector<Page> m_pages;
};

// Paints items one after the other on one painter, setting font and pen
// only when they change (most items of a page share them, and each change
// costs the device a font look-up or a state of its own). A backend that
// paints many items keeps one for its page; the painter's state is its
// own between two items.
class ItemPainter {
public:
    explicit ItemPainter(QPainter &p) : p(p) {}
    void paint(const Item &it, TwSize paper);

private:
    void text(const Item &it, TwSize paper);
    void setFont(const FontSpec &f);
    void setTextPen(const QColor &c);
    void setPen(const QPen &pen);
    QPainter &p;
    FontSpec m_font;
    bool m_hasFont = false;
    QColor m_penColor;
    bool m_textPen = false;
};

// Paints straight onto a device: a PDF writer, a printer (paper size and
// orientation are set per page) or an image. The painter is scaled so that
// one unit is a twip.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPaintDevice *device);
    ~PainterCanvas() override;
    bool isActive() const { return m_painter.isActive(); }
    void newPage(TwSize paper) override;
    void endDocument() override;
    void draw(const Item &item) override;

private:
    QPaintDevice *m_device;
    QPagedPaintDevice *m_paged;
    QPainter m_painter;
    std::unique_ptr<ItemPainter> m_itemPainter;
    int m_pages = 0;
    bool m_ended = false;
};

// Painting, shared by every backend: the painter works in twips of the page.
void paintItem(QPainter &painter, const Item &item, TwSize paper);
void paintPage(QPainter &painter, const Page &page);
// Sets the page size and orientation of a PDF writer or printer for the paper.
void setDevicePaper(QPagedPaintDevice &device, TwSize paper);

} // namespace tz::draw
