// The packing list without declared lengths and the older full list on the
// small list of the layout tests: work order 2300045 (dye lots B1: gross 98
// and 50, allowance 1,5 and 0; B2: gross 30, allowance 0,5) and 2300046A
// (dye lot C1: gross 190, allowance 2).
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "fixturepl.h"
#include "support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include <QImage>
#include <QTemporaryDir>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

EsecuzionePL esecuzioneND()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaND>();
    return e;
}

EsecuzionePL esecuzioneDorva()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorva>();
    return e;
}

EsecuzionePL esecuzione(bool nd)
{
    return nd ? esecuzioneND() : esecuzioneDorva();
}

QString righe(const QStringList &t, int i = 0)
{
    return t.value(i).split(u'\r').join(u'|').simplified();
}

// A case of the list without declared lengths run on the fixture's pieces
// from a tab: what it changes before the run, what it checks after.
struct CasoND {
    const char *nome;
    int tab;
    std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::map<QString, QString> &,
                       std::vector<PezzoFixturePL> &)>
        prepara;
    std::function<void(const EsecuzionePL &)> verifica;
};

void eseguiCasiND(std::span<const CasoND> casi)
{
    for (const CasoND &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(c.tab);
        e.layout = std::make_unique<ActPLDorvaND>();
        OpzioniFixturePL o;
        std::map<QString, QString> impostazioni;
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        c.prepara(e, o, impostazioni, pezzi);
        e.esegui(impostazioni, o, pezzi);
        c.verifica(e);
    }
}

TEST(PackingListND, RegistratiPerNomeDiClasse)
{
    registerPackingListLayouts();
    struct Caso {
        const char *classe, *caption;
        bool nd;
    };
    for (const Caso &c : {Caso{"actPLDorvaND", "Packing-List ND", true}, Caso{"actPLDorva", "Packing-List", false}}) {
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(layout) << c.classe;
        EXPECT_EQ(layout->caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(dynamic_cast<ActPLDorvaND *>(layout.get()) != nullptr, c.nd) << c.classe;
        EXPECT_NE(dynamic_cast<ActPLDorva *>(layout.get()), nullptr) << c.classe;
    }
}

// The names the runner's switch stages reach: the standard list's, but the
// lot marker; the list without declared lengths has no measured-width and
// measured-weight captions.
TEST(PackingListND, NomiDeiControlliDelRunner)
{
    const char *comuni[] = {
        "lblpt", "lblscpers", "lbldato4", "lblINT3", "lbldato5", "lblINT4", "grpBagnoFooter", "txttotqti", "Field276",
        "txttotqt", "txttotqtn", "lbldato6", "lblINT5", "mtdicpl", "dtot5", "ptot5", "TOT5", "Tot7", "Tot7b", "lbldato7",
        "lblINT6", "TotMtPKL", "dtot6", "lbldato8", "lbldato9", "lblINT7", "Field198", "Field199", "dtot7", "ptot7",
        "dtot7b", "ptot7b", "lblINT8", "lblINT16", "lblINT17", "lblINT18", "lblINT19", "Field205", "lbldato10",
        "lbldato11", "lbldato12", "lbldato13", "lbldato14", "Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "dtot8",
        "ptot8", "dtot8b", "ptot8b", "dtot8c", "ptot8c", "dtot8d", "ptot8d", "dtot8e", "ptot8e", "lblINT9", "lblINT9b",
        "lblINT9c", "lblINT9d", "Tot9", "FldPerBon", "lbldato15", "lbldato16", "lbldato17", "lbldato18", "lblINT10",
        "txtTOTQn", "Tot10", "lblINT11", "lblINT20", "lbldato19", "lbldato20", "lblINT12", "lblINT22", "lbldato21",
        "lbldato22", "lblINT13", "lblint13b", "lblint13c", "lblINT14", "lblINT24", "Field250", "Field251", "Field221",
        "lbldato24", "lbldato25", "lbldato26", "Field313", "Field314", "Field315", "lbldato27", "lblINT15", "tot15",
        "ptot15", "lbltesta32", "Field162", "Image1", "lblintesta", "lbldata", "fldDATA", "lbldispo",
        "KQ01_COD_NUMERO_KQ02", "lbltesta", "Field277", "lbldato14b", "Field322", "Field323", "Field307", "lbldato23b",
        "lbldato3", "lblINT2", "KQ01_NOTEPL", "Field275", "lbltesta19", "Detail", "GroupFooter2", "txtnote",
        "GroupHeader1"};
    const char *misurate[] = {"lblINT21", "lblINT23", "lblINT25", "lblINT26"};
    for (bool nd : {true, false}) {
        std::unique_ptr<ActPLDorvaDorva> l;
        if (nd)
            l = std::make_unique<ActPLDorvaND>();
        else
            l = std::make_unique<ActPLDorva>();
        for (const char *n : comuni)
            EXPECT_TRUE(l->trySet(QString::fromLatin1(n), u"Visible"_s, u"True"_s)) << n << " nd=" << nd;
        for (const char *n : misurate)
            EXPECT_EQ(l->trySet(QString::fromLatin1(n), u"Visible"_s, u"True"_s), !nd) << n << " nd=" << nd;
        EXPECT_FALSE(l->trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s)) << nd;
        // The older list's own helper fields of the totals.
        EXPECT_EQ(l->trySet(u"flbmbon"_s, u"Visible"_s, u"True"_s), !nd);
        EXPECT_EQ(l->trySet(u"totp"_s, u"Visible"_s, u"True"_s), nd);
    }
}

