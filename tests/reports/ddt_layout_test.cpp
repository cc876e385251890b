// The delivery-note layouts by name, in PDF and against their goldens; the
// standard note and the note per packing list.
#include "reports/ddtlayouttest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::shipping;
using namespace reports::ddtlayouttest;

// ---- standard ---------------------------------------------------------------------

TEST(DdtStandard, TestataDellaDisposizioneConFornitoreECommittente)
{
    // Switches and service values are set before esegui, which produces the note; e.t(name) then
    // gives the texts printed under that field name in order, and e.items(name) the placed items
    // with box and alignment.
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.ChcFor = true;
    e.parametri.chkcom = true;
    e.parametri.chkdic = true;
    e.esegui(dueDispoDdt());
    // ChcFor and chkcom together produce the tail " - FORN1 (rif. CLI9)"; the per-list test below
    // leaves both unset and gets the bare number. An incoming note without a date prints as "124",
    // with no "del".
    EXPECT_EQ(e.t("KQ01_BOLLAN"),
              (QStringList{"123 del 05/03/12 - FORN1 (rif. CLI9)", "124 - FORN1 (rif. CLI9)"}));
    EXPECT_EQ(e.t("fldDic2"), (QStringList{"1.234,50", "1.234,50"}));
    EXPECT_TRUE(e.t("fldgreggi2").isEmpty());
    EXPECT_EQ(e.t("ARTICOLO"), (QStringList{"ART. A1 DIS. D1 VAR. C1", "ART. A2 DIS. D2 VAR. C2"}));
    EXPECT_EQ(e.t("Field1"), (QStringList{"1.000,00", "250,50"}));
    // The expected left edge is the column's own position, 8079, plus the shared offset
    // kDdtSinistra, so moving the whole note sideways needs a change of that constant and not of
    // each test.
    EXPECT_EQ(e.items("Field1").at(0)->box.left, 8079 + kDdtSinistra);
    EXPECT_EQ(e.items("Field1").at(0)->align, Align::Right);
}

// Heights are compared with Label1 of the same heading, which sits at 142 within it. Subtracting
// 142 on the expected side cancels the heading's place on the page: the grey line is due 425 - 142
// = 283 below the label when the declared line is off, and 709 - 142 = 567 below when it is on.
TEST(DdtStandard, GreggiSalgonoAlPostoDeiDichiarati)
{
    // The grey line moves up into the declared line only when that is not printed.
    struct {
        bool dichiarati;
        Tw topGreggi;
    } casi[] = {{false, 425}, {true, 709}};
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkgreggi = true;
        e.parametri.chkdic = c.dichiarati;
        e.esegui(dueDispoDdt());
        const auto g = e.items("fldgreggi2");
        const auto l = e.items("Label1");
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.at(0)->box.top - l.at(0)->box.top, c.topGreggi - 142) << c.dichiarati;
        EXPECT_EQ(g.at(0)->text, QStringLiteral("1.300,00"));
        // With chkdic off the declared field must print no text at all, which is what leaves its
        // place at 425 free for the grey line.
        const QStringList dichiarati = c.dichiarati ? QStringList{"1.234,50", "1.234,50"} : QStringList{};
        EXPECT_EQ(e.t("fldDic2"), dichiarati);
        if (c.dichiarati) {
            EXPECT_EQ(e.items("fldDic2").at(0)->box.top - l.at(0)->box.top, 425 - 142);
        }
    }
}

// Without incoming notes the whole heading goes, not just its text. Two consecutive articles then
// lie one bare row apart, 255, instead of 255 plus a heading of 855.
TEST(DdtStandard, SenzaDdtIngressoNessunaTestata)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkNoDDT = true;
    e.esegui(dueDispoDdt());
    EXPECT_TRUE(e.t("Label1").isEmpty());
    const auto a = e.items("ARTICOLO");
    // The size is asserted before indexing, since a missing row would otherwise make a[1] read
    // past the end.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]->box.top - a[0]->box.top, 255);
}

