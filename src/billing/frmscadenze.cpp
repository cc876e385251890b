/*
 * Lists the customers' payment due dates for a range of customers and document dates, and lets the
 * user annotate one of them. Every selection takes the same path: filtro() turns the fields into a
 * filter, carica() runs its query into m_model, and mostraTotale() reads the total for the same
 * filter. The model's first column also carries the record key and the full document date, which a
 * double click hands to frmScadenzeModi. That dialog reads the stored note when it is built and
 * saves against that reading, so a note changed elsewhere in the meantime can be noticed. When it
 * closes, the list is selected again.
 */
#include "billing/frmscadenze.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/report/report.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

// The stored note is read here, before the dialog is shown, so the caller can test erroreLettura()
// and give up without opening it. The two document fields are still empty when this returns: the
// caller fills them.
frmScadenzeModi::frmScadenzeModi(const ChiaveScadenza &chiave, QWidget *parent) : QDialog(parent), m_chiave(chiave)
{
    setObjectName(u"frmScadenzeModi"_s);
    setWindowTitle(u"Registra annotazioni pagamento"_s);
    auto *g = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        // Field 0 takes the document number and field 1 its date with the full year. Both viewer
        // buttons read them back as their search terms, hence read-only.
        txtRifDoc[i] = new QLineEdit(this);
        txtRifDoc[i]->setReadOnly(true);
        g->addWidget(txtRifDoc[i], 0, i);
    }
    // Pressed only when clicked: Enter in the note neither saves it nor
    // replaces it with the paid mark.
    cmdPagato = makeButton(u"cmdPagato"_s, u"segna come pagato oggi"_s, this);
    g->addWidget(cmdPagato, 0, 2);
    g->addWidget(new QLabel(u"Annotazione sul pagamento"_s, this), 1, 0, 1, 3);
    txtCampo0 = new QLineEdit(this);
    // A due date without a note and a failed read both leave m_letta empty; m_erroreLettura tells
    // them apart. The text is kept beside the box because cmdOk_Click passes it on as the note the
    // typing started from.
    m_letta = leggiNotaScadenza(mainConnection(), m_chiave, &m_erroreLettura).value_or(QString());
    txtCampo0->setText(m_letta);
    g->addWidget(txtCampo0, 2, 0, 1, 3);
    cmdOk = makeButton(u"cmdOk"_s, u"OK, &Registra"_s, this);
    cmdEsci = makeButton(u"cmdEsci"_s, u"annulla e&xit"_s, this);
    cmdEsci->setToolTip(u"Esci da questa procedura"_s);
    g->addWidget(cmdOk, 3, 0);
    g->addWidget(cmdEsci, 3, 2);
    cmdRighe = makeButton(u"cmdRighe"_s, u"Righe del documento"_s, this);
    cmdRighe->setToolTip(u"Mostra Righe"_s);
    cmdRigheDoc = makeButton(u"cmdRigheDoc"_s, u"Pezze lavorate relative a questo documento"_s, this);
    cmdRigheDoc->setToolTip(u"Mostra Pezze"_s);
    g->addWidget(cmdRighe, 4, 0);
    g->addWidget(cmdRigheDoc, 4, 1, 1, 2);
    connect(cmdRighe, &QPushButton::clicked, this, [this] { cmdRighe_Click(); });
    connect(cmdRigheDoc, &QPushButton::clicked, this, [this] { cmdRigheDoc_Click(); });
    connect(cmdPagato, &QPushButton::clicked, this, [this] { cmdPagato_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    // Esc and the window's close button leave only a note left as it was
    // read: a typed one is saved, or dropped through "annulla exit" alone.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->segui({txtCampo0});
    // A note that could not be read shows as an empty box: saving from it
    // would write over a note the user never saw.
    if (!m_erroreLettura.isEmpty()) {
        cmdOk->setEnabled(false);
        cmdPagato->setEnabled(false);
        txtCampo0->setReadOnly(true);
        txtCampo0->setPlaceholderText(u"annotazione non letta"_s);
    }
}

void frmScadenzeModi::cmdPagato_Click()
{
    // This replaces whatever was typed, and nothing is stored until cmdOk is pressed: "annulla
    // exit" still drops the mark.
    txtCampo0->setText(notaPagato(QDate::currentDate()));
}

void frmScadenzeModi::cmdRighe_Click()
{
    frmZTricerca::Apri(richiestaRigheDocumento(globals().CodiceDitta, txtRifDoc[0]->text(), txtRifDoc[1]->text()));
}

void frmScadenzeModi::cmdRigheDoc_Click()
{
    frmZTricerca::Apri(richiestaPezzeFatturate(globals().CodiceDitta, txtRifDoc[0]->text(), txtRifDoc[1]->text()));
}

void frmScadenzeModi::cmdOk_Click()
{
    // The note goes out together with m_letta, so a note written meanwhile by another workstation
    // comes back in notaAltrove. Once m_letta holds that newer note, a second press compares
    // against it, while the box still has the user's own text.
    const EsitoNota e = salvaNotaScadenza(mainConnection(), m_chiave, txtCampo0->text(), m_letta);
    if (!e.ok) {
        // Told what the other workstation wrote, the user may save over it.
        if (e.notaAltrove)
            m_letta = *e.notaAltrove;
        msgBox(e.errore, Buttons::Ok, Icon::Critical, windowTitle());
        txtCampo0->setFocus();
        return;
    }
    // Reached after a successful save; a failure returns above and leaves the dialog open.
    accept();
}

frmScadenze::frmScadenze(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmScadenze"_s);
    setWindowTitle(u"Scadenze Pagamenti Clienti  "_s);
    // Wide enough for the grid's eight columns on a 1366x720 screen.
    resize(1100, 640);
    auto *col = new QVBoxLayout(this);
    auto *cli = new QGroupBox(u"Selezione clienti"_s, this);
    auto *g = new QGridLayout(cli);
    const QString etichette[4] = {u"Da Cliente"_s, u"A Cliente"_s, u"Da Data doc."_s, u"A Data doc."_s};
    // Maps the four grid rows to their places in txtCampo: rows 0 and 1 are the customers, rows 2
    // and 3 go to 4 and 5. Places 2 and 3 of txtCampo stay null, so a loop over the whole array
    // must not dereference them.
    const int campi[4] = {0, 1, 4, 5};
    // The initial texts are set before textChanged is connected, so they start no selection and
    // the customer labels keep their opening wording until a customer field changes.
    const QString iniziali[4] = {u"0"_s, u"9999999"_s, u"01/01/2000"_s,
                                 QDate::currentDate().toString(u"dd/MM/yyyy"_s)};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(etichette[i], cli), i, 0);
        txtCampo[campi[i]] = new QLineEdit(iniziali[i], cli);
        g->addWidget(txtCampo[campi[i]], i, 1);
        // Pressed only when clicked, as every button of this form: Enter in
        // a field would press the dialog's default one, a search replacing
        // the customer typed, the print or the exit.
        const QString nome = (i < 2 ? u"CmdRicCli_%1"_s : u"CmdRicData_%1"_s).arg(i % 2);
        QPushButton *cerca = makeButton(nome, u"..."_s, cli);
        g->addWidget(cerca, i, 2);
        // Folds the row into an index within its pair: row 3, "A Data doc.", gives k = 1, and
        // CmdRicData_Click(1) then works on txtCampo[5]. The lambdas capture k by value because it
        // ends with this pass of the loop.
        const int k = i % 2;
        if (i < 2) {
            CmdRicCli[k] = cerca;
            lbldescli[k] = new QLabel(k == 0 ? u"dal primo cliente"_s : u"all'ultimo cliente"_s, cli);
            g->addWidget(lbldescli[k], i, 3);
            connect(cerca, &QPushButton::clicked, this, [this, k] { CmdRicCli_Click(k); });
        } else {
            CmdRicData[k] = cerca;
            connect(cerca, &QPushButton::clicked, this, [this, k] { CmdRicData_Click(k); });
        }
    }
    g->setColumnStretch(3, 1);
    col->addWidget(cli);
    auto *opz = new QHBoxLayout;
    auto *f1 = new QGroupBox(u"Visualizza"_s, this);
    auto *c1 = new QVBoxLayout(f1);
    const QString stati[3] = {u"tutte le scadenze"_s, u"solo quelle APERTE"_s, u"solo quelle chiuse"_s};
    auto *f2 = new QGroupBox(u"In ordine per"_s, this);
    auto *c2 = new QVBoxLayout(f2);
    const QString ordini[3] = {u"Cliente"_s, u"Scadenza"_s, u"Num.Documento"_s};
    for (int i = 0; i < 3; ++i) {
        // The position of a button is its enum value: filtro() casts i straight to StatoScadenze
        // or OrdineScadenze, so captions may not be reordered without the enums. Separate group
        // boxes as parents keep the two sets exclusive independently of each other.
        optStato[i] = new QRadioButton(stati[i], f1);
        c1->addWidget(optStato[i]);
        optOrder[i] = new QRadioButton(ordini[i], f2);
        c2->addWidget(optOrder[i]);
    }
    // The opening choice is the open due dates, ordered by customer. Both must be set before the
    // Elabora() at the end of the constructor, which reads them through filtro().
    optStato[1]->setChecked(true);
    optOrder[0]->setChecked(true);
    opz->addWidget(f1);
    opz->addWidget(f2);
    col->addLayout(opz);
    ctlADO = new QLabel(this);
    col->addWidget(ctlADO);
    m_model = new QStandardItemModel(this);
    // The headings stand in the order in which carica() builds the cells of a row; a column added
    // or moved here must be added or moved there too.
    m_model->setHorizontalHeaderLabels({u"Num. Doc."_s, u"Ragione Sociale Cliente"_s, u"Data Scad."_s,
                                        u"Importo Scad."_s, u"Rata n."_s, u"Data Doc."_s, u"Situazione"_s,
                                        u"Descrizione Pagamento"_s});
    DataGrid1 = new QTableView(this);
    DataGrid1->setModel(m_model);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    col->addWidget(DataGrid1, 1);
    auto *basso = new QHBoxLayout;
    basso->addWidget(new QLabel(u"Totale importi periodo:"_s, this));
    txtTotale = new QLineEdit(this);
    txtTotale->setReadOnly(true);
    basso->addWidget(txtTotale);
    cmdElabora = makeButton(u"cmdElabora"_s, u"&Elabora selezione"_s, this);
    cmdStampa = makeButton(u"cmdStampa"_s, u"&Stampa"_s, this);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, this);
    cmdEsci->setToolTip(u"Esci da questa procedura"_s);
    basso->addWidget(cmdElabora);
    basso->addWidget(cmdStampa);
    basso->addWidget(cmdEsci);
    col->addLayout(basso);
    connect(cmdElabora, &QPushButton::clicked, this, [this] { Elabora(); });
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    // The date fields are left out: a new date takes effect at the next selection, for instance
    // with cmdElabora, whereas a customer field selects again at each change of its text.
    for (int i = 0; i < 2; ++i)
        connect(txtCampo[i], &QLineEdit::textChanged, this, [this, i] { txtCampo_Change(i); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 3; ++i) {
        // clicked is used, not toggled: toggled would fire for the button switched off as well as
        // for the one switched on, and select twice. Clicking the button already chosen runs the
        // selection again.
        connect(optStato[i], &QRadioButton::clicked, this, [this] { Elabora(); });
        connect(optOrder[i], &QRadioButton::clicked, this, [this] { Elabora(); });
    }
    connect(DataGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { DataGrid1_DblClick(i.row()); });
    // Has to come last, since it reads the fields and radio buttons and writes to the model, the
    // counter and the total, all of which must exist by now.
    Elabora();
}

