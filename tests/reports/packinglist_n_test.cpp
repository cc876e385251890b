// The packing list "standard + note" and its twin on the small list of the
// layout tests: notes in the norm's language, captions by language, the
// delivery-note variant, the greige-metres row and the twin's yard column.
#include "reports/packinglist/actpldorvan.h"
#include "reports/packinglist/datipl.h"
#include "reports/packinglist/registrazionepl.h"

#include "core/formregistry.h"
#include "dbfixturepl.h"
#include "fixturepl.h"
#include "platform/canvas/textlayout.h"
#include "platform/db/database.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace fixturepl;
using namespace Qt::StringLiterals;

namespace {

EsecuzionePL esecuzioneN(bool twin = false, int tab = 2)
{
    EsecuzionePL e(tab);
    if (twin)
        e.layout = std::make_unique<ActPLDorvaNWJ>();
    else
        e.layout = std::make_unique<ActPLDorvaN>();
    return e;
}

// The small list with a note on two pieces.
std::vector<PezzoFixturePL> pezziNPL()
{
    std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
    pezzi[0].commento = u"*M01 al bordo"_s;
    pezzi[3].commento = u"Pezza corta"_s;
    return pezzi;
}

// Comments written out as "<text> [language]"; the norm's second language
// from a table by norm code.
std::function<void(ServiziPL &)> serviziN(std::map<QString, QString> lingueNorma = {})
{
    return [lingueNorma](ServiziPL &s) {
        s.descrizioneCommento = [](const QString &testo, int lingua) { return u"%1 [%2]"_s.arg(testo).arg(lingua); };
        s.secondaLinguaNorma = [lingueNorma](const QString &norma) {
            const auto it = lingueNorma.find(norma);
            return it == lingueNorma.end() ? QString() : it->second;
        };
    };
}

TEST(PackingListN, RegistratiPerNomeDiClasse)
{
    registerPackingListLayouts();
    const struct {
        const char *classe, *caption;
        bool twin;
    } casi[] = {
        {"actPLDorvaN", "Packing-List N  Con decodifica Bagno", false},
        {"actPLDorvaNWJ", "Packing-List NWJ Con decodifica Bagno", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.classe);
        auto layout = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(layout);
        EXPECT_EQ(dynamic_cast<ActPLDorvaNWJ *>(layout.get()) != nullptr, c.twin);
        EXPECT_NE(dynamic_cast<ActPLDorvaN *>(layout.get()), nullptr);
        EXPECT_EQ(layout->caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(layout->trySet(u"DataControl1"_s, u"Source"_s, u"SELECT 1"_s));
    }
}

// Both carry the switch-stage controls of the standard list; the twin's
// yard totals are its own.
TEST(PackingListN, ControlliDegliInterruttori)
{
    const char *standard[] = {
        "lblpt", "lblscpers", "lblGRAVL", "lbldato4", "lblINT3", "Field307", "lbldato23b", "Field277", "Field322",
        "lbldato14b", "Field323", "lbldato5", "lblINT4", "grpBagnoFooter", "txttotqti", "Field276", "txttotqt",
        "txttotqtn", "lbldato6", "lblINT5", "mtdicpl", "dtot5", "ptot5", "TOT5", "Tot7", "Tot7b", "lbldato7", "lblINT6",
        "TotMtPKL", "dtot6", "lbldato8", "lbldato9", "lblINT7", "Field198", "Field199", "dtot7", "ptot7", "dtot7b",
        "ptot7b", "lblINT8", "lblINT16", "lblINT17", "lblINT18", "lblINT19", "Field205", "lbldato10", "lbldato11",
        "lbldato12", "lbldato13", "lbldato14", "Tot8", "Tot8b", "Tot8c", "Tot8d", "Tot8e", "dtot8", "ptot8", "dtot8b",
        "ptot8b", "dtot8c", "ptot8c", "dtot8d", "ptot8d", "dtot8e", "ptot8e", "lblINT9", "lblINT9b", "lblINT9c",
        "lblINT9d", "Tot9", "FldPerBon", "lbldato15", "lbldato16", "lbldato17", "lbldato18", "lblINT10", "txtTOTQn",
        "Tot10", "lblINT11", "lblINT20", "lblINT21", "lbldato19", "lbldato20", "lblINT12", "lblINT22", "lblINT23",
        "lbldato21", "lbldato22", "lblINT13", "lblint13b", "lblint13c", "lblINT14", "lblINT24", "lblINT25", "lblINT26",
        "Field250", "Field251", "Field221", "lbldato24", "lbldato25", "lbldato26", "Field313", "Field314", "Field315",
        "lbldato27", "lblINT15", "tot15", "ptot15", "lbltesta32", "Field162", "Image1", "lblintesta", "lbldata",
        "fldDATA", "Field306", "lbldispo", "KQ01_COD_NUMERO_KQ02", "lbltesta", "lblINT2", "lbldato3", "KQ01_NOTEPL",
        "Field275", "lbltesta19", "fldNote", "dpart", "txttotm2",
    };
    ActPLDorvaDorva modello;
    for (bool twin : {false, true}) {
        std::unique_ptr<ActPLDorvaDorva> l = twin ? std::make_unique<ActPLDorvaNWJ>() : std::make_unique<ActPLDorvaN>();
        for (const char *n : standard) {
            const QString nome = QString::fromLatin1(n);
            const bool atteso = modello.trySet(nome, u"Visible"_s, u"True"_s) || nome == u"fldNote"_s;
            EXPECT_EQ(l->trySet(nome, u"Visible"_s, u"True"_s), atteso) << n << " twin " << twin;
        }
        for (const char *n : {"TotYGr1", "TotYNt1", "TotYGr2", "TotYNt2", "TotYGr3", "TotYNt3"})
            EXPECT_EQ(l->trySet(QString::fromLatin1(n), u"Visible"_s, u"True"_s), twin) << n;
    }
}

// Two work orders (2300045: dye lots B1 98 + 50 m and B2 30 m; 2300046A:
// C1 190 m), one page each, the list's totals at the foot of the second.
TEST(PackingListN, GoldenETotaliDellaListaPiccola)
{
    EsecuzionePL e = esecuzioneN();
    e.ritocca = serviziN({{u"STD"_s, u"1"_s}});
    OpzioniFixturePL o;
    o.extra = {{u"KQ01_BOLLAD"_s, QDate(2023, 3, 10)}};
    const Document &doc = e.esegui({}, o, pezziNPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2"}));
    // Neither the delivery-note date under its number nor the list's note.
    EXPECT_TRUE(e.t("Field327").isEmpty());
    EXPECT_TRUE(e.t("txtnote").isEmpty());
    EXPECT_EQ(e.t("txtPages"), (QStringList{"2", "2"}));
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    // The notes in the norm's second language (English).
    EXPECT_EQ(e.t("fldNote"), (QStringList{"*M01 al bordo [1]", "Pezza corta [1]"}));
    // Dye lots: declared 150 / 0 / 200 against gross 148 / 30 / 190.
    EXPECT_EQ(e.t("TOT5"), (QStringList{"150", "0", "200"}));
    EXPECT_EQ(e.t("Tot6"), (QStringList{"148,00", "30,00", "190,00"}));
    EXPECT_EQ(e.t("Tot7"), (QStringList{"2", "10"}));
    EXPECT_EQ(e.t("Tot7b"), (QStringList{"1,33", "5"}));
    EXPECT_EQ(e.t("Tot10"), (QStringList{"146,5", "29,5", "188"}));
    EXPECT_EQ(e.t("Field262"), (QStringList{"Tot. Shade", "Tot. Shade", "Tot. Shade"}));
    // Work orders.
    EXPECT_EQ(e.t("Field308"), (QStringList{"3", "1"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"-28", "10"}));
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"-18,67", "5"}));
    EXPECT_EQ(e.t("dtot8e"), (QStringList{"6", "2"}));
    EXPECT_EQ(e.t("dtot9"), (QStringList{"2,00", "2,00"}));
    EXPECT_EQ(e.t("dtot10"), (QStringList{"176", "188"}));
    EXPECT_EQ(e.t("Field313").value(0), "150"); // (150 + 151) / 2 halves to even
    EXPECT_EQ(e.t("Field276"), (QStringList{"Tot.Quality", "Tot.Quality"}));
    EXPECT_EQ(e.t("Field321"), (QStringList{"Mts received", "Mts received"}));
    // Below the band's designed height: the band grows to show them.
    EXPECT_EQ(e.t("Field312"), (QStringList{"137", "0"})); // (200 + 0 + 210) / 3; 0
    EXPECT_EQ(e.t("dtot15").size(), 2);
    // The net weight of the list as summed, like the work order's.
    EXPECT_EQ(e.t("ptot15"), QStringList{"30"});
    // The list: 368 gross against 350 declared, allowance 4.
    attendiTotaliListaPL(e);

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_n.txt"_s), rpt::dump(doc)));
}

// The twin for pieces with the global number, "Mt. Netti in Yarde" ticked:
// gross and net yards on every line and at every level.
TEST(PackingListN, GoldenDelGemelloConLeYarde)
{
    EsecuzionePL e = esecuzioneN(true);
    e.ritocca = serviziN();
    e.parametri.oppro[29] = 1;
    OpzioniFixturePL o;
    o.extra = {{u"KQ01_MT_SCARICO"_s, amountPL(1234.5)}};
    const Document &doc = e.esegui({{"Zerirad/IdPezza", "generale"}}, o, pezziNPL());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(e.t("LBLPEZZA"), (QStringList{"000000881", "000000882", "000000883", "000000884"}));
    EXPECT_EQ(e.t("Field325"), (QStringList{"MT.Dic.Greggi", "MT.Dic.Greggi"}));
    EXPECT_EQ(e.t("Field326"), (QStringList{"1.234,50", "1.234,50"}));
    EXPECT_EQ(e.t("lblINT13").value(0), "Length YARDE");
    EXPECT_EQ(e.t("lblint13b").value(0), "Grs");
    EXPECT_EQ(e.t("lblint13c").value(0), "Net");
    // 98 m gross, 96,5 net: x 100 / 91,4.
    EXPECT_EQ(e.t("Field307"), (QStringList{"107,22", "54,70", "32,82", "207,88"}));
    EXPECT_EQ(e.t("lbldato23b"), (QStringList{"105,58", "54,70", "32,28", "205,69"}));
    EXPECT_EQ(e.t("TotYGr1"), (QStringList{"161,93", "32,82", "207,88"}));
    EXPECT_EQ(e.t("TotYNt1"), (QStringList{"160,28", "32,28", "205,69"}));
    EXPECT_EQ(e.t("TotYGr2"), (QStringList{"194,75", "207,88"}));
    EXPECT_EQ(e.t("TotYNt2"), (QStringList{"192,56", "205,69"}));
    EXPECT_EQ(e.t("TotYGr3"), QStringList{"402,63"});
    EXPECT_EQ(e.t("TotYNt3"), QStringList{"398,25"});
    EXPECT_EQ(e.layout->get(u"TotYGr3"_s).font.size, 6);
    // Laid out hidden in the twin.
    EXPECT_TRUE(e.t("Field312").isEmpty());
    EXPECT_TRUE(e.t("dtot15").isEmpty());

    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"packinglist_nwj.txt"_s), rpt::dump(doc)));
}

