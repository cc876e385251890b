/*
 * Turns an address text into a destination and delivers queued byte jobs to it one at a time, over
 * TCP or a serial port. `avviaProssimo` opens a fresh channel for the job at the head of the
 * queue, `scritti` counts the bytes that have left, and the attempt ends in `riuscito` or
 * `fallimento`, which both close the channel. The job leaves the queue only in `riuscito`, which
 * then starts the next one. After a failure the queue rests until `invia` or `riprova` is called.
 * `m_occupata` marks a running attempt and keeps a second one from starting.
 */
#include "tagprinter.h"

#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

namespace tz::devices {

namespace {
QString tagpMalformato(const QString &valore)
{
    return QStringLiteral("Indirizzo della stampante RFID non valido: \"%1\" "
                          "(atteso tcp:host:porta oppure serial:/dev/ttyUSB0,9600,8N1)")
        .arg(valore);
}
} // namespace

std::optional<DestinazioneTag> DestinazioneTag::leggi(const QString &valore, QString *errore)
{
    const QString v = valore.trimmed();
    auto rifiuta = [&]() -> std::optional<DestinazioneTag> {
        if (errore)
            *errore = tagpMalformato(v);
        return std::nullopt;
    };
    DestinazioneTag d;
    // Set before any parsing, since `fallimento` names the printer with this text.
    d.testo = v;
    if (v.startsWith(u"tcp:", Qt::CaseInsensitive)) {
        const QString resto = v.mid(4);
        // The last colon separates the port, so an IPv6 host keeps its own: "[::1]:9100" splits at
        // 5 into "[::1]" and 9100. No colon (-1) and nothing before it (0) are both refused.
        const qsizetype due = resto.lastIndexOf(u':');
        if (due <= 0)
            return rifiuta();
        bool ok = false;
        const uint porta = resto.mid(due + 1).toUInt(&ok);
        // Checked while still a uint: cast first, 65536 would wrap to 0 and 65537 to port 1.
        if (!ok || porta == 0 || porta > 65535)
            return rifiuta();
        d.tipo = Tipo::Tcp;
        d.host = resto.left(due).trimmed();
        // An IPv6 literal may be written in brackets.
        if (d.host.startsWith(u'[') && d.host.endsWith(u']'))
            d.host = d.host.mid(1, d.host.size() - 2);
        // Tested last, because "[]" or blanks become empty only after the trimming above.
        if (d.host.isEmpty())
            return rifiuta();
        d.porta = quint16(porta);
        return d;
    }
    if (v.startsWith(u"serial:", Qt::CaseInsensitive)) {
        // Baud and format may be left out and then keep the defaults 9600 and 8N1. A part that is
        // present but empty, as in "serial:/dev/ttyUSB0,", is refused.
        const QStringList parti = v.mid(7).split(u',');
        d.tipo = Tipo::Seriale;
        d.dispositivo = parti.value(0).trimmed();
        if (d.dispositivo.isEmpty() || parti.size() > 3)
            return rifiuta();
        if (parti.size() >= 2) {
            bool ok = false;
            d.baud = parti.at(1).trimmed().toInt(&ok);
            if (!ok || d.baud <= 0)
                return rifiuta();
        }
        if (parti.size() == 3) {
            const QString f = parti.at(2).trimmed().toUpper();
            // The size test comes first, so the three characters read after it exist.
            if (f.size() != 3 || !QStringLiteral("5678").contains(f.at(0)) || !QStringLiteral("NEO").contains(f.at(1))
                || !QStringLiteral("12").contains(f.at(2)))
                return rifiuta();
            d.bitDati = f.at(0).digitValue();
            d.parita = char(f.at(1).unicode());
            d.bitStop = f.at(2).digitValue();
        }
        return d;
    }
    return rifiuta();
}

TagPrinter::TagPrinter(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // One time-out covers connecting, writing and closing together; bytes getting through do not
    // restart it.
    connect(m_timer, &QTimer::timeout, this, [this] {
        fallimento(QStringLiteral("nessuna risposta entro %1 s").arg(m_timeoutMs / 1000.0, 0, 'g', 3));
    });
}

TagPrinter::~TagPrinter()
{
    chiudiCanale();
}

bool TagPrinter::setDestinazione(const QString &valore)
{
    QString e;
    auto d = DestinazioneTag::leggi(valore, &e);
    if (!d) {
        m_errore = e;
        // A value that cannot be read also drops the previous address. An attempt already running
        // goes on over its open channel.
        m_destinazione.reset();
        return false;
    }
    m_destinazione = d;
    return true;
}

bool TagPrinter::invia(const QByteArray &job)
{
    // Queued before the address is checked, so the job waits even when this returns false.
    m_coda.append(job);
    if (!m_destinazione) {
        if (m_errore.isEmpty())
            m_errore = QStringLiteral("Stampante RFID non impostata");
        return false;
    }
    avviaProssimo();
    return true;
}

bool TagPrinter::riprova()
{
    if (!m_destinazione)
        return false;
    avviaProssimo();
    return true;
}

int TagPrinter::scartaInSospeso()
{
    // The head must stay while it is being sent: `scritti` reads its size and `riuscito` removes
    // it. With three jobs queued and one under way, two are dropped.
    const int restano = m_occupata && !m_coda.isEmpty() ? 1 : 0;
    const int scartati = int(m_coda.size()) - restano;
    m_coda.erase(m_coda.begin() + restano, m_coda.end());
    return scartati;
}

void TagPrinter::avviaProssimo()
{
    if (m_occupata || m_coda.isEmpty() || !m_destinazione)
        return;
    // Set before the channel opens, because `scritti` and `fallimento` ignore reports that come
    // while `m_occupata` is false.
    m_occupata = true;
    m_scritti = 0;
    m_tuttoScritto = false;
    m_timer->start(m_timeoutMs);
    if (m_destinazione->tipo == DestinazioneTag::Tipo::Tcp)
        inviaTcp();
    else
        inviaSeriale();
}

void TagPrinter::inviaTcp()
{
    auto *s = new QTcpSocket(this);
    m_socket = s;
    connect(s, &QTcpSocket::connected, this, [this, s] {
        // `chiudiCanale` clears `m_socket`, so a signal from an earlier attempt's socket no longer
        // matches and cannot touch the current job.
        if (s == m_socket)
            s->write(m_coda.first());
    });
    connect(s, &QTcpSocket::bytesWritten, this, [this, s](qint64 n) {
        if (s == m_socket)
            scritti(n);
    });
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
        if (s != m_socket)
            return;
        if (m_tuttoScritto)
            riuscito();
        else
            fallimento(QStringLiteral("la stampante ha chiuso la connessione prima della fine del lavoro"));
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        if (s != m_socket)
            return;
        // The printer closing its side after taking the whole job is the
        // normal end, reported by `disconnected`.
        if (m_tuttoScritto && e == QAbstractSocket::RemoteHostClosedError)
            return;
        fallimento(s->errorString());
    });
    s->connectToHost(m_destinazione->host, m_destinazione->porta);
}

