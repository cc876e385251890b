/*
 * Shows the test register as one dialog: a grid of entries, the fields and notes of the current
 * one, its test sheets with their outcomes, and its attachments. elenca fills m_voci and the grid
 * in the same order, so m_corrente is an index into both, and mostraCorrente spreads the current
 * entry over the widgets. Edits only raise m_modificata and m_noteModificata; cmdOK_Click hands
 * them to m_logica, and the actions that leave or reload the entry call it first when something is
 * pending. Names, access level, user and attachment folder come from the host. Two smaller dialogs
 * choose the fields of a copy and the sheets to print.
 */
#include "frmregistroprove.h"

#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "platform/regional.h"
#include "platform/report/rtf.h"
#include "platform/shell.h"
#include "platform/ui/colonnefisse.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/regoleform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

const QString kFrmRegTitolo = u"Registro Prove"_s;

QPushButton *frmRegBottone(const QString &nome, const QString &testo, const QString &suggerimento = {})
{
    auto *b = new QPushButton(testo);
    b->setObjectName(nome);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then click one of them.
    b->setAutoDefault(false);
    if (!suggerimento.isEmpty())
        b->setToolTip(suggerimento);
    return b;
}

QLineEdit *frmRegCasella(const QString &nome, bool solaLettura = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(solaLettura);
    return e;
}

QTableWidget *frmRegGriglia(const QString &nome)
{
    auto *g = new QTableWidget;
    g->setObjectName(nome);
    // The cells are display only. Clicks work on whole rows, because the row number is the index
    // into the list behind the grid.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// `larghezze`: the widths in twips of the first columns, which keep them
// (or wider, to read them whole); the others fit their contents.
void frmRegRiempiGriglia(QTableWidget *g, const QStringList &intestazioni, const QList<QStringList> &righe,
                         std::initializer_list<int> larghezze)
{
    // Clearing and refilling would emit currentCellChanged, and the outcome grid would then call
    // mostraEsito with the grid half built.
    const QSignalBlocker blocco(g);
    g->clear();
    g->setColumnCount(int(intestazioni.size()));
    g->setHorizontalHeaderLabels(intestazioni);
    g->setRowCount(int(righe.size()));
    for (int r = 0; r < righe.size(); ++r)
        for (int c = 0; c < righe[r].size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(righe[r][c]));
    g->resizeColumnsToContents();
    // The laid-out width, or wider where the heading or a value needs it
    // to be read whole.
    int c = 0;
    // A twip is 1/1440 inch. At 96 dpi a width of 1300 becomes 1300 * 96 / 1440 = 86.67, so 87
    // pixels, and 800 becomes 53.
    for (const int twip : larghezze)
        larghezzaAlmeno(g, c++, qRound(twip * g->logicalDpiX() / 1440.0));
}

} // namespace

// ---- Duplicate dialog -----------------------------------------------------

FrmRegistroProveDuplica::FrmRegistroProveDuplica(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmRegistroProveDuplica"_s);
    setWindowTitle(u"Duplicazione Scheda"_s);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"Selezionare i campi da duplicare (almeno uno non deve essere duplicato)"_s));
    auto *g = new QGridLayout;
    // The index i is the field number shared by the tick, the text box, etichettaCampo and the
    // arrays of SceltaDuplica, so the three loops of this class must keep the same order.
    for (int i = 0; i < NumCampi; ++i) {
        m_chk[i] = new QCheckBox(etichettaCampo(i));
        m_chk[i]->setObjectName(u"chkCampo_"_s + QString::number(i));
        m_txt[i] = frmRegCasella(u"txtNew_"_s + QString::number(i));
        m_txt[i]->setMinimumWidth(320);
        // Typing a new value means the copy does not keep the old one.
        connect(m_txt[i], &QLineEdit::textEdited, this, [this, i] { m_chk[i]->setChecked(false); });
        g->addWidget(m_chk[i], i, 0);
        g->addWidget(m_txt[i], i, 1);
    }
    v->addLayout(g);
    auto *b = new QHBoxLayout;
    auto *reg = frmRegBottone(u"cmdRegistra"_s, u"Registra Inserimento"_s);
    auto *ann = frmRegBottone(u"cmdAnnulla"_s, u"Annulla"_s);
    connect(reg, &QPushButton::clicked, this, &FrmRegistroProveDuplica::cmdRegistra_Click);
    connect(ann, &QPushButton::clicked, this, &QDialog::reject);
    b->addStretch(1);
    b->addWidget(reg);
    b->addWidget(ann);
    v->addLayout(b);
    // "Annulla" drops a copy being prepared; Esc and the window's close
    // button never do: over a value or a tick changed they do nothing.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    for (int i = 0; i < NumCampi; ++i)
        guardia->segui({m_chk[i], m_txt[i]});
}

// Loads the source entry's values with each field marked as kept. Call it before the dialog is
// run: the guard's saved state is set at the end, so that the prefilled values do not count as
// changes.
void FrmRegistroProveDuplica::riempi(const std::array<QString, NumCampi> &valori)
{
    for (int i = 0; i < NumCampi; ++i) {
        // setText does not emit textEdited, so filling a box does not clear its tick as typing
        // would.
        m_txt[i]->setText(valori[i]);
        m_chk[i]->setText(etichettaCampo(i));
        m_chk[i]->setChecked(true);
    }
    GuardiaUscita::di(this)->segnaSalvato();
}

// Reports text and tick of each field as they stand. The caller reads it after the dialog was
// accepted, while the dialog object still exists.
SceltaDuplica FrmRegistroProveDuplica::scelta() const
{
    SceltaDuplica s;
    for (int i = 0; i < NumCampi; ++i) {
        s.testi[i] = m_txt[i]->text();
        s.tenuti[i] = m_chk[i]->isChecked();
    }
    return s;
}

// Accepts at the first field without a tick. With all of them ticked the copy would equal its
// source, so the message appears and the dialog stays open with its values.
void FrmRegistroProveDuplica::cmdRegistra_Click()
{
    for (QCheckBox *c : m_chk)
        if (!c->isChecked()) {
            accept();
            return;
        }
    msgBox(u"Attenzione va bene duplicare la scheda, ma almeno un campo deve essere diverso (togliere almeno un flag)"_s,
           Buttons::Ok, Icon::Information, u"Non duplicate tutti i campi"_s);
}