// More than a getter: on an unreadable date it also empties the grid, the total and the counter.
// It stops at the first bad date, so with both wrong the message names "Da Data doc." and the
// other comes up at the next try. The customer limits are passed on as typed.
std::optional<FiltroScadenze> frmScadenze::filtro()
{
    FiltroScadenze f;
    f.ditta = globals().CodiceDitta;
    f.daCliente = txtCampo[0]->text();
    f.aCliente = txtCampo[1]->text();
    // A date that does not read selects nothing: a list and a total of a
    // period other than the one the fields show would pass for this one.
    const std::pair<int, const char *> date[] = {{4, "Da Data doc."}, {5, "A Data doc."}};
    for (const auto &[campo, etichetta] : date) {
        // The parser may return a time as well; the filter keeps the date part alone.
        const std::optional<QDateTime> d = regional::parseDateTime(txtCampo[campo]->text().trimmed());
        if (!d) {
            m_model->removeRows(0, m_model->rowCount());
            txtTotale->clear();
            ctlADO->setText(u"0"_s);
            msgBox(u"\"%1\" non è una data valida (gg/mm/aaaa): scadenze non selezionate."_s.arg(
                       QString::fromLatin1(etichetta)),
                   Buttons::Ok, Icon::Warning, windowTitle());
            return std::nullopt;
        }
        (campo == 4 ? f.daData : f.aData) = d->date();
    }
    // With "solo quelle APERTE" checked, i is 1 and the filter gets StatoScadenze value 1; the
    // order is taken the same way from the second set.
    for (int i = 0; i < 3; ++i) {
        if (optStato[i]->isChecked())
            f.stato = static_cast<StatoScadenze>(i);
        if (optOrder[i]->isChecked())
            f.ordine = static_cast<OrdineScadenze>(i);
    }
    return f;
}

