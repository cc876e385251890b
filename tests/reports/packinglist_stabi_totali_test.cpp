// The stability lists' footers on the small list of the layout tests: the
// totals of the dye lot, the work order and the list.
#include "reports/packinglist/actplstabin.h"

#include "dbfixturepl.h"
#include "fixturestabipl.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

// The first dye lot of the small list (B1: 150 m declared, 148 found, one
// P, one M and one G, 2 general defects, 20 kg) with one change per case:
// its footer's totals.
TEST(PackingListStabi, TotaliDelPrimoBagno)
{
    using Prepara = std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &)>;
    auto lunghezze = [](std::vector<PezzoFixturePL> &z, double lordi1, double lordi2) {
        z[0].dichiarati = 100;
        z[0].lordi = lordi1;
        z[1].dichiarati = 100;
        z[1].lordi = lordi2;
    };
    const struct {
        const char *nome;
        int tab;
        Prepara prepara;
        std::map<QString, QString> impostazioni;
        std::map<QString, QString> testi; // first dye lot's text; empty: not printed
    } casi[] = {
        {"difetti generici dal lato davanti", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen.nuova = 1; },
         {}, {{"Tot8e", "5"}, {"Tot8", "1"}}},
        {"difetti generici solo sul lato della ristampa", 2,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen.ristampa = 1; },
         {}, {{"Tot8e", "3"}}},
        {"difetti generici della ristampa", 3,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen.ristampa = 1; },
         {}, {{"Tot8e", "5"}}},
        {"difetti generici della nuova lista in ristampa", 3,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen.nuova = 1; },
         {}, {{"Tot8e", "3"}}},
        {"difetti generici su un'altra scheda", 0,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen = {1, 1}; },
         {}, {{"Tot8e", "3"}}},
        {"200 dichiarati, 195 riscontrati", 2,
         [lunghezze](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { lunghezze(z, 97, 98); }, {},
         {{"Tot7", "5"}, {"Tot7b", "2,5"}, {"Tot6", "195,00"}}},
        {"200 dichiarati, 195 riscontrati, differenza invertita", 2,
         [lunghezze](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { lunghezze(z, 97, 98); },
         {{"PL/DIFMT", "INV"}}, {{"Tot7", "-5"}, {"Tot7b", "-2,5"}}},
        {"oltre mille metri in yarde", 2,
         [lunghezze](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             lunghezze(z, 1000, 50);
             o.flag2 = u"Y"_s;
         },
         {}, {{"Tot6", "1148,8"}, {"tot15", "20,00"}, {"Tot7", "-929,98"}, {"Tot7b", "-425"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiPL(c.tab);
        OpzioniFixturePL o;
        std::vector<PezzoFixturePL> pezzi = pezziStabiPL();
        c.prepara(e, o, pezzi);
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, atteso] : c.testi)
            EXPECT_EQ(prima(e.t(controllo)), atteso) << controllo.toStdString();
    }
}

// The work order's grade block captions by the heading's language and the
// norm's notation (the first work order's footer): Italian and German with
// a caption for the scrap line, French and English without; the foreign
// captions know only the letters; a code outside 1 to 3 is Italian.
TEST(PackingListStabi, CaptionDelleScelteDellaDisposizione)
{
    const struct {
        const char *nome;
        int lingua;
        NotazioneNormaPL notazione;
        const char *totale, *bolla, *scelte;
    } casi[] = {
        {"italiano", 0, {}, "Tot.Scelta", "Mt. da bolla", "Q 1 \rQ 2 \rQ 3\rScarto"},
        {"italiano, lettere", 0, {true, false, false}, "Tot.Scelta", "Mt. da bolla", "Q A \rQ B \rQ C\rScarto"},
        {"italiano, da zero", 0, {false, true, false}, "Tot.Scelta", "Mt. da bolla", "Q 0 \rQ 1 \rQ 2\rScarto"},
        {"italiano, 1 2 5", 0, {false, false, true}, "Tot.Scelta", "Mt. da bolla", "Q 1 \rQ 2 \rQ 5\rScarto"},
        {"inglese", 1, {}, "Tot.Quality", "Mts received", "T.Sh.q1\rT.Sh.q2\rT.Sh.q3"},
        {"inglese, lettere", 1, {true, false, false}, "Tot.Quality", "Mts received", "T.Sh.qA\rT.Sh.qB\rT.Sh.qC"},
        {"francese, da zero",
         2,
         {false, true, false},
         "Tot.Qualité",
         "Mt. da bolla",
         "t.bain.q1\rt.bain.q2\rt.bain.q3"},
        {"tedesco", 3, {}, "Qualitatsstandard", "Mt. da bolla", "G.Farb.q1\rG.Farb.q2\rG.Farb.q3\rAusfall"},
        {"tedesco, lettere",
         3,
         {true, false, false},
         "Qualitatsstandard",
         "Mt. da bolla",
         "G.Farb.qA\rG.Farb.qB\rG.Farb.qC\rAusfall"},
        {"spagnolo", 4, {}, "Tot.Scelta", "Mt. da bolla", "Q 1 \rQ 2 \rQ 3\rScarto"},
    };
    for (const bool note : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (note ? ", con note" : ""));
            EsecuzionePL e = esecuzioneStabiPL();
            if (note) {
                e.layout = std::make_unique<ActPLStabiN>();
                // The notes' layout takes its footers' language from the norm.
                const QString lingua = QString::number(c.lingua);
                e.ritocca = [lingua](ServiziPL &s) {
                    s.secondaLinguaNorma = [lingua](const QString &) { return lingua; };
                };
            }
            const NotazioneNormaPL n = c.notazione;
            auto ritocca = e.ritocca;
            e.ritocca = [n, ritocca](ServiziPL &s) {
                if (ritocca)
                    ritocca(s);
                s.notazione = [n](const QString &) { return n; };
            };
            OpzioniFixturePL o;
            o.lingua = c.lingua;
            e.esegui({}, o, pezziStabiPL());
            EXPECT_EQ(prima(e.t("Field276")), QString::fromUtf8(c.totale));
            EXPECT_EQ(prima(e.t("Field321")), QString::fromUtf8(c.bolla));
            EXPECT_EQ(prima(e.t("txttotqti")), QString::fromUtf8(c.scelte));
        }
}

} // namespace

