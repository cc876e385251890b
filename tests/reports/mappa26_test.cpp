// The defect maps ActDifeMAP, ActDifeMAPjy and ActDifeMAPjyK on the
// database, rows from their own query. The fixture: two work orders, three
// pieces. The first order (norm by points, criterion 4; a customer in yards)
// has a piece of 200 m with defects of every size, a hidden one, an unknown
// code, measure records and a comment marked "(!!)", and a scrap piece whose
// stored grade differs from the computed 9; the second (count norm, metres)
// a piece without width, so without a map.
#include "reports/defects/mappa26.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/dizionario.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/report/controls.h"
#include "platform/report/document.h"
#include "quality/qualityarea.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

// An empty text stands for a value never stored.
DbValue m26a(const char *v)
{
    return *v ? DbValue(*Amount::fromDecimalString(QString::fromLatin1(v))) : DbValue();
}

using M26Valori = std::vector<std::pair<const char *, DbValue>>;

struct M26Difetto {
    const char *codice, *dim, *da, *a, *bonifico, *stato;
    const char *orda = "0", *ora = "0";
};

const char *const kM26Righe =
    "SELECT * FROM KQ02_PEZZE LEFT JOIN KQ01_SCHEDE ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02 "
    "LEFT JOIN KQ11_NORME ON KQ01_NORMA = KQ11_Codice_KQ12 ORDER BY KQ01_COD_NUMERO_KQ02, KQ02_COD_PROG";

class Mappa26Test : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        registerCoreArea();
        registerQualityArea();
        createSchema();
        for (const auto &[codice, tipo, it, en] :
             {std::tuple{"TABR", "0", "Abrasione", "Abrasion"}, {"TBUC", "1", "Buco", "Hole"},
              {"TMAC", "2", "Macchia", "Stain"}})
            inserisci(u"KQ08_TABDIFETTI"_s, {{"KQ08_COD_DIF_KQ03", DbValue(codice)}, {"KQ08_TIPO", DbValue(tipo)},
                                             {"KQ08_DESC_DIF", DbValue(it)}, {"KQ08_DD_I", DbValue(en)}});
        inserisci(u"KQ12_CliNorm"_s, {{"KQ12_CodCli_KQ01", DbValue(101)}, {"KQ12_Yard", DbValue("Y")}});
        inserisci(u"KQ12_CliNorm"_s, {{"KQ12_CodCli_KQ01", DbValue(102)}, {"KQ12_Yard", DbValue("M")}});
        for (const auto &[norma, criterio] : {std::pair{"N4", "4"}, {"N1", "1"}})
            inserisci(u"KQ11_NORME"_s, {{"KQ11_Codice_KQ12", DbValue(norma)}, {"KQ11_critbon", DbValue(criterio)}});
        inserisci(u"KQ15_COMMENTI"_s,
                  {{"KQ15_CODICE", DbValue("C01")}, {"KQ15_DESC0", DbValue("Cimosa lenta")}, {"KQ15_DESC1", DbValue("Loose selvedge")}});
    }

    void inserisci(const QString &tabella, const M26Valori &valori)
    {
        QStringList colonne, segni;
        Params p;
        for (const auto &[c, v] : valori) {
            colonne << QString::fromLatin1(c);
            segni << u"?"_s;
            p.push_back(v);
        }
        esegui(u"INSERT INTO "_s + tabella + u" ("_s + colonne.join(u", "_s) + u") VALUES ("_s + segni.join(u", "_s)
                   + u')',
               p);
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
    void dispo(const char *numero, const char *cliente, const char *norma, const char *flag2, M26Valori altro = {})
    {
        M26Valori v{{"KQ01_COD_NUMERO_KQ02", DbValue(numero)},
                    {"KQ01_CLIENTE", DbValue(cliente)},
                    {"KQ01_CODDES", DbValue(u"Cliente "_s + QString::fromLatin1(cliente))},
                    {"KQ01_ORDINE", DbValue(u"ORD-"_s + QString::fromLatin1(numero))},
                    {"KQ01_DATA", DbValue(QDateTime(QDate(2024, 3, 1), QTime()))},
                    {"KQ01_ARTICOLO", DbValue("TELA")},
                    {"KQ01_DISEGNO", DbValue("Righe")},
                    {"KQ01_COLORE", DbValue("BLU")},
                    {"KQ01_MT_CARICO", m26a("250")},
                    {"KQ01_NOTE", DbValue("Note della disposizione")},
                    {"KQ01_NORMA", DbValue(norma)},
                    {"KQ01_FLAG2", DbValue(flag2)}};
        v.insert(v.end(), altro.begin(), altro.end());
        inserisci(u"KQ01_SCHEDE"_s, v);
    }
    void pezza(const char *numero, int prog, int globale, const char *lordi, const char *altezza, const char *scelta,
               M26Valori altro = {})
    {
        M26Valori v{{"KQ02_COD_NUMERO_KQ01", DbValue(numero)}, {"KQ02_COD_PROG", DbValue(prog)},
                    {"KQ02_NUM_PEZZA", DbValue(globale)},      {"KQ02_NUMPEZCLI", DbValue(u"F-"_s + QString::number(prog))},
                    {"KQ02_MT_LORDI", m26a(lordi)},            {"KQ02_MT_DICHIAR", m26a(lordi)},
                    {"KQ02_ALTEZZA_P", DbValue(altezza)},      {"KQ02_SCELTA", m26a(scelta)},
                    {"KQ02_PERCBON", m26a("1.5")},             {"KQ02_BAGNO", DbValue("B1")},
                    {"KQ02_PESO_NETTO", m26a("30.25")},        {"KQ02_PANNELLO", DbValue("12")},
                    {"KQ02_SOSP", DbValue("S")}};
        v.insert(v.end(), altro.begin(), altro.end());
        inserisci(u"KQ02_PEZZE"_s, v);
    }
    void difetti(const char *numero, int prog, const std::vector<M26Difetto> &righe)
    {
        for (const M26Difetto &d : righe)
            inserisci(u"KQ03_DIFETTI"_s,
                      {{"KQ03_COD_NUMERO_KQ02", DbValue(numero)}, {"KQ03_COD_PROG", DbValue(prog)},
                       {"KQ03_DIFETTO_KQ08", DbValue(d.codice)},  {"KQ03_GRPDIF", DbValue("T")},
                       {"KQ03_DIMENSIONE", DbValue(d.dim)},      {"KQ03_DA_METRI", m26a(d.da)},
                       {"KQ03_A_METRI", m26a(d.a)},              {"KQ03_BONIFICO", m26a(d.bonifico)},
                       {"KQ03_STATO", DbValue(d.stato)},         {"KQ03_DIFORDA", m26a(d.orda)},
                       {"KQ03_DIFORA", m26a(d.ora)}});
    }
    void fixture()
    {
        dispo("2400001", "101", "N4", "", {{"KQ01_ALTFIT", DbValue("150")}, {"KQ01_ALTEZZAUT", DbValue("148")}});
        dispo("2400002", "102", "N1", "M");
        pezza("2400001", 1, 501, "200", "150", "1",
              {{"KQ02_alttotril", DbValue("152")},
               {"KQ02_COMMENTO", DbValue("(!!)*C01controllata")},
               {"KQ02_LAVOR", DbValue("25")}});
        difetti("2400001", 1,
                {{"ABR", "P", "10", "12", "0.25", "A"},
                 {"ALT", "X", "40", "148", "0", "A"},
                 {"BUC", "G", "50", "50", "0", "A", "30", "40"},
                 {"MAC", "+", "100", "110", "1", "A", "20", "150"},
                 {"QQQ", "M", "120", "121", "0", "A"},
                 {"ABR", "Z", "150", "151", "0", "A"},
                 {"BUC", "K", "160", "161", "0", "A"},
                 {"RAP", "X", "160", "64", "0", "A"},
                 {"MAC", "M", "5", "6", "3", "N"}});
        pezza("2400001", 9001, 502, "20", "0", "5");
        pezza("2400002", 1, 503, "100", "0", "1",
              {{"KQ02_alttotril", DbValue("0")}, {"KQ02_COMMENTO", DbValue("(!!!)Pezza senza altezza")}});
        difetti("2400002", 1, {{"ABR", "P", "10", "11", "0.5", "A"}});
    }
    std::unique_ptr<ActDifeMAP> layout(ProfiloMappa profilo, const QString &voce = u"DIFEM - Mappatura Difetti Pezze "_s)
    {
        auto l = std::make_unique<ActDifeMAP>(profilo);
        l->trySet(u"DataControl1"_s, u"ConnectionString"_s, conn());
        l->trySet(u"DataControl1"_s, u"Source"_s, QString::fromLatin1(kM26Righe));
        l->trySet(u"lblLingua"_s, u"Caption"_s, u"1"_s);
        ModuloStampa m;
        m.codice = {true, voce};
        l->moduloStampa = m;
        return l;
    }
};

