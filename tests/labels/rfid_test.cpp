/*
 * Exercises the RFID code in two layers. The first tests compare the generated bytes and codes
 * with fixed expectations: printer jobs, the encoder's quoted line, the Pelvanto code and command
 * templates. The rest use one fixture and pass a filled input to lavoriDopoStampa, then look at
 * its outcome, the files left in a scratch folder, the programs the shell recorded and the jobs a
 * loopback server received. Sending goes on after the call returns, so a test has to run the event
 * loop before it looks at the server or the status messages. The LavoriRfid object carries state
 * from one press to the next, which makes the order of presses within a test part of what is
 * tested.
 */
#include "labels/rfid.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "support/comandiprova.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <optional>

namespace tz::labels {
namespace {

// Runs the event loop in this thread until the condition holds or the time is up. The loopback
// server lives in the same thread, so a plain sleep would let nothing arrive. With a condition
// that stays false it serves as a fixed pause, used to show that no further job comes in.
bool rfidtAttendi(const std::function<bool()> &condizione, int timeoutMs = 5000)
{
    QDeadlineTimer scadenza(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds at once, and
    // one met during the last round of events still counts.
    while (!condizione()) {
        if (scadenza.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not carry out deleteLater requests, so they are delivered here by
        // hand; otherwise closed sockets would pile up during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The RFID printer: a loopback server on a run-time port keeping each job.
struct RfidtStampante {
    QTcpServer server;
    // One entry for each closed connection, in the order of closing. Tests count the entries to
    // tell one job from two.
    QList<QByteArray> lavori;
    RfidtStampante()
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied until it gives null.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                // Each connection has its own buffer, because a job may come in several pieces.
                // The disconnected handler owns its end: it takes the remaining bytes, stores the
                // job and deletes the buffer.
                auto *dati = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, dati] { *dati += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, dati] {
                    *dati += s->readAll();
                    // The job is stored when the sender closes, not when bytes arrive, so a test
                    // that sees an entry sees the whole job.
                    lavori.append(*dati);
                    delete dati;
                    s->deleteLater();
                });
            }
        });
    }
    // Port 0 lets the system pick a free one. A test that closes the server passes the earlier
    // port back, so that the address already held in the settings reaches the printer again.
    bool avvia(quint16 porta = 0) { return server.listen(QHostAddress::LocalHost, porta); }
    QString indirizzo() const { return QStringLiteral("tcp:127.0.0.1:%1").arg(server.serverPort()); }
};

TEST(Rfid, FileZplByteExact)
{
    // The label number appears twice: as text in the ^FH field and as the tag's code, which is 10
    // followed by the hex of each character. A12345 gives 41 31 32 33 34 35, hence 10413132333435.
    const QByteArray atteso = "^XA\r\n"
                              "^FO55,45^GB700,480,5^FS\r\n"
                              "^FO75,100^A0N,25^FDNum.pezza^FS\r\n"
                              "^FO220,160^A0N,60^FH\\^FDA12345^FS\r\n"
                              "^RFW,H,,,3^FD10413132333435^FS\r\n"
                              "^FO75,340^A0N,25^FDEPC Tag^FS\r\n"
                              "^FO200,380^A0N,32^FN0^FS\r\n"
                              "^RFW,H,2,8,1^FD8000000000000040^FS\r\n"
                              "^RFW,H,6,4,1^FD^RFR,H,0,12,2^FS\r\n"
                              "^FN0^RFR,H,,,E^FS\r\n"
                              "^XZ\r\n";
    EXPECT_EQ(rfidZpl(QStringLiteral("A12345")), atteso);
    // The printed number is trimmed; a letter beyond ASCII goes out in Windows-1252.
    const QByteArray zpl = rfidZpl(QStringLiteral(" 77è ")).value();
    // Splitting at the line feed leaves the carriage return on each piece, so the expected lines
    // end in \r. In the tag line that follows, the five characters of the untrimmed field give
    // five pairs after the 10: 00 for the blank, 37 37 for the sevens, 00 for the accented letter
    // and 00 for the last blank.
    EXPECT_EQ(zpl.split('\n').at(3), QByteArray("^FO220,160^A0N,60^FH\\^FD77\xE8^FS\r"));
    // The tag gets the code of every character of the field, blanks included.
    EXPECT_EQ(zpl.split('\n').at(4), QByteArray("^RFW,H,,,3^FD100037370000^FS\r"));
    EXPECT_EQ(zpl.count("\r\n"), 11);
}

