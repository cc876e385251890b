// The reduced and the month matrix on every engine: the reduced one against
// the full one on the same pieces, the month one's own rows and periods, and
// the colouring of both.
#include "stats/colonnabi.h"
#include "stats/costopersonale.h"

#include "core/convert.h"
#include "core/parametri.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "printing/printingarea.h"
#include "quality/qualityarea.h"
#include "stats/statsarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"
#include "core/coreschema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;

void profiliBIAree()
{
    registerCoreArea();
    registerQualityArea();
    registerWorkordersArea();
    registerPrintingArea();
    registerStatsArea();
}

const QByteArray kProfiliQzbi = "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=0,5\r\n[110]\r\nVALUNI=10\r\n"
                                "[510]\r\nVALUNI=0,01\r\n[530]\r\nVALUNI=0,5\r\n[550]\r\nVALUNI=1\r\n";

// Two work orders of two customers in March 2026, three counted pieces (an
// unworked return and a piece of department 999 beside them), three planned
// days in March and one in April.
class ProfiliBIDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&profiliBIAree);
        QDir().mkpath(m_folder->file(u"bi"_s));
        globals().CartellaBI = m_folder->file(u"bi"_s);
        m_folder->write(u"bi/qzbi.ini"_s, kProfiliQzbi);
        exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_reparto, KQ06_BADGE) VALUES "
             "('OP1', '1', '00001'), ('OP2', '10', '00002'), ('OP9', '999', '00009')"_s);
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
             "('26000001', 1001, 'ART1', 2), ('26000002', 1005, 'ART2', 3)"_s);
        struct {
            const char *dispo;
            int prog, metri;
            const char *operatore;
            int giorno, lav, net, numero;
        } pezze[] = {{"26000001", 1, 100, "OP1", 2, 3000, 1800, 1}, {"26000001", 2, 50, "OP2", 3, 600, 300, 2},
                     {"26000002", 1, 80, "OP1", 3, 1800, 1200, 3}, {"26000001", 8500, 40, "OP1", 4, 600, 600, 4},
                     {"26000002", 2, 200, "OP9", 5, 600, 600, 5}};
        for (const auto &p : pezze)
            pezza(p.dispo, p.prog, p.metri, p.operatore, QDate(2026, 3, p.giorno), p.lav, p.net, p.numero);
        for (const auto &[dispo, prog, dim] : {std::tuple{"26000001", 1, "P"}, {"26000001", 1, "M"},
                                               {"26000001", 1, "K"}, {"26000002", 1, "G"}})
            exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
                 "VALUES (?, ?, ?, 'AB1')"_s,
                 {QString::fromLatin1(dispo), prog, QString::fromLatin1(dim)});
        for (const QDate &g : {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 4), QDate(2026, 4, 1)})
            exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {DbValue(QDateTime(g, QTime()))});
    }

    void exec(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << qPrintable(q.lastError()) << "\n" << qPrintable(sql);
    }
    void pezza(const char *dispo, int prog, int metri, const char *operatore, QDate giorno, int lav, int net,
               int numero)
    {
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {QString::fromLatin1(dispo), prog, metri, DbValue(QDateTime(giorno, QTime())),
              QString::fromLatin1(operatore), lav, net, numero});
    }
    // Doubles the counted pieces of March and its planning rows `volte` times
    // (3 of each to 3 x 2^volte), each copy a progressive of its own.
    void raddoppia(int volte)
    {
        const Params marzo{DbValue(QDateTime(QDate(2026, 3, 1), QTime())), DbValue(QDateTime(QDate(2026, 4, 1), QTime()))};
        for (int k = 0; k < volte; ++k) {
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) "
                 "SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG + %1, KQ02_MT_LORDI, KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, "
                 "KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA + %1 FROM KQ02_PEZZE "
                 "WHERE (KQ02_COD_PROG < 8000 OR KQ02_COD_PROG >= 9000) AND KQ02_OPERATORE_KQ06 <> 'OP9' "
                 "AND KQ02_DATA_LAV >= ? AND KQ02_DATA_LAV < ?"_s.arg(10000 << k),
                 marzo);
            exec(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) SELECT KQ25_DATA FROM KQ25_PIANIFICA "
                 "WHERE KQ25_DATA >= ? AND KQ25_DATA < ?"_s,
                 marzo);
        }
    }
    // Revenue of the period on account 4010: a credit of 460 in March.
    void ricavi()
    {
        m_folder->write(u"zerirad.ini"_s, "[RICAVIBI]\r\n01=4010\r\n");
        exec(u"INSERT INTO CG42_MOVCONT (CG42_DITTA_CG18, CG42_CONTOPAR_CG24, CG42_INDDAAV, CG42_DATAREG, "
             "cg42_imptotale) VALUES (?, '4010', 2, ?, 460)"_s,
             {int(globals().CodiceDitta), DbValue(QDateTime(QDate(2026, 3, 10), QTime()))});
    }

    // Column 1 and one column per customer (1001, 1005, and 777 without pieces).
    MatriceBI perCliente(ProfiloMatrice profilo)
    {
        MatriceBI m(profilo, conn());
        m.chiave = ChiaveMatrice::Cliente;
        m.campi.daData = u"01/03/2026"_s;
        m.campi.aData = u"31/03/2026"_s;
        m.totali = {u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
        m.griglia.impostaColonne(5);
        const QString clienti[] = {QString(), u"1001"_s, u"1005"_s, u"777"_s};
        for (int c = 1; c <= 4; ++c) {
            m.campi.cliente = clienti[c - 1];
            QString errore;
            EXPECT_TRUE(m.CalcolaColonnaBI(c, &errore)) << qPrintable(errore);
        }
        return m;
    }

    MatriceBI mensile()
    {
        MatriceBI m(ProfiloMatrice::Mensile, conn());
        m.griglia.impostaColonne(5);
        return m;
    }
    const PeriodoColonnaBI marzo{QDate(2026, 3, 1), QDate(2026, 3, 31), {u"1.000"_s, u"500,00"_s, u"1.000,00"_s}, {}};
    const PeriodoColonnaBI aprile{QDate(2026, 4, 1), QDate(2026, 4, 30), {u"600"_s, u"300,00"_s, u"400,00"_s}, {}};
};

