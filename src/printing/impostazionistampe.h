#pragma once
// The settings the print forms read (zerirad.ini, TarnoZT.ini in the program
// folder), through one reader that tests replace with a table. A key that is
// missing reads empty, as does a file that is missing.
#include <QHash>
#include <QString>
#include <functional>

namespace tz::stampe {

struct ImpostazioniStampe {
    // (file, section, key) -> value; files are named as in the program
    // folder ("zerirad.ini", "TarnoZT.ini").
    std::function<QString(const QString &file, const QString &sezione, const QString &chiave)> leggi;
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
    // The program folder's files through LeggiIni; the company of the session.
    static ImpostazioniStampe daFile();
    // Tests: keys written "zerirad.ini/Zerirad/IdPezza" (case as given is
    // ignored on file, section and key).
    static ImpostazioniStampe daTabella(const QHash<QString, QString> &valori, int ditta = 0);
};

} // namespace tz::stampe
