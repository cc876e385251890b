#include "gesttarno.h"

#include "core/argomentiform.h"
#include "core/clifor.h"
#include "quality/campioni.h"
#include "core/convert.h"
#include "core/domande.h"
#include "core/frmgest.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "archiviodispo.h"
#include "resinonlavorati.h"
#include "riepilogodispo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kGtInserimento = u"Inserimento"_s;
const QString kGtDuplicazione = u"Duplicazione"_s;
const QString kGtModifica = u"Modifica"_s;
const QString kGtNumero = u"KQ01_COD_NUMERO_KQ02"_s;
const QString kGtMsgLock = u"Non è possibile salvare la dispo inquanto i dati sono stati già modificati da un altro "
                         "utente. Si prega di ricaricare i dati prima di apportare eventuali modifiche"_s;

int64_t gtCodiceCliente(const QString &cliente)
{
    return int64_t(regional::leadingNumber(trimBlanks(cliente)));
}

bool gtVuoto(const QString &t)
{
    return trimBlanks(t).isEmpty();
}

} // namespace

GestTarno::GestTarno(const QString &connection)
    : m_conn(connection)
{
    stampaReport = [](const QString &layout, const QString &sql, const Params &params, const QStringList &argomenti) {
        return FormRegistry::instance().runQueryJob(layout, sql, params, argomenti);
    };
}

QString GestTarno::conn() const
{
    return connectionOrMain(m_conn);
}

void GestTarno::apri(const QString &provenienza)
{
    const QString tarno = pathTarnoIni();
    const QString zerirad = pathZeriradIni();
    m_imp.noAna = LeggiIni(tarno, u"Varie"_s, u"NoAna"_s) == u"S";
    m_imp.schedaLavorazione = LeggiIni(tarno, u"Varie"_s, u"Pro"_s) == u"P";
    m_imp.prezzoVisibile = LeggiIni(zerirad, u"Varie"_s, u"SicurezzaP"_s) != u"S";
    if (LeggiIni(tarno, u"Varie"_s, u"VediP"_s) == u"S")
        m_imp.prezzoVisibile = true;
    m_imp.salva = LeggiIni(zerirad, u"Varie"_s, u"Salva"_s);
    m_imp.stampDispo = LeggiIni(zerirad, u"Dispo"_s, u"StampDispo"_s) == u"S";
    m_imp.stampaScheda = LeggiIni(zerirad, u"Dispo"_s, u"StScheda"_s) == u"s";
    m_imp.scatole = LeggiIni(zerirad, u"Varie"_s, u"Scatole"_s) == u"s";
    m_imp.nuovaEsterna = ultimeCinqueCifre(LeggiIni(zerirad, u"Varie"_s, u"dispomax"_s)) > 0;
    m_imp.campioni = LeggiIni(zerirad, u"Varie"_s, u"Campioni"_s) == u"s";
    m_provenienza = provenienza;
    svuotaCampi();
    m_campi[0].clear();
    m_numeroCaricato.clear();
    m_operazione.clear();
    modo(false);
}

QString GestTarno::campo(int n) const
{
    return n >= 0 && n < NumeroCampiDispo ? m_campi[size_t(n)] : QString();
}

void GestTarno::setCampo(int n, const QString &testo)
{
    if (n < 0 || n >= NumeroCampiDispo)
        return;
    m_campi[size_t(n)] = testo;
    for (const CampoDispo &f : campiDispo())
        if (f.gemello == n)
            m_campi[size_t(f.indice)] = testo;
    const int gemello = campoDispo(n).gemello;
    if (gemello >= 0)
        m_campi[size_t(gemello)] = testo;
}

void GestTarno::svuotaCampi()
{
    for (int n = 1; n < NumeroCampiDispo; ++n)
        m_campi[size_t(n)].clear();
    m_scatola.clear();
    m_velka = false;
}

void GestTarno::modo(bool modifica)
{
    m_modifica = modifica;
    if (!modifica)
        m_flag.stato.evasa = false;
    m_fuoco = modifica ? 1 : 0;
}

void GestTarno::reset()
{
    m_desegnala = false;
    svuotaCampi();
    m_flag.uml = false;
    m_flag.ump = false;
    modo(false);
    m_campi[0].clear();
    m_numeroCaricato.clear();
    m_testrob = false;
    m_listDup.clear();
    if (m_provenienza == u"Tarno")
        m_chiudi = true;
}