TEST(ProfiliBITitoli, MonthMatrixRowsAsItsFormShowsThem)
{
    const GrigliaMatriceBI g(ProfiloMatrice::Mensile);
    EXPECT_EQ(g.righe(), 45);
    const std::pair<int, const char *> attese[] = {
        {1, "VA EU CQ tessuto"}, {2, "VA % CQ tessuto"}, {3, ""}, {8, "VENDITE EU % sul CQ tessuto totale azieda"},
        {9, ""}, {12, "%  SPALMATURA  ARRIVO MT."}, {15, "EU/MIN"}, {18, "minuti pagati"}, {25, ""},
        {31, "% gg lavorati"}, {38, ""}, {39, "PERSONALE costo minuto zerirad"}, {40, "PERSONALE costo totale"},
        {41, "AMMORT+CONSUMI+FINANZIARI costo totale"}, {42, "ENERGIA +TRASPORTO  costo totale"},
        {43, "TUBO+SCOCH+IMBALLI+ETICHETTE+ADESIVI totale"}, {44, ""}};
    for (const auto &[r, t] : attese)
        EXPECT_EQ(g.testo(r, 0), QString::fromUtf8(t)) << r;
    EXPECT_EQ(GrigliaMatriceBI::titoli(ProfiloMatrice::Ridotta), GrigliaMatriceBI::titoli(ProfiloMatrice::Completa));
}

// The reduced matrix is the full one, but where its rows say otherwise: each
// case names the cells (row, column) that differ and what the reduced shows.
TEST_P(ProfiliBIDb, ReducedEqualsFullButWhereItsRowsDiffer)
{
    struct Differenza {
        int riga, colonna;
        const char *ridotta;
    };
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        std::vector<Differenza> differenze;
    };
    const Caso casi[] = {
        {"same input", [] {}, {}},
        // A unit value that is no number: shown as the file holds it.
        {"unit value of letters",
         [this] { m_folder->write(u"bi/qzbi.ini"_s, kProfiliQzbi + "[570]\r\nVALUNI=abc\r\n"); },
         {{70, 1, "abc"}}},
        // No sales: no share can be formed, in either matrix.
        {"no sales",
         [this] {
             exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = 0"_s);
             m_folder->write(u"bi/qzbi.ini"_s, kProfiliQzbi);
         },
         {}},
        // Negative sales: the reduced matrix keeps the sign of the cost
        // shares; the consumption share (row 52) stays empty in both.
        {"negative sales",
         [this] {
             exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = -2"_s);
             m_folder->write(u"bi/qzbi.ini"_s, kProfiliQzbi + "[120]\r\nVALUNI=5\r\n");
         },
         {{44, 1, "-108,70"}, {48, 1, "-6,52"}, {60, 1, "-0,50"}, {68, 1, "-0,33"}, {84, 1, "-0,65"}}},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        const MatriceBI completa = perCliente(ProfiloMatrice::Completa);
        const MatriceBI ridotta = perCliente(ProfiloMatrice::Ridotta);
        ASSERT_EQ(ridotta.griglia.righe(), completa.griglia.righe());
        for (int c = 1; c < completa.griglia.colonne(); ++c)
            for (int r = 1; r < completa.griglia.righe(); ++r) {
                const auto d = std::find_if(caso.differenze.begin(), caso.differenze.end(),
                                            [&](const Differenza &x) { return x.riga == r && x.colonna == c; });
                if (d == caso.differenze.end()) {
                    EXPECT_EQ(ridotta.griglia.testo(r, c), completa.griglia.testo(r, c)) << "row " << r << " col " << c;
                } else {
                    EXPECT_EQ(ridotta.griglia.testo(r, c), QString::fromUtf8(d->ridotta)) << "row " << r;
                    EXPECT_EQ(completa.griglia.testo(r, c), QString()) << "row " << r;
                }
            }
        // The consumption share on sales not above 0: empty in both; the
        // personnel share with no sales: empty.
        EXPECT_EQ(ridotta.griglia.testo(52, 1), QString());
        if (QByteArray(caso.nome) == "no sales") {
            EXPECT_EQ(ridotta.griglia.testo(44, 1), QString());
        }
    }
}

