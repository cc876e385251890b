/*
 * Prepares the data a delivery note is made from and reads back what became of it. SetUp writes
 * one work order, lista hangs packing lists and pieces on it, and richiesta turns list numbers
 * into the request passed to the code under test. Lists and requests share one date and year fixed
 * at program start, so they match whatever day the tests run. Afterwards bollaDi tells which note
 * a list ended up on.
 */
#pragma once
// Delivery notes on both engines: the shipping area's tables, today's date and
// year, and work orders, pieces and packing lists written for a note to take.
#include "shipping/ddt/ddt.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace tz::test::ddttest {

using namespace Qt::StringLiterals;

// Read once at start-up, so a run that crosses midnight keeps a single date throughout.
inline const QDate kDdtOggi = QDate::currentDate();
// Must stay below kDdtOggi, because it is computed from it and initialisation follows the order of
// definition.
inline const QString kDdtAnno = QString::number(kDdtOggi.year());

// Builds the amount from decimal text, which avoids binary rounding. The result is unwrapped
// without a check, so the text has to be a valid number.
inline Amount ddtImporto(const char *t)
{
    return Amount::fromDecimalString(QString::fromLatin1(t)).value();
}

// A piece of a fixture list: progressive, net weight, with a piece number or not.
struct DdtPezza {
    // Pieces left at the default all carry progressive 1, so a list with several should number
    // them explicitly.
    int prog = 1;
    const char *peso = "25";
    bool numerata = true;
};

class DdtTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerShippingArea);
        // This is the work order that lista uses by default. A test that passes another dispo has
        // to write that row itself if the pieces need one.
        scrivi(u"KQ01_SCHEDE"_s, {{u"KQ01_COD_NUMERO_KQ02"_s, u"2600001"_s},
                                  {u"KQ01_CLIENTE"_s, u"100"_s},
                                  {u"KQ01_CODDES"_s, u"ROSSI SPA"_s},
                                  {u"KQ01_ARTICOLO"_s, u"ART1"_s},
                                  {u"KQ01_DISEGNO"_s, u"D1"_s},
                                  {u"KQ01_COLORE"_s, u"C1"_s}});
    }
    void TearDown() override
    {
        QStringList inTransazione;
        for (const ScriptedPromptService::Shown &p : prompt.inTransaction)
            inTransazione << p.text;
        EXPECT_EQ(inTransazione, QStringList());
        DbTest::TearDown();
    }
    void scrivi(const QString &tabella, const RecordValues &v)
    {
        const RecordResult r = RecordWriter(tabella).insert(conn(), v);
        // Stops only this helper on failure; the calling test continues.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A definitive list of customer 100 with its pieces; on a note when `bolla` is given.
    int64_t lista(const QString &numero, const QList<DdtPezza> &pezze = {}, const QString &bolla = u"0"_s,
                  const QString &annoBolla = {}, const QString &dispo = u"2600001"_s)
    {
        RecordValues v{{u"KQ04_STATO"_s, u"A"_s},         {u"KQ04_ANNO"_s, kDdtAnno},
                       {u"KQ04_NUMERO"_s, numero},        {u"KQ04_DESTINATAR"_s, u"100"_s},
                       {u"KQ04_N_BOLLA"_s, bolla},        {u"KQ04_DATA"_s, DbValue(kDdtOggi)}};
        // Without a note year, both the year and the note date are left out of the insert. With
        // one, the date is 3 March 2025 whatever year was given, the same as the default of testa.
        if (!annoBolla.isEmpty())
            v << std::pair{u"KQ04_ANNO_B"_s, DbValue(annoBolla)}
              << std::pair{u"KQ04_DATA_B"_s, DbValue(QDate(2025, 3, 3))};
        const RecordResult r = RecordWriter(u"KQ04_PACKINGLIST"_s).insert(conn(), v);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        for (const DdtPezza &p : pezze) {
            RecordValues pz{{u"KQ02_COD_NUMERO_KQ01"_s, dispo},
                            {u"KQ02_COD_PROG"_s, p.prog},
                            {u"KQ02_MT_LORDI"_s, 100},
                            {u"KQ02_SCELTA"_s, 1},
                            {u"KQ02_PESO_NETTO"_s, ddtImporto(p.peso)},
                            {u"KQ02_NUM_PACKL_KQ04"_s, static_cast<long long>(r.id.value_or(0))}};
            // An unnumbered piece omits the column instead of storing a zero. The counter is
            // raised before use and runs on across lists: three pieces with the middle one
            // unnumbered get 501, nothing and 502.
            if (p.numerata)
                pz << std::pair{u"KQ02_NUM_PEZZA"_s, DbValue(++m_numeroPezza)};
            scrivi(u"KQ02_PEZZE"_s, pz);
        }
        return r.id.value_or(0);
    }
    void testa(const QString &numero, const QString &anno, QDate data = QDate(2025, 3, 3))
    {
        scrivi(u"KQ16_BROGLIACCIO"_s, {{u"KQ16_NUMERO"_s, numero}, {u"KQ16_ANNO"_s, anno}, {u"KQ16_DATA"_s, DbValue(data)}});
    }
    // The marker text stands for an empty result, so it cannot be mistaken for a null column.
    DbValue valore(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
        return q.next() ? q.value(0) : DbValue(u"<no row>"_s);
    }
    QString testo(const QString &sql, const Params &p = {}) { return NullInTesto(valore(sql, p)); }
    int conta(const QString &sql, const Params &p = {}) { return NullInLong(valore(sql, p)); }
    QStringList messaggi() const
    {
        QStringList out;
        for (const auto &s : prompt.shown)
            out << s.text;
        return out;
    }
    QString bollaDi(const QString &numeroLista)
    {
        // Gives "7/2025" for a list on a note and "0/" for a default one. COALESCE is needed
        // because joining a null year would make the whole text null. The search is by number
        // alone, so a test should not reuse a list number.
        return testo(u"SELECT KQ04_N_BOLLA || '/' || COALESCE(KQ04_ANNO_B, '') FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s,
                     {numeroLista});
    }
    RichiestaBolla richiesta(const QStringList &liste, bool perPl = false, const QString &tubo = {})
    {
        RichiestaBolla r;
        // The year is passed with a space on each side, as " 2025 " for 2025, while lista stores
        // it bare. The lists keep the order in which the test names them.
        for (const QString &l : liste)
            r.liste << ListaPerBolla{l, u' ' + kDdtAnno + u' '};
        r.unDdtPerPl = perPl;
        r.oggi = kDdtOggi;
        r.tubo = pesoTubo(tubo);
        return r;
    }

    ScriptedPromptService prompt;
    // Starts at 500, apart from the small progressives, so the two numbers of a piece are hard to
    // confuse in a failed comparison.
    int m_numeroPezza = 500;
};

} // namespace tz::test::ddttest
