#pragma once
// Secrets kept in settings files (the mail password `Pwd` of tarno.ml)
// are stored encrypted, never in clear.
//
// The key is the installation's own: 32 random bytes made on first use in
// a file of the user's configuration folder, outside the program folder
// (which is shared, copied and backed up with the settings files), readable
// by the owner only (mode 0600, folder 0700). Whoever holds the settings
// file alone learns nothing; the same user on the same machine reads it
// back.
//
// A stored value is "tzs1:" followed by the base64 of the nonce and the
// sealed text (libsodium's secretbox). A value that does not open with the
// key (written by hand, or by an older program, in clear) is taken as the
// clear text itself, so old files keep working; but a value in the sealed
// form that this key does not open (another user's key over a shared
// settings file) is another installation's secret: it reads as no password.
#include <QString>

namespace tz::mail {

// The user's configuration folder of the program: TARNOZT_CONFIG_DIR when
// set, else $XDG_CONFIG_HOME/tarnozt (~/.config/tarnozt).
QString cartellaUtente();
// Overrides the folder for this process (tests); empty restores the default.
void setCartellaUtente(const QString &dir);
// The key file in that folder.
QString percorsoChiave();

// The stored form of a clear text; the empty text stays empty. On failure
// (no key could be made or read, or the text is too long to be stored in a
// settings value) the result is empty and `errore` says why.
QString proteggi(const QString &chiaro, QString *errore = nullptr);
// The clear text of a stored value (see above).
QString svela(const QString &memorizzato);
// True when the stored value opens with this installation's key.
bool protetto(const QString &memorizzato);
// True when the stored value is in the sealed form but does not open with
// this installation's key: someone else's, to be left as it stands.
bool sigillatoAltrove(const QString &memorizzato);

} // namespace tz::mail
