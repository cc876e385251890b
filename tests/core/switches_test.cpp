/*
 * Checks how the command line picks what the program starts: resolveSwitch turns one line of text
 * into a target name, a lifetime and an argument, and commandLineText builds that line from the
 * program's argument list. Both are called on text alone, so no database, settings file or window
 * is involved. A line that matches no switch falls back to frmAbout.
 */
#include "core/startup.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

using namespace tz;

TEST(Switches, CommandLineChoosesTheApplication)
{
    struct Case {
        const char *line;
        const char *target;
        Lifetime lifetime;
        const char *argument;
    };
    // "/GEST" begins "/GESTTARNO", so these rows together catch a comparison that stops at the
    // shorter switch. "/EXPORT" and "/IMPORT" share frmSowre, and only the argument tells them
    // apart.
    const Case cases[] = {
        {"/GEST", "frmGest", Lifetime::Modeless, ""},
        {"/gest", "frmGest", Lifetime::Modeless, ""},          // upper-cased before comparing
        {"/GEST extra", "frmAbout", Lifetime::ModalThenEnd, ""}, // whole-line equality only
        {"   /TARNO  ", "frmTarno", Lifetime::ModalThenEnd, ""}, // trimmed
        {"/GESTTARNO", "frmGestTarno", Lifetime::ModalThenEnd, ""},
        {"/EXPORT", "frmSowre", Lifetime::Modeless, "E"},
        {"/IMPORT", "frmSowre", Lifetime::Modeless, "I"},
        {"/DIFETTI", "FrmGestDife", Lifetime::ModalThenEnd, ""},
        {"/BASIC", "frmTarnoMini", Lifetime::ModalThenRunOn, ""},
        {"/ShowPz 2400012", "StampaMappaDaComando", Lifetime::Job, "2400012"},
        {"/ShowPz", "StampaMappaDaComando", Lifetime::Job, ""},
        {"/SHOWPZ 2400012", "frmAbout", Lifetime::ModalThenEnd, ""},  // prefixes compare as typed
        {"/PrintEtic 123", "StampaEtichettaDaComando", Lifetime::Job, "123"},
        {"/PrintCarte 77", "StampaCarteDaComando", Lifetime::Job, "77"},
        {"", "frmAbout", Lifetime::ModalThenEnd, ""},
        {"/NOTHING", "frmAbout", Lifetime::ModalThenEnd, ""},
    };
    for (const Case &c : cases) {
        const Launch l = resolveSwitch(QString::fromLatin1(c.line));
        EXPECT_EQ(l.target, QString::fromLatin1(c.target)) << c.line;
        EXPECT_EQ(l.lifetime, c.lifetime) << c.line;
        EXPECT_EQ(l.argument, QString::fromLatin1(c.argument)) << c.line;
    }
    EXPECT_EQ(resolveSwitch(QStringLiteral("/RITOCCHI")).modoRitocchi, "Ritocchi");
    EXPECT_EQ(resolveSwitch(QStringLiteral("/lavorazioni")).modoRitocchi, "Lavorazioni");
}

TEST(Switches, CommandLineTextJoinsTheArguments)
{
    EXPECT_EQ(commandLineText({QStringLiteral("tarnozt"), QStringLiteral("/ShowPz"), QStringLiteral("2400012")}),
              "/ShowPz 2400012");
    // With the program name alone the text is empty, which the table above sends to frmAbout.
    EXPECT_EQ(commandLineText({QStringLiteral("tarnozt")}), "");
}
