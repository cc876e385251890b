// The personnel cost: one week (Monday 6 to Sunday 12 January 2025) of clock
// rows and pieces on every engine.
#include "stats/costopersonale.h"
#include "stats/frmstatpers.h"
#include "stats/frmstatbi.h"
#include "core/formregistry.h"
#include "stats/costofixture.h"

#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/contaistruzioni.h"
#include "platform/db/database.h"
#include "quality/letturaafette.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "core/coreschema.h"
#include "masterdata/masterdataarea.h"
#include "printing/printingarea.h"
#include "workorders/workordersarea.h"
#include "support/golden.h"
#include "support/chiusura.h"
#include "support/testdb.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

using costotest::costoAree;

class CostoPersonaleDb : public costotest::CostoFixture {
protected:
    // The week's table, then those of its two parts read together.
    QStringList tabelleDellaSettimana()
    {
        const QList<PeriodoStatistica> periodi = {{QDate(2025, 1, 6), QDate(2025, 1, 8)},
                                                  {QDate(2025, 1, 9), QDate(2025, 1, 12)}};
        QStringList l{calcola(ProfiloCosto::Periodo()).tabella.dump()};
        CostoPersonalePeriodi insieme(periodi, conn());
        for (const PeriodoStatistica &p : periodi)
            l << insieme.calcola(ProfiloCosto::Mese(), p.first, p.second).tabella.dump();
        return l;
    }
};

TEST_P(CostoPersonaleDb, PeriodoSettimana)
{
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    ASSERT_TRUE(e.totali);
    EXPECT_EQ(e.totali->tottempo, u"4.382"_s);
    EXPECT_EQ(e.totali->totcosti, u"2.606,50"_s);
    EXPECT_EQ(e.totali->totcostitot, u"3.456,50"_s);

    const TabellaCosto &t = e.tabella;
    for (int c = 1; c < kColonneCosto; ++c)
        EXPECT_EQ(t.lunghezza(c), t.righe()) << c;
    // Department 1: declared overtime first, Saturday and Sunday apart.
    EXPECT_EQ(riga(t, u"A1"_s), (QStringList{u"A1"_s, u"26"_s, u"40"_s, u"1.400"_s, u"410"_s, u"200"_s, u"0,5"_s,
                                             u"0,75"_s, u"1"_s, u"700,00"_s, u"307,50"_s, u"200,00"_s, u"2.010"_s,
                                             u"69,65"_s, u"20,40"_s, u"9,95"_s, u"1.207,50"_s}));
    // Pieces of an unknown operator: one row without a name and without cost.
    EXPECT_EQ(riga(t, QString()).mid(0, 3), (QStringList{QString(), u"2"_s, u"40"_s}));
    // Fixed hours: 480 on the three weekdays without pieces, 150 on Monday;
    // the same operator's first row is priced on the piece times.
    EXPECT_EQ(riga(t, u"D3"_s).mid(1, 5), (QStringList{u"26"_s, u"750"_s, u"810"_s, u"15"_s, u"0"_s}));
    EXPECT_EQ(riga(t, u"D3"_s, 2).mid(3, 10), (QStringList{u"1.590"_s, u"0"_s, u"0"_s, u"0,2"_s, u"0"_s, u"0"_s,
                                                        u"318,00"_s, u"0,00"_s, u"0,00"_s, u"0"_s}));
    EXPECT_EQ(riga(t, u"reparto: 10"_s).mid(1, 5), (QStringList{u""_s, u""_s, u"436"_s, u"20"_s, u"0"_s}));
    EXPECT_EQ(riga(t, u"Energia"_s).mid(5, 1), QStringList{u"MT"_s});
    EXPECT_EQ(riga(t, u"Energia"_s).mid(11), (QStringList{u"1.100,00"_s, u""_s, u""_s, u""_s, u""_s, u"550,00"_s}));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"costo_periodo.txt"_s), t.dump()));
}

TEST_P(CostoPersonaleDb, LetturaFallitaFermaIlCalcolo)
{
    struct {
        const char16_t *tabella, *passo;
    } casi[] = {{u"KQ25_PIANIFICA", u"giorni pianificati"}, {u"KQ24_CTIME", u"timbrature"},
                {u"KQ06_OPERATORI", u"operatori"}};
    for (const auto &c : casi) {
        exec(u"DROP TABLE "_s + QString::fromUtf16(c.tabella));
        const EsitoCosto e = calcola(ProfiloCosto::Periodo());
        EXPECT_FALSE(e.riuscito());
        EXPECT_TRUE(e.errore.contains(QString::fromUtf16(c.passo))) << qPrintable(e.errore);
        EXPECT_FALSE(e.totali);
        EXPECT_EQ(e.tabella.righe(), 0);
    }
}

// A read that fails part way through its rows (SQLite tells it only at the
// row that meets it) stops the run as one that fails at once: the rows
// before it are not the table. The table is put behind a view whose one row
// cannot be computed; the cost file holds no item, so only the run's own
// reads meet it.
TEST_P(CostoPersonaleDb, LetturaFallitaAMetaFermaIlCalcolo)
{
    const bool postgres = Database::dialect(conn()).isPostgres();
    struct {
        const char16_t *tabella, *colonne, *guasta, *chiave, *riga, *passo;
    } casi[] = {
        {u"KQ06_OPERATORI", u"KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
                            u"KQ06_COSTO3, KQ06_COSTO4",
         u"KQ06_COSTO5", u"KQ06_OPERATORE_KQ02", u"D3", u"operatori"},
        {u"KQ24_CTIME", u"KQ24_BADGE, KQ24_DATA, KQ24_TEMPO2", u"KQ24_TEMPOTOT", u"KQ24_BADGE", u"00005",
         u"timbrature"},
        {u"KQ02_PEZZE", u"KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, KQ02_TEMPO_NET",
         u"KQ02_TEMPO_LAV", u"KQ02_OPERATORE_KQ06", u"E10", u"tempi delle pezze"},
    };
    m_folder->write(u"qzbi.ini"_s, QByteArray());
    for (const auto &c : casi) {
        SCOPED_TRACE(QString::fromUtf16(c.tabella).toStdString());
        const QString tabella = QString::fromUtf16(c.tabella), guasta = QString::fromUtf16(c.guasta),
                      chiave = QString::fromUtf16(c.chiave), riga = QString::fromUtf16(c.riga);
        // Each engine's own error at a row: SQLite's integer overflow,
        // PostgreSQL's division by zero (which SQLite reads as Null).
        const QString errore = postgres
                                   ? u"%1 / (LENGTH(%2) * 0)"_s.arg(guasta, chiave)
                                   : u"ABS(LENGTH(%1) * 0 - 9223372036854775807 - 1)"_s.arg(chiave);
        exec(u"ALTER TABLE %1 RENAME TO KQ_VERA"_s.arg(tabella));
        exec(u"CREATE VIEW %1 AS SELECT %2, CASE WHEN %3 = '%4' THEN %5 ELSE %6 END AS %6 FROM KQ_VERA"_s.arg(
            tabella, QString::fromUtf16(c.colonne), chiave, riga, errore, guasta));
        // Read whole, and in slices on threads of their own.
        for (const int fette : {0, 3}) {
            struct Ripristina {
                ~Ripristina() { LetturaAFette::ripristina(); }
            } ripristina;
            if (fette > 0)
                LetturaAFette::impostaPerProve(0, 8, fette);
            for (const ProfiloCosto &p : {ProfiloCosto::Periodo(), ProfiloCosto::Interattivo()}) {
                const EsitoCosto e = calcola(p);
                EXPECT_FALSE(e.riuscito()) << qPrintable(p.nome) << " " << fette;
                EXPECT_TRUE(e.errore.contains(QString::fromUtf16(c.passo))) << qPrintable(e.errore) << " " << fette;
                EXPECT_FALSE(e.totali);
                EXPECT_EQ(e.tabella.righe(), 0);
            }
        }
        exec(u"DROP VIEW "_s + tabella);
        exec(u"ALTER TABLE KQ_VERA RENAME TO "_s + tabella);
        EXPECT_TRUE(calcola(ProfiloCosto::Interattivo()).riuscito());
    }
}

