// The stock form on a full warehouse: 20,000 work orders, 400,000 pieces,
// 30,000 packing lists each taken by a delivery note, on SQLite (and on
// PostgreSQL with TARNOZT_TEST_PG set; skipped without it).
//
// Magazzino/GiacenzaPerDispo/<engine>: the register of stock per work order
// ("Registro generale giacenze disposizioni") run on the form's query: the
// one read of the rows and their pieces summed by the database into the
// buckets the stock rule tells apart, the stock rule per work order, the
// layout laid out page by page; against the bare read of the same rows and
// figures (see MgNudoGiacenza; aim 1.5x). Before anything is timed, every
// figure the register prints (per row, per article and per customer) is
// compared with the bare read's; that first run of each also warms both.
//
// Magazzino/Esporta/<engine>: the stock export of the inventory of today
// (one line per piece on no delivery note, 128 fields) as the form writes
// it, each row through the record layer as it is read; against the bare query with its values
// written as plain text to the file through the same house writer (aim
// 1.3x, the median of seven rounds taken in turns). The two files are
// compared byte for byte before anything is timed.
//
// Both bare sides run the form's own query, so a ratio says what the
// register or the export adds to its reads, never whether those reads are
// fast: beside it each prints its own time against what a clerk may wait
// for at the form, on either engine, and plainly whether it was met. The
// register of a year's warehouse (232 pages) to its preview: 2 s. The
// whole warehouse's stock of today (75,000 lines, 14 MB) written to its
// file: 3 s.
#include "benchsupport.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/cp1252.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/filewrite.h"
#include "platform/report/document.h"
#include "platform/report/format.h"
#include "shipping/magazzino/actgiacmagazzinodispo.h"
#include "shipping/magazzino/esportamagazzino.h"
#include "shipping/magazzino/frmmagazzino.h"
#include "shipping/shippingarea.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int kMgDispo = 20000;
constexpr int kMgPezzePerDispo = 20;
constexpr int kMgListe = 30000;
constexpr int kMgClienti = 50;
// What a clerk may wait for (see above): each bench's own time, not a ratio.
constexpr double kMgObiettivoRegistroMs = 2000;
constexpr double kMgObiettivoEsportaMs = 3000;

struct MgBenchDb : tz::bench::BaseDati {
    bool pronto = false;

