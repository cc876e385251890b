/*
 * Sends a finished document to a painter, a PDF file, a printer or a spreadsheet. PDF and print
 * share one loop that replays each page's items on a canvas over the device. The spreadsheet has
 * no pages to replay: it keeps only the upright text, derives rows and columns from the text
 * positions, and writes numbers as real numbers where that loses nothing. Both file exports build
 * their result away from the target and put it in place as the last step, so an earlier failure
 * does not touch the target.
 */
#include "backends.h"

#include "platform/canvas/canvas.h"
#include "platform/filewrite.h"
#include "platform/regional.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <xlsxwriter.h>

namespace tz::rpt {

// Pages count from 1; a number outside the document paints nothing and reports nothing.
void paintPage(const Document &doc, int page, QPainter &painter)
{
    if (page < 1 || page > doc.pageCount())
        return;
    draw::paintPage(painter, doc.pages[size_t(page - 1)]);
}

namespace {

bool paintAll(const Document &doc, QPaintDevice *device, QString *error)
{
    draw::PainterCanvas canvas(device);
    for (const draw::Page &page : doc.pages) {
        canvas.newPage(page.paper);
        // Tested after each newPage(), before any item is drawn, so a device that cannot start or
        // continue ends the run with an error. `error` may be null.
        if (!canvas.isActive()) {
            if (error)
                *error = QStringLiteral("impossibile scrivere sul dispositivo di stampa");
            return false;
        }
        for (const draw::Item &it : page.items)
            canvas.draw(it);
    }
    canvas.endDocument();
    return true;
}

} // namespace

bool exportPdf(const Document &doc, const QString &path, QString *error)
{
    // Drawn into memory, then written beside the path and renamed over it
    // once whole: a reader (the customer portal, a mail) never sees half a
    // file, and a failed run leaves the file that was there.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = true;
    {
        // The writer lives in its own block so that it is destroyed, and has finished with the
        // buffer, before `bytes` goes to the file.
        QPdfWriter writer(&buffer);
        writer.setResolution(draw::TwipsPerInch);
        writer.setCreator(QStringLiteral("TarnoZT"));
        writer.setTitle(doc.documentName.isEmpty() ? doc.caption : doc.documentName);
        if (doc.pages.empty()) {
            // A document without pages still gives a valid (blank) file.
            QPainter p;
            // The paper has to be set before begin(), which opens the first page with it.
            draw::setDevicePaper(writer, draw::A4Portrait);
            ok = p.begin(&writer);
            if (ok)
                p.end();
            else if (error)
                *error = QStringLiteral("impossibile scrivere il file PDF");
        } else {
            ok = paintAll(doc, &writer, error);
        }
    }
    if (!ok)
        return false;
    return scriviFile(path, bytes, error);
}

bool printDocument(const Document &doc, QPrinter &printer, QString *error)
{
    // Nothing to print counts as success, and no job is started.
    if (doc.pages.empty())
        return true;
    // Puts the origin at the corner of the paper instead of the printable area, so item positions
    // are measured from the sheet's edge.
    printer.setFullPage(true);
    printer.setDocName(doc.documentName.isEmpty() ? doc.caption : doc.documentName);
    return paintAll(doc, &printer, error);
}

QPrinter &currentPrinter()
{
    // Created on the first call and kept until the program ends, so settings made through the
    // reference remain for later callers. That first call needs the application object to exist
    // already.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

namespace {

// Text that reads as a number and would not lose anything as one: not a
// code with leading zeros ("0012"), not a text with letters.
bool numericCell(const QString &text, double *value, int *decimals)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !regional::readsAsNumber(t))
        return false;
    // Only a minus is taken off before looking for leading zeros. "0" and "0,5" stay numbers;
    // "0012" stays text and keeps its zeros.
    const QString digits = t.startsWith(u'-') ? t.mid(1) : t;
    if (digits.size() > 1 && digits.startsWith(u'0') && !digits.startsWith(QLatin1String("0,")))
        return false;
    // An "e" reads as an exponent, so a code like "12E3" would turn into 12000.
    if (t.contains(u'e', Qt::CaseInsensitive))
        return false;
    const auto v = regional::parseNumber(t);
    if (!v)
        return false;
    *value = *v;
    // Counts what follows the comma, to choose the cell's format later: "1.234,50" has 8
    // characters with the comma at index 5, so 8 - 5 - 1 = 2.
    const int comma = int(t.indexOf(regional::DecimalSeparator));
    *decimals = comma < 0 ? 0 : int(t.size()) - comma - 1;
    return true;
}

// Positions closer than this fall into one column or row.
constexpr int Snap = 60;

std::vector<int> clusters(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    std::vector<int> out;
    // Each value is compared with the start of the group, not with its neighbour, so a group
    // cannot creep along: 100, 150 and 170 give the starts 100 and 170, because 170 is 70 away
    // from 100.
    for (int x : v)
        if (out.empty() || x - out.back() > Snap)
            out.push_back(x);
    return out;
}

int clusterOf(const std::vector<int> &c, int x)
{
    auto it = std::upper_bound(c.begin(), c.end(), x + Snap);
    int idx = int(it - c.begin()) - 1;
    // A position left of the first start by more than Snap still gets index 0.
    return std::max(0, idx);
}

} // namespace

