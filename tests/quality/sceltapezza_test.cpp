/*
 * Checks the grade that CalcolaSceltaPezza returns as text for one piece, given a work order
 * number and a progressive. The tests store rows that form a chain: the work order in KQ01_SCHEDE
 * names a norm in KQ11_NORME, and the piece in KQ02_PEZZE carries the work order's number. The
 * first test runs a table of norms and measurements through that chain, and the second builds the
 * chain link by link to see what each gap gives. The remaining tests vary the blank after stored
 * codes, which is tolerated while one spelling exists but tells two records apart once both do.
 */
#include "quality/scelta.h"

#include "qualitydb.h"

#include <gtest/gtest.h>

using namespace tz;
using tz::test::amt;

namespace {

// Adds nothing to its base; it gives the TEST_P bodies below their suite name, which the
// instantiation at the end of the file must repeat.
class SceltaPezzaTest : public test::QualityDbTest {};

// One norm as the table of cases writes it. Initialisers are positional: criterion, then the grade
// 2 and grade 3 thresholds for frequency, defects and percentage. A shorter list leaves the
// remaining pointers null, and soglia() turns those into null columns, so {"1"} is a norm with a
// criterion and no thresholds.
struct NormaCaso {
    DbValue criterio;
    const char *freq2 = nullptr, *freq3 = nullptr, *dife2 = nullptr, *dife3 = nullptr, *perc2 = nullptr,
               *perc3 = nullptr;
};

// The measured side of a case, also positional: points, gross metres, allowance, then the five
// defect counts. A null value and Amount() are different inputs here: the first is a missing
// figure, which can prevent grading, the second is a stored zero, which is graded.
struct PezzaCaso {
    DbValue lavor, metri, bonifico, p, m, g, s, k;
};

// Keeps a threshold that was left out distinct from one of zero: a null pointer becomes a null
// value, while "5" becomes the amount 5.
DbValue soglia(const char *v)
{
    return v ? DbValue(amt(v)) : DbValue();
}

} // namespace

