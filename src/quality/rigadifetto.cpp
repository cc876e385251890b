#include "rigadifetto.h"

#include "core/convert.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/regional.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

Amount numeroTesto(const QString &t)
{
    return regional::parseAmount(t.trimmed()).value_or(Amount());
}

} // namespace

bool rigaDiMisura(const QString &riga)
{
    static const QStringList parole = {u"ALT"_s, u"RAP"_s, u"STF"_s, u"STS"_s, u"SPA"_s};
    return parole.contains(riga.left(3));
}

RigaDifetto RigaDifetto::leggi(const QString &riga, int larghezza)
{
    RigaDifetto r;
    r.misura = rigaDiMisura(riga);
    r.codice = riga.left(7).trimmed();
    if (!r.codice.isEmpty())
        r.dimensione = r.codice.back().toUpper();
    r.daMetri = numeroTesto(riga.mid(8, larghezza));
    r.aMetri = numeroTesto(riga.mid(19, larghezza));
    r.finale = riga.right(5);
    return r;
}

QString scriviRigaDifetto(const QString &bloccoCodice, Amount daMetri, Amount aMetri, Amount daOrdito,
                          Amount aOrdito, const std::optional<Amount> &bonifico)
{
    QString riga = bloccoCodice.left(7).leftJustified(7, u' ');
    riga += regional::numberText(daMetri).rightJustified(10, u' ');
    riga += regional::numberText(aMetri).rightJustified(10, u' ');
    riga += regional::numberText(daOrdito).rightJustified(10, u' ');
    riga += regional::numberText(aOrdito).rightJustified(10, u' ');
    if (bonifico)
        riga += regional::numberText(*bonifico).rightJustified(7, u' ');
    return riga;
}

QStringList righeDifettiPezza(const QString &dispo, Amount progressivo, FacciaDifetti faccia,
                              const QString &connection)
{
    QString sql = u"SELECT KQ03_DIFETTO_KQ08, KQ03_DIMENSIONE, KQ03_DA_METRI, KQ03_A_METRI, KQ03_DIFORDA, "
                  "KQ03_DIFORA, KQ03_BONIFICO FROM KQ03_DIFETTI WHERE KQ03_COD_NUMERO_KQ02 = ? "
                  "AND KQ03_COD_PROG = ?"_s;
    if (faccia == FacciaDifetti::Fronte)
        sql += u" AND (KQ03_RETRO IS NULL OR KQ03_RETRO <> 'R')"_s;
    else if (faccia == FacciaDifetti::Retro)
        sql += u" AND KQ03_RETRO = 'R'"_s;
    sql += u" ORDER BY KQ03_DA_METRI"_s;
    Query q(connection.isEmpty() ? mainConnection() : connection);
    QStringList righe;
    if (!q.exec(sql, {dispo.trimmed(), progressivo}))
        return righe;
    while (q.next()) {
        const QString codice = NullInTesto(q.value(0));
        const QString dimensione = NullInTesto(q.value(1)).toUpper();
        // A measure record is stored with the size "X" and its word as the code.
        const QString blocco = dimensione == u"X"_s ? codice : codice + dimensione;
        righe << scriviRigaDifetto(blocco, NullInValuta(q.value(2)), NullInValuta(q.value(3)),
                                   NullInValuta(q.value(4)), NullInValuta(q.value(5)), NullInValuta(q.value(6)));
    }
    return righe;
}

} // namespace tz
