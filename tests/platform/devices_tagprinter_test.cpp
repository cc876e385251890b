/*
 * Drives TagPrinter against real endpoints on the same event loop: a loopback TCP server, a
 * simulated serial printer and a simulated RFID printer. The tests follow a job from address
 * parsing through the queue to the bytes received. A job leaves the queue once it is reported
 * through inviato; after fallito it stays there until riprova is called. Printer and receiver both
 * advance only while events are processed, so each outcome is awaited with attendi before the
 * results are compared.
 */
#include "devices_support.h"
#include "platform/devices/tagprinter.h"
#include "platform/profilefile.h"
#include "support/testdb.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace tz::devices {
namespace {

using namespace prova;

// A loopback server on a port chosen at run time that keeps every byte of
// each connection (and, unless told otherwise, reads them).
struct TagpServer {
    QList<QByteArray> lavori;      // one per finished connection
    // Shared by all connections, so the bytes stay apart only while connections come one at a
    // time. The printer meets this by finishing one job's connection before the next job's bytes
    // arrive.
    QByteArray corrente;
    // Consulted both when a connection is accepted and when bytes arrive, so set it before the
    // printer connects.
    bool leggi = true;
    bool chiudiSubito = false;
    // Declared last, so destroyed first: its sockets, closed as it goes,
    // still report their end into the lists above.
    QTcpServer server;

    TagpServer()
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One newConnection signal can stand for several waiting clients, so the loop empties
            // the pending list.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                if (chiudiSubito) {
                    // abort drops the connection at once without a graceful close, so the sender
                    // sees a failure and not an orderly end. Nothing is added to lavori, because
                    // the disconnected handler is not connected yet.
                    s->abort();
                    s->deleteLater();
                    continue;
                }
                // A printer that does not read: once the buffers are full
                // the sender can hand over nothing more.
                if (!leggi)
                    s->setReadBufferSize(1);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (leggi)
                        corrente += s->readAll();
                });
                // The end of the connection marks the end of the job: there is no length or
                // terminator to look for. The last readAll picks up bytes still buffered, and
                // deleteLater is needed because the socket is still emitting its own signal.
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    corrente += s->readAll();
                    lavori.append(corrente);
                    corrente.clear();
                    s->deleteLater();
                });
            }
        });
    }
    // Port 0 lets the system choose a free one; a given port lets a test bring up a server at an
    // address that has already failed.
    bool avvia(quint16 porta = 0) { return server.listen(QHostAddress::LocalHost, porta); }
    // Meaningful only after avvia has succeeded: before that serverPort is 0, a port the address
    // parser refuses.
    QString indirizzo() const { return QStringLiteral("tcp:127.0.0.1:%1").arg(server.serverPort()); }
};

// A port nobody listens on: taken, then given back.
quint16 tagpPortaChiusa()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read before close, since a closed server reports port 0.
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

