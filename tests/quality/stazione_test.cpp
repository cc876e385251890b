#include "quality/stazione.h"

#include "quality/rigadifetto.h"

#include "core/dialoghiscriptati.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "qualitydb.h"

#include <gtest/gtest.h>

using namespace tz;
using tz::test::amt;

namespace {

using test::Colonne;

class StazioneTest : public test::QualityDbTest {
protected:
    void dispo(const char *codice, const DbValue &norma)
    {
        inserisci(QStringLiteral("KQ01_SCHEDE"),
                  {{QStringLiteral("KQ01_COD_NUMERO_KQ02"), QString::fromLatin1(codice)},
                   {QStringLiteral("KQ01_NORMA"), norma}});
    }
    void norma(const char *codice, Colonne colonne)
    {
        colonne.prepend({QStringLiteral("KQ11_Codice_KQ12"), QString::fromLatin1(codice)});
        inserisci(QStringLiteral("KQ11_NORME"), colonne);
    }
    void difetto(int numero, const char *dimensione, const char *da, const char *a = nullptr, const char *retro = nullptr,
                 const char *dispo = "2400001", int prog = 1)
    {
        inserisci(QStringLiteral("KQ03_DIFETTI"),
                  {{QStringLiteral("KQ03_STATO"), "A"},
                   {QStringLiteral("KQ03_COD_NUMERO_KQ02"), QString::fromLatin1(dispo)},
                   {QStringLiteral("KQ03_COD_PROG"), prog},
                   {QStringLiteral("KQ03_CODUNI"), numero},
                   {QStringLiteral("KQ03_DIFETTO_KQ08"), "AB1"},
                   {QStringLiteral("KQ03_DIMENSIONE"), QString::fromLatin1(dimensione)},
                   {QStringLiteral("KQ03_DA_METRI"), amt(da)},
                   {QStringLiteral("KQ03_A_METRI"), amt(a ? a : da)},
                   {QStringLiteral("KQ03_RETRO"), retro ? DbValue(QString::fromLatin1(retro)) : DbValue()}});
    }

    // A piece of 100 m of work order 2400001, progressive 1, number 100, no defects.
    static PezzaStazione pezza()
    {
        PezzaStazione p;
        p.dispo = QStringLiteral("2400001");
        p.progressivo = QStringLiteral("1");
        p.numeroPezza = Amount(100);
        p.mtLordi = Amount(100);
        for (DbValue *c : {&p.numDifP, &p.numDifM, &p.numDifG, &p.numDifS, &p.numDifK, &p.bonifico, &p.nDifetti,
                           &p.sceltaRecord})
            *c = Amount();
        p.contatore = QStringLiteral("100");
        p.inizio = QStringLiteral("0");
        return p;
    }

    const QString kNormaMancante = QStringLiteral("Si è verificato un errore: norma inesistente o non specificata");
    const QString kErrore = QStringLiteral("Si è verificato un errore durante il calcolo della scelta. (");
};

} // namespace

TEST_P(StazioneTest, ScrapMissingNormAndMissingWorkOrder)
{
    ScriptedPromptService prompts;
    PezzaStazione p = pezza();
    ValutazioneStazione v(p, conn());

    // A scrap progressive grades 9 even with no work order at all.
    p.progressivo = QStringLiteral("9000");
    EXPECT_EQ(v.CalcolaScelta(), Amount(9));
    p.progressivo = QStringLiteral("9123 ");
    EXPECT_EQ(v.CalcolaScelta(), Amount(9));
    EXPECT_FALSE(v.sceltaFallita());
    EXPECT_TRUE(prompts.shown.isEmpty());

    // No work order: the failure message.
    p.progressivo = QStringLiteral("8999");
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    EXPECT_TRUE(v.sceltaFallita()) << "a failed grade is no grade 0";
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(kErrore));
    EXPECT_TRUE(prompts.shown[0].text.endsWith(u')'));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(prompts.shown[0].icon, Icon::Warning);

    // A norm code that names no norm: the norm message only.
    prompts.shown.clear();
    dispo("2400001", "ZZZ");
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    EXPECT_TRUE(v.sceltaFallita());
    EXPECT_EQ(prompts.messages(), QStringList{kNormaMancante});
    prompts.shown.clear();
    EXPECT_EQ(v.BonificoRigaDifetto(0), Amount());
    EXPECT_EQ(prompts.messages(), QStringList{kNormaMancante});
}