// A statistic sum an item is measured with that cannot be read stops every
// profile with its step named, and no totals go over; the same file with
// the tables in place computes.
TEST_P(CostoPersonaleDb, SommaStatisticaFallitaFermaOgniProfilo)
{
    const struct {
        const char *um, *passo;
    } casi[] = {{"MT", "i metri"}, {"PZ", "le pezze"}, {"GGL", "i giorni lavorati"},
                {"GNL", "i giorni lavorati"}, {"DIF", "i difetti"}};
    const ProfiloCosto profili[] = {ProfiloCosto::Periodo(),     ProfiloCosto::Mese(),
                                    ProfiloCosto::MeseAP(),      ProfiloCosto::MeseVecchio(),
                                    ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()};
    auto voce = [&](const char *um) {
        const QByteArray f = "[510]\r\nDescrizione=Voce\r\nUM=" + QByteArray(um) + "\r\nVALUNI=1\r\n";
        m_folder->write(u"qzbi.ini"_s, f);
        m_folder->write(u"qzbiAP.ini"_s, f);
    };
    for (const auto &c : casi) {
        voce(c.um);
        for (const ProfiloCosto &p : profili)
            EXPECT_TRUE(calcola(p).riuscito()) << c.um << " " << qPrintable(p.nome);
    }
    // The pieces' work orders are read by the sums only, the defects by the defect count.
    exec(u"DROP TABLE KQ01_SCHEDE"_s);
    exec(u"DROP TABLE KQ03_DIFETTI"_s);
    for (const auto &c : casi) {
        voce(c.um);
        for (const ProfiloCosto &p : profili) {
            const EsitoCosto e = calcola(p);
            EXPECT_FALSE(e.riuscito()) << c.um << " " << qPrintable(p.nome);
            EXPECT_EQ(e.errore, u"Calcolo del costo del personale interrotto: non è stato possibile leggere %1."_s.arg(
                                    QString::fromLatin1(c.passo)))
                << c.um << " " << qPrintable(p.nome);
            EXPECT_FALSE(e.totali) << c.um << " " << qPrintable(p.nome);
            EXPECT_EQ(e.tabella.righe(), 0) << c.um << " " << qPrintable(p.nome);
        }
    }
}

// The cost file of a profile that is there but cannot be read (a folder
// stands in its place), or whose statistics folder cannot be reached, stops
// the run naming it, with no totals handed over: its items costed at nothing
// would lower the total cost unseen. A file that is missing from the folder
// has no items, and the total cost is the personnel cost.
TEST_P(CostoPersonaleDb, FileDeiCostiIlleggibileFermaOgniProfilo)
{
    enum class Caso { CartellaAlPosto, Manca, CartellaStatisticheAssente };
    const struct {
        const char *nome;
        Caso caso;
    } casi[] = {{"a folder in its place", Caso::CartellaAlPosto},
                {"missing", Caso::Manca},
                {"the statistics folder not there", Caso::CartellaStatisticheAssente}};
    const QString cartella = globals().CartellaBI;
    for (const auto &c : casi) {
        for (const ProfiloCosto &p : {ProfiloCosto::Periodo(), ProfiloCosto::Mese(), ProfiloCosto::MeseAP(),
                                      ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(),
                                      ProfiloCosto::Interattivo()}) {
            SCOPED_TRACE(std::string(c.nome) + " " + p.nome.toStdString());
            QFile::remove(m_folder->file(p.fileCosti));
            QDir(m_folder->path()).rmdir(p.fileCosti);
            globals().CartellaBI = cartella;
            QString illeggibile;
            if (c.caso == Caso::CartellaAlPosto) {
                ASSERT_TRUE(QDir(m_folder->path()).mkdir(p.fileCosti));
                illeggibile = m_folder->file(p.fileCosti);
            } else if (c.caso == Caso::CartellaStatisticheAssente) {
                globals().CartellaBI = m_folder->file(u"nessuna"_s);
                illeggibile = m_folder->file(u"nessuna/"_s + p.fileCosti);
            }
            const EsitoCosto e = calcola(p);
            if (!illeggibile.isEmpty()) {
                EXPECT_EQ(e.errore, u"Calcolo del costo del personale interrotto: non è stato possibile leggere "
                                    "il file dei costi %1."_s.arg(QDir::toNativeSeparators(illeggibile)));
                EXPECT_FALSE(e.totali);
                EXPECT_EQ(e.tabella.righe(), 0);
                continue;
            }
            ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
            if (e.totali) {
                EXPECT_EQ(e.totali->totcostitot, e.totali->totcosti);
            }
        }
    }
    globals().CartellaBI = cartella;
    QDir(m_folder->path()).rmdir(u"qzbi.ini"_s);
    QDir(m_folder->path()).rmdir(u"qzbiAP.ini"_s);
}

