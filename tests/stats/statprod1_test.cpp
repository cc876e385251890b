/*
 * Runs the ActTZStatPROD1 listing on hand-made pieces and checks what it prints, by golden dumps
 * and by the texts of its named fields. prod1Righe turns the pieces into in-memory rows,
 * StatProd1::esegui runs the layout on them, and texts, itemsOf or dump read the finished
 * document. The value column depends on the Prezzi entry of TarnoZT.ini, which a test writes to
 * the fixture's scratch folder before it makes the layout. The frame text depends on
 * globals().PiePagina, which the fixture sets and puts back. One test gets its layout from the
 * dispatcher, to check the hand-over of the user's choices.
 */
#include "stats/statprod1.h"
#include "stats/statsarea.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/report/document.h"
#include "printing/dispatch.h"
#include "printing/esegui.h"
#include "printing/impostazionistampe.h"
#include "printing/selezionestampa.h"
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

// One inspected piece as the print form's query gives it.
struct Prod1Pezza {
    // The tests fill this struct by position, so a field moved or inserted here shifts the values
    // in the brace lists below.
    QString operatore, macchina;
    int cliente;
    QString ragSoc, dispo, articolo, composiz;
    DbValue prezzo;
    // Prices, metres and times are DbValue so that a piece can carry a null, or a text such as
    // "abc" where seconds belong.
    DbValue metri;
    DbValue tempoLav, tempoNet;
    // The defaults let a list stop after the two times when defects play no part in the test.
    int difP = 0, difM = 0, difG = 0, difS = 0;
};

// Builds the row source the layout reads. The year is a fixed 2025, the operator goes out under
// two column names, and the defect total is summed here from the four counts, so the rows cannot
// contradict themselves.
std::unique_ptr<RowSource> prod1Righe(const std::vector<Prod1Pezza> &pezze)
{
    // Names and row values are paired by position: both lists hold 18 entries and must change
    // together.
    const QStringList colonne{u"Anno"_s,          u"Operatore"_s,      u"KQ02_MACCHINA"_s,  u"KQ01_CLIENTE"_s,
                              u"CG16_RAGSOANAG"_s, u"KQ01_COD_NUMERO_KQ02"_s, u"KQ01_ARTICOLO"_s,
                              u"KQ01_COMPOSIZ"_s,  u"KQ01_PREZZO"_s,    u"KQ02_MT_LORDI"_s,  u"KQ02_TEMPO_LAV"_s,
                              u"KQ02_TEMPO_NET"_s, u"KQ02_NUMDIFP"_s,   u"KQ02_NUMDIFM"_s,   u"KQ02_NUMDIFG"_s,
                              u"KQ02_NUMDIFS"_s,   u"KQ02_OPERATORE_KQ06"_s, u"KQ02_N_DIFETTI"_s};
    std::vector<std::vector<DbValue>> righe;
    for (const Prod1Pezza &p : pezze)
        righe.push_back({2025, p.operatore, p.macchina, p.cliente, p.ragSoc, p.dispo, p.articolo, p.composiz,
                         p.prezzo, p.metri, p.tempoLav, p.tempoNet, p.difP, p.difM, p.difG, p.difS, p.operatore,
                         p.difP + p.difM + p.difG + p.difS});
    return memoryRows(colonne, std::move(righe));
}

// Makes an exact Amount from a literal. The result of fromDouble is dereferenced unchecked, so
// pass only numbers it can convert.
Amount prod1Metri(double m)
{
    return *Amount::fromDouble(m);
}

