// The work order's save with its lock, and the commands that end in one:
// a new order (numbered or external), the copy, the deletion, the check of a
// new number. Their questions come before the save's transaction (see
// gesttarno.h).
#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "core/domande.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "archiviodispo.h"

#include <QDate>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kGtMsgLock = u"Non è possibile salvare la dispo inquanto i dati sono stati già modificati da un altro "
                         "utente. Si prega di ricaricare i dati prima di apportare eventuali modifiche"_s;

} // namespace

GestTarno::Riportate GestTarno::riportaModifiche(const std::array<QString, NumeroCampiDispo> &digitati,
                                                const std::array<QString, NumeroCampiDispo> &caricati,
                                                const std::array<bool, NumeroCampiDispo> &riempiti,
                                                const Flag &caselleDigitate, const Flag &caselleCaricate)
{
    Riportate r;
    for (const CampoDispo &f : campiDispo()) {
        const size_t i = size_t(f.indice);
        // Every field the save writes from what is typed: the order's own
        // columns, its VAT section and the sample colour of its test results.
        const bool digitabile = campoSalvatoDaTesto(f) || f.indice == 104 || f.fonte == FonteCampo::Prove;
        if (f.indice == 0 || f.gemello >= 0 || !digitabile)
            continue;
        switch (modificaDispo(f, digitati[i], caricati[i], m_campi[i], riempiti[i])) {
        case ModificaDispo::Nessuna:
        case ModificaDispo::Cede: break;
        case ModificaDispo::Utente:
            setCampo(f.indice, digitati[i]);
            // A rule's fill is laid over too, but is not the user's to check.
            if (riempiti[i])
                m_riempiti[i] = true;
            else
                r.mantenuti << nomeCampoDispo(f);
            break;
        case ModificaDispo::Conflitto:
            r.conflitti.append({nomeCampoDispo(f), m_campi[i].trimmed(), digitati[i].trimmed()});
            setCampo(f.indice, digitati[i]);
            break;
        }
    }
    int k = 0;
    auto casella = [&](auto Flag::*membro) {
        const CasellaDispoNominata &nominata = caselleDispoNominate()[k++];
        if (caselleDigitate.*membro == caselleCaricate.*membro || m_flag.*membro == caselleDigitate.*membro)
            return;
        if (m_flag.*membro != caselleCaricate.*membro)
            r.conflitti.append({nominata.nome, nominata.testo(m_flag), nominata.testo(caselleDigitate)});
        else
            r.mantenuti << nominata.nome;
        m_flag.*membro = caselleDigitate.*membro;
    };
    casella(&Flag::stato);
    casella(&Flag::jolly);
    casella(&Flag::tgrosso);
    casella(&Flag::doppia);
    casella(&Flag::uml);
    casella(&Flag::ump);
    casella(&Flag::opFatt);
    return r;
}

bool GestTarno::numeroNonCaricato(const QString &numero) const
{
    return m_operazione != gesttarno::kInserimento && m_operazione != gesttarno::kDuplicazione
           && trimBlanks(numero) != trimBlanks(m_numeroCaricato);
}

bool GestTarno::inCreazione() const
{
    return m_operazione == gesttarno::kInserimento || m_operazione == gesttarno::kDuplicazione;
}

QString GestTarno::chiaveDi(const QString &numero) const
{
    const QString n = trimBlanks(numero);
    return !m_chiaveCaricata.isEmpty() && trimBlanks(m_chiaveCaricata) == n ? m_chiaveCaricata : n;
}

bool GestTarno::rifiutaNonCaricato(const QString &numero, const QString &esito)
{
    if (!numeroNonCaricato(numero))
        return false;
    msgBox(u"La disposizione %1 non è stata caricata: "_s.arg(trimBlanks(numero)) + esito, Buttons::Ok, Icon::Warning);
    return true;
}

