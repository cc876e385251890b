#include "platform/cp1252.h"
#include "platform/profilefile.h"
#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(Cp1252, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
}

TEST(Cp1252, CharactersOfTheCodePageAndReplacement)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("Difettosità"), QByteArray("Difettosit\xE0")},
        {QStringLiteral("€ 12"), QByteArray("\x80 12")},
        {QStringLiteral("“Š”…™"), QByteArray("\x93\x8A\x94\x85\x99")},
        {QStringLiteral("ÿ"), QByteArray("\xFF")},
        // Not in the code page: one "?" per character, a pair of surrogates too.
        {QStringLiteral("ĉ"), QByteArray("?")},
        {QString(QChar(0x80)), QByteArray("?")},
        {QStringLiteral("a😀b"), QByteArray("a?b")},
        {QString(QChar(0xD800)) + u'x', QByteArray("?x")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cp1252::encode(c.text), c.bytes) << c.text.toStdString();
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(cp1252::decode(c.bytes), c.text);
        }
    }
}

TEST(ProfileFileRead, ValuesAsTheProfileFormatGivesThem)
{
    const QByteArray file =
        "; comment=not a key\r\n"
        "orphan=before any section\r\n"
        "[Varie]\r\n"
        "NomeDitta =  Tintoria Rossi  \r\n"
        "Quoted=\"  padded  \"\r\n"
        "Twice=\"\"x\"\"\r\n"
        "Half=\"open\r\n"
        "Single='kept'\r\n"
        "Expr=a=b=c\r\n"
        "Empty=\r\n"
        "\tIndented\t=\tyes\t\r\n"
        "Dup=first\r\n"
        "Dup=second\r\n"
        "[ Ambiente ]\n"            // LF alone ends a line too
        "Ditta=12\n"
        "[Broken\n"                 // no "]": not a section, so still Ambiente
        "After=still ambiente\n"
        "[Other]\n"
        "NomeDitta=other\n"
        "[varie]\n"                 // a second block of the same section
        "Late=found\n"
        "Accent=\xE0\x80";          // last line without a line end

    struct Case {
        const char *section;
        const char *key;
        QString value;
    };
    const Case cases[] = {
        {"Varie", "NomeDitta", QStringLiteral("Tintoria Rossi")},
        {"VARIE", "nomeditta", QStringLiteral("Tintoria Rossi")},
        {" Varie ", " NomeDitta ", QStringLiteral("Tintoria Rossi")},
        {"Varie", "Quoted", QStringLiteral("  padded  ")},
        {"Varie", "Twice", QStringLiteral("\"x\"")},
        {"Varie", "Half", QStringLiteral("\"open")},
        {"Varie", "Single", QStringLiteral("'kept'")},
        {"Varie", "Expr", QStringLiteral("a=b=c")},
        {"Varie", "Empty", QString()},
        {"Varie", "Indented", QStringLiteral("yes")},
        {"Varie", "Dup", QStringLiteral("first")},
        {"Varie", "comment", QString()},
        {"Varie", "orphan", QString()},
        {"Varie", "Late", QStringLiteral("found")},
        {"Varie", "Accent", QStringLiteral("à€")},
        {"Ambiente", "Ditta", QStringLiteral("12")},
        {"Ambiente", "After", QStringLiteral("still ambiente")},
        {"Other", "NomeDitta", QStringLiteral("other")},
        {"Missing", "NomeDitta", QString()},
        {"Varie", "Missing", QString()},
        {"", "NomeDitta", QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProfileFile::readFrom(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  c.value)
            << c.section << " / " << c.key;
    }
}

TEST(ProfileFileRead, AByteOrderMarkInFrontIsSkippedAndKept)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        QByteArray file;
        const char *section;
        const char *key;
        const char *value;
    };
    const Case cases[] = {
        {bom + "[DataBase]\r\nConnessione=Driver=QSQLITE;Database=tz.db\r\n", "DataBase", "Connessione",
         "Driver=QSQLITE;Database=tz.db"},
        {bom + "  [DataBase]\nConnessione=x\n", "DataBase", "Connessione", "x"},
        {bom + "[A]\n" + bom + "[B]\nK=b\n", "A", "K", "b"}, // only in front of the file: no section B
        {bom, "DataBase", "Connessione", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProfileFile::readFrom(c.file, QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.value))
            << c.file.toStdString();

    // A rewrite leaves the mark where it was and adds none to a file without it.
    EXPECT_EQ(ProfileFile::writeTo(bom + "[DataBase]\r\nConnessione=x\r\n", QStringLiteral("DataBase"),
                                   QStringLiteral("Connessione"), QStringLiteral("y")),
              bom + "[DataBase]\r\nConnessione=y\r\n");
    EXPECT_EQ(ProfileFile::writeTo("[A]\r\n", QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("v")),
              QByteArray("[A]\r\nK=v\r\n"));
}