TEST(Mappa26, RegisteredByClassNameWithTheirProfiles)
{
    registerMappe26();
    const std::pair<const char16_t *, ProfiloMappa> classi[] = {{u"ActDifeMAP", ProfiloMappa::Standard},
                                                                {u"ActDifeMAPjy", ProfiloMappa::Punti},
                                                                {u"ActDifeMAPjyK", ProfiloMappa::PuntiK}};
    for (const auto &[classe, profilo] : classi) {
        auto l = FormRegistry::instance().createLayout(QString::fromUtf16(classe));
        auto *m = dynamic_cast<ActDifeMAP *>(l.get());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->profilo(), profilo);
        // The controls the print form switches are all there.
        for (const char *n : {"lblLingua", "Label2", "KQ02_SCELTA", "Field81", "TotaleBonificoPezza", "Field91",
                              "MetriNetti", "Field107", "Field92", "TotaleBonificoDispo", "Field90", "KQ02_BAGNO",
                              "Field86", "lblCodDescr", "Field101", "KQ01_NOTE", "KQ02_PERCBON", "Field83",
                              "KQ01_coddes", "Field58"})
            EXPECT_NE(l->control(QString::fromLatin1(n)), nullptr) << n;
        EXPECT_EQ(l->control(u"ptd"_s) != nullptr, profilo != ProfiloMappa::Standard);
        EXPECT_EQ(l->control(u"lblTotDifK"_s) != nullptr, profilo == ProfiloMappa::PuntiK);
    }
}

TEST_P(Mappa26Test, TwoWorkOrdersThreePiecesPerProfile)
{
    fixture();
    const QString piede = globals().PiePagina;
    globals().PiePagina = u"Stampato da TarnoZT"_s;
    const struct {
        ProfiloMappa profilo;
        const char *golden;
        const char *voce;
    } profili[] = {{ProfiloMappa::Standard, "mappa26_difem.txt", "DIFEM - Mappatura Difetti Pezze "},
                   {ProfiloMappa::Punti, "mappa26_difemjy.txt", "DIFEM - Mappatura Difetti Pezze "},
                   {ProfiloMappa::PuntiK, "mappa26_difmp.txt", "DIFMP - Mappatura Difetti Pezze Punti con K "}};
    const QString metri = Traduci(1, u"Mt.dichiarati"_s);
    for (const auto &p : profili) {
        SCOPED_TRACE(p.golden);
        auto l = layout(p.profilo, QString::fromLatin1(p.voce));
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(p.golden)),
                                          rpt::dump(d)));
        // Yards for the first order's two pieces, metres again for the second order.
        EXPECT_EQ(rpt::texts(d, u"Field77"_s), (QStringList{u"Yds."_s + metri.mid(3), u"Yds."_s + metri.mid(3), metri}));
        EXPECT_EQ(rpt::texts(d, u"Field66"_s).value(1), Traduci(1, u"Mt.Totali Dichiarati"_s));
        // Every active defect of the order in its allowance total, in yards: 1,25 m.
        EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"1,42"_s, u"0,5"_s}));
        // Scrap piece: computed grade 9 against the stored 5.
        EXPECT_EQ(rpt::texts(d, u"KQ02_SCELTA"_s).value(1), u"5*"_s);
        // The piece without width keeps its block, without a map or legend.
        EXPECT_EQ(rpt::texts(d, u"txtlegenda"_s).size(), 1);
        EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s).value(2), u"1"_s);
        EXPECT_EQ(rpt::texts(d, u"lblCodDescr"_s).value(1), u"Pezza senza altezza"_s);
        // The unknown code in the legend with no description.
        EXPECT_TRUE(rpt::texts(d, u"txtlegenda"_s).value(0).contains(u"QQQ - ;"_s));
        EXPECT_TRUE(rpt::dump(d).contains(u"\"Stampato da TarnoZT - stampa: "_s + QString::fromLatin1(p.voce).left(5)
                                          + u"\" [PageHeader.]"_s));
    }
    globals().PiePagina = piede;
}

