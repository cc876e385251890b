/*
 * Applies one trim-and-lowercase rule both as SQL text and as in-memory keys.
 */
#include "core/numeropezzacliente.h"

namespace tz {

QString stessoNumeroPezza(const QString &colonna, const QString &altro)
{
    // Both arguments are spliced in as raw SQL, so never pass values.
    return QStringLiteral("LOWER(TRIM(%1)) = LOWER(TRIM(%2))").arg(colonna, altro);
}

QString chiaveNumeroPezza(const QString &numero)
{
    return numero.trimmed().toLower();
}

} // namespace tz
