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
// Writes the text as typed into zerirad.ini [Fatturazione] SezioneIva.
bool salvaSezioneIva(const QString &text);

class frmConfigGEN : public QDialog {
    Q_OBJECT
public:
    explicit frmConfigGEN(QWidget *parent = nullptr);

    QLineEdit *txtSezioneIva() const { return m_txtSezioneIva; }
    QPushButton *cmdSalva() const { return m_cmdSalva; }

private:
    void salvaEdEsci();

    QLineEdit *m_txtSezioneIva = nullptr;
    QPushButton *m_cmdSalva = nullptr;
};

} // namespace tz
