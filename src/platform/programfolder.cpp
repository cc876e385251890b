#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <pwd.h>
#include <unistd.h>

namespace tz {

namespace {
QMutex g_folderMutex;
QString g_override;
} // namespace

QString programFolder()
{
    {
        QMutexLocker lock(&g_folderMutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    QString env = qEnvironmentVariable("TARNOZT_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        const QString installed = installedProgramFolder(exe);
        return installed.isEmpty() ? exe : installed;
    }
    return QDir::currentPath();
}

QString installedProgramFolder(const QString &executableFolder)
{
    const QString bin = QDir::cleanPath(executableFolder);
    if (QFileInfo(bin).fileName() != u"bin" || !QFileInfo(bin + QStringLiteral("/../share/tarnozt")).isDir())
        return {};
    const QString prefix = QDir::cleanPath(bin + QStringLiteral("/.."));
    return (prefix == u"/usr" ? QString() : prefix) + QStringLiteral("/var/lib/tarnozt");
}

void setProgramFolder(const QString &dir)
{
    QMutexLocker lock(&g_folderMutex);
    g_override = dir.isEmpty() ? QString() : QDir(dir).absolutePath();
}

QString findFileNoCase(const QString &dir, const QString &name)
{
    QDir d(dir);
    // A name with folders in it is resolved part by part.
    QStringList parts = QDir::fromNativeSeparators(name).split(u'/', Qt::SkipEmptyParts);
    QString current = d.absolutePath();
    for (const QString &part : parts) {
        QString exact = current + u'/' + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString found;
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &e : entries) {
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        }
        current += u'/' + (found.isEmpty() ? part : found);
    }
    return current;
}

QString programFile(const QString &name)
{
    return findFileNoCase(programFolder(), name);
}

QString loginName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    QString env = qEnvironmentVariable("USER");
    if (env.isEmpty())
        env = qEnvironmentVariable("LOGNAME");
    return env.isEmpty() ? QStringLiteral("Guest") : env;
}

} // namespace tz
