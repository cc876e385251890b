// The indicator matrix at its edges: failed reads, customer codes in their
// spellings and sizes, sliced reads, the form.
#include "stats/matricebitest.h"
#include "support/rigaguasta.h"

namespace {

using namespace tz;
using namespace tz::stats;
using namespace Qt::StringLiterals;
using matricetest::MatriceBIDb;

TEST_P(MatriceBIDb, AFailedReadStopsWithOneMessage)
{
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    m.griglia.scrivi(1, 1, u"prima"_s);
    exec(u"DROP TABLE KQ25_PIANIFICA"_s);
    QString errore;
    EXPECT_FALSE(m.CalcolaColonnaBI(1, &errore));
    EXPECT_EQ(errore, u"Calcolo interrotto: lettura non riuscita (giorni previsti)"_s);
    EXPECT_EQ(m.griglia.testo(1, 1), u"prima"_s);
    // A further column without its totals column is refused, not computed from nothing.
    m.griglia.impostaColonne(3);
    EXPECT_FALSE(m.CalcolaColonnaBI(2, &errore));
}

// A row that cannot be read part way stops the run as a read that fails at
// once: the customers after it would head their columns with no name.
TEST_P(MatriceBIDb, AReadCutShortStopsTheRun)
{
    exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (11, 'Rossi'), (15, 'Bianchi')"_s);
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) VALUES "
         "(1001, 0, 0, 11), (1005, 0, 0, 15)"_s);
    const struct {
        const char *nome, *tabella, *colonna, *condizione, *passo;
        bool testo;
    } casi[] = {
        {"the second customer's name", "CG16_ANAGGEN", "CG16_RAGSOANAG", "CG16_CODICE = 15", "nomi dei clienti",
         true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        QString errore;
        {
            tz::test::RigaGuasta guasta(conn(), QString::fromLatin1(c.tabella), QString::fromLatin1(c.colonna),
                                        QString::fromLatin1(c.condizione), c.testo);
            EXPECT_FALSE(m.calcolaGriglia(&errore));
        }
        EXPECT_EQ(errore, u"Calcolo interrotto: lettura non riuscita (%1)"_s.arg(QString::fromLatin1(c.passo)));
    }
}

// A cost file that is there but cannot be read stops the run: read as
// empty, every cost item would count 0 and the value added be shown whole.
// A cost file that is not there at all counts its items as 0.
TEST_P(MatriceBIDb, ACostFileThatCannotBeReadStopsTheRun)
{
    MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
    QString errore;
    ASSERT_TRUE(QFile::remove(m_folder->file(u"bi/qzbi.ini"_s)));
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
    EXPECT_EQ(m.griglia.testo(59, 1), QString()); // no unit value, no total
    const QString senzaCosti = m.griglia.testo(1, 1);
    // Something of that name that no reader can open: a folder.
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"bi/qzbi.ini"_s)));
    m.griglia.scrivi(1, 1, u"prima"_s);
    EXPECT_FALSE(m.CalcolaColonnaBI(1, &errore));
    EXPECT_EQ(errore, u"Calcolo interrotto: lettura non riuscita (file dei costi)"_s);
    EXPECT_EQ(m.griglia.testo(1, 1), u"prima"_s);
    EXPECT_NE(senzaCosti, u"prima"_s);
}

// A run that stops on a failed read, at the listing or at the totals
// column, leaves the matrix of the last run on show whole (its headings,
// figures, colours and codes, the price field as it stood), never a grid of
// new headings over empty or earlier figures that could be exported as a
// matrix.
TEST_P(MatriceBIDb, AFailedRunLeavesTheLastMatrixOnShow)
{
    MatriceBI m = matrice(ChiaveMatrice::Prezzo);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    ASSERT_GT(m.griglia.colonne(), 2);
    m.griglia.colora(1, 2, 0x8080FFu);
    const GrigliaMatriceBI prima = m.griglia;
    const QStringList codiciPrima = m.codiciColonne;
    const QString prezzoPrima = m.campi.prezzo;
    // The next runs list the customers of April: the first stops at the
    // totals column (no planned days to read), the second at the listing.
    exec(u"UPDATE KQ02_PEZZE SET KQ02_DATA_LAV = ?"_s, {DbValue(QDateTime(QDate(2026, 4, 2), QTime()))});
    m.chiave = ChiaveMatrice::Cliente;
    m.campi.daData = u"01/04/2026"_s;
    m.campi.aData = u"30/04/2026"_s;
    for (const char *tabella : {"KQ25_PIANIFICA", "KQ01_SCHEDE"}) {
        SCOPED_TRACE(tabella);
        exec(u"DROP TABLE "_s + QString::fromLatin1(tabella));
        errore.clear();
        EXPECT_FALSE(m.calcolaGriglia(&errore));
        EXPECT_TRUE(errore.startsWith(u"Calcolo interrotto"_s)) << qPrintable(errore);
        ASSERT_EQ(m.griglia.colonne(), prima.colonne());
        for (int r = 0; r < prima.righe(); ++r)
            for (int c = 0; c < prima.colonne(); ++c) {
                EXPECT_EQ(m.griglia.testo(r, c), prima.testo(r, c)) << r << "," << c;
                EXPECT_EQ(m.griglia.colore(r, c), prima.colore(r, c)) << r << "," << c;
            }
        EXPECT_EQ(m.codiciColonne, codiciPrima);
        EXPECT_EQ(m.campi.prezzo, prezzoPrima);
        EXPECT_TRUE(m.campi.cliente.isEmpty());
    }
}

