#include "terminals/controlli/ostrani.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/report/format.h"
#include "quality/clinorm.h"

namespace tz::terminals::controlli {

using namespace Qt::StringLiterals;

QString clienteOstrani(bool *illeggibile)
{
    return LeggiIniTutto(pathZeriradIni(), illeggibile).value(u"EXP"_s, u"Ostrani"_s).trimmed();
}

std::optional<QList<RigaOstrani>> elencoOstrani(const QString &connessione, const QString &cliente, QString *errore)
{
    // The announced and inspected pieces of the work order, whichever of
    // them keeps the blank an importer leaves after the code; but of a code
    // kept under both spellings (two work orders) each counts only the
    // pieces its own spelling names.
    const QString pezze = stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    // The customer of the settings however its orders keep it: typed or
    // imported with a blank or a leading zero.
    const CondizioneClienteDispo perCliente = condizioneClienteDispo(Database::dialect(connessione), cliente);
    Query q(connessione);
    const bool ok = q.exec(
        u"SELECT KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, COUNT(*) AS LIBERE, "
        "(SELECT SUM(KQ02_MT_LORDI) FROM KQ02_PEZZE WHERE "_s
            + pezze
            + u") AS METRI, "
              "(SELECT COUNT(*) FROM KQ02_PEZZE WHERE "_s
            + pezze
            + u") AS PZ "
              "FROM KQ01_SCHEDE INNER JOIN KQ21_PEZZEORIGINE ON "_s
            + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ21_DISPNUM_KQ01"_s)
            + u" WHERE COALESCE(TRIM(KQ21_ZERIRAD), '') IN ('', '0') AND COALESCE(TRIM(KQ21_NUMPEZCLI_KQ02), '') <> '' "
              "AND KQ01_STATO = 'C' AND "_s
            + perCliente.sql
            + u" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_D_VISITATA "
              "ORDER BY KQ01_D_VISITATA NULLS FIRST, KQ01_COD_NUMERO_KQ02"_s,
        {perCliente.valore});
    if (!ok) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QList<RigaOstrani> righe;
    while (q.next()) {
        RigaOstrani r;
        r.dispo = NullInTesto(q.value(0)).trimmed();
        r.articolo = NullInTesto(q.value(1)).trimmed();
        r.disegno = NullInTesto(q.value(2)).trimmed();
        r.variante = NullInTesto(q.value(3)).trimmed();
        r.nonAssegnate = NullInTesto(q.value(4)).trimmed();
        const DbValue metri = q.value(5);
        r.metri = metri.isNull() ? QString() : rpt::formatValue(metri, u"###,###.00"_s).trimmed();
        r.pezze = NullInTesto(q.value(6)).trimmed();
        righe << r;
    }
    return righe;
}

} // namespace tz::terminals::controlli
