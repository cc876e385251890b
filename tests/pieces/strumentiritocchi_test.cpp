/*
 * Checks a timer that adds working time to a work order: scegliDispo() takes the order and the
 * start, salva() takes the end and adds the minutes to a total kept as text such as 012:30. Start
 * and end are passed in, so no test waits for a clock. The global ModoRitocchi decides whether
 * KQ01_RITOCCHI or KQ01_LAVORI is credited. Refusals, a total changed while the timer runs and
 * codes stored with a trailing blank are covered too.
 */
#include "pieces/strumentiritocchi.h"
#include "strumenti_fixture.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class StrumentiRitocchiTest : public test::StrumentiDbTest {
protected:
    void SetUp() override
    {
        StrumentiDbTest::SetUp();
        // The mode is global and outlives a test, and building a TimerRitocchi can rewrite it, so
        // it is cleared before and after each test.
        globals().ModoRitocchi.clear();
    }
    void TearDown() override
    {
        globals().ModoRitocchi.clear();
        StrumentiDbTest::TearDown();
    }
    // A moment in March 2024; giorno matters for the period that runs past midnight.
    static QDateTime alle(int h, int m, int s, int giorno = 1) { return QDateTime(QDate(2024, 3, giorno), QTime(h, m, s)); }
    QString totale(const QString &col) { return NullInTesto(colonnaScheda(u"24000001"_s, col)); }
};

TEST_P(StrumentiRitocchiTest, APeriodAddsItsWholeMinutesPlusOne)
{
    // From 8:00:00 to 9:29:40 there are 89 whole minutes, and one more makes 90, so 012:30 becomes
    // 014:00. Equal start and end still add one minute. A null or empty total counts as zero, and
    // 998:59 plus 60 minutes just reaches the highest total, 999:59.
    const struct {
        DbValue prima;
        QDateTime inizio, fine;
        QString dopo;
    } casi[] = {
        {u"012:30"_s, alle(8, 0, 0), alle(9, 29, 40), u"014:00"_s},
        {DbValue(), alle(8, 0, 0), alle(8, 0, 0), u"000:01"_s},
        {u""_s, alle(8, 0, 0), alle(8, 10, 59), u"000:11"_s},
        {u"000:00"_s, alle(8, 0, 0), alle(8, 11, 0), u"000:12"_s},
        {u"998:59"_s, alle(8, 0, 0), alle(8, 59, 0), u"999:59"_s},
        // Across midnight.
        {u"001:00"_s, alle(23, 59, 0), alle(0, 1, 30, 2), u"001:03"_s},
    };
    for (const auto &c : casi) {
        sql(u"DELETE FROM KQ01_SCHEDE"_s);
        scheda(u"24000001"_s, {{u"KQ01_RITOCCHI"_s, c.prima}, {u"KQ01_LAVORI"_s, u"005:00"_s}});
        TimerRitocchi t(conn());
        ASSERT_TRUE(t.scegliDispo(u"24000001"_s, c.inizio));
        const TimerRitocchi::EsitoSalva e = t.salva(c.fine);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_EQ(e.totale, c.dopo);
        EXPECT_EQ(totale(u"KQ01_RITOCCHI"_s), c.dopo);
        // The column of the other mode must keep its value.
        EXPECT_EQ(totale(u"KQ01_LAVORI"_s), u"005:00"_s);
        EXPECT_FALSE(t.inCorso());
    }
}

TEST_P(StrumentiRitocchiTest, ModeFollowsTheGlobalText)
{
    scheda(u"24000001"_s, {{u"KQ01_RITOCCHI"_s, u"001:00"_s}, {u"KQ01_LAVORI"_s, u"002:00"_s}});
    globals().ModoRitocchi = u"Lavorazioni"_s;
    {
        TimerRitocchi t(conn());
        EXPECT_EQ(t.titoloMenu(), u"Gestione Lavorazioni"_s);
        ASSERT_TRUE(t.scegliDispo(u"24000001"_s, alle(8, 0, 0)));
        EXPECT_EQ(t.vecchio(), u"002:00"_s);
        EXPECT_EQ(t.formato(alle(9, 2, 3)), u"01:02:03"_s);
        // Four whole minutes plus one turn 002:00 into 002:05, in KQ01_LAVORI this time.
        ASSERT_TRUE(t.salva(alle(8, 4, 0)).ok);
    }
    EXPECT_EQ(totale(u"KQ01_LAVORI"_s), u"002:05"_s);
    EXPECT_EQ(totale(u"KQ01_RITOCCHI"_s), u"001:00"_s);

    globals().ModoRitocchi = u"Altro"_s;
    TimerRitocchi t(conn());
    // Building the timer replaces a text it does not know with the default mode, in the global
    // itself.
    EXPECT_EQ(globals().ModoRitocchi, u"Ritocchi"_s);
    EXPECT_EQ(t.colonna(), u"KQ01_RITOCCHI"_s);
    EXPECT_FALSE(t.scegliDispo(u"  "_s, alle(8, 0, 0))); // a cancelled search
    EXPECT_FALSE(t.inCorso());
}

