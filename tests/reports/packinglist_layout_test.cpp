// The standard packing list on a small fixture: rows given in memory, the
// look-ups answered from the same pieces, the document read back from the
// recording backend.
#include "reports/packinglist/actplbrasko.h"
#include "reports/packinglist/actpldorva.h"
#include "reports/packinglist/actpldorvacomm.h"
#include "reports/packinglist/actpldorvadorva.h"
#include "reports/packinglist/actpldorvadorvawj.h"
#include "reports/packinglist/actpldorvaliscio.h"
#include "reports/packinglist/actpldorvand.h"
#include "reports/packinglist/actpljypt.h"
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/actpldorvanote.h"
#include "reports/packinglist/actplstabi.h"
#include "reports/packinglist/actplstabib.h"
#include "reports/packinglist/actpldorvatalima.h"
#include "reports/packinglist/actplsvn.h"
#include "reports/packinglist/portalepl.h"
#include "reports/packinglist/sezionipl.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "support/golden.h"
#include "fixturepl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

using namespace tz;
using namespace tz::rpt;
using namespace tz::reports::packinglist;

namespace {

using namespace fixturepl;

QString primaRiga(const QStringList &l)
{
    return l.isEmpty() ? QString() : l.first();
}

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
    // In yards a lot without a declared total shows a difference of 0.
    const QStringList bagniMetri{"2", "10"}, bagniYarde{"2,19", "0", "10,94"};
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

TEST(PackingListDorva, CodiceABarreQuandoRichiesto)
{
    const std::pair<const char *, bool> casi[] = {{"s", true}, {"S", false}, {"", false}};
    for (const auto &[valore, atteso] : casi) {
        EsecuzionePL e;
        e.esegui({{"Varie/BCBolla", valore}});
        const auto barre = itemsOf(e.layout->document(), QStringLiteral("bcode1"));
        ASSERT_EQ(barre.size(), atteso ? 1u : 0u) << valore;
        if (atteso) {
            EXPECT_EQ(barre.front()->kind, draw::Item::Kind::Barcode);
            EXPECT_EQ(barre.front()->text, "230000045");
            EXPECT_EQ(itemsOf(e.layout->document(), QStringLiteral("bcode2")).size(), 1u);
        }
    }
}

TEST(PackingListDorva, TestoDelCodiceABarre)
{
    constexpr auto nessuno = SenzaNumeroPL::NessunCodice, zeri = SenzaNumeroPL::SetteZeri;
    const std::tuple<QDate, QString, SenzaNumeroPL, QString> casi[] = {
        {QDate(2023, 3, 14), "45", nessuno, "*230000045*"},
        {QDate(2023, 3, 14), "1234567", nessuno, "*231234567*"},
        {QDate(2023, 3, 14), "12345678", nessuno, "*232345678*"},
        {QDate(2023, 3, 14), "1", nessuno, "*230000001*"},
        {QDate(2023, 3, 14), "x3A", nessuno, "*230000x3A*"},
        {QDate(2024, 6, 1), "123", nessuno, "*240000123*"},
        {QDate(2024, 6, 1), "123456789", nessuno, "*243456789*"},
        {QDate(2005, 1, 31), "123", nessuno, "*050000123*"},
        {QDate(), "45", nessuno, ""},
        {QDate(), "45", zeri, ""},
        {QDate(2023, 3, 14), " ", nessuno, ""},
        {QDate(2023, 3, 14), " ", zeri, "*230000000*"},
    };
    for (const auto &[data, numero, senzaNumero, atteso] : casi)
        EXPECT_EQ(testoCodiceBarrePL(data, numero, senzaNumero), atteso) << numero.toStdString();
}

TEST(PackingListDorva, IdentificativoPezzaELottoVarnelli)
{
    const std::tuple<QString, QString, QString, QString, QString, QString> casi[] = {
        {"2300045", "7", "881", "", "", "45-7"},
        {"2300045A", "7", "881", "", "", "45A-7"},
        {"2300045", "7", "881", "generale", "", "881"},
        {"2300045", "7", "881", "", "C", "000000881"},
        {"2300045", "7", "881", "generale", "C", "000000881"},
        // Both settings are compared exactly.
        {"2300045", "7", "881", "Generale", "", "45-7"},
        {"2300045", "7", "881", "", "c", "45-7"},
        {"2300012", "3", "9", "", "", "12-3"},
        // The code past its year is read as a number: zeros alone read 0.
        {"2300000", "7", "881", "", "", "0-7"},
        {"2312345", "7", "881", "", "", "12345-7"},
    };
    for (const auto &[dispo, prog, glob, idp, num, atteso] : casi)
        EXPECT_EQ(idPezzaPL(dispo, prog, glob, idp, num), atteso) << dispo.toStdString() << idp.toStdString();
    EXPECT_EQ(lottoVarnelliPL("05/03/2023", "7", "12"), "05C30712");
    EXPECT_EQ(lottoVarnelliPL("31/12/2024", "123", "4"), "31N42304");
    EXPECT_EQ(lottoVarnelliPL("05/03/2021", "7", "123"), "05C10723");
    EXPECT_EQ(lottoVarnelliPL("01/09/2021", "7", "1"), "01I10701");
    EXPECT_EQ(lottoVarnelliPL("01/10/2021", "7", "1"), "01L10701");
    EXPECT_EQ(lottoVarnelliPL("01/11/2021", "7", "1"), "01M10701");
    // A work order without a date: the measure and the dye lot alone.
    EXPECT_EQ(lottoVarnelliPL("", "7", "12"), "0712");
}

TEST(PackingListDorva, EtichetteDelleScelte)
{
    EXPECT_EQ(etichetteScelteBagnoPL(0, {true, true, false}), "t.bgn.qA\rt.bgn.qB\rt.bgn.qC");
    EXPECT_EQ(etichetteScelteBagnoPL(0, {false, false, true}), "t.bgn.q1\rt.bgn.q2\rt.bgn.q5");
    EXPECT_EQ(etichetteScelteBagnoPL(3, {false, true, false}), "G.Farb.q1\rG.Farb.q2\rG.Farb.q3");
    EXPECT_EQ(etichetteScelteBagnoPL(2, {true, false, false}), "t.bain.qA\rt.bain.qB\rt.bain.qC");
    EXPECT_EQ(etichetteScelteDispoPL(0, {false, false, true}), "Q 1 \rQ 2 \rQ 5\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(3, {true, false, false}), "G.Farb.qA\rG.Farb.qB\rG.Farb.qC\rAusfall");
    // Letters whatever the other two flags; zero before five; no flag (or
    // no norm) the plain digits; the translations know letters or 1, 2, 3.
    EXPECT_EQ(etichetteScelteDispoPL(0, {true, true, true}), "Q A \rQ B \rQ C\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(0, {false, true, true}), "Q 0 \rQ 1 \rQ 2\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(0, {}), "Q 1 \rQ 2 \rQ 3\rScarto");
    EXPECT_EQ(etichetteScelteDispoPL(1, {false, false, true}), "T.Sh.q1\rT.Sh.q2\rT.Sh.q3");
    EXPECT_EQ(etichetteScelteBagnoPL(2, {false, true, false}), "t.bain.q1\rt.bain.q2\rt.bain.q3");
}

TEST(PackingListDorva, NomeDelPdfPortaleScrittoDopoLaTestata)
{
    const std::pair<const char *, const char *> casi[] = {
        {"", "/portale/PKL2023-000045.pdf"}, {"B", "/portale/PKL2023-000045B.pdf"},
        {"C", "/portale/PKL2023-000045C.pdf"}, {"D", "/portale/PKL2023-000045D.pdf"},
        {"E", "/portale/PKL2023-000045E.pdf"},
    };
    for (const auto &[lettera, atteso] : casi) {
        EsecuzionePL e;
        e.parametri.pdfalt = QString::fromLatin1(lettera);
        e.esegui({{"Portale/PKL", "/portale/PKL"}});
        EXPECT_EQ(e.parametri.txtPdfPortale, QString::fromLatin1(atteso));
    }
    // A list number longer than six digits keeps all of them.
    EsecuzionePL lungo;
    OpzioniFixturePL o;
    o.numero = QStringLiteral("1234567");
    lungo.esegui({{"Portale/PKL", "/p/"}}, o);
    EXPECT_EQ(lungo.parametri.txtPdfPortale, "/p/2023-1234567.pdf");
}

TEST(PackingListDorva, CopiaPortaleCartellaMancanteONonScrivibile)
{
    QTemporaryDir dir;
    EsecuzionePL e;
    const Document &doc = e.esegui();
    RecordingSink sink(true);
    ScriptedPromptService prompt;

    const QString buono = dir.filePath(QStringLiteral("PKL2023-000045.pdf"));
    EXPECT_TRUE(scriviCopiaPortalePL(doc, sink, buono).ok);
    EXPECT_TRUE(QFileInfo(buono).size() > 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"PKL2023-000045.pdf"}); // no temporary left
    EXPECT_TRUE(prompt.messages().isEmpty());

    const QString mancante = dir.filePath(QStringLiteral("manca/PKL2023-000045.pdf"));
    const EsitoPortalePL esito = scriviCopiaPortalePL(doc, sink, mancante);
    EXPECT_FALSE(esito.ok);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().contains(dir.filePath(QStringLiteral("manca")))) << prompt.lastMessage().toStdString();