TEST_P(SceltaPezzaTest, GradesAStoredPieceByItsNorm)
{
    const DbValue nulla;
    // Points norm with the percentages left out. On 200 m, 10 points are 5 per 100 m and reach
    // Freq2, while 9,99 points are 4,995 and stay at grade 1. That grade 1 also shows that the
    // empty percentages play no part under this criterion, since an empty threshold that counts is
    // reached even by zero.
    const NormaCaso punti{"4", "5", "10", "20", "40"};
    // The 999 thresholds are out of reach of the figures used with this norm, so the allowance
    // alone decides: 3 on 100 m is 3 %, which equals Perc2 and already gives grade 2. A threshold
    // is therefore reached by equality, not only by exceeding it.
    const NormaCaso bonifico{"1", "999", "999", "999", "999", "3", "6"};
    // A piece with zero points, zero allowance and zero defects, filled in for both the points and
    // the allowance criteria, so that a case using it depends on its norm or progressive alone. K
    // stays null without preventing a grade.
    const PezzaCaso pulita{"0", Amount(200), Amount(), Amount(), Amount(), Amount(), Amount(), nulla};
    struct Case {
        const char *nome;
        NormaCaso norma;
        PezzaCaso pezza;
        // 7500 and 8999 are graded like an ordinary piece; 9000 is scrap and gives "9" whatever
        // the norm says.
        int progressivo;
        const char *scelta;
    };
    // Defects are the sum of P, M, G and S: 2 + 1 + 1 + 1 = 5 reaches Dife2 = 5 and gives "2",
    // while K = 10 is left out and the piece stays at "1". The grade 3 threshold is tested on its
    // own: with Freq2 = 10 and Freq3 = 5, 7 defects on 100 m give "3" although Freq2 is not
    // reached. Empty thresholds act as zero, so even the clean piece reaches them and gets "3".
    const Case cases[] = {
        // The worked example: 200 m, Freq 5 / 10, Dife 20 / 40.
        {"10 points", punti, {"10", Amount(200), nulla, nulla, nulla, nulla, nulla, nulla}, 1, "2"},
        {"40 points", punti, {"40", Amount(200), nulla, nulla, nulla, nulla, nulla, nulla}, 1, "3"},
        {"criterion 2", {"2", "5", "10", "20", "40"}, {"40", Amount(200), nulla, nulla, nulla, nulla, nulla, nulla}, 1, "3"},
        {"points with a decimal comma", punti, {"9,99", Amount(200), nulla, nulla, nulla, nulla, nulla, nulla}, 1, "1"},
        {"allowance at the limit", bonifico, {nulla, Amount(100), Amount(3), Amount(), Amount(), Amount(), Amount(), nulla}, 1,
         "2"},
        {"criterion 7 by allowance", {"7", "999", "999", "999", "999", "3", "6"},
         {nulla, Amount(100), Amount(6), Amount(), Amount(), Amount(), Amount(), nulla}, 1, "3"},
        {"criterion 8 by allowance", {"8", "999", "999", "999", "999", "3", "6"},
         {nulla, Amount(100), Amount(3), Amount(), Amount(), Amount(), Amount(), nulla}, 1, "2"},
        {"criterion Null by allowance", {nulla, "999", "999", "999", "999", "3", "6"},
         {nulla, Amount(100), Amount(3), Amount(), Amount(), Amount(), Amount(), nulla}, 1, "2"},
        {"K is no defect", {"1", "999", "999", "5", "9", "999", "999"},
         {nulla, Amount(100), Amount(), Amount(), Amount(), Amount(), Amount(), Amount(10)}, 1, "1"},
        {"defects P M G S", {"1", "999", "999", "5", "9", "999", "999"},
         {nulla, Amount(100), Amount(), Amount(2), Amount(1), Amount(1), Amount(1), nulla}, 1, "2"},
        {"misordered frequency", {"1", "10", "5", "999", "999", "999", "999"},
         {nulla, Amount(100), Amount(), Amount(7), Amount(), Amount(), Amount(), nulla}, 1, "3"},
        {"empty thresholds", {"1"}, pulita, 1, "3"},
        {"empty thresholds, points", {"4"}, pulita, 1, "3"},
        {"criterion 0", {"0", "1", "2", "1", "2", "1", "2"}, {"99", Amount(10), Amount(9), Amount(9), nulla, nulla, nulla, nulla}, 1,
         "0"},
        {"unworked return graded", bonifico, {nulla, Amount(100), Amount(3), Amount(), Amount(), Amount(), Amount(), nulla},
         8999, "2"},
        {"suspended piece graded", bonifico, {nulla, Amount(100), Amount(3), Amount(), Amount(), Amount(), Amount(), nulla},
         7500, "2"},
        {"scrap", {"0"}, pulita, 9000, "9"},
        // Cannot be computed: the empty text.
        {"criterion a blank", {" "}, pulita, 1, ""},
        {"criterion a letter", {"A"}, pulita, 1, ""},
        {"criterion empty", {""}, pulita, 1, ""},
        {"gross 0", bonifico, {nulla, Amount(), Amount(), Amount(), Amount(), Amount(), Amount(), nulla}, 1, ""},
        {"gross 0, points", punti, {"5", Amount(), nulla, nulla, nulla, nulla, nulla, nulla}, 1, ""},
        {"gross missing", bonifico, {nulla, nulla, Amount(), Amount(), Amount(), Amount(), Amount(), nulla}, 1, ""},
        {"points missing", punti, {nulla, Amount(200), nulla, nulla, nulla, nulla, nulla, nulla}, 1, ""},
        {"points not a number", punti, {"abc", Amount(200), nulla, nulla, nulla, nulla, nulla, nulla}, 1, ""},
        {"allowance missing", bonifico, {nulla, Amount(100), nulla, Amount(), Amount(), Amount(), Amount(), nulla}, 1, ""},
        {"count missing", bonifico, {nulla, Amount(100), Amount(), Amount(), Amount(), Amount(), nulla, nulla}, 1, ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Incremented before use, so the first case gets work order 2400001 and norm 001. Rows of
        // earlier cases stay in the tables, and these distinct codes keep a case from picking up
        // another one's norm or piece.
        ++n;
        const QString dispo = QStringLiteral("240%1").arg(n, 4, 10, QLatin1Char('0'));
        const QString codice = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), dispo},
                                                  {QStringLiteral("KQ01_NORMA"), codice}});
        // Thresholds pass through soglia() so that those omitted from the case are stored as null,
        // which the cases with empty thresholds depend on.
        inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), codice},
                                                 {QStringLiteral("KQ11_critscelta"), c.norma.criterio},
                                                 {QStringLiteral("KQ11_Freq2"), soglia(c.norma.freq2)},
                                                 {QStringLiteral("KQ11_Freq3"), soglia(c.norma.freq3)},
                                                 {QStringLiteral("KQ11_Dife2"), soglia(c.norma.dife2)},
                                                 {QStringLiteral("KQ11_Dife3"), soglia(c.norma.dife3)},
                                                 {QStringLiteral("KQ11_Perc2"), soglia(c.norma.perc2)},
                                                 {QStringLiteral("KQ11_Perc3"), soglia(c.norma.perc3)}});
        // The scrap case has no piece row at all. Its norm has criterion 0, which would give "0",
        // so the expected "9" shows that the progressive is judged before the norm and without the
        // piece.
        if (c.progressivo < 9000)
            inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), dispo},
                                                     {QStringLiteral("KQ02_COD_PROG"), c.progressivo},
                                                     {QStringLiteral("KQ02_LAVOR"), c.pezza.lavor},
                                                     {QStringLiteral("KQ02_MT_LORDI"), c.pezza.metri},
                                                     {QStringLiteral("KQ02_BONIFICO"), c.pezza.bonifico},
                                                     {QStringLiteral("KQ02_NUMDIFP"), c.pezza.p},
                                                     {QStringLiteral("KQ02_NUMDIFM"), c.pezza.m},
                                                     {QStringLiteral("KQ02_NUMDIFG"), c.pezza.g},
                                                     {QStringLiteral("KQ02_NUMDIFS"), c.pezza.s},
                                                     {QStringLiteral("KQ02_NUMDIFK"), c.pezza.k}});
        // The number is passed with a blank on either side although it is stored without them, so
        // the lookup has to tolerate both. EXPECT lets the loop go on after a mismatch, and the
        // case name in the message tells which one failed.
        EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral(" ") + dispo + QStringLiteral(" "), Amount(c.progressivo)),
                  QString::fromLatin1(c.scelta))
            << c.nome;
    }
}

