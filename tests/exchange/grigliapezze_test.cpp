// The export form's rules that need no window: option captions and order,
// the command's check, the numbers read from its fields, the transfer
// file's name; and on every engine the customer piece numbers proposed from
// the origin pieces and the customer counter of the numbering layouts.
#include "exchange/exchangearea.h"
#include "exchange/export/grigliapezze.h"
#include "exchange/export/numpezzacli.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "support/testdb.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
namespace esp = tz::esportazione;

TEST(OpzioniEsportazione, CaptionsSkipTwelve)
{
    const std::pair<int, const char *> casi[] = {
        {0, "TIPO1"},   {1, "FTP"},     {2, "TIPO1 /Bis"}, {3, "Solo PEZZE"}, {4, "TIPO 2"},
        {5, "TIPO 3"},  {13, "TIPO 11"}, {14, "TIPO 13"},  {18, "TIPO 17"},    {19, "TIPO 18"},
        {31, "TIPO 30"}, {39, "TIPO 38"}, {40, "TIPO 39"},
    };
    for (const auto &[k, testo] : casi)
        EXPECT_EQ(esp::didascaliaOpzione(k), QString::fromUtf8(testo)) << k;
}

TEST(OpzioniEsportazione, TheOptionTheCommandRuns)
{
    EXPECT_EQ(esp::ordineOpzioni().mid(0, 6), (QList<int>{0, 2, 3, 4, 1, 5}));
    EXPECT_EQ(esp::ordineOpzioni().last(), 39);
    struct Caso {
        int scelta;
        bool tipo1Standard;
        int eseguita;
    };
    const Caso casi[] = {
        {0, true, 0},  {0, false, -1}, // TIPO1 only with "Tipo 1 standard"
        {2, false, 2}, {2, true, -1},  // TIPO1 /Bis only with "Tipo 1 /Bis"
        {1, false, 1}, {3, true, 3},   {29, true, 29}, {39, false, 39},
        {40, true, -1},                // "TIPO 39" runs nothing
        {-1, true, -1},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(esp::opzioneDaEseguire(c.scelta, c.tipo1Standard), c.eseguita) << c.scelta << " " << c.tipo1Standard;
}

TEST(OpzioniEsportazione, TabsOfTheOptions)
{
    const std::pair<int, int> casi[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 2}, {6, 2}, {7, 3},
                                        {8, 2}, {9, 0}, {11, 2}, {12, 0}, {13, 0}, {16, 0}, {29, 4}, {14, -1}};
    for (const auto &[k, scheda] : casi)
        EXPECT_EQ(esp::schedaOpzione(k), scheda) << k;
    // A tab's own option shows that tab again.
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(esp::schedaOpzione(esp::opzioneDellaScheda(s)), s) << s;
}