TEST_P(StazioneTest, GradesByTheStoredDefectsOfThePiece)
{
    ScriptedPromptService prompts;
    dispo("2400001", "N4");
    norma("N4", {{QStringLiteral("KQ11_critscelta"), "4"},
                 {QStringLiteral("KQ11_Freq2"), Amount(10)},
                 {QStringLiteral("KQ11_Freq3"), Amount(20)},
                 {QStringLiteral("KQ11_Dife2"), Amount(10)},
                 {QStringLiteral("KQ11_Dife3"), Amount(30)}});
    // Four G defects in four windows: 12 points on 100 m.
    for (const char *m : {"5", "15", "25", "35.5"})
        difetto(100, "G", m);
    difetto(101, "G", "7"); // another piece
    PezzaStazione p = pezza();
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.PuntiVisita(), 12);
    EXPECT_EQ(v.PuntiVisitaG4(), 16);
    EXPECT_EQ(v.CalcolaScelta(), Amount(2));
    EXPECT_FALSE(v.sceltaFallita());

    // No global number yet: the rows cannot be read.
    p.numeroPezza = DbValue();
    EXPECT_EQ(v.PuntiVisita(), std::nullopt);
    EXPECT_FALSE(v.errore().isEmpty());
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(kErrore));

    // Numbered 0, the number every unnumbered piece's defects carry: scored
    // by it, the piece would take all of theirs (here 3 G points of another
    // piece). None either.
    difetto(0, "G", "50");
    p.numeroPezza = DbValue(Amount());
    EXPECT_EQ(v.PuntiVisita(), std::nullopt);
    EXPECT_EQ(v.PuntiVisitaG4(), std::nullopt);

    // Gross metres 0: the failure message.
    prompts.shown.clear();
    p = pezza();
    p.mtLordi = Amount();
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_P(StazioneTest, KroTotalsAndMeasuredWidth)
{
    ScriptedPromptService prompts;
    dispo("2400001", "KRO");
    norma("KRO", {{QStringLiteral("KQ11_critscelta"), "5"},
                  {QStringLiteral("KQ11_Freq2"), Amount(3)},
                  {QStringLiteral("KQ11_Freq3"), Amount(4)}});
    difetto(100, "G", "10.1");
    difetto(100, "G", "10.2");
    difetto(100, "P", "20", "30");
    PezzaStazione p = pezza();
    p.mtLordi = Amount(40);
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.PuntiVisita(), 10);
    EXPECT_EQ(v.PuntiVisitaTotali(), 10);
    EXPECT_EQ(v.PuntiVisitaG4(), 48);

    // Criterion 5 without a measured width: grade 0 and no message.
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    EXPECT_FALSE(v.sceltaFallita());
    EXPECT_TRUE(prompts.shown.isEmpty());
    // A measured width that is no number is refused, not taken for 0.
    p.altezzaMisurata = QStringLiteral("abc");
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    EXPECT_TRUE(v.sceltaFallita());
    EXPECT_EQ(prompts.messages(),
              QStringList{QStringLiteral("Il valore del campo \"Altezza misurata\" non è un numero valido")});
    prompts.shown.clear();
    // Typed with the keypad's point: 10000 x 10 / (250 x 40) = 10 points per 100 m².
    p.altezzaMisurata = QStringLiteral("250.0");
    EXPECT_EQ(v.CalcolaScelta(), Amount(3));
    // 10000 x 10 / (250 x 40) = 10 points per 100 m².
    p.altezzaMisurata = QStringLiteral("250");
    EXPECT_EQ(v.CalcolaScelta(), Amount(3));
    // 10000 x 10 / (1000 x 40) = 2.5, which counts as 2.
    p.altezzaMisurata = QStringLiteral("1000");
    EXPECT_EQ(v.CalcolaScelta(), Amount(1));

    // Whether the norm is KRO is the work order's to say: one that cannot be
    // read, or is not there, gives no score, never the window score of
    // another norm (field 54 keeps what it shows).
    prompts.shown.clear();
    p.dispo = QStringLiteral("2499999");
    EXPECT_EQ(v.PuntiVisita(), std::nullopt);
    EXPECT_FALSE(v.errore().isEmpty());
    p.dispo = QStringLiteral("2400001");
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_NORMA TO KQ01_NORMA_X")));
    EXPECT_EQ(v.PuntiVisita(), std::nullopt);
    EXPECT_FALSE(v.errore().isEmpty());
    // The other scale asks nothing of the norm.
    EXPECT_EQ(v.PuntiVisitaG4(), 48);
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("ALTER TABLE KQ01_SCHEDE RENAME COLUMN KQ01_NORMA_X TO KQ01_NORMA")));
    EXPECT_EQ(v.PuntiVisita(), 10);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(StazioneTest, NullCriterionGradesByAllowanceBlankFails)
{
    ScriptedPromptService prompts;
    dispo("2400001", "NUL");
    norma("NUL", {{QStringLiteral("KQ11_Perc2"), Amount(3)}, {QStringLiteral("KQ11_Perc3"), Amount(6)},
                  {QStringLiteral("KQ11_Freq2"), Amount(999)}, {QStringLiteral("KQ11_Freq3"), Amount(999)},
                  {QStringLiteral("KQ11_Dife2"), Amount(999)}, {QStringLiteral("KQ11_Dife3"), Amount(999)}});
    dispo("2400002", "BLK");
    norma("BLK", {{QStringLiteral("KQ11_critscelta"), " "}});
    PezzaStazione p = pezza();
    p.bonifico = Amount(3);
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.CalcolaScelta(), Amount(2));
    EXPECT_TRUE(prompts.shown.isEmpty());
    p.dispo = QStringLiteral("2400002");
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(kErrore));
}

