#include "gestclinorm.h"

#include "clinorm.h"
#include "clinormcampi.h"
#include "clinormpwd.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/globals.h"
#include "core/settings.h"
#include "normericerche.h"
#include "normevalori.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QDir>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kSelectRiga = u"SELECT * FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s;
const QStringList kColonneLingua = {u"KQ12_Lingua"_s, u"KQ12_Lingua2"_s, u"KQ12_Lingua3"_s};
const char *const kSchemi[4] = {"S", "A", "E", "Q"};

// A box's letter in any case, as every query compares it: the save writes
// the boxes back, so a lower-case letter read as unticked would be lost.
bool uguale(const DbValue &v, const char *atteso)
{
    return NullInTesto(v).compare(QLatin1String(atteso), Qt::CaseInsensitive) == 0;
}

// The name of a field in messages.
QString nomeCampo(const CampoCliNorm &c)
{
    if (c.colonna.startsWith(u"KQ12_PREZZO"_s, Qt::CaseInsensitive) && c.colonna.size() <= 13) {
        const QString n = c.colonna.mid(11);
        return u"Prezzo "_s + (n.isEmpty() ? u"1"_s : n);
    }
    if (c.colonna.startsWith(u"KQ12_DESCPREZZO"_s, Qt::CaseInsensitive)) {
        const QString n = c.colonna.mid(15);
        return u"Descrizione prezzo "_s + (n.isEmpty() ? u"1"_s : n);
    }
    return c.didascalia.isEmpty() ? c.colonna.mid(5) : c.didascalia;
}

} // namespace

GestCliNorm::GestCliNorm(const QString &connection)
    : m_conn(connection)
{
}

QString GestCliNorm::conn() const
{
    return connectionOrMain(m_conn);
}

QStringList GestCliNorm::vociLingua()
{
    return {u"Italiano"_s, u"Inglese"_s, u"Francese"_s, u"Tedesco"_s, u"Spagnolo"_s};
}

QStringList GestCliNorm::vociStampa()
{
    return {u"     "_s, u"DIFE1"_s, u"DIFE2"_s};
}

QString GestCliNorm::prezziCaption() const
{
    return m_s.prezziBloccati ? u"Gestisci prezzi"_s : u"Modifica password"_s;
}

bool GestCliNorm::apri()
{
    // Each file read once. One that cannot be read (no right to it, a share
    // that does not answer) is no file without the keys: it may be the one
    // that protects the prices.
    bool tarnoIlleggibile = false, zeriradIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni(), &zeriradIlleggibile);
    m_imp = Impostazioni{};
    m_imp.noAna = tarno.value(u"Varie"_s, u"NoAna"_s) == u"S";
    m_imp.contTlm = zerirad.value(u"Norme"_s, u"ContTlm"_s) == u"S";
    m_imp.sicurezzaP = zerirad.value(u"Varie"_s, u"SicurezzaP"_s) == u"S";
    m_imp.vediP = tarno.value(u"Varie"_s, u"VediP"_s) == u"S";
    m_imp.dorvalin = tarno.value(u"Varie"_s, u"NomeDitta"_s).left(8) == u"Dorvalin";

    // Either price setting puts the price list behind the password: with
    // "SicurezzaP" alone it is hidden too, with "VediP" it shows disabled.
    // A file that cannot be read keeps it hidden behind the password.
    m_s = Stato{};
    m_imp.protezioneIgnota = tarnoIlleggibile || zeriradIlleggibile;
    m_s.prezziBloccati = m_imp.prezziProtetti();
    m_s.prezziNascosti = (m_imp.sicurezzaP && !m_imp.vediP) || m_imp.protezioneIgnota;
    // zerirad.ini names the optional print types of the presets as well:
    // one that cannot be read offers none of them, and says so.
    const auto illeggibile = [](const QString &file, const QString &cosa) {
        msgBox(u"Impossibile leggere %1: %2."_s.arg(QDir::toNativeSeparators(resolveIniPath(file)), cosa), Buttons::Ok,
               Icon::Warning);
    };
    const QString prezzi = u"i prezzi dei clienti restano protetti dalla password"_s;
    if (tarnoIlleggibile)
        illeggibile(pathTarnoIni(), prezzi);
    if (zeriradIlleggibile)
        illeggibile(pathZeriradIni(), prezzi + u" e i tipi di stampa facoltativi dei preset non sono offerti"_s);
    m_s.frameAltriPrezzi = !m_s.prezziNascosti;
    m_vociPL = vociTipoStampaPL(zerirad);

    m_riga = Riga::Nessuna;
    m_codiceRiga = Amount();
    azzeraPreset();
    {
        Query q(conn());
        if (!q.exec(u"SELECT * FROM KQ12_CliNorm WHERE 1 = 0"_s)) {
            msgBox(u"Errore nell'apertura della gestione CliNorm. ("_s + q.lastError() + u")"_s, Buttons::Ok,
                   Icon::Warning, u"Errore"_s);
            return false;
        }
    }
    m_s.lblOperazione.clear();
    pulisci();
    return true;
}

