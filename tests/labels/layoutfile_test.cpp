/*
 * Checks the reading of QzMagaEtic.ini from the bottom up: raw values, numbers taken from text,
 * key names, lines cut by columns, and the layout section that joins them. Raw values must equal
 * those of LeggiIni and ProfileFile::read on the same file. Tests that go through
 * LayoutFile::program() or righeCartellini need a ScratchFolder made first, as that is where the
 * file is then looked for. Two tests take away the file's rights and, when run as the superuser,
 * change the effective user of the whole process, so they change it back before any assertion that
 * could end the test.
 */
#include "core/settings.h"
#include "labels/labelengine.h"
#include "labels/labelentries.h"
#include "labels/layoutfile.h"
#include "labels/printerobject.h"
#include "platform/canvas/canvas.h"
#include "platform/ui/prompt.h"
#include "quality/norme_scelte.h"
#include "quality/sceltedialogo.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tz::labels {
namespace {

using namespace Qt::StringLiterals;

// Every awkward case of the settings-file rules in one file.
QByteArray layoutFixture()
{
    // Line ends are mixed on purpose, CR LF and LF alone; both have to end a line.
    QByteArray f;
    // The byte order mark stands before the first bracket, and the section must still be found as
    // "Generale".
    f += "\xEF\xBB\xBF[Generale]\r\n";
    f += "Numero=3\r\n";
    f += "Orphan=before\n";
    f += "[ETICHETTA1]\n";
    // Blanks around the key and around the value are dropped. The quotes on the next line are what
    // keeps the blanks inside them.
    f += "  Nome  =  Base  \r\n";
    f += "Quoted=\"  spazi  \"\r\n";
    // Just one pair of quotes comes off, so ""x"" reads as "x" with its inner quotes. The lone
    // quote on the next line has no partner and stays.
    f += "TwoQuotes=\"\"x\"\"\r\n";
    f += "OneQuote=\"abc\r\n";
    f += "Dup=1\r\n";
    // Keys differing in case are the same key and the first one wins, so Dup reads 1.
    f += "dup=2\r\n";
    f += ";Commento=x\r\n";
    // Bytes of code page 1252: E9 is é and 80 is the euro sign, which Latin-1 would not give. In
    // C++ a hex escape swallows all hex digits after it, so do not put a digit or a letter from a
    // to f right behind one.
    f += "Cp=Caf\xE9 \x80\r\n";
    // 300 characters go in and 255 come out.
    f += "Long=" + QByteArray(300, 'a') + "\r\n";
    // The key ends at the first equals sign; the second belongs to the value.
    f += "Eq=a=b\r\n";
    f += "Empty=\r\n";
    f += "Tab=\tvalore\t\r\n";
    f += "senza uguale\r\n";
    // The same section again in another case. Its keys join the earlier ones: Late is found, while
    // Dup=3 loses to the 1 read before.
    f += "[etichetta1]\n";
    f += "Dup=3\n";
    f += "Late=4\n";
    // What follows the closing bracket is ignored.
    f += "[Etichetta2] resto\r\n";
    f += "Nome=Due\r\n";
    // A header without a name ends Etichetta2, and a key under it cannot be reached by asking for
    // an empty section name.
    f += "[]\r\n";
    f += "Lost=1\r\n";
    f += "[Etichetta3]\r\n";
    f += "Nome=Tre";  // no line end at the end of the file
    return f;
}

// An absent key and an empty one both have QString() as expected value, since Qt compares null and
// empty strings as equal. hasSection and exists, checked after the loop, are what tells an absent
// section apart.
struct LayoutIniCase {
    const char *section;
    const char *key;
    QString expected;
};

TEST(LayoutFile, ValuesEqualLeggiIniOnEveryAwkwardCase)
{
    test::ScratchFolder folder;
    folder.write(u"QzMagaEtic.ini"_s, layoutFixture());
    LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
    ASSERT_TRUE(file.refresh());
    const std::vector<LayoutIniCase> cases = {
        {"Generale", "Numero", u"3"_s},
        {"generale", "NUMERO", u"3"_s},
        {"Generale", "Orphan", u"before"_s},
        {"Etichetta1", "Nome", u"Base"_s},
        {" Etichetta1 ", " nome ", u"Base"_s},
        {"Etichetta1", "Quoted", u"  spazi  "_s},
        {"Etichetta1", "TwoQuotes", u"\"x\""_s},
        {"Etichetta1", "OneQuote", u"\"abc"_s},
        {"Etichetta1", "Dup", u"1"_s},
        {"Etichetta1", "Late", u"4"_s},
        {"Etichetta1", ";Commento", QString()},
        {"Etichetta1", "Commento", QString()},
        {"Etichetta1", "Cp", u"Caf\u00e9 \u20ac"_s},
        {"Etichetta1", "Long", QString(255, u'a')},
        {"Etichetta1", "Eq", u"a=b"_s},
        {"Etichetta1", "Empty", QString()},
        {"Etichetta1", "Tab", u"valore"_s},
        {"Etichetta1", "senza uguale", QString()},
        {"Etichetta2", "Nome", u"Due"_s},
        {"Etichetta3", "Nome", u"Tre"_s},
        {"", "Lost", QString()},
        {"Etichetta4", "Nome", QString()},
        {"Etichetta1", "Manca", QString()},
        {"Etichetta1", "", QString()},
    };
    for (const LayoutIniCase &c : cases) {
        const QString s = QString::fromLatin1(c.section), k = QString::fromLatin1(c.key);
        SCOPED_TRACE(c.section + std::string(" / ") + c.key);
        EXPECT_EQ(file.value(s, k), c.expected);
        // LeggiIni is given the bare name and finds the file through the scratch folder, while the
        // other two readers get the full path.
        EXPECT_EQ(LeggiIni(u"QzMagaEtic.ini"_s, s, k), c.expected);
        EXPECT_EQ(ProfileFile::read(folder.file(u"QzMagaEtic.ini"_s), s, k), c.expected);
    }
    EXPECT_TRUE(file.hasSection(u"etichetta2"_s));
    EXPECT_FALSE(file.hasSection(u"Etichetta4"_s));
    EXPECT_TRUE(file.layout(3).exists());
    EXPECT_FALSE(file.layout(4).exists());
}

TEST(LayoutFile, ParsesAgainOnlyWhenSizeOrTimeChanged)
{
    test::ScratchFolder folder;
    const QString path = folder.file(u"QzMagaEtic.ini"_s);
    LayoutFile file(path);
    // A missing file reads empty, and stays parsed while it is missing.
    EXPECT_TRUE(file.refresh());
    // The first call returned true although there was nothing to read, because nothing had been
    // parsed yet; this one finds no change.
    EXPECT_FALSE(file.refresh());
    EXPECT_EQ(file.value(u"Etichetta0"_s, u"Nome"_s), QString());

    folder.write(u"QzMagaEtic.ini"_s, "[Etichetta0]\r\nNome=Primo\r\n");
    EXPECT_TRUE(file.refresh());
    EXPECT_EQ(file.value(u"Etichetta0"_s, u"Nome"_s), u"Primo"_s);
    // The count is kept as a base, so that the check further down does not depend on how many
    // parses came before.
    const int parsed = file.parseCount();
    EXPECT_FALSE(file.refresh());
    EXPECT_FALSE(file.refresh());
    EXPECT_EQ(file.parseCount(), parsed);

    // Another size.
    folder.write(u"QzMagaEtic.ini"_s, "[Etichetta0]\r\nNome=Secondo\r\n");
    // "Secondo" is two bytes longer than "Primo", so the change shows even if both writes carry
    // the same time.
    EXPECT_TRUE(file.refresh());
    EXPECT_EQ(file.value(u"Etichetta0"_s, u"Nome"_s), u"Secondo"_s);

    // The same size, another modification time.
    folder.write(u"QzMagaEtic.ini"_s, "[Etichetta0]\r\nNome=Terzo!!\r\n");
    {
        // "Terzo!!" is padded to the seven letters of "Secondo", so the size gives nothing away.
        // The time is set an hour ahead because two quick writes may get the same stamp.
        // setFileTime needs an open file, and ReadWrite opens it without emptying it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(file.refresh());
    EXPECT_EQ(file.value(u"Etichetta0"_s, u"Nome"_s), u"Terzo!!"_s);
    // Two changes, two parses: the refreshes in between that returned false did not read the file.
    EXPECT_EQ(file.parseCount(), parsed + 2);

    // Gone again.
    ASSERT_TRUE(QFile::remove(path));
    // Disappearing counts as a change too, and the old values must not linger.
    EXPECT_TRUE(file.refresh());
    EXPECT_EQ(file.value(u"Etichetta0"_s, u"Nome"_s), QString());
}

// A file that is there but cannot be read (held by another program, no
// rights): its layouts are not "absent", and once it can be read again it
// is read, though its size and time are what they were.
TEST(LayoutFile, AFileThatCannotBeReadIsToldAndReadAgainOnceItCan)
{
    test::ScratchFolder folder;
    folder.write(u"QzMagaEtic.ini"_s, "[Etichetta3]\r\nNome=Tre\r\nCampoP_YY00=100\r\n");
    const QString path = folder.file(u"QzMagaEtic.ini"_s);
    const auto leggibile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // The other user must be able to pass through the folder. Otherwise the folder would be what
    // stops the read, and not the file's own rights.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), leggibile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::Permissions()));
    // The superuser reads whatever the rights say: the read is made as
    // nobody, as a workstation's user would be.
    const uid_t utente = geteuid();
    // The switch is tried for the superuser alone; an ordinary user is already stopped by the
    // rights.
    if (utente == 0 && seteuid(65534) != 0)
        GTEST_SKIP() << "no other user to read as";
    // Made after the switch, so that its first read already happens without rights.
    LayoutFile file(path);
    file.refresh();
    // Kept now, because the refresh at the end of the test clears it.
    const QString errore = file.erroreLettura();
    EXPECT_FALSE(file.value(u"Etichetta3"_s, u"Nome"_s) == u"Tre"_s);
    ScriptedPromptService prompts;
    draw::RecordingCanvas canvas;
    PrinterObject p(canvas);
    const EsitoEtichetta esito = mini::PrintEtichetta2(3, 0, 0, datiEtichettaSemplificata({{0, u"zero"_s}}), p, &file);
    // Goes back before the first fatal assertion: one that failed earlier would leave the test at
    // once, and the tests after it would run as the other user.
    if (utente == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(esito, EsitoEtichetta::DatiIlleggibili);
    EXPECT_FALSE(p.ended());
    // Fatal, since front() below must not be called on an empty list.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().startsWith(u"QzMagaEtic.ini non letto ("_s))
        << prompts.messages().front().toStdString();

    ASSERT_TRUE(QFile::setPermissions(path, leggibile));
    file.refresh();
    EXPECT_EQ(file.erroreLettura(), QString());
    EXPECT_EQ(file.value(u"Etichetta3"_s, u"Nome"_s), u"Tre"_s);
}

TEST(LayoutFile, TheProgramFileFollowsTheProgramFolder)
{
    test::ScratchFolder folder;
    // Written in lower case: the program file is found whatever the case of its name.
    folder.write(u"qzmagaetic.ini"_s, "[Etichetta0]\r\nNome=Minuscolo\r\n");
    EXPECT_EQ(LayoutFile::program().layout(0).text(u"Nome"_s), u"Minuscolo"_s);
    // No refresh is called here, yet the value was there: program() sees to it. The unchanged
    // count below shows that a second use does not parse again.
    const int parsed = LayoutFile::program().parseCount();
    EXPECT_EQ(LayoutFile::program().layout(0).text(u"Nome"_s), u"Minuscolo"_s);
    EXPECT_EQ(LayoutFile::program().parseCount(), parsed);
    // The newer scratch folder becomes the program folder. It is empty, so the name from the first
    // one must be gone.
    test::ScratchFolder other;
    EXPECT_EQ(LayoutFile::program().layout(0).text(u"Nome"_s), QString());
}

TEST(LayoutFile, LabelLayoutListForTheNormEditor)
{
    test::ScratchFolder folder;
    // With no file at all the list is simply empty.
    EXPECT_TRUE(righeCartellini().isEmpty());
    folder.write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta0]\r\nNome=Base\r\n"
                                      "[Etichetta2]\r\nNome=  \r\n[Etichetta3]\r\nNome=Grande\r\n[Etichetta4]\r\nNome=Oltre\r\n");
    // Numero is the last number listed, counting from 0. With 3, Etichetta4 stays out, Etichetta1
    // does not exist and Etichetta2 has a blank name, which leaves 000 and 003.
    EXPECT_EQ(righeCartellini(), (QStringList{u"000 - Base"_s, u"003 - Grande"_s}));

    // Comes before the dialog is built, which then has to show the same rows as righeCartellini.
    registerLabelsArea();
    FrmSceltaNorme d(FrmSceltaNorme::Tipo::Cartellino, u"Scelta cartellino"_s);
    ASSERT_EQ(d.lstDati->count(), 2);
    EXPECT_EQ(d.lstDati->item(1)->text(), u"003 - Grande"_s);

    // Past 999 the last three digits, which the choice hands back.
    folder.write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=1012\r\n[Etichetta1012]\r\nNome=Largo\r\n");
    EXPECT_EQ(righeCartellini(), QStringList{u"012 - Largo"_s});
    // The number is read back from the row's text, so 1012, shown as "012", comes back as 12.
    // value(0) gives an empty string if the list is empty, where an index would fail.
    EXPECT_EQ(numeroRigaScelta(righeCartellini().value(0)), 12);
}

// The layout choice of a QzMagaEtic.ini that is there but cannot be read
// says so: an empty list would pass for a file without layouts.
TEST(LayoutFile, TheLayoutChoiceTellsAFileThatCannotBeRead)
{
    test::ScratchFolder folder;
    folder.write(u"QzMagaEtic.ini"_s, "[Generale]\r\nNumero=3\r\n[Etichetta3]\r\nNome=Tre\r\n");
    const QString path = folder.file(u"QzMagaEtic.ini"_s);
    const auto leggibile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), leggibile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::Permissions()));
    registerLabelsArea();
    const uid_t utente = geteuid();
    if (utente == 0 && seteuid(65534) != 0)
        GTEST_SKIP() << "no other user to read as";
    ScriptedPromptService prompts;
    // Starts at -1 so that the 0 expected below can only come from the dialog's own count.
    int righe = -1;
    {
        // The inner block ends the dialog's life while the file is still unreadable and before the
        // user is changed back.
        FrmSceltaNorme d(FrmSceltaNorme::Tipo::Cartellino, u"Scelta cartellino"_s);
        righe = d.lstDati->count();
    }
    if (utente == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
    // The rights return before the results are checked, so a failed check does not leave the file
    // locked.
    ASSERT_TRUE(QFile::setPermissions(path, leggibile));
    EXPECT_EQ(righe, 0);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().startsWith(u"QzMagaEtic.ini non letto ("_s))
        << prompts.messages().front().toStdString();
    // The ending tells the layout choice's message from the label's, which begins the same way.
    EXPECT_TRUE(prompts.messages().front().endsWith(u"): nessun cartellino da scegliere"_s))
        << prompts.messages().front().toStdString();
    // Readable again, the layouts are listed and nothing is said.
    FrmSceltaNorme d(FrmSceltaNorme::Tipo::Cartellino, u"Scelta cartellino"_s);
    EXPECT_EQ(d.lstDati->count(), 1);
    // Still the one message from before: the second dialog added none.
    EXPECT_EQ(prompts.messages().size(), 1);
}

