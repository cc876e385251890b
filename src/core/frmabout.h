#pragma once
// The about box: the program's name and version and, on request, four values
// of the installation settings file (the connection string with its password
// masked).
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QLabel;

namespace tz {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    static QString versionText();
    // "Agg.ini": reads the four keys into their boxes.
    void cmdAggIni_Click();

    QLineEdit *txtValoreTarnoZTIni[4] = {};

private:
    QLabel *lblAttendere = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
};

} // namespace tz
