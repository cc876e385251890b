#include "core/frmabout.h"
#include "core/settings.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace tz {
namespace {

// A web server on loopback that answers each path with a canned response:
// status line, headers and body as given, then closes the connection.
class ServerProva : public QObject {
public:
    ServerProva()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto *request = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
                    *request += s->readAll();
                    if (!request->contains("\r\n\r\n"))
                        return;
                    richieste << *request;
                    const QByteArray path = request->split(' ').value(1);
                    s->write(m_risposte.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, request] {
                    delete request;
                    s->deleteLater();
                });
            }
        });
    }
    void rispondi(const QByteArray &path, const QByteArray &response) { m_risposte[path] = response; }
    // A complete response of the body with the status.
    static QByteArray risposta(const QByteArray &body, const QByteArray &status = "200 OK")
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
               + "\r\nConnection: close\r\n\r\n" + body;
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    QList<QByteArray> richieste;

private:
    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_risposte;
};

QByteArray archivio(int size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(DownloadFile, ReplacesTheArchiveOnlyWhenTheTransferIsComplete)
{
    test::ScratchFolder folder;
    const QString dest = folder.file(QStringLiteral("Aggiorna/TarnoZT.zip"));
    QDir().mkpath(folder.file(QStringLiteral("Aggiorna")));
    const QByteArray vecchio = archivio(5000, 'v');
    folder.write(QStringLiteral("Aggiorna/TarnoZT.zip"), vecchio);

    ServerProva server;
    const QByteArray nuovo = archivio(2049, 'n');
    server.rispondi("/ok", ServerProva::risposta(nuovo));
    server.rispondi("/parziale", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-2048/2049\r\n"
                                 "Content-Length: 2049\r\nConnection: close\r\n\r\n" + nuovo);
    // A server that answers the range with its first part only: the length
    // it announces is the part's, the archive's is after the "/".
    server.rispondi("/primaparte", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-1023/2049\r\n"
                                   "Content-Length: 1024\r\nConnection: close\r\n\r\n"
                                       + nuovo.left(1024));
    server.rispondi("/altraparte", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1024-2048/2049\r\n"
                                   "Content-Length: 1025\r\nConnection: close\r\n\r\n"
                                       + nuovo.mid(1024));
    server.rispondi("/404", ServerProva::risposta("<html>not here</html>", "404 Not Found"));
    server.rispondi("/tronco", "HTTP/1.1 200 OK\r\nContent-Length: 2049\r\nConnection: close\r\n\r\n" + nuovo.left(1000));

    struct Caso {
        const char *path;
        EsitoDownload esito;
        int stato;
        bool sostituito;
    };
    const Caso casi[] = {
        {"/404", EsitoDownload::RispostaHttp, 404, false},
        {"/tronco", EsitoDownload::Incompleto, 200, false},
        // A smaller archive after a larger one leaves exactly the new bytes.
        {"/ok", EsitoDownload::Completato, 200, true},
        {"/parziale", EsitoDownload::Completato, 206, true},
        {"/primaparte", EsitoDownload::Incompleto, 206, false},
        {"/altraparte", EsitoDownload::RispostaHttp, 206, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.path);
        folder.write(QStringLiteral("Aggiorna/TarnoZT.zip"), vecchio);
        DownloadFile d;
        QList<int> progresso;
        QObject::connect(&d, &DownloadFile::progresso, [&](int p) { progresso << p; });
        const RisultatoDownload r = d.scarica(server.url(QLatin1String(c.path)), dest);
        EXPECT_EQ(r.esito, c.esito) << r.errore.toStdString();
        EXPECT_EQ(r.statoHttp, c.stato);
        EXPECT_EQ(leggi(dest), c.sostituito ? nuovo : vecchio);
        if (c.sostituito) {
            ASSERT_FALSE(progresso.isEmpty());
            EXPECT_EQ(progresso.last(), 100);
            EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));
        }
        // No temporary file is left beside the archive.
        EXPECT_EQ(QDir(folder.file(QStringLiteral("Aggiorna"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("TarnoZT.zip")});
    }
    // Every request asks for the whole archive.
    ASSERT_EQ(server.richieste.size(), 6);
    for (const QByteArray &req : server.richieste)
        EXPECT_TRUE(req.contains("\r\nRange: bytes=0-\r\n")) << req.toStdString();
}

TEST(DownloadFile, UnreachableServerIsANetworkFailure)
{
    test::ScratchFolder folder;
    QTcpServer chiuso;
    chiuso.listen(QHostAddress::LocalHost, 0);
    const quint16 port = chiuso.serverPort();
    chiuso.close();
    DownloadFile d;
    const QString dest = folder.file(QStringLiteral("TarnoZT.zip"));
    const RisultatoDownload r = d.scarica(QUrl(QStringLiteral("http://127.0.0.1:%1/TarnoZT.zip").arg(port)), dest);
    EXPECT_EQ(r.esito, EsitoDownload::Rete);
    EXPECT_FALSE(QFile::exists(dest));
}

TEST(FrmAbout, DownloadReportsFailureAndOpensTheFolderEitherWay)
{
    test::ScratchFolder folder;
    ServerProva server;
    const QByteArray nuovo = archivio(3000, 'a');
    server.rispondi("/TarnoZT.zip", ServerProva::risposta(nuovo));
    const QString cartella = folder.file(QStringLiteral("Condivisa/Aggiorna/"));
    ScriviIni(pathTarnoIni(), QStringLiteral("Aggiornamento"), QStringLiteral("Cartella"), cartella);
    ScriviIni(pathTarnoIni(), QStringLiteral("Aggiornamento"), QStringLiteral("PaginaSupporto"),
              QStringLiteral("http://127.0.0.1/supporto"));

    ScriptedPromptService prompts;
    RecordingShellService shell;
    frmAbout form;
    form.show();

    ScriviIni(pathTarnoIni(), QStringLiteral("Aggiornamento"), QStringLiteral("Indirizzo"),
              server.url(QStringLiteral("/manca.zip")).toString());
    RisultatoDownload r = form.cmdDownload_Click();
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(
        QStringLiteral("Errore di collegamento. Verificare la connessione ad Internet e riprovare")));
    EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("non è stato modificato")));
    // A plain notice with its OK button, under the box's own title.
    EXPECT_EQ(prompts.shown.last().icon, Icon::None);
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("TarnoZT"));
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("TarnoZT.zip")));

    ScriviIni(pathTarnoIni(), QStringLiteral("Aggiornamento"), QStringLiteral("Indirizzo"),
              server.url(QStringLiteral("/TarnoZT.zip")).toString());
    r = form.cmdDownload_Click();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(prompts.messages().size(), 1); // no further message
    EXPECT_EQ(leggi(cartella + QStringLiteral("TarnoZT.zip")), nuovo);
    EXPECT_FALSE(form.ProgressBar1->isVisible());

    // The folder is opened after both transfers, the failed one included.
    ASSERT_EQ(shell.count(QStringLiteral("url")), 2);
    for (const auto &c : shell.calls)
        EXPECT_EQ(QUrl(c.target).toLocalFile(), cartella);

    // "Verifica Aggiornamenti" opens the support page and ends the program,
    // even when the page cannot be opened.
    shell.calls.clear();
    shell.succeed = false;
    form.cmdVerAggio_Click();
    ASSERT_EQ(shell.calls.size(), 2);
    EXPECT_EQ(shell.calls[0].target, QStringLiteral("http://127.0.0.1/supporto"));
    EXPECT_TRUE(shell.ended());
}

