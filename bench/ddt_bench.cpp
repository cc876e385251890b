// Creating a delivery note of 50 packing lists holding 2,000 pieces (the
// number under the head table's lock, each list linked while still on no
// note, the weights and parcels, the head: one transaction) against the bare
// baseline doing the same work: the same transaction written straight in SQL
// (the year's highest number, the lists linked, the aggregate of the note's
// weights and parcels, the head inserted, the commit). Before anything is
// timed, the two heads and the lists they link are compared column by column.
// Each side's turn frees the lists and removes the head first (not timed).
// Prints the medians of rounds taken in turns and the median of their
// ratios (aim: at most 1.5x); and, as the figure earlier runs printed, the
// ratio against the aggregate alone, which writes nothing.
#include "benchsupport.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "shipping/ddt/ddt.h"
#include "shipping/shippingarea.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDdtBenchListe = 50;
constexpr int kDdtBenchPezze = 2000;

struct DdtBenchDb {
    QTemporaryDir dir;
    QString conn;
    QString anno = QString::number(QDate::currentDate().year());

    DdtBenchDb()
    {
        conn = QStringLiteral("Driver=QSQLITE;Database=%1/ddt.db").arg(dir.path());
        tz::Database::createIfMissing(conn);
        tz::registerShippingArea();
        QStringList errors;
        if (!tz::SchemaRegistry::instance().ensure(conn, QString(), &errors)) {
            std::fprintf(stderr, "schema: %s\n", qPrintable(errors.join(u'\n')));
            std::abort();
        }
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) "
                               "VALUES ('2600001', 'C', '1001')"));
        for (int l = 1; l <= kDdtBenchListe; ++l)
            tx.exec(QStringLiteral("INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_STATO, KQ04_NUMERO, KQ04_ANNO, "
                                   "KQ04_DESTINATAR, KQ04_N_BOLLA) VALUES (?, 'A', ?, ?, '1001', '0')"),
                    {l, QString::number(l), anno});
        for (int i = 1; i <= kDdtBenchPezze; ++i)
            tx.exec(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                   "KQ02_MT_LORDI, KQ02_PESO_NETTO, KQ02_NUM_PACKL_KQ04) VALUES ('2600001', ?, ?, 50, 24.5, ?)"),
                    {i, 100000 + i, 1 + (i - 1) % kDdtBenchListe});
        // Earlier notes of the year, so the numbering has rows to order, and
        // the notes of five years before, as a mill's table holds them.
        for (int n = 1; n <= 200; ++n)
            tx.exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES (?, ?)"),
                    {QString::number(n), anno});
        for (int a = 1; a <= 5; ++a)
            for (int n = 1; n <= 2000; ++n)
                tx.exec(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO) VALUES (?, ?)"),
                        {QString::number(n), QString::number(anno.toInt() - a)});
        if (!tx.commit()) {
            std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
            std::abort();
        }
    }

    void libera()
    {
        tz::Transaction tx(conn);
        tx.exec(QStringLiteral("UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = '0', KQ04_ANNO_B = NULL"));
        tx.exec(QStringLiteral("DELETE FROM KQ16_BROGLIACCIO WHERE KQ16_NUMERO = '201'"));
        if (!tx.commit())
            std::abort();
    }
};

DdtBenchDb &ddtBenchDb()
{
    static DdtBenchDb instance;
    return instance;
}

int ddtBenchCrea()
{
    tz::RichiestaBolla r;
    // The form hands the command the tube's weight it read from the
    // settings (the default one here, with no settings file to read).
    r.tubo = tz::Amount::fromRaw(4000);
    for (int l = 1; l <= kDdtBenchListe; ++l)
        r.liste << tz::ListaPerBolla{QString::number(l), ddtBenchDb().anno};
    const tz::EsitoBolla e = tz::cmdFINE(ddtBenchDb().conn, r);
    if (!e.ok || e.bolle.size() != 1 || e.bolle[0].numero != QStringLiteral("201"))
        std::abort();
    return e.bolle[0].pesi.colli;
}

