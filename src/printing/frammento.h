#pragma once
// A piece of SQL with the values of its "?" placeholders, in order. The print
// queries are put together from such pieces, so that what a user typed into a
// filter field only ever travels as a bound value, never as SQL text.
#include "platform/dbvalue.h"

#include <QString>

namespace tz::stampe {

struct Frammento {
    QString sql;
    Params params;

    Frammento() = default;
    Frammento(QString s, Params p = {}) : sql(std::move(s)), params(std::move(p)) {}
    Frammento(const char *s) : sql(QString::fromUtf8(s)) {}

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    Frammento &operator+=(const Frammento &altro)
    {
        sql += altro.sql;
        params += altro.params;
        return *this;
    }
    Frammento &operator+=(const QString &testo)
    {
        sql += testo;
        return *this;
    }
    friend Frammento operator+(Frammento a, const Frammento &b) { return a += b; }
    friend Frammento operator+(Frammento a, const QString &b) { return a += b; }
    bool operator==(const Frammento &) const = default;
};

} // namespace tz::stampe
