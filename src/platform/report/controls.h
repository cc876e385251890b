#pragma once
// The controls a layout places in its sections: text fields (bound to a
// column or written by code, possibly engine summaries), labels, lines,
// shapes, pictures, barcodes, check boxes and rich-text boxes. Positions
// are twips relative to the section's top-left corner.
//
// Every control is reached by its name, without regard to case; openers
// and generic code can set and read properties by name ("Visible", "Text",
// "Caption", "Left", "Top", "Width", "Height", "DataField", ...).
#include "platform/canvas/barcode.h"
#include "platform/canvas/fonts.h"
#include "platform/canvas/geometry.h"
#include "platform/canvas/item.h"
#include "platform/canvas/textlayout.h"
#include "platform/dbvalue.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

class QTextDocument;

namespace tz::rpt {

// Names of controls, properties and values compare without regard to case.
inline bool nameIs(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

using draw::Align;
using draw::FontSpec;
using draw::Tw;
using draw::TwRect;

class Section;

enum class ControlKind { Field, Label, Line, Shape, Picture, Barcode, CheckBox, RichText };

class Control {
public:
    Control(ControlKind kind, const QString &name, const TwRect &rect);
    virtual ~Control() = default;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    ControlKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    Section *section() const { return m_section; }

    TwRect rect;
    bool visible = true;
    FontSpec font;
    Align align = Align::Left;
    QColor foreColor = Qt::black;
    QColor backColor; // invalid: transparent

    // The text of fields, labels (their caption), check boxes and rich-text
    // boxes; other controls have none and ignore what is written.
    virtual QString text() const { return {}; }
    virtual void setText(const QString &) {}

    // By name, without regard to case; false for a property the control lacks.
    virtual bool setProperty(const QString &property, const QVariant &value);
    virtual QVariant property(const QString &property) const;

    // The lowest point of the control below the section's top (lines reach
    // their lower end).
    virtual Tw bottom() const { return rect.bottom(); }

private:
    friend class Section;
    ControlKind m_kind;
    QString m_name;
    Section *m_section = nullptr;
};

enum class Summary { None, Sum, Count, Average, PageNumber, PageCount };

class Field : public Control {
public:
    Field(const QString &name, const TwRect &rect) : Control(ControlKind::Field, name, rect) {}

    QString dataField;    // column name; empty: unbound
    QString outputFormat; // "#,##0.00", "dd/mm/yyyy", ...
    bool canGrow = true;
    bool wordWrap = true;

    // Engine summary of dataField over the data rows: Sum, Count (values
    // that are not Null), Average; or the page number or page count.
    Summary summary = Summary::None;
    // The group header whose start resets the summary. Empty: the field's
    // own group when it stands in a group header or footer, else the run.
    QString summaryGroup;
    // Running over the whole run, never reset (grand total).
    bool grandTotal = false;
    // A Sum or an Average over rows none of which held a number binds Null
    // (prints empty) instead of 0: for totals whose 0 would read as a
    // figure measured.
    bool emptyWithoutNumbers = false;

    // Written by code: shown as written. The output format is the bound
    // value's: a handler that writes "0" means "0", and one that wants a
    // formatted number formats it itself.
    QString text() const override { return m_text; }
    void setText(const QString &text) override;
    // The value bound for the current instance (Null when unbound).
    const DbValue &value() const { return m_value; }

    bool setProperty(const QString &property, const QVariant &value) override;
    QVariant property(const QString &property) const override;

private:
    friend class Report;
    friend class ReportRun;
    void bind(const DbValue &v); // engine: value and its text
    QString m_text;
    DbValue m_value;
    // Column index cache of the engine.
    const void *m_colOwner = nullptr;
    QString m_colName;
    int m_colIndex = -1;
};

class Label : public Control {
public:
    Label(const QString &name, const TwRect &rect) : Control(ControlKind::Label, name, rect) {}
    QString caption;
    bool wordWrap = true;
    QString text() const override { return caption; }
    void setText(const QString &t) override { caption = t; }
};

class Line : public Control {
public:
    // From (rect.left, rect.top) to (rect.left + rect.width, rect.top + rect.height).
    Line(const QString &name, const TwRect &rect) : Control(ControlKind::Line, name, rect) {}
    double lineWeight = 1; // pixels of 1/96 inch
    Qt::PenStyle lineStyle = Qt::SolidLine;
    Tw x1() const { return rect.left; }
    Tw y1() const { return rect.top; }
    Tw x2() const { return rect.left + rect.width; }
    Tw y2() const { return rect.top + rect.height; }
    Tw bottom() const override { return std::max(y1(), y2()); }
    bool setProperty(const QString &property, const QVariant &value) override;
    QVariant property(const QString &property) const override;
};

class Shape : public Control {
public:
    enum class Type { Rectangle, RoundRectangle, Ellipse };
    Shape(const QString &name, const TwRect &rect) : Control(ControlKind::Shape, name, rect) {}
    Type type = Type::Rectangle;
    Tw cornerX = 0; // rounding ellipse of the corners
    Tw cornerY = 0;
    double lineWeight = 1;
    Qt::PenStyle lineStyle = Qt::SolidLine; // Qt::NoPen: no outline
    // The outline takes foreColor, the inside backColor (invalid: none).
};

class Picture : public Control {
public:
    Picture(const QString &name, const TwRect &rect) : Control(ControlKind::Picture, name, rect) {}
    // Loads a picture file. An empty path empties the picture; a file that
    // cannot be read leaves the current picture and gives false.
    bool load(const QString &path);
    void set(const QImage &image) { m_image = image; }
    void clear()
    {
        m_image = QImage();
        m_drawing.clear();
    }
    const QImage &image() const { return m_image; }
    // A vector drawing in twips of its own surface (origin top-left, `size`),
    // printed stretched to the control's box and cut at the surface's edges.
    void setDrawing(draw::TwSize size, std::vector<draw::Item> items)
    {
        m_drawingSize = size;
        m_drawing = std::move(items);
    }
    const std::vector<draw::Item> &drawing() const { return m_drawing; }
    draw::TwSize drawingSize() const { return m_drawingSize; }
    // The drawing's texts print at their own point size however the drawing
    // is stretched (labels that must stay legible); otherwise they scale
    // with it.
    bool keepTextSize = false;

private:
    QImage m_image;
    std::vector<draw::Item> m_drawing;
    draw::TwSize m_drawingSize;
};

class Barcode : public Control {
public:
    Barcode(const QString &name, const TwRect &rect) : Control(ControlKind::Barcode, name, rect) {}
    draw::Symbology symbology = draw::Symbology::Code39;
    QString data;
    QString text() const override { return data; }
    void setText(const QString &t) override { data = t; }
};

class CheckBox : public Control {
public:
    CheckBox(const QString &name, const TwRect &rect) : Control(ControlKind::CheckBox, name, rect) {}
    QString caption;
    bool checked = false;
    QString text() const override { return caption; }
    void setText(const QString &t) override { caption = t; }
    bool setProperty(const QString &property, const QVariant &value) override;
    QVariant property(const QString &property) const override;
};

// Formatted text of a few paragraphs: plain text with line breaks, or an
// RTF text read by the one RTF reader (rtf.h) into a document with its
// character formats; text() gives its paragraphs with CR line breaks.
class RichText : public Control {
public:
    RichText(const QString &name, const TwRect &rect);
    ~RichText() override;
    bool canGrow = true;
    QString text() const override { return m_text; }
    void setText(const QString &t) override;
    void setRtf(const QString &rtf);
    // Loads an RTF file (its bytes Windows-1252, as RTF files are written);
    // false, and the content unchanged, when the file cannot be read.
    bool loadRtf(const QString &path);
    // "TextRTF" sets (or reads) the content as RTF; the rest as any control.
    bool setProperty(const QString &property, const QVariant &value) override;
    QVariant property(const QString &property) const override;
    // Adds plain text (CR or LF break lines) at the end.
    void insertPlain(const QString &text);
    // The formatted content (plain text in the default format unless set
    // from RTF).
    const QTextDocument &document() const;
    // Set from RTF: printed with its character formats.
    bool formatted() const { return !m_rtf.isEmpty(); }

private:
    QString m_text;
    QString m_rtf; // the RTF text last set, empty after plain text
    mutable std::unique_ptr<QTextDocument> m_document;
};

// A colour given as the designers' whole number (red + green x 256 + blue x
// 65536) or as a colour; invalid for anything else.
QColor colorFromVariant(const QVariant &v);

} // namespace tz::rpt
