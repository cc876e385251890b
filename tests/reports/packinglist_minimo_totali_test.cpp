// The minimal packing lists' footers on lists of their own: lengths, nets,
// allowances, weights and defect sums where pieces carry no length, no
// weight or an allowance the rows print as none, and the figures at their
// margins.
#include "reports/packinglist/minimopl.h"

#include "fixtureminimopl.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// No piece with a length: the work order's and the list's gross totals
// print empty, in yards too (no length is not 0 yards), and so do their net
// totals: the net of an unknown length is not the allowance with a minus
// sign.
TEST(PackingListMinimo, LunghezzaSenzaMetriVuota)
{
    const struct {
        const char *layout;
        const char *flag;
        QStringList lista, dispo;
    } casi[] = {
        {"actPLDorvaP3", "M", {}, {}},
        {"actPLDorvaP3", "Y", {}, {}},
        {"actPLDorvaP3ZG", "M", {}, {}},
        {"actPLDorvaP3ZG", "Y", {}, {}},
        {"actPLDorvaP2", "M", {}, {}},
        {"actPLDorvaP2", "Y", {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.flag);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout);
        e.ritocca = [](ServiziPL &s) {
            s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(); };
        };
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag);
        e.esegui({}, o);
        EXPECT_EQ(e.t("ptot6"), c.lista);
        EXPECT_EQ(e.t("dtot6"), c.dispo);
        for (const char *netto : {"Field336", "Field344"})
            EXPECT_EQ(e.t(netto), QStringList()) << netto;
    }
}

// A piece without a length has no net length either: less its allowance
// it would print a negative one. The other rows net as always.
TEST(PackingListMinimo, PezzaSenzaLunghezzaSenzaNetto)
{
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG"})
        for (const char *flag : {"M", "Y"}) {
            SCOPED_TRACE(std::string(layout) + " " + flag);
            std::vector<PezzoFixturePL> pezzi = {pezzoMinimoPL(1, 2, 0, 1.5), pezzoMinimoPL(2, 2, 91.4, 0)};
            pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
            EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout);
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(flag);
            e.esegui({}, o, pezzi);
            EXPECT_EQ(e.t("lbldato18"), QStringList{QString::fromLatin1(*flag == 'Y' ? "100" : "91,4")});
        }
}

// The layout without defects: a piece without a length prints no second
// length, in yards as in metres (the yards of no length would read as a
// length of 0 measured); the other piece's prints in either unit.
TEST(PackingListMinimo, SecondaLunghezzaSenzaMetriVuota)
{
    for (const auto &[flag, secondo] : {std::pair{"M", "91,40"}, {"Y", "100,00"}}) {
        SCOPED_TRACE(flag);
        std::vector<PezzoFixturePL> pezzi = {pezzoMinimoPL(1, 2, 0, 0), pezzoMinimoPL(2, 2, 91.4, 0)};
        pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP2");
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Field323"), QStringList{QString::fromLatin1(secondo)});
    }
}

// The allowance of a piece without a length comes off no length: the dye
// lot's, the work order's and the list's nets are those of the pieces with
// one, as their rows print them, not the other piece's length less it.
TEST(PackingListMinimo, BonificoSenzaLunghezzaFuoriDaiNetti)
{
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG"})
    for (const auto &[flag, netto] : {std::pair{"M", "91,4"}, {"Y", "100"}}) {
        SCOPED_TRACE(std::string(layout) + " " + flag);
        std::vector<PezzoFixturePL> pezzi = {pezzoMinimoPL(1, 2, 0, 1.5), pezzoMinimoPL(2, 2, 91.4, 0)};
        pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(layout);
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o, pezzi);
        for (const char *n : {"tot18", "Field336", "Field344"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{QString::fromLatin1(netto)}) << n;
    }
}