// ---- Print selection ------------------------------------------------------

FrmRegistroProveStampa::FrmRegistroProveStampa(RegistroProve &registro, const StampaRegistro &contesto,
                                               rpt::OutputSink &uscita, QWidget *parent)
    : QDialog(parent), m_registro(registro), m_contesto(contesto), m_uscita(uscita)
{
    // The list starts empty: the caller adds the sheet names through List1() before running the
    // dialog.
    setObjectName(u"frmRegistroProveStampa"_s);
    setWindowTitle(u"Selezione prove da stampare"_s);
    auto *v = new QVBoxLayout(this);
    m_lista = new QListWidget;
    m_lista->setObjectName(u"List1"_s);
    m_lista->setToolTip(u"Selezionare le prove da stampare"_s);
    m_lista->setSelectionMode(QAbstractItemView::MultiSelection);
    v->addWidget(m_lista, 1);
    auto *b = new QHBoxLayout;
    auto *stampa = frmRegBottone(u"cmdStampa_0"_s, u"STAMPA"_s);
    auto *anteprima = frmRegBottone(u"cmdStampa_1"_s, u"Anteprima"_s);
    auto *ann = frmRegBottone(u"cmdAnnulla"_s, u"Annulla"_s);
    // The index tells the two buttons apart for stampaSelezione: 0 comes from "STAMPA", 1 from
    // "Anteprima".
    connect(stampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(0); });
    connect(anteprima, &QPushButton::clicked, this, [this] { cmdStampa_Click(1); });
    connect(ann, &QPushButton::clicked, this, &QDialog::reject);
    b->addWidget(stampa);
    b->addWidget(anteprima);
    b->addStretch(1);
    b->addWidget(ann);
    v->addLayout(b);
    resize(460, 420);
}

// Collects the names in list order, not in the order they were clicked. An empty selection is
// passed on as well; the result of stampaSelezione alone decides whether the dialog closes.
void FrmRegistroProveStampa::cmdStampa_Click(int indice)
{
    QStringList scelti;
    for (int i = 0; i < m_lista->count(); ++i)
        if (m_lista->item(i)->isSelected())
            scelti << m_lista->item(i)->text();
    // A refused template leaves the selection open to choose again.
    if (stampaSelezione(m_registro, m_uscita, m_registro.connessione(), m_contesto, scelti, indice))
        accept();
}

// ---- The register ----------------------------------------------------------

