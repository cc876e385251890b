/*
 * Turns database values and texts into the text a report prints, following a designer's format
 * pattern. A pattern is first resolved from its named form and classed as number, date or neither,
 * and both results are cached under the format as given. Number patterns are split into sections
 * by sign and filled in from digits; date patterns are walked run by run of equal letters. Input
 * that does not suit the pattern falls back to its plain text instead of failing. Literal
 * characters are marked before a pattern is applied, so quoted letters never act as placeholders.
 */
#include "format.h"

#include "platform/regional.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace tz::rpt {

namespace {

// Italian names, indexed by month number less one.
const char *const MonthShort[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
const char *const MonthLong[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                 "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
// Monday first, to match QDate::dayOfWeek() less one. UTF-16 because the long names hold an
// accented letter; the month names are plain ASCII.
const char16_t *const DayShort[] = {u"lun", u"mar", u"mer", u"gio", u"ven", u"sab", u"dom"};
const char16_t *const DayLong[] = {u"lunedì", u"martedì", u"mercoledì", u"giovedì", u"venerdì", u"sabato", u"domenica"};

// Named formats of the designer.
QString namedFormatUncached(const QString &f)
{
    const QString k = f.trimmed().toLower();
    // The empty pattern is later classed as None, so the value prints as plain text.
    if (k == u"general number")
        return QString();
    if (k == u"fixed")
        return QStringLiteral("0.00");
    if (k == u"standard")
        return QStringLiteral("#,##0.00");
    if (k == u"percent")
        return QStringLiteral("0.00%");
    if (k == u"short date")
        return QStringLiteral("dd/mm/yyyy");
    if (k == u"short time")
        return QStringLiteral("hh:mm");
    if (k == u"long time")
        return QStringLiteral("hh:mm:ss");
    // Anything else is taken as a pattern and returned untouched, with its case and blanks.
    return f;
}

// Reports format the same few patterns on every row: keep what they mean.
struct FormatInfo {
    QString pattern; // the named format resolved
    FormatKind kind;
};
FormatKind formatKindUncached(const QString &format);

const FormatInfo &formatInfo(const QString &f)
{
    // The reference returned points into this cache, so it must not be kept across another call,
    // which may insert or clear.
    static QHash<QString, FormatInfo> cache;
    auto it = cache.constFind(f);
    if (it != cache.constEnd())
        return *it;
    // Bounds the memory when formats are built at run time; the whole cache is dropped and fills
    // again on demand.
    if (cache.size() > 500)
        cache.clear();
    // Names must be resolved before classing: "Standard" itself contains d and s and would pass
    // for a date pattern.
    const QString pattern = namedFormatUncached(f);
    return *cache.insert(f, FormatInfo{pattern, formatKindUncached(pattern)});
}

// Splits at ";" outside quotes.
QStringList sections(const QString &f)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        // The backslash stays in the piece, since tokens() resolves it later; the character after
        // it is copied unread, so an escaped ";" does not split.
        if (c == u'\\' && i + 1 < f.size()) {
            cur += c;
            cur += f.at(++i);
            continue;
        }
        cur += c;
    }
    // Added even when empty, so the list has at least one entry and callers may take at(0)
    // unchecked.
    out << cur;
    return out;
}

// Characters of a section with literals resolved: placeholders are kept as
// themselves, literals are marked.
struct Token {
    QChar c;
    bool literal;
};

std::vector<Token> tokens(const QString &s)
{
    std::vector<Token> t;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"') {
            // Stops on the closing quote, which the outer loop then steps over. An unclosed quote
            // makes the rest of the section literal.
            for (++i; i < s.size() && s.at(i) != u'"'; ++i)
                t.push_back({s.at(i), true});
            continue;
        }
        // A backslash at the very end has nothing to escape and is kept as an ordinary character.
        if (c == u'\\' && i + 1 < s.size()) {
            t.push_back({s.at(++i), true});
            continue;
        }
        t.push_back({c, false});
    }
    return t;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the right: for "1234567" separators go before index 1 and index 4, giving
        // groups of 1, 3 and 3 digits. Expects digits only, without a sign.
        if (i > 0 && (n - i) % 3 == 0)
            out += regional::ThousandsSeparator;
        out += digits.at(i);
    }
    return out;
}

