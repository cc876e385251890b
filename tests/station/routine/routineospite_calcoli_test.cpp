// The older state of the station's routines on plain values, without a
// database: the half-metre buttons, the counter polls, the end-of-piece
// trigger, the grade and the allowance, and the station's own end-of-piece
// gates.
#include "station/routine/routinestazione.h"
#include "rigadifetto_test.h"

#include "core/convert.h"
#include "platform/ui/prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;
using tz::test::tagliaRiga;

namespace {

// The older half-metre buttons and added-metres reset with the field on
// show: the value may fall below zero; a text that is no number stays.
TEST(RoutineOspiteMetri, OlderHalfMetreButtonsAndReset)
{
    struct Caso {
        const char *nome;
        QString prima;
        int index; // -1: the reset
        QString dopo;
        int errore = 0; // passed over, handed to the caller
    };
    const Caso casi[] = {
        {"+,50", u"12,5"_s, 1, u"13"_s},
        {"-,50", u"12,5"_s, 0, u"12"_s},
        {"below zero", u"00,00"_s, 0, u"-0,5"_s},
        {"any index but 0 adds", u"2"_s, 7, u"2,5"_s},
        {"not a number", u"abc"_s, 1, u"abc"_s, 13},
        // Read as every typed number is: a point before the comma groups
        // thousands, a point alone is the keypad's decimal comma.
        {"thousands point", u"1.234,5"_s, 1, u"1235"_s},
        {"keypad point", u"2.5"_s, 0, u"2"_s},
        {"reset", u"7,5"_s, -1, u"00,00"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        QWidget radice;
        auto *add = new QLineEdit(k.prima, &radice);
        c.registra(u"txtAddMetri"_s, add);
        ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
        ctx.controlli = &c;
        RoutineStazione r(ctx, ProfiloRoutine::OlderStation);
        const EsitoRoutine e = k.index < 0 ? r.cmdAzz_Click() : r.cmdAd50_Click(k.index);
        EXPECT_TRUE(e.finita);
        EXPECT_EQ(e.errore, k.errore) << e.dettaglio.toStdString();
        EXPECT_EQ(add->text(), k.dopo);
    }
}

// The older polls over a host with the counter boxes and a reader.
TEST(RoutineOspitePoll, OlderPollsReadEachVersion)
{
    struct Caso {
        const char *nome;
        QString versione, risposta, valore, aggiunti, prima;
        QString display1; // txtValore after Timer1
        QString display2; // txtvalore2 after Timer2 (from the same `prima`)
    };
    const Caso casi[] = {
        {"SCD nine characters", u"SCD"_s, u"M+01250xx"_s, {}, u"2,00"_s, u"7"_s, u"14,50"_s, u"14,5"_s},
        {"SCD zero reading keeps the display", u"SCD"_s, u"M+00000xx"_s, {}, u"2,00"_s, u"7"_s, u"7,00"_s, u"2"_s},
        {"SCD other length empties", u"SCD"_s, u"M+01250"_s, {}, u"2,00"_s, u"7"_s, u",00"_s, u"7"_s},
        {"SCD of eight characters empties", u"SCD"_s, u"M+01250x"_s, {}, u"2,00"_s, u"7"_s, u",00"_s, u"7"_s},
        {"SCD empty answer", u"SCD"_s, QString(), {}, u"2,00"_s, u"7,5"_s, u"7,50"_s, u"2"_s},
        {"Regis negative of eight", u"Regis"_s, u"-0012.50\r"_s, {}, u"20,00"_s, u"1"_s, u"7,50"_s, u"20"_s},
        {"Regis positive of seven", u"Regis"_s, u"0012.50"_s, {}, u"1,00"_s, u"1"_s, u"13,50"_s, u"1"_s},
        {"Regis negative of seven refused", u"Regis"_s, u"-012.34"_s, {}, u"1,00"_s, u"4"_s, u"4,00"_s, u"1"_s},
        {"SCD with added metres", u"SCD"_s, u"M+01234xx"_s, {}, u"0,50"_s, u"7"_s, u"12,84"_s, u"12,84"_s},
        // A point in the reading is its decimal comma.
        {"SCD reading with a point", u"SCD"_s, u"M+125.0xx"_s, {}, u"2,00"_s, u"7"_s, u"3,25"_s, u"3,25"_s},
        {"Regis five characters refused", u"Regis"_s, u"12.50"_s, {}, u"1,00"_s, u"4"_s, u"4,00"_s, u"1"_s},
        {"Regis zero: the added metres", u"Regis"_s, u"0000.00"_s, {}, u"3,00"_s, u"4"_s, u"3,00"_s, u"3"_s},
        // The answer's sign and size go by the number it begins with.
        {"Regis with letters after the number refused", u"Regis"_s, u"12.5mm"_s, {}, u"1,00"_s, u"4"_s, u"4,00"_s,
         u"1"_s},
        {"Regis beginning with no digit reads 0", u"Regis"_s, u",50"_s, {}, u"3,00"_s, u"4"_s, u"3,00"_s, u"3"_s},
        {"other version, no value", u"X"_s, QString(), QString(), u"2,00"_s, u"9"_s, u"2,00"_s, u"2"_s},
        // Added metres typed with a point read as with a comma, reading or none.
        {"other version, no value, added metres with a point", u"X"_s, QString(), QString(), u"2.50"_s, u"9"_s,
         u"2,50"_s, u"2,5"_s},
        {"other version, a value, added metres with a point", u"X"_s, QString(), u"10,25"_s, u"2.50"_s, u"9"_s,
         u"12,75"_s, u"12,75"_s},
        {"other version, a value", u"X"_s, QString(), u"10,25"_s, u"2,00"_s, u"9"_s, u"12,25"_s, u"12,25"_s},
        // Added metres with a thousands point are read as every typed number.
        {"other version, a value, added metres with a thousands point", u"X"_s, QString(), u"10,25"_s, u"1.234,50"_s,
         u"9"_s, u"1244,75"_s, u"1244,75"_s},
        {"SCD, added metres with a thousands point", u"SCD"_s, u"M+01250xx"_s, {}, u"1.000,00"_s, u"7"_s, u"1012,50"_s,
         u"1012,5"_s},
        // A reading with a decimal point reads like one with a comma.
        {"other version, a value with a point", u"X"_s, QString(), u"10.25"_s, u"2,00"_s, u"9"_s, u"12,25"_s,
         u"12,25"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        QWidget radice;
        auto *valore = new QLineEdit(k.prima, &radice), *valore2 = new QLineEdit(k.prima, &radice),
             *add = new QLineEdit(k.aggiunti, &radice);
        c.registra(u"txtValore"_s, valore);
        c.registra(u"txtvalore2"_s, valore2);
        c.registra(u"txtAddMetri"_s, add);
        QString titolo;
        ContestoStazione ctx{campi, stato, dispo, metri, {}, [&](const QString &t) { titolo = t; }};
        ctx.controlli = &c;
        AzioniStazione a;
        a.caricaLettore = [&] { return RispostaLettore{k.versione, k.risposta, k.valore}; };
        RoutineStazione r(ctx, ProfiloRoutine::OlderStation, a);
        ASSERT_TRUE(r.Timer1_Timer().ok());
        EXPECT_EQ(valore->text(), k.display1);
        EXPECT_EQ(titolo, k.versione == u"SCD" ? u"1-SCD: ["_s + k.risposta.trimmed() + u']' : QString());
        ASSERT_TRUE(r.Timer2_Timer().ok());
        EXPECT_EQ(valore2->text(), k.display2);
        // The processing form's polls: the same readings, no caption.
        valore->setText(k.prima);
        valore2->setText(k.prima);
        titolo.clear();
        ASSERT_TRUE(r.LeggiContametri().ok());
        ASSERT_TRUE(r.LeggiContametri2().ok());
        EXPECT_EQ(valore->text(), k.display1);
        EXPECT_EQ(valore2->text(), k.display2);
        EXPECT_TRUE(titolo.isEmpty());
    }
}

} // namespace

namespace {

// The end-of-piece trigger runs the end of the piece only from a command
// that is both shown and enabled; the end then meets the host's missing
// panel (object required), which tells that it ran.
TEST(RoutineOspiteFine, EndOfPieceTriggerOnlyFromAShownEnabledCommand)
{
    const struct {
        bool mostrato, abilitato;
        int errore;
    } casi[] = {{true, true, 424}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    for (const auto &k : casi) {
        SCOPED_TRACE(testing::Message() << k.mostrato << "/" << k.abilitato);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        QWidget radice;
        auto *taglia = new QPushButton(u"Taglia Pezza"_s, &radice);
        taglia->setVisible(k.mostrato);
        taglia->setEnabled(k.abilitato);
        c.registra(u"cmdTaglia"_s, taglia);
        ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
        ctx.controlli = &c;
        RoutineStazione r(ctx, ProfiloRoutine::OlderStation);
        const EsitoRoutine e = r.FinePezzaSeAttiva();
        EXPECT_EQ(e.errore, k.errore) << e.dettaglio.toStdString();
    }
}

TEST(RoutineOspiteScelta, OlderGradeTakesTheWorstOfThreePartials)
{
    using Riga = QHash<QString, DbValue>;
    const Riga soglie = {{u"KQ11_CRITSCELTA"_s, DbValue(1)}, {u"KQ11_PERC2"_s, DbValue(3)}, {u"KQ11_PERC3"_s, DbValue(6)},
                         {u"KQ11_FREQ2"_s, DbValue(3)},     {u"KQ11_FREQ3"_s, DbValue(5)}, {u"KQ11_DIFE2"_s, DbValue(5)},
                         {u"KQ11_DIFE3"_s, DbValue(10)}};
    auto pezza = [](DbValue mt, DbValue bon, int p, int m, int g, DbValue s) {
        return Riga{{u"KQ02_MT_LORDI"_s, mt}, {u"KQ02_BONIFICO"_s, bon},      {u"KQ02_NUMDIFP"_s, DbValue(p)},
                    {u"KQ02_NUMDIFM"_s, DbValue(m)}, {u"KQ02_NUMDIFG"_s, DbValue(g)}, {u"KQ02_NUMDIFS"_s, s}};
    };
    Riga vuote = soglie;
    for (const char *k : {"KQ11_PERC2", "KQ11_PERC3", "KQ11_FREQ2", "KQ11_FREQ3", "KQ11_DIFE2", "KQ11_DIFE3"})
        vuote.insert(QString::fromLatin1(k), DbValue());
    Riga criterio0 = soglie;
    criterio0.insert(u"KQ11_CRITSCELTA"_s, DbValue(0));
    struct Caso {
        const char *nome;
        Riga norma, pezza;
        int scelta;
        bool messaggio;
    };
    const Caso casi[] = {
        {"partials 1, 2, 1", soglie, pezza(DbValue(100), DbValue(2), 1, 1, 1, DbValue(1)), 2, false},
        {"frequency at the upper threshold", soglie, pezza(DbValue(100), DbValue(1), 2, 1, 1, DbValue(1)), 3, false},
        {"empty thresholds", vuote, pezza(DbValue(100), DbValue(0), 0, 0, 0, DbValue(0)), 3, false},
        {"criterion 0", criterio0, pezza(DbValue(0), DbValue(), 0, 0, 0, DbValue()), 0, false},
        {"no metres", soglie, pezza(DbValue(0), DbValue(2), 1, 1, 1, DbValue(1)), 0, true},
        {"an empty count", soglie, pezza(DbValue(100), DbValue(2), 1, 1, 1, DbValue()), 0, true},
        {"no allowance: no first partial", soglie, pezza(DbValue(100), DbValue(), 0, 0, 0, DbValue(0)), 1, false},
        // Without metres neither percentage is a partial: the count alone.
        {"no metres held: the count partial", soglie, pezza(DbValue(), DbValue(2), 4, 4, 4, DbValue(0)), 3, false},
        {"no criterion: no grade", [&] { Riga r = soglie; r.insert(u"KQ11_CRITSCELTA"_s, DbValue()); return r; }(),
         pezza(DbValue(100), DbValue(9), 9, 0, 0, DbValue(0)), 0, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        c.registraDato(u"DatNorm"_s, {u"KQ11_NORME"_s, k.norma});
        c.registraDato(u"DatPezze"_s, {u"KQ02_PEZZE"_s, k.pezza});
        ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
        ctx.controlli = &c;
        RoutineStazione r(ctx, ProfiloRoutine::OlderStation);
        ScriptedPromptService p;
        EXPECT_EQ(r.CalcolaScelta(), Amount(k.scelta));
        EXPECT_EQ(p.lastMessage().startsWith(u"Si è verificato un errore durante il calcolo della scelta. ("_s),
                  k.messaggio)
            << p.lastMessage().toStdString();
    }
}

} // namespace

namespace {

TEST(RoutineOspiteBonifico, OlderAllowanceOfARowAndOfThePiece)
{
    using Riga = QHash<QString, DbValue>;
    auto a = [](const char *t) { return DbValue(*Amount::fromDecimalString(QString::fromLatin1(t))); };
    struct Caso {
        const char *nome;
        QString riga;
        Riga norma;
        QString bonifico;
    };
    const Riga perTaglia = {{u"KQ11_CRITBON"_s, a("1")}, {u"KQ11_BONP"_s, a("0.5")}, {u"KQ11_BONPP"_s, a("10")},
                            {u"KQ11_BONG"_s, a("2")},    {u"KQ11_BONGP"_s, DbValue()}, {u"KQ11_BONXPNT"_s, DbValue()},
                            {u"KQ11_NOBONLIN"_s, DbValue()}};
    Riga perPunti = perTaglia;
    perPunti.insert(u"KQ11_CRITBON"_s, a("4"));
    Riga perLunghezza = perPunti;
    perLunghezza.insert(u"KQ11_NOBONLIN"_s, DbValue(u"V"_s));
    Riga nessuno = perTaglia;
    nessuno.insert(u"KQ11_CRITBON"_s, a("0"));
    // The rate times the length over 100 is one value: 4,1499 x 0,1 / 100
    // is 0,0041499, which is 0,0041.
    Riga tassoFine = perTaglia;
    tassoFine.insert(u"KQ11_BONP"_s, a("0"));
    tassoFine.insert(u"KQ11_BONPP"_s, a("4.1499"));
    const Caso casi[] = {
        {"size P by letter", tagliaRiga(u"BUp"_s, u"1"_s, u"3"_s), perTaglia, u"0,7"_s},
        {"size G without a rate", tagliaRiga(u"BUG"_s, u"3"_s, u"1"_s), perTaglia, u"2"_s},
        {"by points, default point value", tagliaRiga(u"BUG"_s, u"1"_s, u"3"_s), perPunti, u"0,03"_s},
        {"by length alone", tagliaRiga(u"BUG"_s, u"1"_s, u"3"_s), perLunghezza, u"0,2"_s},
        {"a width reading", tagliaRiga(u"ALT"_s, u"1"_s, u"3"_s), perTaglia, u"0"_s},
        {"no allowance", tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s), nessuno, u"0"_s},
        {"another letter", tagliaRiga(u"BUZ"_s, u"1"_s, u"3"_s), perTaglia, u"0"_s},
        {"by length alone, no length: by its points", tagliaRiga(u"BUG"_s, u"5"_s, u"5"_s), perLunghezza, u"0,03"_s},
        {"by points, size M", tagliaRiga(u"BUM"_s, u"1"_s, u"3"_s), perPunti, u"0,02"_s},
        {"a rate of four decimals on a short defect", tagliaRiga(u"BUP"_s, u"1"_s, u"1,1"_s), tassoFine, u"0,0041"_s},
        // Each value read where the list writes it, its first digits too.
        {"a to-metre of nine characters", tagliaRiga(u"BUP"_s, u"1"_s, u"1001,1234"_s), perTaglia, u"100,5123"_s},
        {"a from-metre of ten characters", tagliaRiga(u"BUP"_s, u"12345,6789"_s, u"12346,6789"_s), perTaglia,
         u"0,6"_s},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        QWidget radice;
        auto *lista = new QListWidget(&radice);
        lista->addItem(k.riga);
        c.registra(u"listdif"_s, lista);
        c.registraDato(u"DatNorm"_s, {u"KQ11_NORME"_s, k.norma});
        ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
        ctx.controlli = &c;
        RoutineStazione r(ctx, ProfiloRoutine::OlderStation);
        Amount b(99);
        ASSERT_TRUE(r.BonificoRigaDifetto(0, &b).ok());
        EXPECT_EQ(NullInTesto(DbValue(b)), k.bonifico);
    }
}

TEST(RoutineOspiteBonifico, PieceAllowanceAddsTheWidthShortfallAndIsCapped)
{
    using Riga = QHash<QString, DbValue>;
    auto a = [](const char *t) { return DbValue(*Amount::fromDecimalString(QString::fromLatin1(t))); };
    struct Caso {
        QString lettura;
        const char *percAlt;
        QString misurata, metri, bonifico;
    };
    // 1 + 2 for the rows, 0,01 x (150 - 148) x 10 for the width; capped
    // at the metres measured under criterion 1. The width term is one
    // product, its three factors together: 0,0125 x 0,5 x 100 is 0,625.
    const Caso casi[] = {{u"12.00"_s, "0.01", u"148"_s, u"10"_s, u"3,2"_s},
                         {u"2.5"_s, "0.01", u"148"_s, u"10"_s, u"2,5"_s},
                         {u"500"_s, "0.0125", u"149,5"_s, u"100"_s, u"3,625"_s},
                         // A width and metres typed with the keypad's point
                         // are those numbers, not ten times them.
                         {u"500"_s, "0.0125", u"149.5"_s, u"100"_s, u"3,625"_s},
                         {u"500"_s, "0.0125", u"149,5"_s, u"100.0"_s, u"3,625"_s}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.lettura.toStdString());
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        QWidget radice;
        auto *lista = new QListWidget(&radice);
        lista->addItem(tagliaRiga(u"BUP"_s, u"1"_s, u"3"_s));
        lista->addItem(tagliaRiga(u"ALT"_s, u"4"_s, u"148"_s));
        lista->addItem(tagliaRiga(u"MCG"_s, u"5"_s, u"6"_s));
        c.registra(u"listdif"_s, lista);
        c.registra(u"txtValore"_s, new QLineEdit(k.lettura, &radice));
        c.registra(u"lblinizio"_s, new QLabel(u"0"_s, &radice));
        c.registraDato(u"DatNorm"_s, {u"KQ11_NORME"_s, Riga{{u"KQ11_CRITBON"_s, a("1")},
                                                            {u"KQ11_BONP"_s, a("1")},
                                                            {u"KQ11_BONPP"_s, DbValue()},
                                                            {u"KQ11_BONG"_s, a("2")},
                                                            {u"KQ11_BONGP"_s, DbValue()},
                                                            {u"KQ11_BONXPNT"_s, DbValue()},
                                                            {u"KQ11_NOBONLIN"_s, DbValue()},
                                                            {u"KQ11_PERCBONALT"_s, a(k.percAlt)},
                                                            {u"KQ11_CRITSCELTA"_s, a("0")}}});
        c.registraDato(u"DatPezze"_s, {u"KQ02_PEZZE"_s, Riga{{u"KQ02_BONIFICO"_s, DbValue()}}});
        campi.imposta(11, k.metri);
        campi.imposta(18, u"150"_s);
        campi.imposta(28, k.misurata);
        ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
        ctx.controlli = &c;
        RoutineStazione r(ctx, ProfiloRoutine::OlderStation);
        ScriptedPromptService p;
        ASSERT_TRUE(r.RicalcolaBonifico().ok());
        EXPECT_EQ(NullInTesto(c.dato(u"DatPezze"_s)->riga->value(u"KQ02_BONIFICO"_s)), k.bonifico);
        EXPECT_EQ(NullInTesto(c.dato(u"DatPezze"_s)->riga->value(u"KQ02_SCELTA"_s)), u"0"_s);
        EXPECT_TRUE(p.shown.isEmpty());
    }
}

} // namespace

namespace {

// The station's own end of piece: the caption decides the first run, and
// only a first run with the counter's metres refused stops before it.
TEST(RoutineStazioneFine, CaptionAndCounterConfirmationGateTheEndOfPiece)
{
    struct Caso {
        const char *nome;
        QString didascalia;
        bool conferma;
        int chiamateConferma;
        std::optional<bool> finePezza; // the run handed to it; nullopt: not run
        EsitoFinePezza esito;
    };
    const Caso casi[] = {
        {"first run confirmed", u"Fine Pezza (F1)"_s, true, 1, true, EsitoFinePezza::Salvata},
        {"first run refused", u"Fine Pezza (F1)"_s, false, 1, std::nullopt, EsitoFinePezza::NonSalvata},
        {"saving the marks asks nothing", u"Salva modifiche (F1)"_s, false, 0, false, EsitoFinePezza::Salvata},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        CampiTarno campi;
        StationState stato;
        DispoCorrente dispo;
        devices::ConteggioMetri metri;
        ControlliStazione c;
        QWidget radice;
        auto *taglia = new QPushButton(k.didascalia, &radice);
        auto *txtdif = new QLineEdit(&radice);
        c.registra(u"cmdTaglia"_s, taglia);
        c.registra(u"txtdif"_s, txtdif);
        ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
        ctx.controlli = &c;
        AzioniStazione a;
        int conferme = 0;
        std::optional<bool> fine;
        a.confermaMetri = [&] {
            ++conferme;
            return k.conferma;
        };
        a.finePezza = [&](bool prima) {
            fine = prima;
            return EsitoFinePezza::Salvata;
        };
        RoutineStazione r(ctx, ProfiloRoutine::Station, a);
        EsitoFinePezza esito = k.esito == EsitoFinePezza::Salvata ? EsitoFinePezza::NonSalvata : EsitoFinePezza::Salvata;
        EXPECT_TRUE(r.cmdTaglia_Click(&esito).ok());
        EXPECT_EQ(conferme, k.chiamateConferma);
        EXPECT_EQ(fine, k.finePezza);
        EXPECT_EQ(esito, k.esito);
    }
}

// Without its button the station's end of piece reports the absent control
// and runs nothing.
TEST(RoutineStazioneFine, AbsentCaptionEndsTheRun)
{
    CampiTarno campi;
    StationState stato;
    DispoCorrente dispo;
    devices::ConteggioMetri metri;
    ControlliStazione c;
    ContestoStazione ctx{campi, stato, dispo, metri, {}, {}};
    ctx.controlli = &c;
    AzioniStazione a;
    bool corsa = false;
    a.finePezza = [&](bool) {
        corsa = true;
        return EsitoFinePezza::Salvata;
    };
    RoutineStazione r(ctx, ProfiloRoutine::Station, a);
    EsitoFinePezza esito = EsitoFinePezza::Salvata;
    const EsitoRoutine e = r.cmdTaglia_Click(&esito);
    EXPECT_FALSE(e.finita);
    EXPECT_EQ(e.errore, ErroreOggettoRichiesto);
    EXPECT_FALSE(corsa);
    EXPECT_EQ(esito, EsitoFinePezza::NonSalvata);
}

} // namespace