// A month column, hand-computed: 230 m, sales 540, 90 of 90 work minutes of
// 1000 paid; cost 1000 x 0,5 + 0,1304 x 230 + 0,01 x 230 + 0,5 x 3 + 1 x 3 =
// 536,792; revenue 460; 300 m over the whole of 2026 (70 in June).
TEST_P(ProfiliBIDb, MonthColumnKeyRows)
{
    ricavi();
    pezza("26000001", 3, 70, "OP2", QDate(2026, 6, 10), 600, 600, 6);
    MatriceBI m = mensile();
    m.griglia.scrivi(44, 3, u"x"_s);
    QString errore;
    m.impostaPeriodoColonna(marzo);
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore)) << qPrintable(errore);
    EXPECT_EQ(m.campi.daData, u"01/03/2026"_s);
    EXPECT_EQ(m.passaggio.vendextra, u"460"_s);
    const std::pair<int, const char *> attese[] = {
        {1, "3,21"},     {2, "0,59"},     {3, ""},         {4, "460,00"},   {5, "463,21"},    {6, "85,78"},
        {7, "540,00"},   {8, "100"},      {10, "230,00"},  {11, "100"},     {12, "76,67"},    {13, "2,3478"},
        {14, "2,3339"},  {15, ""},        {16, "55"},      {17, "90"},      {18, "1.000"},    {19, "4,18"},
        {20, "2,56"},    {21, "0,23"},    {22, "5,5"},     {23, "3,5"},     {24, "91"},       {26, "2"},
        {28, "3"},       {30, "66,67"},   {32, "3"},       {33, "76,67"},   {34, "3"},        {35, "1,3"},
        {36, "2"},       {37, "115"},     {38, ""},        {39, "0,50000"}, {40, "500,00"},   {41, "29,99"},
        {42, "2,30"},    {43, "4,50"},    {44, "x"},
    };
    for (const auto &[r, t] : attese)
        EXPECT_EQ(m.griglia.testo(r, 3), QString::fromUtf8(t)) << "row " << r;

    // Column 1 (the year) on the same period: rows 14 and 15 read the totals.
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore));
    EXPECT_EQ(m.griglia.testo(14, 1), u"4,3478"_s); // 1000 / 230
    EXPECT_EQ(m.griglia.testo(15, 1), u"0,5400"_s); // 540 / 1000
    EXPECT_EQ(m.griglia.testo(40, 1), u"500,00"_s);
    EXPECT_EQ(m.griglia.testo(41, 1), u"29,99"_s);
}

