/*
 * Sets up a database test for the delivery-note form. SetUp declares the tables and creates the
 * scripted dialogs but writes no rows, so a test calls bolle() or the single writers first, runs
 * the form, then reads the result back through righe, colonna and messaggi. The writers are tied
 * together by keys: lista returns the id that pezza stores, and scheda supplies the code that
 * pezza refers to. TearDown fails the test if a prompt was shown while a transaction was open.
 */
#pragma once
// The delivery-note form's logic on both engines: the shipping area and the
// report layouts declared, note 7/2025 of customer 100 with its two lists,
// note 8/2025 of customer 200, free lists for a new note, scripted prompts.
#include "shipping/ddt/form/gestionebolle.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/report/document.h"
#include "platform/report/outputsink.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "reports/lists/registrazione.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tz::test::ddtformtest {

using namespace Qt::StringLiterals;

// The layouts declare the columns they read of the accounting stand-ins.
inline void ddtFormDbAree()
{
    reports::registerReportLayouts();
    registerShippingArea();
}
using namespace tz::bolle;

// The note 7/2025 of customer 100: list "1" (work order D1, three pieces)
// and list "2" (work order D2, two pieces, one invoiced); note 8/2025 of
// customer 200; free lists of customer 100 for a new note.
class DdtFormDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ddtFormDbAree);
        // Held by pointer so that the scripted dialogs live only from here to the reset in
        // TearDown, which comes before the base class takes its own part down.
        dialoghi = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        // Comparing the texts instead of a count makes a failure print which prompts came up.
        // EXPECT does not return, so the cleanup below still runs.
        EXPECT_EQ(inTransazione, QStringList());
        dialoghi.reset();
        DbTest::TearDown();
    }
    // ASSERT leaves only this helper: a refused insert marks the test as failed, but the caller
    // carries on with its next line.
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // Returns the row's id, not the list number, because pieces point to the id; 0 comes back if
    // the insert fails. With the defaults the list carries note "0" and no year, yet KQ04_DATA_B
    // is still filled with 3 March 2025.
    int64_t lista(const QString &numero, const QString &cliente, const QString &nBolla = u"0"_s,
                  const QString &annoB = {}, const QDate &dataB = QDate(2025, 3, 3))
    {
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s)
                                   .insert(conn(), {{u"KQ04_NUMERO"_s, numero},
                                                    {u"KQ04_ANNO"_s, u"2025"_s},
                                                    {u"KQ04_DATA"_s, QDate(2025, 3, 1)},
                                                    {u"KQ04_DESTINATAR"_s, cliente},
                                                    {u"KQ04_N_BOLLA"_s, nBolla},
                                                    {u"KQ04_ANNO_B"_s, annoB},
                                                    {u"KQ04_DATA_B"_s, dataB}});
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.id.value_or(0);
    }
    void scheda(const QString &dispo, const QString &cliente, const QString &articolo, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, dispo}, {u"KQ01_CLIENTE"_s, cliente},
                       {u"KQ01_ARTICOLO"_s, articolo},     {u"KQ01_DISEGNO"_s, u"D9"_s},
                       {u"KQ01_COLORE"_s, u"C1"_s},        {u"KQ01_CODDES"_s, u"TESSITURA "_s + cliente},
                       {u"KQ01_STATO"_s, u"C"_s}};
        // Plain append with no search for duplicates, unlike pezza and testa, so altri should name
        // only columns that are not set above.
        v += altri;
        scrivi(u"KQ01_SCHEDE"_s, v);
    }
    // One number serves as both KQ02_COD_PROG and KQ02_NUM_PEZZA. idLista must be the value
    // returned by lista, not the number printed on the list.
    void pezza(const QString &dispo, int prog, int64_t idLista, int metri, const RecordValues &altri = {})
    {
        // KQ02_BAGNO is stored with a space on each side, so a raw read gives " B1 " and not "B1".
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, dispo},   {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_NUM_PEZZA"_s, prog},          {u"KQ02_MT_LORDI"_s, metri},
                       {u"KQ02_BONIFICO"_s, 1},              {u"KQ02_SCELTA"_s, 1},
                       {u"KQ02_PESO_NETTO"_s, 10},           {u"KQ02_NUM_PACKL_KQ04"_s, idLista},
                       {u"KQ02_BAGNO"_s, u" B1 "_s}};
        for (const auto &a : altri) {
            // An override replaces the default in place, and a column without a default is added.
            // KQ02_SCELTA 2 overwrites the 1 above, while KQ02_FATNUM 77 matches nothing and is
            // appended. The append waits until the inner loop is over, since growing v while
            // walking it would invalidate the iteration.
            bool fatto = false;
            for (auto &b : v)
                if (b.first == a.first) {
                    b.second = a.second;
                    fatto = true;
                }
            if (!fatto)
                v << a;
        }
        scrivi(u"KQ02_PEZZE"_s, v);
    }
    // The default date equals the KQ04_DATA_B default of lista, so a note and its lists agree
    // without the test passing either.
    void testa(const QString &numero, const QString &anno, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ16_NUMERO"_s, numero},         {u"KQ16_ANNO"_s, anno},
                       {u"KQ16_DATA"_s, QDate(2025, 3, 3)}, {u"KQ16_CAUSALE"_s, u"RESO LAVORATO"_s},
                       {u"KQ16_PORTO"_s, 0},               {u"KQ16_TRASPORTO"_s, 2},
                       {u"KQ16_PESONETTO"_s, 50},          {u"KQ16_COLLI"_s, 5}};
        for (const auto &x : altri) {
            // Same merge as in pezza: replace when the column is present, append otherwise.
            bool fatto = false;
            for (auto &y : v)
                if (y.first == x.first) {
                    y.second = x.second;
                    fatto = true;
                }
            if (!fatto)
                v << x;
        }
        scrivi(u"KQ16_BROGLIACCIO"_s, v);
    }
    // The standard fixture.
    void bolle()
    {
        scheda(u"D1"_s, u"100"_s, u"ART1"_s, {{u"KQ01_RD2"_s, u"R2"_s}, {u"KQ01_ORDINE"_s, u"123"_s}});
        scheda(u"D2"_s, u"100"_s, u"ART2"_s, {{u"KQ01_RD2"_s, u"A1"_s}});
        scheda(u"D3"_s, u"200"_s, u"ART3"_s);
        // The ids must be taken before the pieces are written. All three lists are already on a
        // note; a test that needs a free one adds it with lista and its defaults.
        const int64_t l1 = lista(u"1"_s, u"100"_s, u"7"_s, u"2025"_s);
        const int64_t l2 = lista(u"2"_s, u"100"_s, u"7"_s, u"2025"_s);
        const int64_t l3 = lista(u"3"_s, u"200"_s, u"8"_s, u"2025"_s);
        // Note 7 gets five pieces of net weight 10, which matches the KQ16_COLLI 5 and
        // KQ16_PESONETTO 50 that testa writes by default. Metres are 100 + 50 + 20 = 170 on list 1
        // and 30 + 40 = 70 on list 2. Note 8 keeps the same header defaults with a single piece.
        pezza(u"D1"_s, 1, l1, 100);
        pezza(u"D1"_s, 2, l1, 50, {{u"KQ02_BAGNO"_s, u"B2"_s}});
        pezza(u"D1"_s, 3, l1, 20, {{u"KQ02_SCELTA"_s, 2}});
        pezza(u"D2"_s, 4, l2, 30, {{u"KQ02_FATNUM"_s, 77}});
        pezza(u"D2"_s, 5, l2, 40);
        pezza(u"D3"_s, 6, l3, 60);
        // The two halves of the note text are separated by a lone carriage return, with no line
        // feed.
        testa(u"7"_s, u"2025"_s, {{u"KQ16_NOTE"_s, u"prima\rseconda"_s}});
        testa(u"8"_s, u"2025"_s, {{u"KQ16_DESTINAZIONE"_s, u"5"_s}});
    }
    // Cells come in the order of the SELECT list. Rows come as the database gives them, so a query
    // that can return several needs an ORDER BY before it is compared with a fixed list.
    QList<QStringList> righe(const QString &sql, const Params &p)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << "\n" << sql.toStdString();
        QList<QStringList> out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << NullInTesto(q.value(i));
            out << r;
        }
        return out;
    }
    // Picks the column by name, so the query may select others around it.
    QStringList colonna(const QString &sql, const Params &p, const QString &nome)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString() << "\n" << sql.toStdString();
        QStringList out;
        while (q.next())
            out << NullInTesto(q.value(nome));
        return out;
    }
    // Covers everything shown since the fixture was built, as nothing here empties the list
    // between steps.
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }

    // A direct member, so it exists before SetUp starts and outlasts TearDown, which reads it.
    ScriptedPromptService prompt;
    std::unique_ptr<ScriptedDialogs> dialoghi;
};

} // namespace tz::test::ddtformtest
