/*
 * Builds the dialogs for automatic comments, retouching times, crate assignment, returns,
 * calibration pieces and origin pieces, and registers them by name. Apart from the comments dialog
 * and the plain calibration list, each holds a logic object that reads and writes the data: a slot
 * passes it what the controls hold, then redraws from what the logic now contains. Grid and list
 * rows are filled in the logic's order and addressed by index, so sorting them on screen would act
 * on the wrong row. registerTools2 has to run before the forms can be opened by name, and it also
 * hooks the crate step to the packing list.
 */
#include "tools2forms.h"

#include "core/argomentiform.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/startup.h"
#include "exchange/export/esportazione.h"
#include "pieces/strumentiverifica.h"
#include "platform/db/codicesalvato.h"
#include "platform/regional.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"
#include "shipping/packinglist/casselista.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The fixed-pitch font of the list reports (columns line up by blanks).
QFont tools2FontFisso()
{
    // Where Courier New is not installed, the style hint and the fixed pitch steer Qt to another
    // font of equal-width characters; with a proportional one the columns would no longer line up.
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

// The flags leave out editing, so the grids are read-only. The item is created without an owner
// and belongs to the table once setItem has taken it.
QTableWidgetItem *tools2Cella(const QString &testo, Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *c = new QTableWidgetItem(testo);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    c->setTextAlignment(allineamento);
    return c;
}

// Metres as the grids and boxes show them: "#.##0,00"; Null as empty.
QString tools2Metri(const DbValue &v)
{
    return v.isNull() ? QString() : regional::formatFixed(NullInValuta(v), 2);
}

const QColor tools2GialloFuoco(0xFD, 0xF5, 0xAE);

} // namespace

// ---- FrmCommAut ---------------------------------------------------------------

FrmCommAut::FrmCommAut(const CommentiScelta &daNorma, CommentiScelta *lblcomm, QWidget *parent)
    : QDialog(parent), m_lblcomm(lblcomm)
{
    // m_lblcomm is null when the form is opened by name; the answer then travels only in the
    // return property, so both buttons test the pointer before using it.
    setObjectName(u"frmCommAut"_s);
    setWindowTitle(u"Commenti automatici pezze"_s);
    auto *g = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(CommentiAutomatici::etichetta(i), this);
        Label1[i]->setObjectName(u"Label1_%1"_s.arg(i));
        txtcampo[i] = new QLineEdit(daNorma[size_t(i)], this);
        txtcampo[i]->setObjectName(u"txtcampo_%1"_s.arg(i));
        txtcampo[i]->setMinimumWidth(420);
        // Routes the box's focus events through this dialog's eventFilter, which colours the box
        // being typed in.
        txtcampo[i]->installEventFilter(this);
        g->addWidget(Label1[i], i, 0);
        g->addWidget(txtcampo[i], i, 1, 1, 2);
    }
    Command1 = makeButton(u"Command1"_s, u"Conferma"_s, this);
    Command2 = makeButton(u"Command2"_s, u"Annulla"_s, this);
    g->addWidget(Command1, 3, 1);
    g->addWidget(Command2, 3, 2);
    connect(Command1, &QPushButton::clicked, this, &FrmCommAut::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmCommAut::Command2_Click);
}

// The dialog keeps a pointer to lblcomm and writes the result there from its buttons, so the
// variable must outlive the modal call.
void FrmCommAut::apri(const CommentiScelta &daNorma, CommentiScelta &lblcomm, QWidget *parent)
{
    FrmCommAut f(daNorma, &lblcomm, parent);
    showModal(&f);
}

