#pragma once
// "Elenco Disposizioni" of the customer Ostrani: its closed work orders
// with announced pieces still to take, refreshed every minute.
#include <QDialog>
#include <QTimer>

class QLabel;
class QTreeWidget;

namespace tz::terminals::controlli {

class frmostrani : public QDialog {
    Q_OBJECT
public:
    explicit frmostrani(QWidget *parent = nullptr);

    void cmdAggiorna();
    QTreeWidget *LstDispo() const { return m_lista; }
    QLabel *lblcliente() const { return m_lblcliente; }
    QTimer &timer1() { return m_timer1; }

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The customer read afresh from the settings, then the list.
    void attiva();

    QTreeWidget *m_lista;
    QLabel *m_lblcliente, *m_stato;
    QTimer m_timer1;
};

void registraOstrani();

} // namespace tz::terminals::controlli
