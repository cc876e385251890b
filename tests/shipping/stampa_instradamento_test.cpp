/*
 * Checks how a print type number, the side it prints from and a small context become a layout
 * class, a mode letter and a portal-copy flag, and how the form's own state offers and selects
 * those types. The first tests run tables through instradaTipoStampa; the registry test then looks
 * up the class names it returns, so registerReportLayouts has to run before that lookup. The
 * remaining tests work on a ControlliPL, either selecting options directly or letting
 * MostraTipiStampaPL set them from two settings files written to a scratch folder.
 */
#include "core/formregistry.h"
#include "reports/lists/registrazione.h"
#include "shipping/packinglist/stampa/instradamentopl.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

TEST(InstradamentoPL, EveryPrintTypeHasItsLayoutModeAndPortalCopy)
{
    // The layout does not identify the type: 1 and 4 share one, as do 14 and 20, and 16 and 22.
    // The last rows, 5, 42 and -1, are numbers the form does not offer; they must give no result,
    // just like the offered types 0, 2, 3 and 23.
    const struct {
        int tipo;
        const char *layout; // "" prints nothing
        const char *modo;
        bool portale;
    } casi[] = {
        {0, "", "", false},
        {1, "actPLk7d", "D", false},
        {2, "", "", false},
        {3, "", "", false},
        {4, "actPLk7d", "D", false},
        {12, "actPLDorvaDorva", "", true},
        {13, "actPLDorvaP", "", true},
        {14, "actPLDorvaComm", "", true},
        {15, "actPLDorvaNote", "", true},
        {16, "actPLDorvaP2", "", true},
        {17, "actPLDorvaPN", "", true},
        {18, "actPLDorvaN", "", true},
        {19, "actPLDorvaP3", "", true},
        {20, "actPLDorvaComm", "", true},
        {21, "actPLDorvaND", "", true},
        {22, "actPLDorvaP2", "", true},
        {23, "", "", false},
        {24, "actPLDorvaTalima", "", true},
        {25, "actPLDorvaMadre", "", true},
        {26, "actPLStabi", "", true},
        {27, "actPLFolvetti", "D", true},
        {28, "actPLStabiN", "", true},
        {29, "actPLPendraso", "D", true},
        {30, "actPLDorvaPS", "", true},
        {31, "actPLDorvaPSN", "", true},
        {32, "actPLVosk", "", true},
        {33, "actPLMorlo", "D", true},
        {34, "actPLDorvaPD", "D", true},
        {35, "actPLSVN", "", true},
        {36, "actPLLumaro", "", true},
        {37, "actPLQuen", "C", true},
        {38, "actPLDorvaPC", "", true},
        {39, "actPLDorvaPNet", "", true},
        {40, "actPLBrasko", "", true},
        {41, "actPLDorvaLiscio", "", true},
        {55, "actPLJYpt", "", true},
        {5, "", "", false},
        {42, "", "", false},
        {-1, "", "", false},
    };
    // With an empty context the side must make no difference, so one expected row serves both.
    for (const auto &c : casi)
        for (LatoStampa lato : {LatoStampa::NuovaLista, LatoStampa::Ristampa}) {
            const auto r = instradaTipoStampa(c.tipo, lato, {});
            // A type that prints nothing gives an empty result, not a result with an empty name.
            // The row ends here because the checks below dereference r.
            if (QLatin1StringView(c.layout).isEmpty()) {
                EXPECT_FALSE(r) << c.tipo;
                continue;
            }
            ASSERT_TRUE(r) << c.tipo;
            EXPECT_EQ(r->layout, QLatin1StringView(c.layout)) << c.tipo;
            EXPECT_EQ(r->modo, QLatin1StringView(c.modo)) << c.tipo;
            EXPECT_EQ(r->copiaPortale, c.portale) << c.tipo;
        }
    // The form offers exactly the types of the table.
    QList<int> tipi;
    for (const TipoStampaPL &t : tipiStampaPL())
        tipi << t.tipo;
    // 0 to 4, 12 to 41 and 55 make 36 types. The list comparison also fixes their order, and 23
    // belongs to it although it prints nothing.
    QList<int> attesi{0, 1, 2, 3, 4};
    for (int t = 12; t <= 41; ++t)
        attesi << t;
    attesi << 55;
    EXPECT_EQ(tipi, attesi);
}

