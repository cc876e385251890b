// The delivery statistics in working days, per work order (delivered or
// inspected in the period) and per customer, on pieces and packing lists in
// a database of every engine: the dates looked up, the spans by profile,
// the totals and averages, and one golden document per profile.
#include "reports/lists/liste1consegne.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

// 1 March 2024 is a Friday.
QDate liste1Giorno(int giorno)
{
    return QDate(2024, 3, giorno);
}

DbValue liste1Data(int giorno)
{
    return giorno ? DbValue(liste1Giorno(giorno)) : DbValue();
}

// The columns of the CONSE / CONPR rows.
QStringList liste1Colonne()
{
    return {u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_MT_LORDI"_s, u"KQ01_ARTICOLO"_s,
            u"KQ01_CLIENTE"_s,         u"KQ01_CODDES"_s,   u"KQ01_DATA"_s,
            u"KQ01_BOLLAD"_s,          u"INIZIO"_s,        u"FINE"_s};
}

// Three work orders of two customers, as the CONSE / CONPR queries give them:
// W1 loaded on a Friday, its delivery note the day before; W2 loaded on a
// Saturday, its delivery note the Monday after, never delivered; W3 without
// a delivery-note date. The CONPR inspection dates of W1 differ from its
// pieces' (the row's own are printed).
std::unique_ptr<RowSource> liste1RigheConsegne()
{
    std::vector<std::vector<DbValue>> r = {
        {u"W1"_s, Amount(100), u"RASO"_s, u"C01"_s, u"Alfa"_s, liste1Data(1), DbValue(QDate(2024, 2, 29)),
         liste1Data(5), liste1Data(6)},
        {u"W2"_s, *Amount::fromDouble(50.5), u"TWILL"_s, u"C01"_s, u"Alfa"_s, liste1Data(2), liste1Data(4),
         liste1Data(2), liste1Data(2)},
        {u"W3"_s, Amount(30), u"RASO"_s, u"C02"_s, u"Beta"_s, liste1Data(4), DbValue(), liste1Data(4),
         liste1Data(4)},
    };
    return memoryRows(liste1Colonne(), std::move(r));
}

