/*
 * Checks the form that deletes dispatched work orders, from the text of a list line to the rows
 * left in the database. The database tests follow one path: insert work orders, build frmClear,
 * which fills its list from those in state S, select lines, call cmdOK_Click and count what
 * remains by number. The prompt service is created before the form because building the form can
 * already show a message. cmdOK_Click returns the work orders it could not delete, so an empty
 * result means no trouble, not that something was deleted.
 */
#include "core/convert.h"
#include "core/frmclear.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(RigaDisposizione, ColumnsOfTwelveAndSeven)
{
    struct Caso {
        DisposizioneEvasa d;
        const char *riga;
    };
    // The number is padded to 12 and the customer to 7, so the date starts at position 19,
    // counting from 0; a null customer is seven blanks and a null date adds nothing. Padding does
    // not cut: the 15 digits of the last case push the customer to position 15, where ' 7 ' is
    // trimmed to '7' and then padded with six blanks.
    const Caso casi[] = {
        {{QStringLiteral("2400001"), QStringLiteral("1001"), QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
         "2400001     1001   05/03/2024"},
        // A customer code of seven characters fills its column; the time shows when not midnight.
        {{QStringLiteral("2400002"), QStringLiteral("ABCDEFG"), QDateTime(QDate(2024, 3, 5), QTime(14, 30))},
         "2400002     ABCDEFG05/03/2024 14:30:00"},
        {{QStringLiteral("2400003"), DbValue(), DbValue()}, "2400003            "},
        {{QStringLiteral("123456789012345"), QStringLiteral(" 7 "), DbValue()}, "1234567890123457      "},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(RigaDisposizione(c.d), QString::fromUtf8(c.riga));
}

class FrmClearDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
    }
    void esegui(const QString &sql, const Params &p = {})
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(sql, p)) << q.lastError().toStdString();
    }
    // Writes one work order as the counts below expect it: one row, pieces 1 and 2, a defect for
    // each unless conDifetti is false, and one processing line. The number goes in exactly as
    // given, trailing blank included, which the tests on spelling rely on.
    void dispo(const QString &numero, const QString &stato, bool conDifetti = true)
    {
        esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) VALUES (?, ?, ?)"),
               {numero, stato, QStringLiteral("1001")});
        for (int p = 1; p <= 2; ++p) {
            esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES (?, ?)"),
                   {numero, Amount(p)});
            if (conDifetti)
                esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES (?, ?)"),
                       {numero, Amount(p)});
        }
        esegui(QStringLiteral("INSERT INTO KQ05_PROVE (KQ05_CODNUMERO_KQ02, KQ05_COD_SPROVA) VALUES (?, '1')"), {numero});
    }
    // Table and column are put into the text because SQL cannot bind names; the number is bound.
    // Without a row the result is -1, which matches no expected count and cannot pass for zero
    // rows left.
    int64_t conta(const QString &table, const QString &col, const QString &numero)
    {
        Query q(conn());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, col), {numero}));
        return q.next() ? q.value(0).integer() : -1;
    }
    int64_t schede(const QString &n) { return conta(QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_COD_NUMERO_KQ02"), n); }
    int64_t pezze(const QString &n) { return conta(QStringLiteral("KQ02_PEZZE"), QStringLiteral("KQ02_COD_NUMERO_KQ01"), n); }
    int64_t difetti(const QString &n) { return conta(QStringLiteral("KQ03_DIFETTI"), QStringLiteral("KQ03_COD_NUMERO_KQ02"), n); }
    int64_t prove(const QString &n) { return conta(QStringLiteral("KQ05_PROVE"), QStringLiteral("KQ05_CODNUMERO_KQ02"), n); }
};

TEST_P(FrmClearDb, DeletesTheSelectedDispatchedWorkOrdersWithPiecesAndDefects)
{
    dispo(QStringLiteral("2400001"), QStringLiteral("S"));
    dispo(QStringLiteral("2400002"), QStringLiteral("S"));
    dispo(QStringLiteral("2400003"), QStringLiteral("A"));
    dispo(QStringLiteral("2400004"), QStringLiteral("S"), false); // pieces without defects

    ScriptedPromptService prompts;
    frmClear form;
    form.show();
    ASSERT_EQ(form.List1->count(), 3);
    for (int i = 0; i < form.List1->count(); ++i) {
        const QString riga = form.List1->item(i)->text();
        form.List1->item(i)->setSelected(riga.startsWith(u"2400001") || riga.startsWith(u"2400004"));
    }

    // A No to either question: nothing deleted, the form stays.
    prompts.answer(Answer::No);
    // One No is enough here, since it stops at the first question; the next try needs a Yes to
    // reach the second question before its No.
    form.cmdOK_Click();
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::No);
    form.cmdOK_Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(schede(QStringLiteral("2400001")), 1);

    // No answer is queued now, and the prompts' default lets both questions through.
    EXPECT_TRUE(form.cmdOK_Click().isEmpty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(schede(QStringLiteral("2400001")), 0);
    EXPECT_EQ(pezze(QStringLiteral("2400001")), 0);
    EXPECT_EQ(difetti(QStringLiteral("2400001")), 0);
    // This deletion leaves the processing lines alone.
    EXPECT_EQ(prove(QStringLiteral("2400001")), 1);
    EXPECT_EQ(schede(QStringLiteral("2400004")), 0);
    EXPECT_EQ(pezze(QStringLiteral("2400004")), 0);
    for (const QString &n : {QStringLiteral("2400002"), QStringLiteral("2400003")}) {
        EXPECT_EQ(schede(n), 1);
        EXPECT_EQ(pezze(n), 2);
        EXPECT_EQ(difetti(n), 2);
    }
}

TEST_P(FrmClearDb, AWorkOrderChangedMeanwhileIsLeftWholeAndReported)
{
    dispo(QStringLiteral("2400001"), QStringLiteral("S"));
    dispo(QStringLiteral("2400002"), QStringLiteral("S"));
    ScriptedPromptService prompts;
    frmClear form;
    form.show();
    form.cmdSel_Click();
    EXPECT_EQ(form.cmdSel->text(), QStringLiteral("Deseleziona tutto"));
    // Another workplace reopens one of them.
    esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'A' WHERE KQ01_COD_NUMERO_KQ02 = ?"), {QStringLiteral("2400002")});
    // The list still shows 2400002 as it was read, so the state has to be checked again at
    // deletion. Each work order stands alone: 2400001 goes although 2400002 is refused, and the
    // refused one keeps its two pieces and two defects.
    const QStringList problemi = form.cmdOK_Click();
    ASSERT_EQ(problemi.size(), 1);
    EXPECT_TRUE(problemi[0].startsWith(QStringLiteral("2400002")));
    EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("2400002")));
    EXPECT_EQ(schede(QStringLiteral("2400001")), 0);
    EXPECT_EQ(schede(QStringLiteral("2400002")), 1);
    EXPECT_EQ(pezze(QStringLiteral("2400002")), 2);
    EXPECT_EQ(difetti(QStringLiteral("2400002")), 2);
}

