// The office's grading rules where they differ from the station's: each a
// table of cases on the shared computations under the office profiles.
#include "pieces/regradeufficio.h"
#include "quality/bonifico.h"
#include "quality/puntidifetti.h"
#include "quality/scelta.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

Amount regradeA(const char *s)
{
    return *Amount::fromDecimalString(QString::fromLatin1(s));
}

// An ordinary row of the office list: head, from, to, no positions across,
// the allowance column as given; `nascosta` adds the hidden mark.
QString regradeRiga(const QString &testa, const char *da, const char *a, const QString &bonifico = u"0"_s,
                    bool nascosta = false)
{
    RigaDifetto r;
    r.forma = FormaRiga::Completa;
    r.codice = testa;
    r.daMetri = regradeA(da);
    r.aMetri = regradeA(a);
    r.bonifico = bonifico;
    QString riga = *r.scrivi();
    if (nascosta)
        riga += u"*****"_s;
    return riga;
}

struct RegradeNorma {
    QString critBon;
    QString arrD = u"F"_s;
    QString noBonLin = {};
    const char *bonP = "0", *bonPp = "0", *bonM = "0", *bonMp = "0", *bonG = "0";
    const char *ptmt = "0", *bonxPnt = "0";
    CriteriNorma criteri() const
    {
        CriteriNorma n;
        n.critBon = critBon;
        n.arrD = arrD;
        n.noBonLin = noBonLin;
        n.bonP = regradeA(bonP);
        n.bonPp = regradeA(bonPp);
        n.bonM = regradeA(bonM);
        n.bonMp = regradeA(bonMp);
        n.bonG = regradeA(bonG);
        n.ptmt = regradeA(ptmt);
        n.bonxPnt = regradeA(bonxPnt);
        return n;
    }
};