TEST_P(StrumentiRitocchiTest, TimeAddedMeanwhileIsKeptAndAPeriodCountsOnce)
{
    scheda(u"24000001"_s, {{u"KQ01_RITOCCHI"_s, u"010:00"_s}});
    TimerRitocchi t(conn());
    ASSERT_TRUE(t.scegliDispo(u"24000001"_s, alle(8, 0, 0)));
    // Another workplace adds half an hour while the clock runs.
    sql(u"UPDATE KQ01_SCHEDE SET KQ01_RITOCCHI = '010:30'"_s);
    // The five minutes plus one are added to the 010:30 stored now, not to the 010:00 read at the
    // start, which would lose the other workstation's half hour.
    ASSERT_TRUE(t.salva(alle(8, 5, 0)).ok);
    EXPECT_EQ(totale(u"KQ01_RITOCCHI"_s), u"010:36"_s);
    // The first save closed the period, so a second one succeeds but adds nothing.
    const TimerRitocchi::EsitoSalva ancora = t.salva(alle(9, 0, 0));
    EXPECT_TRUE(ancora.ok);
    EXPECT_EQ(ancora.minutiAggiunti, 0);
    EXPECT_EQ(totale(u"KQ01_RITOCCHI"_s), u"010:36"_s);
    // A new choice starts a new period.
    ASSERT_TRUE(t.scegliDispo(u"24000001"_s, alle(10, 0, 0)));
    // Thirty seconds hold no whole minute, so just the extra one is added.
    ASSERT_TRUE(t.salva(alle(10, 0, 30)).ok);
    EXPECT_EQ(totale(u"KQ01_RITOCCHI"_s), u"010:37"_s);
}

TEST_P(StrumentiRitocchiTest, RefusedSavesWriteNothing)
{
    // Twenty minutes plus one would take 999:50 to 1000:11, past the limit. The text 12h cannot be
    // read as a total and must not be taken for zero.
    const struct {
        DbValue prima;
        QString messaggio;
    } casi[] = {
        {u"999:50"_s, u"Il tempo totale della disposizione 24000001 supererebbe 999:59 ore. Tempo non salvato"_s},
        {u"12h"_s, u"Il tempo registrato sulla disposizione 24000001 non è leggibile: \"12h\". Tempo non salvato"_s},
    };
    for (const auto &c : casi) {
        sql(u"DELETE FROM KQ01_SCHEDE"_s);
        scheda(u"24000001"_s, {{u"KQ01_RITOCCHI"_s, c.prima}});
        TimerRitocchi t(conn());
        // An unreadable total does not stop the choice; the refusal comes from salva().
        ASSERT_TRUE(t.scegliDispo(u"24000001"_s, alle(8, 0, 0)));
        const TimerRitocchi::EsitoSalva e = t.salva(alle(8, 20, 0));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.errore, c.messaggio);
        // The raw value is compared, to show that the column was left as it was.
        EXPECT_EQ(colonnaScheda(u"24000001"_s, u"KQ01_RITOCCHI"_s), c.prima);
    }
    TimerRitocchi senza(conn());
    EXPECT_EQ(senza.salva(alle(8, 0, 0)).errore, u"Nessuna disposizione scelta"_s);
    // The work order deleted while the clock ran.
    ASSERT_TRUE(senza.scegliDispo(u"24000001"_s, alle(8, 0, 0)));
    sql(u"DELETE FROM KQ01_SCHEDE"_s);
    EXPECT_EQ(senza.salva(alle(8, 1, 0)).errore, u"Disposizione 24000001 inesistente. Tempo non salvato"_s);
}

// An importer may leave a blank after the work order's code; the search
// hands the code back trimmed, or as the row stores it. Of a code kept under
// both spellings, two work orders, only the one chosen takes the time.
TEST_P(StrumentiRitocchiTest, AWorkOrderStoredWithABlankTakesItsTime)
{
    struct Caso {
        QStringList salvate; // spellings stored, each with 001:00
        QString scelta;      // as typed or handed back by the search
        QString scritta;     // the spelling whose time goes up
    };
    // The spelling stored exactly as given wins. Without one, the single spelling present is
    // taken, with or without its blank. A leading blank, as in the last case, is no spelling of
    // its own and leads to the trimmed code.
    const QList<Caso> casi = {
        {{u"2400009 "_s}, u"2400009"_s, u"2400009 "_s},
        {{u"2400009 "_s}, u"2400009 "_s, u"2400009 "_s},
        {{u"2400009"_s}, u"2400009 "_s, u"2400009"_s},
        {{u"2400009"_s, u"2400009 "_s}, u"2400009"_s, u"2400009"_s},
        {{u"2400009"_s, u"2400009 "_s}, u"2400009 "_s, u"2400009 "_s},
        {{u"2400009"_s, u"2400009 "_s}, u" 2400009"_s, u"2400009"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.salvate.join(u'|') + u" <- \""_s + c.scelta + u'"').toStdString());
        sql(u"DELETE FROM KQ01_SCHEDE"_s);
        for (const QString &s : c.salvate)
            scheda(s, {{u"KQ01_RITOCCHI"_s, u"001:00"_s}});
        TimerRitocchi t(conn());
        QString errore;
        ASSERT_TRUE(t.scegliDispo(c.scelta, alle(8, 0, 0), &errore)) << errore.toStdString();
        EXPECT_EQ(t.vecchio(), u"001:00"_s);
        const TimerRitocchi::EsitoSalva e = t.salva(alle(8, 4, 0));
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // Each stored spelling is read back: the chosen one shows 001:05, after four minutes plus
        // one, and a second one must still show 001:00.
        for (const QString &s : c.salvate)
            EXPECT_EQ(NullInTesto(colonnaScheda(s, u"KQ01_RITOCCHI"_s)), s == c.scritta ? u"001:05"_s : u"001:00"_s)
                << s.toStdString();
    }
}

TZ_INSTANTIATE_DB_TEST(StrumentiRitocchiTest);

} // namespace
} // namespace tz