bool GestTarno::rifiutaNonRegistrata(const QString &numero, const QString &esito)
{
    if (rifiutaNonCaricato(numero, esito))
        return true;
    if (!inCreazione())
        return false;
    msgBox(u"La disposizione %1 non è ancora stata registrata: "_s.arg(trimBlanks(numero)) + esito, Buttons::Ok,
           Icon::Warning);
    return true;
}

GestTarno::EsitoSalvataggio GestTarno::registra(bool daRegistra)
{
    return salva(daRegistra, false);
}

GestTarno::EsitoSalvataggio GestTarno::salva(bool daRegistra, bool perDuplicazione, const QStringList &logRighe)
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty()) {
        if (m_provenienza == u"Tarno")
            m_chiudi = true;
        return EsitoSalvataggio::Nessuna;
    }

    // A change is written onto the row the form loaded, under the number in
    // field 0. When the two differ (a number typed or looked up in vain over
    // a loaded order, or one typed and never loaded) the fields are not that
    // number's: writing them would rename the loaded order, its pieces left
    // under the old number.
    if (rifiutaNonCaricato(numero, u"nulla è stato salvato."_s))
        return EsitoSalvataggio::Errore;

    // The VAT section a blank field takes and the company whose orders need
    // their certification, read once for the save. A file that stands but
    // cannot be read says neither: saved so, the order would go to
    // invoicing in no section and without its certification.
    bool zeriradIlleggibile = false;
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    if (zeriradIlleggibile) {
        msgBox(u"Impossibile leggere zerirad.ini ([Fatturazione] SezioneIva, [Controllo] Ditta): nulla è stato "
               "salvato."_s,
               Buttons::Ok, Icon::Warning);
        return EsitoSalvataggio::Errore;
    }
    const QString ditta = zerirad.value(u"Controllo"_s, u"Ditta"_s);

    // Every question before the transaction.
    if (chiedeInvioMagazzino(daRegistra, m_imp.stampDispo, m_provenienza, m_campi[96], m_campi[1])) {
        if (Domanda3NO(u"Vuoi inviare la disposizione al magazzino?"_s, u"Si"_s, u"No"_s, {}) == 0)
            // The mark stands in field 96 and reaches the row with the save's
            // own write, so a refused save stores none of it.
            for (const auto &[colonna, valore] : valoriTransizione(Transizione::InviaMagazzino, {}, QDate()))
                setCampo(campoDellaColonna(colonna), valore.text());
    }

    // The fields' values; a value that cannot be stored is refused here,
    // with everything typed still on the form.
    const ValoriCampiDispo letti = valoriCampiDispo(m_campi);
    if (letti.campo >= 0) {
        msgBox(letti.messaggio, Buttons::Ok, Icon::Warning);
        m_fuoco = letti.campo;
        return EsitoSalvataggio::Errore;
    }

    SalvataggioDispo s;
    s.tipo = m_operazione == gesttarno::kInserimento    ? SalvataggioDispo::Tipo::Inserimento
             : m_operazione == gesttarno::kDuplicazione ? SalvataggioDispo::Tipo::Duplicazione
                                               : SalvataggioDispo::Tipo::Modifica;
    s.numero = numero;
    s.numeroCaricato = m_chiaveCaricata;
    s.campi = m_campi;
    s.campiCaricati = m_campiCaricati;
    s.valori = letti.valori;
    s.caselle = m_flag;
    s.caselleCaricate = m_flagCaricati;
    s.sezioneIva = zerirad.value(u"Fatturazione"_s, u"SezioneIva"_s);
    s.desegnala = m_desegnala;
    s.testrob = m_testrob;
    s.numeroEsterno = m_numeroEsterno && s.tipo == SalvataggioDispo::Tipo::Inserimento;
    s.perDuplicazione = perDuplicazione;
    s.righeLog = logRighe.isEmpty() ? QStringList(perDuplicazione ? 3 : 2, u"salva"_s) : logRighe;
    s.riempiti = m_riempiti;
    s.bagnoProposto = m_bagnoProposto;
    if (m_alSalvataggio && trimBlanks(m_legatoA) == trimBlanks(m_chiaveCaricata) && trimBlanks(m_legatoA) == numero)
        s.ancheNellaTransazione = m_alSalvataggio;
    const EsitoSalvataggioDispo esito = archivio().salva(s);
    const QString &numeroFinale = esito.numero;

    // The transaction is over: now the user may be told.
    if (!esito.motivo.isEmpty()) {
        msgBox(esito.motivo, Buttons::Ok, Icon::Warning, u"Impossibile salvare"_s);
        return EsitoSalvataggio::Errore;
    }
    if (esito.rifiutata) {
        // The order as stored now, with what this user changed laid over it:
        // nothing typed is lost, and "Registra" saves it once it is read.
        const auto digitati = m_campi;
        const auto caricati = m_campiCaricati;
        const auto riempiti = m_riempiti;
        const Flag caselleDigitate = m_flag, caselleCaricate = m_flagCaricati;
        m_operazione.clear();
        m_campi[0] = m_numeroCaricato;
        apriChiave(m_chiaveCaricata); // the row refused, not its twin
        cercaCodice();
        // Deleted meanwhile: nothing to lay the typing over, but the typing
        // of this very order stays on the form (it can no longer be saved).
        if (!m_modifica)
            for (int n = 1; n < NumeroCampiDispo; ++n)
                m_campi[size_t(n)] = digitati[size_t(n)];
        const Riportate riportate = m_modifica
                                        ? riportaModifiche(digitati, caricati, riempiti, caselleDigitate, caselleCaricate)
                                        : Riportate{};
        m_modificheRiportate = !riportate.conflitti.isEmpty() || !riportate.mantenuti.isEmpty();
        QString testo = esito.ricreata
                            ? u"La disposizione %1 è stata eliminata e creata di nuovo da un'altra postazione dopo che "
                              "è stata aperta qui: nulla è stato salvato.\n"_s.arg(trimBlanks(m_numeroCaricato))
                                  + kGtMsgLock
                            : kGtMsgLock;
        // What the other workstation changed, so that the clerk knows what
        // the reloaded form now shows.
        if (!esito.cambiati.isEmpty())
            testo += u"\n\nModificati dall'altra postazione:\n"_s + esito.cambiati;
        if (!riportate.conflitti.isEmpty() || !riportate.mantenuti.isEmpty())
            testo += u"\n\nI dati registrati sono stati ricaricati."_s;
        // Where both changed the same field the clerk sees both texts: the
        // form keeps his, and a second Registra would write it over the other.
        if (!riportate.conflitti.isEmpty())
            testo += u"\nModificati anche dall'altra postazione (sul modulo resta il valore digitato):\n"_s
                     + righeConflittiDispo(riportate.conflitti);
        if (!riportate.mantenuti.isEmpty()) {
            QString elenco = riportate.mantenuti.join(u", "_s);
            if (!elenco.endsWith(u'.'))
                elenco += u'.';
            testo += u"\nLe modifiche sono state mantenute in: "_s + elenco;
        }
        if (!riportate.conflitti.isEmpty() || !riportate.mantenuti.isEmpty())
            testo += u"\nControllarle e premere Registra per salvarle."_s;
        msgBox(testo, Buttons::Ok, Icon::Warning, u"Impossibile salvare"_s);
        return EsitoSalvataggio::Rifiutata;
    }
    if (!esito.salvata) {
        erroreDb(u"Errore nel salvataggio della disposizione "_s + numero + u": nulla è stato salvato."_s,
                 esito.errore);
        return EsitoSalvataggio::Errore;
    }

    if (s.ancheNellaTransazione) {
        m_alSalvataggio = {};
        m_legatoA.clear();
    }
    m_operazione.clear();
    m_testrob = false;
    m_numeroEsterno = false;
    m_desegnala = false;
    m_campi[0] = numeroFinale;
    m_numeroCaricato = numeroFinale;
    if (trimBlanks(m_chiaveCaricata) != numeroFinale) // a new row: stored as numbered
        m_chiaveCaricata = numeroFinale;
    // The boxes show what the row stands for now: the user's where he
    // changed them, the stored ones elsewhere.
    m_flag = esito.caselle;
    m_flagCaricati = m_flag;
    m_lblStato = testoStatoVisita(m_flag.stato);
    if (m_provenienza == u"Tarno") // the station or processing form that opened the form reads it back
        globals().DispoConsegnata = numeroFinale;
    globals().UltimaDispoGestita = numeroFinale; // the order last saved, whoever opened the form
    // The bound fields as stored, the lock token among them: of the row
    // saved (by the number alone, of one kept under both spellings, its twin).
    caricaRiga(chiaveDi(numeroFinale), false);
    if (esito.cambiato)
        msgBox(u"Il numero disposizione è stato modificato automaticamente. Il nuovo numero assegnato è "_s
               + numeroFinale);
    // A workplace that checks the certification type (one without would
    // be asked for): the saved order's, as stored.
    if (mancaCertificazione(ditta, QString())) {
        QString errore;
        const QString certificazione =
            NullInTesto(colonnaScheda(chiaveDi(numeroFinale), u"KQ01_CertifTraccia"_s, &errore));
        if (!errore.isEmpty()) {
            // Unread is not "missing": the order may have one.
            msgBox(u"Impossibile leggere il tipo di certificazione della disposizione "_s + numeroFinale + u" ("_s
                       + errore + u")."_s,
                   Buttons::Ok, Icon::Warning, u"Mancano dei dati"_s);
        } else if (mancaCertificazione(ditta, certificazione)) {
            msgBox(u"Indicare Tipo Certificazione"_s, Buttons::Ok, Icon::Warning, u"Mancano dei dati"_s);
            apriDatiAggiuntivi(numeroFinale);
        }
    }
    if (!esito.avviso.isEmpty())
        msgBox(esito.avviso, Buttons::Ok, Icon::Warning);
    return EsitoSalvataggio::Salvata;
}