// ---------------------------------------------------------------- fields

void GestCliNorm::campoCambiato(int campo)
{
    if (campo == 0)
        nomeCliente();
    else if (campo == 14 || campo == 15)
        aggiornaStampe();
}

void GestCliNorm::nomeCliente()
{
    const QString codice = trimBlanks(m_s.campi[0]);
    if (codice.isEmpty()) {
        m_s.lbldescli.clear();
        return;
    }
    if (m_imp.noAna)
        return;
    // Read as a number, as the load reads it, so leading zeros do not
    // matter; text that is no number looks up customer 0, and a number with
    // decimals is nobody. A failed read shows no name.
    const Amount numero = NullInValuta(DbValue(codice));
    m_s.lbldescli = numero.fractionDigits4() != 0
        ? QString()
        : ragioneSocialeCliente(conn(), globals().CodiceDitta, QString::number(numero.wholePart())).value_or(QString());
}

void GestCliNorm::aggiornaStampe()
{
    const QStringList voci = vociStampa();
    const int i1 = voci.indexOf(m_s.campi[14]);
    const int i2 = voci.indexOf(m_s.campi[15]);
    if (i1 >= 0)
        m_s.cmbStampa1 = i1;
    if (i2 >= 0)
        m_s.cmbStampa2 = i2;
}

void GestCliNorm::invio(int campo)
{
    if (campo == 0)
        m_s.fuoco = 1;
}

void GestCliNorm::campoLasciato(int campo)
{
    if (campo == 0 && !trimBlanks(m_s.campi[0]).isEmpty())
        carica();
    else if (campiNumerici().contains(campo) && !m_s.campi[size_t(campo)].contains(u','))
        PuntoInVirgola(m_s.campi[size_t(campo)]); // "2.5" shows as "2,5"; "1.234,5" stays as typed
}

// ---------------------------------------------------------------- modes

void GestCliNorm::modo(int index)
{
    if (index != 0) {
        m_s.modifica = true;
        m_s.chkYard = false;
        m_s.chkCont = {};
        m_s.chkKit = m_s.chkNumComp = m_s.flartcli = m_s.chkfatcon = false;
        m_s.fuoco = 1;
    } else {
        m_s.modifica = false;
        m_s.cmbStampa1 = m_s.cmbStampa2 = -1;
        m_s.fuoco = 0;
    }
}

void GestCliNorm::pulisci()
{
    m_s.campi[0].clear();
    m_s.cmbLingua = {0, 0, 0};
    m_s.cmbPL = {0, 0, 0, 0, 0};
    m_s.chkYard = m_s.chkNofor = m_s.chkNoNumFT = false;
    m_s.chkCont = {};
    m_s.chkKit = m_s.chkNumComp = m_s.flartcli = m_s.chkfatcon = false;
    for (int n = 1; n < NumeroCampi; ++n)
        m_s.campi[size_t(n)].clear();
    m_s.lbldescli.clear();
    modo(0);
}

void GestCliNorm::azzeraPreset()
{
    for (auto &p : m_s.preset)
        p.fill(false);
    m_s.PL1F75 = false;
}

void GestCliNorm::leggiPreset(const Query &q)
{
    for (int k = 1; k <= 5; ++k) {
        m_s.preset[size_t(k - 1)].fill(false);
        for (const FlagPreset &f : flagPreset())
            m_s.preset[size_t(k - 1)][size_t(f.numero)] = flagSpuntato(valoreColonna(q, colonnaFlagPreset(k, f.numero)));
    }
    m_s.PL1F75 = flagSpuntato(valoreColonna(q, colonnaFlagPreset(1, 75)));
}

// ---------------------------------------------------------------- load

