// The exchange pair of work orders exported from a database of 100,000
// pieces and 300,000 defects, on SQLite and, when TARNOZT_TEST_PG is set,
// PostgreSQL.
//
// ScambioPezze/Export/<engine>: 10,000 listed pieces (ten work orders of
// 1,000) and their 30,000 defects written as the pair. The bare baseline
// reads the same rows with the same statements, lays each record out by
// hand and writes the same bytes straight into the two files (no record
// formats, no checks, no temporary files). The bytes of both are compared
// (the run fails when they differ); prints the time of each and the ratio
// export/bare (aim: within 1.3x).
#include "benchsupport.h"
#include "core/convert.h"
#include "core/settings.h"
#include "pieces/piecesarea.h"
#include "pieces/scambiopezze.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/programfolder.h"
#include "platform/regional.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;
namespace sp = tz::scambiopezze;

// 100 orders of 1,000 pieces with 3 defects each give the 100,000 pieces and 300,000 defects.
constexpr int kSpDispo = 100;          // work orders in the database
constexpr int kSpPerDispo = 1000;      // pieces each
constexpr int kSpDifettiPerPezza = 3;
// Must not exceed kSpDispo: the export list and the bare run both take orders 0 to kSpEsportate -
// 1.
constexpr int kSpEsportate = 10;       // work orders listed

// Two digits and six zero-padded ones: order 3 is "26000003".
QString spDispo(int d) { return u"26%1"_s.arg(d, 6, 10, QLatin1Char('0')); }

// `pronto` turns true once the rows are committed. If the database does not open, the constructor
// returns early and leaves it false, and spBench stops there.
struct SpDb : tz::bench::BaseDati {
    bool pronto = false;

    explicit SpDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerPiecesArea();
        tz::setProgramFolder(dir.path());
        if (!apri(postgres, u"bench_sp"_s))
            return;
        // Sends the export to the "uscita" folder of the temporary directory. spBench reads the
        // pair back from there, so the two paths must change together.
        tz::ScriviIni(tz::pathTarnoIni(), u"EXP"_s, u"PercPre"_s, dir.filePath(u"uscita"_s) + u'/');
        // The order of these names is the order of the values appended for each piece below; a
        // column added here needs its value at the same position there.
        const QStringList colPezze = {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                      u"KQ02_STATO"_s,           u"KQ02_NUMPEZCLI"_s, u"KQ02_MT_LORDI"_s,
                                      u"KQ02_BONIFICO"_s,        u"KQ02_GR_MTQ"_s,    u"KQ02_SCELTA"_s,
                                      u"KQ02_SOSP"_s,            u"KQ02_ALTEZZA_P"_s, u"KQ02_DATA_LAV"_s,
                                      u"KQ02_TEMPO_LAV"_s,       u"KQ02_COMMENTO"_s,  u"KQ02_LOTTO"_s};
        const QStringList colDifetti = {u"KQ03_STATO"_s,    u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s,
                                        u"KQ03_DIFETTO_KQ08"_s, u"KQ03_DA_METRI"_s,    u"KQ03_A_METRI"_s,
                                        u"KQ03_BONIFICO"_s, u"KQ03_DIMENSIONE"_s,      u"KQ03_CODUNI"_s,
                                        u"KQ03_RETRO"_s};
        tz::Transaction tx(conn);
        // Rows are collected and written one work order at a time, so the lists hold at most 1,000
        // pieces and 3,000 defects.
        for (int d = 0; d < kSpDispo; ++d) {
            QList<tz::Params> pezze, difetti;
            for (int p = 1; p <= kSpPerDispo; ++p) {
                // Unique across the database: order 2, piece 5 gets 2005. The defects carry it in
                // KQ03_CODUNI, and through it spNudo finds the defects of a piece.
                const int num = d * kSpPerDispo + p;
                // The values vary by number so that different layouts get exercised. The raw
                // metres have four decimals (piece 1: 1000037, that is 100.0037), which forces
                // rounding to hundredths, and every tenth piece has a comment with an accented
                // letter.
                pezze.append({spDispo(d), tz::Amount(p), tz::Amount(num), u"A"_s, u"ROT-%1"_s.arg(num),
                              tz::Amount::fromRaw(1000000 + num * 37 % 500000), tz::Amount::fromRaw(num % 30000),
                              tz::Amount(200 + num % 50), tz::Amount(1 + num % 3), u"S"_s, u"148"_s,
                              QDate(2026, 1 + num % 12, 1 + num % 28), tz::Amount(3600 + num % 900),
                              num % 10 ? QString() : u"Commento della pezza %1, con un accento: è"_s.arg(num),
                              u"L%1"_s.arg(num % 40)});
                // The three defects differ: k = 0 is MACCHIA, k = 1 is BUCO with "R" in
                // KQ03_RETRO, k = 2 is BUCO with state "N". The bare SELECT does not filter on
                // state, so all three belong in the file.
                for (int k = 0; k < kSpDifettiPerPezza; ++k)
                    difetti.append({k == 2 ? u"N"_s : u"A"_s, spDispo(d), tz::Amount(p),
                                    k ? u"BUCO"_s : u"MACCHIA"_s, tz::Amount(k * 10), tz::Amount(k * 10 + 1),
                                    tz::Amount::fromRaw(2500 * k), u"P"_s, tz::Amount(num), k == 1 ? u"R"_s : QString()});
            }
            tz::RecordWriter(u"KQ02_PEZZE"_s).insertMany(tx, colPezze, pezze);
            tz::RecordWriter(u"KQ03_DIFETTI"_s).insertMany(tx, colDifetti, difetti);
        }
        pronto = tx.commit();
        if (!pronto)
            std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
    }
};

