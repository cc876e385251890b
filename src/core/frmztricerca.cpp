/*
 * Shows the rows of a database query and hands back the value of the one the user picks. Apri
 * leads through apriForm to carica, which puts the request into m_stato, runs it with aggiorna and
 * then fills the search fields. Typed searches and header clicks change m_stato and call aggiorna
 * again, restoring the old condition or order when the run fails. The return boxes follow the
 * current row, and comando copies their text into m_risultato before chiudi ends the dialog.
 */
#include "frmztricerca.h"

#include "convert.h"
#include "dialoghicomuni.h"
#include "globals.h"
#include "modellogriglia.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace tz {

namespace {

QLineEdit *casellaRitorno(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setGeometry(tw(left), tw(top), tw(width), tw(285));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 255));
    e->setPalette(p);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// Finds the column by its name in the query. An unknown column or no current row gives a default
// DbValue, so the model is not read at an invalid index.
DbValue valoreRiga(const ModelloGriglia *m, const QTableView *grid, const QString &colonna)
{
    const int c = m->indiceColonna(colonna);
    const QModelIndex cur = grid->currentIndex();
    if (c < 0 || !cur.isValid())
        return {};
    return m->valore(cur.row(), c);
}

// The outer size a search window never goes below, as client area.
constexpr int MinLarghezza = 8685 - CorniceLarghezza;
constexpr int MinAltezza = 6390 - CorniceAltezza;

} // namespace

// The extern declaration in the header gives this constant external linkage; a plain const at
// namespace scope would be private to this file, and frmZTricerca2 uses it too.
const QString kRigheSceltePerse =
    QStringLiteral("Una o più righe scelte non si possono più leggere (cambiate o eliminate nel frattempo): "
                   "aggiornare l'elenco e scegliere di nuovo.");

// ---------------------------------------------------------------- base

frmZTricercaBase::frmZTricercaBase(int slotCampi, int grigliaTwips, QWidget *parent)
    : QDialog(parent)
    , m_stato(slotCampi)
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    creaMenuBar(this, cmdMenuBar, 60);
    // i is captured by value, so each button keeps its own index. comando is pure virtual here but
    // runs only at a click, when the derived dialog exists.
    for (int i = 0; i < 6; ++i)
        connect(cmdMenuBar[i], &QToolButton::clicked, this, [this, i] { comando(i); });

    ctlADO = new ControlloDati(this);
    ctlADO->setGeometry(tw(2580), tw(60), tw(3375), tw(375));

    cmdAggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
    cmdAggiorna->setObjectName(QStringLiteral("cmdAggiorna"));
    cmdAggiorna->setAutoDefault(false);
    cmdAggiorna->hide();
    connect(cmdAggiorna, &QPushButton::clicked, this, [this] { aggiorna(); });

    m_modello = new ModelloGriglia(this);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(tw(60), tw(480), tw(grigliaTwips), tw(4695));
    DataGrid1->setModel(m_modello);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting is left to the database: a header click reaches ordinaColonna, which changes the
    // query.
    DataGrid1->setSortingEnabled(false);
    DataGrid1->horizontalHeader()->setSectionsClickable(true);
    DataGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DataGrid1->verticalHeader()->setDefaultSectionSize(pt(15));
    DataGrid1->verticalHeader()->setMinimumWidth(tw(240));
    DataGrid1->installEventFilter(this);
    ctlADO->collega(DataGrid1);
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] { scegli(); });
    connect(DataGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ordinaColonna(c); });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would stay on the old one.
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { aggiornaCampiRitorno(); });

    FrameRicerca = new QGroupBox(QStringLiteral("Ricerca"), this);
    FrameRicerca->setObjectName(QStringLiteral("FrameRicerca"));
    cmbCampoRicerca = new QComboBox(FrameRicerca);
    cmbCampoRicerca->setObjectName(QStringLiteral("cmbCampoRicerca"));
    cmbCampoRicerca->setGeometry(tw(120), tw(240), tw(2295), tw(315));
    cmbOper = new QComboBox(FrameRicerca);
    cmbOper->setObjectName(QStringLiteral("cmbOper"));
    cmbOper->setGeometry(tw(2460), tw(240), tw(1215), tw(315));
    txtRicerca = new QLineEdit(FrameRicerca);
    txtRicerca->setObjectName(QStringLiteral("txtRicerca"));
    txtRicerca->setGeometry(tw(3840), tw(240), tw(2235), tw(285));
    connect(txtRicerca, &QLineEdit::returnPressed, this, [this] { cercaTesto(); });
    // txtCampoRit is still null after this constructor. The derived dialog has to create it before
    // carica runs, since aggiornaCampiRitorno writes to it.
    txtDitta = casellaRitorno(FrameRicerca, QStringLiteral("txtDitta"), 6540, 240, 675);

    setMinimumSize(tw(MinLarghezza), tw(MinAltezza));
}