// Every hostile text as the label number prints as it stands and leaves
// the job's commands as they are; the encoders' input line refuses the
// texts that would end its value or its line.
TEST(Rfid, TestiOstiliNeiLavori)
{
    // The commands of a job with a plain number are the yardstick: a hostile text may change the
    // field's content but not this list.
    const QStringList comandi = test::comandiZpl(rfidZpl(QStringLiteral("A12345")).value());
    for (const QString &ostile : test::testiOstili()) {
        SCOPED_TRACE(ostile.toStdString());
        const QByteArray zpl = rfidZpl(ostile).value();
        EXPECT_EQ(test::comandiZpl(zpl), comandi);
        EXPECT_EQ(zpl.count("\r\n"), 11);
        // Together with the count above this shows that no line feed stands without its carriage
        // return, so none came in with the text.
        EXPECT_EQ(zpl.count('\n'), 11);
        EXPECT_EQ(test::campiZpl(zpl), QStringList{ostile.trimmed()});
        QString errore;
        const std::optional<QByteArray> txt = rfidTxt(ostile, QStringLiteral("Numero pezza"), &errore);
        // These four characters are the ones refused: the quote closes the value, CR and LF close
        // the line, and character 3 is refused as well. A text with none of them must be accepted.
        const bool rifiuta = ostile.contains(u'"') || ostile.contains(u'\r') || ostile.contains(u'\n')
                             || ostile.contains(u'\x03');
        EXPECT_EQ(!txt, rifiuta);
        if (txt) {
            // Just the two enclosing quotes may be in the line; a third would end the value early.
            EXPECT_EQ(txt->count('"'), 2);
            EXPECT_TRUE(txt->endsWith("\"\r\n"));
        } else {
            EXPECT_TRUE(errore.startsWith(QStringLiteral("Numero pezza contiene"))) << errore.toStdString();
        }
    }
}

TEST(Rfid, FileTxtByteExact)
{
    // The line is the value between quotes with CR LF after it. An empty value still gives the
    // pair of quotes, and the accented letter takes one byte, E0, not the two of UTF-8.
    const std::pair<QString, QByteArray> casi[] = {
        {QStringLiteral("1234567"), "\"1234567\"\r\n"},
        {QString(), "\"\"\r\n"},
        {QStringLiteral("313233343536373832000000"), "\"313233343536373832000000\"\r\n"},
        {QStringLiteral("Qualità"), "\"Qualit\xE0\"\r\n"},
    };
    for (const auto &[valore, atteso] : casi)
        EXPECT_EQ(rfidTxt(valore, QStringLiteral("Numero pezza")), atteso) << valore.toStdString();
}

TEST(Rfid, ScritturaIntera)
{
    test::ScratchFolder cartella;
    const QString percorso = cartella.file(QStringLiteral("rfid.txt"));
    ASSERT_TRUE(scriviFileRfid(percorso, "\"1\"\r\n"));
    // The second write must replace the first, not add to it: the encoder's file holds one line.
    ASSERT_TRUE(scriviFileRfid(percorso, "\"2\"\r\n"));
    EXPECT_EQ(cartella.read(QStringLiteral("rfid.txt")), QByteArray("\"2\"\r\n"));
    QString errore;
    // The parent folder does not exist. The write has to fail with a message and must not create
    // the folder and file on its own.
    const QString altrove = cartella.file(QStringLiteral("manca/rfid.txt"));
    EXPECT_FALSE(scriviFileRfid(altrove, "x", &errore));
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile scrivere"))) << errore.toStdString();
    EXPECT_FALSE(QFile::exists(altrove));
}

TEST(Rfid, CodicePelvanto)
{
    // RFIDPelv takes nine characters, writes each as two hex digits and adds six zeros. A missing
    // character gives a lone 3, so eight characters make 16 + 1 + 6 = 23 digits and an empty text
    // 9 + 6 = 15. Characters past the ninth are dropped.
    const std::pair<QString, QString> pelv[] = {
        {QStringLiteral("123456789"), QStringLiteral("313233343536373839000000")},
        {QStringLiteral("12345678"), QStringLiteral("3132333435363738" "3" "000000")},
        {QString(), QStringLiteral("333333333" "000000")},
        {QStringLiteral("1234567890AB"), QStringLiteral("313233343536373839000000")},
    };
    for (const auto &[testo, atteso] : pelv)
        EXPECT_EQ(RFIDPelv(testo), atteso) << testo.toStdString();

    // The check digit of 12345678 is 2, that of 1234567 is 9.
    const std::pair<QString, QString> pezze[] = {
        {QStringLiteral("12345678"), QStringLiteral("313233343536373832000000")},
        {QStringLiteral(" 12345678 "), QStringLiteral("313233343536373832000000")},
        {QStringLiteral("1234567"), QStringLiteral("313233343536373930000000")},
    };
    // codiceRfidPelvanto trims the number and puts the check digit after it, so the result keeps
    // its 24 digits. 12345678 ends in 32 for its 2; the shorter 1234567 gets 39 for its 9 and then
    // 30, a zero character that fills the ninth place.
    for (const auto &[numero, atteso] : pezze) {
        EXPECT_EQ(codiceRfidPelvanto(numero), atteso) << numero.toStdString();
        EXPECT_EQ(codiceRfidPelvanto(numero).size(), 24);
    }
}

