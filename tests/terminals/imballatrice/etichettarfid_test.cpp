#include "terminals/imballatrice/etichettarfid.h"
#include "terminals/imballatrice/frmimballatrice.h"
#include "terminals/imballatrice/ricercaimballo.h"

#include "core/convert.h"
#include "core/coreschema.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/sqlzt.h"
#include "printing/ingressi.h"
#include "printing/printingarea.h"
#include "platform/db/database.h"
#include "platform/devices/sim/simulatore.h"
#include "platform/devices/tagprinter.h"
#include "platform/shell.h"
#include "support/comandiprova.h"
#include "support/golden.h"
#include "support/rigaguasta.h"
#include "support/testdb.h"
#include "platform/ui/prompt.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <gtest/gtest.h>

using namespace tz;
using namespace tz::terminals::imballatrice;
using namespace Qt::StringLiterals;

namespace {

bool etiAttendi(const std::function<bool()> &fatto, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!fatto() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return fatto();
}

DatiEtichettaRFID etiPezza()
{
    DatiEtichettaRFID d;
    d.articolo = u" ART-100 "_s;
    d.coloreCliente = u"BLU NOTTE"_s;
    d.composizione = u"100% CO"_s;
    d.articoloCliente = u"CLI-9"_s;
    d.scelta = u"P"_s;
    d.metriLordi = DbValue(Amount::fromDouble(1234.5).value());
    d.bonifico = DbValue(Amount::fromDouble(12.5).value());
    d.pezzaCliente = u" PC778899 "_s;
    d.bagno = u"B12"_s;
    d.teli = u"3 TELI"_s;
    return d;
}

QString etiRighe(const QByteArray &lavoro)
{
    return QString::fromLatin1(lavoro).replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

TEST(EtichettaRFID, TwentyOneLinesEachEndedByCrLf)
{
    const QByteArray lavoro = lavoroEtichettaRFID(etiPezza()).value();
    EXPECT_EQ(lavoro.count("\r\n"), 21);
    EXPECT_TRUE(lavoro.endsWith("^XZ\r\n"));
    EXPECT_EQ(lavoro.count('\n'), 21); // no bare line feed anywhere
    EXPECT_TRUE(test::confrontaGolden(test::percorsoGolden(u"terminals"_s, u"etichetta_rfid.zpl"_s), etiRighe(lavoro)));
}

TEST(EtichettaRFID, GradesMetresAndEmptyFields)
{
    // A grade kept in small letters or with a blank after it is that grade.
    struct Caso { const char *scelta, *lettera; } casi[] = {
        {"A", "1"}, {"1", "1"}, {"P", "A"}, {"S", "X"}, {"2", "B"}, {"3", "B"}, {"", "B"},
        {"a", "1"}, {"p ", "A"}, {"s", "X"}};
    for (const Caso &c : casi) {
        DatiEtichettaRFID g;
        g.scelta = QString::fromLatin1(c.scelta);
        const QStringList righe = etiRighe(lavoroEtichettaRFID(g).value()).split(u'\n');
        EXPECT_EQ(righe[15], u"^FT417,325^A0N,35,35^FH\\^CI28^FD"_s + QString::fromLatin1(c.lettera) + u"^FS^CI27"_s)
            << c.scelta;
    }

    DatiEtichettaRFID d;
    d.metriLordi = DbValue(Amount::fromDouble(100).value());
    const QStringList vuota = etiRighe(lavoroEtichettaRFID(d).value()).split(u'\n');
    // No allowance: net equals gross (the mill's regional settings).
    EXPECT_EQ(vuota[10], u"^FO230,240^A0N,35,35^FD100,00^FS"_s);
    EXPECT_EQ(vuota[12], u"^FT0,289^A0N,23,23^FB296,1,6,R^FH\\^CI28^FD100,00^FS^CI27"_s);
    EXPECT_EQ(vuota[5], u"^FO650,140^A0B,30,30^FH\\^FD^FS"_s);
    EXPECT_EQ(vuota[8], u"^FO60,205^A0N,30,30^FH\\^FD^FS"_s);
    EXPECT_EQ(vuota[18], u"^FO090,340^BY2^B3N,N,90,Y,N^FD^FS"_s);
    EXPECT_EQ(vuota[19], u"^RFW,A^FD^FS"_s);
    EXPECT_EQ(vuota[15], u"^FT417,325^A0N,35,35^FH\\^CI28^FDB^FS^CI27"_s);
}

// Every hostile text in every text field of the label: the job keeps the
// commands of the harmless label, its 21 lines and one tag write, and the
// field prints the text as it stands. The customer piece number, which the
// tag and the barcode take as it is, refuses the label instead.
TEST(EtichettaRFID, TestiOstiliInOgniCampo)
{
    struct Campo {
        const char *nome;
        std::function<void(DatiEtichettaRFID &, const QString &)> metti;
        bool taglia; // the label trims it
    };
    const Campo campi[] = {
        {"articolo", [](DatiEtichettaRFID &d, const QString &t) { d.articolo = t; }, true},
        {"colore cliente", [](DatiEtichettaRFID &d, const QString &t) { d.coloreCliente = t; }, true},
        {"composizione", [](DatiEtichettaRFID &d, const QString &t) { d.composizione = t; }, true},
        {"articolo cliente", [](DatiEtichettaRFID &d, const QString &t) { d.articoloCliente = t; }, true},
        {"teli", [](DatiEtichettaRFID &d, const QString &t) { d.teli = t; }, false},
        {"bagno", [](DatiEtichettaRFID &d, const QString &t) { d.bagno = t; }, true},
    };
    const QByteArray buona = lavoroEtichettaRFID(etiPezza()).value();
    const QStringList comandi = test::comandiZpl(buona);
    const QStringList stampati = test::campiZpl(buona);
    for (const QString &ostile : test::testiOstili()) {
        for (const Campo &c : campi) {
            SCOPED_TRACE(std::string(c.nome) + ": " + ostile.toStdString());
            DatiEtichettaRFID d = etiPezza();
            c.metti(d, ostile);
            const std::optional<QByteArray> lavoro = lavoroEtichettaRFID(d);
            ASSERT_TRUE(lavoro);
            EXPECT_EQ(test::comandiZpl(*lavoro), comandi);
            EXPECT_EQ(lavoro->count("\r\n"), 21);
            EXPECT_EQ(lavoro->count('\n'), 21);
            EXPECT_EQ(lavoro->count('\r'), 21);
            EXPECT_EQ(lavoro->count("^RFW"), 1);
            const QStringList testi = test::campiZpl(*lavoro);
            EXPECT_EQ(testi.size(), stampati.size());
            EXPECT_TRUE(testi.contains(c.taglia ? ostile.trimmed() : ostile));
        }
        SCOPED_TRACE("pezza cliente: " + ostile.toStdString());
        DatiEtichettaRFID d = etiPezza();
        d.pezzaCliente = ostile;
        QString errore;
        EXPECT_FALSE(lavoroEtichettaRFID(d, &errore));
        EXPECT_TRUE(errore.startsWith(u"Pezza cliente contiene"_s)) << errore.toStdString();
    }
    // A character the printer's code page lacks refuses the label, naming
    // the field, rather than printing "?".
    for (const Campo &c : campi) {
        SCOPED_TRACE(c.nome);
        DatiEtichettaRFID d = etiPezza();
        c.metti(d, u"Blu Ω"_s);
        QString errore;
        EXPECT_FALSE(lavoroEtichettaRFID(d, &errore));
        QString campo = QString::fromLatin1(c.nome);
        campo[0] = campo[0].toUpper();
        EXPECT_TRUE(errore.startsWith(campo + u" contiene il carattere \"Ω\""_s)) << errore.toStdString();
    }
    // What the tag and the barcode can carry goes out as it is.
    DatiEtichettaRFID d = etiPezza();
    d.pezzaCliente = u" PC-77/8 A.9 "_s;
    const QStringList righe = etiRighe(lavoroEtichettaRFID(d).value()).split(u'\n');
    EXPECT_EQ(righe[19], u"^RFW,A^FDPC-77/8 A.9^FS"_s);
}

class InvioEtichetteTest : public testing::Test {
protected:
    void SetUp() override { m_folder = std::make_unique<test::ScratchFolder>(); }
    void stampante(const QString &valore)
    {
        m_folder->write(u"QzPrinters.ini"_s, ("DEFAULT;Ufficio\r\nRFID-ZPL;" + valore + "\r\n").toUtf8());
    }
    std::unique_ptr<test::ScratchFolder> m_folder;
};

TEST_F(InvioEtichetteTest, ToANetworkPrinterByteForByte)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QByteArray ricevuti;
    bool chiuso = false;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [&, s] { ricevuti += s->readAll(); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [&, s] {
            ricevuti += s->readAll();
            chiuso = true;
        });
    });
    stampante(u"tcp:127.0.0.1:%1"_s.arg(server.serverPort()));
    InvioEtichette invio;
    const QByteArray lavoro = lavoroEtichettaRFID(etiPezza()).value();
    QString errore;
    ASSERT_TRUE(invio.invia(lavoro, &errore)) << errore.toStdString();
    ASSERT_TRUE(etiAttendi([&] { return chiuso; }));
    EXPECT_EQ(ricevuti, lavoro);
}

