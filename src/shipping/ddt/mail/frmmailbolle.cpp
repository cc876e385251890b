/*
 * Builds the dialog that mails a delivery note and passes data between its widgets and the
 * MailBolle logic it owns. mostraMailBolle() runs the constructor, imposta() and exec() in that
 * order; the first show event then queues Form_Activate(), which loads the note or closes the
 * dialog. Once the form is built, code that changes the mail fields calls ctl->aCampi() before and
 * ctl->daCampi() after. abilitaInvio() settles the send button when the recipients change or a
 * send ends.
 */
#include "shipping/ddt/mail/frmmailbolle.h"

#include "platform/mail/controllimail.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

FrmMailBolle::FrmMailBolle(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmMailBolle"_s);
    setWindowTitle(u"Verifica disposizioni chiuse"_s);

    lblATTENDERE = new QLabel(u"INVIO DDT VIA MAIL"_s, this);
    lblATTENDERE->setObjectName(u"lblATTENDERE"_s);
    lblATTENDERE->setAlignment(Qt::AlignCenter);
    QFont grande = lblATTENDERE->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    lblATTENDERE->setFont(grande);
    lblATTENDERE->setVisible(false);

    // Slots 2 to 5 stay null, so code that walks txtCampo must test each pointer.
    for (int i : {0, 1, 6, 7}) {
        txtCampo[i] = new QLineEdit(this);
        txtCampo[i]->setObjectName(u"txtCampo%1"_s.arg(i));
        txtCampo[i]->setReadOnly(true);
    }
    // The carrier is kept for the look-ups only.
    txtCampo[7]->setVisible(false);
    lbldescliWiz = new QLabel(u"-"_s, this);
    lbldescliWiz->setObjectName(u"lbldescliWiz0"_s);
    auto *testa = new QGridLayout;
    testa->addWidget(new QLabel(u"Bolla:"_s, this), 0, 0);
    testa->addWidget(txtCampo[0], 0, 1);
    testa->addWidget(new QLabel(u"Anno:"_s, this), 0, 2);
    testa->addWidget(txtCampo[6], 0, 3);
    testa->addWidget(new QLabel(u"Cliente:"_s, this), 1, 0);
    testa->addWidget(txtCampo[1], 1, 1);
    testa->addWidget(lbldescliWiz, 1, 2, 1, 2);

    ctl = new mail::ControlliMail(mail.cliente(), this);
    // This form sends with "Invia mail" only.
    ctl->cmdSend->setVisible(false);
    ctl->cmdReset->setVisible(false);
    ctl->cmdBrowse->setText(u"Altri allegati"_s);
    ctl->lblSubject->setText(u"Oggetto della mail"_s);
    ctl->lblProgress->setText(QString());
    cmdSendListDif = new QPushButton(u"Invia mail"_s, ctl->paginaPrincipale());
    cmdSendListDif->setObjectName(u"cmdSendListDif"_s);
    // Push buttons in a dialog are auto-default: without this, Enter in a text box could send the
    // mail.
    cmdSendListDif->setAutoDefault(false);
    cmdSendListDif->setEnabled(false);
    ctl->cmdSend->parentWidget()->layout()->addWidget(cmdSendListDif);
    cmdMostraPKL = new QPushButton(u"PackingList"_s, this);
    cmdMostraPKL->setObjectName(u"cmdMostraPKL"_s);
    cmdMostraPKL->setVisible(false);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    SSTab1->addTab(ctl->paginaPrincipale(), u"Dati Principali Spedizione Mail"_s);
    SSTab1->addTab(ctl->paginaAggiuntiva(), u"Dati Aggiuntivi Spedizione Mail"_s);
    SSTab1->addTab(ctl->paginaStato(), u"Log Operazioni Effettuate"_s);

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblATTENDERE);
    root->addLayout(testa);
    root->addWidget(SSTab1, 1);

    connect(cmdSendListDif, &QPushButton::clicked, this, &FrmMailBolle::cmdSendListDif_Click);
    connect(ctl->txtTo, &QLineEdit::textChanged, this, &FrmMailBolle::abilitaInvio);
    connect(ctl, &mail::ControlliMail::spedizioneTerminata, this, &FrmMailBolle::abilitaInvio);

    mail.apri();
    ctl->daCampi();
    resize(720, 640);
}

FrmMailBolle::~FrmMailBolle()
{
    // ctl was built on mail.cliente(). Members are destroyed before QObject deletes its children,
    // so left to its parent ctl would outlive the mail object.
    delete ctl;
    ctl = nullptr;
}

void FrmMailBolle::imposta(const QString &pdfNota, const QString &numero, const QString &anno)
{
    ctl->aCampi();
    mail.impostaNota(pdfNota, numero, anno);
    ctl->daCampi();
    txtCampo[0]->setText(numero);
    txtCampo[6]->setText(anno);
}

void FrmMailBolle::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_attivata)
        return;
    // After the window is up: closing it from here would come too early.
    QTimer::singleShot(0, this, [this] {
        // A second show before the timer fires, or a direct Form_Activate(), leaves a call queued;
        // this test drops it.
        if (!m_attivata)
            Form_Activate();
    });
}

bool FrmMailBolle::Form_Activate()
{
    // Set before the load: attiva() can open a message box, whose event loop could let a queued
    // call in.
    m_attivata = true;
    // The banner first, while the note is read (and behind a refusal of
    // it); a form with no note number closes at once, without it.
    if (!txtCampo[0]->text().trimmed().isEmpty()) {
        lblATTENDERE->setVisible(true);
        lblATTENDERE->repaint();
    }
    ctl->aCampi();
    const ddt::MailBolle::Attivazione a = mail.attiva();
    ctl->daCampi();
    // Chiudi covers a blank number, no packing list, a failed recipient read and an unreadable
    // zerirad.ini; only the blank number closes without a message.
    if (a == ddt::MailBolle::Attivazione::Chiudi) {
        reject();
        return false;
    }
    txtCampo[1]->setText(mail.dati().cliente);
    txtCampo[7]->setText(mail.dati().vettore);
    mostraCliente();
    abilitaInvio();
    return true;
}

void FrmMailBolle::mostraCliente()
{
    lbldescliWiz->setVisible(mail.etichettaClienteVisibile());
    lbldescliWiz->setText(mail.etichettaCliente());
}

void FrmMailBolle::abilitaInvio()
{
    // Blanks count as no recipient: three spaces trim to an empty text and the button stays
    // disabled.
    cmdSendListDif->setEnabled(!ctl->invioInCorso() && !ctl->txtTo->text().trimmed().isEmpty());
}

void FrmMailBolle::cmdSendListDif_Click()
{
    if (ctl->invioInCorso())
        return;
    cmdSendListDif->setEnabled(false);
    ctl->avvia([this] { mail.cmdSendListDif_Click(); });
    // The lambda drops the result, so the button follows invioInCorso(): after a missing
    // attachment stopped the send, it is enabled again.
    abilitaInvio();
}

void mostraMailBolle(QWidget *parent, const QString &pdfNota, const QString &numero, const QString &anno)
{
    FrmMailBolle f(parent);
    // Must come before exec(): the load started by the show reads the number, and a blank one
    // closes the dialog.
    f.imposta(pdfNota, numero, anno);
    f.exec();
}

} // namespace tz