// A cost beyond what an amount holds stops the run with its reason rather
// than showing, summing and handing over a figure cut short: an operator's
// Sunday cost (1.100 minutes at 900 billion a minute), the sum of two costs
// that each fit, an item's metres at a trillion a metre. Just inside the
// range the run goes on and shows the figure whole.
TEST_P(CostoPersonaleDb, ImportoTroppoGrandeFermaIlCalcolo)
{
    QFile file(m_folder->file(u"qzbi.ini"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray voci = file.readAll();
    file.close();
    const struct {
        const char *caso;
        int operatori; // of department 1, each with the rate and the Sunday minutes
        const char *tariffa;
        long long minutiDomenica;
        const char *valuni; // of one more item in metres, or none
        const char16_t *costo; // column 16 of the first operator's row when the run goes on
        int giorni = 1;        // clock rows of those minutes, Sunday back to the days before it
        const char *reparto = "1";
    } casi[] = {
        {"prodotto", 1, "900000000000", 1100, nullptr, nullptr},
        {"somma", 2, "500000000000", 1000, nullptr, nullptr},
        {"voce", 0, "0", 0, "1000000000000", nullptr},
        {"nel limite", 1, "800000000000", 1100, nullptr, u"880.000.000.000.000,00"},
        // Rates are summed nowhere: two that together pass the range price no minute and the run goes on.
        {"tariffe", 2, "500000000000000", 0, nullptr, u"0,00"},
        // Minutes that no rate prices: a cell of whole minutes past the range
        // (two days of 500 trillion) would show its end, or nothing, and count as none.
        {"minuti", 1, "0", 500000000000000, nullptr, nullptr, 2},
        {"minuti dal reparto 2", 1, "0", 500000000000000, nullptr, nullptr, 2, "2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        for (int i = 0; i < c.operatori; ++i) {
            const QString badge = u"0009%1"_s.arg(i);
            const Amount tariffa = *Amount::fromDecimalString(QString::fromLatin1(c.tariffa));
            exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
                 "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES (?, ?, ?, ?, ?, ?, 0)"_s,
                 {u"OV%1"_s.arg(i), QString::fromLatin1(c.reparto), badge, tariffa, tariffa, tariffa});
            for (int g = 0; g < c.giorni; ++g)
                exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES (?, ?, ?)"_s,
                     {badge, DbValue(QDate(2025, 1, 12).addDays(-g)), Amount(c.minutiDomenica)});
        }
        m_folder->write(u"qzbi.ini"_s, c.valuni ? voci + "[530]\r\nDescrizione=Enorme\r\nUM=MT\r\nVALUNI=" +
                                                      QByteArray(c.valuni) + "\r\n"
                                                : voci);
        QList<std::pair<QString, EsitoCosto>> esiti;
        for (const ProfiloCosto &p : {ProfiloCosto::Periodo(), ProfiloCosto::PeriodoVecchio(), ProfiloCosto::Interattivo()})
            esiti.append({p.nome, calcola(p)});
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 LIKE 'OV%'"_s);
        exec(u"DELETE FROM KQ24_CTIME WHERE KQ24_BADGE LIKE '0009%'"_s);
        for (const auto &[profilo, e] : esiti) {
            SCOPED_TRACE(qPrintable(profilo));
            if (c.costo) {
                ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
                EXPECT_EQ(riga(e.tabella, u"OV0"_s).value(16), QString::fromUtf16(c.costo));
                continue;
            }
            EXPECT_EQ(e.errore, u"Calcolo del costo del personale interrotto: un importo è troppo grande per essere "
                                "calcolato."_s);
            EXPECT_FALSE(e.totali);
            EXPECT_EQ(e.tabella.righe(), 0);
        }
    }
    m_folder->write(u"qzbi.ini"_s, voci);
}

// The day loop runs in memory: five weeks take the statements of one.
TEST_P(CostoPersonaleDb, IstruzioniNonCresconoConIGiorni)
{
    for (const ProfiloCosto &p : {ProfiloCosto::Periodo(), ProfiloCosto::Mese(), ProfiloCosto::MeseAP(),
                                  ProfiloCosto::MeseVecchio(), ProfiloCosto::PeriodoVecchio(),
                                  ProfiloCosto::Interattivo()}) {
        auto istruzioni = [&](QDate al) {
            const uint64_t prima = istruzioniEseguite();
            EXPECT_TRUE(CostoPersonale(p, conn()).calcola(QDate(2025, 1, 6), al).riuscito()) << qPrintable(p.nome);
            return istruzioniEseguite() - prima;
        };
        EXPECT_EQ(istruzioni(QDate(2025, 2, 9)), istruzioni(QDate(2025, 1, 12))) << qPrintable(p.nome);
    }
}

TEST_P(CostoPersonaleDb, PeriodoRovesciatoSoloZeri)
{
    const EsitoCosto e = CostoPersonale(ProfiloCosto::Periodo(), conn()).calcola(QDate(2025, 1, 12), QDate(2025, 1, 6));
    ASSERT_TRUE(e.riuscito());
    EXPECT_EQ(riga(e.tabella, u"A1"_s).mid(1, 16),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0,5"_s, u"0,75"_s, u"1"_s, u"0,00"_s, u"0,00"_s,
                           u"0,00"_s, u"0"_s, u""_s, u""_s, u""_s, u"0,00"_s}));
    EXPECT_EQ(e.totali->tottempo, u"0"_s);
}

// The planned days of periods read together, from the week's plan (Monday 6
// twice, Tuesday 7, Monday 13) and a row of Wednesday 8 with a time of day:
// each row counts, by its day; a reversed period or one without rows has
// none; a plan that cannot be read is no plan without days.
TEST_P(CostoPersonaleDb, GiorniPrevistiDiOgniPeriodo)
{
    exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDateTime(QDate(2025, 1, 8), QTime(15, 30)))});
    const struct {
        QDate dal, al;
        int64_t giorni;
    } casi[] = {
        {QDate(2025, 1, 6), QDate(2025, 1, 12), 4}, {QDate(2025, 1, 6), QDate(2025, 1, 6), 2},
        {QDate(2025, 1, 8), QDate(2025, 1, 8), 1},  {QDate(2025, 1, 12), QDate(2025, 1, 6), 0},
        {QDate(2025, 1, 1), QDate(2025, 1, 5), 0},  {QDate(2025, 1, 7), QDate(9999, 12, 31), 3},
    };
    QList<PeriodoStatistica> periodi;
    QList<int64_t> attesi;
    for (const auto &c : casi) {
        periodi << PeriodoStatistica{c.dal, c.al};
        attesi << c.giorni;
        const auto uno = StatGiorniPrevistiChecked(c.dal, c.al, conn());
        ASSERT_TRUE(uno) << qPrintable(c.dal.toString()) << " " << qPrintable(c.al.toString());
        EXPECT_EQ(*uno, c.giorni) << qPrintable(c.dal.toString()) << " " << qPrintable(c.al.toString());
    }
    EXPECT_EQ(StatGiorniPrevistiPeriodiChecked(periodi, conn()), attesi);
    exec(u"DROP TABLE KQ25_PIANIFICA"_s);
    EXPECT_FALSE(StatGiorniPrevistiPeriodiChecked(periodi, conn()));
}

// A department-1 operator who inspected without clocking: his piece times
// (150 seconds show 2 minutes, the half to the even neighbour), no paid
// minutes, no cost and no shares.
TEST_P(CostoPersonaleDb, Reparto1PezzeSenzaTimbrature)
{
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, KQ06_COSTO2, "
         "KQ06_COSTO3, KQ06_COSTO5) VALUES ('A0', '1', '00030', 1, 1, 1, 0)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500091', 1, 0, ?, 'A0', 210, 150)"_s,
         {DbValue(QDate(2025, 1, 7))});
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    EXPECT_EQ(riga(e.tabella, u"A0"_s), (QStringList{u"A0"_s, u"2"_s, u"4"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s,
                                                     u"1"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0"_s, QString(),
                                                     QString(), QString(), u"0,00"_s}));
    EXPECT_EQ(e.tabella.testo(0, 1), u"A0"_s); // first in code order
}

