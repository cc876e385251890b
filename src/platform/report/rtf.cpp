/*
 * Turns RTF text into the blocks and character formats of a QTextDocument, and such a document
 * back into RTF. Reading is one forward pass: the state is saved at an opening brace and restored
 * at its closing one, text gathers in runs that carry a copy of the state, and readRtf replays the
 * finished paragraphs through a cursor. The two directions are a pair: a format added to one must
 * be added to the other to survive a save and a reload.
 */
#include "rtf.h"

#include "platform/cp1252.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace tz::rpt {

namespace {

// The character state of a group; a closing brace restores the outer one.
struct RtfStato {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the document's own size
    int uc = 1;         // fallback characters after \uN
    bool skip = false;  // inside a destination group
};

struct RtfRun {
    QString text;
    RtfStato stato;
};

// A paragraph: its runs, adjacent runs of equal format merged.
using RtfParagrafo = std::vector<RtfRun>;

bool rtfStessoFormato(const RtfStato &a, const RtfStato &b)
{
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.halfPoints == b.halfPoints;
}

// Takes the bare control word, without backslash or number; the match is exact and minds letter
// case.
bool rtfDestinazione(const QString &word)
{
    static const QStringList destinations = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),    QStringLiteral("header"),   QStringLiteral("footer"),     QStringLiteral("generator"),
        QStringLiteral("headerl"), QStringLiteral("headerr"),  QStringLiteral("headerf"),    QStringLiteral("footerl"),
        QStringLiteral("footerr"), QStringLiteral("footerf"),  QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"), QStringLiteral("latentstyles"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("datastore"), QStringLiteral("xmlnstbl"), QStringLiteral("object"), QStringLiteral("footnote"),
    };
    return destinations.contains(word);
}

class RtfLettore {
public:
    // Starts with one empty paragraph, so m_paragrafi.back() is valid from the first character.
    // The text is held by reference and must outlive the reader.
    explicit RtfLettore(const QString &rtf) : m_rtf(rtf), m_n(int(rtf.size())) { m_paragrafi.emplace_back(); }

    // Runs once per reader: the result is moved out, leaving no paragraph for a second run to
    // write into.
    std::vector<RtfParagrafo> leggi()
    {
        for (m_i = 0; m_i < m_n; ++m_i) {
            const QChar c = m_rtf.at(m_i);
            if (c == u'{') {
                // Saved before skip is set, so the matching brace ends the skipping. In
                // {\fonttbl{\f0 Arial;}} the word sets skip, the inner group inherits it and
                // "Arial;" is dropped; the last brace brings back the outer state.
                m_pila.push_back(m_stato);
                if (m_i + 2 < m_n && m_rtf.at(m_i + 1) == u'\\' && m_rtf.at(m_i + 2) == u'*')
                    m_stato.skip = true;
            } else if (c == u'}') {
                m_saltaFallback = 0; // a group's end ends a fallback
                if (!m_pila.empty()) {
                    m_stato = m_pila.back();
                    m_pila.pop_back();
                }
            } else if (c == u'\\') {
                controllo();
            } else if (c != u'\r' && c != u'\n') {
                // Line breaks in the RTF source are mere layout; a paragraph comes from \par or
                // from a backslash before the break.
                carattere(c);
            }
        }
        while (m_paragrafi.size() > 1 && m_paragrafi.back().empty())
            m_paragrafi.pop_back();
        return std::move(m_paragrafi);
    }

private:
    // A character of the text (or the fallback of a \uN, skipped).
    void carattere(QChar c)
    {
        // Counted before skip is looked at, so fallback characters inside a skipped group are used
        // up as well.
        if (m_saltaFallback > 0) {
            --m_saltaFallback;
            return;
        }
        if (m_stato.skip)
            return;
        RtfParagrafo &p = m_paragrafi.back();
        if (!p.empty() && rtfStessoFormato(p.back().stato, m_stato))
            p.back().text += c;
        else
            p.push_back({QString(c), m_stato});
    }

    void paragrafo()
    {
        m_saltaFallback = 0;
        if (!m_stato.skip)
            m_paragrafi.emplace_back();
    }

    // The control word or symbol at m_i; leaves m_i on its last character.
    void controllo()
    {
        if (m_i + 1 >= m_n)
            return;
        const QChar d = m_rtf.at(m_i + 1);
        if (d == u'\\' || d == u'{' || d == u'}') {
            ++m_i;
            carattere(d);
            return;
        }
        // \'e8 gives one character, è. Three steps from the backslash put m_i on the second digit;
        // a pair that does not parse as hex gives no character.
        if (d == u'\'') {
            bool ok = false;
            const int code = m_rtf.mid(m_i + 2, 2).toInt(&ok, 16);
            m_i += 3;
            if (ok)
                carattere(QChar(cp1252::toUnicode(static_cast<unsigned char>(code))));
            return;
        }
        if (d == u'\r' || d == u'\n') {
            ++m_i;
            paragrafo();
            return;
        }
        if (!d.isLetter()) {
            ++m_i;
            if (d == u'~')
                carattere(QChar(0x00A0));
            else if (d == u'_')
                carattere(QChar(0x2011));
            // \* marks a destination (handled at its brace), \- an optional
            // hyphen, others are dropped.
            return;
        }
        // In "\fs24 Ciao" with m_i at 0, the letters end at 3, the digits at 5 and the blank at 6,
        // so m_i becomes 5 and the loop goes on at "C". Just one blank belongs to the word; a
        // second one is text.
        int j = m_i + 1;
        while (j < m_n && m_rtf.at(j).isLetter())
            ++j;
        const QString word = m_rtf.mid(m_i + 1, j - m_i - 1);
        const int inizioNumero = j;
        if (j < m_n && m_rtf.at(j) == u'-')
            ++j;
        while (j < m_n && m_rtf.at(j).isDigit())
            ++j;
        bool haNumero = false;
        const int numero = m_rtf.mid(inizioNumero, j - inizioNumero).toInt(&haNumero);
        if (j < m_n && m_rtf.at(j) == u' ')
            ++j;
        m_i = j - 1;
        parola(word, haNumero, numero);
    }

