#include "fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <cmath>
#include <memory>

namespace tz::draw {

namespace {

struct MapEntry {
    const char *windows;
    const char *installed;
    const char *fallback; // when the installed face is missing; nullptr: none needed
};

// Each Windows face of the layouts onto a Debian face with its advance
// widths, so that a caption is as wide here as in the box it was drawn for:
// - Liberation Sans, Serif, Mono (fonts-liberation) share the widths of
//   Arial, Times New Roman and Courier New, and Liberation Sans Narrow those
//   of Arial Narrow;
// - Tahoma is Wine's own face (fonts-wine, regular and bold) drawn to the
//   Windows widths; it lives in Wine's folder, outside fontconfig's, and is
//   registered with the program (registerLayoutFonts). Without it Tahoma
//   falls back to DejaVu Sans, about an eighth wider;
// - MS Sans Serif and Microsoft Sans Serif take Tahoma too, the outline
//   face Windows itself puts in MS Sans Serif's place in its dialogs and the
//   nearest to it in width: Wine's own MS Sans Serif holds only bitmaps of
//   13, 16 and 20 pixels, nothing that scales to a size in twips. Without
//   Tahoma they take Liberation Sans;
// - Carlito (fonts-crosextra-carlito) has the widths of Calibri;
// - DejaVu Sans, of the same wide humanist cut, is the nearest to Verdana;
// - the faces with no compatible Debian face (Segoe UI, Arial Rounded) take
//   Liberation Sans, whose widths are close.
const MapEntry FontMap[] = {
    {"arial", "Liberation Sans", nullptr},
    {"arial narrow", "Liberation Sans Narrow", nullptr},
    {"arial rounded mt bold", "Liberation Sans", nullptr},
    {"helvetica", "Liberation Sans", nullptr},
    {"ms sans serif", "Tahoma", "Liberation Sans"},
    {"microsoft sans serif", "Tahoma", "Liberation Sans"},
    {"segoe ui", "Liberation Sans", nullptr},
    {"calibri", "Carlito", "Liberation Sans"},
    {"tahoma", "Tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans", nullptr},
    {"times new roman", "Liberation Serif", nullptr},
    {"times", "Liberation Serif", nullptr},
    {"ms serif", "Liberation Serif", nullptr},
    {"courier new", "Liberation Mono", nullptr},
    {"courier", "Liberation Mono", nullptr},
    {"lucida console", "Liberation Mono", nullptr},
};

// Where Debian's fonts-wine keeps the faces, and the files of those the
// layouts name.
const char *const WineFontFolder = "/usr/share/wine/fonts";
const char *const WineFontFiles[] = {"tahoma.ttf", "tahomabd.ttf"};

struct Registration {
    QStringList families; // the faces the program registered itself
    QStringList missing;  // files that could not be registered
};

Registration registerOnce()
{
    Registration r;
    const QDir folder(QString::fromLatin1(WineFontFolder));
    for (const char *file : WineFontFiles) {
        const QString path = folder.filePath(QString::fromLatin1(file));
        const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
        if (id < 0) {
            r.missing << path;
            continue;
        }
        for (const QString &f : QFontDatabase::applicationFontFamilies(id))
            if (!r.families.contains(f))
                r.families << f;
    }
    if (!r.missing.isEmpty())
        qWarning("TarnoZT: Tahoma, a face of the layouts, is missing (%s; package fonts-wine): it prints as "
                 "DejaVu Sans, wider than the layouts were drawn for",
                 qPrintable(r.missing.join(QStringLiteral(", "))));
    return r;
}

const Registration &registration()
{
    static const Registration none;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return none;
    static const Registration r = registerOnce();
    return r;
}

bool installed(const QString &family)
{
    // Faces are known to a GUI application only; without one nothing is
    // measured or painted, and the face the layouts want is the answer.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    static QHash<QString, bool> known; // the faces do not change while the program runs
    auto it = known.constFind(family);
    if (it != known.constEnd())
        return *it;
    const bool has = registration().families.contains(family, Qt::CaseInsensitive)
                  || QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    known.insert(family, has);
    return has;
}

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
    // Lives as long as the program, entries included: never destroyed, so
    // no font outlives the application at exit and the entries stay
    // reachable (a static table would drop its pointers at exit and leave
    // the entries behind).
    static auto *c = new QHash<SpecKey, CachedFont *>;
    return *c;
}

CachedFont &cached(const FontSpec &spec)
{
    // Most look-ups ask for the font of the one before (the fields of a
    // band, the characters of a line): that one is kept in front of the
    // table. Entries are never removed, so the pointer stays good.
    thread_local CachedFont *last = nullptr;
    thread_local FontSpec lastSpec;
    if (last && spec == lastSpec)
        return *last;
    auto &c = cache();
    SpecKey key{spec};
    auto it = c.constFind(key);
    if (it != c.constEnd()) {
        last = *it;
        lastSpec = spec;
        return **it;
    }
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
    last = e;
    lastSpec = spec;
    return *e;
}

} // namespace

QStringList registerLayoutFonts() { return registration().families; }

QString mappedFamily(const QString &windowsFamily)
{
    const QString k = windowsFamily.trimmed().toLower();
    for (const auto &m : FontMap)
        if (k == QLatin1String(m.windows)) {
            const QString face = QString::fromLatin1(m.installed);
            return m.fallback && !installed(face) ? QString::fromLatin1(m.fallback) : face;
        }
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
    // Asked for every field a report places: compared in place, without a
    // lower-case copy of the name each time.
    using namespace Qt::StringLiterals;
    const QStringView f = QStringView(spec.family).trimmed();
    for (const QLatin1StringView name : {"code 39"_L1, "code39"_L1, "3 of 9 barcode"_L1, "free 3 of 9"_L1})
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace tz::draw