// The running totals: the footers print what the rows added. Dye lots
// B1, B2, C1; work orders 2300045 and 2300046A; the list.
TEST(PackingListND, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneND();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,50", "50,00", "29,50", "188,00"}));
    // Declared values are worked out but never printed.
    for (const char *n : {"lbldato6", "lbldato8", "lbldato9", "lbldato14b", "TOT5", "Tot7", "dtot5", "dtot6", "dtot7",
                          "ptot5", "ptot7", "ptot10", "Field312", "dtot15", "lblINT5", "lblINT7"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;

    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    // 100 x 1,5 / 148, 100 x 0,5 / 30, 100 x 2 / 190.
    EXPECT_EQ(e.t("totp"), (QStringList{"1,01", "1,67", "1,05"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,50", "29,50", "188,00"}));
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot8c"), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));

    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    // Weight per square metre of the weighed pieces (150 and 151, halves to
    // even); none weighed in the second work order: an empty cell.
    EXPECT_EQ(e.t("Field313"), QStringList{"150"});
    EXPECT_EQ(righe(e.t("txttotqt")), "128,00| 50,00| 0,00| 0,00");
    EXPECT_EQ(righe(e.t("txttotqtn")), "126,00| 50,00| 0,00");
    EXPECT_EQ(e.t("mtdicpl"), (QStringList{"300", "300"}));

    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"4,00"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
    EXPECT_EQ(e.layout->get<Barcode>(u"bcode1"_s).data, "230000045");

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_nd.txt"_s), rpt::dump(doc)));
}

// The older list prints the engine's sums of the stored columns, the
// declared values, and the weights of the work order below its totals
// (the band grows to show them).
TEST(PackingListND, ListaCompletaGoldenETotaliDelMotore)
{
    EsecuzionePL e = esecuzioneDorva();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,5", "50", "29,5", "188"}));
    // No declared length on the third piece: no difference (texts() lists
    // the printed ones only).
    EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("dtot6"), (QStringList{"178", "190"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("Field312"), (QStringList{"137", "0"}));
    EXPECT_EQ(e.t("dtot15"), (QStringList{"30", "0"}));
    EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_TRUE(
        test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_dorvaplain.txt"_s), rpt::dump(doc)));
}

// "sc.1 = bon.0": the list without declared lengths leaves grade-1 pieces'
// allowance and counts out of its totals; the older list clears only the
// printed allowance and its totals keep the stored values.
TEST(PackingListND, Scelta1SenzaBonifico)
{
    for (bool nd : {true, false}) {
        EsecuzionePL e = esecuzione(nd);
        e.parametri.nobon1sc = {1, 0};
        e.esegui();
        EXPECT_EQ(e.t("lbldato15"), (QStringList{"0,00", "0,00", "0,00", "2,00"})) << nd;
        EXPECT_EQ(e.t("Tot9"), nd ? (QStringList{"0,00", "0,00", "2,00"}) : (QStringList{"1,50", "0,50", "2,00"}));
        EXPECT_EQ(e.t("Tot8"), nd ? (QStringList{"0", "0", "0"}) : (QStringList{"1", "2", "0"}));
        EXPECT_EQ(e.t("lbldato10").value(0), nd ? "0" : "1");
        // The grade-1 net line equals its gross line.
        EXPECT_EQ(righe(e.t("txttotqtn")), "128,00| 50,00| 0,00") << nd;
    }
}

// Points: the list without declared lengths weighs the sizes 1, 2, 3, 4 and
// keeps their columns; the older list prints the piece's points and hides
// the sizes. "PUNTIQ" prints the points and hides the sizes in both.
TEST(PackingListND, Punti)
{
    struct Caso {
        bool nd;
        const char *modo;
        QStringList totale;
        bool taglie;
    };
    const QStringList puntiPezza{"12", "3", "4", "7"};
    for (const Caso &c : {Caso{true, "PUNTI", {"1", "5", "6", "6"}, true}, Caso{false, "PUNTI", puntiPezza, false},
                          Caso{true, "PUNTIQ", puntiPezza, false}, Caso{false, "PUNTIQ", puntiPezza, false}}) {
        EsecuzionePL e = esecuzione(c.nd);
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.modo)));
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        for (size_t i = 0; i < pezzi.size(); ++i)
            pezzi[i].extra[u"KQ02_LAVOR"_s] = puntiPezza[qsizetype(i)];
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("lbldato14"), c.totale) << c.nd << c.modo;
        EXPECT_EQ(e.t("lbldato10").size(), c.taglie ? 4 : 0) << c.nd << c.modo;
        EXPECT_EQ(e.t("lblINT16").size(), c.taglie ? 2 : 0) << c.nd << c.modo;
        EXPECT_EQ(e.t("lblINT8").value(0), "PUNTI (points)");
    }
}

// Captions by language and unit: Spanish and any other code print Italian,
// in the heading and in the footers.
TEST(PackingListND, TestiPerLinguaEUnita)
{
    struct Caso {
        int lingua;
        const char *unita;
        const char *int1, *int6, *int10, *int9d, *bagno, *dispo;
    };
    const Caso casi[] = {
        {0, "M", "N° di controllo (Inspection N°)", "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)",
         "Rich.", "Tot.Bagno", "Tot.Scelta"},
        {0, "Y", "N° di controllo (Inspection N°)", "Lung. riscont. (Checked Lenght yds)", "Metri Netti (Net Lenght mt)",
         "Rich.", "Tot.Bagno", "Tot.Scelta"},
        {1, "Y", "Inspection Piece (N° di controllo)", "Checked Length (Lunghezza riscontrata) yds",
         "Net Length (Lunghezza netta) yds", "Rich.", "Tot. Shade", "Tot.Quality"},
        {2, "M", "N.Rouleau (N° di controllo)", "Longueur Relevee (Lunghezza riscontrata) mt",
         "Mts net (Lunghezza netta) mt", "Rich.", "Tot.Bain", "Tot.Qualité"},
        {3, "M", "Stück Nummer (N° di controllo)", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt",
         "Netto Mt (Lunghezza netta)", "Zu belasten (Rich.) mt", "Summe Farbpartie", "Qualitatsstandard"},
        {3, "Y", "Stück Nummer (N° di controllo)", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds",
         "Netto yds (Lunghezza netta)", "Zu belasten (Rich.) yds", "Summe Farbpartie", "Qualitatsstandard"},
        {4, "M", "N° di controllo (Inspection N°)", "Lung. riscont. (Checked Lenght mt)", "Metri Netti (Net Lenght mt)",
         "Rich.", "Tot.Bagno", "Tot.Scelta"},
    };
    for (const Caso &c : casi) {
        EsecuzionePL e = esecuzioneND();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o);
        const QString caso = QString::number(c.lingua) + QString::fromLatin1(c.unita);
        EXPECT_EQ(e.t("lblINT1").value(0), QString::fromUtf8(c.int1)) << caso.toStdString();
        EXPECT_EQ(e.t("lblINT6").value(0), QString::fromUtf8(c.int6)) << caso.toStdString();
        EXPECT_EQ(e.t("lblINT10").value(0), QString::fromUtf8(c.int10)) << caso.toStdString();
        EXPECT_EQ(e.t("lblINT9d").value(0), QString::fromUtf8(c.int9d)) << caso.toStdString();
        EXPECT_EQ(e.t("Field262").value(0), QString::fromUtf8(c.bagno)) << caso.toStdString();
        EXPECT_EQ(e.t("Field276").value(0), QString::fromUtf8(c.dispo)) << caso.toStdString();
    }
}

// The older list captions its measured widths and weights in each language;
// Italian and Spanish keep the design's texts.
TEST(PackingListND, CaptionDelleMisureRiscontrate)
{
    struct Caso {
        int lingua;
        const char *larghezza, *peso, *dichiarata;
    };
    for (const Caso &c :
         {Caso{0, "Riscont. (Check.)", "Risc. (Check.)", "Dichiarata (Declared)"},
          Caso{1, "Checked (riscontr.) cm", "Checked (riscontr.)", "Declared (dichiar.) cm"},
          Caso{2, "Relevee (riscontr.) cm", "Relevee (riscontr.)", "Declaree (dichiar.) cm"},
          Caso{3, "Ist (riscontr.) cm", "Ist (riscontr.)", "Soll (dichiar.) cm"},
          Caso{4, "Riscont. (Check.)", "Risc. (Check.)", "Dichiarata (Declared)"}}) {
        EsecuzionePL e = esecuzioneDorva();
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        for (const char *n : {"lblINT21", "lblINT23"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)).value(0), QString::fromUtf8(c.larghezza)) << c.lingua << n;
        for (const char *n : {"lblINT25", "lblINT26"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)).value(0), QString::fromUtf8(c.peso)) << c.lingua << n;
        for (const char *n : {"lblINT20", "lblINT22"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)).value(0), QString::fromUtf8(c.dichiarata)) << c.lingua << n;
    }
}

// Yards: lengths and totals converted once, from metres.
TEST(PackingListND, Yarde)
{
    EsecuzionePL e = esecuzioneND();
    OpzioniFixturePL o;
    o.flag2 = u"Y"_s;
    e.esegui({}, o);
    // 98 m = 107,22 yd; the dye lot's 148 m = 161,93 yd, net 146,5 m = 160,28 yd.
    EXPECT_EQ(e.t("lbldato7").value(0), "107,22");
    EXPECT_EQ(e.t("Tot6").value(0), "161,93");
    EXPECT_EQ(e.t("Tot10").value(0), "160,28");
    // The percentage is the one in metres.
    EXPECT_EQ(e.t("totp").value(0), "1,01");

    // A piece without allowance reads 0 yards of it and nets its gross in
    // yards: 98 m = 107,22 yd (in metres it keeps its stored net).
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi[0].extra[u"KQ02_BONIFICO"_s] = DbValue();
    EsecuzionePL senza = esecuzioneND();
    senza.esegui({}, o, pezzi);
    EXPECT_EQ(senza.t("lbldato15").value(0), "0,00");
    EXPECT_EQ(senza.t("lbldato18").value(0), "107,22");
}

