// The mail client's controls, offscreen, with a transport that records.
#include "platform/mail/clientemail.h"
#include "platform/mail/controllimail.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::mail;

namespace {

// Stands in for a real connection: it keeps the bytes it is handed, reports one status line and
// full progress, then succeeds or fails as fallisci says. Both reports come before the outcome, so
// a failing send also leaves "250 2.0.0 OK" as its status.
class MailControlliTrasporto : public Trasporto {
public:
    bool invia(const Server &, const QString &, const QStringList &, const QByteArray &dati, EventiTrasporto &ev,
               QString *errore) override
    {
        // The parameter hides the member of the same name, hence this->. A second send overwrites
        // the first.
        this->dati = dati;
        ev.stato(QStringLiteral("250 2.0.0 OK"));
        ev.progresso(100);
        if (!fallisci.isEmpty())
            *errore = fallisci;
        return fallisci.isEmpty();
    }
    // Empty means success. Any text makes the send fail and is also the error handed back.
    QString fallisci;
    QByteArray dati;
};

class MailControlliTest : public testing::Test {
protected:
    // The profile must be written before CaricaImpostazioniMail, and that call comes before the
    // controls are built: the tests expect the server and address in the text boxes with no
    // further loading.
    void SetUp() override
    {
        ProfileFile::write(m_folder.file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Server"),
                           QStringLiteral("smtp.tintoria.test"));
        ProfileFile::write(m_folder.file(QStringLiteral("tarno.ml")), QStringLiteral("Ml"), QStringLiteral("Indirizzo"),
                           QStringLiteral("qualita@tintoria.test"));
        m_cliente.componente().setTrasporto(m_trasporto);
        m_cliente.CaricaImpostazioniMail();
        m_controlli = std::make_unique<ControlliMail>(m_cliente, &m_finestra);
    }

