/*
 * Runs the guided invoicing window in two profiles, by customer and by delivery note, which share
 * one base class. Typed text, look-up results and opening texts all pass through cambiaCampoWizard
 * into m_campi, and mostraCampi then paints the widgets from it. The update button validates
 * m_campi, queries the database and fills the tree and the grid; draft and generation work on that
 * tree, so a field changed afterwards does not alter the previewed rows until the next update. The
 * parameter block and the receiver of the finished lines come from a process-wide link set through
 * collegaFatturaWizard.
 */
#include "billing/frmfatturawizard.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmselezionadata.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/prompt.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

// The query's rows as the grid beside the tree shows them.
class FfwGriglia : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void imposta(RigheWizard r)
    {
        // The reset pair makes attached views drop their indexes, since both the row and the
        // column count can change with a new query.
        beginResetModel();
        m_righe = std::move(r);
        endResetModel();
    }
    // A table has no child rows, so a valid parent must give 0.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_righe.righe.size()); }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : int(m_righe.colonne.size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        return NullInTesto(m_righe.righe[i.row()].value(i.column()));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // Only horizontal titles within range come from the query; the rest falls to Qt's default,
        // which numbers the rows from 1.
        if (role == Qt::DisplayRole && o == Qt::Horizontal && s < m_righe.colonne.size())
            return m_righe.colonne[s];
        return QAbstractTableModel::headerData(s, o, role);
    }

private:
    RigheWizard m_righe;
};

namespace {

// Created on first use and shared by both profiles; until a link is set its members are tested
// before each call.
CollegamentoFatturaWizard &ffwCollegamento()
{
    static CollegamentoFatturaWizard c;
    return c;
}

const QString kFfwCaption = u"Fattura Wizard - Generazione Fattura Guidata per Pezza"_s;

} // namespace

// Replaces the whole link. It is read again at each use, so windows already open follow the new
// one.
void collegaFatturaWizard(CollegamentoFatturaWizard collegamento)
{
    ffwCollegamento() = std::move(collegamento);
}

frmFatturaWizardBase::frmFatturaWizardBase(ProfiloWizard profilo, QWidget *parent)
    : QWidget(parent, Qt::Window), m_profilo(profilo)
{
    setWindowTitle(kFfwCaption);
    auto *col = new QVBoxLayout(this);
    txtGuida = new QLabel(u"Selezionare un cliente, o tutti, e premere Aggiorna Visualizzazione Anteprima"_s, this);
    col->addWidget(txtGuida);

    Frame1 = new QGroupBox(u"Selezione Cliente e Data"_s, this);
    auto *g = new QGridLayout(Frame1);
    const QString etichette[4] = {u"Fattura i lavori fino al "_s, u"Cliente commit."_s, u"Fatturare a:"_s,
                                  u"Data emissione fattura"_s};
    // The index is at once the grid row, the position in txtWizard and the field number given to
    // the rules: 0 work up to, 1 and 2 the customers, 3 the invoice date.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(etichette[i], Frame1), i, 0);
        txtWizard[i] = new QLineEdit(Frame1);
        g->addWidget(txtWizard[i], i, 1);
        // textEdited fires only for the user's typing. With textChanged, the setText in
        // mostraCampi would call the rules again.
        connect(txtWizard[i], &QLineEdit::textEdited, this, [this, i](const QString &t) { txtWizard_Change(i, t); });
    }
    CmdRicDataFinoAlGG = new QPushButton(u"..."_s, Frame1);
    CmdRicDataFinoAlGG->setToolTip(u"Calendario"_s);
    g->addWidget(CmdRicDataFinoAlGG, 0, 2);
    // Customer button 0 sits beside field 1 and button 1 beside field 2, hence the 1 + i here and
    // the indice + 1 in the click handler.
    for (int i = 0; i < 2; ++i) {
        CmdRicCliWiz[i] = new QPushButton(u"?"_s, Frame1);
        CmdRicCliWiz[i]->setToolTip(u"Trova cliente"_s);
        g->addWidget(CmdRicCliWiz[i], 1 + i, 2);
        lbldescliWiz[i] = new QLabel(kWizardTuttiClienti, Frame1);
        g->addWidget(lbldescliWiz[i], 1 + i, 3);
        connect(CmdRicCliWiz[i], &QPushButton::clicked, this, [this, i] { CmdRicCliWiz_Click(i); });
    }
    cmdDataFatt = new QPushButton(u"..."_s, Frame1);
    cmdDataFatt->setToolTip(u"Calendario"_s);
    g->addWidget(cmdDataFatt, 3, 2);
    lblAvvisi = new QLabel(Frame1);
    lblAvvisi->setStyleSheet(u"color: red;"_s);
    g->addWidget(lblAvvisi, 4, 0, 1, 4);
    g->setColumnStretch(3, 1);
    col->addWidget(Frame1);

    auto *bottoni = new QHBoxLayout;
    cmdAggiorna = new QPushButton(u"Aggiorna Visualizzazione ANTEPRIMA"_s, this);
    cmdStampaBozza = new QPushButton(u"Stampa Bozza"_s, this);
    cmdGeneraFatture = new QPushButton(u"Genera Fatture"_s, this);
    cmdEsci = new QPushButton(u"Esci"_s, this);
    bottoni->addWidget(cmdAggiorna);
    bottoni->addWidget(cmdStampaBozza);
    bottoni->addWidget(cmdGeneraFatture);
    bottoni->addStretch(1);
    bottoni->addWidget(cmdEsci);
    col->addLayout(bottoni);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setVisible(false);
    col->addWidget(ProgressBar1);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_albero = new AlberoWizardFattura(profilo, this);
    TreeView1 = new QTreeView(split);
    TreeView1->setModel(m_albero);
    TreeView1->setHeaderHidden(true);
    TreeView1->setUniformRowHeights(true);
    // Long node texts scroll sideways rather than being cut.
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->setTextElideMode(Qt::ElideNone);
    QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fisso.setPointSize(12);
    TreeView1->setFont(fisso);
    txtLog = new QPlainTextEdit(split);
    txtLog->setReadOnly(true);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    fisso.setPointSize(9);
    txtLog->setFont(fisso);
    m_griglia = new FfwGriglia(this);
    DataGrid1 = new QTableView(split);
    DataGrid1->setModel(m_griglia);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Indices follow the order in which the children were created: tree, log, grid. Spare height
    // is shared about 3:1:1, so the tree gets roughly 60 of 100 extra pixels.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    col->addWidget(split, 1);

    connect(CmdRicDataFinoAlGG, &QPushButton::clicked, this, [this] { CmdRicDataFinoAlGG_Click(); });
    connect(cmdDataFatt, &QPushButton::clicked, this, [this] { cmdDataFatt_Click(); });
    connect(cmdAggiorna, &QPushButton::clicked, this, [this] { cmdAggiorna_Click(); });
    connect(cmdStampaBozza, &QPushButton::clicked, this, [this] { cmdStampaBozza_Click(); });
    connect(cmdGeneraFatture, &QPushButton::clicked, this, [this] { cmdGeneraFatture_Click(); });
    // Closing destroys the window only where WA_DeleteOnClose is set, as apriFatturaWizard does;
    // otherwise it is just hidden.
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 760);
}

