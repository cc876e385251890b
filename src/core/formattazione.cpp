/*
 * Shapes values into text for printing, export and SQL, with functions that keep no state between
 * calls. The public functions lean on a few shared helpers for zero padding, number fields,
 * character replacement and half-even division, and those helpers hold the width tests and the
 * caps. A number too long for its width is not reported: depending on the path it gives the empty
 * text, asterisks or a cut text, so code that builds fixed lines has to choose widths that fit.
 */
#include "formattazione.h"

#include "convert.h"
#include "platform/cp1252.h"
#include "platform/records/records.h"
#include "platform/regional.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace tz {

namespace {

// Longest runs of padding the fields add: the fixed padding sources the
// record layouts were designed around, so a field never grows beyond them.
constexpr int BlankPerCampoFisso = 250;
constexpr int ZeriPerRiempire = 119;
constexpr int BlankPerNumeri = 50;
constexpr int AsterischiTroppoLungo = 43;
constexpr int BlankPerImporto = 10;
// These two are no padding: they limit how much text is kept behind a match, in ValoreDopoChiave
// and RimpiazzaPrima.
constexpr int CaratteriDopoChiave = 100;
constexpr int CaratteriDopoRimpiazzo = 300;

// Rounds n / d (d > 0) to a whole number, halves to even.
int64_t dividiMezziPari(__int128 n, __int128 d)
{
    // The halves are judged on the magnitude and the sign is put back last, so both signs round
    // alike: -5 / 2 has q = 2 and an exact half, 2 is even and stays, giving -2; -7 / 2 has q = 3,
    // odd, and gives -4.
    bool neg = n < 0;
    __int128 a = neg ? -n : n;
    __int128 q = a / d, r = a % d;
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return int64_t(neg ? -q : q);
}

// Only the right end is cut: RimpiazzaPrima needs the blanks directly after the replaced text to
// survive.
QString trimRightBlanks(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}

// Refuses digits longer than the width instead of cutting them, so a number never loses figures
// unnoticed. The cap counts added zeros, not the field: one digit in width 200 comes out as 120
// characters.
QString zeriDavanti(const QString &digits, int width)
{
    if (width < 0 || digits.size() > width)
        return {};
    // At most ZeriPerRiempire zeros are added, as the classic routine did.
    return *records::zeriSinistra(digits, std::min(width, int(digits.size()) + ZeriPerRiempire));
}

QString numeroInCampo(Amount value, int width, int decimals, bool thousands)
{
    if (width < 0)
        return {};
    int d = (decimals >= 0 && decimals <= 3) ? decimals : 4;
    // A format pattern rounds a half away from zero.
    QString text = regional::formatFixed(value, d, thousands, Rounding::HalfAwayFromZero);
    // The length is tested after rounding, which can add a digit: 9.99 with one decimal becomes
    // "10,0" and needs four places, not three.
    if (text.size() > width)
        return QString(std::min(width, AsterischiTroppoLungo), u'*');
    return QString(std::min(width - int(text.size()), BlankPerNumeri), u' ') + text;
}

// One character for one, so the length and the positions in the text stay the same.
QString sostituisci(const QString &text, QStringView which, QChar with)
{
    QString out = text;
    for (QChar &c : out)
        if (which.contains(c))
            c = with;
    return out;
}

} // namespace

int codiceAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if (!cp1252::canEncode(u))
        return -1;
    // Outside 0x80..0x9F the code page and Unicode share their numbers. The 32 codes between are
    // searched one by one: the euro sign, U+20AC, is found at 0x80 and gives 128.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int b = 0x80; b <= 0x9F; ++b)
        if (cp1252::toUnicode(uchar(b)) == u)
            return b;
    return -1;
}

QChar carattereAnsi(int code)
{
    if (code < 0 || code > 255)
        return QChar();
    return QChar(cp1252::toUnicode(uchar(code)));
}

QString PulisciTesto(const QString &text)
{
    QString out = trimBlanks(text);
    for (QChar &c : out) {
        int code = codiceAnsi(c);
        // The -1 of a character without a code falls below 40 and is blanked by the same test.
        if (code < 40 || code > 125)
            c = u' ';
    }
    // Characters replaced at either end are blanks only now, so a second trim is needed: "!abc!"
    // gives "abc".
    return trimBlanks(out);
}

QString PulisciTestoTilde(const QString &text)
{
    QString out = trimBlanks(text);
    for (QChar &c : out) {
        int code = codiceAnsi(c);
        if (code < 32 || code > 254)
            c = u'~';
    }
    return trimBlanks(out);
}

QString TogliSpazi(const QString &text)
{
    QString out = text;
    return out.remove(u' ');
}