// The list's totals row 283 twips into its band (the barcode at 709), on
// the footer's own places in both layouts: the counts centred, every text
// at 7 points, only the gross metres bold, the caption, the piece count
// and the weights clear of the rules; the rules keep the standard dye-lot
// column in the twin too, two of them at the rate column's left edge.
TEST(PackingListN, RigaDeiTotaliDellaLista)
{
    const struct {
        const char *nome;
        rpt::Tw sinistra, alto, larghezza, altezza;
        rpt::Align allinea;
        bool grassetto;
    } celle[] = {
        {"Field305", 283, 283, 1134, 284, rpt::Align::Left, false},
        {"Field309", 1417, 283, 709, 284, rpt::Align::Center, false},
        {"ptot5", 3969, 283, 566, 284, rpt::Align::Right, false},
        {"TotMtPKL", 4535, 283, 709, 142, rpt::Align::Right, true},
        {"ptot7", 5244, 283, 567, 284, rpt::Align::Right, false},
        {"ptot8", 6520, 283, 283, 284, rpt::Align::Center, false},
        {"ptot8e", 7795, 283, 284, 284, rpt::Align::Center, false},
        {"ptot9", 8787, 283, 426, 284, rpt::Align::Right, false},
        {"ptot10", 10205, 283, 567, 284, rpt::Align::Right, false},
        {"Field315", 14740, 283, 567, 284, rpt::Align::Right, false},
        {"Field314", 15307, 283, 567, 284, rpt::Align::Right, false},
        {"ptot15", 15874, 283, 567, 284, rpt::Align::Right, false},
    };
    const struct {
        const char *nome;
        rpt::Tw sinistra, alto, larghezza, altezza;
    } righe[] = {
        {"LineLista1", 283, 0, 16158, 0},         {"LineLista2", 283, 709, 16158, 0},
        {"LineListaColonna2", 1417, 0, 0, 709},   {"LineListaColonna3", 2126, 0, 0, 709},
        {"LineListaColonna10", 7087, 0, 0, 709},  {"LineListaColonna13", 8079, 0, 0, 709},
        {"LineListaColonna14", 8079, 0, 0, 709},  {"LineListaColonna24", 14173, 0, 0, 709},
        {"LineListaColonna28", 16441, 0, 0, 709},
    };
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "NWJ" : "N");
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.oppro[29] = 1;
        const Document &doc = e.esegui({{"Varie/BCBolla", "s"}}, {}, pezziNPL());
        const auto codice = itemsOf(doc, u"bcode1"_s);
        ASSERT_EQ(codice.size(), 1u);
        auto verifica = [&](const char *nome, rpt::Tw sinistra, rpt::Tw alto, rpt::Tw larghezza, rpt::Tw altezza) {
            SCOPED_TRACE(nome);
            const auto v = itemsOf(doc, QString::fromLatin1(nome));
            ASSERT_EQ(v.size(), 1u);
            EXPECT_EQ(v[0]->box.left - codice[0]->box.left, sinistra - 6236);
            EXPECT_EQ(v[0]->box.top - codice[0]->box.top, alto - 709);
            EXPECT_EQ(v[0]->box.width, larghezza);
            EXPECT_GE(v[0]->box.height, altezza); // a field grows to hold its text
        };
        for (const auto &c : celle) {
            verifica(c.nome, c.sinistra, c.alto, c.larghezza, c.altezza);
            const auto &f = e.layout->get<rpt::Field>(QString::fromLatin1(c.nome));
            EXPECT_EQ(f.font.size, 7) << c.nome;
            EXPECT_EQ(f.font.bold, c.grassetto) << c.nome;
            EXPECT_EQ(f.align, c.allinea) << c.nome;
        }
        for (const auto &r : righe)
            verifica(r.nome, r.sinistra, r.alto, r.larghezza, r.altezza);
        EXPECT_EQ(e.layout->get<rpt::Line>(u"LineLista1"_s).lineWeight, 3);
        if (twin) {
            verifica("TotYGr3", 13323, 283, 638, 142);
            verifica("TotYNt3", 13465, 425, 708, 142);
        }
    }
}

// The list's barcode, two digits of the year and seven of the number,
// printed twice under the totals only with [Varie] BCBolla "s": the band
// 1765 twips high with it, 765 without.
TEST(PackingListN, CodiceABarreDellaLista)
{
    const struct {
        const char *bcBolla, *numero;
        QString codice;
        rpt::Tw altezza;
    } casi[] = {
        {"s", "123", u"240000123"_s, 1765},
        {"s", "1234567", u"241234567"_s, 1765},
        {"S", "123", {}, 765},
        {"si", "123", {}, 765},
        {"", "123", {}, 765},
    };
    for (const bool twin : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.bcBolla) + " " + c.numero + (twin ? " NWJ" : " N"));
            EsecuzionePL e = esecuzioneN(twin);
            OpzioniFixturePL o;
            o.numero = QString::fromLatin1(c.numero);
            o.data = QDate(2024, 6, 1);
            const Document &doc = e.esegui({{"Varie/BCBolla", c.bcBolla}}, o);
            for (const char *n : {"bcode1", "bcode2"}) {
                QStringList codici;
                for (const draw::Item *it : itemsOf(doc, QString::fromLatin1(n)))
                    codici << it->text;
                EXPECT_EQ(codici, c.codice.isEmpty() ? QStringList() : QStringList{c.codice}) << n;
            }
            EXPECT_EQ(e.layout->sectionNamed(u"GroupFooter1"_s).height, c.altezza);
        }
}

// The work order's totals row between heavy rules at 1134 and 1417, its
// figures inside them, the grade block above with no rule over the
// received metres; the twin's yard totals on the row, the net under the
// gross.
TEST(PackingListN, RigaDeiTotaliDellaDispo)
{
    const struct {
        const char *nome;
        rpt::Tw alto, altezza; // from the band's top
        double peso = 0;       // a rule's weight
        bool soloGemello = false;
    } voci[] = {
        {"LineDispo3", 0, 0, 1},           {"LineDispo1", 1134, 0, 3},         {"LineDispo2", 1417, 0, 3},
        {"LineDispoColonna1", 1134, 283, 1}, {"Field291", 1200, 217},         {"Field308", 1200, 217},
        {"dtot6", 1200, 217},              {"dtot10", 1200, 217},              {"txttotqt", 152, 840},
        {"TotYGr2", 1134, 142, 0, true},   {"TotYNt2", 1276, 141, 0, true},
    };
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "NWJ" : "N");
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.oppro[29] = 1;
        const Document &doc = e.esegui({}, {}, pezziNPL());
        const auto riga = itemsOf(doc, u"LineDispo3"_s);
        ASSERT_EQ(riga.size(), 2u);
        for (const auto &v : voci) {
            if (v.soloGemello && !twin)
                continue;
            SCOPED_TRACE(v.nome);
            const auto it = itemsOf(doc, QString::fromLatin1(v.nome));
            ASSERT_EQ(it.size(), 2u);
            EXPECT_EQ(it[0]->box.top - riga[0]->box.top, v.alto);
            EXPECT_GE(it[0]->box.height, v.altezza);
            if (v.peso > 0) {
                EXPECT_EQ(e.layout->get<rpt::Line>(QString::fromLatin1(v.nome)).lineWeight, v.peso);
            } else {
                EXPECT_LE(it[0]->box.top + it[0]->box.height - riga[0]->box.top, 1417);
            }
        }
        EXPECT_TRUE(itemsOf(doc, u"LineDispo4"_s).empty());
    }
}

// The dye lot's block between a dashed rule and a heavy one at 709; with
// more than three grades the block grows and its closing rule goes down
// under the last grade line, and the work order's block of five grades
// stands clear of the received metres under it.
TEST(PackingListN, RigheDelPiedeBagno)
{
    std::vector<PezzoFixturePL> cinque;
    for (int g = 1; g <= 5; ++g)
        cinque.push_back({"2300045", "B1", g, g, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const struct {
        const char *nome;
        bool scelteNonStandard;
        std::vector<PezzoFixturePL> pezzi;
        rpt::Tw chiusura;
    } casi[] = {
        {"tre scelte", false, {pezziFixturePL()[0]}, 709},
        {"cinque scelte", true, cinque, 1087 - 26},
    };
    for (const bool twin : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " NWJ" : " N"));
            EsecuzionePL e = esecuzioneN(twin);
            if (c.scelteNonStandard) {
                ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
            }
            const Document &doc = e.esegui({}, {}, c.pezzi);
            const auto apertura = itemsOf(doc, u"LineBagno1"_s);
            const auto chiusura = itemsOf(doc, u"LineBagno2"_s);
            const auto blocco = itemsOf(doc, u"txtTOTQ"_s);
            ASSERT_EQ(apertura.size(), 1u);
            ASSERT_EQ(chiusura.size(), 1u);
            ASSERT_EQ(blocco.size(), 1u);
            EXPECT_EQ(apertura[0]->penStyle, Qt::DashLine);
            EXPECT_EQ(chiusura[0]->penStyle, Qt::SolidLine);
            EXPECT_EQ(e.layout->get<rpt::Line>(u"LineBagno2"_s).lineWeight, 3);
            EXPECT_EQ(chiusura[0]->box.top - apertura[0]->box.top, c.chiusura);
            EXPECT_GE(chiusura[0]->box.top, blocco[0]->box.top + blocco[0]->box.height);
            if (tz::test::facceDelleStampe()) {
                EXPECT_EQ(tz::test::testiCheNonStanno(u"N"_s, doc), QStringList());
            }
        }
}