// Two operators; the first works two customers on one machine and one
// work order with two articles, the second one piece elsewhere.
std::vector<Prod1Pezza> prod1Fixture()
{
    // The rows are sorted by operator, machine, customer, work order and article, so the pieces of
    // a group lie next to each other. The odd values have a purpose: 50.25 + 49.7 = 99.95 m ends
    // on a half at one decimal, "abc" and the null stand for times that are no number, and ART-C
    // has no price.
    return {
        {u"ANNA"_s, u"TZ1"_s, 101, u"Tessiture Rossi"_s, u"25/0001"_s, u"ART-A"_s, u"Lana 100%"_s, prod1Metri(2.5),
         prod1Metri(50.25), 600, 500, 1, 2, 0, 0},
        {u"ANNA"_s, u"TZ1"_s, 101, u"Tessiture Rossi"_s, u"25/0001"_s, u"ART-A"_s, u"Lana 100%"_s, prod1Metri(2.5),
         prod1Metri(49.7), 630, 400, 0, 0, 1, 0},
        {u"ANNA"_s, u"TZ1"_s, 101, u"Tessiture Rossi"_s, u"25/0001"_s, u"ART-B"_s, u"Seta"_s, prod1Metri(4),
         prod1Metri(30), 90, 60, 0, 0, 0, 3},
        {u"ANNA"_s, u"TZ1"_s, 202, u"Lanificio Bianchi"_s, u"25/0002"_s, u"ART-C"_s, u"Cotone"_s, DbValue(),
         prod1Metri(12), u"abc"_s, DbValue(), 0, 0, 0, 0},
        {u"BRUNO"_s, u"TZ2"_s, 202, u"Lanificio Bianchi"_s, u"25/0002"_s, u"ART-C"_s, u"Cotone"_s, DbValue(),
         prod1Metri(80), 1800, 1700, 2, 0, 0, 0},
    };
}

// Saves the global footer text, replaces it with a known one and restores it after the test,
// because the footer is printed in the frame and would otherwise leak into other tests of the same
// process.
class StatProd1 : public testing::Test {
protected:
    void SetUp() override
    {
        m_piede = globals().PiePagina;
        globals().PiePagina = u"Stampato da TarnoZT"_s;
    }
    void TearDown() override { globals().PiePagina = m_piede; }

    // Writes a TarnoZT.ini holding just this entry. Tests call it before they make the layout; a
    // test that never calls it runs without the file and so without the value column.
    void prezzi(const QString &valore)
    {
        m_cartella.write(u"TarnoZT.ini"_s, "[Varie]\r\nPrezzi=" + valore.toUtf8() + "\r\n");
    }
    // The returned document belongs to l, so l must outlive the reference. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value; after a failed run the
    // caller still gets a document to look at.
    const Document &esegui(ActTZStatPROD1 &l, const std::vector<Prod1Pezza> &pezze)
    {
        const RunResult r = l.run(prod1Righe(pezze));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }

    test::ScratchFolder m_cartella;
    QString m_piede;
};

// The fullest form of the listing: value column shown and the print code added to the frame text.
// The code is the part of voceSelezionata before the dash, here PROD1.
TEST_F(StatProd1, GoldenConPrezziECodiceStampa)
{
    prezzi(u"S"_s);
    ActTZStatPROD1 l;
    l.parametri.stampaCodice = true;
    l.parametri.voceSelezionata = u"PROD1 - Produzione Operatore/Macchina/Articolo"_s;
    l.get(u"lblTitolo"_s).setText(u"Produzione Operatore Macchina Articolo dal 01/03/2025 al 31/03/2025"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod1_prezzi.txt"_s),
                                      dump(esegui(l, prod1Fixture()))));
}

// With tempoGlobale off the minutes come from tempoNet instead of tempoLav. ART-A then has 500 +
// 400 = 900 s, 15 minutes, against 1230 s of working time.
TEST_F(StatProd1, GoldenSenzaPrezziTempoNetto)
{
    ActTZStatPROD1 l;
    l.parametri.tempoGlobale = false;
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod1_netto.txt"_s),
                                      dump(esegui(l, prod1Fixture()))));
}

