#include "devices_support.h"
#include "platform/devices/lettore.h"
#include "platform/ui/prompt.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tz::devices {
namespace {

using namespace prova;
using sim::Avversita;
using sim::OpzioniSimulatore;
using sim::Simulatore;

TEST(LettoreValore, PerVersioneEFrame)
{
    struct Caso {
        const char *versione;
        QString risposta;
        QString valore;
    };
    const Caso casi[] = {
        {"024", QStringLiteral("@C01: 12.34\r"), QStringLiteral("12.34")},
        {"024", QStringLiteral("@C01: 0012.345\r"), QStringLiteral("0012.345")},
        {"039", QStringLiteral("@p01:  0012.34\r"), QStringLiteral("0012.34")},
        {"017", QStringLiteral("@p01:  5\r"), QStringLiteral("5")},
        {"039t", QStringLiteral("@t01:  0001.00\r"), QStringLiteral("0001.00")},
        {"039", QStringLiteral("@p01:\r"), QString()},   // shorter than 8: nothing
        {"039", QString(), QString()},
        {"024", QStringLiteral("@C01:"), QString()},     // cut starts at the end
        {"SCD", QStringLiteral("\x02M01234m\r"), QString()},
        {"SCDp", QStringLiteral("\x02P01234k\r"), QString()},
        {"XYZ", QStringLiteral("@C01: 12.34\r"), QString()},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Lettore::valoreSeriale(QString::fromLatin1(c.versione), c.risposta), c.valore)
            << c.versione << " " << c.risposta.toStdString();
}

// The simulator shows the hundredths a running counter has completed, and a
// value set exactly reads back as set even when it is not exact in binary.
TEST(SimulatoreFrame, MetriComeImpostati)
{
    const std::tuple<double, int, const char *> casi[] = {
        {33.3, 2, "@p01:  0033.30\r"},
        {0.29, 2, "@p01:  0000.29\r"},
        {12.349, 2, "@p01:  0012.34\r"},
        {4.1, 3, "@p01:  0004.100\r"},
    };
    for (const auto &[metri, dec, atteso] : casi)
        EXPECT_EQ(Simulatore::frameMetri(QStringLiteral("039"), QStringLiteral("01"), metri, dec), QByteArray(atteso))
            << metri;
}

TEST(LettoreComandi, PerVersione)
{
    struct Caso {
        const char *versione;
        QByteArray lettura;
        QByteArray azzera; // empty = none
    };
    const Caso casi[] = {
        {"024", "@C07\r", "@A07\r"},
        {"039", "@p07\r", "@P07\r"},
        {"017", "@p07\r", "@P07\r"},
        {"039t", "@t07\r", "@T07\r"},
        {"SCD", "\x02M\r", "\x02" "A\r"},
        {"SCDp", "\x02P\r", ""},
    };
    for (const Caso &c : casi) {
        const QString v = QString::fromLatin1(c.versione);
        EXPECT_EQ(Lettore::LoadCommand(v, QStringLiteral("07")).value_or("?"), c.lettura) << c.versione;
        EXPECT_EQ(Lettore::ResetCommand(v, QStringLiteral("07")).value_or(""), c.azzera) << c.versione;
    }
    EXPECT_FALSE(Lettore::LoadCommand(QString(), QStringLiteral("07")));
    EXPECT_FALSE(Lettore::ResetCommand(QStringLiteral("040"), QStringLiteral("07")));
}

// The serial reader against the simulator of each version: the bytes the
// device gets, and the reading taken one poll later.
TEST(LettoreSeriale, OgniVersioneLeggeEAzzera)
{
    for (const char *v : {"024", "039", "017", "039t", "SCD"}) {
        SCOPED_TRACE(v);
        OpzioniSimulatore o;
        o.versione = QString::fromLatin1(v);
        o.indirizzo = QStringLiteral("03");
        Simulatore s(o);
        ASSERT_TRUE(s.avvia()) << s.errore().toStdString();
        s.setMetri(12.34);
        Lettore l(portaDi(s, o.versione, o.indirizzo), {});
        ASSERT_TRUE(l.Load());
        ASSERT_TRUE(attendi([&] { return s.comandi().size() == 1; }));
        ASSERT_TRUE(attendi([&] { l.Load(); return l.aggiornato(); }, 3000));
        EXPECT_EQ(s.comandi().first().byte, *Lettore::LoadCommand(o.versione, o.indirizzo));
        if (o.versione == u"SCD")
            EXPECT_EQ(l.InputString, QStringLiteral("\x02M01234m\r"));
        else
            EXPECT_EQ(valoreLettura(l.InputValue()), Amount::fromRaw(123400));

        scorri(30);
        s.azzeraRegistro();
        QSignalSpy fatto(&l, &Lettore::resetFinito);
        ASSERT_TRUE(l.Reset());
        ASSERT_TRUE(fatto.wait(3000));
        ASSERT_TRUE(attendi([&] { return !s.comandi().isEmpty(); }));
        EXPECT_EQ(s.comandi().first().byte, *Lettore::ResetCommand(o.versione, o.indirizzo));
        EXPECT_EQ(s.metri(), 0.0);
    }
}

TEST(LettoreSeriale, Reset039tManda_P_DopoUnaPausa)
{
    OpzioniSimulatore o;
    o.versione = QStringLiteral("039t");
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    Lettore l(portaDi(s, o.versione), {});
    QSignalSpy fatto(&l, &Lettore::resetFinito);
    ASSERT_TRUE(l.Reset());
    EXPECT_TRUE(l.occupato());
    EXPECT_FALSE(l.Load()); // a poll due meanwhile is skipped
    ASSERT_TRUE(fatto.wait(3000));
    ASSERT_TRUE(attendi([&] { return s.comandi().size() == 2; }));
    EXPECT_EQ(s.comandi().at(0).byte, QByteArray("@T01\r"));
    EXPECT_EQ(s.comandi().at(1).byte, QByteArray("@P01\r"));
    const qint64 pausa = s.comandi().at(1).ms - s.comandi().at(0).ms;
    // Measured where the simulator reads them: the first command may be read
    // late on a busy machine, which shortens the gap it sees.
    EXPECT_GE(pausa, 150);
    EXPECT_LE(pausa, 400);
}

TEST(LettoreSeriale, SCDpNonAzzeraNulla)
{
    OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    Lettore l(portaDi(s, QStringLiteral("SCDp")), {});
    QSignalSpy fatto(&l, &Lettore::resetFinito);
    ASSERT_TRUE(l.Reset());
    ASSERT_TRUE(fatto.wait(3000));
    scorri(50);
    EXPECT_TRUE(s.ricevuti().isEmpty());
}

// What arrives is not always one clean frame per poll.
TEST(LettoreSeriale, RisposteAvverse)
{
    struct Caso {
        Avversita avversita;
        bool letturaNuova;  // a good reading arrives within a few polls
        bool scarti;        // answers are counted as unreadable
    };
    const Caso casi[] = {
        {Avversita::NessunaRisposta, false, false},
        {Avversita::FrameParziali, true, false},
        {Avversita::DueFrame, true, false},
        {Avversita::RispostaTardiva, true, false},
        {Avversita::FrameGuasti, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(int(c.avversita));
        OpzioniSimulatore o;
        o.avversita = c.avversita;
        o.ritardoMs = 60;
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(7.5);
        Lettore l(portaDi(s, o.versione), {});
        l.InputString = QStringLiteral("@C01: 0003.00\r"); // an earlier reading
        QStringList titoli;
        QObject::connect(&l, &Lettore::titolo, [&](const QString &t) { titoli << t; });
        bool nuova = false;
        for (int i = 0; i < 8 && !nuova; ++i) {
            l.Load();
            scorri(80);
            nuova = l.aggiornato();
        }
        EXPECT_EQ(nuova, c.letturaNuova);
        if (nuova)
            EXPECT_EQ(valoreLettura(l.InputValue()), Amount::fromRaw(75000));
        else
            EXPECT_EQ(l.InputString, QStringLiteral("@C01: 0003.00\r")); // the last reading stays
        EXPECT_EQ(l.scartate() > 0, c.scarti);
        if (c.scarti) {
            EXPECT_TRUE(titoli.last().contains(QStringLiteral("risposta non valida (scartate:")));
        }
        if (c.avversita == Avversita::NessunaRisposta) {
            EXPECT_TRUE(titoli.last().endsWith(QStringLiteral(": nessuna risposta")));
        }
    }
}

// A counter gone wrong sends a huge number: beyond what a reading holds, or
// a frame longer than any device's, it is an answer refused, never a number
// it wrapped into.
TEST(LettoreSeriale, NumeriEFrameTroppoLunghiSonoScartati)
{
    struct Caso {
        double metri;
        const char *titolo;
    };
    const Caso casi[] = {
        {1e27, "risposta non valida (scartate:"},  // fits a frame, beyond any amount
        {1e40, "risposta non valida (scartate:"},  // a value text too long
        {1e70, "risposta troppo lunga (scartate:"}, // a frame too long
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.metri);
        OpzioniSimulatore o;
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(c.metri);
        Lettore l(portaDi(s, o.versione), {});
        l.InputString = QStringLiteral("@C01: 0003.00\r");
        QStringList titoli;
        QObject::connect(&l, &Lettore::titolo, [&](const QString &t) { titoli << t; });
        ASSERT_TRUE(attendi([&] { l.Load(); return l.scartate() > 0; }, 3000));
        EXPECT_FALSE(l.aggiornato());
        EXPECT_EQ(l.InputString, QStringLiteral("@C01: 0003.00\r"));
        EXPECT_TRUE(titoli.last().contains(QString::fromLatin1(c.titolo))) << titoli.last().toStdString();
    }
}

TEST(TestoDispositivi, FrameEValoriHannoUnaLunghezzaMassima)
{
    const QByteArray lungo = "@C01: " + QByteArray(LunghezzaMassimaFrame, '9') + "\r";
    struct Caso {
        QByteArray ricevuto;
        std::optional<QByteArray> frame;
        bool troppoLungo;
        QByteArray resto;
    };
    const Caso casi[] = {
        {"@C01: 12.34\r", QByteArray("@C01: 12.34\r"), false, {}},
        {lungo, std::nullopt, true, {}},
        {"@C01: 1.00\r" + lungo + "@C0", std::nullopt, true, "@C0"}, // the newest frame counts
        {lungo + "@C01: 2.00\r", QByteArray("@C01: 2.00\r"), false, {}},
        {QByteArray(LunghezzaMassimaFrame - 1, '1') + "\r", QByteArray(LunghezzaMassimaFrame - 1, '1') + "\r", false, {}},
    };
    for (const Caso &c : casi) {
        const Taglio t = ultimoFrame(c.ricevuto);
        EXPECT_EQ(t.frame, c.frame) << c.ricevuto.constData();
        EXPECT_EQ(t.troppoLungo, c.troppoLungo) << c.ricevuto.constData();
        EXPECT_EQ(t.resto, c.resto) << c.ricevuto.constData();
    }
    EXPECT_EQ(valoreLettura(QString(LunghezzaMassimaValore - 3, u'0') + QStringLiteral("1.5")), Amount::fromRaw(15000));
    EXPECT_FALSE(valoreLettura(QString(LunghezzaMassimaValore - 2, u'0') + QStringLiteral("1.5")));
    EXPECT_FALSE(valoreLettura(QStringLiteral("1000000000000000000000000000,000000000000000000000000000001")));
}

TEST(LettoreSeriale, ConfigurazioneMancanteOVersioneIgnota)
{
    QStringList titoli;
    ConfigPorta senza;
    Lettore l(senza, {});
    QObject::connect(&l, &Lettore::titolo, [&](const QString &t) { titoli << t; });
    l.Version = QStringLiteral("024");
    l.Load();
    EXPECT_EQ(titoli.value(0), QStringLiteral("Contametri non configurato"));

    OpzioniSimulatore o;
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    Lettore ignoto(portaDi(s, QStringLiteral("040")), {});
    QObject::connect(&ignoto, &Lettore::titolo, [&](const QString &t) { titoli << t; });
    ignoto.Load();
    EXPECT_EQ(titoli.value(1), QStringLiteral("0-start = Manca versione lettore"));
    scorri(30);
    EXPECT_TRUE(s.ricevuti().isEmpty());
}

// The address goes inside the "@" commands: one that would begin a command
// of its own ("@"), end one (a control character: CR ends it) or be sent as
// another byte than typed (past ASCII: "?" in the command) is refused, and
// the counter gets neither the read nor the zeroing.
TEST(LettoreSeriale, IndirizzoCheCambiaIlComandoRifiutato)
{
    const QString indirizzi[] = {QStringLiteral("01@A01"), QStringLiteral("0\t1"), QStringLiteral("0\x02"),
                                 QStringLiteral("0\u00e8")};
    for (const QString &indirizzo : indirizzi) {
        SCOPED_TRACE(indirizzo.toStdString());
        OpzioniSimulatore o;
        o.versione = QStringLiteral("024");
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(12.34);
        Lettore l(portaDi(s, o.versione, indirizzo), {});
        QSignalSpy titoli(&l, &Lettore::titolo);
        QSignalSpy azzerato(&l, &Lettore::resetFinito);
        l.Load();
        ASSERT_FALSE(titoli.isEmpty());
        EXPECT_TRUE(titoli.last().first().toString().contains(QStringLiteral("Indirizzo del contametri non valido")))
            << titoli.last().first().toString().toStdString();
        EXPECT_FALSE(l.aggiornato());
        ASSERT_TRUE(l.Reset());
        ASSERT_TRUE(azzerato.wait(3000));
        EXPECT_FALSE(azzerato.first().first().toBool());
        scorri(50);
        EXPECT_TRUE(s.ricevuti().isEmpty()) << s.ricevuti().toStdString();
        EXPECT_EQ(s.metri(), 12.34);
    }
}

TEST(LettoreSeriale, PortaInesistenteNominataNelTitolo)
{
    ConfigPorta p;
    p.numero = 1;
    p.versione = QStringLiteral("024");
    p.dispositivo = QStringLiteral("/nonesiste/ttyX");
    Lettore l(p, {});
    QSignalSpy titoli(&l, &Lettore::titolo);
    l.Load();
    ASSERT_EQ(titoli.size(), 1);
    EXPECT_TRUE(titoli.first().first().toString().startsWith(QStringLiteral("0-start = /nonesiste/ttyX: ")));
    l.Load(); // within the retry pause: no second attempt, no second report
    EXPECT_EQ(titoli.size(), 1);
}

TEST(LettoreSeriale, CavoStaccatoERiattaccato)
{
    QTemporaryDir dir;
    OpzioniSimulatore o;
    o.collegamento = dir.filePath(QStringLiteral("ttyCM78"));
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    s.setMetri(5);
    Lettore l(portaDi(s, o.versione), {});
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &l, [&] { l.Load(); });
    tick.start(50);
    ASSERT_TRUE(attendi([&] { return l.aggiornato(); }));