    explicit MgBenchDb(bool postgres)
    {
        tz::bench::applicazione();
        tz::registerShippingArea();
        if (!apri(postgres, postgres ? u"bench_mag"_s : u"magazzino"_s))
            return;
        tz::Transaction tx(conn);
        QList<tz::Params> clienti, anagrafiche, schede, pezze, liste;
        for (int c = 1; c <= kMgClienti; ++c) {
            clienti << tz::Params{tz::DbValue(c), tz::DbValue(0), tz::DbValue(1), tz::DbValue(c)};
            anagrafiche << tz::Params{tz::DbValue(c), tz::DbValue(u"Cliente %1"_s.arg(c, 3, 10, QChar(u'0')))};
        }
        const QDate inizio(2025, 1, 1);
        for (int l = 1; l <= kMgListe; ++l)
            liste << tz::Params{tz::DbValue(l), tz::DbValue(QString::number(l)), tz::DbValue(u"2025"_s),
                                tz::DbValue(inizio.addDays(20 + l % 700))};
        // Three quarters of the pieces lie on a list (ten to a list on
        // average), the rest are still in stock; every twentieth is an
        // unworked return.
        const char stati[] = {'A', 'C', 'S', 'C'};
        int lista = 0;
        for (int d = 0; d < kMgDispo; ++d) {
            const QString dispo = u"25%1"_s.arg(d, 6, 10, QChar(u'0'));
            schede << tz::Params{tz::DbValue(dispo), tz::DbValue(QString(QChar::fromLatin1(stati[d % 4]))),
                                 tz::DbValue(inizio.addDays(d % 700)), tz::DbValue(QString::number(1 + d % kMgClienti)),
                                 tz::DbValue(u"ART%1"_s.arg(d % 40)), tz::DbValue(u"D%1"_s.arg(d % 7)),
                                 tz::DbValue(u"V%1"_s.arg(d % 5)), tz::DbValue(tz::Amount(1200 + d % 300))};
            for (int p = 1; p <= kMgPezzePerDispo; ++p) {
                const int prog = p == kMgPezzePerDispo ? 8001 : p;
                const bool inLista = p % 4 != 0;
                if (inLista)
                    lista = lista % kMgListe + 1;
                pezze << tz::Params{tz::DbValue(dispo), tz::DbValue(tz::Amount(prog)),
                                    tz::DbValue(tz::Amount(d * kMgPezzePerDispo + p)),
                                    tz::DbValue(tz::Amount::fromRaw(500000 + int64_t(p % 9) * 1250)),
                                    tz::DbValue(1 + p % 3), tz::DbValue(inizio.addDays(d % 700 + p)),
                                    tz::DbValue(inLista ? lista : 0)};
            }
        }
        bool ok = tz::RecordWriter(u"CG44_CLIFOR"_s)
                      .insertMany(tx, {u"CG44_CLIFOR"_s, u"CG44_TIPOCF"_s, u"CG44_DITTA_CG18"_s, u"CG44_CODICE_CG16"_s},
                                  clienti)
                      .ok;
        ok = ok && tz::RecordWriter(u"CG16_ANAGGEN"_s).insertMany(tx, {u"CG16_CODICE"_s, u"CG16_RAGSOANAG"_s}, anagrafiche).ok;
        ok = ok
             && tz::RecordWriter(u"KQ04_PACKINGLIST"_s)
                    .insertMany(tx, {u"KQ04_NUM_PACKL_KQ02"_s, u"KQ04_N_BOLLA"_s, u"KQ04_ANNO_B"_s, u"KQ04_DATA_B"_s},
                                liste)
                    .ok;
        ok = ok
             && tz::RecordWriter(u"KQ01_SCHEDE"_s)
                    .insertMany(tx, {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_STATO"_s, u"KQ01_DATA"_s, u"KQ01_CLIENTE"_s,
                                     u"KQ01_ARTICOLO"_s, u"KQ01_DISEGNO"_s, u"KQ01_COLORE"_s, u"KQ01_MT_CARICO"_s},
                                schede)
                    .ok;
        ok = ok
             && tz::RecordWriter(u"KQ02_PEZZE"_s)
                    .insertMany(tx, {u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUM_PEZZA"_s,
                                     u"KQ02_MT_LORDI"_s, u"KQ02_SCELTA"_s, u"KQ02_DATA_LAV"_s, u"KQ02_NUM_PACKL_KQ04"_s},
                                pezze)
                    .ok;
        pronto = tx.commit() && ok;
        if (pronto)
            tz::Query(conn).exec(u"ANALYZE"_s);
        if (!pronto)
            std::fprintf(stderr, "fill: %s\n", qPrintable(tx.lastError()));
    }
};

// One database per engine, filled once for both benchmarks; dropped when
// the application ends, while its database drivers still work (at exit
// they are gone and dropping the PostgreSQL schema crashed the run).
std::unique_ptr<MgBenchDb> gMgDbs[2];

void mgChiudiDb()
{
    for (std::unique_ptr<MgBenchDb> &db : gMgDbs)
        db.reset();
}

MgBenchDb &mgDb(bool postgres)
{
    if (!gMgDbs[0] && !gMgDbs[1])
        qAddPostRoutine(mgChiudiDb);
    if (!gMgDbs[postgres])
        gMgDbs[postgres] = std::make_unique<MgBenchDb>(postgres);
    return *gMgDbs[postgres];
}

double mgMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

