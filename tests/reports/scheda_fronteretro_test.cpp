// The face-and-back and commercial defect sheets on the same fixture: their
// counts per side, allowances, piece rows, totals, and files and errors.
#include "reports/schedadifettitest.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::schedadifettitest;

// ---- the face-and-back sheet ---------------------------------------------

// The fixture's first order with a back code (X...), a back mark on an
// ordinary code and a Z defect; the second order (points per 100 m²) with
// one defect on each side.
std::vector<SchedaPezza> schedaPezzeFronteRetro()
{
    return {
        {"2300010", 1, 250, 3, 245, 150, 0, "1",
         {{"ABR", "P", 10, 11, 2, "A", "", "Abrasione"},
          {"XBUC", "G", 50, 51, 2, "A", "", "Buco"},
          {"MAC", "M", 70, 71, 0.5, "N", "", "Macchia"},
          {"ALT", "X", 80, 148, 0, "A", "", ""},
          {"MAC", "+", 100, 101, 1, "A", "", "Macchia", "R"},
          {"NOD", "Z", 130, 130, 0.5, "A", "", "Nodo"}}},
        {"2300010", 9001, 20, 0, 0, 150, 0, "9", {}},
        {"2300011", 1, 100, 12.5, 90, 150, 40, "2",
         {{"ABR", "P", 5, 5, 10, "A", "", "Abrasione"}, {"XBUC", "M", 40, 40, 5, "A", "", "Buco"}}},
    };
}

TEST(SchedaDifetti, ProfiliRegistratiPerNomeDiClasse)
{
    registerSchedeDifetti();
    const std::pair<const char *, ProfiloScheda> classi[] = {{"ActDIFE1FR", ProfiloScheda::FronteRetro},
                                                             {"ActDife1Comm", ProfiloScheda::Commerciale}};
    for (const auto &[nome, profilo] : classi) {
        SCOPED_TRACE(nome);
        auto l = FormRegistry::instance().createLayout(QString::fromLatin1(nome));
        auto *scheda = dynamic_cast<ActDIFE1 *>(l.get());
        ASSERT_TRUE(scheda);
        EXPECT_EQ(scheda->profilo(), profilo);
        // No Qvd rule, no yards, no components on either.
        for (const char *assente : {"dimdg", "lblqvd", "lblyds", "lblcli", "TCliente", "DIFCONT", "KQ03_Note",
                                    "RiepCompPEZZA", "RiepCompDISPO"})
            EXPECT_EQ(l->control(QString::fromLatin1(assente)), nullptr) << assente;
    }
    // The controls each opener switches.
    auto fr = FormRegistry::instance().createLayout(u"ActDIFE1FR"_s);
    for (const char *n : {"Field81", "TotaleBonificoPezza", "Field91", "MetriNetti", "Field106", "Field107", "Field55",
                          "TotDifD", "TotDifR", "totBonD", "TotBonR", "DifD", "DifR", "Field111", "Field112"})
        EXPECT_NE(fr->control(QString::fromLatin1(n)), nullptr) << n;
    auto comm = FormRegistry::instance().createLayout(u"ActDife1Comm"_s);
    for (const char *n : {"MetriComm", "txtBOn", "BonTecnico", "fldpunti", "Field56", "TotaleBonificoDispo"})
        EXPECT_NE(comm->control(QString::fromLatin1(n)), nullptr) << n;
    for (const char *n : {"Field55", "Field107", "Field109", "Field110", "Field111", "Field112", "TotDifD"})
        EXPECT_EQ(comm->control(QString::fromLatin1(n)), nullptr) << n;
}

