// The defect maps ActDifeMAPWJ, ActDifeMAPWJc and ActDifeMAPWJr on a small
// fixture: two work orders, three pieces. The first order (graded by
// allowance) has a 250 m piece with defects on both faces, a width change,
// a repeat note, a code the defect table lacks, sizes that count in one
// column only, an inactive defect and a comment with an alert mark, and a
// piece without length; a third piece of it, and its defect, lie outside
// the selection but count in the order's totals. The second order (points
// per 100 m²) has a piece with the same progressive as the first order's
// last one.
#include "reports/defects/mappawj.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/report/document.h"
#include "quality/qualityarea.h"
#include "support/adattamento.h"
#include "support/golden.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <cmath>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::reports;
using namespace Qt::StringLiterals;

namespace {

DbValue wjA(double v) { return DbValue(*Amount::fromDouble(v)); }

struct WjDifetto {
    const char *codice, *dim;
    double da, a, orda, ora, bonifico;
    const char *stato;
    DbValue retro;
};

struct WjPezza {
    const char *dispo;
    int prog;
    double lordi, altezza;
    DbValue comm;
    const char *scelta, *commento, *punti;
    std::vector<WjDifetto> difetti;
    bool selezionata = true; // in the print form's selection
    bool lordiMai = false;   // gross metres never stored (Null)
};

struct WjDispo {
    const char *numero, *cliente, *norma, *critbon;
};

const WjDispo kWjDispo[] = {{"2400101", "Tessiture Riunite", "N1", "1"},
                            {"2400102", "Confezioni Alfa", "N5", "5"},
                            {"2400103", "Filati Beta", "N5", "4"},
                            {"2400104", "Tintoria Gamma", "NX", "1"}};

std::vector<WjPezza> wjPezze()
{
    return {
        {"2400101", 1, 250, 150, wjA(245.5), "2", "*C01 controllare", "0",
         {{"AB", "P", 10, 11, 0, 20, 1, "A", {}},
          {"BU", "G", 50, 52, 30, 150, 2, "A", DbValue(u"R"_s)},
          {"MC", "M", 70, 75, 10, 40, 0.5, "N", {}},
          {"ALT", "X", 80, 148, 0, 0, 0, "A", {}},
          {"RAP", "X", 100, 64, 0, 0, 0, "A", DbValue(u""_s)},
          {"ZZ", "+", 120, 121, 0, 0, 0.5, "A", DbValue(u"R"_s)},
          {"AB", "p", 200, 201, 5, 10, 0, "A", DbValue(u"r"_s)},
          {"AB", "Z", 210, 211, 5, 10, 0, "A", {}}}},
        {"2400101", 2, 0, 0, wjA(0), "1", "", "0", {{"AB", "P", 5, 6, 0, 10, 1, "A", {}}}},
        {"2400101", 3, 20, 150, {}, "1", "", "0", {{"AB", "M", 5, 6, 0, 10, 4, "A", {}}}, false},
        {"2400102", 2, 100, 140, wjA(98), "1", "", "37",
         {{"AB", "M", 20, 21, 0, 10, 0.3, "A", {}}, {"AB", "M", 60, 61, 0, 10, 0.2, "A", DbValue(u"R"_s)}}},
    };
}

const QStringList kWjColonne{
    "KQ01_COD_NUMERO_KQ02", "KQ01_CODDES",     "KQ01_ORDINE",     "KQ01_DATA",      "KQ01_ARTICOLO",
    "KQ01_DISEGNO",         "KQ01_COLORE",     "KQ01_MT_CARICO",  "KQ01_NOTE",      "KQ01_NORMA",
    "KQ01_ALTFIT",          "KQ01_ALTEZZAUT",  "KQ02_COD_PROG",   "KQ02_NUM_PEZZA", "KQ02_NUMPEZCLI",
    "KQ02_alttotril",       "KQ02_ALTEZZA_P",  "KQ02_MT_DICHIAR", "KQ02_MT_LORDI",  "KQ02_BONIFICO",
    "KQ02_PERCBON",         "KQ02_COMMENTO",   "KQ02_SCELTA",     "KQ02_BAGNO",     "KQ02_PESO_NETTO",
    "KQ02_N_DIFETTI",       "KQ02_MTCOMME",    "KQ02_RAPPORTO",   "KQ02_PANNELLO",  "KQ02_LAVOR",
    "KQ02_NUMDIFP",         "KQ02_NUMDIFM",    "KQ02_NUMDIFG",    "KQ02_NUMDIFS",   "KQ11_critbon"};

// The rows the print form's query gives: one per selected piece.
std::unique_ptr<rpt::RowSource> wjRighe(const std::vector<WjPezza> &pezze)
{
    std::vector<std::vector<DbValue>> righe;
    int globale = 700;
    for (const WjPezza &p : pezze) {
        ++globale;
        if (!p.selezionata)
            continue;
        const WjDispo *d = nullptr;
        for (const WjDispo &x : kWjDispo)
            if (qstrcmp(x.numero, p.dispo) == 0)
                d = &x;
        Amount bonifico;
        int np = 0, nm = 0, ng = 0, ns = 0;
        for (const WjDifetto &f : p.difetti) {
            if (qstrcmp(f.stato, "A") != 0)
                continue;
            if (!std::isnan(f.bonifico))
                bonifico += *Amount::fromDouble(f.bonifico);
            const QString dim = QString::fromLatin1(f.dim);
            np += dim == u"P"_s;
            nm += dim == u"M"_s;
            ng += dim == u"G"_s;
            ns += dim == u"+"_s;
        }
        const QString numero = QString::fromLatin1(d->numero);
        const DbValue altezza = std::isnan(p.altezza) ? DbValue() : wjA(p.altezza);
        const DbValue lordi = p.lordiMai ? DbValue() : wjA(p.lordi);
        righe.push_back({numero,
                         QString::fromLatin1(d->cliente),
                         u"ORD-"_s + numero,
                         QDateTime(QDate(2024, 4, 2), QTime()),
                         u"RASO"_s,
                         u"Fiori"_s,
                         u"BLU"_s,
                         wjA(300),
                         u"Consegna urgente"_s,
                         QString::fromLatin1(d->norma),
                         u"150"_s,
                         u"150"_s,
                         p.prog,
                         globale,
                         u"F-"_s + QString::number(p.prog),
                         u"152"_s,
                         altezza,
                         wjA(p.lordi + 2),
                         lordi,
                         DbValue(bonifico),
                         wjA(1.2),
                         QString::fromLatin1(p.commento),
                         QString::fromLatin1(p.scelta),
                         u"B7"_s,
                         wjA(41.5),
                         4,
                         p.comm,
                         wjA(64),
                         u"2"_s,
                         QString::fromLatin1(p.punti),
                         np,
                         nm,
                         ng,
                         ns,
                         QString::fromLatin1(d->critbon)});
    }
    return rpt::memoryRows(kWjColonne, std::move(righe));
}

class MappaWJTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerCoreArea();
        registerGradingSchema(SchemaRegistry::instance());
        createSchema();
        // Allowance grading: 1.2 % of allowance grades 1 on the first order.
        esegui(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_Perc2, KQ11_Perc3, KQ11_Freq2, KQ11_Freq3, "
               "KQ11_Dife2, KQ11_Dife3) VALUES ('N1', 2, 5, 10, 20, 50, 100)"_s);
        // Points grading: 37 points on 100 m grade 1.
        esegui(u"INSERT INTO KQ11_NORME (KQ11_Codice_KQ12, KQ11_critscelta, KQ11_Freq2, KQ11_Freq3, KQ11_Dife2, "
               "KQ11_Dife3) VALUES ('N5', '4', 50, 80, 100, 200)"_s);
        esegui(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF, KQ08_DD_I) "
               "VALUES ('TAB', '0', 'abrasione', 'abrasion')"_s);
        esegui(u"INSERT INTO KQ08_TABDIFETTI (KQ08_COD_DIF_KQ03, KQ08_TIPO, KQ08_DESC_DIF, KQ08_DD_I) "
               "VALUES ('TBU', '1', 'buco', 'hole')"_s);
        esegui(u"INSERT INTO KQ15_COMMENTI (KQ15_CODICE, KQ15_DESC0, KQ15_DESC1) "
               "VALUES ('C01', '(!!) Cimosa lenta', '(!!) Loose selvedge')"_s);
        inserisci(wjPezze());
    }
    void inserisci(const std::vector<WjPezza> &pezze)
    {
        for (const WjPezza &p : pezze) {
            esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, ?, ?)"_s,
                   {QString::fromLatin1(p.dispo), p.prog, p.lordiMai ? DbValue() : wjA(p.lordi)});
            for (const WjDifetto &f : p.difetti)
                esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                       "KQ03_GRPDIF, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, "
                       "KQ03_BONIFICO, KQ03_STATO, KQ03_RETRO) VALUES (?, ?, ?, 'T', ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {QString::fromLatin1(p.dispo), p.prog, QString::fromLatin1(f.codice),
                        QString::fromLatin1(f.dim), wjA(f.da), wjA(f.a), wjA(f.orda), wjA(f.ora),
                        std::isnan(f.bonifico) ? DbValue() : wjA(f.bonifico),
                        QString::fromLatin1(f.stato), f.retro});
        }
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << sql.toStdString() << ": " << q.lastError().toStdString();
    }
    // As the print form prepares it: every "Stampa:" box ticked, the
    // customer shown, "Stampa codice" ticked on the DIFEM entry.
    std::unique_ptr<ActDifeMAPWJ> layout(ProfiloMappaWJ profilo, bool nascondiAnomalie = false)
    {
        auto l = std::make_unique<ActDifeMAPWJ>(profilo);
        l->trySet(u"DataControl1"_s, u"ConnectionString"_s, conn());
        l->trySet(u"lblLingua"_s, u"Caption"_s, u"1"_s);
        ModuloStampa m;
        m.codice = {true, u"DIFEM - Mappatura Difetti Pezze "_s};
        m.nascondiAnomalieScelta = nascondiAnomalie;
        l->moduloStampa = m;
        return l;
    }
    const rpt::Document &esegui(ActDifeMAPWJ &l, const std::vector<WjPezza> &pezze = wjPezze())
    {
        const rpt::RunResult r = l.run(wjRighe(pezze));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return l.document();
    }
};

