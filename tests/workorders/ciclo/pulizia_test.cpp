#include "ciclotest.h"
#include "support/rigaguasta.h"
#include "workorders/ciclo/pulizia.h"

namespace tz {
namespace {

using test::CicloDbTest;

class PuliziaTest : public CicloDbTest {
protected:
    RichiestaPulizia periodo(bool resi = true, bool limita = true)
    {
        return {QDate(2020, 1, 1), QDate(2022, 12, 31), limita, resi};
    }
    QList<CandidatoPulizia> candidati(const RichiestaPulizia &r)
    {
        QString errore;
        const auto c = CandidatiPulizia(conn(), r, &errore);
        EXPECT_TRUE(c) << errore.toStdString();
        return c.value_or(QList<CandidatoPulizia>{});
    }
    int64_t righe(const QString &tabella, const QString &colonna, const QString &numero)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabella, colonna), {numero});
    }
    void appesi(const QString &n)
    {
        scrivi(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_COD_NUMERO_KQ02"), n}});
        scrivi(QStringLiteral("KQ05_PROVE"), {{QStringLiteral("KQ05_CODNUMERO_KQ02"), n}});
        scrivi(QStringLiteral("KQ21_PEZZEORIGINE"), {{QStringLiteral("KQ21_DISPNUM_KQ01"), n}});
        scrivi(QStringLiteral("KQ17_TABPROVE"), {{QStringLiteral("KQ17_COD_NUM_KQ01"), n}});
    }
};

TEST(PuliziaPeriodo, FromTheYear2000ToTheEndOfTwoYearsAgo)
{
    const auto p = periodoPulizia(QDate(2024, 6, 1));
    EXPECT_EQ(p.first, QStringLiteral("01/01/2000"));
    EXPECT_EQ(p.second, QStringLiteral("31/12/2022"));
}

TEST_P(PuliziaTest, CandidatesAreDispatchedOrdersOfThePeriodWithTheirCounts)
{
    const DbValue dentro(QDateTime(QDate(2022, 12, 31), QTime(18, 0))); // the last day, at any hour
    scheda(QStringLiteral("2200001"), QStringLiteral("S"), QStringLiteral("1001"), {}, dentro);
    pezza(QStringLiteral("2200001"), 1, Amount(4), Amount(9), Amount(1));
    // One piece on no packing list and without a global number still counts.
    scheda(QStringLiteral("2200002"), QStringLiteral("S"), QStringLiteral("1001"), {}, dentro);
    pezza(QStringLiteral("2200002"), 1, DbValue(), Amount(9));
    // An unworked return not invoiced.
    scheda(QStringLiteral("2200003"), QStringLiteral("S"), QStringLiteral("1001"), {}, dentro);
    pezza(QStringLiteral("2200003"), 8001, Amount(4), Amount(0), Amount(3));
    // A piece on no packing list and not invoiced, stored with the blank an
    // importer leaves after the number: the deletion takes it, so it counts.
    scheda(QStringLiteral("2200004"), QStringLiteral("S"), QStringLiteral("1001"), {}, dentro);
    pezza(QStringLiteral("2200004 "), 1, Amount(0), Amount(0), Amount(4));
    for (const char *s : {"A", "C", "F"})
        scheda(QStringLiteral("22000") + QString::fromLatin1(s), QString::fromLatin1(s), QStringLiteral("1001"), {},
               dentro);
    scheda(QStringLiteral("2300001"), QStringLiteral("S"), QStringLiteral("1001"), {},
           DbValue(QDate(2023, 1, 1)));

    struct Caso {
        bool resi;
        int nonFatturate3;
    };
    for (const Caso c : {Caso{true, 0}, Caso{false, 1}}) {
        const QList<CandidatoPulizia> k = candidati(periodo(c.resi));
        ASSERT_EQ(k.size(), 4);
        EXPECT_EQ(k[0].numero, QStringLiteral("2200001"));
        EXPECT_EQ(k[0].data, QDate(2022, 12, 31));
        EXPECT_TRUE(k[0].spuntato());
        EXPECT_EQ(k[1].pezzeNonEvase, 1);
        EXPECT_FALSE(k[1].spuntato());
        EXPECT_EQ(k[2].pezzeNonFatturate, c.nonFatturate3);
        EXPECT_EQ(k[2].spuntato(), c.nonFatturate3 == 0);
        EXPECT_EQ(k[3].pezzeNonEvase, 1);
        EXPECT_EQ(k[3].pezzeNonFatturate, 1);
        EXPECT_FALSE(k[3].spuntato());
    }
}