// The comment's alert mark: taken off the printed comment, it shades the map.
TEST_P(Mappa26Test, AlertMarkOfTheCommentShadesTheMap)
{
    dispo("3000001", "102", "N1", "");
    pezza("3000001", 1, 601, "100", "150", "1");
    const struct {
        const char *commento;
        bool stampaCommento;
        const char *stampato;
        int grigio;
    } casi[] = {
        {"(!!!) Da rivedere", true, " Da rivedere", 160},
        {"(!!)Da rivedere", true, "Da rivedere", 180},
        {"  (!) Da rivedere", true, " Da rivedere", 200},
        {"(!!!)(!)Da rivedere", true, "Da rivedere", 200},
        {"Da rivedere (!)", true, "Da rivedere (!)", 250},
        {"(!!!)Da rivedere", false, nullptr, 250},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.commento);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COMMENTO = ?"_s, {DbValue(c.commento)});
        auto l = layout(ProfiloMappa::Standard);
        l->trySet(u"lblCodDescr"_s, u"Visible"_s, c.stampaCommento);
        l->trySet(u"Field86"_s, u"Visible"_s, c.stampaCommento);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"lblCodDescr"_s),
                  c.stampato ? QStringList{QString::fromLatin1(c.stampato)} : QStringList{});
        const auto &disegno = l->get<rpt::Picture>(u"Image1"_s).drawing();
        ASSERT_FALSE(disegno.empty());
        EXPECT_EQ(disegno.front().fill, QColor(c.grigio, c.grigio, c.grigio));
    }
}

// Defects at the same metre are drawn by their size letter whatever its
// case, a later box covering an earlier one: "m" before "P", as the letters
// sort without regard to case, then in the order they were entered.
TEST_P(Mappa26Test, SameMetreDrawnBySizeLetterWithoutRegardToCase)
{
    dispo("3000001", "102", "N1", "");
    pezza("3000001", 1, 601, "100", "150", "1");
    difetti("3000001", 1,
            {{"ABR", "P", "10", "20", "0", "A"}, {"ABR", "m", "10", "20", "0", "A"}, {"ABR", "+", "10", "20", "0", "A"},
             {"ABR", "g", "10", "20", "0", "A"}, {"ABR", "M", "10", "20", "0", "A"}});
    auto l = layout(ProfiloMappa::Standard);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QList<int> grigi;
    for (const draw::Item &it : l->get<rpt::Picture>(u"Image1"_s).drawing())
        if (it.kind == draw::Item::Kind::Rect && it.fill == QColor(240, 240, 240))
            grigi << it.color.red();
    // "+" black, g 30, m and M 50 in the order entered, P 70.
    EXPECT_EQ(grigi, (QList<int>{0, 30, 50, 50, 70}));
}