TEST(InstradamentoPL, MillPieceNumberingAndLotBoxChooseTheVariants)
{
    const struct {
        int tipo;
        LatoStampa lato;
        // Filled in order: firm name, piece numbering, lot box.
        ContestoLayout ctx;
        // The firm name matches with blanks around it but only in this exact case: "  Sartena "
        // takes the ZG layout, "sartena" and "SARTENA" the plain one. The numbering must match to
        // the letter, so "generale " with a trailing blank falls back to actPLDorvaN.
        const char *layout;
    } casi[] = {
        {34, LatoStampa::NuovaLista, {u"  Sartena "_s, {}, false}, "actPLDorvaPDZG"},
        {34, LatoStampa::NuovaLista, {u"sartena"_s, {}, false}, "actPLDorvaPD"},
        {34, LatoStampa::NuovaLista, {{}, {}, false}, "actPLDorvaPD"},
        {19, LatoStampa::Ristampa, {u"Sartena"_s, {}, false}, "actPLDorvaP3ZG"},
        {19, LatoStampa::Ristampa, {u"SARTENA"_s, {}, false}, "actPLDorvaP3"},
        {18, LatoStampa::NuovaLista, {{}, u"generale"_s, false}, "actPLDorvaNWJ"},
        {18, LatoStampa::NuovaLista, {{}, u"Generale"_s, false}, "actPLDorvaN"},
        {18, LatoStampa::Ristampa, {{}, u"generale "_s, false}, "actPLDorvaN"},
        {18, LatoStampa::Ristampa, {{}, {}, false}, "actPLDorvaN"},
        // The lot variant belongs to the reprint only.
        {26, LatoStampa::Ristampa, {{}, {}, true}, "actPLStabiB"},
        {26, LatoStampa::Ristampa, {{}, {}, false}, "actPLStabi"},
        {26, LatoStampa::NuovaLista, {{}, {}, true}, "actPLStabi"},
    };
    for (const auto &c : casi) {
        const auto r = instradaTipoStampa(c.tipo, c.lato, c.ctx);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->layout, QLatin1StringView(c.layout)) << c.tipo << " " << c.ctx.nomeDitta.toStdString() << "|"
                                                          << c.ctx.idPezza.toStdString();
    }
}

