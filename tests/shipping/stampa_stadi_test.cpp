// The switch stages of a packing-list run (the hide options and the
// controls they address by name), on the layouts without the database.
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actplstabin.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpljypt.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"
#include "stampatest.h"

#include "../reports/fixturepl.h"

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;
using test::LayoutFintoPL;

// The switch stages on a layout that lacks some of the names they address.
TEST(SwitchStagesPL, ControlsAreSetByNameAndMissingOnesSkipped)
{
    const struct {
        const char *caso;
        std::function<void(ControlliPL &)> prepara;
        std::function<void(const LayoutFintoPL &)> verifica;
    } casi[] = {
        {"points per square metre after per metre",
         [](ControlliPL &c) {
             c.setTab(2);
             c.setBox(u"ChkPT"_s, 1);
             c.setBox(u"ChkPTQ"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_EQ(l.txt(u"lblpt"_s), u"PUNTIQ"_s);
             EXPECT_EQ(l.txt(u"Field277"_s), u"Punti / 100 mtq"_s);
             EXPECT_FALSE(l.vis(u"Field323"_s));
         }},
        {"greyed boxes count as clear",
         [](ControlliPL &c) {
             c.setTab(2);
             c.setBox(u"ChkPT"_s, 2);
             c.setBox(u"OPPRO(16)"_s, 2);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_EQ(l.txt(u"lblpt"_s), u""_s);
             EXPECT_TRUE(l.vis(u"Image1"_s));
         }},
        {"reprint tab reads only the twins",
         [](ControlliPL &c) {
             c.setTab(3);
             c.setBox(u"OPPRO(0)"_s, 1);
             c.setBox(u"chkSCpersb"_s, 1);
             c.setBox(u"OPPROb(24)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_TRUE(l.vis(u"lbldato4"_s));
             EXPECT_EQ(l.txt(u"lblscpers"_s), u"PERS"_s);
             EXPECT_FALSE(l.vis(u"Image1"_s));
             EXPECT_TRUE(l.vis(u"lblintesta"_s));
         }},
        {"lot box after hide box 0 writes but does not show again",
         [](ControlliPL &c) {
             c.setTab(2);
             c.setBox(u"OPPRO(0)"_s, 1);
             c.setBox(u"chkVarnelli"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_FALSE(l.vis(u"lbldato4"_s));
             EXPECT_FALSE(l.vis(u"lblINT3"_s));
             EXPECT_EQ(l.txt(u"lblGRAVL"_s), u"Varnelli"_s);
             EXPECT_EQ(l.txt(u"lblINT3"_s), u"Partita"_s);
         }},
        {"hide box 5 drags box 22 with it",
         [](ControlliPL &c) {
             c.setTab(2);
             c.setBox(u"OPPRO(5)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_FALSE(l.vis(u"Field277"_s));
             EXPECT_FALSE(l.vis(u"lbldato14b"_s));
         }},
        {"Nascondi frames hidden: the second stage does nothing",
         [](ControlliPL &c) {
             c.mostra(u"opDORVA(0)"_s, false);
             c.mostra(u"opDORVA(1)"_s, false);
             c.setTab(2);
             c.setBox(u"ChkPT"_s, 1);
             c.setBox(u"OPPRO(16)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_EQ(l.txt(u"lblpt"_s), u""_s);
             EXPECT_TRUE(l.vis(u"Image1"_s));
         }},
        {"repeat column by the box of the tab in front",
         [](ControlliPL &c) {
             c.setTab(2);
             c.selezionaOpst(12);
             c.setBox(u"OPPRO(23)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_FALSE(l.vis(u"Field277"_s));
             EXPECT_TRUE(l.vis(u"Field322"_s));
             EXPECT_FALSE(l.vis(u"lbldato14b"_s));
             EXPECT_TRUE(l.vis(u"Field323"_s));
         }},
        // The Gessaro list chosen on the new-list side leaves no option
        // with a repeat column selected on either side.
        {"repeat box with the Gessaro list chosen on the new-list side",
         [](ControlliPL &c) {
             c.setTab(2);
             c.selezionaOpst(35);
             c.setBox(u"OPPRO(23)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_TRUE(l.vis(u"Field277"_s));
             EXPECT_TRUE(l.vis(u"lbldato14b"_s));
             EXPECT_FALSE(l.vis(u"Field322"_s));
             EXPECT_FALSE(l.vis(u"Field323"_s));
         }},
        {"repeat box of the other tab does not switch",
         [](ControlliPL &c) {
             c.setTab(3);
             c.selezionaOpst(12);
             c.setBox(u"OPPRO(23)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_TRUE(l.vis(u"Field277"_s));
             EXPECT_FALSE(l.vis(u"Field322"_s));
         }},
        {"points on the new-list side hide the repeat column the first stage showed",
         [](ControlliPL &c) {
             c.setTab(2);
             c.selezionaOpst(12);
             c.setBox(u"OPPRO(23)"_s, 1);
             c.setBox(u"ChkPT"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_TRUE(l.vis(u"Field322"_s));
             EXPECT_FALSE(l.vis(u"Field323"_s));
         }},
        {"points on the reprint side leave the repeat column",
         [](ControlliPL &c) {
             c.setTab(3);
             c.selezionaOpstb(12);
             c.setBox(u"OPPROb(23)"_s, 1);
             c.setBox(u"ChkPTb"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_EQ(l.txt(u"lblpt"_s), u"PUNTI"_s);
             EXPECT_TRUE(l.vis(u"Field322"_s));
             EXPECT_TRUE(l.vis(u"Field323"_s));
         }},
        {"points with hide box 5: the caption written, the heading hidden",
         [](ControlliPL &c) {
             c.setTab(2);
             c.setBox(u"ChkPT"_s, 1);
             c.setBox(u"OPPRO(5)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_EQ(l.txt(u"lblpt"_s), u"PUNTI"_s);
             EXPECT_EQ(l.txt(u"Field277"_s), u"Punti (points) / 100 mt"_s);
             EXPECT_FALSE(l.vis(u"Field277"_s));
         }},
        {"minimo + scelta shows the grade, hide box 1 hides it later",
         [](ControlliPL &c) {
             c.setTab(2);
             c.selezionaOpst(22);
             c.setBox(u"OPPRO(1)"_s, 1);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_FALSE(l.vis(u"lbldato5"_s));
             EXPECT_FALSE(l.vis(u"lblINT4"_s));
         }},
        {"steam stability rebinds the test columns on standard + note",
         [](ControlliPL &c) {
             c.selezionaOpst(18);
         },
         [](const LayoutFintoPL &l) {
             EXPECT_EQ(l.find<rpt::Field>(u"Field307"_s)->dataField, u"KQ02_Test1"_s);
         }},
    };
    for (const auto &c : casi) {
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.mostra(u"opDORVA(1)"_s);
        c.prepara(f);
        LayoutFintoPL l;
        applicaPrimoGruppoPL(l, f);
        applicaSecondoGruppoPL(l, f);
        SCOPED_TRACE(c.caso);
        c.verifica(l);
    }
}

// The hide options on the list without declared lengths, and what its run
// then prints: "Bagno" takes the dye-lot column and the whole dye-lot
// footer, "Scelta" the grade column with the grade blocks, "Lunghezza
// Dichiarata" also the received metres of the work order's footer, the
// only one of its controls that the layout shows; "Difetti / 100 mt"
// hides only what the layout already keeps hidden.
TEST(SwitchStagesPL, HideOptionsOnTheListWithoutDeclaredLengths)
{
    const auto esegui = [](const char *box) {
        auto e = std::make_unique<fixturepl::EsecuzionePL>();
        e->layout = std::make_unique<reports::packinglist::ActPLDorvaND>();
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.mostra(u"opDORVA(1)"_s);
        f.setTab(2);
        if (box)
            f.setBox(QString::fromLatin1(box), 1);
        applicaPrimoGruppoPL(*e->layout, f);
        applicaSecondoGruppoPL(*e->layout, f);
        e->esegui();
        return e;
    };
    const auto senza = esegui(nullptr);
    const struct {
        const char *box;
        QStringList tolti;
    } casi[] = {
        {"OPPRO(25)", {"lbldato3", "lblINT2", "Field262", "Tot6", "txtTOTQ", "Tot9", "totp"}},
        {"OPPRO(1)", {"lbldato5", "lblINT4", "Field262", "Field276", "txttotqti", "txttotqt", "txttotqtn"}},
        {"OPPRO(2)", {"mtdicpl"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.box);
        const auto con = esegui(c.box);
        for (const QString &n : c.tolti) {
            EXPECT_FALSE(senza->t(n).isEmpty()) << n.toStdString();
            EXPECT_TRUE(con->t(n).isEmpty()) << n.toStdString();
        }
        EXPECT_FALSE(con->t(u"LBLPEZZA"_s).isEmpty());
        EXPECT_FALSE(con->t(u"Field291"_s).isEmpty());
    }
    EXPECT_EQ(rpt::dump(esegui("OPPRO(22)")->layout->document()), rpt::dump(senza->layout->document()));
}

// The hide options on the commercial list, run through both stages and
// printed: "Bonifici" takes the allowance and the commercial metres of the
// rows and the allowance totals, while the commercial-metres heading and
// totals stay; a points box hides the dye lot's commercial total only when
// the new-list side is in front.
TEST(SwitchStagesPL, HideOptionsOnTheCommercialList)
{
    const auto esegui = [](int tab, const char *box) {
        auto e = std::make_unique<fixturepl::EsecuzionePL>(tab);
        e->layout = std::make_unique<reports::packinglist::ActPLDorvaComm>();
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.mostra(u"opDORVA(1)"_s);
        f.setTab(tab);
        f.selezionaOpst(14);
        f.setBox(QString::fromLatin1(box), 1);
        applicaPrimoGruppoPL(*e->layout, f);
        applicaSecondoGruppoPL(*e->layout, f);
        std::vector<fixturepl::PezzoFixturePL> pezzi = fixturepl::pezziFixturePL();
        for (auto &p : pezzi)
            p.commerciali = p.lordi - 1;
        e->esegui({}, {}, pezzi);
        return e;
    };
    const struct {
        int tab;
        const char *box;
        QStringList tolti, restano;
    } casi[] = {
        {2, "OPPRO(6)", {"lbldato15", "lbldato17", "Tot9", "dtot9", "ptot9"},
         {"Field322", "Field323", "Field324", "Field325", "lbldato18", "dtot10", "ptot10"}},
        {3, "OPPROb(6)", {"lbldato15", "lbldato17", "Tot9", "dtot9", "ptot9"}, {"Field322", "Field323", "Field325"}},
        {2, "ChkPT", {"Field323"}, {"Field322", "Field324", "Field325", "lbldato17"}},
        {2, "ChkPTQ", {"Field323"}, {"Field322", "Field324", "Field325", "lbldato17"}},
        {3, "ChkPTb", {}, {"Field322", "Field323", "Field324", "Field325"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.box);
        const auto con = esegui(c.tab, c.box);
        for (const QString &n : c.tolti)
            EXPECT_TRUE(con->t(n).isEmpty()) << n.toStdString();
        for (const QString &n : c.restano)
            EXPECT_FALSE(con->t(n).isEmpty()) << n.toStdString();
    }
}

// The hide options on the stability lists, whose steam stability sits
// where the other lists have their allowance columns: "Bonifici" takes the
// allowance, which these lists never show, and leaves both steam values
// printed; "Hoffaman test" takes the washing headings; "aggiungi
// rapporto" prints the repeat in place of the defects per 100.
TEST(SwitchStagesPL, HideOptionsOnTheStabilityLists)
{
    using Crea = std::function<std::unique_ptr<reports::packinglist::ActPLDorvaDorva>()>;
    const std::pair<const char *, Crea> layout[] = {
        {"stabilita", [] { return std::make_unique<reports::packinglist::ActPLStabi>(); }},
        {"stabilita con note", [] { return std::make_unique<reports::packinglist::ActPLStabiN>(); }},
        {"stabilita per partita", [] { return std::make_unique<reports::packinglist::ActPLStabiB>(); }},
    };
    const struct {
        const char *box;
        QStringList tolti, restano;
    } casi[] = {
        {"OPPRO(6)", {}, {"lbldato15s", "lbldato16", "Field327", "Field328", "lbldato18", "Tot10"}},
        {"OPPRO(10)", {"lblINT13", "lblint13b", "lblint13c"}, {"lbldato15s", "lbldato16"}},
        // "aggiungi rapporto": the repeat in place of the defects per 100.
        {"OPPRO(23)", {"Field277", "lbldato14b"}, {"Field322", "Field323"}},
    };
    std::vector<fixturepl::PezzoFixturePL> pezzi = fixturepl::pezziFixturePL();
    for (fixturepl::PezzoFixturePL &p : pezzi) {
        p.extra[u"KQ02_test1"_s] = u"-2"_s;
        p.extra[u"KQ02_test2"_s] = u"1,5"_s;
        p.extra[u"KQ02_RAPPORTO"_s] = u"64"_s;
    }
    for (const auto &[nome, crea] : layout)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nome) + " " + c.box);
            fixturepl::EsecuzionePL e;
            e.layout = crea();
            ControlliPL f = ControlliPL::allApertura();
            f.mostra(u"opDORVA(0)"_s);
            f.mostra(u"opDORVA(1)"_s);
            f.setTab(2);
            f.selezionaOpst(26);
            f.setBox(QString::fromLatin1(c.box), 1);
            applicaPrimoGruppoPL(*e.layout, f);
            applicaSecondoGruppoPL(*e.layout, f);
            e.esegui({}, {}, pezzi);
            for (const QString &n : c.tolti)
                EXPECT_TRUE(e.t(n).isEmpty()) << n.toStdString();
            for (const QString &n : c.restano)
                EXPECT_FALSE(e.t(n).isEmpty()) << n.toStdString();
        }
}

// The hide options on the K list, whose work-order total of its "4p"
// count bears the name the other lists give their "C" count: "Difetti"
// takes the counts by size, "C" and their totals, and leaves the "4p"
// column printed at every level, the work order's included.
TEST(SwitchStagesPL, HideOptionsOnTheKList)
{
    const struct {
        const char *box;
        int tab;
        QStringList tolti, restano;
    } casi[] = {
        {"OPPRO(5)", 2, {"lblINT8", "lbldato10", "Tot8", "Tot8d", "dtot8", "Field330", "dtot8e", "ptot8", "ptot8d"},
         {"Field327", "Field328", "Field329", "Field331"}},
        {"OPPROb(5)", 3, {"lblINT8", "lbldato13", "Tot8e", "Field330", "ptot8e"},
         {"Field327", "Field328", "Field329", "Field331"}},
    };
    std::vector<fixturepl::PezzoFixturePL> pezzi = fixturepl::pezziFixturePL();
    const int k[] = {2, 0, 1, 3};
    for (size_t i = 0; i < pezzi.size(); ++i)
        pezzi[i].extra[u"KQ02_NUMDIFK"_s] = DbValue(qint64(k[i]));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.box);
        fixturepl::EsecuzionePL e(c.tab);
        e.layout = std::make_unique<reports::packinglist::ActPLJYpt>();
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.mostra(u"opDORVA(1)"_s);
        f.setTab(c.tab);
        if (c.tab == 3)
            f.selezionaOpstb(55);
        else
            f.selezionaOpst(55);
        f.setBox(QString::fromLatin1(c.box), 1);
        applicaPrimoGruppoPL(*e.layout, f);
        applicaSecondoGruppoPL(*e.layout, f);
        e.esegui({}, {}, pezzi);
        for (const QString &n : c.tolti)
            EXPECT_TRUE(e.t(n).isEmpty()) << n.toStdString();
        for (const QString &n : c.restano)
            EXPECT_FALSE(e.t(n).isEmpty()) << n.toStdString();
        // The work orders' "4p": 2 + 0 + 1 and 3.
        EXPECT_EQ(e.t(u"dtot8d"_s), (QStringList{"3", "3"}));
    }
}

} // namespace
} // namespace tz::pl
