#pragma once
// Test lines of fixed-width customer files, built from (first position,
// text) pairs as the layouts' tables give them: blanks everywhere else.
// Written apart from the program's record descriptions on purpose, so that
// a wrong position in either shows up as a difference.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace tz::test {

using Coppie = QList<std::pair<int, QByteArray>>;

inline QByteArray rigaDaCoppie(const Coppie &coppie)
{
    QByteArray riga;
    for (const auto &[da, testo] : coppie) {
        const qsizetype fine = da - 1 + testo.size();
        if (riga.size() < fine)
            riga.append(QByteArray(fine - riga.size(), ' '));
        riga.replace(da - 1, testo.size(), testo);
    }
    return riga;
}

// "5=LOT001|24=D123" as the fixtures write a line: pairs split at "|", each
// "position=text" (the text as it stands, blanks included).
inline QByteArray rigaDaTesto(const QByteArray &testo)
{
    Coppie coppie;
    if (testo.trimmed().isEmpty())
        return {};
    for (const QByteArray &parte : testo.split('|')) {
        const qsizetype uguale = parte.indexOf('=');
        coppie.append({parte.left(uguale).trimmed().toInt(), parte.mid(uguale + 1)});
    }
    return rigaDaCoppie(coppie);
}

} // namespace tz::test
