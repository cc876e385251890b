// The defect sheet ActDIFE1 on two work orders: its profiles, points per
// dye lot, loom and components, captions, the customer code, files and errors.
#include "reports/schedadifettitest.h"
#include "support/rigaguasta.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::schedadifettitest;

TEST(SchedaDifetti, RegistrataPerNomeDiClasse)
{
    registerSchedeDifetti();
    auto l = FormRegistry::instance().createLayout(u"ActDIFE1"_s);
    ASSERT_TRUE(l);
    EXPECT_NE(dynamic_cast<ActDIFE1 *>(l.get()), nullptr);
    // The controls the opener switches are all there.
    for (const char *n : {"Label1", "KQ02_SCELTA", "Field81", "TotaleBonificoPezza", "Field91", "MetriNetti",
                          "Field106", "Field107", "Field92", "TotaleBonificoDispo", "Field108", "MTCOMM", "Field56",
                          "Field55", "Field90", "KQ02_BAGNO", "Field86", "lblCodDescr", "Field101", "KQ01_NOTE",
                          "KQ02_PERCBON", "Field83", "KQ01_coddes", "Field58", "TotDif100", "Field94"})
        EXPECT_NE(l->control(QString::fromLatin1(n)), nullptr) << n;
}

TEST_P(SchedaDifettiTest, StampaDiDueDisposizioni)
{
    auto l = layout();
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1.txt"_s), rpt::dump(d)));

    // Order totals from every piece: scrap only in the scrap total; the
    // allowance of the second order (12,5) capped by nothing (100 declared);
    // the second order in yards.
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"270,00"_s, u"109.41"_s.replace(u'.', u',')}));
    EXPECT_EQ(rpt::texts(d, u"MTSCART"_s), (QStringList{u"20,00"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"3,00"_s, u"13,68"_s}));
    // Counts of active defects, the state N one left out, density cut down:
    // 3 / 250 x 100 = 1,2 gives 1; points per 100 m² 40 x 10000 / 15000.
    EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"2"_s, u"0"_s, u"4"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"4"_s, u"0"_s, u"40"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s),
              (QStringList{u"Tot.dif. su 100mt"_s, u"Tot.dif. su 100mt"_s, u"Tot.PT su 100 Yds."_s}));
    // Components per piece and per order.
    EXPECT_EQ(rpt::texts(d, u"RiepCompPEZZA"_s),
              (QStringList{u" #  Componenti difettosi\r\n07 1"_s, u" #  Componenti difettosi"_s,
                           u" #  Componenti difettosi\r\n07 1\r\n12 1"_s}));
    EXPECT_EQ(rpt::texts(d, u"RiepCompDISPO"_s),
              (QStringList{u" #  Componenti difettosi TOTALE della Disposizione\r\n07 1"_s,
                           u" #  Componenti difettosi TOTALE della Disposizione\r\n07 1\r\n12 1"_s}));
}

// The Qvd workplace's sheet: panel and garment counts in every piece
// header, the G-equivalent density, "COM" rows printed as defects and
// counted nowhere, empty footers.
TEST_P(SchedaDifettiTest, ProfiloQvd)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    registerSchedeDifetti();
    auto creato = FormRegistry::instance().createLayout(u"ActDIFE1qvd"_s);
    ASSERT_TRUE(dynamic_cast<ActDIFE1 *>(creato.get()));
    EXPECT_EQ(dynamic_cast<ActDIFE1 *>(creato.get())->profilo(), ProfiloScheda::Qvd);
    for (const char *assente : {"TCliente", "KQ03_Note", "RiepCompPEZZA", "RiepCompDISPO", "Line10"})
        EXPECT_EQ(creato->control(QString::fromLatin1(assente)), nullptr) << assente;

    auto l = layout({}, ProfiloScheda::Qvd);
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1qvd.txt"_s), rpt::dump(d)));
    EXPECT_EQ(rpt::texts(d, u"Field132"_s), (QStringList{u"2"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field3"_s).count(u"COM"_s), 3);
    // (2 P + 0 M + 1 G + 1 "+" allowance / 2) / 250 x 100 = 1,4, one decimal.
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s).value(0), u"1,4"_s);
}

