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
const QString kGtSchede = u"KQ01_SCHEDE"_s;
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
    if (daRegistra && m_imp.stampDispo && m_provenienza != u"ApriScheda" && m_campi[96] != u"I"
        && !gtVuoto(m_campi[1])) {
        if (Domanda3NO(u"Vuoi inviare la disposizione al magazzino?"_s, u"Si"_s, u"No"_s, {}) == 0)
            // The mark stands in field 96 and reaches the row with the save's
            // own write, so a refused save stores none of it.
            for (const auto &[colonna, valore] : valoriTransizione(Transizione::InviaMagazzino, {}, QDate()))
                setCampo(campoDellaColonna(colonna), valore.text());
    }
    const QString zerirad = pathZeriradIni();
    const QString sezioneIva = LeggiIni(zerirad, u"Fatturazione"_s, u"SezioneIva"_s);
    const QString ditta = LeggiIni(zerirad, u"Controllo"_s, u"Ditta"_s).trimmed().toUpper();

    // The fields' values; a value that cannot be stored is refused here,
    // with everything typed still on the form.
    std::array<DbValue, NumeroCampiDispo> valoreCampo{};
    for (const CampoDispo &f : campiDispo()) {
        if (!campoSalvatoDaTesto(f))
            continue;
        const QString testo = m_campi[size_t(f.indice)];
        DbValue v;
        switch (f.tipo) {
        case TipoCampo::Testo:
            if (!testo.isEmpty())
                v = testo;
            break;
        case TipoCampo::Valuta:
            if (!gtVuoto(testo)) {
                const auto a = regional::readTypedAmount(testo);
                if (!a) {
                    msgBox(regional::typedNumberRefused(QString::fromUtf16(f.didascalia)), Buttons::Ok, Icon::Warning);
                    m_fuoco = f.indice;
                    return EsitoSalvataggio::Errore;
                }
                v = *a;
            }
            break;
        case TipoCampo::Data:
        case TipoCampo::DataOra:
            if (!gtVuoto(testo)) {
                const auto d = regional::parseDateTime(testo.trimmed());
                if (!d) {
                    msgBox(u"La data del campo \"%1\" non è valida."_s.arg(QString::fromUtf16(f.didascalia)),
                           Buttons::Ok, Icon::Warning);
                    m_fuoco = f.indice;
                    return EsitoSalvataggio::Errore;
                }
                v = *d;
            }
            break;
        case TipoCampo::Intero:
        case TipoCampo::Nessuno: break;
        }
        valoreCampo[size_t(f.indice)] = v;
    }
    if (!gtVuoto(m_campi[104]) && !regional::readTypedNumber(m_campi[104].trimmed())) {
        msgBox(regional::typedNumberRefused(u"Sezione Iva"_s), Buttons::Ok, Icon::Warning);
        m_fuoco = 104;
        return EsitoSalvataggio::Errore;
    }
    valoreCampo[104] = valoreSezioneIva(m_campi[104]);

    // The row a save stands for, from each field's value and text and from
    // the boxes, with the save's own rules; the state columns come after.
    auto componi = [&](const std::function<DbValue(const CampoDispo &)> &valoreDi,
                       const std::function<QString(const CampoDispo &)> &testoDi, const Flag &caselle) {
        return valoriDaSalvare(valoreDi, testoDi, caselle, sezioneIva, m_desegnala);
    };
    auto visitaDi = [](const RecordValues &valori) {
        for (const auto &p : valori)
            if (p.first == u"KQ01_D_VISITATA")
                return p.second;
        return DbValue();
    };

    // The lock token: the last-save time as the row was loaded.
    const QString testoToken = m_campi[74].trimmed();
    const std::optional<QDateTime> token =
        testoToken.isEmpty() ? std::nullopt : regional::parseDateTime(testoToken);
    const bool tokenIllegibile = !testoToken.isEmpty() && !token;
    const QDateTime nuovoSalva = prossimoSalva(token ? DbValue(*token) : DbValue());

    const bool nuova = m_operazione == kGtInserimento || m_operazione == kGtDuplicazione;
    QStringList righeLog = logRighe;
    if (righeLog.isEmpty())
        righeLog = QStringList(perDuplicazione ? 3 : 2, u"salva"_s);
    QString numeroFinale = numero;
    bool cambiato = false;
    bool rifiutata = false;
    QString motivo;   // a refusal to tell the user
    QString errore;   // a database failure
    bool salvata = false;
    Flag caselleSalvate = m_flag; // the boxes the stored row now stands for
    const bool coloreCambiato = nuova || m_campi[102] != m_campiCaricati[102];
    {
        Transaction tx(conn());
        const RecordWriter schede(kGtSchede);
        bool ok = tx.ok();
        if (ok && nuova) {
            std::optional<QString> libero;
            if (m_operazione == kGtInserimento) {
                libero = numeroLibero(tx, numero, leggiBandaDispo(), &cambiato, &motivo);
            } else {
                const auto n = tx.nextNumber(kGtSchede, kGtNumero, u"1 = 0"_s);
                const auto c = n ? tx.scalar(u"SELECT COUNT(*) FROM KQ01_SCHEDE WHERE KQ01_COD_NUMERO_KQ02 = ?"_s,
                                             {numero})
                                 : std::nullopt;
                if (c && NullInLong(*c) == 0) {
                    libero = numero;
                } else if (c) {
                    libero = NuovoCodiceDuplicato(tx, numero);
                    cambiato = true;
                    if (libero && libero->isEmpty()) {
                        motivo = u"Non ci sono più lettere libere per duplicare la disposizione "_s + numero.left(7)
                                 + u": nessuna disposizione creata."_s;
                        libero.reset();
                    }
                }
            }
            ok = libero.has_value();
            if (ok) {
                numeroFinale = *libero;
                RecordValues valori = componi([&](const CampoDispo &f) { return valoreCampo[size_t(f.indice)]; },
                                              [&](const CampoDispo &f) { return m_campi[size_t(f.indice)]; }, m_flag);
                setRecordValue(valori, kGtNumero, numeroFinale);
                if (m_testrob)
                    setRecordValue(valori, u"testrob"_s, numeroFinale);
                for (const auto &p : valoriStatoSalvataggio(m_flag.stato, {DbValue(), visitaDi(valori), DbValue()},
                                                            QDate::currentDate(), perDuplicazione, true))
                    setRecordValue(valori, p.first, p.second);
                valori.append({u"KQ01_SALVA"_s, nuovoSalva});
                const RecordResult r = schede.insert(tx, valori);
                ok = r.ok;
                if (!ok)
                    errore = r.error;
            }
        } else if (ok) {
            // The row as stored now, locked until the save ends.
            bool trovata = false;
            const std::optional<RigaSchedaDispo> ora = ArchivioDispo::leggiPerAggiornare(tx, m_numeroCaricato, &trovata);
            if (!ora)
                ok = false;
            const RigaSchedaDispo registrato = ora.value_or(RigaSchedaDispo());
            // Another user's save since the load, or a token that is no time.
            const DbValue salvaOra = registrato(u"KQ01_SALVA"_s);
            if (ok && (!trovata || tokenIllegibile
                       || !(salvaOra.isNull() || (token && NullInData(salvaOra) == *token))))
                rifiutata = true;

            // What the user changed since the load; a change over a column
            // that another writer changed too, to something else, is refused.
            std::array<bool, NumeroCampiDispo> toccato{};
            if (ok && !rifiutata) {
                const UnioneDispo u =
                    unisciModifiche(m_campi, m_campiCaricati, valoreCampo, m_flag, m_flagCaricati, registrato);
                toccato = u.toccato;
                caselleSalvate = u.caselle;
                rifiutata = u.conflitto;
            }
            if (ok && !rifiutata) {
                RecordValues valori = componi(
                    [&](const CampoDispo &f) {
                        return toccato[size_t(f.indice)] ? valoreCampo[size_t(f.indice)] : registrato(f.nomeColonna());
                    },
                    [&](const CampoDispo &f) {
                        return toccato[size_t(f.indice)] ? m_campi[size_t(f.indice)]
                                                         : testoColonnaDispo(registrato(f.nomeColonna()), f.tipo);
                    },
                    caselleSalvate);
                setRecordValue(valori, kGtNumero, numero);
                for (const auto &p : valoriStatoSalvataggio(caselleSalvate.stato,
                                                            {registrato(u"KQ01_STATO"_s), visitaDi(valori), DbValue()},
                                                            QDate::currentDate(), perDuplicazione))
                    setRecordValue(valori, p.first, p.second);
                // Only what differs from the stored row; the token always moves.
                RecordValues scrivere = soloDiversi(valori, registrato);
                scrivere.append({u"KQ01_SALVA"_s, nuovoSalva});
                const RecordResult r =
                    token ? schede.update(tx, scrivere,
                                          u"KQ01_COD_NUMERO_KQ02 = ? AND (KQ01_SALVA = ? OR KQ01_SALVA IS NULL)"_s,
                                          {m_numeroCaricato, *token})
                          : schede.update(tx, scrivere, u"KQ01_COD_NUMERO_KQ02 = ? AND KQ01_SALVA IS NULL"_s,
                                          {m_numeroCaricato});
                ok = r.ok;
                if (!ok)
                    errore = r.error;
                else if (r.rowsAffected == 0)
                    rifiutata = true;
            }
        }
        if (ok && !rifiutata)
            ok = ArchivioDispo::scriviProve(tx, numeroFinale, m_campi[102], coloreCambiato);
        for (const QString &dettagli : righeLog)
            if (ok && !rifiutata)
                ok = ArchivioDispo::scriviLog(tx, numeroFinale, dettagli);
        if (rifiutata || !motivo.isEmpty()) {
            tx.rollback();
        } else {
            salvata = ok && tx.commit();
            if (!salvata && errore.isEmpty())
                errore = tx.lastError();
        }
    }
    // The transaction is over: now the user may be told.
    if (!motivo.isEmpty()) {
        msgBox(motivo, Buttons::Ok, Icon::Warning, u"Impossibile salvare"_s);
        return EsitoSalvataggio::Errore;
    }
    if (rifiutata) {
        msgBox(kGtMsgLock, Buttons::Ok, Icon::Warning, u"Impossibile salvare"_s);
        m_operazione.clear();
        m_campi[0] = m_numeroCaricato;
        cercaCodice();
        return EsitoSalvataggio::Rifiutata;
    }
    if (!salvata) {
        erroreDb(u"Errore nel salvataggio della disposizione "_s + numero + u": nulla è stato salvato."_s, errore);
        return EsitoSalvataggio::Errore;
    }

    m_operazione.clear();
    m_testrob = false;
    m_desegnala = false;
    m_campi[0] = numeroFinale;
    m_numeroCaricato = numeroFinale;
    // The boxes show what the row stands for now: the user's where he
    // changed them, the stored ones elsewhere.
    m_flag = caselleSalvate;
    m_flagCaricati = m_flag;
    m_lblStato = testoStatoVisita(m_flag.stato);
    if (m_provenienza == u"Tarno") // the station or processing form that opened the form reads it back
        globals().DispoConsegnata = numeroFinale;
    globals().UltimaDispoGestita = numeroFinale; // the order last saved, whoever opened the form
    caricaRiga(numeroFinale, false); // the bound fields as stored, the lock token among them
    if (cambiato)
        msgBox(u"Il numero disposizione è stato modificato automaticamente. Il nuovo numero assegnato è "_s
               + numeroFinale);
    if (ditta == u"WJ") {
        const QString certif = NullInTesto(colonnaScheda(numeroFinale, u"KQ01_CertifTraccia"_s));
        if (certif.isEmpty()) {
            msgBox(u"Indicare Tipo Certificazione"_s, Buttons::Ok, Icon::Warning, u"Mancano dei dati"_s);
            apriDatiAggiuntivi(numeroFinale);
        }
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
    if (testo.size() != 7 && testo.size() != 8) {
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
    QString &note = m_campi[66];
    if (profilo == u"SVN" && (note.contains(u"IMBARC"_s) || note.contains(u"imbarc"_s))) {
        if (!askYesNo(u"La nuova disposizione sarà da imbarchettare?"_s)) {
            qsizetype p = note.indexOf(u"IMBARC"_s);
            if (p < 0)
                p = note.indexOf(u"imbarc"_s);
            note.remove(p, 6);
        }
    }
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
            QString t = u"Impossibile eliminare la disposizione "_s + numero
                        + u": ci sono ancora delle pezze o dei packing list collegati."_s;
            if (!pz.isEmpty())
                t += u"\nPezze: "_s + pz.mid(0, 30).join(u", "_s) + (pz.size() > 30 ? u", ..."_s : QString());
            if (!p.isEmpty())
                t += u"\nPacking list: "_s + p.mid(0, 30).join(u", "_s) + (p.size() > 30 ? u", ..."_s : QString());
            msgBox(t, Buttons::Ok, Icon::Warning, u"Impossibile eliminare"_s);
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
    const QString minimo = u"COALESCE(MIN(KQ02_COD_PROG), 0)"_s;
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "
                "KQ01_SezioneIva AS SezIva, KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, "
                "KQ01_COLORE AS VARIANTE, SUM(KQ02_MT_LORDI) AS VISITATI, KQ01_MT_CARICO AS CARICO, "
                "MIN(KQ02_COD_PROG) AS PrPezza FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE "
                "ON KQ02_COD_NUMERO_KQ01 = KQ01_COD_NUMERO_KQ02"_s;
    r.pWhere = (visualizzaEvase ? u"1=1"_s
                                : u"(KQ01_STATO IS NULL OR (KQ01_STATO <> 'S' AND KQ01_STATO <> 'F'))"_s)
               + u" GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, "
                 "KQ01_CODDES, KQ01_SezioneIva, KQ01_MT_CARICO"_s;
    if (visitaIniziata == 1)
        r.pWhere += u" HAVING "_s + minimo + u" > 0 AND "_s + minimo + u" < 8000"_s;
    else if (visitaIniziata == 2)
        r.pWhere += u" HAVING ("_s + minimo + u" = 0 OR "_s + minimo + u" >= 8000)"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    const auto s = [](const char16_t *c, const char16_t *cap, const char16_t *t) {
        return CampoRicerca{QString::fromUtf16(c), QString::fromUtf16(cap), QString::fromUtf16(t)};
    };
    r.campi = {s(u"KQ01_COD_NUMERO_KQ02", u"Codice", u"String"), s(u"KQ01_ARTICOLO", u"Articolo", u"String"),
               s(u"KQ01_DISEGNO", u"Disegno", u"String"),         s(u"KQ01_COLORE", u"Variante", u"String"),
               s(u"KQ01_DATA", u"Data", u"Date"),                 s(u"KQ01_CLIENTE", u"Cliente", u"String"),
               s(u"KQ01_DISPOCLI", u"DispoCli", u"String"),       s(u"KQ01_NORMA", u"Norma", u"String"),
               s(u"KQ01_BOLLAN", u"Bolla Cli", u"String"),        s(u"KQ01_ORDINE", u"Ordine", u"String"),
               s(u"KQ01_DESTINA", u"Destinatario", u"String"),    s(u"KQ01_FORNITORE", u"Fornitore", u"String")};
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
    if (!risposta || trimBlanks(*risposta).isEmpty())
        return;
    const std::optional<Amount> metri = regional::readTypedAmount(risposta->trimmed());
    if (!metri) {
        msgBox(regional::typedNumberRefused(u"Metri resi"_s), Buttons::Ok, Icon::Warning);
        return;
    }
    if (metri->isZero())
        return;
    if (*metri < Amount(0)) {
        msgBox(u"I metri resi devono essere più di zero."_s, Buttons::Ok, Icon::Warning);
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
    if (visitati + resi < caricati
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
    const QString sql = u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ17_TABPROVE ON KQ01_COD_NUMERO_KQ02 = KQ17_COD_NUM_KQ01 "
                        "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s;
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
        const QString sql = u"SELECT * FROM KQ01_SCHEDE LEFT JOIN KQ17_TABPROVE ON KQ01_COD_NUMERO_KQ02 = KQ17_COD_NUM_KQ01 "
                            "WHERE KQ01_COD_NUMERO_KQ02 = ?"_s;
        if (stampaReport)
            stampaReport(layoutSchedaLavorazione(), sql, Params{m_campi[0]}, {u"PDF"_s, pdf});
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
    frmZTgrid::Apri(u"Pezze per cassa"_s,
                    u"SELECT KQ02_CASSA AS CASSA, COUNT(KQ02_NUM_PEZZA) AS PEZZE FROM KQ02_PEZZE "
                    "WHERE KQ02_COD_NUMERO_KQ01 = ? GROUP BY KQ02_CASSA"_s,
                    u"ESCLUSIVO"_s, false, {m_campi[0]});
}

void GestTarno::cmdDettagli()
{
    frmZTgrid::Apri(u"Elenco salvataggi"_s,
                    u"SELECT KQ30_QUANDO AS quando, KQ30_CHI AS chi FROM KQ30_LOGOPERAZIONI "
                    "WHERE KQ30_COSA = 'DISPO' AND KQ30_PEZZA = ? ORDER BY KQ30_QUANDO DESC"_s,
                    u"ESCLUSIVO"_s, false, {m_campi[0]});
}

void GestTarno::cmdBolle()
{
    frmZTgrid::Apri(u"Bolle con cui è stata evasa la disposizione corrente"_s,
                    u"SELECT DISTINCT KQ04_N_BOLLA AS Bolla, KQ04_ANNO_B AS ANNO FROM KQ02_PEZZE "
                    "INNER JOIN KQ01_SCHEDE ON KQ01_COD_NUMERO_KQ02 = KQ02_COD_NUMERO_KQ01 "
                    "LEFT JOIN KQ04_PACKINGLIST ON KQ02_NUM_PACKL_KQ04 = KQ04_NUM_PACKL_KQ02 "
                    "WHERE KQ02_COD_NUMERO_KQ01 = ? ORDER BY ANNO, Bolla"_s,
                    u"ESCLUSIVO"_s, false, {trimBlanks(m_campi[0])});
}

void GestTarno::pezzeOrigine()
{
    frmZTgrid::Apri(u"Pezze di Origine disposizione "_s + m_campi[0],
                    u"SELECT KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_ORIGINE AS Origine FROM KQ21_PEZZEORIGINE "
                    "WHERE KQ21_DISPNUM_KQ01 = ?"_s,
                    u"ESCLUSIVO"_s, true, {m_campi[0]});
}

void GestTarno::cmdsblocca()
{
    const QString numero = trimBlanks(m_campi[0]);
    if (numero.isEmpty())
        return;
    // Norms whose origin pieces are cut into several pieces list each with
    // the pieces inspected from it (matched by export number); a typed
    // criterion restricts the origin pieces before they are grouped.
    const QString profilo = profiloNorma();
    const bool conPezze = profilo == u"VRJ" || profilo == u"VRD";
    RichiestaRicerca r;
    r.pCaption = u"Trova Pezza di origine"_s;
    if (conPezze) {
        r.pSelect = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_ZERIRAD AS Zerirad, MIN(KQ02_OPERATORE_KQ06) AS operatore, "
                    "COUNT(KQ02_NUM_PEZZA) AS Pezze, SUM(KQ02_MT_LORDI) AS Metri, KQ21_DATAI AS DataInizio, "
                    "KQ21_DISPNUM_KQ01 AS Disposizione, KQ21_CODCLI AS Cliente FROM KQ21_PEZZEORIGINE "
                    "LEFT JOIN KQ02_PEZZE ON KQ02_COD_NUMERO_KQ01 = KQ21_DISPNUM_KQ01 "
                    "AND KQ02_NUMEXP = KQ21_NUMPEZCLI_KQ02"_s;
        r.pWhere = u"KQ21_DISPNUM_KQ01 = ? GROUP BY KQ21_NUMPEZCLI_KQ02, KQ21_ZERIRAD, KQ21_DATAI, KQ21_DISPNUM_KQ01, "
                   "KQ21_CODCLI"_s;
    } else {
        r.pSelect = u"KQ21_NUMPEZCLI_KQ02 AS NumeroPezza, KQ21_ZERIRAD AS Zerirad, KQ21_DATAI AS DataInizio, "
                    "KQ21_DISPNUM_KQ01 AS Disposizione, KQ21_CODCLI AS Cliente, KQ21_ORIGINE AS Origine "
                    "FROM KQ21_PEZZEORIGINE"_s;
        r.pWhere = u"KQ21_DISPNUM_KQ01 = ?"_s;
    }
    r.pParametri = {numero};
    r.pOrder = u"KQ21_ZERIRAD, KQ21_NUMPEZCLI_KQ02"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"NumeroPezza"_s;
    r.campi = {{u"KQ21_NUMPEZCLI_KQ02"_s, u"NumeroPezza"_s, u"String"_s},
               {u"KQ21_DISPNUM_KQ01"_s, u"Disposizione"_s, u"String"_s},
               {u"KQ21_CODCLI"_s, u"CodiceCliente"_s, u"String"_s}};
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
