// The compact packing list by article and colour (print type "Drux") on the
// small list of the layout tests and from the database.
#include "reports/packinglist/actpllumaro.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturepl.h"
#include "platform/db/database.h"
#include "reports/packinglist/datipl.h"
#include "support/golden.h"
#include "support/pdfpagine.h"

#include <gtest/gtest.h>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// Article ART1: colour ROSSO with 45-1 (98 m, 1,5 allowance, garments 2 + 3
// + none, 3 panels) and 45-2 (50 m, garments 1,5 + 1, 4 panels), colour
// VERDE with 45-3 (30 m, 0,5 allowance, no declared length, no panels);
// article ART2: colour ROSSO again with 46A-1 (190 m, 2 allowance, garments
// 10 + 2 + 0, 4 panels).
std::vector<PezzoFixturePL> pezziLumaro()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    const struct {
        const char *articolo, *colore;
        DbValue p1, p2, p3;
        const char *pannelli;
    } dati[] = {
        {"ART1", "ROSSO", DbValue(qint64(2)), DbValue(qint64(3)), DbValue(), "3"},
        {"ART1", "ROSSO", amountPL(1.5), DbValue(qint64(1)), DbValue(), "4"},
        {"ART1", "VERDE", DbValue(), DbValue(), DbValue(), ""},
        {"ART2", "ROSSO", DbValue(qint64(10)), DbValue(qint64(2)), DbValue(qint64(0)), "4"},
    };
    for (size_t i = 0; i < pezzi.size(); ++i) {
        auto &x = pezzi[i].extra;
        x[u"KQ01_ARTICOLO"_s] = QString::fromLatin1(dati[i].articolo);
        x[u"KQ01_COLORE"_s] = QString::fromLatin1(dati[i].colore);
        x[u"KQ02_PAN1"_s] = dati[i].p1;
        x[u"KQ02_PAN2"_s] = dati[i].p2;
        x[u"KQ02_PAN3"_s] = dati[i].p3;
        x[u"KQ02_PANNELLO"_s] = QString::fromLatin1(dati[i].pannelli);
        x[u"KQ02_NUMPEZCLI"_s] = u"M-%1"_s.arg(i + 1);
        x[u"KQ02_ALTEZZA_P"_s] = u"148"_s;
    }
    return pezzi;
}

struct EsecuzioneLumaro {
    ParametriPL parametri;
    std::unique_ptr<ActPLLumaro> layout = std::make_unique<ActPLLumaro>();

    explicit EsecuzioneLumaro(int tab = 2) { parametri.tabSele = tab; }
    const Document &esegui(std::map<QString, QString> impostazioni = {}, const OpzioniFixturePL &o = {},
                           const std::vector<PezzoFixturePL> &pezzi = pezziLumaro())
    {
        layout->imposta(&parametri, serviziFixturePL(std::move(impostazioni), pezzi));
        layout->env.now = [] { return QDateTime(QDate(2024, 5, 2), QTime(10, 0)); };
        const RunResult r = layout->run(righeFixturePL(pezzi, o));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return layout->document();
    }
    QStringList t(const QString &control) const { return texts(layout->document(), control); }
};

TEST(PackingListLumaro, GoldenPerArticoloEColore)
{
    EsecuzioneLumaro e;
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}, {"Portale/PKL", "/portale/PKL"}});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(e.t("txtPage"), QStringList{" 1"});
    EXPECT_EQ(e.t("Field263"), (QStringList{"ART1", "ART2"}));
    EXPECT_EQ(e.t("Field327"), (QStringList{"ROSSO", "VERDE", "ROSSO"}));
    EXPECT_EQ(e.t("lbldato4"), (QStringList{"881", "882", "883", "884"}));
    // The net length is the row's own, without KQ02_MT_NETTI.
    EXPECT_EQ(e.t("lbldato7"), (QStringList{"98,00", "50,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,50", "50,00", "29,50", "188,00"}));
    // 45-3 counts no garments: none printed, for it or for VERDE.
    EXPECT_EQ(e.t("tcapi"), (QStringList{"5", "2,5", "12"}));
    EXPECT_EQ(e.t("Label9"), QStringList(3, u"TOT.COLORE"_s));
    EXPECT_EQ(e.t("t1"), (QStringList{"150,00", "0,00", "200,00"}));
    EXPECT_EQ(e.t("t2"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("t3"), (QStringList{"146,50", "29,50", "188,00"}));
    // 45-3 keeps no panels: VERDE has no panel total.
    EXPECT_EQ(e.t("t4"), (QStringList{"7", "4"}));
    EXPECT_EQ(e.t("t5"), (QStringList{"7,5", "12"}));
    EXPECT_EQ(e.t("Label10"), QStringList(2, u"TOT.ARTICOLO"_s));
    EXPECT_EQ(e.t("t1a"), (QStringList{"150,00", "200,00"}));
    EXPECT_EQ(e.t("t2a"), (QStringList{"178,00", "190,00"}));
    EXPECT_EQ(e.t("t3a"), (QStringList{"176,00", "188,00"}));
    EXPECT_EQ(e.t("t4a"), (QStringList{"7", "4"}));
    EXPECT_EQ(e.t("t5a"), (QStringList{"7,5", "12"}));
    EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 1765);
    EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045.pdf"_s);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_lumaro.txt"_s), rpt::dump(doc)));
}