TEST_P(StazioneTest, RecomputesTheAllowanceOfBothFaces)
{
    ScriptedPromptService prompts;
    dispo("2400001", "N1");
    norma("N1", {{QStringLiteral("KQ11_critscelta"), "1"},
                 {QStringLiteral("KQ11_critbon"), "1"},
                 {QStringLiteral("KQ11_BonP"), amt("0.5")},
                 {QStringLiteral("KQ11_BonPp"), Amount(10)},
                 {QStringLiteral("KQ11_NoBon"), Amount(1)},
                 {QStringLiteral("KQ11_Perc2"), Amount(1)},
                 {QStringLiteral("KQ11_Perc3"), Amount(5)},
                 {QStringLiteral("KQ11_Freq2"), Amount(999)},
                 {QStringLiteral("KQ11_Freq3"), Amount(999)},
                 {QStringLiteral("KQ11_Dife2"), Amount(999)},
                 {QStringLiteral("KQ11_Dife3"), Amount(999)},
                 {QStringLiteral("KQ11_SCABC"), true}});
    // In metre order over both faces: the first spot defect is free, the
    // back-face one earns 0.50, the running one 0.50 + 10% of 2 m.
    difetto(100, "P", "5");
    difetto(100, "P", "10", nullptr, "R");
    difetto(100, "P", "20", "22");
    difetto(100, "P", "30", nullptr, nullptr, "2400001", 2); // another piece

    PezzaStazione p = pezza();
    p.numDifP = Amount(3);
    p.retro = true;
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.RicalcolaBonifico(), Amount());
    EXPECT_EQ(p.bonifico, DbValue(amt("1.2")));
    EXPECT_EQ(p.contaDifePR, Amount(2));
    // 1.2 % of the gross metres: second grade, in the notation A, B, C.
    EXPECT_EQ(p.sceltaRecord, DbValue(Amount(2)));
    EXPECT_EQ(p.sceltaNorma, QStringLiteral("B"));
    // The list shows the back face again.
    ASSERT_EQ(p.listaDifetti.size(), 1);
    EXPECT_EQ(RigaDifetto::leggi(p.listaDifetti[0]).daMetri, Amount(10));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(v.errore().isEmpty());

    // The check of the list: every row now in it earns, no franchise.
    p.listaDifetti = righeDifettiPezza(QStringLiteral("2400001"), Amount(1), FacciaDifetti::Tutte, conn());
    EXPECT_EQ(v.controllaBonifico(), amt("1.7"));

    // Capped by the metres measured on the counter, then by the gross metres.
    p.contatore = QStringLiteral("10,5");
    p.inizio = QStringLiteral("10");
    v.RicalcolaBonifico();
    EXPECT_EQ(p.bonifico, DbValue(amt("0.5")));
    p.contatore = QStringLiteral("500");
    p.mtLordi = Amount(1);
    v.RicalcolaBonifico();
    EXPECT_EQ(p.bonifico, DbValue(Amount(1)));
}