bool GestTarno::caricaRiga(const QString &numero, bool anchePulsanti)
{
    if (anchePulsanti)
        m_desegnala = false;
    QString errore;
    const std::optional<RigaSchedaDispo> riga = archivio().leggi(numero, &errore);
    if (!riga) {
        if (!errore.isEmpty())
            erroreDb(u"Errore nella lettura della disposizione."_s, errore);
        return false;
    }
    for (const CampoDispo &f : campiDispo()) {
        if (!f.legato() || f.fonte != FonteCampo::Scheda || f.gemello >= 0)
            continue;
        setCampo(f.indice, testoColonnaDispo((*riga)(f.nomeColonna()), f.tipo));
    }
    m_numeroCaricato = NullInTesto((*riga)(kGtNumero));
    m_campi[0] = m_numeroCaricato;
    m_campi[102] = archivio().coloreProve(m_numeroCaricato);
    if (anchePulsanti) {
        caselleDaRiga(m_flag, *riga);
        m_flagCaricati = m_flag;
    }
    if (!m_imp.noAna) {
        const DatiCliFor c = LeggiCliFor(globals().CodiceDitta, u"C"_s, int32_t(regional::leadingNumber(m_campi[1])));
        m_campi[2] = c.Trovato ? c.RagioneSociale.left(30) : u"CLIENTE NON CODIFICATO"_s;
        if (!gtVuoto(m_campi[57])) {
            const DatiCliFor f = LeggiCliFor(globals().CodiceDitta, u"C"_s,
                                             int32_t(regional::leadingNumber(m_campi[57])));
            m_campi[58] = f.Trovato ? f.RagioneSociale.left(30) : QString();
        } else {
            m_campi[58].clear();
        }
    }
    m_campiCaricati = m_campi;
    return true;
}

void GestTarno::nuovaRiga(const QString &numero)
{
    // A new row: every bound field starts empty.
    svuotaCampi();
    modo(true);
    m_campi[0] = numero;
    setCampo(15, regional::dateText(QDate::currentDate()));
    setCampo(28, LeggiIni(pathTarnoIni(), u"Varie"_s, u"NomeDitta"_s));
    if (m_operazione == kGtDuplicazione) {
        for (qsizetype k = 0; k < m_listDup.size(); ++k) {
            const int indice = int(k) + 1;
            if (indice < NumeroCampiDispo && !campoNonDuplicato(indice))
                setCampo(indice, trimBlanks(m_listDup[k]));
        }
        m_listDup.clear();
    }
    m_fuoco = 1;
}

void GestTarno::calcolaRiepilogo()
{
    m_riepilogo = {};
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return;
    const Amount caricati = regional::readTypedAmount(m_campi[32].trimmed()).value_or(Amount());
    m_riepilogo = calcolaRiepilogoDispo(numero, caricati, m_flag.stato.visitata, conn()).testi();
}

DbValue GestTarno::colonnaScheda(const QString &numero, const QString &colonna) const
{
    return archivio().colonna(numero, colonna);
}

void GestTarno::cercaCodice()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (!numero.isEmpty()) {
        m_pannelloStato = true;
        if (m_operazione != kGtDuplicazione && m_operazione != kGtInserimento) {
            if (caricaRiga(numero, true)) {
                modo(true);
                m_fuoco = 1;
            } else {
                msgBox(u"La disposizione richiesta non esiste."_s, Buttons::Ok);
                modo(false);
            }
        } else {
            nuovaRiga(numero);
        }
        // What the fields' change rules show beside them: the box and the
        // Velka button.
        if (m_imp.scatole)
            aggiornaScatola();
        aggiornaVelka();
    }
    calcolaRiepilogo();
    m_lblStato = testoStatoVisita(m_flag.stato);
}

void GestTarno::invioSulNumero()
{
    m_campi[0] = completaCodiceBreve(m_campi[0], QDate::currentDate().year());
    cercaCodice();
}

