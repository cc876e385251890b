#include "schedaanagrafica.h"

#include "core/convert.h"
#include "core/settings.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/testodigitato.h"
#include "platform/regional.h"
#include "platform/report/format.h"
#include "platform/ui/prompt.h"

#include <algorithm>
#include <cmath>

namespace tz::masterdata {

using namespace Qt::StringLiterals;

namespace {

const QString kInserimento = u"Inserimento"_s;

void anaNonNumerico(const QString &etichetta)
{
    msgBox(u"Il campo \"%1\" deve contenere un numero."_s.arg(etichetta), Buttons::Ok, Icon::Warning);
}

std::optional<ColumnType> anaTipoColonna(const QString &tabella, const QString &colonna)
{
    if (const TableDef *t = SchemaRegistry::instance().table(tabella))
        for (const ColumnDef &c : t->columns)
            if (c.name.compare(colonna, Qt::CaseInsensitive) == 0)
                return c.type;
    return std::nullopt;
}

bool anaColonnaTesto(const QString &tabella, const QString &colonna)
{
    const std::optional<ColumnType> t = anaTipoColonna(tabella, colonna);
    return t && (*t == ColumnType::Text || *t == ColumnType::Memo);
}

// The number typed into a numeric data field (not blank) as its column
// keeps it: a whole number in an integer column, a figure of four decimals
// within its range in a money column, the text itself in a text column
// holding numbers. A text that is none, or more than the column holds, is
// refused with its message (nullopt): the engines would not agree on it,
// one storing 2,5 in a whole-number column or 1e20 in a figure that the
// other refuses.
std::optional<DbValue> anaValoreNumerico(const QString &tabella, const CampoScheda &c, const QString &testo)
{
    const std::optional<double> n = regional::readTypedNumber(testo);
    if (!n) {
        anaNonNumerico(c.etichetta);
        return std::nullopt;
    }
    switch (anaTipoColonna(tabella, c.colonna).value_or(ColumnType::Double)) {
    case ColumnType::Text:
    case ColumnType::Memo: return DbValue(testo.trimmed());
    case ColumnType::Integer:
    case ColumnType::Identity:
        if (std::trunc(*n) != *n || std::abs(*n) >= 9.2e18) {
            msgBox(u"Il campo \"%1\" deve contenere un numero intero."_s.arg(c.etichetta), Buttons::Ok, Icon::Warning);
            return std::nullopt;
        }
        return DbValue(static_cast<long long>(*n));
    case ColumnType::Money:
        if (const std::optional<Amount> a = regional::readTypedAmount(testo))
            return DbValue(*a);
        anaNonNumerico(c.etichetta);
        return std::nullopt;
    default: return DbValue(*n);
    }
}

// A first code that is a number (a customer of the accounting package) as
// the whole number it names; nullopt for a text that is no number, a
// fraction ("5,5") or more than the column holds, which would store an
// article under a customer that cannot exist.
std::optional<DbValue> anaCodiceNumerico(const QString &testo)
{
    const std::optional<Amount> a = regional::readTypedAmount(testo);
    if (!a || a->fractionDigits4() != 0)
        return std::nullopt;
    return DbValue(static_cast<long long>(a->wholePart()));
}

// The message refusing such a first code: a whole number is asked for when
// the text is a number of another kind.
void anaCodiceRifiutato(const QString &etichetta, const QString &testo)
{
    if (regional::readTypedNumber(testo))
        msgBox(u"Il campo \"%1\" deve contenere un numero intero."_s.arg(etichetta), Buttons::Ok, Icon::Warning);
    else
        anaNonNumerico(etichetta);
}

QString anaTesto(const DbValue &v)
{
    return NullInTesto(v);
}

// A code as its row stores it, blanks after it included: the key a save or
// a delete addresses that row by.
QString anaCodiceMemorizzato(const DbValue &v)
{
    return v.type() == DbValue::Type::Text ? v.text() : NullInTesto(v);
}

// A data field's value as the field shows it.
QString anaMostrato(const CampoScheda &c, const DbValue &v)
{
    if (c.formato.isEmpty() || anaTesto(v).isEmpty())
        return anaTesto(v);
    return rpt::formatValue(DbValue(NullInValuta(v)), c.formato);
}

QString anaScelta(const CampoScheda &c, const QString &valore) { return sceltaDiValore(c, valore); }

} // namespace

SchedaAnagrafica::SchedaAnagrafica(ProfiloScheda profilo, QString connessione)
    : m_p(std::move(profilo)), m_conn(std::move(connessione))
{
    m_zg = LeggiIni(pathZeriradIni(), u"Zerirad"_s, u"ZG"_s) == u"S";
    pulisci();
    m_inserimento = false;
}

bool SchedaAnagrafica::carica()
{
    pulisci();
    m_inserimento = false;
    // A form working inside one first code opens on the choice of it.
    if (m_p.sceltaPrimo)
        cambiaPrimo();
    Query q(m_conn);
    if (!q.exec(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(m_p.tabella))) {
        msgBox(m_p.erroreApertura + u"(%1)"_s.arg(q.lastError()), Buttons::Ok, Icon::Warning, u"Errore"_s);
        return false;
    }
    return true;
}

QString SchedaAnagrafica::voce() const
{
    return codiceDigitato(m_k1) + codiceDigitato(m_k2);
}

bool SchedaAnagrafica::modificato() const
{
    if (!m_mostrato)
        return false;
    for (int i = 0; i < valori.size() && i < m_letti.size(); ++i)
        if (valori[i] != m_letti[i])
            return true;
    return false;
}

bool SchedaAnagrafica::lasciaRecord()
{
    if (!modificato())
        return true;
    const Answer a = msgBox(u"Registrare le modifiche della voce %1 ?"_s.arg(voce()), Buttons::YesNoCancel,
                            Icon::Question, m_p.titolo);
    if (a == Answer::Yes)
        return registraRecord();
    if (a == Answer::No) {
        valori = m_letti;
        return true;
    }
    return false;
}

QString SchedaAnagrafica::cercato(const QString &codice) const
{
    // Kept as the box holds it, the blanks after it aside: a text column
    // compares without them, and "Z " is the group Z, not a second one.
    return m_p.taglia ? codice.trimmed() : codiceDigitato(codice);
}

QString SchedaAnagrafica::grafia(const QString &codice) const
{
    // codiceDellaChiave keeps the one blank after a code, the importer's.
    const QString c = cercato(codice);
    return codiceDellaChiave(codice) != codice.trimmed() ? c + u' ' : c;
}

bool SchedaAnagrafica::condizione(QString *where, Params *params, bool *valida) const
{
    return condizionePer(cercato(codice1), cercato(codice2), where, params, valida);
}

bool SchedaAnagrafica::condizionePer(const QString &c1, const QString &c2, QString *where, Params *params,
                                     bool *valida) const
{
    *valida = true;
    // A text code is the one typed or the one with the blank after it that
    // an importer leaves: the columns compare case-blind but not blind to
    // that blank, and its row is the same code.
    if (!m_p.colonnaChiave.isEmpty()) {
        *where = u"%1 IN (?, ?)"_s.arg(m_p.colonnaChiave);
        *params = {testoDigitato(c1 + c2), DbValue(c1 + c2 + u' ')};
        return true;
    }
    QStringList parti;
    params->clear();
    auto codice = [&](const QString &colonna, const QString &c) {
        if (anaColonnaTesto(m_p.tabella, colonna)) {
            parti << u"%1 IN (?, ?)"_s.arg(colonna);
            *params << testoDigitato(c) << DbValue(c + u' ');
        } else {
            parti << u"%1 = ?"_s.arg(colonna);
            *params << testoDigitato(c);
        }
    };
    if (!unSoloCodice()) {
        if (m_p.numerico1) {
            const std::optional<DbValue> n = anaCodiceNumerico(c1);
            if (!n) {
                *valida = false;
                return false;
            }
            parti << u"%1 = ?"_s.arg(m_p.colonna1);
            *params << *n;
        } else {
            codice(m_p.colonna1, c1);
        }
    }
    // An empty code (the group form looks one up) is the empty text, never
    // Null, which no row would equal.
    codice(m_p.colonna2, c2);
    *where = parti.join(u" AND "_s);
    return true;
}

bool SchedaAnagrafica::leggi()
{
    QString where;
    Params params;
    bool valida = true;
    if (!condizione(&where, &params, &valida))
        return false;
    // A code kept under both spellings is two records: the one of the
    // spelling the box holds (the blank after it kept, as the search or a
    // step hands it over), else the code without the blank; of rows of one
    // spelling under several owners, the lowest.
    const QString colonnaGrafia = m_p.colonnaChiave.isEmpty() ? m_p.colonna2 : m_p.colonnaChiave;
    const QString propria = m_p.colonnaChiave.isEmpty() ? grafia(codice2) : cercato(codice1) + grafia(codice2);
    const QString preferita = u"CASE WHEN %1 = ? THEN 0 ELSE 1 END, "_s.arg(colonnaGrafia);
    where += m_p.colonnaRiga.isEmpty()
                 ? u" ORDER BY %1%2"_s.arg(preferita, m_p.colonna2)
                 : u" ORDER BY %1%2 NULLS FIRST, %3"_s.arg(preferita, m_p.colonnaRiga, m_p.colonna2);
    params << testoDigitato(propria);
    Query q(m_conn);
    if (!q.exec(u"SELECT * FROM %1 WHERE %2"_s.arg(m_p.tabella, where), params)) {
        erroreDb(u"Lettura di %1 non riuscita."_s.arg(m_p.tabella), q.lastError());
        return false;
    }
    if (!q.next()) {
        mostraVuoto();
        return true;
    }
    m_letti.clear();
    for (const CampoScheda &c : m_p.campi)
        m_letti << anaScelta(c, anaMostrato(c, q.value(c.colonna)));
    valori = m_letti;
    m_k1 = unSoloCodice() ? QString() : anaCodiceMemorizzato(q.value(m_p.colonna1));
    m_k2 = anaCodiceMemorizzato(q.value(m_p.colonna2));
    m_kRiga = m_p.colonnaRiga.isEmpty() ? DbValue() : q.value(m_p.colonnaRiga);
    m_mostrato = true;
    m_nuova = false;
    m_cartellaProposta.clear();
    return true;
}

void SchedaAnagrafica::mostraNuova(const QString &c1, const QString &c2)
{
    const QList<std::pair<QString, DbValue>> extra = m_p.nuovaRiga ? m_p.nuovaRiga(c1, c2)
                                                                   : QList<std::pair<QString, DbValue>>{};
    m_letti.clear();
    for (const CampoScheda &c : m_p.campi) {
        QString v;
        for (const auto &[col, x] : extra)
            if (col.compare(c.colonna, Qt::CaseInsensitive) == 0)
                v = anaTesto(x);
        m_letti << anaScelta(c, v);
    }
    valori = m_letti;
    m_k1 = unSoloCodice() ? QString() : c1;
    m_k2 = c2;
    m_kRiga = DbValue();
    m_mostrato = true;
    m_nuova = true;
}

void SchedaAnagrafica::mostraVuoto()
{
    m_cartellaProposta.clear();
    m_mostrato = false;
    m_nuova = false;
    m_letti.clear();
    valori.clear();
    for (const CampoScheda &c : m_p.campi)
        valori << anaScelta(c, QString());
    m_k1.clear();
    m_k2.clear();
    m_kRiga = DbValue();
}

bool SchedaAnagrafica::codiciCompleti() const
{
    const QString c1 = cercato(codice1);
    const QString c2 = cercato(codice2);
    return !m_sceltaPrimo && (unSoloCodice() || !c1.isEmpty()) && !(m_p.taglia && c2.size() < m_p.minimo2);
}

bool SchedaAnagrafica::cerca()
{
    if (!codiciCompleti())
        return false;
    // The record looked up takes the place of the one shown, whose typing
    // is not dropped unasked; a save that clears the form leaves the codes
    // typed to be looked up all the same.
    {
        const QString k1 = codice1, k2 = codice2;
        if (!lasciaRecord())
            return false;
        codice1 = k1;
        codice2 = k2;
    }
    const QString c1 = cercato(codice1);
    const QString c2 = cercato(codice2);
    m_codiceAperto = false;
    QString where;
    Params params;
    bool valida = true;
    if (!condizione(&where, &params, &valida)) {
        anaCodiceRifiutato(m_p.etichetta1, c1);
        m_focus = FocusCodice1;
        return false;
    }
    if (!leggi())
        return false;
    if (!m_mostrato) {
        const bool senzaDomanda = !m_p.chiediSempre && m_inserimento;
        if (!senzaDomanda && !askYesNo(m_p.domandaMancante)) {
            mostraVuoto();
            m_modo = Modo::Ricerca;
            m_focus = focusCodice();
            return true;
        }
        if (m_p.nuovaARegistra) {
            mostraNuova(c1, c2);
            m_modo = Modo::Modifica;
            if (!m_p.campi.isEmpty())
                m_focus = 2;
            return true;
        }
        // The new row holds its codes (and what the table adds) at once.
        QStringList colonne;
        Params valoriNuovi;
        if (!unSoloCodice()) {
            colonne << m_p.colonna1;
            valoriNuovi << (m_p.numerico1 ? *anaCodiceNumerico(c1) : DbValue(c1));
        }
        colonne << m_p.colonna2;
        valoriNuovi << testoDigitato(c2);
        if (!m_p.colonnaChiave.isEmpty()) {
            colonne << m_p.colonnaChiave;
            valoriNuovi << testoDigitato(c1 + c2);
        }
        if (m_p.nuovaRiga)
            for (const auto &[col, v] : m_p.nuovaRiga(c1, c2)) {
                colonne << col;
                valoriNuovi << v;
            }
        // Another workstation may have added the same code while the
        // question was on screen: looked for again under the table's lock,
        // its row is then the one shown, and the code is not stored twice.
        Transaction tx(m_conn);
        bool presente = false;
        bool scritto = tx.lockTable(m_p.tabella);
        if (scritto) {
            const std::optional<DbValue> n =
                tx.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(m_p.tabella, where), params);
            scritto = n.has_value();
            presente = scritto && NullInValuta(*n) > Amount();
        }
        const QString segnaposto = QStringList(QList<QString>(colonne.size(), u"?"_s)).join(u", "_s);
        if (scritto && !presente)
            scritto = tx.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(m_p.tabella, colonne.join(u", "_s), segnaposto),
                              valoriNuovi);
        if (!(scritto || tx.failedOnDuplicate()) || !tx.commit()) {
            const QString errore = tx.lastError();
            tx.rollback();
            erroreDb(u"Inserimento in %1 non riuscito."_s.arg(m_p.tabella), errore);
            return false;
        }
        if (!leggi())
            return false;
        if (!m_mostrato)
            return false;
    }
    m_modo = Modo::Modifica;
    if (!m_p.campi.isEmpty())
        m_focus = 2;
    return true;
}

