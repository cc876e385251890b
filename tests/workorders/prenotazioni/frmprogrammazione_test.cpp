#include "workorders/prenotazioni/frmprogrammazione.h"

#include "../workorderstest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class FrmProgrammazioneTest : public test::WorkordersDbTest {
protected:
    QStringList giorni()
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(u"SELECT KQ25_DATA FROM KQ25_PIANIFICA ORDER BY KQ25_DATA"_s));
        QStringList out;
        while (q.next())
            out << NullInData(q.value(0)).date().toString(u"yyyy-MM-dd"_s);
        return out;
    }
};

TEST_P(FrmProgrammazioneTest, LeavingAMonthSavesItAndClosingSavesTheOneShown)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {QDate(2025, 1, 2)}, conn()));
    auto *f = new frmProgrammazione;
    EXPECT_EQ(f->CercaStr(u"15/01/2025"_s), u"15/01/2025"_s);
    EXPECT_EQ(f->CercaStr(u"nessuna"_s), u"nessuna"_s);
    EXPECT_EQ(f->Anno->text(), u"2025"_s);
    // 1 January 2025 is a Wednesday: cell 2; the 2nd (cell 3) is on the table.
    EXPECT_EQ(f->NGio[2]->text(), u"1"_s);
    EXPECT_EQ(f->NGio[3]->palette().color(QPalette::Button), QColor(128, 255, 128));
    EXPECT_EQ(f->NGio[4]->palette().color(QPalette::Button), QColor(255, 128, 128));
    EXPECT_EQ(f->NGio[0]->palette().color(QPalette::Button), QColor(224, 224, 224));
    f->NGio[4]->click();
    f->VarMese[1]->click(); // back to December 2024, January saved first
    EXPECT_EQ(f->Anno->text(), u"2024"_s);
    EXPECT_EQ(giorni(), (QStringList{u"2025-01-02"_s, u"2025-01-03"_s}));
    f->Auto->click();
    f->reject(); // closing saves December as proposed
    EXPECT_EQ(giorni().size(), 2 + 20); // 22 weekdays less Christmas and St Stephen
    EXPECT_FALSE(giorni().contains(u"2024-12-25"_s));
    delete f;
}

// A month that could not be read is said; what the user then changes on it
// is still saved when he leaves it, over the month as stored by then: the
// days he did not touch keep what the table holds.
TEST_P(FrmProgrammazioneTest, ClicksOnAMonthThatCouldNotBeReadAreSavedOverTheStoredDays)
{
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ25_PIANIFICA (KQ25_DATA) VALUES (?)"_s, {QDate(2025, 1, 2)}, conn()));
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ25_PIANIFICA RENAME TO KQ25_ALTROVE"_s, {}, conn()));
    auto *f = new frmProgrammazione;
    f->CercaStr(u"15/01/2025"_s);
    ASSERT_TRUE(EseguiSql(u"ALTER TABLE KQ25_ALTROVE RENAME TO KQ25_PIANIFICA"_s, {}, conn()));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nella lettura dei giorni di produzione."_s))
        << prompt.lastMessage().toStdString();
    f->NGio[4]->click(); // 3 January, shown as a day off
    f->VarMese[1]->click();
    EXPECT_EQ(giorni(), (QStringList{u"2025-01-02"_s, u"2025-01-03"_s}));
    f->reject();
    delete f;
}

TZ_INSTANTIATE_DB_TEST(FrmProgrammazioneTest);

} // namespace
} // namespace tz
