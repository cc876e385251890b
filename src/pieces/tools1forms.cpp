/*
 * Builds the dialogs of the piece tools: stock export, certification list, quality and lot list,
 * two ways of editing piece data, and mass maintenance. The dialogs hold little logic: they gather
 * the text of their boxes, hand it to a query builder or to their m_logica object, and show what
 * comes back in a grid or list. Row and combo indexes are passed on as they are, so the order on
 * screen must stay the order of the data behind it. Printing goes through one replaceable output
 * sink, and registerTools1() makes the dialogs and report layouts reachable by name.
 */
#include "tools1forms.h"

#include "core/argomentiform.h"
#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/frmztricerca.h"
#include "core/frmztricerca2.h"
#include "core/settings.h"
#include "core/globals.h"
#include "pieces/strumenticsv.h"
#include "pieces/strumentilogistica.h"
#include "pieces/tools1lottizz.h"
#include "platform/ui/colorecampi.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Null means that prints go to the Qt sink of tools1Output(). The pointer is not owned: whoever
// sets a sink keeps it alive until another is set.
rpt::OutputSink *g_tools1Sink = nullptr;

// The box belongs to `parent`, which deletes it, so the forms keep plain pointers. The object name
// is what QObject::findChild would look it up by.
QLineEdit *tools1Casella(const QString &nome, QWidget *parent, const QString &testo = {})
{
    auto *e = new QLineEdit(testo, parent);
    e->setObjectName(nome);
    return e;
}

// The calendar beside a date box: the day chosen, the box's text as default.
QPushButton *tools1BottoneData(const QString &nome, QLineEdit *box, QWidget *parent, std::function<void()> dopo = {})
{
    // The connection is tied to `parent`, so the captured box pointer is not used once the form
    // that owns it is gone.
    QPushButton *b = makeButton(nome, u"..."_s, parent);
    QObject::connect(b, &QPushButton::clicked, parent, [box, dopo] {
        const QString giorno = frmSelezionaData::CercaStr(box->text());
        if (!giorno.isEmpty())
            box->setText(giorno);
        // Runs after a cancelled calendar too: the box keeps its text and the caller's refresh
        // simply happens again.
        if (dopo)
            dopo();
    });
    return b;
}

// Cells cannot be edited and one whole row is chosen at a time. What the grid shows is a text
// copy, so a change of data has to go through the form's logic and then a new fill.
QTableWidget *tools1NuovaGriglia(QWidget *parent)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(u"DataGrid1"_s);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

QFont tools1FontFisso()
{
    // Courier New is asked for by name. The Monospace hint makes Qt look for another fixed-width
    // family where that one is not installed.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamily(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    return f;
}

// The chosen name of a save dialog, empty when cancelled. The dialog keeps
// the system's own title.
QString tools1FileDaSalvare(const QString &proposto, const QString &filtro)
{
    return PromptService::current().saveFile(QString(), proposto, filtro);
}

// The save dialog hands back a path only, so which of the two filters was picked does not reach
// the export functions.
const QString kTools1FiltroCsv = u"Formato Excel CSV (.csv)|*.csv|Formato testo (*.txt)|*.txt"_s;

// The work-order searches over the work orders with their pieces (a work
// order without pieces listed too): the quick edit's, and the quality list's
// with the VAT section, the first progressive and more search fields.
RichiestaRicerca tools1RicercaDispoConPezze(bool lottizzazione)
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    // pSelect carries the FROM and the join as well as the columns. KQ01_MT_CARICO is grouped, not
    // summed, since the join repeats the work order's row for each piece: an order of 200 metres
    // with three pieces shows 200, not 600. An order without pieces shows a Null sum.
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "_s
                + (lottizzazione ? u"KQ01_SEZIONEIVA AS SezIva, "_s : QString())
                + u"KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE, "
                  "SUM(KQ02_MT_LORDI) AS VISITATI, KQ01_MT_CARICO AS CARICO"_s
                + (lottizzazione ? u", MIN(KQ02_COD_PROG) AS PrPezza"_s : QString()) +
                // Its pieces under either spelling of its code: the metres
                // and the first piece count them all. Of a code kept under
                // both spellings, two work orders, each counts its own.
                u" FROM KQ01_SCHEDE LEFT JOIN KQ02_PEZZE ON "_s
                + stessoCodiceDellaPezza(u"KQ01_COD_NUMERO_KQ02"_s, u"KQ02_COD_NUMERO_KQ01"_s);
    // The grouping travels inside pWhere behind a condition that is always true. A column added to
    // pSelect without an aggregate must be added here as well, as KQ01_SEZIONEIVA is in both under
    // the same flag, or a database that applies the SQL grouping rule refuses the query.
    r.pWhere = u"1=1 GROUP BY KQ01_COD_NUMERO_KQ02, KQ01_DATA, KQ01_CLIENTE, KQ01_CODDES, "_s +
               (lottizzazione ? u"KQ01_SEZIONEIVA, "_s : QString()) +
               u"KQ01_ARTICOLO, KQ01_DISEGNO, KQ01_COLORE, KQ01_DESTINA, KQ01_MT_CARICO"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    // This is the alias given in pSelect, not the column's own name, so renaming the alias means
    // changing it here too.
    r.pCampoRitorno = u"Codice"_s;
    if (lottizzazione)
        r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
                   {u"KQ01_ARTICOLO"_s, u"Articolo"_s, u"String"_s},
                   {u"KQ01_DISEGNO"_s, u"Disegno"_s, u"String"_s},
                   {u"KQ01_COLORE"_s, u"Variante"_s, u"String"_s},
                   {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
                   {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s},
                   {u"KQ01_DISPOCLI"_s, u"DispoCli"_s, u"String"_s},
                   {u"KQ01_NORMA"_s, u"Norma"_s, u"String"_s},
                   {u"KQ01_BOLLAN"_s, u"Bolla Cli"_s, u"String"_s},
                   {u"KQ01_ORDINE"_s, u"Ordine"_s, u"String"_s},
                   {u"KQ01_DESTINA"_s, u"Destinatario"_s, u"String"_s},
                   {u"KQ01_FORNITORE"_s, u"Fornitore"_s, u"String"_s}};
    else
        r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
                   {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
                   {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s},
                   {u"KQ01_DISPOCLI"_s, u"DispoCli"_s, u"String"_s}};
    return r;
}

// The customer of the stock report: the customer parameters' table when the
// mill keeps no accounting master data ([Varie] NoAna = "S"; a cancelled
// search empties the box), else the accounting package's customers. A
// TarnoZT.ini that cannot be read is said: taken for one without the key, it
// would open the accounting package's search such a mill keeps empty.
void tools1CercaCliente(QLineEdit *box)
{
    bool illeggibile = false;
    const ProfileFile::Parsed tarno = LeggiIniTutto(pathTarnoIni(), &illeggibile);
    if (illeggibile) {
        msgBox(u"Impossibile leggere TarnoZT.ini ([Varie] NoAna): ricerca del cliente non eseguita."_s, Buttons::Ok,
               Icon::Warning);
        return;
    }
    // The comparison is exact: a small "s" or any other text leads to the accounting package's
    // search below.
    if (tarno.value(u"Varie"_s, u"NoAna"_s) == u"S"_s) {
        RichiestaRicerca r;
        r.pCaption = u"Trova Cliente"_s;
        r.pSelect = u"KQ12_CODCLI_KQ01 AS Codice, KQ12_NOME AS RagSoc FROM KQ12_CLINORM"_s;
        r.pWhere = u"1=1"_s;
        r.pOrder = u"KQ12_CODCLI_KQ01"_s;
        r.pCodDitta = globals().CodiceDitta;
        r.pCampoRitorno = u"Codice"_s;
        r.campi = {{u"KQ12_CODCLI_KQ01"_s, u"Codice"_s, u"String"_s}, {u"KQ12_NOME"_s, u"RagSoc"_s, u"String"_s}};
        box->setText(frmZTricerca::Apri(r));
        return;
    }
    // The text already in the box is handed to the search. Without a customer code above zero the
    // box keeps that text, unlike the branch above.
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, box->text(), {});
    if (d.Codice > 0)
        box->setText(QString::number(d.Codice));
}

} // namespace

