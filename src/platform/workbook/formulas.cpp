#include "platform/workbook/formulas.h"

#include "platform/workbook/workbook.h"

#include <optional>

namespace tz::workbook::detail {

using namespace Qt::StringLiterals;

namespace {

constexpr int kUltimaRiga = 1048576;
constexpr int kUltimaColonna = 16384;

// The characters of a name, a number or a reference ("$" and "." among
// them, so that "x.A1" and "A1B" are not read as A1).
bool carattereDiNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\' || c == u'?';
}

// A column given by its letters; none past the sheet's last (XFD).
std::optional<int> colonnaDiLettere(QStringView lettere)
{
    if (lettere.isEmpty() || lettere.size() > 3)
        return std::nullopt;
    int c = 0;
    for (QChar ch : lettere) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return std::nullopt;
        c = c * 26 + (u - u'A' + 1);
    }
    return c <= kUltimaColonna ? std::optional(c) : std::nullopt;
}

std::optional<int> rigaDiCifre(QStringView cifre)
{
    if (cifre.isEmpty() || cifre.size() > 7)
        return std::nullopt;
    int r = 0;
    for (QChar ch : cifre) {
        if (!ch.isDigit())
            return std::nullopt;
        r = r * 10 + ch.digitValue();
    }
    return r >= 1 && r <= kUltimaRiga ? std::optional(r) : std::nullopt;
}

// One part of a reference: its number and whether "$" holds it.
struct Parte {
    bool fissa = false;
    int numero = 0;
};

// "$B", "C": a column part; "$3", "12": a row part.
std::optional<Parte> parteColonna(QStringView t)
{
    Parte p;
    p.fissa = t.startsWith(u'$');
    const auto c = colonnaDiLettere(p.fissa ? t.mid(1) : t);
    if (!c)
        return std::nullopt;
    p.numero = *c;
    return p;
}

std::optional<Parte> parteRiga(QStringView t)
{
    Parte p;
    p.fissa = t.startsWith(u'$');
    const auto r = rigaDiCifre(p.fissa ? t.mid(1) : t);
    if (!r)
        return std::nullopt;
    p.numero = *r;
    return p;
}

// A cell reference ("B3", "$B3", "B$3", "$B$3").
std::optional<std::pair<Parte, Parte>> riferimentoCella(QStringView t)
{
    qsizetype i = t.startsWith(u'$') ? 1 : 0;
    while (i < t.size() && t[i].isLetter())
        ++i;
    // The letters (and their "$") make the column, the rest the row.
    const auto c = parteColonna(t.left(i));
    const auto r = parteRiga(t.mid(i));
    if (!c || !r)
        return std::nullopt;
    return std::pair{*c, *r};
}

// The part moved by `delta` unless "$" holds it; none off the sheet.
std::optional<QString> sposta(const Parte &p, int delta, bool colonna)
{
    const int n = p.fissa ? p.numero : p.numero + delta;
    if (n < 1 || n > (colonna ? kUltimaColonna : kUltimaRiga))
        return std::nullopt;
    return (p.fissa ? u"$"_s : QString()) + (colonna ? columnName(n) : QString::number(n));
}

// The end of the quoted run starting at `i` (its closing quote), doubled
// quotes inside it kept.
qsizetype fineVirgolettato(const QString &f, qsizetype i, QChar quota)
{
    qsizetype j = i + 1;
    while (j < f.size()) {
        if (f[j] == quota) {
            if (j + 1 < f.size() && f[j + 1] == quota) {
                j += 2;
                continue;
            }
            return j;
        }
        ++j;
    }
    return f.size() - 1;
}

} // namespace

QString shiftFormula(const QString &formula, int rows, int columns)
{
    const QString &f = formula;
    QString out;
    out.reserve(f.size() + 8);
    const qsizetype n = f.size();
    qsizetype i = 0;
    auto token = [&](qsizetype da) {
        qsizetype j = da;
        while (j < n && carattereDiNome(f[j]))
            ++j;
        return j;
    };
    while (i < n) {
        const QChar ch = f[i];
        if (ch == u'"' || ch == u'\'') {
            const qsizetype j = fineVirgolettato(f, i, ch);
            out += QStringView(f).mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (ch == u'[') {
            // A structured reference or an external workbook's index.
            int livello = 0;
            qsizetype j = i;
            do {
                if (f[j] == u'[')
                    ++livello;
                else if (f[j] == u']')
                    --livello;
                ++j;
            } while (j < n && livello > 0);
            out += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        if (ch == u'#') {
            // An error value (#REF!, #N/A, #DIV/0!) stays.
            qsizetype j = i + 1;
            while (j < n && (f[j].isLetterOrNumber() || f[j] == u'/'))
                ++j;
            if (j < n && (f[j] == u'!' || f[j] == u'?'))
                ++j;
            out += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        if (!carattereDiNome(ch)) {
            out += ch;
            ++i;
            continue;
        }
        const qsizetype j = token(i);
        const QStringView t = QStringView(f).mid(i, j - i);
        // A whole-column or whole-row range: both ends of one kind.
        if (j < n && f[j] == u':') {
            const qsizetype k = token(j + 1);
            const QStringView t2 = QStringView(f).mid(j + 1, k - j - 1);
            const auto c1 = parteColonna(t), c2 = parteColonna(t2);
            const auto r1 = parteRiga(t), r2 = parteRiga(t2);
            if ((c1 && c2) || (r1 && r2)) {
                const bool colonna = c1 && c2;
                const auto a = sposta(colonna ? *c1 : *r1, colonna ? columns : rows, colonna);
                const auto b = sposta(colonna ? *c2 : *r2, colonna ? columns : rows, colonna);
                out += a && b ? *a + u':' + *b : u"#REF!"_s;
                i = k;
                continue;
            }
        }
        const bool funzione = j < n && f[j] == u'(';
        if (const auto cella = riferimentoCella(t); cella && !funzione) {
            const auto c = sposta(cella->first, columns, true);
            const auto r = sposta(cella->second, rows, false);
            out += c && r ? *c + *r : u"#REF!"_s;
        } else {
            out += t;
        }
        i = j;
    }
    return out;
}

} // namespace tz::workbook::detail
