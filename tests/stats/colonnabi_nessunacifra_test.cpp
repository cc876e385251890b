// The indicator matrix where the pieces recorded nothing: minutes, metres,
// work time to share the paid minutes by, a cost item's unit value. What
// was never recorded is no figure, never 0 as if it had been.
#include "stats/matricebitest.h"

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;
using matricetest::MatriceBIDb;

// Pieces that hold no work time leave the period's paid minutes nothing to
// be shared out by: a column's share of them, and its personnel cost, are
// no figure, never 0 minutes and 0,00 of cost as if the column had been paid
// nothing. The totals keep the period's own paid minutes and cost; a column
// still has its share where its operator's clock pays it.
TEST_P(MatriceBIDb, NoWorkTimeInThePeriodLeavesAColumnNoPaidMinutes)
{
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime()))});
    const struct {
        const char *nome, *tempo;
        ChiaveMatrice chiave;
        const char *codice, *pagati, *personale;
    } casi[] = {
        {"customer, no work time", "NULL", ChiaveMatrice::Cliente, "1001", "", ""},
        {"customer, work time of 0", "0", ChiaveMatrice::Cliente, "1005", "", ""},
        {"operator of department 10", "NULL", ChiaveMatrice::Operatore, "OP2", "", ""},
        // OP1, of department 1, has no work time of his own either: nothing shares his clock.
        {"operator of department 1", "NULL", ChiaveMatrice::Operatore, "OP1", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = %1"_s.arg(QString::fromLatin1(c.tempo)));
        MatriceBI m = matrice(c.chiave);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        (c.chiave == ChiaveMatrice::Cliente ? m.campi.cliente : m.campi.operatore) = QString::fromLatin1(c.codice);
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(21, 1), u"1.000"_s);
        EXPECT_EQ(m.griglia.testo(43, 1), u"500,00"_s);
        EXPECT_EQ(m.griglia.testo(21, 2), QString::fromLatin1(c.pagati));
        EXPECT_EQ(m.griglia.testo(43, 2), QString::fromLatin1(c.personale));
        // Without its personnel cost the column's cost is not known: no value
        // added, no share of it and no cost per metre, while the totals keep theirs.
        for (const int riga : {1, 4, 5, 8, 9, 16}) {
            EXPECT_FALSE(m.griglia.testo(riga, 1).isEmpty()) << "TOT row " << riga;
            EXPECT_EQ(m.griglia.testo(riga, 2), QString()) << "row " << riga;
        }
        EXPECT_FALSE(m.griglia.testo(10, 2).isEmpty()); // its sales stand
    }
}

// A column whose pieces recorded no work time, in a period whose pieces
// did, has nothing its share of the paid minutes could be weighed by: no
// paid minutes and no personnel cost, never 0 minutes and 0,00 as if it had
// been paid nothing. Work time recorded as 0 is a share of 0.
TEST_P(MatriceBIDb, AColumnWhosePiecesRecordedNoWorkTimeHasNoPaidMinutes)
{
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime()))});
    const struct {
        const char *nome, *tempo, *dove;
        ChiaveMatrice chiave;
        const char *articolo, *codice, *pagati, *personale;
        const char *cliente = ""; // typed as the selection, "TOT" included
        bool pagatiTotali = true;
    } casi[] = {
        {"customer", "NULL", "KQ02_COD_NUMERO_KQ01 = '26000001'", ChiaveMatrice::Cliente, "", "1001", "", ""},
        {"customer, work time of 0", "0", "KQ02_COD_NUMERO_KQ01 = '26000001'", ChiaveMatrice::Cliente, "", "1001",
         "0", "0,00"},
        {"operator of department 10", "NULL", "KQ02_OPERATORE_KQ06 = 'OP2'", ChiaveMatrice::Operatore, "", "OP2", "",
         ""},
        // OP1's own work time (30 minutes on 26000002) would share his
        // clock; on ART1 he recorded none.
        {"operator of department 1", "NULL", "KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 1",
         ChiaveMatrice::Operatore, "ART1", "OP1", "", ""},
        // The selection's pieces recorded none: "TOT" has no paid minutes of
        // its own either, yet its cost a metre is the period's total cost.
        {"totals of a selection", "NULL", "KQ02_COD_NUMERO_KQ01 = '26000001'", ChiaveMatrice::Articolo, "", "ART1",
         "", "", "1001", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = %1 WHERE %2"_s.arg(QString::fromLatin1(c.tempo),
                                                                          QString::fromLatin1(c.dove)));
        MatriceBI m = matrice(c.chiave);
        m.campi.articolo = QString::fromLatin1(c.articolo);
        m.campi.cliente = QString::fromLatin1(c.cliente);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        (c.chiave == ChiaveMatrice::Cliente    ? m.campi.cliente
         : c.chiave == ChiaveMatrice::Articolo ? m.campi.articolo
                                               : m.campi.operatore) = QString::fromLatin1(c.codice);
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(21, 1).isEmpty(), !c.pagatiTotali);
        EXPECT_FALSE(m.griglia.testo(16, 1).isEmpty());
        EXPECT_EQ(m.griglia.testo(21, 2), QString::fromLatin1(c.pagati));
        EXPECT_EQ(m.griglia.testo(43, 2), QString::fromLatin1(c.personale));
        EXPECT_EQ(m.griglia.testo(1, 2).isEmpty(), !*c.pagati) << "value added";
        exec(u"UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = CASE KQ02_NUM_PEZZA WHEN 1 THEN 3000 WHEN 3 THEN 1800 "
             "ELSE 600 END"_s);
    }
}