// A component mark (COM) keeps its number where a defect keeps its end: on
// a 100 m piece (104.5 twips a metre) it stands at its metre, with no box
// down to its number and no end label; a defect from 10 to 30 m still runs.
TEST_P(Mappa26Test, ComponentMarkStandsAtItsMetre)
{
    const struct {
        const char *nome;
        M26Difetto riga;
        int larghezza;       // of the box, twips
        bool etichettaFine;  // "30" written at the end
    } casi[] = {
        {"component 30 at 10 m", {"COM", "", "10", "30", "", "A"}, 0, false},
        {"component in lower case", {"com", "", "10", "30", "", "A"}, 0, false},
        {"defect from 10 to 30 m", {"ABR", "P", "10", "30", "0", "A"}, 2090, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        dispo("3000001", "102", "N1", "");
        pezza("3000001", 1, 601, "100", "150", "1");
        difetti("3000001", 1, {c.riga});
        auto l = layout(ProfiloMappa::Standard);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        QList<int> larghezze;
        bool fine = false;
        for (const draw::Item &it : l->get<rpt::Picture>(u"Image1"_s).drawing()) {
            if (it.kind == draw::Item::Kind::Rect && it.fill == QColor(240, 240, 240))
                larghezze << it.box.width;
            if (it.kind == draw::Item::Kind::Text && it.text == u"30"_s)
                fine = true;
        }
        EXPECT_EQ(larghezze, QList<int>{c.larghezza});
        EXPECT_EQ(fine, c.etichettaFine);
    }
}

// One piece per case on a work order of its own: what the piece block prints.
struct Mappa26Caso {
    const char *nome;
    ProfiloMappa profilo;
    const char *criterio; // of the work order's norm
    const char *flag2;    // the work order's yard flag
    const char *lordi, *altezza, *altezzaTotale;
    const char *puntiMemorizzati; // KQ02_LAVOR
    int prog;
    const char *scelta;
    std::vector<M26Difetto> difetti;
    std::vector<std::pair<const char *, const char *>> ini; // zerirad.ini [Zerirad]
    bool nascondiAnomalie;
    std::vector<std::pair<const char *, QStringList>> testi;
};

TEST_P(Mappa26Test, PieceBlockRules)
{
    using P = ProfiloMappa;
    const M26Difetto p{"ABR", "P", "1", "2", "0", "A"}, m{"ABR", "M", "3", "4", "0", "A"},
        g{"ABR", "G", "5", "6", "0", "A"}, c{"ABR", "+", "7", "8", "0", "A"}, z{"ABR", "Z", "9", "10", "0", "A"},
        k{"ABR", "K", "11", "12", "0", "A"}, pm{"ABR", "p", "13", "14", "0", "A"};
    const Mappa26Caso casi[] = {
        {"counts by size: Z in the total only, K nowhere, hidden rows left out", P::Standard, "1", "", "100", "150", "",
         "", 1, "1", {pm, p, m, c, z, k, {"ABR", "G", "1", "2", "0", "N"}}, {}, false,
         {{"lblTotDifP", {"2"}}, {"lblTotDifM", {"1"}}, {"lblTotDifG", {"0"}}, {"lblTotDifC", {"1"}},
          {"lblTotDifTot", {"5"}}, {"TotDif100", {"5"}}}},
        {"defects per 100 m cut down", P::Standard, "1", "", "7", "150", "", "", 1, "1", {p, m, g}, {}, false,
         {{"TotDif100", {"42"}}}},
        {"no metres: no density and no map", P::Standard, "1", "", "0", "150", "", "", 1, "1", {p}, {}, false,
         {{"TotDif100", {"0"}}, {"txtlegenda", {}}, {"lblTotDifP", {"1"}}}},
        {"points per 100 m, halves to even", P::Standard, "4", "", "200", "150", "", "25", 1, "1", {p}, {}, false,
         {{"Field100", {"PT"}}, {"lblTotDifTot", {"25"}}, {"TotDif100", {"12"}}, {"Field94", {"Tot.PT su 100 mt"}}}},
        // Points never stored are no 0 points: neither they nor a density print.
        {"points not stored: no points and no density", P::Standard, "4", "", "200", "150", "", "", 1, "1", {p},
         {}, false, {{"Field100", {"PT"}}, {"lblTotDifTot", {}}, {"TotDif100", {}}}},
        {"points per 100 m²", P::Standard, "5", "", "200", "150", "", "25", 1, "1", {}, {}, false,
         {{"TotDif100", {"8"}}, {"Field94", {"Tot.PT su 100 mtq"}}}},
        {"points per 100 m² without a measured width", P::Standard, "5", "", "200", "0", "150", "25", 1, "1", {}, {},
         false, {{"TotDif100", {"0"}}}},
        {"a criterion that is no number counts defects", P::Standard, "", "", "100", "150", "", "25", 1, "1", {p},
         {}, false, {{"lblTotDifTot", {"1"}}, {"Field100", {"Tot."}}, {"TotDif100", {"1"}}}},
        {"net metres from the allowance as printed", P::Standard, "1", "", "100", "150", "", "", 1, "1",
         {{"ABR", "P", "1", "2", "0.25", "A"}}, {}, false,
         {{"TotaleBonificoPezza", {"0,3"}}, {"MetriNetti", {"99,7"}}}},
        // Active defects none of which holds an allowance have none to
        // total: no allowance of 0, and no net metres equal to the gross.
        {"active defects holding no allowance: no allowance, no net metres", P::Standard, "1", "", "100", "150", "",
         "", 1, "1", {{"ABR", "P", "1", "2", "", "A"}, {"ABR", "M", "3", "4", "", "A"}}, {}, false,
         {{"TotaleBonificoPezza", {}}, {"MetriNetti", {}}, {"lblTotDifTot", {"2"}}}},
        {"active defects holding no allowance, in yards", P::Standard, "1", "Y", "91.4", "150", "", "", 1, "1",
         {{"ABR", "P", "1", "2", "", "A"}}, {}, false,
         {{"TotaleBonificoPezza", {}}, {"MetriNetti", {}}, {"KQ02_MT_LORDI", {"100"}}}},
        {"one of two active defects holds an allowance", P::Standard, "1", "", "100", "150", "", "", 1, "1",
         {{"ABR", "P", "1", "2", "", "A"}, {"ABR", "M", "3", "4", "0.5", "A"}, {"ABR", "M", "5", "6", "", "N"}}, {},
         false, {{"TotaleBonificoPezza", {"0,5"}}, {"MetriNetti", {"99,5"}}}},
        {"only a deleted defect holds an allowance", P::Standard, "1", "", "100", "150", "", "", 1, "1",
         {{"ABR", "P", "1", "2", "", "A"}, {"ABR", "M", "3", "4", "2", "N"}}, {}, false,
         {{"TotaleBonificoPezza", {}}, {"MetriNetti", {}}}},
        {"no active defect: no allowance to take off", P::Standard, "1", "", "100", "150", "", "", 1, "1",
         {{"ABR", "M", "3", "4", "2", "N"}}, {}, false, {{"TotaleBonificoPezza", {"0,0"}}, {"MetriNetti", {"100,0"}}}},
        {"gross metres not stored: no net metres", P::Standard, "1", "", "", "150", "", "", 1, "1",
         {{"ABR", "P", "1", "2", "0.25", "A"}}, {}, false,
         {{"TotaleBonificoPezza", {"0,3"}}, {"MetriNetti", {}}, {"txtlegenda", {}}}},
        // Gross metres never stored are no length of 0: no density over them.
        {"gross metres not stored: no density", P::Standard, "1", "", "", "150", "", "", 1, "1", {p}, {}, false,
         {{"TotDif100", {}}, {"lblTotDifTot", {"1"}}}},
        {"gross metres not stored: no points density", P::Standard, "4", "", "", "150", "", "25", 1, "1", {p}, {},
         false, {{"TotDif100", {}}, {"lblTotDifTot", {"25"}}}},
        {"gross metres not stored: the points row without density", P::Punti, "4", "", "", "150", "", "", 1, "1",
         {p}, {}, false, {{"TotDif100", {}}, {"ptt", {"1"}}}},
        {"scrap: width 140, so a map; grade marked", P::Standard, "1", "", "100", "0", "0", "", 9001, "1", {p}, {},
         false, {{"txtlegenda", {"Legenda:   ABR - Abrasione;   "}}, {"KQ02_SCELTA", {"1*"}}}},
        {"a code in lower case found in the defect table as the database matches it", P::Standard, "1", "", "100",
         "150", "", "", 1, "1", {{"abr", "P", "1", "2", "0", "A"}}, {}, false,
         {{"txtlegenda", {"Legenda:   abr - Abrasione;   "}}}},
        {"grade anomalies hidden", P::Standard, "1", "", "100", "0", "0", "", 9001, "1", {}, {}, true,
         {{"KQ02_SCELTA", {"1"}}}},
        {"no width at all: no map, the block printed", P::Standard, "1", "", "100", "0", "", "", 1, "1", {p}, {},
         false, {{"txtlegenda", {}}, {"lblTotDifP", {"1"}}}},
        {"yards by the work order's flag", P::Standard, "1", "Y", "91.4", "150", "", "", 1, "1", {}, {}, false,
         {{"KQ02_MT_LORDI", {"100"}}, {"Field78", {"100"}}, {"Field79", {"Yds.rilevati"}},
          {"Field68", {"Yds.Totali Riscontrati"}}, {"MTRIL", {"100"}}}},
        {"yards: lengths not stored stay empty", P::Standard, "1", "Y", "", "150", "", "", 1, "1", {}, {}, false,
         {{"KQ02_MT_LORDI", {}}, {"Field78", {}}, {"MetriNetti", {}}, {"TotaleBonificoPezza", {"0"}},
          {"Field79", {"Yds.rilevati"}}}},
        {"yards of a length printed with a thousands separator", P::Standard, "1", "Y", "1828", "150", "", "", 1, "1",
         {{"ABR", "P", "1", "2", "914", "A"}}, {}, false,
         {{"KQ02_MT_LORDI", {"2000"}}, {"TotaleBonificoPezza", {"1000"}}, {"MetriNetti", {"1000"}}}},
        {"global piece numbers shown, the progressive counted", P::Standard, "1", "", "100", "150", "", "", 1, "1",
         {p}, {{"IdPezza", "generale"}}, false,
         {{"Field110", {"701"}}, {"Field104", {}}, {"Field105", {}}, {"lblTotDifP", {"1"}}}},
        {"Qvd: repeat in place of weight", P::Standard, "1", "", "100", "150", "", "", 1, "1", {}, {{"Qvd", "O"}},
         false, {{"Field102", {"Rap."}}, {"KQ02_PESO_NETTO", {}}}},
        {"points row from the counts", P::Punti, "4", "", "200", "150", "", "", 1, "1",
         {p, p, p, m, m, g, c, z}, {}, false,
         {{"ptP", {"3"}}, {"ptM", {"4"}}, {"ptG", {"3"}}, {"ptC", {"4"}}, {"ptt", {"14"}}, {"lblTotDifTot", {"8"}},
          {"Field100", {"Tot."}}, {"Field94", {"Tot.dif. su 100mt"}}, {"TotDif100", {"4"}}}},
        {"points row hidden for an ordinary norm, density cut down", P::Punti, "3", "", "200", "150", "", "", 1, "1",
         {p, p, p, m, m, g, c}, {}, false, {{"ptt", {}}, {"ptP", {}}, {"ptd", {"Punti"}}, {"TotDif100", {"3"}}}},
        {"stored points win, also 0", P::Punti, "5", "", "200", "150", "", "0", 1, "1", {p, m}, {}, false,
         {{"ptt", {"0"}}, {"ptP", {"1"}}, {"ptM", {"2"}}, {"TotDif100", {"1"}}}},
        {"stored points 20", P::Punti, "6", "", "200", "150", "", "20", 1, "1", {p, m}, {}, false,
         {{"ptt", {"20"}}, {"ptC", {"0"}}}},
        {"K class: points and the + class's remainder", P::PuntiK, "4", "", "100", "150", "", "", 1, "1", {k, k, p},
         {}, false,
         {{"lblTotDifK", {"2"}}, {"lblTotDifP", {"1"}}, {"lblTotDifTot", {"3"}}, {"ptK", {"8"}}, {"ptP", {"1"}},
          {"ptt", {"9"}}, {"ptC", {"0"}}, {"Field115", {"4p"}}}},
        {"K class with stored points below the weighted classes", P::PuntiK, "4", "", "100", "150", "", "6", 1, "1",
         {k, k, p, z}, {}, false, {{"ptt", {"6"}}, {"ptC", {"-3"}}, {"lblTotDifTot", {"4"}}}},
        {"K class without defects", P::PuntiK, "4", "", "0", "150", "", "", 1, "1", {}, {}, false,
         {{"ptt", {"0"}}, {"ptK", {"0"}}, {"ptC", {"0"}}, {"TotDif100", {"0"}}, {"lblTotDifK", {"0"}},
          {"lblTotDifTot", {"0"}}, {"ptP", {"0"}}, {"ptM", {"0"}}, {"ptG", {"0"}}}},
        {"K class, a norm without criterion: counts without points", P::PuntiK, "", "", "100", "150", "", "", 1,
         "1", {k, k, p, z}, {}, false,
         {{"lblTotDifK", {"2"}}, {"lblTotDifTot", {"4"}}, {"ptt", {}}, {"ptK", {}}, {"ptC", {}}, {"ptd", {"Punti"}},
          {"Field100", {"Tot."}}, {"TotDif100", {"4"}}}},
        {"K class with stored points 0", P::PuntiK, "4", "", "100", "150", "", "0", 1, "1", {k, k, p}, {}, false,
         {{"ptt", {"0"}}, {"ptC", {"-9"}}}},
        {"points density halves to even", P::Punti, "4", "", "200", "150", "", "", 1, "1", {p, p, p, m, m, g, c},
         {}, false, {{"TotDif100", {"4"}}}},
    };
    for (const Mappa26Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ11_NORME"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        inserisci(u"KQ11_NORME"_s, {{"KQ11_Codice_KQ12", DbValue("NC")}, {"KQ11_critbon", DbValue(caso.criterio)}});
        dispo("3000001", "102", "NC", caso.flag2);
        M26Valori altro{{"KQ02_alttotril", DbValue(caso.altezzaTotale)}};
        if (*caso.puntiMemorizzati)
            altro.push_back({"KQ02_LAVOR", DbValue(caso.puntiMemorizzati)});
        pezza("3000001", caso.prog, 701, caso.lordi, caso.altezza, caso.scelta, altro);
        difetti("3000001", caso.prog, caso.difetti);
        for (const char *chiave : {"IdPezza", "Qvd"})
            ScriviIni(pathZeriradIni(), u"Zerirad"_s, QString::fromLatin1(chiave), QString());
        for (const auto &[chiave, valore] : caso.ini)
            ScriviIni(pathZeriradIni(), u"Zerirad"_s, QString::fromLatin1(chiave), QString::fromLatin1(valore));

        auto l = layout(caso.profilo);
        l->moduloStampa->nascondiAnomalieScelta = caso.nascondiAnomalie;
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (const auto &[controllo, attesi] : caso.testi) {
            // Captions as the report language gives them.
            QStringList voluti;
            for (const QString &a : attesi)
                voluti << (a.startsWith(u"Yds."_s) ? u"Yds."_s + Traduci(1, u"Mt."_s + a.mid(4)).mid(3) : a);
            if (qstrcmp(controllo, "Field94") == 0)
                for (QString &v : voluti)
                    v = v.startsWith(u"Tot.PT"_s) ? v : Traduci(1, v);
            EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(controllo)), voluti) << controllo;
        }
    }
}