// Sunday 12 alone: A1's 200 clock minutes are all the paid time, no piece
// was inspected (the other operators' block is its blank row only) and the
// grand total is that Sunday cost, the items measuring nothing.
TEST_P(CostoPersonaleDb, SoloDomenica)
{
    const EsitoCosto e = CostoPersonale(ProfiloCosto::Periodo(), conn()).calcola(QDate(2025, 1, 12), QDate(2025, 1, 12));
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    EXPECT_EQ(riga(e.tabella, u"A1"_s).mid(3, 3), (QStringList{u"0"_s, u"0"_s, u"200"_s}));
    QStringList nomi;
    for (int r = 0; r < e.tabella.righe() && e.tabella.testo(0, r) != u"reparto: 1"_s; ++r)
        nomi << e.tabella.testo(0, r);
    EXPECT_EQ(nomi, (QStringList{u"nome"_s, u"A1"_s, u"B1"_s, u" "_s, QString(67, u'=')}));
    EXPECT_EQ(riga(e.tabella, u"reparto: 1"_s).mid(13, 3), (QStringList{u"0,00"_s, u"0,00"_s, u"100,00"_s}));
    EXPECT_EQ(e.totali->totcosti, u"200,00"_s);
    EXPECT_EQ(e.totali->totcostitot, u"200,00"_s);
    EXPECT_EQ(riga(e.tabella, u"Energia"_s).value(16), u"0,00"_s);
}

// Without a cost file the grand total is the personnel cost of the week,
// and the items' block is its heading row alone.
TEST_P(CostoPersonaleDb, SenzaFileDeiCostiIlTotaleEIlPersonale)
{
    QFile::remove(m_folder->file(u"qzbi.ini"_s));
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    EXPECT_EQ(e.totali->totcosti, u"2.606,50"_s);
    EXPECT_EQ(e.totali->totcostitot, u"2.606,50"_s);
    QStringList coda;
    for (int r = e.tabella.righe() - 4; r < e.tabella.righe(); ++r)
        coda << e.tabella.testo(0, r);
    EXPECT_EQ(coda, (QStringList{QString(), u"altre voci"_s, QString(40, u'*'), u"TOTALE: "_s}));
    for (int c = 1; c < kColonneCosto; ++c)
        EXPECT_EQ(e.tabella.lunghezza(c), e.tabella.righe()) << c;
}

// The department blocks after "reparto: 1" come by number, 9 before 10, and
// a department is matched as its text: "02", "100" and "666" are no block.
// G9 clocks nothing on the Monday he inspects 3.600 seconds: his row in
// department 9 loses the 66 piece minutes and shows no shares.
TEST_P(CostoPersonaleDb, BlocchiDeiRepartiPerNumero)
{
    const struct {
        const char *codice, *reparto, *badge;
    } operatori[] = {{"K02", "02", "00020"}, {"K100", "100", "00021"}, {"K666", "666", "00022"},
                     {"G9", "9", "00023"}};
    for (const auto &o : operatori) {
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO5) VALUES (?, ?, ?, 1, 0)"_s,
             {QString::fromLatin1(o.codice), QString::fromLatin1(o.reparto), QString::fromLatin1(o.badge)});
        if (QByteArray(o.codice) != "G9")
            exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES (?, ?, 480)"_s,
                 {QString::fromLatin1(o.badge), DbValue(QDate(2025, 1, 6))});
    }
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500090', 1, 0, ?, 'G9', 3600, 3600)"_s,
         {DbValue(QDate(2025, 1, 6))});
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    QStringList nomi;
    bool dentro = false;
    for (int r = 0; r < e.tabella.righe(); ++r) {
        const QString nome = e.tabella.testo(0, r);
        if (nome == u"PERSONALE: "_s)
            break;
        if (dentro && !nome.isEmpty() && !nome.startsWith(u'=') && !nome.startsWith(u'*'))
            nomi << nome;
        dentro = dentro || nome == u"reparto: 1"_s;
    }
    EXPECT_EQ(nomi, (QStringList{u"C2"_s, u"reparto: 2"_s, u"D3"_s, u"reparto: 3"_s, u"G9"_s, u"reparto: 9"_s,
                                 u"E10"_s, u"reparto: 10"_s}));
    EXPECT_EQ(riga(e.tabella, u"G9"_s).value(12), u"66"_s); // paid on his pieces among the other operators
    EXPECT_EQ(riga(e.tabella, u"G9"_s, 2).mid(3, 14),
              (QStringList{u"-66"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"-66,00"_s, u"0,00"_s, u"0,00"_s,
                           u"-66"_s, QString(), QString(), QString(), u"-66,00"_s}));
}

// An operator without a badge, Null or empty, is the empty badge on the
// clock: its rows count for him as his own badge's did (department 1 of the
// period run only when some operator carries that badge).
TEST_P(CostoPersonaleDb, SenzaBadgeLeTimbratureSenzaBadge)
{
    const struct {
        const char *codice, *badge;
        bool nullo;
        ProfiloCosto profilo;
        bool conta;
        int volta; // C2's row of department 2 follows his piece-time row
    } casi[] = {
        {"B1", "00002", true, ProfiloCosto::PeriodoVecchio(), true, 1},
        {"B1", "00002", false, ProfiloCosto::PeriodoVecchio(), true, 1},
        {"B1", "00002", true, ProfiloCosto::Mese(), true, 1},
        {"B1", "00002", true, ProfiloCosto::Periodo(), false, 1},
        {"B1", "00002", false, ProfiloCosto::Periodo(), true, 1},
        {"C2", "00003", true, ProfiloCosto::MeseVecchio(), true, 2},
        {"C2", "00003", true, ProfiloCosto::Periodo(), true, 2},
        {"B1", "00002", true, ProfiloCosto::Interattivo(), true, 1},
    };
    for (const auto &c : casi) {
        const QString codice = QString::fromLatin1(c.codice), badge = QString::fromLatin1(c.badge);
        SCOPED_TRACE(qPrintable(codice + u' ' + c.profilo.nome + (c.nullo ? u" Null"_s : u" vuoto"_s)));
        const QStringList atteso = riga(calcola(c.profilo).tabella, codice, c.volta);
        ASSERT_EQ(atteso.size(), kColonneCosto);
        ASSERT_NE(atteso.value(12), u"0"_s);
        exec(u"UPDATE KQ24_CTIME SET KQ24_BADGE = '' WHERE KQ24_BADGE = ?"_s, {badge});
        exec(c.nullo ? u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = NULL WHERE KQ06_OPERATORE_KQ02 = ?"_s
                     : u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = '' WHERE KQ06_OPERATORE_KQ02 = ?"_s,
             {codice});
        const QStringList letto = riga(calcola(c.profilo).tabella, codice, c.volta);
        if (c.conta)
            EXPECT_EQ(letto, atteso);
        else
            EXPECT_EQ(letto.value(12), u"0"_s);
        exec(u"UPDATE KQ24_CTIME SET KQ24_BADGE = ? WHERE KQ24_BADGE = ''"_s, {badge});
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = ? WHERE KQ06_OPERATORE_KQ02 = ?"_s, {badge, codice});
    }
}