bool SchedaAnagrafica::registra()
{
    const bool ok = registraRecord();
    // The work-order form takes the code back even when nothing was shown.
    if (ok && provenienza == u"DISPO")
        m_chiudere = true;
    return ok;
}

bool SchedaAnagrafica::registraRecord()
{
    if (!m_mostrato) {
        if (m_p.puliziaDopoRegistra)
            pulisci();
        if (m_p.registraAzzeraInserimento)
            m_inserimento = false;
        return true;
    }
    // Every check before the transaction: nothing is asked while it is open.
    if (m_p.descrizioniRichieste > 0) {
        bool qualcuna = false;
        for (int i = 0; i < m_p.descrizioniRichieste && i < valori.size(); ++i)
            qualcuna = qualcuna || !valori[i].trimmed().isEmpty();
        if (!qualcuna) {
            msgBox(
                u"Il difetto %1 non ha nessuna descrizione: inserirne almeno una prima di registrare."_s.arg(voce()),
                Buttons::Ok, Icon::Warning);
            m_focus = 2;
            return false;
        }
    }
    Params params;
    if (!valoriDaScrivere(&params))
        return false;
    // What follows a record written, new or changed.
    auto registrata = [&] {
        if (m_p.registraAzzeraInserimento)
            m_inserimento = false;
        if (m_p.puliziaDopoRegistra) {
            pulisci();
            return true;
        }
        // The record shown again as stored: a number in its field's format.
        for (int i = 0; i < m_p.campi.size() && i < valori.size(); ++i)
            if (!m_p.campi[i].formato.isEmpty())
                if (const std::optional<double> n = regional::readTypedNumber(valori[i]))
                    valori[i] = anaMostrato(m_p.campi[i], DbValue(*n));
        m_letti = valori;
        m_cartellaProposta.clear();
        return true;
    };
    if (m_nuova)
        return inserisciNuova(params) && registrata();
    // Only the fields changed since the look-up: one left as shown keeps
    // what is stored, also what another workplace wrote meanwhile (the
    // laboratory sets an article's colour folder), a Null stays Null and a
    // number keeps the decimals its field does not show. A drop-down stores
    // the letter of the item it shows, which for a value it does not know
    // is not what was read.
    QList<int> daScrivere;
    for (int i = 0; i < m_p.campi.size(); ++i)
        if (valori.value(i) != m_letti.value(i) || !m_p.campi[i].scelte.isEmpty())
            daScrivere << i;
    QString where;
    Params chiave;
    condizioneMostrata(&where, &chiave);
    if (!m_p.campi.isEmpty()) {
        QStringList colonne;
        for (const CampoScheda &c : m_p.campi)
            colonne << c.colonna;
        Transaction tx(m_conn);
        bool sparito = false;
        QStringList set;
        Params cambiati;
        // A field this save writes that another workstation stored otherwise
        // since the look-up: its label and what it holds now.
        QStringList conflitti;
        QList<std::pair<int, QString>> ora;
        // The row as stored now, held until the save ends.
        if (std::optional<Query> q = tx.selectForUpdate(
                u"SELECT %1 FROM %2 WHERE %3"_s.arg(colonne.join(u", "_s), m_p.tabella, where), chiave)) {
            if (!q->next()) {
                sparito = true;
            } else {
                for (int i : daScrivere) {
                    const CampoScheda &c = m_p.campi[i];
                    const QString adesso = anaScelta(c, anaMostrato(c, q->value(i)));
                    if (adesso != m_letti.value(i)) {
                        // Not changed here (a drop-down), or changed there
                        // alike: the stored value stands.
                        if (valori.value(i) == m_letti.value(i) || adesso == valori.value(i))
                            continue;
                        conflitti << u"%1: %2"_s.arg(c.etichetta, adesso);
                        ora.append({i, adesso});
                        continue;
                    }
                    set << u"%1 = ?"_s.arg(c.colonna);
                    cambiati << params.value(i);
                }
            }
        }
        if (sparito) {
            // Deleted elsewhere since it was looked up: nothing was written,
            // and the typing is not to go with it.
            tx.rollback();
            if (!askYesNo(u"La voce %1 è stata eliminata da un'altra postazione dopo essere stata richiamata. "
                          "Registrarla di nuovo con i dati a schermo?"_s.arg(voce())))
                return false;
            return inserisciNuova(params) && registrata();
        }
        if (!conflitti.isEmpty()) {
            // Saved elsewhere since the look-up: nothing was written. Told
            // what stands now, the user keeps the typing or writes it over
            // what the other workstation stored, checked again as it writes.
            tx.rollback();
            if (!askYesNo(u"La voce %1 è stata modificata da un'altra postazione dopo essere stata richiamata "
                          "(%2). Registrare comunque i dati a schermo?"_s.arg(voce(), conflitti.join(u"; "_s))))
                return false;
            for (const auto &[i, adesso] : ora)
                m_letti[i] = adesso;
            return registraRecord();
        }
        // The colour folder proposed was the customer's next number when it
        // was offered: another article saved with it since keeps it.
        if (!set.isEmpty() && tx.ok()) {
            const std::optional<QString> presa = cartellaPresa(tx);
            if (presa && !presa->isEmpty()) {
                tx.rollback();
                msgBox(u"La cartella colore %1 è stata data all'articolo %2 da un'altra postazione mentre la si "
                       "proponeva: nulla è stato registrato. Svuotare il campo e rientrarvi per un nuovo numero."_s.arg(
                           m_cartellaProposta, *presa),
                       Buttons::Ok, Icon::Warning);
                return false;
            }
            if (!presa)
                tx.fail(u"lettura delle cartelle colore non riuscita"_s);
        }
        if (!set.isEmpty())
            tx.exec(u"UPDATE %1 SET %2 WHERE %3"_s.arg(m_p.tabella, set.join(u", "_s), where), cambiati + chiave);
        if (!tx.commit()) {
            const QString errore = tx.lastError();
            tx.rollback();
            erroreDb(u"Registrazione in %1 non riuscita."_s.arg(m_p.tabella), errore);
            return false;
        }
    }
    return registrata();
}