// A folder standing where the file belongs (a share mounted in its place)
// is a file that cannot be read, not one without layouts: the label and the
// layout choice say so, and once the file is back it is read.
TEST(LayoutFile, AFolderInPlaceOfTheFileIsToldAsUnread)
{
    test::ScratchFolder folder;
    // Needs no change of rights or of user, so it runs the same for the superuser and for anyone
    // else.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"QzMagaEtic.ini"_s));
    LayoutFile file(folder.file(u"QzMagaEtic.ini"_s));
    file.refresh();
    EXPECT_FALSE(file.erroreLettura().isEmpty());
    ScriptedPromptService prompts;
    draw::RecordingCanvas canvas;
    PrinterObject p(canvas);
    EXPECT_EQ(mini::PrintEtichetta2(3, 0, 0, datiEtichettaSemplificata({{0, u"zero"_s}}), p, &file),
              EsitoEtichetta::DatiIlleggibili);
    EXPECT_FALSE(p.ended());
    // Given a place for the error, righeCartellini hands the text back and does not prompt. That
    // is why the count below is still one, the label's own message.
    QString errore;
    EXPECT_TRUE(righeCartellini(&errore).isEmpty());
    EXPECT_TRUE(errore.startsWith(u"QzMagaEtic.ini non letto ("_s)) << errore.toStdString();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().startsWith(u"QzMagaEtic.ini non letto ("_s))
        << prompts.messages().front().toStdString();

    // The folder has to go first, since a file cannot be written under a name it still holds.
    ASSERT_TRUE(QDir(folder.path()).rmdir(u"QzMagaEtic.ini"_s));
    folder.write(u"QzMagaEtic.ini"_s, "[Etichetta3]\r\nNome=Tre\r\n");
    file.refresh();
    EXPECT_EQ(file.erroreLettura(), QString());
    EXPECT_EQ(file.value(u"Etichetta3"_s, u"Nome"_s), u"Tre"_s);
}

