/*
 * Turns the bytes of an .xlsx file into sheets of cells that can be read and written, and puts the
 * changes back into the package. Workbook::open reads the file and hands it to read, which unpacks
 * the entries and lists the sheets; a Sheet is parsed when sheet() is first asked for it. Sheet
 * keeps the source XML of its rows and cells, so xml() copies what was not touched and builds anew
 * what cellFor marked as changed. saveAs gathers the modified sheets, the styles and the
 * calculation chain, replaces those entries over m_file and writes the result to disk.
 */
#include "platform/workbook/workbook.h"

#include "platform/filewrite.h"
#include "platform/workbook/cells.h"
#include "platform/workbook/formulas.h"
#include "platform/workbook/package.h"
#include "platform/workbook/styles.h"
#include "platform/workbook/xmltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>

namespace tz::workbook {

using namespace Qt::StringLiterals;

// ---- Cell names ------------------------------------------------------------

QString columnName(int column)
{
    // Letters count from 1 with no zero digit, hence the "- 1" before both the remainder and the
    // division. For 28: 27 % 26 = 1 gives "B", 27 / 26 = 1 is left, and that gives "A" in front,
    // so "AB". Zero or a negative number gives an empty string.
    QString s;
    while (column > 0) {
        const int r = (column - 1) % 26;
        s.prepend(QChar(u'A' + r));
        column = (column - 1) / 26;
    }
    return s;
}

QString cellName(int row, int column)
{
    return columnName(column) + QString::number(row);
}

// Reads a plain name such as "AB12" (column 28, row 12); "$" is refused, since it is neither a
// letter nor part of a number. Either pointer may be null, and both are written only on success,
// so a caller's values survive a failure.
bool parseCellName(const QString &name, int *row, int *column)
{
    int c = 0;
    int i = 0;
    while (i < name.size() && name.at(i).isLetter() && name.at(i).unicode() < 128) {
        c = c * 26 + (name.at(i).toUpper().unicode() - u'A' + 1);
        // Tested at each letter rather than after the loop, so a long run of letters stops here
        // before the sum can overflow.
        if (c > 16384)
            return false;
        ++i;
    }
    bool ok = false;
    const int r = QStringView(name).mid(i).toInt(&ok);
    // i is 0 for a name without letters ("12"), and ok is false for one without a row ("AB") or
    // with something other than a number after the letters.
    if (i == 0 || !ok || r < 1 || r > 1048576)
        return false;
    if (row)
        *row = r;
    if (column)
        *column = c;
    return true;
}

using namespace detail;

// Gives the text as it would survive being written: characters that xmlCarries refuses are dropped
// and the others keep their order. Useful for comparing a text with what a cell gives back.
QString textAsCellHolds(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (xmlCarries(c.unicode()))
            out += c;
    return out;
}

// ---- Sheet -------------------------------------------------------------------

Sheet::~Sheet() = default;

// One pass over the sheet's XML that keeps both the parsed values and the source slices they came
// from. The slices are cut by the reader's character offsets, so each one must be taken before the
// reader moves on. False with a reason in `error` (which may be null) when the sheet cannot be
// kept faithfully; the sheet is then half filled and must be dropped, as Workbook::sheet does.
bool Sheet::load(const QString &xml, const QStringList &sharedStrings, QString *error)
{
    m_source = xml;
    m_rows = std::make_unique<QMap<int, Row>>();
    QXmlStreamReader r(xml);
    // Where the last token ended, which is where the next one begins: xml.mid(prev, here - prev)
    // is the source of the token just read.
    qint64 prev = 0;
    bool inData = false;
    int lastRow = 0;
    QString lead;
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    while (!r.atEnd()) {
        const auto tok = r.readNext();
        const qint64 here = r.characterOffset();
        // Column formats are kept as ranges for inheritedStyle. A range without a style, or whose
        // limits do not read as numbers, has nothing to pass on and is left out.
        if (tok == QXmlStreamReader::StartElement && !inData && r.name() == "col"_L1) {
            const auto a = r.attributes();
            const QString style = attr(a, u"style");
            bool ok1 = false, ok2 = false;
            const int first = attr(a, u"min").toInt(&ok1), last = attr(a, u"max").toInt(&ok2);
            if (!style.isEmpty() && ok1 && ok2)
                m_columnStyles.append({first, last, style});
        }
        if (tok == QXmlStreamReader::StartElement && !inData && r.name() == "sheetData"_L1) {
            inData = true;
            m_dataStart = int(prev);
            // xml() later splices the text at this offset, so an offset that does not fall on the
            // tag's "<" would corrupt the sheet; better to refuse it.
            if (m_dataStart >= xml.size() || xml.at(m_dataStart) != u'<')
                return fail(u"posizione dei dati non riconosciuta"_s);
            m_prefix = r.prefix().isEmpty() ? QString() : r.prefix().toString() + u':';
            m_dataOpen = xml.mid(m_dataStart, int(here - prev));
            prev = here;
            continue;
        }
        if (inData) {
            if (tok == QXmlStreamReader::Characters) {
                // The text between rows (line breaks, indentation) is held for the row that
                // follows and written back in front of it.
                lead += xml.mid(int(prev), int(here - prev));
            } else if (tok == QXmlStreamReader::EndElement && r.name() == "sheetData"_L1) {
                m_dataClose = xml.mid(int(prev), int(here - prev));
                // For an empty element the end token has no source text of its own. "<sheetData/>"
                // loses its last two characters and becomes "<sheetData>" with a matching
                // "</sheetData>", so that rows can be put between them.
                if (m_dataClose.isEmpty()) { // <sheetData/>
                    m_dataOpen.chop(2);
                    m_dataOpen = m_dataOpen.trimmed() + u'>';
                    m_dataClose = u"</"_s + m_prefix + u"sheetData>"_s;
                }
                // What is left in lead came after the last row, so it belongs before the closing
                // tag.
                m_trailing = lead;
                m_dataEnd = int(here);
                inData = false;
            } else if (tok == QXmlStreamReader::StartElement && r.name() == "row"_L1) {
                const int rowStart = int(prev);
                Row row;
                row.lead = lead;
                lead.clear();
                // A row without "r" follows the one before it: after row 4 it is row 5. hadRef
                // remembers that, since raw then lacks the number and xml() has to add it.
                int number = lastRow + 1;
                for (const QXmlStreamAttribute &a : r.attributes())
                    row.attributes.append({a.qualifiedName().toString(), a.value().toString()});
                const QString ref = attr(r.attributes(), u"r");
                if (ref.isEmpty())
                    row.hadRef = false;
                else
                    number = ref.toInt();
                // Numbers must rise strictly. This also refuses a duplicate, and an "r" that is
                // not a number, since toInt() then gives 0.
                if (number <= lastRow)
                    return fail(u"righe non in ordine"_s);
                lastRow = number;
                int lastCol = 0;
                // The row's cells.
                while (!r.atEnd()) {
                    // From here the inner loops read up to the row's end tag without keeping prev
                    // up to date; the cell's start is therefore searched for backwards in the
                    // text, and prev is set again at the foot of the outer loop.
                    const auto t2 = r.readNext();
                    if (t2 == QXmlStreamReader::EndElement && r.name() == "row"_L1)
                        break;
                    if (t2 != QXmlStreamReader::StartElement)
                        continue;
                    if (r.name() != "c"_L1) {
                        r.skipCurrentElement();
                        continue;
                    }
                    // The cell starts at the '<' after the last token read.
                    const int cellStart = int(xml.lastIndexOf(u'<', int(r.characterOffset()) - 1));
                    Cell cell;
                    const auto a = r.attributes();
                    cell.style = attr(a, u"s");
                    const QString type = attr(a, u"t");
                    const QString cref = attr(a, u"r");
                    // As for rows, a cell without "r" takes the column after the one before it;
                    // parseCellName overwrites this guess when there is a reference. Only its
                    // column is used, as the row number is already known.
                    int col = lastCol + 1;
                    if (cref.isEmpty()) {
                        cell.hadRef = false;
                    } else if (!parseCellName(cref, nullptr, &col)) {
                        return fail(u"cella %1 non riconosciuta"_s.arg(cref));
                    }
                    // Strictly rising columns again: a repeated one would otherwise replace the
                    // earlier cell in the map without notice.
                    if (col <= lastCol)
                        return fail(u"celle non in ordine nella riga %1"_s.arg(number));
                    lastCol = col;
                    QString v;
                    QString inlineText;
                    bool hasInline = false;
                    while (!r.atEnd()) {
                        const auto t3 = r.readNext();
                        if (t3 == QXmlStreamReader::EndElement && r.name() == "c"_L1)
                            break;
                        if (t3 != QXmlStreamReader::StartElement)
                            continue;
                        if (r.name() == "v"_L1)
                            v = r.readElementText(QXmlStreamReader::IncludeChildElements);
                        else if (r.name() == "is"_L1) {
                            hasInline = true;
                            inlineText = readStringItem(r);
                        } else if (r.name() == "f"_L1) {
                            cell.formula = true;
                            // The attributes are taken before readElementText, which moves the
                            // reader past the element. In a shared formula the first cell carries
                            // the text and the range (<f t="shared" ref="B2:B9" si="0">A2*2</f>),
                            // and the others just the index (<f t="shared" si="0"/>). The text is
                            // kept for the first one alone, since unshare derives the others from
                            // it.
                            const auto fa = r.attributes();
                            bool ok = false;
                            const int si = attr(fa, u"si").toInt(&ok);
                            const bool condivisa = attr(fa, u"t") == "shared"_L1 && ok;
                            const bool prima = condivisa && !attr(fa, u"ref").isEmpty();
                            const QString testo = r.readElementText(QXmlStreamReader::IncludeChildElements);
                            if (condivisa) {
                                cell.shared = si;
                                cell.sharedMaster = prima;
                                if (prima)
                                    cell.sharedFormula = testo;
                            }
                        } else {
                            r.skipCurrentElement();
                        }
                    }
                    // The cell's element: from its start to the end of the
                    // last token read (its end tag, or "/>").
                    cell.raw = xml.mid(cellStart, int(r.characterOffset()) - cellStart);
                    // An "is" element counts as text whatever the cell's type says.
                    if (type == "inlineStr"_L1 || hasInline) {
                        cell.value = inlineText;
                    } else if (type == "s"_L1) {
                        // The value is a position in the shared strings. A position outside the
                        // list gives a valid but empty text, so the cell still counts as filled
                        // for lastRow().
                        bool ok = false;
                        const int i = v.toInt(&ok);
                        if (ok && i >= 0 && i < sharedStrings.size())
                            cell.value = sharedStrings.at(i);
                        else if (!v.isEmpty())
                            cell.value = QString();
                    } else if (type == "b"_L1) {
                        if (!v.isEmpty())
                            cell.value = v.trimmed() == "1"_L1;
                    } else if (type == "str"_L1 || type == "e"_L1) {
                        // An error keeps its text ("#N/A") as the value. A "str" cell without a
                        // value is an empty text, as from a formula giving "", while an error
                        // without one stays empty.
                        if (!v.isEmpty() || type == "str"_L1)
                            cell.value = v;
                    } else if (!v.isEmpty()) {
                        // No type, or another one, means a number. What does not read as a number
                        // is kept as text rather than lost.
                        bool ok = false;
                        const double d = v.trimmed().toDouble(&ok);
                        cell.value = ok ? QVariant(d) : QVariant(v);
                    }
                    row.cells.insert(col, cell);
                }
                row.raw = xml.mid(rowStart, int(r.characterOffset()) - rowStart);
                m_rows->insert(number, row);
            } else if (tok == QXmlStreamReader::StartElement) {
                r.skipCurrentElement();
            }
        }
        prev = r.characterOffset();
    }
    // The reader's own error comes first: a sheet cut short may also lack its data, and the syntax
    // error tells more.
    if (r.hasError())
        return fail(r.errorString());
    // m_dataEnd is set at the end of sheetData and cannot be 0 once that was met, so 0 means the
    // element is not there.
    if (m_dataEnd == 0)
        return fail(u"il foglio non ha dati (sheetData)"_s);
    return true;
}

// Looks without creating: nullptr when the row or the cell is not held. m_rows is a pointer, so
// this const method can still give a cell that cellFor's callers may write to.
Sheet::Cell *Sheet::findCell(int row, int column) const
{
    auto it = m_rows->find(row);
    if (it == m_rows->end())
        return nullptr;
    auto c = it->cells.find(column);
    return c == it->cells.end() ? nullptr : &*c;
}

// The style index a cell not yet in the sheet should start with: the row's format comes before the
// column's, and among the column ranges the first that contains the column wins. Empty when
// neither has one.
QString Sheet::inheritedStyle(int row, int column) const
{
    // A row's format applies to its empty cells only when the row says so.
    if (const auto it = m_rows->constFind(row); it != m_rows->cend()) {
        QString style, custom;
        for (const auto &a : it->attributes) {
            if (a.first == "s"_L1)
                style = a.second;
            else if (a.first == "customFormat"_L1)
                custom = a.second.trimmed();
        }
        if (!style.isEmpty() && (custom == "1"_L1 || custom == "true"_L1))
            return style;
    }
    for (const ColumnStyle &c : m_columnStyles)
        if (column >= c.first && column <= c.last)
            return c.style;
    return {};
}

// The setters and clear go through here, because it does the bookkeeping a write needs: it creates
// the row and cell when absent, marks both and the sheet as changed, and detaches the cell from
// its formula. The caller then just assigns the value.
Sheet::Cell &Sheet::cellFor(int row, int column)
{
    // Asked before the two [] below, which create what they do not find; afterwards a new cell
    // could not be told from an old one. An existing cell keeps the style it has.
    const bool made = !findCell(row, column);
    const QString style = made ? inheritedStyle(row, column) : QString();
    Row &r = (*m_rows)[row];
    r.changed = true;
    m_modified = true;
    Cell &c = r.cells[column];
    if (made)
        c.style = style;
    c.changed = true;
    if (c.formula) {
        // The workbook's calculation chain must forget it (see Workbook::saveAs).
        m_formulasRemoved.insert(cellName(row, column));
        // Writing a value replaces the formula. A cell that merely reads a shared formula can
        // leave the group quietly, but when the first one goes the others lose their text, so
        // unshare gives it to them beforehand.
        c.formula = false;
        if (c.shared >= 0 && c.sharedMaster)
            unshare(c.shared, row, column, c.sharedFormula);
        c.shared = -1;
    }
    return c;
}

// row and column are those of the group's first cell, which is skipped, and formula is its text.
// The shift is the distance from it: with "A2*2" in B2, the cell B5 is 3 rows below and gets
// "A5*2".
void Sheet::unshare(int group, int row, int column, const QString &formula)
{
    // The cells of a shared formula hold only the group's index: written
    // over, its first cell would take the text the others read, and the
    // spreadsheet would "repair" the workbook. Each of the others gets the
    // formula as it reads there, as its own.
    static const QRegularExpression elementoF(uR"(<((?:[A-Za-z_][\w.-]*:)?)f\b[^>]*?(?:/>|>.*?</\1f>))"_s,
                                              QRegularExpression::DotMatchesEverythingOption);
    for (auto it = m_rows->begin(); it != m_rows->end(); ++it)
        for (auto ci = it->cells.begin(); ci != it->cells.end(); ++ci) {
            Cell &altra = *ci;
            if (altra.shared != group || (it.key() == row && ci.key() == column))
                continue;
            altra.shared = -1;
            if (altra.changed)
                continue;
            // Finds the formula element within the cell's source, either empty or with text. The
            // first group is the namespace prefix ("" or "x:"), needed again for the new tags.
            const QRegularExpressionMatch m = elementoF.match(altra.raw);
            if (!m.hasMatch())
                continue;
            const QString tag = m.captured(1) + u'f';
            const QString propria = shiftFormula(formula, it.key() - row, ci.key() - column);
            // The new element has no attributes, so "t" and "si" go and the formula stands alone.
            // The rest of the source, the stored result included, stays as it was.
            altra.raw.replace(m.capturedStart(), m.capturedLength(),
                              u'<' + tag + u'>' + xmlEscape(propria, false) + u"</"_s + tag + u'>');
            // The row must be rebuilt, or xml() would write its old source and the new formula
            // would be lost. The cell itself is not marked as changed: its edited raw is what has
            // to be written.
            it->changed = true;
        }
}

// An invalid QVariant for a cell that is absent or empty. For a formula cell this is the result
// stored in the file; nothing is calculated here.
QVariant Sheet::value(int row, int column) const
{
    const Cell *c = findCell(row, column);
    return c ? c->value : QVariant();
}

// Walks back from the highest row and stops at the first with a value. Cells that have just a
// format do not count; 0 means the sheet holds no values.
int Sheet::lastRow() const
{
    for (auto it = m_rows->cend(); it != m_rows->cbegin();) {
        --it;
        for (const Cell &c : it->cells)
            if (c.value.isValid())
                return it.key();
    }
    return 0;
}

// The text is stored as text even when it looks like a number: "007" stays "007". An empty one
// clears the cell, leaving its format.
void Sheet::setText(int row, int column, const QString &text)
{
    if (text.isEmpty()) {
        clear(row, column);
        return;
    }
    cellFor(row, column).value = text;
}

// Kept as a double in the variant: that type is what makes xml() write a number rather than a
// text.
void Sheet::setNumber(int row, int column, double value)
{
    cellFor(row, column).value = value;
}

// Numeric types become a double, so integers beyond 2^53 may be rounded. Other types go in as
// their toString(): true is written as the text "true". Invalid or null clears the cell.
void Sheet::setValue(int row, int column, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        clear(row, column);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        setNumber(row, column, value.toDouble());
        break;
    default:
        setText(row, column, value.toString());
    }
}