TEST_P(SchedaDifettiTest, FronteRetroDiDueDisposizioni)
{
    sostituisci(schedaPezzeFronteRetro());
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"fr.txt"_s);
    auto l = layout(percorso, ProfiloScheda::FronteRetro);
    const rpt::RunResult r = l->run(schedaRighe(schedaPezzeFronteRetro()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1fr.txt"_s), rpt::dump(d)));

    // Face: ABR and the Z defect; back: the X code and the marked "+".
    EXPECT_EQ(rpt::texts(d, u"TotDifD"_s), (QStringList{u"2"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotDifR"_s), (QStringList{u"2"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(d, u"DifD"_s), (QStringList{u"1,00"_s, u"0,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"DifR"_s), (QStringList{u"1,20"_s, u"0,00"_s}));
    // The points order: each side's score (P 1, M 2) in place of its
    // allowance; the scrap piece has no allowance on either side.
    EXPECT_EQ(rpt::texts(d, u"Field119"_s),
              (QStringList{u"Bonifico Dritto:"_s, u"Bonifico Dritto:"_s, u"Punti Dritto"_s}));
    EXPECT_EQ(rpt::texts(d, u"totBonD"_s), (QStringList{u"2,50"_s, u"1"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotBonR"_s), (QStringList{u"3,00"_s, u"2"_s}));
    // The back code described from the defect table in the report language.
    EXPECT_TRUE(rpt::texts(d, u"DescDifetto"_s).contains(u"Buco sul rovescio"_s));

    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.endsWith("\r\n\r\n"));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1fr_file.txt"_s),
                                      QString::fromLatin1(dati).replace(u"\r\n"_s, u"\n"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"fr.txt"_s});
}

// One piece per case: the face and back rows of its header.
struct SchedaCasoLati {
    const char *nome;
    int critbon;
    double lordi;
    double punti;
    std::vector<SchedaDifetto> difetti;
    std::vector<std::pair<const char *, QStringList>> testi;
};

TEST_P(SchedaDifettiTest, FronteRetroConteggiPerLato)
{
    const SchedaCasoLati casi[] = {
        {"no defects: counts 0, sums empty, percentages 0", 1, 100, 0, {},
         {{"TotDifD", {"0"}}, {"TotDifR", {"0"}}, {"totBonD", {}}, {"TotBonR", {}}, {"DifD", {"0,00"}},
          {"DifR", {"0,00"}}, {"TotDif100", {"0"}}, {"lblTotDifTot", {"0"}}}},
        {"a back code counts on the back, a marked ordinary code too",
         1, 150, 0,
         {{"X5", "P", 1, 1, 1.5, "A", "", "x"}, {"ABR", "M", 2, 2, 1, "A", "", "x", "R"},
          {"ABR", "G", 3, 3, 1, "A", "", "x"}},
         {{"TotDifD", {"1"}}, {"TotDifR", {"2"}}, {"totBonD", {"1,00"}}, {"TotBonR", {"2,50"}},
          {"DifD", {"0,67"}}, {"DifR", {"1,67"}}, {"Field119", {"Bonifico Dritto:"}}}},
        {"a lower-case x is a back code as well", 1, 100, 0, {{"xab", "P", 1, 1, 2, "A", "", "x"}},
         {{"TotDifD", {"0"}}, {"TotDifR", {"1"}}, {"TotBonR", {"2,00"}}}},
        {"Z counts in the total and the sides, K nowhere, hidden defects nowhere", 1, 100, 0,
         {{"ABR", "Z", 1, 1, 1, "A", "", "x"}, {"ABR", "K", 2, 2, 1, "A", "", "x"},
          {"ABR", "P", 3, 3, 1, "N", "", "x"}},
         {{"lblTotDifTot", {"1"}}, {"lblTotDifP", {"0"}}, {"TotDifD", {"1"}}, {"TotDifR", {"0"}},
          {"totBonD", {"1,00"}}}},
        {"a row without a code on neither side unless marked", 1, 100, 0,
         {{nullptr, "P", 1, 1, 1, "A", "", "x"}, {nullptr, "P", 2, 2, 2, "A", "", "x", "R"}},
         {{"lblTotDifTot", {"2"}}, {"TotDifD", {"0"}}, {"TotDifR", {"1"}}, {"totBonD", {}}, {"TotBonR", {"2,00"}}}},
        // Defects of a side none of which holds an allowance give that side
        // no allowance to print, nor a percentage of 0 taken off nothing.
        {"a side whose defects hold no allowance: no allowance and no percentage", 1, 100, 0,
         {{"ABR", "P", 1, 1, NAN, "A", "", "x"}, {"X5", "M", 2, 2, 1, "A", "", "x"}},
         {{"TotDifD", {"1"}}, {"totBonD", {}}, {"DifD", {}}, {"TotBonR", {"1,00"}}, {"DifR", {"1,00"}}}},
        {"one of two face defects holds an allowance", 1, 100, 0,
         {{"ABR", "P", 1, 1, NAN, "A", "", "x"}, {"ABR", "M", 2, 2, 2, "A", "", "x"}},
         {{"TotDifD", {"2"}}, {"totBonD", {"2,00"}}, {"DifD", {"2,00"}}, {"TotBonR", {}}, {"DifR", {"0,00"}}}},
        // The percentage is taken from the allowance as the side shows it.
        {"percentage from the shown allowance, two decimals", 1, 10, 0, {{"ABR", "P", 1, 1, 0.125, "A", "", "x"}},
         {{"totBonD", {"0,13"}}, {"DifD", {"1,30"}}}},
        {"gross metres 0: percentages and density 0", 1, 0, 0, {{"ABR", "P", 1, 1, 1, "A", "", "x"}},
         {{"DifD", {"0,00"}}, {"DifR", {"0,00"}}, {"TotDif100", {"0"}}}},
        // Gross metres never stored are no length of 0: nothing is taken over them.
        {"gross metres not stored: no percentages and no density", 1, NAN, 0, {{"ABR", "P", 1, 1, 1, "A", "", "x"}},
         {{"DifD", {}}, {"DifR", {}}, {"TotDif100", {}}, {"totBonD", {"1,00"}}, {"lblTotDifTot", {"1"}}}},
        {"criterion 2, gross metres not stored: no points density", 2, NAN, 7, {},
         {{"TotDif100", {}}, {"lblTotDifTot", {"7"}}}},
        // The sides are scored metre by metre along the gross metres: over
        // a length never stored they would score the first metre alone.
        {"criterion 3, gross metres not stored: no score of either side", 3, NAN, 7,
         {{"ABR", "G", 10, 10, 1, "A", "", "x"}, {"X5", "P", 20, 20, 1, "A", "", "x"}},
         {{"totBonD", {}}, {"TotBonR", {}}, {"Field119", {"Punti Dritto"}}, {"lblTotDifTot", {"7"}}}},
        // G scores 4 under criterion 2; the marked ordinary code scores on
        // the face.
        {"criterion 2: points of each side, G worth 4, percentages hidden", 2, 150, 7,
         {{"ABR", "G", 10, 10, 1, "A", "", "x", "R"}, {"X5", "P", 20, 20, 1, "A", "", "x"}},
         {{"totBonD", {"4"}}, {"TotBonR", {"1"}}, {"Field119", {"Punti Dritto"}}, {"Field120", {"Punti Rovescio"}},
          {"DifD", {}}, {"Field123", {}}, {"Field126", {}}, {"lblTotDifTot", {"7"}}, {"TotDif100", {"5"}},
          {"Field100", {"PT"}}, {"Field55", {}}}},
        // Points never stored are no 0 points: neither they nor a density print.
        {"criterion 2, points not stored: no points and no density", 2, 150, NAN, {},
         {{"Field100", {"PT"}}, {"lblTotDifTot", {}}, {"TotDif100", {}}}},
        {"criterion 3: G worth 3, no defects score 0", 3, 100, 5, {{"ABR", "G", 10, 10, 1, "A", "", "x"}},
         {{"totBonD", {"3"}}, {"TotBonR", {"0"}}, {"Field94", {"Tot.PT su 100 mt"}}, {"TotDif100", {"5"}}}},
        {"criterion 5: points per 100 square metres", 5, 100, 30, {},
         {{"Field94", {"Tot.PT su 100 mtq"}}, {"TotDif100", {"20"}}}},
        // The piece has no allowance to hand out: the row shows 0.
        {"criterion 6 keeps the allowance column", 6, 100, 0, {{"ABR", "P", 1, 1, 1.5, "A", "", "x"}},
         {{"Field55", {"0"}}, {"Field56", {"Bonifico"}}}},
        {"points per 100 metres, halves to even", 2, 40, 5, {}, {{"TotDif100", {"12"}}, {"lblTotDifTot", {"5"}}}},
        // Points stored with a fraction print whole ("#,##0"): the density
        // goes with the points the sheet shows beside it.
        {"points per 100 metres from the points as printed", 2, 40, 12.5, {},
         {{"lblTotDifTot", {"13"}}, {"TotDif100", {"32"}}}},
        {"points per 100 square metres from the points as printed", 5, 100, 12.5, {},
         {{"lblTotDifTot", {"13"}}, {"TotDif100", {"9"}}}},
        {"a count norm: defects per 100 metres cut down", 1, 150, 0,
         {{"ABR", "P", 1, 1, 0, "A", "", "x"}, {"ABR", "P", 2, 2, 0, "A", "", "x"}, {"ABR", "M", 3, 3, 0, "A", "", "x"},
          {"ABR", "M", 4, 4, 0, "A", "", "x"}, {"ABR", "G", 5, 5, 0, "A", "", "x"}, {"ABR", "+", 6, 6, 0, "A", "", "x"},
          {"ABR", "Z", 7, 7, 0, "A", "", "x"}},
         {{"lblTotDifTot", {"7"}}, {"TotDif100", {"4"}}}},
    };
    for (const SchedaCasoLati &c : casi) {
        SCOPED_TRACE(c.nome);
        const SchedaPezza pezza{"3100001", 1, c.lordi, 0, 0, 150, c.punti, "1", c.difetti};
        sostituisci({pezza});
        auto l = layout({}, ProfiloScheda::FronteRetro);
        // "Stampa: Bonifico" as the opener leaves it ticked.
        const rpt::RunResult r = l->run(schedaRighe({pezza}, {{"3100001", "C1", "N1", "", 100, c.critbon}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (const auto &[controllo, attesi] : c.testi)
            EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(controllo)), attesi) << controllo;
    }
}

// Pieces without a global number on a points norm: the defects kept under
// 0 are every unnumbered piece's, so neither side is scored from them (the
// second piece, without defects, scored the first one's 4 points).
TEST_P(SchedaDifettiTest, FronteRetroPuntiDiPezzeSenzaNumero)
{
    const std::vector<SchedaPezza> pezze{
        {"3100003", 1, 100, 0, 0, 150, 4, "1", {{"ABR", "G", 10, 10, 1, "A", "", "x"}}, true},
        {"3100003", 2, 100, 0, 0, 150, 0, "1", {}, true},
        {"3100003", 3, 100, 0, 0, 150, 4, "1", {{"X5", "G", 10, 10, 1, "A", "", "x"}}}};
    sostituisci(pezze);
    auto l = layout({}, ProfiloScheda::FronteRetro);
    const rpt::RunResult r = l->run(schedaRighe(pezze, {{"3100003", "C1", "N1", "", 100, 2}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    // Only the numbered piece's scores print.
    EXPECT_EQ(rpt::texts(d, u"totBonD"_s), QStringList{u"0"_s});
    EXPECT_EQ(rpt::texts(d, u"TotBonR"_s), QStringList{u"4"_s});
    EXPECT_EQ(rpt::texts(d, u"Field119"_s), QStringList(3, u"Punti Dritto"_s));
}

// The defect rows' allowance column on a points norm: criterion 6 shows it
// whatever "Stampa: Bonifico" says, the other point criteria hide it; a
// count norm follows the switch.
TEST_P(SchedaDifettiTest, FronteRetroColonnaBonificoPerCriterio)
{
    const struct {
        int critbon;
        bool stampaBonifico, colonna;
    } casi[] = {{6, false, true}, {6, true, true}, {3, true, false}, {5, true, false}, {1, false, false},
                {1, true, true}};
    const SchedaPezza pezza{"3100002", 1, 100, 5, 0, 150, 4, "1", {{"ABR", "P", 1, 1, 1.5, "A", "", "x"}}};
    sostituisci({pezza});
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.critbon) + (c.stampaBonifico ? " ticked" : " clear"));
        auto l = layout({}, ProfiloScheda::FronteRetro);
        for (const char *n : {"Field55", "Field56"})
            l->trySet(QString::fromLatin1(n), u"Visible"_s, c.stampaBonifico);
        const rpt::RunResult r = l->run(schedaRighe({pezza}, {{"3100002", "C1", "N1", "", 100, c.critbon}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"Field55"_s),
                  c.colonna ? QStringList{u"1,50"_s} : QStringList{});
        EXPECT_EQ(rpt::texts(l->document(), u"Field56"_s).size(), c.colonna ? 1 : 0);
    }
}

// Two work orders whose pieces share the progressive 1: each gets its
// piece line in the data file, under its own work order.
TEST_P(SchedaDifettiTest, FronteRetroRigaPezzaPerOgniDisposizione)
{
    const std::vector<SchedaPezza> pezze{{"3200003", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 1, 0, "A", "", "x"}}},
                                         {"3200004", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "M", 2, 2, 0, "A", "", "x"}}}};
    sostituisci(pezze);
    QTemporaryDir dir;
    auto l = layout(dir.filePath(u"fr.txt"_s), ProfiloScheda::FronteRetro);
    const rpt::RunResult r =
        l->run(schedaRighe(pezze, {{"3200003", "C1", "N1", "", 100, 1}, {"3200004", "C1", "N1", "", 100, 1}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QFile f(dir.filePath(u"fr.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList righe;
    for (const QString &riga : QString::fromLatin1(f.readAll()).split(u"\r\n"_s))
        if (riga.startsWith(u"P;"_s) || riga.startsWith(u"F;"_s))
            righe << riga.section(u';', 0, 2).simplified();
    EXPECT_EQ(righe, (QStringList{u"P;3200003 ;1"_s, u"F;P ;ABR"_s, u"P;3200004 ;1"_s, u"F;M ;ABR"_s}));
}

// A run over a points order and then a count order: the second order's
// piece shows the allowance captions and the percentages again.
TEST_P(SchedaDifettiTest, FronteRetroPuntiNonPassanoAllaDisposizioneDopo)
{
    const std::vector<SchedaPezza> pezze{{"3200001", 1, 100, 0, 0, 150, 4, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}},
                                         {"3200002", 1, 100, 0, 0, 150, 0, "1", {{"ABR", "P", 1, 1, 1, "A", "", "x"}}}};
    sostituisci(pezze);
    auto l = layout({}, ProfiloScheda::FronteRetro);
    const rpt::RunResult r =
        l->run(schedaRighe(pezze, {{"3200001", "C1", "N1", "", 100, 2}, {"3200002", "C1", "N1", "", 100, 1}}));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"Field119"_s), (QStringList{u"Punti Dritto"_s, u"Bonifico Dritto:"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field100"_s), (QStringList{u"PT"_s, u"Tot."_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s), (QStringList{u"Tot.PT su 100 mt"_s, u"Tot.dif. su 100mt"_s}));
    EXPECT_EQ(rpt::texts(d, u"DifD"_s), QStringList{u"1,00"_s});
}

// The order's totals from what its pieces hold: metres or allowances no
// piece of the set holds are no 0 as if read, while an order without scrap
// pieces has scrapped 0 metres (and one without pieces measured 0).
TEST_P(SchedaDifettiTest, FronteRetroTotaliMaiMisurati)
{
    const double nessuno = std::nan("");
    const struct {
        const char *nome;
        double lordi, lordiScarto, bonifico; // NAN: never stored
        bool scarto;
        QStringList rilevati, scartati, bonificoDispo;
    } casi[] = {
        {"no piece measured", nessuno, nessuno, 2, true, {}, {}, {u"2,00"_s}},
        {"the scrap piece not measured", 100, nessuno, 2, true, {u"100,00"_s}, {}, {u"2,00"_s}},
        {"no scrap piece", 100, 0, 2, false, {u"100,00"_s}, {u"0,00"_s}, {u"2,00"_s}},
        {"both measured", 100, 20, 2, true, {u"120,00"_s}, {u"20,00"_s}, {u"2,00"_s}},
        {"no piece's allowance stored", 100, 20, nessuno, true, {u"120,00"_s}, {u"20,00"_s}, {}},
        {"an allowance of 0 stored", 100, 20, 0, false, {u"100,00"_s}, {u"0,00"_s}, {u"0,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<SchedaPezza> pezze{{"3300001", 1, c.lordi, c.bonifico, 0, 150, 0, "1", {}}};
        if (c.scarto)
            pezze.push_back({"3300001", 9001, c.lordiScarto, nessuno, 0, 150, 0, "9", {}});
        sostituisci(pezze);
        auto l = layout({}, ProfiloScheda::FronteRetro);
        const rpt::RunResult r = l->run(schedaRighe(pezze, {{"3300001", "C1", "N1", "", 100, 1}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"MTRIL"_s), c.rilevati);
        EXPECT_EQ(rpt::texts(l->document(), u"MTSCART"_s), c.scartati);
        EXPECT_EQ(rpt::texts(l->document(), u"TotaleBonificoDispo"_s), c.bonificoDispo);
    }
}

// ---- the commercial sheet -------------------------------------------------

TEST_P(SchedaDifettiTest, CommercialeDiDueDisposizioni)
{
    ScriptedPromptService prompt;
    QTemporaryDir dir;
    const QString percorso = dir.filePath(u"comm.txt"_s);
    auto l = layout(percorso, ProfiloScheda::Commerciale);
    const rpt::Document &d = esegui(*l);
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1comm.txt"_s), rpt::dump(d)));

    // Gross less commercial metres, scrap pieces included; no cap.
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"25,00"_s, u"10,00"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"5,00"_s, u"20,00"_s, u"10,00"_s}));
    // Commercial metres in every language the form gives.
    EXPECT_EQ(rpt::texts(d, u"MTCOMM"_s), (QStringList{u"245,00"_s, u"90,00"_s}));
    // The second order's norm grades by points (criterion 5): one warning.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].title, u"Attenzione!"_s);
    EXPECT_EQ(prompt.shown[0].icon, Icon::Information);
    EXPECT_EQ(prompt.shown[0].text,
              u"La disposizione 2300011 è stata visitata a punti. La gestione a punti non è compatibile con il "
              "calcolo dei metri commerciali"_s);
    // Measure rows never print.
    EXPECT_FALSE(rpt::texts(d, u"Field3"_s).contains(u"ALT"_s));

    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.endsWith("\r\n\r\n"));
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, u"scheda_dife1comm_file.txt"_s),
                                      QString::fromLatin1(dati).replace(u"\r\n"_s, u"\n"_s)));
}

// One piece of 100 gross metres per case: its commercial allowance and the
// allowances its defect rows print and write.
struct SchedaCasoComm {
    const char *nome;
    double bonifico, commerciali;
    std::vector<SchedaDifetto> difetti;
    QString pezza;            // TotaleBonificoPezza
    QStringList righe;        // txtBOn as printed
    QStringList nelFile;      // field 6 of the "F;" lines, trimmed
    std::optional<QString> dispo = {}; // TotaleBonificoDispo, when given ("": none printed)
    double lordi = 100;       // the piece's gross metres
};

TEST_P(SchedaDifettiTest, CommercialeRipartizioneDelBonifico)
{
    const auto d = [](double bon, const char *stato = "A", const char *dim = "P") {
        return SchedaDifetto{"ABR", dim, 1, 1, bon, stato, "", "x"};
    };
    const SchedaCasoComm casi[] = {
        {"the first rows give up 2,00 of 5,00", 5, 97, {d(1), d(3), d(1)}, "3,00",
         {"0", "2,00", "1,00"}, {"0", "2,00", "1,00"}},
        {"a row that uses it up exactly", 5, 97, {d(2), d(1.5), d(1.5)}, "3,00",
         {"0", "1,50", "1,50"}, {"0", "1,50", "1,50"}},
        {"commercial allowance equal to the technical one: rows keep theirs", 5, 95, {d(1), d(3), d(1)}, "5,00",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}},
        {"commercial allowance above the technical one", 5, 94, {d(1), d(3), d(1)}, "6,00",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}},
        {"no commercial metres: the whole piece is allowance", 5, 0, {d(1), d(3), d(1)}, "100,00",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}},
        {"no commercial metres, a technical allowance above the gross metres: the rows give up the excess", 120, 0,
         {d(15), d(10)}, "100,00", {"0", "5,00"}, {"0", "5,00"}},
        // Commercial metres never stored are no commercial metres of 0: the
        // piece has no commercial allowance to print, nor its order (of this
        // piece alone) one from it, and its rows keep their own.
        {"commercial metres not stored: no commercial allowance, rows keep theirs", 5, NAN, {d(1), d(3), d(1)}, "",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}, u""_s},
        // Nor are gross metres never stored: no commercial allowance over them.
        {"gross metres not stored: no commercial allowance, rows keep theirs", 5, 97, {d(1), d(3), d(1)}, "",
         {"1,00", "3,00", "1,00"}, {"1,00", "3,00", "1,00"}, u""_s, NAN},
        {"a hidden defect gives up allowance, is not printed, is written", 5, 97, {d(2, "N"), d(2), d(1)}, "3,00",
         {"2,00", "1,00"}, {"0", "2,00", "1,00"}},
        {"a measure row gives up allowance and is neither printed nor written", 5, 97,
         {d(2, "A", "X"), d(2), d(1)}, "3,00", {"2,00", "1,00"}, {"2,00", "1,00"}},
        {"no defects, something to give up: one blank line with 0", 5, 97, {}, "3,00", {}, {"0"}},
        {"no defects, nothing to give up: one blank line", 5, 95, {}, "5,00", {}, {""}},
    };
    for (const SchedaCasoComm &c : casi) {
        SCOPED_TRACE(c.nome);
        const SchedaPezza pezza{"3300001", 1, c.lordi, c.bonifico, c.commerciali, 150, 0, "1", c.difetti};
        sostituisci({pezza});
        QTemporaryDir dir;
        const QString file = dir.filePath(u"c.txt"_s);
        auto l = layout(file, ProfiloScheda::Commerciale);
        const rpt::RunResult r = l->run(schedaRighe({pezza}, {{"3300001", "C1", "N1", "", 100, 1}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"TotaleBonificoPezza"_s),
                  c.pezza.isEmpty() ? QStringList{} : QStringList{c.pezza});
        if (c.dispo) {
            EXPECT_EQ(rpt::texts(l->document(), u"TotaleBonificoDispo"_s),
                      c.dispo->isEmpty() ? QStringList{} : QStringList{*c.dispo});
        }
        EXPECT_EQ(rpt::texts(l->document(), u"txtBOn"_s), c.righe);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList bonifici;
        for (const QString &riga : QString::fromLatin1(f.readAll()).split(u"\r\n"_s))
            if (riga.startsWith(u"F;"_s))
                bonifici << riga.section(u';', 6, 6).trimmed();
        EXPECT_EQ(bonifici, c.nelFile);
    }
}

