// The packing list without declared lengths and the older full list on the
// small list: their names, totals, grades, captions, units, sites and logos.
#include "reports/packinglistndtest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistndtest;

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
// last two to two characters. The marker as a station or an importer
// stored it, with a blank after it or in other letters, is the marker; a
// customer piece number that only resembles it prints as stored.
TEST(PackingListND, CodiceLottoPartV)
{
    const QStringList lotti{"05C407B1", "05C407B1", "05C407B2", "07C1"};
    const struct {
        const char *numero;
        QStringList attesi;
    } casi[] = {
        {"Part_V", lotti},
        {"Part_V ", lotti},
        {"PART_V", lotti},
        {"Part_V2", {"Part_V2", "Part_V2", "Part_V2", "Part_V2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        EsecuzionePL e = esecuzioneDorva();
        OpzioniFixturePL o;
        o.pezzaCliente = QString::fromLatin1(c.numero);
        o.extra[u"KQ02_Data_LAV"_s] = DbValue(QDateTime(QDate(2024, 3, 5), QTime()));
        o.extra[u"KQ01_rp1"_s] = u"7"_s;
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        pezzi[3].extra[u"KQ02_Data_LAV"_s] = DbValue();
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("lbldato4"), c.attesi);
        // Not in the list without declared lengths: the number prints as stored.
        EsecuzionePL n = esecuzioneND();
        n.esegui({}, o, pezzi);
        EXPECT_EQ(n.t("lbldato4").value(0), QString::fromLatin1(c.numero));
    }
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

    // The older list in loaded metres without received metres: nothing to
    // set the gross against, no difference, no percentage, no list total.
    EsecuzionePL d = esecuzioneDorva();
    d.esegui({{"PL/PL", "PR"}}, o, pezzi);
    EXPECT_TRUE(d.t("dtot7").isEmpty());
    EXPECT_TRUE(d.t("dtot7b").isEmpty());
    EXPECT_TRUE(d.t("ptot5").isEmpty());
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

// In English the custom-grade block of the work order is captioned in
// English: the plain list with the plain grades, the list without declared
// lengths with the grades it lists.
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
            // The list without declared lengths captions only the grades it
            // lists (here 1 and 2, then the scrap line).
            const char *inglese = liscio ? "T.Sh.q1|T.Sh.q2|T.Sh.q3" : "T.Sh.q1|T.Sh.q2";
            EXPECT_EQ(righe(e.t("txttotqti")), lingua == 1 ? inglese : "Q1|Q2|Scarto") << liscio;
        }
    }
}

// The page counter of a work-order heading is the page it prints on: a
// work order running over two pages puts the next one on page 3, not on a
// "Pg. 2" of three.
TEST(PackingListND, NumeroDellaPaginaSuCuiStaLaTestata)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int prog = 1; prog <= 80; ++prog)
        pezzi.push_back({"2300045", "B1", prog, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300046", "B1", 1, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (bool nd : {true, false}) {
        EsecuzionePL e = esecuzione(nd);
        const Document &d = e.esegui({}, {}, pezzi);
        QStringList pagine;
        for (size_t i = 0; i < d.pages.size(); ++i)
            for (const draw::Item &it : d.pages[i].items)
                if (it.control == u"txtPage"_s)
                    pagine << QString::number(i + 1) + u'=' + it.text;
        EXPECT_EQ(pagine, (QStringList{"1=1", "3=3"})) << nd;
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
} // namespace tz