// The list of a piece's stored defects writes each code as stored: with
// the one blank after it an importer leaves ("K1 P"), another code than
// "K1" in a defect table that keeps both, read back as that code; other
// blanks after it are no part of it.
TEST_P(StazioneTest, TheListWritesEachCodeAsStored)
{
    const struct {
        const char *codice, *testa;
        int metro;
    } casi[] = {{"K1", "K1P", 1}, {"K1 ", "K1 P", 2}, {"K1  ", "K1P", 3}};
    for (const auto &c : casi)
        inserisci(QStringLiteral("KQ03_DIFETTI"), {{QStringLiteral("KQ03_STATO"), "A"},
                                                   {QStringLiteral("KQ03_COD_NUMERO_KQ02"), "2400001"},
                                                   {QStringLiteral("KQ03_COD_PROG"), 1},
                                                   {QStringLiteral("KQ03_DIFETTO_KQ08"), c.codice},
                                                   {QStringLiteral("KQ03_DIMENSIONE"), "P"},
                                                   {QStringLiteral("KQ03_DA_METRI"), Amount(c.metro)},
                                                   {QStringLiteral("KQ03_A_METRI"), Amount(c.metro)}});
    const QStringList righe = righeDifettiPezza(QStringLiteral("2400001"), Amount(1), FacciaDifetti::Tutte, conn());
    ASSERT_EQ(righe.size(), 3);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(casi[i].codice);
        EXPECT_EQ(righe[i].left(ColonneRiga::Codice.larghezza).trimmed(), QString::fromLatin1(casi[i].testa));
        EXPECT_EQ(RigaDifetto::leggi(righe[i]).da(), Amount(casi[i].metro));
    }
}

TEST_P(StazioneTest, TypedFieldsReadAsTypedOrAreRefused)
{
    dispo("2400001", "NA");
    norma("NA", {{QStringLiteral("KQ11_critscelta"), "0"},
                 {QStringLiteral("KQ11_critbon"), "0"},
                 {QStringLiteral("KQ11_PercBonAlt"), amt("0.01")}});
    // bonifico nullptr: refused with the message of `campo`, nothing written.
    struct Case {
        const char *dichiarata, *misurata, *contatore, *inizio;
        const char *bonifico;
        const char *campo;
    };
    const Case cases[] = {
        {"150", "148", "100", "0", "2", nullptr},
        {"150.5", "148,5", "100", "0", "2", nullptr},
        {" 1.150,5 ", "1.148,5", "100", "0", "2", nullptr},
        {"", "", "", "", "0", nullptr},
        // Far beyond any width: the sum saturates, then the gross metres cap it.
        {"900000000000000", "0", "100", "0", "100", nullptr},
        {"abc", "148", "100", "0", nullptr, "Altezza dichiarata"},
        {"150", "1.48", "100", "0", "100", nullptr},
        {"150", "12345678", "100", "0", nullptr, "Altezza misurata"},
        {"150", "148", "1e20", "0", nullptr, "Metri contatore"},
        {"150", "148", "100", "1.2.3", nullptr, "Inizio pezza"},
        {"922337203685478", "148", "100", "0", nullptr, "Altezza dichiarata"},
    };
    for (const Case &c : cases) {
        ScriptedPromptService prompts;
        PezzaStazione p = pezza();
        p.bonifico = amt("77");
        p.altezzaDichiarata = QString::fromUtf8(c.dichiarata);
        p.altezzaMisurata = QString::fromUtf8(c.misurata);
        p.contatore = QString::fromUtf8(c.contatore);
        p.inizio = QString::fromUtf8(c.inizio);
        ValutazioneStazione v(p, conn());
        v.RicalcolaBonifico();
        EXPECT_EQ(p.bonifico, DbValue(amt(c.bonifico ? c.bonifico : "77"))) << c.dichiarata << " " << c.misurata;
        const QStringList attesi =
            c.campo ? QStringList{QStringLiteral("Il valore del campo \"%1\" non è un numero valido")
                                      .arg(QString::fromUtf8(c.campo))}
                    : QStringList();
        EXPECT_EQ(prompts.messages(), attesi) << c.dichiarata << " " << c.misurata;
    }

    // The check of the list is not capped: it says it went beyond the range
    // rather than wrapping round to a negative allowance.
    PezzaStazione p = pezza();
    p.altezzaDichiarata = QStringLiteral("900000000000000");
    ValutazioneStazione v(p, conn());
    const Amount controllo = v.controllaBonifico();
    EXPECT_TRUE(controllo.overflowed());
    EXPECT_GT(controllo, Amount(100));
}