// A badge written with a blank after it, or in small letters, on the clock
// or on the operator is still that operator's badge: department 1 keeps
// his clock minutes in every profile, the "666" rule included.
TEST_P(CostoPersonaleDb, BadgeConBlancoOMinuscoleComeIlProprio)
{
    exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = 'b1x' WHERE KQ06_OPERATORE_KQ02 = 'A1'"_s);
    exec(u"UPDATE KQ24_CTIME SET KQ24_BADGE = 'b1x' WHERE KQ24_BADGE = '00001'"_s);
    const struct {
        const char *nome, *operatore, *orologio;
    } casi[] = {
        {"blank after the clock's badge", "b1x", "b1x "},
        {"blank after the operator's badge", "b1x ", "b1x"},
        {"clock's badge in capitals", "b1x", "B1X"},
        {"both with a blank, different case", "B1X ", "b1x "},
    };
    for (ProfiloCosto profilo : {ProfiloCosto::Periodo(), ProfiloCosto::Mese(), ProfiloCosto::PeriodoVecchio()}) {
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = 'b1x' WHERE KQ06_OPERATORE_KQ02 = 'A1'"_s);
        exec(u"UPDATE KQ24_CTIME SET KQ24_BADGE = 'b1x' WHERE UPPER(KQ24_BADGE) LIKE 'B1X%'"_s);
        const QStringList atteso = riga(calcola(profilo).tabella, u"A1"_s);
        ASSERT_EQ(atteso.value(12), u"2.010"_s) << qPrintable(profilo.nome);
        for (const auto &c : casi) {
            SCOPED_TRACE(qPrintable(profilo.nome + u' ' + QString::fromLatin1(c.nome)));
            exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = ? WHERE KQ06_OPERATORE_KQ02 = 'A1'"_s,
                 {QString::fromLatin1(c.operatore)});
            exec(u"UPDATE KQ24_CTIME SET KQ24_BADGE = ? WHERE UPPER(KQ24_BADGE) LIKE 'B1X%'"_s,
                 {QString::fromLatin1(c.orologio)});
            EXPECT_EQ(riga(calcola(profilo).tabella, u"A1"_s), atteso);
        }
    }
}

