#include "platform/devices/rele.h"
#include "station/cambiometri.h"
#include "stationtest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using tz::test::SchedaReleFinta;

QString releTestGet(const char *percorso)
{
    return QStringLiteral("GET %1 HTTP/1.1").arg(QLatin1String(percorso));
}

} // namespace

TEST(ClientRele, UrlDellaRichiesta)
{
    using tz::devices::ClientRele;
    EXPECT_EQ(ClientRele::url(QStringLiteral(" 127.0.0.1:8080 "), ClientRele::percorsoAcceso()).toString(),
              QStringLiteral("http://127.0.0.1:8080/forms.htm?led0=1"));
    EXPECT_FALSE(ClientRele::url(QString(), ClientRele::percorsoSpento()).isValid());
    EXPECT_FALSE(ClientRele::url(QStringLiteral("a b"), ClientRele::percorsoSpento()).isValid());
    EXPECT_FALSE(ClientRele::url(QStringLiteral("host/x"), ClientRele::percorsoSpento()).isValid());
}

TEST(ClientRele, RiuscitaSoloQuandoLaSchedaRisponde)
{
    tz::devices::ClientRele client;
    QSignalSpy spy(&client, &tz::devices::ClientRele::finita);

    SchedaReleFinta ok;
    ASSERT_TRUE(client.invia(ok.indirizzo(), tz::devices::ClientRele::percorsoCommuta()));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_TRUE(spy.last().at(1).toBool()) << spy.last().at(2).toString().toStdString();
    EXPECT_EQ(ok.richieste, QStringList{releTestGet("/toggle.cgi?toggle=A")});

    struct Caso {
        const char *nome;
        QByteArray stato;     // answer of the board; empty = closes silently
        bool nessunServer;    // nothing listening at all
        const char *motivo;   // expected in the status text
    } casi[] = {
        {"errore HTTP", "404 Not Found", false, "HTTP 404"},
        {"chiude senza rispondere", "", false, "non raggiunto"},
        {"porta chiusa", "", true, "non raggiunto"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SchedaReleFinta scheda(c.stato);
        const QString dove = c.nessunServer ? QStringLiteral("127.0.0.1:%1").arg(tz::test::stazionePortaChiusa())
                                            : scheda.indirizzo();
        spy.clear();
        ASSERT_TRUE(client.invia(dove, tz::devices::ClientRele::percorsoAcceso()));
        ASSERT_TRUE(spy.wait(5000));
        EXPECT_FALSE(spy.last().at(1).toBool());
        EXPECT_TRUE(spy.last().at(2).toString().contains(QLatin1String(c.motivo)))
            << spy.last().at(2).toString().toStdString();
        EXPECT_EQ(client.stato(), spy.last().at(2).toString());
    }
    EXPECT_EQ(client.inCorso(), 0);
}

// On, off, on again to one slow board: each request goes only once the one
// before it has been answered, so the board switches in the order the
// station asked and ends as the station believes it is. Sent side by side,
// an "off" could overtake the "on" before it and leave the output on
// between pieces. A second board is not held up by the first.
TEST(ClientRele, UnaSchedaRiceveLeRichiesteInOrdine)
{
    using tz::devices::ClientRele;
    ClientRele client;
    QSignalSpy spy(&client, &ClientRele::finita);
    SchedaReleFinta lenta;
    lenta.ritardoMs = 300;
    SchedaReleFinta altra;
    ASSERT_TRUE(client.invia(lenta.indirizzo(), ClientRele::percorsoAcceso()));
    ASSERT_TRUE(client.invia(lenta.indirizzo(), ClientRele::percorsoSpento()));
    ASSERT_TRUE(client.invia(lenta.indirizzo(), ClientRele::percorsoAcceso()));
    ASSERT_TRUE(client.invia(altra.indirizzo(), ClientRele::percorsoCommuta()));
    // Whenever the slow board has a request more, it has answered the ones before.
    QList<std::pair<qsizetype, int>> arrivi;
    QDeadlineTimer fine(8000);
    while (spy.size() < 4 && !fine.hasExpired()) {
        if (arrivi.isEmpty() || arrivi.last().first != lenta.richieste.size())
            arrivi.append({lenta.richieste.size(), lenta.risposte});
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_EQ(spy.size(), 4);
    for (const auto &[richieste, risposte] : arrivi)
        EXPECT_GE(risposte, int(richieste) - 1) << richieste << " requests, " << risposte << " answers";
    EXPECT_EQ(lenta.richieste, (QStringList{releTestGet("/forms.htm?led0=1"), releTestGet("/forms.htm?led0=0"),
                                           releTestGet("/forms.htm?led0=1")}));
    // The other board answered first, without waiting for the slow one.
    EXPECT_TRUE(spy.first().at(0).toUrl().toString().contains(QStringLiteral("toggle")));
    for (const QList<QVariant> &f : spy)
        EXPECT_TRUE(f.at(1).toBool()) << f.at(2).toString().toStdString();
    EXPECT_EQ(client.inCorso(), 0);
}

TEST(ClientRele, IndirizzoNonValidoFallisceSubito)
{
    tz::devices::ClientRele client;
    QSignalSpy spy(&client, &tz::devices::ClientRele::finita);
    EXPECT_FALSE(client.invia(QStringLiteral("scheda rele"), tz::devices::ClientRele::percorsoAcceso()));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_FALSE(spy.first().at(1).toBool());
}

// An address that would move the command out of the request's path (into
// a fragment or a query the board never reads) or send it to another host
// fails at once: never a request without its command reported as done.
TEST(ClientRele, IndirizzoCheCambiaLaRichiestaFallisceSubito)
{
    for (const char *indirizzo : {"10.0.0.5#", "10.0.0.5?x=", "utente@10.0.0.5", "10.0.0.5:80#a"}) {
        SCOPED_TRACE(indirizzo);
        tz::devices::ClientRele client;
        QSignalSpy spy(&client, &tz::devices::ClientRele::finita);
        EXPECT_FALSE(client.invia(QString::fromLatin1(indirizzo), tz::devices::ClientRele::percorsoAcceso()));
        ASSERT_EQ(spy.size(), 1);
        EXPECT_FALSE(spy.first().at(1).toBool());
        EXPECT_EQ(spy.first().at(2).toString(),
                  QStringLiteral("Relè: indirizzo non valido \"%1\"").arg(QString::fromLatin1(indirizzo)));
        EXPECT_EQ(client.inCorso(), 0);
    }
}

TEST(CambioMetri, ReleAccesoAlPrimoMetroESpentoAllAzzeramento)
{
    SchedaReleFinta scheda;
    tz::devices::ClientRele client;
    tz::CambioMetri c(&client);
    QSignalSpy stato(&c, &tz::CambioMetri::statoRele);
    c.lblrele = scheda.indirizzo();

    c.releSpentoAzzeramento(); // "nzero": off whatever the state, then armed
    EXPECT_EQ(c.lblzero, QStringLiteral("zero"));
    ASSERT_TRUE(stato.wait(5000));
    // Between pieces the metres move without any request.
    c.visita = QStringLiteral("no");
    c.txtvalore_Change(QStringLiteral("3,00"), {});
    EXPECT_EQ(c.lblzero, QStringLiteral("zero"));

    c.visita = QStringLiteral("visita");
    c.txtvalore_Change(QStringLiteral("12,34"), {});
    EXPECT_EQ(c.lblzero, QStringLiteral("12"));
    c.txtvalore_Change(QStringLiteral("13,00"), {});
    c.txtvalore_Change(QStringLiteral("0,00"), {});
    EXPECT_EQ(c.lblzero, QStringLiteral("12"));
    ASSERT_TRUE(stato.wait(5000));
    EXPECT_TRUE(stato.last().at(0).toBool()) << stato.last().at(1).toString().toStdString();

    c.releSpentoFinePezza(); // off, state kept
    EXPECT_EQ(c.visita, QStringLiteral("no"));
    EXPECT_EQ(c.lblzero, QStringLiteral("12"));
    ASSERT_TRUE(stato.wait(5000));
    c.releSpentoAzzeramento(); // off once more, then armed
    EXPECT_EQ(c.lblzero, QStringLiteral("zero"));
    ASSERT_TRUE(stato.wait(5000));
    c.releSpentoAzzeramento(); // already armed: nothing sent
    EXPECT_EQ(scheda.richieste, (QStringList{releTestGet("/forms.htm?led0=0"), releTestGet("/forms.htm?led0=1"),
                                             releTestGet("/forms.htm?led0=0"), releTestGet("/forms.htm?led0=0")}));
    EXPECT_EQ(client.inCorso(), 0);
}

TEST(CambioMetri, SottoUnMetroEStatoZeroESenzaRele)
{
    tz::CambioMetri c(nullptr);
    QSignalSpy stato(&c, &tz::CambioMetri::statoRele);
    c.lblrele = QStringLiteral("127.0.0.1:1");
    c.lblzero = QStringLiteral("zero");
    c.visita = QStringLiteral("visita");
    c.txtvalore_Change(QStringLiteral("0,40"), {});
    EXPECT_EQ(c.lblzero, QStringLiteral("0"));
    ASSERT_EQ(stato.size(), 1); // no network: reported, never taken for done
    EXPECT_FALSE(stato.first().at(0).toBool());

    // No relay named: no request, the state still moves at zeroing.
    tz::CambioMetri senza(nullptr);
    QSignalSpy statoSenza(&senza, &tz::CambioMetri::statoRele);
    senza.visita = QStringLiteral("visita");
    senza.releSpentoAzzeramento();
    senza.txtvalore_Change(QStringLiteral("5,00"), {});
    EXPECT_EQ(senza.lblzero, QStringLiteral("zero"));
    EXPECT_EQ(statoSenza.size(), 0);
}

TEST(CambioMetri, ZanasiAOgniCambioConLaPorta)
{
    tz::CambioMetri c(nullptr);
    QSignalSpy z(&c, &tz::CambioMetri::inviaZanasi);
    c.txtvalore_Change(QStringLiteral("1,00"), {});
    EXPECT_EQ(z.size(), 0);
    c.lblZan = QStringLiteral("3");
    c.txtvalore_Change(QStringLiteral("1,10"), {});
    EXPECT_EQ(z.size(), 1);
}

using namespace Qt::StringLiterals;

TEST(CambioMetri, Pannelli)
{
    tz::PannelliMetri p;
    p.panQvd = true;
    p.txtPanL = QStringLiteral("150");
    p.pt = true;
    p.PtProvv = QStringLiteral("5");
    p.qvdr = true;
    p.txtQVDR1 = QStringLiteral("100");
    p.lblQvdrVisP = QStringLiteral("40");
    p.lblQVDR1 = QStringLiteral("2000");
    p.LblQvdrVisD = QStringLiteral("1500");

    auto a = tz::CambioMetri::pannelli(QStringLiteral("12,34"), p);
    EXPECT_EQ(a.txtPanN.value_or(QString()), QStringLiteral("8,23"));
    EXPECT_EQ(a.PtProvMT.value_or(QString()), QStringLiteral("41"));
    // 1,2 m in panels of 103 cm are 1,165049 panels: 1,17, rounded once.
    p.txtPanL = QStringLiteral("103");
    EXPECT_EQ(tz::CambioMetri::pannelli(QStringLiteral("1,2"), p).txtPanN.value_or(QString()), QStringLiteral("1,17"));
    p.txtPanL = QStringLiteral("150");
    a = tz::CambioMetri::pannelli(QStringLiteral("12,5"), p);
    EXPECT_EQ(a.txtQVDR2.value_or(QString()), QStringLiteral("52,50"));
    EXPECT_EQ(a.txtQVDR3.value_or(QString()), QStringLiteral("47,50"));
    EXPECT_EQ(a.lblQVDR2.value_or(QString()), QStringLiteral("1.512,50"));
    EXPECT_EQ(a.lblQVDR3.value_or(QString()), QStringLiteral("487,50"));

    struct {
        const char *metri, *punti, *atteso;
    } casiPunti[] = {{"250", "5", "2"}, {"0", "5", "0"},    {"250", "0", "0"},
                     {"", "5", "0"},    {"400", "10", "2"}, {"400", "14", "4"},
                     {"115,79", "11", "9"}}; // 9,49996: rounded once
    for (const auto &c : casiPunti) {
        p.PtProvv = QString::fromLatin1(c.punti);
        EXPECT_EQ(tz::CambioMetri::pannelli(QString::fromLatin1(c.metri), p).PtProvMT.value_or(QString()),
                  QString::fromLatin1(c.atteso))
            << c.metri << " m, " << c.punti << " points";
    }

    // Hidden panels, or a panel length of 0, are left alone.
    tz::PannelliMetri nascosti;
    nascosti.txtPanL = QStringLiteral("150");
    a = tz::CambioMetri::pannelli(QStringLiteral("12,34"), nascosti);
    EXPECT_FALSE(a.txtPanN || a.PtProvMT || a.txtQVDR2);
    p.txtPanL = QStringLiteral("0");
    EXPECT_FALSE(tz::CambioMetri::pannelli(QStringLiteral("12,34"), p).txtPanN);
    // Panels of 250 cm; a length that is empty or no number leaves the count.
    struct {
        const char *lunghezza, *metri, *atteso;
    } casiPannelli[] = {{"250", "100", "40"}, {"250", "101,3", "40,52"}, {"", "100", nullptr}, {"abc", "100", nullptr}};
    for (const auto &c : casiPannelli) {
        p.txtPanL = QString::fromLatin1(c.lunghezza);
        const std::optional<QString> n = tz::CambioMetri::pannelli(QString::fromLatin1(c.metri), p).txtPanN;
        EXPECT_EQ(n, c.atteso ? std::optional<QString>(QString::fromLatin1(c.atteso)) : std::nullopt)
            << c.lunghezza << " cm, " << c.metri << " m";
    }

    // The declared metres of the customer's piece as typed, 40 m inspected
    // before and 10 on the counter: no number leaves no remainder.
    struct {
        const char *dichiarati, *resto;
    } casiDichiarati[] = {{"abc", ""},      {"1e3", ""},       {"dodici", ""},  {"99999999999999999", ""},
                          {"12,5", "-37,50"}, {"12.5", "-37,50"}, {"", "-50,00"}};
    for (const auto &c : casiDichiarati) {
        p.txtQVDR1 = QString::fromLatin1(c.dichiarati);
        EXPECT_EQ(tz::CambioMetri::pannelli(QStringLiteral("10"), p).txtQVDR3.value_or(u"<unchanged>"_s),
                  QString::fromLatin1(c.resto))
            << c.dichiarati;
    }

    // A sum the piece start could not read is shown empty, as a Null one
    // is: the figures worked out from it stay empty as the metres move,
    // never a remainder as if nothing had been inspected.
    struct {
        const char *nome;
        bool dichiaratiIgnoti, visPIgnoti, visDIgnoti;
        const char *dichiarati, *visP, *visD; // as the start left them
        const char *txtQVDR2, *txtQVDR3, *lblQVDR2, *lblQVDR3;
    } casiIgnoti[] = {
        {"all read", false, false, false, "100", "40", "1500", "50,00", "50,00", "1.510,00", "490,00"},
        {"nothing inspected yet (Null)", false, false, false, "100", "", "", "10,00", "90,00", "10,00", "1.990,00"},
        {"customer piece's sum unread", false, true, false, "100", "", "1500", "", "", "1.510,00", "490,00"},
        {"work order's sum unread", false, false, true, "100", "40", "", "50,00", "50,00", "", ""},
        {"declared metres unread", true, false, false, "", "40", "1500", "50,00", "", "1.510,00", "490,00"},
        {"declared unread, then typed", true, false, false, "100", "40", "1500", "50,00", "50,00", "1.510,00",
         "490,00"},
    };
    auto testo = [](const std::optional<QString> &t) { return t.value_or(u"<unchanged>"_s); };
    auto atteso = [](const char *t) { return QString::fromUtf8(t); };
    for (const auto &c : casiIgnoti) {
        tz::PannelliMetri q;
        q.qvdr = true;
        q.txtQVDR1 = QString::fromLatin1(c.dichiarati);
        q.lblQvdrVisP = QString::fromLatin1(c.visP);
        q.lblQVDR1 = QStringLiteral("2000");
        q.LblQvdrVisD = QString::fromLatin1(c.visD);
        q.dichiaratiIgnoti = c.dichiaratiIgnoti;
        q.visitatiPezzaIgnoti = c.visPIgnoti;
        q.visitatiDispoIgnoti = c.visDIgnoti;
        const tz::AggiornamentoPannelli r = tz::CambioMetri::pannelli(QStringLiteral("10"), q);
        EXPECT_EQ(testo(r.txtQVDR2), atteso(c.txtQVDR2)) << c.nome;
        EXPECT_EQ(testo(r.txtQVDR3), atteso(c.txtQVDR3)) << c.nome;
        EXPECT_EQ(testo(r.lblQVDR2), atteso(c.lblQVDR2)) << c.nome;
        EXPECT_EQ(testo(r.lblQVDR3), atteso(c.lblQVDR3)) << c.nome;
    }
}