// Customer 1005 has 30 of the 90 work minutes of 3.000,0299 paid ones:
// 1.000,009966… minutes at 0,5 a minute are 500,004983…, printed 500,00.
// The paid minutes enter the product as they are, never taken to four
// decimals (1.000,0100, giving 500,005 and then 500,01) first.
// The cost a minute is read back from its text to four decimals: customer
// 1001's 20.000 of 30.000 paid minutes at 0,3333 (not 1/3) are 6.666,00.
TEST_P(MatriceBIDb, PersonnelCostOfAColumnRoundedOnce)
{
    const struct {
        const char *tottempo, *totcosti, *cliente, *alMinuto, *costo;
    } casi[] = {
        {"3.000,0299", "1.500,00", "1005", "0,5", "500,00"},
        {"30.000", "10.000,00", "1001", "0,3333", "6.666,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tottempo);
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        m.totali = {QString::fromLatin1(c.tottempo), QString::fromLatin1(c.totcosti), u"1.500,00"_s};
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.cliente = QString::fromLatin1(c.cliente);
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(NullInValuta(DbValue(m.passaggio.lcosto[0])), NullInValuta(DbValue(QString::fromLatin1(c.alMinuto))));
        EXPECT_EQ(m.griglia.testo(43, 2), QString::fromLatin1(c.costo));
    }
}

TEST_P(MatriceBIDb, OperatorOfDepartmentOneIsPaidOnTheClock)
{
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480), ('00001', ?, 120)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime())), DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    MatriceBI m = matrice(ChiaveMatrice::Operatore);
    // OP3 of department 1 clocks 300 minutes and inspects nothing.
    exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_reparto, KQ06_BADGE) VALUES ('OP3', '1', '00003')"_s);
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00003', ?, 300)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime()))});
    m.griglia.impostaColonne(5);
    QString errore;
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
    m.campi.operatore = u"OP1"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore));
    m.campi.operatore = u"OP2"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore));
    m.campi.operatore = u"OP3"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(4, &errore));
    // OP1: 600 clock minutes x 80 / 80 of its own work minutes.
    EXPECT_EQ(m.griglia.testo(21, 2), u"600"_s);
    // OP2 (department 10): 10 of the 90 work minutes of 1000 paid ones.
    EXPECT_EQ(m.griglia.testo(21, 3), u"111"_s);
    // OP3: no work time of his own to share his clock by, nor of the period.
    EXPECT_EQ(m.griglia.testo(21, 4), u"0"_s);

    // No clock rows in the period: OP1 is paid nothing, OP2 as before.
    exec(u"DELETE FROM KQ24_CTIME"_s);
    m.campi.operatore.clear();
    ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
    m.campi.operatore = u"OP1"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore));
    m.campi.operatore = u"OP2"_s;
    ASSERT_TRUE(m.CalcolaColonnaBI(3, &errore));
    EXPECT_EQ(m.griglia.testo(21, 2), u"0"_s);
    EXPECT_EQ(m.griglia.testo(43, 2), u"0,00"_s);
    EXPECT_EQ(m.griglia.testo(21, 3), u"111"_s);
}

// The operator's record and his pieces may spell his code in another case:
// the case-blind code is still one operator, of department 1, paid on his
// 600 clock minutes.
TEST_P(MatriceBIDb, OperatorOfDepartmentOneWhateverTheCaseOfHisCode)
{
    exec(u"INSERT INTO KQ24_CTIME (KQ24_BADGE, KQ24_DATA, KQ24_TEMPOTOT) VALUES ('00001', ?, 480), ('00001', ?, 120)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 2), QTime())), DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    // The badge of his record may carry blanks after it, as older rows hold it.
    const struct {
        const char *scheda, *pezze, *badge = "00001";
    } casi[] = {{"OP1", "OP1"}, {"op1", "OP1"}, {"OP1", "op1"}, {"Op1", "oP1"}, {"OP1", "OP1", "00001  "},
                // A code stored with the blank an importer leaves after it.
                {"OP1", "OP1 "}, {"OP1 ", "OP1"}, {"op1 ", "OP1 "}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.scheda) + " " + c.pezze + " [" + c.badge + "]");
        exec(u"UPDATE KQ06_OPERATORI SET KQ06_OPERATORE_KQ02 = ?, KQ06_BADGE = ? WHERE RTRIM(KQ06_BADGE) = '00001'"_s,
             {QString::fromLatin1(c.scheda), QString::fromLatin1(c.badge)});
        exec(u"UPDATE KQ02_PEZZE SET KQ02_OPERATORE_KQ06 = ? WHERE UPPER(RTRIM(KQ02_OPERATORE_KQ06)) = 'OP1'"_s,
             {QString::fromLatin1(c.pezze)});
        MatriceBI m = matrice(ChiaveMatrice::Operatore);
        m.griglia.impostaColonne(3);
        QString errore;
        ASSERT_TRUE(m.CalcolaColonnaBI(1, &errore)) << qPrintable(errore);
        m.campi.operatore = QString::fromLatin1(c.pezze); // the key as the pieces spell it
        ASSERT_TRUE(m.CalcolaColonnaBI(2, &errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(21, 2), u"600"_s);
    }
}

TEST_P(MatriceBIDb, CustomerColumnsMostMetresFirst)
{
    exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (11, 'Rossi')"_s);
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) VALUES (1001, 0, 0, 11)"_s);
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    m.campi.cliente = u"1001"_s; // the dimension's own field is no filter
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    // 1005: 80 m + the 200 m of department 999 (the list takes every department).
    ASSERT_EQ(m.griglia.colonne(), 4);
    EXPECT_EQ(m.griglia.testo(0, 1), u"TOT"_s);
    EXPECT_EQ(m.griglia.testo(0, 2), u"1005-"_s);
    EXPECT_EQ(m.griglia.testo(0, 3), u"1001-Rossi"_s);
    EXPECT_EQ(m.griglia.testo(13, 2), u"80,00"_s);
    EXPECT_EQ(m.griglia.testo(13, 3), u"150,00"_s);
    EXPECT_EQ(m.griglia.colore(1, 2), 0xFFFFFFu); // coloured (no thresholds: white)
    EXPECT_EQ(m.griglia.colore(1, 1), std::nullopt);
    EXPECT_EQ(m.campi.cliente, QString());

    // A second run with fewer codes leaves none of the first run's columns.
    m.campi.articolo = u"ART1"_s;
    ASSERT_TRUE(m.calcolaGriglia(&errore));
    EXPECT_EQ(m.griglia.colonne(), 3);
    EXPECT_EQ(m.griglia.testo(0, 2), u"1001-Rossi"_s);
    EXPECT_EQ(m.griglia.testo(13, 1), u"150,00"_s);
}

TEST_P(MatriceBIDb, PriceColumnsGetTheirPriceWithAPoint)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', 1001, 'ART1', 1.5)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES ('26000003', 1, 10, ?, 'OP2', 9)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 9), QTime()))});
    MatriceBI m = matrice(ChiaveMatrice::Prezzo);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    ASSERT_EQ(m.griglia.colonne(), 5);
    EXPECT_EQ(m.griglia.testo(0, 2), u"3"_s);
    EXPECT_EQ(m.griglia.testo(0, 4), u"1,5"_s);
    EXPECT_EQ(m.campi.prezzo, u"1.5"_s);
    EXPECT_EQ(m.griglia.testo(13, 4), u"10,00"_s);
    EXPECT_EQ(m.griglia.testo(10, 4), u"15,00"_s);
    FiltriStatistica f;
    f.dal = QDate(2026, 3, 1);
    f.al = QDate(2026, 3, 31);
    f.mtCaricoA = Amount(9999999);
    f.prezzo = u"1.5"_s;
    EXPECT_EQ(StatMetri(f, conn()), Amount(10));
}

