#include "gesttarno.h"
#include "gesttarnocomune.h"

#include "quality/campioni.h"
#include "core/convert.h"
#include "platform/db/codicesalvato.h"
#include "core/domande.h"
#include "core/frmgest.h"
#include "core/frmztgrid.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "archiviodispo.h"
#include "riepilogodispo.h"

#include <QDir>


namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kGtNumero = u"KQ01_COD_NUMERO_KQ02"_s;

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
    // The operation log is the first table the form needs: when it cannot be
    // read the user learns it now, not at the first save.
    {
        Query q(conn());
        if (!q.exec(u"SELECT * FROM KQ30_LOGOPERAZIONI WHERE 1 = 0"_s)) {
            msgBox(u"Errore nell'apertura della gestione schede. ("_s + q.lastError() + u")"_s, Buttons::Ok,
                   Icon::Warning, u"Errore"_s);
            return;
        }
    }
    // Each file read once. One that stands but cannot be read (no right to
    // it, a share that does not answer) is no file without the keys: it may
    // be the one that hides the price, which then stays hidden unless the
    // file read shows it.
    bool tarnoIlleggibile = false, zeriradIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    m_imp.noAna = tarno.value(u"Varie"_s, u"NoAna"_s) == u"S";
    m_imp.schedaLavorazione = tarno.value(u"Varie"_s, u"Pro"_s) == u"P";
    m_imp.prezzoVisibile = !zeriradIlleggibile && zerirad.value(u"Varie"_s, u"SicurezzaP"_s) != u"S";
    if (tarno.value(u"Varie"_s, u"VediP"_s) == u"S")
        m_imp.prezzoVisibile = true;
    if (tarnoIlleggibile && !zeriradIlleggibile && zerirad.value(u"Varie"_s, u"SicurezzaP"_s) == u"S")
        m_imp.prezzoVisibile = false;
    m_imp.salva = zerirad.value(u"Varie"_s, u"Salva"_s);
    m_imp.stampDispo = zerirad.value(u"Dispo"_s, u"StampDispo"_s) == u"S";
    m_imp.stampaScheda = zerirad.value(u"Dispo"_s, u"StScheda"_s) == u"s";
    m_imp.scatole = zerirad.value(u"Varie"_s, u"Scatole"_s) == u"s";
    m_imp.nuovaEsterna = ultimeCinqueCifre(zerirad.value(u"Varie"_s, u"dispomax"_s)) > 0;
    m_imp.campioni = zerirad.value(u"Varie"_s, u"Campioni"_s) == u"s";
    if (tarnoIlleggibile || zeriradIlleggibile) {
        QStringList illeggibili;
        if (tarnoIlleggibile)
            illeggibili << QDir::toNativeSeparators(resolveIniPath(pathTarnoIni()));
        if (zeriradIlleggibile)
            illeggibili << QDir::toNativeSeparators(resolveIniPath(pathZeriradIni()));
        msgBox(u"Impossibile leggere %1: la gestione schede si apre senza le impostazioni che vi stanno%2."_s.arg(
                   illeggibili.join(u" e "_s), m_imp.prezzoVisibile ? QString() : u", con il prezzo nascosto"_s),
               Buttons::Ok, Icon::Warning, u"Errore"_s);
    }
    m_provenienza = provenienza;
    svuotaCampi();
    m_campi[0].clear();
    m_numeroCaricato.clear();
    m_chiaveCaricata.clear();
    m_statoNoto.clear();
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
    // What these fields show beside them follows them whoever writes them,
    // typed or put there by a search or a fill: the norm "Pezze origine",
    // the invoicing customer its name; customer, article, design and colour
    // the sample and the box (which the box form is handed).
    const bool cambiato = m_campi[size_t(n)] != testo;
    m_campi[size_t(n)] = testo;
    if (cambiato && (n == 47 || n == 57))
        campoCambiato(n);
    if (cambiato && (n == 1 || n == 5 || n == 6 || n == 7))
        aggiornaCampioneEScatola();
    for (const CampoDispo &f : campiDispo())
        if (f.gemello == n)
            m_campi[size_t(f.indice)] = testo;
    const int gemello = campoDispo(n).gemello;
    if (gemello >= 0)
        m_campi[size_t(gemello)] = testo;
}

