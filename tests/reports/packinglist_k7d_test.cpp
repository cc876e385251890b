// The K7 packing list with defect detail: rows of one defect each, the
// piece line, its defects and points, the colour totals and the list's own
// totals and balance, in metres or yards, Italian or English.
#include "reports/packinglist/actplk7d.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturepl.h"
#include "platform/db/database.h"
#include "platform/report/document.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;
using namespace Qt::StringLiterals;
using fixturepl::eseguiListaDalDatabase;

namespace {

struct DifettoK7 {
    const char *dimensione, *descrizione;
    double da, a;
};

struct PezzaK7 {
    const char *dispo, *colore;
    int globale, prog; // 0: none stored
    double lordi, bonifico, dichiarati, peso, pesoMtl;
    int pannello;
    int p, m, g, s;
    std::vector<DifettoK7> difetti;
};

// Piece 5 of two work orders, one after the other in the same colour and
// dye lot; a second colour.
std::vector<PezzaK7> pezzeK7()
{
    return {
        {"2300045", "ROSSO", 901, 5, 100, 2, 98, 20, 150, 1, 2, 1, 0, 3,
         {{"P", "Buco", 1, 2}, {"M", "Macchia", 10, 12.5}, {"G", "Nodo", 50, 51}}},
        {"2300046", "ROSSO", 902, 5, 50, 0, 50, 10, 150, 2, 0, 0, 0, 0, {}},
        {"2300046", "BLU", 903, 6, 30, 1, 30, 6, 140, 0, 1, 0, 0, 0, {{"P", "Buco", 3, 3.5}}},
    };
}

Amount amountK7(double v)
{
    return *Amount::fromDouble(v);
}

std::unique_ptr<RowSource> righeK7(const std::vector<PezzaK7> &pezze, int lingua, const QString &yard)
{
    const QStringList colonne{
        "KQ02_NUM_PACKL_KQ04", "KQ01_ARTICOLO", "KQ01_COLORE", "KQ02_BAGNO", "KQ02_NUM_PEZZA", "KQ02_COD_NUMERO_KQ01",
        "KQ01_COD_NUMERO_KQ02", "KQ02_COD_PROG", "KQ01_CLIENTE", "KQ02_MT_LORDI", "KQ02_BONIFICO", "MTNETTI",
        "KQ02_MT_DICHIAR", "KQ02_PESOMTL", "KQ02_PESOMTQ", "KQ02_PESO_NETTO", "KQ02_PANNELLO", "KQ02_SCELTA",
        "KQ02_COMMENTO", "KQ03_DIMENSIONE", "KQ08_DESC_DIF", "KQ03_DA_METRI", "KQ03_A_METRI", "KQ02_N_DIFETTI",
        "KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS", "KQ12_LINGUA", "KQ12_YARD", "KQ04_NUMERO",
        "KQ04_DATA", "KQ04_NOTE", "KQ01_NOTE", "KQ01_CODDES"};
    std::vector<std::vector<DbValue>> righe;
    for (const PezzaK7 &p : pezze) {
        std::vector<DifettoK7> difetti = p.difetti;
        const bool senza = difetti.empty();
        if (senza)
            difetti.push_back({});
        for (const DifettoK7 &d : difetti) {
            righe.push_back({DbValue(qint64(7)), u"ART1"_s, QString::fromLatin1(p.colore), u"B1"_s,
                             p.globale ? DbValue(qint64(p.globale)) : DbValue(), QString::fromLatin1(p.dispo), QString::fromLatin1(p.dispo),
                             p.prog ? DbValue(qint64(p.prog)) : DbValue(), u"C01"_s, amountK7(p.lordi), amountK7(p.bonifico),
                             amountK7(p.lordi - p.bonifico), amountK7(p.dichiarati), amountK7(p.pesoMtl),
                             DbValue(qint64(200)), amountK7(p.peso), DbValue(qint64(p.pannello)), DbValue(qint64(1)),
                             u"nota %1"_s.arg(p.globale), senza ? DbValue() : DbValue(QString::fromLatin1(d.dimensione)),
                             senza ? DbValue() : DbValue(QString::fromLatin1(d.descrizione)),
                             senza ? DbValue() : DbValue(amountK7(d.da)), senza ? DbValue() : DbValue(amountK7(d.a)),
                             DbValue(qint64(p.p + p.m + p.g + p.s)), DbValue(qint64(p.p)), DbValue(qint64(p.m)),
                             DbValue(qint64(p.g)), DbValue(qint64(p.s)), DbValue(qint64(lingua)), yard, u"45"_s,
                             DbValue(QDateTime(QDate(2023, 3, 14), QTime())), u"Nota della lista"_s,
                             u"Nota della dispo"_s, u"Tessitura Rossi"_s});
        }
    }
    return memoryRows(colonne, std::move(righe));
}

struct EsecuzioneK7 {
    ParametriPL parametri;
    std::unique_ptr<ActPLk7d> layout = std::make_unique<ActPLk7d>();
    TotaliPezzeListaPL totali{3, amountK7(180), amountK7(3), Amount(3), Amount(36), Amount(178)};
    SaldoDispoListaPL saldo{Amount(200), Amount(220)};
    qint64 listaChiesta = -1;

