// The skew packing list (print type 32) on the small list of the layout
// tests and on a database: defect counts and descriptions, skew, net
// lengths, the dye-lot lines, the totals, the logo the reprint chose.
#include "reports/packinglist/actplvosk.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturecompattapl.h"
#include "platform/db/database.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <QTemporaryDir>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The fixture's pieces with the buyer's order reference.
std::vector<PezzoFixturePL> pezziVosk()
{
    std::vector<PezzoFixturePL> pezzi = pezziCompattiPL();
    for (auto &p : pezzi)
        p.extra[u"KQ01_RD1"_s] = u"ORD-"_s + p.dispo;
    return pezzi;
}

struct EsecuzioneVosk : EsecuzioneCompattaPL {
    explicit EsecuzioneVosk(int tab = 2) : EsecuzioneCompattaPL(std::make_unique<ActPLVosk>(), tab)
    {
        // Piece 881 has skew rows, the others none; descriptions name the
        // language and the piece.
        ritocca = [](ServiziPL &s) {
            s.descrizioniDifetti = [](int lingua, Amount pezza) {
                return u"L%1-%2"_s.arg(lingua).arg(pezza.wholePart());
            };
            s.sbiegoPezza = [](Amount pezza) { return pezza == Amount(881) ? u"5"_s : QString(); };
        };
    }
};

// 2300045: B1 98 - 1,5 and 50, B2 30 - 0,5; 2300046A: C1 190 - 2.
TEST(PackingListVosk, GoldenDellaListaPiccola)
{
    EsecuzioneVosk e;
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}}, {}, pezziVosk());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("ldo1"), (QStringList{"ORD-2300045", "ORD-2300045", "ORD-2300045", "ORD-2300046A"}));
    EXPECT_EQ(e.t("ldo3"), (QStringList{"881", "882", "883", "884"}));
    EXPECT_EQ(e.t("ldo4"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("ldo5"), (QStringList{"L0-881", "L0-882", "L0-883", "L0-884"}));
    EXPECT_EQ(e.t("ldo7"), QStringList{"5"}); // the others are empty
    EXPECT_EQ(e.t("ldo8"), (QStringList{"96,50", "50,00", "29,50", "188,00"}));
    EXPECT_EQ(e.t("totbagni"), (QStringList{"Tot bagno: B1        146,50 mt   2    pz\rTot bagno: B2         29,50 mt   1    pz\r",
                                            "Tot bagno: C1        188,00 mt   1    pz\r"}));
    EXPECT_EQ(e.t("totpz"), QStringList{"4"});
    EXPECT_EQ(e.t("totdf"), QStringList{"8"});
    EXPECT_EQ(e.t("totbo"), QStringList{"4,00"});
    EXPECT_EQ(e.t("totmt"), QStringList{"364,00"});
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("lblINT5"), QStringList(2, u"TYPE DEFAULT"_s));
    EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_vosk.txt"_s), rpt::dump(doc)));
}

struct CasoLinguaVosk {
    int lingua;
    const char *titolo, *data, *ordine, *coloreCliente, *descrizioni;
};

