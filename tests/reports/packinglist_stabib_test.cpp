// The stability packing list with lot totals on the small list of the
// layout tests: a lot is the run of consecutive pieces of one dye lot worked
// on one date.
#include "reports/packinglist/actplstabib.h"

#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

const QDate kGiorno1(2023, 3, 5), kGiorno2(2023, 3, 6), kGiorno3(2023, 3, 7);

// The small list's pieces, each worked on the day given (at the hour
// given, midnight when none), with their steam stability values.
std::vector<PezzoFixturePL> pezziStabiBPL(const std::vector<QDate> &giorni, const std::vector<int> &ore = {})
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    for (size_t i = 0; i < pezzi.size(); ++i) {
        const QTime ora = i < ore.size() ? QTime(ore[i], 15) : QTime(0, 0);
        pezzi[i].extra[u"KQ02_Data_LAV"_s] = QDateTime(giorni.at(i), ora);
        pezzi[i].extra[u"KQ02_test1"_s] = u"-1"_s;
        pezzi[i].extra[u"KQ02_test2"_s] = u"1"_s;
    }
    return pezzi;
}

EsecuzionePL esecuzioneStabiBPL()
{
    EsecuzionePL e(3);
    e.layout = std::make_unique<ActPLStabiB>();
    return e;
}

// The fixture's pieces: 2300045 B1 prog 1 (100 declared, 98 checked, P 1),
// B1 prog 2 (50, 50, M 1, G 1), B2 prog 3 (0, 30, P 2, C 1); 2300046A C1
// prog 1 (200, 190, G 2).
struct CasoLottoPL {
    const char *nome;
    std::vector<QDate> giorni;
    QStringList pezzi, dichiarati, controllati, difettiP;
    // The lot's grade lines, squeezed: always those of its whole dye lot.
    QStringList scelte;
    // The hour of each piece's working date; none: midnight.
    std::vector<int> ore = {};
};

TEST(PackingListStabiB, UnLottoPerBagnoEGiornoDiLavoro)
{
    const CasoLottoPL casi[] = {
        // One date per work order: the lots are the dye lots.
        {"stesso giorno", {kGiorno1, kGiorno1, kGiorno1, kGiorno2},
         {"2", "1", "1"}, {"150", "0", "200"}, {"148,00", "30,00", "190,00"}, {"1", "2", "0"},
         {"98,00|50,00|0,00", "30,00|0,00|0,00", "0,00|0,00|190,00"}},
        // The two pieces of B1 worked on two dates: two lots of B1.
        {"B1 in due giorni", {kGiorno1, kGiorno2, kGiorno2, kGiorno3},
         {"1", "1", "1", "1"}, {"100", "50", "0", "200"}, {"98,00", "50,00", "30,00", "190,00"}, {"1", "0", "2", "0"},
         {"98,00|50,00|0,00", "98,00|50,00|0,00", "30,00|0,00|0,00", "0,00|0,00|190,00"}},
        // The two pieces of B1 worked on one date at two hours: one lot.
        {"B1 in un giorno a due ore", {kGiorno1, kGiorno1, kGiorno1, kGiorno2},
         {"2", "1", "1"}, {"150", "0", "200"}, {"148,00", "30,00", "190,00"}, {"1", "2", "0"},
         {"98,00|50,00|0,00", "30,00|0,00|0,00", "0,00|0,00|190,00"}, {8, 11, 14, 9}},
    };
    for (const CasoLottoPL &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiBPL();
        e.esegui({}, {}, pezziStabiBPL(c.giorni, c.ore));
        EXPECT_EQ(e.t("Field329"), c.pezzi);
        EXPECT_EQ(e.t("TOT5"), c.dichiarati);
        EXPECT_EQ(e.t("Tot6"), c.controllati);
        EXPECT_EQ(e.t("Tot8"), c.difettiP);
        EXPECT_EQ(e.t("Field262"), QStringList(c.pezzi.size(), u"Tot.Partita"_s));
        QStringList scelte;
        for (const QString &t : e.t("txtTOTQ"))
            scelte << righePL(t);
        EXPECT_EQ(scelte, c.scelte);
    }
}