std::optional<QString> GestTarno::propostaNumero()
{
    QString motivo, errore;
    const std::optional<QString> n = archivio().proponiNumero(&motivo, &errore);
    if (!n) {
        if (!motivo.isEmpty())
            msgBox(motivo, Buttons::Ok, Icon::Warning, u"Impossibile creare la disposizione"_s);
        else
            erroreDb(u"Errore nel calcolo del numero della disposizione."_s, errore);
    }
    return n;
}

void GestTarno::nuovo()
{
    const auto n = propostaNumero();
    if (!n)
        return;
    m_operazione = gesttarno::kInserimento;
    m_campi[0] = *n;
    svuotaCampi();
    m_lblStato.clear();
    modo(true);
    cercaCodice();
    m_flag = Flag{};
    m_fuoco = 1;
    m_testrob = true;
    m_numeroEsterno = false;
    salva(false, false);
    m_lblStato = testoStatoVisita(m_flag.stato);
}

void GestTarno::nuovaEsterna()
{
    // The save stores the number without its blanks, so the length and the
    // look-up are of that text: a blank must not hide a stored order (whose
    // number the save would then move on) nor pad a short number.
    const QString testo =
        trimBlanks(PromptService::current().input(u"Inserisci il numero della dispo"_s).value_or(QString()));
    if (!numeroEsternoValido(testo)) {
        msgBox(u"Il numero inserito non è corretto"_s);
        return;
    }
    // Unread is not free: the order on screen would be dropped for a
    // number that may be taken.
    QString errore;
    const std::optional<bool> presa = archivio().esiste(testo, &errore);
    if (!presa) {
        erroreDb(u"Errore nella ricerca della disposizione "_s + testo + u": nessuna disposizione è stata creata."_s,
                 errore);
        return;
    }
    if (*presa) {
        msgBox(u"Esiste già una dispo con il numero richiesto"_s, Buttons::Ok, Icon::Information,
               u"Impossibile creare la disposizione"_s);
        return;
    }
    m_operazione = gesttarno::kInserimento;
    m_campi[0] = testo;
    svuotaCampi();
    m_lblStato.clear();
    modo(true);
    cercaCodice();
    m_flag = Flag{};
    m_fuoco = 1;
    m_testrob = false;
    m_numeroEsterno = true;
    salva(false, false);
    m_lblStato = testoStatoVisita(m_flag.stato);
}