// Yards: each length from its own metres, the net from the net in metres;
// the printed net is the difference of the printed yards, under headings
// in yards.
TEST(PackingListLumaro, YardeDaiMetriDiOgniLunghezza)
{
    std::vector<PezzoFixturePL> pezzi = pezziLumaro();
    pezzi.resize(2);
    pezzi[0].dichiarati = 100;
    pezzi[0].lordi = 100;
    pezzi[0].bonifico = 1.5;
    pezzi[1].lordi = 50;
    pezzi[1].bonifico = 0.3;
    for (const char *flag : {"Y", "y", "M"}) {
        SCOPED_TRACE(flag);
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(flag);
        EsecuzioneLumaro e;
        e.esegui({}, o, pezzi);
        const bool yds = QLatin1StringView(flag) == QLatin1String("Y");
        // The length headings name the unit their columns print.
        EXPECT_EQ(e.t("Label3"), QStringList{yds ? u"Yds.Dichiar"_s : u"Mt.Dichiar"_s});
        EXPECT_EQ(e.t("Label4"), QStringList{yds ? u"Yds.Riscontr."_s : u"Mt.Riscontr."_s});
        EXPECT_EQ(e.t("Label5"), QStringList{yds ? u"Yds.Netti"_s : u"Mt.Netti"_s});
        if (yds) {
            EXPECT_EQ(e.t("lbldato6").value(0), u"109,41"_s);
            EXPECT_EQ(e.t("lbldato7"), (QStringList{"109,41", "54,70"}));
            EXPECT_EQ(e.t("lbldato18"), (QStringList{"107,77", "54,37"}));
            // 107,77 + 54,38 (the yards of 49,7 m).
            EXPECT_EQ(e.t("t3"), QStringList{"162,15"});
        } else {
            EXPECT_EQ(e.t("lbldato7"), (QStringList{"100,00", "50,00"}));
            EXPECT_EQ(e.t("lbldato18"), (QStringList{"98,50", "49,70"}));
            EXPECT_EQ(e.t("t3"), QStringList{"148,20"});
        }
    }
}

