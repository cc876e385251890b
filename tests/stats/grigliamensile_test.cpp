// The matrix by month: its 33 columns, the personnel totals each column is
// computed with (months from the monthly cost run, four months and years
// their sums) and the older builder, on its own and on every engine.
#include "stats/grigliamensile.h"

#include "core/coreschema.h"
#include "core/globals.h"
#include "masterdata/masterdataarea.h"
#include "platform/db/contaistruzioni.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "support/golden.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

const char *const kMensileIntestazioni[33] = {
    "",         "TOT",      "",          "G",      "G a.p.",        "F",      "F a.p.", "M",     "M a.p.",
    "A",        "A a.p.",   "TOT 1 QM",  "TOT 1 QM  a.p.",          "M",      "M a.p.", "G",     "G a.p.",
    "L ",       "L a.p.",   "A",         "A a.p.", "TOT 2 QM",      "TOT 2 QM a.p.",    "S",     "S a.p.",
    "O",        "O a.p.",   "N",         "N a.p.", "D",             "D a.p.", "TOT 3 QM",          "TOT 3 QM a.p.",
};

QString mensilePeriodo(const ColonnaMensile &k)
{
    return k.dal.toString(u"dd/MM/yyyy"_s) + u"-"_s + k.al.toString(u"dd/MM/yyyy"_s);
}

TEST(GrigliaMensileColonne, HeadingsAndPeriodsOfALeapYear)
{
    const QVector<ColonnaMensile> k = colonneMensili(2028);
    ASSERT_EQ(k.size(), 33);
    const char *const periodi[33] = {
        "",
        "01/01/2028-31/12/2028", "01/01/2027-31/12/2027", "01/01/2028-31/01/2028", "01/01/2027-31/01/2027",
        "01/02/2028-29/02/2028", "01/02/2027-28/02/2027", "01/03/2028-31/03/2028", "01/03/2027-31/03/2027",
        "01/04/2028-30/04/2028", "01/04/2027-30/04/2027", "01/01/2028-30/04/2028", "01/01/2027-30/04/2027",
        "01/05/2028-31/05/2028", "01/05/2027-31/05/2027", "01/06/2028-30/06/2028", "01/06/2027-30/06/2027",
        "01/07/2028-31/07/2028", "01/07/2027-31/07/2027", "01/08/2028-31/08/2028", "01/08/2027-31/08/2027",
        "01/05/2028-31/08/2028", "01/05/2027-31/08/2027", "01/09/2028-30/09/2028", "01/09/2027-30/09/2027",
        "01/10/2028-31/10/2028", "01/10/2027-31/10/2027", "01/11/2028-30/11/2028", "01/11/2027-30/11/2027",
        "01/12/2028-31/12/2028", "01/12/2027-31/12/2027", "01/09/2028-31/12/2028", "01/09/2027-31/12/2027",
    };
    for (int c = 0; c < 33; ++c) {
        EXPECT_EQ(k[c].colonna, c);
        EXPECT_EQ(k[c].intestazione, QString::fromLatin1(kMensileIntestazioni[c])) << c;
        if (c > 0) {
            EXPECT_EQ(mensilePeriodo(k[c]), QString::fromLatin1(periodi[c])) << c;
        }
        EXPECT_EQ(k[c].annoPrecedente, c == 2 || (c >= 3 && c % 2 == 0)) << c;
        const bool larga = c == 1 || c == 11 || c == 12 || c == 21 || c == 22 || c == 31 || c == 32;
        EXPECT_EQ(k[c].larga, larga) << c;
        const TipoColonnaMensile tipo = c == 0 ? TipoColonnaMensile::Titoli
                                        : c <= 2 ? TipoColonnaMensile::Anno
                                        : larga  ? TipoColonnaMensile::Quadrimestre
                                                 : TipoColonnaMensile::Mese;
        EXPECT_EQ(k[c].tipo, tipo) << c;
    }
}

TEST(GrigliaMensileColonne, FebruaryOfTheYearsAround)
{
    const struct {
        int anno;
        int febbraio, febbraioAP;
    } casi[] = {{2028, 29, 28}, {2029, 28, 29}, {2027, 28, 28}, {2100, 28, 28}, {2001, 28, 29}};
    for (const auto &c : casi) {
        const QVector<ColonnaMensile> k = colonneMensili(c.anno);
        EXPECT_EQ(k[5].al, QDate(c.anno, 2, c.febbraio)) << c.anno;
        EXPECT_EQ(k[6].al, QDate(c.anno - 1, 2, c.febbraioAP)) << c.anno;
    }
}