TEST(Rfid, CompilaComando)
{
    // The field source for the templates: four numbers have a value, the others answer nullopt,
    // which CompilaComando must treat as an error and not as an empty text.
    auto campo = [](int n) -> std::optional<QString> {
        switch (n) {
        case 0: return QStringLiteral("2400012");
        case 10: return QStringLiteral("15");
        case 21: return QStringLiteral("l'ultima;riga\r\nfine");
        case 901: return QStringLiteral("AB77");
        default: return std::nullopt;
        }
    };
    struct Caso {
        const char *testo;
        std::optional<QString> atteso;
    };
    // A placeholder is three characters between brackets that read as a number, a leading blank
    // included, so [ 10] is field 10. Anything else in brackets, a negative number or an unclosed
    // bracket stays as written. In the values, apostrophe, semicolon, CR and LF each become one
    // blank, which is why field 21 shows two blanks before fine.
    const Caso casi[] = {
        {"copia [000] [010]", QStringLiteral("copia 2400012 15")},
        {"note=[021]", QStringLiteral("note=l ultima riga  fine")},
        {"[901][010]", QStringLiteral("AB7715")},
        {"[0ab] [-01] [ab]", QStringLiteral("[0ab] [-01] [ab]")},
        {"[ 10]", QStringLiteral("15")},
        {"fine [010", QStringLiteral("fine [010")},
        {"[[010]]", QStringLiteral("[15]")},
        {"", QString()},
        {"[555]", std::nullopt},
    };
    for (const Caso &c : casi) {
        QString errore;
        const auto r = CompilaComando(QString::fromUtf8(c.testo), campo, &errore);
        EXPECT_EQ(r, c.atteso) << c.testo;
        // An unknown field gives no command at all, and the message must name its number so that
        // the template can be corrected.
        if (!c.atteso) {
            EXPECT_TRUE(errore.contains(QStringLiteral("555"))) << errore.toStdString();
        }
    }
}

// The after-print steps on a scratch program folder, with the shell
// recording the programs started and a loopback RFID printer.
class DopoStampaTest : public testing::Test {
protected:
    test::ScratchFolder cartella;
    RecordingShellService shell;
    ScriptedPromptService prompt;
    // Remembers between calls whether the current piece has had its tag, and holds jobs the
    // printer did not take. It lives as long as one test, so loops over several cases share it.
    LavoriRfid lavori;
    RfidtStampante stampante;
    QString indirizzo; // the printer's, kept when it goes away
    // Messages that came through segnala, in order of arrival. Sending failures show up here some
    // time after the press has returned.
    QStringList stato;

    void SetUp() override
    {
        ASSERT_TRUE(stampante.avvia());
        indirizzo = stampante.indirizzo();
        lavori.segnala = [this](const QString &t) { stato << t; };
    }

    // Creates a small script and adds the owner's execute permission, since an encoder without it
    // counts as not configured. The contents do not matter, as the shell records the start.
    QString eseguibile(const QString &nome)
    {
        cartella.write(nome, "#!/bin/sh\n");
        QFile::setPermissions(cartella.file(nome), QFile::permissions(cartella.file(nome)) | QFile::ExeOwner);
        return nome;
    }

    // Builds the input of an ordinary press; tests change just the fields they are about. The
    // blanks around 880123 are deliberate input: the encoder file must hold the number without
    // them. The customer's number 12345678 leads to the Pelvanto code ending in 3832000000, and 15
    // lies below the 7000 limit of the closing step.
    DopoStampaInput pezza(const QString &profilo, int numProg = 1)
    {
        DopoStampaInput in;
        in.cartella = cartella.path();
        in.impostazioni.stampante = indirizzo;
        in.numProgStampa = numProg;
        in.numeroEtichetta = QStringLiteral("A12345");
        in.numeroPezza = QStringLiteral(" 880123 ");
        in.numeroPezzaCliente = QStringLiteral("12345678");
        in.progressivo = QStringLiteral("15");
        in.commento = QStringLiteral("ok");
        in.profilo = profilo;
        return in;
    }

    // Lists the started programs by bare file name, so that expectations need not contain the
    // scratch folder's path. Other kinds of shell call are left out.
    QStringList programmi() const
    {
        QStringList r;
        for (const auto &c : shell.calls)
            if (c.kind == u"program")
                r << QFileInfo(c.target).fileName();
        return r;
    }
};

