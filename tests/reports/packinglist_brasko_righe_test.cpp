// The Braskelli list's rows and switches: the WJ rows' heights, hidden headings,
// the runner's switches, the row's values, the piece identity, pages and notes.
#include "reports/packinglistbraskotest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistbraskotest;

TEST(PackingListBrasko, AltezzeInferioriSoloNelleRigheWJ)
{
    for (bool brasko : {false, true}) {
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        e.parametri.chkAltInf.nuova = 1;
        OpzioniFixturePL o;
        o.altezzaUtile = qint64(152);
        o.altezzaDichiarata = qint64(150);
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbldato22").value(0), brasko ? "152" : "150") << brasko;
    }
    // A measured width kept by an older save with a point for the comma is
    // its centimetres: 148.5 stays under the declared 150.
    const struct {
        const char *misurata;
        const char *atteso;
    } casi[] = {{"148.5", "148.5"}, {"152.5", "150"}, {"148,5", "148,5"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.misurata);
        EsecuzionePL e = esecuzioneWJPL();
        e.parametri.chkAltInf.nuova = 1;
        OpzioniFixturePL o;
        o.altezzaUtile = QString::fromLatin1(c.misurata);
        o.altezzaDichiarata = qint64(150);
        e.esegui({}, o, pezziBraskoPL());
        EXPECT_EQ(e.t("lbldato22").value(0), QString::fromLatin1(c.atteso));
    }
}