FrmRegistroProve::FrmRegistroProve(QWidget *parent)
    : QDialog(parent), m_logica(mainConnection()), m_ricerca(&frmZTricerca::Apri)
{
    setObjectName(u"frmRegistroProve"_s);
    setWindowTitle(kFrmRegTitolo);
    // Until impostaOspite is called the form uses its own empty host, so m_ospite can be followed
    // without a null test. It has to be set before elenca below, which reaches the host through
    // the look-ups and allegati.
    m_ospite = &m_ospiteVuoto;
    auto *v = new QVBoxLayout(this);

    // Number, paper clip and access level.
    auto *alto = new QHBoxLayout;
    alto->addWidget(new QLabel(u"Numero Prova"_s));
    m_id = frmRegCasella(u"txtID"_s, true);
    m_id->setMaximumWidth(120);
    alto->addWidget(m_id);
    m_graffetta = new QToolButton;
    m_graffetta->setObjectName(u"imgGraffetta"_s);
    m_graffetta->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    m_graffetta->setToolTip(u"Allegati"_s);
    m_graffetta->hide();
    connect(m_graffetta, &QToolButton::clicked, this, &FrmRegistroProve::imgGraffetta_Click);
    alto->addWidget(m_graffetta);
    alto->addStretch(1);
    auto *accesso = new QGroupBox(u"Controllo Accesso"_s);
    auto *al = new QGridLayout(accesso);
    m_livello = frmRegCasella(u"txtLivello"_s, true);
    m_livello->setText(u"-"_s);
    m_livello->setMaximumWidth(50);
    al->addWidget(m_livello, 0, 0, 2, 1);
    const char16_t *livelli[] = {u"0) Non puo fare nulla, nemmeno aprire", u"1) Solo visualizzazione",
                                 u"2) Solo inserimento e modifica", u"3) Controllo completo"};
    for (int i = 3; i >= 0; --i) {
        m_opt[i] = new QRadioButton(QString::fromUtf16(livelli[i]));
        m_opt[i]->setObjectName(u"optLivelloAccesso_"_s + QString::number(i));
        // They show the level; the host sets it.
        m_opt[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_opt[i]->setFocusPolicy(Qt::NoFocus);
        // Places the levels from the highest down in two columns beside the level box: 3 gives pos
        // 0 (row 0, column 1), 2 gives row 0, column 2, 1 gives row 1, column 1, and 0 gives row
        // 1, column 2.
        const int pos = 3 - i;
        al->addWidget(m_opt[i], pos / 2, 1 + pos % 2);
    }
    // Connected after the "-" was written, because livelloCambiato touches m_frame and
    // m_esitiGriglia, which are created further down.
    connect(m_livello, &QLineEdit::textChanged, this, &FrmRegistroProve::livelloCambiato);
    alto->addWidget(accesso);
    v->addLayout(alto);

    // The entry fields.
    m_frame = new QGroupBox;
    m_frame->setObjectName(u"Frame1"_s);
    auto *fg = new QGridLayout(m_frame);
    for (int i = 0; i < NumCampi; ++i) {
        m_nomi[i] = new QLabel(etichettaCampo(i));
        m_nomi[i]->setObjectName(u"txtNomeCampo_"_s + QString::number(i));
        m_campi[i] = frmRegCasella(u"txtFields_"_s + QString::number(i));
        // textEdited fires for typing only. With textChanged, loading an entry through setText
        // would mark it as modified.
        connect(m_campi[i], &QLineEdit::textEdited, this, [this] { m_modificata = true; });
    }
    m_desCli = new QLabel;
    m_desCli->setObjectName(u"DesCli"_s);
    m_desFor = new QLabel;
    m_desFor->setObjectName(u"DesFor"_s);
    auto *ricCli = frmRegBottone(u"RicCli"_s, u"?"_s);
    auto *ricFor = frmRegBottone(u"RicFor"_s, u"?"_s);
    connect(ricCli, &QPushButton::clicked, this, &FrmRegistroProve::RicCli_Click);
    connect(ricFor, &QPushButton::clicked, this, &FrmRegistroProve::RicFor_Click);
    // Here textChanged is the right signal: the name must follow the code when it is typed, loaded
    // with an entry, set by the search or refreshed after a refused save.
    connect(m_campi[CodCli], &QLineEdit::textChanged, this, [this](const QString &t) {
        m_desCli->setText(m_ospite->TrovaCOD(regional::leadingNumber(t), u"C"_s));
    });
    connect(m_campi[CodFor], &QLineEdit::textChanged, this, [this](const QString &t) {
        m_desFor->setText(m_ospite->TrovaCOD(regional::leadingNumber(t), u"F"_s));
    });
    // Left: customer, date, article, design, variant; right: description,
    // supplier and the two article codes.
    const int sinistra[] = {CodCli, Data, Art, Dis, Var};
    // A field appears on the form only if its index is in one of these two arrays. The loop bounds
    // 5 and 4 are their lengths, written by hand, and must change with them.
    const int destra[] = {Descrizione, CodFor, CodArtCli, CodArtFor};
    for (int r = 0; r < 5; ++r) {
        const int i = sinistra[r];
        fg->addWidget(m_nomi[i], r, 0);
        fg->addWidget(m_campi[i], r, 1);
    }
    fg->addWidget(ricCli, 0, 2);
    fg->addWidget(m_desCli, 0, 3);
    for (int r = 0; r < 4; ++r) {
        const int i = destra[r];
        fg->addWidget(m_nomi[i], r, 4);
        fg->addWidget(m_campi[i], r, 5);
    }
    fg->addWidget(ricFor, 1, 6);
    fg->addWidget(m_desFor, 1, 7);
    ricCli->setFixedWidth(32);
    ricFor->setFixedWidth(32);
    for (QLineEdit *e : m_campi)
        e->setMinimumWidth(150);
    m_campi[Descrizione]->setMinimumWidth(300);
    m_desCli->setMinimumWidth(150);
    m_desFor->setMinimumWidth(150);
    fg->setColumnStretch(1, 1);
    fg->setColumnStretch(3, 1);
    fg->setColumnStretch(5, 2);
    fg->setColumnStretch(7, 1);
    v->addWidget(m_frame);

    m_tab = new QTabWidget;
    m_tab->setObjectName(u"SSTab1"_s);
    // Tab 0: the entries.
    auto *t0 = new QWidget;
    auto *t0l = new QVBoxLayout(t0);
    m_griglia = frmRegGriglia(u"DataGrid1"_s);
    // Bound to the click and not to the selection, so the selectRow calls in mostraCorrente and
    // vaiA do not start another move.
    connect(m_griglia, &QTableWidget::cellClicked, this, [this](int r, int) { vaiA(r); });
    t0l->addWidget(m_griglia, 1);
    auto *mv = new QHBoxLayout;
    auto *su = frmRegBottone(u"cmdMove_0"_s, u"indietro"_s, u"Sali"_s);
    auto *giu = frmRegBottone(u"cmdMove_1"_s, u"avanti"_s, u"Scendi"_s);
    auto *tutti = frmRegBottone(u"cmdAggiorna"_s, u"Vis.Tutti"_s);
    connect(su, &QPushButton::clicked, this, [this] { cmdMove_Click(0); });
    connect(giu, &QPushButton::clicked, this, [this] { cmdMove_Click(1); });
    connect(tutti, &QPushButton::clicked, this, &FrmRegistroProve::cmdAggiorna_Click);
    mv->addWidget(su);
    mv->addWidget(giu);
    mv->addStretch(1);
    mv->addWidget(tutti);
    t0l->addLayout(mv);
    m_tab->addTab(t0, u"Elenco Prove"_s);
    // Tab 1: the sheets and their outcomes.
    auto *t1 = new QWidget;
    auto *t1l = new QVBoxLayout(t1);
    m_esitiGriglia = frmRegGriglia(u"DataGrid2"_s);
    connect(m_esitiGriglia, &QTableWidget::cellDoubleClicked, this, [this] { cmdCambiaEsito_Click(); });
    // The outcome fields follow the outcome grid's current row.
    connect(m_esitiGriglia, &QTableWidget::currentCellChanged, this, [this](int r) { mostraEsito(r); });
    t1l->addWidget(m_esitiGriglia, 1);
    auto *hint = new QLabel(u"Per cambiare lo stato di un test fare doppio click sulla relativa riga.   "
                            "Per aggiungere un test occorre lanciare la relativa stampa."_s);
    hint->setWordWrap(true);
    t1l->addWidget(hint);
    m_tab->addTab(t1, u"Test effettuati "_s);
    // Tab 2: notes, print type and the current outcome.
    auto *t2 = new QWidget;
    auto *t2l = new QHBoxLayout(t2);
    auto *notel = new QVBoxLayout;
    notel->addWidget(new QLabel(u"Note"_s));
    m_note = new QTextEdit;
    m_note->setObjectName(u"txtValutazione"_s);
    connect(m_note, &QTextEdit::textChanged, this, [this] {
        // QTextEdit has no signal for typing alone, and loading the notes emits textChanged too.
        // m_caricando keeps a load from counting as an edit, which would rewrite the stored RTF at
        // the next save.
        if (!m_caricando)
            m_modificata = m_noteModificata = true;
    });
    notel->addWidget(m_note, 1);
    t2l->addLayout(notel, 1);
    auto *tipoBox = new QGroupBox;
    auto *tl = new QVBoxLayout(tipoBox);
    auto *tlab = new QLabel(u"Selezione del Tipo di Stampa"_s);
    tl->addWidget(tlab);
    m_tipo = new QComboBox;
    m_tipo->setObjectName(u"TipoStampa"_s);
    m_tipo->setEditable(true);
    m_tipo->setToolTip(u"Elenco delle stampe disponibili (Modelli salvati in "_s + cartellaModelli() + u")"_s);
    m_tipo->setMinimumContentsLength(24);
    // This entry stays at index 0 and needs no template file; mostraModelli replaces only what
    // follows it.
    m_tipo->addItem(kAllegatoCampioni);
    // The row of a print type is made once the type is chosen or typed
    // whole, never for each letter typed.
    connect(m_tipo, &QComboBox::activated, this, &FrmRegistroProve::datAggEsiti_Click);
    connect(m_tipo->lineEdit(), &QLineEdit::editingFinished, this, &FrmRegistroProve::datAggEsiti_Click);
    tl->addWidget(m_tipo);
    auto *word = frmRegBottone(u"cmdWord"_s, u"Modello"_s,
                               u"Apre il modello del tipo di stampa scelto: salvarlo con un altro nome in formato RTF "
                               "per ottenere un nuovo modello"_s);
    connect(word, &QPushButton::clicked, this, &FrmRegistroProve::cmdWord_Click);
    tl->addWidget(word);
    tl->addWidget(new QLabel(u"Esito Prova"_s));
    // Filled by mostraEsito with, in order, the sheet's id, its entry's id, its name and its
    // outcome.
    for (int i = 0; i < 4; ++i) {
        m_campiEsito[i] = frmRegCasella(u"txtFieldsEsiti_"_s + QString::number(i), true);
        tl->addWidget(m_campiEsito[i]);
    }
    auto *cambia = frmRegBottone(u"cmdCambiaEsito"_s, u"Cambia Esito"_s);
    connect(cambia, &QPushButton::clicked, this, &FrmRegistroProve::cmdCambiaEsito_Click);
    tl->addWidget(cambia);
    auto *aux = new QHBoxLayout;
    auto *aggEl = frmRegBottone(u"cmdAggiornaElencoEsiti"_s, u"cmdAggiornaElencoEsiti"_s);
    auto *aggEs = frmRegBottone(u"datAggEsiti"_s, u"datAggEsiti"_s);
    connect(aggEl, &QPushButton::clicked, this, &FrmRegistroProve::cmdAggiornaElencoEsiti_Click);
    connect(aggEs, &QPushButton::clicked, this, &FrmRegistroProve::datAggEsiti_Click);
    aux->addWidget(aggEl);
    aux->addWidget(aggEs);
    tl->addLayout(aux);
    tl->addWidget(new QLabel(u"\\QAXARK\\PR\\"_s));
    tl->addStretch(1);
    t2l->addWidget(tipoBox);
    m_tab->addTab(t2, u"Note"_s);
    // Tab 3: attachments.
    auto *t3 = new QWidget;
    auto *t3l = new QVBoxLayout(t3);
    m_allegati = new QListWidget;
    m_allegati->setObjectName(u"flb"_s);
    m_allegati->setViewMode(QListView::IconMode);
    m_allegati->setIconSize(QSize(103, 77));
    m_allegati->setResizeMode(QListView::Adjust);
    m_allegati->setWordWrap(true);
    // The list's row is used as an index into m_fileAllegati, so the list must not be sorted or
    // filtered on its own.
    connect(m_allegati, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *it) { flb_DblClick(m_allegati->row(it)); });
    t3l->addWidget(m_allegati, 1);
    auto *al3 = new QHBoxLayout;
    auto *refresh = frmRegBottone(u"cmdRefresh"_s, u"Refresh"_s);
    connect(refresh, &QPushButton::clicked, this, &FrmRegistroProve::cmdRefresh_Click);
    m_progresso = new QProgressBar;
    m_progresso->setObjectName(u"ProgressBar1"_s);
    m_progresso->hide();
    m_info = new QLabel(u"Items in List"_s);
    m_info->setObjectName(u"lblInfo"_s);
    m_preview = new QLabel(u"Doppio click sull'immagine per aprire il documento"_s);
    m_preview->setObjectName(u"lblPreview"_s);
    al3->addWidget(refresh);
    al3->addWidget(m_progresso);
    al3->addWidget(m_info);
    al3->addStretch(1);
    al3->addWidget(m_preview);
    t3l->addLayout(al3);
    m_tab->addTab(t3, u"Allegati"_s);
    // Connected once the tabs are in. Adding the first tab already changes the current index, and
    // aggiornaBottoniTab would then use the m_insert buttons before they are created.
    connect(m_tab, &QTabWidget::currentChanged, this, &FrmRegistroProve::aggiornaBottoniTab);
    v->addWidget(m_tab, 1);

    auto *barra = new QHBoxLayout;
    auto *ricerca = frmRegBottone(u"cmdRicerca"_s, u"Ricerca"_s, u"Ricerca Codice Articolo"_s);
    m_insert[0] = frmRegBottone(u"cmdInsert_0"_s, u"Aggiungi"_s, u"Inserisce nuova scheda"_s);
    m_insert[1] = frmRegBottone(u"cmdInsert_1"_s, u"Duplica"_s, u"Inserisce nuova scheda"_s);
    auto *stampa = frmRegBottone(u"cmdStampaElenco"_s, u"Stampa"_s,
                                 u"Stampa questa prova in base al tipo di stampa selezionata"_s);
    auto *elimina = frmRegBottone(u"cmdElimina"_s, u"Elimina"_s);
    auto *esci = frmRegBottone(u"cmdExit"_s, u"Uscita"_s);
    auto *ok = frmRegBottone(u"cmdOK"_s, u"Conferma"_s, u"Ok, Registra"_s);
    connect(ricerca, &QPushButton::clicked, this, &FrmRegistroProve::cmdRicerca_Click);
    connect(m_insert[0], &QPushButton::clicked, this, [this] { cmdInsert_Click(0); });
    connect(m_insert[1], &QPushButton::clicked, this, [this] { cmdInsert_Click(1); });
    connect(stampa, &QPushButton::clicked, this, &FrmRegistroProve::cmdStampaElenco_Click);
    connect(elimina, &QPushButton::clicked, this, &FrmRegistroProve::cmdElimina_Click);
    connect(esci, &QPushButton::clicked, this, &FrmRegistroProve::reject);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    for (QPushButton *b : {ricerca, m_insert[0], m_insert[1], stampa, elimina})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(ok);
    barra->addWidget(esci);
    v->addLayout(barra);
    resize(1180, 820);

    // The runner can be replaced from outside, so that a host can answer the dialogs itself
    // without a user. The default just executes them.
    mostraDialogo = [](QDialog &d) { return d.exec(); };
    // Load: every entry (the newest current), then the templates.
    elenca();
    mostraModelli();
}