// The work-order header: its captions in the report's language, and totals
// of the whole order whatever the selection prints. The fixture: an order of
// two pieces whose only defect is hidden, the run printing the first piece.
TEST_P(Mappa26Test, WorkOrderHeaderInItsLanguageOverTheWholeOrder)
{
    dispo("3000001", "102", "N1", "");
    pezza("3000001", 1, 601, "100", "150", "1");
    pezza("3000001", 2, 602, "50", "150", "1");
    difetti("3000001", 2, {{"ABR", "P", "1", "2", "3", "N"}});
    const struct {
        const char *lingua, *controllo, *atteso;
    } casi[] = {
        {"1", "Field87", "Ordine"},
        {"5", "Field87", "Pedido"},
        {"5", "Field4", "Albarán"},
        {"5", "Field86", "Notas:"},
        // No entry in the dictionary: the design text.
        {"5", "Field102", "Kg.:"},
        {"1", "TotaleBonificoDispo", "0,0"},
        {"1", "MTRIL", "150,0"},
        {"1", "KQ02_MT_LORDI", "100,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.lingua) + " " + c.controllo);
        auto l = layout(ProfiloMappa::Standard);
        l->trySet(u"DataControl1"_s, u"Source"_s,
                  QString::fromLatin1(kM26Righe).replace(u"ORDER BY"_s, u"WHERE KQ02_COD_PROG = 1 ORDER BY"_s));
        l->trySet(u"lblLingua"_s, u"Caption"_s, QString::fromLatin1(c.lingua));
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), QString::fromLatin1(c.controllo)), QStringList{QString::fromUtf8(c.atteso)});
    }
}

