/*
 * Shows the processings still to be invoiced in a grid, narrowed by customer, work order, date and
 * state, and lets the clerk force a row's invoiced flag or export the list. The controls are
 * gathered into a filter, the logic object runs it, and the result is kept in m_dati, from which
 * the grid is filled. Grid row r and m_dati.righe[r] are the same record, and the detail boxes,
 * the forced state and the export all rest on that. Forcing a state reads the list again, so the
 * grid shows what is stored and not a local edit.
 */
#include "frmgestlavodafatt.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

QPushButton *dafattBottone(const QString &nome, const QString &testo)
{
    auto *b = new QPushButton(testo);
    b->setObjectName(nome);
    // Left as an auto-default button, "..." beside a customer box would be pressed by Enter typed
    // in a box, opening the search while the clerk only meant to confirm the text.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *dafattCasella(const QString &nome, const QString &testo = {}, bool solaLettura = false)
{
    auto *e = new QLineEdit(testo);
    e->setObjectName(nome);
    e->setReadOnly(solaLettura);
    return e;
}

// The columns of the list the current row's fields show: flag, description,
// work order, progressive, processing code.
constexpr int kDafattDati[5] = {11, 7, 4, 5, 6};

} // namespace

// Builds the controls from top to bottom and reads the list last, because filtro() dereferences
// the boxes, radio buttons and check boxes and they must all exist by then.
FrmGestLavoDaFatt::FrmGestLavoDaFatt(QWidget *parent) : QDialog(parent), m_logica(mainConnection())
{
    setObjectName(u"frmGestLavoDaFatt"_s);
    setWindowTitle(u"Gestione lavorazioni da fatturare"_s);
    // The starting filter supplies the texts of the boxes and the state option; the two check
    // boxes and the sort order get their starting values further down, not from f0.
    const FiltroDaFatturare f0 = FiltroDaFatturare::iniziale(QDate::currentDate());
    auto *v = new QVBoxLayout(this);
    auto *alto = new QHBoxLayout;

    auto *clienti = new QGroupBox(u"Selezione clienti"_s);
    auto *gc = new QGridLayout(clienti);
    const QString cliTesti[2] = {u"Da Cliente"_s, u"A Cliente"_s};
    const QString cliValori[2] = {f0.daCliente, f0.aCliente};
    const QString cliEtichette[2] = {u"dal primo cliente"_s, u"all'ultimo cliente"_s};
    for (int i = 0; i < 2; ++i) {
        txtCampo[size_t(i)] = dafattCasella(u"txtCampo_%1"_s.arg(i), cliValori[i]);
        auto *ric = dafattBottone(u"CmdRicCli_%1"_s.arg(i), u"..."_s);
        connect(ric, &QPushButton::clicked, this, [this, i] { CmdRicCli_Click(i); });
        lbldescli[size_t(i)] = new QLabel(cliEtichette[i]);
        lbldescli[size_t(i)]->setObjectName(u"lbldescli_%1"_s.arg(i));
        gc->addWidget(new QLabel(cliTesti[i]), i, 0);
        gc->addWidget(txtCampo[size_t(i)], i, 1);
        gc->addWidget(ric, i, 2);
        gc->addWidget(lbldescli[size_t(i)], i, 3);
        // Connected after the box has received its starting text, so that text starts no look-up
        // and the labels open with "dal primo cliente" and "all'ultimo cliente". From then on each
        // change looks the name up, whether typed or set by code.
        connect(txtCampo[size_t(i)], &QLineEdit::textChanged, this, [this, i] { mostraCliente(i); });
    }
    gc->setColumnStretch(3, 1);
    alto->addWidget(clienti, 1);

    auto *dispo = new QGroupBox(u"Selezione Diposizione"_s);
    auto *gd = new QGridLayout(dispo);
    const QString dTesti[4] = {u"Da Disposizione n."_s, u"A Disposizione n."_s, u"Da Data"_s, u"A Data"_s};
    const QString dValori[4] = {f0.daDispo, f0.aDispo, f0.daData, f0.aData};
    for (int i = 0; i < 4; ++i) {
        // These four boxes continue the numbering of the customer ones: i = 0 is txtCampo_2 (first
        // work order) and i = 3 is txtCampo_5 (last date). filtro() reads them by these positions.
        txtCampo[size_t(i + 2)] = dafattCasella(u"txtCampo_%1"_s.arg(i + 2), dValori[i]);
        gd->addWidget(new QLabel(dTesti[i]), i, 0);
        gd->addWidget(txtCampo[size_t(i + 2)], i, 1);
        if (i >= 2) {
            // The calendar buttons count from 0 again: i = 2 makes CmdRicData_0, and its handler
            // adds 4 to get back to txtCampo_4.
            auto *cal = dafattBottone(u"CmdRicData_%1"_s.arg(i - 2), u"..."_s);
            connect(cal, &QPushButton::clicked, this, [this, i] { CmdRicData_Click(i - 2); });
            gd->addWidget(cal, i, 2);
        }
    }
    alto->addWidget(dispo);
    v->addLayout(alto);

    auto *medio = new QHBoxLayout;
    auto *stato = new QGroupBox(u"Esclusioni in base allo Stato Disposizioni "_s);
    auto *vs = new QVBoxLayout(stato);
    const QString statoTesti[5] = {u"fattura tutto, indipendentemente dallo stato della disposizione"_s,
                                   u"Solo le disposizioni aperte"_s, u"Spedite"_s,
                                   u"solo se la disposizione è completamente visitata alla data fine lavori"_s,
                                   u"le Aperte e le Visitate"_s};
    for (int i = 0; i < 5; ++i) {
        optStatoDispo[size_t(i)] = new QRadioButton(statoTesti[i]);
        optStatoDispo[size_t(i)]->setObjectName(u"optStatoDispo_%1"_s.arg(i));
        vs->addWidget(optStatoDispo[size_t(i)]);
        // clicked answers the user only. With toggled, the setChecked below would read the list
        // before txtWizard0 exists, and a change of option would read it twice, once for the
        // button going off and once for the one going on.
        connect(optStatoDispo[size_t(i)], &QRadioButton::clicked, this, [this] { cmdAnteprima_Click(); });
    }
    // The state doubles as an index into the option buttons, so the starting filter must hold a
    // value from 0 to 4.
    optStatoDispo[size_t(f0.stato)]->setChecked(true);
    auto *limite = new QHBoxLayout;
    txtWizard0 = dafattCasella(u"txtWizard_0"_s, f0.finoAl);
    auto *calLimite = dafattBottone(u"CmdRicDataFinoAlGG"_s, u"..."_s);
    connect(calLimite, &QPushButton::clicked, this, &FrmGestLavoDaFatt::CmdRicDataFinoAlGG_Click);
    limite->addWidget(new QLabel(u"Visualizza i lavori fino al "_s));
    limite->addWidget(txtWizard0);
    limite->addWidget(calLimite);
    limite->addStretch(1);
    vs->addLayout(limite);
    medio->addWidget(stato, 1);

    auto *destra = new QVBoxLayout;
    chkSoloNull = new QCheckBox(u"Escludi duplicati"_s);
    chkSoloNull->setObjectName(u"chkSoloNull"_s);
    chkSololavDaFatt = new QCheckBox(u"Solo Lavorazioni da fatturare"_s);
    chkSololavDaFatt->setObjectName(u"chkSololavDaFatt"_s);
    for (QCheckBox *c : {chkSoloNull, chkSololavDaFatt}) {
        c->setChecked(true);
        connect(c, &QCheckBox::clicked, this, [this] { cmdAnteprima_Click(); });
        destra->addWidget(c);
    }
    // Radio buttons exclude one another among those with the same parent, so the sort options need
    // a group box of their own; beside the state options, choosing an order would uncheck the
    // state.
    auto *ordina = new QGroupBox(u"Ordina per"_s);
    auto *vo = new QVBoxLayout(ordina);
    const QString ordTesti[3] = {u"Codice Cliente"_s, u"Numero Disposizione"_s, u"Data Disposizione"_s};
    for (int i = 0; i < 3; ++i) {
        optOrdina[size_t(i)] = new QRadioButton(ordTesti[i]);
        optOrdina[size_t(i)]->setObjectName(u"optOrdina_%1"_s.arg(i));
        vo->addWidget(optOrdina[size_t(i)]);
        connect(optOrdina[size_t(i)], &QRadioButton::clicked, this, [this] { cmdAnteprima_Click(); });
    }
    optOrdina[0]->setChecked(true);
    destra->addWidget(ordina);
    medio->addLayout(destra);
    v->addLayout(medio);

    auto *comandi = new QHBoxLayout;
    auto *anteprima = dafattBottone(u"cmdAnteprima"_s, u"Anteprima"_s);
    auto *forza = dafattBottone(u"cmdCambiaStatoFatt"_s, u"Forza stato"_s);
    auto *esporta = dafattBottone(u"cmdEsportaXLS"_s, u"Excel"_s);
    esporta->setToolTip(u"Esporta la tabella per Excel (.csv)"_s);
    connect(anteprima, &QPushButton::clicked, this, [this] { cmdAnteprima_Click(); });
    connect(forza, &QPushButton::clicked, this, &FrmGestLavoDaFatt::cmdCambiaStatoFatt_Click);
    connect(esporta, &QPushButton::clicked, this, &FrmGestLavoDaFatt::cmdEsportaXLS_Click);
    ctlADO = new QLabel;
    ctlADO->setObjectName(u"ctlADO"_s);
    comandi->addWidget(anteprima);
    comandi->addWidget(forza);
    comandi->addWidget(esporta);
    comandi->addWidget(ctlADO, 1);
    v->addLayout(comandi);

    DataGrid1 = new QTableWidget;
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(DataGrid1, &QTableWidget::currentCellChanged, this, [this] { seguiRiga(); });
    v->addWidget(DataGrid1, 1);

    auto *dati = new QHBoxLayout;
    const QString datiTesti[5] = {u"Fatturata:"_s, u"Descrizione"_s, u"Disposizione"_s, u"Prova n."_s,
                                  u"Codice"_s};
    for (int i = 0; i < 5; ++i) {
        // Read-only, yet more than a display: cmdCambiaStatoFatt_Click takes the flag, the
        // progressive and the code from these boxes, so their order has to match kDafattDati.
        txtDatiLav[size_t(i)] = dafattCasella(u"txtDatiLav_%1"_s.arg(i), {}, true);
        dati->addWidget(new QLabel(datiTesti[i]));
        dati->addWidget(txtDatiLav[size_t(i)], i == 1 ? 3 : 1);
    }
    v->addLayout(dati);

    // Leaving one of these boxes, or Enter in it, reads the list again. txtWizard0 is not among
    // them: a new limit date counts from the next reading.
    for (int i = 0; i < 6; ++i)
        connect(txtCampo[size_t(i)], &QLineEdit::editingFinished, this, [this] { cmdAnteprima_Click(); });
    resize(1100, 760);
    cmdAnteprima_Click();
}