struct LayoutValCase {
    QString text;
    double expected;
};

// The number is read from the start of the text up to the first character that does not fit, and
// text without a number gives 0 rather than an error.
TEST(LayoutVal, ReadsTheNumberAtTheStart)
{
    // Blanks, tabs and line feeds are skipped even between digits, so "1 000" is 1000 and "- 1 2x"
    // is -12, but a carriage return ends the number. So does a comma: "1500,5" is 1500. D serves
    // as an exponent letter like E, and an exponent without digits is dropped. &H and &O read
    // hexadecimal and octal; "&O19" stops at the 9 and gives 1.
    const std::vector<LayoutValCase> cases = {
        {u""_s, 0},          {u"abc"_s, 0},        {u"12ab"_s, 12},      {u"  12"_s, 12},
        {u"1 000"_s, 1000},  {u"1\t2\n3"_s, 123},  {u"1500,5"_s, 1500},  {u"1500.5"_s, 1500.5},
        {u"-3.25"_s, -3.25}, {u"+7"_s, 7},         {u"- 5"_s, -5},       {u".5"_s, 0.5},
        {u"."_s, 0},         {u"1.2.3"_s, 1.2},    {u"1e3"_s, 1000},     {u"1E+2x"_s, 100},
        {u"2.5e-1"_s, 0.25}, {u"1D3"_s, 1000},     {u"1e"_s, 1},         {u"1e-"_s, 1},
        {u"1 e 2"_s, 100},   {u"&H1F"_s, 31},      {u"&hff"_s, 255},     {u"&O17"_s, 15},
        {u"&O19"_s, 1},      {u"&H"_s, 0},         {u"&Z1"_s, 0},        {u" &H10"_s, 16},
        {u"--5"_s, 0},       {u"e5"_s, 0},         {u"12\r3"_s, 12},     {u"0012"_s, 12},
        {u"-0"_s, 0},        {u"- 1 2x"_s, -12},   {u"12."_s, 12},       {u"12d"_s, 12},
        {u"999999999999999"_s, 999999999999999.0}, {u"9007199254740993"_s, 9007199254740992.0},
        {u"12345678901234567890"_s, 12345678901234567890.0}, {u"000000000000001.5"_s, 1.5},
    };
    for (const LayoutValCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Compared exactly, not within a tolerance. 9007199254740993 is one more than 2 to the
        // 53rd, which a double cannot hold, so 9007199254740992 is the right answer.
        EXPECT_EQ(val(c.text), c.expected);
    }
}

