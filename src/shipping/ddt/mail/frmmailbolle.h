#pragma once
// The mailing form of a delivery note (the logic is MailBolle). The
// delivery-note form opens it with mostraMailBolle() after a print.
//
// Above the mail tabs: "Bolla:", "Anno:", "Cliente:" with the customer's
// name, and the banner "INVIO DDT VIA MAIL" once the note is loaded. The
// tabs are the mail client's ("Dati Principali Spedizione Mail", "Dati
// Aggiuntivi Spedizione Mail", "Log Operazioni Effettuate"); "Invia mail"
// sends, "Altri allegati" adds a file.
//
// The note is loaded when the form is first shown, not at every activation:
// coming back from a message box or the file dialog keeps what the user
// typed. While a send runs the window keeps working and "Invia mail" stays
// disabled; a failure leaves every field as it was.
#include "shipping/ddt/mail/mailbolle.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tz {

namespace mail {
class ControlliMail;
}

class FrmMailBolle : public QDialog {
    Q_OBJECT
public:
    explicit FrmMailBolle(QWidget *parent = nullptr);
    ~FrmMailBolle() override;

    // What the delivery-note form hands over before showing the form: the
    // note's PDF into the attachments, its number and year.
    void imposta(const QString &pdfNota, const QString &numero, const QString &anno);

    // Runs what the first activation runs (tests call it without a window
    // manager); false when the form closed.
    bool Form_Activate();
    void cmdSendListDif_Click();

    QLineEdit *txtCampo[8] = {};
    QLabel *lbldescliWiz = nullptr;
    QLabel *lblATTENDERE = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QPushButton *cmdSendListDif = nullptr;
    QPushButton *cmdMostraPKL = nullptr;
    mail::ControlliMail *ctl = nullptr;

    ddt::MailBolle mail;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostraCliente();
    void abilitaInvio();

    bool m_attivata = false;
};

// Shows the mailing of a note modally over `parent`.
void mostraMailBolle(QWidget *parent, const QString &pdfNota, const QString &numero, const QString &anno);

} // namespace tz
