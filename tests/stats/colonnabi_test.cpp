// The indicator matrix on every engine: two work orders of two customers,
// three counted pieces (plus an unworked return and a piece of department
// 999), three planned days, a cost file of four items.
#include "stats/matricebitest.h"

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;
using matricetest::MatriceBIDb;

TEST(MatriceBITitoli, EightyFiveRowsAsTheFormShowsThem)
{
    const GrigliaMatriceBI g;
    EXPECT_EQ(g.righe(), 86);
    const std::pair<int, const char *> attese[] = {
        {1, "VA EU CQ tessuto"}, {6, ""}, {11, "VENDITE EU % sul CQ tessuto totale azieda"}, {12, ""},
        {13, "MT.CONTROLLATI"}, {42, "PERSONALE costo minuto zerirad"}, {45, ""}, {70, "SCOCH per pezza"},
        {74, "IMBALLO per pezza"}, {82, "ADESIVO difetto"}, {83, "costo totale"}, {84, "% su ricavi CQ TESSUTO"},
        {85, ""}};
    for (const auto &[r, t] : attese)
        EXPECT_EQ(g.testo(r, 0), QString::fromUtf8(t)) << r;
    EXPECT_EQ(g.testo(0, 1), u"TOT"_s);
}

// The small commands of the top band as the form lays them out: "Cambia
// periodo" first, then "Costi" and "personale" side by side over "Storico"
// and "Esci".
TEST(MatriceBIForm, TopBandCommandsWhereTheLayoutHasThem)
{
    FrmStatBI f;
    f.show();
    QApplication::processEvents();
    auto pos = [&f](const char *nome) {
        const auto *b = f.findChild<QPushButton *>(QString::fromLatin1(nome));
        return b ? b->mapTo(&f, QPoint(0, 0)) : QPoint(-1, -1);
    };
    const QPoint reset = pos("cmdReset"), costi = pos("cmdCosti"), personale = pos("cmdStatPers"),
                 storico = pos("cmdStorico"), esci = pos("cmdEsci");
    EXPECT_LT(reset.x(), costi.x());
    EXPECT_EQ(costi.y(), personale.y());
    EXPECT_LT(costi.x(), personale.x());
    EXPECT_EQ(storico.x(), costi.x());
    EXPECT_GT(storico.y(), costi.y());
    EXPECT_EQ(esci.x(), personale.x());
    EXPECT_EQ(esci.y(), storico.y());
}

// Leaving a period box that holds no date says so each time and refuses;
// the load-metre boxes take any text without a word.
TEST(MatriceBIForm, PeriodBoxesRefuseWhatIsNoDate)
{
    FrmStatBI f;
    const struct {
        int indice;
        const char *testo;
        bool valida;
    } casi[] = {{1, "31/02/2026", false}, {0, "abc", false},      {1, "", false},   {0, "29/02/2028", true},
                {1, "1/3/2026", true},    {0, "29/02/2027", false}, {6, "abc", true}, {7, "", true}};
    for (const auto &c : casi) {
        ScriptedPromptService prompt;
        f.txtCampo[c.indice]->setText(QString::fromLatin1(c.testo));
        EXPECT_EQ(f.validaData(c.indice), c.valida) << c.testo;
        EXPECT_EQ(prompt.messages(), c.valida ? QStringList() : QStringList{u"La data inserita non è corretta"_s})
            << c.testo;
    }
}

