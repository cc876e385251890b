// The piece row of the lists with notes and by customer piece: its rules, the
// row and footer switches, the grade blocks, the heading's switches, its figures.
#include "reports/packinglistnotetest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistnotetest;

struct CasoRigaNote {
    const char *nome;
    std::map<QString, QString> impostazioni;
    std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
    std::map<QString, QStringList> note, madre; // control -> its first texts
    QString punti = {};                        // caption of lblpt
};

TEST(PackingListNote, RigaDellaPezza)
{
    const CasoRigaNote casi[] = {
        {"pezza generale a nove cifre", {{"Zerirad/IdPezza", "generale"}}, nullptr,
         {{"LBLPEZZA", {"000000881", "000000882"}}}, {{"LBLPEZZA", {"000000881"}}}},
        {"pezza Generale non conta", {{"Zerirad/IdPezza", "Generale"}}, nullptr, {{"LBLPEZZA", {"45-1"}}},
         {{"LBLPEZZA", {"45-1"}}}},
        {"disposizione con la lettera", {}, nullptr, {{"LBLPEZZA", {"45-1", "45-2", "45-3", "46A-1"}}},
         {{"LBLPEZZA", {"45-1", "45-2", "45-3", "46A-1"}}}},
        {"pezza cliente di 25 caratteri", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s;
         },
         {{"lbldato4", {"PQRSTUVWXY"}}}, {{"lbldato4", {"ABCDEFGHIJKLMNOPQRSTUVWXY"}}}},
        {"pezza cliente di 20 caratteri", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRST"_s;
         },
         {{"lbldato4", {"KLMNOPQRST"}}}, {{"lbldato4", {"ABCDEFGHIJKLMNOPQRST"}}}},
        {"pezza cliente di 19 caratteri", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.pezzaCliente = u"ABCDEFGHIJKLMNOPQRS"_s;
         },
         {{"lbldato4", {"ABCDEFGHIJKLMNOPQRS"}}}, {{"lbldato4", {"ABCDEFGHIJKLMNOPQRS"}}}},
        // 98 m = 107,22 yd; the zeroed allowances of the grade-1 piece (the
        // allowance column's format shows two decimals either way).
        {"scelta 1 senza bonifico in yarde", {}, [](ParametriPL &p, OpzioniFixturePL &o) {
             p.nobon1sc.nuova = 1;
             o.flag2 = u"Y"_s;
         },
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato16", {"0"}}, {"lbldato18", {"107,22"}}},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato16", {"0,00"}}, {"lbldato18", {"107,22"}}}},
        // In yards an empty allowance converts to 0: the piece nets its
        // gross, 98 m = 107,22 yd.
        {"bonifico vuoto in yarde", {}, [](ParametriPL &, OpzioniFixturePL &o) {
             o.flag2 = u"Y"_s;
             o.extra[u"KQ02_BONIFICO"_s] = DbValue();
         },
         {{"lbldato17", {"0", "0"}}, {"lbldato18", {"107,22"}}}, {{"lbldato17", {"0", "0"}}, {"lbldato18", {"107,22"}}}},
        {"scelta 1 senza bonifico in metri", {}, [](ParametriPL &p, OpzioniFixturePL &) { p.nobon1sc.nuova = 1; },
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato18", {"98"}}, {"lbldato14", {"0", "2"}}},
         {{"lbldato15", {"0,00", "0,00"}}, {"lbldato18", {"98"}}, {"lbldato14", {"0", "2"}}}},
        // The grade-1 piece's counts are zeroed, not its general defects
        // nor its points: the row total prints those.
        {"scelta 1 senza bonifico con i difetti generici", {}, [](ParametriPL &p, OpzioniFixturePL &) {
             p.nobon1sc.nuova = 1;
             p.chkDifGen.nuova = 1;
         },
         {{"lbldato14", {"2", "2"}}}, {{"lbldato14", {"2", "2"}}}},
        {"scelta 1 senza bonifico a punti", {}, [](ParametriPL &p, OpzioniFixturePL &o) {
             p.nobon1sc.nuova = 1;
             o.punti = qint64(12);
         },
         {{"lbldato14", {"12", "12"}}}, {{"lbldato14", {"12", "12"}}}, "PUNTI"},
        {"note nella lingua della disposizione", {}, [](ParametriPL &, OpzioniFixturePL &o) { o.lingua = 1; },
         {{"fldNote", {"Controllata stain "}}}, {{"fldNote", {"Controllata stain "}}}},
        // 12 points on 98 m: 12 per 100 m; a piece without points: 0.
        {"punti della pezza", {}, [](ParametriPL &, OpzioniFixturePL &o) { o.punti = qint64(12); },
         {{"lbldato14", {"12"}}, {"lbldato14b", {"12"}}}, {{"lbldato14", {"12"}}, {"lbldato14b", {"12"}}}, "PUNTI"},
        {"pezza senza punti", {}, nullptr, {{"lbldato14b", {"0"}}}, {{"lbldato14b", {"0"}}}, "PUNTI"},
    };
    for (const auto &c : casi)
        for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre}) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo);
            e.ritocca = descrizioniFixture;
            if (!c.punti.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
            }
            OpzioniFixturePL o;
            if (c.prepara)
                c.prepara(e.parametri, o);
            e.esegui(c.impostazioni, o, pezziNotePL());
            for (const auto &[controllo, attesi] : tipo == TipoPL::Note ? c.note : c.madre)
                EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        }
}

