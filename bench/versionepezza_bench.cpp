// The save count at bulk scale: each writer of many pieces at once against
// the same writer on a copy of the database without the count's triggers,
// on SQLite and, when TARNOZT_TEST_PG is set, PostgreSQL.
//
// VersionePezza/<writer>/<engine>: two databases made alike, the second
// with the triggers of the piece and defect tables dropped; a work order of
// 2,000 pieces with 25 defects each (a work order of 2,000 more kept as
// the pattern every round puts back, untimed, before each side's turn).
// The writers: the office's "Sposta pezze" of the whole work order into an
// empty one, "Elimina pezze", "Duplica pezze", "Pulizia database" of a
// year whose 2,000 pieces and 50,000 defects go, the exchange pair's
// import of the work order, "Rinumera pezze" last to first, and the
// statistics fixture's fill (100,000 pieces and 200,000 defects in two
// statements). A warm-up of each side, then rounds taken in turns (the side
// going first alternating); the figure is the median of the rounds' ratios
// (with triggers / without; 15 rounds for the cleaning, the shortest).
// Aim: within 1.3x, every writer, both engines.
// Before timing, each writer is seen to move the count of a piece it wrote
// on the first database.
#include "benchsupport.h"
#include "statbifill.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/frmpulisci.h"
#include "exchange/exchangearea.h"
#include "pieces/operazionipezze.h"
#include "pieces/piecesarea.h"
#include "pieces/scambiopezze.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "station/stationarea.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int kVpPezze = 2000;
constexpr int kVpDifetti = 25;
constexpr int kVpGiri = 5;
constexpr int kVpRiempiPezze = 100000;
const QString kVpModello = u"2699999"_s; // the pattern, never written by a writer
const QString kVpDispo = u"2600001"_s;   // the work order the writers work on
const QString kVpMeta = u"2600002"_s;    // the target of the move and of the copy
const QString kVpVecchia = u"2500001"_s; // a work order of a year cleaned away
constexpr int kVpNumeroModello = 900000; // the pattern's global numbers start past this

// The tables whose triggers move the count.
const QStringList &vpTabelle()
{
    static const QStringList t = {u"KQ02_PEZZE"_s, u"KQ03_DIFETTI"_s};
    return t;
}

struct VpDb : tz::bench::BaseDati {
    bool pronto = false;
    bool postgres = false;
    QString colonnePezza, colonneDifetto; // every column but the defect's id