TEST(TagPrinter, LeggeLIndirizzo)
{
    using T = DestinazioneTag::Tipo;
    struct Caso {
        const char *valore;
        bool valido;
        T tipo;
        const char *dove;      // host or device
        int porta;             // tcp port or baud
        const char *formato;   // data bits, parity, stop bits
    };
    // The valid rows fix the normalisation: outer spaces dropped, scheme accepted in capitals,
    // brackets removed from an IPv6 host, 9600 and 8N1 filled in when a serial address gives only
    // the device. The refused ones probe the limits, such as port 0, port 70000, trailing letters
    // in a number and a fourth serial field.
    const Caso casi[] = {
        {"tcp:192.168.1.50:9100", true, T::Tcp, "192.168.1.50", 9100, ""},
        {" TCP:stampante-rfid:6101 ", true, T::Tcp, "stampante-rfid", 6101, ""},
        {"tcp:[::1]:9100", true, T::Tcp, "::1", 9100, ""},
        {"serial:/dev/ttyUSB0,9600,8N1", true, T::Seriale, "/dev/ttyUSB0", 9600, "8N1"},
        {"serial:/dev/ttyS1,19200,7e2", true, T::Seriale, "/dev/ttyS1", 19200, "7E2"},
        {"serial:/dev/ttyS1", true, T::Seriale, "/dev/ttyS1", 9600, "8N1"},
        {"", false, T::Tcp, "", 0, ""},
        {"rfid.bat", false, T::Tcp, "", 0, ""},
        {"tcp:host", false, T::Tcp, "", 0, ""},
        {"tcp::9100", false, T::Tcp, "", 0, ""},
        {"tcp:host:0", false, T::Tcp, "", 0, ""},
        {"tcp:host:70000", false, T::Tcp, "", 0, ""},
        {"tcp:host:91x", false, T::Tcp, "", 0, ""},
        {"serial:", false, T::Seriale, "", 0, ""},
        {"serial:/dev/ttyS0,veloce", false, T::Seriale, "", 0, ""},
        {"serial:/dev/ttyS0,9600,8X1", false, T::Seriale, "", 0, ""},
        {"serial:/dev/ttyS0,9600,8N1,extra", false, T::Seriale, "", 0, ""},
    };
    for (const Caso &c : casi) {
        QString errore;
        const auto d = DestinazioneTag::leggi(QString::fromUtf8(c.valore), &errore);
        // ASSERT and not EXPECT, because the checks below dereference d for a valid row.
        ASSERT_EQ(d.has_value(), c.valido) << c.valore;
        if (!c.valido) {
            // The error must quote the address as typed, less its outer spaces, so that the user
            // can recognise it.
            EXPECT_TRUE(errore.contains(QString::fromUtf8(c.valore).trimmed())) << errore.toStdString();
            continue;
        }
        EXPECT_EQ(d->tipo, c.tipo) << c.valore;
        if (c.tipo == T::Tcp) {
            EXPECT_EQ(d->host, QString::fromUtf8(c.dove)) << c.valore;
            EXPECT_EQ(d->porta, c.porta) << c.valore;
        } else {
            EXPECT_EQ(d->dispositivo, QString::fromUtf8(c.dove)) << c.valore;
            EXPECT_EQ(d->baud, c.porta) << c.valore;
            // Rebuilds the compact form from the three parsed fields: "7e2" gives 7, E and 2, so
            // the row expects "7E2" with the parity in upper case.
            EXPECT_EQ(QStringLiteral("%1%2%3").arg(d->bitDati).arg(QChar(d->parita)).arg(d->bitStop),
                      QString::fromUtf8(c.formato))
                << c.valore;
        }
    }
}

TEST(TagPrinter, InviaSuTcpUnLavoroDopoLAltro)
{
    TagpServer srv;
    ASSERT_TRUE(srv.avvia());
    TagPrinter p;
    QSignalSpy inviati(&p, &TagPrinter::inviato);
    QSignalSpy falliti(&p, &TagPrinter::fallito);
    ASSERT_TRUE(p.setDestinazione(srv.indirizzo()));
    const QByteArray primo = "^XA\r\n^FDuno^FS\r\n^XZ\r\n";
    // The lone byte E8 is not valid UTF-8, so a detour through text would alter it and fail the
    // comparison. The caret after it also ends the hex escape; a hex digit there would be taken
    // into it.
    const QByteArray secondo = "^XA\r\n^FDdue\xE8^FS\r\n^XZ\r\n";
    EXPECT_TRUE(p.invia(primo));
    EXPECT_TRUE(p.invia(secondo));
    // Nothing waited for: the call returned before anything was sent.
    EXPECT_EQ(p.inSospeso(), 2);
    // Both sides are awaited because the printer's signal and the server's disconnection are
    // separate events, and either may be handled first.
    ASSERT_TRUE(attendi([&] { return inviati.size() == 2 && srv.lavori.size() == 2; }));
    EXPECT_EQ(srv.lavori, (QList<QByteArray>{primo, secondo}));
    EXPECT_EQ(inviati.at(0).at(0).toByteArray(), primo);
    EXPECT_EQ(falliti.size(), 0);
    EXPECT_EQ(p.inSospeso(), 0);
    EXPECT_FALSE(p.occupata());
}