void FrmCommAut::Command1_Click()
{
    // Starts from empty comments and takes the three boxes as they stand; the norm's comments were
    // only the initial text, so a box cleared by the user is passed on empty.
    CommentiAutomatici c({});
    for (int i = 0; i < 3; ++i)
        c.setCampo(i, txtcampo[i]->text());
    if (m_lblcomm)
        c.conferma(*m_lblcomm);
    // Set before accept, so the answer is already in place when the dialog reports that it has
    // finished. The keys c1 to c3 are the ones the registration reads on the way in.
    setProperty(ProprietaRitorno, componiArgomenti({{u"c1"_s, txtcampo[0]->text()},
                                                    {u"c2"_s, txtcampo[1]->text()},
                                                    {u"c3"_s, txtcampo[2]->text()}}));
    accept();
}

// Cancelling still returns an answer, three empty comments, and not the texts the dialog was
// opened with.
void FrmCommAut::Command2_Click()
{
    if (m_lblcomm)
        CommentiAutomatici::annulla(*m_lblcomm);
    setProperty(ProprietaRitorno, componiArgomenti({{u"c1"_s, {}}, {u"c2"_s, {}}, {u"c3"_s, {}}}));
    reject();
}

bool FrmCommAut::eventFilter(QObject *o, QEvent *e)
{
    // The focused box pale yellow, the others the background of an entry
    // field (not the dialog's own grey).
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        // All three boxes are repainted at each focus change. Moving from the first to the second
        // sends a FocusOut, which resets them all, then a FocusIn, which colours the second alone.
        for (QLineEdit *t : txtcampo) {
            QPalette p = t->palette();
            p.setColor(QPalette::Base, e->type() == QEvent::FocusIn && t == o ? tools2GialloFuoco
                                                                              : palette().color(QPalette::Base));
            t->setPalette(p);
        }
    }
    // The event is passed on, as the boxes still need it for their own cursor and selection.
    return QDialog::eventFilter(o, e);
}

// ---- FrmRitocchi --------------------------------------------------------------

FrmRitocchi::FrmRitocchi(const QString &connessione, QWidget *parent)
    : QDialog(parent), m_logica(connectionOrMain(connessione))
{
    setObjectName(u"FrmRitocchi"_s);
    setWindowTitle(u"Ritocchi"_s);
    auto *v = new QVBoxLayout(this);
    auto *barra = new QMenuBar(this);
    // The menu title comes from the logic, while its three actions share the slots of the matching
    // buttons, so menu, buttons and function keys behave alike.
    menumenu = barra->addMenu(m_logica.titoloMenu());
    menumenu->setObjectName(u"menumenu"_s);
    QAction *aSalva = menumenu->addAction(u"Salva e cambia dispo"_s);
    aSalva->setObjectName(u"Salva"_s);
    QAction *aEsci = menumenu->addAction(u"Salva ed esci"_s);
    aEsci->setObjectName(u"esci"_s);
    QAction *aFuori = menumenu->addAction(u"Esci senza salvare"_s);
    aFuori->setObjectName(u"fuori"_s);
    v->setMenuBar(barra);

    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel(u"Disposizione"_s, this));
    txtCampo0 = new QLineEdit(this);
    txtCampo0->setObjectName(u"txtCampo_0"_s);
    // A work order can be entered only through the search, which guarantees that a code shown here
    // has been accepted by the logic.
    txtCampo0->setReadOnly(true);
    riga->addWidget(txtCampo0);
    cmdRicerca = new QToolButton(this);
    cmdRicerca->setObjectName(u"cmdRicerca"_s);
    cmdRicerca->setIcon(searchPicture(this));
    cmdRicerca->setToolTip(u"Trova Disposizione"_s);
    riga->addWidget(cmdRicerca);
    v->addLayout(riga);
    auto *riga2 = new QHBoxLayout;
    riga2->addWidget(new QLabel(u"Tempo precedente:"_s, this));
    vecchio = new QLabel(this);
    vecchio->setObjectName(u"vecchio"_s);
    riga2->addWidget(vecchio, 1);
    v->addLayout(riga2);
    formato = new QLabel(u"00:00:00"_s, this);
    formato->setObjectName(u"formato"_s);
    QFont grande = formato->font();
    grande.setPointSize(36);
    formato->setFont(grande);
    formato->setAlignment(Qt::AlignCenter);
    v->addWidget(formato);
    cmdcambia = makeButton(u"cmdcambia"_s, u"Salva e cambia dispo (F1)"_s, this);
    Command1 = makeButton(u"Command1"_s, u"Salva e esci (F2)"_s, this);
    Command2 = makeButton(u"Command2"_s, u"Esci senza salvare (F9)"_s, this);
    cmdSalva = makeButton(u"cmdSalva"_s, u"Salva"_s, this);
    auto *bottoni = new QGridLayout;
    bottoni->addWidget(cmdcambia, 0, 0);
    bottoni->addWidget(Command1, 0, 1);
    bottoni->addWidget(Command2, 1, 0);
    bottoni->addWidget(cmdSalva, 1, 1);
    v->addLayout(bottoni);
    lblStato = new QLabel(this);
    lblStato->setObjectName(u"lblStato"_s);
    lblStato->setWordWrap(true);
    v->addWidget(lblStato);

    Timer1 = new QTimer(this);
    // The tick only refreshes the display once a second. The time shown is worked out from the
    // current moment, so a late or missed tick loses nothing. The timer is started when a work
    // order is chosen, not here.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmRitocchi::Timer1_Timer);
    connect(cmdRicerca, &QToolButton::clicked, this, &FrmRitocchi::cmdRicerca_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &FrmRitocchi::cmdSalva_Click);
    connect(cmdcambia, &QPushButton::clicked, this, &FrmRitocchi::cmdcambia_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmRitocchi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmRitocchi::Command2_Click);
    connect(aSalva, &QAction::triggered, this, &FrmRitocchi::cmdcambia_Click);
    connect(aEsci, &QAction::triggered, this, &FrmRitocchi::Command1_Click);
    connect(aFuori, &QAction::triggered, this, &FrmRitocchi::Command2_Click);
    mostra();
}