    const Document &esegui(const std::vector<PezzaK7> &pezze = pezzeK7(), int lingua = 0, const QString &yard = u"N"_s)
    {
        parametri.tabSele = 2;
        ServiziPL s;
        s.impostazione = [](const QString &, const QString &) { return QString(); };
        s.totaliPezzeLista = [this](qint64 lista) {
            listaChiesta = lista;
            return totali;
        };
        s.saldoDispoLista = [this](qint64) { return saldo; };
        s.piedeStampa = u"Stampato da TarnoZT"_s;
        layout->imposta(&parametri, std::move(s));
        const RunResult r = layout->run(righeK7(pezze, lingua, yard));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout->document();
    }
    QStringList t(const QString &control) const { return texts(layout->document(), control); }
};

// One line per piece, told apart by work order and progressive whatever
// their global numbers (0 = none): empty, repeated or distinct; pieces
// stored without a progressive by their global numbers.
TEST(PackingListK7, UnaRigaPerPezza)
{
    const struct {
        const char *nome;
        std::vector<PezzaK7> pezze;
        QStringList progressivi;
        QStringList punti;
    } casi[] = {
        {"senza numero globale",
         {{"2300045", "ROSSO", 0, 1, 100, 2, 98, 20, 150, 1, 1, 0, 0, 0, {{"P", "Buco", 1, 2}}},
          {"2300045", "ROSSO", 0, 2, 50, 0, 50, 10, 150, 2, 0, 1, 0, 0, {{"M", "Macchia", 3, 4}}}},
         {"1", "2"},
         {"1", "2"}},
        {"stesso numero globale",
         {{"2300045", "ROSSO", 77, 1, 100, 2, 98, 20, 150, 1, 0, 0, 0, 0, {}},
          {"2300045", "ROSSO", 77, 2, 50, 0, 50, 10, 150, 2, 0, 0, 0, 0, {}}},
         {"1", "2"},
         {"0", "0"}},
        {"stesso progressivo di due dispo senza numero globale",
         {{"2300045", "ROSSO", 0, 5, 100, 2, 98, 20, 150, 1, 0, 0, 1, 0, {{"G", "Nodo", 1, 2}}},
          {"2300046", "ROSSO", 0, 5, 50, 0, 50, 10, 150, 2, 0, 0, 0, 0, {}}},
         {"5", "5"},
         {"3", "0"}},
        {"senza progressivo",
         {{"2300045", "ROSSO", 901, 0, 100, 2, 98, 20, 150, 1, 1, 0, 0, 0, {{"P", "Buco", 1, 2}}},
          {"2300045", "ROSSO", 902, 0, 50, 0, 50, 10, 150, 2, 0, 1, 0, 0, {{"M", "Macchia", 3, 4}}}},
         {},
         {"1", "2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzioneK7 e;
        e.esegui(c.pezze);
        EXPECT_EQ(e.t("Field53"), c.progressivi);
        EXPECT_EQ(e.t("txtpt"), c.punti);
    }
}

// The two pieces numbered 5 of two work orders print two lines; three
// defect lines under the first, an empty one under the second; colour
// totals per colour; the list's totals from its own pieces.
TEST(PackingListK7, GoldenDellaLista)
{
    EsecuzioneK7 e;
    const Document &doc = e.esegui();
    EXPECT_EQ(e.t("Field53"), (QStringList{"5", "5", "6"}));
    EXPECT_EQ(e.t("Field157"), (QStringList{"Buco", "Macchia", "Nodo", "Buco"}));
    EXPECT_EQ(e.t("LblD").size(), 5);
    EXPECT_EQ(e.t("txtpt"), (QStringList{"16", "0", "1"}));
    EXPECT_EQ(e.t("txttot"), (QStringList{"150", "30"}));
    EXPECT_EQ(e.t("txttot2"), (QStringList{"2", "1"}));
    EXPECT_EQ(e.t("txttot3"), (QStringList{"148", "29"}));
    EXPECT_EQ(e.t("txttot6"), (QStringList{"30", "6"}));
    EXPECT_EQ(e.t("txttot5"), (QStringList{"3", "0"}));
    EXPECT_EQ(e.listaChiesta, 7);
    EXPECT_EQ(e.t("txttotC"), QStringList{"3"});
    EXPECT_EQ(e.t("txttotM"), QStringList{"180"});
    EXPECT_EQ(e.t("txttotm3"), QStringList{"177"});
    EXPECT_EQ(e.t("txttotm9"), QStringList{"2"});
    EXPECT_EQ(e.t("PERCDIF"), QStringList{"1,67"});
    EXPECT_EQ(e.t("notepl"), QStringList{u"Nota della lista\rNota della dispo"_s});
    EXPECT_TRUE(e.t("dpart1").isEmpty()); // hidden unless the runner shows it
    EXPECT_EQ(e.layout->text(u"dpart1"_s), u"20,00"_s);
    EXPECT_EQ(e.layout->text(u"dpart3"_s), u"10,00"_s);
    EXPECT_EQ(e.t("Field54"), QStringList{"Pezza"});
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_k7d.txt"_s), rpt::dump(doc)));
}

// English for "1" only: the thirteen headings and three total captions;
// "2" and "4" print Italian. The list's combos replace the customer's code.
TEST(PackingListK7, Lingue)
{
    const struct {
        int cliente, cmb, cmb1;
        bool inglese;
        // "Lotto e rapporto": the runner's headings over lot and ratio.
        bool lotto = false;
    } casi[] = {{1, 0, 0, true},  {2, 0, 0, false}, {4, 0, 0, false},       {0, 2, 0, true},
                {1, 0, 1, false}, {0, 4, 2, true},  {2, 0, 0, false, true}, {1, 0, 0, true, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.cliente << c.cmb << c.cmb1 << c.lotto);
        EsecuzioneK7 e;
        e.parametri.cmbLingua = {c.cmb, c.cmb1};
        if (c.lotto) {
            ASSERT_TRUE(e.layout->trySet(u"Field130"_s, u"Text"_s, u"Lotto"_s));
            ASSERT_TRUE(e.layout->trySet(u"Field136"_s, u"Text"_s, u"Rapp."_s));
        }
        e.esegui(pezzeK7(), c.cliente);
        EXPECT_EQ(e.t("Field130"), QStringList{c.lotto ? u"Lotto"_s : u"Pan."_s});
        EXPECT_EQ(e.t("Field136"),
                  QStringList{c.inglese ? u"Weig."_s : c.lotto ? u"Rapp."_s : u"Peso"_s});
        EXPECT_EQ(e.t("Field154"), QStringList{c.inglese ? u"Shade"_s : u"Bagno"_s});
        EXPECT_EQ(e.t("Field195"), QStringList{u"Pz.Cli"_s});
        EXPECT_EQ(e.t("Field91"), QStringList{c.inglese ? u"Tot.Yard:"_s : u"Tot. Metri:"_s});
        EXPECT_EQ(e.t("Field185"), QStringList{u"Tot.Weight Kg:"_s});
    }
}

// Yards by the customer's flag or the lists; "y" is not yards; metres by
// the list "metri" whatever the customer says.
TEST(PackingListK7, YardeELibbre)
{
    const struct {
        const char *flag;
        int cmb, cmb1;
        bool yarde;
    } casi[] = {{"Y", 0, 0, true}, {"y", 0, 0, false}, {"Y", 1, 0, false}, {"N", 0, 2, true}, {"N", 2, 1, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.flag << c.cmb << c.cmb1);
        EsecuzioneK7 e;
        e.parametri.cmbyarde = {c.cmb, c.cmb1};
        e.esegui(pezzeK7(), 0, QString::fromLatin1(c.flag));
        EXPECT_EQ(e.t("Field134"), QStringList{c.yarde ? u"Yards"_s : u"Metri"_s});
        EXPECT_EQ(e.t("Field151").value(0), c.yarde ? u"109,41"_s : u"100,00"_s);
        EXPECT_EQ(e.t("Field135").value(0), c.yarde ? u"44,1"_s : u"20"_s);
        EXPECT_EQ(e.t("Field84").value(0), c.yarde ? u"5,77"_s : u"150"_s);
        EXPECT_EQ(e.t("lbld1").value(0), c.yarde ? u"da yrd."_s : u"da mt."_s);
        EXPECT_EQ(e.t("Field160").value(0), c.yarde ? u"2,19"_s : u"2"_s);
        // The piece without defects has an empty defect line in either unit.
        EXPECT_EQ(e.t("Field159"), c.yarde ? (QStringList{"1,09", "10,94", "54,7", "3,28"})
                                           : (QStringList{"1", "10", "50", "3"}));
        EXPECT_EQ(e.t("txttot").value(0), c.yarde ? u"164,11"_s : u"150"_s);
        EXPECT_EQ(e.t("txttotM"), QStringList{c.yarde ? u"196,94"_s : u"180"_s});
        // In metres whatever the unit.
        EXPECT_EQ(e.t("PERCDIF"), QStringList{u"1,67"_s});
    }
}

// No gross metres: an empty percentage, never a division by zero; a piece
// without a length leaves the lengths empty, in yards as in metres.
TEST(PackingListK7, TotaliSenzaMetri)
{
    for (const char *flag : {"N", "Y"}) {
        SCOPED_TRACE(flag);
        EsecuzioneK7 e;
        e.totali.lordi = Amount();
        e.esegui(pezzeK7(), 0, QString::fromLatin1(flag));
        EXPECT_EQ(e.layout->text(u"PERCDIF"_s), QString());
        EsecuzioneK7 vuoto;
        vuoto.totali.lordi.reset();
        vuoto.esegui(pezzeK7(), 0, QString::fromLatin1(flag));
        EXPECT_EQ(vuoto.layout->text(u"txttotM"_s), QString());
        EXPECT_EQ(vuoto.layout->text(u"txttotm3"_s), QString());
        EXPECT_EQ(vuoto.layout->text(u"txttotm9"_s), QString());
        EXPECT_EQ(vuoto.layout->text(u"PERCDIF"_s), QString());
    }
    EsecuzioneK7 e;
    e.saldo = {Amount(), Amount(50)};
    e.esegui();
    EXPECT_EQ(e.layout->text(u"dpart3"_s), QString());
    EXPECT_EQ(e.layout->text(u"dpart1"_s), u"50,00"_s);
}

// "K7 per dispo" on the reprint: the runner regroups the reference block
// and the totals by work order.
// Regrouped by work order: one reference block and one total line each,
// also where a piece of the work order keeps its code with the blank an
// importer leaves after it.
TEST(PackingListK7, RaggruppataPerDispo)
{
    for (const char *dispo902 : {"2300046", "2300046 "}) {
        SCOPED_TRACE(dispo902);
        EsecuzioneK7 e;
        for (const char *n : {"GroupHeader3", "grpcoloreHeader"})
            e.layout->sectionNamed(QString::fromLatin1(n)).groupKey = u"KQ02_COD_NUMERO_KQ01"_s;
        std::vector<PezzaK7> pezze = pezzeK7();
        pezze[1].dispo = dispo902;
        e.esegui(pezze);
        EXPECT_EQ(e.t("Field176").size(), 2);
        EXPECT_EQ(e.t("Field176").value(0), u"2300045"_s);
        EXPECT_EQ(e.t("txttot"), (QStringList{"100", "80"}));
    }
}

TEST(PackingListK7, RegistratoEStampaIlSuoPdf)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(u"actPLk7d"_s);
    ASSERT_NE(dynamic_cast<ActPLk7d *>(creato.get()), nullptr);
    EsecuzioneK7 e;
    std::vector<PezzaK7> pezze;
    for (int i = 1; i <= 40; ++i)
        pezze.push_back({"2300045", "ROSSO", 900 + i, i, 100, 1, 100, 20, 150, 1, 1, 1, 1, 0,
                         {{"P", "Buco", 1, 2}, {"M", "Macchia", 10, 12}, {"G", "Nodo", 50, 51}}});
    const Document &doc = e.esegui(pezze);
    ASSERT_GT(doc.pageCount(), 1);
    EXPECT_EQ(e.t("txtPages").value(0), QString::number(doc.pageCount()));
    EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
}

// ---- from the database, on both engines --------------------------------------

class PackingListK7DbTest : public fixturepl::DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS", "KQ02_PANNELLO"})
            ASSERT_TRUE(esegui(u"ALTER TABLE KQ02_PEZZE ADD %1 INTEGER"_s.arg(QString::fromLatin1(c))));
        ASSERT_TRUE(esegui(u"ALTER TABLE KQ02_PEZZE ADD KQ02_PESO_NETTO NUMERIC(12,4)"_s));
        ASSERT_TRUE(esegui(u"CREATE TABLE KQ03_DIFETTI (KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(8), "
                           "KQ03_GRPDIF VARCHAR(5), KQ03_DIMENSIONE VARCHAR(2), KQ03_STATO VARCHAR(2), "
                           "KQ03_DA_METRI NUMERIC(12,4), KQ03_A_METRI NUMERIC(12,4))"_s));
        ASSERT_TRUE(esegui(u"CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(8), KQ08_GRPDIF VARCHAR(5), "
                           "KQ08_DESC_DIF VARCHAR(32))"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('STD', 'G1')"_s));
        for (const char *d : {"2300045", "2300046"})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                               "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2, KQ01_MT_CARICO) "
                               "VALUES (?, '101', 'STD', 'ART', 'ROSSO', 'M', 100)"_s,
                               {QString::fromLatin1(d)}));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 0)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
        // List 7: piece 5 of each work order; piece 903 of 2300046 on
        // another list counts in the balance only.
        const std::tuple<int, const char *, int, int, double> pezzi[] = {
            {901, "2300045", 5, 7, 100}, {902, "2300046", 5, 7, 50}, {903, "2300046", 6, 8, 70}};
        for (const auto &[num, dispo, prog, lista, metri] : pezzi)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                               "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, "
                               "KQ02_BONCONC, KQ02_MT_DICHIAR, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS, "
                               "KQ02_PANNELLO, KQ02_PESO_NETTO) VALUES (?, ?, ?, ?, 'B1', 1, ?, 1, 0, ?, 1, 1, 1, 0, 1, 10)"_s,
                               {num, QString::fromLatin1(dispo), prog, lista, amountK7(metri), amountK7(metri)}));
        for (auto [cod, desc] : {std::pair{"BUC", "Buco"}, {"MAC", "Macchia"}, {"NOD", "Nodo"}})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES (?, 'G1', ?)"_s,
                               {QString::fromLatin1(cod), QString::fromLatin1(desc)}));
        // Piece 901: three defects and a hidden one; piece 902 only a hidden one.
        const std::tuple<int, const char *, const char *, const char *, int> difetti[] = {
            {901, "BUC", "P", "S", 1}, {901, "MAC", "M", "S", 10}, {901, "NOD", "G", "S", 50},
            {901, "BUC", "G", "N", 60}, {902, "MAC", "P", "N", 5}};
        for (const auto &[pezza, cod, dim, stato, da] : difetti)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (?, ?, 'G1', ?, ?, ?, ?)"_s,
                               {pezza, QString::fromLatin1(cod), QString::fromLatin1(dim), QString::fromLatin1(stato),
                                Amount(da), Amount(da + 1)}));
    }
};