// The row and footer switches by the side in front: general defects
// (fixture: 2, 0, 1 general defects on the first work order's pieces, 4 on
// the second's), the length difference turned round, lower widths.
TEST(PackingListNote, InterruttoriDellaRigaEDeiPiedi)
{
    struct Caso {
        const char *nome;
        int tab;
        std::function<void(ParametriPL &, OpzioniFixturePL &)> prepara;
        std::map<QString, QString> impostazioni;
        std::map<QString, QStringList> attesi; // control -> its first texts
    };
    const Caso casi[] = {
        {"difetti generici dal lato davanti",
         2,
         [](ParametriPL &p, OpzioniFixturePL &) {
             p.chkDifGen = {1, 0};
         },
         {},
         {{"lbldato14", {"3", "2", "4"}}, {"dtot8e", {"9", "6"}}, {"ptot8e", {"15"}}}},
        {"difetti generici dalla ristampa",
         3,
         [](ParametriPL &p, OpzioniFixturePL &) {
             p.chkDifGen = {0, 1};
         },
         {},
         {{"lbldato14", {"3"}}, {"dtot8e", {"9", "6"}}, {"ptot8e", {"15"}}}},
        {"difetti generici spuntati sull'altro lato",
         3,
         [](ParametriPL &p, OpzioniFixturePL &) {
             p.chkDifGen = {1, 0};
         },
         {},
         {{"lbldato14", {"1"}}, {"dtot8e", {"6", "2"}}, {"ptot8e", {"8"}}}},
        {"scheda dei filtri: nessun interruttore",
         0,
         [](ParametriPL &p, OpzioniFixturePL &) {
             p.chkDifGen = {1, 1};
             p.nobon1sc = {1, 1};
         },
         {},
         {{"lbldato15", {"1,50"}}, {"dtot8e", {"6", "2"}}}},
        {"differenza invertita",
         2,
         nullptr,
         {{"PL/DIFMT", "INV"}},
         {{"lbldato8", {"-2"}}, {"lbldato9", {"-2"}}, {"dtot7", {"28", "-10"}}, {"ptot7", {"18"}}}},
        {"differenza INV solo in maiuscolo",
         2,
         nullptr,
         {{"PL/DIFMT", "inv"}},
         {{"lbldato8", {"2"}}, {"ptot7", {"-18"}}}},
        // No piece declares its length: the work order's declared total is
        // its loaded metres (300), the list's stays 0 with no difference,
        // which in yards prints the converted empty text, 0.
        {"senza metri dichiarati",
         2,
         [](ParametriPL &, OpzioniFixturePL &o) { o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue(Amount()); },
         {},
         {{"dtot5", {"300", "300"}}, {"dtot7", {"122", "110"}}, {"dtot7b", {"40,67", "36,67"}}, {"ptot5", {"0"}}}},
        {"senza metri dichiarati in yarde",
         2,
         [](ParametriPL &, OpzioniFixturePL &o) {
             o.extra[u"KQ02_MT_DICHIAR"_s] = DbValue(Amount());
             o.flag2 = u"Y"_s;
         },
         {},
         {{"dtot5", {"328,23", "328,23"}}, {"dtot7", {"133,48", "120,35"}}, {"ptot7", {}}}},
        {"altezze inferiori",
         2,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(152);
             o.altezzaDichiarata = qint64(150);
         },
         {},
         {{"lbldato22", {"150"}}}},
        {"altezze inferiori dall'altro lato",
         3,
         [](ParametriPL &p, OpzioniFixturePL &o) {
             p.chkAltInf.nuova = 1;
             o.altezzaUtile = qint64(148);
             o.altezzaDichiarata = qint64(150);
         },
         {},
         {{"lbldato22", {"148"}}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            OpzioniFixturePL o;
            if (c.prepara)
                c.prepara(e.parametri, o);
            e.esegui(c.impostazioni, o, pezziNotePL());
            for (const auto &[controllo, attesi] : c.attesi)
                EXPECT_EQ(e.t(controllo).mid(0, attesi.size()), attesi) << controllo.toStdString();
        }
}

// The grade blocks: Spanish names its grades in Italian, the scrap line is
// in the work order's unit, the grade listing names its lines in English by
// the three standard grades and nets grade 1's gross under "sc.1 = bon.0".
TEST(PackingListNote, BlocchiDelleScelte)
{
    std::vector<PezzoFixturePL> pezzi = pezziNotePL();
    pezzi.insert(pezzi.begin() + 3, {"2300045", "B2", 9001, 1, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, u"Controllata *A01"_s});
    struct Caso {
        const char *nome;
        int lingua;
        QString flag2, scelte;
        int nobon;
        QString field262, txttotqi, field276, txttotqti, txttotqt, txttotqtn;
    };
    const Caso casi[] = {
        {"spagnolo", 4, "M", "", 0, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3", "Tot.Scelta",
         "Q 1 \rQ 2 \rQ 3\rScarto", "128,00|50,00|0,00|50,00", "126,00|50,00|0,00"},
        {"scarto in yarde", 0, "Y", "", 0, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\rt.bgn.q3", "Tot.Scelta",
         "Q 1 \rQ 2 \rQ 3\rScarto", "140,04|54,70|0,00|54,70", "137,86|54,70|0,00"},
        {"elenco in inglese", 1, "M", "PERS", 0, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\r", "Tot.Quality",
         "T.Sh.q1\rT.Sh.q2\rT.Sh.q3", "128,00|50,00|50,00", "126,00|50,00|"},
        {"elenco con scelta 1 senza bonifico", 0, "M", "PERS", 1, "Tot.Bagno", "t.bgn.q1\rt.bgn.q2\r", "Tot.Scelta",
         "Q1\rQ2\rScarto", "128,00|50,00|50,00", "128,00|50,00|"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        if (!c.scelte.isEmpty()) {
            ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, c.scelte));
        }
        e.parametri.nobon1sc.nuova = c.nobon;
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = c.flag2;
        e.esegui({}, o, pezzi);
        auto righe = [](const QString &t) {
            QStringList l = t.split(u'\r');
            for (QString &r : l)
                r = r.trimmed();
            return l.join(u'|');
        };
        EXPECT_EQ(primo(e.t("Field262")), c.field262);
        EXPECT_EQ(primo(e.t("txttotqi")), c.txttotqi);
        EXPECT_EQ(primo(e.t("Field276")), c.field276);
        EXPECT_EQ(primo(e.t("txttotqti")), c.txttotqti);
        EXPECT_EQ(righe(primo(e.t("txttotqt"))), c.txttotqt);
        EXPECT_EQ(righe(primo(e.t("txttotqtn"))), c.txttotqtn);
    }
}