// One number section ("#,##0.00", "0 %") applied to a non-negative value.
QString numberSection(const QString &section, Amount value, bool haveAmount, double dvalue)
{
    const auto t = tokens(section);
    // The number spans from the first to the last unquoted "0", "#" or "."; what stands before it
    // becomes the prefix and what follows the suffix. In "#,##0.00 %" the blank and the percent
    // sign are the suffix.
    int first = -1, last = -1;
    for (int i = 0; i < int(t.size()); ++i)
        if (!t[i].literal && (t[i].c == u'0' || t[i].c == u'#' || t[i].c == u'.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    QString prefix, suffix;
    bool percent = false;
    int minInt = 0, minDec = 0, maxDec = 0;
    bool grouping = false, point = false;
    for (int i = 0; i < int(t.size()); ++i) {
        const Token &k = t[i];
        if (!k.literal && k.c == u'%')
            percent = true;
        const bool inNumber = i >= first && i <= last && first >= 0;
        if (!inNumber || k.literal) {
            QString piece = k.c;
            if (!k.literal && k.c == u',' && inNumber)
                piece.clear();
            // With no placeholder at all everything is prefix. A third section holding just a
            // quoted dash therefore prints the dash alone for zero, as the lone "0" is removed
            // further down.
            if (i < first || first < 0)
                prefix += piece;
            else if (i > last)
                suffix += piece;
            continue;
        }
        if (k.c == u'.') {
            point = true;
        } else if (k.c == u',') {
            if (!point)
                grouping = true;
        } else if (k.c == u'0') {
            if (point) {
                ++maxDec;
                // A "0" also makes the "#" places before it compulsory: "0.#0" needs two decimals,
                // "0.0#" needs one and allows two.
                minDec = maxDec;
            } else {
                ++minInt;
            }
        } else if (k.c == u'#') {
            if (point)
                ++maxDec;
        }
    }
    // A "," right before the point or at the end of the digits would scale
    // by a thousand; no layout asks for it, so it only groups.

    QString whole, frac;
    // Amount serves up to four decimals, which is all that fractionDigits4 yields; more decimals,
    // or a value without an Amount, go through the double.
    if (haveAmount && maxDec <= 4) {
        Amount v = value;
        if (percent)
            v = v * Amount(100);
        // Rounded before it is split, so that a carry reaches the whole part: 0.999 with two
        // decimals becomes 1.00, not 0 and 100.
        const Amount r = v.round(maxDec, Rounding::HalfAwayFromZero);
        whole = QString::number(r.abs().wholePart());
        // The padding restores leading zeros: for 3.05 the fraction is 500 ten-thousandths, padded
        // to "0500" and cut to "05".
        frac = QString::number(r.fractionDigits4()).rightJustified(4, u'0').left(maxDec);
    } else {
        double v = percent ? dvalue * 100 : dvalue;
        v = roundDecimal(v, maxDec, Rounding::HalfAwayFromZero);
        // QString::number writes "." in every locale, so the split below can rely on it; the
        // regional separator is added at the end.
        const QString s = QString::number(std::fabs(v), 'f', maxDec);
        const int dot = int(s.indexOf(u'.'));
        whole = dot < 0 ? s : s.left(dot);
        frac = dot < 0 ? QString() : s.mid(dot + 1);
    }
    // Drops only zeros at places marked "#": 1.50 under "0.0#" keeps one decimal, under "0.00"
    // both.
    while (frac.size() > minDec && frac.endsWith(u'0'))
        frac.chop(1);
    // Under "#.00" a value of 0.5 starts with the separator, as no whole digit is required; under
    // "000" a 7 becomes "007".
    if (whole == u"0" && minInt == 0)
        whole.clear();
    else if (whole.size() < minInt)
        whole = whole.rightJustified(minInt, u'0');
    // Comes after the padding, so that the added zeros are grouped too.
    if (grouping)
        whole = groupThousands(whole);
    QString out = prefix + whole;
    if (point)
        out += regional::DecimalSeparator + frac;
    return out + suffix;
}

bool isZeroText(const QString &number)
{
    for (QChar c : number)
        if (c.isDigit() && c != u'0')
            return false;
    return true;
}

QString formatNumber(const QString &format, std::optional<Amount> amount, double dvalue)
{
    const QStringList sec = sections(format);
    const bool negative = amount ? *amount < Amount() : dvalue < 0;
    const bool zero = amount ? amount->isZero() : dvalue == 0;
    // An empty or absent third section sends zero to the first one.
    if (zero && sec.size() >= 3 && !sec.at(2).isEmpty())
        return numberSection(sec.at(2), Amount(), true, 0);
    // The sections get the absolute value; the sign is added here or comes from the pattern.
    const Amount absAmount = amount ? amount->abs() : Amount();
    // The second section shows the sign its own way, so no minus is added: -5 under "0;(0)" prints
    // "(5)".
    if (negative && sec.size() >= 2 && !sec.at(1).isEmpty())
        return numberSection(sec.at(1), absAmount, bool(amount), std::fabs(dvalue));
    const QString body = numberSection(sec.at(0), absAmount, bool(amount), std::fabs(dvalue));
    // A negative value that rounds to nothing prints without its sign.
    if (negative && !isZeroText(body))
        return QStringLiteral("-") + body;
    return body;
}

// The date must be valid: an invalid one has weekday 0, which would index before the start of the
// name tables. Only the first section of the pattern is used.
QString formatDate(const QString &format, const QDateTime &dt)
{
    const QString f = sections(format).at(0);
    const auto t = tokens(f);
    const bool ampm = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    const QDate d = dt.date();
    const QTime tm = dt.time();
    QString out;
    bool afterHour = false;
    const int n = int(t.size());
    // Length of the run of one letter from i, without regard to case and ending at a literal; the
    // length selects the form, such as "d", "dd" or "dddd".
    auto runOf = [&](int i) {
        int j = i;
        while (j < n && !t[j].literal && t[j].c.toLower() == t[i].c.toLower())
            ++j;
        return j - i;
    };
    for (int i = 0; i < n;) {
        const Token &k = t[i];
        if (k.literal) {
            out += k.c;
            ++i;
            continue;
        }
        const QChar c = k.c.toLower();
        if (ampm && c == u'a' && f.mid(0).size() > 0) {
            // AM/PM marker
            bool match = i + 4 < n + 1;
            QString five;
            for (int j = i; j < n && j < i + 5; ++j)
                five += t[j].c;
            if (match && five.compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                out += tm.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                // Skips the whole marker, so that its "m" letters are not read as months.
                i += 5;
                continue;
            }
        }
        const int len = runOf(i);
        switch (c.unicode()) {
        case 'd':
            if (len >= 4)
                out += QString::fromUtf16(DayLong[d.dayOfWeek() - 1]);
            else if (len == 3)
                out += QString::fromUtf16(DayShort[d.dayOfWeek() - 1]);
            else if (len == 2)
                out += QString::number(d.day()).rightJustified(2, u'0');
            else
                out += QString::number(d.day());
            break;
        case 'm': {
            // "m" right after an hour or right before seconds is minutes.
            bool minutes = afterHour && len <= 2;
            if (!minutes && len <= 2) {
                // Looks past literals and separators to the next letter: in "mm:ss" it finds "s",
                // so the run is minutes.
                int j = i + len;
                while (j < n && (t[j].literal || !t[j].c.isLetter()))
                    ++j;
                if (j < n && t[j].c.toLower() == u's')
                    minutes = true;
            }
            if (minutes)
                out += len == 2 ? QString::number(tm.minute()).rightJustified(2, u'0') : QString::number(tm.minute());
            else if (len >= 4)
                out += QString::fromLatin1(MonthLong[d.month() - 1]);
            else if (len == 3)
                out += QString::fromLatin1(MonthShort[d.month() - 1]);
            else if (len == 2)
                out += QString::number(d.month()).rightJustified(2, u'0');
            else
                out += QString::number(d.month());
            // One hour accounts for one minutes run; a later "m" is judged afresh.
            afterHour = false;
            break;
        }
        case 'y':
            if (len >= 3)
                out += QString::number(d.year()).rightJustified(4, u'0');
            else if (len == 2)
                out += QString::number(d.year() % 100).rightJustified(2, u'0');
            else
                out += QString::number(d.dayOfYear());
            break;
        case 'h': {
            int h = tm.hour();
            if (ampm) {
                // On the 12-hour clock 0 and 12 both print as 12, and 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += len >= 2 ? QString::number(h).rightJustified(2, u'0') : QString::number(h);
            afterHour = true;
            // Leaves by continue to pass over the reset of afterHour below the switch.
            i += len;
            continue;
        }
        case 'n':
            out += len >= 2 ? QString::number(tm.minute()).rightJustified(2, u'0') : QString::number(tm.minute());
            break;
        case 's':
            out += len >= 2 ? QString::number(tm.second()).rightJustified(2, u'0') : QString::number(tm.second());
            break;
        default:
            // Characters without a meaning are copied with their own case. These too skip the
            // reset, which is how a separator keeps afterHour alive.
            for (int j = 0; j < len; ++j)
                out += t[i + j].c;
            i += len;
            continue;
        }
        // Another date or time letter between the hour and an "m" ends the link between them.
        if (c != u'm')
            afterHour = afterHour && !c.isLetter();
        i += len;
    }
    return out;
}

// Tells whether the first "m" stands before the first "d", as in "mm/dd/yyyy"; false when either
// is absent.
bool monthFirst(const QString &format)
{
    const QString f = format.toLower();
    const int m = int(f.indexOf(u'm'));
    const int d = int(f.indexOf(u'd'));
    return m >= 0 && d >= 0 && m < d;
}

} // namespace

FormatKind formatKind(const QString &format) { return formatInfo(format).kind; }

namespace {
FormatKind formatKindUncached(const QString &f)
{
    if (f.trimmed().isEmpty())
        return FormatKind::None;
    bool quoted = false;
    bool dateLetter = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        // One digit placeholder settles it as a number, even after date letters, so the scan must
        // reach the end before it can answer Date.
        if (c == u'0' || c == u'#')
            return FormatKind::Number;
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's')
            dateLetter = true;
    }
    return dateLetter ? FormatKind::Date : FormatKind::None;
}
} // namespace