// The type of the printed list: the heading's title, numbers, page counter,
// customer's heading, box captions and column headings in their sizes; the
// piece line in Tahoma 7, the footers' texts in Arial 7 with their counts
// centred, the metres by grade and the loaded metres right-aligned and the
// work order's caption plain; the twin's yard figures in 6 points, on the piece line in the
// narrower face.
TEST(PackingListN, CaratteriDelleRigheEDeiPiedi)
{
    const struct {
        const char *nome;
        const char *famiglia;
        double corpo;
        rpt::Align allinea;
        bool grassetto;
        bool soloGemello = false;
    } casi[] = {
        {"lbltesta", "Arial", 12, rpt::Align::Left, false},
        {"lbldispo", "Arial", 11, rpt::Align::Left, true},
        {"KQ01_COD_NUMERO_KQ02", "Arial", 11, rpt::Align::Left, true},
        {"Field45", "Arial", 11, rpt::Align::Left, false},
        {"fldDATA", "Arial", 11, rpt::Align::Left, false},
        {"lblPage", "Tahoma", 8, rpt::Align::Right, false},
        {"txtPage", "Tahoma", 8, rpt::Align::Right, false},
        {"lblOf", "Tahoma", 8, rpt::Align::Center, false},
        {"lbltesta1", "Arial", 8.5, rpt::Align::Left, true},
        {"lbltesta17", "Arial", 8.5, rpt::Align::Left, true},
        {"Field166", "Arial", 10, rpt::Align::Left, false},
        {"lblINT1", "Arial", 6, rpt::Align::Center, true},
        {"lblint13b", "Arial", 6, rpt::Align::Center, true},
        {"Field277", "Arial", 6, rpt::Align::Center, true},
        {"lblINT9d", "Arial", 5.5, rpt::Align::Center, false},
        {"Field250", "Arial", 7, rpt::Align::Center, true},
        {"Field198", "Arial", 7, rpt::Align::Left, true},
        {"Field199", "Arial", 7, rpt::Align::Left, true},
        {"lblintesta", "Arial", 14.5, rpt::Align::Center, true},
        {"LBLPEZZA", "Tahoma", 7, rpt::Align::Left, false},
        {"lbldato3", "Tahoma", 7, rpt::Align::Center, false},
        {"lbldato4", "Tahoma", 7, rpt::Align::Center, false},
        {"lbldato7", "Tahoma", 7, rpt::Align::Right, false},
        {"lbldato10", "Tahoma", 7, rpt::Align::Center, false},
        {"lbldato14", "Tahoma", 7, rpt::Align::Center, false},
        {"lbldato14b", "Tahoma", 7, rpt::Align::Center, false},
        {"lbldato27", "Tahoma", 7, rpt::Align::Right, false},
        {"fldNote", "Tahoma", 7, rpt::Align::Left, false},
        {"Field262", "Arial", 7, rpt::Align::Left, false},
        {"txtTOTQ", "Arial", 7, rpt::Align::Right, false},
        {"txtTOTQn", "Arial", 7, rpt::Align::Right, false},
        {"Tot6", "Arial", 7, rpt::Align::Right, false},
        {"Tot8", "Arial", 7, rpt::Align::Center, false},
        {"Tot8e", "Arial", 7, rpt::Align::Center, false},
        {"Field276", "Arial", 7, rpt::Align::Left, false},
        {"txttotqt", "Arial", 7, rpt::Align::Right, false},
        {"txttotqtn", "Arial", 7, rpt::Align::Right, false},
        {"Field291", "Arial", 7, rpt::Align::Left, false},
        {"mtdicpl", "Arial", 7, rpt::Align::Right, false},
        {"Field308", "Arial", 7, rpt::Align::Center, false},
        {"dtot6", "Arial", 7, rpt::Align::Right, false},
        {"dtot8d", "Arial", 7, rpt::Align::Center, false},
        {"dtot8e", "Arial", 7, rpt::Align::Center, false},
        {"KQ01_NOTEPL", "Tahoma", 7, rpt::Align::Left, false},
        {"Field307", "Arial", 6, rpt::Align::Center, false, true},
        {"TotYGr1", "Tahoma", 6, rpt::Align::Left, false, true},
        {"TotYNt2", "Tahoma", 6, rpt::Align::Right, false, true},
    };
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "NWJ" : "N");
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.oppro[29] = 1;
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_NOTEPL"_s, u"Imballo in casse"_s}, {u"KQ01_INTESTA"_s, u"Tessitura Rossi"_s}};
        o.pezzaCliente = u"A12"_s;
        // The runner's "intest.cliente" shows the customer's heading.
        ASSERT_TRUE(e.layout->trySet(u"lblintesta"_s, u"Visible"_s, u"True"_s));
        const Document &doc = e.esegui({}, o, pezziNPL());
        for (const auto &c : casi) {
            if (c.soloGemello && !twin)
                continue;
            SCOPED_TRACE(c.nome);
            const auto v = itemsOf(doc, QString::fromLatin1(c.nome));
            ASSERT_FALSE(v.empty());
            EXPECT_EQ(v[0]->font.family, QString::fromLatin1(c.famiglia));
            EXPECT_EQ(v[0]->font.size, c.corpo);
            EXPECT_EQ(v[0]->font.bold, c.grassetto);
            EXPECT_EQ(v[0]->align, c.allinea);
        }
    }
}

struct CasoLinguaN {
    bool twin;
    int lingua;
    QString flag2;
    std::map<QString, QString> attesi; // control -> text on the first heading
};

