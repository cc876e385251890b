// The mail component against a real SMTP server on loopback (aiosmtpd),
// each message read back through Python's email package.
#include "platform/mail/sendmail.h"
#include "platform/mail/segreto.h"
#include "support/smtppeer.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::mail;
using tz::test::SmtpPeer;

namespace {

// Each test gets a fresh fixture, so counters and message numbers start again. A test that needs
// the peer calls avvia() to start it and fill in a complete default message, collega() to record
// the signals, then changes the fields it is about and lets spedisci() do one full send. What
// SendMail reported is then compared with what the peer received.
class MailSmtpTest : public testing::Test {
protected:
    // The user folder is a setting of the whole process, so it points into the scratch folder for
    // the length of one test. googletest runs TearDown() even after a failed assertion, which
    // keeps this path from reaching the next test once the folder is gone.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setCartellaUtente(m_dir.filePath(QStringLiteral("config")));
    }
    void TearDown() override { setCartellaUtente(QString()); }

    void avvia(const SmtpPeer::Opzioni &o = {})
    {
        QString errore;
        ASSERT_TRUE(m_peer.avvia(o, &errore)) << errore.toStdString();
        m_mail.server.smtp = m_peer.hostSmtp();
        m_mail.server.fileCA = m_peer.fileCA();
        m_mail.server.secondiConnessione = 5;
        m_mail.server.secondiInattivita = 10;
        m_mail.messaggio.mittente = QStringLiteral("qualita@tintoria.test");
        m_mail.messaggio.nomeMittente = QStringLiteral("Ufficio Qualità");
        m_mail.messaggio.destinatari = QStringLiteral("cliente@esempio.test");
        m_mail.messaggio.oggetto = QStringLiteral("Trasmissione documenti Controllo Qualità");
        m_mail.messaggio.testo = QStringLiteral("Buongiorno,\r\nin allegato\r\n");
    }

    // The QFile closes at return, which flushes the bytes to disk before the caller passes the
    // path on. Empty data still creates the file, as the uuencode test needs.
    QString file(const QString &nome, const QByteArray &dati)
    {
        const QString p = m_dir.filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return p;
    }

    // Sends and waits for the outcome; the reason of a failure, empty on
    // success.
    QString spedisci()
    {
        // The spy has to exist before Send(), since it records just what is emitted after its
        // creation. wait() in turn counts an emission that comes while it runs the event loop, so
        // this helper relies on finito() not being emitted inside Send().
        QSignalSpy fine(&m_mail, &SendMail::finito);
        m_mail.Send();
        EXPECT_TRUE(fine.wait(30000));
        // Neither signal was seen: a text that is not empty makes the caller's comparison with
        // QString() fail. Reasons add up in m_falliti from one call to the next, so a test that
        // sends again after a failure clears the list first, or it would get the old reason back.
        if (m_falliti.isEmpty() && m_riusciti == 0)
            return QStringLiteral("no outcome");
        return m_falliti.isEmpty() ? QString() : m_falliti.join(u'|');
    }

    // Call once per test: a second call would connect each signal twice, and a single success
    // would count as 2.
    void collega()
    {
        QObject::connect(&m_mail, &SendMail::SendFailed, [this](const QString &e) { m_falliti << e; });
        QObject::connect(&m_mail, &SendMail::SendSuccesful, [this] { ++m_riusciti; });
        QObject::connect(&m_mail, &SendMail::Status, [this](const QString &s) { m_stati << s; });
        QObject::connect(&m_mail, &SendMail::Progress, [this](int p) { m_progressi << p; });
    }

    static QByteArray base64(const QJsonValue &v) { return QByteArray::fromBase64(v.toString().toLatin1()); }

    // Declared first, thus destroyed last: the folder is deleted after the SendMail object and the
    // peer are gone.
    QTemporaryDir m_dir;
    SmtpPeer m_peer;
    SendMail m_mail;
    QStringList m_falliti;
    int m_riusciti = 0;
    QStringList m_stati;
    QList<int> m_progressi;
};

// Steps through the byte values by 7: 0, 7, 14, and at i = 37 the product 259 wraps to 3. As 7 and
// 256 share no factor, each run of 256 bytes holds every value once, including NUL, a CR without
// LF and an LF without CR, so handling the content as text would show in the comparison.
QByteArray mailSmtpBinario()
{
    QByteArray b;
    for (int i = 0; i < 3000; ++i)
        b += char(i * 7 % 256);
    return b;
}