// Figures that carry a rounding on their way: the cost per paid minute goes
// on at four decimals, halves to the even digit (0,03125 costs 0,0312 a
// minute); the metres per work order round halves to the even whole; a
// month without planned days; no paid minutes leave no cost per minute, and
// no figure an earlier run left in the cell. Each case its own month of two
// work orders.
TEST_P(ProfiliBIDb, MonthColumnRoundingsOnTheirWay)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', 1001, 'ART1', 2), ('26000004', 1001, 'ART1', 2)"_s);
    const struct Caso {
        int mese, secondaPezza;
        const char *tottempo, *totcosti;
        std::vector<std::pair<int, const char *>> attese; // row, text
        std::vector<std::pair<int, const char *>> attese1 = {}; // of column 1 on the same month
    } casi[] = {
        {5, 469, "3.200", "100,00",
         {{37, "1.234"}, {39, "0,03125"}, {40, "99,84"}, {28, "0"}, {29, ""}, {30, "------"}}},
        {6, 471, "3.200", "100,00", {{37, "1.236"}, {40, "99,84"}}},
        // No paid minutes to share 100,00 of personnel by: no personnel cost.
        {7, 469, "0", "100,00", {{39, ""}, {40, ""}}, {{15, ""}}},
        // Paid minutes below zero leave no cost per minute to the items (nor
        // a personnel cost), but the cost per minute and the sales per minute
        // are shown as they divide.
        {8, 469, "-10", "100,00", {{39, "-10,00000"}, {40, ""}}, {{15, "-493,8000"}}},
    };
    int numero = 10;
    for (const Caso &c : casi) {
        const QDate giorno(2026, c.mese, 4);
        pezza("26000003", c.mese, 2000, "OP2", giorno, 600, 600, ++numero);
        pezza("26000004", c.mese, c.secondaPezza, "OP2", giorno, 600, 600, ++numero);
        MatriceBI m = mensile();
        m.griglia.scrivi(39, 3, u"prima"_s);
        m.impostaPeriodoColonna({QDate(2026, c.mese, 1), QDate(2026, c.mese, 28),
                                 {QString::fromLatin1(c.tottempo), QString::fromLatin1(c.totcosti), u"0"_s}, {}});
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore)) << qPrintable(errore);
        if (QString::fromLatin1(c.tottempo) == u"3.200"_s)
            EXPECT_EQ(m.passaggio.lcosto[0], u"0,03125"_s) << c.mese;
        else
            EXPECT_EQ(m.passaggio.lcosto[0], u"0"_s);
        for (const auto &[r, t] : c.attese)
            EXPECT_EQ(m.griglia.testo(r, 3), QString::fromUtf8(t)) << "month " << c.mese << " row " << r;
        if (!c.attese1.empty()) {
            ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
            for (const auto &[r, t] : c.attese1)
                EXPECT_EQ(m.griglia.testo(r, 1), QString::fromUtf8(t)) << "month " << c.mese << " row " << r;
        }
    }
}

// Row 12 spreads the period's metres over its whole calendar years: 230 m
// in March 2026, 70 in June 2026, 30 in November 2025; a piece of August
// 2026 whose metres were never measured spreads none, nor costs the items
// charged by the metre anything told.
TEST_P(ProfiliBIDb, MonthSpreadOverTheWholeYears)
{
    pezza("26000001", 3, 70, "OP2", QDate(2026, 6, 10), 600, 600, 6);
    pezza("26000001", 4, 30, "OP2", QDate(2025, 11, 10), 600, 600, 7);
    pezza("26000001", 5, 0, "OP2", QDate(2026, 8, 10), 600, 600, 8);
    exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL WHERE KQ02_COD_PROG = 5"_s);
    struct Caso {
        QDate dal, al;
        const char *spalmatura;
        bool misurati = true;
    } casi[] = {{QDate(2026, 3, 1), QDate(2026, 3, 31), "76,67"},  // 230 / 300
                {QDate(2026, 1, 1), QDate(2026, 12, 31), "100,00"}, // 300 / 300
                {QDate(2025, 12, 1), QDate(2026, 3, 31), "69,70"},  // 230 / 330
                {QDate(2024, 1, 1), QDate(2024, 1, 31), ""},        // no metres in 2024
                {QDate(2026, 8, 1), QDate(2026, 8, 31), "", false}}; // none measured in August
    for (const Caso &c : casi) {
        MatriceBI m = mensile();
        m.impostaPeriodoColonna({c.dal, c.al, marzo.totali, {}});
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(12, 3), QString::fromLatin1(c.spalmatura)) << qPrintable(c.dal.toString());
        for (const int riga : {41, 42}) // the daily items' and the metre items' cost
            EXPECT_EQ(m.griglia.testo(riga, 3).isEmpty(), !c.misurati) << qPrintable(c.dal.toString()) << " row " << riga;
    }
}

// zerirad.ini standing but unreadable at start-up (a folder in its place)
// names no statistics folder, which is no folder without files: the month's
// cost run, its column and its colouring each stop with the reason, where
// they would have costed the items at nothing, priced the column without
// unit values and painted every row white.
TEST_P(ProfiliBIDb, UnreadableZeriradIniNamesNoStatisticsFolder)
{
    const Globals prima = globals();
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    CaricaAmbiente();
    EXPECT_TRUE(globals().CartellaBINonLetta);
    const struct {
        const char *nome;
        std::function<QString()> esegui; // the message of a reader that stopped
        QString atteso;
    } lettori[] = {
        {"last year's month cost run",
         [this] {
             const EsitoCosto e = CostoPersonale(ProfiloCosto::MeseAP(), conn()).calcola(marzo.dal, marzo.al);
             return e.totali ? QString() : e.errore;
         },
         u"Calcolo del costo del personale interrotto: non è stato possibile leggere il file %1, che indica la "
         "cartella dei file dei costi."_s.arg(QDir::toNativeSeparators(m_folder->file(u"zerirad.ini"_s)))},
        {"a month column",
         [this] {
             MatriceBI m = mensile();
             m.impostaPeriodoColonna(marzo);
             QString errore;
             return m.CalcolaColonnaBI(3, &errore) ? QString() : errore;
         },
         u"Calcolo interrotto: lettura non riuscita (file dei costi)"_s},
        {"its colouring",
         [this] {
             MatriceBI m = mensile();
             m.griglia.scrivi(1, 3, u"5"_s);
             QString errore;
             return m.ColoraColonnaBI(3, &errore) ? QString() : errore;
         },
         u"Calcolo interrotto: lettura non riuscita (soglie dei colori)"_s},
    };
    for (const auto &l : lettori)
        EXPECT_EQ(l.esegui(), l.atteso) << l.nome;
    globals() = prima;
    // Readable again, it is read again at the next start.
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"zerirad.ini"_s));
    m_folder->write(u"zerirad.ini"_s, "[Varie]\r\nParBI=" + globals().CartellaBI.toUtf8() + "\r\n");
    CaricaAmbiente();
    EXPECT_FALSE(globals().CartellaBINonLetta);
    EXPECT_EQ(globals().CartellaBI, prima.CartellaBI);
    globals() = prima;
}