namespace {

// A list of one work order (2300046A: one piece of grade 3, 200 m
// declared, 190 found, 2 G, 4 general defects, 2 m allowance) with one
// change per case: its footer's totals. Grade blocks as one line per entry
// joined with "|".
TEST(PackingListStabi, TotaliDellaDisposizioneAiMargini)
{
    using Prepara = std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &)>;
    const struct {
        const char *nome;
        int tab;
        Prepara prepara;
        std::map<QString, QString> impostazioni;
        std::map<QString, QString> testi; // empty: not printed
    } casi[] = {
        {"dichiarati a zero, metri della bolla",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             z[0].dichiarati = 0;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(1234.567);
         },
         {},
         {{"dtot5", "1234,57"}, {"dtot7", "1044,57"}, {"dtot7b", "84,61"}}},
        {"dichiarati e bolla a zero",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             z[0].dichiarati = 0;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(0);
         },
         {},
         {{"dtot7", ""}, {"dtot7b", ""}}},
        {"dichiarati e bolla a zero, in yarde",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             z[0].dichiarati = 0;
             o.extra[u"KQ01_MT_CARICO"_s] = amountPL(0);
             o.flag2 = u"Y"_s;
         },
         {},
         {{"dtot7", ""}, {"dtot7b", ""}}},
        {"1000 dichiarati, 1012,5 riscontrati",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             z[0].dichiarati = 1000;
             z[0].lordi = 1012.5;
         },
         {},
         {{"dtot7", "-12,5"}, {"dtot7b", "-1,25"}}},
        {"1000 dichiarati, 1012,5 riscontrati, differenza invertita",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             z[0].dichiarati = 1000;
             z[0].lordi = 1012.5;
         },
         {{"PL/DIFMT", "INV"}},
         {{"dtot7", "12,5"}, {"dtot7b", "1,25"}}},
        {"opzioni spuntate su un'altra scheda",
         0,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             e.parametri.nobon1sc = {1, 1};
             e.parametri.chkDifGen = {1, 1};
             z[0].scelta = 1;
         },
         {},
         {{"dtot8e", "2"}, {"txttotqtn", "188,00|0,00|0,00"}}},
        {"scelte non standard, tutte di scelta 0",
         2,
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Text"_s, u"PERS"_s));
             z[0].scelta = 0;
         },
         {},
         {{"txttotqti", "Scarto"}, {"txttotqt", "0,00"}, {"txttotqtn", ""}}},
        {"metri per scelta oltre la larghezza",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { z[0].lordi = 10000000; },
         {},
         {{"txttotqt", "0,00|0,00|************|0,00"}}},
        {"scarto in metri anche in yarde",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             PezzoFixturePL scarto = z[0];
             scarto.prog = 9001;
             scarto.lordi = 50;
             scarto.dichiarati = 0;
             z.push_back(scarto);
             o.flag2 = u"Y"_s;
         },
         {},
         {{"txttotqt", "0,00|0,00|207,88|50,00"}, {"dtot7b", "-20"}}},
        // A second piece of the lot without its checked length: its 200 m
        // declared are no shortfall, nor is the 2 m allowance taken off a
        // length; no difference and no net at any level, as in its row.
        {"pezza senza metri riscontrati",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             PezzoFixturePL senza = z[0];
             senza.prog = 2;
             senza.extra[u"KQ02_MT_LORDI"_s] = DbValue();
             z.push_back(senza);
         },
         {},
         {{"Tot6", "190,00"},
          {"Tot7", ""},
          {"Tot7b", ""},
          {"Tot10", ""},
          {"dtot6", "190"},
          {"dtot7", ""},
          {"dtot7b", ""},
          {"dtot10", ""},
          {"TotMtPKL", "190,00"},
          {"ptot7", ""},
          {"ptot7b", ""},
          {"ptot10", ""}}},
        {"pezza senza metri riscontrati, in yarde",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             PezzoFixturePL senza = z[0];
             senza.prog = 2;
             senza.extra[u"KQ02_MT_LORDI"_s] = DbValue();
             z.push_back(senza);
             o.flag2 = u"Y"_s;
         },
         {},
         {{"Tot7", ""}, {"Tot10", ""}, {"dtot7", ""}, {"dtot10", ""}, {"ptot7", ""}, {"ptot10", ""}}},
        // The piece declaring no length, the delivery note no metres: the
        // declared totals of the lot, the work order and the list, empty in
        // metres, stay empty in yards, no 0 yards declared.
        {"nessuna lunghezza dichiarata, in yarde",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             for (PezzoFixturePL &p : z)
                 p.extra[u"KQ02_MT_DICHIAR"_s] = DbValue();
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {},
         {{"TOT5", ""}, {"dtot5", ""}, {"ptot5", ""}, {"Tot6", "207,88"}}},
        // The list's one piece without its checked length: no checked total
        // of 0 (0 yards) at any level either.
        {"unica pezza senza metri riscontrati, in yarde",
         2,
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             z[0].extra[u"KQ02_MT_LORDI"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {},
         {{"Tot6", ""}, {"Tot7", ""}, {"dtot6", ""}, {"dtot7", ""}, {"TotMtPKL", ""}, {"ptot7", ""}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiPL(c.tab);
        OpzioniFixturePL o;
        std::vector<PezzoFixturePL> pezzi{pezziStabiPL().back()};
        c.prepara(e, o, pezzi);
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, atteso] : c.testi) {
            const QStringList t = e.t(controllo);
            EXPECT_EQ(t.isEmpty() ? QString() : righePL(t.front()), atteso) << controllo.toStdString();
        }
    }
}

} // namespace