// What the calculator found at each call.
struct ChiamataColonna {
    int colonna;
    CampiMatriceBI campi;
    TotaliCosto totali;
};

struct ChiamataCosto {
    QString ingresso;
    QDate dal, al;
};

// A builder whose monthly cost gives month m of this year m thousand
// minutes, m hundred and a quarter in personnel cost and twice that as
// total; the year before adds one minute, nothing else differs.
class GrigliaMensileFinta : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.anno = 2028;
        g.impostaCosto([this](const ProfiloCosto &p, QDate dal, QDate al, QString *errore)
                           -> std::optional<TotaliCosto> {
            costi.push_back({p.puntoIngresso, dal, al});
            if (dal == fallisceCosto) {
                *errore = u"lettura non riuscita (timbrature)"_s;
                return std::nullopt;
            }
            if (dal == vuoto)
                return TotaliCosto{};
            if (enormi) // each month within what an amount holds, four of them beyond
                return TotaliCosto{u"480"_s, u"800.000.000.000.000,00"_s, u"800.000.000.000.000,00"_s};
            const int m = dal.month();
            const bool ap = dal.year() != g.anno;
            return TotaliCosto{testoMinuti(Amount(m * 1000 + (ap ? 1 : 0))),
                               u"%1,25"_s.arg(m * 100), u"%1,50"_s.arg(m * 200)};
        });
        g.impostaColonna([this](MatriceBI &m, int colonna, QString *errore) {
            colonne.push_back({colonna, m.campi, m.totali});
            if (colonna == fallisceColonna) {
                *errore = u"lettura non riuscita (metri)"_s;
                return false;
            }
            m.griglia.scrivi(1, colonna, u"c%1"_s.arg(colonna));
            return true;
        });
    }
    const ChiamataColonna *colonna(int c) const
    {
        for (const auto &k : colonne)
            if (k.colonna == c)
                return &k;
        return nullptr;
    }

    GrigliaMensile g;
    std::vector<ChiamataCosto> costi;
    std::vector<ChiamataColonna> colonne;
    QDate fallisceCosto, vuoto;
    int fallisceColonna = -1;
    bool enormi = false;
};

