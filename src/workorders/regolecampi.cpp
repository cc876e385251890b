// The rules of the numbered fields of the work-order form and of its
// double-inspection box: what happens as a field takes the focus, changes,
// is validated and is left.
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "quality/clinorm.h"

#include <QDir>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The amount fields: metres, weights, price (and, for the decimal comma, the
// allowance thresholds).
bool regolaCampoImporto(int n, bool soglie)
{
    switch (n) {
    case 16: case 17: case 20: case 31: case 32: case 48: return true;
    case 70: case 71: return soglie;
    default: return false;
    }
}

} // namespace

void GestTarno::entraCampo(int n)
{
    if (n == 1)
        m_lblcli = m_campi[1];
    // An amount is edited as the plain amount it reads as, read as the save
    // reads it; a text that is no amount stays as typed, for the save to
    // refuse, rather than become a 0 that would be stored.
    if (regolaCampoImporto(n, false) && !trimBlanks(m_campi[size_t(n)]).isEmpty())
        if (const std::optional<Amount> a = regional::readTypedAmount(m_campi[size_t(n)]))
            setCampo(n, regional::numberText(*a));
}

void GestTarno::chiediLingueNorma()
{
    if (!askYesNo(u"Ricarico le lingue eventualmente presenti nella norma?"_s))
        return;
    // Nothing read, nothing to store: the typing waits for the user's save.
    if (!CaricaLingueNorma())
        return;
    if (m_operazione != gesttarno::kInserimento && m_modifica && !gesttarno::vuoto(m_campi[0]))
        registra();
}

void GestTarno::campoCambiato(int n)
{
    if (n == 47)
        aggiornaVelka();
    if (n == 1 || n == 5 || n == 6 || n == 7)
        aggiornaCampioneEScatola();
    if (n == 1 || n == 57) {
        const QString codice = trimBlanks(m_campi[size_t(n)]);
        if (m_imp.noAna || codice.isEmpty())
            return;
        if (n == 57) {
            setCampo(58, nomeClienteFatturazione());
            return;
        }
        bool trovato = false;
        const QString nome = nomeAnagrafica(codice, 30, &trovato);
        setCampo(2, nome);
        if (trovato)
            setCampo(10, nome);
    }
}

bool GestTarno::validaCampo(int n)
{
    switch (n) {
    case 76:
    case 77: {
        const QString rifiuto = rifiutoCampoDispo(n, m_campi[size_t(n)]);
        const bool valido = rifiuto.isEmpty();
        if (!valido)
            msgBox(rifiuto);
        // The times are stored at once, with their own log row, under the
        // lock: on every order already stored, also one chosen with the
        // search; a new or duplicated one waits for its first save.
        else if (m_modifica && m_operazione != gesttarno::kInserimento && m_operazione != gesttarno::kDuplicazione
                 && !trimBlanks(m_campi[0]).isEmpty())
            salva(false, false, {u"ritocchi"_s});
        return valido;
    }
    case 1:
        if (m_campi[1] != m_lblcli) {
            m_lblcli = m_campi[1];
            CaricaCliente();
        }
        return true;
    case 47:
        // Offered at every leave of the norm: the languages may have been
        // changed by hand since, the same norm standing.
        chiediLingueNorma();
        return true;
    case 3:
    case 4:
    case 30:
        if (const QString rifiuto = rifiutoCampoDispo(n, m_campi[size_t(n)]); !rifiuto.isEmpty()) {
            msgBox(rifiuto);
            return false;
        }
        return true;
    default:
        // A point typed for the decimal comma reads as the comma; beside a
        // comma the points group thousands ("1.234,5" would read as nothing
        // with every point a comma).
        if (regolaCampoImporto(n, true) && !m_campi[size_t(n)].contains(u',')) {
            QString t = m_campi[size_t(n)];
            setCampo(n, PuntoInVirgola(t));
        }
        return true;
    }
}

void GestTarno::lasciaCampo(int n)
{
    switch (n) {
    case 5:
    case 6:
    case 7:
        setCampo(n, m_campi[size_t(n)].trimmed());
        if (n == 5) {
            // A zerirad.ini that cannot be read is no workplace without a
            // limit: the length not checked is said.
            bool illeggibile = false;
            const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &illeggibile);
            if (illeggibile)
                msgBox(u"Impossibile leggere %1: la lunghezza dell'articolo non è stata controllata."_s.arg(
                           QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()))),
                       Buttons::Ok, Icon::Warning);
            else if (articoloOltreIlLimite(m_campi[5], zerirad.value(u"Dispo"_s, u"MaxArt"_s)))
                msgBox(u"Attenzione. La lunghezza dell'articolo supera il limite predefinito"_s);
        }
        break;
    case 14:
    case 15:
        if (const QString rifiuto = rifiutoCampoDispo(n, m_campi[size_t(n)]); !rifiuto.isEmpty()) {
            msgBox(rifiuto);
            m_fuoco = n;
        }
        break;
    case 1:
        if (trimBlanks(m_campi[57]).isEmpty() && !trimBlanks(m_campi[1]).isEmpty())
            riempiDaCliente(profili::UscitaCliente);
        break;
    case 57:
        if (m_imp.prezzoVisibile && m_campi[57] != m_campi[1] && !trimBlanks(m_campi[57]).isEmpty())
            if (const std::optional<CliNorm> c = listinoCliente(m_campi[57]))
                setCampo(48, regional::numberText(prezzoDelListino(*c)));
        break;
    default: break;
    }
}

void GestTarno::chkdoppia_LostFocus()
{
    // Asked every time the box loses the focus, changed or not: the user
    // decides whether the price follows the box.
    const bool doppia = m_flag.doppia;
    if (askYesNo(doppia ? u"Si è scelto di visitare le pezze due volte. Si desidera adeguare il prezzo?"_s
                        : u"Si è scelto di disabilitare la doppia visita. Si desidera adeguare il prezzo?"_s)) {
        QString rifiuto;
        const std::optional<Amount> prezzo = prezzoDoppiaVisita(m_campi[48], doppia, &rifiuto);
        if (!prezzo) {
            // The typed price stays for the clerk to mend; the save would
            // refuse it anyway, so nothing is stored with it.
            msgBox(rifiuto, Buttons::Ok, Icon::Warning);
            m_fuoco = 48;
            return;
        }
        setCampo(48, regional::numberText(*prezzo));
        msgBox(u"Prezzo adeguato. Si prega di verificare"_s);
    }
    if (m_imp.salva != u"NO")
        registra();
}

} // namespace tz