FrmRegistroProve::~FrmRegistroProve()
{
    // Done in the destructor's body, while the members and child widgets still exist; they are
    // destroyed after it.
    staccaRegole(this);
}

// Takes the host, or goes back to the empty one on null. Only the pointer is kept, so the host
// must live as long as the form or be replaced before it goes.
void FrmRegistroProve::impostaOspite(const OspiteRegistroProve *ospite)
{
    m_ospite = ospite ? ospite : &m_ospiteVuoto;
    // The names beside the codes come from the host's look-up.
    m_desCli->setText(m_ospite->TrovaCOD(regional::leadingNumber(m_campi[CodCli]->text()), u"C"_s));
    m_desFor->setText(m_ospite->TrovaCOD(regional::leadingNumber(m_campi[CodFor]->text()), u"F"_s));
    m_livello->setText(m_ospite->livello());
    // The attachment folder belongs to the host too, so a list read with the former host is out of
    // date.
    allegati();
}

int FrmRegistroProve::livello() const
{
    return livelloNumerico(m_livello->text());
}

QString FrmRegistroProve::utente() const
{
    return m_ospite->utente().trimmed();
}

// An output set in m_uscita wins. Otherwise one Qt sink is created at the first use and shared by
// all forms until the program ends, so the returned reference stays valid.
rpt::OutputSink &FrmRegistroProve::uscita()
{
    static rpt::QtOutputSink qt;
    return m_uscita ? *m_uscita : qt;
}