TEST_F(GrigliaMensileFinta, MonthsFourMonthsAndYears)
{
    g.matrice.campi = {u"03/03/2020"_s, u"04/04/2020"_s, u"1001"_s, u"ART1"_s, u"OP1"_s, u"2.5"_s, u"10"_s, u"20"_s};
    QString errore;
    ASSERT_TRUE(g.calcola(&errore)) << qPrintable(errore);

    // Columns 3 to 32 left to right, then the two years.
    ASSERT_EQ(colonne.size(), 32u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(colonne[i].colonna, i + 3);
    EXPECT_EQ(colonne[30].colonna, 1);
    EXPECT_EQ(colonne[31].colonna, 2);

    // 24 monthly runs: this year's file for this year, last year's for the year before.
    ASSERT_EQ(costi.size(), 24u);
    const QVector<ColonnaMensile> k = colonneMensili(2028);
    int n = 0;
    for (int c = 3; c <= 32; ++c) {
        if (k[c].tipo != TipoColonnaMensile::Mese)
            continue;
        EXPECT_EQ(costi[n].dal, k[c].dal) << c;
        EXPECT_EQ(costi[n].al, k[c].al) << c;
        EXPECT_EQ(costi[n].ingresso, k[c].annoPrecedente ? u"CalcolaCostoPersoStoricoAP"_s
                                                         : u"CalcolaCostoPersoStorico"_s)
            << c;
        ++n;
    }

    // Every call saw its own period, every price, and the filters as they stood.
    for (const auto &ch : colonne) {
        EXPECT_EQ(ch.campi.daData, k[ch.colonna].dal.toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(ch.campi.aData, k[ch.colonna].al.toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(ch.campi.prezzo, u"-1"_s);
        EXPECT_EQ(ch.campi.cliente, u"1001"_s);
        EXPECT_EQ(ch.campi.articolo, u"ART1"_s);
        EXPECT_EQ(ch.campi.operatore, u"OP1"_s);
        EXPECT_EQ(ch.campi.mtDa, u"10"_s);
        EXPECT_EQ(ch.campi.mtA, u"20"_s);
    }

    // Month columns: the boxes as the monthly run wrote them.
    EXPECT_EQ(colonna(3)->totali.tottempo, u"1.000"_s);
    EXPECT_EQ(colonna(4)->totali.tottempo, u"1.001"_s);
    EXPECT_EQ(colonna(29)->totali.totcosti, u"1200,25"_s);
    // Four months and years: the sums, "###,##0.00"; each four months starts again.
    const struct {
        int colonna;
        const char *tempo, *costi, *costitot;
    } somme[] = {
        {11, "10.000,00", "1.001,00", "2.002,00"},  {12, "10.004,00", "1.001,00", "2.002,00"},
        {21, "26.000,00", "2.601,00", "5.202,00"},  {22, "26.004,00", "2.601,00", "5.202,00"},
        {31, "42.000,00", "4.201,00", "8.402,00"},  {32, "42.004,00", "4.201,00", "8.402,00"},
        {1, "78.000,00", "7.803,00", "15.606,00"},  {2, "78.012,00", "7.803,00", "15.606,00"},
    };
    for (const auto &s : somme) {
        const TotaliCosto &t = colonna(s.colonna)->totali;
        EXPECT_EQ(t.tottempo, QString::fromLatin1(s.tempo)) << s.colonna;
        EXPECT_EQ(t.totcosti, QString::fromLatin1(s.costi)) << s.colonna;
        EXPECT_EQ(t.totcostitot, QString::fromLatin1(s.costitot)) << s.colonna;
        EXPECT_EQ(g.totaliColonne()[s.colonna].tottempo, t.tottempo);
    }

    // After the run: the whole year before, its sums, every price.
    EXPECT_EQ(g.matrice.campi.daData, u"01/01/2027"_s);
    EXPECT_EQ(g.matrice.campi.aData, u"31/12/2027"_s);
    EXPECT_EQ(g.matrice.campi.prezzo, u"-1"_s);
    EXPECT_EQ(g.matrice.totali.tottempo, u"78.012,00"_s);
    EXPECT_EQ(g.matrice.totali.totcostitot, u"15.606,00"_s);
    ASSERT_EQ(g.matrice.griglia.colonne(), 33);
    for (int c = 1; c < 33; ++c)
        EXPECT_EQ(g.matrice.griglia.testo(0, c), QString::fromLatin1(kMensileIntestazioni[c])) << c;
}

TEST_F(GrigliaMensileFinta, AMonthWithoutFiguresCountsAsZero)
{
    vuoto = QDate(2028, 2, 1);
    ASSERT_TRUE(g.calcola(nullptr));
    EXPECT_EQ(colonna(5)->totali.tottempo, QString());
    EXPECT_EQ(colonna(11)->totali.tottempo, u"8.000,00"_s);
    EXPECT_EQ(colonna(1)->totali.totcosti, u"7.602,75"_s);
}

TEST_F(GrigliaMensileFinta, ASecondRunStartsFromEmptyColumns)
{
    GrigliaMatriceBI &m = g.matrice.griglia;
    m.impostaColonne(33);
    for (int c = 1; c < 33; ++c)
        m.scrivi(2, c, u"vecchio"_s);
    ASSERT_TRUE(g.calcola(nullptr));
    // Column 1 is recomputed last; the others were emptied first.
    EXPECT_EQ(m.testo(2, 1), u"vecchio"_s);
    for (int c = 2; c < 33; ++c) {
        EXPECT_EQ(m.testo(2, c), QString()) << c;
        EXPECT_EQ(m.testo(1, c), u"c%1"_s.arg(c)) << c;
    }
    colonne.clear();
    costi.clear();
    ASSERT_TRUE(g.calcola(nullptr));
    EXPECT_EQ(colonna(1)->totali.tottempo, u"78.000,00"_s); // the sums start again from zero
    EXPECT_EQ(costi.size(), 24u);
}

TEST_F(GrigliaMensileFinta, AFailureStopsTheRunAndKeepsTheMatrix)
{
    const struct {
        QDate costo;
        int colonna;
        const char *messaggio;
        size_t chiamateColonna;
        bool enormi = false;
    } casi[] = {
        {QDate(2027, 3, 1), -1, "colonna 8 (01/03/2027 - 31/03/2027): lettura non riuscita (timbrature)", 5},
        {QDate(), 12, "colonna 12 (01/01/2027 - 30/04/2027): lettura non riuscita (metri)", 10},
        {QDate(), 2, "colonna 2 (01/01/2027 - 31/12/2027): lettura non riuscita (metri)", 32},
        // Four months' costs summed beyond what an amount holds: the total
        // would show the range's end as the cost of the four months.
        {QDate(), -1, "colonna 11 (01/01/2028 - 30/04/2028): la somma dei mesi è troppo grande per essere calcolata",
         8, true},
    };
    for (const auto &c : casi) {
        g.matrice = MatriceBI(ProfiloMatrice::Mensile);
        g.matrice.griglia.scrivi(1, 1, u"prima"_s);
        g.matrice.campi.daData = u"01/01/2000"_s;
        g.matrice.totali = {u"1"_s, u"2"_s, u"3"_s};
        colonne.clear();
        fallisceCosto = c.costo;
        fallisceColonna = c.colonna;
        enormi = c.enormi;
        ScriptedPromptService prompt;
        QString errore;
        EXPECT_FALSE(g.calcola(&errore));
        EXPECT_TRUE(errore.endsWith(QString::fromUtf8(c.messaggio))) << qPrintable(errore);
        EXPECT_EQ(colonne.size(), c.chiamateColonna);
        EXPECT_EQ(g.matrice.griglia.colonne(), 2);
        EXPECT_EQ(g.matrice.griglia.testo(1, 1), u"prima"_s);
        EXPECT_EQ(g.matrice.campi.daData, u"01/01/2000"_s);
        EXPECT_EQ(g.matrice.totali.totcostitot, u"3"_s);
        EXPECT_TRUE(g.totaliColonne().isEmpty());
        EXPECT_TRUE(prompt.messages().isEmpty()); // the caller says it, once
    }
}

TEST_F(GrigliaMensileFinta, TheOlderBuilderNoticeThenThisYearsFileEverywhere)
{
    ScriptedPromptService prompt;
    int avvisiAlPrimoCosto = -1;
    g.inizioLavoro = [&] { avvisiAlPrimoCosto = int(prompt.shown.size()); };
    ASSERT_TRUE(g.CalcolaGrigliaBIOLD(nullptr));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, avvisoGrigliaBIOLD());
    EXPECT_EQ(prompt.shown[0].text, u"anno precedente da storicizzare creando un tarno parallelo che non deve "
                                    "cambiare se si cambiano i costi"_s);
    EXPECT_EQ(prompt.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(prompt.shown[0].icon, Icon::None);
    EXPECT_TRUE(prompt.shown[0].title.isEmpty());
    EXPECT_EQ(avvisiAlPrimoCosto, 1); // the build starts once the notice is closed
    ASSERT_EQ(costi.size(), 24u);
    for (const auto &c : costi)
        EXPECT_EQ(c.ingresso, u"CalcolaCostoPersoStorico"_s);
    EXPECT_EQ(colonne.size(), 32u);
    EXPECT_EQ(colonna(2)->totali.tottempo, u"78.012,00"_s);
}

// ---- On the engines ---------------------------------------------------------

void mensileAree()
{
    registerCoreArea();
    registerQualityArea();
    registerMasterdataArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
}

// One operator of department 1 clocking 480 minutes on a Wednesday of
// January 2025 and of January 2024, at half a unit a minute; one planned
// day in January 2024; the cost files value a planned day 100 this year
// and 10 the year before. Pieces of three customers in January (one an
// unworked return) and one in February.
class GrigliaMensileDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&mensileAree);
        m_cartella = globals().CartellaBI;
        globals().CartellaBI = m_folder->path();
        m_folder->write(u"qzbi.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=100\r\n");
        m_folder->write(u"qzbiAP.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=10\r\n");
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_REPARTO, KQ06_BADGE, KQ06_COSTO1, "
             "KQ06_COSTO2, KQ06_COSTO3, KQ06_COSTO5) VALUES ('A1', '1', '00001', ?, ?, ?, 0)"_s,
             {*Amount::fromDecimalString(u"0.5"), Amount(1), Amount(1)});
        for (const QDate d : {QDate(2025, 1, 8), QDate(2024, 1, 10)})
            exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480)"_s,
                 {DbValue(d)});
        exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDate(2024, 1, 10))});
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO) VALUES "
             "('25000001', '1001', 'ART1'), ('25000002', '1005', 'ART2'), ('25000003', '1009', 'ART1')"_s);
        const struct {
            const char *dispo;
            int prog, metri, giorno;
            const char *operatore;
        } pezze[] = {
            {"25000001", 1, 100, 8, "A1"}, {"25000002", 1, 150, 9, "B2"}, {"25000002", 2, 20, 9, ""},
            {"25000003", 8500, 900, 9, "A1"}, {"25000003", 9001, 30, 31, "A1"}, {"25000003", 1, 500, 1, "C3"},
        };
        for (const auto &p : pezze)
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06) VALUES (?, ?, ?, ?, ?)"_s,
                 {QString::fromLatin1(p.dispo), p.prog, p.metri,
                  DbValue(QDate(2025, p.giorno == 1 ? 2 : 1, p.giorno)), QString::fromLatin1(p.operatore)});
    }
    void TearDown() override
    {
        globals().CartellaBI = m_cartella;
        DbTest::TearDown();
    }
    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }
    // A run on the real monthly cost; the columns only record their totals.
    QVector<TotaliCosto> esegui(bool vecchio)
    {
        GrigliaMensile g(conn());
        g.anno = 2025;
        g.impostaColonna([](MatriceBI &, int, QString *) { return true; });
        ScriptedPromptService prompt;
        QString errore;
        const bool ok = vecchio ? g.CalcolaGrigliaBIOLD(&errore) : g.calcola(&errore);
        EXPECT_TRUE(ok) << qPrintable(errore);
        return g.totaliColonne();
    }
    QString m_cartella;
};

