#pragma once
// "Elenco Disposizioni": the unattended work-order check station. Every
// 100 ms one pass of the work-order repairs; each work order looked at is
// logged in the list.
#include "terminals/controlli/riparazioni.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QListWidget;

namespace tz::terminals::controlli {

class testrob : public QDialog {
    Q_OBJECT
public:
    explicit testrob(QWidget *parent = nullptr);

    void cmdAggiorna();
    void Command1();
    QTimer &timer1() { return m_timer1; }
    QListWidget *listdispo() const { return m_listdispo; }
    QLabel *stato() const { return m_stato; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    RiparazioniDisposizioni m_riparazioni;
    QListWidget *m_listdispo;
    QLabel *m_stato;
    QTimer m_timer1;
    bool m_inCorso = false;
};

void registraControlli();

} // namespace tz::terminals::controlli
