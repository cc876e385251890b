/*
 * Checks how fabric defects turn into penalty points, first on lists built in memory and then on
 * rows read from the database. A ScalaFinestre sets what each size letter is worth and which
 * defects count, and punteggioFinestre sums the points metre by metre while punteggioTotale
 * ignores the metres. The database tests store defects first, then call the PuntiPezza functions,
 * which find the piece's length and defects by its number. One table test apart from these fixes
 * the sentences EsitoScelta gives for outcome codes.
 */
#include "quality/puntidifetti.h"

#include "core/sqlzt.h"
#include "quality/qualityarea.h"
#include "qualitytest.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tz;
using tz::test::amt;

namespace {

// Builds one defect from plain literals. With one metre it is a spot defect, ending where it
// starts; with two it is a running one. A null code or state leaves that field as the struct sets
// it, which the cases on missing values rely on.
DifettoPunti dif(const char *dimensione, const char *da, const char *a = nullptr, const char *codice = "AB1",
                 const char *stato = "A")
{
    DifettoPunti d;
    d.dimensione = QString::fromLatin1(dimensione);
    if (da)
        d.daMetri = amt(da);
    d.aMetri = amt(a ? a : da ? da : "0");
    // With neither metre given the end is emptied too, so the "0" used just above as a filler
    // never passes for a real position.
    if (!da && !a)
        d.aMetri.reset();
    if (codice)
        d.codice = QString::fromLatin1(codice);
    if (stato)
        d.stato = QString::fromLatin1(stato);
    return d;
}

} // namespace

