/*
 * Checks the defect rows of a piece and the allowance they earn, from the text of one row up to
 * the total of the piece. Rows are written into fixed columns by scriviRigaDifetto or
 * RigaDifetto::scrivi and read back by RigaDifetto::leggi. calcolaBonificoRiga turns a row into an
 * amount under a CriteriNorma, bonificoRiga rounds that amount to what the column holds, and
 * totaleBonifico adds up rows and piece. MisurePannello carries state between calls: a size the
 * operator typed stays there for later rows. Tests that expect questions create a
 * ScriptedPromptService and load its answers before the call that asks.
 */
#include "quality/bonifico.h"

#include "platform/ui/prompt.h"
#include "quality/rigadifetto.h"
#include "qualitytest.h"

#include <gtest/gtest.h>

using namespace tz;
using tz::test::amt;
using namespace Qt::StringLiterals;

namespace {

// A row of the defect list: code block, from and to metres.
QString riga(const char *blocco, const char *da, const char *a = nullptr)
{
    // Without an end the row ends where it starts, which makes it a spot defect of length 0; a
    // different end makes it a running one. value() throws when the writer refuses the row, so a
    // test row that does not fit its columns cannot pass unnoticed.
    return scriviRigaDifetto(QString::fromLatin1(blocco), amt(da), amt(a ? a : da)).value();
}

// A "W" row: the allowance the operator typed at the end.
QString rigaW(const char *da, const char *a, const char *bonifico)
{
    // The text goes in as typed, past the writer's own number format, so that a comma, a
    // non-number or a full column can be tried. rightJustified pads but does not cut: a text over
    // seven characters would make the row too long.
    return riga("AB1W", da, a) + QString::fromLatin1(bonifico).rightJustified(7, u' ');
}

// The fixed amounts (0.5, 1, 2, 3) and the percentages (10, 20, 30, 40) differ for each size, so
// an amount taken from the wrong size shows up in the result. The S pair serves the "+" rows.
// Fields not set here keep their defaults, and a test sets on its own copy the ones it needs.
CriteriNorma norma(const char *criterio)
{
    CriteriNorma c;
    c.critBon = QString::fromLatin1(criterio);
    c.bonP = amt("0.5");
    c.bonPp = amt("10");
    c.bonM = amt("1");
    c.bonMp = amt("20");
    c.bonG = amt("2");
    c.bonGp = amt("30");
    c.bonS = amt("3");
    c.bonSp = amt("40");
    return c;
}

// Takes the sizes by value: one typed during the call is lost to the caller. Tests that check what
// is kept call calcolaBonificoRiga directly with their own MisurePannello.
Amount calcola(const QString &r, const CriteriNorma &c, MisurePannello m = {})
{
    return calcolaBonificoRiga(r, c, m);
}

} // namespace

// Pins the column layout: a head of 7 characters, four metre columns of 10 and an allowance of 7,
// 54 in all. Numbers stand at the right of their column with a decimal comma.
TEST(RigaDifetto, ReadsTheColumnsOfTheDefectList)
{
    const QString r = scriviRigaDifetto(QStringLiteral("AB12G"), amt("1234.5"), amt("1236.25"), amt("10"), amt("20"),
                                        amt("2.5"))
                          .value();
    // The 6 blanks after the head are 2 that fill its seven characters and 4 that fill the ten of
    // "1234,5".
    EXPECT_EQ(r, QStringLiteral("AB12G") + QString(6, u' ') + QStringLiteral("1234,5") + QString(3, u' ')
                     + QStringLiteral("1236,25") + QString(8, u' ') + QStringLiteral("10") + QString(8, u' ')
                     + QStringLiteral("20") + QString(4, u' ') + QStringLiteral("2,5"));
    const RigaDifetto d = RigaDifetto::leggi(r);
    EXPECT_FALSE(d.misura);
    EXPECT_EQ(d.dimensione, u'G');
    EXPECT_EQ(d.daMetri, amt("1234.5"));
    EXPECT_EQ(d.aMetri, amt("1236.25"));
    EXPECT_EQ(d.lunghezza(), amt("1.75"));
    // A size letter in lower case reads as its capital, and metres that are no number read as 0
    // through da().
    EXPECT_EQ(RigaDifetto::leggi(QStringLiteral("ab1p      3")).dimensione, u'P');
    EXPECT_EQ(RigaDifetto::leggi(QStringLiteral("AB1P      x,y")).da(), Amount());
    for (const char *m : {"ALT", "RAP", "STF", "STS", "SPA"})
        EXPECT_TRUE(rigaDiMisura(riga(m, "5", "150"))) << m;
    // Sharing the first two letters with "ALT" is not enough: the word has to match in full.
    EXPECT_FALSE(rigaDiMisura(riga("ALP", "5")));
}

