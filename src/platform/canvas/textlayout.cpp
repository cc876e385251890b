#include "textlayout.h"

namespace tz::draw {

namespace {

// Splits one paragraph (no line breaks inside) into lines of the width.
void wrapParagraph(const QString &para, const FontSpec &font, double width, std::vector<TextLine> &out)
{
    const double full = textWidth(font, para);
    if (full <= width + 0.5 || para.isEmpty()) {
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
            if (w + cw > width + 0.5 && end > start)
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

double textHeight(const QString &text, const FontSpec &font, double width, bool wrap)
{
    return layoutText(text, font, width, wrap).height();
}

} // namespace tz::draw
