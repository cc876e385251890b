// The delivery notes that group their rows: by article, by customer order, by
// article and dye bath.
#include "reports/ddtlayouttest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::shipping;
using namespace reports::ddtlayouttest;

// ---- by article ---------------------------------------------------------------------

std::vector<RigaDdt> righeArticoloDdt()
{
    // The first value is the grouping key, followed by work order, article text, gross, net and
    // first-grade net metres and the incoming note number. The first two rows share a key and form
    // one article: 50 + 70 = 120 gross, 45 + 60 = 105 net, 48 + 70 = 118 first-grade net.
    return {
        {"A1 D1 C1", "2400001", "ART. A1 DIS. D1 VAR. C1", 50, 45, 48, "10", ""},
        {"A1 D1 C1", "2400002", "ART. A1 DIS. D1 VAR. C1", 70, 60, 70, "11", ""},
        {"A2 D2 C2", "2400003", "ART. A2 DIS. D2 VAR. C2", 30, 30, 30, "12", ""},
    };
}

TEST(DdtPerArticolo, DdtIngressoESommaPerArticolo)
{
    EsecuzioneDdt e(ModelloBolla::PerArticolo);
    e.parametri.chkdic = true;
    e.parametri.chkTotMT = true;
    e.esegui(righeArticoloDdt());
    // Each article gathers the incoming numbers of its own rows, so "12" starts a new list and
    // does not follow "10, 11".
    EXPECT_EQ(e.t("KQ02_BOLLAN"), (QStringList{"10, 11", "12"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"120,00", "30,00"}));
    EXPECT_EQ(e.t("ARTICOLO"), (QStringList{"ART. A1 DIS. D1 VAR. C1", "ART. A2 DIS. D2 VAR. C2"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"400,00", "400,00"}));
    // The note's total is the sum of the two article lines, 120 + 30 = 150.
    EXPECT_EQ(e.t("TotMetri"), QStringList{"Totale metri: 150,00"});
    // Incoming notes first, then the article line, 825 below.
    EXPECT_EQ(e.items("ARTICOLO").at(0)->box.top - e.items("Label1").at(0)->box.top, 825 - 142);
}

TEST(DdtPerArticolo, SoloIlNumeroRipetutoDiSeguitoSiSalta)
{
    // A number is compared with the one just before it, after trimming, so a 10 that returns after
    // 11 is listed again. A blank in the middle keeps its place as "10, , 11", a blank at the end
    // leaves "10," and a blank at the start leaves no separator.
    struct {
        QStringList numeri;
        const char *atteso;
    } casi[] = {
        {{"10", "10", "11"}, "10, 11"},
        {{"10", "11", "10"}, "10, 11, 10"},
        {{"10", "", "11"}, "10, , 11"},
        {{"10", ""}, "10,"},
        {{"", "10"}, "10"},
        // An importer leaves a blank after the number: still the same note.
        {{"10 ", "10", "11 "}, "10, 11"},
    };
    // All rows of a case share one key, so they fall into one article and one list is expected.
    for (const auto &c : casi) {
        std::vector<RigaDdt> r;
        for (const QString &n : c.numeri)
            r.push_back({"A1 D1 C1", "2400001", "ART. A1", 10, 10, 10, n, ""});
        EsecuzioneDdt e(ModelloBolla::PerArticolo);
        e.esegui(r);
        EXPECT_EQ(e.t("KQ02_BOLLAN"), QStringList{QString::fromLatin1(c.atteso)}) << c.atteso;
    }
}

TEST(DdtPerArticolo, AltezzaDellArticoloENetti)
{
    // chk0bon stays on in both rounds: without chkMTnet it must print no net figure by itself.
    // With chkNoDDT on there is no heading between the articles, so the distance measured is the
    // article's height alone, 700 without net metres and 600 with them.
    for (bool netti : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::PerArticolo);
        e.parametri.chkMTnet = netti;
        e.parametri.chk0bon = true;
        e.parametri.chkNoDDT = true;
        e.esegui(righeArticoloDdt());
        const auto a = e.items("ARTICOLO");
        EXPECT_EQ(a[1]->box.top - a[0]->box.top, netti ? 600 : 700);
        EXPECT_TRUE(e.t("KQ02_BOLLAN").isEmpty());
        EXPECT_EQ(e.t("mtnet"), netti ? (QStringList{"118,00", "30,00"}) : QStringList{});
    }
}

// ---- by customer order ------------------------------------------------------------

