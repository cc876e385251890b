/*
 * Packs named values into one text and reads them back. The separators are searched for while the
 * parts are still encoded, and decoding comes after.
 */
#include "argomentiform.h"

#include <QUrl>

namespace tz {

namespace {

QString afCodifica(const QString &t)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(t));
}

} // namespace

QString componiArgomenti(const QList<QPair<QString, QString>> &coppie)
{
    QStringList parti;
    for (const auto &[chiave, valore] : coppie)
        parti << afCodifica(chiave) + u'=' + afCodifica(valore);
    return parti.join(u'&');
}

// With a repeated key the first pair wins. An empty result may be a missing key or an empty value;
// haArgomento tells them apart.
QString leggiArgomento(const QString &argomento, const QString &chiave)
{
    for (const QString &parte : argomento.split(u'&')) {
        const qsizetype uguale = parte.indexOf(u'=');
        // A part without "=" is skipped, as with an empty argument.
        if (uguale < 0)
            continue;
        if (QUrl::fromPercentEncoding(parte.left(uguale).toLatin1()) == chiave)
            return QUrl::fromPercentEncoding(parte.mid(uguale + 1).toLatin1());
    }
    return {};
}

bool haArgomento(const QString &argomento, const QString &chiave)
{
    for (const QString &parte : argomento.split(u'&')) {
        const qsizetype uguale = parte.indexOf(u'=');
        if (uguale >= 0 && QUrl::fromPercentEncoding(parte.left(uguale).toLatin1()) == chiave)
            return true;
    }
    return false;
}

} // namespace tz