FrmGestLavoDaFatt::~FrmGestLavoDaFatt()
{
    // The body of the destructor runs before the base class deletes the child widgets, so the
    // controls still exist during this call.
    staccaRegole(this);
}

// Copies the controls as they stand, with no trimming or checking of the texts here. The position
// of the checked radio button is the value passed on: the fourth state option gives stato = 3, so
// reordering the labels would change what each one selects.
FiltroDaFatturare FrmGestLavoDaFatt::filtro() const
{
    FiltroDaFatturare f;
    f.daCliente = txtCampo[0]->text();
    f.aCliente = txtCampo[1]->text();
    f.daDispo = txtCampo[2]->text();
    f.aDispo = txtCampo[3]->text();
    f.daData = txtCampo[4]->text();
    f.aData = txtCampo[5]->text();
    f.finoAl = txtWizard0->text();
    f.escludiDuplicati = chkSoloNull->isChecked();
    f.soloDaFatturare = chkSololavDaFatt->isChecked();
    for (int i = 0; i < 5; ++i)
        if (optStatoDispo[size_t(i)]->isChecked())
            f.stato = i;
    for (int i = 0; i < 3; ++i)
        if (optOrdina[size_t(i)]->isChecked())
            f.ordine = i;
    return f;
}

// Reads the list with the current filter and rebuilds the grid and the detail boxes. Returns false
// when the read failed; the button and box handlers ignore the result, since the text in ctlADO
// already tells the clerk.
bool FrmGestLavoDaFatt::cmdAnteprima_Click()
{
    std::optional<GrigliaDati> g = m_logica.elenco(filtro());
    if (!g) {
        // A list that could not be read shows nothing rather than stale rows,
        // and no count of rows it did not read.
        m_dati = {};
        // Keeps a failed read apart from a list with no rows: m_dati is empty in both cases, and
        // the export has a different message for each.
        m_elencoLetto = false;
        // clear() removes the items and headers but keeps the number of rows, so without
        // setRowCount(0) blank rows would remain.
        DataGrid1->clear();
        DataGrid1->setRowCount(0);
        ctlADO->setText(u"elenco non letto"_s);
        seguiRiga();
        return false;
    }
    // Replaced before the grid is touched: the changes below can move the current cell, which runs
    // seguiRiga(), and that reads m_dati.
    m_dati = std::move(*g);
    m_elencoLetto = true;
    DataGrid1->clear();
    DataGrid1->setColumnCount(int(m_dati.colonne.size()));
    DataGrid1->setHorizontalHeaderLabels(m_dati.colonne);
    DataGrid1->setRowCount(int(m_dati.righe.size()));
    for (int r = 0; r < m_dati.righe.size(); ++r)
        for (int c = 0; c < m_dati.righe[r].size(); ++c)
            DataGrid1->setItem(r, c, new QTableWidgetItem(NullInTesto(m_dati.righe[r][c])));
    DataGrid1->resizeColumnsToContents();
    ctlADO->setText(QString::number(m_dati.righe.size()));
    if (!m_dati.righe.isEmpty())
        DataGrid1->setCurrentCell(0, 0);
    // Called directly as well, so the boxes agree with m_dati whether or not the grid signalled a
    // move; with no rows it blanks them.
    seguiRiga();
    return true;
}