// A size left without an answer is asked once by one computation: the
// allowance of each row (the label's table) asks no more, each such row
// allows 0; the recomputation writes nothing.
TEST_P(StazioneTest, ASizeLeftWithoutAnswerIsNotAskedAgain)
{
    dispo("2400001", "N7");
    norma("N7", {{QStringLiteral("KQ11_critbon"), "7"}, {QStringLiteral("KQ11_critscelta"), "0"}});
    ScriptedPromptService prompts;
    PezzaStazione p = pezza();
    p.bonifico = amt("77");
    p.listaDifetti = {*scriviRigaDifetto(QStringLiteral("AB1P"), amt("10"), amt("10")),
                      *scriviRigaDifetto(QStringLiteral("AB1G"), amt("20"), amt("25"))};
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.BonificoRigaDifetto(0), Amount());
    EXPECT_EQ(v.BonificoRigaDifetto(1), Amount());
    EXPECT_EQ(prompts.shown.size(), 1);
    difetto(100, "P", "10");
    v.RicalcolaBonifico();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(p.bonifico, DbValue(amt("77")));
    // A new computation asks again, and the size given serves every row.
    prompts.typeIn(QStringLiteral("80"));
    ValutazioneStazione w(p, conn());
    w.RicalcolaBonifico();
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(p.bonifico, DbValue(amt("0.8")));
    EXPECT_EQ(p.misure.pannello, QStringLiteral("80"));
}

TEST_P(StazioneTest, TheOperatorMayKeepATypedGrade)
{
    dispo("2400001", "N1");
    norma("N1", {{QStringLiteral("KQ11_critscelta"), "1"},
                 {QStringLiteral("KQ11_critbon"), "0"},
                 {QStringLiteral("KQ11_Perc2"), Amount(0)},
                 {QStringLiteral("KQ11_Perc3"), Amount(999)},
                 {QStringLiteral("KQ11_Freq2"), Amount(999)},
                 {QStringLiteral("KQ11_Freq3"), Amount(999)},
                 {QStringLiteral("KQ11_Dife2"), Amount(999)},
                 {QStringLiteral("KQ11_Dife3"), Amount(999)}});
    const QString domanda =
        QStringLiteral("La scelta indicata è diversa da quella calcolata. Vuoi mantenere la scelta attuale?");
    struct Case {
        const char *nome;
        const char *peso;
        bool modificabile;
        int record;
        std::optional<Answer> risposta;
        int attesa;
    };
    const Case cases[] = {
        {"kept", "12,5", true, 1, Answer::Yes, 1},
        {"replaced", "12,5", true, 1, Answer::No, 2},
        {"no weight: no question", " ", true, 1, std::nullopt, 2},
        {"locked field: no question", "12,5", false, 1, std::nullopt, 2},
        {"no grade yet: no question", "12,5", true, 0, std::nullopt, 2},
    };
    for (const Case &c : cases) {
        ScriptedPromptService prompts;
        ScriptedDialogs dialoghi;
        if (c.risposta)
            dialoghi.rispondi(*c.risposta == Answer::Yes ? 0 : 1);
        PezzaStazione p = pezza();
        p.scelta = QStringLiteral("1");
        p.sceltaRecord = Amount(c.record);
        p.sceltaNorma = QStringLiteral("x");
        p.pesoNetto = QString::fromLatin1(c.peso);
        p.sceltaModificabile = c.modificabile;
        ValutazioneStazione v(p, conn());
        v.RicalcolaBonifico();
        EXPECT_EQ(p.sceltaRecord, DbValue(Amount(c.attesa))) << c.nome;
        EXPECT_EQ(p.sceltaNorma, c.attesa == 1 ? QStringLiteral("x") : QStringLiteral("2")) << c.nome;
        EXPECT_TRUE(prompts.messages().isEmpty()) << c.nome;
        // Asked with its own answers, the first keeping the typed grade.
        ASSERT_EQ(dialoghi.domande.size(), c.risposta ? 1 : 0) << c.nome;
        if (c.risposta) {
            EXPECT_EQ(dialoghi.domande[0].domanda, domanda) << c.nome;
            EXPECT_EQ(dialoghi.domande[0].risposte, (QStringList{QStringLiteral("SI"), QStringLiteral("NO"), QString()}))
                << c.nome;
        }
    }
}

