#pragma once
// RFID tag jobs and the steps that follow the labels of a piece.
//
// Some customers want every piece tagged. The norm's profile code
// (KQ11_PSP) says how:
//   "RFI"           the RFID label printer writes the tag: a ZPL job (rfid.zpl)
//                   sent to zerirad.ini [RFID] Stampante (see TagPrinter);
//   "RFN", "HZM"    an encoder program gets the global piece number in
//                   rfid.txt: [RFID] Encoder, or [RFID] EncoderTSS when
//                   TarnoZT.ini [Zerirad] TipoRFID is "TSS";
//   "Quzo", "Quzp"  the encoder [RFID] EncoderPelvanto gets the customer's
//                   tag code (RFIDPelv) in rfid.txt, at every print.
// A piece without its number (RFN/HZM: no global number; Quzo/Quzp: no
// customer piece number) gets no tag: the job fails, naming what is missing;
// so does a piece whose tag needs settings from a file that stands but
// cannot be read.
// The files are written in the program folder, whole or not at all (a
// temporary file renamed into place), and closed before their program
// starts. Programs are started with an argument list and never waited for.
// A program "exists" when its key is set and names an executable file
// (relative paths are taken in the program folder).
//
// The station owns one LavoriRfid. The jobs of RFI/RFN/HZM are made once per
// piece, at the first print that gets past the checks since the piece was
// started or ended: a refused press uses nothing up, and the two pieces of a
// twin pair each get their own job. A tag job the printer did not take stays
// pending and goes out again at the next print of its own piece; the print
// of another piece drops it, saying so: the tag would come out beside that
// piece's label and be put on it.
#include "platform/devices/tagprinter.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tz {
class ShellService;
}

namespace tz::labels {

// The ZPL job of a piece: eleven lines, each ended by CR LF, Windows-1252.
// It prints a frame with "Num.pezza" and the label number (trimmed, printed
// as it stands through ZPL hex escapes: it adds no command), writes the
// label number's hexadecimal text (TestoInEsadecimale) into the tag and
// prints the tag's EPC under "EPC Tag". nullopt, with `errore` naming the
// field, for a label number with a character the printer's code page
// (Windows-1252) lacks.
std::optional<QByteArray> rfidZpl(const QString &numeroEtichetta, QString *errore = nullptr);
// The input of the encoder programs: the value in double quotes, CR LF.
// A value with a double quote or a control character would end the value
// or the line early: nullopt, and `errore` names `campo`.
std::optional<QByteArray> rfidTxt(const QString &valore, const QString &campo, QString *errore = nullptr);
// Writes the bytes under a temporary name and renames it into place; on a
// failure the earlier file (if any) is left as it was. False with a message
// naming the file.
bool scriviFileRfid(const QString &percorso, const QByteArray &byte, QString *errore = nullptr);

// The customer Pelvanto's tag code of a text: "3" and each of its first nine
// characters in turn (a missing character adds only its "3"), then "000000".
// For nine digits: their hexadecimal character codes and six zeros.
QString RFIDPelv(const QString &testo);
// The code written for a Pelvanto piece: RFIDPelv of the trimmed customer
// piece number followed by its check digit (CifraControllo), padded on the
// right with "0" and cut to 24 characters.
QString codiceRfidPelvanto(const QString &numeroPezzaCliente);

// Replaces the placeholders "[nnn]" of a command text by the station's field
// nnn, cleaned by PulisciPerCsvSql: a "[" with "]" four characters on, whose
// three characters in between are "000" or read as a number above 0; the
// field index is that number's leading whole part. Any other text is copied
// unchanged ("[0ab]", "[-01]"). `campo` gives a field's text, nullopt when
// the station has no such field: then nullopt and `errore` names it.
std::optional<QString> CompilaComando(const QString &testo, const std::function<std::optional<QString>(int)> &campo,
                                      QString *errore = nullptr);

// The keys these jobs read.
struct ImpostazioniRfid {
    QString stampante;       // zerirad.ini [RFID] Stampante: tcp:host:port or serial:device,baud,8N1
    QString encoder;         // [RFID] Encoder
    QString encoderTss;      // [RFID] EncoderTSS
    QString encoderPelvanto; // [RFID] EncoderPelvanto
    QString tipoRfid;        // TarnoZT.ini [Zerirad] TipoRFID ("TSS")
    // The settings file that stands but could not be read (no right to it,
    // a share not reached), its keys then empty; empty when both were read.
    QString illeggibile;