TEST(MappaWJ, RegisteredByClassNameAsProfilesOfOneLayout)
{
    registerMappeWJ();
    const struct {
        const char *classe;
        ProfiloMappaWJ profilo;
        rpt::Tw altezza;
    } casi[] = {{"ActDifeMAPWJ", ProfiloMappaWJ::Metri, 3105},
                {"ActDifeMAPWJc", ProfiloMappaWJ::Commerciale, 3015},
                {"ActDifeMAPWJr", ProfiloMappaWJ::FronteRetro, 6015}};
    for (const auto &c : casi) {
        auto l = FormRegistry::instance().createLayout(QString::fromLatin1(c.classe));
        ASSERT_TRUE(l) << c.classe;
        auto *m = dynamic_cast<ActDifeMAPWJ *>(l.get());
        ASSERT_NE(m, nullptr) << c.classe;
        EXPECT_EQ(m->profilo(), c.profilo);
        EXPECT_EQ(m->sectionNamed(u"GroupFooterPEZZA"_s).height, c.altezza) << c.classe;
        // The members the opener sets by name are all there.
        for (const char *n : {"lblLingua", "Label2", "KQ02_SCELTA", "Field81", "TotaleBonificoPezza", "Field91",
                              "MetriNetti", "Field107", "Field92", "TotaleBonificoDispo", "Field90", "Field86",
                              "lblCodDescr", "Field101", "KQ01_NOTE", "KQ02_PERCBON", "Field83", "KQ01_coddes",
                              "Field58"})
            EXPECT_NE(l->control(QString::fromLatin1(n)), nullptr) << c.classe << " " << n;
        EXPECT_EQ(l->control(u"MetriComm"_s) != nullptr, c.profilo == ProfiloMappaWJ::Commerciale) << c.classe;
        EXPECT_EQ(l->control(u"Image3"_s) != nullptr, c.profilo == ProfiloMappaWJ::FronteRetro) << c.classe;
        EXPECT_EQ(l->control(u"Image2"_s) != nullptr, c.profilo != ProfiloMappaWJ::FronteRetro) << c.classe;
    }
    auto r = FormRegistry::instance().createLayout(u"ActDifeMAPWJr"_s);
    EXPECT_TRUE(r->trySet(u"lverso1"_s, u"Caption"_s, u"Rovescio:"_s));
    EXPECT_EQ(r->text(u"lverso1"_s), u"Rovescio:"_s);
    EXPECT_EQ(r->text(u"lverso2"_s), u"Retro:"_s);
}