TEST_P(GrigliaMensileDb, MonthsPricedByTheirYearsCostFile)
{
    const QVector<TotaliCosto> t = esegui(false);
    ASSERT_EQ(t.size(), 33);
    const struct {
        int colonna;
        const char *tempo, *costi, *costitot;
    } attesi[] = {
        {3, "480", "240,00", "240,00"},         {4, "480", "240,00", "250,00"},
        {5, "0", "0,00", "0,00"},               {11, "480,00", "240,00", "240,00"},
        {12, "480,00", "240,00", "250,00"},     {22, "0,00", "0,00", "0,00"},
        {1, "480,00", "240,00", "240,00"},      {2, "480,00", "240,00", "250,00"},
    };
    for (const auto &a : attesi) {
        EXPECT_EQ(t[a.colonna].tottempo, QString::fromLatin1(a.tempo)) << a.colonna;
        EXPECT_EQ(t[a.colonna].totcosti, QString::fromLatin1(a.costi)) << a.colonna;
        EXPECT_EQ(t[a.colonna].totcostitot, QString::fromLatin1(a.costitot)) << a.colonna;
    }
}

// The older builder values the year before with this year's file: only the
// total cost of the year before's columns differs, and never last year's file.
TEST_P(GrigliaMensileDb, OlderBuilderWithDifferingCostFiles)
{
    const QVector<TotaliCosto> nuovo = esegui(false);
    m_folder->write(u"qzbiAP.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=99999\r\n");
    const QVector<TotaliCosto> vecchio = esegui(true);
    ASSERT_EQ(vecchio.size(), 33);
    for (int c = 1; c < 33; ++c) {
        const bool annoPrima = c == 2 || (c >= 3 && c % 2 == 0);
        EXPECT_EQ(vecchio[c].tottempo, nuovo[c].tottempo) << c;
        EXPECT_EQ(vecchio[c].totcosti, nuovo[c].totcosti) << c;
        if (!annoPrima) {
            EXPECT_EQ(vecchio[c].totcostitot, nuovo[c].totcostitot) << c;
        }
    }
    EXPECT_EQ(vecchio[4].totcostitot, u"340,00"_s);
    EXPECT_EQ(vecchio[12].totcostitot, u"340,00"_s);
    EXPECT_EQ(vecchio[2].totcostitot, u"340,00"_s);
    EXPECT_EQ(nuovo[2].totcostitot, u"250,00"_s);

    // With both files alike the two builders agree everywhere.
    m_folder->write(u"qzbiAP.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=100\r\n");
    const QVector<TotaliCosto> uguale = esegui(false);
    for (int c = 1; c < 33; ++c)
        EXPECT_EQ(uguale[c].totcostitot, vecchio[c].totcostitot) << c;
}

