/*
 * Runs a Python mail server as a child process and talks to it through three channels: options go
 * in as arguments, the ports and the CA file come back as one JSON line on standard output, and
 * messages appear as JSON files in m_dir. mancante tells beforehand whether this can work; avvia
 * must succeed before the ports mean anything, and the destructor ends the process.
 */
#include "smtppeer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>

namespace tz::test {

namespace {

const QString PythonSistema = QStringLiteral("/usr/bin/python3");

QString scriptPeer()
{
    return QStringLiteral(TZ_TEST_SUPPORT_DIR "/smtp_peer.py");
}

} // namespace

QString SmtpPeer::mancante()
{
    // The checks run once per test process and the answer is kept, since the last one starts
    // Python and may take up to 20 seconds.
    static const QString motivo = [] {
        if (!QFile::exists(PythonSistema))
            return QStringLiteral("%1 missing: the mail tests need the system Python").arg(PythonSistema);
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return QStringLiteral("openssl missing: the mail tests make their server's certificate with it");
        QProcess p;
        p.start(PythonSistema, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("python3-aiosmtpd is not installed: the mail tests need it "
                                  "(apt-get install python3-aiosmtpd)");
        return QString();
    }();
    return motivo;
}

SmtpPeer::~SmtpPeer()
{
    if (!m_proc)
        return;
    // Closing its standard input comes first and leaves the script three seconds to end by itself;
    // only then is it killed. Either way this happens before m_dir is removed with its files.
    m_proc->closeWriteChannel();
    if (!m_proc->waitForFinished(3000)) {
        m_proc->kill();
        m_proc->waitForFinished(3000);
    }
}

bool SmtpPeer::avvia(const Opzioni &o, QString *errore)
{
    QStringList args{scriptPeer(), QStringLiteral("--dir"), m_dir.path()};
    if (o.tls)
        args << QStringLiteral("--tls");
    if (!o.utente.isEmpty())
        args << QStringLiteral("--auth") << o.utente + u':' + o.password;
    if (o.pop)
        args << QStringLiteral("--pop");
    for (const QString &r : o.rifiuta)
        args << QStringLiteral("--refuse") << r;
    if (o.temporanei > 0)
        args << QStringLiteral("--tempfail") << QString::number(o.temporanei);
    if (o.permanenti > 0)
        args << QStringLiteral("--permfail") << QString::number(o.permanenti);
    if (o.interrotti > 0)
        args << QStringLiteral("--drop") << QString::number(o.interrotti);
    if (!o.rispostaPermanente.isEmpty())
        args << QStringLiteral("--permfail-reply") << o.rispostaPermanente;
    if (o.interrottiDentro > 0)
        args << QStringLiteral("--drop-inside") << QString::number(o.interrottiDentro);
    // The delay is passed only along with a count: secondiLenti alone changes nothing.
    if (o.lenti > 0)
        args << QStringLiteral("--slow") << QString::number(o.lenti) << QStringLiteral("--slow-seconds")
             << QString::number(o.secondiLenti);
    if (o.senzaEhlo)
        args << QStringLiteral("--no-ehlo");
    if (!o.rispostaStarttls.isEmpty())
        args << QStringLiteral("--starttls-reply") << o.rispostaStarttls;
    if (o.relaySoloConLogin)
        args << QStringLiteral("--relay-needs-login");
    m_proc = std::make_unique<QProcess>();
    // Errors of the script go straight to the test's own output, so they cannot mix with the line
    // read below.
    m_proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proc->start(PythonSistema, args);
    if (!m_proc->waitForStarted(10000)) {
        *errore = QStringLiteral("smtp_peer.py did not start: ") + m_proc->errorString();
        return false;
    }
    // The first line tells the ports.
    QByteArray riga;
    QDeadlineTimer scadenza(30000);
    // The line may arrive in pieces, so they are gathered until a line end shows up. Each wait
    // lasts at most 200 ms, so that a script that has died is noticed long before the 30 seconds
    // are over.
    while (!riga.contains('\n')) {
        if (scadenza.hasExpired() || m_proc->state() != QProcess::Running) {
            *errore = QStringLiteral("smtp_peer.py did not come up");
            return false;
        }
        m_proc->waitForReadyRead(200);
        riga += m_proc->readAllStandardOutput();
    }
    // A key missing from the line reads as 0 or as an empty string; of the three only the SMTP
    // port is required.
    const QJsonObject j = QJsonDocument::fromJson(riga.left(riga.indexOf('\n'))).object();
    m_smtp = j.value(QStringLiteral("smtp")).toInt();
    m_pop = j.value(QStringLiteral("pop")).toInt();
    m_ca = j.value(QStringLiteral("ca")).toString();
    if (m_smtp <= 0) {
        *errore = QStringLiteral("smtp_peer.py gave no port: ") + QString::fromUtf8(riga);
        return false;
    }
    return true;
}

QJsonObject SmtpPeer::messaggio(int n) const
{
    QFile f(m_dir.filePath(QStringLiteral("msg-%1.json").arg(n)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

int SmtpPeer::ricevuti() const
{
    return int(QDir(m_dir.path()).entryList({QStringLiteral("msg-*.json")}, QDir::Files).size());
}

quint16 portaSmtpChiusa()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port; closing the server then leaves nothing listening
    // there.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

} // namespace tz::test
