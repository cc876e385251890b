/*
 * Turns text into numbers, amounts and dates and back, in the regional notation. Strict number
 * reading goes through one normaliser, which rewrites "1.234,5" as "1234.5" or gives an empty
 * string as its refusal; only then is a double or an Amount made. Typed text is first brought to
 * the comma form and then takes the same path. Years, leading numbers and dates are scanned
 * separately. Writing runs the other way: text with a decimal point is produced first, then
 * grouped and given its comma.
 */
#include "regional.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace tz::regional {

namespace {

// Normalises a regional number text into "[-]digits[.digits][e[-]digits]";
// empty when it does not read as a number.
QString normalise(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return {};
    QString out;
    int i = 0;
    if (t[0] == u'+' || t[0] == u'-') {
        if (t[0] == u'-')
            out += u'-';
        ++i;
    }
    // `comma` also closes the thousands part: a "." is skipped before it and refused after it, so
    // "1,234.5" gives nothing.
    bool digit = false, comma = false;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            out += c;
            digit = true;
        } else if (c == ThousandsSeparator && !comma) {
            continue;
        } else if (c == DecimalSeparator && !comma) {
            comma = true;
            out += u'.';
        } else if ((c == u'e' || c == u'E') && digit) {
            // The exponent has to run to the end of the text, so it is matched whole and the loop
            // stops. "1,5E+3" becomes "1.5e+3"; "1e" and "1e2,5" are refused.
            QStringView rest = t.mid(i + 1);
            static const QRegularExpression expRe(QStringLiteral("^[+-]?[0-9]+$"));
            if (!expRe.match(rest).hasMatch())
                return {};
            out += u'e';
            out += rest.toString();
            break;
        } else {
            return {};
        }
    }
    // A lone sign or comma ends here. One digit on either side of the comma is enough: ",5" gives
    // ".5".
    if (!digit)
        return {};
    return out;
}

// Counts the digits left after each one: in "1234567" six follow the 1 and three follow the 4,
// giving "1.234.567". Callers take the sign off first, since it would count as a digit and "-123"
// would become "-.123".
QString group(const QString &whole)
{
    QString out;
    int n = whole.size();
    for (int i = 0; i < n; ++i) {
        out += whole[i];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += ThousandsSeparator;
    }
    return out;
}

} // namespace

// Checks the form only: "1e999" passes here although parseNumber() gives nullopt for it.
bool readsAsNumber(QStringView text)
{
    return !normalise(text).isEmpty();
}