TEST_P(MappaWJTest, GoldenPerProfile)
{
    const struct {
        ProfiloMappaWJ profilo;
        const char *golden;
    } casi[] = {{ProfiloMappaWJ::Metri, "mappawj_metri.txt"},
                {ProfiloMappaWJ::Commerciale, "mappawj_commerciale.txt"},
                {ProfiloMappaWJ::FronteRetro, "mappawj_fronteretro.txt"}};
    for (const auto &c : casi) {
        auto l = layout(c.profilo);
        const rpt::Document &d = esegui(*l);
        EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"reports"_s, QString::fromLatin1(c.golden)),
                                          rpt::dump(d)));
    }
}

TEST_P(MappaWJTest, OrderTotalsPieceCountsAllowanceAndPoints)
{
    auto l = layout(ProfiloMappaWJ::Metri);
    const rpt::Document &d = esegui(*l);
    // Every stored piece and active defect of the order, selected or not.
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"270,0"_s, u"100,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"8,5"_s, u"0,5"_s}));
    // "p" counts with P, in the total too, "Z" in the total only, the
    // inactive defect and the notes nowhere; the last piece of an order and
    // the first of the next share progressive 2 and still print apart.
    EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"2"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifM"_s), (QStringList{u"0"_s, u"0"_s, u"2"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifC"_s), (QStringList{u"1"_s, u"0"_s, u"0"_s}));
    // Points replace the count where the norm grades by points.
    EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"5"_s, u"1"_s, u"37"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), (QStringList{u"2"_s, u"0"_s, u"26"_s}));
    EXPECT_EQ(rpt::texts(d, u"Field94"_s),
              (QStringList{u"Tot.dif. su 100mt"_s, u"Tot.dif. su 100mt"_s, u"Tot.PT su 100 mtq"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"3,5"_s, u"1,0"_s, u"0,5"_s}));
    EXPECT_EQ(rpt::texts(d, u"MetriNetti"_s), (QStringList{u"246,5"_s, u"-1,0"_s, u"99,5"_s}));
    // The norm grades the first piece 1, stored 2: marked.
    EXPECT_EQ(rpt::texts(d, u"KQ02_SCELTA"_s), (QStringList{u"2*"_s, u"1"_s, u"1"_s}));
    // The map's labels print at 7 points though the picture shrinks the map.
    int etichette = 0;
    for (const draw::Page &pg : d.pages)
        for (const draw::Item &it : pg.items)
            if (it.control == u"Image1"_s && it.kind == draw::Item::Kind::Text) {
                ++etichette;
                EXPECT_EQ(it.font.size, 7) << it.text.toStdString();
            }
    EXPECT_GT(etichette, 0);
    // The alert mark of the comment is taken off.
    EXPECT_EQ(rpt::texts(d, u"lblCodDescr"_s).value(0), u" Cimosa lenta  controllare"_s);

    auto nascosta = layout(ProfiloMappaWJ::Metri, true);
    EXPECT_EQ(rpt::texts(esegui(*nascosta), u"KQ02_SCELTA"_s), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
}

// Work orders an importer stored with a blank after their code, on their
// pieces and defects too: the order totals and the piece counts as without
// the blank (the totals read 0,0).
TEST_P(MappaWJTest, WorkOrderStoredWithABlankAfterItsCode)
{
    esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = KQ02_COD_NUMERO_KQ01 || ' '"_s);
    esegui(u"UPDATE KQ03_DIFETTI SET KQ03_COD_NUMERO_KQ02 = KQ03_COD_NUMERO_KQ02 || ' '"_s);
    auto l = layout(ProfiloMappaWJ::Metri);
    const rpt::Document &d = esegui(*l);
    EXPECT_EQ(rpt::texts(d, u"MTRIL"_s), (QStringList{u"270,0"_s, u"100,0"_s}));
    EXPECT_EQ(rpt::texts(d, u"TotaleBonificoDispo"_s), (QStringList{u"8,5"_s, u"0,5"_s}));
    EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"2"_s, u"1"_s, u"0"_s}));
}