// Every column is its own period with its own totals: an April without
// pieces keeps its paid minutes whole and shows none of March's figures, and
// March computed after it is March again.
TEST_P(ProfiliBIDb, EveryMonthColumnItsOwnPeriod)
{
    ricavi();
    MatriceBI m = mensile();
    QString errore;
    m.impostaPeriodoColonna(marzo);
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore));
    m.impostaPeriodoColonna(aprile);
    ASSERT_TRUE(m.CalcolaColonnaBI(4, &errore)) << qPrintable(errore);
    EXPECT_EQ(m.passaggio.lcosto[1], QString()); // no metres in April: no rate, not March's
    const std::pair<int, const char *> attese[] = {
        {1, "-300,00"}, {4, "0,00"}, {7, "0,00"}, {10, "0,00"}, {13, ""}, {14, ""}, {18, "600"},
        {21, "0,00"},   {28, "1"},  {29, "0"},   {39, "0,50000"}, {40, "300,00"}, {41, "0,00"}, {43, "0,00"},
        // No piece at all in April: no sales for the value added to be a share
        // of, and no shares of the whole period's value, metres and days.
        {2, ""}, {6, ""}, {8, ""}, {11, ""}, {12, "0,00"}, {31, ""}, {26, "0"}, {32, "0"}, {33, ""}};
    for (const auto &[r, t] : attese)
        EXPECT_EQ(m.griglia.testo(r, 4), QString::fromUtf8(t)) << "row " << r;
    const QString marzo1 = m.griglia.testo(1, 3);
    m.impostaPeriodoColonna(marzo);
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore));
    EXPECT_EQ(m.griglia.testo(1, 3), marzo1);
    EXPECT_EQ(m.griglia.testo(4, 3), u"460,00"_s);

    // A four-month column: the months' totals summed.
    const TotaliPersonaleBI somma = sommaTotaliBI({marzo.totali, aprile.totali});
    EXPECT_EQ(somma.tottempo, u"1.600,00"_s);
    EXPECT_EQ(somma.totcosti, u"800,00"_s);
    EXPECT_EQ(somma.totcostitot, u"1.400,00"_s);
}