// German, French and English captions; Italian, Spanish and any other code
// the design's (the customer-article box repeating the article box). The
// descriptions follow every language, Spanish included.
TEST(PackingListVosk, CaptionEDescrizioniPerLingua)
{
    const CasoLinguaVosk casi[] = {
        {0, "REPORT FINALE DELL'ISPEZIONE", "Data:", "N.Ordine (p.o. N°)", "Colore (color):", "L0-881"},
        {1, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Date", "HVX (ordine)", "Color (Colore)", "L1-881"},
        {2, "Recapitulation du controle (PACKINGLIST)", "Date", "Ordre du client (ordine)", "Couleur (Colore)",
         "L2-881"},
        {3, "KONTROLLE BERICHT (PACKING LIST)", "Datum", "Kunden Auftrag (ordine)", "Farbe (Colore)", "L3-881"},
        {4, "REPORT FINALE DELL'ISPEZIONE", "Data:", "N.Ordine (p.o. N°)", "Colore (color):", "L4-881"},
        {7, "REPORT FINALE DELL'ISPEZIONE", "Data:", "N.Ordine (p.o. N°)", "Colore (color):", "L0-881"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        EsecuzioneVosk e;
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziVosk());
        EXPECT_EQ(e.t("lbltesta").value(0), QString::fromUtf8(c.titolo));
        EXPECT_EQ(e.t("lbldata").value(0), QString::fromUtf8(c.data));
        EXPECT_EQ(e.t("lbltesta18").value(0), QString::fromUtf8(c.ordine));
        EXPECT_EQ(e.t("lbltesta12").value(0), QString::fromUtf8(c.coloreCliente));
        EXPECT_EQ(e.t("ldo5").value(0), QString::fromUtf8(c.descrizioni));
        EXPECT_EQ(e.t("lblINT7").value(0), u"écart angulaire"_s);
    }
}

// The reprint's language combo wins over the customer's code.
TEST(PackingListVosk, LinguaDellaRistampa)
{
    EsecuzioneVosk e(3);
    e.parametri.cmbLingua = {4, 2}; // "Tedesco", then "Inglese" on the reprint
    OpzioniFixturePL o;
    o.lingua = 3;
    e.esegui({}, o, pezziVosk());
    EXPECT_EQ(e.t("lbldata").value(0), u"Date"_s);
    EXPECT_EQ(e.t("ldo5").value(0), u"L1-881"_s);
}

// Yards: the gross length converted before the allowance is taken off; the
// dye-lot lines still say " mt". Only a capital "Y" is yards.
TEST(PackingListVosk, InYarde)
{
    const struct {
        const char *flag2;
        double lordi;
        const char *netti;
    } casi[] = {{"Y", 100, "109,41"}, {"y", 100, "100,00"}, {"M", 100, "100,00"}, {"Y", 1500, "1.641,14"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.flag2) + " " + std::to_string(c.lordi));
        std::vector<PezzoFixturePL> pezzi = pezziVosk();
        pezzi.resize(1);
        pezzi[0].lordi = c.lordi;
        pezzi[0].bonifico = 0;
        EsecuzioneVosk e;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag2);
        e.esegui({}, o, pezzi);
        const QString netti = QString::fromLatin1(c.netti);
        EXPECT_EQ(e.t("ldo8"), QStringList{netti});
        EXPECT_EQ(e.t("totbagni"), QStringList{u"Tot bagno: B1    "_s + netti.rightJustified(10) + u" mt   1    pz\r"_s});
        EXPECT_EQ(e.t("totmt"), QStringList{netti});
    }
}

// The unit lists: the reprint tab's decides there, the first tab's
// elsewhere; "u.m. predefinita" keeps the work order's flag.
TEST(PackingListVosk, UnitaDalleListe)
{
    const struct {
        int tab, cmbyarde, cmbyarde1;
        const char *flag2, *netti;
    } casi[] = {
        {3, 2, 0, "M", "100,00"}, {3, 0, 2, "M", "109,41"}, {2, 1, 0, "Y", "100,00"},
        {2, 0, 2, "M", "100,00"}, {2, 2, 1, "M", "109,41"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.tab << " " << c.cmbyarde << c.cmbyarde1 << " " << c.flag2);
        std::vector<PezzoFixturePL> pezzi = pezziVosk();
        pezzi.resize(1);
        pezzi[0].lordi = 100;
        pezzi[0].bonifico = 0;
        EsecuzioneVosk e(c.tab);
        e.parametri.cmbyarde = {c.cmbyarde, c.cmbyarde1};
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag2);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("ldo8"), QStringList{QString::fromLatin1(c.netti)});
    }
}

