// The per-firm packing lists on the small defect list: one golden dump per
// firm, the form's switches (languages, hide boxes, logos, barcode, the
// declared-metres setting), a work order over two pages, the registry and
// the PDF; on the database of both engines the runner's defect query gives
// the same dumps.
#include "reports/packinglist/actplfirma.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturefirmapl.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/golden.h"
#include "support/pdfpagine.h"
#include "support/testdb.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace fixturefirmapl;
using namespace Qt::StringLiterals;

namespace {

struct CasoFirmaPL {
    const char *classe;
    const char *golden;
};

const CasoFirmaPL kFirmePL[] = {
    {"actPLFolvetti", "packinglist_folvetti.txt"},
    {"actPLMorlo", "packinglist_morlo.txt"},
    {"actPLPendraso", "packinglist_pendraso.txt"},
    {"actPLFolvettiOLD", "packinglist_folvettiold.txt"},
};

std::unique_ptr<ActPLFirma> creaFirmaPL(const char *classe)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> r = FormRegistry::instance().createLayout(QString::fromLatin1(classe));
    auto *f = dynamic_cast<ActPLFirma *>(r.get());
    if (!f)
        return {};
    r.release();
    return std::unique_ptr<ActPLFirma>(f);
}

struct EsecuzioneFirmaPL {
    ParametriPL parametri;
    std::unique_ptr<ActPLFirma> layout;
    ServiziPL servizi = serviziFirmaPL();
    QString numeroLista = u"45"_s;

    explicit EsecuzioneFirmaPL(const char *classe, int tab = 2) : layout(creaFirmaPL(classe))
    {
        parametri.tabSele = tab;
    }
    const Document &esegui(const std::vector<PezzaFirmaPL> &pezze = pezzeFirmaPL(), int lingua = 0,
                           const std::vector<DispoFirmaPL> &dispo = dispoFirmaPL())
    {
        layout->imposta(&parametri, servizi);
        layout->env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 0)); };
        const RunResult r = layout->run(righeFirmaPL(pezze, lingua, dispo, numeroLista));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout->document();
    }
    QStringList t(const char *control) const { return texts(layout->document(), QString::fromLatin1(control)); }
    // The data of the barcodes drawn by a control.
    QStringList barre(const char *control) const
    {
        QStringList l;
        for (const draw::Item *it : itemsOf(layout->document(), QString::fromLatin1(control)))
            l << it->text;
        return l;
    }
};

TEST(PackingListFirma, OgniDittaRegistrataConLaSuaDumpEIlSuoPdf)
{
    for (const CasoFirmaPL &c : kFirmePL) {
        SCOPED_TRACE(c.classe);
        EsecuzioneFirmaPL e(c.classe);
        ASSERT_TRUE(e.layout);
        e.servizi = serviziFirmaPL({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/p/PKL"}});
        const Document &doc = e.esegui();
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(e.parametri.txtPdfPortale, u"/p/PKL2024-000045.pdf"_s);
        EXPECT_EQ(e.barre("bcode1"), QStringList(2, u"240000045"_s));
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(c.golden)),
                                          rpt::dump(doc)));
        EXPECT_EQ(test::paginePdfDi(doc), doc.pageCount());
    }
}