TEST(ProfileFileWrite, ChangesOnlyTheKeyLine)
{
    const QByteArray before =
        "; shared settings\n"
        "[Varie]\n"
        "NomeDitta=Rossi ; old name\n"
        "NoAna=N\n"
        "\n"
        "; next section\n"
        "[Ambiente]\n"
        "Ditta=12\n";

    struct Case {
        const char *section;
        const char *key;
        const char *value;
        QByteArray after;
    };
    const Case cases[] = {
        // An existing key keeps its place and its spelling; LF becomes CRLF.
        {"varie", "NOMEDITTA", "Bianchi",
         "; shared settings\r\n[Varie]\r\nNomeDitta=Bianchi\r\nNoAna=N\r\n\r\n"
         "; next section\r\n[Ambiente]\r\nDitta=12\r\n"},
        // A new key goes after the last key of its section.
        {"Varie", "Gestionale", "O",
         "; shared settings\r\n[Varie]\r\nNomeDitta=Rossi ; old name\r\nNoAna=N\r\nGestionale=O\r\n\r\n"
         "; next section\r\n[Ambiente]\r\nDitta=12\r\n"},
        // A new section goes at the end, after a blank line.
        {"DataBase", "Connessione", "Driver=QSQLITE;Database=x.db",
         "; shared settings\r\n[Varie]\r\nNomeDitta=Rossi ; old name\r\nNoAna=N\r\n\r\n"
         "; next section\r\n[Ambiente]\r\nDitta=12\r\n\r\n"
         "[DataBase]\r\nConnessione=Driver=QSQLITE;Database=x.db\r\n"},
    };
    for (const Case &c : cases) {
        auto after = ProfileFile::writeTo(before, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                          QString::fromUtf8(c.value));
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after, c.after) << c.key;
    }
    EXPECT_EQ(*ProfileFile::writeTo({}, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")),
              QByteArray("[S]\r\nk=v\r\n"));
}

TEST(ProfileFileWrite, ValuesReadBackAsWritten)
{
    // Blanks at the ends and enclosing quotes would be dropped by a reader;
    // such values are stored quoted.
    const QString values[] = {
        QString(), QStringLiteral(" O"), QStringLiteral("x "), QStringLiteral("\"quoted\""),
        QStringLiteral("\""), QStringLiteral("a \"b\" c"), QStringLiteral("tab\tinside"),
    };
    for (const QString &v : values) {
        auto file = ProfileFile::writeTo("[S]\r\nk=old\r\n", QStringLiteral("S"), QStringLiteral("k"), v);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(ProfileFile::readFrom(*file, QStringLiteral("S"), QStringLiteral("k")), v);
    }
}

TEST(ProfileFileWrite, NamesThatWouldChangeTheFileAreRefused)
{
    const QByteArray before = "[S]\r\nk=v\r\n";
    const std::pair<const char *, const char *> refused[] = {
        {"a]b", "k"}, {"a\r\nb", "k"}, {"", "k"}, {"  ", "k"},
        {"S", "a=b"}, {"S", "[T]"}, {"S", ";k"}, {"S", "k\nx"}, {"S", ""},
    };
    for (const auto &[section, key] : refused) {
        EXPECT_FALSE(ProfileFile::writeTo(before, QString::fromUtf8(section), QString::fromUtf8(key),
                                          QStringLiteral("x"))
                         .has_value())
            << section << " / " << key;
    }
}

class ProfileFileOnDisk : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("TarnoZT.ini")) const { return dir.filePath(name); }
    void put(const QByteArray &content) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray content() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(ProfileFileOnDisk, MissingFileReadsEmptyAndIsCreatedByAWrite)
{
    EXPECT_EQ(ProfileFile::read(path(), QStringLiteral("Varie"), QStringLiteral("NomeDitta")), QString());
    ASSERT_TRUE(ProfileFile::write(path(), QStringLiteral("Varie"), QStringLiteral("NomeDitta"),
                                   QStringLiteral("Rossi")));
    EXPECT_EQ(content(), QByteArray("[Varie]\r\nNomeDitta=Rossi\r\n"));
    // No lock file or temporary file stays behind.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("TarnoZT.ini")});
}

