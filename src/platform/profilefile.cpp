#include "profilefile.h"

#include "cp1252.h"
#include "filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QList>

namespace tz {

namespace {

// The white space a settings line may carry around names and values: blanks,
// tabs, a stray CR, vertical tabs and form feeds (not only the space that
// convert.h's trimBlanks drops).
bool isIniWhitespace(QChar c)
{
    char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\v' || u == u'\f';
}

QString trimIniWhitespace(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isIniWhitespace(s[b]))
        ++b;
    while (e > b && isIniWhitespace(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

// The UTF-8 byte-order mark an editor may put in front of the file.
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// A name as it would read back from the file: blanks around it dropped and
// characters the code page cannot hold already turned into "?".
QString normalizedName(const QString &name)
{
    return trimIniWhitespace(cp1252::decode(cp1252::encode(name)));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Line {
    enum Kind { Other, Section, Key };
    QByteArray raw;  // the line's bytes without its line end
    Kind kind = Other;
    QString name;    // section or key name
    QString value;   // key: the text after "=", blanks around it dropped
};

QList<Line> parse(const QByteArray &content)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        Line line;
        line.raw = content.mid(start, end - start);
        if (line.raw.endsWith('\r'))
            line.raw.chop(1);
        // A byte-order mark stays in the line's bytes (a rewrite keeps the
        // file as it was) but is not read as text of the line.
        QByteArrayView said = line.raw;
        if (start == 0 && said.startsWith(Utf8Bom))
            said = said.sliced(Utf8Bom.size());
        start = end + 1;

        const QString text = trimIniWhitespace(cp1252::decode(said));
        if (text.startsWith(u'[')) {
            // The name runs to the last "]" of the line.
            qsizetype close = text.lastIndexOf(u']');
            if (close > 0) {
                line.kind = Line::Section;
                line.name = trimIniWhitespace(QStringView(text).mid(1, close - 1));
            }
        } else if (!text.startsWith(u';')) {
            qsizetype eq = text.indexOf(u'=');
            if (eq > 0) {
                QString name = trimIniWhitespace(QStringView(text).left(eq));
                if (!name.isEmpty()) {
                    line.kind = Line::Key;
                    line.name = name;
                    line.value = trimIniWhitespace(QStringView(text).mid(eq + 1));
                }
            }
        }
        lines.append(std::move(line));
    }
    return lines;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.mid(1, value.size() - 2);
    return value;
}

// The value as it goes into the file: it stays on its line, and it is quoted
// when reading would otherwise drop something from it.
QString storedValue(const QString &value)
{
    QString v = value;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : v) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            c = u' ';
    }
    const bool quote = !v.isEmpty()
                       && (isIniWhitespace(v.front()) || isIniWhitespace(v.back())
                           || (v.size() >= 2 && v.front() == u'"' && v.back() == u'"'));
    return quote ? u'"' + v + u'"' : v;
}

bool isReadOnly(const QFileInfo &fi)
{
    // The permission bits count, not only what the current user may do: a
    // file marked read-only stays untouched even for an administrator.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !fi.isWritable() || !(fi.permissions() & anyWrite);
}

// Writers of this process queue here first; the lock file then keeps other
// processes and other workplaces out.
QMutex g_writeMutex;

} // namespace

bool ProfileFile::isValidSectionName(const QString &section)
{
    const QString n = normalizedName(section);
    if (n.isEmpty())
        return false;
    for (QChar c : n) {
        if (c == u']' || c == u'\r' || c == u'\n' || c == QChar(0))
            return false;
    }
    return true;
}

bool ProfileFile::isValidKeyName(const QString &key)
{
    const QString n = normalizedName(key);
    if (n.isEmpty() || n.startsWith(u'[') || n.startsWith(u';'))
        return false;
    for (QChar c : n) {
        if (c == u'=' || c == u'\r' || c == u'\n' || c == QChar(0))
            return false;
    }
    return true;
}