// A hidden heading hides its totals; the checked length's work-order total
// goes with the list and dye-lot ones. Gross less commercial metres still
// print when only the lengths they come from are hidden; under the allowance
// columns the "Bonifici" box hides (their headings, rows and dye-lot
// allowance, as the runner does), the gross less commercial metres and the
// allowance in per cent go too, at every level, each with its own heading.
// The stability test's values go with its headings ("Hoffaman test"), in
// both lists.
TEST(PackingListBrasko, IntestazioniNascosteNascondonoITotali)
{
    const struct {
        const char *nome;
        std::vector<const char *> nascosti;
        std::vector<const char *> vuoti;
        std::map<QString, QStringList> stampati;
        bool wj = false;
    } casi[] = {
        {"lunghezze lorde e nette",
         {"lblINT6", "lblINT10"},
         {"Tot6", "dtot6", "TotMtPKL", "Tot10", "dtot10", "ptot10"},
         {{u"totcd"_s, {"5,50", "4,00"}}, {u"totct"_s, {"9,50"}}, {u"pbb"_s, {"1,01", "1,67", "1,05"}}}},
        {"bonifici",
         {"lblINT9", "lblINT9b", "lblINT9c", "lblINT9d", "Tot9", "FldPerBon", "lbldato15", "lbldato16", "lbldato17"},
         {"Tot9", "dtot9", "ptot9", "totcb", "totcd", "totct", "pbb", "flbmbon", "flbmbonp"},
         {{u"Tot10"_s, {"145", "27,5", "186"}}, {u"dtot10"_s, {"172,5", "186"}}}},
        {"solo la percentuale del bonifico",
         {"lblINT9d"},
         {"pbb", "flbmbon", "flbmbonp"},
         {{u"totcb"_s, {"3,00", "2,50", "4,00"}}, {u"totcd"_s, {"5,50", "4,00"}}, {u"totct"_s, {"9,50"}}}},
        {"prova di Hoffman",
         {"lblINT13", "lblint13b", "lblint13c"},
         {"Field307", "lbldato23b"},
         {{u"lbldato22"_s, {"140", "140", "140", "140"}}}},
        {"prova di Hoffman nella lista WJ",
         {"lblINT13", "lblint13b", "lblint13c"},
         {"Field307", "lbldato23b"},
         {{u"lbldato22"_s, {"140", "140", "140", "140"}}},
         true},
        {"prova di Hoffman stampata", {}, {}, {{u"Field307"_s, {"-2", "-2", "-2", "-2"}}, {u"lbldato23b"_s, {"1", "1", "1", "1"}}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = c.wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
        for (const char *h : c.nascosti)
            ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(h), u"Visible"_s, false));
        OpzioniFixturePL o;
        o.altezzaUtile = qint64(140);
        o.extra = {{u"KQ02_HOFFTC"_s, DbValue(u"-2"_s)}, {u"KQ02_HOFFTT"_s, DbValue(u"1"_s)}};
        e.esegui({}, o, pezziBraskoPL());
        for (const char *v : c.vuoti)
            EXPECT_TRUE(e.t(QString::fromLatin1(v)).isEmpty()) << v;
        for (const auto &[controllo, attesi] : c.stampati)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

struct CasoInterruttoreBraskoPL {
    const char *nome;
    std::map<QString, QString> interruttori;
    int lingua;
    std::map<QString, QStringList> testi;
    QStringList assenti;
    std::map<QString, QString> impostazioni = {};
    std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara = nullptr;
    int tab = 2;
};

TEST(PackingListBrasko, InterruttoriDelRunner)
{
    const CasoInterruttoreBraskoPL casi[] = {
        {"punti al metro quadro", {{"lblpt", "PUNTIQ"}}, 0,
         {{"lblINT8", {"PUNTI (points)"}}}, {"lbldato10", "lbldato13", "lblINT16", "Tot8", "dtot8e", "ptot8e"}},
        {"punti in inglese", {{"lblpt", "PUNTI"}}, 1, {{"lblINT8", {"FAULTS (DIFETTI)"}}}, {"lbldato10", "lblINT19"}},
        {"partita Varnelli in spagnolo", {{"lblGRAVL", "Varnelli"}}, 4,
         {{"lblINT3", {"Partita"}}, {"lbldato4", {"05C307B1"}}}, {}},
        {"partita Varnelli in francese", {{"lblGRAVL", "Varnelli"}}, 2,
         {{"lblINT3", {"Fournisseur Piece N° (N° pezza produttore)"}}}, {}},
        {"scelte proprie in inglese", {{"lblscpers", "PERS"}}, 1,
         {{"txttotqi", {"t.bgn.q1\rt.bgn.q2\r"}}, {"Field262", {"Tot.Bagno"}},
          {"txttotqti", {"T.Sh.q1\rT.Sh.q2\rT.Sh.q3"}}, {"Field276", {"Tot.Quality"}}},
         {}},
        // The customer's own grades keep the Italian lines in German, as in
        // French.
        {"scelte proprie in tedesco", {{"lblscpers", "PERS"}}, 3,
         {{"txttotqti", {"Q1\rQ2\rScarto"}}, {"Field276", {"Tot.Scelta"}}, {"Field262", {"Tot.Bagno"}}}, {}},
        // The washing stability takes the season's place in every language,
        // the German caption included.
        {"stabilita al lavaggio in tedesco", {}, 3,
         {{"lbltesta34", {"Stabilità al lavaggio:", "Stabilità al lavaggio:"}}, {"Field320", {"4 / 5"}}}, {},
         {{"PL/PL", "WJ"}}},
        {"lista senza data", {}, 0, {{"fldDATA", {"02/05/2024", "02/05/2024"}}}, {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.data = QDate(); }},
        // On a tab that prints no list the consignee stays hidden and the
        // new list's unit counts.
        {"fuori dalle schede di stampa", {}, 0, {{"lbldato7", {"107,22"}}}, {"fldDest", "fldDest2"}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkPDest = {1, 1};
             p.cmbyarde = {2, 1};
             o.destinazione = QStringLiteral("Magazzino Nord");
         },
         1},
        {"unita del lavoro in minuscolo", {}, 0,
         {{"lbldato7", {"98,00"}}, {"lblINT5", {"Lung. dichiar. (Declared Length mt)"}}}, {}, {},
         [](ParametriPL &, OpzioniFixturePL &o) { o.flag2 = QStringLiteral("y"); }},
        // The list's language decides for every work order, whatever each
        // customer's.
        {"lingua della lista per ogni dispo", {}, 0,
         {{"lbltesta8", {"Fournisseur (fornitore)", "Fournisseur (fornitore)"}}}, {}, {},
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.cmbLingua = {3, 0};
             o.linguaDispo = {{"2300045", 1}, {"2300046A", 3}};
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneBraskoPL(c.tab);
        for (const auto &[controllo, testo] : c.interruttori)
            ASSERT_TRUE(e.layout->trySet(controllo, u"Text"_s, testo));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        if (c.prepara)
            c.prepara(e.parametri, o);
        e.esegui(c.impostazioni, o, pezziBraskoPL());
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        for (const QString &controllo : c.assenti)
            EXPECT_TRUE(e.t(controllo).isEmpty()) << controllo.toStdString();
    }
}

struct CasoRigaBraskoPL {
    const char *nome;
    std::map<QString, QString> impostazioni;
    std::function<void(EsecuzionePL &, OpzioniFixturePL &)> prepara;
    std::map<QString, QStringList> testi; // control -> the rows' texts
};

// The row's own values. Pieces: declared 100 gross 98 commercial 95 (counts
// 2, 1, 0, 0, 4 general defects, supplier's measure 123), declared 300 gross
// 301,5 commercial 300, nothing declared gross 98 and no commercial metres;
// the work order dated 5 October 2024, dye lot 12.
TEST(PackingListBrasko, ValoriDellaRiga)
{
    const CasoRigaBraskoPL casi[] = {
        {"differenza dichiarati meno lordi", {}, nullptr,
         {{"lbldato8", {"2", "-1,5"}}, {"lbldato9", {"2", "-0,5"}}, {"lbldato14", {"3", "0", "0"}}}},
        {"differenza invertita", {{"PL/DIFMT", "INV"}}, nullptr,
         {{"lbldato8", {"-2", "1,5"}}, {"lbldato9", {"-2", "0,5"}}}},
        // In yards the difference is of the converted lengths, the
        // percentage of those.
        {"differenza in yarde", {}, [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.cmbyarde.nuova = 2; },
         {{"lbldato7", {"107,22", "329,87", "107,22"}}, {"lbldato8", {"2,19", "-1,64"}}, {"lbldato9", {"2", "-0,5"}}}},
        // Gross less commercial metres only for a piece that carries both:
        // without its commercial metres, or its gross ones, there is no
        // difference to print (not the other length taken against 0).
        {"lordi meno commerciali", {}, nullptr, {{"lbldato16", {"3,00", "1,50"}}, {"lbldato18", {"95", "300"}}}},
        {"lordi meno commerciali in yarde", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.cmbyarde.nuova = 2; },
         {{"lbldato16", {"3,28", "1,64"}}, {"lbldato18", {"103,94", "328,23"}}}},
        {"senza metri lordi", {},
         [](EsecuzionePL &, OpzioniFixturePL &o) { o.extra[u"KQ02_MT_LORDI"_s] = DbValue(); },
         {{"lbldato16", {}}}},
        {"difetti generici dal lato davanti", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.chkDifGen.nuova = 1; },
         {{"lbldato14", {"7", "0", "0"}}}},
        {"difetti generici solo sull'altro lato", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.chkDifGen.ristampa = 1; },
         {{"lbldato14", {"3", "0", "0"}}}},
        {"punti come registrati", {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkDifGen.nuova = 1;
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
             o.punti = QStringLiteral("P30");
         },
         {{"lbldato14", {"P30", "P30", "P30"}}}},
        // October is L; a three-digit measure keeps its last two digits.
        {"partita Varnelli", {},
         [](EsecuzionePL &e, OpzioniFixturePL &) {
             ASSERT_TRUE(e.layout->trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s));
         },
         {{"lbldato4", {"05L42312", "05L40712", "05L40712"}}}},
    };
    std::vector<PezzoFixturePL> pezzi = {
        {"2300123", "12", 5, 1, 100, 98, 2, 1, 0, 0, 4, 1, 0, 0, 0},
        {"2300123", "12", 6, 1, 300, 301.5, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"2300123", "12", 7, 1, 0, 98, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    };
    pezzi[0].extra = {{u"KQ02_RP1"_s, DbValue(u"123"_s)}};
    pezzi[0].commerciali = 95;
    pezzi[1].commerciali = 300;
    pezzi[2].extra = {{u"KQ02_MTCOMME"_s, DbValue()}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneBraskoPL();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_DATA"_s, DbValue(QDateTime(QDate(2024, 10, 5), QTime()))}};
        if (c.prepara)
            c.prepara(e, o);
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
    }
}