// Lets the user pick a work order, hands it to the logic with the present moment as its start, and
// sets the clock display going. It is also called by cmdcambia_Click after a save and by the
// registration as the form loads.
void FrmRitocchi::cmdRicerca_Click()
{
    // Paints the form at once, before the search window opens over it.
    repaint();
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ01_COD_NUMERO_KQ02 as Codice, KQ01_DATA as Data, KQ01_CLIENTE as Cliente FROM KQ01_Schede"_s;
    r.pWhere = u"KQ01_STATO = 'A' OR KQ01_STATO = 'C'"_s;
    r.pOrder = u"KQ01_COD_NUMERO_KQ02 DESC"_s;
    r.pCodDitta = globals().CodiceDitta;
    // Names the column by the alias given in pSelect, not by its database name; the two must
    // agree.
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ01_COD_NUMERO_KQ02"_s, u"Codice"_s, u"String"_s},
               {u"KQ01_DATA"_s, u"Data"_s, u"Date"_s},
               {u"KQ01_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    // The code as stored: of a work order kept under both spellings, the
    // one chosen.
    const QString codice = codiceDellaChiave(frmZTricerca::Apri(r));
    // No choice made: the work order on screen and the timer are left as they were.
    if (codice.isEmpty())
        return;
    QString errore;
    // A refused work order is reported twice, in the status line, which stays, and in a message.
    // The return skips the timer start, so no display runs for it.
    if (!m_logica.scegliDispo(codice, adesso(), &errore)) {
        lblStato->setText(errore);
        msgBox(errore, Buttons::Ok, Icon::Warning);
        return;
    }
    lblStato->clear();
    Timer1->start();
    mostra();
}

void FrmRitocchi::Timer1_Timer()
{
    formato->setText(m_logica.formato(adesso()));
}

// Redraws the three values from the logic. With the timer stopped, the time shown is the one at
// this call.
void FrmRitocchi::mostra()
{
    txtCampo0->setText(m_logica.dispo());
    vecchio->setText(m_logica.vecchio());
    formato->setText(m_logica.formato(adesso()));
}

// Shared by the save button, the change of work order and the save-and-exit. The result tells the
// callers whether they may go on: on false the form must keep its work order.
bool FrmRitocchi::salva()
{
    // Stopped first, so that the display does not tick on behind the message. It stays stopped
    // after a success as well as a failure, until a work order is chosen again.
    Timer1->stop();
    const TimerRitocchi::EsitoSalva e = m_logica.salva(adesso());
    mostra();
    if (!e.ok) {
        lblStato->setText(e.errore);
        msgBox(e.errore, Buttons::Ok, Icon::Warning);
        return false;
    }
    lblStato->setText(u"Disposizione %1: tempo totale %2"_s.arg(m_logica.dispo(), e.totale));
    return true;
}

void FrmRitocchi::cmdSalva_Click()
{
    salva();
}

void FrmRitocchi::cmdcambia_Click()
{
    // The next search opens only when the current time has been stored; otherwise choosing another
    // work order would replace one whose time is still unsaved.
    if (salva())
        cmdRicerca_Click();
}

void FrmRitocchi::Command1_Click()
{
    // Nothing chosen: nothing to keep. A save that failed keeps the form
    // open, so the time is not lost on a message.
    if (m_logica.dispo().isEmpty() || salva())
        accept();
}

// The way out that stores nothing: the logic's save is not called, whatever time has run.
void FrmRitocchi::Command2_Click()
{
    Timer1->stop();
    reject();
}

// Takes the three function keys before the base class sees them. Other keys, except Esc, go on to
// QDialog.
void FrmRitocchi::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F1:
        cmdcambia_Click();
        return;
    case Qt::Key_F2:
        Command1_Click();
        return;
    case Qt::Key_F9:
        Command2_Click();
        return;
    case Qt::Key_Escape:
        // Leaving drops the running time: only F9 or the buttons do that.
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// ---- FrmGestCasse -------------------------------------------------------------

FrmGestCasse::FrmGestCasse(const QString &connessione, QWidget *parent)
    : QDialog(parent), m_logica(connectionOrMain(connessione))
{
    setObjectName(u"frmGestCasse"_s);
    setWindowTitle(u"Assegnazione casse"_s);
    auto *v = new QVBoxLayout(this);
    // This hidden label carries the id of the packing list: whoever opens the form writes it here
    // and then calls CaricaL, which reads it back.
    lblpack = new QLabel(this);
    lblpack->setObjectName(u"lblpack"_s);
    lblpack->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setFont(tools2FontFisso());
    // In this mode a click turns a single row on or off without clearing the others, so pieces for
    // one crate can be picked without holding Ctrl.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumSize(640, 400);
    v->addWidget(List1);
    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel(u"Cassa"_s, this));
    txtCassa = new QLineEdit(this);
    txtCassa->setObjectName(u"txtCassa"_s);
    riga->addWidget(txtCassa, 1);
    cmdAss = makeButton(u"cmdAss"_s, u"Assegna"_s, this);
    riga->addWidget(cmdAss);
    cmdOK = makeButton(u"cmdOK"_s, u"Conferma tutto"_s, this);
    riga->addWidget(cmdOK);
    v->addLayout(riga);
    connect(cmdAss, &QPushButton::clicked, this, &FrmGestCasse::cmdAss_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmGestCasse::cmdOK_Click);
}