QStringList GestTarno::riportaModifiche(const std::array<QString, NumeroCampiDispo> &digitati,
                                        const std::array<QString, NumeroCampiDispo> &caricati,
                                        const Flag &caselleDigitate, const Flag &caselleCaricate)
{
    QStringList nomi;
    auto nome = [](const CampoDispo &f) {
        const QString d = QString::fromUtf16(f.didascalia).trimmed();
        return d.isEmpty() ? u"campo "_s + QString::number(f.indice) : d;
    };
    for (const CampoDispo &f : campiDispo()) {
        const size_t i = size_t(f.indice);
        if (f.indice == 0 || f.gemello >= 0 || !campoSalvatoDaTesto(f) || digitati[i] == caricati[i]
            || digitati[i] == m_campi[i])
            continue;
        setCampo(f.indice, digitati[i]);
        nomi << nome(f);
    }
    auto casella = [&](auto Flag::*membro, const QString &nomeCasella) {
        if (caselleDigitate.*membro != caselleCaricate.*membro && m_flag.*membro != caselleDigitate.*membro) {
            m_flag.*membro = caselleDigitate.*membro;
            nomi << nomeCasella;
        }
    };
    casella(&Flag::stato, u"stato"_s);
    casella(&Flag::jolly, u"C.Libera"_s);
    casella(&Flag::tgrosso, u"Tubo Grosso"_s);
    casella(&Flag::doppia, u"Doppia visita"_s);
    casella(&Flag::uml, u"Lunghezza in yards"_s);
    casella(&Flag::ump, u"Lunghezza in libre"_s);
    casella(&Flag::opFatt, u"fatturazione"_s);
    return nomi;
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

    // Every question before the transaction.
    if (chiedeInvioMagazzino(daRegistra, m_imp.stampDispo, m_provenienza, m_campi[96], m_campi[1])) {
        if (Domanda3NO(u"Vuoi inviare la disposizione al magazzino?"_s, u"Si"_s, u"No"_s, {}) == 0)
            // The mark stands in field 96 and reaches the row with the save's
            // own write, so a refused save stores none of it.
            for (const auto &[colonna, valore] : valoriTransizione(Transizione::InviaMagazzino, {}, QDate()))
                setCampo(campoDellaColonna(colonna), valore.text());
    }
    const QString zerirad = pathZeriradIni();
    const QString ditta = LeggiIni(zerirad, u"Controllo"_s, u"Ditta"_s);

    // The fields' values; a value that cannot be stored is refused here,
    // with everything typed still on the form.
    const ValoriCampiDispo letti = valoriCampiDispo(m_campi);
    if (letti.campo >= 0) {
        msgBox(letti.messaggio, Buttons::Ok, Icon::Warning);
        m_fuoco = letti.campo;
        return EsitoSalvataggio::Errore;
    }

    SalvataggioDispo s;
    s.tipo = m_operazione == kGtInserimento    ? SalvataggioDispo::Tipo::Inserimento
             : m_operazione == kGtDuplicazione ? SalvataggioDispo::Tipo::Duplicazione
                                               : SalvataggioDispo::Tipo::Modifica;
    s.numero = numero;
    s.numeroCaricato = m_numeroCaricato;
    s.campi = m_campi;
    s.campiCaricati = m_campiCaricati;
    s.valori = letti.valori;
    s.caselle = m_flag;
    s.caselleCaricate = m_flagCaricati;
    s.sezioneIva = LeggiIni(zerirad, u"Fatturazione"_s, u"SezioneIva"_s);
    s.desegnala = m_desegnala;
    s.testrob = m_testrob;
    s.perDuplicazione = perDuplicazione;
    s.righeLog = logRighe.isEmpty() ? QStringList(perDuplicazione ? 3 : 2, u"salva"_s) : logRighe;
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
        const Flag caselleDigitate = m_flag, caselleCaricate = m_flagCaricati;
        m_operazione.clear();
        m_campi[0] = m_numeroCaricato;
        cercaCodice();
        const QStringList riportati =
            m_modifica ? riportaModifiche(digitati, caricati, caselleDigitate, caselleCaricate) : QStringList();
        QString testo = kGtMsgLock;
        if (!riportati.isEmpty()) {
            QString elenco = riportati.join(u", "_s);
            if (!elenco.endsWith(u'.'))
                elenco += u'.';
            testo += u"\n\nI dati registrati sono stati ricaricati; le modifiche sono state mantenute in: "_s + elenco
                     + u"\nControllarle e premere Registra per salvarle."_s;
        }
        msgBox(testo, Buttons::Ok, Icon::Warning, u"Impossibile salvare"_s);
        return EsitoSalvataggio::Rifiutata;
    }
    if (!esito.salvata) {
        erroreDb(u"Errore nel salvataggio della disposizione "_s + numero + u": nulla è stato salvato."_s,
                 esito.errore);
        return EsitoSalvataggio::Errore;
    }

    m_operazione.clear();
    m_testrob = false;
    m_desegnala = false;
    m_campi[0] = numeroFinale;
    m_numeroCaricato = numeroFinale;
    // The boxes show what the row stands for now: the user's where he
    // changed them, the stored ones elsewhere.
    m_flag = esito.caselle;
    m_flagCaricati = m_flag;
    m_lblStato = testoStatoVisita(m_flag.stato);
    if (m_provenienza == u"Tarno") // the station or processing form that opened the form reads it back
        globals().DispoConsegnata = numeroFinale;
    globals().UltimaDispoGestita = numeroFinale; // the order last saved, whoever opened the form
    caricaRiga(numeroFinale, false); // the bound fields as stored, the lock token among them
    if (esito.cambiato)
        msgBox(u"Il numero disposizione è stato modificato automaticamente. Il nuovo numero assegnato è "_s
               + numeroFinale);
    if (mancaCertificazione(ditta, NullInTesto(colonnaScheda(numeroFinale, u"KQ01_CertifTraccia"_s)))) {
        msgBox(u"Indicare Tipo Certificazione"_s, Buttons::Ok, Icon::Warning, u"Mancano dei dati"_s);
        apriDatiAggiuntivi(numeroFinale);
    }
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
    m_operazione = kGtInserimento;
    m_campi[0] = *n;
    svuotaCampi();
    m_lblStato.clear();
    modo(true);
    cercaCodice();
    m_flag = Flag{};
    m_fuoco = 1;
    m_testrob = true;
    salva(false, false);
    m_lblStato = testoStatoVisita(m_flag.stato);
}