frmFatturaWizardBase::~frmFatturaWizardBase() = default;

// Asks the link on each call instead of caching the reference. With no link, both profiles share
// one default block that lives as long as the process.
ParametriFattura &frmFatturaWizardBase::parametri()
{
    if (ffwCollegamento().parametri)
        return ffwCollegamento().parametri();
    static ParametriFattura predefiniti;
    return predefiniti;
}

void frmFatturaWizardBase::mostraCampi()
{
    // Unchanged text is not set again because setText moves the caret to the end: typing 2 inside
    // "15" to get "125" leaves the caret after the 2.
    for (int i = 0; i < 4; ++i)
        if (txtWizard[i]->text() != m_campi.txtWizard[size_t(i)])
            txtWizard[i]->setText(m_campi.txtWizard[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        lbldescliWiz[i]->setText(m_campi.lbldescliWiz[size_t(i)]);
    lblAvvisi->setText(m_campi.lblAvvisi);
    txtWizard[3]->setStyleSheet(m_campi.dataFatturaRossa ? u"background-color: red;"_s : QString());
}

// Also serves a window already open: its four fields are run through the rules again in order 0 to
// 3, while the tree and grid keep the last preview.
void frmFatturaWizardBase::apri(const std::array<QString, 4> &testi)
{
    const ContestoWizard ctx = contestoWizard(parametri());
    for (int i = 0; i < 4; ++i)
        cambiaCampoWizard(m_campi, i, testi[size_t(i)], ctx);
    mostraCampi();
    show();
    // show() alone does not bring forward a window that is already visible.
    raise();
    activateWindow();
}

// The context is rebuilt at each edit so that current parameters apply, and all fields are
// repainted, not just the edited one.
void frmFatturaWizardBase::txtWizard_Change(int indice, const QString &testo)
{
    cambiaCampoWizard(m_campi, indice, testo, contestoWizard(parametri()));
    mostraCampi();
}

void frmFatturaWizardBase::CmdRicCliWiz_Click(int indice)
{
    const DatiCliFor d = CercaCliFor(int16_t(globals().CodiceDitta), u"C"_s, QString(), QString());
    // A code of zero or less leaves the field as it was.
    if (d.Codice > 0)
        txtWizard_Change(indice + 1, QString::number(d.Codice));
}

void frmFatturaWizardBase::CmdRicDataFinoAlGG_Click()
{
    // Calls the change handler directly because a text set by code emits no textEdited.
    txtWizard_Change(0, frmSelezionaData::CercaStr(m_campi.txtWizard[0]));
}

void frmFatturaWizardBase::cmdDataFatt_Click()
{
    txtWizard_Change(3, frmSelezionaData::CercaStr(m_campi.txtWizard[3]));
}

void frmFatturaWizardBase::cmdAggiorna_Click()
{
    QString errore;
    // A failed validation returns before anything is touched, so the previous preview stays on
    // screen.
    const std::optional<SelezioneWizard> s = selezioneWizard(m_campi, &errore);
    if (!s) {
        msgBox(errore, Buttons::Ok, Icon::Warning, windowTitle());
        return;
    }
    txtGuida->setText(u"Attendere, elaborazione in corso"_s);
    // A range of 0 to 0 turns the bar into a busy indicator, as the number of steps is not known.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(true);
    // Override cursors stack, so this needs exactly one restore; no path returns before it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString conn = mainConnection();
    std::optional<RigheWizard> righe =
        leggiRigheWizard(conn, queryWizardFattura(*s, m_profilo, globals().CodiceDitta, Database::engine(conn)),
                         &errore);
    bool ok = righe.has_value();
    bool elencoIncompleto = false;
    if (ok) {
        // The tree must read the rows before they are moved into the grid below. If the query
        // failed, this is skipped and errore already holds the reason.
        ok = m_albero->popola(*righe, s->finoAl, &errore);
        // By delivery note a failed filling keeps the nodes it added and
        // the preview ends as usual.
        elencoIncompleto = !ok && m_profilo == ProfiloWizard::PerBolla;
        // A failed filling by customer leaves the grid with its earlier rows.
        if (ok || elencoIncompleto)
            m_griglia->imposta(std::move(*righe));
    }
    QApplication::restoreOverrideCursor();
    ProgressBar1->setVisible(false);
    if (elencoIncompleto) {
        msgBox(u"Si è verificato un errore nella creazione della lista. L'elenco potrebbe non essere completo"_s,
               Buttons::Ok, Icon::None);
        // The user has been told of the partial list, so the failure branch below must not report
        // it again.
        ok = true;
    }
    if (!ok) {
        txtGuida->setText(u"Selezionare un cliente, o tutti, e premere Aggiorna Visualizzazione Anteprima"_s);
        msgBox(u"Anteprima non aggiornata: "_s + errore, Buttons::Ok, Icon::Critical, windowTitle());
        return;
    }
    // "Nothing to invoice" is shown only after a complete filling; an empty tree from a partial
    // one proves nothing.
    txtGuida->setText(m_albero->vuoto() && !elencoIncompleto ? u"Nessuna pezza da fatturare per la selezione indicata."_s
                                        : u"Ora è possibile includere o escludere elementi dalla fatturazione."_s);
}

void frmFatturaWizardBase::cmdStampaBozza_Click()
{
    txtLog->setPlainText(bozzaWizard(*m_albero));
}

void frmFatturaWizardBase::cmdGeneraFatture_Click()
{
    ParametriFattura &p = parametri();
    EsitoWizard e = generaFattureWizard(*m_albero, m_campi, p);
    // Shown before the outcome is tested, so that the log can be read after a failure too.
    txtLog->setPlainText(e.log);
    if (!e.ok) {
        msgBox(e.errore, Buttons::Ok, Icon::Critical, windowTitle());
        return;
    }
    // Kept in the form even when no receiver is linked. A failed run returns earlier and leaves
    // the lines of the last successful one.
    m_consegnate = e.righe;
    if (ffwCollegamento().consegna)
        ffwCollegamento().consegna(m_consegnate);
}

frmFatturaWizard::frmFatturaWizard(QWidget *parent) : frmFatturaWizardBase(ProfiloWizard::PerCliente, parent)
{
    setObjectName(u"frmFatturaWizard"_s);
}

frmFatturaWizardDDT::frmFatturaWizardDDT(QWidget *parent) : frmFatturaWizardBase(ProfiloWizard::PerBolla, parent)
{
    setObjectName(u"frmFatturaWizardDDT"_s);
}

// Keeps at most one window per profile. The QPointer turns null when the closed window is deleted,
// so the next call builds a new one; callers should not hold the returned pointer past that close.
frmFatturaWizardBase *apriFatturaWizard(ProfiloWizard profilo, const std::array<QString, 4> &testi)
{
    static QPointer<frmFatturaWizardBase> aperti[2];
    QPointer<frmFatturaWizardBase> &w = aperti[profilo == ProfiloWizard::PerBolla ? 1 : 0];
    if (!w) {
        // The cast gives both branches a common type, since the two derived pointers do not
        // convert to each other.
        w = profilo == ProfiloWizard::PerBolla ? static_cast<frmFatturaWizardBase *>(new frmFatturaWizardDDT)
                                               : new frmFatturaWizard;
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->apri(testi);
    return w;
}

// Each factory ignores its argument and builds a separate window without a parent, outside the
// pair kept by apriFatturaWizard. The keys match the object names set in the constructors.
void registerFatturaWizardForms()
{
    FormRegistry::instance().registerForm(u"frmFatturaWizard"_s, [](const QString &) { return new frmFatturaWizard; });
    FormRegistry::instance().registerForm(u"frmFatturaWizardDDT"_s,
                                          [](const QString &) { return new frmFatturaWizardDDT; });
}

} // namespace tz