TEST_F(DopoStampaTest, TagDellaStampanteUnaVoltaPerPezza)
{
    // Each press: its run number, whether it prints the second twin, whether
    // a tag job is due. A refused press never gets here, so the press after
    // it (run 2) still makes the job.
    struct Pressione {
        int numProg;
        bool secondaGemella;
        bool pezzaIniziata; // the piece was started or ended before the press
        bool tag;
    };
    struct Caso {
        const char *nome;
        QList<Pressione> pressioni;
    };
    // The run number alone does not decide. Run 2 makes a tag if the piece has had none, as after
    // a refused first press or a reopening, and makes none if run 1 already did. A second twin is
    // a label of its own: in the last case run 2 makes a tag for A12346 although A12345 had one,
    // and run 3 does not repeat it.
    const Caso casi[] = {
        {"stampa e ristampa", {{1, false, false, true}, {2, false, false, false}, {3, false, false, false}}},
        {"rifiutata la prima", {{2, false, true, true}, {3, false, false, false}}},
        {"pezza riaperta", {{1, false, false, true}, {2, false, false, false}, {1, false, true, true}}},
        {"riaperta e rifiutata", {{1, false, false, true}, {2, false, true, true}}},
        {"gemelle", {{1, false, false, true}, {2, true, false, true}, {3, true, false, false}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case left in the shared object, which would otherwise take this
        // case's first press for a reprint.
        lavori.pezzaIniziata();
        stampante.lavori.clear();
        int attesi = 0;
        for (const Pressione &p : c.pressioni) {
            // With the old file gone, its presence after the press tells whether this press wrote
            // it.
            QFile::remove(cartella.file(QStringLiteral("rfid.zpl")));
            if (p.pezzaIniziata)
                lavori.pezzaIniziata();
            DopoStampaInput in = pezza(QStringLiteral("RFI"), p.numProg);
            in.gemella = p.secondaGemella;
            in.secondaGemella = p.secondaGemella;
            if (p.secondaGemella) {
                in.numeroEtichetta = QStringLiteral("A12346");
                in.progressivo = QStringLiteral("16");
            }
            const DopoStampaEsito e = lavoriDopoStampa(in, lavori);
            EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
            EXPECT_EQ(e.tagAccodato, p.tag);
            EXPECT_EQ(QFile::exists(cartella.file(QStringLiteral("rfid.zpl"))), p.tag);
            // The station's loop runs between two presses.
            EXPECT_TRUE(rfidtAttendi([&] { return lavori.stampante().inSospeso() == 0; }));
            if (p.tag) {
                ++attesi;
                EXPECT_EQ(cartella.read(QStringLiteral("rfid.zpl")), rfidZpl(in.numeroEtichetta));
            }
        }
        // The sender may have finished before the server has seen the connection close, so the
        // received jobs need a wait of their own.
        ASSERT_TRUE(rfidtAttendi([&] { return stampante.lavori.size() == attesi; }));
        // The wait above ends as soon as the expected number is there; this pause gives a surplus
        // job the time to show up.
        rfidtAttendi([] { return false; }, 50);
        EXPECT_EQ(stampante.lavori.size(), attesi);
        // The name is a char pointer, so one side is made a std::string to compare the text and
        // not the addresses.
        if (c.nome == std::string("gemelle")) {
            ASSERT_EQ(stampante.lavori.size(), 2);
            EXPECT_EQ(stampante.lavori.at(1), rfidZpl(QStringLiteral("A12346")));
        }
    }
    EXPECT_TRUE(stato.isEmpty()) << stato.join(u'\n').toStdString();
    EXPECT_TRUE(programmi().isEmpty());
}

TEST_F(DopoStampaTest, SenzaStampanteNienteFile)
{
    // With no printer set, a press for the RFI norm goes through without file, warning or error.
    // If RFID.BAT stands in the folder, the station evidently expected tags, so the same press
    // adds one warning naming the missing setting, still without an error.
    DopoStampaInput in = pezza(QStringLiteral("RFI"));
    in.impostazioni.stampante.clear();
    DopoStampaEsito e = lavoriDopoStampa(in, lavori);
    EXPECT_TRUE(e.avvisi.isEmpty());
    EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("rfid.zpl"))));

    // The batch file of another system cannot run here: the folder says so.
    eseguibile(QStringLiteral("RFID.BAT"));
    e = lavoriDopoStampa(in, lavori);
    ASSERT_EQ(e.avvisi.size(), 1);
    EXPECT_TRUE(e.avvisi.first().contains(QStringLiteral("[RFID] Stampante"))) << e.avvisi.first().toStdString();
    EXPECT_TRUE(e.errore.isEmpty());
    EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("rfid.zpl"))));
    EXPECT_TRUE(programmi().isEmpty());
}

