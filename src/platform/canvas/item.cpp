#include "item.h"

#include <algorithm>

namespace tz::draw {

std::shared_ptr<const TextLayout> itemLayout(const Item &item, TwSize paper)
{
    if (item.layout)
        return item.layout;
    const double w = item.angle == 0 ? item.box.width : textFrame(item, paper).width;
    return std::make_shared<TextLayout>(layoutText(item.text, item.font, w, item.wrap));
}

TextFrame textFrame(const Item &item, TwSize paper)
{
    TwRect b = item.box;
    TextFrame f;
    const int a = ((item.angle % 3600) + 3600) % 3600;
    if (a == 0) {
        f.originX = b.left;
        f.originY = b.top;
        f.width = b.width;
        f.height = b.height;
        return f;
    }
    // A turned text box may be given far larger than the paper (a strip
    // along the margin "as long as possible"): keep the part on the paper.
    if (paper.width > 0 && paper.height > 0) {
        const Tw l = std::max(0, b.left), t = std::max(0, b.top);
        const Tw r = std::min(paper.width, b.right()), btm = std::min(paper.height, b.bottom());
        if (r > l && btm > t)
            b = {l, t, r - l, btm - t};
    }
    switch (a) {
    case 900: // upward: starts at the bottom-left corner
        f.originX = b.left;
        f.originY = b.bottom();
        f.rotation = -90;
        f.width = b.height;
        f.height = b.width;
        break;
    case 2700: // downward: starts at the top-right corner
        f.originX = b.right();
        f.originY = b.top;
        f.rotation = 90;
        f.width = b.height;
        f.height = b.width;
        break;
    case 1800:
        f.originX = b.right();
        f.originY = b.bottom();
        f.rotation = 180;
        f.width = b.width;
        f.height = b.height;
        break;
    default:
        f.originX = b.left;
        f.originY = b.bottom();
        f.rotation = -a / 10.0;
        f.width = b.width;
        f.height = b.height;
        break;
    }
    return f;
}

} // namespace tz::draw