// An allowance or count that is empty or not a number counts 0 in the row;
// the panels print as stored, and a total that no piece carries as a number
// prints empty. A piece without a
// measured length has no measured and no net length to print, in metres or
// in yards (never 0 less its allowance), nor one without a declared length
// a declared one.
TEST(PackingListLumaro, ValoriVuotiONonNumerici)
{
    const struct {
        DbValue lordi, bonifico;
        const char *pannelli;
        DbValue p1, p2, p3;
        const char *misurati, *netti, *capi, *tot2, *tot3, *tot4;
        const char *flag = "M";
        DbValue dichiarati = amountPL(100);
        const char *dichiarato = "100,00";
    } casi[] = {
        {DbValue(), amountPL(1.5), "3", DbValue(qint64(1)), DbValue(), DbValue(), "", "", "1", "", "", "3"},
        {DbValue(), amountPL(1.5), "3", DbValue(qint64(1)), DbValue(), DbValue(), "", "", "1", "", "", "3", "Y",
         DbValue(), ""},
        {amountPL(100), amountPL(1.5), "3", DbValue(qint64(1)), DbValue(), DbValue(), "109,41", "107,77", "1",
         "109,41", "107,77", "3", "Y", DbValue(), ""},
        {amountPL(98), DbValue(), "3", DbValue(qint64(1)), DbValue(), DbValue(), "98,00", "98,00", "1", "98,00", "98,00",
         "3"},
        {amountPL(1234.5), amountPL(0.5), "4a", DbValue(u"x"_s), DbValue(qint64(2)), DbValue(), "1.234,50", "1.234,00",
         "2", "1.234,50", "1.234,00", ""},
        {amountPL(10), amountPL(0), "", DbValue(u""_s), DbValue(u"abc"_s), DbValue(qint64(3)), "10,00", "10,00", "3",
         "10,00", "10,00", ""},
        // No garment count at all: no garments, rather than 0.
        {amountPL(10), amountPL(0), "3", DbValue(), DbValue(u""_s), DbValue(u"abc"_s), "10,00", "10,00", "", "10,00",
         "10,00", "3"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.misurati) + " " + c.flag);
        std::vector<PezzoFixturePL> pezzi = pezziLumaro();
        pezzi.resize(1);
        auto &x = pezzi[0].extra;
        x[u"KQ02_MT_LORDI"_s] = c.lordi;
        x[u"KQ02_BONIFICO"_s] = c.bonifico;
        x[u"KQ02_PANNELLO"_s] = QString::fromLatin1(c.pannelli);
        x[u"KQ02_PAN1"_s] = c.p1;
        x[u"KQ02_PAN2"_s] = c.p2;
        x[u"KQ02_PAN3"_s] = c.p3;
        x[u"KQ02_MT_DICHIAR"_s] = c.dichiarati;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.flag);
        EsecuzioneLumaro e;
        e.esegui({}, o, pezzi);
        // An empty text prints nothing.
        const auto stampato = [](const char *testo) { return *testo ? QStringList{testo} : QStringList{}; };
        EXPECT_EQ(e.t("lbldato6"), stampato(c.dichiarato));
        EXPECT_EQ(e.t("lbldato7"), stampato(c.misurati));
        EXPECT_EQ(e.t("lbldato18"), stampato(c.netti));
        EXPECT_EQ(e.t("Field335"), *c.pannelli ? QStringList{c.pannelli} : QStringList{});
        EXPECT_EQ(e.t("tcapi"), stampato(c.capi));
        EXPECT_EQ(e.t("t2"), stampato(c.tot2));
        EXPECT_EQ(e.t("t2a"), stampato(c.tot2));
        EXPECT_EQ(e.t("t3"), stampato(c.tot3));
        EXPECT_EQ(e.t("t3a"), stampato(c.tot3));
        EXPECT_EQ(e.t("t4"), stampato(c.tot4));
        EXPECT_EQ(e.t("t5"), stampato(c.capi));
    }
}