// The aggregate alone: what the note's weights and parcels cost to read.
int ddtBenchAggregato()
{
    QSqlQuery q(tz::Database::shared(ddtBenchDb().conn));
    q.prepare(QStringLiteral("SELECT SUM(KQ02_PESO_NETTO), COUNT(KQ02_NUM_PEZZA) FROM KQ02_PEZZE "
                             "INNER JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                             "WHERE KQ04_NUMERO IN (SELECT KQ04_NUMERO FROM KQ04_PACKINGLIST WHERE KQ04_ANNO = ?) "
                             "AND KQ04_ANNO = ?"));
    q.bindValue(0, ddtBenchDb().anno);
    q.bindValue(1, ddtBenchDb().anno);
    if (!q.exec() || !q.next())
        std::abort();
    const int n = q.value(1).toInt();
    q.finish();
    return n;
}

[[noreturn]] void ddtBenchAbort(const QSqlQuery &q)
{
    std::fprintf(stderr, "bare: %s\n", qPrintable(q.lastError().text()));
    std::abort();
}

// The same note written straight in SQL, in one transaction: the number
// after the year's highest, the lists linked while on no note, the weights
// and parcels of the pieces they hold, the head. Its statements are
// prepared once, as lean as SQL through the driver can be.
struct DdtBenchNudo {
    QSqlQuery inizio, numero, collega, pesi, testa, fine;

    DdtBenchNudo()
    {
        const QSqlDatabase db = tz::Database::shared(ddtBenchDb().conn);
        for (QSqlQuery *q : {&inizio, &numero, &collega, &pesi, &testa, &fine}) {
            *q = QSqlQuery(db);
            q->setForwardOnly(true);
        }
        QStringList segni;
        for (int l = 1; l <= kDdtBenchListe; ++l)
            segni << QStringLiteral("?");
        if (!inizio.prepare(QStringLiteral("BEGIN IMMEDIATE")) || !fine.prepare(QStringLiteral("COMMIT"))
            || !numero.prepare(QStringLiteral("SELECT MAX(CAST(KQ16_NUMERO AS INTEGER)) FROM KQ16_BROGLIACCIO "
                                              "WHERE KQ16_ANNO = ?"))
            || !collega.prepare(QStringLiteral("UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ?, KQ04_ANNO_B = ?, "
                                               "KQ04_DATA_B = ? WHERE KQ04_ANNO = ? AND KQ04_NUMERO IN (%1) "
                                               "AND (KQ04_N_BOLLA IS NULL OR KQ04_N_BOLLA = '0')")
                                    .arg(segni.join(QStringLiteral(", "))))
            || !pesi.prepare(QStringLiteral("SELECT MIN(KQ02_COD_PROG), SUM(KQ02_PESO_NETTO), COUNT(KQ02_NUM_PEZZA) "
                                            "FROM KQ02_PEZZE INNER JOIN KQ04_PACKINGLIST "
                                            "ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                                            "WHERE KQ04_N_BOLLA = ? AND KQ04_ANNO_B = ?"))
            || !testa.prepare(QStringLiteral("INSERT INTO KQ16_BROGLIACCIO (KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, "
                                             "KQ16_CAUSALE, KQ16_ASPETTO, KQ16_PORTO, KQ16_TRASPORTO, KQ16_PESONETTO, "
                                             "KQ16_COLLI, KQ16_PESOLORDO) VALUES (?, ?, ?, 'RESO LAVORATO', "
                                             "'ROTOLI DI TESSUTO', 1, 1, ?, ?, ?)")))
            std::abort();
    }

    int crea()
    {
        const QString &anno = ddtBenchDb().anno;
        const QString oggi = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        if (!inizio.exec())
            ddtBenchAbort(inizio);
        numero.bindValue(0, anno);
        if (!numero.exec() || !numero.next())
            ddtBenchAbort(numero);
        const QString n = QString::number(numero.value(0).toLongLong() + 1);
        numero.finish();
        collega.bindValue(0, n);
        collega.bindValue(1, anno);
        collega.bindValue(2, oggi);
        collega.bindValue(3, anno);
        for (int l = 1; l <= kDdtBenchListe; ++l)
            collega.bindValue(3 + l, QString::number(l));
        if (!collega.exec() || collega.numRowsAffected() != kDdtBenchListe)
            ddtBenchAbort(collega);
        pesi.bindValue(0, n);
        pesi.bindValue(1, anno);
        if (!pesi.exec() || !pesi.next())
            ddtBenchAbort(pesi);
        const double netto = pesi.value(1).toDouble();
        const int colli = pesi.value(2).toInt();
        pesi.finish();
        testa.bindValue(0, n);
        testa.bindValue(1, anno);
        testa.bindValue(2, oggi);
        testa.bindValue(3, netto);
        testa.bindValue(4, colli);
        testa.bindValue(5, netto + colli * 0.4);
        if (!testa.exec())
            ddtBenchAbort(testa);
        if (!fine.exec())
            ddtBenchAbort(fine);
        return colli;
    }
};

int ddtBenchNudo()
{
    static DdtBenchNudo nudo;
    return nudo.crea();
}

// What a side left behind: the head of note 201 and the lists on it, as text.
QStringList ddtBenchFatto()
{
    QSqlQuery q(tz::Database::shared(ddtBenchDb().conn));
    QStringList righe;
    if (!q.exec(QStringLiteral("SELECT KQ16_NUMERO, KQ16_ANNO, KQ16_DATA, KQ16_CAUSALE, KQ16_ASPETTO, KQ16_PORTO, "
                               "KQ16_TRASPORTO, KQ16_PESONETTO, KQ16_COLLI, KQ16_PESOLORDO FROM KQ16_BROGLIACCIO "
                               "WHERE KQ16_NUMERO = '201'")))
        ddtBenchAbort(q);
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 10; ++i)
            c << q.value(i).toString();
        righe << c.join(u'|');
    }
    if (!q.exec(QStringLiteral("SELECT KQ04_NUMERO, KQ04_N_BOLLA, KQ04_ANNO_B, KQ04_DATA_B FROM KQ04_PACKINGLIST "
                               "ORDER BY KQ04_NUM_PACKL_KQ02")))
        ddtBenchAbort(q);
    while (q.next())
        righe << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                  q.value(3).toString());
    return righe;
}