// Site "PR": the older list works in loaded metres and shows the allowance
// percentage of the totals; the list without declared lengths only turns
// its requested-allowance column into the piece's percentage.
TEST(PackingListND, SitoPRMetriCaricati)
{
    {
        EsecuzionePL e = esecuzioneDorva();
        e.esegui({{"PL/PL", "PR"}});
        EXPECT_EQ(e.t("Field321"), (QStringList{"Tot.Dic.", "Tot.Dic."}));
        // Received 300 against gross 178 and 190.
        EXPECT_EQ(e.t("dtot7"), (QStringList{"122", "110"}));
        EXPECT_EQ(e.t("dtot7b"), (QStringList{"40,67", "36,67"}));
        EXPECT_EQ(e.t("flbmbon"), (QStringList{"1,12", "1,05"}));
        EXPECT_EQ(e.t("ptot5"), QStringList{"600,00"});
        EXPECT_EQ(e.t("ptot7"), QStringList{"232"});
        EXPECT_EQ(e.t("flbmbonp"), QStringList{"1,09"});
    }
    {
        EsecuzionePL e = esecuzioneND();
        OpzioniFixturePL o;
        o.extra[u"KQ02_PERCBON"_s] = amountPL(1.5);
        e.esegui({{"PL/PL", "PR"}}, o);
        EXPECT_EQ(e.t("lblINT9d").value(0), "%");
        EXPECT_TRUE(e.t("lbldato17").isEmpty());
        EXPECT_EQ(e.t("FldPerBon"), (QStringList{"1,50", "1,50", "1,50", "1,50"}));
        EXPECT_EQ(e.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
        EXPECT_EQ(e.t("mtdicpl"), (QStringList{"300", "300"}));
    }
}

// The older list's lot code for "Part_V": inspection day, month letter,
// last digit of the year, the work order's reference and the dye lot, the
// last two to two characters.
TEST(PackingListND, CodiceLottoPartV)
{
    EsecuzionePL e = esecuzioneDorva();
    OpzioniFixturePL o;
    o.pezzaCliente = u"Part_V"_s;
    o.extra[u"KQ02_Data_LAV"_s] = DbValue(QDateTime(QDate(2024, 3, 5), QTime()));
    o.extra[u"KQ01_rp1"_s] = u"7"_s;
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi[3].extra[u"KQ02_Data_LAV"_s] = DbValue();
    e.esegui({}, o, pezzi);
    EXPECT_EQ(e.t("lbldato4"), (QStringList{"05C407B1", "05C407B1", "05C407B2", "07C1"}));
    // Not in the list without declared lengths: the number prints as stored.
    EsecuzionePL n = esecuzioneND();
    n.esegui({}, o, pezzi);
    EXPECT_EQ(n.t("lbldato4").value(0), "Part_V");
}

// The older list's logo is the customer's own when named and readable, the
// program's otherwise; the list without declared lengths always prints the
// program's.
TEST(PackingListND, LogoDelCliente)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage programma(40, 20, QImage::Format_RGB32), cliente(30, 30, QImage::Format_RGB32);
    programma.fill(Qt::white);
    cliente.fill(Qt::black);
    ASSERT_TRUE(programma.save(dir.filePath(u"logo.jpg"_s)));
    ASSERT_TRUE(cliente.save(dir.filePath(u"cliente.png"_s)));
    struct Caso {
        bool nd;
        QString logo;
        QSize atteso;
    };
    for (const Caso &c : {Caso{false, dir.filePath(u"cliente.png"_s), {30, 30}}, Caso{false, u"   "_s, {40, 20}},
                          Caso{false, dir.filePath(u"manca.png"_s), {40, 20}},
                          // A name without a folder: the program folder's file.
                          Caso{false, u"cliente.png"_s, {30, 30}},
                          Caso{true, dir.filePath(u"cliente.png"_s), {40, 20}}}) {
        EsecuzionePL e = esecuzione(c.nd);
        e.ritocca = [&](ServiziPL &s) {
            s.cartellaProgramma = dir.path();
            s.logoCliente = [&](const QString &) { return c.logo; };
        };
        e.esegui();
        EXPECT_EQ(e.layout->get<Picture>(u"Image1"_s).image().size(), c.atteso) << c.nd << c.logo.toStdString();
    }
    // Without the program's file: the design's picture.
    EsecuzionePL e = esecuzioneND();
    e.esegui();
    EXPECT_TRUE(e.layout->get<Picture>(u"Image1"_s).image().isNull());
    // ... also one the design carries, whatever the customer's file.
    QImage disegno(12, 8, QImage::Format_RGB32);
    disegno.fill(Qt::blue);
    for (const Caso &c : {Caso{true, {}, {12, 8}}, Caso{false, {}, {12, 8}},
                          Caso{false, dir.filePath(u"manca.png"_s), {12, 8}}}) {
        EsecuzionePL senza = esecuzione(c.nd);
        senza.layout->get<Picture>(u"Image1"_s).set(disegno);
        senza.ritocca = [&](ServiziPL &s) { s.logoCliente = [&](const QString &) { return c.logo; }; };
        senza.esegui();
        EXPECT_EQ(senza.layout->get<Picture>(u"Image1"_s).image().size(), c.atteso) << c.nd << c.logo.toStdString();
    }
}

// A dye lot with more than three grades enlarges its block; the next dye
// lot has the designed heights again.
TEST(PackingListND, AltezzeDelBagnoRidateAOgniBagno)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 4; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300045", "B2", 5, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EsecuzionePL e = esecuzioneND();
    ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("txttotqi").value(0), "t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\r");
    EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 567);
    EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 509);
    EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 720);
}

// A custom grade of less than half a metre is listed, and in these lists it
// also counts for the dye-lot footer's height: the band grows with its
// block to four lines.
TEST(PackingListND, SceltaSottoIlMezzoMetroAllargaIlPiede)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 3; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300045", "B1", 4, 4, 0.3, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (bool nd : {true, false}) {
        SCOPED_TRACE(nd);
        EsecuzionePL e = esecuzione(nd);
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(righe(e.t("txtTOTQ")), "10,00| 10,00| 10,00| 0,30|");
        EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 708);
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 910);
    }
}

// Zero divisors and missing values: a dye lot without gross metres has no
// allowance percentage (an empty cell) and the run goes on; an allowance or
// a received total that is missing reads as 0.
TEST(PackingListND, DivisoriNulliEValoriMancanti)
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi.push_back({"2300046A", "C2", 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi[0].extra[u"KQ02_BONIFICO"_s] = DbValue();
    pezzi[1].extra[u"KQ02_NUMDIFM"_s] = u"n/d"_s;
    EsecuzionePL e = esecuzioneND();
    OpzioniFixturePL o;
    o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
    e.esegui({}, o, pezzi);
    // The fourth dye lot (0 gross metres) prints no percentage.
    EXPECT_EQ(e.t("totp"), (QStringList{"0,00", "1,67", "1,05"}));
    EXPECT_EQ(e.t("Tot6").size(), 4);
    EXPECT_EQ(e.t("Tot9").value(0), "0,00");
    EXPECT_EQ(e.t("dtot9").value(0), "0,50");
    EXPECT_EQ(e.t("dtot10").value(0), "177,5");
    EXPECT_TRUE(e.t("mtdicpl").isEmpty());
    EXPECT_EQ(e.t("Field309"), QStringList{"5"});
    // A count that is no number adds 0: B1 counts P1 and G1 only.
    EXPECT_EQ(e.t("Tot8b").value(0), "0");
    EXPECT_EQ(e.t("Tot8e").value(0), "2");

    // The older list in loaded metres without received metres: the
    // difference against 0 and no percentage.
    EsecuzionePL d = esecuzioneDorva();
    d.esegui({{"PL/PL", "PR"}}, o, pezzi);
    EXPECT_EQ(d.t("dtot7").value(0), "-178");
    EXPECT_EQ(d.t("dtot7b").value(0), "");
    EXPECT_EQ(d.t("ptot5"), QStringList{"0,00"});
    EXPECT_TRUE(d.t("ptot7").isEmpty());
}

// The net metres of a custom grade are its gross metres less its
// allowances: a piece without an allowance counts whole (100 m less 2 and
// 50 m give 148), in the dye lot's block and in the work order's.
TEST(PackingListND, NettiDelleScelteNonStandardSenzaBonifico)
{
    std::vector<PezzoFixturePL> pezzi = {
        {"2300045", "B1", 1, 1, 0, 100, 0, 0, 0, 0, 0, 2, 0, 0, 0},
        {"2300045", "B1", 2, 1, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, {{u"KQ02_BONIFICO"_s, DbValue()}}},
    };
    EsecuzionePL e = esecuzioneND();
    ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(righe(e.t("txtTOTQn")), "148,00|");
    EXPECT_EQ(righe(e.t("txttotqtn")), "148,00|");
}

// In English the custom-grade block of the work order is captioned with
// the plain grades (the plain list as well).
TEST(PackingListND, ScelteNonStandardInInglese)
{
    for (bool liscio : {false, true}) {
        for (int lingua : {0, 1}) {
            EsecuzionePL e = esecuzioneND();
            if (liscio)
                e.layout = std::make_unique<ActPLDorvaLiscio>();
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
            OpzioniFixturePL o;
            o.lingua = lingua;
            e.esegui({}, o);
            EXPECT_EQ(righe(e.t("txttotqti")), lingua == 1 ? "T.Sh.q1|T.Sh.q2|T.Sh.q3" : "Q1|Q2|Scarto") << liscio;
        }
    }
}

// A hidden gross-metres heading also hides the older list's work-order
// gross total.
TEST(PackingListND, LordoNascostoNascondeIlTotaleDellaDisposizione)
{
    EsecuzionePL e = esecuzioneDorva();
    ASSERT_TRUE(e.layout->trySet(u"lblINT6"_s, u"Visible"_s, false));
    e.esegui();
    EXPECT_TRUE(e.t("dtot6").isEmpty());
    EXPECT_TRUE(e.t("Tot6").isEmpty());
}

// The piece row's own rules: the global number to nine digits, long
// customer piece numbers shortened to their last ten characters (the older
// list prints them whole), the form's "measured never above declared"
// option not read.
TEST(PackingListND, RigaDellaPezza)
{
    const QString lunga = u"ABCDEFGHIJKLMNO1234567890"_s;
    for (bool nd : {true, false}) {
        EsecuzionePL e = esecuzione(nd);
        e.parametri.chkAltInf = {1, 1};
        OpzioniFixturePL o;
        o.pezzaCliente = lunga;
        o.altezzaUtile = amountPL(152);
        o.altezzaDichiarata = amountPL(150);
        e.esegui({{"Zerirad/IdPezza", "generale"}}, o);
        EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"000000881", "000000882", "000000883", "000000884"})) << nd;
        EXPECT_EQ(e.t("lbldato4").value(0), nd ? lunga.right(10) : lunga) << nd;
        EXPECT_EQ(e.t("lbldato22").value(0), "152") << nd;
    }
}

// The runner's lot option reaches no lot marker here, and the heading
// writes its own caption over the one the runner left.
TEST(PackingListND, OpzionePartitaVNonCambiaNulla)
{
    EsecuzionePL e = esecuzioneND();
    EXPECT_FALSE(e.layout->trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s));
    e.layout->trySet(u"lblINT3"_s, u"Caption"_s, u"Partita"_s);
    e.esegui();
    EXPECT_EQ(e.t("lblINT3").value(0), "N° pezza produttore (Manufacturer Piece N°)");
}

} // namespace

