#pragma once
// The price password of the customer parameters form: the row "PREZZI" of
// KQ36_PWD. The password is stored as a salted one-way hash (the operator
// passwords' hashing, passwords.h). A row written by older versions holds
// it as plain text: it is compared as such, and at the first successful
// check it is replaced by its hash.
//
// No password set (no row, Null or empty): nothing unlocks the prices, the
// empty entry included; the form then offers to set the first password.
// The empty text is never stored as a password.
#include <QString>
#include <optional>

namespace tz {

enum class EsitoPasswordPrezzi {
    Valida,       // the entry is the password
    Errata,       // wrong entry
    NonImpostata, // no password set
    Errore,       // the database or the hashing failed
};

// Checks the entry (case counts). A valid entry puts into `memorizzata` the
// value the row holds after the check (its hash, when the check stored one).
EsitoPasswordPrezzi verificaPasswordPrezzi(const QString &password, const QString &connection = {},
                                           QString *errore = nullptr, QString *memorizzata = nullptr);
// True when a password is set; std::nullopt when the database cannot be read.
std::optional<bool> passwordPrezziImpostata(const QString &connection = {}, QString *errore = nullptr);
// Stores the hash of a new, non-empty password, creating the row when there
// is none, in one transaction: on failure the stored password is unchanged
// and `errore` says why. `primaPassword`: the one set where none was, which
// whoever asks need not know; a password another workstation set since is
// then left as it is (`giaImpostata`), checked inside the transaction.
// `sostituita`: the value the row held when the clerk's entry was checked
// (verificaPasswordPrezzi); one another workstation stored since is left as
// it is (`giaImpostata` too). `memorizzata` takes the value stored.
bool salvaPasswordPrezzi(const QString &password, const QString &connection = {}, QString *errore = nullptr,
                         bool primaPassword = false, bool *giaImpostata = nullptr,
                         const std::optional<QString> &sostituita = std::nullopt, QString *memorizzata = nullptr);

} // namespace tz