bool ProfileFile::storableValue(const QString &value)
{
    for (QChar c : value) {
        if (c.isSurrogate() || !cp1252::canEncode(c.unicode()))
            return false;
    }
    return true;
}

QString ProfileFile::lockFileName(const QString &path)
{
    return path + QStringLiteral(".lock");
}

ProfileFile::Parsed ProfileFile::parseAll(const QByteArray &content)
{
    return parseAll(content, MaxValueLength);
}

ProfileFile::Parsed ProfileFile::parseAll(const QByteArray &content, qsizetype limit)
{
    Parsed out;
    QHash<QString, QString> *current = nullptr;
    for (const Line &line : parse(content)) {
        if (line.kind == Line::Section) {
            current = line.name.isEmpty() ? nullptr : &out.m_sections[line.name.toCaseFolded()];
        } else if (current && line.kind == Line::Key) {
            const QString k = line.name.toCaseFolded();
            if (!current->contains(k))
                current->insert(k, limit < 0 ? unquoted(line.value) : unquoted(line.value).left(limit));
        }
    }
    return out;
}

QString ProfileFile::Parsed::value(const QString &section, const QString &key) const
{
    const QString sectionName = normalizedName(section);
    const QString keyName = normalizedName(key);
    if (sectionName.isEmpty() || keyName.isEmpty())
        return {};
    const auto s = m_sections.constFind(sectionName.toCaseFolded());
    if (s == m_sections.cend())
        return {};
    return s->value(keyName.toCaseFolded());
}

QStringList ProfileFile::Parsed::keys(const QString &section) const
{
    const auto s = m_sections.constFind(normalizedName(section).toCaseFolded());
    return s == m_sections.cend() ? QStringList() : s->keys();
}

bool ProfileFile::Parsed::hasSection(const QString &section) const
{
    const QString sectionName = normalizedName(section);
    return !sectionName.isEmpty() && m_sections.contains(sectionName.toCaseFolded());
}

QString ProfileFile::readFrom(const QByteArray &content, const QString &section, const QString &key)
{
    return parseAll(content).value(section, key);
}

namespace {

// The new content, and whether the key's line is any different from before.
struct Updated {
    QByteArray content;
    bool changed = true;
};

std::optional<Updated> update(const QByteArray &content, const QString &section, const QString &key,
                              const QString &value)
{
    if (!ProfileFile::isValidSectionName(section) || !ProfileFile::isValidKeyName(key)
        || !ProfileFile::storableValue(value))
        return std::nullopt;
    const QString sectionName = normalizedName(section);
    const QString keyName = normalizedName(key);

    QList<Line> lines = parse(content);
    qsizetype keyLine = -1;     // the key's line, in any section of that name
    qsizetype insertAfter = -1; // last line of the first such section's keys
    int block = 0;              // sections of that name seen so far
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size() && keyLine < 0; ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, sectionName);
            if (inSection && ++block == 1)
                insertAfter = i;
        } else if (inSection && line.kind == Line::Key) {
            if (sameName(line.name, keyName))
                keyLine = i;
            else if (block == 1)
                insertAfter = i;
        }
    }

    Updated result;
    const QByteArray stored = cp1252::encode(storedValue(value));
    if (keyLine >= 0) {
        // Keeps the key's spelling as the file has it.
        const QByteArray raw = cp1252::encode(lines[keyLine].name) + '=' + stored;
        result.changed = lines[keyLine].raw != raw;
        lines[keyLine].raw = raw;
    } else {
        Line newLine;
        newLine.raw = cp1252::encode(keyName) + '=' + stored;
        if (insertAfter >= 0) {
            lines.insert(insertAfter + 1, newLine);
        } else {
            if (!lines.isEmpty() && !trimIniWhitespace(cp1252::decode(lines.last().raw)).isEmpty())
                lines.append(Line{});
            Line header;
            header.raw = '[' + cp1252::encode(sectionName) + ']';
            lines.append(header);
            lines.append(newLine);
        }
    }

    QByteArray &out = result.content;
    out.reserve(content.size() + stored.size() + 64);
    for (const Line &line : lines) {
        out += line.raw;
        out += "\r\n";
    }
    return result;
}

} // namespace