// A norm stored with the one blank after its code an importer leaves is the
// work order's norm all the same: its G divisor turns the Qvd density into
// G equivalents (1,4), not the bare count per 100 m (1).
TEST_P(SchedaDifettiTest, ProfiloQvdNormaConUnBiancoDopoIlCodice)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    esegui(u"UPDATE KQ11_NORME SET KQ11_CODICE_KQ12 = 'N1 ' WHERE KQ11_CODICE_KQ12 = 'N1'"_s);
    auto l = layout({}, ProfiloScheda::Qvd);
    const rpt::Document &d = esegui(*l);
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s).value(0), u"1,4"_s);
}

// A norm kept under both spellings ("N1" and "N1 ") is two norms: the Qvd
// density weighs the "+" defects by the one the work order names. "N1"
// weighs them (1,4 on the first piece), "N1 " holds no weight, so the
// first piece counts its defects (4 on 250 m, 1).
TEST_P(SchedaDifettiTest, ProfiloQvdNormaDiOgniGrafia)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    esegui(u"INSERT INTO KQ11_NORME VALUES ('N1 ', 0)"_s);
    struct Caso {
        const char *norma;
        const char *densita;
    };
    const Caso casi[] = {{"N1", "1,4"}, {"N1 ", "1"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string("norm '") + c.norma + "'");
        std::vector<SchedaDispo> dispo{std::begin(kSchedaDispo), std::end(kSchedaDispo)};
        dispo[0].norma = c.norma;
        auto l = layout({}, ProfiloScheda::Qvd);
        const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"TotDif100"_s).value(0), QString::fromLatin1(c.densita));
    }
}

// The sheet by piece ids with the grade filter "2" typed with blanks:
// the grade's metres in place of the commercial ones under the caption as
// typed, the customer's reference only where its parameters ask for the
// customer's article, rows in metres under a header in yards.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaConFiltroScelta)
{
    registerSchedeDifetti();
    auto creato = FormRegistry::instance().createLayout(u"ActDIFE1p"_s);
    ASSERT_TRUE(dynamic_cast<ActDIFE1 *>(creato.get()));
    EXPECT_EQ(dynamic_cast<ActDIFE1 *>(creato.get())->profilo(), ProfiloScheda::IdPezza);

    auto l = layout({}, ProfiloScheda::IdPezza);
    l->opzioni.filtroScelta = u" 2 "_s;
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1p.txt"_s), rpt::dump(d)));
    EXPECT_EQ(rpt::texts(d, u"Field108"_s), (QStringList{u"Tot.Scelta  2 "_s, u"Tot.Scelta  2 "_s}));
    // No grade-2 piece in the first order; 100 m in the second, in yards.
    EXPECT_EQ(rpt::texts(d, u"MTCOMM"_s), (QStringList{u"0,00"_s, u"109,41"_s}));
    EXPECT_EQ(rpt::texts(d, u"RD5"_s), QStringList{u"Rif. 2300010"_s});
    EXPECT_EQ(rpt::texts(d, u"Field116"_s), (QStringList{u"ART-2300010"_s, u"ART-2300011"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field51"_s).mid(rpt::texts(d, u"Field51"_s).size() - 2),
              (QStringList{u"30,00"_s, u"40,00"_s}));
    EXPECT_TRUE(rpt::texts(d, u"RiepCompPEZZA"_s).isEmpty());
}

// The grade total prints in every report language, with "Stampa: Bonifico"
// left as the opener leaves it.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaTotaleSceltaInOgniLingua)
{
    for (int lingua = 1; lingua <= 5; ++lingua) {
        SCOPED_TRACE(lingua);
        auto l = layout({}, ProfiloScheda::IdPezza);
        l->trySet(u"lblLingua"_s, u"Caption"_s, QString::number(lingua));
        l->opzioni.filtroScelta = u"2"_s;
        const rpt::Document &d = esegui(*l);
        EXPECT_EQ(rpt::texts(d, u"Field108"_s), (QStringList{u"Tot.Scelta 2"_s, u"Tot.Scelta 2"_s}));
        EXPECT_EQ(rpt::texts(d, u"MTCOMM"_s), (QStringList{u"0,00"_s, u"109,41"_s}));
    }
}

// Three orders of a customer in yards: each header turns its own captions
// once, from the metre form, and converts its own quantities.
TEST_P(SchedaDifettiTest, TestateInYardeDiTreDisposizioni)
{
    const std::vector<SchedaPezza> pezze{{"3600001", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3600002", 1, 182.8, 0, 0, 150, 0, "1", {}},
                                         {"3600003", 1, 45.7, 0, 0, 150, 0, "1", {}}};
    const std::vector<SchedaDispo> dispo{{"3600001", "C2", "N1", "", 91.4, 1},
                                         {"3600002", "C2", "N1", "", 182.8, 1},
                                         {"3600003", "C2", "N1", "", 45.7, 1}};
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::IdPezza}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        // The dictionary's Italian wording may change a letter's case.
        const std::pair<const char *, const char *> didascalie[] = {{"Field66", "Totali Dichiarati"},
                                                                    {"Field68", "Totali Riscontrati"},
                                                                    {"Field89", "Totali Scartati"},
                                                                    {"Field92", "Tot.Bonif."}};
        for (const auto &[controllo, resto] : didascalie) {
            const QStringList t = rpt::texts(d, QString::fromLatin1(controllo));
            ASSERT_EQ(t.size(), 3) << controllo;
            EXPECT_EQ(t, QStringList(3, t[0])) << controllo;
            EXPECT_TRUE(t[0].startsWith(u"Yds."_s)) << t[0].toStdString();
            EXPECT_EQ(t[0].mid(4).compare(QString::fromLatin1(resto), Qt::CaseInsensitive), 0) << t[0].toStdString();
        }
        EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"100"_s, u"200"_s, u"50"_s}));
        EXPECT_EQ(rpt::texts(d, u"KQ01_MT_CARICO"_s), (QStringList{u"100"_s, u"200"_s, u"50"_s}));
    }
}