// An empty count counts 0; a dye lot of seven characters shows five; the
// hidden dye-lot footer still gives its line.
TEST(PackingListVosk, ConteggiVuotiEBagnoLungoEPiedeNascosto)
{
    std::vector<PezzoFixturePL> pezzi = pezziVosk();
    pezzi.resize(1);
    pezzi[0].bagno = u"BAGNO77"_s;
    pezzi[0].extra[u"KQ02_NUMDIFP"_s] = DbValue();
    pezzi[0].extra[u"KQ02_NUMDIFM"_s] = DbValue(qint64(1));
    pezzi[0].extra[u"KQ02_NUMDIFG"_s] = DbValue(qint64(2));
    EsecuzioneVosk e;
    e.layout->sectionNamed(u"grpBagnoFooter"_s).visible = false;
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("ldo4"), QStringList{"3"});
    EXPECT_EQ(e.t("ldo8"), QStringList{"96,50"});
    EXPECT_EQ(e.t("totbagni"), QStringList{"Tot bagno: BAGNO      96,50 mt   1    pz\r"});
}

// A piece without a gross length has no net length: its line leaves it
// empty, and so do its dye lot's line and the list's total, where the
// allowance taken off nothing went out as a negative length and a sum
// short of the piece. Its allowance, defects and count are read and count.
TEST(PackingListVosk, PezzaSenzaLunghezzaNonHaNetto)
{
    const struct {
        const char *flag2;
        QStringList netti;
        const char *nettiB1, *nettiB2;
    } casi[] = {{"M", {"50,00", "29,50", "188,00"}, "", "29,50"}, {"Y", {"54,70", "32,32", "205,88"}, "", "32,32"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flag2);
        std::vector<PezzoFixturePL> pezzi = pezziVosk();
        pezzi[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzioneVosk e;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag2);
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("ldo8"), c.netti);
        EXPECT_EQ(e.t("totbagni").value(0), u"Tot bagno: B1    "_s + QString::fromLatin1(c.nettiB1).rightJustified(10) +
                                                u" mt   2    pz\rTot bagno: B2    "_s +
                                                QString::fromLatin1(c.nettiB2).rightJustified(10) + u" mt   1    pz\r"_s);
        EXPECT_EQ(e.t("totmt"), QStringList{});
        EXPECT_EQ(e.t("totbo"), QStringList{"4,00"});
        EXPECT_EQ(e.t("totdf"), QStringList{"8"});
        EXPECT_EQ(e.t("totpz"), QStringList{"4"});
    }
}

// Counts by size and allowances no piece recorded are no 0: a piece never
// counted by size prints no number of defects, and the list's defects and
// allowance stay empty where none of its pieces holds one; a piece counted
// beside them still adds its own.
TEST(PackingListVosk, ConteggiEBonificiNonRegistrati)
{
    const char *conteggi[] = {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"};
    const struct {
        const char *caso;
        std::vector<size_t> senzaConteggi, senzaBonifico;
        QStringList ldo4; // the numbers of defects the lines print
        QStringList totdf, totbo;
    } casi[] = {
        {"no piece counted by size", {0, 1, 2, 3}, {}, {}, {}, {"4,00"}},
        {"881 not counted", {0}, {}, {"2", "3", "2"}, {"7"}, {"4,00"}},
        {"no allowance recorded", {}, {0, 1, 2, 3}, {"1", "2", "3", "2"}, {"8"}, {}},
        {"881's allowance not recorded", {}, {0}, {"1", "2", "3", "2"}, {"8"}, {"2,50"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        std::vector<PezzoFixturePL> pezzi = pezziVosk();
        for (size_t i : c.senzaConteggi)
            for (const char *n : conteggi)
                pezzi[i].extra[QString::fromLatin1(n)] = DbValue();
        for (size_t i : c.senzaBonifico)
            pezzi[i].extra[u"KQ02_BONIFICO"_s] = DbValue();
        EsecuzioneVosk e;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("ldo4"), c.ldo4);
        EXPECT_EQ(e.t("totdf"), c.totdf);
        EXPECT_EQ(e.t("totbo"), c.totbo);
        EXPECT_EQ(e.t("totpz"), QStringList{"4"});
    }
}

// The logo by lstf: 0 (or no choice yet) the mill's, 1 Pendraso's, any
// other Tesmira's; a missing file leaves logo.jpg.
TEST(PackingListVosk, LogoDaLstf)
{
    const struct {
        const char *lstf;
        bool pendraso;
        int larghezza;
    } casi[] = {{"Label2", true, 8}, {"0", true, 8}, {"1", true, 16}, {"1", false, 8}, {"2", true, 24}, {"5", true, 24}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.lstf) + (c.pendraso ? "" : " without pendraso2.jpg"));
        QTemporaryDir cartella;
        ASSERT_TRUE(cartella.isValid());
        for (auto [nome, larghezza] : {std::pair{"logo.jpg", 8}, {"pendraso2.jpg", 16}, {"tesmira.jpg", 24}}) {
            if (!c.pendraso && larghezza == 16)
                continue;
            QImage img(larghezza, 4, QImage::Format_RGB32);
            img.fill(Qt::blue);
            ASSERT_TRUE(img.save(cartella.filePath(QString::fromLatin1(nome)), "PNG"));
        }
        EsecuzioneVosk e;
        e.parametri.lstf = QString::fromLatin1(c.lstf);
        auto base = e.ritocca;
        e.ritocca = [&](ServiziPL &s) {
            base(s);
            s.cartellaProgramma = cartella.path();
            // The customer's own logo is not this layout's.
            s.logoCliente = [&cartella](const QString &) { return cartella.filePath(u"tesmira.jpg"_s); };
        };
        const Document &doc = e.esegui({}, {}, pezziVosk());
        const auto logo = rpt::itemsOf(doc, u"Image1"_s);
        ASSERT_EQ(logo.size(), 2u);
        EXPECT_EQ(logo.front()->image.width(), c.larghezza);
    }
}