// The rows are added one link at a time and the same piece is asked for after each step, so the
// order of the statements is the test: moving an insert up would fill the gap that the next check
// is about.
TEST_P(SceltaPezzaTest, WhatIsMissingAroundThePiece)
{
    // A scrap progressive reads nothing.
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400001"), Amount(9000)), QStringLiteral("9"));
    // No work order; a work order naming no norm.
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400001"), Amount(1)), QString());
    // The work order now exists, but its norm code "ZZZ" has no row in KQ11_NORME yet.
    inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2400001"},
                                              {QStringLiteral("KQ01_NORMA"), "ZZZ"}});
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400001"), Amount(1)), QString());
    // Criterion 0 gives "0" even without the piece; the other criteria need it.
    inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), "ZZZ"},
                                             {QStringLiteral("KQ11_critscelta"), "0"}});
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400001"), Amount(1)), QStringLiteral("0"));
    // There is no WHERE clause; "ZZZ" is the one norm this test stores. Switching it to the points
    // criterion makes the grade depend on a piece row, which is never inserted here.
    EXPECT_TRUE(EseguiSql(QStringLiteral("UPDATE KQ11_NORME SET KQ11_critscelta = '4'"), {}, conn()));
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400001"), Amount(1)), QString());
}

// The work order, its pieces and the norm stored with the blank an
// importer leaves after their codes are the same work order, pieces and norm.
TEST_P(SceltaPezzaTest, CodesStoredWithABlankAfterThem)
{
    // The blanks are crossed on purpose: the work order is stored with one but asked for without,
    // and it names "N9" while the norm is stored as "N9 ". Both steps of the lookup have to bridge
    // the difference.
    inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2400100 "},
                                              {QStringLiteral("KQ01_NORMA"), "N9"}});
    inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), "N9 "},
                                             {QStringLiteral("KQ11_critscelta"), "1"},
                                             {QStringLiteral("KQ11_Freq2"), amt("999")},
                                             {QStringLiteral("KQ11_Freq3"), amt("999")},
                                             {QStringLiteral("KQ11_Dife2"), amt("999")},
                                             {QStringLiteral("KQ11_Dife3"), amt("999")},
                                             {QStringLiteral("KQ11_Perc2"), amt("3")},
                                             {QStringLiteral("KQ11_Perc3"), amt("6")}});
    // Piece 1 is stored under the number with the blank and piece 2 without it, yet both belong to
    // the single work order. Their allowances differ, 3 % and 6 %, so that mixing up the two
    // pieces would show as a wrong grade.
    for (int prog : {1, 2})
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), prog == 1 ? "2400100 " : "2400100"},
                                                 {QStringLiteral("KQ02_COD_PROG"), prog},
                                                 {QStringLiteral("KQ02_MT_LORDI"), Amount(100)},
                                                 {QStringLiteral("KQ02_BONIFICO"), Amount(prog == 1 ? 3 : 6)},
                                                 {QStringLiteral("KQ02_NUMDIFP"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFM"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFG"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFS"), Amount()}});
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400100"), Amount(1)), QStringLiteral("2"));
    EXPECT_EQ(CalcolaSceltaPezza(QStringLiteral("2400100"), Amount(2)), QStringLiteral("3"));
}

// A work order kept under both spellings of its number, a piece of one
// progressive under each: the piece graded is the one of the spelling given.
TEST_P(SceltaPezzaTest, BothSpellingsGradeThePieceOfTheSpellingGiven)
{
    // One norm serves both work orders, so a difference in grade can come only from which piece
    // was read.
    inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), "N9"},
                                             {QStringLiteral("KQ11_critscelta"), "1"},
                                             {QStringLiteral("KQ11_Freq2"), amt("999")},
                                             {QStringLiteral("KQ11_Freq3"), amt("999")},
                                             {QStringLiteral("KQ11_Dife2"), amt("999")},
                                             {QStringLiteral("KQ11_Dife3"), amt("999")},
                                             {QStringLiteral("KQ11_Perc2"), amt("3")},
                                             {QStringLiteral("KQ11_Perc3"), amt("6")}});
    // Both pieces have progressive 1 and differ by the blank after the number: 3 % reaches Perc2
    // for "2", 6 % reaches Perc3 for "3".
    const struct {
        const char *dispo;
        int bonifico;
        const char *scelta;
    } casi[] = {{"2400200", 3, "2"}, {"2400200 ", 6, "3"}};
    for (const auto &c : casi) {
        inserisci(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), c.dispo},
                                                  {QStringLiteral("KQ01_NORMA"), "N9"}});
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), c.dispo},
                                                 {QStringLiteral("KQ02_COD_PROG"), 1},
                                                 {QStringLiteral("KQ02_MT_LORDI"), Amount(100)},
                                                 {QStringLiteral("KQ02_BONIFICO"), Amount(c.bonifico)},
                                                 {QStringLiteral("KQ02_NUMDIFP"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFM"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFG"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFS"), Amount()}});
    }
    // Checked in a second loop because both spellings must be stored before the first call; inside
    // the loop above, the first check would run with one spelling present and prove nothing about
    // choosing between them.
    for (const auto &c : casi)
        EXPECT_EQ(CalcolaSceltaPezza(QString::fromLatin1(c.dispo), Amount(1)), QString::fromLatin1(c.scelta))
            << "'" << c.dispo << "'";
}

