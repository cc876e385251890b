#include "core/dialoghiscriptati.h"
#include "platform/ui/prompt.h"
#include "station/difetti/cercadifetto.h"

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
        {"F12 large", {false, true, true}, DialogoRicerca::frmZTricercaGrande, u"KQ08_DESC_DIF"_s,
         u"KQ08_DESC_DIF"_s, u"Codice"_s, false},
        {"Shift+F12 large", {true, true, false}, DialogoRicerca::frmZTricercaGrande, u"KQ08_CodDif"_s,
         u"KQ08_CodDif"_s, u"CODICE"_s, false},
    };
    for (const Caso &c : casi) {
        ScriptedDialogs d;
        ScriptedPromptService prompt;
        d.scegli(u"012"_s);
        prompt.typeIn(u" M "_s);
        EXPECT_EQ(cercaDifettoPerCampo(c.modo, u"A"_s), std::optional<QString>(u"012M"_s)) << c.nome;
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
    EXPECT_EQ(cercaDifettoPerCampo({}, u"A"_s), std::nullopt);
    EXPECT_TRUE(prompt.shown.isEmpty());
    // The size question cancelled: the code alone.
    d.scegli(u"012"_s);
    EXPECT_EQ(cercaDifettoPerCampo({}, u"A"_s), std::optional<QString>(u"012"_s));
}

} // namespace
