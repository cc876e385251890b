/*
 * Turns barcode data into bar positions with the zint library and remembers the results.
 * encodeBarcode is the way in: it looks in a cache kept for the life of the process and calls
 * encode only on a miss. encode strips the Code 39 framing, runs zint and reduces its rectangles
 * to sorted offsets and widths. carriesAsWritten judges Code 39 by its own character list and
 * leaves the other symbologies to encodeBarcode. Data that cannot be encoded comes back as an
 * empty BarcodeBars, not as an error.
 */
#include "barcode.h"

#include <QHash>
#include <algorithm>
#include <zint.h>

namespace tz::draw {

namespace {

int zintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code39: return BARCODE_CODE39;
    case Symbology::Codabar: return BARCODE_CODABAR;
    case Symbology::Ean13: return BARCODE_EANX;
    case Symbology::Interleaved2of5: return BARCODE_C25INTER;
    }
    return BARCODE_CODE39;
}

BarcodeBars encode(Symbology symbology, const QString &data)
{
    BarcodeBars out;
    QString d = data;
    if (symbology == Symbology::Code39) {
        // The length test keeps a lone "*" from counting as both start and stop character; it then
        // fails the test for a "*" inside the data. "**" is stripped to nothing and fails as
        // empty.
        if (d.size() >= 2 && d.startsWith(u'*') && d.endsWith(u'*'))
            d = d.mid(1, d.size() - 2);
        if (d.isEmpty() || d.contains(u'*'))
            return out;
    }
    if (d.isEmpty())
        return out;
    const QByteArray bytes = d.toUtf8();
    zint_symbol *sym = ZBarcode_Create();
    if (!sym)
        return out;
    sym->symbology = zintSymbology(symbology);
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    sym->border_width = 0;
    const int rc = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are success or warnings, so a symbol with a warning is still drawn.
    if (rc < ZINT_ERROR && ZBarcode_Buffer_Vector(sym, 0) < ZINT_ERROR && sym->vector) {
        // The vector gives one rectangle per bar (guard bars of EAN come
        // taller): keep the horizontal extent of each, in modules.
        const double scale = sym->scale > 0 ? double(sym->scale) : 1.0;
        for (const zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
            out.bars.push_back({double(r->x) / scale, double(r->width) / scale});
        // std::unique only drops neighbours, so the sort has to come first. It also puts the
        // rightmost bar last, which the total width relies on.
        std::sort(out.bars.begin(), out.bars.end(), [](const Bar &a, const Bar &b) { return a.x < b.x; });
        out.bars.erase(std::unique(out.bars.begin(), out.bars.end(),
                                   [](const Bar &a, const Bar &b) { return a.x == b.x; }),
                       out.bars.end());
        if (!out.bars.empty()) {
            // Shifts the symbol so that its first bar starts at 0: bars at 10 and 13, each 1 wide,
            // become 0 and 3, with a total width of 4.
            const double x0 = out.bars.front().x;
            for (Bar &b : out.bars)
                b.x -= x0;
            out.totalWidth = out.bars.back().x + out.bars.back().width;
        }
    }
    // Frees the vector together with the symbol, so the bars must have been copied out by now.
    ZBarcode_Delete(sym);
    return out;
}

} // namespace

bool carriesAsWritten(Symbology symbology, const QString &data)
{
    if (symbology != Symbology::Code39)
        return !encodeBarcode(symbology, data).isEmpty();
    QStringView d(data);
    if (d.size() >= 2 && d.startsWith(u'*') && d.endsWith(u'*'))
        d = d.mid(1, d.size() - 2);
    if (d.isEmpty())
        return false;
    for (QChar c : d) {
        const bool digit = c >= u'0' && c <= u'9', capital = c >= u'A' && c <= u'Z';
        // An inner "*" is not in this list, so "*A*B*" is refused here just as encode refuses it.
        if (!digit && !capital && !QStringView(u" -.$/+%").contains(c))
            return false;
    }
    return true;
}

BarcodeBars encodeBarcode(Symbology symbology, const QString &data)
{
    // Reports print the same few codes on every page: keep them.
    static QHash<QString, BarcodeBars> cache;
    // The number never contains "|", so equal data in two symbologies gets two different keys.
    const QString key = QString::number(int(symbology)) + u'|' + data;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    BarcodeBars b = encode(symbology, data);
    // The cache is emptied as a whole once it holds 2001 entries. Results are returned by value,
    // so clearing it leaves earlier ones intact. Empty results are kept too, which spares a second
    // attempt at bad data.
    if (cache.size() > 2000)
        cache.clear();
    cache.insert(key, b);
    return b;
}

} // namespace tz::draw