// A norm kept under both spellings of its code is two norms: a work order
// naming one of them grades its pieces by that one, not by whichever comes
// first.
TEST_P(SceltaPezzaTest, ANormKeptUnderBothSpellingsGradesByTheOneNamed)
{
    // The pieces are alike, with an allowance of 3 on 100 m, and only the norm differs: thresholds
    // 3 / 6 give "2", thresholds 1 / 2 give "3". The work order numbers are distinct, so the blank
    // after the norm code is the one ambiguity tested.
    const struct {
        const char *norma;
        const char *perc2, *perc3;
        const char *dispo;
        const char *scelta;
    } casi[] = {{"N7", "3", "6", "2400300", "2"}, {"N7 ", "1", "2", "2400301", "3"}};
    for (const auto &c : casi) {
        inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), c.norma},
                                                 {QStringLiteral("KQ11_critscelta"), "1"},
                                                 {QStringLiteral("KQ11_Freq2"), amt("999")},
                                                 {QStringLiteral("KQ11_Freq3"), amt("999")},
                                                 {QStringLiteral("KQ11_Dife2"), amt("999")},
                                                 {QStringLiteral("KQ11_Dife3"), amt("999")},
                                                 {QStringLiteral("KQ11_Perc2"), amt(c.perc2)},
                                                 {QStringLiteral("KQ11_Perc3"), amt(c.perc3)}});
        // The work order stores the norm code exactly as the case spells it, blank included; that
        // blank is what selects between the two norms.
        inserisci(QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), c.dispo}, {QStringLiteral("KQ01_NORMA"), c.norma}});
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), c.dispo},
                                                 {QStringLiteral("KQ02_COD_PROG"), 1},
                                                 {QStringLiteral("KQ02_MT_LORDI"), Amount(100)},
                                                 {QStringLiteral("KQ02_BONIFICO"), Amount(3)},
                                                 {QStringLiteral("KQ02_NUMDIFP"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFM"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFG"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFS"), Amount()}});
    }
    // Runs after all rows are in, so that each lookup has both norms to choose from.
    for (const auto &c : casi)
        EXPECT_EQ(CalcolaSceltaPezza(QString::fromLatin1(c.dispo), Amount(1)), QString::fromLatin1(c.scelta))
            << "'" << c.norma << "'";
}

