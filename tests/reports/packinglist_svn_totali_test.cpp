// The totals of the Gessaro packing list where its pieces leave a column
// empty: the dye lot's, the customer order's and the list's print no figure
// none of their pieces holds, and divide by nothing nowhere.
#include "reports/packinglistsvntest.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace packinglistsvntest;
using namespace Qt::StringLiterals;

namespace {

// The metres received with the work orders of one customer order are
// theirs all; where one of them has none recorded the order's received
// total is unknown, never the others' printed as the order's, nor, at the
// delivery-note site, the list's received total and difference built on it.
TEST(PackingListSvn, MetriDaBollaDiUnOrdine)
{
    const QStringList nessuno;
    const struct {
        const char *nome;
        DbValue caricoSecondo; // the received metres of 2300046A
        const char *pl;        // [PL] PL
        QStringList mtdicpl, dtot7, ptot5;
    } casi[] = {
        {"entrambe le disposizioni", DbValue(amountPL(300)), "", {"600"}, {"-18"}, {"350"}},
        {"entrambe, da bolla", DbValue(amountPL(300)), "PR", {"600"}, {"232"}, {"600,00"}},
        {"la seconda senza metri da bolla", DbValue(), "", nessuno, {"-18"}, {"350"}},
        {"la seconda senza metri da bolla, da bolla", DbValue(), "PR", nessuno, nessuno, nessuno},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL(u"ORD1"_s);
        pezzi.back().extra[u"KQ01_MT_CARICO"_s] = c.caricoSecondo;
        EsecuzionePL e = esecuzioneSvnPL();
        e.esegui({{"PL/PL", QString::fromLatin1(c.pl)}}, {}, pezzi);
        EXPECT_EQ(e.t("mtdicpl"), c.mtdicpl);
        EXPECT_EQ(e.t("dtot7"), c.dtot7);
        EXPECT_EQ(e.t("ptot5"), c.ptot5);
    }
}

// Totals that read back an empty or non-numeric text take it as 0, and a
// division by nothing leaves its cell empty; the run goes on.
TEST(PackingListSvn, TotaliVuotiEDivisoriNulli)
{
    std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
    // No declared metres on the pieces of dye lot B1, no checked metres
    // and no weight on the second work order.
    for (PezzoFixturePL &p : pezzi) {
        if (p.bagno == u"B1"_s)
            p.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
        if (p.dispo == u"2300046A"_s) {
            p.extra[u"KQ02_MT_LORDI"_s] = DbValue();
            p.extra[u"KQ02_BONIFICO"_s] = DbValue();
            p.extra[u"KQ01_MT_CARICO"_s] = DbValue();
        }
    }
    EsecuzionePL e = esecuzioneSvnPL();
    e.esegui({{"PL/PL", "PR"}}, {}, pezzi);
    // Dye lots B1 and B2: no declared metres, no difference; C1: no gross
    // metres, so no difference against its declared ones and the net its
    // pieces stored, not one computed from a gross of 0.
    EXPECT_TRUE(e.t("Tot7").isEmpty());
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    // The second work order: nothing checked, so the net its pieces stored,
    // no allowance in per cent, no weight per square metre; against no
    // received metres no difference.
    EXPECT_EQ(e.t("dtot10").value(1), "188");
    EXPECT_EQ(e.t("flbmbon").value(1), "");
    EXPECT_EQ(e.t("Field313").size(), 1);
    EXPECT_EQ(e.t("dtot7b").value(1), "");
}

// A weight no piece of a group recorded is no 0 kg, nor a weight per metre
// none recorded an average of 0 g/m: the dye lot's, work order's and list's
// weights and the work order's g/m stay empty; one recorded as 0 still
// counts.
TEST(PackingListSvn, PesiNonRegistrati)
{
    const struct {
        const char *nome;
        const char *colonna;
        DbValue valore;
        std::map<QString, QStringList> attesi;
    } casi[] = {
        {"nessuna pezza pesata", "KQ02_PESO_NETTO", DbValue(),
         {{"tot15", {}}, {"dtot15", {}}, {"ptot15", {}}}},
        {"pesate a zero", "KQ02_PESO_NETTO", DbValue(Amount()),
         {{"tot15", {"0,00", "0,00", "0,00"}}, {"dtot15", {"0", "0"}}, {"ptot15", {"0,00"}}}},
        {"nessun peso al metro", "KQ02_PESOMTL", DbValue(), {{"Field312", {}}}},
        {"pesi al metro a zero", "KQ02_PESOMTL", DbValue(Amount()), {{"Field312", {"0", "0"}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
        for (PezzoFixturePL &p : pezzi)
            p.extra[QString::fromLatin1(c.colonna)] = c.valore;
        EsecuzionePL e = esecuzioneSvnPL();
        e.esegui({}, {}, pezzi);
        for (const auto &[controllo, attesi] : c.attesi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

// Declared lengths that no piece of a group carries are no 0 metres
// declared: the dye lot's and the list's declared totals stay empty, in
// yards too; the work order's takes its received metres as ever, and
// without them stays empty too. A length declared as 0 still sums to 0.
TEST(PackingListSvn, DichiaratiNonRegistrati)
{
    const QStringList nessuno;
    const struct {
        const char *nome;
        DbValue dichiarati;
        const char *unita;
        QStringList tot5, dtot5, ptot5;
        DbValue metriDaBolla = DbValue(amountPL(300));
    } casi[] = {
        {"nessuna pezza", DbValue(), "M", nessuno, {"300", "300"}, nessuno},
        {"nessuna pezza, in yarde", DbValue(), "Y", nessuno, {"328,23", "328,23"}, nessuno},
        {"dichiarati a zero", DbValue(Amount()), "M", {"0", "0", "0"}, {"300", "300"}, {"0"}},
        {"nessuna pezza e niente da bolla", DbValue(), "M", nessuno, nessuno, nessuno, DbValue()},
        {"nessuna pezza e niente da bolla, in yarde", DbValue(), "Y", nessuno, nessuno, nessuno, DbValue()},
        {"dichiarati a zero e niente da bolla", DbValue(Amount()), "M", {"0", "0", "0"}, {"0", "0"}, {"0"},
         DbValue()},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
        for (PezzoFixturePL &p : pezzi)
            p.extra[u"KQ02_MT_DICHIAR"_s] = c.dichiarati, p.extra[u"KQ01_MT_CARICO"_s] = c.metriDaBolla;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        EsecuzionePL e = esecuzioneSvnPL();
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("TOT5"), c.tot5);
        EXPECT_EQ(e.t("dtot5"), c.dtot5);
        EXPECT_EQ(e.t("ptot5"), c.ptot5);
    }
}

// Defect counts that no piece of a group recorded are no 0 defects: the
// group prints no count of that size, and its total is the pieces' stored
// totals, as each row keeps its own, never a sum of counts read as 0.
TEST(PackingListSvn, ConteggiDifettiNonRegistrati)
{
    const QStringList nessuno;
    const struct {
        const char *nome;
        std::vector<const char *> senza; // the count columns no piece holds
        std::map<QString, QStringList> attesi;
    } casi[] = {
        {"nessun conteggio", {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"},
         {{"Tot8", nessuno}, {"Tot8d", nessuno}, {"dtot8", nessuno}, {"ptot8d", nessuno},
          {"Tot8e", {"2", "1", "4"}}, {"dtot8e", {"3", "4"}}, {"ptot8e", {"7"}}}},
        {"senza i difetti S", {"KQ02_NUMDIFS"},
         {{"Tot8", {"1", "2", "0"}}, {"Tot8d", nessuno}, {"ptot8d", nessuno},
          {"Tot8e", {"2", "1", "4"}}, {"dtot8e", {"3", "4"}}, {"ptot8e", {"7"}}}},
        {"tutti i conteggi", {}, {{"Tot8e", {"3", "3", "2"}}, {"dtot8e", {"6", "2"}}, {"ptot8e", {"8"}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
        for (PezzoFixturePL &p : pezzi)
            for (const char *colonna : c.senza)
                p.extra[QString::fromLatin1(colonna)] = DbValue();
        EsecuzionePL e = esecuzioneSvnPL();
        e.esegui({}, {}, pezzi);
        for (const auto &[controllo, attesi] : c.attesi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

// An allowance no piece of a group recorded is no allowance of 0: the dye
// lot's, work order's and list's allowance stay empty, in yards too, and the
// delivery-note site's per cent of the gross with them; one recorded as 0
// still sums to 0.
TEST(PackingListSvn, BonificiNonRegistrati)
{
    const QStringList nessuno;
    const struct {
        const char *nome;
        std::vector<int> senza; // the pieces (by place in the list) without an allowance
        DbValue valore;         // what those pieces hold
        const char *unita;
        const char *pl; // [PL] PL
        QStringList tot9, dtot9, ptot9, flbmbon;
    } casi[] = {
        {"nessun bonifico", {0, 1, 2, 3}, DbValue(), "M", "", nessuno, nessuno, nessuno, nessuno},
        {"nessun bonifico, in yarde", {0, 1, 2, 3}, DbValue(), "Y", "", nessuno, nessuno, nessuno, nessuno},
        {"nessun bonifico, percentuale da bolla", {0, 1, 2, 3}, DbValue(), "M", "PR", nessuno, nessuno, nessuno,
         nessuno},
        {"senza bonifico la seconda disposizione", {3}, DbValue(), "M", "", {"1,50", "0,50"}, {"2"}, {"2"}, nessuno},
        {"bonifici a zero", {0, 1, 2, 3}, DbValue(Amount()), "M", "", {"0,00", "0,00", "0,00"}, {"0", "0"}, {"0"},
         nessuno},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziSvnPL();
        for (int i : c.senza)
            pezzi[size_t(i)].extra[u"KQ02_BONIFICO"_s] = c.valore;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        EsecuzionePL e = esecuzioneSvnPL();
        e.esegui({{"PL/PL", QString::fromLatin1(c.pl)}}, o, pezzi);
        EXPECT_EQ(e.t("Tot9"), c.tot9);
        EXPECT_EQ(e.t("dtot9"), c.dtot9);
        EXPECT_EQ(e.t("ptot9"), c.ptot9);
        EXPECT_EQ(e.t("flbmbon"), c.flbmbon);
    }
}

// A group none of whose pieces was measured prints the net its pieces
// stored; where none stored one either it has no net of 0, in metres and
// yards alike, in the standard list and the Gessaro list. A net stored as 0
// still sums to 0.
TEST(PackingListNetti, NettiNonRegistrati)
{
    const QStringList nessuno;
    const struct {
        const char *nome;
        std::vector<PezzoFixturePL> (*pezzi)();
        EsecuzionePL (*esecuzione)();
    } liste[] = {
        {"standard", [] { return pezziFixturePL(); }, [] { return EsecuzionePL(); }},
        {"Gessaro", [] { return pezziSvnPL(); }, [] { return esecuzioneSvnPL(); }},
    };
    const struct {
        const char *nome;
        DbValue netti; // what every piece stores as its net, none measured
        const char *unita;
        QStringList tot10, dtot10;
    } casi[] = {
        {"nessun netto", DbValue(), "M", nessuno, nessuno},
        {"nessun netto, in yarde", DbValue(), "Y", nessuno, nessuno},
        {"netti a zero", DbValue(Amount()), "M", {"0", "0", "0"}, {"0", "0"}},
    };
    for (const auto &l : liste)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(l.nome) + ": " + c.nome);
            std::vector<PezzoFixturePL> pezzi = l.pezzi();
            for (PezzoFixturePL &p : pezzi) {
                p.extra[u"KQ02_MT_LORDI"_s] = DbValue();
                p.extra[u"KQ02_MT_NETTI"_s] = c.netti;
            }
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(c.unita);
            EsecuzionePL e = l.esecuzione();
            e.esegui({}, o, pezzi);
            EXPECT_EQ(e.t("Tot10"), c.tot10);
            EXPECT_EQ(e.t("dtot10"), c.dtot10);
            EXPECT_EQ(e.t("ptot10"), nessuno);
        }
}

// A piece not yet measured, or one that declared no length, beside one
// measured against its declared 100 m, in one dye lot of one customer order:
// the first is none short in the footers' differences, the second none over
// (the declared and the checked totals still print them both), in metres
// and yards alike. Where no piece declares a length the customer order sets
// its received metres against all its gross metres, as ever.
TEST(PackingListSvn, PezzaSenzaUnaLunghezzaNeiPiedi)
{
    const struct {
        const char *nome, *flag2;
        DbValue dichiarati, lordi; // of the second piece, beside the first's 100 and 98
        bool primaSenzaDichiarati;
        std::map<QString, QString> attesi; // control -> its text
    } casi[] = {
        {"non misurata, in metri",
         "M",
         DbValue(amountPL(50)),
         DbValue(),
         false,
         {{"TOT5", "150"}, {"Tot7", "2"}, {"Tot7b", "2"}, {"dtot5", "150"}, {"dtot7", "2"}, {"dtot7b", "2"},
          {"ptot5", "150"}, {"ptot7", "2"}, {"ptot7b", "2"}}},
        {"non misurata, in yarde",
         "Y",
         DbValue(amountPL(50)),
         DbValue(),
         false,
         {{"TOT5", "164,11"}, {"Tot7", "2,19"}, {"Tot7b", "2"}, {"dtot7", "2,19"}, {"dtot7b", "2"}, {"ptot7", "2,19"},
          {"ptot7b", "2"}}},
        {"senza dichiarati, in metri",
         "M",
         DbValue(),
         DbValue(amountPL(50)),
         false,
         {{"TOT5", "100"}, {"Tot6", "148,00"}, {"Tot7", "2"}, {"Tot7b", "2"}, {"dtot5", "100"}, {"dtot7", "2"},
          {"dtot7b", "2"}, {"ptot5", "100"}, {"TotMtPKL", "148,00"}, {"ptot7", "2"}, {"ptot7b", "2"}}},
        {"senza dichiarati, in yarde",
         "Y",
         DbValue(),
         DbValue(amountPL(50)),
         false,
         {{"TOT5", "109,41"}, {"Tot7", "2,19"}, {"Tot7b", "2"}, {"dtot7", "2,19"}, {"dtot7b", "2"}, {"ptot7", "2,19"},
          {"ptot7b", "2"}}},
        {"nessuna dichiara, metri da bolla",
         "M",
         DbValue(),
         DbValue(amountPL(50)),
         true,
         {{"TOT5", ""}, {"Tot7", ""}, {"dtot5", "300"}, {"dtot7", "152"}, {"dtot7b", "50,67"}, {"ptot5", ""},
          {"ptot7", ""}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneSvnPL();
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag2);
        PezzoFixturePL prima{"2300045", "B1", 1, 2, 100, 98, 0, 0, 0, 0, 0, 1, 0, 0, 0};
        PezzoFixturePL seconda{"2300045", "B1", 2, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
        seconda.extra = {{u"KQ02_MT_DICHIAR"_s, c.dichiarati}, {u"KQ02_MT_LORDI"_s, c.lordi}, {u"KQ02_MT_NETTI"_s, DbValue()}};
        if (c.primaSenzaDichiarati)
            prima.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
        for (PezzoFixturePL *p : {&prima, &seconda})
            p->extra[u"KQ01_ORDINE"_s] = u"ORD1"_s;
        e.esegui({}, o, {prima, seconda});
        for (const auto &[controllo, atteso] : c.attesi)
            EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
    }
}

} // namespace