// The total is read only once the list has loaded. If the filter or the query fails, the total is
// already blank, so no figure stands beside a list it does not belong to.
void frmScadenze::Elabora()
{
    const std::optional<FiltroScadenze> f = filtro();
    if (f && carica(queryScadenze(Database::dialect(mainConnection()), *f)))
        mostraTotale(*f);
}

// Clears rows and total before running the query, so a failure cannot leave the previous selection
// on screen. The total stays blank on success too: the caller has to follow with mostraTotale().
bool frmScadenze::carica(const QueryScadenze &qs)
{
    m_model->removeRows(0, m_model->rowCount());
    txtTotale->clear();
    Query q(mainConnection());
    const bool ok = q.exec(qs.sql, qs.params);
    if (ok) {
        // A null date becomes an empty cell and is not passed to the conversion.
        auto giorno = [](const DbValue &v, const QString &formato) {
            return v.isNull() ? QString() : NullInData(v).date().toString(formato);
        };
        while (q.next()) {
            // One item for each heading, in the same order. The dates are shown with a two-digit
            // year, which is why the full document date is stored separately below.
            QList<QStandardItem *> riga = {
                new QStandardItem(NullInTesto(q.value(u"EF01_NUMDOC"_s))),
                new QStandardItem(NullInTesto(q.value(u"CG16_RAGSOANAG"_s))),
                new QStandardItem(giorno(q.value(u"EF01_SCADE_S"_s), u"dd/MM/yy"_s)),
                // No amount stored is none shown, not 0,00 as if read.
                new QStandardItem(q.value(u"EF01_IMPEFF_S"_s).isNull()
                                      ? QString()
                                      : formatoTotaleScadenze(NullInValuta(q.value(u"EF01_IMPEFF_S"_s)))),
                new QStandardItem(NullInTesto(q.value(u"EF01_NUMRATA"_s))),
                new QStandardItem(giorno(q.value(u"EF01_DATADOC"_s), u"dd/MM/yy"_s)),
                new QStandardItem(NullInTesto(q.value(u"EF04_NOTEAMMIN"_s))),
                new QStandardItem(NullInTesto(q.value(u"CG62_DESCPAG"_s)))};
            // The order of these names is the order of the parts in ChiaveScadenza. They are
            // stored on the first cell under Qt::UserRole + 0 to + 4, and chiaveRiga() reads them
            // back by the same offsets: an EF01_PROGEFF of 7 sits under + 4 and returns as k[4].
            const char *chiavi[5] = {"EF01_DITTA_CG18", "EF01_NUMREG_CO99", "EF01_RIGACONT_CG42",
                                     "EF01_PROGEC_EC01", "EF01_PROGEFF"};
            // The key whole: the package's registration numbers run past 32
            // bits, and one cut to 0 would put the note on another due date.
            for (int k = 0; k < 5; ++k) {
                const DbValue v = q.value(QString::fromLatin1(chiavi[k]));
                riga[0]->setData(qlonglong(v.type() == DbValue::Type::Integer ? v.integer() : NullInLong(v)),
                                 Qt::UserRole + k);
            }
            // The document date in full: the note dialog takes its year.
            riga[0]->setData(giorno(q.value(u"EF01_DATADOC"_s), u"dd/MM/yyyy"_s), Qt::UserRole + 5);
            // The model takes ownership of the items here, so later removeRows() calls delete
            // them.
            m_model->appendRow(riga);
        }
    }
    // Counted from the model, so a failed query shows 0.
    ctlADO->setText(QString::number(m_model->rowCount()));
    // Captions, names and payment terms whole.
    DataGrid1->resizeColumnsToContents();
    if (m_model->rowCount() > 0)
        DataGrid1->setCurrentIndex(m_model->index(0, 0));
    // Reported last, when grid, counter and total already agree with each other behind the message
    // box.
    if (!ok)
        msgBox(u"Selezione delle scadenze non riuscita: "_s + q.lastError(), Buttons::Ok, Icon::Critical,
               windowTitle());
    return ok;
}