// The return value and the error text are separate matters: false with no text is a load that gave
// nothing to assign without having failed, so no message appears. The rows are redrawn in either
// case.
bool FrmGestCasse::CaricaL()
{
    QString errore;
    // Loading replaces the rows, so crates given earlier no longer count as pending and Esc is
    // free again.
    m_assegnate = false;
    const bool ok = m_logica.caricaL(lblpack->text(), &errore);
    if (!errore.isEmpty())
        erroreDb(u"Lettura delle pezze del packing list %1 non riuscita."_s.arg(trimBlanks(lblpack->text())),
                 errore);
    mostraRighe();
    return ok;
}

// Clearing the list also drops the selection on screen. The rows must go in exactly as the logic
// lists them, since cmdAss_Click sends selections back by row number.
void FrmGestCasse::mostraRighe()
{
    List1->clear();
    List1->addItems(m_logica.righe());
}

void FrmGestCasse::cmdAss_Click()
{
    // Unselected rows are sent too: this clears in the logic a row chosen for an earlier crate and
    // since released.
    for (int i = 0; i < List1->count(); ++i)
        m_logica.seleziona(i, List1->item(i)->isSelected());
    // A refused crate is given to no row: the rows chosen stay chosen on
    // screen, for the crate mended.
    if (!m_logica.assegna(txtCassa->text()))
        return;
    // From here on there are crates not yet written, and keyPressEvent stops Esc from closing the
    // form.
    m_assegnate = true;
    mostraRighe();
}