TEST_F(MailSmtpTest, MimeMessageArrivesWithEveryFieldAndBccOnlyInTheEnvelope)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia();
    collega();
    const QByteArray pdf = mailSmtpBinario();
    const QString a1 = file(QStringLiteral("PackingList_123.pdf"), pdf);
    const QString a2 = file(QStringLiteral("note è.txt"), "riga 1\r\nriga 2\r\n");
    Messaggio &m = m_mail.messaggio;
    // The blanks around the address and the semicolon at the end must not make a third recipient:
    // the envelope below lists exactly two To addresses, trimmed.
    m.destinatari = QStringLiteral(" cliente@esempio.test ; secondo@esempio.test;");
    // Names pair with addresses by position. The first address goes out with its name in front;
    // the second name is empty, so the second address stands bare in the To header.
    m.nomiDestinatari = QStringLiteral("Rossi Spa;");
    m.copia = QStringLiteral("copia@esempio.test");
    m.nomiCopia = QStringLiteral("Copia");
    m.copiaNascosta = QStringLiteral("nascosto@tintoria.test");
    m.rispondiA = m.mittente;
    m.allegati = a1 + u';' + a2 + u';' + a1; // the same file twice goes once
    m.priorita = 1;
    m.ricevuta = true;

    ASSERT_EQ(spedisci(), QString());
    EXPECT_EQ(m_riusciti, 1);
    const QJsonObject r = m_peer.messaggio(1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[u"subject"].toString(), QStringLiteral("Trasmissione documenti Controllo Qualità"));
    EXPECT_EQ(r[u"mail_from"].toString(), m.mittente);
    const QJsonArray rcpt = r[u"rcpt_tos"].toArray();
    QStringList busta;
    for (const QJsonValue &v : rcpt)
        busta << v.toString();
    // The envelope lists To, then Cc, then Bcc. The blind copy must be here, or it would not be
    // delivered at all, and nowhere in the message itself.
    EXPECT_EQ(busta, (QStringList{QStringLiteral("cliente@esempio.test"), QStringLiteral("secondo@esempio.test"),
                                  QStringLiteral("copia@esempio.test"), QStringLiteral("nascosto@tintoria.test")}));
    const QJsonObject h = r[u"headers"].toObject();
    EXPECT_FALSE(h.contains(u"bcc"));
    EXPECT_FALSE(base64(r[u"raw"]).contains("nascosto@tintoria.test"));
    EXPECT_EQ(h[u"to"].toString(), QStringLiteral("Rossi Spa <cliente@esempio.test>, secondo@esempio.test"));
    EXPECT_EQ(h[u"cc"].toString(), QStringLiteral("Copia <copia@esempio.test>"));
    EXPECT_EQ(h[u"from"].toString(), QStringLiteral("Ufficio Qualità <qualita@tintoria.test>"));
    EXPECT_EQ(h[u"reply-to"].toString(), QStringLiteral("qualita@tintoria.test"));
    EXPECT_TRUE(h[u"x-priority"].toString().startsWith(u'1'));
    EXPECT_EQ(h[u"importance"].toString(), QStringLiteral("High"));
    EXPECT_EQ(h[u"disposition-notification-to"].toString(), QStringLiteral("<qualita@tintoria.test>"));
    EXPECT_EQ(r[u"body"].toString(), m.testo);
    EXPECT_EQ(r[u"body_type"].toString(), QStringLiteral("text/plain"));

    const QJsonArray all = r[u"attachments"].toArray();
    // Fatal, because the checks that follow index the array. Three paths went in and the repeated
    // one is dropped, with the order of the first two kept.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0][u"filename"].toString(), QStringLiteral("PackingList_123.pdf"));
    // The content is the byte pattern and no real PDF, so this type can only come from the file
    // name.
    EXPECT_EQ(all[0][u"content_type"].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(base64(all[0][u"data"]), pdf);
    EXPECT_EQ(all[1][u"filename"].toString(), QStringLiteral("note è.txt"));
    EXPECT_EQ(base64(all[1][u"data"]), QByteArray("riga 1\r\nriga 2\r\n"));

    EXPECT_FALSE(m_progressi.isEmpty());
    EXPECT_EQ(m_progressi.last(), 100);
    EXPECT_TRUE(m_stati.filter(QStringLiteral("250")).size() > 0) << m_stati.join(u'\n').toStdString();
}

TEST_F(MailSmtpTest, OptionsReachTheMessage)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia();
    collega();
    struct Caso {
        int priorita;
        bool html;
        bool ricevuta;
        const char *xPriority;
        const char *tipo;
    };
    // The three cases go through the same SendMail object and the same peer one after another, so
    // this also covers sending again once an earlier message has finished. The first two ask for
    // no receipt, so the header must be absent there.
    const Caso casi[] = {
        {3, false, false, "3", "text/plain"},
        {5, true, false, "5", "text/html"},
        {1, true, true, "1", "text/html"},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.xPriority);
        m_mail.messaggio.priorita = c.priorita;
        m_mail.messaggio.html = c.html;
        m_mail.messaggio.ricevuta = c.ricevuta;
        m_mail.messaggio.testo = c.html ? QStringLiteral("<p>Qualità</p>") : QStringLiteral("Qualità");
        ASSERT_EQ(spedisci(), QString());
        const QJsonObject r = m_peer.messaggio(++n);
        const QJsonObject h = r[u"headers"].toObject();
        EXPECT_TRUE(h[u"x-priority"].toString().startsWith(QLatin1String(c.xPriority)));
        EXPECT_EQ(r[u"body_type"].toString(), QLatin1String(c.tipo));
        EXPECT_EQ(r[u"body"].toString().trimmed(), m_mail.messaggio.testo);
        EXPECT_EQ(h.contains(u"disposition-notification-to"), c.ricevuta);
    }
}

