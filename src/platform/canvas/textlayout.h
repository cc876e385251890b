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

struct TextLine {
    QString text;
    double width = 0; // twips
};

struct TextLayout {
    std::vector<TextLine> lines;
    double lineHeight = 0; // twips between baselines
    double ascent = 0;
    double height() const { return lineHeight * double(lines.size()); }
};

// Lines break at CR alone, CR LF and LF. With wrap, a line wider than the
// width breaks after the last blank that fits (the blank is dropped), and a
// word wider than the whole width breaks between characters. Leading and
// trailing blanks are kept. Without wrap every line stays whole. A break at
// the very end closes the last line and adds no empty line.
TextLayout layoutText(const QString &text, const FontSpec &font, double width, bool wrap);

// Height in twips that the text needs in a box of the width.
double textHeight(const QString &text, const FontSpec &font, double width, bool wrap);

} // namespace tz::draw
