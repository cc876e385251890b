// The end of a piece with 200 defects against the bare minimum of its
// writes: the piece row and the same 200 defect rows inserted with prepared
// statements in one transaction. The end of piece adds the numbering under
// its lock, the allowance of each row, the grade over the stored rows and
// the reload of the piece; the aim is at most 1.5 times the bare inserts.
//
//  - BM_FinePezza200/SQLite, and /PostgreSQL when TARNOZT_TEST_PG holds a
//    connection string (a schema of its own, dropped at the end). Rounds
//    taken in turns on the same database (the side going first
//    alternating), emptied before each side's turn, untimed; counters: the
//    median of each side (ms) and the median of the rounds' ratios.
#include "benchsupport.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "station/caricadispo.h"
#include "station/finepezza/finepezza.h"
#include "station/finepezza/registrazione.h"
#include "station/operatoridispo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int kFpDifetti = 200;

void fpApp()
{
    tz::bench::applicazione();
}

std::unique_ptr<tz::bench::BaseDati> fpApri(bool postgres)
{
    fpApp();
    auto db = std::make_unique<tz::bench::BaseDati>();
    qputenv("TARNOZT_DIR", db->dir.path().toLocal8Bit());
    tz::registerStationOperatoriDispo();
    tz::registerStationFinePezza();
    if (!db->apri(postgres, u"bench_finepezza"_s)) {
        if (postgres && db->base.isEmpty())
            return nullptr;
        std::abort();
    }
    tz::Transaction tx(db->conn);
    tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_NORMA, KQ01_BAGNO) "
            u"VALUES ('2400001', 'A', '15', 'N4', 'B1')"_s);
    tx.exec(u"INSERT INTO KQ12_CLINORM (KQ12_CodCli_KQ01) VALUES (15)"_s);
    tx.exec(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critscelta, KQ11_critbon, KQ11_Freq2, KQ11_Freq3, "
            u"KQ11_Dife2, KQ11_Dife3, KQ11_BonP, KQ11_BonM, KQ11_BonG, KQ11_BonS, KQ11_BonPp, KQ11_NoBon) "
            u"VALUES ('N4', '4', '1', 10, 20, 50, 100, 0.1, 0.2, 0.5, 1, 5, 3)"_s);
    if (!tx.commit()) {
        std::fprintf(stderr, "data: %s\n", qPrintable(tx.lastError()));
        std::abort();
    }
    tz::globals().StringaConnessione = db->conn;
    return db;
}

QStringList fpRighe()
{
    static const char16_t *dimensioni[] = {u"AP", u"BM", u"CG", u"D+"};
    QStringList righe;
    for (int i = 0; i < kFpDifetti; ++i) {
        const tz::Amount da(i * 2);
        const tz::Amount a = i % 4 == 3 ? da + tz::Amount(1) : da;
        righe << *tz::scriviRigaDifetto(QString::fromUtf16(dimensioni[i % 4]), da, a, tz::Amount(10), tz::Amount(20));
    }
    return righe;
}

void fpSvuota(const QString &conn)
{
    tz::Transaction tx(conn);
    tx.exec(u"DELETE FROM KQ03_DIFETTI"_s);
    tx.exec(u"DELETE FROM KQ02_PEZZE"_s);
    tx.commit();
}

// The bare writes: the piece row and its rows, prepared once each, bound per row.
double fpNudo(const QString &conn, const QStringList &righe)
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = tz::Database::shared(conn);
    db.transaction();
    QSqlQuery p(db);
    p.prepare(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, "
              u"KQ02_BONIFICO, KQ02_SCELTA) VALUES (?, ?, ?, ?, ?, ?)"_s);
    for (const QVariant &v : {QVariant(u"2400001"_s), QVariant(1), QVariant(1), QVariant(400.0), QVariant(12.5),
                              QVariant(2)})
        p.addBindValue(v);
    if (!p.exec())
        std::abort();
    QSqlQuery d(db);
    d.prepare(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_STATO, KQ03_COD_PROG, KQ03_CODUNI, "
              u"KQ03_PROGDIFE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, KQ03_DIMENSIONE, "
              u"KQ03_DIFETTO_KQ08, KQ03_BONIFICO, KQ03_JPG) VALUES (?, 'A', 1, 1, ?, ?, ?, 10, 20, ?, ?, 0.1, '')"_s);
    for (int i = 0; i < righe.size(); ++i) {
        const tz::RigaDifetto r = tz::RigaDifetto::leggi(righe[i]);
        d.bindValue(0, u"2400001"_s);
        d.bindValue(1, i + 1);
        d.bindValue(2, r.da().toDouble());
        d.bindValue(3, r.a().toDouble());
        d.bindValue(4, QString(r.dimensione));
        d.bindValue(5, r.codice.chopped(1));
        if (!d.exec())
            std::abort();
    }
    p.finish();
    d.finish();
    if (!db.commit())
        std::abort();
    return double(t.nsecsElapsed()) / 1e6;
}

double fpSalva(const QString &conn, const QStringList &righe)
{
    tz::CampiTarno campi;
    tz::StationState stato;
    tz::DispoCorrente dispo;
    dispo.carica(u"2400001"_s, {});
    campi.imposta(0, u"2400001"_s);
    campi.imposta(42, u"OP1"_s);
    campi.imposta(43, u"ST1"_s);
    stato.FrmNascosto = tz::StatoPezza::Nuovo;
    tz::devices::ConteggioMetri metri;
    metri.txtvalore = u"400"_s;
    tz::ContestoStazione ctx{campi, stato, dispo, metri, conn, {}};
    tz::DatiFinePezza dati;
    dati.righe = righe;
    dati.immagini = QStringList(righe.size(), QString());
    tz::ScriptedDialogs dialoghi;
    tz::ScriptedPromptService prompt;
    dialoghi.rispondi(0);
    QElapsedTimer t;
    t.start();
    tz::FinePezza fine(ctx, dati);
    if (fine.esegui() != tz::EsitoFinePezza::Salvata) {
        std::fprintf(stderr, "save: %s\n", qPrintable(prompt.lastMessage()));
        std::abort();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_FinePezza200(benchmark::State &state, bool postgres)
{
    const std::unique_ptr<tz::bench::BaseDati> db = fpApri(postgres);
    if (!db) {
        state.SkipWithError("TARNOZT_TEST_PG not set");
        return;
    }
    const QStringList righe = fpRighe();
    std::vector<double> nudo, salva, rapporti;
    for (auto _ : state) {
        for (int giro = 0; giro < 15; ++giro) {
            double ms[2] = {0, 0};
            for (int passo = 0; passo < 2; ++passo) {
                const int lato = (passo + giro) % 2; // 0: the end of piece, 1: bare
                fpSvuota(db->conn);
                ms[lato] = lato == 0 ? fpSalva(db->conn, righe) : fpNudo(db->conn, righe);
            }
            salva.push_back(ms[0]);
            nudo.push_back(ms[1]);
            rapporti.push_back(ms[0] / ms[1]);
        }
    }
    state.counters["nudo_ms"] = tz::bench::mediana(nudo);
    state.counters["salva_ms"] = tz::bench::mediana(salva);
    state.counters["rapporto"] = tz::bench::mediana(rapporti);
    tz::globals().StringaConnessione.clear();
    tz::Database::closeThreadConnections();
}

} // namespace

BENCHMARK_CAPTURE(BM_FinePezza200, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FinePezza200, PostgreSQL, true)->Unit(benchmark::kMillisecond)->Iterations(1);