TEST(DdtPerOrdine, RigaDellArticoloConRiferimentiECertificazione)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkdic = true;
    e.parametri.chkFatt = true;
    // The invoiced entry names one work order of the first article, and a single label is expected
    // although that article joins more than one.
    e.servizi.fatturate["2400002"] = 1;
    e.esegui(righeOrdineDdt());
    EXPECT_EQ(e.t("KQ02_BOLLAN"), (QStringList{"101, 102", "103"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"120,00", "30,00"}));
    EXPECT_EQ(e.t("txtordined"), (QStringList{"Rif.:", "Rif.:"}));
    EXPECT_EQ(e.t("txtordined2"), (QStringList{"R2", "R3"}));
    EXPECT_EQ(e.t("Field221"), (QStringList{"123", "124"}));
    // An article prints one certification even when it joins several work orders: the first line
    // also lists incoming notes 101 and 102, yet names 2400002 alone.
    EXPECT_EQ(e.t("fldCertificazione"), (QStringList{"GOTS 2400002", "GOTS 2400003"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"500,00", "500,00"}));
    EXPECT_EQ(e.t("lblFATT"), QStringList{"GIA' FATTURATA"});
    const auto c = e.items("fldCertificazione");
    // The certification is placed 624 below the top of the article, inside the article's height of
    // 700; the next article then follows after a heading of 825, 1525 in all.
    EXPECT_EQ(c[0]->box.top - e.items("ARTICOLO").at(0)->box.top, 624);
    EXPECT_EQ(e.items("ARTICOLO").at(1)->box.top - e.items("ARTICOLO").at(0)->box.top, 825 + 700);
}

TEST(DdtPerOrdine, NettiPrimaSceltaSommatiSulGruppo)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkMTnet = true;
    e.parametri.chk0bon = true;
    e.esegui(righeOrdineDdt());
    // The first-grade net figure of both work orders, not of the last alone.
    EXPECT_EQ(e.t("mtnet"), (QStringList{"118,00", "29,00"}));
    // Net metres raise the article's height from 700 to 945, so the step to the next one becomes
    // 825 + 945 = 1770.
    EXPECT_EQ(e.items("ARTICOLO").at(1)->box.top - e.items("ARTICOLO").at(0)->box.top, 825 + 945);
}

TEST(DdtPerOrdine, FornitoreECommittenteAccodatiAllElenco)
{
    // Supplier and customer reference are added once, after the whole list, not after each number.
    // With a single empty number the tail stands alone and its leading blank is kept.
    struct {
        QStringList numeri;
        const char *atteso;
    } casi[] = {
        {{"101", "102"}, "101, 102 - FORN1 (rif. CLI9)"},
        {{""}, " - FORN1 (rif. CLI9)"},
        // Only a repeat in consecutive rows is dropped.
        {{"101", "101", "102"}, "101, 102 - FORN1 (rif. CLI9)"},
        {{"101", "102", "101"}, "101, 102, 101 - FORN1 (rif. CLI9)"},
        // An empty first number leaves the list empty; the next one starts it.
        {{"", "102"}, "102 - FORN1 (rif. CLI9)"},
    };
    for (const auto &c : casi) {
        std::vector<RigaDdt> r;
        for (const QString &n : c.numeri)
            r.push_back({"R2 123ART9 D C", "2400001", "ART. ART9", 10, 10, 10, n, ""});
        EsecuzioneDdt e(ModelloBolla::OrdineCliente);
        // Both switches are needed for the expected tail: one brings the supplier, the other the
        // customer reference in brackets.
        e.parametri.ChcFor = true;
        e.parametri.chkcom = true;
        e.esegui(r);
        EXPECT_EQ(e.t("KQ02_BOLLAN"), QStringList{QString::fromLatin1(c.atteso)}) << c.atteso;
    }
}