void DdtRapporto(benchmark::State &state)
{
    tz::ScriptedPromptService prompt;
    // On a note of 1 ms a preemption moves a round by half: many rounds.
    constexpr int kGiri = 41;
    int righe[2] = {0, 0};
    tz::bench::Turni t, soloLettura;
    for (auto _ : state) {
        ddtBenchDb().libera();
        ddtBenchCrea();
        const QStringList motore = ddtBenchFatto();
        ddtBenchDb().libera();
        ddtBenchNudo();
        const QStringList nudo = ddtBenchFatto();
        if (motore != nudo || motore.size() != 1 + kDdtBenchListe) {
            std::fprintf(stderr, "the two notes differ:\n%s\n--\n%s\n", qPrintable(motore.join(u'\n')),
                         qPrintable(nudo.join(u'\n')));
            std::abort();
        }
        t = tz::bench::aTurni(
            kGiri, [&] {
                righe[0] = ddtBenchCrea(); // aborts when the note is not made
                return true;
            },
            [&] {
                righe[1] = ddtBenchNudo();
                return true;
            },
            [] { ddtBenchDb().libera(); });
        soloLettura = tz::bench::aTurni(
            kGiri, [&] { return ddtBenchCrea() == righe[0]; }, [&] { return ddtBenchAggregato() == righe[0]; },
            [] { ddtBenchDb().libera(); });
    }
    state.counters["creazione_ms"] = t.msA;
    state.counters["nudo_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    state.counters["rapporto_aggregato"] = soloLettura.rapporto;
    std::printf("delivery note: %d lists, %d parcels created in %.2f ms; the same note written in bare SQL: %d "
                "parcels in %.2f ms (medians); ratio %.2fx (rounds %.2f-%.2fx; aim: at most 1.5x); against the "
                "bare aggregate of its weights alone (%.2f ms), which writes nothing: %.2fx\n",
                kDdtBenchListe, righe[0], t.msA, righe[1], t.msB, t.rapporto, t.rapportoMin, t.rapportoMax,
                soloLettura.msB, soloLettura.rapporto);
}

} // namespace

BENCHMARK(DdtRapporto)->Name("Ddt/Creazione")->Iterations(1)->Unit(benchmark::kMillisecond);