namespace {

// The small list, or its first piece alone, with one change per case: the
// list's totals row and the height of its section.
TEST(PackingListStabi, TotaliDellaListaAiMargini)
{
    using Prepara = std::function<void(EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &)>;
    auto primaSola = [](std::vector<PezzoFixturePL> &z, double dichiarati, double lordi) {
        z.resize(1);
        z[0].dichiarati = dichiarati;
        z[0].lordi = lordi;
    };
    const struct {
        const char *nome;
        Prepara prepara;
        std::map<QString, QString> impostazioni;
        std::map<QString, QString> testi; // empty: not printed
        int altezza = 765;
        const char *codiceBarre = nullptr; // the barcode's text ("": none prints)
    } casi[] = {
        {"pesi al metro che sommano 301",
         [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             z[0].pesoMtl = 150;
             z[2].pesoMtl = 151;
         },
         {}, {{"Field314", "150"}}},
        {"pesi al metro che sommano 303",
         [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             z[0].pesoMtl = 150;
             z[2].pesoMtl = 153;
         },
         {}, {{"Field314", "152"}}},
        {"1000 dichiarati, 990 riscontrati",
         [primaSola](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { primaSola(z, 1000, 990); },
         {}, {{"ptot7", "10"}, {"ptot7b", "1"}}},
        {"1000 dichiarati, 990 riscontrati, differenza invertita",
         [primaSola](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { primaSola(z, 1000, 990); },
         {{"PL/DIFMT", "INV"}}, {{"ptot7", "-10"}, {"ptot7b", "-1"}}},
        {"1000 metri in yarde",
         [primaSola](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             primaSola(z, 1000, 1000);
             o.flag2 = u"Y"_s;
         },
         {}, {{"TotMtPKL", "1094,09"}, {"ptot5", "1094,09"}, {"ptot10", "1092,45"}, {"ptot7b", "0"}}},
        {"difetti generici solo sul lato della ristampa",
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen.ristampa = 1; },
         {}, {{"ptot8e", "8"}}},
        {"difetti generici dal lato davanti",
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) { e.parametri.chkDifGen.nuova = 1; },
         {}, {{"ptot8e", "15"}}},
        {"punti al metro",
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Text"_s, u"PUNTI"_s));
         },
         {}, {{"ptot8", "3"}, {"ptot8e", "8"}}},
        {"codice a barre", [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) {},
         {{"Varie/BCBolla", "s"}}, {}, 1765, "230000045"},
        {"codice a barre di un numero di otto cifre",
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.numero = u"12345678"_s; },
         {{"Varie/BCBolla", "s"}}, {}, 1765, "232345678"},
        {"codice a barre di un numero di tre cifre",
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.numero = u"123"_s; },
         {{"Varie/BCBolla", "s"}}, {}, 1765, "230000123"},
        {"codice a barre con la S maiuscola", [](EsecuzionePL &, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) {},
         {{"Varie/BCBolla", "S"}}, {}, 765, ""},
        // The heading has written today's date, which is not the list's:
        // no barcode, as for a date that does not read.
        {"codice a barre di una lista senza data",
         [](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &) { o.data = QDate(); },
         {{"Varie/BCBolla", "s"}}, {}, 765, ""},
        {"100 metri in yarde",
         [primaSola](EsecuzionePL &, OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             primaSola(z, 100, 100);
             o.flag2 = u"Y"_s;
         },
         {}, {{"TotMtPKL", "109,41"}, {"ptot5", "109,41"}, {"ptot7b", "0"}}},
        {"punti al metro quadro",
         [](EsecuzionePL &e, OpzioniFixturePL &, std::vector<PezzoFixturePL> &) {
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Text"_s, u"PUNTIQ"_s));
         },
         {}, {{"ptot8", ""}, {"ptot8b", ""}, {"ptot8c", ""}, {"ptot8d", ""}, {"ptot8e", ""}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneStabiPL();
        OpzioniFixturePL o;
        std::vector<PezzoFixturePL> pezzi = pezziStabiPL();
        c.prepara(e, o, pezzi);
        e.esegui(c.impostazioni, o, pezzi);
        for (const auto &[controllo, atteso] : c.testi)
            EXPECT_EQ(e.t(controllo), atteso.isEmpty() ? QStringList{} : QStringList{atteso}) << controllo.toStdString();
        EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
        if (c.codiceBarre) {
            const auto barre = itemsOf(e.layout->document(), u"bcode1"_s);
            ASSERT_EQ(barre.size(), *c.codiceBarre ? 1u : 0u);
            if (*c.codiceBarre) {
                EXPECT_EQ(barre.front()->text, QString::fromLatin1(c.codiceBarre));
            }
        }
    }
}

} // namespace

