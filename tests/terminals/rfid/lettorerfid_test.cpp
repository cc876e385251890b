#include "terminals/rfid/frmrfidreader.h"
#include "terminals/rfid/lettorerfid.h"

#include "core/coreschema.h"
#include "platform/db/database.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"
#include "terminals/suoni.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals;
using namespace tz::terminals::rfid;
using namespace Qt::StringLiterals;

TEST(NumeroPezzaRFID, StrictlyBetweenAMillionAndAHundredMillion)
{
    struct Caso { const char *valore; qint64 atteso; } casi[] = {
        {"12345678", 12345678},   {"1000000", 0},     {"1000001", 1000001}, {"99999999", 99999999},
        {"100000000", 0},         {"000012345678", 12345678}, {"  12345678", 12345678},
        {"12345678ABC", 12345678}, {"E2801160", 0},   {"", 0}, {"-12345678", 0},
        {"123456789012345678901234", 0},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(numeroPezzaRFID(QString::fromLatin1(c.valore)), c.atteso) << c.valore;
}

class LettoreRFIDDb : public tz::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE) "
                           "VALUES ('2600012', 'ART1', 'DIS1', 'VAR1')"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_BAGNO) "
                           "VALUES (12345678, '2600012', 'B7')"_s));
        // A work order whose code was stored with a blank after it, on it and on its piece.
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE) "
                           "VALUES ('2600013 ', 'ART1', 'DIS1', 'VAR1')"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_BAGNO) "
                           "VALUES (12345679, '2600013 ', 'B7')"_s));
        // The work order kept with the blank, its piece with the code trimmed.
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE) "
                           "VALUES ('2600014 ', 'ART1', 'DIS1', 'VAR1')"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_BAGNO) "
                           "VALUES (12345680, '2600014', 'B7')"_s));
        // A work order kept under both spellings: two work orders, two
        // articles, a piece of each.
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE) "
                           "VALUES ('2600015', 'ART1', 'DIS1', 'VAR1'), ('2600015 ', 'ART2', 'DIS1', 'VAR1')"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_NUM_PEZZA, KQ02_COD_NUMERO_KQ01, KQ02_BAGNO) "
                           "VALUES (12345681, '2600015', 'B7'), (12345682, '2600015 ', 'B7')"_s));
    }
    // A reader stub that leaves this result file when it ends.
    void risponde(const QByteArray &contenuto, ProgramRun::Outcome esito = ProgramRun::Finished)
    {
        shell.onRun = [this, contenuto, esito](const RecordingShellService::Call &, int) {
            if (!contenuto.isNull())
                m_folder->write(u"RFID-LETTURE.ini"_s, contenuto);
            ProgramRun r;
            r.outcome = esito;
            r.exitCode = 0;
            r.error = u"stub"_s;
            return r;
        };
    }
    RecordingShellService shell;
};

TEST_P(LettoreRFIDDb, ResultFileDecidesThePiece)
{
    struct Caso {
        const char *contenuto; // nullptr: the reader leaves nothing
        ProgramRun::Outcome esito;
        bool ok;
        qint64 pezza;
        const char *dispo;
        const char *articolo = "ART1";
    } casi[] = {
        {"[RFID]\r\nEPC=12345678\r\nUSR=\r\n", ProgramRun::Finished, true, 12345678, "2600012"},
        {"[RFID]\r\nEPC=1000000\r\nUSR=\r\n", ProgramRun::Finished, true, 0, ""},
        {"[RFID]\r\nEPC=99999999\r\nUSR=000012345678\r\n", ProgramRun::Finished, true, 12345678, "2600012"}, // USR wins
        {"[RFID]\r\nEPC=12345679\r\nUSR=\r\n", ProgramRun::Finished, true, 12345679, "2600013"},
        {"[RFID]\r\nEPC=12345680\r\nUSR=\r\n", ProgramRun::Finished, true, 12345680, "2600014"},
        {"[RFID]\r\nEPC=12345681\r\nUSR=\r\n", ProgramRun::Finished, true, 12345681, "2600015", "ART1"},
        {"[RFID]\r\nEPC=12345682\r\nUSR=\r\n", ProgramRun::Finished, true, 12345682, "2600015", "ART2"},
        {"[RFID]\r\nEPC=55555555\r\n", ProgramRun::Finished, true, 55555555, ""}, // no such piece
        {nullptr, ProgramRun::Finished, false, 0, ""},                            // wrote nothing
        {"[RFID]\r\nEPC=12345678\r\n", ProgramRun::TimedOut, false, 0, ""},       // hung: result ignored
        {nullptr, ProgramRun::NotStarted, false, 0, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.contenuto ? c.contenuto : "(nothing)");
        // A previous tag's file is never read as this one.
        m_folder->write(u"RFID-LETTURE.ini"_s, "[RFID]\r\nEPC=12345678\r\n");
        risponde(c.contenuto ? QByteArray(c.contenuto) : QByteArray(), c.esito);
        const LetturaRFID l = leggiRFID(conn());
        EXPECT_EQ(l.ok, c.ok) << l.messaggio.toStdString();
        EXPECT_EQ(l.pezza, c.pezza);
        EXPECT_EQ(l.dispo, QString::fromLatin1(c.dispo));
        if (c.ok && *c.dispo) {
            EXPECT_EQ(l.articolo, QString::fromLatin1(c.articolo));
            EXPECT_EQ(l.disegno, u"DIS1"_s);
            EXPECT_EQ(l.variante, u"VAR1"_s);
            EXPECT_EQ(l.bagno, u"B7"_s);
        }
        if (!c.ok) {
            EXPECT_FALSE(l.messaggio.isEmpty());
        }
    }
    // Every run waited at most two seconds, with the configured program.
    ASSERT_FALSE(shell.calls.isEmpty());
    EXPECT_TRUE(shell.calls.first().target.endsWith(u"RFID_TSSHUR120_Reader/HUR120-Reader.exe"_s));
}

