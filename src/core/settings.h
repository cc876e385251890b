#pragma once
// The settings files of the program folder: TarnoZT.ini, shared by every
// workplace, and zerirad.ini, the workplace's own. Read and written one key
// at a time, with no cache: every read opens the file again, so a value
// written anywhere is seen by the next read (within a LetturaIniUnica, the
// next run's).
//
// A file is found without regard to the case of its name in its folder
// ("TarnoZT.ini", "tarnozt.ini" and "TARNOZT.INI" are one file); a path
// without a folder is taken in the program folder, and "\" works as a folder
// separator as well as "/".
#include "platform/profilefile.h"

#include <QString>

namespace tz {

// The key's value, at most 255 characters; the empty text when the file, the
// section or the key is missing. Beyond what the profile format drops (blanks
// around the value, one pair of enclosing quotes) the value is not trimmed.
QString LeggiIni(const QString &file, const QString &section, const QString &key);
// The whole file read once, for a caller that reads many of its keys in one
// go (each value as LeggiIni gives it); empty when the file is missing. A
// file that could not be read (no right to it, a folder of that name, a read
// error, or its folder not there, as a share that cannot be reached) reads
// as empty too, and sets `illeggibile` when given: for a caller that must
// not take it for a file holding nothing.
ProfileFile::Parsed LeggiIniTutto(const QString &file, bool *illeggibile = nullptr);

// While one lives, every LeggiIniTutto of a file on its thread answers what
// the first one read (an unreadable file included): a run that reads a
// settings file again and again (a matrix's columns, its months' cost runs)
// works with one version of it, however another workstation saves it
// meanwhile. One made while another lives adds nothing; LeggiIni, key by
// key, still reads the file each time.
class LetturaIniUnica {
public:
    LetturaIniUnica();
    ~LetturaIniUnica();
    LetturaIniUnica(const LetturaIniUnica &) = delete;
    LetturaIniUnica &operator=(const LetturaIniUnica &) = delete;

private:
    bool m_propria = false;
};
// Writes the key, creating the file, the section or the key as needed. False
// when nothing could be written (read-only file, missing folder, a name or a
// value that cannot be stored); callers may ignore it.
bool ScriviIni(const QString &file, const QString &section, const QString &key, const QString &value);
// Several keys in one write: all of them stored, or none.
bool ScriviIni(const QString &file, const QList<ProfileFile::Entry> &entries);

// The path of an existing settings file whatever the case of its name, or
// the name as given when there is none yet.
QString resolveIniPath(const QString &file);

// Program folder + TarnoZT.ini / zerirad.ini.
QString pathTarnoIni();
QString pathZeriradIni();

} // namespace tz
