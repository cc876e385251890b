#pragma once
// "Statistiche B.I.": the indicator matrix of a period. The period is
// confirmed first (which prices the personnel of the period), then
// "Calcola" builds one column per customer, article, operator or price and
// colours it; a double click on a row edits that row's thresholds.
#include "colonnabi.h"
#include "esportamatricebi.h"

#include <QDate>
#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tz::stats {

// The personnel cost of a period handed to the matrix on "conferma periodo":
// the three totals, or nullopt with the message when the computation failed.
using CostoPersonaleBIFn =
    std::function<std::optional<TotaliPersonaleBI>(QDate dal, QDate al, QString *errore)>;
void impostaCostoPersonaleBI(CostoPersonaleBIFn fn);

class FrmStatBI : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatBI(QWidget *parent = nullptr, const QString &connection = {});
    ~FrmStatBI() override;

    QLineEdit *txtCampo[8] = {};
    QLineEdit *tottempo = nullptr, *totcosti = nullptr, *totcostitot = nullptr;
    QRadioButton *OpTipoStat[5] = {};
    QTableWidget *GrigliaBI = nullptr;
    QGroupBox *frmPeriodo = nullptr;
    QFrame *FrmOperativo = nullptr;
    QPushButton *CmdRicCLI = nullptr;
    QPushButton *cmdXLS = nullptr, *cmdXlsNew = nullptr, *cmdSempli = nullptr;

    // A period box that holds no date is refused with a message; true when left.
    bool validaData(int indice);
    void cmdConfermaPeriodo_Click();
    void cmdReset_Click();
    void OpTipoStat_Click();
    void cmdCalcolaGrigliaBI_Click();
    void GrigliaBI_DblClick(int riga);
    // The exports of the grid as it stands: the ";" text file, the whole
    // matrix into the workbook template, the short matrix (the operator
    // statistic's own rows when "Operatore" is chosen now).
    void cmdXLS_Click();
    void cmdXlsNew_Click();
    void cmdSempli_Click();
    const GrigliaMatriceBI &griglia() const { return m_matrice.griglia; }
    bool inStatoMatrice() const;

protected:
    // The same form on another matrix: the reduced matrix shows through it.
    FrmStatBI(ProfiloMatrice profilo, QWidget *parent, const QString &connection);
    // Leaving a period box checks its date.
    bool eventFilter(QObject *o, QEvent *e) override;
    // Escape does not close the form (and lose the matrix): "Esci" does.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostraGriglia();
    ChiaveMatrice chiaveScelta() const;

    MatriceBI m_matrice;
    QLabel *m_labelInt[5] = {};
    QFrame *m_barra = nullptr;
    QProgressBar *m_barrabi = nullptr;
    // Where the window stood in the period state, so that "Cambia periodo"
    // puts it back after the matrix moved it.
    std::optional<QPoint> m_posPeriodo;
};

void registerFrmStatBI();

// The matrix's cells into a table: every text, grey headings (row 0 and
// column 0), each cell its own colour or none. Column widths are the form's.
void riempiTabellaBI(QTableWidget *tabella, const GrigliaMatriceBI &griglia);

// The table's current cell moved, its view left where it is: the table
// stays scrolled on the columns the user was reading.
void cellaCorrenteBI(QTableWidget *tabella, int riga, int colonna);
// Where an export of the rows chosen leaves the current cell: on the last
// cell it wrote (the last of those rows, the last column), where the office
// has always found the cursor after writing the file.
void cellaDopoEsportazioneBI(QTableWidget *tabella, RigheLibroBI scelta);

} // namespace tz::stats
