#pragma once
// The link to a metre counter (and to the SCD units that also weigh): one
// instance talks to one device, over its serial port or, when the
// installation names a networked inspection machine, over TCP.
//
// The protocol version is a parameter of the one reader:
//
//   Version  read command   zero command          value in the answer
//   "024"    "@C" addr CR   "@A" addr CR          from character 7, CR dropped
//   "039"    "@p" addr CR   "@P" addr CR          from character 8, CR dropped
//   "017"    "@p" addr CR   "@P" addr CR          from character 8, CR dropped
//   "039t"   "@t" addr CR   "@T" addr CR, then    from character 8, CR dropped
//                           "@P" addr CR 200 ms later
//   "SCD"    STX "M" CR     STX "A" CR            none: callers read InputString
//   "SCDp"   STX "P" CR     none                  none
//
// Serial: `Load` writes the read command and takes at once what the port has
// received since the previous `Load`, so a poll reads the answer to the
// previous poll and never waits. Of what arrived, only the last complete
// CR-ended frame counts; a frame still arriving is kept for the next poll.
//
// Networked machine: one short connection per read or zero; "C" is answered
// by "C" and six digits (hundredths of a metre), "A" zeroes. The test window
// sends its commands ("P", "Scale_ReadStable;", any other) the same way
// through `comandoRete`. One connection
// serves every reader of the program, one operation at a time: a `Load` or
// `Reset` that comes due while another is under way is skipped (returns
// false) rather than queued behind it.
//
// Failures never stop the station: `titolo` reports the step and the error
// ("0-start = /dev/ttyS0: ..."), `InputString` keeps the last good answer and
// `aggiornato()` turns false (the reading is stale). An unplugged port or an
// unreachable machine is tried again every 2 s, so a pulled cable or a
// restarted machine recovers unattended; `collegamento()` tells a device that
// is silent on a working link from a link that is gone. Answers that do not
// parse are ignored and counted, never read as 0 m.
#include "impostazioni.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QSerialPort;
class QTcpSocket;
class QTimer;

namespace tz::devices {

// The link to the device as the last operations left it.
enum class Collegamento {
    Attivo,        // the port is open / the machine took the connection
    Perso,         // the port or the machine went away; the next try is due later
    Riconnessione, // after a loss: trying again, no good answer yet
};

class Lettore : public QObject {
    Q_OBJECT
public:
    static constexpr int RiprovaMs = 2000;
    static constexpr int PausaReset039tMs = 200;

    Lettore(const ConfigPorta &porta, const ConfigRete &rete, QObject *parent = nullptr);
    ~Lettore() override;

    // The reader's settings; changing the port's takes effect at the next
    // opening.
    QString Version;
    QString Address;
    QString PortSettings;
    std::optional<int> PortNumber;
    QString Dispositivo;
    // The last good answer (serial: the whole frame; networked: six digits).
    QString InputString;

    QString InputValue() const;

    // The commands of a version; nullopt for a version without one (the
    // caller reports "Manca versione lettore").
    static std::optional<QByteArray> LoadCommand(const QString &version, const QString &address);
    static std::optional<QByteArray> ResetCommand(const QString &version, const QString &address);
    // The refusal of an address the "@" commands of `version` cannot carry
    // as typed: a "@" would begin a command of its own, a control character
    // change or end one (CR ends it), a character past ASCII go out as
    // another byte. nullopt: carried, or a version that sends no address.
    // `Load` and `Reset` then send nothing and say it in the title.
    static std::optional<QString> rifiutoIndirizzo(const QString &version, const QString &address);
    // The reading cut out of a serial answer.
    static QString valoreSeriale(const QString &version, const QString &inputString);
    static QString erroreVersione() { return QStringLiteral("Manca versione lettore"); }

    bool inRete() const { return m_rete.attiva(); }
    // True when the last `Load` brought a new good answer.
    bool aggiornato() const { return m_aggiornato; }
    Collegamento collegamento() const;
    // Answers received that could not be read.
    int scartate() const { return m_scartate; }
    // An operation (network read, zeroing, preset) is under way.
    bool occupato() const;