void GestCliNorm::carica()
{
    const QString testo = trimBlanks(m_s.campi[0]);
    if (testo.isEmpty())
        return;
    const Amount codice = NullInValuta(DbValue(testo));
    // The customer on screen is already loaded: leaving its (locked) code
    // field again keeps what the user has typed.
    if (m_s.modifica && m_riga != Riga::Nessuna && codice == m_codiceRiga)
        return;

    bool trovata = false;
    {
        Query q(conn());
        if (!q.exec(kSelectRiga, {codice})) {
            erroreDb(u"Errore nel caricamento dei parametri del cliente."_s, q.lastError());
            return;
        }
        trovata = q.next();
    }
    if (!trovata) {
        if (m_s.lblOperazione != u"Inserimento"
            && msgBox(u"Le impostazioni del cliente richiesto non sono ancora state caricate. Si desidera inserirle ora?"_s,
                      Buttons::YesNo, Icon::None) != Answer::Yes) {
            m_riga = Riga::Nessuna;
            azzeraPreset();
            modo(0);
            return;
        }
        // The row is keyed by the accounting package's customer number: one
        // that names no customer (codiceDelCliente) would be nobody's row.
        if (codiceDelCliente(testo) <= 0) {
            msgBox(u"Il codice cliente deve essere un numero intero maggiore di zero."_s, Buttons::Ok, Icon::Warning);
            m_riga = Riga::Nessuna;
            azzeraPreset();
            modo(0);
            return;
        }
        nuovoCliNorm(codice, testo);
        modo(1);
        return;
    }
    if (!copiaRiga(codice))
        return;
    m_s.lblOperazione = u"Modifica"_s;
}