// The period's revenue shared out by the columns' metres on the reduced
// matrix: a period without pieces leaves the whole of it to "TOT" and none
// to the customers; a second run on another period hands every column that
// period's figures, none of the first's.
TEST_P(ProfiliBIDb, ReducedRevenueShareAndASecondPeriod)
{
    ricavi();
    struct Cella {
        int riga, colonna;
        const char *testo;
    };
    struct Caso {
        const char *nome;
        const char *sql; // run before the matrix
        std::vector<Cella> attese;
    };
    const Caso casi[] = {
        {"pieces of two customers", "",
         {{7, 1, "460,00"}, {7, 2, "300,01"}, {7, 3, "159,99"}, {7, 4, "0,00"}, {14, 2, "65,22"}}},
        {"no piece in the period", "DELETE FROM KQ02_PEZZE",
         {{1, 1, "-500,00"}, {7, 1, "460,00"}, {8, 1, "-40,00"}, {9, 1, ""}, {14, 1, ""},
          {1, 2, ""}, {7, 2, "0,00"}, {8, 2, ""}, {9, 2, ""}, {21, 2, ""}}},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        if (*caso.sql)
            exec(QString::fromLatin1(caso.sql));
        const MatriceBI m = perCliente(ProfiloMatrice::Ridotta);
        EXPECT_EQ(NullInValuta(DbValue(m.passaggio.vendextra)), Amount(460));
        for (const Cella &c : caso.attese)
            EXPECT_EQ(m.griglia.testo(c.riga, c.colonna), QString::fromUtf8(c.testo))
                << "row " << c.riga << " col " << c.colonna;
    }

    // March, then April (one piece of 1001, one planned day, no revenue).
    pezza("26000001", 3, 60, "OP2", QDate(2026, 4, 1), 1200, 600, 6);
    MatriceBI m(ProfiloMatrice::Ridotta, conn());
    m.chiave = ChiaveMatrice::Cliente;
    m.campi.daData = u"01/03/2026"_s;
    m.campi.aData = u"31/03/2026"_s;
    m.totali = marzo.totali;
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    EXPECT_EQ(m.passaggio.vendextra, u"460"_s);
    m.campi.daData = u"01/04/2026"_s;
    m.campi.aData = u"30/04/2026"_s;
    m.totali = aprile.totali;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    EXPECT_EQ(NullInValuta(DbValue(m.passaggio.vendextra)), Amount());
    EXPECT_EQ(m.passaggio.lcosto[0], u"0,5"_s);
    EXPECT_EQ(NullInValuta(DbValue(m.passaggio.lcosto[1])), Amount::fromDecimalString(u"0.1667").value());
    EXPECT_EQ(m.passaggio.lcosto[11], u"20"_s);
    ASSERT_EQ(m.griglia.colonne(), 3);
    EXPECT_EQ(m.griglia.testo(0, 2), u"1001-"_s);
    const Cella aprileAttese[] = {{13, 2, "60,00"}, {7, 2, "0,00"}, {21, 2, "600"}, {31, 2, "1"}, {43, 2, "300,00"}};
    for (const Cella &c : aprileAttese)
        EXPECT_EQ(m.griglia.testo(c.riga, c.colonna), QString::fromUtf8(c.testo)) << "row " << c.riga;
}

// The previous year's column may read another cost file.
TEST_P(ProfiliBIDb, MonthColumnReadsItsOwnCostFile)
{
    m_folder->write(u"bi/altro.ini"_s, "[510]\r\nVALUNI=1\r\n");
    MatriceBI m = mensile();
    PeriodoColonnaBI p = marzo;
    p.fileCosti = m_folder->file(u"bi/altro.ini"_s);
    m.impostaPeriodoColonna(p);
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore));
    EXPECT_EQ(m.griglia.testo(41, 3), u"0,00"_s);   // no "110" there
    EXPECT_EQ(m.griglia.testo(42, 3), u"230,00"_s); // 1 x 230 m
    EXPECT_EQ(m.griglia.testo(43, 3), u"0,00"_s);
}

TEST_P(ProfiliBIDb, MonthOperatorOfDepartmentOneIsPaidOnTheClock)
{
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480), ('00001', ?, 120)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime())), DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    // The operator's record and his pieces spelling his code alike, or in
    // another case: one operator all the same.
    const struct {
        const char *scheda, *pezze;
    } casi[] = {{"OP1", "OP1"}, {"op1", "OP1"}, {"OP1", "op1"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.scheda) + " " + c.pezze);
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_OPERATORE_KQ02 = ? WHERE KQ06_BADGE = '00001'"_s,
             {QString::fromLatin1(c.scheda)});
        exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ? WHERE KQ02_OPERATORE_KQ06 = 'OP1'"_s,
             {QString::fromLatin1(c.pezze)});
        MatriceBI m = mensile();
        m.chiave = ChiaveMatrice::Operatore;
        m.campi.operatore = QString::fromLatin1(c.pezze);
        m.impostaPeriodoColonna(marzo);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(18, 3), u"600"_s); // 600 clock minutes x 80 / 80
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore));
        EXPECT_EQ(m.griglia.testo(18, 1), u"600"_s);
    }
}

