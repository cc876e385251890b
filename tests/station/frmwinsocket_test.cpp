/*
 * Tests frmWinSocket, the form that talks to a networked inspection machine, against a small TCP
 * server on loopback. MacchinaInReteFinta records what it receives and answers from a table, while
 * WinSocketBanco writes the settings, builds the form and runs one button at a time until
 * scambioFinito reports the outcome. The checks read the form's fields and the list of commands
 * received, so they cover both what the technician sees and what went over the wire. Steps inside
 * a test build on the field contents left by the steps before.
 */
#include "platform/ui/prompt.h"
#include "station/frmwinsocket.h"
#include "support/testdb.h"
#include "stationtest.h"

#include <QDir>
#include <QHash>
#include <QHostAddress>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace tz {
namespace {

// A networked inspection machine on loopback: each command received gets the
// answer of the table (none when missing).
class MacchinaInReteFinta : public QObject {
public:
    // Keyed by the exact bytes of the command, including the semicolon where there is one.
    QHash<QByteArray, QByteArray> risposte;
    QList<QByteArray> ricevuti;
    bool chiudeDopoLaRisposta = false;

    MacchinaInReteFinta()
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; porta() tells
        // which one it was.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // What one read brings is taken as one whole command, which suits short
                    // commands sent in a single write.
                    const QByteArray cmd = s->readAll();
                    ricevuti.append(cmd);
                    if (risposte.contains(cmd))
                        s->write(risposte.value(cmd));
                    // disconnectFromHost first sends what is still to be written, so the client
                    // gets the answer before the close.
                    if (chiudeDopoLaRisposta)
                        s->disconnectFromHost();
                });
                // The server would otherwise keep the finished sockets until it is destroyed
                // itself.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 porta() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

struct WinSocketBanco {
    // The members are destroyed in reverse order, so the form goes before the prompt service and
    // the folder it may use.
    test::ScratchFolder folder;
    ScriptedPromptService prompts;
    std::unique_ptr<frmWinSocket> form;

    explicit WinSocketBanco(const QByteArray &ip = "127.0.0.1")
    {
        folder.write(QStringLiteral("TarnoZT.ini"),
                     "[Ambiente]\r\nZeriradIP40=" + ip + "\r\nZeriradRAL40T1=20\r\nZeriradRAL40T2=50\r\n");
        // Built last: the form checks its settings while it is constructed, and the prompt service
        // must already be there to record a complaint.
        form = std::make_unique<frmWinSocket>();
    }
    // Runs one button and waits for its exchange to end.
    bool esegui(void (frmWinSocket::*click)(), quint16 porta)
    {
        // The port is typed in on every run, as the server's is known only once it listens.
        form->txtPorta()->setText(QString::number(porta));
        QSignalSpy spy(form.get(), &frmWinSocket::scambioFinito);
        (form.get()->*click)();
        // wait() counts only signals that arrive after it starts, so scambioFinito must come after
        // the click has returned. False means either a failed exchange or none ended within five
        // seconds, which is why the tests also look at the log.
        return spy.wait(5000) && spy.first().at(0).toBool();
    }
};

TEST(FrmWinSocketTest, MetriDallaRisposta)
{
    // A counter answer is C and six digits in hundredths of a metre: C012345 gives 123,45 and
    // C001500 gives 15, without trailing zeros. A seventh character is ignored, five digits are
    // too few, and a letter among the six spoils the answer.
    const std::pair<const char *, std::optional<QString>> casi[] = {
        {"C012345", QStringLiteral("123,45")}, {"C001500", QStringLiteral("15")}, {"C000000", QStringLiteral("0")},
        {"C0015009", QStringLiteral("15")},    {"X123", std::nullopt},          {"", std::nullopt},
        {"C12a456", std::nullopt},             {"C00150", std::nullopt},
    };
    for (const auto &[risposta, atteso] : casi)
        EXPECT_EQ(frmWinSocket::metriDaRisposta(risposta), atteso) << risposta;
}