std::vector<SheetCell> spreadsheetCells(const Document &doc)
{
    auto textItem = [](const draw::Item &it) {
        return it.kind == draw::Item::Kind::Text && it.angle == 0 && !it.text.trimmed().isEmpty();
    };
    // Columns come from the text of all pages together, so one left position means the same column
    // throughout the sheet. Rows are worked out page by page below.
    std::vector<int> lefts;
    for (const draw::Page &p : doc.pages)
        for (const draw::Item &it : p.items)
            if (textItem(it))
                lefts.push_back(it.box.left);
    const std::vector<int> cols = clusters(lefts);

    // Cells: row -> column -> text.
    std::map<int, std::map<int, QString>> cells;
    int rowBase = 0;
    for (const draw::Page &p : doc.pages) {
        std::vector<int> tops;
        for (const draw::Item &it : p.items)
            if (textItem(it))
                tops.push_back(it.box.top);
        const std::vector<int> rows = clusters(tops);
        for (const draw::Item &it : p.items) {
            if (!textItem(it))
                continue;
            const int r = rowBase + clusterOf(rows, it.box.top);
            const int c = clusterOf(cols, it.box.left);
            QString text = it.text;
            // The pair goes first; otherwise "\r\n" would end up as two line breaks.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(u'\r', u'\n');
            // Texts that land in the same cell are joined with a blank, in the order the page
            // holds them, so none overwrites another.
            QString &cell = cells[r][c];
            cell = cell.isEmpty() ? text : cell + u' ' + text;
        }
        // Puts the next page below this one: after a first page of 10 rows the second starts at
        // row index 10. A page without text adds no rows.
        rowBase += int(rows.size());
    }

    // The maps are ordered, so cells come out by row and then by column.
    std::vector<SheetCell> out;
    for (const auto &[r, row] : cells)
        for (const auto &[c, text] : row)
            out.push_back({r, c, text});
    return out;
}

bool exportSpreadsheet(const Document &doc, const QString &pathIn, QString *error, QString *writtenPath)
{
    QString path = pathIn;
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        path += u'x';
    // Set before any work is done, so the caller has the adjusted name even when the export fails.
    if (writtenPath)
        *writtenPath = path;

    const std::vector<SheetCell> cells = spreadsheetCells(doc);
    // Repeats the text filter and clustering of spreadsheetCells() to get the column positions for
    // the widths. The two must stay alike, or the widths would belong to other columns than the
    // cells.
    std::vector<int> lefts;
    for (const draw::Page &p : doc.pages)
        for (const draw::Item &it : p.items)
            if (it.kind == draw::Item::Kind::Text && it.angle == 0 && !it.text.trimmed().isEmpty())
                lefts.push_back(it.box.left);
    const std::vector<int> cols = clusters(lefts);
    // The library writes the workbook under a name of its own, outside the
    // target's folder; the bytes then reach the target the one safe way.
    QTemporaryDir temporanea;
    if (!temporanea.isValid()) {
        if (error)
            *error = QStringLiteral("impossibile creare il file temporaneo (%1)").arg(temporanea.errorString());
        return false;
    }
    const QString provvisorio = temporanea.filePath(QStringLiteral("foglio.xlsx"));
    lxw_workbook *wb = workbook_new(QFile::encodeName(provvisorio).constData());
    if (!wb) {
        if (error)
            *error = QStringLiteral("impossibile creare il file");
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *fmt2 = workbook_add_format(wb);
    // Format codes take "," for thousands and "." for decimals whatever the locale; the
    // spreadsheet program shows them with the user's own separators.
    format_set_num_format(fmt2, "#,##0.00");
    lxw_format *fmtN = workbook_add_format(wb);
    format_set_num_format(fmtN, "#,##0.####");
    for (size_t c = 0; c < cols.size(); ++c) {
        // A column is as wide as the gap to the next one: 1050 twips give 10 characters. The last
        // has no neighbour and takes 1500, about 14.
        const int w = c + 1 < cols.size() ? cols[c + 1] - cols[c] : 1500;
        // Excel measures columns in characters of about 105 twips.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp(w / 105.0, 2.0, 80.0), nullptr);
    }
    for (const SheetCell &cell : cells) {
            const int r = cell.row, c = cell.column;
            const QString &text = cell.text;
            double v = 0;
            int decimals = 0;
            if (numericCell(text, &v, &decimals)) {
                // Whole numbers get no format and show without thousands separators; two decimals
                // keep both, even when zero; other counts show up to four.
                lxw_format *f = decimals == 0 ? nullptr : decimals == 2 ? fmt2 : fmtN;
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v, f);
            } else {
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
            }
        }
    // Closing is what writes the file, and it also frees the workbook with its sheet and formats,
    // so none of them may be used after this.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    // Has to happen before the return, since the temporary folder and the workbook in it are
    // deleted when `temporanea` goes out of scope.
    return copiaFile(provvisorio, path, error);
}

} // namespace tz::rpt
