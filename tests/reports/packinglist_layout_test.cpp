// The standard packing list on the small list: its texts by language, metres or
// yards, totals, options, variants, hidden headings and the grade block in yards.
#include "reports/packinglistlayouttest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace rpt;
using namespace reports::packinglist;
using namespace fixturepl;
using reports::packinglistlayouttest::esecuzioneLiscioPL;
using reports::packinglistlayouttest::primaRiga;

struct CasoLinguaPL {
    int linguaCliente;
    int cmbLingua;
    QString titolo, cliente, colonna, bagno, dispo;
    int cmbLingua1 = 0; // the reprint tab's combo
    int tab = 2;
};

TEST(PackingListDorva, TestiPerLingua)
{
    const CasoLinguaPL casi[] = {
        {0, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "N° di controllo (Inspection N°)", "Tot.Bagno",
         "Tot.Scelta"},
        {1, 0, "INSPECTION SUMMARY REPORT (PACKING LIST)", "CLIENT (cliente)", "Inspection Piece (N° di controllo)",
         "Tot. Shade", "Tot.Quality"},
        {2, 0, "Recapitulation du controle (PACKINGLIST)", "CLIENT (cliente)", "N.Rouleau (N° di controllo)",
         "Tot.Bain", "Tot.Qualité"},
        {3, 0, "KONTROLLE BERICHT (PACKING LIST)", "KUNDE (cliente)", "Stück Nummer (N° di controllo)",
         "Summe Farbpartie", "Qualitatsstandard"},
        {4, 0, "REPORT FINALE DELL'ISPEZIONE", "Cliente  (cliente)", "Piezas N. (N° di controllo)", "Tot.Acabado",
         "Tot.Qualidad"},
        // A code no language has: the design's Italian texts.
        {5, 0, "REPORT FINALE DELL'ISPEZIONE", "CLIENTE (Client)", "N° di controllo (Inspection N°)", "Tot.Bagno",
         "Tot.Scelta"},
        // The combo replaces the customer's language.
        {3, 2, "INSPECTION SUMMARY REPORT (PACKING LIST)", "CLIENT (cliente)", "Inspection Piece (N° di controllo)",
         "Tot. Shade", "Tot.Quality"},
        // The reprint tab's combo wins over the other, whichever tab prints;
        // either combo counts from either tab.
        {3, 2, "REPORT FINALE DELL'ISPEZIONE", "Cliente  (cliente)", "Piezas N. (N° di controllo)", "Tot.Acabado",
         "Tot.Qualidad", 5},
        {3, 2, "REPORT FINALE DELL'ISPEZIONE", "Cliente  (cliente)", "Piezas N. (N° di controllo)", "Tot.Acabado",
         "Tot.Qualidad", 5, 3},
        {3, 2, "INSPECTION SUMMARY REPORT (PACKING LIST)", "CLIENT (cliente)", "Inspection Piece (N° di controllo)",
         "Tot. Shade", "Tot.Quality", 0, 3},
        {0, 0, "Recapitulation du controle (PACKINGLIST)", "CLIENT (cliente)", "N.Rouleau (N° di controllo)",
         "Tot.Bain", "Tot.Qualité", 3},
    };
    for (const auto &c : casi) {
        EsecuzionePL e(c.tab);
        e.parametri.cmbLingua.nuova = c.cmbLingua;
        e.parametri.cmbLingua.ristampa = c.cmbLingua1;
        OpzioniFixturePL o;
        o.lingua = c.linguaCliente;
        e.esegui({}, o);
        SCOPED_TRACE(QStringLiteral("%1 %2/%3 tab %4")
                         .arg(c.linguaCliente)
                         .arg(c.cmbLingua)
                         .arg(c.cmbLingua1)
                         .arg(c.tab)
                         .toStdString());
        EXPECT_EQ(primaRiga(e.t("lbltesta")), c.titolo);
        EXPECT_EQ(primaRiga(e.t("lbltesta1")), c.cliente);
        EXPECT_EQ(primaRiga(e.t("lblINT1")), c.colonna);
        EXPECT_EQ(primaRiga(e.t("Field262")), c.bagno);
        EXPECT_EQ(primaRiga(e.t("Field276")), c.dispo);
    }
}

