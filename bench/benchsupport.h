#pragma once
// What every benchmark needs before it measures: the application object
// (settings, database drivers), made once for the whole run, and a database
// of its own; and what the run leaves for its end (fineDelGiro()).
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace tz::bench {

// The processor time this process has used so far, every thread of it,
// in milliseconds: what the program itself spends, whatever else the
// machine runs (a database server's own work is not in it).
inline double msProcessore()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The 99th percentile of timings: the value below which 99 in 100 fall.
inline double p99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[std::min<size_t>(v.size() - 1, size_t(v.size() * 0.99))];
}

// Two sides of one comparison timed in turns: a warm-up of each, then
// `giri` rounds in which both run once, the side going first alternating,
// so that a passing load on the machine weighs on both alike. Each side's
// work returns false when it failed (the comparison is then not made). The
// figure is the median of the rounds' ratios a/b, with the medians of each
// side's times beside it (milliseconds). `prima`, when given, runs before
// each side's turn, untimed (to put the database back as it was).
struct Turni {
    bool ok = false;
    double rapporto = 0, rapportoMin = 0, rapportoMax = 0; // a / b
    double msA = 0, msB = 0;                               // medians
};

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Rounds taken in turns (A B, B A, ...), the median of the ratios kept;
// each side is put back as it was by a step of its own (0: a, 1: b)
// before its turn, untimed: the two sides may work on two databases.
inline Turni aTurniPreparati(int giri, const std::function<bool()> &a, const std::function<bool()> &b,
                             const std::function<void(int lato)> &prima)
{
    Turni t;
    prima(0);
    if (!a())
        return t;
    prima(1);
    if (!b())
        return t;
    std::vector<double> ta, tb, rapporti;
    for (int giro = 0; giro < giri; ++giro) {
        double ms[2] = {0, 0};
        for (int passo = 0; passo < 2; ++passo) {
            const int lato = (passo + giro) % 2; // 0: a, 1: b
            prima(lato);
            const auto inizio = std::chrono::steady_clock::now();
            if (!(lato == 0 ? a() : b()))
                return t;
            ms[lato] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count();
        }
        ta.push_back(ms[0]);
        tb.push_back(ms[1]);
        rapporti.push_back(ms[1] > 0 ? ms[0] / ms[1] : 0);
    }
    t.ok = true;
    t.rapporto = mediana(rapporti);
    t.rapportoMin = *std::min_element(rapporti.begin(), rapporti.end());
    t.rapportoMax = *std::max_element(rapporti.begin(), rapporti.end());
    t.msA = mediana(ta);
    t.msB = mediana(tb);
    return t;
}

// As aTurniPreparati, with one step (or none) putting back both sides.
inline Turni aTurni(int giri, const std::function<bool()> &a, const std::function<bool()> &b,
                    const std::function<void()> &prima = {})
{
    return aTurniPreparati(giri, a, b, [&prima](int) {
        if (prima)
            prima();
    });
}

inline void applicazione()
{
    static std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tarnozt_bench";
    static char *argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
}

// Work left for the end of the whole run (a fixture kept for every
// benchmark dropped, connections closed), done by fineDelGiro() in main()
// once every benchmark has run, the last given first. Not a static
// destructor nor an atexit handler: by then this thread's database
// connections (thread-local) are destroyed, and so is the application
// object main() made.
inline std::vector<std::function<void()>> &lavoriDiFine()
{
    static std::vector<std::function<void()>> lavori;
    return lavori;
}

inline void allaFine(std::function<void()> lavoro)
{
    lavoriDiFine().push_back(std::move(lavoro));
}

class BaseDati;

// The benchmark databases that stand, for fineDelGiro() to drop those left.
inline std::vector<BaseDati *> &basiVive()
{
    static std::vector<BaseDati *> basi;
    return basi;
}