void SchedaAnagrafica::condizioneMostrata(QString *where, Params *params) const
{
    where->clear();
    params->clear();
    if (!unSoloCodice()) {
        *where = u"%1 = ? AND "_s.arg(m_p.colonna1);
        *params << (m_p.numerico1 ? DbValue(regional::readTypedNumber(m_k1).value_or(0)) : DbValue(m_k1));
    }
    *where += u"%1 = ?"_s.arg(m_p.colonna2);
    *params << DbValue(m_k2);
    if (!m_p.colonnaRiga.isEmpty()) {
        if (m_kRiga.isNull()) {
            *where += u" AND %1 IS NULL"_s.arg(m_p.colonnaRiga);
        } else {
            *where += u" AND %1 = ?"_s.arg(m_p.colonnaRiga);
            *params << m_kRiga;
        }
    }
}

std::optional<QStringList> SchedaAnagrafica::cambiatiAltrove(Transaction &tx) const
{
    if (m_p.campi.isEmpty())
        return QStringList();
    QString where;
    Params chiave;
    condizioneMostrata(&where, &chiave);
    QStringList colonne;
    for (const CampoScheda &c : m_p.campi)
        colonne << c.colonna;
    std::optional<Query> q =
        tx.selectForUpdate(u"SELECT %1 FROM %2 WHERE %3"_s.arg(colonne.join(u", "_s), m_p.tabella, where), chiave);
    if (!q)
        return std::nullopt;
    QStringList cambiati;
    if (q->next())
        for (int i = 0; i < m_p.campi.size(); ++i) {
            const CampoScheda &c = m_p.campi[i];
            const QString adesso = anaScelta(c, anaMostrato(c, q->value(i)));
            if (adesso != m_letti.value(i))
                cambiati << u"%1: %2"_s.arg(c.etichetta, adesso);
        }
    return cambiati;
}