    test::ScratchFolder m_folder;
    ScriptedPromptService m_prompt;
    // Shared with the component, so a test can still read dati or set fallisci after handing it
    // over.
    std::shared_ptr<MailControlliTrasporto> m_trasporto = std::make_shared<MailControlliTrasporto>();
    ClienteMail m_cliente;
    QWidget m_finestra;
    // Declared last so that it is destroyed first, while the client and the window it was built on
    // still exist.
    std::unique_ptr<ControlliMail> m_controlli;
};

TEST_F(MailControlliTest, OptionRules)
{
    ControlliMail &c = *m_controlli;
    EXPECT_EQ(c.txtServer->text(), QStringLiteral("smtp.tintoria.test"));
    EXPECT_EQ(c.txtUserName->text(), QStringLiteral("qualita@tintoria.test"));
    EXPECT_TRUE(c.optEncodeType[0]->isChecked());
    // The fixture does not show the window, so isVisible() would be false for every control.
    // isHidden() tells which ones were hidden on purpose.
    EXPECT_TRUE(c.txtPopServer->isHidden());
    EXPECT_TRUE(c.txtUserName->isHidden());
    EXPECT_EQ(c.altezzaOpzioni(), 2475);
    EXPECT_EQ(c.txtPassword->echoMode(), QLineEdit::Password);
    // Every character of the password shows as "*".
    c.txtPassword->setText(QStringLiteral("segreta"));
    EXPECT_EQ(c.txtPassword->displayText(), QStringLiteral("*******"));

    c.ckHtml->setChecked(true);
    c.ckReceipt->setChecked(true);
    c.ckLogin->setChecked(true);
    EXPECT_FALSE(c.txtUserName->isHidden());
    // Showing the login fields adds 1080 to the frame: 2475 becomes 3555.
    EXPECT_EQ(c.altezzaOpzioni(), 3555);
    c.optEncodeType[1]->setChecked(true);
    // The casts give the list one element type, which the compiler can't deduce from mixed widget
    // pointers.
    for (QWidget *w : {static_cast<QWidget *>(c.ckHtml), static_cast<QWidget *>(c.ckReceipt),
                       static_cast<QWidget *>(c.ckLogin), static_cast<QWidget *>(c.cboPriority)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The second encoding clears the ticks as well as disabling the boxes. With Login cleared, the
    // frame falls back from 3555 to 2475.
    EXPECT_FALSE(c.ckHtml->isChecked() || c.ckReceipt->isChecked() || c.ckLogin->isChecked());
    EXPECT_EQ(c.altezzaOpzioni(), 2475);
    c.optEncodeType[0]->setChecked(true);
    EXPECT_TRUE(c.ckHtml->isEnabled() && c.cboPriority->isEnabled());
    // Going back to the first encoding enables the boxes again but does not restore their ticks.
    EXPECT_FALSE(c.ckHtml->isChecked());

    // POP login shows its server; unticking Login keeps the taller frame.
    c.ckPopLogin->setChecked(true);
    c.ckLogin->setChecked(true);
    c.ckLogin->setChecked(false);
    EXPECT_FALSE(c.txtPopServer->isHidden());
    EXPECT_FALSE(c.lblPopServer->isHidden());
    EXPECT_EQ(c.altezzaOpzioni(), 3555);

    // Only the arrow keys move the priority.
    QTest::keyClick(c.cboPriority, Qt::Key_L);
    // A Qt combo box normally jumps to an entry that matches a typed letter, so the index has to
    // stay at 0 here.
    EXPECT_EQ(c.cboPriority->currentIndex(), 0);
    QTest::keyClick(c.cboPriority, Qt::Key_Down);
    EXPECT_EQ(c.cboPriority->currentIndex(), 1);
    // Carries the controls' values into the client's fields: index 1 arrives as priority 1.
    c.aCampi();
    EXPECT_EQ(m_cliente.campi.priority, 1);
}

TEST_F(MailControlliTest, SendShowsProgressStatusAndOutcome)
{
    ControlliMail &c = *m_controlli;
    c.txtTo->setText(QStringLiteral("cliente@esempio.test"));
    c.txtMsg->setPlainText(QStringLiteral("riga 1\nriga 2"));
    // Created before the click, so the end of the send can't be missed.
    QSignalSpy fine(&c, &ControlliMail::spedizioneTerminata);
    QTest::mouseClick(c.cmdSend, Qt::LeftButton);
    // Has to be checked before wait() runs the event loop, because the button is enabled again
    // once the send ends.
    EXPECT_FALSE(c.cmdSend->isEnabled());
    ASSERT_TRUE(fine.wait(5000));
    EXPECT_TRUE(fine[0][0].toBool());
    EXPECT_TRUE(c.cmdSend->isEnabled());
    EXPECT_EQ(m_prompt.lastMessage(), QStringLiteral("Spedizione eseguita correttamente!"));
    // The transport reported 100, yet the label is blank once the send is over.
    EXPECT_EQ(c.lblProgress->text(), QString());
    ASSERT_GE(c.lstStatus->count(), 1);
    EXPECT_EQ(c.lstStatus->item(c.lstStatus->count() - 1)->text(), QStringLiteral("250 2.0.0 OK"));
    EXPECT_TRUE(c.lstStatus->selectedItems().isEmpty());
    // The text box separates lines with LF alone; the message must carry CR LF.
    EXPECT_TRUE(m_trasporto->dati.contains("riga 1\r\nriga 2"));

    m_trasporto->fallisci = QStringLiteral("Accesso rifiutato dal server smtp.tintoria.test: 535 5.7.8");
    c.txtSubject->setText(QStringLiteral("Qualità"));
    QTest::mouseClick(c.cmdSend, Qt::LeftButton);
    // The spy still holds the first send, so wait() returns on a new signal and fine[0] would be
    // the old result. The second outcome is read from the prompt instead.
    ASSERT_TRUE(fine.wait(5000));
    EXPECT_EQ(m_prompt.lastMessage(), QStringLiteral("Errore di spedizione: \r\n") + m_trasporto->fallisci);
    EXPECT_TRUE(c.cmdSend->isEnabled());
    // A failed send keeps what the user typed, so it can be tried again.
    EXPECT_EQ(c.txtSubject->text(), QStringLiteral("Qualità"));
    EXPECT_EQ(c.txtTo->text(), QStringLiteral("cliente@esempio.test"));
}

TEST_F(MailControlliTest, BrowseAppendsAndResetReloads)
{
    ControlliMail &c = *m_controlli;
    m_prompt.chooseFile(QStringLiteral("/tmp/uno.pdf"));
    c.cmdBrowse_Click();
    m_prompt.chooseFile(QStringLiteral("/tmp/due.pdf"));
    c.cmdBrowse_Click();
    // Each chooseFile answer serves one Browse; this third call finds none left.
    c.cmdBrowse_Click(); // cancelled: nothing changes
    EXPECT_EQ(c.txtAttach->text(), QStringLiteral("/tmp/uno.pdf;/tmp/due.pdf"));
    // Three files of one folder at once: each full path behind a ";".
    m_prompt.chooseFiles({QStringLiteral("/tmp/d/a.pdf"), QStringLiteral("/tmp/d/b.jpg"), QStringLiteral("/tmp/d/c.htm")});
    c.cmdBrowse_Click();
    EXPECT_EQ(c.txtAttach->text(), QStringLiteral("/tmp/uno.pdf;/tmp/due.pdf;/tmp/d/a.pdf;/tmp/d/b.jpg;/tmp/d/c.htm"));
    EXPECT_EQ(m_prompt.shown.last().title, QStringLiteral("Select File Attachment(s)"));

    // The folder now holds a firma.txt with text, and the message box must still be empty after
    // the reset.
    m_folder.write(QStringLiteral("firma.txt"), "Firma\r\n");
    c.txtSubject->setText(QStringLiteral("x"));
    c.txtMsg->setPlainText(QStringLiteral("testo"));
    c.txtServer->setText(QStringLiteral("altro"));
    // The switches are no text boxes: the reset keeps them as chosen.
    c.ckHtml->setChecked(true);
    c.ckReceipt->setChecked(true);
    c.ckPopLogin->setChecked(true);
    c.cboPriority->setCurrentIndex(1);
    c.cmdReset_Click();
    EXPECT_EQ(c.txtSubject->text(), QString());
    EXPECT_EQ(c.txtMsg->toPlainText(), QString());
    EXPECT_EQ(c.txtAttach->text(), QString());
    // The unsaved "altro" gives way to the server in the profile, while subject, text and
    // attachments end up empty.
    EXPECT_EQ(c.txtServer->text(), QStringLiteral("smtp.tintoria.test"));
    EXPECT_TRUE(c.ckHtml->isChecked());
    EXPECT_TRUE(c.ckReceipt->isChecked());
    EXPECT_TRUE(c.ckPopLogin->isChecked());
    EXPECT_EQ(c.cboPriority->currentIndex(), 1);
}

} // namespace