// An article line per run of one key: a key that comes back after another
// prints again, and the line's article text is the run's last row's.
TEST(DdtPerOrdine, UnaRigaDiArticoloPerOgniSequenzaDiChiave)
{
    struct Riga {
        const char *chiave, *articolo;
        double metri;
    };
    struct Caso {
        const char *nome;
        std::vector<Riga> righe;
        QStringList articoli, metri;
    };
    // In the first case key 1A returns after 2A and stays a separate line of 30, not added to the
    // first 10. In the second both rows share the key, so 10 + 20 = 30 prints on one line with the
    // later text, COMP. Y.
    const Caso casi[] = {
        {"keys interleaved",
         {{"R2 1A D C", "ART. A COMP. X", 10}, {"R2 2A D C", "ART. A COMP. X", 20}, {"R2 1A D C", "ART. A COMP. X", 30}},
         {"ART. A COMP. X", "ART. A COMP. X", "ART. A COMP. X"},
         {"10,00", "20,00", "30,00"}},
        {"two compositions in one run",
         {{"R2 1A D C", "ART. A COMP. X", 10}, {"R2 1A D C", "ART. A COMP. Y", 20}},
         {"ART. A COMP. Y"},
         {"30,00"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Work order and incoming number are the same on all rows, so the key is the one thing
        // that can split the lines.
        std::vector<RigaDdt> r;
        for (const Riga &x : c.righe)
            r.push_back({x.chiave, "2400001", x.articolo, x.metri, x.metri, x.metri, "101", ""});
        EsecuzioneDdt e(ModelloBolla::OrdineCliente);
        e.esegui(r);
        EXPECT_EQ(e.t("ARTICOLO"), c.articoli);
        EXPECT_EQ(e.t("Field1"), c.metri);
    }
}

// A group whose work orders have no gross metres prints no figure: its sum
// read no number, and 0,00 there would read as metres weighed as none.
TEST(DdtPerOrdine, UnGruppoSenzaMetriNonStampaZero)
{
    struct {
        const char *flag2;
        QStringList lordi, netti;
    } casi[] = {
        {"M", {"30,00"}, {"30,00"}},
        {"Y", {"32,82"}, {"32,82"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag2);
        EsecuzioneDdt e(ModelloBolla::OrdineCliente);
        e.parametri.chkMTnet = true;
        std::vector<RigaDdt> r = righeOrdineDdt();
        for (auto &x : r)
            x.flag2 = QString::fromLatin1(c.flag2);
        // The first two rows are the whole first article, so its sum has no figure to read. The
        // article line itself must still print, which is why two texts are expected beside one
        // figure; for the second, 30 / 0.914 = 32.82 yards.
        r[0].senzaMetri = r[1].senzaMetri = true;
        e.esegui(r);
        EXPECT_EQ(e.t("ARTICOLO").size(), 2);
        EXPECT_EQ(e.t("Field1"), c.lordi);
        EXPECT_EQ(e.t("mtnet"), c.netti);
    }
}

TEST(DdtPerOrdine, YardeSoloSulleRighe)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkdic = true;
    std::vector<RigaDdt> r = righeOrdineDdt();
    for (auto &x : r)
        x.flag2 = QStringLiteral("Y");
    e.esegui(r);
    // Conversion touches the line's figure, 120 / 0.914 = 131.29, while the declared 500,00 is
    // expected exactly as it prints in metres.
    EXPECT_EQ(e.t("Field198"), (QStringList{"Yds", "Yds"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"131,29", "32,82"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"500,00", "500,00"}));
}

// ---- by article and dye bath -------------------------------------------------------

std::vector<RigaDdt> righeBagnoDdt()
{
    // The incoming number is left blank on these rows. The first article has two dye baths with 70
    // + 50 = 120 gross metres, and the third row keeps its default parcel count, which prints as
    // 1.
    std::vector<RigaDdt> r = {
        {"A1 D1 C1", "2400001", "ART. A1 DIS. D1 VAR. C1", 70, 60, 65, "", ""},
        {"A1 D1 C1", "2400002", "ART. A1 DIS. D1 VAR. C1", 50, 50, 50, "", ""},
        {"A2 D2 C2", "2400003", "ART. A2 DIS. D2 VAR. C2", 30, 30, 30, "", ""},
    };
    r[0].bagno = QStringLiteral("B1");
    r[0].colli = 3;
    r[1].bagno = QStringLiteral("B2");
    r[1].colli = 2;
    r[2].bagno = QStringLiteral("B9");
    return r;
}

TEST(DdtArticoloBagno, TestataDellArticoloERigheDiBagno)
{
    EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
    e.parametri.chkdic = true;
    e.parametri.ChcFor = true;
    e.parametri.chkcom = true;
    e.esegui(righeBagnoDdt());
    EXPECT_EQ(e.t("Field223"), (QStringList{"ART. A1 DIS. D1 VAR. C1", "ART. A2 DIS. D2 VAR. C2"}));
    // The heading figure is not summed from the article's own rows: the second article has 30
    // metres, yet 120,00 is expected under both headings.
    EXPECT_EQ(e.t("FldMetri"), (QStringList{"120,00", "120,00"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"400,00", "400,00"}));
    // With the rows' own numbers blank, this dated list has to come from elsewhere than the rows,
    // and the supplier tail again closes it once.
    EXPECT_EQ(e.t("KQ02_BOLLAN").value(0), QStringLiteral("10 del 01/03/24, 11 del 02/03/24 - FORN1 (rif. CLI9)"));
    EXPECT_EQ(e.t("Field221"), (QStringList{"B1", "B2", "B9"}));
    EXPECT_EQ(e.t("Field226"), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(e.t("Field224").size(), 3);
    const auto lotti = e.items("Field221");
    // Heading 1245, lines 285, space 700 after each article.
    EXPECT_EQ(lotti[1]->box.top - lotti[0]->box.top, 285);
    // From the last bath of one article to the first of the next: its line of 285, the space of
    // 700 and the new heading of 1245 make 2230.
    EXPECT_EQ(lotti[2]->box.top - lotti[1]->box.top, 285 + 700 + 1245);
}

TEST(DdtArticoloBagno, NettiEPrimaSceltaDellIntoArticolo)
{
    // The first net figure covers the article's two baths together: 60 + 50 = 110, or 65 + 50 =
    // 115 with first grade.
    struct {
        bool bon;
        const char *netto;
    } casi[] = {{false, "110,00"}, {true, "115,00"}};
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.parametri.chkMTnet = true;
        e.parametri.chk0bon = c.bon;
        e.esegui(righeBagnoDdt());
        EXPECT_EQ(e.t("mtnet").value(0), QString::fromLatin1(c.netto));
        const auto lotti = e.items("Field221");
        // Net metres make the dye-bath line taller, 600 instead of 285.
        EXPECT_EQ(lotti[1]->box.top - lotti[0]->box.top, 600);
    }
}

TEST(DdtArticoloBagno, YardeESenzaDdtIngresso)
{
    EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
    e.parametri.chkNoDDT = true;
    std::vector<RigaDdt> r = righeBagnoDdt();
    for (auto &x : r)
        x.flag2 = QStringLiteral("Y");
    e.esegui(r);
    EXPECT_EQ(e.t("Field225").value(0), QStringLiteral("Yds"));
    // The bath line is converted, 70 / 0.914 = 76.59, but the heading's figure beside it stays in
    // metres at 120,00.
    EXPECT_EQ(e.t("Field1").value(0), QStringLiteral("76,59"));
    EXPECT_EQ(e.t("FldMetri").value(0), QStringLiteral("120,00"));
    EXPECT_TRUE(e.t("Label1").isEmpty());
    EXPECT_TRUE(e.t("KQ02_BOLLAN").isEmpty());
}

// A dye bath whose pieces have no gross metres prints no figure, in metres
// and in yards alike: an empty figure is not 0 yards.
TEST(DdtArticoloBagno, UnBagnoSenzaMetriNonStampaZeroYarde)
{
    struct {
        const char *flag2;
        QStringList metri;
    } casi[] = {
        {"M", {"70,00", "30,00"}},
        {"Y", {"76,59", "32,82"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag2);
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        std::vector<RigaDdt> r = righeBagnoDdt();
        // Bath B2 loses its metres but not its line: three baths and two figures are expected, so
        // the gap shows on the line that has no measure.
        r[1].senzaMetri = true;
        for (auto &x : r)
            x.flag2 = QString::fromLatin1(c.flag2);
        e.esegui(r);
        EXPECT_EQ(e.t("Field1"), c.metri);
        EXPECT_EQ(e.t("Field221"), (QStringList{"B1", "B2", "B9"}));
    }
}

TEST(DdtArticoloBagno, GiaFatturataSulleRigheDellaDisposizione)
{
    for (bool segnala : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::ArticoloBagno);
        e.parametri.chkFatt = segnala;
        // The entry names the second row's work order, which is bath B2, the line checked at index
        // 1 below.
        e.servizi.fatturate["2400002"] = 1;
        e.esegui(righeBagnoDdt());
        EXPECT_EQ(e.t("lblFATT"), segnala ? QStringList{"GIA' FATTURATA"} : QStringList{});
        if (segnala) {
            // On the line of that work order's dye bath, not on the others.
            EXPECT_EQ(e.items("lblFATT").at(0)->box.top, e.items("Field221").at(1)->box.top);
        }
    }
}

} // namespace
} // namespace tz
