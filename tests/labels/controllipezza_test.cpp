/*
 * Runs controllaPezza on a piece kept as a map from field number to text, and compares the
 * refusal, the weight warning and the fields left behind. The piece and the ini values reach the
 * check through callbacks in DatiControlli, so the check can also write a field back into the
 * test's map. The table test lays each case's changes over one good piece and expects an exact
 * message. The last test keeps a single piece through several calls, and its steps build on the
 * values left by the earlier ones.
 */
#include "labels/controllipezza.h"

#include <QHash>
#include <gtest/gtest.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;

// A finished piece that passes every check, then one change per case.
struct CasoControllo {
    // Becomes the last part of the generated test name, so it must be unique in the table and made
    // of letters and digits.
    const char *nome;
    bool gemelle;                 // the twin command's profile
    // An entry with empty text counts as a change: {35, ""} blanks the weight rather than leaving
    // the good piece's 20.
    QHash<int, QString> campi;    // fields changed from the good piece
    QHash<QString, QString> ini;  // zerirad.ini values ("Zerirad/IdPezza")
    // With it on, an empty weight passes (NoWeightQvd), and so does an empty lot for the twin
    // (TwinNoLotQvd).
    bool qvd;
    // Compared with the whole message, so rewording a refusal in the check fails the cases that
    // expect it.
    const char *rifiuto;          // "" = passes
    // Last and defaulted, so only the two inspection cases need to spell it out. Both blank or
    // spoil several fields and still expect to pass.
    bool inIspezione = false;     // cmdTaglia still reads "Fine Pezza"
};

// Holds no state: the piece, the ini lookup and the callbacks are built afresh in the test body,
// so no case sees another's changes.
class ControlliPezzaTest : public testing::TestWithParam<CasoControllo> {};

TEST_P(ControlliPezzaTest, FirstFailingCheckRefuses)
{
    const CasoControllo &c = GetParam();
    // These values must pass under both profiles, also with "generale" set, or a case would be
    // refused for a field it did not change.
    QHash<int, QString> campi = {{10, u"5"_s},  {17, u"1"_s},  {20, u"12"_s}, {28, u"150"_s},
                                 {35, u"20"_s}, {57, u"12"_s}, {59, u"160"_s}};
    for (auto it = c.campi.begin(); it != c.campi.end(); ++it)
        campi[it.key()] = it.value();
    DatiControlli d;
    // Captured by reference, so a field the check rewrites is read back with its new text. A field
    // not in the map reads as a null string.
    d.campo = [&](int i) { return campi.value(i); };
    d.scrivi = [&](int i, const QString &t) { campi[i] = t; };
    // Section and key are joined with a slash, so "Zerirad" and "IdPezza" look up
    // "Zerirad/IdPezza". A key the case does not list gives a null string.
    d.zerirad = [&](const QString &s, const QString &k) { return c.ini.value(s + u"/"_s + k); };
    d.qvd = c.qvd;
    d.primaEsecuzione = c.inIspezione;
    const EsitoControlli e =
        controllaPezza(c.gemelle ? ProfiloControlli::gemelle() : ProfiloControlli::cartellino(), d);
    // No refusal turns into empty text, matching the "" of the passing cases. The std::string
    // makes the comparison go by content, not by pointer.
    EXPECT_EQ(e.rifiuto.value_or(QString()).toStdString(), c.rifiuto);
}

// This value turns on the stricter format checks: a lot of two blanks or a grade "x" is refused
// with it and passes without it.
const QHash<QString, QString> kGenerale = {{u"Zerirad/IdPezza"_s, u"generale"_s}};
const QHash<QString, QString> kNoBagno = {{u"Zerirad/NoBagno"_s, u"s"_s}};
// NoBagno lifts only the "Bagno mancante" refusal; under "generale" an empty lot is still refused,
// as "non corretto".
const QHash<QString, QString> kGeneraleNoBagno = {{u"Zerirad/IdPezza"_s, u"generale"_s},
                                                  {u"Zerirad/NoBagno"_s, u"s"_s}};