int FrmRegistroProve::esegui(QDialog &d)
{
    return mostraDialogo ? mostraDialogo(d) : d.exec();
}

void FrmRegistroProve::livelloCambiato()
{
    const int l = livello();
    // The clamp keeps the index within the four buttons: a level of 7 would tick button 3, a
    // negative one button 0.
    m_opt[std::clamp(l, 0, 3)]->setChecked(true);
    if (l == 0) {
        // Called for its effect only, as the result is not used: at level 0 it is asked for level
        // 1, the least that allows viewing.
        RegistroProve::consentito(m_livello->text(), 1, utente());
        return;
    }
    // Level 1 may look but not edit; from 2 up both the fields and the outcome grid are enabled.
    m_frame->setEnabled(l > 1);
    m_esitiGriglia->setEnabled(l > 1);
}

// Gives 0 when there is no current entry. The callers treat 0 as "nothing to work on", so they
// need no separate test of m_corrente.
int64_t FrmRegistroProve::idCorrente() const
{
    return m_corrente >= 0 && m_corrente < m_voci.size() ? m_voci[m_corrente].id : 0;
}

VoceRegistro FrmRegistroProve::voceDaiCampi() const
{
    // Starts from the entry as read, so what has no box here, such as the id and the outcome, goes
    // back unchanged.
    VoceRegistro v = m_corrente >= 0 && m_corrente < m_voci.size() ? m_voci[m_corrente] : VoceRegistro();
    for (int i = 0; i < NumCampi; ++i)
        v.campi[i] = m_campi[i]->text();
    // The evaluation as stored unless it was edited here: written back from
    // the box it would come out as another RTF of the same text.
    if (m_noteModificata)
        v.valutazione = rpt::writeRtf(*m_note->document());
    return v;
}

// Reads all entries, or only the one with the id given, and makes the first row current. If the
// read fails, the old list, grid and current entry stay as they were. On success pending edits are
// dropped without a question, so callers save first.
bool FrmRegistroProve::elenca(std::optional<int64_t> solo)
{
    const std::optional<QList<VoceRegistro>> v = m_logica.elenco(solo);
    if (!v)
        return false;
    m_voci = *v;
    m_modificata = m_noteModificata = false;
    QList<QStringList> righe;
    for (const VoceRegistro &x : m_voci) {
        // The cells follow the order of the headings built below: id, the fields by number,
        // outcome. A column added to one must be added to the other.
        QStringList r{QString::number(x.id)};
        for (const QString &c : x.campi)
            r << c;
        r << x.esito;
        righe << r;
    }
    QStringList intestazioni{u"WKPR_ID"_s};
    for (int i = 0; i < NumCampi; ++i)
        intestazioni << colonnaCampo(i);
    intestazioni << u"WKPR_Esito"_s;
    frmRegRiempiGriglia(m_griglia, intestazioni, righe, {1300, 800, 2000});
    // -1 means an empty register; mostraCorrente then clears the fields instead of reading m_voci.
    m_corrente = m_voci.isEmpty() ? -1 : 0;
    mostraCorrente();
    return true;
}

// Copies the current entry into the widgets, or blanks them if there is none, and then refreshes
// all that depends on it. It does not ask about pending edits: by the time it runs they have been
// saved or given up.
void FrmRegistroProve::mostraCorrente()
{
    m_caricando = true;
    const VoceRegistro v = m_corrente >= 0 ? m_voci[m_corrente] : VoceRegistro();
    m_id->setText(m_corrente >= 0 ? QString::number(v.id) : QString());
    for (int i = 0; i < NumCampi; ++i)
        m_campi[i]->setText(v.campi[i]);
    rpt::readRtf(v.valutazione, *m_note->document());
    if (m_corrente >= 0)
        m_griglia->selectRow(m_corrente);
    m_caricando = false;
    // Cleared only after all boxes are filled, so the entry starts out as unmodified whatever
    // signals the loading raised.
    m_modificata = m_noteModificata = false;
    // A new current entry: its row of the print type, its sheets, its attachments.
    esitoTipoStampa();
    // Must follow esitoTipoStampa, so that the list read here can already include the row for the
    // print type.
    elencoEsiti();
    m_graffetta->hide();
    allegati();
}

// Moves to another row and returns whether the form now stands on it. Pending edits are saved
// first, and a refused save cancels the move.
bool FrmRegistroProve::vaiA(int riga)
{
    if (riga < 0 || riga >= m_voci.size())
        return false;
    // Clicking the current row is no move: reloading it here would throw away what has been typed.
    if (riga == m_corrente)
        return true;
    if (m_modificata && !cmdOK_Click()) {
        // The click has already selected the new row in the grid, so the selection goes back to
        // the entry whose edits are still in the boxes.
        m_griglia->selectRow(m_corrente);
        return false;
    }
    m_corrente = riga;
    mostraCorrente();
    return true;
}