struct CasoUnitaPL {
    int tab;
    int cmbyarde;
    int cmbyarde1;
    QString flag2;
    QString lordiPrimaPezza, intestazione, per100;
    // The list's footer: gross, difference, its percentage, net.
    QStringList piedeLista;
    // The dye lots' differences; B2 declares nothing.
    QStringList differenzeBagni;
};

TEST(PackingListDorva, MetriOYarde)
{
    const QStringList metri{"368,00", "-18", "-5,14", "364,00"};
    // 368 m gross of 350 declared, 4 m of allowance; the percentage is the same.
    const QStringList yarde{"402,63", "-19,69", "-5,14", "398,25"};
    // A lot without a declared total shows no difference, in yards as in metres.
    const QStringList bagniMetri{"2", "10"}, bagniYarde{"2,19", "10,94"};
    const CasoUnitaPL casi[] = {
        {2, 0, 0, "M", "98,00", "Lung. dichiar. (Declared Length mt)", "Difetti (faults) / 100 mt", metri, bagniMetri},
        {2, 2, 0, "M", "107,22", "Lung. dichiar. (Declared Length yds)", "Difetti (faults) / 100 yds", yarde,
         bagniYarde},
        {2, 0, 0, "Y", "107,22", "Lung. dichiar. (Declared Length yds)", "Difetti (faults) / 100 yds", yarde,
         bagniYarde},
        {2, 1, 0, "Y", "98,00", "Lung. dichiar. (Declared Length mt)", "Difetti (faults) / 100 mt", metri, bagniMetri},
        // From the reprint tab the new-list combo does not count.
        {3, 2, 0, "M", "98,00", "Lung. dichiar. (Declared Length mt)", "Difetti (faults) / 100 mt", metri, bagniMetri},
        {3, 0, 2, "M", "107,22", "Lung. dichiar. (Declared Length yds)", "Difetti (faults) / 100 yds", yarde,
         bagniYarde},
        // Any tab but the reprint's reads the new-list combo.
        {0, 2, 0, "M", "107,22", "Lung. dichiar. (Declared Length yds)", "Difetti (faults) / 100 yds", yarde,
         bagniYarde},
        {0, 0, 2, "M", "98,00", "Lung. dichiar. (Declared Length mt)", "Difetti (faults) / 100 mt", metri, bagniMetri},
        // The work order's flag is yards only as a capital Y.
        {2, 0, 0, "y", "98,00", "Lung. dichiar. (Declared Length mt)", "Difetti (faults) / 100 mt", metri, bagniMetri},
    };
    for (const auto &c : casi) {
        EsecuzionePL e(c.tab);
        e.parametri.cmbyarde = {c.cmbyarde, c.cmbyarde1};
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        e.esegui({}, o);
        SCOPED_TRACE(QStringLiteral("tab %1 %2/%3 %4").arg(c.tab).arg(c.cmbyarde).arg(c.cmbyarde1).arg(c.flag2).toStdString());
        EXPECT_EQ(primaRiga(e.t("lbldato7")), c.lordiPrimaPezza);
        EXPECT_EQ(primaRiga(e.t("lblINT5")), c.intestazione);
        EXPECT_EQ(primaRiga(e.t("Field277")), c.per100);
        EXPECT_EQ((QStringList{primaRiga(e.t("TotMtPKL")), primaRiga(e.t("ptot7")), primaRiga(e.t("ptot7b")),
                               primaRiga(e.t("ptot10"))}),
                  c.piedeLista);
        EXPECT_EQ(e.t("Tot7"), c.differenzeBagni);
        EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    }
}