// One line per defect, the piece's values on its first line, each piece
// counted once, the allowance of each defect but the width check.
TEST(PackingListFirma, FolvettiRigheDifettiETotali)
{
    EsecuzioneFirmaPL e("actPLFolvetti");
    e.esegui();
    EXPECT_EQ(e.t("lblproggen"), (QStringList{"881", "882", "883", "884"}));
    EXPECT_EQ(e.t("lbldato7"), (QStringList{"97,00", "50,00", "29,50", "1.232,50"}));
    EXPECT_EQ(e.t("lbldatodif"), (QStringList{"MAC", "<>", "BUC", "MAC", "SPO"}));
    EXPECT_EQ(e.t("lbldatodif4"), (QStringList{"S", "L", "M", "+"}));
    EXPECT_EQ(e.t("lbldatodif5"), (QStringList{"1", "0,5", "0,5", "2"}));
    // Default language: Italian captions and descriptions, one in the place.
    EXPECT_EQ(e.t("lbldatodif6"), (QStringList{"Macchia", "Altezza", "Buco", "Macchia", "Sporco"}));
    EXPECT_TRUE(e.t("lbldatodif1").isEmpty());
    EXPECT_EQ(e.t("FldNota"), (QStringList{"macchia  al bordo", "Fuori tono"}));
    // The piece footer only for pieces with defects; the net as plain text.
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"97", "29,5", "1232,5"}));
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"2", "1", "1"}));
    EXPECT_EQ(e.t("btot1"), (QStringList{"2 ", "1 ", "1 "}));
    EXPECT_EQ(e.t("btot3"), (QStringList{"147,00", "29,50", "1.232,50"}));
    EXPECT_EQ(e.t("tb2").value(0).split(u'\r'), (QStringList{"1", "1", "0"}));
    EXPECT_EQ(e.t("tb1").value(0).split(u'\r'), (QStringList{"S 1", "S 2", "S 3"}));
    EXPECT_EQ(e.t("tot1"), (QStringList{"3 ", "1 "}));
    EXPECT_EQ(e.t("tot2"), (QStringList{"178,50", "1.234,50"}));
    EXPECT_EQ(e.t("tot3"), (QStringList{"176,50", "1.232,50"}));
    EXPECT_EQ(e.t("tot4"), (QStringList{"2,00", "2,00"}));
    // The weight as shown (one decimal) is what the totals add.
    EXPECT_EQ(e.t("tot5"), (QStringList{"30,50", "300,30"}));
    EXPECT_EQ(e.t("tot6"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("tot7"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("Field339"), QStringList(2, u"Nota lista"_s));
    EXPECT_EQ(e.t("l13"), QStringList(2, u"N.Cli."_s));
}

// A piece of a grade other than 1, 2 and 3 counts in the lot and the work
// order, not in the grade lines.
TEST(PackingListFirma, FolvettiScelteFuoriDalleTreRighe)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze.resize(2);
    pezze[1].scelta = 4;
    EsecuzioneFirmaPL e("actPLFolvetti");
    e.esegui(pezze);
    EXPECT_EQ(e.t("btot1"), QStringList{u"2 "_s});
    EXPECT_EQ(e.t("btot3"), QStringList{u"147,00"_s});
    EXPECT_EQ(e.t("tb2").value(0).split(u'\r'), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(e.t("tb4").value(0).split(u'\r'), (QStringList{"97,00", "0,00", "0,00"}));
    EXPECT_EQ(e.t("tot1"), QStringList{u"2 "_s});
    EXPECT_EQ(e.t("tot3"), QStringList{u"147,00"_s});
}

// Pieces stored without a global number share its empty text, also with
// the start of the list: each is still its own piece, printed on its own
// line and counted once in the totals.
TEST(PackingListFirma, PezzeSenzaNumeroGlobale)
{
    const std::vector<PezzaFirmaPL> pezze{
        {0, "2300045", 1, "B1", 1, "C-1", 10, 10, 0, 1, {}, 0, 0, 0, 0, {}},
        {0, "2300045", 2, "B1", 1, "C-2", 20, 20, 0, 2, {}, 0, 0, 0, 0, {}},
        {0, "2300045", 3, "B1", 1, "C-3", 30, 30, 1, 3, {}, 0, 0, 0, 1, {{"SPO", 5, 6, "M", 1}}},
    };
    const struct {
        const char *classe, *netti;
    } casi[] = {{"actPLFolvetti", "59,00"}, {"actPLMorlo", "59,00"}, {"actPLPendraso", "60,00"}, {"actPLFolvettiOLD", "60,00"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        EsecuzioneFirmaPL e(c.classe);
        e.esegui(pezze);
        EXPECT_EQ(e.t("tot1"), QStringList{u"3 "_s});
        EXPECT_EQ(e.t("lbldato27"), (QStringList{"1,0", "2,0", "3,0"}));
        EXPECT_EQ(e.t("tot3"), QStringList{QString::fromLatin1(c.netti)});
    }
}

// A piece stored without gross metres has no net metres: it prints none,
// on its line or in its footer, and takes nothing off the net totals, where
// 0 less its allowance would print a negative length and shorten them.
TEST(PackingListFirma, PezzaSenzaMetriLordi)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze.resize(3);
    pezze.erase(pezze.begin(), pezze.begin() + 2); // 883: 30 m, allowance 0,5, one defect
    pezze.push_back(pezze[0]);
    pezze[1].numero = 885;
    pezze[1].prog = 4;
    pezze[1].lordi = std::nullopt;
    const struct {
        const char *classe;
        // The piece's net where it prints; the work order's gross and net
        // totals.
        std::vector<std::pair<const char *, QStringList>> netti;
        const char *totLordi, *totNetti;
    } casi[] = {
        {"actPLFolvetti", {{"lbldato7", {"29,50"}}, {"lbldato18", {"29,5"}}, {"btot3", {"29,50"}}}, "tot2", "tot3"},
        {"actPLMorlo", {{"lbldato7", {"29,50"}}, {"lbldato18", {"29,5"}}, {"btot3", {"29,50"}}}, "tot2", "tot3"},
        {"actPLPendraso", {{"lbldato8", {"29,5"}}}, "tot3", "tot4"},
        // The older list: declared less gross, no difference without gross
        // metres (never the declared metres whole).
        {"actPLFolvettiOLD", {{"lbldato6", {"31", "31"}}, {"lbldato8", {"1"}}, {"btot3", {"30,00"}}}, "tot3", "tot3"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        EsecuzioneFirmaPL e(c.classe);
        e.esegui(pezze);
        EXPECT_EQ(e.t("lblproggen"), (QStringList{"883", "885"}));
        for (const auto &[controllo, attesi] : c.netti)
            EXPECT_EQ(e.t(controllo), attesi) << controllo;
        EXPECT_EQ(e.t("tot1"), QStringList{u"2 "_s});
        EXPECT_EQ(e.t(c.totLordi), QStringList{u"30,00"_s});
        if (std::strcmp(c.totNetti, c.totLordi) != 0) {
            EXPECT_EQ(e.t(c.totNetti), QStringList{u"29,50"_s});
        }
    }
    EsecuzioneFirmaPL e("actPLFolvetti");
    e.esegui(pezze);
    EXPECT_EQ(e.t("tb4").value(0).section(u'\r', 0, 0), u"29,50"_s);
}

// A figure the pieces of a work order (884) never recorded: their totals
// print nothing, never a 0,00 no piece gave. Not weighed (a grade of a lot
// whose one piece was not, 882, too): no weight, gross or net; a grade
// without pieces keeps the 0,00 of its other columns. Not measured yet: no
// gross, net or difference total beside its empty lines, in its lot and
// its grade line either.
TEST(PackingListFirma, FigureNonRegistrate)
{
    using Totali = std::vector<std::pair<const char *, QStringList>>;
    const struct {
        const char *nome;
        std::function<void(PezzaFirmaPL &)> cambia;
        std::vector<std::pair<const char *, Totali>> perClasse;
    } casi[] = {
        {"not weighed",
         [](PezzaFirmaPL &p) { p.peso = std::nullopt; },
         {{"actPLFolvetti",
           {{"tot5", {"30,50"}},
            {"btot5", {"20,50", "10,00"}},
            {"tb6", {"20,50\r\r0,00", "10,00\r0,00\r0,00", "0,00\r0,00\r"}}}},
          {"actPLMorlo",
           {{"tot5", {"30,50"}},
            {"btot5", {"20,50", "10,00"}},
            {"tb6", {"20,50\r\r0,00", "10,00\r0,00\r0,00", "0,00\r0,00\r"}}}},
          {"actPLPendraso",
           {{"tot5", {"30,50"}}, {"tot44", {"29,70"}}, {"btot5", {"20,50", "10,00"}}, {"btot44", {"20,10", "9,60"}}}},
          {"actPLFolvettiOLD", {{"tot5", {"30,50"}}, {"btot5", {"20,50", "10,00"}}}}}},
        {"not measured",
         [](PezzaFirmaPL &p) { p.lordi = std::nullopt; },
         {{"actPLFolvetti",
           {{"tot2", {"178,50"}},
            {"tot3", {"176,50"}},
            {"tot4", {"2,00"}},
            {"btot3", {"147,00", "29,50"}},
            {"tb3", {"98,50\r50,00\r0,00", "30,00\r0,00\r0,00", "0,00\r0,00\r"}},
            {"tb5", {"1,50\r0,00\r0,00", "0,50\r0,00\r0,00", "0,00\r0,00\r"}}}},
          {"actPLMorlo",
           {{"tot2", {"178,50"}},
            {"tot4", {"2,00"}},
            {"tb4", {"97,00\r50,00\r0,00", "29,50\r0,00\r0,00", "0,00\r0,00\r"}}}},
          {"actPLPendraso", {{"tot3", {"178,50"}}, {"tot4", {"176,50"}}, {"btot3", {"148,50", "30,00"}}}},
          {"actPLFolvettiOLD", {{"tot3", {"178,50"}}, {"tot4", {"-221,50"}}, {"btot3", {"148,50", "30,00"}}}}}},
    };
    for (const auto &c : casi) {
        std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
        c.cambia(pezze[3]);
        for (const auto &[classe, totali] : c.perClasse) {
            SCOPED_TRACE(std::string(c.nome) + " " + classe);
            EsecuzioneFirmaPL e(classe);
            e.esegui(pezze);
            EXPECT_EQ(e.t("tot1"), (QStringList{"3 ", "1 "}));
            for (const auto &[controllo, attesi] : totali)
                EXPECT_EQ(e.t(controllo), attesi) << controllo;
        }
    }
}

// A work order none of whose defects holds an allowance, or without defects
// at all: no defect allowance total of 0,00 beside its empty allowance
// cells; its defect count is still the pieces' 0.
TEST(PackingListFirma, BonificoDifettiNonRegistrato)
{
    const struct {
        const char *nome;
        std::function<void(PezzaFirmaPL &)> cambia;
        QStringList difetti;
    } casi[] = {
        {"a defect without allowance", [](PezzaFirmaPL &p) { p.difetti[0].bonifico = std::nullopt; }, {"3", "1"}},
        {"no defect",
         [](PezzaFirmaPL &p) {
             p.difetti.clear();
             p.s = 0;
         },
         {"3", "0"}},
    };
    for (const auto &c : casi) {
        std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
        c.cambia(pezze[3]);
        for (const char *classe : {"actPLFolvetti", "actPLMorlo", "actPLFolvettiOLD"}) {
            SCOPED_TRACE(std::string(c.nome) + " " + classe);
            EsecuzioneFirmaPL e(classe);
            e.esegui(pezze);
            EXPECT_EQ(e.t("tot6"), QStringList{u"2,00"_s});
            EXPECT_EQ(e.t("tot7"), c.difetti);
        }
    }
}

// A work order none of whose pieces was counted by size (884: the four
// counts missing) prints no defect count of 0 under "FAULTS", though its
// defect line prints; a work order counted prints its pieces' sum.
TEST(PackingListFirma, ConteggioDifettiNonRegistrato)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze[3].contata = false;
    for (const char *classe : {"actPLFolvetti", "actPLMorlo", "actPLFolvettiOLD"}) {
        SCOPED_TRACE(classe);
        EsecuzioneFirmaPL e(classe);
        e.esegui(pezze);
        EXPECT_EQ(e.t("lbldatodif"), (QStringList{"MAC", "<>", "BUC", "MAC", "SPO"}));
        EXPECT_EQ(e.t("tot7"), QStringList{u"3"_s});
    }
}

// A work order whose code one piece carries with the blank an importer
// leaves after it: the runner orders the rows by the work order, then by
// lot, grade and piece, so the two spellings alternate. The work order
// prints one heading and one block of totals over all its pieces.
TEST(PackingListFirma, DispoInDueGrafie)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze.resize(3);
    pezze[1].dispo = u"2300045 "_s;
    for (const CasoFirmaPL &c : kFirmePL) {
        SCOPED_TRACE(c.classe);
        EsecuzioneFirmaPL e(c.classe);
        e.esegui(pezze);
        EXPECT_EQ(e.t("Field45").size(), 1);
        EXPECT_EQ(e.t("tot1"), QStringList{u"3 "_s});
        EXPECT_EQ(e.t("lblproggen"), (QStringList{"881", "882", "883"}));
    }
}

