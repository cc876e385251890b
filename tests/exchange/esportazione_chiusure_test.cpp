// How an export run ends: each closing with and without the checks'
// findings, the warnings of a run that wrote nothing, the notes beside
// written files; what the user reads, under which title and icon, how many
// times, and whether the form closes.
#include "exchange/export/esportazione.h"

#include "platform/ui/prompt.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

using namespace Qt::StringLiterals;
using esportazione::Chiusura;
using esportazione::EsitoEsportazione;

// Rows fill this aggregate by position, so the declaration order is part of the table. The two
// bools sit side by side as file, then bloccante, and a row that swaps them still compiles.
struct CasoChiusura {
    // Also serves as the GoogleTest parameter name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *nome;
    Chiusura chiusura;
    QStringList anomalie;
    QStringList avvisi;
    bool file = true;          // the run wrote its files
    bool bloccante = false;
    // What is shown: "title|icon|first line of the text", in order.
    QStringList mostrati;
    // The expected return value, given separately because it does not follow from the findings:
    // VerificaDispo closes the form despite an anomaly, while Messaggi keeps it open with none.
    bool chiude;
};

QString chiusuraIcona(Icon i)
{
    switch (i) {
    case Icon::Information:
        return u"info"_s;
    case Icon::Warning:
        return u"warning"_s;
    case Icon::Critical:
        return u"critical"_s;
    // An icon without a case of its own reads as "none" too, so the table cannot tell it from a
    // prompt without an icon.
    default:
        return u"none"_s;
    }
}

class EsportazioneChiusure : public testing::TestWithParam<CasoChiusura> {};

TEST_P(EsportazioneChiusure, SaysWhatHappenedAndClosesTheFormOrNot)
{
    const CasoChiusura &c = GetParam();
    EsitoEsportazione e;
    // Holds for every row, NienteScritto included: a run that wrote nothing still counts as
    // succeeded here. The failed run has its own test below.
    e.ok = true;
    e.anomalie = c.anomalie;
    e.avvisi = c.avvisi;
    e.bloccante = c.bloccante;
    // Nothing here creates this path; the rows differ only in whether the list of files is empty.
    if (c.file)
        e.file = {u"/tmp/x.txt"_s};
    // Never passed to the call, so it has to exist before the closing runs in order to record the
    // prompts.
    ScriptedPromptService prompt;
    EXPECT_EQ(esportazione::concludiEsportazione(c.chiusura, e), c.chiude);
    QStringList mostrati;
    // Keeps the text up to its first CRLF, or whole if it has none, so later lines go unchecked.
    // An empty title leaves a leading bar: no title, no icon and "Altro" give "|none|Altro".
    for (const ScriptedPromptService::Shown &s : prompt.shown)
        mostrati.append(s.title + u'|' + chiusuraIcona(s.icon) + u'|' + s.text.section(u"\r\n"_s, 0, 0));
    // Comparing whole lists checks order and number as well: PezzeDueVolte needs two equal
    // entries, Silenziosa an empty list.
    EXPECT_EQ(mostrati, c.mostrati);
}

const QString kFatto = u"Esportazione effettuata, è possibile continuare con i lavori."_s;
const QString kPezze = u"Attenzione si sono riscontrate anomalie nelle seguenti pezze:"_s;

// The same finding, "Pezza 1", runs through several closings to show that the closing picks title,
// icon and return value. Warnings depend on the files: without any, the warning replaces the
// success message; with files, it follows as an untitled info prompt.
INSTANTIATE_TEST_SUITE_P(
    Casi, EsportazioneChiusure,
    testing::Values(
        CasoChiusura{"Semplice", Chiusura::Semplice, {}, {}, true, false, {u"Esportazione|info|"_s + kFatto}, true},
        CasoChiusura{"Silenziosa", Chiusura::Silenziosa, {}, {}, true, false, {}, true},
        CasoChiusura{"Successo", Chiusura::Successo, {}, {}, true, false,
                     {u"Esportazione eseguita|info|"_s + kFatto}, true},
        CasoChiusura{"PezzeSenzaAnomalie", Chiusura::ControlloPezze, {}, {}, true, false,
                     {u"Esportazione eseguita|info|"_s + kFatto}, true},
        CasoChiusura{"PezzeConAnomalie", Chiusura::ControlloPezze, {u"Pezza 1"_s}, {}, true, false,
                     {u"ESPORTAZIONE DA VERIFICARE!!!|critical|"_s + kPezze}, false},
        CasoChiusura{"PezzeDueVolte", Chiusura::ControlloPezzeDoppio, {u"Pezza 1"_s}, {}, true, false,
                     {u"ESPORTAZIONE DA VERIFICARE!!!|critical|"_s + kPezze,
                      u"ESPORTAZIONE DA VERIFICARE!!!|critical|"_s + kPezze},
                     false},
        CasoChiusura{"Anomalie", Chiusura::Anomalie, {u"Pezza 1"_s}, {}, true, false,
                     {u"Esportazione da verificare|warning|Attenzione si sono riscontrate le seguenti anomalie:"_s}, false},
        CasoChiusura{"AnomalieBloccanti", Chiusura::Anomalie, {u"Pezza 1"_s}, {}, true, true,
                     {u"Esportazione da verificare|critical|Attenzione si sono riscontrate le seguenti anomalie bloccanti:"_s}, false},
        CasoChiusura{"VerificaDispo", Chiusura::VerificaDispo, {u"Pezza 1"_s}, {}, true, false,
                     {u"Esportazione|critical|Ci sono delle anomalie nel file. Si prega di verificare le dispo."_s}, true},
        CasoChiusura{"CodiciDifetto", Chiusura::CodiciDifetto, {u"Difetto XY senza alias"_s}, {}, true, false,
                     {u"Errore in Esportazione|warning|Difetto XY senza alias"_s}, false},
        CasoChiusura{"NienteScritto", Chiusura::Semplice, {}, {u"Il DDT 5/2026 non ha pezze"_s}, false, false,
                     {u"Esportazione|warning|Il DDT 5/2026 non ha pezze"_s}, false},
        CasoChiusura{"NoteDopoIFile", Chiusura::Successo, {}, {u"2 pezze su 3 utilizzano i pannelli"_s}, true,
                     false,
                     {u"Esportazione eseguita|info|"_s + kFatto, u"|info|2 pezze su 3 utilizzano i pannelli"_s},
                     true},
        CasoChiusura{"Messaggi", Chiusura::Messaggi, {}, {u"Esportazione completata"_s, u"Altro"_s}, true, false,
                     {u"|none|Esportazione completata"_s, u"|none|Altro"_s}, false}),
    [](const auto &info) { return std::string(info.param.nome); });

// A run that failed says why, whatever its closing, and the form stays.
TEST(EsportazioneChiusure, AFailedRunSaysWhy)
{
    EsitoEsportazione e;
    e.errore = u"Impossibile scrivere /x/WJG.dat"_s;
    ScriptedPromptService prompt;
    // Silenziosa shows nothing after a success, so a prompt here can come only from the failure.
    EXPECT_FALSE(esportazione::concludiEsportazione(Chiusura::Silenziosa, e));
    // Stops the test when the count is wrong, since the next lines index the first entry.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, e.errore);
    EXPECT_EQ(prompt.shown[0].icon, Icon::Critical);
}

} // namespace
} // namespace tz::test
