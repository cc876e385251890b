// The WJ variant of the standard list on the small list: golden and totals,
// grade 1 without allowance, texts, pages, points, piece number, logo, portal.
#include "reports/packinglistbraskotest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistbraskotest;

// The totals of the rows as printed: net metres are gross less allowance,
// defects and allowance the rows' running totals.
TEST(PackingListDorvaWJ, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneWJPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziBraskoPL());
    ASSERT_EQ(doc.pageCount(), 2);
    // Rows of 195 twips, with no comment line.
    const auto pezze = itemsOf(doc, u"LBLPEZZA"_s);
    ASSERT_EQ(pezze.size(), 4u);
    EXPECT_EQ(pezze[1]->box.top - pezze[0]->box.top, 195);
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
    EXPECT_EQ(e.t("lbldato14b"), (QStringList{"1", "4", "10", "1"}));
    EXPECT_EQ(e.t("Field277").value(0), "Difetti (faults) / 100 mt");
    EXPECT_EQ(e.t("Field325").value(0), "Pann. (Pan.)");
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("ptot9"), QStringList{"4,00"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    for (const char *n : {"totcb", "pbb", "totcd", "totct", "fldNote", "Field327", "txtnote"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    controllaRigaListaPL(doc, false);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_dorvawj.txt"_s), rpt::dump(doc)));
}

// "sc.1 = bon.0" on the tab in front: grade-1 rows print no allowance and no
// defects and add nothing to the totals; with the customer's own grades the
// grade-1 net line equals its gross line whatever the last row's grade.
TEST(PackingListDorvaWJ, Scelta1SenzaBonifico)
{
    EsecuzionePL e = esecuzioneWJPL();
    e.parametri.nobon1sc.nuova = 1;
    e.layout->setText(u"lblscpers"_s, u"PERS"_s);
    e.esegui({}, {}, pezziBraskoPL());
    EXPECT_EQ(e.t("lbldato15"), (QStringList{"0,00", "0,00", "0,00", "2,00"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"0,00", "0,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"178", "188"}));
    // The list's totals are the rows' too: the grade-1 pieces' defects and
    // allowance stay out, their gross metres count whole in the net ones.
    EXPECT_EQ(e.t("ptot8"), QStringList{"0"});
    EXPECT_EQ(e.t("ptot8c"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"2,00"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"366,00"});
    // Own grades of the first work order: 128 gross in grade 1, 50 in 2.
    EXPECT_EQ(righe(e.t("txttotqtn").value(0)), (QStringList{"128,00", "50,00", ""}));
}

// Totals past a thousand metres print with their grouping ("1.234,50"):
// the net totals read them back as the numbers they are.
TEST(PackingListDorvaWJ, NettiDaTotaliOltreIlMigliaio)
{
    EsecuzionePL e = esecuzioneWJPL();
    e.esegui({}, {}, {{"2300045", "B1", 1, 1, 0, 1000, 0, 0, 0, 0, 0, 10, 0, 0, 0},
                      {"2300045", "B1", 2, 1, 0, 234.5, 0, 0, 0, 0, 0, 2, 0, 0, 0}});
    EXPECT_EQ(e.t("Tot6"), QStringList{"1.234,50"});
    EXPECT_EQ(e.t("Tot9"), QStringList{"12,00"});
    EXPECT_EQ(e.t("Tot10"), QStringList{"1222,5"});
    EXPECT_EQ(e.t("dtot10"), QStringList{"1222,5"});
}

// Net metres no piece of a group measured nor stored are no 0 metres: the
// dye lot's and the work order's net totals stay empty, as the list's does,
// in yards too; pieces that stored their net without gross metres keep it
// in their groups' totals.
TEST(PackingListDorvaWJ, NettiNonRegistrati)
{
    const struct {
        const char *nome;
        bool yarde, netti;
        QStringList tot10, dtot10;
    } casi[] = {
        {"nessun metro", false, false, {}, {}},
        {"nessun metro, in yarde", true, false, {}, {}},
        {"netti senza lordi", false, true, {"146,5", "29,5", "188"}, {"176", "188"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
        for (auto &p : pezzi) {
            p.extra[u"KQ02_MT_LORDI"_s] = DbValue();
            if (!c.netti) {
                p.extra[u"KQ02_MT_NETTI"_s] = DbValue();
                p.extra[u"KQ02_BONIFICO"_s] = DbValue();
            }
        }
        EsecuzionePL e = esecuzioneWJPL();
        if (c.yarde)
            e.parametri.cmbyarde.nuova = 2;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("Tot10"), c.tot10);
        EXPECT_EQ(e.t("dtot10"), c.dtot10);
        EXPECT_EQ(e.t("ptot10"), QStringList());
    }
}

struct CasoWJPL {
    const char *nome;
    int lingua;
    QString punti;
    int cmbyarde;
    QString titolo, per100, colonna;
};

TEST(PackingListDorvaWJ, TestiPerLinguaEPer100)
{
    const CasoWJPL casi[] = {
        {"spagnolo", 4, "", 0, "REPORT FINALE DELL'ISPEZIONE", "Difetti (faults) / 100 mt",
         "N° di controllo (Inspection N°)"},
        {"tedesco", 3, "", 0, "KONTROLLE BERICHT (PACKING LIST)", "Fehler auf (difetti) 100 mt",
         "Stück Nummer (N° di controllo)"},
        {"tedesco a punti", 3, "PUNTIQ", 0, "KONTROLLE BERICHT (PACKING LIST)", "Punti (points) / 100 mtQ",
         "Stück Nummer (N° di controllo)"},
        {"inglese in yarde", 1, "PUNTI", 2, "INSPECTION SUMMARY REPORT (PACKING LIST)", "Difetti (faults) / 100 yds",
         "Inspection Piece (N° di controllo)"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneWJPL();
        e.parametri.cmbyarde.nuova = c.cmbyarde;
        if (!c.punti.isEmpty()) {
            ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
        }
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbltesta").value(0), c.titolo);
        EXPECT_EQ(e.t("Field277").value(0), c.per100);
        EXPECT_EQ(e.t("lblINT1").value(0), c.colonna);
    }
}

// A work order over three pages and a second one: each page opens with its
// work order's heading, the pages numbered 1 to 4 over the run, the total
// on every page.
TEST(PackingListDorvaWJ, DispoSuTrePagineEUnaSeconda)
{
    for (bool brasko : {false, true}) {
        SCOPED_TRACE(brasko);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 60; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        pezzi.push_back({"2300046A", "C1", 1, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 4);
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(e.t("txtPages"), (QStringList{"4", "4", "4", "4"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300045", "2300046A"}));
        EXPECT_EQ(e.t("LBLPEZZA").size(), 61);
    }
}

// The WJ row's rate per 100: the points of the piece per 100 metres, per
// 100 square metres with the width in centimetres under "PUNTIQ", nothing
// without a width or a length to divide by.
TEST(PackingListDorvaWJ, PuntiPer100)
{
    const struct {
        const char *nome;
        const char *punti;
        DbValue altezza;
        double lordi;
        QStringList atteso;
    } casi[] = {
        {"30 punti su 100 metri", "PUNTI", DbValue(u"150"_s), 100, {"30"}},
        {"al metro quadro, alta 150", "PUNTIQ", DbValue(u"150"_s), 100, {"20"}},
        // An older save kept the width with the point typed for the comma.
        {"al metro quadro, alta 150.0", "PUNTIQ", DbValue(u"150.0"_s), 100, {"20"}},
        {"al metro quadro, senza altezza", "PUNTIQ", DbValue(u"0"_s), 100, {}},
        {"al metro quadro, altezza mancante", "PUNTIQ", DbValue(), 100, {}},
        {"senza lordi", "PUNTI", DbValue(u"150"_s), 0, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneWJPL();
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        OpzioniFixturePL o;
        o.punti = DbValue(u"30"_s);
        o.altezzaUtile = c.altezza;
        e.esegui({}, o, {{"2300045", "B1", 1, 1, 0, c.lordi, 1, 0, 0, 0, 0, 0, 0, 0, 0}});
        EXPECT_EQ(e.t("lbldato14"), QStringList{"30"});
        EXPECT_EQ(e.t("lbldato14b"), c.atteso);
    }
}

// The WJ rows print the customer piece number whole; both layouts load the
// program folder's logo, never the customer's, and a list without a readable
// date leaves no portal name.
TEST(PackingListDorvaWJ, PezzaClienteLogoENomePortale)
{
    for (bool brasko : {false, true}) {
        SCOPED_TRACE(brasko);
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        QStringList loghi;
        e.ritocca = [&loghi](ServiziPL &s) {
            s.logoCliente = [&loghi](const QString &c) {
                loghi << c;
                return u"/clienti/logo.png"_s;
            };
        };
        e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRSTUVWX"_s;
        o.dataTesto = u"31/02/2023"_s;
        e.esegui({{"Portale/PKL", "/portale/PKL"}}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbldato4").value(0), "ABCDEFGHIJKLMNOPQRSTUVWX");
        EXPECT_TRUE(loghi.isEmpty());
        EXPECT_EQ(e.parametri.txtPdfPortale, QString());
    }
}

} // namespace
} // namespace tz
