/*
 * Checks clocking in from the operator's name and password down to the bytes appended to the
 * attendance file, first through the function that does the work and then through the form that
 * calls on it. Each test starts from a fixture with three operators, a settings file naming the
 * attendance file, and a fixed time. The outcomes are told apart by the result code and message,
 * and the file is read back to see whether a record was written.
 */
#include "terminals/timbra/frmtimbra.h"
#include "terminals/timbra/timbra.h"

#include "core/coreschema.h"
#include "core/passwords.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "quality/qualityarea.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "quality/timbrature.h"
#include "support/chiusura.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLockFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals::timbra;
using namespace Qt::StringLiterals;

namespace {

void timbraAree()
{
    registerCoreArea();
    registerGradingSchema(SchemaRegistry::instance());
}

} // namespace

// Holds what the tests share: the path of the attendance file, the settings that point to it and
// the clock-in time. The base set-up runs first, since the connection and the temporary folder are
// used right after it.
class TimbraDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&timbraAree);
        Query q(conn());
        // The three rows differ where it matters: a badge, a null badge, and a code stored with a
        // blank after it. Each gets a password, so that the badge alone decides how their records
        // differ.
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ06_OPERATORI (KQ06_OPERATORE_KQ02, KQ06_BADGE) VALUES "
                           "('MARIO', '42'), ('LUCA', NULL), ('VEC ', '7')"_s)) << q.lastError().toStdString();
        ASSERT_TRUE(SalvaPasswordOperatore(conn(), u"MARIO"_s, u"Segreta"_s));
        ASSERT_TRUE(SalvaPasswordOperatore(conn(), u"VEC "_s, u"vec1"_s));
        ASSERT_TRUE(SalvaPasswordOperatore(conn(), u"LUCA"_s, u"luca"_s));
        m_file = m_folder->file(u"presenze.txt"_s);
        impostaPercorso(m_file);
    }
    // Rewrites the whole settings file, so a test can call it again to send the next clock-in to
    // another path or to none.
    void impostaPercorso(const QString &p)
    {
        m_folder->write(u"PresenzeZT.ini"_s, ("[CTS]\r\npercorso=" + p + "\r\n").toUtf8());
    }
    // A file that does not exist reads as empty, so an empty result means no record whether or not
    // the file was created.
    QByteArray presenze() const
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString m_file;
    const QDateTime m_ora{QDate(2026, 3, 2), QTime(7, 58)};
};

TEST_P(TimbraDb, PasswordDecidesWhetherARecordIsWritten)
{
    // In the first record, badge 42 closes the ten digits after ABC as 0000000042, and the last
    // ten characters are 020326 and 0758, the day and time of m_ora. With a null badge those ten
    // digits are all zeros.
    struct Caso { const char *op, *pwd; EsitoTimbra esito; QByteArray record; } casi[] = {
        {"MARIO", "Segreta", EsitoTimbra::Timbrato, "ABC0000000042100000203260758\r\n"},
        {"MARIO", "segreta", EsitoTimbra::PasswordErrata, {}},  // case counts
        {"MARIO", "Segreta ", EsitoTimbra::PasswordErrata, {}}, // blanks count
        {"NESSUNO", "x", EsitoTimbra::PasswordErrata, {}},
        {"MARIO", "   ", EsitoTimbra::Niente, {}},
        {"LUCA", "luca", EsitoTimbra::Timbrato, "ABC0000000000100000203260758\r\n"}, // no badge: zeros
        // The operator's own badge whatever blank follows the code, typed
        // or stored (an importer leaves one), and in either case.
        {"MARIO ", "Segreta", EsitoTimbra::Timbrato, "ABC0000000042100000203260758\r\n"},
        {"mario", "Segreta", EsitoTimbra::Timbrato, "ABC0000000042100000203260758\r\n"},
        {"VEC", "vec1", EsitoTimbra::Timbrato, "ABC0000000007100000203260758\r\n"},
    };
    for (const Caso &c : casi) {
        // Records are appended, so without this a case would also find those of the cases before
        // it.
        QFile::remove(m_file);
        const Timbratura t = timbraOperatore(conn(), QString::fromLatin1(c.op), QString::fromLatin1(c.pwd), m_ora);
        EXPECT_EQ(t.esito, c.esito) << c.op << " " << c.pwd;
        EXPECT_EQ(presenze(), c.record) << c.op << " " << c.pwd;
        if (c.esito == EsitoTimbra::PasswordErrata) {
            EXPECT_EQ(t.messaggio, u"Password errata"_s);
        }
    }
}

TEST_P(TimbraDb, TwoClockInsAppendTwoIdenticalRecords)
{
    ASSERT_EQ(timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora).esito, EsitoTimbra::Timbrato);
    ASSERT_EQ(timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora).esito, EsitoTimbra::Timbrato);
    EXPECT_EQ(presenze(), QByteArray("ABC0000000042100000203260758\r\n").repeated(2));
}

TEST_P(TimbraDb, AFileThatCannotBeWrittenGetsAMessageAndNoRecord)
{
    // An empty path is refused with a message naming the setting, whereas the path below is set
    // but lies in a folder that does not exist, and there the message names the file.
    impostaPercorso(QString());
    Timbratura t = timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora);
    EXPECT_EQ(t.esito, EsitoTimbra::Errore);
    EXPECT_TRUE(t.messaggio.contains(u"percorso"_s));

    impostaPercorso(m_folder->file(u"manca/presenze.txt"_s));
    t = timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora);
    EXPECT_EQ(t.esito, EsitoTimbra::Errore);
    EXPECT_TRUE(t.messaggio.contains(u"manca/presenze.txt"_s));

    // Settings that cannot be read are said as such, not as a path never set.
    ASSERT_TRUE(QFile::remove(m_folder->file(u"PresenzeZT.ini"_s)));
    // A folder under the settings file's name exists but cannot be opened as a file, which sets
    // this case apart from missing settings.
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"PresenzeZT.ini"_s)));
    t = timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora);
    EXPECT_EQ(t.esito, EsitoTimbra::Errore);
    EXPECT_TRUE(t.messaggio.contains(u"Impossibile leggere"_s)) << t.messaggio.toStdString();
    EXPECT_TRUE(presenze().isEmpty());
}