// The order's totals cover every piece of the order, also the scrap piece
// the selection leaves out of the sheet's rows.
TEST_P(SchedaDifettiTest, CommercialeTotaliDellIntereDisposizione)
{
    ScriptedPromptService prompt;
    std::vector<SchedaPezza> stampate = schedaPezze();
    stampate.erase(stampate.begin() + 1); // 2300010/9001, 20 m, no commercial metres
    auto l = layout({}, ProfiloScheda::Commerciale);
    const rpt::RunResult r = l->run(schedaRighe(stampate));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s).value(0), u"270,00"_s);
    EXPECT_EQ(rpt::texts(d, u"MTSCART"_s).value(0), u"20,00"_s);
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s).value(0), u"25,00"_s);
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"5,00"_s, u"10,00"_s}));
}

// The order's commercial figures from the pieces that hold commercial
// metres: an order none of whose pieces holds them has no commercial metres
// and no commercial allowance, rather than 0,00 of either.
TEST_P(SchedaDifettiTest, CommercialeTotaliSenzaMetriCommerciali)
{
    ScriptedPromptService prompt;
    const double nessuno = std::nan("");
    const struct {
        const char *nome;
        double primo, secondo; // commercial metres of the two pieces; NAN: never stored
        QStringList commerciali, bonifico;
    } casi[] = {
        {"no piece holds commercial metres", nessuno, nessuno, {}, {}},
        {"one piece holds them", 95, nessuno, {u"95,00"_s}, {u"5,00"_s}},
        {"both hold them", 95, 40, {u"135,00"_s}, {u"15,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<SchedaPezza> pezze{{"3300002", 1, 100, 0, c.primo, 150, 0, "1", {}},
                                             {"3300002", 2, 50, 0, c.secondo, 150, 0, "1", {}}};
        sostituisci(pezze);
        auto l = layout({}, ProfiloScheda::Commerciale);
        const rpt::RunResult r = l->run(schedaRighe(pezze, {{"3300002", "C1", "N1", "", 200, 1}}));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"MTCOMM"_s), c.commerciali);
        EXPECT_EQ(rpt::texts(l->document(), u"TotaleBonificoDispo"_s), c.bonifico);
        EXPECT_EQ(rpt::texts(l->document(), u"MTRIL"_s), QStringList{u"150,00"_s});
    }
}