// A piece carrying its work order's code with the blank an importer leaves
// after it, beside a work order kept under both spellings ("2300045" and
// "2300045 ", two work orders): the one is its work order's, under its one
// heading; the other's pieces head and sum their own work order.
TEST(PackingListFirma, DispoGemelle)
{
    const struct {
        const char *nome;
        std::vector<DispoFirmaPL> dispo;
        QStringList testate, pezze;
    } casi[] = {
        {"una sola grafia", dispoFirmaPL(), {u"2300045"_s}, {u"3 "_s}},
        {"due disposizioni",
         {{"2300045", "ART1", "D1", "C1", 400}, {"2300045 ", "ART1", "D9", "C1", 100}},
         {u"2300045"_s, u"2300045 "_s},
         {u"2 "_s, u"1 "_s}},
    };
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze.resize(3);
    pezze[2].dispo = u"2300045 "_s;
    for (const auto &c : casi) {
        for (const CasoFirmaPL &f : kFirmePL) {
            SCOPED_TRACE(std::string(c.nome) + " " + f.classe);
            EsecuzioneFirmaPL e(f.classe);
            e.esegui(pezze, 0, c.dispo);
            EXPECT_EQ(e.t("Field321"), c.testate);
            EXPECT_EQ(e.t("tot1"), c.pezze);
        }
    }
}