bool GestCliNorm::copiaRiga(Amount codice)
{
    Query q(conn());
    if (!q.exec(kSelectRiga, {codice}) || !q.next()) {
        erroreDb(u"Errore nel caricamento dei parametri del cliente."_s, q.lastError());
        return false;
    }
    m_riga = Riga::Caricata;
    m_codiceRiga = codice;
    modo(1);

    for (const CampoCliNorm &c : campiCliNorm()) {
        const DbValue v = valoreColonna(q, c.colonna);
        QString &t = m_s.campi[size_t(c.campo)];
        switch (c.conversione) {
        case ConversioneCampo::PrezzoAggiuntivo: {
            const Amount a = NullInValuta(v);
            t = a > Amount() ? regional::numberText(a) : QString();
            break;
        }
        case ConversioneCampo::Numero:
            t = v.isNull() ? QString() : regional::numberText(NullInValuta(v));
            break;
        case ConversioneCampo::TestoGrezzo:
            t = testoComeSalvato(v);
            break;
        default:
            t = NullInTesto(v);
            break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The list position is the number the column holds: a Null or a
        // text that is no number reads 0 ("Italiano"), so a customer saved
        // untouched keeps a language instead of gaining "no entry".
        const Amount a = NullInValuta(valoreColonna(q, kColonneLingua[i]));
        const int64_t n = a.toInteger();
        m_s.cmbLingua[size_t(i)] = a == Amount(static_cast<long long>(n)) && n >= 0 && n <= 4 ? int(n) : -1;
    }
    for (int k = 1; k <= 5; ++k) {
        const int n = NullInIntero(valoreColonna(q, colonnaTipoPreset(k)));
        m_s.cmbPL[size_t(k - 1)] = n >= 0 && n < m_vociPL.size() ? n : -1;
    }
    m_s.chkYard = uguale(valoreColonna(q, u"KQ12_Yard"_s), "Y");
    m_s.chkNofor = uguale(valoreColonna(q, u"KQ12_NOFOR"_s), "N");
    m_s.chkNoNumFT = uguale(valoreColonna(q, u"KQ12_NONUMFT"_s), "N");
    const DbValue schema = valoreColonna(q, u"KQ12_ATTCONT"_s);
    for (int i = 0; i < 4; ++i)
        m_s.chkCont[size_t(i)] = uguale(schema, kSchemi[i]);
    m_s.chkKit = uguale(valoreColonna(q, u"KQ12_KIT"_s), "K");
    m_s.chkNumComp = uguale(valoreColonna(q, u"KQ12_NUMCOMP"_s), "C");
    m_s.flartcli = uguale(valoreColonna(q, u"KQ12_FLARTCLI"_s), "A");
    if (m_imp.dorvalin)
        m_s.chkfatcon = NullInIntero(valoreColonna(q, u"KQ12_FATCON"_s)) == 1;
    leggiPreset(q);
    aggiornaStampe();
    m_rigaCaricata.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        m_rigaCaricata.insert(q.columnName(i).toUpper(), q.value(i));
    m_statoCaricato = m_s;
    return true;
}

void GestCliNorm::nuovoCliNorm(Amount codice, const QString &testo)
{
    m_riga = Riga::Nuova;
    m_codiceRiga = codice;
    // Nothing of a customer shown before stays in the new one.
    for (int n = 1; n < NumeroCampi; ++n)
        m_s.campi[size_t(n)].clear();
    m_s.cmbPL = {0, 0, 0, 0, 0};
    m_s.campi[0] = testo;
    azzeraPreset();
    m_s.cmbLingua = {0, 0, 0};
    m_s.chkYard = m_s.chkNofor = m_s.chkNoNumFT = false;
    m_s.chkCont = {};
    m_s.chkKit = m_s.chkNumComp = m_s.flartcli = m_s.chkfatcon = false;
    m_s.campi[19] = u"prezzo standard"_s;
    // What the clerk leaves as these defaults is no typing of his (see registra()).
    m_statoCaricato = m_s;
}

bool GestCliNorm::rileggiRiga()
{
    Query q(conn());
    if (!q.exec(kSelectRiga, {m_codiceRiga}))
        return false;
    if (!q.next()) {
        m_riga = Riga::Nessuna;
        azzeraPreset();
        return true;
    }
    leggiPreset(q);
    return true;
}

// ---------------------------------------------------------------- command bar

bool GestCliNorm::componiValori(const Stato &s, RecordValues &valori, bool avvisa)
{
    valori.clear();
    auto metti = [&](const QString &c, const DbValue &v) { valori.append({c, v}); };
    for (const CampoCliNorm &c : campiCliNorm()) {
        const QString t = s.campi[size_t(c.campo)];
        DbValue v;
        switch (c.conversione) {
        case ConversioneCampo::PrezzoAggiuntivo:
        case ConversioneCampo::Numero: {
            const std::optional<Amount> a =
                trimBlanks(t).isEmpty() ? std::optional<Amount>(Amount()) : regional::readTypedAmount(t);
            if (!a) {
                if (avvisa) {
                    msgBox(campoNonNumerico(nomeCampo(c)), Buttons::Ok, Icon::Warning);
                    m_s.fuoco = c.campo;
                }
                return false;
            }
            v = *a;
            break;
        }
        case ConversioneCampo::TestoPulito: v = trimBlanks(t); break;
        case ConversioneCampo::FatturareA: v = trimBlanks(t).isEmpty() ? DbValue() : DbValue(t); break;
        default: v = t; break;
        }
        if (c.larghezza > 0 && v.isText() && v.text().size() > c.larghezza) {
            if (avvisa) {
                msgBox(u"Il campo \"%1\" può contenere al massimo %2 caratteri."_s.arg(nomeCampo(c)).arg(c.larghezza),
                       Buttons::Ok, Icon::Warning);
                m_s.fuoco = c.campo;
            }
            return false;
        }
        metti(c.colonna, v);
    }
    for (int i = 0; i < 3; ++i)
        metti(kColonneLingua[i], QString::number(s.cmbLingua[size_t(i)]));
    for (int k = 1; k <= 5; ++k)
        metti(colonnaTipoPreset(k), s.cmbPL[size_t(k - 1)]);
    metti(u"KQ12_Yard"_s, s.chkYard ? "Y" : "M");
    metti(u"KQ12_NOFOR"_s, s.chkNofor ? "N" : "");
    metti(u"KQ12_NONUMFT"_s, s.chkNoNumFT ? "N" : "");
    QString schema = u"N"_s;
    for (int i = 3; i >= 0; --i)
        if (s.chkCont[size_t(i)])
            schema = QLatin1String(kSchemi[i]);
    metti(u"KQ12_ATTCONT"_s, schema);
    metti(u"KQ12_KIT"_s, s.chkKit ? "K" : "");
    metti(u"KQ12_NUMCOMP"_s, s.chkNumComp ? "C" : "");
    metti(u"KQ12_FLARTCLI"_s, s.flartcli ? "A" : "");
    if (m_imp.dorvalin)
        metti(u"KQ12_FATCON"_s, s.chkfatcon ? 1 : 0);
    for (int k = 1; k <= 5; ++k)
        for (const FlagPreset &f : flagPreset())
            metti(colonnaFlagPreset(k, f.numero), s.preset[size_t(k - 1)][size_t(f.numero)]);
    metti(colonnaFlagPreset(1, 75), s.PL1F75);

    return true;
}

bool GestCliNorm::registra()
{
    for (int n : {0, 1}) {
        if (trimBlanks(m_s.campi[size_t(n)]).isEmpty()) {
            msgBox(u"Dati incompleti"_s);
            m_s.fuoco = n;
            return false;
        }
    }
    if (!m_s.modifica || m_riga == Riga::Nessuna
        || NullInValuta(DbValue(trimBlanks(m_s.campi[0]))) != m_codiceRiga) {
        msgBox(u"Nessun cliente caricato: non c'è niente da registrare."_s, Buttons::Ok, Icon::Information);
        return false;
    }

    RecordValues valori;
    if (!componiValori(m_s, valori))
        return false;
    // A loaded customer: a column is written only when the form's value is
    // not what the load read, so that another workstation's save in between
    // keeps its changes and the stations' counter its count. What the form
    // shows otherwise than stored (a Null language as "Italiano", a price
    // of -1 as empty) is written as shown, as before.
    QHash<QString, DbValue> comeMostrati;
    if (m_riga == Riga::Caricata) {
        valori = valoriCambiati(valori, m_rigaCaricata);
        RecordValues mostrati;
        if (componiValori(m_statoCaricato, mostrati, false))
            for (const auto &[colonna, valore] : mostrati)
                comeMostrati.insert(colonna.toUpper(), valore);
    }

    // A second row for the customer is refused by the unique index, even one
    // another workstation inserts meanwhile; the user is told once the
    // transaction has ended.
    bool duplicato = false;
    QString errore;
    QStringList cambiati;
    {
        const RecordWriter tabella(u"KQ12_CliNorm"_s);
        Transaction tx(conn());
        RecordResult r;
        if (m_riga == Riga::Nuova) {
            valori.prepend({u"KQ12_CodCli_KQ01"_s, m_codiceRiga});
            r = tabella.insert(tx, valori);
        } else if (valori.isEmpty()) {
            // Nothing changed: nothing to write, but the row must still be there.
            const std::optional<DbValue> n =
                tx.scalar(u"SELECT COUNT(*) FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {m_codiceRiga});
            r.ok = n.has_value();
            if (!n)
                r.error = tx.lastError();
            else if (NullInLong(*n) == 0)
                errore = u"i parametri del cliente sono stati eliminati da un'altra postazione"_s;
        } else if (const auto altrove =
                       cambiatiAltrove(tx, u"KQ12_CliNorm"_s, u"KQ12_CodCli_KQ01 = ?"_s, {m_codiceRiga}, valori,
                                       m_rigaCaricata, {}, comeMostrati);
                   !altrove) {
            r.error = tx.lastError();
        } else if (!altrove->isEmpty()) {
            cambiati = *altrove;
            r.ok = true;
        } else if (valori.isEmpty()) {
            r.ok = true; // all the clerk would write is what the other workstation stored meanwhile
        } else {
            r = tabella.update(tx, valori, u"KQ12_CodCli_KQ01 = ?"_s, {m_codiceRiga});
            if (r.ok && r.rowsAffected == 0)
                errore = u"i parametri del cliente sono stati eliminati da un'altra postazione"_s;
        }
        duplicato = r.duplicate;
        if (!r.ok)
            errore = r.error;
        if (!cambiati.isEmpty())
            tx.rollback();
        else if (errore.isEmpty() && !tx.commit())
            errore = tx.lastError();
    }
    // Another workstation changed what this clerk changed too: told, with
    // the form as typed; saved again, the form's values are written.
    if (!cambiati.isEmpty()) {
        msgBox(salvataggioSuCambiati(cambiati), Buttons::Ok, Icon::Warning);
        return false;
    }
    if (duplicato && m_riga == Riga::Nuova) {
        // Another workstation stored the customer since this one began it:
        // the form is laid over that row as over one loaded empty, so that
        // what the clerk typed is written, a field both filled in is named,
        // and the other's values stand where the form shows its defaults.
        m_riga = Riga::Caricata;
        m_rigaCaricata.clear();
        for (const auto &[colonna, valore] : valori)
            if (colonna.compare(u"KQ12_CodCli_KQ01"_s, Qt::CaseInsensitive) != 0)
                m_rigaCaricata.insert(colonna.toUpper(), DbValue());
        return registra();
    }
    if (duplicato)
        errore = u"i parametri del cliente sono già stati inseriti da un'altra postazione"_s;
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nel salvataggio dei parametri del cliente."_s, errore);
        return false;
    }
    m_riga = Riga::Caricata;
    m_s.lblOperazione.clear();
    pulisci();
    return true;
}

void GestCliNorm::annulla()
{
    if (m_riga == Riga::Caricata) {
        if (!rileggiRiga())
            azzeraPreset();
    } else {
        m_riga = Riga::Nessuna;
        azzeraPreset();
    }
    m_s.lblOperazione.clear();
    pulisci();
}

void GestCliNorm::elimina()
{
    const QString testo = trimBlanks(m_s.campi[0]);
    if (testo.isEmpty()) {
        pulisci();
        return;
    }
    // No keeps the customer on screen with whatever the user has typed.
    if (msgBox(u"Sei sicuro di voler eliminare questa voce ?"_s, Buttons::YesNo, Icon::None, u"Elimina"_s)
        != Answer::Yes)
        return;
    if (m_riga == Riga::Caricata && NullInValuta(DbValue(testo)) == m_codiceRiga) {
        // Checked again inside the deletion: another workstation's change
        // while the question was on screen is not deleted unseen; the piece
        // counter the stations advance is none.
        QString errore;
        QStringList cambiati;
        {
            Transaction tx(conn());
            const std::optional<QStringList> altrove = cambiatiDallaLettura(
                tx, u"KQ12_CliNorm"_s, u"KQ12_CodCli_KQ01 = ?"_s, {m_codiceRiga}, m_rigaCaricata,
                [](const QString &colonna) { return colonna.compare(u"KQ12_CONTA"_s, Qt::CaseInsensitive) == 0; },
                [](const QString &colonna) {
                    for (const CampoCliNorm &c : campiCliNorm())
                        if (c.colonna.compare(colonna, Qt::CaseInsensitive) == 0)
                            return nomeCampo(c);
                    return QString();
                });
            if (altrove)
                cambiati = *altrove;
            if (cambiati.isEmpty())
                tx.exec(u"DELETE FROM KQ12_CliNorm WHERE KQ12_CodCli_KQ01 = ?"_s, {m_codiceRiga});
            if (!cambiati.isEmpty())
                tx.rollback();
            else if (!tx.commit())
                errore = tx.lastError();
        }
        if (!cambiati.isEmpty()) {
            msgBox(u"L'altra postazione ha cambiato:\n"_s + cambiati.join(u'\n')
                       + u"\nI parametri del cliente non sono stati eliminati."_s,
                   Buttons::Ok, Icon::Warning);
            return;
        }
        if (!errore.isEmpty()) {
            erroreDb(u"Errore nell'eliminazione dei parametri del cliente."_s, errore);
            return;
        }
    }
    m_riga = Riga::Nessuna;
    azzeraPreset();
    m_s.lblOperazione.clear();
    pulisci();
}

void GestCliNorm::nuovo()
{
    m_s.lblOperazione = u"Inserimento"_s;
    pulisci();
}

void GestCliNorm::gestione()
{
    const QString titolo = u"Gestione Anagrafica Cliente"_s;
    // A customer of the accounting package: a whole number above 0.
    const int64_t codice = codiceDelCliente(m_s.campi[0]);
    if (codice <= 0) {
        msgBox(u"Attenzione, prima occorre indicare il cliente."_s, Buttons::Ok, Icon::Warning, titolo);
        return;
    }
    // The workstation's master-data program, as the main menu and the work
    // order start it; a missing one is said under the title.
    AvviaAnagrafiche({QString::number(codice)}, titolo);
}

// ---------------------------------------------------------------- prices

void GestCliNorm::prezzi()
{
    if (!m_s.prezziBloccati) {
        cambiaPassword(false);
        return;
    }
    QString errore;
    const std::optional<bool> impostata = passwordPrezziImpostata(conn(), &errore);
    if (!impostata) {
        erroreDb(u"Errore nella lettura della password."_s, errore);
        return;
    }
    if (!*impostata) {
        // Nothing unlocks a list without a password; the first one is set here.
        if (askYesNo(u"Non è ancora stata impostata una password per la gestione dei prezzi. Si desidera impostarla ora?"_s))
            cambiaPassword(true);
        return;
    }
    const std::optional<QString> entry =
        PromptService::current().input(u"Inserisci password"_s, {}, {}, true);
    if (!entry)
        return;
    switch (verificaPasswordPrezzi(*entry, conn(), &errore)) {
    case EsitoPasswordPrezzi::Valida: sblocca(); break;
    case EsitoPasswordPrezzi::Errore: erroreDb(u"Errore nella verifica della password."_s, errore); break;
    case EsitoPasswordPrezzi::Errata: break; // the list stays locked; another try is the next click
    case EsitoPasswordPrezzi::NonImpostata: break; // removed meanwhile: the next click offers to set one
    }
}

void GestCliNorm::cambiaPassword(bool prima)
{
    const std::optional<QString> nuova = PromptService::current().input(u"Inserisci password"_s, {}, {}, true);
    if (!nuova)
        return;
    if (nuova->isEmpty()) {
        msgBox(u"La password non può essere vuota."_s, Buttons::Ok, Icon::Warning);
        return;
    }
    if (!askYesNo(u"Sei proprio sicuro di voler modificare la password di gestione?"_s))
        return;
    QString errore;
    bool giaImpostata = false;
    if (!salvaPasswordPrezzi(*nuova, conn(), &errore, prima, &giaImpostata)) {
        if (giaImpostata)
            msgBox(u"Un'altra postazione ha impostato nel frattempo la password per la gestione dei prezzi: la "
                   "password non è stata modificata."_s,
                   Buttons::Ok, Icon::Warning);
        else
            erroreDb(u"Errore nella modifica della password."_s, errore);
        return;
    }
    if (prima)
        sblocca();
}

void GestCliNorm::sblocca()
{
    m_s.prezziBloccati = false;
    if (m_s.prezziNascosti) {
        m_s.prezziNascosti = false;
        m_s.frameAltriPrezzi = true;
    }
}

std::optional<GestCliNorm::ListinoLavorazioni> GestCliNorm::listinoLavorazioni() const
{
    if (trimBlanks(m_s.campi[0]).isEmpty())
        return std::nullopt;
    // The key from the read that found the file readable.
    ProfileFile::Parsed zerirad;
    if (!zeriradLeggibile(u"Listino Lavorazioni"_s, &zerirad))
        return std::nullopt;
    return ListinoLavorazioni{modoLaboratorio(zerirad) ? u"FrmGestLavoQ"_s : u"FrmGestLavo"_s, u"C"_s, m_s.campi[0],
                              u"Listino cliente "_s + m_s.lbldescli};
}

// ---------------------------------------------------------------- look-ups

void GestCliNorm::ricercaCliente()
{
    if (m_imp.noAna) {
        const RichiestaRicerca r = RichiestaRicerca::suTabella(
            u"Trova Cliente"_s, u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, u"Codice"_s}, {u"KQ12_NOME"_s, u"RagSoc"_s}});
        m_s.campi[0] = RicercheNorme::current().apri(r);
    } else {
        const int64_t codice = RicercheNorme::current().cercaCliFor(globals().CodiceDitta, u"C"_s);
        if (codice <= 0)
            return;
        m_s.campi[0] = QString::number(codice);
    }
    nomeCliente();
    m_s.fuoco = 0;
}

