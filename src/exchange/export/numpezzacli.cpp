#include "exchange/export/numpezzacli.h"

#include "core/convert.h"
#include "quality/clinorm.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;

std::optional<QString> ProssimoNumPezzaCli(Transaction &tx, const DbValue &cliente, QString *errore)
{
    auto fallito = [&](const QString &motivo) -> std::optional<QString> {
        tx.fail(motivo);
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    // A customer that names no customer has no counter: the one kept under
    // code 0 is nobody's, and would number these pieces among others'.
    const int64_t numero = codiceDelCliente(NullInTesto(cliente));
    const QString senzaParametri = u"Cliente %1 senza parametri (KQ12_CliNorm): contatore pezze mancante"_s.arg(
        NullInTesto(cliente).trimmed());
    if (numero <= 0)
        return fallito(senzaParametri);
    const Amount codice(static_cast<long long>(numero));
    // The raise first: it takes the row's lock, so the value read back
    // below is this run's own.
    const std::optional<Query> su =
        tx.select(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = COALESCE(KQ12_CONTA, 0) + 1 WHERE KQ12_CodCli_KQ01 = ?"_s,
                  {codice});
    if (!su)
        return fallito(u"Contatore pezze del cliente %1 non aggiornato: %2"_s.arg(NullInTesto(cliente).trimmed(),
                                                                                  tx.lastError()));
    if (su->rowsAffected() < 1)
        return fallito(senzaParametri);
    const std::optional<DbValue> v =
        tx.scalar(u"SELECT KQ12_CONTA FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {codice});
    if (!v || v->isNull())
        return fallito(u"Contatore pezze del cliente %1 non letto: %2"_s.arg(NullInTesto(cliente).trimmed(),
                                                                            tx.lastError()));
    const QString cifre = u"0000000000"_s + QString::number(NullInValuta(*v).toInteger());
    if (errore)
        errore->clear();
    return u"G"_s + cifre.right(7);
}

} // namespace tz::esportazione
