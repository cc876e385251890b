#include "ciclotest.h"
#include "core/formregistry.h"
#include "workorders/ciclo/frmlistadispo.h"
#include "workorders/ciclo/listadispo.h"

#include <QTableWidget>

namespace tz {
namespace {

using test::CicloDbTest;

class ListaDispoTest : public CicloDbTest {
protected:
    void SetUp() override
    {
        CicloDbTest::SetUp();
        globals().StringaConnessione = conn();
    }
    void TearDown() override
    {
        FormRegistry::instance().unregister(QStringLiteral("ActDispoGest"));
        CicloDbTest::TearDown();
    }
    void inviata(const QString &n, const QDateTime &salva, const QString &stato = QStringLiteral("A"))
    {
        scrivi(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), n},
                                               {QStringLiteral("KQ01_STATO"), stato},
                                               {QStringLiteral("KQ01_STAMP"), QStringLiteral("I")},
                                               {QStringLiteral("KQ01_SALVA"), salva}});
    }
    // The form with timers the test ticks.
    std::unique_ptr<frmlistadispo> apri()
    {
        auto f = std::make_unique<frmlistadispo>([] { return std::make_unique<TemporizzatoreManuale>(); });
        t1 = static_cast<TemporizzatoreManuale *>(f->Timer1.get());
        t2 = static_cast<TemporizzatoreManuale *>(f->Timer2.get());
        return f;
    }
    QStringList numeri(const frmlistadispo &f)
    {
        QStringList out;
        for (int r = 0; r < f.DataGrid1->rowCount(); ++r)
            out << f.DataGrid1->item(r, 0)->text();
        return out;
    }
    TemporizzatoreManuale *t1 = nullptr;
    TemporizzatoreManuale *t2 = nullptr;
    const QDateTime ieri{QDate(2026, 3, 9), QTime(10, 0)};
};

TEST_P(ListaDispoTest, ListsOpenOrdersSentToTheWarehouseNewestSaveFirst)
{
    inviata(QStringLiteral("2600001"), ieri);
    inviata(QStringLiteral("2600002"), ieri.addSecs(60));
    inviata(QStringLiteral("2600003"), ieri.addSecs(120), QStringLiteral("C"));
    scheda(QStringLiteral("2600004"), QStringLiteral("A"));
    // Sent without a save time: never the newest, on either engine.
    scrivi(QStringLiteral("KQ01_SCHEDE"), {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("2600005")},
                                           {QStringLiteral("KQ01_STATO"), QStringLiteral("A")},
                                           {QStringLiteral("KQ01_STAMP"), QStringLiteral("I")},
                                           {QStringLiteral("KQ01_SALVA"), DbValue()}});
    const auto righe = DispoPerMagazzino(conn());
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->size(), 3);
    EXPECT_EQ((*righe)[0].numero, QStringLiteral("2600002"));
    EXPECT_EQ((*righe)[1].numero, QStringLiteral("2600001"));
    EXPECT_EQ((*righe)[2].numero, QStringLiteral("2600005"));
}

TEST_P(ListaDispoTest, TheRefreshAlertsOnANewerOrderUntilItIsAcknowledged)
{
    auto f = apri();
    EXPECT_TRUE(t1->attivo());
    EXPECT_EQ(t1->intervallo(), 60000);
    f->Form_Activate(); // empty list, nothing acknowledged yet
    EXPECT_EQ(f->ultdispo, QString());
    EXPECT_FALSE(t2->attivo());

    inviata(QStringLiteral("2600001"), ieri);
    t1->scatta(); // the minute's refresh
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("2600001")});
    ASSERT_TRUE(t2->attivo());
    EXPECT_EQ(t2->intervallo(), 100);
    t2->scatta();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Nuove disposizioni"));
    t2->scatta();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ATTENZIONE!"));

    // A press on the list stops it until the next refresh.
    f->DataGrid1_MouseDown();
    EXPECT_FALSE(t2->attivo());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lista disposizioni"));
    t1->scatta();
    EXPECT_TRUE(t2->attivo());

    // A resize acknowledges the newest: refreshes stay quiet.
    f->Form_Resize();
    EXPECT_EQ(f->ultdispo, QStringLiteral("2600001"));
    f->DataGrid1_MouseDown();
    t1->scatta();
    EXPECT_FALSE(t2->attivo());

    // An order saved again in the office moves to the top and alerts.
    inviata(QStringLiteral("2600002"), ieri.addSecs(60));
    f->cmdAggiorna_Click();
    EXPECT_EQ(numeri(*f).value(0), QStringLiteral("2600002"));
    EXPECT_TRUE(t2->attivo());
}

