#pragma once
// "Pulizia archivi - Elimina riferimenti Dosposizioni Chiuse": the
// dispatched work orders of a period, previewed with the counts that advise
// against deleting them; the ticked ones are deleted with what hangs on them.
#include "core/frmclear.h"
#include "pulizia.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tz {

class frmPulisciDispoChiuse : public QDialog {
    Q_OBJECT
public:
    explicit frmPulisciDispoChiuse(QWidget *parent = nullptr);

    void cmdAnteprima_Click();
    // The deletion of the ticked rows; what it did (nothing after a No).
    EsitoEliminazione cmdEseguiPulizia_Click();

    QLineEdit *txtData0 = nullptr; // "Da data"
    QLineEdit *txtData1 = nullptr; // "A data"
    QCheckBox *chkLimita = nullptr;
    QCheckBox *chkResiNonLav = nullptr;
    QTreeWidget *lstDispo = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *cmdAnteprima = nullptr;
    QPushButton *cmdEseguiPulizia = nullptr;
    QPushButton *cmdUscita = nullptr;

private:
    // The rows of the last preview, as it counted them, and the rule it
    // counted by: the deletion counts again by the same and compares.
    QList<CandidatoPulizia> m_anteprima;
    bool m_resiAnteprima = true;
};

} // namespace tz