    const QString solaLettura = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(solaLettura));
    QFile::setPermissions(solaLettura, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(solaLettura).isWritable()) { // root writes anywhere
        EXPECT_FALSE(scriviCopiaPortalePL(doc, sink, solaLettura + QStringLiteral("/x.pdf")).ok);
        EXPECT_TRUE(prompt.lastMessage().contains(solaLettura));
    }
    QFile::setPermissions(solaLettura, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(PackingListDorva, RegistratoPerNomeDiClasse)
{
    tz::reports::registerReportLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaDorva"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaDorva *>(layout.get()), nullptr);
    EXPECT_TRUE(layout->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), QStringLiteral("SELECT 1")));
    EXPECT_TRUE(layout->section(QStringLiteral("GroupFooter1")));
    // Every instance is fresh.
    EXPECT_NE(FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaDorva")).get(), layout.get());
}

TEST(PackingListDorva, GoldenDiUnaListaDiDuePagine)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 60; ++i)
        pezzi.push_back({"2300045", i <= 30 ? "B1" : "B2", i, 1 + i % 3, 100, 95.5 + i % 4, i % 2, i % 3, 0, 0, i % 5,
                         i % 2 ? 0.5 : 0, 10.0 + i, 150, 200});
    EsecuzionePL e;
    e.esegui({{"Varie/BCBolla", "s"}}, {}, pezzi);
    ASSERT_EQ(e.layout->document().pageCount(), 2);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_dorva.txt")),
                                      rpt::dump(e.layout->document())));
}

