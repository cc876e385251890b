#pragma once
// The exchange window of the unattended runs /EXPORT and /IMPORT: its
// caption and progress bar show the run, its list the lines of the
// work-order file being imported. It starts the run when first shown, as
// its label lblOperazione says ("E" the export, anything else the import),
// and ends the program with the run's exit code; nothing is asked. The work
// is billing/scambio/scambio.h.
#include "billing/scambio/scambio.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tz {

class frmSowre : public QWidget {
    Q_OBJECT
public:
    explicit frmSowre(const QString &operazione, QWidget *parent = nullptr);

    QLabel *lblOperazione = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *Importa = nullptr;
    QProgressBar *pb = nullptr;
    QTreeWidget *txtIN = nullptr;

    // The export and the import; each ends with fine().
    void cmdExport_Click();
    void Importa_Click();
    // What the activation runs.
    void avvia();

    // Called with the exit code when a run is over; ends the program unless
    // a test sets another.
    std::function<void(int codice)> fine;
    // The run's log lines (the log file has them too).
    QStringList righeLog() const { return m_log; }
    int codice() const { return m_codice; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    scambio::Avanzamento avanzamento();
    void termina(const scambio::RisultatoScambio &r, const scambio::LogScambio &log);

    bool m_avviato = false;
    bool m_clessidra = false; // the wait pointer is on
    int m_codice = -1;
    QStringList m_log;
};

} // namespace tz