// The points per dye bath follow each order's own criterion (2 or 6), never
// the criterion the piece header kept from the order before.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaPuntiPerBagnoDellaPropriaDisposizione)
{
    const struct {
        int primo, secondo, righe;
    } casi[] = {{1, 2, 1}, {2, 1, 1}, {2, 6, 2}, {1, 5, 0}};
    for (const auto &k : casi) {
        const std::vector<SchedaDispo> dispo{{"2300010", "C1", "N1", "", 100, k.primo},
                                             {"2300011", "C2", "N5", "", 100, k.secondo}};
        auto l = layout({}, ProfiloScheda::IdPezza);
        const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"FldPTBagno"_s).size(), k.righe) << k.primo << " " << k.secondo;
    }
}

// A work order kept under both spellings of its code is two work orders:
// each header sums the points of its own pieces' dye baths.
TEST_P(SchedaDifettiTest, ProfiloIdPezzaPuntiPerBagnoDiOgniGrafia)
{
    const std::vector<SchedaPezza> pezze{{"3800004", 1, 100, 0, 90, 150, 5, "1", {}},
                                         {"3800004 ", 1, 80, 0, 70, 150, 7, "1", {}}};
    const std::vector<SchedaDispo> dispo{{"3800004", "C1", "N1", "", 100, 2}, {"3800004 ", "C1", "N1", "", 100, 2}};
    sostituisci(pezze);
    for (const SchedaDispo &d : dispo)
        esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, ?)"_s, {QString::fromLatin1(d.numero), QString::fromLatin1(d.norma)});
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_BAGNO = 'B1', "
           "KQ02_LAVOR = CASE WHEN KQ02_COD_NUMERO_KQ01 = '3800004' THEN '5' ELSE '7' END"_s);
    auto l = layout({}, ProfiloScheda::IdPezza);
    const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"FldPTBagno1"_s), (QStringList{u"b.B1: 5; "_s, u"b.B1: 7; "_s}));
}

