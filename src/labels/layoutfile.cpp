#include "layoutfile.h"
#include "demoetichette.h"
#include "mappadifetti.h"

#include "core/formattazione.h"
#include "core/settings.h"
#include "quality/norme_scelte.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tz::labels {

using namespace Qt::StringLiterals;

namespace {

bool layoutSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool layoutIsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "&H1F" / "&O17": the digits after the prefix, as far as they go.
double layoutRadixNumber(QStringView text, qsizetype i, int base)
{
    double v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (layoutSkipped(c))
            continue;
        int d = -1;
        if (layoutIsDigit(c))
            d = c.unicode() - u'0';
        else if (base == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
            d = c.toUpper().unicode() - u'A' + 10;
        if (d < 0 || d >= base)
            break;
        v = v * base + d;
    }
    return v;
}

} // namespace

double val(QStringView text)
{
    qsizetype i = 0;
    auto skip = [&] {
        while (i < text.size() && layoutSkipped(text[i]))
            ++i;
    };
    skip();
    if (i + 1 < text.size() && text[i] == u'&') {
        const QChar k = text[i + 1].toUpper();
        if (k == u'H')
            return layoutRadixNumber(text, i + 2, 16);
        if (k == u'O')
            return layoutRadixNumber(text, i + 2, 8);
        return 0;
    }
    // Most layout values are plain whole numbers of a few digits: counted
    // here exactly (below 10^15 a double holds every whole number), with no
    // text built and parsed. Anything else goes the long way below.
    {
        qsizetype j = i;
        bool negative = false;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) {
            negative = text[j] == u'-';
            ++j;
        }
        double whole = 0;
        int count = 0;
        for (; j < text.size() && count <= 15; ++j) {
            const QChar c = text[j];
            if (layoutSkipped(c))
                continue;
            if (!layoutIsDigit(c))
                break;
            whole = whole * 10 + (c.unicode() - u'0');
            ++count;
        }
        const QChar stop = j < text.size() ? text[j].toUpper() : QChar();
        if (count > 0 && count <= 15 && stop != u'.' && stop != u'E' && stop != u'D' && !layoutIsDigit(stop))
            return negative ? -whole : whole;
    }
    QString digits;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            digits += u'-';
        ++i;
    }
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (layoutSkipped(c))
            continue;
        if (layoutIsDigit(c)) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    if (!any)
        return 0.0;
    // The exponent: E or D, an optional sign, at least one digit.
    if (i < text.size() && (text[i].toUpper() == u'E' || text[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exp;
        while (j < text.size() && layoutSkipped(text[j]))
            ++j;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) {
            exp += text[j];
            ++j;
        }
        bool expDigits = false;
        for (; j < text.size(); ++j) {
            if (layoutSkipped(text[j]))
                continue;
            if (!layoutIsDigit(text[j]))
                break;
            exp += text[j];
            expDigits = true;
        }
        if (expDigits)
            digits += u'e' + exp;
    }
    return digits.toDouble();
}

std::optional<qint32> toLong(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5)
        r = 2.0 * std::round(v / 2.0);
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

qint32 valLong(QStringView text)
{
    return toLong(val(text)).value_or(0);
}

QString linguaSuffix(Lingua lingua)
{
    switch (lingua) {
    case Lingua::Inglese:
        return u"i"_s;
    case Lingua::Francese:
        return u"f"_s;
    case Lingua::Tedesco:
        return u"t"_s;
    case Lingua::Italiano:
        break;
    }
    return {};
}

QString layoutSectionName(int number)
{
    return u"Etichetta"_s + QString::number(number);
}