// Pieces whose operator code is Null, empty or blanks: no column of their
// own, in "TOT" all the same; the older loader lists them once, as one blank code.
TEST_P(MatriceBIDb, PiecesWithoutAnOperatorCountInTheTotalsOnly)
{
    const struct {
        int prog, metri;
        DbValue operatore;
    } senza[] = {{3, 30, DbValue()}, {4, 20, DbValue(u""_s)}, {5, 7, DbValue(u"  "_s)}};
    for (const auto &p : senza)
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES ('26000002', ?, ?, ?, ?, 10)"_s,
             {p.prog, p.metri, DbValue(QDateTime(QDate(2026, 3, 6), QTime())), p.operatore});
    MatriceBI m = matrice(ChiaveMatrice::Operatore);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    EXPECT_EQ(m.codiciColonne, (QStringList{u"OP9"_s, u"OP1"_s, u"OP2"_s}));
    ASSERT_EQ(m.griglia.colonne(), 5);
    // 100 + 80 (OP1) + 50 (OP2) + 57 without an operator; OP9 is of department 999.
    EXPECT_EQ(m.griglia.testo(13, 1), u"287,00"_s);
    EXPECT_EQ(m.griglia.testo(13, 2), u"0,00"_s);
    EXPECT_EQ(m.griglia.testo(13, 3), u"180,00"_s);
    EXPECT_EQ(m.griglia.testo(13, 4), u"50,00"_s);
    EXPECT_EQ(m.griglia.testo(35, 1), u"6"_s); // pieces: three with an operator, three without

    MatriceBI vecchio = matrice(ChiaveMatrice::Operatore);
    ASSERT_TRUE(vecchio.ElencaColonneBI(&errore)) << qPrintable(errore);
    EXPECT_EQ(vecchio.codiciColonne.count(QString()), 1);
    EXPECT_EQ(vecchio.codiciColonne.size(), 4);
}

// The columns from 2 on read the grouped figures of the run: more columns,
// not more statements.
TEST_P(MatriceBIDb, StatementsDoNotGrowWithTheColumns)
{
    for (const ChiaveMatrice chiave : {ChiaveMatrice::Cliente, ChiaveMatrice::Operatore, ChiaveMatrice::Articolo}) {
        auto istruzioni = [&](int attese) {
            MatriceBI m = matrice(chiave);
            QString errore;
            const uint64_t prima = istruzioniEseguite();
            EXPECT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
            EXPECT_EQ(m.griglia.colonne(), attese);
            return istruzioniEseguite() - prima;
        };
        MatriceBI base = matrice(chiave);
        ASSERT_TRUE(base.calcolaGriglia(nullptr));
        const uint64_t poche = istruzioni(base.griglia.colonne());
        for (int i = 0; i < 4; ++i) {
            const QString dispo = u"2700%1%2"_s.arg(int(chiave)).arg(i, 3, 10, QChar(u'0'));
            exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) "
                 "VALUES (?, ?, ?, 1)"_s,
                 {dispo, QString::number(2000 + 10 * int(chiave) + i), u"NUOVO%1%2"_s.arg(int(chiave)).arg(i)});
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES (?, 1, 5, ?, ?, 20)"_s,
                 {dispo, DbValue(QDateTime(QDate(2026, 3, 10), QTime())), u"N%1%2"_s.arg(int(chiave)).arg(i)});
        }
        EXPECT_EQ(istruzioni(base.griglia.colonne() + 4), poche) << int(chiave);
    }
}

// The totals column reads with the columns of the dimension when it can:
// whatever the dimension, it holds what it holds with no columns at all. A
// work order and a work day shared by two operators count once in it.
TEST_P(MatriceBIDb, TotalsColumnTheSameWhateverTheDimension)
{
    MatriceBI solo = matrice(ChiaveMatrice::SoloTotali);
    QString errore;
    ASSERT_TRUE(solo.calcolaGriglia(&errore)) << qPrintable(errore);
    ASSERT_EQ(solo.griglia.testo(39, 1), u"2"_s); // work orders 26000001 (OP1 and OP2) and 26000002
    ASSERT_EQ(solo.griglia.testo(29, 1), u"2"_s); // 2 and 3 March, OP1 and OP2 on the 3rd
    for (const ChiaveMatrice chiave :
         {ChiaveMatrice::Cliente, ChiaveMatrice::Articolo, ChiaveMatrice::Operatore, ChiaveMatrice::Prezzo}) {
        MatriceBI m = matrice(chiave);
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        ASSERT_GT(m.griglia.colonne(), 2) << int(chiave);
        for (int r = 1; r < m.griglia.righe(); ++r)
            EXPECT_EQ(m.griglia.testo(r, 1), solo.griglia.testo(r, 1)) << "dimension " << int(chiave) << ", row " << r;
    }
}