TEST(OpzioniEsportazione, NoDeliveryNoteStopsTheCommand)
{
    const QString manca = u"Attenzione, occorre indicare un DDT da esportare!"_s;
    struct Caso {
        const char *numero;
        int opzione;
        int listate;
        bool ferma;
    };
    const Caso casi[] = {
        {"", 1, 0, true},   {"0", 5, 0, true},   {"abc", 0, 0, true}, {" 0012", 1, 0, false},
        {"", 29, 0, false}, // TIPO 28 exports by customer and period
        {"", 16, 1, false}, // TIPO 15 with a listed delivery note
        {"", 16, 0, true},  {"7", 40, 0, false},
        {"12abc", 1, 0, true}, // not a number: no delivery note named
        {"-3", 1, 0, false},
        // A number with decimals, or thousands, is not the note the export
        // would read by its leading digits (12, 1): no delivery note named.
        {"12,5", 1, 0, true}, {"1.234", 21, 0, true}, {"157 ", 21, 0, false},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(esp::controllaComando(QString::fromUtf8(c.numero), c.opzione, c.listate),
                  c.ferma ? manca : QString())
            << c.numero << " " << c.opzione;
}

TEST(OpzioniEsportazione, NumbersOfTheFields)
{
    const std::pair<const char *, int> casi[] = {{"", 0}, {"abc", 0}, {"12", 12}, {"  45", 45}, {"12a", 12},
                                                 {"2026", 2026}, {"3.7", 3}, {"-5", 0}, {"99999999999", 0}};
    for (const auto &[testo, n] : casi)
        EXPECT_EQ(esp::numeroCampo(QString::fromUtf8(testo)), n) << testo;
}

TEST(OpzioniEsportazione, AnnouncedMetresOfAnOriginRecord)
{
    QString origine(60, u' ');
    origine.replace(41, 7, u"0012550"_s);
    EXPECT_EQ(esp::metriAnnunciati(origine), u"00125,50"_s);
    EXPECT_EQ(esp::metriAnnunciati(u"corto"_s), u","_s);
}

TEST(OpzioniEsportazione, TransferFileNameFollowsTheNumber)
{
    ScratchFolder cartella;
    ASSERT_TRUE(ScriviIni(pathTarnoIni(), u"EXP"_s, u"PercPre"_s, cartella.file(u"uscita"_s)));
    const QString base = cartella.file(u"uscita/"_s);
    const std::pair<const char *, const char *> casi[] = {
        {"123", "XXX00000000123.dat"}, {"45", "XXX00000000045.dat"}, {"", "XXX00000000000.dat"},
        {"2.5", "XXX00000000002.dat"}, {"3.5", "XXX00000000004.dat"}, {"-7", "XXX00000000007.dat"},
    };
    for (const auto &[numero, nome] : casi)
        EXPECT_EQ(esp::nomeFileTrasferimento(QString::fromUtf8(numero)), base + QString::fromUtf8(nome)) << numero;
}

// ---- On every engine -------------------------------------------------------

class NumeriCliente : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerExchangeArea);
    }
    void cliente(int codice, const DbValue &conta)
    {
        ASSERT_TRUE(RecordWriter(u"KQ12_CliNorm"_s)
                        .insert(conn(), {{u"KQ12_CodCli_KQ01"_s, Amount(codice)}, {u"KQ12_CONTA"_s, conta}})
                        .ok);
    }
    DbValue conta(int codice)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ12_CONTA FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {Amount(codice)}));
        return q.next() ? q.value(0) : DbValue();
    }
    void pezza(const QString &dispo, int prog, const DbValue &numeroCliente)
    {
        const RecordResult r = RecordWriter(u"KQ02_PEZZE"_s)
                        .insert(conn(), {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                                         {u"KQ02_COD_PROG"_s, Amount(prog)},
                                         {u"KQ02_NUM_PEZZA"_s, Amount(prog + (dispo.endsWith(u'2') ? 100 : dispo.endsWith(u' ') ? 200 : 0))},
                                         {u"KQ02_NUMPEZCLI"_s, numeroCliente}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void origine(const QString &dispo, const QString &numero)
    {
        ASSERT_TRUE(RecordWriter(u"KQ21_PEZZEORIGINE"_s)
                        .insert(conn(), {{u"KQ21_DISPNUM_KQ01"_s, dispo}, {u"KQ21_NUMPEZCLI_KQ02"_s, numero}})
                        .ok);
    }
    QList<esp::Riga> righe(const QString &dispo)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI, KQ02_NUM_PEZZA, KQ02_VERSIONE "
                           "FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                           {dispo}));
        auto colonne = std::make_shared<const QStringList>(QStringList{
            u"KQ02_COD_NUMERO_KQ01"_s, u"KQ02_COD_PROG"_s, u"KQ02_NUMPEZCLI"_s, u"KQ02_NUM_PEZZA"_s, u"KQ02_VERSIONE"_s});
        QList<esp::Riga> r;
        while (q.next())
            r.append(esp::Riga(colonne, {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)}));
        return r;
    }
    QStringList numeri(const QString &dispo)
    {
        QStringList n;
        for (const esp::Riga &r : righe(dispo))
            n.append(NullInTesto(r.value(u"KQ02_NUMPEZCLI"_s)));
        return n;
    }
};

