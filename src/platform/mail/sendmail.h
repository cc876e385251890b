#pragma once
// The mail component: sends one message over SMTP and reports how it went.
//
// A form fills `messaggio` (sender, recipients, subject, text, attachments,
// options) and `server` (SMTP host, login, POP host) and calls Send(), which
// returns at once: the work runs on a thread of its own, so the window never
// waits on the network. While it runs, the component reports on the
// thread that owns it, through queued signals:
//   Status(text)          a line of the dialogue ("250 OK", "Connessione a ...")
//   Progress(percent)     how much of the message has been handed over
//   SendSuccesful()       the server took the message for every recipient
//   SendFailed(reason)    it did not: host down, login refused, a recipient
//                         refused, an attachment missing (named in the reason)
//   finito(ok)            after either of the two: the component is idle
// Exactly one of SendSuccesful and SendFailed follows each Send(). From
// SendFailed on, classeErrore() tells whether trying again later may go
// through (ClasseErrore below).
//
// The host is "name" or "name:port" (25 when none is given); "smtps://..."
// asks for TLS from the start. The connection is upgraded with STARTTLS
// whenever the server offers it, with the server's certificate checked; the
// login (when `login` is on) is made with the user name and password
// through whatever mechanism the server offers. A session that carries a
// password requires TLS: a server that offers none is refused before the
// login, unless `serverLocale` says the server is local. With `popLogin` on, a POP3
// login with the same user name and password precedes the SMTP session
// (servers that allow sending only to who just read their mailbox).
//
// The password is never written to a status line, a log or a message.
//
// Persistence: with it on, the SMTP host, POP3 host, sender address and
// name, user name, encoding and login switch read back the values of the
// component's last send (kept in the user's configuration folder), and each
// Send() remembers them.
#include "messaggio.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

namespace tz::mail {

// Whether a failed send may go through later. The verdict is the reply to
// the command that failed, never an earlier one: a server that refuses EHLO
// and takes HELO has refused nothing.
// - Transitorio: the message did not leave and nothing said it never will:
//   the server answered 4xx (busy, mailbox locked, greylisting), it could
//   not be reached, the connection broke or timed out whatever was said
//   before, the secure connection failed without a 5xx refusal (a
//   certificate not trusted), another send was under way.
//   A server that took the whole message and did not answer within the
//   inactivity time may have stored it: the reason then says "risposta non
//   ricevuta: il messaggio potrebbe essere già arrivato", since a later try
//   may deliver it twice.
//   A 5xx to EHLO that HELO then passes is none of these: HELO's reply
//   decides.
// - Impostazione: the mail settings are what failed, not the message: the
//   server refused the login (a 5xx to AUTH, "535" for a wrong or expired
//   password, or a login denied without a reply code), refused the secure
//   connection (a 5xx to STARTTLS) or the greeting (a 5xx to EHLO and
//   HELO), asks for a login the settings do not give ("530" to any
//   command), refused the sender or a recipient for want of the right login
//   (a 5.7.x reply to MAIL or RCPT, as "554 5.7.1 Relay access denied"),
//   offers no secure connection for a password that needs one, the
//   POP login was refused, or a server is not set at all.
//   Every message fails the same way until the settings (or the
//   mailbox) are mended, and then goes through: nothing about the message
//   is wrong.
// - Permanente: the server refused the message itself with any other 5xx
//   reply to MAIL, RCPT or DATA (a sender or a recipient unknown, the
//   message refused, a 5.7.x to DATA for its content), or the message cannot be made (an attachment missing, an
//   address that is not one): the same message fails again whatever the
//   settings.
enum class ClasseErrore { Transitorio, Impostazione, Permanente };

struct Server {
    QString smtp;          // "host", "host:port", or a URL "smtp://" / "smtps://"
    QString pop3;          // POP3 host, same forms
    bool login = false;    // SMTP login
    bool popLogin = false; // POP3 login before SMTP
    QString utente;
    QString password;
    QString fileCA;        // certificates to trust besides the system's (tests)
    // The server is on this machine or its own cable (tarno.ml [Ml]
    // ServerLocale=1): only then may a password go over a connection the
    // server does not encrypt.
    bool serverLocale = false;
    int secondiConnessione = 15; // giving up on a host that does not answer
    int secondiInattivita = 60;  // giving up on a server that stops answering
};

// What a transport reports while it works; called on the worker thread.
class EventiTrasporto {
public:
    virtual ~EventiTrasporto() = default;
    virtual void stato(const QString &riga) = 0;
    virtual void progresso(int percento) = 0;
    virtual bool annullato() const = 0;
    // The class of the failure about to be returned; a transport that does
    // not tell leaves it Permanente.
    virtual void classeErrore(ClasseErrore) {}
};

// The delivery of a composed message. Runs on the worker thread.
class Trasporto {
public:
    virtual ~Trasporto() = default;
    // True when the server took the message for every envelope recipient;
    // otherwise false with the reason in `errore`.
    virtual bool invia(const Server &server, const QString &mittente, const QStringList &busta,
                       const QByteArray &dati, EventiTrasporto &eventi, QString *errore) = 0;
};

// The SMTP transport (libcurl).
std::shared_ptr<Trasporto> trasportoSmtp();

class SendMail : public QObject {
    Q_OBJECT
public:
    explicit SendMail(QObject *parent = nullptr);
    // Waits for a send under way after asking it to stop.
    ~SendMail() override;

    Messaggio messaggio;
    Server server;

    void setPersistentSettings(bool on);
    bool persistentSettings() const { return m_persistente; }

    // Starts the send of `messaggio` through `server`; see above.
    void Send();
    // A send its caller will not start (its settings could not be read):
    // SendFailed with `motivo` and finito(false) follow, as for a send that
    // failed, with classeErrore() `classe`. Nothing is remembered or sent.
    void rifiuta(const QString &motivo, ClasseErrore classe);
    bool inCorso() const { return m_thread != nullptr; }

    // The transport used by the next sends (the SMTP one unless a test sets
    // another); nullptr restores it.
    void setTrasporto(std::shared_ptr<Trasporto> t);

    // The class and the reason of the last failure: set before SendFailed is
    // emitted, kept until the next Send().
    ClasseErrore classeErrore() const { return m_classe; }
    QString motivoErrore() const { return m_motivo; }

    // The texts a mailing form shows for the events.
    static QString testoProgresso(int percento);       // "42% complete"
    static QString testoErrore(const QString &motivo); // "Errore di spedizione: " CR LF reason
    static QString testoSuccesso();                    // "Spedizione eseguita correttamente!"

    // Where the remembered values of the last send are kept.
    static QString fileMemoria();

signals:
    void Progress(int lPercentCompete);
    void SendFailed(const QString &Explanation);
    void SendSuccesful();
    void Status(const QString &Status);
    void finito(bool riuscito);

private:
    void ricorda() const;
    void richiama();
    void threadTerminato();

    bool m_persistente = false;
    std::shared_ptr<Trasporto> m_trasporto;
    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_annulla;
    std::shared_ptr<std::atomic_bool> m_riuscito;
    ClasseErrore m_classe = ClasseErrore::Permanente;
    QString m_motivo;
};

} // namespace tz::mail
