#pragma once
// A local SMTP server for the mail tests: tests/support/smtp_peer.py
// (aiosmtpd) run by the system Python on loopback, on ports chosen at run
// time. Each message it receives is parsed by Python's email package and
// handed back as JSON (see the script for the fields).
//
// Without aiosmtpd (or openssl) the mail tests skip with the reason; under CI=true they
// fail instead, so a CI machine without it is noticed.
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tz::test {

class SmtpPeer {
public:
    struct Opzioni {
        bool tls = false;   // offer STARTTLS with a certificate of the run
        QString utente = {}; // demand a login with these credentials
        QString password = {};
        bool pop = false;   // a POP3 server with the same credentials
        QStringList rifiuta = {}; // recipients refused at RCPT (550)
        // The first messages answered at the end of DATA with 451 or 554, or
        // whose connection is dropped there without an answer (in the order
        // dropped, 451, 554); none of them is received.
        int temporanei = 0;
        int permanenti = 0;
        int interrotti = 0;
        // The reply of `permanenti` in place of "554 5.6.0 Message refused".
        QString rispostaPermanente = {};
        // The first messages whose connection drops inside DATA, after the
        // first line of the message (before any of the failures above).
        int interrottiDentro = 0;
        // The first messages received and stored but answered only after
        // `secondiLenti` (after the failures above).
        int lenti = 0;
        double secondiLenti = 3;
        // No ESMTP: EHLO answered "502 5.5.2 EHLO not implemented", HELO taken.
        bool senzaEhlo = false;
        // STARTTLS offered (with `tls`) but answered with this reply.
        QString rispostaStarttls = {};
        // With `utente`: the login offered but not demanded, and every
        // recipient refused at RCPT with "554 5.7.1 Relay access denied" until
        // the session logs in. Without it a login is demanded: MAIL before
        // it gets "530 5.7.0 Authentication required".
        bool relaySoloConLogin = false;
    };

    SmtpPeer() = default;
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer &) = delete;
    SmtpPeer &operator=(const SmtpPeer &) = delete;

    // Why the peer cannot run here (aiosmtpd, openssl or the system Python
    // missing);
    // empty when it can.
    static QString mancante();
    // Starts it; false with the reason when it did not come up.
    bool avvia(const Opzioni &o, QString *errore);

    QString hostSmtp() const { return QStringLiteral("127.0.0.1:%1").arg(m_smtp); }
    QString hostPop() const { return QStringLiteral("127.0.0.1:%1").arg(m_pop); }
    QString fileCA() const { return m_ca; }
    // Message n (from 1) as the script described it; empty when none came.
    QJsonObject messaggio(int n) const;
    int ricevuti() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_proc;
    int m_smtp = 0;
    int m_pop = 0;
    QString m_ca;
};

// Options with the failures of the first messages (see Opzioni).
inline SmtpPeer::Opzioni opzioniPeer(int temporanei, int permanenti, int interrotti, const QStringList &rifiuta = {})
{
    SmtpPeer::Opzioni o;
    o.temporanei = temporanei;
    o.permanenti = permanenti;
    o.interrotti = interrotti;
    o.rifiuta = rifiuta;
    return o;
}

// A loopback port with nothing listening on it.
quint16 portaSmtpChiusa();

} // namespace tz::test

// Skips the test when the peer cannot run (fails under CI=true).
#define TZ_RICHIEDI_SMTP_PEER()                                                                   \
    do {                                                                                          \
        const QString tzMancaPeer = tz::test::SmtpPeer::mancante();                               \
        if (!tzMancaPeer.isEmpty()) {                                                             \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                              \
                FAIL() << tzMancaPeer.toStdString();                                              \
            GTEST_SKIP() << tzMancaPeer.toStdString();                                            \
        }                                                                                         \
    } while (false)
