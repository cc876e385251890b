#include "pieces/strumentilogistica.h"
#include "strumenti_fixture.h"
#include "support/rigaguasta.h"

#include <QFile>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiLogisticaTest : public test::StrumentiDbTest {
protected:
    int64_t packingList(QDate consegna)
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), {{u"KQ04_DATA_B"_s, DbValue(consegna)}});
        EXPECT_TRUE(r.ok && r.id) << r.error.toStdString();
        return r.id.value_or(0);
    }
    static QDate g(int giorno, int mese) { return QDate(2024, mese, giorno); }
};

TEST(StrumentiLogistica, DefaultPeriodIsThePreviousMonthAndTheNameEndsInCsv)
{
    EXPECT_EQ(periodoGiacenzePredefinito(QDate(2024, 3, 15)), std::pair(u"01/02/2024"_s, u"29/02/2024"_s));
    EXPECT_EQ(periodoGiacenzePredefinito(QDate(2025, 1, 31)), std::pair(u"01/12/2024"_s, u"31/12/2024"_s));
    EXPECT_EQ(periodoGiacenzePredefinito(QDate(2023, 5, 1)), std::pair(u"01/04/2023"_s, u"30/04/2023"_s));
    EXPECT_EQ(nomeFileGiacenze(u""_s), u"giacenze.csv"_s);
    EXPECT_EQ(nomeFileGiacenze(u"/tmp/stock"_s), u"/tmp/stock.csv"_s);
    EXPECT_EQ(nomeFileGiacenze(u"/tmp/stock.CSV"_s), u"/tmp/stock.CSV.csv"_s);
    EXPECT_EQ(nomeFileGiacenze(u"/tmp/stock.csv"_s), u"/tmp/stock.csv"_s);
}

TEST_P(StrumentiLogisticaTest, RunningStockPerWorkOrderByteForByte)
{
    // Received before the period, inspected before it: stock from its pieces;
    // shipments before, on the first day and inside the period.
    scheda(u"24000001"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"S"_s}, {u"KQ01_DATA"_s, g(10, 1)},
                           {u"KQ01_D_VISITATA"_s, g(20, 1)}, {u"KQ01_D_EVASA"_s, g(15, 2)},
                           {u"KQ01_MT_CARICO"_s, Amount(1000)}, {u"KQ01_ARTICOLO"_s, u"RASO;X"_s},
                           {u"KQ01_DISEGNO"_s, u"D1"_s}, {u"KQ01_COLORE"_s, u"BLU"_s}});
    pezza(u"24000001"_s, 1, 101, {{u"KQ02_MT_LORDI"_s, Amount(300)}, {u"KQ02_NUM_PACKL_KQ04"_s, packingList(g(25, 1))}});
    pezza(u"24000001"_s, 2, 102, {{u"KQ02_MT_LORDI"_s, Amount(400)}, {u"KQ02_NUM_PACKL_KQ04"_s, packingList(g(1, 2))}});
    pezza(u"24000001"_s, 3, 103, {{u"KQ02_MT_LORDI"_s, Amount(250)}, {u"KQ02_NUM_PACKL_KQ04"_s, packingList(g(15, 2))}});
    pezza(u"24000001"_s, 4, 104, {{u"KQ02_MT_LORDI"_s, Amount::fromDecimalString(u"40.5").value()}});
    // Dated inside the period, nothing shipped.
    scheda(u"24000002"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_DATA"_s, g(10, 2)},
                           {u"KQ01_MT_CARICO"_s, Amount(500)}});
    // Dispatched before the period, dated on its last day, another customer: left out.
    scheda(u"24000003"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"S"_s}, {u"KQ01_DATA"_s, g(2, 1)},
                           {u"KQ01_D_EVASA"_s, g(20, 1)}});
    scheda(u"24000004"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, g(29, 2)}});
    scheda(u"24000005"_s, {{u"KQ01_CLIENTE"_s, u"13"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, g(2, 2)}});
    // Open, no load metres: the closing opening lines leave the load empty.
    scheda(u"24000006"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"A"_s}, {u"KQ01_DATA"_s, g(5, 1)}});

    const QString file = m_folder->file(u"giacenze.csv"_s);
    ASSERT_TRUE(eseguiGiacenze(conn(), u"12"_s, u"01/02/2024"_s, u"29/02/2024"_s, file));
    EXPECT_EQ(prompt.lastMessage(), u"Operazione completata"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              u";valore;giacenza;giorni;\r\n"
              "DISPO: 24000001\r\n"
              "art: RASO X - dis: D1 - var: BLU\r\n"
              "carico del 10/01/2024;990,5\r\n"
              "scarichi antecedenti il 01/02/2024;-300;690,5;0\r\n"
              "carico del 10/01/2024;990,5\r\n"
              "scarichi antecedenti il 01/02/2024;-400;290,5;14\r\n"
              "scarico del 15/02/2024;-250;40,5;15\r\n"
              "MEDIA DISPO DAL 01/02/2024 AL 29/02/2024;;;;161,19\r\n"
              "\r\n"
              "DISPO: 24000002\r\n"
              "art:  - dis:  - var: \r\n"
              "carico del 10/02/2024;500;500;20\r\n"
              "MEDIA DISPO DAL 01/02/2024 AL 29/02/2024;;;;344,83\r\n"
              "\r\n"
              "DISPO: 24000006\r\n"
              "art:  - dis:  - var: \r\n"
              "carico del 05/01/2024;\r\n"
              "scarichi antecedenti il 01/02/2024;-0;0;29\r\n"
              "MEDIA DISPO DAL 01/02/2024 AL 29/02/2024;;;;0\r\n"
              "\r\n"_s);
}

