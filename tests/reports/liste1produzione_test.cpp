// The productivity summary per operator and article and the commercial
// statistics per customer: percentages and metres per minute from what the
// lines and sums print, time columns as hours and minutes, totals per run
// of the print switch; one golden document each.
#include "reports/lists/liste1produzione.h"

#include "core/globals.h"
#include "platform/report/backends.h"
#include "platform/report/document.h"
#include "platform/report/rows.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports;
using namespace Qt::StringLiterals;

class Liste1Produzione : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }

private:
    QString m_piede;
};

Amount liste1Mt(double v)
{
    return *Amount::fromDouble(v);
}

// Operator OP1 with two articles, OP2 with one and a line without metres.
std::unique_ptr<RowSource> liste1RigheOperatori()
{
    const QStringList col{u"CODICE"_s,   u"KQ01_ARTICOLO"_s, u"Pezze"_s, u"Bonifico"_s,
                          u"TGlobale"_s, u"TNETTO"_s,        u"METRI"_s};
    std::vector<std::vector<DbValue>> r = {
        {u"OP1"_s, u"ART1"_s, 3, liste1Mt(10), 95, 80, liste1Mt(500)},
        {u"OP1"_s, u"ART2"_s, 7, liste1Mt(45), 300, 250, liste1Mt(1500)},
        {u"OP2"_s, u"ART3"_s, 4, liste1Mt(34.555), 120, 100, liste1Mt(1000)},
        {u"OP2"_s, u"ART4"_s, 1, liste1Mt(2), 61, 61, liste1Mt(0)},
    };
    return memoryRows(col, std::move(r));
}

// Two customers; the second without working time.
std::unique_ptr<RowSource> liste1RigheClienti(const QString &stampa1 = u"OK"_s, const QString &stampa2 = u"OK"_s,
                                              int tempoC02 = 0)
{
    const QStringList col{u"STAMPA"_s, u"CLIENTE"_s, u"RAGSOC"_s, u"DISPO"_s,
                          u"PEZZE"_s,  u"METRI"_s,   u"TEMPO"_s,  u"TEMPOL"_s};
    std::vector<std::vector<DbValue>> r = {
        {stampa1, u"C01"_s, u"Alfa"_s, u"D1"_s, 3, liste1Mt(1000), 100, 200},
        {stampa2, u"C01"_s, u"Alfa"_s, u"D2"_s, 1, liste1Mt(234.5), 25, 10},
        {stampa2, u"C02"_s, u"Beta"_s, u"D3"_s, 2, liste1Mt(500), tempoC02, tempoC02},
    };
    return memoryRows(col, std::move(r));
}