TEST_F(StatProd1, RigheEdTotali)
{
    prezzi(u"S"_s);
    ActTZStatPROD1 l;
    const Document &d = esegui(l, prod1Fixture());
    // ART-A: 1230 s = 20,5 min -> 20 (halves to even); 99,9 m (printed
    // 100,0 from 99,95) / 20.
    EXPECT_EQ(texts(d, u"lblNumPezze"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"TotaleMetri"_s), (QStringList{u"100,0"_s, u"30,0"_s, u"12,0"_s, u"80,0"_s}));
    // ART-B has 90 s = 1,5 minutes, which goes to the even 2. The time "abc" counts as 0 seconds
    // and does not stop the run.
    EXPECT_EQ(texts(d, u"lblTotMIN"_s), (QStringList{u"20"_s, u"2"_s, u"0"_s, u"30"_s}));
    // Without minutes the ratio prints a bare "0", not "0,0". For BRUNO 80 / 30 = 2,67 gives 2,7.
    EXPECT_EQ(texts(d, u"lblTotMtMIN"_s), (QStringList{u"5,0"_s, u"15,0"_s, u"0"_s, u"2,7"_s}));
    EXPECT_EQ(texts(d, u"KQ02_N_DIFETTI"_s), (QStringList{u"4"_s, u"3"_s, u"0"_s, u"2"_s}));
    // The value from the printed metres; a missing price is 0.
    EXPECT_EQ(texts(d, u"TOTALEIMP"_s), (QStringList{u"250,00"_s, u"120,00"_s, u"0,00"_s, u"0,00"_s}));
    // Prices shown: the customer's name in the composition column.
    EXPECT_EQ(texts(d, u"KQ01_COMPOSIZ"_s), (QStringList{u"Tessiture Rossi"_s, u"Tessiture Rossi"_s,
                                                          u"Lanificio Bianchi"_s, u"Lanificio Bianchi"_s}));
    EXPECT_EQ(texts(d, u"Label6"_s).value(0), u"Cliente"_s);
    // Operators: 1320 s = 22 min for ANNA, her metres 142,0 / 22.
    EXPECT_EQ(texts(d, u"lblNumpezze2"_s), (QStringList{u"4"_s, u"1"_s}));
    // ANNA's metres are 99,95 + 30 + 12 = 141,95, printed 142,0.
    EXPECT_EQ(texts(d, u"TotaleMetriOp"_s), (QStringList{u"142,0"_s, u"80,0"_s}));
    EXPECT_EQ(texts(d, u"lblTotGenMin"_s), (QStringList{u"22"_s, u"30"_s}));
    EXPECT_EQ(texts(d, u"lblTotMtMINop"_s), (QStringList{u"6,5"_s, u"2,7"_s}));
    EXPECT_EQ(texts(d, u"lblDifettiOp"_s), (QStringList{u"7"_s, u"2"_s}));
    EXPECT_EQ(texts(d, u"TotOP"_s), (QStringList{u"370,00"_s, u"0,00"_s}));
    EXPECT_EQ(texts(d, u"KQ02_OPERATORE_KQ06"_s), (QStringList{u"ANNA"_s, u"BRUNO"_s}));
    // The period.
    EXPECT_EQ(texts(d, u"lblpezzetot"_s), QStringList{u"5"_s});
    EXPECT_EQ(texts(d, u"TotaleMetriTot"_s), QStringList{u"222,0"_s});
    // The period's seconds are 1320 + 1800 = 3120, 52 minutes.
    EXPECT_EQ(texts(d, u"lbltotmintot"_s), QStringList{u"52"_s});
    EXPECT_EQ(texts(d, u"lblDifettiTot"_s), QStringList{u"9"_s});
    EXPECT_EQ(texts(d, u"TotTOT"_s), QStringList{u"370,00"_s});
}

