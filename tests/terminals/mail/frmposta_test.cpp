// The mail forms offscreen: the signature editor's file, the test form's
// signature and outcome messages against the SMTP peer, the monitor's
// interval, and the verification form's timer held while its send runs.
#include "terminals/mail/frmposta.h"

#include "app/areas.h"
#include "core/formregistry.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/mail/controllimail.h"
#include "platform/ui/prompt.h"
#include "support/chiusura.h"
#include "support/smtppeer.h"
#include "support/testdb.h"
#include "support/trasportofinto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using namespace tz::terminals::posta;

// Every test gets a fresh fixture, so the prompts it counts start at none. Tests drive the forms
// by calling Form_Activate and the click handlers directly or through QTest, and judge them by
// their widgets, the files in the test folder and the prompts.
class FrmPostaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useDatabase(&registerAreas);
    }
    // Collects the message texts the forms would show. They add up over a whole test, so a test
    // with several rounds either counts them cumulatively or clears "shown" before each round.
    ScriptedPromptService prompt;
};

TEST_P(FrmPostaTest, FormsOpenByTheirNames)
{
    // The registry key must also be the form's objectName, and each form has to fit a 1280 x 1024
    // screen. ASSERT ends the test at the first name that yields no form, as the lines after it
    // dereference the pointer.
    for (const char *nome : {"frmTestSendMail", "FrmFirma", "frmMailVerifica", "VerVelocita"}) {
        std::unique_ptr<QWidget> f(FormRegistry::instance().create(QString::fromLatin1(nome)));
        ASSERT_TRUE(f) << nome;
        EXPECT_EQ(f->objectName(), QString::fromLatin1(nome));
        EXPECT_LE(f->width(), 1280);
        EXPECT_LE(f->height(), 1024);
    }
}