    s.ferma();
    // Unplugged, the name leads nowhere: left pointing at the freed
    // pseudo-terminal it could reach another test's counter meanwhile.
    QFile::remove(o.collegamento);
    ASSERT_TRUE(attendi([&] { return !l.aggiornato(); }));
    EXPECT_EQ(valoreLettura(l.InputValue()), Amount(5)); // the last value stays
    scorri(300);
    s.setMetri(6);
    ASSERT_TRUE(s.avvia()); // a new pseudo-terminal behind the same name
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(attendi([&] { return l.aggiornato() && valoreLettura(l.InputValue()) == Amount(6); }, 3000));
    EXPECT_LT(t.elapsed(), 3000);
}

// A device that goes silent keeps its link; a line that drops (the
// simulator's drop mode: the serial cable pulled, the machine closing the
// connection) is a lost link, tried again until it answers.
TEST(LettoreCollegamento, SilenzioECadutaDellaLinea)
{
    struct Caso {
        bool tcp;
        Avversita avversita;
        Collegamento durante;
    };
    const Caso casi[] = {
        {false, Avversita::NessunaRisposta, Collegamento::Attivo},
        {false, Avversita::ConnessioneCaduta, Collegamento::Perso},
        {true, Avversita::NessunaRisposta, Collegamento::Attivo},
        {true, Avversita::ConnessioneCaduta, Collegamento::Perso},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << (c.tcp ? "tcp " : "seriale ") << int(c.avversita));
        QTemporaryDir dir;
        OpzioniSimulatore o;
        o.tcp = c.tcp;
        if (!c.tcp)
            o.collegamento = dir.filePath(QStringLiteral("ttyCM78"));
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(5);
        Lettore l(portaDi(s, QStringLiteral("024")), c.tcp ? reteDi(s) : ConfigRete{});
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &l, [&] { l.Load(); });
        tick.start(50);
        ASSERT_TRUE(attendi([&] { return l.aggiornato(); }));
        EXPECT_EQ(l.collegamento(), Collegamento::Attivo);

        s.setAvversita(c.avversita);
        if (c.durante == Collegamento::Perso) {
            ASSERT_TRUE(attendi([&] { return l.collegamento() == Collegamento::Perso; }));
        } else {
            scorri(400);
            EXPECT_EQ(l.collegamento(), Collegamento::Attivo);
        }
        if (c.tcp && c.avversita == Avversita::NessunaRisposta)
            continue; // its read waits out the machine's answer time: no quick way back to test
        EXPECT_FALSE(l.aggiornato());
        s.setAvversita(Avversita::Nessuna);
        s.setMetri(6);
        if (!s.attivo()) {
            ASSERT_TRUE(s.avvia()); // the cable plugged back in
        }
        // The networked machine answers in hundredths.
        const Amount sei = c.tcp ? Amount(600) : Amount(6);
        ASSERT_TRUE(attendi([&] { return l.aggiornato() && valoreLettura(l.InputValue()) == sei; }, 4000));
        EXPECT_EQ(l.collegamento(), Collegamento::Attivo);
    }
}