QString plainText(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Null: return {};
    case DbValue::Type::Text: return v.text();
    case DbValue::Type::Integer: return QString::number(v.integer());
    case DbValue::Type::Amount: return regional::numberText(v.amount());
    case DbValue::Type::Double: return regional::numberText(v.real());
    // An invalid date prints empty, like Null.
    case DbValue::Type::DateTime: return v.dateTime().isValid() ? regional::dateTimeText(v.dateTime()) : QString();
    case DbValue::Type::Boolean: return v.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString formatValue(const DbValue &v, const QString &formatIn)
{
    if (formatIn.isEmpty())
        return plainText(v);
    // Used only within this call, during which no other format is looked up, so the cached entry
    // stays in place.
    const FormatInfo &info = formatInfo(formatIn);
    const QString &format = info.pattern;
    switch (info.kind) {
    case FormatKind::None: return plainText(v);
    case FormatKind::Number:
        switch (v.type()) {
        case DbValue::Type::Integer: return formatNumber(format, Amount(static_cast<long long>(v.integer())), double(v.integer()));
        case DbValue::Type::Amount: return formatNumber(format, v.amount(), v.amount().toDouble());
        // Both forms are passed because patterns with more than four decimals are worked out from
        // the double.
        case DbValue::Type::Double: return formatNumber(format, Amount::fromDouble(v.real()), v.real());
        // True counts as -1, so under "0" it prints "-1"; without a format it prints "True".
        case DbValue::Type::Boolean: return formatNumber(format, Amount(v.boolean() ? -1 : 0), v.boolean() ? -1 : 0);
        case DbValue::Type::Text:
            // A text that does not parse as an amount is printed as it stands.
            if (auto a = regional::parseAmount(v.text()))
                return formatNumber(format, *a, a->toDouble());
            return v.text();
        default: return plainText(v);
        }
    case FormatKind::Date:
        if (v.type() == DbValue::Type::DateTime && v.dateTime().isValid())
            return formatDate(format, v.dateTime());
        // A text is formatted as a date only if it parses as one; numbers, Null and unreadable
        // texts reach plainText below.
        if (v.type() == DbValue::Type::Text)
            if (auto dt = regional::parseDateTime(v.text().trimmed()))
                return formatDate(format, *dt);
        return plainText(v);
    }
    return plainText(v);
}

QString formatText(const QString &text, const QString &formatIn)
{
    if (formatIn.isEmpty())
        return text;
    const FormatInfo &info = formatInfo(formatIn);
    const QString &format = info.pattern;
    switch (info.kind) {
    case FormatKind::None: return text;
    case FormatKind::Number:
        // Stricter than formatValue: the text must also pass readsAsNumber before it is parsed,
        // otherwise it is returned unchanged.
        if (regional::readsAsNumber(text))
            if (auto a = regional::parseAmount(text))
                return formatNumber(format, *a, a->toDouble());
        return text;
    case FormatKind::Date:
        if (auto dt = regional::parseDateTime(text.trimmed())) {
            // A month-first text cannot be told from a day-first one: leave it.
            if (monthFirst(format))
                return text;
            return formatDate(format, *dt);
        }
        return text;
    }
    return text;
}

} // namespace tz::rpt
