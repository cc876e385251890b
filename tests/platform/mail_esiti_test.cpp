// The mail component against the loopback SMTP peer: how a failure is
// classed (may go through later, or never), and body lines that the SMTP
// dialogue itself could break (a CR alone, a line holding only ".").
#include "platform/mail/sendmail.h"
#include "platform/mail/segreto.h"
#include "support/smtppeer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::mail;
using tz::test::SmtpPeer;
using tz::test::opzioniPeer;

namespace {

struct EsitoInvio {
    bool finito = false;
    bool riuscito = false;
    QString motivo;
    ClasseErrore classe = ClasseErrore::Permanente;
};

EsitoInvio mailEsitiSpedisci(SendMail &m)
{
    EsitoInvio e;
    QObject ricevitore;
    QObject::connect(&m, &SendMail::SendFailed, &ricevitore, [&](const QString &motivo) {
        e.motivo = motivo;
        // Read inside the handler: that is where the forms read it.
        e.classe = m.classeErrore();
    });
    QSignalSpy fine(&m, &SendMail::finito);
    m.Send();
    e.finito = fine.wait(30000);
    e.riuscito = e.finito && fine[0][0].toBool();
    return e;
}

void mailEsitiPrepara(SendMail &m, const QString &host)
{
    m.server.smtp = host;
    m.server.secondiConnessione = 5;
    m.server.secondiInattivita = 10;
    m.messaggio.mittente = QStringLiteral("qualita@tintoria.test");
    m.messaggio.destinatari = QStringLiteral("cliente@esempio.test");
    m.messaggio.oggetto = QStringLiteral("Prova");
    m.messaggio.testo = QStringLiteral("Buongiorno");
}

// The login the peer's server takes.
void mailEsitiAccedi(SendMail &m)
{
    m.server.login = true;
    m.server.utente = QStringLiteral("qualita");
    m.server.password = QStringLiteral("giusta");
}

class MailEsitiTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setCartellaUtente(m_dir.filePath(QStringLiteral("config")));
    }
    void TearDown() override { setCartellaUtente(QString()); }
    QTemporaryDir m_dir;
};