TEST(LettorePresel, TreFrameEIlValoreImpostato)
{
    struct Caso {
        std::optional<QString> risposta;
        QByteArray frame;    // empty = refused, nothing written
        QString messaggio;
    };
    const Caso casi[] = {
        {QStringLiteral("12.5"), "\x02" "A01250\r", QStringLiteral("Preselezione impostata a 12,5")},
        {QStringLiteral("999,99"), "\x02" "A99999\r", QStringLiteral("Preselezione impostata a 999,99")},
        {QStringLiteral("0"), "\x02" "A00000\r", QStringLiteral("Preselezione impostata a 0")},
        // Cancelled: nothing is sent, nothing said; the count runs on.
        {std::nullopt, "", QString()},
        // No value, or a typing slip, is no 0: preset to it, the count of
        // the piece under the counter would be gone.
        {QString(), "", QStringLiteral("Valore non valido: la preselezione va da 0 a 999,99")},
        {QStringLiteral("abc"), "", QStringLiteral("Valore non valido: la preselezione va da 0 a 999,99")},
        {QStringLiteral("12,5x"), "", QStringLiteral("Valore non valido: la preselezione va da 0 a 999,99")},
        {QStringLiteral("1234,56"), "", QStringLiteral("Valore non valido: la preselezione va da 0 a 999,99")},
        {QStringLiteral("-1"), "", QStringLiteral("Valore non valido: la preselezione va da 0 a 999,99")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta.value_or(QStringLiteral("<annullato>")).toStdString());
        OpzioniSimulatore o;
        o.versione = QStringLiteral("SCD");
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        ConfigRete t1;
        t1.t1 = 40; // not networked: only the wait between frames
        Lettore l(portaDi(s, o.versione), t1);
        ScriptedPromptService prompt;
        prompt.typeIn(c.risposta);
        QSignalSpy fine(&l, &Lettore::preselFinita);
        ASSERT_TRUE(l.PRESEL());
        ASSERT_TRUE(fine.size() == 1 || fine.wait(3000));
        EXPECT_EQ(prompt.lastMessage(), c.messaggio);
        // The value set is told in a plain message box; a refusal warns.
        ASSERT_FALSE(prompt.shown.isEmpty());
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(prompt.shown.last().icon, c.frame.isEmpty() ? Icon::Warning : Icon::None);
        }
        EXPECT_EQ(fine.first().at(0).toBool(), !c.frame.isEmpty());
        scorri(30);
        EXPECT_EQ(s.ricevuti(), c.frame.repeated(3));
        if (!c.frame.isEmpty()) {
            ASSERT_EQ(s.comandi().size(), 3);
            EXPECT_GE(s.comandi().at(2).ms - s.comandi().at(0).ms, 70);
        }
    }
}

