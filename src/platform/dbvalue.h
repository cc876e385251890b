#pragma once
// A value as the database gives it: Null, an integer, a four-decimal amount,
// a floating number, a text, a date-time or a Boolean, kept apart.
#include "amount.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace tz {

struct Null {
    bool operator==(const Null &) const = default;
};

class DbValue {
public:
    enum class Type { Null, Integer, Amount, Double, Text, DateTime, Boolean };

    DbValue() = default;
    DbValue(Null) {}
    DbValue(int v) : m_v(int64_t(v)) {}
    DbValue(long v) : m_v(int64_t(v)) {}
    DbValue(long long v) : m_v(int64_t(v)) {}
    DbValue(tz::Amount v) : m_v(v) {}
    DbValue(double v) : m_v(v) {}
    DbValue(const QString &v) : m_v(v) {}
    DbValue(const char *v) : m_v(QString::fromUtf8(v)) {}
    DbValue(const QDateTime &v) : m_v(v) {}
    DbValue(QDate v) : m_v(QDateTime(v, QTime(0, 0))) {}
    DbValue(bool v) : m_v(v) {}

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isText() const { return type() == Type::Text; }
    bool isNumber() const
    {
        auto t = type();
        return t == Type::Integer || t == Type::Amount || t == Type::Double;
    }
    // The empty text that the helpers return for "no row", Null or failure.
    bool isEmptyText() const { return isText() && std::get<QString>(m_v).isEmpty(); }

    int64_t integer() const { return std::get<int64_t>(m_v); }
    tz::Amount amount() const { return std::get<tz::Amount>(m_v); }
    double real() const { return std::get<double>(m_v); }
    const QString &text() const { return std::get<QString>(m_v); }
    const QDateTime &dateTime() const { return std::get<QDateTime>(m_v); }
    bool boolean() const { return std::get<bool>(m_v); }

    bool operator==(const DbValue &) const = default;

    // Debug form, not a user-facing conversion (see the converters for that).
    QString debugString() const;

private:
    std::variant<Null, int64_t, tz::Amount, double, QString, QDateTime, bool> m_v;
};

using Params = QList<DbValue>;

} // namespace tz