// The colour lines break with the article, the same colour code in the next
// article included; the measured totals carry the thousands.
TEST(PackingListLumaro, TotaliPerColoreDentroLArticolo)
{
    struct Pezza {
        const char *articolo, *colore;
        double lordi;
    };
    const struct {
        const char *nome;
        std::vector<Pezza> pezze;
        QStringList colori, t2, t2a;
        int articoli = 1; // article headings
    } casi[] = {
        {"stesso colore in due articoli", {{"ART1", "ROSSO", 10}, {"ART2", "ROSSO", 20}}, {"ROSSO", "ROSSO"},
         {"10,00", "20,00"}, {"10,00", "20,00"}, 2},
        {"due colori di un articolo", {{"ART1", "BLU", 10}, {"ART1", "BLU", 5}, {"ART1", "ROSSO", 20}}, {"BLU", "ROSSO"},
         {"15,00", "20,00"}, {"35,00"}},
        {"milioni", {{"ART1", "BLU", 1234000}, {"ART1", "BLU", 567.891}}, {"BLU"}, {"1.234.567,89"},
         {"1.234.567,89"}},
        // One article and one colour however a work order spells its codes:
        // in small letters or with the blank an importer leaves after them
        // (rows in the order the list's query gives them).
        {"codici in minuscolo o con un blank dopo",
         {{"ART1", "BLU", 10}, {"art1 ", "blu", 5}, {"Art1", "ROSSO ", 20}, {"ART1 ", "rosso", 1}},
         {"BLU", "ROSSO "}, {"15,00", "21,00"}, {"36,00"}},
        // No colour is one colour, none stored (nullptr) or an empty one;
        // no article likewise (a piece whose work order is gone has none).
        {"senza colore", {{"ART1", nullptr, 10}, {"ART1", "", 5}, {"ART1", "BLU", 20}}, {"BLU"}, {"15,00", "20,00"},
         {"35,00"}},
        {"senza articolo", {{nullptr, nullptr, 10}, {"", "", 5}}, {}, {"15,00"}, {"15,00"}, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi;
        for (size_t i = 0; i < c.pezze.size(); ++i) {
            PezzoFixturePL p = pezziLumaro().front();
            p.prog = int(i + 1);
            p.lordi = c.pezze[i].lordi;
            const auto codice = [](const char *t) { return t ? DbValue(QString::fromLatin1(t)) : DbValue(); };
            p.extra[u"KQ01_ARTICOLO"_s] = codice(c.pezze[i].articolo);
            p.extra[u"KQ01_COLORE"_s] = codice(c.pezze[i].colore);
            pezzi.push_back(p);
        }
        EsecuzioneLumaro e;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Field327"), c.colori);
        EXPECT_EQ(e.t("Field263").size(), c.articoli);
        EXPECT_EQ(e.t("Label9"), QStringList(c.t2.size(), u"TOT.COLORE"_s));
        EXPECT_EQ(e.t("t2"), c.t2);
        EXPECT_EQ(e.t("t2a"), c.t2a);
    }
}

// A colour or article none of whose pieces carries a length or panels as
// a number prints no total for it (never 0,00, as if measured); one with
// some sums those. 45-3 (ART1 VERDE) declares a stored 0 m, which is a
// length.
TEST(PackingListLumaro, TotaliSenzaValori)
{
    const struct {
        const char *colonna;
        DbValue vuoto;
        std::vector<size_t> senza; // the pieces without it
        const char *colore, *articolo;
        QStringList tColore, tArticolo;
    } casi[] = {
        {"KQ02_MT_DICHIAR", DbValue(), {0}, "t1", "t1a", {"50,00", "0,00", "200,00"}, {"50,00", "200,00"}},
        {"KQ02_MT_DICHIAR", DbValue(), {0, 1, 2}, "t1", "t1a", {"200,00"}, {"200,00"}},
        {"KQ02_MT_LORDI", DbValue(), {0, 1, 2}, "t2", "t2a", {"190,00"}, {"190,00"}},
        {"KQ02_MT_LORDI", DbValue(), {0, 1, 2}, "t3", "t3a", {"188,00"}, {"188,00"}},
        {"KQ02_MT_LORDI", DbValue(), {0}, "t3", "t3a", {"50,00", "29,50", "188,00"}, {"79,50", "188,00"}},
        // 45-3 keeps no panels already.
        {"KQ02_PANNELLO", DbValue(u"x"_s), {0, 1}, "t4", "t4a", {"4"}, {"4"}},
        {"KQ02_PANNELLO", DbValue(), {0}, "t4", "t4a", {"4", "4"}, {"4", "4"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + " " + std::to_string(c.senza.size()) + " " + c.colore);
        std::vector<PezzoFixturePL> pezzi = pezziLumaro();
        for (size_t i : c.senza)
            pezzi[i].extra[QString::fromLatin1(c.colonna)] = c.vuoto;
        EsecuzioneLumaro e;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t(QString::fromLatin1(c.colore)), c.tColore);
        EXPECT_EQ(e.t(QString::fromLatin1(c.articolo)), c.tArticolo);
    }
}

// Captions by language; the unit list of the tab in front decides the unit.
TEST(PackingListLumaro, LingueEUnita)
{
    const struct {
        int linguaCliente, cmbLingua, cmbLingua1;
        const char *titolo, *cliente, *articolo, *data;
        const char *linguaTesto = nullptr; // the customer's language as stored text
    } casi[] = {
        {3, 0, 0, "KONTROLLE BERICHT (PACKING LIST)", "KUNDE (cliente)", "LIEFERANTE (fornitore)", "Datum"},
        {1, 3, 4, "KONTROLLE BERICHT (PACKING LIST)", "KUNDE (cliente)", "LIEFERANTE (fornitore)", "Datum"},
        {4, 0, 0, "REPORT FINALE DELL'ISPEZIONE", "Cliente  (cliente)", "PROVEDOOR (fornitore)", "Data:"},
        {3, 1, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "ARTICOLO", "Data:"},
        {7, 0, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "ARTICOLO", "Data:"},
        {0, 0, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "ARTICOLO", "Data:", "2.5"},
        {0, 0, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "ARTICOLO", "Data:", "-1"},
        {0, 0, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "ARTICOLO", "Data:", "x3"},
        {0, 0, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "ARTICOLO", "Data:", ""},
        {0, 0, 0, "KONTROLLE BERICHT (PACKING LIST)", "KUNDE (cliente)", "LIEFERANTE (fornitore)", "Datum", "3 "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.linguaCliente * 100 + c.cmbLingua * 10 + c.cmbLingua1) + " " +
                     (c.linguaTesto ? c.linguaTesto : ""));
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        if (c.linguaTesto)
            o.extra[u"KQ12_LINGUA"_s] = QString::fromLatin1(c.linguaTesto);
        EsecuzioneLumaro e;
        e.parametri.cmbLingua = {c.cmbLingua, c.cmbLingua1};
        e.esegui({}, o);
        EXPECT_EQ(e.t("lbltesta").value(0), QString::fromUtf8(c.titolo));
        EXPECT_EQ(e.t("lbltesta1").value(0), QString::fromUtf8(c.cliente));
        EXPECT_EQ(e.t("lbltesta8"), QStringList(2, QString::fromUtf8(c.articolo)));
        EXPECT_EQ(e.t("lbldata").value(0), QString::fromUtf8(c.data));
    }
    for (int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        EsecuzioneLumaro e(tab);
        e.parametri.cmbyarde = {1, 2};
        e.esegui();
        EXPECT_EQ(e.t("lbldato7").value(0), tab == 3 ? u"107,22"_s : u"98,00"_s);
    }
}

