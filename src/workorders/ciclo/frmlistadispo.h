#pragma once
// "Elenco Disposizioni", the warehouse workstation's window (switch /VERI):
// the open work orders sent to the warehouse, refreshed every minute; a
// newer order than the one last acknowledged starts an alert (the window
// flashes and its caption alternates every 100 ms) until the user presses
// on the list or the window is activated; a resize, a restore or a close
// acknowledges the newest one. Closing only minimizes the window. A double
// click prints the order's sheet and, confirmed, marks it printed.
//
// Both timers come from a factory, so tests tick them by hand.
#include "listadispo.h"
#include "temporizzatore.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tz {

class frmlistadispo : public QWidget {
    Q_OBJECT
public:
    static constexpr int IntervalloAggiorna = 60000;
    static constexpr int IntervalloAllarme = 100;

    explicit frmlistadispo(const FabbricaTemporizzatore &fabbrica = {}, QWidget *parent = nullptr);

    void cmdAggiorna_Click(); // the refresh
    void Form_Activate();
    void Form_Resize();
    void DataGrid1_MouseDown();
    void DataGrid1_DblClick();
    void Timer2_Timer();

    QTableWidget *DataGrid1 = nullptr;
    QPushButton *cmdAggiorna = nullptr;
    QLabel *lblsele = nullptr;
    QString ultdispo = QStringLiteral("ULTIMA"); // the newest order acknowledged
    std::unique_ptr<Temporizzatore> Timer1;      // refresh
    std::unique_ptr<Temporizzatore> Timer2;      // alert

protected:
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString primoNumero() const;
    void prendiNota(); // acknowledges the newest order

    // The rows as the last refresh read them, one per line of the grid.
    QList<DispoMagazzino> m_righe;
};

} // namespace tz