// A preset the counter never got names the port it could not reach; with
// none configured there is no name to give, only the reason.
TEST(LettorePresel, PortaMancanteOInesistente)
{
    struct Caso {
        const char *dispositivo;
        int numero;
        QString inizio;
    };
    const Caso casi[] = {
        {"", 0, QStringLiteral("Preselezione non riuscita: Contametri non configurato")},
        {"/nonesiste/ttyX", 1, QStringLiteral("Preselezione non riuscita: /nonesiste/ttyX: ")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dispositivo);
        ConfigPorta p;
        p.numero = c.numero;
        p.versione = QStringLiteral("SCD");
        p.dispositivo = QString::fromUtf8(c.dispositivo);
        Lettore l(p, {});
        ScriptedPromptService prompt;
        QSignalSpy fine(&l, &Lettore::preselFinita);
        ASSERT_TRUE(l.preseleziona(QStringLiteral("12,5")));
        ASSERT_TRUE(fine.size() == 1 || fine.wait(3000));
        EXPECT_FALSE(fine.first().at(0).toBool());
        EXPECT_TRUE(prompt.lastMessage().startsWith(c.inizio)) << prompt.lastMessage().toStdString();
        EXPECT_FALSE(prompt.lastMessage().contains(QStringLiteral(": : "))) << prompt.lastMessage().toStdString();
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_EQ(prompt.shown.last().icon, Icon::Warning);
    }
}

