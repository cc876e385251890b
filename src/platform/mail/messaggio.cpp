/*
 * Turns one mail described by plain strings into the bytes to send and the list of envelope
 * recipients. The work runs in one pass of componi: addresses are checked and the envelope built,
 * attachments are read whole into memory, then headers and body are put together. Failures leave
 * through one local function that empties the result, so a caller sees either a message or an
 * error text. The helpers encode single pieces (a name, a date, a text, a file) and keep no state
 * between calls.
 */
#include "messaggio.h"

#include "platform/db/filedatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tz::mail {

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

// True for the empty string too. Tab, CR and LF count as not printable, which keeps a header value
// holding one from being written as it stands.
bool asciiStampabile(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Line ends of a text as CR LF, whatever it came with.
QByteArray righeCrlf(const QByteArray &testo)
{
    QByteArray out;
    out.reserve(testo.size() + testo.size() / 40);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        // CR LF counts as one break, a lone CR or LF as one each, so "a\r\nb\rc" becomes three
        // lines. Text already in CR LF form comes out unchanged.
        if (c == '\r') {
            out += Crlf;
            if (i + 1 < testo.size() && testo[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += Crlf;
        } else {
            out += c;
        }
    }
    return out;
}

// A display name: quoted when plain ASCII, an encoded word otherwise.
QByteArray nomeVisualizzato(const QString &nome)
{
    // simplified() turns line breaks and runs of blanks into single blanks, so a name cannot start
    // a header line of its own.
    QString n = nome.simplified();
    if (n.isEmpty())
        return {};
    // An encoded word stays outside quotes, since readers do not decode it inside a quoted string.
    if (!asciiStampabile(n))
        return parolaCodificata(n);
    QByteArray q = n.toLatin1();
    // Backslashes go first: done after the quotes, this would double the ones just added.
    q.replace('\\', "\\\\");
    q.replace('"', "\\\"");
    return '"' + q + '"';
}

QByteArray casella(const QString &indirizzo, const QString &nome)
{
    QByteArray n = nomeVisualizzato(nome);
    QByteArray a = '<' + indirizzo.toLatin1() + '>';
    return n.isEmpty() ? a : n + ' ' + a;
}

// "To: a, b" folded after each address so no line grows too long.
QByteArray intestazioneIndirizzi(const char *nome, const QStringList &indirizzi, const QStringList &nomi)
{
    QByteArray h = QByteArray(nome) + ": ";
    // Names may be fewer than addresses; the remaining addresses go out bare. The blank after each
    // fold marks the line as a continuation of the same header.
    for (qsizetype i = 0; i < indirizzi.size(); ++i) {
        if (i > 0)
            h += "," + Crlf + ' ';
        h += casella(indirizzi[i], i < nomi.size() ? nomi[i] : QString());
    }
    return h + Crlf;
}

// The names list keeps its empty places: "Rossi;;Bianchi" names the first
// and third address.
QStringList nomiLista(const QString &lista, QChar sep)
{
    QStringList out;
    if (lista.trimmed().isEmpty())
        return out;
    for (const QString &s : lista.split(sep))
        out << s.trimmed();
    return out;
}

// Appends the base64 text of the bytes in lines of 76 characters, each
// ended by CR LF. The text is encoded straight into the message, a line
// (57 bytes) at a time: a large attachment has no copy of its text on the
// side, and no block of it is encoded twice over.
void aggiungiBase64Righe(QByteArray &out, const QByteArray &dati)
{
    static constexpr char Alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr qsizetype kRiga = 76;           // characters of a line
    // 57 is a multiple of 3, so full lines need no padding and "=" can appear only at the end of
    // the data.
    constexpr qsizetype kRigaIn = kRiga / 4 * 3; // the bytes it holds
    const qsizetype n = dati.size();
    const qsizetype testo = (n + 2) / 3 * 4;
    const qsizetype inizio = out.size();
    // Must be the exact final size, because the loop writes through a raw pointer. For 58 bytes:
    // 80 characters in 2 lines plus 4 for the line ends, 84 in all, and the loop writes 76 + 2 and
    // then 4 + 2. A change to the line format has to change this sum too.
    out.resize(inizio + testo + (testo + kRiga - 1) / kRiga * 2);
    // Taken after the resize, which may move the buffer.
    char *d = out.data() + inizio;
    const auto *s = reinterpret_cast<const unsigned char *>(dati.constData());
    qsizetype i = 0;
    while (i < n) {
        const qsizetype fine = std::min(n, i + kRigaIn);
        for (; i + 3 <= fine; i += 3) {
            const uint32_t v = uint32_t(s[i]) << 16 | uint32_t(s[i + 1]) << 8 | s[i + 2];
            d[0] = Alfabeto[v >> 18];
            d[1] = Alfabeto[(v >> 12) & 63];
            d[2] = Alfabeto[(v >> 6) & 63];
            d[3] = Alfabeto[v & 63];
            d += 4;
        }
        if (i < fine) { // one or two bytes left: the end of the data
            // One leftover byte gives two characters and "==", two give three and "=": the single
            // byte 0x4D becomes "TQ==".
            const uint32_t v = uint32_t(s[i]) << 16 | (i + 1 < fine ? uint32_t(s[i + 1]) << 8 : 0);
            d[0] = Alfabeto[v >> 18];
            d[1] = Alfabeto[(v >> 12) & 63];
            d[2] = i + 1 < fine ? Alfabeto[(v >> 6) & 63] : '=';
            d[3] = '=';
            d += 4;
            i = fine;
        }
        *d++ = '\r';
        *d++ = '\n';
    }
}

// Up to 32 hexadecimal digits, not padded, so the length varies. It sets the Message-ID and the
// multipart boundary of one message apart from those of the next.
QByteArray casuale()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16)
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// The C locale keeps day and month names in English whatever the user's language. The sign is
// taken separately because the division would lose it: an offset of -30 minutes has 0 hours, yet
// must read "-0030".
QByteArray dataRfc(const QDateTime &t)
{
    QLocale c = QLocale::c();
    const int offset = t.offsetFromUtc() / 60;
    const QString segno = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int a = std::abs(offset);
    return (c.toString(t, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + segno
            + QStringLiteral("%1%2").arg(a / 60, 2, 10, QChar(u'0')).arg(a % 60, 2, 10, QChar(u'0')))
        .toLatin1();
}

// A file name as a MIME parameter: plain when it is plain ASCII, RFC 2231
// otherwise (with an encoded word in "name" for older readers).
QByteArray parametroNome(const char *param, const QString &nome)
{
    if (asciiStampabile(nome) && !nome.contains(u'"') && !nome.contains(u'\\'))
        return QByteArray(param) + "=\"" + nome.toLatin1() + '"';
    if (QByteArray(param) == "name")
        return "name=\"" + parolaCodificata(nome) + '"';
    // Percent-encoding leaves no quotes, blanks or line breaks, so the value needs no quoting:
    // "è.pdf" becomes filename*=UTF-8''%C3%A8.pdf.
    return QByteArray(param) + "*=UTF-8''" + nome.toUtf8().toPercentEncoding();
}

// Values other than 1 and 5 fall to normal, as they do for the other two priority headers in
// componi; the three have to agree.
QByteArray prioritaX(int p)
{
    switch (p) {
    case 1: return "1 (Highest)";
    case 5: return "5 (Lowest)";
    default: return "3 (Normal)";
    }
}

// One attachment, held whole in memory. componi fills its list of these before it writes any
// header, so an unreadable file stops the message early.
struct AllegatoLetto {
    QString nome;
    QByteArray dati;
    QByteArray tipo;
};

} // namespace

// Order and duplicates are kept; percorsiAllegati and the envelope loop in componi drop repeats
// afterwards, each by its own key.
QStringList vociLista(const QString &lista, QChar separatore)
{
    QStringList out;
    for (const QString &s : lista.split(separatore)) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool indirizzoValido(const QString &indirizzo)
{
    static const QString vietati = QStringLiteral("<>()[],;:\"\\");
    const qsizetype at = indirizzo.indexOf(u'@');
    // The first test covers both a missing "@" (-1) and one with nothing before it; the last
    // refuses "a@b@c".
    if (at <= 0 || at == indirizzo.size() - 1 || indirizzo.indexOf(u'@', at + 1) >= 0)
        return false;
    // With blanks, control characters and brackets refused, componi can put the address between <
    // and > without escaping.
    for (QChar c : indirizzo)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || vietati.contains(c))
            return false;
    return true;
}

// Paths are compared in absolute form: with /tmp as current directory, "a.pdf" and "/tmp/a.pdf"
// count as one. The path is returned as first written, so error messages show the spelling from
// the list.
QStringList percorsiAllegati(const QString &lista, QChar separatore)
{
    QStringList out;
    QSet<QString> visti;
    for (const QString &p : vociLista(lista, separatore)) {
        const QString chiave = QFileInfo(p).absoluteFilePath();
        if (visti.contains(chiave))
            continue;
        visti.insert(chiave);
        out << p;
    }
    return out;
}

QByteArray parolaCodificata(const QString &testo)
{
    if (asciiStampabile(testo))
        return testo.toLatin1();
    // Words of at most 45 bytes (60 characters once encoded), cut between
    // characters, folded onto continuation lines.
    QByteArray out;
    QByteArray parte;
    // Ends the current word. Readers drop the fold between two adjacent encoded words, so the text
    // joins up again without an extra blank.
    auto chiudi = [&] {
        if (parte.isEmpty())
            return;
        if (!out.isEmpty())
            out += Crlf + ' ';
        out += "=?UTF-8?B?" + parte.toBase64() + "?=";
        parte.clear();
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        QString ch = testo.mid(i, 1);
        // A surrogate pair is taken as one character; converted half by half it could not become
        // valid UTF-8.
        if (testo[i].isHighSurrogate() && i + 1 < testo.size())
            ch = testo.mid(i++, 2);
        const QByteArray b = ch.toUtf8();
        // Checked before adding, so no character straddles two words: of the two-byte "è", 22 (44
        // bytes) fill a word and the 23rd starts the next.
        if (parte.size() + b.size() > 45)
            chiudi();
        parte += b;
    }
    chiudi();
    return out;
}

QByteArray quotedPrintable(const QByteArray &utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    // After this a CR is always followed by LF, which the end-of-line test below relies on.
    const QByteArray testo = righeCrlf(utf8);
    QByteArray out;
    out.reserve(testo.size() * 11 / 10);
    int colonna = 0;
    // Takes a piece whole, so an "=XX" is never split. The 75 columns leave one for the "=" of the
    // soft break: at column 74, "=3D" would reach 77 and moves to the next line instead.
    auto aggiungi = [&](const QByteArray &pezzo) {
        if (colonna + pezzo.size() > 75) {
            out += "=" + Crlf;
            colonna = 0;
        }
        out += pezzo;
        colonna += int(pezzo.size());
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(testo[i]);
        if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') {
            out += Crlf;
            colonna = 0;
            ++i;
            continue;
        }
        // A blank before a line break or at the end of the text is written as "=20" or "=09",
        // because trailing blanks may be stripped on the way.
        const bool fineRiga = i + 1 == testo.size() || testo[i + 1] == '\r';
        const bool spazio = c == ' ' || c == '\t';
        // A dot opening a line is encoded too, so no relay mistakes it
        // for the end of the data.
        const bool puntoInizio = c == '.' && colonna == 0;
        if ((c >= 33 && c <= 126 && c != '=' && !puntoInizio) || (spazio && !fineRiga)) {
            aggiungi(QByteArray(1, char(c)));
        } else {
            // One escape per byte: "è" (C3 A8) gives "=C3=A8".
            QByteArray e("=");
            e += hex[c >> 4];
            e += hex[c & 15];
            aggiungi(e);
        }
    }
    return out;
}

