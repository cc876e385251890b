#pragma once
// "Considera evase le disposizoni": mass dispatch of one customer's work
// orders (the run itself is EvadiDisposizioni).
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tz {

class FrmEvasione : public QDialog {
    Q_OBJECT
public:
    explicit FrmEvasione(QWidget *parent = nullptr);

    void CmdRicCli_Click();
    // The run; false when nothing was written (no customer, declined, failed).
    bool cmdEsegui_Click();

    QLineEdit *txtCampo1 = nullptr; // "Cliente"
    QToolButton *CmdRicCli = nullptr;
    QComboBox *cmbanno = nullptr;   // "Fino al:"
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QPushButton *cmdEsegui = nullptr;
};

} // namespace tz