tz::magazzino::SelezioneMagazzino mgSelezione(int tipo)
{
    tz::magazzino::SelezioneMagazzino s = tz::magazzino::selezioneMagazzinoPredefinita(QDate(2026, 6, 30));
    s.tipo = tipo;
    s.giorno = u"30/06/2026"_s;
    s.aData = u"31/12/2030"_s;
    return s;
}

// The bare stock per work order: the same rows and the same figures the
// register prints, in the barest code. The form's query read, every column
// of every row; then one statement over the pieces of the work orders read
// (their numbers bound as one value, as the register binds them) with
// their packing lists, grouped by work order, giving the inspected and
// delivered metres up to the day, the metres per grade less those of the
// grade on a delivery note, and the three flags the situation is told from
// (an inspection between the day and today, with a missing date taken as
// 2000 and as 2050, and a delivery note between the day and today); both
// statements prepared on the connection, the values bound, the rows read as
// QVariants. Per row: the situation, the figures rounded to one decimal and
// the stock (loaded less delivered, never below 0, 0 when settled).
struct MgNudoGiacenza {
    QSqlQuery righe, pezze;
    tz::Engine engine = tz::Engine::SQLite;
    int elenco = 0; // the place of the numbers' value among the pieces' values
    bool ok = false;

    MgNudoGiacenza(const QString &conn, const tz::QueryComposta &q, const QDate giorno, const QDate oggi)
        : righe(tz::Database::shared(conn)), pezze(tz::Database::shared(conn))
    {
        const tz::Engine e = tz::Database::engine(conn);
        const QString conBolla = u"(KQ04_NUM_PACKL_KQ02 IS NOT NULL AND KQ02_NUM_PACKL_KQ04 > 0 "
                                 "AND COALESCE(KQ04_N_BOLLA, '0') <> '0')"_s;
        const QString dataBolla = u"COALESCE(CASE WHEN KQ04_NUM_PACKL_KQ02 IS NOT NULL AND KQ02_NUM_PACKL_KQ04 > 0 "
                                  "THEN KQ04_DATA_B END, ?)"_s;
        const QString sql =
            u"SELECT KQ02_COD_NUMERO_KQ01, "
            "SUM(CASE WHEN (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) AND COALESCE(KQ02_DATA_LAV, ?) <= ? "
            "THEN KQ02_MT_LORDI ELSE 0 END), "
            "SUM(CASE WHEN %1 AND %2 <= ? THEN KQ02_MT_LORDI ELSE 0 END), "
            "SUM(CASE WHEN KQ02_SCELTA = 1 THEN KQ02_MT_LORDI ELSE 0 END) "
            "- SUM(CASE WHEN KQ02_SCELTA = 1 AND %1 THEN KQ02_MT_LORDI ELSE 0 END), "
            "SUM(CASE WHEN KQ02_SCELTA = 2 THEN KQ02_MT_LORDI ELSE 0 END) "
            "- SUM(CASE WHEN KQ02_SCELTA = 2 AND %1 THEN KQ02_MT_LORDI ELSE 0 END), "
            "SUM(CASE WHEN KQ02_SCELTA IN (3, 5) THEN KQ02_MT_LORDI ELSE 0 END) "
            "- SUM(CASE WHEN KQ02_SCELTA IN (3, 5) AND %1 THEN KQ02_MT_LORDI ELSE 0 END), "
            "SUM(CASE WHEN KQ02_SCELTA = 9 THEN KQ02_MT_LORDI ELSE 0 END) "
            "- SUM(CASE WHEN KQ02_SCELTA = 9 AND %1 THEN KQ02_MT_LORDI ELSE 0 END), "
            "MAX(CASE WHEN COALESCE(KQ02_DATA_LAV, ?) BETWEEN ? AND ? THEN 1 ELSE 0 END), "
            "MAX(CASE WHEN COALESCE(KQ02_DATA_LAV, ?) BETWEEN ? AND ? THEN 1 ELSE 0 END), "
            "MAX(CASE WHEN %2 BETWEEN ? AND ? THEN 1 ELSE 0 END) "
            "FROM KQ02_PEZZE LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
            "WHERE KQ02_COD_NUMERO_KQ01 IN (SELECT %3 %4) "
            "GROUP BY KQ02_COD_NUMERO_KQ01"_s.arg(conBolla, dataBolla, tz::ElencoCodiciLetti(e).colonna(),
                                                  tz::ElencoCodiciLetti(e).da());
        const auto mezzanotte = [](QDate d) { return tz::DbValue(QDateTime(d, QTime(0, 0))); };
        const tz::DbValue d2000 = mezzanotte(QDate(2000, 1, 1)), d2050 = mezzanotte(QDate(2050, 1, 1)),
                          g = mezzanotte(giorno), o = mezzanotte(oggi);
        const tz::Params p{d2000, g, d2000, g, d2000, g, o, d2050, g, o, d2000, g, o};
        engine = e;
        righe.setForwardOnly(true);
        pezze.setForwardOnly(true);
        ok = righe.prepare(q.sql) && pezze.prepare(sql);
        for (int i = 0; ok && i < q.params.size(); ++i)
            righe.bindValue(i, tz::toSqlValue(q.params[i], e));
        for (int i = 0; ok && i < p.size(); ++i)
            pezze.bindValue(i, tz::toSqlValue(p[i], e));
        elenco = int(p.size());
        if (!ok)
            std::fprintf(stderr, "bare: %s %s\n", qPrintable(righe.lastError().text()),
                         qPrintable(pezze.lastError().text()));
    }