void GestCliNorm::trovaCliImp()
{
    const RichiestaRicerca r = RichiestaRicerca::suTabella(
        u"Trova Norma"_s, u"KQ12_CliNorm"_s, {{u"KQ12_CodCli_KQ01"_s, u"Codice"_s}, {u"KQ12_CodNorm_KQ11"_s, u"Norma"_s}});
    const QString scelto = trimBlanks(RicercheNorme::current().apri(r));
    if (scelto.isEmpty())
        return;
    m_s.campi[0] = scelto;
    nomeCliente();
    carica();
}

void GestCliNorm::cercaFatturareA()
{
    const int64_t codice = RicercheNorme::current().cercaCliFor(globals().CodiceDitta, u"C"_s);
    if (codice <= 0)
        return;
    m_s.campi[50] = QString::number(codice);
    m_s.fuoco = 50;
}

void GestCliNorm::cercaNorma(int campo, bool soloDelCliente)
{
    if (campo != 1 && campo != 39 && campo != 41 && campo != 43 && campo != 45)
        return;
    RichiestaRicerca r = ricercaNorme();
    if (soloDelCliente)
        soloNormeDelCliente(r, m_s.campi[0], conn());
    const QString scelto = RicercheNorme::current().apri(r);
    if (!trimBlanks(scelto).isEmpty())
        m_s.campi[size_t(campo)] = scelto;
}

