#pragma once
// One e-mail as the mail component sends it, and its text on the wire.
//
// Lists (recipients, their display names, copies, blind copies, attachments)
// are single texts whose entries are separated by the list separator (";");
// blanks around an entry are dropped and empty entries skipped. Display
// names pair with addresses by position: the second name belongs to the
// second address; a missing or empty name leaves the bare address.
//
// The wire text (RFC 5322 with CR LF line ends):
// - MIME: a text part (plain or HTML, UTF-8, quoted-printable); with
//   attachments a multipart/mixed message with each file base64-encoded
//   under its own name.
// - UUEncode: a plain-text message whose body is the text followed by each
//   file as a uuencoded block ("begin 644 name" ... "end").
// Blind copies reach the envelope only, never a header. Priority 1, 3 or 5
// gives X-Priority, X-MSMail-Priority and Importance; a return receipt asks
// for a notification to the sender (Disposition-Notification-To and
// Return-Receipt-To). Non-ASCII subjects and names are encoded words, so
// "Qualità" arrives as written.
//
// Nothing here trusts its input to be well formed: an address holding a
// line break, blanks or angle brackets is refused rather than allowed to
// add headers or recipients of its own; a subject's line breaks become
// blanks.
#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tz::mail {

enum class Codifica { Mime = 0, UUEncode = 1 };

struct Messaggio {
    QString mittente;      // address of the sender (also the envelope sender)
    QString nomeMittente;  // display name of the sender
    QString rispondiA;     // Reply-To; none when empty
    QString destinatari;   // addresses, separated by `separatore`
    QString nomiDestinatari;
    QString copia;         // Cc addresses
    QString nomiCopia;
    QString copiaNascosta; // Bcc addresses: envelope only
    QString oggetto;
    QString testo;
    QString allegati;      // file paths, separated by `separatore`
    bool html = false;
    QString baseContenuti; // Content-Base of an HTML body; none when empty
    Codifica codifica = Codifica::Mime;
    int priorita = 3;      // 1 high, 3 normal, 5 low; anything else counts as 3
    bool ricevuta = false;
    QChar separatore = u';';
    int maxDestinatari = 100; // To, Cc and Bcc together; 0 for no limit
};

// The entries of a separated list, trimmed, empty ones dropped.
QStringList vociLista(const QString &lista, QChar separatore = u';');
// Whether the text can stand as an address on the wire: one "@" with text
// on both sides, no blanks, control characters or any of <>()[],;:"\.
bool indirizzoValido(const QString &indirizzo);
// The attachment paths of the list, each once (the first occurrence counts;
// two spellings of one file are one file).
QStringList percorsiAllegati(const QString &lista, QChar separatore = u';');

struct Composto {
    QByteArray dati;         // the message on the wire; empty when `errore` is set
    QStringList busta;       // envelope recipients: To, then Cc, then Bcc, each once
    QString errore;          // why the message cannot be sent
};

// Builds the message. Attachment files are read here: a missing or
// unreadable file is an error naming it. `adesso` dates the message.
Composto componi(const Messaggio &m, const QDateTime &adesso = QDateTime::currentDateTime());

// Building blocks, exposed for their tests.
QByteArray quotedPrintable(const QByteArray &utf8);
QByteArray uuencode(const QByteArray &dati, const QString &nome);
// A header value as an RFC 2047 encoded word when it is not plain ASCII.
QByteArray parolaCodificata(const QString &testo);

} // namespace tz::mail
