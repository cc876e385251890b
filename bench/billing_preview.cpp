// The preview of the work orders to invoice over a month of 50,000 pieces
// (2,000 work orders of 40 customers, half the pieces delivered, test
// results on one work order in five) against its reads done bare: the
// work orders, then their figures, tests and delivery notes in one read
// each over the same list, the statements the preview runs, every value
// taken and nothing composed. On SQLite, and on PostgreSQL when
// TARNOZT_TEST_PG is set.
// Seven rounds taken in turns after a warm-up; prints the medians and the
// median of the rounds' ratios (aim: within 3x). The bare side runs the
// preview's own statements, so the ratio says what the preview adds to its
// reads, never whether those reads are fast: beside it, the preview's own
// median against the time a clerk may wait for a month's preview (aim: 1 s
// on either engine), and plainly whether it was met.
#include "benchsupport.h"
#include "billing/billingarea.h"
#include "billing/dettagliopezze.h"
#include "billing/dispodafatturare.h"
#include "billing/filtrofatturazione.h"
#include "core/convert.h"
#include "quality/datidispo.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/db/record.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int kBpDispo = 2000;
constexpr int kBpPezzePerDispo = 25;
constexpr int kBpClienti = 40;
// The preview of the month, on either engine: its own time, not a ratio.
constexpr double kBpObiettivoMs = 1000;

void bpApp()
{
    tz::bench::applicazione();
}

QString bpNumero(int i)
{
    return u"25%1"_s.arg(i, 5, 10, QLatin1Char('0'));
}

bool bpRiempi(const QString &conn)
{
    tz::Transaction tx(conn);
    QList<tz::Params> anag, clifor, schede, pezze, liste, bolle, prove;
    for (int c = 1; c <= kBpClienti; ++c) {
        anag << tz::Params{1000 + c, u"CLIENTE %1"_s.arg(c, 3, 10, QLatin1Char('0'))};
        clifor << tz::Params{1000 + c, 0, 1, 1, 1000 + c};
    }
    // One packing list with its delivery note per two work orders.
    for (int l = 1; l <= kBpDispo / 2; ++l) {
        liste << tz::Params{l, QString::number(l), u"2025"_s, QDate(2025, 3, 1 + l % 28)};
        bolle << tz::Params{QString::number(l), u"2025"_s, QDate(2025, 3, 1 + l % 28)};
    }
    for (int i = 1; i <= kBpDispo; ++i) {
        const QString n = bpNumero(i);
        const int cliente = 1001 + i % kBpClienti;
        schede << tz::Params{n, QString::number(cliente), QDate(2025, 3, 1 + i % 28), u"C"_s,
                             QDate(2025, 3, 1 + i % 28), u"ART%1"_s.arg(i % 20, 2, 10, QLatin1Char('0')),
                             *tz::Amount::fromDecimalString(u"1.25"), i % 7 == 0 ? u"G"_s : QString()};
        for (int k = 1; k <= kBpPezzePerDispo; ++k) {
            const bool consegnata = k % 2 == 0;
            pezze << tz::Params{n, k, *tz::Amount::fromDecimalString(u"%1.%2"_s.arg(40 + k).arg(i % 10)),
                                QDate(2025, 3, 1 + (i + k) % 28), consegnata ? (i + 1) / 2 : 0, 1};
        }
        if (i % 5 == 0)
            prove << tz::Params{n, u"x"_s, u"x"_s, u"x"_s};
    }
    const bool ok =
        tz::RecordWriter(u"CG16_ANAGGEN"_s).insertMany(tx, {u"CG16_CODICE"_s, u"CG16_RAGSOANAG"_s}, anag).ok &&
        tz::RecordWriter(u"CG44_CLIFOR"_s)
            .insertMany(tx, {u"CG44_CLIFOR"_s, u"CG44_TIPOCF"_s, u"CG44_DITTA_CG18"_s, u"CG44_FLGATTIVO"_s,
                             u"CG44_CODICE_CG16"_s},
                        clifor)
            .ok &&
        tz::RecordWriter(u"KQ04_PACKINGLIST"_s)
            .insertMany(tx, {u"KQ04_NUM_PACKL_KQ02"_s, u"KQ04_N_BOLLA"_s, u"KQ04_ANNO_B"_s, u"KQ04_DATA_B"_s}, liste)
            .ok &&
        tz::RecordWriter(u"KQ16_BROGLIACCIO"_s)
            .insertMany(tx, {u"KQ16_NUMERO"_s, u"KQ16_ANNO"_s, u"KQ16_DATA"_s}, bolle)
            .ok &&
        tz::RecordWriter(u"KQ01_SCHEDE"_s)
            .insertMany(tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_CLIENTE"_s, u"KQ01_DATA"_s, u"KQ01_STATO"_s,
                             u"KQ01_D_VISITATA"_s, u"KQ01_ARTICOLO"_s, u"KQ01_PREZZO"_s, u"KQ01_TGROSSO"_s},
                        schede)
            .ok &&
        tz::RecordWriter(u"KQ02_PEZZE"_s)
            .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_MT_LORDI"_s, u"KQ02_DATA_LAV"_s,
                             u"KQ02_NUM_PACKL_KQ04"_s, u"KQ02_SCELTA"_s},
                        pezze)
            .ok &&
        tz::RecordWriter(u"KQ17_TABPROVE"_s)
            .insertMany(tx, {u"KQ17_COD_NUM_KQ01"_s, u"KQ17_LAVAGGIOT1"_s, u"KQ17_SPRAY2"_s, u"KQ17_SECCOC1"_s}, prove)
            .ok;
    if (!ok || !tx.commit()) {
        std::fprintf(stderr, "rows: %s\n", qPrintable(tx.lastError()));
        return false;
    }
    tz::Query(conn).exec(u"ANALYZE"_s);
    return true;
}

