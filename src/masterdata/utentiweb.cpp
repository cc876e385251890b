/*
 * Keeps an editable list of web users in memory and writes it back to KQ18_WEBUSER. A read fills
 * two parallel copies, the rows the panel edits and a snapshot by id, and saving and deleting
 * compare that snapshot with the row as stored now, so another workstation's change is reported,
 * not overwritten. Edits stay in memory, marked pending, until the save writes them in one
 * transaction and reads the list again; a deletion goes to the table at once. The static functions
 * at the end share none of this state: they look up a customer's name and build the access log
 * queries with their bound values.
 */
#include "utentiweb.h"

#include "core/convert.h"
#include "platform/db/database.h"

namespace tz::masterdata {

using namespace Qt::StringLiterals;

namespace {

// A typed whole number, or nullopt when it is not one; blank is Null.
std::optional<DbValue> uwNumero(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return DbValue();
    bool ok = false;
    // The whole text must be a number that fits 64 bits: "12" gives 12, while "12a" and "12.5"
    // leave ok false and are refused.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return DbValue(n);
}

// The company code is the first placeholder, so every query built on this text binds it first. The
// tests on CG44 sit in the join, not in the WHERE: a log row whose customer is not found is kept,
// with an empty name. The text ends inside the WHERE, so callers add conditions starting with AND.
constexpr char16_t kUwJoin[] =
    u" FROM KQ22_LOG LEFT JOIN CG44_CLIFOR ON CG44_CLIFOR = KQ22_CODCLI AND CG44_TIPOCF = 0 "
    u"AND CG44_DITTA_CG18 = ? LEFT JOIN CG16_ANAGGEN ON CG16_CODICE = CG44_CODICE_CG16 "
    u"WHERE KQ22_OGGETTO = 'eTarnoZT'";

// The fields of a user as the panel edits them: its member, column and label.
const QString UtenteWeb::*const kUwCampi[] = {&UtenteWeb::cliente, &UtenteWeb::utente, &UtenteWeb::nome,
                                               &UtenteWeb::livello, &UtenteWeb::email,  &UtenteWeb::deposito};
// Index k names the same field in kUwCampi, here, in kUwEtichette, in the select list of
// kUwRigaLetta and in the values registra prepares: 3 is livello, KQ18_LIVELLO and "Livello".
// Reordering one of them alone would compare or write a value under another field's column.
const QString kUwColonne[] = {u"KQ18_CODCLI"_s,  u"KQ18_USER"_s,  u"KQ18_DESCRIZIONE"_s,
                              u"KQ18_LIVELLO"_s, u"KQ18_EMAIL"_s, u"KQ18_Deposito"_s};
const QString kUwEtichette[] = {u"Cliente"_s, u"Utente"_s, u"Nome"_s, u"Livello"_s, u"eMail"_s, u"Cod.Deposito"_s};
constexpr char16_t kUwRigaLetta[] = u"SELECT KQ18_CODCLI, KQ18_USER, KQ18_DESCRIZIONE, KQ18_LIVELLO, KQ18_EMAIL, "
                                    u"KQ18_Deposito FROM KQ18_WEBUSER WHERE KQ18_ID = ?";

// Field k of the row as stored now (its query on kUwRigaLetta) against the
// user as read: "label: value now" when it differs, else empty.
QString uwCambiato(const Query &q, int k, const UtenteWeb &letto)
{
    // The same conversion leggi applies, so an untouched column compares equal as text.
    const QString ora = testoComeSalvato(q.value(k));
    return ora == letto.*kUwCampi[k] ? QString() : kUwEtichette[k] + u": "_s + ora;
}

// The refusal of a user another workstation deleted or changed since the read.
QString uwRifiuto(const QString &utente, bool eliminato, const QStringList &cambiati, const QString &azione)
{
    // A deleted user has no fields to list, so the bracket is dropped. The values go in through a
    // single arg call: a percent sign inside a user name or a field is not taken for a
    // placeholder.
    return u"L'utente %1 è stato %2 da un'altra postazione dopo la lettura%3: nulla è stato %4. "
           "\"Refresh\" rilegge gli utenti."_s.arg(utente, eliminato ? u"eliminato"_s : u"modificato"_s,
                                                 cambiati.isEmpty() ? QString()
                                                                    : u" ("_s + cambiati.join(u"; "_s) + u')',
                                                 azione);
}

} // namespace

UtentiWeb::UtentiWeb(QString connessione) : m_conn(std::move(connessione)) {}

bool UtentiWeb::leggi(QString *errore)
{
    Query q(m_conn);
    // The password's presence only: its value stays in the table.
    if (!q.exec(u"SELECT KQ18_ID, KQ18_CODCLI, KQ18_USER, KQ18_DESCRIZIONE, KQ18_LIVELLO, KQ18_EMAIL, "
                u"KQ18_Deposito, CASE WHEN KQ18_PASSWORD IS NULL OR KQ18_PASSWORD = '' THEN 0 ELSE 1 END "
                u"FROM KQ18_WEBUSER ORDER BY KQ18_CODCLI NULLS FIRST, KQ18_USER NULLS FIRST, KQ18_ID"_s)) {
        *errore = u"Lettura degli utenti web non riuscita (%1)"_s.arg(q.lastError());
        return false;
    }
    // Built aside and assigned together, so the rows, the snapshot and the current position always
    // come from the same read.
    QList<UtenteWeb> righe;
    QHash<int64_t, UtenteWeb> letti;
    while (q.next()) {
        UtenteWeb u;
        u.id = q.value(0).integer();
        u.cliente = testoComeSalvato(q.value(1));
        u.utente = testoComeSalvato(q.value(2));
        u.nome = testoComeSalvato(q.value(3));
        u.livello = testoComeSalvato(q.value(4));
        u.email = testoComeSalvato(q.value(5));
        u.deposito = testoComeSalvato(q.value(6));
        u.conPassword = NullInLong(q.value(7)) != 0;
        righe << u;
        // This copy stays as read while the one in the list takes the edits; the difference
        // between the two is what registra writes.
        letti.insert(*u.id, u);
    }
    m_righe = righe;
    m_letti = letti;
    m_corrente = m_righe.isEmpty() ? -1 : 0;
    return true;
}

void UtentiWeb::vai(int riga)
{
    // A position outside the list is ignored and the current row stays; registra counts on this
    // when the list has become shorter.
    if (riga >= 0 && riga < m_righe.size())
        m_corrente = riga;
}

QString UtentiWeb::didascalia() const
{
    return u"Record: "_s + (m_corrente < 0 ? QString() : QString::number(m_corrente + 1));
}

void UtentiWeb::modifica(const UtenteWeb &v)
{
    if (m_corrente < 0)
        return;
    UtenteWeb &r = m_righe[m_corrente];
    // A panel handed back unchanged must not mark the row pending. A typed password counts as a
    // change by itself, since there is no stored value to compare it with.
    if (r.cliente == v.cliente && r.utente == v.utente && r.nome == v.nome && r.livello == v.livello
        && r.email == v.email && r.deposito == v.deposito && v.nuovaPassword.isEmpty())
        return;
    r.cliente = v.cliente;
    r.utente = v.utente;
    r.nome = v.nome;
    r.livello = v.livello;
    r.email = v.email;
    r.deposito = v.deposito;
    // An empty password here leaves one typed earlier for this row still waiting to be written.
    if (!v.nuovaPassword.isEmpty())
        r.nuovaPassword = v.nuovaPassword;
    // The mark stays even if the old text is typed back; registra then finds no field to write and
    // skips the update.
    r.modificato = true;
}

void UtentiWeb::nuovo()
{
    UtenteWeb u;
    // Pending from the start: the row is inserted by the next registra even if nothing was typed
    // in it. Its missing id is what selects the insert.
    u.modificato = true;
    m_righe << u;
    m_corrente = int(m_righe.size()) - 1;
}

bool UtentiWeb::inSospeso() const
{
    for (const UtenteWeb &u : m_righe)
        if (u.modificato)
            return true;
    return false;
}

bool UtentiWeb::registra(QString *errore)
{
    // Every value checked before anything is written.
    QList<std::pair<int, Params>> scritture;
    for (int i = 0; i < m_righe.size(); ++i) {
        const UtenteWeb &u = m_righe[i];
        if (!u.modificato)
            continue;
        const std::optional<DbValue> cliente = uwNumero(u.cliente);
        if (!cliente) {
            *errore = u"Il campo \"Cliente\" deve contenere un numero."_s;
            // The refused row becomes current, so the message and the panel speak of the same
            // user.
            m_corrente = i;
            return false;
        }
        const std::optional<DbValue> livello = uwNumero(u.livello);
        if (!livello) {
            *errore = u"Il campo \"Livello\" deve contenere un numero."_s;
            m_corrente = i;
            return false;
        }
        // The row's index travels with its values, because the write loop needs the row again for
        // its id, password and snapshot.
        scritture.push_back({i, {*cliente, u.utente, u.nome, *livello, u.email, u.deposito}});
    }
    // The user on the panel, by id: the rows read again after the save are
    // in their own order, and the panel stays with this user (a new one
    // included) whatever place it takes among them.
    int64_t idCorrente = -1;
    if (m_corrente >= 0 && m_corrente < m_righe.size() && m_righe[m_corrente].id)
        idCorrente = *m_righe[m_corrente].id;
    Transaction tx(m_conn);
    for (const auto &[i, p] : scritture) {
        const UtenteWeb &u = m_righe[i];
        if (!u.id) {
            Params v = p;
            // The password is the seventh value, after the six fields in column order.
            v << DbValue(u.nuovaPassword);
            std::optional<Query> q =
                tx.select(u"INSERT INTO KQ18_WEBUSER (KQ18_CODCLI, KQ18_USER, KQ18_DESCRIZIONE, KQ18_LIVELLO, "
                          u"KQ18_EMAIL, KQ18_Deposito, KQ18_PASSWORD) VALUES (?, ?, ?, ?, ?, ?, ?) "
                          u"RETURNING KQ18_ID"_s,
                          v);
            // A new row has no id until the table gives it one; it is kept only for the row on the
            // panel, to find it after the list is read again.
            if (q && q->next() && i == m_corrente)
                idCorrente = q->value(0).integer();
            continue;
        }
        // Ids come only from leggi, which fills the list and the snapshot together, so a stored
        // row has its entry here. Without one, all six fields would be written uncompared.
        const UtenteWeb *letto = nullptr;
        if (const auto it = m_letti.constFind(*u.id); it != m_letti.constEnd())
            letto = &*it;
        // The row as stored now, locked until the save ends: a field changed
        // here must still hold what was read.
        std::optional<Query> q = tx.selectForUpdate(QString::fromUtf16(kUwRigaLetta), {DbValue(*u.id)});
        // Leaves the loop for the commit below, where database failures are turned into the
        // message.
        if (!q)
            break;
        QString conflitto;
        // The fields the other workstation changed that this save writes,
        // with what they hold now.
        QStringList cambiati;
        QStringList set;
        Params v;
        if (!q->next()) {
            conflitto = u"eliminato"_s;
        } else {
            for (int k = 0; k < 6; ++k) {
                // Only the fields changed here are written: another
                // workstation's change to the others stays.
                if (letto && u.*kUwCampi[k] == letto->*kUwCampi[k])
                    continue;
                if (letto) {
                    // With "Rossi" read and "Bianchi" typed, a row still holding "Rossi" is
                    // updated; one now holding "Verdi" is a conflict, told as "Nome: Verdi".
                    if (const QString c = uwCambiato(*q, k, *letto); !c.isEmpty()) {
                        conflitto = u"modificato"_s;
                        cambiati << c;
                    }
                }
                set << kUwColonne[k] + u" = ?"_s;
                // The checked value, not the typed text: customer and level are bound as numbers,
                // or Null when blank.
                v << p[k];
            }
        }
        if (!conflitto.isEmpty()) {
            // Undoes the rows this loop had already written too. The list in memory is untouched,
            // so every edit stays pending for another attempt.
            tx.rollback();
            *errore = uwRifiuto(letto ? letto->utente : u.utente, conflitto == u"eliminato", cambiati,
                                u"registrato"_s);
            m_corrente = i;
            return false;
        }
        if (!u.nuovaPassword.isEmpty()) {
            set << u"KQ18_PASSWORD = ?"_s;
            v << DbValue(u.nuovaPassword);
        }
        if (set.isEmpty())
            continue;
        // Bound last, as the WHERE placeholder follows those of the SET list, whose length varies.
        v << DbValue(*u.id);
        tx.exec(u"UPDATE KQ18_WEBUSER SET %1 WHERE KQ18_ID = ?"_s.arg(set.join(u", "_s)), v);
    }
    if (!tx.commit()) {
        *errore = u"Utenti web non registrati (%1)"_s.arg(tx.lastError());
        return false;
    }
    // Taken before leggi, which moves the current row back to the first.
    const int posizione = m_corrente;
    if (!leggi(errore))
        return false;
    // The old position is only the fallback; the loop below overrides it when the user's id is
    // found.
    vai(posizione);
    for (int r = 0; idCorrente >= 0 && r < m_righe.size(); ++r)
        if (m_righe[r].id && *m_righe[r].id == idCorrente)
            m_corrente = r;
    return true;
}

bool UtentiWeb::elimina(QString *errore)
{
    if (m_corrente < 0) {
        *errore = u"Nessun utente da eliminare"_s;
        return false;
    }
    const UtenteWeb &u = m_righe[m_corrente];
    // A row without an id was never stored, so it only leaves the list.
    if (u.id) {
        Transaction tx(m_conn);
        // The user as read goes: one another workstation changed since stays,
        // and the refusal says what it holds now.
        QStringList cambiati;
        if (const auto it = m_letti.constFind(*u.id); it != m_letti.constEnd()) {
            if (std::optional<Query> q = tx.selectForUpdate(QString::fromUtf16(kUwRigaLetta), {DbValue(*u.id)});
                q && q->next())
                for (int k = 0; k < 6; ++k)
                    if (const QString c = uwCambiato(*q, k, *it); !c.isEmpty())
                        cambiati << c;
        }
        if (!cambiati.isEmpty()) {
            tx.rollback();
            *errore = uwRifiuto(m_letti.value(*u.id).utente, false, cambiati, u"eliminato"_s);
            return false;
        }
        tx.exec(u"DELETE FROM KQ18_WEBUSER WHERE KQ18_ID = ?"_s, {DbValue(*u.id)});
        if (!tx.commit()) {
            *errore = u"Utente web non eliminato (%1)"_s.arg(tx.lastError());
            return false;
        }
    }
    // The reference u points into this list and must not be used after this line.
    m_righe.removeAt(m_corrente);
    // The next row has moved into the same index. Removing index 2 of three rows leaves index 1
    // current; removing the only row gives -1, the mark for no current row.
    if (m_corrente >= m_righe.size())
        m_corrente = int(m_righe.size()) - 1;
    errore->clear();
    if (m_righe.isEmpty())
        *errore = u"Nessun record corrente: l'elenco degli utenti è vuoto"_s;
    return true;
}

std::optional<QString> UtentiWeb::nomeCliente(const QString &connessione, const QString &cliente, bool noAna,
                                              int16_t ditta, QString *errore)
{
    if (errore)
        errore->clear();
    // Tested before noAna, so a blank code gives an empty name even where names are switched off.
    if (cliente.trimmed().isEmpty())
        return QString();
    if (noAna)
        return std::nullopt;
    // The code compared as the number it reads: one with decimals is no
    // customer's, never the one it rounds to.
    const Amount codice = NullInValuta(DbValue(cliente));
    if (codice.fractionDigits4() != 0)
        return QString();
    Query q(connessione);
    if (!q.exec(u"SELECT CG16_RAGSOANAG FROM CG44_CLIFOR INNER JOIN CG16_ANAGGEN ON CG16_CODICE = "
                u"CG44_CODICE_CG16 WHERE CG44_TIPOCF = 0 AND CG44_DITTA_CG18 = ? AND CG44_CLIFOR = ?"_s,
                {DbValue(int(ditta)), DbValue(static_cast<long long>(codice.wholePart()))})) {
        if (errore)
            *errore = q.lastError();
        return QString();
    }
    return q.next() ? testoComeSalvato(q.value(0)) : QString();
}

int64_t UtentiWeb::numeroCliente(const QString &cliente)
{
    const QString t = cliente.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit())
        ++n;
    // Eighteen digits always fit in 64 bits, so a longer code is cut instead of overflowing to 0.
    // "123 Rossi" gives 123; a code starting with a letter gives 0, which queryAccessi takes as
    // all customers.
    return n == 0 ? 0 : t.left(std::min(n, 18)).toLongLong();
}

