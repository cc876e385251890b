#pragma once
// Reader and writer of the Windows profile format used by the settings files
// (TarnoZT.ini, zerirad.ini, ...).
//
// Format: Windows-1252 text; a line "[Section]" opens a section, lines
// "key=value" below it hold its keys; lines starting with ";" are comments.
// Section and key names are compared without regard to case and with the
// blanks around them dropped. A value is the text after the first "=", with
// the blanks around it dropped and one pair of enclosing double quotes
// removed; it reads back cut to MaxValueLength characters (read() says so in
// the log, naming the file, the section and the key). A missing file,
// section or key reads as the empty text. CRLF and LF line ends both read.
// A UTF-8 byte-order mark in front of the file (left there by an editor) is
// skipped when reading; a rewrite keeps it, and nothing written adds one.
// Around names and values, "blanks" are spaces, tabs, CR, VT and FF.
//
// Writing changes or adds the one line of the key and leaves every other line
// as it was (comments, order, other sections); line ends are written as CRLF.
// TarnoZT.ini is shared by every workplace, so a write is a read-modify-write
// done under a lock file next to the settings file, and the new content
// replaces the old one atomically (temporary file in the same folder, then a
// rename): a crash or a second writer never leaves a truncated or half-merged
// file behind.
//
// Nothing written can change the file's structure: line breaks in a value are
// turned into blanks, and a section or key name that could not be read back
// as itself ("]" in a section, "=" in a key, line breaks, a key starting with
// "[" or ";") is refused. So is a value holding a character the code page
// has no byte for: stored as "?" it would read back as another value. A
// value longer than MaxValueLength is written
// whole (the file loses nothing) and said in the log, since it reads back
// cut. A value with blanks at its ends, or one that is
// itself enclosed in double quotes, is written between double quotes so that
// it reads back exactly as written.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tz {

class ProfileFile {
public:
    static constexpr int MaxValueLength = 255;
    // How long a writer waits for the lock held by another writer.
    static constexpr int LockWaitMs = 10000;
    // A lock file older than this is taken as left behind by a writer that
    // died (a write holds it for milliseconds).
    static constexpr int StaleLockMs = 10000;

    // The value of a key; empty when the file, the section or the key is
    // missing or the file cannot be read.
    static QString read(const QString &path, const QString &section, const QString &key);
    // Writes a key, creating the file, the section or the key as needed.
    // False, with nothing changed, when a name or the value is refused, the
    // folder is missing, the file is read-only or cannot be read, or the lock
    // cannot be taken in time.
    static bool write(const QString &path, const QString &section, const QString &key,
                      const QString &value);
    // write() only while the key still reads `expected` under the writers'
    // lock: two workplaces replacing one value at the same moment cannot
    // both win. False, with nothing changed, also when it reads otherwise.
    static bool writeIfUnchanged(const QString &path, const QString &section, const QString &key,
                                 const QString &expected, const QString &value);
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Several keys in one read-modify-write under the writers' lock: the file
    // ends up holding all of them or, when a name or a value is refused or
    // the write fails, none, so a form's settings are never left half saved.
    static bool write(const QString &path, const QList<Entry> &entries);
    // write() of several keys only while each still reads its `expected`
    // (one text per entry, in the same order) under the writers' lock: all
    // stored, or none when any of them reads otherwise.
    static bool writeIfUnchanged(const QString &path, const QList<Entry> &entries, const QStringList &expected);

    // The same two operations on a file's content held in memory.
    static QString readFrom(const QByteArray &content, const QString &section, const QString &key);
    // The new content; nullopt when a name or the value is refused.
    static std::optional<QByteArray> writeTo(const QByteArray &content, const QString &section,
                                             const QString &key, const QString &value);

    // A whole file read once, every value kept as read() returns it (the
    // first of duplicate keys, also across repeated sections, wins).
    class Parsed {
    public:
        QString value(const QString &section, const QString &key) const;
        bool hasSection(const QString &section) const;
        // The case-folded key names of a section (none when it is missing).
        QStringList keys(const QString &section) const;

    private:
        friend class ProfileFile;
        // Case-folded section name -> case-folded key name -> value.
        QHash<QString, QHash<QString, QString>> m_sections;
    };
    static Parsed parseAll(const QByteArray &content);

    static bool isValidSectionName(const QString &section);
    static bool isValidKeyName(const QString &key);
    // Whether a value reads back whole (line breaks aside): not longer than
    // MaxValueLength.
    static bool fitsValue(const QString &value) { return value.size() <= MaxValueLength; }
    // Whether every character of a value has a byte in the file's code page
    // (line breaks aside, which are stored as blanks): a value that is not
    // is refused by the writers.
    static bool storableValue(const QString &value);
    // The lock file that serialises the writers of a settings file.
    static QString lockFileName(const QString &path);

private:
    // expected, when given, holds one text per entry, each compared with
    // that entry's stored value.
    static bool write(const QString &path, const QList<Entry> &entries, const QStringList *expected);
    // Values kept whole when limit is negative.
    static Parsed parseAll(const QByteArray &content, qsizetype limit);
};

} // namespace tz