void GestTarno::digitaCampo(int n, const QString &testo)
{
    if (n < 0 || n >= NumeroCampiDispo)
        return;
    if (testoDispoCambiato(campoDispo(n), testo, m_campi[size_t(n)]))
        m_riempiti[size_t(n)] = false;
    setCampo(n, testo);
}

void GestTarno::svuotaCampi()
{
    for (int n = 1; n < NumeroCampiDispo; ++n)
        m_campi[size_t(n)].clear();
    m_scatola.clear();
    m_erroreScatola = QString();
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
    m_modificheRiportate = false;
    ++m_letture;
    svuotaCampi();
    m_flag.uml = false;
    m_flag.ump = false;
    modo(false);
    m_campi[0].clear();
    m_numeroCaricato.clear();
    m_chiaveCaricata.clear();
    m_statoNoto.clear();
    // The form shows nothing: the state and the balance of the order
    // dropped go too.
    m_lblStato.clear();
    m_riepilogo = {};
    m_testrob = false;
    m_listDup.clear();
    if (m_provenienza == u"Tarno")
        m_chiudi = true;
}

GestTarno::LetturaRiga GestTarno::caricaRiga(const QString &numero, bool anchePulsanti)
{
    QString errore;
    const std::optional<RigaSchedaDispo> riga = archivio().leggi(numero, &errore);
    if (!riga) {
        if (errore.isEmpty())
            return LetturaRiga::Assente;
        erroreDb(u"Errore nella lettura della disposizione."_s, errore);
        return LetturaRiga::Errore;
    }
    // The sample colour of its test results is one of its fields: unread,
    // it would show as none, and a copy of the order would lose it.
    const DbValue chiave = (*riga)(kGtNumero);
    // By the key as stored: of an order kept under both spellings of its
    // number, the results are each one's own.
    const std::optional<QString> colore =
        archivio().coloreProve(chiave.isText() ? chiave.text() : NullInTesto(chiave), &errore);
    if (!colore) {
        erroreDb(u"Errore nella lettura della disposizione."_s, errore);
        return LetturaRiga::Errore;
    }
    if (anchePulsanti)
        m_desegnala = false;
    m_modificheRiportate = false;
    ++m_letture;
    ++m_letture;
    // Loaded (or stored): a bath proposed before is the row's own now, or
    // another order's proposal.
    m_bagnoProposto.clear();
    for (const CampoDispo &f : campiDispo()) {
        if (!f.legato() || f.fonte != FonteCampo::Scheda || f.gemello >= 0)
            continue;
        setCampo(f.indice, testoColonnaDispo((*riga)(f.nomeColonna()), f.tipo));
    }
    m_chiaveCaricata = chiave.isText() ? chiave.text() : NullInTesto(chiave);
    m_numeroCaricato = NullInTesto(chiave);
    m_statoNoto = letteraStato((*riga)(u"KQ01_STATO"_s));
    m_campi[0] = m_numeroCaricato;
    m_campi[102] = *colore;
    if (anchePulsanti) {
        caselleDaRiga(m_flag, *riga);
        m_flagCaricati = m_flag;
    }
    if (!m_imp.noAna) {
        m_campi[2] = nomeAnagrafica(m_campi[1], 30);
        if (!gesttarno::vuoto(m_campi[57]))
            m_campi[58] = nomeClienteFatturazione();
        else
            m_campi[58].clear();
    }
    m_campiCaricati = m_campi;
    m_riempiti = {};
    return LetturaRiga::Trovata;
}

QString GestTarno::nomeClienteFatturazione() const
{
    return nomeAnagrafica(m_campi[57]);
}

QString GestTarno::nomeAnagrafica(const QString &codice, int larghezza, bool *trovato) const
{
    // A customer of any code, as the customer's fill reads him.
    QString errore;
    const std::optional<gesttarno::RecordContabile> c =
        gesttarno::leggiContabile(conn(), 0, gesttarno::codiceCliente(codice), &errore);
    if (trovato)
        *trovato = c && c->trovato;
    if (c && c->trovato)
        return larghezza > 0 ? c->ragioneSociale.left(larghezza) : c->ragioneSociale;
    return c ? u"CLIENTE NON CODIFICATO"_s : u"Lettura del cliente non riuscita: "_s + errore;
}