// Only BCBolla "s", exactly, closes the list with the tall band.
TEST(PackingListLumaro, AltezzaDelPiedeDaBCBolla)
{
    const struct {
        const char *valore; // nullptr: no key
        int altezza;
    } casi[] = {{"s", 1765}, {"S", 765}, {"si", 765}, {"", 765}, {nullptr, 765}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.valore ? c.valore : "(nessuna)");
        std::map<QString, QString> impostazioni;
        if (c.valore)
            impostazioni[u"Varie/BCBolla"_s] = QString::fromLatin1(c.valore);
        EsecuzioneLumaro e;
        e.esegui(impostazioni);
        EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
    }
}

TEST(PackingListLumaro, RegistratoEStampaIlSuoPdf)
{
    registerPackingListLayouts();
    std::unique_ptr<rpt::Report> creato = FormRegistry::instance().createLayout(u"actPLLumaro"_s);
    auto *pl = dynamic_cast<ActPLLumaro *>(creato.get());
    ASSERT_NE(pl, nullptr);
    creato.release();
    EsecuzioneLumaro e;
    e.layout.reset(pl);
    const Document &doc = e.esegui();
    EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 765);
    EXPECT_EQ(tz::test::paginePdfDi(doc), doc.pageCount());
}

// The portal name from the list's date, whatever day it is: 1 January 1900
// is a date like any other; a list without a date gets no name.
TEST(PackingListLumaro, NomePdfPortaleDallaData)
{
    const struct {
        QDate data;
        const char *numero, *nome;
    } casi[] = {
        {QDate(2024, 3, 15), "123", "/portale/PKL2024-000123.pdf"},
        {QDate(2025, 1, 2), "1234", "/portale/PKL2025-001234.pdf"},
        {QDate(1900, 1, 1), "45", "/portale/PKL1900-000045.pdf"},
        {QDate(), "45", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        OpzioniFixturePL o;
        o.data = c.data;
        o.numero = QString::fromLatin1(c.numero);
        EsecuzioneLumaro e;
        e.esegui({{"Portale/PKL", "/portale/PKL"}}, o);
        EXPECT_EQ(e.parametri.txtPdfPortale, QString::fromLatin1(c.nome));
    }
}

// ---- from the database, on both engines --------------------------------------

class PackingListLumaroDbTest : public DbTestPL {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        creaTabelleListaPL("KQ11_GRUPPODIF VARCHAR(5)");
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                          "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2) VALUES "
                                          "('2300045', '101', 'STD', 'ART', 'ROSSO', 'M'), "
                                          "('2300046', '101', 'STD', 'ART', 'BLU', 'M')")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'STD', 0)")));
        ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"),
                           {QDate(2023, 3, 14)}));
        // List 7: two pieces of a red work order, one of a blue one, a scrap piece.
        const std::tuple<int, const char *, int, double> pezzi[] = {
            {101, "2300045", 2, 50}, {102, "2300046", 1, 40}, {103, "2300045", 1, 98.25}, {104, "2300045", 9001, 12}};
        for (const auto &[num, dispo, prog, metri] : pezzi)
            ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, "
                                              "KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, "
                                              "KQ02_MT_LORDI, KQ02_BONIFICO, KQ02_BONCONC) "
                                              "VALUES (?, ?, ?, 7, 'B1', 1, ?, 1, 0)"),
                               {num, QString::fromLatin1(dispo), prog, *Amount::fromDouble(metri)}));
    }
};

