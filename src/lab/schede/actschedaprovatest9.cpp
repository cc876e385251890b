/*
 * Prints the seam slippage and tensile tests on one layout, driven by a table of variants. The
 * constructor builds the largest form: four conditions and two direction blocks of two value
 * columns each. riempi looks up the variant by the code in lblTIPO, writes its captions and
 * values, and hides what the variant lacks. English texts are registered during the fill, so
 * onInglese has to run after it.
 */
#include "actschedaprovatest9.h"

#include "core/convert.h"

namespace tz::lab {

using namespace tz::rpt;
using namespace Qt::StringLiterals;

namespace {

// No title is given because it depends on the variant; riempi writes it into INTESTA. The notes
// end at 12189 + 709 = 12898, inside the detail height of 13275.
ProfiloScheda test9Profilo()
{
    ProfiloScheda p;
    p.classe = u"actSchedaProvaTEST9"_s;
    p.nomeTitolo = u"INTESTA"_s;
    p.topNote = 12189;
    p.altezzaNote = 709;
    p.altezzaDettaglio = 13275;
    return p;
}

// The English word of a direction: `seUguale` when the list's text is
// exactly `testo` (first stripped of its outer blanks when `taglia`), else
// `altrimenti`.
struct Test9Senso {
    const char16_t *testo;
    const char16_t *seUguale;
    const char16_t *altrimenti;
    // Off by default, so a stray blank in the list's text makes the comparison fail and selects
    // altrimenti.
    bool taglia = false;
};

// An Italian text and its English one.
struct Test9Testo {
    const char16_t *italiano;
    const char16_t *inglese;
};

// One printable test. A null Italian text marks a part as absent, and riempi hides the matching
// controls, so a new test of the same shape needs only a new row in kTest9Varianti.
struct Test9Variante {
    const char16_t *codice;
    Test9Testo titolo;
    Test9Testo p1;       // italiano nullptr: no first condition row (p1, r1 hidden)
    // The test length in mm, printed as it stands and not read from the form.
    const char16_t *r2;
    Test9Testo colonna1;
    Test9Testo colonna2; // italiano nullptr: one value column
    // False hides the whole second block, and senso2 is then never read.
    bool dueSensi;
    Test9Senso senso1;
    Test9Senso senso2;
};

// Stands for an absent row or column. riempi checks only the Italian half, so that is the one that
// must be null.
constexpr Test9Testo kT9Nessuno{nullptr, nullptr};
constexpr Test9Testo kT9TitoloAp{u"TEST: SCORRIMENTO CUCITURE - APERTURA FISSA",
                                 u"SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED SEAM"};
constexpr Test9Testo kT9TitoloAll{u"TEST: TRAZIONE - FORZA MASSIMA e ALLUNGAMENTO",
                                  u"TEST - MAXIMUM STRENGTH and STRETCHING"};
constexpr Test9Testo kT9TitoloGrab{u"TEST: TRAZIONE - FORZA MASSIMA GRAB", u"MAXIMUM STRENGHT AND STRETCHING GRAB"};
constexpr Test9Testo kT9TitoloCar1{u"TEST: SCORRIMENTO CUCITURE - CARICO FISSO",
                                   u"SLIPPAGE RESISTANCE OF YARN AT A SEAM - FIXED LOAD"};
constexpr Test9Testo kT9TitoloCar2{u"TEST: SCORRIMENTO CUCITURE - CARICO FISSO",
                                   u"SLIPPAGE RESISTANCE OF YEARNS AT SEAM - FIXED LOAD"};
constexpr Test9Testo kT9P1Ap{u"Apertura fissa (mm)", u"Fixed aperture (mm)"};
constexpr Test9Testo kT9P1Car{u"Forza carico (N)", u"Strenght (N)"};
constexpr Test9Testo kT9ColApertura{u"Forza di apertura della cucitura (N)", u"Opening force of the seam (N)"};
constexpr Test9Testo kT9ColRottura{u"Valore di rottura della cucitura (N)", u"Value of the seam rupture (N)"};
constexpr Test9Testo kT9ColForza{u"FORZA (N)", u"POWER (N)"};
constexpr Test9Testo kT9ColAllungamento{u"ALLUNGAMENTO %", u"ELONGATION %"};
constexpr Test9Testo kT9ColCarico{u"Apertura della cucitura (mm)", u"seam opening (mm)"};

constexpr Test9Senso kT9SensoAp1{u"SENSO ORDITO/TRAMA", u"WARP", u"WEFT"};
constexpr Test9Senso kT9SensoAp2{u"SENSO ORDITO/TRAMA", u"WARP/WEFT", u"WEFT/WARP"};
// The tensile strip's lists are read stripped of their outer blanks, both
// of them: one text must give one word in either block.
constexpr Test9Senso kT9SensoAll{u"Senso Trama", u"WARP", u"WEFT", true};
constexpr Test9Senso kT9SensoGrab1{u"SENSO TRAMA", u"WARP", u"WEFT"};
constexpr Test9Senso kT9SensoGrab2{u"SENSO CATENA", u"WEFT", u"WARP"};
constexpr Test9Senso kT9SensoCar{u"SENSO TRAMA/ORDITO", u"WARP/WEFT", u"WEFT/WARP"};
// Filler for variants with one direction; riempi leaves the second block before it would use this
// rule.
constexpr Test9Senso kT9SensoNessuno{nullptr, nullptr, nullptr};

// Codes ending in "1" ask for one direction, in "2" for two; the fixed-load
// codes have one value column.
constexpr Test9Variante kTest9Varianti[] = {
    {u"SCORR CUCI AP 1", kT9TitoloAp, kT9P1Ap, u"100", kT9ColApertura, kT9ColRottura, false, kT9SensoAp1,
     kT9SensoNessuno},
    {u"SCORR CUCI AP 2", kT9TitoloAp, kT9P1Ap, u"100", kT9ColApertura, kT9ColRottura, true, kT9SensoAp2,
     kT9SensoAp2},
    {u"TRAZ FORZA ALL 1", kT9TitoloAll, kT9Nessuno, u"200", kT9ColForza, kT9ColAllungamento, false, kT9SensoAll,
     kT9SensoNessuno},
    {u"TRAZ FORZA ALL 2", kT9TitoloAll, kT9Nessuno, u"200", kT9ColForza, kT9ColAllungamento, true, kT9SensoAll,
     kT9SensoAll},
    {u"TRAZ FORZA GRAB 1", kT9TitoloGrab, kT9Nessuno, u"100", kT9ColForza, kT9ColAllungamento, false, kT9SensoGrab1,
     kT9SensoNessuno},
    {u"TRAZ FORZA GRAB 2", kT9TitoloGrab, kT9Nessuno, u"100", kT9ColForza, kT9ColAllungamento, true, kT9SensoGrab1,
     kT9SensoGrab2},
    {u"SCORR CUCI CAR 1", kT9TitoloCar1, kT9P1Car, u"200", kT9ColCarico, kT9Nessuno, false, kT9SensoCar,
     kT9SensoNessuno},
    {u"SCORR CUCI CAR 2", kT9TitoloCar2, kT9P1Car, u"200", kT9ColCarico, kT9Nessuno, true, kT9SensoCar,
     kT9SensoCar},
};

// The result grid: per direction and row, the boxes of the first and of
// the second value column. The second direction's boxes run backwards on
// the form.
struct Test9Cella {
    const char16_t *campo;
    const char16_t *campoB;
    int casella;
    int casellaB;
};
// The numbering follows no formula. In the first direction the tests rise from 38/39 to 42/43 but
// the average is 51/50; in the second they fall from 49/48 to 45/44 and the average is 53/52. The
// field names must match the p6 to p13 captions, which the constructor numbers by position.
constexpr Test9Cella kTest9Griglia[2][4] = {
    {{u"r6", u"r6b", 38, 39}, {u"r7", u"r7b", 40, 41}, {u"r8", u"r8b", 42, 43}, {u"r9", u"r9b", 51, 50}},
    {{u"r10", u"r10b", 49, 48}, {u"r11", u"r11b", 47, 46}, {u"r12", u"r12b", 45, 44}, {u"r13", u"r13b", 53, 52}},
};
constexpr const char16_t *kTest9Prove[4][2] = {
    {u"Prova1:", u"Test 1"}, {u"Prova2:", u"Test 2"}, {u"Prova3:", u"Test 3"}, {u"Media:", u"Average"}};

QString t9(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// Gives the English word for a direction. With kT9SensoAp2, "SENSO ORDITO/TRAMA" gives WARP/WEFT,
// and a different text, even an empty one, gives WEFT/WARP. Letter case counts; outer blanks are
// ignored only where taglia is set.
QString test9Senso(const Test9Senso &regola, const QString &testo)
{
    const QString letto = regola.taglia ? trimBlanks(testo) : testo;
    return letto == t9(regola.testo) ? t9(regola.seUguale) : t9(regola.altrimenti);
}

// The four condition rows start at 2750, 3050, 3350 and 3650, and the last ends at 3934, just
// above the first block at 4000. A fifth row would run into it.
constexpr Tw kT9Cond = 2750;   // the first condition row
constexpr Tw kT9Passo = 300;
// A block takes 2084 from its heading to the foot of its average (900 + 3 * 300 + 284), so the
// first ends at 6084, clear of the second at 6350.
constexpr Tw kT9Senso[2] = {4000, 6350};
constexpr Tw kT9Valore = 3700;
constexpr Tw kT9ValoreB = 7400;
constexpr Tw kT9LargValore = 3600;

} // namespace

// Builds every control that some variant uses, under numbered names that riempi rebuilds with the
// same arithmetic. Changing a number here means changing it there too.
ActSchedaProvaTEST9::ActSchedaProvaTEST9() : SchedaProva(test9Profilo()), m_blocco(dettaglio())
{
    BloccoRisultati &b = m_blocco;
    // The test conditions; the first row's caption and the values are the
    // variant's.
    const char16_t *condizioni[4][2] = {{u"Apertura fissa (mm)", nullptr},
                                        {u"Lunghezza di prova (mm)", u"Test lenght (mm)"},
                                        {u"Velocità di prova (mm/min)", u"Test speed (mm/min)"},
                                        {u"n.prove", u"nr.tests"}};
    for (int i = 0; i < 4; ++i) {
        const Tw y = kT9Cond + i * kT9Passo;
        // Gives p1 to p4 for the captions and r1 to r4 for the values. The first row has no
        // English text yet because its meaning changes with the variant.
        b.etichetta(u"p%1"_s.arg(i + 1), {142, y, 3400, 284}, t9(condizioni[i][0]), t9(condizioni[i][1]));
        b.campo(u"r%1"_s.arg(i + 1), {kT9Valore, y, 2000, 284});
    }
    for (int s = 0; s < 2; ++s) {
        const Tw y = kT9Senso[s];
        const int base = s * 4; // intesta2..5, intesta6..9
        Label &senso = b.etichetta(u"intesta%1"_s.arg(base + 2), {142, y, 1400, 284}, s == 0 ? u"1 senso"_s
                                                                                         : u"2 senso"_s);
        senso.font.bold = true;
        b.etichetta(u"intesta%1"_s.arg(base + 3), {1600, y, 5000, 284}, QString()).font.bold = true;
        // Column headings start empty and are 510 high, so a long one can wrap; they end at y +
        // 850, before the first value at y + 900.
        b.etichetta(u"intesta%1"_s.arg(base + 4), {kT9Valore, y + 340, kT9LargValore, 510}, QString());
        b.etichetta(u"intesta%1"_s.arg(base + 5), {kT9ValoreB, y + 340, kT9LargValore, 510}, QString());
        for (int r = 0; r < 4; ++r) {
            const Tw yr = y + 900 + r * kT9Passo;
            // The names go on from 6: the first block gets p6 to p9 and the second p10 to p13, in
            // step with r6 to r13 in the grid. Number 5 is not used.
            b.etichetta(u"p%1"_s.arg(6 + s * 4 + r), {142, yr, 3400, 284}, t9(kTest9Prove[r][0]),
                        t9(kTest9Prove[r][1]));
            const Test9Cella &c = kTest9Griglia[s][r];
            b.campo(t9(c.campo), {kT9Valore, yr, kT9LargValore, 284});
            b.campo(t9(c.campoB), {kT9ValoreB, yr, kT9LargValore, 284});
        }
    }
    onInglese = [this] { m_blocco.applicaInglese(); };
}

void ActSchedaProvaTEST9::riempi(const ValoriModulo &valori)
{
    // The code must match the table exactly, blanks and case included.
    const QString codice = valori.testo(u"lblTIPO"_s);
    const Test9Variante *v = nullptr;
    for (const Test9Variante &candidata : kTest9Varianti) {
        if (codice == t9(candidata.codice)) {
            v = &candidata;
            break;
        }
    }
    // With an unknown code the sheet keeps the constructor's state: no title, no values and
    // nothing hidden.
    if (!v)
        return;

    BloccoRisultati &b = m_blocco;
    const QString titolo = profilo().nomeTitolo;
    setText(titolo, t9(v->titolo.italiano));
    b.inglese(titolo, t9(v->titolo.inglese));
    // The tensile variants have no first condition. Its row is hidden and the three below stay in
    // place, leaving a gap at 2750.
    if (v->p1.italiano) {
        setText(u"p1"_s, t9(v->p1.italiano));
        b.inglese(u"p1"_s, t9(v->p1.inglese));
        setText(u"r1"_s, valori.campo(37));
    } else {
        get(u"p1"_s).visible = false;
        get(u"r1"_s).visible = false;
    }
    setText(u"r2"_s, t9(v->r2));
    // Speed and number of tests are the same for all variants; the 3 agrees with the three test
    // lines above each average.
    setText(u"r3"_s, u"50"_s);
    setText(u"r4"_s, u"3"_s);

    const int sensi = v->dueSensi ? 2 : 1;
    for (int s = 0; s < 2; ++s) {
        const int base = s * 4;
        const QString direzione = valori.testo(s == 0 ? u"cmbSenso0"_s : u"cmbSenso1"_s);
        const QString nomeSenso = u"intesta%1"_s.arg(base + 3);
        const QString nomeColonna1 = u"intesta%1"_s.arg(base + 4);
        const QString nomeColonna2 = u"intesta%1"_s.arg(base + 5);
        // Both blocks and both columns are filled before anything is hidden. Visibility alone then
        // decides what prints.
        for (int r = 0; r < 4; ++r) {
            const Test9Cella &c = kTest9Griglia[s][r];
            setText(t9(c.campo), valori.campo(c.casella));
            setText(t9(c.campoB), valori.campo(c.casellaB));
        }
        // With one direction this is true for s = 1 and hides intesta6 to intesta9, p10 to p13 and
        // r10 to r13b: sixteen controls in all.
        if (s >= sensi) {
            // One direction asked: the second block goes whole.
            for (int i = 2; i <= 5; ++i)
                get(u"intesta%1"_s.arg(base + i)).visible = false;
            for (int r = 0; r < 4; ++r) {
                get(u"p%1"_s.arg(6 + base + r)).visible = false;
                get(t9(kTest9Griglia[s][r].campo)).visible = false;
                get(t9(kTest9Griglia[s][r].campoB)).visible = false;
            }
            continue;
        }
        // Italian prints the direction as the form's list gives it. English needs the variant's
        // rule, because the same list text can call for WARP in one variant and WARP/WEFT in
        // another.
        setText(nomeSenso, direzione);
        b.inglese(nomeSenso, test9Senso(s == 0 ? v->senso1 : v->senso2, direzione));
        setText(nomeColonna1, t9(v->colonna1.italiano));
        b.inglese(nomeColonna1, t9(v->colonna1.inglese));
        if (v->colonna2.italiano) {
            setText(nomeColonna2, t9(v->colonna2.italiano));
            b.inglese(nomeColonna2, t9(v->colonna2.inglese));
        } else {
            get(nomeColonna2).visible = false;
            // The fixed-load tests measure only the seam opening, so the right column goes with
            // its heading while the left one keeps its place and width.
            for (int r = 0; r < 4; ++r)
                get(t9(kTest9Griglia[s][r].campoB)).visible = false;
        }
    }
}

} // namespace tz::lab
