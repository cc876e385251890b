#include "clienti.h"

#include "quality/sqlnumeri.h"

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

} // namespace tz::stampe