TEST_P(StrumentiLogisticaTest, AShipmentOnTheLastDayLastsOneDay)
{
    // Dated inside the period, not yet inspected: the load received is the stock.
    scheda(u"24000007"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_DATA"_s, g(10, 2)},
                           {u"KQ01_MT_CARICO"_s, Amount(500)}});
    pezza(u"24000007"_s, 1, 701, {{u"KQ02_MT_LORDI"_s, Amount(200)}, {u"KQ02_NUM_PACKL_KQ04"_s, packingList(g(29, 2))}});
    const EsitoGiacenze e = righeGiacenze(conn(), u"12"_s, u"01/02/2024"_s, u"29/02/2024"_s);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    // 19 days at 500 from the 10th, then the last day at 300: 9800 / 29.
    EXPECT_EQ(e.righe, (QStringList{u";valore;giacenza;giorni;"_s, u"DISPO: 24000007"_s, u"art:  - dis:  - var: "_s,
                                    u"carico del 10/02/2024;500;500;19"_s, u"scarico del 29/02/2024;-200;300;1"_s,
                                    u"MEDIA DISPO DAL 01/02/2024 AL 29/02/2024;;;;337,93"_s, u""_s}));
}

// An importer may leave a blank after the work order's code, on its pieces
// too, or on the work order alone: the pieces shipped still leave the stock.
// A code kept under both spellings is two work orders, each shipping its
// own pieces only.
TEST_P(StrumentiLogisticaTest, AWorkOrderStoredWithABlankShipsItsPieces)
{
    const struct {
        const char *nome;
        QStringList dispo; // the work orders, each received 500 m on 10/02
        QStringList pezze; // one piece each, shipped on 29/02: 200 m, then 100 m
        QStringList righe; // the shipment lines, work order by work order
    } casi[] = {
        {"blank on both", {u"2400007 "_s}, {u"2400007 "_s}, {u"scarico del 29/02/2024;-200;300;1"_s}},
        {"blank on the work order only", {u"2400007 "_s}, {u"2400007"_s}, {u"scarico del 29/02/2024;-200;300;1"_s}},
        {"blank on the pieces only", {u"2400007"_s}, {u"2400007 "_s}, {u"scarico del 29/02/2024;-200;300;1"_s}},
        {"both spellings kept",
         {u"2400007"_s, u"2400007 "_s},
         {u"2400007"_s, u"2400007 "_s},
         {u"scarico del 29/02/2024;-200;300;1"_s, u"scarico del 29/02/2024;-100;400;1"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        for (const QString &numero : c.dispo)
            scheda(numero, {{u"KQ01_CLIENTE"_s, u"12"_s},
                            {u"KQ01_STATO"_s, u"C"_s},
                            {u"KQ01_DATA"_s, g(10, 2)},
                            {u"KQ01_MT_CARICO"_s, Amount(500)}});
        for (qsizetype i = 0; i < c.pezze.size(); ++i)
            pezza(
                c.pezze[i], 1, 701 + int(i),
                {{u"KQ02_MT_LORDI"_s, Amount(200 - 100 * int(i))}, {u"KQ02_NUM_PACKL_KQ04"_s, packingList(g(29, 2))}});
        const EsitoGiacenze e = righeGiacenze(conn(), u"12"_s, u"01/02/2024"_s, u"29/02/2024"_s);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList scarichi;
        for (const QString &r : e.righe)
            if (r.startsWith(u"scarico del "_s))
                scarichi << r;
        EXPECT_EQ(scarichi, c.righe);
    }
}

// The state letter in either case, as the state column compares it: an open
// "a" keeps the metres received though inspected before the period, a "c"
// dispatched before the period is still held.
TEST_P(StrumentiLogisticaTest, StateLetterReadInEitherCase)
{
    const struct {
        const char *stato;
        QStringList righe;
    } casi[] = {
        {"a",
         {u"carico del 10/01/2024;800"_s, u"scarichi antecedenti il 01/02/2024;-0;800;29"_s,
          u"MEDIA DISPO DAL 01/02/2024 AL 29/02/2024;;;;800"_s}},
        {"c",
         {u"carico del 10/01/2024;800"_s, u"scarichi antecedenti il 01/02/2024;-0;100;29"_s,
          u"MEDIA DISPO DAL 01/02/2024 AL 29/02/2024;;;;100"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.stato);
        Query(conn()).exec(u"DELETE FROM KQ02_PEZZE"_s);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        scheda(u"24000008"_s, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, QString::fromLatin1(c.stato)},
                               {u"KQ01_DATA"_s, g(10, 1)}, {u"KQ01_D_VISITATA"_s, g(20, 1)},
                               {u"KQ01_D_EVASA"_s, g(25, 1)}, {u"KQ01_MT_CARICO"_s, Amount(800)}});
        pezza(u"24000008"_s, 1, 801, {{u"KQ02_MT_LORDI"_s, Amount(100)}});
        const EsitoGiacenze e = righeGiacenze(conn(), u"12"_s, u"01/02/2024"_s, u"29/02/2024"_s);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList attese{u";valore;giacenza;giorni;"_s, u"DISPO: 24000008"_s, u"art:  - dis:  - var: "_s};
        attese << c.righe << QString();
        EXPECT_EQ(e.righe, attese);
    }
}

// The customer code of a work order is a text the office typed: the report
// takes the work orders whose code reads as the customer's number.
TEST_P(StrumentiLogisticaTest, CustomerCodeReadAsItsNumber)
{
    const struct {
        const char *cliente;
        bool presa;
    } casi[] = {{"12", true}, {"12 ", true}, {" 12", true}, {"012", true}, {"120", false}, {"1", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente);
        Query(conn()).exec(u"DELETE FROM KQ01_SCHEDE"_s);
        scheda(u"24000009"_s, {{u"KQ01_CLIENTE"_s, QString::fromLatin1(c.cliente)}, {u"KQ01_STATO"_s, u"A"_s},
                               {u"KQ01_DATA"_s, g(10, 2)}, {u"KQ01_MT_CARICO"_s, Amount(500)}});
        const EsitoGiacenze e = righeGiacenze(conn(), u"12"_s, u"01/02/2024"_s, u"29/02/2024"_s);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.righe.contains(u"DISPO: 24000009"_s), c.presa);
    }
}