// The length headings by language and unit: German keeps the Italian-English
// defects heading in yards, Spanish takes the English yard headings, Italian
// in yards keeps the metre wording of the difference and the net length.
TEST(PackingListDorva, IntestazioniDelleLunghezzePerLinguaEUnita)
{
    const struct {
        int lingua;
        const char *unita;
        std::map<QString, QString> testi;
    } casi[] = {
        {3, "M",
         {{"lblINT5", "Brutto Masse Lieferant (Lunghezza dichiarata) mt"},
          {"Field277", "Fehler auf (difetti) 100 mt"},
          {"lblINT9c", "des Lieferantes (Conc.) mt"},
          {"lblINT10", "Netto Mt (Lunghezza netta)"}}},
        {3, "Y",
         {{"lblINT5", "Brutto Masse Lieferant (Lunghezza dichiarata) yds"},
          {"Field277", "Difetti (faults) / 100 yds"},
          {"lblINT9c", "des Lieferantes (Conc.) yds"},
          {"lblINT10", "Netto yds (Lunghezza netta)"},
          {"lblINT1", "Stück Nummer (N° di controllo)"}}},
        {4, "M",
         {{"lblINT5", "Metros declarados  (Lunghezza dichiarata) "},
          {"lblINT6", "Metros contados  (Lunghezza riscontrata) "},
          {"lblINT7", "Diferencia (Differenza Lunghezza) "},
          {"lblINT10", "Metros netos  (Lunghezza netta) "}}},
        {4, "Y",
         {{"lblINT5", "Declared Length (Lunghezza dichiarata) yds"},
          {"lblINT6", "Checked Length (Lunghezza riscontrata) yds"},
          {"lblINT7", "Length Difference (Differenza Lunghezza) yds"},
          {"lblINT10", "Net Length (Lunghezza netta) yds"}}},
        {0, "Y",
         {{"lblINT5", "Lung. dichiar. (Declared Length yds)"},
          {"lblINT6", "Lung. riscont. (Checked Lenght yds)"},
          {"lblINT7", "Differenza in  lunghezza   (Lenght Difference)"},
          {"lblINT10", "Metri Netti (Net Lenght mt)"},
          {"Field198", "yds"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + c.unita);
        EsecuzionePL e;
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o);
        for (const auto &[controllo, atteso] : c.testi)
            EXPECT_EQ(primaRiga(e.t(controllo)), atteso) << controllo.toStdString();
    }
}

// 50 defects on 100 m: per 100 m, or per 100 yards of the printed length.
TEST(PackingListDorva, DifettiPerCentoNellUnitaDellaRiga)
{
    const struct {
        const char *unita, *lordi, *perCento, *lordiLista;
    } casi[] = {{"M", "100,00", "50", "100,00"}, {"Y", "109,41", "46", "109,41"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.unita);
        EsecuzionePL e;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        e.esegui({}, o, {{"2300045", "B1", 1, 1, 100, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0}});
        EXPECT_EQ(e.t("lbldato7"), QStringList{c.lordi});
        EXPECT_EQ(e.t("lbldato14"), QStringList{"50"});
        EXPECT_EQ(e.t("lbldato14b"), QStringList{c.perCento});
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{c.lordiLista});
    }
}