// The heading of the list without declared lengths: the print form's
// language and unit lists, the destination and the principal, the points
// captions, the site's rules and the portal name, one case a row.
TEST(PackingListND, TestataDaiParametriDellaStampa)
{
    struct Caso {
        const char *nome;
        int tab;
        std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::map<QString, QString> &)> prepara;
        std::function<void(const EsecuzionePL &)> verifica;
    };
    const Caso casi[] = {
        {"Tedesco sulla lista nuova, Inglese sulla ristampa: inglese anche dalla lista nuova", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &) { e.parametri.cmbLingua = {4, 2}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "Inspection Piece (N° di controllo)"); }},
        {"Spagnolo scelto: le didascalie italiane", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             o.lingua = 1;
             e.parametri.cmbLingua = {5, 0};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lblINT1").value(0), "N° di controllo (Inspection N°)");
             EXPECT_EQ(e.t("lbltesta").value(0), "REPORT FINALE DELL'ISPEZIONE");
         }},
        {"lingua del cliente \"2.5\": italiano", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.extra[u"KQ12_LINGUA"_s] = u"2.5"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "N° di controllo (Inspection N°)"); }},
        {"lingua del cliente \"3x\": il numero iniziale, tedesco", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.extra[u"KQ12_LINGUA"_s] = u"3x"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "Stück Nummer (N° di controllo)"); }},
        {"Italiano scelto per un cliente tedesco", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             o.lingua = 3;
             e.parametri.cmbLingua = {1, 0};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT1").value(0), "N° di controllo (Inspection N°)"); }},
        {"yards sulla lista nuova, ristampa predefinita: decide la disposizione", 3,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &) { e.parametri.cmbyarde = {2, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT6").value(0), "Lung. riscont. (Checked Lenght mt)"); }},
        {"unità \"y\" minuscola: metri", 2, [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.flag2 = u"y"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lblINT6").value(0), "Lung. riscont. (Checked Lenght mt)"); }},
        {"destinazione spuntata con un'altra scheda davanti: nascosta", 0,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             e.parametri.chkPDest = {1, 1};
             o.destinazione = u"Via Roma 1, Prato"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("fldDest").isEmpty());
             EXPECT_TRUE(e.t("fldDest2").isEmpty());
         }},
        {"committente di soli spazi: resta il fornitore", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) {
             o.committente = u"   "_s;
             o.extra[u"KQ01_FORNITORE"_s] = u"Tessitura Alfa"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Field162").value(0), "Tessitura Alfa"); }},
        {"committente con spazi davanti: al posto del fornitore come è scritto", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) {
             o.committente = u"  Tintoria Beta"_s;
             o.extra[u"KQ01_FORNITORE"_s] = u"Tessitura Alfa"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Field162").value(0), "  Tintoria Beta"); }},
        {"PUNTI in italiano: le taglie pesate 1, 2, 3, 4", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &) { ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s)); },
         [](const EsecuzionePL &e) {
             EXPECT_EQ((QStringList{e.t("lblINT16").value(0), e.t("lblINT17").value(0), e.t("lblINT18").value(0),
                                    e.t("lblINT19").value(0)}),
                       (QStringList{"1", "2", "3", "4"}));
         }},
        {"PUNTIQ in tedesco: taglie e didascalie nascoste", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             o.lingua = 3;
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("lblINT16").isEmpty());
             EXPECT_TRUE(e.t("lbldato10").isEmpty());
             EXPECT_EQ(e.t("lblINT1").value(0), "Stück Nummer (N° di controllo)");
         }},
        {"sito WJ in tedesco: la stabilità al lavaggio al posto della stagione", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &s) {
             o.lingua = 3;
             s["PL/PL"] = u"WJ"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbltesta34").value(0), "Stabilità al lavaggio:");
             EXPECT_EQ(e.t("Field320").value(0), "4 / 5");
         }},
        {"inglese in yards: le didascalie con l'unità finiscono in yds", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) {
             o.lingua = 1;
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"lblINT5"_s), u"Declared Length (Lunghezza dichiarata) yds"_s);
             EXPECT_EQ(e.layout->text(u"lblINT7"_s), u"Length Difference (Differenza Lunghezza) yds"_s);
             EXPECT_EQ(e.t("lblINT6").value(0), u"Checked Length (Lunghezza riscontrata) yds"_s);
             EXPECT_EQ(e.t("lblINT10").value(0), u"Net Length (Lunghezza netta) yds"_s);
         }},
        {"inglese in metri: le stesse in mt", 2, [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.lingua = 1; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"lblINT5"_s), u"Declared Length (Lunghezza dichiarata) mt"_s);
             EXPECT_EQ(e.layout->text(u"lblINT7"_s), u"Length Difference (Differenza Lunghezza) mt"_s);
             EXPECT_EQ(e.t("lblINT10").value(0), u"Net Length (Lunghezza netta) mt"_s);
         }},
        {"PUNTIQ in tedesco: i punti per 100 metri quadri", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &) {
             o.lingua = 3;
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.layout->text(u"Field277"_s), u"Punti (points) / 100 mtQ"_s); }},
        {"sito PR con la colonna Rich. nascosta: la colonna non stampa nulla", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &s) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ02_PERCBON"_s] = amountPL(1.5);
             ASSERT_TRUE(e.layout->trySet(u"lblINT9d"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("FldPerBon").isEmpty());
             EXPECT_TRUE(e.t("lbldato17").isEmpty());
         }},
        {"una disposizione tedesca e poi una italiana: la seconda tutta in italiano", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &) { o.linguaDispo[u"2300045"_s] = 3; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbltesta33"), (QStringList{"Kunden Auftrag (dispo cli.)", "Dispo cliente:"}));
         }},
        {"lista senza data: quella di oggi, anche nel nome del PDF", 2,
         [](EsecuzionePL &, OpzioniFixturePL &o, auto &s) {
             o.data = QDate();
             s["Portale/PKL"] = u"/portale/PKL"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("fldDATA").value(0), u"02/05/2024"_s);
             EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2024-000045.pdf"_s);
         }},
        {"data che non si legge: nessun nome di un'altra lista per il PDF", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &o, auto &s) {
             o.dataTesto = u"n/d"_s;
             s["Portale/PKL"] = u"/portale/PKL"_s;
             e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.parametri.txtPdfPortale, u""_s); }},
        {"lettera della copia con spazi: il nome del PDF senza", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, auto &s) {
             s["Portale/PKL"] = u"/portale/PKL"_s;
             e.parametri.pdfalt = u" B "_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.parametri.txtPdfPortale, u"/portale/PKL2023-000045B.pdf"_s); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(c.tab);
        e.layout = std::make_unique<ActPLDorvaND>();
        OpzioniFixturePL o;
        std::map<QString, QString> impostazioni;
        c.prepara(e, o, impostazioni);
        e.esegui(impostazioni, o);
        c.verifica(e);
    }
}

// The totals row of the list without declared lengths: the hidden
// difference against the declared metres (its sign by DIFMT, converted to
// yards after it is worked out), the average weights, the barcode and its
// switch, the points modes and the generic defects of the tab in front.
TEST(PackingListND, TotaliDellaLista)
{
    // One piece: 1000 m declared, 980 m gross, counts 1, 0, 0, 0 and 3
    // generic defects, not weighed.
    const std::vector<PezzoFixturePL> dichiarati = {{"2300045", "B1", 1, 1, 1000, 980, 1, 0, 0, 0, 3, 0, 0, 0, 0}};
    const CasoND casi[] = {
        {"nessuna pezza pesata: le medie 0", 2, [&](auto &, auto &, auto &, auto &p) { p = dichiarati; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field314"), QStringList{"0"});
             EXPECT_EQ(e.t("Field315"), QStringList{"0"});
         }},
        {"nessun dichiarato: differenza e percentuale vuote", 2,
         [](auto &, auto &, auto &, auto &p) {
             for (PezzoFixturePL &x : p)
                 x.dichiarati = 0;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u""_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u""_s);
         }},
        {"DIFMT INV: lordi meno dichiarati", 2,
         [&](auto &, auto &, auto &s, auto &p) {
             p = dichiarati;
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u"-20"_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u"-2"_s);
         }},
        {"senza DIFMT: dichiarati meno lordi", 2, [&](auto &, auto &, auto &, auto &p) { p = dichiarati; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u"20"_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u"2"_s);
         }},
        {"yards: la differenza in metri poi convertita, la percentuale la stessa", 2,
         [&](auto &, auto &o, auto &, auto &p) {
             p = dichiarati;
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1072,21"});
             EXPECT_EQ(e.layout->text(u"ptot7"_s), u"21,88"_s);
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), u"2"_s);
         }},
        {"lista 5 del 31/12/2023: 23 e 0000005", 2,
         [](auto &, auto &o, auto &s, auto &) {
             o.numero = u"5"_s;
             o.data = QDate(2023, 12, 31);
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->get<Barcode>(u"bcode1"_s).data, "230000005");
             EXPECT_EQ(e.layout->get<Barcode>(u"bcode2"_s).data, "230000005");
             EXPECT_TRUE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 1765);
         }},
        {"numero di nove cifre: le ultime sette", 2,
         [](auto &, auto &o, auto &s, auto &) {
             o.numero = u"123456789"_s;
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.layout->get<Barcode>(u"bcode1"_s).data, "233456789"); }},
        {"lista senza numero: nessun codice, nessuno di zeri che non nomina la lista", 2,
         [](auto &, auto &o, auto &s, auto &) {
             o.numero = u""_s;
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_FALSE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 765);
         }},
        {"data della lista che non si legge: nessun codice", 2,
         [](auto &, auto &o, auto &s, auto &) {
             o.dataTesto = u"n/d"_s;
             s["Varie/BCBolla"] = u"s"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_FALSE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_FALSE(e.layout->get(u"bcode2"_s).visible);
         }},
        {"BCBolla \"S\" maiuscola: nessun codice, piede di 765", 2,
         [](auto &, auto &, auto &s, auto &) { s["Varie/BCBolla"] = u"S"_s; },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(texts(e.layout->document(), u"bcode1"_s).isEmpty());
             EXPECT_FALSE(e.layout->get(u"bcode1"_s).visible);
             EXPECT_FALSE(e.layout->get(u"bcode2"_s).visible);
             EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, 765);
         }},
        {"PUNTIQ: i cinque totali dei difetti nascosti", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"})
                 EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
         }},
        {"PUNTI: i totali dei difetti stampati", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
             EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
         }},
        {"ristampa con solo \"considera dif.gen.\": i generici non contano", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("ptot8e"), QStringList{"8"}); }},
        {"ristampa con \"considera difetti generici\": 8 e i 7 generici", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {0, 1}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("ptot8e"), QStringList{"15"}); }},
        {"bonifici e peso senza intestazione: i loro totali della lista nascosti", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
             ASSERT_TRUE(e.layout->trySet(u"lblINT15"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("ptot9").isEmpty());
             EXPECT_TRUE(e.t("ptot15").isEmpty());
             EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
         }},
    };
    eseguiCasiND(casi);
}