// Runs list 7 from the database.
void stampaListaK7(ActPLk7d &layout, ParametriPL &p, const QString &conn)
{
    p.tabSele = 2;
    const RunResult r = eseguiListaDalDatabase(layout, p, conn, u"D"_s);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

TEST_P(PackingListK7DbTest, LaListaDalDatabase)
{
    ParametriPL p;
    ActPLk7d layout;
    stampaListaK7(layout, p, conn());
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"Field53"_s), (QStringList{"5", "5"}));
    EXPECT_EQ(texts(doc, u"Field157"_s), (QStringList{"Buco", "Macchia", "Nodo"}));
    EXPECT_EQ(texts(doc, u"txtpt"_s), (QStringList{"6", "6"}));
    EXPECT_EQ(texts(doc, u"txttot"_s), QStringList{"150"});
    EXPECT_EQ(texts(doc, u"txttotC"_s), QStringList{"2"});
    EXPECT_EQ(texts(doc, u"txttotM"_s), QStringList{"150"});
    EXPECT_EQ(texts(doc, u"txttotm2"_s), QStringList{"2"});
    EXPECT_EQ(texts(doc, u"txttotW"_s), QStringList{"20"});
    EXPECT_EQ(texts(doc, u"PERCDIF"_s), QStringList{"1,33"});
    // Load 200 against 220 inspected (the other list's piece included).
    EXPECT_EQ(layout.text(u"dpart5"_s), u"200,00"_s);
    EXPECT_EQ(layout.text(u"dpart1"_s), u"20,00"_s);
    EXPECT_EQ(layout.text(u"dpart3"_s), u"10,00"_s);
}

