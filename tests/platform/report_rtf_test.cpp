// The RTF reader behind every rich-text box: small texts to their
// paragraphs and character runs, through RichText::setRtf as callers use it.
#include "platform/report/controls.h"
#include "platform/report/report.h"
#include "platform/report/rtf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// One run of equal format: its text and its marks, "b", "i", "u" and the
// point size ("10") when set, e.g. "grassetto|b,10".
QStringList rtfRuns(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            QStringList marks;
            if (c.fontWeight() >= QFont::Bold)
                marks << u"b"_s;
            if (c.fontItalic())
                marks << u"i"_s;
            if (c.fontUnderline())
                marks << u"u"_s;
            if (c.hasProperty(QTextFormat::FontPointSize))
                marks << QString::number(c.fontPointSize());
            out << f.text() + u'|' + marks.join(u',');
        }
        if (b.next().isValid())
            out << u"<par>"_s;
    }
    return out;
}

TEST(ReportRtf, TestiEFormati)
{
    const struct {
        const char *rtf;
        QString testo;
        QStringList runs;
    } casi[] = {
        {R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}}{\colortbl;\red255\green0\blue0;})"
         R"(\f0\fs20 Prova \b grassetto\b0  fine\par})",
         u"Prova grassetto fine"_s,
         {u"Prova |10"_s, u"grassetto|b,10"_s, u" fine|10"_s}},
        // A group keeps its marks inside; \ulnone and the closing brace end them.
        {R"({\rtf1 a{\i b\ul c}d\ul e\ulnone f\ul0})", u"abcdef"_s,
         {u"a|"_s, u"b|i"_s, u"c|i,u"_s, u"d|"_s, u"e|u"_s, u"f|"_s}},
        // \uN and its fallback: one character by default, \ucN of them, none.
        {R"({\rtf1\ansi caff\u232?\par \uc2\u8364\'80\'80 x\uc0\u8364 y\u-4064?})",
         u"caff\u00e8\r\u20ac x\u20acy\uf020?"_s,
         {u"caff\u00e8|"_s, u"<par>"_s, u"\u20ac x\u20acy\uf020?|"_s}},
        // Unknown and known destinations are skipped whole, nested groups too.
        {R"({\rtf1{\*\generator Msftedit 5.41;}{\stylesheet{\s0 Normal;}}{\*\foo {\bar x} y}{\info{\title T}}Testo})",
         u"Testo"_s,
         {u"Testo|"_s}},
        // Windows-1252 characters and escaped symbols.
        {R"({\rtf1 perch\'e9 \'80 \{x\} a\\b\~c})", u"perch\u00e9 \u20ac {x} a\\b\u00a0c"_s,
         {u"perch\u00e9 \u20ac {x} a\\b\u00a0c|"_s}},
        // Line breaks and tabs stay in the paragraph; empty paragraphs at
        // the end are dropped, inner ones kept.
        {"{\\rtf1 a\\line b\\tab c\\par\\par d\\par\r\n\\par}", u"a\rb\tc\r\rd"_s,
         {u"a\u2028b\tc|"_s, u"<par>"_s, u"<par>"_s, u"d|"_s}},
        // \plain resets the marks; a bare \b switches on, \b0 off.
        {R"({\rtf1\b\i\fs28 x\plain y\b z})", u"xyz"_s, {u"x|b,i,14"_s, u"y|"_s, u"z|b"_s}},
        // A group's end ends the fallback count.
        {R"({\rtf1 {\uc3\u8364 a}bcd})", u"\u20acbcd"_s, {u"\u20acbcd|"_s}},
        // Not RTF: the text as given.
        {"riga1\rriga2", u"riga1\rriga2"_s, {u"riga1|"_s, u"<par>"_s, u"riga2|"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.rtf);
        RichText box(u"TestoRTF"_s, {0, 0, 5000, 1000});
        box.setRtf(QString::fromUtf8(c.rtf));
        EXPECT_EQ(box.text(), c.testo);
        EXPECT_EQ(rtfRuns(box.document()), c.runs);
    }
}

TEST(ReportRtf, ScrittoERiletto)
{
    // An edited box stored back: the reader gives the same text and runs.
    const char *casi[] = {
        R"({\rtf1 Prova \b grassetto\b0  e {\i\ul corsivo}\par \fs28 grande\line a capo\tab x\par})",
        R"({\rtf1 graffe \{ \} e \\ barra, caff\'e8 \u8364? \u-4064?\par\par fine})",
        R"({\rtf1 \b  spazio in testa})",
    };
    for (const char *rtf : casi) {
        SCOPED_TRACE(rtf);
        QTextDocument originale;
        readRtf(QString::fromUtf8(rtf), originale);
        const QString scritto = writeRtf(originale);
        EXPECT_TRUE(isRtf(scritto));
        QTextDocument riletto;
        readRtf(scritto, riletto);
        EXPECT_EQ(plainTextWithCr(riletto), plainTextWithCr(originale));
        EXPECT_EQ(rtfRuns(riletto), rtfRuns(originale));
    }
}

