#include "amount.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tz {

namespace {

// Divides n by d (d > 0) rounding with `mode`.
__int128 divRound(__int128 n, __int128 d, Rounding mode)
{
    bool neg = (n < 0) != (d < 0);
    __int128 an = n < 0 ? -n : n;
    __int128 ad = d < 0 ? -d : d;
    __int128 q = an / ad;
    __int128 r = an % ad;
    switch (mode) {
    case Rounding::TowardZero:
        break;
    case Rounding::Floor:
        if (neg && r != 0)
            ++q;
        break;
    case Rounding::HalfAwayFromZero:
        if (2 * r >= ad)
            ++q;
        break;
    case Rounding::HalfEven:
        if (2 * r > ad || (2 * r == ad && (q & 1)))
            ++q;
        break;
    }
    return neg ? -q : q;
}

bool fits(__int128 v)
{
    return v <= std::numeric_limits<int64_t>::max() && v > std::numeric_limits<int64_t>::min();
}

constexpr int64_t pow10i(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Amount> Amount::fromDouble(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // Most stored values are what they look like: a number of ten-thousandths
    // whose double is this one. Below 1e10 such a double's 15-digit text is
    // that very number, so the text need not be made (reading wide rows of
    // many pieces spends most of its time there otherwise).
    if (std::fabs(v) < 1e10) {
        const double scalato = v * double(Scale);
        const long long r = std::llround(scalato);
        if (double(r) / double(Scale) == v)
            return fromRaw(r);
    }
    // Go through the shortest decimal text of the double so that values typed
    // as 2.50005 are the half they look like, not the binary neighbour.
    return fromDecimalString(QString::number(v, 'g', 15));
}

std::optional<Amount> Amount::fromDecimalString(QStringView sv)
{
    const QStringView s = sv.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool neg = false;
    qsizetype i = 0;
    if (s[0] == u'-' || s[0] == u'+') {
        neg = s[0] == u'-';
        ++i;
    }
    // The significant digits as text, however many there are: the value is
    // cifre * 10^(exp - fracDigits), and only the few digits that can fit
    // are ever turned into a number, so no length of text overflows.
    QByteArray cifre;
    qsizetype fracDigits = 0;
    bool seenDigit = false, seenPoint = false;
    int exp = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            seenDigit = true;
            if (seenPoint)
                ++fracDigits;
            if (!cifre.isEmpty() || c != u'0')
                cifre += char(c.unicode());
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if ((c == u'e' || c == u'E') && seenDigit) {
            bool ok = false;
            exp = s.mid(i + 1).toInt(&ok);
            if (!ok || exp > 30 || exp < -30)
                return std::nullopt;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    // Ten-thousandths: shift the digits by this many places.
    const qsizetype shift = qsizetype(exp) - fracDigits + 4;
    // More whole digits than any int64 holds is beyond the range.
    constexpr qsizetype MaxDigits = 19;
    auto numero = [](QByteArrayView d) {
        __int128 v = 0;
        for (char c : d)
            v = v * 10 + (c - '0');
        return v;
    };
    __int128 raw = 0;
    if (cifre.isEmpty()) {
        raw = 0;
    } else if (shift >= 0) {
        if (cifre.size() + shift > MaxDigits)
            return std::nullopt;
        raw = numero(cifre);
        for (qsizetype k = 0; k < shift; ++k)
            raw *= 10;
    } else {
        // The digits beyond the fourth decimal go, rounded half to even.
        const qsizetype via = -shift;
        const qsizetype tenute = cifre.size() - via;
        if (tenute > MaxDigits)
            return std::nullopt;
        if (tenute >= 0) {
            raw = numero(QByteArrayView(cifre).first(tenute));
            const QByteArrayView resto = QByteArrayView(cifre).sliced(tenute);
            const int prima = resto[0] - '0';
            const bool oltre = std::any_of(resto.begin() + 1, resto.end(), [](char c) { return c != '0'; });
            if (prima > 5 || (prima == 5 && (oltre || (raw & 1))))
                ++raw;
        }
        // Fewer digits than go: the value is below half a ten-thousandth, 0.
    }
    if (neg)
        raw = -raw;
    if (!fits(raw))
        return std::nullopt;
    return fromRaw(int64_t(raw));
}

QString Amount::toFixed(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const Amount r = round(decimals, Rounding::HalfEven);
    const int64_t v = r.m_raw;
    const bool neg = v < 0;
    uint64_t whole = (neg ? uint64_t(-(v + 1)) + 1 : uint64_t(v));
    uint64_t frac = whole % Scale;
    whole /= Scale;
    // Digits written from the right into a small buffer: numbers fill every
    // field of every export record, so no intermediate texts are made.
    char16_t buf[32];
    int k = 32;
    if (decimals > 0) {
        for (int d = 4; d > decimals; --d)
            frac /= 10;
        for (int d = 0; d < decimals; ++d, frac /= 10)
            buf[--k] = char16_t(u'0' + frac % 10);
        buf[--k] = u'.';
    }
    do {
        buf[--k] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (neg && v != 0)
        buf[--k] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + k), 32 - k);
}

QString Amount::toDecimalString() const
{
    QString s = toFixed(4);
    if (s.contains(u'.')) {
        qsizetype n = s.size();
        while (s[n - 1] == u'0')
            --n;
        if (s[n - 1] == u'.')
            --n;
        s.truncate(n);
    }
    return s;
}

Amount Amount::checked(__int128 exact, bool marked)
{
    Amount a;
    if (exact > MaxRaw) {
        a.m_raw = MaxRaw;
        a.m_overflow = true;
    } else if (exact < MinRaw) {
        a.m_raw = MinRaw;
        a.m_overflow = true;
    } else {
        a.m_raw = int64_t(exact);
    }
    a.m_overflow = a.m_overflow || marked;
    return a;
}

int64_t Amount::toInteger(Rounding mode) const
{
    return int64_t(divRound(m_raw, Scale, mode));
}

Amount Amount::round(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const int64_t unit = pow10i(4 - decimals);
    const __int128 r = divRound(m_raw, unit, mode) * unit;
    if (r > MaxRaw || r < MinRaw) {
        // The last multiple of the step inside the range.
        Amount a = withRaw((r > 0 ? MaxRaw : MinRaw) / unit * unit);
        a.m_overflow = true;
        return a;
    }
    return withRaw(int64_t(r));
}

Amount Amount::operator+(Amount o) const
{
    return checked((__int128)m_raw + o.m_raw, m_overflow || o.m_overflow);
}

Amount Amount::operator-(Amount o) const
{
    return checked((__int128)m_raw - o.m_raw, m_overflow || o.m_overflow);
}

Amount Amount::operator*(Amount o) const
{
    const __int128 p = (__int128)m_raw * o.m_raw;
    return checked(divRound(p, Scale, Rounding::HalfEven), m_overflow || o.m_overflow);
}

std::optional<Amount> Amount::dividedBy(Amount o, Rounding mode) const
{
    if (o.m_raw == 0)
        return std::nullopt;
    return checked(divRound((__int128)m_raw * Scale, o.m_raw, mode), m_overflow || o.m_overflow);
}

double roundDecimal(double v, int decimals, Rounding mode)
{
    if (!std::isfinite(v))
        return v;
    QString s = QString::number(v, 'g', 15);
    // Work on the shortest decimal text: scale by shifting the point.
    bool neg = s.startsWith(u'-');
    if (neg)
        s.remove(0, 1);
    int e = 0;
    int ePos = s.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (ePos >= 0) {
        e = s.mid(ePos + 1).toInt();
        s.truncate(ePos);
    }
    int point = s.indexOf(u'.');
    QString digits = s;
    int intLen = point < 0 ? s.size() : point;
    if (point >= 0)
        digits.remove(point, 1);
    intLen += e;
    // value = 0.digits * 10^intLen ; want round(value * 10^decimals)
    int keep = intLen + decimals; // digits to keep before rounding
    if (keep < 0)
        return 0.0;
    while (digits.size() < keep + 1)
        digits += u'0';
    QString kept = digits.left(keep);
    QString rest = digits.mid(keep);
    __int128 q = 0;
    for (QChar c : kept)
        q = q * 10 + (c.unicode() - '0');
    int first = rest.isEmpty() ? 0 : rest[0].unicode() - '0';
    bool beyond = false;
    for (int i = 1; i < rest.size(); ++i)
        if (rest[i] != u'0')
            beyond = true;
    bool up = false;
    switch (mode) {
    case Rounding::TowardZero: break;
    case Rounding::Floor: up = neg && (first || beyond); break;
    case Rounding::HalfAwayFromZero: up = first >= 5; break;
    case Rounding::HalfEven: up = first > 5 || (first == 5 && (beyond || (q & 1))); break;
    }
    if (up)
        ++q;
    double r = double(q) / std::pow(10.0, decimals);
    return neg ? -r : r;
}

} // namespace tz
