#include "terminals/scannersource.h"

#include "core/convert.h"

#include <QLineEdit>

namespace tz::terminals {

ScannerSource::ScannerSource(QLineEdit *campo, RegolaLettura regola, QObject *parent)
    : QObject(parent ? parent : campo), m_campo(campo), m_regola(regola)
{
    if (m_regola == RegolaLettura::Palmare9)
        connect(campo, &QLineEdit::textChanged, this, &ScannerSource::esamina);
    else
        connect(campo, &QLineEdit::returnPressed, this, &ScannerSource::invio);
}

void ScannerSource::immetti(const QString &testo)
{
    if (!m_campo)
        return;
    for (QChar c : testo)
        m_campo->setText(m_campo->text() + c);
    if (m_regola == RegolaLettura::Invio)
        emit m_campo->returnPressed();
}

void ScannerSource::esamina()
{
    // Emptying the field is itself a change: it finds an empty text.
    if (m_sospeso || m_dentro || !m_campo)
        return;
    const QString t = m_campo->text().trimmed();
    if (t.size() != 9)
        return;
    m_ultimo = m_campo->text();
    m_dentro = true;
    m_campo->clear();
    m_dentro = false;
    emit codice(t);
}

void ScannerSource::invio()
{
    if (m_sospeso || !m_campo)
        return;
    m_ultimo = m_campo->text();
    const QString t = m_ultimo.trimmed();
    if (!m_lascia)
        m_campo->clear();
    if (!t.isEmpty())
        emit codice(t);
}

namespace {

// Nine ASCII digits after trimming, or nothing. A reader that sends a NUL,
// a sign or digits of another script has not read a label of ours: such a
// text must never be cut or converted into some other piece's number.
std::optional<QString> noveCifre(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.size() != 9)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t;
}

} // namespace

std::optional<qint64> letturaPalmare(const QString &testo)
{
    const std::optional<QString> t = noveCifre(testo);
    if (!t)
        return std::nullopt;
    return t->toLongLong();
}

std::optional<CodiceDocumento> codiceDocumento(const QString &testo)
{
    const std::optional<QString> t = noveCifre(testo);
    if (!t)
        return std::nullopt;
    return CodiceDocumento{2000 + t->left(2).toInt(), t->mid(2).toInt()};
}

} // namespace tz::terminals
