#include "gestnorme.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "norma.h"
#include "normacolonne.h"
#include "normericerche.h"
#include "normevalori.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"

#include <QDir>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The norm shown, addressed as its row stores its code.
const QString kSelectNorma = u"SELECT * FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s;
const QString kTabellaNorme = u"KQ11_NORME"_s;

bool vuoto(const QString &t)
{
    return trimBlanks(t).isEmpty();
}

// Check boxes of the editor: every Boolean column but the reserved flags.
bool haCasella(const ColonnaNorma &c)
{
    return c.tipo == TipoColonnaNorma::Flag && !c.didascalia.isEmpty();
}

// The counters the stations advance as they number pieces, also while the
// editor shows the norm.
bool contatoreDelleStazioni(const ColonnaNorma &c)
{
    return c.nome.compare(u"KQ11_conta"_s, Qt::CaseInsensitive) == 0
           || c.nome.compare(u"KQ11_conta2"_s, Qt::CaseInsensitive) == 0
           || c.nome.compare(u"KQ11_conta3"_s, Qt::CaseInsensitive) == 0;
}

QString nomeCampo(const ColonnaNorma &c)
{
    return c.didascalia.isEmpty() ? c.nome.mid(5) : c.didascalia;
}

// A column's name as the editor gives it to the clerk.
QString didascaliaNorma(const QString &colonna)
{
    const ColonnaNorma *c = colonnaNorma(colonna);
    QString nome = c ? nomeCampo(*c) : QString();
    while (nome.endsWith(u':'))
        nome.chop(1);
    return nome.trimmed();
}

} // namespace

GestNorme::GestNorme(const QString &connection)
    : m_conn(connection)
{
}

QString GestNorme::conn() const
{
    return connectionOrMain(m_conn);
}

void GestNorme::apri()
{
    // Each file read once. A zerirad.ini that cannot be read only hides its
    // frames (their fields keep what the norm holds); a tarno.ini that cannot
    // be read may be the one that locks the percentage increase: it stays
    // locked.
    const ProfileFile::Parsed zerirad = LeggiIniTutto(pathZeriradIni());
    bool tarnoIlleggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(u"tarno.ini"_s, &tarnoIlleggibile);
    m_imp.varie = zerirad.value(u"Norme"_s, u"Bagno1"_s) == u"s";
    m_imp.videoJet = zerirad.value(u"Norme"_s, u"VideoJet"_s) == u"s";
    m_imp.lunMinima = zerirad.value(u"Norme"_s, u"LunMinima"_s) == u"s";
    m_imp.varAlt = zerirad.value(u"Varie"_s, u"VarAlt"_s) == u"s";
    m_imp.maggiorazioneBloccata = tarnoIlleggibile || tarno.value(u"Varie"_s, u"Maggiorazione"_s) == u"S";
    if (tarnoIlleggibile)
        msgBox(u"Impossibile leggere %1: il campo \"%2\" resta bloccato."_s.arg(
                   QDir::toNativeSeparators(resolveIniPath(u"tarno.ini"_s)), didascaliaNorma(u"KQ11_maggiora"_s)),
               Buttons::Ok, Icon::Warning);
    annulla();
}

QString GestNorme::campo(int n) const
{
    return n >= 0 && n < NumeroCampi ? m_campi[size_t(n)] : QString();
}

void GestNorme::setCampo(int n, const QString &testo)
{
    if (n >= 0 && n < NumeroCampi)
        m_campi[size_t(n)] = testo;
}

bool GestNorme::casella(const QString &colonna) const
{
    return m_caselle.value(colonna.toLower(), false);
}

void GestNorme::setCasella(const QString &colonna, bool spuntata)
{
    m_caselle.insert(colonna.toLower(), spuntata);
}

void GestNorme::svuota()
{
    for (int n = 1; n < NumeroCampi; ++n)
        m_campi[size_t(n)].clear();
    m_caselle.clear();
    m_opzioni = {};
}

bool GestNorme::codiceAccettabile(const QString &codice)
{
    if (codice.size() <= 3)
        return true;
    msgBox(u"Il codice della norma può avere al massimo 3 caratteri."_s, Buttons::Ok, Icon::Warning);
    return false;
}

