#include "stats/statmargine.h"

#include "core/globals.h"
#include "platform/report/document.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::rpt;
using namespace tz::stats;
using namespace Qt::StringLiterals;

// One piece as the print form's margin query gives it (times in seconds).
struct MarginePezza {
    int cliente;
    QString desc, dispo;
    DbValue metri;
    Amount fatturato;
    DbValue tGlobale, tNetto;
};

std::unique_ptr<RowSource> margineRighe(const std::vector<MarginePezza> &pezze)
{
    const QStringList colonne{u"CLIENTE"_s, u"DESCCLI"_s,  u"DISPO"_s,    u"KQ02_COD_NUMERO_KQ01"_s,
                              u"METRI"_s,   u"FATTURATO"_s, u"TGlobale"_s, u"TNETTO"_s};
    std::vector<std::vector<DbValue>> righe;
    for (const MarginePezza &p : pezze)
        righe.push_back({p.cliente, p.desc, p.dispo, p.dispo, p.metri, p.fatturato, p.tGlobale, p.tNetto});
    return memoryRows(colonne, std::move(righe));
}

Amount margineImporto(double v)
{
    return *Amount::fromDouble(v);
}

// Two customers: the first with two work orders (one of two pieces), the
// second with one short piece.
std::vector<MarginePezza> margineFixture()
{
    return {
        {1001, u"Tessiture Rossi"_s, u"26000001"_s, margineImporto(600.25), margineImporto(600), 3000, 2400},
        {1001, u"Tessiture Rossi"_s, u"26000001"_s, margineImporto(634.25), margineImporto(400), 4200, 3000},
        {1001, u"Tessiture Rossi"_s, u"26000002"_s, margineImporto(50), margineImporto(250.5), 61, 60},
        {1005, u"Lanificio; Bianchi"_s, u"26000003"_s, margineImporto(10), margineImporto(99.99), 45, 30},
    };
}

class StatMargine : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }

    const Document &esegui(Report &l, const std::vector<MarginePezza> &pezze)
    {
        const RunResult r = l.run(margineRighe(pezze));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }
    QByteArray csv(const QString &nome) const { return m_cartella.read(u"export/"_s + nome); }

    test::ScratchFolder m_cartella;
    ScriptedPromptService m_prompt;
    QString m_piede;
};

TEST_F(StatMargine, Prod7Golden)
{
    ActTZStatPROD7 l;
    l.parametri.stampaCodice = true;
    l.parametri.voceSelezionata = u"PROD7 - Riepilogo Produzione Cliente/Dispo"_s;
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod7.txt"_s),
                                      dump(esegui(l, margineFixture()))));
}