QString numberedKey(const QString &prefix, int n)
{
    return prefix + u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

QString fieldKey(const QString &prefix, int field)
{
    return prefix + u"%1"_s.arg(field, field < 100 ? 2 : 3, 10, QChar(u'0'));
}

QString repeatKey(const QString &prefix, int field)
{
    return prefix + QString::number(field);
}

CaptionLine parseCaptionLine(const QString &line)
{
    CaptionLine c;
    c.size = val(QStringView(line).mid(0, 2));
    c.bold = line.mid(2, 1) == u"B";
    c.x = valLong(QStringView(line).mid(3, 5));
    c.y = val(QStringView(line).mid(9, 5));
    c.text = line.mid(15, 200).trimmed();
    return c;
}

BoxLine parseBoxLine(const QString &line)
{
    const QString t = line.trimmed();
    BoxLine b;
    b.width = val(QStringView(t).mid(0, 2));
    b.x1 = valLong(QStringView(t).mid(3, 5));
    b.y1 = val(QStringView(t).mid(9, 5));
    b.x2 = val(QStringView(t).mid(15, 5));
    b.y2 = val(QStringView(t).mid(21, 5));
    return b;
}

LayoutFile::LayoutFile(QString path)
    : m_path(std::move(path))
    , m_fixedPath(!m_path.isEmpty())
{
}

LayoutFile &LayoutFile::program()
{
    static LayoutFile file;
    file.refresh();
    return file;
}

bool LayoutFile::refresh()
{
    const QString path = m_fixedPath ? m_path : resolveIniPath(fileName());
    const QFileInfo fi(path);
    // Whatever stands at the path is the file, a folder too (a share
    // mounted in its place): opened, it is told as not read, never taken
    // for a file without layouts.
    const bool exists = fi.exists();
    const qint64 size = exists ? fi.size() : -1;
    const QDateTime mtime = exists ? fi.lastModified() : QDateTime();
    if (m_parsed && path == m_parsedPath && exists == m_exists && size == m_size && mtime == m_mtime)
        return false;
    QByteArray content;
    QString errore;
    if (exists) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            errore = f.errorString();
        } else {
            content = f.readAll();
            if (f.error() != QFileDevice::NoError)
                errore = f.errorString();
        }
    }
    m_erroreLettura = errore;
    // A file that is there but could not be read is no file without
    // layouts: nothing of it is kept, and the next refresh reads it again,
    // though a lock that is let go leaves its size and time as they were.
    m_content = ProfileFile::parseAll(errore.isEmpty() ? content : QByteArray());
    {
        const QMutexLocker lock(&m_lookupLock);
        m_lookups.clear();
    }
    m_parsed = errore.isEmpty();
    m_parsedPath = path;
    m_exists = exists;
    m_size = size;
    m_mtime = mtime;
    ++m_parseCount;
    return true;
}

QString LayoutFile::value(const QString &section, const QString &key) const
{
    // A label reads its layout's keys by the same spellings again and
    // again: each spelling is looked up through the settings-file rules
    // once per parse and kept.
    const QMutexLocker lock(&m_lookupLock);
    QHash<QString, QString> &keys = m_lookups[section];
    const auto it = keys.constFind(key);
    if (it != keys.cend())
        return *it;
    return *keys.insert(key, m_content.value(section, key));
}

bool LayoutFile::hasSection(const QString &section) const
{
    return m_content.hasSection(section);
}

int LayoutFile::highestLayout() const
{
    return valLong(value(u"Generale"_s, u"Numero"_s));
}

QList<int> LayoutSection::placedFields() const
{
    QList<int> out;
    for (const QString &k : m_file->keys(m_section)) {
        if (!k.startsWith(u"campop_xx"_s) && !k.startsWith(u"campop_yy"_s))
            continue;
        const QStringView digits = QStringView(k).mid(9);
        bool ok = false;
        const int n = digits.toInt(&ok);
        // Two digits below 100, three from 100: the name the field reads.
        if (ok && n >= 0 && n <= 999 && fieldKey(u"x"_s, n).mid(1) == digits && !out.contains(n))
            out << n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QList<int> LayoutSection::repeatedFields() const
{
    QList<int> out;
    for (const QString &k : m_file->keys(m_section)) {
        if (!k.startsWith(u"ripdcampo"_s))
            continue;
        const QStringView digits = QStringView(k).mid(9);
        bool ok = false;
        const int n = digits.toInt(&ok);
        // The field number as it stands, no zeros in front: the name read.
        if (ok && n >= 0 && repeatKey(u"x"_s, n).mid(1) == digits && !out.contains(n))
            out << n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QString LayoutSection::languageText(const QString &key, Lingua lingua) const
{
    const QString suffix = linguaSuffix(lingua);
    if (!suffix.isEmpty()) {
        const QString variant = text(key + suffix);
        if (!variant.trimmed().isEmpty())
            return variant;
    }
    return text(key);
}

QStringList righeCartellini(QString *errore)
{
    const LayoutFile &file = LayoutFile::program();
    if (errore)
        *errore = file.erroreLettura().isEmpty()
                      ? QString()
                      : u"%1 non letto (%2)"_s.arg(LayoutFile::fileName(), file.erroreLettura());
    QStringList out;
    // A runaway Numero does not make the list loop for ever.
    const int ultimo = std::min(file.highestLayout(), 9999);
    for (int n = 0; n <= ultimo; ++n) {
        const QString nome = file.layout(n).text(u"Nome"_s);
        if (!nome.trimmed().isEmpty())
            // Three digits, the last three of a larger number: 1012 is
            // listed and chosen as 012.
            out << (u"000"_s + QString::number(n)).right(3) + u" - "_s + nome;
    }
    return out;
}

void registerLabelsArea()
{
    setFonteCartellini(&righeCartellini);
    registraDemoEtichette();
}

} // namespace tz::labels