void GestTarno::nuovaEsterna()
{
    const QString testo = PromptService::current().input(u"Inserisci il numero della dispo"_s).value_or(QString());
    if (!numeroEsternoValido(testo)) {
        msgBox(u"Il numero inserito non è corretto"_s);
        return;
    }
    if (archivio().esiste(testo)) {
        msgBox(u"Esiste già una dispo con il numero richiesto"_s, Buttons::Ok, Icon::Information,
               u"Impossibile creare la disposizione"_s);
        return;
    }
    m_operazione = kGtInserimento;
    m_campi[0] = testo;
    svuotaCampi();
    m_lblStato.clear();
    modo(true);
    cercaCodice();
    m_flag = Flag{};
    m_fuoco = 1;
    m_testrob = false;
    salva(false, false);
    m_lblStato = testoStatoVisita(m_flag.stato);
}

void GestTarno::copiaCampiDuplica()
{
    m_listDup.clear();
    for (int n = 1; n < NumeroCampiDispo; ++n)
        m_listDup << (gtVuoto(m_campi[size_t(n)]) ? u"   "_s : m_campi[size_t(n)]);
}

void GestTarno::duplica()
{
    if (askYesNo(u"Vuoi salvare le modifiche prima di procedere con la duplicazione?"_s)) {
        if (gtVuoto(m_campi[1])) {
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
    if (!askYesNo(u"Confermi la duplicazione della disposizione selezionata?"_s)) {
        m_operazione.clear();
        reset();
        return;
    }
    const QString origine = trimBlanks(m_campi[0]);
    std::optional<QString> numero;
    if (!origine.isEmpty())
        numero = archivio().codiceDuplicato(origine);
    if (!numero) {
        numero = propostaNumero();
        if (!numero)
            return;
    } else if (numero->isEmpty()) {
        msgBox(u"Non ci sono più lettere libere per duplicare la disposizione "_s + origine.left(7) + u"."_s,
               Buttons::Ok, Icon::Warning, u"Impossibile creare la disposizione"_s);
        return;
    }
    m_operazione = kGtDuplicazione;
    copiaCampiDuplica();
    m_campi[0] = *numero;
    modo(true);
    cercaCodice();
    setCampo(15, regional::dateText(QDate::currentDate()));
    setCampo(96, QString());
    m_testrob = true;
    const QString profilo = archivio().profiloNorma(trimBlanks(m_campi[47]));
    if (chiedeImbarchettatura(profilo, m_campi[66]) && !askYesNo(u"La nuova disposizione sarà da imbarchettare?"_s))
        m_campi[66] = senzaImbarchettatura(m_campi[66]);
    m_fuoco = 1;
    salva(false, false);
}

void GestTarno::elimina()
{
    const bool mostrata = m_operazione != kGtInserimento && m_operazione != kGtDuplicazione && !gtVuoto(m_campi[0]);
    if (m_imp.salva != u"NO" && mostrata && m_modifica) {
        if (salva(false, false) == EsitoSalvataggio::Rifiutata)
            return;
    }
    const bool conferma = askYesNo(u"Confermi eliminazione?"_s);
    const QString numero = trimBlanks(m_campi[0]);
    if (conferma && mostrata) {
        // What still hangs on the order: its pieces and packing lists would
        // pass to any later order that takes the number.
        const ArchivioDispo a = archivio();
        const QStringList pezze = a.pezze(numero);
        const QStringList pl = a.packingList(numero);
        auto rifiuta = [&](const QStringList &pz, const QStringList &p) {
            msgBox(eliminazioneRifiutata(numero, pz, p), Buttons::Ok, Icon::Warning, u"Impossibile eliminare"_s);
        };
        if (!pezze.isEmpty() || !pl.isEmpty()) {
            rifiuta(pezze, pl);
            return;
        }
        bool occupata = false;
        QString errore;
        const bool eliminata = a.elimina(numero, &occupata, &errore);
        if (occupata) {
            rifiuta(a.pezze(numero), {});
            return;
        }
        if (!eliminata) {
            erroreDb(u"Errore nell'eliminazione della disposizione "_s + numero + u": nulla è stato eliminato."_s,
                     errore);
            return;
        }
    }
    m_operazione.clear();
    reset();
}

void GestTarno::cambia()
{
    m_operazione.clear();
    reset();
}

void GestTarno::naviga(Direzione d, bool visualizzaEvase)
{
    const QString vicino = archivio().vicino(trimBlanks(m_campi[0]), d == Direzione::Su, visualizzaEvase);
    if (!vicino.isEmpty())
        m_campi[0] = vicino;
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
    RichiestaRicerca r = ArchivioDispo::ricercaDispo(visualizzaEvase, visitaIniziata);
    r.pCodDitta = globals().CodiceDitta;
    const QString scelto = trimBlanks(frmZTricerca2::Apri(r));
    if (scelto.isEmpty())
        return;
    m_operazione = kGtModifica;
    m_campi[0] = scelto;
    cercaCodice();
}

void GestTarno::modificaStato()
{
    m_pannelloStato = false;
}

void GestTarno::dataStato(bool evasa)
{
    const QString numero = trimBlanks(m_campi[0]);
    if (m_pannelloStato || numero.isEmpty() || !apriForm)
        return;
    apriForm(u"frmdataeva"_s, (evasa ? u"evasa "_s : u"visitata "_s) + numero);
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

void GestTarno::controllaDup()
{
    if (m_operazione != kGtInserimento)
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

void GestTarno::cmddesegnala()
{
    m_desegnala = true;
    m_flag.desegnala = false;
    if (m_operazione != kGtInserimento)
        registra();
}

void GestTarno::anagrafica(int quale)
{
    const QString clienti = u"Gestione Anagrafica Cliente"_s;
    const QString fornitori = u"Gestione Anagrafica Fornitori"_s;
    auto conCodice = [](const QString &lettera, const QString &codice) {
        QStringList a{lettera};
        if (!trimBlanks(codice).isEmpty())
            a << trimBlanks(codice);
        return a;
    };
    switch (quale) {
    case 0: AvviaProgrammaEsterno(comandoAnagrafiche(), conCodice(u"C"_s, m_campi[1]), clienti); break;
    case 1: AvviaProgrammaEsterno(comandoAnagrafiche(), conCodice(u"C"_s, m_campi[57]), clienti); break;
    case 2: AvviaProgrammaEsterno(comandoAnagrafiche(), {u"F"_s}, fornitori); break;
    case 3: AvviaProgrammaEsterno(comandoAnagrafiche(), {u"A"_s}, fornitori); break;
    case 4:
        // Destinations kept by the program itself have their own form.
        if (!trimBlanks(LeggiIni(pathZeriradIni(), u"Varie"_s, u"Destina"_s)).isEmpty()) {
            if (apriForm)
                apriForm(u"FrmDestina"_s, {});
        } else {
            AvviaProgrammaEsterno(comandoAnagrafiche(), {u"A"_s}, clienti);
        }
        break;
    default: break;
    }
}

void GestTarno::CmdPEZZA8000()
{
    const QString numero = m_campi[0];
    if (trimBlanks(numero).isEmpty() || !m_modifica || m_operazione == kGtInserimento
        || m_operazione == kGtDuplicazione)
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
    const bool scritto = registraResoNonLavorato(conn(), numero, m_campi[1], m_campi[13], *metri, &motivo, &errore);
    if (!motivo.isEmpty()) {
        msgBox(motivo, Buttons::Ok, Icon::Warning);
        return;
    }
    if (!scritto) {
        erroreDb(u"Errore nella registrazione del reso: nulla è stato registrato."_s, errore);
        return;
    }

    calcolaRiepilogo();
    const Amount caricati = regional::readTypedAmount(m_campi[32].trimmed()).value_or(Amount());
    const Amount visitati = regional::readTypedAmount(m_riepilogo[0]).value_or(Amount());
    const Amount resi = regional::readTypedAmount(m_riepilogo[3]).value_or(Amount());
    if (!resoCompleto(caricati, visitati, resi)
        || !askYesNo(u"Sono stati resi tutti i metri residui. Considero la disposizione evasa?"_s))
        return;
    const bool evasa = chiudiPerResoCompleto(conn(), trimBlanks(numero), &errore);
    if (!evasa) {
        erroreDb(u"Errore nel cambio di stato della disposizione."_s, errore);
        return;
    }
    const QString oggi = regional::dateText(QDate::currentDate());
    setCampo(68, oggi);
    setCampo(69, oggi);
    // The boxes as the new state reads, so that the next save keeps it "S".
    m_flag.stato = caselleDaStato(statodispo::Evasa);
    m_lblStato = u"EVASA"_s;
}

void GestTarno::cmdVediNota(int indice)
{
    static const QString colonne[3] = {u"KQ12_NOTEAMMI"_s, u"KQ12_NOTELABO"_s, u"KQ12_NOTEUFFI"_s};
    static const QString titoli[3] = {u"Nota per l'amministrazione"_s, u"Nota per il laboratorio"_s,
                                      u"Nota per l'ufficio"_s};
    if (indice < 0 || indice > 2)
        return;
    const QString nota = archivio().notaCliente(colonne[indice], gtCodiceCliente(m_campi[1]));
    msgBox(nota.trimmed().isEmpty() ? u"nessuna nota"_s : nota, Buttons::Ok, Icon::Information, titoli[indice]);
}

void GestTarno::Command2()
{
    RichiestaRicerca r = RichiestaRicerca::suTabella(u"Trova Divisione"_s, u"KQ33_DIVISIONI"_s,
                                                      {{u"KQ33_Divisione"_s, u"Codice"_s}}, u"Codice"_s);
    r.pWhere = u"KQ33_Cliente = ?"_s;
    r.pParametri = {Amount(int(gtCodiceCliente(m_campi[1])))};
    r.pCodDitta = globals().CodiceDitta;
    const QString scelto = trimBlanks(frmZTricerca::Apri(r));
    if (scelto.isEmpty())
        return;
    setCampo(75, scelto);
    m_fuoco = 75;
}

void GestTarno::mnDatiAGG()
{
    if (trimBlanks(m_campi[0]).isEmpty())
        return;
    apriDatiAggiuntivi(trimBlanks(m_campi[0]));
}

void GestTarno::stampaSchedaDispo(ProfiloSchedaDispo profilo)
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty() || m_operazione == kGtInserimento || m_operazione == kGtDuplicazione)
        return;
    if (profilo == ProfiloSchedaDispo::Definitiva)
        ConfermaStampaDefinitiva();
    // The print form on this work order, whatever its state, with the sheet
    // chosen: the user prints it from there.
    if (apriForm)
        apriForm(formDellaPorta(Porta::StampeDispo), componiArgomenti({{u"daDispo"_s, numero},
                                                                      {u"aDispo"_s, numero},
                                                                      {u"stato"_s, u"0"_s},
                                                                      {u"stampa"_s, u"SCDIS - Scheda disposizione"_s}}));
    if (profilo == ProfiloSchedaDispo::Corrente && askYesNo(u"Considero la disposizione stampata?"_s))
        segnaSchedaStampata(numero);
}

void GestTarno::ConfermaStampaDefinitiva()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return;
    if (Domanda3(u"Stampo la scheda in modo definitivo?"_s, u"Si"_s, u"No"_s, QString()) == 0)
        segnaSchedaStampata(numero);
}

bool GestTarno::segnaSchedaStampata(const QString &numero)
{
    // The mark moves the lock token too. The form takes the new token only
    // when nobody else saved since it loaded the row: otherwise its next save
    // must still be refused.
    QString errore;
    bool mioToken = false;
    const bool ok = archivio().segnaStampata(numero, m_campi[74].trimmed(), &mioToken, &errore);
    if (!ok) {
        erroreDb(u"Errore nella marcatura della disposizione stampata."_s, errore);
        return false;
    }
    setCampo(96, u"S"_s);
    if (mioToken)
        setCampo(74, testoColonnaDispo(colonnaScheda(numero, u"KQ01_SALVA"_s), TipoCampo::DataOra));
    return true;
}

void GestTarno::CmdScheda()
{
    if (m_imp.stampaScheda) {
        SD();
        return;
    }
    registra();
    const QString numero = trimBlanks(m_campi[0]);
    const QString cliente = trimBlanks(m_campi[1]);
    QString errore;
    const bool ok = numero.isEmpty() || cliente.isEmpty() || archivio().copiaListino(numero, cliente, &errore);
    if (!ok) {
        erroreDb(u"Errore nella scrittura delle lavorazioni della disposizione."_s, errore);
        return;
    }
    if (numero.size() < 7)
        return;
    if (cliente.isEmpty()) {
        msgBox(u"Dati incompleti"_s);
        m_fuoco = 1;
        return;
    }
    m_operazione.clear();
    for (int i : {24, 25, 26})
        if (trimBlanks(m_campi[size_t(i)]).isEmpty())
            setCampo(i, u"0"_s);
    // The order last printed here, for the forms that opened this one.
    globals().UltimaDispoGestita = m_campi[0];
    if (registra() != EsitoSalvataggio::Salvata)
        return;
    const QString sql = ArchivioDispo::sqlSchedaLavorazione();
    const Params parametri{m_campi[0]};
    // A sheet that could not be shown is neither copied nor marked printed.
    if (!stampaReport || !stampaReport(layoutSchedaLavorazione(), sql, parametri, {u"ANTEPRIMA"_s, u"-1"_s}))
        return;
    // The customer portal's copy: the folder prefix, the number, ".pdf".
    const QString portale = LeggiIni(pathZeriradIni(), u"Portale"_s, u"SKL"_s);
    if (!trimBlanks(portale).isEmpty() && askYesNo(u"Desideri esportare la scheda di lavorazione in pdf?"_s))
        stampaReport(layoutSchedaLavorazione(), sql, parametri, {u"PDF"_s, portale + m_campi[0] + u".pdf"_s});
    if (!askYesNo(u"Desideri considerare stampata la scheda?"_s))
        return;
    if (!archivio().segnaSchedaLavorazione(numero, &errore))
        erroreDb(u"Errore nella marcatura della scheda stampata."_s, errore);
}

QString GestTarno::pdfSchedaLavorazione() const
{
    const QString numero = trimBlanks(m_campi[0]);
    const QString portale = LeggiIni(pathZeriradIni(), u"Portale"_s, u"SKL"_s);
    if (!trimBlanks(portale).isEmpty())
        return portale + m_campi[0] + u".pdf"_s;
    // No portal folder: the sheet is written for this order in the temporary
    // folder, one file per user and order, replaced at every "v".
    return QDir(QDir::tempPath()).filePath(u"TarnoZT-scheda-%1-%2.pdf"_s.arg(globals().UtenteWindows, numero));
}

void GestTarno::Command1()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return;
    const QString pdf = pdfSchedaLavorazione();
    const bool portale = !trimBlanks(LeggiIni(pathZeriradIni(), u"Portale"_s, u"SKL"_s)).isEmpty();
    if (!portale) {
        // The report runtime writes the file whole or not at all.
        QFile::remove(pdf);
        if (stampaReport)
            stampaReport(layoutSchedaLavorazione(), ArchivioDispo::sqlSchedaLavorazione(), Params{m_campi[0]},
                         {u"PDF"_s, pdf});
    }
    if (!QFileInfo(pdf).isFile()) {
        msgBox(u"Il file della scheda di lavorazione non esiste: "_s + QDir::toNativeSeparators(pdf), Buttons::Ok,
               Icon::Warning, u"File mancante"_s);
        return;
    }
    if (!ShellService::current().openUrl(QUrl::fromLocalFile(QFileInfo(pdf).absoluteFilePath())))
        msgBox(u"Impossibile aprire il file "_s + QDir::toNativeSeparators(pdf), Buttons::Ok, Icon::Warning);
}