TEST(PackingListN, CaptionPerLinguaEUnita)
{
    const CasoLinguaN casi[] = {
        {false, 0, u"M"_s,
         {{u"lbltesta"_s, u"REPORT FINALE DELL'ISPEZIONE"_s}, {u"lblINT1"_s, u"N° di controllo (Inspection N°)"_s},
          {u"lblINT13"_s, u"Stabilità Vapore (Stability)"_s}, {u"lblint13b"_s, u"T \\ we"_s},
          {u"lblINT20"_s, u"Dichiarata (Declared)"_s}, {u"lbltesta12"_s, u"Colore (color):"_s},
          {u"Field277"_s, u"Difetti (faults) / 100 mt"_s}}},
        {false, 1, u"M"_s,
         {{u"lbltesta"_s, u"INSPECTION SUMMARY REPORT (PACKING LIST)"_s}, {u"lbldata"_s, u"Date"_s},
          {u"lblINT1"_s, u"Inspection Piece (N° di controllo)"_s}, {u"lblINT13"_s, u"Hoffman test (Prova di Hoffman)"_s},
          {u"lbltesta8"_s, u"SUPPLIER (fornitore)"_s}, {u"lbltesta32"_s, u"SUPPLIER (Fornitore):"_s},
          {u"lbltesta12"_s, u"Color (Colore)"_s}, {u"lbltesta14b"_s, u"Pattern (disegno)"_s},
          {u"lbltesta34"_s, u"Stagione (season):"_s}, {u"lblINT9b"_s, u"TOT"_s}}},
        {false, 2, u"Y"_s,
         {{u"lbltesta"_s, u"Recapitulation du controle (PACKINGLIST)"_s},
          {u"lblINT5"_s, u"Longueur Declaree (Lunghezza dichiarata) yds"_s},
          {u"lblINT10"_s, u"Mts net (Lunghezza netta) yds"_s}, {u"lblINT9b"_s, u"TOT"_s}, {u"lblINT9d"_s, u"Rich."_s},
          {u"Field277"_s, u"Difetti (faults) / 100 yds"_s}, {u"Field198"_s, u"yds"_s},
          {u"lbltesta14b"_s, u"Des. (disegno)"_s}}},
        {false, 3, u"M"_s,
         {{u"lbltesta"_s, u"KONTROLLE BERICHT (PACKING LIST)"_s}, {u"lbltesta34"_s, u"Saison  (stagione)"_s},
          {u"lblINT9b"_s, u"Gesamt (Tot.) mt"_s}, {u"Field277"_s, u"Fehler auf (difetti) 100 mt"_s},
          {u"lblint13c"_s, u"S \\t"_s}, {u"lblINT26"_s, u"Ist (riscontr.)"_s}, {u"lbltesta33"_s, u"Kunden Auftrag (dispo cli.)"_s}}},
        // No Spanish in the standard list.
        {false, 4, u"M"_s,
         {{u"lbltesta"_s, u"REPORT FINALE DELL'ISPEZIONE"_s}, {u"lbldata"_s, u"Data:"_s},
          {u"lblINT1"_s, u"N° di controllo (Inspection N°)"_s}, {u"lbltesta12"_s, u"Colore (color):"_s}}},
        {true, 4, u"M"_s,
         {{u"lbltesta"_s, u"INFORME RESUMIDO DE INSPECCION (PACKING LIST)"_s}, {u"lbldata"_s, u"Fecha"_s},
          {u"lbldispo"_s, u"DISPOSICION N°"_s}, {u"lblINT1"_s, u"Pieza de inspección n.° (N° di controllo)"_s},
          {u"lblINT5"_s, u"Longitud declarada (Lunghezza dichiarata) mt"_s}, {u"lbltesta11"_s, u"Art. (Art.)"_s},
          {u"lbltesta14b"_s, u"Diseño (disegno)"_s}, {u"lbltesta12"_s, u"Color (colore)"_s},
          {u"lblINT26"_s, u"Verificado (riscontr.)"_s}, {u"lblINT9b"_s, u"TOT"_s},
          {u"lblINT2"_s, u"Tono n.º (Tonalità N°)"_s}}},
        {true, 4, u"Y"_s,
         {{u"lblINT5"_s, u"Lung. dichiar. (Declared Length yds)"_s},
          {u"lblINT6"_s, u"Lung. riscont. (Checked Lenght yds)"_s},
          {u"lblINT7"_s, u"Diferencia de longitud (Differenza Lunghezza) yds"_s},
          {u"lblINT10"_s, u"Longitud neta (Lunghezza netta) yds"_s},
          {u"Field277"_s, u"Difetti (faults) / 100 yds"_s}}},
        // The twin's design caption of its narrower dye-lot column.
        {true, 0, u"M"_s, {{u"lblINT2"_s, u"Tonalità (Shade)"_s}, {u"lblINT13"_s, u"Stabilità Vapore (Stability)"_s}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QStringLiteral("twin %1 lingua %2 %3").arg(c.twin).arg(c.lingua).arg(c.flag2).toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        o.flag2 = c.flag2;
        o.extra = {{u"KQ01_Stagione"_s, u"PE 2024"_s}, {u"KQ01_ORDINE"_s, u"ORD-55"_s},
                   {u"KQ01_BOLLAN"_s, u"123/2024"_s}};
        o.destinazione = u"Confezioni Bianchi Srl"_s;
        e.parametri.chkPDest.nuova = 1;
        const Document &doc = e.esegui({}, o);
        for (const auto &[controllo, testo] : c.attesi)
            EXPECT_EQ(e.t(controllo).value(0), testo) << controllo.toStdString();
        // Every caption clear of the figures beside it: the season and the
        // order after the longest of their captions, the delivery document
        // under the destination.
        if (tz::test::facceDelleStampe()) {
            QStringList testata = tz::test::testiCheNonStanno(u"N"_s, doc);
            testata.removeIf([](const QString &t) { return !t.contains(u"GrpDispoHeader."_s); });
            EXPECT_EQ(testata, QStringList());
        }
    }
}

// The twin's Spanish heading, caption by caption, in metres and in yards:
// the customer-article copies of the article captions and, in yards, the
// Italian length captions over the declared and checked columns.
TEST(PackingListN, SpagnoloDelGemelloOgniCaption)
{
    const struct {
        const char *controllo, *metri, *yarde;
    } caption[] = {
        {"lbldata", "Fecha", "Fecha"},
        {"lbltesta", "INFORME RESUMIDO DE INSPECCION (PACKING LIST)", "INFORME RESUMIDO DE INSPECCION (PACKING LIST)"},
        {"lbldispo", "DISPOSICION N°", "DISPOSICION N°"},
        {"lblINT1", "Pieza de inspección n.° (N° di controllo)", "Pieza de inspección n.° (N° di controllo)"},
        {"lblINT2", "Tono n.º (Tonalità N°)", "Tono n.º (Tonalità N°)"},
        {"lblINT3", "Pieza del fabricante n.° (N° pezza produttore)", "Pieza del fabricante n.° (N° pezza produttore)"},
        {"lblINT4", "Calidad 1° /2° /3° (Scelta 1°/2°/3°)", "Calidad 1° /2° /3° (Scelta 1°/2°/3°)"},
        {"lblINT5", "Longitud declarada (Lunghezza dichiarata) mt", "Lung. dichiar. (Declared Length yds)"},
        {"lblINT6", "Longitud verificada (Lunghezza riscontrata) mt", "Lung. riscont. (Checked Lenght yds)"},
        {"lblINT7", "Diferencia de longitud (Differenza Lunghezza) mt", "Diferencia de longitud (Differenza Lunghezza) yds"},
        {"lblINT10", "Longitud neta (Lunghezza netta) mt", "Longitud neta (Lunghezza netta) yds"},
        {"lblINT8", "DEFECTOS(DIFETTI)", "DEFECTOS(DIFETTI)"},
        {"lblINT9", "Tolerancias (Bonifici)", "Tolerancias (Bonifici)"},
        {"lblINT11", "Anchura total (Altezza totale)", "Anchura total (Altezza totale)"},
        {"lblINT12", "Anchura cortable (Altezza utile)", "Anchura cortable (Altezza utile)"},
        {"lblINT13", "Prueba de Hoffman (Prova di Hoffman)", "Prueba de Hoffman (Prova di Hoffman)"},
        {"lblint13b", "U \\ c", "U \\ c"},
        {"lblint13c", "T \\t", "T \\t"},
        {"lblINT14", "Peso (Grammatura)", "Peso (Grammatura)"},
        {"lblINT15", "Peso por pieza (Peso Pezza) KG", "Peso por pieza (Peso Pezza) KG"},
        {"lblINT16", "P\\p", "P\\p"},
        {"lblINT17", "M\\m", "M\\m"},
        {"lblINT18", "G\\g", "G\\g"},
        {"lblINT19", "C\\c", "C\\c"},
        {"lblINT20", "Declarado (dichiar.) cm", "Declarado (dichiar.) cm"},
        {"lblINT21", "Verificado (riscontr.) cm", "Verificado (riscontr.) cm"},
        {"lblINT22", "Declarado (dichiar.) cm", "Declarado (dichiar.) cm"},
        {"lblINT23", "Verificado (riscontr.) cm", "Verificado (riscontr.) cm"},
        {"lblINT24", "Declarado (dichiar.)", "Declarado (dichiar.)"},
        {"lblINT25", "Verificado (riscontr.)", "Verificado (riscontr.)"},
        {"lblINT26", "Verificado (riscontr.)", "Verificado (riscontr.)"},
        {"lbltesta1", "CLIENTE (cliente)", "CLIENTE (cliente)"},
        {"lbltesta2", "Código (codice)", "Código (codice)"},
        {"lbltesta3", "Nombre (nome)", "Nombre (nome)"},
        {"lbltesta4", "División (divisione)", "División (divisione)"},
        {"lbltesta8", "PROVEEDOR(fornitore)", "PROVEEDOR(fornitore)"},
        {"lbltesta8b", "Artículo del cliente (articolo cliente)", "Artículo del cliente (articolo cliente)"},
        {"lbltesta11", "Art. (Art.)", "Art. (Art.)"},
        {"lbltesta12", "Color (colore)", "Color (colore)"},
        {"lbltesta32", "PROVEEDOR(Fornitore):", "PROVEEDOR(Fornitore):"},
        {"lbltesta13", "Art. (Art.)", "Art. (Art.)"},
        {"lbltesta14", "Diseño (disegno)", "Diseño (disegno)"},
        {"lbltesta15", "Color (colore)", "Color (colore)"},
        {"lbltesta17", "Composición (composizione)", "Composición (composizione)"},
        {"lbltesta18", "Pedido (ordine)", "Pedido (ordine)"},
        {"lbltesta19", "Documento de envío (ddt)", "Documento de envío (ddt)"},
        {"lbltesta14b", "Diseño (disegno)", "Diseño (disegno)"},
    };
    for (bool inYarde : {false, true}) {
        SCOPED_TRACE(inYarde ? "yards" : "metri");
        EsecuzionePL e = esecuzioneN(true);
        OpzioniFixturePL o;
        o.lingua = 4;
        o.flag2 = inYarde ? u"Y"_s : u"M"_s;
        e.esegui({}, o);
        for (const auto &c : caption)
            EXPECT_EQ(e.t(QString::fromLatin1(c.controllo)).value(0), QString::fromUtf8(inYarde ? c.yarde : c.metri))
                << c.controllo;
        // The longest title, a size smaller so that it stands on its line.
        EXPECT_EQ(e.layout->get(u"lbltesta"_s).font.size, 10);
    }
}

// "PUNTI": the defect columns numbered 1 to 4 in Italian; a language's own
// headings replace them, the rate heading stays.
TEST(PackingListN, CaptionDeiPunti)
{
    for (int lingua : {0, 1}) {
        EsecuzionePL e = esecuzioneN();
        ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
        OpzioniFixturePL o;
        o.lingua = lingua;
        o.punti = qint64(12);
        e.esegui({}, o);
        EXPECT_EQ(e.t("lblINT16").value(0), lingua == 0 ? u"1"_s : u"L\\p"_s);
        EXPECT_EQ(e.t("lblINT8").value(0), lingua == 0 ? u"PUNTI (points)"_s : u"FAULTS (DIFETTI)"_s);
        EXPECT_EQ(e.t("Field277").value(0), "Punti (points) / 100 mt");
        EXPECT_EQ(e.t("lbldato14").value(0), "12");
        EXPECT_EQ(e.t("lbldato10").value(0), "1");
    }
}

// Every piece line takes the norm's second language: the footers speak it
// (but Spanish, which they do not know), the heading keeps the customer's.
TEST(PackingListN, LinguaDellaNormaPerIPiedi)
{
    const struct {
        bool twin;
        QString linguaNorma;
        QString bagno, dispo;
        QString nota;
    } casi[] = {
        {false, u"3"_s, u"Summe Farbpartie"_s, u"Qualitatsstandard"_s, u"*M01 al bordo [3]"_s},
        {true, u"2"_s, u"Tot.Bain"_s, u"Tot.Qualité"_s, u"*M01 al bordo [2]"_s},
        {true, u"4"_s, u"Tot.Bagno"_s, u"Tot.Scelta"_s, u"*M01 al bordo [4]"_s},
        // A norm without a second language: the base language.
        {false, {}, u"Tot.Bagno"_s, u"Tot.Scelta"_s, u"*M01 al bordo [0]"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.linguaNorma.toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        e.ritocca = serviziN({{u"STD"_s, c.linguaNorma}});
        OpzioniFixturePL o;
        o.lingua = 1;
        e.esegui({}, o, pezziNPL());
        EXPECT_EQ(e.t("lbltesta").value(0), "INSPECTION SUMMARY REPORT (PACKING LIST)");
        EXPECT_EQ(e.t("Field262").value(0), c.bagno);
        EXPECT_EQ(e.t("Field276").value(0), c.dispo);
        EXPECT_EQ(e.t("fldNote").value(0), c.nota);
    }
}

// A work order whose norm has no second language after one whose norm has:
// its footers are Italian, not the earlier work order's German; an Italian
// customer's work order in metres after a German one in yards: its heading
// in Italian and metres, not the earlier work order's.
TEST(PackingListN, LinguaNonRestaDaUnaDispoAllAltra)
{
    std::vector<PezzoFixturePL> pezzi = pezziNPL();
    for (auto &p : pezzi) {
        p.extra[u"KQ01_NORMA"_s] = p.dispo == u"2300045"_s ? u"DE"_s : u"XX"_s;
        p.extra[u"KQ01_FLAG2"_s] = p.dispo == u"2300045"_s ? u"Y"_s : u"M"_s;
    }
    EsecuzionePL e = esecuzioneN();
    e.ritocca = serviziN({{u"DE"_s, u"3"_s}});
    OpzioniFixturePL o;
    o.linguaDispo = {{u"2300045"_s, 3}};
    e.esegui({}, o, pezzi);
    EXPECT_EQ(e.t("lbltesta"), (QStringList{"KONTROLLE BERICHT (PACKING LIST)", "REPORT FINALE DELL'ISPEZIONE"}));
    EXPECT_EQ(e.t("lblINT5"), (QStringList{"Brutto Masse Lieferant (Lunghezza dichiarata) yds",
                                           "Lung. dichiar. (Declared Length mt)"}));
    EXPECT_EQ(e.t("Field277"), (QStringList{"Difetti (faults) / 100 yds", "Difetti (faults) / 100 mt"}));
    EXPECT_EQ(e.t("Field276"), (QStringList{"Qualitatsstandard", "Tot.Scelta"}));
    EXPECT_EQ(e.t("Field262"), (QStringList{"Summe Farbpartie", "Summe Farbpartie", "Tot.Bagno"}));
    EXPECT_EQ(e.t("fldNote"), (QStringList{"*M01 al bordo [3]", "Pezza corta [0]"}));
}

// The yard column counts from either tab; a work order kept in yards is
// converted once, from its metres.
TEST(PackingListN, ColonnaYardeConvertitaUnaVolta)
{
    const struct {
        const char *nome;
        int tab;
        int oppro, opprob;
        QString flag2;
        QStringList field307, totYGr3, totYNt3;
    } casi[] = {
        {"solo sull'altro lato", 3, 1, 0, u"M"_s, {"107,22"}, {"402,63"}, {"398,25"}},
        {"da un'altra scheda", 1, 0, 1, u"M"_s, {"107,22"}, {"402,63"}, {"398,25"}},
        // 98 m are 107,22 yd on the line: never 117,31.
        {"dispo in yarde", 2, 1, 0, u"Y"_s, {"107,22"}, {"402,63"}, {"398,25"}},
        {"senza l'opzione", 2, 0, 0, u"M"_s, {}, {}, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EsecuzionePL e = esecuzioneN(true, c.tab);
        e.parametri.oppro[29] = c.oppro;
        e.parametri.opprob[29] = c.opprob;
        OpzioniFixturePL o;
        o.flag2 = c.flag2;
        e.esegui({}, o);
        EXPECT_EQ(e.t("Field307").mid(0, c.field307.size()), c.field307);
        EXPECT_EQ(e.t("TotYGr3"), c.totYGr3);
        EXPECT_EQ(e.t("TotYNt3"), c.totYNt3);
        if (c.flag2 == u"Y"_s) {
            EXPECT_EQ(e.t("lbldato7").value(0), "107,22");
            EXPECT_EQ(e.t("TotMtPKL"), QStringList{"402,63"});
            EXPECT_EQ(e.t("TotYGr2").value(0), "194,75");
        }
    }
}

// A thousand gross metres, 12,50 of allowance: grouped yards at every level.
TEST(PackingListN, YardeRaggruppateAOgniLivello)
{
    std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 1000, 0, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, {}}};
    EsecuzionePL e = esecuzioneN(true);
    e.parametri.opprob[29] = 1;
    e.esegui({}, {}, pezzi);
    EXPECT_EQ(e.t("TotMtPKL"), QStringList{"1.000,00"});
    for (const char *n : {"TotYGr1", "TotYGr2", "TotYGr3", "Field307"})
        EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{"1.094,09"}) << n;
    for (const char *n : {"TotYNt1", "TotYNt2", "TotYNt3", "lbldato23b"})
        EXPECT_EQ(e.t(QString::fromLatin1(n)), QStringList{"1.080,42"}) << n;

    // No metres at all: nought with two decimals at every level.
    EsecuzionePL zero = esecuzioneN(true);
    zero.parametri.oppro[29] = 1;
    zero.esegui({}, {}, {{"2300045", "B1", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}}});
    for (const char *n : {"TotYGr1", "TotYNt1", "TotYGr2", "TotYNt2", "TotYGr3", "TotYNt3"})
        EXPECT_EQ(zero.t(QString::fromLatin1(n)), QStringList{"0,00"}) << n;
}

