/*
 * Fills the reader's callbacks from one of two sources: the ini files, looked up at each call, or
 * a fixed table copied into the lambda.
 */
#include "impostazionistampe.h"

#include "core/globals.h"
#include "core/settings.h"

namespace tz::stampe {

ImpostazioniStampe ImpostazioniStampe::daFile()
{
    ImpostazioniStampe i;
    i.leggi = [](const QString &file, const QString &sezione, const QString &chiave) {
        return LeggiIni(file, sezione, chiave);
    };
    i.illeggibile = [](const QString &file) {
        bool illeggibile = false;
        LeggiIniTutto(file, &illeggibile);
        return illeggibile;
    };
    // Copied once, unlike the keys: a later change of company needs a new object.
    i.ditta = globals().CodiceDitta;
    return i;
}

ImpostazioniStampe ImpostazioniStampe::daTabella(const QHash<QString, QString> &valori, int ditta)
{
    QHash<QString, QString> chiavi;
    // Keys differing only in case collapse into one, and QHash's unspecified order picks the value
    // kept.
    for (auto it = valori.begin(); it != valori.end(); ++it)
        chiavi.insert(it.key().toLower(), it.value());
    // illeggibile stays unset, so zeriradIlleggibile() is false here.
    ImpostazioniStampe i;
    i.leggi = [chiavi](const QString &file, const QString &sezione, const QString &chiave) {
        return chiavi.value((file + u'/' + sezione + u'/' + chiave).toLower());
    };
    i.ditta = ditta;
    return i;
}

} // namespace tz::stampe