// Each data line starts with its byte count as a character, 45 giving "M"; the characters after it
// carry 6 bits apiece. The bytes "Cat" become "#0V%T". Empty data still yields the begin line, the
// closing "`" and "end".
QByteArray uuencode(const QByteArray &dati, const QString &nome)
{
    // Zero becomes a backquote rather than a blank, which could be lost at the end of a line.
    auto car = [](int v) { return char(v == 0 ? '`' : v + 32); };
    QByteArray out = "begin 644 " + nome.toUtf8() + Crlf;
    for (qsizetype i = 0; i < dati.size(); i += 45) {
        const QByteArray riga = dati.mid(i, 45);
        out += car(int(riga.size()));
        for (qsizetype j = 0; j < riga.size(); j += 3) {
            const unsigned char a = static_cast<unsigned char>(riga[j]);
            // Bytes missing from the last group count as zero; the reader drops them by the count
            // at the start of the line.
            const unsigned char b = j + 1 < riga.size() ? static_cast<unsigned char>(riga[j + 1]) : 0;
            const unsigned char c = j + 2 < riga.size() ? static_cast<unsigned char>(riga[j + 2]) : 0;
            out += car(a >> 2);
            out += car(((a << 4) | (b >> 4)) & 63);
            out += car(((b << 2) | (c >> 6)) & 63);
            out += car(c & 63);
        }
        out += Crlf;
    }
    out += "`" + Crlf + "end" + Crlf;
    return out;
}

