#pragma once
// The due-date list and its payment-note dialog: thin windows over
// billing/scadenze.h.
#include "billing/scadenze.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace tz {

namespace rpt {
class OutputSink;
}

class frmScadenzeModi : public QDialog {
    Q_OBJECT
public:
    explicit frmScadenzeModi(const ChiaveScadenza &chiave, QWidget *parent = nullptr);

    QLineEdit *txtRifDoc[2] = {};
    QPushButton *cmdPagato = nullptr;
    QLineEdit *txtCampo0 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdRighe = nullptr;
    QPushButton *cmdRigheDoc = nullptr;

    void cmdPagato_Click();
    // The document's rows in the accounting package and the pieces invoiced
    // with it, in the search dialog used as a viewer.
    void cmdRighe_Click();
    void cmdRigheDoc_Click();
    // Saves the note and closes; on a failure says why and stays open with
    // the text the user typed.
    void cmdOk_Click();
    // Why the stored note could not be read; empty when it was (or there is
    // none). With a failed read the dialog saves nothing.
    QString erroreLettura() const { return m_erroreLettura; }

private:
    ChiaveScadenza m_chiave;
    QString m_letta; // the stored note the typing started from
    QString m_erroreLettura;
};

class frmScadenze : public QDialog {
    Q_OBJECT
public:
    explicit frmScadenze(QWidget *parent = nullptr);

    QLineEdit *txtCampo[6] = {};
    QLabel *lbldescli[2] = {};
    QPushButton *CmdRicCli[2] = {};
    QPushButton *CmdRicData[2] = {};
    QRadioButton *optStato[3] = {};
    QRadioButton *optOrder[3] = {};
    QTableView *DataGrid1 = nullptr;
    QLabel *ctlADO = nullptr;
    QLineEdit *txtTotale = nullptr;
    QPushButton *cmdElabora = nullptr;
    QPushButton *cmdStampa = nullptr;
    QPushButton *cmdEsci = nullptr;

    // Where the print goes (tests); default: the Qt preview.
    rpt::OutputSink *uscita = nullptr;

    // The selection of the fields; nullopt, after saying which date field
    // does not read, when one of the document dates is not a date.
    std::optional<FiltroScadenze> filtro();
    // The selection in the chosen order. A query that fails is said, and
    // leaves the list empty and no total.
    void Elabora();
    // A change of a customer field (0 or 1): its customer's name, then the
    // selection; with no customer registry (NoAna) the name label is hidden
    // and nothing else happens.
    void txtCampo_Change(int index);
    // The customer search for field 0 or 1; a chosen customer goes into it.
    void CmdRicCli_Click(int index);
    // The calendar for the date field 4 (index 0) or 5 (index 1); the list
    // is not selected again.
    void CmdRicData_Click(int index);
    // The list by customer in the layout ActScade, in the preview; the grid
    // then shows the rows in the print's order.
    void cmdStampa_Click();
    int righe() const;
    // Key of a listed row; std::nullopt unless its company and last
    // progressive are above 0.
    std::optional<ChiaveScadenza> chiaveRiga(int riga) const;
    // The note dialog for the row (tests reach it through `prima`, called
    // before it is shown); the list is selected again when it closes. A
    // note that cannot be read is said and the dialog is not shown.
    void DataGrid1_DblClick(int riga);
    std::function<void(frmScadenzeModi &)> prima;

private:
    bool carica(const QueryScadenze &qs);
    void mostraTotale(const FiltroScadenze &f);

    QStandardItemModel *m_model = nullptr;
};

} // namespace tz
