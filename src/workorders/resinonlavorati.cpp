#include "resinonlavorati.h"

#include "core/convert.h"
#include "platform/db/database.h"
#include "core/globals.h"
#include "platform/db/record.h"

namespace tz {

using namespace Qt::StringLiterals;

QString queryResiNonLavorati()
{
    return u"SELECT KQ02_COD_PROG AS PEZZA, KQ02_MT_LORDI AS METRI FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? "
           "AND KQ02_COD_PROG >= 8000 AND KQ02_COD_PROG < 9000 ORDER BY KQ02_COD_PROG"_s;
}

EsitoEliminaReso eliminaResoNonLavorato(const QString &connection, const QString &numero, int progressivo,
                                        QString *errore)
{
    if (progressivo < 8000 || progressivo > 8999)
        return EsitoEliminaReso::NonTrovato;
    const QString nome = u"RNL"_s + trimBlanks(numero) + u'-' + QString::number(progressivo);
    Transaction tx(connectionOrMain(connection));
    auto fallito = [&] {
        if (errore)
            *errore = tx.lastError();
        tx.rollback();
        return EsitoEliminaReso::Errore;
    };
    if (!tx.ok())
        return fallito();
    const auto pezze = tx.scalar(u"SELECT COUNT(*) FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                                 {numero, Amount(progressivo)});
    if (!pezze)
        return fallito();
    if (NullInLong(*pezze) == 0) {
        tx.rollback();
        return EsitoEliminaReso::NonTrovato;
    }
    const auto bolla = tx.scalar(u"SELECT COUNT(*) FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ? AND KQ04_N_BOLLA IS NOT NULL "
                                 "AND KQ04_N_BOLLA <> '0' AND KQ04_N_BOLLA <> ''"_s,
                                 {nome});
    if (!bolla)
        return fallito();
    if (NullInLong(*bolla) > 0) {
        tx.rollback();
        return EsitoEliminaReso::SuBolla;
    }
    if (!tx.exec(u"DELETE FROM KQ02_PEZZE WHERE KQ02_COD_NUMERO_KQ01 = ? AND KQ02_COD_PROG = ?"_s,
                 {numero, Amount(progressivo)})
        || !tx.exec(u"DELETE FROM KQ04_PACKINGLIST WHERE KQ04_NUMERO = ?"_s, {nome}))
        return fallito();
    if (!tx.commit())
        return fallito();
    return EsitoEliminaReso::Eliminato;
}

} // namespace tz
