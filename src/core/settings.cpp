/*
 * Turns a settings file name into a path and reads or writes its keys through ProfileFile. Reads
 * and writes resolve the name first, so spellings that differ in case or slashes meet at one file.
 * Whole-file reads also consult a per-thread table that exists while a LetturaIniUnica owns it.
 * Single-key reads and writes bypass that table, so a value written meanwhile does not show in a
 * whole-file read already kept there.
 */
#include "settings.h"

#include "platform/profilefile.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace tz {

QString resolveIniPath(const QString &file)
{
    QString path = file;
    path.replace(u'\\', u'/');
    QFileInfo fi(path);
    // "sub\a.ini" becomes programFolder/sub/a.ini; a bare "a.ini" has the path ".", which
    // cleanPath then removes.
    const QString dir = fi.isRelative() ? programFolder() + u'/' + fi.path() : fi.path();
    return findFileNoCase(QDir::cleanPath(dir), fi.fileName());
}

QString LeggiIni(const QString &file, const QString &section, const QString &key)
{
    if (file.trimmed().isEmpty())
        return {};
    return ProfileFile::read(resolveIniPath(file), section, key);
}

namespace {

struct IniLetto {
    ProfileFile::Parsed voci;
    bool illeggibile = false;
};
// The files read while a LetturaIniUnica of this thread lives, by path.
thread_local QHash<QString, IniLetto> *t_iniLetti = nullptr;

IniLetto leggiIniTutto(const QString &percorso);

} // namespace

LetturaIniUnica::LetturaIniUnica()
{
    // A non-null pointer means an outer instance already owns the table; a nested one leaves
    // m_propria false, so its destructor keeps the table alive.
    if (!t_iniLetti) {
        t_iniLetti = new QHash<QString, IniLetto>;
        m_propria = true;
    }
}

LetturaIniUnica::~LetturaIniUnica()
{
    if (m_propria) {
        delete t_iniLetti;
        t_iniLetti = nullptr;
    }
}

ProfileFile::Parsed LeggiIniTutto(const QString &file, bool *illeggibile)
{
    // Cleared before the blank-name return, so the caller never sees a stale flag.
    if (illeggibile)
        *illeggibile = false;
    if (file.trimmed().isEmpty())
        return {};
    const QString percorso = resolveIniPath(file);
    IniLetto letto;
    if (t_iniLetti && t_iniLetti->contains(percorso)) {
        letto = t_iniLetti->value(percorso);
    } else {
        letto = leggiIniTutto(percorso);
        if (t_iniLetti)
            t_iniLetti->insert(percorso, letto);
    }
    if (illeggibile)
        *illeggibile = letto.illeggibile;
    return letto.voci;
}

namespace {

IniLetto leggiIniTutto(const QString &percorso)
{
    IniLetto letto;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        // Missing from a folder that is there: nothing in it. A folder that
        // is not there (a share that cannot be reached) tells nothing of the
        // file, which may well be in it.
        const QFileInfo fi(percorso);
        letto.illeggibile = fi.exists() || !fi.absoluteDir().exists();
        return letto;
    }
    const QByteArray contenuto = f.readAll();
    // readAll gives whatever bytes it got without signalling failure, so a partial read is dropped
    // here instead of being parsed as the whole file.
    if (f.error() != QFileDevice::NoError) {
        letto.illeggibile = true;
        return letto;
    }
    letto.voci = ProfileFile::parseAll(contenuto);
    return letto;
}

} // namespace

bool ScriviIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (file.trimmed().isEmpty())
        return false;
    // With no such file yet, the resolved path keeps the given name, under which the write can
    // create it.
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