void GestNorme::mostraOpzioni(const QHash<QString, QString> &t)
{
    // Compared exactly, as the stations read these columns: a stored "v"
    // rounds nothing there, so it shows "nessuna" here too.
    auto eq = [&](const char *col, const char *v) { return t.value(QLatin1String(col)) == QLatin1String(v); };
    m_opzioni.OpArr = eq("KQ11_flag1", "C") ? 2 : eq("KQ11_flag1", "V") ? 1 : 0;
    m_opzioni.OpArrD = eq("KQ11_ArrD", "P") ? 2 : eq("KQ11_ArrD", "V") ? 1 : 0;
    m_opzioni.chkInv = eq("KQ11_flag2", "N");
    m_opzioni.chkNoPeso = eq("KQ11_flag3", "N");
}

GestNorme::Lettura GestNorme::carica(const QString &codice)
{
    // The row the stations grade by: stored as typed or with the blank an
    // importer leaves after the code.
    Query q(conn());
    if (!selezionaNorma(q, codice)) {
        erroreDb(u"Errore nella lettura della norma."_s, q.lastError());
        return Lettura::Errore;
    }
    if (!q.next())
        return Lettura::Assente;
    svuota();
    QHash<QString, QString> opzioni;
    for (const ColonnaNorma &c : colonneNorma()) {
        const DbValue v = valoreColonna(q, c.nome);
        if (c.numero == 1) {
            // Kept as stored: the save and the deletion address this row.
            m_codice = testoComeSalvato(v);
        } else if (haCasella(c)) {
            setCasella(c.nome, flagSpuntato(v));
        } else if (c.campo > 0) {
            if (v.isNull())
                m_campi[size_t(c.campo)].clear();
            else if (c.tipo == TipoColonnaNorma::Valuta)
                m_campi[size_t(c.campo)] = regional::numberText(NullInValuta(v));
            else
                m_campi[size_t(c.campo)] = testoComeSalvato(v);
        } else if (c.tipo == TipoColonnaNorma::Testo) {
            opzioni.insert(c.nome, NullInTesto(v));
        }
    }
    mostraOpzioni(opzioni);
    m_rigaCaricata.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        m_rigaCaricata.insert(q.columnName(i).toUpper(), q.value(i));
    m_campiCaricati = m_campi;
    m_caselleCaricate = m_caselle;
    m_opzioniCaricate = m_opzioni;
    m_mostrata = true;
    return Lettura::Trovata;
}

void GestNorme::mostra()
{
    const QString codice = trimBlanks(campo(0));
    if (!codice.isEmpty() && apriNorma(codice))
        m_fuoco = 1;
}

bool GestNorme::apriNorma(const QString &codice)
{
    if (!codiceAccettabile(trimBlanks(codice)))
        return false;
    switch (carica(codice)) {
    case Lettura::Errore: return false;
    case Lettura::Trovata: break;
    case Lettura::Assente:
        if (!askYesNo(u"La norma richiesta non esiste. Si desidera crearla?"_s) || !nuovaNorma(trimBlanks(codice)))
            return false;
        break;
    }
    m_campi[0] = codice;
    return true;
}

bool GestNorme::nuovaNorma(const QString &codice)
{
    {
        const RecordResult r = RecordWriter(kTabellaNorme).insert(conn(), {{u"KQ11_Codice_KQ12"_s, codice}});
        if (!r.ok) {
            // Another workstation has just created it: that norm is shown.
            if (r.duplicate)
                return carica(codice) == Lettura::Trovata;
            erroreDb(u"Errore nella creazione della norma."_s, r.error);
            return false;
        }
    }
    // The row holds the code alone; the defaults below are pending changes
    // that "Registra" stores and "Annulla" drops. Read back as stored, so
    // that what another workstation saves into it meanwhile is weighed by
    // the save as for any norm shown.
    if (carica(codice) != Lettura::Trovata)
        return false;
    m_opzioni.OpArr = 1;  // 10 cm
    m_opzioni.OpArrD = 1; // 10 cm
    for (int i = 1; i <= 13; ++i)
        setCasella(u"KQ11_CFLAG%1"_s.arg(i), i != 10);
    setCasella(u"KQ11_CFLAG14"_s, false);
    setCasella(u"KQ11_flag17"_s, true);
    m_campi[28] = u"1"_s;
    m_campi[27] = u"1"_s;
    m_mostrata = true;
    return true;
}