TEST(DdtStandard, AltezzaRigaENumeroFattura)
{
    // The number prints as bound whenever the row has a second line; its
    // caption only with a number above 0.
    struct {
        // Each step is the first row's height plus the 855 of the second heading: 255 + 855 = 1110
        // for a single-line row, 600 + 855 = 1455 with a second line. A number above 0 or chkMTnet
        // is enough to give that second line, even when chkfat2 hides the number.
        qint64 fatnum;
        bool netti, nascondi;
        Tw passo;
        QStringList lblfat;
        qsizetype didascalie;
        const char *noFt = ""; // [Varie] NoFTddt
    } casi[] = {
        {0, false, false, 255 + 855, {}, 0},
        {57, false, false, 600 + 855, {"57"}, 1},
        {57, false, true, 600 + 855, {}, 0},
        // NoFTddt "s" hides the number but keeps its line; only "s" does.
        {57, false, false, 600 + 855, {}, 0, "s"},
        {57, false, false, 600 + 855, {"57"}, 1, "S"},
        {0, true, false, 600 + 855, {"0"}, 0},
        {0, true, true, 600 + 855, {}, 0},
        {-1, true, false, 600 + 855, {}, 0},
        {57, true, false, 600 + 855, {"57"}, 1},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkMTnet = c.netti;
        e.parametri.chkfat2 = c.nascondi;
        e.servizi.ini["Varie/NoFTddt"] = QString::fromLatin1(c.noFt);
        std::vector<RigaDdt> r = dueDispoDdt();
        // The number goes on the first row alone, which is why the expected lists hold one entry
        // at most. With chkMTnet on, a 0 prints as "0" without caption, while -1 prints nothing.
        r[0].fatnum = c.fatnum;
        e.esegui(r);
        const auto a = e.items("ARTICOLO");
        EXPECT_EQ(a[1]->box.top - a[0]->box.top, c.passo) << c.fatnum;
        EXPECT_EQ(e.t("LBLFAT"), c.lblfat) << c.fatnum;
        EXPECT_EQ(e.t("LBLFAT2").size(), c.didascalie) << c.fatnum;
    }
}

TEST(DdtStandard, NettiPrimaSceltaEYarde)
{
    // chk0bon swaps the net figure for the first-grade one, 980 instead of 950 on the first row,
    // and leaves the gross alone. Yards agree with metres divided by 0.914: 1000 / 0.914 = 1094.09
    // and 950 / 0.914 = 1039.39. Yard figures also print without the thousands point that metres
    // carry.
    struct {
        bool bon;
        QString flag2;
        QStringList netti, lordi, unita;
    } casi[] = {
        {false, "M", {"950,00", "240,00"}, {"1.000,00", "250,50"}, {"Metri", "Metri"}},
        {true, "M", {"980,00", "245,00"}, {"1.000,00", "250,50"}, {"Metri", "Metri"}},
        {false, "Y", {"1039,39", "262,58"}, {"1094,09", "274,07"}, {"Yds", "Yds"}},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkMTnet = true;
        e.parametri.chk0bon = c.bon;
        std::vector<RigaDdt> r = dueDispoDdt();
        r[0].flag2 = r[1].flag2 = c.flag2;
        e.esegui(r);
        EXPECT_EQ(e.t("mtnet"), c.netti);
        EXPECT_EQ(e.t("Field1"), c.lordi);
        EXPECT_EQ(e.t("Field198"), c.unita);
        // The caption of the gross figure is expected once per row in every case here, because
        // chkMTnet is on throughout.
        EXPECT_EQ(e.t("fldlordi").size(), 2);
    }
}

TEST(DdtStandard, UnitaDiOgniRigaSecondoLaSuaDisposizione)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    std::vector<RigaDdt> r = dueDispoDdt();
    // Marking just the first row is enough to print "Yds" on both, since the two share a page and
    // the unit is settled once per page.
    r[0].flag2 = QStringLiteral("Y");
    e.esegui(r);
    // A page's yard flag is its first row's: the header binds it; a later
    // page or row of metres is not left with "Yds".
    EXPECT_EQ(e.t("Field198"), (QStringList{"Yds", "Yds"}));
    EsecuzioneDdt m(ModelloBolla::Standard);
    std::vector<RigaDdt> r2 = molteRigheDdt(30);
    // Twelve yard rows out of thirty put yards at the start of the first page while the last page
    // begins well inside the metre rows. Fewer rows could fit one page and leave nothing to
    // compare, hence the page count assertion below.
    for (size_t i = 0; i < 12; ++i)
        r2[i].flag2 = QStringLiteral("Y");
    const Document &d = m.esegui(r2);
    ASSERT_GE(d.pageCount(), 2);
    // Pages are counted from 1 here, so pageCount() itself names the last page.
    EXPECT_TRUE(pageTexts(d, 1).contains("Yds"));
    EXPECT_FALSE(pageTexts(d, d.pageCount()).contains("Yds"));
}

TEST(DdtStandard, MerceGiaFatturataSegnalaTutteLeRigheDellaDisposizione)
{
    for (bool segnala : {false, true}) {
        EsecuzioneDdt e(ModelloBolla::Standard);
        e.parametri.chkFatt = segnala;
        // The invoiced work orders are looked up by number. One of the two is listed, and one
        // label is expected for it; with chkFatt off the same entry must leave no trace.
        e.servizi.fatturate["2400001"] = 1;
        e.esegui(dueDispoDdt());
        EXPECT_EQ(e.t("lblFATT"), segnala ? QStringList{"MERCE GIA' FATTURATA"} : QStringList{});
    }
}

