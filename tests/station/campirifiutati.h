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
    const auto troppo = [](const char *didascalia, const char *massimo) {
        return QStringLiteral("Il valore del campo \"%1\" non può superare %2")
            .arg(QString::fromUtf8(didascalia), QString::fromUtf8(massimo));
    };
    const auto sotto = [](const char *didascalia) {
        return QStringLiteral("Il valore del campo \"%1\" non può essere inferiore a 0").arg(QString::fromUtf8(didascalia));
    };
    const auto intero = [](const char *didascalia) {
        return QStringLiteral("Il valore del campo \"%1\" deve essere un numero intero").arg(QString::fromUtf8(didascalia));
    };
    return {
        {28, QStringLiteral("148 cm"), numero("Alt.Ut.Ril.")},  // a width kept as text, read as a number
        {28, QStringLiteral("12345678"), numero("Alt.Ut.Ril.")}, // longer than its column
        {35, QStringLiteral("abc"), numero("Kg")},
        {35, QStringLiteral("99999999999999999"), numero("Kg")}, // beyond any amount
        {11, QStringLiteral("1e3"), numero("Mt. Ril")},
        {12, QStringLiteral("dodici"), numero("Mt.Dich.")},
        {24, QString(31, u'X'), QStringLiteral("Il campo \"Num.Pezza Cli.\" può contenere al massimo 30 caratteri.")},
        // Numbers outside the field's range, whichever road stores them.
        {11, QStringLiteral("-5"), sotto("Mt. Ril")},
        {11, QStringLiteral("12345678"), troppo("Mt. Ril", "9999,99")},
        {12, QStringLiteral("99999999999"), troppo("Mt.Dich.", "9999,99")},
        {12, QStringLiteral("-5"), sotto("Mt.Dich.")},
        {13, QStringLiteral("-1"), sotto("Bon.Dif.")},
        {17, QStringLiteral("99999"), troppo("Scelta", "9")},
        {17, QStringLiteral("1,5"), intero("Scelta")},
        {18, QStringLiteral("1000"), troppo("Alt.Ut.Dic.", "999,99")},
        {27, QStringLiteral("-1"), sotto("Bon.Con.")},
        {28, QStringLiteral("1500"), troppo("Alt.Ut.Ril.", "999")},
        {35, QStringLiteral("-5"), sotto("Kg")},
        {35, QStringLiteral("10000"), troppo("Kg", "9999,99")},
        {59, QStringLiteral("1500"), troppo("Alt.Tot.Ril.", "999")},
        {60, QStringLiteral("-3"), sotto("Alt.Tot.Dic.")},
        {114, QStringLiteral("-5"), sotto("Mt.Comme")},
        {350, QStringLiteral("12,5"), intero("K")},
    };
}

} // namespace tz::test