// A March column by selection, on the shared March (230 m, 90 work minutes,
// 55 net, 3 planned days): a customer with no piece in March (one of them
// with pieces in June), paid minutes below the work minutes, no net time,
// and the operator paid on the clock only when he is chosen as the
// dimension and belongs to department 1.
TEST_P(ProfiliBIDb, MonthColumnBySelection)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000009', 1009, 'ART9', 1)"_s);
    pezza("26000009", 1, 60, "OP2", QDate(2026, 6, 10), 600, 600, 9);
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480), ('00001', ?, 120), "
         "('00002', ?, 480)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime())), DbValue(QDateTime(QDate(2026, 3, 3), QTime())),
          DbValue(QDateTime(QDate(2026, 3, 2), QTime()))});
    // What a selection with no piece of the period shows, the period having others.
    const std::vector<std::pair<int, const char *>> senzaPezze = {
        {1, "0,00"},  {2, ""},    {4, "0,00"},  {6, ""},      {8, "0"},   {10, "0,00"}, {11, "0"},  {13, ""},
        {14, ""},     {15, ""},
        {16, "0"},    {18, "0"},  {19, ""},     {20, ""},     {21, ""},   {22, ""},   {23, ""},   {24, ""},
        {26, "0"},    {27, ""},   {28, "3"},    {29, "0"},    {30, "0,00"}, {31, "0"}, {32, "0"}, {33, ""},
        {34, "0"},    {35, ""},   {36, "0"},    {37, ""},     {39, "0,50000"}, {40, "0,00"}, {41, "0,00"},
        {42, "0,00"}, {43, "0,00"}};
    struct Caso {
        const char *nome, *cliente, *operatore;
        ChiaveMatrice chiave;
        const char *tottempo, *totcosti;
        std::function<void()> prima; // run before the case
        std::vector<std::pair<int, const char *>> attese;
        PeriodoStatistica periodo = {}; // none: March
    };
    std::vector<std::pair<int, const char *>> senzaPezzeAltrove = senzaPezze, conPezzeAltrove = senzaPezze;
    senzaPezzeAltrove.push_back({12, ""});
    conPezzeAltrove.push_back({12, "0,00"});
    const Caso casi[] = {
        {"customer without pieces", "777", "", ChiaveMatrice::Cliente, "1.000", "500,00", {}, senzaPezzeAltrove},
        {"customer with pieces in June only", "1009", "", ChiaveMatrice::Cliente, "1.000", "500,00", {},
         conPezzeAltrove},
        {"paid minutes below the work minutes", "", "", ChiaveMatrice::Cliente, "50", "500,00", {},
         {{18, "50"}, {21, "4,60"}, {22, "110"}, {23, "70"}, {24, "-80"}, {39, "10,00000"}, {40, "500,00"}}},
        {"operator of department 10", "", "OP2", ChiaveMatrice::Operatore, "1.000", "500,00", {},
         {{17, "10"}, {18, "111"}}},
        {"department-1 operator as a filter only", "", "OP1", ChiaveMatrice::Cliente, "1.000", "500,00", {},
         {{17, "80"}, {18, "889"}}},
        {"department-1 operator as the dimension", "", "OP1", ChiaveMatrice::Operatore, "1.000", "500,00", {},
         {{17, "80"}, {18, "600"}}},
        // 1.000,00593... paid minutes at 0,5: the personnel share of the cost is
        // 500,0029666..., taken whole into the value added (240 less 12,732 of
        // items less it: -272,73496...), not first to four decimals (-272,7350).
        {"customer 1005, the personnel share unrounded", "1005", "", ChiaveMatrice::Cliente, "3.000,0178", "1.500,00",
         {}, {{1, "-272,73"}, {5, "-272,73"}, {40, "500,00"}}},
        // 320 paid minutes are 106,666... for customer 1005's 30 of 90 work
        // minutes: its 10 closing minutes are 9,375 of them, 9,38 (not 9,37
        // on 106,6667), and the stop share 100 - 18,75 - 9,38.
        {"customer 1005, the paid-time shares on the paid minutes unrounded", "1005", "", ChiaveMatrice::Cliente,
         "320", "500,00", {}, {{18, "107"}, {21, "0,75"}, {22, "18,75"}, {23, "9,38"}, {24, "71,87"}}},
        {"no net time", "", "", ChiaveMatrice::Cliente, "1.000", "500,00",
         [this] { exec(u"UPDATE KQ02_PEZZE SET KQ02_TEMPO_NET = 0"_s); },
         {{10, "230,00"}, {16, "0"}, {17, "90"}, {19, ""}, {20, "2,56"}, {22, "0"}, {23, "9"}, {24, "91"}}},
        // The counts in thousands: the planned days grouped, the pieces not.
        {"1.536 pieces and planned days", "", "", ChiaveMatrice::Cliente, "1.000", "500,00", [this] { raddoppia(9); },
         {{28, "1.536"}, {32, "1536"}, {26, "2"}}},
        {"customer of a negative price", "1010", "", ChiaveMatrice::Cliente, "1.000", "500,00",
         [this] {
             exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
                  "('26000010', 1010, 'ART9', -2)"_s);
             pezza("26000010", 1, 10, "OP2", QDate(2026, 3, 20), 0, 0, 10);
         },
         {{2, ""}, {6, ""}, {7, "-20,00"}, {10, "10,00"}}},
        // No work time in the period: the selection is paid the period's minutes whole.
        {"customer without pieces, no work time in the period", "777", "", ChiaveMatrice::Cliente, "1.000", "500,00",
         [this] { exec(u"UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = 0"_s); },
         {{17, "0"}, {18, "1.000"}, {20, ""}, {21, "0,00"}, {22, "0"}, {23, "0"}, {24, "100"}, {40, "500,00"}}},
        // No metres at all in April: the selection has the whole revenue of April.
        {"a period without pieces, with revenue", "", "", ChiaveMatrice::Cliente, "1.000", "500,00",
         [this] {
             ricavi();
             exec(u"INSERT INTO CG42_MOVCONT (CG42_DITTA_CG18, CG42_CONTOPAR_CG24, CG42_INDDAAV, CG42_DATAREG, "
                  "cg42_imptotale) VALUES (?, '4010', 2, ?, 120)"_s,
                  {int(globals().CodiceDitta), DbValue(QDateTime(QDate(2026, 4, 10), QTime()))});
         },
         {{1, "-500,00"}, {4, "120,00"}, {5, "-380,00"}, {11, ""}},
         {QDate(2026, 4, 1), QDate(2026, 4, 30)}},
        // A work order kept under both spellings is two work orders, of two
        // customers: each column counts the pieces and defects of its own
        // spelling alone, once.
        {"work order without the blank, of a twin kept with it", "1020", "", ChiaveMatrice::Cliente, "1.000", "500,00",
         [this] {
             exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
                  "('2600020', 1020, 'ART9', 2), ('2600020 ', 1021, 'ART9', 3)"_s);
             pezza("2600020", 1, 60, "OP2", QDate(2026, 5, 4), 600, 600, 20);
             pezza("2600020 ", 1, 30, "OP2", QDate(2026, 5, 5), 600, 600, 21);
             for (const char *dispo : {"2600020", "2600020 ", "2600020 "})
                 exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, "
                      "KQ03_DIFETTO_KQ08) VALUES (?, 1, 'P', 'AB1')"_s,
                      {QString::fromLatin1(dispo)});
         },
         {{7, "120,00"}, {8, "57,14"}, {10, "60,00"}, {11, "66,67"}, {32, "1"}, {34, "1"}, {36, "1"}},
         {QDate(2026, 5, 1), QDate(2026, 5, 31)}},
        {"its twin kept with the blank", "1021", "", ChiaveMatrice::Cliente, "1.000", "500,00", {},
         {{7, "90,00"}, {8, "42,86"}, {10, "30,00"}, {11, "33,33"}, {32, "1"}, {34, "2"}, {36, "1"}},
         {QDate(2026, 5, 1), QDate(2026, 5, 31)}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.prima)
            c.prima();
        MatriceBI m = mensile();
        m.chiave = c.chiave;
        m.campi.cliente = QString::fromLatin1(c.cliente);
        m.campi.operatore = QString::fromLatin1(c.operatore);
        const PeriodoStatistica periodo = c.periodo.first.isValid() ? c.periodo : PeriodoStatistica{marzo.dal, marzo.al};
        m.impostaPeriodoColonna({periodo.first, periodo.second, {QString::fromLatin1(c.tottempo),
                                                                  QString::fromLatin1(c.totcosti), u"1.000,00"_s}, {}});
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore)) << qPrintable(errore);
        if (c.periodo.first.month() == 4) {
            EXPECT_EQ(m.passaggio.vendextra, u"120"_s);
        }
        for (const auto &[r, t] : c.attese)
            EXPECT_EQ(m.griglia.testo(r, 3), QString::fromUtf8(t)) << "row " << r;
    }
}

