#include "quality/scelta.h"

#include "qualitytest.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tz;
using tz::test::amt;

namespace {

std::optional<Amount> n(const char *s)
{
    return amt(s);
}

// A norm with a grade criterion and its six thresholds (empty = 0).
CriteriNorma norma(std::optional<QString> criterio, const char *f2 = "0", const char *f3 = "0",
                   const char *d2 = "0", const char *d3 = "0", const char *p2 = "0", const char *p3 = "0")
{
    CriteriNorma c;
    c.codice = QStringLiteral("N01");
    c.critScelta = std::move(criterio);
    c.freq2 = amt(f2);
    c.freq3 = amt(f3);
    c.dife2 = amt(d2);
    c.dife3 = amt(d3);
    c.perc2 = amt(p2);
    c.perc3 = amt(p3);
    return c;
}

// A piece with gross metres, allowance and its counts P, M, G, "+", K.
ValoriScelta pezza(std::optional<Amount> metri, const char *bonifico = "0", int p = 0, int m = 0, int g = 0,
                   int s = 0, int k = 0, const char *altezza = "0")
{
    ValoriScelta v;
    v.mtLordi = metri;
    v.bonifico = amt(bonifico);
    v.numDifP = Amount(p);
    v.numDifM = Amount(m);
    v.numDifG = Amount(g);
    v.numDifS = Amount(s);
    v.numDifK = Amount(k);
    v.altezzaMisurata = amt(altezza);
    return v;
}

// Window points by scale, as the station would count them.
FontePunti punti(int visita, int g4)
{
    return [=](ScalaPunti scala, QString *) -> std::optional<Amount> {
        return Amount(scala == ScalaPunti::Visita ? visita : g4);
    };
}

FontePunti senzaPunti()
{
    return [](ScalaPunti, QString *errore) -> std::optional<Amount> {
        *errore = QStringLiteral("punti mancanti");
        return std::nullopt;
    };
}

int stazione(const ValoriScelta &v, const CriteriNorma &c, const FontePunti &f = punti(0, 0))
{
    RisultatoScelta r = calcolaSceltaDaNorma(SceltaStazione, v, c, f);
    EXPECT_TRUE(r.riuscito()) << r.errore.toStdString();
    return r.scelta;
}

} // namespace

