#include "normevalori.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

bool flagSpuntato(const DbValue &v)
{
    switch (v.type()) {
    case DbValue::Type::Boolean: return v.boolean();
    case DbValue::Type::Integer: return v.integer() != 0;
    case DbValue::Type::Amount: return v.amount() != Amount();
    case DbValue::Type::Double: return v.real() != 0.0;
    case DbValue::Type::Text: {
        const QString t = v.text().trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"vero", Qt::CaseInsensitive) == 0)
            return true;
        const auto n = regional::parseNumber(t);
        return n && *n != 0.0;
    }
    default: return false;
    }
}

bool stessoValoreLetto(const DbValue &letto, const DbValue &scritto)
{
    if (scritto.isNull() || letto.isNull())
        return scritto.isNull() && letto.isNull();
    const bool numero = letto.type() == DbValue::Type::Amount || letto.type() == DbValue::Type::Integer
                        || letto.type() == DbValue::Type::Double;
    switch (scritto.type()) {
    case DbValue::Type::Boolean: return flagSpuntato(letto) == scritto.boolean();
    case DbValue::Type::Amount: return numero && NullInValuta(letto) == scritto.amount();
    case DbValue::Type::Integer:
        return numero && NullInValuta(letto) == Amount(static_cast<long long>(scritto.integer()));
    case DbValue::Type::Text: return letto.isText() && letto.text() == scritto.text();
    default: return false;
    }
}

RecordValues valoriCambiati(const RecordValues &valori, const QHash<QString, DbValue> &letta)
{
    RecordValues cambiati;
    for (const auto &[colonna, valore] : valori) {
        const auto it = letta.constFind(colonna.toUpper());
        if (it == letta.cend() || !stessoValoreLetto(*it, valore))
            cambiati.append({colonna, valore});
    }
    return cambiati;
}

QString campoNonNumerico(const QString &nomeCampo)
{
    return QStringLiteral("Il campo \"%1\" deve contenere un numero.").arg(nomeCampo);
}

DbValue valoreColonna(const Query &q, const QString &colonna)
{
    const int i = q.indexOf(colonna);
    return i < 0 ? DbValue() : q.value(i);
}

} // namespace tz