// The points of the pieces cannot be read: under criteria 2 and 6 the
// points per dye bath would print empty, as for an order without pieces,
// so the print stops as for every other read of the sheet. Another
// criterion does not read them, nor does the grade-change mark once hidden
// (shown, it grades the piece by them and stops likewise).
TEST_P(SchedaDifettiTest, PuntiPerBagnoIlleggibiliFermanoLaStampa)
{
    const struct {
        int criterio;
        bool stampata;
        bool anomalieNascoste = true;
    } casi[] = {{2, false}, {6, false}, {1, true}, {1, false, false}};
    for (const auto &k : casi) {
        SCOPED_TRACE(testing::Message() << k.criterio << " " << k.anomalieNascoste);
        const std::vector<SchedaDispo> dispo{{"2300010", "C1", "N1", "", 100, k.criterio},
                                             {"2300011", "C2", "N5", "", 100, k.criterio}};
        auto l = layout({}, ProfiloScheda::IdPezza);
        l->opzioni.nascondiAnomalieScelta = k.anomalieNascoste;
        esegui(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_LAVOR TO KQ02_ALTROVE"_s);
        const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), dispo));
        esegui(u"ALTER TABLE KQ02_PEZZE RENAME COLUMN KQ02_ALTROVE TO KQ02_LAVOR"_s);
        EXPECT_EQ(r.ok, k.stampata) << r.error.toStdString();
        EXPECT_EQ(l->document().pages.empty(), !k.stampata);
    }
}

