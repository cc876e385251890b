#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tz {

namespace {
QMutex g_folderMutex;
QString g_override;

// A folder's names as last listed, with the folder's identity and
// modification time then. The layouts look up their settings files at every
// band event, and a file that is missing had the whole folder listed each
// time: a folder full of PDFs made a defect map many times slower.
struct Elenco {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    timespec modificata{};
    QStringList nomi;
};
QMutex g_elenchiMutex;
QHash<QString, Elenco> g_elenchi;

bool stessoIstante(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The names in `cartella`. A listing is reused while the folder's
// modification time stands, since adding, removing or renaming an entry
// moves it; only a listing taken a whole second after that time is kept,
// so that a change within the same clock tick is never missed.
QStringList nomiNellaCartella(const QString &cartella)
{
    struct stat st {};
    const bool conosciuta = ::stat(QFile::encodeName(cartella).constData(), &st) == 0 && S_ISDIR(st.st_mode);
    if (conosciuta) {
        QMutexLocker lock(&g_elenchiMutex);
        const auto it = g_elenchi.constFind(cartella);
        if (it != g_elenchi.constEnd() && it->dispositivo == st.st_dev && it->inode == st.st_ino &&
            stessoIstante(it->modificata, st.st_mtim))
            return it->nomi;
    }
    timespec adesso{};
    ::clock_gettime(CLOCK_REALTIME, &adesso);
    QStringList nomi =
        QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (conosciuta) {
        QMutexLocker lock(&g_elenchiMutex);
        if (adesso.tv_sec > st.st_mtim.tv_sec + 1)
            g_elenchi.insert(cartella, Elenco{st.st_dev, st.st_ino, st.st_mtim, nomi});
        else
            g_elenchi.remove(cartella);
    }
    return nomi;
}
} // namespace

QString programFolder()
{
    {
        QMutexLocker lock(&g_folderMutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    if (QCoreApplication::instance())
        return programFolderFor(QCoreApplication::applicationDirPath());
    return qEnvironmentVariableIsEmpty("TARNOZT_DIR") ? QDir::currentPath() : programFolderFor({});
}

QString programFolderFor(const QString &executableFolder)
{
    const QString env = qEnvironmentVariable("TARNOZT_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    const QString installed = installedProgramFolder(executableFolder);
    return installed.isEmpty() ? QDir::cleanPath(executableFolder) : installed;
}

QString settingsMissingMessage(const QString &folder, const QString &executableFolder)
{
    const QString ini = findFileNoCase(folder, QStringLiteral("TarnoZT.ini"));
    if (QFileInfo(ini).isFile())
        return {};
    const QString cartella = QDir::toNativeSeparators(folder);
    QString m =
        QFileInfo(folder).isDir()
            ? QStringLiteral("Nessuna impostazione: manca TarnoZT.ini nella cartella del programma %1.\n").arg(cartella)
            : QStringLiteral("Nessuna impostazione: la cartella del programma %1 non esiste.\n").arg(cartella);
    // An installation's guides are beside its share folder; a build's are
    // the checkout's docs/.
    const QString bin = QDir::cleanPath(executableFolder);
    const QString guida = installedProgramFolder(bin).isEmpty()
                              ? QStringLiteral("docs/install.md")
                              : QDir::cleanPath(bin + QStringLiteral("/../share/doc/tarnozt/docs/install.md"));
    m += QStringLiteral("Per crearle: copiare nella cartella le impostazioni di un'installazione esistente, "
                        "o partire da quelle della demo (tarnozt-demo /tmp/tarnozt-modello, poi copiare "
                        "i suoi file .ini e tarno.ml e scrivere in TarnoZT.ini il database e la ditta); "
                        "la guida %1, punto 3, dice come.\n"
                        "Un'altra cartella si indica con la variabile d'ambiente TARNOZT_DIR.")
             .arg(guida);
    return m;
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
        const QStringList entries = nomiNellaCartella(current);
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