// The packer is told a label that could not be sent waits for the next
// print; asked again for the same piece, that label goes once: one label,
// one tag written, not the waiting copy and a new one.
TEST_F(InvioEtichetteTest, ALabelStillWaitingGoesOnceWhenAskedAgain)
{
    quint16 porta = 0;
    {
        QTcpServer libero;
        ASSERT_TRUE(libero.listen(QHostAddress::LocalHost, 0));
        porta = libero.serverPort();
    }
    stampante(u"tcp:127.0.0.1:%1"_s.arg(porta));
    InvioEtichette invio;
    QStringList falliti;
    QObject::connect(&invio, &InvioEtichette::fallito, [&](const QString &m) { falliti << m; });
    const QByteArray lavoro = lavoroEtichettaRFID(etiPezza()).value();
    QString errore;
    ASSERT_TRUE(invio.invia(lavoro, &errore)) << errore.toStdString();
    ASSERT_TRUE(etiAttendi([&] { return !falliti.isEmpty(); }));

    // The printer is back: the packer prints the same piece again.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, porta));
    QList<QByteArray> ricevuti;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        ricevuti << QByteArray();
        const qsizetype i = ricevuti.size() - 1;
        QObject::connect(s, &QTcpSocket::readyRead, s, [&, s, i] { ricevuti[i] += s->readAll(); });
    });
    ASSERT_TRUE(invio.invia(lavoro, &errore)) << errore.toStdString();
    ASSERT_TRUE(etiAttendi([&] { return invio.stampanteTag()->inSospeso() == 0; }));
    etiAttendi([] { return false; }, 300); // a second connection would come now
    ASSERT_EQ(ricevuti.size(), 1);
    EXPECT_EQ(ricevuti[0], lavoro);

    // Once printed, asking again is a new label.
    ASSERT_TRUE(invio.invia(lavoro, &errore)) << errore.toStdString();
    ASSERT_TRUE(etiAttendi([&] { return ricevuti.size() == 2 && invio.stampanteTag()->inSospeso() == 0; }));
    EXPECT_EQ(ricevuti[1], lavoro);
    EXPECT_EQ(falliti.size(), 1);
}