// A read that fails, at once or at an order part way, lists no candidate:
// the orders before it are not those of the period.
TEST_P(PuliziaTest, ACandidateThatCannotBeReadListsNone)
{
    const DbValue dentro(QDateTime(QDate(2021, 6, 1), QTime(9, 0)));
    for (const char *n : {"2200001", "2200002"}) {
        scheda(QString::fromLatin1(n), QStringLiteral("S"), QStringLiteral("1001"), {}, dentro);
        pezza(QString::fromLatin1(n), 1, Amount(4), Amount(9), Amount(1));
    }
    const struct {
        const char *nome;
        // The pieces whose invoice number cannot be computed (a read of
        // them fails at their row); none: the pieces' table is gone.
        const char *pezzeGuaste;
    } casi[] = {
        {"the pieces' table gone", nullptr},
        {"a piece of an order after the first", "KQ02_COD_NUMERO_KQ01 = '2200002'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        std::optional<test::RigaGuasta> guasta;
        if (c.pezzeGuaste) {
            guasta.emplace(conn(), QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_FATNUM"),
                           QString::fromLatin1(c.pezzeGuaste));
        } else {
            ASSERT_TRUE(Query(conn()).exec(QStringLiteral("ALTER TABLE KQ02_PEZZE RENAME TO KQ02_ALTROVE")));
        }
        QString errore;
        const auto k = CandidatiPulizia(conn(), periodo(), &errore);
        EXPECT_FALSE(k) << k.value_or(QList<CandidatoPulizia>{}).size();
        EXPECT_FALSE(errore.isEmpty());
        if (!c.pezzeGuaste) {
            ASSERT_TRUE(Query(conn()).exec(QStringLiteral("ALTER TABLE KQ02_ALTROVE RENAME TO KQ02_PEZZE")));
        }
    }
}

TEST_P(PuliziaTest, TheLimitTakesAHundred)
{
    {
        Transaction tx(conn());
        for (int i = 1; i <= 150; ++i)
            tx.exec(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_DATA) VALUES (?, 'S', ?)"),
                    {QStringLiteral("21%1").arg(i, 5, 10, QChar(u'0')), DbValue(QDate(2021, 5, 5))});
        ASSERT_TRUE(tx.commit()) << tx.lastError().toStdString();
    }
    EXPECT_EQ(candidati(periodo(true, true)).size(), 100);
    EXPECT_EQ(candidati(periodo(true, false)).size(), 150);
}

TEST_P(PuliziaTest, TheDeletionTakesWhatHangsOnTheOrderAndSparesAReopenedOne)
{
    for (const QString &n : {QStringLiteral("2200001"), QStringLiteral("2200002")}) {
        scheda(n, QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2022, 3, 3)));
        pezza(n, 1, Amount(4), Amount(9), Amount(1));
        appesi(n);
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("INSERT INTO KQ30_LOGOPERAZIONI (KQ30_PEZZA) VALUES (?)"), {n}));
    }
    ASSERT_EQ(candidati(periodo()).size(), 2);
    // Between the preview and the deletion another workstation reopens one.
    altraPostazione(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = '2200002'"));
    const EsitoEliminazione e = EliminaDisposizioni(
        conn(), {QStringLiteral("2200001"), QStringLiteral("2200002")}, kEliminaConLavorazioni);
    EXPECT_EQ(e.eliminate, 1) << e.problemi.join(u'\n').toStdString();
    ASSERT_EQ(e.problemi.size(), 1);
    EXPECT_TRUE(e.problemi[0].startsWith(QStringLiteral("2200002")));

    struct Tabella {
        const char *nome, *colonna;
        int restano1; // rows left of the deleted order
    };
    const Tabella tabelle[] = {
        {"KQ01_SCHEDE", "KQ01_COD_NUMERO_KQ02", 0}, {"KQ02_PEZZE", "KQ02_COD_NUMERO_KQ01", 0},
        {"KQ03_DIFETTI", "KQ03_COD_NUMERO_KQ02", 0}, {"KQ05_PROVE", "KQ05_CODNUMERO_KQ02", 0},
        {"KQ21_PEZZEORIGINE", "KQ21_DISPNUM_KQ01", 0},
        // Test results and log rows stay.
        {"KQ17_TABPROVE", "KQ17_COD_NUM_KQ01", 1}, {"KQ30_LOGOPERAZIONI", "KQ30_PEZZA", 1},
    };
    for (const Tabella &t : tabelle) {
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(righe(QString::fromLatin1(t.nome), QString::fromLatin1(t.colonna), QStringLiteral("2200001")),
                  t.restano1);
        EXPECT_EQ(righe(QString::fromLatin1(t.nome), QString::fromLatin1(t.colonna), QStringLiteral("2200002")), 1);
    }
}