// Every key's grouped figures are the single sums with that key as filter.
TEST_P(MatriceBIDb, GroupedFiguresEqualTheSingleSums)
{
    FiltriStatistica base;
    base.dal = QDate(2026, 3, 1);
    base.al = QDate(2026, 3, 31);
    base.mtCaricoA = Amount(9999999);
    struct Caso {
        ChiaveMatrice chiave;
        QStringList chiavi;
    };
    const Caso casi[] = {{ChiaveMatrice::Cliente, {u"1001"_s, u"1005"_s}},
                         {ChiaveMatrice::Articolo, {u"ART1"_s, u"ART2"_s}},
                         {ChiaveMatrice::Operatore, {u"OP1"_s, u"OP2"_s, u"OP9"_s}},
                         {ChiaveMatrice::Prezzo, {u"2"_s, u"3"_s}}};
    for (const Caso &caso : casi) {
        QString errore;
        const auto gruppi = cifreRaggruppate(base, true, caso.chiave, conn(), &errore);
        ASSERT_TRUE(gruppi) << qPrintable(errore);
        for (const QString &k : caso.chiavi) {
            FiltriStatistica f = base;
            switch (caso.chiave) {
            case ChiaveMatrice::Cliente: f.cliente = k.toInt(); break;
            case ChiaveMatrice::Articolo: f.articolo = k; break;
            case ChiaveMatrice::Operatore: f.operatore = k; break;
            case ChiaveMatrice::Prezzo: f.prezzo = k; break;
            default: break;
            }
            const CifreBI c = gruppi->value(k);
            SCOPED_TRACE(k.toStdString());
            EXPECT_EQ(c.metri, StatMetri(f, conn()));
            EXPECT_EQ(c.valore, StatValore(f, conn()));
            EXPECT_EQ(c.tempoNetto, StatTempoNetto(f, conn()));
            EXPECT_EQ(c.tempoLavoro, StatTempoLavoro(f, conn()));
            EXPECT_EQ(c.pezze, StatPezze(f, conn()));
            EXPECT_EQ(c.dispo, StatDispo(f, conn()));
            EXPECT_EQ(c.giorniOper, StatGiorniOper(f, conn()));
            EXPECT_EQ(c.difetti, StatDifetti(f, conn()));
            const auto tutti = cifreRaggruppate(base, false, std::nullopt, conn(), &errore);
            ASSERT_TRUE(tutti);
            EXPECT_EQ(percentualeStatistica(c.giorniSenzaReparto, tutti->value(QString()).giorniSenzaReparto),
                      StatGiorni(f, conn()));
            EXPECT_EQ(percentualeStatistica(c.metri, tutti->value(QString()).metri), StatPercMetri(f, conn()));
            EXPECT_EQ(percentualeStatistica(c.valore, tutti->value(QString()).valore), StatPercValore(f, conn()));
        }
    }
    // No key: one group, the period's figures.
    QString errore;
    const auto tot = cifreRaggruppate(base, true, std::nullopt, conn(), &errore);
    ASSERT_TRUE(tot);
    EXPECT_EQ(tot->value(QString()).metri, StatMetri(base, conn()));
    EXPECT_EQ(tot->value(QString()).difetti, StatDifetti(base, conn()));
}

TEST_P(MatriceBIDb, TotalsAndCustomerColumn)
{
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    m.griglia.impostaColonne(3);
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
    m.campi.cliente = u"1001"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);

    // Hand-over: 500 / 1000 per minute; 10 x 3 planned days / 230 metres.
    EXPECT_EQ(m.passaggio.lcosto[0], u"0,5"_s);
    EXPECT_EQ(NullInValuta(DbValue(m.passaggio.lcosto[1])), Amount::fromDecimalString(u"0.1304").value());
    EXPECT_EQ(m.passaggio.lcosto[1], u"0,130434782608696"_s); // the quotient's text, to 15 digits
    EXPECT_EQ(m.passaggio.lcosto[2], QString()); // no VALUNI: no rate, not the last run's
    EXPECT_EQ(m.passaggio.lcosto[11], u"90"_s);

    // Column 1: cost 500 + 0.1304 x 230 + 0.01 x 230 + 0.5 x 3 + 1 x 3 = 536.792; sales 540.
    // Column 2 (customer 1001): 150 m, sales 300, 60 of the 90 work minutes:
    // paid 666.6667; cost 333.3333 + 19.56 + 1.5 + 1 + 2 = 357.3933.
    const struct {
        int riga;
        const char *tot, *cliente;
    } attese[] = {
        {1, "3,21", "-57,39"},    {4, "0,59", "-19,13"},   {5, "0", "-19,72"},     {6, "", ""},
        {10, "540,00", "300,00"}, {13, "230,00", "150,00"}, {14, "100", "65,22"},  {17, "32,4000", ""},
        {19, "55", "35"},          {20, "90", "60"},         {21, "1.000", "667"},  {29, "2", "2"},
        {31, "3", "3"},            {33, "66,67", "66,67"},   {34, "100", "66,67"}, {35, "3", "2"},
        {37, "3", "2"},            {42, "0,50000", ""},      {43, "500,00", "333,33"}, {44, "92,59", ""},
        {45, "", ""},              {46, "0,13043", ""},      {47, "30,00", "19,56"}, {48, "5,56", ""},
        {50, "", ""},              {51, "", ""},             {58, "0,01000", ""},   {59, "2,30", "1,50"},
        {60, "0,43", ""},          {66, "0,50000", ""},      {67, "1,50", "1,00"},  {68, "0,28", ""},
        {82, "1,00000", ""},       {83, "3,00", "2,00"},     {84, "0,56", ""},      {85, "", ""},
        // 55 net and 90 gross of 1.000 paid minutes; 35 and 60 of 666,67.
        {25, "5,5", "5,25"},       {26, "3,5", "3,75"},       {27, "91", "91"},       {30, "115", "75"},
        {32, "77", "50"},          {36, "76,67", "75,00"},    {38, "1,3", "1,33"},    {40, "115", "150"},
    };
    for (const auto &a : attese) {
        EXPECT_EQ(m.griglia.testo(a.riga, 1), QString::fromUtf8(a.tot)) << "TOT row " << a.riga;
        EXPECT_EQ(m.griglia.testo(a.riga, 2), QString::fromUtf8(a.cliente)) << "customer row " << a.riga;
    }
}