// "Punti MTL": the stored points in place of the total, no allowance
// column, the density still per 100 metres of defects, the count in the
// data file; and which criteria warn.
TEST_P(SchedaDifettiTest, CommercialePuntiMtlEAvviso)
{
    const SchedaPezza pezza{"3400001", 1, 150, 0, 150, 150, 9, "1",
                            {{"ABR", "P", 1, 1, 1, "A", "", "x"}, {"ABR", "M", 2, 2, 1, "A", "", "x"}}};
    sostituisci({pezza});
    {
        ScriptedPromptService prompt;
        QTemporaryDir dir;
        auto l = layout(dir.filePath(u"c.txt"_s), ProfiloScheda::Commerciale);
        l->opzioni.puntiMtl = true;
        ASSERT_TRUE(l->run(schedaRighe({pezza}, {{"3400001", "C1", "N1", "", 100, 6}})).ok);
        const rpt::Document &d = l->document();
        EXPECT_EQ(rpt::texts(d, u"Field100"_s), QStringList{u"PT"_s});
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), QStringList{u"9"_s});
        EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), QStringList{u"1"_s});
        EXPECT_EQ(rpt::texts(d, u"Field94"_s), QStringList{u"Tot.dif. su 100mt"_s});
        EXPECT_TRUE(rpt::texts(d, u"txtBOn"_s).isEmpty());
        EXPECT_TRUE(rpt::texts(d, u"Field56"_s).isEmpty());
        QFile f(dir.filePath(u"c.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList righe = QString::fromLatin1(f.readAll()).split(u"\r\n"_s);
        const QString p = righe.filter(QRegularExpression(u"^P;"_s)).value(0);
        EXPECT_EQ(p.section(u';', 18, 18).trimmed(), u"2"_s);
        EXPECT_TRUE(prompt.shown.isEmpty()) << "criterion 6 warns not";
    }
    {
        // Two pieces of one order: each shows its own points.
        const std::vector<SchedaPezza> due{pezza, {"3400001", 2, 100, 0, 100, 150, 3, "1", {}}};
        sostituisci(due);
        auto l = layout({}, ProfiloScheda::Commerciale);
        l->opzioni.puntiMtl = true;
        ASSERT_TRUE(l->run(schedaRighe(due, {{"3400001", "C1", "N1", "", 100, 1}})).ok);
        EXPECT_EQ(rpt::texts(l->document(), u"lblTotDifTot"_s), (QStringList{u"9"_s, u"3"_s}));
        sostituisci({pezza});
    }
    const std::pair<int, int> avvisi[] = {{4, 1}, {5, 1}, {6, 0}, {2, 0}, {0, 0}};
    for (const auto &[criterio, attesi] : avvisi) {
        SCOPED_TRACE(criterio);
        ScriptedPromptService prompt;
        auto l = layout({}, ProfiloScheda::Commerciale);
        ASSERT_TRUE(l->run(schedaRighe({pezza}, {{"3400001", "C1", "N1", "", 100, criterio}})).ok);
        EXPECT_EQ(prompt.shown.size(), attesi);
        EXPECT_FALSE(l->document().pages.empty());
    }
}

