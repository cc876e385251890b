#pragma once
// Positions and sizes on paper in twips (1/1440 inch, 1/20 of a point), the
// unit every layout, label and drawing of the program is written in.
#include <QRectF>

namespace tz::draw {

using Tw = int;

inline constexpr Tw TwipsPerInch = 1440;
inline constexpr Tw TwipsPerPoint = 20;
inline constexpr double TwipsPerPointD = 20.0;
// Pen widths are given in pixels of 1/96 inch, as the designers measure
// line weight: one pixel is 15 twips.
inline constexpr double TwipsPerPenPixel = 15.0;

struct TwPoint {
    Tw x = 0;
    Tw y = 0;
    bool operator==(const TwPoint &) const = default;
};

struct TwSize {
    Tw width = 0;
    Tw height = 0;
    bool operator==(const TwSize &) const = default;
};

struct TwRect {
    Tw left = 0;
    Tw top = 0;
    Tw width = 0;
    Tw height = 0;

    Tw right() const { return left + width; }
    Tw bottom() const { return top + height; }
    TwRect translated(Tw dx, Tw dy) const { return {left + dx, top + dy, width, height}; }
    QRectF toRectF() const { return QRectF(left, top, width, height); }
    bool operator==(const TwRect &) const = default;
};

// A4, the paper of every report of the mill.
inline constexpr TwSize A4Portrait{11906, 16838};
inline constexpr TwSize A4Landscape{16838, 11906};

} // namespace tz::draw