    VpDb(bool pg, bool conTrigger)
        : postgres(pg)
    {
        tz::bench::applicazione();
        tz::registerCoreArea();
        tz::registerPiecesArea();
        tz::registerWorkordersArea();
        tz::registerStationArea();
        tz::registerExchangeArea();
        if (!apri(pg, conTrigger ? u"bench_vpcon"_s : u"bench_vpsenza"_s))
            return;
        QStringList cp, cd;
        for (const tz::ColumnDef &c : tz::SchemaRegistry::instance().table(u"KQ02_PEZZE"_s)->columns)
            cp << c.name;
        for (const tz::ColumnDef &c : tz::SchemaRegistry::instance().table(u"KQ03_DIFETTI"_s)->columns)
            if (c.type != tz::ColumnType::Identity)
                cd << c.name;
        colonnePezza = cp.join(u", "_s);
        colonneDifetto = cd.join(u", "_s);
        if (!conTrigger) {
            for (const QString &t : vpTabelle())
                for (const tz::TriggerDef &tr : tz::SchemaRegistry::instance().table(t)->triggers) {
                    tz::Query q(conn);
                    if (!q.exec(pg ? u"DROP TRIGGER %1 ON %2"_s.arg(tr.name, t) : u"DROP TRIGGER %1"_s.arg(tr.name))) {
                        std::fprintf(stderr, "drop trigger: %s\n", qPrintable(q.lastError()));
                        return;
                    }
                }
        }
        tz::Transaction tx(conn);
        for (const QString &d : {kVpModello, kVpDispo, kVpMeta})
            tx.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA) VALUES (?, 'A', ?)"_s,
                    {d, QDate(2026, 12, 1)});
        QList<tz::Params> pezze, difetti;
        for (int p = 1; p <= kVpPezze; ++p) {
            const tz::Amount num(kVpNumeroModello + p);
            pezze << tz::Params{kVpModello, tz::Amount(p), num, tz::Amount(100 + p % 50), u"Nota della pezza"_s,
                                u"OP001"_s, tz::Amount(1 + p % 3), QDate(2026, 11, 1 + p % 28)};
            for (int k = 0; k < kVpDifetti; ++k)
                difetti << tz::Params{u"A"_s, kVpModello, tz::Amount(p), u"NOD"_s, tz::Amount(k * 4),
                                      tz::Amount(k * 4 + 1), num, u"G"_s};
        }
        if (tx.ok()
            && (!tz::RecordWriter(u"KQ02_PEZZE"_s)
                     .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                      u"KQ02_MT_LORDI"_s, u"KQ02_COMMENTO"_s, u"KQ02_OPERATORE_KQ06"_s,
                                      u"KQ02_SCELTA"_s, u"KQ02_DATA_LAV"_s},
                                 pezze)
                     .ok
                || !tz::RecordWriter(u"KQ03_DIFETTI"_s)
                        .insertMany(tx, {u"KQ03_STATO"_s, u"KQ03_COD_NUMERO_KQ02"_s, u"KQ03_COD_PROG"_s,
                                         u"KQ03_DIFETTO_KQ08"_s, u"KQ03_DA_METRI"_s, u"KQ03_A_METRI"_s,
                                         u"KQ03_CODUNI"_s, u"KQ03_DIMENSIONE"_s},
                                    difetti)
                        .ok))
            tx.fail(u"fill"_s);
        pronto = tx.commit();
        if (!pronto) {
            std::fprintf(stderr, "fill: %s\n", qPrintable(tx.lastError()));
            return;
        }
        tz::Query(conn).exec(pg ? u"VACUUM ANALYZE"_s : u"ANALYZE"_s);
    }

    // Work orders `vuote` emptied; `dispo` (when given) holding the
    // pattern's pieces and defects again, their global numbers those of
    // the pattern less its offset, plus `scarto` (on packing list `lista`).
    bool ripristina(const QStringList &vuote, const QString &dispo = {}, int lista = 0, int scarto = 0) const
    {
        tz::Transaction tx(conn);
        for (const QString &d : vuote) {
            tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s, {d});
            tx.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {d});
        }
        if (!dispo.isEmpty()) {
            QString pezza = colonnePezza;
            pezza.replace(u"KQ02_COD_NUMERO_KQ01"_s, u"?"_s)
                .replace(u"KQ02_NUM_PEZZA"_s, u"KQ02_NUM_PEZZA - %1"_s.arg(kVpNumeroModello - scarto))
                .replace(u"KQ02_NUM_PACKL_KQ04"_s, QString::number(lista));
            tx.exec(u"INSERT INTO KQ02_PEZZE ("_s + colonnePezza + u") SELECT "_s + pezza
                        + u" FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s,
                    {dispo, kVpModello});
            QString difetto = colonneDifetto;
            difetto.replace(u"KQ03_COD_NUMERO_KQ02"_s, u"?"_s)
                .replace(u"KQ03_CODUNI"_s, u"KQ03_CODUNI - %1"_s.arg(kVpNumeroModello - scarto));
            tx.exec(u"INSERT INTO KQ03_DIFETTI ("_s + colonneDifetto + u") SELECT "_s + difetto
                        + u" FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ?"_s,
                    {dispo, kVpModello});
        }
        if (!tx.commit()) {
            std::fprintf(stderr, "restore: %s\n", qPrintable(tx.lastError()));
            return false;
        }
        // On PostgreSQL the rows the restore replaced stay in the tables
        // until a vacuum, and more of them on the side with the triggers
        // (the insert trigger raises the count of each piece put back):
        // left there, the next round of every writer would read through
        // the restore's leftovers, which no writer of the program leaves.
        // Both sides start each round from tables without them.
        if (postgres)
            for (const char *t : {"KQ02_PEZZE", "KQ03_DIFETTI", "KQ02_PEZZE_ELIMINATE"})
                if (!tz::Query(conn).exec(u"VACUUM "_s + QString::fromLatin1(t))) {
                    std::fprintf(stderr, "vacuum after the restore failed\n");
                    return false;
                }
        return true;
    }

    int contaPezze(const QString &dispo) const
    {
        tz::Query q(conn);
        return q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {dispo}) && q.next()
                   ? int(tz::NullInValuta(q.value(0)).toInteger())
                   : -1;
    }
};

tz::ContestoOperazioni vpContesto(const VpDb &db)
{
    tz::ContestoOperazioni c;
    c.connessione = db.conn;
    c.dispo = kVpDispo;
    c.utente = u"BENCH"_s;
    c.scegliDispo = [] { return kVpMeta; };
    return c;
}

