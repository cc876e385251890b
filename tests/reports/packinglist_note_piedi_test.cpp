// The heading's language, unit and date and the footers of the list, the dye lot
// and the work order, in the lists with notes and by customer piece.
#include "reports/packinglistnotetest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistnotetest;

// A piece stored without a weight: never weighed.
PezzoFixturePL senzaPeso(PezzoFixturePL p)
{
    p.extra[u"KQ02_PESO_NETTO"_s] = DbValue();
    return p;
}

// A piece stored without its weight per linear metre.
PezzoFixturePL senzaPesoMtl(PezzoFixturePL p)
{
    p.extra[u"KQ02_PESOMTL"_s] = DbValue();
    return p;
}

// A piece stored without gross metres (and so without net ones).
PezzoFixturePL senzaLordi(PezzoFixturePL p)
{
    p.lordi = 0;
    p.extra[u"KQ02_MT_LORDI"_s] = DbValue();
    p.extra[u"KQ02_MT_NETTI"_s] = DbValue();
    return p;
}

// The heading's language and unit by the customer, the two language lists
// (the reprint's wins, whatever the tab) and the unit list of the side in
// front; an empty or blank list date prints today's.
TEST(PackingListNote, LinguaUnitaEDataDellaTestata)
{
    struct Caso {
        const char *nome;
        int tab;
        int linguaCliente;
        CoppiaPL<int> cmbLingua, cmbyarde;
        QString flag2;
        QString dataTesto; // "-": the fixture's date
        QString lbltesta, field198, data;
    };
    const QString it = u"REPORT FINALE DELL'ISPEZIONE"_s, en = u"INSPECTION SUMMARY REPORT (PACKING LIST)"_s,
                  fr = u"Recapitulation du controle (PACKINGLIST)"_s;
    const Caso casi[] = {
        {"nessuna scelta", 2, 0, {0, 0}, {0, 0}, "M", "-", it, "mt", "14/03/2023"},
        {"tedesco e poi inglese in ristampa", 2, 2, {4, 2}, {0, 0}, "M", "-", en, "mt", "14/03/2023"},
        {"tedesco e poi inglese dai filtri", 0, 2, {4, 2}, {0, 0}, "M", "-", en, "mt", "14/03/2023"},
        {"italiano scelto per un cliente francese", 2, 2, {1, 0}, {0, 0}, "M", "-", it, "mt", "14/03/2023"},
        {"cliente francese", 3, 2, {0, 0}, {0, 0}, "M", "-", fr, "mt", "14/03/2023"},
        {"y minuscola in metri", 2, 0, {0, 0}, {0, 0}, "y", "-", it, "mt", "14/03/2023"},
        {"yarde scelte sul davanti", 2, 0, {0, 0}, {2, 0}, "M", "-", it, "yds", "14/03/2023"},
        {"metri scelti sul davanti", 2, 0, {0, 0}, {1, 0}, "Y", "-", it, "mt", "14/03/2023"},
        {"in ristampa conta la sua", 3, 0, {0, 0}, {2, 0}, "M", "-", it, "mt", "14/03/2023"},
        {"in ristampa yarde", 3, 0, {0, 0}, {0, 2}, "M", "-", it, "yds", "14/03/2023"},
        {"data vuota", 2, 0, {0, 0}, {0, 0}, "M", "", it, "mt", "02/05/2024"},
        {"data bianca", 2, 0, {0, 0}, {0, 0}, "M", "   ", it, "mt", "02/05/2024"},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            e.parametri.cmbLingua = c.cmbLingua;
            e.parametri.cmbyarde = c.cmbyarde;
            OpzioniFixturePL o;
            o.lingua = c.linguaCliente;
            o.flag2 = c.flag2;
            if (c.dataTesto != u"-"_s) {
                o.data = QDate();
                o.dataTesto = c.dataTesto;
            }
            e.esegui({}, o);
            EXPECT_EQ(primo(e.t("lbltesta")), c.lbltesta);
            EXPECT_EQ(primo(e.t("Field198")), c.field198);
            EXPECT_EQ(primo(e.t("fldDATA")), c.data);
        }
}