TEST_F(MailEsitiTest, FailuresAreClassedByWhatTheServerSaid)
{
    TZ_RICHIEDI_SMTP_PEER();
    const QString refusedRcpt = QStringLiteral("nessuno@esempio.test");
    struct Caso {
        const char *nome;
        SmtpPeer::Opzioni opzioni;
        QString destinatari;
        ClasseErrore classe;
        const char *motivoContiene;
        const char *motivoNonContiene; // a reply that decided nothing ("" none)
        int ricevuti = 0;              // what the peer stored of the failed send
        int secondiInattivita = 10;
        const char *password = nullptr; // a login with this password (over TLS)
        // What mends a fault of the settings; then the same message goes.
        void (*ripara)(SendMail &) = nullptr;
    } casi[] = {
        {"451 at the end of DATA", opzioniPeer(1, 0, 0), {}, ClasseErrore::Transitorio, "451", ""},
        {"554 at the end of DATA", opzioniPeer(0, 1, 0), {}, ClasseErrore::Permanente, "554", ""},
        {"552 at the end of DATA", {.permanenti = 1, .rispostaPermanente = QStringLiteral("552 5.3.4 Message too big")},
         {}, ClasseErrore::Permanente, "552 5.3.4", ""},
        {"connection dropped at the end of DATA", opzioniPeer(0, 0, 1), {}, ClasseErrore::Transitorio, "", "354"},
        {"connection dropped inside DATA", {.interrottiDentro = 1}, {}, ClasseErrore::Transitorio, "interrotta", "354"},
        {"recipient refused with 550", opzioniPeer(0, 0, 0, {refusedRcpt}), refusedRcpt, ClasseErrore::Permanente,
         "550", "221"},
        // The refused EHLO was answered by HELO's acceptance: it decides
        // nothing, whatever happens next.
        {"EHLO refused, HELO taken, dropped inside DATA", {.interrottiDentro = 1, .senzaEhlo = true}, {},
         ClasseErrore::Transitorio, "interrotta", "502"},
        {"EHLO refused, HELO taken, 451 at the end of DATA", {.temporanei = 1, .senzaEhlo = true}, {},
         ClasseErrore::Transitorio, "451", "502"},
        {"EHLO refused, HELO taken, recipient refused", {.rifiuta = {refusedRcpt}, .senzaEhlo = true}, refusedRcpt,
         ClasseErrore::Permanente, "550", "502"},
        // Stored by the server, its answer later than the client waits.
        {"acceptance slower than the inactivity time", {.lenti = 1, .secondiLenti = 3}, {}, ClasseErrore::Transitorio,
         "risposta non ricevuta: il messaggio potrebbe essere già arrivato", "354", 1, 1},
        // The settings, not the message: a wrong or expired password, a
        // secure connection refused for a session that carries one.
        {"535 to AUTH", {.tls = true, .utente = QStringLiteral("qualita"), .password = QStringLiteral("giusta")}, {},
         ClasseErrore::Impostazione, "535", "", 0, 10, "sbagliata",
         [](SendMail &m) { m.server.password = QStringLiteral("giusta"); }},
        {"554 to STARTTLS with a password", {.tls = true, .rispostaStarttls = QStringLiteral("554 5.7.3 TLS not available")},
         {}, ClasseErrore::Impostazione, "ha rifiutato la connessione sicura: 554 5.7.3", "", 0, 10, "s3greta",
         [](SendMail &m) { m.server.login = false; }},
        {"454 to STARTTLS with a password", {.tls = true, .rispostaStarttls = QStringLiteral("454 4.7.0 Try again later")},
         {}, ClasseErrore::Transitorio, "454 4.7.0", "", 0, 10, "s3greta", [](SendMail &m) { m.server.login = false; }},
        // A login the server wants and the settings do not give: demanded
        // before MAIL, or needed to relay to the recipient.
        {"530 to MAIL, login off", {.tls = true, .utente = QStringLiteral("qualita"), .password = QStringLiteral("giusta")},
         {}, ClasseErrore::Impostazione, "530 5.7.0", "", 0, 10, nullptr, &mailEsitiAccedi},
        {"554 5.7.1 to RCPT, login off",
         {.tls = true, .utente = QStringLiteral("qualita"), .password = QStringLiteral("giusta"), .relaySoloConLogin = true},
         {}, ClasseErrore::Impostazione, "554 5.7.1", "", 0, 10, nullptr, &mailEsitiAccedi},
        // To DATA the same code refuses what the message holds.
        {"554 5.7.1 at the end of DATA",
         {.permanenti = 1, .rispostaPermanente = QStringLiteral("554 5.7.1 Message rejected as spam")}, {},
         ClasseErrore::Permanente, "554 5.7.1", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SmtpPeer peer;
        QString errore;
        ASSERT_TRUE(peer.avvia(c.opzioni, &errore)) << errore.toStdString();
        SendMail m;
        mailEsitiPrepara(m, peer.hostSmtp());
        m.server.secondiInattivita = c.secondiInattivita;
        if (!c.destinatari.isEmpty())
            m.messaggio.destinatari = c.destinatari;
        m.server.fileCA = peer.fileCA();
        if (c.password) {
            m.server.login = true;
            m.server.utente = QStringLiteral("qualita");
            m.server.password = QString::fromLatin1(c.password);
        }
        const EsitoInvio e = mailEsitiSpedisci(m);
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.riuscito);
        EXPECT_EQ(e.classe, c.classe) << e.motivo.toStdString();
        EXPECT_EQ(m.classeErrore(), c.classe);
        EXPECT_TRUE(e.motivo.contains(QString::fromUtf8(c.motivoContiene))) << e.motivo.toStdString();
        if (*c.motivoNonContiene) {
            // The peer's port is drawn at random and may hold the digits.
            QString motivo = e.motivo;
            motivo.remove(peer.hostSmtp());
            EXPECT_FALSE(motivo.contains(QString::fromLatin1(c.motivoNonContiene))) << e.motivo.toStdString();
        }
        EXPECT_EQ(peer.ricevuti(), c.ricevuti);

        // The same component sends the next message once the server takes
        // it, or once the settings are mended.
        if (c.classe == ClasseErrore::Impostazione) {
            ASSERT_TRUE(c.ripara);
        }
        if (c.ripara)
            c.ripara(m);
        if (c.classe != ClasseErrore::Permanente) {
            const EsitoInvio poi = mailEsitiSpedisci(m);
            EXPECT_TRUE(poi.riuscito) << poi.motivo.toStdString();
            EXPECT_EQ(peer.ricevuti(), c.ricevuti + 1);
        }
    }
}