TEST(PuntiVisita, WindowScoresOfTheStation)
{
    struct Case {
        const char *nome;
        QList<DifettoPunti> difetti;
        const char *metri;
        // Expected scores under visita() and visitaG4(). The two differ on a spot G, 3 against 4,
        // and on K, 4 against 0.
        int visita, g4;
    };
    // A spot defect belongs to the window of its whole metre and a window gives at most 4: three G
    // in metre 10 make 9, kept as 4. A running defect gives 4 to every window it touches, whatever
    // its letter, so 3.2 to 5.7 covers windows 3, 4 and 5 for 12. A start of -0.5 must not be
    // truncated into window 0.
    const Case cases[] = {
        {"no defects", {}, "100", 0, 0},
        {"three G in one metre", {dif("G", "10.1"), dif("G", "10.5"), dif("G", "10.9")}, "100", 4, 4},
        {"one G", {dif("G", "10.1")}, "100", 3, 4},
        {"P and M in one window", {dif("P", "4.0"), dif("M", "4.9")}, "100", 3, 3},
        {"P and M in two windows", {dif("P", "4.0"), dif("M", "5.0")}, "100", 3, 3},
        {"running 3.2 to 5.7", {dif("P", "3.2", "5.7")}, "100", 12, 12},
        {"running 3 to 5", {dif("M", "3", "5")}, "100", 12, 12},
        {"running reversed", {dif("M", "5.7", "3.2")}, "100", 0, 0},
        {"K", {dif("K", "7")}, "100", 4, 0},
        {"plus", {dif("+", "7")}, "100", 4, 4},
        {"Z and X score nothing, running too", {dif("Z", "7"), dif("X", "8", "12"), dif("Z", "20", "25")}, "100", 0, 0},
        // A letter in lower case is taken but earns points only as a running defect.
        {"lower case", {dif("g", "7"), dif("p", "20", "21")}, "100", 8, 8},
        {"running defect and a spot one in its window", {dif("G", "10", "10.5"), dif("P", "10.2")}, "100", 4, 4},
        // Metres 0 or empty: window 0 only.
        {"metres 0", {dif("G", "0.5"), dif("P", "1")}, "0", 3, 4},
        // Windows 0 to n: past n + 1 metre nothing counts.
        {"beyond the length", {dif("G", "100.5"), dif("G", "101.2")}, "100", 3, 4},
        {"100.5 m round to 100", {dif("G", "101.3")}, "100.5", 0, 0},
        {"101.5 m round to 102", {dif("G", "101.3")}, "101.5", 3, 4},
        {"running past the end", {dif("G", "98", "150")}, "100", 12, 12},
        {"missing end", {dif("G", nullptr)}, "100", 0, 0},
        {"negative length", {dif("G", "0")}, "-2", 0, 0},
        {"before the start", {dif("G", "-0.5")}, "100", 0, 0},
        // The state and the face are not looked at.
        {"hidden defects count", {dif("G", "3", nullptr, "AB1", "N")}, "100", 3, 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(punteggioFinestre(c.difetti, amt(c.metri), ScalaFinestre::visita()), c.visita) << c.nome;
        EXPECT_EQ(punteggioFinestre(c.difetti, amt(c.metri), ScalaFinestre::visitaG4()), c.g4) << c.nome;
    }
}

TEST(PuntiVisita, TotalsWithoutWindowsOfNormKRO)
{
    // 40 m, two G at 10.1 and 10.2 and a running defect from 20 to 30.
    const QList<DifettoPunti> d = {dif("G", "10.1"), dif("G", "10.2"), dif("P", "20", "30")};
    // Here the running defect counts once: 3 + 3 + 4 = 10.
    EXPECT_EQ(punteggioTotale(d, ScalaFinestre::visita()), 10);
    // By windows, both G share metre 10, where 6 is cut to 4, and 20 to 30 touches eleven windows
    // with both ends included: 4 + 44 = 48.
    EXPECT_EQ(punteggioFinestre(d, amt("40"), ScalaFinestre::visita()), 48);
    EXPECT_EQ(punteggioFinestre(d, amt("40"), ScalaFinestre::visitaG4()), 48);
    // No cap, whatever the metres; K counts 4, Z nothing.
    const QList<DifettoPunti> e = {dif("+", "1"), dif("+", "1"), dif("K", "900"), dif("Z", "2"), dif("M", nullptr)};
    // The M without metres still earns its 2, since no position is needed here: 4 + 4 + 4 + 0 + 2
    // = 14.
    EXPECT_EQ(punteggioTotale(e, ScalaFinestre::visita()), 14);
}

TEST(PuntiPezza, FourPointScoresOfThePrintedSheets)
{
    struct Case {
        const char *nome;
        QList<DifettoPunti> difetti;
        const char *metri;
        // Expected scores for the four flag pairs of pezza(): the first flag lowers a spot G from
        // 4 to 3, the second counts only the codes beginning with X, in either case, which are
        // otherwise left out.
        int pezza, g3, x, xg3;
    };
    // Unlike the station's scales, these skip defects whose state is N or missing and give K
    // nothing. X12 and x3 score 4 + 2 = 6, or 3 + 2 = 5 with G at 3, while the P beside them goes
    // to the other two columns.
    const Case cases[] = {
        {"P, M, G in one metre", {dif("P", "10.5"), dif("M", "10.7"), dif("G", "10.9")}, "100", 4, 4, 0, 0},
        {"one G", {dif("G", "10.5")}, "100", 4, 3, 0, 0},
        {"running P over three windows", {dif("P", "20", "22")}, "100", 12, 12, 0, 0},
        {"exactly metre 30", {dif("P", "30")}, "100", 1, 1, 0, 0},
        {"29.5 to 30", {dif("P", "29.5", "30")}, "100", 8, 8, 0, 0},
        {"hidden, Z, K", {dif("G", "5", nullptr, "AB1", "N"), dif("Z", "6"), dif("K", "7"), dif("G", "8", nullptr, "AB1", "n")},
         "100", 0, 0, 0, 0},
        {"codes beginning with X", {dif("G", "5", nullptr, "X12"), dif("M", "6", nullptr, "x3"), dif("P", "7")}, "100", 1, 1,
         6, 5},
        {"state or code missing", {dif("G", "5", nullptr, nullptr), dif("G", "6", nullptr, "AB1", nullptr)}, "100", 0, 0, 0, 0},
        // Windows 0 to L + 1.
        {"1.4 m past the length", {dif("G", "101.4")}, "100", 4, 3, 0, 0},
        {"2 m past the length", {dif("G", "102")}, "100", 0, 0, 0, 0},
        {"no piece: windows 0 and 1", {dif("P", "1.5"), dif("P", "2")}, "0", 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        const Amount m = amt(c.metri);
        EXPECT_EQ(punteggioFinestre(c.difetti, m, ScalaFinestre::pezza(false, false)), c.pezza) << c.nome;
        EXPECT_EQ(punteggioFinestre(c.difetti, m, ScalaFinestre::pezza(true, false)), c.g3) << c.nome;
        EXPECT_EQ(punteggioFinestre(c.difetti, m, ScalaFinestre::pezza(false, true)), c.x) << c.nome;
        EXPECT_EQ(punteggioFinestre(c.difetti, m, ScalaFinestre::pezza(true, true)), c.xg3) << c.nome;
    }
}

TEST(PuntiVisita, SparseAndDenseWindowsAgree)
{
    // The fixed seed repeats the same lists on each run, so a round named in a failure can be
    // reproduced.
    QRandomGenerator rng(20240315);
    const char *lettere[] = {"P", "M", "G", "K", "+", "Z", "p"};
    for (int giro = 0; giro < 50; ++giro) {
        QList<DifettoPunti> d;
        const int n = rng.bounded(1, 300);
        for (int i = 0; i < n; ++i) {
            DifettoPunti x;
            // The bound 7 is the length of lettere and must change with it.
            x.dimensione = QString::fromLatin1(lettere[rng.bounded(7)]);
            x.codice = QStringLiteral("A");
            x.stato = QStringLiteral("A");
            // Starts range from below zero to beyond the longest piece drawn, so both edges of the
            // window range are exercised.
            const Amount da = Amount::fromRaw(rng.bounded(-20000, 3200000));
            x.daMetri = da;
            x.aMetri = rng.bounded(4) == 0 ? da + Amount::fromRaw(rng.bounded(0, 80000)) : da;
            d << x;
        }
        const Amount metri = Amount::fromRaw(rng.bounded(0, 3000000));
        // The last argument selects the way of computing, and both must give the same points for
        // the same list.
        for (const ScalaFinestre &s : {ScalaFinestre::visita(), ScalaFinestre::visitaG4(), ScalaFinestre::pezza(true, false)})
            EXPECT_EQ(detail::punteggioFinestre(d, metri, s, true), detail::punteggioFinestre(d, metri, s, false))
                << "round " << giro;
    }
    // A very long piece with a few defects takes the sparse path by itself.
    const QList<DifettoPunti> lunghi = {dif("G", "1"), dif("P", "9999990", "9999999.5"), dif("M", "9999995")};
    // G gives 3 and the running P touches windows 9999990 to 9999999, ten times 4. The M lies in
    // one of those windows, already at 4, and adds nothing.
    EXPECT_EQ(punteggioFinestre(lunghi, amt("10000000"), ScalaFinestre::visita()), 3 + 40);
}

TEST(EsitoScelta, FixedSentencesByOutcomeCode)
{
    struct Case { const char *codice; const char *testo; };
    // Texts are compared to the character, doubled blanks and en dashes included. AC- is
    // recognised with more text after it, while ac and AX match no rule and come back as the code
    // followed by " - ".
    const Case cases[] = {
        {"A-", "OK FIRST CHOICE - GREEN"},
        {"AC-extra", "OK FIRST CHOICE \u2013 GREEN /DEPOSITO WJ"},
        {"L-", "SECOND CHOICE : REJECT TO SUPPLIER >> METRAGGIO CORTO"},
        {"M-", "SECOND CHOICE : REJECT TO SUPPLIER >>  STAMPA"},
        {"R-", "SECOND CHOICE : REJECT TO SUPPLIER >>  STAMPA"},
        {"Z-", "OK FIRST CHOICE \u2013 GREEN / R&V  WJ"},
        {"VZ", "OK FIRST CHOICE YELLOW \u2013 GREEN BORDER/ R&V WJ"},
        {"ac", "ac - "},
        {"W", "W - "},
        {"", " - "},
        {"AX", "AX - "},
    };
    // The expected texts hold en dashes, several bytes each in UTF-8, which fromLatin1 would split
    // into separate characters.
    for (const Case &c : cases)
        EXPECT_EQ(EsitoScelta(QString::fromUtf8(c.codice)), QString::fromUtf8(c.testo)) << c.codice;
}

namespace {

class PuntiPezzaDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The area is registered before the schema is created, so that its tables are there for
        // the inserts.
        registerQualityArea();
        createSchema();
    }
    // Stores one visible defect, state A. Unlike dif(), it has no default end: a spot defect is
    // passed the same metre twice.
    void difetto(int pezza, const char *dimensione, const char *da, const char *a, const char *codice = "AB1")
    {
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_STATO, KQ03_CODUNI, KQ03_DIFETTO_KQ08, "
                                             "KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI) VALUES ('A', ?, ?, ?, ?, ?)"),
                              {pezza, QString::fromLatin1(codice), QString::fromLatin1(dimensione), amt(da), amt(a)},
                              conn()));
    }
};

} // namespace