// The balance of the list's work orders, a number kept under both
// spellings. A work order an importer stored with a blank after its
// number, and a piece of it stored so on another list: the balance is the
// same. A twin work order "2300046 " beside "2300046", with none of its
// pieces on the list, is not among the list's: neither its load nor its
// pieces enter the balance. A twin with a piece on the list is among them.
TEST_P(PackingListK7DbTest, SaldoDiUnaDispoSalvataConUnoSpazio)
{
    const struct {
        const char *caso;
        std::vector<const char *> fai, disfa;
        QString carico, differenza;
    } casi[] = {
        {"work order and a piece stored with the blank",
         {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2300046 ' WHERE KQ01_COD_NUMERO_KQ02 = '2300046'",
          "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2300046 ' WHERE KQ02_NUM_PEZZA = 903"},
         {"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2300046' WHERE KQ01_COD_NUMERO_KQ02 = '2300046 '",
          "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2300046' WHERE KQ02_NUM_PEZZA = 903"},
         u"200,00"_s,
         u"20,00"_s},
        {"twin work order off the list",
         {"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_MT_CARICO) VALUES ('2300046 ', '101', 40)",
          "INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
          "KQ02_MT_LORDI) VALUES (904, '2300046 ', 1, 8, 25)"},
         {"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300046 '",
          "DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 904"},
         u"200,00"_s,
         u"20,00"_s},
        {"twin work order on the list",
         {"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_MT_CARICO) VALUES ('2300046 ', '101', 40)",
          "INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, "
          "KQ02_MT_LORDI) VALUES (904, '2300046 ', 1, 7, 25)"},
         {"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2300046 '",
          "DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 904"},
         u"240,00"_s,
         u"5,00"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        for (const char *sql : c.fai)
            ASSERT_TRUE(esegui(QString::fromLatin1(sql)));
        ParametriPL p;
        ActPLk7d layout;
        stampaListaK7(layout, p, conn());
        EXPECT_EQ(layout.text(u"dpart5"_s), c.carico);
        EXPECT_EQ(layout.text(u"dpart1"_s), c.differenza);
        for (const char *sql : c.disfa)
            ASSERT_TRUE(esegui(QString::fromLatin1(sql)));
    }
}

// The balance of figures the work orders never recorded: a load none of
// them holds is no load of 0 (the difference would be the whole inspected
// length), and pieces none of which was measured inspected nothing known;
// either leaves the balance it enters empty. A work order without a load
// beside one with it adds nothing to the load.
TEST_P(PackingListK7DbTest, SaldoDiCifreNonRegistrate)
{
    const struct {
        const char *caso;
        const char *aggiorna;
        QString carico, differenza, percentuale;
    } casi[] = {
        {"no work order holds a load", "UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL", {}, {}, {}},
        {"2300046 holds no load", "UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL WHERE KQ01_COD_NUMERO_KQ02 = '2300046'",
         u"100,00"_s, u"120,00"_s, u"120,00"_s},
        {"no piece measured", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL", u"200,00"_s, {}, {}},
        {"a load of 0 recorded", "UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 0", u"0,00"_s, u"220,00"_s, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(esegui(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 100"_s));
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = CASE KQ02_NUM_PEZZA WHEN 901 THEN 100 "
                           "WHEN 902 THEN 50 ELSE 70 END"_s));
        ASSERT_TRUE(esegui(QString::fromLatin1(c.aggiorna)));
        ParametriPL p;
        ActPLk7d layout;
        stampaListaK7(layout, p, conn());
        EXPECT_EQ(layout.text(u"dpart5"_s), c.carico);
        EXPECT_EQ(layout.text(u"dpart1"_s), c.differenza);
        EXPECT_EQ(layout.text(u"dpart3"_s), c.percentuale);
    }
}

// A piece without an allowance takes nothing off the list's totals: the
// allowance, the net metres and the percentage still print (1, 149, 0,67),
// as the colour totals beside them count it.
TEST_P(PackingListK7DbTest, PezzaSenzaBonifico)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL WHERE KQ02_NUM_PEZZA = 902"_s));
    ParametriPL p;
    ActPLk7d layout;
    stampaListaK7(layout, p, conn());
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"txttotM"_s), QStringList{"150"});
    EXPECT_EQ(texts(doc, u"txttotm2"_s), QStringList{"1"});
    EXPECT_EQ(texts(doc, u"txttotm3"_s), QStringList{"149"});
    EXPECT_EQ(texts(doc, u"PERCDIF"_s), QStringList{"0,67"});
    EXPECT_EQ(texts(doc, u"txttot3"_s), QStringList{"149"});
    // Its own line shows its whole length as net, as the totals count it.
    EXPECT_EQ(texts(doc, u"Field153"_s), (QStringList{"99,00", "50,00"}));
}