// Codes that differ in case only are one operator, whichever spelling the
// engine groups apart or gives first, in one period and in periods read
// together; a piece of no work date counts in no period. Each case leaves
// every table as the week's own (pieces numbered in the fixture's order:
// 2 is A1's 8000, 6 C2's, 9 D3's 9001, 11 and 12 E10's 8000 and 9000).
TEST_P(CostoPersonaleDb, MaiuscoleEPezzeSenzaDataNonCambianoIlCalcolo)
{
    const QStringList attese = tabelleDellaSettimana();
    ASSERT_FALSE(attese.contains(QString()));
    QList<std::pair<QString, QString>> codici; // piece, operator as the fixture wrote them
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_OPERATORE_KQ06 FROM KQ02_PEZZE"_s));
        while (q.next())
            codici.append({q.value(0).text(), q.value(1).text()});
    }
    const auto pezza = [](const char *numero, const char *operatore) {
        return u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = '%1' WHERE KQ02_COD_NUMERO_KQ01 = '250000%2'"_s.arg(
            QString::fromLatin1(operatore), QString::fromLatin1(numero));
    };
    const struct {
        const char *nome;
        QStringList sql;
    } casi[] = {
        {"every code in lower case", {u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = lower(KQ02_OPERATORE_KQ06)"_s}},
        {"every code in upper case", {u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = upper(KQ02_OPERATORE_KQ06)"_s}},
        {"both spellings on one day, one of them with no progressive that counts",
         {pezza("02", "a1"), pezza("06", "c2"), pezza("09", "d3"), pezza("11", "e10")}},
        {"both spellings on one day, each with a progressive that counts", {pezza("12", "e10"), pezza("09", "d3")}},
        {"pieces of no work date",
         {u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_OPERATORE_KQ06, "
          "KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('25000099', 1, 100, 'A1', 6000, 6000), "
          "('25000099', 2, 100, 'c2', 6000, 6000), ('25000099', 3, 100, 'NUOVO', 6000, 6000)"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '25000099'"_s);
        for (const auto &[numero, operatore] : codici)
            exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ? WHERE KQ02_COD_NUMERO_KQ01 = ?"_s, {operatore, numero});
        for (const QString &sql : c.sql)
            exec(sql);
        EXPECT_EQ(tabelleDellaSettimana(), attese);
    }
}

// The reads in slices (the pieces' seconds by ranges of days, the items'
// quantities on a thread of their own beside the operators' reads) give
// the tables of one statement, in one period and in periods read
// together; a quantity that cannot be read so still names its step.
TEST_P(CostoPersonaleDb, LettureAFetteComeUnaSola)
{
    m_folder->write(u"qzbi.ini"_s, "[510]\r\nDescrizione=Voce\r\nUM=DIF\r\nVALUNI=1\r\n"
                                   "[520]\r\nDescrizione=Altra\r\nUM=MT\r\nVALUNI=2\r\n");
    exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
         "SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, 'P', 'D1' FROM KQ02_PEZZE"_s);
    struct Ripristina {
        ~Ripristina() { LetturaAFette::ripristina(); }
    } ripristina;
    const QStringList attese = tabelleDellaSettimana();
    ASSERT_FALSE(attese.contains(QString()));
    ASSERT_TRUE(attese.first().contains(u"DIFETTI"_s));
    for (const int fette : {2, 3, 7}) {
        SCOPED_TRACE(fette);
        LetturaAFette::impostaPerProve(0, 8, fette);
        EXPECT_EQ(tabelleDellaSettimana(), attese);
    }
    exec(u"DROP TABLE KQ03_DIFETTI"_s);
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    EXPECT_EQ(e.errore, u"Calcolo del costo del personale interrotto: non è stato possibile leggere i difetti."_s);
    EXPECT_FALSE(e.totali);
}

// What each entry point's profile changes, on the same week.
TEST_P(CostoPersonaleDb, ProfiliDegliIngressi)
{
    m_folder->write(u"qzbiAP.ini"_s, "[110]\r\nDescrizione=Affitto anno prima\r\nUM=GG\r\nVALUNI=10\r\n");
    struct {
        const char16_t *ingresso;
        bool reparto10, annoPrima, consegna;
        ProfiloCosto::Destinazione destinazione;
    } casi[] = {
        {u"CalcolaCostoPerso", true, false, true, ProfiloCosto::Destinazione::MatricePeriodo},
        {u"CalcolaCostoPersoStorico", true, false, true, ProfiloCosto::Destinazione::MatriceMensile},
        {u"CalcolaCostoPersoStoricoAP", true, true, true, ProfiloCosto::Destinazione::MatriceMensile},
        {u"CalcolaCostoPersoStorico2", false, false, true, ProfiloCosto::Destinazione::MatriceMensile},
        {u"CalcolaCostoPerso2", false, false, true, ProfiloCosto::Destinazione::MatricePeriodo},
        {u"cmdCalcola2", true, false, false, ProfiloCosto::Destinazione::Nessuna},
    };
    for (const auto &c : casi) {
        const QString nome = QString::fromUtf16(c.ingresso);
        const auto p = ProfiloCosto::perIngresso(nome);
        ASSERT_TRUE(p) << qPrintable(nome);
        const EsitoCosto e = calcola(*p);
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        EXPECT_EQ(!riga(e.tabella, u"reparto: 10"_s).isEmpty(), c.reparto10) << qPrintable(nome);
        EXPECT_EQ(!riga(e.tabella, u"Affitto anno prima"_s).isEmpty(), c.annoPrima) << qPrintable(nome);
        EXPECT_EQ(!riga(e.tabella, u"Affitto"_s).isEmpty(), !c.annoPrima) << qPrintable(nome);
        EXPECT_EQ(e.totali.has_value(), c.consegna) << qPrintable(nome);
        EXPECT_EQ(e.destinazione, c.destinazione) << qPrintable(nome);
        // Only the period run takes the clock's declared overtime first.
        const bool dichiarato = nome == u"CalcolaCostoPerso"_s;
        EXPECT_EQ(riga(e.tabella, u"A1"_s).mid(3, 3),
                  dichiarato ? (QStringList{u"1.400"_s, u"410"_s, u"200"_s})
                             : (QStringList{u"1.470"_s, u"340"_s, u"200"_s}))
            << qPrintable(nome);
    }
    EXPECT_FALSE(ProfiloCosto::perIngresso(u"CalcolaTutto"_s));
}

TEST_P(CostoPersonaleDb, EsportazioneCsv)
{
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    ASSERT_TRUE(e.riuscito());
    const QString file = m_folder->file(u"statistiche.csv"_s);
    ASSERT_EQ(esportaCsvCosto(e.tabella, file), QString());
    const QByteArray b = m_folder->read(u"statistiche.csv"_s);
    const QList<QByteArray> righe = b.split('\n');
    ASSERT_EQ(righe.size(), e.tabella.righe() + 1);
    EXPECT_EQ(righe[0], "nome;tempo netto;tempo lordo;tempo pagato;eu/min.;  ordinarie;  tot.costo;eu/min.;"
                        "straordinarie;  tot.costo;eu/min.;   domenica;  tot.costo; costo tot.;% ord.;% str.;% dom.;\r");
    EXPECT_EQ(righe[1], "A1;         26;         40;      2.010;   0,5;      1.400;     700,00;  0,75;        410;"
                        "     307,50;     1;        200;     200,00;   1.207,50; 69,65; 20,40;  9,95;\r");
    EXPECT_TRUE(righe.back().isEmpty());
}

// What the file cannot hold as it stands (the ";" that parts its fields, a
// character its code page has no byte for) is written changed, and the
// form says so with "File creato": the file is never taken for the table.
TEST_P(CostoPersonaleDb, FormEsportazioneCsvDiceCioCheCambia)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    const struct {
        const char *caso;
        std::function<void()> prima;
        QString avviso, riga;
    } casi[] = {
        {"a description with the separator",
         [this] { m_folder->write(u"qzbi.ini"_s, "[110]\r\nDescrizione=Affitto; sede\r\nUM=GG\r\nVALUNI=100\r\n"); },
         u"separatore \";\" in \"Affitto; sede\" scritto come spazio"_s, u"Affitto  sede;"_s},
        {"an operator code beyond the code page",
         [this] {
             exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE) "
                  "VALUES (?, '1', '00077')"_s, {u"\u0141UCA"_s});
         },
         u"carattere U+0141 non ANSI scritto come \"?\""_s, u"?UCA;"_s},
        // The rules between the blocks begin as a formula would: written as
        // text, with the apostrophe in front, and said once.
        {"the rules between the blocks", [] {},
         u"campo nome 0: \"%1\" scritto come \"'%1\""_s.arg(QString(67, u'=')),
         u"'%1;'%1;"_s.arg(QString(67, u'='))},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        c.prima();
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        ASSERT_TRUE(f.CalcolaCostoPerso().riuscito());
        const QString file = m_folder->file(u"statistiche.csv"_s);
        prompt.chooseFile(file);
        f.cmdXLS_Click();
        EXPECT_TRUE(prompt.lastMessage().startsWith(u"File creato\n"_s)) << qPrintable(prompt.lastMessage());
        EXPECT_TRUE(prompt.lastMessage().contains(c.avviso)) << qPrintable(prompt.lastMessage());
        EXPECT_EQ(prompt.lastMessage().count(u"scritto come \"'"_s), 1) << qPrintable(prompt.lastMessage());
        EXPECT_TRUE(m_folder->read(u"statistiche.csv"_s).contains(c.riga.toLatin1()));
    }
    globals().StringaConnessione = principale;
}

// Enter typed in a period box presses no button: no computation runs (the
// clock grid stays empty), nothing is asked, the form stays.
TEST_P(CostoPersonaleDb, FormInvioNeiCampiDelPeriodoNonPremeBottoni)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    {
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        f.show();
        for (QLineEdit *campo : f.txtCampo) {
            SCOPED_TRACE(campo->objectName().toStdString());
            campo->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QTest::keyClick(campo, Qt::Key_Return);
            EXPECT_EQ(f.griglia()->rowCount(), 0);
            EXPECT_TRUE(prompt.shown.isEmpty());
            EXPECT_TRUE(f.isVisible());
        }
    }
    globals().StringaConnessione = principale;
}

