#include "passwords.h"

#include "convert.h"
#include "enigma.h"
#include "platform/db/database.h"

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

bool needsRehash(const QString &hash)
{
    QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_needs_rehash(h.constData(), HashOpsLimit, HashMemLimit) != 0;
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

EsitoPassword verifica(const QString &connStr, const QString &operatore, const QString &password)
{
    QString stored;
    {
        Query q(connStr);
        if (!q.exec(QStringLiteral("SELECT KQ06_PWD FROM KQ06_OPERATORI WHERE KQ06_OPERATORE_KQ02 = ?"),
                    {operatore}))
            return EsitoPassword::Errore;
        if (!q.next())
            return EsitoPassword::OperatoreSconosciuto;
        stored = NullInTesto(q.value(0));
    } // the read is over before the value may be replaced
    if (stored.isEmpty())
        return EsitoPassword::PasswordErrata; // no password set
    if (IsPasswordHash(stored)) {
        if (!sodiumReady())
            return EsitoPassword::Errore;
        if (!VerificaHash(stored, password))
            return EsitoPassword::PasswordErrata;
        if (needsRehash(stored))
            replaceStored(connStr, operatore, stored, password);
        return EsitoPassword::Valida;
    }
    if (!isOldEncoding(stored) || CodificaPassword(stored, QStringLiteral("L")) != password)
        return EsitoPassword::PasswordErrata;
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

bool VerificaHash(const QString &hash, const QString &password)
{
    if (!sodiumReady() || !IsPasswordHash(hash))
        return false;
    QByteArray h = hash.toLatin1();
    Utf8Segreto pwd(password);
    return crypto_pwhash_str_verify(h.constData(), pwd.data(), pwd.size()) == 0;
}

QString HashCodiceBadge(const QString &codice)
{
    if (!sodiumReady())
        return {};
    unsigned char out[crypto_generichash_BYTES];
    Utf8Segreto c(codice);
    if (crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(c.data()), c.size(),
                           nullptr, 0) != 0)
        return {};
    return QStringLiteral("b2:") + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(out), sizeof out).toHex());
}

bool IsHashBadge(const QString &stored)
{
    return stored.startsWith(u"b2:") && stored.size() == 3 + 2 * int(crypto_generichash_BYTES);
}

namespace {

// Operator codes holding the badge code, hashed or clear, by operator code.
// `inChiaro`: whether a row matched by its clear code.
std::optional<QStringList> operatoriBadge(const QString &connStr, const QString &codice, QString *errore,
                                          bool *inChiaro = nullptr)
{
    const QString hash = HashCodiceBadge(codice);
    if (hash.isEmpty()) {
        if (errore)
            *errore = QStringLiteral("libreria crittografica non disponibile");
        return std::nullopt;
    }
    Query q(connStr);
    if (!q.exec(QStringLiteral("SELECT KQ06_OPERATORE_KQ02, KQ06_MACCHINA FROM KQ06_OPERATORI "
                               "WHERE KQ06_MACCHINA_HASH = ? OR KQ06_MACCHINA = ? "
                               "ORDER BY KQ06_OPERATORE_KQ02"),
                {hash, codice})) {
        if (errore)
            *errore = q.lastError();
        return std::nullopt;
    }
    QStringList codici;
    bool chiaro = false;
    while (q.next()) {
        codici << NullInTesto(q.value(0));
        chiaro = chiaro || NullInTesto(q.value(1)) == codice;
    }
    if (inChiaro)
        *inChiaro = chiaro;
    return codici;
}

} // namespace

EsitoBadge OperatoreDaBadge(const QString &connStr, const QString &lettura, QString *operatore,
                            QString *errore)
{
    const QString codice = trimBlanks(lettura);
    if (codice.isEmpty())
        return EsitoBadge::Sconosciuto;
    bool inChiaro = false;
    const std::optional<QStringList> codici = operatoriBadge(connStr, codice, errore, &inChiaro);
    if (!codici)
        return EsitoBadge::Errore;
    if (codici->isEmpty())
        return EsitoBadge::Sconosciuto;
    if (operatore)
        *operatore = codici->first();
    // A clear code that matched becomes its hash; only if nobody changed it
    // meanwhile, and a failure here does not refuse the operator. A badge
    // found by its hash writes nothing: the kiosk reads one at every step.
    if (!inChiaro)
        return EsitoBadge::Trovato;
    Query q(connStr);
    q.exec(QStringLiteral("UPDATE KQ06_OPERATORI SET KQ06_MACCHINA_HASH = ?, KQ06_MACCHINA = NULL "
                          "WHERE KQ06_MACCHINA = ?"),
           {HashCodiceBadge(codice), codice});
    return EsitoBadge::Trovato;
}

std::optional<int> OperatoriConBadge(const QString &connStr, const QString &codice, QString *primo,
                                     QString *errore)
{
    const std::optional<QStringList> codici = operatoriBadge(connStr, codice, errore);
    if (!codici)
        return std::nullopt;
    if (primo)
        *primo = codici->isEmpty() ? QString() : codici->first();
    return int(codici->size());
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