// The list is filled when the window first shows, with no activation: a
// warehouse screen without a window manager never activates it.
TEST_P(ListaDispoTest, TheListIsThereWhenTheWindowFirstShows)
{
    inviata(QStringLiteral("2600001"), ieri);
    auto f = apri();
    f->show();
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("2600001")});
}

TEST_P(ListaDispoTest, ClosingMinimizesAndAcknowledges)
{
    inviata(QStringLiteral("2600001"), ieri);
    auto f = apri();
    f->show();
    f->Form_Activate();
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->ultdispo, QStringLiteral("2600001"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lista disposizioni"));
}

TEST_P(ListaDispoTest, APrintedOrderLeavesTheListWithItsMarkAndSaveTime)
{
    inviata(QStringLiteral("2600001"), ieri);
    inviata(QStringLiteral("2600002"), ieri.addSecs(60));
    QStringList stampate;
    FormRegistry::instance().registerQueryJob(QStringLiteral("ActDispoGest"),
                                              [&](const QString &, const Params &, const QStringList &a) {
                                                  stampate << a;
                                                  return true;
                                              });
    auto f = apri();
    f->Form_Activate();
    f->DataGrid1->setCurrentCell(1, 0);
    prompt.answer(Answer::No);
    f->DataGrid1_DblClick();
    EXPECT_EQ(stampate, QStringList{QStringLiteral("2600001")});
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_STAMP"), QStringLiteral("2600001"))), QStringLiteral("I"));
    f->DataGrid1->setCurrentCell(1, 0);
    prompt.answer(Answer::Yes);
    f->DataGrid1_DblClick();
    EXPECT_EQ(prompt.lastMessage(), QStringLiteral("Considero la disposizione stampata?"));
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_STAMP"), QStringLiteral("2600001"))), QStringLiteral("S"));
    EXPECT_GT(NullInData(valore(QStringLiteral("KQ01_SALVA"), QStringLiteral("2600001"))), ieri.addSecs(60));
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("2600002")});
    // A number that names no order writes nothing.
    EXPECT_EQ(SegnaDispoStampata(conn(), QStringLiteral("2699999"), DbValue()), EsitoStampata::Errore);
}

// An order an importer stored with a blank after its number: listed by its
// number, printed and marked by the key it is stored under, so it leaves
// the list instead of staying in it for good.
TEST_P(ListaDispoTest, AnOrderStoredWithABlankIsPrintedAndMarked)
{
    inviata(QStringLiteral("2600003 "), ieri);
    QStringList stampate;
    FormRegistry::instance().registerQueryJob(QStringLiteral("ActDispoGest"),
                                              [&](const QString &, const Params &, const QStringList &a) {
                                                  stampate << a;
                                                  return true;
                                              });
    auto f = apri();
    f->Form_Activate();
    ASSERT_EQ(numeri(*f), QStringList{QStringLiteral("2600003")});
    f->DataGrid1->setCurrentCell(0, 0);
    prompt.answer(Answer::Yes);
    f->DataGrid1_DblClick();
    EXPECT_EQ(f->lblsele->text(), QStringLiteral("2600003"));
    EXPECT_EQ(stampate, QStringList{QStringLiteral("2600003 ")});
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_STAMP"), QStringLiteral("2600003 "))), QStringLiteral("S"));
    EXPECT_TRUE(numeri(*f).isEmpty());
}