void Sheet::clear(int row, int column)
{
    // Only a cell that exists has something to lose.
    if (!findCell(row, column))
        return;
    // Through cellFor as well, so that a formula is dropped and noted as removed. The cell stays
    // in the map with its style, and xml() decides whether it is still written.
    cellFor(row, column).value = QVariant();
}

// Both ends are included. Starting from lowerBound visits the cells that exist rather than the
// whole rectangle, and clear inserts nothing here, so the iterators stay valid while it runs.
void Sheet::clearRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    for (auto it = m_rows->lowerBound(firstRow); it != m_rows->end() && it.key() <= lastRow; ++it)
        for (auto c = it->cells.lowerBound(firstColumn); c != it->cells.end() && c.key() <= lastColumn; ++c)
            clear(it.key(), c.key());
}

namespace {

// A cell reference appended without a string of its own for each part:
// a sheet of thousands of cells writes one per cell.
void appendCellName(QString &out, int row, int column)
{
    // Room for the 4 letters at most and the 11 characters of the longest int.
    char text[24];
    int n = 0;
    char letters[4];
    int k = 0;
    // The letters come out last first (28 gives "B", then "A"), so the loop below copies them
    // backwards to "AB".
    for (int c = column; c > 0 && k < 4; c = (c - 1) / 26)
        letters[k++] = char('A' + (c - 1) % 26);
    while (k > 0)
        text[n++] = letters[--k];
    // to_chars writes no terminating zero; the length comes from the end pointer it returns.
    n = int(std::to_chars(text + n, text + sizeof text, row).ptr - text);
    out += QLatin1StringView(text, n);
}

} // namespace

