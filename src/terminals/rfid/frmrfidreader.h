#pragma once
// The RFID reader station: reads a piece's tag on demand or every 2.5
// seconds and shows the piece, its work order, article and dye bath.
#include <QDialog>
#include <QTimer>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace tz::terminals::rfid {

class frmRFIDreader : public QDialog {
    Q_OBJECT
public:
    explicit frmRFIDreader(QWidget *parent = nullptr);

    // One reading; none while one is still running.
    void cmdReadRFID();
    void cmdAutoRead();
    void cmdStop();
    void Timer1Tick();
    QTimer &timer1() { return m_timer1; }
    bool inLettura() const { return m_inLettura; }

private:
    QLineEdit *campo(const char *nome, const QString &etichetta, QFormLayout *f);

    QLineEdit *m_txtValoreEPC, *m_txtValoreUSR, *m_txtPezzaNumero, *m_txtDispoNum, *m_txtDatiArt[4], *m_txtLog;
    QPushButton *m_cmdReadRFID, *m_cmdAutoRead, *m_cmdStop;
    QTimer m_timer1;
    bool m_inLettura = false;
};

// Whether the reader program is there; when not, says so (the station
// cannot work) and gives false.
bool lettorePresente();

void registraLettoreRFID();

} // namespace tz::terminals::rfid