// The barcode only with BCBolla exactly "s"; the list footer follows. A
// number past seven digits keeps its last seven; a list without a date
// prints no barcode, which would name another list.
TEST(PackingListVosk, CodiceABarre)
{
    const struct {
        const char *bc, *numero;
        QDate data;
        bool visibile;
        const char *codice;
    } casi[] = {
        {"s", "57", QDate(2024, 6, 1), true, "240000057"},
        {"S", "57", QDate(2024, 6, 1), false, "240000057"},
        {"", "57", QDate(2024, 6, 1), false, "240000057"},
        {"s", "12345678", QDate(2024, 6, 1), true, "242345678"},
        {"s", "57", QDate(), false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.bc) + " " + c.numero);
        EsecuzioneVosk e;
        OpzioniFixturePL o;
        o.numero = QString::fromLatin1(c.numero);
        o.data = c.data;
        e.esegui({{"Varie/BCBolla", QString::fromLatin1(c.bc)}}, o, pezziVosk());
        EXPECT_EQ(e.layout->get(u"bcode1"_s).visible, c.visibile);
        EXPECT_EQ(e.layout->get(u"bcode2"_s).visible, c.visibile);
        EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.visibile ? 1765 : 765);
        EXPECT_EQ(e.layout->get<Barcode>(u"bcode1"_s).data, QString::fromLatin1(c.codice));
        EXPECT_EQ(e.layout->get<Barcode>(u"bcode2"_s).data, QString::fromLatin1(c.codice));
    }
}

// A work order over two pages: the heading on each page, its counter up.
TEST(PackingListVosk, DispoSuDuePagine)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 30; ++i)
        pezzi.push_back({"2300045", i <= 15 ? "B1" : "B2", i, 1, 100, 100, 0, 1, 0, 0, 1, 0, 0, 0, 0});
    for (auto &p : pezzi)
        p.extra[u"KQ01_RD1"_s] = u"ORD"_s;
    EsecuzioneVosk e;
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
    EXPECT_EQ(e.t("totbagni"),
              QStringList{"Tot bagno: B1      1.500,00 mt   15   pz\rTot bagno: B2      1.500,00 mt   15   pz\r"});
    EXPECT_EQ(e.t("totpz"), QStringList{"30"});
}

TEST(PackingListVosk, RegistratoEStampaIlSuoPdf)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(u"actPLVosk"_s);
    auto *pl = dynamic_cast<ActPLVosk *>(creato.get());
    ASSERT_NE(pl, nullptr);
    creato.release();
    EsecuzioneCompattaPL e{std::unique_ptr<CompactPackingList>(pl)};
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziVosk());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
}