// Fills the detail boxes from m_dati rather than from the grid's items. For example box 2, the
// work order, takes column kDafattDati[2] = 4 of the current row.
void FrmGestLavoDaFatt::seguiRiga()
{
    const int r = DataGrid1->currentRow();
    // The signal can arrive while the grid is being rebuilt, with no current row (-1) or with a
    // row the new list does not have; both give empty boxes.
    const bool c = r >= 0 && r < m_dati.righe.size();
    for (int i = 0; i < 5; ++i)
        txtDatiLav[size_t(i)]->setText(c ? NullInTesto(m_dati.righe[r].value(kDafattDati[i])) : QString());
}

void FrmGestLavoDaFatt::cmdCambiaStatoFatt_Click()
{
    // An empty work order box means that no usable row is current, so there is nothing to force.
    if (trimBlanks(txtDatiLav[2]->text()).isEmpty())
        return;
    // The work order as the row stores it: the box shows it trimmed, which
    // of a work order kept under both spellings names either.
    const int r = DataGrid1->currentRow();
    const QString dispo = r >= 0 && r < m_dati.righe.size() ? testoComeSalvato(m_dati.righe[r].value(kDafattDati[2]))
                                                            : txtDatiLav[2]->text();
    // Work order, progressive and processing code together identify the row; the flag goes along
    // as the box shows it.
    m_logica.forzaStato({dispo, txtDatiLav[3]->text(), txtDatiLav[4]->text()}, txtDatiLav[0]->text());
    // The new reading makes the first row current again, so a second press acts on that row and
    // not on the one just forced.
    cmdAnteprima_Click();
}