TEST(PackingListDorva, TotaliPerBagnoDispoELista)
{
    EsecuzionePL e;
    e.esegui();
    // Dye lots B1, B2 of the first work order, C1 of the second.
    EXPECT_EQ(e.t("Tot8"), (QStringList{"1", "2", "0"}));
    EXPECT_EQ(e.t("Tot8e"), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(e.t("Tot9"), (QStringList{"1,50", "0,50", "2,00"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"})); // B2 declares nothing: no difference
    EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    // Work orders: the second does not carry the first's pieces.
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("Field313").value(0), "150"); // 150,5 halves to even
    const QStringList grado = e.t("txttotqt").value(0).split(u'\r');
    ASSERT_EQ(grado.size(), 4);
    EXPECT_EQ(grado[0].trimmed(), "128,00");
    EXPECT_EQ(grado[1].trimmed(), "50,00");
    EXPECT_EQ(grado[2].trimmed(), "0,00");
    EXPECT_EQ(e.t("txttotqti").value(0), QStringLiteral("Q 1 \rQ 2 \rQ 3\rScarto"));
    // The list.
    EXPECT_EQ(e.t("Field309"), QStringList{"4"});
    EXPECT_EQ(e.t("ptot8e"), QStringList{"8"});
    EXPECT_EQ(e.t("ptot9"), QStringList{"4,00"});
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"-18"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"-5,14"});
    EXPECT_EQ(e.t("ptot10"), QStringList{"364,00"});
    EXPECT_EQ(e.t("Field314"), QStringList{"205"});
    EXPECT_EQ(e.t("Field315"), QStringList{"150"});
    // The counter with a blank in front, the place of a sign.
    EXPECT_EQ(e.t("txtPage"), (QStringList{" 1", " 2"}));
}

struct CasoOpzioniPL {
    const char *nome;
    int tab;
    int chkDifGen, chkDifGenb, nobon;
    QString difmt;
    QStringList tot8e, dtot8e, ptot8e, tot9, riga1bon;
    QStringList riga1totale = {}; // the first piece's defect total, when the case looks
};

TEST(PackingListDorva, DifettiGenericiScelta1EDifferenzaInvertita)
{
    const CasoOpzioniPL casi[] = {
        {"generali dal lato davanti", 2, 1, 0, 0, "", {"5", "4", "6"}, {"9", "6"}, {"15"}, {"1,50", "0,50", "2,00"},
         {"1,50"}},
        {"generali solo sull'altro lato", 2, 0, 1, 0, "", {"3", "3", "2"}, {"6", "2"}, {"8"},
         {"1,50", "0,50", "2,00"}, {"1,50"}},
        {"scelta 1 senza bonifico", 2, 0, 0, 1, "", {"2", "0", "2"}, {"2", "2"}, {"4"}, {"0,00", "0,00", "2,00"},
         {"0,00"}},
        {"scelta 1 dall'altro lato", 3, 0, 0, 1, "", {"3", "3", "2"}, {"6", "2"}, {"8"}, {"1,50", "0,50", "2,00"},
         {"1,50"}},
        // A grade-1 piece under "sc.1 = bon.0" keeps its general defects in
        // its own total and in the footers' sums of the stored column.
        {"scelta 1 senza bonifico con i generali", 2, 1, 0, 1, "", {"4", "1", "6"}, {"5", "6"}, {"11"},
         {"0,00", "0,00", "2,00"}, {"0,00"}, {"2"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(c.tab);
        e.parametri.chkDifGen = {c.chkDifGen, c.chkDifGenb};
        e.parametri.nobon1sc = {c.nobon, 0};
        e.esegui({{"PL/DIFMT", c.difmt}});
        EXPECT_EQ(e.t("Tot8e"), c.tot8e);
        EXPECT_EQ(e.t("dtot8e"), c.dtot8e);
        EXPECT_EQ(e.t("ptot8e"), c.ptot8e);
        EXPECT_EQ(e.t("Tot9"), c.tot9);
        EXPECT_EQ(e.t("lbldato15").mid(0, 1), c.riga1bon);
        if (!c.riga1totale.isEmpty()) {
            EXPECT_EQ(e.t("lbldato14").mid(0, 1), c.riga1totale);
        }
    }
}

// 1 m short of 54,2 declared is 1,845018…%: rounded once to the cent it
// prints, never to 1,8450 first and then to the even 1,84.
TEST(PackingListDorva, PercentualeDellaDifferenzaArrotondataUnaVolta)
{
    EsecuzionePL e;
    e.esegui({}, {}, {{"2300045", "B1", 1, 1, 54.2, 53.2, 0, 0, 0, 0, 0, 0, 20, 150, 200}});
    EXPECT_EQ(e.t("lbldato8"), QStringList{"1"});
    EXPECT_EQ(e.t("lbldato9"), QStringList{"1,85"});
}

TEST(PackingListDorva, DifferenzaInvertitaEVarianteConsegnato)
{
    EsecuzionePL inv;
    inv.esegui({{"PL/DIFMT", "INV"}});
    EXPECT_EQ(inv.t("lbldato8").value(0), "-2");
    EXPECT_EQ(inv.t("lbldato9").value(0), "-2");
    EXPECT_EQ(inv.t("ptot7"), QStringList{"18"});

    // "PR": received metres as the declared total, the allowance in per cent.
    EsecuzionePL pr;
    pr.esegui({{"PL/PL", "PR"}});
    EXPECT_EQ(pr.t("lblINT9d").value(0), "%");
    EXPECT_TRUE(pr.t("lbldato17").isEmpty());
    EXPECT_EQ(pr.t("Field321"), (QStringList{"Tot.Dic.", "Tot.Dic."}));
    EXPECT_EQ(pr.t("dtot7"), (QStringList{"122", "110"})); // 300 received less the gross
    EXPECT_EQ(pr.t("ptot5"), QStringList{"600,00"});
    EXPECT_EQ(pr.t("flbmbon").value(0), "1,12"); // 2 of 178
    EXPECT_TRUE(pr.layout->get(QStringLiteral("FldPerBon")).visible);

    // The runner hid the third allowance column: neither the requested
    // metres nor the percentage print there, nor the totals' percentage.
    EsecuzionePL nascosta;
    ASSERT_TRUE(nascosta.layout->trySet(QStringLiteral("lblINT9d"), QStringLiteral("Visible"), false));
    nascosta.esegui({{"PL/PL", "PR"}});
    for (const char *n : {"lbldato17", "flbmbon", "flbmbonp"})
        EXPECT_TRUE(nascosta.t(QString::fromLatin1(n)).isEmpty()) << n;
    EXPECT_FALSE(nascosta.layout->get(QStringLiteral("FldPerBon")).visible);
}

// The "WJ" heading asks for the tests of its work order as the work order
// stores it: of one kept under both spellings, each its own.
TEST(PackingListDorva, StabilitaAlLavaggioDellaDisposizioneComeSalvata)
{
    for (const char *dispo : {"2101234", "2101234 "}) {
        SCOPED_TRACE(dispo);
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        for (auto &p : pezzi)
            p.dispo = QString::fromLatin1(dispo);
        QStringList chiesti;
        EsecuzionePL e;
        e.ritocca = [&chiesti](ServiziPL &s) {
            s.lavaggio = [&chiesti](const QString &d) {
                chiesti << d;
                return QStringLiteral("4 / 5");
            };
        };
        e.esegui({{"PL/PL", "WJ"}}, {}, pezzi);
        EXPECT_EQ(chiesti, QStringList{QString::fromLatin1(dispo)});
    }
}

struct CasoVariantePL {
    const char *nome;
    std::map<QString, QString> interruttori; // control -> text the runner writes
    std::map<QString, QString> impostazioni;
    std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
    std::map<QString, QStringList> testi;     // control -> its first texts
    QStringList assenti;                      // controls not drawn
};

TEST(PackingListDorva, VariantiDelRunnerEDelleImpostazioni)
{
    const CasoVariantePL casi[] = {
        {"punti", {{"lblpt", "PUNTI"}}, {}, [](ParametriPL &, OpzioniFixturePL &o) { o.punti = qint64(12); },
         {{"lbldato14", {"12"}}, {"Field277", {"Punti (points) / 100 mt"}}, {"lblINT8", {"PUNTI (points)"}},
          {"lbldato14b", {"12"}}},
         {"lbldato10", "lblINT16"}},
        {"punti al metro quadro", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.punti = qint64(12);
             o.altezzaUtile = qint64(150);
         },
         {{"lbldato14b", {"8"}}, {"Field277", {"Punti (points) / 100 mtQ"}}},
         {"Tot8", "dtot8e", "ptot8e", "lbldato13"}},
        {"punti al metro quadro senza altezza", {{"lblpt", "PUNTIQ"}}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.punti = qint64(12); }, {},
         {"lbldato14b", "lbldato10", "lbldato11", "lbldato12", "lbldato13"}},
        {"punti in yarde, italiano", {{"lblpt", "PUNTI"}}, {},
         [](ParametriPL &p, OpzioniFixturePL &) { p.cmbyarde.nuova = 2; },
         {{"Field277", {"Difetti (faults) / 100 yds"}}, {"lblINT8", {"PUNTI (points)"}}}, {}},
        {"partita Varnelli", {{"lblGRAVL", "Varnelli"}}, {}, nullptr,
         {{"lbldato4", {"05C307B1"}}, {"lblINT3", {"Partita"}}}, {}},
        {"scelte non standard", {{"lblscpers", "PERS"}}, {}, nullptr,
         {{"txttotqi", {"t.bgn.q1\rt.bgn.q2\r", "t.bgn.q1\r", "t.bgn.q3\r"}},
          {"txttotqti", {"Q1\rQ2\rScarto", "Q3\rScarto"}}},
         {}},
        {"stabilita al lavaggio", {}, {{"PL/PL", "WJ"}}, nullptr,
         {{"lbltesta34", {"Stabilità al lavaggio:"}}, {"Field320", {"4 / 5"}}}, {}},
        {"destinatario dal lato davanti", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest.nuova = 1;
             o.destinazione = QStringLiteral("Magazzino Nord");
         },
         {{"fldDest2", {"Magazzino Nord"}}, {"fldDest", {"DESTINATARIO"}}}, {}},
        {"destinatario solo sull'altro lato", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest.ristampa = 1;
             o.destinazione = QStringLiteral("Magazzino Nord");
         },
         {}, {"fldDest", "fldDest2"}},
        {"destinatario spuntato su entrambi i lati, da un'altra scheda", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.tabSele = 0;
             p.chkPDest = {1, 1};
             o.destinazione = QStringLiteral("Magazzino Nord");
         },
         {}, {"fldDest", "fldDest2"}},
        {"committente di soli spazi", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.committente = QStringLiteral("   ");
             o.extra[u"KQ01_FORNITORE"_s] = u"Filati Bianchi"_s;
         },
         {{"Field162", {"Filati Bianchi"}}}, {}},
        {"committente al posto del fornitore", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.committente = QStringLiteral("Rossi SpA"); },
         {{"Field162", {"Rossi SpA"}}, {"lbltesta32", {"FORNITORE (Supplier):"}}}, {}},
        {"committente di soli spazi: resta il fornitore", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.committente = QStringLiteral("   ");
             o.extra[QStringLiteral("KQ01_FORNITORE")] = QStringLiteral("Filati Bianchi");
         },
         {{"Field162", {"Filati Bianchi"}}}, {}},
        {"pezza cliente lunga", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.pezzaCliente = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"); },
         {{"lbldato4", {"OPQRSTUVWX"}}}, {}},
        {"pezza cliente di 19 caratteri", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.pezzaCliente = QStringLiteral("ABCDEFGHIJKLMNOPQRS"); },
         {{"lbldato4", {"ABCDEFGHIJKLMNOPQRS"}}}, {}},
        {"lista senza data", {}, {{"Portale/PKL", "/p/"}},
         [](ParametriPL &, OpzioniFixturePL &o) { o.data = QDate(); }, {{"fldDATA", {"02/05/2024"}}}, {}},
        {"larghezza misurata oltre la dichiarata", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {{"lbldato22", {"150"}}}, {}},
        {"larghezza misurata sotto la dichiarata", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(148);
             o.altezzaDichiarata = qint64(150);
         },
         {{"lbldato22", {"148"}}}, {}},
        {"larghezza misurata col punto per la virgola, sotto la dichiarata", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = u"148.5"_s;
             o.altezzaDichiarata = qint64(150);
         },
         {{"lbldato22", {"148.5"}}}, {}},
        // Pieces none of whose defect sizes was ever counted: no total of 0
        // defects on their rows, nor 0 per 100 m, as their footers print none.
        {"pezze mai contate", {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) {
             for (const QString &c : {u"KQ02_NUMDIFP"_s, u"KQ02_NUMDIFM"_s, u"KQ02_NUMDIFG"_s, u"KQ02_NUMDIFS"_s})
                 o.extra[c] = DbValue();
         },
         {}, {"lbldato14", "lbldato14b", "Tot8e", "dtot8e", "ptot8e"}},
        {"larghezze senza l'opzione", {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.ristampa = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {{"lbldato22", {"152"}}}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e;
        OpzioniFixturePL o;
        if (c.prepara)
            c.prepara(e.parametri, o);
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, QStringLiteral("Text"), testo));
        e.esegui(c.impostazioni, o);
        for (const auto &[controllo, attesi] : c.testi) {
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        }
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