namespace {

// The small list with one column left unrecorded on some pieces: a dye lot,
// work order or list none of whose pieces holds a value prints no total of
// it, never a 0 as if the values had been read and summed; a group with one
// keeps its own. Both stability lists, in metres and in yards.
TEST(PackingListStabi, TotaliDiValoriMaiRegistrati)
{
    using Prepara = std::function<void(OpzioniFixturePL &, std::vector<PezzoFixturePL> &)>;
    auto senza = [](std::vector<PezzoFixturePL> &z, const char *colonna, std::initializer_list<size_t> pezzi) {
        for (size_t i : pezzi)
            z[i].extra[QString::fromLatin1(colonna)] = DbValue();
    };
    const struct {
        const char *nome;
        Prepara prepara;
        std::map<QString, QStringList> testi;
        bool difettiGenerici = false; // "considera dif.gen." ticked
    } casi[] = {
        // Lot B1 and its work order unweighed; the other lots weighed (C1's
        // piece at 0 kg, which is a weight).
        {"pezze non pesate",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_PESO_NETTO", {0, 1}); },
         {{"tot15", {"10,00", "0,00"}}, {"dtot15", {"10", "0"}}, {"ptot15", {"10,00"}}}},
        {"nessuna pezza pesata",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_PESO_NETTO", {0, 1, 2, 3}); },
         {{"tot15", {}}, {"dtot15", {}}, {"ptot15", {}}, {"Field314", {"0"}}}},
        // Lot B2 unmeasured: no gross metres, nor the difference and net
        // that would be taken from none.
        {"bagno senza metri riscontrati",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_MT_LORDI", {2}); },
         {{"Tot6", {"148,00", "190,00"}}, {"Tot10", {"146,5", "188"}}, {"dtot6", {"148", "190"}}}},
        {"nessuna pezza misurata",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_MT_LORDI", {0, 1, 2, 3}); },
         {{"Tot6", {}}, {"Tot7", {}}, {"dtot6", {}}, {"dtot10", {}}, {"TotMtPKL", {}}, {"ptot7", {}}}},
        // In yards the same: the conversion of an empty total would print
        // 0 yards, a length found and a difference of none.
        {"nessuna pezza misurata, in yarde",
         [senza](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             senza(z, "KQ02_MT_LORDI", {0, 1, 2, 3});
             o.flag2 = u"Y"_s;
         },
         {{"Tot6", {}}, {"Tot7", {}}, {"Tot10", {}}, {"dtot6", {}}, {"dtot7", {}}, {"dtot10", {}}, {"TotMtPKL", {}},
          {"ptot7", {}}, {"ptot10", {}}}},
        // Lot B1 without declared lengths; B2's piece declares 0, a length,
        // and its work order takes the delivery note's 300 m as ever.
        {"bagno senza metri dichiarati",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_MT_DICHIAR", {0, 1}); },
         {{"TOT5", {"0", "200"}}, {"dtot5", {"300", "200"}}, {"ptot5", {"200"}}}},
        {"nessuna pezza dichiarata, nessun metro della bolla",
         [senza](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             senza(z, "KQ02_MT_DICHIAR", {0, 1, 2, 3});
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
         },
         {{"TOT5", {}}, {"Tot7", {}}, {"dtot5", {}}, {"dtot7", {}}, {"ptot5", {}}, {"ptot7", {}}}},
        // In yards the same: no declared total is no 0 yards (B2's 0 m is
        // 0 yards, 200 m 218,82 yards, the note's 300 m 328,23 yards).
        {"bagno senza metri dichiarati, in yarde",
         [senza](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             senza(z, "KQ02_MT_DICHIAR", {0, 1});
             o.flag2 = u"Y"_s;
         },
         {{"TOT5", {"0", "218,82"}}, {"dtot5", {"328,23", "218,82"}}, {"ptot5", {"218,82"}}}},
        {"nessuna pezza dichiarata, nessun metro della bolla, in yarde",
         [senza](OpzioniFixturePL &o, std::vector<PezzoFixturePL> &z) {
             senza(z, "KQ02_MT_DICHIAR", {0, 1, 2, 3});
             o.extra[u"KQ01_MT_CARICO"_s] = DbValue();
             o.flag2 = u"Y"_s;
         },
         {{"TOT5", {}}, {"dtot5", {}}, {"ptot5", {}}, {"ptot7b", {}}}},
        // Weighed pieces without their weight per metre: no average of the
        // work order's, as the list's prints none; the first work order's
        // third piece keeps its own.
        {"nessun peso al metro",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_PESOMTL", {0, 1, 3}); },
         {{"Field312", {"210"}}, {"Field314", {"210"}}}},
        {"nessun peso al metro in tutta la lista",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_PESOMTL", {0, 1, 2, 3}); },
         {{"Field312", {}}, {"Field314", {}}}},
        // Lot B1's pieces without defect counts (their stored totals stand
        // in their rows): no count and no total of the lot's; the other lots
        // and the work order count what their pieces hold.
        {"bagno senza conteggi dei difetti",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 senza(z, c, {0, 1});
         },
         {{"Tot8", {"2", "0"}}, {"Tot8e", {"3", "2"}}, {"dtot8", {"2", "0"}}, {"dtot8e", {"3", "2"}}}},
        {"nessun conteggio dei difetti",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 senza(z, c, {0, 1, 2, 3});
         },
         {{"Tot8", {}}, {"Tot8d", {}}, {"Tot8e", {}}, {"dtot8b", {}}, {"dtot8e", {}}, {"ptot8c", {}}, {"ptot8e", {}}}},
        // Only the C counts missing: the other sizes print theirs.
        {"nessun conteggio dei difetti gravi",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) { senza(z, "KQ02_NUMDIFS", {0, 1, 2, 3}); },
         {{"Tot8d", {}}, {"Tot8", {"1", "2", "0"}}, {"Tot8e", {"3", "2", "2"}}, {"ptot8d", {}}, {"ptot8e", {"7"}}}},
        // The general defects the rows hold make the totals of their own.
        {"nessun conteggio dei difetti, con i difetti generici",
         [senza](OpzioniFixturePL &, std::vector<PezzoFixturePL> &z) {
             for (const char *c : {"KQ02_NUMDIFP", "KQ02_NUMDIFM", "KQ02_NUMDIFG", "KQ02_NUMDIFS"})
                 senza(z, c, {0, 1, 2, 3});
         },
         {{"Tot8", {}}, {"Tot8e", {"2", "1", "4"}}, {"dtot8e", {"3", "4"}}, {"ptot8e", {"7"}}}, true},
    };
    for (const bool note : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (note ? ", con note" : ""));
            EsecuzionePL e = esecuzioneStabiPL();
            if (note)
                e.layout = std::make_unique<ActPLStabiN>();
            e.parametri.chkDifGen.nuova = c.difettiGenerici ? 1 : 0;
            OpzioniFixturePL o;
            std::vector<PezzoFixturePL> pezzi = pezziStabiPL();
            c.prepara(o, pezzi);
            e.esegui({}, o, pezzi);
            for (const auto &[controllo, attesi] : c.testi)
                EXPECT_EQ(e.t(controllo), attesi) << controllo.toStdString();
        }
}

} // namespace