// A work order in yards: its grade lines in yards, its scrap line in metres.
TEST(PackingListN, ScartoDelPiedeDispoInMetri)
{
    std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 1000, 0, 0, 0, 0, 0, 12.5, 0, 0, 0, 0, {}},
                                         {"2300045", "B1", 9001, 1, 250, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}}};
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        EsecuzionePL e = esecuzioneN(twin);
        OpzioniFixturePL o;
        o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        const QStringList righe = e.t("txttotqt").value(0).split(u'\r');
        ASSERT_EQ(righe.size(), 4);
        EXPECT_EQ(righe.at(0), u"    1.094,09"_s);
        EXPECT_EQ(righe.at(3), u"      250,00"_s);
        EXPECT_EQ(e.t("txttotqtn").value(0).split(u'\r').value(0), u"    1.080,42"_s);
    }
}

// "DV": the allowance in per cent on the lines, the delivery notes' metres
// as the declared total; "PR" is another installation's key.
TEST(PackingListN, VarianteDaBolla)
{
    EsecuzionePL e = esecuzioneN();
    OpzioniFixturePL o;
    o.extra = {{u"KQ02_PERCBON"_s, amountPL(1.5)}};
    e.esegui({{"PL/PL", "DV"}}, o);
    EXPECT_EQ(e.t("lblINT9d").value(0), "%");
    EXPECT_TRUE(e.t("lbldato17").isEmpty());
    EXPECT_EQ(e.t("FldPerBon").value(0), "1,5");
    EXPECT_EQ(e.t("Field321"), (QStringList{"Tot.Dic.", "Tot.Dic."}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"122", "110"})); // 300 received less the gross
    EXPECT_EQ(e.t("dtot7b"), (QStringList{"40,67", "36,67"}));
    EXPECT_EQ(e.t("flbmbon"), (QStringList{"1,12", "1,05"}));
    EXPECT_EQ(e.t("ptot5"), QStringList{"600,00"});
    EXPECT_EQ(e.t("ptot7"), QStringList{"232"});
    EXPECT_EQ(e.t("ptot7b"), QStringList{"38,67"});
    EXPECT_EQ(e.t("flbmbonp"), QStringList{"1,09"});

    // In yards the delivery notes are summed in metres and converted once:
    // 600 m are 656,46 yd, the difference 232 m 253,83 yd.
    EsecuzionePL y = esecuzioneN();
    OpzioniFixturePL oy;
    oy.flag2 = u"Y"_s;
    y.esegui({{"PL/PL", "DV"}}, oy);
    EXPECT_EQ(y.t("ptot5"), QStringList{"656,46"});
    EXPECT_EQ(y.t("ptot7"), QStringList{"253,83"});
    EXPECT_EQ(y.t("ptot7b"), QStringList{"38,67"});

    // German captions write over the "%": the lines keep the percentage,
    // the footers show none. The key compares exactly.
    EsecuzionePL de = esecuzioneN();
    OpzioniFixturePL od = o;
    od.lingua = 3;
    de.esegui({{"PL/PL", "DV"}}, od);
    EXPECT_EQ(de.t("lblINT9d").value(0), "Zu belasten (Rich.) mt");
    EXPECT_EQ(de.t("FldPerBon").value(0), "1,5");
    EXPECT_TRUE(de.t("flbmbon").isEmpty());
    EXPECT_TRUE(de.t("flbmbonp").isEmpty());
    for (const char *v : {"dv", " DV"}) {
        EsecuzionePL altro = esecuzioneN();
        altro.esegui({{"PL/PL", v}}, o);
        EXPECT_EQ(altro.t("lblINT9d").value(0), "Rich.") << v;
        EXPECT_TRUE(altro.t("FldPerBon").isEmpty()) << v;
    }

    // The allowance columns hidden by the form: no percentage column shows.
    EsecuzionePL senzaBonifici = esecuzioneN();
    for (const char *n : {"lblINT9", "lblINT9b", "lblINT9c", "lblINT9d", "Tot9", "FldPerBon", "lbldato15",
                          "lbldato16", "lbldato17"}) {
        ASSERT_TRUE(senzaBonifici.layout->trySet(QString::fromLatin1(n), u"Visible"_s, false)) << n;
    }
    senzaBonifici.esegui({{"PL/PL", "DV"}}, o);
    for (const char *n : {"FldPerBon", "lbldato17", "flbmbon", "flbmbonp"})
        EXPECT_TRUE(senzaBonifici.t(QString::fromLatin1(n)).isEmpty()) << n;

    // Without delivery-note metres the difference is the gross itself,
    // with no percentage, and the list's delivery-note total stays nought.
    for (const char *difmt : {"", "INV"}) {
        EsecuzionePL senza = esecuzioneN();
        OpzioniFixturePL os;
        os.extra = {{u"KQ01_MT_CARICO"_s, DbValue()}};
        senza.esegui({{"PL/PL", "DV"}, {"PL/DIFMT", difmt}}, os);
        const bool inv = *difmt != 0;
        EXPECT_EQ(senza.t("dtot7"), (inv ? QStringList{"178", "190"} : QStringList{"-178", "-190"})) << difmt;
        EXPECT_TRUE(senza.t("dtot7b").isEmpty()) << difmt;
        EXPECT_EQ(senza.t("ptot5"), QStringList{"0,00"}) << difmt;
        EXPECT_TRUE(senza.t("ptot7").isEmpty()) << difmt;
    }

    EsecuzionePL pr = esecuzioneN();
    pr.esegui({{"PL/PL", "PR"}});
    EXPECT_EQ(pr.t("lblINT9d").value(0), "Rich.");
    EXPECT_EQ(pr.t("ptot5"), QStringList{"350"});
}

// The piece lines of a dye lot, a note under the second: a line without a
// note takes the band's height alone, one with its note the room of the
// note; the table's borders and the rule after the piece's identity run on
// unbroken from each line to the next.
TEST(PackingListN, RigheDellePezzeConESenzaNota)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int p = 1; p <= 4; ++p)
        pezzi.push_back({"2300045", "B1", p, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pezzi[1].commento = u"Pezza corta"_s;
    // A note of a comment code with no description in the language is a
    // blank: the line keeps the band's height.
    pezzi[2].commento = u"*ZZZ"_s;
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "NWJ" : "N");
        EsecuzionePL e = esecuzioneN(twin);
        e.ritocca = [](ServiziPL &s) {
            s.descrizioneCommento = [](const QString &testo, int) {
                return testo.startsWith(u'*') ? u" "_s : testo;
            };
        };
        const Document &doc = e.esegui({}, {}, pezzi);
        const auto righe = itemsOf(doc, u"LBLPEZZA"_s);
        ASSERT_EQ(righe.size(), 4u);
        // The standard band of 195 twips down to its borders' 200.
        const rpt::Tw banda = twin ? 210 : 200;
        const rpt::Tw passi[] = {banda, 354, banda};
        for (size_t r = 0; r + 1 < righe.size(); ++r)
            EXPECT_EQ(righe[r + 1]->box.top - righe[r]->box.top, passi[r]) << r;
        for (const char *bordo : {"Line234", "Line84", "Line109"}) {
            const auto linee = itemsOf(doc, QString::fromLatin1(bordo));
            ASSERT_EQ(linee.size(), 4u);
            for (size_t r = 0; r + 1 < righe.size(); ++r)
                EXPECT_GE(linee[r]->box.top + linee[r]->box.height, righe[r + 1]->box.top) << bordo << " " << r;
        }
        EXPECT_EQ(e.t("fldNote"), QStringList{"Pezza corta"});
    }
}

// The piece's identity: the global number in nine digits with the global
// setting, else the work order's progressive; the customer's numbering does
// not count here.
TEST(PackingListN, IdentitaDellaPezza)
{
    for (const char *idPezza : {"generale", ""}) {
        SCOPED_TRACE(idPezza);
        EsecuzionePL e = esecuzioneN();
        e.ritocca = [](ServiziPL &s) { s.numerazioneCliente = [](const QString &) { return u"C"_s; }; };
        e.esegui({{"Zerirad/IdPezza", idPezza}});
        EXPECT_EQ(e.t("LBLPEZZA"), *idPezza ? (QStringList{"000000881", "000000882", "000000883", "000000884"})
                                            : (QStringList{"45-1", "45-2", "45-3", "46A-1"}));
    }
}

