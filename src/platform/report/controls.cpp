/*
 * Sets and reads the settings of report controls by name and keeps the content they show
 * consistent. A name is tried first in the control's own class, which handles what it adds and
 * hands the rest to Control; a name unknown to both gives false when set and an invalid QVariant
 * when read. Field turns a bound value into text once, at binding. RichText holds its content as
 * text, RTF source and document, so whatever changes one of them must replace or reset the other
 * two.
 */
#include "controls.h"

#include "format.h"
#include "platform/cp1252.h"
#include "rtf.h"

#include <QFile>
#include <QTextDocument>

#include <QRegularExpression>

namespace tz::rpt {

namespace {

// A text counts by its first letter in either case, so "Center" and "centre" both centre and a
// text with another first letter gives left. Other types are read as a number.
Align alignFromVariant(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().toLower();
        if (s.startsWith(u'c'))
            return Align::Center;
        if (s.startsWith(u'r'))
            return Align::Right;
        return Align::Left;
    }
    switch (v.toInt()) { // the designers' numbers: 0 left, 1 right, 2 centre
    case 1: return Align::Right;
    case 2: return Align::Center;
    default: return Align::Left;
    }
}

int alignNumber(Align a) { return a == Align::Right ? 1 : a == Align::Center ? 2 : 0; }

} // namespace

QColor colorFromVariant(const QVariant &v)
{
    // The exact type is tested too, because QVariant can also convert a text to QColor; here a
    // text is accepted only if it reads as a whole number.
    if (v.canConvert<QColor>() && v.typeId() == QMetaType::QColor)
        return v.value<QColor>();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < 0)
        return QColor();
    // Red is the lowest byte: 33023 is 255 + 128 x 256, so it gives red 255, green 128, blue 0.
    // Bits above the third byte are ignored.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

Control::Control(ControlKind kind, const QString &name, const TwRect &rect) : rect(rect), m_kind(kind), m_name(name) {}

bool Control::setProperty(const QString &p, const QVariant &v)
{
    if (nameIs(p, "Visible"))
        visible = v.toBool();
    else if (nameIs(p, "Left"))
        rect.left = v.toInt();
    else if (nameIs(p, "Top"))
        rect.top = v.toInt();
    else if (nameIs(p, "Width"))
        rect.width = v.toInt();
    else if (nameIs(p, "Height"))
        rect.height = v.toInt();
    else if (nameIs(p, "Text") || nameIs(p, "Caption")) {
        // These kinds have no text, so the caller gets false; the others go through the virtual
        // setText, which lets RichText drop its old RTF as well.
        if (m_kind == ControlKind::Line || m_kind == ControlKind::Shape || m_kind == ControlKind::Picture)
            return false;
        setText(v.toString());
    } else if (nameIs(p, "FontName") || nameIs(p, "Font.Name"))
        font.family = v.toString();
    else if (nameIs(p, "FontSize") || nameIs(p, "Font.Size"))
        font.size = v.toDouble();
    else if (nameIs(p, "FontBold") || nameIs(p, "Font.Bold"))
        font.bold = v.toBool();
    else if (nameIs(p, "FontItalic") || nameIs(p, "Font.Italic"))
        font.italic = v.toBool();
    else if (nameIs(p, "Alignment"))
        align = alignFromVariant(v);
    else if (nameIs(p, "ForeColor"))
        foreColor = colorFromVariant(v);
    else if (nameIs(p, "BackColor"))
        backColor = colorFromVariant(v);
    else if (nameIs(p, "BackStyle")) { // 0 transparent, 1 opaque (white unless a colour is set)
        // Transparent forgets the colour: setting 0 and then 1 gives white, not the earlier
        // colour. Setting 1 over a valid colour leaves it alone.
        if (v.toInt() == 0)
            backColor = QColor();
        else if (!backColor.isValid())
            backColor = Qt::white;
    } else
        return false;
    return true;
}

QVariant Control::property(const QString &p) const
{
    if (nameIs(p, "Visible"))
        return visible;
    if (nameIs(p, "Left"))
        return rect.left;
    if (nameIs(p, "Top"))
        return rect.top;
    if (nameIs(p, "Width"))
        return rect.width;
    if (nameIs(p, "Height"))
        return rect.height;
    // The name can be read here but not set: setProperty does not accept it.
    if (nameIs(p, "Name"))
        return m_name;
    if (nameIs(p, "Text") || nameIs(p, "Caption")) {
        if (m_kind == ControlKind::Line || m_kind == ControlKind::Shape || m_kind == ControlKind::Picture)
            return {};
        return text();
    }
    if (nameIs(p, "FontName") || nameIs(p, "Font.Name"))
        return font.family;
    if (nameIs(p, "FontSize") || nameIs(p, "Font.Size"))
        return font.size;
    if (nameIs(p, "FontBold") || nameIs(p, "Font.Bold"))
        return font.bold;
    // Comes back as the designers' number even when it was set as a text: "right" reads as 1.
    if (nameIs(p, "Alignment"))
        return alignNumber(align);
    if (nameIs(p, "ForeColor"))
        return foreColor;
    if (nameIs(p, "BackColor"))
        return backColor;
    return {};
}

// ---- Field -----------------------------------------------------------------

void Field::setText(const QString &text) { m_text = text; }

void Field::bind(const DbValue &v)
{
    m_value = v;
    // The format is applied here only, so a change of outputFormat shows at the next bind. A later
    // setText replaces the text and leaves m_value as bound.
    m_text = outputFormat.isEmpty() ? plainText(v) : formatValue(v, outputFormat);
}

