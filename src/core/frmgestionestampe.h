#pragma once
// Printer choice by logical key. Printing never names an installed printer:
// it names a key ("Stamp" and three digits, "RFID-ZPL", "DEFAULT") that each
// workplace maps to one of its own printers in QzPrinters.ini, a file of
// lines "key;device name" in the program folder. StampanteDaIni makes the
// mapped printer the program's current printer (see platform/printers.h);
// frmGestioneStampe edits the map.
//
// One line is one mapping: the key is the text before the first ";", the
// device name everything after it (further ";" and "," included); blanks at
// the start of a line are skipped and empty lines ignored. A line without
// ";" maps nothing, but it is kept: neither the lookup nor the form stops
// there, and the form writes it back unchanged.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QToolButton;

namespace tz {

struct AbbinamentoStampa {
    QString chiave;     // key, before the first ";"
    QString stampante;  // device name, after it
    bool valido = true; // the line holds a ";"
    QString riga;       // the line as read (without leading blanks)

    // The line as it is written back.
    QString testo() const { return valido ? chiave + u';' + stampante : riga; }
};

struct MappaStampanti {
    bool esiste = false;   // the file was there
    bool letta = false;    // missing, or read to its end: safe to write back
    QString errore;        // why it could not be read
    QList<AbbinamentoStampa> righe;
};

// Program folder + QzPrinters.ini (found without regard to case).
QString percorsoMappaStampanti();
// Reads the whole map; a file missing from a folder that is there is an
// empty, completely read map. A folder that is not there is a map not read.
MappaStampanti LeggiMappaStampanti(const QString &path = {});
// Why the map cannot be read: its path and the system's reason; empty when
// it was read or is not there. A map there but unread would send every
// label to the current printer, as if no key were mapped.
QString mappaStampantiNonLetta();
// Parses the file's bytes (Windows-1252, lines ended by CR LF or LF).
QList<AbbinamentoStampa> analizzaMappaStampanti(const QByteArray &bytes);
// Replaces the file by the lines, each ended by CR LF, in one atomic step:
// on failure the previous file stays as it was. False on failure.
bool ScriviMappaStampanti(const QList<AbbinamentoStampa> &righe, const QString &path = {},
                          QString *errore = nullptr);

// The lines to write back when the file now holds `attuale` while the form
// loaded `caricato` and shows `modificato`: the file as it stands, without
// the lines the form removed (each once, where it still stands) and with
// the lines the form added after it. Another window's changes since the
// load stay; with no such change the result is `modificato` itself.
QList<AbbinamentoStampa> sovrapponiModifiche(const QList<AbbinamentoStampa> &caricato,
                                             const QList<AbbinamentoStampa> &modificato,
                                             const QList<AbbinamentoStampa> &attuale);

// The device name mapped to the key (exact comparison, case counts) that is
// among the installed printers: the first such line wins, lines naming a
// printer that is not installed are passed over. Empty when none.
QString stampanteAbbinata(const QList<AbbinamentoStampa> &righe, const QString &chiave,
                          const QStringList &installate);

// Makes the printer mapped to the key the current printer. Without a
// mapping to an installed printer, or without the file, the current printer
// stays as it was; nothing is shown. True when a printer was chosen.
bool StampanteDaIni(const QString &chiave);

// "Abbinamento tra stampe e stampanti": the map as a list that the user
// edits; closing the form writes the list back to the file, provided the
// file was read completely when the form opened.
class frmGestioneStampe : public QDialog {
    Q_OBJECT
public:
    // At most this many installed printers are offered in the choice.
    static constexpr int kMaxStampantiElenco = 150;

    explicit frmGestioneStampe(QWidget *parent = nullptr);

    // The load: the map into the list, the installed printers into the choice.
    void carica();
    // Adds the key and the printer as they stand; a key holding ";" is
    // refused with a message, the key left typed. Insert and delete do
    // nothing (their buttons disabled) while the map could not be read.
    void cmdInserisci_Click();
    void cmdElimina_Click();
    // Writes the list back, once, at the first closing; nothing when the map
    // was not read completely. The file is read again first: what another
    // window wrote since the load is kept, this form's additions and
    // removals laid over it. A failed read or write leaves the file as it
    // is and says so.
    bool salva();

    QLineEdit *Text1 = nullptr;
    QLineEdit *txtNumAbb = nullptr;
    QLineEdit *txtNumPrn = nullptr;
    QLineEdit *txtStampa = nullptr;
    QComboBox *cmbElencoStampanti = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QToolButton *cmdInserisci = nullptr;
    QToolButton *cmdElimina = nullptr;
    QToolButton *cmdFine = nullptr;

    void done(int r) override;

private:
    void aggiungiRiga(const AbbinamentoStampa &a);
    bool m_caricata = false;
    bool m_salvata = false;
    QList<AbbinamentoStampa> m_lette; // the lines as the load found them
};

} // namespace tz
