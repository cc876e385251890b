#pragma once
// The old reversible encoding of operator passwords, kept so that the values
// stored before passwords were hashed can still be read (and replaced by a
// hash at the operator's next login: see passwords.h). New passwords are
// never stored this way.
//
// An encoded password is a text of three-digit groups: group 0 holds a
// random r (0..99), group k (1..n) holds r + k + the Windows-1252 code of
// the password's character n - k + 1, so the last character comes first.
// "abc" with r = 7 is "007107107107".
#include <QString>

namespace tz {

// Mode "S" (exactly: "s" does not) encodes the text with a random r; any
// other mode decodes it. Never fails towards the caller: any error gives
// the empty text. Encoding fails on a character that Windows-1252 cannot
// hold and on a text too long for three-digit groups (over 645 characters).
// Decoding reads r from the first three characters as the classic Val()
// does (no digits give 0), ignores one or two characters left over at the
// end, and gives the empty text when a group does not read as a number or
// yields a code above 255.
QString CodificaPassword(const QString &testo, const QString &modo);

// The encoding with a given r (0..99); empty outside that range.
QString CodificaPasswordConNumero(const QString &testo, int r);

} // namespace tz