void GestCliNorm::mostraNorme()
{
    m_s.frameNorme = true;
    m_s.fuoco = 39;
}

void GestCliNorm::chkContClick(int index)
{
    const int i = index >= 1 && index <= 3 ? index : 0;
    if (!m_s.chkCont[size_t(i)])
        return;
    for (int j = 0; j < 4; ++j)
        if (j != i)
            m_s.chkCont[size_t(j)] = false;
}

void GestCliNorm::stampaScelta(int lista, int index)
{
    const QStringList voci = vociStampa();
    if (index < 0 || index >= voci.size())
        return;
    if (lista == 1) {
        m_s.campi[14] = voci[index];
        m_s.cmbStampa1 = index;
    } else {
        m_s.campi[15] = voci[index];
        m_s.cmbStampa2 = index;
    }
}

void GestCliNorm::cercaLogo(int index)
{
    const int campo = index == 1 ? 48 : 5;
    const QString scelto = PromptService::current().openFile(
        u"Apri"_s, m_s.campi[size_t(campo)], u"Jpeg (*.jpg);;Bitmap (*.bmp);;Tutti i file (*.*)"_s);
    if (!scelto.isEmpty())
        m_s.campi[size_t(campo)] = scelto;
}

GestCliNorm::CartellaColore GestCliNorm::cartellaColore() const
{
    const Dialect d = Database::dialect(conn());
    CartellaColore c;
    // Colour-card codes right-aligned with zeros, so numeric codes sort by
    // value; a code of blanks is none, and the blanks around one kept
    // with them do not move it out of its place.
    // The sheets' customer is a number: the code is bound as one, and a
    // field that names no customer has no sheets (those under 0 are
    // nobody's), where a text such as "4711x" stopped the query on
    // PostgreSQL.
    const int64_t cliente = codiceDelCliente(m_s.campi[0]);
    c.sql = u"SELECT KQ13_CCOLORE AS CCOLORE, KQ13_CODART AS ARTICOLO, KQ13_DESCRIZIONE AS Descrizione "
            "FROM KQ13_ARTICOLI WHERE "_s
            + (cliente > 0 ? u"KQ13_CODCLI = ?"_s : u"1 = 0"_s)
            + u" AND KQ13_CCOLORE IS NOT NULL AND TRIM(KQ13_CCOLORE) <> '' ORDER BY "_s
            + d.right(u"'0000000000' || TRIM(KQ13_CCOLORE)"_s, 10);
    if (cliente > 0)
        c.params = {Amount(static_cast<long long>(cliente))};
    c.codiceCliente = m_s.campi[0];
    c.ragioneSociale = m_s.lbldescli;
    return c;
}

