#include "devices_support.h"
#include "platform/devices/bilancia.h"
#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

namespace tz::devices {
namespace {

using namespace prova;

TEST(Bilancia, FramePerTipoEArrotondamento)
{
    struct Caso {
        const char *tipo;
        const char *indirizzo;
        QString risposta;
        bool arr;
        std::optional<QString> peso;
    };
    const QString stx = QStringLiteral("\x02");
    const Caso casi[] = {
        {"Pavone", "", stx + "S 01234 kg\r", false, QStringLiteral("12,34")},
        {"Pavone", "", stx + "S 01234 kg\r", true, QStringLiteral("12,3")},
        {"Pavone", "", stx + "S 01225 kg\r", true, QStringLiteral("12,2")},
        {"Pavone", "", stx + "S 01235 kg\r", true, QStringLiteral("12,4")},
        {"Pavone", "", stx + "U 01234 kg\r", false, std::nullopt},
        // Digits garbled on the line are no weight, neither 0 nor their first digits.
        {"Pavone", "", stx + "S 01x34 kg\r", false, std::nullopt},
        {"Pavone", "", stx + "S 0?234 kg\r", true, std::nullopt},
        {"Pavone", "102", stx + "?   12.34\r", false, QStringLiteral("12,34")},
        {"Pavone", "102", stx + ":  012.30\r", false, QStringLiteral("12,3")},
        {"Pavone", "102", stx + "?  01234 \r", false, std::nullopt},
        {"Pavone", "102", stx + "U  012.34\r", false, std::nullopt},
        // The indicators and the units send digits of hundredths: a mark
        // or a sign among them is a garbled frame, not 0,1234 kg nor a
        // weight below zero.
        {"Pavone", "", stx + "S 01.34 kg\r", false, std::nullopt},
        {"Pavone", "", stx + "S -0123 kg\r", false, std::nullopt},
        {"Pavone", "102", stx + "?  -12.34\r", false, std::nullopt},
        {"Pavone", "102", stx + "?  1.2.34\r", false, std::nullopt},
        {"WIN9", "", stx + "S      0012.5\r", false, std::nullopt},
        {"SCD", "", stx + "P01.34k\r", false, std::nullopt},
        {"SCDp", "", stx + "P-1234k\r", false, std::nullopt},
        {"WIN9", "", stx + "S      001250\r", false, QStringLiteral("12,5")},
        {"WIN9", "", stx + "S      000000\r", false, QStringLiteral("0")},
        {"WIN9", "", stx + "S      0012#0\r", false, std::nullopt},
        {"SCD", "", stx + "P01234k\r", false, QStringLiteral("12,34")},
        {"SCDp", "", stx + "P01235k\r", true, QStringLiteral("12,4")},
        {"SCD", "", stx + "M01234m\r", false, std::nullopt}, // metres, not a weight
        {"SCDp", "", stx + "P0123k\r", false, std::nullopt},
        {"Altro", "", stx + "S 01234 kg\r", false, std::nullopt},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(bilancia::pesoStabile(QLatin1String(c.tipo), QLatin1String(c.indirizzo), c.risposta, c.arr), c.peso)
            << c.tipo << " " << c.risposta.toStdString();
}

struct BilanciaOsservata {
    QStringList pesi;
    QList<ColoreLed> colori;
    QList<bool> timer2;
    QStringList titoli;
    explicit BilanciaOsservata(Bilancia &b)
    {
        QObject::connect(&b, &Bilancia::titolo, [this](const QString &t) { titoli << t; });
        QObject::connect(&b, &Bilancia::pesoLetto, [this](const QString &p) { pesi << p; });
        QObject::connect(&b, &Bilancia::led, [this](bool, ColoreLed c) { colori << c; });
        QObject::connect(&b, &Bilancia::timer2, [this](bool on) { timer2 << on; });
    }
};

TEST(Bilancia, SenzaPortaNonParte)
{
    ImpostazioniDispositivi imp;
    imp.peso.versione = QStringLiteral("Pavone");
    Bilancia b(imp, nullptr, nullptr);
    BilanciaOsservata oss(b);
    b.avviaPesa();
    EXPECT_FALSE(b.inCorso());
    EXPECT_TRUE(oss.timer2.isEmpty());
}

// The indicators stream frames, cut anywhere by the line; unstable ones first.
TEST(Bilancia, IndicatoriFinoAlPesoStabile)
{
    for (sim::Genere g : {sim::Genere::Pavone, sim::Genere::Pavone102, sim::Genere::Win9}) {
        SCOPED_TRACE(int(g));
        sim::OpzioniSimulatore o;
        o.genere = g;
        o.peso = 23.45;
        o.instabili = 3;
        o.intervalloPesoMs = 40;
        o.avversita = sim::Avversita::FrameParziali;
        sim::Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        ImpostazioniDispositivi imp;
        imp.peso = portaDi(s, g == sim::Genere::Win9 ? QStringLiteral("WIN9") : QStringLiteral("Pavone"),
                           g == sim::Genere::Pavone102 ? QStringLiteral("102") : QString());
        Bilancia b(imp, nullptr, nullptr);
        BilanciaOsservata oss(b);
        b.avviaPesa();
        ASSERT_EQ(oss.timer2, QList<bool>{false});
        ASSERT_TRUE(attendi([&] { b.leggiPeso(); scorri(30); return !oss.pesi.isEmpty() && oss.pesi.last() != u"0"; }));
        EXPECT_EQ(oss.pesi.last(), QStringLiteral("23,45"));
        EXPECT_EQ(oss.colori.last(), ColoreLed::Verde);
        EXPECT_FALSE(b.timerPesa()->isActive());
        EXPECT_EQ(oss.timer2.last(), true);
        b.chiudiPesa();
        EXPECT_EQ(oss.colori.last(), ColoreLed::Giallo);
    }
}

TEST(Bilancia, PavoneSenzaStabileNonCancellaUnPeso)
{
    sim::OpzioniSimulatore o;
    o.genere = sim::Genere::Pavone;
    o.instabili = 1000;
    o.intervalloPesoMs = 30;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ImpostazioniDispositivi imp;
    imp.peso = portaDi(s, QStringLiteral("Pavone"));
    for (const char *campo : {"", "23,4"}) {
        Bilancia b(imp, nullptr, nullptr);
        BilanciaOsservata oss(b);
        b.campoPeso = QLatin1String(campo);
        b.avviaPesa();
        b.leggiPeso();
        scorri(100);
        b.leggiPeso();
        EXPECT_EQ(b.campoPeso, QString::fromLatin1(*campo ? campo : "0"));
        EXPECT_EQ(oss.colori.contains(ColoreLed::Rosso), !*campo);
        b.chiudiPesa();
    }
}

TEST(Bilancia, ScdSilenziosaContaLeLetture)
{
    sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    o.avversita = sim::Avversita::NessunaRisposta;
    o.peso = 7.5;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ImpostazioniDispositivi imp;
    imp.peso = portaDi(s, QStringLiteral("SCD"));
    imp.idPezza = QStringLiteral("generale");
    Lettore cm78(portaDi(s, QStringLiteral("SCD")), {});
    Bilancia b(imp, &cm78, nullptr);
    BilanciaOsservata oss(b);
    b.avviaPesa();
    for (int i = 0; i < 5; ++i)
        b.leggiPeso();
    EXPECT_FALSE(oss.colori.contains(ColoreLed::Rosso));
    EXPECT_EQ(cm78.Version, QStringLiteral("SCD"));
    b.leggiPeso();
    EXPECT_EQ(oss.colori.last(), ColoreLed::Rosso);
    s.setAvversita(sim::Avversita::Nessuna);
    ASSERT_TRUE(attendi([&] { b.leggiPeso(); scorri(30); return !oss.pesi.isEmpty(); }));
    EXPECT_EQ(oss.pesi.last(), QStringLiteral("7,5"));
    EXPECT_EQ(oss.colori.last(), ColoreLed::Verde);
    EXPECT_EQ(cm78.Version, QStringLiteral("SCD"));
    // Weighed again from the field (the space bar) with the light still
    // green: the failed readings show it as it was until the sixth.
    s.setAvversita(sim::Avversita::NessunaRisposta);
    scorri(50);
    b.leggiPeso(); // takes the answer to the last request, still green
    scorri(50);
    ASSERT_EQ(oss.colori.last(), ColoreLed::Verde);
    b.avviaPesa();
    const qsizetype prima = oss.colori.size();
    for (int i = 0; i < 5; ++i)
        b.leggiPeso();
    EXPECT_EQ(oss.colori.mid(prima), QList<ColoreLed>(oss.colori.size() - prima, ColoreLed::Verde));
    b.leggiPeso();
    EXPECT_EQ(oss.colori.last(), ColoreLed::Rosso);
}

// An indicator that streams nothing at all (switched off, cable out, the
// port open all the same) is said as the SCD units are: after more than
// four readings without a frame the light turns red and the status line
// says so, also when a weight already in the field keeps it from being
// set to 0; a "102" indicator too, which otherwise leaves everything as it
// was. Frames that are not stable are a scale at work: no such words.
TEST(Bilancia, IndicatoreMutoSiVede)
{
    struct Caso {
        const char *nome;
        sim::Genere genere;
        const char *versione;
        const char *indirizzo;
        bool muto;      // no frames at all; otherwise frames never stable
    };
    const Caso casi[] = {
        {"Pavone, silent", sim::Genere::Pavone, "Pavone", "", true},
        {"Pavone 102, silent", sim::Genere::Pavone102, "Pavone", "102", true},
        {"WIN9, silent", sim::Genere::Win9, "WIN9", "", true},
        {"Pavone, never stable", sim::Genere::Pavone, "Pavone", "", false},
        {"Pavone 102, never stable", sim::Genere::Pavone102, "Pavone", "102", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        sim::OpzioniSimulatore o;
        o.genere = c.genere;
        o.instabili = 1000000;
        o.intervalloPesoMs = 20;
        o.avversita = c.muto ? sim::Avversita::NessunaRisposta : sim::Avversita::Nessuna;
        sim::Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        ImpostazioniDispositivi imp;
        imp.peso = portaDi(s, QString::fromLatin1(c.versione), QString::fromLatin1(c.indirizzo));
        Bilancia b(imp, nullptr, nullptr);
        BilanciaOsservata oss(b);
        b.campoPeso = QStringLiteral("23,4"); // a weight there: not turned to 0
        b.avviaPesa();
        auto leggi = [&] {
            scorri(60);
            b.leggiPeso();
        };
        for (int i = 0; i < 5; ++i)
            leggi();
        EXPECT_FALSE(oss.colori.contains(ColoreLed::Rosso));
        leggi();
        EXPECT_EQ(oss.colori.contains(ColoreLed::Rosso), c.muto);
        EXPECT_EQ(oss.titoli.contains(Bilancia::testoNonRisponde()), c.muto);
        EXPECT_EQ(b.campoPeso, QStringLiteral("23,4"));
        EXPECT_TRUE(oss.pesi.isEmpty());
        b.chiudiPesa();
    }
}

// An SCD unit that does not answer a weight request, where the station
// tells each reading on the status line (not the silent mode) or weighs on
// a second unit: said on the status line and by the light turning red, not
// left saying "LETTURA PESO" in yellow for ever. The counter's own unit
// after more than four failed readings, as the silent mode counts them; the
// second unit after its first reading (two requests, three seconds) that
// got no answer. A weight that comes afterwards is taken as ever.
TEST(Bilancia, UnitaScdMutaSiVede)
{
    struct Caso {
        const char *nome;
        bool secondaUnita;
        int lettureSenzaRosso; // failed readings before the light turns red
    };
    const Caso casi[] = {
        {"the counter's unit, each reading told", false, 5},
        {"the second unit", true, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        sim::OpzioniSimulatore o;
        o.versione = QStringLiteral("SCD");
        o.avversita = sim::Avversita::NessunaRisposta;
        o.peso = 7.5;
        sim::Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        ImpostazioniDispositivi imp;
        imp.peso = portaDi(s, c.secondaUnita ? QStringLiteral("SCDp") : QStringLiteral("SCD"));
        Lettore cm78(portaDi(s, QStringLiteral("SCD")), {});
        Lettore cm78p(imp.peso, {});
        Bilancia b(imp, c.secondaUnita ? nullptr : &cm78, c.secondaUnita ? &cm78p : nullptr);
        BilanciaOsservata oss(b);
        ScriptedPromptService prompt;
        b.avviaPesa();
        // One reading: a tick, or the second unit's whole exchange.
        auto leggi = [&] {
            const qsizetype pesi = oss.pesi.size();
            b.leggiPeso();
            if (c.secondaUnita)
                attendi([&] { return !b.inCorso() || b.timerPesa()->isActive() || oss.pesi.size() > pesi; }, 6000);
        };
        for (int i = 0; i < c.lettureSenzaRosso; ++i)
            leggi();
        EXPECT_FALSE(oss.colori.contains(ColoreLed::Rosso));
        EXPECT_FALSE(oss.titoli.contains(Bilancia::testoNonRisponde()));
        leggi();
        EXPECT_EQ(oss.colori.last(), ColoreLed::Rosso);
        EXPECT_EQ(oss.titoli.last(), Bilancia::testoNonRisponde());
        EXPECT_TRUE(oss.pesi.isEmpty());
        // Still red while it goes on asking.
        leggi();
        EXPECT_EQ(oss.colori.last(), ColoreLed::Rosso);
        s.setAvversita(sim::Avversita::Nessuna);
        ASSERT_TRUE(attendi([&] { leggi(); scorri(30); return !oss.pesi.isEmpty(); }, 10000));
        EXPECT_EQ(oss.pesi.last(), QStringLiteral("7,5"));
        EXPECT_EQ(oss.colori.last(), ColoreLed::Verde);
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}

// The second unit: one request, a pause, a second request, a pause; ticks
// meanwhile never start another reading, and nothing waits on the operator:
// the status line and the light say a weight is being read.
TEST(Bilancia, ScdpMaiRientrante)
{
    sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    o.peso = 31.2;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ImpostazioniDispositivi imp;
    imp.peso = portaDi(s, QStringLiteral("SCDp"));
    Lettore cm78p(imp.peso, {});
    Bilancia b(imp, nullptr, &cm78p);
    BilanciaOsservata oss(b);
    ScriptedPromptService prompt;
    b.avviaPesa();
    b.leggiPeso();
    EXPECT_FALSE(b.timerPesa()->isActive());
    EXPECT_TRUE(b.inCorso());
    EXPECT_EQ(oss.titoli.value(0), Bilancia::testoInLettura());
    EXPECT_EQ(oss.colori.value(0), ColoreLed::Giallo);
    // Ticks keep coming while the reading is under way.
    ASSERT_TRUE(attendi(
        [&] {
            if (b.inCorso())
                b.leggiPeso();
            return !oss.pesi.isEmpty();
        },
        6000));
    EXPECT_EQ(oss.pesi.last(), QStringLiteral("31,2"));
    EXPECT_EQ(oss.titoli.last(), QStringLiteral("Peso letto: 31,2"));
    EXPECT_EQ(oss.colori.last(), ColoreLed::Verde);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(s.comandi().size(), 2);
    EXPECT_FALSE(b.inCorso());
}

// Stopped in the middle of its pauses: nothing more is asked or written.
TEST(Bilancia, ScdpFermataDuranteLaPausa)
{
    sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    o.peso = 31.2;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ImpostazioniDispositivi imp;
    imp.peso = portaDi(s, QStringLiteral("SCDp"));
    Lettore cm78p(imp.peso, {});
    Bilancia b(imp, nullptr, &cm78p);
    BilanciaOsservata oss(b);
    b.avviaPesa();
    b.leggiPeso();
    b.chiudiPesa();
    scorri(Bilancia::PausaScdpMs + 200);
    EXPECT_TRUE(oss.pesi.isEmpty());
    EXPECT_EQ(s.comandi().size(), 1);
    EXPECT_FALSE(b.inCorso());
}

// The metre counter's own unit, told at each reading rather than by a box
// to dismiss: the answer to one tick's request is taken at the next tick.
TEST(Bilancia, ScdConAvvisoSenzaFinestra)
{
    sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    o.peso = 7.5;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ImpostazioniDispositivi imp;
    imp.peso = portaDi(s, QStringLiteral("SCD"));
    Lettore cm78(portaDi(s, QStringLiteral("SCD")), {});
    Bilancia b(imp, &cm78, nullptr);
    BilanciaOsservata oss(b);
    ScriptedPromptService prompt;
    b.avviaPesa();
    b.leggiPeso();
    EXPECT_EQ(oss.titoli.value(0), Bilancia::testoInLettura());
    EXPECT_EQ(oss.colori.value(0), ColoreLed::Giallo);
    ASSERT_TRUE(attendi([&] { b.leggiPeso(); scorri(30); return !oss.pesi.isEmpty(); }));
    EXPECT_EQ(oss.pesi.last(), QStringLiteral("7,5"));
    EXPECT_EQ(oss.colori.last(), ColoreLed::Verde);
    EXPECT_EQ(cm78.Version, QStringLiteral("SCD"));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// The counter's unit answers a tick's request at the next tick. A weighing
// stopped in between (the operator left the weight field) leaves that
// answer in the port: it tells what lay on the scale then, and the next
// weighing does not take it for the roll on it now.
TEST(Bilancia, ScdLaRispostaDiUnaPesataFermataNonVaAllaProssima)
{
    for (const char *idPezza : {"generale", ""}) {
        SCOPED_TRACE(idPezza);
        sim::OpzioniSimulatore o;
        o.versione = QStringLiteral("SCD");
        o.peso = 7.5;
        sim::Simulatore s(o);
        ASSERT_TRUE(s.avvia());
        ImpostazioniDispositivi imp;
        imp.peso = portaDi(s, QStringLiteral("SCD"));
        imp.idPezza = QString::fromLatin1(idPezza);
        Lettore cm78(portaDi(s, QStringLiteral("SCD")), {});
        Bilancia b(imp, &cm78, nullptr);
        BilanciaOsservata oss(b);
        ScriptedPromptService prompt;
        b.avviaPesa();
        b.leggiPeso();
        b.chiudiPesa();
        ASSERT_TRUE(attendi([&] { return s.comandi().size() == 1; }));
        scorri(100); // the answer to that request is in the port
        s.setPeso(20);
        b.avviaPesa();
        b.leggiPeso();
        EXPECT_TRUE(oss.pesi.isEmpty()) << oss.pesi.join(u' ').toStdString();
        ASSERT_TRUE(attendi([&] { b.leggiPeso(); scorri(30); return !oss.pesi.isEmpty(); }));
        EXPECT_EQ(oss.pesi, QStringList{QStringLiteral("20")});
        EXPECT_EQ(cm78.Version, QStringLiteral("SCD"));
    }
}

// The space bar again while the second unit's reading waits in its pauses:
// the answer to its own request stays, and the weight comes as asked.
TEST(Bilancia, ScdpAvviataDiNuovoDuranteLaLetturaTieneLaRisposta)
{
    sim::OpzioniSimulatore o;
    o.versione = QStringLiteral("SCD");
    o.peso = 31.2;
    sim::Simulatore s(o);
    ASSERT_TRUE(s.avvia());
    ImpostazioniDispositivi imp;
    imp.peso = portaDi(s, QStringLiteral("SCDp"));
    Lettore cm78p(imp.peso, {});
    Bilancia b(imp, nullptr, &cm78p);
    BilanciaOsservata oss(b);
    b.avviaPesa();
    b.leggiPeso();
    ASSERT_TRUE(attendi([&] { return s.comandi().size() == 1; }));
    scorri(100); // its answer is in the port
    b.avviaPesa();
    ASSERT_TRUE(attendi(
        [&] {
            if (b.inCorso())
                b.leggiPeso();
            return !oss.pesi.isEmpty() || oss.colori.contains(ColoreLed::Rosso);
        },
        6000));
    EXPECT_EQ(oss.pesi, QStringList{QStringLiteral("31,2")});
    EXPECT_FALSE(oss.colori.contains(ColoreLed::Rosso));
}

} // namespace
} // namespace tz::devices