TEST_F(InvioEtichetteTest, ToASerialPrinterByteForByte)
{
    devices::sim::OpzioniSimulatore o;
    o.genere = devices::sim::Genere::Stampante;
    devices::sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia()) << s.errore().toStdString();
    stampante(u"serial:%1,9600,8N1"_s.arg(s.dispositivo()));
    InvioEtichette invio;
    const QByteArray lavoro = lavoroEtichettaRFID(etiPezza()).value();
    QString errore;
    ASSERT_TRUE(invio.invia(lavoro, &errore)) << errore.toStdString();
    ASSERT_TRUE(etiAttendi([&] { return s.ricevuti().size() >= lavoro.size(); }));
    EXPECT_EQ(s.ricevuti(), lavoro);
}

TEST_F(InvioEtichetteTest, ToAPrintQueueRawWithArguments)
{
    RecordingShellService shell;
    QByteArray passato;
    shell.onRun = [&](const RecordingShellService::Call &c, int) {
        QFile f(c.arguments.last());
        if (f.open(QIODevice::ReadOnly))
            passato = f.readAll();
        ProgramRun r;
        r.outcome = ProgramRun::Finished;
        r.exitCode = 0;
        return r;
    };
    stampante(u"Zebra ZT411"_s);
    InvioEtichette invio;
    const QByteArray lavoro = lavoroEtichettaRFID(etiPezza()).value();
    QString errore;
    ASSERT_TRUE(invio.invia(lavoro, &errore)) << errore.toStdString();
    ASSERT_EQ(shell.count(u"run"_s), 1);
    EXPECT_EQ(shell.calls[0].target, u"lp"_s);
    EXPECT_EQ(shell.calls[0].arguments.mid(0, 4), (QStringList{u"-d"_s, u"Zebra ZT411"_s, u"-o"_s, u"raw"_s}));
    EXPECT_EQ(passato, lavoro);

    // A queue that refuses it is said, never taken for printed.
    shell.onRun = [](const RecordingShellService::Call &, int) {
        ProgramRun r;
        r.outcome = ProgramRun::Finished;
        r.exitCode = 1;
        return r;
    };
    EXPECT_FALSE(invio.invia(lavoro, &errore));
    EXPECT_TRUE(errore.contains(u"Zebra ZT411"_s));
}

