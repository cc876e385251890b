#pragma once
// The check of the accounting package's registrations (MOCR0000, "MOC")
// against the contra entries of its movements (MOVC0000, "MOV"), matched by
// registration date and progressive, with the movement headers (MOVT0000)
// for section, document number and state. Read only.
#include "platform/dbvalue.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QRadioButton;
class QPushButton;

namespace tz {
namespace rpt {
class OutputSink;
}

enum class VerificaMovimenti {
    Squadrati = 0,   // registrations whose totals differ (absolute values)
    Quadrati = 1,    // registrations whose totals agree
    Tutti = 2,       // every registration of the period
    MovSenzaMoc = 3, // movements without a registration
    MocSenzaMov = 4, // registrations without movements
};

struct QueryMovimenti {
    QString sql;
    Params params;
};

// One query for the option and the period (both days included; a missing
// date counts as 1 January 2000). Rows by date and progressive.
QueryMovimenti queryVerificaMovimenti(VerificaMovimenti opzione, QDate dal, QDate al);

// The preset period: the last day of the month before `oggi`, in both boxes.
QDate giornoPresetMovimenti(QDate oggi);

class frmMOVMOCs : public QDialog {
    Q_OBJECT
public:
    explicit frmMOVMOCs(QWidget *parent = nullptr);

    QLineEdit *txtCampo[2] = {};
    QPushButton *CmdRicData[2] = {};
    QRadioButton *Option1[5] = {};
    QPushButton *Command1 = nullptr;

    // Where the report goes (tests); default: the Qt outputs.
    rpt::OutputSink *uscita = nullptr;

    VerificaMovimenti opzione() const;
    // "Stampa": checks both dates, builds the query and shows the report.
    void Command1_Click();
    void CmdRicData_Click(int index);
};

} // namespace tz
