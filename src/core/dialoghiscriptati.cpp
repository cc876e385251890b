/*
 * Installs a handler in place of each shared dialog; each records its call in a public list, and
 * those that return an answer take it from the front of a private queue. Tests fill the queues
 * before the code under test runs, and read the lists afterwards.
 */
#include "dialoghiscriptati.h"

#include "frmlistartf.h"
#include "frmscoper.h"
#include "frmselezionadata.h"
#include "frmsemaforo.h"
#include "frmztgrid.h"

namespace tz {

ScriptedDialogs::ScriptedDialogs()
{
    impostaMostraDomanda([this](const RichiestaDomanda &r) -> int16_t {
        domande.append(r);
        // Runs after the question is recorded but before the queue is looked at, so the callback
        // can still queue the answer to this very question.
        if (mentreChiede)
            mentreChiede(r);
        return m_risposte.isEmpty() ? int16_t(-1) : m_risposte.takeFirst();
    });
    impostaMostraRicerca([this](DialogoRicerca d, const RichiestaRicerca &r, const ScriviIndirizzoFn &scrivi) {
        ricerche.append({d, r});
        if (m_ricerche.isEmpty())
            return QString();
        const SceltaRicerca s = m_ricerche.takeFirst();
        if (s.ritorno2)
            risposteRicerca().setRitorno2(*s.ritorno2);
        if (s.indirizzo && scrivi)
            scrivi(*s.indirizzo);
        // The chosen rows are set even when empty, replacing an earlier choice. When there are
        // some, valore is ignored and the search returns the empty text.
        if (d == DialogoRicerca::frmZTricerca2) {
            risposteRicerca().setScelti(s.scelti);
            if (!s.scelti.isEmpty())
                return QString();
        }
        return s.valore;
    });
    impostaMostraCalendario([this](const QString &def) {
        dateChieste.append(def);
        if (!m_date.isEmpty())
            return m_date.takeFirst();
        const auto d = CalendarioData::data(def);
        return d ? CalendarioData::formato(*d) : def;
    });
    impostaMostraLogin([this](bool grande) -> std::optional<QString> {
        loginGrandi.append(grande);
        return m_login.isEmpty() ? std::nullopt : m_login.takeFirst();
    });
    impostaFineProgramma([this] { ++fineProgramma; });
    impostaMostraGriglia([this](const QString &c, const QString &q, const QString &m, bool e, const Params &p) {
        griglie.append({c, q, m, e, p});
    });
    impostaMostraSemaforo([this](int riga, const QString &titolo) { semafori.append({riga, titolo}); });
    impostaScegliDocumento([this](const QString &cartella, const QString &) -> std::optional<QString> {
        cartelleDocumenti.append(cartella);
        return m_documenti.isEmpty() ? std::nullopt : m_documenti.takeFirst();
    });
}

// The handlers capture this, so they must go before the object does. Empty functions are set, not
// the handlers found at construction.
ScriptedDialogs::~ScriptedDialogs()
{
    impostaMostraDomanda({});
    impostaMostraRicerca({});
    impostaMostraCalendario({});
    impostaMostraLogin({});
    impostaFineProgramma({});
    impostaMostraGriglia({});
    impostaMostraSemaforo({});
    impostaScegliDocumento({});
}

} // namespace tz