TEST_P(StrumentiLogisticaTest, BadParametersAreRefusedAndNoOrderGivesTheHeaderOnly)
{
    const struct {
        QString cliente, da, a, errore;
    } casi[] = {
        {u""_s, u"01/02/2024"_s, u"29/02/2024"_s, u"Il codice cliente deve essere un numero intero"_s},
        {u"1,5"_s, u"01/02/2024"_s, u"29/02/2024"_s, u"Il codice cliente deve essere un numero intero"_s},
        {u"12"_s, u"31/02/2024"_s, u"29/02/2024"_s, u"La data iniziale non è una data valida"_s},
        {u"12"_s, u"01/02/2024"_s, u"fine"_s, u"La data finale non è una data valida"_s},
        {u"12"_s, u"29/02/2024"_s, u"01/02/2024"_s, u"La data iniziale è successiva alla data finale"_s},
    };
    const QString file = m_folder->file(u"giacenze.csv"_s);
    for (const auto &c : casi) {
        EXPECT_FALSE(eseguiGiacenze(conn(), c.cliente, c.da, c.a, file));
        EXPECT_EQ(prompt.lastMessage(), c.errore);
    }
    EXPECT_FALSE(QFile::exists(file));
    // A customer without work orders, and the 0 the form opens on.
    for (const QString &cliente : {u"77"_s, u"0"_s}) {
        SCOPED_TRACE(cliente.toStdString());
        ASSERT_TRUE(eseguiGiacenze(conn(), cliente, u"01/02/2024"_s, u"29/02/2024"_s, file));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(";valore;giacenza;giorni;\r\n"));
    }
}

