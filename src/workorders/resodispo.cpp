// "Genera reso": a return of unworked metres on the shown work order, and
// its closing when every remaining metre went back.
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/domande.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "resinonlavorati.h"
#include "riepilogodispo.h"

#include <QDate>

namespace tz {

using namespace Qt::StringLiterals;

void GestTarno::CmdPEZZA8000()
{
    const QString numero = m_campi[0];
    if (trimBlanks(numero).isEmpty() || !m_modifica || m_operazione == gesttarno::kInserimento
        || m_operazione == gesttarno::kDuplicazione)
        return;
    // The customer and the delivery note shown belong to the loaded order.
    if (rifiutaNonCaricato(numero, u"nessun reso registrato."_s))
        return;
    const std::optional<QString> risposta = PromptService::current().input(u"Metri resi:"_s);
    if (!risposta)
        return;
    QString rifiuto;
    const std::optional<Amount> metri = metriResi(*risposta, &rifiuto);
    if (!metri) {
        if (!rifiuto.isEmpty())
            msgBox(rifiuto, Buttons::Ok, Icon::Warning);
        return;
    }

    QString motivo, errore;
    const bool scritto =
        registraResoNonLavorato(conn(), chiaveDi(numero), m_campi[1], m_campi[13], *metri, &motivo, &errore);
    if (!motivo.isEmpty()) {
        msgBox(motivo, Buttons::Ok, Icon::Warning);
        return;
    }
    if (!scritto) {
        erroreDb(u"Errore nella registrazione del reso: nulla è stato registrato."_s, errore);
        return;
    }

    // Figures that were not read are no 0 inspected and 0 returned: the
    // order would look all returned. The return stays registered.
    if (!calcolaRiepilogo())
        return;
    // Received metres that are no number are not 0 received: with 0 every
    // return would look like the last one and close the order.
    const std::optional<Amount> caricatiLetti = trimBlanks(m_campi[32]).isEmpty()
                                                    ? std::optional<Amount>(Amount())
                                                    : regional::readTypedAmount(m_campi[32].trimmed());
    if (!caricatiLetti) {
        msgBox(regional::typedNumberRefused(u"Mt.Caricati"_s) + u": la disposizione non è stata considerata evasa."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    const Amount caricati = *caricatiLetti;
    const Amount visitati = regional::readTypedAmount(m_riepilogo[0]).value_or(Amount());
    const Amount resi = regional::readTypedAmount(m_riepilogo[3]).value_or(Amount());
    if (!resoCompleto(caricati, visitati, resi)
        || !askYesNo(u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s))
        return;
    QString cambiata;
    const bool evasa = chiudiPerResoCompleto(conn(), chiaveDi(numero), caricati, &cambiata, &errore);
    if (!cambiata.isEmpty()) {
        msgBox(cambiata, Buttons::Ok, Icon::Warning);
        return;
    }
    if (!evasa) {
        erroreDb(u"Errore nel cambio di stato della disposizione."_s, errore);
        return;
    }
    const QString oggi = regional::dateText(QDate::currentDate());
    setCampo(68, oggi);
    setCampo(69, oggi);
    // The boxes as the new state reads, so that the next save keeps it "S";
    // and the state known as stored, which the date dialog compares: the
    // dispatch just written is no other workstation's change.
    m_flag.stato = caselleDaStato(statodispo::Evasa);
    m_statoNoto = statodispo::Evasa;
    m_lblStato = u"EVASA"_s;
}

} // namespace tz