TEST_F(MailEsitiTest, FailuresWithoutAServerReply)
{
    struct Caso {
        const char *nome;
        QString host;
        QString allegati;
        ClasseErrore classe;
    } casi[] = {
        {"nothing listens", QStringLiteral("127.0.0.1:%1").arg(test::portaSmtpChiusa()), {}, ClasseErrore::Transitorio},
        {"no SMTP host set", QStringLiteral("  "), {}, ClasseErrore::Impostazione},
        {"attachment missing", QStringLiteral("127.0.0.1:%1").arg(test::portaSmtpChiusa()),
         m_dir.filePath(QStringLiteral("manca.pdf")), ClasseErrore::Permanente},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SendMail m;
        mailEsitiPrepara(m, c.host);
        m.messaggio.allegati = c.allegati;
        const EsitoInvio e = mailEsitiSpedisci(m);
        ASSERT_TRUE(e.finito);
        EXPECT_FALSE(e.riuscito);
        EXPECT_EQ(e.classe, c.classe) << e.motivo.toStdString();
    }
}

TEST_F(MailEsitiTest, BareCarriageReturnsAndADotLineArriveAsLines)
{
    TZ_RICHIEDI_SMTP_PEER();
    SmtpPeer peer;
    QString errore;
    ASSERT_TRUE(peer.avvia({}, &errore)) << errore.toStdString();
    struct Caso {
        const char *nome;
        QString testo;
        QString atteso; // the body as the peer's parser gives it
    } casi[] = {
        {"CR alone between lines", QStringLiteral("Disposizione WJ: 2600001\rArticolo: A1\rMT caricati: 1000"),
         QStringLiteral("Disposizione WJ: 2600001\nArticolo: A1\nMT caricati: 1000\n")},
        {"a line holding only a dot", QStringLiteral("prima\r\n.\r\ndopo"), QStringLiteral("prima\n.\ndopo\n")},
        {"a dot line after a CR alone", QStringLiteral("prima\r.\rdopo\r\n..\r\nfine"),
         QStringLiteral("prima\n.\ndopo\n..\nfine\n")},
    };
    int n = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SendMail m;
        mailEsitiPrepara(m, peer.hostSmtp());
        m.messaggio.testo = c.testo;
        const EsitoInvio e = mailEsitiSpedisci(m);
        ASSERT_TRUE(e.riuscito) << e.motivo.toStdString();
        ASSERT_EQ(peer.ricevuti(), ++n);
        // The body as received, line ends as they came: every line must end
        // with CR LF, none with a CR or an LF alone.
        const QString corpo = peer.messaggio(n)[u"body"].toString();
        EXPECT_EQ(corpo.count(u'\r'), corpo.count(QStringLiteral("\r\n"))) << corpo.toStdString();
        EXPECT_EQ(corpo.count(u'\n'), corpo.count(QStringLiteral("\r\n"))) << corpo.toStdString();
        EXPECT_EQ(QString(corpo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), c.atteso);
    }
}

} // namespace