// The rows of sales, metres and minutes on one April piece of a work order
// priced 1,2346 (a total cost of 1.000,00): what each row rounds before it
// divides or multiplies, and what it shows when its divisor is none.
TEST_P(MatriceBIDb, TimeMetreAndPriceRowsOfOnePiece)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26040001', 1001, 'ART1', 1.2346)"_s);
    const struct {
        const char *nome;
        int metri, lav, net; // seconds
        const char *tottempo;
        std::vector<std::pair<int, const char *>> attese;
        const char *prezzo = "1.2346";
    } casi[] = {
        // 3,33 m a minute (not 3,3333) times 1,2346 a metre: 246,67 an hour.
        {"1000 m in 300 minutes", 1000, 18000, 18000, "600",
         {{10, "1.234,60"}, {13, "1.000,00"}, {15, "1,2346"}, {16, "1,0000"}, {17, "123,4600"}, {18, "246,67"},
          {19, "300"}, {20, "300"}, {21, "600"}, {22, "3,33"}, {23, "3,33"}, {24, "1,67"}}},
        {"net time only", 2000, 0, 18000, "600",
         {{18, ""}, {19, "300"}, {20, "0"}, {21, "600"}, {22, "6,67"}, {23, ""}, {24, "3,33"}}},
        {"work time without metres", 0, 18000, 18000, "600",
         {{10, "0,00"}, {13, "0,00"}, {15, ""}, {16, ""}, {18, "0,00"}, {22, "0,00"}, {23, "0,00"}}},
        // No paid minutes: no sales per paid hour, never the sales themselves.
        {"no paid time", 1000, 18000, 18000, "0", {{17, ""}, {21, "0"}, {24, ""}}},
        {"paid minutes under one", 1000, 18000, 18000, "0,6", {{21, "1"}, {24, "1.666,67"}}},
        {"1.234,4 paid minutes", 1000, 18000, 18000, "1.234,4", {{21, "1.234"}}},
        {"1.234,6 paid minutes", 1000, 18000, 18000, "1.234,6", {{21, "1.235"}}},
        // No sales: the theoretical value added is the cost of 300 minutes at 0,5, less.
        // No sales either: no share of them to show.
        {"no price", 1000, 18000, 18000, "600", {{2, "-150,00"}, {4, ""}, {9, ""}, {10, "0,00"}, {11, ""}}, "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = ? WHERE KQ01_COD_NUMERO_KQ02 = '26040001'"_s,
             {*Amount::fromDecimalString(QString::fromLatin1(c.prezzo))});
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '26040001'"_s);
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES ('26040001', 1, ?, ?, 'OP1', ?, ?, 30)"_s,
             {c.metri, DbValue(QDateTime(QDate(2026, 4, 7), QTime())), c.lav, c.net});
        totaliDiAprile(c.tottempo, c.attese);
    }
}

