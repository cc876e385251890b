#pragma once
// The controls of the mail client, the same in every mailing form, bound to
// a ClienteMail. A form makes one ControlliMail and places its three pages
// where it wants them (one window, or the tabs "Dati Principali Spedizione
// Mail", "Dati Aggiuntivi Spedizione Mail", "Log Operazioni Effettuate").
//
// The controls carry the names and captions of the mail fields (txtServer,
// "SMTP Server", ...). Their behaviour:
// - "UUEncode" unticks "Html", "Receipt" and "Login" and disables them and
//   the priority list; "MIME" enables them again, unticked.
// - The priority list ("Normal", "High", "Low") moves only with the arrow
//   keys or the mouse; typed characters are ignored.
// - "Login" or "POP Login" ticked shows the user name and password rows
//   (the options frame at its taller height); "POP Login" also shows the
//   POP3 server.
// - "Spedisce" hands the fields to the client and runs the send action; the
//   button stays disabled, with the busy pointer, until the send is over,
//   while the window keeps working. Progress shows as "42% complete", each
//   status line is added at the end of "Stato" and scrolled to; the outcome
//   is a message box: "Errore di spedizione: " and the reason, or
//   "Spedizione eseguita correttamente!".
#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tz::mail {

class ClienteMail;

class ControlliMail : public QObject {
    Q_OBJECT
public:
    // Heights of the options frame, in twips.
    static constexpr int AltezzaOpzioni = 2475;
    static constexpr int AltezzaOpzioniLogin = 3555;

    ControlliMail(ClienteMail &cliente, QWidget *parent);
    ~ControlliMail() override;

    // The send action of "Spedisce" (the client's own send unless the form
    // sets another, e.g. one that also tracks its attachments).
    std::function<void()> azioneInvio;
    // Off for a form nobody watches: the outcome shows in the status lines
    // and the progress text only, with no message box.
    bool messaggiEsito = true;

    QWidget *paginaPrincipale() const { return m_principale; }
    QWidget *paginaAggiuntiva() const { return m_aggiuntiva; }
    QWidget *paginaStato() const { return m_stato; }

    // Fields of the client into the controls, and back.
    void daCampi();
    void aCampi();
    int altezzaOpzioni() const;
    bool invioInCorso() const { return m_inCorso; }

    // The handlers, for the form's other entry points.
    void cmdSend_Click();
    // Runs a send action the way "Spedisce" runs its own (the form's other
    // send buttons): fields handed over, button disabled until the send is
    // over, the controls refreshed with what the action changed.
    void avvia(const std::function<void()> &azione);
    void cmdReset_Click();
    void cmdBrowse_Click();

    QLineEdit *txtServer, *txtPopServer, *txtFromName, *txtFrom, *txtToName, *txtTo, *txtCc, *txtCcName, *txtBcc,
        *txtSubject, *txtAttach, *txtUserName, *txtPassword;
    QPlainTextEdit *txtMsg;
    QListWidget *lstStatus;
    QLabel *lblProgress, *lblPopServer, *lblUserName, *lblPassword, *lblSubject;
    QGroupBox *fraOptions;
    QRadioButton *optEncodeType[2];
    QCheckBox *ckLogin, *ckHtml, *ckReceipt, *ckPopLogin;
    QComboBox *cboPriority;
    QPushButton *cmdSend, *cmdReset, *cmdBrowse;

signals:
    // The send is over and the controls show its outcome.
    void spedizioneTerminata(bool riuscita);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void applicaCodifica();
    void applicaLogin();
    void fine();

    ClienteMail &m_cliente;
    QWidget *m_principale, *m_aggiuntiva, *m_stato;
    bool m_inCorso = false;
    bool m_cursore = false;
};

} // namespace tz::mail