// The lot caption "Partita" prints in Italian only: a language's caption
// of the column writes over it, the twin's Spanish too.
TEST(PackingListN, CaptionDellaPartita)
{
    const struct {
        bool twin;
        int lingua;
        QString lblINT3;
    } casi[] = {
        {false, 0, u"Partita"_s},
        {false, 1, u"Manufacturer Piece N° (N° pezza produttore)"_s},
        {false, 4, u"Partita"_s},
        {true, 4, u"Pieza del fabricante n.° (N° pezza produttore)"_s},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lingua);
        EsecuzionePL e = esecuzioneN(c.twin);
        ASSERT_TRUE(e.layout->trySet(u"lblGRAVL"_s, u"Text"_s, u"Varnelli"_s));
        OpzioniFixturePL o;
        o.lingua = c.lingua;
        e.esegui({}, o);
        EXPECT_EQ(e.t("lblINT3").value(0), c.lblINT3);
        EXPECT_EQ(e.t("lbldato4").value(0), "05C307B1");
    }
}

// The greige metres only with the global piece number; without, the
// composition moves up into their row.
TEST(PackingListN, RigaDeiMetriGreggi)
{
    for (const QString &idPezza : {u"generale"_s, u"Generale"_s}) {
        SCOPED_TRACE(idPezza.toStdString());
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_MT_SCARICO"_s, amountPL(500)}, {u"KQ01_COMPOSIZ"_s, u"100% CO"_s}};
        e.esegui({{"Zerirad/IdPezza", idPezza}}, o);
        const bool greggi = idPezza == u"generale"_s;
        EXPECT_EQ(e.t("Field326").value(0), greggi ? u"500,00"_s : QString());
        EXPECT_EQ(e.t("Field271").value(0), "100% CO");
        EXPECT_EQ(e.layout->get(u"Field271"_s).rect.top, greggi ? 2764 : 2551);
    }
}

// A dye lot coded with its outcome is captioned with the outcome's text,
// the longest one whole on its line in both layouts.
TEST(PackingListN, BagnoConEsito)
{
    const struct {
        QString bagno, caption;
    } casi[] = {
        {u"A-12"_s, u"OK FIRST CHOICE - GREEN"_s},
        {u"L-4"_s, u"SECOND CHOICE : REJECT TO SUPPLIER >> METRAGGIO CORTO"_s},
        // The dash in third place: the outcome of two letters.
        {u"AC-3"_s, u"OK FIRST CHOICE – GREEN /DEPOSITO WJ"_s},
        {u"12-3"_s, u"12 - "_s},
        {u"B1"_s, u"Tot.Bagno"_s},
        {u"7"_s, u"Tot.Bagno"_s},
    };
    const bool facce = tz::test::facceDelleStampe();
    for (bool gemello : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(c.bagno.toStdString() + (gemello ? " NWJ" : " N"));
            std::vector<PezzoFixturePL> pezzi = {pezziFixturePL()[0]};
            pezzi[0].bagno = c.bagno;
            EsecuzionePL e = esecuzioneN(gemello);
            const Document &d = e.esegui({}, {}, pezzi);
            EXPECT_EQ(e.t("Field262"), QStringList{c.caption});
            if (!facce)
                continue;
            // The caption crosses the rules of the empty columns beside it,
            // as designed; it must not be cut.
            QStringList tagliati = tz::test::testiCheNonStanno(u"N"_s, d);
            tagliati.removeIf([](const QString &e) {
                return !e.contains(u"Field262"_s) || e.contains(u"struck by the rule"_s);
            });
            EXPECT_EQ(tagliati, QStringList());
        }
}

// The work order's notes under its totals with [PL] NoteNote "S" only.
TEST(PackingListN, NoteDellaDispo)
{
    for (const char *valore : {"S", "s", ""}) {
        SCOPED_TRACE(valore);
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o;
        o.extra = {{u"KQ01_NOTE"_s, u"Consegna urgente"_s}, {u"KQ01_NOTEPL"_s, u"Imballo in casse"_s}};
        const Document &doc = e.esegui({{"PL/NoteNote", valore}}, o);
        const bool note = QString::fromLatin1(valore) == u"S"_s;
        EXPECT_EQ(e.t("FNOTE1"), note ? (QStringList{"Note Dispo:", "Note Dispo:"}) : QStringList());
        EXPECT_EQ(e.t("FNOTE2"), note ? (QStringList{"Consegna urgente", "Consegna urgente"}) : QStringList());
        // The packing-list note under the work order's note, inside its totals.
        EXPECT_EQ(rpt::dump(doc).count(u"\"Imballo in casse\" [GrpDispoFooter.KQ01_NOTEPL]"_s), 2);
    }
}

// Faults of the printed list: a line's computed cell never shows the
// previous piece's value, an empty total reads as 0, and a list whose date
// cannot be read has no portal name (never an earlier list's).
TEST(PackingListN, CelleVuoteTotaliVuotiENomePortale)
{
    for (bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        std::vector<PezzoFixturePL> pezzi = pezziFixturePL();
        // The dye lot B2: no gross metres recorded.
        pezzi[2].extra[u"KQ02_MT_LORDI"_s] = DbValue();
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.oppro[29] = 1;
        e.parametri.txtPdfPortale = u"/portale/PKL2023-000044.pdf"_s;
        OpzioniFixturePL o;
        o.dataTesto = u"31/02/2023"_s;
        e.esegui({{"Portale/PKL", "/portale/PKL"}, {"Varie/BCBolla", "s"}}, o, pezzi);
        // Piece 3 declares nothing: no difference of its own.
        EXPECT_EQ(e.t("lbldato8"), (QStringList{"2", "0", "10"}));
        EXPECT_EQ(e.t("Tot10").value(1), "-0,5");
        if (twin) {
            EXPECT_EQ(e.t("TotYGr1").value(1), "0,00");
            EXPECT_EQ(e.t("Field307").value(2), "0,00");
        }
        EXPECT_EQ(e.parametri.txtPdfPortale, QString());
        EXPECT_TRUE(e.t("bcode1").isEmpty());
    }
}

// The portal name from the list's year and number and the preset copy's
// letter; the principal, as written, in the supplier's place.
TEST(PackingListN, NomePortaleECommittente)
{
    for (bool twin : {false, true}) {
        SCOPED_TRACE(twin);
        EsecuzionePL e = esecuzioneN(twin);
        e.parametri.pdfalt = u" B "_s;
        OpzioniFixturePL o;
        o.numero = u"123"_s;
        o.data = QDate(2024, 6, 1);
        o.committente = u" Rossi SpA"_s;
        e.esegui({{"Portale/PKL", "/portale/"}}, o);
        EXPECT_EQ(e.parametri.txtPdfPortale, "/portale/2024-000123B.pdf");
        EXPECT_EQ(e.t("Field162").value(0), " Rossi SpA");
    }
}

// The personal logo of the twin: its file, or no picture at all.
TEST(PackingListN, LogoPersonaleDelGemello)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(cartella.filePath(u"logo.jpg"_s)));
    const struct {
        bool twin;
        int opzione;
        bool personale;
        bool logo;
    } casi[] = {
        {true, 1, true, true},  {true, 1, false, false}, {true, 2, false, true},
        {false, 1, true, true}, {true, 0, true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.twin).arg(c.opzione).arg(c.personale).toStdString());
        QFile::remove(cartella.filePath(u"Logo_PKL_Pers1.jpg"_s));
        if (c.personale) {
            ASSERT_TRUE(img.save(cartella.filePath(u"Logo_PKL_Pers1.jpg"_s)));
        }
        EsecuzionePL e = esecuzioneN(c.twin);
        e.parametri.optTipoLogo = c.opzione;
        e.ritocca = [&](ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
        e.esegui();
        EXPECT_EQ(!e.layout->get<Picture>(u"Image1"_s).image().isNull(), c.logo);
    }
    // Without logo.jpg the list keeps the picture it had, the twin too
    // whenever the standard logo is the one asked for.
    ASSERT_TRUE(QFile::remove(cartella.filePath(u"logo.jpg"_s)));
    QFile::remove(cartella.filePath(u"Logo_PKL_Pers1.jpg"_s));
    const struct {
        bool twin;
        int opzione;
    } senzaLogo[] = {{false, 0}, {true, 0}, {true, 2}};
    for (const auto &c : senzaLogo) {
        SCOPED_TRACE(QStringLiteral("senza logo.jpg %1 %2").arg(c.twin).arg(c.opzione).toStdString());
        EsecuzionePL e = esecuzioneN(c.twin);
        e.parametri.optTipoLogo = c.opzione;
        e.layout->get<Picture>(u"Image1"_s).set(img);
        e.ritocca = [&](ServiziPL &s) { s.cartellaProgramma = cartella.path(); };
        e.esegui();
        EXPECT_FALSE(e.layout->get<Picture>(u"Image1"_s).image().isNull());
    }
}