// Another workstation saving a cost file while a run goes on: the run
// prices every month with the file as it found it, the next run with the
// new one.
TEST_P(GrigliaMensileDb, ACostFileSavedDuringTheRunChangesNoMonthOfIt)
{
    exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDate(2024, 2, 14))});
    GrigliaMensile g(conn());
    g.anno = 2025;
    g.impostaColonna([this](MatriceBI &, int colonna, QString *) {
        if (colonna == 4) // January of the year before priced, February not yet
            m_folder->write(u"qzbiAP.ini"_s, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=99999\r\n");
        return true;
    });
    ScriptedPromptService prompt;
    QString errore;
    ASSERT_TRUE(g.calcola(&errore)) << qPrintable(errore);
    EXPECT_EQ(g.totaliColonne()[4].totcostitot, u"250,00"_s);
    EXPECT_EQ(g.totaliColonne()[6].totcostitot, u"10,00"_s);
    EXPECT_EQ(g.totaliColonne()[12].totcostitot, u"260,00"_s);
    ASSERT_TRUE(g.calcola(&errore)) << qPrintable(errore);
    EXPECT_EQ(g.totaliColonne()[6].totcostitot, u"99.999,00"_s);
}

TEST_P(GrigliaMensileDb, AFailedMonthlyRunStopsTheBuild)
{
    exec(u"DROP TABLE KQ24_CTIME"_s);
    GrigliaMensile g(conn());
    g.anno = 2025;
    int colonne = 0;
    g.impostaColonna([&](MatriceBI &, int, QString *) { return ++colonne > 0; });
    QString errore;
    EXPECT_FALSE(g.calcola(&errore));
    EXPECT_TRUE(errore.contains(u"colonna 3"_s)) << qPrintable(errore);
    EXPECT_TRUE(errore.contains(u"timbrature"_s)) << qPrintable(errore);
    EXPECT_EQ(colonne, 0);
    EXPECT_EQ(g.matrice.griglia.colonne(), 2);
}