void FrmGestLavoDaFatt::cmdEsportaXLS_Click()
{
    // Tested before the empty list: a failed read empties m_dati too, and would otherwise be
    // reported as having no data to export.
    if (!m_elencoLetto) {
        msgBox(u"L'elenco delle lavorazioni non è stato letto: nulla è stato esportato. Premere Anteprima per "
               "leggerlo di nuovo."_s,
               Buttons::Ok, Icon::Warning, u"Esporta in Excel"_s);
        return;
    }
    if (m_dati.righe.isEmpty()) {
        msgBox(u"Nessun dato da esportare."_s, Buttons::Ok, Icon::Warning, u"Esporta in Excel"_s);
        return;
    }
    // What gets exported is the list last read, even if a filter box has been changed since. An
    // empty path ends the export with nothing written.
    const QString percorso = PromptService::current().saveFile(
        QString(), u"Export.csv"_s, u"Formato Excel CSV (.csv) (*.csv);;Formato testo (*.txt)"_s);
    if (percorso.isEmpty())
        return;
    // The list is read again once the file is written, before the question
    // whether to open it; a file that could not be written leaves it as it is.
    esportaRigheCsv(righeGrigliaCsv(m_dati), percorso, u"lavorazioni da fatturare"_s,
                    [this] { cmdAnteprima_Click(); });
}