// Two pieces of one progressive, one after the other in the selection,
// are two pieces each with its block, counts and defects, also when no
// work order row tells them apart: their work orders are not on file (the
// work order's columns empty on both), or they are the same work order's,
// one stored with the blank an importer leaves after the number.
TEST_P(MappaWJTest, PiecesOfOneProgressiveWithoutAWorkOrderToTellThemApart)
{
    const struct {
        const char *nome;
        const char *dispoPezza[2]; // each piece's own work-order number, as stored
        const char *scheda;        // the work-order number the selection's rows carry (empty: Null)
    } casi[] = {
        {"work orders not on file", {"2400301", "2400302"}, ""},
        {"one work order, a piece with the blank", {"2400101", "2400101 "}, "2400101"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ03_DIFETTI"_s);
        esegui(u"DELETE FROM KQ02_PEZZE"_s);
        QStringList colonne = kWjColonne;
        colonne << u"KQ02_COD_NUMERO_KQ01"_s;
        std::vector<std::vector<DbValue>> righe;
        const char *dimensioni[2] = {"P", "G"};
        for (int i = 0; i < 2; ++i) {
            const QString dispo = QString::fromLatin1(c.dispoPezza[i]);
            esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES (?, 1, 100)"_s,
                   {dispo});
            // The first piece one small defect, the second two large ones.
            for (int n = 0; n <= i; ++n)
                esegui(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08, "
                       "KQ03_GRPDIF, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, KQ03_DIFORA, "
                       "KQ03_BONIFICO, KQ03_STATO) VALUES (?, 1, 'AB', 'T', ?, ?, ?, 0, 10, 1, 'A')"_s,
                       {dispo, QString::fromLatin1(dimensioni[i]), wjA(10 + 20 * n), wjA(11 + 20 * n)});
            std::vector<DbValue> r(size_t(colonne.size()));
            auto metti = [&](const QString &col, const DbValue &v) { r[size_t(colonne.indexOf(col))] = v; };
            if (*c.scheda)
                metti(u"KQ01_COD_NUMERO_KQ02"_s, QString::fromLatin1(c.scheda));
            metti(u"KQ02_COD_NUMERO_KQ01"_s, dispo);
            metti(u"KQ02_COD_PROG"_s, 1);
            metti(u"KQ02_NUM_PEZZA"_s, 900 + i);
            metti(u"KQ02_MT_LORDI"_s, wjA(100));
            metti(u"KQ02_ALTEZZA_P"_s, wjA(150));
            righe.push_back(std::move(r));
        }
        auto l = layout(ProfiloMappaWJ::Metri);
        const rpt::RunResult r = l->run(rpt::memoryRows(colonne, std::move(righe)));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const rpt::Document &d = l->document();
        EXPECT_EQ(rpt::texts(d, u"lblTotDifP"_s), (QStringList{u"1"_s, u"0"_s}));
        EXPECT_EQ(rpt::texts(d, u"lblTotDifG"_s), (QStringList{u"0"_s, u"2"_s}));
        EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), (QStringList{u"1,0"_s, u"2,0"_s}));
    }
}

TEST_P(MappaWJTest, QueriesFollowTheWorkOrdersNotThePieces)
{
    auto poche = layout(ProfiloMappaWJ::FronteRetro);
    esegui(*poche);
    std::vector<WjPezza> molte = wjPezze();
    for (int prog = 10; prog < 40; ++prog) {
        WjPezza p = molte.front();
        p.prog = prog;
        molte.push_back(p);
    }
    inserisci({molte.begin() + 4, molte.end()});
    std::stable_sort(molte.begin(), molte.end(),
                     [](const WjPezza &a, const WjPezza &b) { return qstrcmp(a.dispo, b.dispo) < 0; });
    auto tante = layout(ProfiloMappaWJ::FronteRetro);
    esegui(*tante, molte);
    EXPECT_EQ(tante->interrogazioni(), poche->interrogazioni());
}

TEST_P(MappaWJTest, CommercialAllowanceFromTheCommercialMetres)
{
    const struct {
        double lordi;
        DbValue comm;
        const char *bonifico, *netti, *dif100;
    } casi[] = {
        {1250.5, wjA(1200), "50,50", "1.200,00", "0"},
        // Commercial metres never stored leave nothing to take off the
        // gross: no allowance of the whole piece, no net metres of 0.
        {100, DbValue(), "", "", "5"},
        {100, DbValue(u""_s), "", "", "5"},
        {100, wjA(0), "100,00", "0,00", "5"},
        {100, wjA(120), "-20,00", "120,00", "5"},
        // Worked from the two-decimal texts the block prints, not the stored values.
        {100.126, wjA(100.004), "0,13", "100,00", "4"},
        {400.004, wjA(400), "0,00", "400,00", "1"},
    };
    for (const auto &c : casi) {
        WjPezza p = wjPezze().front();
        p.lordi = c.lordi;
        p.comm = c.comm;
        auto l = layout(ProfiloMappaWJ::Commerciale);
        const rpt::Document &d = esegui(*l, {p});
        EXPECT_EQ(l->text(u"TotaleBonificoPezza"_s), QString::fromLatin1(c.bonifico)) << c.lordi;
        EXPECT_EQ(l->text(u"MetriNetti"_s), QString::fromLatin1(c.netti)) << c.lordi;
        // The counts and densities stay those of the gross metres.
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), QStringList{u"5"_s});
        EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), QStringList{QString::fromLatin1(c.dif100)}) << c.lordi;
        EXPECT_EQ(rpt::texts(d, u"Field106"_s), QStringList{u"Mt.Comm."_s});
    }
}

