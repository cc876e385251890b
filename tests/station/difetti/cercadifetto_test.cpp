/*
 * Drives the defect search behind the entry field with scripted dialogs and prompts, so no window
 * waits for a user. The first test needs no database: it checks which dialog and which columns,
 * order and return field each mode asks for, then how the chosen code and the typed size are
 * joined. The second group stores defect rows and follows the text further, splitting it again and
 * looking it up, so that the search and the entry must agree on what the field means. Answers are
 * queued before the call that consumes them.
 */
#include "core/dialoghiscriptati.h"
#include "platform/ui/prompt.h"
#include "station/difetti/cercadifetto.h"
#include "station/difetti/codicedifetto.h"
#include "station/difetti/registradifetti.h"
#include "station/stationtest.h"

#include <gtest/gtest.h>

using namespace tz;
using namespace Qt::StringLiterals;

namespace {

TEST(DifettiCerca, TheDialogOfEachMode)
{
    struct Caso {
        const char *nome;
        ModoCercaDifetto modo;
        DialogoRicerca dialogo;
        QString primaColonna, ordine, ritorno;
        bool alias;
    };
    const Caso casi[] = {
        {"F12", {false, false, false}, DialogoRicerca::frmZTricerca, u"KQ08_CodDif"_s, u"KQ08_DESC_DIF"_s,
         u"Codice"_s, false},
        {"Shift+F12", {true, false, false}, DialogoRicerca::frmZTricerca, u"KQ08_CodDif"_s, u"KQ08_CodDif"_s,
         u"CODICE"_s, false},
        {"F12 alias", {false, false, true}, DialogoRicerca::frmZTricerca, u"KQ08_Alias"_s, u"KQ08_DESC_DIF"_s,
         u"Codice"_s, true},
        {"F12 large", {false, true, false}, DialogoRicerca::frmZTricercaGrande, u"KQ08_DESC_DIF"_s,
         u"KQ08_DESC_DIF"_s, u"Codice"_s, false},
        {"Shift+F12 large", {true, true, false}, DialogoRicerca::frmZTricercaGrande, u"KQ08_CodDif"_s,
         u"KQ08_CodDif"_s, u"CODICE"_s, false},
    };
    for (const Caso &c : casi) {
        ScriptedDialogs d;
        ScriptedPromptService prompt;
        // Both answers are queued first, the choice for the dialog and then the size for the
        // prompt. The blanks around " M " must be dropped: "012" and " M " give "012M".
        d.scegli(u"012"_s);
        prompt.typeIn(u" M "_s);
        EXPECT_EQ(cercaDifettoPerCampo(c.modo, u"A"_s), std::optional<QString>(u"012M"_s)) << c.nome;
        // Stops here if no search was recorded, as the index 0 below would then be out of range.
        ASSERT_EQ(d.ricerche.size(), 1) << c.nome;
        const auto &[dialogo, r] = d.ricerche[0];
        EXPECT_EQ(dialogo, c.dialogo) << c.nome;
        EXPECT_EQ(r.pCaption, u"Trova Difetto"_s) << c.nome;
        EXPECT_EQ(r.campi.value(0).colonna, c.primaColonna) << c.nome;
        EXPECT_EQ(r.pOrder, c.ordine) << c.nome;
        EXPECT_EQ(r.pCampoRitorno, c.ritorno) << c.nome;
        EXPECT_EQ(r.pParametri, Params{u"A"_s}) << c.nome;
        EXPECT_EQ(r.pSelect.contains(u"KQ08_Alias"_s), c.alias) << c.nome;
        EXPECT_EQ(prompt.shown.value(0).text, u"Inserire la dimensione del difetto (P,M,G)"_s) << c.nome;
    }
    // Closed without a choice: the field keeps what it held.
    ScriptedDialogs d;
    ScriptedPromptService prompt;
    // With no choice queued the dialog counts as closed. The result is nullopt rather than an
    // empty text, and the size is not asked for.
    EXPECT_EQ(cercaDifettoPerCampo({}, u"A"_s), std::nullopt);
    EXPECT_TRUE(prompt.shown.isEmpty());
    // The size question cancelled: the code alone.
    d.scegli(u"012"_s);
    EXPECT_EQ(cercaDifettoPerCampo({}, u"A"_s), std::optional<QString>(u"012"_s));
}

class DifettiCercaDbTest : public test::StazioneDbTest {
protected:
    void SetUp() override
    {
        StazioneDbTest::SetUp();
        // In group A the text "AB1" is both a code and the alias of CD2, so a lookup in the wrong
        // column finds a row, but the wrong one. Group B repeats the code AB1 under another alias,
        // which shows up a lookup that ignores the group.
        useDatabase(&registerStationDifetti);
        // Codes and aliases of one group cross: the alias of CD2 is the code AB1.
        for (const auto &[gruppo, codice, alias] : {std::tuple{"A", "AB1", "012"}, std::tuple{"A", "CD2", "AB1"},
                                                    std::tuple{"A", "EF3", ""}, std::tuple{"B", "AB1", "99"}})
            scrivi(u"KQ08_TABDIFETTI"_s,
                   {{u"KQ08_COD_DIF_KQ03"_s, QString::fromLatin1(gruppo) + QString::fromLatin1(codice)},
                    {u"KQ08_GrpDif"_s, QString::fromLatin1(gruppo)},
                    {u"KQ08_CodDif"_s, QString::fromLatin1(codice)},
                    {u"KQ08_ALIAS"_s, QString::fromLatin1(alias)}});
    }
};

// The large dialog offers the table's codes whatever the alias mode; what
// it leaves in the field is what Enter records the defect picked by.
TEST_P(DifettiCercaDbTest, TheLargeDialogLeavesWhatTheEntryReads)
{
    struct Caso {
        const char *nome;
        ModoCercaDifetto modo;
        const char *scelto;
        const char *campo;
        const char *registrato; // KQ08_CodDif the entry finds for the field
    };
    const Caso casi[] = {
        {"alias mode, a code with an alias", {false, true, true}, "AB1", "012M", "AB1"},
        {"alias mode by code, a code with an alias", {true, true, true}, "CD2", "AB1M", "CD2"},
        {"alias mode, a code without one", {false, true, true}, "EF3", "EF3M", ""},
        {"code mode", {false, true, false}, "AB1", "AB1M", "AB1"},
    };
    for (const Caso &c : casi) {
        ScriptedDialogs d;
        ScriptedPromptService prompt;
        d.scegli(QString::fromLatin1(c.scelto));
        prompt.typeIn(u"M"_s);
        const std::optional<QString> campo = cercaDifettoPerCampo(c.modo, u"A"_s, conn());
        ASSERT_EQ(campo, std::optional<QString>(QString::fromLatin1(c.campo))) << c.nome;
        // The dialog's query has no alias column even in alias mode, so the alias left in the
        // field has to come from a lookup over the connection after the choice.
        EXPECT_EQ(d.ricerche.value(0).second.pSelect.contains(u"KQ08_Alias"_s), false) << c.nome;
        const std::optional<VoceCodiceDifetto> v = dividiVoceDifetto(*campo);
        ASSERT_TRUE(v) << c.nome;
        // Picking CD2 in alias mode leaves "AB1M", which splits into code "AB1" and its size;
        // searched as an alias it leads back to CD2, whereas searched as a code it would give AB1.
        const EsitoCercaDifetto e = cercaDifetto(u"A"_s, v->codice, c.modo.alias, conn());
        ASSERT_TRUE(e.riuscita) << c.nome;
        // Finding no row is still a successful search: riuscita stays true and trovato is empty,
        // compared here as an empty text.
        EXPECT_EQ(e.trovato ? e.trovato->codDif : QString(), QString::fromLatin1(c.registrato)) << c.nome;
    }
}

TZ_INSTANTIATE_DB_TEST(DifettiCercaDbTest);

} // namespace