class Liste1Consegne : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
        esegui(u"CREATE TABLE KQ02_PEZZE (KQ02_COD_NUMERO_KQ01 VARCHAR(20), KQ02_DATA_LAV DATE, "
               "KQ02_NUM_PACKL_KQ04 INTEGER)"_s);
        esegui(u"CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_DATA_B DATE)"_s);
        // The work orders by code alone: which spellings of a code name one.
        esegui(u"CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20))"_s);
        esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (1, ?), (2, ?), (3, NULL)"_s,
               {liste1Giorno(7), liste1Giorno(8)});
        struct Pezza {
            const char *dispo;
            int giorno, lista;
        };
        for (const Pezza &p : {Pezza{"W1", 4, 1}, Pezza{"W1", 6, 2}, Pezza{"W2", 2, 3}, Pezza{"W2", 2, 0},
                               Pezza{"W3", 4, 1}})
            esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, ?)"_s,
                   {QString::fromLatin1(p.dispo), liste1Giorno(p.giorno), p.lista});
    }
    void TearDown() override
    {
        globals().PiePagina = m_piede;
        DbTest::TearDown();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    void esegui(ActConseFamiglia &l, std::unique_ptr<RowSource> righe = liste1RigheConsegne())
    {
        l.dataControl.connectionString = conn();
        l.scelta = {u"01/03/2024"_s, u"31/03/24x"_s, {false, QString()}};
        const RunResult r = l.run(std::move(righe));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

private:
    QString m_piede;
};

TEST_P(Liste1Consegne, SpansByProfile)
{
    struct Caso {
        const char *nome;
        ProfiloConsegne profilo;
        // GG1..GG5 of W1, W2, W3 in order.
        std::array<QStringList, 5> giorni;
        QStringList dataInizio;
    };
    const std::vector<Caso> casi = {
        // A delivery note after the load, equal weekend dates and missing
        // dates all print 0.
        {"CONSE",
         ProfiloConsegne::Consegne,
         {QStringList{u"1"_s, u"0"_s, u"0"_s}, {u"1"_s, u"0"_s, u"0"_s}, {u"3"_s, u"0"_s, u"0"_s},
          {u"4"_s, u"0"_s, u"3"_s}, {u"5"_s, u"0"_s, u"3"_s}},
         {u"04/03/24"_s, u"02/03/24"_s, u"04/03/24"_s}},
        // CONPR keeps the sign, prints "---" where a date is missing and
        // takes the inspection dates of the row.
        {"CONPR",
         ProfiloConsegne::Produzione,
         {QStringList{u"1"_s, u"-1"_s, u"---"_s}, {u"2"_s, u"-1"_s, u"0"_s}, {u"3"_s, u"-1"_s, u"0"_s},
          {u"4"_s, u"---"_s, u"3"_s}, {u"5"_s, u"---"_s, u"3"_s}},
         {u"05/03/24"_s, u"02/03/24"_s, u"04/03/24"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<ActConseFamiglia> l = c.profilo == ProfiloConsegne::Consegne
                                                  ? std::unique_ptr<ActConseFamiglia>(new ActConse)
                                                  : std::unique_ptr<ActConseFamiglia>(new ActConPR);
        esegui(*l);
        const Document &d = l->document();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(texts(d, u"GG"_s + QString::number(i + 1)), c.giorni[size_t(i)]) << "GG" << i + 1;
        EXPECT_EQ(texts(d, u"DATAI"_s), c.dataInizio);
        EXPECT_EQ(texts(d, u"DATAC"_s), (QStringList{u"07/03/24"_s, u"07/03/24"_s}));
        EXPECT_EQ(texts(d, u"DATAU"_s), (QStringList{u"08/03/24"_s, u"07/03/24"_s}));
        EXPECT_EQ(texts(d, u"TOTPZ"_s), QStringList{u"3"_s});
        EXPECT_EQ(texts(d, u"TMC"_s), QStringList{u"180"_s}); // 180,5 halves to even
        EXPECT_EQ(texts(d, u"MMC"_s), QStringList{u"60"_s});
        // The opening band names the first row's customer only.
        EXPECT_EQ(texts(d, u"KQ01_CODDES"_s), QStringList{u"Alfa"_s});
        // The title takes the dates as typed.
        EXPECT_EQ(texts(d, u"Label4"_s).value(0),
                  (c.profilo == ProfiloConsegne::Consegne ? u"Statistiche di consegna dal "_s : u"Statistiche dal "_s)
                      + u"01/03/2024 al 31/03/24x"_s);
    }
}

TEST_P(Liste1Consegne, TotalsAndAveragesOverEveryLine)
{
    ActConse l;
    esegui(l);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"TGG4"_s), QStringList{u"7"_s});
    EXPECT_EQ(texts(d, u"MGG1"_s), QStringList{u"0,33"_s});
    EXPECT_EQ(texts(d, u"MGG3"_s), QStringList{u"1,00"_s});
    EXPECT_EQ(texts(d, u"MGG5"_s), QStringList{u"2,67"_s});
    ActConPR p;
    esegui(p);
    EXPECT_EQ(texts(p.document(), u"TGG1"_s), QStringList{u"0"_s}); // 1 - 1 + nothing
    EXPECT_EQ(texts(p.document(), u"MGG2"_s), QStringList{u"0,33"_s});
}

TEST_P(Liste1Consegne, PerCustomerAveragesHalveToEven)
{
    ActConseC l;
    esegui(l);
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field11"_s), (QStringList{u"Alfa"_s, u"Beta"_s}));
    EXPECT_EQ(texts(d, u"CTOTPZ"_s), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"CTMC"_s), (QStringList{u"150,50"_s, u"30,00"_s}));
    EXPECT_EQ(texts(d, u"CMMC"_s), (QStringList{u"75,25"_s, u"30,00"_s}));
    // Alfa: GG3 3 and 0 average 1,5 -> 2; GG5 5 and 0 average 2,5 -> 2.
    EXPECT_EQ(texts(d, u"CTGG3"_s), (QStringList{u"2"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"CTGG5"_s), (QStringList{u"2"_s, u"3"_s}));
    // The report line averages every work order, not the customers' averages.
    EXPECT_EQ(texts(d, u"MGG5"_s), QStringList{u"3"_s});
    EXPECT_EQ(texts(d, u"MMC"_s), QStringList{u"60,17"_s});
    EXPECT_EQ(texts(d, u"TMC"_s), QStringList{u"180,50"_s});
    // The work-order lines print nothing.
    EXPECT_TRUE(texts(d, u"GG1"_s).isEmpty());
}

// The customer range reads the code trimmed, so the work orders an importer
// stored with the blank after the customer's code come right after the
// others (the query orders by the code): one customer line, one average.
TEST_P(Liste1Consegne, ACustomerStoredWithABlankAfterItsCodeIsOneLine)
{
    std::vector<std::vector<DbValue>> r = {
        {u"W1"_s, Amount(100), u"RASO"_s, u"C01"_s, u"Alfa"_s, liste1Data(1), DbValue(QDate(2024, 2, 29)),
         DbValue(), DbValue()},
        {u"W2"_s, Amount(50), u"TWILL"_s, u"C01 "_s, u"Alfa"_s, liste1Data(2), liste1Data(4), DbValue(), DbValue()},
        {u"W3"_s, Amount(30), u"RASO"_s, u"C02"_s, u"Beta"_s, liste1Data(4), DbValue(), DbValue(), DbValue()},
    };
    ActConseC l;
    esegui(l, memoryRows(liste1Colonne(), std::move(r)));
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"Field11"_s), (QStringList{u"Alfa"_s, u"Beta"_s}));
    EXPECT_EQ(texts(d, u"CTOTPZ"_s), (QStringList{u"2"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"CTMC"_s), (QStringList{u"150,00"_s, u"30,00"_s}));
    EXPECT_EQ(texts(d, u"CTGG5"_s), (QStringList{u"2"_s, u"3"_s}));
}

