#include "frmanteprima.h"

#include "platform/cp1252.h"
#include "platform/filewrite.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tz {

frmAnteprima::frmAnteprima(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAnteprima"));
    m_titolo = new QLineEdit(this);
    m_titolo->setObjectName(QStringLiteral("Titolo"));
    m_rtf = new QPlainTextEdit(this);
    m_rtf->setObjectName(QStringLiteral("AnteprimaRTF"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setStyleHint(QFont::TypeWriter);
    m_rtf->setFont(f);
    m_rtf->setReadOnly(true);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_titolo);
    l->addWidget(m_rtf);
}

void frmAnteprima::svuota()
{
    m_testo.clear();
    m_rtf->clear();
}

QString frmAnteprima::paragrafi(const QString &testo)
{
    if (!testo.contains(u'\r'))
        return testo;
    // One pass: a CR ends the line, a LF right after it is part of the end.
    QString t;
    t.resize(testo.size());
    const QChar *s = testo.constData();
    const qsizetype n = testo.size();
    QChar *d = t.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == u'\r') {
            *d++ = u'\n';
            if (i + 1 < n && s[i + 1] == u'\n')
                ++i;
        } else {
            *d++ = s[i];
        }
    }
    t.truncate(d - t.constData());
    return t;
}

void frmAnteprima::aggiungi(const QString &testo)
{
    m_testo += paragrafi(testo);
    m_rtf->setPlainText(m_testo);
}

namespace {

// One character that is not plain printable ASCII.
void anteprimaRtfCarattere(QByteArray &r, char32_t c)
{
    if (c == u'\n') {
        r += "\\par\r\n";
    } else if (c == u'\\' || c == u'{' || c == u'}') {
        r += '\\';
        r += char(c);
    } else if (c == u'\t') {
        r += "\\tab ";
    } else if (c < 0x20) {
        // Other control characters have no place in the document.
    } else if (c < 0x80) {
        r += char(c);
    } else if (cp1252::canEncode(c)) {
        const QByteArray b = cp1252::encode(QString::fromUcs4(&c, 1));
        r += "\\'" + b.toHex();
    } else if (c <= 0xFFFF) {
        r += "\\u" + QByteArray::number(int(qint16(c))) + '?';
    } else {
        // Outside the basic plane: the two UTF-16 halves, each as \uN.
        const QString s = QString::fromUcs4(&c, 1);
        for (const QChar h : s)
            r += "\\u" + QByteArray::number(int(qint16(h.unicode()))) + '?';
    }
}

bool anteprimaRtfLiscio(char16_t u)
{
    return u >= 0x20 && u < 0x80 && u != u'\\' && u != u'{' && u != u'}';
}

} // namespace

QByteArray frmAnteprima::rtf(const QString &testo)
{
    // \fs is in half points: 8.25 pt is written 17, as rich-text controls do.
    static constexpr char testa[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                                    "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
                                    "\\viewkind4\\pard\\plain\\f0\\fs17 ";
    QByteArray r;
    // Room for the text and a paragraph mark every line or so: one
    // allocation for a list of plain lines.
    r.reserve(qsizetype(sizeof testa) + testo.size() + testo.size() / 8 + 16);
    r += testa;
    const char16_t *p = reinterpret_cast<const char16_t *>(testo.constData());
    const char16_t *const fine = p + testo.size();
    while (p < fine) {
        // Printable ASCII goes over as it is, a run at a time.
        const char16_t *inizio = p;
        while (p < fine && anteprimaRtfLiscio(*p))
            ++p;
        if (p > inizio) {
            const qsizetype prima = r.size();
            r.resize(prima + (p - inizio));
            char *d = r.data() + prima;
            for (const char16_t *q = inizio; q < p; ++q)
                *d++ = char(*q);
        }
        if (p == fine)
            break;
        // A pair of halves is one character; a half alone stands for U+FFFD.
        char32_t c = *p++;
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && p < fine && QChar::isLowSurrogate(*p))
                c = QChar::surrogateToUcs4(char16_t(c), *p++);
            else
                c = QChar::ReplacementCharacter;
        }
        anteprimaRtfCarattere(r, c);
    }
    r += "\r\n}\r\n";
    return r;
}

bool frmAnteprima::salva(const QString &percorso, QString *errore) const
{
    return salvaRtf(m_testo, percorso, errore);
}

bool frmAnteprima::salvaRtf(const QString &testo, const QString &percorso, QString *errore)
{
    ScritturaFile f(percorso);
    if (f.apri() && f.scrivi(rtf(testo)) && f.concludi())
        return true;
    if (errore)
        *errore = QStringLiteral("Impossibile salvare %1: %2").arg(percorso, f.motivo());
    return false;
}

} // namespace tz