// The loom sheet: no yards (the second order's customer wants them), no
// Qvd rule, points per 100 m also for criterion 5, no components.
TEST_P(SchedaDifettiTest, ProfiloTelaio)
{
    ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"Qvd"_s, u"O"_s);
    registerSchedeDifetti();
    auto creato = FormRegistry::instance().createLayout(u"ActDIFE1TES"_s);
    ASSERT_TRUE(dynamic_cast<ActDIFE1 *>(creato.get()));
    for (const char *assente : {"dimdg", "kq01_norma", "lblqvd", "lblyds", "lblcli", "TCliente", "DIFCONT", "KQ03_Note",
                                "RiepCompPEZZA", "RiepCompDISPO", "Line10"})
        EXPECT_EQ(creato->control(QString::fromLatin1(assente)), nullptr) << assente;

    auto l = layout({}, ProfiloScheda::Telaio);
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1tes.txt"_s), rpt::dump(d)));
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"270,00"_s, u"100,00"_s}));
    // 4 / 250 x 100 cut down; 0 of the scrap piece; 40 points on 100 m.
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), (QStringList{u"1"_s, u"0"_s, u"40"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s).value(2), u"Tot.PT su 100 mt"_s);
    EXPECT_EQ(rpt::texts(d, u"Field120"_s), (QStringList{u"TN-1"_s, u"TN-9001"_s, u"TN-1"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field118"_s), (QStringList{u"T12"_s, u"T12"_s, u"T12"_s}));
}

// Components counted per piece and summed over the pieces of the order.
TEST_P(SchedaDifettiTest, ComponentiPerPezzaEPerDisposizione)
{
    const std::vector<SchedaPezza> pezze{
        {"3300001", 1, 100, 0, 0, 150, 0, "1",
         {{"COM", "P", 1, 2, 0, "A", "7", ""}, {"COM", "P", 3, 4, 0, "A", "7", ""}, {"COM", "P", 5, 6, 0, "A", "12 bottone", ""}}},
        // The number that leads the note; one rounding to 100 is counted, never listed.
        {"3300001", 2, 100, 0, 0, 150, 0, "1",
         {{"COM", "P", 1, 2, 0, "A", "7", ""}, {"COM", "P", 3, 4, 0, "A", "99.6", ""}, {"COM", "P", 5, 6, 0, "A", "x7", ""}}},
        // The code in any letter case, a hidden row too; 100 and 0 are no
        // component numbers: those rows print as defects.
        {"3300001", 3, 100, 0, 0, 150, 0, "1",
         {{"com ", "P", 1, 2, 0, "A", "3", ""}, {"COM", "P", 3, 4, 0, "N", "3", ""},
          {"COM", "P", 5, 6, 0, "A", "100", ""}, {"COM", "P", 7, 8, 0, "A", "0", ""}}}};
    sostituisci(pezze);
    auto l = layout();
    const rpt::RunResult r = l->run(schedaRighe(pezze, {{"3300001", "C1", "N1", "", 200, 1}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"RiepCompPEZZA"_s),
              (QStringList{u" #  Componenti difettosi\r\n07 2\r\n12 1"_s, u" #  Componenti difettosi\r\n07 1"_s,
                           u" #  Componenti difettosi\r\n03 2"_s}));
    EXPECT_EQ(rpt::texts(l->document(), u"RiepCompDISPO"_s),
              QStringList{u" #  Componenti difettosi TOTALE della Disposizione\r\n03 2\r\n07 3\r\n12 1"_s});
    // Only the notes without a component number print as defect rows.
    EXPECT_EQ(rpt::texts(l->document(), u"Field3"_s).count(u"COM"_s), 3);
}

// The loom sheet over a four-point order and then a count order: the
// second order's piece shows the counts again.
TEST_P(SchedaDifettiTest, TelaioPuntiNonPassanoAllaDisposizioneDopo)
{
    const std::vector<SchedaPezza> pezze{{"3400001", 1, 100, 0, 0, 150, 4, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}},
                                         {"3400002", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}}};
    sostituisci(pezze);
    auto l = layout({}, ProfiloScheda::Telaio);
    const rpt::RunResult r =
        l->run(schedaRighe(pezze, {{"3400001", "C1", "N4", "", 100, 4}, {"3400002", "C1", "N1", "", 100, 2}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"Field100"_s), (QStringList{u"PT"_s, u"Tot."_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s), (QStringList{u"Tot.PT su 100 mt"_s, u"Tot.dif. su 100mt"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"4"_s, u"1"_s}));
}

// Three pieces of one order in yards, a points order and a count order
// after it: every piece header shows its captions as the first one does,
// the yard unit put once, never on a caption already turned.
TEST_P(SchedaDifettiTest, DidascalieDiOgniPezzaDellaDisposizione)
{
    const SchedaDifetto abr{"ABR", "P", 1, 1, 1, "A", "", "x"};
    const std::vector<SchedaPezza> pezze{{"3500001", 1, 100, 0, 0, 150, 0, "1", {abr}},
                                         {"3500001", 2, 100, 0, 0, 150, 0, "1", {abr}},
                                         {"3500001", 3, 100, 0, 0, 150, 0, "1", {abr}},
                                         {"3500002", 1, 100, 0, 0, 150, 30, "1", {abr}},
                                         {"3500003", 1, 100, 0, 0, 150, 0, "1", {abr}}};
    const std::vector<SchedaDispo> dispo{{"3500001", "C2", "N1", "", 100, 1},
                                         {"3500002", "C1", "N4", "", 100, 2},
                                         {"3500003", "C1", "N1", "", 100, 1}};
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::Qvd, ProfiloScheda::IdPezza}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        const QStringList per100 = rpt::texts(d, u"Field94"_s);
        ASSERT_EQ(per100.size(), 5);
        EXPECT_TRUE(per100[0].endsWith(u"Yds."_s)) << per100[0].toStdString();
        EXPECT_EQ(per100.mid(0, 3), QStringList(3, per100[0]));
        for (const char *c : {"Field77", "Field79", "Field91"}) {
            const QStringList t = rpt::texts(d, QString::fromLatin1(c));
            ASSERT_EQ(t.size(), 5) << c;
            EXPECT_TRUE(t[0].startsWith(u"Yds."_s)) << c << " " << t[0].toStdString();
            EXPECT_EQ(t.mid(0, 3), QStringList(3, t[0])) << c;
            EXPECT_FALSE(t[3].startsWith(u"Yds."_s)) << c;
            EXPECT_EQ(t[3], t[4]) << c;
        }
        EXPECT_EQ(per100[3], u"Tot.PT su 100 mt"_s);
        EXPECT_EQ(per100[4], u"Tot.dif. su 100mt"_s);
        EXPECT_EQ(rpt::texts(d, u"Field100"_s).mid(3), (QStringList{u"PT"_s, u"Tot."_s}));
    }
}

// A work order whose customer code is empty, no number or 0 has no
// customer's parameters (metres, no customer's reference), on every engine:
// the row kept under code 0 is nobody's. Customer 1 has the reference flag,
// customer 2 yards.
TEST_P(SchedaDifettiTest, CodiceClienteCheNonENumero)
{
    const std::vector<SchedaPezza> pezze{{"3700001", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700002", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700003", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700004", 1, 91.4, 0, 0, 150, 0, "1", {}},
                                         {"3700005", 1, 91.4, 0, 0, 150, 0, "1", {}}};
    const std::vector<SchedaDispo> dispo{{"3700001", "", "N1", "", 100, 1},
                                         {"3700002", "X1", "N1", "", 100, 1},
                                         {"3700003", "C1", "N1", "", 100, 1},
                                         {"3700004", "C2", "N1", "", 100, 1},
                                         {"3700005", "C0", "N1", "", 100, 1}};
    esegui(u"INSERT INTO KQ12_CLINORM VALUES (0, 'Y', 'A')"_s);
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::IdPezza}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"MTRIL"_s),
                  (QStringList{u"91,40"_s, u"91,40"_s, u"91,40"_s, u"100"_s, u"91,40"_s}));
        if (profilo == ProfiloScheda::IdPezza) {
            EXPECT_EQ(rpt::texts(l->document(), u"RD5"_s), QStringList{u"Rif. 3700003"_s});
        }
    }
}

