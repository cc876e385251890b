/*
 * Checks how a workstation is authorised by comparing the Ambiente/Auto value of the shared
 * TarnoZT.ini with the one in its own zerirad.ini. The tests write both files in a scratch folder,
 * queue the password in a scripted prompt service, call AutorizzaPostazione and read the files
 * back, so the values left behind are judged along with the answer. The last test goes through
 * mioMain instead and learns from a timer whether the main menu came up. The scratch folder is
 * created before the ini files are touched, and the prompt service before the check that may ask.
 */
#include "core/coreforms.h"
#include "core/coreschema.h"
#include "core/frmgest.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace tz {
namespace {

// ---- The workstation's authorisation ----------------------------------------

TEST(AutorizzaPostazione, AsksOnlyWhenTheValuesDiffer)
{
    const QString hash = HashPassword(QStringLiteral("Pw-1"));
    const QString hashChiaro = HashPassword(QStringLiteral("chiaro"));
    // What the two files hold afterwards: the shared password "chiaro" (an
    // older plain value) hashed in both.
    const QString migrata = QStringLiteral("<the hash of chiaro in both>");
    // condivisa and locale are written to the two files before the call. An engaged digitata
    // holding an empty QString is an empty answer to a question that is still asked; only
    // std::nullopt expects no question.
    struct Caso {
        QString condivisa, locale;
        std::optional<QString> digitata; // nullopt: no question expected
        bool autorizzata;
        QString localeDopo;
    };
    // Case counts in what is typed: "pw-1" against the hash of "Pw-1" is refused and leaves
    // "altro" in place. An empty shared value authorises whatever the workstation holds, and
    // "vecchio" stays there.
    const Caso casi[] = {
        {{}, {}, std::nullopt, true, {}},
        {hash, hash, std::nullopt, true, hash},
        {{}, QStringLiteral("vecchio"), std::nullopt, true, QStringLiteral("vecchio")},
        {hash, {}, QStringLiteral("Pw-1"), true, hash},
        {hash, QStringLiteral("altro"), QStringLiteral("pw-1"), false, QStringLiteral("altro")},
        {hash, {}, QString(), false, {}},
        // A clear copy left on a workstation from before the hashing.
        {hash, QStringLiteral("Pw-1"), std::nullopt, true, hash},
        // A shared password in clear: hashed at its first use, never copied
        // in clear.
        {QStringLiteral("chiaro"), {}, QStringLiteral("chiaro"), true, migrata},
        {QStringLiteral("chiaro"), QStringLiteral("chiaro"), std::nullopt, true, migrata},
        {QStringLiteral("chiaro"), hashChiaro, std::nullopt, true, migrata},
        {QStringLiteral("chiaro"), QStringLiteral("altro"), QStringLiteral("Chiaro"), false, QStringLiteral("altro")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.condivisa.left(12) + QStringLiteral(" / ") + c.locale.left(12)).toStdString());
        test::ScratchFolder folder;
        ScriviIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), c.condivisa);
        ScriviIni(pathZeriradIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), c.locale);
        ScriptedPromptService prompts;
        if (c.digitata)
            prompts.typeIn(*c.digitata);
        EXPECT_EQ(AutorizzaPostazione(), c.autorizzata);
        // The service records questions and messages in one list, so the questions are picked out
        // by their kind.
        const int domande = int(std::count_if(prompts.shown.begin(), prompts.shown.end(),
                                              [](const auto &s) { return s.kind == u"input"; }));
        EXPECT_EQ(domande, c.digitata ? 1 : 0);
        EXPECT_EQ(prompts.messages().contains(QStringLiteral("Postazione non autorizzata")), !c.autorizzata);
        const QString condivisaDopo = LeggiIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"));
        const QString localeDopo = LeggiIni(pathZeriradIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"));
        // migrata is only a marker, not a value the files could hold: these rows are judged by
        // verifying the stored hash against "chiaro" and by both files holding the same one.
        if (c.localeDopo == migrata) {
            EXPECT_TRUE(IsPasswordHash(condivisaDopo)) << condivisaDopo.toStdString();
            EXPECT_TRUE(VerificaHash(condivisaDopo, QStringLiteral("chiaro")));
            EXPECT_EQ(localeDopo, condivisaDopo);
            // The migrated station is not asked again.
            ScriptedPromptService ancora;
            EXPECT_TRUE(AutorizzaPostazione());
            EXPECT_TRUE(ancora.shown.isEmpty());
        } else {
            EXPECT_EQ(localeDopo, c.localeDopo);
            EXPECT_EQ(condivisaDopo, c.condivisa);
        }
        if (c.localeDopo == migrata)
            for (const QString &file : {pathTarnoIni(), pathZeriradIni()}) {
                // The raw bytes are searched rather than the key read, so the clear password would
                // be found wherever in the file it was left.
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
                EXPECT_FALSE(f.readAll().contains("chiaro")) << file.toStdString();
            }
    }
}

// A TarnoZT.ini that cannot be read is no shared file without a password:
// nobody is authorised, whatever the workstation's copy, and it is said so.
TEST(AutorizzaPostazione, ASharedFileThatCannotBeReadAuthorisesNobody)
{
    // Both copies matter: an empty shared value authorises a workstation with or without a copy,
    // so a failed read taken for an empty value would let both of these through.
    for (const QString &locale : {QString(), HashPassword(QStringLiteral("Pw-1"))}) {
        SCOPED_TRACE(locale.left(12).toStdString());
        test::ScratchFolder folder;
        ScriviIni(pathZeriradIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), locale);
        // A folder with the file's name makes the path exist while it cannot be opened as a file.
        ASSERT_TRUE(QDir().mkpath(pathTarnoIni()));
        ScriptedPromptService prompts;
        EXPECT_FALSE(AutorizzaPostazione());
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("TarnoZT.ini")))
            << prompts.lastMessage().toStdString();
        EXPECT_EQ(LeggiIni(pathZeriradIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto")), locale);
    }
}

