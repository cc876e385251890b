#pragma once
// The selvedge inkjet printers. The VJ printer gets, at the start of each
// piece, the choice of its stored message, the counter parameters and the
// product text (frames STX command ETX); the Zanasi printer gets one message
// per metre ("$00WT000B" + name + text + two blanks + CR) as the counter
// passes the middle of the metre. Texts go out in Windows-1252.
//
// The byte builders are plain functions; `StampantiCimossa` owns the one
// serial port both printers share, keeps it open while the same device and
// settings are asked for, and reports success only when every byte was
// handed to an open port.
#include "impostazioni.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QSerialPort;

namespace tz::devices {

// What the station knows when it prints.
struct DatiCimossa {
    QString flag15;       // KQ11_CFLAG15 as text: "Vero" = printing on
    QString vjTipo;       // KQ11_VJTIPO
    QString articolo;     // field 4, KQ01_ARTICOLO
    QString colore;       // field 6, KQ01_COLORE
    QString riferimento;  // field 115, KQ01_RD1
    QString pezza;        // LBLPEZZA, the customer piece number ("---" = none)
    QString metri;        // txtvalore
};

// Per piece: the last metre sent and the last metre the relay was switched
// at; "-1" at every piece start.
struct StatoZanasi {
    QString nextzan = QStringLiteral("-1");
    QString ultZan = QStringLiteral("-1");
};

struct InvioZanasi {
    QByteArray messaggio;   // empty: nothing due, or refused
    bool commutaRele = false;
    QString titolo;         // the metre number for the title, when the kind shows it
    QString errore;         // why the metre's message was refused
};

namespace cimossa {
bool stampaAttiva(const DatiCimossa &d);
QString tipo(const DatiCimossa &d);         // "NORV", "QRV", "MONO", "FREE" or "" (default)
QString parolaColore(const DatiCimossa &d);
QString parolaLinea(const DatiCimossa &d);
QString partePezza(const DatiCimossa &d);
// Metre in progress (from 1) and centimetres into it.
std::pair<int, int> metroInCorso(const QString &metri);

// The reference, the colour and the piece part are printed as they stand
// or not at all (platform/devices/codifica.h): a control character in them
// (an STX, ETX or LF would break the VJ frames, a CR ends a Zanasi message),
// or a ^ or | in a Zanasi text (its commands), refuses the message with the
// field named. The VJ frames are then not sent (nullopt); the Zanasi metre
// counts as handled, so the refusal is told once per metre.
std::optional<QByteArray> framesVJ(const DatiCimossa &d, QString *errore = nullptr);
InvioZanasi messaggioZanasi(const DatiCimossa &d, StatoZanasi &stato);
} // namespace cimossa

class StampantiCimossa : public QObject {
    Q_OBJECT
public:
    explicit StampantiCimossa(QObject *parent = nullptr);
    ~StampantiCimossa() override;

    // Nothing at all (true) when the printer has no port configured.
    // False, with `errore()`, when the port could not be opened or did not
    // take every byte.
    bool inviaCimossa(const ConfigPorta &porta, const DatiCimossa &d);
    // `releZ` is the relay's address; the relay is asked for through
    // `commutaRele` (an empty address switches nothing).
    bool inviaZanasi(const ConfigPorta &porta, const QString &releZ, const DatiCimossa &d, StatoZanasi &stato);
    QString errore() const { return m_errore; }

signals:
    void commutaRele(const QString &argomento);
    void titolo(const QString &testo);

private:
    bool apri(const ConfigPorta &porta);
    bool scrivi(const QByteArray &b);

    QSerialPort *m_porta;
    QString m_aperta;      // device + settings of the open port
    QString m_errore;
};

} // namespace tz::devices