// The parameter block of the month: inspected work orders, pieces delivered
// or not, everything of March 2025.
tz::ParametriFattura bpParametri()
{
    tz::ParametriFattura p;
    p.txtCampo[4] = u"01/03/2025"_s;
    p.txtCampo[5] = u"31/03/2025"_s;
    p.txtCampo[6] = u"01/03/2025"_s;
    p.txtCampo[7] = u"31/03/2025"_s;
    p.txtWizard[0] = u"31/03/2025"_s;
    return p;
}

struct BpDb : tz::bench::BaseDati {
    bool pronto = false;

    explicit BpDb(bool postgres)
    {
        bpApp();
        tz::registerBillingArea();
        tz::globals().CodiceDitta = 1;
        pronto = apri(postgres, u"bench_fatt"_s) && bpRiempi(conn);
    }
};

// Rows of the preview list; -1 when it failed.
int bpAnteprima(const QString &conn)
{
    tz::ParametriFattura p = bpParametri();
    const tz::EsitoAnteprima a = tz::anteprimaDisposizioni(p, 1, conn);
    if (!a.ok()) {
        std::fprintf(stderr, "preview: %s\n", qPrintable(a.errore));
        return -1;
    }
    return int(a.lista.size());
}

// The preview's reads, bare: the work-order query in the shape the list
// reads it, then the figures, the laboratory tests and the delivery notes
// of its work orders in one read each, every value taken, nothing
// composed. Rows of the work-order query; -1 when a read failed.
int bpNuda(const QString &conn)
{
    tz::ParametriFattura p = bpParametri();
    const tz::EsitoFiltro e = tz::costruisciFiltroFatturazione(p, 1);
    const tz::Engine engine = tz::Database::engine(conn);
    const tz::QueryComposta q =
        tz::queryDisposizioniDaFatturare(*e.filtro, engine, tz::ProfiloFiltro::Selezione, true);
    tz::Query r(conn);
    if (!r.exec(q.sql, q.params))
        return -1;
    int n = 0;
    double somma = 0;
    QStringList numeri;
    while (r.next()) {
        for (int i = 0; i < r.columnCount(); ++i)
            somma += r.value(i).isNull() ? 0 : 1;
        numeri << tz::NullInTesto(r.value(u"KQ01_COD_NUMERO_KQ02"_s)).trimmed();
        ++n;
    }
    const QString elenco =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numeri)).toJson(QJsonDocument::Compact));
    const tz::QueryComposta fq = tz::queryFigureDisposizioni(*e.filtro, elenco, engine);
    tz::Query f(conn);
    if (!f.exec(fq.sql, fq.params))
        return -1;
    while (f.next())
        for (int i = 0; i < f.columnCount(); ++i)
            somma += f.value(i).isNull() ? 0 : 1;
    const QString condizione = tz::condizioneElencoDispo(engine);
    const auto prove = tz::LeggiProveDispo(condizione, {elenco}, 0, conn);
    const auto bolle =
        tz::BolleDaFatturareDispo(condizione, {elenco}, e.filtro->aDataPezze, e.filtro->sceltaEsclusa, conn);
    if (!prove || !bolle)
        return -1;
    benchmark::DoNotOptimize(somma);
    return n;
}