// A zerirad.ini that cannot be read is no workstation without a copy: no
// password is asked (the copy it would get could not be written), and it
// is said so. Without a shared password there is nothing to compare.
TEST(AutorizzaPostazione, AWorkstationFileThatCannotBeReadIsSaid)
{
    const struct {
        QString condivisa;
        bool autorizzata;
    } casi[] = {{HashPassword(QStringLiteral("Pw-1")), false}, {QString(), true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.condivisa.left(12).toStdString());
        test::ScratchFolder folder;
        ScriviIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), c.condivisa);
        ASSERT_TRUE(QDir().mkpath(pathZeriradIni()));
        ScriptedPromptService prompts;
        // The right password is queued although no question is expected, so a question asked by
        // mistake shows up in the list of prompts rather than as a wrong answer.
        prompts.typeIn(QStringLiteral("Pw-1"));
        EXPECT_EQ(AutorizzaPostazione(), c.autorizzata);
        EXPECT_FALSE(
            std::any_of(prompts.shown.begin(), prompts.shown.end(), [](const auto &s) { return s.kind == u"input"; }));
        if (c.autorizzata) {
            EXPECT_TRUE(prompts.messages().isEmpty());
        } else {
            ASSERT_EQ(prompts.messages().size(), 1);
            EXPECT_TRUE(prompts.lastMessage().contains(QStringLiteral("zerirad.ini")))
                << prompts.lastMessage().toStdString();
        }
        EXPECT_EQ(LeggiIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto")), c.condivisa);
    }
}

TEST(AutorizzaPostazione, TwoWorkstationsMigratingAtOnceKeepOneHash)
{
    // The shared password is still in clear; while this workstation asks for
    // it, another one migrates it first.
    test::ScratchFolder folder;
    ScriviIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), QStringLiteral("chiaro"));
    const QString altra = HashPassword(QStringLiteral("chiaro"));
    {
        ScriptedPromptService prompts;
        prompts.typeIn(QStringLiteral("chiaro"));
        // The shared file changes while the question is on screen, that is after its clear value
        // was read and before anything is written back.
        prompts.whileShown = [&](const auto &) {
            ScriviIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), altra);
        };
        EXPECT_TRUE(AutorizzaPostazione());
    }
    // The hash that arrived first must stay and be the one copied here. Another one written over
    // it would leave the other workstation with a copy that no longer matches.
    EXPECT_EQ(LeggiIni(pathTarnoIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto")), altra);
    EXPECT_EQ(LeggiIni(pathZeriradIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto")), altra);
    ScriptedPromptService ancora;
    EXPECT_TRUE(AutorizzaPostazione());
    EXPECT_TRUE(ancora.shown.isEmpty());
}

TEST(AutorizzaPostazione, GestStartsTheMainMenuOnlyWhenAuthorised)
{
    test::ScratchFolder folder;
    registerShellForms();
    const QByteArray ini = "[DataBase]\r\nConnessione=Driver=QSQLITE;Database=x.db\r\n[Ambiente]\r\nDitta=3\r\n";
    folder.write(QStringLiteral("TarnoZT.ini"), ini);
    folder.write(QStringLiteral("x.db"), {}); // an empty SQLite database, then its structure
    registerCoreArea();
    QStringList errors;
    ASSERT_TRUE(SchemaRegistry::instance().ensure(
        QStringLiteral("Driver=QSQLITE;Database=") + folder.file(QStringLiteral("x.db")), {}, &errors))
        << errors.join(u'\n').toStdString();
    ASSERT_TRUE(ImpostaPasswordPostazione(QStringLiteral("Pw-1")));
    // The workstation's copy is emptied after the shared password is set, so that mioMain has to
    // ask.
    ScriviIni(pathZeriradIni(), QStringLiteral("Ambiente"), QStringLiteral("Auto"), QString());
    globals() = Globals();

    ScriptedPromptService prompts;
    prompts.typeIn(QStringLiteral("sbagliata"));
    bool menuAperto = false;
    // Runs from the event loop that mioMain turns while the menu is open. Triggering the exit
    // entry is what lets the second mioMain call return.
    auto chiudiMenu = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<frmGest *>(w); g && g->isVisible()) {
                menuAperto = true;
                g->voce(QStringLiteral("mFile_Esci"))->trigger();
            }
    };
    QTimer::singleShot(50, chiudiMenu);
    EXPECT_EQ(mioMain(QStringLiteral("/gest")), 0);
    EXPECT_FALSE(menuAperto);
    EXPECT_EQ(prompts.lastMessage(), QStringLiteral("Postazione non autorizzata"));

    prompts.typeIn(QStringLiteral("Pw-1"));
    QTimer::singleShot(50, chiudiMenu);
    EXPECT_EQ(mioMain(QStringLiteral("/GEST")), 0);
    EXPECT_TRUE(menuAperto);
    globals() = Globals();
    // Lets go of x.db while the scratch folder that holds it still exists.
    Database::closeThreadConnections();
}

} // namespace
} // namespace tz