void TagPrinter::inviaSeriale()
{
    auto *p = new QSerialPort(this);
    m_seriale = p;
    p->setPortName(m_destinazione->dispositivo);
    connect(p, &QSerialPort::bytesWritten, this, [this, p](qint64 n) {
        if (p == m_seriale)
            scritti(n);
    });
    connect(p, &QSerialPort::errorOccurred, this, [this, p](QSerialPort::SerialPortError e) {
        // A failed open also raises this signal, but the port is then not open; that case is
        // reported once, by the code below.
        if (p == m_seriale && e != QSerialPort::NoError && p->isOpen())
            fallimento(p->errorString());
    });
    if (!p->open(QIODevice::WriteOnly)) {
        const QString causa = p->errorString();
        // Reported from the event loop, as every other outcome.
        QTimer::singleShot(0, this, [this, p, causa] {
            if (p == m_seriale)
                fallimento(causa);
        });
        return;
    }
    const auto parita = m_destinazione->parita == 'E'   ? QSerialPort::EvenParity
                        : m_destinazione->parita == 'O' ? QSerialPort::OddParity
                                                        : QSerialPort::NoParity;
    p->setBaudRate(m_destinazione->baud);
    p->setDataBits(QSerialPort::DataBits(m_destinazione->bitDati));
    p->setParity(parita);
    p->setStopBits(m_destinazione->bitStop == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    p->setFlowControl(QSerialPort::NoFlowControl);
    if (p->write(m_coda.first()) < 0) {
        const QString causa = p->errorString();
        // Deferred so that `invia` returns before `fallito` is emitted. If the time-out closes the
        // port first, the pointer test discards this report.
        QTimer::singleShot(0, this, [this, p, causa] {
            if (p == m_seriale)
                fallimento(causa);
        });
    }
}

void TagPrinter::scritti(qint64 n)
{
    if (!m_occupata)
        return;
    m_scritti += n;
    // The bytes may leave in pieces: a job of 1000 reported as 600 and then 400 goes on only at
    // the second report. The flag keeps the end from being handled twice.
    if (m_scritti < m_coda.first().size() || m_tuttoScritto)
        return;
    // Set before disconnecting, since `disconnected` can be emitted inside that call and its
    // handler reads the flag to tell success from failure.
    m_tuttoScritto = true;
    if (m_socket)
        m_socket->disconnectFromHost(); // `disconnected` ends the job
    else
        riuscito();
}

void TagPrinter::riuscito()
{
    m_timer->stop();
    chiudiCanale();
    // The job is taken out and the state made idle before the signal, so a slot may call `invia`
    // at once. If that starts the next job, the `avviaProssimo` below does nothing.
    const QByteArray job = m_coda.takeFirst();
    m_occupata = false;
    m_errore.clear();
    emit inviato(job);
    avviaProssimo();
}

void TagPrinter::fallimento(const QString &causa)
{
    // Only the first cause of a failed attempt is reported. The next job is not started here, so
    // an unreachable printer is not tried in a loop and the order is kept.
    if (!m_occupata)
        return;
    m_timer->stop();
    chiudiCanale();
    m_occupata = false;
    m_errore = QStringLiteral("Stampante RFID %1 non raggiungibile: %2. Il tag resta in attesa e sarà inviato "
                              "di nuovo alla prossima stampa del cartellino di questa pezza.")
                   .arg(m_destinazione ? m_destinazione->testo : QString(), causa);
    emit fallito(m_errore);
}

void TagPrinter::chiudiCanale()
{
    if (QTcpSocket *s = m_socket) {
        // The pointer is cleared and the signals cut before `abort`, which emits `disconnected`
        // and would otherwise come back as a failure. Deletion is deferred because this can run
        // inside a signal of the same socket.
        m_socket = nullptr;
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    if (QSerialPort *p = m_seriale) {
        m_seriale = nullptr;
        p->disconnect(this);
        if (p->isOpen())
            p->close();
        p->deleteLater();
    }
}

} // namespace tz::devices
