#pragma once
// "Statistiche B.I." by month: the indicator matrix over the months, the
// four-month periods and the years of this year and the year before, for the
// customer and article chosen. "Calcola" builds the 33 columns; "xls" takes
// the grid into a copy of the workbook template. The period, the options,
// the personnel boxes and the other filters are working fields the user
// never sees: the run writes each column's period and totals there.
#include "grigliamensile.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tz::stats {

class FrmStatBIStorico : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatBIStorico(QWidget *parent = nullptr, const QString &connection = {});
    ~FrmStatBIStorico() override;

    QLineEdit *txtCampo[8] = {};
    QLineEdit *tottempo = nullptr, *totcosti = nullptr, *totcostitot = nullptr, *vendextra = nullptr;
    QRadioButton *OpTipoStat[5] = {};
    QLabel *lcosto[12] = {};
    QTableWidget *GrigliaBI = nullptr;
    QListWidget *lstnomi = nullptr;
    QGroupBox *frmPeriodo = nullptr, *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;
    QFrame *FrmOperativo = nullptr, *frmCoefficenti = nullptr, *frmcostit = nullptr, *frmbarra = nullptr;
    QPushButton *CmdRicCLI = nullptr, *CmdRicData[2] = {};
    QPushButton *cmdCalcolaGrigliaBI = nullptr, *cmdConfermaPeriodo = nullptr;
    QPushButton *cmdXLS = nullptr, *cmdXlsNew = nullptr, *cmdEsci = nullptr;

    // The builder behind the grid; tests give it a year and seams.
    GrigliaMensile &costruttore() { return m_griglia; }
    const GrigliaMatriceBI &griglia() const { return m_griglia.matrice.griglia; }

    // A period box that holds no date is refused with a message; true when left.
    bool validaData(int indice);
    void cmdConfermaPeriodo_Click();
    void cmdCalcolaGrigliaBI_Click();
    void GrigliaBI_DblClick(int riga);
    void cmdXLS_Click();
    void cmdXlsNew_Click();

    // Routines no control reaches, kept runnable.
    void CalcolaGrigliaBIOLD();
    // The codes of the statistic chosen as column headings and in lstnomi.
    void CaricaIntestazioni();
    void mostraCosti();     // the cost items, modally
    void mostraStatPers();  // the personnel cost form, modally
    void riapriPeriodo();   // the period open again, the work area closed

private:
    void eseguiCostruttore(bool vecchio);
    void campiAlCostruttore();
    void campiDalCostruttore();
    void mostraGriglia();

    GrigliaMensile m_griglia;
    QString m_conn;
};

void registerFrmStatBIStorico();

} // namespace tz::stats