    // Read from the program folder's settings files.
    static ImpostazioniRfid leggi();
};

// What the after-print steps need of the press that just printed. Filled by
// the label print command once the labels are out.
struct DopoStampaInput {
    QString cartella;              // rfid.zpl, rfid.txt, relative program paths; empty: the program folder
    ImpostazioniRfid impostazioni;

    // The press.
    int numProgStampa = 0;         // NumProgStampaEtichetta: 1 = first press since the piece was started or ended
    bool gemella = false;          // a twin pair is being printed
    bool secondaGemella = false;   // ... and this is its second piece

    // The piece (station fields).
    QString numeroEtichetta;       // field 70, the piece label number
    QString numeroPezza;           // field 41, the global piece number
    QString numeroPezzaCliente;    // field 24
    QString progressivo;           // field 10
    QString commento;              // field 21

    // The work order's norm.
    QString profilo;               // KQ11_PSP

    // The station.
    bool qvd = false;              // lblQVD "O"
    QString lblQAX;                // "QAX", or "QAXs" once the closing step ran for this piece
    bool dispoChiusa = false;      // FrmNascosto "CHIUSA": the work order was closed at the station

    // The piece's identity for the once-per-piece jobs; empty: the label
    // number and progressive (the second twin counted apart).
    QString chiavePezza;
};

struct DopoStampaEsito {
    QString commento;              // field 21 as the closing step leaves it (line breaks removed), for the press to store
    QString lblQAX;                // the caption to set
    bool nuovaDispo = false;       // run the new-work-order command now, without asking
    QStringList fileScritti;       // paths written
    QStringList programmiAvviati;  // programs started
    bool tagAccodato = false;      // a ZPL job went to the tag printer
    QStringList avvisi;            // for the status line
    // A failure: the command's failure message at its step 5 - or only the
    // status line when `soloStato` (the closing step has run for the piece).
    QString errore;
    bool soloStato = false;
};

// Per station: which pieces had their once-per-piece jobs, the tag printer
// and its pending jobs, where messages go.
class LavoriRfid : public QObject {
    Q_OBJECT
public:
    explicit LavoriRfid(QObject *parent = nullptr);

    devices::TagPrinter &stampante() { return *m_stampante; }

    // The piece was started or ended: its jobs are due again at the next
    // print. A first press (numProgStampa 1) does the same by itself.
    void pezzaIniziata() { m_fatte.clear(); }
    bool fatta(const QString &chiave) const { return m_fatte.contains(chiave); }
    void segnaFatta(const QString &chiave) { m_fatte.insert(chiave); }
    // The piece whose tag jobs the printer has pending (its key, and the
    // label number the tag carries, for the message), set as they are sent.
    void segnaInSospeso(const QString &chiave, const QString &etichetta)
    {
        m_chiaveInSospeso = chiave;
        m_etichettaInSospeso = etichetta;
    }
    const QString &chiaveInSospeso() const { return m_chiaveInSospeso; }
    const QString &etichettaInSospeso() const { return m_etichettaInSospeso; }

    // The status line; unset, messages are shown as warnings through the
    // prompt service.
    std::function<void(const QString &)> segnala;

    void messaggio(const QString &testo);

private:
    devices::TagPrinter *m_stampante;
    QSet<QString> m_fatte;
    QString m_chiaveInSospeso, m_etichettaInSospeso;
};

// The steps after the labels of a piece, in order: the once-per-piece tag
// jobs (RFI, RFN/HZM), the closing step of a Qvd station (the comment loses
// its line breaks; "QAX" becomes "QAXs"), the new work order after a
// closure, the Pelvanto job. Pending tag jobs are sent again first. Stops
// at the first failure, reported in the result. `shell` starts the
// programs (the current service when null).
//
// The label print command calls it once its labels are out, with no
// transaction open: it fills the input from the station (fields 70, 41, 24,
// 10 and 21, the norm's KQ11_PSP, lblQVD, lblQAX, the "CHIUSA" caption, the
// run counter and the twin flags) and ImpostazioniRfid::leggi(); then it
// hands a changed `commento` back to the press, which stores it with the
// piece before field 21 shows it, writes `lblQAX` to its label, shows
// `avvisi` on the status line, runs the new-work-order command without a
// question when `nuovaDispo`, and takes `errore` as its own failure at step
// 5 (the status line only, when `soloStato`). Where the station sets the run
// counter to 0 (a piece started or ended) it calls
// LavoriRfid::pezzaIniziata(). The destination command of azioni.ini
// (`Comando`) is not read or run: nothing in the station uses it, and
// running a text assembled from typed fields would be a hazard.
DopoStampaEsito lavoriDopoStampa(const DopoStampaInput &in, LavoriRfid &lavori, ShellService *shell = nullptr);

} // namespace tz::labels