// The piece's identity in both lists: the global number to nine digits with
// the global setting or the customer's own numbering (a longer one by its
// last nine), else the work order's progressive without the year and its
// leading zeros, its letter kept.
TEST(PackingListBrasko, IdentitaDellaPezza)
{
    const struct {
        bool wj;
        const char *idPezza;
        const char *numerazione;
        QStringList attesi;
        const char *dispo = nullptr; // every piece's work order
        qint64 globale = 0;          // every piece's global number
    } casi[] = {
        {false, "generale", "", {"000000881", "000000882", "000000883", "000000884"}},
        {true, "generale", "", {"000000881", "000000882", "000000883", "000000884"}},
        {false, "", "C", {"000000881", "000000882", "000000883", "000000884"}},
        {false, "Generale", "", {"45-1", "45-2", "45-3", "46A-1"}},
        {false, "", "", {"0-1", "0-2", "0-3", "0-1"}, "2300000"},
        {false, "", "", {"123A-1", "123A-2", "123A-3", "123A-1"}, "2300123A"},
        {true, "generale", "", {"234567891", "234567891", "234567891", "234567891"}, nullptr, 1234567891},
        {false, "", "C", {"234567891", "234567891", "234567891", "234567891"}, nullptr, 1234567891},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.idPezza) + "/" + c.numerazione + (c.wj ? " WJ" : ""));
        EsecuzionePL e = c.wj ? esecuzioneWJPL() : esecuzioneBraskoPL();
        const QString numerazione = QString::fromLatin1(c.numerazione);
        e.ritocca = [numerazione](ServiziPL &s) {
            s.numerazioneCliente = [numerazione](const QString &) { return numerazione; };
        };
        std::vector<PezzoFixturePL> pezzi = pezziBraskoPL();
        for (PezzoFixturePL &p : pezzi) {
            if (c.dispo)
                p.dispo = QString::fromLatin1(c.dispo);
            if (c.globale)
                p.extra[u"KQ02_NUM_PEZZA"_s] = DbValue(c.globale);
        }
        e.esegui({{"Zerirad/IdPezza", c.idPezza}}, {}, pezzi);
        EXPECT_EQ(e.t("LBLPEZZA"), c.attesi);
    }
}

