#include "terminals/pos/chiosco.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/passwords.h"
#include "platform/db/database.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals::pos;
using namespace Qt::StringLiterals;

namespace {

void chioscoAree()
{
    registerCoreArea();
    registerShippingArea();
}

void esegui(const QString &conn, const QString &sql, const Params &p = {})
{
    Query q(conn);
    ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << " " << sql.toStdString();
}

// A packing list with its pieces; each piece's work order carries its own
// destination code.
void pl(const QString &conn, int id, const QString &numero, int anno, const DbValue &cessionari,
        const DbValue &stato, const QList<std::pair<QString, double>> &pezze, QDate data = QDate(2026, 3, 2))
{
    esegui(conn, u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, "
                  "KQ04_CESSIONARI, KQ04_STATOM, KQ04_CORRIEREIMB) VALUES (?, ?, ?, ?, ?, ?, 'BRT')"_s,
           {id, numero, anno, DbValue(data), cessionari, stato});
    int n = 0;
    for (const auto &[coddes, metri] : pezze) {
        const QString dispo = QString::number(id * 100 + n);
        esegui(conn, u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES (?, ?)"_s, {dispo, coddes});
        esegui(conn, u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_NUM_PACKL_KQ04, "
                      "KQ02_MT_LORDI, KQ02_COD_PROG) VALUES (?, ?, ?, ?, ?)"_s,
               {id * 1000 + n, dispo, id, metri, n + 1});
        ++n;
    }
}

DbValue cella(const QString &conn, const QString &colonna, int id)
{
    Query q(conn);
    EXPECT_TRUE(q.exec(u"SELECT "_s + colonna + u" FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {id}));
    EXPECT_TRUE(q.next());
    return q.value(0);
}

} // namespace

class ChioscoDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&chioscoAree);
        m_bis = std::make_unique<tz::test::ScratchDatabase>(engine());
        ASSERT_TRUE(m_bis->createTables());
    }
    void TearDown() override
    {
        m_bis.reset();
        DbTest::TearDown();
    }
    Chiosco chiosco() const { return Chiosco(conn(), m_bis->connectionString()); }
    QString bis() const { return m_bis->connectionString(); }
    std::unique_ptr<tz::test::ScratchDatabase> m_bis;
};

TEST_P(ChioscoDb, WaitingListsOfBothDatabases)
{
    pl(conn(), 1, u"10"_s, 2026, u"P"_s, DbValue(), {{u"C1"_s, 10.5}, {u"C1"_s, 4.5}, {u"C2"_s, 3}});
    pl(conn(), 2, u"11"_s, 2026, u"P"_s, 1, {{u"C3"_s, 1}});
    pl(conn(), 3, u"12"_s, 2026, u"P"_s, 2, {{u"C3"_s, 1}});         // ready: gone
    pl(conn(), 4, u"13"_s, 2026, DbValue(), 0, {{u"C3"_s, 1}});      // never sent to packing
    pl(conn(), 5, u"RNL14"_s, 2026, u"P"_s, 0, {{u"C3"_s, 1}});      // not a real list
    pl(conn(), 7, u" rnl15"_s, 2026, u"P"_s, 0, {{u"C3"_s, 1}});     // nor in another case
    pl(conn(), 6, u"  "_s, 2026, u"P"_s, 0, {{u"C3"_s, 1}});         // no number
    pl(bis(), 9, u"7"_s, 2026, u"P"_s, 0, {{u"Z1"_s, 2}});

    const Chiosco c = chiosco();
    const auto wj = c.attesa(false);
    ASSERT_TRUE(wj);
    ASSERT_EQ(wj->size(), 3);
    // Highest id first; one row per destination code.
    EXPECT_EQ(wj->at(0).numero, u"11"_s);
    EXPECT_EQ(wj->at(1).numero, u"10"_s);
    EXPECT_EQ(wj->at(1).cliente, u"C1"_s);
    EXPECT_DOUBLE_EQ(NullInValuta(wj->at(1).metri).toDouble(), 15.0);
    EXPECT_EQ(wj->at(1).pezze, 2);
    EXPECT_EQ(wj->at(2).cliente, u"C2"_s);
    EXPECT_EQ(wj->at(0).sito, u"WJ"_s);
    EXPECT_EQ(wj->at(0).corriere, u"BRT"_s);
    const auto zg = c.attesa(true);
    ASSERT_TRUE(zg);
    ASSERT_EQ(zg->size(), 1);
    EXPECT_EQ(zg->at(0).sito, u"ZG"_s);
    EXPECT_EQ(zg->at(0).numero, u"7"_s);
}

