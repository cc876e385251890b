#include "settings.h"

#include "platform/profilefile.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tz {

QString resolveIniPath(const QString &file)
{
    QString path = file;
    path.replace(u'\\', u'/');
    QFileInfo fi(path);
    const QString dir = fi.isRelative() ? programFolder() + u'/' + fi.path() : fi.path();
    return findFileNoCase(QDir::cleanPath(dir), fi.fileName());
}

QString LeggiIni(const QString &file, const QString &section, const QString &key)
{
    if (file.trimmed().isEmpty())
        return {};
    return ProfileFile::read(resolveIniPath(file), section, key);
}

ProfileFile::Parsed LeggiIniTutto(const QString &file, bool *illeggibile)
{
    if (illeggibile)
        *illeggibile = false;
    if (file.trimmed().isEmpty())
        return {};
    const QString percorso = resolveIniPath(file);
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        // Missing from a folder that is there: nothing in it. A folder that
        // is not there (a share that cannot be reached) tells nothing of the
        // file, which may well be in it.
        if (illeggibile) {
            const QFileInfo fi(percorso);
            *illeggibile = fi.exists() || !fi.absoluteDir().exists();
        }
        return {};
    }
    const QByteArray contenuto = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (illeggibile)
            *illeggibile = true;
        return {};
    }
    return ProfileFile::parseAll(contenuto);
}

bool ScriviIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (file.trimmed().isEmpty())
        return false;
    return ProfileFile::write(resolveIniPath(file), section, key, value);
}

bool ScriviIni(const QString &file, const QList<ProfileFile::Entry> &entries)
{
    if (file.trimmed().isEmpty())
        return false;
    return ProfileFile::write(resolveIniPath(file), entries);
}

QString pathTarnoIni()
{
    return programFile(QStringLiteral("TarnoZT.ini"));
}

QString pathZeriradIni()
{
    return programFile(QStringLiteral("zerirad.ini"));
}

} // namespace tz
