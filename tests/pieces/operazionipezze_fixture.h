/*
 * Sets up a small origin and target work order for the piece commands and gives each test helpers
 * to add rows, run SQL and read results back as text. SetUp lays down the common rows through
 * scrivi. A test then adds its own pieces and lists, passes the context from ctx to a command, and
 * compares the tables through valore, conta, progressivi or istantanea. All of them share the
 * connection from conn(). guasto makes a chosen write fail until togliGuasto removes it.
 */
#pragma once
// The piece operations' fixture: a finished origin work order and its target,
// their pieces and defects, on the database of every engine.
#include "core/convert.h"
#include "core/coreschema.h"
#include "labels/suffissotaglio.h"
#include "pieces/operazionipezze.h"
#include "pieces/piecesarea.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "quality/qualityarea.h"
#include "shipping/shippingarea.h"
#include "station/finepezza/spostapezza.h"
#include "station/stationarea.h"
#include "support/testdb.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test::operazioni {

using namespace Qt::StringLiterals;

inline void registraOperazioniTest()
{
    registerCoreArea();
    registerQualityArea();
    registerStationArea();
    registerShippingArea();
    registerPiecesArea();
}

// Both numbers are kept without a trailing blank. Tests append one to get the importer's spelling,
// so padding them here would make the two spellings differ in another way.
inline const QString kOrigine = u"2600001"_s;
inline const QString kDest = u"2600002"_s;

class OperazioniPezzeTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Must come before the first scrivi, which writes through conn() into the registered
        // tables.
        useDatabase(&registraOperazioniTest);
        scrivi(u"KQ11_NORME"_s, {{u"KQ11_Codice_KQ12"_s, u"NV"_s}, {u"KQ11_PSP"_s, u"VRD"_s}});
        scheda(kOrigine, u"N1"_s);
        scheda(kDest, u"N1"_s);
        // Global numbers are 101, 112 and 7100. A piece moved here is expected at 13: it follows
        // 12, while 7000 does not count towards the next number.
        for (int p : {1, 12, 7000})
            pezza(kDest, p, 100 + p);
    }
    void TearDown() override
    {
        // EXPECT rather than ASSERT, so that the base class still tears down after a failure here.
        EXPECT_TRUE(prompt.inTransaction.isEmpty());
        DbTest::TearDown();
    }
    // ASSERT returns from this helper only. The calling test runs on after a refused insert, with
    // the failure recorded.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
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
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : NullInTesto(q.value(0))) : u"<none>"_s;
    }
    int conta(const QString &daDove, const Params &p = {})
    {
        return valore(u"SELECT COUNT(*) FROM "_s + daDove, p).toInt();
    }
    void scheda(const QString &numero, const QString &norma, const QString &stato = u"A"_s)
    {
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, numero},
                                  {u"KQ01_STATO"_s, stato},
                                  {u"KQ01_CLIENTE"_s, u"15"_s},
                                  {u"KQ01_NORMA"_s, norma},
                                  {u"KQ01_BAGNO"_s, u"B-"_s + numero}});
    }
    // A piece with two defect rows (one hidden), 50 m.
    void pezza(const QString &dispo, int prog, int numero, const RecordValues &altri = {})
    {
        RecordValues v = {{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                          {u"KQ02_COD_PROG"_s, Amount(prog)},
                          {u"KQ02_NUM_PEZZA"_s, Amount(numero)},
                          {u"KQ02_MT_LORDI"_s, Amount(50)},
                          {u"KQ02_BAGNO"_s, u"OLD"_s},
                          {u"KQ02_SOSP"_s, u"S"_s},
                          {u"KQ02_OPERATORE_KQ06"_s, u"MARIO"_s}};
        v += altri;
        scrivi(u"KQ02_PEZZE"_s, v);
        for (int i = 1; i <= 2; ++i)
            scrivi(u"KQ03_DIFETTI"_s, {{u"KQ03_COD_NUMERO_KQ02"_s, dispo},
                                       {u"KQ03_COD_PROG"_s, Amount(prog)},
                                       {u"KQ03_CODUNI"_s, Amount(numero)},
                                       {u"KQ03_STATO"_s, i == 1 ? u"S"_s : u"N"_s},
                                       {u"KQ03_DIFETTO_KQ08"_s, u"X"_s},
                                       {u"KQ03_DA_METRI"_s, Amount(i)}});
    }
    // The list is addressed to 15, the customer scheda gives every work order.
    void lista(int id, int bolla)
    {
        scrivi(u"KQ04_PACKINGLIST"_s, {{u"KQ04_NUM_PACKL_KQ02"_s, Amount(id)},
                                       {u"KQ04_NUMERO"_s, QString::number(id)},
                                       {u"KQ04_DESTINATAR"_s, u"15"_s},
                                       {u"KQ04_N_BOLLA"_s, Amount(bolla)}});
    }
    void matricola(const QString &dispo, const QString &seriale, int visitati)
    {
        scrivi(u"KQ21_PEZZEORIGINE"_s, {{u"KQ21_DISPNUM_KQ01"_s, dispo},
                                        {u"KQ21_NUMPEZCLI_KQ02"_s, seriale},
                                        {u"KQ21_VISITATI"_s, Amount(visitati)}});
    }
    // The clock is fixed and the target choice returns kDest unless a test replaces it. Loaded
    // number, loaded version and marked pieces are left for the test to set.
    ContestoOperazioni ctx(const QString &dispo = kOrigine)
    {
        ContestoOperazioni c;
        c.connessione = conn();
        c.dispo = dispo;
        c.utente = u"MARIO"_s;
        c.nomeZerirad = u"UFF"_s;
        c.adesso = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); };
        c.scegliDispo = [] { return kDest; };
        return c;
    }
    // Progressives of a work order, in order.
    QString progressivi(const QString &dispo)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ02_COD_PROG FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY KQ02_COD_PROG"_s,
                           {dispo}));
        QStringList l;
        while (q.next())
            l.append(NullInTesto(q.value(0)));
        return l.join(u' ');
    }
    // Every row the commands may write, to compare before and after.
    QString istantanea()
    {
        QStringList righe;
        for (const QString &t : {u"KQ01_SCHEDE"_s, u"KQ02_PEZZE"_s, u"KQ03_DIFETTI"_s, u"KQ21_PEZZEORIGINE"_s,
                                 u"KQ30_LOGOPERAZIONI"_s}) {
            Query q(conn());
            EXPECT_TRUE(q.exec(u"SELECT * FROM "_s + t));
            QStringList tab;
            while (q.next()) {
                QStringList c;
                for (int i = 0; i < q.columnCount(); ++i)
                    c.append(NullInTesto(q.value(i)));
                tab.append(c.join(u'|'));
            }
            // Sorted within each table, because a SELECT without ORDER BY promises no order and
            // two equal states must give equal text.
            tab.sort();
            righe += tab;
        }
        return righe.join(u'\n');
    }
    // A write that the database refuses: every `operazione` on `tabella`.
    void guasto(const QString &tabella, const QString &operazione)
    {
        if (engine() == Engine::PostgreSQL) {
            // togliGuasto drops the trigger but leaves this function, hence OR REPLACE for the
            // next call.
            esegui(u"CREATE OR REPLACE FUNCTION tz_guasto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "RAISE EXCEPTION 'guasto'; END $$"_s);
            esegui(u"CREATE TRIGGER tz_guasto BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION tz_guasto()"_s.arg(
                operazione, tabella));
        } else {
            esegui(u"CREATE TRIGGER tz_guasto BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'guasto'); END"_s.arg(
                operazione, tabella));
        }
        m_guasto = tabella;
    }
    void togliGuasto()
    {
        // PostgreSQL needs the table to drop a trigger; the other branch drops it by name alone.
        esegui(engine() == Engine::PostgreSQL ? u"DROP TRIGGER tz_guasto ON "_s + m_guasto : u"DROP TRIGGER tz_guasto"_s);
    }

    ScriptedPromptService prompt;
    QString m_guasto;
};

} // namespace tz::test::operazioni