TEST(RigaDifetto, MetresOfEveryWidthReadBackFromTheirColumns)
{
    // The metres as the list writes them, no trailing zeros; nullptr: the
    // value does not fit its ten columns and the row is refused.
    struct Case {
        const char *da;
        const char *a;
        // Expected text of the end column; nullptr stands for a refused row, also where it is the
        // start that is too wide.
        const char *scrittoA;
    };
    const Case cases[] = {
        {"10", "1234.5678", "1234,5678"},        // 9 characters
        {"10", "12345.678", "12345,678"},        // 9
        {"10", "123456.78", "123456,78"},        // 9
        {"1000000", "1234567.8", "1234567,8"},   // 9
        {"1000000", "12345678.9", "12345678,9"}, // 10: the whole column
        {"-5", "-999999.99", "-999999,99"},      // 10 with the sign
        {"10", "123456789.1", nullptr},          // 11: does not fit
        {"10", "-10000000.5", nullptr},
        {"999999999.5", "1", nullptr},           // the start metre too
    };
    for (const Case &c : cases) {
        // A value too wide for its column refuses the whole row. Cutting it instead would store
        // other metres, or shift the columns that follow.
        const std::optional<QString> r = scriviRigaDifetto(QStringLiteral("ABG"), amt(c.da), amt(c.a));
        if (!c.scrittoA) {
            EXPECT_EQ(r, std::nullopt) << c.a;
            continue;
        }
        ASSERT_TRUE(r) << c.a;
        // The end column begins at 17, after the head (7) and the start (10).
        EXPECT_EQ(r->mid(17, 10).trimmed(), QString::fromLatin1(c.scrittoA)) << c.a;
        const RigaDifetto d = RigaDifetto::leggi(*r);
        EXPECT_EQ(d.daMetri, amt(c.da)) << c.a;
        EXPECT_EQ(d.aMetri, amt(c.a)) << c.a;
        // The length carries no sign, as the end may lie before the start: from -5 to -999999.99
        // it is 999994.99.
        EXPECT_EQ(d.lunghezza(), (amt(c.a) - amt(c.da)).abs()) << c.a;
        // Written again from what was read, the row is the same.
        EXPECT_EQ(d.scrivi(), r) << c.a;
    }
    // The allowance column holds seven characters.
    EXPECT_TRUE(scriviRigaDifetto(QStringLiteral("ABG"), Amount(1), Amount(1), {}, {}, amt("9999.99")));
    // "9999,99" fills the seven characters exactly; "10000,125" needs nine.
    EXPECT_FALSE(scriviRigaDifetto(QStringLiteral("ABG"), Amount(1), Amount(1), {}, {}, amt("10000.125")));
    // The head holds seven characters: a longer one is refused, not cut.
    EXPECT_TRUE(scriviRigaDifetto(QStringLiteral("RABCDEG"), Amount(1), Amount(1)));
    EXPECT_FALSE(scriviRigaDifetto(QStringLiteral("RABCDEFG"), Amount(1), Amount(1)));
}