TEST_F(StatMargine, Prod7TempiEMetriAlMinuto)
{
    ActTZStatPROD7 l;
    const Document &d = esegui(l, margineFixture());
    // 1.234,50 m in 7.200 s: 120 minutes, 10,29 m/min; 5.400 s net: 90.
    // 61 s: one minute, the metres over 1; 60 s: "---" and "0".
    EXPECT_EQ(texts(d, u"txtMetri"_s), (QStringList{u"1.234,50"_s, u"50,00"_s, u"10,00"_s}));
    EXPECT_EQ(texts(d, u"txtTGlobale"_s), (QStringList{u"120"_s, u"1"_s, u"---"_s}));
    EXPECT_EQ(texts(d, u"MTMING"_s), (QStringList{u"10,29"_s, u"50"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"txtTNetto"_s), (QStringList{u"90"_s, u"---"_s, u"---"_s}));
    EXPECT_EQ(texts(d, u"MTMINN"_s), (QStringList{u"13,72"_s, u"0"_s, u"0"_s}));
    // Customers: 7.261 s -> 121 min; the second with 45 s and 30 s.
    EXPECT_EQ(texts(d, u"txtTGlobaleC"_s), (QStringList{u"121"_s, u"---"_s}));
    EXPECT_EQ(texts(d, u"txtMtMinGC"_s), (QStringList{u"10,62"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"txtTNettoC"_s), (QStringList{u"91"_s, u"---"_s}));
    EXPECT_EQ(texts(d, u"txtMtMinNC"_s), (QStringList{u"14,12"_s, u"0"_s}));
    EXPECT_EQ(texts(d, u"txtFatturatoC"_s), (QStringList{u"1.250,50"_s, u"99,99"_s}));
}

// The minutes of one work order from its seconds: the 60-second limit and
// halves to even.
TEST_F(StatMargine, Prod7LimitiDeiMinuti)
{
    struct {
        int secondi;
        const char16_t *minuti, *ritmo;
        const char16_t *metri = u"100";
    } casi[] = {
        {0, u"---", u"0"},   {60, u"---", u"0"}, {61, u"1", u"100"}, {89, u"1", u"100"},
        {90, u"2", u"50"},   {150, u"2", u"50"}, {210, u"4", u"25"}, {7200, u"120", u"0,83"},
        // 12,01495 m a minute: rounded once, never to 12,0150 first.
        {12000, u"200", u"12,01", u"2402.99"},
    };
    for (const auto &c : casi) {
        ActTZStatPROD7 l;
        const Amount metri = *Amount::fromDecimalString(QString::fromUtf16(c.metri));
        const Document &d = esegui(l, {{1, u"X"_s, u"1"_s, metri, Amount(0), c.secondi, c.secondi}});
        EXPECT_EQ(texts(d, u"txtTGlobale"_s), QStringList{QString::fromUtf16(c.minuti)}) << c.secondi;
        EXPECT_EQ(texts(d, u"MTMING"_s), QStringList{QString::fromUtf16(c.ritmo)}) << c.secondi;
        EXPECT_EQ(texts(d, u"txtTNetto"_s), QStringList{QString::fromUtf16(c.minuti)}) << c.secondi;
    }
}

TEST_F(StatMargine, Prod8GoldenECsv)
{
    ActTZStatPROD8 l;
    l.parametri.dal = u"01/03/2026"_s;
    l.parametri.al = u"31/03/2026"_s;
    l.parametri.costoOrario = u"25"_s;
    l.parametri.codice = u"PROD8"_s;
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod8.txt"_s),
                                      dump(esegui(l, margineFixture()))));
    EXPECT_EQ(l.percorsoCsv, QDir(m_cartella.path()).filePath(u"export/prod8.csv"_s));
    EXPECT_TRUE(l.erroreCsv.isEmpty());
    // 7.261 s: 121,02 min, 2,02 h; 50,50 of cost. The second customer is
    // under a minute, and the ";" of its name becomes a blank.
    EXPECT_EQ(QString::fromLatin1(csv(u"prod8.csv"_s)),
              QStringLiteral("Cliente;Fatturato;Metri Visitati;Tempo Globale;Costo Variabile;Margine Contr.;M.C.Orario\r\n"
                         "1001 - Tessiture Rossi;1.250,50;1.284,50;2:01;50,50;1.200,00;594,05941\r\n"
                         "1005 - Lanificio  Bianchi;99,99;10,00;---;---;---;---\r\n"));
    EXPECT_FALSE(QFile::exists(m_cartella.file(u"export/prod9.csv"_s)));
}

// A customer's line: time as hours and minutes, cost at the hourly cost,
// margin and margin per hour; 60 seconds or less print "---".
TEST_F(StatMargine, Prod8RigaCliente)
{
    struct {
        int secondi;
        const char16_t *costo;
        const char16_t *atteso; // time;cost;margin;per hour
    } casi[] = {
        {3600, u"25", u"1:00;25,00;975,00;975,00000"},
        {3600, u"", u"1:00;0,00;1.000,00;1.000,00000"},
        {3600, u"abc", u"1:00;0,00;1.000,00;1.000,00000"},
        {60, u"25", u"---;---;---;---"},
        {90, u"60", u"0:02;1,20;998,80;49.940,00000"}, // 0,025 h -> 0,02
        {74040, u"10", u"20:34;205,70;794,30;38,61449"},
        {1800, u"0,2501", u"0:30;0,13;999,87;1.999,74000"}, // 0,12505 rounded once
        {1800, u"12.5", u"0:30;6,25;993,75;1.987,50000"}, // the keypad's point is the comma
    };
    for (const auto &c : casi) {
        ActTZStatPROD8 l;
        l.parametri.costoOrario = QString::fromUtf16(c.costo);
        const Document &d = esegui(l, {{7, u"Cliente"_s, u"1"_s, Amount(10), Amount(1000), c.secondi, 0}});
        const QStringList riga{texts(d, u"txtTempo"_s).value(0), texts(d, u"txtCosto"_s).value(0),
                               texts(d, u"txtMargine"_s).value(0), texts(d, u"txtOrario"_s).value(0)};
        EXPECT_EQ(riga.join(u';'), QString::fromUtf16(c.atteso)) << c.secondi;
        // The grand total of one customer is the same figure.
        const QStringList totale{texts(d, u"txtTempoT"_s).value(0), texts(d, u"txtCostoT"_s).value(0),
                                 texts(d, u"txtMargineT"_s).value(0), texts(d, u"txtOrarioT"_s).value(0)};
        EXPECT_EQ(totale, riga) << c.secondi;
        EXPECT_TRUE(csv(u"prod8.csv"_s).endsWith(("7 - Cliente;1.000,00;10,00;" + riga.join(u';') + u"\r\n"_s).toUtf8()))
            << c.secondi;
    }
}