void GestTarno::cmdCasse()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::PezzePerCassa, m_campi[0]);
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri);
}

void GestTarno::cmdDettagli()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::Salvataggi, m_campi[0]);
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri);
}

void GestTarno::cmdBolle()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::Bolle, m_campi[0]);
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri);
}

void GestTarno::pezzeOrigine()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::PezzeOrigine, m_campi[0]);
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri);
}

void GestTarno::cmdsblocca()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return;
    // Norms whose origin pieces are cut into several pieces list each with
    // the pieces inspected from it.
    const QString profilo = profiloNorma();
    const bool conPezze = profilo == u"VRJ" || profilo == u"VRD";
    RichiestaRicerca r = ArchivioDispo::ricercaPezzeOrigine(numero, conPezze);
    r.pCodDitta = globals().CodiceDitta;
    const QString matricola = trimBlanks(conPezze ? frmZTricerca2::Apri(r) : frmZTricerca::Apri(r));
    if (matricola.isEmpty() || !askYesNo(u"Sei sicuro di voler sbloccare la matricola selezionata?"_s)
        || !askYesNo(u"Confermi lo sblocco della matricola selezionata?"_s))
        return;
    QString errore;
    const bool ok = archivio().sbloccaMatricola(numero, matricola, &errore);
    if (!ok)
        erroreDb(u"Errore nello sblocco della matricola."_s, errore);
}