frmZTricercaBase::~frmZTricercaBase() = default;

// The order matters: the return column and the query state are set before aggiorna, which reads
// both. The search fields are filled after it, because a request open to all columns takes them
// from the headings of the loaded model.
void frmZTricercaBase::carica(const RichiestaRicerca &r)
{
    // A run begins: the answers of the one before are no longer anyone's.
    risposteRicerca().inizia();
    setWindowTitle(r.pCaption);
    m_campoRitorno = r.pCampoRitorno;
    m_stato.imposta(r);
    if (!aggiorna()) {
        // A query the database rejects leaves an empty grid, which would
        // read as nothing to choose from: no count, and the user is told.
        // The dialog stays usable (a search or command 4 runs it again).
        ctlADO->setCaption(QString());
        aggiornaCampiRitorno();
        msgBox(kElencoNonDisponibile, Buttons::Ok, Icon::Warning, r.pCaption);
    }
    riempiCampi(r);
    txtDitta->setText(QString::number(r.pCodDitta));
}

// On failure this returns before touching caption, current row or column widths, so cercaTesto and
// ordinaColonna need only restore their old state, without a second run.
bool frmZTricercaBase::aggiorna()
{
    const QueryComposta q = m_stato.query();
    if (!m_modello->esegui(mainConnection(), q.sql, q.params))
        return false;
    ctlADO->setCaption(QString::number(m_modello->totale()));
    // NoUpdate makes the first row current without selecting it: the return boxes have a row to
    // show, while the selected rows that frmZTricerca2 hands back are left to the user.
    if (m_modello->totale() > 0 && m_modello->columnCount() > 0)
        DataGrid1->selectionModel()->setCurrentIndex(m_modello->index(0, 0), QItemSelectionModel::NoUpdate);
    // Called directly because an empty result sets no current row here, and the boxes must still
    // drop the old values.
    aggiornaCampiRitorno();
    // Each column as wide as its caption and its values (names, e-mail
    // addresses), but never wider than the grid.
    DataGrid1->resizeColumnsToContents();
    for (int c = 0; c < m_modello->columnCount(); ++c)
        DataGrid1->setColumnWidth(c, std::min(DataGrid1->columnWidth(c), DataGrid1->viewport()->width()));
    DataGrid1->viewport()->update();
    return true;
}

// Turns field, match mode and text into a condition and reruns the query with it. Without a
// condition nothing is run, and the user gets a message only if there is an error text.
void frmZTricercaBase::cercaTesto()
{
    QString errore;
    const auto c = m_stato.condizionePer(cmbCampoRicerca->currentText(), cmbOper->currentText(),
                                         txtRicerca->text(), Database::engine(mainConnection()), &errore);
    if (!c) {
        // The text stays in the box to be mended; the rows shown stay.
        if (!errore.isEmpty())
            msgBox(errore, Buttons::Ok, Icon::Warning, windowTitle());
        return;
    }
    const CondizioneSql prima = m_stato.condizione();
    m_stato.setCondizione(*c);
    if (!aggiorna())
        m_stato.setCondizione(prima); // rejected: the last search that worked stays
}

// Keeps the old order for a failed run, so that m_stato still describes the rows on screen; the
// printout of frmZTricerca2 takes its query from there.
void frmZTricercaBase::ordinaColonna(int colonna)
{
    const QString prima = m_stato.ordine();
    m_stato.ordinaPerColonna(colonna);
    if (!aggiorna())
        m_stato.setOrdine(prima);
}

void frmZTricercaBase::pulisciRicerca()
{
    m_stato.pulisci();
    txtRicerca->clear();
    aggiorna();
}

// With an empty list there is no current index and the answer is true, so the choosing command
// goes ahead and hands back empty text. Only a current row the model could not read blocks it.
bool frmZTricercaBase::rigaCorrenteLeggibile()
{
    const QModelIndex cur = DataGrid1->currentIndex();
    if (!cur.isValid() || m_modello->rigaLetta(cur.row()))
        return true;
    msgBox(kRigheSceltePerse, Buttons::Ok, Icon::Warning, windowTitle());
    return false;
}

