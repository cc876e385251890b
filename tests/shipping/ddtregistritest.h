/*
 * Supports tests of the registers kept beside the delivery notes. A test writes its rows with
 * scrivi or cliente, drives the form under scripted prompts, then compares the stored rows as flat
 * strings from vettori and destinazioni or as single values from valore, testo and conta. SetUp
 * only declares the area and leaves the tables without rows of its own. TearDown checks that no
 * prompt appeared inside a transaction.
 */
#pragma once
// The delivery notes' registers on both engines: the shipping area
// declared, scripted prompts, and the readers the tests of the carriers,
// destinations and extra mail addresses share.
#include "shipping/ddt/registri/frmregistri.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "reports/defects/riep1_registrazione.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {

using namespace Qt::StringLiterals;

// Each test gets a new instance, as GoogleTest does for every fixture, so the prompt record never
// carries over from one test to the next.
class DdtRegistri : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
    }
    void TearDown() override
    {
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        // A non-fatal check, so the base TearDown still runs after a failure, and the message
        // lists the offending texts.
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // Reads just the first column of the first row. The "<no row>" marker lets a test tell an
    // empty result from a row that holds null.
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    QString testo(const QString &sql, const Params &p = {}) { return NullInTesto(valore(sql, p)); }
    // Suited to COUNT queries, which always yield a row; with any other query an empty result
    // hands the "<no row>" text to the number conversion.
    int conta(const QString &sql, const Params &p = {}) { return NullInLong(valore(sql, p)); }
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }
    // Gives one "code=name" string per row, sorted by code so that the comparison does not depend
    // on insertion order.
    QStringList vettori()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ20_CODICE, KQ20_RAGSOC FROM KQ20_VETTORI ORDER BY KQ20_CODICE"_s));
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(0)) + u'=' + NullInTesto(q.value(1));
        return out;
    }
    QStringList destinazioni()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ37_CODICE, KQ37_RAGSOC, KQ37_INDIRIZZO, KQ37_CAP, KQ37_CITTA, KQ37_PROV "
                           "FROM KQ37_DESTINAZIONI ORDER BY KQ37_CODICE"_s));
        QStringList out;
        while (q.next()) {
            QStringList r;
            // The bound matches the six selected columns. Each one adds an entry even when it is
            // blank, so a row always has five bars and the fields keep their position.
            for (int i = 0; i < 6; ++i)
                r << NullInTesto(q.value(i));
            out << r.join(u'|');
        }
        return out;
    }
    // A customer takes two rows joined by a second code: cliente(100, name) writes CG44_CLIFOR 100
    // pointing to CG16_CODICE 10100. As the two codes differ, a query that joins on the wrong one
    // does not find the name.
    void cliente(int codice, const QString &nome)
    {
        scrivi(u"CG44_CLIFOR"_s, {{u"CG44_CLIFOR"_s, codice},
                                  {u"CG44_TIPOCF"_s, 0},
                                  {u"CG44_DITTA_CG18"_s, 1},
                                  {u"CG44_FLGATTIVO"_s, 1},
                                  {u"CG44_CODICE_CG16"_s, codice + 10000}});
        // The address is the same for every customer, so only the code and the name tell two of
        // them apart.
        scrivi(u"CG16_ANAGGEN"_s, {{u"CG16_CODICE"_s, codice + 10000},
                                   {u"CG16_RAGSOANAG"_s, nome},
                                   {u"CG16_INDIRIZZO"_s, u"Via Roma 1"_s},
                                   {u"CG16_CAP"_s, u"20100"_s},
                                   {u"CG16_CITTA"_s, u"Milano"_s},
                                   {u"CG16_PROV"_s, u"MI"_s}});
    }

    ScriptedPromptService prompt;
};

} // namespace tz::test