// ---- The bare baseline: the records laid out by hand ------------------------

void spTesto(QByteArray &out, const tz::DbValue &v, int w)
{
    // Control characters become blanks before the trim, so a line break at the end of a value is
    // trimmed away and one inside it cannot split the record.
    QString t = tz::NullInTesto(v);
    for (QChar &c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    t = tz::trimBlanks(t);
    // Cutting at `w` characters also bounds the bytes, because cp1252 uses one byte per character;
    // in UTF-8 an "è" would take two and break the column widths. "L7" at width 10 becomes "L7"
    // and 8 blanks.
    const QByteArray b = tz::cp1252::encode(t.left(w));
    out += b;
    out.append(w - b.size(), ' ');
}

void spZeri(QByteArray &out, int64_t n, int w)
{
    char buf[32];
    // 42 at width 5 gives "00042", and a minus sign counts in the width. The width is a minimum: a
    // longer number is written whole and shifts the fields after it, so values have to fit.
    std::snprintf(buf, sizeof buf, "%0*lld", w, static_cast<long long>(n));
    out += buf;
}

int64_t spCentesimi(const tz::DbValue &v)
{
    // Raw amounts count ten-thousandths. 100.0037 is raw 1000037, rounds to 1000000 and yields
    // 10000 hundredths; without the rounding, the division would just cut the decimals off.
    return tz::NullInValuta(v).round(2).raw() / 100;
}

int64_t spIntero(const tz::DbValue &v) { return tz::NullInValuta(v).toInteger(); }

void spData(QByteArray &out, const tz::DbValue &v)
{
    // Both branches add 8 bytes, so a row without a date keeps the record length: 5 March 2026
    // gives "05032026".
    if (v.type() == tz::DbValue::Type::DateTime)
        out += v.dateTime().date().toString(u"ddMMyyyy"_s).toLatin1();
    else
        out.append(8, ' ');
}

// The piece record of a row of the 67 fields' columns (see scambiopezze.cpp),
// by hand.
const QStringList &spColonnePezza()
{
    // Built once, on the first call. The positions in this list are the indexes spPezza reads, so
    // inserting a name in the middle shifts every index after it.
    static const QStringList c = [] {
        QStringList l = {u"KQ02_STATO"_s,      u"KQ02_COD_PROG"_s,   u"KQ02_NUMPEZCLI3"_s,    u"KQ02_NUMPEZCLI"_s,
                         u"KQ02_NUM_PEZZA"_s,  u"KQ02_MT_LORDI"_s,   u"KQ02_BONIFICO"_s,      u"KQ02_PESO_NETTO"_s,
                         u"KQ02_GR_MTQ"_s,     u"KQ02_PERCDIFMT"_s,  u"KQ02_NUMDIFP"_s,       u"KQ02_NUMDIFM"_s,
                         u"KQ02_NUMDIFG"_s,    u"KQ02_NUMDIFS"_s,    u"KQ02_BONCONC"_s,       u"KQ02_PESO_LORDO"_s,
                         u"KQ02_PERCBON"_s,    u"KQ02_ALTEZZADIC"_s, u"KQ02_PESOMTL"_s,       u"KQ02_PESOMTQ"_s,
                         u"KQ02_PERCBONTOT"_s, u"KQ02_DIFCONT"_s,    u"KQ02_BAGNO"_s,         u"KQ02_PANNELLO"_s,
                         u"KQ02_SCELTA"_s,     u"KQ02_SOSP"_s,       u"KQ02_PACKL"_s,         u"KQ02_ALTEZZA_P"_s,
                         u"KQ02_DATA_LAV"_s,   u"KQ02_OPERATORE_KQ06"_s, u"KQ02_TEMPO_LAV"_s, u"KQ02_PEZZA_FORN"_s,
                         u"KQ02_MT_DICHIAR"_s, u"KQ02_LAVOR"_s,      u"KQ02_COMMENTO"_s,      u"KQ02_COMMENTO2"_s,
                         u"KQ02_COMMENTO3"_s,  u"KQ02_TEMPO_PAUS"_s, u"KQ02_TEMPO_NET"_s,     u"KQ02_MACCHINA"_s,
                         u"KQ02_LOTTO"_s,      u"KQ02_NUMPEZZACLI2"_s, u"KQ02_RAPPORTO"_s,    u"KQ02_ALTTOTDIC"_s,
                         u"KQ02_ALTTOTRIL"_s,  u"KQ02_HOFFTC"_s,     u"KQ02_HOFFTT"_s,        u"KQ02_RP1"_s,
                         u"KQ02_RP2"_s,        u"KQ02_RP3"_s,        u"KQ02_MTCOMME"_s};
        // KQ02_TEST1 to KQ02_TEST15 follow the 51 names above and take indexes 51 to 65.
        for (int n = 1; n <= 15; ++n)
            l << u"KQ02_TEST"_s + QString::number(n);
        return l;
    }();
    return c;
}

// Appends one fixed-width record: 1,433 bytes and the line end, as long as the numbers fit their
// widths. The calls follow the order of the fields in the file, and `q` must select
// spColonnePezza() in its order.
void spPezza(QByteArray &o, const tz::Query &q)
{
    auto v = [&](int i) { return q.value(i); };
    spTesto(o, v(0), 1);
    spZeri(o, spIntero(v(1)), 5);
    spTesto(o, v(2), 15);
    spTesto(o, v(3), 15);
    spZeri(o, spIntero(v(4)), 9);
    for (int i = 5; i <= 7; ++i)
        spZeri(o, spCentesimi(v(i)), 7);
    spZeri(o, spIntero(v(8)), 5);
    spZeri(o, spCentesimi(v(9)), 7);
    for (int i = 10; i <= 13; ++i)
        spZeri(o, spIntero(v(i)), 3);
    for (int i = 14; i <= 16; ++i)
        spZeri(o, spCentesimi(v(i)), 7);
    spZeri(o, spIntero(v(17)), 5);
    for (int i = 18; i <= 21; ++i)
        spZeri(o, spCentesimi(v(i)), 7);
    spTesto(o, v(22), 10);
    spTesto(o, v(23), 10);
    spTesto(o, v(24), 1);
    spTesto(o, v(25), 1);
    spTesto(o, v(26), 1);
    spTesto(o, v(27), 7);
    spData(o, v(28));
    // Column 27 a second time, now 5 wide instead of 7. This is why 66 columns fill 67 fields.
    spTesto(o, v(27), 5);
    spTesto(o, v(29), 8);
    // Written as text, so 3600 is left-aligned and padded with blanks, not zeros.
    spTesto(o, v(30), 10);
    spTesto(o, v(31), 15);
    spZeri(o, spCentesimi(v(32)), 7);
    spTesto(o, v(33), 30);
    for (int i = 34; i <= 36; ++i)
        spTesto(o, v(i), 250);
    spTesto(o, v(37), 7);
    spTesto(o, v(38), 7);
    spTesto(o, v(39), 15);
    spTesto(o, v(40), 15);
    spTesto(o, v(41), 30);
    spTesto(o, v(42), 15);
    spTesto(o, v(43), 5);
    spTesto(o, v(44), 5);
    spTesto(o, v(45), 10);
    spTesto(o, v(46), 10);
    for (int i = 47; i <= 49; ++i)
        spTesto(o, v(i), 50);
    spZeri(o, spCentesimi(v(50)), 7);
    for (int i = 51; i <= 65; ++i)
        spTesto(o, v(i), 10);
    o += "\r\n";
}

// Appends 66 bytes and the line end. The indexes follow the SELECT of the defects in spNudo, so
// the two must change together.
void spDifetto(QByteArray &o, const tz::Query &q)
{
    auto v = [&](int i) { return q.value(i); };
    spTesto(o, v(0), 1);
    spTesto(o, v(1), 8);
    spTesto(o, v(2), 8);
    for (int i = 3; i <= 5; ++i)
        spZeri(o, spCentesimi(v(i)), 7);
    spTesto(o, v(6), 1);
    spTesto(o, v(7), 2);
    spZeri(o, spCentesimi(v(8)), 7);
    spZeri(o, spCentesimi(v(9)), 7);
    // As text, piece number 7 is "7" and 8 blanks here, while the piece record writes the same
    // number as "000000007".
    spTesto(o, v(10), 9);
    spTesto(o, v(11), 1);
    spTesto(o, v(12), 1);
    o += "\r\n";
}

// The bare run: milliseconds; the bytes of both files in `p` and `d`.
double spNudo(const SpDb &db, QByteArray &p, QByteArray &d, bool *ok)
{
    QElapsedTimer t;
    t.start();
    // The caller passes the same two arrays in each round; without clearing them, the records of
    // the round before would stay in front.
    p.clear();
    d.clear();
    // Sorting by progressive gives the sequence in which spBench lists the pieces, which the byte
    // comparison depends on.
    const QString sqlPezze = u"SELECT %1 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s.arg(
        spColonnePezza().join(u", "_s));
    for (int k = 0; k < kSpEsportate; ++k) {
        tz::Query q(db.conn);
        if (!q.exec(sqlPezze, {spDispo(k)})) {
            std::fprintf(stderr, "bare: %s\n", qPrintable(q.lastError()));
            *ok = false;
            return 0;
        }
        // Collects the piece numbers (column 4) while the records are written, for the defect
        // queries that follow.
        QList<tz::Amount> numeri;
        while (q.next()) {
            spPezza(p, q);
            numeri << tz::NullInValuta(q.value(4));
        }
        // At most 500 numbers per statement keeps the count of bound parameters limited: an order
        // of 1,000 pieces takes two queries. KQ03_ID sorts the defects within one such block, not
        // across blocks.
        for (qsizetype da = 0; da < numeri.size(); da += 500) {
            const qsizetype n = qMin<qsizetype>(500, numeri.size() - da);
            QString segni;
            tz::Params par;
            for (qsizetype i = 0; i < n; ++i) {
                // For three numbers this builds "?, ?, ?", one mark for each value in `par`.
                segni += i ? u", ?"_s : u"?"_s;
                par << numeri[da + i];
            }
            tz::Query qd(db.conn);
            if (!qd.exec(u"SELECT KQ03_STATO, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, KQ03_DA_METRI, KQ03_A_METRI, "
                         "KQ03_BONIFICO, KQ03_DIMENSIONE, KQ03_NOTE, KQ03_DIFORDA, KQ03_DIFORA, KQ03_CODUNI, "
                         "KQ03_GRPDIF, KQ03_RETRO FROM KQ03_DIFETTI WHERE KQ03_CODUNI IN (%1) ORDER BY KQ03_ID"_s.arg(segni),
                         par)) {
                *ok = false;
                // The 0 is no measurement: with `ok` false, spBench skips the benchmark and
                // reports no times.
                return 0;
            }
            while (qd.next())
                spDifetto(d, qd);
        }
    }
    QFile fp(db.dir.filePath(u"nudo_p.txt"_s)), fd(db.dir.filePath(u"nudo_d.txt"_s));
    if (!fp.open(QIODevice::WriteOnly) || fp.write(p) != p.size() || !fd.open(QIODevice::WriteOnly)
        || fd.write(d) != d.size())
        *ok = false;
    // Closing flushes what QFile still buffers, so it has to come before the clock is read.
    fp.close();
    fd.close();
    return double(t.nsecsElapsed()) / 1e6;
}