TEST_F(InvioEtichetteTest, NoPrinterForTheKeyIsSaid)
{
    RecordingShellService shell;
    m_folder->write(u"QzPrinters.ini"_s, "DEFAULT;Ufficio\r\n");
    InvioEtichette invio;
    QString errore;
    EXPECT_FALSE(invio.invia("^XA^XZ\r\n", &errore));
    EXPECT_TRUE(errore.contains(u"RFID-ZPL"_s));
    stampante(u"tcp:nessun-porto"_s);
    EXPECT_FALSE(invio.invia("^XA^XZ\r\n", &errore));
    EXPECT_TRUE(shell.calls.isEmpty());
    // A map that cannot be read is said as such, not as a key it lacks.
    ASSERT_TRUE(QFile::remove(m_folder->file(u"QzPrinters.ini"_s)));
    ASSERT_TRUE(QDir(m_folder->path()).mkdir(u"QzPrinters.ini"_s));
    EXPECT_FALSE(invio.invia("^XA^XZ\r\n", &errore));
    EXPECT_TRUE(errore.startsWith(u"Impossibile leggere"_s)) << errore.toStdString();
    EXPECT_TRUE(errore.contains(u"QzPrinters.ini"_s)) << errore.toStdString();
    EXPECT_TRUE(shell.calls.isEmpty());
}

// ---- the search ----

class RicercaImballoDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        useCoreDatabase();
        Query q(conn());
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES "
                           "('2400001', 'VECCHIO'), ('2600001', 'NUOVO')"_s));
        struct P { const char *dispo; int prog; qint64 num; const char *cli, *comm, *comm2; } pezze[] = {
            {"2400001", 1, 24000011, "PC100", "", ""},
            {"2600001", 1, 26000011, "PC100", "ROTOLO 5", ""},
            {"2600001", 2, 26000012, "XPC1009", "", "PC100"},
            {"2600001", 3, 26000013, "AB_1", "", ""},
            {"2600001", 4, 26000040, "zq77 ", "FALLA ", ""},
        };
        for (const P &p : pezze)
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA, "
                               "KQ02_NUMPEZCLI, KQ02_COMMENTO, KQ02_COMMENTO2, KQ02_MT_LORDI) VALUES (?, ?, ?, ?, ?, ?, 10)"_s,
                               {QString::fromLatin1(p.dispo), p.prog, p.num, QString::fromLatin1(p.cli),
                                QString::fromLatin1(p.comm), QString::fromLatin1(p.comm2)}))
                << q.lastError().toStdString();
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) "
                               "VALUES ('2600001', 2, '410')"_s))
                << q.lastError().toStdString();
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) "
                           "VALUES ('2600001', 1, '410'), ('2600001', 3, '411')"_s));
    }
    QList<qint64> trovate(const QString &codice, const OpzioniRicerca &o, const QString &da = u"25"_s,
                          const QString &al = u"26"_s)
    {
        const RisultatoRicerca r = cercaPezze(conn(), codice, da, al, o);
        EXPECT_TRUE(r.ok) << r.errore.toStdString();
        QList<qint64> n;
        for (int i = 0; i < r.conta(); ++i)
            n << NullInLong(r.valore(i, u"KQ02_NUM_PEZZA"_s));
        return n;
    }
};