TEST(TagPrinter, GuastiRiferitiEIlLavoroResta)
{
    // Each row prepares its own server and returns the address to use; causa is the text that the
    // failure message must contain, compared without regard to case.
    struct Caso {
        const char *nome;
        std::function<QString(TagpServer &)> prepara; // returns the address
        int timeoutMs;
        QByteArray job;
        const char *causa;
    };
    // 32 MiB, or 33554432 bytes. A short job could be handed over whole to the system's buffers
    // and count as sent even though nobody reads it.
    const QByteArray grande(32 * 1024 * 1024, 'Z'); // more than the socket buffers hold
    const Caso casi[] = {
        {"nessuno in ascolto",
         [](TagpServer &) { return QStringLiteral("tcp:127.0.0.1:%1").arg(tagpPortaChiusa()); }, 5000, "^XA^XZ",
         "refused"},
        {"stampante che non legge",
         [](TagpServer &s) {
             s.leggi = false;
             s.avvia();
             // The address is taken after avvia, when the port is known. The row's 300 ms timeout
             // must then appear in the message as "0.3 s".
             return s.indirizzo();
         },
         300, grande, "nessuna risposta entro 0.3 s"},
        {"connessione chiusa subito",
         [](TagpServer &s) {
             s.chiudiSubito = true;
             s.avvia();
             return s.indirizzo();
         },
         5000, grande, ""},
        {"porta seriale inesistente", [](TagpServer &) { return QStringLiteral("serial:/dev/tarnozt-nessuna,9600,8N1"); },
         5000, "^XA^XZ", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TagpServer srv;
        const QString indirizzo = c.prepara(srv);
        TagPrinter p;
        p.setTimeoutMs(c.timeoutMs);
        QSignalSpy inviati(&p, &TagPrinter::inviato);
        QSignalSpy falliti(&p, &TagPrinter::fallito);
        ASSERT_TRUE(p.setDestinazione(indirizzo));
        p.invia(c.job);
        // The 10 s wait exceeds the longest printer timeout in the table, 5 s, so the printer's
        // own timeout has time to be reported first.
        ASSERT_TRUE(attendi([&] { return falliti.size() == 1; }, 10000));
        const QString messaggio = falliti.at(0).at(0).toString();
        EXPECT_TRUE(messaggio.startsWith(QStringLiteral("Stampante RFID ") + indirizzo + QStringLiteral(" non raggiungibile")))
            << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains(QString::fromUtf8(c.causa), Qt::CaseInsensitive)) << messaggio.toStdString();
        EXPECT_EQ(inviati.size(), 0);
        // A failure must not cost the job: it is still counted and still found by its content,
        // while the printer is idle again and ready for riprova.
        EXPECT_EQ(p.inSospeso(), 1);
        EXPECT_TRUE(p.inCoda(c.job));
        EXPECT_FALSE(p.occupata());
    }
}

TEST(TagPrinter, DopoUnGuastoRiprovaEInviaInOrdine)
{
    // The port is fixed in advance so that the same address first refuses the connection and
    // later, with srv listening on it, accepts it.
    const quint16 porta = tagpPortaChiusa();
    TagPrinter p;
    QSignalSpy inviati(&p, &TagPrinter::inviato);
    QSignalSpy falliti(&p, &TagPrinter::fallito);
    ASSERT_TRUE(p.setDestinazione(QStringLiteral("tcp:127.0.0.1:%1").arg(porta)));
    p.invia("primo");
    ASSERT_TRUE(attendi([&] { return falliti.size() == 1; }));
    // Queued behind a failed job: waits for the next attempt.
    p.invia("secondo");
    // Gives an unwanted automatic attempt time to show itself: the count must still be 2
    // afterwards, the failed job and the one behind it.
    scorri(50);
    EXPECT_EQ(p.inSospeso(), 2);

    TagpServer srv;
    ASSERT_TRUE(srv.avvia(porta));
    EXPECT_TRUE(p.riprova());
    ASSERT_TRUE(attendi([&] { return srv.lavori.size() == 2; }));
    EXPECT_EQ(srv.lavori, (QList<QByteArray>{"primo", "secondo"}));
    EXPECT_EQ(inviati.size(), 2);
    EXPECT_EQ(p.inSospeso(), 0);
}