TEST(ReportRtf, TestoSemplicePoiRtf)
{
    RichText box(u"TestoRTF"_s, {0, 0, 5000, 1000});
    box.setRtf(uR"({\rtf1 \b uno})"_s);
    // Plain text written later replaces the formatted content.
    box.setText(u"due"_s);
    box.insertPlain(u"\rtre"_s);
    EXPECT_EQ(box.text(), u"due\rtre"_s);
    EXPECT_EQ(rtfRuns(box.document()), (QStringList{u"due|"_s, u"<par>"_s, u"tre|"_s}));
}

TEST(ReportRtf, FileEProprieta)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"PH.RTF"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A raw Windows-1252 byte (0xE8) as some writers leave it.
        const QByteArray bytes("{\\rtf1\\ansi {\\b Prova} pH \xe8\\par}");
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    RichText box(u"TestoRTF"_s, {0, 0, 5000, 1000});
    ASSERT_TRUE(box.loadRtf(path));
    EXPECT_EQ(box.text(), u"Prova pH \u00e8"_s);
    EXPECT_EQ(rtfRuns(box.document()), (QStringList{u"Prova|b"_s, u" pH \u00e8|"_s}));
    // A missing file leaves the content as it was.
    EXPECT_FALSE(box.loadRtf(dir.filePath(u"manca.rtf"_s)));
    EXPECT_EQ(box.text(), u"Prova pH \u00e8"_s);
    // Openers set the content by name.
    EXPECT_TRUE(box.setProperty(u"TextRTF"_s, uR"({\rtf1 \i nota})"_s));
    EXPECT_EQ(box.text(), u"nota"_s);
    EXPECT_EQ(box.property(u"textrtf"_s).toString(), uR"({\rtf1 \i nota})"_s);
    EXPECT_EQ(rtfRuns(box.document()), QStringList{u"nota|i"_s});
}

} // namespace

namespace {

// What the writer gives the reader reads back: paragraphs, line breaks,
// tabs, the character formats and characters inside and beyond
// Windows-1252, braces and backslashes.
TEST(ReportRtf, WrittenReadsBack)
{
    const QString rtf = uR"({\rtf1 {\b grassetto} normale {\i\fs20 corsivo}\par {\ul sotto} à € ž {\}\\\par riga\line due\tab fine\par})"_s;
    QTextDocument primo;
    readRtf(rtf, primo);
    const QString scritto = writeRtf(primo);
    EXPECT_TRUE(isRtf(scritto));
    QTextDocument secondo;
    readRtf(scritto, secondo);
    EXPECT_EQ(rtfRuns(secondo), rtfRuns(primo));
    EXPECT_EQ(plainTextWithCr(secondo), plainTextWithCr(primo));
    EXPECT_TRUE(plainTextWithCr(secondo).contains(u"à € ž }\\"_s));
    QTextDocument vuoto;
    QTextDocument riletto;
    readRtf(writeRtf(vuoto), riletto);
    EXPECT_EQ(riletto.toPlainText(), QString());
}

} // namespace

namespace {

// A line of the printed text: its pieces, "text|b,i,u,size".
QStringList printedRuns(const tz::draw::TextLine &l)
{
    QStringList out;
    for (const tz::draw::TextRun &r : l.runs) {
        QStringList m;
        if (r.font.bold)
            m << u"b"_s;
        if (r.font.italic)
            m << u"i"_s;
        if (r.font.underline)
            m << u"u"_s;
        m << QString::number(r.font.size);
        out << r.text + u'|' + m.join(u',');
    }
    return out;
}

} // namespace

// What the page gets of an RTF text: each line's pieces in their formats,
// lines broken at blanks to the box, a bigger size making its line taller;
// plain text stays one font.
TEST(ReportRtf, StampatoConIFormati)
{
    Report r;
    Section &d = r.addSection(SectionKind::Detail, u"Detail"_s, 300);
    auto &rt = d.add<RichText>(u"rt1"_s, {0, 0, 2600, 300});
    rt.font.size = 10;
    rt.setRtf(u"{\\rtf1\\ansi {\\b Esito:} conforme alla norma richiesta\\par {\\fs32 Nota} {\\i finale}\\par}"_s);
    auto &piano = d.add<RichText>(u"rt2"_s, {3000, 0, 2600, 300});
    piano.setText(u"Testo semplice"_s);
    ASSERT_TRUE(r.run(memoryRows({u"x"_s}, {{DbValue(1)}})).ok);
    const tz::draw::Item *item = nullptr, *semplice = nullptr;
    for (const tz::draw::Item &it : r.document().pages.at(0).items) {
        if (it.control == u"rt1")
            item = &it;
        if (it.control == u"rt2")
            semplice = &it;
    }
    ASSERT_TRUE(item && item->layout && semplice && semplice->layout);
    const auto &righe = item->layout->lines;
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(printedRuns(righe[0]), (QStringList{u"Esito:|b,10"_s, u" conforme alla norma|10"_s}));
    EXPECT_EQ(printedRuns(righe[1]), (QStringList{u"richiesta|10"_s}));
    EXPECT_EQ(printedRuns(righe[2]), (QStringList{u"Nota|16"_s, u" |10"_s, u"finale|i,10"_s}));
    EXPECT_GT(righe[2].height, righe[1].height);
    // The box grew to the three lines.
    EXPECT_GE(item->box.height, int(item->layout->height()));
    EXPECT_TRUE(semplice->layout->lines.at(0).runs.empty());
}
