/*
 * Lists the unworked returns of one work order and deletes the one chosen. carica() fills m_resi,
 * and elimina() takes a row index into that list, so a list must be loaded before a row can be
 * deleted. The deletion itself is done by eliminaResoNonLavorato, and its outcome decides the
 * message shown. After an attempted deletion the list is read again, so row numbers held from
 * before no longer count.
 */
#include "strumentiresi.h"

#include "core/convert.h"
#include "core/versionepezza.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"
#include "workorders/resinonlavorati.h"

namespace tz {

using namespace Qt::StringLiterals;

GrigliaResi::GrigliaResi(QString connessione, QString dispo)
    : m_conn(std::move(connessione)), m_dispo(codiceDellaChiave(dispo))
{
}

QString GrigliaResi::didascaliaPredefinita()
{
    return u"Gestione resi non lavorati"_s;
}

bool GrigliaResi::carica()
{
    // Emptied before the query, so a failed read leaves no old rows that elimina() could still act
    // on.
    m_resi.clear();
    Query q(m_conn);
    if (!q.exec(queryResiNonLavorati(), parametriPezzeDellaDispo(m_dispo))) {
        erroreDb(u"Lettura dei resi della disposizione %1 non riuscita."_s.arg(m_dispo.trimmed()), q.lastError());
        return false;
    }
    const int pezza = q.indexOf(u"PEZZA"_s);
    const int metri = q.indexOf(u"METRI"_s);
    const int numero = q.indexOf(u"NUMERO"_s);
    const int versione = q.indexOf(u"VERSIONE"_s);
    while (q.next())
        m_resi.append({q.value(pezza), q.value(metri), q.value(numero), q.value(versione)});
    return true;
}

bool GrigliaResi::elimina(int riga)
{
    if (riga < 0 || riga >= m_resi.size())
        return false;
    if (msgBox(u"Sei sicuro di voler eliminare il reso corrente?"_s, Buttons::YesNo, Icon::None,
               u"Attenzione!!!"_s) != Answer::Yes)
        return false;
    const QString prog = NullInTesto(m_resi[riga].pezza);
    QString errore;
    const Reso &r = m_resi[riga];
    const EsitoEliminaReso e = eliminaResoNonLavorato(m_conn, m_dispo, NullInLong(r.pezza), &errore,
                                                      versionePezza(r.versione), NullInValuta(r.numero));
    switch (e) {
    case EsitoEliminaReso::Eliminato:
        break;
    case EsitoEliminaReso::NonTrovato:
        msgBox(u"Il reso %1 non esiste più"_s.arg(prog), Buttons::Ok, Icon::Information);
        break;
    case EsitoEliminaReso::Cambiato: {
        // Said with what changed: the list read again beside the row as it was shown.
        const Reso prima = r;
        // r refers into m_resi, which carica() clears. From here on only the copies prima and prog
        // may be used.
        carica();
        QHash<QString, DbValue> ora;
        for (const Reso &x : std::as_const(m_resi))
            if (NullInTesto(x.pezza) == prog)
                ora.insert(u"KQ02_MT_LORDI"_s, x.metri);
        const QHash<QString, DbValue> mostrata{{u"KQ02_MT_LORDI"_s, prima.metri}};
        // With 50 metres shown and 48 stored now, the difference is spelled out. With equal
        // metres, or the return no longer in the list, only the general sentence fits.
        const QString cosa =
            ora.isEmpty() || NullInValuta(ora.value(u"KQ02_MT_LORDI"_s)) == NullInValuta(prima.metri)
                ? u"L'altra postazione ha cambiato dati del reso che questo elenco non mostra."_s
                : differenzePezza(mostrata, ora, {{u"KQ02_MT_LORDI"_s, u"METRI"_s}});
        msgBox(u"Il reso %1 è stato modificato da un'altra postazione dopo essere stato elencato: non eliminato. "
               "L'elenco mostra ora i dati registrati.\n"_s.arg(prog)
                   + cosa,
               Buttons::Ok, Icon::Warning);
        // Returns directly because the list was already read again above. The other outcomes
        // reload it after the switch.
        return false;
    }
    case EsitoEliminaReso::SuBolla:
        msgBox(u"Il reso %1 è già su una bolla: non eliminato"_s.arg(prog), Buttons::Ok, Icon::Warning);
        break;
    case EsitoEliminaReso::Errore:
        erroreDb(u"Eliminazione del reso %1 non riuscita."_s.arg(prog), errore);
        break;
    }
    carica();
    return e == EsitoEliminaReso::Eliminato;
}

} // namespace tz