TEST(PackingListDorva, DispoSenzaDichiaratiSulCaricoDellaBolla)
{
    // A work order whose pieces declare nothing is measured against the
    // metres of the customer's delivery note, rounded to two decimals; with
    // those 0 too, no difference and no percentage.
    const struct {
        const char *carico;
        const char *difmt;
        const char *dtot5, *dtot7, *dtot7b;
    } casi[] = {
        {"300.125", "", "300,12", "102,12", "34,03"},
        {"300.125", "INV", "300,12", "-102,12", "-34,03"},
        {"0", "", "0", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.carico) + " " + c.difmt);
        std::vector<PezzoFixturePL> pezzi{{"2300045", "B1", 1, 1, 0, 98, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                          {"2300045", "B1", 2, 1, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        OpzioniFixturePL o;
        o.extra[QStringLiteral("KQ01_MT_CARICO")] = *Amount::fromDecimalString(QString::fromLatin1(c.carico));
        EsecuzionePL e;
        e.esegui({{"PL/DIFMT", c.difmt}}, o, pezzi);
        EXPECT_EQ(e.t("dtot5").value(0), QString::fromLatin1(c.dtot5));
        EXPECT_EQ(e.t("dtot6").value(0), QStringLiteral("198"));
        EXPECT_EQ(e.t("dtot7").value(0), QString::fromLatin1(c.dtot7));
        EXPECT_EQ(e.t("dtot7b").value(0), QString::fromLatin1(c.dtot7b));
        // The list's own declared total stays 0: nothing to measure against.
        EXPECT_EQ(e.t("ptot7").value(0), QString());
        EXPECT_EQ(e.t("ptot7b").value(0), QString());
    }
}

TEST(PackingListDorva, CorniceDellaPaginaSecondoLaCarta)
{
    // The frame runs 330 twips inside every edge of whatever paper the run
    // has, on every page; the credit line stands upright along the left.
    const struct {
        draw::TwSize carta;
    } casi[] = {{{16838, 11906}}, {{11906, 16838}}, {{23811, 16838}}};
    for (const auto &c : casi) {
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= 60; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 95.5, 0, 0, 0, 0, 0, 0, 10.0, 150, 200});
        EsecuzionePL e;
        e.layout->page.paper = c.carta;
        e.esegui({}, {}, pezzi);
        const Document &d = e.layout->document();
        ASSERT_GE(d.pageCount(), 2);
        for (const auto &pagina : d.pages) {
            int cornici = 0;
            bool credito = false;
            for (const draw::Item &it : pagina.items) {
                if (it.kind == draw::Item::Kind::RoundRect && it.control.isEmpty()) {
                    ++cornici;
                    EXPECT_EQ(it.box.left, 330);
                    EXPECT_EQ(it.box.top, 330);
                    EXPECT_EQ(it.box.width, c.carta.width - 660);
                    EXPECT_EQ(it.box.height, c.carta.height - 660);
                    EXPECT_EQ(it.cornerX, 300);
                }
                if (it.kind == draw::Item::Kind::Text && it.control.isEmpty() && it.angle == 900
                    && it.box.left == 150 && it.box.top == 5000)
                    credito = true;
            }
            EXPECT_EQ(cornici, 1) << c.carta.width;
            EXPECT_TRUE(credito) << c.carta.width;
        }
    }
}

// ---- the plain list ----------------------------------------------------------

EsecuzionePL esecuzioneLiscioPL()
{
    EsecuzionePL e;
    e.layout = std::make_unique<ActPLDorvaLiscio>();
    return e;
}

TEST(PackingListLiscio, RegistratoPerNomeDiClasse)
{
    tz::reports::registerReportLayouts();
    auto layout = FormRegistry::instance().createLayout(QStringLiteral("actPLDorvaLiscio"));
    ASSERT_TRUE(layout);
    EXPECT_NE(dynamic_cast<ActPLDorvaLiscio *>(layout.get()), nullptr);
    EXPECT_EQ(layout->caption, "Packing-List Liscio");
    EXPECT_TRUE(layout->trySet(QStringLiteral("DataControl1"), QStringLiteral("Source"), QStringLiteral("SELECT 1")));
}

// Two work orders, dye lots B1 and B2 of the first and C1 of the second,
// four pieces: every work order on its own page, the dye-lot totals never
// printed, the list's totals at the foot of the last page.
TEST(PackingListLiscio, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneLiscioPL();
    const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300046A"}));
    for (const char *n : {"Field262", "Tot8", "Tot8e", "Tot9", "Tot10", "txtTOTQ"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
    EXPECT_EQ(e.t("LBLPEZZA").size(), 4);
    // Work orders. First: declared 100 + 50 + 0, checked 98 + 50 + 30,
    // allowance 1,5 + 0,5, defects P 1+2, M 1, G 1, C 1; weighed pieces 150
    // and 151 g/m². Second: declared 200, checked 190, G 2, allowance 2.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot5"), (QStringList{"150", "200"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8"), (QStringList{"3", "0"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field313").value(0), "150"); // 150,5 halves to even
    EXPECT_EQ(e.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
    // The list: 368 checked against 350 declared.
    EXPECT_EQ(e.t("Field305"), QStringList{"Tot.PKL"});
    attendiTotaliListaPL(e);
    EXPECT_EQ(e.t("ptot15"), QStringList{"30,00"});
    EXPECT_TRUE(e.t("txtnote").isEmpty());

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(QStringLiteral("reports"), QStringLiteral("packinglist_liscio.txt")),
                                      rpt::dump(doc)));
}

// The list's totals row as drawn: in the plain and K lists 283 twips into
// the band (the barcode stands at 709), the piece count centred from 1559,
// the checked metres in bold; the lot-total stability list centres its count
// in the dye-lot column and bolds the checked metres too.
TEST(PackingListLiscio, RigaDeiTotaliDellaLista)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        Tw sottoIlCodice; // Field305's top above bcode1's
        Tw sinistraConteggio; // Field309's left from the caption's left edge
        bool difettiCentrati = false; // the defect counts centred too
        bool didascaliaNormale = false; // the caption "Tot.PKL" not in bold
    } casi[] = {
        {"liscio", [] { return std::make_unique<ActPLDorvaLiscio>(); }, 709 - 283, 1559 - 383},
        {"K", [] { return std::make_unique<ActPLJYpt>(); }, 709 - 283, 1559 - 383},
        {"stabilita con partite", [] { return std::make_unique<ActPLStabiB>(); }, 709 - 100, 1417 - 383},
        {"senza dichiarati", [] { return std::make_unique<ActPLDorvaND>(); }, 709 - 283, 1417 - 283, true, true},
        {"completa vecchia", [] { return std::make_unique<ActPLDorva>(); }, 709 - 283, 1417 - 283, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e;
        e.layout = c.layout();
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}});
        const auto voce = [&doc](const char *nome) -> const draw::Item * {
            const auto v = rpt::itemsOf(doc, QString::fromLatin1(nome));
            return v.size() == 1 ? v.front() : nullptr;
        };
        const draw::Item *caption = voce("Field305");
        const draw::Item *codice = voce("bcode1");
        const draw::Item *conteggio = voce("Field309");
        const draw::Item *lordi = voce("TotMtPKL");
        ASSERT_TRUE(caption && codice && conteggio && lordi);
        EXPECT_EQ(codice->box.top - caption->box.top, c.sottoIlCodice);
        EXPECT_EQ(conteggio->box.top, caption->box.top);
        EXPECT_EQ(conteggio->box.left - caption->box.left, c.sinistraConteggio);
        EXPECT_EQ(conteggio->align, draw::Align::Center);
        EXPECT_TRUE(lordi->font.bold);
        EXPECT_EQ(caption->font.bold, !c.didascaliaNormale);
        if (c.difettiCentrati) {
            for (const char *n : {"ptot8", "ptot8b", "ptot8c", "ptot8d", "ptot8e"}) {
                const draw::Item *conta = voce(n);
                ASSERT_TRUE(conta) << n;
                EXPECT_EQ(conta->align, draw::Align::Center) << n;
                EXPECT_EQ(conta->box.top, caption->box.top) << n;
            }
        }
    }
}

