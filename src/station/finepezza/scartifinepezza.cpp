// The scrap dialog's side of the end of piece: the work order's scrap
// pieces it offers, and the rows of the one taken up with those just
// inspected after them.
#include "station/finepezza/finepezza.h"

#include "core/convert.h"
#include "core/formattazione.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"
#include "quality/rigadifetto.h"

namespace tz {

using namespace Qt::StringLiterals;

std::optional<QList<VoceScarto>> vociScarto(const QString &dispo, bool generale, const QString &connection,
                                            QString *errore)
{
    Query q(connectionOrMain(connection));
    auto fallita = [&]() -> std::optional<QList<VoceScarto>> {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    };
    // The work order's pieces under either spelling of its number (`dispo`
    // as its row stores it), but not those of a twin kept under the other:
    // that is another work order, whose scrap pieces are not this one's.
    if (!q.exec(u"SELECT KQ02_COD_PROG, KQ02_NUM_PEZZA, KQ02_MT_LORDI, KQ02_COD_NUMERO_KQ01 FROM KQ02_PEZZE "
                u"WHERE "_s
                    + condizionePezzeDellaDispo()
                    + u" AND KQ02_COD_PROG >= 9000 AND KQ02_SOSP <> 'S' ORDER BY KQ02_COD_PROG, KQ02_COD_NUMERO_KQ01"_s,
                parametriPezzeDellaDispo(dispo)))
        return fallita();
    QList<VoceScarto> voci;
    while (q.next()) {
        VoceScarto v;
        v.dispo = testoComeSalvato(q.value(3));
        v.progressivo = NullInValuta(q.value(0));
        v.numeroPezza = NullInValuta(q.value(1));
        v.mtLordi = NullInValuta(q.value(2));
        const Amount id = generale ? v.numeroPezza : v.progressivo;
        // The metres as the other piece lists write them: the pattern's
        // rounding, asterisks when they do not fit.
        v.riga = QString::number(id.wholePart()).rightJustified(6) + u" "_s + NumeroFormattato(v.mtLordi, 10, 2)
                 + u"mt"_s;
        voci << v;
    }
    // A walk ended by a failure is not the end of the scrap pieces.
    if (letturaInterrotta(q))
        return fallita();
    return voci;
}

QStringList accodaRigheScarto(const QStringList &righeScarto, const QStringList &nuove, Amount lunghezza)
{
    QStringList out = righeScarto;
    for (const QString &riga : nuove) {
        // A measure keeps its value (a width, a ratio, a skew or bowing in
        // per cent) where a defect has its end: only where it was taken moves.
        const bool soloInizio = rigaDiMisura(riga);
        RigaDifetto r = RigaDifetto::leggi(riga);
        r.daMetri = r.da() + lunghezza;
        if (!soloInizio)
            r.aMetri = r.a() + lunghezza;
        const std::optional<QString> nuova = r.scrivi();
        // A row whose moved metres no longer fit stays as it was: a defect
        // is never dropped.
        out << (nuova ? *nuova : riga);
    }
    return out;
}

} // namespace tz