// The whole road on the one calculator: each column its own period, the
// filters on every column, the four months and the year over their months.
// The run colours nothing, though the thresholds file has a row.
TEST_P(GrigliaMensileDb, RunOnTheMatrixCalculator)
{
    m_folder->write(u"ParamBI.ini"_s, "[10]\r\nRosso=1\r\nVerde=2\r\n");
    const struct {
        const char *cliente;
        int colonna;
        const char *metri;
    } casi[] = {
        {"", 3, "300,00"},     {"", 5, "500,00"},     {"", 11, "800,00"}, {"", 1, "800,00"}, {"", 2, "0,00"},
        {"", 4, "0,00"},       {"1005", 3, "170,00"}, {"1005", 5, "0,00"}, {"1005", 1, "170,00"},
    };
    QString cliente = u"-"_s;
    GrigliaMensile g(conn());
    for (const auto &c : casi) {
        if (cliente != QString::fromLatin1(c.cliente)) {
            cliente = QString::fromLatin1(c.cliente);
            g = GrigliaMensile(conn());
            g.anno = 2025;
            g.matrice.campi.cliente = cliente;
            QString errore;
            ASSERT_TRUE(g.calcola(&errore)) << qPrintable(errore);
            ASSERT_EQ(g.matrice.griglia.righe(), 45);
            EXPECT_EQ(g.matrice.griglia.testo(0, 17), u"L "_s);
            EXPECT_EQ(g.matrice.griglia.testo(39, 3), u"0,50000"_s); // 240 / 480 a paid minute
            for (int r = 1; r < g.matrice.griglia.righe(); ++r)
                for (int col = 1; col < g.matrice.griglia.colonne(); ++col)
                    EXPECT_EQ(g.matrice.griglia.colore(r, col), std::nullopt) << r << " " << col;
        }
        EXPECT_EQ(g.matrice.griglia.testo(10, c.colonna), QString::fromLatin1(c.metri))
            << c.cliente << " colonna " << c.colonna;
    }
}