// The list goes by number on every engine: a work order dispatched last
// keeps its place among the others.
TEST_P(FrmClearDb, TheListGoesByNumber)
{
    // Inserted as 3, 1, 2, with 2 and then 1 updated afterwards: PostgreSQL writes a new row
    // version on update, so a query without an order could give 3, 2, 1.
    dispo(QStringLiteral("2400003"), QStringLiteral("S"));
    dispo(QStringLiteral("2400001"), QStringLiteral("S"));
    dispo(QStringLiteral("2400002"), QStringLiteral("A"));
    esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_STATO = 'S' WHERE KQ01_COD_NUMERO_KQ02 = '2400002'"));
    esegui(QStringLiteral("UPDATE KQ01_SCHEDE SET KQ01_CLIENTE = '1002' WHERE KQ01_COD_NUMERO_KQ02 = '2400001'"));
    ScriptedPromptService prompts;
    frmClear form;
    QStringList righe;
    for (int i = 0; i < form.List1->count(); ++i)
        righe << form.List1->item(i)->text().left(7);
    EXPECT_EQ(righe, (QStringList{QStringLiteral("2400001"), QStringLiteral("2400002"), QStringLiteral("2400003")}));
}

TEST_P(FrmClearDb, SelectAllTwiceSelectsNothing)
{
    dispo(QStringLiteral("2400001"), QStringLiteral("S"));
    ScriptedPromptService prompts;
    frmClear form;
    form.show();
    form.cmdSel_Click();
    form.cmdSel_Click();
    EXPECT_TRUE(form.List1->selectedItems().isEmpty());
    EXPECT_EQ(form.cmdSel->text(), QStringLiteral("Seleziona tutto"));
    // Nothing selected: both answers Yes delete nothing.
    EXPECT_TRUE(form.cmdOK_Click().isEmpty());
    EXPECT_EQ(schede(QStringLiteral("2400001")), 1);
    EXPECT_FALSE(form.isVisible());
}