// The shares of the paid minutes and the rows per day, piece and work order
// on April pieces of one work order, one planned day (1 April) in the month.
TEST_P(MatriceBIDb, ShareAndPerDayRowsOfAprilPieces)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26040001', 1001, 'ART1', 1)"_s);
    struct Pezza {
        const char *metri;
        int giorno, lav, net; // seconds
        int ora = 0; // the time of day the piece's date holds
    };
    const struct {
        const char *nome;
        std::vector<Pezza> pezze;
        const char *tottempo;
        std::vector<std::pair<int, const char *>> attese;
    } casi[] = {
        // 300 net and 400 gross minutes of 240 paid ones.
        {"more work time than paid",
         {{"100", 7, 24000, 18000}},
         "240",
         {{25, "125"}, {26, "41,67"}, {27, "-66,67"}, {28, ""}, {41, ""}}},
        {"shares without fixed decimals",
         {{"100", 7, 1800, 1800}},
         "240",
         {{25, "12,5"}, {26, "0"}, {27, "87,5"}, {34, "100"}}},
        // 1.234,5 m in one day and one work order: the half to the even metre.
        {"half a metre a day", {{"1234.5", 7, 600, 600}}, "240", {{30, "1.234"}, {32, "1.234"}, {40, "1.234"}}},
        {"two days worked, one planned",
         {{"100", 7, 600, 600}, {"100", 8, 600, 600}},
         "240",
         {{29, "2"}, {30, "100"}, {31, "1"}, {33, "200,00"}, {35, "2"}, {36, "100,00"}, {39, "1"}, {40, "200"}}},
        // Dates that hold a time of day: one day worked, however many times.
        {"one day worked at two times of day",
         {{"100", 7, 600, 600, 8}, {"100", 7, 600, 600, 15}},
         "240",
         {{29, "1"}, {30, "200"}, {33, "100,00"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '26040001'"_s);
        int prog = 0;
        for (const Pezza &p : c.pezze) {
            ++prog;
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) "
                 "VALUES ('26040001', ?, ?, ?, 'OP1', ?, ?, ?)"_s,
                 {prog, *Amount::fromDecimalString(QString::fromLatin1(p.metri)),
                  DbValue(QDateTime(QDate(2026, 4, p.giorno), QTime(p.ora, 0))), p.lav, p.net, 30 + prog});
        }
        totaliDiAprile(c.tottempo, c.attese);
    }
}