// The override is looked at on every call, so a sink set between two prints takes effect with the
// second. The Qt sink is built once, on the first call, and lasts for the rest of the program.
rpt::OutputSink &tools1Output()
{
    static rpt::QtOutputSink qt;
    return g_tools1Sink ? *g_tools1Sink : qt;
}

// Returns the sink set before, so that a caller can put it back afterwards. Passing null goes back
// to the Qt sink.
rpt::OutputSink *setTools1Output(rpt::OutputSink *sink)
{
    return std::exchange(g_tools1Sink, sink);
}

void tools1RiempiGriglia(QTableWidget *t, const GrigliaDati &g)
{
    // clear() takes the headers away along with the cells. The order that follows matters: the
    // column count comes before the labels, because labels beyond the existing columns are
    // ignored, and the row count comes before setItem(), which needs the cell to exist. The table
    // owns the items it is given.
    t->clear();
    t->setColumnCount(int(g.colonne.size()));
    t->setHorizontalHeaderLabels(g.colonne);
    t->setRowCount(int(g.righe.size()));
    for (int r = 0; r < g.righe.size(); ++r)
        for (int c = 0; c < g.righe[r].size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(NullInTesto(g.righe[r][c])));
    // Captions and values whole; the grid scrolls sideways instead.
    t->resizeColumnsToContents();
}

// ---- FrmLogi ------------------------------------------------------------

FrmLogi::FrmLogi(QWidget *parent, QDate oggi) : QDialog(parent)
{
    setObjectName(u"FrmLogi"_s);
    setWindowTitle(u"Gestione logistica"_s);
    // Both ends of the period come from `oggi` alone, so a given day produces the same proposal
    // each time the form is opened.
    const auto periodo = periodoGiacenzePredefinito(oggi);
    m_cliente = tools1Casella(u"txtCampo_0"_s, this, u"0"_s);
    m_da = tools1Casella(u"txtCampo_4"_s, this, periodo.first);
    m_a = tools1Casella(u"txtCampo_5"_s, this, periodo.second);
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(u"Cliente"_s, this), 0, 0);
    g->addWidget(m_cliente, 0, 1);
    QPushButton *cli = makeSearchButton(u"CmdRicCli_0"_s, this);
    connect(cli, &QPushButton::clicked, this, [this] { tools1CercaCliente(m_cliente); });
    g->addWidget(cli, 0, 2);
    g->addWidget(new QLabel(u"Da Data"_s, this), 1, 0);
    g->addWidget(m_da, 1, 1);
    g->addWidget(tools1BottoneData(u"CmdRicData_0"_s, m_da, this), 1, 2);
    g->addWidget(new QLabel(u"A Data"_s, this), 2, 0);
    g->addWidget(m_a, 2, 1);
    g->addWidget(tools1BottoneData(u"CmdRicData_1"_s, m_a, this), 2, 2);
    QPushButton *esegui = makeButton(u"cmdEsegui"_s, u"Esegui"_s, this);
    connect(esegui, &QPushButton::clicked, this, &FrmLogi::cmdEsegui_Click);
    g->addWidget(esegui, 3, 1);
}

// The file name is asked for before any data is read. The name, even the empty one of a cancelled
// dialog, goes through nomeFileGiacenze(), and its result is what the export receives. Customer
// and dates are passed as typed text.
void FrmLogi::cmdEsegui_Click()
{
    const QString scelto = tools1FileDaSalvare(u"giacenze.csv"_s, u"csv (*.csv)"_s);
    eseguiGiacenze(mainConnection(), m_cliente->text(), m_da->text(), m_a->text(), nomeFileGiacenze(scelto));
}

// ---- frmCertificazioni --------------------------------------------------

FrmCertificazioni::FrmCertificazioni(QWidget *parent, QDate oggi) : QDialog(parent)
{
    setObjectName(u"frmCertificazioni"_s);
    setWindowTitle(u"Report Tracciabilità Certificazioni"_s);
    resize(1100, 700);
    // The defaults only fill the two date boxes. Both ticks are set on below, independently of
    // what the default selection holds.
    const SelezioneCertificazioni s = selezioneCertificazioniPredefinita(oggi);
    m_da = tools1Casella(u"txtCampo_4"_s, this, s.daData);
    m_a = tools1Casella(u"txtCampo_5"_s, this, s.aData);
    m_noNulla = new QCheckBox(u"Solo con certificazioni"_s, this);
    m_noNulla->setObjectName(u"chkNoNulla"_s);
    // setChecked() does not emit clicked(), so setting the tick while the form is built runs no
    // query. The same holds for the other boxes and radio buttons of these forms that react to
    // clicked().
    m_noNulla->setChecked(true);
    // A change of the tick by mouse refreshes the list at once.
    connect(m_noNulla, &QCheckBox::clicked, this, [this] { cmdAnteprima_Click(0); });
    // No refresh is tied to this tick: a change counts from the next preview, print or export,
    // when selezione() reads it.
    m_dett = new QCheckBox(u"Con dettaglio DDT/FAT"_s, this);
    m_dett->setObjectName(u"chkDett"_s);
    m_dett->setChecked(true);
    m_griglia = tools1NuovaGriglia(this);
    m_ctlADO = new QLabel(this);
    m_ctlADO->setObjectName(u"ctlADO"_s);

    auto *v = new QVBoxLayout(this);
    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel(u"Da Data"_s, this));
    riga->addWidget(m_da);
    // The refresh belongs to the calendar button. A date typed into the box by hand waits for the
    // next action that reads the list.
    riga->addWidget(tools1BottoneData(u"CmdRicData_0"_s, m_da, this, [this] { cmdAnteprima_Click(0); }));
    riga->addWidget(new QLabel(u"A Data"_s, this));
    riga->addWidget(m_a);
    riga->addWidget(tools1BottoneData(u"CmdRicData_1"_s, m_a, this, [this] { cmdAnteprima_Click(0); }));
    riga->addWidget(m_noNulla);
    riga->addWidget(m_dett);
    riga->addStretch();
    v->addLayout(riga);
    v->addWidget(m_griglia, 1);
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(m_ctlADO);
    bottoni->addStretch();
    QPushButton *ante = makeButton(u"cmdAnteprima_0"_s, u"Anteprima"_s, this);
    QPushButton *stampa = makeButton(u"cmdAnteprima_1"_s, u"Stampa"_s, this);
    QPushButton *esporta = makeButton(u"cmdEsportaXLS"_s, u"Esporta"_s, this);
    esporta->setToolTip(u"Esporta la tabella per Excel (.csv)"_s);
    QPushButton *uscita = makeButton(u"cmdUscita"_s, u"Uscita"_s, this);
    connect(ante, &QPushButton::clicked, this, [this] { cmdAnteprima_Click(0); });
    connect(stampa, &QPushButton::clicked, this, [this] { cmdAnteprima_Click(1); });
    connect(esporta, &QPushButton::clicked, this, &FrmCertificazioni::cmdEsportaXLS_Click);
    connect(uscita, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton *b : {ante, stampa, esporta, uscita})
        bottoni->addWidget(b);
    v->addLayout(bottoni);
}