namespace {

class PackingListStabiTotaliDbTest : public DbTestPL {};

// From the database: pieces stored without a declared length, a weight or
// defect counts (the columns Null) print no total of them, the weighed
// piece's weight its own; the work order has no delivery-note metres.
TEST_P(PackingListStabiTotaliDbTest, TotaliDiColonneVuote)
{
    creaTabelleListaPL("KQ11_SCABC INTEGER");
    for (const char *c : {"KQ02_PESO_NETTO NUMERIC(12,4)", "KQ02_NUMDIFP INTEGER", "KQ02_NUMDIFM INTEGER",
                          "KQ02_NUMDIFG INTEGER", "KQ02_NUMDIFS INTEGER"})
        ASSERT_TRUE(esegui(u"ALTER TABLE KQ02_PEZZE ADD COLUMN "_s + QString::fromLatin1(c)));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, NULL)"_s, {QDate(2023, 3, 14)}));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_FLAG2) "
                       "VALUES ('2300045', '101', 'M')"_s));
    const struct {
        int prog;
        const char *bagno;
        DbValue peso;
    } pezze[] = {{1, "B1", amountPL(20)}, {2, "B1", DbValue()}, {3, "B2", DbValue()}};
    for (const auto &z : pezze)
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_PESO_NETTO) "
                           "VALUES (?, '2300045', ?, 7, ?, 1, 50, ?)"_s,
                           {880 + z.prog, z.prog, QString::fromLatin1(z.bagno), z.peso}));
    ParametriPL p;
    p.tabSele = 2;
    ActPLStabi layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto t = [&](const char *n) { return rpt::texts(layout.document(), QString::fromLatin1(n)); };
    EXPECT_EQ(t("Tot6"), (QStringList{u"100,00"_s, u"50,00"_s}));
    EXPECT_EQ(t("tot15"), QStringList{u"20,00"_s});
    EXPECT_EQ(t("ptot15"), QStringList{u"20,00"_s});
    for (const char *n : {"TOT5", "dtot5", "ptot5", "Tot8", "Tot8e", "dtot8e", "ptot8e"})
        EXPECT_TRUE(t(n).isEmpty()) << n;
}