    // One row's figures as the bare read gives them, for the comparison
    // with the register before anything is timed.
    struct Riga {
        QString numero, cliente, articolo;
        int situazione = 0;
        double rilevati = 0, scaricati = 0, giacenza = 0, gradi[4] = {};
    };

    // `figure`, when given, receives every row's figures (outside the timed
    // runs only).
    bool esegui(std::vector<Riga> *figure = nullptr)
    {
        const auto uno = [](double v) { return std::round(v * 10) / 10; };
        struct Somme {
            double rilevati = 0, scaricati = 0, gradi[4] = {};
            bool visitaC = false, visitaS = false, consegna = false;
        };
        const auto fallita = [this] {
            std::fprintf(stderr, "bare: %s %s\n", qPrintable(righe.lastError().text()),
                         qPrintable(pezze.lastError().text()));
            return false;
        };
        // The rows read whole first, their numbers bound for the sums: on
        // PostgreSQL a statement run on the connection drops what another
        // still had to give.
        if (!righe.exec())
            return fallita();
        const QSqlRecord rec = righe.record();
        const int colonne = rec.count(), numero = rec.indexOf(u"KQ01_COD_NUMERO_KQ02"_s),
                  stato = rec.indexOf(u"KQ01_STATO"_s), carico = rec.indexOf(u"KQ01_MT_CARICO"_s),
                  cliente = rec.indexOf(u"CG16_RAGSOANAG"_s), articolo = rec.indexOf(u"KQ01_ARTICOLO"_s);
        struct Letta {
            QString numero, stato, cliente, articolo;
            double carico = 0;
        };
        std::vector<Letta> lette;
        tz::ElencoCodiciLetti numeri(engine);
        while (righe.next()) {
            for (int i = 0; i < colonne; ++i)
                benchmark::DoNotOptimize(righe.value(i));
            const QString n = righe.value(numero).toString();
            numeri.aggiungi(n);
            lette.push_back({n.trimmed(), righe.value(stato).toString().trimmed(), righe.value(cliente).toString(),
                             righe.value(articolo).toString(), righe.value(carico).toDouble()});
        }
        pezze.bindValue(elenco, tz::toSqlValue(numeri.valore(), engine));
        if (!pezze.exec())
            return fallita();
        QHash<QString, Somme> perDispo;
        while (pezze.next()) {
            Somme &m = perDispo[pezze.value(0).toString().trimmed()];
            m.rilevati = pezze.value(1).toDouble();
            m.scaricati = pezze.value(2).toDouble();
            for (int k = 0; k < 4; ++k)
                m.gradi[k] = pezze.value(3 + k).toDouble();
            m.visitaC = pezze.value(7).toInt() != 0;
            m.visitaS = pezze.value(8).toInt() != 0;
            m.consegna = pezze.value(9).toInt() != 0;
        }
        int n = 0;
        for (const Letta &r : lette) {
            const Somme m = perDispo.value(r.numero);
            const QString &st = r.stato;
            // 0 open, 1 inspection complete, 2 settled.
            const int situazione = st == u"A"_s   ? 0
                                   : st == u"C"_s ? (m.visitaC ? 0 : 1)
                                   : !m.consegna  ? 2
                                                  : (m.visitaS ? 0 : 1);
            double rilevati = 0, scaricati = 0, giacenza = 0;
            if (situazione != 2) {
                rilevati = uno(m.rilevati);
                scaricati = uno(m.scaricati);
                giacenza = std::max(0.0, uno(r.carico) - scaricati);
            }
            if (figure)
                figure->push_back({r.numero, r.cliente, r.articolo, situazione, rilevati, scaricati, giacenza,
                                   {m.gradi[0], m.gradi[1], m.gradi[2], m.gradi[3]}});
            benchmark::DoNotOptimize(situazione);
            benchmark::DoNotOptimize(rilevati);
            benchmark::DoNotOptimize(giacenza);
            benchmark::DoNotOptimize(m.gradi);
            ++n;
        }
        return n > 0;
    }
};

