#include "strumenticommenti.h"

#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"

namespace tz {

using namespace Qt::StringLiterals;

std::optional<CommentiScelta> commentiNormaDispo(const QString &connessione, const QString &dispo, QString *errore)
{
    // The work order as stored or with the blank an importer leaves; its
    // norm trimmed, and case-blind on both sides: against a trimmed text
    // one engine keeps the code column's case-blindness and the other does
    // not. The norm stored as named or with the one blank after its code
    // an importer leaves, the first by its stored code. Of a work order
    // kept under both spellings, two work orders, the norm of the one
    // `dispo` names as stored.
    Params p = codiceComeSalvato(dispo);
    p << parametriSpellingDellaDispo(dispo);
    Query q(connessione);
    if (!q.exec(u"SELECT KQ11_COMMSC1, KQ11_COMMSC2, KQ11_COMMSC3 FROM KQ11_NORME INNER JOIN KQ01_SCHEDE "
                "ON LOWER(KQ11_Codice_KQ12) IN (LOWER(TRIM(KQ01_NORMA)), LOWER(TRIM(KQ01_NORMA)) || ' ') "
                "WHERE KQ01_COD_NUMERO_KQ02 IN (?, ?) AND "_s
                    + condizioneSpellingDellaDispo(u"KQ01_SCHEDE.KQ01_COD_NUMERO_KQ02"_s)
                    + u" ORDER BY KQ01_COD_NUMERO_KQ02, KQ11_Codice_KQ12"_s,
                p)) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    CommentiScelta c;
    if (q.next())
        for (int i = 0; i < 3; ++i)
            // As the norm holds them, blanks included; the dialog shows them so.
            c[size_t(i)] = testoComeSalvato(q.value(i));
    return c;
}

QString CommentiAutomatici::etichetta(int i)
{
    static const QString nomi[] = {u"Prima scelta"_s, u"Seconda scelta"_s, u"Terza scelta"_s};
    return i >= 0 && i < 3 ? nomi[i] : QString();
}

QString commentoConAutomatico(const QString &commento, const QString &scelta, const CommentiScelta &commenti)
{
    const QString s = trimBlanks(scelta);
    if (s != u"1"_s && s != u"2"_s && s != u"3"_s)
        return commento;
    return trimBlanks(commento + u' ' + commenti[size_t(s.toInt() - 1)]);
}

} // namespace tz
