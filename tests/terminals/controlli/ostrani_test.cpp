#include "terminals/controlli/frmostrani.h"
#include "terminals/controlli/ostrani.h"

#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/shell.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals::controlli;
using namespace Qt::StringLiterals;

namespace {

void ostraniAree()
{
    registerCoreArea();
    registerWorkOrderTables(SchemaRegistry::instance());
}

} // namespace

class OstraniDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&ostraniAree);
        struct D { const char *numero, *stato, *cliente; QDate visita; } dispo[] = {
            {"2600001", "C", "OST", QDate(2026, 2, 5)}, {"2600002", "C", "OST", QDate(2026, 2, 1)},
            {"2600003", "A", "OST", QDate()},           {"2600004", "S", "OST", QDate(2026, 1, 1)},
            {"2600005", "C", "ALTRO", QDate(2026, 1, 1)}, {"2600006", "C", "OST", QDate(2026, 1, 1)},
        };
        for (const D &d : dispo)
            esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_D_VISITATA, "
                   "KQ01_ARTICOLO) VALUES (?, ?, ?, ?, ' ART ')"_s,
                   {QString::fromLatin1(d.numero), QString::fromLatin1(d.stato), QString::fromLatin1(d.cliente),
                    d.visita.isValid() ? DbValue(d.visita) : DbValue()});
        // work order, customer piece, station
        struct O { const char *dispo, *pezza; DbValue stazione; } origini[] = {
            {"2600001", "A1", DbValue()}, {"2600001", "A2", u"0"_s}, {"2600001", "A3", u"ZR2"_s},
            {"2600002", "B1", u""_s},     {"2600003", "C1", DbValue()}, {"2600004", "D1", DbValue()},
            {"2600005", "E1", DbValue()}, {"2600006", "", DbValue()},   {"2600006", "F2", u"ZR1"_s},
        };
        for (const O &o : origini)
            esegui(u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02, KQ21_ZERIRAD) VALUES (?, ?, ?)"_s,
                   {QString::fromLatin1(o.dispo), QString::fromLatin1(o.pezza), o.stazione});
        esegui(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES "
               "('2600001', 1, 1000.5), ('2600001', 9001, 0.25), ('2600002', 1, 0.4)"_s);
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        ASSERT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
};

TEST_P(OstraniDb, ClosedOrdersWithFreeAnnouncedPieces)
{
    const auto righe = elencoOstrani(conn(), u"OST"_s);
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->size(), 2);
    // Oldest inspection first.
    EXPECT_EQ(righe->at(0).dispo, u"2600002"_s);
    EXPECT_EQ(righe->at(0).metri, u",40"_s); // below a metre: no digit before the separator
    EXPECT_EQ(righe->at(0).pezze, u"1"_s);
    EXPECT_EQ(righe->at(0).nonAssegnate, u"1"_s);
    EXPECT_EQ(righe->at(1).dispo, u"2600001"_s);
    EXPECT_EQ(righe->at(1).metri, u"1.000,75"_s);
    EXPECT_EQ(righe->at(1).pezze, u"2"_s);
    EXPECT_EQ(righe->at(1).nonAssegnate, u"2"_s);
    EXPECT_EQ(righe->at(1).articolo, u"ART"_s);
}