// Writes the crates through the logic and closes. A negative result is a failure and leaves the
// form open; pieces skipped do not stop the others, they are listed to the user before the form
// closes.
void FrmGestCasse::cmdOK_Click()
{
    QStringList saltate;
    if (m_logica.conferma(&saltate) < 0)
        return; // said; the crates stay on screen for another try
    if (!saltate.isEmpty())
        msgBox(u"Pezze non più nel packing list o rinumerate, non aggiornate: "_s + saltate.join(u", "_s), Buttons::Ok,
               Icon::Information);
    m_assegnate = false;
    accept();
}

void FrmGestCasse::keyPressEvent(QKeyEvent *e)
{
    // Esc would drop the crates given: only the close box leaves without writing.
    if (e->key() == Qt::Key_Escape && m_assegnate)
        return;
    // With no crate pending, Esc reaches QDialog and closes the form as usual.
    QDialog::keyPressEvent(e);
}

// The step run after a packing list: the id goes into the label before the load, and the dialog is
// shown only if the load succeeded, so a list with nothing to assign passes without a window.
void FrmGestCasse::assegnaCasseDopoLista(const QString &conn, int64_t idLista)
{
    FrmGestCasse f(conn);
    f.lblpack->setText(QString::number(idLista));
    if (f.CaricaL())
        showModal(&f);
}

// ---- FrmResi --------------------------------------------------------------------

FrmResi::FrmResi(const QString &dispo, const QString &caption, const QString &connessione, QWidget *parent)
    : QDialog(parent), m_logica(connectionOrMain(connessione), dispo)
{
    setObjectName(u"frmResi"_s);
    // An empty caption falls back to the logic's default title. The least size set next is in
    // pixels at 15 twips each: 8685 / 15 = 579 and 6390 / 15 = 426.
    setWindowTitle(caption.isEmpty() ? GrigliaResi::didascaliaPredefinita() : caption);
    // 8685 x 6390 twips at the least.
    setMinimumSize(579, 426);
    auto *v = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        cmdMenuBar[i] = makeButton(u"cmdMenuBar_%1"_s.arg(i), QString(), this);
        cmdMenuBar[i]->hide();
        connect(cmdMenuBar[i], &QPushButton::clicked, this, &QDialog::accept);
        barra->addWidget(cmdMenuBar[i]);
    }
    v->addLayout(barra);
    DataGrid1 = new QTableWidget(0, 2, this);
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setHorizontalHeaderLabels({u"PEZZA"_s, u"METRI"_s});
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(DataGrid1, 1);
    cmdDEL = makeButton(u"cmdDEL"_s, u"Elimina"_s, this);
    v->addWidget(cmdDEL, 0, Qt::AlignLeft);
    connect(cmdDEL, &QPushButton::clicked, this, &FrmResi::cmdDel_Click);
    aggiorna();
}

