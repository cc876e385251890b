#include "clinormpwd.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/passwords.h"
#include "platform/db/database.h"

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QString kFunzione = u"PREZZI"_s;
// The function's row, its name also kept padded by an old fixed-width
// column: read as missing, its password would be offered to anyone to set
// anew. The table holds a row per function, never on a hot path.
const QString kRigaFunzione = u"LOWER(TRIM(KQ36_USER)) = LOWER(?)"_s;

QString connOf(const QString &c)
{
    return connectionOrMain(c);
}

void dici(QString *errore, const QString &testo)
{
    if (errore)
        *errore = testo;
}

// The stored value; std::nullopt when it cannot be read.
std::optional<QString> letta(const QString &conn, QString *errore)
{
    Query q(conn);
    if (!q.exec(u"SELECT KQ36_Password FROM KQ36_PWD WHERE "_s + kRigaFunzione, {kFunzione})) {
        dici(errore, q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return QString();
    const DbValue v = q.value(0);
    return testoComeSalvato(v);
}

} // namespace

std::optional<bool> passwordPrezziImpostata(const QString &connection, QString *errore)
{
    const std::optional<QString> s = letta(connOf(connection), errore);
    if (!s)
        return std::nullopt;
    return !NullInTesto(*s).isEmpty();
}

EsitoPasswordPrezzi verificaPasswordPrezzi(const QString &password, const QString &connection, QString *errore,
                                           QString *memorizzata)
{
    const QString conn = connOf(connection);
    const std::optional<QString> stored = letta(conn, errore);
    if (!stored)
        return EsitoPasswordPrezzi::Errore;
    // An old plain value is read without the blanks around it (a padded
    // fixed-width column holds them); the entry is compared as typed.
    const QString valore = NullInTesto(*stored);
    if (valore.isEmpty())
        return EsitoPasswordPrezzi::NonImpostata;
    if (memorizzata)
        *memorizzata = *stored;
    if (IsPasswordHash(valore)) {
        if (!VerificaHash(valore, password))
            return EsitoPasswordPrezzi::Errata;
        // Kept from an older program (another variant, weaker parameters):
        // stored again as the house hashes, below.
        if (!HashDaRinnovare(valore))
            return EsitoPasswordPrezzi::Valida;
    } else if (valore != password) {
        return EsitoPasswordPrezzi::Errata;
    }
    // An old plain-text value or hash: replaced by a hash as the house makes
    // them, unless someone changed it meanwhile. A failure here does not
    // refuse the entry.
    const QString hash = HashPassword(password);
    if (!hash.isEmpty()) {
        Query q(conn);
        if (q.exec(u"UPDATE KQ36_PWD SET KQ36_Password = ? WHERE "_s + kRigaFunzione + u" AND KQ36_Password = ?"_s,
                   {hash, kFunzione, *stored})
            && q.rowsAffected() > 0 && memorizzata)
            *memorizzata = hash;
    }
    return EsitoPasswordPrezzi::Valida;
}

bool salvaPasswordPrezzi(const QString &password, const QString &connection, QString *errore, bool primaPassword,
                         bool *giaImpostata, const std::optional<QString> &sostituita, QString *memorizzata)
{
    if (giaImpostata)
        *giaImpostata = false;
    if (password.isEmpty()) {
        dici(errore, u"password vuota"_s);
        return false;
    }
    const QString hash = HashPassword(password);
    if (hash.isEmpty()) {
        dici(errore, u"impossibile cifrare la password"_s);
        return false;
    }
    Transaction tx(connOf(connection));
    if (primaPassword || sostituita) {
        // Read again under the lock: a first password another workstation
        // set since, or a change since the clerk's entry was checked, is
        // not replaced unseen.
        std::optional<Query> q =
            tx.selectForUpdate(u"SELECT KQ36_Password FROM KQ36_PWD WHERE "_s + kRigaFunzione, {kFunzione});
        bool impostata = false, cambiata = false, trovata = false;
        while (q && q->next()) {
            trovata = true;
            impostata = impostata || !NullInTesto(q->value(0)).isEmpty();
            cambiata = cambiata || (sostituita && testoComeSalvato(q->value(0)) != *sostituita);
        }
        if (sostituita && !trovata && !sostituita->isEmpty())
            cambiata = true;
        if ((primaPassword ? impostata : cambiata) && tx.ok()) {
            tx.rollback();
            if (giaImpostata)
                *giaImpostata = true;
            dici(errore, primaPassword ? u"la password è già stata impostata da un'altra postazione"_s
                                       : u"la password è stata cambiata da un'altra postazione"_s);
            return false;
        }
    }
    const std::optional<DbValue> righe =
        tx.scalar(u"SELECT COUNT(*) FROM KQ36_PWD WHERE "_s + kRigaFunzione, {kFunzione});
    if (righe && NullInValuta(*righe) > Amount())
        tx.exec(u"UPDATE KQ36_PWD SET KQ36_Password = ? WHERE "_s + kRigaFunzione, {hash, kFunzione});
    else
        tx.exec(u"INSERT INTO KQ36_PWD (KQ36_USER, KQ36_Password) VALUES (?, ?)"_s, {kFunzione, hash});
    if (!tx.commit()) {
        dici(errore, tx.lastError());
        return false;
    }
    if (memorizzata)
        *memorizzata = hash;
    return true;
}

} // namespace tz