QString TogliApici(const QString &text)
{
    QString out = text;
    return out.remove(u'\'');
}

QString RaddoppiaApici(const QString &text)
{
    // Only the inside of an SQL literal: the enclosing quotes are left to the caller. Apply it
    // once, since a second pass doubles the apostrophes again.
    QString out = text;
    return out.replace(u'\'', QStringLiteral("''"));
}

QString ApiciInInterrogativi(const QString &text)
{
    return sostituisci(text, u"'", u'?');
}

QString AcapoInSpazi(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += QStringLiteral("   ");
            // Without this a CR LF would give six blanks, three for each character. After a CR at
            // the very end the index just passes the size and the loop stops.
            ++i; // the character after the CR goes with it
        } else if (text[i] == u'\n') {
            // The line end of the program's own multi-line boxes: a line
            // feed alone, flattened as a CR LF is.
            out += QStringLiteral("   ");
        } else {
            out += text[i];
        }
    }
    return out;
}

QString AcapoInBlank(const QString &text)
{
    return sostituisci(text, u"\r\n", u' ');
}

QString PulisciPerCsv(const QString &text)
{
    return sostituisci(text, u"\r\n;", u' ');
}

QString PulisciPerCsvSql(const QString &text)
{
    return sostituisci(text, u"\r\n;'", u' ');
}

QString TogliDoppioni(const QString &text)
{
    QStringList kept;
    QSet<QString> seen;
    QString word;
    // Ends the current word. The set answers whether it was seen, the list keeps the order of
    // first appearance, and the empty words between neighbouring separators are dropped: "b a; b"
    // gives "b a".
    auto close = [&] {
        if (!word.isEmpty() && !seen.contains(word)) {
            seen.insert(word);
            kept.append(word);
        }
        word.clear();
    };
    for (QChar c : text) {
        if (c == u' ' || c == u';')
            close();
        else
            word += c;
    }
    // The last word has no separator behind it and would be lost without this call.
    close();
    return trimBlanks(kept.join(u' '));
}

namespace {

// The width of a fixed field: at most BlankPerCampoFisso blanks are added,
// as the classic routine did. Up to that many the cap cannot bite.
int fmtLarghezzaCampoFisso(QStringView text, int width)
{
    if (width <= BlankPerCampoFisso)
        return width;
    return int(std::min<qsizetype>(width, trimBlanks(text.toString()).size() + BlankPerCampoFisso));
}

} // namespace

QString CampoFisso(const QString &text, int width)
{
    if (width < 0)
        return {};
    return records::campoFisso(text, fmtLarghezzaCampoFisso(text, width));
}

void AccodaCampoFisso(QString &out, QStringView text, int width)
{
    if (width < 0)
        return;
    records::accodaCampoFisso(out, text, fmtLarghezzaCampoFisso(text, width));
}

QString CampoFissoPulito(const QString &text, int width)
{
    return CampoFisso(PulisciTestoTilde(text), width);
}

QString AllineaDestra(const QString &text, int width)
{
    if (width < 0)
        return {};
    QString t = trimBlanks(text);
    if (t.size() >= width)
        return t.left(width);
    // No cap on the blanks here, unlike CampoFisso: the result always fills the width.
    return QString(width - t.size(), u' ') + t;
}

QString ZeriSinistra(int32_t value, int width)
{
    // Its absolute value does not fit 32 bits, so the negation below would overflow.
    if (value == INT32_MIN)
        return {};
    return zeriDavanti(QString::number(value < 0 ? -value : value), width);
}

QString ZeriSinistraTesto(const DbValue &value, int width)
{
    return zeriDavanti(trimBlanks(NullInTesto(value)), width);
}

QString ZeriSinistraValuta(Amount value, int width)
{
    return zeriDavanti(records::valutaAssoluta(value, regional::DecimalSeparator), width);
}

QString NumeroFormattato(Amount value, int width, int decimals)
{
    return numeroInCampo(value, width, decimals, true);
}

QString NumeroDecimali(Amount value, int width, int decimals)
{
    return numeroInCampo(value, width, decimals, false);
}

QString ImportoVirgola(Amount &value, int width)
{
    value = value.round(2, Rounding::HalfEven);
    QString s = regional::numberText(value);
    const QChar comma = regional::DecimalSeparator;
    // numberText leaves out trailing zeros, so the decimals are completed in two steps: "12,5"
    // gets its "0" here, "12" gets ",00" below, "12,34" passes both. The order matters: swapped,
    // "12,5" would become "12,5,00".
    if (s.size() >= 2 && s[s.size() - 2] == comma)
        s += u'0';
    if (s.size() < 3 || s[s.size() - 3] != comma)
        s += QString(comma) + QStringLiteral("00");
    // right() with a negative count would return the whole text. Widths -3 to -1 still pass and
    // give 0 to 2 characters.
    if (width + 3 < 0)
        return {};
    return (QString(BlankPerImporto, u' ') + s).right(width + 3);
}

