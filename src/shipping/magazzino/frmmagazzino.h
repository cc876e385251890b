#pragma once
// frmMagazzino, "Magazzino - Analisi Giacenze": the office form from which
// the stock of customers' fabric held at the mill is analysed. The user
// selects work orders by customer, number and date range, state and piece
// grade, sets the situation day and one of five print types, then loads the
// selection into the grid ("Anteprima"), runs the print type's report
// ("Stampa di Controllo", with its ";" side file when "Esporta csv" is
// ticked) or exports the selection's stored columns ("Esporta").
//
// The selection and its queries are plain functions (tested on their own);
// the form only gathers what is typed and shows the results.
#include "core/ricerca.h"
#include "platform/db/dialect.h"
#include "platform/report/outputsink.h"
#include "actgiacmagazzinodispo.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tz {
class ModelloGriglia;
}

namespace tz::magazzino {

// optTipoStampa.
enum TipoStampaMagazzino {
    kPezzeVisitate = 0,     // "Giacenze pezze visitate"
    kRegistroGenerale = 1,  // "Registro generale giacenze disposizioni"
    kPezzePerDispo = 2,     // "Giacenze pezze visitate per dispo"
    kInventarioOggi = 3,    // "Inventario pezze visitate a oggi"
    kInventarioGenerale = 4 // "INVENTARIO GENERALE"
};

struct SelezioneMagazzino {
    QString daCliente = QStringLiteral("0"), aCliente = QStringLiteral("9999999");
    QString daDispo = QStringLiteral("00000000"), aDispo = QStringLiteral("ZZZZZZZZ");
    QString daData = QStringLiteral("01/01/2000"), aData; // "dd/mm/yyyy" as typed
    QString giorno;                                       // "Situazione al giorno"
    int stato = 0;                                        // optStatoDispo
    bool scelte[4] = {true, true, true, true};            // grades 1, 2, 3, 9
    int tipo = kInventarioGenerale;
    OpzioniGiacenza opzioni{false, true, true, false, true};
};

// The form's values when it opens: today as the situation day and "A Data".
SelezioneMagazzino selezioneMagazzinoPredefinita(QDate oggi);
// "Fine anno": the last day of the previous year, "31/12/yyyy".
QString testoFineAnno(QDate oggi);
// The leading number of a customer box: 0 when the text starts with none.
qint64 numeroCliente(const QString &testo);

// The query of the print type with its bound values. nullopt with `errore`
// naming the box when a date box needed by the print type holds no date.
std::optional<QueryComposta> queryMagazzino(const Dialect &d, const SelezioneMagazzino &s, int ditta,
                                            QString *errore);
// The report class of a print type and the header line of its side file.
QString layoutMagazzino(int tipo);
QString intestazioneCsvMagazzino(int tipo);

// "Stampa di Controllo" on the query: the layout of the print type runs
// with the form's switches, previews in `uscita`, and when `fileCsv` is not
// empty its side file is written whole (header and the report's lines).
// False with `errore` when the run or the file fails; nothing is written
// then. `cambi` receives the values the side file holds changed
// (LayoutGiacenza::cambiCsv).
bool stampaMagazzino(rpt::OutputSink &uscita, const QString &connessione, const SelezioneMagazzino &s,
                     const QueryComposta &q, const QString &fileCsv, QString *errore, QStringList *cambi = nullptr);

class FrmMagazzino : public QDialog {
    Q_OBJECT
public:
    explicit FrmMagazzino(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());

    // The open instance brought to the front, or a new one.
    static FrmMagazzino *inPrimoPiano();

    QLineEdit *txtCampo[6] = {};
    QLabel *lbldescli[2] = {};
    QPushButton *CmdRicCli[2] = {};
    QPushButton *CmdRicDispo[2] = {};
    QPushButton *CmdRicData[2] = {};
    QLineEdit *txtWizard0 = nullptr;
    QPushButton *CmdRicDataFinoAlGG = nullptr;
    QPushButton *cmdImpData = nullptr;
    QRadioButton *optStatoDispo[5] = {};
    QCheckBox *chkScelta[4] = {};
    QRadioButton *optTipoStampa[5] = {};
    QCheckBox *chkQtVisit = nullptr;
    QCheckBox *chkNoZero = nullptr;
    QCheckBox *chkAlt = nullptr;
    QCheckBox *chkteo = nullptr;
    QCheckBox *chkcsv = nullptr;
    QPushButton *cmdStampa[2] = {};
    QPushButton *cmdEsporta = nullptr;
    QPushButton *cmdEsci = nullptr;
    QTableView *DataGrid1 = nullptr;
    ModelloGriglia *Adodc1 = nullptr;
    // Where the reports go; default the Qt preview.
    rpt::OutputSink *uscita = nullptr;

    SelezioneMagazzino selezione() const;
    void cmdImpData_Click();
    void txtWizard_Change();
    void txtCampo_Change(int index);
    void CmdRicCli_Click(int index);
    void CmdRicDispo_Click(int index);
    void CmdRicData_Click(int index);
    void CmdRicDataFinoAlGG_Click();
    // 0 "Stampa di Controllo", 1 "Anteprima". False when nothing ran (a
    // message said why, or the save dialog was cancelled).
    bool cmdStampa_Click(int index);
    // "Esporta": the preview, then the file. False when no file was written.
    bool cmdEsporta_Click();

private:
    std::optional<QueryComposta> query(QString *errore) const;
    QDate m_oggi;
};

void registerFrmMagazzino();

} // namespace tz::magazzino