// Reads the returns again and rebuilds the grid from nothing. The rows come from the logic's list
// even after a failed read, so grid and logic keep the same row numbers.
bool FrmResi::aggiorna()
{
    const bool ok = m_logica.carica();
    // Going through zero rows discards the old cells before the new ones are made.
    DataGrid1->setRowCount(0);
    const QList<GrigliaResi::Reso> &resi = m_logica.resi();
    DataGrid1->setRowCount(int(resi.size()));
    for (int i = 0; i < resi.size(); ++i) {
        DataGrid1->setItem(i, 0, tools2Cella(NullInTesto(resi[i].pezza)));
        DataGrid1->setItem(i, 1, tools2Cella(tools2Metri(resi[i].metri), Qt::AlignRight | Qt::AlignVCenter));
    }
    // A current row is set so that "Elimina" has a target at once; after a deletion the highlight
    // therefore goes back to the first row.
    if (!resi.isEmpty())
        DataGrid1->setCurrentCell(0, 0);
    return ok;
}

void FrmResi::cmdDel_Click()
{
    if (DataGrid1->rowCount() == 0)
        return;
    // Qt gives -1 when no cell is current; that becomes row 0, which exists because an empty grid
    // has already returned.
    const int riga = std::max(0, DataGrid1->currentRow());
    m_logica.elimina(riga);
    // The grid is read again whether or not the deletion went through, so it shows what is really
    // stored.
    aggiorna();
}

// ---- FrmPzVer -------------------------------------------------------------------