QList<tz::Amount> vpVoci(bool rovescia = false)
{
    QList<tz::Amount> v;
    for (int p = 1; p <= kVpPezze; ++p)
        v << tz::Amount(rovescia ? kVpPezze + 1 - p : p);
    return v;
}

// One writer: what it does on a database (false: it failed), what puts a
// database back before it, and the piece whose count it must move (work
// order, progressive; none for writers that only make pieces).
struct VpScrittore {
    const char *nome;
    std::function<bool(VpDb &)> scrivi;
    std::function<bool(VpDb &)> prima;
    // A writer whose round takes a tenth of a second on PostgreSQL swings
    // with the server's own work (a checkpoint, an autovacuum) by half its
    // time: more rounds give its median.
    int giri = kVpGiri;
};

const std::vector<VpScrittore> &vpScrittori()
{
    static const std::vector<VpScrittore> s = {
        {"Sposta",
         [](VpDb &db) {
             const tz::RisultatoOperazione r =
                 tz::spostaPezzeUfficio(vpContesto(db), vpVoci(), tz::ModoOperazione::Multipla);
             return r.esito == tz::EsitoOperazione::Eseguita && r.pezze == kVpPezze;
         },
         [](VpDb &db) { return db.ripristina({kVpDispo, kVpMeta}, kVpDispo); }},
        {"Elimina",
         [](VpDb &db) {
             tz::ProfiloElimina p;
             p.modo = tz::ModoOperazione::Multipla;
             p.domande = false;
             const tz::RisultatoOperazione r = tz::eliminaPezze(vpContesto(db), vpVoci(), p);
             return r.esito == tz::EsitoOperazione::Eseguita && db.contaPezze(kVpDispo) == 0;
         },
         [](VpDb &db) { return db.ripristina({kVpDispo, kVpMeta}, kVpDispo); }},
        {"Duplica",
         [](VpDb &db) {
             const tz::RisultatoOperazione r = tz::duplicaPezze(vpContesto(db), vpVoci());
             return r.esito == tz::EsitoOperazione::Eseguita && db.contaPezze(kVpMeta) == kVpPezze;
         },
         [](VpDb &db) { return db.ripristina({kVpDispo, kVpMeta}, kVpDispo); }},
        {"Pulizia",
         [](VpDb &db) {
             for (const tz::EsitoPasso &e : tz::EseguiPulizia(db.conn, u"25"_s))
                 if (!e.ok) {
                     std::fprintf(stderr, "cleaning: %s\n", qPrintable(e.errore));
                     return false;
                 }
             return db.contaPezze(kVpVecchia) == 0;
         },
         [](VpDb &db) { return db.ripristina({kVpVecchia}, kVpVecchia, 1, 400000); }, 3 * kVpGiri},
        {"Importa",
         [](VpDb &db) {
             const tz::scambiopezze::Esito e =
                 tz::scambiopezze::importa(db.conn, kVpDispo, db.dir.filePath(u"coppiap.txt"_s), false);
             if (!e.ok)
                 std::fprintf(stderr, "import: %s\n", qPrintable(e.messaggio.left(300)));
             return e.ok && db.contaPezze(kVpDispo) == kVpPezze;
         },
         [](VpDb &db) { return db.ripristina({kVpDispo, kVpMeta}); }},
        {"Rinumera",
         [](VpDb &db) {
             tz::ProfiloRinumera p;
             p.domande = false;
             const tz::RisultatoOperazione r = tz::rinumeraPezze(vpContesto(db), vpVoci(true), p);
             return r.esito == tz::EsitoOperazione::Eseguita;
         },
         [](VpDb &db) { return db.ripristina({kVpDispo, kVpMeta}, kVpDispo); }},
        {"Riempimento",
         [](VpDb &db) {
             SbSql s;
             s.pg = db.postgres;
             tz::Transaction tx(db.conn);
             for (const QString &p : sbPezzeEDifetti(s, kVpRiempiPezze, 2 * kVpRiempiPezze))
                 tx.exec(p);
             if (!tx.commit()) {
                 std::fprintf(stderr, "fill: %s\n", qPrintable(tx.lastError()));
                 return false;
             }
             return true;
         },
         [](VpDb &db) {
             if (!db.ripristina({kVpDispo, kVpMeta}))
                 return false;
             tz::Transaction tx(db.conn);
             tx.exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 LIKE '24%'"_s);
             tx.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 LIKE '24%'"_s);
             // As before the first round: the deletion just made left each
             // work order's bound of deleted counts, which would have every
             // piece of the next fill raise its count over it.
             tx.exec(u"DELETE FROM KQ02_PEZZE_ELIMINATE WHERE KQ02E_COD_NUMERO_KQ01 LIKE '24%'"_s);
             return tx.commit();
         }},
    };
    return s;
}