TEST_F(DopoStampaTest, IndirizzoSbagliatoNonUsaLaPrimaStampa)
{
    // The text is not a usable printer address. The press must report it before writing the file
    // and must not mark the piece as having its tag, or run 2 below would count as a plain reprint
    // and make none.
    DopoStampaInput in = pezza(QStringLiteral("RFI"));
    in.impostazioni.stampante = QStringLiteral("rfid.bat");
    DopoStampaEsito e = lavoriDopoStampa(in, lavori);
    EXPECT_TRUE(e.errore.contains(QStringLiteral("rfid.bat"))) << e.errore.toStdString();
    EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("rfid.zpl"))));

    // Set right, the reprint makes the job the first print could not.
    in = pezza(QStringLiteral("RFI"), 2);
    e = lavoriDopoStampa(in, lavori);
    EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
    EXPECT_TRUE(e.tagAccodato);
    ASSERT_TRUE(rfidtAttendi([&] { return stampante.lavori.size() == 1; }));
}

TEST_F(DopoStampaTest, InvioFallitoRiferitoERipetuto)
{
    // Read before closing, since a server that no longer listens reports port 0.
    const quint16 porta = stampante.server.serverPort();
    stampante.server.close();
    DopoStampaInput in = pezza(QStringLiteral("RFI"));
    DopoStampaEsito e = lavoriDopoStampa(in, lavori);
    EXPECT_TRUE(e.errore.isEmpty());
    // Queued means accepted for sending, not printed. The connection is tried later, which is why
    // the failure is missing from the outcome and arrives through stato.
    EXPECT_TRUE(e.tagAccodato);
    ASSERT_TRUE(rfidtAttendi([&] { return !stato.isEmpty(); }));
    EXPECT_TRUE(stato.first().startsWith(QStringLiteral("Stampante RFID tcp:127.0.0.1:%1 non raggiungibile").arg(porta)))
        << stato.first().toStdString();
    // The file is whole even though the printer was away.
    EXPECT_EQ(cartella.read(QStringLiteral("rfid.zpl")), rfidZpl(in.numeroEtichetta));
    EXPECT_EQ(lavori.stampante().inSospeso(), 1);

    // The next press sends the pending job, once.
    ASSERT_TRUE(stampante.avvia(porta));
    e = lavoriDopoStampa(pezza(QStringLiteral("RFI"), 2), lavori);
    // Run 2 makes no new tag, yet the press still pushes out the job left waiting, so the printer
    // gets it.
    EXPECT_FALSE(e.tagAccodato);
    ASSERT_TRUE(rfidtAttendi([&] { return stampante.lavori.size() == 1; }));
    EXPECT_EQ(stampante.lavori.first(), rfidZpl(in.numeroEtichetta));

    // Failed again and the piece ended anew before the next press: the same
    // tag goes out once, not twice.
    stampante.server.close();
    // The next wait looks for a non-empty list, and the earlier message would end it at once.
    stato.clear();
    lavoriDopoStampa(pezza(QStringLiteral("RFI"), 1), lavori);
    ASSERT_TRUE(rfidtAttendi([&] { return !stato.isEmpty(); }));
    ASSERT_TRUE(stampante.avvia(porta));
    // Run 1 asks for a tag again while the same one is still waiting. The new job takes the place
    // of the old: the printer ends with two jobs, one from the earlier part and one from here, not
    // three.
    e = lavoriDopoStampa(pezza(QStringLiteral("RFI"), 1), lavori);
    EXPECT_TRUE(e.tagAccodato);
    ASSERT_TRUE(rfidtAttendi([&] { return stampante.lavori.size() == 2; }));
    rfidtAttendi([] { return false; }, 100);
    EXPECT_EQ(stampante.lavori.size(), 2);
    EXPECT_EQ(lavori.stampante().inSospeso(), 0);
}

// A tag the printer did not take belongs to its piece: the next print of
// another piece drops it and says so, rather than putting the first piece's
// tag out beside the second one's label.
TEST_F(DopoStampaTest, TagInAttesaNonEsceConUnAltraPezza)
{
    const quint16 porta = stampante.server.serverPort();
    stampante.server.close();
    lavoriDopoStampa(pezza(QStringLiteral("RFI")), lavori);
    ASSERT_TRUE(rfidtAttendi([&] { return !stato.isEmpty(); }));
    EXPECT_TRUE(stato.first().endsWith(QStringLiteral("alla prossima stampa del cartellino di questa pezza.")))
        << stato.first().toStdString();
    // The tag of A12345 is now waiting; the rest of the test depends on this.
    ASSERT_EQ(lavori.stampante().inSospeso(), 1);

    ASSERT_TRUE(stampante.avvia(porta));
    // Another label number and another progressive make this a different piece, though it is again
    // run 1.
    DopoStampaInput altra = pezza(QStringLiteral("RFI"));
    altra.numeroEtichetta = QStringLiteral("B67890");
    altra.progressivo = QStringLiteral("16");
    const DopoStampaEsito e = lavoriDopoStampa(altra, lavori);
    EXPECT_TRUE(e.tagAccodato);
    EXPECT_EQ(e.avvisi, QStringList{QStringLiteral("Tag RFID A12345 non stampato: la stampante non l'aveva ricevuto. "
                                                   "Ristampare il cartellino di quella pezza per avere il suo tag.")});
    ASSERT_TRUE(rfidtAttendi([&] { return stampante.lavori.size() == 1; }));
    rfidtAttendi([] { return false; }, 100);
    // Comparing the whole list shows both that the new tag came out and that the old one did not
    // come before or after it.
    EXPECT_EQ(stampante.lavori, QList<QByteArray>{*rfidZpl(altra.numeroEtichetta)});
    EXPECT_EQ(lavori.stampante().inSospeso(), 0);
}

