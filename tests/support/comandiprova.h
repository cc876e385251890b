#pragma once
// Looking at printer jobs the way the printer does: which commands a ZPL
// job holds, and what its hex-escaped fields print. With the hostile texts
// below, a test puts each into every field of a job and checks that the
// job's commands stay those of a harmless text.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tz::test {

// Texts that change a job when pasted raw into it: a ZPL prefix that cuts
// the field, a second tag write, the control prefix that cancels the
// printer's jobs, line breaks that start a second label, the escape itself,
// a frame end of the serial printers, a Zanasi command and a quote.
inline QStringList testiOstili()
{
    return {
        QStringLiteral("50% CO ^ 50% PES"),
        QStringLiteral("X^FS^RFW,A^FD999999^FS"),
        QStringLiteral("~JA"),
        QStringLiteral("~PS^XZ"),
        QStringLiteral("A\r\n^XZ^XA^FO10,10^FDSECONDA^FS^XZ"),
        QStringLiteral("riga\runo"),
        QStringLiteral("riga\nuno"),
        QStringLiteral("C:\\5E\\7E"),
        QStringLiteral("fine\x03\x02MZERO"),
        QStringLiteral("^N4^ |G020| 99"),
        QStringLiteral("dice \"ciao\"\r\n\"X\""),
    };
}

// The commands of a ZPL job in order: each "^" or "~" and the two
// characters after it.
inline QStringList comandiZpl(const QByteArray &lavoro)
{
    QStringList r;
    for (qsizetype i = 0; i < lavoro.size(); ++i)
        if (lavoro[i] == '^' || lavoro[i] == '~')
            r << QString::fromLatin1(lavoro.mid(i, 3));
    return r;
}

// What each field opened with "^FH\^FD" prints, its \hh escapes decoded,
// in Windows-1252 read back as Latin-1 (enough for the texts above).
inline QStringList campiZpl(const QByteArray &lavoro)
{
    QStringList r;
    const QByteArray apertura = "^FH\\^FD";
    for (qsizetype i = lavoro.indexOf(apertura); i >= 0; i = lavoro.indexOf(apertura, i + 1)) {
        const qsizetype inizio = i + apertura.size();
        const qsizetype fine = lavoro.indexOf("^FS", inizio);
        const QByteArray dato = lavoro.mid(inizio, fine - inizio);
        QByteArray chiaro;
        for (qsizetype k = 0; k < dato.size(); ++k) {
            if (dato[k] == '\\' && k + 2 < dato.size()) {
                chiaro += char(dato.mid(k + 1, 2).toInt(nullptr, 16));
                k += 2;
            } else {
                chiaro += dato[k];
            }
        }
        r << QString::fromLatin1(chiaro);
    }
    return r;
}

} // namespace tz::test