// A piece stored without a progressive is one of its lot's pieces: the
// lot's count under the dye lot counts it as the work order's and the
// list's do.
TEST(PackingListStabiB, PezzaSenzaProgressivoContataNelLotto)
{
    std::vector<PezzoFixturePL> pezzi = pezziStabiBPL({kGiorno1, kGiorno1, kGiorno1, kGiorno2});
    pezzi[1].extra[u"KQ02_COD_PROG"_s] = DbValue();
    EsecuzionePL e = esecuzioneStabiBPL();
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("Field329"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
}

// Two work orders, each on a page of its own; B1 split by its working dates
// into two lots; the list's totals at the foot of the last page.
TEST(PackingListStabiB, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneStabiBPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziStabiBPL({kGiorno1, kGiorno2, kGiorno2, kGiorno3}));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
    EXPECT_EQ(e.t("lbldato15s"), QStringList(4, u"-1"_s));
    // Lots: B1 on day 1 (98 checked, allowance 1,5), B1 on day 2 (50), B2
    // (30, 0,5), C1 (190, 2).
    EXPECT_EQ(e.t("Tot10"), (QStringList{"96,5", "50", "29,5", "188"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"1", "2", "3", "2"}));
    // Work orders: 150 / 200 declared, 178 / 190 checked.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    // The list: 368 checked against 350 declared, allowance 4.
    EXPECT_EQ(e.t("Field305"), QStringList{"Tot.PKL"});
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_TRUE(rpt::dump(doc).section(u"page 2 "_s, 1).contains(u"[GroupFooter1.Field305]"_s));

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_stabib.txt"_s), rpt::dump(doc)));
}

struct CasoCaptionLottoPL {
    const char *nome;
    int lingua;
    bool nonStandard;
    QString lotto, etichetteDispo;
};

// The lot caption: English, French and German name the dye lot with the
// standard grades; Italian, Spanish and every language with non-standard
// grades print "Tot.Partita". English labels the work order's grades with
// its three fixed lines also with non-standard grades.
TEST(PackingListStabiB, CaptionDelLottoEDelleScelte)
{
    const CasoCaptionLottoPL casi[] = {
        {"italiano", 0, false, u"Tot.Partita"_s, u"Q 1 \rQ 2 \rQ 3\rScarto"_s},
        {"inglese", 1, false, u"Tot. Shade"_s, u"T.Sh.q1\rT.Sh.q2\rT.Sh.q3"_s},
        {"spagnolo", 4, false, u"Tot.Partita"_s, u"Q 1 \rQ 2 \rQ 3\rScarto"_s},
        {"tedesco, scelte non standard", 3, true, u"Tot.Partita"_s, u"Q1\rQ2\rScarto"_s},
        {"inglese, scelte non standard", 1, true, u"Tot.Partita"_s, u"T.Sh.q1\rT.Sh.q2\rT.Sh.q3"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiBPL();
        if (c.nonStandard) {
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
        }
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziStabiBPL({kGiorno1, kGiorno1, kGiorno1, kGiorno2}));
        EXPECT_EQ(e.t("Field262"), QStringList(3, c.lotto));
        EXPECT_EQ(e.t("txttotqti").value(0), c.etichetteDispo);
        if (c.nonStandard) { // the figures keep one line per grade
            EXPECT_EQ(e.t("txttotqt").value(0).count(u'\r'), 2);
        }
    }
}

// "sc.1 = bon.0" of the reprint tab: the work order's grade-1 net equals
// its gross also with non-standard grades, whatever grade the last row had
// (2300045's last row is grade 2 here); the other tab's box does nothing.
TEST(PackingListStabiB, Scelta1SenzaBonificoNelleScelteNonStandard)
{
    struct Caso {
        const char *nome;
        CheckPL nobon;
        const char *netto1;
    } casi[] = {
        {"casella della ristampa", {0, 1}, "98,00"},
        {"casella dell'altra scheda", {1, 0}, "96,50"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiBPL();
        e.parametri.nobon1sc = c.nobon;
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
        std::vector<PezzoFixturePL> pezzi = pezziStabiBPL({kGiorno1, kGiorno1, kGiorno1, kGiorno2});
        pezzi[2].scelta = 2;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("txttotqtn").value(0).split(u'\r').value(0).trimmed(), c.netto1);
    }
}

// A work order whose rows fill the first page: its totals go to a page of
// their own, under its heading again, with the list's totals at the foot.
TEST(PackingListStabiB, PaginaDeiSoliTotaliConLaTestata)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 41; ++i) {
        pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        pezzi.back().extra[u"KQ02_Data_LAV"_s] = QDateTime(kGiorno1, QTime());
    }
    EsecuzionePL e = esecuzioneStabiBPL();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("LBLPEZZA").size(), 41);
    const QString pagina2 = rpt::dump(doc).section(u"page 2 "_s, 1);
    EXPECT_FALSE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GroupFooter1.Field305]"_s));
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
    EXPECT_EQ(e.t("Field329"), QStringList{"41"});
    EXPECT_EQ(e.t("dtot7"), QStringList{"41"}); // 4100 declared, 4059 checked
    EXPECT_EQ(e.t("ptot7b"), QStringList{"1"});
}

} // namespace