TEST_P(NumeriCliente, TheCounterStepsAndIsStored)
{
    struct Caso {
        int cliente;
        DbValue prima;
        const char *primo, *secondo;
        int dopo;
    };
    const Caso casi[] = {
        {10, DbValue(Amount(41)), "G0000042", "G0000043", 43},
        // An empty counter starts at 1: never "G0000000" for every piece.
        {11, DbValue(), "G0000001", "G0000002", 2},
        // Beyond seven digits the last seven are kept.
        {12, DbValue(Amount(12345678)), "G2345679", "G2345680", 12345680},
    };
    for (const Caso &c : casi) {
        cliente(c.cliente, c.prima);
        Transaction tx(conn());
        QString errore;
        EXPECT_EQ(esp::ProssimoNumPezzaCli(tx, DbValue(QString::number(c.cliente) + u"  "_s), &errore),
                  std::optional<QString>(QString::fromUtf8(c.primo)))
            << errore.toStdString();
        EXPECT_EQ(esp::ProssimoNumPezzaCli(tx, DbValue(QString::number(c.cliente)), &errore),
                  std::optional<QString>(QString::fromUtf8(c.secondo)));
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(NullInValuta(conta(c.cliente)), Amount(c.dopo)) << c.cliente;
    }
}

TEST_P(NumeriCliente, ARolledBackRunGivesItsNumbersBack)
{
    cliente(10, DbValue(Amount(5)));
    {
        Transaction tx(conn());
        EXPECT_EQ(esp::ProssimoNumPezzaCli(tx, DbValue(u"10"_s)), std::optional<QString>(u"G0000006"_s));
        tx.rollback();
    }
    EXPECT_EQ(NullInValuta(conta(10)), Amount(5));
}

TEST_P(NumeriCliente, TwoRunsAtOnceNeverShareANumber)
{
    cliente(10, DbValue(Amount(0)));
    auto corsa = [this](QStringList *presi) {
        for (int i = 0; i < 15; ++i) {
            Transaction tx(conn());
            const std::optional<QString> n = esp::ProssimoNumPezzaCli(tx, DbValue(u"10"_s));
            if (n && tx.commit())
                presi->append(*n);
        }
        Database::closeThreadConnections();
    };
    QStringList a, b;
    std::thread t1(corsa, &a), t2(corsa, &b);
    t1.join();
    t2.join();
    const QStringList tutti = a + b;
    EXPECT_FALSE(tutti.isEmpty());
    EXPECT_EQ(QSet<QString>(tutti.cbegin(), tutti.cend()).size(), tutti.size()) << tutti.join(u' ').toStdString();
    // Every committed number is counted, none twice.
    EXPECT_EQ(NullInValuta(conta(10)), Amount(static_cast<long long>(tutti.size())));
}

TEST_P(NumeriCliente, ACustomerWithoutParametersGetsNoNumber)
{
    cliente(10, DbValue(Amount(5)));
    // The counter kept under code 0 is nobody's: a work order whose
    // customer names no customer does not number its pieces from it.
    cliente(0, DbValue(Amount(300)));
    for (const QString &codice : {u"77"_s, u"abc"_s, u"10x"_s, u"-10"_s}) {
        SCOPED_TRACE(codice.toStdString());
        Transaction tx(conn());
        QString errore;
        EXPECT_FALSE(esp::ProssimoNumPezzaCli(tx, DbValue(codice), &errore).has_value());
        EXPECT_TRUE(errore.contains(codice)) << errore.toStdString();
        // The run cannot go on to commit half its numbers.
        EXPECT_FALSE(tx.ok());
        EXPECT_FALSE(tx.commit());
        EXPECT_EQ(NullInValuta(conta(10)), Amount(5));
        EXPECT_EQ(NullInValuta(conta(0)), Amount(300));
    }
}