// A work order kept under both spellings of its number is two work orders,
// each with its own norm: a piece stored under one spelling is not a piece
// of the other, and is never graded by the other's norm.
TEST_P(SceltaPezzaTest, APieceOfTheOtherSpellingIsNotGradedByThisOnesNorm)
{
    // An allowance of 3 on 100 metres: grade 2 under N1, grade 3 under N2.
    const struct {
        const char *codice, *perc2, *perc3;
    } norme[] = {{"N1", "3", "6"}, {"N2", "1", "2"}};
    // The norms are stored once, before the cases, and are not among the tables cleared between
    // them.
    for (const auto &[codice, perc2, perc3] : norme)
        inserisci(QStringLiteral("KQ11_NORME"), {{QStringLiteral("KQ11_Codice_KQ12"), codice},
                                                 {QStringLiteral("KQ11_critscelta"), "1"},
                                                 {QStringLiteral("KQ11_Freq2"), amt("999")},
                                                 {QStringLiteral("KQ11_Freq3"), amt("999")},
                                                 {QStringLiteral("KQ11_Dife2"), amt("999")},
                                                 {QStringLiteral("KQ11_Dife3"), amt("999")},
                                                 {QStringLiteral("KQ11_Perc2"), amt(perc2)},
                                                 {QStringLiteral("KQ11_Perc3"), amt(perc3)}});
    // The same piece figures are used throughout, so "3" can come only from N2 and "2" only from
    // N1. In the two mixed rows the work order asked for exists but has no piece of its own, and
    // the result must be empty rather than a grade borrowed from the other spelling.
    const struct {
        const char *pezza; // the spelling the only piece is stored under
        const char *chiesta;
        const char *scelta;
    } casi[] = {
        {"2400400 ", "2400400 ", "3"},
        {"2400400 ", "2400400", ""},
        {"2400400", "2400400", "2"},
        {"2400400", "2400400 ", ""},
    };
    for (const auto &c : casi) {
        // Quotes both spellings in any failure message, since the blank that separates the cases
        // would otherwise be invisible.
        SCOPED_TRACE(std::string("'") + c.pezza + "' asked as '" + c.chiesta + "'");
        // Each case starts from empty work orders and pieces. Without this, the piece stored as
        // "2400400 " by the first case would still be there in the last one, which expects to find
        // none under that spelling. ASSERT ends the test if clearing fails, as later results would
        // mean nothing.
        ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ01_SCHEDE"), {}, conn()));
        ASSERT_TRUE(EseguiSql(QStringLiteral("DELETE FROM KQ02_PEZZE"), {}, conn()));
        // Both work orders are present in all the cases, and this is what makes the match strict:
        // with a single spelling stored, a piece under the other one is accepted, as the test with
        // codes followed by a blank shows.
        inserisci(QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2400400"}, {QStringLiteral("KQ01_NORMA"), "N1"}});
        inserisci(QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), "2400400 "}, {QStringLiteral("KQ01_NORMA"), "N2"}});
        inserisci(QStringLiteral("KQ02_PEZZE"), {{QStringLiteral("KQ02_COD_NUMERO_KQ01"), c.pezza},
                                                 {QStringLiteral("KQ02_COD_PROG"), 1},
                                                 {QStringLiteral("KQ02_MT_LORDI"), Amount(100)},
                                                 {QStringLiteral("KQ02_BONIFICO"), Amount(3)},
                                                 {QStringLiteral("KQ02_NUMDIFP"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFM"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFG"), Amount()},
                                                 {QStringLiteral("KQ02_NUMDIFS"), Amount()}});
        EXPECT_EQ(CalcolaSceltaPezza(QString::fromLatin1(c.chiesta), Amount(1)), QString::fromLatin1(c.scelta));
    }
}

// TEST_P bodies are only patterns: GoogleTest runs them once the suite is instantiated with
// parameters, so a new fixture in this file would need its own line here.
TZ_INSTANTIATE_DB_TEST(SceltaPezzaTest);