// A piece whose work order's row is gone (the list's join finds none):
// its heading names no work order and has no delivery-note metres, not a
// 0 of them; the piece's row and every total are its own.
TEST_P(PackingListStabiTotaliDbTest, PezzaSenzaLaSuaDisposizione)
{
    creaTabelleListaPL("KQ11_SCABC INTEGER");
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, NULL)"_s, {QDate(2023, 3, 14)}));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                       "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR) "
                       "VALUES (1, '2300045', 1, 7, 'B1', 1, 50, 40)"_s));
    ParametriPL p;
    p.tabSele = 2;
    ActPLStabi layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto t = [&layout](const char *c) { return rpt::texts(layout.document(), QString::fromLatin1(c)); };
    EXPECT_TRUE(t("KQ01_COD_NUMERO_KQ02").isEmpty());
    EXPECT_TRUE(t("mtdicpl").isEmpty());
    EXPECT_EQ(t("LBLPEZZA"), QStringList{u"45-1"_s});
    EXPECT_EQ(t("dtot5"), QStringList{u"40"_s});
    EXPECT_EQ(t("dtot7"), QStringList{u"-10"_s});
    EXPECT_EQ(t("txttotqt").value(0).split(u'\r').value(0).trimmed(), u"50,00"_s);
    EXPECT_EQ(t("TotMtPKL"), QStringList{u"50,00"_s});
    EXPECT_EQ(t("ptot7"), QStringList{u"-10"_s});
}

