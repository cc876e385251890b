// The packing list "standard + note" and its twin on the small list: names,
// switches, goldens, the totals rows, the barcode, the characters of rows and footers.
#include "reports/packinglistntest.h"

#include "platform/ui/prompt.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace fixturepl;
using namespace reports::packinglistntest;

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
        bool detto = false; // the print says it goes without its barcode
    } casi[] = {
        {"s", "123", u"240000123"_s, 1765},
        {"s", "1234567", u"241234567"_s, 1765},
        {"S", "123", {}, 765},
        {"si", "123", {}, 765},
        {"", "123", {}, 765},
        // An extraction list's number: Code 39 has no small letters, and
        // its bars would read "24000X12A", no list's code. No barcode, no
        // room kept for it, and the print says so.
        {"s", "x12A", {}, 765, true},
        {"", "x12A", {}, 765},
    };
    for (const bool twin : {false, true})
        for (const auto &c : casi) {
            SCOPED_TRACE(std::string(c.bcBolla) + " " + c.numero + (twin ? " NWJ" : " N"));
            ScriptedPromptService prompt;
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
            ASSERT_EQ(prompt.messages().size(), c.detto ? 1 : 0);
            if (c.detto) {
                EXPECT_TRUE(prompt.lastMessage().contains(QString::fromLatin1(c.numero)))
                    << prompt.lastMessage().toStdString();
            }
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
// under the last grade line, and the work order's block of five or nine
// grades stands clear of the received metres and the totals under it.
TEST(PackingListN, RigheDelPiedeBagno)
{
    std::vector<PezzoFixturePL> cinque, nove;
    for (int g = 1; g <= 9; ++g)
        (g <= 5 ? cinque : nove).push_back({"2300045", "B1", g, g, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    nove.insert(nove.begin(), cinque.begin(), cinque.end());
    const struct {
        const char *nome;
        bool scelteNonStandard;
        std::vector<PezzoFixturePL> pezzi;
        rpt::Tw chiusura;
    } casi[] = {
        {"tre scelte", false, {pezziFixturePL()[0]}, 709},
        {"cinque scelte", true, cinque, 1087 - 26},
        {"nove scelte", true, nove, 177 * 9 + 202 - 26},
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

} // namespace
} // namespace tz
