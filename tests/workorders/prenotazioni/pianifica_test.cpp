#include "workorders/prenotazioni/pianifica.h"

#include "../workorderstest.h"
#include "support/rigaguasta.h"

namespace tz {
namespace {

using namespace Qt::StringLiterals;
using Stato = PianificaMese::Stato;

TEST(PianificaMese, GridOfTheMonth)
{
    struct Caso { int anno, mese, primaCella, ultimaCella; };
    const Caso casi[] = {
        {2024, 12, 6, 36},  // starts on a Sunday, 31 days
        {2024, 4, 0, 29},   // starts on a Monday
        {2023, 2, 2, 29},   // 28 days
        {2024, 2, 3, 31},   // leap year
    };
    for (const Caso &c : casi) {
        const PianificaMese m(c.anno, c.mese);
        for (int k = 0; k < PianificaMese::kCelle; ++k) {
            const bool dentro = k >= c.primaCella && k <= c.ultimaCella;
            EXPECT_EQ(m.giorno(k) != 0, dentro) << c.anno << "/" << c.mese << " cell " << k;
            EXPECT_EQ(m.stato(k) == Stato::NessunGiorno, !dentro) << c.anno << "/" << c.mese << " cell " << k;
        }
        EXPECT_EQ(m.giorno(c.primaCella), 1);
        EXPECT_EQ(m.data(c.ultimaCella), QDate(c.anno, c.mese, 1).addMonths(1).addDays(-1));
    }
}

TEST(PianificaMese, ClicksAndProposal)
{
    PianificaMese aprile(2024, 4);
    aprile.clic(3);
    EXPECT_EQ(aprile.stato(3), Stato::Produzione);
    aprile.clic(3);
    EXPECT_EQ(aprile.stato(3), Stato::Riposo);
    aprile.clic(41); // outside the month
    EXPECT_EQ(aprile.stato(41), Stato::NessunGiorno);
    aprile.proponi();
    EXPECT_EQ(aprile.stato(0), Stato::Produzione);  // Monday 1st
    EXPECT_EQ(aprile.stato(5), Stato::Riposo);      // Saturday 6th
    EXPECT_EQ(aprile.stato(24), Stato::Riposo);     // Thursday 25th, a holiday
    EXPECT_EQ(aprile.stato(41), Stato::NessunGiorno);
    PianificaMese gennaio(2025, 1);
    gennaio.proponi();
    EXPECT_EQ(gennaio.stato(2), Stato::Riposo);      // Wednesday 1st
    EXPECT_EQ(gennaio.stato(7), Stato::Produzione);  // Monday 6th stays a working day
    EXPECT_EQ(PianificaMese::spostaMese(QDate(2024, 1, 1), -1), QDate(2023, 12, 1));
    EXPECT_EQ(PianificaMese::spostaMese(QDate(2024, 12, 1), 1), QDate(2025, 1, 1));
}

class PianificaTest : public test::WorkordersDbTest {
protected:
    void giorno(const DbValue &d)
    {
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {d}, conn()));
    }
    QStringList giorni()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ25_DATA FROM KQ25_PIANIFICA ORDER BY KQ25_DATA"_s));
        QStringList out;
        while (q.next())
            out << (q.value(0).isNull() ? u"<null>"_s : NullInData(q.value(0)).date().toString(u"yyyy-MM-dd"_s));
        return out;
    }
};