void GestTarno::nuovaRiga(const QString &numero)
{
    // A new row: every bound field starts empty.
    svuotaCampi();
    modo(true);
    m_campi[0] = numero;
    setCampo(15, regional::dateText(QDate::currentDate()));
    // The heading is the company's name. A TarnoZT.ini that cannot be read
    // is no company without one: a heading left empty (a copy takes its
    // source's) is said.
    bool illeggibile = false;
    setCampo(28, LeggiIniTutto(pathTarnoIni(), &illeggibile).value(u"Varie"_s, u"NomeDitta"_s));
    if (m_operazione == gesttarno::kDuplicazione) {
        static const int campoNorma = campoDellaColonna(u"KQ01_NORMA"_s);
        for (qsizetype k = 0; k < m_listDup.size(); ++k) {
            const int indice = int(k) + 1;
            // The norm as its source names it: of a norm kept under both
            // spellings, two norms, the trimmed code is the other one.
            if (indice < NumeroCampiDispo && !campoNonDuplicato(indice))
                setCampo(indice, indice == campoNorma ? codiceDellaChiave(m_listDup[k]) : trimBlanks(m_listDup[k]));
        }
        m_listDup.clear();
    }
    if (illeggibile && trimBlanks(m_campi[28]).isEmpty())
        msgBox(u"Impossibile leggere %1: l'intestazione della disposizione non è stata compilata."_s.arg(
                   QDir::toNativeSeparators(resolveIniPath(pathTarnoIni()))),
               Buttons::Ok, Icon::Warning);
    m_fuoco = 1;
}

bool GestTarno::calcolaRiepilogo()
{
    m_riepilogo = {};
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return true;
    const std::optional<Amount> caricati = regional::readTypedAmount(m_campi[32].trimmed());
    // By the key the loaded row stores: of an order kept under both
    // spellings, the twin's figures are another order's.
    const std::optional<RiepilogoDispo> r =
        calcolaRiepilogoDispo(chiaveDi(numero), caricati, m_flag.stato.visitata, conn());
    if (!r) {
        // The boxes stay empty rather than show figures that were not read.
        msgBox(u"Impossibile calcolare il riepilogo della disposizione "_s + numero
                   + u": i metri e le pezze non sono stati letti dal database."_s,
               Buttons::Ok, Icon::Warning);
        return false;
    }
    m_riepilogo = r->testi();
    return true;
}

DbValue GestTarno::colonnaScheda(const QString &numero, const QString &colonna, QString *errore) const
{
    return archivio().colonna(numero, colonna, errore);
}