// The sheet as read when nothing was written to it. Otherwise the text before and after sheetData
// is copied from the source and the data between is put together row by row, taking the original
// slice wherever the row or the cell did not change.
QString Sheet::xml() const
{
    if (!m_modified)
        return m_source;
    const QString c = m_prefix + u'c';
    // Adds the reference to an element that had none: "<row ht=\"15\">" becomes "<row r=\"5\"
    // ht=\"15\">". Its place was implied by the one before it, and a row or cell inserted or left
    // out earlier would shift it.
    auto withRef = [](const QString &raw, const QString &tag, const QString &ref) {
        // "<c" or "<x:c" followed by a blank, "/" or ">".
        QString out = raw;
        out.insert(1 + tag.size(), u" r=\""_s + ref + u'"');
        return out;
    };
    const QString rowTag = m_prefix + u"row"_s;
    const QString vOpen = u'<' + m_prefix + u"v>"_s;
    const QString vClose = u"</"_s + m_prefix + u"v></"_s + c + u'>';
    const QString isOpen = u" t=\"inlineStr\"><"_s + m_prefix + u"is><"_s + m_prefix + u't';
    const QString isClose = u"</"_s + m_prefix + u"t></"_s + m_prefix + u"is></"_s + c + u'>';
    QString data;
    // A rough allowance per row, to avoid growing the string again and again; it is not a limit.
    data.reserve(m_source.size() + qsizetype(m_rows->size()) * 200);
    data += m_dataOpen;
    for (auto it = m_rows->cbegin(); it != m_rows->cend(); ++it) {
        const Row &row = *it;
        data += row.lead;
        if (!row.changed) {
            data += row.hadRef ? row.raw : withRef(row.raw, rowTag, QString::number(it.key()));
            continue;
        }
        // A changed row gets a new start tag. The number is written from the map's key, which also
        // covers rows that had no "r" or are new.
        data += u'<';
        data += rowTag;
        data += " r=\""_L1;
        data += QString::number(it.key());
        data += u'"';
        for (const auto &a : row.attributes) {
            // The span hint would no longer match the cells written.
            if (a.first == "r"_L1 || a.first == "spans"_L1)
                continue;
            data += u' ' + a.first + u"=\""_s + xmlEscape(a.second, true) + u'"';
        }
        data += u'>';
        for (auto ci = row.cells.cbegin(); ci != row.cells.cend(); ++ci) {
            const Cell &cell = *ci;
            // In a changed row the untouched cells are still copied from their source, which is
            // how their formulas survive.
            if (!cell.changed) {
                data += cell.hadRef ? cell.raw : withRef(cell.raw, c, cellName(it.key(), ci.key()));
                continue;
            }
            // An empty cell is kept only for its format.
            if (!cell.value.isValid() && cell.style.isEmpty())
                continue;
            data += u'<';
            data += c;
            data += " r=\""_L1;
            appendCellName(data, it.key(), ci.key());
            data += u'"';
            if (!cell.style.isEmpty()) {
                data += " s=\""_L1;
                data += xmlEscape(cell.style, true);
                data += u'"';
            }
            // A changed cell holds one of three things, as the setters leave it: nothing (kept for
            // its style), a double, or a text. Texts are written inline in the cell, so the shared
            // strings need no change.
            if (!cell.value.isValid()) {
                data += "/>"_L1;
            } else if (cell.value.typeId() == QMetaType::Double) {
                data += u'>';
                data += vOpen;
                data += numberXml(cell.value.toDouble());
                data += vClose;
            } else {
                const QString t = cell.value.toString();
                // Blanks at either end would be at the mercy of the reading program without
                // xml:space, so it is added just for the texts that have them.
                const bool keepBlanks = t != t.trimmed();
                data += isOpen;
                if (keepBlanks)
                    data += " xml:space=\"preserve\""_L1;
                data += u'>';
                data += xmlEscape(t, false);
                data += isClose;
            }
        }
        data += u"</"_s;
        data += rowTag;
        data += u'>';
    }
    data += m_trailing + m_dataClose;
    // The offsets refer to m_source, which stays as loaded; that is why xml() can be called more
    // than once.
    return m_source.left(m_dataStart) + data + m_source.mid(m_dataEnd);
}