QString PuntiMigliaia(int32_t value)
{
    const QString digits = QString::number(value);
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    // From the right, a dot before every third character unless it is the
    // first one; a minus sign counts as a character like any other.
    for (qsizetype i = digits.size() - 1, n = 1; i >= 0; --i, ++n) {
        out.prepend(digits[i]);
        if (n % 3 == 0 && i > 0)
            out.prepend(u'.');
    }
    return out;
}

QString MinutiInOre(int32_t minutes)
{
    if (minutes <= 0)
        return QStringLiteral("0:00");
    int32_t hours = minutes / 60;
    // The remainder is 0 to 59, so it always fits the two digits and ZeriSinistra cannot come back
    // empty here.
    return PuntiMigliaia(hours) + u':' + ZeriSinistra(minutes - 60 * hours, 2);
}

QString LetteraMese(Amount month)
{
    static const char16_t lettere[] = u"ABCDEFGHILMN";
    // Tested before the whole part is taken, or 3.5 would pass as month 3.
    if (month.fractionDigits4() != 0)
        return {};
    int64_t m = month.wholePart();
    if (m < 1 || m > 12)
        return {};
    return QString(QChar(lettere[m - 1]));
}

std::optional<QString> CmInPollici(const QString &centimetres)
{
    std::optional<double> cm = regional::parseNumber(centimetres);
    if (!cm)
        return std::nullopt;
    return regional::numberText(roundDecimal(*cm * 0.393700787, 2, Rounding::HalfEven));
}

QString MetriInYarde(const DbValue &metres)
{
    // metres * 100 / 91.4 = metres * 1000 / 914, rounded once to hundredths:
    // hundredths = raw (ten-thousandths) * 10 / 914.
    Amount m = NullInValuta(metres);
    // 10 metres: raw 100000 * 10 / 914 is 1094.09, so 1094 hundredths, "10,94". The 128-bit
    // product keeps large amounts from overflowing.
    int64_t hundredths = dividiMezziPari(__int128(m.raw()) * 10, 914);
    return regional::numberText(Amount::fromRaw(hundredths * 100));
}

QString KgInLibbre(const DbValue &kilograms)
{
    // kilograms * 2.205 in hundredths = raw (ten-thousandths) * 2205 / 100000.
    Amount kg = NullInValuta(kilograms);
    // 1 kg gives exactly 220.5 hundredths; the half goes to the even 220, printed "2,2".
    int64_t hundredths = dividiMezziPari(__int128(kg.raw()) * 2205, 100000);
    return regional::numberText(Amount::fromRaw(hundredths * 100));
}

int PosizioneSpazio(const QString &text, int start, int length)
{
    const int end = start + length;
    if (text.size() < end)
        return end;
    // The search includes position end, one past the line's last character, so a word that exactly
    // fills the line stays whole: "ciao mondo" with start 1 and length 4 gives 5. The size test
    // above keeps the index inside the text.
    for (int i = end; i >= std::max(start, 1); --i)
        if (text[i - 1] == u' ')
            return i;
    return start - 1;
}

QString ValoreDopoChiave(const QString &text, const QString &key, const QString &terminator)
{
    if (text.isEmpty())
        return {};
    qsizetype p = text.indexOf(key, 0, Qt::CaseSensitive);
    if (p < 0)
        return {};
    // Skip the key and the "=" that follows it.
    QString value = trimBlanks(text.mid(p + key.size() + 1, CaratteriDopoChiave));
    // The terminator has to lie within the characters kept above; a value running past them counts
    // as missing. Blanks just before the terminator stay in the result.
    qsizetype t = value.indexOf(terminator, 0, Qt::CaseSensitive);
    if (t < 0)
        return {};
    return value.left(t);
}

QString RimpiazzaPrima(const QString &text, const QString &find, const QString &replacement)
{
    if (text.isEmpty())
        return {};
    qsizetype p = text.indexOf(find, 0, Qt::CaseSensitive);
    if (p < 0)
        return {};
    // The part before the match is kept whole; only what follows it is shortened.
    return text.left(p) + replacement
        + trimRightBlanks(text.mid(p + find.size(), CaratteriDopoRimpiazzo));
}

bool EsisteFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo info(path);
    // Existing is not enough: the modification time must be readable too.
    return info.exists() && info.lastModified().isValid();
}

} // namespace tz