// A badge the database does not give is no badge of zeros: nothing is
// written and the operator is told.
TEST_P(TimbraDb, ABadgeThatCannotBeReadWritesNoRecord)
{
    Query q(conn());
    // Makes the query for the badge fail while name and password stay readable, so the clock-in
    // gets past the password and stops at the badge. A null badge, as LUCA has, is a successful
    // read and still gives a record.
    ASSERT_TRUE(q.exec(u"ALTER TABLE KQ06_OPERATORI RENAME COLUMN KQ06_BADGE TO KQ06_BADGE_ALTROVE"_s))
        << q.lastError().toStdString();
    EXPECT_EQ(BadgeOperatoreLetto(u"MARIO"_s, conn()), std::nullopt);
    const Timbratura t = timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora);
    EXPECT_EQ(t.esito, EsitoTimbra::Errore);
    EXPECT_TRUE(t.messaggio.contains(u"badge"_s)) << t.messaggio.toStdString();
    EXPECT_TRUE(presenze().isEmpty());
}

TEST_P(TimbraDb, AnotherStationHoldingTheFileLeavesItUntouched)
{
    // The lock file lies beside the attendance file and bears its name plus .lock. While it is
    // held the clock-in ends in an error without creating the file, and once it is released the
    // same call succeeds.
    QLockFile altro(m_file + u".lock"_s);
    ASSERT_TRUE(altro.tryLock(0));
    const Timbratura t = timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora);
    EXPECT_EQ(t.esito, EsitoTimbra::Errore);
    EXPECT_TRUE(presenze().isEmpty());
    altro.unlock();
    EXPECT_EQ(timbraOperatore(conn(), u"MARIO"_s, u"Segreta"_s, m_ora).esito, EsitoTimbra::Timbrato);
}

TEST_P(TimbraDb, FormEnterMovesOnThenConfirmsAndEnds)
{
    ScriptedPromptService prompt;
    RecordingShellService shell;
    frmTimbra f;
    f.show();
    auto *nome = f.findChild<QLineEdit *>(u"txtCampo0"_s);
    auto *pwd = f.findChild<QLineEdit *>(u"txtCampo1"_s);
    ASSERT_TRUE(nome && pwd);
    nome->setFocus();
    QTest::keyClicks(nome, u"MARIO"_s);
    QTest::keyClick(nome, Qt::Key_Return);
    QTest::keyClicks(pwd, u"sbagliata"_s);
    QTest::keyClick(pwd, Qt::Key_Return);
    EXPECT_EQ(prompt.lastMessage(), u"Password errata"_s);
    // The refused password is cleared, so the right one typed next is not added to the end of it.
    EXPECT_TRUE(pwd->text().isEmpty());
    EXPECT_FALSE(shell.ended());
    QTest::keyClicks(pwd, u"Segreta"_s);
    QTest::keyClick(pwd, Qt::Key_Return);
    EXPECT_TRUE(shell.ended());
    // One record is 28 characters plus the line end, 30 bytes. Only the size is compared, because
    // the form is given no fixed time.
    EXPECT_EQ(presenze().size(), 30);
}

// Esc is "Annulla" while nothing is typed; over an operator code typed it
// does nothing, nor does the window's close button, and the code stays.
TEST_P(TimbraDb, EscNeverDropsWhatTheOperatorTyped)
{
    // The third case leaves the password field empty after the refusal, so there the operator code
    // alone must keep the form open.
    const struct Caso {
        const char *nome;
        std::function<void(QLineEdit *nome, QLineEdit *pwd)> scrivi;
        bool resta;
    } casi[] = {
        {"nothing typed", [](QLineEdit *, QLineEdit *) {}, false},
        {"code typed", [](QLineEdit *nome, QLineEdit *) { QTest::keyClicks(nome, u"MARIO"_s); }, true},
        {"password refused, the code kept", [](QLineEdit *nome, QLineEdit *pwd) {
             QTest::keyClicks(nome, u"MARIO"_s);
             QTest::keyClicks(pwd, u"sbagliata"_s);
             QTest::keyClick(pwd, Qt::Key_Return);
         }, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // New services and a new form for each case, so an ending recorded in one is not counted
        // in the next.
        ScriptedPromptService prompt;
        RecordingShellService shell;
        frmTimbra f;
        f.show();
        auto *nome = f.findChild<QLineEdit *>(u"txtCampo0"_s);
        auto *pwd = f.findChild<QLineEdit *>(u"txtCampo1"_s);
        ASSERT_TRUE(nome && pwd);
        nome->setFocus();
        c.scrivi(nome, pwd);
        const QString scritto = nome->text();
        QTest::keyClick(nome, Qt::Key_Escape);
        EXPECT_EQ(f.isVisible(), c.resta);
        // Leaving the form also ends the program: the two go together, and a form that stays has
        // ended nothing.
        EXPECT_EQ(shell.ended(), !c.resta);
        if (c.resta) {
            tz::test::chiudiFinestra(&f);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(nome->text(), scritto);
            EXPECT_FALSE(shell.ended());
        }
    }
    // Neither leaving, nor a refused password, nor an attempt to close has written a record in the
    // cases above.
    EXPECT_EQ(presenze(), QByteArray());
}

TZ_INSTANTIATE_DB_TEST(TimbraDb);