// A seven-character work order an importer kept with the blank after it,
// its announced and inspected pieces written with the code trimmed: its
// row counts them. A code kept under both spellings is two work orders:
// each row counts its own pieces and announcements only.
TEST_P(OstraniDb, AnOrderStoredWithABlankCountsItsPieces)
{
    struct Riga {
        const char *metri, *pezze, *nonAssegnate;
    };
    const struct {
        const char *nome;
        QStringList prima; // SQL before the list is read
        QList<Riga> righe; // the rows before 2600001's, oldest inspection first
    } casi[] = {
        {"only the blank kept",
         {u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600002 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s},
         {{",40", "1", "1"}}},
        {"both kept",
         {u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_D_VISITATA) "
          "VALUES ('2600002 ', 'C', 'OST', '2026-02-02')"_s,
          u"INSERT INTO KQ21_PEZZEORIGINE (KQ21_DISPNUM_KQ01, KQ21_NUMPEZCLI_KQ02) VALUES ('2600002 ', 'B9')"_s,
          u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) VALUES ('2600002 ', 1, 5)"_s},
         {{",40", "1", "1"}, {"5,00", "1", "1"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        esegui(u"DELETE FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002 '"_s);
        esegui(u"DELETE FROM KQ21_PEZZEORIGINE WHERE KQ21_DISPNUM_KQ01 = '2600002 '"_s);
        esegui(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = '2600002 '"_s);
        esegui(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_D_VISITATA) "
               "SELECT '2600002', 'C', 'OST', '2026-02-01' WHERE NOT EXISTS "
               "(SELECT 1 FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = '2600002')"_s);
        for (const QString &sql : c.prima)
            esegui(sql);
        const auto righe = elencoOstrani(conn(), u"OST"_s);
        ASSERT_TRUE(righe);
        ASSERT_EQ(righe->size(), c.righe.size() + 1);
        for (qsizetype i = 0; i < c.righe.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(righe->at(i).dispo, u"2600002"_s);
            EXPECT_EQ(righe->at(i).metri, QString::fromLatin1(c.righe[i].metri));
            EXPECT_EQ(righe->at(i).pezze, QString::fromLatin1(c.righe[i].pezze));
            EXPECT_EQ(righe->at(i).nonAssegnate, QString::fromLatin1(c.righe[i].nonAssegnate));
        }
    }
}

// The customer of the settings is a customer number: a work order whose
// customer was typed or imported with a blank or a leading zero is one of
// its orders; another number, or a text holding more than the number, is not.
TEST_P(OstraniDb, TheCustomerIsFoundHoweverItsCodeWasKept)
{
    esegui(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = 'ALTRO'"_s);
    const struct {
        const char *conservato;
        bool elencata;
    } casi[] = {{"101", true}, {"101 ", true}, {" 101", true}, {"0101", true}, {"1010", false}, {"101A", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.conservato);
        esegui(u"UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = ? WHERE KQ01_COD_NUMERO_KQ02 = '2600002'"_s,
               {QString::fromLatin1(c.conservato)});
        const auto righe = elencoOstrani(conn(), u"101"_s);
        ASSERT_TRUE(righe);
        ASSERT_EQ(righe->size(), c.elencata ? 1 : 0);
        if (c.elencata) {
            EXPECT_EQ(righe->at(0).dispo, u"2600002"_s);
        }
    }
}

TEST_P(OstraniDb, OrderWithoutPiecesAndTheForm)
{
    esegui(u"DELETE FROM KQ02_PEZZE"_s);
    m_folder->write(u"zerirad.ini"_s, "[EXP]\r\nOstrani=OST\r\n");
    RecordingShellService shell;
    frmostrani f;
    f.show();
    EXPECT_EQ(f.lblcliente()->text(), u"OST"_s);
    ASSERT_EQ(f.LstDispo()->topLevelItemCount(), 2);
    EXPECT_EQ(f.LstDispo()->topLevelItem(0)->text(5), QString()); // no piece: empty metres
    EXPECT_EQ(f.LstDispo()->topLevelItem(0)->text(6), u"0"_s);
    EXPECT_EQ(f.timer1().interval(), 60000);
    // Back to the window after the settings name another customer: its list.
    m_folder->write(u"zerirad.ini"_s, "[EXP]\r\nOstrani=ALTRO\r\n");
    QWidget altra;
    altra.show();
    altra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lblcliente()->text(), u"ALTRO"_s);
    ASSERT_EQ(f.LstDispo()->topLevelItemCount(), 1);
    EXPECT_EQ(f.LstDispo()->topLevelItem(0)->text(1), u"2600005"_s);
    // Settings that cannot be read at the next return name no customer:
    // the customer and the list shown stay, and the station says why.
    ASSERT_TRUE(QFile::remove(m_folder->file(u"zerirad.ini"_s)));
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"zerirad.ini"_s)));
    altra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lblcliente()->text(), u"ALTRO"_s);
    ASSERT_EQ(f.LstDispo()->topLevelItemCount(), 1);
    EXPECT_EQ(f.LstDispo()->topLevelItem(0)->text(1), u"2600005"_s);
    EXPECT_TRUE(f.findChild<QLabel *>(u"lblStato"_s)->text().contains(u"zerirad.ini"_s));
    f.close();
    EXPECT_TRUE(shell.ended());
}

TZ_INSTANTIATE_DB_TEST(OstraniDb);
