#include "sqlitelike.h"

#include <QList>
#include <QString>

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

void tzIlike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 3 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto testo = [](sqlite3_value *v) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    };
    const QString esc = testo(argv[2]);
    if (esc.size() != 1) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        return;
    }
    sqlite3_result_int(ctx, likeSenzaMaiuscole(testo(argv[0]), testo(argv[1]), esc.at(0)) ? 1 : 0);
}

} // namespace

bool likeSenzaMaiuscole(QStringView valore, QStringView modello, QChar escape)
{
    const QList<char32_t> v = piegato(valore);
    const QList<char32_t> p = piegato(modello);
    const char32_t esc = QChar::toCaseFolded(char32_t(escape.unicode()));
    constexpr qsizetype nessuno = -1;
    qsizetype vi = 0, pi = 0, dopoPercento = nessuno, ripresa = 0;
    while (vi < v.size()) {
        if (pi < p.size()) {
            const char32_t c = p[pi];
            if (c == esc) {
                if (pi + 1 < p.size() && p[pi + 1] == v[vi]) {
                    ++vi;
                    pi += 2;
                    continue;
                }
            } else if (c == U'%') {
                dopoPercento = ++pi;
                ripresa = vi;
                continue;
            } else if (c == U'_' || c == v[vi]) {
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
    while (pi < p.size() && p[pi] == U'%')
        ++pi;
    return pi == p.size();
}

bool registraLikeSqlite(sqlite3 *db)
{
    return db && sqlite3_create_function_v2(db, "tz_ilike", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            tzIlike, nullptr, nullptr, nullptr)
                     == SQLITE_OK;
}

} // namespace tz