// A personnel cost with no paid minutes to share it by (the cost run paid
// staff but counted no minute for the matrix) has no cost a minute: a
// column's personnel cost, and the value added of every column, "TOT"
// included, are no figure, never the personnel counted as free. No cost at
// all costs nothing.
TEST_P(MatriceBIDb, PersonnelCostWithoutPaidMinutesIsNoFigure)
{
    const struct {
        const char *nome, *tottempo, *totcosti;
        const char *personale; // customer 1001's
        bool valoreAggiunto;
    } casi[] = {
        {"paid minutes", "1.000", "500,00", "333,33", true},
        {"no paid minutes", "0", "500,00", "", false},
        {"neither", "0", "0,00", "0,00", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.totali = {QString::fromLatin1(c.tottempo), QString::fromLatin1(c.totcosti), u"1.000,00"_s};
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(43, 2), QString::fromLatin1(c.personale));
        for (const int colonna : {1, 2})
            for (const int riga : {1, 8})
                EXPECT_EQ(m.griglia.testo(riga, colonna).isEmpty(), !c.valoreAggiunto)
                    << "row " << riga << " column " << colonna;
        EXPECT_EQ(m.griglia.testo(43, 1), QString::fromLatin1(c.totcosti)); // as the cost run found it
    }
}

// Net and working minutes are what the pieces recorded: a column none of
// whose pieces recorded the one or the other shows no minutes of it, never
// 0 as if timed; a time of 0 recorded is 0, and a column with one timed
// piece shows that piece's minutes.
TEST_P(MatriceBIDb, MinutesNoPieceRecordedAreNoFigure)
{
    const struct {
        const char *nome, *sql;
        const char *netti, *globali;
        bool quote = false; // the shares of the paid minutes show
    } casi[] = {
        {"timed", "", "35", "60", true},
        {"no net time", "UPDATE KQ02_PEZZE SET KQ02_TEMPO_NET = NULL WHERE KQ02_COD_NUMERO_KQ01 = '26000001'", "",
         "60"},
        {"no time at all", "UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = NULL WHERE KQ02_COD_NUMERO_KQ01 = '26000001'", "",
         ""},
        {"one piece timed",
         "UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = 120 WHERE KQ02_COD_NUMERO_KQ01 = '26000001' AND KQ02_COD_PROG = 2", "",
         "2"},
        {"times of 0",
         "UPDATE KQ02_PEZZE SET KQ02_TEMPO_LAV = 0, KQ02_TEMPO_NET = 0 WHERE KQ02_COD_NUMERO_KQ01 = '26000001'", "0",
         "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (*c.sql)
            exec(QString::fromLatin1(c.sql));
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(19, 2), QString::fromLatin1(c.netti));
        EXPECT_EQ(m.griglia.testo(20, 2), QString::fromLatin1(c.globali));
        // The shares of the paid minutes spent inspecting, closing and
        // standing need both times (and paid minutes to share).
        for (const int riga : {25, 26, 27})
            EXPECT_EQ(m.griglia.testo(riga, 2).isEmpty(), !c.quote) << "row " << riga;
    }
}