TEST(FrmWinSocketTest, IndirizzoMancanteAlCaricamento)
{
    // A missing address and the second one tried here both count as not configured and bring the
    // same message.
    for (const QByteArray &ip : {QByteArray(), QByteArray("1.2.3.4")}) {
        WinSocketBanco b(ip);
        ASSERT_EQ(b.prompts.shown.size(), 1) << ip.constData();
        EXPECT_EQ(b.prompts.shown.first().title, QStringLiteral("Zerirad non configurata per IP 4.0"));
        EXPECT_EQ(b.prompts.shown.first().icon, Icon::Critical);
        EXPECT_TRUE(b.prompts.shown.first().text.contains(QStringLiteral("ZeriradIP40")));
    }
    WinSocketBanco b;
    EXPECT_TRUE(b.prompts.shown.isEmpty());
    EXPECT_EQ(b.form->txtHost()->text(), QStringLiteral("127.0.0.1"));
}

// A TarnoZT.ini that stands but cannot be read is said as such: the
// technician is not sent to add a key the file may well hold.
TEST(FrmWinSocketTest, ImpostazioniIlleggibiliAlCaricamento)
{
    test::ScratchFolder folder;
    ScriptedPromptService prompts;
    // A folder under the file's name exists but cannot be read as a file, whatever rights the test
    // runs with. The bench is not used here because it would write a proper file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("TarnoZT.ini")));
    frmWinSocket form;
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().title, QStringLiteral("Zerirad non configurata per IP 4.0"));
    EXPECT_TRUE(prompts.shown.first().text.contains(QStringLiteral("Impossibile leggere")))
        << prompts.shown.first().text.toStdString();
    EXPECT_FALSE(prompts.shown.first().text.contains(QStringLiteral("non ha la chiave")))
        << prompts.shown.first().text.toStdString();
}

TEST(FrmWinSocketTest, SenzaMacchinaSoloLErrore)
{
    WinSocketBanco b;
    const quint16 chiusa = test::stazionePortaChiusa();
    for (auto click : {&frmWinSocket::cmdConnect_Click, &frmWinSocket::cmdLeggeMetri_Click,
                       &frmWinSocket::cmdAzzeraMetri_Click}) {
        EXPECT_FALSE(b.esegui(click, chiusa));
        EXPECT_FALSE(b.form->txtLog()->text().isEmpty());
        EXPECT_FALSE(b.form->txtLog()->text().startsWith(QStringLiteral("Errore"))) << b.form->txtLog()->text().toStdString();
        // A failed exchange leaves the counter as it was; even the zeroing must not show 0 when no
        // machine took it.
        EXPECT_EQ(b.form->txtMetri()->text(), QStringLiteral("00000"));
        EXPECT_TRUE(b.form->txtResult()->text().isEmpty());
    }
    // A port that is no number is refused within the click, so there is no exchange to wait for
    // and the form is free at once.
    b.form->txtPorta()->setText(QStringLiteral("96x0"));
    b.form->cmdLeggeMetri_Click();
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("Porta non valida: \"96x0\""));
    EXPECT_FALSE(b.form->occupato());
}