// A dye lot one piece stores in small letters: the runner gives the lot's
// pieces together, and the lot prints one footer over all of them.
TEST(PackingListFirma, BagnoInDueGrafie)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze.resize(3);
    pezze[1].bagno = u"b1"_s;
    for (const CasoFirmaPL &c : kFirmePL) {
        SCOPED_TRACE(c.classe);
        EsecuzioneFirmaPL e(c.classe);
        e.esegui(pezze);
        EXPECT_EQ(e.t("btot1"), (QStringList{u"2 "_s, u"1 "_s}));
    }
}

// The form's language: captions, grade labels, which description prints.
TEST(PackingListFirma, FolvettiLingue)
{
    const struct {
        const char *nome;
        int tab, cmbNuova, cmbRistampa;
        const char *caption, *scelta;
        QStringList inglese, italiano, gemello;
    } casi[] = {
        {"predefinita", 2, 0, 0, "N.Cli.", "S 1", {}, {"Macchia", "Altezza"}, {}},
        {"italiano", 2, 1, 0, "N.Cli.", "S 1", {}, {"Macchia", "Altezza"}, {}},
        {"inglese", 2, 2, 0, "CUST.N.", "Q 1", {"Stain", "Ril.H. / width check 148"}, {}, {}},
        {"francese", 2, 3, 0, "CUST.N.", "Q 1", {}, {"Macchia", "Altezza"}, {}},
        // English on the reprint, Italian left on the new side: the English
        // description by its twin.
        {"inglese in ristampa, italiano sul nuovo", 3, 1, 2, "CUST.N.", "Q 1", {}, {}, {"Stain", "Width"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneFirmaPL e("actPLFolvetti", c.tab);
        e.parametri.cmbLingua = {c.cmbNuova, c.cmbRistampa};
        std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
        pezze.resize(1);
        e.esegui(pezze);
        EXPECT_EQ(e.t("l13"), QStringList{QString::fromLatin1(c.caption)});
        EXPECT_EQ(e.t("tb1").value(0).section(u'\r', 0, 0), QString::fromLatin1(c.scelta));
        EXPECT_EQ(e.t("lbldatodif1").mid(0, 2), c.inglese);
        EXPECT_EQ(e.t("lbldatodif6").mid(0, 2), c.italiano);
        EXPECT_EQ(e.t("lbldatodif6i").mid(0, 2), c.gemello);
    }
}

// "Scelta" and "Note" hide boxes of the side in front: no grade, no grade
// lines, no comment, no list note.
TEST(PackingListFirma, FolvettiNascondiSceltaENote)
{
    for (int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        EsecuzioneFirmaPL e("actPLFolvetti", tab);
        auto &box = tab == 3 ? e.parametri.opprob : e.parametri.oppro;
        box[1] = 1;
        box[26] = 1;
        const Document &doc = e.esegui();
        EXPECT_TRUE(e.t("fscelta").isEmpty());
        EXPECT_TRUE(e.t("tb2").isEmpty());
        EXPECT_EQ(e.t("btot1").size(), 3);
        EXPECT_TRUE(e.t("FldNota").isEmpty());
        EXPECT_TRUE(e.t("Field339").isEmpty());
        for (const draw::Item *it : itemsOf(doc, u"GroupFooter5_1276"_s))
            EXPECT_LE(it->box.height, 200);
    }
    // The other side's box does not count.
    EsecuzioneFirmaPL e("actPLFolvetti", 3);
    e.parametri.oppro[1] = 1;
    e.esegui();
    EXPECT_EQ(e.t("fscelta").size(), 6);
}

// What the runner hid stays hidden on the pieces' first lines; the
// column's caption stays.
TEST(PackingListFirma, IValoriNascostiDalRunnerRestanoNascosti)
{
    const struct {
        const char *classe, *nascosto, *didascalia, *testo;
    } casi[] = {
        {"actPLFolvetti", "lbldato27", "l21", "KG"},
        {"actPLPendraso", "lbldato27", "Field11", "KG BRUT"},
        // The defect counts of the piece line.
        {"actPLPendraso", "lbldato10", "Field359", "P"},
        // "DDT Consegna" hidden: the delivery note's number goes, its date
        // stays.
        {"actPLMorlo", "Field275", "Field327", "03/01/2023"},
        {"actPLMorlo", "lbltesta19", "Field327", "03/01/2023"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.nascosto);
        EsecuzioneFirmaPL e(c.classe);
        ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(c.nascosto), u"Visible"_s, false));
        e.esegui();
        EXPECT_TRUE(e.t(c.nascosto).isEmpty());
        EXPECT_EQ(e.t("lbldato22").size(), 4);
        EXPECT_EQ(e.t(c.didascalia), QStringList(2, QString::fromUtf8(c.testo)));
    }
}