// The measured metres of the header sum the gross metres the pieces hold:
// an order none of whose pieces was measured has no measured metres, in
// metres and in yards alike, rather than a measured 0.
TEST_P(Mappa26Test, MeasuredMetresOfAnOrderNoPieceMeasured)
{
    const struct {
        const char *nome, *flag2, *primo, *secondo;
        QStringList mtril;
    } casi[] = {
        {"no piece measured", "", "", "", {}},
        {"no piece measured, in yards", "Y", "", "", {}},
        {"one piece measured", "", "", "100", {u"100,0"_s}},
        {"one piece measured, in yards", "Y", "91.44", "", {u"100"_s}},
        {"pieces measured at 0", "", "0", "0", {u"0,0"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        dispo("3000001", "102", "N1", c.flag2);
        pezza("3000001", 1, 601, c.primo, "150", "1");
        pezza("3000001", 2, 602, c.secondo, "150", "1");
        auto l = layout(ProfiloMappa::Standard);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"MTRIL"_s), c.mtril);
    }
}

// The header's allowance total sums the allowances the active defects
// hold: an order whose active defects hold none has no allowance to print,
// in metres and in yards alike; an order without active defects totals 0.
TEST_P(Mappa26Test, AllowanceTotalOfAnOrderNoDefectHoldsOne)
{
    const struct {
        const char *nome, *flag2;
        std::vector<M26Difetto> difetti;
        QStringList totale;
    } casi[] = {
        {"active defects without an allowance", "", {{"ABR", "P", "1", "2", "", "A"}, {"ABR", "M", "3", "4", "", "A"}}, {}},
        {"active defects without an allowance, in yards", "Y", {{"ABR", "P", "1", "2", "", "A"}}, {}},
        {"one of two holds one", "", {{"ABR", "P", "1", "2", "", "A"}, {"ABR", "M", "3", "4", "0.5", "A"}},
         {u"0,5"_s}},
        {"allowances of 0", "", {{"ABR", "P", "1", "2", "0", "A"}}, {u"0,0"_s}},
        {"only a deleted defect holds one", "", {{"ABR", "P", "1", "2", "", "A"}, {"ABR", "P", "3", "4", "2", "N"}}, {}},
        {"no active defect", "", {{"ABR", "P", "1", "2", "2", "N"}}, {u"0,0"_s}},
        {"no defect", "", {}, {u"0,0"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        dispo("3000001", "102", "N1", c.flag2);
        pezza("3000001", 1, 601, "100", "150", "1");
        difetti("3000001", 1, c.difetti);
        auto l = layout(ProfiloMappa::Standard);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"TotaleBonificoDispo"_s), c.totale);
    }
}

// A work order an importer stored with a blank after its code, on its
// pieces and defects too: the header's totals, the counts and the map read
// them as without the blank.
TEST_P(Mappa26Test, WorkOrderStoredWithABlankAfterItsCode)
{
    dispo("3000001 ", "102", "N1", "");
    pezza("3000001 ", 1, 601, "100", "150", "1");
    difetti("3000001 ", 1, {{"ABR", "P", "10", "12", "0.5", "A"}});
    auto l = layout(ProfiloMappa::Standard);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), QStringList{u"100,0"_s});
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), QStringList{u"0,5"_s});
    EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), QStringList{u"1"_s});
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), QStringList{u"0,5"_s});
    EXPECT_EQ(rpt::texts(d, u"txtlegenda"_s), QStringList{u"Legenda:   ABR - Abrasione;   "_s});
}