TEST_P(NumeriCliente, ProposedNumbersAreTheLowestFreeOnes)
{
    // Work order 2600001: origin pieces A1..A5; A2 is carried by a piece of
    // another work order, A5 too in another letter case, A4 is stored with a
    // trailing blank.
    for (const QString &n : {u"A3"_s, u"A1"_s, u"A2"_s, u"A4 "_s, u"A5"_s})
        origine(u"2600001"_s, n);
    origine(u"2600002"_s, u"B1"_s);
    pezza(u"2600002"_s, 1, DbValue(u"A2"_s));
    pezza(u"2600002"_s, 2, DbValue(u"a5"_s));
    pezza(u"2600001"_s, 1, DbValue(u"X9"_s));   // keeps its number
    pezza(u"2600001"_s, 2, DbValue());          // Null
    pezza(u"2600001"_s, 3, DbValue(u"   "_s));  // blank, like Null
    pezza(u"2600001"_s, 4, DbValue(u""_s));
    pezza(u"2600001"_s, 5, DbValue());          // more pieces than origin pieces
    QString errore;
    EXPECT_EQ(esp::proponiAssociazione(conn(), righe(u"2600001"_s), &errore), std::optional<int>(4))
        << errore.toStdString();
    EXPECT_EQ(numeri(u"2600001"_s), (QStringList{u"X9"_s, u"A1"_s, u"A3"_s, u"A4"_s, u""_s}));
    // The piece left without a number gets the empty text, not Null.
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUMPEZCLI IS NULL"_s) && q.next());
        EXPECT_EQ(NullInValuta(q.value(0)), Amount());
    }
    // Once more: every piece has a number or none is left; the blank one
    // does not take "A4" a second time.
    EXPECT_EQ(esp::proponiAssociazione(conn(), righe(u"2600001"_s), &errore), std::optional<int>(1));
    EXPECT_EQ(numeri(u"2600001"_s), (QStringList{u"X9"_s, u"A1"_s, u"A3"_s, u"A4"_s, u""_s}));
    EXPECT_EQ(numeri(u"2600002"_s), (QStringList{u"A2"_s, u"a5"_s}));
}

// An origin row announced without a number (its customer's record blank
// there) is no number to hand out: it neither stands first as the lowest
// nor leaves the piece without the numbers announced after it.
TEST_P(NumeriCliente, AnOriginWithoutANumberIsNotProposed)
{
    for (const QString &n : {u""_s, u"   "_s, u"A1"_s, u"A2"_s})
        origine(u"2600001"_s, n);
    pezza(u"2600001"_s, 1, DbValue());
    pezza(u"2600001"_s, 2, DbValue());
    QString errore;
    EXPECT_EQ(esp::proponiAssociazione(conn(), righe(u"2600001"_s), &errore), std::optional<int>(2))
        << errore.toStdString();
    EXPECT_EQ(numeri(u"2600001"_s), (QStringList{u"A1"_s, u"A2"_s}));
}

TEST_P(NumeriCliente, PiecesThatAllHaveANumberStayAsTheyAre)
{
    origine(u"2600001"_s, u"A1"_s);
    pezza(u"2600001"_s, 1, DbValue(u"Z1"_s));
    pezza(u"2600001"_s, 2, DbValue(u"Z2"_s));
    EXPECT_EQ(esp::proponiAssociazione(conn(), righe(u"2600001"_s)), std::optional<int>(0));
    EXPECT_EQ(numeri(u"2600001"_s), (QStringList{u"Z1"_s, u"Z2"_s}));
}