// The dye-lot footer of the list without declared lengths: the grade
// block's lines and captions by notation and language, the custom grades,
// the points and generic-defect switches, yards and the hidden difference.
TEST(PackingListND, TotaliDelBagno)
{
    const auto pezzo = [](int prog, int scelta, double dichiarati, double lordi, double bonifico = 0) {
        return PezzoFixturePL{"2300045", "B1", prog, scelta, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, 0, 0, 0};
    };
    const auto notazione = [](NotazioneNormaPL n) {
        return [n](ServiziPL &s) { s.notazione = [n](const QString &) { return n; }; };
    };
    const CasoND casi[] = {
        {"solo scelta 1: tre righe, le scelte 2 e 3 a 0,00 in dodici caratteri", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 0, 98)}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txtTOTQ").value(0), u"       98,00\r        0,00\r        0,00"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.q1|t.bgn.q2|t.bgn.q3");
         }},
        {"dieci milioni di metri: dodici asterischi", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 0, 10000000)}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("txtTOTQ").value(0).section(u'\r', 0, 0), u"************"_s); }},
        {"scelte proprie 1, 2, 4, 7, 12: cinque righe, blocco di 885 e piede di 1087", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             p = {pezzo(1, 12, 0, 5), pezzo(2, 7, 0, 5), pezzo(3, 4, 0, 5), pezzo(4, 2, 0, 5), pezzo(5, 1, 0, 5)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txttotqi").value(0), u"t.bgn.q1\rt.bgn.q2\rt.bgn.q4\rt.bgn.q7\rt.bgn.q12\r"_s);
             EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 885);
             EXPECT_EQ(e.layout->get(u"txtTOTQn"_s).rect.height, 885);
             EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 1087);
         }},
        {"sc.1 = bon.0: il blocco del bagno resta lordi meno bonifici, quello della disposizione no", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             e.parametri.nobon1sc = {1, 0};
             p = {pezzo(1, 1, 0, 98, 1.5)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txtTOTQn").value(0).section(u'\r', 0, 0).trimmed(), u"96,50"_s);
             EXPECT_EQ(e.t("txttotqtn").value(0).section(u'\r', 0, 0).trimmed(), u"98,00"_s);
         }},
        {"norma a lettere e a zero insieme: le lettere", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({true, true, false}); },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.qA|t.bgn.qB|t.bgn.qC"); }},
        {"norma a zero in italiano: 0, 1, 2", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({false, true, false}); },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.q0|t.bgn.q1|t.bgn.q2"); }},
        {"norma a zero in tedesco: 1, 2, 3", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({false, true, false});
             o.lingua = 3;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field262").value(0), u"Summe Farbpartie"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "G.Farb.q1|G.Farb.q2|G.Farb.q3");
         }},
        {"norma a cinque in italiano: 1, 2, 5", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({false, false, true}); },
         [](const EsecuzionePL &e) { EXPECT_EQ(righe(e.t("txttotqi")), "t.bgn.q1|t.bgn.q2|t.bgn.q5"); }},
        {"francese a lettere", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({true, false, false});
             o.lingua = 2;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field262").value(0), u"Tot.Bain"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "t.bain.qA|t.bain.qB|t.bain.qC");
         }},
        {"inglese a cinque: le cifre 1, 2, 3", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({false, false, true});
             o.lingua = 1;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field262").value(0), u"Tot. Shade"_s);
             EXPECT_EQ(righe(e.t("txttotqi")), "T.Sh.q1|T.Sh.q2|T.Sh.q3");
         }},
        {"PUNTIQ: i cinque conteggi nascosti", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e"})
                 EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
             EXPECT_EQ(e.t("Tot6").size(), 3);
         }},
        {"difetti generici sulla lista nuova: contano", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot8e").value(0), u"5"_s); }},
        {"difetti generici spuntati sulla scheda non davanti: solo le taglie", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot8e").value(0), u"3"_s); }},
        {"yards: blocco, lordi, bonifico e netti convertiti, percentuale e peso no", 2,
         [](auto &, auto &o, auto &, auto &) { o.flag2 = u"Y"_s; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txtTOTQ").value(0).section(u'\r', 0, 0), u"      107,22"_s);
             EXPECT_EQ(e.t("Tot6").value(0), u"161,93"_s);
             EXPECT_EQ(e.t("Tot9").value(0), u"1,64"_s);
             EXPECT_EQ(e.t("Tot10").value(0), u"160,28"_s);
             EXPECT_EQ(e.t("totp").value(0), u"1,01"_s);
             EXPECT_EQ(e.t("tot15").value(0), u"20,00"_s);
         }},
        {"netti di 1234,5 metri: con le migliaia", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 0, 1234.5)}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10").value(0), u"1.234,50"_s); }},
        {"netti di 1234,5 metri in yards: senza le migliaia", 2,
         [&](auto &, auto &o, auto &, auto &p) {
             p = {pezzo(1, 1, 0, 1234.5)};
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10").value(0), u"1350,66"_s); }},
        {"DIFMT INV, 1000 dichiarati e 1050 lordi: 50 e 5", 2,
         [&](auto &, auto &, auto &s, auto &p) {
             p = {pezzo(1, 1, 1000, 1050)};
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"Tot7"_s), u"50"_s);
             EXPECT_EQ(e.layout->text(u"Tot7b"_s), u"5"_s);
         }},
        {"senza DIFMT, 1000 dichiarati e 1050 lordi: -50 e -5", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 1000, 1050)}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"Tot7"_s), u"-50"_s);
             EXPECT_EQ(e.layout->text(u"Tot7b"_s), u"-5"_s);
         }},
    };
    eseguiCasiND(casi);
}