// A work order whose code an importer stored with a blank after it, on the
// order, its pieces and their defects: the order's metres and allowance and
// each piece's defect counts are those of its rows, on every sheet, as for
// the same order stored without the blank.
TEST_P(SchedaDifettiTest, DisposizioneConUnBiancoDopoIlCodice)
{
    const std::vector<SchedaPezza> pezze{
        {"3800001 ", 1, 100, 4, 90, 150, 0, "1",
         {{"ABR", "P", 10, 11, 2, "A", "", "Abrasione"},
          {"BUC", "G", 50, 51, 2, "A", "", "Buco"},
          {"MAC", "M", 70, 71, 0.5, "N", "", "Macchia"}}},
        {"3800001 ", 9001, 20, 0, 0, 150, 0, "9", {}}};
    const std::vector<SchedaDispo> dispo{{"3800001 ", "C1", "N1", "", 100, 1}};
    sostituisci(pezze);
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::Qvd, ProfiloScheda::IdPezza,
                                        ProfiloScheda::Telaio, ProfiloScheda::FronteRetro}) {
        SCOPED_TRACE(int(profilo));
        auto l = layout({}, profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), QStringList{u"120,00"_s});
        EXPECT_EQ(rpt::texts(d, u"MTSCART"_s), QStringList{u"20,00"_s});
        EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), QStringList{u"4,00"_s});
        EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"1"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"lblTotDifG"_s), (QStringList{u"1"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"2"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), (QStringList{u"2"_s, u"0"_s}));
    }
}

// A work order kept under both spellings of its code is two work orders,
// each with a piece 1 of its own: each piece header counts its own piece's
// defects, by size and by side, each order's header totals its own pieces.
TEST_P(SchedaDifettiTest, OgniGrafiaDellaDisposizioneContaIPropriDifetti)
{
    const std::vector<SchedaPezza> pezze{
        {"3800002", 1, 100, 2, 90, 150, 0, "1", {{"ABR", "P", 10, 11, 2, "A", "", "Abrasione"}}},
        {"3800002 ", 1, 80, 4, 70, 150, 0, "1",
         {{"BUC", "G", 20, 21, 2, "A", "", "Buco"}, {"XBU", "G", 30, 31, 2, "A", "", "Buco"}}}};
    const std::vector<SchedaDispo> dispo{{"3800002", "C1", "N1", "", 100, 1}, {"3800002 ", "C1", "N1", "", 100, 1}};
    sostituisci(pezze);
    for (const SchedaDispo &d : dispo)
        esegui(u"INSERT INTO KQ01_SCHEDE VALUES (?, ?)"_s, {QString::fromLatin1(d.numero), QString::fromLatin1(d.norma)});
    const struct {
        ProfiloScheda profilo;
        const char *controllo;
        QStringList attesi;
    } casi[] = {
        {ProfiloScheda::Base, "lblTotDifP", {u"1"_s, u"0"_s}},
        {ProfiloScheda::Base, "lblTotDifG", {u"0"_s, u"2"_s}},
        {ProfiloScheda::Base, "lblTotDifTot", {u"1"_s, u"2"_s}},
        {ProfiloScheda::FronteRetro, "TotDifD", {u"1"_s, u"1"_s}},
        {ProfiloScheda::FronteRetro, "TotDifR", {u"0"_s, u"1"_s}},
        {ProfiloScheda::FronteRetro, "totBonD", {u"2,00"_s, u"2,00"_s}},
        // Each order's header over its own pieces.
        {ProfiloScheda::Base, "MTRIL", {u"100,00"_s, u"80,00"_s}},
        {ProfiloScheda::Base, "TotaleBonificoDispo", {u"2,00"_s, u"4,00"_s}},
        {ProfiloScheda::Commerciale, "MTCOMM", {u"90,00"_s, u"70,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.controllo) + " " + std::to_string(int(c.profilo)));
        auto l = layout({}, c.profilo);
        const rpt::RunResult r = l->run(schedaRighe(pezze, dispo));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(c.controllo)), c.attesi);
    }
}