// Figures no piece of the list recorded are no 0: the declared metres of
// pieces none of which declared a length leave the declared total and the
// difference empty in either unit, where they printed 0 declared and the
// whole gross length as the difference; allowances none of them recorded
// leave the colour's and the list's allowance empty, the net totals being
// the gross ones; a piece never counted by size has no points, and panels
// none of them recorded no panel totals. One piece recording its figure
// still gives the totals.
TEST_P(PackingListK7DbTest, TotaliCheNessunaPezzaRegistra)
{
    const struct {
        const char *caso;
        const char *aggiorna;
        int unita;
        std::vector<std::pair<const char *, QStringList>> attesi;
    } casi[] = {
        {"no piece declared, metres", "UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = NULL", 1,
         {{"txttotm7", {}}, {"txttotm9", {}}}},
        {"no piece declared, yards", "UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = NULL", 2,
         {{"txttotm7", {}}, {"txttotm9", {}}}},
        {"902 declared nothing", "UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = NULL WHERE KQ02_NUM_PEZZA = 902", 1,
         {{"txttotm7", {"100"}}, {"txttotm9", {"50"}}}},
        {"no allowance recorded, metres", "UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL", 1,
         {{"txttot2", {}}, {"txttotm2", {}}, {"txttot3", {"150"}}, {"txttotm3", {"150"}}, {"PERCDIF", {}}}},
        {"no allowance recorded, yards", "UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL", 2,
         {{"txttot2", {}}, {"txttotm2", {}}, {"txttot3", {"164,11"}}, {"txttotm3", {"164,11"}}}},
        {"902's allowance not recorded", "UPDATE KQ02_PEZZE SET KQ02_BONIFICO = NULL WHERE KQ02_NUM_PEZZA = 902", 1,
         {{"txttot2", {"1"}}, {"txttotm2", {"1"}}, {"txttotm3", {"149"}}, {"PERCDIF", {"0,67"}}}},
        {"no piece counted by size",
         "UPDATE KQ02_PEZZE SET KQ02_NUMDIFP = NULL, KQ02_NUMDIFM = NULL, KQ02_NUMDIFG = NULL, KQ02_NUMDIFS = NULL", 1,
         {{"txtpt", {}}}},
        {"902 not counted by size",
         "UPDATE KQ02_PEZZE SET KQ02_NUMDIFP = NULL, KQ02_NUMDIFM = NULL, KQ02_NUMDIFG = NULL, KQ02_NUMDIFS = NULL "
         "WHERE KQ02_NUM_PEZZA = 902",
         1, {{"txtpt", {"6"}}}},
        {"901 counted in part", "UPDATE KQ02_PEZZE SET KQ02_NUMDIFP = NULL WHERE KQ02_NUM_PEZZA = 901", 1,
         {{"txtpt", {"5", "6"}}}},
        {"no panel recorded", "UPDATE KQ02_PEZZE SET KQ02_PANNELLO = NULL", 1, {{"txttot5", {}}, {"txtTotPan", {}}}},
        {"902's panel not recorded", "UPDATE KQ02_PEZZE SET KQ02_PANNELLO = NULL WHERE KQ02_NUM_PEZZA = 902", 1,
         {{"txttot5", {"1"}}, {"txtTotPan", {"1"}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_DICHIAR = KQ02_MT_LORDI, KQ02_BONIFICO = 1, KQ02_NUMDIFP = 1, "
                           "KQ02_NUMDIFM = 1, KQ02_NUMDIFG = 1, KQ02_NUMDIFS = 0, KQ02_PANNELLO = 1"_s));
        ASSERT_TRUE(esegui(QString::fromLatin1(c.aggiorna)));
        ParametriPL p;
        p.cmbyarde = {c.unita, 0};
        ActPLk7d layout;
        stampaListaK7(layout, p, conn());
        const Document &doc = layout.document();
        for (const auto &[controllo, atteso] : c.attesi)
            EXPECT_EQ(texts(doc, QString::fromLatin1(controllo)), atteso) << controllo;
        EXPECT_EQ(texts(doc, u"txttotC"_s), QStringList{"2"});
    }
}

// A piece without a gross length: its line shows none, and the colour's
// gross and net totals are empty in either unit, where they summed the
// other pieces alone as if it had been measured at 0. Its allowance,
// weight and panel still count.
TEST_P(PackingListK7DbTest, PezzaSenzaLunghezza)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_NUM_PEZZA = 902"_s));
    for (const int unita : {1, 2}) {
        SCOPED_TRACE(unita);
        ParametriPL p;
        p.cmbyarde = {unita, 0};
        ActPLk7d layout;
        stampaListaK7(layout, p, conn());
        const Document &doc = layout.document();
        EXPECT_EQ(texts(doc, u"Field151"_s), QStringList{unita == 2 ? u"109,41"_s : u"100,00"_s});
        EXPECT_EQ(texts(doc, u"txttot"_s), QStringList{});
        EXPECT_EQ(texts(doc, u"txttot3"_s), QStringList{});
        EXPECT_EQ(texts(doc, u"txttot2"_s), QStringList{unita == 2 ? u"2,19"_s : u"2"_s});
        EXPECT_EQ(texts(doc, u"txttot6"_s), QStringList{unita == 2 ? u"44,1"_s : u"20"_s});
        EXPECT_EQ(texts(doc, u"txttot5"_s), QStringList{"2"});
    }
}

