#pragma once
// "Configurazione Parametri Generali": the workplace's general defaults kept
// in zerirad.ini. Today one field, the default VAT section that the
// work-order form puts into a work order whose section is empty or 0.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tz {

// The section the form proposes: zerirad.ini [Fatturazione] SezioneIva as
// read, or "1" when it is missing or blank.
QString sezioneIvaProposta();
// Writes the section typed into zerirad.ini [Fatturazione] SezioneIva. The
// key is a number: the text is read as a typed number and must be a whole
// number from 0 up (" 3 " is written "3"); anything else, the empty text
// included, is refused with the field's message and nothing is written.
// False when refused or not written; a file that cannot be written is said.
bool salvaSezioneIva(const QString &text);

class frmConfigGEN : public QDialog {
    Q_OBJECT
public:
    explicit frmConfigGEN(QWidget *parent = nullptr);

    QLineEdit *txtSezioneIva() const { return m_txtSezioneIva; }
    QPushButton *cmdSalva() const { return m_cmdSalva; }

private:
    // Saves and closes; a refused section (or a failed write) leaves the
    // form open.
    void salvaEdEsci();

    QLineEdit *m_txtSezioneIva = nullptr;
    QPushButton *m_cmdSalva = nullptr;
};

} // namespace tz