void FrmRegistroProve::cmdAggiorna_Click()
{
    if (m_modificata && !cmdOK_Click())
        return;
    elenca();
}

void FrmRegistroProve::cmdMove_Click(int i)
{
    if (m_voci.isEmpty())
        return;
    // The clamp makes the ends stand still. With three entries, "indietro" on row 0 gives -1 and
    // then 0, "avanti" on row 2 gives 3 and then 2; vaiA sees the same row and does nothing.
    vaiA(std::clamp(m_corrente + (i == 0 ? -1 : 1), 0, int(m_voci.size()) - 1));
}

void FrmRegistroProve::cmdRicerca_Click()
{
    if (m_modificata && !cmdOK_Click())
        return;
    RichiestaRicerca r;
    r.pCaption = u"Trova Prova"_s;
    r.pSelect = u"WKPR_ID AS Numero, WKPR_Data AS Data, WKPR_Art AS Articolo, WKPR_Dis AS Disegno, "
                "WKPR_Var AS Variante, WKPR_Descrizione AS Descrizione FROM WKPR0000"_s;
    r.pWhere = u" 1=1 "_s;
    r.pOrder = u"WKPR_ID, WKPR_Art"_s;
    r.pCodDitta = 0;
    // This is the alias given to WKPR_ID in pSelect, so the two names must change together.
    r.pCampoRitorno = u"Numero"_s;
    r.campi = {{u"WKPR_Art"_s, u"Articolo"_s, u"String"_s},
               {u"WKPR_Dis"_s, u"Disegno"_s, u"String"_s},
               {u"WKPR_Descrizione"_s, u"Descrizione"_s, u"String"_s}};
    const QString scelto = m_ricerca ? m_ricerca(r).trimmed() : QString();
    const double n = regional::leadingNumber(scelto);
    // A positive number narrows the register to that single entry: 12 leaves only entry 12 in
    // m_voci. Any other result, such as an empty one, loads the full list again.
    if (n > 0)
        elenca(static_cast<int64_t>(n));
    else
        elenca();
}

// Stores the current entry and returns whether the caller may go on. With no current entry there
// is nothing to lose, so the answer is true. After a refusal the modified flags stay set, and the
// next attempt to leave tries the save again.
bool FrmRegistroProve::cmdOK_Click()
{
    if (idCorrente() <= 0)
        return true;
    const VoceRegistro v = voceDaiCampi();
    std::optional<VoceRegistro> ora;
    // The entry as it was read goes along with the new values, so salva can tell whether the
    // stored one has changed since.
    if (!m_logica.salva(v, m_voci[m_corrente], &ora)) {
        // Another workstation's change: the fields left as read show what
        // it stored, the typed ones keep the typing, and the next save
        // compares with the entry as stored now.
        if (ora) {
            // Runs before m_voci is overwritten, since it needs the old values to know what was
            // typed. If the article was read as RASO and left alone while the stored one became
            // TWILL, the box turns to TWILL; a box where POPELINE was typed keeps it.
            for (int i = 0; i < NumCampi; ++i)
                if (v.campi[i] == m_voci[m_corrente].campi[i])
                    m_campi[i]->setText(ora->campi[i]);
            m_voci[m_corrente] = *ora;
        }
        return false;
    }
    // The saved values become the basis for the next comparison. Without this a second save would
    // be checked against values that are no longer stored.
    m_voci[m_corrente] = v;
    m_modificata = m_noteModificata = false;
    return true;
}

// Adds an empty entry for 0 and copies the current one for 1, from access level 2 up. Pending
// edits are saved before either, because elenca reloads the list afterwards.
void FrmRegistroProve::cmdInsert_Click(int i)
{
    if (!RegistroProve::consentito(m_livello->text(), 2, utente()))
        return;
    if (m_modificata && !cmdOK_Click())
        return;
    if (i == 0) {
        if (!m_logica.aggiungi(QDate::currentDate()))
            return;
        elenca();
        // The reload has made the new entry the current one, so typing can start at its customer
        // code.
        m_campi[CodCli]->setFocus();
        return;
    }
    if (idCorrente() <= 0)
        return;
    FrmRegistroProveDuplica d(this);
    std::array<QString, NumCampi> valori;
    // Taken from the boxes, which at this point hold the saved state of the entry: anything
    // pending was stored above.
    for (int k = 0; k < NumCampi; ++k)
        valori[k] = m_campi[k]->text();
    d.riempi(valori);
    if (esegui(d) != QDialog::Accepted)
        return;
    // The choice is applied to the entry held in m_voci, and the list is read again only if the
    // copy was made.
    if (m_logica.duplica(m_voci[m_corrente], d.scelta()))
        elenca();
}

void FrmRegistroProve::cmdElimina_Click()
{
    if (!RegistroProve::consentito(m_livello->text(), 3, utente()))
        return;
    // The open tab decides what is deleted: on 0 the current entry, on 1 the selected sheet. On
    // the other two tabs the button does nothing.
    const int tab = m_tab->currentIndex();
    if (tab == 0) {
        const int64_t id = idCorrente();
        if (id <= 0)
            return;
        if (msgBox(u"Confermi l'eliminazione della prova  ?"_s, Buttons::YesNo, Icon::None, u"ATTENZIONE"_s)
            != Answer::Yes)
            return;
        // Passes the entry as this form read it along with its id, not the text now in the boxes.
        if (m_logica.eliminaVoce(id, m_voci[m_corrente]))
            elenca();
    } else if (tab == 1) {
        const int r = m_esitiGriglia->currentRow();
        if (r < 0 || r >= m_esiti.size())
            return;
        if (msgBox(u"Confermi l'eliminazione del test ?"_s, Buttons::YesNo, Icon::None, u"ATTENZIONE"_s)
            != Answer::Yes)
            return;
        // Only the outcome list is read again; the entry and its pending edits stay untouched.
        if (m_logica.eliminaEsito(m_esiti[r]))
            elencoEsiti();
    }
}

