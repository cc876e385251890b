/*
 * Checks the bytes that cimossa builds for two printers from one DatiCimossa, then sends them to a
 * simulated printer. The frames of framesVJ depend on the data alone, while messaggioZanasi also
 * takes a StatoZanasi that it advances, so the order of the metres fed to it decides whether a
 * message, a relay toggle, both or neither comes out. The last test goes through StampantiCimossa
 * and a real port, and ties the bytes received back to framesVJ.
 */
#include "devices_support.h"
#include "platform/devices/cimossa.h"
#include "support/comandiprova.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tz::devices {
namespace {

using namespace prova;

// The expected bytes in the tables below are spelled out from these values, so changing one here
// breaks several tests. Article and colour are codes: the long text turns "KALDORPST 200" into
// KALDOR PST and "B" into BIANCO, while the shorter texts print B as it stands.
DatiCimossa datiCimossaProva(const QString &tipo, const QString &pezza = QStringLiteral("1234"))
{
    DatiCimossa d;
    d.flag15 = QStringLiteral("Vero");
    d.vjTipo = tipo;
    d.articolo = QStringLiteral("KALDORPST 200");
    d.colore = QStringLiteral("B");
    d.riferimento = QStringLiteral("ART55");
    d.pezza = pezza;
    return d;
}

// Wraps one command between STX and ETX; a whole job is several such frames joined with nothing
// between them.
QByteArray vj(const QByteArray &c)
{
    return '\x02' + c + '\x03';
}

TEST(Cimossa, ByteVJPerTipoEFlag)
{
    const QByteArray param = vj("UCONT1\n1\n999\n1\n1\n1\n0\n");
    // 21 bytes of text and line feeds plus the two framing bytes; this guards the literal itself,
    // which every printing case below reuses.
    ASSERT_EQ(param.size(), 23);
    struct Caso {
        DatiCimossa dati;
        QByteArray attesi;
    };
    // Differs from the sample's "Vero" only in its first letter, yet the job shrinks to the single
    // MZERO frame: the flag is compared with its case.
    DatiCimossa spento = datiCimossaProva("QRV");
    spento.flag15 = QStringLiteral("vero");
    DatiCimossa accentato = datiCimossaProva("FREE");
    accentato.riferimento = QStringLiteral(" Qualità ");
    // The kind is matched whole, after trimming and ignoring case: " qrv " is QRV, but QRVX falls
    // back to MFREE and keeps the long text. Piece 1234 is padded to nine digits; "---" and "A12"
    // leave that part empty with its comma still in place. The accented reference is trimmed and
    // its last letter leaves as the one byte E0.
    const Caso casi[] = {
        {datiCimossaProva("QRV"), vj("MQUARVL") + param + vj("UPRODOTTO\n000001234, KALDOR PST, ART55, PW,BIANCO")},
        {datiCimossaProva(" qrv "), vj("MQUARVL") + param + vj("UPRODOTTO\n000001234, KALDOR PST, ART55, PW,BIANCO")},
        {datiCimossaProva("QRV", "---"), vj("MQUARVL") + param + vj("UPRODOTTO\n, KALDOR PST, ART55, PW,BIANCO")},
        {datiCimossaProva("QRVX", "A12"), vj("MFREE") + param + vj("UPRODOTTO\n, KALDOR PST, ART55, PW,BIANCO")},
        {datiCimossaProva("NORV"), vj("MFREE") + param + vj("UPRODOTTO\nNORVATEK ART55 B PW")},
        {datiCimossaProva("MONO"), vj("MMONO") + param + vj("UPRODOTTO\nART55 B PW")},
        {accentato, vj("MFREE") + param + vj("UPRODOTTO\nQualit\xE0")},
        {spento, vj("MZERO")},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(cimossa::framesVJ(c.dati), c.attesi) << c.dati.vjTipo.toStdString();
}

TEST(Cimossa, ParoleDelTesto)
{
    DatiCimossa d;
    // Case and a leading blank in the article do not matter, but one letter can: KALDORPS gives
    // KALDOR, and with a T added it gives KALDOR PST.
    const std::pair<const char *, const char *> linee[] = {
        {"vinok 12", "VINOKSP14"}, {"KALDORPS", "KALDOR"}, {" ulma3", "ULMA"}, {"kaldorpst", "KALDOR PST"}};
    for (const auto &[art, parola] : linee) {
        d.articolo = QLatin1String(art);
        EXPECT_EQ(cimossa::parolaLinea(d), QLatin1String(parola)) << art;
    }
    // Unlike the article, the colour is not trimmed: " B" matches no colour and gives an empty
    // word, while a lower-case "y" is still found.
    d.colore = QStringLiteral(" B");
    EXPECT_EQ(cimossa::parolaColore(d), QString());
    d.colore = QStringLiteral("y");
    EXPECT_EQ(cimossa::parolaColore(d), QStringLiteral("GIALLO"));
    // Thirteen digits are cut to the last nine, the same width that shorter numbers are padded to.
    d.pezza = QStringLiteral("1234567890123");
    EXPECT_EQ(cimossa::partePezza(d), QStringLiteral("567890123"));
}

// The walk through the first two metres of a piece.
TEST(Cimossa, PasseggiataZanasi)
{
    DatiCimossa d = datiCimossaProva("FREE");
    StatoZanasi stato;
    struct Passo {
        const char *metri;
        QByteArray messaggio;
        bool rele;
    };
    // The steps share one state, so their order matters. The message for a metre goes out once,
    // past its half: 0,60 sends number 1, 0,70 nothing, 1,51 number 2, and 1,51 again nothing. The
    // relay toggles once the whole metre is exceeded, so 1,00 is too early and 1,01 is enough. The
    // jump to 12,60 gives one message, number 13, and one toggle, with no catching up on the
    // metres between.
    const Passo passi[] = {
        {"0,40", "", false},
        {"0,60", "$00WT000BFREEQRVL^N4^ 1 ART55  \r", false},
        {"0,70", "", false},
        {"1,00", "", false},
        {"1,01", "", true},
        {"1,51", "$00WT000BFREEQRVL^N4^ 2 ART55  \r", false},
        {"1,51", "", false},
        {"12,60", "$00WT000BFREEQRVL^N4^ 13 ART55  \r", true},
    };
    for (const Passo &p : passi) {
        d.metri = QLatin1String(p.metri);
        const InvioZanasi r = cimossa::messaggioZanasi(d, stato);
        EXPECT_EQ(r.messaggio, p.messaggio) << p.metri;
        EXPECT_EQ(r.commutaRele, p.rele) << p.metri;
    }
    // The metres are still 12,60, already served above, so this message shows that a switched-off
    // flag is answered even when no new metre is due.
    d.flag15 = QStringLiteral("True");
    EXPECT_EQ(cimossa::messaggioZanasi(d, stato).messaggio, QByteArray("$00WT000BVUOTO     \r"));
}

TEST(Cimossa, MessaggiZanasiPerTipo)
{
    struct Caso {
        const char *tipo;
        const char *pezza;
        QByteArray messaggio;
        QString titolo;
    };
    // With no kind set, the piece number decides the layout: 1234 gives a message without |G020|,
    // while "---" brings it in and is the one case here that fills titolo.
    const Caso casi[] = {
        {"NORV", "1234", "$00WT000BNORVATEK^N4^ 1 NORVATEK ART55 B PW  \r", {}},
        {"QRV", "1234", "$00WT000BQUARVL01^N4^ |G020| 1 000001234, KALDOR PST, ART55, PW,BIANCO  \r", {}},
        {"QRV", "", "$00WT000BQUARVL01^N4^ |G020| 1 , KALDOR PST, ART55, PW,BIANCO  \r", {}},
        {"MONO", "1234", "$00WT000BMONOQRVL^N4^ |G020| 1 ART55 B PW  \r", {}},
        {"", "1234", "$00WT000BFREEQRVL^N4^ 1 000001234, KALDOR PST, ART55, PW,BIANCO  \r", {}},
        {"", "---", "$00WT000BFREEQRVL^N4^ |G020| 1 , KALDOR PST, ART55, PW,BIANCO  \r", QStringLiteral("1")},
    };
    for (const Caso &c : casi) {
        DatiCimossa d = datiCimossaProva(QLatin1String(c.tipo), QLatin1String(c.pezza));
        d.metri = QStringLiteral("0,60");
        // A fresh state for each case: with a shared one, metre 1 would count as sent after the
        // first case and the rest would get empty messages.
        StatoZanasi stato;
        const InvioZanasi r = cimossa::messaggioZanasi(d, stato);
        EXPECT_EQ(r.messaggio, c.messaggio) << c.tipo << c.pezza;
        EXPECT_EQ(r.titolo, c.titolo) << c.tipo << c.pezza;
    }
}

// Every hostile text as the reference or the colour, in every kind, on
// both printers: a message either keeps the frames and commands of the
// harmless one, or is refused with the field named; the Zanasi metre is
// then not sent again.
TEST(Cimossa, TestiOstiliNeiMessaggi)
{
    // The bytes each printer reads as framing or commands.
    auto contaVJ = [](const QByteArray &b) {
        return QList<qsizetype>{b.count('\x02'), b.count('\x03'), b.count('\n'), b.count('\r')};
    };
    auto contaZanasi = [](const QByteArray &b) {
        return QList<qsizetype>{b.count('\x02'), b.count('\x03'), b.count('\n'), b.count('\r'), b.count('^'),
                                b.count('|')};
    };
    auto controllo = [](const QString &t) {
        for (QChar c : t)
            if (c.category() == QChar::Other_Control)
                return true;
        return false;
    };
    // The lambdas capture nothing, which is what lets them convert to plain function pointers. The
    // first string must match how the error message opens.
    const std::pair<const char *, void (*)(DatiCimossa &, const QString &)> campi[] = {
        {"Il riferimento cliente", [](DatiCimossa &d, const QString &t) { d.riferimento = t; }},
        {"Il colore", [](DatiCimossa &d, const QString &t) { d.colore = t; }},
    };
    for (const char *tipo : {"NORV", "QRV", "MONO", "FREE", ""}) {
        DatiCimossa buona = datiCimossaProva(QLatin1String(tipo));
        buona.metri = QStringLiteral("0,60");
        StatoZanasi s0;
        // Inside this loop the name vj is the list of counts and hides the vj() helper above.
        const QList<qsizetype> vj = contaVJ(cimossa::framesVJ(buona).value());
        const QList<qsizetype> zan = contaZanasi(cimossa::messaggioZanasi(buona, s0).messaggio);
        for (const QString &ostile : test::testiOstili()) {
            for (const auto &[campo, metti] : campi) {
                SCOPED_TRACE(std::string(tipo) + " / " + campo + ": " + ostile.toStdString());
                DatiCimossa d = buona;
                metti(d, ostile);
                QString errore;
                const std::optional<QByteArray> frames = cimossa::framesVJ(d, &errore);
                // The expectation does not look at the kind: a control character in the colour is
                // refused even for FREE, whose text carries the reference alone. The marks ^ and |
                // are ordinary text for this printer.
                EXPECT_EQ(!frames, controllo(ostile));
                if (frames)
                    EXPECT_EQ(contaVJ(*frames), vj);
                else
                    EXPECT_TRUE(errore.startsWith(QLatin1String(campo))) << errore.toStdString();

                StatoZanasi stato;
                const InvioZanasi r = cimossa::messaggioZanasi(d, stato);
                // Here ^ and | are refused as well, since the message uses them for its own
                // commands, as in ^N4^ and |G020|.
                const bool rifiuta = controllo(ostile) || ostile.contains(u'^') || ostile.contains(u'|');
                EXPECT_EQ(r.messaggio.isEmpty(), rifiuta);
                EXPECT_EQ(!r.errore.isEmpty(), rifiuta);
                if (rifiuta)
                    EXPECT_TRUE(r.errore.startsWith(QLatin1String(campo))) << r.errore.toStdString();
                else
                    EXPECT_EQ(contaZanasi(r.messaggio), zan);
                // The state moves on whether the message was built or refused, so the second call
                // at 0,60 finds nothing due and reports no error. A refusal is therefore told once
                // for the metre, not at every poll.
                EXPECT_EQ(stato.nextzan, QStringLiteral("1"));
                EXPECT_TRUE(cimossa::messaggioZanasi(d, stato).errore.isEmpty());
            }
        }
    }
}

TEST(Cimossa, InvioSullaPortaSoloQuandoAvvenuto)
{
    sim::OpzioniSimulatore o;
    o.genere = sim::Genere::Stampante;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ConfigPorta porta = portaDi(s, {});
    StampantiCimossa st;
    QSignalSpy rele(&st, &StampantiCimossa::commutaRele);

    ASSERT_TRUE(st.inviaCimossa(porta, datiCimossaProva("MONO")));
    // Bytes arrive while the event loop runs, so the test waits. Ending with ETX is not enough,
    // because each of the three frames does; "PW" occurs in the last one alone.
    ASSERT_TRUE(attendi([&] { return s.ricevuti().endsWith('\x03' + QByteArray()) && s.ricevuti().contains("PW"); }));
    EXPECT_EQ(s.ricevuti(), cimossa::framesVJ(datiCimossaProva("MONO")));

    StatoZanasi stato;
    DatiCimossa d = datiCimossaProva("FREE");
    // With a fresh state, 1,51 is past both the whole metre and the half, so one call yields the
    // relay signal and the message for metre 2.
    d.metri = QStringLiteral("1,51");
    ASSERT_TRUE(st.inviaZanasi(porta, QStringLiteral(" 10.0.0.9 "), d, stato));
    ASSERT_EQ(rele.size(), 1);
    // The comparison is exact, the two leading blanks included, while the blanks around the
    // address passed in are gone.
    EXPECT_EQ(rele.first().first().toString(), QStringLiteral("  http://10.0.0.9/toggle.cgi?toggle=A"));
    ASSERT_TRUE(attendi([&] { return s.ricevuti().endsWith("ART55  \r"); }));

    // No port configured: nothing to do, not a failure.
    EXPECT_TRUE(st.inviaCimossa(ConfigPorta{}, d));
    // A port that is not there: a failure, with the device named.
    ConfigPorta assente = porta;
    assente.dispositivo = QStringLiteral("/nonesiste/ttyVJ");
    EXPECT_FALSE(st.inviaCimossa(assente, d));
    EXPECT_TRUE(st.errore().startsWith(QStringLiteral("/nonesiste/ttyVJ: ")));
}

} // namespace
} // namespace tz::devices
