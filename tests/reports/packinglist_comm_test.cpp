// The commercial packing list's figures on the small list of the layout
// tests, with commercial metres and comments on its pieces: allowances,
// nets, totals and differences, in metres and in yards (its headings,
// captions and columns: packinglist_comm_testate_test.cpp).
#include "packinglistcommtest.h"

using namespace fixturepl;
using namespace Qt::StringLiterals;
using namespace tz::reports::packinglistcommtest;

namespace {

// Allowance is gross less commercial metres, so the net column shows the
// commercial metres: 98-95 = 3, 50-50 = 0, 30-27,5 = 2,5, 190-186 = 4.
TEST(PackingListComm, BonificoELordiMenoCommerciali)
{
    EsecuzionePL e = esecuzioneCommPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziCommPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("lbldato17"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"3,00", "0,00", "2,50", "4,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("Field322").value(0), "Metri commerciali");
    // Shown only for "commerciale + note".
    EXPECT_TRUE(e.t("fldNote").isEmpty());

    // Dye lots B1 (95 + 50), B2 (27,5), C1 (186): their allowance is the
    // recorded one (1,5 + 0, 0,5, 2).
    EXPECT_EQ(e.t("Field323"), (QStringList{"145,00", "27,50", "186,00"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    // Work orders: gross 178 and 190 less commercial 172,5 and 186.
    EXPECT_EQ(e.t("Field324"), (QStringList{"172,5", "186"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"5,50", "4,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"172,5", "186"}));
    // The list: 368 gross, 358,5 commercial.
    EXPECT_EQ(e.t("Field325"), QStringList{"358,5"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"9,50"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"358,50"});
    // Grade blocks: gross and commercial metres of grades 1 to 3.
    EXPECT_EQ(e.t("txtTOTQn").value(0).split(u'\r').join(u'|').simplified(), "95,00| 50,00| 0,00");

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_comm.txt")),
                                      rpt::dump(doc)));
}

// An allowance of a thousand metres or more prints with its grouping, and
// the net still subtracts all of it.
TEST(PackingListComm, BonificoConIlSeparatoreDelleMigliaia)
{
    const struct {
        double lordi, commerciali;
        const char *bonifico, *netto, *dtot9, *dtot10;
    } casi[] = {
        {2000, 500, "1.500,00", "500", "1.500,00", "500"},
        {1250.5, 0, "1.250,50", "0", "1.250,50", "0"},
        {999, 998, "1,00", "998", "1,00", "998"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.bonifico);
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 2, 0, c.lordi, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        pezzi[0].commerciali = c.commerciali;
        EsecuzionePL e = esecuzioneCommPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato15"), QStringList{QString::fromLatin1(c.bonifico)});
        EXPECT_EQ(e.t("lbldato18"), QStringList{QString::fromLatin1(c.netto)});
        EXPECT_EQ(e.t("dtot9"), QStringList{QString::fromLatin1(c.dtot9)});
        EXPECT_EQ(e.t("dtot10"), QStringList{QString::fromLatin1(c.dtot10)});
    }
}

// A piece without gross metres has no allowance to print: 0 less its
// commercial metres is no allowance of minus its commercial metres, in
// metres or in yards, neither on its row nor in the work order's and the
// list's allowance totals; its dye lot still adds the recorded one. The
// first piece: 98 gross, 95 commercial, 1,5 recorded; the second: no gross,
// 50 commercial.
TEST(PackingListComm, BonificoSenzaLordi)
{
    const struct {
        const char *unita;
        QStringList commerciali, bonifico;
        const char *tot9, *dtot9, *dtot10, *ptot9, *ptot10;
    } casi[] = {
        {"M", {"95", "50"}, {"3,00"}, "1,50", "3,00", "95", "3,00", "95,00"},
        {"Y", {"103,94", "54,7"}, {"3,28"}, "1,64", "3,28", "103,94", "3,28", "103,94"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        std::vector<PezzoFixturePL> pezzi = pezziCommPL();
        pezzi.resize(2);
        pezzi[1].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        EsecuzionePL e = esecuzioneCommPL();
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato17"), c.commerciali);
        EXPECT_EQ(e.t("lbldato15"), c.bonifico);
        EXPECT_EQ(e.t("Tot9"), QStringList{QString::fromLatin1(c.tot9)});
        EXPECT_EQ(e.t("dtot9"), QStringList{QString::fromLatin1(c.dtot9)});
        EXPECT_EQ(e.t("dtot10"), QStringList{QString::fromLatin1(c.dtot10)});
        EXPECT_EQ(e.t("ptot9"), QStringList{QString::fromLatin1(c.ptot9)});
        EXPECT_EQ(e.t("ptot10"), QStringList{QString::fromLatin1(c.ptot10)});
    }
}

// In yards the allowance is worked out from the converted lengths:
// 98 m = 107,22 yd, 95 m = 103,94 yd.
TEST(PackingListComm, BonificoInYarde)
{
    EsecuzionePL e = esecuzioneCommPL();
    OpzioniFixturePL o;
    o.flag2 = QStringLiteral("Y");
    e.esegui({}, o, pezziCommPL());
    EXPECT_EQ(e.t("lbldato17").value(0), "103,94");
    EXPECT_EQ(e.t("lbldato15").value(0), "3,28");
    EXPECT_EQ(e.t("lbldato18").value(0), "103,94");
}

// The work order's unit flag as the station and the labels read it: "Y"
// with the blank after it a fixed-width column or an importer leaves is
// yards all the same; any other flag, a small "y" too, metres. Both lists,
// rows and the list's gross total alike.
TEST(PackingListComm, FlagYardeDellaDisposizione)
{
    const struct {
        const char *flag;
        const char *lordo, *totale, *didascalia;
    } casi[] = {
        {"Y", "107,22", "402,63", "yds"},
        {"Y ", "107,22", "402,63", "yds"},
        {"y", "98,00", "368,00", "mt"},
        {"M", "98,00", "368,00", "mt"},
        {"", "98,00", "368,00", "mt"},
    };
    for (const bool commerciale : {true, false})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(commerciale ? "commerciale [" : "per ordine [") + c.flag + "]");
            EsecuzionePL e;
            if (commerciale)
                e.layout = std::make_unique<ActPLDorvaComm>();
            else
                e.layout = std::make_unique<ActPLDorvaTalima>();
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.flag);
            e.esegui({}, o, pezziCommPL());
            EXPECT_EQ(e.t("lbldato7").value(0), c.lordo);
            EXPECT_EQ(e.t("TotMtPKL"), QStringList{c.totale});
            EXPECT_EQ(e.t("Field198").value(0), c.didascalia);
        }
}

// In yards an empty declared length, allowance or commercial length prints
// 0, the converted empty text (in the cell's format), in both lists, and
// the row works on that 0: no difference without a declared length, the
// net the gross less no allowance.
TEST(PackingListComm, LunghezzeVuoteInYarde)
{
    const struct {
        bool commerciale;
        std::vector<const char *> vuote; // columns of the one piece left empty
        std::map<QString, QString> attese;
    } casi[] = {
        {true, {"KQ02_MT_DICHIAR", "KQ02_MTCOMME"},
         {{"lbldato6", "0"}, {"lbldato17", "0"}, {"lbldato15", "107,22"}, {"lbldato8", ""}}},
        {false, {"KQ02_MT_DICHIAR", "KQ02_BONIFICO", "KQ02_BONCONC", "BONRIC"},
         {{"lbldato6", "0"}, {"lbldato15", "0,00"}, {"lbldato16", "0"}, {"lbldato17", "0"}, {"lbldato18", "107,22"},
          {"lbldato8", ""}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.commerciale ? "commerciale " : "per ordine ") + c.vuote.front());
        EsecuzionePL e;
        std::vector<PezzoFixturePL> pezzi;
        if (c.commerciale) {
            e.layout = std::make_unique<ActPLDorvaComm>();
            pezzi = pezziCommPL();
        } else {
            e.layout = std::make_unique<ActPLDorvaTalima>();
            pezzi = pezziCommPL();
            pezzi[0].extra = {{u"KQ02_BONCONC"_s, amountPL(1)}, {u"BONRIC"_s, amountPL(0.5)}};
        }
        pezzi.resize(1);
        for (const char *n : c.vuote)
            pezzi[0].extra[QString::fromLatin1(n)] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        for (const auto &[campo, atteso] : c.attese)
            EXPECT_EQ(e.t(campo).value(0), atteso) << campo.toStdString();
    }
}

// [PL] PL "PR": the totals take the received metres (300 per work order)
// as declared, and the rows keep their commercial metres.
TEST(PackingListComm, VarianteConsegnatoConIMetriCommerciali)
{
    EsecuzionePL e = esecuzioneCommPL();
    e.esegui({{"PL/PL", "PR"}}, {}, pezziCommPL());
    EXPECT_EQ(e.t("lbldato17"), (QStringList{"95", "50", "27,5", "186"}));
    EXPECT_EQ(e.t("Field321"), (QStringList{"Tot.Dic.", "Tot.Dic."}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"122", "110"}));
    EXPECT_EQ(e.t("ptot5"), QStringList{"600,00"});
    EXPECT_TRUE(e.t("flbmbon").isEmpty());

    // In yards the received metres are gathered in metres and converted
    // once: 600 m are 656,46 yd, the list's difference 232 m 253,83 yd.
    EsecuzionePL y = esecuzioneCommPL();
    OpzioniFixturePL oy;
    oy.flag2 = u"Y"_s;
    y.esegui({{"PL/PL", "PR"}}, oy, pezziCommPL());
    EXPECT_EQ(y.t("ptot5"), QStringList{"656,46"});
    EXPECT_EQ(y.t("ptot7"), QStringList{"253,83"});
    EXPECT_EQ(y.t("ptot7b"), QStringList{"38,67"});
    // The difference turned round counts against the received metres too.
    EsecuzionePL inv = esecuzioneCommPL();
    inv.esegui({{"PL/PL", "PR"}, {"PL/DIFMT", "INV"}}, {}, pezziCommPL());
    EXPECT_EQ(inv.t("dtot7"), (QStringList{"-122", "-110"}));
    EXPECT_EQ(inv.t("ptot7"), QStringList{"-232"});
}

// [PL] PL "PR" with a work order that records no received metres: it
// received no 0 metres, so it prints no difference against them, in metres
// or in yards, rather than its whole gross as missing; the work order with
// its 300 received keeps its own. The list knows the received metres of
// only one of its work orders: no received total, no difference against
// the gross of both.
TEST(PackingListComm, VarianteConsegnatoSenzaMetriConsegnati)
{
    const struct {
        const char *unita;
        QStringList dtot7, dtot7b; // of the two work orders, as drawn
    } casi[] = {
        {"M", {"122"}, {"40,67"}},
        {"Y", {"133,48"}, {"40,67"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        std::vector<PezzoFixturePL> pezzi = pezziCommPL();
        pezzi[3].extra[u"KQ01_MT_CARICO"_s] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        EsecuzionePL e = esecuzioneCommPL();
        e.esegui({{"PL/PL", "PR"}}, o, pezzi);
        // An empty cell draws nothing: the second work order's are absent.
        EXPECT_EQ(e.t("dtot7"), c.dtot7);
        EXPECT_EQ(e.t("dtot7b"), c.dtot7b);
        for (const char *n : {"ptot5", "ptot7", "ptot7b"})
            EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    }
}

// "sc.1 = bon.0": a grade-1 piece prints no allowance and its gross as net,
// and adds nothing to its dye lot's recorded allowance.
TEST(PackingListComm, Scelta1SenzaBonifico)
{
    EsecuzionePL e = esecuzioneCommPL();
    e.parametri.nobon1sc = {1, 0};
    e.esegui({}, {}, pezziCommPL());
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"0,00", "0,00", "0,00", "4,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"98", "50", "30", "186"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"0,00", "0,00", "2,00"}));
    // The dye lots' net metres are their commercial metres, 95 + 50, 27,5
    // and 186, as the work orders' are, whatever allowance the rows print.
    EXPECT_EQ(e.t("Tot10"), (QStringList{"145", "27,5", "186"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"172,5", "186"}));
}

// "sc.1 = bon.0": a grade-1 piece's counts print 0 and add nothing to its
// dye lot's, so its defect total is 0, or its general defects when they
// count, or its points in points mode; the other grades keep their own.
TEST(PackingListComm, Scelta1SenzaBonificoTotaleDifetti)
{
    const struct {
        const char *caso;
        int generali;
        const char *punti;
        QStringList totali; // lbldato14 of the four pieces (grades 1, 2, 1, 3)
    } casi[] = {
        {"conteggi azzerati", 0, "", {"0", "2", "0", "2"}},
        {"difetti generici", 1, "", {"2", "2", "1", "6"}},
        {"punti", 0, "PUNTI", {"12", "12", "12", "12"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EsecuzionePL e = esecuzioneCommPL();
        e.parametri.nobon1sc = {1, 0};
        e.parametri.chkDifGen = {c.generali, 0};
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        OpzioniFixturePL o;
        o.punti = qint64(12);
        e.esegui({}, o, pezziCommPL());
        EXPECT_EQ(e.t("lbldato14"), c.totali);
        // Dye lots B1, B2, C1: their P counts came only from grade-1 pieces.
        EXPECT_EQ(e.t("Tot8"), (QStringList{"0", "0", "0"}));
        EXPECT_EQ(e.t("Tot8c"), (QStringList{"1", "0", "2"}));
    }
}

// A defect count the piece never recorded is no count of 0: the commercial
// list and the list by customer order print no defect total for that row
// (nor its rate per 100 metres), never the other sizes' sum as if it were
// the piece's; a row with every count prints their sum.
TEST(PackingListComm, TotaleDifettiConUnConteggioMancante)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        bool conteggioMancante;
        QStringList totali, perCento;
    } casi[] = {
        {"commerciale", [] { return std::make_unique<ActPLDorvaComm>(); }, true, {"1", "3", "2"}, {"1", "10", "1"}},
        {"per ordine", [] { return std::make_unique<ActPLDorvaTalima>(); }, true, {"1", "3", "2"}, {"1", "10", "1"}},
        {"commerciale, conteggi presenti", [] { return std::make_unique<ActPLDorvaComm>(); }, false,
         {"1", "2", "3", "2"}, {"1", "4", "10", "1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e;
        e.layout = c.layout();
        std::vector<PezzoFixturePL> pezzi = pezziCommPL();
        if (c.conteggioMancante) {
            pezzi[1].extra[u"KQ02_NUMDIFM"_s] = DbValue();
            pezzi[1].generali = 7;
        }
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato14"), c.totali);
        EXPECT_EQ(e.t("lbldato14b"), c.perCento);
    }
}

// A piece without gross metres (the second, 50 declared) is none short: the
// differences of its dye lot, work order and list are those of the pieces
// measured, as its row prints none, in metres and in yards alike.
TEST(PackingListComm, DifferenzeSenzaLePezzeNonMisurate)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        const char *unita;
        std::map<QString, QStringList> attese;
    } casi[] = {
        {"per ordine", [] { return std::make_unique<ActPLDorvaTalima>(); }, "M",
         {{"Tot7", {"2", "10"}}, {"Tot7b", {"2", "5"}}, {"dtot7", {"-28", "10"}}, {"dtot7b", {"-28", "5"}},
          {"ptot7", {"-18"}}, {"ptot7b", {"-6"}}, {"Tot10", {"96,5", "29,5", "188"}}, {"dtot10", {"126", "188"}},
          {"ptot10", {"314,00"}}}},
        {"per ordine", [] { return std::make_unique<ActPLDorvaTalima>(); }, "Y",
         {{"Tot7", {"2,19", "10,94"}}, {"dtot7", {"-30,63", "10,94"}}, {"ptot7", {"-19,69"}}, {"ptot7b", {"-6"}}}},
        // The nets are the commercial metres of the pieces measured.
        {"commerciale", [] { return std::make_unique<ActPLDorvaComm>(); }, "M",
         {{"Tot7", {"2", "10"}}, {"Tot7b", {"2", "5"}}, {"dtot7", {"-28", "10"}}, {"dtot7b", {"-28", "5"}},
          {"ptot7", {"-18"}}, {"ptot7b", {"-6"}}, {"Tot10", {"95", "27,5", "186"}}, {"dtot10", {"122,5", "186"}},
          {"ptot10", {"308,50"}}}},
        {"commerciale", [] { return std::make_unique<ActPLDorvaComm>(); }, "Y",
         {{"Tot7", {"2,19", "10,94"}}, {"dtot7", {"-30,63", "10,94"}}, {"ptot7", {"-19,69"}}, {"ptot7b", {"-6"}},
          {"dtot10", {"134,03", "203,5"}}, {"ptot10", {"337,53"}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.unita);
        EsecuzionePL e;
        e.layout = c.layout();
        std::vector<PezzoFixturePL> pezzi = pezziCommPL();
        pezzi[1].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        // Its allowance comes off no length.
        pezzi[1].bonifico = 1;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, pezzi);
        for (const auto &[campo, attesi] : c.attese)
            EXPECT_EQ(e.t(campo), attesi) << campo.toStdString();
    }
}

// "sc.1 = bon.0" in the work order's grade block: the standard block's
// second column holds the commercial metres, which the option leaves as
// they are; with the customer's own grades grade 1 nets its gross.
TEST(PackingListComm, Scelta1SenzaBonificoNelBloccoScelte)
{
    const struct {
        const char *caso;
        bool personali;
        const char *primaNetta; // first line of txttotqtn: 2300045, grade 1 of 128 m, 122,5 commercial
    } casi[] = {{"scelte standard", false, "122,50"}, {"scelte del cliente", true, "128,00"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        EsecuzionePL e = esecuzioneCommPL();
        e.parametri.nobon1sc = {1, 0};
        if (c.personali) {
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        }
        e.esegui({}, {}, pezziCommPL());
        const QStringList netti = e.t("txttotqtn");
        ASSERT_FALSE(netti.isEmpty());
        EXPECT_EQ(righePL(netti[0]).section(u'|', 0, 0), QString::fromUtf8(c.primaNetta));
    }
}

} // namespace
namespace {

// A list of 1000 gross and 970 commercial metres: allowance 30 and net 970;
// in yards every list figure is the converted number's plain text, also
// the gross total laid out with grouping, in this list as in the standard
// and "standard + note" ones.
TEST(PackingListComm, TotaliDellaListaInYardeSenzaSeparatori)
{
    const std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 1000, 0, 0, 0, 0, 0, 30, 0, 0, 0, 970}};
    {
        EsecuzionePL e = esecuzioneCommPL();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1.000,00"});
        EXPECT_EQ(e.t("ptot9"), QStringList{"30,00"});
        EXPECT_EQ(e.t("ptot10"), QStringList{"970,00"});
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EsecuzionePL e = k == 0 ? esecuzioneCommPL() : EsecuzionePL();
        if (k == 2)
            e.layout = std::make_unique<ActPLDorvaN>();
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1094,09"});
        EXPECT_EQ(e.t("dtot6"), QStringList{"1094,09"});
        EXPECT_EQ(e.t("Tot6"), QStringList{"1094,09"});
        if (k == 0) {
            // The dye lot's and the work order's commercial totals too.
            EXPECT_EQ(e.t("Field323"), QStringList{"1061,27"});
            EXPECT_EQ(e.t("Field324"), QStringList{"1061,27"});
            EXPECT_EQ(e.t("Field325"), QStringList{"1061,27"});
            EXPECT_EQ(e.t("ptot9"), QStringList{"32,82"});
            EXPECT_EQ(e.t("ptot10"), QStringList{"1061,27"});
        }
    }
}

// The customer's own grades in the dye lot's footer: every grade with
// metres listed in ascending order, its lines growing with more than three
// of them and the band with more than three that have a metre or more
// (rounded, a half to the even metre).
TEST(PackingListComm, ScelteNonStandardDelBagno)
{
    const struct {
        const char *nome;
        std::vector<std::pair<int, double>> scelte; // grade, gross metres
        const char *etichette;
        int altezza, banda; // 0: as laid out
    } casi[] = {
        {"scelte 1, 2, 7 e 12", {{1, 10}, {2, 10}, {7, 10}, {12, 10}}, "t.bgn.q1|t.bgn.q2|t.bgn.q7|t.bgn.q12|", 708, 910},
        {"scelte 1 e 3", {{1, 10}, {3, 10}}, "t.bgn.q1|t.bgn.q3|", 0, 0},
        {"la quarta di 0,4 m elencata, la banda come disegnata", {{1, 10}, {2, 10}, {3, 10}, {5, 0.4}},
         "t.bgn.q1|t.bgn.q2|t.bgn.q3|t.bgn.q5|", 708, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi;
        int prog = 0;
        for (const auto &[scelta, lordi] : c.scelte)
            pezzi.push_back({"2300045", "B1", ++prog, scelta, 0, lordi, 0, 0, 0, 0, 0, 0, 0, 0, 0, lordi});
        EsecuzionePL e = esecuzioneCommPL();
        std::map<QString, int> altezzeDisegno;
        for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
            altezzeDisegno[QString::fromLatin1(n)] = e.layout->get(QString::fromLatin1(n)).rect.height;
        const int bandaDisegno = e.layout->sectionNamed(u"grpBagnoFooter"_s).height;
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(righePL(e.t("txttotqi").value(0)), QString::fromUtf8(c.etichette));
        for (const auto &[n, disegno] : altezzeDisegno)
            EXPECT_EQ(e.layout->get(n).rect.height, c.altezza ? c.altezza : disegno) << n.toStdString();
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, c.banda ? c.banda : bandaDisegno);
    }
}

// The work order's footer of one work order, in the commercial list and in
// the list by order: the declared total falls back on the received metres,
// the difference is none without either (in yards the empty text
// converted), the commercial list's allowance is gross less commercial
// metres, the list by order's the engine's sum of the pieces' allowances,
// and the weights average the weighed pieces, a half to the even gram.
TEST(PackingListComm, PiedeDellaDispoDiUnaDisposizione)
{
    struct Caso {
        const char *nome;
        bool commerciale;
        std::vector<PezzoFixturePL> pezzi;
        DbValue consegnati;
        QString flag2;
        std::map<QString, QString> attesi;
    };
    const auto pezza = [](int prog, double dichiarati, double lordi, double bonifico, double commerciali, int mtq) {
        PezzoFixturePL p{"2300045", "B1", prog, 1, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, mtq ? 5.0 : 0.0, mtq, 0};
        p.commerciali = commerciali;
        return p;
    };
    const std::vector<PezzoFixturePL> mille = {pezza(1, 0, 1000, 10, 985.5, 0)};
    const Caso casi[] = {
        {"senza dichiarati, 1234,567 consegnati",
         true,
         {pezza(1, 0, 1200, 0, 1200, 0)},
         DbValue(amountPL(1234.567)),
         u"M"_s,
         {{"dtot5", "1234,57"}, {"dtot7", "34,57"}, {"dtot7b", "2,8"}}},
        {"senza dichiarati né consegnati",
         true,
         mille,
         DbValue(),
         u"M"_s,
         {{"dtot5", "0"}, {"dtot7", ""}, {"dtot7b", ""}}},
        {"senza dichiarati né consegnati in yarde", true, mille, DbValue(), u"Y"_s, {{"dtot7", ""}, {"dtot7b", ""}}},
        {"lordi 1000, commerciali 985,5",
         true,
         mille,
         DbValue(amountPL(300)),
         u"M"_s,
         {{"dtot9", "14,50"}, {"dtot10", "985,5"}}},
        {"pesate di 180 e 185 g/mq",
         true,
         {pezza(1, 10, 10, 0, 10, 180), pezza(2, 10, 10, 0, 10, 185)},
         DbValue(amountPL(300)),
         u"M"_s,
         {{"Field313", "182"}}},
        {"nessuna pesata", true, mille, DbValue(amountPL(300)), u"M"_s, {{"Field313", ""}}},
        {"per ordine: bonifici 1,5, 0 e 2,25 su 300",
         false,
         {pezza(1, 100, 100, 1.5, 0, 0), pezza(2, 100, 100, 0, 0, 0), pezza(3, 100, 100, 2.25, 0, 0)},
         DbValue(amountPL(300)),
         u"M"_s,
         {{"dtot9", "3,75"}, {"dtot10", "296,25"}}},
        {"per ordine: senza dichiarati, 1234,567 consegnati",
         false,
         {pezza(1, 0, 1200, 0, 0, 0)},
         DbValue(amountPL(1234.567)),
         u"M"_s,
         {{"dtot5", "1234,57"}, {"dtot7", "34,57"}, {"dtot7b", "2,8"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e;
        if (c.commerciale)
            e.layout = std::make_unique<ActPLDorvaComm>();
        else
            e.layout = std::make_unique<ActPLDorvaTalima>();
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        o.extra[u"KQ01_MT_CARICO"_s] = c.consegnati;
        e.esegui({}, o, c.pezzi);
        for (const auto &[controllo, atteso] : c.attesi)
            EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
    }
}

} // namespace

// Totals of a column none of the group's pieces holds are no 0: a dye lot
// none of whose pieces holds gross metres has no net total, a work order
// or a list none of whose pieces does has no allowance total, pieces none
// of which declares a length have no declared total; in metres or in
// yards, 0 is no figure their rows hold.
TEST(PackingListComm, TotaliDiUnaColonnaVuota)
{
    const struct {
        const char *colonna, *unita;
        std::map<QString, QString> attese;
    } casi[] = {
        // No piece measured: no net at any level, not the nets the pieces
        // stored.
        {"KQ02_MT_LORDI", "M",
         {{"Tot10", ""}, {"Field323", "145,00"}, {"dtot9", ""}, {"dtot10", ""}, {"ptot9", ""}, {"ptot10", ""},
          {"Field325", "145"}}},
        {"KQ02_MT_LORDI", "Y",
         {{"Tot10", ""}, {"Field323", "158,64"}, {"dtot9", ""}, {"dtot10", ""}, {"ptot9", ""}, {"ptot10", ""},
          {"Field325", "158,64"}}},
        // The work order's declared total stands in with its received metres.
        {"KQ02_MT_DICHIAR", "M", {{"TOT5", ""}, {"Tot7", ""}, {"dtot5", "300"}, {"ptot5", ""}, {"ptot7", ""}}},
        {"KQ02_MT_DICHIAR", "Y", {{"TOT5", ""}, {"Tot7", ""}, {"dtot5", "328,23"}, {"ptot5", ""}, {"ptot7", ""}}},
        // The dye lot's allowance total is the recorded allowances'.
        {"KQ02_BONIFICO", "M", {{"Tot9", ""}, {"Tot10", "145"}, {"dtot9", "3,00"}}},
        {"KQ02_BONIFICO", "Y", {{"Tot9", ""}, {"Tot10", "158,64"}, {"dtot9", "3,28"}}},
        // No commercial metres: no commercial totals; the allowance is the
        // gross whole, as on the rows.
        {"KQ02_MTCOMME", "M", {{"Field323", ""}, {"Field324", ""}, {"Field325", ""}, {"dtot9", "148,00"}}},
        {"KQ02_MTCOMME", "Y", {{"Field323", ""}, {"Field324", ""}, {"Field325", ""}, {"dtot9", "161,93"}}},
        // No piece weighed: no net weight.
        {"KQ02_PESO_NETTO", "M", {{"tot15", ""}, {"dtot15", ""}, {"ptot15", ""}}},
        // No piece carries its weight per metre: no average of 0 g/m.
        {"KQ02_PESOMTL", "M", {{"Field312", ""}, {"Field313", "150"}}},
        // No piece counted by a size: no total of that size; the others and
        // the defect total stand as summed.
        {"KQ02_NUMDIFP", "M",
         {{"Tot8", ""}, {"Tot8b", "1"}, {"Tot8e", "2"}, {"dtot8", ""}, {"dtot8e", "2"}, {"ptot8", ""}, {"ptot8e", "2"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + c.unita);
        std::vector<PezzoFixturePL> pezzi = pezziCommPL();
        pezzi.resize(2);
        for (PezzoFixturePL &p : pezzi)
            p.extra[QString::fromLatin1(c.colonna)] = DbValue();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        EsecuzionePL e = esecuzioneCommPL();
        e.esegui({}, o, pezzi);
        // An empty figure draws nothing.
        for (const auto &[campo, atteso] : c.attese)
            EXPECT_EQ(e.t(campo), atteso.isEmpty() ? QStringList() : QStringList{atteso}) << campo.toStdString();
    }
}
