#pragma once
// The traffic-light thresholds of one row of the indicator matrix: the value
// at which the row's cells turn red and the one at which they turn green,
// kept in ParamBI.ini (a section per row, keys Rosso and Verde) in the
// statistics folder.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

// The thresholds file: the statistics folder (CartellaBI) + "\ParamBI.ini".
QString percorsoParamBI();

class FrmSemaforo : public QDialog {
    Q_OBJECT
public:
    explicit FrmSemaforo(QWidget *parent = nullptr);

    // The opener's part: title and row number, then the modal showing.
    static void Apri(int riga, const QString &titolo);

    // Reads the two thresholds of the row named by lblindice; a file that is
    // there but cannot be read is said.
    void leggi();
    // "Conferma": the thresholds typed into the row's section; closes. A
    // threshold typed is a number or empty (none); a text that is no number
    // is refused, the typing kept. The file is shared by the workstations:
    // only a threshold changed here is written, and only while it still
    // holds what was read; one that another workstation changed meanwhile is
    // refused with its new value, the typing kept, and a second "Conferma"
    // writes the typed one over it.
    void conferma();

    QLabel *lblDescrizione = nullptr;
    QLabel *lblindice = nullptr; // hidden
    QLabel *Label1[3] = {};
    QLineEdit *txtcampo[2] = {};
    QPushButton *cmdOk[2] = {}; // 0 "Conferma", 1 "Annulla"

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The thresholds as read (or as last found changed by another workstation).
    QString m_letti[2];
};

// The seam for tests and code under test: replaces the showing of Apri.
using MostraSemaforoFn = std::function<void(int riga, const QString &titolo)>;
void impostaMostraSemaforo(MostraSemaforoFn fn);

} // namespace tz