// Codes written apart that are one customer number ("01001" and "1001")
// are one customer: each of their columns holds the customer's figures and
// name, a work day or order of both counted once.
TEST_P(MatriceBIDb, CodesOfOneCustomerNumberShareItsFigures)
{
    exec(u"INSERT INTO CG16_ANAGGEN (CG16_CODICE, CG16_RAGSOANAG) VALUES (11, 'Rossi')"_s);
    exec(u"INSERT INTO CG44_CLIFOR (CG44_CLIFOR, CG44_TIPOCF, CG44_DITTA_CG18, CG44_CODICE_CG16) VALUES (1001, 0, 0, 11)"_s);
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', '01001', 'ART1', 2)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, 1, 30, ?, 'OP1', 60, 60, 6)"_s,
         {u"26000003"_s, DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    const struct {
        int riga;
        const char *atteso;
    } attese[] = {{13, "180,00"}, {29, "2"}, {35, "3"}, {39, "2"}}; // metres, work days, pieces, work orders
    for (const QString &codice : {u"1001"_s, u"01001"_s}) {
        const int colonna = int(m.codiciColonne.indexOf(codice)) + 2;
        ASSERT_GE(colonna, 2) << qPrintable(codice);
        EXPECT_EQ(m.griglia.testo(0, colonna), codice + u"-Rossi"_s);
        for (const auto &a : attese)
            EXPECT_EQ(m.griglia.testo(a.riga, colonna), QString::fromLatin1(a.atteso))
                << qPrintable(codice) << ", row " << a.riga;
    }
    EXPECT_EQ(m.griglia.testo(39, 1), u"3"_s); // the totals: every work order once
}

// A work order whose stored customer code is no number still gets its
// column, of its own pieces alone (not of every code that is no number,
// nor of a customer 0): only a customer typed into the box is refused.
TEST_P(MatriceBIDb, AStoredCustomerCodeThatIsNoNumberDoesNotStopTheRun)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', 'X12', 'ART1', 2), ('26000004', 'y7', 'ART1', 2), ('26000005', '0', 'ART1', 2), "
         "('26000006', 'Y7 ', 'ART1', 2)"_s);
    for (const auto &[dispo, metri, numero] : {std::tuple{"26000003", 30, 6}, {"26000004", 20, 7}, {"26000005", 9, 8},
                                               {"26000006", 4, 9}})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, 1, ?, ?, 'OP1', 60, 60, ?)"_s,
             {QString::fromLatin1(dispo), metri, DbValue(QDateTime(QDate(2026, 3, 3), QTime())), numero});
    MatriceBI m = matrice(ChiaveMatrice::Cliente);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    EXPECT_GE(m.codiciColonne.indexOf(u"X12"_s), 0);
    // Each code's metres; "y7" and "Y7 " are one code in another case and with a blank after it.
    const struct {
        const char *codice, *metri;
    } colonne[] = {{"X12", "30,00"}, {"y7", "24,00"}, {"0", "9,00"}};
    for (const auto &c : colonne) {
        SCOPED_TRACE(c.codice);
        int colonna = -1;
        for (int i = 0; i < m.codiciColonne.size(); ++i)
            if (m.codiciColonne.at(i).compare(QString::fromLatin1(c.codice), Qt::CaseInsensitive) == 0)
                colonna = i + 2;
        ASSERT_GE(colonna, 2) << m.codiciColonne.join(u'|').toStdString();
        EXPECT_EQ(m.griglia.testo(13, colonna), QString::fromLatin1(c.metri));
        EXPECT_EQ(m.griglia.testo(35, colonna), QString::fromLatin1(c.codice[0] == 'y' ? "2" : "1"));
    }
    m = matrice(ChiaveMatrice::Articolo);
    m.campi.cliente = u"X12"_s;
    EXPECT_FALSE(m.calcolaGriglia(&errore));
    EXPECT_EQ(errore, u"Il cliente inserito non è un codice cliente"_s);
}

// Spellings of one article or operator that differ in case only are one
// column, whichever spelling its heading takes: its figures are those of
// every spelling (ART1's 150 m and 80 m of "art1"; OP1's 180 m and 30 m of
// "op1"). ART7 is worked by OP2 and "art7" by OP9 (of department 999,
// counted nowhere) and OP2, so the listing and the figures may each meet
// another spelling first: ART7's column holds its 40 m and art7's 5 m.
TEST_P(MatriceBIDb, SpellingsInAnotherCaseAreOneColumn)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', 1001, 'art1', 2), ('26000004', 1001, 'ART7', 2), ('26000005', 1001, 'art7', 2)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES "
         "('26000003', 1, 30, ?, 'op1', 60, 60, 6), ('26000003', 2, 50, ?, 'OP2', 60, 60, 7), "
         "('26000004', 1, 40, ?, 'OP2', 60, 60, 8), ('26000005', 1, 30, ?, 'OP9', 60, 60, 9), "
         "('26000005', 2, 5, ?, 'OP2', 60, 60, 10)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 3), QTime())), DbValue(QDateTime(QDate(2026, 3, 4), QTime())),
          DbValue(QDateTime(QDate(2026, 3, 3), QTime())), DbValue(QDateTime(QDate(2026, 3, 4), QTime())),
          DbValue(QDateTime(QDate(2026, 3, 1), QTime()))});
    const struct {
        ChiaveMatrice chiave;
        const char *chiaveColonna, *metri;
    } casi[] = {{ChiaveMatrice::Articolo, "art1", "230,00"},
                {ChiaveMatrice::Operatore, "op1", "210,00"},
                {ChiaveMatrice::Articolo, "art7", "45,00"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiaveColonna);
        MatriceBI m = matrice(c.chiave);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        int colonna = -1;
        for (int i = 0; i < m.codiciColonne.size(); ++i)
            if (m.codiciColonne.at(i).compare(QString::fromLatin1(c.chiaveColonna), Qt::CaseInsensitive) == 0) {
                EXPECT_LT(colonna, 0) << "two columns of one spelling";
                colonna = i + 2;
            }
        ASSERT_GE(colonna, 2);
        EXPECT_EQ(m.griglia.testo(13, colonna), QString::fromLatin1(c.metri));
    }
}

// A code spelt in two cases heads its one column with the same spelling
// whatever order the engine hands its rows in, read whole or in slices:
// the columns must not change names from one run to the next.
TEST_P(MatriceBIDb, ACodeSpeltInTwoCasesHeadsItsColumnTheSameInEveryRun)
{
    const struct {
        const char *nome;
        QStringList ordine; // the spellings in the order their rows are stored
    } casi[] = {
        {"lower case first", {u"art9"_s, u"Art9"_s, u"ART9"_s}},
        {"upper case first", {u"ART9"_s, u"Art9"_s, u"art9"_s}},
        {"mixed case first", {u"Art9"_s, u"art9"_s, u"ART9"_s}},
    };
    for (const int fette : {1, 2, 3}) {
        LetturaAFette::impostaPerProve(0, 8, fette);
        for (const auto &c : casi) {
            SCOPED_TRACE(testing::Message() << c.nome << ", " << fette << " slices");
            exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 9"_s);
            exec(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_ARTICOLO = 'ART9'"_s);
            int i = 0;
            for (const QString &articolo : c.ordine) {
                const QString dispo = u"2609000%1"_s.arg(++i);
                exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) "
                     "VALUES (?, 1001, ?, 2)"_s,
                     {dispo, articolo});
                exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                     "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES (?, 9, 10, ?, 'OP2', ?)"_s,
                     {dispo, DbValue(QDateTime(QDate(2026, 3, 3), QTime())), 90 + i});
            }
            MatriceBI m = matrice(ChiaveMatrice::Articolo);
            QString errore;
            ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
            EXPECT_EQ(m.codiciColonne, (QStringList{u"ART2"_s, u"ART1"_s, u"ART9"_s}));
            EXPECT_EQ(m.griglia.testo(0, 4), u"ART9"_s);
            EXPECT_EQ(m.griglia.testo(13, 4), u"30,00"_s);
        }
    }
    LetturaAFette::ripristina();
}