TEST_P(RicercaImballoDb, OptionsAndYearRange)
{
    OpzioniRicerca cli;
    OpzioniRicerca interno{false, true, false, false, false};
    OpzioniRicerca commenti{false, false, true, true, false};
    OpzioniRicerca porzione{true, false, false, false, true};
    OpzioniRicerca nessuna{false, false, false, false, false};
    EXPECT_EQ(trovate(u"PC100"_s, cli), QList<qint64>{26000011});
    EXPECT_EQ(trovate(u"PC100"_s, cli, u"24"_s, u"26"_s), (QList<qint64>{24000011, 26000011}));
    EXPECT_EQ(trovate(u"26000012"_s, interno), QList<qint64>{26000012});
    EXPECT_EQ(trovate(u"2600001A"_s, interno), QList<qint64>{}); // letters never match the number
    EXPECT_EQ(trovate(u"PC100"_s, commenti), QList<qint64>{26000012});
    EXPECT_EQ(trovate(u"PC100"_s, porzione), (QList<qint64>{26000011, 26000012}));
    EXPECT_EQ(trovate(u"B_"_s, porzione), QList<qint64>{26000013}); // "_" is a character, not a wildcard
    EXPECT_EQ(trovate(u"C_"_s, porzione), QList<qint64>{});
    EXPECT_EQ(trovate(u"PC100"_s, nessuna), QList<qint64>{});
    // A number or comment kept with a blank after it, or in another case, is
    // the one scanned.
    EXPECT_EQ(trovate(u"ZQ77"_s, cli), QList<qint64>{26000040});
    EXPECT_EQ(trovate(u"falla"_s, commenti), QList<qint64>{26000040});
    // A part of it matches in any case too, on every engine.
    EXPECT_EQ(trovate(u"pc100"_s, porzione), (QList<qint64>{26000011, 26000012}));
    EXPECT_EQ(trovate(u"Q7"_s, porzione), QList<qint64>{26000040});
    OpzioniRicerca numPorzione{false, true, false, false, true};
    EXPECT_EQ(trovate(u"0001"_s, numPorzione), (QList<qint64>{26000011, 26000012, 26000013}));
}

// A piece carrying its seven-character work order trimmed, the work order
// kept with the blank an importer leaves after it: the row carries the
// work order's columns.
TEST_P(RicercaImballoDb, AWorkOrderStoredWithABlankGivesItsColumns)
{
    ASSERT_TRUE(Query(conn()).exec(
        u"UPDATE KQ01_SCHEDE SET KQ01_COD_NUMERO_KQ02 = '2600001 ' WHERE KQ01_COD_NUMERO_KQ02 = '2600001'"_s));
    const RisultatoRicerca r = cercaPezze(conn(), u"26000012"_s, u"25"_s, u"26"_s, OpzioniRicerca{false, true, false, false, false});
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    ASSERT_EQ(r.conta(), 1);
    EXPECT_EQ(NullInTesto(r.valore(0, u"KQ01_ARTICOLO"_s)), u"NUOVO"_s);
}

// Beside a work order kept under the other spelling of its code (with the
// blank an importer leaves), another work order of another article: the
// piece is found once, with its own work order's article for its label.
TEST_P(RicercaImballoDb, APieceIsFoundOnceBesideAWorkOrderOfTheOtherSpelling)
{
    ASSERT_TRUE(Query(conn()).exec(
        u"INSERT INTO KQ01_SCHEDE (KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO) VALUES ('2600001 ', 'ALTRO')"_s));
    const RisultatoRicerca r =
        cercaPezze(conn(), u"26000012"_s, u"25"_s, u"26"_s, OpzioniRicerca{false, true, false, false, false});
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    ASSERT_EQ(r.conta(), 1);
    EXPECT_EQ(NullInTesto(r.valore(0, u"KQ01_ARTICOLO"_s)), u"NUOVO"_s);
}

TEST_P(RicercaImballoDb, PanelsFromDefect410)
{
    // A work order whose code was stored with a blank after it on its
    // defects; its piece may keep it so or trimmed, and the other way round.
    ASSERT_TRUE(Query(conn()).exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) "
                                   "VALUES ('2600009 ', 1, '410'), ('2600009 ', 1, '410')"_s));
    const struct {
        const char *dispo;
        int prog;
        const char *teli;
    } casi[] = {{"2600001", 2, "3 TELI"},  {"2600001", 1, "2 TELI"}, {"2600001", 3, ""},
                {"2600009 ", 1, "3 TELI"}, {"2600009", 1, "3 TELI"},  {"2600001 ", 2, "3 TELI"}};
    for (const auto &c : casi)
        EXPECT_EQ(testoTeli(conn(), QString::fromLatin1(c.dispo), c.prog), std::optional<QString>(QString::fromLatin1(c.teli)))
            << c.dispo << "/" << c.prog;
}