TEST_P(FrmPostaTest, SignatureEditorWritesTheWholeTextWithCrLf)
{
    {
        // Each editor lives in its own block, so the second can only know the text from the file,
        // not from the first one's widgets.
        FrmFirma f;
        f.Form_Activate();
        // With no firma.txt yet the box is empty and nothing is said; the check for no prompts at
        // the end covers this activation too.
        EXPECT_TRUE(f.Text1->toPlainText().isEmpty());
        f.Text1->setPlainText(u"Ufficio Qualità\nTintoria Rossi"_s);
        QTest::mouseClick(f.cmdsalva, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The "à" takes one byte, E0, and each line ends in CR LF, the last one included: the text
    // typed with one line break is saved with two. Read back, it therefore ends in a "\n" that was
    // not typed.
    EXPECT_EQ(m_folder->read(u"firma.txt"_s), QByteArray("Ufficio Qualit\xe0\r\nTintoria Rossi\r\n"));
    {
        FrmFirma f;
        f.Form_Activate();
        EXPECT_EQ(f.Text1->toPlainText(), u"Ufficio Qualità\nTintoria Rossi\n"_s);
        f.Text1->setPlainText(u"altro"_s);
        // Leaving with Command1 rejects the dialog and drops "altro": the file read afterwards
        // still holds the bytes of the first save.
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(m_folder->read(u"firma.txt"_s), QByteArray("Ufficio Qualit\xe0\r\nTintoria Rossi\r\n"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Esc and the window's close button leave the signature as it was read,
// never one typed over it ("Annulla" drops that).
TEST_P(FrmPostaTest, SignatureEditorEscNeverDropsATypedSignature)
{
    m_folder->write(u"firma.txt"_s, "Tintoria Rossi\r\n");
    // Untouched, the editor closes on Esc; with text typed it stays open, on Esc and on the close
    // button alike. Visibility is the measure, which is why the form is really shown here.
    for (const bool digitata : {false, true}) {
        SCOPED_TRACE(digitata ? "typed" : "as read");
        FrmFirma f;
        f.show();
        f.Form_Activate();
        ASSERT_EQ(f.Text1->toPlainText(), u"Tintoria Rossi\n"_s);
        f.Text1->setFocus();
        if (digitata)
            QTest::keyClicks(f.Text1, u"Ufficio"_s);
        // Taken after the typing, so that the same comparison holds in both rounds: neither Esc
        // nor the close button may alter the box.
        const QString scritta = f.Text1->toPlainText();
        QTest::keyClick(f.Text1, Qt::Key_Escape);
        EXPECT_EQ(f.isVisible(), digitata);
        if (digitata) {
            chiudiFinestra(&f);
            EXPECT_TRUE(f.isVisible());
        }
        EXPECT_EQ(f.Text1->toPlainText(), scritta);
    }
    EXPECT_EQ(m_folder->read(u"firma.txt"_s), QByteArray("Tintoria Rossi\r\n"));
}

// A signature file that stands but cannot be read is said, and the editor
// does not offer its empty box for saving over it.
TEST_P(FrmPostaTest, SignatureThatCannotBeReadIsNotSavedOver)
{
    // A file whose every read fails: the process's memory at address 0.
    if (!QFileInfo(u"/proc/self/mem"_s).isFile())
        GTEST_SKIP() << "no /proc/self/mem";
    ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, m_folder->file(u"firma.txt"_s)));
    FrmFirma f;
    f.Form_Activate();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Impossibile leggere la firma"_s)) << prompt.lastMessage().toStdString();
    EXPECT_FALSE(f.cmdsalva->isEnabled());
    EXPECT_TRUE(f.Text1->isReadOnly());
    // Called directly, because a click on a disabled button would never reach the handler: the
    // handler must refuse by itself too.
    EXPECT_FALSE(f.cmdsalva_Click());
    // Still a link means that nothing was saved: a save that renames a new file over the old one
    // would have left a regular file here.
    EXPECT_TRUE(QFileInfo(m_folder->file(u"firma.txt"_s)).isSymLink());
}

TEST_P(FrmPostaTest, SignatureThatCannotBeWrittenKeepsTheFormOpen)
{
    // A folder where the file should be: the rename over it fails.
    ASSERT_TRUE(QDir(m_folder->path()).mkpath(u"firma.txt/dentro"_s));
    // Opening over the folder brings no prompt of its own: the single message counted below is the
    // one for the failed save.
    FrmFirma f;
    f.Form_Activate();
    f.Text1->setPlainText(u"firma"_s);
    EXPECT_FALSE(f.cmdsalva_Click());
    f.Form_Activate(); // back from the message box: the typed text stays
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore nel salvataggio della firma."_s));
    EXPECT_EQ(f.Text1->toPlainText(), u"firma"_s);
}

// A character the file's code page cannot hold would be saved as "?" and
// the signature told saved: it is refused, and the text stays as typed.
TEST_P(FrmPostaTest, SignatureWithACharacterTheFileCannotHoldIsNotSaved)
{
    m_folder->write(u"firma.txt"_s, "Tintoria Rossi\r\n");
    // The arrow is one UTF-16 unit in a QString, the emoji is two. The message has to quote both
    // units together, or it would show half a character.
    const struct {
        QString testo;
        QString messaggio;
    } casi[] = {
        {u"Qualità → Rossi"_s, u"La firma non è stata salvata: il carattere \"→\" non si può scrivere nel file."_s},
        {u"Saluti 😀"_s, u"La firma non è stata salvata: il carattere \"😀\" non si può scrivere nel file."_s},
    };
    for (const auto &c : casi) {
        // The prompt service outlives the round, and the whole list is compared below, so the
        // first round's message must go first.
        prompt.shown.clear();
        FrmFirma f;
        f.Form_Activate();
        f.Text1->setPlainText(c.testo);
        EXPECT_FALSE(f.cmdsalva_Click());
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.messages(), QStringList{c.messaggio});
        EXPECT_EQ(f.Text1->toPlainText(), c.testo);
        EXPECT_EQ(m_folder->read(u"firma.txt"_s), QByteArray("Tintoria Rossi\r\n"));
    }
}

TEST_P(FrmPostaTest, TestFormAppendsTheSignatureOnceAndReportsTheOutcome)
{
    TZ_RICHIEDI_SMTP_PEER();
    SmtpPeer peer;
    QString errore;
    ASSERT_TRUE(peer.avvia({}, &errore)) << errore.toStdString();
    m_folder->write(u"firma.txt"_s, "--\r\nUfficio Qualit\xe0\r\n");
    // Both files are written before the form is built: the server field is already filled from
    // tarno.ml when it is checked, ahead of any activation.
    m_folder->write(u"tarno.ml"_s, "[Ml]\r\nServer=" + peer.hostSmtp().toLatin1() + "\r\nIndirizzo=qualita@tintoria.test\r\n");

    FrmTestSendMail f;
    EXPECT_EQ(f.windowTitle(), u"Test Send Mail"_s);
    EXPECT_EQ(f.ctl->txtServer->text(), peer.hostSmtp());
    f.Form_Activate();
    f.Form_Activate(); // back from a message box: no second copy
    EXPECT_EQ(f.ctl->txtMsg->toPlainText(), u"--\nUfficio Qualità\n"_s);

    f.ctl->txtTo->setText(u"cliente@esempio.test"_s);
    f.ctl->txtSubject->setText(u"Prova"_s);
    // One spy serves both sends. wait() only counts a signal that arrives while it waits, so the
    // outcome has to come through the event loop after the click has returned, and the second wait
    // is not satisfied by the first send's signal.
    QSignalSpy fine(f.ctl, &mail::ControlliMail::spedizioneTerminata);
    QTest::mouseClick(f.ctl->cmdSend, Qt::LeftButton);
    ASSERT_TRUE(fine.wait(30000));
    EXPECT_EQ(prompt.lastMessage(), u"Spedizione eseguita correttamente!"_s);
    ASSERT_EQ(peer.ricevuti(), 1);
    // The body's line ends are brought to "\n" before comparing. One copy of the signature shows
    // that the second activation added nothing to what was sent.
    EXPECT_EQ(QString(peer.messaggio(1)[u"body"].toString()).replace(u"\r\n"_s, u"\n"_s), u"--\nUfficio Qualità\n"_s);

    // The second send goes to a port where nobody listens. It must leave the form ready for
    // another try, with the button enabled and the recipient kept, and the peer's count stays at
    // 1.
    f.ctl->txtServer->setText(u"127.0.0.1:%1"_s.arg(portaSmtpChiusa()));
    QTest::mouseClick(f.ctl->cmdSend, Qt::LeftButton);
    ASSERT_TRUE(fine.wait(30000));
    EXPECT_TRUE(prompt.lastMessage().startsWith(u"Errore di spedizione: \r\nImpossibile connettersi al server 127.0.0.1:"_s))
        << prompt.lastMessage().toStdString();
    EXPECT_TRUE(f.ctl->cmdSend->isEnabled());
    EXPECT_EQ(f.ctl->txtTo->text(), u"cliente@esempio.test"_s);
    EXPECT_EQ(peer.ricevuti(), 1);

    QTest::mouseClick(f.cmdExit, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// The test form signs its message when it opens, once: coming back from the
// file dialog or a send's message box leaves the message as the user left
// it, text typed after the signature or the signature taken away.
TEST_P(FrmPostaTest, TestFormSignsItsMessageOnceWhateverWasTypedSince)
{
    m_folder->write(u"firma.txt"_s, "--\r\nTintoria Rossi\r\n");
    const QString firma = u"--\nTintoria Rossi\n"_s;
    // Signature followed by text, text before the signature, and an empty message. A form that
    // only looked at whether the message ends with the signature would sign the first again, and
    // one that searched for it anywhere would still sign the empty one.
    for (const QString &digitato : {firma + u"Prova"_s, u"Prova\n"_s + firma, QString()}) {
        FrmTestSendMail f;
        f.Form_Activate();
        EXPECT_EQ(f.ctl->txtMsg->toPlainText(), firma);
        f.ctl->txtMsg->setPlainText(digitato);
        f.Form_Activate();
        EXPECT_EQ(f.ctl->txtMsg->toPlainText(), digitato);
    }
}

TEST_P(FrmPostaTest, MonitorTakesItsIntervalAtActivation)
{
    // One form goes through all the values below, so the rows depend on their order. Until the
    // first activation the firm's label still reads "Label2".
    VerVelocita f;
    EXPECT_EQ(f.windowTitle(), u"Verifica disposizioni chiuse"_s);
    EXPECT_EQ(f.nomeditta->text(), u"Label2"_s);
    EXPECT_FALSE(f.cmdSendListDif->isEnabled());
    EXPECT_TRUE(f.ctl->cmdSend->isHidden());
    EXPECT_EQ(f.ctl->txtSubject->text(), u"Trasmissione documenti Controllo Qualità"_s);
    // The same bad value is reported once: the second "66" leaves the count at 1, while "-3"
    // raises it to 2. A bad value, an empty one and 0 all stop the timer, the last two without a
    // prompt. In "2,5" the number ends at the comma, giving 2000 ms. For inactive rows ms is not
    // checked.
    struct Caso {
        const char *valore;
        bool attivo;
        int ms;
        int messaggi; // prompts shown so far
    } casi[] = {
        {"30", true, 30000, 0}, {"2.5", true, 2500, 0}, {"2,5", true, 2000, 0}, {"0", false, 0, 0},
        {"", false, 0, 0},     {"66", false, 0, 1},     {"66", false, 0, 1},    {"-3", false, 0, 2},
        {"10", true, 10000, 2},
    };
    ScriviIni(pathZeriradIni(), u"Controllo"_s, u"Ditta"_s, u"Tintoria Rossi"_s);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valore);
        // The file is rewritten before each activation, which must read it anew; the running timer
        // takes the new interval at that point.
        ScriviIni(pathZeriradIni(), u"Controllo"_s, u"Intervallo"_s, QString::fromLatin1(c.valore));
        f.Form_Activate();
        EXPECT_EQ(f.nomeditta->text(), u"Tintoria Rossi"_s);
        EXPECT_EQ(f.Timer1->isActive(), c.attivo);
        if (c.attivo) {
            EXPECT_EQ(f.Timer1->interval(), c.ms);
        }
        EXPECT_EQ(prompt.messages().size(), c.messaggi);
    }
    EXPECT_TRUE(prompt.messages()[0].startsWith(u"Intervallo di controllo non valido: 66 secondi"_s));
}

TEST_P(FrmPostaTest, MonitorSendsWithoutMessageBoxesAndReportsInStato)
{
    // An open work order at price 0.10 with 1000 m in 7200 s: past the 3600 s an open one needs,
    // and at 6.67 m/min below the 10 that price asks for, so the check finds it slow.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_PREZZO, KQ01_CLIENTE) "
                          "VALUES ('2600001', 'A', 0.1, '101')"_s,
                          {}, conn()));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI, KQ02_TEMPO_LAV) "
                          "VALUES ('2600001', 1, 1000, 7200)"_s,
                          {}, conn()));
    ScriviIni(pathZeriradIni(), u"Controllo"_s, u"Indirizzi"_s, u"capo@tintoria.test"_s);
    ScriviIni(pathZeriradIni(), u"Controllo"_s, u"Intervallo"_s, u"30"_s);
    auto t = std::make_shared<TrasportoFinto>();
    t->fallisci = u"Il server non risponde"_s;
    t->classe = mail::ClasseErrore::Transitorio;
    // The transport holds the send until via.release(), which gives the test time to look at the
    // form while the warning is under way.
    t->trattieni = true;
    VerVelocita f;
    f.Form_Activate();
    ASSERT_TRUE(f.Timer1->isActive());
    f.cliente.componente().setTrasporto(t);
    f.ctl->txtFrom->setText(u"qualita@tintoria.test"_s);
    f.ctl->txtServer->setText(u"127.0.0.1:1"_s);
    QSignalSpy fine(&f.controllo.segnalazione(), &SegnalazioneMail::conclusa);
    QTest::mouseClick(f.Controlla, Qt::LeftButton);
    // No tick while the warning is on its way, not even after an activation.
    EXPECT_FALSE(f.Timer1->isActive());
    f.Form_Activate();
    EXPECT_FALSE(f.Timer1->isActive());
    t->via.release();
    ASSERT_TRUE(fine.wait(30000));
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 30000);
    EXPECT_TRUE(prompt.messages().isEmpty());
    ASSERT_GE(f.ctl->lstStatus->count(), 1);
    EXPECT_EQ(f.ctl->lstStatus->item(f.ctl->lstStatus->count() - 1)->text(),
              SegnalazioneMail::testoRinvio(u"2600001"_s, u"Il server non risponde"_s));
    // The recipients the check worked out appear in the form, while the sender typed there is left
    // alone.
    EXPECT_EQ(f.ctl->txtTo->text(), u"capo@tintoria.test"_s);
    EXPECT_EQ(f.ctl->txtFrom->text(), u"qualita@tintoria.test"_s);
    // A transient failure leaves the work order unmarked, so that a later check tries it again.
    EXPECT_EQ(NullInTesto(Ritorno(u"SELECT KQ01_C1 AS Ritorno FROM KQ01_SCHEDE"_s, {}, conn())), QString());
}