bool SchedaAnagrafica::valoriDaScrivere(Params *params)
{
    params->clear();
    for (int i = 0; i < m_p.campi.size(); ++i) {
        const CampoScheda &c = m_p.campi[i];
        const QString v = i < valori.size() ? valori[i] : QString();
        if (c.numerico) {
            if (v.trimmed().isEmpty()) {
                *params << DbValue();
                continue;
            }
            const std::optional<DbValue> n = anaValoreNumerico(m_p.tabella, c, v);
            if (!n) {
                m_focus = 2 + i;
                return false;
            }
            *params << *n;
        } else if (!c.scelte.isEmpty()) {
            *params << DbValue(letteraDiScelta(c, v));
        } else {
            // A text stored wider than the box takes was shown whole: what
            // the clerk leaves of it is kept, never cut to the box.
            int w = larghezzaCampo(m_p.tabella, c);
            if (w > 0 && m_mostrato && !m_nuova && i < m_letti.size())
                w = std::max(w, int(m_letti[i].size()));
            *params << DbValue(w > 0 ? v.left(w) : v);
        }
    }
    return true;
}

bool SchedaAnagrafica::inserisciNuova(const Params &campi)
{
    // The codes, the key, what a new row gets and the values typed.
    QStringList colonne;
    Params valoriNuovi;
    if (!unSoloCodice()) {
        colonne << m_p.colonna1;
        valoriNuovi << (m_p.numerico1 ? DbValue(regional::readTypedNumber(m_k1).value_or(0)) : DbValue(m_k1));
    }
    colonne << m_p.colonna2;
    valoriNuovi << DbValue(m_k2);
    if (!m_p.colonnaChiave.isEmpty()) {
        colonne << m_p.colonnaChiave;
        valoriNuovi << DbValue(m_k1 + m_k2);
    }
    auto dato = [this](const QString &col) {
        for (const CampoScheda &c : m_p.campi)
            if (c.colonna.compare(col, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Stored again after a delete elsewhere, a record keeps the owner it had.
    const bool propria = !m_p.colonnaRiga.isEmpty() && !m_kRiga.isNull();
    if (propria) {
        colonne << m_p.colonnaRiga;
        valoriNuovi << m_kRiga;
    }
    if (m_p.nuovaRiga)
        for (const auto &[col, v] : m_p.nuovaRiga(m_k1, m_k2))
            if (!dato(col) && !(propria && col.compare(m_p.colonnaRiga, Qt::CaseInsensitive) == 0)) {
                colonne << col;
                valoriNuovi << v;
            }
    for (int i = 0; i < m_p.campi.size(); ++i) {
        colonne << m_p.campi[i].colonna;
        valoriNuovi << campi.value(i);
    }
    // The look-up found no row before the question; another workstation may
    // have stored the code since.
    QString errore;
    const EsitoInserimento esito = inserisciSeAssente(m_k1, m_k2, colonne, valoriNuovi, &errore);
    if (esito != EsitoInserimento::Inserita) {
        if (esito == EsitoInserimento::Presente)
            msgBox(u"Il codice %1 è stato inserito da un'altra postazione mentre lo si compilava: nulla è stato "
                   "registrato. Annullare e ricercarlo per modificarlo."_s.arg(voce()),
                   Buttons::Ok, Icon::Warning);
        else
            erroreDb(u"Inserimento in %1 non riuscito."_s.arg(m_p.tabella), errore);
        return false;
    }
    m_nuova = false;
    return true;
}

SchedaAnagrafica::EsitoInserimento SchedaAnagrafica::inserisciSeAssente(const QString &c1, const QString &c2,
                                                                        const QStringList &colonne,
                                                                        const Params &valori, QString *errore)
{
    QString where;
    Params chiave;
    bool valida = true;
    condizionePer(c1, c2, &where, &chiave, &valida);
    Transaction tx(m_conn);
    bool ok = tx.lockTable(m_p.tabella);
    bool presente = false;
    if (ok) {
        const std::optional<DbValue> n =
            tx.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(m_p.tabella, where), chiave);
        ok = n.has_value();
        presente = ok && NullInValuta(*n) > Amount();
    }
    const QString segnaposto = QStringList(QList<QString>(colonne.size(), u"?"_s)).join(u", "_s);
    if (ok && !presente)
        ok = tx.exec(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(m_p.tabella, colonne.join(u", "_s), segnaposto),
                     valori)
             && tx.commit();
    if (ok && !presente)
        return EsitoInserimento::Inserita;
    *errore = tx.lastError();
    tx.rollback();
    return presente || tx.failedOnDuplicate() ? EsitoInserimento::Presente : EsitoInserimento::Errore;
}

void SchedaAnagrafica::annulla()
{
    m_inserimento = false;
    pulisci();
}

void SchedaAnagrafica::nuovo()
{
    // A fresh form takes the place of the record shown.
    if (!lasciaRecord())
        return;
    if (m_p.domandaNuovo.isEmpty()) {
        m_inserimento = true;
        pulisci();
        return;
    }
    // The code asked, cut to what the code box takes, and looked up as it
    // stands: an empty answer, Cancel's too, is a code like any other, as
    // Enter in the empty code box looks it up.
    const QString risposta = PromptService::current().input(m_p.domandaNuovo).value_or(QString());
    pulisci();
    codice2 = m_p.larghezza2 > 0 ? risposta.left(m_p.larghezza2) : risposta;
    cerca();
}

void SchedaAnagrafica::cambiaPrimo()
{
    m_sceltaPrimo = true;
    m_codiceAperto = false;
    codice1.clear();
    m_focus = FocusCodice1;
}

bool SchedaAnagrafica::accettaPrimo()
{
    if (codice1.trimmed().isEmpty())
        return false;
    codice1 = codice1.trimmed();
    m_focus = FocusCodice2;
    if (!m_sceltaPrimo && m_modo == Modo::Modifica) {
        // A group typed while a defect is edited: the code box opens for
        // the next look-up, and the defect stays editable meanwhile.
        m_codiceAperto = true;
        return true;
    }
    m_sceltaPrimo = false;
    // The defect shown stays on screen, locked; the code box opens.
    m_modo = Modo::Ricerca;
    return true;
}

QString SchedaAnagrafica::nota(int k) const
{
    if (k < 0 || k >= m_p.campi.size())
        return {};
    const CampoScheda &c = m_p.campi[k];
    return m_zg && !c.notaZG.isEmpty() ? c.notaZG : c.nota;
}

void SchedaAnagrafica::pulisci()
{
    // A form working inside one first code keeps it.
    if (!m_p.sceltaPrimo)
        codice1.clear();
    codice2.clear();
    mostraVuoto();
    m_modo = Modo::Ricerca;
    m_codiceAperto = false;
    m_focus = focusCodice();
}

int SchedaAnagrafica::focusCodice() const
{
    return unSoloCodice() || (m_p.sceltaPrimo && !m_sceltaPrimo) ? FocusCodice2 : FocusCodice1;
}

void SchedaAnagrafica::passo(int verso)
{
    if (!m_p.passi)
        return;
    const QString c1 = codice1.trimmed();
    const QString c2 = codice2.trimmed();
    if ((!unSoloCodice() && c1.isEmpty()) || c2.isEmpty())
        return;
    // The rows of the first code, walked by the second (or by the full key).
    QString filtro;
    Params params;
    if (!unSoloCodice()) {
        filtro = u"%1 = ? AND "_s.arg(m_p.colonna1);
        if (m_p.numerico1) {
            const std::optional<DbValue> n = anaCodiceNumerico(c1);
            if (!n) {
                anaCodiceRifiutato(m_p.etichetta1, c1);
                return;
            }
            params << *n;
        } else {
            params << DbValue(c1);
        }
    }
    const bool perChiave = !m_p.colonnaChiave.isEmpty();
    const bool senzaCase = perChiave || m_p.passiSenzaMaiuscole;
    const QString ordine = perChiave ? u"UPPER(%1)"_s.arg(m_p.colonnaChiave) : m_p.colonna2;
    const QString cercato = perChiave ? (c1 + c2).toUpper() : c2;
    const QString colCmp = perChiave ? ordine : (senzaCase ? u"UPPER(%1)"_s.arg(m_p.colonna2) : m_p.colonna2);
    const QString valCmp = senzaCase ? cercato.toUpper() : cercato;
    // The code shown must be among the rows, compared as the walk compares;
    // the walk goes on from that row's code as stored, a blank after it
    // included, which sorts after the code without.
    QString memorizzato;
    {
        const bool conBlanco = anaColonnaTesto(m_p.tabella, perChiave ? m_p.colonnaChiave : m_p.colonna2);
        Query q(m_conn);
        if (!q.exec(u"SELECT %1 FROM %2 WHERE %3%4 %5"_s.arg(perChiave ? m_p.colonnaChiave : m_p.colonna2,
                                                              m_p.tabella, filtro, colCmp,
                                                              conBlanco ? u"IN (?, ?)"_s : u"= ?"_s),
                    params + (conBlanco ? Params{DbValue(valCmp), DbValue(valCmp + u' ')} : Params{DbValue(valCmp)}))) {
            erroreDb(u"Lettura di %1 non riuscita."_s.arg(m_p.tabella), q.lastError());
            return;
        }
        // Of a code kept under both spellings, the walk goes on from the
        // record shown (or the spelling the box holds).
        const QString propria =
            m_mostrato ? (perChiave ? m_k1 + m_k2 : m_k2) : (perChiave ? c1 + grafia(codice2) : grafia(codice2));
        bool presente = false;
        while (q.next()) {
            const QString v = anaTesto(q.value(0));
            if (senzaCase ? v.toUpper() == valCmp : v == valCmp) {
                const QString s = anaCodiceMemorizzato(q.value(0));
                if (!presente || s.compare(propria, senzaCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
                    memorizzato = s;
                presente = true;
            }
        }
        if (!presente)
            return;
    }
    // Past the last (or before the first) code the record shown is read again.
    QString dopo = codice2;
    {
        Query q(m_conn);
        const QString sql = u"SELECT %1 FROM %2 WHERE %3%4 %5 ? ORDER BY %4 %6 LIMIT 1"_s.arg(
            m_p.colonna2, m_p.tabella, filtro, ordine, verso < 0 ? u"<"_s : u">"_s, verso < 0 ? u"DESC"_s : u"ASC"_s);
        if (!q.exec(sql, params + Params{DbValue(senzaCase ? memorizzato.toUpper() : memorizzato)})) {
            erroreDb(u"Lettura di %1 non riuscita."_s.arg(m_p.tabella), q.lastError());
            return;
        }
        // As stored: of a code kept under both spellings the next record
        // may be the other spelling's, found by its blank.
        if (q.next())
            dopo = codiceDellaChiave(anaCodiceMemorizzato(q.value(0)));
    }
    // Asked before the code moves: staying keeps the code of the record shown.
    const QString primo = codice1;
    if (!lasciaRecord())
        return;
    codice1 = primo;
    codice2 = dopo;
    cerca();
}

bool SchedaAnagrafica::daCapo()
{
    if (!lasciaRecord())
        return false;
    annulla();
    return true;
}

bool SchedaAnagrafica::primaDellaRicerca()
{
    return !m_p.ricercaDaCapo || m_sceltaPrimo || daCapo();
}

bool SchedaAnagrafica::primaDellaRicercaPrimo()
{
    return m_p.ricercaPrimoTitolo.isEmpty() || m_sceltaPrimo || daCapo();
}

void SchedaAnagrafica::duplicaRecord()
{
    if (!m_p.duplica || !m_mostrato)
        return;
    const QStringList copia = valori;
    const std::optional<QString> risposta = PromptService::current().input(u"Inserisci nuovo codice"_s);
    const QString nuovo = risposta ? risposta->trimmed() : QString();
    if (nuovo.isEmpty())
        return;
    // The copy is found again by typing its code: a code longer than the
    // code box takes is refused before anything moves.
    if (m_p.larghezza2 > 0 && nuovo.size() > m_p.larghezza2) {
        msgBox(u"Il nuovo codice può avere al più %1 caratteri."_s.arg(m_p.larghezza2), Buttons::Ok, Icon::Warning);
        return;
    }
    // The copy takes what is on screen; the record copied gives way to it,
    // its own typing asked about first.
    if (!lasciaRecord())
        return;
    const std::optional<DbValue> cliente = anaCodiceNumerico(codice1);
    if (!cliente) {
        anaCodiceRifiutato(m_p.etichetta1, codice1);
        return;
    }
    // The copy is stored whole in one go: codes and every value shown.
    QStringList colonne{m_p.colonna1, m_p.colonna2};
    Params v{*cliente, DbValue(nuovo)};
    for (int i = 0; i < m_p.campi.size(); ++i) {
        const CampoScheda &c = m_p.campi[i];
        const QString t = copia.value(i);
        colonne << c.colonna;
        if (c.numerico && !anaColonnaTesto(m_p.tabella, c.colonna)) {
            const std::optional<DbValue> n =
                t.trimmed().isEmpty() ? std::optional<DbValue>(DbValue()) : anaValoreNumerico(m_p.tabella, c, t);
            if (!n) {
                m_focus = 2 + i;
                return;
            }
            v << *n;
        } else {
            // As much as the column holds: a stored text wider than its box
            // is on screen whole, and the copy is of what is shown.
            CampoScheda colonna = c;
            colonna.larghezza = kLarghezzaColonna;
            const int w = larghezzaCampo(m_p.tabella, colonna);
            v << DbValue(w > 0 ? t.left(w) : t);
        }
    }
    // The new code is taken when no row holds it, another workstation's
    // copy onto the same code meantime included.
    QString errore;
    const EsitoInserimento esito = inserisciSeAssente(codice1.trimmed(), nuovo, colonne, v, &errore);
    if (esito != EsitoInserimento::Inserita) {
        if (esito == EsitoInserimento::Presente)
            msgBox(u"Articolo già presente. Impossibile duplicare"_s);
        else
            erroreDb(u"Duplicazione in %1 non riuscita."_s.arg(m_p.tabella), errore);
        pulisci();
        return;
    }
    codice2 = nuovo;
    cerca();
}

void SchedaAnagrafica::sceltaRicerca(const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return;
    // Asked before the code moves: staying keeps the code of the record shown.
    const QString primo = codice1;
    if (!lasciaRecord())
        return;
    codice1 = primo;
    // The code as its row stores it: of a code kept under both spellings,
    // the record chosen.
    codice2 = codiceDellaChiave(codice);
    cerca();
}

void SchedaAnagrafica::sceltaCodice1(const QString &codice)
{
    if (codice.trimmed().isEmpty())
        return;
    codice1 = codice.trimmed();
    if (m_p.sceltaPrimo)
        accettaPrimo();
}

QString SchedaAnagrafica::filtroRicerca(Params *params) const
{
    params->clear();
    if (unSoloCodice())
        return u"1=1"_s;
    if (m_p.numerico1) {
        const std::optional<DbValue> n = anaCodiceNumerico(codice1);
        if (!n)
            return u"1 = 0"_s;
        *params << *n;
    } else {
        *params << DbValue(codice1.trimmed());
    }
    return u"%1 = ?"_s.arg(m_p.colonna1);
}

} // namespace tz::masterdata