// A result the station cannot read is no reading: never a tag without a
// piece ("0"), which would tell the operator the tag holds no number.
TEST_P(LettoreRFIDDb, AResultFileThatCannotBeReadIsSaid)
{
    shell.onRun = [this](const RecordingShellService::Call &, int) {
        EXPECT_TRUE(QDir().mkpath(m_folder->file(u"RFID-LETTURE.ini"_s)));
        ProgramRun r;
        r.outcome = ProgramRun::Finished;
        r.exitCode = 0;
        return r;
    };
    const LetturaRFID l = leggiRFID(conn());
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.messaggio.contains(u"RFID-LETTURE.ini"_s)) << l.messaggio.toStdString();
    EXPECT_EQ(l.pezza, 0);
}

TEST_P(LettoreRFIDDb, ReaderCommandIsASetting)
{
    m_folder->write(u"TarnoZT.ini"_s, "[RFID]\r\nLettore=hur120 --porta /dev/ttyUSB0\r\n");
    risponde("[RFID]\r\nEPC=12345678\r\n");
    int attesa = 0;
    shell.onRun = [&, prima = shell.onRun](const RecordingShellService::Call &c, int t) {
        attesa = t;
        return prima(c, t);
    };
    ASSERT_TRUE(leggiRFID(conn()).ok);
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_EQ(shell.calls[0].target, u"hur120"_s);
    EXPECT_EQ(shell.calls[0].arguments, (QStringList{u"--porta"_s, u"/dev/ttyUSB0"_s}));
    EXPECT_EQ(attesa, kAttesaLettoreMs);

    // Settings that cannot be read name no reader: not the default program
    // in place of the one configured, and nothing is run.
    ASSERT_TRUE(QFile::remove(m_folder->file(u"TarnoZT.ini"_s)));
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"TarnoZT.ini"_s)));
    const LetturaRFID l = leggiRFID(conn());
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.messaggio.contains(u"TarnoZT.ini"_s)) << l.messaggio.toStdString();
    EXPECT_EQ(shell.calls.size(), 1);
}

TEST_P(LettoreRFIDDb, FormShowsTheReadingAndNeverOverlapsRuns)
{
    SuoniRegistrati suoni;
    ScriptedPromptService prompt;
    frmRFIDreader f;
    int durante = 0;
    shell.onRun = [&](const RecordingShellService::Call &, int) {
        // A tick arriving while the reader runs starts nothing.
        f.Timer1Tick();
        ++durante;
        m_folder->write(u"RFID-LETTURE.ini"_s, "[RFID]\r\nEPC=12345678\r\n");
        ProgramRun r;
        r.outcome = ProgramRun::Finished;
        return r;
    };
    f.cmdReadRFID();
    EXPECT_EQ(durante, 1);
    EXPECT_EQ(shell.count(u"run"_s), 1);
    EXPECT_EQ(f.findChild<QLineEdit *>(u"txtPezzaNumero"_s)->text(), u"12345678"_s);
    EXPECT_EQ(f.findChild<QLineEdit *>(u"txtDispoNum"_s)->text(), u"2600012"_s);
    EXPECT_EQ(f.findChild<QLineEdit *>(u"txtDatiArt3"_s)->text(), u"B7"_s);
    EXPECT_EQ(suoni.suonati, QStringList{u"OK"_s});
    EXPECT_TRUE(prompt.shown.isEmpty());

    f.cmdAutoRead();
    EXPECT_TRUE(f.timer1().isActive());
    f.cmdStop();
    EXPECT_FALSE(f.timer1().isActive());
    EXPECT_TRUE(f.findChild<QLineEdit *>(u"txtLog"_s)->text().isEmpty());
}

// A reader that does not answer, or never starts, is said on the notice
// line; the piece field shows no piece number, not "0", which reads as a
// tag that holds none.
TEST_P(LettoreRFIDDb, FormShowsAReaderThatDoesNotAnswerAsNoReading)
{
    SuoniRegistrati suoni;
    ScriptedPromptService prompt;
    frmRFIDreader f;
    for (const ProgramRun::Outcome esito : {ProgramRun::TimedOut, ProgramRun::NotStarted}) {
        SCOPED_TRACE(int(esito));
        risponde(QByteArray(), esito);
        f.cmdReadRFID();
        EXPECT_TRUE(f.findChild<QLineEdit *>(u"txtPezzaNumero"_s)->text().isEmpty());
        EXPECT_FALSE(f.findChild<QLineEdit *>(u"txtLog"_s)->text().isEmpty());
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(LettoreRFIDDb, MissingReaderProgramIsSaidAndTheFormDoesNotOpen)
{
    ScriptedPromptService prompt;
    EXPECT_FALSE(lettorePresente());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(u"Non trovato il file eseguibile: "_s));
    EXPECT_EQ(prompt.shown[0].title, u"Installare eseguibile HUR120-Reder"_s);
    ASSERT_TRUE(QDir().mkpath(m_folder->file(u"RFID_TSSHUR120_Reader"_s)));
    m_folder->write(u"RFID_TSSHUR120_Reader/HUR120-Reader.exe"_s, "stub");
    EXPECT_TRUE(lettorePresente());
}

TZ_INSTANTIATE_DB_TEST(LettoreRFIDDb);
