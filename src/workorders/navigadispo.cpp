// Moving through the work orders: the next higher or lower number, the
// search dialog, and leaving the shown order.
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/frmztricerca2.h"
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "archiviodispo.h"


namespace tz {

using namespace Qt::StringLiterals;

void GestTarno::cambia()
{
    m_operazione.clear();
    reset();
}

void GestTarno::naviga(Direzione d, bool visualizzaEvase)
{
    // From the row shown as it stores it: an order kept with the blank
    // after its number sorts after the bare number, and moving from the
    // bare one would find the order itself again.
    // A neighbour that cannot be read is said, the order shown as it is.
    QString errore;
    const std::optional<QString> vicino =
        archivio().vicino(chiaveDi(m_campi[0]), d == Direzione::Su, visualizzaEvase, &errore);
    if (!vicino) {
        erroreDb(u"Errore nella lettura della disposizione."_s, errore);
        return;
    }
    if (!vicino->isEmpty()) {
        m_campi[0] = trimBlanks(*vicino);
        apriChiave(*vicino); // the neighbour as stored, not its twin
    }
    m_operazione.clear();
    cercaCodice();
}

void GestTarno::precedente(bool visualizzaEvase)
{
    naviga(Direzione::Su, visualizzaEvase);
}

void GestTarno::successivo(bool visualizzaEvase)
{
    naviga(Direzione::Giu, visualizzaEvase);
}

void GestTarno::cerca(bool visualizzaEvase, int visitaIniziata)
{
    m_operazione.clear();
    svuotaCampi();
    modo(false);
    m_campi[0].clear();
    m_numeroCaricato.clear();
    m_chiaveCaricata.clear();
    m_statoNoto.clear();
    RichiestaRicerca r = ArchivioDispo::ricercaDispo(visualizzaEvase, visitaIniziata);
    r.pCodDitta = globals().CodiceDitta;
    const QString riga = frmZTricerca2::Apri(r);
    const QString scelto = trimBlanks(riga);
    if (scelto.isEmpty())
        return;
    m_operazione = gesttarno::kModifica;
    m_campi[0] = scelto;
    apriChiave(riga); // the row chosen, as stored
    cercaCodice();
}

} // namespace tz