// The work-order footer of the list without declared lengths: the hidden
// declared total taken from the received metres, the grade block and its
// captions by notation and language, "sc.1 = bon.0" by the tab in front,
// the custom grades, the points, generic-defect and column switches, yards.
TEST(PackingListND, TotaliDellaDisposizione)
{
    const auto pezzo = [](int prog, int scelta, double lordi, double bonifico = 0) {
        return PezzoFixturePL{"2300045", "B1", prog, scelta, 0, lordi, 0, 0, 0, 0, 0, bonifico, 0, 0, 0};
    };
    const auto notazione = [](NotazioneNormaPL n) {
        return [n](ServiziPL &s) { s.notazione = [n](const QString &) { return n; }; };
    };
    const CasoND casi[] = {
        {"nessun dichiarato e 1250 ricevuti: la differenza sui ricevuti", 2,
         [&](auto &, auto &o, auto &, auto &p) {
             p = {pezzo(1, 1, 98), pezzo(2, 2, 50), pezzo(3, 1, 30)};
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1250);
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.layout->text(u"dtot5"_s), u"1250"_s);
             EXPECT_EQ(e.layout->text(u"dtot7"_s), u"1072"_s);
             EXPECT_EQ(e.layout->text(u"dtot7b"_s), u"85,76"_s);
             EXPECT_TRUE(e.t("dtot7").isEmpty());
         }},
        {"lo stesso con DIFMT INV", 2,
         [&](auto &, auto &o, auto &s, auto &p) {
             p = {pezzo(1, 1, 98), pezzo(2, 2, 50), pezzo(3, 1, 30)};
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1250);
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.layout->text(u"dtot7"_s), u"-1072"_s); }},
        {"scelte 1 e 3 soltanto, norma senza flag: la riga 2 a 0,00", 2,
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo(1, 1, 98, 1.5), pezzo(2, 3, 50)}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txttotqti").value(0), u"Q 1 \rQ 2 \rQ 3\rScarto"_s);
             EXPECT_EQ(e.t("txttotqt").value(0), u"       98,00\r        0,00\r       50,00\r        0,00"_s);
             EXPECT_EQ(e.t("txttotqtn").value(0), u"       96,50\r        0,00\r       50,00"_s);
         }},
        {"a lettere in italiano", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &) { e.ritocca = notazione({true, false, false}); },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txttotqti").value(0), u"Q A \rQ B \rQ C\rScarto"_s);
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Scelta"_s);
         }},
        {"a lettere in tedesco", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({true, false, false});
             o.lingua = 3;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "G.Farb.qA|G.Farb.qB|G.Farb.qC|Ausfall");
             EXPECT_EQ(e.t("Field276").value(0), u"Qualitatsstandard"_s);
             EXPECT_EQ(e.t("Field321").value(0), u"Mt. da bolla"_s);
         }},
        {"a lettere in inglese: nessuna didascalia allo scarto", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({true, false, false});
             o.lingua = 1;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "T.Sh.qA|T.Sh.qB|T.Sh.qC");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Quality"_s);
             EXPECT_EQ(e.t("Field321").value(0), u"Mts received"_s);
         }},
        {"a zero in francese: le cifre", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &) {
             e.ritocca = notazione({false, true, false});
             o.lingua = 2;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "t.bain.q1|t.bain.q2|t.bain.q3");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Qualité"_s);
         }},
        {"sc.1 = bon.0 sulla lista nuova: netti della scelta 1 come i lordi", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("txttotqtn").value(0).section(u'\r', 0, 0), e.t("txttotqt").value(0).section(u'\r', 0, 0));
         }},
        {"sc.1 = bon.0 della lista nuova con la ristampa davanti: nessun effetto", 3,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "126,00|50,00|0,00"); }},
        {"scelte proprie 1, 2, 5", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             p = {pezzo(1, 1, 10), pezzo(2, 2, 10), pezzo(3, 5, 10)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "Q1|Q2|Q5|Scarto");
             EXPECT_EQ(righePL(e.t("txttotqt").value(0)), "10,00|10,00|10,00|0,00");
             EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "10,00|10,00|10,00|");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Scelta"_s);
         }},
        {"scelte proprie con sc.1 = bon.0 e l'ultima pezza di scelta 2: netti della 1 come i lordi", 2,
         [&](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             e.parametri.nobon1sc = {1, 0};
             p = {pezzo(1, 1, 100, 2), pezzo(2, 2, 50, 1)};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(righePL(e.t("txttotqtn").value(0)), "100,00|49,00|"); }},
        {"scelte proprie in tedesco: le didascalie italiane", 2,
         [&](EsecuzionePL &e, auto &o, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
             p = {pezzo(1, 1, 10), pezzo(2, 5, 10)};
             o.lingua = 3;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(righe(e.t("txttotqti")), "Q1|Q5|Scarto");
             EXPECT_EQ(e.t("Field276").value(0), u"Tot.Scelta"_s);
         }},
        {"PUNTIQ: i totali dei difetti nascosti ma calcolati", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"dtot8", "dtot8b", "dtot8c", "dtot8d", "dtot8e"})
                 EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
             EXPECT_EQ(e.layout->text(u"dtot8e"_s), u"2"_s);
         }},
        {"considera dif.gen. sulla lista nuova: i generici in piu'", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.chkDifGen = {1, 0}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("dtot8e"), (QStringList{"9", "6"})); }},
        {"Bonifici nascosti: il bonifico no, i netti si'", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("dtot9").isEmpty());
             EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
         }},
        {"yards: netti e ricevuti convertiti, la percentuale in metri", 2,
         [](auto &, auto &o, auto &, auto &) { o.flag2 = u"Y"_s; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("dtot10").value(1), u"205,69"_s);
             EXPECT_EQ(e.t("mtdicpl").value(1), u"328,23"_s);
             EXPECT_EQ(e.layout->text(u"dtot7"_s), u"10,94"_s);
             EXPECT_EQ(e.layout->text(u"dtot7b"_s), u"5"_s);
         }},
    };
    eseguiCasiND(casi);
}

