/*
 * Pins down three small pieces of station logic without a form or a database: the words for piece
 * states, the piece number range of a year, and the texts a fresh StationState gives. The cases
 * share nothing, so each can be changed alone.
 */
#include "station/statostazione.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(StatoStazione, PieceStateWordsReadBackExactly)
{
    const std::pair<StatoPezza, const char *> casi[] = {
        {StatoPezza::Chiusa, "CHIUSA"}, {StatoPezza::Scarto, "SCARTO"}, {StatoPezza::Riapri, "RIAPRI"},
        {StatoPezza::Sospesa, "SOSPESA"}, {StatoPezza::Nuovo, "NUOVO"}, {StatoPezza::Nessuno, ""},
    };
    // Both directions are checked, so a state added on one side only would not read back. Nessuno
    // is the empty word and also the answer to an unknown one.
    for (const auto &[stato, parola] : casi) {
        EXPECT_EQ(parolaStatoPezza(stato), QString::fromLatin1(parola));
        EXPECT_EQ(statoPezzaDaParola(QString::fromLatin1(parola)), stato) << parola;
    }
    // Words are compared as written: another case or the frame's design
    // caption is no state.
    EXPECT_EQ(statoPezzaDaParola(QStringLiteral("chiusa")), StatoPezza::Nessuno);
    EXPECT_EQ(statoPezzaDaParola(QStringLiteral("frame di campi nascosti, per stampa su cartellino")),
              StatoPezza::Nessuno);
}

TEST(StatoStazione, YearlyPieceRangeFromTheLastTwoDigits)
{
    // The last two digits of the year times 100000000 give the minimum, and the maximum lies
    // 99999900 above it: 2024 gives 2400000000 to 2499999900. That exceeds a signed 32-bit
    // integer, hence qint64.
    const struct {
        int anno;
        qint64 min, max;
    } casi[] = {
        {2024, 2400000000LL, 2499999900LL},
        {2000, 0LL, 99999900LL},
        {2009, 900000000LL, 999999900LL},
        {2099, 9900000000LL, 9999999900LL},
    };
    for (const auto &c : casi) {
        const auto r = rangeAnnualePezze(c.anno);
        EXPECT_EQ(r.first, c.min) << c.anno;
        EXPECT_EQ(r.second, c.max) << c.anno;
    }
}

TEST(StatoStazione, BeforeStartUpHoldsTheOldCaptions)
{
    StationState s;
    EXPECT_FALSE(s.qvd());
    EXPECT_EQ(s.testoVisita(), u"no");
    EXPECT_EQ(s.testoNoUpdt(), u"NO");
    EXPECT_EQ(s.testoChiudi(), u"no");
    EXPECT_EQ(s.lblzero, u"nzero");
    EXPECT_EQ(s.FrmNascosto, StatoPezza::Nessuno);

    s.lblqvd = QStringLiteral("o"); // exact text: lower case is not Qvd
    EXPECT_FALSE(s.qvd());
    s.lblqvd = QStringLiteral("O");
    EXPECT_TRUE(s.qvd());
    s.visita = true;
    // The flag reads inverted: false gives "SI".
    s.NoUpdt = false;
    s.lblchiudi = QStringLiteral("D123");
    EXPECT_EQ(s.testoVisita(), u"visita");
    EXPECT_EQ(s.testoNoUpdt(), u"SI");
    EXPECT_EQ(s.testoChiudi(), u"D123");
}

} // namespace
} // namespace tz
