#include "sqlitelike.h"

#include <QList>
#include <QString>

#include <string>

#include <sqlite3.h>

namespace tz {

namespace {

QList<char32_t> piegato(QStringView s)
{
    QList<char32_t> out;
    out.reserve(s.size());
    for (char32_t c : s.toUcs4())
        out.append(QChar::toCaseFolded(c));
    return out;
}

// The match itself, over characters already in the form they compare in.
template <typename T>
bool corrisponde(const T *v, qsizetype nv, const T *p, qsizetype np, T esc)
{
    constexpr qsizetype nessuno = -1;
    qsizetype vi = 0, pi = 0, dopoPercento = nessuno, ripresa = 0;
    while (vi < nv) {
        if (pi < np) {
            const T c = p[pi];
            if (c == esc) {
                if (pi + 1 < np && p[pi + 1] == v[vi]) {
                    ++vi;
                    pi += 2;
                    continue;
                }
            } else if (c == T('%')) {
                dopoPercento = ++pi;
                ripresa = vi;
                continue;
            } else if (c == T('_') || c == v[vi]) {
                ++vi;
                ++pi;
                continue;
            }
        }
        // A mismatch: the last % takes one more character, if there is one.
        if (dopoPercento == nessuno)
            return false;
        pi = dopoPercento;
        vi = ++ripresa;
    }
    while (pi < np && p[pi] == T('%'))
        ++pi;
    return pi == np;
}

// Plain ASCII, lower-cased in place; false (and `out` unusable) at the first
// byte past ASCII. Most values and patterns are so: the search then costs no
// conversion to UTF-16 and no allocation beyond the buffer.
bool asciiMinuscolo(const unsigned char *s, int n, std::string &out)
{
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        if (c >= 0x80)
            return false;
        out[size_t(i)] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return true;
}

void tzIlike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 3 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char *valore = sqlite3_value_text(argv[0]);
    const int nValore = sqlite3_value_bytes(argv[0]);
    const unsigned char *modello = sqlite3_value_text(argv[1]);
    const int nModello = sqlite3_value_bytes(argv[1]);
    const unsigned char *escape = sqlite3_value_text(argv[2]);
    const int nEscape = sqlite3_value_bytes(argv[2]);
    const QString esc = QString::fromUtf8(reinterpret_cast<const char *>(escape), nEscape);
    if (esc.size() != 1) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        return;
    }
    // Both sides ASCII: folding them is lower-casing A-Z, the same result as
    // the full folding below at a fraction of its cost.
    thread_local std::string v, p;
    if (esc.at(0).unicode() < 0x80 && asciiMinuscolo(valore, nValore, v) && asciiMinuscolo(modello, nModello, p)) {
        const char e = char(esc.at(0).toLower().unicode());
        sqlite3_result_int(ctx, corrisponde(v.data(), qsizetype(v.size()), p.data(), qsizetype(p.size()), e) ? 1 : 0);
        return;
    }
    auto testo = [](const unsigned char *t, int n) { return QString::fromUtf8(reinterpret_cast<const char *>(t), n); };
    sqlite3_result_int(ctx, likeSenzaMaiuscole(testo(valore, nValore), testo(modello, nModello), esc.at(0)) ? 1 : 0);
}

} // namespace

bool likeSenzaMaiuscole(QStringView valore, QStringView modello, QChar escape)
{
    const QList<char32_t> v = piegato(valore);
    const QList<char32_t> p = piegato(modello);
    const char32_t esc = QChar::toCaseFolded(char32_t(escape.unicode()));
    return corrisponde(v.constData(), v.size(), p.constData(), p.size(), esc);
}

bool registraLikeSqlite(sqlite3 *db)
{
    return db && sqlite3_create_function_v2(db, "tz_ilike", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            tzIlike, nullptr, nullptr, nullptr)
                     == SQLITE_OK;
}

} // namespace tz