// A piece whose gross metres were never stored has no length to take
// anything from: what the block works from them stays empty, where stored
// metres, 0 included, give their figures.
TEST_P(MappaWJTest, NothingWorkedFromGrossMetresNeverStored)
{
    const struct {
        ProfiloMappaWJ profilo;
        const char *dispo; // 2400103 grades by points per 100 m, 2400102 per 100 m²
        bool lordiMai;
        double lordi;
        const char *bonifico, *netti, *totale, *dif100;
    } casi[] = {
        {ProfiloMappaWJ::Metri, "2400101", true, 0, "3,5", "", "5", ""},
        {ProfiloMappaWJ::Metri, "2400101", false, 0, "3,5", "-3,5", "5", "0"},
        {ProfiloMappaWJ::FronteRetro, "2400101", true, 0, "3,5", "", "5", ""},
        {ProfiloMappaWJ::Commerciale, "2400101", true, 0, "", "", "5", ""},
        {ProfiloMappaWJ::Commerciale, "2400101", false, 0, "-245,50", "245,50", "5", "0"},
        {ProfiloMappaWJ::Metri, "2400103", true, 0, "3,5", "", "0", ""},
        {ProfiloMappaWJ::Metri, "2400103", false, 0, "3,5", "-3,5", "0", "0"},
        {ProfiloMappaWJ::Metri, "2400102", true, 0, "3,5", "", "0", ""},
    };
    int prog = 80;
    for (const auto &c : casi) {
        SCOPED_TRACE((QString::number(int(c.profilo)) + u' ' + QLatin1String(c.dispo) + u' '
                      + QString::number(c.lordiMai))
                         .toStdString());
        WjPezza p = wjPezze().front();
        p.dispo = c.dispo;
        p.prog = ++prog;
        p.lordi = c.lordi;
        p.lordiMai = c.lordiMai;
        inserisci({p});
        auto l = layout(c.profilo);
        const rpt::Document &d = esegui(*l, {p});
        EXPECT_EQ(l->text(u"TotaleBonificoPezza"_s), QString::fromLatin1(c.bonifico));
        EXPECT_EQ(l->text(u"MetriNetti"_s), QString::fromLatin1(c.netti));
        // The defects counted, or the points stored, print all the same.
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), QStringList{QString::fromLatin1(c.totale)});
        EXPECT_EQ(l->text(u"TotDif100"_s), QString::fromLatin1(c.dif100));
    }
}

// Points per 100 m where the norm grades by points (criterion 4), per
// 100 m² under criterion 5: the quotient rounded with halves to the even
// neighbour; without metres, or with a measured width of 0 per 100 m², 0.
TEST_P(MappaWJTest, PointsPerHundredMetresRoundHalvesToEven)
{
    const struct {
        const char *dispo, *punti;
        double lordi, altezza;
        const char *didascalia, *atteso;
    } casi[] = {
        {"2400103", "37", 250, 150, "Tot.PT su 100 mt", "15"},
        {"2400103", "30", 240, 150, "Tot.PT su 100 mt", "12"},
        {"2400103", "30", 200, 150, "Tot.PT su 100 mt", "15"},
        {"2400103", "37", 0, 150, "Tot.PT su 100 mt", "0"},
        {"2400102", "37", 250, 150, "Tot.PT su 100 mtq", "10"},
        {"2400102", "37", 250, 0, "Tot.PT su 100 mtq", "0"},
        // A width never measured is no width of 0: no density per 100 m²,
        // where the density per 100 m needs none.
        {"2400102", "37", 250, NAN, "Tot.PT su 100 mtq", ""},
        {"2400103", "37", 250, NAN, "Tot.PT su 100 mt", "15"},
        // Points never stored are no 0 points: no density either.
        {"2400103", "", 250, 150, "Tot.PT su 100 mt", ""},
        {"2400102", "", 250, 150, "Tot.PT su 100 mtq", ""},
    };
    // An empty field prints nothing.
    const auto stampato = [](const char *t) { return *t ? QStringList{QString::fromLatin1(t)} : QStringList(); };
    for (const auto &c : casi) {
        WjPezza p = wjPezze().back();
        p.dispo = c.dispo;
        p.punti = c.punti;
        p.lordi = c.lordi;
        p.altezza = c.altezza;
        auto l = layout(ProfiloMappaWJ::Metri);
        const rpt::Document &d = esegui(*l, {p});
        EXPECT_EQ(rpt::texts(d, u"Field100"_s), QStringList{u"PT"_s}) << c.punti << "/" << c.lordi;
        EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), stampato(c.punti));
        EXPECT_EQ(rpt::texts(d, u"Field94"_s), QStringList{QString::fromLatin1(c.didascalia)});
        EXPECT_EQ(rpt::texts(d, u"TotDif100"_s), stampato(c.atteso))
            << c.punti << "/" << c.lordi << "/" << c.altezza;
    }
}

// The grade mark: a star where the norm grades the piece otherwise than
// stored, none where it agrees or where the norm gives no grade (a norm
// code the norms lack).
TEST_P(MappaWJTest, GradeMarkOnlyWhereTheNormGradesOtherwise)
{
    const struct {
        const char *dispo, *scelta, *attesa;
    } casi[] = {{"2400101", "2", "2*"}, {"2400101", "1", "1"}, {"2400104", "2", "2"}};
    for (const auto &c : casi) {
        WjPezza p = wjPezze().front();
        p.dispo = c.dispo;
        p.scelta = c.scelta;
        auto l = layout(ProfiloMappaWJ::Metri);
        EXPECT_EQ(rpt::texts(esegui(*l, {p}), u"KQ02_SCELTA"_s), QStringList{QString::fromLatin1(c.attesa)})
            << c.dispo << " " << c.scelta;
    }
}

// A selection without pieces still prints its page, with the page header
// and footer and no work-order header.
TEST_P(MappaWJTest, ASelectionWithoutPiecesPrintsTheBarePage)
{
    auto l = layout(ProfiloMappaWJ::Metri);
    const rpt::Document &d = esegui(*l, {});
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(rpt::texts(d, u"Field5"_s), QStringList{u"Stampa Mappatura Pezze"_s});
    EXPECT_EQ(rpt::texts(d, u"lblPage"_s), QStringList{u"Pagina"_s});
    EXPECT_TRUE(rpt::texts(d, u"Field58"_s).isEmpty());
    EXPECT_TRUE(rpt::texts(d, u"Field48"_s).isEmpty());
}