void frmScadenze::mostraTotale(const FiltroScadenze &f)
{
    // A total that cannot be read is not shown as 0.
    bool senzaImporti = false;
    // The total comes from a read of its own with the same filter, not from adding up the grid's
    // cells; f must therefore be the filter the list was loaded with.
    const std::optional<Amount> totale = totaleScadenze(mainConnection(), f, &senzaImporti);
    if (!totale) {
        txtTotale->clear();
        msgBox(u"Totale delle scadenze non calcolato: la lettura non è riuscita."_s, Buttons::Ok, Icon::Critical,
               windowTitle());
        return;
    }
    // Due dates none of which holds an amount total none, as the printed
    // list leaves its totals empty.
    txtTotale->setText(senzaImporti ? QString() : formatoTotaleScadenze(*totale));
}

// Runs at every change of the text, whether typed or set by the customer search. Typing 1250
// passes through 1, 12, 125 and 1250, each with its own name lookup and selection.
void frmScadenze::txtCampo_Change(int index)
{
    QLabel *nome = lbldescli[index];
    const QString testo = txtCampo[index]->text().trimmed();
    if (!testo.isEmpty()) {
        bool illeggibile = false;
        const bool noAna = LeggiIniTutto(pathTarnoIni(), &illeggibile).value(u"Varie"_s, u"NoAna"_s) == u"S";
        // Unread, the shared settings may say there is no registry to ask:
        // no name is looked up, and the label says why.
        if (illeggibile) {
            nome->setText(u"Impostazioni TarnoZT.ini non lette"_s);
            // An earlier change may have hidden the label under NoAna, so it is shown again for
            // the warning to be seen. The selection below still runs.
            nome->show();
        } else if (noAna) {
            nome->hide();
            return;
        } else {
            // A name that cannot be read is said: empty, it would pass for a
            // code the package does not know.
            nome->setText(nomeClienteScadenze(mainConnection(), globals().CodiceDitta, testo)
                              .value_or(u"Lettura del nome non riuscita"_s));
        }
    } else {
        // An empty field has no customer to name, so the settings are not read, but the list is
        // still selected.
        nome->clear();
    }
    Elabora();
}