// The personnel rows on two April work orders: 12.000 paid minutes cost
// 3.000,00, a quarter a minute; customer 1001's piece has 1.500 of the
// 12.000 work minutes.
TEST_P(MatriceBIDb, PersonnelRowsOfTheTotalsAndOfAColumn)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26040001', 1001, 'ART1', 1), ('26040002', 1005, 'ART2', 1)"_s);
    for (const auto &[dispo, metri, lav] : {std::tuple{"26040001", 1000, 90000}, {"26040002", 9000, 630000}})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, 1, ?, ?, 'OP1', ?, ?, 40)"_s,
             {QString::fromLatin1(dispo), metri, DbValue(QDateTime(QDate(2026, 4, 7), QTime())), lav, lav});
    const struct {
        const char *nome, *prezzo, *totcosti;
        std::vector<std::pair<int, const char *>> tot, cliente;
    } casi[] = {
        {"sales of 10.000", "1", "3.000,00", {{42, "0,25000"}, {43, "3.000,00"}, {44, "30,00"}},
         {{42, ""}, {43, "375,00"}, {44, ""}}},
        {"no sales", "0", "3.000,00", {{43, "3.000,00"}, {44, ""}}, {{43, "375,00"}}},
        {"no personnel cost", "1", "0,00", {{42, "0,00000"}, {43, "0,00"}, {44, ""}}, {{43, "0,00"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = ? WHERE KQ01_COD_NUMERO_KQ02 LIKE '2604%'"_s,
             {*Amount::fromDecimalString(QString::fromLatin1(c.prezzo))});
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.campi.daData = u"01/04/2026"_s;
        m.campi.aData = u"30/04/2026"_s;
        m.totali = {u"12.000"_s, QString::fromLatin1(c.totcosti), u"5.000,00"_s};
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        for (const auto &[r, t] : c.tot)
            EXPECT_EQ(m.griglia.testo(r, 1), QString::fromUtf8(t)) << "TOT row " << r;
        for (const auto &[r, t] : c.cliente)
            EXPECT_EQ(m.griglia.testo(r, 2), QString::fromUtf8(t)) << "customer row " << r;
    }
}

// The cost items in the totals column: a selection moves only the daily
// items' rates per metre and the shares of the sales, never the totals
// (10 x 3 planned days, 0,01 x the period's 230 m, 0,5 x its 3 pieces); a
// total under half a cent shows 0,00 and no share.
TEST_P(MatriceBIDb, CostItemRowsOfTheTotalsColumn)
{
    const struct {
        const char *nome, *cliente, *articolo;
        QByteArray costi; // added to the fixture's cost file
        std::vector<std::pair<int, const char *>> attese;
    } casi[] = {
        {"the whole period", "", "", {}, {{46, "0,13043"}, {47, "30,00"}, {48, "5,56"}, {58, "0,01000"},
                                          {59, "2,30"}, {60, "0,43"}, {67, "1,50"},
                                          // "570" is not in the file: nothing of its own, nothing of the items before it
                                          {70, ""}, {71, ""}, {72, ""}}},
        {"article ART2: 80 m, sales 240", "", "ART2", {},
         {{46, "0,37500"}, {47, "30,00"}, {48, "12,50"}, {58, "0,01000"}, {59, "2,30"}, {60, "0,96"}, {67, "1,50"}}},
        {"a customer of no piece", "777", "", {},
         {{46, ""}, {47, "30,00"}, {48, ""}, {58, "0,01000"}, {59, "2,30"}, {60, ""}, {67, "1,50"}, {68, ""}}},
        {"a value of 0 and totals under half a cent", "", "",
         "[520]\r\nVALUNI=0\r\n[570]\r\nVALUNI=0,001\r\n[540]\r\nVALUNI=0,00001\r\n",
         {{62, "0,00000"}, {63, "0,00"}, {64, ""}, {71, "0,00"}, {72, ""}, {74, "0,00001"}, {75, "0,00"}, {76, ""}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"bi/qzbi.ini"_s, "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=0,5\r\n[110]\r\nVALUNI=10\r\n"
                                          "[510]\r\nVALUNI=0,01\r\n[530]\r\nVALUNI=0,5\r\n[550]\r\nVALUNI=1\r\n" +
                                              c.costi);
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.cliente = QString::fromLatin1(c.cliente);
        m.campi.articolo = QString::fromLatin1(c.articolo);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        for (const auto &[r, t] : c.attese)
            EXPECT_EQ(m.griglia.testo(r, 1), QString::fromUtf8(t)) << "row " << r;
    }
}

// A credit on a revenue account in March: the totals column takes it
// whole, customer 1001 by his 65,22 % of the metres; the company's share
// divides by the sales of the inspection alone. Of 406,80 his share is
// 265,31496, shown to the cent as it stands (taken to four decimals first,
// 265,3150, it would show a cent more). Added to his value added of
// -57,3933 it is an amount of four decimals: of 300,35 his share 195,88827
// makes 138,49497, that is 138,4950, shown 138,50.
TEST_P(MatriceBIDb, OutsideRevenueRows)
{
    struct Riga {
        int riga;
        const char *tot, *cliente;
    };
    const struct {
        const char *importo;
        std::vector<Riga> attese;
        const char *metri = "KQ02_MT_LORDI";
    } casi[] = {
        {"460", {{1, "3,21", "-57,39"}, {6, "", ""}, {7, "460,00", "300,01"}, {8, "463,21", "242,62"},
                 {9, "85,78", "80,87"}}},
        {"406.80", {{7, "406,80", "265,31"}, {8, "410,01", "207,92"}, {9, "75,93", "69,31"}}},
        {"300.35", {{7, "300,35", "195,89"}, {8, "303,56", "138,50"}}},
        // A period without metres has no share of them to give a column:
        // the totals keep the whole revenue.
        {"460", {{7, "460,00", ""}}, "0"},
    };
    m_folder->write(u"zerirad.ini"_s, "[RICAVIBI]\r\n01=4010\r\n");
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << c.importo << " on " << c.metri);
        exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = %1"_s.arg(QString::fromLatin1(c.metri)));
        exec(u"DELETE FROM CG42_MOVCONT"_s);
        exec(u"INSERT INTO CG42_MOVCONT (CG42_DITTA_CG18, CG42_CONTOPAR_CG24, CG42_INDDAAV, CG42_DATAREG, "
             "cg42_imptotale) VALUES (?, '4010', 2, ?, ?)"_s,
             {int(globals().CodiceDitta), DbValue(QDateTime(QDate(2026, 3, 10), QTime())),
              *Amount::fromDecimalString(QString::fromLatin1(c.importo))});
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        for (const auto &a : c.attese) {
            EXPECT_EQ(m.griglia.testo(a.riga, 1), QString::fromUtf8(a.tot)) << "TOT row " << a.riga;
            EXPECT_EQ(m.griglia.testo(a.riga, 2), QString::fromUtf8(a.cliente)) << "customer row " << a.riga;
        }
    }
}