// A work order kept under both spellings of its code is two work orders,
// each with a piece 1 of its own: each block counts and draws its own
// piece's defects, each header totals its own order. A defect stored under the other spelling, where no piece
// of its progressive stands, is still its piece's.
TEST_P(Mappa26Test, EachSpellingOfAWorkOrderKeepsItsOwnDefects)
{
    dispo("3000002", "102", "N1", "");
    dispo("3000002 ", "102", "N1", "");
    pezza("3000002", 1, 601, "100", "150", "1");
    pezza("3000002 ", 1, 602, "80", "150", "1");
    pezza("3000002", 2, 603, "90", "150", "1");
    difetti("3000002", 1, {{"ABR", "P", "10", "12", "0.5", "A"}});
    difetti("3000002 ", 1, {{"BUC", "G", "20", "20", "1", "A"}, {"BUC", "G", "30", "30", "1", "A"}});
    difetti("3000002 ", 2, {{"MAC", "M", "40", "41", "0.25", "A"}});
    auto l = layout(ProfiloMappa::Standard);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const rpt::Document &d = l->document();
    // Blocks in the query's order: "3000002" pieces 1 and 2, "3000002 " piece 1.
    const struct {
        const char *colonna;
        QStringList attesi;
    } casi[] = {
        {"lblTotDifP", {u"1"_s, u"0"_s, u"0"_s}},
        {"lblTotDifM", {u"0"_s, u"1"_s, u"0"_s}},
        {"lblTotDifG", {u"0"_s, u"0"_s, u"2"_s}},
        {"TotaleBonificoPezza", {u"0,5"_s, u"0,3"_s, u"2,0"_s}},
        {"txtlegenda",
         {u"Legenda:   ABR - Abrasione;   "_s, u"Legenda:   MAC - Macchia;   "_s, u"Legenda:   BUC - Buco;   "_s}},
        // Each header its own order's measured metres and allowance.
        {"MTRIL", {u"190,0"_s, u"80,0"_s}},
        {"TotaleBonificoDispo", {u"0,8"_s, u"2,0"_s}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(rpt::texts(d, QString::fromLatin1(c.colonna)), c.attesi) << c.colonna;
}

// Two pieces of one progressive, one after the other in the selection, are
// two pieces each with its block, also where no work order row tells them
// apart: their orders are not on file, or the one order on file takes both
// spellings' pieces (the join the print form makes, by either spelling).
TEST_P(Mappa26Test, PiecesOfOneProgressiveWithoutAWorkOrderToTellThemApart)
{
    const QString perGrafia = QString::fromLatin1(kM26Righe).replace(
        u"ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02"_s,
        u"ON "_s + inCodiceComeSalvato(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s));
    const struct {
        const char *nome;
        const char *dispoPezza[2]; // each piece's own work-order number, as stored
        const char *scheda;        // the work order on file (empty: none)
    } casi[] = {
        {"work orders not on file", {"2400301", "2400302"}, ""},
        {"one work order, not on file, a piece with the blank", {"2400101", "2400101 "}, ""},
        {"one work order on file, a piece with the blank", {"2400101", "2400101 "}, "2400101"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        if (*c.scheda)
            dispo(c.scheda, "102", "N1", "");
        // The first piece one small defect, the second two large ones.
        pezza(c.dispoPezza[0], 1, 701, "100", "150", "1");
        pezza(c.dispoPezza[1], 1, 702, "100", "150", "1");
        difetti(c.dispoPezza[0], 1, {{"ABR", "P", "10", "11", "1", "A"}});
        difetti(c.dispoPezza[1], 1, {{"BUC", "G", "20", "21", "1", "A"}, {"BUC", "G", "40", "41", "1", "A"}});
        auto l = layout(ProfiloMappa::Standard);
        l->trySet(
            u"DataControl1"_s, u"Source"_s,
            QString(perGrafia).replace(u"KQ02_COD_PROG"_s.prepend(u", "_s), u", KQ02_COD_PROG, KQ02_NUM_PEZZA"_s));
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"1"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"lblTotDifG"_s), (QStringList{u"0"_s, u"2"_s}));
        EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"1,0"_s, u"2,0"_s}));
    }
}

// A norm kept under both spellings of its code ("NS" and "NS ") is two
// norms: the grade check grades a piece by the one its work order names,
// not by the other. "NS" grades every piece 0 (no mark); "NS " grades this
// clean piece 3, which its stored grade 1 is marked against.
TEST_P(Mappa26Test, GradeCheckByTheNormTheWorkOrderNames)
{
    struct Caso {
        const char *norma;
        const char *scelta;
    };
    const Caso casi[] = {{"NS ", "1*"}, {"NS", "1"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string("norm '") + c.norma + "'");
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ11_NORME"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        inserisci(u"KQ11_NORME"_s, {{"KQ11_Codice_KQ12", DbValue("NS")}, {"KQ11_critscelta", DbValue("0")}});
        inserisci(u"KQ11_NORME"_s, {{"KQ11_Codice_KQ12", DbValue("NS ")}, {"KQ11_critscelta", DbValue("1")}});
        dispo("3000003", "102", c.norma, "");
        pezza("3000003", 1, 604, "100", "150", "1",
              {{"KQ02_BONIFICO", m26a("0")},
               {"KQ02_NUMDIFP", m26a("0")},
               {"KQ02_NUMDIFM", m26a("0")},
               {"KQ02_NUMDIFG", m26a("0")},
               {"KQ02_NUMDIFS", m26a("0")}});
        auto l = layout(ProfiloMappa::Standard);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"KQ02_SCELTA"_s), QStringList{QString::fromLatin1(c.scelta)});
    }
}

// Two work orders in yards, two pieces in the second: every caption carries
// "Yds." once.
TEST_P(Mappa26Test, YardCaptionsPrefixedOnceOverOrdersAndPieces)
{
    for (const char *numero : {"3000001", "3000002"})
        dispo(numero, "102", "N1", "Y");
    pezza("3000001", 1, 601, "100", "150", "1");
    pezza("3000002", 1, 602, "100", "150", "1");
    pezza("3000002", 2, 603, "100", "150", "1");
    // The second order's declared metres never stored stay empty in yards too.
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = NULL WHERE KQ01_COD_NUMERO_KQ02 = '3000002'"_s);
    auto l = layout(ProfiloMappa::Standard);
    const rpt::RunResult r = l->run();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rpt::texts(l->document(), u"KQ01_MT_CARICO"_s), QStringList{u"273,52"_s});
    const QString dichiarati = u"Yds."_s + Traduci(1, u"Mt.Totali Dichiarati"_s).mid(3);
    const QString rilevati = u"Yds."_s + Traduci(1, u"Mt.rilevati"_s).mid(3);
    EXPECT_EQ(rpt::texts(l->document(), u"Field66"_s), (QStringList{dichiarati, dichiarati}));
    EXPECT_EQ(rpt::texts(l->document(), u"Field79"_s), (QStringList{rilevati, rilevati, rilevati}));
}