// A customer box that holds no customer number, or a load-metre box that
// holds no number, stops the run with its message before any column is
// computed: read as 0 it would fill every column with the whole company's
// figures under the customer or the bound typed.
TEST_P(GrigliaMensileDb, ABoxThatIsNoNumberStopsTheRun)
{
    const char *nonCliente = "Il cliente inserito non è un codice cliente";
    const struct {
        const char *cliente;
        const char *metri; // column 3; none: refused
        const char *rifiuto;
        const char *mtA = "";
    } casi[] = {{"abc", nullptr, nonCliente},   {"1OO5", nullptr, nonCliente}, {"1005,5", nullptr, nonCliente},
                {"-1005", nullptr, nonCliente}, {" 1005 ", "170,00", ""},     {"0", "300,00", ""},
                {"0", nullptr, "Il valore del campo \"a mt\" non è un numero valido", "mille"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.cliente << " / " << c.mtA);
        GrigliaMensile g(conn());
        g.anno = 2025;
        int costi = 0;
        g.impostaCosto([&costi](const ProfiloCosto &, QDate, QDate, QString *) -> std::optional<TotaliCosto> {
            ++costi;
            return TotaliCosto{u"480"_s, u"240,00"_s, u"250,00"_s};
        });
        g.matrice.campi.cliente = QString::fromLatin1(c.cliente);
        g.matrice.campi.mtA = QString::fromLatin1(c.mtA);
        QString errore;
        const bool ok = g.calcola(&errore);
        EXPECT_EQ(ok, c.metri != nullptr) << qPrintable(errore);
        if (c.metri) {
            EXPECT_EQ(g.matrice.griglia.testo(10, 3), QString::fromLatin1(c.metri));
        } else {
            EXPECT_EQ(errore, QString::fromUtf8(c.rifiuto));
            EXPECT_EQ(costi, 0); // no month priced for nothing
            EXPECT_EQ(g.matrice.griglia.colonne(), 2);
            EXPECT_EQ(g.matrice.campi.cliente, QString::fromLatin1(c.cliente));
        }
    }
}

// The whole matrix of a run, on the real monthly cost and calculator: every
// cell as the grid holds it, the same on every engine.
TEST_P(GrigliaMensileDb, TheWholeMatrixOfARun)
{
    GrigliaMensile g(conn());
    g.anno = 2025;
    QString errore;
    ASSERT_TRUE(g.calcola(&errore)) << qPrintable(errore);
    QString dump;
    for (int r = 0; r < g.matrice.griglia.righe(); ++r) {
        QStringList celle;
        for (int c = 0; c < g.matrice.griglia.colonne(); ++c)
            celle << g.matrice.griglia.testo(r, c);
        dump += celle.join(u'|') + u'\n';
    }
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"stats"_s, u"mensile_griglia.txt"_s), dump));
}

// The month columns on the calculator alone: the first `n` columns of the
// run, each its own period, read together when `insieme`; the statements
// the run took in `istruzioni`.
GrigliaMatriceBI mensileColonne(const QString &conn, int n, bool insieme, const CampiMatriceBI &campi,
                                ChiaveMatrice chiave, uint64_t *istruzioni)
{
    const QVector<ColonnaMensile> k = colonneMensili(2025);
    MatriceBI m(ProfiloMatrice::Mensile, conn);
    m.campi = campi;
    m.chiave = chiave;
    m.griglia.impostaColonne(n + 1);
    QList<PeriodoStatistica> periodi;
    for (int c = 1; c <= n; ++c)
        periodi << PeriodoStatistica{k[c].dal, k[c].al};
    if (insieme)
        m.preparaInsieme(periodi);
    const uint64_t prima = istruzioniEseguite();
    for (int c = 1; c <= n; ++c) {
        m.impostaPeriodoColonna({k[c].dal, k[c].al, {u"480"_s, u"240,00"_s, u"250,00"_s}, {}});
        QString errore;
        EXPECT_TRUE(m.CalcolaColonnaBI(c, &errore)) << qPrintable(errore);
    }
    *istruzioni = istruzioniEseguite() - prima;
    return m.griglia;
}