// The answer to a read sent before the preset is the counter's figure
// before it: taken after it, the station would take the preset figure
// that follows for a count gone backwards.
TEST(LettorePresel, UnaRispostaDiPrimaNonVienePresaDopo)
{
    struct Caso {
        const char *versione;
        QString dopo; // the first reading taken after the preset
    };
    const Caso casi[] = {
        {"024", QStringLiteral("0012.50")},
        {"SCD", QStringLiteral("\x02M01250m\r")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.versione);
        OpzioniSimulatore o;
        o.versione = QString::fromLatin1(c.versione);
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(30);
        ConfigRete t1;
        t1.t1 = 20;
        Lettore l(portaDi(s, o.versione), t1);
        ScriptedPromptService prompt;
        // A read whose answer waits in the port while the operator types the value.
        ASSERT_TRUE(l.Load());
        ASSERT_TRUE(attendi([&] { return s.comandi().size() == 1; }));
        scorri(50);
        QSignalSpy fine(&l, &Lettore::preselFinita);
        ASSERT_TRUE(l.preseleziona(QStringLiteral("12,5")));
        ASSERT_TRUE(fine.size() == 1 || fine.wait(3000));
        ASSERT_TRUE(fine.first().at(0).toBool());
        EXPECT_EQ(s.metri(), 12.5);
        ASSERT_TRUE(attendi([&] { l.Load(); return l.aggiornato(); }, 3000));
        EXPECT_EQ(o.versione == u"SCD" ? l.InputString : l.InputValue().trimmed(), c.dopo);
    }
}