// ---- from the database, on both engines --------------------------------------

class PackingListVoskDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
            ASSERT_TRUE(esegui(u"ALTER TABLE KQ02_PEZZE ADD %1 INTEGER"_s.arg(QString::fromLatin1(c))));
        ASSERT_TRUE(esegui(u"CREATE TABLE KQ03_DIFETTI (KQ03_CODUNI INTEGER, KQ03_DIFETTO_KQ08 VARCHAR(8), "
                           "KQ03_GRPDIF VARCHAR(5), KQ03_DIMENSIONE VARCHAR(2), KQ03_STATO VARCHAR(2), "
                           "KQ03_A_METRI NUMERIC(12,4))"_s));
        ASSERT_TRUE(esegui(u"CREATE TABLE KQ08_TABDIFETTI (KQ08_CODDIF VARCHAR(8), KQ08_GRPDIF VARCHAR(5), "
                           "KQ08_DESC_DIF VARCHAR(32), KQ08_DD_I VARCHAR(32), KQ08_DD_F VARCHAR(32), "
                           "KQ08_T VARCHAR(32), KQ08_S VARCHAR(32))"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_ARTICOLO, "
                           "KQ01_FLAG2, KQ01_RD1) VALUES ('2300045', '101', 'STD', 'ART', 'M', 'VX-9')"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 2)"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
        for (auto [num, prog, metri] : {std::tuple{101, 1, 98.5}, {102, 2, 50.0}})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                               "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, "
                               "KQ02_BONCONC, KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS) "
                               "VALUES (?, '2300045', ?, 7, 'B1', 1, ?, 0.5, 0, 1, 1, 1, 0)"_s,
                               {num, prog, *Amount::fromDouble(metri)}));
        for (auto [cod, it, fr] : {std::tuple{"BUC", "Buco", "Trou"}, {"MAC", "Macchia", "Tache"},
                                   {"STF", "Sbiego finissaggio", "Biais fini"}, {"STS", "Sbiego stampa", "Biais imp"}})
            ASSERT_TRUE(esegui(u"INSERT INTO KQ08_TABDIFETTI VALUES (?, 'G1', ?, NULL, ?, NULL, NULL)"_s,
                               {QString::fromLatin1(cod), QString::fromUtf8(it), QString::fromUtf8(fr)}));
        // Piece 101: three defect rows, one of them hidden, and two skew
        // rows (3 and 5); piece 102 a defect but no skew.
        const std::tuple<int, const char *, const char *, const char *, int> difetti[] = {
            {101, "BUC", "P", "S", 0}, {101, "MAC", "M", "S", 0}, {101, "BUC", "G", "N", 0},
            {101, "STF", "", "S", 3},  {101, "STS", "", "S", 5},  {102, "MAC", "P", "S", 9},
        };
        for (const auto &[pezza, cod, dim, stato, a] : difetti)
            ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (?, ?, 'G1', ?, ?, ?)"_s,
                               {pezza, QString::fromLatin1(cod), QString::fromLatin1(dim), QString::fromLatin1(stato),
                                Amount(a)}));
    }

    const Document &stampa(ActPLVosk &layout, ParametriPL &p)
    {
        const RunResult r = eseguiListaDalDatabase(layout, p, conn());
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout.document();
    }
};

// French from the customer's code: the descriptions (the hidden defect row
// among them), the largest skew of the STF and STS rows, counts, net lengths.
TEST_P(PackingListVoskDbTest, LaListaDalDatabase)
{
    ParametriPL p;
    p.tabSele = 2;
    ActPLVosk layout;
    const Document &doc = stampa(layout, p);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, u"lbldata"_s).value(0), u"Date"_s);
    EXPECT_EQ(texts(doc, u"ldo1"_s), (QStringList{"VX-9", "VX-9"}));
    EXPECT_EQ(texts(doc, u"ldo5"_s), (QStringList{"Tache; Trou", "Tache"}));
    EXPECT_EQ(texts(doc, u"ldo7"_s), QStringList{"5"});
    EXPECT_EQ(texts(doc, u"ldo4"_s), (QStringList{"3", "3"}));
    EXPECT_EQ(texts(doc, u"ldo8"_s), (QStringList{"98,00", "49,50"}));
    EXPECT_EQ(texts(doc, u"totmt"_s), QStringList{"147,50"});
    EXPECT_EQ(texts(doc, u"totbagni"_s), QStringList{"Tot bagno: B1        147,50 mt   2    pz\r"});
}

