// Values picked out of single lines of XML text.
#include "platform/xmltag.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

// Runs a table of one-line XML texts through TagXml and TagXmlDa, then a second table through
// ContieneTesto. Each row carries its own input and expected result, and the rows share no state,
// so their order is free. In the first table the closing name decides which of the two extractors
// a row calls.
struct XmltagCaso {
    // Blanks around the name are ignored, so " art " finds <art>, but case counts: "Art" does not.
    const char *nome;
    // The two differ on "<art>AB</x>": TagXml stops at the closing tag of another name and gives
    // "AB", while TagXmlDa told to close on "art" runs past it and gives "AB</x>".
    const char *chiusura; // nullptr: TagXml; else TagXmlDa with this closing name
    QString testo;
    // Outer spaces are dropped but tabs are kept.
    QString atteso;
};

TEST(XmlTag, ValuesOfOneLine)
{
    // Longer than the 999 characters a value is cut to when its closing tag is missing.
    const QString lettere(1200, u'x');
    const XmltagCaso casi[] = {
        {"art", nullptr, QStringLiteral("<art>AB12</art>"), QStringLiteral("AB12")},
        {"art", nullptr, QStringLiteral("<art>  AB12 </art>"), QStringLiteral("AB12")},
        {" art ", nullptr, QStringLiteral("<art>AB12</art>"), QStringLiteral("AB12")},
        {"art", nullptr, QStringLiteral("<art>\tAB\t</art>"), QStringLiteral("\tAB\t")},
        {"art", nullptr, QStringLiteral("<art id=7>AB</art>"), QString()},
        {"art", nullptr, QStringLiteral("<art></art>"), QString()},
        {"art", nullptr, QStringLiteral("xyz<art>"), QString()},
        {"Art", nullptr, QStringLiteral("<art>AB</art>"), QString()},
        {"art", nullptr, QStringLiteral("<art>A</art><art>B</art>"), QStringLiteral("A")},
        {"art", nullptr, QStringLiteral("<art><art>AB</art></art>"), QStringLiteral("<art>AB")},
        {"art", nullptr, QStringLiteral("<art>AB</x>"), QStringLiteral("AB")},
        {"art", "art", QStringLiteral("<art>AB</x>"), QStringLiteral("AB</x>")},
        {"art", "x", QStringLiteral("<art>AB</x>"), QStringLiteral("AB")},
        {"art", nullptr, QStringLiteral("</x><art>AB"), QString()},
        {"art", nullptr, QStringLiteral("<art>") + lettere, lettere.left(999)},
        {"art", "y", QStringLiteral("<art>") + lettere, lettere.left(999)},
        // References are decoded where the value is plain character data.
        {"art", nullptr, QStringLiteral("<art>R&amp;D</art>"), QStringLiteral("R&D")},
        {"art", nullptr, QStringLiteral("<art>&lt;5&gt; &quot;A&apos;</art>"), QStringLiteral("<5> \"A'")},
        {"art", nullptr, QStringLiteral("<art>caf&#233;</art>"), QStringLiteral("caf\u00e9")},
        {"art", nullptr, QStringLiteral("<art>&#x41;B</art>"), QStringLiteral("AB")},
        // An entity no document declares stays as it stands.
        {"art", nullptr, QStringLiteral("<art>a&nbsp;b</art>"), QStringLiteral("a&nbsp;b")},
        {"art", nullptr, QStringLiteral("<art>a & b</art>"), QStringLiteral("a & b")},
        {"art", nullptr, QStringLiteral("<art>&xxe;</art>"), QStringLiteral("&xxe;")},
        {"qta", nullptr, QStringLiteral("<riga><qta>12,5</qta><um>MT</um></riga>"), QStringLiteral("12,5")},
        {"um", nullptr, QStringLiteral("<riga><qta>12,5</qta><um>MT</um></riga>"), QStringLiteral("MT")},
    };
    for (const XmltagCaso &c : casi) {
        // Cut to 60 characters so that a failure in the 1200-letter rows stays readable.
        SCOPED_TRACE(c.testo.left(60).toStdString());
        const QString nome = QString::fromLatin1(c.nome);
        const QString r = c.chiusura ? TagXmlDa(nome, QString::fromLatin1(c.chiusura), c.testo) : TagXml(nome, c.testo);
        // A null QString equals an empty one here, so rows expecting QString() do not tell a
        // missing tag from an empty value.
        EXPECT_EQ(r, c.atteso);
    }
}

TEST(XmlTag, ContainedText)
{
    const struct {
        // An empty search text is found in "x" but not in an empty text, unlike QString::contains,
        // which accepts both.
        QString cercato, testo;
        bool atteso;
    } casi[] = {
        {QStringLiteral("art"), QStringLiteral("<article>"), true},
        {QStringLiteral("Art"), QStringLiteral("<article>"), false},
        {QStringLiteral("qta"), QStringLiteral("<um>MT</um>"), false},
        {QString(), QStringLiteral("x"), true},
        {QString(), QString(), false},
        {QStringLiteral("a"), QString(), false},
    };
    for (const auto &c : casi) {
        // The bar keeps an empty side visible: "|x" is an empty search in "x".
        SCOPED_TRACE((c.cercato + u'|' + c.testo).toStdString());
        EXPECT_EQ(ContieneTesto(c.cercato, c.testo), c.atteso);
    }
}

} // namespace
} // namespace tz