QString frmZTricercaBase::valoreCorrente(const QString &colonna) const
{
    return ModelloGriglia::testoValore(valoreRiga(m_modello, DataGrid1, colonna));
}

QString frmZTricercaBase::captionDati() const
{
    return ctlADO->caption();
}

// The box is more than display: the choosing commands take their result from its text, so it has
// to stay in step with the current row.
void frmZTricercaBase::aggiornaCampiRitorno()
{
    txtCampoRit->setText(valoreCorrente(m_campoRitorno));
}

// m_risultato must be set before this call: done ends the loop in exec, and apriForm then reads
// the result.
void frmZTricercaBase::chiudi(bool scelto)
{
    if (scelto)
        done(QDialog::Accepted);
    else
        done(QDialog::Rejected);
}

void frmZTricercaBase::showEvent(QShowEvent *e)
{
    // Esc or the window's close button ends the dialog without passing through comando; emptying
    // the result at each showing makes those exits return an empty string.
    m_risultato.clear();
    puntatoreNormale();
    QDialog::showEvent(e);
}

void frmZTricercaBase::changeEvent(QEvent *e)
{
    // Callers often leave an hourglass on before opening the dialog.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        puntatoreNormale();
    QDialog::changeEvent(e);
}

// width() and height() are client sizes while 270, 1695 and 1170 count from the outer window,
// hence the frame is taken off each constant. At the minimum outer size of 8685 by 6390 twips the
// grid measures 8415 by 4695 and the strip's top lies at 5220.
void frmZTricercaBase::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int w = qMax(width(), tw(MinLarghezza));
    const int h = qMax(height(), tw(MinAltezza));
    // The grid grows with the window, 270 twips narrower and 1695 lower than
    // the whole window; the search strip's top stays 1170 above its bottom
    // edge and the strip keeps its width.
    DataGrid1->setGeometry(tw(60), tw(480), w - tw(270 - CorniceLarghezza), h - tw(1695 - CorniceAltezza));
    FrameRicerca->move(tw(60), h - tw(1170 - CorniceAltezza));
}