void GestTarno::cercaCodice()
{
    const QString numero = trimBlanks(m_campi[0]);
    // The key handed for this load, while the field still names it.
    const QString chiave = chiaveCaricata(numero, m_chiaveRichiesta);
    m_chiaveRichiesta.clear();
    if (!numero.isEmpty()) {
        m_pannelloStato = true;
        if (m_operazione != gesttarno::kDuplicazione && m_operazione != gesttarno::kInserimento) {
            const LetturaRiga letta = caricaRiga(chiave, true);
            // Unread is not "no such order": the form stays as it was, the
            // order on it with its edits and its lock token, and the clerk
            // has been told why.
            if (letta == LetturaRiga::Errore)
                return;
            if (letta == LetturaRiga::Trovata) {
                modo(true);
                m_fuoco = 1;
            } else {
                // No row: the fields are bound to none, so the order shown
                // before leaves nothing of its own beside this number.
                svuotaCampi();
                m_numeroCaricato.clear();
                m_chiaveCaricata.clear();
                m_statoNoto.clear();
                m_campiCaricati = m_campi;
                m_riempiti = {};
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
    case 0: AvviaAnagrafiche(conCodice(u"C"_s, m_campi[1]), clienti); break;
    case 1: AvviaAnagrafiche(conCodice(u"C"_s, m_campi[57]), clienti); break;
    case 2: AvviaAnagrafiche({u"F"_s}, fornitori); break;
    case 3: AvviaAnagrafiche({u"A"_s}, fornitori); break;
    case 4: {
        // Destinations kept by the program itself have their own form. The
        // file read once: one that cannot be read chooses neither, and the
        // program is the one named in the read that chose it.
        ProfileFile::Parsed zer;
        if (!zeriradLeggibile(clienti, &zer))
            break;
        if (!trimBlanks(zer.value(u"Varie"_s, u"Destina"_s)).isEmpty()) {
            if (apriForm)
                apriForm(u"FrmDestina"_s, {});
        } else {
            AvviaProgrammaEsterno(comandoAnagrafiche(zer), {u"A"_s}, clienti);
        }
        break;
    }
    default: break;
    }
}

void GestTarno::cmdVediNota(int indice)
{
    static const QString colonne[3] = {u"KQ12_NOTEAMMI"_s, u"KQ12_NOTELABO"_s, u"KQ12_NOTEUFFI"_s};
    static const QString titoli[3] = {u"Nota per l'amministrazione"_s, u"Nota per il laboratorio"_s,
                                      u"Nota per l'ufficio"_s};
    if (indice < 0 || indice > 2)
        return;
    // A field that names no customer has no notes: those kept under code 0 are nobody's.
    const int64_t cliente = gesttarno::codiceCliente(m_campi[1]);
    QString errore;
    const std::optional<QString> nota =
        cliente > 0 ? archivio().notaCliente(colonne[indice], cliente, &errore) : std::optional<QString>(QString());
    if (!nota) {
        // Unread is not "no note": the clerk would take the customer for one without.
        erroreDb(u"Impossibile leggere la nota del cliente "_s + QString::number(cliente) + u'.', errore);
        return;
    }
    msgBox(nota->trimmed().isEmpty() ? u"nessuna nota"_s : *nota, Buttons::Ok, Icon::Information, titoli[indice]);
}

void GestTarno::Command2()
{
    RichiestaRicerca r = RichiestaRicerca::suTabella(u"Trova Divisione"_s, u"KQ33_DIVISIONI"_s,
                                                      {{u"KQ33_Divisione"_s, u"Codice"_s}}, u"Codice"_s);
    r.campi.clear(); // a customer's few divisions: the list alone, no typed search
    // A field that names no customer lists none: those kept under code 0 are nobody's.
    const int64_t cliente = gesttarno::codiceCliente(m_campi[1]);
    r.pWhere = cliente > 0 ? u"KQ33_Cliente = ?"_s : u"1 = 0"_s;
    if (cliente > 0)
        r.pParametri = {Amount(static_cast<long long>(cliente))};
    r.pCodDitta = globals().CodiceDitta;
    const QString scelto = trimBlanks(frmZTricerca::Apri(r));
    if (scelto.isEmpty())
        return;
    setCampo(75, scelto);
    m_fuoco = 75;
}

void GestTarno::mnDatiAGG()
{
    if (trimBlanks(m_campi[0]).isEmpty() || rifiutaNonRegistrata(m_campi[0], u"nulla è stato salvato."_s))
        return;
    // By the key of the row shown: of an order kept under both spellings,
    // trimmed it would open the other one's certification and save onto it.
    apriDatiAggiuntivi(chiaveDi(m_campi[0]));
}

void GestTarno::cmdCasse()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::PezzePerCassa, chiaveDi(m_campi[0]));
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri, v.eliminazione);
}

void GestTarno::cmdDettagli()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::Salvataggi, chiaveDi(m_campi[0]));
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri, v.eliminazione);
}

void GestTarno::cmdBolle()
{
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::Bolle, chiaveDi(m_campi[0]));
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri, v.eliminazione);
}

void GestTarno::pezzeOrigine()
{
    // The grid deletes the origin pieces stored under the number: under one
    // the form did not load, or that a new order's save did not store, they
    // are another order's.
    if (trimBlanks(m_campi[0]).isEmpty()
        || rifiutaNonRegistrata(m_campi[0], u"nessuna pezza di origine eliminata."_s))
        return;
    const VistaGriglia v = ArchivioDispo::griglia(GrigliaDispo::PezzeOrigine, chiaveDi(m_campi[0]));
    frmZTgrid::Apri(v.titolo, v.sql, u"ESCLUSIVO"_s, v.conElimina, v.parametri, v.eliminazione);
}

