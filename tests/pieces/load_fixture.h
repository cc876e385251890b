/*
 * Gives each test a database built from six registered areas and a queue of answers for the
 * questions the code asks. A test writes its rows, queues answers, runs an operation with the
 * context from ctx, then reads single values, columns or a whole snapshot back. Helpers and
 * operations go through the same conn(). SetUp installs a question handler that uses the fixture's
 * own lists, so TearDown has to remove it.
 */
#pragma once
// Set-up shared by the tests of the piece loading, search, new piece, K&V
// serials and date change: the tables, scripted prompts and questions, work
// orders and pieces by their numbers, a failure the database raises on one
// kind of write, and a snapshot of every row those commands may write.
#include "core/convert.h"
#include "core/coreschema.h"
#include "core/domande.h"
#include "pieces/operazionipezze.h"
#include "pieces/piecesarea.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/stationarea.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <gtest/gtest.h>

namespace tz::test {

inline void loadRegistraAree()
{
    registerCoreArea();
    registerQualityArea();
    registerStationArea();
    registerWorkordersArea();
    registerShippingArea();
    registerPiecesArea();
}

class LoadDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&loadRegistraAree);
        // The handler logs the question before answering, so domande also holds those with no
        // queued answer. With risposteDomanda holding 1 and 2, three questions get 1, 2 and then
        // -1.
        impostaMostraDomanda([this](const RichiestaDomanda &d) -> int16_t {
            domande << d.domanda;
            return risposteDomanda.isEmpty() ? int16_t(-1) : risposteDomanda.takeFirst();
        });
    }
    void TearDown() override
    {
        // The handler captures this, so it must go before the fixture is destroyed.
        impostaMostraDomanda({});
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        // Comparing texts rather than a count makes a failure print the messages shown inside a
        // transaction. EXPECT lets the base TearDown still run.
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // ASSERT returns from this helper only; the calling test goes on after a failed insert.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    QString valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? (q.value(0).isNull() ? QStringLiteral("<null>") : NullInTesto(q.value(0)))
                        : QStringLiteral("<none>");
    }
    // Values keep the order the query returns, so a test that compares several needs an ORDER BY.
    QStringList colonna(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        QStringList l;
        while (q.next())
            l << (q.value(0).isNull() ? QStringLiteral("<null>") : NullInTesto(q.value(0)));
        return l;
    }
    void scheda(const QString &numero, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ01_COD_NUMERO_KQ02"), numero},
                       {QStringLiteral("KQ01_STATO"), QStringLiteral("A")},
                       {QStringLiteral("KQ01_CLIENTE"), QStringLiteral("15")},
                       {QStringLiteral("KQ01_NORMA"), QStringLiteral("N1")}};
        // Applied after the defaults, so a test can give its own value for a column such as
        // KQ01_STATO.
        for (const auto &[c, x] : altri)
            setRecordValue(v, c, x);
        scrivi(QStringLiteral("KQ01_SCHEDE"), v);
    }
    void pezza(const QString &dispo, int prog, int numero, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ02_COD_NUMERO_KQ01"), dispo},
                       {QStringLiteral("KQ02_COD_PROG"), Amount(prog)},
                       {QStringLiteral("KQ02_NUM_PEZZA"), Amount(numero)},
                       {QStringLiteral("KQ02_SOSP"), QStringLiteral("S")}};
        for (const auto &[c, x] : altri)
            setRecordValue(v, c, x);
        scrivi(QStringLiteral("KQ02_PEZZE"), v);
    }
    void matricola(const QString &dispo, const QString &seriale, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ21_DISPNUM_KQ01"), dispo}, {QStringLiteral("KQ21_NUMPEZCLI_KQ02"), seriale}};
        v += altri;
        scrivi(QStringLiteral("KQ21_PEZZEORIGINE"), v);
    }
    ContestoOperazioni ctx(const QString &dispo)
    {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = dispo;
        c.utente = QStringLiteral("MARIO");
        // A fixed clock makes any date or time taken from adesso repeatable.
        c.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); };
        return c;
    }
    // Every row the commands may write, to compare before and after.
    QString istantanea()
    {
        QStringList righe;
        for (const char *t : {"KQ01_SCHEDE", "KQ02_PEZZE", "KQ03_DIFETTI", "KQ21_PEZZEORIGINE"}) {
            Query q(conn());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + QLatin1String(t)));
            QStringList tab;
            while (q.next()) {
                QStringList c;
                for (int i = 0; i < q.columnCount(); ++i)
                    c.append(NullInTesto(q.value(i)));
                tab.append(c.join(u'|'));
            }
            // SELECT without ORDER BY promises no order, so rows are sorted within their table:
            // "B|2" and "A|1" always give "A|1" first.
            tab.sort();
            righe += tab;
        }
        return righe.join(u'\n');
    }
    // A write the database refuses: every `operazione` on `tabella`.
    void guasto(const QString &tabella, const QString &operazione)
    {
        // PostgreSQL triggers need a separate function, while SQLite takes the RAISE in the
        // trigger body. Both fire per row, so an UPDATE or DELETE matching nothing still succeeds.
        if (engine() == Engine::PostgreSQL) {
            esegui(QStringLiteral("CREATE OR REPLACE FUNCTION tz_guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "RAISE EXCEPTION 'guasto'; END $$"));
            esegui(QStringLiteral("CREATE TRIGGER tz_guasto BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION tz_guasto()")
                       .arg(operazione, tabella));
        } else {
            esegui(QStringLiteral("CREATE TRIGGER tz_guasto BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'guasto'); END")
                       .arg(operazione, tabella));
        }
        // Holds one table only, so call togliGuasto before setting another failure.
        m_guasto = tabella;
    }
    // PostgreSQL needs the table name to drop a trigger, SQLite does not. On PostgreSQL a
    // transaction in which the trigger fired must be rolled back first, as it refuses further
    // commands.
    void togliGuasto()
    {
        esegui(engine() == Engine::PostgreSQL ? QStringLiteral("DROP TRIGGER tz_guasto ON ") + m_guasto
                                              : QStringLiteral("DROP TRIGGER tz_guasto"));
    }

    ScriptedPromptService prompt;
    // Answers are used up from the front, so queue them in the order the questions will come.
    QList<int16_t> risposteDomanda;
    QStringList domande;
    QString m_guasto;
};

} // namespace tz::test