bool GestCliNorm::stampaDisponibile(const char *layout)
{
    return FormRegistry::instance().hasQueryJob(QLatin1String(layout));
}

void GestCliNorm::stampa()
{
    // The customers of the workplace's company.
    if (FormRegistry::instance().runQueryJob(QLatin1String(LayoutElencoClienti), queryElencoClienti(),
                                             {DbValue(int(globals().CodiceDitta))}))
        pulisci();
}

void GestCliNorm::stampaCartellaColore()
{
    const CartellaColore c = cartellaColore();
    FormRegistry::instance().runQueryJob(QLatin1String(LayoutCartellaColore), c.sql, c.params,
                                         {c.codiceCliente, c.ragioneSociale});
}

QString GestCliNorm::queryElencoClienti()
{
    // The name and address of the accounting package's customer of that code
    // in the company bound as the one value, through its own registry row:
    // a registry row numbered like the customer is another's, as is the
    // supplier of that number.
    return u"Select KQ12_CliNorm.*, CG16_RAGSOANAG as RagioneSociale, CG16_INDIRIZZO as Indirizzo, CG16_CAP as Cap, "
           "CG16_CITTA as Citta, CG16_ANAGGEN.* FROM KQ12_CliNorm LEFT JOIN CG44_CLIFOR ON "
           "CG44_CLIFOR.CG44_CLIFOR = KQ12_CliNorm.KQ12_CodCli_KQ01 AND CG44_CLIFOR.CG44_TIPOCF = 0 "
           "AND CG44_CLIFOR.CG44_DITTA_CG18 = ? LEFT JOIN CG16_ANAGGEN ON "
           "CG16_ANAGGEN.CG16_CODICE = CG44_CLIFOR.CG44_CODICE_CG16 order by KQ12_CodCLI_KQ01"_s;
}

} // namespace tz
