// The compact packing lists' totals where pieces carry no length or no
// weight: empty, never 0 as if summed, in every layout of the family.
#include "fixturecompattapl.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// No piece with a length: the work order's and the list's lengths print
// empty, in metres and in yards, never 0,0 as if summed (nor the 0 yards of
// nothing), nor an earlier text.
TEST(PackingListCompatto, LunghezzaSenzaMetriVuota)
{
    for (const char *flag : {"M", "Y"}) {
        SCOPED_TRACE(flag);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP");
        e.ritocca = [](ServiziPL &s) {
            s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(); };
        };
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o);
        EXPECT_EQ(e.t("dtot6"), QStringList());
        EXPECT_EQ(e.t("ptot6"), QStringList());
    }
}

// Weights no piece of a work order carries average to an empty cell, not 0.
TEST(PackingListCompatto, MediaSenzaPesiVuota)
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi[3].extra[u"KQ02_PESOMTQ"_s] = DbValue();
    pezzi[3].extra[u"KQ02_PESOMTL"_s] = DbValue();
    EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP");
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("Field313"), QStringList{"100"});
    EXPECT_EQ(e.t("Field312"), QStringList{"137"});
    EXPECT_EQ(e.t("Field315"), QStringList{"100"});
    EXPECT_EQ(e.t("Field314"), QStringList{"137"});

    for (auto &p : pezzi) {
        p.extra[u"KQ02_PESOMTQ"_s] = DbValue();
        p.extra[u"KQ02_PESOMTL"_s] = DbValue();
    }
    EsecuzioneCompattaPL v = esecuzioneCompattaPL("actPLDorvaP");
    v.esegui({}, {}, pezzi);
    for (const char *n : {"Field312", "Field313", "Field314", "Field315"})
        EXPECT_TRUE(v.t(QString::fromLatin1(n)).isEmpty()) << n;
}

// A dye lot none of whose pieces has a length prints no length total, as
// its work order's would, in yards too, never 0,0 as if summed; the
// lots with lengths keep theirs. Every compact layout.
TEST(PackingListCompatto, BagnoSenzaLunghezzeVuoto)
{
    const struct {
        const char *flag;
        QStringList lotti;
    } unita[] = {{"M", {"148,0", "190,0"}}, {"Y", {"161,93", "207,88"}}};
    for (const char *nome : {"actPLDorvaP", "actPLDorvaPC", "actPLDorvaPNet", "actPLDorvaPN", "actPLDorvaPS",
                             "actPLDorvaPSN"})
        for (const auto &u : unita) {
            SCOPED_TRACE(std::string(nome) + " " + u.flag);
            EsecuzioneCompattaPL e = esecuzioneCompattaPL(nome);
        ASSERT_NE(e.layout, nullptr);
            ASSERT_NE(e.layout, nullptr);
            // The second lot of the first work order, B2, has one piece.
            std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
            pezzi[2].extra[u"KQ02_MT_LORDI"_s] = DbValue();
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(u.flag);
            e.esegui({}, o, pezzi);
            EXPECT_EQ(e.t("Tot6"), u.lotti);
        }
}

// Weights no piece of a group carries sum to an empty total, not 0,00 as if
// weighed: the second work order's C1 and the first one's B2 left
// unweighed. The net-weight list nets nothing there either.
TEST(PackingListCompatto, PesiSenzaPezzePesateVuoti)
{
    for (const char *nome : {"actPLDorvaP", "actPLDorvaPC", "actPLDorvaPNet", "actPLDorvaPN", "actPLDorvaPS",
                             "actPLDorvaPSN"}) {
        SCOPED_TRACE(nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(nome);
        ASSERT_NE(e.layout, nullptr);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        for (size_t i : {size_t(2), size_t(3)})
            pezzi[i].extra[u"KQ02_PESO_NETTO"_s] = DbValue();
        e.esegui({}, {}, pezzi);
        const bool netto = qstrcmp(nome, "actPLDorvaPNet") == 0;
        const bool pn = qstrcmp(nome, "actPLDorvaPN") == 0;
        EXPECT_EQ(e.t("tot15"), QStringList{"20,00"});
        EXPECT_EQ(e.t("dtot15"), QStringList{pn ? u"20"_s : u"20,00"_s});
        EXPECT_EQ(e.t("ptot15"), QStringList{"20,00"});
        if (netto) {
            EXPECT_EQ(e.t("Field330"), QStringList{"19,60"});
            EXPECT_EQ(e.t("Field331"), QStringList{"19,60"});
        }
    }
}

// The pieces a work order's and the list's totals count are the rows they
// print: a piece stored without a progressive is one of them, not left out
// of the count as a value missing. Every compact layout.
TEST(PackingListCompatto, PezzeContateSenzaProgressivo)
{
    for (const char *nome : {"actPLDorvaP", "actPLDorvaPC", "actPLDorvaPNet", "actPLDorvaPN", "actPLDorvaPS",
                             "actPLDorvaPSN"}) {
        SCOPED_TRACE(nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(nome);
        ASSERT_NE(e.layout, nullptr);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi[1].extra[u"KQ02_COD_PROG"_s] = DbValue();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
        EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    }
}

} // namespace