// Minutes of an article row and of its operator from the seconds of one
// piece of 100 m: whole minutes halves to even, metres per minute "0" when
// no minute is printed, thousands in the operator's minutes.
TEST_F(StatProd1, MinutiEMetriAlMinuto)
{
    // The article row and the operator's line get the same seconds, yet round a half differently,
    // and each divides the metres by the minutes it prints itself. For 150 s the article has 2
    // minutes and 100 / 2 = 50,0, the operator 3 minutes and 100 / 3 = 33,3.
    struct {
        DbValue secondi;
        const char16_t *minuti, *mtMin, *minutiOp, *mtMinOp;
    } casi[] = {
        {30, u"0", u"0", u"1", u"100,0"}, // 0,5 min -> 0; the operator's 0,50 prints 1 (away from zero)
        {29, u"0", u"0", u"0", u"0"},
        {90, u"2", u"50,0", u"2", u"50,0"},
        {150, u"2", u"50,0", u"3", u"33,3"}, // 2,5 -> 2; 2,50 printed "##,##0" -> 3
        {74040, u"1234", u"0,1", u"1.234", u"0,1"},
        {120060, u"2001", u"0,0", u"2.001", u"0,0"}, // 100 / 2001 = 0,049975: formatted once
        {u"12,9"_s, u"0", u"0", u"0", u"0"}, // cut to 12 s
        {DbValue(), u"0", u"0", u"0", u"0"},
        {u"n/d"_s, u"0", u"0", u"0", u"0"},
    };
    for (const auto &c : casi) {
        ActTZStatPROD1 l;
        const Document &d = esegui(l, {{u"ANNA"_s, u"TZ1"_s, 1, u"X"_s, u"1"_s, u"A"_s, u"C"_s, DbValue(), Amount(100),
                                        c.secondi, DbValue(), 0, 0, 0, 0}});
        const std::string n = tz::NullInTesto(c.secondi).toStdString();
        EXPECT_EQ(texts(d, u"lblNumPezze"_s), QStringList{u"1"_s}) << n;
        EXPECT_EQ(texts(d, u"lblTotMIN"_s), QStringList{QString::fromUtf16(c.minuti)}) << n;
        EXPECT_EQ(texts(d, u"lblTotMtMIN"_s), QStringList{QString::fromUtf16(c.mtMin)}) << n;
        EXPECT_EQ(texts(d, u"lblTotGenMin"_s), QStringList{QString::fromUtf16(c.minutiOp)}) << n;
        EXPECT_EQ(texts(d, u"lblTotMtMINop"_s), QStringList{QString::fromUtf16(c.mtMinOp)}) << n;
    }
}

// Only exactly "S" shows the value column.
TEST_F(StatProd1, PrezziSoloConSMaiuscola)
{
    struct {
        const char16_t *valore;
        bool mostrati;
    } casi[] = {{u"S", true}, {u"s", false}, {u"SI", false}, {u"", false}};
    // A new layout is made in each pass, after the file has been rewritten, so no setting is
    // carried over from the pass before.
    for (const auto &c : casi) {
        prezzi(QString::fromUtf16(c.valore));
        ActTZStatPROD1 l;
        const Document &d = esegui(l, prod1Fixture());
        const std::string n = QString::fromUtf16(c.valore).toStdString();
        EXPECT_EQ(!itemsOf(d, u"lblImporto"_s).empty(), c.mostrati) << n;
        EXPECT_EQ(!itemsOf(d, u"TOTALEIMP"_s).empty(), c.mostrati) << n;
        EXPECT_EQ(!itemsOf(d, u"TotOP"_s).empty(), c.mostrati) << n;
        EXPECT_EQ(!itemsOf(d, u"TotTOT"_s).empty(), c.mostrati) << n;
        // Heading and content of this column must switch together: the customer's name when values
        // are shown, the composition when they are not.
        EXPECT_EQ(texts(d, u"Label6"_s).value(0), c.mostrati ? u"Cliente"_s : u"Composizione"_s) << n;
        EXPECT_EQ(texts(d, u"KQ01_COMPOSIZ"_s).value(0), c.mostrati ? u"Tessiture Rossi"_s : u"Lana 100%"_s) << n;
    }
    // A file that can be read but lacks the key counts as "not S": the listing runs and leaves the
    // values out.
    m_cartella.write(u"TarnoZT.ini"_s, "[Altro]\r\nX=1\r\n");
    ActTZStatPROD1 senzaChiave;
    EXPECT_TRUE(itemsOf(esegui(senzaChiave, prod1Fixture()), u"TOTALEIMP"_s).empty());
    // A TarnoZT.ini that stands but cannot be read may well say "S": no
    // listing, rather than one without the values and with the composition
    // where the customer stands.
    QFile::remove(m_cartella.file(u"TarnoZT.ini"_s));
    // The file had to go first, since mkdir fails while something of that name exists. A folder in
    // its place gives a path that exists but cannot be read as a file.
    ASSERT_TRUE(QDir(m_cartella.path()).mkdir(u"TarnoZT.ini"_s));
    ActTZStatPROD1 illeggibile;
    // Calls run directly, because esegui would report the expected failure as an error.
    const RunResult r = illeggibile.run(prod1Righe(prod1Fixture()));
    QDir(m_cartella.path()).rmdir(u"TarnoZT.ini"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"TarnoZT.ini"_s)) << r.error.toStdString();
    EXPECT_EQ(illeggibile.document().pageCount(), 0);
}