// The register's printed figures against the bare ones: per printed row
// (every work order not settled) its number, situation, inspected,
// delivered and stock metres and the stock per grade; the article totals
// that print (those not 0) and every customer total. The first difference,
// or empty.
QString mgConfrontaRegistro(const tz::rpt::Document &doc, const std::vector<MgNudoGiacenza::Riga> &righe)
{
    const auto metri = [](double v) { return tz::magazzino::testoMetri(*tz::Amount::fromDouble(v)); };
    const QStringList situazioni = {u"Aperta (a)"_s, u"Aperta (c)"_s, u"Saldata (S)"_s};
    const QStringList controlli = {u"KQ01_COD_NUMERO_KQ02"_s, u"lblSituazione"_s, u"MTRIL"_s, u"MTSCAR"_s,
                                   u"MTGIAC"_s, u"MTPrima"_s, u"MtSeconda"_s, u"MtTerza"_s, u"MtScarto"_s,
                                   u"TotArticolo"_s, u"TotCliente"_s};
    QList<QStringList> attesi(controlli.size());
    double totArticolo = 0, totCliente = 0;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const MgNudoGiacenza::Riga &r = righe[i];
        if (r.situazione != 2) {
            const QStringList v = {r.numero, situazioni[r.situazione], metri(r.rilevati), metri(r.scaricati),
                                   metri(r.giacenza), metri(r.gradi[0]), metri(r.gradi[1]), metri(r.gradi[2]),
                                   metri(r.gradi[3])};
            for (int k = 0; k < v.size(); ++k)
                attesi[k] << v[k];
            totArticolo += r.giacenza;
            totCliente += r.giacenza;
        }
        const bool fineCliente = i + 1 == righe.size() || righe[i + 1].cliente != r.cliente;
        if (fineCliente || righe[i + 1].articolo != r.articolo) {
            if (std::round(totArticolo * 10) != 0)
                attesi[9] << metri(totArticolo);
            totArticolo = 0;
        }
        if (fineCliente) {
            attesi[10] << metri(totCliente);
            totCliente = 0;
        }
    }
    for (int k = 0; k < controlli.size(); ++k) {
        const QStringList stampati = tz::rpt::texts(doc, controlli[k]);
        for (qsizetype i = 0; i < std::max(stampati.size(), attesi[k].size()); ++i)
            if (stampati.value(i).trimmed() != attesi[k].value(i))
                return u"%1, line %2: printed \"%3\", bare \"%4\""_s.arg(controlli[k]).arg(i + 1).arg(
                    stampati.value(i), attesi[k].value(i));
    }
    return {};
}

