// The German compact packing list on the small list of the layout tests
// and on a database: piece labels, the grade-variation marker, metres and
// yards, the heading once per list with its page counter.
#include "reports/packinglist/actpltedesco.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturecompattapl.h"
#include "platform/db/database.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

struct EsecuzioneTedesco : EsecuzioneCompattaPL {
    explicit EsecuzioneTedesco(int tab = 2) : EsecuzioneCompattaPL(std::make_unique<ActPLTedesco>(), tab) {}
};

// Both work orders under one heading: the total row counts the list's
// pieces and sums the metres of every work order among them.
TEST(PackingListTedesco, GoldenDellaListaPiccola)
{
    EsecuzioneTedesco e;
    const Document &doc = e.esegui();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(e.t("Field326"), (QStringList{"B1", "B1", "B2", "C1"}));
    EXPECT_EQ(e.t("Field323"), (QStringList{"98,00", "50,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Field327"), (QStringList{"139", "140", "140", "139"}));
    EXPECT_EQ(e.t("Field291"), QStringList{"Tot.Dispo"});
    EXPECT_EQ(e.t("Field308"), QStringList{"4"});
    EXPECT_EQ(e.t("dtot6"), QStringList{"368"});
    EXPECT_EQ(e.t("txtPage"), QStringList{"1"});
    EXPECT_EQ(e.t("lbldata"), QStringList{"Data:"});
    // Hidden: the heading's boxes, the captions, the piece label, the list's metres.
    EXPECT_TRUE(e.t("lbltesta").isEmpty());
    EXPECT_TRUE(e.t("lblINT1").isEmpty());
    EXPECT_TRUE(e.t("LBLPEZZA").isEmpty());
    EXPECT_EQ(e.layout->text(u"ptot6"_s), u"368"_s);
    EXPECT_TRUE(e.parametri.txtPdfPortale.isEmpty());
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_tedesco.txt"_s), rpt::dump(doc)));
}

// Only the date caption prints of the heading's captions; the hidden ones
// are written as the skew list's (its order caption among them).
TEST(PackingListTedesco, DataPerLingua)
{
    const struct {
        int lingua;
        const char *data, *ordine;
    } casi[] = {{0, "Data:", "N.Ordine (p.o. N°)"},
                {1, "Date", "HVX (ordine)"},
                {2, "Date", "Ordre du client (ordine)"},
                {3, "Datum", "Kunden Auftrag (ordine)"},
                {4, "Data:", "N.Ordine (p.o. N°)"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        EsecuzioneTedesco e;
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(e.t("lbldata"), QStringList{QString::fromLatin1(c.data)});
        EXPECT_EQ(e.layout->text(u"lbltesta18"_s), QString::fromUtf8(c.ordine));
        EXPECT_TRUE(e.t("lbltesta18").isEmpty());
    }
}

struct CasoEtichettaTedesco {
    const char *dispo;
    int prog;
    const char *idPezza;
    const char *attesa;
};

TEST(PackingListTedesco, EtichettaDellaPezza)
{
    const CasoEtichettaTedesco casi[] = {
        {"2412345", 15, "", "12345-15"},
        {"2412345", 15, "generale", "12345-881"},
        {"2400123S", 7, "", "123S-7"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.attesa);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi.resize(1);
        pezzi[0].dispo = QString::fromLatin1(c.dispo);
        pezzi[0].prog = c.prog;
        EsecuzioneTedesco e;
        e.esegui({{"Zerirad/IdPezza", QString::fromLatin1(c.idPezza)}}, {}, pezzi);
        EXPECT_EQ(e.layout->text(u"LBLPEZZA"_s), QString::fromLatin1(c.attesa));
    }
}

struct CasoSceltaTedesco {
    int tab;
    int chkVarSC, chkVarSCb;
    const char *calcolata;
    bool marcata;
};

// The marker only with the switch of the side in front, for a computed
// grade above 0 that differs from the stored one (piece 1: grade 1).
TEST(PackingListTedesco, VariazioneDiScelta)
{
    const CasoSceltaTedesco casi[] = {
        {2, 1, 0, "2", true}, {2, 1, 0, "0", false}, {2, 1, 0, "1", false}, {2, 1, 0, "", false},
        {2, 0, 1, "2", false}, {3, 1, 0, "2", false}, {3, 0, 1, "2", true}, {0, 1, 0, "2", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.tab << " " << c.chkVarSC << c.chkVarSCb << " " << c.calcolata);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi.resize(1);
        EsecuzioneTedesco e(c.tab);
        e.parametri.chkVarSC = {c.chkVarSC, c.chkVarSCb};
        const QString calcolata = QString::fromLatin1(c.calcolata);
        e.ritocca = [calcolata](ServiziPL &s) {
            s.sceltaPezza = [calcolata](const QString &dispo, Amount prog) {
                EXPECT_EQ(dispo, u"2300045"_s);
                EXPECT_EQ(prog, Amount(1));
                return calcolata;
            };
        };
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.layout->text(u"VScelta"_s), c.marcata ? u"*"_s : QString());
        EXPECT_EQ(e.layout->text(u"VarScelta"_s), (c.tab == 3 ? c.chkVarSCb : c.chkVarSC) ? u"SI"_s : u"NO"_s);
    }
}

// Yards: the rows and the total; no measured metres gives nothing, in
// yards as in metres.
TEST(PackingListTedesco, YardeEMetriAssenti)
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi.resize(1);
    pezzi[0].lordi = 100;
    {
        EsecuzioneTedesco e;
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Field323"), QStringList{"109,41"});
        EXPECT_EQ(e.t("dtot6"), QStringList{"109,41"});
    }
    for (const char *flag : {"M", "Y"}) {
        SCOPED_TRACE(flag);
        EsecuzioneTedesco e;
        e.ritocca = [](ServiziPL &s) {
            s.metriLordi = [](qint64, const std::optional<QString> &) { return std::optional<Amount>(); };
        };
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o, pezzi);
        // No length read is no 0 yards either.
        EXPECT_EQ(e.layout->text(u"dtot6"_s), QString());
        EXPECT_EQ(e.layout->text(u"ptot6"_s), QString());
    }
}

