#include "platform/xmltag.h"

#include <QXmlStreamReader>

namespace tz {

namespace {

QString xmltagTrimBlanks(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

// The value as XML character data: references decoded. Markup inside it,
// or a reference the reader cannot resolve, leaves the text as it stands.
QString xmltagDecode(const QString &raw)
{
    if (!raw.contains(u'&') || raw.contains(u'<'))
        return raw;
    QXmlStreamReader r(QStringLiteral("<v>") + raw + QStringLiteral("</v>"));
    // Only the wrapper element is read: no document type can appear, and
    // entities that need one are undefined, hence errors.
    if (!r.readNextStartElement())
        return raw;
    const QString value = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    return r.hasError() ? raw : value;
}

// From `start`, `length` characters at most; empty for a negative length
// (a closing tag standing before the content).
QString xmltagValue(const QString &text, qsizetype start, qsizetype length)
{
    if (length < 0 || start >= text.size())
        return {};
    return xmltagDecode(xmltagTrimBlanks(text.mid(start, length)));
}

constexpr qsizetype kXmltagSenzaChiusura = 999;

} // namespace

QString TagXml(const QString &name, const QString &text)
{
    const QString n = xmltagTrimBlanks(name);
    const QString apertura = QStringLiteral("<") + n + QStringLiteral(">");
    const qsizetype a = text.indexOf(apertura);
    if (a < 0)
        return {};
    const qsizetype start = a + apertura.size();
    qsizetype c = text.indexOf(QStringLiteral("</") + n + QStringLiteral(">"));
    if (c < 0)
        c = text.indexOf(QStringLiteral("</"));
    if (c < 0)
        return xmltagValue(text, start, kXmltagSenzaChiusura);
    return xmltagValue(text, start, c - start);
}

QString TagXmlDa(const QString &opening, const QString &closing, const QString &text)
{
    const QString apertura = QStringLiteral("<") + xmltagTrimBlanks(opening) + QStringLiteral(">");
    const qsizetype a = text.indexOf(apertura);
    if (a < 0)
        return {};
    const qsizetype start = a + apertura.size();
    const qsizetype c = text.indexOf(QStringLiteral("</") + xmltagTrimBlanks(closing) + QStringLiteral(">"));
    if (c < 0)
        return xmltagValue(text, start, kXmltagSenzaChiusura);
    return xmltagValue(text, start, c - start);
}

bool ContieneTesto(const QString &sought, const QString &text)
{
    if (text.isEmpty())
        return false;
    return text.contains(sought);
}

} // namespace tz
