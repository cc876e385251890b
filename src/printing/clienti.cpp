/*
 * Builds the SQL join and FROM fragments that attach a customer's record and registry to the work
 * orders. The FROM builders put joinClifor ahead of joinAnagrafica, because the registry joins on
 * a column of CG44_CLIFOR that must already be in the clause.
 */
#include "clienti.h"

#include "platform/db/codicesalvato.h"
#include "platform/db/sqlnumeri.h"

namespace tz::stampe {

QString joinClifor(const Dialect &d, int ditta)
{
    return QStringLiteral(" left join CG44_CLIFOR ON CG44_CLIFOR = %1 AND CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = %2 ")
        .arg(testoComeNumero(d, QStringLiteral("KQ01_CLIENTE")))
        .arg(ditta);
}

QString joinAnagrafica()
{
    return QStringLiteral(" left join CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 ");
}

QString daSchedeConCliente(const Dialect &d, int ditta)
{
    return QStringLiteral(" FROM (KQ01_SCHEDE") + joinClifor(d, ditta) + QStringLiteral(") ") + joinAnagrafica();
}

QString daSchedePezzeConCliente(const Dialect &d, int ditta)
{
    // The parentheses close the customer join first; the pieces come next, the registry last.
    return QStringLiteral(" FROM (KQ01_SCHEDE") + joinClifor(d, ditta) + QStringLiteral(") LEFT JOIN KQ02_PEZZE ON ")
           + stessoCodiceDellaPezza(QStringLiteral("KQ01_COD_NUMERO_KQ02"), QStringLiteral("KQ02_COD_NUMERO_KQ01"))
           + QStringLiteral(" ") + joinAnagrafica();
}

QString clienteComeCodice(const Dialect &d, const QString &colonna)
{
    const QString testo = QStringLiteral("RTRIM(%1)").arg(colonna);
    // The collation is applied outside RTRIM, so it governs the trimmed text.
    return d.isPostgres() ? QStringLiteral("CAST(%1 AS CITEXT)").arg(testo) : testo + QStringLiteral(" COLLATE NOCASE");
}

} // namespace tz::stampe
