#pragma once
// "Configurazione Parametri Generali": the workplace's general defaults kept
// in zerirad.ini. Today one field, the default VAT section that the
// work-order form puts into a work order whose section is empty or 0.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tz {

// The section the form proposes for the key as read (zerirad.ini
// [Fatturazione] SezioneIva): the value as read, or "1" when it is missing
// or blank.
QString sezioneIvaProposta(const QString &letta);
// Writes the section typed into zerirad.ini [Fatturazione] SezioneIva. The
// key is a number: the text is read as a typed number and must be a whole
// number from 0 up (" 3 " is written "3"); anything else, the empty text
// included, is refused with the field's message and nothing is written.
// `caricata` is the key as the form read it (empty when missing): a key
// that reads otherwise now was changed meanwhile by another window or
// workplace, and is not written over; the message says what it holds now,
// which comes back in `ora` (so that a second save, asked for knowingly,
// compares with it). False when refused or not written; a file that cannot
// be written is said.
bool salvaSezioneIva(const QString &text, const QString &caricata, QString *ora = nullptr);

class frmConfigGEN : public QDialog {
    Q_OBJECT
public:
    // A zerirad.ini there that cannot be read is said at once; the field
    // then stays empty and the form saves nothing.
    explicit frmConfigGEN(QWidget *parent = nullptr);

    QLineEdit *txtSezioneIva() const { return m_txtSezioneIva; }
    QPushButton *cmdSalva() const { return m_cmdSalva; }

private:
    // Saves and closes; a refused section (or a failed write) leaves the
    // form open.
    void salvaEdEsci();

    QString m_caricata; // the key as the load read it
    QLineEdit *m_txtSezioneIva = nullptr;
    QPushButton *m_cmdSalva = nullptr;
};

} // namespace tz