// ---- Workbook -----------------------------------------------------------------

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

// Judges the file by its first bytes, not by its extension, so that the old format and files of
// another kind get a message of their own before libzip is tried. nullptr on failure, with the
// reason in `error` when it is not null.
std::unique_ptr<Workbook> Workbook::open(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) -> std::unique_ptr<Workbook> {
        if (error)
            *error = why;
        return nullptr;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(u"Impossibile aprire la cartella di lavoro %1: %2"_s.arg(fileName(path), f.errorString()));
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail(u"Impossibile leggere la cartella di lavoro %1: %2"_s.arg(fileName(path), f.errorString()));
    // The whole file is in memory by now and nothing keeps it open, so a later save can replace
    // it.
    f.close();
    if (data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fail(u"Il file %1 è nel vecchio formato di Excel (.xls): aprirlo con Excel, salvarlo come "
                    "cartella di lavoro .xlsx e sceglierlo di nuovo."_s
                        .arg(fileName(path)));
    if (!data.startsWith("PK\x03\x04") && !data.startsWith("PK\x05\x06"))
        return fail(u"Il file %1 non è una cartella di lavoro di Excel (.xlsx)."_s.arg(fileName(path)));
    std::unique_ptr<Workbook> wb(new Workbook);
    wb->m_path = path;
    QString why;
    if (!wb->read(data, &why))
        return fail(u"Impossibile leggere la cartella di lavoro %1: %2"_s.arg(fileName(path), why));
    return wb;
}

// Unpacks the entries, then follows the relationships from the package to the workbook part and on
// to its sheets. `error` must not be null here: it is written without a check.
bool Workbook::read(const QByteArray &file, QString *error)
{
    m_file = file;
    ZipArchive z(m_file);
    if (!z.ok()) {
        *error = z.error;
        return false;
    }
    const zip_int64_t n = zip_get_num_entries(z.archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(z.archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_stat_init(&st);
        if (!name || zip_stat_index(z.archive, zip_uint64_t(i), 0, &st) != 0) {
            *error = z.archiveError();
            return false;
        }
        Entry e{QString::fromUtf8(name), {}};
        // A name ending in "/" is a folder: it is listed, but has no data to read.
        if (!e.name.endsWith(u'/')) {
            zip_file_t *zf = zip_fopen_index(z.archive, zip_uint64_t(i), 0);
            if (!zf) {
                *error = z.archiveError();
                return false;
            }
            e.data.resize(qsizetype(st.size));
            const zip_int64_t got = zip_fread(zf, e.data.data(), st.size);
            zip_fclose(zf);
            // Fewer bytes than the directory announces is a failure too, or a truncated part would
            // pass for a whole one.
            if (got < 0 || zip_uint64_t(got) != st.size) {
                *error = u"voce %1 illeggibile"_s.arg(e.name);
                return false;
            }
        }
        m_entries.push_back(std::move(e));
    }

    // The workbook part, its relationships, its sheets in order.
    QString workbookPart = u"xl/workbook.xml"_s;
    // The usual place holds unless the package names another. The end of the type is compared, not
    // the whole of it, because the address in front differs between the variants of the format.
    for (const Relationship &rel : readRelationships(entry(u"_rels/.rels"_s)))
        if (rel.type.endsWith("/officeDocument"_L1))
            workbookPart = resolveTarget({}, rel.target);
    const QByteArray wbXml = entry(workbookPart);
    if (wbXml.isEmpty()) {
        *error = u"manca la parte %1"_s.arg(workbookPart);
        return false;
    }
    // QFileInfo gives "." for a part without a folder, which is no name inside a zip.
    // "xl/workbook.xml" gives "xl" and the relationships "xl/_rels/workbook.xml.rels";
    // "workbook.xml" gives "" and "_rels/workbook.xml.rels".
    const QString dir = QFileInfo(workbookPart).path() == "."_L1 ? QString() : QFileInfo(workbookPart).path();
    const QString relsName = (dir.isEmpty() ? QString() : dir + u'/') + u"_rels/"_s
        + QFileInfo(workbookPart).fileName() + u".rels"_s;
    QHash<QString, QString> targets;
    for (const Relationship &rel : readRelationships(entry(relsName))) {
        targets.insert(rel.id, resolveTarget(dir, rel.target));
        if (rel.type.endsWith("/calcChain"_L1))
            m_calcChain = resolveTarget(dir, rel.target);
        if (rel.type.endsWith("/styles"_L1))
            m_stylesPart = resolveTarget(dir, rel.target);
        // Appended in file order, as the cells refer to these strings by position.
        if (rel.type.endsWith("/sharedStrings"_L1)) {
            QXmlStreamReader r(entry(resolveTarget(dir, rel.target)));
            while (!r.atEnd())
                if (r.readNext() == QXmlStreamReader::StartElement && r.name() == "si"_L1)
                    m_sharedStrings.append(readStringItem(r));
        }
    }
    QXmlStreamReader r(wbXml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != "sheet"_L1)
            continue;
        // The relationship's id is the "id" with a namespace prefix; the prefix itself is the
        // file's choice, so just its presence is tested.
        QString id;
        for (const QXmlStreamAttribute &a : r.attributes())
            if (a.name() == "id"_L1 && !a.prefix().isEmpty())
                id = a.value().toString();
        // The three lists run in parallel: one index gives a sheet's name, its id and its entry.
        // An id without a relationship leaves an empty entry name, which sheet() reports when that
        // sheet is asked for.
        m_sheetNames.append(r.attributes().value("name"_L1).toString());
        m_sheetIds.append(r.attributes().value("sheetId"_L1).toString());
        m_sheetEntries.append(targets.value(id));
    }
    if (r.hasError()) {
        *error = r.errorString();
        return false;
    }
    m_workbookRels = relsName;
    // One empty place per sheet, filled by sheet() on request.
    m_sheets.resize(size_t(m_sheetNames.size()));
    return true;
}

// The chain without the removed cells, each given as sheet id and cell name. Three outcomes:
// nullopt when there is nothing to change or the chain does not read, an empty array when no entry
// is left, otherwise the new part.
std::optional<QByteArray> Workbook::calcChainWithout(const QSet<QPair<QString, QString>> &removed) const
{
    if (m_calcChain.isEmpty())
        return std::nullopt;
    const QString xml = textOfPart(entry(m_calcChain));
    if (xml.isEmpty())
        return std::nullopt;
    QXmlStreamReader r(xml);
    qint64 prev = 0;
    int inizio = -1, fine = -1;
    QString kept;
    QString sheet = u"0"_s; // an entry without "i" is on the sheet of the one before
    bool dropped = false;
    bool any = false;
    while (!r.atEnd()) {
        const auto tok = r.readNext();
        if (tok == QXmlStreamReader::StartElement && r.name() == "calcChain"_L1) {
            // The entries lie between the end of the start tag, taken here, and the start of the
            // end tag, taken from prev below; the text outside the two is copied as it is.
            inizio = int(r.characterOffset());
        } else if (tok == QXmlStreamReader::StartElement && r.name() == "c"_L1) {
            const auto a = r.attributes();
            if (a.hasAttribute("i"_L1))
                sheet = a.value("i"_L1).toString();
            const QString ref = a.value("r"_L1).toString();
            if (removed.contains({sheet, ref})) {
                dropped = true;
            } else {
                any = true;
                // A kept entry has its sheet written out, since the one it took it from may be
                // dropped. From <c r="B2" i="1"/><c r="B3"/> without B2 comes <c r="B3" i="1"/>;
                // without "i" it would pass to another sheet.
                kept += u'<' + r.qualifiedName().toString();
                for (const QXmlStreamAttribute &x : a)
                    if (x.qualifiedName() != "i"_L1)
                        kept += u' ' + x.qualifiedName().toString() + u"=\""_s + xmlEscape(x.value().toString(), true)
                            + u'"';
                kept += u" i=\""_s + xmlEscape(sheet, true) + u"\"/>"_s;
            }
            r.skipCurrentElement();
        } else if (tok == QXmlStreamReader::EndElement && r.name() == "calcChain"_L1) {
            fine = int(prev);
        }
        prev = r.characterOffset();
    }
    if (r.hasError() || inizio < 0 || fine < inizio || !dropped)
        return std::nullopt;
    if (!any)
        return QByteArray();
    return (xml.left(inizio) + kept + xml.mid(fine)).toUtf8();
}

// An empty array stands both for a part that is missing and for one that is empty; sheet() looks
// for the name itself to tell the two apart.
QByteArray Workbook::entry(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.name == name)
            return e.data;
    return {};
}