TEST_P(FrmClearDb, WithoutDispatchedWorkOrdersTheListIsEmptyAndConfermaCloses)
{
    dispo(QStringLiteral("2400003"), QStringLiteral("A"));
    ScriptedPromptService prompts;
    frmClear form;
    form.show();
    EXPECT_EQ(form.List1->count(), 0);
    EXPECT_TRUE(form.cmdOK_Click().isEmpty());
    // Both questions are asked even with an empty list, and questions count among the messages.
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(schede(QStringLiteral("2400003")), 1);
    EXPECT_EQ(pezze(QStringLiteral("2400003")), 2);
}

// A number stored with the blank an importer leaves after it is the same
// work order: it goes with its pieces and defects, stored either way.
TEST_P(FrmClearDb, ANumberStoredWithABlankAfterItIsDeletedWhole)
{
    // This writes the work order, pieces 1 and 2 and their defects with the blank; the two inserts
    // below add piece 3 and its defect without it. Matching the stored spelling alone would leave
    // piece 3 behind.
    dispo(QStringLiteral("2400005 "), QStringLiteral("S"));
    esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES ('2400005', 3)"));
    esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES ('2400005', 3)"));
    // The longer number begins with the same seven characters and would be lost to a match by
    // prefix.
    dispo(QStringLiteral("24000051"), QStringLiteral("S"));
    ScriptedPromptService prompts;
    frmClear form;
    form.show();
    ASSERT_EQ(form.List1->count(), 2);
    // The blank in the prefix matters: the padded column gives '2400005 ' for the first work
    // order, while 24000051 has a digit there.
    for (int i = 0; i < form.List1->count(); ++i)
        form.List1->item(i)->setSelected(form.List1->item(i)->text().startsWith(u"2400005 "));
    ASSERT_EQ(form.List1->selectedItems().size(), 1);
    EXPECT_TRUE(form.cmdOK_Click().isEmpty());
    for (const QString &n : {QStringLiteral("2400005 "), QStringLiteral("2400005")}) {
        EXPECT_EQ(schede(n), 0);
        EXPECT_EQ(pezze(n), 0);
        EXPECT_EQ(difetti(n), 0);
    }
    EXPECT_EQ(schede(QStringLiteral("24000051")), 1);
    EXPECT_EQ(pezze(QStringLiteral("24000051")), 2);
}

// Two work orders under one number share its pieces: the deletion of the
// dispatched one takes them only while no other of that number is still
// open or inspected (whose pieces they may be); that one stays, reported.
TEST_P(FrmClearDb, PiecesOfANumberAnotherWorkOrderStillHoldsOpenAreKept)
{
    const struct {
        const char *altro; // state of the other row of the number
        bool eliminata;
    } casi[] = {{"S", true}, {"A", false}, {"C", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.altro);
        // The cases reuse the same number, and a refused deletion leaves both rows behind, so the
        // tables are emptied first.
        esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE"));
        esegui(QStringLiteral("DELETE FROM KQ02_PEZZE"));
        esegui(QStringLiteral("DELETE FROM KQ03_DIFETTI"));
        dispo(QStringLiteral("2400001"), QStringLiteral("S"));
        esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) "
                              "VALUES ('2400001 ', ?, '1002')"),
               {QString::fromLatin1(c.altro)});
        ScriptedPromptService prompts;
        frmClear form;
        form.show();
        ASSERT_GE(form.List1->count(), 1);
        form.List1->item(0)->setSelected(true);
        const QStringList problemi = form.cmdOK_Click();
        EXPECT_EQ(problemi.isEmpty(), c.eliminata) << problemi.join(u'\n').toStdString();
        // The two spellings are counted apart and added: a refusal leaves 1 + 1 = 2, a deletion
        // takes only the chosen row and leaves 1. Pieces and defects were written only without the
        // blank.
        EXPECT_EQ(schede(QStringLiteral("2400001")) + schede(QStringLiteral("2400001 ")), c.eliminata ? 1 : 2);
        EXPECT_EQ(pezze(QStringLiteral("2400001")), c.eliminata ? 0 : 2);
        EXPECT_EQ(difetti(QStringLiteral("2400001")), c.eliminata ? 0 : 2);
    }
}