// The piece row of the list without declared lengths, one rule a row: the
// identifier, "sc.1 = bon.0" by the tab in front, the defect total by the
// points mode and the generic defects, yards, long customer piece numbers.
TEST(PackingListND, RigaDellaPezzaPerCaso)
{
    // The first piece: grade 1, 98 m, counts 1, 0, 0, 0, 2 generic
    // defects, 1,5 m of allowance.
    const CasoND casi[] = {
        {"numero generale di dieci cifre: le ultime nove; 5: otto zeri e 5", 2,
         [](auto &, auto &, auto &s, auto &p) {
             s["Zerirad/IdPezza"] = u"generale"_s;
             p[0].extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(1234567890));
             p[1].extra[u"KQ02_NUM_PEZZA"_s] = DbValue(qint64(5));
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("LBLPEZZA").value(0), u"234567890"_s);
             EXPECT_EQ(e.t("LBLPEZZA").value(1), u"000000005"_s);
         }},
        {"IdPezza diverso da generale: progressivo della disposizione, lettera, pezza", 2,
         [](auto &, auto &, auto &s, auto &p) {
             s["Zerirad/IdPezza"] = u"Generale"_s;
             p = {{"2400007", "B1", 3, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                  {"2400007B", "B1", 3, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"7-3", "7B-3"})); }},
        {"sc.1 = bon.0 sulla lista nuova: scelta 1 senza bonifico e difetti, Rich. resta", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato15").value(0), u"0,00"_s);
             EXPECT_EQ(e.t("lbldato16").value(0), u"0,00"_s);
             EXPECT_EQ(e.t("lbldato10").value(0), u"0"_s);
             EXPECT_EQ(e.t("lbldato14").value(0), u"0"_s);
             EXPECT_EQ(e.t("lbldato18").value(0), u"98,00"_s);
             EXPECT_EQ(e.t("lbldato17").value(0), u"1,5"_s);
         }},
        {"sc.1 = bon.0 con i generici: il totale sono i generici della pezza", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             e.parametri.nobon1sc = {1, 0};
             e.parametri.chkDifGen = {1, 0};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(0), u"2"_s); }},
        {"sc.1 = bon.0 a PUNTIQ: il totale sono i punti della pezza", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             e.parametri.nobon1sc = {1, 0};
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
             p[0].extra[u"KQ02_LAVOR"_s] = DbValue(12);
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(0), u"12"_s); }},
        {"sc.1 = bon.0 a PUNTI: taglie azzerate, totale 0", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             e.parametri.nobon1sc = {1, 0};
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato14").value(0), u"0"_s);
             EXPECT_EQ(e.t("Tot8").value(0), u"0"_s);
         }},
        {"sc.1 = bon.0 della ristampa con la lista nuova davanti: nessun effetto", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {0, 1}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato15").value(0), u"1,50"_s);
             EXPECT_EQ(e.t("Tot9").value(0), u"1,50"_s);
         }},
        {"PUNTI con taglie 1, 2, 0, 1: 9", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
             p = {{"2300045", "B1", 1, 1, 0, 50, 1, 2, 0, 1, 0, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14"), QStringList{"9"}); }},
        {"generici considerati: 1 + 1 + 3 = 5, il totale del bagno somma le taglie e i 3", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             e.parametri.chkDifGen = {1, 0};
             p = {{"2300045", "B1", 1, 1, 0, 50, 1, 1, 0, 0, 3, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato14"), QStringList{"5"});
             EXPECT_EQ(e.t("Tot8e"), QStringList{"5"});
         }},
        {"yards: 91,4 metri sono 100", 2,
         [](auto &, auto &o, auto &, auto &p) {
             o.flag2 = u"Y"_s;
             p = {{"2300045", "B1", 1, 1, 0, 91.4, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato7"), QStringList{"100,00"});
             EXPECT_EQ(e.t("Tot6"), QStringList{"100"});
         }},
        // The net metres are not stored: a row whose allowance or gross
        // length is missing keeps the empty net, never a net of 0,00.
        {"bonifico mancante, netto non registrato: netto vuoto", 2,
         [](auto &, auto &, auto &, auto &p) {
             p[0].extra[u"KQ02_BONIFICO"_s] = DbValue();
             p[0].extra[u"KQ02_MT_NETTI"_s] = DbValue();
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato18"), (QStringList{"50,00", "29,50", "188,00"})); }},
        {"lordi mancanti, netto non registrato: netto vuoto", 2,
         [](auto &, auto &, auto &, auto &p) {
             p[1].extra[u"KQ02_MT_LORDI"_s] = DbValue();
             p[1].extra[u"KQ02_MT_NETTI"_s] = DbValue();
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato18"), (QStringList{"96,50", "29,50", "188,00"})); }},
        // A size count that is missing leaves the total as stored.
        {"un conteggio mancante: il totale registrato", 2,
         [](auto &, auto &, auto &, auto &p) {
             p[1].extra[u"KQ02_NUMDIFP"_s] = DbValue();
             p[1].generali = 7;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(1), u"7"_s); }},
        {"un conteggio mancante a PUNTI: il totale registrato", 2,
         [](EsecuzionePL &e, auto &, auto &, auto &p) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
             p[1].extra[u"KQ02_NUMDIFP"_s] = DbValue();
             p[1].generali = 7;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(1), u"7"_s); }},
        {"numero pezza cliente di 19 caratteri: intero", 2,
         [](auto &, auto &o, auto &, auto &) { o.pezzaCliente = u"ABCDEFGHI1234567890"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4").value(0), u"ABCDEFGHI1234567890"_s); }},
        {"numero pezza cliente di 20 caratteri: gli ultimi 10", 2,
         [](auto &, auto &o, auto &, auto &) { o.pezzaCliente = u"ABCDEFGHIJ1234567890"_s; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4").value(0), u"1234567890"_s); }},
    };
    eseguiCasiND(casi);
}

// The older full list, one rule a row: the lot code, the grade-1 option
// on the printed row only, the engine's sums and the plain net total of
// the dye lot, the declared difference shown, the allowance percentage of
// the totals and the loaded-metres mode of the site "PR".
TEST(PackingListND, ListaCompletaPerCaso)
{
    const auto pezzo = [](const char *dispo, int prog, double dichiarati, double lordi, double bonifico = 0) {
        return PezzoFixturePL{dispo, "B1", prog, 1, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, 0, 0, 0};
    };
    struct Caso {
        const char *nome;
        std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::map<QString, QString> &,
                           std::vector<PezzoFixturePL> &)>
            prepara;
        std::function<void(const EsecuzionePL &)> verifica;
    };
    const Caso casi[] = {
        {"Part_V del 31/12/2023, riferimento vuoto, bagno 7: 31N30007",
         [&](auto &, auto &o, auto &, auto &p) {
             o.pezzaCliente = u"Part_V"_s;
             o.extra[u"KQ02_Data_LAV"_s] = DbValue(QDateTime(QDate(2023, 12, 31), QTime()));
             o.extra[u"KQ01_rp1"_s] = u""_s;
             p = {pezzo("2300045", 1, 0, 10)};
             p[0].bagno = u"7"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4"), QStringList{"31N30007"}); }},
        {"lista di 1500 lordi con le migliaia, 1000 dichiarati e 2,5 di bonifico: -500, -50 e 1.497,50 netti",
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo("2300045", 1, 1000, 1500, 2.5)}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1.500,00"});
             EXPECT_EQ(e.t("ptot7"), QStringList{"-500"});
             EXPECT_EQ(e.t("ptot7b"), QStringList{"-50"});
             EXPECT_EQ(e.t("ptot10"), QStringList{"1.497,50"});
         }},
        {"Part_V con un bagno di tre caratteri: le ultime due",
         [&](auto &, auto &o, auto &, auto &p) {
             o.pezzaCliente = u"Part_V"_s;
             o.extra[u"KQ02_Data_LAV"_s] = DbValue(QDateTime(QDate(2024, 3, 5), QTime()));
             o.extra[u"KQ01_rp1"_s] = u"7"_s;
             p = {pezzo("2300045", 1, 0, 10)};
             p[0].bagno = u"B12"_s;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato4"), QStringList{"05C40712"}); }},
        {"sc.1 = bon.0: la riga senza bonifico, il totale della lista con quello registrato",
         [](EsecuzionePL &e, auto &, auto &, auto &) { e.parametri.nobon1sc = {1, 0}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato15").value(0), u"0,00"_s);
             EXPECT_EQ(e.t("lbldato18").value(0), u"98"_s);
             EXPECT_EQ(e.t("ptot9"), QStringList{"4"});
             EXPECT_EQ(e.t("dtot9").value(0), u"2"_s);
         }},
        {"PUNTI: i conteggi del piede della lista restano",
         [](EsecuzionePL &e, auto &, auto &, auto &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("ptot8"), QStringList{"3"});
             EXPECT_EQ(e.t("Field277").value(0), u"Punti (points) / 100 mt"_s);
         }},
        {"riga di 100 dichiarati e 98 lordi con DIFMT INV: -2 e -2; senza dichiarati nulla",
         [&](auto &, auto &, auto &s, auto &p) {
             p = {pezzo("2300045", 1, 100, 98), pezzo("2300045", 2, 0, 50)};
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lbldato8"), QStringList{"-2"});
             EXPECT_EQ(e.t("lbldato9"), QStringList{"-2"});
         }},
        {"bagno di 1234,5 metri senza bonifico: netti 1234,5",
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo("2300045", 1, 0, 1234.5)}; },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("Tot10"), QStringList{"1234,5"}); }},
        {"bagno senza dichiarati: TOT5 stampato, differenza vuota",
         [&](auto &, auto &, auto &, auto &p) { p = {pezzo("2300045", 1, 0, 50)}; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("TOT5"), QStringList{"0"});
             EXPECT_TRUE(e.t("Tot7").isEmpty());
             EXPECT_TRUE(e.t("Tot7b").isEmpty());
         }},
        {"DIFMT INV, bagno di 1000 dichiarati e 1050 lordi: 50 e 5",
         [&](auto &, auto &, auto &s, auto &p) {
             p = {pezzo("2300045", 1, 1000, 1050)};
             s["PL/DIFMT"] = u"INV"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Tot7"), QStringList{"50"});
             EXPECT_EQ(e.t("Tot7b"), QStringList{"5"});
         }},
        {"sito PR, 1000 lordi e 12,5 di bonifico: 1,25 per cento",
         [&](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             p = {pezzo("2300045", 1, 0, 1000, 12.5)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("flbmbon"), QStringList{"1,25"});
             EXPECT_EQ(e.t("flbmbonp"), QStringList{"1,25"});
         }},
        {"sito PR senza metri lordi: percentuali vuote ma mostrate",
         [&](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             p = {pezzo("2300045", 1, 0, 0)};
         },
         [](const EsecuzionePL &e) {
             for (const char *n : {"flbmbon", "flbmbonp"}) {
                 EXPECT_TRUE(e.layout->get(QString::fromLatin1(n)).visible) << n;
                 EXPECT_EQ(e.layout->text(QString::fromLatin1(n)), u""_s) << n;
             }
         }},
        {"sito PR con Rich. nascosto: percentuali nascoste",
         [&](EsecuzionePL &e, auto &, auto &s, auto &) {
             s["PL/PL"] = u"PR"_s;
             ASSERT_TRUE(e.layout->trySet(u"lblINT9d"_s, u"Visible"_s, false));
         },
         [](const EsecuzionePL &e) {
             EXPECT_TRUE(e.t("flbmbon").isEmpty());
             EXPECT_TRUE(e.t("flbmbonp").isEmpty());
         }},
        {"metri caricati, 1000 ricevuti e 980 lordi: 20 e 2",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1000);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("dtot7"), QStringList{"20"});
             EXPECT_EQ(e.t("dtot7b"), QStringList{"2"});
         }},
        {"metri caricati con DIFMT INV: -20 e -2",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             s["PL/DIFMT"] = u"INV"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1000);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("dtot7"), QStringList{"-20"});
             EXPECT_EQ(e.t("dtot7b"), QStringList{"-2"});
         }},
        {"metri caricati senza ricevuti: -980 e nessuna percentuale",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(0);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("dtot7"), QStringList{"-980"});
             EXPECT_TRUE(e.t("dtot7b").isEmpty());
         }},
        {"metri caricati senza ricevuti, piede della lista: 0,00 e nessuna differenza",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(0);
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("ptot5"), QStringList{"0,00"});
             EXPECT_EQ(e.layout->text(u"ptot7"_s), QString());
             EXPECT_EQ(e.layout->text(u"ptot7b"_s), QString());
         }},
        {"metri caricati in yards: la differenza delle due misure in yards",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1000);
             o.flag2 = u"Y"_s;
             p = {pezzo("2300045", 1, 0, 980)};
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("mtdicpl"), QStringList{"1094,09"});
             EXPECT_EQ(e.t("dtot6"), QStringList{"1072,21"});
             EXPECT_EQ(e.t("dtot7"), QStringList{"21,88"});
             EXPECT_EQ(e.t("dtot7b"), QStringList{"2"});
         }},
        {"metri caricati, 500 e 700 ricevuti: 1200 nel piede della lista",
         [&](auto &, auto &, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             p = {pezzo("2300045", 1, 0, 100), pezzo("2300046A", 1, 0, 100)};
             p[0].extra[u"KQ01_MT_CARICO"_s] = amountPL(500);
             p[1].extra[u"KQ01_MT_CARICO"_s] = amountPL(700);
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("ptot5"), QStringList{"1.200,00"}); }},
        {"metri caricati in yards: i 1200 ricevuti convertiti dopo la differenza",
         [&](auto &, auto &o, auto &s, auto &p) {
             s["PL/PL"] = u"PR"_s;
             o.flag2 = u"Y"_s;
             p = {pezzo("2300045", 1, 0, 100), pezzo("2300046A", 1, 0, 100)};
             p[0].extra[u"KQ01_MT_CARICO"_s] = amountPL(500);
             p[1].extra[u"KQ01_MT_CARICO"_s] = amountPL(700);
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("ptot5"), QStringList{"1312,91"});
             EXPECT_EQ(e.t("ptot7"), QStringList{"1094,09"});
             EXPECT_EQ(e.t("ptot7b"), QStringList{"83,33"});
         }},
        {"un conteggio mancante: il totale registrato",
         [](auto &, auto &, auto &, auto &p) {
             p[1].extra[u"KQ02_NUMDIFG"_s] = DbValue();
             p[1].generali = 7;
         },
         [](const EsecuzionePL &e) { EXPECT_EQ(e.t("lbldato14").value(1), u"7"_s); }},
        {"chiave PL \"pr\": nessun metro caricato",
         [](auto &, auto &, auto &s, auto &) { s["PL/PL"] = u"pr"_s; },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
             EXPECT_EQ(e.t("ptot5"), QStringList{"350"});
         }},
        {"francese in yards: le misure riscontrate come in metri",
         [](auto &, auto &o, auto &, auto &) {
             o.lingua = 2;
             o.flag2 = u"Y"_s;
         },
         [](const EsecuzionePL &e) {
             EXPECT_EQ(e.t("lblINT21").value(0), u"Relevee (riscontr.) cm"_s);
             EXPECT_EQ(e.t("lblINT23").value(0), u"Relevee (riscontr.) cm"_s);
             EXPECT_EQ(e.t("lblINT25").value(0), u"Relevee (riscontr.)"_s);
             EXPECT_EQ(e.t("lblINT26").value(0), u"Relevee (riscontr.)"_s);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneDorva();
        OpzioniFixturePL o;
        std::map<QString, QString> impostazioni;
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        c.prepara(e, o, impostazioni, pezzi);
        e.esegui(impostazioni, o, pezzi);
        c.verifica(e);
    }
}