// BCBolla exactly "s" prints the two barcodes; the portal name from the
// list's date, number and preset.
TEST(PackingListFirma, CodiceBarreENomePortale)
{
    const struct {
        const char *bcbolla;
        const char *pdfalt;
        bool barre;
        const char *nome;
    } casi[] = {{"s", "", true, "/p/PKL2024-000045.pdf"}, {"S", "B", false, "/p/PKL2024-000045B.pdf"},
                {"", "", false, "/p/PKL2024-000045.pdf"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.bcbolla);
        EsecuzioneFirmaPL e("actPLPendraso");
        e.servizi = serviziFirmaPL({{"Varie/BCBolla", c.bcbolla}, {"Portale/PKL", "/p/PKL"}});
        e.parametri.pdfalt = QString::fromLatin1(c.pdfalt);
        const Document &doc = e.esegui();
        EXPECT_EQ(e.barre("bcode2").size(), c.barre ? 2 : 0);
        EXPECT_EQ(e.parametri.txtPdfPortale, QString::fromLatin1(c.nome));
        const auto linee = itemsOf(doc, u"Field338"_s);
        ASSERT_EQ(linee.size(), 2u);
    }
}

// The list's number in the barcode of each work order's footer; an
// extraction list's "x12A", whose "x" Code 39 would read back as "X" (a
// code of no list), prints no barcode, and the print says so once.
TEST(PackingListFirma, CodiceBarreDelNumeroDellaLista)
{
    const struct {
        const char *numero;
        QStringList barre;
        rpt::Tw altezza;
    } casi[] = {{"45", QStringList(2, u"240000045"_s), 1275}, {"x12A", {}, 275}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        ScriptedPromptService prompt;
        EsecuzioneFirmaPL e("actPLPendraso");
        e.servizi = serviziFirmaPL({{"Varie/BCBolla", "s"}});
        e.numeroLista = QString::fromLatin1(c.numero);
        e.esegui();
        EXPECT_EQ(e.barre("bcode1"), c.barre);
        EXPECT_EQ(e.barre("bcode2"), c.barre);
        EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
        ASSERT_EQ(prompt.messages().size(), c.barre.isEmpty() ? 1u : 0u);
        if (c.barre.isEmpty()) {
            EXPECT_TRUE(prompt.lastMessage().contains(u"x12A"_s)) << prompt.lastMessage().toStdString();
        }
    }
}

// The logos: the customer's or the program's (types 27 and the older
// list), the form's choice (type 33), always the program's (type 29).
TEST(PackingListFirma, Loghi)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const auto immagine = [&](const QString &nome, int lato) {
        QImage img(lato, lato, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(QDir(cartella.path()).filePath(nome), "JPG"));
    };
    immagine(u"logo.jpg"_s, 10);
    immagine(u"cliente.jpg"_s, 20);
    immagine(u"Logo_PKL_PERS2.jpg"_s, 30);
    const QString cliente = QDir(cartella.path()).filePath(u"cliente.jpg"_s);
    const struct {
        const char *nome, *classe;
        int opzione;
        bool logoCliente;
        int lato; // 0: no picture
    } casi[] = {
        {"cliente", "actPLFolvetti", 0, true, 20},
        {"programma", "actPLFolvetti", 2, false, 10},
        {"vecchio, cliente", "actPLFolvettiOLD", 0, true, 20},
        {"standard", "actPLMorlo", 0, true, 10},
        {"personale", "actPLMorlo", 2, false, 30},
        {"personale mancante", "actPLMorlo", 3, false, 0},
        {"sempre il programma", "actPLPendraso", 2, true, 10},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneFirmaPL e(c.classe);
        e.servizi.cartellaProgramma = cartella.path();
        const bool conCliente = c.logoCliente;
        e.servizi.logoCliente = [conCliente, cliente](const QString &codice) {
            EXPECT_EQ(codice, u"101"_s);
            return conCliente ? cliente : QString();
        };
        e.parametri.optTipoLogo = c.opzione;
        e.esegui();
        const QImage &img = e.layout->get<Picture>(u"Image1"_s).image();
        EXPECT_EQ(img.isNull() ? 0 : img.width(), c.lato);
    }
}

// Type 33: the delivery note's number and date, the grade in the last
// column, its own Italian caption there.
TEST(PackingListFirma, MorloBollaESceltaInFondo)
{
    EsecuzioneFirmaPL e("actPLMorlo");
    const Document &doc = e.esegui();
    EXPECT_EQ(e.t("Field275"), QStringList(2, u"B-77"_s));
    EXPECT_EQ(e.t("Field327"), QStringList(2, u"03/01/2023"_s));
    EXPECT_EQ(e.t("l27"), QStringList(2, u"Sc./Dif."_s));
    ASSERT_FALSE(itemsOf(doc, u"fscelta"_s).empty());
    EXPECT_EQ(itemsOf(doc, u"fscelta"_s).front()->box.left, e.layout->page.leftMargin + 15732);
    EXPECT_FALSE(itemsOf(doc, u"Detail_16087"_s).empty());
}

