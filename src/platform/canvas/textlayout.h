#pragma once
// Breaking a text into lines inside a box, measured at 1440 dpi. The report
// engine measures growing fields with it and every backend paints the lines
// it gives, so what was measured is what is painted.
#include "fonts.h"

#include <QString>
#include <memory>
#include <vector>

namespace tz::draw {

enum class Align { Left, Center, Right };

// A piece of a formatted text in one font.
struct TextRun {
    QString text;
    FontSpec font;
    double width = 0; // twips, as laid out
};

struct TextLine {
    QString text;
    double width = 0; // twips
    // Formatted text: the line's pieces in their fonts, and its own height
    // and ascent (the tallest font on it). Empty for a text in one font,
    // whose lines take the layout's height and ascent.
    std::vector<TextRun> runs = {};
    double height = 0;
    double ascent = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    double lineHeight = 0; // twips between baselines
    double ascent = 0;
    double lineHeightOf(const TextLine &l) const { return l.runs.empty() && l.height <= 0 ? lineHeight : l.height; }
    double ascentOf(const TextLine &l) const { return l.runs.empty() && l.height <= 0 ? ascent : l.ascent; }
    double height() const
    {
        double h = 0;
        for (const TextLine &l : lines)
            h += lineHeightOf(l);
        return h;
    }
};

// Lines break at CR alone, CR LF and LF. With wrap, a line wider than the
// width breaks after the last blank that fits (the blank is dropped), and a
// word wider than the whole width breaks between characters. Leading and
// trailing blanks are kept. Without wrap every line stays whole. A break at
// the very end closes the last line and adds no empty line.
TextLayout layoutText(const QString &text, const FontSpec &font, double width, bool wrap);

// A formatted text: paragraphs of pieces in their own fonts, broken into
// lines of the width at blanks as layoutText breaks them (a word wider
// than the width stays whole). The lines keep the pieces with their fonts;
// each is as high as its tallest font. `base` sizes the empty paragraphs.
TextLayout layoutRuns(const std::vector<std::vector<TextRun>> &paragraphs, const FontSpec &base, double width);

// Height in twips that the text needs in a box of the width.
double textHeight(const QString &text, const FontSpec &font, double width, bool wrap);

} // namespace tz::draw