// Row 5 of customer 1001's column: his row 4 less the totals column's, as
// both show them; none when either has no sales above 0 to share.
TEST_P(MatriceBIDb, ValueAddedShareAgainstTheTotalsColumn)
{
    const struct {
        const char *nome, *prezzo1005, *articolo;
        const char *tot4, *cliente4, *cliente5;
    } casi[] = {
        {"both customers", "3", "", "0,59", "-19,13", "-19,72"},
        {"totals without sales above 0", "-5", "", "", "-19,13", ""},
        {"the totals are the customer's own", "3", "ART1", "-19,13", "-19,13", "0,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000002'"_s,
             {*Amount::fromDecimalString(QString::fromLatin1(c.prezzo1005))});
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.campi.articolo = QString::fromLatin1(c.articolo);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(4, 1), QString::fromLatin1(c.tot4));
        EXPECT_EQ(m.griglia.testo(5, 1), u"0"_s);
        EXPECT_EQ(m.griglia.testo(4, 2), QString::fromLatin1(c.cliente4));
        EXPECT_EQ(m.griglia.testo(5, 2), QString::fromLatin1(c.cliente5));
    }
}

TEST_P(MatriceBIDb, NoValueCasesShowWhatTheRowsName)
{
    // A customer with no piece: every ratio row has nothing to divide.
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    m.griglia.impostaColonne(4);
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore));
    m.campi.cliente = u"1001"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore));
    m.campi.cliente = u"777"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore));
    const std::pair<int, const char *> attese[] = {
        {2, ""}, {3, ""}, {4, ""}, {9, ""}, {13, "0,00"}, {15, ""}, {16, ""}, {18, ""}, {22, ""},
        {23, ""}, {24, ""}, {25, ""}, {27, ""}, {29, "0"}, {30, ""}, {36, ""}, {38, ""}, {40, ""}, {43, "0,00"},
        {10, "0,00"}, {12, ""}, {17, ""}, {19, "0"}, {20, "0"}, {21, "0"}, {26, ""}, {31, "3"}, {32, "0"},
        {33, "0,00"}, {34, "0"}, {35, "0"}, {37, "0"}, {39, "0"}, {41, ""}, {5, ""}};
    for (const auto &[r, t] : attese)
        EXPECT_EQ(m.griglia.testo(r, 3), QString::fromUtf8(t)) << "row " << r;
}