// Takes the boxes as they stand at the moment of the call, the dates as text. Nothing is
// remembered between calls, so each step that needs the selection builds it anew.
SelezioneCertificazioni FrmCertificazioni::selezione() const
{
    SelezioneCertificazioni s;
    s.daData = m_da->text();
    s.aData = m_a->text();
    s.soloConCertificazioni = m_noNulla->isChecked();
    s.conDettaglio = m_dett->isChecked();
    return s;
}

QString FrmCertificazioni::didascalia() const { return m_ctlADO->text(); }

// `index` 0 lists, 1 lists and then prints. The result tells only whether the list was filled: a
// failed print shows its own message and still returns true.
bool FrmCertificazioni::cmdAnteprima_Click(int index)
{
    QString errore;
    // A selection that cannot be made into a query and a query that fails both end with `g` empty
    // and their reason in `errore`, so one message below serves the two cases. The grid then keeps
    // its earlier rows.
    const std::optional<SqlSelezione> q = sqlCertificazioni(Database::dialect(mainConnection()), selezione(), &errore);
    std::optional<GrigliaDati> g = q ? caricaGriglia(mainConnection(), *q, &errore) : std::nullopt;
    if (!g) {
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    tools1RiempiGriglia(m_griglia, *g);
    m_ctlADO->setText(QString::number(g->righe.size()));
    if (index == 1) {
        // The report is handed the selection, not the rows just loaded into the grid, so it does
        // not depend on what the grid shows.
        const rpt::RunResult r = reports::runActCertificazioni(tools1Output(), mainConnection(), selezione());
        if (!r.ok)
            msgBox(r.error, Buttons::Ok, Icon::Critical);
    }
    return true;
}

void FrmCertificazioni::cmdEsportaXLS_Click()
{
    // The list still shown is an earlier selection's: the file would not
    // be the one asked for.
    if (!cmdAnteprima_Click(0))
        return;
    // Tested after the refresh above, so the count is that of the selection now in the boxes and
    // an empty list never gets as far as asking for a name.
    if (m_griglia->rowCount() == 0) {
        msgBox(u"Nessun dato da esportare."_s, Buttons::Ok, Icon::Warning, u"Esporta in Excel"_s);
        return;
    }
    const QString percorso = tools1FileDaSalvare(u"Export Tracciabilità Certificazioni.csv"_s, kTools1FiltroCsv);
    if (percorso.isEmpty())
        return;
    // The export gets the connection and the selection, not the grid's cells. A column changed in
    // the grid alone would therefore not reach the exported table.
    esportaCertificazioni(mainConnection(), selezione(), percorso);
}

// ---- frmQuaLottiz -------------------------------------------------------

FrmQuaLottiz::FrmQuaLottiz(QWidget *parent, QDate oggi) : QDialog(parent)
{
    setObjectName(u"frmQuaLottiz"_s);
    setWindowTitle(u"Qualità e Lottizzazione "_s);
    resize(1200, 760);
    // Any warning about the defaults is only collected here. It is shown at the end of the
    // constructor, once all the widgets are in place.
    QString avviso;
    const SelezioneLottizzazione s = selezioneLottizzazionePredefinita(oggi, &avviso);
    const char *tipi[] = {"per Disposizione", "per Packing List ", "per Bolla"};
    // The three type buttons are exclusive through this group. The grade buttons have the group
    // box as their parent and exclude one another there, so choosing a type does not undo the
    // grade.
    auto *gruppoTipo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_tipo[i] = new QRadioButton(QString::fromUtf8(tipi[i]), this);
        m_tipo[i]->setObjectName(u"optTipo_%1"_s.arg(i));
        gruppoTipo->addButton(m_tipo[i]);
    }
    m_tipo[1]->setChecked(true);
    m_dispo = tools1Casella(u"txtDispoNum"_s, this);
    // The position in this array is the meaning of the box: 0 number, 1 year, 2 customer, 3 and 4
    // the dates, 5 VAT section, 6 article. selezione() reads them by the same numbers, so a box
    // inserted in the middle means changing both, and the labels below.
    const QString iniziali[7] = {{}, s.anno, {}, s.daData, s.aData, s.sezioneIva, {}};
    for (int i = 0; i < 7; ++i)
        m_pkl[i] = tools1Casella(u"txtPklNum_%1"_s.arg(i), this, iniziali[i]);
    const char *scelte[] = {"Tutte le scelte", "Solo Prima", "Solo Seconda", "Solo Terza"};
    auto *frameScelta = new QGroupBox(u"Scelta"_s, this);
    auto *vs = new QVBoxLayout(frameScelta);
    for (int i = 0; i < 4; ++i) {
        m_scelta[i] = new QRadioButton(QString::fromUtf8(scelte[i]), frameScelta);
        m_scelta[i]->setObjectName(u"chkScelta_%1"_s.arg(i));
        vs->addWidget(m_scelta[i]);
        // Choosing a grade by mouse builds the list as "Anteprima".
        connect(m_scelta[i], &QRadioButton::clicked, this, [this] { cmdInternav_Click(0); });
    }
    // Setting the button from code emits no clicked(), so the form opens without running the query
    // tied to the grades.
    m_scelta[0]->setChecked(true);
    m_mx1000 = new QCheckBox(u"Limita a 1000"_s, this);
    m_mx1000->setObjectName(u"chkMX1000"_s);
    m_mx1000->setChecked(true);
    m_griglia = tools1NuovaGriglia(this);
    m_ctlADO = new QLabel(this);
    m_ctlADO->setObjectName(u"ctlADO"_s);
    m_attendere = new QLabel(u"ATTENDERE"_s, this);
    m_attendere->setObjectName(u"lblAttendere"_s);
    m_attendere->hide();

    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    g->addWidget(m_tipo[0], 0, 0);
    g->addWidget(new QLabel(u"Numero"_s, this), 0, 1);
    g->addWidget(m_dispo, 0, 2);
    QPushButton *ric = makeSearchButton(u"cmdRicerca"_s, this);
    connect(ric, &QPushButton::clicked, this, [this] {
        // As stored: of a work order kept under both spellings, the one chosen.
        const QString scelto = codiceDellaChiave(frmZTricerca2::Apri(tools1RicercaDispoConPezze(true)));
        if (scelto.isEmpty())
            return;
        m_dispo->setText(scelto);
        // The search result is listed at once as a preview, so nothing is printed by choosing a
        // work order.
        cmdInternav_Click(0);
    });
    g->addWidget(ric, 0, 3, Qt::AlignLeft);
    g->addWidget(m_tipo[1], 1, 0);
    g->addWidget(m_tipo[2], 2, 0);
    g->addWidget(new QLabel(u"Numero"_s, this), 1, 1);
    g->addWidget(m_pkl[0], 1, 2);
    g->addWidget(m_pkl[1], 1, 3);
    const char *etichette[] = {"Cd.Cliente", "Da Data", "A Data", "SezIva", "Articolo"};
    // Three label and box pairs go on a line. Box 2 lands on row 2 in columns 1 and 2, box 5
    // starts row 3 in the same columns, and box 6 follows it in columns 3 and 4. The labels count
    // from 0, hence the i - 2.
    for (int i = 2; i < 7; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(etichette[i - 2]), this), 2 + (i - 2) / 3, 1 + 2 * ((i - 2) % 3));
        g->addWidget(m_pkl[i], 2 + (i - 2) / 3, 2 + 2 * ((i - 2) % 3));
    }
    g->addWidget(frameScelta, 0, 7, 4, 1);
    g->addWidget(m_mx1000, 4, 0);
    v->addLayout(g);
    v->addWidget(m_attendere);
    v->addWidget(m_griglia, 1);
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(m_ctlADO);
    bottoni->addStretch();
    const char *capt[] = {"Anteprima", "Stampa", "Report Lot/Qual Lx"};
    // The position of the caption is the number handed to cmdInternav_Click(), so the captions
    // cannot be reordered without changing what the buttons do.
    for (int k = 0; k < 3; ++k) {
        QPushButton *b = makeButton(u"cmdInternav_%1"_s.arg(k), QString::fromUtf8(capt[k]), this);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdInternav_Click(k); });
        bottoni->addWidget(b);
    }
    QPushButton *esporta = makeButton(u"cmdEsportaXLS"_s, u"Esporta"_s, this);
    esporta->setToolTip(u"Esporta la tabella per Excel (.csv)"_s);
    connect(esporta, &QPushButton::clicked, this, &FrmQuaLottiz::cmdEsportaXLS_Click);
    QPushButton *uscita = makeButton(u"cmdInternavexit_2"_s, u"Uscita"_s, this);
    connect(uscita, &QPushButton::clicked, this, &QDialog::close);
    bottoni->addWidget(esporta);
    bottoni->addWidget(uscita);
    v->addLayout(bottoni);
    // A modal message runs its own event loop, so by now the form must be complete.
    if (!avviso.isEmpty())
        msgBox(avviso, Buttons::Ok, Icon::Warning);
}