TEST_P(PuntiPezzaDb, ScoresAStoredPieceByItsNumber)
{
    ASSERT_TRUE(EseguiSql(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                                         "KQ02_MT_LORDI) VALUES ('2400001', 1, 500, 100)"),
                          {}, conn()));
    // Window 10 holds P and G, 1 + 4 cut to 4, and 101.4 falls in the last window counted for 100
    // m, giving 4 more: 8. With G at 3 the sum is 4 + 3 = 7. The X9 defect enters only the two X
    // scores.
    difetto(500, "P", "10.5", "10.5");
    difetto(500, "G", "10.9", "10.9");
    difetto(500, "G", "101.4", "101.4");
    difetto(500, "M", "50", "50", "X9");
    EXPECT_EQ(PuntiPezza(Amount(500), conn()), 8);
    EXPECT_EQ(PuntiPezzaG3(Amount(500), conn()), 7);
    EXPECT_EQ(PuntiPezzaX(Amount(500), conn()), 2);
    EXPECT_EQ(PuntiPezzaXG3(Amount(500), conn()), 2);
    // No such piece: a piece of 0 metres, windows 0 and 1.
    difetto(777, "P", "1.5", "1.5");
    difetto(777, "P", "2", "2");
    EXPECT_EQ(PuntiPezza(Amount(777), conn()), 1);
    EXPECT_EQ(PuntiPezza(Amount(888), conn()), 0);
    // 0 is every unnumbered piece's number: such a piece has no defects of
    // its own to score, whatever the unnumbered pieces' rows hold.
    difetto(0, "G", "0.5", "0.5");
    // With the G above, each of the four functions has a row it would score if 0 were taken as an
    // ordinary number: G for the first two, the X1 code for the others.
    difetto(0, "M", "1", "1", "X1");
    for (const auto &punti : {PuntiPezza, PuntiPezzaG3, PuntiPezzaX, PuntiPezzaXG3})
        EXPECT_EQ(punti(Amount(0), conn()), 0);
}

