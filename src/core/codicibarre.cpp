#include "codicibarre.h"

#include "platform/regional.h"

namespace tz {

namespace {

// Glyph letters of the EAN-13 font: digit d is letter 3d in set A (odd
// parity), 3d + 1 in set B (even parity) and 3d + 2 in set C (right half).
constexpr char16_t LettereEan[] = u"abcdefghijklmnopqrstuvwxyzABCD";
enum Set { A = 0, B = 1, C = 2 };

// Parity of digits 2 to 7 by the first digit, as the EAN-13 standard gives
// it ('A' odd, 'B' even).
constexpr const char *Parita[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

QChar letteraEan(int digit, Set set)
{
    return QChar(LettereEan[3 * digit + set]);
}

int cifra(QChar c)
{
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

constexpr char16_t CarattereInizio = 201;
constexpr char16_t CarattereFine = 202;

} // namespace

QString TestoInEsadecimale(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            out += u'3';
            out += c;
        } else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) {
            char16_t up = (u >= u'a') ? char16_t(u - (u'a' - u'A')) : u;
            out += QString::number(up, 16).toUpper();
        } else {
            out += QStringLiteral("00");
        }
    }
    return out;
}

QString CodiceEan13(const QString &digits)
{
    if (digits.size() <= 11 || !regional::readsAsNumber(digits.trimmed()))
        return {};
    int d[13];
    for (int i = 0; i < 12; ++i)
        d[i] = cifra(digits[i]);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (i % 2 == 0) ? d[i] : 3 * d[i];
    d[12] = (10 - sum % 10) % 10;

    QString out;
    out.reserve(15);
    out += digits[0];
    const char *pattern = Parita[d[0]];
    for (int i = 1; i <= 6; ++i)
        out += letteraEan(d[i], pattern[i - 1] == 'A' ? A : B);
    out += u'G';
    for (int i = 7; i <= 12; ++i)
        out += letteraEan(d[i], C);
    out += u'F';
    return out;
}

QString CodiceCoppie(QString &digits, int16_t aggiungiControllo)
{
    if (digits.isEmpty())
        return {};
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    if (aggiungiControllo != 0) {
        // Three times the rightmost digit and every second one leftwards,
        // once the others.
        int s = 0;
        for (qsizetype i = digits.size() - 1, k = 0; i >= 0; --i, ++k)
            s += (k % 2 == 0 ? 3 : 1) * cifra(digits[i]);
        digits += QChar(char16_t(u'0' + (10 - s % 10) % 10));
    }
    if (digits.size() % 2 != 0)
        return {};
    QString out;
    out.reserve(digits.size() / 2 + 2);
    out += QChar(CarattereInizio);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        int nn = cifra(digits[i]) * 10 + cifra(digits[i + 1]);
        out += QChar(char16_t(nn < 94 ? nn + 33 : nn + 101));
    }
    out += QChar(CarattereFine);
    return out;
}

} // namespace tz
