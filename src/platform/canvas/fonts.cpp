#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <cmath>
#include <memory>

namespace tz::draw {

namespace {

struct MapEntry {
    const char *windows;
    const char *installed;
};

// Liberation faces share the advance widths of the Windows core fonts;
// DejaVu Sans stands for the Verdana family (Tahoma, Verdana).
const MapEntry FontMap[] = {
    {"arial", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"arial rounded mt bold", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"segoe ui", "Liberation Sans"},
    {"calibri", "Liberation Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"lucida console", "Liberation Mono"},
};

struct SpecKey {
    FontSpec spec;
    bool operator==(const SpecKey &o) const { return spec == o.spec; }
};

size_t qHash(const SpecKey &k, size_t seed = 0)
{
    const int flags = int(k.spec.bold) | int(k.spec.italic) << 1 | int(k.spec.underline) << 2
                    | int(k.spec.strikeout) << 3;
    return qHashMulti(seed, k.spec.family, qRound(k.spec.size * 100), flags);
}

struct CachedFont {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
    double latin1[256];
};

QHash<SpecKey, CachedFont *> &cache()
{
    static QHash<SpecKey, CachedFont *> c; // lives as long as the program
    return c;
}

CachedFont &cached(const FontSpec &spec)
{
    auto &c = cache();
    SpecKey key{spec};
    auto it = c.constFind(key);
    if (it != c.constEnd())
        return **it;
    auto *e = new CachedFont;
    QFont f(mappedFamily(spec.family));
    f.setFamilies({mappedFamily(spec.family), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(std::max(1, int(std::lround(spec.size * TwipsPerPointD))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeout);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
    e->font = f;
    e->metrics = std::make_unique<QFontMetricsF>(f);
    for (int ch = 0; ch < 256; ++ch)
        e->latin1[ch] = e->metrics->horizontalAdvance(QChar(ch));
    c.insert(key, e);
    return *e;
}

} // namespace

QString mappedFamily(const QString &windowsFamily)
{
    const QString k = windowsFamily.trimmed().toLower();
    for (const auto &m : FontMap)
        if (k == QLatin1String(m.windows))
            return QString::fromLatin1(m.installed);
    if (k.startsWith(u"liberation") || k.startsWith(u"dejavu"))
        return windowsFamily.trimmed();
    return QStringLiteral("Liberation Sans");
}

const QFont &qtFont(const FontSpec &spec) { return cached(spec).font; }

const QFontMetricsF &fontMetrics(const FontSpec &spec) { return *cached(spec).metrics; }

double textWidth(const FontSpec &spec, QStringView text)
{
    const CachedFont &c = cached(spec);
    double w = 0;
    for (QChar ch : text) {
        if (ch.unicode() > 0xFF)
            return c.metrics->horizontalAdvance(text.toString());
        w += c.latin1[ch.unicode()];
    }
    return w;
}

bool isCode39Font(const FontSpec &spec)
{
    const QString f = spec.family.trimmed().toLower();
    return f == u"code 39" || f == u"code39" || f == u"3 of 9 barcode" || f == u"free 3 of 9";
}

} // namespace tz::draw