// A work order kept under both spellings of its code is two work orders,
// each with a piece of the progressive: each piece's panels are its own
// defects "410", never the other's.
TEST_P(RicercaImballoDb, PanelsOfAPieceBesideTheOtherSpellingsPiece)
{
    Query q(conn());
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUM_PEZZA) "
                       "VALUES ('2600005', 1, 26000051), ('2600005 ', 1, 26000052)"_s));
    ASSERT_TRUE(q.exec(u"INSERT INTO KQ03_DIFETTI (KQ03_COD_NUMERO_KQ02, KQ03_COD_PROG, KQ03_DIFETTO_KQ08) "
                       "VALUES ('2600005', 1, '410'), ('2600005', 1, '410'), ('2600005 ', 1, '410')"_s));
    const struct {
        const char *dispo;
        const char *teli;
    } casi[] = {{"2600005", "3 TELI"}, {"2600005 ", "2 TELI"}};
    for (const auto &c : casi)
        EXPECT_EQ(testoTeli(conn(), QString::fromLatin1(c.dispo), 1), std::optional<QString>(QString::fromLatin1(c.teli)))
            << "[" << c.dispo << "]";
}

TEST_P(RicercaImballoDb, AtMostAHundredRows)
{
    Query q(conn());
    for (int i = 0; i < 105; ++i)
        ASSERT_TRUE(q.exec(u"INSERT INTO KQ02_PEZZE (KQ02_COD_NUMERO_KQ01, KQ02_COD_PROG, KQ02_NUMPEZCLI) "
                           "VALUES ('2600002', ?, 'MOLTI')"_s,
                           {i + 1}));
    const RisultatoRicerca r = cercaPezze(conn(), u"MOLTI"_s, u"26"_s, u"26"_s, {});
    EXPECT_EQ(r.conta(), kMaxPezzeRicerca);
    EXPECT_EQ(esitoRicerca(r.conta()).testo, u"TROVATE PIU' PEZZE, Selezionare quella specifica"_s);
    EXPECT_EQ(esitoRicerca(0).testo, u"PEZZA NON TROVATA"_s);
    EXPECT_EQ(esitoRicerca(1).verde, 255);
}

// A piece that cannot be read part way is a failed search, never the
// pieces before it as all it found: one of two found would pass for the
// one piece, and the station print its label.
TEST_P(RicercaImballoDb, APieceReadPartWayIsAFailedSearch)
{
    test::RigaGuasta guasta(conn(), u"KQ02_PEZZE"_s, u"KQ02_MT_LORDI"_s, u"KQ02_NUM_PEZZA = 26000012"_s);
    const RisultatoRicerca r =
        cercaPezze(conn(), u"PC100"_s, u"25"_s, u"26"_s, OpzioniRicerca{true, false, false, false, true});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.errore.isEmpty());
}

TZ_INSTANTIATE_DB_TEST(RicercaImballoDb);

// ---- the station ----

