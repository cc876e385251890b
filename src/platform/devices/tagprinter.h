#pragma once
// The RFID label printer: it gets a ZPL job (the printer writes the tag and
// prints its label) over the network or over a serial line. The address is
// one settings value:
//
//   tcp:host:port                     e.g. tcp:192.168.1.50:9100
//   serial:/dev/ttyUSB0,9600,8N1      device, baud, data bits, parity (N/E/O), stop bits
//
// Sending is asynchronous: `invia` returns at once and the outcome comes as
// `inviato` or `fallito`. A job counts as sent only when every byte was
// handed over (TCP: the connection closed cleanly after the last byte). A
// job that fails, and every job queued after it, stays pending: nothing is
// lost, and `riprova` (the next label print) sends them again in order. The
// whole of one attempt is bounded by a time-out (5 s unless set).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QSerialPort;
class QTcpSocket;
class QTimer;

namespace tz::devices {

struct DestinazioneTag {
    enum class Tipo { Tcp, Seriale };
    Tipo tipo = Tipo::Tcp;
    QString host;       // tcp
    quint16 porta = 0;  // tcp
    QString dispositivo; // serial
    int baud = 9600;
    int bitDati = 8;
    char parita = 'N';  // 'N', 'E', 'O'
    int bitStop = 1;
    QString testo;      // the value as written, for messages

    // Reads an address as above; nullopt with a message naming the value
    // when it is malformed.
    static std::optional<DestinazioneTag> leggi(const QString &valore, QString *errore = nullptr);
};

class TagPrinter : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutPredefinitoMs = 5000;

    explicit TagPrinter(QObject *parent = nullptr);
    ~TagPrinter() override;

    // The address jobs go to from now on (pending jobs included). False,
    // with `errore()`, when it cannot be read; the jobs then wait.
    bool setDestinazione(const QString &valore);
    QString destinazione() const { return m_destinazione ? m_destinazione->testo : QString(); }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Queues a job and starts sending when idle. False, with `errore()`,
    // when no valid address is set: the job is kept pending all the same.
    bool invia(const QByteArray &job);
    // Sends the pending jobs again (no-op while a send is running or when
    // nothing is pending).
    bool riprova();
    // Drops the pending jobs that are not being sent at this moment (bytes
    // already on their way cannot be called back); their number.
    int scartaInSospeso();

    int inSospeso() const { return int(m_coda.size()); }
    // True when an equal job is still waiting (or being sent).
    bool inCoda(const QByteArray &job) const { return m_coda.contains(job); }
    bool occupata() const { return m_occupata; }
    QString errore() const { return m_errore; }

signals:
    void inviato(const QByteArray &job);
    // The message names the printer and the cause; the job stays pending.
    void fallito(const QString &messaggio);

private:
    void avviaProssimo();
    void inviaTcp();
    void inviaSeriale();
    void scritti(qint64 n);
    void riuscito();
    void fallimento(const QString &causa);
    void chiudiCanale();

    std::optional<DestinazioneTag> m_destinazione;
    QList<QByteArray> m_coda;
    QTcpSocket *m_socket = nullptr;
    QSerialPort *m_seriale = nullptr;
    QTimer *m_timer = nullptr;
    qint64 m_scritti = 0;
    bool m_occupata = false;
    bool m_tuttoScritto = false;
    int m_timeoutMs = TimeoutPredefinitoMs;
    QString m_errore;
};

} // namespace tz::devices