// ---- per packing list ---------------------------------------------------------------

TEST(DdtPerLista, VuotiPrimaEDopoOgniLista)
{
    // The first two rows keep the default packing list and the last two get list "2", so the list
    // changes once, between the second and third row.
    EsecuzioneDdt e(ModelloBolla::PerPackingList);
    std::vector<RigaDdt> r = {
        {"2400001", "2400001", "ART. A", 10, 10, 10, "1", ""},
        {"2400002", "2400002", "ART. B", 20, 20, 20, "2", ""},
        {"2400003", "2400003", "ART. C", 30, 30, 30, "3", ""},
        {"2400004", "2400004", "ART. D", 40, 40, 40, "4", ""},
    };
    r[2].pl = r[3].pl = QStringLiteral("2");
    e.esegui(r);
    const auto l = e.items("Label1");
    const auto a = e.items("ARTICOLO");
    ASSERT_EQ(l.size(), 4u);
    // The body starts at 4500. The first heading is due at 4500 + 195 = 4695, its article at 4695
    // + 855 = 5550 and the second heading at 5550 + 255 = 5805. Where the list changes, the step
    // from article to next heading grows to 255 + 360 + 195 = 810.
    const Tw inizio = 300 + 4200;
    EXPECT_EQ(l[0]->box.top - 142, inizio + 195);            // gap, heading
    EXPECT_EQ(a[0]->box.top, l[0]->box.top - 142 + 855);     // line
    EXPECT_EQ(l[1]->box.top - 142, a[0]->box.top + 255);     // next heading, no gap
    EXPECT_EQ(l[2]->box.top - 142, a[1]->box.top + 255 + 360 + 195); // gap after, gap before
    // This layout has its metres column at 9354, against 8079 in the standard note, so column
    // positions cannot be shared between the two tests.
    EXPECT_EQ(e.items("Field1").at(0)->box.left, 9354 + kDdtSinistra);
    EXPECT_EQ(e.t("lblFATT"), QStringList{});
    EXPECT_TRUE(e.t("LBLFAT").isEmpty());
}

TEST(DdtPerLista, GiaFatturataDallaDisposizioneDellaRiga)
{
    EsecuzioneDdt e(ModelloBolla::PerPackingList);
    e.parametri.chkFatt = true;
    // The first row gets an invoice number and the second an entry among the invoiced work orders.
    // Keeping the two apart shows that the label follows the work order looked up, not the number
    // on the row.
    e.servizi.fatturate["2400002"] = 3;
    std::vector<RigaDdt> r = dueDispoDdt();
    r[0].fatnum = 57;
    e.esegui(r);
    const auto f = e.items("lblFATT");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->text, QStringLiteral("GIA' FATTURATA"));
    // Equal tops tie the label to the second article's line; a count of one alone would also
    // accept it on the wrong row.
    EXPECT_EQ(f[0]->box.top, e.items("ARTICOLO").at(1)->box.top);
    // An invoice number adds no line here; an undated incoming note shows
    // its number alone.
    EXPECT_TRUE(e.t("LBLFAT2").isEmpty());
    EXPECT_EQ(e.items("Label1").at(1)->box.top - 142, e.items("ARTICOLO").at(0)->box.top + 255);
    EXPECT_EQ(e.t("KQ01_BOLLAN"), (QStringList{"123 del 05/03/12", "124"}));
}

// ---- registry and golden dumps ---------------------------------------------------------

TEST(DdtRegistro, OgniLayoutSiCreaPerNome)
{
    // Layouts can be created by class name once they are registered, so this call has to come
    // before the loop.
    tz::reports::registerReportLayouts();
    for (ModelloBolla m : {ModelloBolla::Standard, ModelloBolla::PerArticolo, ModelloBolla::PerPackingList,
                           ModelloBolla::ArticoloBagno, ModelloBolla::OrdineCliente}) {
        auto l = FormRegistry::instance().createLayout(classeLayoutBolla(m));
        ASSERT_TRUE(l) << classeLayoutBolla(m).toStdString();
        // The registry hands back a general layout. The cast checks that the name leads to a
        // delivery note, and modello() that it is the right one, which would catch two names
        // registered to the same model.
        auto *b = dynamic_cast<LayoutBolla *>(l.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->modello(), m);
        EXPECT_TRUE(l->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), QStringLiteral("SELECT 1")));
        // The first layout is still held by l, so a second one cannot reuse its address: different
        // pointers prove that each request builds a new object and that settings made on one note
        // do not reach another.
        EXPECT_NE(FormRegistry::instance().createLayout(classeLayoutBolla(m)).get(), l.get());
    }
}