// Shows the customer's name beside box 0 or 1. An empty box gives an empty label, a code without a
// name also leaves it blank, and a failed look-up says so, so that an error is not taken for an
// unknown customer.
void FrmGestLavoDaFatt::mostraCliente(int index)
{
    QLabel *l = lbldescli[size_t(index)];
    const QString testo = trimBlanks(txtCampo[size_t(index)]->text());
    if (LeggiIni(pathTarnoIni(), u"Varie"_s, u"NoAna"_s) == u"S"_s) {
        l->hide();
        return;
    }
    if (testo.isEmpty()) {
        l->clear();
        return;
    }
    QString errore;
    const std::optional<QString> nome = ragioneSocialeCliente(mainConnection(), globals().CodiceDitta, testo, &errore);
    l->setText(errore.isEmpty() ? nome.value_or(QString()) : u"(errore nella lettura del cliente)"_s);
}

// Setting the code raises textChanged, so mostraCliente() updates the name at once. A result of 0
// or less leaves the box as it was.
void FrmGestLavoDaFatt::CmdRicCli_Click(int index)
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[size_t(index)]->text(), {});
    // The code goes into its box; the list is built again by "Anteprima" or
    // on leaving a box, as for a code typed.
    if (d.Codice > 0)
        txtCampo[size_t(index)]->setText(QString::number(d.Codice));
}

void FrmGestLavoDaFatt::CmdRicData_Click(int index)
{
    // Index 0 is the first date (box 4), index 1 the last (box 5). setText does not raise
    // editingFinished, so the chosen date alone does not read the list again.
    QLineEdit *box = txtCampo[size_t(index + 4)];
    box->setText(frmSelezionaData::CercaStr(box->text()));
}

void FrmGestLavoDaFatt::CmdRicDataFinoAlGG_Click()
{
    txtWizard0->setText(frmSelezionaData::CercaStr(txtWizard0->text()));
}

void registerLavorazioniDaFatturare()
{
    // The constructor already reads the list, so the query runs when the registry creates the
    // form, before it is shown.
    FormRegistry::instance().registerForm(u"frmGestLavoDaFatt"_s,
                                          [](const QString &) -> QWidget * { return new FrmGestLavoDaFatt; });
}

} // namespace tz::lab
