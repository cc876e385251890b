#pragma once
// "Report Statistica metri visitati per sezione": the inspection work of a
// period summed per VAT section of the work orders and per customer
// (metres inspected, their value at each work order's price, hours worked),
// optionally broken down by work order, article and inspection day. The
// period applies to the work-order date or to the pieces' working date. The
// rows show in a grid, print through actStatMetriSez (its detail profile
// actStatMetriSezDett) and are saved as a ";" file. Nothing is written to
// the database.
#include "pieces/strumenticsv.h"
#include "platform/db/dialect.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace tz::stats {

struct SelezioneMetriSez {
    bool dataVisita = false;  // "Visita": the pieces' working date; else "Disposizione"
    QString daData, aData;    // as typed, "dd/mm/yyyy"
    QString cliente;          // start of the customer's name on the work order; blank: all
    bool dettaglio = false;   // "Con dettaglio Disposizione / Articolo"
};

// "Disposizione", no detail, yesterday and today.
SelezioneMetriSez selezioneMetriSezPredefinita(QDate oggi);

// The statistic's SQL and bound values: work orders with a customer (a code
// that reads 0 or none does not count) whose chosen date, a missing one read
// as 1 January 2000, lies in the period, both days included; their pieces
// outside 8000 to 8999 (the unworked returns) summed; a work order without
// such pieces stays with empty sums. Columns SezIVA, CodCliente,
// Ragione_Sociale_Cliente, MetriVisitati, TotPrVisita, OreLav (each rounded
// to 2 decimals), and with the detail DataDispo, DataLav, PrezzoMt, Articolo,
// Composizione_Articolo, Disposizione (one row per work order and day).
// A customer's code and name stored with blanks after them, or in other
// capitals, are that customer's line.
// The customer text is matched literally at the start of the name, case
// aside. nullopt with `errore` naming the date field that holds no date.
std::optional<SqlSelezione> sqlMetriSez(const Dialect &d, const SelezioneMetriSez &s, QString *errore);

// The printed list: the grid's columns, a total of metres, value and hours
// per VAT section and for the whole list; the detail profile is landscape.
class ActStatMetriSez : public rpt::Report {
public:
    explicit ActStatMetriSez(bool dettaglio = false);
};

// "Stampa": the layout of the profile on the rows of the query, in the preview.
rpt::RunResult stampaMetriSez(rpt::OutputSink &uscita, const QString &connessione, const SqlSelezione &q,
                              bool dettaglio);

void registerMetriSezione();

class FrmStatisticaMetriVisitatiSez : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatisticaMetriVisitatiSez(QWidget *parent = nullptr, QDate oggi = QDate::currentDate());

    // The open instance brought to the front, or a new one.
    static FrmStatisticaMetriVisitatiSez *inPrimoPiano();

    QRadioButton *optData(int i) const { return m_optData[i]; }
    QLineEdit *txtCampo(int i) const { return i == 4 ? m_da : i == 5 ? m_a : m_cliente; }
    QCheckBox *chkDett() const { return m_dett; }
    QTableWidget *DataGrid1() const { return m_griglia; }
    QLabel *ctlADO() const { return m_ctlADO; }
    const GrigliaDati &dati() const { return m_dati; }

    SelezioneMetriSez selezione() const;
    // 0 "Anteprima": the grid again; 1 "Stampa": then the print. False when
    // nothing could be read (the grid keeps its rows); `silenzioso` tells
    // nobody why (after the calendar).
    bool cmdAnteprima_Click(int index, bool silenzioso = false);
    void cmdEsportaXLS_Click();
    void CmdRicData_Click(int index);

private:
    QRadioButton *m_optData[2] = {};
    QLineEdit *m_da = nullptr;
    QLineEdit *m_a = nullptr;
    QLineEdit *m_cliente = nullptr;
    QCheckBox *m_dett = nullptr;
    QTableWidget *m_griglia = nullptr;
    QLabel *m_ctlADO = nullptr;
    GrigliaDati m_dati;
};

} // namespace tz::stats