// The metres a column inspected are what its pieces measured: pieces none
// of which holds its metres show none, nor a share of the period's, never
// 0,00 as if measured at nothing; metres of 0 measured are 0.
TEST_P(MatriceBIDb, MetresNoPieceMeasuredAreNoFigure)
{
    const struct {
        const char *nome, *metri;
        const char *controllati, *quota;
    } casi[] = {
        {"measured", "KQ02_MT_LORDI", "150,00", "65,22"},
        {"no metres", "NULL", "", ""},
        {"metres of 0", "0", "0,00", "0"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = %1 WHERE KQ02_COD_NUMERO_KQ01 = '26000001'"_s.arg(
            QString::fromLatin1(c.metri)));
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(13, 2), QString::fromLatin1(c.controllati));
        EXPECT_EQ(m.griglia.testo(14, 2), QString::fromLatin1(c.quota));
        // Nor metres a minute, a day, a piece or a work order, nor the
        // share of the outside revenue the metres apportion.
        for (const int riga : {7, 22, 23, 24, 30, 32, 36, 40})
            EXPECT_EQ(m.griglia.testo(riga, 2).isEmpty(), !*c.controllati) << "row " << riga;
        // Nor a cost of the items charged by the metre (110 by the planned
        // day, 510 by the metre); those by the piece stand.
        for (const int riga : {47, 59})
            EXPECT_EQ(m.griglia.testo(riga, 2).isEmpty(), !*c.controllati) << "row " << riga;
        EXPECT_FALSE(m.griglia.testo(67, 2).isEmpty());
    }
    // A period none of whose pieces was measured: "TOT" charges the items by
    // the metre nothing it can tell; a daily item costs its planned days.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_MT_LORDI = NULL"_s);
    MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
    EXPECT_EQ(m.griglia.testo(47, 1), u"30,00"_s);
    EXPECT_EQ(m.griglia.testo(59, 1), QString());
    EXPECT_EQ(m.griglia.testo(67, 1), u"1,50"_s);
}

// A cost item without a unit value (none in the file, or letters) has no
// total in "TOT": a column's share of it is none either, never 0,00 as if
// the item had cost the column nothing. An item with a value keeps its cost.
TEST_P(MatriceBIDb, ACostItemWithoutAUnitValueCostsAColumnNoFigure)
{
    m_folder->write(u"bi/qzbi.ini"_s, "[901]\r\nVALUNI=1\r\n[110]\r\nVALUNI=10\r\n[510]\r\nVALUNI=abc\r\n"
                                      "[530]\r\nVALUNI=0,5\r\n[550]\r\nVALUNI=1\r\n[570]\r\nVALUNI=\r\n");
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    m.griglia.impostaColonne(3);
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
    m.campi.cliente = u"1001"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
    const struct {
        const char *voce;
        int riga;
        const char *tot, *cliente;
    } casi[] = {
        {"110 of 10 a planned day", 47, "30,00", "19,56"},
        {"120 not in the file", 51, "", ""},
        {"510 in letters", 59, "", ""},
        {"520 not in the file", 63, "", ""},
        {"530 of 0,5 a piece", 67, "1,50", "1,00"},
        {"570 empty", 71, "", ""},
        {"550 of 1 a defect", 83, "3,00", "2,00"},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(m.griglia.testo(c.riga, 1), QString::fromLatin1(c.tot)) << c.voce;
        EXPECT_EQ(m.griglia.testo(c.riga, 2), QString::fromLatin1(c.cliente)) << c.voce;
    }
}

// The theoretical rows price the work time by the cost file's sections
// "901" (work time a theoretical unit) and "902" (cost of a unit): a
// section without a value (none in the file, or letters) prices nothing,
// and the rows it enters show no figure, never a theoretical value added
// as if the work had cost nothing or sales an hour of 0,00. A value of 0
// is a figure (a divisor of 0 none). Customer 1001: 300,00 of sales, 150
// metres, 60 work minutes.
TEST_P(MatriceBIDb, TheoreticalRowsWithoutTheirUnitValues)
{
    const struct {
        const char *nome, *file;
        const char *vaTeorico, *percTeorico, *euroOra;
    } casi[] = {
        {"both", "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=0,5\r\n", "270,00", "90,00", "300,00"},
        {"no 902", "[901]\r\nVALUNI=1\r\n", "", "", "300,00"},
        {"902 in letters", "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=abc\r\n", "", "", "300,00"},
        {"902 of 0", "[901]\r\nVALUNI=1\r\n[902]\r\nVALUNI=0\r\n", "300,00", "100,00", "300,00"},
        {"no 901", "[902]\r\nVALUNI=0,5\r\n", "", "", ""},
        {"901 empty", "[901]\r\nVALUNI=\r\n[902]\r\nVALUNI=0,5\r\n", "", "", ""},
        {"901 of 0", "[901]\r\nVALUNI=0\r\n[902]\r\nVALUNI=0,5\r\n", "", "", "0,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        m_folder->write(u"bi/qzbi.ini"_s, c.file);
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(2, 2), QString::fromLatin1(c.vaTeorico));
        EXPECT_EQ(m.griglia.testo(3, 2), QString::fromLatin1(c.percTeorico));
        EXPECT_EQ(m.griglia.testo(18, 2), QString::fromLatin1(c.euroOra));
    }
}