// An article or operator stored with blanks after it is the column of its
// plain spelling, placed by the metres of both spellings together: "ART1 "
// adds 160 m to ART1's 150 m (more than ART2's 280 m), "OP2 " 160 m to
// OP2's 50 m (more than OP9's 200 m and OP1's 180 m). Typed as a filter,
// the plain spelling selects both.
TEST_P(MatriceBIDb, CodesStoredWithBlanksAfterThemAreOneColumnByTheirMetres)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', 1001, 'ART1 ', 2)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES "
         "('26000003', 1, 160, ?, 'OP2 ', 60, 60, 6)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    const struct {
        ChiaveMatrice chiave;
        const char *articolo, *operatore; // typed as filters
        QStringList colonne;              // heading = metres, from "TOT" on
    } casi[] = {
        {ChiaveMatrice::Articolo, "", "", {u"TOT=390,00"_s, u"ART1=310,00"_s, u"ART2=80,00"_s}},
        {ChiaveMatrice::Operatore, "", "", {u"TOT=390,00"_s, u"OP2=210,00"_s, u"OP9=0,00"_s, u"OP1=180,00"_s}},
        // Typed as a filter, the plain spelling takes in the one with blanks after it.
        {ChiaveMatrice::Cliente, "ART1", "", {u"TOT=310,00"_s, u"1001-=310,00"_s}},
        {ChiaveMatrice::Cliente, "", "OP2", {u"TOT=210,00"_s, u"1001-=210,00"_s}},
        {ChiaveMatrice::Articolo, "", "op2 ", {u"TOT=210,00"_s, u"ART1=210,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << int(c.chiave) << "/" << c.articolo << "/" << c.operatore);
        MatriceBI m = matrice(c.chiave);
        m.campi.articolo = QString::fromLatin1(c.articolo);
        m.campi.operatore = QString::fromLatin1(c.operatore);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        QStringList colonne;
        for (int col = 1; col < m.griglia.colonne(); ++col)
            colonne << m.griglia.testo(0, col) + u'=' + m.griglia.testo(13, col);
        EXPECT_EQ(colonne, c.colonne);
    }
}

// A work order imported with the blank an importer leaves after its number
// holds the pieces the station stored under the number itself (and a piece
// that keeps the blank belongs to the work order stored without it): they
// bring its customer, article, price and load metres to the listing and to
// the figures, as the pieces stored under its own spelling do.
TEST_P(MatriceBIDb, PiecesOfAWorkOrderKeptWithABlankAfterItsNumber)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO, KQ01_MT_CARICO) "
         "VALUES ('2600003 ', 1009, 'ART3', 4, 100), ('2600004', 1011, 'ART4', 5, 100)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES "
         "('2600003', 1, 60, ?, 'OP2', 60, 60, 6), ('2600004 ', 1, 30, ?, 'OP2', 60, 60, 7)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 3), QTime())), DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    const struct {
        ChiaveMatrice chiave;
        const char *mtDa;
        QStringList colonne; // heading = metres / sales, from "TOT" on
    } casi[] = {
        {ChiaveMatrice::Cliente, "",
         {u"TOT=320,00/930,00"_s, u"1005-=80,00/240,00"_s, u"1001-=150,00/300,00"_s, u"1009-=60,00/240,00"_s,
          u"1011-=30,00/150,00"_s}},
        {ChiaveMatrice::Articolo, "",
         {u"TOT=320,00/930,00"_s, u"ART2=80,00/240,00"_s, u"ART1=150,00/300,00"_s, u"ART3=60,00/240,00"_s,
          u"ART4=30,00/150,00"_s}},
        {ChiaveMatrice::Prezzo, "",
         {u"TOT=320,00/930,00"_s, u"3=80,00/240,00"_s, u"2=150,00/300,00"_s, u"4=60,00/240,00"_s,
          u"5=30,00/150,00"_s}},
        // Their load metres bound them like any other work order's.
        {ChiaveMatrice::Cliente, "50", {u"TOT=90,00/390,00"_s, u"1009-=60,00/240,00"_s, u"1011-=30,00/150,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(testing::Message() << int(c.chiave) << "/" << c.mtDa);
        MatriceBI m = matrice(c.chiave);
        m.campi.mtDa = QString::fromLatin1(c.mtDa);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        QStringList colonne;
        for (int col = 1; col < m.griglia.colonne(); ++col)
            colonne << m.griglia.testo(0, col) + u'=' + m.griglia.testo(13, col) + u'/' + m.griglia.testo(10, col);
        EXPECT_EQ(colonne, c.colonne);
    }
}

// A work order kept under both spellings ("2600020" and "2600020 ") is two
// work orders, of two customers, articles and prices: each column takes the
// pieces and defects of its own spelling alone, once, and "TOT" counts the
// two work orders apart.
TEST_P(MatriceBIDb, AWorkOrderKeptUnderBothSpellingsIsTwoInTheColumns)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('2600020', 1020, 'ART9', 2), ('2600020 ', 1021, 'ART8', 3)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES "
         "('2600020', 1, 60, ?, 'OP2', 600, 600, 20), ('2600020 ', 1, 30, ?, 'OP2', 600, 600, 21)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 10), QTime())), DbValue(QDateTime(QDate(2026, 3, 11), QTime()))});
    for (const char *dispo : {"2600020", "2600020 ", "2600020 "})
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
             "VALUES (?, 1, 'P', 'AB1')"_s,
             {QString::fromLatin1(dispo)});
    const QString tot = u"TOT=320,00/750,00/6/4"_s;
    const struct {
        ChiaveMatrice chiave;
        QStringList colonne; // heading = metres / sales / defects / work orders, from "TOT" on
    } casi[] = {
        {ChiaveMatrice::Cliente,
         {tot, u"1005-=80,00/240,00/1/1"_s, u"1001-=150,00/300,00/2/1"_s, u"1020-=60,00/120,00/1/1"_s,
          u"1021-=30,00/90,00/2/1"_s}},
        {ChiaveMatrice::Articolo,
         {tot, u"ART2=80,00/240,00/1/1"_s, u"ART1=150,00/300,00/2/1"_s, u"ART9=60,00/120,00/1/1"_s,
          u"ART8=30,00/90,00/2/1"_s}},
        // Price 3 lists first by the metres of OP9's piece, which no figure counts.
        {ChiaveMatrice::Prezzo, {tot, u"3=110,00/330,00/3/2"_s, u"2=210,00/420,00/3/2"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.chiave));
        MatriceBI m = matrice(c.chiave);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        QStringList colonne;
        for (int col = 1; col < m.griglia.colonne(); ++col)
            colonne << m.griglia.testo(0, col) + u'=' + m.griglia.testo(13, col) + u'/' + m.griglia.testo(10, col)
                           + u'/' + m.griglia.testo(37, col) + u'/' + m.griglia.testo(39, col);
        EXPECT_EQ(colonne, c.colonne);
    }
}