// A work order whose rows fill the first page: its totals go to a page of
// their own, under its heading again, with the list's totals at the foot.
// The same in the K list, whose rows are taller and whose dye-lot totals
// print.
TEST(PackingListLiscio, PaginaDeiSoliTotaliConLaTestata)
{
    const struct {
        const char *nome;
        std::unique_ptr<ActPLDorvaDorva> (*layout)();
        int pezzi;
    } casi[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }, 41},
        {"K", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLJYpt>()); }, 25},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= c.pezzi; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e;
        e.layout = c.layout();
        const Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(e.t("LBLPEZZA").size(), c.pezzi);
        const QString pagina2 = rpt::dump(doc).section(QStringLiteral("page 2 "), 1);
        EXPECT_FALSE(pagina2.contains(QStringLiteral("[Detail.LBLPEZZA]")));
        EXPECT_TRUE(pagina2.contains(QStringLiteral("[GrpDispoFooter.Field291]")));
        EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
        EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
        EXPECT_EQ(e.t("Field308"), QStringList{QString::number(c.pezzi)});
        EXPECT_EQ(e.t("dtot7"), QStringList{QString::number(c.pezzi)}); // 100 declared, 99 checked each
        EXPECT_EQ(e.t("ptot7b"), QStringList{"1"});
        // The list's totals at the foot of the page: below the middle of it.
        const auto totali = rpt::itemsOf(doc, QStringLiteral("Field305"));
        ASSERT_EQ(totali.size(), 1u);
        EXPECT_GT(totali.front()->box.top, doc.pages.back().paper.height / 2);
    }
}

// A work order whose rows and totals fill the first page: the list's
// totals go alone to a last page with no work-order heading, so the page
// counter does not reach the page count; that page keeps the frame and the
// credit line.
TEST(PackingListLiscio, PaginaDelSoloPiedeDellaLista)
{
    const struct {
        const char *nome;
        std::unique_ptr<ActPLDorvaDorva> (*layout)();
        int pezzi;
        QStringList pagine; // txtPage as printed
    } casi[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }, 16, {"1"}},
        {"K", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLJYpt>()); }, 37, {"1", "2"}},
        {"stabilita con partite", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); },
         11, {" 1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<PezzoFixturePL> pezzi;
        for (int i = 1; i <= c.pezzi; ++i)
            pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e;
        e.layout = c.layout();
        const Document &doc = e.esegui({}, {}, pezzi);
        const int ultima = doc.pageCount() - 1;
        ASSERT_EQ(ultima, c.pagine.size());
        EXPECT_EQ(sezioniDellaPaginaPL(doc, ultima), (QSet<QString>{"PageHeader", "GroupFooter1"}));
        EXPECT_EQ(e.t("txtPage"), c.pagine);
        EXPECT_EQ(e.t("txtPages").value(0), QString::number(doc.pageCount()));
        EXPECT_EQ(e.t("Field308"), QStringList{QString::number(c.pezzi)});
        EXPECT_EQ(e.t("Field309"), QStringList{QString::number(c.pezzi)});
        int cornici = 0;
        bool credito = false;
        for (const draw::Item &it : doc.pages[size_t(ultima)].items) {
            if (it.kind == draw::Item::Kind::RoundRect && it.control.isEmpty())
                ++cornici;
            if (it.kind == draw::Item::Kind::Text && it.angle == 900 && it.text == QLatin1String("Stampato da TarnoZT"))
                credito = true;
        }
        EXPECT_EQ(cornici, 1);
        EXPECT_TRUE(credito);
    }
}

