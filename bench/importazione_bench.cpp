// The work-order import on SQLite: a 99,999-line TIPO1 file (one work
// order per line: every number of a year) and a 100,000-line FTP file (one origin piece per line)
// through the import frame, against the bare baseline: a prepared INSERT
// loop writing the same rows in one transaction. Each side starts from
// empty tables (not timed); rounds taken in turns, the side going first
// alternating. Prints the medians of each side and the median of the
// rounds' ratios (aim: at most 2x).
#include "benchsupport.h"
#include "exchange/exchangearea.h"
#include "exchange/import/formati.h"
#include "exchange/import/importazione.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds both files in memory once, then hands them to impBenchTipo1 and impBenchFtp, which time
// either the import or the bare loop on the same lines. Each call empties the tables, starts its
// clock and returns the milliseconds up to the finished write, commit included on the bare side.
// The turni lambda alternates the two sides and reduces the rounds to medians. The bare loops
// repeat by hand the columns and constants of impBenchRiga and impBenchDati, so a change in one
// place has to be carried to the other.
constexpr int kImpBenchRighe = 100000;
// A year holds 99,999 work-order numbers.
constexpr int kImpBenchDispo = 99999;

// Builds a fixed-width line from pairs of a column, counted from 1, and its text. The line is
// padded with blanks up to the end of the text, which then replaces as many characters, so nothing
// shifts: {5, "LOT001"} on an empty line gives four blanks and LOT001. The line ends where the
// furthest text ends.
QByteArray impBenchRiga(const QList<std::pair<int, QByteArray>> &coppie)
{
    QByteArray riga;
    for (const auto &[da, testo] : coppie) {
        if (riga.size() < da - 1 + testo.size())
            riga.append(QByteArray(da - 1 + testo.size() - riga.size(), ' '));
        riga.replace(da - 1, testo.size(), testo);
    }
    return riga;
}

struct ImpBenchDb {
    QTemporaryDir dir;
    QString conn;
    ImpBenchDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/import.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerExchangeArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
    }
    void svuota()
    {
        // The rounds write the same work-order numbers again, so what the previous side left has
        // to go first.
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("DELETE FROM KQ01_SCHEDE"));
        tx.exec(QStringLiteral("DELETE FROM KQ21_PEZZEORIGINE"));
        tx.exec(QStringLiteral("DELETE FROM KQ13_ARTICOLI"));
        tx.commit();
    }
};

tz::importazione::DatiModulo impBenchDati()
{
    // These values stand as literals in the bare INSERTs too, and anno 26 is the prefix of the
    // numbers built there.
    tz::importazione::DatiModulo d;
    d.cliente = QStringLiteral("100");
    d.norma = QStringLiteral("N1");
    d.anno = 26;
    d.lingue[0] = d.lingue[1] = d.lingue[2] = QStringLiteral("0");
    d.prezzo = QStringLiteral("1");
    d.sezioneIva = QStringLiteral("1");
    d.nomeCliente = QStringLiteral("Rossi");
    d.aggiungiArticoli = false; // the baseline writes the work orders only
    return d;
}

// TIPO1: the frame, then the same work-order columns with a bare loop.
double impBenchTipo1(ImpBenchDb &db, const QList<tz::records::RigaCaricata> &righe, bool bare)
{
    // Before the clock starts, so the deletion weighs on neither side.
    db.svuota();
    QElapsedTimer t;
    t.start();
    if (!bare) {
        const auto e = tz::importazione::importa(tz::importazione::formatoTipo1(), impBenchDati(), righe, db.conn);
        if (!e.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(e.errore));
            std::abort();
        }
        return t.elapsed();
    }
    tz::Transaction tx(db.conn);
    for (const auto &r : righe) {
        const QString testo = r.decodificata();
        const QString numero = QStringLiteral("26%1").arg(r.numero, 5, 10, QLatin1Char('0'));
        // mid counts from 0 and impBenchRiga from 1: the metres at column 48 are read with mid(47,
        // 7), and "0001000" gives 1000. The two dates are constants equal to those in the lines,
        // so the bare side spends no time parsing them.
        tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, testrob, KQ01_STATO, KQ01_SezioneIva, "
                               "KQ01_DATA, KQ01_CLIENTE, KQ01_CLI_1, KQ01_LINGUA, KQ01_LINGUA2, KQ01_LINGUA3, "
                               "KQ01_CODDES, KQ01_PREZZO, KQ01_NORMA, KQ01_MT_CARICO, KQ01_BAGNO, KQ01_ARTICOLO, "
                               "KQ01_BOLLAD, KQ01_CONSEGNA, KQ01_ALTMINMAX, KQ01_PESMINMAX, KQ01_ORDINE) "
                               "VALUES (?, ?, 'A', 1, ?, '100', '100', '0', '0', '0', 'Rossi', 1, 'N1', ?, ?, ?, ?, ?, "
                               "?, ?, ?)"),
                {numero, numero, QDate::currentDate(), tz::Amount(testo.mid(47, 7).toInt()), testo.mid(4, 6),
                 testo.mid(103, 25).trimmed(), QDate(2024, 3, 15), QDate(2024, 4, 1),
                 testo.mid(88, 3) + u'/' + testo.mid(91, 3), testo.mid(94, 3) + u'/' + testo.mid(97, 3),
                 testo.mid(70, 6) + testo.mid(78, 2)});
    }
    if (!tx.commit())
        std::abort();
    return t.elapsed();
}