void frmScadenze::CmdRicCli_Click(int index)
{
    const DatiCliFor c = CercaCliFor(int16_t(globals().CodiceDitta), u"C"_s, QString(), QString());
    // Without a code above 0 the field keeps its text. Setting a different code fires textChanged,
    // which brings the name and the new selection through txtCampo_Change; choosing the code
    // already there changes nothing.
    if (c.Codice > 0)
        txtCampo[index]->setText(QString::number(c.Codice));
}

void frmScadenze::CmdRicData_Click(int index)
{
    QLineEdit *campo = txtCampo[index == 0 ? 4 : 5];
    campo->setText(frmSelezionaData::CercaStr(campo->text()));
}

void frmScadenze::cmdStampa_Click()
{
    // The filter is built once and serves the grid, the report and the total, so the three cover
    // the same selection.
    const std::optional<FiltroScadenze> filtrato = filtro();
    if (!filtrato)
        return;
    const FiltroScadenze &f = *filtrato;
    const QueryScadenze qs = queryScadenze(Database::dialect(mainConnection()), f, true);
    // Loading the grid first also tries out the query: if it fails, the user has been told and no
    // report is started.
    if (!carica(qs))
        return;
    std::unique_ptr<rpt::Report> report = FormRegistry::instance().createLayout(u"ActScade"_s);
    if (!report) {
        msgBox(u"Layout ActScade non ancora disponibile"_s, Buttons::Ok, Icon::Information, windowTitle());
    } else {
        report->dataControl.connectionString = mainConnection();
        report->dataControl.commandTimeout = 60000;
        // The report runs the statement again by itself, with the same text and parameters, and
        // does not take its rows from the grid.
        report->dataControl.source = qs.sql;
        report->dataControl.params = qs.params;
        const rpt::RunResult r = report->run();
        if (!r.ok) {
            msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical, windowTitle());
        } else {
            rpt::QtOutputSink qt;
            (uscita ? *uscita : static_cast<rpt::OutputSink &>(qt)).preview(report->document());
        }
    }
    // Reached whether the report was previewed, failed or had no layout: carica() blanked the
    // total, and the grid now shows this selection.
    mostraTotale(f);
}

