#include "terminals/pos/frmstatopl.h"

#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "shipping/shippingarea.h"
#include "support/testdb.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals::pos;
using namespace Qt::StringLiterals;

namespace {

void statoAree()
{
    registerCoreArea();
    registerShippingArea();
}

} // namespace

class FrmStatoPLDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&statoAree);
        // id, number, date, state, delivery note
        struct P { int id; const char *numero; QDate data; DbValue stato; const char *bolla; } liste[] = {
            {1, "9", QDate(2026, 3, 2), 1, ""},  {2, "10", QDate(2026, 3, 2), 1, ""},
            {3, "11", QDate(2026, 3, 1), 2, "0"}, {4, "12", QDate(2026, 3, 1), 2, ""},
            {5, "13", QDate(2026, 3, 2), 2, "7"}, {6, "14", QDate(2026, 3, 1), 2, "8"},
            {7, "15", QDate(2026, 3, 2), 0, ""},
        };
        for (const P &p : liste) {
            esegui(u"INSERT INTO KQ04_PACKINGLIST (KQ04_NUM_PACKL_KQ02, KQ04_NUMERO, KQ04_ANNO, KQ04_DATA, KQ04_STATOM, "
                   "KQ04_N_BOLLA, KQ04_ANNO_B) VALUES (?, ?, 2026, ?, ?, ?, '2026')"_s,
                   {p.id, QString::fromLatin1(p.numero), DbValue(p.data), p.stato,
                    *p.bolla ? DbValue(QString::fromLatin1(p.bolla)) : DbValue()});
            esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES (?, 'C')"_s,
                   {QString::number(2600000 + p.id)});
            esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PACKL_KQ04) VALUES (?, 1, ?)"_s,
                   {QString::number(2600000 + p.id), p.id});
        }
        esegui(u"INSERT INTO KQ16_BROGLIACCIO (KQ16_ANNO, KQ16_NUMERO, KQ16_VETTORE1, KQ16_DATAC, KQ16_ORAC) "
               "VALUES ('2026', '7', 'BRT', '02/03/2026', '16:30')"_s);
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    QStringList colonna(FrmStatoPL &f, int c)
    {
        QStringList v;
        for (int r = 0; r < f.griglia()->rowCount(); ++r)
            v << f.griglia()->item(r, c)->text();
        return v;
    }
    ScriptedPromptService prompt;
};

TEST_P(FrmStatoPLDb, ThreeStagesOfTheMainDatabase)
{
    FrmStatoPL f;
    EXPECT_EQ(f.windowTitle(), u"Stato Evasione Packinglist"_s);
    // Newest date first; the number is text, so 10 comes before 9.
    EXPECT_EQ(colonna(f, 0), (QStringList{u"10"_s, u"9"_s}));
    EXPECT_EQ(f.griglia()->horizontalHeaderItem(3)->text(), u"PresoDa"_s);
    EXPECT_FALSE(f.txtdata()->isVisibleTo(&f));

    f.opeva(1)->click();
    EXPECT_EQ(colonna(f, 0), (QStringList{u"11"_s, u"12"_s}));
    EXPECT_EQ(f.griglia()->columnCount(), 7);

    f.opeva(2)->click();
    EXPECT_TRUE(f.txtdata()->isVisibleTo(&f));
    f.txtdata()->setText(u"02/03/2026"_s);
    EXPECT_EQ(colonna(f, 0), QStringList{u"13"_s});
    EXPECT_EQ(colonna(f, 5), QStringList{u"BRT"_s});
    f.txtdata()->setText(u"01/03/20"_s); // partial: the list stays
    EXPECT_EQ(colonna(f, 0), QStringList{u"13"_s});
    // A refresh meanwhile lists the day last typed whole, not today's.
    f.opeva(2)->click();
    EXPECT_EQ(colonna(f, 0), QStringList{u"13"_s});
    // Nor can it be left, the second time neither.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtdata()->setFocus();
    for (int volta = 0; volta < 2; ++volta) {
        f.griglia()->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(f.txtdata()->hasFocus()) << volta;
    }
    f.txtdata()->setText(u"01/03/2026"_s);
    EXPECT_EQ(colonna(f, 0), QStringList{u"14"_s});
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A list whose piece carries its seven-character work order trimmed while
// the work order kept the blank an importer leaves after it: its customer.
// Of a work order kept under both spellings (two work orders, customers C
// and Z) the piece's customer is the one its own code names, never both.
TEST_P(FrmStatoPLDb, TheCustomerOfAWorkOrderStoredWithABlank)
{
    const struct {
        const char *nome;
        QString prima;       // SQL before the form opens
        QStringList clienti; // lists 10 and 9
    } casi[] = {
        {"only the blank kept",
         u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' "
         "WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s,
         {u"C"_s, u"C"_s}},
        {"both kept, the piece without the blank",
         u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('2600001 ', 'Z')"_s,
         {u"C"_s, u"C"_s}},
        {"both kept, the piece with the blank",
         u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('2600001 ', 'Z');"
         "UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001 ' WHERE KQ02_COD_NUMERO_KQ01 = '2600001'"_s,
         {u"C"_s, u"Z"_s}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 IN ('2600001', '2600001 ')"_s);
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_CODDES) VALUES ('2600001', 'C')"_s);
        esegui(u"UPDATE KQ02_PEZZE SET KQ02_COD_NUMERO_KQ01 = '2600001' WHERE KQ02_COD_NUMERO_KQ01 = '2600001 '"_s);
        for (const QString &sql : c.prima.split(u';'))
            esegui(sql);
        FrmStatoPL f;
        EXPECT_EQ(colonna(f, 0), (QStringList{u"10"_s, u"9"_s}));
        EXPECT_EQ(colonna(f, 2), c.clienti);
    }
}

// A delivery note whose number was kept with a blank after it, or with a
// leading zero, is the note the list names: the shipped list shows its
// carrier and collection.
TEST_P(FrmStatoPLDb, TheDeliveryNoteOfANumberStoredOtherwise)
{
    for (const QString &testa : {u"7 "_s, u"07"_s}) {
        SCOPED_TRACE(testa.toStdString());
        esegui(u"UPDATE KQ16_BROGLIACCIO SET KQ16_NUMERO = ? WHERE KQ16_ANNO = '2026'"_s, {testa});
        FrmStatoPL f;
        f.opeva(2)->click();
        f.txtdata()->setText(u"02/03/2026"_s);
        EXPECT_EQ(colonna(f, 0), QStringList{u"13"_s});
        EXPECT_EQ(colonna(f, 5), QStringList{u"BRT"_s});
        EXPECT_EQ(colonna(f, 7), QStringList{u"16:30"_s});
    }
}

TZ_INSTANTIATE_DB_TEST(FrmStatoPLDb);