// The grid was read before another workplace changed its pieces: what the
// table holds now decides, not what the grid showed.
TEST_P(NumeriCliente, ProposalsGoByThePiecesAsStoredNow)
{
    struct Caso {
        const char *nome;
        const char *nelFrattempo;
        QStringList attesi;
        int cambiate;
        const char *detto; // what the proposal says of the piece it left
    };
    const Caso casi[] = {
        {"a number given meanwhile is kept", "UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'Q7' WHERE KQ02_COD_PROG = 1",
         {u"Q7"_s, u"A1"_s}, 1,
         "La pezza 1 della dispo 2600001 ha ora il numero di pezza cliente \"Q7\", dato da un'altra postazione"},
        {"a piece deleted meanwhile is not counted", "DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1", {u"A1"_s}, 1,
         "La pezza 1 della dispo 2600001 non è più in archivio"},
        // Another piece inspected at the place of the one the grid showed:
        // it is on no delivery note yet, and keeps no number of this one.
        {"a piece put where one was deleted meanwhile is not numbered",
         "DELETE FROM KQ02_PEZZE WHERE KQ02_COD_PROG = 1;"
         "INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) VALUES ('2600001', 1, 900)",
         {u""_s, u"A1"_s}, 1, "La pezza 1 della dispo 2600001 non è più in archivio"},
    };
    const auto esegui = [this](const QString &sql) {
        for (const QString &istruzione : sql.split(u';')) {
            Query q(conn());
            if (!q.exec(istruzione))
                return false;
        }
        return true;
    };
    for (const Caso &c : casi) {
        ASSERT_TRUE(esegui(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(esegui(u"DELETE FROM KQ21_PEZZEORIGINE"_s));
        origine(u"2600001"_s, u"A1"_s);
        origine(u"2600001"_s, u"A2"_s);
        pezza(u"2600001"_s, 1, DbValue());
        pezza(u"2600001"_s, 2, DbValue());
        const QList<esp::Riga> griglia = righe(u"2600001"_s);
        ASSERT_TRUE(esegui(QString::fromUtf8(c.nelFrattempo))) << c.nome;
        QString errore;
        QStringList lasciate;
        EXPECT_EQ(esp::proponiAssociazione(conn(), griglia, &errore, &lasciate), std::optional<int>(c.cambiate))
            << c.nome << ": " << errore.toStdString();
        EXPECT_EQ(numeri(u"2600001"_s), c.attesi) << c.nome;
        ASSERT_EQ(lasciate.size(), 1) << c.nome << ": " << lasciate.join(u" | "_s).toStdString();
        EXPECT_TRUE(lasciate.first().startsWith(QString::fromUtf8(c.detto))) << lasciate.first().toStdString();
    }
}

// A work order stored with a blank after it beside the same order stored
// without: the number goes to the piece the grid loaded, whichever way it
// is given, never to the other order's piece of the same progressive.
TEST_P(NumeriCliente, TheNumberGoesToThePieceTheGridLoaded)
{
    struct Caso {
        const char *nome;
        std::function<bool(const esp::Riga &)> assegna;
    };
    const Caso casi[] = {
        {"proposed", [this](const esp::Riga &r) { return esp::proponiAssociazione(conn(), {r}) == std::optional<int>(1); }},
        {"chosen",
         [this](const esp::Riga &r) {
             return esp::cambiaNumeroCliente(conn(), r, u"A1"_s);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ21_PEZZEORIGINE"_s));
        origine(u"2600001"_s, u"A1"_s);
        pezza(u"2600001 "_s, 1, DbValue());
        pezza(u"2600001"_s, 1, DbValue());
        const QList<esp::Riga> griglia = righe(u"2600001 "_s);
        ASSERT_EQ(griglia.size(), 1);
        EXPECT_TRUE(c.assegna(griglia[0]));
        EXPECT_EQ(numeri(u"2600001 "_s), QStringList{u"A1"_s});
        EXPECT_EQ(numeri(u"2600001"_s), QStringList{QString()});
    }
}

// A number chosen for a piece of the grid goes to the piece as the grid read
// it: another workplace's save since then (its number, its defects) is
// neither overwritten nor lost, and the refusal names the piece, what the
// other workplace changed and the number chosen, to be chosen again.
TEST_P(NumeriCliente, AChosenNumberWaitsForThePieceAsStoredNow)
{
    struct Caso {
        const char *nome;
        const char *nelFrattempo; // nullptr: nothing
        bool salvato;
        const char *numero;       // the piece's number afterwards
        const char *cambiato;     // what the refusal says changed
    };
    const Caso casi[] = {
        {"nothing since the grid was read", nullptr, true, "A1", nullptr},
        {"a number given meanwhile",
         "UPDATE KQ02_PEZZE SET KQ02_NUMPEZCLI = 'Q7' WHERE KQ02_COD_NUMERO_KQ01 = '2600001' AND KQ02_COD_PROG = 1",
         false, "Q7", "KQ02_NUMPEZCLI: qui \"\", registrato \"Q7\""},
        {"a defect recorded meanwhile",
         "INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) VALUES ('2600001', 1, 'NOD')",
         false, "", "L'altra postazione ha cambiato i difetti della pezza."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ03_DIFETTI"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
        pezza(u"2600001"_s, 1, DbValue(u""_s));
        const QList<esp::Riga> griglia = righe(u"2600001"_s);
        ASSERT_EQ(griglia.size(), 1);
        if (c.nelFrattempo) {
            ASSERT_TRUE(q.exec(QString::fromLatin1(c.nelFrattempo))) << q.lastError().toStdString();
        }
        QString errore;
        EXPECT_EQ(esp::cambiaNumeroCliente(conn(), griglia[0], u"A1"_s, &errore), c.salvato);
        EXPECT_EQ(numeri(u"2600001"_s), QStringList{QString::fromLatin1(c.numero)});
        if (!c.salvato) {
            for (const QString &detto : {u"La pezza 1 della dispo 2600001 è stata salvata da un'altra postazione"_s,
                                         QString::fromUtf8(c.cambiato), u"\"A1\" non è stato salvato"_s})
                EXPECT_TRUE(errore.contains(detto)) << errore.toStdString();
        }
    }
}

// The origin pieces of a work order whichever way the order is stored, with
// or without the blank after it an importer leaves, on the origin rows or on
// the piece. A work order kept under both spellings is two work orders, each
// with the origin pieces announced under its own.
TEST_P(NumeriCliente, OriginPiecesOfTheOrderStoredWithItsBlankAreProposed)
{
    struct Caso {
        QStringList schede;                         // the work orders stored
        QList<std::pair<QString, QString>> origini; // work order, number
        const char *pezza;
        const char *atteso;
    };
    const Caso casi[] = {
        {{}, {{u"2600001 "_s, u"A1"_s}}, "2600001", "A1"},
        {{}, {{u"2600001"_s, u"A1"_s}}, "2600001 ", "A1"},
        {{}, {{u"2600001 "_s, u"A1"_s}}, "2600001 ", "A1"},
        {{u"2600001"_s}, {{u"2600001 "_s, u"A1"_s}}, "2600001", "A1"},
        {{u"2600001"_s, u"2600001 "_s}, {{u"2600001"_s, u"A1"_s}, {u"2600001 "_s, u"B1"_s}}, "2600001 ", "B1"},
        {{u"2600001"_s, u"2600001 "_s}, {{u"2600001"_s, u"B1"_s}, {u"2600001 "_s, u"A1"_s}}, "2600001", "B1"},
        // The twin announced nothing: its origin pieces are none of this one's.
        {{u"2600001"_s, u"2600001 "_s}, {{u"2600001"_s, u"A1"_s}}, "2600001 ", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string("piece '") + c.pezza + "', work orders '" + c.schede.join(u"|"_s).toStdString() + "'");
        Query q(conn());
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ02_PEZZE"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ21_PEZZEORIGINE"_s));
        ASSERT_TRUE(q.exec(u"DELETE FROM KQ01_SCHEDE"_s));
        for (const QString &s : c.schede)
            ASSERT_TRUE(RecordWriter(u"KQ01_SCHEDE"_s).insert(conn(), {{u"KQ01_COD_NUMERO_KQ02"_s, s}}).ok);
        for (const auto &[dispo, numero] : c.origini)
            origine(dispo, numero);
        pezza(QString::fromLatin1(c.pezza), 1, DbValue());
        QString errore;
        EXPECT_EQ(esp::proponiAssociazione(conn(), righe(QString::fromLatin1(c.pezza)), &errore), std::optional<int>(1))
            << errore.toStdString();
        EXPECT_EQ(numeri(QString::fromLatin1(c.pezza)), QStringList{QString::fromLatin1(c.atteso)});
    }
}

TZ_INSTANTIATE_DB_TEST(NumeriCliente);

} // namespace
} // namespace tz::test