// A benchmark's database: a file in a temporary folder on SQLite, or a
// schema of its own on the PostgreSQL test server (TARNOZT_TEST_PG), dropped
// by elimina() at the end of the run, by fineDelGiro() when it is kept for
// the whole run, or by the destructor at the latest.
// The tables are those registered when apri() is called.
class BaseDati {
public:
    QTemporaryDir dir;
    QString base;   // PostgreSQL: the server's connection string, to drop the schema
    QString schema; // PostgreSQL: the schema made for this run
    QString conn;
    // SQLite: a file of its own that outlives the run (empty: one in `dir`);
    // PostgreSQL: a schema that outlives it (a plain name), and whether it
    // was there already.
    QString fileFisso, schemaFisso;
    bool schemaEsistente = false;

    BaseDati() { basiVive().push_back(this); }
    BaseDati(const BaseDati &) = delete;
    BaseDati &operator=(const BaseDati &) = delete;
    ~BaseDati()
    {
        elimina();
        auto &basi = basiVive();
        basi.erase(std::remove(basi.begin(), basi.end(), this), basi.end());
    }

    // The database made (named after `prefisso`) with every registered
    // table; false, the reason printed, when it could not be. On PostgreSQL
    // without TARNOZT_TEST_PG: false with `base` empty, nothing printed.
    bool apri(bool postgres, const QString &prefisso)
    {
        m_postgres = postgres;
        if (postgres) {
            base = qEnvironmentVariable("TARNOZT_TEST_PG");
            if (base.isEmpty())
                return false;
            schema = schemaFisso.isEmpty()
                         ? QStringLiteral("%1_%2").arg(prefisso).arg(QRandomGenerator::global()->generate(), 0, 16)
                         : schemaFisso;
            Query q(base);
            if (!schemaFisso.isEmpty()) {
                if (!q.exec(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {DbValue(schemaFisso)}))
                    return false;
                schemaEsistente = q.next();
            }
            if (!schemaEsistente && !q.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema))) {
                std::fprintf(stderr, "schema: %s\n", qPrintable(q.lastError()));
                schema.clear();
                return false;
            }
            conn = base + QStringLiteral(";Schema=") + schema;
        } else {
            conn = QStringLiteral("Driver=QSQLITE;Database=")
                   + (fileFisso.isEmpty() ? dir.filePath(prefisso + QStringLiteral(".db")) : fileFisso);
            if (!Database::createIfMissing(conn)) {
                std::fprintf(stderr, "database: cannot create %s\n", qPrintable(conn));
                return false;
            }
        }
        QStringList errors;
        if (!SchemaRegistry::instance().ensure(conn, {}, &errors)) {
            std::fprintf(stderr, "tables: %s\n", qPrintable(errors.join(u'\n')));
            return false;
        }
        return true;
    }

    // Whether the run can measure on this database, filled (`riempita`)
    // or not; otherwise the run is skipped with the reason and the schema
    // dropped.
    bool pronta(benchmark::State &state, bool riempita)
    {
        if (m_postgres && base.isEmpty()) {
            state.SkipWithError("TARNOZT_TEST_PG not set");
            return false;
        }
        if (!riempita) {
            elimina();
            state.SkipWithError("the benchmark database could not be made");
            return false;
        }
        return true;
    }

    // Drops the schema, this thread's connections closed first; call it at
    // the end of the run, while the program's connections still work.
    void elimina()
    {
        if (schema.isEmpty() || !schemaFisso.isEmpty())
            return;
        Database::closeThreadConnections();
        Query q(base);
        if (!q.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema)))
            std::fprintf(stderr, "drop schema %s: %s\n", qPrintable(schema), qPrintable(q.lastError()));
        schema.clear();
    }

private:
    bool m_postgres = false;
};

// The end of the run, while the application object and this thread's
// connections still stand: the work left (allaFine()), every benchmark
// database still standing dropped, the thread's connections closed.
inline void fineDelGiro()
{
    auto &lavori = lavoriDiFine();
    while (!lavori.empty()) {
        const std::function<void()> lavoro = std::move(lavori.back());
        lavori.pop_back();
        lavoro();
    }
    for (BaseDati *b : std::vector<BaseDati *>(basiVive()))
        b->elimina();
    Database::closeThreadConnections();
}

} // namespace tz::bench
