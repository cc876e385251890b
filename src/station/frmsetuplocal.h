#pragma once
// "Setup Locale": the workstation's local configuration form, opened by the
// about box's "Configura questa stazione di lavoro". It offers the choice of
// scale and metre counter but loads and stores nothing: both buttons close
// it. The settings that take effect are TarnoZT.ini [LettoreCM78] and
// [LettorePeso], edited by FrmConfig.
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

class frmSetupLocal : public QDialog {
    Q_OBJECT
public:
    static constexpr int NumeroCampi = 6;
    explicit frmSetupLocal(QWidget *parent = nullptr);

    QComboBox *cmbBilancia() const { return m_bilancia; }
    QComboBox *cmbContametri() const { return m_contametri; }
    QLineEdit *txtCampo(int i) const { return m_campi.at(i); }
    // Index 1 "&Registra", 2 "&Annulla".
    QPushButton *cmdInternav(int i) const { return i == 1 ? m_registra : m_annulla; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The record forms' highlighting: the focused field yellow, locked ones
    // grey, all others the window colour.
    void coloraCampi(QLineEdit *conFuoco);

    QComboBox *m_bilancia = nullptr;
    QComboBox *m_contametri = nullptr;
    std::array<QLineEdit *, NumeroCampi> m_campi{};
    std::array<QLabel *, NumeroCampi> m_etichette{};
    QPushButton *m_registra = nullptr;
    QPushButton *m_annulla = nullptr;
};

} // namespace tz