    // One read. False when skipped: another operation is under way on the
    // shared connection, or the device is waiting for its next retry.
    // `letturaFinita` follows at once (serial) or when the exchange is over.
    bool Load();
    // Zeroes the counter; `resetFinito` follows when the commands are out,
    // false when they did not reach the counter (no zero command for the
    // version, the port or the machine not there, a write that failed).
    bool Reset();
    // Asks the operator for a value (prompt service) and presets the counter
    // to it: STX "A" and five digits of hundredths, three times T1 apart.
    // Values above 999,99 cannot be carried by five digits and are refused,
    // as are no value and one that is no number (said); cancelled, nothing
    // is sent and nothing said. `preselFinita` follows in every case.
    // What the port received before the preset is dropped with it: the
    // answers to earlier reads tell the metres before the preset.
    bool PRESEL();
    // The same with the answer already given (nullopt = cancelled).
    bool preseleziona(const std::optional<QString> &risposta);

    // Networked machine only: sends a command as given (the test window's
    // "C", "A", "P", "Scale_ReadStable;" or any other) on the shared
    // connection and collects the answer until the line has been quiet for
    // SilenzioComandoMs, waiting T2 ms (at least RispostaComandoMs) for its
    // first byte. `comandoReteFinito` tells whether it happened: the
    // connection was made, the command sent and, for a command other than
    // "A" (which the machine does not answer), an answer came back. The empty
    // command only tries the connection. False when skipped (not networked,
    // or another operation is under way).
    static constexpr int RispostaComandoMs = 300;
    static constexpr int SilenzioComandoMs = 50;
    // The most of a command's answer collected; the rest is not waited for.
    static constexpr qsizetype RispostaComandoMassima = 4096;
    bool comandoRete(const QByteArray &comando);

    // Drops what the serial port has received and not yet taken: the
    // answers to requests sent before a fresh start (a zeroing, a preset, a
    // weighing begun again) tell the device's figure of before it. The last
    // answer taken no longer counts as new.
    void scartaRicevuti();

    // Closes the serial port (it opens again at the next operation).
    void chiudiPorta();

signals:
    // A text for the window title: failure reports, the raw network answer.
    void titolo(const QString &testo);
    // The step the reader is at ("0-start", "2-preopen", ...).
    void passo(const QString &testo);
    void letturaFinita(bool nuova);
    void resetFinito(bool riuscito);
    void preselFinita(bool riuscita, const QString &messaggio);
    void comandoReteFinito(bool riuscito, const QByteArray &risposta, const QString &errore);

private:
    bool apriPorta();
    void erroreSeriale();
    // `perso`: the link itself failed (port gone, connection refused or
    // dropped), not only the answer.
    void segnalaGuasto(const QString &errore, bool perso);
    void segnalaGuastoSemplice(const QString &errore);
    QString nomeDispositivo() const;
    void imposta(const QString &p);
    bool scriviSeriale(const QByteArray &dati);
    void prendiRisposta();

    void reteConnetti();
    void reteFine(bool riuscita, const QString &errore, bool perso = false);
    void reteDati();

    enum class Operazione { Nessuna, LetturaRete, ResetRete, Reset039t, Presel, ComandoRete };

    ConfigRete m_rete;
    QSerialPort *m_porta = nullptr;
    QTcpSocket *m_socket = nullptr;
    QTimer *m_timer = nullptr;     // waits of the operation under way
    Operazione m_op = Operazione::Nessuna;
    QByteArray m_ricevuto;         // serial bytes of a frame still arriving
    QByteArray m_risposta;         // network answer being collected
    QByteArray m_comando;          // the command of a ComandoRete
    QString m_passo;
    bool m_aggiornato = false;
    bool m_perso = false;          // the link failed and no good answer came since
    int m_scartate = 0;
    int m_silenzi = 0;
    QDeadlineTimer m_prossimoTentativo{0};
    QByteArray m_framePresel;
    int m_preselInviati = 0;
    QString m_preselTesto;
    QString m_preselErrore;
};

} // namespace tz::devices