// The exchange pair of the work order as the pattern holds it, written
// once into each database's folder for the import.
bool vpCoppia(VpDb &db)
{
    if (!db.ripristina({kVpDispo, kVpMeta}, kVpDispo))
        return false;
    QList<tz::scambiopezze::PezzaElencata> elenco;
    for (const tz::Amount &p : vpVoci())
        elenco.append({kVpDispo, p});
    const tz::scambiopezze::Esito e = tz::scambiopezze::esporta(db.conn, kVpDispo, elenco);
    if (!e.ok || e.file.size() != 2) {
        std::fprintf(stderr, "export: %s\n", qPrintable(e.messaggio.left(300)));
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        const QString a = db.dir.filePath(i ? u"coppiad.txt"_s : u"coppiap.txt"_s);
        QFile::remove(a);
        if (!QFile::copy(e.file[i], a))
            return false;
    }
    return true;
}

// The count of the piece at (work order, progressive), -1 when it is not there.
int64_t vpConteggio(const VpDb &db, const QString &dispo, int prog)
{
    tz::Query q(db.conn);
    if (!q.exec(u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                {dispo, tz::Amount(prog)})
        || !q.next())
        return -1;
    return q.value(0).isNull() ? 0 : tz::NullInValuta(q.value(0)).toInteger();
}

void BM_VersionePezza(benchmark::State &state, const VpScrittore &w, bool postgres)
{
    // The writers' questions answered yes, their closing messages taken.
    tz::ScriptedPromptService prompt;
    static std::unique_ptr<VpDb> basi[2][2]; // [engine][with triggers]
    for (int con = 0; con < 2; ++con)
        if (!basi[postgres][con]) {
            basi[postgres][con] = std::make_unique<VpDb>(postgres, con == 1);
            static const bool chiusura = [] {
                tz::bench::allaFine([] {
                    tz::Database::closeThreadConnections();
                    for (auto &e : basi)
                        for (auto &b : e)
                            b.reset();
                });
                return true;
            }();
            (void)chiusura;
            if (basi[postgres][con]->pronto)
                basi[postgres][con]->pronto = vpCoppia(*basi[postgres][con]);
        }
    VpDb &con = *basi[postgres][1];
    VpDb &senza = *basi[postgres][0];
    if (!con.pronta(state, con.pronto) || !senza.pronta(state, senza.pronto))
        return;
    // The writer moves the count on the first database: a piece it leaves
    // (moved, renumbered) or whose defects it writes holds another count.
    if (!w.prima(con))
        return state.SkipWithError("restore failed");
    const int64_t primaDi = vpConteggio(con, kVpDispo, 1);
    if (!w.scrivi(con))
        return state.SkipWithError("the writer failed");
    if (std::string(w.nome) == "Sposta" || std::string(w.nome) == "Rinumera") {
        const int64_t dopo = std::string(w.nome) == "Sposta" ? vpConteggio(con, kVpMeta, 1) : vpConteggio(con, kVpDispo, kVpPezze);
        if (dopo == primaDi) {
            state.SkipWithError("the writer left the count where it was");
            return;
        }
    }
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurniPreparati(
            w.giri, [&] { return w.scrivi(con); }, [&] { return w.scrivi(senza); },
            [&](int lato) { (lato == 0 ? w.prima(con) : w.prima(senza)); });
    if (!t.ok)
        return state.SkipWithError("a round failed");
    state.counters["con_ms"] = t.msA;
    state.counters["senza_ms"] = t.msB;
    state.counters["rapporto"] = t.rapporto;
    std::printf("VersionePezza/%s/%s: with the count's triggers %.1f ms, without %.1f ms, ratio %.2fx "
                "(rounds %.2f-%.2f; aim 1.3x)\n",
                w.nome, postgres ? "PostgreSQL" : "SQLite", t.msA, t.msB, t.rapporto, t.rapportoMin, t.rapportoMax);
}

const bool vpRegistrati = [] {
    for (const VpScrittore &w : vpScrittori())
        for (bool pg : {false, true})
            benchmark::RegisterBenchmark(
                (u"VersionePezza/%1/%2"_s.arg(QString::fromLatin1(w.nome), pg ? u"PostgreSQL"_s : u"SQLite"_s))
                    .toStdString()
                    .c_str(),
                [&w, pg](benchmark::State &s) { BM_VersionePezza(s, w, pg); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