bool Field::setProperty(const QString &p, const QVariant &v)
{
    if (nameIs(p, "DataField"))
        dataField = v.toString();
    else if (nameIs(p, "OutputFormat"))
        outputFormat = v.toString();
    else if (nameIs(p, "CanGrow"))
        canGrow = v.toBool();
    else if (nameIs(p, "WordWrap"))
        wordWrap = v.toBool();
    else
        return Control::setProperty(p, v);
    return true;
}

QVariant Field::property(const QString &p) const
{
    if (nameIs(p, "DataField"))
        return dataField;
    if (nameIs(p, "OutputFormat"))
        return outputFormat;
    if (nameIs(p, "CanGrow"))
        return canGrow;
    // Gives the text shown, including one written by code, not the bound DbValue.
    if (nameIs(p, "Value"))
        return m_text;
    return Control::property(p);
}

// ---- Line ------------------------------------------------------------------

bool Line::setProperty(const QString &p, const QVariant &v)
{
    const int n = v.toInt();
    if (nameIs(p, "X1")) {
        // Moving the start keeps the end in place, so the width must be corrected while rect.left
        // still holds the old start. With left 100 and width 400, X1 = 200 gives width 300 and x2
        // stays 500. The width turns negative when the start passes the end.
        rect.width += rect.left - n;
        rect.left = n;
    } else if (nameIs(p, "Y1")) {
        rect.height += rect.top - n;
        rect.top = n;
    } else if (nameIs(p, "X2"))
        rect.width = n - rect.left;
    else if (nameIs(p, "Y2"))
        rect.height = n - rect.top;
    else if (nameIs(p, "LineWeight"))
        lineWeight = v.toDouble();
    else
        return Control::setProperty(p, v);
    return true;
}

QVariant Line::property(const QString &p) const
{
    if (nameIs(p, "X1"))
        return x1();
    if (nameIs(p, "Y1"))
        return y1();
    if (nameIs(p, "X2"))
        return x2();
    if (nameIs(p, "Y2"))
        return y2();
    if (nameIs(p, "LineWeight"))
        return lineWeight;
    return Control::property(p);
}

// ---- Picture, CheckBox, RichText -----------------------------------------

bool Picture::load(const QString &path)
{
    if (path.isEmpty()) {
        m_image = QImage();
        return true;
    }
    // Loaded into a local image first, since a failed QImage::load would leave the target null.
    QImage img;
    if (!img.load(path))
        return false;
    m_image = img;
    return true;
}

bool CheckBox::setProperty(const QString &p, const QVariant &v)
{
    if (nameIs(p, "Value") || nameIs(p, "Checked")) {
        // Both conversions are needed: "True" has no integer value but is true as a bool. QVariant
        // takes a text as false only when it is empty, "0" or "false".
        checked = v.toInt() != 0 || v.toBool();
        return true;
    }
    return Control::setProperty(p, v);
}

QVariant CheckBox::property(const QString &p) const
{
    if (nameIs(p, "Value") || nameIs(p, "Checked"))
        return checked ? 1 : 0;
    return Control::property(p);
}

RichText::RichText(const QString &name, const TwRect &rect) : Control(ControlKind::RichText, name, rect) {}

// Defined here because the unique_ptr needs the complete QTextDocument to delete it, and the
// header only declares that class.
RichText::~RichText() = default;

void RichText::setText(const QString &t)
{
    m_text = t;
    // Without the RTF, formatted() turns false; without the document, document() builds a new one
    // from the new text.
    m_rtf.clear();
    m_document.reset();
}

void RichText::setRtf(const QString &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    readRtf(rtf, *doc);
    // Input that is not RTF is kept as it came and leaves m_rtf empty, so formatted() stays false
    // for it.
    m_text = isRtf(rtf) ? plainTextWithCr(*doc) : rtf;
    m_rtf = isRtf(rtf) ? rtf : QString();
    m_document = std::move(doc);
}

bool RichText::loadRtf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // readAll cannot report a failure itself and may return only part of the file, so the error is
    // checked before the content is replaced.
    if (f.error() != QFileDevice::NoError)
        return false;
    QString text;
    text.reserve(bytes.size());
    // The cast matters where char is signed: a byte such as 0xE0 would otherwise arrive as a
    // negative number.
    for (const char b : bytes)
        text += QChar(cp1252::toUnicode(static_cast<unsigned char>(b)));
    setRtf(text);
    return true;
}

bool RichText::setProperty(const QString &p, const QVariant &v)
{
    if (nameIs(p, "TextRTF")) {
        setRtf(v.toString());
        return true;
    }
    return Control::setProperty(p, v);
}

QVariant RichText::property(const QString &p) const
{
    if (nameIs(p, "TextRTF"))
        return m_rtf;
    return Control::property(p);
}

void RichText::insertPlain(const QString &text)
{
    // The stored RTF no longer matches the longer text, so it is dropped and the whole content
    // becomes plain. No line break is put before the added text.
    m_text += text;
    m_rtf.clear();
    m_document.reset();
}

// The reference holds until the content is next set or added to, as that replaces or deletes the
// document.
const QTextDocument &RichText::document() const
{
    // Plain text is made into a document only when asked for.
    if (!m_document) {
        m_document = std::make_unique<QTextDocument>();
        QString t = m_text;
        // Pairs go first: replacing single CRs first would turn each CR LF into two line breaks.
        // m_text keeps its own breaks.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        m_document->setPlainText(t);
    }
    return *m_document;
}

} // namespace tz::rpt