// 200 work orders totalling 2.402,9999 m, 12,0149995 m on average: the
// average lot is rounded once, from the exact quotient.
TEST_P(Liste1Consegne, AverageLotRoundedOnceFromTheExactQuotient)
{
    std::vector<std::vector<DbValue>> r;
    for (int i = 0; i < 200; ++i)
        r.push_back({u"X%1"_s.arg(i), *Amount::fromDecimalString(i == 0 ? u"12.0149"_s : u"12.015"_s), u"RASO"_s,
                     u"C01"_s, u"Alfa"_s, liste1Data(4), DbValue(), liste1Data(4), liste1Data(4)});
    ActConseC l;
    esegui(l, memoryRows(liste1Colonne(), std::move(r)));
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"CMMC"_s), QStringList{u"12,01"_s});
    EXPECT_EQ(texts(d, u"MMC"_s), QStringList{u"12,01"_s});
}

// Without rows no band of the groups prints, so no average divides by 0.
TEST_P(Liste1Consegne, NoRowsEndsNormally)
{
    for (int profilo = 0; profilo < 3; ++profilo) {
        SCOPED_TRACE(profilo);
        ActConseFamiglia l{static_cast<ProfiloConsegne>(profilo)};
        esegui(l, memoryRows({u"KQ01_COD_NUMERO_KQ02"_s}, {}));
        EXPECT_EQ(l.document().pageCount(), 1);
        EXPECT_TRUE(texts(l.document(), u"MGG1"_s).isEmpty());
    }
}

// An importer may leave a blank after a work order's code, on the work
// order and on its pieces, or on one of them only (the query joins both
// spellings): their dates are found and the spans computed.
TEST_P(Liste1Consegne, AWorkOrderStoredWithABlankFindsItsDates)
{
    const struct {
        const char *dispo, *pezze;
    } casi[] = {{"W4 ", "W4 "}, {"W4", "W4 "}, {"W4 ", "W4"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("'") + c.dispo + "' '" + c.pezze + "'");
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 IN ('W4', 'W4 ')"_s);
        esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, 2)"_s, {QString::fromLatin1(c.pezze), liste1Giorno(5)});
        ActConse l;
        std::vector<std::vector<DbValue>> r{{QString::fromLatin1(c.dispo), Amount(10), u"RASO"_s, u"C01"_s, u"Alfa"_s,
                                             liste1Data(4), DbValue(), DbValue(), DbValue()}};
        esegui(l, memoryRows(liste1Colonne(), std::move(r)));
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"DATAI"_s), QStringList{u"05/03/24"_s});
        EXPECT_EQ(texts(d, u"DATAU"_s), QStringList{u"08/03/24"_s});
        EXPECT_EQ(texts(d, u"GG2"_s), QStringList{u"1"_s});
        EXPECT_EQ(texts(d, u"GG5"_s), QStringList{u"4"_s});
    }
}

