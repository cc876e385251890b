#pragma once
// The mail client every mailing form carries: the same fields, the same
// loading of the sender settings, the same send. A form shows `campi`,
// fills the recipients, subject, message and attachments, and calls
// cmdSend(); the outcome arrives through the component's signals
// (componente()), which the form turns into its message boxes, status list
// and progress text with SendMail's texts.
//
// Sender settings, file `tarno.ml` of the program folder, section [Ml]:
//   Server, Pop, Nome   SMTP host, POP3 host, sender name: used when not
//                       blank (the value as written, untrimmed)
//   Indirizzo           sender address and login user name, when not blank
//   Pwd                 login password, stored encrypted (segreto.h); a
//                       plain value of an older file is read as it is
//   ccn                 blind copies: always read, written by every send
// A missing file or key reads as empty: the fields keep what the component
// remembers of its last send, and password and blind copies are empty. A
// file that stands but cannot be read loads the same, is said in a status
// line, and refuses the send (SendFailed, a settings fault) until a load
// and the send read it again.
//
// The signature `firma.txt` (program folder, 8-bit text of the workstation)
// is appended to the message whole, with nothing in between.
#include "sendmail.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tz::mail {

// The fields of a mailing form, by their control names.
struct CampiMail {
    QString txtServer;
    QString txtPopServer;
    QString txtFromName;
    QString txtFrom;
    QString txtToName;
    QString txtTo;
    QString txtCc;
    QString txtCcName;
    QString txtBcc;
    QString txtSubject;
    QString txtMsg;
    QString txtAttach;
    QString txtUserName;
    QString txtPassword;
    int encoding = 0;  // 0 MIME, 1 UUEncode
    int priority = 3;  // 3 "Normal", 1 "High", 5 "Low"
    bool html = false;
    bool receipt = false;
    bool login = false;
    bool popLogin = false;
};

class ClienteMail : public QObject {
    Q_OBJECT
public:
    explicit ClienteMail(QObject *parent = nullptr);

    CampiMail campi;
    SendMail &componente() { return m_componente; }

    // Fills the settings fields from the component's remembered values and
    // from tarno.ml (the rules above). At opening and at reset.
    void CaricaImpostazioniMail();
    // Appends the signature to the message when firma.txt exists; one that
    // exists but cannot be read is said, and the message stays as it was.
    void AggiungiFirma();
    // Empties every text field.
    void ClearTextBoxesOnForm();
    // Empties the fields and loads the settings again; no signature.
    void reset();

    // The encoding switch: UUEncode unticks HTML, receipt and login (the form
    // disables them and the priority list); MIME leaves them as they are.
    void setEncoding(int encoding);
    // The priority list's position: 0 "Normal" (3), 1 "High" (1), 2 "Low" (5).
    static int prioritaDaPosizione(int posizione);
    static QStringList vociPriorita();

    // Sends the message the fields describe (returns at once; see
    // SendMail). Writes [Ml] ccn and, encrypted, Pwd first — each only when
    // it changed, and Pwd also when the file still holds it in clear; a write
    // that fails is said in a status line and the mail goes all the same.
    // `bloccoDuranteInvio()` is true until the component is idle again.
    void cmdSend();
    // Off for a form whose sends must not change the blind copies every
    // other mailing form offers next (an unattended monitor).
    bool scriviCcn = true;
    bool bloccoDuranteInvio() const { return m_componente.inCorso(); }

    // Full paths chosen in the file dialog, appended in order to the
    // attachment list, each after a ";" when the list is not empty.
    void aggiungiAllegati(const QStringList &percorsi);

    // What the next send takes as its settings (the server, login and
    // sender fields, and tarno.ml as it stands on the disk) as one value
    // that changes when any of them does: a monitor that met a fault of the
    // settings waits for it to change.
    QByteArray improntaImpostazioni() const;

    // The files of the program folder.
    static QString fileImpostazioni(); // tarno.ml
    static QString fileFirma();        // firma.txt
    // The signature, or empty when there is none (or it cannot be read).
    static QString firma();
    // The signature as read: empty when there is no firma.txt, nullopt with
    // `errore` when the file stands but cannot be read whole.
    static std::optional<QString> firmaLetta(QString *errore = nullptr);

signals:
    // When the send started by cmdSend() is over: `txtServer` has been
    // refreshed from the component.
    void spedizioneTerminata(bool riuscita);

private:
    SendMail m_componente;
    // Why the last load could not read tarno.ml; empty when it could.
    QString m_mlNonLetto;
};

} // namespace tz::mail
