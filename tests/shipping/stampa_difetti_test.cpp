// The print form's hide options on the compact packing lists (the model,
// those with defects and by article and colour): they act on the layouts'
// own controls by name. And the K7 list's options, which reach the full
// lists and the retail firm's list by name too, on what those keep.
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/actpldorvap.h"
#include "reports/packinglist/actpldorvapd.h"
#include "reports/packinglist/actpldorvaps.h"
#include "reports/packinglist/actplk7d.h"
#include "reports/packinglist/actpllumaro.h"
#include "reports/packinglist/minimopl.h"
#include "reports/packinglist/registrazionepl.h"
#include "reports/packinglist/slipquen.h"
#include "core/formregistry.h"
#include "shipping/packinglist/stampa/controllipl.h"
#include "shipping/packinglist/stampa/runnerpl.h"

#include "../reports/fixturecompattapl.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace tz::pl {
namespace {

using namespace Qt::StringLiterals;

bool visibileDifettiPL(const rpt::Report &l, const QString &nome)
{
    if (const rpt::Control *c = l.control(nome))
        return c->visible;
    return l.sectionNamed(nome).visible;
}

TEST(NascondiDifettiPL, LeOpzioniNascondonoPerNome)
{
    const struct {
        const char *box;
        int tab;
        QStringList nascosti, visibili;
    } casi[] = {
        {"OPPRO(1)", 2, {"grpBagnoFooter", "lbldato5"}, {"GrpDispoFooter", "dtot6"}},
        {"OPPRO(25)", 2, {"grpBagnoFooter", "lbldato3", "lblINT2"}, {"GroupFooter1"}},
        {"OPPROb(11)", 3, {"Field313", "Field314", "Field315", "lbldato25"}, {"Field312", "ptot15"}},
        {"OPPRO(11)", 3, {}, {"Field313", "lbldato25"}},
        {"OPPRO(26)", 2, {"KQ01_NOTEPL"}, {"dtot3"}},
        // Total width: both, only the declared, only the found one; the
        // useful width likewise.
        {"OPPRO(8)", 2, {"lblINT11", "lblINT20", "lblINT21", "lbldato19", "lbldato20"}, {"lbldato21", "lbldato22"}},
        {"OPPRO(15)", 2, {"lbldato19", "lblINT20"}, {"lbldato20", "lblINT21", "lblINT11"}},
        {"OPPRO(20)", 2, {"lbldato20", "lblINT21"}, {"lbldato19", "lblINT20", "lblINT11"}},
        {"OPPROb(9)", 3, {"lblINT12", "lblINT22", "lblINT23", "lbldato21", "lbldato22"}, {"lbldato19", "lbldato20"}},
        {"OPPROb(14)", 3, {"lbldato21", "lblINT22"}, {"lbldato22", "lblINT23", "lblINT12"}},
        {"OPPROb(21)", 3, {"lbldato22", "lblINT23"}, {"lbldato21", "lblINT22", "lblINT12"}},
        {"OPPRO(9)", 3, {}, {"lbldato21", "lbldato22"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.box);
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.mostra(u"opDORVA(1)"_s);
        f.setTab(c.tab);
        f.setBox(QString::fromLatin1(c.box), 1);
        reports::packinglist::ActPLDorvaPD l;
        applicaPrimoGruppoPL(l, f);
        applicaSecondoGruppoPL(l, f);
        for (const QString &n : c.nascosti)
            EXPECT_FALSE(visibileDifettiPL(l, n)) << n.toStdString();
        for (const QString &n : c.visibili)
            EXPECT_TRUE(visibileDifettiPL(l, n)) << n.toStdString();
    }
    // By article and colour: the net column's values go, the colour totals
    // with "Scelta".
    ControlliPL f = ControlliPL::allApertura();
    f.mostra(u"opDORVA(0)"_s);
    f.setTab(2);
    f.setBox(u"OPPRO(7)"_s, 1);
    f.setBox(u"OPPRO(1)"_s, 1);
    reports::packinglist::ActPLLumaro l;
    applicaPrimoGruppoPL(l, f);
    applicaSecondoGruppoPL(l, f);
    EXPECT_FALSE(visibileDifettiPL(l, u"lbldato18"_s));
    EXPECT_FALSE(visibileDifettiPL(l, u"grpBagnoFooter"_s));
    EXPECT_TRUE(visibileDifettiPL(l, u"Label5"_s));
    EXPECT_TRUE(visibileDifettiPL(l, u"GroupFooter2"_s));
}

// The hide options on the compact model, printed: what a box hides is
// left out of the print (a whole dye-lot footer too, the rows staying in
// their lots), the rest prints, and the portal name still takes the list's
// date from its hidden field.
TEST(NascondiDifettiPL, LeOpzioniSulModelloStampato)
{
    const struct {
        const char *box;
        int tab;
        QStringList tolti, stampati;
    } casi[] = {
        {"OPPRO(17)", 2, {"lbldata", "flddata"}, {"Field45", "lblnr", "Image1"}},
        {"OPPRO(1)", 2, {"Tot6", "Field262", "tot15", "lbldato5"}, {"lbldato3", "Field291", "dtot6", "flddata"}},
        {"OPPROb(25)", 3, {"Tot6", "Field262", "lbldato3", "lblINT2"}, {"lbldato7", "Field291"}},
        {"OPPRO(25)", 3, {}, {"Tot6", "lbldato3", "lblINT2"}},
        {"OPPRO(3)", 2, {"lbldato7", "lblINT6", "dtot6"}, {"Tot6", "ptot6", "lbldato18"}},
        {"OPPRO(12)", 2, {"lbldato27", "lblINT15", "tot15", "ptot15"}, {"dtot15"}},
        {"OPPRO(11)", 2, {"Field313", "Field314", "Field315", "lbldato24", "lbldato26", "lblINT14"}, {"Field312", "dtot15"}},
        {"OPPRO(10)", 2, {"lblINT13", "lblint13b", "lblint13c"}, {"Field307", "lbldato23b"}},
        {"OPPRO(7)", 2, {"lblINT10", "lbldato18"}, {"lbldato7", "dtot6"}},
        {"OPPRO(16)", 2, {"Image1"}, {"lbltesta"}},
        {"OPPRO(24)", 2, {"Image1"}, {"lblintesta"}},
        {"OPPRO(26)", 2, {"KQ01_NOTEPL"}, {"Field291", "lbldato27", "ptot15"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.tab));
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(cartella.filePath(u"logo.jpg"_s), "PNG"));
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.setTab(c.tab);
        f.setBox(QString::fromLatin1(c.box), 1);
        auto l = std::make_unique<reports::packinglist::ActPLDorvaP>();
        applicaPrimoGruppoPL(*l, f);
        applicaSecondoGruppoPL(*l, f);
        fixturepl::EsecuzioneCompattaPL e(std::move(l), c.tab);
        e.ritocca = [&](reports::packinglist::ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
        fixturepl::OpzioniFixturePL o;
        o.extra[u"KQ01_INTESTA"_s] = u"Tessitura Alfa"_s;
        const rpt::Document &doc = e.esegui({{"Portale/PKL", "/p/PKL"}}, o);
        for (const QString &n : c.tolti)
            EXPECT_TRUE(rpt::itemsOf(doc, n).empty()) << n.toStdString();
        for (const QString &n : c.stampati)
            EXPECT_FALSE(rpt::itemsOf(doc, n).empty()) << n.toStdString();
        EXPECT_EQ(e.t(u"LBLPEZZA"_s).size(), 4);
        EXPECT_EQ(e.parametri.txtPdfPortale, u"/p/PKL2023-000045.pdf"_s);
    }
}

// "Hoffaman test" on the lists with defects, the Sartena one too: the
// headings go with the values of every piece row, whose columns print empty.
TEST(NascondiDifettiPL, LaProvaHoffmanNascondeAncheIValori)
{
    for (const bool sartena : {false, true})
        for (const bool spuntato : {false, true}) {
            SCOPED_TRACE(std::to_string(sartena) + " " + std::to_string(spuntato));
            ControlliPL f = ControlliPL::allApertura();
            f.mostra(u"opDORVA(0)"_s);
            f.setTab(2);
            f.setBox(u"OPPRO(10)"_s, spuntato ? 1 : 0);
            std::unique_ptr<reports::packinglist::CompactPackingList> l;
            if (sartena)
                l = std::make_unique<reports::packinglist::ActPLDorvaPDZG>();
            else
                l = std::make_unique<reports::packinglist::ActPLDorvaPD>();
            applicaPrimoGruppoPL(*l, f);
            applicaSecondoGruppoPL(*l, f);
            fixturepl::EsecuzioneCompattaPL e(std::move(l));
            fixturepl::OpzioniFixturePL o;
            o.extra[u"KQ02_HOFFTC"_s] = u"-2"_s;
            o.extra[u"KQ02_HOFFTT"_s] = u"1"_s;
            e.esegui({}, o);
            EXPECT_EQ(e.t(u"lblint13b"_s).isEmpty(), spuntato);
            EXPECT_EQ(e.t(u"Field307"_s).isEmpty(), spuntato);
            EXPECT_EQ(e.t(u"lbldato23b"_s).isEmpty(), spuntato);
            if (!spuntato) {
                EXPECT_EQ(e.t(u"Field307"_s).value(0), u"-2"_s);
                EXPECT_EQ(e.t(u"lbldato23b"_s).value(0), u"1"_s);
            }
        }
}

// The length options on the Sartena list, run: "Lunghezza Dichiarata" takes
// the dye lots' checked length, "Differenza Lunghezza" the list's only (every
// work order shows its own again), "Lunghezza Riscontrata" the net length of
// the work orders and leaves every checked-length total.
TEST(NascondiDifettiPL, LeLunghezzeSullaListaSartena)
{
    const QStringList lotti{"148,00", "30,00", "190,00"}, dispo{"178,00", "190,00"}, lista{"368,00"};
    const struct {
        const char *box;
        QStringList tot7, dtot7, ptot7, dtot6;
    } casi[] = {
        {"", lotti, dispo, lista, dispo},
        {"OPPRO(2)", {}, dispo, lista, dispo},
        {"OPPRO(4)", lotti, dispo, {}, dispo},
        {"OPPRO(3)", lotti, dispo, lista, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.box);
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.setTab(2);
        if (*c.box)
            f.setBox(QString::fromLatin1(c.box), 1);
        auto l = std::make_unique<reports::packinglist::ActPLDorvaPDZG>();
        applicaPrimoGruppoPL(*l, f);
        applicaSecondoGruppoPL(*l, f);
        fixturepl::EsecuzioneCompattaPL e(std::move(l));
        e.esegui({}, {});
        EXPECT_EQ(e.t(u"Tot7"_s), c.tot7);
        EXPECT_EQ(e.t(u"dtot7"_s), c.dtot7);
        EXPECT_EQ(e.t(u"ptot7"_s), c.ptot7);
        EXPECT_EQ(e.t(u"dtot6"_s), c.dtot6);
        // The net length of the dye lots and the list whatever is ticked.
        EXPECT_EQ(e.t(u"Tot6"_s), lotti);
        EXPECT_EQ(e.t(u"ptot6"_s), lista);
    }
}

// The K7 print options on the K7 layout: an unticked box hides what it
// names, on the tab in use.
TEST(NascondiDifettiPL, LeOpzioniK7NascondonoPerNome)
{
    const struct {
        const char *box;
        int tab;
        QStringList nascosti, visibili;
    } casi[] = {
        {"k71", 2, {"Detail", "GroupFooter2"}, {"GroupHeader2"}},
        {"K75b", 3, {"GroupHeader1"}, {"GroupHeader3"}},
        {"K78", 2, {"Field129", "Field130", "txtTotPan", "txttotpan2", "txttot5"}, {"txttot6"}},
        {"K711", 2, {"FldNote2", "notepl"}, {"txtnote2"}},
        {"K711B", 3, {"FldNote2", "notepl"}, {}},
        {"K711", 3, {}, {"FldNote2", "notepl"}},
        {"k72b", 3, {"Field149", "txttotm7", "PERCDIF", "percdif1"}, {"Field151"}},
        {"k72", 2, {"Field149", "txttotm7"}, {"PERCDIF", "percdif1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.box);
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(c.tab);
        f.selezionaOpst(1);
        f.selezionaOpstb(1);
        f.setBox(QString::fromLatin1(c.box), 0);
        reports::packinglist::ActPLk7d l;
        applicaPrimoGruppoPL(l, f);
        for (const QString &n : c.nascosti)
            EXPECT_FALSE(visibileDifettiPL(l, n)) << n.toStdString();
        for (const QString &n : c.visibili)
            EXPECT_TRUE(visibileDifettiPL(l, n)) << n.toStdString();
    }
}

// The first stage's print-type switches on the K7 layout: each tests the
// type selected on either tab (the stability step only the new-list side),
// and the K7 regrouping and the lot-and-repeat columns as the tab in front
// reads them.
TEST(NascondiDifettiPL, IlPrimoGruppoSulLayoutK7)
{
    const QStringList totali{u"txttotm4"_s, u"txttotm2"_s, u"txttotm5"_s, u"txttotm3"_s};
    const struct {
        const char *caso;
        int tab, opst, opstb;
        QList<std::pair<const char *, int>> caselle;
        QStringList nascosti, visibili;
        QList<std::pair<const char *, const char *>> campi; // control: data field (a section: its group key)
        QList<std::pair<const char *, int>> sinistra;       // control: Left
    } casi[] = {
        {"Demo 2 left on the new-list side, reprint in K7", 3, 2, 1, {}, totali, {}, {}, {}},
        {"Demo 3 on one side, Demo 2 on the other: hidden", 3, 3, 2, {}, totali, {}, {}, {}},
        {"Demo 3 alone keeps them", 2, 3, 3, {}, {}, totali, {}, {}},
        {"standard + note on the reprint side only: no rebinding", 3, 1, 18, {{"OPPRO(28)", 1}}, {}, {},
         {{"Field307", "KQ01_COMMITT"}}, {}},
        {"standard + note on the new-list side, reprint in K7: rebound", 3, 18, 1, {{"OPPRO(28)", 1}}, {}, {},
         {{"Field307", "KQ02_Test1"}}, {}},
        {"K7 per dispo on the reprint tab: by work order", 3, 1, 4, {}, {}, {},
         {{"GroupHeader3", "KQ02_COD_NUMERO_KQ01"}, {"grpcoloreHeader", "KQ02_COD_NUMERO_KQ01"}}, {}},
        {"K7 per dispo on the new-list tab: grouping kept", 2, 4, 4, {}, {}, {},
         {{"GroupHeader3", "KQ02_NUM_PACKL_KQ04"}, {"grpcoloreHeader", "KQ01_COLORE"}}, {}},
        {"lot and repeat with panels and widths off: bound and moved, still hidden", 2, 1, 1,
         {{"K714", 1}, {"K78", 0}, {"K76", 0}}, {u"Field129"_s, u"Field130"_s, u"Field80"_s, u"Field83"_s}, {},
         {{"Field129", "KQ02_LOTTO"}, {"Field135", "KQ02_RAPPORTO"}},
         {{"Field135", 8917}, {"Field136", 9200}, {"Field80", 7846}, {"Field81", 8301}, {"Field82", 8100},
          {"Field83", 8525}}},
        // The note field that "commerciale + note" shows goes with the
        // note the box hides.
        {"commerciale + note left on the new-list side, K7 reprint without the list note", 3, 20, 1, {{"K711B", 0}},
         {u"FldNote"_s, u"FldNote2"_s, u"notepl"_s}, {}, {}, {}},
        {"lot and repeat on the other tab: nothing moves", 3, 1, 1, {{"K714", 1}}, {}, {},
         {{"Field129", "KQ02_PANNELLO"}, {"Field135", "KQ02_PESO_NETTO"}}, {{"Field135", 8079}, {"Field80", 8787}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(c.tab);
        f.selezionaOpst(c.opst);
        f.selezionaOpstb(c.opstb);
        for (const auto &[n, v] : c.caselle)
            f.setBox(QString::fromLatin1(n), v);
        reports::packinglist::ActPLk7d l;
        applicaPrimoGruppoPL(l, f);
        for (const QString &n : c.nascosti)
            EXPECT_FALSE(visibileDifettiPL(l, n)) << n.toStdString();
        for (const QString &n : c.visibili)
            EXPECT_TRUE(visibileDifettiPL(l, n)) << n.toStdString();
        for (const auto &[n, campo] : c.campi) {
            const QString nome = QString::fromLatin1(n);
            if (const auto *fld = l.find<rpt::Field>(nome))
                EXPECT_EQ(fld->dataField, QString::fromLatin1(campo)) << n;
            else
                EXPECT_EQ(l.sectionNamed(nome).groupKey, QString::fromLatin1(campo)) << n;
        }
        for (const auto &[n, x] : c.sinistra) {
            const rpt::Control *ctl = l.control(QString::fromLatin1(n));
            ASSERT_NE(ctl, nullptr) << n;
            EXPECT_EQ(ctl->rect.left, x) << n;
        }
    }
}

// Options of another print type, left set while that type stays selected
// on the other side, reach a compact list by its controls' names, but a
// compact list's own bands and fields under those names are none of that
// type's: a compact list keeps its piece rows under the K7 list's
// "Difetti" (its defect lines), the notes lists the piece's note line
// under the K7 list's "Note PL", and no heading shows the gross metres of
// the piece it is bound to under the full lists' "Rapporto" (their ratio
// column), no row its grade over the piece's identifier under "minimo +
// scelta" (that list's grade box), and the washing stability its own
// values under "standard + note"'s steam box (which moves that list's two
// stability fields to the steam results).
TEST(NascondiDifettiPL, LeOpzioniDiAltriTipiSullaListaPulita)
{
    using reports::packinglist::CompactPackingList;
    const struct {
        const char *caso;
        std::function<std::unique_ptr<CompactPackingList>()> crea;
        int tab, opst, opstb;
        const char *box;
        int stato;
        QStringList scelte = {}; // the grades the rows print
    } casi[] = {
        {"pulito + note, K7 on the reprint side", [] { return std::make_unique<reports::packinglist::ActPLDorvaPN>(); },
         2, 17, 1, "K711", 0},
        {"pulito + stabilità e note, K7 per dispo on the new-list side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaPSN>(); }, 3, 4, 31, "K711B", 0},
        {"pulito, K7 on the reprint side", [] { return std::make_unique<reports::packinglist::ActPLDorvaP>(); }, 2,
         13, 1, "k71", 0},
        {"pulito + stabilità, K7 per dispo on the new-list side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaPS>(); }, 3, 4, 30, "k71b", 0},
        {"pulito, standard + note with its ratio on the reprint side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaP>(); }, 2, 13, 18, "OPPRO(23)", 1},
        {"pulito + stabilità e note, per ordine with its ratio on the new-list side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaPSN>(); }, 3, 24, 31, "OPPROb(23)", 1},
        {"pulito, minimo + scelta on the reprint side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaP>(); }, 2, 13, 22, "", 0},
        {"pulito + note, minimo + scelta on the new-list side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaPN>(); }, 3, 22, 17, "", 0},
        {"pulito + stabilità, standard + note with its steam box on the new-list side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaPS>(); }, 3, 18, 30, "OPPRO(28)", 1},
        // The minimal list's own grade box, beside the identifier.
        {"minimo + scelta, pulito on the reprint side",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaP2>(); }, 2, 22, 13, "", 0, {"1", "2", "1", "3"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(c.tab);
        f.selezionaOpst(c.opst);
        f.selezionaOpstb(c.opstb);
        if (*c.box)
            f.setBox(QString::fromLatin1(c.box), c.stato);
        std::unique_ptr<CompactPackingList> l = c.crea();
        applicaPrimoGruppoPL(*l, f);
        applicaSecondoGruppoPL(*l, f);
        std::vector<fixturepl::PezzoFixturePL> pezzi = fixturepl::pezziCompattiPL();
        for (auto &p : pezzi)
            p.commento = u"nota %1"_s.arg(p.prog);
        fixturepl::EsecuzioneCompattaPL e(std::move(l), c.tab);
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t(u"LBLPEZZA"_s), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
        if (e.layout->control(u"fldNote"_s)) {
            EXPECT_EQ(e.t(u"fldNote"_s), (QStringList{"nota 1", "nota 2", "nota 3", "nota 1"}));
        }
        EXPECT_TRUE(e.t(u"Field322"_s).isEmpty()) << e.t(u"Field322"_s).join(u' ').toStdString();
        EXPECT_EQ(e.t(u"lbldato5"_s), c.scelte);
        EXPECT_EQ(e.t(u"Field307"_s), QStringList(4, u"-2"_s));
        EXPECT_EQ(e.t(u"lbldato23b"_s), QStringList(4, u"1"_s));
    }
}

// The K7 list's option boxes, left unticked while the K7 list stays
// selected on the other side, reach a full list by its controls' names, but
// its bands and fields under those names are none of the K7 list's: its
// "Difetti" names the K7 list's defect lines and piece footer (here the
// piece rows and the work order's packing-list note), "Note PL" the list's
// note fields (here fldNote is the piece's comment line).
TEST(NascondiDifettiPL, LeOpzioniK7SulleListeComplete)
{
    using reports::packinglist::ActPLDorvaDorva;
    const struct {
        const char *caso;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> crea;
        int tab, opst, opstb;
        const char *box;
    } casi[] = {
        {"standard, K7 on the reprint side, no defects", [] { return std::make_unique<ActPLDorvaDorva>(); }, 2, 12,
         1, "k71"},
        {"standard + note, K7 per dispo on the new-list side, no defects",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaN>(); }, 3, 4, 18, "k71b"},
        {"standard + note, K7 on the reprint side, no list note",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaN>(); }, 2, 18, 1, "K711"},
        {"note, K7 on the new-list side, no list note",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaNote>(); }, 3, 1, 15, "K711B"},
        {"no dichiarati, K7 per dispo on the new-list side, no defects",
         [] { return std::make_unique<reports::packinglist::ActPLDorvaND>(); }, 3, 4, 21, "k71b"},
    };
    std::vector<fixturepl::PezzoFixturePL> pezzi = fixturepl::pezziFixturePL();
    for (auto &p : pezzi) {
        p.commento = u"nota %1"_s.arg(p.prog);
        p.extra[u"KQ01_NOTEPL"_s] = DbValue(u"nota "_s + p.dispo);
    }
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // What the list prints with every K7 box as the form opens, and with
        // the one box unticked: the same.
        QStringList stampati[2];
        for (int spunta : {1, 0}) {
            ControlliPL f = ControlliPL::allApertura();
            f.setTab(c.tab);
            f.selezionaOpst(c.opst);
            f.selezionaOpstb(c.opstb);
            f.setBox(QString::fromLatin1(c.box), spunta);
            fixturepl::EsecuzionePL e(c.tab);
            e.layout = c.crea();
            applicaPrimoGruppoPL(*e.layout, f);
            applicaSecondoGruppoPL(*e.layout, f);
            stampati[spunta] = rpt::texts(e.esegui({}, {}, pezzi));
            EXPECT_EQ(e.t(u"LBLPEZZA"_s).size(), 4) << spunta;
        }
        EXPECT_EQ(stampati[0], stampati[1]);
    }
}

// The same boxes on the per-firm lists, the by-article-and-colour list and
// the lists with defects: under the K7 list's band names they keep their
// own piece rows or defect lines, piece or article footers and work-order
// heading, which a box of the K7 list left unticked on the other side must
// not take from them.
TEST(NascondiDifettiPL, LeOpzioniK7SulleListeDiDittaEPerArticolo)
{
    reports::packinglist::registerPackingListLayouts();
    const struct {
        const char *classe;
        const char *box;
        int tab, opst, opstb;
        QStringList visibili;
    } casi[] = {
        {"actPLFolvetti", "k71", 2, 12, 1, {"Detail", "GroupFooter2"}},
        {"actPLMorlo", "K75", 2, 12, 1, {"GroupHeader1"}},
        {"actPLPendraso", "k71b", 3, 4, 12, {"Detail", "GroupFooter2"}},
        {"actPLFolvettiOLD", "K75b", 3, 1, 12, {"GroupHeader1"}},
        {"actPLLumaro", "k71", 2, 12, 1, {"Detail", "GroupFooter2"}},
        {"actPLLumaro", "K75b", 3, 4, 12, {"GroupHeader1"}},
        // The lists with defects: their defect lines are the Detail, each
        // piece's closing band GroupFooter2.
        {"actPLDorvaPD", "k71", 2, 34, 1, {"Detail", "GroupFooter2"}},
        {"actPLDorvaPDZG", "k71b", 3, 4, 34, {"Detail", "GroupFooter2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.box);
        std::unique_ptr<rpt::Report> l = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(l);
        ControlliPL f = ControlliPL::allApertura();
        f.setTab(c.tab);
        f.selezionaOpst(c.opst);
        f.selezionaOpstb(c.opstb);
        f.setBox(QString::fromLatin1(c.box), 0);
        applicaPrimoGruppoPL(*l, f);
        applicaSecondoGruppoPL(*l, f);
        for (const QString &n : c.visibili)
            EXPECT_TRUE(visibileDifettiPL(*l, n)) << n.toStdString();
    }
}

// The K7 boxes reach the retail firm's list by name too, while the K7 list
// stays chosen on the other side. Their work-order
// heading under the K7 list's "Intestazione" (its title block) is no K7
// band: without it a list went out with no number, date or article, and
// without the portal name its heading writes, so its portal copy took the
// name the form last held, another list's.
TEST(NascondiDifettiPL, LeOpzioniK7SullaListaQuen)
{
    using reports::packinglist::LayoutPL;
    const struct {
        const char *caso;
        std::function<std::unique_ptr<LayoutPL>()> crea;
        int tab, opst, opstb;
        const char *box;
    } casi[] = {
        {"Quen., K7 on the new-list side, no heading",
         [] { return std::make_unique<reports::packinglist::ActPLQuen>(); }, 3, 1, 37, "K75b"},
        {"Quen., K7 per dispo on the reprint side, no heading",
         [] { return std::make_unique<reports::packinglist::ActPLQuen>(); }, 2, 37, 4, "K75"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QStringList stampati[2];
        for (int spunta : {1, 0}) {
            ControlliPL f = ControlliPL::allApertura();
            f.setTab(c.tab);
            f.selezionaOpst(c.opst);
            f.selezionaOpstb(c.opstb);
            f.setBox(QString::fromLatin1(c.box), spunta);
            std::unique_ptr<LayoutPL> l = c.crea();
            applicaPrimoGruppoPL(*l, f);
            applicaSecondoGruppoPL(*l, f);
            reports::packinglist::ParametriPL p;
            p.tabSele = c.tab;
            p.txtPdfPortale = u"PL2023-000044.pdf"_s; // the list printed before
            l->imposta(&p, fixturepl::serviziFixturePL({{"Portale/PKL", "PL"}}));
            const rpt::RunResult r = l->run(fixturepl::righeFixturePL(fixturepl::pezziFixturePL()));
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            stampati[spunta] = rpt::texts(l->document());
            EXPECT_EQ(QFileInfo(p.txtPdfPortale).fileName(), u"PL2023-000045.pdf"_s) << spunta;
        }
        EXPECT_EQ(stampati[0], stampati[1]);
    }
}

} // namespace
} // namespace tz::pl

namespace tz::pl {
namespace {

// The points options on the minimal lists with defects: their headings are
// text fields, which take no caption from the form, so only "PL a punti MTL"
// (through the heading's own points step) turns them into the weights; per
// square metre the heading keeps the defect sizes over the counts it prints.
TEST(NascondiDifettiPL, PuntiSulleListeMinime)
{
    const struct {
        const char *layout;
        const char *box;
        int lingua;
        const char *titolo, *primo, *totale;
    } casi[] = {
        {"P3", "ChkPTQ", 0, "DIFETTI (FAULTS)", "P\\l", "1"},
        {"P3", "ChkPT", 0, "PUNTI (points)", "1", "1"},
        {"ZG", "ChkPTQ", 0, "DIFETTI (FAULTS)", "P\\l", "1"},
        {"ZG", "ChkPTQ", 4, "DIFETTI (FAULTS)", "P\\l", "1"},
        {"P3", "ChkPTQ", 2, "DEFAUTS (DIFETTI)", "P", "1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.box + " " + std::to_string(c.lingua));
        ControlliPL f = ControlliPL::allApertura();
        f.mostra(u"opDORVA(0)"_s);
        f.setTab(2);
        f.setBox(QString::fromLatin1(c.box), 1);
        std::unique_ptr<reports::packinglist::CompactPackingList> l;
        if (QLatin1StringView(c.layout) == "ZG"_L1)
            l = std::make_unique<reports::packinglist::ActPLDorvaP3ZG>();
        else
            l = std::make_unique<reports::packinglist::ActPLDorvaP3>();
        applicaPrimoGruppoPL(*l, f);
        applicaSecondoGruppoPL(*l, f);
        fixturepl::EsecuzioneCompattaPL e(std::move(l));
        fixturepl::OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(e.t(u"lblINT8"_s).value(0), QString::fromUtf8(c.titolo));
        EXPECT_EQ(e.t(u"lblINT16"_s).value(0), QString::fromUtf8(c.primo));
        // The first piece: one defect of the first size.
        EXPECT_EQ(e.t(u"lbldato14"_s).value(0), QString::fromLatin1(c.totale));
    }
}

// The hide options on the minimal lists, run through both stages: "Scelta"
// and "Bagno" take the dye-lot footers and leave the rows and the work
// order's totals; "Logo" takes the picture; "intest.cliente" prints the
// customer's heading in its place; the widths, the weight and the
// allowance go without the mill variant's ratio column.
TEST(NascondiDifettiPL, LeOpzioniSulleListeMinime)
{
    using Minimo = std::unique_ptr<reports::packinglist::CompactPackingList>;
    const auto crea = [](const char *layout) -> Minimo {
        if (QLatin1StringView(layout) == "P2"_L1)
            return std::make_unique<reports::packinglist::ActPLDorvaP2>();
        if (QLatin1StringView(layout) == "ZG"_L1)
            return std::make_unique<reports::packinglist::ActPLDorvaP3ZG>();
        return std::make_unique<reports::packinglist::ActPLDorvaP3>();
    };
    const struct {
        const char *layout;
        const char *box;
        int tab;
        QStringList tolti, stampati;
    } casi[] = {
        {"P3", "OPPRO(1)", 2, {"Tot6", "Field262", "tot18"}, {"LBLPEZZA", "Field308", "dtot6"}},
        {"P2", "OPPRO(25)", 2, {"Tot6", "Field262", "lbldato3", "lblINT2"}, {"LBLPEZZA", "Field308"}},
        {"ZG", "OPPROb(25)", 3, {"Tot6", "Field328", "lbldato3"}, {"LBLPEZZA", "Field335"}},
        {"P3", "OPPRO(25)", 3, {}, {"Tot6", "lbldato3"}},
        {"P3", "OPPRO(16)", 2, {"Image1"}, {"lbltesta"}},
        {"P2", "OPPRO(24)", 2, {"Image1"}, {"lblintesta"}},
        {"ZG", "OPPROb(24)", 3, {"Image1"}, {"lblintesta"}},
        {"ZG", "OPPRO(9)", 2, {"lbldato21", "lbldato22", "lblINT12"}, {"Field327", "Field326"}},
        {"ZG", "OPPRO(12)", 2, {"lbldato27"}, {"Field327", "Field326"}},
        {"ZG", "OPPRO(6)", 2, {"lbldato15", "lblINT9"}, {"Field327", "Field326"}},
        // The points options take the second gross length of the list
        // without defects, except on the reprint tab.
        {"P2", "ChkPT", 2, {"Field323"}, {"lbldato7", "lblINT13", "lblint13b"}},
        {"P2", "ChkPTQ", 1, {"Field323"}, {"lbldato7"}},
        {"P2", "ChkPTb", 3, {}, {"Field323", "lbldato7"}},
        // "Lunghezza Riscontrata" takes the gross column and the work order's
        // gross total; the net total beside it still prints.
        {"P3", "OPPRO(3)", 2, {"lbldato7", "lblINT6", "dtot6"}, {"Field336", "Tot6", "ptot6"}},
        {"P3", "OPPRO(26)", 2, {"KQ01_NOTEPL"}, {"Field308"}},
        {"P2", "OPPROb(26)", 3, {"KQ01_NOTEPL"}, {"Field308"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.box + " " + std::to_string(c.tab));
        const auto esegui = [&](bool spunta) {
            ControlliPL f = ControlliPL::allApertura();
            f.mostra(u"opDORVA(0)"_s);
            f.mostra(u"opDORVA(1)"_s);
            f.setTab(c.tab);
            f.setBox(QString::fromLatin1(c.box), spunta ? 1 : 0);
            Minimo l = crea(c.layout);
            applicaPrimoGruppoPL(*l, f);
            applicaSecondoGruppoPL(*l, f);
            auto e = std::make_unique<fixturepl::EsecuzioneCompattaPL>(std::move(l), c.tab);
            QTemporaryDir cartella;
            QImage logo(8, 4, QImage::Format_RGB32);
            logo.fill(Qt::red);
            EXPECT_TRUE(logo.save(cartella.filePath(u"logo.jpg"_s), "PNG"));
            e->ritocca = [&](reports::packinglist::ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
            fixturepl::OpzioniFixturePL o;
            o.extra[u"KQ01_INTESTA"_s] = u"Tessitura Rossi S.p.A."_s;
            o.extra[u"KQ02_RAPPORTO"_s] = u"1,25"_s;
            o.extra[u"KQ01_NOTEPL"_s] = u"Consegna al magazzino 2"_s;
            e->esegui({}, o);
            return e;
        };
        const auto senza = esegui(false);
        const auto con = esegui(true);
        const auto stampato = [](const fixturepl::EsecuzioneCompattaPL &e, const QString &n) {
            return !rpt::itemsOf(e.layout->document(), n).empty();
        };
        for (const QString &n : c.tolti) {
            EXPECT_TRUE(stampato(*senza, n)) << n.toStdString();
            EXPECT_FALSE(stampato(*con, n)) << n.toStdString();
        }
        for (const QString &n : c.stampati)
            EXPECT_TRUE(stampato(*con, n)) << n.toStdString();
    }
}

} // namespace
} // namespace tz::pl