TEST_P(RicercaImballoDb, StationScansShowsAndPrintsAutomatically)
{
    m_folder->write(u"QzPrinters.ini"_s, "RFID-ZPL;Zebra\r\n");
    RecordingShellService shell;
    QList<QByteArray> etichette;
    shell.onRun = [&](const RecordingShellService::Call &c, int) {
        QFile f(c.arguments.last());
        if (f.open(QIODevice::ReadOnly))
            etichette << f.readAll();
        ProgramRun r;
        r.outcome = ProgramRun::Finished;
        r.exitCode = 0;
        return r;
    };
    terminals::SuoniRegistrati suoni;
    ScriptedPromptService prompt;
    frmImballatrice f;
    f.findChild<QLineEdit *>(u"txtDispoDA"_s)->setText(u"25"_s);
    f.findChild<QLineEdit *>(u"txtDispoAL"_s)->setText(u"26"_s);
    f.findChild<QCheckBox *>(u"chkStampaAuto1_1"_s)->setChecked(true);
    f.findChild<QCheckBox *>(u"chkCommento2"_s)->setChecked(true);
    auto *esito = f.findChild<QLabel *>(u"lblEsito"_s);

    struct Caso { const char *codice; const char *banner; const char *suono; int etichette; const char *teli; } casi[] = {
        {"NIENTE", "PEZZA NON TROVATA", "NO", 0, ""},
        {"PC100", "TROVATE PIU' PEZZE, Selezionare quella specifica", "RILETTO", 0, "2 TELI"},
        {"XPC1009", "TROVATA UNA SPECIFICA PEZZA", "OK", 1, "3 TELI"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        etichette.clear();
        suoni.suonati.clear();
        f.lettore()->immetti(QString::fromLatin1(c.codice));
        EXPECT_EQ(esito->text(), QString::fromLatin1(c.banner));
        EXPECT_EQ(suoni.suonati.value(0), QString::fromLatin1(c.suono));
        EXPECT_EQ(etichette.size(), c.etichette);
        EXPECT_EQ(f.findChild<QLineEdit *>(u"txtDatiDifet410"_s)->text(), QString::fromLatin1(c.teli));
        EXPECT_TRUE(f.findChild<QLineEdit *>(u"txtCodiceRicerca"_s)->text().isEmpty());
    }
    ASSERT_EQ(etichette.size(), 1);
    EXPECT_TRUE(etichette[0].contains("^RFW,A^FDXPC1009^FS\r\n"));
    EXPECT_TRUE(etichette[0].contains("^FO60,205^A0N,30,30^FH\\^FD3 TELI^FS\r\n"));

    // The caption-less button prints the same job; an option click on an
    // empty code only gives the focus back.
    f.findChild<QPushButton *>(u"cmdAzioni2"_s)->click();
    ASSERT_EQ(etichette.size(), 2);
    EXPECT_EQ(etichette[1], etichette[0]);
    f.findChild<QCheckBox *>(u"chkLike"_s)->click();
    EXPECT_EQ(esito->text(), u"TROVATA UNA SPECIFICA PEZZA"_s);
    EXPECT_FALSE(f.findChild<QPushButton *>(u"cmdAzioni0"_s)->isEnabled());
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A search that cannot be read is no piece not found: it says so, with
    // the database's reason, and prints nothing.
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ01_SCHEDE"_s));
    etichette.clear();
    suoni.suonati.clear();
    f.lettore()->immetti(u"XPC1009"_s);
    EXPECT_TRUE(esito->text().startsWith(u"RICERCA NON RIUSCITA: "_s)) << esito->text().toStdString();
    EXPECT_GT(esito->text().size(), 22);
    EXPECT_EQ(suoni.suonati.value(0), u"NO"_s);
    EXPECT_TRUE(etichette.isEmpty());
}

// The grid's headers are captions the packer reads: the station's own for
// the columns its fields show, the office's for the others, never a column
// name (that stays in the tooltip); each column is as wide as its caption.
TEST_P(RicercaImballoDb, TheGridNamesItsColumnsInWords)
{
    ScriptedPromptService prompt;
    terminals::SuoniRegistrati suoni;
    frmImballatrice f;
    f.findChild<QLineEdit *>(u"txtDispoDA"_s)->setText(u"26"_s);
    f.resize(1270, 900);
    f.show();
    f.lettore()->immetti(u"XPC1009"_s);
    auto *griglia = f.findChild<QTableWidget *>(u"DataGrid1"_s);
    ASSERT_TRUE(griglia);
    const QAbstractItemModel *m = griglia->model();
    ASSERT_EQ(m->rowCount(), 1);
    QHash<QString, QString> perNome; // column name (upper case) -> caption
    const QRegularExpression nome(u"^[A-Za-z]{2}[0-9]{2}_"_s);
    const QFontMetrics fm = griglia->horizontalHeader()->fontMetrics();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString t = m->headerData(c, Qt::Horizontal).toString();
        const QString n = m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        perNome.insert(n.toUpper(), t);
        EXPECT_FALSE(nome.match(t).hasMatch()) << t.toStdString();
        EXPECT_FALSE(t.contains(u'_')) << t.toStdString();
        EXPECT_GE(griglia->columnWidth(c), fm.horizontalAdvance(t)) << t.toStdString();
    }
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Dispo.n."_s);
    const std::pair<const char *, const char *> attese[] = {
        {"KQ02_NUM_PEZZA", "PzNumInt"}, {"KQ02_NUMPEZCLI", "PzCliente"}, {"KQ02_MT_LORDI", "Mt.Lordi"},
        {"KQ02_COD_PROG", "PzCodProg"}, {"KQ01_CODDES", "Cli.Destinat."}, {"TESTROB", "Numero originario"},
        {"KQ01_STATO", "Stato"}};
    for (const auto &[colonna, didascalia] : attese)
        EXPECT_EQ(perNome.value(QString::fromLatin1(colonna)), QString::fromLatin1(didascalia)) << colonna;
}

TEST_P(RicercaImballoDb, StationWithoutPieceOrPrinter)
{
    // No QzPrinters.ini.
    RecordingShellService shell;
    ScriptedPromptService prompt;
    terminals::SuoniRegistrati suoni;
    frmImballatrice f;
    // No current piece: the label and "Dife" do nothing.
    f.cmdAzioni(1);
    f.cmdDifeM();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(shell.calls.isEmpty());
    f.findChild<QLineEdit *>(u"txtDispoDA"_s)->setText(u"26"_s);
    f.lettore()->immetti(u"XPC1009"_s);
    f.cmdAzioni(1);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(u"RFID-ZPL"_s));
}

