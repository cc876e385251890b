#pragma once
// Fields of the piece the piece record refuses, with the message naming the
// field: the end of the piece, the label print and the twin pieces refuse
// every one of them before anything is written.
#include <QList>
#include <QString>

namespace tz::test {

struct CampoRifiutato {
    int campo;
    QString testo;
    QString messaggio;
};

inline QList<CampoRifiutato> campiRifiutati()
{
    const auto numero = [](const char *didascalia) {
        return QStringLiteral("Il valore del campo \"%1\" non è un numero valido").arg(QString::fromUtf8(didascalia));
    };
    return {
        {28, QStringLiteral("148 cm"), numero("Alt.Ut.Ril.")},  // a width kept as text, read as a number
        {28, QStringLiteral("12345678"), numero("Alt.Ut.Ril.")}, // longer than its column
        {35, QStringLiteral("abc"), numero("Kg")},
        {35, QStringLiteral("99999999999999999"), numero("Kg")}, // beyond any amount
        {11, QStringLiteral("1e3"), numero("Mt. Ril")},
        {12, QStringLiteral("dodici"), numero("Mt.Dich.")},
        {24, QString(31, u'X'), QStringLiteral("Il campo \"Num.Pezza Cli.\" può contenere al massimo 30 caratteri.")},
    };
}

} // namespace tz::test