void bpMisura(benchmark::State &state, bool postgres)
{
    BpDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    int righe[2] = {0, 0};
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(
            7, [&] { return (righe[0] = bpAnteprima(db.conn)) >= 0; }, [&] { return (righe[1] = bpNuda(db.conn)) >= 0; });
    db.elimina();
    if (!t.ok) {
        state.SkipWithError("a query failed");
        return;
    }
    state.counters["anteprima_ms"] = t.msA;
    state.counters["nuda_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    state.counters["obiettivo_ms"] = kBpObiettivoMs;
    const bool entro = t.msA <= kBpObiettivoMs;
    std::printf("Anteprima fatturazione (%s): preview %.1f ms (%d rows), bare reads %.1f ms (%d work orders), "
                "medians: ratio %.2f (rounds %.2f-%.2f; aim <= 3)\n",
                postgres ? "PostgreSQL" : "SQLite", t.msA, righe[0], t.msB, righe[1], t.rapporto, t.rapportoMin,
                t.rapportoMax);
    std::printf("Anteprima fatturazione (%s): preview %.1f ms against an aim of %.0f ms: %s\n",
                postgres ? "PostgreSQL" : "SQLite", t.msA, kBpObiettivoMs,
                entro ? "aim met" : "AIM MISSED, the preview is too slow");
    if (!entro)
        state.SetLabel("aim missed: preview over 1 s");
}

void BM_AnteprimaFatturazioneSQLite(benchmark::State &state)
{
    bpMisura(state, false);
}
void BM_AnteprimaFatturazionePostgres(benchmark::State &state)
{
    bpMisura(state, true);
}

BENCHMARK(BM_AnteprimaFatturazioneSQLite)->Name("Fatturazione/Anteprima/SQLite")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnteprimaFatturazionePostgres)->Name("Fatturazione/Anteprima/PostgreSQL")->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The piece detail of the same month ("Stampa Dettaglio Pezze da Fatturare"
// and the total of "Visualizza Dettaglio"): the detail's rows read to the
// end, each value the layout prints taken (the columns of the four tables
// after them come over alike on both sides), then the total of its metres;
// against the same two statements written bare: the pieces joined to their
// work orders by the plain code, the month's conditions as plain
// comparisons, the order as plain columns. The two sides must give the
// same pieces in the same order and the same total. Three rounds taken in
// turns after a warm-up: prints the medians and the median of the rounds'
// ratios (aim: within 3x), and the detail's own median against the time a
// clerk may wait for a month (aim: 1 s on either engine).
constexpr double kBdObiettivoMs = 1000;

struct BdLettura {
    int righe = 0;
    size_t impronta = 0; // the pieces in the order read
    QString metri;
};

// The named columns of every row (first in the list on both sides), the
// pieces' order kept in `l`; false when it could not be read.
constexpr int kBdColonneNominate = 14;

bool bdLeggi(tz::Query &q, BdLettura &l)
{
    double somma = 0;
    while (q.next()) {
        for (int i = 0; i < kBdColonneNominate; ++i)
            somma += q.value(i).isNull() ? 0 : 1;
        l.impronta = l.impronta * 31
                     + qHash(tz::NullInTesto(q.value(2)) + u'/' + tz::NullInValuta(q.value(3)).toDecimalString());
        ++l.righe;
    }
    benchmark::DoNotOptimize(somma);
    return q.lastError().isEmpty();
}

bool bdDettaglio(const QString &conn, BdLettura &l)
{
    l = {};
    tz::ParametriFattura p = bpParametri();
    const tz::Engine engine = tz::Database::engine(conn);
    const tz::DatiStampaFatturazione d = tz::stampaDettaglioPezze(p, 1, engine);
    tz::Query q(conn);
    if (!d.ok() || !q.exec(d.query.sql, d.query.params) || !bdLeggi(q, l))
        return false;
    const tz::EsitoDettaglioPezze e = tz::dettaglioFatturazione(p, 1, engine);
    const std::optional<tz::Amount> metri = tz::metriDettaglioPezze(e.selezione, conn);
    if (!metri)
        return false;
    l.metri = metri->toDecimalString();
    return true;
}

bool bdNuda(const QString &conn, BdLettura &l)
{
    l = {};
    const QString tabelle = u" FROM KQ02_PEZZE JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01"
                            " LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02"
                            " LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = CAST(KQ01_CLIENTE AS NUMERIC) AND CG44_TIPOCF = 0"
                            " AND CG44_DITTA_CG18 = 1 LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16"
                            " WHERE CAST(KQ01_CLIENTE AS NUMERIC) BETWEEN 0 AND 9999999"
                            " AND KQ01_COD_NUMERO_KQ02 BETWEEN '00000000' AND 'ZZZZZZZZ'"
                            " AND KQ01_DATA >= ? AND KQ01_DATA < ? AND KQ01_STATO IN ('S', 'C') AND KQ01_D_VISITATA < ?"
                            " AND COALESCE(KQ02_FATNUM, 0) = 0 AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ?"_s;
    const QDate inizio(2025, 3, 1), fine(2025, 4, 1);
    const tz::Params params{inizio, fine, fine, inizio, fine};
    tz::Query q(conn);
    if (!q.exec(u"SELECT CG16_RAGSOANAG AS _ClienteCommittente, KQ01_CLIENTE AS _CodCliente,"
                " KQ02_COD_NUMERO_KQ01 AS _Disposizione, KQ02_COD_PROG AS _PezzaN, KQ01_CLI_1 AS _CliFatturare,"
                " KQ01_ARTICOLO AS _Articolo, KQ02_MT_LORDI AS _Metri, KQ02_DATA_LAV AS _DataVisita,"
                " KQ02_FATNUM AS _FattNum, KQ02_FATDAT AS _FattData, KQ04_N_BOLLA AS DDTnum, KQ04_DATA_B AS DDTdata,"
                " COALESCE(KQ01_PREZZO, 0) AS Prezzo, COALESCE(KQ02_MT_LORDI, 0) * COALESCE(KQ01_PREZZO, 0) AS Importo,"
                " KQ02_PEZZE.*, KQ01_SCHEDE.*, KQ04_PACKINGLIST.*, CG16_ANAGGEN.*"_s
                    + tabelle
                    + u" ORDER BY KQ01_CLIENTE, KQ01_CLI_1, KQ01_ARTICOLO, KQ01_PREZZO, KQ01_DISEGNO, KQ01_COLORE,"
                      " KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG"_s,
                params)
        || !bdLeggi(q, l))
        return false;
    if (!q.exec(u"SELECT SUM(KQ02_MT_LORDI)"_s + tabelle, params) || !q.next())
        return false;
    l.metri = tz::NullInValuta(q.value(0)).toDecimalString();
    return true;
}

void bdMisura(benchmark::State &state, bool postgres)
{
    BpDb db(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    BdLettura letto[2];
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(
            3, [&] { return bdDettaglio(db.conn, letto[0]); }, [&] { return bdNuda(db.conn, letto[1]); });
    db.elimina();
    if (!t.ok) {
        state.SkipWithError("a query failed");
        return;
    }
    if (letto[0].righe != letto[1].righe || letto[0].impronta != letto[1].impronta
        || letto[0].metri != letto[1].metri) {
        std::printf("Dettaglio pezze (%s): %d pieces, %s m; bare %d pieces, %s m; orders %s\n",
                    postgres ? "PostgreSQL" : "SQLite", letto[0].righe, qPrintable(letto[0].metri), letto[1].righe,
                    qPrintable(letto[1].metri), letto[0].impronta == letto[1].impronta ? "alike" : "differ");
        state.SkipWithError("the detail and its bare statements read different pieces");
        return;
    }
    state.counters["dettaglio_ms"] = t.msA;
    state.counters["nuda_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    state.counters["obiettivo_ms"] = kBdObiettivoMs;
    const bool entro = t.msA <= kBdObiettivoMs;
    std::printf("Dettaglio pezze (%s): detail %.1f ms, bare statements %.1f ms (%d pieces, %s m), "
                "medians: ratio %.2f (rounds %.2f-%.2f; aim <= 3)\n",
                postgres ? "PostgreSQL" : "SQLite", t.msA, t.msB, letto[0].righe, qPrintable(letto[0].metri),
                t.rapporto, t.rapportoMin, t.rapportoMax);
    std::printf("Dettaglio pezze (%s): detail %.1f ms against an aim of %.0f ms: %s\n",
                postgres ? "PostgreSQL" : "SQLite", t.msA, kBdObiettivoMs,
                entro ? "aim met" : "AIM MISSED, the detail is too slow");
    if (!entro)
        state.SetLabel("aim missed: detail over 1 s");
}

void BM_DettaglioPezzeSQLite(benchmark::State &state)
{
    bdMisura(state, false);
}
void BM_DettaglioPezzePostgres(benchmark::State &state)
{
    bdMisura(state, true);
}

BENCHMARK(BM_DettaglioPezzeSQLite)
    ->Name("Fatturazione/DettaglioPezze/SQLite")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DettaglioPezzePostgres)
    ->Name("Fatturazione/DettaglioPezze/PostgreSQL")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
