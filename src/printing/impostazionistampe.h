#pragma once
// The settings the print forms read (zerirad.ini, TarnoZT.ini in the program
// folder), through one reader that tests replace with a table. A key that is
// missing reads empty, as does a file that is missing; a file that cannot
// be read is told apart.
#include <QHash>
#include <QString>
#include <functional>

namespace tz::stampe {

struct ImpostazioniStampe {
    // (file, section, key) -> value; files are named as in the program
    // folder ("zerirad.ini", "TarnoZT.ini").
    std::function<QString(const QString &file, const QString &sezione, const QString &chiave)> leggi;
    // Whether a file is there but cannot be read (no right to it, a share
    // that does not answer): its keys then read as missing, which is not
    // what it holds. Unset: every file reads.
    std::function<bool(const QString &file)> illeggibile;
    // The company code of the accounting package (customer join).
    int ditta = 0;

    QString zerirad(const QString &sezione, const QString &chiave) const
    {
        return leggi ? leggi(QStringLiteral("zerirad.ini"), sezione, chiave) : QString();
    }
    QString tarno(const QString &sezione, const QString &chiave) const
    {
        return leggi ? leggi(QStringLiteral("TarnoZT.ini"), sezione, chiave) : QString();
    }
    bool zeriradIlleggibile() const { return illeggibile && illeggibile(QStringLiteral("zerirad.ini")); }
    // The program folder's files through LeggiIni; the company of the session.
    static ImpostazioniStampe daFile();
    // Tests: keys written "zerirad.ini/Zerirad/IdPezza" (case as given is
    // ignored on file, section and key).
    static ImpostazioniStampe daTabella(const QHash<QString, QString> &valori, int ditta = 0);
};

} // namespace tz::stampe
