/*
 * Checks the log of operators' arrivals and departures on a test database, with the station's
 * start and shutdown steps that write to it. The cases call registraArrivo and registraUscita, or
 * arrivoStazione and passoUscita where zerirad.ini decides whether to log, and compare the whole
 * table as the sorted text of righe(). Dates lie around one fixed day, so no expected row hangs on
 * the clock. A plain test without a database covers pesaConPortaPropria(), and a last one lets two
 * threads log the same arrivals at once.
 */
#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "station/giornaleoperatori.h"
#include "station/operatoridispo.h"
#include "support/testdb.h"

#include <QDir>
#include <QSet>
#include <atomic>
#include <barrier>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using test::DbTest;

const QDate kGiornaleOggi(2026, 3, 10);

struct GiornaleRiga {
    QString operatore;
    int giorno; // days from today; 99 = no date
    // An empty text is stored as Null: not arrived, or not left yet.
    QString dentro, fuori;
};

class GiornaleOperatoriTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerStationOperatoriDispo);
    }
    void metti(const GiornaleRiga &r)
    {
        const RecordResult w = RecordWriter(u"KQ26_LOGOPERATORI"_s)
                                   .insert(conn(), {{u"KQ26_OPERATORE"_s, r.operatore},
                                                    {u"KQ26_DATA"_s, r.giorno == 99 ? DbValue() : DbValue(kGiornaleOggi.addDays(r.giorno))},
                                                    {u"KQ26_DENTRO"_s, r.dentro.isEmpty() ? DbValue() : DbValue(r.dentro)},
                                                    {u"KQ26_FUORI"_s, r.fuori.isEmpty() ? DbValue() : DbValue(r.fuori)}});
        ASSERT_TRUE(w.ok) << w.error.toStdString();
    }
    // "OPERATORE giorno dentro-fuori", sorted.
    QStringList righe()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ26_OPERATORE, KQ26_DATA, KQ26_DENTRO, KQ26_FUORI FROM KQ26_LOGOPERATORI"_s));
        QStringList out;
        while (q.next()) {
            // The date goes back to its distance from kGiornaleOggi, so 9 March reads as -1, and a
            // Null date as a lone dash. In "ANNA 0 -06:00" the dash belongs to the hours: day 0,
            // no arrival, departure 06:00.
            const DbValue d = q.value(1);
            const QString giorno = d.isNull() ? u"-"_s : QString::number(kGiornaleOggi.daysTo(d.dateTime().date()));
            out << NullInTesto(q.value(0)) + u' ' + giorno + u' ' + NullInTesto(q.value(2)) + u'-'
                       + NullInTesto(q.value(3));
        }
        // The query has no ORDER BY, so the order is made here; the table test sorts its expected
        // rows the same way.
        out.sort();
        return out;
    }
};

