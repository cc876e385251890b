/*
 * Builds a fresh database and scripted user interface for each test, then gives the cases short
 * ways to seed rows and read them back through SQL. SetUp must run before any helper, since the
 * helpers all work on the connection it prepares. The derived fixture adds a fixed set of work
 * orders, pieces and one list, and its expected values mirror that seed. Teardown also checks that
 * no prompt was shown inside a transaction.
 */
#pragma once
// The packing-list tests' fixture on both engines: the tables written
// through their declarations, the scripted prompts and dialogs, and the
// look-ups the cases compare with.
#include "shipping/packinglist/gestionepl.h"
#include "shipping/packinglist/packinglist.h"

#include "core/convert.h"
#include "core/dialoghiscriptati.h"
#include "core/globals.h"
#include "platform/db/record.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test {

using namespace Qt::StringLiterals;

// Read once at program start, so date and year stay consistent with each other even if a run
// passes midnight.
inline const QDate kPlOggi = QDate::currentDate();
inline const QString kPlAnno = QString::number(kPlOggi.year());

class PackingListTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        dialoghi = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        // Comparing the collected texts with an empty list, rather than a count with zero, makes a
        // failure print the offending prompts.
        EXPECT_EQ(inTransazione, QStringList());
        dialoghi.reset();
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // A fatal assertion leaves only this helper, so the calling test goes on after a failed
        // insert.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    int64_t lista(const QString &anno, const DbValue &numero, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ04_STATO"_s, u"A"_s}, {u"KQ04_ANNO"_s, anno}, {u"KQ04_NUMERO"_s, numero}};
        v += altri;
        bool bolla = false;
        for (const auto &a : altri)
            bolla = bolla || a.first == u"KQ04_N_BOLLA"_s;
        // The default "0" is added only when the caller did not name the column, so it is never
        // listed twice; an explicit null from the caller therefore stays null.
        if (!bolla)
            v.append({u"KQ04_N_BOLLA"_s, u"0"_s});
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        // A failed insert has already been reported and yields 0 here.
        return r.id.value_or(0);
    }
    void scheda(const QString &n, const QString &stato, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ01_COD_NUMERO_KQ02"_s, n}, {u"KQ01_STATO"_s, stato}, {u"KQ01_CLIENTE"_s, u"100"_s}};
        // Extra values are appended, not merged: unlike in pezza, repeating one of the three
        // columns above would list it twice.
        v += altri;
        scrivi(u"KQ01_SCHEDE"_s, v);
    }
    void pezza(const QString &dispo, int prog, const RecordValues &altri = {})
    {
        RecordValues v{{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                       {u"KQ02_COD_PROG"_s, prog},
                       {u"KQ02_NUM_PEZZA"_s, 1000 * dispo.right(1).toInt() + prog},
                       {u"KQ02_MT_LORDI"_s, 10},
                       {u"KQ02_SCELTA"_s, 1},
                       {u"KQ02_SOSP"_s, u"S"_s},
                       {u"KQ02_NUM_PACKL_KQ04"_s, 0}};
        // A caller's value replaces the default of the same column in place; columns without a
        // default are added at the end.
        for (const auto &a : altri) {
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
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        // The marker text tells a query that found nothing from one whose first column is null.
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    QString testo(const QString &sql, const Params &p = {}) { return NullInTesto(valore(sql, p)); }
    int conta(const QString &sql, const Params &p = {}) { return NullInLong(valore(sql, p)); }
    QString statoDispo(const QString &n)
    {
        return testo(u"SELECT KQ01_STATO FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s, {n});
    }
    QString linkPezza(const QString &dispo, int prog)
    {
        return testo(u"SELECT KQ02_NUM_PACKL_KQ04 FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                     {dispo, prog});
    }
    // The wizard's request: every piece of the work orders ticked.
    RichiestaComposizione richiesta(const QList<RigaPezzo> &pezze, const QStringList &dispo, bool definitiva = true)
    {
        RichiestaComposizione r;
        // Same customer code that scheda writes by default and that the composition seed gives its
        // limits to.
        r.cliente = u"100"_s;
        r.definitiva = definitiva;
        r.pezze = pezze;
        r.dispoSpuntate = dispo;
        r.postazione = u"PC1"_s;
        r.tipoStampa = 12;
        return r;
    }
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }

    ScriptedPromptService prompt;
    std::unique_ptr<ScriptedDialogs> dialoghi;
};

// The composition's data: a customer with its limits, two inspected work
// orders and their pieces, and list 7 of the year.
class PackingListComposizioneTest : public PackingListTest {
protected:
    void SetUp() override
    {
        PackingListTest::SetUp();
        scrivi(u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, 100}, {u"KQ12_Lingua"_s, u"0"_s}, {u"KQ12_MAXDIF"_s, 5}});
        scheda(u"2600001"_s, u"C"_s, {{u"KQ01_BOLLAN"_s, u"55"_s}, {u"KQ01_PEZZECON"_s, 0}, {u"KQ01_MT_FATTUR"_s, 0}});
        scheda(u"2600002"_s, u"C"_s, {{u"KQ01_BOLLAN"_s, u"56"_s}});
        for (int p = 1; p <= 3; ++p)
            pezza(u"2600001"_s, p, {{u"KQ02_SCELTA"_s, p == 2 ? 2 : 1}, {u"KQ02_BONIFICO"_s, p}});
        // The one piece with a null KQ02_BONIFICO, and the only one with KQ02_SCELTA 3.
        pezza(u"2600002"_s, 1, {{u"KQ02_SCELTA"_s, 3}, {u"KQ02_BONIFICO"_s, DbValue()}});
        pezza(u"2600002"_s, 2, {{u"KQ02_SCELTA"_s, 1}, {u"KQ02_BONIFICO"_s, 5}});
        lista(kPlAnno, u"7"_s);
    }
    QList<RigaPezzo> tutte() const
    {
        // Work order, prog and KQ02_SCELTA of the five seeded pieces; a change to the seed in
        // SetUp must be repeated here.
        return {{u"2600001"_s, u"1"_s, u"1"_s}, {u"2600001"_s, u"2"_s, u"2"_s}, {u"2600001"_s, u"3"_s, u"1"_s},
                {u"2600002"_s, u"1"_s, u"3"_s}, {u"2600002"_s, u"2"_s, u"1"_s}};
    }
    // "number:pieces" of each list, in creation order.
    QStringList liste(const EsitoComposizione &e)
    {
        QStringList out;
        // The count comes from the pieces' links and the figure after the slash from the list's
        // own KQ04_COLLI, so "8:3/2" would show three linked pieces against two recorded.
        for (const ListaCreata &l : e.liste)
            out << l.numero + u':' +
                       testo(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_NUM_PACKL_KQ04 = ?"_s, {idPL(l.id)}) + u'/' +
                       testo(u"SELECT KQ04_COLLI FROM KQ04_PACKINGLIST WHERE KQ04_NUM_PACKL_KQ02 = ?"_s, {idPL(l.id)});
        return out;
    }
};

} // namespace tz::test