TEST_F(MailSmtpTest, UUEncodeCarriesTheFilesInTheBody)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia();
    collega();
    const QByteArray dati = mailSmtpBinario();
    m_mail.messaggio.codifica = Codifica::UUEncode;
    // 3000 bytes do not fill a whole number of uuencode's usual 45-byte lines (66 lines and 30
    // bytes left), so the length mark of a short last line is covered. The empty file must still
    // appear, with its name and no data.
    m_mail.messaggio.allegati = file(QStringLiteral("dife1.pdf"), dati) + u';' + file(QStringLiteral("vuoto.txt"), {});
    ASSERT_EQ(spedisci(), QString());
    const QJsonObject r = m_peer.messaggio(1);
    EXPECT_TRUE(r[u"attachments"].toArray().isEmpty());
    // The user's text stays at the front and the encoded files follow it in the same body, which
    // is why there are no attachments.
    EXPECT_TRUE(r[u"body"].toString().startsWith(QStringLiteral("Buongiorno,\r\nin allegato\r\n")));
    const QJsonArray uu = r[u"uu"].toArray();
    ASSERT_EQ(uu.size(), 2);
    EXPECT_EQ(uu[0][u"name"].toString(), QStringLiteral("dife1.pdf"));
    EXPECT_EQ(base64(uu[0][u"data"]), dati);
    EXPECT_EQ(uu[1][u"name"].toString(), QStringLiteral("vuoto.txt"));
    EXPECT_EQ(base64(uu[1][u"data"]), QByteArray());
}

TEST_F(MailSmtpTest, LoginAfterStartTlsAndThePasswordIsNeverShown)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia({.tls = true, .utente = QStringLiteral("qualita"), .password = QStringLiteral("s3greta!")});
    collega();
    m_mail.server.login = true;
    m_mail.server.utente = QStringLiteral("qualita");
    m_mail.server.password = QStringLiteral("s3greta!");
    ASSERT_EQ(spedisci(), QString());
    const QJsonObject r = m_peer.messaggio(1);
    EXPECT_TRUE(r[u"tls"].toBool());
    EXPECT_EQ(r[u"login"].toString(), QStringLiteral("qualita"));
    const QString tutto = m_stati.join(u'\n');
    EXPECT_FALSE(tutto.contains(QStringLiteral("s3greta!")));
    // AUTH PLAIN sends NUL, user, NUL, password as one base64 token, which the plain-text search
    // above would miss. The explicit length, 1 + 7 + 1 + 8 = 17, is needed because a QByteArray
    // built from a bare pointer stops at the first NUL.
    EXPECT_FALSE(tutto.contains(QString::fromLatin1(QByteArray("\0qualita\0s3greta!", 17).toBase64())));
}

TEST_F(MailSmtpTest, RefusedLoginAndUntrustedCertificateFail)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia({.tls = true, .utente = QStringLiteral("qualita"), .password = QStringLiteral("giusta")});
    collega();
    m_mail.server.login = true;
    m_mail.server.utente = QStringLiteral("qualita");
    m_mail.server.password = QStringLiteral("sbagliata");
    const QString rifiuto = spedisci();
    EXPECT_TRUE(rifiuto.contains(QStringLiteral("535"))) << rifiuto.toStdString();
    EXPECT_FALSE(rifiuto.contains(QStringLiteral("sbagliata")));
    EXPECT_EQ(m_riusciti, 0);

    // Without the run's certificate the server is not trusted: no login,
    // no message, in clear or otherwise.
    m_falliti.clear();
    // The password is now the right one, which leaves the certificate as the one cause of failure.
    m_mail.server.password = QStringLiteral("giusta");
    m_mail.server.fileCA.clear();
    const QString tls = spedisci();
    EXPECT_TRUE(tls.startsWith(QStringLiteral("Connessione sicura non riuscita"))) << tls.toStdString();
    EXPECT_EQ(m_peer.ricevuti(), 0);
}

