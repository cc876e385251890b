#pragma once
// "Gestione lavorazioni da fatturare" (frmGestLavoDaFatt): the filters, the
// list of processing rows, the current row's fields, "Forza stato" and the
// export for a spreadsheet. The logic is LavorazioniDaFatturare's.
#include "lab/lavorazioni/dafatturare.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tz::lab {

class FrmGestLavoDaFatt : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestLavoDaFatt(QWidget *parent = nullptr);
    ~FrmGestLavoDaFatt() override;

    std::array<QLineEdit *, 6> txtCampo{};
    std::array<QLabel *, 2> lbldescli{};
    std::array<QLineEdit *, 5> txtDatiLav{};
    std::array<QRadioButton *, 5> optStatoDispo{};
    std::array<QRadioButton *, 3> optOrdina{};
    QLineEdit *txtWizard0 = nullptr;
    QCheckBox *chkSoloNull = nullptr;
    QCheckBox *chkSololavDaFatt = nullptr;
    QTableWidget *DataGrid1 = nullptr;
    QLabel *ctlADO = nullptr;

    // The filters as the boxes hold them.
    FiltroDaFatturare filtro() const;
    // Builds the list; false when it could not be read.
    bool cmdAnteprima_Click();
    void cmdCambiaStatoFatt_Click();
    void cmdEsportaXLS_Click();
    void CmdRicCli_Click(int index);
    void CmdRicData_Click(int index);
    void CmdRicDataFinoAlGG_Click();
    const GrigliaDati &dati() const { return m_dati; }

private:
    void mostraCliente(int index);
    void seguiRiga();

    LavorazioniDaFatturare m_logica;
    GrigliaDati m_dati;
    // False after a read that failed: the list is not known, not empty.
    bool m_elencoLetto = false;
};

void registerLavorazioniDaFatturare();

} // namespace tz::lab