TEST_P(GiornaleOperatoriTest, ArrivalAndDepartureRules)
{
    struct Caso {
        const char *nome;
        QList<GiornaleRiga> prima;
        bool arrivo;
        QTime ora;
        QStringList dopo;
    };
    // A departure looks for a single row of the operator today, then for a single row yesterday,
    // and otherwise adds a row without an arrival. With rows at 01:00 and 02:00 today and one at
    // 20:00 yesterday, today is ambiguous and 06:00 lands on yesterday's; without that one, today
    // gets a third row. A row two days old or without a date is not taken.
    const QList<Caso> casi = {
        {"arrival without a row adds today's", {}, true, QTime(6, 5), {u"ANNA 0 06:05-"_s}},
        {"arrival keeps the first of the day", {{u"ANNA"_s, 0, u"05:00"_s, {}}}, true, QTime(9, 0), {u"ANNA 0 05:00-"_s}},
        {"arrival ignores yesterday", {{u"ANNA"_s, -1, u"22:00"_s, {}}}, true, QTime(7, 0),
         {u"ANNA -1 22:00-"_s, u"ANNA 0 07:00-"_s}},
        {"departure on today's single row", {{u"ANNA"_s, 0, u"05:00"_s, {}}}, false, QTime(14, 3),
         {u"ANNA 0 05:00-14:03"_s}},
        {"a later departure overwrites", {{u"ANNA"_s, 0, u"05:00"_s, u"12:00"_s}}, false, QTime(18, 30),
         {u"ANNA 0 05:00-18:30"_s}},
        {"night shift closes on yesterday's row", {{u"ANNA"_s, -1, u"22:00"_s, {}}}, false, QTime(6, 0),
         {u"ANNA -1 22:00-06:00"_s}},
        {"no row: a new one without arrival", {{u"ANNA"_s, -2, u"08:00"_s, {}}}, false, QTime(6, 0),
         {u"ANNA -2 08:00-"_s, u"ANNA 0 -06:00"_s}},
        {"two rows today: yesterday's single row",
         {{u"ANNA"_s, 0, u"01:00"_s, {}}, {u"ANNA"_s, 0, u"02:00"_s, {}}, {u"ANNA"_s, -1, u"20:00"_s, {}}}, false,
         QTime(6, 0), {u"ANNA -1 20:00-06:00"_s, u"ANNA 0 01:00-"_s, u"ANNA 0 02:00-"_s}},
        {"two rows today, none yesterday: a third",
         {{u"ANNA"_s, 0, u"01:00"_s, {}}, {u"ANNA"_s, 0, u"02:00"_s, {}}}, false, QTime(6, 0),
         {u"ANNA 0 -06:00"_s, u"ANNA 0 01:00-"_s, u"ANNA 0 02:00-"_s}},
        {"other operators' rows are not taken", {{u"BRUNO"_s, 0, u"05:00"_s, {}}}, false, QTime(6, 0),
         {u"ANNA 0 -06:00"_s, u"BRUNO 0 05:00-"_s}},
        {"a row without date is not today's", {{u"ANNA"_s, 99, u"05:00"_s, {}}}, false, QTime(6, 0),
         {u"ANNA - 05:00-"_s, u"ANNA 0 -06:00"_s}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one table: rows left by the case before would change which row a
        // departure finds.
        ASSERT_TRUE(Query(conn()).exec(u"DELETE FROM KQ26_LOGOPERATORI"_s));
        for (const GiornaleRiga &r : c.prima)
            metti(r);
        QString errore;
        const QDateTime adesso(kGiornaleOggi, c.ora);
        const bool ok = c.arrivo ? registraArrivo(u"ANNA"_s, adesso, {}, &errore)
                                 : registraUscita(u"ANNA"_s, adesso, {}, &errore);
        EXPECT_TRUE(ok) << errore.toStdString();
        QStringList atteso = c.dopo;
        atteso.sort();
        EXPECT_EQ(righe(), atteso);
    }
}

TEST_P(GiornaleOperatoriTest, TwoStartsAndClosesOnOneDayKeepOneRow)
{
    ASSERT_TRUE(registraArrivo(u"ANNA"_s, QDateTime(kGiornaleOggi, QTime(6, 0))));
    ASSERT_TRUE(registraUscita(u"ANNA"_s, QDateTime(kGiornaleOggi, QTime(10, 0))));
    // The login's user name as typed: blanks around, another case.
    ASSERT_TRUE(registraArrivo(u" anna "_s, QDateTime(kGiornaleOggi, QTime(11, 0))));
    ASSERT_TRUE(registraUscita(u" anna "_s, QDateTime(kGiornaleOggi, QTime(15, 45))));
    // The first arrival and the last departure stay, in one row, and the name typed as " anna "
    // has found the row of ANNA.
    EXPECT_EQ(righe(), QStringList{u"ANNA 0 06:00-15:45"_s});
}

TEST_P(GiornaleOperatoriTest, ShutdownRunsEveryStepInOrderPastFailures)
{
    m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nLogga=s\r\n");
    QStringList fatti;
    PassiChiusuraStazione passi;
    passi.salvaPezza = [&] { fatti << u"salva"_s; return false; };
    // The return after the throw is not reached; it gives the lambda the bool result the other
    // steps have.
    passi.chiudiPesa = [&] { fatti << u"pesa"_s; throw std::runtime_error("porta chiusa"); return true; };
    passi.azzera = [&] { fatti << u"azzera"_s; return false; };
    passi.logUscita = passoUscita(u"ANNA"_s, {}, [] { return QDateTime(kGiornaleOggi, QTime(7, 30)); });
    // A step that returns false and one that throws are both reported by name, in the order run,
    // and neither stops the next. logUscita succeeds, so it is not in the list.
    EXPECT_EQ(eseguiChiusuraStazione(passi), (QStringList{u"salvaPezza"_s, u"chiudiPesa"_s, u"azzera"_s}));
    EXPECT_EQ(fatti, (QStringList{u"salva"_s, u"pesa"_s, u"azzera"_s}));
    EXPECT_EQ(righe(), QStringList{u"ANNA 0 -07:30"_s});
}

TEST_P(GiornaleOperatoriTest, LogOnlyWithLoggaExactlyLowerS)
{
    // These values mean no log, and that counts as success: nothing had to be written.
    for (const QByteArray &valore : {QByteArray("S"), QByteArray(""), QByteArray("si")}) {
        m_folder->write(u"zerirad.ini"_s, "[Zerirad]\r\nLogga=" + valore + "\r\n");
        EXPECT_TRUE(arrivoStazione(u"ANNA"_s, {}, QDateTime(kGiornaleOggi, QTime(6, 0))));
        EXPECT_TRUE(passoUscita(u"ANNA"_s)());
    }
    EXPECT_EQ(righe(), QStringList());
    // The section is found in capitals too; the value is compared with its case.
    m_folder->write(u"zerirad.ini"_s, "[ZERIRAD]\r\nLogga=s\r\n");
    EXPECT_TRUE(arrivoStazione(u"ANNA"_s, {}, QDateTime(kGiornaleOggi, QTime(6, 0))));
    EXPECT_EQ(righe(), QStringList{u"ANNA 0 06:00-"_s});
}

// A zerirad.ini that stands but cannot be read (a folder of that name) may
// well say Logga=s: the arrival and the departure are not logged, and the
// station is told so (false), never taken for a log switched off.
TEST_P(GiornaleOperatoriTest, AnUnreadableZeriradIniIsNoLogSwitchedOff)
{
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"zerirad.ini"_s));
    EXPECT_FALSE(arrivoStazione(u"ANNA"_s, {}, QDateTime(kGiornaleOggi, QTime(6, 0))));
    EXPECT_FALSE(passoUscita(u"ANNA"_s)());
    EXPECT_EQ(righe(), QStringList());
}

