#pragma once
// Operator passwords (KQ06_PWD of KQ06_OPERATORI).
//
// Passwords are stored as salted Argon2id hashes ("$argon2id$..."). Values
// stored by the old reversible encoding (enigma.h) are still accepted: at
// the first successful login with one, the value is replaced by a hash.
//
// Every login dialog, the clock-in terminal and any other check of an
// operator's password call VerificaPasswordOperatore; the operator form
// stores a new password with SalvaPasswordOperatore. Nothing else reads or
// writes KQ06_PWD, and no caller compares stored values itself.
//
// No password: an operator whose KQ06_PWD is empty or Null has no password
// set and is refused whatever is typed. An empty password saved on purpose
// (the operator form with an empty password box, or an old encoded value of
// the empty password) is a password like any other: only the empty text
// matches it.
#include <QString>

#include <optional>

namespace tz {

enum class EsitoPassword {
    Valida,               // the password is the operator's
    OperatoreSconosciuto, // no row for the operator code
    PasswordErrata,       // wrong password, or no password set
    Errore,               // the database or the hashing library failed
};

// Checks the password typed for the operator (case counts; the operator
// code is looked up as the database compares codes). On success with an
// old encoded value, or with a hash of weaker settings than today's, the
// stored value is replaced by a new hash; a failure of that replacement
// does not refuse the login. `esito`, when given, tells why it failed.
bool VerificaPasswordOperatore(const QString &connStr, const QString &operatore,
                               const QString &password, EsitoPassword *esito = nullptr);

// Stores a new hash of the password in the operator's existing row. False
// when there is no such row or the database or hashing fails.
bool SalvaPasswordOperatore(const QString &connStr, const QString &operatore,
                            const QString &password);

// Badge codes of the dispatch terminal. The operator form gives each
// operator, beside the login password, the code the operator's badge
// carries (the password as typed). It is kept as an unkeyed BLAKE2b hash,
// "b2:" and 64 hex digits, in KQ06_MACCHINA_HASH: unkeyed so that every
// terminal computes the same value with no key file to share. A clear code
// in KQ06_MACCHINA, as older versions wrote it, still matches, and is
// replaced by its hash (the clear value emptied) at its first match or at
// the operator's next save.
QString HashCodiceBadge(const QString &codice);
bool IsHashBadge(const QString &stored);

enum class EsitoBadge { Trovato, Sconosciuto, Errore };
// The operator whose badge code is the trimmed reading (the first by
// operator code when several hold it). `errore` says why on Errore.
EsitoBadge OperatoreDaBadge(const QString &connStr, const QString &lettura, QString *operatore,
                            QString *errore = nullptr);

// How many operators hold the badge code exactly as given (hashed or still
// clear), and the operator code of the first by operator code; nullopt
// when the read fails.
std::optional<int> OperatoriConBadge(const QString &connStr, const QString &codice, QString *primo,
                                     QString *errore = nullptr);

// Building blocks of the two functions above, for them and their tests;
// an operator's password is checked with VerificaPasswordOperatore only.
// A new salted Argon2id hash of the password (UTF-8), empty on failure.
QString HashPassword(const QString &password);
// True when the stored value is an Argon2 hash rather than an old encoding.
bool IsPasswordHash(const QString &stored);
// True when the password matches the Argon2 hash.
bool VerificaHash(const QString &hash, const QString &password);

} // namespace tz
