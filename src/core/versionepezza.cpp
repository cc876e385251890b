#include "versionepezza.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

QString colonnaVersionePezza()
{
    return u"KQ02_VERSIONE"_s;
}

int64_t versionePezza(const DbValue &valore)
{
    return valore.isNull() ? 0 : NullInValuta(valore).toInteger();
}

int64_t versionePezza(const QString &testo)
{
    return regional::readTypedAmount(testo.trimmed()).value_or(Amount()).toInteger();
}

VersioneRegistrata controllaVersionePezza(Transaction &tx, const QString &dispo, Amount progressivo,
                                          std::optional<int64_t> caricata)
{
    std::optional<Query> q = tx.selectForUpdate(
        u"SELECT KQ02_VERSIONE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
        {dispo.trimmed(), progressivo});
    if (!q)
        return {StatoVersionePezza::Errore, 0};
    if (!q->next())
        return {StatoVersionePezza::Assente, 0};
    const int64_t registrata = versionePezza(q->value(0));
    return {!caricata || *caricata == registrata ? StatoVersionePezza::Attuale : StatoVersionePezza::Cambiata,
            registrata};
}

QString messaggioPezzaCambiata(const QString &dispo, Amount progressivo)
{
    return u"La pezza "_s + regional::numberText(progressivo) + u" della dispo "_s + dispo.trimmed()
           + u" è stata salvata da un'altra postazione dopo che è stata aperta qui: le modifiche non sono state "
             u"salvate. Riaprire la pezza per vedere i dati registrati."_s;
}

} // namespace tz