// The heading's switches: hidden headings hide their totals, the
// destination by the side in front, the ordering party as written, the
// washing stability at the mill "WJ".
TEST(PackingListNote, InterruttoriDellaTestata)
{
    {
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        ASSERT_TRUE(e.layout->trySet(u"lblINT6"_s, u"Visible"_s, false));
        ASSERT_TRUE(e.layout->trySet(u"lblINT9"_s, u"Visible"_s, false));
        e.esegui();
        for (const char *n : {"Tot6", "dtot6", "Tot9", "ptot9"})
            EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
        EXPECT_EQ(e.t("TotMtPKL"), QStringList{"368,00"});
        EXPECT_FALSE(e.t("dtot9").isEmpty());
    }
    for (int tab : {2, 3}) {
        EsecuzionePL e = esecuzionePL(TipoPL::Madre, tab);
        e.parametri.chkPDest.nuova = 1;
        OpzioniFixturePL o;
        o.destinazione = u"Magazzino Nord"_s;
        o.committente = u" Rossi SpA "_s;
        e.esegui({{"PL/PL", "WJ"}}, o);
        EXPECT_EQ(e.t("fldDest2").size(), tab == 2 ? 2 : 0) << tab;
        EXPECT_EQ(primo(e.t("Field162")), " Rossi SpA ");
        EXPECT_EQ(primo(e.t("lbltesta34")), "Stabilità al lavaggio:");
        EXPECT_EQ(primo(e.t("Field320")), "4 / 5");
    }
    // "PR" is not a variant of these lists.
    EsecuzionePL pr = esecuzionePL(TipoPL::Note);
    pr.esegui({{"PL/PL", "PR"}});
    EXPECT_EQ(primo(pr.t("lblINT9d")), "Rich.");
    EXPECT_EQ(pr.t("Field321"), (QStringList{"Mt. da bolla", "Mt. da bolla"}));
    EXPECT_EQ(pr.t("dtot7"), (QStringList{"-28", "10"}));
}