TEST_P(FrmPostaTest, VerificationTimerStaysStoppedWhileItsSendRuns)
{
    ScriviIni(pathZeriradIni(), u"PELV"_s, u"Cliente"_s, u"101"_s);
    ScriviIni(pathZeriradIni(), u"PELV"_s, u"Destina"_s, u"verifica@tintoria.test"_s);
    // A closed work order of the configured customer, with 1000 in KQ01_MT_CARICO against a single
    // piece of 10: one that the verification mails.
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_STATO, KQ01_CLIENTE, KQ01_MT_CARICO, "
                          "KQ01_D_VISITATA) VALUES ('2600001', 'C', '101', 1000, ?)"_s,
                          {QDateTime(QDate(2026, 3, 2), QTime(0, 0))}, conn()));
    ASSERT_TRUE(EseguiSql(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_MT_LORDI) "
                          "VALUES ('2600001', 1, 10)"_s,
                          {}, conn()));
    auto t = std::make_shared<TrasportoFinto>();
    t->trattieni = true;
    FrmMailVerifica f;
    EXPECT_EQ(f.Timer1->interval(), 10);
    EXPECT_TRUE(f.Timer1->isActive());
    // The timer is active from construction, but a QTimer fires only from the event loop, and
    // nothing runs it before the direct call below. The transport and fields are thus in place
    // before the first tick.
    f.cliente.componente().setTrasporto(t);
    f.ctl->txtFrom->setText(u"qualita@tintoria.test"_s);
    f.ctl->txtServer->setText(u"127.0.0.1:1"_s);
    QSignalSpy fine(&f.verifica.segnalazione(), &SegnalazioneMail::conclusa);
    f.Timer1_Timer();
    EXPECT_TRUE(f.verifica.segnalazione().inCorso());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.ListMail->count(), 1);
    // 50 ms would be room for about five ticks of 10 ms; the list staying at one entry shows that
    // none ran.
    QTest::qWait(50); // no tick while the send is held
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.ListMail->count(), 1);
    t->via.release();
    ASSERT_TRUE(fine.wait(30000));
    EXPECT_TRUE(f.Timer1->isActive());
    // Unlike the monitor, this form reports its outcome in a message box.
    EXPECT_EQ(prompt.lastMessage(), u"Spedizione eseguita correttamente!"_s);
    // The accepted send has put a date in KQ01_FINE, the mark that keeps the restarted timer from
    // mailing this work order again.
    EXPECT_FALSE(NullInData(Ritorno(u"SELECT KQ01_FINE AS Ritorno FROM KQ01_SCHEDE"_s, {}, conn())).isNull());
    EXPECT_EQ(t->invii, 1);
    QTest::qWait(50); // ticks again, and the marked work order is not mailed again
    EXPECT_EQ(t->invii, 1);
    EXPECT_EQ(f.ListMail->count(), 1);
}

// TEST_P bodies run only for a suite that is instantiated; without this line none of the tests
// above would be executed.
TZ_INSTANTIATE_DB_TEST(FrmPostaTest);

} // namespace
} // namespace tz::test