// A defect is its piece's whether the one or the other keeps the blank an
// importer leaves after the work order's number: it counts in the column of
// its piece and of "TOT", and so does what the defects cost (a sticker
// each), read whole or in slices.
TEST_P(MatriceBIDb, DefectsOfAPieceUnderTheOtherSpellingOfItsWorkOrder)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('2600005', 1009, 'ART5', 1)"_s);
    const struct {
        const char *nome;
        const char *pezza, *difetto; // the work order as each stores it
    } casi[] = {
        {"the defect keeps the blank", "2600005", "2600005 "},
        {"the piece keeps the blank", "2600005 ", "2600005"},
    };
    for (const int fette : {1, 3}) {
        LetturaAFette::impostaPerProve(0, 8, fette);
        for (const auto &c : casi) {
            SCOPED_TRACE(testing::Message() << c.nome << ", " << fette << " slices");
            exec(u"DELETE FROM KQ03_DIFETTI WHERE KQ03_DIMENSIONE = 'Z'"_s);
            exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_NUM_PEZZA = 6"_s);
            exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
                 "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, 1, 40, ?, "
                 "'OP2', 60, 60, 6)"_s,
                 {QString::fromLatin1(c.pezza), DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
            exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
                 "VALUES (?, 1, 'Z', 'AB1')"_s,
                 {QString::fromLatin1(c.difetto)});
            MatriceBI m = matrice(ChiaveMatrice::Cliente);
            QString errore;
            ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
            QStringList difetti; // heading = N.DIFETTI, from "TOT" on
            for (int col = 1; col < m.griglia.colonne(); ++col)
                difetti << m.griglia.testo(0, col) + u'=' + m.griglia.testo(37, col);
            EXPECT_EQ(difetti, (QStringList{u"TOT=4"_s, u"1005-=1"_s, u"1001-=2"_s, u"1009-=1"_s}));
            EXPECT_EQ(m.griglia.testo(83, 1), u"4,00"_s); // a sticker each
        }
    }
    LetturaAFette::ripristina();
}

// Read in slices of the work orders' numbers, a piece and its defects meet
// in one slice also where the one keeps the importer's blank and the other
// does not, whatever number a slice begins at: the slices' bounds, taken
// from the numbers stored, may be such a number with its blank.
TEST_P(MatriceBIDb, DefectsMeetTheirPieceInOneSliceUnderEitherSpelling)
{
    for (int i = 1; i <= 30; ++i) {
        const QString dispo = u"261%1"_s.arg(i, 4, 10, QLatin1Char('0'));
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
             "(?, 1009, 'ART5', 1)"_s,
             {dispo});
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES (?, 1, 10, ?, 'OP2', 60, 60, ?)"_s,
             {dispo + u' ', DbValue(QDateTime(QDate(2026, 3, 3), QTime())), 100 + i});
        exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIMENSIONE, KQ03_DIFETTO_KQ08) "
             "VALUES (?, 1, 'P', 'AB1')"_s,
             {dispo});
    }
    // The numbers' statistics, which the slices of a read are cut by.
    exec(Database::engine(conn()) == Engine::PostgreSQL ? u"ANALYZE KQ02_PEZZE"_s : u"ANALYZE"_s);
    for (const int fette : {1, 3, 7}) {
        SCOPED_TRACE(testing::Message() << fette << " slices");
        LetturaAFette::impostaPerProve(0, 8, fette);
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.testo(37, 1), u"33"_s);
        ASSERT_EQ(m.griglia.testo(0, 2), u"1009-"_s);
        EXPECT_EQ(m.griglia.testo(37, 2), u"30"_s);
    }
    LetturaAFette::ripristina();
}

// Codes of equal metres take the order of their codes, on every engine.
TEST_P(MatriceBIDb, CodesOfEqualMetresInTheOrderOfTheirCodes)
{
    int numero = 20;
    for (const char *articolo : {"ARTC", "ARTA", "artb"}) {
        const QString dispo = u"2600%1"_s.arg(numero, 4, 10, QLatin1Char('0'));
        exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
             "(?, 1001, ?, 2)"_s,
             {dispo, QString::fromLatin1(articolo)});
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_NUM_PEZZA) VALUES (?, 1, 150, ?, 'OP2', ?)"_s,
             {dispo, DbValue(QDateTime(QDate(2026, 3, 3), QTime())), ++numero});
    }
    MatriceBI m = matrice(ChiaveMatrice::Articolo);
    QString errore;
    ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
    EXPECT_EQ(m.codiciColonne, (QStringList{u"ART2"_s, u"ART1"_s, u"ARTA"_s, u"artb"_s, u"ARTC"_s}));
}

// Customer codes run past 32767: customer 40005's column holds his figures,
// and typed as the filter of the article columns he is the only customer
// they and "TOT" cover.
TEST_P(MatriceBIDb, CustomerCodesBeyondSixteenBits)
{
    exec(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = 40005 WHERE KQ01_COD_NUMERO_KQ02 = '26000002'"_s);
    const struct {
        ChiaveMatrice chiave;
        const char *cliente;
        QStringList colonne; // heading = metres, from "TOT" on
    } casi[] = {
        // 40005 first: the list weighs the 200 m of department 999 too.
        {ChiaveMatrice::Cliente, "", {u"TOT=230,00"_s, u"40005-=80,00"_s, u"1001-=150,00"_s}},
        {ChiaveMatrice::Articolo, "40005", {u"TOT=80,00"_s, u"ART2=80,00"_s}},
        {ChiaveMatrice::SoloTotali, "40005", {u"TOT=80,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.chiave));
        MatriceBI m = matrice(c.chiave);
        m.campi.cliente = QString::fromLatin1(c.cliente);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        QStringList colonne;
        for (int col = 1; col < m.griglia.colonne(); ++col)
            colonne << m.griglia.testo(0, col) + u'=' + m.griglia.testo(13, col);
        EXPECT_EQ(colonne, c.colonne);
    }
}

// Read in slices (each on a thread and connection of its own) the grid is
// the one a single statement gives, for every dimension: a third work
// order whose customer code and article are other spellings of the first's
// merges into the same columns.
TEST_P(MatriceBIDb, SlicedReadsGiveTheGridOfOneStatement)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO) VALUES "
         "('26000003', ' 1001', 'art1', 2)"_s);
    for (const auto &[prog, giorno, op] : {std::tuple{1, 6, "op1"}, {2, 9, "OP2"}})
        exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
             "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES ('26000003', ?, 30, ?, ?, 60, 60, ?)"_s,
             {prog, DbValue(QDateTime(QDate(2026, 3, giorno), QTime())), QString::fromLatin1(op), 10 + prog});
    for (const ChiaveMatrice chiave : {ChiaveMatrice::Cliente, ChiaveMatrice::Articolo, ChiaveMatrice::Operatore,
                                       ChiaveMatrice::Prezzo, ChiaveMatrice::SoloTotali}) {
        SCOPED_TRACE(int(chiave));
        LetturaAFette::ripristina();
        MatriceBI una = matrice(chiave);
        QString errore;
        ASSERT_TRUE(una.calcolaGriglia(&errore)) << qPrintable(errore);
        for (const int fette : {2, 3, 7}) {
            SCOPED_TRACE(fette);
            LetturaAFette::impostaPerProve(0, 8, fette);
            MatriceBI m = matrice(chiave);
            ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
            EXPECT_EQ(m.codiciColonne, una.codiciColonne);
            ASSERT_EQ(m.griglia.colonne(), una.griglia.colonne());
            for (int r = 0; r < una.griglia.righe(); ++r)
                for (int c = 0; c < una.griglia.colonne(); ++c)
                    EXPECT_EQ(m.griglia.testo(r, c), una.griglia.testo(r, c)) << "row " << r << " column " << c;
        }
    }
    LetturaAFette::ripristina();
}