// The time rows of customer 1005 (80 m, 30 work and 20 net minutes of the
// period's 90): the paid minutes split into inspection, closing and idle
// shares that always add up to 100, negative where the work exceeds the pay,
// never grouped; work minutes without metres leave no price per metre.
TEST_P(MatriceBIDb, TimeAndPriceRowsOfAColumn)
{
    struct Caso {
        const char *nome;
        const char *tottempo;
        const char *sql; // run before the matrix
        std::vector<std::pair<int, const char *>> attese;
    };
    const Caso casi[] = {
        {"paid 1000", "1.000", "",
         {{19, "20"}, {20, "30"}, {21, "333"}, {22, "4,00"}, {23, "2,67"}, {24, "0,24"}, {25, "6"}, {26, "3"},
          {27, "91"}}},
        {"paid minutes 0", "0", "", {{21, "0"}, {22, "4,00"}, {23, "2,67"}, {24, ""}, {25, ""}, {26, ""}, {27, ""}}},
        {"work beyond the pay", "45", "", {{21, "15"}, {25, "133,33"}, {26, "66,67"}, {27, "-100"}}},
        {"shares above a thousand", "1", "",
         {{21, "0"}, {24, "240,02"}, {25, "6000,6"}, {26, "3000,3"}, {27, "-8900,9"}}},
        // Last: these change the pieces for good.
        {"no net time", "1.000", "UPDATE KQ02_PEZZE SET KQ02_TEMPO_NET = 0 WHERE KQ02_COD_NUMERO_KQ01 = '26000002'",
         {{19, "0"}, {22, ""}, {23, "2,67"}, {25, "0"}, {26, "9"}, {27, "91"}}},
        {"work minutes, no metres", "1.000", "UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = 0 WHERE KQ02_COD_NUMERO_KQ01 = '26000002'",
         {{2, ""}, {3, ""}, {13, "0,00"}, {15, ""}, {16, ""}, {18, "0,00"}, {20, "30"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (*c.sql)
            exec(QString::fromLatin1(c.sql));
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.totali.tottempo = QString::fromLatin1(c.tottempo);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1005"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        for (const auto &[r, t] : c.attese)
            EXPECT_EQ(m.griglia.testo(r, 2), QString::fromUtf8(t)) << "row " << r;
    }
}

// The averages of pieces, defects and work orders, each case a month of its
// own: metres per piece with two decimals and grouping, metres per work
// order whole (halves to the even metre), defects per 100 metres plain.
TEST_P(MatriceBIDb, PieceDefectAndWorkOrderAverages)
{
    struct Pezza {
        const char *dispo;
        int metri, difetti;
    };
    struct Caso {
        const char *nome;
        int mese;
        std::vector<Pezza> pezze;
        std::vector<std::pair<int, const char *>> attese;
    };
    const Caso casi[] = {
        {"10000 m on three pieces", 5, {{"26000001", 4000, 0}, {"26000001", 3000, 0}, {"26000001", 3000, 0}},
         {{35, "3"}, {36, "3.333,33"}, {37, "0"}, {38, "0"}, {39, "1"}, {40, "10.000"},
          // a sticker priced a defect on a period without defects: a total of nothing and no share
          {82, "1,00000"}, {83, "0,00"}, {84, ""}}},
        {"1001 m on two work orders", 6, {{"26000001", 500, 0}, {"26000002", 501, 0}},
         {{36, "500,50"}, {39, "2"}, {40, "500"}}},
        {"1003 m on two work orders", 7, {{"26000001", 500, 0}, {"26000002", 503, 0}}, {{40, "502"}}},
        {"3 defects on 400 m", 8, {{"26000001", 400, 3}}, {{37, "3"}, {38, "0,75"}}},
        {"2 defects on 200 m", 9, {{"26000001", 200, 2}}, {{37, "2"}, {38, "1"}}},
    };
    int prog = 100;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        for (const Pezza &p : c.pezze) {
            ++prog;
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, ?, ?, ?, 'OP2', 600, 300, ?)"_s,
                 {QString::fromLatin1(p.dispo), prog, p.metri, DbValue(QDateTime(QDate(2026, c.mese, 2), QTime())), prog});
            for (int d = 0; d < p.difetti; ++d)
                exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, "
                     "KQ03_DIFETTO_KQ08) VALUES (?, ?, ?, 'AB1')"_s,
                     {QString::fromLatin1(p.dispo), prog, QString(QChar(u"PMG"[d % 3]))});
        }
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.daData = QDate(2026, c.mese, 1).toString(u"dd/MM/yyyy"_s);
        m.campi.aData = QDate(2026, c.mese, 28).toString(u"dd/MM/yyyy"_s);
        m.griglia.scrivi(41, 1, u"prima"_s);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(34, 1), u"100"_s);
        EXPECT_EQ(m.griglia.testo(41, 1), QString());
        for (const auto &[r, t] : c.attese)
            EXPECT_EQ(m.griglia.testo(r, 1), QString::fromUtf8(t)) << "row " << r;
    }
}

TEST_P(MatriceBIDb, LoadMetreBounds)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = 2000 WHERE KQ01_COD_NUMERO_KQ02 = '26000002'"_s);
    struct Caso {
        const char *da, *a, *metri; // metri nullptr: refused with `rifiuto`
        const char *rifiuto = nullptr;
    } casi[] = {{"", "", "230,00"},        {"", "0", "230,00"},      {"1500", "", "80,00"},
                {"0", "1999", "150,00"},   {"2000", "", "80,00"},    {"0", "2000", "230,00"},
                {"1", "", "80,00"},        {"1.999,5", "", "80,00"}, {"2000,5", "", "0,00"},
                {"", "1.999,5", "150,00"}, {"1999.5", "", "80,00"},  {"", " 1999.5 ", "150,00"},
                {"abc", "", nullptr, "Il valore del campo \"da mt\" non è un numero valido"},
                {"", "2000m", nullptr, "Il valore del campo \"a mt\" non è un numero valido"},
                {"12,5,3", "abc", nullptr, "Il valore del campo \"da mt\" non è un numero valido"}};
    // Both bounds included, a work order without load metres at 0, the
    // bounds read as numbers are typed (a point is the decimal comma); a
    // box that holds no number stops the run, never read as no bound.
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << c.da << "-" << c.a);
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.mtDa = QString::fromLatin1(c.da);
        m.campi.mtA = QString::fromLatin1(c.a);
        m.griglia.scrivi(13, 1, u"prima"_s);
        QString errore;
        EXPECT_EQ(m.CalcolaColonnaBI(1, &errore), c.metri != nullptr) << qPrintable(errore);
        if (c.metri) {
            EXPECT_EQ(m.griglia.testo(13, 1), QString::fromLatin1(c.metri));
            continue;
        }
        EXPECT_EQ(errore, QString::fromUtf8(c.rifiuto));
        EXPECT_EQ(m.griglia.testo(13, 1), u"prima"_s);
        // "Calcola" refuses it before the columns are listed, the matrix
        // of the run before left as it stands.
        m.chiave = ChiaveMatrice::Cliente;
        m.griglia.impostaColonne(3);
        m.griglia.scrivi(0, 2, u"1001-"_s);
        errore.clear();
        EXPECT_FALSE(m.calcolaGriglia(&errore));
        EXPECT_EQ(errore, QString::fromUtf8(c.rifiuto));
        EXPECT_EQ(m.griglia.colonne(), 3);
        EXPECT_EQ(m.griglia.testo(0, 2), u"1001-"_s);
        EXPECT_EQ(m.griglia.testo(13, 1), u"prima"_s);
    }
}