TEST(PackingListDorva, IntestazioniNascosteNascondonoITotali)
{
    const struct {
        std::vector<const char *> intestazioni, nascosti, stampati;
    } casi[] = {
        {{"lblINT8", "lblINT9", "lblINT5"},
         {"Tot8", "Tot8e", "dtot8", "dtot8e", "ptot8", "ptot8e", "Tot9", "dtot9", "ptot9", "TOT5", "dtot5", "ptot5",
          "Tot8b", "Tot8c", "Tot8d", "dtot8b", "dtot8c", "dtot8d", "ptot8b", "ptot8c", "ptot8d"},
         {"Tot10", "Tot6", "Tot7", "dtot7", "tot15"}},
        {{"lblINT6", "lblINT7", "lblINT10", "lblINT15"},
         {"Tot6", "ptot7", "ptot7b", "Tot7", "Tot7b", "dtot7", "dtot7b", "Tot10", "tot15"},
         {"Tot8", "TOT5", "dtot8e", "Tot9"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.intestazioni.front());
        EsecuzionePL e;
        for (const char *h : c.intestazioni)
            ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(h), QStringLiteral("Visible"), false));
        e.esegui();
        for (const char *n : c.nascosti)
            EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
        for (const char *n : c.stampati)
            EXPECT_FALSE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    }
}