QStringList Workbook::sheetNames() const
{
    return m_sheetNames;
}

// The index counts from 0, the message from 1. The sheet stays the workbook's: the pointer must
// not be deleted, and asking again gives the same object with the changes made so far. nullptr on
// failure, with the reason in m_error.
Sheet *Workbook::sheet(int index)
{
    m_error.clear();
    if (index < 0 || index >= m_sheetNames.size()) {
        m_error = u"La cartella di lavoro %1 non ha il foglio %2."_s.arg(fileName(m_path)).arg(index + 1);
        return nullptr;
    }
    if (m_sheets[size_t(index)])
        return m_sheets[size_t(index)].get();
    const QString part = m_sheetEntries.at(index);
    bool found = false;
    for (const Entry &e : m_entries)
        found = found || e.name == part;
    if (!found) {
        m_error = u"Il foglio \"%1\" della cartella di lavoro %2 non è un foglio di lavoro leggibile."_s.arg(
            m_sheetNames.at(index), fileName(m_path));
        return nullptr;
    }
    std::unique_ptr<Sheet> s(new Sheet);
    s->m_book = this;
    s->m_name = m_sheetNames.at(index);
    s->m_entry = part;
    QString why;
    if (!s->load(textOfPart(entry(part)), m_sharedStrings, &why)) {
        m_error = u"Il foglio \"%1\" della cartella di lavoro %2 non si legge: %3"_s.arg(m_sheetNames.at(index),
                                                                                       fileName(m_path), why);
        return nullptr;
    }
    // Stored only once it has loaded, so a failed sheet leaves its place empty and saveAs passes
    // over it.
    m_sheets[size_t(index)] = std::move(s);
    return m_sheets[size_t(index)].get();
}