// In yards a piece not weighed shows no weight in pounds nor per yard,
// where the empty weights were converted and printed as 0.
TEST_P(PackingListK7DbTest, PezzaSenzaPesoInYarde)
{
    ASSERT_TRUE(esegui(u"ALTER TABLE KQ02_PEZZE ADD KQ02_PESOMTL NUMERIC(12,4)"_s));
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_PESOMTL = 150 WHERE KQ02_NUM_PEZZA = 901"_s));
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL WHERE KQ02_NUM_PEZZA = 902"_s));
    ParametriPL p;
    p.cmbyarde = {2, 0};
    ActPLk7d layout;
    stampaListaK7(layout, p, conn());
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"Field135"_s), QStringList{"22,05"});
    EXPECT_EQ(texts(doc, u"Field84"_s), QStringList{"5,77"});
}

// Pieces none of which was weighed: the colour's and the list's weights
// are empty in either unit, where they printed 0 kg (0 pounds).
TEST_P(PackingListK7DbTest, PezzeNonPesate)
{
    ASSERT_TRUE(esegui(u"UPDATE KQ02_PEZZE SET KQ02_PESO_NETTO = NULL"_s));
    for (const int unita : {1, 2}) {
        SCOPED_TRACE(unita);
        ParametriPL p;
        p.cmbyarde = {unita, 0};
        ActPLk7d layout;
        stampaListaK7(layout, p, conn());
        const Document &doc = layout.document();
        EXPECT_EQ(texts(doc, u"txttot6"_s), QStringList{});
        EXPECT_EQ(texts(doc, u"txttotW"_s), QStringList{});
        EXPECT_EQ(texts(doc, u"txttotC"_s), QStringList{"2"});
    }
}

