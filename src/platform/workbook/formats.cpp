// Cell formats of a workbook's sheets: a background, a font size or bold
// given to a cell, and read back (see workbook.h).
#include "platform/workbook/cells.h"
#include "platform/workbook/styles.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xmltext.h"

#include <QRegularExpression>
#include <optional>

namespace tz::workbook {

using namespace Qt::StringLiterals;
using namespace detail;

// ---- Formats ---------------------------------------------------------------------

namespace {

// The value of an attribute of the element's start tag; empty when absent.
QString startTagAttribute(const QString &element, const QString &name)
{
    // Only the start tag is searched, so a child's attribute is not taken for the element's own.
    const qsizetype end = element.indexOf(u'>');
    const QRegularExpression re(u"\\s"_s + QRegularExpression::escape(name) + uR"re(="([^"]*)")re"_s);
    const auto m = re.match(QStringView(element).left(end < 0 ? element.size() : end));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The element with the attribute of its start tag set (added when absent).
QString withStartTagAttribute(const QString &element, const QString &name, const QString &value)
{
    qsizetype end = element.indexOf(u'>');
    if (end < 0)
        return element;
    // The white space before the name must match, so a longer name with the same ending is not
    // hit; `set` puts the space back.
    const QRegularExpression re(u"\\s"_s + QRegularExpression::escape(name) + uR"re(="[^"]*")re"_s);
    const QString tag = element.left(end);
    const QString set = u' ' + name + u"=\""_s + xmlEscape(value, true) + u'"';
    const auto m = re.match(tag);
    if (m.hasMatch())
        return element.left(m.capturedStart()) + set + element.mid(m.capturedEnd());
    // In a self-closing tag the attribute goes before the slash: `<xf/>` becomes `<xf
    // fontId="3"/>`.
    if (end > 0 && element.at(end - 1) == u'/')
        --end;
    return element.left(end) + set + element.mid(end);
}

// A font item with its size and bold changed, the other parts kept in the
// order the file format wants (bold first, the size before colour and name).
QString fontWith(QString font, const QString &prefix, std::optional<double> size, std::optional<bool> bold)
{
    // A self-closing font has no inside to insert into, so it is opened first: `<font/>` becomes
    // `<font></font>`.
    static const QRegularExpression selfClosing(uR"re(^(<[^>]*?)\s*/>$)re"_s);
    const auto sc = selfClosing.match(font);
    if (sc.hasMatch()) {
        const QString open = sc.captured(1);
        const QString tagName = open.mid(1).section(u' ', 0, 0);
        font = open + u"></"_s + tagName + u'>';
    }
    const qsizetype openEnd = font.indexOf(u'>') + 1;
    // The old `b` goes first, so setting bold twice leaves one element. It lies behind `openEnd`,
    // which therefore stays right.
    if (bold) {
        const QRegularExpression b(u"<"_s + QRegularExpression::escape(prefix) + uR"re(b(?=[\s/>])[^>]*?/>)re"_s);
        font.remove(b);
        if (*bold)
            font.insert(openEnd, u'<' + prefix + u"b/>"_s);
    }
    if (size) {
        const QRegularExpression sz(u"<"_s + QRegularExpression::escape(prefix) + uR"re(sz(?=[\s/>])[^>]*?/>)re"_s);
        font.remove(sz);
        const QRegularExpression after(u"<"_s + QRegularExpression::escape(prefix)
                                       + uR"re((color|name|family|charset|scheme)(?=[\s/>]))re"_s);
        const auto m = after.match(font);
        qsizetype at = m.hasMatch() ? m.capturedStart() : font.lastIndexOf(u"</"_s);
        font.insert(at, u'<' + prefix + u"sz val=\""_s + numberXml(*size) + u"\"/>"_s);
    }
    return font;
}

} // namespace

// The changes asked of restyle; a part left unset keeps what the cell has.
struct Sheet::Format {
    std::optional<QColor> fill;
    std::optional<double> size;
    std::optional<bool> bold;
};

Workbook::Styles *Workbook::styles()
{
    // Loaded on first use and then kept. A failed load keeps nothing, so the next call tries
    // again.
    if (!m_styles) {
        auto s = std::make_unique<Styles>();
        if (m_stylesPart.isEmpty() || !s->load(textOfPart(entry(m_stylesPart))))
            return nullptr;
        m_styles = std::move(s);
    }
    return m_styles.get();
}

// A cell that exists answers with its own style, even an empty one; only a missing cell takes the
// inherited style.
QString Sheet::styleOf(int row, int column) const
{
    const Cell *c = findCell(row, column);
    return c ? c->style : inheritedStyle(row, column);
}

// Edits a copy of the cell's xf as text, gets the index of each changed part from its list's
// indexOf, and gives the cell the index of the resulting xf. Returns false when there are no
// styles.
bool Sheet::restyle(int row, int column, const Format &change)
{
    Workbook::Styles *st = m_book ? m_book->styles() : nullptr;
    if (!st) {
        if (m_book)
            m_book->m_error = u"La cartella di lavoro %1 non ha stili leggibili: i formati delle celle non si "
                              "possono cambiare."_s.arg(fileName(m_book->m_path));
        return false;
    }
    // An empty style converts to 0, so an unformatted cell starts from the first xf, as does an
    // index beyond the list. `first()` is evaluated on every call and needs a non-empty list.
    const int current = styleOf(row, column).toInt();
    const QString xf = st->xfs().items.value(current, st->xfs().items.first());
    QString made = xf;
    if (change.fill) {
        const QString p = st->fills().prefix;
        // Full alpha, then the colour in capitals: #ffcc00 gives FFFFCC00. The colour's own alpha
        // is not written.
        const QString rgb = u"FF"_s + change.fill->name(QColor::HexRgb).mid(1).toUpper();
        const QString fill = u'<' + p + u"fill><"_s + p + u"patternFill patternType=\"solid\"><"_s + p
            + u"fgColor rgb=\""_s + rgb + u"\"/><"_s + p + u"bgColor indexed=\"64\"/></"_s + p + u"patternFill></"_s
            + p + u"fill>"_s;
        made = withStartTagAttribute(made, u"fillId"_s, QString::number(st->fills().indexOf(fill)));
        made = withStartTagAttribute(made, u"applyFill"_s, u"1"_s);
    }
    if (change.size || change.bold) {
        Workbook::Styles::List &fonts = st->fonts();
        // A missing fontId converts to 0 and so means the first font; an index outside the list
        // starts from an empty font.
        const QString base = fonts.items.value(startTagAttribute(xf, u"fontId"_s).toInt(),
                                               u'<' + fonts.prefix + u"font/>"_s);
        const QString font = fontWith(base, fonts.prefix, change.size, change.bold);
        made = withStartTagAttribute(made, u"fontId"_s, QString::number(fonts.indexOf(font)));
        made = withStartTagAttribute(made, u"applyFont"_s, u"1"_s);
    }
    const QString index = QString::number(st->xfs().indexOf(made));
    // Once true it stays true, and it is updated before the early return below, so a changed list
    // is noted even when the cell keeps its index.
    st->modified = st->modified || st->fonts().changed || st->fills().changed || st->xfs().changed;
    // An empty style counts as 0 here, so no cell is made or touched when its format would stay
    // the same.
    if (index == styleOf(row, column) || (index == u"0"_s && styleOf(row, column).isEmpty()))
        return true;
    Cell *c = findCell(row, column);
    if (c && !c->changed) {
        // Only the format changes: the element as read keeps its value and
        // any formula, with the new "s".
        const qsizetype tagEnd = c->raw.indexOf(u'>');
        // With index 7, `<c r="B2" s="3"><v>5</v></c>` is split before its first `>`, loses the
        // old `s` and becomes `<c r="B2" s="7"><v>5</v></c>`. In `<c r="B2"/>` the slash moves to
        // `rest`, so that the attribute lands before it.
        QString tag = c->raw.left(tagEnd);
        QString rest = c->raw.mid(tagEnd);
        if (tag.endsWith(u'/')) {
            tag.chop(1);
            rest.prepend(u'/');
        }
        static const QRegularExpression sRe(uR"re(\ss="[^"]*")re"_s);
        tag.remove(sRe);
        c->raw = tag + u" s=\""_s + index + u'"' + rest;
        // The cell is not marked changed, so its raw text still stands for it; `style` is kept in
        // step because styleOf reads it.
        c->style = index;
        (*m_rows)[row].changed = true;
        m_modified = true;
        return true;
    }
    // A cell already changed no longer goes by its raw text, and a missing one has none, so only
    // the style field is set.
    cellFor(row, column).style = index;
    return true;
}

bool Sheet::setFill(int row, int column, const QColor &colour)
{
    return restyle(row, column, {colour, std::nullopt, std::nullopt});
}

bool Sheet::setFontSize(int row, int column, double points)
{
    return restyle(row, column, {std::nullopt, points, std::nullopt});
}

bool Sheet::setBold(int row, int column, bool bold)
{
    return restyle(row, column, {std::nullopt, std::nullopt, bold});
}

// Gives an invalid colour when there are no styles, when the pattern is not solid, or when the
// foreground carries no `rgb`, as with a theme colour.
QColor Sheet::fill(int row, int column) const
{
    Workbook::Styles *st = m_book ? m_book->styles() : nullptr;
    if (!st)
        return {};
    const QString xf = st->xfs().items.value(styleOf(row, column).toInt());
    const QString f = st->fills().items.value(startTagAttribute(xf, u"fillId"_s).toInt());
    static const QRegularExpression solid(uR"re(patternType="solid")re"_s);
    static const QRegularExpression fg(uR"re(fgColor\b[^>]*\brgb="([0-9A-Fa-f]{6,8})")re"_s);
    const auto m = fg.match(f);
    if (!f.contains(solid) || !m.hasMatch())
        return {};
    // The last six digits leave out a leading alpha: FFFFCC00 reads as #FFCC00.
    return QColor(u'#' + m.captured(1).right(6));
}

double Sheet::fontSize(int row, int column) const
{
    Workbook::Styles *st = m_book ? m_book->styles() : nullptr;
    if (!st)
        return 0;
    const QString xf = st->xfs().items.value(styleOf(row, column).toInt());
    const QString f = st->fonts().items.value(startTagAttribute(xf, u"fontId"_s).toInt());
    static const QRegularExpression sz(uR"re(<(?:\w+:)?sz\b[^>]*\bval="([^"]*)")re"_s);
    const auto m = sz.match(f);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

bool Sheet::bold(int row, int column) const
{
    Workbook::Styles *st = m_book ? m_book->styles() : nullptr;
    if (!st)
        return false;
    const QString xf = st->xfs().items.value(styleOf(row, column).toInt());
    const QString f = st->fonts().items.value(startTagAttribute(xf, u"fontId"_s).toInt());
    static const QRegularExpression b(uR"re(<(?:\w+:)?b(?=[\s/>])([^>]*)>)re"_s);
    const auto m = b.match(f);
    if (!m.hasMatch())
        return false;
    // An element without `val` means bold: `<b/>` gives true, `<b val="0"/>` gives false.
    const QString val = startTagAttribute(m.captured(0), u"val"_s);
    return val.isEmpty() || val == u"1"_s || val == u"true"_s;
}

} // namespace tz::workbook
