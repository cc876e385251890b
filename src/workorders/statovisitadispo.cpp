// The work order's state panel: its dates dialog, the return to the shown
// state, and taking back the closure signal.
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/argomentiform.h"
#include "platform/ui/prompt.h"
#include "archiviodispo.h"
#include "workorders/ciclo/dataeva.h"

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
    // flags: under another number they would take that order's dates. It
    // writes on the stored row of the number, which a new order its save
    // did not store has not. The tick stays for the save.
    if (rifiutaNonRegistrata(numero, u"nessuna data registrata."_s))
        return;
    // The state the boxes stand for goes with them, also the none of an
    // order stored without a state: the dialog writes no date over one
    // another workstation has changed since.
    // The number as the loaded row stores it: of an order kept under both
    // spellings, the trimmed one would date its twin.
    const QString argomento = (evasa ? u"evasa "_s : u"visitata "_s) + argomentoNumeroDataEva(chiaveDi(numero))
                              + (!evasa && m_flag.stato.evasa ? u" S"_s : QString()) + u" noto="_s + m_statoNoto;
    // Closed without a "Conferma" the dialog stored nothing: the dates on
    // the form, typed or not, stay for the save, as does the tick.
    const QString ritorno = chiediForm ? chiediForm(u"frmdataeva"_s, argomento) : QString();
    if (ritorno.isEmpty())
        return;
    // What the dialog stored, as it read it back inside its write: the state
    // and the two dates; the rest of the form keeps what the user typed.
    m_statoNoto = letteraStato(DbValue(leggiArgomento(ritorno, u"stato"_s)));
    const CaselleStato c = caselleDaStato(m_statoNoto);
    if (c.evasa || c.visitata) {
        m_flag.stato.evasa = m_flag.stato.evasa || c.evasa;
        m_flag.stato.visitata = m_flag.stato.visitata || c.visitata;
    }
    // The date confirmed goes into its own field; the other field keeps a
    // date the user typed and has not saved, for the save to store: the
    // dispatch date fills "Fine visita" only when it is empty, the visit
    // date leaves "Evasa il" alone.
    // The dialog's write is this form's own: the two dates it stored are
    // the row as loaded from now on, so the save takes the typed one as the
    // user's change, not as a clash with another workstation.
    const auto digitato = [this](int n) {
        return !trimBlanks(m_campi[size_t(n)]).isEmpty() && m_campi[size_t(n)] != m_campiCaricati[size_t(n)];
    };
    const bool tieni68 = evasa && digitato(68);
    const bool tieni69 = !evasa && digitato(69);
    const QString fineVisita = leggiArgomento(ritorno, u"fineVisita"_s);
    const QString evasaIl = leggiArgomento(ritorno, u"evasaIl"_s);
    if (!tieni68)
        setCampo(68, fineVisita);
    if (!tieni69)
        setCampo(69, evasaIl);
    m_campiCaricati[68] = fineVisita;
    m_campiCaricati[69] = evasaIl;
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