// A revenue read that fails stops the column with one message, on every
// profile; the column keeps what it showed. The movements may fail, or the
// workstation's settings naming the revenue accounts may be there and not
// open (here a folder of their name): read as no accounts, the revenue of
// the period would be none.
TEST_P(ProfiliBIDb, AFailedRevenueReadStopsTheColumn)
{
    const struct {
        std::function<void()> guasto, ripara;
    } casi[] = {
        {[this] { ASSERT_TRUE(QDir().mkpath(m_folder->file(u"zerirad.ini"_s))); },
         [this] { ASSERT_TRUE(QDir(m_folder->file(u"zerirad.ini"_s)).removeRecursively()); }},
        {[this] {
             ricavi();
             exec(u"DROP TABLE CG42_MOVCONT"_s);
         },
         {}},
    };
    for (const auto &c : casi) {
        c.guasto();
        for (ProfiloMatrice p : {ProfiloMatrice::Completa, ProfiloMatrice::Ridotta, ProfiloMatrice::Mensile}) {
            MatriceBI m(p, conn());
            m.impostaPeriodoColonna(marzo);
            m.griglia.scrivi(1, 1, u"prima"_s);
            QString errore;
            EXPECT_FALSE(m.CalcolaColonnaBI(1, &errore)) << int(p);
            EXPECT_EQ(errore, u"Calcolo interrotto: lettura non riuscita (ricavi del periodo)"_s);
            EXPECT_EQ(m.griglia.testo(1, 1), u"prima"_s);
        }
        if (c.ripara)
            c.ripara();
    }
}

TZ_INSTANTIATE_DB_TEST(ProfiliBIDb);

} // namespace
