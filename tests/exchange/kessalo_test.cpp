// The Kessalo despatch advice read back as XML: the element paths of the
// customer's template in their order, UTF-8 without byte-order mark, CR LF
// after every line and nothing else, the values escaped so the file stays
// well-formed whatever the article holds.
#include "exchange/export/scrittori_clientidb.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;

// Builds a despatch advice from a list of articles and made-up identity values, then checks it in
// two ways. The first test parses the document with xgkLeggi() and compares the collected paths
// and texts with xgkPercorsiAttesi(), which depends on the number of pieces alone, before checking
// line ends and encoding on the raw bytes. The second looks for whole lines in the bytes, because
// a parser hides indentation and the way characters are escaped.
QMap<QString, QString> xgkIdentita()
{
    QMap<QString, QString> m;
    // Each value names its key, so a value found in the document tells which key filled it:
    // PIvaFornitore gives PIvaFornitore-valore.
    for (const QString &k : esportazione::kessaloChiavi())
        m.insert(k, k + u"-valore"_s);
    return m;
}

// The element paths the template gives, in document order.
QStringList xgkPercorsiAttesi(int pezze)
{
    const QString r = u"TEXDesAdvise"_s;
    QStringList p{r,
                  r + u"/TAheader"_s,
                  r + u"/TAheader/msgN"_s,
                  r + u"/TAheader/msgDate"_s,
                  r + u"/TAheader/refDoc"_s,
                  r + u"/TAheader/refDoc/docID"_s,
                  r + u"/TAheader/refDoc/docDate"_s,
                  r + u"/TAheader/buyer"_s};
    for (const char *c : {"id", "legalName", "street", "city", "postCode"})
        p << r + u"/TAheader/buyer/"_s + QLatin1StringView(c);
    p << r + u"/TAheader/supplier"_s;
    for (const char *c : {"id", "legalName", "street", "city", "subCountry", "postCode"})
        p << r + u"/TAheader/supplier/"_s + QLatin1StringView(c);
    p << r + u"/TAheader/note"_s << r + u"/shipInfo"_s << r + u"/shipInfo/transInfo"_s
      << r + u"/shipInfo/transInfo/carrier"_s << r + u"/shipInfo/transInfo/grossWeight"_s
      << r + u"/shipInfo/transInfo/netWeight"_s << r + u"/shipInfo/packages"_s
      << r + u"/shipInfo/packages/packageQty"_s << r + u"/TAbody"_s << r + u"/TAbody/TAitem"_s;
    const QString i = r + u"/TAbody/TAitem/"_s;
    // The pieces follow one another inside a single TAitem, which is there even with no pieces.
    // That makes 30 paths plus 18 for each piece.
    for (int n = 0; n < pezze; ++n) {
        p << i + u"lineN"_s << i + u"refDoc"_s << i + u"refDoc/docID"_s << i + u"refDoc/docDate"_s
          << i + u"refDoc/itemID"_s << i + u"texCode"_s << i + u"texCode/art"_s << i + u"texCode/color"_s
          << i + u"texCode/added"_s << i + u"texCode/description"_s << i + u"qty"_s << i + u"piece"_s;
        for (const char *c : {"serialN", "pieceLength", "pieceWidth", "pieceCutWidth", "pieceWeight", "pieceWeightM"})
            p << i + u"piece/"_s + QLatin1StringView(c);
    }
    return p;
}

struct XgkLetto {
    QStringList percorsi;
    QStringList articoli;
    QStringList lineN;
    QString namespaceRadice;
    QStringList ordiniId; // numberingOrg of buyer and supplier ids
    // Stays empty when the document is well-formed.
    QString errore;
};

XgkLetto xgkLeggi(const QByteArray &xml)
{
    XgkLetto out;
    QXmlStreamReader r(xml);
    QStringList pila;
    // atEnd() is also true after a parse error, so malformed input ends the loop and is reported
    // through errore.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // name() leaves out the prefix, so the root written as ns0:TEXDesAdvise enters the
            // paths as TEXDesAdvise. The stack holds the open elements from the root down.
            pila << r.name().toString();
            out.percorsi << pila.join(u'/');
            if (pila.size() == 1)
                out.namespaceRadice = r.namespaceUri().toString();
            if (r.name() == u"id"_s)
                out.ordiniId << r.attributes().value(u"numberingOrg"_s).toString();
            if (r.name() == u"art"_s)
                out.articoli << r.readElementText();
            else if (r.name() == u"lineN"_s)
                out.lineN << r.readElementText();
            else
                continue;
            pila.removeLast(); // readElementText() consumed the end
        } else if (r.isEndElement()) {
            pila.removeLast();
        }
    }
    if (r.hasError())
        out.errore = r.errorString();
    return out;
}