int frmScadenze::righe() const
{
    return m_model->rowCount();
}

std::optional<ChiaveScadenza> frmScadenze::chiaveRiga(int riga) const
{
    // A call with no valid row, such as -1, ends here before the model's item is dereferenced.
    if (riga < 0 || riga >= m_model->rowCount())
        return std::nullopt;
    ChiaveScadenza k{};
    for (int i = 0; i < 5; ++i)
        k[i] = m_model->item(riga, 0)->data(Qt::UserRole + i).toLongLong();
    // The three middle parts may be 0: a key of 1, 5000, 2, 0, 3 is accepted, while 1, 5000, 2, 0,
    // 0 is refused because its last part is 0.
    if (k[0] <= 0 || k[4] <= 0)
        return std::nullopt;
    return k;
}

void frmScadenze::DataGrid1_DblClick(int riga)
{
    const std::optional<ChiaveScadenza> k = chiaveRiga(riga);
    if (!k)
        return;
    // Building the dialog already reads the note, so the error can be tested before anything is
    // shown. It lives on the stack and is gone when this method returns.
    frmScadenzeModi d(*k, this);
    if (!d.erroreLettura().isEmpty()) {
        msgBox(u"Annotazione della scadenza non letta: "_s + d.erroreLettura(), Buttons::Ok, Icon::Critical,
               windowTitle());
        return;
    }
    // Must precede exec(), because the dialog's two viewer buttons search by these fields. The
    // date is the full one kept under Qt::UserRole + 5, not the short one in the grid.
    d.txtRifDoc[0]->setText(m_model->item(riga, 0)->text());
    d.txtRifDoc[1]->setText(m_model->item(riga, 0)->data(Qt::UserRole + 5).toString());
    // When prima is set it takes the place of exec(), so the dialog can be driven without a modal
    // loop.
    if (prima)
        prima(d);
    else
        d.exec();
    // Runs after a cancel as well as after a save. The rows are rebuilt, so riga may no longer
    // point to the same due date, and a grid left in the print's order returns to the order chosen
    // in the radio buttons.
    Elabora();
}

} // namespace tz