SelezioneLottizzazione FrmQuaLottiz::selezione() const
{
    using T = SelezioneLottizzazione::Tipo;
    SelezioneLottizzazione s;
    // Packing list is the fallback of this chain: it is what results whenever neither of the other
    // two buttons is checked.
    s.tipo = m_tipo[0]->isChecked() ? T::Disposizione : m_tipo[2]->isChecked() ? T::Bolla : T::PackingList;
    s.dispo = m_dispo->text();
    s.numero = m_pkl[0]->text();
    s.anno = m_pkl[1]->text();
    s.cliente = m_pkl[2]->text();
    s.daData = m_pkl[3]->text();
    s.aData = m_pkl[4]->text();
    s.sezioneIva = m_pkl[5]->text();
    s.articolo = m_pkl[6]->text();
    // The number of the button is the grade passed on: 0 stands for all grades, and "Solo Seconda"
    // gives 2.
    for (int i = 0; i < 4; ++i)
        if (m_scelta[i]->isChecked())
            s.scelta = i;
    s.limita1000 = m_mx1000->isChecked();
    return s;
}

// `k` comes from the button: 0 lists, 1 lists and prints, 2 lists what sqlLottizzazione() builds
// for that number, without printing. The number goes into the query builder too, so it can shape
// the rows and not only the step after them.
void FrmQuaLottiz::cmdInternav_Click(int k)
{
    m_attendere->show();
    QString errore;
    const std::optional<SqlSelezione> q = sqlLottizzazione(mainConnection(), selezione(), k, &errore);
    std::optional<GrigliaDati> g = q ? caricaGriglia(mainConnection(), *q, &errore) : std::nullopt;
    // Hidden before the outcome is looked at, so the label does not stay up behind the error
    // message or after an early return.
    m_attendere->hide();
    if (!g) {
        // The previous list stays; the user learns why there is no new one.
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return;
    }
    // Kept because the export writes from m_dati. It is replaced only by a list that loaded, so it
    // stays in step with the grid even after a failed attempt.
    m_dati = *g;
    tools1RiempiGriglia(m_griglia, m_dati);
    m_ctlADO->setText(QString::number(m_dati.righe.size()));
    if (k == 1) {
        // The print takes the very query that filled the grid, so changing a box in the meantime
        // cannot make the two differ.
        const rpt::RunResult r = reports::runActPLLottizz(tools1Output(), mainConnection(), *q);
        if (!r.ok)
            msgBox(r.error, Buttons::Ok, Icon::Critical);
    }
}

void FrmQuaLottiz::cmdEsportaXLS_Click()
{
    // The export covers the last list loaded, not the boxes as they stand now: no query is run
    // here. Before a first successful list m_dati is empty and the clerk is told so.
    if (m_dati.righe.isEmpty()) {
        msgBox(u"Nessun dato da esportare."_s, Buttons::Ok, Icon::Warning, u"Esporta in Excel"_s);
        return;
    }
    const QString percorso = tools1FileDaSalvare(u"Export.csv"_s, kTools1FiltroCsv);
    if (percorso.isEmpty())
        return;
    esportaRigheCsv(righeGrigliaCsv(m_dati), percorso, u"lottizzazione"_s);
}

// ---- frmModiBagno -------------------------------------------------------

FrmModiBagno::FrmModiBagno(QWidget *parent) : QDialog(parent), m_logica(mainConnection())
{
    setObjectName(u"frmModiBagno"_s);
    setWindowTitle(u"Modifica dati pezza"_s);
    resize(560, 620);
    m_barcode = tools1Casella(u"txtLeggeBarCode"_s, this);
    m_valore = tools1Casella(u"txtbagno"_s, this);
    m_cliente = tools1Casella(u"txtCampo_0"_s, this);
    m_dispo = tools1Casella(u"txtCampo_2"_s, this);
    m_campo = new QComboBox(this);
    m_campo->setObjectName(u"cmbcampo"_s);
    // The combo keeps the order of campiModificaBagno(), since assegna() passes the bare index on.
    // Sorting the combo would make the value go to another field.
    for (const CampoModificabile &c : campiModificaBagno())
        m_campo->addItem(c.caption);
    // A combo box selects its first entry by itself when one is added to an empty box. Going back
    // to -1 makes the user choose the field on purpose.
    m_campo->setCurrentIndex(-1);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(u"lstpezze"_s);
    m_lista->setFont(tools1FontFisso());

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(u"Pezza"_s, this), 0, 0);
    g->addWidget(m_barcode, 0, 1);
    QPushButton *ric = makeSearchButton(u"cmdRicerca"_s, this);
    connect(ric, &QPushButton::clicked, this, &FrmModiBagno::cmdRicerca_Click);
    g->addWidget(ric, 0, 2);
    g->addWidget(new QLabel(u"Cliente"_s, this), 1, 0);
    g->addWidget(m_cliente, 1, 1);
    QPushButton *cli = makeSearchButton(u"CmdRicCli_0"_s, this);
    connect(cli, &QPushButton::clicked, this, [this] {
        const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, m_cliente->text(), {});
        if (d.Codice > 0)
            m_cliente->setText(QString::number(d.Codice));
    });
    g->addWidget(cli, 1, 2);
    g->addWidget(new QLabel(u"Dispo"_s, this), 2, 0);
    g->addWidget(m_dispo, 2, 1);
    QPushButton *ricDispo = makeSearchButton(u"CmdRicDispo_0"_s, this);
    connect(ricDispo, &QPushButton::clicked, this, &FrmModiBagno::CmdRicDispo_Click);
    QPushButton *sele = makeButton(u"cmdSele"_s, u"tutte le pezze"_s, this);
    auto *hd = new QHBoxLayout;
    hd->addWidget(ricDispo);
    hd->addWidget(sele);
    g->addLayout(hd, 2, 2);
    g->addWidget(m_lista, 3, 0, 1, 3);
    QPushButton *elimina = makeButton(u"cmdElimina"_s, u"Elimina dalla  lista"_s, this);
    g->addWidget(elimina, 4, 2);
    g->addWidget(m_campo, 5, 0, 1, 2);
    g->addWidget(new QLabel(u"Nuovo valore:"_s, this), 6, 0);
    g->addWidget(m_valore, 6, 1);
    auto *bottoni = new QHBoxLayout;
    QPushButton *annulla = makeButton(u"cmdannulla"_s, u"Annulla"_s, this);
    QPushButton *esci = makeButton(u"cmdesci"_s, u"Esci"_s, this);
    bottoni->addStretch();
    bottoni->addWidget(annulla);
    bottoni->addWidget(esci);
    g->addLayout(bottoni, 7, 0, 1, 3);
    // Enter does the work in both boxes: in the first it adds the piece read, in the second it
    // assigns the value to the pieces listed. There is no separate button for the assignment.
    connect(m_barcode, &QLineEdit::returnPressed, this, &FrmModiBagno::leggiBarCode);
    connect(m_valore, &QLineEdit::returnPressed, this, &FrmModiBagno::assegna);
    connect(sele, &QPushButton::clicked, this, &FrmModiBagno::cmdSele_Click);
    connect(elimina, &QPushButton::clicked, this, &FrmModiBagno::cmdElimina_Click);
    connect(annulla, &QPushButton::clicked, this, &FrmModiBagno::cmdannulla_Click);
    connect(esci, &QPushButton::clicked, this, &QDialog::close);
    mostra();
    m_barcode->setFocus();
}