// The shutdown closes the scale's own port for "Pavone" and "WIN9". A
// TarnoZT.ini that stands but cannot be read (a folder of that name) may
// name either: the port is closed all the same, never left open.
TEST(PesaConPortaPropria, PerVersioneEFileIlleggibile)
{
    struct Caso {
        const char *testo; // nullptr = a folder in the file's place
        bool chiude;
    };
    // Section and key match in either case, the value only as written: "WIN9" under [lettorepeso]
    // counts, "pavone" does not, nor does WIN9 under another section.
    const Caso casi[] = {
        {"[LettorePeso]\r\nVersione=Pavone\r\n", true},
        {"[lettorepeso]\r\nversione=WIN9\r\n", true},
        {"[LettorePeso]\r\nVersione=SCDp\r\n", false},
        {"[LettorePeso]\r\nVersione=pavone\r\n", false},
        {"[LettoreCM78]\r\nVersione=WIN9\r\n", false},
        {"", false},
        {nullptr, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo ? c.testo : "<cartella>");
        test::ScratchFolder folder;
        if (c.testo)
            folder.write(u"TarnoZT.ini"_s, QByteArray(c.testo));
        else
            ASSERT_TRUE(QDir(folder.path()).mkdir(u"TarnoZT.ini"_s));
        EXPECT_EQ(pesaConPortaPropria(), c.chiude);
    }
}

// Two stations logging the same operators in at the same moment, each on
// its own connection: one arrival row per operator, never two.
TEST_P(GiornaleOperatoriTest, TwoStationsArrivingAtOnceAddOneRow)
{
    constexpr int kOperatori = 15;
    const QString connessione = conn();
    std::barrier via(2);
    std::atomic<int> falliti{0};
    auto stazione = [&](int id) {
        for (int i = 0; i < kOperatori; ++i) {
            // Both threads wait here before each operator, so that the two arrivals for one name
            // run together. The loop must have no early exit: a thread that left it would keep the
            // other waiting for good.
            via.arrive_and_wait();
            QString errore;
            // The two stations arrive at 06:00 and 06:01. Either may win, so the checks below look
            // at rows and names, not at the time.
            if (!registraArrivo(u"OP%1"_s.arg(i), QDateTime(kGiornaleOggi, QTime(6, id)), connessione, &errore))
                ++falliti;
        }
        Database::closeThreadConnections();
    };
    std::thread a(stazione, 0), b(stazione, 1);
    a.join();
    b.join();
    EXPECT_EQ(falliti.load(), 0);
    const QStringList r = righe();
    // The count of rows alone would not notice a doubled operator beside a lost one, and the count
    // of names alone would not notice a second row.
    EXPECT_EQ(r.size(), kOperatori) << r.join(u" | "_s).toStdString();
    QSet<QString> operatori;
    for (const QString &riga : r)
        operatori << riga.section(u' ', 0, 0);
    EXPECT_EQ(operatori.size(), kOperatori);
}

TZ_INSTANTIATE_DB_TEST(GiornaleOperatoriTest);

} // namespace
} // namespace tz