void GestNorme::cerca()
{
    // The code as the grid shows it: of a norm kept under both spellings,
    // the row picked, the importer's blank kept.
    const QString scelto = codiceDellaChiave(RicercheNorme::current().apri(ricercaNorme()));
    if (!scelto.isEmpty() && apriNorma(scelto))
        m_fuoco = 1;
}

void GestNorme::nuova()
{
    const std::optional<QString> codice = PromptService::current().input(u"Inserisci il nuovo codice desiderato"_s);
    if (codice && !vuoto(*codice) && apriNorma(trimBlanks(*codice)))
        m_fuoco = 1;
}

void GestNorme::duplica()
{
    if (!m_mostrata)
        return;
    const std::optional<QString> risposta = PromptService::current().input(u"Inserisci il nuovo codice"_s);
    if (!risposta || vuoto(*risposta))
        return;
    const QString codice = trimBlanks(*risposta);
    if (!codiceAccettabile(codice))
        return;

    // Columns 2 to 88 are copied from the stored source; the counters and
    // the columns after them stay empty in the copy. The unique index on the
    // code refuses a code in use, even one another workstation takes
    // meanwhile; the user is told once the transaction has ended.
    bool duplicato = false;
    QString errore;
    {
        Transaction tx(conn());
        auto copia = [&] {
            // The index tells a code from the code with a blank after it;
            // the readers do not, so either spelling in use refuses the copy.
            Query esistente(conn());
            if (!tx.lockTable(kTabellaNorme))
                return errore = tx.lastError(), false;
            if (!selezionaNorma(esistente, codice))
                return errore = esistente.lastError(), false;
            if (esistente.next())
                return duplicato = true, false;
            std::optional<Query> sorgente = tx.select(kSelectNorma, {m_codice});
            if (!sorgente)
                return errore = tx.lastError(), false;
            if (!sorgente->next())
                return errore = u"la norma %1 non esiste più"_s.arg(m_codice), false;
            RecordValues valori{{u"KQ11_Codice_KQ12"_s, codice}};
            for (const ColonnaNorma &c : colonneNorma())
                if (c.numero >= 2 && c.numero <= 88)
                    valori.append({c.nome, valoreColonna(*sorgente, c.nome)});
            const RecordResult r = RecordWriter(kTabellaNorme).insert(tx, valori);
            duplicato = r.duplicate;
            if (!r.ok)
                return errore = r.error, false;
            return true;
        };
        if (copia() && !tx.commit())
            errore = tx.lastError();
    }
    if (duplicato) {
        msgBox(u"Esiste già una norma con il codice desiderato"_s);
        return;
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nella duplicazione della norma."_s, errore);
        return;
    }
    if (apriNorma(codice))
        m_fuoco = 1;
}

void GestNorme::elimina()
{
    if (!m_mostrata) {
        annulla();
        return;
    }
    // No keeps the norm on screen with whatever the user has typed.
    if (!askYesNo(u"Sei sicuro di voler eliminare la norma corrente?"_s))
        return;
    // Checked again inside the deletion: another workstation's change while
    // the question was on screen is not deleted unseen.
    QString errore;
    QStringList cambiati;
    {
        Transaction tx(conn());
        const std::optional<QStringList> altrove = cambiatiDallaLettura(
            tx, kTabellaNorme, u"KQ11_Codice_KQ12 = ?"_s, {m_codice}, m_rigaCaricata,
            [](const QString &colonna) {
                const ColonnaNorma *c = colonnaNorma(colonna);
                return c && contatoreDelleStazioni(*c);
            },
            didascaliaNorma);
        if (altrove)
            cambiati = *altrove;
        if (cambiati.isEmpty())
            tx.exec(u"DELETE FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s, {m_codice});
        if (!cambiati.isEmpty())
            tx.rollback();
        else if (!tx.commit())
            errore = tx.lastError();
    }
    if (!cambiati.isEmpty()) {
        msgBox(u"L'altra postazione ha cambiato:\n"_s + cambiati.join(u'\n') + u"\nLa norma non è stata eliminata."_s,
               Buttons::Ok, Icon::Warning);
        return;
    }
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nell'eliminazione della norma."_s, errore);
        return;
    }
    annulla();
}