void FrmModiBagno::mostra()
{
    // A piece added keeps the row chosen, so "Elimina dalla  lista" still
    // takes the row the user picked before the scan.
    const int scelta = m_lista->currentRow();
    // Clearing the list also drops its current row, which is why the row was read beforehand.
    m_lista->clear();
    m_lista->addItems(m_logica.righe());
    // The choice goes back by row number, not by piece, and only while that row exists: with row 5
    // chosen and three lines left, no row is chosen.
    if (scelta >= 0 && scelta < m_lista->count())
        m_lista->setCurrentRow(scelta);
}

void FrmModiBagno::leggiBarCode()
{
    const QString codice = m_barcode->text();
    // Emptied before the code is looked at, so the box is ready for the next scan whether the
    // piece is accepted or not. When it is not added, the list is left undrawn.
    m_barcode->clear();
    if (m_logica.aggiungiPezza(codice))
        mostra();
}

void FrmModiBagno::cmdSele_Click()
{
    QString errore;
    // Only a negative result is a failure. Zero means that no piece was added, which gives no
    // message, and the list is drawn again in either case.
    if (m_logica.aggiungiTutte(m_cliente->text(), m_dispo->text(), &errore) < 0)
        erroreDb(u"Lettura delle pezze non riuscita"_s, errore);
    mostra();
}

void FrmModiBagno::cmdRicerca_Click()
{
    // The condition and its parameters come as a pair and must be handed on together: the values
    // are bound to the placeholders of this very condition.
    const auto [condizione, p] = ModificaDatiPezza::filtroPezze(Database::dialect(mainConnection()), m_cliente->text(), m_dispo->text());
    RichiestaRicerca r;
    r.pCaption = u"Trova Pezza"_s;
    r.pSelect = u"KQ02_NUM_PEZZA AS Codice, KQ02_COD_NUMERO_KQ01 AS dispo, KQ01_CLIENTE AS cliente, "
                "KQ02_BAGNO AS bagno, KQ02_SCELTA AS scelta, KQ02_MT_LORDI AS metri FROM "_s
                + pezzeConLaDispo();
    // An empty filter, with neither customer nor work order to narrow it, becomes a condition that
    // is always true, so the search's WHERE still has something in it.
    r.pWhere = condizione.isEmpty() ? u"1=1"_s : condizione;
    r.pParametri = p;
    r.pOrder = u"KQ02_NUM_PEZZA DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s},
               {u"KQ01_DISPOCLI"_s, u"DispoCli"_s, u"String"_s}};
    const QString scelto = trimBlanks(frmZTricerca2::Apri(r));
    // Whatever does not read as a number above zero ends here, a cancelled search with its empty
    // text included.
    const std::optional<Amount> n = regional::readTypedAmount(scelto);
    if (!n || *n <= Amount(0))
        return;
    // The piece found takes the path of a scanned one through the scan box, so the same checks
    // apply, and leggiBarCode() empties the box again.
    m_barcode->setText(scelto);
    leggiBarCode();
}

void FrmModiBagno::CmdRicDispo_Click()
{
    // The work order is left out of the filter because it is what the user is looking for. Only
    // the customer narrows the list, and the condition has to be one that KQ01_SCHEDE alone can
    // answer, as it is the only table in this query.
    const auto [condizione, p] = ModificaDatiPezza::filtroPezze(Database::dialect(mainConnection()), m_cliente->text(), {});
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 AS Codice, KQ01_DATA AS Data, KQ01_CLIENTE AS Cliente, KQ01_CODDES AS RagSoc, "
                "KQ01_ARTICOLO AS Articolo, KQ01_DISEGNO AS Disegno, KQ01_COLORE AS VARIANTE FROM KQ01_SCHEDE"_s;
    r.pWhere = condizione.isEmpty() ? u"1=1"_s : condizione;
    r.pParametri = p;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    // A cancelled search empties the box, as the work-order filter then reads.
    m_dispo->setText(frmZTricerca::Apri(r));
}

void FrmModiBagno::cmdElimina_Click()
{
    const int r = m_lista->currentRow();
    // Stops when no row is chosen (-1) and on row 0, the first line of the list, which this button
    // does not remove. The row number is passed on unchanged, so m_logica counts its rows the way
    // the list does.
    if (r <= 0)
        return;
    m_logica.elimina(r);
    // Drawing the list puts the choice back on the same row number, where the next piece now
    // stands. After removing row 2, the old row 3 would be chosen and a second press would take it
    // out unasked, hence the reset below.
    mostra();
    // The row removed leaves none chosen.
    m_lista->setCurrentRow(-1);
}

void FrmModiBagno::cmdannulla_Click()
{
    // The field chosen in the combo, the customer and the work order stay as they are. Only the
    // value, the scan box and the list start afresh.
    m_valore->clear();
    m_barcode->clear();
    m_logica.annulla();
    mostra();
    m_barcode->setFocus();
}

void FrmModiBagno::assegna()
{
    // A variable of its own, not the box's text passed directly, because assegna() may leave
    // another text in it. The box then shows what it left.
    QString valore = m_valore->text();
    // The index goes on even when it is -1 for no field chosen, so that case is left to m_logica.
    // The list returned names the labels to print again, and an empty one ends the work here.
    const QList<ModificaDatiPezza::Ristampa> ristampa = m_logica.assegna(m_campo->currentIndex(), valore);
    m_valore->setText(valore);
    if (ristampa.isEmpty())
        return;
    FormRegistry &reg = FormRegistry::instance();
    // Looked up by name in the registry, so this form has no direct tie to the label form. The
    // test comes after the assignment: without a label form only the printing is left out.
    if (!reg.hasForm(u"FrmStampaCart"_s)) {
        msgBox(u"Non ancora disponibile"_s, Buttons::Ok, Icon::Information);
        return;
    }
    // One label per row, in list order, by the office piece form's single-label mode.
    for (const ModificaDatiPezza::Ristampa &r : ristampa) {
        // The piece number is joined straight onto the mode's name: piece 1234 is passed as
        // "StPez1234".
        QWidget *w = reg.create(u"FrmStampaCart"_s,
                                componiArgomenti({{u"dispo"_s, r.dispo}, {u"stato"_s, u"StPez"_s + r.pezza}}));
        // exec() waits for each label form to close before the next is made, so the order of the
        // labels holds. The form deletes itself when closed, so `d` must not be used after that.
        if (auto *d = qobject_cast<QDialog *>(w)) {
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->exec();
        } else {
            // Reached by a widget that is no dialog, and by a null pointer too, for which delete
            // does nothing.
            delete w;
        }
    }
}