void FrmRegistroProve::cmdStampaElenco_Click()
{
    if (!RegistroProve::consentito(m_livello->text(), 2, utente()))
        return;
    const int64_t id = idCorrente();
    if (id <= 0) {
        QApplication::beep();
        return;
    }
    // The templates' folder first: nothing is saved or asked for a print
    // that cannot find its templates.
    bool illeggibile = false;
    const QString cartella = cartellaModelli(&illeggibile);
    if (illeggibile) {
        modelliIlleggibili();
        return;
    }
    // The print context carries the id and not the fields of the entry, so what is on the screen
    // must be stored before printing. A refused save ends the print here.
    if (!cmdOK_Click())
        return;
    StampaRegistro s;
    s.id = id;
    s.utente = utente();
    // The customer's name is the one looked up by the host and shown beside the code, so it is as
    // empty as that label when there is no host.
    s.cliente = m_desCli->text();
    s.cartella = cartella;
    // Taken once, so the sheets chosen in this dialog share the same time.
    s.quando = QDateTime::currentDateTime();
    FrmRegistroProveStampa d(m_logica, s, uscita(), this);
    d.List1()->addItem(kAllegatoCampioni);
    d.List1()->addItems(nomiModelli(s.cartella));
    esegui(d);
    // Read again even if the dialog was cancelled: printing a sheet is what adds its row to the
    // list.
    elencoEsiti();
}

void FrmRegistroProve::cmdCambiaEsito_Click()
{
    // Without a current row the first one is taken. On an empty list that is row 0 of 0, which the
    // next test catches before m_esiti is read.
    const int r = m_esitiGriglia->currentRow() >= 0 ? m_esitiGriglia->currentRow() : 0;
    if (r >= m_esiti.size())
        return;
    const Answer a = msgBox(u"La Prova è stata superata ? "_s, Buttons::YesNoCancel, Icon::None,
                            u"Cambia esito della prova "_s + m_esiti[r].nome);
    // Three answers fit in the optional: true for Yes, false for No, and empty for Cancel. The
    // empty one is passed on to cambiaEsito as well and does not end the method here.
    std::optional<bool> superata;
    if (a == Answer::Yes)
        superata = true;
    else if (a == Answer::No)
        superata = false;
    m_logica.cambiaEsito(m_esiti[r].id, superata, QDate::currentDate(), utente());
    elencoEsiti();
}

void FrmRegistroProve::cmdWord_Click()
{
    // Only opens what is there: a print type without a template (the
    // sample sheet among them) is no fault of the user's, so nothing is said.
    const QString tipo = m_tipo->currentText().trimmed();
    if (tipo.isEmpty())
        return;
    bool illeggibile = false;
    const QString cartella = cartellaModelli(&illeggibile);
    // An unreadable folder setting is reported, while an empty folder name ends the method
    // silently.
    if (illeggibile)
        modelliIlleggibili();
    if (cartella.isEmpty())
        return;
    const QString file = fileModello(cartella, tipo);
    if (QFileInfo(file).isFile())
        ShellService::current().openUrl(QUrl::fromLocalFile(file));
}

void FrmRegistroProve::cmdRefresh_Click()
{
    allegati();
}

void FrmRegistroProve::RicCli_Click()
{
    cercaCliFor(u"CLIA0000"_s, u"Trova Cliente"_s, CodCli);
}

void FrmRegistroProve::RicFor_Click()
{
    cercaCliFor(u"FORA0000"_s, u"Trova Fornitore"_s, CodFor);
}

// One search serves both ledgers, since only the table, the title and the field to fill differ.
// The table name is put into the SQL as it is, so pass only fixed names, as the two callers do.
void FrmRegistroProve::cercaCliFor(const QString &tabella, const QString &titolo, int campo)
{
    // The customers' and the suppliers' ledger read alike, named in ANAA0000.
    RichiestaRicerca r;
    r.pCaption = titolo;
    // The LEFT JOIN keeps ledger rows that have no match in ANAA0000; they come up with their code
    // and an empty name.
    r.pSelect = tabella + u".Sottoc AS Codice, ANAA0000.RagSocCognome AS RagioneSociale, "
                          "ANAA0000.IndirizzoFiscale AS Indirizzo, ANAA0000.ComuneFiscale AS Comune FROM "_s
              + tabella + u" LEFT JOIN ANAA0000 ON ANAA0000.CodAnagrafico = "_s + tabella + u".CodAnagrafico"_s;
    r.pWhere = tabella + u".Entita = 1"_s;
    r.pOrder = u"ANAA0000.RagSocCognome NULLS FIRST"_s;
    r.pCodDitta = 0;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"ANAA0000.RagSocCognome"_s, u"RagioneSociale"_s, u"String"_s},
               {tabella + u".Sottoc"_s, u"Codice"_s, u"String"_s},
               {u"ANAA0000.ComuneFiscale"_s, u"Comune"_s, u"String"_s}};
    const QString c = m_ricerca ? m_ricerca(r).trimmed() : QString();
    // An empty result means nothing was chosen and leaves the field alone. A disabled frame means
    // the level does not allow edits, so a chosen code is not written either.
    if (!c.isEmpty() && m_frame->isEnabled()) {
        m_campi[campo]->setText(c);
        // setText does not emit textEdited, so the change has to be flagged by hand or it could be
        // left behind unsaved. The name beside the code follows through textChanged.
        m_modificata = true;
    }
}

// Passes the current entry and the text of the print type to assicuraEsito. It runs for each entry
// shown as well as for a newly chosen type, and with no entry the id passed is 0.
void FrmRegistroProve::esitoTipoStampa()
{
    m_logica.assicuraEsito(idCorrente(), m_tipo->currentText());
}

void FrmRegistroProve::datAggEsiti_Click()
{
    esitoTipoStampa();
    elencoEsiti();
}

void FrmRegistroProve::cmdAggiornaElencoEsiti_Click()
{
    elencoEsiti();
}

