#include "codicedifetto.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"

namespace tz {

using namespace Qt::StringLiterals;

bool dimensioneValida(QChar c)
{
    return QStringView(u"PMG+ZWK").contains(c);
}

std::optional<VoceCodiceDifetto> dividiVoceDifetto(const QString &voceTesto)
{
    QString voce = voceTesto.trimmed();
    if (voce.isEmpty())
        return std::nullopt;
    VoceCodiceDifetto v;
    if (voce.startsWith(u'X') && voce.size() > 1) {
        v.marca = u"X"_s;
        voce.remove(0, 1);
    }
    // Code (up to three characters) and size letter.
    if (voce.size() > 4)
        return std::nullopt;
    const QString piena = (u"00000"_s + voce).right(4);
    v.codice = piena.left(3);
    v.dimensione = piena.back();
    return v;
}

QString messaggioCodiceNonValido()
{
    return u"Inserire un codice difetto valido e la gravità ('P','M','G', 'Z', 'W' o '+')"_s;
}

EsitoCercaDifetto cercaDifetto(const QString &gruppo, const QString &codice, bool alias, const QString &connection)
{
    EsitoCercaDifetto e;
    Query q(connectionOrMain(connection));
    // An alias the customer gave to more than one code of the group: the
    // lowest code, the same row on every engine whatever order it was written in.
    // The code or alias as typed and with the one blank an importer leaves
    // after it: run at every Enter, so two values the index still finds.
    const QString chiave = alias ? codice : gruppo + codice;
    const bool ok = alias ? q.exec(u"SELECT KQ08_CodDif, KQ08_PUNTIFORM FROM KQ08_TABDIFETTI "
                                   "WHERE KQ08_ALIAS IN (?, ?) AND KQ08_GrpDif = ? ORDER BY KQ08_COD_DIF_KQ03"_s,
                                   {chiave, chiave + u' ', gruppo})
                          : q.exec(u"SELECT KQ08_CodDif, KQ08_PUNTIFORM FROM KQ08_TABDIFETTI "
                                   "WHERE KQ08_COD_DIF_KQ03 IN (?, ?) ORDER BY KQ08_COD_DIF_KQ03"_s,
                                   {chiave, chiave + u' '});
    if (!ok) {
        e.riuscita = false;
        e.errore = q.lastError();
        return e;
    }
    if (q.next())
        e.trovato = DifettoTabella{NullInTesto(q.value(0)), NullInTesto(q.value(1)) == u"P"_s};
    return e;
}

} // namespace tz
