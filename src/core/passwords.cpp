#include "passwords.h"

#include "convert.h"
#include "enigma.h"
#include "platform/db/database.h"
#include "platform/db/letturainterrotta.h"

#include <QMap>

#include <sodium.h>

namespace tz {

namespace {

// Work factor of new hashes: libsodium's interactive limits (2 passes,
// 64 MiB), a fraction of a second per login on the station PCs.
constexpr unsigned long long HashOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t HashMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The password as UTF-8, wiped when it goes out of scope.
class Utf8Segreto {
public:
    explicit Utf8Segreto(const QString &s) : m_bytes(s.toUtf8()) {}
    ~Utf8Segreto() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return (unsigned long long)m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// What the old encoding can have written: three-digit groups only. Anything
// else (a value typed by hand, one cut by the column) is no password: its
// decoding could come out empty and let the empty password in.
bool isOldEncoding(const QString &stored)
{
    if (stored.isEmpty() || stored.size() % 3 != 0)
        return false;
    for (QChar c : stored)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Replaces the stored value by a hash, only if nobody changed it meanwhile.
void replaceStored(const QString &connStr, const QString &operatore, const QString &old,
                   const QString &password)
{
    QString hash = HashPassword(password);
    if (hash.isEmpty())
        return;
    Query q(connStr);
    q.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_PWD = ? "
                          "WHERE KQ06_OPERATORE_KQ02 = ? AND KQ06_PWD = ?"),
           {hash, operatore, old});
}

// Whether the password is the one the stored value keeps, an Argon2 hash
// or the old encoding; `sostituire` when a match should be hashed again.
bool confronta(const QString &stored, const QString &password, bool *sostituire)
{
    *sostituire = false;
    if (IsPasswordHash(stored)) {
        if (!VerificaHash(stored, password))
            return false;
        *sostituire = HashDaRinnovare(stored);
        return true;
    }
    if (!isOldEncoding(stored))
        return false;
    // A value that does not decode (a group above 255) decodes to the empty
    // text, as the empty password's three digits do: only a decoding of
    // one character per group after the first is a password.
    const QString decodificata = CodificaPassword(stored, QStringLiteral("L"));
    if (decodificata.size() != stored.size() / 3 - 1 || decodificata != password)
        return false;
    *sostituire = true;
    return true;
}

EsitoPassword verifica(const QString &connStr, const QString &operatoreDigitato, const QString &password)
{
    const QString digitato = codiceDigitato(operatoreDigitato);
    QString operatore; // the code as the row stores it, for the replacement
    QString stored;
    {
        // The code as typed or with the one blank an importer leaves after
        // it: the mill's database has always compared codes padded, and the
        // operator form takes "VEC " for VEC.
        Query q(connStr);
        if (!q.exec(QStringLiteral("SELECT KQ06_OPERATORE_KQ02, KQ06_PWD FROM KQ06_OPERATORI "
                                   "WHERE KQ06_OPERATORE_KQ02 IN (?, ?) ORDER BY KQ06_OPERATORE_KQ02"),
                    {digitato, digitato + u' '}))
            return EsitoPassword::Errore;
        if (!q.next())
            return EsitoPassword::OperatoreSconosciuto;
        operatore = testoComeSalvato(q.value(0));
        stored = NullInTesto(q.value(1));
    } // the read is over before the value may be replaced
    if (stored.isEmpty())
        return EsitoPassword::PasswordErrata; // no password set
    if (IsPasswordHash(stored) && !sodiumReady())
        return EsitoPassword::Errore;
    bool sostituire = false;
    if (!confronta(stored, password, &sostituire))
        return EsitoPassword::PasswordErrata;
    if (sostituire)
        replaceStored(connStr, operatore, stored, password);
    return EsitoPassword::Valida;
}

} // namespace

QString HashPassword(const QString &password)
{
    if (!sodiumReady())
        return {};
    char out[crypto_pwhash_STRBYTES];
    Utf8Segreto pwd(password);
    if (crypto_pwhash_str(out, pwd.data(), pwd.size(), HashOpsLimit, HashMemLimit) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored)
{
    return stored.startsWith(u"$argon2");
}

bool HashDaRinnovare(const QString &hash)
{
    QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_needs_rehash(h.constData(), HashOpsLimit, HashMemLimit) != 0;
}

bool VerificaHash(const QString &hash, const QString &password)
{
    if (!sodiumReady() || !IsPasswordHash(hash))
        return false;
    QByteArray h = hash.toLatin1();
    Utf8Segreto pwd(password);
    return crypto_pwhash_str_verify(h.constData(), pwd.data(), pwd.size()) == 0;
}

namespace {

// Operator codes whose login password is `codice`, by operator code; only
// the first when `tutti` is false. Each operator's hash is checked in turn:
// the code alone names no row, and no faster copy of it is kept to look it
// up by (see passwords.h for the cost). When `accesso` (an operator
// identified, as at a login), a match on an old encoding or a weaker hash
// is hashed again; a mere count writes nothing.
std::optional<QStringList> operatoriConPassword(const QString &connStr, const QString &codice, bool tutti,
                                                bool accesso, QString *errore)
{
    if (!sodiumReady()) {
        if (errore)
            *errore = QStringLiteral("libreria crittografica non disponibile");
        return std::nullopt;
    }
    QList<std::pair<QString, QString>> righe;
    {
        Query q(connStr);
        if (!q.exec(QStringLiteral("SELECT KQ06_OPERATORE_KQ02, KQ06_PWD FROM KQ06_OPERATORI "
                                   "WHERE KQ06_PWD IS NOT NULL AND KQ06_PWD <> '' ORDER BY KQ06_OPERATORE_KQ02"))) {
            if (errore)
                *errore = q.lastError();
            return std::nullopt;
        }
        // The operator as his row stores it, for the replacement, which
        // addresses that row (one kept with the blank an importer leaves
        // after the code included); the code handed back is trimmed.
        while (q.next())
            righe.append({testoComeSalvato(q.value(0)), NullInTesto(q.value(1))});
        // A failure met at an operator ends the walk as the last one does:
        // the operators after it would hold no code.
        if (letturaInterrotta(q)) {
            if (errore)
                *errore = q.lastError();
            return std::nullopt;
        }
    } // the read is over before a value may be replaced
    QStringList codici;
    for (const auto &[operatore, stored] : righe) {
        bool sostituire = false;
        if (!confronta(stored, codice, &sostituire))
            continue;
        if (sostituire && accesso)
            replaceStored(connStr, operatore, stored, codice);
        codici << NullInTesto(DbValue(operatore));
        if (!tutti)
            break;
    }
    return codici;
}

} // namespace

EsitoBadge OperatoreDaBadge(const QString &connStr, const QString &lettura, QString *operatore,
                            QString *errore)
{
    const QString codice = trimBlanks(lettura);
    if (codice.isEmpty())
        return EsitoBadge::Sconosciuto;
    const std::optional<QStringList> codici = operatoriConPassword(connStr, codice, false, true, errore);
    if (!codici)
        return EsitoBadge::Errore;
    if (codici->isEmpty())
        return EsitoBadge::Sconosciuto;
    if (operatore)
        *operatore = codici->first();
    return EsitoBadge::Trovato;
}

std::optional<int> OperatoriConBadge(const QString &connStr, const QString &codice, QString *primo,
                                     QString *errore)
{
    const std::optional<QStringList> codici = operatoriConPassword(connStr, codice, true, false, errore);
    if (!codici)
        return std::nullopt;
    if (primo)
        *primo = codici->isEmpty() ? QString() : codici->first();
    return int(codici->size());
}

bool RitiraCopieBadge(const QString &connStr, QString *errore)
{
    // The rows older versions left with a clear code and no login password:
    // that code was the password as typed, and becomes its Argon2id hash.
    QList<std::pair<QString, QString>> senzaPwd;
    {
        Query q(connStr);
        if (!q.exec(QStringLiteral("SELECT KQ06_OPERATORE_KQ02, KQ06_MACCHINA FROM KQ06_OPERATORI "
                                   "WHERE KQ06_MACCHINA IS NOT NULL AND KQ06_MACCHINA <> '' "
                                   "AND (KQ06_PWD IS NULL OR KQ06_PWD = '')"))) {
            if (errore)
                *errore = q.lastError();
            return false;
        }
        // The operator as his row stores it: the update below addresses
        // that row, one kept with the blank an importer leaves after the
        // code included.
        while (q.next())
            senzaPwd.append({testoComeSalvato(q.value(0)), testoComeSalvato(q.value(1))});
    }
    // The code as the badge reader reads it (trimmed). One code is one
    // operator: a code that two rows hold, or that another operator already
    // logs in with, would badge in as whoever comes first, so the step
    // refuses, naming them, and changes nothing.
    QMap<QString, QStringList> perCodice;
    for (const auto &[operatore, chiaro] : senzaPwd)
        if (const QString codice = trimBlanks(chiaro); !codice.isEmpty())
            perCodice[codice] << trimBlanks(operatore);
    QStringList doppi;
    for (auto it = perCodice.cbegin(); it != perCodice.cend(); ++it) {
        const std::optional<QStringList> gia = operatoriConPassword(connStr, it.key(), true, false, errore);
        if (!gia)
            return false;
        QStringList tutti = it.value();
        tutti.sort();
        if (!gia->isEmpty())
            doppi << QStringLiteral("il codice badge di %1 è la password di %2")
                         .arg(tutti.join(QStringLiteral(", ")), gia->join(QStringLiteral(", ")));
        else if (tutti.size() > 1)
            doppi << QStringLiteral("%1 hanno lo stesso codice badge").arg(tutti.join(QStringLiteral(", ")));
    }
    if (!doppi.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("Codici badge non unici: %1. Dare a ciascun operatore un codice suo, poi "
                                     "ripetere la preparazione")
                          .arg(doppi.join(QStringLiteral("; ")));
        return false;
    }
    QList<std::pair<QString, QString>> hash; // the hashing is slow: done before the transaction
    QList<QString> letti;                    // each row's value as read, for the update's check
    for (const auto &[operatore, chiaro] : senzaPwd) {
        const QString codice = trimBlanks(chiaro);
        if (codice.isEmpty())
            continue;
        const QString h = HashPassword(codice);
        if (h.isEmpty()) {
            if (errore)
                *errore = QStringLiteral("libreria crittografica non disponibile");
            return false;
        }
        hash.append({operatore, h});
        letti.append(chiaro);
    }
    Transaction tx(connStr);
    for (qsizetype i = 0; i < hash.size(); ++i)
        // Only if the row is still as it was read.
        tx.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_PWD = ? WHERE KQ06_OPERATORE_KQ02 = ? "
                               "AND KQ06_MACCHINA = ? AND (KQ06_PWD IS NULL OR KQ06_PWD = '')"),
                {hash[i].second, hash[i].first, letti[i]});
    // Every clear code must now stand beside a login hash: one that another
    // workstation changed or added since the read has none, and emptying
    // it would leave that operator with no way in.
    if (std::optional<Query> rimasti = tx.select(
            QStringLiteral("SELECT KQ06_OPERATORE_KQ02 FROM KQ06_OPERATORI WHERE KQ06_MACCHINA IS NOT NULL "
                           "AND TRIM(KQ06_MACCHINA) <> '' AND (KQ06_PWD IS NULL OR KQ06_PWD = '') "
                           "ORDER BY KQ06_OPERATORE_KQ02"))) {
        QStringList cambiati;
        while (rimasti->next())
            cambiati << trimBlanks(NullInTesto(rimasti->value(0)));
        if (!cambiati.isEmpty())
            tx.fail(QStringLiteral("Codici badge cambiati da un'altra postazione durante la preparazione: %1. "
                                   "Ripetere la preparazione")
                        .arg(cambiati.join(QStringLiteral(", "))));
    }
    tx.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_MACCHINA = NULL WHERE KQ06_MACCHINA IS NOT NULL"));
    tx.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_MACCHINA_HASH = NULL WHERE KQ06_MACCHINA_HASH IS NOT NULL"));
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return false;
    }
    return true;
}

