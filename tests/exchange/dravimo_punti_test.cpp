// The four-point scale of the Dravimo layouts: the points written for each
// defect of a piece, in order of start metre, and the metre count it leaves.
#include "exchange/export/scrittori_dravimo.h"

#include <gtest/gtest.h>
#include <vector>

namespace tz::test {
namespace {

struct XfDifetto {
    const char *da;
    const char *a;
    const char *dimensione;
    int punti; // written
};

struct XfCasoPunti {
    const char *nome;
    std::vector<XfDifetto> difetti;
    int64_t metro;  // counted metre afterwards
    int puntiMetro; // its points
};

Amount xfAmt(const char *s)
{
    return *Amount::fromDecimalString(QString::fromLatin1(s));
}

class PuntiDifetto : public testing::TestWithParam<XfCasoPunti> {};

TEST_P(PuntiDifetto, WritesEachDefectsPointsAndKeepsTheMetreCount)
{
    esportazione::PuntiPezza stato;
    int i = 0;
    for (const XfDifetto &d : GetParam().difetti) {
        EXPECT_EQ(esportazione::puntiDifetto(stato, xfAmt(d.da), xfAmt(d.a), QString::fromLatin1(d.dimensione)),
                  d.punti)
            << "defect " << i;
        ++i;
    }
    EXPECT_EQ(stato.metro, GetParam().metro);
    EXPECT_EQ(stato.punti, GetParam().puntiMetro);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PuntiDifetto,
    testing::Values(
        // Sizes of point defects, each in a metre of its own.
        XfCasoPunti{"sizes", {{"1", "1", "P", 1}, {"2", "2", "M", 2}, {"3", "3", "G", 3}, {"4", "4", "K", 4},
                              {"5", "5", "", 4}, {"6", "6", "+", 4}}, 6, 4},
        // Sizes stored in small letters score as their capitals.
        XfCasoPunti{"sizes in small letters", {{"1", "1", "p", 1}, {"2", "2", "m", 2}, {"3", "3", "g", 3}}, 3, 3},
        // Three point defects in one metre fill it to 4 exactly.
        XfCasoPunti{"metre filled", {{"14.2", "14.2", "P", 1}, {"14.3", "14.3", "M", 2}, {"14.4", "14.4", "P", 1}},
                    14, 4},
        // A metre never passes 4: the second defect writes what still fits,
        // the third nothing; an earlier metre gets nothing.
        XfCasoPunti{"metre overflows", {{"5.3", "5.3", "M", 2}, {"5.4", "5.4", "G", 2}, {"5.45", "5.45", "P", 0},
                                        {"4", "4", "G", 0}}, 5, 4},
        // A running defect scores 4 per metre spanned (7 to 10); a point
        // inside it nothing; the next one starting in its end metre loses
        // the 4 points that metre holds.
        XfCasoPunti{"running", {{"7.0", "9.6", "M", 16}, {"8.0", "8.0", "P", 0}, {"10.2", "12.0", "M", 8}}, 12, 4},
        // Starting before the counted metre: the metres already counted, that
        // one included, are taken off (11 to 13 of 11 to 15), never below 0;
        // a stretch reaching beyond stays counted.
        XfCasoPunti{"overlap", {{"10.2", "12.7", "M", 16}, {"11.0", "11.0", "P", 0}, {"11", "15", "M", 8},
                                {"12", "13", "G", 0}}, 15, 4},
        // Metres rounded halves to even: 4.5 is metre 4, 5.5 metre 6.
        XfCasoPunti{"halves to even", {{"4.5", "5.5", "G", 12}, {"6.4", "6.4", "P", 0}}, 6, 4},
        // A hundredth apart is a running defect.
        XfCasoPunti{"hundredth apart", {{"3.00", "3.01", "P", 4}}, 3, 4},
        // A point defect in the running defect's end metre after it.
        XfCasoPunti{"point after running", {{"1", "2", "M", 8}, {"3", "3", "P", 1}, {"3.2", "3.2", "G", 3}}, 3,
                    4}),
    [](const testing::TestParamInfo<XfCasoPunti> &i) {
        std::string n = i.param.nome;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

} // namespace
} // namespace tz::test