// Pieces that recorded no net or no working time show no minutes of it:
// "0" would read as measured. A column whose pieces recorded them shows them.
TEST_P(MatriceBIDb, MinutesNoPieceRecordedShowNone)
{
    const struct {
        const char *operatore;
        int prog;
        DbValue lordo, netto;
    } pezze[] = {{"OP3", 6, DbValue(600), DbValue()}, {"OP3", 7, DbValue(), DbValue()},
                 {"OP4", 8, DbValue(), DbValue()}};
    for (const auto &p : pezze)
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES ('26000002', ?, 10, ?, ?, ?, ?, ?)"_s,
             {p.prog, DbValue(QDateTime(QDate(2026, 3, 6), QTime())), QString::fromLatin1(p.operatore), p.lordo,
              p.netto, 20 + p.prog});
    MatriceBI m = matrice(ChiaveMatrice::Operatore);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    const struct {
        const char *operatore, *netti, *globali;
    } casi[] = {{"OP2", "5", "10"}, {"OP3", "", "10"}, {"OP4", "", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.operatore);
        const int colonna = int(m.codiciColonne.indexOf(QString::fromLatin1(c.operatore))) + 2;
        ASSERT_GE(colonna, 2);
        EXPECT_EQ(m.griglia.testo(19, colonna), QString::fromLatin1(c.netti));
        EXPECT_EQ(m.griglia.testo(20, colonna), QString::fromLatin1(c.globali));
    }
}

// Pieces none of which recorded their metres show no metres inspected:
// "0,00" would read as measured. A column whose pieces did shows them.
TEST_P(MatriceBIDb, MetresNoPieceRecordedShowNone)
{
    for (int prog : {6, 7})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_DATA_LAV, KQ02_OPERATORE_KQ06, "
             "KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES ('26000002', ?, ?, 'OP5', 600, 600, ?)"_s,
             {prog, DbValue(QDateTime(QDate(2026, 3, 6), QTime())), 20 + prog});
    MatriceBI m = matrice(ChiaveMatrice::Operatore);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    const struct {
        const char *operatore, *metri;
    } casi[] = {{"OP2", "50,00"}, {"OP5", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.operatore);
        const int colonna = int(m.codiciColonne.indexOf(QString::fromLatin1(c.operatore))) + 2;
        ASSERT_GE(colonna, 2);
        EXPECT_EQ(m.griglia.testo(13, colonna), QString::fromLatin1(c.metri));
    }
}

// The sales of a column are its metres at its work orders' prices: a column
// whose work orders hold no price sold nothing that can be told, so it
// shows no sales, no share of the period's, no price a metre and no value
// added, never 0,00 as if the metres had been given away. A price of 0 is
// sales of 0.
TEST_P(MatriceBIDb, SalesNoWorkOrderPricedAreNoFigure)
{
    const struct {
        const char *nome, *prezzo;
        const char *vendite, *quota, *prezzoMetro, *alMinuto;
    } casi[] = {
        {"priced", "2", "300,00", "55,56", "2,0000", "0,3000"},
        {"no price", "NULL", "", "", "", ""},
        {"price of 0", "0", "0,00", "0", "0,0000", "0,0000"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KQ01_SCHEDE SET KQ01_PREZZO = %1 WHERE KQ01_COD_NUMERO_KQ02 = '26000001'"_s.arg(
            QString::fromLatin1(c.prezzo)));
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = u"1001"_s;
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(10, 2), QString::fromLatin1(c.vendite));
        EXPECT_EQ(m.griglia.testo(11, 2), QString::fromLatin1(c.quota));
        EXPECT_EQ(m.griglia.testo(15, 2), QString::fromLatin1(c.prezzoMetro));
        for (const int riga : {1, 2, 8, 18})
            EXPECT_EQ(m.griglia.testo(riga, 2).isEmpty(), !*c.vendite) << "row " << riga;
        EXPECT_EQ(m.griglia.testo(13, 2), u"150,00"_s); // its metres stand
        // The month matrix's sales a paid minute of customer 1001's March.
        MatriceBI mese(ProfiloMatrice::Mensile, conn());
        mese.griglia.impostaColonne(2);
        mese.campi.cliente = u"1001"_s;
        mese.impostaPeriodoColonna({QDate(2026, 3, 1), QDate(2026, 3, 31), m.totali, {}});
        ASSERT_TRUE(mese.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        EXPECT_EQ(mese.griglia.testo(15, 1), QString::fromLatin1(c.alMinuto));
    }
}

} // namespace
