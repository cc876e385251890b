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
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

void frmAnteprima::aggiungi(const QString &testo)
{
    m_testo += paragrafi(testo);
    m_rtf->setPlainText(m_testo);
}

QByteArray frmAnteprima::rtf(const QString &testo)
{
    // \fs is in half points: 8.25 pt is written 17, as rich-text controls do.
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                   "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
                   "\\viewkind4\\pard\\plain\\f0\\fs17 ";
    for (const char32_t c : testo.toUcs4()) {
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