void GestTarno::cmdBagno()
{
    if (!askYesNo(u"Vuoi generare automaticamente il numero di bagno?"_s))
        return;
    // Saved first, so that the order's own bath counts.
    registra();
    QString errore;
    const std::optional<QStringList> bagni = archivio().bagni(trimBlanks(m_campi[1]), trimBlanks(m_campi[5]),
                                                              trimBlanks(m_campi[6]), trimBlanks(m_campi[7]), &errore);
    if (!bagni) {
        erroreDb(u"Errore nella lettura dei bagni del cliente."_s, errore);
        return;
    }
    const std::optional<QString> bagno = prossimoBagno(*bagni);
    if (!bagno) {
        msgBox(u"Il cliente ha utilizzato anche dei bagni non numerici. Impossibile generare automaticamente il numero "
               "bagno"_s);
        return;
    }
    setCampo(21, *bagno);
}

void GestTarno::cmdCamp(int indice)
{
    if (indice == 1) {
        QString errore;
        const bool fatto = archivio().registraCampione(gtCodiceCliente(m_campi[1]), trimBlanks(m_campi[5]),
                                                       trimBlanks(m_campi[6]), trimBlanks(m_campi[7]), &errore);
        if (!fatto)
            erroreDb(u"Errore nella registrazione del campione."_s, errore);
    }
    const QString campione = CampioneArticolo(trimBlanks(m_campi[1]), trimBlanks(m_campi[5]), trimBlanks(m_campi[6]),
                                              trimBlanks(m_campi[7]), conn());
    if (regional::leadingNumber(campione) > 0) {
        setCampo(72, campione.trimmed());
        m_generaCampione = false;
    } else {
        setCampo(72, QString());
        m_generaCampione = m_imp.campioni;
    }
}

void GestTarno::logga(const QString &dettagli)
{
    QString errore;
    if (!archivio().logga(m_campi[0], dettagli, &errore))
        erroreDb(u"Errore nella scrittura del registro operazioni."_s, errore);
}

} // namespace tz
