/*
 * Reads a finished document back as text, as lists of texts or as pointers to its items, without
 * changing it. dump writes a line for each page and each item in stored order, so equal documents
 * give equal dumps. The lookups walk the same pages and select by control name, without regard to
 * case, or by page number.
 */
#include "document.h"

namespace tz::rpt {

namespace {

// These words are part of the dump's format: changing one changes the dump of every document that
// holds such an item.
const char *kindName(draw::Item::Kind k)
{
    switch (k) {
    case draw::Item::Kind::Text: return "Text";
    case draw::Item::Kind::Line: return "Line";
    case draw::Item::Kind::Rect: return "Rect";
    case draw::Item::Kind::RoundRect: return "RoundRect";
    case draw::Item::Kind::Ellipse: return "Ellipse";
    case draw::Item::Kind::Image: return "Image";
    case draw::Item::Kind::Barcode: return "Barcode";
    case draw::Item::Kind::CheckBox: return "CheckBox";
    }
    return "?";
}

QString escaped(const QString &s)
{
    QString o = s;
    // Backslashes go first, or the ones added for CR, LF and quotes would be doubled in turn.
    // Escaping the line breaks keeps an item on one line of the dump.
    o.replace(u'\\', QLatin1String("\\\\"));
    o.replace(u'\r', QLatin1String("\\r"));
    o.replace(u'\n', QLatin1String("\\n"));
    o.replace(u'"', QLatin1String("\\\""));
    return u'"' + o + u'"';
}

} // namespace

QString dump(const Document &doc)
{
    QString out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const draw::Page &page = doc.pages[p];
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(page.paper.width).arg(page.paper.height);
        for (const draw::Item &it : page.items) {
            QString line = QStringLiteral("  %1 %2,%3 %4x%5")
                               .arg(QLatin1String(kindName(it.kind)))
                               .arg(it.box.left)
                               .arg(it.box.top)
                               .arg(it.box.width)
                               .arg(it.box.height);
            switch (it.kind) {
            case draw::Item::Kind::Text:
            case draw::Item::Kind::CheckBox:
                line += QStringLiteral(" %1 %2%3%4").arg(it.font.family).arg(it.font.size)
                            .arg(it.font.bold ? QStringLiteral(" b") : QString())
                            .arg(it.font.italic ? QStringLiteral(" i") : QString());
                // Usual values are left out to keep lines short: left alignment, angle 0, no fill
                // and black are not written.
                if (it.align != draw::Align::Left)
                    line += it.align == draw::Align::Right ? QStringLiteral(" right") : QStringLiteral(" center");
                if (it.angle)
                    line += QStringLiteral(" angle=%1").arg(it.angle);
                if (it.kind == draw::Item::Kind::CheckBox)
                    line += it.checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
                line += u' ' + escaped(it.text);
                break;
            case draw::Item::Kind::RoundRect:
                line += QStringLiteral(" corner=%1x%2").arg(it.cornerX).arg(it.cornerY);
                break;
            case draw::Item::Kind::Barcode: line += u' ' + escaped(it.text); break;
            case draw::Item::Kind::Image:
                line += QStringLiteral(" image=%1x%2").arg(it.image.width()).arg(it.image.height());
                break;
            default: break;
            }
            // Only lines, rectangles, round rectangles and ellipses report a pen.
            if (it.kind != draw::Item::Kind::Text && it.kind != draw::Item::Kind::Image
                && it.kind != draw::Item::Kind::Barcode && it.kind != draw::Item::Kind::CheckBox) {
                // An item without outline writes pen=0 whatever its penWidth, so a width that is
                // not drawn makes no difference in the dump.
                line += QStringLiteral(" pen=%1").arg(it.penStyle == Qt::NoPen ? 0 : it.penWidth);
                // The style is the number of the Qt enum: a dashed line adds style=2.
                if (it.penStyle != Qt::SolidLine && it.penStyle != Qt::NoPen)
                    line += QStringLiteral(" style=%1").arg(int(it.penStyle));
            }
            if (it.fill.isValid())
                line += QStringLiteral(" fill=%1").arg(it.fill.name());
            if (it.color != QColor(Qt::black))
                line += QStringLiteral(" color=%1").arg(it.color.name());
            // Both names go into one arg call, so a "%2" inside a section name is not taken as a
            // placeholder.
            line += QStringLiteral(" [%1.%2]").arg(it.section, it.control);
            out += line + u'\n';
        }
    }
    return out;
}

QStringList texts(const Document &doc, const QString &control)
{
    QStringList out;
    for (const draw::Page &page : doc.pages)
        for (const draw::Item &it : page.items)
            if (it.kind == draw::Item::Kind::Text
                && (control.isEmpty() || it.control.compare(control, Qt::CaseInsensitive) == 0))
                out << it.text;
    return out;
}

QStringList pageTexts(const Document &doc, int page)
{
    QStringList out;
    // A page outside 1 to pageCount() gives an empty list; page 1 is index 0.
    if (page < 1 || page > doc.pageCount())
        return out;
    for (const draw::Item &it : doc.pages[size_t(page - 1)].items)
        if (it.kind == draw::Item::Kind::Text)
            out << it.text;
    return out;
}

std::vector<const draw::Item *> itemsOf(const Document &doc, const QString &control)
{
    // The pointers lead into doc.pages, so the document must outlive them and its pages and items
    // must not be changed meanwhile. Items of every kind count, and an empty name matches only
    // items whose control name is empty, unlike in texts().
    std::vector<const draw::Item *> out;
    for (const draw::Page &page : doc.pages)
        for (const draw::Item &it : page.items)
            if (it.control.compare(control, Qt::CaseInsensitive) == 0)
                out.push_back(&it);
    return out;
}

} // namespace tz::rpt