FrmPzVer::FrmPzVer(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmPzVer"_s);
    setWindowTitle(u"Report pezze di verifica taratura"_s);
    auto *v = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setFont(tools2FontFisso());
    List1->setMinimumSize(520, 420);
    // The rows are read once, as the form is built; to see later changes the form must be opened
    // again.
    List1->addItems(righePezzeVerifica());
    v->addWidget(List1, 1);
    Command1 = makeButton(u"Command1"_s, u"Chiud"_s, this);
    v->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// ---- FrmGestPzOri ---------------------------------------------------------------

FrmGestPzOri::FrmGestPzOri(const QString &dispo, const QString &cliente, const QString &connessione,
                           QWidget *parent)
    : QDialog(parent), m_logica(connectionOrMain(connessione), dispo, cliente)
{
    setObjectName(u"FrmGestPzOri"_s);
    setWindowTitle(u"Pezze origine"_s);
    // The export folder is fixed when the form is built and used later by esporta_Click.
    cartella = esportazione::cartellaExport();
    auto *v = new QVBoxLayout(this);
    auto *testa = new QHBoxLayout;
    lblDispo = new QLabel(trimBlanks(dispo), this);
    lblDispo->setObjectName(u"lblDispo"_s);
    lblcli = new QLabel(trimBlanks(cliente), this);
    lblcli->setObjectName(u"lblcli"_s);
    testa->addWidget(lblDispo);
    testa->addStretch(1);
    testa->addWidget(lblcli);
    v->addLayout(testa);
    grid = new QTableWidget(0, 3, this);
    grid->setObjectName(u"grid"_s);
    grid->setHorizontalHeaderLabels({u"ID"_s, u"PEZZA"_s, u"METRI"_s});
    // The identifier stays in the grid but out of sight, which is why aggiorna_Click makes column
    // 1 of the first row current and not column 0.
    grid->setColumnHidden(0, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setMinimumSize(360, 320);
    v->addWidget(grid, 1);

    frmINS = new QGroupBox(this);
    frmINS->setObjectName(u"frmINS"_s);
    auto *g = new QGridLayout(frmINS);
    g->addWidget(new QLabel(u"Numero"_s, frmINS), 0, 0);
    txtCampo2 = new QLineEdit(frmINS);
    txtCampo2->setObjectName(u"txtCampo_2"_s);
    txtCampo2->setReadOnly(true);
    g->addWidget(txtCampo2, 0, 1);
    g->addWidget(new QLabel(u"metri"_s, frmINS), 1, 0);
    txtCampo3 = new QLineEdit(frmINS);
    txtCampo3->setObjectName(u"txtCampo_3"_s);
    txtCampo3->setAlignment(Qt::AlignRight);
    // Needed to catch Enter in this box, which is what stores a new piece; there is no button for
    // it.
    txtCampo3->installEventFilter(this);
    g->addWidget(txtCampo3, 1, 1);
    v->addWidget(frmINS);

    auto *bottoni = new QHBoxLayout;
    cmdNuovo = makeButton(u"cmdNuovo"_s, u"nuovo"_s, this);
    esporta = makeButton(u"esporta"_s, u"esporta"_s, this);
    elimina = makeButton(u"elimina"_s, u"elimina"_s, this);
    cmdEsci = makeButton(u"cmdEsci"_s, u"esci"_s, this);
    aggiorna = makeButton(u"aggiorna"_s, u"aggiorna"_s, this);
    // The button is not shown; its slot is the form's general refresh and is called directly from
    // the other methods.
    aggiorna->hide();
    for (QPushButton *b : {cmdNuovo, esporta, elimina, cmdEsci, aggiorna})
        bottoni->addWidget(b);
    v->addLayout(bottoni);
    connect(cmdNuovo, &QPushButton::clicked, this, &FrmGestPzOri::cmdNuovo_Click);
    connect(esporta, &QPushButton::clicked, this, &FrmGestPzOri::esporta_Click);
    connect(elimina, &QPushButton::clicked, this, &FrmGestPzOri::elimina_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::accept);
    connect(aggiorna, &QPushButton::clicked, this, &FrmGestPzOri::aggiorna_Click);
    // Esc while a new origin piece is being entered drops the entry, not the
    // form; over metres typed it does nothing (nor does the window's close
    // button): Enter writes them, "esci" drops them.
    auto *guardia = new GuardiaUscita(this, [this] {
        if (frmINS->isVisible())
            aggiorna_Click();
        else
            reject();
    });
    // Tells the guard when there is something to lose: only while the entry frame is open and
    // metres have been typed. With an empty box, leaving is allowed and the function above decides
    // between dropping the entry and closing.
    guardia->setModifiche([this] { return frmINS->isVisible() && !txtCampo3->text().isEmpty(); });
    aggiorna_Click();
}

void FrmGestPzOri::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The constructor has already filled the grid; reading again at showing picks up anything
    // stored in between.
    aggiorna_Click();
}

// Brings the form back to its resting state: rows read again, entry frame hidden and emptied,
// focus on "nuovo". It ends an entry as well as a deletion, so anything typed and not yet saved is
// dropped here.
void FrmGestPzOri::aggiorna_Click()
{
    QString errore;
    if (!m_logica.aggiorna(&errore))
        erroreDb(u"Lettura delle pezze origine non riuscita."_s, errore);
    const QList<PezzeOrigine::Riga> &righe = m_logica.righe();
    // Rows that remain keep their cells until setItem replaces them; the table deletes the item
    // replaced.
    grid->setRowCount(int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
        grid->setItem(i, 0, tools2Cella(NullInTesto(righe[i].id)));
        grid->setItem(i, 1, tools2Cella(NullInTesto(righe[i].pezza)));
        grid->setItem(i, 2, tools2Cella(tools2Metri(righe[i].metri), Qt::AlignRight | Qt::AlignVCenter));
    }
    if (!righe.isEmpty())
        grid->setCurrentCell(0, 1);
    frmINS->hide();
    txtCampo2->clear();
    txtCampo3->clear();
    cmdNuovo->setFocus();
}

// Opens the entry frame with a proposed number. If the numbering cannot be read the frame stays as
// it was, so no piece is entered without a number.
void FrmGestPzOri::cmdNuovo_Click()
{
    const std::optional<QString> numero = m_logica.numeroProposto();
    if (!numero) {
        msgBox(u"Impossibile leggere la numerazione delle pezze origine"_s, Buttons::Ok, Icon::Warning);
        return;
    }
    // Shown for information: the box is read-only, and saving passes the logic only the metres.
    txtCampo2->setText(*numero);
    txtCampo3->clear();
    frmINS->show();
    txtCampo3->setFocus();
}

void FrmGestPzOri::salvaNuova()
{
    // After a successful save the refresh hides the frame, so a second Enter finds it hidden and
    // does not store the piece twice. isHidden looks at the frame alone and does not depend on
    // whether the form itself is on screen.
    if (frmINS->isHidden())
        return;
    // A refusal keeps the frame and what was typed.
    if (m_logica.nuova(txtCampo3->text()))
        aggiorna_Click();
}

void FrmGestPzOri::elimina_Click()
{
    const int riga = grid->currentRow();
    // Qt reports -1 when no row is current; nothing may then reach the logic, which takes the row
    // by number.
    if (grid->rowCount() == 0 || riga < 0)
        return;
    m_logica.elimina(riga);
    aggiorna_Click();
}

void FrmGestPzOri::esporta_Click()
{
    m_logica.esporta(cartella);
}

bool FrmGestPzOri::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtCampo3 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Return is the main key, Enter the one on the numeric pad; both save.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            salvaNuova();
            // The key is consumed, otherwise QDialog would take it too and press its default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Registration ---------------------------------------------------------------

void registerTools2()
{
    // Each entry is a function that builds a new form from one text argument. Forms with several
    // values read them from it by name with leggiArgomento, so the names used here are a contract
    // with the code that opens them.
    FormRegistry &r = FormRegistry::instance();
    // The answer goes back in "ritorno" as c1, c2, c3; the norm's comments come the same way.
    r.registerForm(u"frmCommAut"_s, [](const QString &arg) -> QWidget * {
        return new FrmCommAut({leggiArgomento(arg, u"c1"_s), leggiArgomento(arg, u"c2"_s),
                               leggiArgomento(arg, u"c3"_s)},
                              nullptr);
    });
    r.registerForm(u"FrmRitocchi"_s, [](const QString &) -> QWidget * {
        auto *f = new FrmRitocchi;
        // The search is modal and runs inside the registration's function, so the form is handed
        // back only after the user has chosen or given up; with no choice it opens empty.
        f->cmdRicerca_Click(); // the work order is chosen as the form loads
        return f;
    });
    // By name the list's id comes as the argument; a list without pieces
    // shows an empty list (the packing-list form's own step does not open it).
    r.registerForm(u"frmGestCasse"_s, [](const QString &id) -> QWidget * {
        auto *f = new FrmGestCasse;
        // The id must be in the label before CaricaL, which reads it there. With no argument
        // nothing is loaded and the form opens with an empty list.
        f->lblpack->setText(trimBlanks(id));
        if (!f->lblpack->text().isEmpty())
            f->CaricaL();
        return f;
    });
    r.registerForm(u"frmResi"_s, [](const QString &arg) -> QWidget * {
        // The connection is left to its default here, as it is for the origin pieces; the
        // constructor resolves it through connectionOrMain.
        return new FrmResi(leggiArgomento(arg, u"dispo"_s), leggiArgomento(arg, u"titolo"_s));
    });
    r.registerForm(u"frmPzVer"_s, [](const QString &) -> QWidget * { return new FrmPzVer; });
    r.registerForm(u"FrmGestPzOri"_s, [](const QString &arg) -> QWidget * {
        return new FrmGestPzOri(leggiArgomento(arg, u"dispo"_s), leggiArgomento(arg, u"cliente"_s));
    });
    // Hands over the function that opens the crate dialog, so that the packing-list side can call
    // the step without knowing this form.
    impostaAssegnaCasse(&FrmGestCasse::assegnaCasseDopoLista);
}

} // namespace tz