TEST_P(SchedaDifettiTest, FileDeiDifetti)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"difetti.txt"_s);
    auto l = layout(percorso);
    esegui(*l);
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.endsWith("\r\n\r\n"));
    EXPECT_FALSE(QString::fromLatin1(dati).remove(u"\r\n"_s).contains(u'\n'));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1_file.txt"_s),
                                      QString::fromLatin1(dati).replace(u"\r\n"_s, u"\n"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"difetti.txt"_s});
}

TEST_P(SchedaDifettiTest, FileNonScrivibileStampaComunque)
{
    ScriptedPromptService prompt;
    QTemporaryDir dir;
    auto l = layout(dir.filePath(u"manca/difetti.txt"_s));
    const rpt::Document &d = esegui(*l);
    EXPECT_FALSE(rpt::texts(d, u"MTRIL"_s).isEmpty());
    EXPECT_FALSE(l->erroreFile().isEmpty());
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"manca/difetti.txt"_s)));
}

TEST_P(SchedaDifettiTest, ErroreDelDatabaseFermaLaStampa)
{
    esegui(u"DROP TABLE KQ03_DIFETTI"_s);
    auto l = layout();
    const rpt::RunResult r = l->run(schedaRighe(schedaPezze()));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(l->document().pages.empty());
}

// The counts of a piece's defects read part way, a defect that cannot be
// computed after the first, stop the sheet: never the counts and
// allowances of the defects before it printed as the piece's.
TEST_P(SchedaDifettiTest, ConteggiLettiPerMetaFermanoLaStampa)
{
    const test::RigaGuasta guasta(conn(), u"KQ03_DIFETTI"_s, u"KQ03_BONIFICO"_s, u"KQ03_DIFETTO_KQ08 = 'BUC'"_s);
    auto l = layout();
    const rpt::RunResult r = l->run(schedaRighe(schedaPezze()));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(l->document().pages.empty());
}

// The side text of every page: the credit line, and the print code when
// "Stampa codice" is ticked.
TEST_P(SchedaDifettiTest, CodiceStampaNelBordo)
{
    const QString prima = globals().PiePagina;
    globals().PiePagina = u"Stampato da TarnoZT"_s;
    const std::pair<bool, const char *> casi[] = {{true, "\"Stampato da TarnoZT - stampa: DIFE1\""},
                                                  {false, "\"Stampato da TarnoZT\""}};
    for (const auto &[codice, atteso] : casi) {
        auto l = layout();
        l->opzioni.stampaCodice = codice;
        l->opzioni.voceSelezionata = u"DIFE1 - Dettaglio Difetti stampa 1"_s;
        const QString d = rpt::dump(esegui(*l));
        EXPECT_TRUE(d.contains(QString::fromLatin1(atteso) + u" [PageHeader.]"_s)) << atteso;
    }
    // Up the left margin from the foot of the page, no higher than 5000
    // twips from its top, on every sheet of the family (one frame for all).
    for (const ProfiloScheda profilo : {ProfiloScheda::Base, ProfiloScheda::FronteRetro}) {
        auto l = layout({}, profilo);
        const rpt::Document &d = esegui(*l);
        ASSERT_FALSE(d.pages.empty());
        const draw::Item *testo = nullptr;
        for (const draw::Item &it : d.pages[0].items)
            if (it.kind == draw::Item::Kind::Text && it.angle == 900)
                testo = &it;
        ASSERT_NE(testo, nullptr) << int(profilo);
        EXPECT_EQ(testo->box.top, 5000) << int(profilo);
        EXPECT_EQ(testo->box.width, 500) << int(profilo);
    }
    globals().PiePagina = prima;
}

TZ_INSTANTIATE_DB_TEST(SchedaDifettiTest);

} // namespace
} // namespace tz
