/*
 * Spells a value out by its stored type, marking amounts, doubles and texts so that look-alike
 * values of different types stay distinguishable.
 */
#include "dbvalue.h"

namespace tz {

QString DbValue::debugString() const
{
    switch (type()) {
    case Type::Null: return QStringLiteral("Null");
    case Type::Integer: return QString::number(integer());
    case Type::Amount: return amount().toDecimalString() + u'@';
    // Seventeen significant digits keep different finite doubles apart.
    case Type::Double: return QString::number(real(), 'g', 17) + u'd';
    case Type::Text: return u'"' + text() + u'"';
    case Type::DateTime: return dateTime().toString(Qt::ISODate);
    case Type::Boolean: return boolean() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

} // namespace tz