// Type 29: one line per piece, net metres, net kilograms less 0,4 a piece
// weighed; the piece without a weight (882) has no net weight, never -0,4,
// and takes no tare off its lot's and work order's net totals.
TEST(PackingListFirma, PendrasoUnaRigaPerPezza)
{
    EsecuzioneFirmaPL e("actPLPendraso");
    e.parametri.cmbLingua.nuova = 2; // English changes nothing here
    e.esegui();
    EXPECT_EQ(e.t("lblproggen"), (QStringList{"881", "882", "883", "884"}));
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"97", "50", "29,5", "1232,5"}));
    EXPECT_EQ(e.t("lbldato44"), (QStringList{"20,1", "9,6", "299,9"}));
    EXPECT_EQ(e.t("lbldato10"), (QStringList{"1", "0", "0", "0"}));
    EXPECT_EQ(e.t("btot44"), (QStringList{"20,10", "9,60", "299,90"}));
    EXPECT_EQ(e.t("tot3"), (QStringList{"178,50", "1.234,50"}));
    EXPECT_EQ(e.t("tot4"), (QStringList{"176,50", "1.232,50"}));
    EXPECT_EQ(e.t("tot44"), (QStringList{"29,70", "299,90"}));
    EXPECT_EQ(e.t("Field330"), (QStringList{"ART1/D1/C1", "ART1/D2/C1"}));
    EXPECT_EQ(e.t("Field339"), QStringList(2, u"Nota dispo"_s));
    EXPECT_EQ(e.t("Field3"), QStringList(2, u"COMMANDE"_s));
    EXPECT_TRUE(e.t("lbldatodif").isEmpty());
}

// Type 29: the totals add the metres as shown (two decimals); a piece
// without allowance shows its gross metres as net.
TEST(PackingListFirma, PendrasoTotaliDaiValoriStampati)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze.resize(2);
    pezze[0].lordi = 120.456;
    pezze[0].bonifico = 0;
    EsecuzioneFirmaPL e("actPLPendraso");
    e.esegui(pezze);
    EXPECT_EQ(e.t("lbldato7"), (QStringList{"120,46", "50,00"}));
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"120,46", "50"}));
    EXPECT_EQ(e.t("tot3"), QStringList{"170,46"});
    EXPECT_EQ(e.t("tot4"), QStringList{"170,46"});
    EXPECT_EQ(e.t("tot1"), QStringList{"2 "});
}

// Type 29: a work order none of whose pieces holds an allowance (884) prints
// no allowance total of 0,00, in its lot either; its net metres are its
// gross ones, as its piece's.
TEST(PackingListFirma, PendrasoBonificoNonRegistrato)
{
    std::vector<PezzaFirmaPL> pezze = pezzeFirmaPL();
    pezze[3].bonifico = std::nullopt;
    EsecuzioneFirmaPL e("actPLPendraso");
    e.esegui(pezze);
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"97", "50", "29,5", "1234,5"}));
    EXPECT_EQ(e.t("btot6"), (QStringList{"1,50", "0,50"}));
    EXPECT_EQ(e.t("tot6"), QStringList{u"2,00"_s});
    EXPECT_EQ(e.t("tot4"), (QStringList{"176,50", "1.234,50"}));
}

// The older list: declared less checked metres (inverted by DIFMT "INV"),
// empty without declared metres; the customer's language for the
// descriptions; loaded metres in the work-order total.
TEST(PackingListFirma, VecchioDichiaratiELingua)
{
    const struct {
        const char *nome, *difmt;
        int linguaCliente, cmb;
        QStringList diff; // the empty cell of the piece without declared metres prints nothing
        bool italiano;
        int cmbRistampa = 0;
    } casi[] = {
        {"dichiarati meno lordi", "", 1, 0, {"1,5", "1", "-34,5"}, false},
        {"invertito", "INV", 1, 0, {"-1,5", "-1", "34,5"}, false},
        {"cliente italiano", "", 0, 0, {"1,5", "1", "-34,5"}, true},
        {"italiano sul modulo", "", 1, 1, {"1,5", "1", "-34,5"}, true},
        // Italian on the reprint side counts with the new-list tab in front.
        {"italiano sulla ristampa", "", 1, 0, {"1,5", "1", "-34,5"}, true, 1},
        {"inglese sulla ristampa", "", 1, 0, {"1,5", "1", "-34,5"}, false, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneFirmaPL e("actPLFolvettiOLD");
        e.servizi = serviziFirmaPL({{"PL/DIFMT", c.difmt}});
        e.parametri.cmbLingua = {c.cmb, c.cmbRistampa};
        e.esegui(pezzeFirmaPL(), c.linguaCliente);
        EXPECT_EQ(e.t("lbldato8"), c.diff);
        EXPECT_EQ(e.t("lbldato6"), (QStringList{"100", "31", "1200"}));
        EXPECT_EQ(e.t(c.italiano ? "lbldatodif6" : "lbldatodif1").value(0), c.italiano ? u"Macchia"_s : u"Stain"_s);
        EXPECT_TRUE(e.t(c.italiano ? "lbldatodif1" : "lbldatodif6").isEmpty());
        EXPECT_EQ(e.t("FldNota").value(0), u"stain  al bordo"_s);
        EXPECT_EQ(e.t("tot2"), (QStringList{"400,00", "1.200,00"}));
        EXPECT_EQ(e.t("tot4"), (QStringList{"-221,50", "34,50"}));
        EXPECT_EQ(e.t("btot3"), (QStringList{"148,50", "30,00", "1.234,50"}));
        EXPECT_EQ(e.t("tot6"), (QStringList{"2,00", "2,00"}));
    }
}

// The older list: a work order without loaded metres has no difference to
// them; the gross total whole would print as that difference.
TEST(PackingListFirma, VecchioSenzaMetriCaricati)
{
    std::vector<DispoFirmaPL> dispo = dispoFirmaPL();
    dispo[0].caricati = std::nullopt;
    EsecuzioneFirmaPL e("actPLFolvettiOLD");
    e.esegui(pezzeFirmaPL(), 0, dispo);
    EXPECT_EQ(e.t("tot3"), (QStringList{"178,50", "1.234,50"}));
    EXPECT_EQ(e.t("tot4"), QStringList{u"34,50"_s});
}

// A work order over two pages: its heading once, page numbers and count on
// every page.
TEST(PackingListFirma, UnaDisposizioneSuDuePagine)
{
    for (const CasoFirmaPL &c : kFirmePL) {
        SCOPED_TRACE(c.classe);
        EsecuzioneFirmaPL e(c.classe);
        const Document &doc = e.esegui(pezzeLungheFirmaPL(std::strcmp(c.classe, "actPLPendraso") == 0 ? 70 : 90));
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"2", "2"}));
        EXPECT_EQ(e.t("Field45").size(), 1);
        EXPECT_EQ(e.t("tot1"), QStringList{std::strcmp(c.classe, "actPLPendraso") == 0 ? u"70 "_s : u"90 "_s});
    }
}