// No value means that the number does not fit in 32 bits.
struct LayoutLongCase {
    double value;
    std::optional<qint32> expected;
};

TEST(LayoutVal, WholeNumbersRoundHalvesToEven)
{
    // A half goes to the even neighbour: 1500.5 down to 1500, 1501.5 up to 1502. The range is
    // judged after rounding, so 2147483647.4 still fits while 2147483648 does not.
    const std::vector<LayoutLongCase> cases = {
        {1500.5, 1500},       {1501.5, 1502},       {2.5, 2},           {3.5, 4},
        {-2.5, -2},           {-3.5, -4},           {0.49999, 0},       {0.50001, 1},
        {-0.5, 0},            {2147483647.4, 2147483647},               {-2147483648.0, -2147483648},
        {2147483648.0, std::nullopt},               {1e10, std::nullopt}, {INFINITY, std::nullopt},
    };
    for (const LayoutLongCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toLong(c.value), c.expected);
    }
    EXPECT_EQ(valLong(u"1500.5"_s), 1500);
    // valLong has no way to say "does not fit", so 9e12 becomes 0.
    EXPECT_EQ(valLong(u"9e12"_s), 0);
}

struct LayoutKeyCase {
    QString got;
    QString expected;
};

// Numbered and field keys have at least two digits, and a third is kept: 5 gives CampoP_XX05, 105
// gives CampoP_XX105. Repeat keys are not padded, so for field 5 the repeat count stands under
// RipNCampo5. A layout written with the other form is not found.
TEST(LayoutKeys, NamesOfNumberedKeys)
{
    const std::vector<LayoutKeyCase> cases = {
        {numberedKey(u"Label"_s, 1), u"Label01"_s},
        {numberedKey(u"Label"_s, 51), u"Label51"_s},
        {numberedKey(u"BoxLn"_s, 11), u"BoxLn11"_s},
        {numberedKey(u"TxLbl"_s, 3), u"TxLbl03"_s},
        {fieldKey(u"CampoP_XX"_s, 5), u"CampoP_XX05"_s},
        {fieldKey(u"CampoP_XX"_s, 0), u"CampoP_XX00"_s},
        {fieldKey(u"CampoP_YY"_s, 99), u"CampoP_YY99"_s},
        {fieldKey(u"CampoP_XX"_s, 105), u"CampoP_XX105"_s},
        {fieldKey(u"DimFontCm"_s, 100), u"DimFontCm100"_s},
        {repeatKey(u"RipNCampo"_s, 5), u"RipNCampo5"_s},
        {repeatKey(u"RipDCampo"_s, 105), u"RipDCampo105"_s},
        {layoutSectionName(11), u"Etichetta11"_s},
        {layoutSectionName(0), u"Etichetta0"_s},
        {layoutSectionName(-2), u"Etichetta-2"_s},
        {linguaSuffix(Lingua::Italiano), QString()},
        {linguaSuffix(Lingua::Inglese), u"i"_s},
        {linguaSuffix(Lingua::Francese), u"f"_s},
        {linguaSuffix(Lingua::Tedesco), u"t"_s},
    };
    for (const LayoutKeyCase &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// x is a whole number while size and y keep their decimals, so the same fraction can round in one
// and stay in the other.
struct LayoutCaptionCase {
    QString line;
    double size;
    bool bold;
    qint32 x;
    double y;
    QString text;
};

TEST(LayoutColumns, CaptionLinesAreCutByColumns)
{
    // The size takes two characters, the bold mark the third, x the next five, then y, and the
    // text starts at the sixteenth. Just a capital B makes it bold. x rounds halves to even, 100.5
    // to 100 and 101.5 to 102, and y stops at a comma, so "200,5" is 200. Parts that are not
    // numbers give 0, and the text is trimmed and held to 200 characters.
    const std::vector<LayoutCaptionCase> cases = {
        {u"10B  500  1200 Titolo del cartellino  "_s, 10, true, 500, 1200, u"Titolo del cartellino"_s},
        // One blank in front: every part read one character off.
        {u" 10B  500  1200 Titolo"_s, 1, false, 0, 120, u"Titolo"_s},
        {u"08N01000 00300 Testo"_s, 8, false, 1000, 300, u"Testo"_s},
        {u"12b100.5 200.5 x"_s, 12, false, 100, 200.5, u"x"_s},
        {u"12B101.5 200,5 x"_s, 12, true, 102, 200, u"x"_s},
        {u"xxBabcde fghij "_s, 0, true, 0, 0, QString()},
        {QString(), 0, false, 0, 0, QString()},
        {u"10B  500  1200 "_s + QString(250, u'z'), 10, true, 500, 1200, QString(200, u'z')},
    };
    for (const LayoutCaptionCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CaptionLine got = parseCaptionLine(c.line);
        EXPECT_DOUBLE_EQ(got.size, c.size);
        EXPECT_EQ(got.bold, c.bold);
        EXPECT_EQ(got.x, c.x);
        EXPECT_DOUBLE_EQ(got.y, c.y);
        EXPECT_EQ(got.text, c.text);
    }
}

// As with captions, x1 alone is whole; the other coordinates and the width keep their decimals.
struct LayoutBoxCase {
    QString line;
    double width;
    qint32 x1;
    double y1, x2, y2;
};

TEST(LayoutColumns, BoxLinesAreCutByColumnsAfterTrimming)
{
    // Unlike a caption, a box line loses its leading blanks first, so the second case equals the
    // first. After the width, the numbers in these lines sit in fields of five characters starting
    // at the 4th, 10th, 16th and 22nd. In the third case 100.5 becomes 100 for x1 while 200.5
    // stays as it is. Parts missing at the end read 0.
    const std::vector<LayoutBoxCase> cases = {
        {u"02  0100  0200  3000  1500"_s, 2, 100, 200, 3000, 1500},
        {u"   02  0100  0200  3000  1500  "_s, 2, 100, 200, 3000, 1500},
        {u"1  100.5 200.5 300.5 400.5"_s, 1, 100, 200.5, 300.5, 400.5},
        {u"10  0000  0000  3000  1500"_s, 10, 0, 0, 3000, 1500},
        {u"02  0100"_s, 2, 100, 0, 0, 0},
        {QString(), 0, 0, 0, 0, 0},
    };
    for (const LayoutBoxCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const BoxLine got = parseBoxLine(c.line);
        EXPECT_DOUBLE_EQ(got.width, c.width);
        EXPECT_EQ(got.x1, c.x1);
        EXPECT_DOUBLE_EQ(got.y1, c.y1);
        EXPECT_DOUBLE_EQ(got.x2, c.x2);
        EXPECT_DOUBLE_EQ(got.y2, c.y2);
    }
}

TEST(LayoutSection, LanguageFallbackSwitchesAndFieldKeys)
{
    test::ScratchFolder folder;
    // Blanks that matter are written inside quotes, as they would otherwise be trimmed away on
    // reading. Some fields appear twice, with a padded and an unpadded number, to show which form
    // is read.
    folder.write(u"QzMagaEtic.ini"_s,
                 "[Etichetta2]\r\n"
                 "Label05=10B  500  1200 Italiano\r\n"
                 "Label05f=10B  500  1200 Francais\r\n"
                 "Label05t=\"   \"\r\n"
                 "BoxLn03=02  0100  0200  3000  1500\r\n"
                 "StampaDif=si\r\n"
                 "MappaDif=SI\r\n"
                 "DescDif=SI+\r\n"
                 "POrient=\" O \"\r\n"
                 "Mappa=\" MAPPA\"\r\n"
                 "CampoP_XX05=1500,5\r\n"
                 "CampoP_XX5=9\r\n"
                 "CampoP_XX105=1500.5\r\n"
                 "RipNCampo5=3\r\n"
                 "RipNCampo05=9\r\n"
                 "CampoPers07=Peso\r\n"
                 "CampoPers07i=  \r\n");
    const LayoutFile &file = LayoutFile::program();
    const LayoutSection l = file.layout(2);
    ASSERT_TRUE(l.exists());

    EXPECT_EQ(l.captionLineText(5, Lingua::Italiano), u"10B  500  1200 Italiano"_s);
    EXPECT_EQ(l.captionLineText(5, Lingua::Francese), u"10B  500  1200 Francais"_s);
    EXPECT_EQ(l.captionLineText(5, Lingua::Tedesco), u"10B  500  1200 Italiano"_s); // blank variant
    EXPECT_EQ(l.captionLineText(5, Lingua::Inglese), u"10B  500  1200 Italiano"_s); // no variant
    EXPECT_EQ(l.caption(5, Lingua::Francese).text, u"Francais"_s);
    EXPECT_EQ(l.caption(5, Lingua::Italiano).x, 500);
    // The English variant is blank, so the plain key is used, by the same rule as for captions.
    EXPECT_EQ(l.languageText(u"CampoPers07"_s, Lingua::Inglese), u"Peso"_s);
    EXPECT_EQ(l.captionLineText(1, Lingua::Italiano), QString());

    const BoxLine box = l.box(3);
    EXPECT_EQ(box.x1, 100);
    EXPECT_DOUBLE_EQ(box.y2, 1500);
    // A box that the layout does not have reads as all zeros, not as an error.
    EXPECT_DOUBLE_EQ(l.box(4).width, 0);

    // is() compares the whole value and minds case: "si" is not "SI", and "SI+" does not pass for
    // "SI".
    EXPECT_FALSE(l.is(u"StampaDif"_s, u"SI"_s));
    EXPECT_TRUE(l.is(u"MappaDif"_s, u"SI"_s));
    EXPECT_FALSE(l.is(u"DescDif"_s, u"SI"_s));
    EXPECT_TRUE(l.is(u"DescDif"_s, u"SI+"_s));
    // The quotes kept the blanks around the O, so the plain comparison fails and the trimmed one
    // succeeds.
    EXPECT_FALSE(l.is(u"POrient"_s, u"O"_s));
    EXPECT_TRUE(l.isTrimmed(u"POrient"_s, u"O"_s));
    EXPECT_FALSE(l.is(u"Mappa"_s, u"MAPPA"_s));
    EXPECT_TRUE(l.is(u"Nessuno"_s, QString())); // a missing key reads empty

    // Reads CampoP_XX05, where the comma ends the number at 1500, and not the 9 under CampoP_XX5.
    EXPECT_DOUBLE_EQ(l.fieldNumber(u"CampoP_XX"_s, 5), 1500);
    EXPECT_DOUBLE_EQ(l.fieldNumber(u"CampoP_XX"_s, 105), 1500.5);
    // The same 1500.5 as a whole number: the half goes to the even 1500.
    EXPECT_EQ(l.whole(fieldKey(u"CampoP_XX"_s, 105)), 1500);
    // The other way round from field keys: the unpadded RipNCampo5 counts, and the 9 under
    // RipNCampo05 is passed over.
    EXPECT_DOUBLE_EQ(l.repeatNumber(u"RipNCampo"_s, 5), 3);
    EXPECT_DOUBLE_EQ(l.fieldNumber(u"CampoP_YY"_s, 5), 0);
    EXPECT_DOUBLE_EQ(l.number(u"StampaDif"_s), 0);
}

} // namespace
} // namespace tz::labels
