#include "filedatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace tz {

namespace {

QMutex g_mutex;
QSet<QString> g_files; // absolute paths, as given and resolved

// The spellings of a path to compare: absolute and cleaned, and resolved
// through symbolic links when it exists (a stat and a readlink, no open).
QStringList spellings(const QString &path)
{
    const QFileInfo fi(path);
    QStringList out{QDir::cleanPath(fi.absoluteFilePath())};
    const QString canonical = fi.canonicalFilePath();
    if (!canonical.isEmpty() && canonical != out.first())
        out << canonical;
    return out;
}

// The database file a companion belongs to; the path itself when it is none.
QString principale(const QString &path)
{
    for (const QLatin1StringView suffix : {QLatin1StringView("-wal"), QLatin1StringView("-shm"),
                                           QLatin1StringView("-journal")})
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path.chopped(suffix.size());
    // A super-journal of a transaction over several databases: "<db>-mjXXXXXXXX".
    const int mj = path.lastIndexOf(QLatin1StringView("-mj"), -1, Qt::CaseInsensitive);
    if (mj > 0 && path.indexOf(u'/', mj) < 0)
        return path.left(mj);
    return path;
}

} // namespace

void registraFileDatabase(const QString &path)
{
    if (path.isEmpty() || path == u":memory:")
        return;
    const QStringList s = spellings(path);
    QMutexLocker lock(&g_mutex);
    for (const QString &p : s)
        g_files.insert(p);
}

bool eFileDatabase(const QString &path)
{
    if (path.isEmpty())
        return false;
    QStringList candidates = spellings(path);
    // The companion's own link resolved, and the database it belongs to.
    QStringList mains;
    for (const QString &c : candidates)
        mains << principale(c);
    const QString main = principale(candidates.first());
    if (main != candidates.first())
        mains << spellings(main);
    QMutexLocker lock(&g_mutex);
    for (const QString &m : mains)
        if (g_files.contains(m))
            return true;
    return false;
}

QString testoFileDatabase(const QString &path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" è un file del database del programma");
}

} // namespace tz