// The panels come from the piece's defects: when they cannot be read, the
// label that would say the piece has none is not printed, and the packer
// is told why.
TEST_P(RicercaImballoDb, PanelsUnreadPrintNoLabel)
{
    m_folder->write(u"QzPrinters.ini"_s, "RFID-ZPL;Zebra\r\n");
    RecordingShellService shell;
    ScriptedPromptService prompt;
    terminals::SuoniRegistrati suoni;
    frmImballatrice f;
    f.findChild<QLineEdit *>(u"txtDispoDA"_s)->setText(u"26"_s);
    f.findChild<QCheckBox *>(u"chkStampaAuto1_1"_s)->setChecked(true);
    ASSERT_TRUE(EseguiSql(u"DROP TABLE KQ03_DIFETTI"_s));
    f.lettore()->immetti(u"XPC1009"_s);
    EXPECT_EQ(f.findChild<QLabel *>(u"lblEsito"_s)->text(), u"TROVATA UNA SPECIFICA PEZZA"_s);
    EXPECT_EQ(f.findChild<QLineEdit *>(u"txtDatiDifet410"_s)->placeholderText(), u"teli non letti"_s);
    EXPECT_TRUE(shell.calls.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.contains(u"teli"_s)) << prompt.shown[0].text.toStdString();
    // The button says the same, and prints nothing either.
    f.findChild<QPushButton *>(u"cmdAzioni1"_s)->click();
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_EQ(prompt.shown.size(), 2);
}

// The reduced form reads its piece range as global numbers only where the
// workplace lists them ("generale"), as progressives otherwise: the piece
// goes as the number the form reads, within its own work order, so that
// no other work order's piece of that progressive prints with it.
TEST_P(RicercaImballoDb, DefectButtonRunsTheReducedPrintFormOnThePiece)
{
    const FormRegistry::Copia registro = FormRegistry::instance().copia();
    registerPrintingArea();
    struct Stampa { QString voce, da, a, dispoDa, dispoA; int indice; };
    QList<Stampa> stampe;
    stampe::impostaEsecuzione([&](stampe::SelezioneStampa &sel, int indice, stampe::Profilo, const stampe::ImpostazioniStampe &) {
        stampe << Stampa{sel.voce, sel.campi.value(21), sel.campi.value(22), sel.campi.value(2), sel.campi.value(3), indice};
        return stampe::EsitoStampa{};
    });
    int16_t risposta = 0;
    QStringList domande;
    impostaMostraDomanda([&](const RichiestaDomanda &r) {
        domande << r.domanda + u" | "_s + r.risposte.join(u","_s);
        return risposta;
    });
    ScriptedPromptService prompt;
    terminals::SuoniRegistrati suoni;
    const struct { const char *ini, *pezza; } casi[] = {
        {"[Zerirad]\r\nIdPezza=generale\r\n", "26000012"},
        {"", "2"},
        {"[Zerirad]\r\nIdPezza=Generale\r\n", "2"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ini);
        m_folder->write(u"zerirad.ini"_s, c.ini);
        stampe.clear();
        domande.clear();
        frmImballatrice f;
        f.findChild<QLineEdit *>(u"txtDispoDA"_s)->setText(u"26"_s);
        f.lettore()->immetti(u"XPC1009"_s);
        risposta = 0;
        f.cmdDifeM();
        risposta = 1;
        f.cmdDifeM();

        ASSERT_EQ(domande.size(), 2);
        EXPECT_EQ(domande[0], u"Seleziona la stampa da utilizzare | Lista difetti,Mappatura,"_s);
        ASSERT_EQ(stampe.size(), 2);
        EXPECT_TRUE(stampe[0].voce.startsWith(u"DIFE1"_s)) << stampe[0].voce.toStdString();
        EXPECT_TRUE(stampe[1].voce.startsWith(u"DIFEM"_s)) << stampe[1].voce.toStdString();
        for (const Stampa &s : stampe) {
            EXPECT_EQ(s.da, QString::fromLatin1(c.pezza));
            EXPECT_EQ(s.a, QString::fromLatin1(c.pezza));
            EXPECT_EQ(s.dispoDa, u"2600001"_s);
            EXPECT_EQ(s.dispoA, u"2600001"_s);
            EXPECT_EQ(s.indice, 0);
        }
    }
    stampe::impostaEsecuzione({});
    impostaMostraDomanda({});
    FormRegistry::instance().ripristina(registro);
}