TEST(FrmWinSocketTest, ComandiConLaMacchina)
{
    MacchinaInReteFinta m;
    // A is left out of the table on purpose, so the zeroing gets no reply. The answer to the
    // second weight command begins like a counter reading but holds a letter.
    m.risposte = {{"C", "C001500"}, {"P", "X123"}, {"Scale_ReadStable;", "C12a456"}};
    WinSocketBanco b;

    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdConnect_Click, m.porta()));
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("Zerirad connessa"));

    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdLeggeMetri_Click, m.porta()));
    EXPECT_EQ(b.form->txtMetri()->text(), QStringLiteral("15"));
    EXPECT_EQ(b.form->txtResult()->text(), QStringLiteral("C001500"));
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("Ricevuto: C001500"));

    // Weight answers are shown raw; one that is not a counter answer leaves the metres.
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdLeggePeso_Click, m.porta()));
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("Ricevuto: X123"));
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdLeggePeso2_Click, m.porta()));
    EXPECT_EQ(b.form->txtResult()->text(), QStringLiteral("C12a456"));
    // Still the 15 read earlier: neither weight answer parses as metres.
    EXPECT_EQ(b.form->txtMetri()->text(), QStringLiteral("15"));

    // The machine does not answer a zeroing: sent is done.
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdAzzeraMetri_Click, m.porta()));
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("Contametri Azzerato"));
    EXPECT_EQ(b.form->txtMetri()->text(), QStringLiteral("0"));

    // The free command shows its answer in txtResult only.
    b.form->txtLog()->setText(QStringLiteral("prima"));
    // txtData has not been touched yet; the received list at the end shows that it starts out
    // holding C.
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdSendData_Click, m.porta()));
    EXPECT_EQ(b.form->txtResult()->text(), QStringLiteral("C001500"));
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("prima"));

    // A command the machine leaves unanswered is no success.
    b.form->txtData()->setText(QStringLiteral("Q"));
    EXPECT_FALSE(b.esegui(&frmWinSocket::cmdSendData_Click, m.porta()));
    // This text shows that the form gave up by itself and not that the bench ran out of time. The
    // previous result stays in place.
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("nessuna risposta"));
    EXPECT_EQ(b.form->txtResult()->text(), QStringLiteral("C001500"));

    // An empty free command sends nothing and shows the empty answer.
    b.form->txtData()->setText(QString());
    b.form->txtLog()->setText(QStringLiteral("dopo"));
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdSendData_Click, m.porta()));
    EXPECT_EQ(b.form->txtResult()->text(), QString());
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("dopo"));

    // Connecting and the empty free command are missing from the list, since neither sends any
    // bytes.
    EXPECT_EQ(m.ricevuti, (QList<QByteArray>{"C", "P", "Scale_ReadStable;", "A", "C", "Q"}));
}

TEST(FrmWinSocketTest, MacchinaCheChiudeDopoAverRisposto)
{
    MacchinaInReteFinta m;
    m.risposte = {{"C", "C000250"}};
    m.chiudeDopoLaRisposta = true;
    WinSocketBanco b;
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdLeggeMetri_Click, m.porta()));
    // 250 hundredths are 2,5 metres; the close that follows the answer does not spoil it.
    EXPECT_EQ(b.form->txtMetri()->text(), QStringLiteral("2,5"));
    // The machine has hung up after the previous command, so this one needs a new connection.
    // Closing without a reply still counts as done for a zeroing, but not for the free command
    // below.
    EXPECT_TRUE(b.esegui(&frmWinSocket::cmdAzzeraMetri_Click, m.porta()));
    EXPECT_EQ(b.form->txtLog()->text(), QStringLiteral("Contametri Azzerato"));
    b.form->txtData()->setText(QStringLiteral("Q")); // closed without a word
    EXPECT_FALSE(b.esegui(&frmWinSocket::cmdSendData_Click, m.porta()));
    EXPECT_FALSE(b.form->txtLog()->text().isEmpty());
    EXPECT_FALSE(b.form->txtLog()->text().startsWith(QStringLiteral("Errore")));
}

TEST(FrmWinSocketTest, UnaOperazioneAllaVolta)
{
    MacchinaInReteFinta m;
    m.risposte = {{"C", "C000100"}};
    WinSocketBanco b;
    b.form->txtPorta()->setText(QString::number(m.porta()));
    // The bench's esegui would wait for the read to end, and the second click has to come before
    // that.
    QSignalSpy spy(b.form.get(), &frmWinSocket::scambioFinito);
    b.form->cmdLeggeMetri_Click();
    // No events run between the two clicks, so the read cannot have finished yet.
    EXPECT_TRUE(b.form->occupato());
    b.form->cmdAzzeraMetri_Click(); // refused while the read is under way
    EXPECT_TRUE(b.form->txtLog()->text().contains(QStringLiteral("occupata")));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(b.form->txtMetri()->text(), QStringLiteral("1"));
    // The refused zeroing is dropped, not queued: only the read reached the machine.
    EXPECT_EQ(m.ricevuti, QList<QByteArray>{"C"});
}

} // namespace
} // namespace tz
