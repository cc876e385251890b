#pragma once
// Fixed-point amount with four decimals: metres, weights, prices and every
// number the database keeps as money. Stored as a 64-bit count of
// ten-thousandths, so sums and comparisons are exact.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace tz {

enum class Rounding {
    HalfEven,      // a half goes to the even neighbour (banker's rounding)
    HalfAwayFromZero,
    TowardZero,    // truncation
    Floor,         // towards minus infinity
};

// Checked arithmetic: every operation and conversion whose exact result
// lies beyond the range (about +/-922,337,203,685,477.5807) saturates at
// max() or min() and marks the result as overflowed(). The mark is sticky:
// a result computed from an overflowed operand is overflowed too, so a
// caller tests it once at the end of a computation. Comparisons look at the
// value only (a saturated max() equals max()). A value the database or the
// user hands over never needs the mark: the readers (fromDecimalString,
// fromDouble, the regional readers) refuse what does not fit with nullopt.
// Code that stores or shows a computed amount checks overflowed() first.
class Amount {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Amount() = default;
    constexpr Amount(int v) : m_raw(int64_t(v) * Scale) {}
    // Saturates (and marks) beyond the range.
    constexpr Amount(long long v)
    {
        if (__builtin_mul_overflow(int64_t(v), Scale, &m_raw)) {
            m_raw = v < 0 ? MinRaw : MaxRaw;
            m_overflow = true;
        } else if (m_raw < MinRaw) {
            m_raw = MinRaw;
            m_overflow = true;
        }
    }
    // INT64_MIN itself is beyond the range: it gives min(), overflowed.
    static constexpr Amount fromRaw(int64_t raw)
    {
        Amount a;
        a.m_raw = raw < MinRaw ? MinRaw : raw;
        a.m_overflow = raw < MinRaw;
        return a;
    }
    // Rounds to four decimals, halves to even. Out of range gives nullopt.
    static std::optional<Amount> fromDouble(double v);
    // Plain decimal text with "." as separator ("-12.5", "3"), as databases
    // return it; rounds extra decimals half to even. Not the regional reading.
    // Text of any length is read exactly: a value beyond the range is
    // nullopt however many digits it has, never a number it wrapped into.
    static std::optional<Amount> fromDecimalString(QStringView s);
    static constexpr Amount max() { return fromRaw(MaxRaw); }
    static constexpr Amount min() { return fromRaw(MinRaw); }

    constexpr int64_t raw() const { return m_raw; }
    // True when the value, or one it was computed from, went beyond the range.
    constexpr bool overflowed() const { return m_overflow; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Whole part after rounding with the given mode; always fits (max()
    // gives 922337203685478 halves to even).
    int64_t toInteger(Rounding mode = Rounding::HalfEven) const;
    // Plain decimal text with "." and only the decimals needed ("12.5", "3").
    QString toDecimalString() const;
    // Fixed decimals with "." ("12.50").
    QString toFixed(int decimals) const;

    // A result beyond the range (rounding max() up) saturates to the last
    // multiple of the step inside it, marked.
    Amount round(int decimals, Rounding mode = Rounding::HalfEven) const;
    constexpr bool isZero() const { return m_raw == 0; }
    Amount abs() const { return withRaw(m_raw < 0 ? -m_raw : m_raw); }
    int64_t wholePart() const { return m_raw / Scale; }      // towards zero
    int fractionDigits4() const { return int((m_raw < 0 ? -m_raw : m_raw) % Scale); }

    // The range is symmetric: the negation of any amount fits.
    Amount operator-() const { return withRaw(-m_raw); }
    Amount operator+(Amount o) const;
    Amount operator-(Amount o) const;
    // Products and quotients are rounded to four decimals, halves to even.
    Amount operator*(Amount o) const;
    // Division by zero gives nullopt; callers decide what that means. A
    // quotient beyond the range saturates, marked.
    std::optional<Amount> dividedBy(Amount o, Rounding mode = Rounding::HalfEven) const;
    Amount &operator+=(Amount o) { return *this = *this + o; }
    Amount &operator-=(Amount o) { return *this = *this - o; }
    Amount &operator*=(Amount o) { return *this = *this * o; }

    constexpr auto operator<=>(const Amount &o) const { return m_raw <=> o.m_raw; }
    constexpr bool operator==(const Amount &o) const { return m_raw == o.m_raw; }

private:
    static constexpr int64_t MaxRaw = INT64_MAX;
    static constexpr int64_t MinRaw = -INT64_MAX;
    // A result of this amount's computation: it keeps the mark.
    Amount withRaw(int64_t raw) const
    {
        Amount a = fromRaw(raw);
        a.m_overflow = a.m_overflow || m_overflow;
        return a;
    }
    // The exact result of a two-operand computation, saturated and marked.
    static Amount checked(__int128 exact, bool marked);

    int64_t m_raw = 0;
    bool m_overflow = false;
};

// Rounds a floating value to `decimals` with the given mode, working on its
// shortest decimal text so that 2.675 is a half, as the user typed it.
double roundDecimal(double v, int decimals, Rounding mode = Rounding::HalfEven);

} // namespace tz