// A period without pieces, whatever the dimension: the totals column alone,
// computed and never coloured, and no code listed.
TEST_P(MatriceBIDb, PeriodWithoutPiecesKeepsTheTotalsColumnAlone)
{
    for (const ChiaveMatrice chiave : {ChiaveMatrice::Cliente, ChiaveMatrice::Articolo, ChiaveMatrice::Operatore,
                                       ChiaveMatrice::Prezzo, ChiaveMatrice::SoloTotali}) {
        SCOPED_TRACE(int(chiave));
        MatriceBI m = matrice(chiave);
        m.campi.daData = u"01/02/2026"_s;
        m.campi.aData = u"28/02/2026"_s;
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.colonne(), 2);
        EXPECT_TRUE(m.codiciColonne.isEmpty());
        EXPECT_EQ(m.griglia.testo(0, 1), u"TOT"_s);
        EXPECT_EQ(m.griglia.testo(13, 1), u"0,00"_s);
        for (int r = 1; r < m.griglia.righe(); ++r)
            EXPECT_EQ(m.griglia.colore(r, 1), std::nullopt) << r;
    }
}

// The totals alone, on the filters as typed: an apostrophe is a character
// of the code like any other, a code in lower case is the stored one, and
// department 999's operator finds nothing.
TEST_P(MatriceBIDb, OnlyTotals)
{
    const struct {
        const char *cliente, *articolo, *operatore, *metri;
    } casi[] = {
        {"", "ART2", "", "80,00"},   {"", "", "OP2", "50,00"},     {"1001", "", "", "150,00"},
        {"1001", "ART2", "", "0,00"}, {"", "L'ART", "", "0,00"},   {"", "", "O'P1", "0,00"},
        {"", "", "op1", "180,00"},   {"", "", "OP9", "0,00"},      {"", "ART1", "OP1", "100,00"},
        {"", "ART1 ", "", "150,00"}, {"", "", "OP2  ", "50,00"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + "|" + c.articolo + "|" + c.operatore);
        MatriceBI m = matrice(ChiaveMatrice::SoloTotali);
        m.campi.cliente = QString::fromLatin1(c.cliente);
        m.campi.articolo = QString::fromLatin1(c.articolo);
        m.campi.operatore = QString::fromLatin1(c.operatore);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        EXPECT_EQ(m.griglia.colonne(), 2);
        EXPECT_EQ(m.griglia.testo(13, 1), QString::fromLatin1(c.metri));
    }
}

// A settings file of the run that is there and cannot be read (here a
// folder of its name) stops the run naming it: the cost items would cost
// nothing, and a column painted white would claim that no row has
// thresholds.
TEST_P(MatriceBIDb, ASettingsFileThatCannotBeReadStopsTheRun)
{
    const struct {
        const char *file, *passo;
    } casi[] = {{"bi/qzbi.ini", "file dei costi"}, {"bi/ParamBI.ini", "soglie dei colori"}};
    for (const auto &c : casi) {
        const QString file = QString::fromLatin1(c.file);
        const QString prima = [&] {
            QFile f(m_folder->file(file));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        }();
        QFile::remove(m_folder->file(file));
        ASSERT_TRUE(QDir().mkpath(m_folder->file(file)));
        MatriceBI m = matrice(ChiaveMatrice::Cliente);
        QString errore;
        EXPECT_FALSE(m.calcolaGriglia(&errore)) << c.file;
        EXPECT_EQ(errore, u"Calcolo interrotto: lettura non riuscita (%1)"_s.arg(QString::fromLatin1(c.passo)));
        ASSERT_TRUE(QDir(m_folder->file(file)).removeRecursively());
        if (!prima.isEmpty())
            m_folder->write(file, prima.toLatin1());
    }
}