TEST_F(DopoStampaTest, FallimentoSenzaStatoVaAlPrompt)
{
    // Without a receiver for status messages the failure must still reach the user, so it goes to
    // the prompt as a warning. The closed printer's address is still in the input because the
    // fixture kept a copy.
    lavori.segnala = nullptr;
    stampante.server.close();
    lavoriDopoStampa(pezza(QStringLiteral("RFI")), lavori);
    ASSERT_TRUE(rfidtAttendi([&] { return !prompt.shown.isEmpty(); }));
    EXPECT_EQ(prompt.shown.first().icon, Icon::Warning);
    EXPECT_TRUE(prompt.lastMessage().contains(QStringLiteral("non raggiungibile")));
}

TEST_F(DopoStampaTest, ProgrammiDiCodifica)
{
    struct Caso {
        const char *nome;
        QString profilo;
        QString tipoRfid;
        bool encoder, encoderTss, encoderPelvanto; // configured and executable
        int numProg;
        QString programma;   // started, empty: none
        QByteArray txt;      // rfid.txt, empty: not written
    };
    const QByteArray numero = "\"880123\"\r\n";
    const QByteArray pelv = "\"313233343536373832000000\"\r\n";
    // RFN and HZM use the general encoder and write the piece number, on the first print alone.
    // TSS in capitals selects the other encoder; tss does not. Quzo and Quzp write the Pelvanto
    // code and start their encoder on a reprint too. Profile names are matched by case, so rfn
    // does nothing. A missing encoder means neither file nor start, and no error.
    const Caso casi[] = {
        {"RFN", QStringLiteral("RFN"), {}, true, true, true, 1, QStringLiteral("Rfid-Zorvane"), numero},
        {"HZM", QStringLiteral("HZM"), QStringLiteral("tss"), true, true, true, 1, QStringLiteral("Rfid-Zorvane"), numero},
        {"HZM TSS", QStringLiteral("HZM"), QStringLiteral("TSS"), true, true, true, 1, QStringLiteral("HUR120-Zorvane"), numero},
        {"RFN ristampa", QStringLiteral("RFN"), {}, true, true, true, 2, {}, {}},
        {"RFN senza programma", QStringLiteral("RFN"), {}, false, true, true, 1, {}, {}},
        {"TSS senza programma", QStringLiteral("RFN"), QStringLiteral("TSS"), true, false, true, 1, {}, {}},
        {"Quzo", QStringLiteral("Quzo"), {}, true, true, true, 1, QStringLiteral("rfid"), pelv},
        {"Quzp ristampa", QStringLiteral("Quzp"), {}, true, true, true, 5, QStringLiteral("rfid"), pelv},
        {"Quzo senza programma", QStringLiteral("Quzo"), {}, true, true, false, 1, {}, {}},
        {"profilo minuscolo", QStringLiteral("rfn"), {}, true, true, true, 1, {}, {}},
    };
    // A set key naming a file that is not executable counts as missing.
    cartella.write(QStringLiteral("nonesegui"), "x");
    eseguibile(QStringLiteral("Rfid-Zorvane"));
    QDir(cartella.path()).mkdir(QStringLiteral("Rfid-TSS"));
    eseguibile(QStringLiteral("Rfid-TSS/HUR120-Zorvane"));
    eseguibile(QStringLiteral("rfid"));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        DopoStampaInput in = pezza(c.profilo, 1);
        in.impostazioni.tipoRfid = c.tipoRfid;
        in.impostazioni.encoder = c.encoder ? QStringLiteral("Rfid-Zorvane") : QStringLiteral("nonesegui");
        // The setting is written with a backslash, and the program must still be found in the
        // subfolder on a system that separates with slashes.
        in.impostazioni.encoderTss = c.encoderTss ? QStringLiteral("Rfid-TSS\\HUR120-Zorvane") : QString();
        in.impostazioni.encoderPelvanto = c.encoderPelvanto ? cartella.file(QStringLiteral("rfid")) : QString();
        // A reprint follows a first print of the same piece.
        if (c.numProg > 1)
            lavoriDopoStampa(in, lavori, &shell);
        // Drops the start and the file of the preparatory first print, so that the checks below
        // see the tested press alone.
        shell.calls.clear();
        QFile::remove(cartella.file(QStringLiteral("rfid.txt")));
        in.numProgStampa = c.numProg;
        const DopoStampaEsito e = lavoriDopoStampa(in, lavori, &shell);
        EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
        EXPECT_EQ(programmi(), c.programma.isEmpty() ? QStringList() : QStringList{c.programma});
        for (const auto &call : shell.calls) {
            // The encoder gets its number through rfid.txt and not as an argument. The path must
            // be absolute, so that the start does not depend on the current directory.
            EXPECT_TRUE(call.arguments.isEmpty());
            EXPECT_TRUE(QFileInfo(call.target).isAbsolute());
        }
        if (c.txt.isEmpty())
            EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("rfid.txt"))));
        else
            EXPECT_EQ(cartella.read(QStringLiteral("rfid.txt")), c.txt);
    }
    // A printer address was set throughout, yet these profiles must send it nothing: that is the
    // way of the RFI norm.
    EXPECT_TRUE(stampante.lavori.isEmpty());
}