// The mill variant's allowance and net totals are those of its rows: under
// "sc.1 = bon.0" a first-grade piece prints no allowance, and its stored one
// is neither in the totals nor off the nets. A group none of whose pieces
// holds an allowance prints no allowance sum, in yards too (a 0 would read
// as allowances worked out and found none); the 0 the first-grade rule
// prints is one.
TEST(PackingListMinimo, BonificiDelMulinoComeLeRighe)
{
    const auto senzaBonifico = [](PezzoFixturePL p) {
        p.extra[u"KQ02_BONIFICO"_s] = DbValue();
        return p;
    };
    const std::vector<PezzoFixturePL> conBonifico = {pezzoMinimoPL(1, 1, 98, 1.5), pezzoMinimoPL(2, 2, 50, 0.5)};
    const std::vector<PezzoFixturePL> nessuno = {senzaBonifico(pezzoMinimoPL(1, 2, 98, 0)),
                                                 senzaBonifico(pezzoMinimoPL(2, 2, 50, 0))};
    const std::vector<PezzoFixturePL> primaSenza = {senzaBonifico(pezzoMinimoPL(1, 1, 98, 0)),
                                                    senzaBonifico(pezzoMinimoPL(2, 2, 50, 0))};
    const struct {
        const char *nome;
        int nobon;
        const char *flag;
        std::vector<PezzoFixturePL> pezzi;
        QStringList bonifico;
        const char *netto;
    } casi[] = {{"sc.1 = bon.0", 1, "M", conBonifico, {"0,50"}, "147,5"},
                {"senza", 0, "M", conBonifico, {"2,00"}, "146"},
                {"nessun bonifico", 0, "M", nessuno, {}, "148"},
                {"nessun bonifico, yarde", 0, "Y", nessuno, {}, "161,93"},
                {"sc.1 = bon.0 senza bonifici", 1, "M", primaSenza, {"0,00"}, "148"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3ZG");
        e.parametri.nobon1sc = {c.nobon, 0};
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag);
        e.esegui({}, o, c.pezzi);
        for (const char *n : {"Field328", "Field335", "Field343"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)), c.bonifico) << n;
        for (const char *n : {"tot18", "Field336", "Field344"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{QString::fromLatin1(c.netto)}) << n;
    }
}

// The mill variant's defect sums are those of its rows too: under "sc.1 =
// bon.0" a first-grade piece prints no defects and adds none. A size no
// piece of the group has a count of stored has no sum (a 0 would read as
// counted), and the group with no count at all no total.
TEST(PackingListMinimo, DifettiDelMulinoComeLeRighe)
{
    const std::vector<PezzoFixturePL> contati = {pezzoMinimoPL(1, 1, 98, 1.5, 1), pezzoMinimoPL(2, 2, 50, 0.5, 0, 1, 1)};
    const auto senza = [](PezzoFixturePL p, std::initializer_list<const char *> colonne) {
        for (const char *c : colonne)
            p.extra[QString::fromLatin1(c)] = DbValue();
        return p;
    };
    const std::vector<PezzoFixturePL> soloP = {
        senza(pezzoMinimoPL(1, 2, 98, 1.5, 1), {"KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"}),
        senza(pezzoMinimoPL(2, 2, 50, 0.5), {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})};
    const std::vector<PezzoFixturePL> nessuno = {
        senza(pezzoMinimoPL(1, 2, 98, 1.5), {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})};
    const struct {
        const char *nome;
        int nobon;
        std::vector<PezzoFixturePL> pezzi;
        QStringList lotto; // P, M, G, S and their total of the dye lot, as printed
        QStringList totale;
    } casi[] = {{"sc.1 = bon.0", 1, contati, {"0", "1", "1", "0", "2"}, {"2"}},
                {"senza", 0, contati, {"1", "1", "1", "0", "3"}, {"3"}},
                {"solo P contati", 0, soloP, {"1", "1"}, {"1"}},
                {"nessun conteggio", 0, nessuno, {}, {}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3ZG");
        e.parametri.nobon1sc = {c.nobon, 0};
        e.esegui({}, {}, c.pezzi);
        QStringList lotto;
        for (const char *n : {"Field329", "Field330", "Field331", "Field332", "Field333"})
            lotto << e.t(QString::fromLatin1(n));
        EXPECT_EQ(lotto, c.lotto);
        for (const char *n : {"Field341", "Field349"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)), c.totale) << n;
    }
}