// The order's total allowance sums its active defects only, those of a
// scrap piece too; none active prints zero with one decimal, active ones
// none of which holds an allowance print none. The pieces are added one
// after the other to an order of their own.
TEST_P(MappaWJTest, OrderAllowanceOfEveryActiveDefectScrapIncluded)
{
    const struct {
        int prog;
        const char *stato;
        double bonifico;
        const char *totale;
        const char *dispo = "2400103";
    } casi[] = {{1, "N", 2, "0,0"}, {9001, "A", 3, "3,0"}, {9002, "N", 4, "3,0"}, {9003, "A", NAN, "3,0"},
                {1, "A", NAN, "", "2400104"}, {2, "N", 4, "", "2400104"}};
    for (const auto &c : casi) {
        WjPezza p = wjPezze().front();
        p.dispo = c.dispo;
        p.prog = c.prog;
        p.difetti = {{"AB", "M", 20, 21, 0, 10, c.bonifico, c.stato, {}}};
        inserisci({p});
        auto l = layout(ProfiloMappaWJ::Metri);
        EXPECT_EQ(rpt::texts(esegui(*l, {p}), u"TotaleBonificoDispo"_s),
                  *c.totale ? QStringList{QString::fromLatin1(c.totale)} : QStringList())
            << c.prog;
    }
}

// The order's measured metres sum the gross metres its pieces hold: an
// order none of whose pieces was measured has none to print, never 0,0.
TEST_P(MappaWJTest, MeasuredMetresOfAnOrderNoPieceMeasured)
{
    const struct {
        const char *nome;
        bool primoMai, secondoMai;
        double primo, secondo;
        QStringList mtril;
    } casi[] = {
        {"no piece measured", true, true, 0, 0, {}},
        {"one piece measured", false, true, 100, 0, {u"100,0"_s}},
        {"pieces measured at 0", false, false, 0, 0, {u"0,0"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2400104'"_s);
        std::vector<WjPezza> pezze(2, wjPezze().front());
        for (int i = 0; i < 2; ++i) {
            pezze[i].dispo = "2400104";
            pezze[i].prog = i + 1;
            pezze[i].difetti.clear();
            pezze[i].lordiMai = i == 0 ? c.primoMai : c.secondoMai;
            pezze[i].lordi = i == 0 ? c.primo : c.secondo;
        }
        inserisci(pezze);
        auto l = layout(ProfiloMappaWJ::Metri);
        EXPECT_EQ(rpt::texts(esegui(*l, pezze), u"MTRIL"_s), c.mtril);
    }
}

// The grey of a map's background: the first box drawn on it.
QColor wjSfondo(const rpt::Picture &p)
{
    for (const draw::Item &it : p.drawing())
        if (it.kind == draw::Item::Kind::Rect)
            return it.fill;
    return {};
}

// A leading alert mark of the comment sets the map's shade and is not
// printed; with "Stampa: Commento" unticked the comment is hidden and the
// map keeps the plain shade.
TEST_P(MappaWJTest, TheCommentsAlertMarkShadesTheMap)
{
    const struct {
        const char *commento;
        bool stampaNote;
        QStringList stampato;
        int grigio;
    } casi[] = {
        {"(!!!) Pezza rovinata", true, {u" Pezza rovinata"_s}, 160},
        {"(!) Pezza da rivedere", true, {u" Pezza da rivedere"_s}, 200},
        {"Pezza regolare", true, {u"Pezza regolare"_s}, 250},
        {"(!!!) Pezza rovinata", false, {}, 250},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.commento);
        WjPezza p = wjPezze().front();
        p.commento = c.commento;
        auto l = layout(ProfiloMappaWJ::Metri);
        if (!c.stampaNote) {
            // As the opener leaves the comment line when the box is clear.
            l->trySet(u"Field86"_s, u"Visible"_s, false);
            l->trySet(u"lblCodDescr"_s, u"Visible"_s, false);
        }
        const rpt::Document &d = esegui(*l, {p});
        EXPECT_EQ(rpt::texts(d, u"lblCodDescr"_s), c.stampato);
        EXPECT_EQ(wjSfondo(l->get<rpt::Picture>(u"Image1"_s)), QColor(c.grigio, c.grigio, c.grigio));
    }
}

// Counts, allowance and net metres of a piece, the width its map is drawn
// for and the weight caption, case by case.
TEST_P(MappaWJTest, PieceBlockCountsWidthAndWeight)
{
    const struct {
        const char *nome;
        std::vector<WjDifetto> difetti;
        double altezza;
        const char *ini;
        QStringList conteggi; // P, M, G, C, total
        const char *bonifico, *netti, *altPezza, *kg;
    } casi[] = {
        {"NoActiveDefects", {{"AB", "M", 20, 21, 0, 10, 3, "N", {}}}, 150, "", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         "0,0", "250,0", "150", "Kg.:"},
        {"SizeKCountsNowhere", {{"AB", "K", 20, 21, 0, 10, 1, "A", {}}}, 150, "",
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}, "1,0", "249,0", "150", "Kg.:"},
        {"SizeZInTheTotalOnly", {{"AB", "Z", 20, 21, 0, 10, 0, "A", {}}}, 150, "",
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s}, "0,0", "250,0", "150", "Kg.:"},
        // Sizes compare as their column does, without regard to case, in
        // the total as in the columns (as the other defect counts read it).
        {"LowerCaseSizes", {{"AB", "g", 20, 21, 0, 10, 0, "A", {}}, {"AB", "z", 30, 31, 0, 10, 0, "A", {}}}, 150, "",
         {u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"2"_s}, "0,0", "250,0", "150", "Kg.:"},
        // Active defects none of which holds an allowance have none to
        // total: no allowance of 0, and no net metres equal to the gross.
        {"ActiveDefectsHoldingNoAllowance", {{"AB", "M", 20, 21, 0, 10, NAN, "A", {}}}, 150, "",
         {u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}, "", "", "150", "Kg.:"},
        {"OneOfTwoHoldsAnAllowance",
         {{"AB", "M", 20, 21, 0, 10, NAN, "A", {}}, {"AB", "P", 30, 31, 0, 10, 2, "A", {}}}, 150, "",
         {u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"2"_s}, "2,0", "248,0", "150", "Kg.:"},
        {"NoMeasuredWidth", {}, 0, "", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}, "0,0", "250,0", "152", "Kg.:"},
        {"LowerCaseQvd", {}, 150, "[Zerirad]\r\nQvd=o\r\n", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}, "0,0",
         "250,0", "150", "Kg.:"},
    };
    int prog = 70;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"zerirad.ini"_s, c.ini);
        WjPezza p = wjPezze().front();
        p.prog = ++prog;
        p.altezza = c.altezza;
        p.difetti = c.difetti;
        inserisci({p});
        auto l = layout(ProfiloMappaWJ::Metri);
        const rpt::Document &d = esegui(*l, {p});
        QStringList conteggi;
        for (const char *n : {"lblTotDifP", "lblTotDifM", "lblTotDifG", "lblTotDifC", "lblTotDifTot"})
            conteggi << rpt::texts(d, QString::fromLatin1(n)).value(0);
        EXPECT_EQ(conteggi, c.conteggi);
        // An empty text prints nothing.
        const auto stampato = [](const char *t) { return *t ? QStringList{QString::fromLatin1(t)} : QStringList{}; };
        EXPECT_EQ(rpt::texts(d, u"TotaleBonificoPezza"_s), stampato(c.bonifico));
        EXPECT_EQ(rpt::texts(d, u"MetriNetti"_s), stampato(c.netti));
        EXPECT_EQ(l->text(u"AltPezza"_s), QString::fromLatin1(c.altPezza));
        EXPECT_EQ(rpt::texts(d, u"Field102"_s), QStringList{QString::fromLatin1(c.kg)});
        EXPECT_EQ(rpt::texts(d, u"KQ02_PESO_NETTO"_s), QStringList{u"41,50"_s});
    }
}