TEST_P(MatriceBIDb, FormFromPeriodToColouredColumns)
{
    ScriptedPromptService prompt;
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(u"FrmStatBI"_s));
    auto *f = qobject_cast<FrmStatBI *>(w.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GrigliaBI->rowCount(), 86);
    EXPECT_EQ(f->GrigliaBI->item(13, 0)->text(), u"MT.CONTROLLATI"_s);
    EXPECT_TRUE(f->OpTipoStat[0]->isChecked());
    EXPECT_FALSE(f->inStatoMatrice());

    f->txtCampo[1]->setText(u"31/02/2026"_s);
    EXPECT_FALSE(f->validaData(1));
    EXPECT_EQ(prompt.lastMessage(), u"La data inserita non è corretta"_s);
    f->txtCampo[0]->setText(u"01/03/2026"_s);
    f->txtCampo[1]->setText(u"31/03/2026"_s);

    // "personale" opens the personnel cost on the matrix's period, uncomputed.
    QStringList periodoPersonale;
    int righePersonale = -1;
    QTimer::singleShot(0, [&] {
        if (auto *p = qobject_cast<FrmStatPers *>(QApplication::activeModalWidget())) {
            periodoPersonale = {p->txtCampo[0]->text(), p->txtCampo[1]->text()};
            righePersonale = p->tabella().righe();
            p->reject();
        }
    });
    auto *personale = f->findChild<QPushButton *>(u"cmdStatPers"_s);
    ASSERT_TRUE(personale && personale->isEnabled());
    personale->click();
    EXPECT_EQ(periodoPersonale, (QStringList{u"01/03/2026"_s, u"31/03/2026"_s}));
    EXPECT_EQ(righePersonale, 0);
    // Opened from the matrix by month over the matrix, it takes the matrix's period all the same.
    periodoPersonale.clear();
    QTimer::singleShot(0, [&] {
        if (auto *p = qobject_cast<FrmStatPers *>(QApplication::activeModalWidget())) {
            periodoPersonale = {p->txtCampo[0]->text(), p->txtCampo[1]->text()};
            p->reject();
        }
    });
    {
        FrmStatBIStorico storico(nullptr, conn());
        storico.mostraStatPers();
    }
    EXPECT_EQ(periodoPersonale, (QStringList{u"01/03/2026"_s, u"31/03/2026"_s}));

    // A failed personnel cost hands nothing over: the form stays on the period.
    impostaCostoPersonaleBI([](QDate, QDate, QString *e) -> std::optional<TotaliPersonaleBI> {
        *e = u"Calcolo interrotto"_s;
        return std::nullopt;
    });
    f->cmdConfermaPeriodo_Click();
    EXPECT_FALSE(f->inStatoMatrice());
    EXPECT_EQ(prompt.lastMessage(), u"Calcolo interrotto"_s);

    // Low on its screen, so that the matrix has to move it up.
    const QRect schermo = f->screen()->availableGeometry();
    const QPoint inPeriodo(schermo.left() + 10, schermo.bottom() - 200);
    f->move(inPeriodo);
    const int altezzaPeriodo = f->height();
    QDate chiesto;
    impostaCostoPersonaleBI([&](QDate dal, QDate, QString *) -> std::optional<TotaliPersonaleBI> {
        chiesto = dal;
        return TotaliPersonaleBI{u"1.000"_s, u"500,00"_s, u"1.000,00"_s};
    });
    f->cmdConfermaPeriodo_Click();
    impostaCostoPersonaleBI({});
    EXPECT_EQ(chiesto, QDate(2026, 3, 1));
    EXPECT_TRUE(f->inStatoMatrice());
    EXPECT_EQ(f->tottempo->text(), u"1.000"_s);
    // Grown for the matrix, the form stays whole on its screen, off its last row.
    const QRect area = f->screen()->availableGeometry();
    EXPECT_GE(f->frameGeometry().top(), area.top());
    EXPECT_LT(f->frameGeometry().bottom(), area.bottom());

    m_folder->write(u"bi/ParamBI.ini"_s, "[13]\r\nRosso=100\r\nVerde=200\r\n");
    f->cmdCalcolaGrigliaBI_Click();
    ASSERT_EQ(f->GrigliaBI->columnCount(), 4);
    EXPECT_EQ(f->GrigliaBI->item(0, 1)->text(), u"TOT"_s);
    EXPECT_EQ(f->GrigliaBI->item(13, 1)->text(), u"230,00"_s);
    EXPECT_EQ(f->GrigliaBI->item(13, 2)->background().color(), QColor(255, 128, 128)); // 80 m: red
    EXPECT_EQ(f->GrigliaBI->item(13, 3)->background().color(), QColor(255, 255, 128)); // 150 m: yellow
    EXPECT_EQ(f->GrigliaBI->item(13, 1)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(f->txtCampo[2]->text().isEmpty());
    // The cursor is left on the last coloured row of the last column.
    EXPECT_EQ(f->GrigliaBI->currentRow(), 82);
    EXPECT_EQ(f->GrigliaBI->currentColumn(), 3);
    // With the totals alone, on the totals column's last row.
    f->OpTipoStat[3]->setChecked(true);
    f->cmdCalcolaGrigliaBI_Click();
    ASSERT_EQ(f->GrigliaBI->columnCount(), 2);
    EXPECT_EQ(f->GrigliaBI->currentRow(), 85);
    EXPECT_EQ(f->GrigliaBI->currentColumn(), 1);

    EXPECT_NE(f->pos(), inPeriodo);
    f->cmdReset_Click();
    EXPECT_FALSE(f->inStatoMatrice());
    EXPECT_TRUE(f->frmPeriodo->isEnabled());
    // Back where it stood, at its former height; a second press changes nothing.
    EXPECT_EQ(f->pos(), inPeriodo);
    EXPECT_EQ(f->height(), altezzaPeriodo);
    f->cmdReset_Click();
    EXPECT_EQ(f->pos(), inPeriodo);
    EXPECT_EQ(f->height(), altezzaPeriodo);
}

// The two spellings of a work order's number are the number and the number
// with the one blank after it an importer leaves: a piece whose number has
// more blanks after it names neither, and joins no work order on either
// engine (its metres count in "TOT" alone), while a piece one blank apart
// from its work order's number is that work order's.
TEST_P(MatriceBIDb, APieceNumberWithMoreBlanksAfterItJoinsNoWorkOrder)
{
    exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_PREZZO, KQ01_MT_CARICO) "
         "VALUES ('26005', 1009, 'ART3', 4, 100), ('26006 ', 1011, 'ART4', 5, 100)"_s);
    exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_DATA_LAV, "
         "KQ02_OPERATORE_KQ06, KQ02_TEMPO_LAV, KQ02_TEMPO_NET, KQ02_NUM_PEZZA) VALUES "
         "('26005  ', 1, 60, ?, 'OP2', 60, 60, 6), ('26006', 1, 30, ?, 'OP2', 60, 60, 7)"_s,
         {DbValue(QDateTime(QDate(2026, 3, 3), QTime())), DbValue(QDateTime(QDate(2026, 3, 3), QTime()))});
    const struct {
        ChiaveMatrice chiave;
        QStringList colonne; // heading = metres / sales, from "TOT" on
    } casi[] = {
        {ChiaveMatrice::Cliente,
         {u"TOT=320,00/690,00"_s, u"1005-=80,00/240,00"_s, u"1001-=150,00/300,00"_s, u"1011-=30,00/150,00"_s}},
        {ChiaveMatrice::Articolo,
         {u"TOT=320,00/690,00"_s, u"ART2=80,00/240,00"_s, u"ART1=150,00/300,00"_s, u"ART4=30,00/150,00"_s}},
        {ChiaveMatrice::Prezzo,
         {u"TOT=320,00/690,00"_s, u"3=80,00/240,00"_s, u"2=150,00/300,00"_s, u"5=30,00/150,00"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.chiave));
        MatriceBI m = matrice(c.chiave);
        QString errore;
        ASSERT_TRUE(m.calcolaGriglia(&errore)) << qPrintable(errore);
        QStringList colonne;
        for (int col = 1; col < m.griglia.colonne(); ++col)
            colonne << m.griglia.testo(0, col) + u'=' + m.griglia.testo(13, col) + u'/' + m.griglia.testo(10, col);
        EXPECT_EQ(colonne, c.colonne);
    }
}

} // namespace
