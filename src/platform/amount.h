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

class Amount {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Amount() = default;
    constexpr Amount(int v) : m_raw(int64_t(v) * Scale) {}
    constexpr Amount(long long v) : m_raw(int64_t(v) * Scale) {}
    static constexpr Amount fromRaw(int64_t raw) { Amount a; a.m_raw = raw; return a; }
    // Rounds to four decimals, halves to even. Out of range gives nullopt.
    static std::optional<Amount> fromDouble(double v);
    // Plain decimal text with "." as separator ("-12.5", "3"), as databases
    // return it; rounds extra decimals half to even. Not the regional reading.
    static std::optional<Amount> fromDecimalString(QStringView s);
    static Amount max() { return fromRaw(INT64_MAX); }
    static Amount min() { return fromRaw(INT64_MIN + 1); }

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Whole part after rounding with the given mode.
    int64_t toInteger(Rounding mode = Rounding::HalfEven) const { return round(0, mode).m_raw / Scale; }
    // Plain decimal text with "." and only the decimals needed ("12.5", "3").
    QString toDecimalString() const;
    // Fixed decimals with "." ("12.50").
    QString toFixed(int decimals) const;

    Amount round(int decimals, Rounding mode = Rounding::HalfEven) const;
    constexpr bool isZero() const { return m_raw == 0; }
    Amount abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    int64_t wholePart() const { return m_raw / Scale; }      // towards zero
    int fractionDigits4() const { return int((m_raw < 0 ? -m_raw : m_raw) % Scale); }

    Amount operator-() const { return fromRaw(-m_raw); }
    Amount operator+(Amount o) const { return fromRaw(m_raw + o.m_raw); }
    Amount operator-(Amount o) const { return fromRaw(m_raw - o.m_raw); }
    // Products and quotients are rounded to four decimals, halves to even.
    Amount operator*(Amount o) const;
    // Division by zero gives nullopt; callers decide what that means.
    std::optional<Amount> dividedBy(Amount o, Rounding mode = Rounding::HalfEven) const;
    Amount &operator+=(Amount o) { m_raw += o.m_raw; return *this; }
    Amount &operator-=(Amount o) { m_raw -= o.m_raw; return *this; }
    Amount &operator*=(Amount o) { *this = *this * o; return *this; }

    constexpr auto operator<=>(const Amount &) const = default;
    constexpr bool operator==(const Amount &) const = default;

private:
    int64_t m_raw = 0;
};

// Rounds a floating value to `decimals` with the given mode, working on its
// shortest decimal text so that 2.675 is a half, as the user typed it.
double roundDecimal(double v, int decimals, Rounding mode = Rounding::HalfEven);

} // namespace tz
