/*
 * Builds the text printed along a fabric's edge for two kinds of printer and sends it over a
 * serial port. The functions in the cimossa namespace turn the order data into bytes and touch no
 * port; StampantiCimossa opens the port, writes those bytes and keeps the last error text. One
 * printer gets its whole job in a single write, while the other is driven metre by metre. For the
 * latter the caller must pass the same StatoZanasi on successive calls, since it remembers which
 * metre has already been handled.
 */
#include "cimossa.h"

#include "codifica.h"
#include "platform/cp1252.h"
#include "testo.h"

#include <QSerialPort>

namespace tz::devices {

namespace cimossa {

bool stampaAttiva(const DatiCimossa &d)
{
    return d.flag15 == u"Vero";
}

// An unknown kind comes back empty, which sends both message builders to their last branch rather
// than to an error.
QString tipo(const DatiCimossa &d)
{
    const QString t = d.vjTipo.trimmed().toUpper();
    if (t == u"NORV" || t == u"QRV" || t == u"MONO" || t == u"FREE")
        return t;
    return {};
}

QString parolaColore(const DatiCimossa &d)
{
    const QString c = d.colore.toUpper();
    if (c == u"B" || c == u"W")
        return QStringLiteral("BIANCO");
    if (c == u"G" || c == u"Y")
        return QStringLiteral("GIALLO");
    if (c == u"A" || c == u"O")
        return QStringLiteral("ARANCIO");
    return {};
}

// Prefixes decide, so "KALDORPST20" gives "KALDOR PST", while "KALDOR12" and any article not
// listed fall through to "KALDOR".
QString parolaLinea(const DatiCimossa &d)
{
    const QString a = d.articolo.trimmed().toUpper();
    if (a.left(9) == u"KALDORPST")
        return QStringLiteral("KALDOR PST");
    if (a.left(5) == u"VINOK")
        return QStringLiteral("VINOKSP14");
    if (a.left(4) == u"ULMA")
        return QStringLiteral("ULMA");
    return QStringLiteral("KALDOR");
}

// Pads with zeros and keeps the last nine characters: "1234" becomes "000001234", and a longer
// piece loses its leading characters. A value of zero or less gives an empty part.
QString partePezza(const DatiCimossa &d)
{
    if (valoreOZero(d.pezza) <= Amount())
        return {};
    return (QStringLiteral("0000000000") + d.pezza.trimmed()).right(9);
}

// Returns the number of the metre being run, counted from 1, and the centimetres already run
// inside it. At 12.60 metres cm is 1260, so the result is {13, 60}.
std::pair<int, int> metroInCorso(const QString &metri)
{
    const qint64 cm = (valoreOZero(metri) * Amount(100)).toInteger();
    const int dentro = cm >= 10 || cm <= -10 ? int(cm % 100) : 0;
    const qint64 interi = cm > 100 ? cm / 100 : 0;
    return {int(interi + 1), dentro};
}

namespace {
QString cimossaTestoQrv(const DatiCimossa &d, const QString &pezza)
{
    return pezza + QStringLiteral(", ") + parolaLinea(d) + QStringLiteral(", ") + d.riferimento
           + QStringLiteral(", PW,") + parolaColore(d);
}

QByteArray cimossaFrame(const QByteArray &contenuto)
{
    return STX + contenuto + ETX;
}

// The texts of the work order and the piece that the printed text carries,
// each as the printer's language allows it: false with the field named in
// `errore` when one holds a character the printer would read as a command.
bool cimossaCampiStampabili(const DatiCimossa &d, Linguaggio l, QString *errore)
{
    const std::pair<QString, QString> campi[] = {
        {d.riferimento, QStringLiteral("Il riferimento cliente")},
        {d.colore, QStringLiteral("Il colore")},
        {partePezza(d), QStringLiteral("La pezza cliente")},
    };
    for (const auto &[testo, campo] : campi)
        if (!codificaTesto(l, testo, campo, errore))
            return false;
    return true;
}
} // namespace

// Returns nullopt, with the reason in errore, when a field cannot be printed. With printing off
// the fields are not checked, as none of them is sent.
std::optional<QByteArray> framesVJ(const DatiCimossa &d, QString *errore)
{
    if (!stampaAttiva(d))
        return cimossaFrame("MZERO");
    if (!cimossaCampiStampabili(d, Linguaggio::StampanteVJ, errore))
        return std::nullopt;
    const QString k = tipo(d);
    const QString rif = d.riferimento.trimmed();
    const QString codiceColore = d.colore.toUpper().trimmed();
    // This choice stands for NORV, FREE and unknown kinds, which differ only in their text; QRV
    // and MONO replace it.
    QByteArray scelta = "MFREE";
    QString testo;
    if (k == u"NORV") {
        testo = QStringLiteral("NORVATEK ") + rif + u' ' + codiceColore + QStringLiteral(" PW");
    } else if (k == u"QRV") {
        scelta = "MQUARVL";
        testo = cimossaTestoQrv(d, partePezza(d));
    } else if (k == u"MONO") {
        scelta = "MMONO";
        testo = rif + u' ' + codiceColore + QStringLiteral(" PW");
    } else if (k == u"FREE") {
        testo = rif;
    } else {
        testo = cimossaTestoQrv(d, partePezza(d));
    }
    const QByteArray parametri = QByteArray("UCONT1") + LF + "1" + LF + "999" + LF + "1" + LF + "1" + LF + "1"
                                 + LF + "0" + LF;
    // The order is selection, counter parameters, then text, each in its own STX/ETX frame but
    // joined so that one write carries them all.
    return cimossaFrame(scelta) + cimossaFrame(parametri)
           + cimossaFrame(QByteArray("UPRODOTTO") + LF + cp1252::encode(testo));
}

// Meant to be called repeatedly as the length grows. It can ask for the relay at the start of a
// metre and for a message past its middle, each once per metre; an empty result means there is
// nothing to send yet.
InvioZanasi messaggioZanasi(const DatiCimossa &d, StatoZanasi &stato)
{
    InvioZanasi r;
    // The name field is padded to eight characters, so "VUOTO" gets three blanks; a new name must
    // not exceed eight, as padding does not shorten it.
    auto messaggio = [](const char *nome, const QString &testo) {
        return QByteArray("$00WT000B") + QByteArray(nome).leftJustified(8, ' ') + cp1252::encode(testo) + "  " + CR;
    };
    const auto [m, dentro] = metroInCorso(d.metri);
    // Leaves stato untouched, so when printing is switched on again the metre is judged by what
    // was last recorded.
    if (!stampaAttiva(d)) {
        r.messaggio = messaggio("VUOTO", {});
        return r;
    }
    const QString ms = QString::number(m);
    // The first metre needs no switch. At 12.30 metres, m is 13 and the relay is asked for once;
    // later calls in metre 13 find it in ultZan.
    if (m > 1 && stato.ultZan != ms) {
        r.commutaRele = true;
        stato.ultZan = ms;
    }
    // The relay request, if any, is returned here without a message. At 12.30 metres dentro is 30
    // and nothing is printed; at 12.60 it is 60 and the text for metre 13 goes out.
    if (dentro <= 50 || stato.nextzan == ms)
        return r;
    stato.nextzan = ms;
    // Refused once for this metre, as a message that went out would be.
    if (!cimossaCampiStampabili(d, Linguaggio::Zanasi, &r.errore))
        return r;
    const QString k = tipo(d);
    const QString rif = d.riferimento.trimmed();
    const QString codiceColore = d.colore.toUpper().trimmed();
    const QString pezza = partePezza(d);
    const QString g020 = QStringLiteral("^N4^ |G020| ");
    const QString n4 = QStringLiteral("^N4^ ");
    if (k == u"NORV") {
        r.messaggio = messaggio("NORVATEK", n4 + ms + QStringLiteral(" NORVATEK ") + rif + u' ' + codiceColore + QStringLiteral(" PW"));
    } else if (k == u"QRV") {
        // Without a piece part the text reads "m , line, ...".
        r.messaggio = messaggio("QUARVL01", g020 + ms + u' ' + cimossaTestoQrv(d, pezza));
    } else if (k == u"MONO") {
        r.messaggio = messaggio("MONOQRVL", g020 + ms + u' ' + rif + u' ' + codiceColore + QStringLiteral(" PW"));
    } else if (k == u"FREE") {
        r.messaggio = messaggio("FREEQRVL", n4 + ms + u' ' + rif);
    } else if (!pezza.isEmpty()) {
        r.messaggio = messaggio("FREEQRVL", n4 + ms + u' ' + cimossaTestoQrv(d, pezza));
    } else {
        r.messaggio = messaggio("FREEQRVL", g020 + ms + u' ' + cimossaTestoQrv(d, {}));
        // Only this branch, an unknown kind without a piece part, hands the metre number back for
        // display.
        r.titolo = ms;
    }
    return r;
}

} // namespace cimossa

StampantiCimossa::StampantiCimossa(QObject *parent)
    : QObject(parent)
    , m_porta(new QSerialPort(this))
{
}

StampantiCimossa::~StampantiCimossa()
{
    if (m_porta->isOpen())
        m_porta->close();
}

// Keeps the port open between messages and reopens it only when the device or its settings change,
// since both are part of the key.
bool StampantiCimossa::apri(const ConfigPorta &porta)
{
    const QString chiave = porta.dispositivo + u'|' + porta.impostazioni;
    if (m_porta->isOpen() && chiave == m_aperta)
        return true;
    if (m_porta->isOpen())
        m_porta->close();
    m_aperta.clear();
    m_porta->setPortName(porta.dispositivo);
    if (!m_porta->open(QIODevice::ReadWrite)) {
        m_errore = porta.dispositivo + QStringLiteral(": ") + m_porta->errorString();
        return false;
    }
    // Settings are applied to the opened port, and the key is recorded only afterwards.
    applicaImpostazioniPorta(*m_porta, porta.impostazioni);
    m_aperta = chiave;
    return true;
}

// Success means the port accepted all the bytes, not that the printer has printed them.
bool StampantiCimossa::scrivi(const QByteArray &b)
{
    if (m_porta->write(b) != b.size()) {
        // The error text is taken before the port is closed, while it still describes the failed
        // write.
        m_errore = m_porta->portName() + QStringLiteral(": ") + m_porta->errorString();
        // The next message opens the port again.
        m_porta->close();
        m_aperta.clear();
        return false;
    }
    return true;
}

// An unconfigured printer counts as success, so stations without one carry on. The frames are
// built before the port is opened, so a refused text sends nothing.
bool StampantiCimossa::inviaCimossa(const ConfigPorta &porta, const DatiCimossa &d)
{
    m_errore.clear();
    if (!porta.configurata())
        return true;
    const std::optional<QByteArray> frames = cimossa::framesVJ(d, &m_errore);
    if (!frames) {
        m_errore = QStringLiteral("Cimossa non stampata: ") + m_errore;
        return false;
    }
    return apri(porta) && scrivi(*frames);
}

bool StampantiCimossa::inviaZanasi(const ConfigPorta &porta, const QString &releZ, const DatiCimossa &d,
                                   StatoZanasi &stato)
{
    m_errore.clear();
    if (!porta.configurata())
        return true;
    // The port comes first because building the message marks the metre as done in stato; if
    // opening fails, the same metre can still be tried on the next call.
    if (!apri(porta))
        return false;
    const InvioZanasi invio = cimossa::messaggioZanasi(d, stato);
    // Comes before the error check, so the relay still switches when the text of that metre is
    // refused.
    if (invio.commutaRele && !releZ.trimmed().isEmpty())
        emit commutaRele(QStringLiteral("  http://") + releZ.trimmed() + QStringLiteral("/toggle.cgi?toggle=A"));
    if (!invio.errore.isEmpty()) {
        m_errore = QStringLiteral("Cimossa non stampata: ") + invio.errore;
        return false;
    }
    // The usual outcome between two messages, and not a failure.
    if (invio.messaggio.isEmpty())
        return true;
    if (!scrivi(invio.messaggio))
        return false;
    if (!invio.titolo.isEmpty())
        emit titolo(invio.titolo);
    return true;
}

} // namespace tz::devices