void GestNorme::annulla()
{
    svuota();
    m_campi[0].clear();
    m_codice.clear();
    m_mostrata = false;
    m_fuoco = 0;
}

bool GestNorme::componi(const std::array<QString, NumeroCampi> &campi, const QHash<QString, bool> &caselle,
                        const Opzioni &opz, RecordValues &valori, bool avvisa)
{
    // The blanks filled below are what is stored; a refused save leaves the
    // form exactly as the user left it.
    std::array<QString, NumeroCampi> f = campi;
    for (int n : {10, 11, 15, 14, 19, 20})
        if (vuoto(f[size_t(n)]))
            f[size_t(n)] = u"999"_s;
    for (int n : {16, 17})
        if (vuoto(f[size_t(n)]))
            f[size_t(n)] = u"0"_s;
    for (int i = 1; i <= 5; ++i)
        if (!vuoto(f[size_t(50 + i)]) && vuoto(f[size_t(55 + i)]))
            f[size_t(55 + i)] = u"0"_s;
    for (int n = 2; n <= 9; ++n)
        if (vuoto(f[size_t(n)]))
            f[size_t(n)] = u"0"_s;

    valori.clear();
    for (const ColonnaNorma &c : colonneNorma()) {
        if (haCasella(c)) {
            valori.append({c.nome, DbValue(caselle.value(c.nome.toLower(), false))});
            continue;
        }
        if (c.campo < 1)
            continue;
        // A counter left as shown keeps what the stations have brought it
        // to since; written back, the next pieces would repeat numbers.
        if (contatoreDelleStazioni(c) && campi[size_t(c.campo)] == m_campiCaricati[size_t(c.campo)])
            continue;
        const QString testo = f[size_t(c.campo)];
        if (vuoto(testo)) {
            valori.append({c.nome, DbValue()});
            continue;
        }
        if (c.tipo == TipoColonnaNorma::Valuta) {
            const std::optional<Amount> a = regional::readTypedAmount(testo);
            if (!a) {
                if (avvisa) {
                    msgBox(campoNonNumerico(nomeCampo(c)), Buttons::Ok, Icon::Warning);
                    m_fuoco = c.campo;
                }
                return false;
            }
            valori.append({c.nome, DbValue(*a)});
        } else {
            if (testo.size() > c.larghezza) {
                if (avvisa) {
                    msgBox(u"Il campo \"%1\" può contenere al massimo %2 caratteri."_s.arg(nomeCampo(c)).arg(c.larghezza),
                           Buttons::Ok, Icon::Warning);
                    m_fuoco = c.campo;
                }
                return false;
            }
            valori.append({c.nome, DbValue(testo)});
        }
    }
    const char *arrMetri[] = {"F", "V", "C"};
    const char *arrDifetti[] = {"F", "V", "P"};
    valori.append({u"KQ11_flag1"_s, DbValue(arrMetri[qBound(0, opz.OpArr, 2)])});
    valori.append({u"KQ11_ArrD"_s, DbValue(arrDifetti[qBound(0, opz.OpArrD, 2)])});
    valori.append({u"KQ11_flag2"_s, DbValue(opz.chkInv ? "N" : "I")});
    valori.append({u"KQ11_flag3"_s, DbValue(opz.chkNoPeso ? "N" : "P")});
    valori.append({u"KQ11_NoBonLin"_s, DbValue("F")});
    return true;
}