// Defect boxes of a map: the rectangles filled with the button face.
int wjScatole(const rpt::Picture &p)
{
    int n = 0;
    for (const draw::Item &it : p.drawing())
        n += it.kind == draw::Item::Kind::Rect && it.fill == QColor(240, 240, 240);
    return n;
}

TEST_P(MappaWJTest, BackDefectsOnTheLowerMapOnlyWhenMarkedR)
{
    const struct {
        DbValue retro;
        int fronte, dietro;
    } casi[] = {
        {DbValue(), 1, 0},       {DbValue(u""_s), 1, 0},  {DbValue(u"R"_s), 0, 1},
        // The mark compares as the column does, without regard to case: the
        // station lists an "r" defect on the back, and so does the map.
        {DbValue(u"r"_s), 0, 1}, {DbValue(u"X"_s), 1, 0},
    };
    int prog = 50;
    for (const auto &c : casi) {
        WjPezza p = wjPezze().front();
        p.prog = ++prog;
        p.difetti = {{"AB", "M", 20, 21, 0, 10, 0, "A", c.retro}};
        inserisci({p});
        auto l = layout(ProfiloMappaWJ::FronteRetro);
        esegui(*l, {p});
        // After the run the pictures hold the one piece's maps.
        EXPECT_EQ(wjScatole(l->get<rpt::Picture>(u"Image1"_s)), c.fronte) << NullInTesto(c.retro).toStdString();
        EXPECT_EQ(wjScatole(l->get<rpt::Picture>(u"Image3"_s)), c.dietro) << NullInTesto(c.retro).toStdString();
        // One legend for both faces.
        EXPECT_EQ(l->text(u"txtlegenda"_s), u"Legenda:   AB - abrasione;   "_s);
    }
}

TEST_P(MappaWJTest, AFailedReadStopsTheRunWithItsReason)
{
    // Each table the map reads: the defects, the defect table, the norms
    // (grade mark) and the comments spelt out under "Note:".
    for (const char *tabella : {"KQ03_DIFETTI", "KQ08_TABDIFETTI", "KQ11_NORME", "KQ15_COMMENTI"}) {
        SCOPED_TRACE(tabella);
        SetUp();
        esegui(u"DROP TABLE "_s + QLatin1String(tabella));
        auto l = layout(ProfiloMappaWJ::Metri);
        const rpt::RunResult r = l->run(wjRighe(wjPezze()));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.indexOf(u"Mappatura difetti"_s), -1) << r.error.toStdString();
        EXPECT_TRUE(l->document().pages.empty());
    }
    // A zerirad.ini that cannot be read is no workplace without settings:
    // the pieces would be named and laid out by a numbering it may not use.
    SetUp();
    for (const ProfiloMappaWJ profilo : {ProfiloMappaWJ::Metri, ProfiloMappaWJ::Commerciale, ProfiloMappaWJ::FronteRetro}) {
        SCOPED_TRACE(int(profilo));
        const QString ini = pathZeriradIni();
        QFile::remove(ini);
        ASSERT_TRUE(QDir().mkdir(ini));
        auto l = layout(profilo);
        const rpt::RunResult r = l->run(wjRighe(wjPezze()));
        QDir().rmdir(ini);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(u"zerirad.ini"_s)) << r.error.toStdString();
        EXPECT_TRUE(l->document().pages.empty());
    }
}