// ---- FrmModiPezze / frmModiPezze2 ---------------------------------------

FrmModiPezze::FrmModiPezze(ModificaRapida::Modo modo, QWidget *parent)
    : QDialog(parent), m_logica(mainConnection(), modo), m_modo(modo)
{
    // One class serves two forms. With a work order the first box takes its code and several rows
    // can be marked. In scanning mode the box takes one piece at a time and the list grows with
    // each. The mode is fixed at construction, and the handlers below ask for it again.
    const bool dispo = modo == ModificaRapida::Modo::Dispo;
    setObjectName(dispo ? u"frmModiPezze2"_s : u"FrmModiPezze"_s);
    setWindowTitle(dispo ? u"Modifica pezze"_s : u"Modifica rapida pezze"_s);
    resize(520, 600);
    m_campo0 = tools1Casella(u"txtCampo_0"_s, this);
    m_valore = tools1Casella(u"txtvalore"_s, this);
    m_campi = new QComboBox(this);
    m_campi->setObjectName(u"CMBCAMPI"_s);
    // The combo index is what cmdEsegui_Click() hands to esegui(), so the entries must keep the
    // order of campiModificaRapida().
    for (const CampoModificabile &c : campiModificaRapida())
        m_campi->addItem(c.caption);
    m_campi->setCurrentIndex(-1);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(u"ListPL"_s);
    m_lista->setFont(tools1FontFisso());
    // MultiSelection lets each click switch its own row on or off without a modifier key and
    // without undoing the others.
    m_lista->setSelectionMode(dispo ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(dispo ? u"Dispo"_s : u"Pezza"_s, this), 0, 0);
    g->addWidget(m_campo0, 0, 1);
    if (dispo) {
        QPushButton *ric = makeSearchButton(u"cmdRicerca"_s, this);
        connect(ric, &QPushButton::clicked, this, [this] {
            // As stored: of a work order kept under both spellings, the one chosen.
            const QString scelto = codiceDellaChiave(frmZTricerca2::Apri(tools1RicercaDispoConPezze(false)));
            // Setting the text is enough to load the pieces, since textChanged is tied to
            // invioCampo0(). Calling that as well would read the work order twice.
            if (!scelto.isEmpty())
                m_campo0->setText(scelto);
        });
        g->addWidget(ric, 0, 2);
        // Every change of the work order reloads its pieces.
        connect(m_campo0, &QLineEdit::textChanged, this, &FrmModiPezze::invioCampo0);
        // Marks made by hand are copied into m_logica, which is where esegui() finds its pieces:
        // it receives no rows from the form.
        connect(m_lista, &QListWidget::itemSelectionChanged, this, &FrmModiPezze::selezioneCambiata);
    } else {
        g->addWidget(new QLabel(u"Pezze selezionate"_s, this), 1, 0, 1, 3);
        connect(m_campo0, &QLineEdit::returnPressed, this, &FrmModiPezze::invioCampo0);
    }
    g->addWidget(m_lista, 2, 0, 1, 3);
    g->addWidget(m_campi, 3, 0, 1, 2);
    g->addWidget(m_valore, 4, 0, 1, 2);
    auto *bottoni = new QHBoxLayout;
    QPushButton *esegui = makeButton(u"cmdEsegui"_s, u"Esegui"_s, this);
    connect(esegui, &QPushButton::clicked, this, &FrmModiPezze::cmdEsegui_Click);
    bottoni->addWidget(esegui);
    if (dispo) {
        QPushButton *tutto = makeButton(u"cmdAzzera_1"_s, u"Seleziona tutto"_s, this);
        QPushButton *niente = makeButton(u"cmdAzzera_0"_s, u"Deselez. tutto"_s, this);
        connect(tutto, &QPushButton::clicked, this, [this] { cmdAzzera_Click(1); });
        connect(niente, &QPushButton::clicked, this, [this] { cmdAzzera_Click(0); });
        bottoni->addWidget(tutto);
        bottoni->addWidget(niente);
    } else {
        QPushButton *azzera = makeButton(u"cmdAzzera"_s, u"Azzera"_s, this);
        connect(azzera, &QPushButton::clicked, this, [this] { cmdAzzera_Click(0); });
        bottoni->addWidget(azzera);
    }
    QPushButton *esci = makeButton(u"cmdEsci"_s, u"Esci"_s, this);
    connect(esci, &QPushButton::clicked, this, &QDialog::close);
    bottoni->addStretch();
    bottoni->addWidget(esci);
    g->addLayout(bottoni, 5, 0, 1, 3);
    if (dispo)
        mostra();
    m_campo0->setFocus();
}

void FrmModiPezze::mostra()
{
    // Marking a row from code emits itemSelectionChanged, as a click does. Without this flag, with
    // rows 0 and 2 to be marked, the signal for row 0 would store row 2 as unmarked before the
    // loop got to it, and that mark would be lost.
    m_mostrando = true;
    m_lista->clear();
    m_lista->addItems(m_logica.righe());
    const QList<bool> &sel = m_logica.selezionate();
    // Bounded by both lengths: a line without a matching mark stays unselected.
    for (int i = 0; i < m_lista->count() && i < sel.size(); ++i)
        m_lista->item(i)->setSelected(sel[i]);
    m_mostrando = false;
}

bool FrmModiPezze::event(QEvent *e)
{
    // Back on the scanning form, the next scan goes to the scan box.
    if (e->type() == QEvent::WindowActivate && m_modo == ModificaRapida::Modo::Scansione)
        m_campo0->setFocus();
    return QDialog::event(e);
}

void FrmModiPezze::selezioneCambiata()
{
    if (m_mostrando)
        return;
    // The signal does not say which rows changed, so the state of every row is handed over each
    // time.
    for (int i = 0; i < m_lista->count(); ++i)
        m_logica.seleziona(i, m_lista->item(i)->isSelected());
}

void FrmModiPezze::invioCampo0()
{
    if (m_modo == ModificaRapida::Modo::Dispo) {
        QString errore;
        // Runs on each change of the text, so codes typed halfway pass through here. A false
        // result without an error text stays silent, and only a failed read interrupts the typing
        // with a message.
        if (!m_logica.caricaDispo(m_campo0->text(), &errore) && !errore.isEmpty())
            erroreDb(u"Lettura delle pezze non riuscita"_s, errore);
    } else {
        const QString codice = m_campo0->text();
        // Emptied before the piece is handled, so the next scan does not run on from this code.
        m_campo0->clear();
        m_logica.leggiPezza(codice);
    }
    // Drawn again in both modes and also after a failure, so the list always reflects what
    // m_logica holds now.
    mostra();
}