// ---- networked machine ----

TEST(LettoreRete, LeggeSeiCifreEAzzera)
{
    OpzioniSimulatore o;
    o.tcp = true;
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    s.setMetri(12.34);
    Lettore l(portaDi(s, QStringLiteral("024")), reteDi(s));
    QSignalSpy letto(&l, &Lettore::letturaFinita);
    QSignalSpy titoli(&l, &Lettore::titolo);
    ASSERT_TRUE(l.Load());
    ASSERT_TRUE(letto.wait(3000));
    EXPECT_TRUE(letto.first().first().toBool());
    EXPECT_EQ(l.InputString, QStringLiteral("001234"));
    EXPECT_EQ(l.InputValue(), QStringLiteral("001234"));
    EXPECT_EQ(titoli.last().first().toString(), QStringLiteral("C001234")); // the raw answer
    EXPECT_EQ(s.comandi().first().byte, QByteArray("C"));

    QSignalSpy azzerato(&l, &Lettore::resetFinito);
    ASSERT_TRUE(l.Reset());
    ASSERT_TRUE(azzerato.wait(3000));
    EXPECT_EQ(s.comandi().last().byte, QByteArray("A"));
    EXPECT_EQ(s.metri(), 0.0);
    ASSERT_TRUE(attendi([&] { return s.connessioni() == 0; })); // one short connection each
}