// Several cases come in pairs differing only in the ini values, to show which check answers first.
// The twin's empty grade is "non corretta" under "generale" but "mancante" without it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlliPezzaTest,
    testing::Values(
        CasoControllo{"GoodPiece", false, {}, kGenerale, false, ""},
        CasoControllo{"NoWeight", false, {{35, u""_s}}, {}, false, "Peso mancante. Impossibile salvare la pezza"},
        CasoControllo{"NoWeightQvd", false, {{35, u""_s}}, {}, true, ""},
        CasoControllo{"SuspendedPassesAll", false, {{10, u"7000"_s}, {35, u""_s}, {17, u""_s}}, {}, false, ""},
        CasoControllo{"UnderInspectionPassesAll", false, {{35, u""_s}, {17, u""_s}, {28, u"5"_s}}, kGenerale, false, "",
                      true},
        CasoControllo{"TwinUnderInspectionPassesAll", true, {{35, u""_s}, {20, u"N"_s}}, kGenerale, false, "", true},
        CasoControllo{"NoLot", false, {{20, u""_s}}, {}, false, "Bagno mancante. Impossibile salvare la pezza"},
        CasoControllo{"NoLotAllowed", false, {{20, u""_s}}, kNoBagno, false, ""},
        CasoControllo{"NoLotAllowedButGenerale", false, {{20, u""_s}}, kGeneraleNoBagno, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        CasoControllo{"BlankLotGenerale", false, {{20, u"  "_s}}, kGenerale, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        CasoControllo{"NoGrade", false, {{17, u""_s}}, {}, false, "Scelta mancante. Impossibile salvare la pezza"},
        CasoControllo{"WidthNotClean", false, {{28, u"150,0"_s}}, kGenerale, false,
                      "Altezza utile non corretta. Impossibile salvare la pezza"},
        CasoControllo{"WidthOneDigit", false, {{28, u"5"_s}}, kGenerale, false,
                      "Altezza utile non corretta. Impossibile salvare la pezza"},
        CasoControllo{"WidthEmpty", false, {{28, u""_s}}, kGenerale, false,
                      "Altezza utile non corretta. Impossibile salvare la pezza"},
        CasoControllo{"BlankLotNotGenerale", false, {{20, u"  "_s}}, {}, false, ""},
        CasoControllo{"RepeatEmpty", false, {{57, u""_s}}, kGenerale, false,
                      "Rapporto non corretto. Impossibile salvare la pezza"},
        CasoControllo{"TotalWidthEmpty", false, {{59, u""_s}}, kGenerale, false,
                      "Altezza totale non corretta. Impossibile salvare la pezza"},
        CasoControllo{"GradeOutsideList", false, {{17, u"x"_s}}, kGenerale, false,
                      "Scelta non corretta. Impossibile salvare la pezza"},
        CasoControllo{"GradeOutsideListNotGenerale", false, {{17, u"x"_s}}, {}, false, ""},
        CasoControllo{"RepeatDecimal", false, {{57, u"1,5"_s}}, kGenerale, false, ""},
        CasoControllo{"RepeatLongText", false, {{57, u"abc"_s}}, kGenerale, false, ""},
        CasoControllo{"RepeatTwoLetters", false, {{57, u"ab"_s}}, kGenerale, false,
                      "Rapporto non corretto. Impossibile salvare la pezza"},
        CasoControllo{"RepeatDigitLetter", false, {{57, u"1a"_s}}, kGenerale, false,
                      "Rapporto non corretto. Impossibile salvare la pezza"},
        // The twin profile.
        CasoControllo{"TwinGoodPiece", true, {}, kGenerale, false, ""},
        CasoControllo{"TwinNoLotQvd", true, {{20, u""_s}}, {}, true, ""},
        CasoControllo{"TwinHeightThreeCharacters", true, {{28, u"1,5"_s}}, kGenerale, false, ""},
        CasoControllo{"TwinHeightTwoCharacters", true, {{28, u"99"_s}}, kGenerale, false,
                      "Altezza utile non corretta. Impossibile salvare la pezza"},
        CasoControllo{"TwinGradeC", true, {{17, u"C"_s}}, kGenerale, false,
                      "Scelta non corretta. Impossibile salvare la pezza"},
        CasoControllo{"TwinGradeCNotGenerale", true, {{17, u"C"_s}}, {}, false, ""},
        CasoControllo{"TwinEmptyGradeGenerale", true, {{17, u""_s}}, kGenerale, false,
                      "Scelta non corretta. Impossibile salvare la pezza"},
        CasoControllo{"TwinEmptyGrade", true, {{17, u""_s}}, {}, false,
                      "Scelta mancante. Impossibile salvare la pezza"},
        CasoControllo{"TwinLotRule", true, {{20, u"12A"_s}}, kGenerale, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        // One character: a digit or a capital up to M; two: a clean number
        // or a digit and a capital; three: a clean number.
        CasoControllo{"TwinLotLetterM", true, {{20, u"M"_s}}, kGenerale, false, ""},
        CasoControllo{"TwinLotLetterN", true, {{20, u"N"_s}}, kGenerale, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        CasoControllo{"TwinLotDigitCapital", true, {{20, u"1A"_s}}, kGenerale, false, ""},
        CasoControllo{"TwinLotDigitSmallLetter", true, {{20, u"1a"_s}}, kGenerale, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        CasoControllo{"TwinLotLeadingZero", true, {{20, u"01"_s}}, kGenerale, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        CasoControllo{"TwinLotThreeDigits", true, {{20, u"123"_s}}, kGenerale, false, ""},
        CasoControllo{"TwinLotFourDigits", true, {{20, u"1234"_s}}, kGenerale, false,
                      "Bagno non corretto. Impossibile salvare la pezza"},
        CasoControllo{"TwinEmptyLotNoBagnoGenerale", true, {{20, u""_s}}, kGeneraleNoBagno, false,
                      "Bagno non corretto. Impossibile salvare la pezza"}),
    [](const testing::TestParamInfo<CasoControllo> &i) { return std::string(i.param.nome); });

// The order of the steps matters: ini and campi are changed between calls, and d sees the changes
// through its references without being rebuilt.
TEST(ControlliPezzaExtraTest, GradeFiveWidthsRequiredAndWeightLimit)
{
    QHash<int, QString> campi = {{10, u"5"_s},  {17, u"3"_s},  {20, u"12"_s}, {28, u"150"_s},
                                 {35, u"20"_s}, {57, u"12"_s}, {59, u""_s}};
    DatiControlli d;
    d.campo = [&](int i) { return campi.value(i); };
    d.scrivi = [&](int i, const QString &t) { campi[i] = t; };
    QHash<QString, QString> ini = {{u"Zerirad/IdPezza"_s, u"generale"_s}, {u"Zerirad/MaxKG"_s, u"20"_s}};
    d.zerirad = [&](const QString &s, const QString &k) { return ini.value(s + u"/"_s + k); };
    // Both flags stay on to the end of the test, including the call with the twin profile.
    d.sc5 = true;
    d.flag16 = true;
    // With "generale" set, an empty field 59 would be refused, as in TotalWidthEmpty, and the
    // first run must get through.
    campi[59] = u"160"_s;
    EsitoControlli e = controllaPezza(ProfiloControlli::cartellino(), d);
    EXPECT_FALSE(e.rifiuto);
    // The check itself replaced the 3 with 5, through scrivi.
    EXPECT_EQ(campi[17], u"5"_s);
    EXPECT_FALSE(e.pesoEccessivo); // equal to the limit: no warning
    // Half a kilo over the limit of 20, written with a decimal comma. It stays at this weight for
    // the rest of the test.
    campi[35] = u"20,5"_s;
    campi[59] = u"abc"_s;
    // Without "generale" the refusal below comes from the required widths, which have their own
    // message, not from the format check on field 59.
    ini.remove(u"Zerirad/IdPezza"_s);
    e = controllaPezza(ProfiloControlli::cartellino(), d);
    EXPECT_EQ(e.rifiuto.value_or(QString()), u"Altezze macanti. Impossibile salvare la pezza"_s);
    campi[59] = u"160"_s;
    e = controllaPezza(ProfiloControlli::cartellino(), d);
    EXPECT_FALSE(e.rifiuto);
    // Too much weight is reported beside the result and does not refuse the piece.
    EXPECT_TRUE(e.pesoEccessivo);
    // No limit from a negative or missing MaxKG; grade 3 stays 3 outside "generale".
    for (const QString &limite : {u"-5"_s, QString()}) {
        // The weight is still 20,5, so taking -5 as a real limit would raise the warning. The null
        // string reads just like a key that is not there.
        ini[u"Zerirad/MaxKG"_s] = limite;
        // Field 17 still holds the 5 written by the first run, so the 3 has to be put back before
        // checking that it stays.
        campi[17] = u"3"_s;
        e = controllaPezza(ProfiloControlli::cartellino(), d);
        EXPECT_FALSE(e.rifiuto);
        EXPECT_FALSE(e.pesoEccessivo) << limite.toStdString();
        EXPECT_EQ(campi[17], u"3"_s);
    }
    // The twins know neither the grade 5 nor the required widths.
    campi[17] = u"3"_s;
    // The same text that the cartellino profile refused above, with the same flags, so the profile
    // accounts for the different answer.
    campi[59] = u"abc"_s;
    e = controllaPezza(ProfiloControlli::gemelle(), d);
    EXPECT_FALSE(e.rifiuto);
    EXPECT_EQ(campi[17], u"3"_s);
}

} // namespace
} // namespace tz::labels