// Two dispatched rows under one number (one kept with the blank an
// importer leaves after it) are two lines: the line chosen deletes its own
// row, not the other one the database happens to give first, and its own
// spelling's pieces and defects, not the other work order's.
TEST_P(FrmClearDb, TheLineChosenDeletesItsOwnRow)
{
    // In the list the two lines have the same number column, as the blank vanishes in the padding
    // to 12; the customer code is what tells them apart.
    const std::pair<const char *, const char *> righe[] = {{"2400001", "1001"}, {"2400001 ", "1002"}};
    for (const char *scelto : {"1001", "1002"}) {
        SCOPED_TRACE(scelto);
        esegui(QStringLiteral("DELETE FROM KQ01_SCHEDE"));
        esegui(QStringLiteral("DELETE FROM KQ02_PEZZE"));
        esegui(QStringLiteral("DELETE FROM KQ03_DIFETTI"));
        for (const auto &[numero, cliente] : righe) {
            esegui(QStringLiteral("INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE) "
                                  "VALUES (?, 'S', ?)"),
                   {QString::fromLatin1(numero), QString::fromLatin1(cliente)});
            esegui(QStringLiteral("INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG) VALUES (?, 1)"),
                   {QString::fromLatin1(numero)});
            esegui(QStringLiteral("INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG) VALUES (?, 1)"),
                   {QString::fromLatin1(numero)});
        }
        ScriptedPromptService prompts;
        frmClear form;
        form.show();
        ASSERT_EQ(form.List1->count(), 2);
        // Characters 12 to 15 of a line, counting from 0, are the customer code, right after the
        // padded number.
        for (int i = 0; i < form.List1->count(); ++i)
            form.List1->item(i)->setSelected(form.List1->item(i)->text().mid(12, 4) == QLatin1String(scelto));
        ASSERT_EQ(form.List1->selectedItems().size(), 1);
        EXPECT_TRUE(form.cmdOK_Click().isEmpty());
        // One row left, with the other customer, proves that a single row went and that it was the
        // chosen one; a deletion by trimmed number would take both.
        Query q(conn());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT KQ01_CLIENTE FROM KQ01_SCHEDE")));
        ASSERT_TRUE(q.next());
        EXPECT_NE(NullInTesto(q.value(0)), QString::fromLatin1(scelto));
        EXPECT_FALSE(q.next());
        for (const auto &[numero, cliente] : righe) {
            // qstrcmp compares the text, where == would compare addresses. With 1002 chosen,
            // '2400001' must keep its 1 piece and 1 defect, and '2400001 ' must have 0.
            const int64_t resta = qstrcmp(cliente, scelto) == 0 ? 0 : 1;
            EXPECT_EQ(pezze(QString::fromLatin1(numero)), resta) << '"' << numero << '"';
            EXPECT_EQ(difetti(QString::fromLatin1(numero)), resta) << '"' << numero << '"';
        }
    }
}

// A list that cannot be read, at once or at a work order part way, is said,
// not shown as "no dispatched work order" or as the ones before it.
TEST_P(FrmClearDb, AListThatCannotBeReadIsSaid)
{
    for (const char *n : {"2400001", "2400002", "2400003"})
        dispo(QString::fromLatin1(n), QStringLiteral("S"));
    const struct {
        const char *nome;
        const char *guaste; // the work orders whose customer cannot be read; none: the table is gone
    } casi[] = {
        {"the work orders' table gone", nullptr},
        {"a work order after the first", "KQ01_COD_NUMERO_KQ02 = '2400002'"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Declared outside the if so that the damaged row stays in place while the form below
        // reads the list.
        std::optional<test::RigaGuasta> guasta;
        if (c.guaste)
            guasta.emplace(conn(), QStringLiteral("KQ01_SCHEDE"), QStringLiteral("KQ01_CLIENTE"),
                           QString::fromLatin1(c.guaste), true);
        else
            esegui(QStringLiteral("ALTER TABLE KQ01_SCHEDE RENAME TO KQ01_ALTROVE"));
        // The list is read in the form's constructor, for the form is never shown here, so the
        // prompts must be ready before it.
        ScriptedPromptService prompts;
        frmClear form;
        // Zero in the second case too: 2400001 comes before the failure at 2400002, but a partial
        // list is dropped.
        EXPECT_EQ(form.List1->count(), 0);
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().startsWith(u"Lettura delle disposizioni evase non riuscita"))
            << prompts.lastMessage().toStdString();
        // The table gets its name back before the next case, which damages a row in it.
        if (!c.guaste)
            esegui(QStringLiteral("ALTER TABLE KQ01_ALTROVE RENAME TO KQ01_SCHEDE"));
    }
}

// GoogleTest runs TEST_P tests only once they are instantiated with parameters; the plain TEST on
// the line's text needs neither this nor a database.
TZ_INSTANTIATE_DB_TEST(FrmClearDb);

} // namespace
} // namespace tz
