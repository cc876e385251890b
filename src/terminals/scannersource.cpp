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

std::optional<qint64> letturaPalmare(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.size() != 9)
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok && n >= 0 ? n : 0;
}

std::optional<CodiceDocumento> codiceDocumento(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.size() != 9)
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    return CodiceDocumento{2000 + t.left(2).toInt(), t.mid(2).toInt()};
}

} // namespace tz::terminals
