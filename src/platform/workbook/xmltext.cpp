#include "platform/workbook/xmltext.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace tz::workbook::detail {

using namespace Qt::StringLiterals;

QString xmlEscape(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        switch (u) {
        case u'&': out += "&amp;"_L1; break;
        case u'<': out += "&lt;"_L1; break;
        case u'>': out += "&gt;"_L1; break;
        case u'"':
            if (attribute)
                out += "&quot;"_L1;
            else
                out += ch;
            break;
        case u'\r': out += "&#13;"_L1; break; // kept through the reader's line-end normalisation
        case u'\n': out += attribute ? "&#10;"_L1 : "\n"_L1; break;
        case u'\t': out += attribute ? "&#9;"_L1 : "\t"_L1; break;
        default:
            // Characters XML 1.0 cannot carry are left out rather than
            // making a part no spreadsheet program opens.
            if (!xmlCarries(u))
                break;
            out += ch;
        }
    }
    return out;
}

// The number as the file format writes it: plain digits, "." before the
// decimals, the shortest text that reads back as the same value, in the
// "%g" form of that many significant digits. The digit count comes from the
// shortest round-trip form at once, so a row of numbers costs one
// formatting each rather than a trial at every precision.
QString numberXml(double v)
{
    if (!std::isfinite(v))
        return u"0"_s;
    char buf[40];
    const auto shortest = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    int digits = 0;
    for (const char *p = buf; p < shortest.ptr && *p != 'e'; ++p)
        digits += *p >= '0' && *p <= '9';
    // The nearest text of that many digits can miss where the gap below the
    // value is the narrower (a power of two): one digit more then.
    for (int p = std::clamp(digits, 1, 17); p <= 17; ++p) {
        const QString t = QString::number(v, 'g', p);
        // Read back without the locale-aware parser: the text is ASCII.
        char text[40];
        const qsizetype n = std::min<qsizetype>(t.size(), qsizetype(sizeof text));
        for (qsizetype k = 0; k < n; ++k)
            text[k] = char(t.at(k).unicode());
        double back = 0;
        const auto read = std::from_chars(text, text + n, back);
        if (read.ec == std::errc() && back == v)
            return t;
    }
    return QString::number(v, 'g', 17);
}

QString attr(const QXmlStreamAttributes &a, QStringView name)
{
    for (const QXmlStreamAttribute &x : a)
        if (x.qualifiedName() == name)
            return x.value().toString();
    return {};
}

QString fileName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString textOfPart(const QByteArray &data)
{
    // Parts are UTF-8 (a UTF-16 part carries its byte-order mark).
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder d(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d(data.mid(2));
    }
    // A byte-order mark would stand before the XML declaration.
    return QString::fromUtf8(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data);
}

// A relationship's target as an entry name of the package.
QString resolveTarget(const QString &baseDir, const QString &target)
{
    QString t = target;
    t.replace(u'\\', u'/');
    if (t.startsWith(u'/'))
        return QDir::cleanPath(t.mid(1));
    return QDir::cleanPath(baseDir.isEmpty() ? t : baseDir + u'/' + t);
}

QList<Relationship> readRelationships(const QByteArray &data)
{
    QList<Relationship> out;
    QXmlStreamReader r(data);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == "Relationship"_L1) {
            const auto a = r.attributes();
            out.append({a.value("Id"_L1).toString(), a.value("Type"_L1).toString(), a.value("Target"_L1).toString()});
        }
    }
    return out;
}

// The text of a string item (<si>, <is>): its <t> elements, leaving out the
// phonetic runs.
QString readStringItem(QXmlStreamReader &r)
{
    const QString end = r.qualifiedName().toString();
    QString text;
    int phonetic = 0;
    while (!r.atEnd()) {
        const auto tok = r.readNext();
        if (tok == QXmlStreamReader::StartElement) {
            if (r.name() == "rPh"_L1)
                ++phonetic;
            else if (r.name() == "t"_L1) {
                const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!phonetic)
                    text += t;
            }
        } else if (tok == QXmlStreamReader::EndElement) {
            if (r.name() == "rPh"_L1)
                --phonetic;
            else if (r.qualifiedName() == end)
                break;
        }
    }
    return text;
}

} // namespace tz::workbook::detail