TEST(BandaScelta, BoundariesFallIntoTheHigherBand)
{
    struct Case { const char *x, *t2, *t3; int banda; };
    const Case cases[] = {
        {"4.9999", "5", "10", 1}, {"5", "5", "10", 2},   {"9.9999", "5", "10", 2}, {"10", "5", "10", 3},
        {"250", "5", "10", 3},    {"0", "5", "10", 1},   {"-1", "5", "10", 1},
        // Empty thresholds: every value from 0 on is third grade.
        {"0", "0", "0", 3},       {"-0.0001", "0", "0", 1},
        // Misordered thresholds: band 3 wins wherever x reaches T3.
        {"7", "10", "5", 3},      {"5", "10", "5", 3},   {"4.9999", "10", "5", 1},
        // Equal thresholds: no second band.
        {"5", "5", "5", 3},       {"4", "5", "5", 1},
        // A threshold left at 999 is never reached.
        {"998.9999", "999", "999", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bandaScelta(amt(c.x), amt(c.t2), amt(c.t3)), c.banda) << c.x << " " << c.t2 << " " << c.t3;
}

TEST(QuozienteScelta, FloatingQuotientKeptWithFourDecimals)
{
    EXPECT_EQ(quozienteScelta(Amount(200), Amount(3)), amt("66.6667"));
    EXPECT_EQ(quozienteScelta(Amount(100), Amount(3)), amt("33.3333"));
    EXPECT_EQ(quozienteScelta(amt("0.00005"), Amount(1)), amt("0")); // half to even
    EXPECT_EQ(quozienteScelta(amt("0.00015"), Amount(1)), amt("0.0002"));
    EXPECT_EQ(quozienteScelta(Amount(5), Amount(0)), std::nullopt);
}

TEST(CalcolaScelta, CriteriaOfTheStation)
{
    struct Case {
        const char *nome;
        ValoriScelta pezza;
        CriteriNorma norma;
        FontePunti punti;
        int scelta;
    };
    const Case cases[] = {
        {"criterion 0 grades nothing", pezza(n("100"), "50", 40), norma(QStringLiteral("0"), "1", "2", "1", "2", "1", "2"),
         punti(80, 80), 0},
        // The worked example: 12 points on 100 m are 12 per 100 m (band 2)
        // and 12 points (band 2); with Dife2 15 the points band is 1.
        {"criterion 4", pezza(n("100")), norma(QStringLiteral("4"), "10", "20", "10", "30"), punti(12, 99), 2},
        {"criterion 4, points band 1", pezza(n("100")), norma(QStringLiteral("4"), "10", "20", "15", "30"),
         punti(12, 99), 2},
        {"criterion 4, total at Dife3", pezza(n("1000")), norma(QStringLiteral("4"), "10", "20", "15", "30"),
         punti(30, 0), 3},
        {"criterion 2 scores G as 4", pezza(n("100")), norma(QStringLiteral("2"), "10", "20", "100", "200"),
         punti(5, 30), 3},
        // Criterion 8: the window points per 100 m against Freq, the defects
        // per 100 m (K among them) against Dife.
        {"criterion 8 by defects", pezza(n("100"), "0", 10), norma(QStringLiteral("8"), "5", "20", "5", "20"),
         punti(2, 0), 2},
        {"criterion 8 by points", pezza(n("100")), norma(QStringLiteral("8"), "5", "20", "5", "20"), punti(25, 0), 3},
        {"criterion 8 counts K", pezza(n("100"), "0", 0, 0, 0, 0, 10), norma(QStringLiteral("8"), "5", "20", "5", "20"),
         punti(0, 0), 2},
        // Criterion 5: 10000 x 9 / (150 x 100) = 6 points per 100 m².
        {"criterion 5", pezza(n("100"), "0", 0, 0, 0, 0, 0, "150"), norma(QStringLiteral("5"), "5", "10"), punti(9, 0), 2},
        // 2.5 points per 100 m² count as 2, 3.5 as 4 (halves to even).
        {"criterion 5, half down", pezza(n("100"), "0", 0, 0, 0, 0, 0, "200"), norma(QStringLiteral("5"), "3", "4"),
         punti(5, 0), 1},
        {"criterion 5, half up", pezza(n("100"), "0", 0, 0, 0, 0, 0, "200"), norma(QStringLiteral("5"), "3", "4"),
         punti(7, 0), 3},
        // The quotient with four decimals first: 10000 x 5 / (100 x 111.11) =
        // 4.500045 is 4.5000, to 4; 10000 x 6 / (100 x 171.43) = 3.49997 is
        // 3.5000, to 4.
        {"criterion 5, half at four decimals down", pezza(n("111.11"), "0", 0, 0, 0, 0, 0, "100"),
         norma(QStringLiteral("5"), "3", "5"), punti(5, 0), 2},
        {"criterion 5, half at four decimals up", pezza(n("171.43"), "0", 0, 0, 0, 0, 0, "100"),
         norma(QStringLiteral("5"), "4", "9"), punti(6, 0), 2},
        {"criterion 5 without width", pezza(n("100"), "0", 0, 0, 0, 0, 0, "0"), norma(QStringLiteral("5"), "3", "4"),
         punti(90, 0), 0},
        {"criterion 3 scores G as 4", pezza(n("100"), "0", 0, 0, 0, 0, 0, "100"), norma(QStringLiteral("3"), "5", "10"),
         punti(1, 9), 2},
        // Last row: allowance percentage, defects per 100 m, defects.
        {"allowance at Perc2", pezza(n("100"), "3"), norma(QStringLiteral("1"), "999", "999", "999", "999", "3", "6"),
         punti(0, 0), 2},
        {"allowance at Perc3", pezza(n("100"), "6"), norma(QStringLiteral("7"), "999", "999", "999", "999", "3", "6"),
         punti(0, 0), 3},
        {"defects per 100 m", pezza(n("50"), "0", 5), norma(QStringLiteral("6"), "10", "20", "999", "999", "3", "6"),
         punti(0, 0), 2},
        {"number of defects, K included", pezza(n("1000"), "0", 1, 1, 1, 1, 1),
         norma(QStringLiteral("9"), "10", "20", "5", "9", "3", "6"), punti(0, 0), 2},
        {"criterion Null", pezza(n("100"), "3"), norma(std::nullopt, "999", "999", "999", "999", "3", "6"), punti(0, 0),
         2},
        // The quotient is kept with four decimals before it is compared:
        // 200 / 3 = 66.6667 reaches a threshold of 66.6667.
        {"quotient to four decimals", pezza(n("3"), "2"), norma(QStringLiteral("1"), "999", "999", "999", "999", "66.6667", "99"),
         punti(0, 0), 2},
        // A defect-free piece is first grade under thresholds above 0 ...
        {"clean piece, criterion 4", pezza(n("100")), norma(QStringLiteral("4"), "1", "2", "1", "2"), punti(0, 0), 1},
        {"clean piece, criterion 8", pezza(n("100")), norma(QStringLiteral("8"), "1", "2", "1", "2"), punti(0, 0), 1},
        {"clean piece, criterion 5", pezza(n("100"), "0", 0, 0, 0, 0, 0, "150"), norma(QStringLiteral("5"), "1", "2"),
         punti(0, 0), 1},
        {"clean piece, allowance", pezza(n("100")), norma(QStringLiteral("1"), "1", "2", "1", "2", "1", "2"),
         punti(0, 0), 1},
        // ... and third grade when the thresholds are empty.
        {"clean piece, empty thresholds, criterion 4", pezza(n("100")), norma(QStringLiteral("4")), punti(0, 0), 3},
        {"clean piece, empty thresholds, allowance", pezza(n("100")), norma(QStringLiteral("1")), punti(0, 0), 3},
        {"clean piece, empty thresholds, criterion 3", pezza(n("100"), "0", 0, 0, 0, 0, 0, "150"),
         norma(QStringLiteral("3")), punti(0, 0), 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stazione(c.pezza, c.norma, c.punti), c.scelta) << c.nome;
}

TEST(CalcolaScelta, CustomerProfilesGradeOnTheirOwnScale)
{
    struct Case {
        const char *profilo;
        int difetti;      // P defects on 50 m
        const char *commento;
        const char *cliente;
        int scelta;
    };
    const Case cases[] = {
        {"Quzo", 0, "", "", 1},
        {"Quzo", 4, "", "", 1},           // 8 per 100 m
        {"Quzo", 5, "", "", 4},           // 10 per 100 m
        {"Quzo", 5, "*227", "", 6},
        {"Quzo", 1, "*227", "", 6},
        {"Quzo", 5, "*227 *218", "", 4},
        {"Quzo", 1, "x*228", "", 4},
        {"Quzo", 1, "*227 *221", "", 5},
        {"Quzo", 1, "*103", "", 5},
        {"Quzo", 5, "", "T123", 5},
        {"Quzo", 0, "", " S9", 5},
        {"Quzo", 0, "", "s9", 1},         // the letters are capitals
        {"Quzo", 6, "*227", "", 5},       // 12 per 100 m stays 5
        {"Quzo", 0, "*2271", "", 6},      // a substring search
        {"Quzp", 5, "", "", 4},
        {"quzo", 5, "", "", 0},           // the codes compare with case: criterion 0 applies
    };
    for (const Case &c : cases) {
        CriteriNorma nr = norma(QStringLiteral("0"));
        nr.profilo = QString::fromLatin1(c.profilo);
        ValoriScelta v = pezza(n("50"), "0", c.difetti);
        v.commento = QString::fromLatin1(c.commento);
        v.numPezCli = QString::fromLatin1(c.cliente);
        EXPECT_EQ(stazione(v, nr), c.scelta) << c.profilo << " " << c.difetti << " '" << c.commento << "' '"
                                             << c.cliente << "'";
    }
    // The profile counts K defects too, and never reads the thresholds.
    CriteriNorma nr = norma(QStringLiteral("4"), "0", "0", "0", "0");
    nr.profilo = QStringLiteral("Quzo");
    EXPECT_EQ(stazione(pezza(n("100"), "0", 0, 0, 0, 0, 10), nr, senzaPunti()), 4);
}

TEST(CalcolaScelta, FailuresGiveGradeZeroWithTheirReason)
{
    struct Case {
        const char *nome;
        ValoriScelta pezza;
        CriteriNorma norma;
        FontePunti punti;
    };
    CriteriNorma profilo = norma(QStringLiteral("1"));
    profilo.profilo = QStringLiteral("Quzp");
    ValoriScelta senzaK = pezza(n("100"));
    senzaK.numDifK.reset();
    ValoriScelta senzaBonifico = pezza(n("100"));
    senzaBonifico.bonifico.reset();
    const Case cases[] = {
        {"gross 0, criterion 4", pezza(n("0")), norma(QStringLiteral("4"), "1", "2", "1", "2"), punti(1, 1)},
        {"gross 0, criterion 2", pezza(n("0")), norma(QStringLiteral("2"), "1", "2", "1", "2"), punti(1, 1)},
        {"gross 0, criterion 8", pezza(n("0")), norma(QStringLiteral("8"), "1", "2", "1", "2"), punti(1, 1)},
        {"gross 0, allowance", pezza(n("0")), norma(QStringLiteral("1"), "1", "2", "1", "2", "1", "2"), punti(0, 0)},
        {"gross 0, criterion 5 with a width", pezza(n("0"), "0", 0, 0, 0, 0, 0, "150"), norma(QStringLiteral("5"), "1", "2"),
         punti(1, 1)},
        {"gross 0, profile", pezza(n("0")), profilo, punti(0, 0)},
        {"gross missing", pezza(std::nullopt), norma(QStringLiteral("1"), "1", "2"), punti(0, 0)},
        {"K count missing", senzaK, norma(QStringLiteral("1"), "1", "2"), punti(0, 0)},
        {"allowance missing", senzaBonifico, norma(QStringLiteral("1"), "1", "2"), punti(0, 0)},
        {"points unreadable", pezza(n("100")), norma(QStringLiteral("4"), "1", "2"), senzaPunti()},
        {"criterion a blank", pezza(n("100")), norma(QStringLiteral(" ")), punti(0, 0)},
        {"criterion a letter", pezza(n("100")), norma(QStringLiteral("A")), punti(0, 0)},
        {"criterion empty text", pezza(n("100")), norma(QString()), punti(0, 0)},
    };
    for (const Case &c : cases) {
        RisultatoScelta r = calcolaSceltaDaNorma(SceltaStazione, c.pezza, c.norma, c.punti);
        EXPECT_FALSE(r.riuscito()) << c.nome;
        EXPECT_EQ(r.scelta, 0) << c.nome;
    }
    // Gross 0 does not matter where nothing is divided by it.
    EXPECT_EQ(stazione(pezza(n("0")), norma(QStringLiteral("0"))), 0);
    EXPECT_EQ(stazione(pezza(n("0")), norma(QStringLiteral("5"), "1", "2"), senzaPunti()), 0);
}

TEST(CalcolaScelta, StoredPieceProfileDiffersWhereItShould)
{
    auto archiviata = [](const ValoriScelta &v, const CriteriNorma &c, int punti) {
        FontePunti f = [=](ScalaPunti, QString *) -> std::optional<Amount> { return Amount(punti); };
        RisultatoScelta r = calcolaSceltaDaNorma(SceltaPezzaArchiviata, v, c, f);
        EXPECT_TRUE(r.riuscito()) << r.errore.toStdString();
        return r.scelta;
    };
    // The worked example: Freq 5 / 10, Dife 20 / 40 on 200 m.
    const CriteriNorma c4 = norma(QStringLiteral("4"), "5", "10", "20", "40");
    EXPECT_EQ(archiviata(pezza(n("200")), c4, 10), 2);
    EXPECT_EQ(archiviata(pezza(n("200")), c4, 40), 3);
    EXPECT_EQ(archiviata(pezza(n("200")), norma(QStringLiteral("2"), "5", "10", "20", "40"), 40), 3);
    // K is no defect of a stored piece; the station counts it.
    ValoriScelta soloK = pezza(n("1000"), "0", 0, 0, 0, 0, 10);
    const CriteriNorma c1 = norma(QStringLiteral("1"), "999", "999", "5", "20", "999", "999");
    EXPECT_EQ(archiviata(soloK, c1, 0), 1);
    EXPECT_EQ(stazione(soloK, c1), 2);
    soloK.numDifK.reset();
    EXPECT_EQ(archiviata(soloK, c1, 0), 1);
    // Criteria 8, 5 and 3 and the profiles are the station's: a stored piece
    // grades by its allowance under them.
    ValoriScelta bon = pezza(n("100"), "3");
    for (const char *c : {"8", "5", "3"})
        EXPECT_EQ(archiviata(bon, norma(QString::fromLatin1(c), "999", "999", "999", "999", "3", "6"), 0), 2) << c;
    CriteriNorma quzo = norma(QStringLiteral("1"), "999", "999", "999", "999", "3", "6");
    quzo.profilo = QStringLiteral("Quzo");
    EXPECT_EQ(archiviata(bon, quzo, 0), 2);
}

TEST(CifraControllo, LuhnDigitOfEightPositions)
{
    struct Case { const char *codice; const char *cifra; };
    const Case cases[] = {
        {"12345678", "2"}, {"1234567890", "2"}, // characters after the eighth are ignored
        {"10000009", "0"}, {"00000000", "0"},   // a sum ending in 0 gives "0", not "10"
        {"", "0"},         {"7", "3"},          // short codes are not aligned to the right
        {"12A45678", "5"}, {"1234 678", "7"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CifraControllo(QString::fromLatin1(c.codice)), QString::fromLatin1(c.cifra)) << c.codice;
}

TEST(NotazioneScelta, FirstRuleThatHoldsDecides)
{
    CriteriNorma c;
    EXPECT_EQ(notazioneScelta(QStringLiteral("3"), c), QStringLiteral("3"));
    c.profilo = QStringLiteral("BSK");
    EXPECT_EQ(notazioneScelta(QStringLiteral("2"), c), QStringLiteral("P"));
    c.sc5 = true;
    EXPECT_EQ(notazioneScelta(QStringLiteral("3"), c), QStringLiteral("5"));
    c.scZero = true;
    EXPECT_EQ(notazioneScelta(QStringLiteral("1"), c), QStringLiteral("0"));
    c.scABC = true;
    EXPECT_EQ(notazioneScelta(QStringLiteral("2"), c), QStringLiteral("B"));
    for (const char *g : {"0", "4", "5", "6", "9", " 1", ""})
        EXPECT_EQ(notazioneScelta(QString::fromLatin1(g), c), QString::fromLatin1(g)) << g;
}