// Key_Return is the main key, Key_Enter the keypad's. Returning true stops the event, so neither
// the grid nor the dialog handles the same key press again.
bool frmZTricercaBase::eventFilter(QObject *o, QEvent *e)
{
    if (o == DataGrid1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            scegli();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- frmZTricerca

frmZTricerca::frmZTricerca(QWidget *parent)
    : frmZTricercaBase(3, 10455, parent)
{
    setObjectName(QStringLiteral("frmZTricerca"));
    resize(tw(10545), tw(5985));
    FrameRicerca->setGeometry(tw(60), tw(5220), tw(10440), tw(675));
    cmdAggiorna->setGeometry(tw(6300), tw(60), tw(1395), tw(315));
    cmbCampoRicerca->setEditable(true);
    cmbCampoRicerca->setInsertPolicy(QComboBox::NoInsert);
    cmbOper->setEditable(true);
    cmbOper->setInsertPolicy(QComboBox::NoInsert);
    cmbOper->addItems(modiTesto());
    cmbOper->setCurrentIndex(0);
    txtCampoRit = casellaRitorno(FrameRicerca, QStringLiteral("txtCampoRit"), 7245, 240, 1035);
    txtCampoRit2 = casellaRitorno(FrameRicerca, QStringLiteral("txtCampoRit2"), 8325, 225, 1035);
    txtCampoRit3 = casellaRitorno(FrameRicerca, QStringLiteral("txtCampoRit3"), 9405, 225, 945);
}

QString frmZTricerca::Apri(const RichiestaRicerca &r)
{
    if (const auto &h = mostraRicercaHook())
        return h(DialogoRicerca::frmZTricerca, r, {});
    // Remembers a dialog left open without blocking. That one deletes itself on closing, QPointer
    // then turns null, and the next call builds a new one.
    static QPointer<frmZTricerca> aperto;
    return apriForm(aperto, r, [](frmZTricerca *) {});
}

// The extra return columns are set first, since the base carica already fills their boxes through
// aggiornaCampiRitorno.
void frmZTricerca::carica(const RichiestaRicerca &r)
{
    m_campoRitorno2 = r.pCampoRitorno2;
    m_campoRitorno3 = r.pCampoRitorno3;
    frmZTricercaBase::carica(r);
}

// A reused dialog still holds the previous items, so the list is emptied first. When the request
// names its own fields, the first caption is put into the edit box, or nothing if there is none.
void frmZTricerca::riempiCampi(const RichiestaRicerca &r)
{
    cmbCampoRicerca->clear();
    if (r.tutteLeColonne()) {
        m_stato.offriCampi(m_modello->intestazioni(), m_modello->colonne());
        cmbCampoRicerca->addItems(m_stato.campiOfferti());
        return;
    }
    m_stato.offriCampi({});
    cmbCampoRicerca->addItems(m_stato.campiOfferti());
    cmbCampoRicerca->setEditText(r.campi.isEmpty() ? QString() : r.campi.first().caption);
}

void frmZTricerca::aggiornaCampiRitorno()
{
    frmZTricercaBase::aggiornaCampiRitorno();
    if (txtCampoRit2)
        txtCampoRit2->setText(valoreCorrente(m_campoRitorno2));
    if (txtCampoRit3)
        txtCampoRit3->setText(valoreCorrente(m_campoRitorno3));
}

// Commands 0 and 2 both return the first box, but only 0, which double click and Enter also use,
// calls primaDiScegliere and passes on the second value. In frmZTricercaINDI, command 2 therefore
// returns a row without writing its address.
void frmZTricerca::comando(int index)
{
    switch (index) {
    case 0:
        // A row shown empty because it can no longer be read is no row to
        // hand back, nor an address to write over the note's.
        if (!rigaCorrenteLeggibile())
            return;
        primaDiScegliere();
        m_risultato = txtCampoRit->text();
        risposteRicerca().setRitorno2(txtCampoRit2->text());
        chiudi(true);
        break;
    case 1:
        m_risultato.clear();
        chiudi(false);
        break;
    case 2:
        if (!rigaCorrenteLeggibile())
            return;
        m_risultato = txtCampoRit->text();
        chiudi(true);
        break;
    case 4:
        pulisciRicerca();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- variants

frmZTricercaGrande::frmZTricercaGrande(QWidget *parent)
    : frmZTricerca(parent)
{
    setObjectName(QStringLiteral("frmZTricercaGrande"));
    const QFont grande(QStringLiteral("Tahoma"), 21.75);
    DataGrid1->setFont(grande);
    DataGrid1->horizontalHeader()->setFont(grande);
    // Row heights are fixed in the base and do not follow the larger font, so they are raised
    // here.
    DataGrid1->verticalHeader()->setDefaultSectionSize(pt(41));
    cmbOper->setCurrentIndex(modiTesto().indexOf(QStringLiteral("Contiene")));
}

QString frmZTricercaGrande::Apri(const RichiestaRicerca &r)
{
    if (const auto &h = mostraRicercaHook())
        return h(DialogoRicerca::frmZTricercaGrande, r, {});
    static QPointer<frmZTricercaGrande> aperto;
    return apriForm(aperto, r, [](frmZTricercaGrande *) {});
}

frmZTricercaINDI::frmZTricercaINDI(QWidget *parent)
    : frmZTricerca(parent)
{
    setObjectName(QStringLiteral("frmZTricercaINDI"));
}

QString frmZTricercaINDI::Apri(const RichiestaRicerca &r, const ScriviIndirizzoFn &scrivi)
{
    if (const auto &h = mostraRicercaHook())
        return h(DialogoRicerca::frmZTricercaINDI, r, scrivi);
    static QPointer<frmZTricercaINDI> aperto;
    // Capturing by reference is enough: apriForm calls the lambda before it returns, and m_scrivi
    // keeps its own copy for a dialog that stays open. A reused dialog gets the new writer too.
    return apriForm(aperto, r, [&scrivi](frmZTricercaINDI *f) { f->setScriviIndirizzo(scrivi); });
}

// Expects the query to name these seven columns; one it lacks yields the default value of
// valoreRiga. The braces fill IndirizzoDestinazione by position, so their order must match its
// members.
IndirizzoDestinazione frmZTricercaINDI::indirizzoCorrente() const
{
    auto campo = [this](const char *name) {
        return NullInTesto(valoreRiga(m_modello, DataGrid1, QString::fromLatin1(name)));
    };
    return {campo("riga1"), campo("riga2"), campo("riga3"), campo("riga4"),
            campo("cap"),   campo("citta"), campo("nazione")};
}

void frmZTricercaINDI::primaDiScegliere()
{
    if (m_scrivi)
        m_scrivi(indirizzoCorrente());
}

} // namespace tz