TEST_F(DopoStampaTest, PelvantoAdOgniStampa)
{
    eseguibile(QStringLiteral("rfid"));
    // The encoder is given here as a bare name, to be found in the program folder, where the table
    // above used a full path. Two presses of one piece must give two starts.
    DopoStampaInput in = pezza(QStringLiteral("Quzo"), 1);
    in.impostazioni.encoderPelvanto = QStringLiteral("rfid");
    lavoriDopoStampa(in, lavori, &shell);
    in.numProgStampa = 2;
    lavoriDopoStampa(in, lavori, &shell);
    EXPECT_EQ(programmi(), (QStringList{QStringLiteral("rfid"), QStringLiteral("rfid")}));
}

// A piece number that would break the encoder's input line, or none at all
// (a tag that names no piece): told, the file not written, the encoder not
// started.
TEST_F(DopoStampaTest, NumeroCheSpezzaIlFileDelCodificatore)
{
    eseguibile(QStringLiteral("Rfid-Zorvane"));
    eseguibile(QStringLiteral("rfid"));
    struct Caso {
        QString profilo, numero, cliente;
    };
    // Which number matters depends on the profile: RFN and HZM check the piece's own, Quzo and
    // Quzp the customer's. Blanks alone and a plain 0 both count as no number.
    const Caso casi[] = {
        {QStringLiteral("RFN"), QStringLiteral("88\"\r\n\"99"), QStringLiteral("12345678")},
        {QStringLiteral("Quzo"), QStringLiteral("880123"), QStringLiteral("12\"34")},
        {QStringLiteral("RFN"), QStringLiteral("  "), QStringLiteral("12345678")},
        {QStringLiteral("HZM"), QStringLiteral("0"), QStringLiteral("12345678")},
        {QStringLiteral("Quzp"), QStringLiteral("880123"), QStringLiteral(" ")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.profilo.toStdString());
        shell.calls.clear();
        DopoStampaInput in = pezza(c.profilo);
        // Both encoders are configured and executable, so the number is what keeps the program
        // from starting.
        in.impostazioni.encoder = QStringLiteral("Rfid-Zorvane");
        in.impostazioni.encoderPelvanto = QStringLiteral("rfid");
        in.numeroPezza = c.numero;
        in.numeroPezzaCliente = c.cliente;
        const DopoStampaEsito e = lavoriDopoStampa(in, lavori, &shell);
        EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Tag RFID non scritto: "))) << e.errore.toStdString();
        EXPECT_FALSE(QFile::exists(cartella.file(QStringLiteral("rfid.txt"))));
        EXPECT_TRUE(programmi().isEmpty());
    }
}

TEST_F(DopoStampaTest, ProgrammaCheNonParte)
{
    eseguibile(QStringLiteral("rfid"));
    // The encoder exists and is executable, but the shell reports that each start failed.
    shell.succeed = false;
    struct Caso {
        QString lblQAX;
        bool soloStato;
    };
    // Before the closing step of a Qvd station a failure ends the command
    // with its message; after it the text goes to the status line.
    const Caso casi[] = {{QString(), false}, {QStringLiteral("QAX"), true}, {QStringLiteral("QAXs"), true}};
    for (const Caso &c : casi) {
        DopoStampaInput in = pezza(QStringLiteral("Quzo"));
        in.impostazioni.encoderPelvanto = QStringLiteral("rfid");
        in.lblQAX = c.lblQAX;
        const DopoStampaEsito e = lavoriDopoStampa(in, lavori, &shell);
        EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Impossibile avviare"))) << e.errore.toStdString();
        EXPECT_EQ(e.soloStato, c.soloStato) << c.lblQAX.toStdString();
    }
}