bool GestNorme::registra()
{
    if (!m_mostrata)
        return false;
    RecordValues valori;
    if (!componi(m_campi, m_caselle, m_opzioni, valori, true))
        return false;
    // What the save would write for the norm as the load showed it: a field
    // left alone, changed elsewhere meanwhile, keeps the other's value.
    QHash<QString, DbValue> comeMostrati;
    RecordValues mostrati;
    if (!m_rigaCaricata.isEmpty() && componi(m_campiCaricati, m_caselleCaricate, m_opzioniCaricate, mostrati, false))
        for (const auto &[colonna, valore] : mostrati)
            comeMostrati.insert(colonna.toUpper(), valore);
    // Only what differs from the row as loaded: another workstation's save
    // in between keeps what it changed.
    if (!m_rigaCaricata.isEmpty())
        valori = valoriCambiati(valori, m_rigaCaricata);

    QString errore;
    QStringList cambiati;
    {
        Transaction tx(conn());
        if (valori.isEmpty()) {
            // Nothing changed: nothing to write, but the norm must still be there.
            const std::optional<DbValue> n =
                tx.scalar(u"SELECT COUNT(*) FROM KQ11_NORME WHERE KQ11_Codice_KQ12 = ?"_s, {m_codice});
            if (!n)
                errore = tx.lastError();
            else if (NullInLong(*n) == 0)
                errore = u"la norma %1 non esiste più"_s.arg(m_codice);
        } else if (const auto altrove = cambiatiAltrove(tx, kTabellaNorme, u"KQ11_Codice_KQ12 = ?"_s, {m_codice},
                                                        valori, m_rigaCaricata, didascaliaNorma, comeMostrati);
                   !altrove) {
            errore = tx.lastError();
        } else if (!altrove->isEmpty()) {
            cambiati = *altrove;
        } else if (valori.isEmpty()) {
            // all the clerk would write is what the other workstation stored meanwhile
        } else {
            const RecordResult r =
                RecordWriter(kTabellaNorme).update(tx, valori, u"KQ11_Codice_KQ12 = ?"_s, {m_codice});
            if (!r.ok)
                errore = r.error;
            else if (r.rowsAffected == 0)
                errore = u"la norma %1 non esiste più"_s.arg(m_codice);
        }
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
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nel salvataggio della norma."_s, errore);
        return false;
    }
    annulla();
    return true;
}

// A choice dialog closed without a choice leaves its field as it was.

void GestNorme::cercaCarte(int campo)
{
    if (campo < 51 || campo > 55)
        return;
    if (const std::optional<int> n = RicercheNorme::current().scegliCarte())
        m_campi[size_t(campo)] = QString::number(*n);
}

void GestNorme::cercaStampante(int campo)
{
    if (campo < 56 || campo > 60)
        return;
    if (const std::optional<int> n = RicercheNorme::current().scegliStampante())
        m_campi[size_t(campo)] = QString::number(*n);
}

void GestNorme::cercaCriterioScelta()
{
    if (const std::optional<int> n = RicercheNorme::current().criteriScelta())
        m_campi[28] = QString::number(*n);
}

void GestNorme::cercaCriterioBonifico()
{
    if (const std::optional<int> n = RicercheNorme::current().criteriBonifico())
        m_campi[27] = QString::number(*n);
}

void GestNorme::cercaGruppoDifetti()
{
    const RichiestaRicerca r = RichiestaRicerca::suTabella(
        u"Trova Gruppo Difetti"_s, u"KQ32_GRPDif"_s, {{u"KQ32_Codice"_s, u"Codice"_s}, {u"KQ32_Descrizione"_s, u"Descrizione"_s}});
    const QString scelto = trimBlanks(RicercheNorme::current().apri(r));
    if (!scelto.isEmpty())
        m_campi[26] = scelto;
}

void GestNorme::cercaGruppoLavorazioni()
{
    const RichiestaRicerca r = RichiestaRicerca::suTabella(u"Seleziona gruppo lavorazioni"_s, u"KQ14_Lavorazioni"_s,
                                                           {{u"KQ14_GrpLav"_s, u"Gruppo"_s}}, {}, true);
    const QString scelto = trimBlanks(RicercheNorme::current().apri(r));
    if (!scelto.isEmpty())
        m_campi[31] = scelto;
}

} // namespace tz