// A dye lot with more than three of the customer's own grades enlarges the
// grade block; the next dye lot has the designed heights again.
TEST(PackingListBrasko, AltezzeDelBagnoRidateAOgniBagno)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int g = 1; g <= 4; ++g)
        pezzi.push_back({"2300045", "B1", g, g, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi.push_back({"2300045", "B2", 5, 1, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EsecuzionePL e = esecuzioneBraskoPL();
    e.layout->setText(u"lblscpers"_s, u"PERS"_s);
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("txttotqi").value(0), "t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\r");
    EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 567);
    EXPECT_EQ(e.layout->get(u"txttotqi"_s).rect.height, 509);
    EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 720);
}

// A work order whose rows (each with its comment line) fill the first page:
// its totals go to a page of their own under its heading again, the list's
// totals at the foot of that page; the page counter runs on.
TEST(PackingListBrasko, PaginaDeiSoliTotaliConLaTestata)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 20; ++i)
        pezzi.push_back({"2300045", "B1", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, u"Nota"_s});
    EsecuzionePL e = esecuzioneBraskoPL();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 2);
    const QString dump = rpt::dump(doc);
    const QString pagina2 = dump.section(u"page 2 "_s, 1);
    EXPECT_FALSE(pagina2.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GrpDispoFooter.Field291]"_s));
    EXPECT_TRUE(pagina2.contains(u"[GroupFooter1.Field305]"_s));
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045"}));
    EXPECT_EQ(e.t("LBLPEZZA").size(), 20);
    EXPECT_EQ(e.t("Field308"), QStringList{QString::number(20)});
    EXPECT_EQ(e.t("dtot7"), QStringList{QString::number(20)}); // one metre short each
    EXPECT_EQ(e.t("totcd"), QStringList{u"0,00"_s});
}

// The work order's packing-list note prints on a line of its own under the
// work order's totals, in both lists.
TEST(PackingListBrasko, NotaDellaDispo)
{
    for (bool brasko : {true, false}) {
        SCOPED_TRACE(brasko ? "Brasko" : "WJ");
        EsecuzionePL e = brasko ? esecuzioneBraskoPL() : esecuzioneWJPL();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_NOTEPL"_s, DbValue(u"Consegnare entro venerdi"_s)}};
        const QString dump = rpt::dump(e.esegui({}, o, pezziBraskoPL()));
        const QRegularExpression nota(
            uR"(^  Text 340,\d+ 15024x\d+ Tahoma 7 "Consegnare entro venerdi" \[GroupFooter2\.KQ01_NOTEPL\]$)"_s,
            QRegularExpression::MultilineOption);
        EXPECT_EQ(dump.count(nota), 2);
    }
}

} // namespace
} // namespace tz