TEST(LettoreRete, RispostaGuastaTieneLaVecchia)
{
    for (Avversita a : {Avversita::FrameGuasti, Avversita::NessunaRisposta, Avversita::ConnessioneCaduta}) {
        SCOPED_TRACE(int(a));
        OpzioniSimulatore o;
        o.tcp = true;
        o.avversita = a;
        Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        ConfigRete r = reteDi(s);
        Lettore l(portaDi(s, QStringLiteral("024")), r);
        l.InputString = QStringLiteral("000300");
        QSignalSpy letto(&l, &Lettore::letturaFinita);
        QSignalSpy titoli(&l, &Lettore::titolo);
        ASSERT_TRUE(l.Load());
        ASSERT_TRUE(letto.wait(5000));
        EXPECT_FALSE(letto.first().first().toBool());
        EXPECT_FALSE(l.aggiornato());
        EXPECT_EQ(l.InputString, QStringLiteral("000300"));
        EXPECT_TRUE(titoli.last().first().toString().contains(QStringLiteral("Contametri in rete 127.0.0.1:")));
    }
}

// A machine slower than the poll: the connection never carries two
// operations, whichever reader asks.
TEST(LettoreRete, MacchinaLentaMaiDueOperazioni)
{
    OpzioniSimulatore o;
    o.tcp = true;
    o.avversita = Avversita::RispostaTardiva;
    o.ritardoMs = 350;
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    s.setMetri(3);
    Lettore a(portaDi(s, QStringLiteral("024")), reteDi(s));
    Lettore b(portaDi(s, QStringLiteral("SCDp")), reteDi(s));
    int saltate = 0, fatte = 0;
    QObject::connect(&a, &Lettore::letturaFinita, [&](bool ok) { fatte += ok; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        saltate += !a.Load();
        saltate += !b.Reset();
    });
    tick.start(100);
    ASSERT_TRUE(attendi([&] { return fatte >= 2; }, 5000));
    tick.stop();
    EXPECT_EQ(s.massimoConnessioni(), 1);
    EXPECT_GT(saltate, 0);
    EXPECT_EQ(a.InputString, QStringLiteral("000300"));
}

TEST(LettoreRete, MacchinaRiavviataTornaDaSola)
{
    OpzioniSimulatore o;
    o.tcp = true;
    Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    s.setMetri(1);
    Lettore l(portaDi(s, QStringLiteral("024")), reteDi(s));
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &l, [&] { l.Load(); });
    tick.start(100);
    ASSERT_TRUE(attendi([&] { return l.aggiornato(); }));
    s.ferma();
    ASSERT_TRUE(attendi([&] { return !l.aggiornato(); }));
    EXPECT_EQ(l.InputString, QStringLiteral("000100"));
    s.setMetri(2);
    ASSERT_TRUE(s.avvia());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(attendi([&] { return l.aggiornato() && l.InputString == u"000200"; }, 3000));
    EXPECT_LT(t.elapsed(), 3000);
}

} // namespace
} // namespace tz::devices