// A group none of whose pieces has its metres measured prints its metres
// empty (no text drawn), not 0,0 as if read; a group with one measured
// piece sums it.
TEST_F(StatProd1, MetriNonMisuratiVuoti)
{
    // With prices shown, the value of no measured metre is none either.
    prezzi(u"S"_s);
    // Article A of ANNA and the one piece of BRUNO are unmeasured; only article B has 10 m, worth
    // 10 x 2 = 20,00. Each field below is therefore expected once, from the group that holds B,
    // with nothing from the others.
    const std::vector<Prod1Pezza> pezze{
        {u"ANNA"_s, u"TZ1"_s, 1, u"X"_s, u"1"_s, u"A"_s, u"C"_s, Amount(2), DbValue(), 60, 60},
        {u"ANNA"_s, u"TZ1"_s, 1, u"X"_s, u"1"_s, u"B"_s, u"C"_s, Amount(2), Amount(10), 60, 60},
        {u"BRUNO"_s, u"TZ2"_s, 1, u"X"_s, u"2"_s, u"A"_s, u"C"_s, Amount(2), DbValue(), 60, 60},
    };
    struct {
        ActTZStatPROD1::Profilo profilo;
        const char16_t *campo;
        QStringList atteso;
    } casi[] = {
        {ActTZStatPROD1::Profilo::Articolo, u"TotaleMetri", {u"10,0"_s}},
        {ActTZStatPROD1::Profilo::Articolo, u"TotaleMetriOp", {u"10,0"_s}},
        {ActTZStatPROD1::Profilo::Articolo, u"TotaleMetriTot", {u"10,0"_s}},
        {ActTZStatPROD1::Profilo::Articolo, u"TOTALEIMP", {u"20,00"_s}},
        {ActTZStatPROD1::Profilo::Articolo, u"TotOP", {u"20,00"_s}},
        {ActTZStatPROD1::Profilo::Articolo, u"TotTOT", {u"20,00"_s}},
        {ActTZStatPROD1::Profilo::Riepilogo, u"TotaleMetriCli", {u"10,0"_s}},
        {ActTZStatPROD1::Profilo::Riepilogo, u"TotaleMetriOp", {u"10,0"_s}},
    };
    for (const auto &c : casi) {
        ActTZStatPROD1 l(c.profilo);
        EXPECT_EQ(texts(esegui(l, pezze), QString::fromUtf16(c.campo)), c.atteso)
            << int(c.profilo) << " " << QString::fromUtf16(c.campo).toStdString();
    }
    // With the unmeasured piece alone, the period's metres and the values of article, operator and
    // period stay empty too.
    ActTZStatPROD1 nessuno;
    const Document &d = esegui(nessuno, {pezze[0]});
    for (const char16_t *campo : {u"TotaleMetriTot", u"TOTALEIMP", u"TotOP", u"TotTOT"})
        EXPECT_EQ(texts(d, QString::fromUtf16(campo)), QStringList{}) << QString::fromUtf16(campo).toStdString();
}

TEST_F(StatProd1, NessunaRigaSoloIntestazioneECornice)
{
    ActTZStatPROD1 l;
    const Document &d = esegui(l, {});
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_FALSE(itemsOf(d, u"lblTitolo"_s).empty());
    EXPECT_FALSE(itemsOf(d, u"txtPage"_s).empty());
    EXPECT_TRUE(texts(d).contains(u"Stampato da TarnoZT"_s));
    EXPECT_TRUE(itemsOf(d, u"lblNumPezze"_s).empty());
    // The period's line is tied to rows as well: an empty period prints no totals, not even zeros.
    EXPECT_TRUE(itemsOf(d, u"lblpezzetot"_s).empty());
}