TEST_P(PianificaTest, MonthSavedWhole)
{
    giorno(QDate(2024, 11, 30));
    giorno(QDate(2024, 12, 2));
    giorno(QDate(2024, 12, 2)); // twice: one row after the save
    giorno(QDate(2024, 12, 3));
    giorno(QDate(2025, 1, 1));
    PianificaMese dicembre(2024, 12);
    QString errore;
    ASSERT_TRUE(dicembre.carica(conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(dicembre.stato(7), Stato::Produzione); // Monday 2nd
    EXPECT_EQ(dicembre.stato(8), Stato::Produzione);
    EXPECT_EQ(dicembre.stato(9), Stato::Riposo);
    dicembre.clic(8);   // 3rd off
    dicembre.clic(36);  // 31st on
    ASSERT_TRUE(dicembre.salva(conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(giorni(), (QStringList{u"2024-11-30"_s, u"2024-12-02"_s, u"2024-12-31"_s, u"2025-01-01"_s}));
    // Saving unchanged rewrites the same days.
    PianificaMese ancora(2024, 12);
    ASSERT_TRUE(ancora.carica(conn(), &errore));
    ASSERT_TRUE(ancora.salva(conn(), &errore));
    EXPECT_EQ(giorni(), (QStringList{u"2024-11-30"_s, u"2024-12-02"_s, u"2024-12-31"_s, u"2025-01-01"_s}));
}

TEST_P(PianificaTest, RowWithoutDateIsTheFirstOfJanuary2000)
{
    giorno(DbValue());
    PianificaMese gennaio(2000, 1);
    QString errore;
    ASSERT_TRUE(gennaio.carica(conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(gennaio.stato(5), Stato::Produzione); // Saturday 1st
    EXPECT_EQ(gennaio.stato(6), Stato::Riposo);
    PianificaMese febbraio(2000, 2);
    ASSERT_TRUE(febbraio.carica(conn(), &errore));
    ASSERT_TRUE(febbraio.salva(conn(), &errore));
    EXPECT_EQ(giorni(), QStringList{u"<null>"_s});
    gennaio.clic(5);
    ASSERT_TRUE(gennaio.salva(conn(), &errore));
    EXPECT_EQ(giorni(), QStringList());
}

// Two workstations on one month: each save writes the days its user
// changed and keeps the others as stored, so neither drops the other's days.
TEST_P(PianificaTest, TwoWorkstationsKeepEachOthersDays)
{
    giorno(QDate(2024, 12, 2));
    giorno(QDate(2024, 12, 3));
    QString errore;
    PianificaMese a(2024, 12), b(2024, 12);
    ASSERT_TRUE(a.carica(conn(), &errore)) << errore.toStdString();
    ASSERT_TRUE(b.carica(conn(), &errore)) << errore.toStdString();
    b.clic(9);  // Wednesday 4th on
    b.clic(7);  // Monday 2nd off
    ASSERT_TRUE(b.salva(conn(), &errore)) << errore.toStdString();
    // A leaves the month unchanged: B's days stay.
    ASSERT_TRUE(a.salva(conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(giorni(), (QStringList{u"2024-12-03"_s, u"2024-12-04"_s}));
    // A changes a day of its own: written beside B's; the grid shows both.
    a.clic(36); // 31st on
    ASSERT_TRUE(a.salva(conn(), &errore)) << errore.toStdString();
    EXPECT_EQ(giorni(), (QStringList{u"2024-12-03"_s, u"2024-12-04"_s, u"2024-12-31"_s}));
    EXPECT_EQ(a.stato(9), Stato::Produzione);
    EXPECT_EQ(a.stato(7), Stato::Riposo);
}

// A day that cannot be read part way through the month is a month not
// read: the days after it are not shown as rest days.
TEST_P(PianificaTest, AMonthReadPartWayIsNotLoaded)
{
    giorno(QDate(2024, 12, 2));
    giorno(QDate(2024, 12, 3));
    giorno(QDate(2024, 12, 10));
    test::RigaGuasta guasta(conn(), u"KQ25_PIANIFICA"_s, u"KQ25_DATA"_s,
                            u"CAST(KQ25_DATA AS TEXT) LIKE '2024-12-10%'"_s, test::RigaGuasta::Tipo::Data);
    PianificaMese dicembre(2024, 12);
    QString errore;
    EXPECT_FALSE(dicembre.carica(conn(), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(PianificaTest);

} // namespace
} // namespace tz
