#pragma once
// Fonts of the drawing surface. Layouts name the Windows faces they were
// drawn with (Arial, Tahoma, Times New Roman, Courier New); each maps onto an
// installed metric-compatible face, so that a text is as wide here as it was
// there. Text is always measured at a fixed resolution of 1440 dots per inch
// (one dot a twip), never at the screen's, so output does not depend on the
// workstation.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "geometry.h"

namespace tz::draw {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10;          // points; fractions such as 8.5 allowed
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontSpec &) const = default;
};

// The installed face that stands for a Windows face name ("Arial" ->
// "Liberation Sans", "Tahoma" -> Wine's "Tahoma", "Calibri" -> "Carlito");
// unknown names fall back to Liberation Sans. A compatible face that is not
// installed gives way to the nearest one there is ("Tahoma" -> "DejaVu
// Sans"), so a workstation without it still prints, only wider.
QString mappedFamily(const QString &windowsFamily);

// Registers the faces the program brings in itself (Wine's Tahoma, regular
// and bold, which lives outside fontconfig's folders), once; later calls
// do nothing. The program calls it at start-up, and every font of the
// drawing surface is made after it. Gives the faces registered; a missing
// file is logged once, naming the package.
QStringList registerLayoutFonts();

// The font with its size in twips as pixel size: painted on a device whose
// unit is a twip, or through a painter scaled to twips. Cached.
const QFont &qtFont(const FontSpec &spec);
// Metrics of that font at 1440 dpi (values in twips). Cached.
const QFontMetricsF &fontMetrics(const FontSpec &spec);

// Width in twips of a text on one line: the sum of the characters'
// advances (kerning is off), read from a per-font table for the Latin-1
// characters; texts with other characters are shaped whole.
double textWidth(const FontSpec &spec, QStringView text);

// True when the font description names the barcode font that reports print Code 39 in.
bool isCode39Font(const FontSpec &spec);

} // namespace tz::draw
