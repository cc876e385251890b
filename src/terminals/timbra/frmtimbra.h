#pragma once
// The clock-in station: operator code and password, a running clock; a
// right password appends the clock record and ends the program.
#include <QDialog>
#include <QTimer>

class QLineEdit;
class QPushButton;

namespace tz::terminals::timbra {

class frmTimbra : public QDialog {
    Q_OBJECT
public:
    explicit frmTimbra(QWidget *parent = nullptr);

    void cmdOK();
    void cmdAnnulla();
    QTimer &timer1() { return m_timer1; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void colora(QLineEdit *fuoco);
    void orologio();

    QLineEdit *m_campo[2];
    QLineEdit *m_txtdata, *m_txtora;
    QPushButton *m_cmdOK, *m_cmdAnnulla;
    QTimer m_timer1;
};

void registraTimbra();

} // namespace tz::terminals::timbra