// The list's footer: the barcode of the list's year and number (the
// renderer adds the start and stop characters) and the
// band's height by "BCBolla", the weight averages over the weighed pieces,
// the net metres worked out in metres before the yards, the general
// defects by the side in front.
TEST(PackingListNote, PiedeDellaLista)
{
    struct Caso {
        const char *nome;
        QString bcBolla, numero;
        std::vector<PezzoFixturePL> pezzi;
        QString flag2 = u"M"_s;
        int tab = 2;
        CheckPL difGen = {};
        std::map<QString, QStringList> attesi = {};
        QStringList codice = {};
        rpt::Tw altezza = 765;
    };
    const PezzoFixturePL mille{"2300045", "B1", 1, 2, 0, 1000, 3, 1, 0, 2, 4, 12.5, 0, 0, 0};
    const std::vector<PezzoFixturePL> pesati = {{"2300045", "B1", 1, 2, 100, 100, 0, 0, 0, 0, 0, 0, 5, 200, 120},
                                                {"2300045", "B1", 2, 2, 100, 100, 0, 0, 0, 0, 0, 0, 5, 200, 121},
                                                {"2300045", "B1", 3, 2, 100, 100, 0, 0, 0, 0, 0, 0, 0, 900, 900},
                                                {"2300045", "B1", 4, 2, 100, 100, 0, 0, 0, 0, 0, 0, 5, 200, 122}};
    const Caso casi[] = {
        {"codice a barre", u"s"_s, u"12"_s, {mille}, u"M"_s, 2, {}, {}, {"230000012", "230000012"}, 1765},
        {"numero di otto caratteri",
         u"s"_s,
         u"12345678"_s,
         {mille},
         u"M"_s,
         2,
         {},
         {},
         {"232345678", "232345678"},
         1765},
        {"numero con lettere", u"s"_s, u"12A"_s, {mille}, u"M"_s, 2, {}, {}, {"23000012A", "23000012A"}, 1765},
        {"BCBolla S maiuscola", u"S"_s, u"12"_s, {mille}},
        {"BCBolla si", u"si"_s, u"12"_s, {mille}},
        {"pesi medi dei soli pesati",
         {},
         u"45"_s,
         pesati,
         u"M"_s,
         2,
         {},
         {{"Field314", {"121"}}, {"Field315", {"200"}}}},
        {"nessuna pezza pesata", {}, u"45"_s, {mille}, u"M"_s, 2, {}, {{"Field314", {"0"}}, {"Field315", {"0"}}}},
        // Pieces never weighed (no weight stored) weigh no 0,00 kg in all; a
        // piece weighed at 0 still counts as weighed.
        {"pesi mai registrati",
         {},
         u"45"_s,
         {senzaPeso(mille), senzaPeso(mille)},
         u"M"_s,
         2,
         {},
         {{"ptot15", {}}, {"dtot15", {}}, {"tot15", {}}}},
        {"un peso registrato a 0",
         {},
         u"45"_s,
         {senzaPeso(mille), mille},
         u"M"_s,
         2,
         {},
         {{"ptot15", {"0,00"}}, {"dtot15", {"0"}}}},
        {"netti in metri",
         {},
         u"45"_s,
         {mille},
         u"M"_s,
         2,
         {},
         {{"TotMtPKL", {"1.000,00"}}, {"ptot9", {"12,50"}}, {"ptot10", {"987,50"}}, {"ptot7", {}}, {"ptot7b", {}}}},
        {"netti in yarde",
         {},
         u"45"_s,
         {mille},
         u"Y"_s,
         2,
         {},
         {{"TotMtPKL", {"1094,09"}}, {"ptot9", {"13,68"}}, {"ptot10", {"1080,42"}}, {"ptot7", {}}, {"ptot7b", {}}}},
        {"difetti senza generici", {}, u"45"_s, {mille}, u"M"_s, 2, {}, {{"ptot8e", {"6"}}}},
        {"difetti generici dal davanti", {}, u"45"_s, {mille}, u"M"_s, 2, {1, 0}, {{"ptot8e", {"10"}}}},
        {"generici spuntati sul davanti, stampa dalla ristampa",
         {},
         u"45"_s,
         {mille},
         u"M"_s,
         3,
         {1, 0},
         {{"ptot8e", {"6"}}}},
        // No piece measured: no gross total of 0, no shortfall of every
        // declared metre, no net total of less than nothing.
        {"nessuna pezza misurata",
         {},
         u"45"_s,
         {senzaLordi({"2300045", "B1", 1, 2, 100, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0})},
         u"M"_s,
         2,
         {},
         {{"TotMtPKL", {}}, {"ptot7", {}}, {"ptot7b", {}}, {"ptot10", {}}}},
        {"nessuna pezza misurata, in yarde",
         {},
         u"45"_s,
         {senzaLordi({"2300045", "B1", 1, 2, 100, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0})},
         u"Y"_s,
         2,
         {},
         {{"TotMtPKL", {}}, {"ptot5", {"109,41"}}, {"ptot7", {}}, {"ptot7b", {}}, {"ptot10", {}}}},
        // A piece not measured beside one that is: its allowance counts in
        // the allowance total, but it nets nothing to take it off; its
        // declared metres are none short.
        {"una pezza non misurata",
         {},
         u"45"_s,
         {mille, senzaLordi({"2300045", "B1", 2, 2, 100, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0})},
         u"M"_s,
         2,
         {},
         {{"TotMtPKL", {"1.000,00"}},
          {"ptot9", {"14,50"}},
          {"ptot10", {"987,50"}},
          {"ptot5", {"100"}},
          {"ptot7", {}},
          {"ptot7b", {}}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.numero = c.numero;
            o.flag2 = c.flag2;
            const Document &doc = e.esegui({{"Varie/BCBolla", c.bcBolla}}, o, c.pezzi);
            QStringList codici;
            for (const char *n : {"bcode1", "bcode2"})
                for (const draw::Item *it : rpt::itemsOf(doc, QString::fromLatin1(n)))
                    codici << it->text;
            EXPECT_EQ(codici, c.codice);
            EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
            for (const auto &[controllo, attesi] : c.attesi)
                EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
        }
}

// The dye-lot footer of the non-standard grades: more than three grades
// of a metre or more grow the block and the band, and every later dye lot
// keeps the grown heights; a grade of less than half a metre is listed but
// does not grow the band.
TEST(PackingListNote, AltezzeDelPiedeBagnoPerScelteNonStandard)
{
    const auto pezza = [](const char *bagno, int prog, int scelta, double lordi) {
        return PezzoFixturePL{"2300045", bagno, prog, scelta, 0, lordi, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    };
    const struct {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        QString ultimoBlocco;
        rpt::Tw righe, piede;
    } casi[] = {
        {"quattro scelte, poi un bagno di due",
         {pezza("B1", 1, 1, 10), pezza("B1", 2, 2, 10), pezza("B1", 3, 4, 10), pezza("B1", 4, 7, 10),
          pezza("B2", 5, 1, 10), pezza("B2", 6, 2, 10)},
         "t.bgn.q1|t.bgn.q2|", 708, 910},
        {"la quarta sotto il mezzo metro",
         {pezza("B1", 1, 1, 10), pezza("B1", 2, 2, 10), pezza("B1", 3, 3, 10), pezza("B1", 4, 4, 0.4)},
         "t.bgn.q1|t.bgn.q2|t.bgn.q3|t.bgn.q4|", 708, 720},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        e.esegui({}, {}, c.pezzi);
        EXPECT_EQ(righePL(e.t("txttotqi").value(e.t("txttotqi").size() - 1)), c.ultimoBlocco);
        for (const char *n : {"txttotqi", "txtTOTQ", "txtTOTQn"})
            EXPECT_EQ(e.layout->get(QString::fromLatin1(n)).rect.height, c.righe) << n;
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, c.piede);
    }
}

// The dye-lot footer's caption and grade labels by the work order's
// language and its norm's notation: only the layout's own language knows
// 0 / 1 / 2 and 1 / 2 / 5; Spanish and an unknown code print the Italian.
TEST(PackingListNote, EtichetteDelBagnoPerLinguaENorma)
{
    struct Caso {
        int lingua;
        NotazioneNormaPL notazione;
        QString field262, txttotqi;
    };
    const NotazioneNormaPL abc{true, false, false}, zero{false, true, false}, cinque{false, false, true}, nessuna{};
    const Caso casi[] = {
        {3, abc, "Summe Farbpartie", "G.Farb.qA|G.Farb.qB|G.Farb.qC"},
        {3, zero, "Summe Farbpartie", "G.Farb.q1|G.Farb.q2|G.Farb.q3"},
        {2, abc, "Tot.Bain", "t.bain.qA|t.bain.qB|t.bain.qC"},
        {2, cinque, "Tot.Bain", "t.bain.q1|t.bain.q2|t.bain.q3"},
        {1, abc, "Tot. Shade", "T.Sh.qA|T.Sh.qB|T.Sh.qC"},
        {1, zero, "Tot. Shade", "T.Sh.q1|T.Sh.q2|T.Sh.q3"},
        {0, abc, "Tot.Bagno", "t.bgn.qA|t.bgn.qB|t.bgn.qC"},
        {0, zero, "Tot.Bagno", "t.bgn.q0|t.bgn.q1|t.bgn.q2"},
        {0, cinque, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q5"},
        {0, nessuna, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q3"},
        {4, zero, "Tot.Bagno", "t.bgn.q0|t.bgn.q1|t.bgn.q2"},
        {4, abc, "Tot.Bagno", "t.bgn.qA|t.bgn.qB|t.bgn.qC"},
        {5, cinque, "Tot.Bagno", "t.bgn.q1|t.bgn.q2|t.bgn.q5"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.lingua) + " " + c.txttotqi.toStdString());
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        const NotazioneNormaPL n = c.notazione;
        e.ritocca = [n](ServiziPL &s) { s.notazione = [n](const QString &) { return n; }; };
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(primo(e.t("Field262")), c.field262);
        EXPECT_EQ(righePL(primo(e.t("txttotqi"))), c.txttotqi);
    }
}

// The work order's footer on one work order: the received metres standing
// in for missing declared ones, the weight average (halves to even), the
// grade block by language and listing, the "sc.1 = bon.0" switch by the side
// in front, yards, and a figure too wide for its line.
TEST(PackingListNote, PiedeDellaDisposizione)
{
    auto pezza = [](int prog, int scelta, double dichiarati, double lordi, double bonifico, double peso, int mtq) {
        return PezzoFixturePL{"2300045", "B1", prog, scelta, dichiarati, lordi, 0, 0, 0, 0, 0, bonifico, peso, mtq, 0};
    };
    const std::vector<PezzoFixturePL> base = {pezza(1, 1, 100, 98, 1, 0, 0), pezza(2, 2, 50, 50, 0.5, 0, 0),
                                              pezza(9001, 9, 0, 10, 0, 0, 0)};
    struct Caso {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        int lingua = 0;
        QString scelte = {}, flag2 = u"M"_s;
        int tab = 2;
        CheckPL nobon = {};
        DbValue caricati = DbValue(amountPL(300));
        std::map<QString, QString> attesi = {}; // control -> its text, lines joined with "|"
    };
    const Caso casi[] = {
        {"senza dichiarati né caricati", {pezza(1, 2, 0, 98, 0, 0, 0)}, 0, {}, u"M"_s, 2, {}, DbValue(),
         {{"dtot5", "0"}, {"dtot7", ""}, {"dtot7b", ""}}},
        {"senza dichiarati, 1500 caricati", {pezza(1, 2, 0, 1480, 0, 0, 0)}, 0, {}, u"M"_s, 2, {},
         DbValue(amountPL(1500)), {{"dtot5", "1500"}, {"dtot7", "20"}, {"dtot7b", "1,33"}}},
        // The received metres rounded to two decimals, halves to even,
        // and the difference measured against them.
        {"senza dichiarati, 1234,567 caricati", {pezza(1, 2, 0, 1200, 0, 0, 0)}, 0, {}, u"M"_s, 2, {},
         DbValue(amountPL(1234.567)), {{"dtot5", "1234,57"}, {"dtot7", "34,57"}, {"dtot7b", "2,8"}}},
        {"pesi di 151 e 152", {pezza(1, 2, 10, 10, 0, 5, 151), pezza(2, 2, 10, 10, 0, 5, 152), pezza(3, 2, 10, 10, 0, 0, 900)},
         0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)), {{"Field313", "152"}}},
        {"nessuna pezza pesata", base, 0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)), {{"Field313", ""}}},
        {"elenco delle scelte 2 e 7", {pezza(1, 2, 10, 10, 0, 0, 0), pezza(2, 7, 10, 20, 1, 0, 0)}, 0, u"PERS"_s,
         u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"txttotqti", "Q2|Q7|Scarto"}, {"txttotqt", "10,00|20,00|0,00"}, {"txttotqtn", "10,00|19,00|"}}},
        {"elenco in inglese", {pezza(1, 2, 10, 10, 0, 0, 0), pezza(2, 7, 10, 20, 1, 0, 0)}, 1, u"PERS"_s, u"M"_s, 2,
         {}, DbValue(amountPL(300)), {{"txttotqti", "T.Sh.q1|T.Sh.q2|T.Sh.q3"}, {"Field321", "Mts received"}}},
        {"francese", base, 2, {}, u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"Field276", "Tot.Qualité"}, {"txttotqti", "t.bain.q1|t.bain.q2|t.bain.q3"},
          {"txttotqt", "98,00|50,00|0,00|10,00"}, {"Field321", "Mt. da bolla"}}},
        {"tedesco", base, 3, {}, u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"Field276", "Qualitatsstandard"}, {"txttotqti", "G.Farb.q1|G.Farb.q2|G.Farb.q3|Ausfall"}}},
        {"sc.1 = bon.0 dal davanti", base, 0, {}, u"M"_s, 2, {1, 0}, DbValue(amountPL(300)),
         {{"txttotqtn", "98,00|49,50|0,00"}, {"dtot9", "0,50"}, {"dtot10", "157,5"}}},
        {"sc.1 = bon.0 spuntato sul davanti, stampa dalla ristampa", base, 0, {}, u"M"_s, 3, {1, 0},
         DbValue(amountPL(300)), {{"txttotqtn", "97,00|49,50|0,00"}, {"dtot9", "1,50"}}},
        {"in yarde", {pezza(1, 1, 100, 100, 0, 0, 0), pezza(9001, 9, 0, 100, 0, 0, 0)}, 0, {}, u"Y"_s, 2, {},
         DbValue(amountPL(300)),
         {{"txttotqt", "109,41|0,00|0,00|109,41"}, {"dtot6", "218,82"}, {"mtdicpl", "328,23"}}},
        {"cifra troppo larga", {pezza(1, 1, 100, 12345678, 0, 0, 0)}, 0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)),
         {{"txttotqt", "************|0,00|0,00|0,00"}}},
        {"nessuna pezza misurata", {senzaLordi(pezza(1, 2, 100, 0, 2, 0, 0))}, 0, {}, u"M"_s, 2, {},
         DbValue(amountPL(300)), {{"dtot5", "100"}, {"dtot6", ""}, {"dtot7", ""}, {"dtot7b", ""}, {"dtot10", ""}}},
        {"nessuna pezza misurata, in yarde", {senzaLordi(pezza(1, 2, 100, 0, 2, 0, 0))}, 0, {}, u"Y"_s, 2, {},
         DbValue(amountPL(300)), {{"dtot5", "109,41"}, {"dtot6", ""}, {"dtot7", ""}, {"dtot10", ""}}},
        {"una pezza non misurata", {pezza(1, 2, 0, 98, 1, 0, 0), senzaLordi(pezza(2, 2, 0, 0, 0.5, 0, 0))}, 0, {},
         u"M"_s, 2, {}, DbValue(amountPL(300)), {{"dtot6", "98"}, {"dtot9", "1,50"}, {"dtot10", "97"}}},
        // No piece with its weight per linear metre: no average of 0.
        {"senza peso al metro lineare",
         {senzaPesoMtl(pezza(1, 2, 10, 10, 0, 5, 151)), senzaPesoMtl(pezza(2, 2, 10, 10, 0, 0, 0))},
         0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)), {{"Field312", ""}}},
        {"una pezza non misurata con i suoi dichiarati",
         {pezza(1, 2, 100, 98, 0, 0, 0), senzaLordi(pezza(2, 2, 50, 0, 0, 0, 0))},
         0, {}, u"M"_s, 2, {}, DbValue(amountPL(300)), {{"dtot5", "150"}, {"dtot7", "2"}, {"dtot7b", "2"}}},
    };
    for (TipoPL tipo : {TipoPL::Note, TipoPL::Madre})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (tipo == TipoPL::Note ? " (note)" : " (madre)"));
            EsecuzionePL e = esecuzionePL(tipo, c.tab);
            if (!c.scelte.isEmpty()) {
                ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, c.scelte));
            }
            e.parametri.nobon1sc = c.nobon;
            OpzioniFixturePL o;
            o.lingua = c.lingua;
            o.flag2 = c.flag2;
            o.extra[u"KQ01_MT_CARICO"_s] = c.caricati;
            e.esegui({}, o, c.pezzi);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(righePL(primo(e.t(controllo))), atteso) << controllo.toStdString();
        }
}