// The heading's supplier box and the season's place: an ordering party made
// only of blanks leaves the supplier; one written with blanks replaces it as
// written; only the mill "WJ", in capitals, shows the washing stability.
TEST(PackingListNote, FornitoreEStabilitaDellaTestata)
{
    const struct {
        const char *committente, *pl, *field162, *lbltesta34, *field320;
    } casi[] = {
        {" Rossi SpA ", "", " Rossi SpA ", "Stagione (season):", ""},
        {"   ", "", "Tessitura Bianchi", "Stagione (season):", ""},
        {"", "WJ", "Tessitura Bianchi", "Stabilità al lavaggio:", "4 / 5"},
        {"", "wj", "Tessitura Bianchi", "Stagione (season):", ""},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.committente) + "|" + c.pl + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo);
            OpzioniFixturePL o;
            o.committente = QString::fromUtf8(c.committente);
            std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
            for (PezzoFixturePL &p : pezzi)
                p.extra[u"KQ01_FORNITORE"_s] = u"Tessitura Bianchi"_s;
            e.esegui({{"PL/PL", QString::fromLatin1(c.pl)}}, o, pezzi);
            EXPECT_EQ(primo(e.t("Field162")), QString::fromUtf8(c.field162));
            EXPECT_EQ(primo(e.t("lbltesta34")), QString::fromUtf8(c.lbltesta34));
            EXPECT_EQ(primo(e.t("Field320")), QString::fromUtf8(c.field320));
        }
}