// The defects the station, the office and the defect sheet score a piece
// by: a read that meets a failure at a row is no list, never a piece with
// only the defects before it (scored lower than it is).
TEST_P(PuntiPezzaDb, DefectsReadPartWayAreNoList)
{
    difetto(500, "P", "10.5", "10.5");
    difetto(500, "G", "10.9", "10.9");
    difetto(500, "G", "101.4", "101.4");
    const struct {
        const char *nome;
        const char *guasta; // the condition of the rows that cannot be computed; none for none
    } casi[] = {{"every defect read", nullptr}, {"failure at the second defect", "KQ03_DIMENSIONE = 'G'"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Declared inside the loop, the fault lasts for one round only, and it is in place before
        // the defects are read.
        std::optional<test::RigaGuasta> guasta;
        if (c.guasta)
            guasta.emplace(conn(), QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_DA_METRI"), QString::fromLatin1(c.guasta));
        const std::optional<QList<DifettoPunti>> difetti = caricaDifettiPunti(Amount(500), conn());
        if (c.guasta) {
            // The size is evaluated only when the check fails, which is when the optional holds a
            // list, so the dereference is valid.
            EXPECT_FALSE(difetti) << difetti->size();
            continue;
        }
        ASSERT_TRUE(difetti);
        EXPECT_EQ(difetti->size(), 3);
    }
}

// The TEST_P bodies above run only through this instantiation.
TZ_INSTANTIATE_DB_TEST(PuntiPezzaDb);