// A work order or customer none of whose pieces has its metres recorded
// prints its metres empty, on the page and in the file, not 0,00 as if
// measured; its metres per minute stay "0".
TEST_F(StatMargine, MetriNonMisuratiVuoti)
{
    const std::vector<MarginePezza> pezze{
        {1001, u"Rossi"_s, u"26000001"_s, DbValue(), margineImporto(0), 3600, 3600},
        {1001, u"Rossi"_s, u"26000002"_s, Amount(50), margineImporto(100), 3600, 3600},
        {1005, u"Bianchi"_s, u"26000003"_s, DbValue(), margineImporto(0), 3600, 3600},
    };
    ActTZStatPROD7 p7;
    const Document &d7 = esegui(p7, pezze);
    EXPECT_EQ(texts(d7, u"txtMetri"_s), QStringList{u"50,00"_s});
    EXPECT_EQ(texts(d7, u"MTMING"_s), (QStringList{u"0"_s, u"0,83"_s, u"0"_s}));
    EXPECT_EQ(texts(d7, u"txtMetriC"_s), QStringList{u"50,00"_s});
    ActTZStatPROD8 p8;
    const Document &d8 = esegui(p8, pezze);
    EXPECT_EQ(texts(d8, u"txtMetri"_s), QStringList{u"50,00"_s});
    EXPECT_EQ(texts(d8, u"txtMetriT"_s), QStringList{u"50,00"_s});
    EXPECT_TRUE(csv(u"prod8.csv"_s).endsWith("\r\n1005 - Bianchi;0,00;;1:00;0,00;0,00;0,00000\r\n"))
        << csv(u"prod8.csv"_s).toStdString();
    ActTZStatPROD8 soloVuoti;
    EXPECT_TRUE(texts(esegui(soloVuoti, {pezze[2]}), u"txtMetriT"_s).isEmpty());
}

TEST_F(StatMargine, Prod9ScriveIlSuoFileSenzaRighe)
{
    ActTZStatPROD8 l;
    l.parametri.codice = u"prod9 "_s;
    ASSERT_TRUE(l.trySet(u"Label5"_s, u"Caption"_s, u"Mt.Fatturati"_s));
    const Document &d = esegui(l, {});
    EXPECT_EQ(texts(d, u"Label5"_s), QStringList{u"Mt.Fatturati"_s});
    EXPECT_TRUE(itemsOf(d, u"txtFatturato"_s).empty());
    EXPECT_EQ(csv(u"prod9.csv"_s),
              QByteArray("Cliente;Fatturato;Metri Visitati;Tempo Globale;Costo Variabile;Margine Contr.;M.C.Orario\r\n"));
    EXPECT_FALSE(QFile::exists(m_cartella.file(u"export/prod8.csv"_s)));
}

TEST_F(StatMargine, Prod8FileNonScrivibileMessaggioEStampa)
{
    // The export folder is a file: nothing can be written there.
    m_cartella.write(u"bloccata"_s, "x");
    m_cartella.write(u"TarnoZT.ini"_s, "[EXP]\r\nPercPre=" + m_cartella.file(u"bloccata"_s).toUtf8() + "\r\n");
    ActTZStatPROD8 l;
    const Document &d = esegui(l, margineFixture());
    EXPECT_FALSE(texts(d, u"txtFatturato"_s).isEmpty());
    EXPECT_FALSE(l.erroreCsv.isEmpty());
    ASSERT_EQ(m_prompt.messages().size(), 1);
    EXPECT_TRUE(m_prompt.lastMessage().startsWith(u"Impossibile scrivere il file "_s));
    EXPECT_EQ(m_cartella.read(u"bloccata"_s), QByteArray("x"));
}

} // namespace
