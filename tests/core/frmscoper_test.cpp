/*
 * Drives the login dialog with key presses and clicks against a test database, then checks the
 * dialog's result and visibility, the last message shown and the global OperatoreScelto. The
 * fixture fills the operator table and clears that global before each test, because a name left by
 * an earlier login would spoil the checks that it stays empty. Two tests also place a TarnoZT.ini
 * in the test folder, once as a file and once as a folder, and register their own FrmConfig
 * factory to count how often the set-up form opens.
 */
#include "core/coreschema.h"
#include "core/formregistry.h"
#include "core/frmscoper.h"
#include "core/globals.h"
#include "core/domande.h"
#include "core/passwords.h"
#include "core/sqlzt.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

class ScoperLoginTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
        // Both operators start with an empty password and only ANNA is then given one, so VUOTO
        // remains the case of a user who exists but has no password.
        ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_PWD) VALUES ('ANNA', ''), ('VUOTO', '')"_s));
        ASSERT_TRUE(SalvaPasswordOperatore(conn(), u"ANNA"_s, u"Segreta1"_s));
        OperatoreScelto.clear();
    }
    ScriptedPromptService prompts;
};

TEST_P(ScoperLoginTest, UserNameKeptAsTypedAndEmptyStoredPasswordRefused)
{
    FrmScOper f;
    f.show();
    EXPECT_EQ(f.lblok->text(), u"BOH"_s);
    // No password stored: nothing typed is not a match.
    QTest::keyClicks(f.txtUtente, u"VUOTO"_s);
    QTest::keyClick(f.txtUtente, Qt::Key_Return);
    QTest::keyClick(f.txtPassword, Qt::Key_Return);
    EXPECT_EQ(prompts.lastMessage(), u"Password errata"_s);
    EXPECT_TRUE(f.isVisible());

    // The refused attempt left the name in the box, and keyClicks adds to what is there, so the
    // box is emptied first.
    f.txtUtente->clear();
    // The stored name is in capitals: the lookup ignores case, yet OperatoreScelto must end up
    // with the lower-case text typed here.
    QTest::keyClicks(f.txtUtente, u"anna"_s);
    // Eleven characters are typed and the box keeps the first eight, which are the whole stored
    // password, so the login succeeds.
    QTest::keyClicks(f.txtPassword, u"Segreta1xyz"_s);
    EXPECT_EQ(f.txtPassword->text(), u"Segreta1"_s); // at most 8 characters
    f.cmdConferma->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.lblok->text(), u"OK"_s);
    EXPECT_EQ(OperatoreScelto, u"anna"_s);
}

// Each refused attempt: its message, and what is left typed for the next.
TEST_P(ScoperLoginTest, RefusedAttemptsKeepTheDialogOpen)
{
    struct Caso {
        const char *utente, *password;
        QString messaggio, utenteDopo;
    };
    // A wrong password leaves the name in place, while an unknown or empty name clears it. The
    // last row shows that a trailing blank does not stop the name from being found, and that the
    // blank stays in the box.
    const Caso casi[] = {
        {"ANNA", "segreta1", u"Password errata"_s, u"ANNA"_s},  // the password compares with case
        {"anna", "Segreta", u"Password errata"_s, u"anna"_s},
        {"", "", u"Nome utente errato"_s, QString()},
        {"BRUNO", "Segreta1", u"Nome utente errato"_s, QString()},
        {"ANNA ", "Segreta", u"Password errata"_s, u"ANNA "_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.utente);
        FrmScOper f;
        f.show();
        QTest::keyClicks(f.txtUtente, QString::fromLatin1(c.utente));
        QTest::keyClick(f.txtUtente, Qt::Key_Return);
        QTest::keyClicks(f.txtPassword, QString::fromLatin1(c.password));
        QTest::keyClick(f.txtPassword, Qt::Key_Return);
        EXPECT_EQ(prompts.lastMessage(), c.messaggio);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.lblok->text(), u"BOH"_s);
        EXPECT_EQ(f.txtUtente->text(), c.utenteDopo);
        EXPECT_TRUE(f.txtPassword->text().isEmpty());
        EXPECT_TRUE(OperatoreScelto.isEmpty());
    }
}

TEST_P(ScoperLoginTest, ServiceNameOpensTheSetUpFormOnEnterOnly)
{
    m_folder->write(u"TarnoZT.ini"_s, "[Ambiente]\r\nNomeServizio=PRAVUK\r\n");
    int aperti = 0;
    // The lambda holds a reference to the local counter, so the form must be unregistered before
    // the test returns. The queued accept closes the form by itself once an event loop runs.
    FormRegistry::instance().registerForm(u"FrmConfig"_s, [&](const QString &) {
        ++aperti;
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });

    FrmScOperBig f;
    f.show();
    EXPECT_DOUBLE_EQ(f.txtUtente->font().pointSizeF(), 18);
    EXPECT_DOUBLE_EQ(f.cmdConferma->font().pointSizeF(), 14.25);
    // "Conferma" takes it as an ordinary user name.
    QTest::keyClicks(f.txtUtente, u"pravuk"_s);
    f.cmdConferma->click();
    EXPECT_EQ(prompts.lastMessage(), u"Nome utente errato"_s);
    EXPECT_EQ(aperti, 0);

    // No clear is needed here: the refusal of an unknown name has already emptied the box.
    QTest::keyClicks(f.txtUtente, u"pravuk"_s);
    QTest::keyClick(f.txtUtente, Qt::Key_Return);
    EXPECT_EQ(aperti, 1);
    // Opening the set-up form ends the login as rejected, with no operator chosen.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(OperatoreScelto.isEmpty());
    FormRegistry::instance().unregister(u"FrmConfig"_s);
}

// A TarnoZT.ini that stands but cannot be read (a folder of that name) may
// well name the service: Enter in the user-name box says the name could not
// be checked, opens no set-up form and leaves the name typed.
TEST_P(ScoperLoginTest, UnreadableSettingsFileIsSaidOnEnter)
{
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"TarnoZT.ini"_s));
    int aperti = 0;
    FormRegistry::instance().registerForm(u"FrmConfig"_s, [&](const QString &) {
        ++aperti;
        return new QDialog;
    });
    FrmScOper f;
    f.show();
    QTest::keyClicks(f.txtUtente, u"pravuk"_s);
    QTest::keyClick(f.txtUtente, Qt::Key_Return);
    EXPECT_TRUE(prompts.lastMessage().contains(u"TarnoZT.ini"_s)) << prompts.lastMessage().toStdString();
    EXPECT_EQ(aperti, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtUtente->text(), u"pravuk"_s);
    FormRegistry::instance().unregister(u"FrmConfig"_s);
    // rmdir removes only an empty folder, so this also shows that nothing was written inside it.
    ASSERT_TRUE(QDir(m_folder->path()).rmdir(u"TarnoZT.ini"_s));
}

TZ_INSTANTIATE_DB_TEST(ScoperLoginTest);

} // namespace
} // namespace tz