TEST(Liste1Percentuale, AllowanceAsAPercentageOfThePrintedMetres)
{
    struct Caso {
        const char *metri, *bonifico, *atteso;
    };
    const Caso casi[] = {
        {"1.000,00", "35,00", "3,5"},   // no trailing zeros
        {"1.000,00", "34,56", "3,46"},
        {"2.000,00", "55,00", "2,75"},
        {"3,00", "1,00", "33,33"},
        {"1.000,01", "1,55", "0,15"},   // 0,154998…: rounded once, never 0,1550 first
        {"0,00", "5,00", "0"},          // no metres
        {"-10,00", "5,00", "0"},
        {"", "", ""},                   // no metres printed: no per cent of them
        {"  ", "5,00", ""},
        {"1.000,00", "", "0"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(percentualeBonifico(QString::fromUtf8(c.metri), QString::fromUtf8(c.bonifico)),
                  QString::fromUtf8(c.atteso))
            << c.metri << " " << c.bonifico;
}

TEST_F(Liste1Produzione, OperatorLinesAndSubtotals)
{
    ActProdQvd l;
    l.dal = u"01/03/2024"_s;
    l.al = u"31/03/2024"_s;
    ASSERT_TRUE(l.run(liste1RigheOperatori()).ok);
    const Document &d = l.document();
    // 34,555 prints 34,56 and the percentage takes what prints.
    EXPECT_EQ(texts(d, u"Field22"_s), (QStringList{u"2"_s, u"3"_s, u"3,46"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"Field24"_s), (QStringList{u"2.000,00"_s, u"1.000,00"_s}));
    EXPECT_EQ(texts(d, u"Field25"_s), (QStringList{u"10"_s, u"5"_s}));
    EXPECT_EQ(texts(d, u"Field26"_s), (QStringList{u"2,75"_s, u"3,66"_s}));
    EXPECT_EQ(texts(d, u"Field14"_s), (QStringList{u"OP1"_s, u"OP2"_s}));
    EXPECT_EQ(texts(d, u"lblTitolo"_s), QStringList{u"Riepilogo produttività operatore dal 01/03/2024 al 31/03/2024"_s});
}

// An operator whose lines hold no metres (none of the pieces measured) has
// no metres to total: a 0,00 under "Metri visitati" reads as a length the
// operator inspected. One line with metres totals those. Nor is there an
// allowance in per cent of metres none printed: a 0 under "% Bon." reads as
// metres inspected without allowance. (An empty figure draws nothing: only
// the figures printed are listed.)
TEST_F(Liste1Produzione, OperatorWhoseLinesHoldNoMetresTotalsNone)
{
    struct Caso {
        const char *nome;
        DbValue primo, secondo;
        QStringList totale, percentuali, percentualeTotale;
    };
    const Caso casi[] = {
        {"nessun metro", DbValue(), DbValue(), {}, {}, {}},
        {"un articolo con metri", DbValue(), liste1Mt(250), {u"250,00"_s}, {u"0,4"_s}, {u"0,8"_s}},
        {"metri zero", liste1Mt(0), DbValue(), {u"0,00"_s}, {u"0"_s}, {u"0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActProdQvd l;
        std::vector<std::vector<DbValue>> r = {
            {u"OP1"_s, u"ART1"_s, 2, liste1Mt(1), 90, 80, c.primo},
            {u"OP1"_s, u"ART2"_s, 1, liste1Mt(1), 90, 80, c.secondo},
        };
        ASSERT_TRUE(l.run(memoryRows({u"CODICE"_s, u"KQ01_ARTICOLO"_s, u"Pezze"_s, u"Bonifico"_s, u"TGlobale"_s,
                                      u"TNETTO"_s, u"METRI"_s},
                                     std::move(r)))
                        .ok);
        EXPECT_EQ(texts(l.document(), u"Field24"_s), c.totale);
        EXPECT_EQ(texts(l.document(), u"Field25"_s), QStringList{u"3"_s});
        EXPECT_EQ(texts(l.document(), u"Field22"_s), c.percentuali);
        EXPECT_EQ(texts(l.document(), u"Field26"_s), c.percentualeTotale);
    }
}

TEST_F(Liste1Produzione, CustomerTimeAndMetresPerMinute)
{
    struct Caso {
        const char *nome;
        const char *colonnaTempo; // the opener's choice; empty: the layout's own
        int tempoC02;             // the second customer's minutes
        QStringList tempo, mtMin, tempoTot, mtMinTot;
    };
    const Caso casi[] = {
        {"netto", "", 0, {u"2:05"_s, u"0:00"_s}, {u"9,88"_s, u"0,00"_s}, {u"2:05"_s}, {u"13,88"_s}},
        {"globale", "tempol", 0, {u"3:30"_s, u"0:00"_s}, {u"5,88"_s, u"0,00"_s}, {u"3:30"_s}, {u"8,26"_s}},
        // The hidden sums carry no thousands separator; the hours print with one.
        {"ore a migliaia", "", 90007, {u"2:05"_s, u"1.500:07"_s}, {u"9,88"_s, u"0,01"_s}, {u"1.502:12"_s},
         {u"0,02"_s}},
        {"un'ora e un minuto", "", 61, {u"2:05"_s, u"1:01"_s}, {u"9,88"_s, u"8,20"_s}, {u"3:06"_s}, {u"9,33"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActStCOMwj l;
        if (*c.colonnaTempo) {
            l.trySet(u"Field4"_s, u"DataField"_s, QString::fromLatin1(c.colonnaTempo));
            l.trySet(u"Field9"_s, u"DataField"_s, QString::fromLatin1(c.colonnaTempo));
        }
        ASSERT_TRUE(l.run(liste1RigheClienti(u"OK"_s, u"OK"_s, c.tempoC02)).ok);
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"Field3"_s), (QStringList{u"1.234,50"_s, u"500,00"_s}));
        EXPECT_EQ(texts(d, u"Field5"_s), c.tempo);
        EXPECT_EQ(texts(d, u"Field6"_s), c.mtMin);
        EXPECT_EQ(texts(d, u"Field10"_s), c.tempoTot);
        EXPECT_EQ(texts(d, u"Field11"_s), c.mtMinTot);
    }
}

// 2.402,99 m in 200 minutes are 12,01495 m a minute: the quotient is
// rounded once to the cents it prints, never to four decimals first.
TEST_F(Liste1Produzione, MetresPerMinuteRoundedOnceFromTheExactQuotient)
{
    ActStCOMwj l;
    auto righe = memoryRows({u"STAMPA"_s, u"CLIENTE"_s, u"RAGSOC"_s, u"PEZZE"_s, u"METRI"_s, u"TEMPO"_s},
                            {{u"OK"_s, u"C02"_s, u"Beta"_s, 2, *Amount::fromDecimalString(u"2402.99"_s), 200}});
    ASSERT_TRUE(l.run(std::move(righe)).ok);
    EXPECT_EQ(texts(l.document(), u"Field6"_s), QStringList{u"12,01"_s});
    EXPECT_EQ(texts(l.document(), u"Field11"_s), QStringList{u"12,01"_s});
}

// The query reads a customer's code trimmed, so the work orders an importer
// stored with the blank after it come right after the others: one line.
TEST_F(Liste1Produzione, CustomerStoredWithABlankAfterItsCodeIsOneLine)
{
    ActStCOMwj l;
    auto righe = memoryRows({u"STAMPA"_s, u"CLIENTE"_s, u"RAGSOC"_s, u"PEZZE"_s, u"METRI"_s, u"TEMPO"_s},
                            {{u"OK"_s, u"1001"_s, u"Alfa"_s, 2, liste1Mt(300), 30},
                             {u"OK"_s, u"1001 "_s, u"Alfa"_s, 1, liste1Mt(100), 10},
                             {u"OK"_s, u"1002"_s, u"Beta"_s, 1, liste1Mt(50), 5}});
    ASSERT_TRUE(l.run(std::move(righe)).ok);
    EXPECT_EQ(texts(l.document(), u"Field2"_s), (QStringList{u"3"_s, u"1"_s}));
    EXPECT_EQ(texts(l.document(), u"Field3"_s), (QStringList{u"400,00"_s, u"50,00"_s}));
    EXPECT_EQ(texts(l.document(), u"Field5"_s), (QStringList{u"0:40"_s, u"0:05"_s}));
}

// A customer whose work orders hold no metres (none of its pieces measured,
// or no pieces in a period that takes them in) has no metres to print, nor
// metres per minute from them: a 0 there reads as a length measured. (An
// empty figure draws nothing: only the figures printed are listed.)
TEST_F(Liste1Produzione, MetresNoneOfTheWorkOrdersHoldPrintEmpty)
{
    struct Caso {
        const char *nome;
        std::vector<std::vector<DbValue>> righe;
        QStringList metri, mtMin, metriTot, mtMinTot;
    };
    const Caso casi[] = {
        {"un cliente senza metri",
         {{u"OK"_s, u"C01"_s, u"Alfa"_s, 2, liste1Mt(300), 30}, {u"OK"_s, u"C02"_s, u"Beta"_s, 1, DbValue(), 10}},
         {u"300,00"_s},
         {u"10,00"_s},
         {u"300,00"_s},
         {u"7,50"_s}},
        {"nessun metro", {{u"OK"_s, u"C02"_s, u"Beta"_s, 0, DbValue(), 10}}, {}, {}, {}, {}},
        // Without minutes either: the rule of no time still holds.
        {"né metri né tempo", {{u"OK"_s, u"C02"_s, u"Beta"_s, 0, DbValue(), DbValue()}}, {}, {u"0,00"_s}, {}, {u"0"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ActStCOMwj l;
        auto righe = c.righe;
        ASSERT_TRUE(l.run(memoryRows({u"STAMPA"_s, u"CLIENTE"_s, u"RAGSOC"_s, u"PEZZE"_s, u"METRI"_s, u"TEMPO"_s},
                                     std::move(righe)))
                        .ok);
        const Document &d = l.document();
        EXPECT_EQ(texts(d, u"Field3"_s), c.metri);
        EXPECT_EQ(texts(d, u"Field6"_s), c.mtMin);
        EXPECT_EQ(texts(d, u"Field8"_s), c.metriTot);
        EXPECT_EQ(texts(d, u"Field11"_s), c.mtMinTot);
    }
}

TEST_F(Liste1Produzione, TotalWithoutTimeAndATotalPerNormRun)
{
    {
        ActStCOMwj l;
        auto righe = memoryRows({u"STAMPA"_s, u"CLIENTE"_s, u"RAGSOC"_s, u"PEZZE"_s, u"METRI"_s, u"TEMPO"_s},
                                {{u"OK"_s, u"C02"_s, u"Beta"_s, 2, liste1Mt(500), 0}});
        ASSERT_TRUE(l.run(std::move(righe)).ok);
        EXPECT_EQ(texts(l.document(), u"Field10"_s), QStringList{u"0:00"_s});
        EXPECT_EQ(texts(l.document(), u"Field11"_s), QStringList{u"0"_s});
        EXPECT_EQ(texts(l.document(), u"Field6"_s), QStringList{u"0,00"_s});
    }
    // A change of norm closes the customer line and prints a total.
    ActStCOMwj l;
    ASSERT_TRUE(l.run(liste1RigheClienti(u"N.A"_s, u"N.B"_s, 30)).ok);
    EXPECT_EQ(texts(l.document(), u"Field2"_s), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(texts(l.document(), u"Field7"_s), (QStringList{u"3"_s, u"3"_s}));
    EXPECT_EQ(texts(l.document(), u"Field10"_s), (QStringList{u"1:40"_s, u"0:55"_s}));
}

TEST_F(Liste1Produzione, GoldenDocuments)
{
    QTemporaryDir dir;
    {
        ActProdQvd l;
        l.dal = u"01/03/2024"_s;
        l.al = u"31/03/2024"_s;
        l.codiceStampa = {true, u"PROO1 - Riepilogo Produzione Operatore/Articolo"_s};
        ASSERT_TRUE(l.run(liste1RigheOperatori()).ok);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste1_proo1.txt"_s),
                                          rpt::dump(l.document())));
        EXPECT_TRUE(exportPdf(l.document(), dir.filePath(u"proo1.pdf"_s)));
    }
    ActStCOMwj l;
    l.trySet(u"lblTitolo"_s, u"Caption"_s, u"Statistiche Commerciali Pezze Visitate da 01/03/2024 al 31/03/2024"_s);
    ASSERT_TRUE(l.run(liste1RigheClienti()).ok);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"liste1_stcom.txt"_s),
                                      rpt::dump(l.document())));
    EXPECT_TRUE(exportPdf(l.document(), dir.filePath(u"stcom.pdf"_s)));
}

} // namespace