// The work order's grade block in yards: the scrap line too is in yards
// (10 m of scrap read 10,94 yd), like the grade lines. Under "sc.1 = bon.0"
// with the customer's own grades, grade 1 nets its gross whatever grade the
// list's last row had (2300045's last row is grade 1, 2300046A's grade 3).
TEST(PackingListDorva, BloccoScelteScartoInYardeEScelta1SenzaBonifico)
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi.insert(pezzi.begin() + 3, {"2300045", "B2", 9001, 9, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300046A", "C1", 2, 1, 40, 40, 0, 0, 0, 0, 0, 0.5, 0, 0, 0});
    std::swap(pezzi[4], pezzi[5]); // 2300046A's last row is grade 3 again
    {
        EsecuzionePL e;
        OpzioniFixturePL o;
        o.flag2 = QStringLiteral("Y");
        e.esegui({}, o, pezzi);
        const QStringList blocchi = e.t("txttotqt");
        ASSERT_EQ(blocchi.size(), 2);
        EXPECT_EQ(righePL(blocchi[0]).section(u'|', -1), "10,94");
        EXPECT_EQ(righePL(blocchi[1]).section(u'|', -1), "0,00");
    }
    {
        EsecuzionePL e;
        e.parametri.nobon1sc = {1, 0};
        e.layout->setText(QStringLiteral("lblscpers"), QStringLiteral("PERS"));
        e.esegui({}, {}, pezzi);
        const QStringList lordi = e.t("txttotqt"), netti = e.t("txttotqtn"), etichette = e.t("txttotqti");
        ASSERT_EQ(netti.size(), 2);
        // 2300046A: Q1 40 gross, 39,5 net without the option; Q3 190.
        EXPECT_EQ(righePL(etichette[1]), "Q1|Q3|Scarto");
        EXPECT_EQ(righePL(lordi[1]).section(u'|', 0, 0), "40,00");
        EXPECT_EQ(righePL(netti[1]).section(u'|', 0, 0), "40,00");
    }
}

// The scrap line of the work order's grade block in a list in yards: the
// plain, stability, commercial, per-order, no-declared, older full, WJ and
// Braskelli lists keep it in metres (10 m of scrap), with the fixed grades
// and with the customer's own; the K and notes lists convert it like the
// grade lines.
TEST(PackingListDorva, ScartoDelBloccoScelteInYardePerLista)
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi.insert(pezzi.begin() + 3, {"2300045", "B2", 9001, 9, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const struct {
        const char *nome;
        std::unique_ptr<ActPLDorvaDorva> (*layout)();
        const char *scarto;
        bool scelteProprie = false;
    } casi[] = {
        {"senza dichiarati", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaND>()); },
         "10,00"},
        {"completa vecchia", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorva>()); }, "10,00"},
        {"completa vecchia, scelte proprie",
         [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorva>()); }, "10,00", true},
        {"WJ", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaDorvaWJ>()); }, "10,00"},
        {"WJ, scelte proprie",
         [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaDorvaWJ>()); }, "10,00", true},
        {"Braskelli", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLBrasko>()); }, "10,00"},
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }, "10,00"},
        {"stabilità", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabi>()); }, "10,00"},
        {"stabilità con partite", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); },
         "10,00"},
        {"commerciale", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaComm>()); }, "10,00"},
        {"per ordine", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaTalima>()); }, "10,00"},
        {"K", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLJYpt>()); }, "10,94"},
        {"note", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaNote>()); }, "10,94"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e;
        e.layout = c.layout();
        if (c.scelteProprie) {
            ASSERT_TRUE(e.layout->trySet(QStringLiteral("lblscpers"), QStringLiteral("Caption"), QStringLiteral("PERS")));
        }
        OpzioniFixturePL o;
        o.flag2 = QStringLiteral("Y");
        e.esegui({}, o, pezzi);
        const QStringList blocchi = e.t("txttotqt");
        ASSERT_FALSE(blocchi.isEmpty());
        EXPECT_EQ(righePL(blocchi[0]).section(u'|', -1), QString::fromUtf8(c.scarto));
    }
}

