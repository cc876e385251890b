/*
 * Reads a "Key=Value;..." connection string into a ConnectionInfo and gives texts of it fit to be
 * shown. One splitter feeds both directions: parse matches each key against its aliases and fills
 * the fields, while masked uses the positions the splitter recorded to overwrite the password in
 * the text itself. When two pairs name the same field, the later one in the string stands. Nothing
 * here opens a connection or checks that the database exists.
 */
#include "connectioninfo.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QList>
#include <QPair>

namespace tz {

namespace {

struct Pair {
    QString key;
    QString value;
    // Half-open, and wider than the value: for Pwd={a;b}; it runs from the brace to the ";" after
    // the closing one, so masked replaces the enclosing marks too.
    int valueStart = 0;
    int valueEnd = 0; // positions of the raw value in the text
};

QList<Pair> split(const QString &s)
{
    QList<Pair> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        while (i < n && (s[i] == u';' || s[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        int eq = s.indexOf(u'=', i);
        if (eq < 0)
            break;
        // An item without "=" (a bare flag) ends at its ";": the key is
        // the next item's, never the two read as one.
        const int fine = s.indexOf(u';', i);
        if (fine >= 0 && fine < eq) {
            i = fine + 1;
            continue;
        }
        Pair p;
        p.key = s.mid(i, eq - i).trimmed();
        int j = eq + 1;
        while (j < n && s[j] == u' ')
            ++j;
        p.valueStart = j;
        if (j < n && (s[j] == u'{' || s[j] == u'"' || s[j] == u'\'')) {
            QChar close = s[j] == u'{' ? u'}' : s[j];
            int k = s.indexOf(close, j + 1);
            // An opening mark with no closing one takes the rest of the string as its value; the
            // qMin below then keeps j within the text.
            if (k < 0)
                k = n;
            p.value = s.mid(j + 1, k - j - 1);
            j = qMin(k + 1, n);
            while (j < n && s[j] != u';')
                ++j;
        } else {
            int k = s.indexOf(u';', j);
            if (k < 0)
                k = n;
            p.value = s.mid(j, k - j).trimmed();
            j = k;
        }
        p.valueEnd = j;
        out.append(p);
        i = j;
    }
    return out;
}

bool is(const QString &key, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (key.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

ConnectionInfo ConnectionInfo::parse(const QString &connectionString)
{
    ConnectionInfo info;
    for (const Pair &p : split(connectionString)) {
        if (is(p.key, {"Driver", "Provider"})) {
            // A name outside these two lists leaves the driver empty, and valid() then refuses the
            // whole info.
            QString d = p.value.trimmed().toUpper();
            if (d == u"QSQLITE" || d == u"SQLITE")
                info.driver = QStringLiteral("QSQLITE");
            else if (d == u"QPSQL" || d == u"POSTGRESQL" || d == u"PSQL")
                info.driver = QStringLiteral("QPSQL");
        } else if (is(p.key, {"Database", "Initial Catalog", "Data Source", "DBQ"})) {
            info.database = p.value;
        } else if (is(p.key, {"Server", "Host", "Address"})) {
            info.host = p.value;
        } else if (is(p.key, {"Port"})) {
            info.port = p.value.toInt();
        } else if (is(p.key, {"Uid", "User ID", "User"})) {
            info.user = p.value;
        } else if (is(p.key, {"Pwd", "Password"})) {
            info.password = p.value;
        } else if (is(p.key, {"Schema", "SearchPath"})) {
            info.schema = p.value;
        } else if (is(p.key, {"Options"})) {
            info.options = p.value;
        } else if (is(p.key, {"Timeout", "Connect Timeout", "Connection Timeout"})) {
            bool ok = false;
            const int seconds = p.value.trimmed().toInt(&ok);
            if (ok && seconds > 0)
                info.connectTimeout = seconds;
        }
    }
    // Done after the loop because Database may stand before Driver in the string. ":memory:" is
    // SQLite's name for a database without a file and must not become a path.
    if (info.driver == u"QSQLITE" && !info.database.isEmpty() && info.database != u":memory:"
        && QDir::isRelativePath(info.database))
        info.database = findFileNoCase(programFolder(), info.database);
    return info;
}

QString ConnectionInfo::place() const
{
    if (engine() == Engine::SQLite)
        return QDir::toNativeSeparators(database);
    return QStringLiteral("server %1:%2, database %3")
        .arg(host.isEmpty() ? QStringLiteral("localhost") : host)
        .arg(port > 0 ? port : 5432)
        .arg(database);
}

QString ConnectionInfo::masked(const QString &connectionString)
{
    QString out = connectionString;
    const QList<Pair> pairs = split(connectionString);
    // From the last pair back to the first: a replacement changes the text's length, which would
    // shift the recorded positions of the pairs after it, never of those before.
    for (auto it = pairs.crbegin(); it != pairs.crend(); ++it) {
        if (is(it->key, {"Pwd", "Password"}))
            out.replace(it->valueStart, it->valueEnd - it->valueStart, QStringLiteral("*****"));
    }
    return out;
}

} // namespace tz