// The dye-lot footer's length figures: the difference and its percentage
// by "DIFMT" (exactly "INV" turns them round), none without declared
// metres, and in yards the lengths converted after the percentage is
// worked out in metres.
TEST(PackingListNote, PiedeDelBagno)
{
    struct Caso {
        const char *nome;
        double dichiarati, lordi;
        QString difmt, flag2;
        std::map<QString, QString> attesi;
        bool scelta1SenzaBonifico = false;
        bool misurata = true;
        // A second piece of the lot, not measured, with 50 metres declared
        // and half a metre of allowance.
        bool piuNonMisurata = false;
    };
    const Caso casi[] = {
        {"dichiarati 1000, riscontrati 980", 1000, 980, "", "M",
         {{"TOT5", "1000"}, {"Tot6", "980,00"}, {"Tot7", "20"}, {"Tot7b", "2"}, {"Tot10", "979"}}},
        {"INV", 1000, 980, "INV", "M", {{"Tot7", "-20"}, {"Tot7b", "-2"}}},
        {"inv in minuscolo", 1000, 980, "inv", "M", {{"Tot7", "20"}, {"Tot7b", "2"}}},
        {"senza dichiarati", 0, 980, "", "M", {{"Tot7", ""}, {"Tot7b", ""}}},
        {"dichiarati negativi", -5, 980, "INV", "M", {{"Tot7", ""}, {"Tot7b", ""}}},
        // Grade 1 without allowance: the piece rows' allowance is 0, the
        // grade block still nets the stored one; the general defects count
        // as stored.
        {"sc.1 = bon.0 con i difetti generici", 1000, 980, "", "M",
         {{"Tot9", "0,00"}, {"Tot10", "980"}, {"txtTOTQn", "979,00|0,00|0,00"}, {"Tot8e", "3"}}, true},
        {"in yarde", 1000, 980, "", "Y",
         {{"TOT5", "1094,09"}, {"Tot6", "1072,21"}, {"Tot7", "21,88"}, {"Tot7b", "2"}, {"Tot9", "1,09"},
          {"Tot10", "1071,12"}, {"txtTOTQ", "1.072,21|0,00|0,00"}}},
        {"pezza non misurata", 1000, 0, "", "M", {{"Tot6", ""}, {"Tot7", ""}, {"Tot7b", ""}, {"Tot10", ""}}, false,
         false},
        {"pezza non misurata, in yarde", 1000, 0, "", "Y",
         {{"TOT5", "1094,09"}, {"Tot6", ""}, {"Tot7", ""}, {"Tot10", ""}}, false, false},
        {"con una pezza non misurata", 0, 980, "", "M", {{"Tot6", "980,00"}, {"Tot9", "1,50"}, {"Tot10", "979"}},
         false, true, true},
        {"con una pezza non misurata, i dichiarati", 1000, 980, "", "M",
         {{"TOT5", "1050"}, {"Tot7", "20"}, {"Tot7b", "2"}},
         false, true, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzionePL(TipoPL::Note);
        e.parametri.nobon1sc.nuova = c.scelta1SenzaBonifico ? 1 : 0;
        e.parametri.chkDifGen.nuova = c.scelta1SenzaBonifico ? 1 : 0;
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        std::map<QString, QString> impostazioni;
        if (!c.difmt.isEmpty())
            impostazioni[u"PL/DIFMT"_s] = c.difmt;
        const PezzoFixturePL pezza{"2300045", "B1", 1, 1, c.dichiarati, c.lordi, 1, 0, 0, 0, 3, 1, 0, 0, 0};
        std::vector<PezzoFixturePL> pezzi = {c.misurata ? pezza : senzaLordi(pezza)};
        if (c.piuNonMisurata)
            pezzi.push_back(senzaLordi({"2300045", "B1", 2, 2, 50, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0}));
        e.esegui(impostazioni, o, pezzi);
        for (const auto &[controllo, atteso] : c.attesi)
            EXPECT_EQ(righePL(primo(e.t(controllo))), atteso) << controllo.toStdString();
    }
}

} // namespace
} // namespace tz