Composto componi(const Messaggio &m, const QDateTime &adesso)
{
    Composto r;
    // Clears what was gathered so far, so an error is never returned with recipients or data
    // beside it.
    auto errore = [&](const QString &e) {
        r.errore = e;
        r.dati.clear();
        r.busta.clear();
        return r;
    };
    const QChar sep = m.separatore.isNull() ? QChar(u';') : m.separatore;
    const QString mittente = m.mittente.trimmed();
    if (mittente.isEmpty())
        return errore(QStringLiteral("Manca l'indirizzo del mittente"));
    if (!indirizzoValido(mittente))
        return errore(QStringLiteral("Indirizzo del mittente non valido: %1").arg(mittente));
    const QString rispondiA = m.rispondiA.trimmed();
    if (!rispondiA.isEmpty() && !indirizzoValido(rispondiA))
        return errore(QStringLiteral("Indirizzo di risposta non valido: %1").arg(rispondiA));

    const QStringList to = vociLista(m.destinatari, sep);
    const QStringList cc = vociLista(m.copia, sep);
    const QStringList bcc = vociLista(m.copiaNascosta, sep);
    for (const QStringList *l : {&to, &cc, &bcc})
        for (const QString &a : *l)
            if (!indirizzoValido(a))
                return errore(QStringLiteral("Indirizzo non valido: %1").arg(a));
    QSet<QString> visti;
    for (const QStringList *l : {&to, &cc, &bcc})
        for (const QString &a : *l)
            if (!visti.contains(a.toLower())) {
                visti.insert(a.toLower());
                r.busta << a;
            }
    if (r.busta.isEmpty())
        return errore(QStringLiteral("Nessun destinatario"));
    // Counts distinct recipients, after repeats are dropped.
    if (m.maxDestinatari > 0 && r.busta.size() > m.maxDestinatari)
        return errore(QStringLiteral("Troppi destinatari: %1 (al massimo %2)")
                          .arg(r.busta.size())
                          .arg(m.maxDestinatari));

    QList<AllegatoLetto> allegati;
    QMimeDatabase mime;
    for (const QString &p : percorsiAllegati(m.allegati, sep)) {
        QFileInfo fi(p);
        if (!fi.exists() || !fi.isFile())
            return errore(QStringLiteral("Allegato non trovato: %1").arg(p));
        // Reading it would drop the database's locks (platform/db/filedatabase.h).
        if (eFileDatabase(p))
            return errore(QStringLiteral("Allegato non inviabile: ") + testoFileDatabase(p));
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return errore(QStringLiteral("Allegato non leggibile: %1 (%2)").arg(p, f.errorString()));
        AllegatoLetto a;
        a.nome = fi.fileName();
        a.dati = f.readAll();
        // readAll() does not report errors itself: a read that breaks off just returns the bytes
        // so far, so the error state is asked for.
        if (f.error() != QFileDevice::NoError)
            return errore(QStringLiteral("Allegato non leggibile: %1 (%2)").arg(p, f.errorString()));
        // The type follows from the file name's extension; the content is not looked at.
        a.tipo = mime.mimeTypeForFile(fi, QMimeDatabase::MatchExtension).name().toLatin1();
        if (a.tipo.isEmpty())
            a.tipo = "application/octet-stream";
        allegati << a;
    }

    // indirizzoValido has ensured one "@" with text after it, so the domain is not empty.
    const QByteArray dominio = mittente.mid(mittente.indexOf(u'@') + 1).toLatin1();
    QByteArray h;
    h += "Date: " + dataRfc(adesso) + Crlf;
    h += "From: " + casella(mittente, m.nomeMittente) + Crlf;
    // A message with Cc or Bcc alone still gets a To header, holding an empty group.
    if (to.isEmpty())
        h += "To: undisclosed-recipients:;" + Crlf;
    else
        h += intestazioneIndirizzi("To", to, nomiLista(m.nomiDestinatari, sep));
    if (!cc.isEmpty())
        h += intestazioneIndirizzi("Cc", cc, nomiLista(m.nomiCopia, sep));
    if (!rispondiA.isEmpty())
        h += "Reply-To: <" + rispondiA.toLatin1() + '>' + Crlf;
    QString oggetto = m.oggetto;
    oggetto.replace(u'\r', u' ').replace(u'\n', u' ');
    h += "Subject: " + parolaCodificata(oggetto) + Crlf;
    h += "Message-ID: <" + casuale() + '@' + dominio + '>' + Crlf;
    h += "X-Mailer: TarnoZT" + Crlf;
    h += "X-Priority: " + prioritaX(m.priorita) + Crlf;
    const QByteArray livello = m.priorita == 1 ? "High" : m.priorita == 5 ? "Low" : "Normal";
    h += "X-MSMail-Priority: " + livello + Crlf;
    h += "Importance: " + livello + Crlf;
    if (m.ricevuta) {
        h += "Disposition-Notification-To: <" + mittente.toLatin1() + '>' + Crlf;
        h += "Return-Receipt-To: <" + mittente.toLatin1() + '>' + Crlf;
    }
    h += "MIME-Version: 1.0" + Crlf;

    const QByteArray testo = m.testo.toUtf8();
    if (m.codifica == Codifica::UUEncode) {
        // Plain text with the files after it; lines stay well under the
        // 998 octets SMTP allows.
        QByteArray corpo = righeCrlf(testo);
        QByteArray sicuro;
        // Splitting at LF leaves the CR on its piece, so adding LF back restores the line. The
        // last piece gets one LF too many, which the chop takes off, also when the text is empty.
        for (const QByteArray &riga : corpo.split('\n')) {
            QByteArray rr = riga;
            while (rr.size() > 990) {
                sicuro += rr.left(990) + Crlf;
                rr = rr.mid(990);
            }
            sicuro += rr + '\n';
        }
        sicuro.chop(1);
        corpo = sicuro;
        if (!corpo.isEmpty() && !corpo.endsWith(Crlf))
            corpo += Crlf;
        for (const AllegatoLetto &a : allegati)
            corpo += Crlf + uuencode(a.dati, a.nome);
        h += "Content-Type: text/plain; charset=utf-8" + Crlf;
        h += "Content-Transfer-Encoding: 8bit" + Crlf;
        r.dati = h + Crlf + corpo;
        return r;
    }

    // Holds its own headers, a blank line and the encoded text. Without attachments it directly
    // continues the headers in h; with them it becomes the first part after a boundary. For that
    // reason h must not end with a blank line here.
    QByteArray parteTesto;
    parteTesto += QByteArray("Content-Type: ") + (m.html ? "text/html" : "text/plain") + "; charset=utf-8" + Crlf;
    parteTesto += "Content-Transfer-Encoding: quoted-printable" + Crlf;
    if (m.html && !m.baseContenuti.trimmed().isEmpty() && asciiStampabile(m.baseContenuti.trimmed()))
        parteTesto += "Content-Base: \"" + m.baseContenuti.trimmed().toLatin1() + '"' + Crlf;
    parteTesto += Crlf + quotedPrintable(testo);
    // Lets a message without attachments end in a complete line; an empty text already ends with
    // the blank line after the headers.
    if (!parteTesto.endsWith(Crlf))
        parteTesto += Crlf;

    if (allegati.isEmpty()) {
        r.dati = h + parteTesto;
        return r;
    }
    // The encoded bodies cannot contain "=_": quoted-printable writes a real "=" as "=3D", and
    // base64 has no "_".
    const QByteArray confine = "=_TarnoZT_" + casuale();
    h += "Content-Type: multipart/mixed; boundary=\"" + confine + '"' + Crlf;
    // The message is written in place: a large attachment is not copied again.
    qsizetype stima = h.size() + parteTesto.size() + 256;
    // The base64 length is scaled by 78/76 for the CR LF after each 76 characters, with room added
    // for the part's headers. A low estimate costs a reallocation, not a wrong message.
    for (const AllegatoLetto &a : allegati)
        stima += (a.dati.size() + 2) / 3 * 4 * 78 / 76 + 512;
    r.dati.reserve(stima);
    r.dati += h;
    r.dati += Crlf + "This is a multi-part message in MIME format." + Crlf;
    r.dati += Crlf + "--" + confine + Crlf + parteTesto;
    for (const AllegatoLetto &a : allegati) {
        // The CR LF before the dashes belongs to the delimiter, not to the part ahead of it.
        r.dati += Crlf + "--" + confine + Crlf;
        r.dati += "Content-Type: " + a.tipo + "; " + parametroNome("name", a.nome) + Crlf;
        r.dati += "Content-Transfer-Encoding: base64" + Crlf;
        r.dati += "Content-Disposition: attachment; " + parametroNome("filename", a.nome) + Crlf;
        r.dati += Crlf;
        aggiungiBase64Righe(r.dati, a.dati);
    }
    // The trailing "--" marks the last boundary and tells readers that no part follows.
    r.dati += Crlf + "--" + confine + "--" + Crlf;
    return r;
}

} // namespace tz::mail