// A work order or a piece SQLite cannot compute is met only at its step,
// where the walk ends as after the last row: the stock is then no file,
// never one that leaves out the work orders or the shipments after it.
TEST_P(StrumentiLogisticaTest, WorkOrdersOrPiecesReadPartWayWriteNoFile)
{
    for (const QString &numero : {u"24000001"_s, u"24000002"_s}) {
        scheda(numero, {{u"KQ01_CLIENTE"_s, u"12"_s}, {u"KQ01_STATO"_s, u"C"_s}, {u"KQ01_DATA"_s, g(10, 2)},
                        {u"KQ01_MT_CARICO"_s, Amount(500)}});
        for (int p = 1; p <= 2; ++p)
            pezza(numero, p, numero.right(1).toInt() * 10 + p,
                  {{u"KQ02_MT_LORDI"_s, Amount(100)}, {u"KQ02_NUM_PACKL_KQ04"_s, packingList(g(10 + p, 2))}});
    }
    const struct {
        const char *nome, *tabella, *colonna, *condizione, *detto;
    } casi[] = {
        {"work order", "KQ01_SCHEDE", "KQ01_MT_CARICO", "KQ01_COD_NUMERO_KQ02 = '24000002'",
         "Lettura delle disposizioni non riuscita"},
        {"piece", "KQ02_PEZZE", "KQ02_MT_LORDI", "KQ02_COD_NUMERO_KQ01 = '24000001' AND KQ02_COD_PROG = 2",
         "Lettura delle pezze della disposizione 24000001 non riuscita"},
    };
    const QString file = m_folder->file(u"giacenze.csv"_s);
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(file);
        const test::RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                                      QString::fromLatin1(c.condizione));
        EXPECT_FALSE(eseguiGiacenze(conn(), u"12"_s, u"01/02/2024"_s, u"29/02/2024"_s, file));
        EXPECT_TRUE(prompt.lastMessage().startsWith(QString::fromLatin1(c.detto))) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiLogisticaTest);

} // namespace
} // namespace tz