// A seven-character work order an importer kept with the blank after it,
// its piece written with the code trimmed: the list still waits at the
// kiosk, with its metres and its customer, and the day's control print has it.
TEST_P(ChioscoDb, AListWhosePieceHasItsWorkOrderStoredWithABlankWaits)
{
    pl(conn(), 8, u"30"_s, 2026, u"P"_s, 0, {{u"C8"_s, 12}});
    esegui(conn(), u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '800 ' WHERE KQ01_COD_NUMERO_KQ02 = '800'"_s);
    const Chiosco c = chiosco();
    const auto attesa = c.attesa(false);
    ASSERT_TRUE(attesa);
    ASSERT_EQ(attesa->size(), 1);
    EXPECT_EQ(attesa->at(0).numero, u"30"_s);
    EXPECT_EQ(attesa->at(0).cliente, u"C8"_s);
    EXPECT_EQ(attesa->at(0).pezze, 1);
    const rpt::DataControl d = c.datiControllo(QDate(2026, 3, 2));
    Query q(conn());
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NullInTesto(q.value(u"KQ04_NUMERO"_s)), u"30"_s);
    EXPECT_EQ(NullInTesto(q.value(u"PEZZE"_s)), u"1"_s);
}

// A work order kept under both spellings of its code is two work orders,
// each with its destination: the list's piece, of the one its own code
// names, is counted once, under that work order's customer, in the waiting
// list, the control print and the list's customer.
TEST_P(ChioscoDb, APieceCountsOnceBesideAWorkOrderOfTheOtherSpelling)
{
    pl(conn(), 9, u"40"_s, 2026, u"P"_s, 0, {{u"C9"_s, 12}});
    esegui(conn(), u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('900 ', 'ALTRO')"_s);
    const Chiosco c = chiosco();
    const auto attesa = c.attesa(false);
    ASSERT_TRUE(attesa);
    ASSERT_EQ(attesa->size(), 1);
    EXPECT_EQ(attesa->at(0).cliente, u"C9"_s);
    EXPECT_EQ(attesa->at(0).pezze, 1);
    EXPECT_DOUBLE_EQ(NullInValuta(attesa->at(0).metri).toDouble(), 12.0);
    const rpt::DataControl d = c.datiControllo(QDate(2026, 3, 2));
    Query q(conn());
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ01_CODDES"_s)) + u'/' + NullInTesto(q.value(u"PEZZE"_s));
    EXPECT_EQ(righe, (QStringList{u"C9/1"_s}));
    const auto trovati = c.trova(false, u"2026"_s, u"40"_s);
    ASSERT_TRUE(trovati);
    ASSERT_EQ(trovati->size(), 1);
    EXPECT_EQ(trovati->first().cliente, u"C9"_s);
}

// The list's customer is the destination of its piece with the lowest
// global number, a piece without one first, on either engine.
TEST_P(ChioscoDb, ListCustomerFromItsFirstPiece)
{
    pl(conn(), 7, u"20"_s, 2026, u"P"_s, 0, {{u"C1"_s, 5}});
    esegui(conn(), u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('799', 'N1')"_s);
    esegui(conn(), u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_NUM_PACKL_KQ04, KQ02_MT_LORDI, KQ02_COD_PROG) "
                   "VALUES ('799', 7, 3, 1)"_s);
    const auto trovati = chiosco().trova(false, u"2026"_s, u"20"_s);
    ASSERT_TRUE(trovati);
    ASSERT_EQ(trovati->size(), 1);
    EXPECT_EQ(trovati->first().cliente, u"N1"_s);
}

TEST_P(ChioscoDb, MissingSecondDatabaseIsAFailureNotAnEmptyList)
{
    const Chiosco c(conn(), QString());
    QString errore;
    EXPECT_FALSE(c.attesa(true, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(c.trova(true, u"2026"_s, u"1"_s, &errore));
}

TEST_P(ChioscoDb, BadgeMatchesTheOperatorsPasswordHash)
{
    esegui(conn(), u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_PWD) VALUES ('MARIO', ?)"_s,
           {HashPassword(u"B123"_s)});
    const Chiosco c = chiosco();
    EXPECT_EQ(c.operatore(u" B123 "_s), std::optional<QString>(u"MARIO"_s));
    EXPECT_EQ(c.operatore(u"B124"_s), std::optional<QString>(QString()));
}

TEST_P(ChioscoDb, StepsWriteOperatorAndTimeOnTheListsOwnDatabase)
{
    pl(bis(), 9, u"7"_s, 2026, u"P"_s, DbValue(), {{u"Z1"_s, 2}});
    pl(conn(), 9, u"7"_s, 2026, u"P"_s, DbValue(), {{u"C1"_s, 2}}); // same id and number on the main one
    const Chiosco c = chiosco();
    auto trovati = c.trova(true, u"2026"_s, u"7"_s);
    ASSERT_TRUE(trovati);
    ASSERT_EQ(trovati->size(), 1);
    PLChiosco p = trovati->first();
    EXPECT_EQ(p.stato, 0);
    EXPECT_EQ(p.cliente, u"Z1"_s);
    const QDateTime t1(QDate(2026, 3, 2), QTime(8, 30));
    const QDateTime t2(QDate(2026, 3, 2), QTime(9, 45));

    struct Caso { bool avanti; int da, a; const char *op; } casi[] = {
        {true, 0, 1, "S1"}, {true, 1, 2, "S2"}, {false, 2, 1, "S2"}, {false, 1, 0, "S1"}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.da * 10 + k.a);
        ASSERT_EQ(p.stato, k.da);
        ASSERT_EQ(c.passo(p, k.avanti, u" ANNA "_s, k.a > k.da ? (k.a == 1 ? t1 : t2) : t1), EsitoPasso::Fatto);
        auto r = c.rileggi(p);
        ASSERT_TRUE(r);
        p = *r;
        EXPECT_EQ(p.stato, k.a);
        const QString op = QString::fromLatin1(k.op);
        if (k.a > k.da) {
            EXPECT_EQ(cella(bis(), u"KQ04_"_s + op + u"OP"_s, 9), DbValue(u"ANNA"_s));
            EXPECT_EQ(NullInData(cella(bis(), u"KQ04_"_s + op + u"DATA"_s, 9)), k.a == 1 ? t1 : t2);
        } else {
            // Back: the operator is the empty text, the time Null.
            EXPECT_EQ(cella(bis(), u"KQ04_"_s + op + u"OP"_s, 9), DbValue(QString()));
            EXPECT_TRUE(cella(bis(), u"KQ04_"_s + op + u"DATA"_s, 9).isNull());
        }
    }
    // The main database's list of the same number stayed as it was.
    EXPECT_TRUE(cella(conn(), u"KQ04_STATOM"_s, 9).isNull());
    EXPECT_TRUE(cella(conn(), u"KQ04_S1OP"_s, 9).isNull());
    // No step back from 0, none forward from 2.
    EXPECT_EQ(c.passo(p, false, u"ANNA"_s), EsitoPasso::Nessuno);
}

TEST_P(ChioscoDb, AStepFromAStaleStateIsRefused)
{
    pl(conn(), 3, u"5"_s, 2026, u"P"_s, 0, {{u"C1"_s, 2}});
    const Chiosco c = chiosco();
    auto a = c.trova(false, u"2026"_s, u"5"_s);
    ASSERT_TRUE(a && a->size() == 1);
    const PLChiosco visto = a->first();
    ASSERT_EQ(c.passo(visto, true, u"UNO"_s), EsitoPasso::Fatto);
    // The second kiosk still shows state 0.
    EXPECT_EQ(c.passo(visto, true, u"DUE"_s), EsitoPasso::Conflitto);
    EXPECT_EQ(cella(conn(), u"KQ04_S1OP"_s, 3), DbValue(u"UNO"_s));
    EXPECT_EQ(NullInLong(cella(conn(), u"KQ04_STATOM"_s, 3)), 1);
}

// The office shipping a list on a delivery note while the kiosk shows it:
// the goods have left, and no step back takes them into preparation again.
// A note already there when the kiosk read the list is the kiosk's to see.
TEST_P(ChioscoDb, AStepBackOnAListShippedMeanwhileIsRefused)
{
    const struct Caso {
        int stato;
        bool avanti;
        const char *notaLetta, *notaOra;
        EsitoPasso esito;
        int statoDopo;
    } casi[] = {
        {2, false, "0", "15", EsitoPasso::Conflitto, 2},
        {1, false, "0", "15", EsitoPasso::Conflitto, 1},
        {2, false, nullptr, "15", EsitoPasso::Conflitto, 2},
        // Ready on a note given meanwhile: it goes on to the shipped lists.
        {1, true, "0", "15", EsitoPasso::Fatto, 2},
        {2, false, "15", "15", EsitoPasso::Fatto, 1},
        {2, false, "0", "0", EsitoPasso::Fatto, 1},
    };
    const Chiosco c = chiosco();
    int id = 10;
    for (const Caso &k : casi) {
        SCOPED_TRACE(testing::Message() << k.stato << (k.avanti ? " avanti " : " indietro ")
                                        << (k.notaLetta ? k.notaLetta : "Null") << " -> " << k.notaOra);
        ++id;
        const QString numero = QString::number(id);
        pl(conn(), id, numero, 2026, u"P"_s, k.stato, {{u"C1"_s, 2}});
        esegui(conn(), u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ? WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
               {k.notaLetta ? DbValue(QString::fromLatin1(k.notaLetta)) : DbValue(), id});
        const auto a = c.trova(false, u"2026"_s, numero);
        ASSERT_TRUE(a && a->size() == 1);
        esegui(conn(), u"UPDATE KQ04_PACKINGLIST SET KQ04_N_BOLLA = ? WHERE KQ04_NUM_PACKL_KQ02 = ?"_s,
               {QString::fromLatin1(k.notaOra), id});
        EXPECT_EQ(c.passo(a->first(), k.avanti, u"ANNA"_s), k.esito);
        EXPECT_EQ(NullInLong(cella(conn(), u"KQ04_STATOM"_s, id)), k.statoDopo);
        if (k.esito == EsitoPasso::Conflitto) {
            const QString t = testoConflitto(c.rileggi(a->first()));
            EXPECT_TRUE(t.contains(u"BOLLA 15"_s)) << t.toStdString();
        }
    }
}

TEST_P(ChioscoDb, TwoKiosksStepAtOnceExactlyOneWins)
{
    pl(conn(), 3, u"5"_s, 2026, u"P"_s, 0, {{u"C1"_s, 2}});
    const Chiosco c = chiosco();
    auto a = c.trova(false, u"2026"_s, u"5"_s);
    ASSERT_TRUE(a && a->size() == 1);
    const PLChiosco visto = a->first();
    std::atomic<int> pronti{0};
    EsitoPasso esiti[2] = {EsitoPasso::Errore, EsitoPasso::Errore};
    QThread *fili[2];
    for (int i = 0; i < 2; ++i) {
        fili[i] = QThread::create([&, i] {
            ++pronti;
            while (pronti.load() < 2) {
            }
            esiti[i] = c.passo(visto, true, i ? u"DUE"_s : u"UNO"_s);
            Database::closeThreadConnections();
        });
        fili[i]->start();
    }
    for (QThread *f : fili) {
        f->wait();
        delete f;
    }
    const int vinti = (esiti[0] == EsitoPasso::Fatto) + (esiti[1] == EsitoPasso::Fatto);
    EXPECT_EQ(vinti, 1);
    EXPECT_TRUE(esiti[0] == EsitoPasso::Conflitto || esiti[1] == EsitoPasso::Conflitto);
    EXPECT_EQ(NullInLong(cella(conn(), u"KQ04_STATOM"_s, 3)), 1);
}

TEST_P(ChioscoDb, ControlPrintListsTheDaysListsOfTheMainDatabase)
{
    pl(conn(), 1, u"10"_s, 2026, DbValue(), DbValue(), {{u"C1"_s, 1}, {u"C2"_s, 2}}, QDate(2026, 3, 2));
    pl(conn(), 2, u"11"_s, 2026, u"P"_s, 2, {{u"C1"_s, 1}}, QDate(2026, 3, 1));
    pl(bis(), 3, u"12"_s, 2026, u"P"_s, 0, {{u"C1"_s, 1}}, QDate(2026, 3, 2));
    pl(conn(), 4, u"Rnl13"_s, 2026, u"P"_s, 0, {{u"C1"_s, 1}}, QDate(2026, 3, 2)); // a return list
    const rpt::DataControl d = chiosco().datiControllo(QDate(2026, 3, 2));
    EXPECT_EQ(d.connectionString, conn());
    Query q(d.connectionString);
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ04_NUMERO"_s)) + u'/' + NullInTesto(q.value(u"KQ04_DESTINATAR"_s));
    EXPECT_EQ(righe, (QStringList{u"10/C1"_s, u"10/C2"_s}));
}

TEST_P(ChioscoDb, PackagingNoteQueryRunsOnTheListsDatabase)
{
    pl(bis(), 3, u"12"_s, 2026, u"P"_s, 0, {{u"Z1"_s, 1}, {u"Z2"_s, 2}});
    const Chiosco c = chiosco();
    auto a = c.trova(true, u"2026"_s, u"12"_s);
    ASSERT_TRUE(a && a->size() == 1);
    const rpt::DataControl d = c.datiNotaImballo(a->first());
    EXPECT_EQ(d.connectionString, bis());
    Query q(d.connectionString);
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    int n = 0;
    while (q.next())
        ++n;
    EXPECT_EQ(n, 2);
}

// The waiting list shows a number stored with blanks around it trimmed; the
// row touched opens that list, and its packaging note holds its pieces.
TEST_P(ChioscoDb, AListNumberStoredWithBlanksOpensFromTheListAndPrintsItsNote)
{
    const struct {
        int id;
        const char *salvato;
    } casi[] = {{3, "12"}, {4, "13 "}, {5, " 14"}};
    for (const auto &k : casi)
        pl(bis(), k.id, QString::fromLatin1(k.salvato), 2026, u"P"_s, 0, {{u"Z1"_s, 1}, {u"Z2"_s, 2}});
    const Chiosco c = chiosco();
    const auto attesa = c.attesa(true);
    ASSERT_TRUE(attesa);
    for (const auto &k : casi) {
        SCOPED_TRACE(k.salvato);
        const QString mostrato = QString::fromLatin1(k.salvato).trimmed();
        bool elencato = false;
        for (const RigaAttesa &r : *attesa)
            elencato = elencato || r.numero == mostrato;
        EXPECT_TRUE(elencato);
        const auto a = c.trova(true, u"2026"_s, mostrato);
        ASSERT_TRUE(a);
        ASSERT_EQ(a->size(), 1u);
        EXPECT_EQ(a->first().id, k.id);
        const rpt::DataControl d = c.datiNotaImballo(a->first());
        Query q(d.connectionString);
        ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
        int n = 0;
        while (q.next())
            ++n;
        EXPECT_EQ(n, 2);
    }
}

// Beside a list of the same year whose number differs by the blank after
// it, the packaging note holds the pieces of the list shown, not of both.
TEST_P(ChioscoDb, ThePackagingNoteHoldsThePiecesOfTheListShownOnly)
{
    pl(bis(), 3, u"12"_s, 2026, u"P"_s, 0, {{u"Z1"_s, 1}, {u"Z2"_s, 2}});
    pl(bis(), 4, u"12 "_s, 2026, u"P"_s, 0, {{u"Z3"_s, 3}});
    const Chiosco c = chiosco();
    for (const auto &[id, pezze] : {std::pair{3, 2}, std::pair{4, 1}}) {
        SCOPED_TRACE(id);
        const auto a = c.perId(true, id);
        ASSERT_TRUE(a);
        const rpt::DataControl d = c.datiNotaImballo(*a);
        Query q(d.connectionString);
        ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
        int n = 0;
        while (q.next()) {
            ++n;
            EXPECT_EQ(NullInLong(q.value(u"numeroPL"_s)), id);
        }
        EXPECT_EQ(n, pezze);
    }
}

// A work order whose code some of its pieces keep with the blank an
// importer leaves after it: the note lists its pieces in the order of
// their progressives, as the office's note of the same list does, not
// those of one spelling after the other's.
TEST_P(ChioscoDb, ThePackagingNoteListsAWorkOrderInEitherSpellingByProgressive)
{
    pl(bis(), 3, u"12"_s, 2026, u"P"_s, 0, {});
    esegui(bis(), u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('300', 'Z1')"_s);
    for (const auto &[dispo, prog] : {std::pair{"300", 1}, {"300 ", 2}, {"300", 3}})
        esegui(bis(), u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_NUM_PACKL_KQ04, "
                      "KQ02_MT_LORDI, KQ02_COD_PROG) VALUES (?, ?, 3, 10, ?)"_s,
               {3000 + prog, QString::fromLatin1(dispo), prog});
    const Chiosco c = chiosco();
    const auto a = c.perId(true, 3);
    ASSERT_TRUE(a);
    const rpt::DataControl d = c.datiNotaImballo(*a);
    Query q(d.connectionString);
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    QStringList progressivi;
    while (q.next())
        progressivi << NullInTesto(q.value(u"KQ02_COD_PROG"_s));
    EXPECT_EQ(progressivi, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

// Beside a work order kept under the other spelling of the code, another
// work order, the packaging note holds each of the list's pieces once, with
// its own work order's customer.
TEST_P(ChioscoDb, ThePackagingNoteHoldsAPieceOnceBesideTheOtherSpelling)
{
    pl(bis(), 3, u"12"_s, 2026, u"P"_s, 0, {{u"Z1"_s, 1}, {u"Z2"_s, 2}});
    esegui(bis(), u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('300 ', 'ALTRO')"_s);
    const Chiosco c = chiosco();
    const auto a = c.perId(true, 3);
    ASSERT_TRUE(a);
    const rpt::DataControl d = c.datiNotaImballo(*a);
    Query q(d.connectionString);
    ASSERT_TRUE(q.exec(d.source, d.params)) << q.lastError().toStdString();
    QStringList righe;
    while (q.next())
        righe << NullInTesto(q.value(u"KQ02_COD_PROG"_s)) + u':' + NullInTesto(q.value(u"CLIENTE"_s));
    EXPECT_EQ(righe, (QStringList{u"1:Z1"_s, u"2:Z2"_s}));
}

TZ_INSTANTIATE_DB_TEST(ChioscoDb);

TEST(LeggiCodicePL, YearFromTheFirstTwoNumberFromTheLastSeven)
{
    struct Caso { const char *codice; std::optional<std::pair<int, qint64>> atteso; } casi[] = {
        {"240001234", std::pair{2024, 1234}},
        {" 260000007 ", std::pair{2026, 7}},
        {"24XX0001234", std::pair{2024, 1234}}, // longer: first two, last seven
        {"24000123", std::nullopt},             // short read
        {"A40001234", std::nullopt},            // year not digits
        {"24000123A", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso &k : casi) {
        const auto c = leggiCodicePL(QString::fromLatin1(k.codice));
        ASSERT_EQ(c.has_value(), k.atteso.has_value()) << k.codice;
        if (c) {
            EXPECT_EQ(c->anno, k.atteso->first) << k.codice;
            EXPECT_EQ(c->numero, k.atteso->second) << k.codice;
        }
    }
}

TEST(VistaStato, TextsAndButtonsOfTheThreeStates)
{
    EXPECT_EQ(vistaStato(0)->testo, u"PL NON ACORA RICEVUTO IN MAGAZZINO"_s);
    EXPECT_TRUE(vistaStato(0)->avanti);
    EXPECT_FALSE(vistaStato(0)->indietro);
    EXPECT_EQ(vistaStato(1)->testoIndietro, u"ANNULLA PRESA IN CARICO"_s);
    EXPECT_FALSE(vistaStato(2)->avanti);
    EXPECT_EQ(vistaStato(2)->testoIndietro, u"RIPRENDI IN CARICO"_s);
    EXPECT_FALSE(vistaStato(3));
}
