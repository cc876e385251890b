#pragma once
// "Avanzamento produzione": the customer orders of the accounting package
// (the kind whose tables are named with four letters and "0000") with the
// supplier order rows placed for each customer order row: quantities,
// prices and dates of both sides, for every customer or one, listed in a
// grid and printed through actAvaProd ("Avanzamento lavorazioni"). The
// package's tables are only read, whatever kind of package the settings name.
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "printing/frammento.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tz {
class SchemaRegistry;
}

namespace tz::stats {

// The package's order tables (customer and supplier order headers and
// rows), and the account column the join needs, declared as stand-ins in
// the "accounting" group for the databases without the package (tests,
// demonstration): only the columns read here.
void registerAvanzamentoSchema(SchemaRegistry &registry);

// The customer of the field as NullInValuta reads it: 0 (also for an empty
// field or a text that is no number) lists every customer.
Amount clienteAvanzamento(const QString &campo);

// Every customer order header once for each supplier row placed for one of
// its rows (a header none of whose rows has one comes once, without row and
// supplier columns), with the 28 columns the grid and the layout read;
// headers without account or registry stay, their name empty. Filtered on
// the account's Sottoc when `cliente` is not 0 (bound). Ordered by name,
// row series, row article, supplier goods category and order type, a
// missing value first.
stampe::Frammento queryAvanzamento(Amount cliente);

// actAvaProd: grouped by customer (a box with name and agent code) and by
// article (its heading with the column captions), one line per supplier
// row, a rule closing each article and each customer; the page frame of the
// lists and "Pagina" N "di" M.
class ActAvaProd : public rpt::Report {
public:
    ActAvaProd();
};

// "Stampa": a new actAvaProd on the query, shown in the preview. Not ok with
// the reason when the layout cannot run.
rpt::RunResult stampaAvanzamento(rpt::OutputSink &uscita, const QString &connessione, const stampe::Frammento &q);

void registerAvanzamento();

class FrmAvaProd : public QDialog {
    Q_OBJECT
public:
    explicit FrmAvaProd(QWidget *parent = nullptr);

    QLineEdit *txtCampo0() const { return m_cliente; }
    QTableWidget *DataGrid1() const { return m_griglia; }
    // The query the grid shows, which "Stampa" prints.
    const stampe::Frammento &querySorgente() const { return m_query; }

    // "genera": the query of the customer field, run into the grid.
    void cmdGenera_Click();
    void cmdStampa_Click();
    void CmdRicCli_Click();

private:
    QLineEdit *m_cliente = nullptr;
    QTableWidget *m_griglia = nullptr;
    stampe::Frammento m_query;
};

} // namespace tz::stats