// What another workstation does while the sheet is on the warehouse's
// screen: the office saving the order again (the sheet in hand is no
// longer the order), another warehouse marking it printed. "Yes" then
// marks nothing, says what changed and leaves the row as the other left it.
TEST_P(ListaDispoTest, AChangeMadeElsewhereWhileTheSheetPrintsIsNotMarkedOver)
{
    const QDateTime dopo = ieri.addSecs(300);
    struct Caso {
        const char *nome;
        const char *altrove; // run by the other workstation during the print; empty: nothing
        const char *stamp;   // KQ01_STAMP afterwards
        const char *detto;   // a part of the message; empty: marked, no message
    };
    const Caso casi[] = {
        {"nothing in between", "", "S", ""},
        {"saved in the office", "UPDATE KQ01_SCHEDE SET KQ01_SALVA = ?, KQ01_NOTE = 'NUOVA' WHERE "
                                "KQ01_COD_NUMERO_KQ02 = '2600001'", "I", "salvata da un'altra postazione"},
        {"marked by another warehouse", "UPDATE KQ01_SCHEDE SET KQ01_SALVA = ?, KQ01_STAMP = 'S' WHERE "
                                        "KQ01_COD_NUMERO_KQ02 = '2600001'", "S", "già segnata come stampata"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        inviata(QStringLiteral("2600001"), ieri);
        const QString altrove = QString::fromUtf8(c.altrove);
        FormRegistry::instance().registerQueryJob(QStringLiteral("ActDispoGest"),
                                                  [&](const QString &, const Params &, const QStringList &) {
                                                      if (!altrove.isEmpty())
                                                          altraPostazione(altrove, {DbValue(dopo)});
                                                      return true;
                                                  });
        auto f = apri();
        f->Form_Activate();
        f->DataGrid1->setCurrentCell(0, 0);
        const qsizetype prima = prompt.shown.size();
        prompt.answer(Answer::Yes);
        f->DataGrid1_DblClick();
        EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_STAMP"), QStringLiteral("2600001"))),
                  QString::fromLatin1(c.stamp));
        const QString detto = QString::fromUtf8(c.detto);
        if (detto.isEmpty()) {
            EXPECT_EQ(prompt.shown.size(), prima + 1); // the question only
            EXPECT_GT(NullInData(valore(QStringLiteral("KQ01_SALVA"), QStringLiteral("2600001"))), ieri);
        } else {
            EXPECT_TRUE(prompt.lastMessage().contains(detto)) << prompt.lastMessage().toStdString();
            EXPECT_TRUE(prompt.lastMessage().contains(u"2600001")) << prompt.lastMessage().toStdString();
            // The other workstation's save time stays: its form's next save is not refused.
            EXPECT_EQ(NullInData(valore(QStringLiteral("KQ01_SALVA"), QStringLiteral("2600001"))), dopo);
        }
    }
}

// A sheet that did not print (its order unreadable, the layout refused) is
// no sheet handed to the warehouse: nothing is asked, the order keeps its
// mark "I" and stays in the list.
TEST_P(ListaDispoTest, ASheetThatDidNotPrintIsNotMarkedPrinted)
{
    inviata(QStringLiteral("2600001"), ieri);
    QStringList stampate;
    FormRegistry::instance().registerQueryJob(QStringLiteral("ActDispoGest"),
                                              [&](const QString &, const Params &, const QStringList &a) {
                                                  stampate << a;
                                                  return false;
                                              });
    auto f = apri();
    f->Form_Activate();
    f->DataGrid1->setCurrentCell(0, 0);
    const qsizetype domande = prompt.shown.size();
    prompt.answer(Answer::Yes);
    f->DataGrid1_DblClick();
    EXPECT_EQ(stampate, QStringList{QStringLiteral("2600001")});
    EXPECT_EQ(prompt.shown.size(), domande);
    EXPECT_EQ(NullInTesto(valore(QStringLiteral("KQ01_STAMP"), QStringLiteral("2600001"))), QStringLiteral("I"));
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("2600001")});
}

TZ_INSTANTIATE_DB_TEST(ListaDispoTest);

} // namespace
} // namespace tz