void GestTarno::controllaDup()
{
    if (m_operazione != gesttarno::kInserimento)
        return;
    const QString numero = trimBlanks(m_campi[0]);
    bool cambiato = false;
    QString motivo;
    const std::optional<QString> libero = archivio().numeroLibero(numero, &cambiato, &motivo);
    if (!libero) {
        if (!motivo.isEmpty())
            msgBox(motivo, Buttons::Ok, Icon::Warning);
        return;
    }
    if (cambiato) {
        m_campi[0] = *libero;
        msgBox(u"Il numero disposizione è stato modificato automaticamente. Il nuovo numero assegnato è "_s + *libero);
    }
}

void GestTarno::copiaCampiDuplica()
{
    m_listDup.clear();
    for (int n = 1; n < NumeroCampiDispo; ++n)
        m_listDup << (gesttarno::vuoto(m_campi[size_t(n)]) ? u"   "_s : m_campi[size_t(n)]);
}

void GestTarno::duplica()
{
    if (askYesNo(u"Vuoi salvare le modifiche prima di procedere con la duplicazione?"_s)) {
        if (gesttarno::vuoto(m_campi[1])) {
            msgBox(u"Dati incompleti"_s);
            m_fuoco = 1;
            return;
        }
        m_operazione.clear();
        const EsitoSalvataggio e = salva(false, true);
        // A source that could not be stored is not copied: the copy would
        // carry values nobody has.
        if (e == EsitoSalvataggio::Rifiutata || e == EsitoSalvataggio::Errore)
            return;
    }
    // The copy is of the order shown: a number only typed names none, and
    // its copy would be an empty order under that number's next letter.
    if (rifiutaNonCaricato(m_campi[0], u"nessuna copia creata."_s))
        return;
    if (!askYesNo(u"Confermi la duplicazione della disposizione selezionata?"_s)) {
        m_operazione.clear();
        reset();
        return;
    }
    const QString origine = trimBlanks(m_campi[0]);
    std::optional<QString> numero;
    QString errore;
    if (!origine.isEmpty())
        numero = archivio().codiceDuplicato(origine, &errore);
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nel calcolo del numero della copia della disposizione "_s + origine
                     + u": nessuna copia creata."_s,
                 errore);
        return;
    }
    if (!numero) {
        numero = propostaNumero();
        if (!numero)
            return;
    } else if (numero->isEmpty()) {
        msgBox(u"Non ci sono più lettere libere per duplicare la disposizione "_s + origine.left(7) + u"."_s,
               Buttons::Ok, Icon::Warning, u"Impossibile creare la disposizione"_s);
        return;
    }
    m_operazione = gesttarno::kDuplicazione;
    copiaCampiDuplica();
    m_campi[0] = *numero;
    modo(true);
    cercaCodice();
    setCampo(15, regional::dateText(QDate::currentDate()));
    setCampo(96, QString());
    m_testrob = true;
    bool normaLetta = true;
    const QString profilo = archivio().profiloNorma(m_campi[47], &normaLetta);
    // Unread is not "no profile": the copy of an order to be boxed would
    // keep the mark without the question.
    if (!normaLetta)
        msgBox(u"Impossibile leggere la norma %1: la domanda sull'imbarchettatura non è stata posta, le note "
               "per l'operatore sono state copiate come sono."_s.arg(trimBlanks(m_campi[47])),
               Buttons::Ok, Icon::Warning);
    if (chiedeImbarchettatura(profilo, m_campi[66]) && !askYesNo(u"La nuova disposizione sarà da imbarchettare?"_s)) {
        m_campi[66] = senzaImbarchettatura(m_campi[66]);
        // A copy not to be boxed is usually priced differently: the
        // customer's prices are offered at once.
        cmdSCPREZZO();
    }
    m_fuoco = 1;
    salva(false, false);
}