// The piece line's own figures, in both layouts, one piece of grade 2 (or 1
// under "sc.1 = bon.0"): the difference and its percentage (halves to even),
// the defects per 100 m, the first grade without allowance, the overall
// width capped at the declared one.
TEST(PackingListN, CifreDellaRigaDellaPezza)
{
    struct Caso {
        const char *nome;
        PezzoFixturePL pezza;
        std::map<QString, QString> impostazioni;
        std::function<void(EsecuzionePL &, OpzioniFixturePL &)> prepara;
        std::map<QString, QString> attesi; // control -> its text on the line ("" when not drawn)
    };
    const auto pezza = [](int scelta, double dichiarati, double lordi, int p, int m, int generali, double bonifico) {
        return PezzoFixturePL{"2300045", "B1", 1, scelta, dichiarati, lordi, p, m, 0, 0, generali, bonifico, 0, 0, 0};
    };
    const Caso casi[] = {
        {"dichiarati 100, misurati 98", pezza(2, 100, 98, 0, 0, 0, 0), {}, nullptr,
         {{"lbldato8", "2"}, {"lbldato9", "2"}}},
        {"differenza invertita", pezza(2, 100, 98, 0, 0, 0, 0), {{"PL/DIFMT", "INV"}}, nullptr,
         {{"lbldato8", "-2"}, {"lbldato9", "-2"}}},
        {"senza dichiarati", pezza(2, 0, 98, 0, 0, 0, 0), {}, nullptr, {{"lbldato8", ""}, {"lbldato9", ""}}},
        {"mezzo metro su quaranta", pezza(2, 40, 39.5, 0, 0, 0, 0), {}, nullptr,
         {{"lbldato8", "0,5"}, {"lbldato9", "1,25"}}},
        {"senza misurati", pezza(2, 100, 0, 1, 0, 0, 0), {}, nullptr, {{"lbldato14b", ""}}},
        {"tre difetti su 120 m", pezza(2, 100, 120, 2, 1, 0, 0), {}, nullptr,
         {{"lbldato14", "3"}, {"lbldato14b", "2"}}},
        {"cinque difetti su 140 m", pezza(2, 100, 140, 3, 2, 0, 0), {}, nullptr,
         {{"lbldato14", "5"}, {"lbldato14b", "4"}}},
        {"scelta 1 senza bonifico", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.nobon1sc = {1, 0}; },
         {{"lbldato15", "0,00"}, {"lbldato10", "0"}, {"lbldato18", "98"}, {"lbldato14", "0"}}},
        {"scelta 1 senza bonifico con i difetti generici", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &) {
             e.parametri.nobon1sc = {1, 0};
             e.parametri.chkDifGen = {1, 0};
         },
         {{"lbldato14", "2"}}},
        {"scelta 1 senza bonifico a punti", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.nobon1sc = {1, 0};
             o.punti = qint64(12);
             ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTI"_s));
         },
         {{"lbldato14", "12"}}},
        {"scelta 1 senza bonifico solo sull'altro lato", pezza(1, 100, 98, 1, 1, 2, 1.5), {},
         [](EsecuzionePL &e, OpzioniFixturePL &) { e.parametri.nobon1sc = {0, 1}; },
         {{"lbldato15", "1,50"}, {"lbldato10", "1"}, {"lbldato18", "96,5"}, {"lbldato14", "2"}}},
        {"altezza totale oltre la dichiarata", pezza(2, 100, 98, 0, 0, 0, 0), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkAltInf = {1, 0};
             o.extra = {{u"KQ02_alttotdic"_s, qint64(150)}, {u"KQ02_alttotril"_s, qint64(152)}};
         },
         {{"lbldato20", "150"}}},
        {"altezza totale sotto la dichiarata", pezza(2, 100, 98, 0, 0, 0, 0), {},
         [](EsecuzionePL &e, OpzioniFixturePL &o) {
             e.parametri.chkAltInf = {1, 0};
             o.extra = {{u"KQ02_alttotdic"_s, qint64(150)}, {u"KQ02_alttotril"_s, qint64(148)}};
         },
         {{"lbldato20", "148"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin);
            OpzioniFixturePL o;
            if (c.prepara)
                c.prepara(e, o);
            e.esegui(c.impostazioni, o, {c.pezza});
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// The dye lot's footer on one piece, in both layouts: the difference by
// "DIFMT", none without declared metres (the net still the gross less the
// allowance), the general defects by the tab in front.
TEST(PackingListN, PiedeDelBagnoDiUnaPezza)
{
    struct Caso {
        const char *nome;
        double dichiarati;
        int tab;
        CheckPL difGen;
        const char *difmt;
        std::map<QString, QString> attesi; // control -> its text ("" when not drawn)
    };
    const Caso casi[] = {
        {"dichiarati 500, misurati 490", 500, 2, {}, "", {{"Tot7", "10"}, {"Tot7b", "2"}, {"Tot10", "488"}}},
        {"differenza invertita", 500, 2, {}, "INV", {{"Tot7", "-10"}, {"Tot7b", "-2"}}},
        {"senza dichiarati", 0, 2, {}, "", {{"TOT5", "0"}, {"Tot7", ""}, {"Tot7b", ""}, {"Tot10", "488"}}},
        {"difetti generici dal davanti", 500, 2, {1, 0}, "", {{"Tot8e", "6"}}},
        {"difetti generici spuntati sul davanti, stampa dalla ristampa", 500, 3, {1, 0}, "", {{"Tot8e", "3"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin, c.tab);
            e.parametri.chkDifGen = c.difGen;
            e.esegui({{"PL/DIFMT", c.difmt}}, {},
                     {{"2300045", "B1", 1, 2, c.dichiarati, 490, 2, 1, 0, 0, 3, 2, 0, 0, 0}});
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// The work order's footer, in both layouts: the delivery-note metres in
// place of missing declared ones (rounded to two decimals), none of either,
// grade 1's net line by "sc.1 = bon.0" of the tab in front, the weight
// average over the weighed pieces (halves to even), the defect total.
TEST(PackingListN, PiedeDellaDispoDiUnaPezza)
{
    struct Caso {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        DbValue consegnati;
        QString flag2;
        int tab;
        CheckPL nobon, difGen;
        std::map<QString, QString> attesi; // control -> its text ("" when not drawn)
    };
    const auto pezza = [](int prog, double dichiarati, double lordi, double bonifico, double peso, int mtq) {
        return PezzoFixturePL{"2300045", "B1", prog, 1, dichiarati, lordi, 3, 2, 1, 0, 4, bonifico, peso, mtq, 0};
    };
    const std::vector<PezzoFixturePL> mille = {pezza(1, 0, 1000, 12.5, 0, 0)};
    const Caso casi[] = {
        {"senza dichiarati, 1234,567 consegnati", {pezza(1, 0, 1200, 0, 0, 0)}, DbValue(amountPL(1234.567)), u"M"_s, 2,
         {}, {}, {{"dtot5", "1234,57"}, {"dtot7", "34,57"}, {"dtot7b", "2,8"}}},
        {"senza dichiarati né consegnati", mille, DbValue(), u"M"_s, 2, {}, {},
         {{"dtot5", "0"}, {"dtot7", ""}, {"dtot7b", ""}}},
        {"senza dichiarati né consegnati in yarde", mille, DbValue(), u"Y"_s, 2, {}, {},
         {{"dtot7", "0"}, {"dtot7b", ""}}},
        {"scelta 1 con il suo bonifico", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {},
         {{"txttotqtn", "      987,50"}, {"dtot10", "987,5"}}},
        {"sc.1 = bon.0 dal davanti", mille, DbValue(amountPL(300)), u"M"_s, 2, {1, 0}, {},
         {{"txttotqtn", "    1.000,00"}}},
        {"sc.1 = bon.0 solo sull'altro lato", mille, DbValue(amountPL(300)), u"M"_s, 3, {1, 0}, {},
         {{"txttotqtn", "      987,50"}}},
        {"due pesate di 146 e 147", {pezza(1, 10, 10, 0, 5, 146), pezza(2, 10, 10, 0, 5, 147), pezza(3, 10, 10, 0, 0, 900)},
         DbValue(amountPL(300)), u"M"_s, 2, {}, {}, {{"Field313", "146"}}},
        {"nessuna pesata", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {}, {{"Field313", ""}}},
        {"difetti senza generici", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {}, {{"dtot8e", "6"}}},
        {"difetti con i generici", mille, DbValue(amountPL(300)), u"M"_s, 2, {}, {1, 0}, {{"dtot8e", "10"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin, c.tab);
            e.parametri.nobon1sc = c.nobon;
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.flag2 = c.flag2;
            o.extra[u"KQ01_MT_CARICO"_s] = c.consegnati;
            e.esegui({}, o, c.pezzi);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0).section(u'\r', 0, 0), atteso) << controllo.toStdString();
        }
}

// The list's footer, in both layouts: the difference by "DIFMT", none
// without declared metres (in yards the empty text converted), the net,
// the defect total by the tab in front, the weight averages.
TEST(PackingListN, PiedeDellaListaDiUnaPezza)
{
    struct Caso {
        const char *nome;
        std::vector<PezzoFixturePL> pezzi;
        const char *difmt;
        QString flag2;
        int tab;
        CheckPL difGen;
        std::map<QString, QString> attesi; // control -> its text ("" when not drawn)
    };
    const auto pezza = [](double dichiarati, double lordi, double peso, int mtl) {
        return PezzoFixturePL{"2300045", "B1", 1, 2, dichiarati, lordi, 3, 2, 1, 0, 4, 12.5, peso, 0, mtl};
    };
    const std::vector<PezzoFixturePL> una = {pezza(1000, 987.5, 0, 0)};
    const Caso casi[] = {
        {"dichiarati 1000, misurati 987,50", una, "", u"M"_s, 2, {},
         {{"ptot7", "12,5"}, {"ptot7b", "1,25"}, {"ptot10", "975,00"}, {"Field314", "0"}, {"Field315", "0"}}},
        {"differenza invertita", una, "INV", u"M"_s, 2, {}, {{"ptot7", "-12,5"}, {"ptot7b", "-1,25"}}},
        {"senza dichiarati", {pezza(0, 987.5, 0, 0)}, "", u"M"_s, 2, {}, {{"ptot7", ""}, {"ptot7b", ""}}},
        {"senza dichiarati in yarde", {pezza(0, 1000, 0, 0)}, "", u"Y"_s, 2, {},
         {{"ptot7", "0"}, {"ptot7b", ""}, {"TotMtPKL", "1094,09"}}},
        {"difetti con i generici", una, "", u"M"_s, 2, {1, 0}, {{"ptot8e", "10"}}},
        {"generici spuntati sul davanti, stampa dalla ristampa", una, "", u"M"_s, 3, {1, 0}, {{"ptot8e", "6"}}},
        {"due pesate per 293 g/m", {pezza(100, 100, 5, 146), pezza(100, 100, 5, 147)}, "", u"M"_s, 2, {},
         {{"Field314", "146"}}},
    };
    for (const bool twin : {false, true})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (twin ? " (NWJ)" : " (N)"));
            EsecuzionePL e = esecuzioneN(twin, c.tab);
            e.parametri.chkDifGen = c.difGen;
            OpzioniFixturePL o;
            o.flag2 = c.flag2;
            e.esegui({{"PL/DIFMT", c.difmt}}, o, c.pezzi);
            for (const auto &[controllo, atteso] : c.attesi)
                EXPECT_EQ(e.t(controllo).value(0), atteso) << controllo.toStdString();
        }
}

// Points per square metre count in the footers only: the lines print their
// defects and the rate per 100 m as without points.
TEST(PackingListN, PuntiAlMetroQuadroSoloNeiPiedi)
{
    EsecuzionePL e = esecuzioneN();
    ASSERT_TRUE(e.layout->trySet(u"lblpt"_s, u"Caption"_s, u"PUNTIQ"_s));
    OpzioniFixturePL o;
    o.punti = qint64(12);
    o.altezzaUtile = qint64(150);
    e.esegui({}, o);
    EXPECT_EQ(e.t("lbldato10").value(0), "1");
    EXPECT_EQ(e.t("lbldato14"), (QStringList{"1", "2", "3", "2"}));
    EXPECT_EQ(e.t("lbldato14b"), (QStringList{"1", "4", "10", "1"})); // 100 x defects / gross, halves to even
    EXPECT_EQ(e.t("lblINT16").value(0), "P\\l");
    for (const char *n : {"Tot8", "Tot8e", "dtot8", "dtot8e", "ptot8", "ptot8e"})
        EXPECT_TRUE(e.t(QString::fromLatin1(n)).isEmpty()) << n;
}

// A work order over three pages of rows repeats its heading, captions
// included, also on the fourth page that carries only its totals; the page
// count is the whole list's and the next work order starts a new page.
TEST(PackingListN, TestataRipetutaSuOgniPagina)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int i = 1; i <= 80; ++i)
        pezzi.push_back({"2300045", i <= 40 ? "B1" : "B2", i, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}});
    pezzi.push_back({"2300046A", "C1", 1, 1, 100, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}});
    EsecuzionePL e = esecuzioneN();
    const Document &doc = e.esegui({}, {}, pezzi);
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_EQ(e.t("txtPage"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(e.t("txtPages"), (QStringList{"5", "5", "5", "5", "5"}));
    EXPECT_EQ(e.t("KQ01_COD_NUMERO_KQ02"), (QStringList{"2300045", "2300045", "2300045", "2300045", "2300046A"}));
    EXPECT_EQ(e.t("lblINT1").size(), 5);
    const QString pagina4 = rpt::dump(doc).section(u"page 4 "_s, 1).section(u"page 5 "_s, 0, 0);
    EXPECT_FALSE(pagina4.contains(u"[Detail.LBLPEZZA]"_s));
    EXPECT_TRUE(pagina4.contains(u"[GrpDispoFooter.Field291]"_s));
    EXPECT_EQ(e.t("Field308"), (QStringList{"80", "1"}));
    EXPECT_EQ(e.t("dtot7"), (QStringList{"80", "1"})); // 8000 declared, 7920 checked
    EXPECT_EQ(e.t("Field309"), QStringList{"81"});
}

// The washing-stability results replace the season, the German caption
// included; the German customer's other captions stand.
TEST(PackingListN, StabilitaAlLavaggioInTedesco)
{
    EsecuzionePL e = esecuzioneN();
    OpzioniFixturePL o;
    o.lingua = 3;
    e.esegui({{"PL/PL", "WJ"}}, o);
    EXPECT_EQ(e.t("lbltesta34").value(0), "Stabilità al lavaggio:");
    EXPECT_EQ(e.t("Field320").value(0), "4 / 5");
    EXPECT_EQ(e.t("lbltesta33").value(0), "Kunden Auftrag (dispo cli.)");
}

// ---- from the database -------------------------------------------------------

// The norm's second language and the grade sums read by the program's own
// look-ups, on both engines.
class PackingListNDatiTest : public DbTestPL {};

TEST_P(PackingListNDatiTest, LinguaDellaNormaDalDatabase)
{
    creaTabelleListaPL("KQ11_LING2 VARCHAR(3)");
    ASSERT_TRUE(esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_NORMA, KQ01_FLAG2, "
                       "KQ01_MT_CARICO) VALUES ('2300045', '101', 'DE', 'M', 100)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ12_CLINORM (KQ12_CODCLI_KQ01, KQ12_CODNORM_KQ11, KQ12_LINGUA) VALUES (101, 'DE', 1)"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ11_NORME VALUES ('DE', '3')"_s));
    ASSERT_TRUE(esegui(u"INSERT INTO KQ04_PACKINGLIST VALUES (7, '45', ?, 'nota')"_s, {QDate(2023, 3, 14)}));
    for (const auto &[num, prog, scelta, metri] : {std::tuple{101, 1, 1, 98.0}, {102, 2, 2, 50.0}})
        ASSERT_TRUE(esegui(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, "
                           "KQ02_NUM_PACKL_KQ04, KQ02_BAGNO, KQ02_SCELTA, KQ02_MT_LORDI, KQ02_MT_DICHIAR, "
                           "KQ02_BONIFICO, KQ02_BONCONC, KQ02_COMMENTO) "
                           "VALUES (?, '2300045', ?, 7, 'B1', ?, ?, 100, 1, 0, 'Pezza corta')"_s,
                           {num, prog, scelta, *Amount::fromDouble(metri)}));

    ParametriPL p;
    p.tabSele = 2;
    ActPLDorvaN layout;
    const rpt::RunResult r = eseguiListaDalDatabase(layout, p, conn());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The heading in the customer's English, the footers in the norm's German.
    EXPECT_EQ(rpt::texts(layout.document(), u"lbltesta"_s).value(0), "INSPECTION SUMMARY REPORT (PACKING LIST)");
    EXPECT_EQ(rpt::texts(layout.document(), u"Field262"_s), QStringList{"Summe Farbpartie"});
    EXPECT_EQ(rpt::texts(layout.document(), u"Field276"_s), QStringList{"Qualitatsstandard"});
    EXPECT_EQ(rpt::texts(layout.document(), u"fldNote"_s), (QStringList{"Pezza corta", "Pezza corta"}));
    const QStringList netti = rpt::texts(layout.document(), u"txtTOTQn"_s).value(0).split(u'\r');
    ASSERT_EQ(netti.size(), 3);
    EXPECT_EQ(netti[0].trimmed(), "97,00");
    EXPECT_EQ(netti[1].trimmed(), "49,00");
}

TZ_INSTANTIATE_DB_TEST(PackingListNDatiTest);

} // namespace
namespace {

// A work order of twenty thousand metres in four rolls with the customer's
// piece numbers of nineteen digits: every figure of the piece lines and of
// the dye-lot, work-order and list totals stands on one line, in metres and
// in yards, never broken between its digits.
TEST(PackingListN, CifreGrandiSuUnaRiga)
{
    std::vector<PezzoFixturePL> pezzi;
    for (int p = 1; p <= 4; ++p)
        pezzi.push_back({"2300045", "B1", p, 1, 5000, 4938.27, 25, 25, 25, 25, 25, 500, 300, 150, 200});
    const QRegularExpression cifra(u"^ *-?[0-9][0-9.,]*$"_s);
    for (const bool twin : {false, true})
        for (const char *unita : {"M", "Y"})
            for (const char *pl : {"", "DV"}) {
                SCOPED_TRACE(std::string(twin ? "NWJ " : "N ") + unita + " " + pl);
                EsecuzionePL e = esecuzioneN(twin);
                e.parametri.oppro[29] = 1;
                OpzioniFixturePL o;
                o.flag2 = QString::fromLatin1(unita);
                o.pezzaCliente = u"1234567890123456789"_s;
                o.extra = {{u"KQ02_PERCBON"_s, amountPL(10.25)}, {u"KQ01_MT_CARICO"_s, amountPL(22345.67)}};
                const Document &doc = e.esegui({{"PL/PL", pl}}, o, pezzi);
                QStringList spezzate;
                for (const auto &pagina : doc.pages)
                    for (const draw::Item &it : pagina.items)
                        if (it.kind == draw::Item::Kind::Text && cifra.match(it.text).hasMatch() &&
                            draw::layoutText(it.text, it.font, it.box.width, it.wrap).lines.size() > 1)
                            spezzate << it.section + u'.' + it.control + u' ' + it.text;
                EXPECT_EQ(spezzate, QStringList());
            }
}

// The footers' figures on small lists of their own: net and difference of
// the work order, its average weight over the weighed pieces, an allowance
// past a thousand in yards as plain text, the dye lot's difference turned
// round, the delivery-note variant without delivery-note metres, the twin's
// yard fields of a dye lot without metres.
TEST(PackingListN, CifreAiMargini)
{
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 1000, 987.5, 0, 0, 0, 0, 0, 12.5, 10, 146, 0},
                                             {"2300045", "B1", 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 10, 147, 0}};
        EsecuzionePL e = esecuzioneN();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("dtot10"), QStringList{"975"});
        EXPECT_EQ(e.t("dtot7"), QStringList{"12,5"});
        EXPECT_EQ(e.t("dtot7b"), QStringList{"1,25"});
        EXPECT_EQ(e.t("Field313"), QStringList{"146"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 500, 490, 0, 0, 0, 0, 0, 1234.5, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o; o.flag2 = u"Y"_s;
        e.esegui({}, o, pezzi);
        EXPECT_EQ(e.t("dtot9"), QStringList{"1350,66"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 500, 490, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        e.esegui({{"PL/DIFMT", "INV"}}, {}, pezzi);
        EXPECT_EQ(e.t("Tot7"), QStringList{"-10"});
        EXPECT_EQ(e.t("Tot7b"), QStringList{"-2"});
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 500, 490, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        OpzioniFixturePL o; o.extra = {{u"KQ01_MT_CARICO"_s, DbValue()}};
        e.esegui({{"PL/PL", "DV"}}, o, pezzi);
        EXPECT_EQ(e.t("dtot7"), QStringList{"-490"});
        EXPECT_TRUE(e.t("dtot7b").isEmpty());
    }
    {
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN(true);
        e.parametri.oppro[29] = 1;
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("TotYGr1"), QStringList{"0,00"});
        EXPECT_EQ(e.t("TotYNt1"), QStringList{"0,00"});
    }
    {
        // A grade past the twelve places of its line prints as asterisks in
        // both grade blocks, the lines after it as they are.
        std::vector<PezzoFixturePL> pezzi = {{"2300045", "B1", 1, 1, 0, 12000000, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        EsecuzionePL e = esecuzioneN();
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("txtTOTQ").value(0).split(u'\r').value(0), u"************"_s);
        EXPECT_EQ(e.t("txttotqt").value(0).split(u'\r').value(0), u"************"_s);
        EXPECT_EQ(e.t("txttotqt").value(0).split(u'\r').value(1), u"        0,00"_s);
    }
    {
        // The customer's own grades: one of 0,4 m is listed in the dye lot's
        // block, but rounds to no metre when the band makes room, so five
        // lines stand in the room of four.
        std::vector<PezzoFixturePL> pezzi;
        const double lordi[] = {100, 0.4, 50, 20, 10};
        for (int g = 1; g <= 5; ++g)
            pezzi.push_back({"2300045", "B1", g, g, 100, lordi[g - 1], 0, 0, 0, 0, 0, 0, 0, 0, 0});
        EsecuzionePL e = esecuzioneN();
        ASSERT_TRUE(e.layout->trySet(u"lblscpers"_s, u"Caption"_s, u"PERS"_s));
        e.esegui({}, {}, pezzi);
        EXPECT_EQ(e.t("txttotqi"), QStringList{u"t.bgn.q1\rt.bgn.q2\rt.bgn.q3\rt.bgn.q4\rt.bgn.q5\r"_s});
        EXPECT_EQ(e.t("txtTOTQ").value(0).split(u'\r').value(1), u"        0,40"_s);
        EXPECT_EQ(e.layout->get(u"txtTOTQ"_s).rect.height, 5 * 177);
        EXPECT_EQ(e.layout->sectionNamed(u"grpBagnoFooter"_s).height, 202 + 4 * 177);
    }
}

} // namespace
