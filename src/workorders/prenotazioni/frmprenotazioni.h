#pragma once
// "Gestione prenotazioni": the open reservations (metres above 0), deleted
// one by one or added from a customer's workbook.
#include "platform/amount.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tz {

class FrmPrenotazioni : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrenotazioni(QWidget *parent = nullptr);

    void cmdCerca_Click();
    void cmdElimina_Click();
    // Asks for the customer and the workbook, then imports it.
    void cmdImporta_Click();
    // The import of one workbook for the customer, told to the user.
    void importa(Amount cliente, const QString &percorso);
    // Asks for the metres received, makes the work order of the current
    // reservation and shows it for the operator to complete.
    void cmdCreaDispo_Click();
    // Makes the work order of the current reservation, without showing it;
    // its number, empty when none was made (the user was told).
    QString creaDispo(Amount ricevuti);

    QTreeWidget *DataGrid1 = nullptr;
    QPushButton *cmdCerca = nullptr;
    QPushButton *cmdElimina = nullptr;
    QPushButton *cmdImporta = nullptr;
    QPushButton *cmdCreaDispo = nullptr;
    QPushButton *cmdEsci = nullptr;
};

} // namespace tz