// The bare export: the query, each field's plain text after a ";", the
// bytes written at once.
bool mgNudoEsporta(const QString &conn, const tz::QueryComposta &q, const QString &percorso)
{
    const QList<QPair<QString, QString>> campi = tz::magazzino::campiEsportazioneMagazzino(tz::magazzino::kInventarioOggi);
    tz::Query r(conn);
    if (!r.exec(q.sql, q.params))
        return false;
    QHash<QString, int> perNome;
    for (int i = 0; i < r.columnCount(); ++i)
        perNome.insert(r.columnName(i).toUpper(), i);
    std::vector<int> indici;
    QByteArray out;
    for (const auto &[titolo, colonna] : campi) {
        if (!out.isEmpty())
            out += ';';
        out += tz::cp1252::encode(titolo);
        indici.push_back(perNome.value(colonna.toUpper(), -1));
    }
    out += "\r\n";
    while (r.next()) {
        bool primo = true;
        for (int i : indici) {
            if (!primo)
                out += ';';
            primo = false;
            out += tz::cp1252::encode(tz::rpt::plainText(r.value(i)));
        }
        out += "\r\n";
    }
    // Through the house writer, as the export writes its file.
    return tz::scriviFile(percorso, out);
}

QByteArray mgLeggi(const QString &p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_MagazzinoGiacenzaPerDispo(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    MgBenchDb &db = mgDb(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    tz::globals().CodiceDitta = 1;
    const tz::magazzino::SelezioneMagazzino s = mgSelezione(tz::magazzino::kRegistroGenerale);
    QString errore;
    const tz::QueryComposta q = *tz::magazzino::queryMagazzino(tz::Database::dialect(db.conn), s, 1, &errore);
    MgNudoGiacenza bare(db.conn, q, QDate(2026, 6, 30), QDate::currentDate());
    if (!bare.ok) {
        state.SkipWithError("bare query failed");
        return;
    }
    const auto registro = [&] {
        auto l = std::make_unique<tz::magazzino::ActGiacMagazzinoDispo>();
        l->dataControl.connectionString = db.conn;
        l->dataControl.source = q.sql;
        l->dataControl.params = q.params;
        l->setText(u"lblSitGiorno"_s, s.giorno);
        return l;
    };
    {
        // The figures compared before anything is timed.
        const auto l = registro();
        const tz::rpt::RunResult r = l->run();
        std::vector<MgNudoGiacenza::Riga> righe;
        if (!r.ok || !bare.esegui(&righe)) {
            state.SkipWithError(qPrintable(u"register: "_s + r.error));
            return;
        }
        if (const QString diversa = mgConfrontaRegistro(l->document(), righe); !diversa.isEmpty()) {
            state.SkipWithError(qPrintable(u"the register and the bare figures differ: "_s + diversa));
            return;
        }
    }
    double stampa = 0, nudo = 0, lettura = 0;
    int giri = 0, pagine = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const auto l = registro();
        const tz::rpt::RunResult r = l->run();
        stampa += mgMs(t);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        pagine = r.pageCount;
        t.restart();
        if (!bare.esegui()) {
            state.SkipWithError("bare query failed");
            return;
        }
        nudo += mgMs(t);
        t.restart();
        if (!tz::magazzino::leggiFotoMagazzinoSomme(db.conn, q.sql, q.params,
                                                    tz::magazzino::giorniDellaRegola(QDate(2026, 6, 30),
                                                                                     QDate::currentDate()),
                                                    &errore)) {
            state.SkipWithError(qPrintable(errore));
            return;
        }
        lettura += mgMs(t);
        ++giri;
    }
    state.counters["read_ms"] = lettura / giri;
    state.counters["report_ms"] = stampa / giri;
    state.counters["bare_ms"] = nudo / giri;
    state.counters["ratio"] = nudo > 0 ? stampa / nudo : 0;
    state.counters["aim_ms"] = kMgObiettivoRegistroMs;
    std::printf("stock per work order (%s): report %.1f ms (%d pages; its read of rows and piece sums alone %.1f ms), "
                "bare query %.1f ms; ratio %.2f (target 1.5x)\n",
                postgres ? "PostgreSQL" : "SQLite", stampa / giri, pagine, lettura / giri, nudo / giri,
                nudo > 0 ? stampa / nudo : 0);
    const bool entro = stampa / giri <= kMgObiettivoRegistroMs;
    std::printf("stock per work order (%s): report %.1f ms against an aim of %.0f ms: %s\n",
                postgres ? "PostgreSQL" : "SQLite", stampa / giri, kMgObiettivoRegistroMs,
                entro ? "aim met" : "AIM MISSED, the register is too slow");
    if (!entro)
        state.SetLabel("aim missed: register over 2 s");
}

void BM_MagazzinoEsporta(benchmark::State &state)
{
    const bool postgres = state.range(0) == 1;
    MgBenchDb &db = mgDb(postgres);
    if (!db.pronta(state, db.pronto))
        return;
    const QTemporaryDir uscita;
    const QString file = uscita.filePath(u"magazzino.csv"_s), nudoFile = uscita.filePath(u"nudo.csv"_s);
    const tz::magazzino::SelezioneMagazzino s = mgSelezione(tz::magazzino::kInventarioOggi);
    QString errore;
    const tz::QueryComposta q = *tz::magazzino::queryMagazzino(tz::Database::dialect(db.conn), s, 1, &errore);
    auto esporta = [&] { return tz::magazzino::esportaMagazzino(db.conn, q.sql, q.params, s.tipo, file, &errore); };
    if (!esporta() || !mgNudoEsporta(db.conn, q, nudoFile)) {
        state.SkipWithError(qPrintable(u"export: "_s + errore));
        return;
    }
    if (mgLeggi(file) != mgLeggi(nudoFile)) {
        state.SkipWithError("the two files differ");
        return;
    }
    // Rounds taken in turns, the side going first alternating; the median
    // of the rounds' ratios.
    tz::bench::Turni t;
    for (auto _ : state)
        t = tz::bench::aTurni(7, esporta, [&] { return mgNudoEsporta(db.conn, q, nudoFile); });
    if (!t.ok) {
        state.SkipWithError(qPrintable(u"export: "_s + errore));
        return;
    }
    const qint64 byte = QFile(file).size();
    state.counters["export_ms"] = t.msA;
    state.counters["bare_ms"] = t.msB;
    state.counters["ratio"] = t.rapporto;
    state.counters["aim_ms"] = kMgObiettivoEsportaMs;
    std::printf("stock export (%s): export %.1f ms (%lld bytes), bare %.1f ms (medians); ratio %.2f "
                "(rounds %.2f-%.2f; target 1.3x)\n",
                postgres ? "PostgreSQL" : "SQLite", t.msA, static_cast<long long>(byte), t.msB, t.rapporto,
                t.rapportoMin, t.rapportoMax);
    const bool entro = t.msA <= kMgObiettivoEsportaMs;
    std::printf("stock export (%s): export %.1f ms against an aim of %.0f ms: %s\n", postgres ? "PostgreSQL" : "SQLite",
                t.msA, kMgObiettivoEsportaMs, entro ? "aim met" : "AIM MISSED, the export is too slow");
    if (!entro)
        state.SetLabel("aim missed: export over 3 s");
}

BENCHMARK(BM_MagazzinoGiacenzaPerDispo)
    ->Name("Magazzino/GiacenzaPerDispo")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK(BM_MagazzinoEsporta)
    ->Name("Magazzino/Esporta")
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