// FTP: one work order and the origin pieces.
double impBenchFtp(ImpBenchDb &db, const QList<tz::records::RigaCaricata> &righe, bool bare)
{
    db.svuota();
    QElapsedTimer t;
    t.start();
    if (!bare) {
        const auto e = tz::importazione::importa(tz::importazione::formatoFtp(), impBenchDati(), righe, db.conn);
        if (!e.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(e.errore));
            std::abort();
        }
        return t.elapsed();
    }
    tz::Transaction tx(db.conn);
    for (const auto &r : righe) {
        const QString testo = r.decodificata();
        // Columns 2 to 10 hold the piece number; the longest, PZ100000, takes eight of the nine.
        // The lines are 66 characters long, so left(250) keeps them whole.
        tx.exec(QStringLiteral("INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ORIGINE, "
                               "KQ21_CODCLI) VALUES ('2600001', ?, ?, '100')"),
                {testo.mid(1, 9).trimmed(), testo.left(250)});
    }
    // A single row, as all the origin pieces belong to this one work order.
    tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO) VALUES ('2600001', 'A')"));
    if (!tx.commit())
        std::abort();
    return t.elapsed();
}

void BM_ImportazioneTipo1EFtp(benchmark::State &state)
{
    ImpBenchDb db;
    QList<tz::records::RigaCaricata> tipo1, ftp;
    // Counts from 1 because the line number becomes the work-order number on the bare side.
    for (int i = 1; i <= kImpBenchRighe; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i <= kImpBenchDispo)
            tipo1.append({i, impBenchRiga({{5, "LOT001"}, {48, "0001000"}, {65, "150324"}, {71, "ORD001"},
                                       {89, "140150080090"}, {104, "ART" + n}, {154, "20240401"}})});
        ftp.append({i, impBenchRiga({{2, "PZ" + n}, {11, "ORD0001A0002"}, {42, "0001000"}, {61, "AB1234"}})});
    }
    // Rounds in turns: import, bare; bare, import; ...
    auto turni = [&](const QList<tz::records::RigaCaricata> &righe, auto &&lato) {
        std::vector<double> ms[2], rapporti;
        for (int giro = 0; giro < 5; ++giro) {
            double m[2] = {0, 0};
            for (int passo = 0; passo < 2; ++passo) {
                // Round 0 runs import then bare, round 1 bare then import. The result goes to
                // m[l], so index 0 is the import whichever ran first.
                const int l = (passo + giro) % 2; // 0: import, 1: bare
                m[l] = lato(db, righe, l == 1);
            }
            ms[0].push_back(m[0]);
            ms[1].push_back(m[1]);
            // Taken within a round, where both sides ran one after the other under similar load.
            // elapsed() counts whole milliseconds, so the files must stay large enough for the
            // bare time not to be 0.
            rapporti.push_back(m[0] / m[1]);
        }
        return std::array<double, 3>{tz::bench::mediana(ms[0]), tz::bench::mediana(ms[1]),
                                     tz::bench::mediana(rapporti)};
    };
    for (auto _ : state) {
        const auto t1 = turni(tipo1, impBenchTipo1);
        const auto f = turni(ftp, impBenchFtp);
        std::printf("TIPO1 %d lines: bare %.0f ms, import %.0f ms (medians), ratio %.2f (aim <= 2)\n", kImpBenchDispo,
                    t1[1], t1[0], t1[2]);
        std::printf("FTP %d lines: bare %.0f ms, import %.0f ms (medians), ratio %.2f (aim <= 2)\n", kImpBenchRighe,
                    f[1], f[0], f[2]);
        state.counters["tipo1_rapporto"] = t1[2];
        state.counters["ftp_rapporto"] = f[2];
    }
}
// One iteration, since the body repeats its own rounds. The time the framework reports also covers
// the emptying and both sides; the counters and printed lines carry the comparison.
BENCHMARK(BM_ImportazioneTipo1EFtp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
