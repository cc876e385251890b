#pragma once
// Operator passwords (KQ06_PWD of KQ06_OPERATORI).
//
// Passwords are stored as salted Argon2id hashes ("$argon2id$..."). Values
// stored by the old reversible encoding (enigma.h) are replaced by their
// hash at set-up (RitiraVecchieCodifiche); one still met is accepted, and
// replaced by a hash at the first successful login with it.
//
// Every login dialog, the clock-in terminal and any other check of an
// operator's password call VerificaPasswordOperatore; the dispatch
// terminal, which reads a badge code and no operator, calls
// OperatoreDaBadge; the operator form stores a new password with
// SalvaPasswordOperatore. Nothing else reads or writes KQ06_PWD, and no
// caller compares stored values itself.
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
// code is looked up as the database compares codes, in any case and with
// the blanks typed after it left out). On success with an
// old encoded value, or with a hash of weaker settings than today's, the
// stored value is replaced by a new hash; a failure of that replacement
// does not refuse the login. `esito`, when given, tells why it failed.
bool VerificaPasswordOperatore(const QString &connStr, const QString &operatore,
                               const QString &password, EsitoPassword *esito = nullptr);

// Stores a new hash of the password in the operator's existing row. False
// when there is no such row or the database or hashing fails.
bool SalvaPasswordOperatore(const QString &connStr, const QString &operatore,
                            const QString &password);

// Badge codes of the dispatch terminal and the clock-in terminal: the code
// on an operator's badge is the operator's login password, as the operator
// form sets it. It is checked against the Argon2id hash of KQ06_PWD and
// nowhere else: a fast or clear copy of it would give every short code away
// in seconds. Since a code names no row, each operator's hash is tried in
// operator-code order; one check costs about what one login does (a tenth
// of a second at today's settings), so with N operators an unknown code
// costs N checks. The kiosk reads a badge once when an operator comes to
// it, and sites keep a few dozen operators at most.
enum class EsitoBadge { Trovato, Sconosciuto, Errore };
// The operator whose password is the trimmed reading (the first by operator
// code when several hold it). `errore` says why on Errore.
EsitoBadge OperatoreDaBadge(const QString &connStr, const QString &lettura, QString *operatore,
                            QString *errore = nullptr);

// How many operators have exactly this password, and the operator code of
// the first by operator code; nullopt when the read fails. Checks every
// operator's hash.
std::optional<int> OperatoriConBadge(const QString &connStr, const QString &codice, QString *primo,
                                     QString *errore = nullptr);

// The set-up step for what older versions stored beside the login hash: a
// clear code in KQ06_MACCHINA becomes the login hash of an operator who has
// none, trimmed as the badge reader trims what it reads, then KQ06_MACCHINA
// and the fast hash KQ06_MACCHINA_HASH are emptied in every row. One
// transaction; a second run finds nothing to do. A code that two such rows
// hold, or that another operator already logs in with, is refused with the
// operators named, and nothing changes: the badge would name whoever comes
// first.
bool RitiraCopieBadge(const QString &connStr, QString *errore = nullptr);

// The set-up step for the passwords older versions stored in the old
// encoding (enigma.h), which gives them back to whoever reads the table:
// each is decoded and stored as its Argon2id hash, in one transaction, a
// row changed meanwhile left as it now is. A value that does not decode
// is no password and stays (no login matches it). A second run finds
// nothing to do.
bool RitiraVecchieCodifiche(const QString &connStr, QString *errore = nullptr);

// Building blocks of the two functions above, for them and their tests;
// an operator's password is checked with VerificaPasswordOperatore only.
// A new salted Argon2id hash of the password (UTF-8), empty on failure.
QString HashPassword(const QString &password);
// True when the stored value is an Argon2 hash rather than an old encoding.
bool IsPasswordHash(const QString &stored);
// True when the password matches the Argon2 hash.
bool VerificaHash(const QString &hash, const QString &password);
// True when a stored hash is not one HashPassword makes now (another Argon2
// variant, weaker parameters): a right entry stores the password again.
bool HashDaRinnovare(const QString &hash);

} // namespace tz
