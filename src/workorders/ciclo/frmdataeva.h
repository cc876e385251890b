#pragma once
// "Imposta data": the visit or dispatch date of the work order loaded in the
// work-order form, chosen among three rows (from the database, today, free),
// each with its "Conferma". The opener gives the mode ("visitata" or
// "evasa") and what its fields show. After a confirmation the form's
// "ritorno" property holds the stored state and dates (ritornoDataEva);
// it stays empty when the window is closed without a confirmation, which
// writes nothing.
#include "dataeva.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tz {

class frmdataeva : public QDialog {
    Q_OBJECT
public:
    frmdataeva(const QString &modo, const SchedaDataEva &scheda, QWidget *parent = nullptr);

    // Fills the three dates.
    void Form_Activate();
    // Confirms row i (0 to 2); closes the dialog when the date was stored.
    void cmddata_Click(int i);
    const EsitoDataEva &esito() const { return m_esito; }

    QLabel *lblcontrolla = nullptr; // the mode, hidden
    QLabel *lbldata[3] = {};
    QLineEdit *txtdata[3] = {};
    QPushButton *cmddata[3] = {};

private:
    SchedaDataEva m_scheda;
    EsitoDataEva m_esito;
};

} // namespace tz