// The form on the same week: pages, the clock grid, the file.
TEST_P(CostoPersonaleDb, FormPagineGrigliaEFile)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    {
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"31/02/2025"_s);
        EXPECT_FALSE(f.CalcolaCostoPerso().riuscito());
        EXPECT_EQ(prompt.lastMessage(), u"La txtCampo(1).Text inserita non è corretta"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        const EsitoCosto e = f.CalcolaCostoPerso();
        ASSERT_TRUE(e.riuscito());
        EXPECT_EQ(e.totali->totcostitot, u"3.456,50"_s);
        EXPECT_EQ(f.pagina(), 1);
        EXPECT_EQ(f.vista(0)->count(), 46);
        EXPECT_EQ(f.vista(0)->item(1)->text(), u"A1"_s);
        EXPECT_FALSE(f.pagineVisibili()); // 35 rows after the heading
        const auto *pagine = f.findChild<QGroupBox *>(u"frmpagine"_s);
        ASSERT_NE(pagine, nullptr);
        EXPECT_EQ(pagine->title(), u"Frame1"_s);
        // "Pag. 1 di 3" read left to right, the page buttons after it.
        QStringList riga;
        for (int i = 0; i < pagine->layout()->count(); ++i)
            if (QWidget *w = pagine->layout()->itemAt(i)->widget())
                riga << w->objectName() + u':' + w->property("text").toString();
        EXPECT_EQ(riga, (QStringList{u":Pag."_s, u"lblpagina:1"_s, u":di"_s, u"lblpagine:1"_s, u"CmdPag(0):<<<"_s,
                                     u"CmdPag(1):>>>"_s}));
        for (int i = 0; i < 2; ++i) {
            const auto *cal = f.findChild<QPushButton *>(u"CmdRicData(%1)"_s.arg(i));
            ASSERT_NE(cal, nullptr);
            EXPECT_TRUE(cal->text().isEmpty());
            EXPECT_FALSE(cal->icon().isNull());
        }
        // Shown at the office's screen width, every figure of the 17 columns
        // is drawn whole (the columns scroll sideways together when needed).
        f.resize(1270, 900);
        f.show();
        QApplication::processEvents();
        for (int c = 0; c < kColonneCosto; ++c) {
            QListWidget *l = f.vista(c);
            const QFontMetrics fm = l->fontMetrics();
            for (int r = 0; r < l->count(); ++r) {
                const QString t = l->item(r)->text();
                // The rules between the blocks run on as far as the column goes.
                if (t.trimmed().startsWith(u"==="_s) || t.trimmed().startsWith(u"***"_s))
                    continue;
                EXPECT_LE(fm.horizontalAdvance(t), l->viewport()->width()) << "column " << c << ": " << t.toStdString();
            }
        }
        EXPECT_LE(f.frameGeometry().width(), 1280);
        f.CmdPag_Click(1);
        f.CmdPag_Click(1);
        EXPECT_EQ(f.pagina(), 3);
        EXPECT_EQ(f.vista(0)->item(1)->text(), u" "_s); // row 3: the separator
        f.CmdPag_Click(0);
        f.CmdPag_Click(0);
        f.CmdPag_Click(0);
        EXPECT_EQ(f.pagina(), 1);
        // The arrow keys page on past the view's last row and before its first,
        // the row staying selected in every column; elsewhere they only move.
        const struct {
            int riga, tasto, pagina;
        } tasti[] = {{45, Qt::Key_Down, 2}, {44, Qt::Key_Down, 2}, {0, Qt::Key_Up, 1}, {0, Qt::Key_Up, 1},
                     {1, Qt::Key_Up, 1}};
        for (const auto &t : tasti) {
            f.vista(0)->setCurrentRow(t.riga);
            EXPECT_EQ(f.vista(16)->currentRow(), t.riga);
            f.lstvisu_KeyDown(t.tasto);
            EXPECT_EQ(f.pagina(), t.pagina) << t.riga << " " << t.tasto;
            EXPECT_EQ(f.vista(16)->currentRow(), t.riga) << t.riga << " " << t.tasto;
        }

        // Clock minutes of a badge no operator carries: one row of no
        // department or name, and no rate nor cost (none is held, and 0
        // would read as a rate of nothing a minute).
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('99999', ?, 100)"_s,
             {DbValue(QDate(2025, 1, 7))});
        f.cmdCalcola_Click();
        ASSERT_GE(f.griglia()->rowCount(), 1);
        QStringList senzaOperatore;
        for (int c = 0; c < 5; ++c)
            senzaOperatore << f.griglia()->item(0, c)->text();
        EXPECT_EQ(senzaOperatore, (QStringList{QString(), QString(), QString(), u"100"_s, QString()}));
        QStringList a1;
        for (int r = 0; r < f.griglia()->rowCount(); ++r)
            if (f.griglia()->item(r, 1)->text() == u"A1"_s)
                for (int c = 0; c < 5; ++c)
                    a1 << f.griglia()->item(r, c)->text();
        EXPECT_EQ(a1, (QStringList{u"1"_s, u"A1"_s, u"0,5"_s, u"2010"_s, u"1005"_s}));
        // A badge stored with blanks after it still names the operator's
        // clock rows, as the cost run takes them.
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = '00001 ' WHERE KQ06_OPERATORE_KQ02 = 'A1'"_s);
        f.cmdCalcola_Click();
        QStringList a1Blank;
        for (int r = 0; r < f.griglia()->rowCount(); ++r)
            if (f.griglia()->item(r, 1)->text() == u"A1"_s)
                for (int c = 0; c < 5; ++c)
                    a1Blank << f.griglia()->item(r, c)->text();
        EXPECT_EQ(a1Blank, a1);
        EXPECT_EQ(f.griglia()->item(0, 3)->text(), u"100"_s);
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_BADGE = '00001' WHERE KQ06_OPERATORE_KQ02 = 'A1'"_s);
        // An operator of department 1 recorded without a code heads the
        // department's rows on every engine.
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_REPARTO, KQ06_BADGE) VALUES ('1', '00077')"_s);
        exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00077', ?, 60)"_s,
             {DbValue(QDate(2025, 1, 7))});
        f.cmdCalcola_Click();
        ASSERT_GE(f.griglia()->rowCount(), 3);
        EXPECT_EQ(f.griglia()->item(1, 0)->text(), u"1"_s);
        EXPECT_EQ(f.griglia()->item(1, 1)->text(), QString());
        EXPECT_EQ(f.griglia()->item(1, 3)->text(), u"60"_s);
        EXPECT_EQ(f.griglia()->item(2, 1)->text(), u"A1"_s);
        exec(u"DELETE FROM KQ06_OPERATORI WHERE KQ06_BADGE = '00077'"_s);
        QStringList intestazioni;
        for (int c = 0; c < f.griglia()->columnCount(); ++c)
            intestazioni << f.griglia()->horizontalHeaderItem(c)->text();
        EXPECT_EQ(intestazioni, (QStringList{u"Reparto"_s, u"Nome"_s, u"Costo ord./min"_s, u"Minuti lavorati"_s,
                                             u"Euro/giorno"_s}));

        const int prima = int(prompt.shown.size());
        prompt.chooseFile(QString()); // cancelled: nothing written, nothing said
        f.cmdXLS_Click();
        EXPECT_EQ(int(prompt.shown.size()), prima + 1);
        EXPECT_EQ(prompt.shown.last().kind, u"save"_s);
        EXPECT_TRUE(prompt.shown.last().title.isEmpty()); // the platform's own title
        prompt.chooseFile(m_folder->file(u"statistiche.csv"_s));
        f.cmdXLS_Click();
        // The rules between the blocks are written as text, and said.
        const QString regola(67, u'=');
        EXPECT_EQ(prompt.lastMessage(), u"File creato\nriga 8: Record statistiche, campo nome 0: \"%1\" scritto come "
                                        "\"'%1\", perché il foglio di calcolo non lo legga come formula"_s.arg(regola));
        EXPECT_TRUE(m_folder->read(u"statistiche.csv"_s).startsWith("nome;tempo netto;"));

        // The cost run of the older period routine, reached by name.
        EXPECT_TRUE(f.CalcolaCostoPerso2().riuscito());
    }
    globals().StringaConnessione = principale;
}