TEST_F(DopoStampaTest, ChiusuraQvd)
{
    struct Caso {
        const char *nome;
        QString progressivo;
        QString lblQAX;
        bool qvd, chiusa;
        QString commento;      // after
        QString lblDopo;
        bool nuovaDispo;
    };
    const QString commento = QStringLiteral("l'ultima\r\nriga");
    // The closing step runs for a Qvd piece with a progressive below 7000 whose label still reads
    // QAX: the label becomes QAXs and the comment loses its line breaks, which are removed and not
    // replaced by blanks. 6999 is closed, 7000 is not, and a label already at QAXs leaves the
    // comment alone. The last case asks for a new dispo; a closed one without Qvd does not.
    const Caso casi[] = {
        {"pezza finita", QStringLiteral("15"), QStringLiteral("QAX"), true, false, QStringLiteral("l'ultimariga"),
         QStringLiteral("QAXs"), false},
        {"gia chiusa", QStringLiteral("15"), QStringLiteral("QAXs"), true, false, commento, QStringLiteral("QAXs"), false},
        {"progressivo 7000", QStringLiteral("7000"), QStringLiteral("QAX"), true, false, commento, QStringLiteral("QAX"), false},
        {"progressivo 6999", QStringLiteral("6999"), QStringLiteral("QAX"), true, false, QStringLiteral("l'ultimariga"),
         QStringLiteral("QAXs"), false},
        {"non Qvd", QStringLiteral("15"), QString(), false, true, commento, QString(), false},
        {"dispo chiusa", QStringLiteral("7001"), QStringLiteral("QAX"), true, true, commento, QStringLiteral("QAX"), true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A norm without tags keeps the encoder and printer steps out of these results.
        DopoStampaInput in = pezza(QStringLiteral("STD"));
        in.progressivo = c.progressivo;
        in.lblQAX = c.lblQAX;
        in.qvd = c.qvd;
        in.dispoChiusa = c.chiusa;
        in.commento = commento;
        const DopoStampaEsito e = lavoriDopoStampa(in, lavori, &shell);
        EXPECT_TRUE(e.errore.isEmpty());
        EXPECT_EQ(e.commento, c.commento);
        EXPECT_EQ(e.lblQAX, c.lblDopo);
        EXPECT_EQ(e.nuovaDispo, c.nuovaDispo);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(DopoStampaTest, CartellaNonScrivibile)
{
    DopoStampaInput in = pezza(QStringLiteral("RFI"));
    // The program folder does not exist, so rfid.zpl cannot be written. The job must then not be
    // queued either: file and printer job go together.
    in.cartella = cartella.file(QStringLiteral("manca"));
    const DopoStampaEsito e = lavoriDopoStampa(in, lavori);
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Impossibile scrivere"))) << e.errore.toStdString();
    EXPECT_FALSE(e.tagAccodato);
    rfidtAttendi([] { return false; }, 50);
    EXPECT_TRUE(stampante.lavori.isEmpty());
    EXPECT_EQ(lavori.stampante().inSospeso(), 0);
}

// The workplace's settings stand but cannot be read (here zerirad.ini is a
// folder): a piece whose norm asks for a tag gets none, and the press says
// so, rather than taking the file for one naming no printer or encoder. A
// norm without tags is not concerned.
TEST_F(DopoStampaTest, ImpostazioniIlleggibiliNessunTagInSilenzio)
{
    eseguibile(QStringLiteral("rfid"));
    cartella.write(QStringLiteral("zerirad.ini"),
                   "[RFID]\r\nEncoder=rfid\r\nEncoderPelvanto=rfid\r\nStampante=" + indirizzo.toLatin1() + "\r\n");
    // As a regular file the settings raise no complaint, which leaves the folder made below as the
    // cause of the refusals.
    EXPECT_TRUE(ImpostazioniRfid::leggi().illeggibile.isEmpty());
    // The file has to go first, since mkdir fails on a name already taken.
    ASSERT_TRUE(QFile::remove(cartella.file(QStringLiteral("zerirad.ini"))));
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("zerirad.ini")));
    const struct {
        const char *profilo;
        bool rifiuto;
    } casi[] = {{"RFI", true}, {"RFN", true}, {"HZM", true}, {"Quzo", true}, {"Quzp", true}, {"STD", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.profilo);
        shell.calls.clear();
        DopoStampaInput in = pezza(QString::fromLatin1(c.profilo));
        in.impostazioni = ImpostazioniRfid::leggi();
        const DopoStampaEsito e = lavoriDopoStampa(in, lavori, &shell);
        // Checks both directions: the five tag norms must name the settings file in their error,
        // and STD must not mention it.
        EXPECT_EQ(e.errore.contains(QStringLiteral("zerirad.ini")), c.rifiuto) << e.errore.toStdString();
        EXPECT_TRUE(e.fileScritti.isEmpty());
        EXPECT_TRUE(programmi().isEmpty());
        EXPECT_FALSE(e.tagAccodato);
    }
    EXPECT_TRUE(stampante.lavori.isEmpty());
}

} // namespace
} // namespace tz::labels