// A piece of the list stored without a global number (0) has no defects of
// its own: the defect rows of other unnumbered pieces, which carry 0 too,
// are none of its lines.
TEST_P(PackingListK7DbTest, PezzaSenzaNumeroGlobaleSenzaDifettiAltrui)
{
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC) "
                       "VALUES (0, '2300046', 7, 7, 'B1', 1, 20, 0, 0)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (0, 'BUC', 'G1', 'G', 'S', 3, 4)"_s));
    ParametriPL p;
    ActPLk7d layout;
    stampaListaK7(layout, p, conn());
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"Field53"_s), (QStringList{"5", "5", "7"}));
    EXPECT_EQ(texts(doc, u"Field157"_s), (QStringList{"Buco", "Macchia", "Nodo"}));
    EXPECT_EQ(texts(doc, u"txttot"_s), QStringList{"170"});
}

// Two pieces of one work order stored without a progressive, told apart by
// their global numbers: each prints its own line (its own points) with its
// own defects under it, never one line with both pieces' defects
// interleaved by metre.
TEST_P(PackingListK7DbTest, PezzeSenzaProgressivoUnaRigaCiascuna)
{
    for (const auto &[num, p, m] : {std::tuple{904, 1, 0}, std::tuple{905, 0, 1}})
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC, "
                           "KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS) "
                           "VALUES (?, '2300046', NULL, 7, 'B1', 1, 20, 0, 0, ?, ?, 0, 0)"_s,
                           {num, p, m}));
    for (const auto &[pezza, cod, da] : {std::tuple{904, "BUC", 1}, {905, "MAC", 2}, {904, "NOD", 3}})
        ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (?, ?, 'G1', 'P', 'S', ?, ?)"_s,
                           {pezza, QString::fromLatin1(cod), Amount(da), Amount(da + 1)}));
    ParametriPL p;
    ActPLk7d layout;
    stampaListaK7(layout, p, conn());
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"txtpt"_s), (QStringList{"6", "1", "2", "6"}));
    EXPECT_EQ(texts(doc, u"Field157"_s), (QStringList{"Buco", "Macchia", "Nodo", "Buco", "Nodo", "Macchia"}));
}

TZ_INSTANTIATE_DB_TEST(PackingListK7DbTest);

} // namespace