// On the database of both engines: the runner's defect query (hidden
// defects left out), the customer's logo and the comments read there; the
// same dumps as the rows in memory.
class PackingListFirmaDbTest : public fixturepl::DbTestPL {
protected:
    void creaTabelle()
    {
        const char *ddl[] = {
            "CREATE TABLE KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02 VARCHAR(20), KQ01_CLIENTE VARCHAR(10), "
            "KQ01_CODDES VARCHAR(40), KQ01_ARTICOLO VARCHAR(20), KQ01_DISEGNO VARCHAR(20), KQ01_COLORE VARCHAR(20), "
            "KQ01_COMPOSIZ VARCHAR(20), KQ01_DIVISIONE VARCHAR(20), KQ01_BOLLAN VARCHAR(20), KQ01_BOLLAD DATE, "
            "KQ01_CLI_ARTIC VARCHAR(20), KQ01_DISCLI VARCHAR(20), KQ01_COLOCLI VARCHAR(20), KQ01_ORDINE VARCHAR(20), "
            "KQ01_INTESTA VARCHAR(20), KQ01_NOTEPL VARCHAR(40), KQ01_NOTE VARCHAR(40), KQ01_MT_CARICO NUMERIC(12,4), "
            "KQ01_COMMITT VARCHAR(20), KQ01_DESTINA VARCHAR(20), KQ01_ALTEZZA NUMERIC(12,4), "
            "KQ01_PESOMTL NUMERIC(12,4), KQ01_DATA DATE, KQ01_RD1 VARCHAR(10))",
            "CREATE TABLE KQ02_PEZZE (KQ02_NUM_PEZZA INTEGER, KQ02_COD_NUMERO_KQ01 VARCHAR(20), "
            "KQ02_COD_PROG INTEGER, KQ02_NUM_PACKL_KQ04 INTEGER, KQ02_BAGNO VARCHAR(10), KQ02_SCELTA INTEGER, "
            "KQ02_NUMPEZCLI VARCHAR(30), KQ02_MT_LORDI NUMERIC(12,4), KQ02_MT_DICHIAR NUMERIC(12,4), "
            "KQ02_BONIFICO NUMERIC(12,4), KQ02_ALTTOTRIL NUMERIC(12,4), KQ02_ALTEZZA_P NUMERIC(12,4), "
            "KQ02_PESOMTQ INTEGER, KQ02_PESOMTL INTEGER, KQ02_PESO_NETTO NUMERIC(12,4), KQ02_COMMENTO VARCHAR(50), "
            "KQ02_NUMDIFP INTEGER, KQ02_NUMDIFM INTEGER, KQ02_NUMDIFG INTEGER, KQ02_NUMDIFS INTEGER, "
            "KQ02_N_DIFETTI INTEGER, KQ02_MT_NETTI NUMERIC(12,4))",
            "CREATE TABLE KQ03_DIFETTI (KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(3), KQ03_DA_METRI NUMERIC(12,4), "
            "KQ03_A_METRI NUMERIC(12,4), KQ03_DIMENSIONE VARCHAR(1), KQ03_BONIFICO NUMERIC(12,4), KQ03_STATO VARCHAR(1))",
            "CREATE TABLE KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02 INTEGER, KQ04_NUMERO VARCHAR(20), KQ04_DATA DATE)",
            "CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(3), KQ08_GRPDIF VARCHAR(3), KQ08_DESC_DIF VARCHAR(30), "
            "KQ08_DD_I VARCHAR(30))",
            "CREATE TABLE KQ11_NORME (KQ11_CODICE_KQ12 VARCHAR(10), KQ11_GRUPPODIF VARCHAR(3))",
            "CREATE TABLE KQ12_CLINORM (KQ12_CODCLI_KQ01 NUMERIC(19,4), KQ12_CODNORM_KQ11 VARCHAR(10), "
            "KQ12_LINGUA INTEGER, KQ12_LOGOPL VARCHAR(100))",
            "CREATE TABLE KQ15_COMMENTI (KQ15_CODICE VARCHAR(3), KQ15_DESC0 VARCHAR(50), KQ15_DESC1 VARCHAR(50), "
            "KQ15_DESC2 VARCHAR(50), KQ15_DESC3 VARCHAR(50), KQ15_DESC4 VARCHAR(50))",
        };
        for (const char *d : ddl)
            ASSERT_TRUE(esegui(QString::fromLatin1(d)));
        for (const DispoFirmaPL &d : dispoFirmaPL())
            ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, '101', 'Tessitura Rossi', ?, ?, ?, 'CO 100%', "
                               "'Uomo', 'B-77', ?, 'CART', 'CDIS', 'CCOL', 'ORD9', 'ROSSI SPA', 'Nota lista', "
                               "'Nota dispo', ?, 'Comm', 'Dest', 150, 200, NULL, NULL)"_s,
                               {d.codice, d.articolo, d.disegno, d.colore, QDate(2023, 3, 1), caricatiFirmaPL(d)}));
        for (const PezzaFirmaPL &p : pezzeFirmaPL()) {
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE VALUES (?, ?, ?, 7, ?, ?, ?, ?, ?, ?, 152, 150, 210, 300, ?, ?, "
                               "?, ?, ?, ?, ?, ?)"_s,
                               {qint64(p.numero), p.dispo, qint64(p.prog), p.bagno, qint64(p.scelta), p.pezzaCliente,
                                lordiFirmaPL(p), amountFirmaPL(p.dichiarati), bonificoFirmaPL(p),
                                p.peso ? DbValue(amountFirmaPL(*p.peso)) : DbValue(), p.commento,
                                contaFirmaPL(p, p.p), contaFirmaPL(p, p.m), contaFirmaPL(p, p.g),
                                contaFirmaPL(p, p.s), contaFirmaPL(p, p.p + p.m + p.g + p.s),
                                nettiFirmaPL(p)}));
            for (const DifettoFirmaPL &x : p.difetti)
                ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                                   {qint64(p.numero), x.codice, amountFirmaPL(x.da), amountFirmaPL(x.a), x.taglia,
                                    x.bonifico ? DbValue(amountFirmaPL(*x.bonifico)) : DbValue(),
                                    x.stato.isEmpty() ? DbValue() : DbValue(x.stato)}));
        }
        for (const char *codice : {"MAC", "ALT", "BUC", "SPO"}) {
            const auto d = descrizioneFirmaPL(QString::fromLatin1(codice));
            ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES (?, 'G1', ?, ?)"_s,
                               {QString::fromLatin1(codice), d.first, d.second}));
        }
        // A defect of another group never joins.
        ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES ('MAC', 'G2', 'Altro', 'Other')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('STD', 'G1')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM VALUES (101, 'STD', 0, NULL)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ15_COMMENTI VALUES ('MAC', 'macchia', 'stain', 'tache', 'Fleck', 'mancha')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?)"_s, {QDate(2024, 3, 14)}));
    }

    // The layout run on the runner's defect query of list 7.
    std::unique_ptr<ActPLFirma> eseguiDaQuery(const char *classe, ParametriPL &p)
    {
        p.tabSele = 2;
        std::unique_ptr<ActPLFirma> layout = creaFirmaPL(classe);
        if (!layout)
            return layout;
        ServiziPL servizi = serviziPLDalDatabase(conn());
        servizi.impostazione = serviziFirmaPL({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/p/PKL"}}).impostazione;
        servizi.cartellaProgramma = u"/nessuna"_s;
        servizi.piedeStampa = u"Stampato da TarnoZT"_s;
        layout->imposta(&p, servizi);
        layout->env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 0)); };
        const QueryPL q = queryDatiPL(7, u"D"_s, p, Database::dialect(conn()));
        layout->dataControl.connectionString = conn();
        layout->dataControl.source = q.sql;
        layout->dataControl.params = q.params;
        const rpt::RunResult r = layout->run();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout;
    }
};