TEST(DdtRegistro, ICampiCheLaStampaMostraPerNomeCiSono)
{
    struct {
        ModelloBolla modello;
        QStringList campi;
        const char *mostrato; // a field shown that prints the customer article
    } casi[] = {
        {ModelloBolla::Standard, {"txtordine", "txtordine2", "txtartcli", "txtartcli2", "RD5"}, "txtartcli2"},
        {ModelloBolla::PerArticolo, {"txtordine", "txtordine2", "txtartcli", "txtartcli2"}, "txtartcli2"},
        {ModelloBolla::PerPackingList, {"txtartcli", "txtartcli2", "fldstamp", "fldstamp2"}, "txtartcli2"},
        {ModelloBolla::ArticoloBagno, {"txtartcli", "txtartcli2", "fldstamp", "fldstamp2"}, "txtartcli2"},
        {ModelloBolla::OrdineCliente, {}, nullptr},
    };
    for (const auto &c : casi) {
        EsecuzioneDdt e(c.modello);
        const std::string n = classeLayoutBolla(c.modello).toStdString();
        for (const QString &campo : c.campi) {
            // The boolean returned by trySet is the check itself: a field renamed or dropped from
            // a layout fails here, with the class and field name in the message.
            EXPECT_TRUE(e.layout->trySet(campo, QStringLiteral("Visible"), true)) << n << " " << campo.toStdString();
        }
        // The customer-order layout lists no such fields and has a null name, so it stops before
        // the conversion and the run.
        if (!c.mostrato)
            continue;
        e.esegui(dueDispoDdt());
        EXPECT_TRUE(e.t(QString::fromLatin1(c.mostrato)).contains(QStringLiteral("AC1"))) << n;
    }
    // The layout by article moves its order fields; the article-and-dye-bath
    // one binds its order field to another column.
    EsecuzioneDdt set(ModelloBolla::PerArticolo);
    EXPECT_TRUE(set.layout->trySet(QStringLiteral("txtordine"), QStringLiteral("Left"), 567 + 2500));
    EXPECT_EQ(set.layout->get(QStringLiteral("txtordine")).rect.left, 3067);
    EsecuzioneDdt bagno(ModelloBolla::ArticoloBagno);
    // After rebinding, the field prints the bare value "1000" where the metres column shows
    // "1.000,00": changing the column does not bring a number format with it.
    EXPECT_TRUE(bagno.layout->trySet(QStringLiteral("fldstamp2"), QStringLiteral("DataField"), QStringLiteral("qta")));
    EXPECT_TRUE(bagno.layout->trySet(QStringLiteral("fldstamp2"), QStringLiteral("Visible"), true));
    bagno.esegui(dueDispoDdt());
    // value(0) yields an empty string when nothing was printed, so a missing field fails the
    // comparison instead of indexing an empty list.
    EXPECT_EQ(bagno.t(QStringLiteral("fldstamp2")).value(0), QStringLiteral("1000"));
}

TEST(DdtRegistro, LaBollaSiScriveInPdf)
{
    // The directory is declared before the file and so destroyed after it: the PDF is closed by
    // the time its folder is removed.
    QTemporaryDir dir;
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    const Document &d = e.esegui(righeOrdineDdt());
    const QString pdf = dir.filePath(QStringLiteral("DDT2024-000123.pdf"));
    ASSERT_TRUE(exportPdf(d, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

void confrontaGoldenDdt(const Document &d, const char *nome)
{
    // The document is compared as a text dump with the stored file of that name under "reports".
    // Any change that alters the dump fails here, and the stored file must then be renewed on
    // purpose.
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QString::fromLatin1(nome)), rpt::dump(d)));
}

TEST(DdtGolden, StandardDiDuePagine)
{
    EsecuzioneDdt e(ModelloBolla::Standard);
    e.parametri.chkTotMT = true;
    e.parametri.chkdic = true;
    e.servizi.ini["Varie/BCBolla"] = QStringLiteral("s");
    NotaDdt n;
    n.righe = QStringList{"Pallet in legno", "", ""};
    const Document &d = e.esegui(molteRigheDdt(14), n);
    // The page count is asserted before the dump is compared, so a change in how rows break over
    // pages is reported as such and not as a long text difference.
    ASSERT_EQ(d.pageCount(), 2);
    confrontaGoldenDdt(d, "ddt_actbolla.txt");
}

TEST(DdtGolden, OrdineClienteDiDuePagine)
{
    EsecuzioneDdt e(ModelloBolla::OrdineCliente);
    e.parametri.chkTotMT = true;
    e.parametri.chkdic = true;
    e.parametri.chkMTnet = true;
    // Twenty rows with totals, declared and net metres on are enough for a second page, so the
    // dump also covers what happens across a page break.
    const Document &d = e.esegui(molteRigheDdt(20));
    ASSERT_EQ(d.pageCount(), 2);
    confrontaGoldenDdt(d, "ddt_actbollatalima.txt");
}

} // namespace
} // namespace tz