void spBench(benchmark::State &state, bool postgres)
{
    SpDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    // Same orders and same ascending progressives as the bare run reads; another sequence here
    // would make the files differ.
    QList<sp::PezzaElencata> elenco;
    for (int k = 0; k < kSpEsportate; ++k)
        for (int p = 1; p <= kSpPerDispo; ++p)
            elenco.append({spDispo(k), tz::Amount(p)});
    // spNudo sets this to false on failure and never back to true, so one failed bare round fails
    // the whole run.
    bool ok = true;
    QByteArray p, d;
    tz::bench::Turni t;
    for (auto _ : state) {
        // Rounds taken in turns after a warm-up of each, which also warms
        // the engine's cache for both.
        t = tz::bench::aTurni(
            9,
            [&] {
                // The name passed here becomes the start of both file names, which the comparison
                // below spells out again.
                const sp::Esito e = sp::esporta(db.conn, u"26EXPORT"_s, elenco);
                if (!e.ok)
                    std::fprintf(stderr, "export: %s\n", qPrintable(e.messaggio.left(500)));
                return e.ok;
            },
            [&] {
                spNudo(db, p, d, &ok);
                return ok;
            });
        ok = ok && t.ok;
    }
    if (ok) {
        // A file that cannot be opened reads as empty and so counts as a difference, because the
        // bare arrays hold records by then.
        auto leggi = [](const QString &f) {
            QFile in(f);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        const QString cartella = db.dir.filePath(u"uscita/26EXPORT"_s);
        // Compares the files left by the export with the arrays of the last bare round. It runs
        // after the timing, so reading the files back costs neither side.
        if (leggi(cartella + u"p.txt"_s) != p || leggi(cartella + u"d.txt"_s) != d) {
            std::fprintf(stderr, "the export's bytes differ from the bare ones\n");
            ok = false;
        }
    }
    // Comes before the check of `ok`, so a failed run is cleaned up as well, and before the
    // connections are closed.
    db.elimina();
    tz::Database::closeThreadConnections();
    if (!ok) {
        state.SkipWithError("the export or the bare run failed");
        return;
    }
    // `msA` belongs to the first function given to aTurni, the export, and `msB` to the second,
    // the bare run; swapping the two lambdas would swap the figures.
    state.counters["export_ms"] = t.msA;
    state.counters["nudo_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("Exchange pair export (%s), %d pieces and %d defects of %d in the database:\n"
                "  export %.1f ms, bare %.1f ms (medians), export/bare %.2f (rounds %.2f-%.2f; aim <= 1.3)\n",
                postgres ? "PostgreSQL" : "SQLite", kSpEsportate * kSpPerDispo,
                kSpEsportate * kSpPerDispo * kSpDifettiPerPezza, kSpDispo * kSpPerDispo, t.msA, t.msB, t.rapporto,
                t.rapportoMin, t.rapportoMax);
}

void BM_ScambioPezzeSqlite(benchmark::State &state) { spBench(state, false); }
void BM_ScambioPezzePostgres(benchmark::State &state) { spBench(state, true); }
// One iteration, as aTurni already repeats the rounds. Real time is used because CPU time of this
// process would leave out the waiting for disk and, with PostgreSQL, the work of the server.
BENCHMARK(BM_ScambioPezzeSqlite)->Name("ScambioPezze/Export/SQLite")->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScambioPezzePostgres)->Name("ScambioPezze/Export/PostgreSQL")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