// Both profiles: a file that cannot be written is reported and the sheet
// still shown; a database that fails stops the run with no output.
TEST_P(SchedaDifettiTest, ProfiliFileNonScrivibileEErroreDelDatabase)
{
    for (ProfiloScheda profilo : {ProfiloScheda::FronteRetro, ProfiloScheda::Commerciale}) {
        SCOPED_TRACE(int(profilo));
        {
            ScriptedPromptService prompt;
            QTemporaryDir dir;
            auto l = layout(dir.filePath(u"manca/difetti.txt"_s), profilo);
            const rpt::Document &d = esegui(*l);
            EXPECT_FALSE(rpt::texts(d, u"MTRIL"_s).isEmpty());
            EXPECT_FALSE(l->erroreFile().isEmpty());
            EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile scrivere il file dei difetti"_s));
            EXPECT_FALSE(QFile::exists(dir.filePath(u"manca/difetti.txt"_s)));
        }
        // The defects, the comment codes the piece line of the file spells
        // out and the norm the grade-change mark is computed by: none is
        // printed or written as if it had none.
        for (const char *tabella : {"KQ03_DIFETTI", "KQ15_COMMENTI", "KQ11_NORME"}) {
            SCOPED_TRACE(tabella);
            const QString nome = QString::fromLatin1(tabella);
            ScriptedPromptService prompt;
            esegui(u"ALTER TABLE "_s + nome + u" RENAME TO TZ_ALTROVE"_s);
            QTemporaryDir dir;
            auto l = layout(dir.filePath(u"d.txt"_s), profilo);
            const rpt::RunResult r = l->run(schedaRighe(schedaPezze(), {std::begin(kSchedaDispo), std::end(kSchedaDispo)},
                                                        u"*C01 controllata"_s));
            esegui(u"ALTER TABLE TZ_ALTROVE RENAME TO "_s + nome);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(l->document().pages.empty());
            EXPECT_FALSE(QFile::exists(dir.filePath(u"d.txt"_s)));
        }
        // A zerirad.ini that cannot be read is no workplace without
        // settings: nothing printed or written by a numbering it may not use.
        {
            const QString ini = pathZeriradIni();
            QFile::remove(ini);
            ASSERT_TRUE(QDir().mkdir(ini));
            ScriptedPromptService prompt;
            QTemporaryDir dir;
            auto l = layout(dir.filePath(u"d.txt"_s), profilo);
            const rpt::RunResult r = l->run(schedaRighe(schedaPezze()));
            QDir().rmdir(ini);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
            EXPECT_TRUE(l->document().pages.empty());
            EXPECT_FALSE(QFile::exists(dir.filePath(u"d.txt"_s)));
        }
    }
}

} // namespace
} // namespace tz