TEST(RegradeProfili, AllowanceOfOneDefectByTheOfficeRule)
{
    const QString alt = u"ALT    "_s + u"12"_s.rightJustified(10) + u"140"_s.rightJustified(10);
    const struct {
        RegradeNorma norma;
        QString riga;
        DbValue rapporto;
        const char *atteso;
    } casi[] = {
        // A measure gives nothing under every criterion; a lower-case "alt" is a defect.
        {{u"1"_s, u"F"_s, {}, "0.1"}, alt, {}, "0"},
        {{u"1"_s, u"F"_s, {}, "0.1"}, regradeRiga(u"altP"_s, "5", "5"), {}, "0.1"},
        // Criterion 7: the piece's panel length, whatever the size; nothing without one.
        {{u"7"_s}, regradeRiga(u"ABP"_s, "5", "9"), Amount(150), "1.5"},
        {{u"7"_s}, regradeRiga(u"ABZ"_s, "5", "5"), Amount(150), "1.5"},
        {{u"7"_s}, regradeRiga(u"ABP"_s, "5", "5"), Amount(0), "0"},
        {{u"7"_s}, regradeRiga(u"ABP"_s, "5", "5"), {}, "0"},
        {{u"7"_s}, regradeRiga(u"ABP"_s, "5", "5"), Amount(-20), "0"},
        {{u"7"_s, u"F"_s, u"V"_s, "0", "10"}, regradeRiga(u"ABP"_s, "5", "9"), Amount(150), "1.5"},
        // Fixed plus percentage of the length.
        {{u"1"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABP"_s, "10", "12"), {}, "0.3"},
        {{u"1"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABP"_s, "10", "10"), {}, "0.1"},
        // The length whichever way round the ends lie (a piece turned end for end).
        {{u"1"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABP"_s, "12", "10"), {}, "0.3"},
        {{u"1"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABp"_s, "10", "10"), {}, "0.1"},
        {{u"1"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABK"_s, "10", "10"), {}, "0"},
        {{u"9"_s, u"F"_s, {}, "0", "0", "0.2", "50"}, regradeRiga(u"ABM"_s, "3", "3"), {}, "0.2"},
        {{u"9"_s, u"F"_s, {}, "0", "0", "0.2", "50"}, regradeRiga(u"ABM"_s, "3", "4.5"), {}, "0.75"},
        {{u"9"_s, u"F"_s, {}, "0", "0", "0.2", "0"}, regradeRiga(u"ABM"_s, "3", "4.5"), {}, "0.2"},
        {{u"9"_s, u"F"_s, {}, "0", "0", "0.2", "0"}, regradeRiga(u"ABZ"_s, "3", "4.5"), {}, "0"},
        // Points by length (criterion 3: 4 per started metre), by size with the factor.
        {{u"3"_s}, regradeRiga(u"ABP"_s, "1", "1.3"), {}, "4"},
        {{u"3"_s}, regradeRiga(u"ABP"_s, "1", "2"), {}, "4"},
        {{u"3"_s}, regradeRiga(u"ABP"_s, "1", "2.01"), {}, "8"},
        {{u"3"_s, u"F"_s, {}, "0", "0", "0", "0", "0", "0", "2"}, regradeRiga(u"ABG"_s, "1", "1"), {}, "8"},
        {{u"3"_s, u"F"_s, {}, "0", "0", "0", "0", "0", "0", "2"}, regradeRiga(u"ABP"_s, "1", "1"), {}, "2"},
        // Criterion 4: one point per started KQ11_PTMT centimetres; "G" is 3 points.
        {{u"4"_s, u"F"_s, {}, "0", "0", "0", "0", "0", "25"}, regradeRiga(u"ABP"_s, "1", "1.5"), {}, "2"},
        {{u"4"_s, u"F"_s, {}, "0", "0", "0", "0", "0", "25"}, regradeRiga(u"ABP"_s, "1", "1.51"), {}, "3"},
        {{u"4"_s, u"F"_s, {}, "0", "0", "0", "0", "0", "25", "2"}, regradeRiga(u"ABG"_s, "1", "1"), {}, "6"},
        // Without centimetres per point a running defect goes by its size.
        {{u"4"_s}, regradeRiga(u"ABG"_s, "1", "3"), {}, "3"},
        // Length only ("V"): the P percentage of a running defect, not a point count.
        {{u"3"_s, u"F"_s, u"V"_s, "0", "10"}, regradeRiga(u"ABG"_s, "1", "3"), {}, "0.2"},
        {{u"3"_s, u"F"_s, u"V"_s, "0", "10"}, regradeRiga(u"ABP"_s, "1", "1"), {}, "1"},
        // No criterion 8 in the office: nothing but the typed "W" allowance.
        {{u"8"_s, u"F"_s, {}, "0.1"}, regradeRiga(u"ABP"_s, "1", "1"), {}, "0"},
        {{u"8"_s}, regradeRiga(u"ABW"_s, "1", "1", u"1,5"_s), {}, "1.5"},
        {{u"5"_s, u"F"_s, {}, "0.1"}, regradeRiga(u"ABP"_s, "1", "1"), {}, "0"},
        // No criterion: only the linear rule and a typed "W"; criterion 0 not even those.
        {{{}, u"F"_s, {}, "0.1"}, regradeRiga(u"ABP"_s, "1", "1"), {}, "0"},
        {{{}, u"F"_s, u"V"_s, "0.1", "10"}, regradeRiga(u"ABP"_s, "1", "3"), {}, "0.2"},
        {{{}}, regradeRiga(u"ABW"_s, "1", "1", u"1,5"_s), {}, "1.5"},
        // Typed as wide as its column: read whole.
        {{{}}, regradeRiga(u"ABW"_s, "1", "1", u"1234,56"_s), {}, "1234.56"},
        {{u"0"_s}, regradeRiga(u"ABW"_s, "1", "1", u"1,5"_s), {}, "0"},
        {{u"0"_s, u"F"_s, u"V"_s, "0.1", "10"}, regradeRiga(u"ABP"_s, "1", "3"), {}, "0"},
        // Criteria 2 and 6 as 1; no size letter allows nothing.
        {{u"2"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABP"_s, "10", "12"), {}, "0.3"},
        {{u"6"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u"ABP"_s, "10", "12"), {}, "0.3"},
        {{u"1"_s, u"F"_s, {}, "0.1", "10"}, regradeRiga(u""_s, "10", "12"), {}, "0"},
        // A hidden defect allows nothing.
        {{u"1"_s, u"F"_s, {}, "0.1"}, regradeRiga(u"ABP"_s, "1", "1", u"0"_s, true), {}, "0"},
        {{u"7"_s}, regradeRiga(u"ABP"_s, "1", "1", u"0"_s, true), Amount(150), "0"},
        // Rounded to two decimals, halves to even.
        {{u"1"_s, u"F"_s, {}, "0", "0.5"}, regradeRiga(u"ABP"_s, "0", "2.5"), {}, "0.01"},
        // A component mark as the list reloads it: its number (7) where a
        // defect keeps its to-metres and the M of COM where a size stands.
        // It records a component, no defect: it allows nothing.
        {{u"1"_s, u"F"_s, {}, "0.1", "10", "0.2", "10"}, regradeRiga(u"COM"_s, "35", "7", u""_s), {}, "0"},
        {{u"3"_s}, regradeRiga(u"COM"_s, "35", "7", u""_s), {}, "0"},
        {{u"1"_s, u"F"_s, u"V"_s, "0.1", "10"}, regradeRiga(u"COM"_s, "35", "7", u""_s), {}, "0"},
    };
    int k = 0;
    for (const auto &c : casi) {
        EXPECT_EQ(pieces::bonificoDifettoUfficio(c.riga, c.norma.criteri(), c.rapporto), regradeA(c.atteso))
            << k << " " << c.riga.toStdString();
        ++k;
    }
}

TEST(RegradeProfili, OfficePieceTotalHasNoWidthShortfallNorCapByMeasuredMetres)
{
    CriteriNorma n = RegradeNorma{u"1"_s, u"F"_s, {}, "1"}.criteri();
    n.bonS = Amount(2);
    n.noBon = Amount(2);
    n.percBonAlt = Amount(1);
    PezzaBonifico pezza;
    pezza.mtLordi = Amount(100);
    pezza.altezzaDichiarata = Amount(150);
    pezza.altezzaMisurata = Amount(140);
    pezza.metriMisurati = Amount(0);
    MisurePannello misure;
    const QStringList righe = {
        regradeRiga(u"ABP"_s, "1", "1", u"0"_s, true), // hidden: uses up a free spot defect, allows 0
        regradeRiga(u"ABP"_s, "2", "2"),                // the second free one
        regradeRiga(u"AB+"_s, "3", "3"),                // "+" keeps its allowance, uses none up
        regradeRiga(u"ABP"_s, "4", "6"),                // running: keeps it
        regradeRiga(u"ABP"_s, "7", "7"),                // the third spot defect: allowed
    };
    QList<Amount> perRiga;
    Amount puntiformi;
    const Amount totale = totaleBonifico(righe, n, misure, pezza, true, &puntiformi,
                                         ProfiloBonificoRiga::ufficio(), &perRiga);
    EXPECT_EQ(perRiga, (QList<Amount>{Amount(), Amount(), Amount(2), Amount(1), Amount(1)}));
    EXPECT_EQ(totale, Amount(4));
    EXPECT_EQ(puntiformi, Amount(3));
    // The station adds the width shortfall and caps by the metres measured (none yet).
    EXPECT_EQ(totaleBonifico(righe, n, misure, pezza, true), Amount());

    n.bonGen = regradeA("0.5");
    pezza.nDifetti = Amount(6);
    EXPECT_EQ(totaleBonifico(righe, n, misure, pezza, true, nullptr, ProfiloBonificoRiga::ufficio()), Amount(7));

    // Criterion 4's minimum: below KQ11_BonxPnt x KQ11_Num1 the piece allows nothing.
    CriteriNorma c4 = RegradeNorma{u"4"_s}.criteri();
    c4.num1 = Amount(10);
    const struct {
        const char *digitato;
        const char *atteso;
    } minimi[] = {{"9,5", "0"}, {"10", "10"}};
    for (const auto &m : minimi)
        EXPECT_EQ(totaleBonifico({regradeRiga(u"ABW"_s, "1", "1", QString::fromLatin1(m.digitato))}, c4, misure,
                                 PezzaBonifico{}, true, nullptr, ProfiloBonificoRiga::ufficio()),
                  regradeA(m.atteso))
            << m.digitato;
}

TEST(RegradeProfili, MaintenanceRowBySizeLetterWhateverTheCriterion)
{
    CriteriNorma n = RegradeNorma{u"0"_s, u"V"_s, u"V"_s, "0.1", "10", "0.2", "50", "0.3"}.criteri();
    n.bonS = Amount(1);
    MisurePannello misure;
    const struct {
        QString riga;
        const char *atteso;
    } casi[] = {
        {regradeRiga(u"ABP"_s, "100", "120"), "2.1"},
        {regradeRiga(u"ABm"_s, "10", "11"), "0.7"},
        {regradeRiga(u"ABG"_s, "10", "10"), "0.3"},
        {regradeRiga(u"AB+"_s, "10", "10"), "1"},
        {regradeRiga(u"ABK"_s, "10", "30"), "0"},
        // By the letter even for a measure's head: RAP ends in "P".
        {u"RAP    "_s + u"10"_s.rightJustified(10) + u"10"_s.rightJustified(10), "0.1"},
    };
    for (const auto &c : casi)
        EXPECT_EQ(calcolaBonificoRiga(c.riga, n, misure, ProfiloBonificoRiga::manutenzione()), regradeA(c.atteso))
            << c.riga.toStdString();
}

DifettoPunti regradePunto(const char *da, const char *a, const QString &taglia,
                          std::optional<QString> stato = u"A"_s)
{
    DifettoPunti d;
    d.stato = stato;
    d.codice = u"AB"_s;
    d.dimensione = taglia;
    d.daMetri = regradeA(da);
    d.aMetri = regradeA(a);
    return d;
}

TEST(RegradeProfili, OfficeWindowPointsAndKroTotal)
{
    DifettoPunti senzaInizio = regradePunto("5", "5", u"G"_s);
    senzaInizio.daMetri.reset();
    DifettoPunti senzaFine = regradePunto("5", "5", u"G"_s);
    senzaFine.aMetri.reset();
    const struct {
        QList<DifettoPunti> difetti;
        const char *metri;
        int visita, g4, kro;
    } casi[] = {
        {{}, "100", 0, 0, 0},
        {{regradePunto("5", "5", u"P"_s)}, "100", 1, 1, 1},
        {{regradePunto("5.3", "8.7", u"P"_s)}, "100", 16, 16, 4},
        {{regradePunto("12.1", "12.1", u"G"_s), regradePunto("12.4", "12.4", u"G"_s),
          regradePunto("12.8", "12.8", u"G"_s)},
         "100", 4, 4, 9},
        // One window more than the station for PuntiVisita, none more for G4.
        {{regradePunto("101.4", "101.4", u"P"_s)}, "100", 1, 0, 1},
        {{regradePunto("102.2", "102.2", u"P"_s)}, "100", 0, 0, 1},
        {{regradePunto("102.3", "102.3", u"P"_s)}, "101.5", 1, 1, 1},
        {{regradePunto("101.3", "101.3", u"P"_s)}, "100.5", 1, 0, 1},
        {{regradePunto("1.2", "1.2", u"P"_s)}, "0", 1, 0, 1},
        // Hidden, or of no known state: out of the windows, in the total.
        {{regradePunto("5", "5", u"G"_s, u"N"_s)}, "100", 0, 0, 3},
        {{regradePunto("5", "5", u"G"_s, u"n"_s)}, "100", 0, 0, 3},
        {{regradePunto("5", "5", u"G"_s, std::nullopt)}, "100", 0, 0, 3},
        {{regradePunto("5", "5", u"K"_s)}, "100", 4, 0, 4},
        {{regradePunto("5", "9", u"K"_s)}, "100", 20, 0, 4},
        // 4.99 lies in window 4, 5.0 in window 5: two windows, not one cut to 4.
        {{regradePunto("4.99", "4.99", u"G"_s), regradePunto("5", "5", u"G"_s)}, "100", 6, 8, 6},
        // Ends the wrong way round (a defect beyond the length turned end for
        // end): no window holds both its ends, the total counts it running.
        {{regradePunto("5", "3", u"P"_s)}, "100", 0, 0, 4},
        // Without a start or an end: in no window, in the total by its size.
        {{senzaInizio}, "100", 0, 0, 3},
        {{senzaFine}, "100", 0, 0, 3},
    };
    int k = 0;
    for (const auto &c : casi) {
        const Amount metri = regradeA(c.metri);
        EXPECT_EQ(punteggioFinestre(c.difetti, metri, ScalaFinestre::visitaUfficio()), c.visita) << k;
        EXPECT_EQ(punteggioFinestre(c.difetti, metri, ScalaFinestre::visitaG4Ufficio()), c.g4) << k;
        EXPECT_EQ(punteggioTotale(c.difetti, ScalaFinestre::visita()), c.kro) << k;
        ++k;
    }
}

TEST(RegradeProfili, OfficeGradeCriterionEightAndProfileComments)
{
    auto valori = [](int difetti, const char *metri, const QString &commento = {}, const QString &cliente = {}) {
        ValoriScelta v;
        v.mtLordi = regradeA(metri);
        v.bonifico = Amount();
        v.numDifP = Amount(difetti);
        v.numDifM = v.numDifG = v.numDifS = v.numDifK = Amount();
        v.commento = commento;
        v.numPezCli = cliente;
        return v;
    };
    CriteriNorma quzo;
    quzo.profilo = u"Quzo"_s;
    CriteriNorma c8;
    c8.critScelta = u"8"_s;
    c8.dife2 = Amount(3);
    c8.dife3 = Amount(6);
    c8.freq2 = Amount(1000); // would make criterion 8 of the station read the points
    const FontePunti senzaPunti = [](ScalaPunti, QString *e) -> std::optional<Amount> {
        *e = u"punti chiesti"_s;
        return std::nullopt;
    };
    const struct {
        CriteriNorma norma;
        ValoriScelta v;
        int atteso;
    } casi[] = {
        {quzo, valori(9, "100"), 4},
        {quzo, valori(11, "100"), 5},
        {quzo, valori(9, "100.0012"), 1},
        {quzo, valori(9, "100", u"x *218"_s), 6},
        {quzo, valori(9, "100", u"*218 *219"_s), 4},
        {quzo, valori(9, "100", u"*218*224"_s), 5},
        {quzo, valori(11, "100", u"*218"_s), 5},
        {quzo, valori(1, "100", u"*219"_s), 4},
        {quzo, valori(1, "100", u"*227"_s), 6},
        {quzo, valori(1, "100", {}, u"S123"_s), 1},
        {c8, valori(2, "100"), 1},
        {c8, valori(3, "100"), 2},
        {c8, valori(6, "100"), 3},
    };
    int k = 0;
    for (const auto &c : casi) {
        const RisultatoScelta r = calcolaSceltaDaNorma(SceltaUfficio, c.v, c.norma, senzaPunti);
        EXPECT_TRUE(r.riuscito()) << k << " " << r.errore.toStdString();
        EXPECT_EQ(r.scelta, c.atteso) << k;
        ++k;
    }
    // Gross metres 0 fail where the rate divides by them.
    EXPECT_FALSE(calcolaSceltaDaNorma(SceltaUfficio, valori(3, "0"), c8, senzaPunti).riuscito());
}

} // namespace
} // namespace tz