std::optional<double> parseNumber(QStringView text)
{
    QString n = normalise(text);
    if (n.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = n.toDouble(&ok);
    // A well-formed text can still overflow a double, and infinity must not reach the callers as a
    // value.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Hands the digits over as text, with no double in between that could bring in binary rounding.
std::optional<Amount> parseAmount(QStringView text)
{
    QString n = normalise(text);
    if (n.isEmpty())
        return std::nullopt;
    return Amount::fromDecimalString(n);
}

namespace {

// A typed number in the regional form: without a decimal comma, a "." typed
// is the comma. A text with an exponent comes back empty, which is no number.
QString typedAsRegional(QStringView text)
{
    QString t = text.trimmed().toString();
    // normalise() turns this empty text into a refusal, so "1e3" ends as nullopt in both typed
    // readers.
    if (t.contains(u'e', Qt::CaseInsensitive))
        return {};
    // "1.2.3" becomes "1,2,3", which normalise() then refuses at the second comma. With a comma
    // already there the dots stay and are skipped as thousands.
    if (!t.contains(DecimalSeparator))
        t.replace(ThousandsSeparator, DecimalSeparator);
    return t;
}

} // namespace

std::optional<Amount> readTypedAmount(QStringView text)
{
    return parseAmount(typedAsRegional(text));
}

std::optional<double> readTypedNumber(QStringView text)
{
    return parseNumber(typedAsRegional(text));
}

std::optional<int> readTypedYear(QStringView text, int minimo, int massimo)
{
    const QStringView t = text.trimmed();
    // Nine digits at most keep toInt() inside an int (999999999 is below 2147483647), so its
    // result needs no overflow check. Leading zeros count towards the nine.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int anno = t.toInt();
    // Both limits are themselves accepted.
    if (anno < minimo || anno > massimo)
        return std::nullopt;
    return anno;
}

QString typedYearRefused(const QString &caption, int minimo, int massimo)
{
    return QStringLiteral("Il campo \"%1\" vuole un anno da %2 a %3, solo cifre").arg(caption).arg(minimo).arg(massimo);
}

QString typedNumberRefused(const QString &caption)
{
    return QStringLiteral("Il valore del campo \"%1\" non è un numero valido").arg(caption);
}

QString typedNumberTooLarge(const QString &caption, Amount massimo)
{
    return QStringLiteral("Il valore del campo \"%1\" non può superare %2").arg(caption, numberText(massimo));
}

// Collects the accepted characters and converts them at the end: "1 2.5x" collects "12.5". A
// second point stops the reading ("1.2.3" gives 1.2), and so does a comma ("12,5" gives 12).
double leadingNumber(QStringView text)
{
    QString digits;
    int i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            digits += u'-';
        ++i;
    }
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u' ' || c == u'\t')
            continue;
        if (c >= u'0' && c <= u'9') {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    if (!any)
        return 0.0;
    return digits.toDouble();
}

QString numberText(double v)
{
    if (!std::isfinite(v))
        return {};
    // Catches negative zero too, which could otherwise be written with a minus.
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    // The 'g' form turns to an exponent for small values as well as large ones: 0.00001 gives
    // "1e-05", which is rewritten as "0.0000100000" and stripped to "0.00001". The lower limit,
    // 1e-10, is the last power of ten that ten decimals can show.
    if (s.contains(u'e')) {
        // Keep plain digits for the ranges the mill uses.
        if (std::fabs(v) < 1e15 && std::fabs(v) >= 1e-10) {
            s = QString::number(v, 'f', 10);
            // Ten decimals are always present here, so the point stops the loop before it can eat
            // zeros of the whole part.
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        } else {
            s.replace(u'e', u'E');
        }
    }
    s.replace(u'.', DecimalSeparator);
    return s;
}

QString numberText(Amount v)
{
    QString s = v.toDecimalString();
    s.replace(u'.', DecimalSeparator);
    return s;
}

// Halves go to even here: 0.125 at two decimals gives "0,12", where the overload with
// HalfAwayFromZero gives "0,13".
QString formatFixed(Amount v, int decimals, bool thousands)
{
    return formatFixed(v, decimals, thousands, Rounding::HalfEven);
}

QString formatFixed(Amount v, int decimals, bool thousands, Rounding mode)
{
    // toFixed() rounds halves to even; rounding first with the mode asked
    // leaves it nothing to round.
    QString s = v.round(std::clamp(decimals, 0, 4), mode).toFixed(decimals);
    // The sign is set aside until the end because group() counts every character as a digit.
    bool neg = s.startsWith(u'-');
    if (neg)
        s.remove(0, 1);
    int p = s.indexOf(u'.');
    QString whole = p < 0 ? s : s.left(p);
    QString frac = p < 0 ? QString() : s.mid(p + 1);
    QString out = thousands ? group(whole) : whole;
    if (!frac.isEmpty())
        out += DecimalSeparator + frac;
    return neg ? u'-' + out : out;
}

QString formatFixed(double v, int decimals, bool thousands)
{
    if (!std::isfinite(v))
        return {};
    // Halves go away from zero here, unlike the Amount overload without a mode. Rounding comes
    // first, so that QString::number() only has to print the result.
    double r = roundDecimal(v, decimals, Rounding::HalfAwayFromZero);
    QString s = QString::number(r, 'f', decimals);
    bool neg = s.startsWith(u'-');
    if (neg)
        s.remove(0, 1);
    int p = s.indexOf(u'.');
    QString whole = p < 0 ? s : s.left(p);
    QString frac = p < 0 ? QString() : s.mid(p + 1);
    QString out = thousands ? group(whole) : whole;
    if (!frac.isEmpty())
        out += DecimalSeparator + frac;
    // A value such as -0.004 at two decimals rounds to zero but may keep its minus. With no digit
    // from 1 to 9 in the text the sign is dropped, giving "0,00".
    bool allZero = true;
    for (QChar c : out)
        if (c >= u'1' && c <= u'9')
            allZero = false;
    return (neg && !allZero) ? u'-' + out : out;
}

QString dateText(QDate d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dateTimeText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return dateText(dt.date());
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

namespace {

// The day as the forms mostly hold it, "dd/mm/yyyy" alone (one or two digits
// for the day and the month, two or four for the year, any of the three
// separators), read without the expressions below: their first match of a
// screen's filters costs more than the rest of preparing its search. Any
// other text (blanks, a time, ISO) is left to them.
std::optional<std::optional<QDate>> giornoSemplice(QStringView text)
{
    // The outer optional says whether the text has this shape, the inner one whether the day
    // exists: "31/02/2024" sets the outer and leaves the inner empty, while "1/2/24 8:00" leaves
    // the outer empty.
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto numero = [&](int &out) {
        const qsizetype da = i;
        out = 0;
        // Stopping at four digits keeps the sum small; a longer run fails the count, separator or
        // end checks that follow.
        while (i < n && i - da < 4 && text[i] >= u'0' && text[i] <= u'9')
            out = out * 10 + (text[i++].unicode() - u'0');
        return int(i - da);
    };
    const auto separatore = [&] {
        if (i < n && (text[i] == u'/' || text[i] == u'.' || text[i] == u'-')) {
            ++i;
            return true;
        }
        return false;
    };
    int d, m, y;
    const int cd = numero(d);
    if (cd < 1 || cd > 2 || !separatore())
        return std::nullopt;
    const int cm = numero(m);
    if (cm < 1 || cm > 2 || !separatore())
        return std::nullopt;
    const int cy = numero(y);
    if ((cy != 2 && cy != 4) || i != n)
        return std::nullopt;
    // 29 becomes 2029 and 30 becomes 1930. parseDateTime() repeats this window and the two must
    // agree, or a blank before the date would change its year.
    if (cy == 2)
        y += y < 30 ? 2000 : 1900; // the regional two-digit window
    const QDate date(y, m, d);
    // The conditional has type optional<QDate>, so the outer optional is set even for an
    // impossible day. A plain nullopt here would send the text on to the expressions.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<QDateTime> parseDateTime(QStringView text)
{
    if (const auto giorno = giornoSemplice(text)) {
        if (!*giorno)
            return std::nullopt;
        return QDateTime(**giorno, QTime(0, 0));
    }
    // Both expressions keep the time in groups 4 to 6, so the code after the branches serves
    // either one. Renumbering the groups in one means changing the other.
    static const QRegularExpression dmy(QStringLiteral(
        R"(^\s*(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression ymd(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?\s*$)"));
    int y, m, d;
    QRegularExpressionMatch mt = dmy.match(text);
    if (mt.hasMatch()) {
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        if (mt.captured(3).size() == 2)
            y += y < 30 ? 2000 : 1900; // the regional two-digit window
    } else {
        mt = ymd.match(text);
        if (!mt.hasMatch())
            return std::nullopt;
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    }
    QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    // Without a time the result is midnight. Missing seconds are captured as empty and toInt()
    // makes them 0, so "8:05" is 08:05:00; "24:00" is no valid QTime and refuses the whole text.
    if (!mt.captured(4).isEmpty()) {
        time = QTime(mt.captured(4).toInt(), mt.captured(5).toInt(), mt.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

} // namespace tz::regional