void GestTarno::elimina()
{
    const bool mostrata = m_operazione != gesttarno::kInserimento && m_operazione != gesttarno::kDuplicazione && !gesttarno::vuoto(m_campi[0]);
    if (m_imp.salva != u"NO" && mostrata && m_modifica) {
        if (salva(false, false) == EsitoSalvataggio::Rifiutata)
            return;
    }
    const bool conferma = askYesNo(u"Confermi eliminazione?"_s);
    const QString numero = trimBlanks(m_campi[0]);
    if (conferma && mostrata) {
        if (rifiutaNonCaricato(numero, u"nulla è stato eliminato."_s))
            return;
        // What still hangs on the order: its pieces and packing lists would
        // pass to any later order that takes the number.
        const ArchivioDispo a = archivio();
        // Read whole or not at all: a list cut short would name only part of
        // what stops the deletion, or nothing.
        auto rifiuta = [&] {
            QString errore;
            // By the key of the row loaded: of an order kept under both
            // spellings, the twin's pieces are not this one's.
            std::optional<QStringList> pezze = a.pezze(m_chiaveCaricata, &errore), pl, inVisita;
            if (pezze)
                pl = a.packingList(m_chiaveCaricata, &errore);
            if (pl)
                inVisita = a.pezzeOrigineInVisita(m_chiaveCaricata, &errore);
            if (!inVisita) {
                erroreDb(u"Errore nella lettura di quanto è collegato alla disposizione "_s + numero
                             + u": nulla è stato eliminato."_s,
                         errore);
                return true;
            }
            if (pezze->isEmpty() && pl->isEmpty() && inVisita->isEmpty())
                return false;
            msgBox(eliminazioneRifiutata(numero, *pezze, *pl, *inVisita), Buttons::Ok, Icon::Warning,
                   u"Impossibile eliminare"_s);
            return true;
        };
        if (rifiuta())
            return;
        const ArchivioDispo::EsitoElimina e = a.elimina(m_chiaveCaricata, m_campiCaricati, m_flagCaricati);
        if (e.cambiata) {
            // The form stays as it is: the user sees the order he meant to
            // delete, and deletes it, if still so, once he has reloaded it.
            const QString come = e.assente    ? u"eliminata"_s
                                 : e.ricreata ? u"eliminata e creata di nuovo"_s
                                              : u"modificata"_s;
            QString testo = u"La disposizione %1 è stata %2 da un'altra postazione dopo che è stata caricata qui: "
                            "nulla è stato eliminato."_s.arg(numero, come);
            if (!e.cambiati.isEmpty())
                testo += u'\n' + e.cambiati;
            if (!e.assente)
                testo += u"\nRicaricare la disposizione prima di eliminarla."_s;
            msgBox(testo, Buttons::Ok, Icon::Warning, u"Impossibile eliminare"_s);
            return;
        }
        if (e.occupata) {
            // Taken since the look-up: named as read now.
            if (!rifiuta())
                msgBox(eliminazioneRifiutata(numero, {}, {}, {}), Buttons::Ok, Icon::Warning,
                       u"Impossibile eliminare"_s);
            return;
        }
        if (!e.eliminata) {
            erroreDb(u"Errore nell'eliminazione della disposizione "_s + numero + u": nulla è stato eliminato."_s,
                     e.errore);
            return;
        }
    }
    m_operazione.clear();
    reset();
}

} // namespace tz
