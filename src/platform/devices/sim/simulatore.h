#pragma once
// A stand-in for the station's serial devices and for the networked
// inspection machine, so that tests and the demo need no hardware.
//
// It listens on a pseudo-terminal (the reader opens its slave side like a
// serial port; a stable link names it, so a "cable pull" followed by a new
// pseudo-terminal keeps the same device name) or on a TCP server at
// 127.0.0.1 on a port chosen at run time.
//
// What it is:
//  - a metre counter of any version ("024", "039", "017", "039t", "SCD",
//    "SCDp"), whose metres advance at a given speed; on TCP it is the
//    networked machine ("C" read, "A" zero);
//  - a weight indicator streaming its frames ("Pavone", "Pavone" 102,
//    "WIN9"); an SCD unit also answers weight requests;
//  - a selvedge printer, which only records the bytes it gets;
//  - the RFID label printer: always on TCP, it records each job it gets and
//    keeps everything received in a file (`fileRicevuti`) for a look.
//
// Every byte received and every command with its arrival time are recorded
// for the tests. Adverse modes make it misbehave on purpose.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

namespace tz::devices::sim {

enum class Genere { Contametri, Pavone, Pavone102, Win9, Stampante, StampanteRfid };

enum class Avversita {
    Nessuna,
    NessunaRisposta,   // takes commands, answers nothing (a counter gone silent)
    FrameParziali,     // each answer in two halves, the second one later
    DueFrame,          // each answer sent twice at once
    RispostaTardiva,   // each answer after `ritardoMs`
    ConnessioneCaduta, // the line drops instead of answering: TCP closes the
                       // connection; serial closes the pseudo-terminal as a
                       // pulled cable would (`avvia` plugs it back in)
    FrameGuasti,       // answers with garbage in place of the value
};

// The modes by the names the simulator program takes ("normale", "muto",
// "caduta", ...); nullopt for a name it does not know.
std::optional<Avversita> avversitaDaNome(const QString &nome);
QStringList nomiAvversita();

struct OpzioniSimulatore {
    Genere genere = Genere::Contametri;
    QString versione = QStringLiteral("024");
    QString indirizzo = QStringLiteral("01");
    bool tcp = false;
    double velocita = 0.0;      // metres per second
    int decimali = 2;           // decimals of the serial counter answers
    double peso = 12.34;        // weight given by scales and SCD units
    int instabili = 0;          // weight frames marked unstable before the stable ones
    int intervalloPesoMs = 200; // stream of the indicators
    Avversita avversita = Avversita::Nessuna;
    int ritardoMs = 300;        // late answers, second halves
    QString collegamento;       // pty: a stable link to the slave side
    QString fileRicevuti;       // RFID printer: where the bytes received are kept
};

class Simulatore : public QObject {
    Q_OBJECT
public:
    struct Comando {
        QByteArray byte;
        qint64 ms = 0;          // since the simulator started
    };

    explicit Simulatore(const OpzioniSimulatore &opzioni, QObject *parent = nullptr);
    ~Simulatore() override;

    // Opens the pseudo-terminal or the server. False with `errore()` set.
    bool avvia();
    // The cable pulled, the machine switched off: everything closed.
    void ferma();
    bool attivo() const;
    QString errore() const { return m_errore; }

    // The device name the reader opens (the link when one was asked for).
    QString dispositivo() const;
    quint16 porta() const;

    void setAvversita(Avversita a) { m_opz.avversita = a; }
    void setPeso(double kg) { m_opz.peso = kg; }
    double metri() const;
    void setMetri(double m);

    QByteArray ricevuti() const { return m_ricevuti; }
    QList<Comando> comandi() const { return m_comandi; }
    void azzeraRegistro() { m_ricevuti.clear(); m_comandi.clear(); }
    // The most TCP operations seen open at the same time.
    int massimoConnessioni() const { return m_maxConnessioni; }
    int connessioni() const { return m_connessioni; }

    // The answer frame of a version for a reading (metres or weight).
    static QByteArray frameMetri(const QString &versione, const QString &indirizzo, double metri, int decimali);
    static QByteArray framePesoScd(double kg);
    static QByteArray framePesoIndicatore(Genere g, double kg, bool stabile);

    // Writes into a folder's TarnoZT.ini the keys that point `sezione` at
    // this simulator: Dispositivo, NumeroPorta, Versione, Indirizzo and
    // ImpostazioniPorta for a serial device, [Ambiente] ZeriradIP40 and
    // ZeriradPorta40 for the networked machine; for the RFID printer
    // zerirad.ini [RFID] Stampante = "tcp:127.0.0.1:<port>".
    bool scriviImpostazioni(const QString &cartella, const QString &sezione) const;

signals:
    void comandoRicevuto(const QByteArray &comando);

private:
    void dati(const QByteArray &b, QTcpSocket *da);
    void esegui(const QByteArray &comando, QTcpSocket *da);
    void rispondi(const QByteArray &risposta, QTcpSocket *a);
    void scrivi(const QByteArray &b, QTcpSocket *a);
    void leggiPty();
    void emettiPeso();

    OpzioniSimulatore m_opz;
    QString m_errore;
    int m_master = -1;
    int m_slave = -1;
    QString m_nomeSlave;
    QSocketNotifier *m_notifier = nullptr;
    QTcpServer *m_server = nullptr;
    quint16 m_portaTcp = 0;
    QTimer *m_flusso = nullptr;
    QElapsedTimer m_orologio;
    QElapsedTimer m_corsa;       // since the metres were last set
    double m_metriBase = 0;
    QByteArray m_ricevuti;
    QByteArray m_parziale;
    QList<Comando> m_comandi;
    int m_connessioni = 0;
    int m_maxConnessioni = 0;
    int m_pesiEmessi = 0;
};

} // namespace tz::devices::sim