// The runner's query for the type: by article, colour, work order and piece;
// the tables have no KQ02_MT_NETTI and the row works its net out. Only the
// "Dettaglio Scarto" box of the tab in front leaves the scrap piece out. The
// print type the other tab holds ("note", "pz cliente") never orders these
// rows: a colour would come apart under its article.
TEST_P(PackingListLumaroDbTest, LaListaDalDatabase)
{
    const struct {
        int tab;
        CheckPL scarto;
        bool senzaScarto;
        int opst = 36, opstb = -1;
    } casi[] = {
        {2, {0, 0}, false}, {2, {1, 0}, true}, {3, {0, 1}, true}, {3, {1, 0}, false}, {2, {0, 1}, false},
        {0, {1, 1}, false}, {2, {0, 0}, false, 36, 15}, {3, {0, 1}, true, 15, 36}, {2, {0, 0}, false, 36, 25},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + std::to_string(c.scarto.nuova) + std::to_string(c.scarto.ristampa) +
                     " " + std::to_string(c.opst) + "/" + std::to_string(c.opstb));
        ParametriPL p;
        p.tabSele = c.tab;
        p.opst = c.opst;
        p.opstb = c.opstb;
        p.chkScarto = c.scarto;
        ActPLLumaro layout;
        const RunResult r = eseguiListaDalDatabase(layout, p, conn());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const Document &doc = layout.document();
        EXPECT_EQ(texts(doc, u"Field327"_s), (QStringList{"BLU", "ROSSO"}));
        EXPECT_EQ(texts(doc, u"lbldato4"_s),
                  c.senzaScarto ? QStringList({"102", "103", "101"}) : QStringList({"102", "103", "101", "104"}));
        EXPECT_EQ(texts(doc, u"lbldato18"_s).value(1), u"97,25"_s);
        EXPECT_EQ(texts(doc, u"t3a"_s), QStringList{c.senzaScarto ? u"185,25"_s : u"196,25"_s});
    }
}

// A work order spelling the article and colour in small letters with a
// blank after them: its piece stands in the one article and the one blue
// colour, not in a colour of its own after the red pieces.
TEST_P(PackingListLumaroDbTest, ArticoloEColoreComeCodici)
{
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, "
                                      "KQ01_ARTICOLO, KQ01_COLORE, KQ01_FLAG2) VALUES "
                                      "('2300047', '101', 'STD', 'art ', 'blu ', 'M')")));
    ASSERT_TRUE(esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                                      "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_BONIFICO, "
                                      "KQ02_BONCONC) VALUES (105, '2300047', 1, 7, 'B1', 1, 10, 0, 0)")));
    ParametriPL p;
    p.tabSele = 2;
    p.opst = 36;
    ActPLLumaro layout;
    const RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const Document &doc = layout.document();
    EXPECT_EQ(texts(doc, u"Field263"_s), QStringList{u"ART"_s});
    EXPECT_EQ(texts(doc, u"Field327"_s), (QStringList{"BLU", "ROSSO"}));
    EXPECT_EQ(texts(doc, u"lbldato4"_s), (QStringList{"102", "105", "103", "101", "104"}));
    EXPECT_EQ(texts(doc, u"t2"_s), (QStringList{"50,00", "160,25"}));
}

TZ_INSTANTIATE_DB_TEST(PackingListLumaroDbTest);

} // namespace