// The file holds a table the form computed: before any run, and after a run
// that stopped on a read, there is none, and no file is asked for or
// written (an empty file said "File creato" as if it were the result).
TEST_P(CostoPersonaleDb, FormSenzaTabellaNessunFile)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    {
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        const QString file = m_folder->file(u"statistiche.csv"_s);
        const struct {
            const char *caso;
            std::function<void()> prima;
        } casi[] = {
            {"before any run", [] {}},
            {"after a run that stopped",
             [&] {
                 ASSERT_TRUE(f.CalcolaCostoPerso().riuscito());
                 exec(u"DROP TABLE KQ24_CTIME"_s);
                 EXPECT_FALSE(f.CalcolaCostoPerso().riuscito());
             }},
        };
        for (const auto &c : casi) {
            SCOPED_TRACE(c.caso);
            c.prima();
            const qsizetype prima = prompt.shown.size();
            prompt.chooseFile(file);
            f.cmdXLS_Click();
            ASSERT_EQ(prompt.shown.size(), prima + 1);
            EXPECT_EQ(prompt.shown.last().kind, u"message"_s);
            EXPECT_EQ(prompt.lastMessage(),
                      u"Nessuna tabella da esportare: il calcolo non è stato eseguito o si è interrotto."_s);
            EXPECT_FALSE(QFile::exists(file));
        }
    }
    globals().StringaConnessione = principale;
}

// Pieces of an unknown operator and pieces of no operator code are the one
// row without a name: their times summed, and paid only the day minutes of
// the pieces without a code (XX's Friday piece pays nothing).
TEST_P(CostoPersonaleDb, PezzeSenzaOperatoreUnaRigaSenzaNome)
{
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET) VALUES ('2500097', 1, 0, ?, '', 3000, 600)"_s,
         {DbValue(QDate(2025, 1, 6))});
    const EsitoCosto e = calcola(ProfiloCosto::Periodo());
    ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
    EXPECT_EQ(riga(e.tabella, QString()), (QStringList{QString(), u"12"_s, u"90"_s, u"55"_s, u"0"_s, u"0"_s, u"0"_s,
                                                      u"0"_s, u"0"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"55"_s,
                                                      u"100,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}));
}

// The page frame of the form at its edge: the week's table holds 29 rows
// after the heading besides one per item of the cost file (all in one
// hundred, so no blank row between them); with 15 items there are 44, one
// page whose frame stays hidden, with 16 there are 45 and the frame shows.
TEST_P(CostoPersonaleDb, CornicePagineAlBordo)
{
    const QString principale = globals().StringaConnessione;
    globals().StringaConnessione = conn();
    const struct {
        int voci;
        bool visibile;
        const char *pagine;
    } casi[] = {{3, false, "1"}, {15, false, "1"}, {16, true, "1"}, {17, true, "2"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voci);
        QByteArray ini;
        for (int i = 0; i < c.voci; ++i)
            ini += "[" + QByteArray::number(100 + i) + "]\r\nDescrizione=Voce\r\nUM=GG\r\nVALUNI=1\r\n";
        m_folder->write(u"qzbi.ini"_s, ini);
        ScriptedPromptService prompt;
        FrmStatPers f;
        f.txtCampo[0]->setText(u"06/01/2025"_s);
        f.txtCampo[1]->setText(u"12/01/2025"_s);
        const EsitoCosto e = f.CalcolaCostoPerso();
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        EXPECT_EQ(e.tabella.righe() - 1, 29 + c.voci);
        EXPECT_EQ(f.pagineVisibili(), c.visibile);
        EXPECT_EQ(f.pagine(), QString::fromLatin1(c.pagine));
        EXPECT_EQ(f.vista(0)->count(), 46);
    }
    globals().StringaConnessione = principale;
}

// Each unit of an item as the run shows it and measures the week (11 pieces
// of 100 m on 6 working days, 3 planned, no defect), and as the editor
// captions it; the codes are compared exactly.
TEST_P(CostoPersonaleDb, UnitaDelleVoci)
{
    const struct {
        const char *um, *mostrata, *quantita, *didascalia;
    } casi[] = {
        {"MT", "MT", "1.100,00", "/ MT"},           {"PZ", "PEZZE", "11,00", "/ PEZZA"},
        {"GGL", "GG LAV.", "6,00", "/ GIORNO LAVORATO"}, {"GG", "GG PREV.", "3,00", "/ GIORNO PREVISTO"},
        {"GNL", "GG NON PREV.", "3,00", "/ GIORNO NON PREVISTO"}, {"DIF", "DIFETTI", "0,00", "/ DIFETTO"},
        {"pz", "", "", ""},                        {"", "", "", ""},
    };
    exec(u"UPDATE KQ02_PEZZE SET KQ02_NUM_PEZZA = KQ02_COD_PROG"_s); // pieces count by their number
    for (const auto &c : casi) {
        SCOPED_TRACE(c.um);
        m_folder->write(u"qzbi.ini"_s, "[510]\r\nDescrizione=Voce\r\nUM=" + QByteArray(c.um) + "\r\nVALUNI=2\r\n");
        const EsitoCosto e = calcola(ProfiloCosto::Periodo());
        ASSERT_TRUE(e.riuscito()) << qPrintable(e.errore);
        const QStringList voce = riga(e.tabella, u"Voce"_s);
        ASSERT_EQ(voce.size(), kColonneCosto);
        EXPECT_EQ(voce[5], QString::fromLatin1(c.mostrata));
        EXPECT_EQ(voce[11], QString::fromLatin1(c.quantita));
        FrmCosti f;
        EXPECT_EQ(f.Label1->text(), QString::fromLatin1(c.didascalia));
    }
}

// "conferma periodo" of the matrix runs the period's personnel cost on the
// matrix's own period and hands its three totals over to the boxes.
TEST_P(CostoPersonaleDb, ConfermaPeriodoDellaMatricePassaITotali)
{
    ScriptedPromptService prompt;
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"FrmStatBI"_s));
    auto *f = qobject_cast<FrmStatBI *>(w.get());
    ASSERT_TRUE(f);
    f->txtCampo[0]->setText(u"06/01/2025"_s);
    f->txtCampo[1]->setText(u"12/01/2025"_s);
    f->cmdConfermaPeriodo_Click();
    ASSERT_TRUE(f->inStatoMatrice()) << qPrintable(prompt.lastMessage());
    EXPECT_EQ(f->tottempo->text(), u"4.382"_s);
    EXPECT_EQ(f->totcosti->text(), u"2.606,50"_s);
    EXPECT_EQ(f->totcostitot->text(), u"3.456,50"_s);
}

TZ_INSTANTIATE_DB_TEST(CostoPersonaleDb);

} // namespace