TEST_F(ProfileFileOnDisk, ReadOnlyFileOrMissingFolderFailsAndChangesNothing)
{
    const QByteArray original = "[Varie]\r\nNomeDitta=Rossi\r\n";
    put(original);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(ProfileFile::write(path(), QStringLiteral("Varie"), QStringLiteral("NomeDitta"),
                                    QStringLiteral("Bianchi")));
    EXPECT_EQ(content(), original);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("TarnoZT.ini")});

    const QString missing = dir.filePath(QStringLiteral("nope/TarnoZT.ini"));
    EXPECT_FALSE(ProfileFile::write(missing, QStringLiteral("Varie"), QStringLiteral("NomeDitta"),
                                    QStringLiteral("Bianchi")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nope"))));
}

// The file holds its code page only: a value with a character outside it
// would be stored with "?" in its place and read back as another value (a
// folder that does not exist, a name misspelt), while the caller is told it
// was saved. Such a value is refused and the file keeps what it held; the
// characters the code page holds are stored as typed.
TEST_F(ProfileFileOnDisk, AValueTheCodePageCannotHoldIsRefused)
{
    const QByteArray original = "[Varie]\r\nCartella=/dati/pdf\r\n";
    struct Case {
        QString value;
        bool stored;
    };
    const Case cases[] = {
        {QStringLiteral("/dati/Łódź"), false},
        {QStringLiteral("a😀b"), false},
        {QString(QChar(0xD800)) + u'x', false},
        {QStringLiteral("/dati/città € “x”"), true},
        {QString(QChar(0x81)), true}, // a byte the code page leaves undefined reads back as itself
    };
    for (const Case &c : cases) {
        put(original);
        EXPECT_EQ(ProfileFile::write(path(), QStringLiteral("Varie"), QStringLiteral("Cartella"), c.value), c.stored)
            << c.value.toStdString();
        EXPECT_EQ(ProfileFile::read(path(), QStringLiteral("Varie"), QStringLiteral("Cartella")),
                  c.stored ? c.value : QStringLiteral("/dati/pdf"))
            << c.value.toStdString();
        // Among several keys, none of them is written.
        put(original);
        EXPECT_EQ(ProfileFile::write(path(), {{QStringLiteral("Varie"), QStringLiteral("NomeDitta"), QStringLiteral("Rossi")},
                                              {QStringLiteral("Varie"), QStringLiteral("Cartella"), c.value}}),
                  c.stored)
            << c.value.toStdString();
        if (!c.stored) {
            EXPECT_EQ(content(), original) << c.value.toStdString();
        }
    }
}

TEST_F(ProfileFileOnDisk, RewritingTheSameValueLeavesTheFileAlone)
{
    // An LF file stays as it is when the value does not change.
    const QByteArray original = "[Varie]\nNomeDitta=Rossi\n";
    put(original);
    EXPECT_TRUE(ProfileFile::write(path(), QStringLiteral("varie"), QStringLiteral("nomeditta"),
                                   QStringLiteral("Rossi")));
    EXPECT_EQ(content(), original);
}

TEST_F(ProfileFileOnDisk, SeveralKeysAreWrittenAllOrNone)
{
    const QByteArray original = "[Varie]\r\nNomeDitta=Rossi\r\n";
    put(original);
    // A refused name among them, or a file that cannot be replaced, leaves
    // even the keys before it unwritten.
    EXPECT_FALSE(ProfileFile::write(path(), {{QStringLiteral("Varie"), QStringLiteral("NomeDitta"), QStringLiteral("Bianchi")},
                                             {QStringLiteral("Peso"), QStringLiteral("a=b"), QStringLiteral("1")}}));
    EXPECT_EQ(content(), original);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(ProfileFile::write(path(), {{QStringLiteral("Varie"), QStringLiteral("NomeDitta"), QStringLiteral("Bianchi")}}));
    EXPECT_EQ(content(), original);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);

    ASSERT_TRUE(ProfileFile::write(path(), {{QStringLiteral("Varie"), QStringLiteral("NomeDitta"), QStringLiteral("Bianchi")},
                                            {QStringLiteral("Peso"), QStringLiteral("Porta"), QStringLiteral("2")},
                                            {QStringLiteral("varie"), QStringLiteral("Citta"), QStringLiteral("Prato")}}));
    EXPECT_EQ(content(), QByteArray("[Varie]\r\nNomeDitta=Bianchi\r\nCitta=Prato\r\n\r\n[Peso]\r\nPorta=2\r\n"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("TarnoZT.ini")});
}

} // namespace
} // namespace tz