// A read of the columns' figures that fails stops the build at its first
// column, naming the step; the matrix stays as it was.
TEST_P(GrigliaMensileDb, AFailedReadOfTheColumnsStopsTheBuild)
{
    const struct {
        const char *tabella, *passo;
    } casi[] = {{"KQ25_PIANIFICA", "giorni previsti"}, {"KQ03_DIFETTI", "difetti"}};
    for (const auto &c : casi) {
        exec(u"DROP TABLE "_s + QString::fromLatin1(c.tabella));
        GrigliaMensile g(conn());
        g.anno = 2025;
        g.impostaCosto([](const ProfiloCosto &, QDate, QDate, QString *) -> std::optional<TotaliCosto> {
            return TotaliCosto{u"480"_s, u"240,00"_s, u"250,00"_s};
        });
        QString errore;
        EXPECT_FALSE(g.calcola(&errore));
        EXPECT_TRUE(errore.contains(u"colonna 3 "_s)) << qPrintable(errore);
        EXPECT_TRUE(errore.contains(QString::fromLatin1(c.passo))) << qPrintable(errore);
        EXPECT_EQ(g.matrice.griglia.colonne(), 2);
        EXPECT_TRUE(g.totaliColonne().isEmpty());
    }
}

// A cost file that is there and cannot be read (here a folder of its name)
// stops the build at the first column that needs it, naming it: read as a
// file with no items, it would leave every cost item out of the totals and
// the cost rows, and the value added would show them as earned.
TEST_P(GrigliaMensileDb, ACostFileThatCannotBeReadStopsTheBuild)
{
    const struct {
        const char *file;
        bool costiVeri; // the monthly cost runs, or totals handed in
        const char *colonna, *passo;
    } casi[] = {
        {"qzbiAP.ini", true, "colonna 4 ", "qzbiAP.ini"},
        {"qzbi.ini", true, "colonna 3 ", "qzbi.ini"},
        {"qzbi.ini", false, "colonna 3 ", "file dei costi"},
    };
    for (const auto &c : casi) {
        const QString file = QString::fromLatin1(c.file);
        QFile::remove(m_folder->file(file));
        ASSERT_TRUE(QDir().mkpath(m_folder->file(file)));
        GrigliaMensile g(conn());
        g.anno = 2025;
        if (!c.costiVeri)
            g.impostaCosto([](const ProfiloCosto &, QDate, QDate, QString *) -> std::optional<TotaliCosto> {
                return TotaliCosto{u"480"_s, u"240,00"_s, u"250,00"_s};
            });
        QString errore;
        EXPECT_FALSE(g.calcola(&errore)) << c.file;
        EXPECT_TRUE(errore.contains(QString::fromLatin1(c.colonna))) << qPrintable(errore);
        EXPECT_TRUE(errore.contains(QString::fromLatin1(c.passo))) << qPrintable(errore);
        EXPECT_EQ(g.matrice.griglia.colonne(), 2);
        ASSERT_TRUE(QDir(m_folder->file(file)).removeRecursively());
        m_folder->write(file, "[110]\r\nDescrizione=Affitto\r\nUM=GG\r\nVALUNI=100\r\n");
    }
}

// Read together, the columns show what each shows on its own, and the
// statements stay as many whatever the number of columns.
TEST_P(GrigliaMensileDb, ColumnsReadTogetherInStatementsThatDoNotGrow)
{
    CampiMatriceBI cliente;
    cliente.cliente = u"1005"_s;
    CampiMatriceBI operatore;
    operatore.operatore = u"A1"_s;
    const struct {
        const char *caso;
        CampiMatriceBI campi;
        ChiaveMatrice chiave;
    } casi[] = {
        {"tutto", {}, ChiaveMatrice::Cliente},
        {"cliente", cliente, ChiaveMatrice::Cliente},
        {"operatore sull'orologio", operatore, ChiaveMatrice::Operatore},
    };
    for (const auto &c : casi) {
        uint64_t soli = 0, insieme = 0, pocheColonne = 0;
        const GrigliaMatriceBI attesa = mensileColonne(conn(), 32, false, c.campi, c.chiave, &soli);
        const GrigliaMatriceBI g = mensileColonne(conn(), 32, true, c.campi, c.chiave, &insieme);
        for (int r = 1; r < attesa.righe(); ++r)
            for (int col = 1; col <= 32; ++col)
                EXPECT_EQ(g.testo(r, col), attesa.testo(r, col)) << c.caso << " riga " << r << " colonna " << col;
        mensileColonne(conn(), 3, true, c.campi, c.chiave, &pocheColonne);
        EXPECT_EQ(insieme, pocheColonne) << c.caso;
        EXPECT_LT(insieme, soli) << c.caso;
    }
}

TZ_INSTANTIATE_DB_TEST(GrigliaMensileDb);

} // namespace