TEST_P(PackingListFirmaDbTest, DallaQueryDelRunnerLeStesseDump)
{
    creaTabelle();
    for (const CasoFirmaPL &c : kFirmePL) {
        SCOPED_TRACE(c.classe);
        ParametriPL p;
        std::unique_ptr<ActPLFirma> layout = eseguiDaQuery(c.classe, p);
        ASSERT_TRUE(layout);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(c.golden)),
                                          rpt::dump(layout->document())));
        // The list's date as the engine stores it names the portal copy.
        EXPECT_EQ(p.txtPdfPortale, u"/p/PKL2024-000045.pdf"_s);
    }
}

// A piece saved without a dye lot and one whose lot was left empty (or
// blank) print under the same empty lot: one lot footer sums them, where
// each spelling of "no lot" opened a footer of its own with part of the
// lot's pieces.
TEST_P(PackingListFirmaDbTest, PezzeSenzaBagnoInUnSoloLotto)
{
    creaTabelle();
    for (const char *sql : {"UPDATE KQ02_PEZZE SET KQ02_BAGNO = NULL WHERE KQ02_NUM_PEZZA = 881",
                            "UPDATE KQ02_PEZZE SET KQ02_BAGNO = '' WHERE KQ02_NUM_PEZZA = 882",
                            "UPDATE KQ02_PEZZE SET KQ02_BAGNO = '  ' WHERE KQ02_NUM_PEZZA = 883"})
        ASSERT_TRUE(esegui(QString::fromLatin1(sql)));
    for (const CasoFirmaPL &c : kFirmePL) {
        SCOPED_TRACE(c.classe);
        ParametriPL p;
        std::unique_ptr<ActPLFirma> layout = eseguiDaQuery(c.classe, p);
        ASSERT_TRUE(layout);
        EXPECT_EQ(texts(layout->document(), u"btot1"_s), (QStringList{u"3 "_s, u"1 "_s}));
        EXPECT_EQ(texts(layout->document(), u"tot1"_s), (QStringList{u"3 "_s, u"1 "_s}));
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListFirmaDbTest);

} // namespace