    void parola(const QString &word, bool haNumero, int numero)
    {
        if (rtfDestinazione(word)) {
            m_stato.skip = true;
            return;
        }
        if (word == u"par") {
            paragrafo();
        } else if (word == u"line") {
            carattere(QChar::LineSeparator);
        } else if (word == u"tab") {
            carattere(u'\t');
        } else if (word == u"u") {
            if (!haNumero)
                return;
            // Values above 32767 are written negative.
            const char16_t code = char16_t(numero < 0 ? numero + 65536 : numero);
            m_saltaFallback = 0;
            carattere(QChar(code));
            m_saltaFallback = m_stato.uc;
        } else if (word == u"uc") {
            m_stato.uc = haNumero && numero >= 0 ? numero : 1;
        } else if (word == u"b") {
            m_stato.bold = !haNumero || numero != 0;
        } else if (word == u"i") {
            m_stato.italic = !haNumero || numero != 0;
        } else if (word == u"ul") {
            m_stato.underline = !haNumero || numero != 0;
        } else if (word == u"ulnone") {
            m_stato.underline = false;
        } else if (word == u"fs") {
            m_stato.halfPoints = haNumero && numero > 0 ? numero : 0;
        } else if (word == u"plain") {
            // skip has to outlast \plain, or the rest of a skipped group would come out as text.
            const int uc = m_stato.uc;
            const bool skip = m_stato.skip;
            m_stato = RtfStato{};
            m_stato.uc = uc;
            m_stato.skip = skip;
        }
    }

    const QString &m_rtf;
    const int m_n;
    int m_i = 0;
    int m_saltaFallback = 0;
    RtfStato m_stato;
    std::vector<RtfStato> m_pila;
    std::vector<RtfParagrafo> m_paragrafi;
};

} // namespace

bool isRtf(const QString &text)
{
    return text.trimmed().startsWith(u"{\\rtf");
}

void readRtf(const QString &rtf, QTextDocument &document)
{
    document.clear();
    if (!isRtf(rtf)) {
        QString t = rtf;
        // Pairs go first: the other way round "a\r\nb" would become three paragraphs instead of
        // two.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        document.setPlainText(t);
        return;
    }
    const std::vector<RtfParagrafo> paragrafi = RtfLettore(rtf).leggi();
    QTextCursor cursor(&document);
    bool primo = true;
    for (const RtfParagrafo &p : paragrafi) {
        if (!primo)
            cursor.insertBlock();
        primo = false;
        for (const RtfRun &r : p) {
            QTextCharFormat f;
            f.setFontWeight(r.stato.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.stato.italic);
            f.setFontUnderline(r.stato.underline);
            // With 0 the size stays unset, and writeRtf, which asks for that property, then writes
            // no \fs either.
            if (r.stato.halfPoints > 0)
                f.setFontPointSize(r.stato.halfPoints / 2.0);
            cursor.insertText(r.text, f);
        }
    }
}

QString writeRtf(const QTextDocument &document)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\uc1 ");
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b != document.begin())
            out += QStringLiteral("\\par ");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            QString parole;
            if (f.fontWeight() >= QFont::Bold)
                parole += QStringLiteral("\\b");
            if (f.fontItalic())
                parole += QStringLiteral("\\i");
            if (f.fontUnderline())
                parole += QStringLiteral("\\ul");
            // \fs counts half points: 10.5 pt is written \fs21, and other sizes are rounded to the
            // nearest half point.
            if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
                parole += QStringLiteral("\\fs") + QString::number(qRound(f.fontPointSize() * 2));
            // The blank ends the last control word; a plain run needs none.
            out += u'{' + parole + (parole.isEmpty() ? QString() : QStringLiteral(" "));
            for (const QChar c : frag.text()) {
                const char16_t u = c.unicode();
                if (u == u'\\' || u == u'{' || u == u'}') {
                    out += u'\\';
                    out += c;
                }
                else if (u == QChar::LineSeparator)
                    out += QStringLiteral("\\line ");
                else if (u == u'\t')
                    out += QStringLiteral("\\tab ");
                else if (u >= 0x20 && u < 0x80)
                    out += c;
                else if (cp1252::canEncode(u))
                    out += QStringLiteral("\\'")
                         + QString::number(static_cast<unsigned char>(cp1252::encode(QStringView(&c, 1)).at(0)), 16)
                               .rightJustified(2, u'0');
                else
                    out += QStringLiteral("\\u") + QString::number(static_cast<int16_t>(u)) + u'?';
            }
            out += u'}';
        }
    }
    out += u'}';
    return out;
}

// Blocks "a" and "b", line separator, "c" give "a\rb\rc", with no CR after the last block.
QString plainTextWithCr(const QTextDocument &document)
{
    QString out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b != document.begin())
            out += u'\r';
        out += b.text();
    }
    out.replace(QChar::LineSeparator, u'\r');
    return out;
}

} // namespace tz::rpt
