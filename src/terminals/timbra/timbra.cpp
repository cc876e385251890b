/*
 * Checks an operator's password and appends his clock record to the attendance file.
 * timbraOperatore() goes through password, file path and badge in that order and returns at the
 * first that fails, so the write comes last and no earlier failure leaves a record. Each failure
 * carries the message the station shows.
 */
#include "terminals/timbra/timbra.h"

#include "core/passwords.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/programfolder.h"
#include "quality/timbrature.h"

namespace tz::terminals::timbra {

using namespace Qt::StringLiterals;

QString percorsoPresenze(bool *illeggibile)
{
    return LeggiIniTutto(programFile(u"PresenzeZT.ini"_s), illeggibile).value(u"CTS"_s, u"percorso"_s).trimmed();
}

Timbratura timbraOperatore(const QString &connessione, const QString &operatore, const QString &password,
                  const QDateTime &quando)
{
    // The default result is Niente, returned before the database is asked.
    if (password.trimmed().isEmpty())
        return {};
    EsitoPassword esito = EsitoPassword::PasswordErrata;
    if (!VerificaPasswordOperatore(connessione, operatore, password, &esito)) {
        if (esito == EsitoPassword::Errore)
            return {EsitoTimbra::Errore, u"Errore nella verifica della password. Timbratura non registrata."_s};
        return {EsitoTimbra::PasswordErrata, u"Password errata"_s};
    }
    bool illeggibile = false;
    const QString percorso = percorsoPresenze(&illeggibile);
    // Tested before the empty path: an unreadable settings file also gives an empty path, and
    // would otherwise be reported as a setting never made.
    if (illeggibile)
        return {EsitoTimbra::Errore,
                u"Impossibile leggere "_s + programFile(u"PresenzeZT.ini"_s)
                    + u", che indica il file delle presenze. Timbratura non registrata."_s};
    if (percorso.isEmpty())
        return {EsitoTimbra::Errore,
                u"File delle presenze non impostato (PresenzeZT.ini, [CTS] percorso). Timbratura non registrata."_s};
    // A badge that cannot be read is not an operator without a badge: the
    // record would carry zeros in place of his number. Read once: the
    // record carries what was read.
    const std::optional<QString> badge = BadgeOperatoreLetto(operatore, connessione);
    if (!badge)
        return {EsitoTimbra::Errore, u"Errore nella lettura del badge dell'operatore. Timbratura non registrata."_s};
    QString errore;
    // The time written is the caller's `quando`, by default the moment of the call, not the moment
    // of the write.
    if (!ScriviTimbratura(u"1"_s, QString(), *badge, percorso, &errore, quando))
        return {EsitoTimbra::Errore,
                u"Impossibile scrivere nel file delle presenze "_s + percorso + u" ("_s + errore +
                    u"). Timbratura non registrata."_s};
    return {EsitoTimbra::Timbrato, {}};
}

} // namespace tz::terminals::timbra