// The totals column reads three selections of the period: the form's
// filters, the period within the load metres only (the hand-over work time)
// and the whole period (the percentages' divisor). They differ even with an
// empty form: a work order beyond the load-metre bound counts in the whole
// period only.
TEST_P(MatriceBIDb, SelectionPeriodAndWholePeriodKeptApart)
{
    const struct {
        const char *cliente;
        bool oltre; // 26000002 loaded beyond the bound
        const char *metri, *percMetri, *percGiorni, *tempoPeriodo;
        const char *costoMetro; // the period's whole total cost over the selection's metres
    } casi[] = {
        {"", false, "230,00", "100", "100", "90", "4,3478"},
        {"", true, "150,00", "65,22", "66,67", "60", "6,6667"},
        {"1001", false, "150,00", "65,22", "66,67", "90", "6,6667"},
        {"1005", true, "0,00", "0", "0", "60", ""},
    };
    for (const auto &c : casi) {
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_MT_CARICO = ? WHERE KQ01_COD_NUMERO_KQ02 = '26000002'"_s,
             {c.oltre ? DbValue(10000000) : DbValue()});
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.cliente = QString::fromLatin1(c.cliente);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        SCOPED_TRACE(std::string(c.cliente) + (c.oltre ? " beyond" : ""));
        EXPECT_EQ(m.griglia.testo(13, 1), QString::fromLatin1(c.metri));
        EXPECT_EQ(m.griglia.testo(14, 1), QString::fromLatin1(c.percMetri));
        EXPECT_EQ(m.griglia.testo(34, 1), QString::fromLatin1(c.percGiorni));
        EXPECT_EQ(m.passaggio.lcosto[11], QString::fromLatin1(c.tempoPeriodo));
        EXPECT_EQ(m.griglia.testo(16, 1), QString::fromLatin1(c.costoMetro));
    }
}

// A period ending on the calendar's last day counts every day to it, on
// both engines: the pieces' metres and the planned days are those of a
// period ending after the last piece.
TEST_P(MatriceBIDb, PeriodsAtTheCalendarsEnds)
{
    const struct {
        const char *dal, *al, *metri, *giorni;
    } casi[] = {
        {"01/03/2026", "31/03/2026", "230,00", "3"},
        {"01/03/2026", "31/12/9999", "230,00", "4"},
        {"01/01/2000", "31/12/9999", "230,00", "4"},
        {"04/03/2026", "31/12/9999", "0,00", "2"},
        {"01/01/2000", "02/03/2026", "100,00", "1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.dal) + " - " + c.al);
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.daData = QString::fromLatin1(c.dal);
        m.campi.aData = QString::fromLatin1(c.al);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(13, 1), QString::fromLatin1(c.metri));
        EXPECT_EQ(m.griglia.testo(31, 1), QString::fromLatin1(c.giorni));
    }
}

TEST_P(MatriceBIDb, NoPlannedDaysAndNoTotals)
{
    exec(u"DELETE FROM KQ25_PIANIFICA"_s);
    MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
    m.totali = {QString(), QString(), QString()};
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore));
    EXPECT_EQ(m.passaggio.lcosto[0], u"0"_s);
    const std::pair<int, const char *> attese[] = {{31, "0"}, {32, ""}, {33, "------"}, {42, ""}, {43, ""},
                                                   {44, ""}, {46, "0,00000"}, {47, "0,00"}, {48, ""},
                                                   {17, ""}};
    for (const auto &[r, t] : attese)
        EXPECT_EQ(m.griglia.testo(r, 1), QString::fromUtf8(t)) << "row " << r;
}

TZ_INSTANTIATE_DB_TEST(MatriceBIDb);

} // namespace