// Writes and reads back the row shapes by length: 17 holds head and start, 27 adds the end, 47 the
// two warp columns, 54 the allowance. The shape must survive the round trip too, or a row written
// again would change its length.
TEST(RigaDifetto, EveryShapeOfTheListAsWrittenAndRead)
{
    auto b = [](int n) { return QString(n, u' '); };
    struct Case {
        const char *nome;
        RigaDifetto riga;
        QString scritta;
        TipoRiga tipo;
    };
    // A field left without a value becomes a blank column, while a 0 is written as "0"; reading
    // must keep the two apart. The allowance is text, so a typed "2.5" keeps its point where the
    // metres get a comma.
    auto fare = [](FormaRiga f, const char *testa, std::optional<Amount> da, std::optional<Amount> a = std::nullopt,
                   std::optional<Amount> daO = std::nullopt, std::optional<Amount> aO = std::nullopt,
                   const char *bon = "") {
        RigaDifetto r;
        r.forma = f;
        r.codice = QString::fromLatin1(testa);
        r.daMetri = da;
        r.aMetri = a;
        r.daOrdito = daO;
        r.aOrdito = aO;
        r.bonifico = QString::fromLatin1(bon);
        return r;
    };
    // Trailing blanks belong to the row. "stored Nulls" has a start and then 37 blanks (three
    // columns of 10 and one of 7) and reads as Completa; the open defect also has just a start but
    // stops at 17 characters and reads as Aperta. Trimming a row would therefore change its shape.
    const Case cases[] = {
        {"ordinary, 54", fare(FormaRiga::Completa, "012M", amt("12.5"), amt("14"), amt("0"), amt("150"), "1,25"),
         u"012M"_s + b(3) + b(6) + u"12,5"_s + b(8) + u"14"_s + b(9) + u"0"_s + b(7) + u"150"_s + b(3)
             + u"1,25"_s,
         TipoRiga::Difetto},
        {"width reading, 27", fare(FormaRiga::Chiusa, "ALT", amt("30"), amt("148")),
         u"ALT"_s + b(4) + b(8) + u"30"_s + b(7) + u"148"_s, TipoRiga::Misura},
        {"skew with its raw value, 47", fare(FormaRiga::Grezzo, "STF", amt("11.5"), amt("2"), std::nullopt, amt("3")),
         u"STF"_s + b(4) + b(6) + u"11,5"_s + b(9) + u"2"_s + b(19) + u"3"_s, TipoRiga::Misura},
        {"component, 47", fare(FormaRiga::Grezzo, "COM12", amt("8")),
         u"COM12"_s + b(2) + b(9) + u"8"_s + b(30), TipoRiga::Componente},
        {"open defect, 17", fare(FormaRiga::Aperta, "X012G", amt("4.5")),
         u"X012G"_s + b(2) + b(7) + u"4,5"_s, TipoRiga::Difetto},
        {"closed at the end of the piece, 27", fare(FormaRiga::Chiusa, "012M", amt("4.5"), amt("60")),
         u"012M"_s + b(3) + b(7) + u"4,5"_s + b(8) + u"60"_s, TipoRiga::Difetto},
        {"stored Nulls, 54", fare(FormaRiga::Completa, "AB1P", amt("5")),
         u"AB1P"_s + b(3) + b(9) + u"5"_s + b(37), TipoRiga::Difetto},
        {"manual allowance, 54", fare(FormaRiga::Completa, "AB1W", amt("5"), amt("9"), amt("0"), amt("0"), "2.5"),
         u"AB1W"_s + b(3) + b(9) + u"5"_s + b(9) + u"9"_s + b(9) + u"0"_s + b(9) + u"0"_s + b(4) + u"2.5"_s,
         TipoRiga::Difetto},
    };
    for (const Case &c : cases) {
        const std::optional<QString> scritta = c.riga.scrivi();
        ASSERT_TRUE(scritta) << c.nome;
        EXPECT_EQ(*scritta, c.scritta) << c.nome;
        // Fields are compared one by one as optionals, so a blank column that came back as 0 would
        // fail here.
        const RigaDifetto letta = RigaDifetto::leggi(*scritta);
        EXPECT_EQ(letta.forma, c.riga.forma) << c.nome;
        EXPECT_EQ(letta.codice, c.riga.codice) << c.nome;
        EXPECT_EQ(letta.daMetri, c.riga.daMetri) << c.nome;
        EXPECT_EQ(letta.aMetri, c.riga.aMetri) << c.nome;
        EXPECT_EQ(letta.daOrdito, c.riga.daOrdito) << c.nome;
        EXPECT_EQ(letta.aOrdito, c.riga.aOrdito) << c.nome;
        EXPECT_EQ(letta.bonifico, c.riga.bonifico) << c.nome;
        EXPECT_EQ(letta.tipo(), c.tipo) << c.nome;
        EXPECT_EQ(letta.scrivi(), scritta) << c.nome;
    }
    // Code and size letter; the number of a component row.
    const RigaDifetto x = RigaDifetto::leggi(u"X012G"_s);
    // The code is the head without its closing size letter. A head alone, with no metre columns
    // behind it, can still be read.
    EXPECT_EQ(x.codiceDifetto(), u"X012"_s);
    EXPECT_EQ(x.dimensione, u'G');
    EXPECT_EQ(RigaDifetto::leggi(u"COM12"_s).numeroComponente(), 12);
    EXPECT_EQ(RigaDifetto::leggi(u"COM7"_s).numeroComponente(), 7);
    // A component row whose tail is no number has component number 0.
    EXPECT_EQ(RigaDifetto::leggi(u"COMA"_s).numeroComponente(), 0);
    // The component word is recognised in lower case as well, unlike the measure words below.
    EXPECT_EQ(RigaDifetto::leggi(u"com1"_s).tipo(), TipoRiga::Componente);
    // A measure word in lower case is no measure.
    EXPECT_EQ(RigaDifetto::leggi(u"alt"_s).tipo(), TipoRiga::Difetto);
}

