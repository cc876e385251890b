/*
 * Reads and writes the texts exchanged with the devices: it trims and checks values, cuts the
 * newest frame out of received bytes and applies a settings text to a serial port. The functions
 * keep no state between calls, so a caller of `ultimoFrame` has to hold on to `resto` and put the
 * next bytes after it.
 */
#include "testo.h"

#include "platform/regional.h"

#include <QSerialPort>

namespace tz::devices {

QString taglioSpazi(const QString &s)
{
    // For a text of blanks only, `a` reaches `b`, the second loop does not run and the result is
    // empty.
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

std::optional<Amount> valoreLettura(const QString &s)
{
    // Unlike `taglioSpazi`, this also drops a CR or tab at the ends, before the length is
    // measured.
    QString t = s.trimmed();
    if (t.size() > LunghezzaMassimaValore)
        return std::nullopt;
    // With both marks made equal, "1.234,5" counts two and is refused, so a thousands separator is
    // never taken for a decimal mark.
    t.replace(u'.', u',');
    if (t.isEmpty() || t.count(u',') > 1)
        return std::nullopt;
    // Digits and one decimal mark, a sign before them: nothing the number
    // parser would also take ("6e5" read as 600.000 m, blanks inside).
    qsizetype cifre = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9')
            ++cifre;
        else if (c != u',' && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    // A lone sign or comma passes the loop above and is stopped here.
    if (cifre == 0)
        return std::nullopt;
    return regional::parseAmount(t);
}

Amount valoreOZero(const QString &s)
{
    // A refused text and a real zero look the same to the caller; use `valoreLettura` where the
    // difference matters.
    return valoreLettura(s).value_or(Amount());
}

QString testoSemplice(Amount v)
{
    return regional::numberText(v);
}

Taglio ultimoFrame(const QByteArray &ricevuto)
{
    Taglio t;
    const qsizetype fine = ricevuto.lastIndexOf(CR);
    if (fine < 0) {
        t.resto = ricevuto;
        return t;
    }
    // For "A\rB\rC", `fine` is 3 and the CR before it is at 1, so the frame is "B\r" and the rest
    // "C".
    const qsizetype inizio = ricevuto.lastIndexOf(CR, fine - 1) + 1; // 0 when none
    t.resto = ricevuto.mid(fine + 1);
    // The CR counts: 63 characters and a CR pass, 64 and a CR do not. `resto` is already set, so
    // the bytes that follow are kept either way.
    if (fine - inizio + 1 > LunghezzaMassimaFrame) {
        t.troppoLungo = true;
        return t;
    }
    t.frame = ricevuto.mid(inizio, fine - inizio + 1);
    return t;
}

void applicaImpostazioniPorta(QSerialPort &porta, const QString &impostazioni)
{
    // Parts missing at the end, or not understood, leave the port's current setting in place.
    const QStringList p = impostazioni.split(u',');
    bool ok = false;
    if (p.size() > 0) {
        const int baud = p.at(0).trimmed().toInt(&ok);
        if (ok && baud > 0)
            porta.setBaudRate(baud);
    }
    if (p.size() > 1) {
        const QString par = p.at(1).trimmed().toLower();
        if (par == u"n")
            porta.setParity(QSerialPort::NoParity);
        else if (par == u"e")
            porta.setParity(QSerialPort::EvenParity);
        else if (par == u"o")
            porta.setParity(QSerialPort::OddParity);
        else if (par == u"m")
            porta.setParity(QSerialPort::MarkParity);
        else if (par == u"s")
            porta.setParity(QSerialPort::SpaceParity);
    }
    if (p.size() > 2) {
        const int bits = p.at(2).trimmed().toInt(&ok);
        // The number is cast straight to the enum, so the range is checked first.
        if (ok && bits >= 5 && bits <= 8)
            porta.setDataBits(QSerialPort::DataBits(bits));
    }
    if (p.size() > 3) {
        const QString stop = p.at(3).trimmed();
        if (stop == u"1")
            porta.setStopBits(QSerialPort::OneStop);
        else if (stop == u"1.5" || stop == u"1,5")
            porta.setStopBits(QSerialPort::OneAndHalfStop);
        else if (stop == u"2")
            porta.setStopBits(QSerialPort::TwoStop);
    }
    porta.setFlowControl(QSerialPort::NoFlowControl);
    // Failures of the settings above are not the port's failure.
    porta.clearError();
}

} // namespace tz::devices