// A list none of whose pieces was measured: its gross totals, differences
// and their percentages are empty at every level, in yards as in metres,
// never a difference of 0 as if the declared metres had all been found.
TEST(PackingListDorva, NessunaPezzaMisurataInMetriEInYarde)
{
    PezzoFixturePL senzaLordi{"2300045", "B1", 1, 1, 100, 0, 1, 0, 0, 0, 1, 1.5, 20, 150, 200};
    senzaLordi.extra = {{"KQ02_MT_LORDI", DbValue()}};
    for (const char *unita : {"M", "Y"}) {
        SCOPED_TRACE(unita);
        EsecuzionePL e;
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(unita);
        e.esegui({}, o, {senzaLordi});
        for (const char *n : {"Tot6", "Tot7", "Tot7b", "dtot6", "dtot7", "dtot7b", "TotMtPKL", "ptot7", "ptot7b"})
            EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{}) << n;
    }
}

// A dye lot, work order or list none of whose pieces recorded a column
// prints no total of 0 for it, in metres and yards alike: no net weight
// nobody weighed, no weight per metre nobody recorded, no declared metres
// none of its pieces declares, no count of a defect size nobody counted,
// no allowance nobody recorded.
TEST(PackingListDorva, TotaliDiColonneNonRegistrate)
{
    const QStringList nessuno;
    const struct {
        const char *nome, *colonna;
        std::map<const char *, QStringList> attesi;
        std::vector<size_t> soloPezze = {}; // the pieces without the figure; none named: all
        std::vector<const char *> unita = {"M", "Y"};
    } casi[] = {
        {"nessun peso", "KQ02_PESO_NETTO", {{"tot15", nessuno}, {"dtot15", nessuno}, {"ptot15", nessuno}}},
        {"nessun peso al metro", "KQ02_PESOMTL", {{"Field312", nessuno}}},
        {"nessun dichiarato", "KQ02_MT_DICHIAR", {{"TOT5", nessuno}, {"ptot5", nessuno}}},
        // The defect totals still sum the sizes that were counted.
        {"nessun difetto piccolo contato", "KQ02_NUMDIFP",
         {{"Tot8", nessuno}, {"dtot8", nessuno}, {"ptot8", nessuno}, {"Tot8b", {"1", "0", "0"}}}},
        {"nessun bonifico", "KQ02_BONIFICO", {{"Tot9", nessuno}, {"dtot9", nessuno}, {"ptot9", nessuno}}},
        // Only the first dye lot recorded one: the others print none, the
        // work order and the list its own.
        {"bonifico del solo primo bagno", "KQ02_BONIFICO",
         {{"Tot9", {"1,50"}}, {"dtot9", {"1,50"}}, {"ptot9", {"1,50"}}}, {2, 3}, {"M"}},
        // A piece never measured (its row prints no difference) beside
        // measured ones: its groups print none, nor a net its allowance would
        // come off; no shortfall of its declared metres.
        {"una pezza senza lordi: la lista senza differenza ne netto", "KQ02_MT_LORDI",
         {{"ptot7", nessuno}, {"ptot7b", nessuno}, {"ptot10", nessuno}}, {0}},
        {"e il suo bagno e la sua disposizione", "KQ02_MT_LORDI",
         {{"Tot7", {"10"}}, {"Tot7b", {"5"}}, {"Tot10", {"29,5", "188"}}, {"dtot7", {"10"}}, {"dtot7b", {"5"}},
          {"dtot10", {"188"}}},
         {0}, {"M"}},
        // A piece that declared no length (none stored) beside pieces that
        // did: none over, its checked metres out of the difference.
        {"una pezza senza dichiarati: nessuna eccedenza", "KQ02_MT_DICHIAR",
         {{"Tot7", {"0", "10"}}, {"Tot7b", {"0", "5"}}, {"dtot7", {"-30", "10"}}, {"dtot7b", {"-60", "5"}},
          {"ptot7", {"-20"}}, {"ptot7b", {"-8"}}},
         {0}, {"M"}},
    };
    for (const auto &c : casi) {
        for (const char *unita : c.unita) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.nome), QString::fromLatin1(unita)).toStdString());
            std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
            for (size_t i = 0; i < pezzi.size(); ++i)
                if (c.soloPezze.empty() || std::count(c.soloPezze.begin(), c.soloPezze.end(), i))
                    pezzi[i].extra[QString::fromLatin1(c.colonna)] = DbValue();
            EsecuzionePL e;
            OpzioniFixturePL o;
            o.flag2 = QString::fromLatin1(unita);
            e.esegui({}, o, pezzi);
            for (const auto &[campo, testi] : c.attesi)
                EXPECT_EQ(e.t(QString::fromLatin1(campo)), testi) << campo;
        }
    }
}

} // namespace
} // namespace tz