bool RitiraVecchieCodifiche(const QString &connStr, QString *errore)
{
    // Every password still kept in the old encoding, which gives it back to
    // whoever reads the table: decoded and hashed now, not at a login that
    // may never come. A value that does not decode is no password and stays
    // as it is (no login matches it).
    QList<std::pair<QString, QString>> vecchie; // operator as stored, value as read
    {
        Query q(connStr);
        if (!q.exec(QStringLiteral("SELECT KQ06_OPERATORE_KQ02, KQ06_PWD FROM KQ06_OPERATORI "
                                   "WHERE KQ06_PWD IS NOT NULL AND KQ06_PWD <> '' ORDER BY KQ06_OPERATORE_KQ02"))) {
            if (errore)
                *errore = q.lastError();
            return false;
        }
        while (q.next())
            if (const QString v = testoComeSalvato(q.value(1)); !IsPasswordHash(v) && isOldEncoding(v))
                vecchie.append({testoComeSalvato(q.value(0)), v});
        if (letturaInterrotta(q)) {
            if (errore)
                *errore = q.lastError();
            return false;
        }
    }
    QList<std::pair<QString, QString>> nuove; // the hashing is slow: done before the transaction
    QStringList lette;
    for (const auto &[operatore, vecchia] : vecchie) {
        const QString password = CodificaPassword(vecchia, QStringLiteral("L"));
        if (password.size() != vecchia.size() / 3 - 1)
            continue;
        const QString h = HashPassword(password);
        if (h.isEmpty()) {
            if (errore)
                *errore = QStringLiteral("libreria crittografica non disponibile");
            return false;
        }
        nuove.append({operatore, h});
        lette.append(vecchia);
    }
    if (nuove.isEmpty())
        return true;
    Transaction tx(connStr);
    // Only a row still as it was read: one another workstation saved since
    // keeps what it saved.
    for (qsizetype i = 0; i < nuove.size(); ++i)
        tx.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_PWD = ? WHERE KQ06_OPERATORE_KQ02 = ? AND KQ06_PWD = ?"),
                {nuove[i].second, nuove[i].first, lette[i]});
    if (!tx.commit()) {
        if (errore)
            *errore = tx.lastError();
        return false;
    }
    return true;
}

bool VerificaPasswordOperatore(const QString &connStr, const QString &operatore,
                               const QString &password, EsitoPassword *esito)
{
    EsitoPassword e = verifica(connStr, operatore, password);
    if (esito)
        *esito = e;
    return e == EsitoPassword::Valida;
}

bool SalvaPasswordOperatore(const QString &connStr, const QString &operatore,
                            const QString &password)
{
    QString hash = HashPassword(password);
    if (hash.isEmpty())
        return false;
    Query q(connStr);
    return q.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_PWD = ? WHERE KQ06_OPERATORE_KQ02 = ?"),
                  {hash, operatore})
        && q.rowsAffected() > 0;
}

} // namespace tz