// The mill variant's net weights: a group none of whose pieces was weighed
// (B2, and the second work order's C1) prints no weight, not 0,0 as if
// weighed.
TEST(PackingListMinimo, PesiSenzaPezzePesateVuoti)
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    for (size_t i : {size_t(2), size_t(3)})
        pezzi[i].extra[u"KQ02_PESO_NETTO"_s] = DbValue();
    EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3ZG");
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("Field334"), QStringList{"20,0"});
    EXPECT_EQ(e.t("Field342"), QStringList{"20,0"});
    EXPECT_EQ(e.t("Field350"), QStringList{"20,0"});
}

// A dye lot none of whose pieces has a length has no gross total, as the
// work order's and the list's, in yards too, and no net: its allowance with
// a minus sign is no length. A lot with one length keeps its sum.
TEST(PackingListMinimo, BagnoSenzaLunghezzeVuoto)
{
    const struct {
        const char *layout;
        const char *flag;
        bool secondaConMetri;
        QStringList lordi, netto;
    } casi[] = {
        {"actPLDorvaP3", "M", false, {}, {}},
        {"actPLDorvaP3", "Y", false, {}, {}},
        {"actPLDorvaP3ZG", "Y", false, {}, {}},
        {"actPLDorvaP3ZG", "M", false, {}, {}},
        {"actPLDorvaP2", "M", false, {}, {}},
        {"actPLDorvaP2", "Y", false, {}, {}},
        {"actPLDorvaP3", "M", true, {"91,4"}, {"91,4"}},
        {"actPLDorvaP2", "M", true, {"91,4"}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.flag + (c.secondaConMetri ? " una lunghezza" : ""));
        std::vector<PezzoFixturePL> pezzi = {pezzoMinimoPL(1, 2, 0, 1.5), pezzoMinimoPL(2, 2, 91.4, 0)};
        pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        if (!c.secondaConMetri)
            pezzi[1].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(c.layout);
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Tot6"), c.lordi);
        EXPECT_EQ(e.t("tot18"), c.netto);
    }
}