// Runs single rows through the criteria. A norm variant differs from norma() in one field beside
// the criterion, so a changed result can be traced to that field.
TEST(BonificoRiga, BySizeAndCriterion)
{
    CriteriNorma arrV = norma("1");
    arrV.arrD = QStringLiteral("V");
    CriteriNorma arrP9 = norma("9");
    arrP9.arrD = QStringLiteral("P");
    CriteriNorma senzaPerc9 = norma("9");
    senzaPerc9.bonPp = Amount();
    // bonxPnt is the factor k on the points. Left unset it counts as 1: a spot G under "3" gives
    // 4, with k 2 it gives 8.
    CriteriNorma k2 = norma("3");
    k2.bonxPnt = Amount(2);
    CriteriNorma k2c4 = norma("4");
    k2c4.bonxPnt = Amount(2);
    CriteriNorma ptmt = norma("4");
    ptmt.ptmt = Amount(25);
    CriteriNorma ptmtPiccolo = norma("4");
    ptmtPiccolo.ptmt = amt("0.4");
    CriteriNorma lineare = norma("1");
    lineare.noBonLin = QStringLiteral("V");
    CriteriNorma lineare0 = norma("0");
    lineare0.noBonLin = QStringLiteral("V");
    CriteriNorma lineareMinuscolo = norma("1");
    lineareMinuscolo.noBonLin = QStringLiteral("v");

    struct Case {
        const char *nome;
        QString riga;
        CriteriNorma norma;
        const char *bonifico;
    };
    // Worked rows: under "1" a P from 10 to 12 gives 0.5 + 10% of 2 = 0.7, under "9" just the 0.2.
    // Under "2" a G of 1.5 m gives 2 + 30% of 1.5 = 2.45, which rounding V turns into 2.4. Under
    // "3" with k 2, a length of 2.00 gives 8 and 2.01 already 12. With PTMT 25, 50 cm make 2
    // points and 51 cm make 3. The linear rule gives 10% of 3 m = 0.3 to G and W alike, in place
    // of G's 2.9.
    const Case cases[] = {
        {"1: spot P", riga("AB1P", "10"), norma("1"), "0.5"},
        {"1: running P, fixed plus percentage", riga("AB1P", "10", "12"), norma("1"), "0.7"},
        {"2: running G", riga("AB1G", "10", "11.5"), norma("2"), "2.45"},
        {"6: spot +", riga("AB1+", "10"), norma("6"), "3"},
        {"1: spot M", riga("AB1M", "10"), norma("1"), "1"},
        {"1: Z", riga("AB1Z", "10", "20"), norma("1"), "0"},
        {"1: K", riga("AB1K", "10"), norma("1"), "0"},
        {"1: rounding V", riga("AB1G", "10", "11.5"), arrV, "2.4"},
        {"9: spot P keeps the fixed value", riga("AB1P", "10"), norma("9"), "0.5"},
        {"9: running P, the percentage only", riga("AB1P", "10", "12"), norma("9"), "0.2"},
        {"9: running G, rounding P", riga("AB1G", "10", "11.23"), arrP9, "0.35"},
        {"9: no percentage", riga("AB1P", "10", "12"), senzaPerc9, "0.5"},
        {"3: spot G", riga("AB1G", "10"), norma("3"), "4"},
        {"3: spot M", riga("AB1M", "10"), norma("3"), "2"},
        {"3: spot G, k 2", riga("AB1G", "10"), k2, "8"},
        {"3: L 2.00", riga("AB1P", "10", "12"), k2, "8"},
        {"3: L 2.01", riga("AB1P", "10", "12.01"), k2, "12"},
        {"4: spot G", riga("AB1G", "10"), k2c4, "6"},
        {"4: spot P, k Null", riga("AB1P", "10"), norma("4"), "1"},
        {"4: running without PTMT", riga("AB1G", "10", "11"), norma("4"), "3"},
        {"4: PTMT 25, L 0.50", riga("AB1P", "10", "10.5"), ptmt, "2"},
        {"4: PTMT 25, L 0.51", riga("AB1P", "10", "10.51"), ptmt, "3"},
        {"4: PTMT rounding to 0", riga("AB1P", "10", "10.5"), ptmtPiccolo, "126"},
        {"linear: running G", riga("AB1G", "10", "13"), lineare, "0.3"},
        {"linear: spot G follows the table", riga("AB1G", "10"), lineare, "2"},
        {"linear: running W", riga("AB1W", "10", "13"), lineare, "0.3"},
        {"linear needs capital V", riga("AB1G", "10", "13"), lineareMinuscolo, "2.9"},
        {"linear never under 0", riga("AB1G", "10", "13"), lineare0, "0"},
        {"W row", rigaW("10", "10", "2,5"), norma("4"), "2.5"},
        {"W row under 5", rigaW("10", "10", "2,5"), norma("5"), "2.5"},
        {"W row under 0", rigaW("10", "10", "2,5"), norma("0"), "0"},
        {"W row not a number", rigaW("10", "10", "abc"), norma("1"), "0"},
        // The allowance typed as wide as its column reads whole.
        {"W row of seven characters", rigaW("10", "10", "1234,56"), norma("1"), "1234.56"},
        {"5: spot", riga("AB1G", "10"), norma("5"), "0"},
        {"empty criterion", riga("AB1G", "10", "12"), norma(""), "0"},
        {"letter criterion", riga("AB1G", "10"), norma("A"), "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(calcola(c.riga, c.norma), amt(c.bonifico)) << c.nome;
    // Measure rows earn nothing even with the panel box ticked or under criterion "7", where a
    // defect row would get the panel size of 1.5.
    for (const char *m : {"ALT", "RAP", "STF", "STS", "SPA"}) {
        MisurePannello pannello{true, QStringLiteral("150"), QStringLiteral("---")};
        EXPECT_EQ(calcola(riga(m, "5", "150"), norma("1"), pannello), Amount()) << m;
        EXPECT_EQ(calcola(riga(m, "5", "150"), norma("7"), pannello), Amount()) << m;
    }
}

// Both values lie exactly on a half: 1.005 goes down to 1.00 and 1.015 up to 1.02, as the last
// digit kept must be even. calcolaBonificoRiga returns the amount unrounded; the rounding belongs
// to bonificoRiga.
TEST(BonificoRiga, RoundedToTwoDecimalsHalvesToEven)
{
    MisurePannello m;
    EXPECT_EQ(bonificoRiga(rigaW("1", "1", "1,005"), norma("1"), m), amt("1.00"));
    EXPECT_EQ(bonificoRiga(rigaW("1", "1", "1,015"), norma("1"), m), amt("1.02"));
    EXPECT_EQ(calcolaBonificoRiga(rigaW("1", "1", "1,015"), norma("1"), m), amt("1.015"));
}

TEST(BonificoRiga, WhatTheAllowanceColumnHolds)
{
    // The row carries its allowance in 7 characters, and the list, the
    // recovery file and the stored defect read it back from there: a value
    // whose text is wider keeps the decimals that fit.
    CriteriNorma lineare = norma("1");
    lineare.noBonLin = QStringLiteral("V");
    struct Case {
        const char *nome;
        const char *a; // the row runs from 10 m to here: 10% of its length
        const char *bonifico;
    };
    // The amount is 10% of the end less 10. For 123466.7 that is 12345.67, eight characters, so it
    // becomes 12345.7. For 1234577.8 it is 123456.78; one decimal would still take eight, so none
    // is kept and it becomes 123457. The last case gives 12345678.9, which has eight digits even
    // as a whole number, and is held at 9999999.
    const Case cases[] = {
        {"seven characters stay whole", "12355.6", "1234.56"},
        {"eight characters keep one decimal", "123466.7", "12345.7"},
        {"one decimal too many keeps none", "1234577.8", "123457"},
        {"a half of the last kept decimal goes to even", "123466.5", "12345.6"},
        {"wider than any whole number of the column", "123456799", "9999999"},
    };
    for (const Case &c : cases) {
        MisurePannello m;
        const QString r = riga("AB1P", "10", c.a);
        const Amount b = bonificoRiga(r, lineare, m);
        EXPECT_EQ(b, amt(c.bonifico)) << c.nome;
        // The row with its allowance is written, and reads it back whole.
        const std::optional<QString> scritta = scriviRigaDifetto(u"AB1P"_s, amt("10"), amt(c.a), {}, {}, b);
        ASSERT_TRUE(scritta) << c.nome;
        // The amount must not lose anything more on its way through the row, otherwise the total
        // worked out and the stored defects would differ.
        EXPECT_EQ(RigaDifetto::leggi(*scritta).bonifico, testoValoreRiga(b)) << c.nome;
    }
}

// Follows the sizes in centimetres: where they come from, when the operator is asked, and what is
// kept. The amount is the size in metres, so 150 cm allow 1.5.
TEST(BonificoRiga, PanelAndGarmentSizes)
{
    // The service is not passed to the calls below; it only has to exist while they run, and their
    // questions and messages collect in shown.
    ScriptedPromptService prompts;
    // Panel box ticked: every row allows the panel, whatever the criterion; "Z" none.
    MisurePannello m{true, QStringLiteral("150"), QStringLiteral("---")};
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1G", "10"), norma("0"), m), amt("1.5"));
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1Z", "10"), norma("1"), m), Amount());
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Without a size the station asks until a number above 0 is typed.
    m.pannello = QStringLiteral("0");
    prompts.typeIn(QStringLiteral("abc"));
    prompts.typeIn(QStringLiteral("-5"));
    prompts.typeIn(QStringLiteral("80"));
    // Even a "Z" row, which allows nothing in panel mode, has the missing size asked for.
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1Z", "10"), norma("1"), m), Amount());
    EXPECT_EQ(m.pannello, QStringLiteral("80"));
    // Three input boxes plus one message after each of the two refused answers, "abc" and "-5".
    ASSERT_EQ(prompts.shown.size(), 5);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("input"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Inserisci la dimensione del pannello in cm"));
    EXPECT_EQ(prompts.messages(), QStringList(2, QStringLiteral("Il valore inserito non è corretto")));
    // Uses the 80 kept in m by the call above, with no new question: 80 cm give 0.8.
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1G", "10"), norma("1"), m), amt("0.8"));

    // No answer, the box closed or left empty, is not asked again: the row
    // allows nothing and the size stays not given.
    for (const std::optional<QString> &nessuna : {std::optional<QString>(), std::optional<QString>(u"  "_s)}) {
        // Cleared on each pass so that the count below covers one call.
        prompts.shown.clear();
        MisurePannello senza{true, QStringLiteral("0"), QStringLiteral("---")};
        prompts.typeIn(nessuna);
        EXPECT_EQ(calcolaBonificoRiga(riga("AB1G", "10"), norma("1"), senza), Amount());
        EXPECT_EQ(senza.pannello, QStringLiteral("0"));
        EXPECT_EQ(prompts.shown.size(), 1);
    }

    // Criterion "7": the panel size for every row, "Z" included.
    MisurePannello sette{false, QStringLiteral("80"), QStringLiteral("---")};
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1Z", "10"), norma("7"), sette), amt("0.8"));
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1G", "10", "20"), norma("7"), sette), amt("0.8"));

    // Criterion "8": the garment size, asked once and kept.
    prompts.shown.clear();
    MisurePannello capo;
    prompts.typeIn(QStringLiteral("120"));
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1P", "10"), norma("8"), capo), amt("1.2"));
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1M", "12"), norma("8"), capo), amt("1.2"));
    EXPECT_EQ(capo.capo, QStringLiteral("120"));
    // The second row finds the size in capo and does not ask again.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Inserisci la dimensione del capo in cm"));
    // A size typed with "." reads as with the decimal comma.
    MisurePannello punto;
    prompts.typeIn(QStringLiteral("12.5"));
    // 12.5 cm give 0.125, with three decimals because this call does not round.
    EXPECT_EQ(calcolaBonificoRiga(riga("AB1P", "10"), norma("8"), punto), amt("0.125"));
}

// misureMancanti tells which sizes a list of rows still needs without asking for them;
// chiediMisure asks for those and stores the answers.
TEST(BonificoRiga, SizesTheRowsNeedAreAskedOnceEach)
{
    const QString misura = *scriviRigaDifetto(u"ALT"_s, amt("30"), amt("148"));
    const QStringList difetti = {riga("AB1P", "10"), riga("AB1G", "20", "25"), misura};
    // One list of rows with the sizes already given, and which of the two must be reported
    // missing. "0" for the panel and "---" for the garment mean not given.
    struct Caso {
        const char *criterio;
        bool pannello;                 // panel mode
        const char *misuraPannello, *misuraCapo;
        QStringList righe;
        bool mancaPannello, mancaCapo;
    };
    const Caso casi[] = {
        {"1", false, "0", "---", difetti, false, false},
        {"7", false, "0", "---", difetti, true, false},
        {"7", false, "80", "---", difetti, false, false},
        {"8", false, "0", "---", difetti, false, true},
        {"8", true, "0", "---", difetti, true, false},   // panel mode: the panel, whatever the criterion
        {"7", false, "0", "---", {misura}, false, false}, // a measure allows nothing
        {"7", false, "0", "---", {}, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.criterio);
        const MisurePannello m{c.pannello, QString::fromLatin1(c.misuraPannello), QString::fromLatin1(c.misuraCapo)};
        // m is const here: looking for missing sizes leaves the stored ones as they are.
        const MisureMancanti mancanti = misureMancanti(c.righe, norma(c.criterio), m);
        EXPECT_EQ(mancanti.pannello, c.mancaPannello);
        EXPECT_EQ(mancanti.capo, c.mancaCapo);
        // The reduced rule of the defect editing dialog needs none.
        EXPECT_TRUE(misureMancanti(c.righe, norma(c.criterio), m, ProfiloBonificoRiga::modificaDifetti()).nessuna());
    }

    // Every row of the list at once: one question, one answer for all of them.
    ScriptedPromptService prompts;
    MisurePannello m;
    prompts.typeIn(u"120"_s);
    EXPECT_TRUE(chiediMisure(difetti, norma("8"), m));
    EXPECT_EQ(m.capo, u"120"_s);
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(chiediMisure(difetti, norma("8"), m)); // given: nothing asked
    EXPECT_EQ(prompts.shown.size(), 1);
    // No answer: false, asked once.
    MisurePannello senza;
    // No answer was loaded for this question, which counts as no answer, and the size stays "0".
    EXPECT_FALSE(chiediMisure(difetti, norma("7"), senza));
    // The count runs on from the first question above, so 2 means one new question.
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(senza.pannello, u"0"_s);
}

// Builds the total one rule at a time. Most cases use criterion "0", under which rows earn
// nothing, or leave the other piece figures at 0, so that the amount comes from the rule under
// test.
TEST(TotaleBonifico, FranchiseWidthGeneralAllowanceAndCaps)
{
    ScriptedPromptService prompts;
    MisurePannello m;
    // Order of the figures as the cases below use them: metres of the piece, expected width, width
    // found, number of defects, metres measured. The 1000 at the end keeps the cap out of the way.
    PezzaBonifico p{Amount(100), Amount(), Amount(), Amount(), Amount(1000)};

    // The first two spot defects earn nothing; running and "+" defects always earn.
    CriteriNorma franchigia = norma("1");
    franchigia.noBon = Amount(2);
    Amount spot;
    const QStringList tre = {riga("AB1P", "1"), riga("AB1P", "2"), riga("AB1P", "3")};
    // The first two spots fall under the franchise and the third earns 0.5, yet spot counts all
    // three.
    EXPECT_EQ(totaleBonifico(tre, franchigia, m, p, true, &spot), amt("0.5"));
    EXPECT_EQ(spot, Amount(3));
    const QStringList misti = {riga("AB1P", "1", "3"), riga("AB1+", "4"), riga("ALT", "5", "150"), riga("AB1P", "6"),
                               riga("AB1P", "7")};
    // 0.7 is the running P and 3 the "+"; the measure earns nothing and the two spot P use up the
    // franchise. The "+" is a spot by length but is not counted in spot, which stays at 2.
    EXPECT_EQ(totaleBonifico(misti, franchigia, m, p, true, &spot), amt("0.7") + amt("3"));
    EXPECT_EQ(spot, Amount(2));
    // Without the franchise (the check of the list) every row earns.
    EXPECT_EQ(totaleBonifico(tre, franchigia, m, p, false), amt("1.5"));

    // Width shortfall: 100 m x 2 cm x 0.01 = 2.00, whatever the defects.
    CriteriNorma larghezza = norma("0");
    larghezza.percBonAlt = amt("0.01");
    PezzaBonifico stretta{Amount(100), Amount(150), Amount(148), Amount(), Amount(100)};
    EXPECT_EQ(totaleBonifico(tre, larghezza, m, stretta, true), amt("2.00"));
    // A piece wider than expected earns nothing; the difference must not turn into a negative
    // allowance.
    PezzaBonifico larga{Amount(100), Amount(148), Amount(150), Amount(), Amount(100)};
    EXPECT_EQ(totaleBonifico(tre, larghezza, m, larga, true), Amount());

    // General allowance per defect.
    CriteriNorma generale = norma("0");
    generale.bonGen = amt("0.5");
    PezzaBonifico quattro{Amount(100), Amount(), Amount(), Amount(4), Amount(100)};
    // The list is empty: the 4 defects come from the piece's own figure, 4 x 0.5 = 2.
    EXPECT_EQ(totaleBonifico({}, generale, m, quattro, true), Amount(2));

    // Cap by the metres measured under "1", "2", "6", "9": 12.00 on 9.50 measured.
    const QStringList dodici = {riga("AB1+", "1"), riga("AB1+", "2"), riga("AB1+", "3"), riga("AB1+", "4")};
    // The cap is the last figure, 9.5, not the 30 metres in front.
    PezzaBonifico misurati{amt("30"), Amount(), Amount(), Amount(), amt("9.5")};
    for (const char *c : {"1", "2", "6", "9"})
        EXPECT_EQ(totaleBonifico(dodici, norma(c), m, misurati, true), amt("9.5")) << c;
    // Criterion "3" works in points and is not capped here: four "+" at 4 points give 16.
    EXPECT_EQ(totaleBonifico(dodici, norma("3"), m, misurati, true), Amount(16));
    // A counter set back below the start of the piece caps at 0, never below.
    PezzaBonifico azzerato{amt("30"), Amount(), Amount(), Amount(), amt("-40")};
    EXPECT_EQ(totaleBonifico(dodici, norma("1"), m, azzerato, true), Amount());

    // Criterion "4": below k x KQ11_Num1 points the piece earns nothing.
    CriteriNorma soglia = norma("4");
    soglia.num1 = Amount(10);
    // Under "4" a G is worth 3 and an M 2, so these rows make 3 + 3 + 2 = 8, below the threshold
    // of 10. One more M reaches 10 exactly, and reaching it is enough to earn.
    const QStringList otto = {riga("AB1G", "1"), riga("AB1G", "2"), riga("AB1M", "3")};
    const QStringList dieci = otto + QStringList{riga("AB1M", "4")};
    EXPECT_EQ(totaleBonifico(otto, soglia, m, p, true), Amount());
    EXPECT_EQ(totaleBonifico(dieci, soglia, m, p, true), Amount(10));
    QStringList tanti;
    // The temporary QByteArray lives until the end of the statement, long enough for riga to copy
    // the text; the pointer must not be kept beyond it.
    for (int i = 0; i < 40; ++i)
        tanti << riga("AB1G", QByteArray::number(i + 1).constData());
    const Amount centoventi = totaleBonifico(tanti, soglia, m, p, true);
    EXPECT_EQ(centoventi, Amount(120));
    // Cutting points to the metres is a separate step: 40 x 3 = 120 leaves totaleBonifico whole
    // and becomes 100 here.
    EXPECT_EQ(bonificoEntroMetri(centoventi, Amount(100)), Amount(100));
    // Neither panel mode nor criteria "7" and "8" occur in this test, so no size may have been
    // asked for.
    EXPECT_TRUE(prompts.shown.isEmpty());
}