// A piece without a global number carries 0, as every unnumbered piece's
// defects do: it prints no descriptions nor skew of theirs.
TEST_P(PackingListVoskDbTest, APieceWithoutGlobalNumberTakesNoOtherPiecesDefects)
{
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC, "
                       "KQ02_NUMDIFP, KQ02_NUMDIFM, KQ02_NUMDIFG, KQ02_NUMDIFS) "
                       "VALUES (0, '2300045', 3, 7, 'B1', 1, 20, 0, 0, 0, 0, 0, 0)"_s));
    for (const char *cod : {"BUC", "STF"})
        ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (0, ?, 'G1', 'P', 'S', 7)"_s, {QString::fromLatin1(cod)}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLVosk layout;
    const Document &doc = stampa(layout, p);
    EXPECT_EQ(texts(doc, u"ldo5"_s), (QStringList{"Tache; Trou", "Tache"}));
    EXPECT_EQ(texts(doc, u"ldo7"_s), QStringList{"5"});
    EXPECT_EQ(texts(doc, u"ldo8"_s), (QStringList{"98,00", "49,50", "20,00"}));
}

// A skew row whose code an importer stored with the blank after it is a
// skew row still; a code that only begins with a skew code is not one.
TEST_P(PackingListVoskDbTest, SbiegoDaiCodiciComeSalvati)
{
    const struct {
        const char *codice;
        int valore;
        const char *atteso;
    } casi[] = {
        {"STF ", 4, "4"},
        {"STS ", 6, "6"},
        {"STFX", 8, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        ASSERT_TRUE(esegui(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_CODUNI = 102 AND KQ03_DIFETTO_KQ08 <> 'MAC'"_s));
        ASSERT_TRUE(esegui(u"INSERT INTO KQ03_DIFETTI VALUES (102, ?, 'G1', '', 'S', ?)"_s,
                           {QString::fromLatin1(c.codice), Amount(c.valore)}));
        ParametriPL p;
        p.tabSele = 2;
        ActPLVosk layout;
        const Document &doc = stampa(layout, p);
        const QStringList attesi = *c.atteso ? QStringList{"5", QString::fromLatin1(c.atteso)} : QStringList{"5"};
        EXPECT_EQ(texts(doc, u"ldo7"_s), attesi);
    }
}

// The defects' descriptions or the skew read from a database without the
// defects: the list stops, where it would go out with pieces counted with
// defects and none described, or no skew, as if none had been recorded.
TEST_P(PackingListVoskDbTest, DifettiIlleggibiliFermanoLaLista)
{
    tz::test::ScratchDatabase vuota(GetParam());
    const ServiziPL illeggibili = serviziPLDalDatabase(vuota.connectionString());
    const struct {
        const char *nome;
        std::function<void(ServiziPL &)> togli;
    } casi[] = {
        {"descrizioni dei difetti", [&](ServiziPL &s) { s.descrizioniDifetti = illeggibili.descrizioniDifetti; }},
        {"sbiego", [&](ServiziPL &s) { s.sbiegoPezza = illeggibili.sbiegoPezza; }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriPL p;
        p.tabSele = 2;
        ActPLVosk layout;
        ServiziPL servizi = serviziPLDalDatabase(conn());
        c.togli(servizi);
        layout.imposta(&p, std::move(servizi));
        const QueryPL q = queryDatiPL(7, QString(), p, Database::dialect(conn()), layout.tipoOrdinePL());
        layout.dataControl.connectionString = conn();
        layout.dataControl.source = q.sql;
        layout.dataControl.params = q.params;
        const rpt::RunResult r = layout.run();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"non riuscita"_s)) << r.error.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(PackingListVoskDbTest);

} // namespace