// Figures on small lists of their own: the list's length to one decimal,
// ties to even; a dye lot's net from its grouped gross text; yards from the
// unrounded sum; a row in yards; the row total by counts, by points and by
// points per square metre; the gross metres of the layout without defects;
// the mill variant's defect sum.
TEST(PackingListMinimo, CifreAiMargini)
{
    for (const auto &[m, atteso] : std::vector<std::pair<double, const char *>>{{1234.25, "1.234,2"}, {1234.35, "1.234,4"}}) {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, m, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3");
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("ptot6"), QStringList{atteso}) << m;
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 1234.5, 0, 0, 0, 0, 0, 12.5, 0, 0, 0}};
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3");
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("tot18"), QStringList{"1222"});
        EsecuzioneCompattaPL y = esecuzioneCompattaPL("actPLDorvaP3");
        OpzioniFixturePL o; o.flag2 = u"Y"_s;
        y.esegui({}, o, pezzi);
        EXPECT_EQ(y.t("ptot6"), QStringList{"1350,66"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 2, 0, 100, 2, 1, 0, 1, 0, 10, 0, 0, 0}};
        EsecuzioneCompattaPL y = esecuzioneCompattaPL("actPLDorvaP3");
        OpzioniFixturePL o; o.flag2 = u"Y"_s;
        y.esegui({}, o, pezzi);
        EXPECT_EQ(y.t("lbldato7"), QStringList{"109,41"});
        EXPECT_EQ(y.t("lbldato15"), QStringList{"10,94"});
        EXPECT_EQ(y.t("lbldato18"), QStringList{"98,47"});
        EXPECT_EQ(y.t("lbldato14"), QStringList{"4"});
        EsecuzioneCompattaPL p = esecuzioneCompattaPL("actPLDorvaP3");
        ASSERT_TRUE(p.layout->trySet(u"lblpt"_s, u"Text"_s, u"PUNTI"_s));
        p.esegui({}, {}, pezzi);
        EXPECT_EQ(p.t("lbldato14"), QStringList{"8"});
        EsecuzioneCompattaPL q = esecuzioneCompattaPL("actPLDorvaP3");
        ASSERT_TRUE(q.layout->trySet(u"lblpt"_s, u"Text"_s, u"PUNTIQ"_s));
        q.esegui({}, {}, pezzi);
        EXPECT_EQ(q.t("lbldato14"), QStringList{"4"});
    }
    // In yards the footers' nets (and the mill variant's allowance sums)
    // are yards as the gross totals beside them and the rows above: 100 m
    // less 10 m print 109,41 less 10,94, a net of 98,47, never 90.
    for (const char *layout : {"actPLDorvaP3", "actPLDorvaP3ZG"}) {
        SCOPED_TRACE(layout);
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 2, 0, 100, 0, 0, 0, 0, 0, 10, 0, 0, 0}};
        EsecuzioneCompattaPL y = esecuzioneCompattaPL(layout);
        OpzioniFixturePL o; o.flag2 = u"Y"_s;
        y.esegui({}, o, pezzi);
        EXPECT_EQ(y.t("Tot6"), QStringList{"109,41"});
        EXPECT_EQ(y.t("dtot6"), QStringList{"109,41"});
        EXPECT_EQ(y.t("ptot6"), QStringList{"109,41"});
        for (const char *netto : {"tot18", "Field336", "Field344"})
            EXPECT_EQ(y.t(netto), QStringList{"98,47"}) << netto;
        if (QLatin1StringView(layout) == "actPLDorvaP3ZG") {
            for (const char *bonifico : {"Field328", "Field335", "Field343"})
                EXPECT_EQ(y.t(bonifico), QStringList{"10,94"}) << bonifico;
        }
    }
    // The layout without defects: its gross metres, as the column shows them
    // (one decimal), rounded to two decimals print plain, the yards with
    // both their decimals; the second length keeps its two-decimal pattern.
    // A grade-1 piece under "sc.1 = bon.0" prints the same row; in yards the
    // weight, the width and the stability values print as stored.
    for (const auto &[m, flag, lordi, secondo] : std::vector<std::tuple<double, const char *, const char *, const char *>>{
             {98.25, "M", "98,3", "98,25"}, {100, "M", "100", "100,00"}, {100, "Y", "109,41", "109,41"}}) {
        SCOPED_TRACE(std::to_string(m) + flag);
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, m, 0, 0, 0, 0, 0, 0, 12.5, 0, 0}};
        pezzi[0].extra[u"KQ02_ALTEZZA_P"_s] = u"150"_s;
        pezzi[0].extra[u"KQ02_HOFFTC"_s] = u"-2"_s;
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP2");
        e.parametri.nobon1sc = {1, 0};
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato7"), QStringList{lordi});
        EXPECT_EQ(e.t("Field323"), QStringList{secondo});
        EXPECT_EQ(e.t("lbldato27"), QStringList{"12,5"});
        EXPECT_EQ(e.t("lbldato22"), QStringList{"150"});
        EXPECT_EQ(e.t("Field307"), QStringList{"-2"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 2, 0, 100, 2, 0, 1, 0, 0, 0, 0, 0, 0}};
        EsecuzioneCompattaPL e = esecuzioneCompattaPL("actPLDorvaP3ZG");
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Field333"), QStringList{"3"});
    }
}

// The pieces the footers count are the rows they print: a piece stored
// without a progressive is one of them, in the work order's, the list's and
// the mill variant's dye-lot counts.
TEST(PackingListMinimo, PezzeContateSenzaProgressivo)
{
    for (const char *nome : {"actPLDorvaP3", "actPLDorvaP3ZG", "actPLDorvaP2"}) {
        SCOPED_TRACE(nome);
        EsecuzioneCompattaPL e = esecuzioneCompattaPL(nome);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi[1].extra[u"KQ02_COD_PROG"_s] = DbValue();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
        EXPECT_EQ(e.t("Field309"), QStringList{"4"});
        EXPECT_EQ(e.t("Field351"), qstrcmp(nome, "actPLDorvaP3ZG") == 0 ? QStringList({"2", "1", "1"}) : QStringList());
    }
}

} // namespace