// A row that cannot be read, past rows that could: the map of the piece
// (or its legend) is not drawn from the rows read before it.
TEST_P(MappaWJTest, ARowThatCannotBeReadStopsTheRun)
{
    const struct {
        const char *tabella, *colonna, *condizione;
        bool testo;
    } casi[] = {
        {"KQ03_DIFETTI", "KQ03_DA_METRI", "KQ03_COD_PROG = 1 AND KQ03_DIMENSIONE = 'Z'", false},
        {"KQ03_DIFETTI", "KQ03_BONIFICO", "KQ03_COD_PROG = 2", false},
        {"KQ08_TABDIFETTI", "KQ08_DESC_DIF", "KQ08_COD_DIF_KQ03 = 'TBU'", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.tabella) + " " + c.condizione);
        for (const ProfiloMappaWJ profilo :
             {ProfiloMappaWJ::Metri, ProfiloMappaWJ::Commerciale, ProfiloMappaWJ::FronteRetro}) {
            SCOPED_TRACE(int(profilo));
            test::RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                                    QString::fromLatin1(c.condizione), c.testo);
            auto l = layout(profilo);
            const rpt::RunResult r = l->run(wjRighe(wjPezze()));
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.indexOf(u"Mappatura difetti"_s), -1) << r.error.toStdString();
            EXPECT_TRUE(l->document().pages.empty());
        }
    }
}

TEST_P(MappaWJTest, GlobalPieceNumberWhereTheWorkplaceUsesIt)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nIdPezza=generale\r\n");
    auto l = layout(ProfiloMappaWJ::Metri);
    const rpt::Document &d = esegui(*l);
    EXPECT_EQ(l->get<rpt::Field>(u"KQ02_COD_PROG"_s).dataField, u"KQ02_NUM_PEZZA"_s);
    EXPECT_EQ(rpt::texts(d, u"Field110"_s), (QStringList{u"701"_s, u"702"_s, u"704"_s}));
    EXPECT_TRUE(rpt::texts(d, u"Field104"_s).isEmpty());
    // The map and counts still follow the progressive.
    EXPECT_EQ(rpt::texts(d, u"lblTotDifTot"_s), (QStringList{u"5"_s, u"1"_s, u"37"_s}));
}

TEST_P(MappaWJTest, EnglishCaptionsOnEveryWorkOrderAndTheLegendInEnglish)
{
    auto l = layout(ProfiloMappaWJ::FronteRetro);
    l->trySet(u"lblLingua"_s, u"Caption"_s, u"2"_s);
    const rpt::Document &d = esegui(*l);
    // The title on every page.
    EXPECT_EQ(rpt::texts(d, u"Field5"_s), QStringList(qsizetype(d.pageCount()), u"Defect List 2"_s));
    EXPECT_EQ(rpt::texts(d, u"Field48"_s), (QStringList{u"Piece"_s, u"Piece"_s, u"Piece"_s}));
    EXPECT_EQ(rpt::texts(d, u"Label2"_s), (QStringList{u"Quality"_s, u"Quality"_s, u"Quality"_s}));
    // Not in the dictionary, or never translated.
    EXPECT_EQ(rpt::texts(d, u"Field77"_s), (QStringList{u"Mt.dic."_s, u"Mt.dic."_s, u"Mt.dic."_s}));
    EXPECT_EQ(rpt::texts(d, u"lverso1"_s).value(0), u"Fronte:"_s);
    EXPECT_EQ(rpt::texts(d, u"lblPage"_s).value(0), u"Pagina"_s);
    EXPECT_EQ(rpt::texts(d, u"txtlegenda"_s).value(0), u"Legend:   AB - abrasion;   BU - hole;   ZZ - ;   "_s);
    EXPECT_EQ(rpt::texts(d, u"lblCodDescr"_s).value(0), u" Loose selvedge  controllare"_s);
}

TEST_P(MappaWJTest, RepeatInPlaceOfTheWeightAndScrapPiecesDrawnFor140cm)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nQvd=O\r\n");
    WjPezza scarto = wjPezze().front();
    scarto.prog = 9001;
    scarto.scelta = "9";
    // Across half of the 140 cm the scrap is drawn for (not of its 150).
    scarto.difetti = {{"AB", "M", 20, 30, 0, 70, 0, "A", {}}};
    inserisci({scarto});
    auto l = layout(ProfiloMappaWJ::Metri);
    const rpt::Document &d = esegui(*l, {scarto});
    EXPECT_EQ(rpt::texts(d, u"Field102"_s), QStringList{u"Rap."_s});
    EXPECT_EQ(rpt::texts(d, u"KQ02_RAPPORTO"_s), QStringList{u"64,00"_s});
    EXPECT_TRUE(rpt::texts(d, u"KQ02_PESO_NETTO"_s).isEmpty());
    EXPECT_EQ(l->text(u"AltPezza"_s), u"140"_s);
    const rpt::Picture &mappa = l->get<rpt::Picture>(u"Image1"_s);
    ASSERT_EQ(wjScatole(mappa), 1);
    for (const draw::Item &it : mappa.drawing()) {
        if (it.kind == draw::Item::Kind::Rect && it.fill == QColor(240, 240, 240)) {
            EXPECT_EQ(it.box.height, 850);
        }
    }
    // Scrap grades 9 by rule: the stored 9 carries no mark.
    EXPECT_EQ(rpt::texts(d, u"KQ02_SCELTA"_s), QStringList{u"9"_s});
}

TZ_INSTANTIATE_DB_TEST(MappaWJTest);

TEST_P(MappaWJTest, CaptionsWholeInEveryLanguage)
{
    if (!test::facceDelleStampe())
        GTEST_SKIP() << "Wine's Tahoma is missing (package fonts-wine)";
    for (const ProfiloMappaWJ profilo : {ProfiloMappaWJ::Metri, ProfiloMappaWJ::Commerciale, ProfiloMappaWJ::FronteRetro})
        for (int lingua = 1; lingua <= 5; ++lingua) {
            auto l = layout(profilo);
            l->trySet(u"lblLingua"_s, u"Caption"_s, QString::number(lingua));
            const QStringList errori =
                test::testiCheNonStanno(u"profile %1 language %2"_s.arg(int(profilo)).arg(lingua), esegui(*l));
            EXPECT_EQ(errori, QStringList()) << errori.join(u"\n"_s).toStdString();
        }
}

} // namespace