// Rows enough for several pages: every page has its title, frame and page
// number, and the counters run on across the break, so the operator's and
// the period's lines at the end hold every row.
TEST_F(StatProd1, SuPiuPagineITotaliDiTutteLeRighe)
{
    prezzi(u"S"_s);
    // The zero-padded number gives each piece its own article, ART-000 to ART-149, so 150 article
    // lines are printed. At 10 m, 120 s and price 2 a piece, the totals are 1.500,0 m, 300 minutes
    // and 3.000,00.
    std::vector<Prod1Pezza> pezze;
    for (int i = 0; i < 150; ++i)
        pezze.push_back({u"ANNA"_s, u"TZ1"_s, 101, u"Tessiture Rossi"_s, u"25/0001"_s,
                         u"ART-%1"_s.arg(i, 3, 10, QChar(u'0')), u"Lana"_s, prod1Metri(2), prod1Metri(10), 120, 60});
    ActTZStatPROD1 l;
    const Document &d = esegui(l, pezze);
    ASSERT_GE(d.pageCount(), 2);
    for (int p = 1; p <= d.pageCount(); ++p)
        EXPECT_TRUE(pageTexts(d, p).contains(u"Stampato da TarnoZT"_s)) << p;
    EXPECT_EQ(itemsOf(d, u"lblTitolo"_s).size(), size_t(d.pageCount()));
    EXPECT_EQ(texts(d, u"txtPage"_s).size(), d.pageCount());
    EXPECT_EQ(texts(d, u"txtPage"_s).last(), QString::number(d.pageCount()));
    // The first page already shows the final page count, which is known only once the last row has
    // been laid out.
    EXPECT_EQ(texts(d, u"txtPages"_s).first(), QString::number(d.pageCount()));
    EXPECT_EQ(texts(d, u"lblNumPezze"_s).size(), 150);
    EXPECT_EQ(texts(d, u"lblNumpezze2"_s), QStringList{u"150"_s});
    EXPECT_EQ(texts(d, u"TotaleMetriOp"_s), QStringList{u"1.500,0"_s});
    EXPECT_EQ(texts(d, u"lblTotGenMin"_s), QStringList{u"300"_s});
    EXPECT_EQ(texts(d, u"TotOP"_s), QStringList{u"3.000,00"_s});
    EXPECT_EQ(texts(d, u"lblpezzetot"_s), QStringList{u"150"_s});
    EXPECT_EQ(texts(d, u"TotaleMetriTot"_s), QStringList{u"1.500,0"_s});
    EXPECT_EQ(texts(d, u"lbltotmintot"_s), QStringList{u"300"_s});
    EXPECT_EQ(texts(d, u"TotTOT"_s), QStringList{u"3.000,00"_s});
}

// The side text of the frame by the print form's choices; the selection
// reaches the layout through the dispatcher's hand-over. The reduced form
// hands over its own choices, the ones its user made.
TEST_F(StatProd1, CodiceStampaDallaSelezione)
{
    registerStatsArea();
    // Only a chkNome of exactly 1 adds the code; 2 behaves like 0. In the second case voce is
    // filled but voceSelezionata is empty, and nothing follows "stampa: ", so the code is taken
    // from voceSelezionata.
    struct {
        int chkNome;
        const char16_t *voce;
        const char16_t *atteso;
        stampe::Profilo profilo = stampe::Profilo::Completo;
    } casi[] = {
        {1, u"PROD1 - Produzione Operatore/Macchina/Articolo", u"Stampato da TarnoZT - stampa: PROD1"},
        {1, u"", u"Stampato da TarnoZT - stampa: "},
        {0, u"PROD1 - Produzione Operatore/Macchina/Articolo", u"Stampato da TarnoZT"},
        {2, u"PROD1 - Produzione Operatore/Macchina/Articolo", u"Stampato da TarnoZT"},
        {1, u"PROD1 - Produzione Operatore/Macchina/Articolo", u"Stampato da TarnoZT - stampa: PROD1",
         stampe::Profilo::Ridotto},
        {0, u"PROD1 - Produzione Operatore/Macchina/Articolo", u"Stampato da TarnoZT", stampe::Profilo::Ridotto},
    };
    for (const auto &c : casi) {
        stampe::SelezioneStampa sel;
        sel.voce = u"PROD1 - Produzione Operatore/Macchina/Articolo"_s;
        sel.voceSelezionata = QString::fromUtf16(c.voce);
        sel.setCasella(u"chkNome"_s, c.chkNome);
        // Fields 11 and 12 become the "dal" and "al" dates of the title, and optempo 2 turns
        // tempoGlobale off, as checked below.
        sel.setCampo(11, u"01/03/2025"_s);
        sel.setCampo(12, u"31/03/2025"_s);
        sel.setOpzione(u"optempo"_s, 2);
        stampe::ImpostazioniStampe imp;
        const stampe::Esecutore e = stampe::esecutoreDi(u"PROD1"_s, c.profilo, sel, imp);
        stampe::EsitoStampa esito;
        std::unique_ptr<Report> r = stampe::preparaLayout(e, sel, {}, esito);
        // r keeps ownership; l only borrows the layout to reach its own members. The ASSERT ends
        // the test before a null l could be used.
        auto *l = dynamic_cast<ActTZStatPROD1 *>(r.get());
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->parametri.tempoGlobale);
        EXPECT_EQ(l->text(u"lblTitolo"_s), u"Produzione Operatore Macchina Articolo dal 01/03/2025 al 31/03/2025"_s);
        const Document &d = esegui(*l, prod1Fixture());
        EXPECT_TRUE(texts(d).contains(QString::fromUtf16(c.atteso))) << c.chkNome << " " << int(c.profilo);
        // Net time: ART-B's piece has 60 s, one minute.
        EXPECT_EQ(texts(d, u"lblTotMIN"_s).value(1), u"1"_s);
    }
}

} // namespace