TEST(KessaloAdvice, ReadsBackAsTheTemplateWithTheArticlesEscaped)
{
    struct Caso {
        const char *nome;
        QStringList articoli;
        // Differs from articoli just for control characters, where each one becomes a blank: the
        // CR LF between C and D reads back as two blanks.
        QStringList letti; // the article texts read back
    } casi[] = {
        {"no pieces", {}, {}},
        {"one piece", {u"RASO"_s}, {u"RASO"_s}},
        {"markup and accents",
         {u"A&B <C> \"D\""_s, QString(), u"TWILL è"_s},
         {u"A&B <C> \"D\""_s, QString(), u"TWILL è"_s}},
        {"control characters become blanks", {u"A\tB\u0001C\r\nD"_s}, {u"A B C  D"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray xml = esportazione::kessaloDocumento(c.articoli, xgkIdentita());
        const XgkLetto l = xgkLeggi(xml);
        // Stops here on a parse error, since the lists would be cut short and the comparisons
        // below would only add noise.
        ASSERT_TRUE(l.errore.isEmpty()) << l.errore.toStdString();
        EXPECT_EQ(l.percorsi, xgkPercorsiAttesi(int(c.articoli.size())));
        EXPECT_EQ(l.articoli, c.letti);
        QStringList numeri;
        // Lines are numbered from 1 in the order of the articles; with no articles both lists are
        // empty.
        for (int n = 1; n <= c.articoli.size(); ++n)
            numeri << QString::number(n);
        EXPECT_EQ(l.lineN, numeri);
        EXPECT_EQ(l.namespaceRadice, u"urn:moda-ml:repository:schema:TEXDesAdvise"_s);
        EXPECT_EQ(l.ordiniId, QStringList({u"MF"_s, u"MF"_s}));

        // UTF-8 without byte-order mark; every line ends with CR LF, the
        // last one too, and no CR or LF stands alone.
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        EXPECT_TRUE(xml.endsWith("</ns0:TEXDesAdvise>\r\n"));
        // Equal counts of pairs and of LF mean that every LF follows a CR; the next check says the
        // same of every CR.
        EXPECT_EQ(xml.count("\r\n"), xml.count('\n'));
        EXPECT_EQ(xml.count("\r\n"), xml.count('\r'));
        // An element with children takes two lines, a leaf one. The fixed part has 10 parents, 20
        // leaves and the XML declaration: 20 + 20 + 1 = 41. Each piece adds 3 parents and 15
        // leaves, 21 lines.
        EXPECT_EQ(xml.count("\r\n"), 41 + 21 * c.articoli.size());
        // Invalid UTF-8 would decode to replacement characters and not come back as the same
        // bytes.
        EXPECT_EQ(QString::fromUtf8(xml).toUtf8(), xml);
    }
}

TEST(KessaloAdvice, TheArticleLineKeepsItsBlanksAndEntities)
{
    const QByteArray xml = esportazione::kessaloDocumento({u"R&D <1>"_s, QString(), u"TELA \"ALTA\" 'B'"_s}, xgkIdentita());
    // The CR LF on both sides pins the whole line, the nine blanks of indentation included.
    EXPECT_TRUE(xml.contains("\r\n         <art>R&amp;D &lt;1&gt;</art>\r\n"));
    // Only the ampersand and the angle brackets become entities: quotes stand as typed.
    EXPECT_TRUE(xml.contains("\r\n         <art>TELA \"ALTA\" 'B'</art>\r\n")) << xml.toStdString();
    // A null article still gets its line, with separate opening and closing tags.
    EXPECT_TRUE(xml.contains("\r\n         <art></art>\r\n"));
    EXPECT_TRUE(xml.contains("\r\n         <id numberingOrg=\"MF\">PIvaFornitore-valore</id>\r\n"));
    EXPECT_TRUE(xml.contains("\r\n<ns0:TEXDesAdvise xmlns:ns0=\"urn:moda-ml:repository:schema:TEXDesAdvise\">\r\n"));
}

} // namespace
} // namespace tz::test
