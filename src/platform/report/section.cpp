// How a group header compares its key from one row to the next: as it
// stands, as a code, by day, or as a number kept in text.
#include "section.h"

#include <optional>

namespace tz::rpt {

namespace {

// Two texts as one code: without regard to letter case or the blanks after
// them. No code is one code, none stored (Null) or an empty text: a work
// order saved without a colour and one imported with an empty colour are
// not two colours.
bool stessoCodice(const DbValue &a, const DbValue &b)
{
    auto senzaBlank = [](const QString &t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == u' ')
            --n;
        return QStringView(t).left(n);
    };
    auto nessuno = [&](const DbValue &v) { return v.isNull() || (v.isText() && senzaBlank(v.text()).isEmpty()); };
    if (nessuno(a) || nessuno(b))
        return nessuno(a) && nessuno(b);
    if (!a.isText() || !b.isText())
        return a == b;
    return senzaBlank(a.text()).compare(senzaBlank(b.text()), Qt::CaseInsensitive) == 0;
}

// The whole number a value holds, as digits without the zeros before them;
// none for a text that is not one whole number.
std::optional<QString> cifreDelNumero(const DbValue &v)
{
    if (v.type() == DbValue::Type::Integer)
        return QString::number(v.integer());
    if (!v.isText())
        return std::nullopt;
    QStringView t = QStringView(v.text()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    while (t.size() > 1 && t.front() == u'0')
        t = t.mid(1);
    return t.toString();
}

bool stessoNumero(const DbValue &a, const DbValue &b)
{
    const std::optional<QString> x = cifreDelNumero(a), y = cifreDelNumero(b);
    if (x && y)
        return *x == *y;
    return stessoCodice(a, b);
}

bool stessoGiorno(const DbValue &a, const DbValue &b)
{
    using T = DbValue::Type;
    if (a.type() != T::DateTime || b.type() != T::DateTime)
        return a == b;
    return a.dateTime().date() == b.dateTime().date();
}

} // namespace

bool Section::stessoGruppo(const DbValue &a, const DbValue &b) const
{
    if (groupKeyAsNumber)
        return stessoNumero(a, b);
    return groupKeyAsCode ? stessoCodice(a, b) : groupKeyByDay ? stessoGiorno(a, b) : a == b;
}

} // namespace tz::rpt