// A server without STARTTLS gets no password unless the settings say it is
// local.
TEST_F(MailSmtpTest, APasswordGoesInClearOnlyToALocalServer)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia({.utente = QStringLiteral("qualita"), .password = QStringLiteral("s3greta!"), .pop = true});
    collega();
    m_mail.server.utente = QStringLiteral("qualita");
    m_mail.server.password = QStringLiteral("s3greta!");
    m_mail.server.pop3 = m_peer.hostPop();
    struct Caso {
        const char *nome;
        bool login, popLogin, locale;
        bool consegnato;
    };
    const Caso casi[] = {
        {"smtp login, server not local", true, false, false, false},
        {"pop login, server not local", false, true, false, false},
        {"smtp login, server declared local", true, false, true, true},
    };
    // The peer keeps counting across the cases, so the expected number is a running total: 0, 0,
    // then 1 after the case that delivers.
    int attesi = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        m_falliti.clear();
        m_stati.clear();
        m_mail.server.login = c.login;
        m_mail.server.popLogin = c.popLogin;
        m_mail.server.serverLocale = c.locale;
        const QString e = spedisci();
        attesi += c.consegnato ? 1 : 0;
        EXPECT_EQ(m_peer.ricevuti(), attesi);
        if (c.consegnato) {
            EXPECT_EQ(e, QString());
            continue;
        }
        EXPECT_TRUE(e.contains(QStringLiteral("non offre una connessione sicura"))) << e.toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("ServerLocale=1"))) << e.toStdString();
        const QString tutto = m_stati.join(u'\n') + e;
        EXPECT_FALSE(tutto.contains(QStringLiteral("s3greta!")));
    }
    EXPECT_EQ(m_peer.messaggio(1)[u"login"].toString(), QStringLiteral("qualita"));
}

TEST_F(MailSmtpTest, RefusedRecipientFailsWithTheServersRefusal)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia({.rifiuta = {QStringLiteral("chiuso@esempio.test")}});
    collega();
    // One accepted and one refused recipient: the send is all or nothing, so the accepted one gets
    // no message either.
    m_mail.messaggio.destinatari = QStringLiteral("cliente@esempio.test;chiuso@esempio.test");
    const QString e = spedisci();
    // The refusal, not the farewell that closes the session.
    EXPECT_TRUE(e.contains(QStringLiteral("550"))) << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("chiuso@esempio.test"))) << e.toStdString();
    EXPECT_EQ(m_peer.ricevuti(), 0);
    EXPECT_EQ(m_riusciti, 0);
}

TEST_F(MailSmtpTest, PopLoginComesBeforeTheSmtpSession)
{
    TZ_RICHIEDI_SMTP_PEER();
    avvia({.utente = QStringLiteral("qualita"), .password = QStringLiteral("pop!"), .pop = true});
    collega();
    m_mail.server.pop3 = m_peer.hostPop();
    m_mail.server.serverLocale = true; // the peer offers no TLS
    m_mail.server.popLogin = true;
    m_mail.server.login = true;
    m_mail.server.utente = QStringLiteral("qualita");
    m_mail.server.password = QStringLiteral("pop!");
    ASSERT_EQ(spedisci(), QString());
    EXPECT_EQ(m_peer.messaggio(1)[u"pop_logins"].toInt(), 1);

    m_falliti.clear();
    m_mail.server.password = QStringLiteral("altra");
    const QString e = spedisci();
    // The SMTP login would refuse this password as well; the wording shows that the send stopped
    // at the POP step.
    EXPECT_TRUE(e.startsWith(QStringLiteral("Accesso POP3 rifiutato"))) << e.toStdString();
    EXPECT_EQ(m_peer.ricevuti(), 1);
}

TEST_F(MailSmtpTest, DeadServerFailsWithoutHoldingTheCaller)
{
    // No peer needed: nothing listens on the port.
    collega();
    m_mail.server.smtp = QStringLiteral("127.0.0.1:%1").arg(tz::test::portaSmtpChiusa());
    m_mail.server.secondiConnessione = 5;
    m_mail.messaggio.mittente = QStringLiteral("qualita@tintoria.test");
    m_mail.messaggio.destinatari = QStringLiteral("cliente@esempio.test");
    QSignalSpy fallito(&m_mail, &SendMail::SendFailed);
    m_mail.Send();
    // The outcome comes later, through the event loop.
    EXPECT_TRUE(m_mail.inCorso());
    EXPECT_EQ(fallito.count(), 0);
    QSignalSpy fine(&m_mail, &SendMail::finito);
    ASSERT_TRUE(fine.wait(15000));
    ASSERT_EQ(fallito.count(), 1);
    // Italian alone: libcurl's English text goes to the log.
    EXPECT_EQ(fallito[0][0].toString(),
              QStringLiteral("Impossibile connettersi al server %1: server spento, irraggiungibile o porta "
                             "chiusa")
                  .arg(m_mail.server.smtp));
    EXPECT_FALSE(fine[0][0].toBool());
    EXPECT_FALSE(m_mail.inCorso());
}

} // namespace
