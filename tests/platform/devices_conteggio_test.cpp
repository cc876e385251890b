#include "devices_support.h"
#include "platform/devices/conteggio.h"
#include "platform/devices/testo.h"
#include "platform/regional.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tz::devices {
namespace {

using namespace prova;

Lettura letturaSeriale(const QString &versione, const QString &frame)
{
    Lettura l;
    l.versione = versione;
    l.inputString = frame;
    l.inputValue = Lettore::valoreSeriale(versione, frame);
    return l;
}

Lettura letturaRete(const QString &cifre)
{
    Lettura l;
    l.versione = QStringLiteral("024");
    l.rete = true;
    l.inputString = l.inputValue = cifre;
    return l;
}

TEST(ConteggioMetri, Timer1PerRamo)
{
    struct Caso {
        const char *nome;
        Lettura lettura;
        QString dec, add, scarto;
        QString atteso;
    };
    const QString zero = QStringLiteral("00,00");
    const Caso casi[] = {
        {"024 punto", letturaSeriale("024", "@C01: 12.34\r"), "", zero, zero, "12,34"},
        {"024 dec 3 taglia", letturaSeriale("024", "@C01: 12.345\r"), "3", zero, zero, "12,34"},
        {"024 tre decimali senza dec 3", letturaSeriale("024", "@C01: 12.349\r"), "", zero, zero, "12,34"},
        {"039 add e scarto", letturaSeriale("039", "@p01:  0010.00\r"), "", "1,5", "0,25", "11,25"},
        {"039 intero", letturaSeriale("039", "@p01:  12\r"), "", zero, zero, "12,00"},
        {"039 un decimale", letturaSeriale("039", "@p01:  12.3\r"), "", zero, zero, "12,30"},
        {"serie vuota", letturaSeriale("024", ""), "", "2", "0,5", "1,50"},
        {"rete", letturaRete("001234"), "", "0,5", zero, "12,84"},
        {"rete con scarto", letturaRete("001234"), "", zero, "1", "11,34"},
        {"SCD M", letturaSeriale("SCD", "\x02M01234m\r"), "", "1", "5", "13,34"},
        {"SCD otto", letturaSeriale("SCD", "\x02" "01234\r\r"), "", zero, zero, "12,34"},
    };
    for (const Caso &c : casi) {
        ConteggioMetri m;
        m.dec = c.dec;
        m.txtAddMetri = c.add;
        m.txtscarto = c.scarto;
        m.timer1(c.lettura);
        EXPECT_EQ(m.txtvalore, c.atteso) << c.nome;
        EXPECT_FALSE(m.letturaVecchia) << c.nome;
    }
}

// The numbers of the counter's frames: digits and one decimal mark (a sign
// before them) are metres; an exponent, blanks or letters inside, or a
// second mark are no reading (the metres shown stay, never 0 m); a reading
// beyond the four digits the display shows is a device fault, said and
// never taken, until a good reading comes.
TEST(ConteggioMetri, NumeriDeiFrame)
{
    enum class Atteso { Metri, Illeggibile, Guasto };
    struct Caso {
        Lettura lettura;
        Atteso atteso;
        const char *metri = nullptr; // Metri: the metres shown
    };
    const Caso casi[] = {
        {letturaSeriale("024", "@C01: 12.34\r"), Atteso::Metri, "12,34"},
        {letturaSeriale("024", "@C01: 12,34\r"), Atteso::Metri, "12,34"},
        {letturaSeriale("024", "@C01: 9999.99\r"), Atteso::Metri, "9999,99"},
        {letturaSeriale("024", "@C01: 0\r"), Atteso::Metri, "0,00"},
        {letturaSeriale("024", "@C01: 6e5\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 6E2\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 1.5e1\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 12 34\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 12.3.4\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 0x12\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: inf\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: .\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 12-3\r"), Atteso::Illeggibile},
        {letturaSeriale("024", "@C01: 12345678\r"), Atteso::Guasto},
        {letturaSeriale("024", "@C01: 10000.00\r"), Atteso::Guasto},
        {letturaSeriale("039", "@p01:  12345678.00\r"), Atteso::Guasto},
        {letturaRete("999999"), Atteso::Metri, "9999,99"},
        {letturaRete("0012e4"), Atteso::Illeggibile},
        {letturaSeriale("SCD", "\x02M9999km\r"), Atteso::Illeggibile},
        // The SCD units send five digits of hundredths: a mark or a sign
        // among them is a frame garbled on the line, not 0,0134 m.
        {letturaSeriale("SCD", "\x02M01.34m\r"), Atteso::Illeggibile},
        {letturaSeriale("SCD", "\x02M0,134m\r"), Atteso::Illeggibile},
        {letturaSeriale("SCD", "\x02M-1234m\r"), Atteso::Illeggibile},
        {letturaSeriale("SCD", "\x02M 1234m\r"), Atteso::Metri, "12,34"}, // blanks pad the digits
        {letturaSeriale("SCD", "\x02" "01.34\r\r"), Atteso::Illeggibile},
    };
    const QString guasto = ConteggioMetri::testoStato(StatoContatore::FuoriScala);
    EXPECT_EQ(guasto, QStringLiteral("Contatore guasto: lettura oltre 9999,99 m"));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lettura.inputString.toStdString());
        ConteggioMetri m;
        m.timer1(letturaSeriale("024", "@C01: 0.00\r"));
        ASSERT_EQ(m.txtvalore, QStringLiteral("0,00"));
        m.timer1(c.lettura);
        switch (c.atteso) {
        case Atteso::Metri:
            EXPECT_EQ(m.txtvalore, QString::fromLatin1(c.metri));
            EXPECT_EQ(m.stato(), StatoContatore::Ok);
            break;
        case Atteso::Illeggibile:
            EXPECT_EQ(m.txtvalore, QStringLiteral("0,00"));
            EXPECT_TRUE(m.letturaVecchia);
            EXPECT_EQ(m.stato(), StatoContatore::Ok); // one silent poll is no fault yet
            break;
        case Atteso::Guasto:
            EXPECT_EQ(m.txtvalore, QStringLiteral("0,00"));
            EXPECT_EQ(m.stato(), StatoContatore::FuoriScala);
            EXPECT_FALSE(m.risponde());
            EXPECT_FALSE(m.calo()); // no drop either: the fault is not metres
            // A good reading again ends the fault.
            m.timer1(letturaSeriale("024", "@C01: 6.00\r"));
            EXPECT_EQ(m.txtvalore, QStringLiteral("6,00"));
            EXPECT_EQ(m.stato(), StatoContatore::Ok);
            break;
        }
        // Between pieces as well.
        ConteggioMetri tra;
        tra.timer2(c.lettura);
        if (c.atteso == Atteso::Guasto) {
            EXPECT_EQ(tra.stato(), StatoContatore::FuoriScala);
            EXPECT_EQ(tra.txtvalore2, QStringLiteral("0"));
        }
    }
    // The reader's values: digits and one mark only.
    for (const char *no : {"6e5", "1E3", " 1 2", "1,2,3", "--1", "+-1", "1-", "", "abc", "١٢"})
        EXPECT_FALSE(valoreLettura(QString::fromUtf8(no))) << no;
    EXPECT_EQ(valoreLettura(QStringLiteral(" -0012.34 ")), -Amount::fromRaw(123400));
    EXPECT_EQ(valoreLettura(QStringLiteral("12,5")), Amount::fromRaw(125000));
}