TEST_P(StazioneTest, PointsWrittenByTheAllowanceCriterion)
{
    ScriptedPromptService prompts;
    dispo("2400001", "N6");
    dispo("2400002", "N3");
    dispo("2400003", "N5");
    for (const char *n : {"N6", "N3", "N5"})
        norma(n, {{QStringLiteral("KQ11_critscelta"), "0"},
                  {QStringLiteral("KQ11_critbon"), QString::fromLatin1(n + 1)},
                  {QStringLiteral("KQ11_BonG"), Amount(7)}});
    for (const char *d : {"2400001", "2400002", "2400003"}) {
        difetto(100, "G", "10", nullptr, nullptr, d);
        difetto(100, "G", "10.5", nullptr, nullptr, d);
    }

    PezzaStazione p = pezza();
    p.contatore = QStringLiteral("5");
    ValutazioneStazione v(p, conn());
    // "6": the four-point score, and the cap by the 5 m measured.
    v.RicalcolaBonifico();
    EXPECT_EQ(p.punti, QStringLiteral("4"));
    EXPECT_EQ(p.bonifico, DbValue(Amount(5)));
    EXPECT_EQ(p.sceltaRecord, DbValue(Amount()));
    // "3": the score with G worth 4 and no cap (two spot G: 4 points each).
    p.dispo = QStringLiteral("2400002");
    p.punti.clear();
    v.RicalcolaBonifico();
    EXPECT_EQ(p.punti, QStringLiteral("4"));
    EXPECT_EQ(p.bonifico, DbValue(Amount(8)));
    // "5": the four-point score, no allowance by defect.
    p.dispo = QStringLiteral("2400003");
    p.punti.clear();
    v.RicalcolaBonifico();
    EXPECT_EQ(p.punti, QStringLiteral("4"));
    EXPECT_EQ(p.bonifico, DbValue(Amount()));
    // The score cannot be read: the failure is passed on, and nothing of
    // the recomputation is written (an allowance beside the grade and
    // points of before would be a piece of two computations).
    p.numeroPezza = DbValue();
    p.bonifico = amt("9.9");
    v.RicalcolaBonifico();
    EXPECT_FALSE(v.errore().isEmpty());
    EXPECT_EQ(p.bonifico, DbValue(amt("9.9")));
    EXPECT_EQ(p.punti, QStringLiteral("4"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(StazioneTest, MissingNormWritesNothing)
{
    ScriptedPromptService prompts;
    dispo("2400001", "ZZZ");
    difetto(100, "P", "5");
    difetto(100, "P", "10", nullptr, "R");
    PezzaStazione p = pezza();
    p.bonifico = amt("3.3");
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.RicalcolaBonifico(), Amount());
    EXPECT_EQ(p.bonifico, DbValue(amt("3.3")));
    EXPECT_EQ(p.listaDifetti.size(), 2);
    EXPECT_EQ(v.controllaBonifico(), Amount());
    EXPECT_EQ(prompts.messages(), QStringList(2, kNormaMancante));

    // In a save's transaction (the norm gone since the end of the piece
    // read it) the missing norm stops the save: nothing shown, nothing
    // written, no grade 0 stored for the piece.
    prompts.shown.clear();
    p.sceltaRecord = DbValue();
    ValutazioneStazione salva(p, conn());
    salva.senzaDomande(false);
    salva.RicalcolaBonifico();
    EXPECT_EQ(salva.errore(), kNormaMancante);
    EXPECT_EQ(p.bonifico, DbValue(amt("3.3")));
    EXPECT_TRUE(p.sceltaRecord.isNull());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(StazioneTest, RowsThatCannotBeReadWriteNothing)
{
    ScriptedPromptService prompts;
    dispo("2400001", "N1");
    norma("N1", {{QStringLiteral("KQ11_critscelta"), "0"},
                 {QStringLiteral("KQ11_critbon"), "1"},
                 {QStringLiteral("KQ11_BonP"), Amount(2)}});
    difetto(100, "P", "5");
    PezzaStazione p = pezza();
    p.bonifico = amt("3.3");
    p.sceltaRecord = Amount(1);
    p.listaDifetti = QStringList{QStringLiteral("shown row")};
    // The stored rows cannot be read: an allowance of no rows would be
    // written (and printed on the twins' labels) as the piece's.
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DROP TABLE KQ03_DIFETTI")));
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.RicalcolaBonifico(), Amount());
    EXPECT_EQ(p.bonifico, DbValue(amt("3.3")));
    EXPECT_EQ(p.sceltaRecord, DbValue(Amount(1)));
    EXPECT_EQ(p.listaDifetti, QStringList{QStringLiteral("shown row")});
    EXPECT_FALSE(v.errore().isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(
        QStringLiteral("Si è verificato un errore durante il calcolo del bonifico. (")))
        << prompts.lastMessage().toStdString();

    // In a save nothing is shown: the failure stops it.
    prompts.shown.clear();
    ValutazioneStazione salva(p, conn());
    salva.senzaDomande(false);
    salva.RicalcolaBonifico();
    EXPECT_FALSE(salva.errore().isEmpty());
    EXPECT_EQ(p.bonifico, DbValue(amt("3.3")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// The grade the recomputation works out fails (a criterion that is no
// number, the window points that cannot be read): its 0 is no grade. The
// failure is said once, nothing of the recomputation is written, and a
// save's recomputation passes it on, which stops the save.
TEST_P(StazioneTest, AGradeThatCannotBeWorkedOutWritesNothing)
{
    struct Caso {
        const char *nome;
        const char *criterio;
        bool puntiLeggibili;
    };
    const Caso casi[] = {
        {"criterion no number", "x", true},
        {"points unread", "4", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ11_NORME")));
        ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DELETE FROM KQ01_SCHEDE")));
        dispo("2400001", "N1");
        norma("N1", {{QStringLiteral("KQ11_critscelta"), QString::fromLatin1(c.criterio)},
                     {QStringLiteral("KQ11_critbon"), "1"},
                     {QStringLiteral("KQ11_BonP"), Amount(2)}});
        const QStringList righe = {*scriviRigaDifetto(QStringLiteral("AP"), Amount(5), Amount(5))};
        for (const bool inSalvataggio : {false, true}) {
            SCOPED_TRACE(inSalvataggio ? "save" : "station");
            ScriptedPromptService prompts;
            PezzaStazione p = pezza();
            p.bonifico = amt("3.3");
            p.sceltaRecord = Amount(1);
            p.punti = QStringLiteral("7");
            p.sceltaNorma = QStringLiteral("A");
            p.listaDifetti = QStringList{QStringLiteral("shown row")};
            ValutazioneStazione v(p, conn());
            v.setCaricaRighe([&righe](FacciaDifetti) -> std::optional<QStringList> { return righe; });
            if (!c.puntiLeggibili)
                v.setCaricaPunti([]() -> std::optional<QList<DifettoPunti>> { return std::nullopt; });
            if (inSalvataggio)
                v.senzaDomande(false);
            v.RicalcolaBonifico();
            EXPECT_FALSE(v.errore().isEmpty());
            EXPECT_EQ(p.bonifico, DbValue(amt("3.3")));
            EXPECT_EQ(p.sceltaRecord, DbValue(Amount(1)));
            EXPECT_EQ(p.punti, QStringLiteral("7"));
            EXPECT_EQ(p.sceltaNorma, QStringLiteral("A"));
            EXPECT_EQ(p.listaDifetti, QStringList{QStringLiteral("shown row")});
            if (inSalvataggio) {
                EXPECT_TRUE(prompts.shown.isEmpty());
            } else {
                ASSERT_EQ(prompts.messages().size(), 1);
                EXPECT_TRUE(prompts.lastMessage().startsWith(kErrore)) << prompts.lastMessage().toStdString();
            }
        }
    }
}

TEST_P(StazioneTest, WorkOrderStoredWithABlankGrades)
{
    ScriptedPromptService prompts;
    // An importer leaves a blank after the number: field 0 holds it without.
    dispo("2400009 ", "NUL");
    norma("NUL", {{QStringLiteral("KQ11_Perc2"), Amount(3)}, {QStringLiteral("KQ11_Perc3"), Amount(6)},
                  {QStringLiteral("KQ11_Freq2"), Amount(999)}, {QStringLiteral("KQ11_Freq3"), Amount(999)},
                  {QStringLiteral("KQ11_Dife2"), Amount(999)}, {QStringLiteral("KQ11_Dife3"), Amount(999)}});
    PezzaStazione p = pezza();
    p.dispo = QStringLiteral("2400009");
    p.bonifico = Amount(3);
    ValutazioneStazione v(p, conn());
    EXPECT_EQ(v.CalcolaScelta(), Amount(2));
    EXPECT_FALSE(v.sceltaFallita());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A number kept under both spellings is two work orders, each with its
// own norm: a piece of either is graded and allowed by its own.
TEST_P(StazioneTest, TwinWorkOrdersGradeByTheirOwnNorm)
{
    ScriptedPromptService prompts;
    dispo("2400009", "N1");
    dispo("2400009 ", "N2");
    const auto soglie = [](int perc2, const char *bonP) {
        return Colonne{
            {QStringLiteral("KQ11_critbon"), QStringLiteral("1")}, {QStringLiteral("KQ11_BonP"), amt(bonP)},
            {QStringLiteral("KQ11_Perc2"), Amount(perc2)},         {QStringLiteral("KQ11_Perc3"), Amount(20)},
            {QStringLiteral("KQ11_Freq2"), Amount(999)},           {QStringLiteral("KQ11_Freq3"), Amount(999)},
            {QStringLiteral("KQ11_Dife2"), Amount(999)},           {QStringLiteral("KQ11_Dife3"), Amount(999)}};
    };
    norma("N1", soglie(10, "0.5"));
    norma("N2", soglie(3, "2"));
    // And a norm kept under both spellings: the work order names one.
    dispo("2400010", "N2 ");
    norma("N2 ", soglie(10, "0.5"));
    struct Caso {
        const char *dispo;        // the work order as its row stores it
        int scelta;               // 3% of allowance
        const char *bonificoRiga; // a spot P defect
    };
    const Caso casi[] = {
        {"2400009", 1, "0.5"},
        {"2400009 ", 2, "2"},
        {"2400010", 1, "0.5"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.dispo);
        PezzaStazione p = pezza();
        p.dispo = QString::fromLatin1(c.dispo);
        p.bonifico = Amount(3);
        p.listaDifetti = {scriviRigaDifetto(QStringLiteral("AB1P"), Amount(10), Amount(10)).value()};
        ValutazioneStazione v(p, conn());
        EXPECT_EQ(v.CalcolaScelta(), Amount(c.scelta));
        EXPECT_EQ(v.BonificoRigaDifetto(0), amt(c.bonificoRiga));
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_P(StazioneTest, UnreadableNormIsNoMissingNorm)
{
    ScriptedPromptService prompts;
    dispo("2400001", "NUL");
    PezzaStazione p = pezza();
    p.bonifico = Amount(3);
    ValutazioneStazione v(p, conn());
    // A norm that cannot be read is no missing norm: the grade fails and
    // says so, and a save's recomputation stops rather than store grade 0.
    ASSERT_TRUE(Query(conn()).exec(QStringLiteral("DROP TABLE KQ11_NORME")));
    EXPECT_EQ(v.CalcolaScelta(), Amount());
    EXPECT_TRUE(v.sceltaFallita());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith(kErrore)) << prompts.lastMessage().toStdString();

    prompts.shown.clear();
    p.sceltaRecord = Amount(1);
    ValutazioneStazione salva(p, conn());
    salva.senzaDomande(false);
    salva.RicalcolaBonifico();
    EXPECT_FALSE(salva.errore().isEmpty());
    EXPECT_TRUE(salva.avvisi().isEmpty());
    EXPECT_EQ(p.bonifico, DbValue(Amount(3)));
    EXPECT_EQ(p.sceltaRecord, DbValue(Amount(1)));
    EXPECT_TRUE(prompts.shown.isEmpty());

    // At the station the recomputation and the check say the read failed.
    v.RicalcolaBonifico();
    EXPECT_EQ(v.controllaBonifico(), Amount());
    EXPECT_EQ(v.BonificoRigaDifetto(0), Amount());
    ASSERT_EQ(prompts.messages().size(), 3);
    for (const QString &m : prompts.messages())
        EXPECT_NE(m, kNormaMancante);
}

TZ_INSTANTIATE_DB_TEST(StazioneTest);