// Every caption of the heading in the five languages and both units:
// those that do not depend on the unit, then the unit's own.
TEST(PackingListLiscio, OgniCaptionDellaTestataPerLinguaEUnita)
{
    const struct {
        const char *controllo;
        const char *testi[5]; // language code 0 (Italian) to 4 (Spanish)
    } caption[] = {
        {"lbldata", {"Data:", "Date", "Date", "Datum", "Data:"}},
        {"lbltesta", {"REPORT FINALE DELL'ISPEZIONE", "INSPECTION SUMMARY REPORT (PACKING LIST)", "Recapitulation du controle (PACKINGLIST)", "KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}},
        {"lbldispo", {"DISPOSIZIONE N°:", "DISPOSITION N°", "DISPOSITION N°", "EINTEILUNG N°", "DISPOSIZIONE N°:"}},
        {"lbltesta1", {"CLIENTE (Client)", "CLIENT (cliente)", "CLIENT (cliente)", "KUNDE (cliente)", "Cliente  (cliente)"}},
        {"lbltesta2", {"Codice (code)", "Code (codice)", "Code (codice)", "Kode (codice)", "Código (codice)"}},
        {"lbltesta3", {"Nome (name):", "Name (nome)", "Nom (nome)", "Name (nome)", "Nombre (nome)"}},
        {"lbltesta4", {"Divisione (division):", "Division (divisione)", "Division (divisione)", "Abteilung (divisione)", "Divisiòn (divisione)"}},
        {"lbltesta33", {"Dispo cliente:", "Dispo cliente:", "Dispo cliente:", "Kunden Auftrag (dispo cli.)", "Dispo cliente:"}},
        {"lbltesta8", {"ARTICOLO", "SUPPLIER (fornitore)", "Fournisseur (fornitore)", "LIEFERANTE (fornitore)", "PROVEDOOR (fornitore)"}},
        {"lbltesta13", {"Art. (art.):", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)", "Art. (Art.)"}},
        {"lbltesta14", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta15", {"Colore (color):", "Color (colore)", "Couleur (colore)", "Farbe (colore)", "Color (colore)"}},
        {"lbltesta17", {"Comp. (fiber content):", "Fiber content (composizione)", "Composition (composizione)", "Zusammensetzung (composizione)", "Composición  (composizione)"}},
        {"lbltesta8b", {"ARTICOLO CLIENTE", "CUSTOMER ARTICLE (articolo cliente)", "Article Client (articolo cliente)", "KUNDE ARTIKEL (art.cliente)", "Artículo del cliente (articolo cliente)"}},
        {"lbltesta11", {"Art. (art.):", "Art. (art.)", "Art. (art.)", "Art. (art.)", "Art. (art.)"}},
        {"lbltesta14b", {"Disegno (pattern):", "Pattern (disegno)", "Des. (disegno)", "Des. (disegno)", "Diseño (disegno)"}},
        {"lbltesta12", {"Colore (color):", "Color (Colore)", "Couleur (Colore)", "Farbe (Colore)", "Color (Colore)"}},
        {"lbltesta34", {"Stagione (season):", "Stagione (season):", "Stagione (season):", "Saison  (stagione)", "Stagione (season):"}},
        {"lbltesta18", {"N.Ordine (p.o. N°)", "VUD (ordine)", "Ordre du client (ordine)", "Kunden Auftrag (ordine)", "Pedido (ordine)"}},
        {"lbltesta32", {"FORNITORE (Supplier):", "SUPPLIER (Fornitore):", "Fournisseur (Fornitore)", "LIEFERANT (fornitore)", "PROVEDOOR (Fornitore):"}},
        {"lbltesta19", {"DDT CONSEGNA (delivery doc.)", "Delivery Doc (ddt)", "Doc de livraison (ddt)", "Liefer-Dokument N° (ddt consegna)", "Documento de Transporte (ddt)"}},
        {"lblINT1", {"N° di controllo (Inspection N°)", "Inspection Piece (N° di controllo)", "N.Rouleau (N° di controllo)", "Stück Nummer (N° di controllo)", "Piezas N. (N° di controllo)"}},
        {"lblINT2", {"Tonalità N° (Shade N°)", "Shade N° (Tonalità N°)", "Tonalité (Tonalità N°)", "Farbpartie Nummer (Tonalità N°)", "Acabado N° (Tonalità N°)"}},
        {"lblINT3", {"N° pezza produttore (Manufacturer Piece N°)", "Manufacturer Piece N° (N° pezza produttore)", "Fournisseur Piece N° (N° pezza produttore)", "Stück N° Lieferant (N° pezza produttore)", "Pieza proveedor N° (N° pezza produttore)"}},
        {"lblINT4", {"Scelta 1°/2°/3° (Quality 1°/2°/3°)", "Quality 1°/2°/3° (Scelta 1°/2°/3°)", "Qualite 1°/2°/3° (Scelta 1°/2°/3°)", "Klassifizierung 1°/2°/3° (Scelta 1°/2°/3°)", "Calidad  1°/2°/3° (Scelta 1°/2°/3°)"}},
        {"lblINT8", {"DIFETTI (FAULTS)", "FAULTS (DIFETTI)", "DEFAUTS (DIFETTI)", "ART UND FEHLER ANZAHL (DIFETTI)", "Defectos  (DIFETTI)"}},
        {"lblINT16", {"P\\l", "L\\p", "P", "K\\p", "P\\p"}},
        {"lblINT17", {"M\\m", "M\\m", "M", "M\\m", "M\\m"}},
        {"lblINT18", {"G\\b", "B\\g", "G", "G\\g", "G\\g"}},
        {"lblINT19", {"C\\c", "C\\c", "C", "D\\c", "C\\c"}},
        {"lblINT9", {"BONIFICI  (ALLOWANCES)", "Allowances (Bonifici)", "Bonification (Bonifici)", "Vergütungen (Bonifici)", "Bonificación (Bonifici)"}},
        {"lblINT11", {"Altezza totale (Overall Widht)", "Overall Width (Altezza totale)", "Laize Totale (Altezza totale)", "Aussenbreite   (Altezza totale)", "Ancho Total (Altezza totale)"}},
        {"lblINT20", {"Dich (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT21", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT12", {"Altezza utile (Cuttable Widht)", "Cuttable Width (Altezza utile)", "Laize sans Lisiere (Altezza utile)", "Nutzbreite (Altezza utile)", "Ancho Real (Altezza utile)"}},
        {"lblINT22", {"Dic. (Dec.)", "Declared (dichiar.) cm", "Declaree (dichiar.) cm", "Soll (dichiar.) cm", "Declarados (dichiar.) cm"}},
        {"lblINT23", {"Risc. (Chk.)", "Checked (riscontr.) cm", "Relevee (riscontr.) cm", "Ist (riscontr.) cm", "Contados (riscontr.) cm"}},
        {"lblINT13", {"Stabilità (Stability)", "Hoffman test (Prova di Hoffman)", "Stabilité (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)", "Hoffman test (Prova di Hoffman)"}},
        {"lblint13b", {"C \\ wa", "WA \\ c", "C \\ c", "K \\ c", "WA \\ c"}},
        {"lblint13c", {"T \\ we", "WE \\t", "T \\t", "S \\t", "WE \\t"}},
        {"lblINT14", {"Grammatura (Weight)", "Weight (Grammatura)", "Poids (Grammatura)", "Gewicht (Grammatura)", "Weight (Grammatura)"}},
        {"lblINT24", {"Dich. (Decl.)", "Declared (dichiar.)", "Declaree (dichiar.)", "Soll (dichiar.)", "Declarados (dichiar.)"}},
        {"lblINT25", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT26", {"Risc. (Check.)", "Checked (riscontr.)", "Relevee (riscontr.)", "Ist (riscontr.)", "Contados (riscontr.)"}},
        {"lblINT15", {"Peso pezza (Piece Weight) KG", "Piece Weight(Peso Pezza) KG", "Poids Piece (Peso Pezza) KG", "Stück Gewicht (Peso Pezza) KG", "Piece Weight(Peso Pezza) KG"}},
    };
    const struct {
        const char *controllo;
        bool yarde;
        const char *testi[5];
    } perUnita[] = {
        {"lblINT5", false, {"Lung. dichiar. (Declared Length mt)", "Declared Length (Lunghezza dichiarata) mt", "Longueur Declaree (Lunghezza dichiarata) mt", "Brutto Masse Lieferant (Lunghezza dichiarata) mt", "Metros declarados  (Lunghezza dichiarata) "}},
        {"lblINT5", true, {"Lung. dichiar. (Declared Length yds)", "Declared Length (Lunghezza dichiarata) yds", "Longueur Declaree (Lunghezza dichiarata) yds", "Brutto Masse Lieferant (Lunghezza dichiarata) yds", "Declared Length (Lunghezza dichiarata) yds"}},
        {"lblINT6", false, {"Lung. riscont. (Checked Lenght mt)", "Checked Length (Lunghezza riscontrata) mt", "Longueur Relevee (Lunghezza riscontrata) mt", "Brutto Masse Dorvalin (Lunghezza riscontrata) mt", "Metros contados  (Lunghezza riscontrata) "}},
        {"lblINT6", true, {"Lung. riscont. (Checked Lenght yds)", "Checked Length (Lunghezza riscontrata) yds", "Longueur Relevee (Lunghezza riscontrata) yds", "Brutto Masse Dorvalin (Lunghezza riscontrata) yds", "Checked Length (Lunghezza riscontrata) yds"}},
        {"lblINT7", false, {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) mt", "Difference (Differenza Lunghezza) mt", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) mt", "Diferencia (Differenza Lunghezza) "}},
        {"lblINT7", true, {"Differenza in  lunghezza   (Lenght Difference)", "Length Difference (Differenza Lunghezza) yds", "Difference (Differenza Lunghezza) yds", "Differenz Brutto Mt Liefer - Brutto Mt Dorvalin (Differenza Lunghezza) yds", "Length Difference (Differenza Lunghezza) yds"}},
        {"lblINT9b", false, {"TOT", "TOT", "TOT", "Gesamt (Tot.) mt", "TOT"}},
        {"lblINT9b", true, {"TOT", "TOT", "TOT", "Gesamt (Tot.) yds", "TOT"}},
        {"lblINT9c", false, {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) mt", "Conc."}},
        {"lblINT9c", true, {"Conc.", "Conc.", "Conc.", "des Lieferantes (Conc.) yds", "Conc."}},
        {"lblINT9d", false, {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) mt", "Rich."}},
        {"lblINT9d", true, {"Rich.", "Rich.", "Rich.", "Zu belasten (Rich.) yds", "Rich."}},
        {"lblINT10", false, {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) mt", "Mts net (Lunghezza netta) mt", "Netto Mt (Lunghezza netta)", "Metros netos  (Lunghezza netta) "}},
        {"lblINT10", true, {"Metri Netti (Net Lenght mt)", "Net Length (Lunghezza netta) yds", "Mts net (Lunghezza netta) yds", "Netto yds (Lunghezza netta)", "Net Length (Lunghezza netta) yds"}},
        {"Field198", false, {"mt", "mt", "mt", "mt", "mt"}},
        {"Field198", true, {"yds", "yds", "yds", "yds", "yds"}},
        {"Field277", false, {"Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt", "Difetti (faults) / 100 mt",
                             "Fehler auf (difetti) 100 mt", "Difetti (faults) / 100 mt"}},
        {"Field277", true, {"Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds",
                            "Difetti (faults) / 100 yds", "Difetti (faults) / 100 yds"}},
    };
    for (int lingua = 0; lingua <= 4; ++lingua) {
        for (bool yarde : {false, true}) {
            SCOPED_TRACE(lingua);
            SCOPED_TRACE(yarde ? "yards" : "metri");
            EsecuzionePL e = esecuzioneLiscioPL();
            OpzioniFixturePL o;
            o.lingua = lingua;
            o.flag2 = yarde ? QStringLiteral("Y") : QStringLiteral("M");
            e.esegui({}, o);
            for (const auto &c : caption)
                EXPECT_EQ(primaRiga(e.t(QString::fromLatin1(c.controllo))), QString::fromUtf8(c.testi[lingua]))
                    << c.controllo;
            for (const auto &c : perUnita) {
                if (c.yarde == yarde) {
                    EXPECT_EQ(primaRiga(e.t(QString::fromLatin1(c.controllo))), QString::fromUtf8(c.testi[lingua]))
                        << c.controllo;
                }
            }
        }
    }
}

// A heading in a language that leaves a caption alone prints the design's,
// not the previous work order's.
TEST(PackingListLiscio, OgniTestataParteDalleCaptionDelDisegno)
{
    EsecuzionePL e = esecuzioneLiscioPL();
    OpzioniFixturePL o;
    o.linguaDispo = {{"2300045", 3}, {"2300046A", 1}};
    e.esegui({}, o);
    EXPECT_EQ(e.t("lblINT9b"), (QStringList{"Gesamt (Tot.) mt", "TOT"}));
    EXPECT_EQ(e.t("lblINT9d"), (QStringList{"Zu belasten (Rich.) mt", "Rich."}));
    EXPECT_EQ(e.t("lblINT1"), (QStringList{"Stück Nummer (N° di controllo)", "Inspection Piece (N° di controllo)"}));
}

// The row's defect total is the sum of its counts only when every count
// reads as a number: a piece without one keeps its stored total (the first
// piece: P 1, no C count, 2 stored), and the rate per 100 follows it.
TEST(PackingListLiscio, TotaleDifettiDellaRiga)
{
    const struct {
        const char *nome;
        std::function<void(ParametriPL &, std::vector<PezzoFixturePL> &)> prepara;
        QString totale, perCento;
    } casi[] = {
        {"conteggi presenti: la loro somma", nullptr, QStringLiteral("1"), QStringLiteral("1")},
        {"conteggio mancante: il totale registrato",
         [](ParametriPL &, std::vector<PezzoFixturePL> &pezzi) { pezzi[0].extra[QStringLiteral("KQ02_NUMDIFS")] = DbValue(); },
         QStringLiteral("2"), QStringLiteral("2")},
        {"difetti generici con un conteggio mancante",
         [](ParametriPL &p, std::vector<PezzoFixturePL> &pezzi) {
             p.chkDifGen.nuova = 1;
             pezzi[0].extra[QStringLiteral("KQ02_NUMDIFM")] = DbValue();
         },
         QStringLiteral("2"), QStringLiteral("2")},
        {"difetti generici", [](ParametriPL &p, std::vector<PezzoFixturePL> &) { p.chkDifGen.nuova = 1; },
         QStringLiteral("3"), QStringLiteral("3")},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneLiscioPL();
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        if (c.prepara)
            c.prepara(e.parametri, pezzi);
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(primaRiga(e.t("lbldato14")), c.totale);
        EXPECT_EQ(primaRiga(e.t("lbldato14b")), c.perCento);
    }
}

// The work order's and the list's weights per square metre average only the
// pieces with a net weight, rounded to a whole gram with halves to the even
// one (an average of 125,5 reads 126, one of 124,5 reads 124).
TEST(PackingListLiscio, PesiMediDelleSolePezzePesate)
{
    const struct {
        const char *nome;
        double peso1, peso2;
        int mtq1, mtq2;
        QString dispo, lista;
    } casi[] = {
        {"125 e 126", 10, 12, 125, 126, u"126"_s, u"126"_s},
        {"124 e 125", 10, 12, 124, 125, u"124"_s, u"124"_s},
        {"una sola pesata", 10, 0, 125, 300, u"125"_s, u"125"_s},
        {"nessuna pesata", 0, 0, 125, 126, QString(), u"0"_s},
    };
    const std::pair<const char *, std::function<std::unique_ptr<ActPLDorvaDorva>()>> layout[] = {
        {"liscio", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLDorvaLiscio>()); }},
        {"stabib", [] { return std::unique_ptr<ActPLDorvaDorva>(std::make_unique<ActPLStabiB>()); }},
    };
    for (const auto &[nomeLayout, crea] : layout)
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(nomeLayout) + ": " + c.nome);
            EsecuzionePL e;
            e.layout = crea();
            e.esegui({}, {},
                     {{"2300045", "B1", 1, 1, 100, 98, 0, 0, 0, 0, 0, 0, c.peso1, c.mtq1, 200},
                      {"2300045", "B1", 2, 1, 100, 98, 0, 0, 0, 0, 0, 0, c.peso2, c.mtq2, 200}});
            EXPECT_EQ(e.t("Field313").value(0), c.dispo);
            EXPECT_EQ(e.t("Field315"), QStringList{c.lista});
        }
}

// A dye lot with more than three grades enlarges the grade block; in the
// standard, stability, notes, "standard + note", commercial and
// per-customer mother-piece lists the next dye lot keeps the grown ones.
// With its fourth grade at half a metre every list lists it but keeps the
// footer's own height, which grows by grades of a whole metre.
TEST(PackingListDorva, AltezzeDelBagnoDopoUnBagnoDiQuattroScelte)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        int lista, etichette, piede, piedeMezzoMetro;
    } casi[] = {
        {"standard", [] { return std::make_unique<ActPLDorvaDorva>(); }, 708, 708, 910, 720},
        {"stabilita", [] { return std::make_unique<ActPLStabi>(); }, 708, 708, 910, 720},
        {"stabilita con partite", [] { return std::make_unique<ActPLStabiB>(); }, 708, 708, 910, 720},
        {"note", [] { return std::make_unique<ActPLDorvaNote>(); }, 708, 708, 910, 720},
        {"standard + note", [] { return std::make_unique<ActPLDorvaN>(); }, 708, 708, 910, 735},
        {"commerciale", [] { return std::make_unique<ActPLDorvaComm>(); }, 708, 708, 910, 720},
        {"per cliente della pezza madre", [] { return std::make_unique<ActPLSVN>(); }, 708, 708, 910, 720},
    };
    for (const double quarta : {10.0, 0.5})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(quarta));
            std::vector<PezzoFixturePL> pezzi;
            for (int g = 1; g <= 4; ++g)
                pezzi.push_back({"2300045", "B1", g, g, 10, g == 4 ? quarta : 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            pezzi.push_back({"2300045", "B2", 5, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            EsecuzionePL e;
            e.layout = c.layout();
            e.layout->setText(QStringLiteral("lblscpers"), QStringLiteral("PERS"));
            e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("txttotqi").value(0), "t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\r");
            EXPECT_EQ(e.t("txttotqi").value(1), "t.bgn.q1\r");
            EXPECT_EQ(e.layout->get(QStringLiteral("txtTOTQ")).rect.height, c.lista);
            EXPECT_EQ(e.layout->get(QStringLiteral("txttotqi")).rect.height, c.etichette);
            EXPECT_EQ(e.layout->sectionNamed(QStringLiteral("grpBagnoFooter")).height,
                      quarta < 1 ? c.piedeMezzoMetro : c.piede);
        }
}

// In yards a row's empty declared length or allowance goes through the
// conversion like any length and reads 0: the piece nets its gross (98 m =
// 107,22 yd) and, without a declared length, shows no difference. The
// stability list's allowance is hidden, its net shows it all the same. In
// metres the K list nets a piece without an allowance (and without a stored
// net) at its gross, where the plain list keeps what the piece stored. A
// piece without points rates 0 per 100 metres in the K and lot-total
// stability lists; the plain list leaves the rate empty. A defect count
// that cannot be read leaves the Braskelli and WJ rows their stored total.
TEST(PackingListDorva, ValoriVuotiDellaRiga)
{
    const struct {
        const char *nome;
        std::function<std::unique_ptr<ActPLDorvaDorva>()> layout;
        const char *unita;
        QStringList colonne;
        std::map<QString, QStringList> testi;
        const char *punti = nullptr;
    } casi[] = {
        {"K: bonifico vuoto in yarde", [] { return std::make_unique<ActPLJYpt>(); }, "Y",
         {"KQ02_BONIFICO", "KQ02_BONCONC"},
         {{"lbldato15", {"0,00"}}, {"lbldato16", {"0"}}, {"lbldato17", {"0"}}, {"lbldato18", {"107,22"}}}},
        {"K: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLJYpt>(); }, "Y", {"KQ02_MT_DICHIAR"},
         {{"lbldato6", {"0", "0"}}}},
        {"K: bonifico e netti vuoti in metri", [] { return std::make_unique<ActPLJYpt>(); }, "M",
         {"KQ02_BONIFICO", "KQ02_MT_NETTI"}, {{"lbldato18", {"98", "50"}}}},
        {"liscio: bonifico vuoto in yarde", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "Y",
         {"KQ02_BONIFICO", "KQ02_BONCONC"},
         {{"lbldato15", {"0,00"}}, {"lbldato16", {"0"}}, {"lbldato17", {"0"}}, {"lbldato18", {"107,22"}}}},
        {"liscio: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}}},
        {"liscio: bonifico e netti vuoti in metri", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "M",
         {"KQ02_BONIFICO", "KQ02_MT_NETTI"}, {{"lbldato18", {}}}},
        {"stabilita per partita: bonifico vuoto in yarde", [] { return std::make_unique<ActPLStabiB>(); }, "Y",
         {"KQ02_BONIFICO"}, {{"lbldato18", {"107,22"}}}},
        {"stabilita per partita: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLStabiB>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}}},
        {"Braskelli: bonifico vuoto in yarde", [] { return std::make_unique<ActPLBrasko>(); }, "Y", {"KQ02_BONIFICO"},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato17", {"0", "0"}}}},
        {"Braskelli: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLBrasko>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}, {"lbldato8", {}}}},
        {"WJ: bonifico vuoto in yarde", [] { return std::make_unique<ActPLDorvaDorvaWJ>(); }, "Y",
         {"KQ02_BONIFICO", "KQ02_BONCONC"},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato16", {"0"}}, {"lbldato17", {"0"}}, {"lbldato18", {"107,22"}}}},
        {"WJ: dichiarati vuoti in yarde", [] { return std::make_unique<ActPLDorvaDorvaWJ>(); }, "Y",
         {"KQ02_MT_DICHIAR"}, {{"lbldato6", {"0", "0"}}, {"lbldato8", {}}}},
        {"Braskelli: conteggio vuoto", [] { return std::make_unique<ActPLBrasko>(); }, "M", {"KQ02_NUMDIFP"},
         {{"lbldato14", {"2", "0", "1", "4"}}}},
        {"WJ: conteggio vuoto", [] { return std::make_unique<ActPLDorvaDorvaWJ>(); }, "M", {"KQ02_NUMDIFP"},
         {{"lbldato14", {"2", "0", "1", "4"}}}},
        {"K: pezza senza punti", [] { return std::make_unique<ActPLJYpt>(); }, "M", {}, {{"lbldato14b", {"0", "0"}}},
         "PUNTI"},
        {"liscio: pezza senza punti", [] { return std::make_unique<ActPLDorvaLiscio>(); }, "M", {},
         {{"lbldato14b", {}}}, "PUNTI"},
        {"stabilita per partita: pezza senza punti", [] { return std::make_unique<ActPLStabiB>(); }, "M", {},
         {{"lbldato14b", {"0", "0"}}}, "PUNTI"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e(3);
        e.layout = c.layout();
        if (c.punti) {
            ASSERT_TRUE(e.layout->trySet(QStringLiteral("lblpt"), QStringLiteral("Caption"), QString::fromLatin1(c.punti)));
        }
        OpzioniFixturePL o;
        o.flag2 = QString::fromLatin1(c.unita);
        for (const QString &colonna : c.colonne)
            o.extra[colonna] = DbValue();
        e.esegui({}, o);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(attesi.isEmpty() ? e.t(controllo) : e.t(controllo).mid(0, attesi.size()), attesi)
                << controllo.toStdString();
    }
}

// A list whose date cannot be read has no portal name: never the name an
// earlier list left.
TEST(PackingListDorva, SenzaDataNessunNomePortale)
{
    for (bool liscio : {false, true}) {
        EsecuzionePL e = liscio ? esecuzioneLiscioPL() : EsecuzionePL();
        e.parametri.txtPdfPortale = QStringLiteral("/portale/PKL2023-000044.pdf");
        OpzioniFixturePL o;
        o.dataTesto = QStringLiteral("31/02/2023");
        e.esegui({{"Portale/PKL", "/portale/PKL"}}, o);
        EXPECT_EQ(e.parametri.txtPdfPortale, QString()) << liscio;
    }
}

} // namespace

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