TEST(TagPrinter, SenzaIndirizzoIlLavoroAspetta)
{
    TagPrinter p;
    EXPECT_FALSE(p.setDestinazione(QStringLiteral("rfid.bat")));
    EXPECT_TRUE(p.errore().contains(QStringLiteral("rfid.bat")));
    // False means that no sending was started, not that the job was refused: the next line finds
    // it in the queue.
    EXPECT_FALSE(p.invia("job"));
    EXPECT_EQ(p.inSospeso(), 1);
    EXPECT_FALSE(p.riprova());

    TagpServer srv;
    ASSERT_TRUE(srv.avvia());
    // A usable address set later serves the job queued before it, once riprova is called.
    ASSERT_TRUE(p.setDestinazione(srv.indirizzo()));
    EXPECT_TRUE(p.riprova());
    ASSERT_TRUE(attendi([&] { return srv.lavori.size() == 1; }));
    EXPECT_EQ(srv.lavori.first(), QByteArray("job"));
}

TEST(TagPrinter, InviaSuPortaSeriale)
{
    sim::OpzioniSimulatore o;
    o.genere = sim::Genere::Stampante;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia()) << s.errore().toStdString();
    TagPrinter p;
    QSignalSpy inviati(&p, &TagPrinter::inviato);
    QSignalSpy falliti(&p, &TagPrinter::fallito);
    ASSERT_TRUE(p.setDestinazione(QStringLiteral("serial:%1,9600,8N1").arg(s.dispositivo())));
    const QByteArray job = "^XA\r\n^FO55,45^GB700,480,5^FS\r\n^XZ\r\n";
    p.invia(job);
    // The wait uses >= and the next check uses equality, so surplus bytes show up as a plain
    // mismatch and not as a timeout.
    ASSERT_TRUE(attendi([&] { return inviati.size() == 1 && s.ricevuti().size() >= job.size(); }));
    EXPECT_EQ(s.ricevuti(), job);
    EXPECT_EQ(falliti.size(), 0);
    EXPECT_EQ(p.inSospeso(), 0);
}

// The simulator's RFID printer: on a loopback port written into zerirad.ini,
// keeping what it gets in a file.
TEST(TagPrinter, SimulatoreStampanteRfid)
{
    test::ScratchFolder cartella;
    // The file starts with an unrelated section so that the check on Qvd below can prove that
    // scriviImpostazioni adds its own entry without losing what was there.
    cartella.write(QStringLiteral("zerirad.ini"), "[Zerirad]\r\nQvd=N\r\n");
    sim::OpzioniSimulatore o;
    o.genere = sim::Genere::StampanteRfid;
    o.fileRicevuti = cartella.file(QStringLiteral("rfid-ricevuti.zpl"));
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia()) << s.errore().toStdString();
    ASSERT_NE(s.porta(), 0);
    // Comes after avvia because the address written holds the port chosen at run time.
    ASSERT_TRUE(s.scriviImpostazioni(cartella.path(), QStringLiteral("RFID")));
    const QString indirizzo =
        ProfileFile::read(cartella.file(QStringLiteral("zerirad.ini")), QStringLiteral("RFID"), QStringLiteral("Stampante"));
    EXPECT_EQ(indirizzo, QStringLiteral("tcp:127.0.0.1:%1").arg(s.porta()));
    EXPECT_EQ(ProfileFile::read(cartella.file(QStringLiteral("zerirad.ini")), QStringLiteral("Zerirad"),
                                QStringLiteral("Qvd")),
              QStringLiteral("N"));

    TagPrinter p;
    QSignalSpy inviati(&p, &TagPrinter::inviato);
    ASSERT_TRUE(p.setDestinazione(indirizzo));
    const QByteArray uno = "^XA\r\n^XZ\r\n", due = "^XA\r\n^FDdue^FS\r\n^XZ\r\n";
    p.invia(uno);
    p.invia(due);
    // The two jobs are 10 and 21 bytes, so the wait ends at 31 received. The simulator joins them
    // in one buffer, unlike TagpServer, which keeps one entry per connection.
    ASSERT_TRUE(attendi([&] { return inviati.size() == 2 && s.ricevuti().size() >= uno.size() + due.size(); }));
    EXPECT_EQ(s.ricevuti(), uno + due);
    EXPECT_EQ(cartella.read(QStringLiteral("rfid-ricevuti.zpl")), s.ricevuti());
}

} // namespace
} // namespace tz::devices