// The added and the scrap metres move the display at once, to what the
// next poll shows: whatever reads the metres meanwhile (the recovery file,
// a save, a question) reads the metres reached.
TEST(ConteggioMetri, AggiuntiEScartoSpostanoSubitoIlDisplay)
{
    struct Caso {
        const char *nome;
        Lettura lettura;
        const char *add, *scarto; // set after the poll
        const char *atteso;
    };
    const Caso casi[] = {
        {"039 aggiunti", letturaSeriale("039", "@p01:  0010.00\r"), "40,9", "00,00", "50,90"},
        {"039 scarto", letturaSeriale("039", "@p01:  0010.00\r"), "00,00", "1,5", "8,50"},
        {"rete aggiunti", letturaRete("001234"), "100", "00,00", "112,34"},
        {"SCD: lo scarto lo conta l'unità", letturaSeriale("SCD", "\x02M01234m\r"), "1", "5", "13,34"},
        {"nessuna lettura", letturaSeriale("024", ""), "7", "00,00", "7,00"},
        {"aggiunti vuoti", letturaSeriale("039", "@p01:  0010.00\r"), "", "00,00", "10,00"},
        // Metres typed with more decimals than the display shows: the
        // display stays a text of metres and hundredths (half to even).
        {"aggiunti con tre decimali", letturaSeriale("039", "@p01:  0012.34\r"), "0,125", "00,00", "12,46"},
        {"scarto con tre decimali", letturaSeriale("039", "@p01:  0012.34\r"), "00,00", "0,005", "12,34"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ConteggioMetri m;
        m.timer1(c.lettura);
        m.impostaAggiunti(QString::fromUtf8(c.add));
        m.impostaScarto(QString::fromUtf8(c.scarto));
        EXPECT_EQ(m.txtvalore, QLatin1String(c.atteso));
        // The next poll, without a new reading, shows the same.
        Lettura dopo = c.lettura;
        dopo.nuova = false;
        m.timer1(dopo);
        EXPECT_EQ(m.txtvalore, QLatin1String(c.atteso));
    }
    // The metres reached set: the added metres take the difference.
    ConteggioMetri m;
    m.timer1(letturaSeriale("039", "@p01:  0030.00\r"));
    ASSERT_TRUE(m.impostaRaggiunti(QStringLiteral("72")));
    EXPECT_EQ(m.txtAddMetri, QStringLiteral("42,00"));
    EXPECT_EQ(m.txtvalore, QStringLiteral("72,00"));
    EXPECT_FALSE(m.impostaRaggiunti(QStringLiteral("x")));
}

TEST(ConteggioMetri, TitoloSCDEPesoNonPresoPerMetri)
{
    ConteggioMetri m;
    m.txtvalore = QStringLiteral("3,00");
    m.timer1(letturaSeriale("SCD", "\x02P01234k\r"));
    EXPECT_EQ(m.txtvalore, QStringLiteral("3,00"));
    EXPECT_EQ(m.titolo, QStringLiteral("2-SCD: [\x02P01234k]"));
    m.timer2(letturaSeriale("SCD", "\x02P01234k\r"));
    EXPECT_EQ(m.txtvalore2, QStringLiteral("0"));
    EXPECT_EQ(m.titolo, QStringLiteral("3-SCD: [\x02P01234k]"));
    m.timer2(letturaSeriale("SCD", "\x02M01234m\r"));
    EXPECT_EQ(m.txtvalore2, QStringLiteral("12,34"));
}

// A poll without a new answer keeps the last reading and says so; an
// answer that cannot be read is never 0 m.
TEST(ConteggioMetri, LetturaVecchiaENonLeggibile)
{
    for (bool rete : {false, true}) {
        ConteggioMetri m;
        m.txtAddMetri = QStringLiteral("1");
        m.timer1(rete ? letturaRete("000500") : letturaSeriale("024", "@C01: 5.00\r"));
        ASSERT_EQ(m.txtvalore, QStringLiteral("6,00"));
        Lettura muta = rete ? letturaRete("000500") : letturaSeriale("024", "@C01: 5.00\r");
        muta.nuova = false;
        m.timer1(muta);
        EXPECT_EQ(m.txtvalore, QStringLiteral("6,00"));
        EXPECT_TRUE(m.letturaVecchia);
        m.timer1(rete ? letturaRete("0x0500") : letturaSeriale("024", "@C01: 5,x0\r"));
        EXPECT_EQ(m.txtvalore, QStringLiteral("6,00"));
        EXPECT_TRUE(m.letturaVecchia);
    }
}

// What the operator is told of the counter, poll after poll: a working link
// that stays silent is "not answering" only after a run of silent polls, a
// lost link at once; the metres stay those of the last good reading.
TEST(ConteggioMetri, StatoDelContatorePollDopoPoll)
{
    struct Passo {
        bool letta;              // the poll brought a reading of 20 m (then 80 m)
        Collegamento collegamento;
        StatoContatore atteso;
        const char *metri;
    };
    struct Caso {
        const char *nome;
        QList<Passo> passi;
    };
    const auto A = Collegamento::Attivo, P = Collegamento::Perso, R = Collegamento::Riconnessione;
    const auto Ok = StatoContatore::Ok, Muto = StatoContatore::NonRisponde, Via = StatoContatore::Scollegato,
               Torna = StatoContatore::Riconnessione;
    const Caso casi[] = {
        {"muto", {{true, A, Ok, "20,00"}, {false, A, Ok, "20,00"}, {false, A, Ok, "20,00"}, {false, A, Ok, "20,00"},
                  {false, A, Ok, "20,00"}, {false, A, Muto, "20,00"}, {false, A, Muto, "20,00"},
                  {true, A, Ok, "80,00"}}},
        {"scollegato", {{true, A, Ok, "20,00"}, {false, P, Via, "20,00"}, {false, P, Via, "20,00"},
                        {false, R, Torna, "20,00"}, {false, P, Via, "20,00"}, {false, R, Torna, "20,00"},
                        {true, A, Ok, "80,00"}}},
        // Silent polls are counted again after a reading.
        {"a tratti", {{true, A, Ok, "20,00"}, {false, A, Ok, "20,00"}, {false, A, Ok, "20,00"},
                      {false, A, Ok, "20,00"}, {false, A, Ok, "20,00"}, {true, A, Ok, "80,00"},
                      {false, A, Ok, "80,00"}}},
    };
    for (const Caso &c : casi) {
        ConteggioMetri m;
        int cambi = 0;
        m.cambiato = [&cambi] { ++cambi; };
        bool giaLetto = false;
        for (qsizetype i = 0; i < c.passi.size(); ++i) {
            const Passo &p = c.passi.at(i);
            Lettura l = letturaSeriale("024", giaLetto ? "@C01: 80.00\r" : "@C01: 20.00\r");
            giaLetto = giaLetto || p.letta;
            l.nuova = p.letta;
            l.collegamento = p.collegamento;
            m.timer1(l);
            EXPECT_EQ(m.stato(), p.atteso) << c.nome << " passo " << i;
            EXPECT_EQ(m.risponde(), p.atteso == Ok) << c.nome << " passo " << i;
            EXPECT_EQ(m.txtvalore, QLatin1String(p.metri)) << c.nome << " passo " << i;
        }
        // Every poll tells the form.
        EXPECT_EQ(cambi, c.passi.size()) << c.nome;
    }
    EXPECT_EQ(ConteggioMetri::testoStato(StatoContatore::Ok), QString());
    EXPECT_EQ(ConteggioMetri::testoStato(StatoContatore::NonRisponde), QStringLiteral("Contatore non risponde"));
    EXPECT_EQ(ConteggioMetri::testoStato(StatoContatore::Scollegato), QStringLiteral("Contatore scollegato"));
}

// A counter that starts again lower during a piece (a power cut, a device
// restarted): the metres reached are kept and counted on, and the drop
// waits for the operator, who keeps them or takes the lower figure. Steps:
// a reading in hundredths ("003990"), "Z" the counter zeroed by the station,
// "-" a poll without a new reading; then the answer and one more reading.
TEST(ConteggioMetri, ContatoreCheTornaIndietro)
{
    enum class Risposta { Nessuna, Tieni, Prendi };
    struct Caso {
        const char *nome;
        QStringList passi;
        QString add;
        const char *mostrati;         // after the steps
        std::optional<std::pair<const char *, const char *>> calo; // reached, read
        Risposta risposta;
        const char *dopoRisposta;
        const char *lettura;          // one more reading after the answer
        const char *dopoLettura;
        // The piece ended there: a reading between pieces, and the metres
        // between pieces it shows (the piece start carries on from them,
        // less the piece's metres, when the counter runs on).
        const char *fraPezze;
        const char *dopoFraPezze;
    };
    const QString zero = QStringLiteral("00,00");
    const Caso casi[] = {
        {"spento a 39,90", {"001000", "002000", "003990", "000500"}, zero, "44,90",
         std::pair{"39,9", "5"}, Risposta::Tieni, "44,90", "000600", "45,90", "000650", "46,4"},
        {"preso il più basso", {"001000", "003990", "000500"}, zero, "44,90",
         std::pair{"39,9", "5"}, Risposta::Prendi, "5,00", "000600", "6,00", "000650", "6,5"},
        // The metres reached over both drops: what "Sì" keeps, as the question names it.
        {"due cadute prima della risposta", {"003000", "000200", "001000", "000100"}, zero, "41,00",
         std::pair{"40", "1"}, Risposta::Prendi, "1,00", "000150", "1,50", "000200", "2"},
        {"due cadute tenute", {"003000", "000200", "001000", "000100"}, zero, "41,00",
         std::pair{"40", "1"}, Risposta::Tieni, "41,00", "000150", "41,50", "000200", "42"},
        {"con metri aggiunti", {"003000", "000200"}, QStringLiteral("1,5"), "33,50",
         std::pair{"30", "2"}, Risposta::Prendi, "3,50", "000300", "4,50", "000350", "5"},
        // The counter runs on while the question waits: the figure it names is the one shown now.
        {"contatore che riparte", {"003000", "000200", "000900"}, zero, "39,00",
         std::pair{"30", "9"}, Risposta::Prendi, "9,00", "001000", "10,00", "001100", "11"},
        {"poll muto dopo la caduta", {"003000", "000200", "-"}, zero, "32,00",
         std::pair{"30", "2"}, Risposta::Tieni, "32,00", "000300", "33,00", "000400", "34"},
        {"azzerato dalla stazione", {"003000", "Z", "000050"}, zero, "0,50", std::nullopt, Risposta::Nessuna, "0,50",
         "000100", "1,00", "000150", "1,5"},
        {"fermo", {"003000", "003000"}, zero, "30,00", std::nullopt, Risposta::Nessuna, "30,00", "003001", "30,01", "003101",
         "31,01"},
    };
    for (const Caso &c : casi) {
        ConteggioMetri m;
        m.txtAddMetri = c.add;
        Lettura ultima;
        for (const QString &p : c.passi) {
            if (p == u"Z") {
                m.dimenticaLetture();
                continue;
            }
            if (p == u"-") {
                ultima.nuova = false;
                m.timer1(ultima);
                continue;
            }
            ultima = letturaRete(p);
            m.timer1(ultima);
        }
        EXPECT_EQ(m.txtvalore, QLatin1String(c.mostrati)) << c.nome;
        ASSERT_EQ(m.calo().has_value(), c.calo.has_value()) << c.nome;
        if (c.calo) {
            EXPECT_EQ(regional::numberText(m.calo()->raggiunti), QLatin1String(c.calo->first)) << c.nome;
            EXPECT_EQ(regional::numberText(m.calo()->letti), QLatin1String(c.calo->second)) << c.nome;
        }
        if (c.risposta == Risposta::Tieni)
            m.tieniRaggiunti();
        else if (c.risposta == Risposta::Prendi)
            m.prendiLettura();
        EXPECT_FALSE(m.calo()) << c.nome;
        EXPECT_EQ(m.txtvalore, QLatin1String(c.dopoRisposta)) << c.nome;
        m.timer1(letturaRete(QString::fromLatin1(c.lettura)));
        EXPECT_EQ(m.txtvalore, QLatin1String(c.dopoLettura)) << c.nome;
        EXPECT_FALSE(m.calo()) << c.nome;
        m.timer2(letturaRete(QString::fromLatin1(c.fraPezze)));
        EXPECT_EQ(m.txtvalore2, QLatin1String(c.dopoFraPezze)) << c.nome;
    }
    // The simplified stations keep a drop for their operator too (asked
    // before the label), where they once printed the lower figure silently.
    {
        ConteggioMetri m;
        m.profilo = ProfiloPoll::semplificata();
        m.timer1(letturaRete("003990"));
        m.timer1(letturaRete("000500"));
        EXPECT_EQ(m.txtvalore, QStringLiteral("44,90"));
        ASSERT_TRUE(m.calo());
        EXPECT_EQ(m.calo()->letti, Amount(5));
    }
    const ConteggioMetri::Calo calo{Amount(39) + Amount::fromRaw(9000), Amount(5)};
    EXPECT_EQ(ConteggioMetri::domandaCalo(calo),
              QStringLiteral("Il contatore è tornato indietro: da 39,90 m a 5,00 m (azzerato o spento durante la "
                             "pezza?).\n\nSì: tenere i 39,90 m raggiunti e continuare a contare da lì.\n"
                             "No: prendere i 5,00 m che il contatore segna ora."));
}

TEST(ConteggioMetri, Timer2PerRamo)
{
    struct Caso {
        Lettura lettura;
        QString add, scarto, atteso;
    };
    const Caso casi[] = {
        {letturaSeriale("024", "@C01: 12.34\r"), "0,5", "0,25", "12,59"},
        {letturaSeriale("024", "@C01: 12.345\r"), "", "", "12,34"},
        {letturaRete("001234"), "1", "", "13,34"},
        {letturaSeriale("SCD", "\x02M01000m\r"), "1", "0,5", "10,5"},
        {letturaSeriale("039", ""), "2", "0,5", "1,5"},
    };
    for (const Caso &c : casi) {
        ConteggioMetri m;
        m.txtAddMetri = c.add;
        m.txtscarto = c.scarto;
        m.timer2(c.lettura);
        EXPECT_EQ(m.txtvalore2, c.atteso) << c.lettura.inputString.toStdString();
    }
}

TEST(ConteggioMetri, PulsantiRegolaClienteEDueDecimali)
{
    ConteggioMetri m;
    m.txtvalore = QStringLiteral("0,80");
    m.timer1(letturaSeriale("024", "@C01: 1.00\r"));
    EXPECT_TRUE(m.pulsantiDispo);
    m.timer1(letturaSeriale("024", "@C01: 1.00\r"));
    EXPECT_FALSE(m.pulsantiDispo);

    // The norm as the work order stores it: the norm table finds "wuq" as
    // the same norm, so the rule holds for it too.
    struct Caso {
        const char *norma;
        const char *cliente;
        const char *metri;
        const char *add;
    };
    for (const Caso &c : {Caso{" WUQ ", "1293", "39.99", "-1,00"}, Caso{" WUQ ", "1293", "40.00", "00,00"},
                          Caso{" WUQ ", "1293", "41.00", "00,00"}, Caso{"wuq ", "1293", "39.99", "-1,00"},
                          Caso{"WUQ", " 01293", "39.99", "-1,00"}, Caso{"WUQ", "1294", "39.99", "00,00"},
                          Caso{"WUQX", "1293", "39.99", "00,00"}}) {
        ConteggioMetri w;
        w.norma = QLatin1String(c.norma);
        w.cliente = QLatin1String(c.cliente);
        w.timer1(letturaSeriale("024", QStringLiteral("@C01: %1\r").arg(QLatin1String(c.metri))));
        EXPECT_EQ(w.txtAddMetri, QLatin1String(c.add)) << c.norma << "/" << c.cliente << " " << c.metri;
    }
    // The rule moves its own metre only: what else the added metres carry
    // (a correction, the metres of a piece brought back) stays.
    struct Seguito {
        const char *nome;
        std::function<void(ConteggioMetri &)> poi;
        const char *letti; // the counter's readings after it
        const char *add;
        const char *mostrati;
    };
    const Seguito seguiti[] = {
        {"+,50 on the rule's metre", [](ConteggioMetri &m) { m.ad50(1); }, "12.00", "-0,5", "11,50"},
        {"metres of a piece brought back below 40 m",
         [](ConteggioMetri &m) { m.impostaAggiunti(QStringLiteral("30"), ConteggioMetri::QuotaCliente::DeiMetri); },
         "12.00", "31", "43,00"},
        {"metres of a piece brought back past 40 m",
         [](ConteggioMetri &m) { m.impostaAggiunti(QStringLiteral("45"), ConteggioMetri::QuotaCliente::DeiMetri); },
         "12.00", "45", "57,00"},
        {"the added metres set afresh", [](ConteggioMetri &m) { m.impostaAggiunti(QStringLiteral("0,00")); }, "12.00",
         "-1,00", "11,00"},
        {"the rule's metre given back as it stands", [](ConteggioMetri &m) { m.impostaAggiunti(QStringLiteral("-1,00")); },
         "45.00", "00,00", "45,00"},
    };
    for (const Seguito &s : seguiti) {
        ConteggioMetri w;
        w.norma = QStringLiteral("WUQ");
        w.cliente = QStringLiteral("1293");
        w.timer1(letturaSeriale("024", QStringLiteral("@C01: 0.00\r")));
        s.poi(w);
        for (int tick = 0; tick < 3; ++tick)
            w.timer1(letturaSeriale("024", QStringLiteral("@C01: %1\r").arg(QLatin1String(s.letti))));
        EXPECT_EQ(w.txtAddMetri, QLatin1String(s.add)) << s.nome;
        EXPECT_EQ(w.txtvalore, QLatin1String(s.mostrati)) << s.nome;
    }

    const std::pair<const char *, const char *> due[] = {
        {"12", "12,00"}, {"12,3", "12,30"}, {"12,34", "12,34"}, {"-1", "-1,00"}, {" 0,5 ", "0,50"},
        {"12,465", "12,465"}};
    for (const auto &[in, out] : due)
        EXPECT_EQ(ConteggioMetri::dueDecimali(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST(ConteggioMetri, PiuMenoCinquanta)
{
    ConteggioMetri m;
    ASSERT_TRUE(m.ad50(1));
    EXPECT_EQ(m.txtAddMetri, QStringLiteral("0,5"));
    ASSERT_TRUE(m.ad50(1));
    EXPECT_EQ(m.txtAddMetri, QStringLiteral("1"));
    ASSERT_TRUE(m.ad50(0));
    EXPECT_EQ(m.txtAddMetri, QStringLiteral("0,5"));
    m.txtAddMetri = QStringLiteral("x");
    EXPECT_FALSE(m.ad50(1));
    EXPECT_EQ(m.txtAddMetri, QStringLiteral("x"));
}

// Three zero commands, 100 ms apart, Timer1 off meanwhile and back as it was.
TEST(AzzeramentoContatore, TreResetConTimer1Sospeso)
{
    for (bool attivo : {true, false}) {
        sim::OpzioniSimulatore o;
        sim::Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(8);
        Lettore l(portaDi(s, o.versione), {});
        ConteggioMetri m;
        m.txtAddMetri = QStringLiteral("2");
        m.txtvalore = QStringLiteral("10,00");
        QTimer timer1;
        timer1.setInterval(200);
        int letture = 0;
        QObject::connect(&timer1, &QTimer::timeout, [&] { ++letture; l.Load(); });
        if (attivo)
            timer1.start();
        AzzeramentoContatore az(l, m, &timer1);
        QSignalSpy fine(&az, &AzzeramentoContatore::finished);
        bool timer1AccesoDurante = false;
        QObject::connect(&s, &sim::Simulatore::comandoRicevuto,
                         [&] { timer1AccesoDurante |= timer1.isActive() && az.inCorso(); });
        ASSERT_TRUE(az.avvia());
        EXPECT_EQ(m.txtAddMetri, QStringLiteral("0,00"));
        EXPECT_EQ(m.txtvalore, QStringLiteral("0,00"));
        EXPECT_FALSE(az.avvia());
        ASSERT_TRUE(fine.wait(3000));
        EXPECT_EQ(timer1.isActive(), attivo);
        EXPECT_FALSE(timer1AccesoDurante);
        scorri(20);
        QList<QByteArray> azzera;
        for (const auto &c : s.comandi())
            if (c.byte == "@A01\r")
                azzera << c.byte;
        EXPECT_EQ(azzera.size(), 3);
        EXPECT_EQ(s.metri(), 0.0);
    }
}

// A zeroing whose commands reach no counter is not a zeroing: the display
// goes to 0,00 all the same (the piece starts from there), but the sequence
// says it did not get through, so the station can tell the operator that
// the counter still counts from where it was.
TEST(AzzeramentoContatore, DiceSeHaRaggiuntoIlContatore)
{
    struct Caso {
        const char *nome;
        bool tcp;
        const char *versione;
        bool staccato; // the line is gone before the zeroing
        bool riuscito;
    };
    const Caso casi[] = {
        {"serial counter there", false, "024", false, true},
        {"serial cable pulled", false, "024", true, false},
        {"a version without a zero command", false, "SCDp", false, false},
        {"networked machine there", true, "024", false, true},
        {"networked machine gone", true, "024", true, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The serial counter is named through a link of its own: a stopped
        // simulator frees its pseudo-terminal, and with the suite in
        // parallel another test's counter may take that name; the zeroing
        // must find no counter there, not zero someone else's.
        QTemporaryDir dir;
        sim::OpzioniSimulatore o;
        o.tcp = c.tcp;
        if (!c.tcp)
            o.collegamento = dir.filePath(QStringLiteral("ttyAZ"));
        sim::Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        s.setMetri(8);
        Lettore l(portaDi(s, QString::fromLatin1(c.versione)), c.tcp ? reteDi(s) : ConfigRete{});
        if (!c.tcp && !c.staccato) {
            ASSERT_TRUE(attendi([&] { l.Load(); return l.aggiornato() || c.versione == QByteArray("SCDp"); }));
        }
        if (c.staccato) {
            s.ferma();
            if (!c.tcp)
                QFile::remove(o.collegamento);
        }
        ConteggioMetri m;
        m.txtvalore = QStringLiteral("8,00");
        QTimer timer1;
        AzzeramentoContatore az(l, m, &timer1);
        QSignalSpy fine(&az, &AzzeramentoContatore::finished);
        ASSERT_TRUE(az.avvia());
        ASSERT_TRUE(fine.wait(15000));
        EXPECT_EQ(az.riuscito(), c.riuscito);
        EXPECT_EQ(m.txtvalore, QStringLiteral("0,00"));
        if (c.riuscito) {
            EXPECT_EQ(s.metri(), 0.0);
        }
    }
}

} // namespace
} // namespace tz::devices