// Every caption of the heading of the list without declared lengths and of
// the older list, by language and unit, where no points scheme and no site
// rule is in force: Spanish (code 4) prints the Italian captions.
TEST(PackingListND, CaptionDellaTestataPerLinguaEUnita)
{
    struct Riga {
        const char *controllo;
        const char *unita; // nullptr: in metres and in yards alike
        const char *testi[4]; // Italian, English, French, German
    };
    const Riga tabella[] = {
        {"lbltesta", nullptr, {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)"}},
        {"lbldispo", nullptr, {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°"}},
        {"lbldata", nullptr, {"Data:", "Date", "Date", "Datum"}},
        {"lbltesta1", nullptr, {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)"}},
        {"lbltesta2", nullptr, {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)"}},
        {"lbltesta3", nullptr, {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)"}},
        {"lbltesta4", nullptr, {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)"}},
        {"lbltesta33", nullptr, {"Dispo cliente:", "Dispo cliente:", "Dispo cliente:", "Kunden Auftrag (dispo cli.)"}},
        {"lbltesta8", nullptr, {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)"}},
        {"lbltesta13", nullptr, {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
        {"lbltesta14", nullptr, {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)"}},
        {"lbltesta15", nullptr, {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)"}},
        {"lbltesta17", nullptr, {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)"}},
        {"lbltesta8b", nullptr, {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)", "KUNDE ARTIKEL (art.cliente)"}},
        {"lbltesta11", nullptr, {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)"}},
        {"lbltesta14b", nullptr, {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)"}},
        {"lbltesta12", nullptr, {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)"}},
        {"lbltesta34", nullptr, {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)"}},
        {"lbltesta18", nullptr, {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)"}},
        {"lbltesta32", nullptr, {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)"}},
        {"lbltesta19", nullptr, {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)"}},
        {"lblINT1", nullptr, {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)"}},
        {"lblINT2", nullptr, {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)"}},
        {"lblINT3", nullptr, {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)"}},
        {"lblINT4", nullptr, {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)"}},
        {"lblINT5", "M", {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt"}},
        {"lblINT5", "Y", {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds"}},
        {"lblINT6", "M", {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt"}},
        {"lblINT6", "Y", {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds"}},
        {"lblINT7", "M", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt"}},
        {"lblINT7", "Y", {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds"}},
        {"lblINT9", nullptr, {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)"}},
        {"lblINT9b", "M", {"TOT", "TOT", "TOT", "Gesamt (Tot.) mt"}},
        {"lblINT9b", "Y", {"TOT", "TOT", "TOT", "Gesamt (Tot.) yds"}},
        {"lblINT9c", "M", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) mt"}},
        {"lblINT9c", "Y", {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) yds"}},
        {"lblINT9d", "M", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) mt"}},
        {"lblINT9d", "Y", {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) yds"}},
        {"lblINT10", "M", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)"}},
        {"lblINT10", "Y", {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)"}},
        {"lblINT8", nullptr, {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)"}},
        {"lblINT16", nullptr, {"P\\l", "L\\p", "P", "K\\p"}},
        {"lblINT17", nullptr, {"M\\m", "M\\m", "M", "M\\m"}},
        {"lblINT18", nullptr, {"G\\b", "B\\g", "G", "G\\g"}},
        {"lblINT19", nullptr, {"C\\c", "C\\c", "C", "D\\c"}},
        {"lblINT11", nullptr, {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)"}},
        {"lblINT20", nullptr, {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
        {"lblINT12", nullptr, {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)"}},
        {"lblINT22", nullptr, {"Dichiarata (Declared)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm"}},
        {"lblINT13", nullptr, {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
        {"lblint13b", nullptr, {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c"}},
        {"lblint13c", nullptr, {"T \\ we", "WE \\t", "T \\t", "S \\t"}},
        {"lblINT14", nullptr, {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)"}},
        {"lblINT24", nullptr, {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)"}},
        {"lblINT15", nullptr, {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG"}},
        {"Field277", "M", {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Fehler auf (difetti) 100 mt"}},
        {"Field277", "Y", {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds"}},
        {"Field198", "M", {"mt", "mt", "mt", "mt"}},
        {"Field198", "Y", {"yds", "yds", "yds", "yds"}},
    };
    for (bool nd : {true, false}) {
        for (int lingua = 0; lingua <= 4; ++lingua) {
            for (const char *unita : {"M", "Y"}) {
                SCOPED_TRACE(std::to_string(lingua) + unita + (nd ? " senza dichiarati" : " completa vecchia"));
                EsecuzionePL e = esecuzione(nd);
                OpzioniFixturePL o;
                o.lingua = lingua;
                o.flag2 = QString::fromLatin1(unita);
                e.esegui({}, o);
                for (const Riga &r : tabella) {
                    if (r.unita && qstrcmp(r.unita, unita) != 0)
                        continue;
                    EXPECT_EQ(e.layout->text(QString::fromLatin1(r.controllo)),
                              QString::fromUtf8(r.testi[lingua == 4 ? 0 : lingua]))
                        << r.controllo;
                }
            }
        }
    }
}

// The captions that a points scheme or a site rule writes over the
// language's, on the list without declared lengths: the points captions
// are Italian only, the per-100 caption follows the scheme in metres only,
// the site "PR" puts "%" over the requested allowance but in German.
TEST(PackingListND, CaptionDiPuntiESito)
{
    struct Caso {
        int lingua;
        const char *unita, *punti, *sito;
        const char *controllo, *testo;
    };
    const Caso casi[] = {
        {1, "M", "PUNTI", "", "lblINT16", "L\\p"},
        {1, "M", "PUNTI", "", "lblINT8", "FAULTS (DIFETTI)"},
        {1, "M", "PUNTI", "", "Field277", "Punti (points) / 100 mt"},
        {0, "Y", "PUNTI", "", "Field277", "Difetti (faults) / 100 yds"},
        {0, "M", "PUNTIQ", "", "lblINT8", "PUNTI (points)"},
        {2, "M", "", "PR", "lblINT9d", "%"},
        {3, "Y", "", "PR", "lblINT9d", "Zu belasten (Rich.) yds"},
        {1, "M", "", "WJ", "lbltesta34", "Stabilità al lavaggio:"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.controllo) + " " + std::to_string(c.lingua) + c.unita + c.punti + c.sito);
        EsecuzionePL e = esecuzioneND();
        if (*c.punti) {
            ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, QString::fromLatin1(c.punti)));
        }
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        std::map<QString, QString> impostazioni;
        if (*c.sito)
            impostazioni[u"PL/PL"_s] = QString::fromLatin1(c.sito);
        e.esegui(impostazioni, o);
        EXPECT_EQ(e.layout->text(QString::fromLatin1(c.controllo)), QString::fromUtf8(c.testo));
    }
}
