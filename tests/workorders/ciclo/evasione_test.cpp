#include "ciclotest.h"
#include "workorders/ciclo/evasione.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tz {
namespace {

using test::CicloDbTest;

class EvasioneTest : public CicloDbTest {
protected:
    const QDateTime adesso{QDate(2026, 3, 10), QTime(11, 30)};
    const QDate oggi = adesso.date();
};

TEST(EvasioneAnni, From2008ToTheCurrentYear)
{
    EXPECT_EQ(anniEvasione(2010), (QStringList{QStringLiteral("2008"), QStringLiteral("2009"), QStringLiteral("2010")}));
}

TEST_P(EvasioneTest, EachOptionDispatchesItsOrdersWithOneLogRowEach)
{
    // Orders of customer 1001: states, a piece to ship (packing list 0), one
    // whose packing list is missing (does not block), and a later year.
    struct Ordine {
        const char *numero, *stato;
        int packl; // -1: no piece; -2: piece with a missing packing list
        int prog = 1;
        const char *cliente = "1001";
        bool pezzaConBlank = false; // the piece stored with a blank after the order's number
        bool numeroConBlank = false; // the order itself stored so
    };
    const Ordine ordini[] = {
        {"2500001", "A", -1},
        {"2500002", "C", -1},
        {"2500003", "C", 0},
        {"2500004", "C", -2},
        {"2500005", "F", 7},
        {"2500006", "S", -1},
        {"2600001", "C", -1},
        {"2500007", "A", 0},
        // A scrap piece and an unworked return on packing list 0 are pieces to ship too.
        {"2500008", "C", 0, 9001},
        {"2500009", "C", 0, 8001},
        // Dispatched with the state typed in lower case: dispatched already, on either engine.
        {"2500010", "s", -1},
        // The customer's code stored with a blank after it is still his.
        {"2500011", "C", -1, 1, "1001 "},
        // A piece to ship stored with the blank an importer leaves after the number.
        {"2500012", "C", 0, 1, "1001", true},
        // An order an importer stored with a blank after its number: its
        // log row is under its key as stored, as the work-order form logs.
        {"2500013", "C", -1, 1, "1001", false, true},
    };
    struct Caso {
        SceltaEvasione scelta;
        QStringList evase;
    };
    const Caso casi[] = {
        {SceltaEvasione::Tutte, {"2500001", "2500002", "2500003", "2500004", "2500005", "2500007", "2500008", "2500009", "2500011", "2500012", "2500013"}},
        {SceltaEvasione::Visitate, {"2500002", "2500003", "2500004", "2500008", "2500009", "2500011", "2500012", "2500013"}},
        {SceltaEvasione::VisitateSenzaPezze, {"2500002", "2500004", "2500011", "2500013"}},
        {SceltaEvasione::TutteSenzaPezze, {"2500001", "2500002", "2500004", "2500005", "2500011", "2500013"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(int(c.scelta));
        for (const char *t : {"DELETE FROM KQ01_SCHEDE", "DELETE FROM KQ02_PEZZE", "DELETE FROM KQ30_LOGOPERAZIONI"})
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(t)));
        for (const Ordine &o : ordini) {
            const QString n = QString::fromLatin1(o.numero);
            // A visit date of 2001-01-01 is no visit date.
            scheda(o.numeroConBlank ? n + u' ' : n, QString::fromLatin1(o.stato), QString::fromLatin1(o.cliente),
                   n == u"2500002"   ? DbValue(QDate(2026, 1, 5))
                   : n == u"2500004" ? DbValue(QDate(2001, 1, 1))
                                     : DbValue());
            if (o.packl >= 0)
                pezza(o.pezzaConBlank ? n + u' ' : n, o.prog, Amount(o.packl));
            else if (o.packl == -2)
                pezza(n, o.prog, DbValue());
        }
        scheda(QStringLiteral("2500099"), QStringLiteral("C"), QStringLiteral("1002"));

        const EsitoEvasione e = EvadiDisposizioni(conn(), QStringLiteral(" 1001 "), 2025, c.scelta, adesso);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        QStringList evase = e.evase;
        evase.sort();
        EXPECT_EQ(evase, c.evase);
        for (const Ordine &o : ordini) {
            const QString n = QString::fromLatin1(o.numero);
            const QString chiave = o.numeroConBlank ? n + u' ' : n;
            const bool evasa = c.evase.contains(n);
            SCOPED_TRACE(n.toStdString());
            EXPECT_EQ(righeLog(chiave), evasa ? 1 : 0);
            EXPECT_EQ(righeSalvataggi(chiave), evasa ? 1 : 0);
            if (!evasa)
                continue;
            EXPECT_EQ(stato(chiave), QStringLiteral("S"));
            EXPECT_EQ(data(QStringLiteral("KQ01_D_EVASA"), chiave), oggi);
            // A visit date already there stays; a missing one becomes today.
            EXPECT_EQ(data(QStringLiteral("KQ01_D_VISITATA"), chiave), n == u"2500002" ? QDate(2026, 1, 5) : oggi);
        }
        EXPECT_EQ(stato(QStringLiteral("2500099")), QStringLiteral("C"));
        EXPECT_EQ(stato(QStringLiteral("2600001")), QStringLiteral("C"));
        EXPECT_TRUE(data(QStringLiteral("KQ01_D_EVASA"), QStringLiteral("2500006")).isNull());
        // A second run finds nothing more to do.
        const EsitoEvasione ancora = EvadiDisposizioni(conn(), QStringLiteral("1001"), 2025, c.scelta, adesso);
        ASSERT_TRUE(ancora.ok);
        EXPECT_TRUE(ancora.evase.isEmpty());
    }
}

// A work order kept under both spellings of its number is two work orders:
// the piece to ship of the one stored with the blank after it keeps that
// one open, never the other, which has shipped all of its own. Each one's
// dispatch is listed among its own saves, never among its twin's.
TEST_P(EvasioneTest, AnOrderKeptUnderBothSpellingsIsJudgedByItsOwnPieces)
{
    struct Caso {
        SceltaEvasione scelta;
        const char *senzaBlank, *conBlank; // the states after the run
    };
    const Caso casi[] = {
        {SceltaEvasione::Tutte, "S", "S"},
        {SceltaEvasione::Visitate, "S", "S"},
        {SceltaEvasione::VisitateSenzaPezze, "S", "C"},
        {SceltaEvasione::TutteSenzaPezze, "S", "C"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(int(c.scelta));
        for (const char *t : {"DELETE FROM KQ01_SCHEDE", "DELETE FROM KQ02_PEZZE", "DELETE FROM KQ30_LOGOPERAZIONI"})
            ASSERT_TRUE(Query(conn()).exec(QString::fromLatin1(t)));
        scheda(QStringLiteral("2500014"), QStringLiteral("C"));
        scheda(QStringLiteral("2500014 "), QStringLiteral("C"));
        pezza(QStringLiteral("2500014"), 1, Amount(5));
        pezza(QStringLiteral("2500014 "), 1, Amount(0));
        const EsitoEvasione e = EvadiDisposizioni(conn(), QStringLiteral("1001"), 2025, c.scelta, adesso);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(stato(QStringLiteral("2500014")), QString::fromLatin1(c.senzaBlank));
        EXPECT_EQ(stato(QStringLiteral("2500014 ")), QString::fromLatin1(c.conBlank));
        EXPECT_EQ(righeSalvataggi(QStringLiteral("2500014")), 1);
        EXPECT_EQ(righeSalvataggi(QStringLiteral("2500014 ")), QString::fromLatin1(c.conBlank) == u"S" ? 1 : 0);
    }
}

TEST_P(EvasioneTest, AnOrderChangedByAnotherWorkstationIsJudgedAsItIsNow)
{
    scheda(QStringLiteral("2500001"), QStringLiteral("C"));
    scheda(QStringLiteral("2500002"), QStringLiteral("C"));
    scheda(QStringLiteral("2500003"), QStringLiteral("C"));
    // Meanwhile elsewhere: one is dispatched with its own date, one gets a
    // piece to ship.
    altraPostazione(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S', KQ01_D_EVASA = ? WHERE "
                                   "KQ01_COD_NUMERO_KQ02 = '2500002'"),
                    {DbValue(QDate(2026, 2, 1))});
    altraPostazione(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) "
                                   "VALUES ('2500003', 1, 0)"));
    const EsitoEvasione e =
        EvadiDisposizioni(conn(), QStringLiteral("1001"), 2025, SceltaEvasione::VisitateSenzaPezze, adesso);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.evase, QStringList{QStringLiteral("2500001")});
    EXPECT_EQ(data(QStringLiteral("KQ01_D_EVASA"), QStringLiteral("2500002")), QDate(2026, 2, 1));
    EXPECT_EQ(righeLog(QStringLiteral("2500002")), 0);
    EXPECT_EQ(stato(QStringLiteral("2500003")), QStringLiteral("C"));
    EXPECT_EQ(righeLog(QStringLiteral("2500003")), 0);
}