TZ_INSTANTIATE_DB_TEST(PackingListStabiTotaliDbTest);

} // namespace

namespace {

// A work order longer than a page (60 pieces of the first lot, then the
// second work order's piece): every page opens with the work order's
// heading and column headings, its counter the page's number, on both
// stability lists; the totals count every piece once.
TEST(PackingListStabi, TestataSuOgniPaginaDellaDisposizione)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 60; ++i) {
        PezzoFixturePL z = pezziStabiPL().front();
        z.prog = i;
        pezzi.push_back(z);
    }
    pezzi.push_back(pezziStabiPL().back());
    for (const bool note : {false, true}) {
        SCOPED_TRACE(note ? "con note" : "senza note");
        EsecuzionePL e = esecuzioneStabiPL();
        if (note)
            e.layout = std::make_unique<ActPLStabiN>();
        const rpt::Document &doc = e.esegui({}, {}, pezzi);
        ASSERT_GT(doc.pageCount(), 2);
        QStringList pagine;
        for (int p = 1; p <= doc.pageCount(); ++p) {
            pagine << u" %1"_s.arg(p);
            EXPECT_TRUE(rpt::pageTexts(doc, p).contains(u"N° di controllo (Inspection N°)"_s)) << p;
        }
        EXPECT_EQ(e.t("txtPage"), pagine);
        EXPECT_EQ(e.t("Field308"), (QStringList{"60", "1"}));
        EXPECT_EQ(e.t("Field309"), QStringList{"61"});
        EXPECT_EQ(e.t("LBLPEZZA").size(), 61);
    }
}

} // namespace

