#pragma once
// Set-up shared by the work-order tests: a database with the area's tables,
// scripted prompts and dialogs, and rows written and read back by number.
#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "workorders/workordersarea.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {

class WorkordersDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerWorkordersArea);
        globals().UtenteWindows = QStringLiteral("tester");
        globals().DispoConsegnata.clear();
        globals().UltimaDispoGestita.clear();
    }
    void TearDown() override
    {
        // Nothing is asked or said while a transaction holds the database.
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void scheda(const QString &numero, const RecordValues &altri = {})
    {
        RecordValues v{{QStringLiteral("KQ01_COD_NUMERO_KQ02"), numero}};
        v += altri;
        scrivi(QStringLiteral("KQ01_SCHEDE"), v);
    }
    // The stored value, Null kept apart from the empty text.
    DbValue colonna(const QString &numero, const QString &col)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?").arg(col), {numero}))
            << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue(QStringLiteral("<no row>"));
    }
    QString testo(const QString &numero, const QString &col) { return NullInTesto(colonna(numero, col)); }
    // The first column of the first row as a number (a COUNT(*)).
    int conta(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? NullInLong(q.value(0)) : -1;
    }
    int righeLog(const QString &numero, const QString &dettagli = QStringLiteral("salva"))
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM KQ30_LOGOPERAZIONI WHERE KQ30_PEZZA = ? AND KQ30_DETTAGLI = ?"),
                     {numero, dettagli});
    }
    void zerirad(const QByteArray &righe) { m_folder->write(QStringLiteral("zerirad.ini"), righe); }
    // Runs on a thread of its own: another workstation, on a connection of its own.
    static void altraPostazione(const std::function<void()> &fn)
    {
        std::thread t([&] {
            fn();
            Database::closeThreadConnections();
        });
        t.join();
    }
    static QString yy() { return QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0'); }

    ScriptedPromptService prompt;
    ScriptedDialogs dialoghi;
};

} // namespace tz::test
