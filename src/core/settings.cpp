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

ProfileFile::Parsed LeggiIniTutto(const QString &file)
{
    if (file.trimmed().isEmpty())
        return {};
    QFile f(resolveIniPath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ProfileFile::parseAll(f.readAll());
}

std::optional<ProfileFile::Parsed> LeggiIniTuttoVerificato(const QString &file)
{
    if (file.trimmed().isEmpty())
        return ProfileFile::Parsed{};
    const QString percorso = resolveIniPath(file);
    if (!QFileInfo::exists(percorso))
        return ProfileFile::Parsed{};
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contenuto = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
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