Sheet *Workbook::sheet(const QString &name)
{
    // The spreadsheet program tells sheets apart without their letter case
    // (it refuses two names that differ only in it): a name as written
    // first, then in any case.
    int i = m_sheetNames.indexOf(name);
    // Runs only when the exact name was not found, and stops at the first match.
    for (int j = 0; i < 0 && j < m_sheetNames.size(); ++j)
        if (m_sheetNames.at(j).compare(name, Qt::CaseInsensitive) == 0)
            i = j;
    if (i < 0) {
        m_error = u"La cartella di lavoro %1 non ha il foglio \"%2\"."_s.arg(fileName(m_path), name);
        return nullptr;
    }
    return sheet(i);
}

bool Workbook::save(QString *error)
{
    return saveAs(m_path, error);
}

// Builds the new package in memory first and writes the file last, so a failure in the archive
// leaves the disk untouched. The reason goes to m_error and, when not null, to `error`.
bool Workbook::saveAs(const QString &path, QString *error)
{
    auto fail = [&](const QString &why) {
        m_error = u"Impossibile salvare la cartella di lavoro %1: %2"_s.arg(fileName(path), why);
        if (error)
            *error = m_error;
        return false;
    };
    // Without changes these bytes are written as they were read, with no pass through libzip.
    QByteArray out = m_file;
    bool changed = false;
    for (const auto &s : m_sheets)
        changed = changed || (s && s->modified());
    const bool newStyles = m_styles && m_styles->modified;
    if (changed || newStyles) {
        ZipArchive z(m_file);
        if (!z.ok())
            return fail(z.error);
        std::deque<DeflatedPart> parts; // alive until the archive is written
        // The entry's data replaced; false with the archive's error.
        auto replace = [&](const QString &name, const QByteArray &data) {
            // Only a part that is already in the package can be replaced; a missing name makes the
            // save fail.
            const zip_int64_t idx = zip_name_locate(z.archive, name.toUtf8().constData(), 0);
            if (idx < 0)
                return false;
            // libzip keeps the address of the part until the archive is written. A deque does not
            // move its elements when one is added at the end, as a vector could.
            DeflatedPart &part = parts.emplace_back(data);
            if (!part.ok()) {
                // The failure was zlib's and the archive knows nothing of it; the error is set by
                // hand so that archiveError() has something to tell.
                zip_error_set(zip_get_error(z.archive), ZIP_ER_INTERNAL, 0);
                return false;
            }
            zip_source_t *src = zip_source_function(z.archive, &DeflatedPart::callback, &part);
            if (!src)
                return false;
            // On success the archive owns the source; on failure it is still ours and must be
            // freed.
            if (zip_file_replace(z.archive, zip_uint64_t(idx), src, 0) != 0) {
                zip_source_free(src);
                return false;
            }
            return true;
        };
        for (const auto &s : m_sheets) {
            if (s && s->modified() && !replace(s->m_entry, s->xml().toUtf8()))
                return fail(z.archiveError());
        }
        if (newStyles && !replace(m_stylesPart, m_styles->xml().toUtf8()))
            return fail(z.archiveError());
        // The calculation chain lists the formula cells: one that lists a
        // cell without a formula makes Excel "repair" the workbook.
        QSet<QPair<QString, QString>> removed;
        // Paired with the sheetId rather than the position, because that is what the chain's "i"
        // holds.
        for (size_t k = 0; k < m_sheets.size(); ++k)
            if (m_sheets[k] && m_sheets[k]->modified())
                for (const QString &ref : std::as_const(m_sheets[k]->m_formulasRemoved))
                    removed.insert({m_sheetIds.value(int(k)), ref});
        if (const auto chain = removed.isEmpty() ? std::nullopt : calcChainWithout(removed)) {
            bool ok = true;
            if (!chain->isEmpty()) {
                ok = replace(m_calcChain, *chain);
            } else {
                // No formula left in it: the chain goes, with its mentions.
                const zip_int64_t idx = zip_name_locate(z.archive, m_calcChain.toUtf8().constData(), 0);
                ok = idx >= 0 && zip_delete(z.archive, zip_uint64_t(idx)) == 0;
                // The content types and the workbook's relationships both name the chain, and must
                // not go on naming a part that is no longer there.
                QString types = QString::fromUtf8(entry(u"[Content_Types].xml"_s));
                types.remove(QRegularExpression(uR"(<Override\b[^>]*PartName="/%1"[^>]*/>)"_s.arg(
                    QRegularExpression::escape(m_calcChain))));
                QString rels = QString::fromUtf8(entry(m_workbookRels));
                rels.remove(QRegularExpression(uR"(<Relationship\b[^>]*/calcChain"[^>]*/>)"_s));
                ok = ok && replace(u"[Content_Types].xml"_s, types.toUtf8()) && replace(m_workbookRels, rels.toUtf8());
            }
            if (!ok)
                return fail(z.archiveError());
        }
        // The parts are read during this call, so they must still be alive here.
        const auto bytes = z.finish();
        if (!bytes)
            return fail(z.error);
        out = *bytes;
    }
    QString why;
    if (!scriviFile(path, out, &why)) {
        m_error = why;
        if (error)
            *error = why;
        return false;
    }
    // A copy saved under another path leaves m_file alone, so the next save again starts from the
    // earlier bytes and applies the sheets' changes to them.
    if (path == m_path) {
        // What is on disk now is the workbook as read from here on.
        m_file = out;
    }
    return true;
}

} // namespace tz::workbook