// A code kept under both spellings ("W5" and "W5 ") is two work orders,
// each with its own pieces: each line takes the inspection and delivery
// dates of its own spelling's pieces, never its twin's.
TEST_P(Liste1Consegne, AWorkOrderKeptUnderBothSpellingsTakesItsOwnDates)
{
    esegui(u"INSERT INTO KQ01_SCHEDE VALUES ('W5'), ('W5 ')"_s);
    esegui(u"INSERT INTO KQ02_PEZZE VALUES ('W5', ?, 1), ('W5 ', ?, 2)"_s, {liste1Giorno(5), liste1Giorno(11)});
    struct Riga {
        const char *dispo, *inizio, *fine, *prima, *ultima;
    };
    const Riga righe[] = {{"W5", "05/03/24", "05/03/24", "07/03/24", "07/03/24"},
                          {"W5 ", "11/03/24", "11/03/24", "08/03/24", "08/03/24"}};
    ActConse l;
    std::vector<std::vector<DbValue>> r;
    QStringList inizio, fine, prima, ultima;
    for (const Riga &x : righe) {
        r.push_back({QString::fromLatin1(x.dispo), Amount(10), u"RASO"_s, u"C01"_s, u"Alfa"_s, liste1Data(4), DbValue(),
                     DbValue(), DbValue()});
        inizio << QString::fromLatin1(x.inizio);
        fine << QString::fromLatin1(x.fine);
        prima << QString::fromLatin1(x.prima);
        ultima << QString::fromLatin1(x.ultima);
    }
    esegui(l, memoryRows(liste1Colonne(), std::move(r)));
    const Document &d = l.document();
    EXPECT_EQ(texts(d, u"DATAI"_s), inizio);
    EXPECT_EQ(texts(d, u"DATAF"_s), fine);
    EXPECT_EQ(texts(d, u"DATAC"_s), prima);
    EXPECT_EQ(texts(d, u"DATAU"_s), ultima);
}

TEST_P(Liste1Consegne, AFailingLookUpStopsTheRun)
{
    esegui(u"DROP TABLE KQ04_PACKINGLIST"_s);
    ActConse l;
    l.dataControl.connectionString = conn();
    const RunResult r = l.run(liste1RigheConsegne());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"W1"_s)) << r.error.toStdString();
}

TEST_P(Liste1Consegne, GoldenDocumentOfEachProfile)
{
    const std::pair<const char *, ProfiloConsegne> casi[] = {{"liste1_conse.txt", ProfiloConsegne::Consegne},
                                                             {"liste1_conpr.txt", ProfiloConsegne::Produzione},
                                                             {"liste1_concl.txt", ProfiloConsegne::PerCliente}};
    for (const auto &[golden, profilo] : casi) {
        SCOPED_TRACE(golden);
        ActConseFamiglia l(profilo);
        l.scelta.codice = {true, u"CONSE - Statistiche di consegna"_s};
        l.dataControl.connectionString = conn();
        l.scelta.daData = u"01/03/2024"_s;
        l.scelta.aData = u"31/03/2024"_s;
        ASSERT_TRUE(l.run(liste1RigheConsegne()).ok);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(golden)),
                                          rpt::dump(l.document())));
        QTemporaryDir dir;
        EXPECT_TRUE(exportPdf(l.document(), dir.filePath(u"consegne.pdf"_s)));
    }
}

TZ_INSTANTIATE_DB_TEST(Liste1Consegne);

} // namespace