// An order kept under both spellings of its number is two rows of the
// preview: the one ticked is the one deleted, whichever was stored first,
// with its own pieces and what hangs on them; the other keeps its own.
TEST_P(PuliziaTest, OfAnOrderKeptUnderBothSpellingsTheRowTickedIsDeleted)
{
    const char *tabelle[][2] = {{"KQ02_PEZZE", "KQ02_COD_NUMERO_KQ01"}, {"KQ03_DIFETTI", "KQ03_COD_NUMERO_KQ02"},
                                {"KQ05_PROVE", "KQ05_CODNUMERO_KQ02"}, {"KQ21_PEZZEORIGINE", "KQ21_DISPNUM_KQ01"}};
    for (const int spuntata : {0, 1}) {
        SCOPED_TRACE(spuntata);
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ05_PROVE", "KQ21_PEZZEORIGINE", "KQ17_TABPROVE"})
            ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        scheda(QStringLiteral("2200003"), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2022, 3, 3)));
        scheda(QStringLiteral("2200003 "), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2022, 3, 4)));
        for (const QString &n : {QStringLiteral("2200003"), QStringLiteral("2200003 ")}) {
            pezza(n, 1, Amount(4), Amount(9), Amount(1));
            appesi(n);
        }
        const QList<CandidatoPulizia> c = candidati(periodo());
        ASSERT_EQ(c.size(), 2);
        const EsitoEliminazione e = EliminaPulizia(conn(), {c[spuntata]}, true);
        EXPECT_EQ(e.eliminate, 1) << e.problemi.join(u'\n').toStdString();
        EXPECT_EQ(righe(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("2200003")),
                  spuntata == 0 ? 0 : 1);
        EXPECT_EQ(righe(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("2200003 ")),
                  spuntata == 1 ? 0 : 1);
        for (const auto &t : tabelle) {
            SCOPED_TRACE(t[0]);
            const QString tab = QString::fromLatin1(t[0]), col = QString::fromLatin1(t[1]);
            EXPECT_EQ(righe(tab, col, QStringLiteral("2200003")), spuntata == 0 ? 0 : 1);
            EXPECT_EQ(righe(tab, col, QStringLiteral("2200003 ")), spuntata == 1 ? 0 : 1);
        }
    }
}

// Of an order kept under both spellings, each counts its own pieces: the
// one shipped and invoiced whole is offered ticked and deleted, whatever
// the other has left to ship or invoice.
TEST_P(PuliziaTest, EachSpellingOfAnOrderCountsItsOwnPieces)
{
    scheda(QStringLiteral("2200004"), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2022, 3, 3)));
    scheda(QStringLiteral("2200004 "), QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2022, 3, 4)));
    pezza(QStringLiteral("2200004"), 1, Amount(4), Amount(9), Amount(1));
    pezza(QStringLiteral("2200004 "), 1, Amount(0), Amount(0), Amount(2));
    const QList<CandidatoPulizia> c = candidati(periodo());
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(std::pair(c[0].pezzeNonEvase, c[0].pezzeNonFatturate), std::pair(0, 0));
    EXPECT_EQ(std::pair(c[1].pezzeNonEvase, c[1].pezzeNonFatturate), std::pair(1, 1));
    const EsitoEliminazione e = EliminaPulizia(conn(), {c[0]}, true);
    EXPECT_EQ(e.eliminate, 1) << e.problemi.join(u'\n').toStdString();
    EXPECT_EQ(righe(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("2200004 ")), 1);
    EXPECT_EQ(righe(QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), QStringLiteral("2200004 ")), 1);
}

// A piece another workstation gives a ticked order after the preview
// (one on no packing list, not invoiced) leaves that order whole; each
// spelling of an order kept under both is judged against its own row of
// the preview, the one ticked by hand with its counts deleted as asked.
TEST_P(PuliziaTest, APieceGivenSinceThePreviewKeepsItsOrder)
{
    const struct Caso {
        QStringList ordini;   // the spellings stored, each ticked
        const char *conPezza; // shows a piece to ship in the preview
        const char *riceve;   // is given a piece after the preview
    } casi[] = {
        {{QStringLiteral("2200006")}, nullptr, "2200006"},
        {{QStringLiteral("2200007"), QStringLiteral("2200007 ")}, "2200007 ", "2200007"},
        {{QStringLiteral("2200008"), QStringLiteral("2200008 ")}, "2200008", "2200008 "},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ordini.join(u'|').toStdString());
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE"})
            ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        for (const QString &n : c.ordini) {
            scheda(n, QStringLiteral("S"), QStringLiteral("1001"), {}, DbValue(QDate(2022, 3, 3)));
            pezza(n, 1, Amount(4), Amount(9), Amount(1));
            if (c.conPezza && n == QString::fromLatin1(c.conPezza))
                pezza(n, 2, Amount(0), Amount(9), Amount(2));
        }
        const QList<CandidatoPulizia> spuntati = candidati(periodo());
        ASSERT_EQ(spuntati.size(), c.ordini.size());
        pezza(QString::fromLatin1(c.riceve), 3, Amount(0), Amount(9), Amount(3));
        const EsitoEliminazione e = EliminaPulizia(conn(), spuntati, true);
        EXPECT_EQ(e.eliminate, c.ordini.size() - 1) << e.problemi.join(u'\n').toStdString();
        ASSERT_EQ(e.problemi.size(), 1);
        EXPECT_TRUE(e.problemi[0].contains(QStringLiteral("dopo l'anteprima"))) << e.problemi[0].toStdString();
        for (const QString &n : c.ordini) {
            SCOPED_TRACE(("'" + n + "'").toStdString());
            EXPECT_EQ(righe(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), n),
                      n == QString::fromLatin1(c.riceve) ? 1 : 0);
        }
    }
}

TZ_INSTANTIATE_DB_TEST(PuliziaTest);

} // namespace
} // namespace tz