namespace {

// The summary profile: one line per customer of each operator and machine.
TEST_F(StatProd1, RiepilogoGoldenERighe)
{
    prezzi(u"S"_s); // read by the detailed profile only
    ActTZStatPROD1 l(ActTZStatPROD1::Profilo::Riepilogo);
    std::vector<Prod1Pezza> pezze = prod1Fixture();
    // The same customer on a second machine of the same operator.
    pezze.insert(pezze.begin() + 4, {u"ANNA"_s, u"TZ9"_s, 202, u"Lanificio Bianchi"_s, u"25/0002"_s, u"ART-C"_s,
                                     u"Cotone"_s, DbValue(), prod1Metri(5), 30, 30, 0, 1, 0, 0});
    const Document &d = esegui(l, pezze);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"prod2.txt"_s), dump(d)));
    // A customer's line closes at a change of machine too, so Lanificio Bianchi appears twice for
    // ANNA, once for TZ1 and once for TZ9, and then for BRUNO.
    EXPECT_EQ(texts(d, u"CG16_RAGSOANAG"_s), (QStringList{u"Tessiture Rossi"_s, u"Lanificio Bianchi"_s,
                                                           u"Lanificio Bianchi"_s, u"Lanificio Bianchi"_s}));
    // This profile adds up all articles of a customer: 99,95 + 30 = 129,95, printed 130,0.
    EXPECT_EQ(texts(d, u"TotaleMetriCli"_s), (QStringList{u"130,0"_s, u"12,0"_s, u"5,0"_s, u"80,0"_s}));
    // ANNA: 1.350 s = 22,5 min -> 22 (halves to even, whole minutes).
    EXPECT_EQ(texts(d, u"lblTotGenMin"_s), (QStringList{u"22"_s, u"30"_s}));
    EXPECT_EQ(texts(d, u"lblNumpezze2"_s), (QStringList{u"5"_s, u"1"_s}));
    EXPECT_EQ(texts(d, u"lblDifettiOp"_s), (QStringList{u"8"_s, u"2"_s}));
    EXPECT_EQ(texts(d, u"lblpezzetot"_s), QStringList{u"6"_s});
    // The period rounds its half the other way from the operator's line: 1350 + 1800 = 3150 s =
    // 52,5 minutes prints 53, so the printed 22 and 30 do not add up to it.
    EXPECT_EQ(texts(d, u"lbltotmintot"_s), QStringList{u"53"_s});
    // Prezzi is "S" here, yet the summary has neither the value heading nor the values.
    EXPECT_TRUE(itemsOf(d, u"lblImporto"_s).empty());
    EXPECT_TRUE(itemsOf(d, u"TOTALEIMP"_s).empty());
}

} // namespace
