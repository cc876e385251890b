#pragma once
// One drawn thing on a page, in twips from the paper's top-left corner: the
// unit that the drawing surface records and every backend paints. Each item
// carries where it came from (section and control of a report, or whatever
// tag the drawing code set) so that tests can find it by name.
#include "barcode.h"
#include "fonts.h"
#include "geometry.h"
#include "textlayout.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace tz::draw {

struct Item {
    enum class Kind : unsigned char { Text, Line, Rect, RoundRect, Ellipse, Image, Barcode, CheckBox };

    Kind kind = Kind::Text;
    // Text, shapes, images, barcodes, check boxes: the box. Line: from
    // (left, top) to (left + width, top + height); width and height may be
    // negative.
    TwRect box;

    // Text and check-box caption.
    QString text;
    FontSpec font;
    Align align = Align::Left;
    bool wrap = true;
    int angle = 0;             // tenths of a degree, counter-clockwise (900 = upward)
    std::shared_ptr<const TextLayout> layout; // lines as measured; computed when missing

    QColor color = Qt::black;  // text and outline colour
    QColor fill;               // invalid = transparent
    double penWidth = TwipsPerPenPixel; // twips; 0 = no outline
    Qt::PenStyle penStyle = Qt::SolidLine;
    Tw cornerX = 0;            // rounded rectangle: width and height of the
                               // ellipse that rounds each corner
    Tw cornerY = 0;

    QImage image;
    Symbology symbology = Symbology::Code39;
    bool checked = false;

    QString section;           // provenance
    QString control;
};

struct Page {
    TwSize paper;
    std::vector<Item> items;
};

// The lines of a text item: its stored layout, or one made now (a turned
// text runs along its frame, see textFrame).
std::shared_ptr<const TextLayout> itemLayout(const Item &item, TwSize paper);

// Where a rotated text's box lies on the paper and how its lines run: for
// 900 the text reads upward with its first character at the bottom of the
// box. The box is first clipped to the paper.
struct TextFrame;
TextFrame textFrame(const Item &item, TwSize paper);

struct TextFrame {
    double originX = 0; // the frame's top-left corner in paper twips
    double originY = 0;
    double rotation = 0; // degrees for QPainter::rotate
    double width = 0;    // line length available
    double height = 0;   // across the lines
};
TextFrame textFrame(const Item &item, TwSize paper);

} // namespace tz::draw
