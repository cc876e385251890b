#include "exchange/export/numpezzacli.h"

#include "core/convert.h"

namespace tz::esportazione {

using namespace Qt::StringLiterals;

std::optional<QString> ProssimoNumPezzaCli(Transaction &tx, const DbValue &cliente, QString *errore)
{
    auto fallito = [&](const QString &perche) -> std::optional<QString> {
        if (errore)
            *errore = perche;
        tx.fail(perche);
        return std::nullopt;
    };
    // The customer code column is numeric; the work order keeps it as text.
    DbValue codice = cliente;
    if (cliente.isText()) {
        const auto a = Amount::fromDecimalString(cliente.text().trimmed());
        if (!a)
            return fallito(u"Codice cliente non valido: \"%1\""_s.arg(cliente.text()));
        codice = DbValue(*a);
    }
    if (!tx.lockTable(u"KQ12_CliNorm"_s))
        return fallito(tx.lastError());
    auto q = tx.select(u"SELECT KQ12_CONTA FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {codice});
    if (!q)
        return fallito(tx.lastError());
    if (!q->next())
        return fallito(u"Cliente %1 senza parametri (KQ12_CliNorm): impossibile numerare le pezze"_s.arg(
            NullInTesto(cliente)));
    const int64_t numero = NullInValuta(q->value(0)).round(0).toInteger() + 1;
    if (!tx.exec(u"UPDATE KQ12_CliNorm SET KQ12_CONTA = ? WHERE KQ12_CodCli_KQ01 = ?"_s,
                 {DbValue(Amount((long long)numero)), codice}))
        return fallito(tx.lastError());
    const QString cifre = QString::number(numero).rightJustified(7, u'0');
    return u"G"_s + cifre.right(7);
}

} // namespace tz::esportazione
