#pragma once
// The packing machine's RFID label: a ZPL II format that prints the piece's
// label and has the printer write the customer piece number into its tag.
// It goes to the printer that QzPrinters.ini names for "RFID-ZPL" as raw
// bytes, never through a page printer: to the label printer's network or
// serial address (tcp:..., serial:...), or else to the print queue of that
// name, which must pass it on unchanged.
#include "platform/dbvalue.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace tz::devices {
class TagPrinter;
}

namespace tz::terminals::imballatrice {

// What the label carries, as the station shows it.
struct DatiEtichettaRFID {
    DbValue articolo, coloreCliente, composizione, articoloCliente; // KQ01_ARTICOLO, _COLOCLI, _COMPOSIZ, _CLI_ARTIC
    DbValue scelta;                                                   // KQ02_SCELTA
    DbValue metriLordi, bonifico;                                     // KQ02_MT_LORDI, KQ02_BONIFICO
    QString pezzaCliente; // the station's "PzCliente"
    QString bagno;        // the station's "Bagno"
    QString teli;         // the station's "Difet.410"
};

// The printed grade letter of a stored grade (trimmed, in any case).
QString letteraScelta(const QString &scelta);

// The 21 lines of the label format, each ended by CR LF, in Windows-1252.
// Every text of the piece is printed as it stands, whatever it holds (ZPL
// fields with hex escapes, platform/devices/codifica.h): none adds or cuts
// a command. The customer piece number is written into the tag and the
// barcode as it is: one with a character they cannot carry (^ ~ \, a
// control character, a letter past ASCII) gives nullopt, and `errore` says
// so; nothing is sent.
std::optional<QByteArray> lavoroEtichettaRFID(const DatiEtichettaRFID &d, QString *errore = nullptr);

inline constexpr const char *kChiaveStampanteRFID = "RFID-ZPL";

// Sends label jobs to the "RFID-ZPL" printer. One per station: jobs for a
// network or serial printer that could not be sent wait and go with the
// next label; a label asked again while it still waits goes once.
class InvioEtichette : public QObject {
    Q_OBJECT
public:
    explicit InvioEtichette(QObject *parent = nullptr);
    ~InvioEtichette() override;

    // False with the reason when the job could not be handed over (no
    // printer for the key, QzPrinters.ini unreadable, print queue refused
    // it); a network or serial
    // send reports its outcome later through `fallito`.
    bool invia(const QByteArray &lavoro, QString *errore);
    devices::TagPrinter *stampanteTag() const { return m_tag.get(); }

signals:
    void fallito(const QString &messaggio);

private:
    std::unique_ptr<devices::TagPrinter> m_tag;
};

} // namespace tz::terminals::imballatrice