// A piece without a gross length shows none in yards as in metres, where
// yards printed it 0,00 as if measured at nothing.
TEST(PackingListTedesco, PezzaSenzaLunghezzaInYarde)
{
    for (const char *flag : {"M", "Y"}) {
        SCOPED_TRACE(flag);
        std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
        pezzi.resize(2);
        pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        pezzi[1].lordi = 100;
        EsecuzioneTedesco e;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("Field323"), QStringList{*flag == 'Y' ? u"109,41"_s : u"100,00"_s});
    }
}

// A piece stored without a progressive is one of the rows the total row
// counts, and one of the list's pieces its hidden count holds.
TEST(PackingListTedesco, PezzeContateSenzaProgressivo)
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    pezzi[1].extra[u"KQ02_COD_PROG"_s] = DbValue();
    EsecuzioneTedesco e;
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("Field308"), QStringList{"4"});
    EXPECT_EQ(e.layout->text(u"Field309"_s), u"4"_s);
}

// A list over three pages: the heading on each, its counter 1, 2, 3, the
// pages 3 on every one.
TEST(PackingListTedesco, ListaSuTrePagine)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 70; ++i)
        pezzi.push_back({"2300045", "B1", i, 1, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EsecuzioneTedesco e;
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"3", "3", "3"}));
}

TEST(PackingListTedesco, RegistratoEStampaIlSuoPdf)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(u"actPLTedesco"_s);
    auto *pl = dynamic_cast<ActPLTedesco *>(creato.get());
    ASSERT_NE(pl, nullptr);
    creato.release();
    EsecuzioneCompattaPL e{std::unique_ptr<CompactPackingList>(pl)};
    const Document &doc = e.esegui();
    EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
}

// ---- from the database, on both engines --------------------------------------

class PackingListTedescoDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_ARTICOLO, "
                           "KQ01_FLAG2) VALUES ('2300045', '101', 'STD', 'ART', 'M')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 3)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
        for (auto [num, prog, lista, metri] : {std::tuple{101, 1, 7, 98.25}, {102, 2, 7, 50.0}, {103, 3, 8, 40.0}})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                               "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, "
                               "KQ02_BONCONC) VALUES (?, '2300045', ?, ?, 'B1', 1, ?, 0, 0)"_s,
                               {num, prog, lista, *Amount::fromDouble(metri)}));
    }
};

TEST_P(PackingListTedescoDbTest, LaListaDalDatabase)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLTedesco layout;
    const RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"lbldata"_s), QStringList{"Datum"});
    EXPECT_EQ(texts(doc, u"Field323"_s), (QStringList{"98,25", "50,00"}));
    EXPECT_EQ(texts(doc, u"dtot6"_s), QStringList{"148,25"});
    EXPECT_EQ(layout.text(u"ptot6"_s), u"148,25"_s);
    EXPECT_EQ(layout.text(u"LBLPEZZA"_s), u"45-2"_s);
}

TZ_INSTANTIATE_DB_TEST(PackingListTedescoDbTest);

} // namespace
