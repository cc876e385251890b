#pragma once
// The due-date list and its payment-note dialog: thin windows over
// billing/scadenze.h.
#include "billing/scadenze.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace tz {

class frmScadenzeModi : public QDialog {
    Q_OBJECT
public:
    explicit frmScadenzeModi(const ChiaveScadenza &chiave, QWidget *parent = nullptr);

    QLineEdit *txtRifDoc[2] = {};
    QPushButton *cmdPagato = nullptr;
    QLineEdit *txtCampo0 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdEsci = nullptr;

    void cmdPagato_Click();
    // Saves the note and closes; on a failure says why and stays open with
    // the text the user typed.
    void cmdOk_Click();

private:
    ChiaveScadenza m_chiave;
};

class frmScadenze : public QDialog {
    Q_OBJECT
public:
    explicit frmScadenze(QWidget *parent = nullptr);

    QLineEdit *txtCampo[6] = {};
    QRadioButton *optStato[3] = {};
    QRadioButton *optOrder[3] = {};
    QTableView *DataGrid1 = nullptr;
    QLabel *ctlADO = nullptr;
    QLineEdit *txtTotale = nullptr;
    QPushButton *cmdElabora = nullptr;
    QPushButton *cmdEsci = nullptr;

    FiltroScadenze filtro() const;
    void Elabora();
    int righe() const;
    // Key of a listed row; std::nullopt unless its company and last
    // progressive are above 0.
    std::optional<ChiaveScadenza> chiaveRiga(int riga) const;
    // The note dialog for the row (tests reach it through `prima`, called
    // before it is shown); the list is selected again when it closes.
    void DataGrid1_DblClick(int riga);
    std::function<void(frmScadenzeModi &)> prima;

private:
    QStandardItemModel *m_model = nullptr;
};

} // namespace tz