// Reads the sheets of the current entry into m_esiti and the grid in the same order, so that a
// grid row can be used as an index when deleting or changing an outcome. With no entry, or after a
// failed read, both end up empty.
void FrmRegistroProve::elencoEsiti()
{
    const int64_t id = idCorrente();
    m_esiti.clear();
    if (id > 0) {
        const std::optional<QList<EsitoRegistro>> e = m_logica.esiti(id);
        if (e)
            m_esiti = *e;
    }
    QList<QStringList> righe;
    for (const EsitoRegistro &e : m_esiti)
        righe << QStringList{e.nome,
                             e.esito,
                             QString::number(e.id),
                             QString::number(e.prova),
                             e.data.isValid() ? regional::dateText(e.data.date()) : QString(),
                             e.utente};
    frmRegRiempiGriglia(m_esitiGriglia,
                        {u"Nome_Prova"_s, u"Esito_Della_Prova"_s, u"WKPS_ID"_s, u"WKPS_IDProva_WKPR"_s,
                         u"WKPS_DtInsert"_s, u"WKPS_UtInsert"_s},
                        righe, {8000, 6000});
    // Read again, the list stands on its first row.
    if (!m_esiti.isEmpty()) {
        // Blocked so that setting the cell does not call mostraEsito through its connection. The
        // call below does it once, and also covers the empty list, for which no cell can be set.
        const QSignalBlocker blocco(m_esitiGriglia);
        m_esitiGriglia->setCurrentCell(0, 0);
    }
    mostraEsito(m_esiti.isEmpty() ? -1 : 0);
}

void FrmRegistroProve::mostraEsito(int riga)
{
    // The row can be -1 when the grid loses its current cell. The boxes are then emptied, and the
    // two ids show blank rather than the 0 of a default entry.
    const bool presente = riga >= 0 && riga < m_esiti.size();
    const EsitoRegistro e = presente ? m_esiti[riga] : EsitoRegistro();
    m_campiEsito[0]->setText(presente ? QString::number(e.id) : QString());
    m_campiEsito[1]->setText(presente ? QString::number(e.prova) : QString());
    m_campiEsito[2]->setText(e.nome);
    m_campiEsito[3]->setText(e.esito);
}

// Rebuilds the attachment list of the current entry. It runs when the entry or the host changes
// and on "Refresh", and takes nothing over from the previous list, so it can be called at any
// time.
void FrmRegistroProve::allegati()
{
    m_fileAllegati.clear();
    m_allegati->clear();
    m_graffetta->hide();
    const int64_t id = idCorrente();
    const QString radice = m_ospite->radiceAllegati().trimmed();
    if (id > 0) {
        m_progresso->setRange(0, 100);
        m_progresso->setValue(0);
        m_progresso->show();
        // The files are found from the host's folder, the entry's id and its date as stored in
        // m_voci; a date typed but not saved has no effect here.
        m_fileAllegati = elencoAllegati(radice, id, m_voci[m_corrente].data());
        const int n = int(m_fileAllegati.size());
        for (int i = 0; i < n; ++i) {
            const QString &f = m_fileAllegati[i];
            // Hidden at the start and shown from the first file on, so the clip is visible only
            // for an entry with attachments.
            m_graffetta->show();
            QImage img(immagineAllegato(f, radice));
            QPixmap miniatura(103, 77);
            // A file without a usable picture keeps this transparent tile, so its icon has the
            // same size as the others and its name lines up with theirs.
            miniatura.fill(Qt::transparent);
            if (!img.isNull()) {
                const QSizeF s = misuraMiniatura(img.size().toSizeF());
                QPainter p(&miniatura);
                p.drawImage(QRectF(QPointF(0, 0), s), img);
            }
            auto *it = new QListWidgetItem(QIcon(miniatura), QFileInfo(f).fileName());
            m_allegati->addItem(it);
            // Whole percentages: three files give 33, 66 and 100. The division is reached only
            // inside the loop, so n is at least 1.
            m_progresso->setValue(int((i + 1) * 100 / n));
        }
        m_progresso->hide();
    }
    m_info->setText(QString::number(m_allegati->count()) + u" documenti allegati"_s);
    m_preview->setVisible(m_allegati->count() > 0);
}

void FrmRegistroProve::imgGraffetta_Click()
{
    // The number is the position in which the tab was added in the constructor. cmdElimina_Click
    // and aggiornaBottoniTab rely on the same order, so a tab inserted earlier would shift them
    // all.
    m_tab->setCurrentIndex(3);
}

void FrmRegistroProve::flb_DblClick(int riga)
{
    if (riga < 0 || riga >= m_fileAllegati.size())
        return;
    // Tells the user when the file could not be handed to the system, since a double click without
    // any effect would leave them guessing.
    if (!ShellService::current().openUrl(QUrl::fromLocalFile(m_fileAllegati[riga])))
        msgBox(u"Impossibile aprire il documento "_s + m_fileAllegati[riga], Buttons::Ok, Icon::Warning, kFrmRegTitolo);
}

void FrmRegistroProve::mostraModelli()
{
    // Index 1 is removed again and again because the remaining items move up. Index 0, the sample
    // sheet, is kept, as it does not come from the folder.
    while (m_tipo->count() > 1)
        m_tipo->removeItem(1);
    m_tipo->addItems(nomiModelli(cartellaModelli()));
}

// Adding and duplicating act on the list of entries, so both buttons work only while that tab is
// open.
void FrmRegistroProve::aggiornaBottoniTab()
{
    const bool elenco = m_tab->currentIndex() == 0;
    m_insert[0]->setEnabled(elenco);
    m_insert[1]->setEnabled(elenco);
}

// QDialog sends the window's close button here too, and returning without closing keeps the window
// open. "No" leaves without saving, "Cancel" stays, and "Yes" closes only if the save succeeds, so
// a refused save does not cost the user the typed text.
void FrmRegistroProve::reject()
{
    // Esc and "Uscita" come here: pending edits are never dropped unasked.
    if (m_modificata) {
        const Answer a = msgBox(u"Salvare le modifiche alla prova ?"_s, Buttons::YesNoCancel, Icon::None,
                                kFrmRegTitolo);
        if (a == Answer::Cancel || (a == Answer::Yes && !cmdOK_Click()))
            return;
    }
    QDialog::reject();
}

void registerFrmRegistroProve()
{
    // The factory ignores its text argument and returns a form without parent or host. Whoever
    // opens it has to take care of its lifetime, and to call impostaOspite for names, level and
    // attachments to appear.
    FormRegistry::instance().registerForm(u"frmRegistroProve"_s,
                                          [](const QString &) -> QWidget * { return new FrmRegistroProve(); });
}

} // namespace tz::lab