// The row's own figures on one piece of grade 2: the length difference and
// its percentage (halves to even), the row total by the points mode and the
// general-defects switch, its rate per 100 (halves to even), the lengths in
// yards (in the gross column's two decimals).
TEST(PackingListNote, CifreDellaRiga)
{
    struct Caso {
        const char *nome;
        double dichiarati, lordi;
        int p, m, generali;
        QString punti, difmt, flag2;
        bool difGen;
        DbValue fldpt;
        QString diff, perc, totale, per100, lordo;
    };
    const Caso casi[] = {
        {"corta di un metro e mezzo", 100, 98.5, 1, 0, 0, "", "", "M", false, {}, "1,5", "1,5", "1", "1", "98,50"},
        {"differenza invertita", 100, 98.5, 1, 0, 0, "", "INV", "M", false, {}, "-1,5", "-1,5", "1", "1", "98,50"},
        {"più lunga della dichiarata", 150, 152.25, 0, 0, 0, "", "", "M", false, {}, "-2,25", "-1,5", "0", "0",
         "152,25"},
        {"senza dichiarati", 0, 98, 0, 0, 0, "", "", "M", false, {}, "", "", "0", "0", "98,00"},
        {"mezzo difetto ogni cento metri", 100, 200, 1, 0, 0, "", "", "M", false, {}, "-100", "-100", "1", "0",
         "200,00"},
        {"un difetto e mezzo ogni cento metri", 100, 200, 1, 2, 0, "", "", "M", false, {}, "-100", "-100", "3", "2",
         "200,00"},
        {"senza lordi", 100, 0, 1, 2, 0, "", "", "M", false, {}, "100", "100", "3", "", "0,00"},
        {"punti", 300, 300, 1, 2, 0, "PUNTI", "", "M", false, DbValue(qint64(12)), "0", "0", "12", "4", "300,00"},
        {"punti al metro quadro contano i difetti", 300, 300, 1, 2, 0, "PUNTIQ", "", "M", false,
         DbValue(qint64(12)), "0", "0", "3", "1", "300,00"},
        {"difetti generici", 300, 300, 1, 2, 3, "", "", "M", true, {}, "0", "0", "6", "2", "300,00"},
        {"difetti generici non spuntati", 300, 300, 1, 2, 3, "", "", "M", false, {}, "0", "0", "3", "1", "300,00"},
        {"cento metri in yarde", 100, 100, 0, 0, 0, "", "", "Y", false, {}, "0", "0", "0", "0", "109,41"},
        {"cinquanta metri in yarde", 50, 50, 0, 0, 0, "", "", "Y", false, {}, "0", "0", "0", "0", "54,70"},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo);
            if (!c.punti.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, c.punti));
            }
            e.parametri.chkDifGen.nuova = c.difGen ? 1 : 0;
            PezzoFixturePL pezza{"2300045", "B1", 1, 2, c.dichiarati, c.lordi, c.p, c.m, 0, 0, c.generali, 0, 0, 0, 0};
            OpzioniFixturePL o;
            o.flag2 = c.flag2;
            o.punti = c.fldpt;
            std::map<QString, QString> impostazioni;
            if (!c.difmt.isEmpty())
                impostazioni[u"PL/DIFMT"_s] = c.difmt;
            e.esegui(impostazioni, o, {pezza});
            EXPECT_EQ(primo(e.t("lbldato8")), c.diff);
            EXPECT_EQ(primo(e.t("lbldato9")), c.perc);
            EXPECT_EQ(primo(e.t("lbldato14")), c.totale);
            EXPECT_EQ(primo(e.t("lbldato14b")), c.per100);
            EXPECT_EQ(primo(e.t("lbldato7")), c.lordo);
        }
}

} // namespace
} // namespace tz