TEST(InstradamentoPL, TheBuiltLayoutsAreThoseOfTheRegistry)
{
    // Which print types reach a layout that exists today: the others say
    // "Layout <class> non ancora disponibile" and print nothing.
    tz::reports::registerReportLayouts();
    // Entries read "type layout", so a layout reached by two types counts twice, as "14
    // actPLDorvaComm" and "20 actPLDorvaComm".
    QStringList costruiti, daFare;
    for (const TipoStampaPL &t : tipiStampaPL()) {
        const auto r = instradaTipoStampa(t.tipo, LatoStampa::NuovaLista, {});
        if (!r)
            continue;
        (FormRegistry::instance().hasLayout(r->layout) ? costruiti : daFare) << u"%1 %2"_s.arg(t.tipo).arg(r->layout);
    }
    // 36 offered types less 0, 2, 3 and 23, which lead to no layout. The sum stays 32 even if a
    // layout leaves the registry, since its entry just moves to daFare; the name checks below
    // catch that. They cover all 32, so daFare is empty when they pass.
    EXPECT_EQ(costruiti.size() + daFare.size(), 32);
    // The full family: every print type of it, and the variants the mill's
    // numbering and the reprint's lot box choose, reach a registered layout.
    for (const char *built : {"12 actPLDorvaDorva", "14 actPLDorvaComm", "15 actPLDorvaNote", "18 actPLDorvaN",
                              "20 actPLDorvaComm", "21 actPLDorvaND", "24 actPLDorvaTalima", "25 actPLDorvaMadre",
                              "26 actPLStabi", "28 actPLStabiN", "35 actPLSVN", "40 actPLBrasko",
                              "41 actPLDorvaLiscio", "55 actPLJYpt", "37 actPLQuen"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The per-firm lists.
    for (const char *built : {"27 actPLFolvetti", "29 actPLPendraso", "33 actPLMorlo"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The compact lists with defects and the one by article and colour.
    for (const char *built : {"34 actPLDorvaPD", "36 actPLLumaro"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The compact family: the model and the layouts built on its base.
    for (const char *built : {"13 actPLDorvaP", "38 actPLDorvaPC", "39 actPLDorvaPNet", "17 actPLDorvaPN",
                              "30 actPLDorvaPS", "31 actPLDorvaPSN"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The minimal lists.
    for (const char *built : {"16 actPLDorvaP2", "19 actPLDorvaP3", "22 actPLDorvaP2"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The skew list.
    for (const char *built : {"32 actPLVosk"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The K7 lists with defect detail.
    for (const char *built : {"1 actPLk7d", "4 actPLk7d"})
        EXPECT_TRUE(costruiti.contains(QString::fromLatin1(built))) << built;
    // The loop above passes an empty context for a new list, so it cannot reach these class names:
    // actPLDorvaNWJ, actPLStabiB, actPLDorvaP3ZG and actPLDorvaPDZG.
    const struct {
        int tipo;
        LatoStampa lato;
        ContestoLayout ctx;
    } varianti[] = {
        {18, LatoStampa::NuovaLista, {{}, u"generale"_s, false}},
        {26, LatoStampa::Ristampa, {{}, {}, true}},
        {19, LatoStampa::Ristampa, {u" Sartena "_s, {}, false}},
        {34, LatoStampa::NuovaLista, {u" Sartena"_s, {}, false}},
    };
    for (const auto &v : varianti) {
        const auto r = instradaTipoStampa(v.tipo, v.lato, v.ctx);
        ASSERT_TRUE(r);
        EXPECT_TRUE(FormRegistry::instance().hasLayout(r->layout)) << r->layout.toStdString();
    }
    // Both lists go into the GoogleTest result report, so they can be read there when the test
    // passes too.
    RecordProperty("costruiti", costruiti.join(u", "_s).toStdString());
    RecordProperty("da_fare", daFare.join(u", "_s).toStdString());
}

TEST(InstradamentoPL, IndexOfTheSelectedOption)
{
    // A fresh form has type 12 selected on the new-list side and nothing, -1, on the reprint side.
    ControlliPL c;
    EXPECT_EQ(indiceOpst(c), 12);
    EXPECT_EQ(indiceOpstb(c), -1);
    // Selecting on the new-list side moves the reprint side along; the reverse does not hold, so
    // choosing 26 there leaves 40 here.
    c.selezionaOpst(40);
    EXPECT_EQ(indiceOpst(c), 40);
    EXPECT_EQ(indiceOpstb(c), 40);
    c.selezionaOpstb(26);
    EXPECT_EQ(indiceOpst(c), 40);
    EXPECT_EQ(indiceOpstb(c), 26);
}

// The folder lasts for the whole test, not for one row of its table.
class MostraTipiTest : public testing::Test {
protected:
    test::ScratchFolder cartella;
};

TEST_F(MostraTipiTest, SettingsShowAndSelectThePrintTypes)
{
    const struct {
        // The first letter shows the type, the second selects it on both tabs. "s" only shows,
        // "ss" does both, and "ab" selects 40 without showing it. Case counts, and a leading blank
        // does not. When two entries select, as with PL13=si and PL40=sb, 40 wins. PL01=s is the
        // exception: one letter also selects type 1.
        const char *tarno;   // [PL] of TarnoZT.ini
        // Matching is exact here: "s " with its blank, "ss" and "S" leave 26 hidden, and JY needs
        // capitals to show 55.
        const char *zerirad; // [PL] and [Varie] of zerirad.ini
        QList<int> visibili;
        int selezionato;     // OPST afterwards (12 from the design)
        int selezionatoB;    // OPSTb afterwards (-1 from the design)
        QStringList mostrati;
        bool impPLb;         // reprint preset buttons still shown
    } casi[] = {
        {"PL12=s", "", {12, 13, 30, 34, 31, 14, 16, 22, 17, 18, 19, 20, 21, 25, 24, 41}, 12, -1,
         {u"opDORVA(0)"_s, u"opDORVA(1)"_s}, true},
        {"PL12=S", "", {}, 12, -1, {}, true},
        // The type the design selects, named again: the reprint tab takes it too.
        {"PL12=ss", "", {12, 13, 30, 34, 31, 14, 16, 22, 17, 18, 19, 20, 21, 25, 24, 41}, 12, 12,
         {u"opDORVA(0)"_s, u"opDORVA(1)"_s}, true},
        {"PL40=\" sx\"", "", {40}, 40, 40, {}, true},
        {"PL40=ab", "", {}, 40, 40, {}, true},
        {"PL05=s", "", {}, 12, -1, {}, true},
        {"PL01=s", "", {1, 4}, 1, 1, {u"OpK7"_s, u"opk7b"_s, u"chkSaldoK7"_s, u"chkSaldoK7b"_s}, false},
        {"PL00=s", "", {0, 2, 3}, 12, -1, {u"OpFCT"_s, u"OpFCTb"_s}, true},
        {"PL13=si\r\nPL40=sb", "", {13, 40}, 40, 40, {}, true},
        {"", "[PL]\r\nPL26=s", {26}, 12, -1, {}, true},
        {"", "[PL]\r\nPL26=\"s \"", {}, 12, -1, {}, true},
        {"", "[PL]\r\nPL26=ss", {}, 12, -1, {}, true},
        {"", "[PL]\r\nPL26=S", {}, 12, -1, {}, true},
        {"", "[Varie]\r\nJY=JY", {55}, 12, -1, {}, true},
        {"", "[Varie]\r\nJY=jy", {}, 12, -1, {}, true},
    };
    for (const auto &c : casi) {
        // Both files are rewritten for each row, even when a setting is empty, so no entry of the
        // row before survives. The zerirad text brings its own section header because the rows use
        // two different ones.
        cartella.write(u"TarnoZT.ini"_s, QByteArray("[PL]\r\n") + c.tarno + "\r\n");
        cartella.write(u"zerirad.ini"_s, QByteArray(c.zerirad) + "\r\n");
        ControlliPL f = ControlliPL::allApertura();
        MostraTipiStampaPL(f);
        QList<int> visibili = f.tipiVisibili.values();
        // What counts is which types show, not their order; the table's own lists are not in
        // numeric order either.
        std::sort(visibili.begin(), visibili.end());
        QList<int> attesi = c.visibili;
        std::sort(attesi.begin(), attesi.end());
        EXPECT_EQ(visibili, attesi) << c.tarno << " / " << c.zerirad;
        EXPECT_EQ(f.opst(), c.selezionato) << c.tarno;
        EXPECT_EQ(f.opstb(), c.selezionatoB) << c.tarno;
        // Only the controls a row names are checked; an empty list says nothing about the others.
        for (const QString &m : c.mostrati)
            EXPECT_TRUE(f.visibile(m)) << c.tarno << " " << m.toStdString();
        EXPECT_EQ(f.visibile(u"ImpPLb"_s), c.impPLb) << c.tarno;
    }
}

} // namespace
} // namespace tz::pl