namespace {

// A column heading the runner hides takes its totals with it at every
// level, the dye lot's, the work order's and the list's; the others print.
TEST(PackingListStabi, TotaliDelleColonneNascoste)
{
    const struct {
        const char *intestazione;
        QStringList nascosti;
        QStringList visibili;
    } casi[] = {
        {"lblINT5", {u"TOT5"_s, u"dtot5"_s, u"ptot5"_s}, {u"Tot6"_s, u"dtot6"_s, u"TotMtPKL"_s}},
        {"lblINT6", {u"Tot6"_s, u"dtot6"_s}, {u"TOT5"_s, u"dtot5"_s, u"ptot5"_s}},
        {"lblINT7",
         {u"Tot7"_s, u"Tot7b"_s, u"dtot7"_s, u"dtot7b"_s, u"ptot7"_s, u"ptot7b"_s},
         {u"Tot6"_s, u"dtot6"_s, u"TotMtPKL"_s}},
        {"lblINT8",
         {u"Tot8"_s, u"Tot8b"_s, u"Tot8c"_s, u"Tot8d"_s, u"Tot8e"_s, u"dtot8"_s, u"dtot8b"_s, u"dtot8c"_s, u"dtot8d"_s,
          u"dtot8e"_s, u"ptot8"_s, u"ptot8b"_s, u"ptot8c"_s, u"ptot8d"_s, u"ptot8e"_s},
         {u"Tot10"_s, u"dtot10"_s, u"ptot10"_s}},
        {"lblINT10", {u"Tot10"_s, u"dtot10"_s, u"ptot10"_s}, {u"Tot8e"_s, u"dtot8e"_s, u"ptot8e"_s}},
        {"lblINT15", {u"tot15"_s, u"dtot15"_s, u"ptot15"_s}, {u"Tot10"_s, u"dtot10"_s, u"ptot10"_s}},
    };
    for (const bool note : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.intestazione) + (note ? ", con note" : ""));
            EsecuzionePL e = esecuzioneStabiPL();
            if (note)
                e.layout = std::make_unique<ActPLStabiN>();
            ASSERT_TRUE(e.layout->trySet(QString::fromLatin1(c.intestazione), u"Visible"_s, false));
            e.esegui({}, {}, pezziStabiPL());
            EXPECT_TRUE(e.t(QString::fromLatin1(c.intestazione)).isEmpty());
            for (const QString &n : c.nascosti)
                EXPECT_TRUE(e.t(n).isEmpty()) << n.toStdString();
            for (const QString &n : c.visibili)
                EXPECT_FALSE(e.t(n).isEmpty()) << n.toStdString();
        }
}

} // namespace
