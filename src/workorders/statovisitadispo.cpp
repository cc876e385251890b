// The work order's state panel: its dates dialog, the return to the shown
// state, and taking back the closure signal.
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "platform/ui/prompt.h"
#include "archiviodispo.h"


namespace tz {

using namespace Qt::StringLiterals;

void GestTarno::modificaStato()
{
    m_pannelloStato = false;
}

void GestTarno::dataStato(bool evasa)
{
    const QString numero = trimBlanks(m_campi[0]);
    if (m_pannelloStato || numero.isEmpty())
        return;
    // What the dialog stores is shown in the loaded order's boxes and
    // flags: under another number they would take that order's dates.
    if (rifiutaNonCaricato(numero, u"nessuna data registrata."_s))
        return;
    const QString argomento =
        (evasa ? u"evasa "_s : u"visitata "_s) + numero + (!evasa && m_flag.stato.evasa ? u" S"_s : QString());
    // Closed without a "Conferma" the dialog stored nothing: the dates on
    // the form, typed or not, stay for the save, as does the tick.
    if (!chiediForm || chiediForm(u"frmdataeva"_s, argomento).isEmpty())
        return;
    // What the dialog stored: the state and the two dates; the rest of the
    // form keeps what the user typed.
    const DbValue stato = colonnaScheda(numero, u"KQ01_STATO"_s);
    if (NullInTesto(stato).isEmpty())
        return;
    const CaselleStato c = caselleDaStato(NullInTesto(stato));
    if (c.evasa || c.visitata) {
        m_flag.stato.evasa = m_flag.stato.evasa || c.evasa;
        m_flag.stato.visitata = m_flag.stato.visitata || c.visitata;
    }
    setCampo(68, testoColonnaDispo(colonnaScheda(numero, u"KQ01_D_VISITATA"_s), TipoCampo::Data));
    setCampo(69, testoColonnaDispo(colonnaScheda(numero, u"KQ01_D_EVASA"_s), TipoCampo::Data));
}

void GestTarno::ritornaStato()
{
    m_lblStato = testoStatoVisita(m_flag.stato);
    m_pannelloStato = true;
}

void GestTarno::cmddesegnala()
{
    m_desegnala = true;
    m_flag.desegnala = false;
    if (m_operazione != gesttarno::kInserimento)
        registra();
}

} // namespace tz
