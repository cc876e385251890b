/*
 * Turns database values of varying type into text, amounts, whole numbers and dates, and holds
 * small helpers for codes and file names. The basic converters branch on the stored type. In the
 * numeric ones a failed conversion travels as std::nullopt and becomes 0 only at the end, through
 * value_or. NullInLong rounds straight from the stored value, while NullInIntero first takes the
 * four-decimal amount of NullInValuta, so the two can differ by one.
 */
#include "convert.h"

#include "platform/regional.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>

namespace tz {

namespace {

// Largest whole number that, multiplied by Amount::Scale, still fits 64 bits; NullInValuta checks
// an integer against it before making the amount.
constexpr int64_t AmountWholeLimit = std::numeric_limits<int64_t>::max() / Amount::Scale;

std::optional<int32_t> fitsInt32(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(v);
}

// A floating value rounded to a whole number, halves to the even neighbour,
// when the result fits 32 bits.
std::optional<int32_t> roundToInt32(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    // nearbyint rounds in the current mode; the default is to-nearest-even,
    // made explicit here so that a library that changed it cannot matter.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(d);
    std::fesetround(saved);
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and passes, 2147483647.5
    // becomes 2147483648 and is refused. Both limits are exact as doubles, and casting a value
    // outside them would be undefined.
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

std::optional<int32_t> amountToInt32(Amount a)
{
    return fitsInt32(a.toInteger(Rounding::HalfEven));
}

} // namespace

QString trimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    if (b == 0 && e == text.size())
        return text;
    return text.mid(b, e - b);
}

QString codiceDigitato(const QString &text)
{
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == u' ')
        --e;
    return e == text.size() ? text : text.left(e);
}

QDateTime nullDate()
{
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

// NullInValuta gives 0 for a text that is not a number, so "abc" counts as no number just as "0"
// does.
bool haNumeroGlobale(const DbValue &numeroPezza)
{
    return !numeroPezza.isNull() && !NullInTesto(numeroPezza).trimmed().isEmpty() && !NullInValuta(numeroPezza).isZero();
}

QString NullInTesto(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return {};
    case DbValue::Type::Text: return trimBlanks(v.text());
    case DbValue::Type::Integer: return QString::number(v.integer());
    case DbValue::Type::Amount: return regional::numberText(v.amount());
    case DbValue::Type::Double: return regional::numberText(v.real());
    case DbValue::Type::DateTime:
        return v.dateTime().isValid() ? regional::dateTimeText(v.dateTime()) : QString();
    case DbValue::Type::Boolean: return v.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString testoComeSalvato(const DbValue &v)
{
    return v.isText() ? v.text() : NullInTesto(v);
}

Amount NullInValuta(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Integer:
        // The test comes before the conversion because scaling a larger integer would overflow 64
        // bits; such a value gives 0.
        if (v.integer() > AmountWholeLimit || v.integer() < -AmountWholeLimit)
            return Amount();
        return Amount(static_cast<long long>(v.integer()));
    case DbValue::Type::Amount: return v.amount();
    case DbValue::Type::Double: return Amount::fromDouble(v.real()).value_or(Amount());
    case DbValue::Type::Text: return regional::parseAmount(v.text()).value_or(Amount());
    case DbValue::Type::Boolean: return v.boolean() ? Amount(-1) : Amount();
    case DbValue::Type::Null:
    case DbValue::Type::DateTime: return Amount();
    }
    return Amount();
}

int32_t NullInLong(const DbValue &v)
{
    std::optional<int32_t> r;
    switch (v.type()) {
    case DbValue::Type::Integer: r = fitsInt32(v.integer()); break;
    case DbValue::Type::Amount: r = amountToInt32(v.amount()); break;
    case DbValue::Type::Double: r = roundToInt32(v.real()); break;
    case DbValue::Type::Text:
        // Not through an amount: its four-decimal rounding would turn
        // "2,50004" into the half 2,5 and then into 2.
        if (auto d = regional::parseNumber(v.text()))
            r = roundToInt32(*d);
        break;
    case DbValue::Type::Boolean: r = v.boolean() ? -1 : 0; break;
    case DbValue::Type::Null:
    case DbValue::Type::DateTime: break;
    }
    return r.value_or(0);
}

// The two roundings can move the result: 3.49996 becomes 3.5 and then 4, where NullInLong gives 3.
int32_t NullInIntero(const DbValue &v)
{
    return amountToInt32(NullInValuta(v)).value_or(0);
}

QDateTime NullInData(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::DateTime:
        return v.dateTime().isValid() ? v.dateTime() : nullDate();
    case DbValue::Type::Text:
        // A text that cannot be read as a date falls through to nullDate, the same answer as for
        // Null.
        if (auto dt = regional::parseDateTime(v.text()))
            return *dt;
        return nullDate();
    default: return nullDate();
    }
}

QString &PuntoInVirgola(QString &text)
{
    text.replace(u'.', u',');
    return text;
}

QString &VirgolaInPunto(QString &text)
{
    text.replace(u',', u'.');
    return text;
}

// Only spaces count as blank here, so a text holding just a tab stays as it is.
QString &SpazioSeVuoto(QString &text)
{
    if (trimBlanks(text).isEmpty())
        text = QStringLiteral(" ");
    return text;
}

QString PrimaParola(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u' ' || c == u'/' || c == u'\\')
            return text.left(i);
    }
    return text;
}

// A bar in last place and no bar at all give the same result: "AB/" and "ABC" both return 3. A
// caller that must tell them apart has to look at the character itself.
int16_t PosizioneBarra(const QString &text)
{
    qsizetype pos = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'/' || text[i] == u'\\') {
            pos = i + 1;
            break;
        }
    }
    // Capped before the cast, since a longer position would not fit 16 bits.
    return int16_t(std::min<qsizetype>(pos, std::numeric_limits<int16_t>::max()));
}

// The length is kept and accented letters are replaced too. Different texts can end up equal:
// "a/b" and "a.b" both give "a_b", so the result is not a unique key.
QString parteNomeFile(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
              || c == u'_'))
            c = u'_';
    return out;
}

QString TogliAcapo(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u'\r' && c != u'\n')
            out += c;
    return out;
}

} // namespace tz