std::optional<QByteArray> ProfileFile::writeTo(const QByteArray &content, const QString &section,
                                               const QString &key, const QString &value)
{
    std::optional<Updated> u = update(content, section, key, value);
    if (!u)
        return std::nullopt;
    return u->content;
}

QString ProfileFile::read(const QString &path, const QString &section, const QString &key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString whole = parseAll(f.readAll(), -1).value(section, key);
    if (whole.size() <= MaxValueLength)
        return whole;
    // Read as the format gives it, but never cut without a word: whoever
    // wonders why a setting works by halves finds the key here.
    qWarning("TarnoZT: %s [%s] %s holds %d characters; only the first %d are read", qPrintable(path),
             qPrintable(section), qPrintable(key), int(whole.size()), MaxValueLength);
    return whole.left(MaxValueLength);
}

bool ProfileFile::write(const QString &path, const QString &section, const QString &key,
                        const QString &value)
{
    return write(path, {Entry{section, key, value}}, nullptr);
}

bool ProfileFile::writeIfUnchanged(const QString &path, const QString &section, const QString &key,
                                   const QString &expected, const QString &value)
{
    const QStringList attesi{expected};
    return write(path, {Entry{section, key, value}}, &attesi);
}

bool ProfileFile::writeIfUnchanged(const QString &path, const QList<Entry> &entries, const QStringList &expected)
{
    if (expected.size() != entries.size())
        return false;
    return write(path, entries, &expected);
}

bool ProfileFile::write(const QString &path, const QList<Entry> &entries)
{
    return write(path, entries, nullptr);
}

bool ProfileFile::write(const QString &path, const QList<Entry> &entries, const QStringList *expected)
{
    if (entries.isEmpty())
        return true;
    for (const Entry &e : entries) {
        if (!isValidSectionName(e.section) || !isValidKeyName(e.key))
            return false;
        if (!storableValue(e.value)) {
            qWarning("TarnoZT: %s [%s] %s not written: the value holds characters the file's code page cannot hold",
                     qPrintable(path), qPrintable(e.section), qPrintable(e.key));
            return false;
        }
    }
    for (const Entry &e : entries) {
        if (!fitsValue(e.value))
            qWarning("TarnoZT: %s [%s] %s written with %d characters; only the first %d are read back",
                     qPrintable(path), qPrintable(e.section), qPrintable(e.key), int(e.value.size()),
                     MaxValueLength);
    }
    const QFileInfo target(path);
    if (!QDir(target.absolutePath()).exists())
        return false;

    QMutexLocker inProcess(&g_writeMutex);
    QLockFile lock(lockFileName(target.absoluteFilePath()));
    lock.setStaleLockTime(StaleLockMs);
    if (!lock.tryLock(LockWaitMs))
        return false;

    // Everything from here on sees the file as the last writer left it.
    QFileInfo fi(target.absoluteFilePath());
    QByteArray content;
    if (fi.exists()) {
        if (!fi.isFile() || isReadOnly(fi))
            return false;
        QFile f(fi.absoluteFilePath());
        // A file that exists but cannot be read is never replaced by one
        // holding only the new keys.
        if (!f.open(QIODevice::ReadOnly))
            return false;
        content = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
    }

    if (expected) {
        const Parsed stored = parseAll(content);
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (stored.value(entries[i].section, entries[i].key) != expected->at(i))
                return false;
    }
    bool changed = false;
    for (const Entry &e : entries) {
        std::optional<Updated> updated = update(content, e.section, e.key, e.value);
        if (!updated)
            return false;
        changed = changed || updated->changed;
        content = std::move(updated->content);
    }
    // The same values again leave the shared file alone.
    if (fi.exists() && !changed)
        return true;

    return scriviFile(fi.absoluteFilePath(), content);
}

} // namespace tz