void FrmModiPezze::cmdEsegui_Click()
{
    // No field chosen: nothing happens.
    if (m_campi->currentIndex() < 0)
        return;
    // The value goes on as typed, and the outcome is left to m_logica. The list is not drawn again
    // afterwards.
    m_logica.esegui(m_campi->currentIndex(), m_valore->text());
}

void FrmModiPezze::cmdAzzera_Click(int index)
{
    if (m_modo == ModificaRapida::Modo::Dispo) {
        // The button number decides only with a work order: 1 marks every piece, 0 none. In
        // scanning mode the number is not looked at and the scanned pieces are dropped.
        m_logica.selezionaTutto(index == 1);
    } else {
        m_logica.azzera();
        m_campo0->setFocus();
    }
    mostra();
}

// ---- frmManutenzionePezze -----------------------------------------------

FrmManutenzionePezze::FrmManutenzionePezze(const QString &dispo, QWidget *parent, QDate oggi)
    : QDialog(parent), m_logica(std::make_unique<ManutenzioneMassiva>(mainConnection(), dispo))
{
    setObjectName(u"frmManutenzionePezze"_s);
    setWindowTitle(u"Manutenzione Massiva Pezze"_s);
    resize(1100, 760);
    // Only the box shows the code trimmed. m_logica received it as handed over, blanks included,
    // so the two texts may differ.
    m_dispo = tools1Casella(u"txtNumDispo"_s, this, trimBlanks(dispo));
    bloccaCampo(m_dispo, true);
    m_pezza[0] = tools1Casella(u"txtNumPezza_0"_s, this, u"0"_s);
    m_pezza[1] = tools1Casella(u"txtNumPezza_1"_s, this, u"9999"_s);
    // Prefix, first number, length and suffix, in the order in which cmdEsegue_Click() passes them
    // to assegnaMatricole() and in which the labels below name them.
    const QString iniziali[4] = {ManutenzioneMassiva::prefissoPredefinito(oggi), u"1"_s, u"6"_s, u"00"_s};
    for (int i = 0; i < 4; ++i)
        m_modif[i] = tools1Casella(u"txtDatiModif_%1"_s.arg(i), this, iniziali[i]);
    for (int i = 0; i < 2; ++i) {
        m_ultimo[i] = tools1Casella(u"txtUltimo_%1"_s.arg(i), this);
        bloccaCampo(m_ultimo[i], true);
    }
    m_bagno = tools1Casella(u"txtDatiModifDB"_s, this);
    bloccaCampo(m_bagno, true);
    m_griglia = tools1NuovaGriglia(this);
    m_ctlADO = new QLabel(this);
    m_ctlADO->setObjectName(u"ctlADO"_s);

    auto *v = new QVBoxLayout(this);
    auto *f1 = new QGroupBox(u"Selezione delle Pezze"_s, this);
    auto *h1 = new QHBoxLayout(f1);
    h1->addWidget(new QLabel(u"Disposizione"_s, f1));
    h1->addWidget(m_dispo);
    h1->addWidget(new QLabel(u"da pezza n."_s, f1));
    h1->addWidget(m_pezza[0]);
    h1->addWidget(new QLabel(u"a pezza n."_s, f1));
    h1->addWidget(m_pezza[1]);
    QPushButton *ante = makeButton(u"cmdAnteprima"_s, u"Visualizza elenco pezze"_s, f1);
    connect(ante, &QPushButton::clicked, this, &FrmManutenzionePezze::cmdAnteprima_Click);
    h1->addWidget(ante);
    v->addWidget(f1);
    v->addWidget(m_griglia, 1);
    v->addWidget(m_ctlADO);
    auto *f2 = new QGroupBox(u"Esecuzione Manutenzione Massiva"_s, this);
    auto *g2 = new QGridLayout(f2);
    const char *azioni[] = {"Nessuna azione selezionata", "Assegna nuove matricole a tutte le pezze selezionate in griglia",
                            "Cambia bagno sulla singola pezza evidenziata in griglia"};
    auto *gruppo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_azione[i] = new QRadioButton(QString::fromUtf8(azioni[i]), f2);
        m_azione[i]->setObjectName(u"optAzione_%1"_s.arg(i));
        gruppo->addButton(m_azione[i]);
        g2->addWidget(m_azione[i], i, 0, 1, 4);
        connect(m_azione[i], &QRadioButton::clicked, this, [this, i] { sceltaAzione(i); });
    }
    m_azione[0]->setChecked(true);
    const char *parti[] = {"Prefisso", "Conta da", "Lunghezza", "Suffisso"};
    for (int i = 0; i < 4; ++i) {
        g2->addWidget(new QLabel(QString::fromUtf8(parti[i]), f2), 3, i);
        g2->addWidget(m_modif[i], 4, i);
    }
    g2->addWidget(new QLabel(u"Ultimo Numero Generato"_s, f2), 5, 0);
    g2->addWidget(m_ultimo[0], 5, 1);
    g2->addWidget(new QLabel(u"Ultima Matricola"_s, f2), 5, 2);
    g2->addWidget(m_ultimo[1], 5, 3);
    g2->addWidget(new QLabel(u"Bagno"_s, f2), 6, 0);
    g2->addWidget(m_bagno, 6, 1);
    m_esegue = makeButton(u"cmdEsegue"_s, u"Esegue"_s, f2);
    // The first action is checked from code, which does not run sceltaAzione(). The state that
    // goes with it is therefore set by hand: this button off here, and the dye-lot box locked
    // above.
    m_esegue->setEnabled(false);
    connect(m_esegue, &QPushButton::clicked, this, &FrmManutenzionePezze::cmdEsegue_Click);
    g2->addWidget(m_esegue, 6, 3);
    v->addWidget(f2);
    auto *bottoni = new QHBoxLayout;
    bottoni->addStretch();
    QPushButton *esci = makeButton(u"cmdEsci"_s, u"Esci"_s, this);
    connect(esci, &QPushButton::clicked, this, &QDialog::close);
    bottoni->addWidget(esci);
    v->addLayout(bottoni);

    // The dye lot typed is stored when the highlighted row is left.
    connect(m_griglia, &QTableWidget::currentCellChanged, this, [this](int riga, int, int prima, int) {
        // When the lot cannot be stored the handler stops, because salvaBagno() has already put
        // the grid, the box and m_rigaBagno where they belong. Going on would overwrite the text
        // typed.
        if (prima != riga && m_rigaBagno >= 0 && bagnoInSospeso() && !salvaBagno())
            return;
        // m_rigaBagno is the row whose lot the box is showing. It moves only after the row left
        // has been dealt with, since salvaBagno() stores to this row and not to the grid's current
        // one.
        m_rigaBagno = riga;
        const QList<PezzaManutenzione> &p = m_logica->pezze();
        m_bagno->setText(riga >= 0 && riga < p.size() ? NullInTesto(p[riga].bagno) : QString());
    });
}

// A lot is pending only while the dye-lot action is chosen, the row still exists in the listing
// and the text differs from the stored value. The texts are compared as they are, so an added
// blank counts as a change.
bool FrmManutenzionePezze::bagnoInSospeso() const
{
    const QList<PezzaManutenzione> &p = m_logica->pezze();
    return m_azione[2]->isChecked() && m_rigaBagno >= 0 && m_rigaBagno < p.size() &&
           m_bagno->text() != NullInTesto(p[m_rigaBagno].bagno);
}