// Yards by the customer's parameters: only for the customer its code names.
// The parameters kept under code 0 are nobody's, so a work order whose
// customer reads as 0 stays in metres although that row asks for yards.
TEST_P(Mappa26Test, YardsOfTheCustomerTheCodeNames)
{
    inserisci(u"KQ12_CliNorm"_s, {{"KQ12_CodCli_KQ01", DbValue(0)}, {"KQ12_Yard", DbValue("Y")}});
    const struct {
        const char *cliente, *lordi;
    } casi[] = {{"101", "100"}, {" 101 ", "100"}, {"102", "91,40"}, {"0", "91,40"}, {"-0", "91,40"},
                {"abc", "91,40"}, {"", "91,40"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("[") + c.cliente + "]");
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE"})
            esegui(u"DELETE FROM "_s + QString::fromLatin1(t));
        dispo("3000001", c.cliente, "N1", "");
        pezza("3000001", 1, 601, "91.4", "150", "1");
        auto l = layout(ProfiloMappa::Standard);
        const rpt::RunResult r = l->run();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(rpt::texts(l->document(), u"KQ02_MT_LORDI"_s), QStringList{QString::fromLatin1(c.lordi)});
    }
}

// The hidden piece-number field follows [Zerirad] IdPezza, exactly "generale".
TEST_P(Mappa26Test, PieceNumberFieldBoundByTheWorkplacesNumbering)
{
    fixture();
    const std::pair<const char *, const char *> casi[] = {
        {"generale", "KQ02_NUM_PEZZA"}, {"Generale", "KQ02_COD_PROG"}, {"", "KQ02_COD_PROG"}};
    for (const auto &[valore, colonna] : casi) {
        SCOPED_TRACE(valore);
        ScriviIni(pathZeriradIni(), u"Zerirad"_s, u"IdPezza"_s, QString::fromLatin1(valore));
        auto l = layout(ProfiloMappa::Standard);
        ASSERT_TRUE(l->run().ok);
        EXPECT_EQ(l->get<rpt::Field>(u"KQ02_COD_PROG"_s).dataField, QString::fromLatin1(colonna));
        // The counts follow the progressive whatever the number shown.
        EXPECT_EQ(rpt::texts(l->document(), u"lblTotDifP"_s), (QStringList{u"1"_s, u"0"_s, u"1"_s}));
    }
}

// The map prints at the picture box's own size: its texts in 7 points.
TEST_P(Mappa26Test, MapTextsInSevenPoints)
{
    fixture();
    auto l = layout(ProfiloMappa::Standard);
    ASSERT_TRUE(l->run().ok);
    bool visto = false;
    for (const auto &pagina : l->document().pages)
        for (const draw::Item &it : pagina.items)
            if (it.control == u"Image1"_s && it.kind == draw::Item::Kind::Text) {
                visto = true;
                EXPECT_EQ(it.font.size, 7) << it.text.toStdString();
            }
    EXPECT_TRUE(visto);
}

// The queries of a run follow the work orders and customers, not the pieces:
// three more pieces with defects in the first order read nothing more.
TEST_P(Mappa26Test, QueriesDoNotGrowWithThePieces)
{
    fixture();
    auto poche = layout(ProfiloMappa::Standard);
    ASSERT_TRUE(poche->run().ok);
    for (int prog = 2; prog <= 4; ++prog) {
        pezza("2400001", prog, 510 + prog, "120", "150", "2");
        difetti("2400001", prog, {{"ABR", "P", "10", "12", "0.25", "A"}, {"BUC", "G", "50", "50", "0", "A"}});
    }
    auto tante = layout(ProfiloMappa::Standard);
    ASSERT_TRUE(tante->run().ok);
    EXPECT_EQ(rpt::texts(tante->document(), u"KQ02_SCELTA"_s).size(),
              rpt::texts(poche->document(), u"KQ02_SCELTA"_s).size() + 3);
    EXPECT_EQ(tante->interrogazioni(), poche->interrogazioni());
    EXPECT_GT(poche->interrogazioni(), 0);
}

// The defect table, the comment codes whose descriptions (and alert mark)
// the printed comment takes, and the norms the grade check grades by:
// none of these reads is taken for an empty one. (The rows of the norms'
// case come without the norm's columns, so that only the check reads them.)
TEST_P(Mappa26Test, AFailedReadStopsTheRun)
{
    fixture();
    const QString senzaNorma = QString::fromLatin1(kM26Righe).replace(
        u"LEFT JOIN KQ11_NORME ON KQ01_NORMA = KQ11_Codice_KQ12 "_s, QString());
    const std::pair<const char *, QString> casi[] = {
        {"KQ08_TABDIFETTI", QString::fromLatin1(kM26Righe)},
        {"KQ15_COMMENTI", QString::fromLatin1(kM26Righe)},
        {"KQ11_NORME", senzaNorma}};
    for (const auto &[tabella, righe] : casi) {
        SCOPED_TRACE(tabella);
        const QString nome = QString::fromLatin1(tabella);
        esegui(u"ALTER TABLE "_s + nome + u" RENAME TO TZ_ALTROVE"_s);
        auto l = layout(ProfiloMappa::Standard);
        l->trySet(u"DataControl1"_s, u"Source"_s, righe);
        const rpt::RunResult r = l->run();
        esegui(u"ALTER TABLE TZ_ALTROVE RENAME TO "_s + nome);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(l->document().pages.empty());
    }
    // A zerirad.ini that cannot be read is no workplace without settings:
    // the pieces would be named and laid out by a numbering it may not use.
    for (const ProfiloMappa profilo : {ProfiloMappa::Standard, ProfiloMappa::PuntiK}) {
        SCOPED_TRACE(int(profilo));
        const QString ini = pathZeriradIni();
        QFile::remove(ini);
        ASSERT_TRUE(QDir().mkdir(ini));
        auto l = layout(profilo);
        const rpt::RunResult r = l->run();
        QDir().rmdir(ini);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
        EXPECT_TRUE(l->document().pages.empty());
    }
}

TZ_INSTANTIATE_DB_TEST(Mappa26Test);

TEST_P(Mappa26Test, CaptionsWholeInEveryLanguage)
{
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    fixture();
    for (const ProfiloMappa profilo : {ProfiloMappa::Standard, ProfiloMappa::Punti, ProfiloMappa::PuntiK})
        for (int lingua = 1; lingua <= 5; ++lingua) {
            auto l = layout(profilo);
            l->trySet(u"lblLingua"_s, u"Caption"_s, QString::number(lingua));
            const rpt::RunResult r = l->run();
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            const QStringList errori =
                test::testiCheNonStanno(u"profile %1 language %2"_s.arg(int(profilo)).arg(lingua), l->document());
            EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
        }
}

} // namespace