TEST(FrmAbout, AggIniMasksThePassword)
{
    test::ScratchFolder folder;
    folder.write(QStringLiteral("TarnoZT.ini"),
                 "[Ambiente]\r\nDitta=7\r\n[DataBase]\r\nConnessione=Driver=QPSQL;Server=h;Database=d;Uid=u;Pwd=segreta\r\n"
                 "[Varie]\r\nNomeDitta=Tintoria\r\n");
    frmAbout form;
    form.cmdAggIni_Click();
    EXPECT_EQ(form.txtValoreTarnoZTIni[0]->text(), QStringLiteral("7"));
    EXPECT_EQ(form.txtValoreTarnoZTIni[1]->text(), QString());
    EXPECT_FALSE(form.txtValoreTarnoZTIni[2]->text().contains(QStringLiteral("segreta")));
    EXPECT_TRUE(form.txtValoreTarnoZTIni[2]->text().contains(QStringLiteral("Database=d")));
    EXPECT_EQ(form.txtValoreTarnoZTIni[3]->text(), QStringLiteral("Tintoria"));
}

// A settings file that cannot be read is said so: its empty boxes are not
// keys missing from it. A file that is not there is no read that failed.
TEST(FrmAbout, AggIniSaysWhenTheFileCannotBeRead)
{
    struct Caso {
        const char *nome;
        bool cartella;  // a folder where the file should be
        int messaggi;
    };
    const Caso casi[] = {{"no file", false, 0}, {"unreadable", true, 1}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder folder;
        if (c.cartella)
            QDir(folder.path()).mkdir(QStringLiteral("TarnoZT.ini"));
        ScriptedPromptService prompts;
        frmAbout form;
        form.cmdAggIni_Click();
        for (QLineEdit *box : form.txtValoreTarnoZTIni)
            EXPECT_EQ(box->text(), QString());
        ASSERT_EQ(prompts.messages().size(), c.messaggi);
        if (c.messaggi) {
            EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("TarnoZT.ini")))
                << prompts.lastMessage().toStdString();
        }
    }
}

// The update's addresses are settings of TarnoZT.ini: when the file cannot
// be read the buttons say so and use none of the placeholders in their
// place (a download from them would fail as a lost connection, and the
// folder opened would not be the site's).
TEST(FrmAbout, UpdateButtonsSayWhenTheSettingsCannotBeRead)
{
    struct Caso {
        const char *nome;
        bool download; // else "Verifica Aggiornamenti"
    };
    const Caso casi[] = {{"download", true}, {"support page", false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder folder;
        QDir(folder.path()).mkdir(QStringLiteral("TarnoZT.ini"));
        ScriptedPromptService prompts;
        RecordingShellService shell;
        frmAbout form;
        if (c.download) {
            EXPECT_FALSE(form.cmdDownload_Click().ok());
            EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Aggiorna"))));
        } else {
            form.cmdVerAggio_Click();
            EXPECT_TRUE(shell.ended()); // the button's end stays
        }
        EXPECT_EQ(shell.count(QStringLiteral("url")), 0);
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("TarnoZT.ini"))) << prompts.lastMessage().toStdString();
    }
}

} // namespace
} // namespace tz