void GestTarno::cmdsblocca()
{
    const QString numero = trimBlanks(m_campi[0]);
    // The list follows the loaded order's norm: under another number it
    // would list that order's origin pieces the wrong way.
    if (numero.isEmpty() || rifiutaNonRegistrata(numero, u"nessuna matricola sbloccata."_s))
        return;
    // Norms whose origin pieces are cut into several pieces list each with
    // the pieces inspected from it.
    // Unread is not "no profile": the list would not show the pieces cut
    // from each origin piece.
    const std::optional<QString> profilo = profiloNormaPerPorta();
    if (!profilo)
        return;
    const bool conPezze = *profilo == u"VRJ" || *profilo == u"VRD";
    // By the order's key as stored: of one kept under both spellings of its
    // number, the other's origin pieces are another order's inspection.
    const QString chiave = chiaveDi(numero);
    RichiestaRicerca r = ArchivioDispo::ricercaPezzeOrigine(chiave, conPezze);
    r.pCodDitta = globals().CodiceDitta;
    // The number as the list gives it: some layouts store it with its blanks.
    const QString matricola = conPezze ? frmZTricerca2::Apri(r) : frmZTricerca::Apri(r);
    if (trimBlanks(matricola).isEmpty())
        return;
    // The hold the clerk decides on, as it stands before the questions: the
    // unlock frees that one, not a take another station makes meanwhile.
    QString errore;
    const std::optional<PresaMatricola> letta = archivio().presaMatricola(chiave, matricola, &errore);
    if (!letta) {
        erroreDb(u"Errore nella lettura della matricola."_s, errore);
        return;
    }
    if (!askYesNo(u"Sei sicuro di voler sbloccare la matricola selezionata?"_s)
        || !askYesNo(u"Confermi lo sblocco della matricola selezionata?"_s))
        return;
    QString cambiata;
    const bool ok = archivio().sbloccaMatricola(chiave, matricola, *letta, &cambiata, &errore);
    if (!cambiata.isEmpty())
        msgBox(cambiata, Buttons::Ok, Icon::Warning);
    else if (!ok)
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
    m_bagnoProposto = *bagno;
}

void GestTarno::cmdCamp(int indice)
{
    if (indice == 1) {
        // A sample is the customer's: without one the look-up below finds
        // nothing, and every press would draw one more sample of no customer.
        const int64_t cliente = gesttarno::codiceCliente(m_campi[1]);
        if (cliente <= 0) {
            msgBox(u"Attenzione, prima occorre indicare il cliente."_s, Buttons::Ok, Icon::Warning);
        } else {
            QString errore, giaPresente;
            const bool fatto = archivio().registraCampione(cliente, trimBlanks(m_campi[5]), trimBlanks(m_campi[6]),
                                                           trimBlanks(m_campi[7]), &giaPresente, &errore);
            if (!giaPresente.isEmpty())
                msgBox(u"Un'altra postazione ha registrato nel frattempo il campione %1 di questo articolo: nessun "
                       "nuovo campione."_s.arg(giaPresente),
                       Buttons::Ok, Icon::Information);
            else if (!fatto)
                erroreDb(u"Errore nella registrazione del campione."_s, errore);
        }
    }
    bool illeggibile = false;
    const QString campione = CampioneArticolo(trimBlanks(m_campi[1]), trimBlanks(m_campi[5]), trimBlanks(m_campi[6]),
                                              trimBlanks(m_campi[7]), conn(), &illeggibile);
    if (illeggibile) {
        // Unread is not "no sample": "genera" would draw a second sample of
        // an article that may have one.
        setCampo(72, QString());
        m_generaCampione = false;
        msgBox(u"Errore nella lettura del campione dell'articolo: nessun campione mostrato."_s, Buttons::Ok,
               Icon::Warning);
    } else if (regional::leadingNumber(campione) > 0) {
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
    if (!archivio().logga(chiaveDi(m_campi[0]), dettagli, &errore))
        erroreDb(u"Errore nella scrittura del registro operazioni."_s, errore);
}

} // namespace tz