bool FrmManutenzionePezze::salvaBagno()
{
    if (!bagnoInSospeso())
        return false;
    // The progressive and the typed text are copied first, because cambiaBagno() may reload the
    // listing and mostra() rewrites the box.
    const DbValue prog = m_logica->pezze()[m_rigaBagno].prog;
    const QString digitato = m_bagno->text();
    if (m_logica->cambiaBagno(m_rigaBagno, digitato))
        return true;
    // A piece gone meanwhile reloads the listing: the box then shows the row
    // the grid points at, so the typed lot can never land on another piece.
    const QList<PezzaManutenzione> &p = m_logica->pezze();
    // After a reload the row number proves nothing: the piece at row 4 may now be at row 3, or
    // gone. It is searched for by its progressive, and -1 means it is no longer listed.
    int riga = -1;
    for (int i = 0; i < p.size() && riga < 0; ++i)
        if (NullInTesto(p[i].prog) == NullInTesto(prog))
            riga = i;
    // Puts grid and box on the first piece. If the piece is gone that is where they stay,
    // otherwise the lines below bring them back to it.
    mostra();
    if (riga < 0)
        return false;
    // A refused lot (too long, or the piece stored elsewhere since it was
    // listed) stays typed on its own row, the grid showing the piece as
    // stored now: mended or left again, it is stored then.
    QSignalBlocker blocco(m_griglia);
    // With signals on, this would run the handler that loads the stored lot into the box, and the
    // typed one would be lost. That is why row and text are then set by hand.
    m_griglia->setCurrentCell(riga, 0);
    m_rigaBagno = riga;
    m_bagno->setText(digitato);
    return false;
}

// Closing, accepting and rejecting a QDialog all end in done(), so a pending lot is stored on each
// of these ways out. If it is refused the form stays open. If its piece has gone, the box no
// longer holds a pending lot and the next attempt closes.
void FrmManutenzionePezze::done(int r)
{
    if (bagnoInSospeso() && !salvaBagno())
        return;
    QDialog::done(r);
}

void FrmManutenzionePezze::sceltaAzione(int i)
{
    // Only the third action opens the dye-lot box, and it needs no button because the lot is
    // stored on leaving the row or the form. "Esegue" serves the second action alone.
    bloccaCampo(m_bagno, i != 2);
    m_esegue->setEnabled(i == 1);
}

void FrmManutenzionePezze::mostra()
{
    // With no row set, bagnoInSospeso() answers false, so nothing can be taken for a pending lot
    // while the grid is being refilled.
    m_rigaBagno = -1;
    GrigliaDati g;
    // The captions and the values appended below match by position, so a column must be added to
    // both at the same place.
    g.colonne = {u"NumPezza"_s, u"Scelta"_s, u"MtLordi"_s, u"Bonifico"_s, u"bagno"_s, u"PezzaCliente"_s,
                 u"Matricola_ElementsCode"_s};
    for (const PezzaManutenzione &p : m_logica->pezze())
        g.righe.append({p.prog, p.scelta, p.mtLordi, p.bonifico, p.bagno, p.pezzaCliente, p.matricola});
    // Refilling the grid and moving to its first cell change the current cell. The handler for
    // that is kept out, and its two tasks, setting the row and filling the box, are done at the
    // end of this function.
    QSignalBlocker blocco(m_griglia);
    tools1RiempiGriglia(m_griglia, g);
    m_ctlADO->setText(m_logica->didascalia());
    // A fresh listing stands on its first piece: the one the dye-lot box shows.
    if (m_griglia->rowCount() > 0)
        m_griglia->setCurrentCell(0, 0);
    // An empty listing has no current row: -1 is kept and the box is emptied.
    m_rigaBagno = m_griglia->currentRow();
    const QList<PezzaManutenzione> &p = m_logica->pezze();
    m_bagno->setText(m_rigaBagno >= 0 && m_rigaBagno < p.size() ? NullInTesto(p[m_rigaBagno].bagno) : QString());
}

void FrmManutenzionePezze::cmdAnteprima_Click()
{
    // The result is not looked at: the grid shows whatever pieces m_logica holds after the call,
    // along with its caption.
    m_logica->anteprima(m_pezza[0]->text(), m_pezza[1]->text());
    mostra();
}

void FrmManutenzionePezze::cmdEsegue_Click()
{
    // Asks the radio button again, so a call that does not come from the enabled button assigns
    // nothing either.
    if (!m_azione[1]->isChecked())
        return;
    // The listing is read again with the range now in the boxes, which may have changed since it
    // was last shown. If that fails, no serial number is assigned.
    if (!m_logica->anteprima(m_pezza[0]->text(), m_pezza[1]->text()))
        return;
    mostra();
    // The grid was drawn just before, so it shows the pieces about to be numbered. It is drawn
    // once more afterwards to show them as m_logica then holds them.
    m_logica->assegnaMatricole(m_modif[0]->text(), m_modif[1]->text(), m_modif[2]->text(), m_modif[3]->text());
    m_ultimo[0]->setText(m_logica->ultimoNumero());
    m_ultimo[1]->setText(m_logica->ultimaMatricola());
    mostra();
}

// ---- registration -------------------------------------------------------

void registerTools1()
{
    // The names are the keys by which the rest of the program opens these forms and layouts, so
    // they must match exactly, capitals included. Each entry makes a new object when called, and
    // nothing is built at registration.
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actPLLottizz"_s, [] { return std::make_unique<reports::ActPLLottizz>(); });
    r.registerLayout(u"actCertificazioni"_s, [] { return std::make_unique<reports::ActCertificazioni>(); });
    r.registerForm(u"FrmLogi"_s, [](const QString &) { return new FrmLogi; });
    // The menu presses "Anteprima" itself once the form is shown.
    r.registerForm(u"frmCertificazioni"_s, [](const QString &) { return new FrmCertificazioni; });
    r.registerForm(u"frmQuaLottiz"_s, [](const QString &) { return new FrmQuaLottiz; });
    r.registerForm(u"frmModiBagno"_s, [](const QString &) { return new FrmModiBagno; });
    // The same class is registered twice, and the name alone decides the mode the form works in
    // for its whole life.
    r.registerForm(u"FrmModiPezze"_s, [](const QString &) { return new FrmModiPezze(ModificaRapida::Modo::Scansione); });
    r.registerForm(u"frmModiPezze2"_s, [](const QString &) { return new FrmModiPezze(ModificaRapida::Modo::Dispo); });
    r.registerForm(u"frmManutenzionePezze"_s, [](const QString &arg) -> QWidget * {
        // The work-order form hands its work order, the range of progressives
        // and whether to list them at once (named pairs; a bare code lists
        // every piece of that work order).
        const bool coppie = arg.contains(u'=');
        // A "=" anywhere marks the argument as named pairs. Otherwise the whole text is the work
        // order's code: "12345" opens that order with the range 1 to 9999 and lists it.
        auto *f = new FrmManutenzionePezze(coppie ? leggiArgomento(arg, u"dispo"_s) : arg);
        const QString da = coppie ? leggiArgomento(arg, u"daPezza"_s) : QString();
        const QString a = coppie ? leggiArgomento(arg, u"aPezza"_s) : QString();
        // Replaces the constructor's starting value of 0, so a form opened through the registry
        // begins at 1 unless a first piece is given.
        f->txtNumPezza(0)->setText(da.isEmpty() ? u"1"_s : da);
        f->txtNumPezza(1)->setText(a.isEmpty() ? u"9999"_s : a);
        // Only the exact value "0" holds the listing back. The range boxes are filled before this
        // point because cmdAnteprima_Click() reads them.
        if (!coppie || leggiArgomento(arg, u"elenca"_s) != u"0"_s)
            f->cmdAnteprima_Click();
        return f;
    });
}

} // namespace tz
