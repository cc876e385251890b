#include "pieces/strumentiverifica.h"

#include "platform/ui/prompt.h"
#include "support/testdb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tz {
namespace {

using namespace Qt::StringLiterals;

TEST(StrumentiVerifica, ListsTheStationsWithADayInNumberOrder)
{
    test::ScratchFolder cartella;
    // No folder set, or a folder without the file: the header alone.
    EXPECT_EQ(righePezzeVerifica(), QStringList{u"zerirad     data                metri"_s});
    QDir(cartella.path()).mkdir(u"condivisa"_s);
    cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nVerifica=" + cartella.path().toUtf8() + "/condivisa/\r\n");
    EXPECT_EQ(righePezzeVerifica().size(), 1);
    cartella.write(u"condivisa/testzerirad.ini"_s, "[12]\r\ndata=3/4/2024\r\nmetri=100,5\r\n"
                                                 "[2]\r\ndata=15/03/2024\r\nmetri=99,75\r\n"
                                                 "[5]\r\nmetri=10\r\n"
                                                 "[7]\r\ndata=ieri\r\nmetri=1\r\n"
                                                 "[Sala]\r\ndata=01/01/2024\r\nmetri=3\r\n"
                                                 "[100]\r\ndata=01/01/2024\r\nmetri=3\r\n");
    EXPECT_EQ(righePezzeVerifica(), (QStringList{u"zerirad     data                metri"_s,
                                                 u"2           15/03/2024          99,75"_s,
                                                 u"7           ieri          1"_s,
                                                 u"12          03/04/2024          100,5"_s}));
}

// A file that is there and cannot be read is said, not shown as a list of
// stations that never recorded a check (here a folder in the file's place):
// the check-piece file, or zerirad.ini that names its folder.
TEST(StrumentiVerifica, AFileThatCannotBeReadIsSaid)
{
    const struct {
        const char *nome;
        const char *cartellaAlPosto; // made where the file should be
        bool conZerirad;             // zerirad.ini written, naming the folder
        const char *letto;           // the file the message names
    } casi[] = {
        {"check-piece file", "condivisa/testzerirad.ini", true, "condivisa/testzerirad.ini"},
        {"zerirad.ini", "zerirad.ini", false, "zerirad.ini"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        test::ScratchFolder cartella;
        ScriptedPromptService prompt;
        QDir(cartella.path()).mkpath(QString::fromLatin1(c.cartellaAlPosto));
        if (c.conZerirad)
            cartella.write(u"zerirad.ini"_s, "[Zerirad]\r\nVerifica=" + cartella.path().toUtf8() + "/condivisa/\r\n");
        EXPECT_EQ(righePezzeVerifica(), QStringList{u"zerirad     data                metri"_s});
        EXPECT_EQ(prompt.lastMessage(),
                  u"Pezze di verifica non lette: impossibile leggere "_s
                      + QDir::toNativeSeparators(cartella.path() + u'/' + QString::fromLatin1(c.letto)));
    }
}

} // namespace
} // namespace tz