QString UtentiWeb::queryAccessi(int64_t cliente, int16_t ditta, Params *params)
{
    *params = {DbValue(int(ditta))};
    QString sql = u"SELECT KQ22_DATA AS Data, KQ22_ORA AS Ora, KQ22_USER_KQ08 AS Utente, "
                  u"CG16_RAGSOANAG AS Ragione_Sociale, KQ22_LOG.*"_s
        + QString::fromUtf16(kUwJoin);
    if (cliente > 0) {
        sql += u" AND KQ22_CODCLI = ?"_s;
        *params << DbValue(cliente);
    }
    return sql + u" ORDER BY KQ22_ID DESC"_s;
}

QString UtentiWeb::queryClassifica(int giorni, QDate oggi, int16_t ditta, Params *params)
{
    *params = {DbValue(int(ditta))};
    QString sql = u"SELECT COUNT(KQ22_DATA) AS NumeroAccessi, CG16_RAGSOANAG AS Ragione_Sociale"_s
        + QString::fromUtf16(kUwJoin);
    // With 7 days and 10 March as today the bound date is 3 March, itself excluded: the count
    // starts from 4 March.
    if (giorni > 0) {
        sql += u" AND KQ22_DATA > ?"_s;
        *params << DbValue(oggi.addDays(-giorni));
    }
    // Grouped by name, not by code: customers with the same name are counted together, and so are
    // the accesses with no customer found. Log rows without a date add nothing to the count.
    return sql + u" GROUP BY CG16_RAGSOANAG ORDER BY COUNT(KQ22_DATA) DESC"_s;
}

} // namespace tz::masterdata