// Another workstation takes an inspected order's piece off its packing
// list while the run is writing: the order, waited for, has a piece to
// ship again by the time it is judged, and is not dispatched.
TEST_P(EvasioneTest, APieceLeftToShipWhileTheRunWaitsKeepsTheOrderInspected)
{
    scheda(QStringLiteral("2500001"), QStringLiteral("C"));
    pezza(QStringLiteral("2500001"), 1, Amount(5));
    std::atomic<bool> scritto = false;
    const QString c = conn();
    std::thread postazione([&] {
        {
            Transaction tx(c);
            tx.exec(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'C' WHERE KQ01_COD_NUMERO_KQ02 = '2500001'"));
            tx.exec(QStringLiteral("UPDATE KQ02_PEZZE SET KQ02_NUM_PACKL_KQ04 = 0 WHERE KQ02_COD_NUMERO_KQ01 = "
                                   "'2500001'"));
            scritto = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_TRUE(tx.commit()) << tx.lastError().toStdString();
        }
        Database::closeThreadConnections();
    });
    while (!scritto)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const EsitoEvasione e =
        EvadiDisposizioni(conn(), QStringLiteral("1001"), 2025, SceltaEvasione::VisitateSenzaPezze, adesso);
    postazione.join();
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_TRUE(e.evase.isEmpty());
    EXPECT_EQ(stato(QStringLiteral("2500001")), QStringLiteral("C"));
    EXPECT_EQ(righeLog(QStringLiteral("2500001")), 0);
}

TEST_P(EvasioneTest, AFailedLogRowUndoesTheWholeRun)
{
    scheda(QStringLiteral("2500001"), QStringLiteral("C"));
    scheda(QStringLiteral("2500002"), QStringLiteral("C"));
    // A user name longer than its column: the log row cannot be written.
    globals().UtenteWindows = QString(300, u'x');
    const EsitoEvasione e = EvadiDisposizioni(conn(), QStringLiteral("1001"), 2025, SceltaEvasione::Visitate, adesso);
    globals().UtenteWindows = QStringLiteral("mario");
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_TRUE(e.evase.isEmpty());
    EXPECT_EQ(stato(QStringLiteral("2500001")), QStringLiteral("C"));
    EXPECT_EQ(stato(QStringLiteral("2500002")), QStringLiteral("C"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI")), 0);
}

TZ_INSTANTIATE_DB_TEST(EvasioneTest);

} // namespace
} // namespace tz
