#include "textlayout.h"

#include <algorithm>

namespace tz::draw {

namespace {

// How much wider than its box a line may measure and still stand whole: one
// dot of a 600-dpi printer. The layouts were fitted on Windows, which
// measured each character in whole printer dots; the same text measured
// here in fractions of a twip can come out a hair wider than the box it
// filled there, and would lose its last character to a second line.
constexpr double FitSlack = 2.4;

// Splits one paragraph (no line breaks inside) into lines of the width.
void wrapParagraph(const QString &para, const FontSpec &font, double width, std::vector<TextLine> &out)
{
    const double full = textWidth(font, para);
    if (full <= width + FitSlack || para.isEmpty()) {
        out.push_back({para, full});
        return;
    }
    int start = 0;
    const int n = int(para.size());
    while (start < n) {
        // Longest prefix from start that fits.
        double w = 0;
        int end = start;
        int lastBlank = -1;
        while (end < n) {
            const double cw = textWidth(font, QStringView(&para.constData()[end], 1));
            if (w + cw > width + FitSlack && end > start)
                break;
            if (para.at(end) == u' ')
                lastBlank = end;
            w += cw;
            ++end;
        }
        if (end >= n) {
            const QString rest = para.mid(start);
            out.push_back({rest, textWidth(font, rest)});
            break;
        }
        int cut = end;
        int next = end;
        if (para.at(end) == u' ') { // the line ends right before a blank
            cut = end;
            next = end + 1;
        } else if (lastBlank > start) { // break at the last blank, dropping it
            cut = lastBlank;
            next = lastBlank + 1;
        }
        const QString line = para.mid(start, cut - start);
        out.push_back({line, textWidth(font, line)});
        start = next;
    }
}

} // namespace

TextLayout layoutText(const QString &text, const FontSpec &font, double width, bool wrap)
{
    const QFontMetricsF &fm = fontMetrics(font);
    TextLayout t;
    t.lineHeight = fm.height();
    t.ascent = fm.ascent();
    // Fast path: one line without breaks.
    bool hasBreak = false;
    for (QChar c : text)
        if (c == u'\r' || c == u'\n') {
            hasBreak = true;
            break;
        }
    if (!hasBreak) {
        if (wrap)
            wrapParagraph(text, font, width, t.lines);
        else
            t.lines.push_back({text, textWidth(font, text)});
        return t;
    }
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i <= n; ++i) {
        if (i == n && start == n && n > 0) {
            t.lines.push_back({QString(), 0});
            break;
        }
        if (i < n && text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        const QString para = text.mid(start, i - start);
        if (wrap)
            wrapParagraph(para, font, width, t.lines);
        else
            t.lines.push_back({para, textWidth(font, para)});
        if (i < n && text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A final break ends the last line; it does not open an empty one.
    if (t.lines.size() > 1 && t.lines.back().text.isEmpty()
        && (text.endsWith(u'\r') || text.endsWith(u'\n')))
        t.lines.pop_back();
    return t;
}

namespace {

// Adjacent pieces in one font become one piece.
void appendRun(std::vector<TextRun> &line, const TextRun &r)
{
    if (!line.empty() && line.back().font == r.font) {
        line.back().text += r.text;
        line.back().width += r.width;
    } else {
        line.push_back(r);
    }
}

TextLine closeRunLine(std::vector<TextRun> runs, const FontSpec &base)
{
    // Trailing blanks do not count at a break.
    while (!runs.empty()) {
        TextRun &last = runs.back();
        int n = int(last.text.size());
        while (n > 0 && last.text.at(n - 1) == u' ')
            --n;
        if (n == int(last.text.size()))
            break;
        last.text.truncate(n);
        last.width = textWidth(last.font, last.text);
        if (n > 0)
            break;
        runs.pop_back();
    }
    TextLine line;
    const QFontMetricsF &fb = fontMetrics(base);
    line.height = runs.empty() ? fb.height() : 0;
    line.ascent = runs.empty() ? fb.ascent() : 0;
    for (const TextRun &r : runs) {
        const QFontMetricsF &fm = fontMetrics(r.font);
        line.height = std::max(line.height, fm.height());
        line.ascent = std::max(line.ascent, fm.ascent());
        line.text += r.text;
        line.width += r.width;
    }
    line.runs = std::move(runs);
    if (line.runs.empty())
        line.runs.push_back({QString(), base, 0});
    return line;
}

} // namespace

TextLayout layoutRuns(const std::vector<std::vector<TextRun>> &paragraphs, const FontSpec &base, double width)
{
    TextLayout t;
    const QFontMetricsF &fb = fontMetrics(base);
    t.lineHeight = fb.height();
    t.ascent = fb.ascent();
    for (const std::vector<TextRun> &para : paragraphs) {
        std::vector<TextRun> line;
        double w = 0;
        bool contenuto = false; // the line holds more than blanks
        bool aCapo = false;     // the line began at a break: its leading blanks go
        for (const TextRun &run : para) {
            // Words and blanks, each whole.
            int i = 0;
            const int n = int(run.text.size());
            while (i < n) {
                const bool blank = run.text.at(i) == u' ';
                int j = i;
                while (j < n && (run.text.at(j) == u' ') == blank)
                    ++j;
                const QString pezzo = run.text.mid(i, j - i);
                i = j;
                const double pw = textWidth(run.font, pezzo);
                if (!blank && contenuto && w + pw > width + FitSlack) {
                    t.lines.push_back(closeRunLine(std::move(line), base));
                    line.clear();
                    w = 0;
                    contenuto = false;
                    aCapo = true;
                }
                if (blank && aCapo && !contenuto)
                    continue;
                appendRun(line, {pezzo, run.font, pw});
                w += pw;
                contenuto = contenuto || !blank;
            }
        }
        t.lines.push_back(closeRunLine(std::move(line), base));
    }
    return t;
}

double textHeight(const QString &text, const FontSpec &font, double width, bool wrap)
{
    return layoutText(text, font, width, wrap).height();
}

} // namespace tz::draw
