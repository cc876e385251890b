/*
 * Builds the window and joins two independent halves: the order, held here in m_ordine and
 * m_ordineLetto, and its tests, held in m_area. Order commands read the boxes with leggiOrdine,
 * hand the result to m_ordini and show what comes back; rendiCorrente and rilascia move the form
 * between having a current order and having none. Most test commands follow one path: leggiProva
 * puts the typing into the open test, m_area acts, and mostraArea redraws either the list or the
 * frame from m_area. The two copies of the order differ in use: m_ordine tells whether the boxes
 * hold unsaved typing, while m_ordineLetto is the base that a save, a copy or a deletion is given.
 */
#include "frmlavoq.h"

#include "lab/lavorazioni/registro.h"

#include "core/argomentiform.h"
#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "pieces/selezionepezze.h"
#include "platform/db/codicesalvato.h"
#include "platform/db/database.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

// The order fields: index, label, length (the column's width).
struct FrmLavoQCampo {
    // Both the place in m_campo and the ending of the box's object name, so it has to stay below
    // 33, the size of that array.
    int indice;
    const char16_t *etichetta;
    // Counted in characters and applied to typing only; 0 would mean no limit, as frmLavoQCasella
    // treats it.
    int lunghezza;
};
// Drives both the making of the boxes and campiOrdineAttivi, so a field added here is also enabled
// and disabled with the order. mostraOrdine, leggiOrdine and the grid layout name their indices
// one by one and need the new field as well. The number box, index 0, is left out because it is
// enabled exactly when these are not.
constexpr FrmLavoQCampo kFrmLavoQOrdine[] = {
    {14, u"Dispo Visita", 8}, {11, u"Pezza", 20},   {1, u"Cliente", 25},  {19, u"", 80},
    {4, u"Articolo", 60},     {5, u"Disegno", 25},  {6, u"Variante", 30}, {20, u"Composizione", 80},
};

// The box has no parent yet: the layout it is added to gives it one. Length 0 leaves the typing
// unlimited, as for price and notes.
QLineEdit *frmLavoQCasella(int indice, int lunghezza)
{
    auto *e = new QLineEdit;
    e->setObjectName(u"txtCampo_"_s + QString::number(indice));
    // A limit on the typing only: a stored value wider than the box takes
    // (a test code as wide as the catalogue's) shows whole, never cut.
    if (lunghezza)
        limitaDigitazione(e, lunghezza);
    return e;
}

// In a QDialog a push button is auto-default unless told otherwise, and Enter in a field could
// then press it. Switched off here, Enter in the number field is left to eventFilter.
QPushButton *frmLavoQBottone(const QString &nome, const QString &testo)
{
    auto *b = new QPushButton(testo);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// Hidden explicitly, so it stays hidden when the dialog is shown. Such labels only carry values
// that mostraArea copies out of m_area.
QLabel *frmLavoQNascosta(const QString &nome)
{
    auto *l = new QLabel;
    l->setObjectName(nome);
    l->hide();
    return l;
}

} // namespace

// The search window is held as a function, so impostaRicerca can put another in its place. An
// empty function is accepted too: the commands that use it then behave as if the user had chosen
// nothing.
FrmLavoQ::FrmLavoQ(const QString &argomento, QWidget *parent)
    : QDialog(parent), m_ordini(mainConnection()), m_area(mainConnection()), m_ricerca(&frmZTricerca::Apri)
{
    setObjectName(u"frmLavoQ"_s);
    setWindowTitle(u"Disposizioni di laboratorio"_s);
    auto *v = new QVBoxLayout(this);

    // ---- Frame1: the order
    m_frame1 = new QGroupBox(u"Dispo"_s);
    m_frame1->setObjectName(u"Frame1"_s);
    auto *g = new QGridLayout(m_frame1);
    m_numero = frmLavoQCasella(0, 9); // seven digits, or nine with a test's progressive
    // The same box under two names: through m_campo it also gets the focus colours and the event
    // filter that catches Enter.
    m_campo[0] = m_numero;
    auto *cerca = frmLavoQBottone(u"Command1"_s, u"..."_s);
    cerca->setToolTip(u"Trova Disposizione"_s);
    auto *nuova = frmLavoQBottone(u"cmdnuovadispo"_s, u"Nuova dispo"_s);
    auto *cambia = frmLavoQBottone(u"Command2"_s, u"cambia dispo"_s);
    auto *salva = frmLavoQBottone(u"Command3"_s, u"Salva dispo"_s);
    auto *elimina = frmLavoQBottone(u"Command4"_s, u"Elimina dispo"_s);
    connect(cerca, &QPushButton::clicked, this, &FrmLavoQ::Command1_Click);
    connect(nuova, &QPushButton::clicked, this, &FrmLavoQ::cmdnuovadispo_Click);
    connect(cambia, &QPushButton::clicked, this, &FrmLavoQ::Command2_Click);
    connect(salva, &QPushButton::clicked, this, &FrmLavoQ::Command3_Click);
    connect(elimina, &QPushButton::clicked, this, &FrmLavoQ::Command4_Click);
    for (const FrmLavoQCampo &c : kFrmLavoQOrdine)
        m_campo[c.indice] = frmLavoQCasella(c.indice, c.lunghezza);
    m_ricerca2 = frmLavoQBottone(u"cmdRicerca2"_s, u"..."_s);
    m_ricerca2->setToolTip(u"Trova Disposizione"_s);
    m_ricCli = frmLavoQBottone(u"CmdRicCli"_s, u"..."_s);
    m_ricCli->setToolTip(u"Trova CLIENTE"_s);
    connect(m_ricerca2, &QPushButton::clicked, this, &FrmLavoQ::cmdRicerca2_Click);
    connect(m_ricCli, &QPushButton::clicked, this, &FrmLavoQ::CmdRicCli_Click);
    // textChanged fires for setText as well as for typing, so mostraOrdine and CmdRicCli_Click set
    // off the name look-up too, but only when the text really changes.
    connect(m_campo[1], &QLineEdit::textChanged, this, [this] { nomeCliente(); });

    g->addWidget(new QLabel(u"Dispo Laborat."_s), 0, 0);
    g->addWidget(m_numero, 0, 1);
    g->addWidget(cerca, 0, 2);
    auto *comandi = new QHBoxLayout;
    for (QPushButton *b : {nuova, cambia, salva, elimina})
        comandi->addWidget(b);
    comandi->addStretch(1);
    g->addLayout(comandi, 0, 3, 1, 4);
    g->addWidget(new QLabel(u"Dispo Visita"_s), 1, 0);
    g->addWidget(m_campo[14], 1, 1);
    g->addWidget(m_ricerca2, 1, 2);
    g->addWidget(new QLabel(u"Pezza"_s), 1, 3);
    g->addWidget(m_campo[11], 1, 4);
    g->addWidget(new QLabel(u"Cliente"_s), 2, 0);
    g->addWidget(m_campo[1], 2, 1);
    g->addWidget(m_ricCli, 2, 2);
    g->addWidget(m_campo[19], 2, 3, 1, 4);
    g->addWidget(new QLabel(u"Articolo"_s), 3, 0);
    g->addWidget(m_campo[4], 3, 1);
    g->addWidget(new QLabel(u"Disegno"_s), 3, 3);
    g->addWidget(m_campo[5], 3, 4);
    g->addWidget(new QLabel(u"Variante"_s), 3, 5);
    g->addWidget(m_campo[6], 3, 6);
    g->addWidget(new QLabel(u"Composizione"_s), 4, 0);
    g->addWidget(m_campo[20], 4, 1, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    g->setColumnStretch(6, 1);
    v->addWidget(m_frame1);

    // ---- the test list and the test frame, one at a time
    m_griglia = new QTableWidget;
    m_griglia->setObjectName(u"GridLavo"_s);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    m_griglia->setColumnCount(3);
    m_griglia->setHorizontalHeaderLabels({u"Prog"_s, u"TEST"_s, u"STATO"_s});
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    m_griglia->setColumnWidth(1, 260);
    // The double click makes its row the current one, which is the row cmdModiLavo_Click reads;
    // the cell itself is not passed on.
    connect(m_griglia, &QTableWidget::cellDoubleClicked, this, [this] { cmdModiLavo_Click(); });
    v->addWidget(m_griglia, 1);

    m_dati = new QFrame;
    m_dati->setObjectName(u"frmDati"_s);
    m_dati->setFrameShape(QFrame::StyledPanel);
    auto *f = new QFormLayout(m_dati);
    // The test's code is shown but never typed: it changes only through CmdTrovaLav_Click, and
    // leggiProva does not read this box back.
    m_campo[32] = frmLavoQCasella(32, 15);
    m_campo[32]->setReadOnly(true);
    // Hidden, yet this box is what holds the state: leggiProva reads the state from here and not
    // from the combo, which merely follows its text.
    m_campo[10] = frmLavoQCasella(10, 20);
    m_campo[10]->hide();
    m_campo[15] = frmLavoQCasella(15, 0);
    m_campo[15]->hide();
    m_campo[21] = frmLavoQCasella(21, 0);
    m_campo[18] = frmLavoQCasella(18, 8);
    m_campo[17] = frmLavoQCasella(17, 10);
    m_campo[13] = frmLavoQCasella(13, 5);
    m_campo[16] = frmLavoQCasella(16, 5);
    m_campo[12] = frmLavoQCasella(12, 0);
    // Every box of the array shows which one is being typed in.
    for (QLineEdit *e : campi())
        e->installEventFilter(this);
    m_stato = new QComboBox;
    m_stato->setObjectName(u"cmbstato"_s);
    m_stato->addItems({QString::fromUtf16(StatoDaVerificare), QString::fromUtf16(StatoVerificata)});
    // Only the user's choice writes the state: showing a test "Da eseguire"
    // selects "Da verificare" without changing what the test holds.
    connect(m_stato, &QComboBox::activated, this, &FrmLavoQ::cmbstato_Click);
    // A text without a place in the combo gives a negative index and leaves the selection as it
    // was. setCurrentIndex does not emit activated, so following the text never runs
    // cmbstato_Click and cannot loop.
    connect(m_campo[10], &QLineEdit::textChanged, this, [this](const QString &t) {
        const int i = AreaProve::indiceStato(t);
        if (i >= 0)
            m_stato->setCurrentIndex(i);
    });
    auto *trovaLav = frmLavoQBottone(u"CmdTrovaLav"_s, u"..."_s);
    connect(trovaLav, &QPushButton::clicked, this, &FrmLavoQ::CmdTrovaLav_Click);
    auto *lavRiga = new QHBoxLayout;
    lavRiga->addWidget(m_campo[32], 1);
    lavRiga->addWidget(trovaLav);
    lavRiga->addWidget(m_campo[10]);
    lavRiga->addWidget(m_campo[15]);
    auto *tempi = new QHBoxLayout;
    tempi->addWidget(m_campo[17]);
    tempi->addWidget(new QLabel(u"Inizio:"_s));
    tempi->addWidget(m_campo[13]);
    tempi->addWidget(new QLabel(u"Fine:"_s));
    tempi->addWidget(m_campo[16]);
    tempi->addStretch(1);
    f->addRow(u"Lavorazione"_s, lavRiga);
    f->addRow(u"Stato"_s, m_stato);
    f->addRow(u"Prezzo:"_s, m_campo[21]);
    f->addRow(u"Operatore:"_s, m_campo[18]);
    f->addRow(u"Data:"_s, tempi);
    f->addRow(u"Note"_s, m_campo[12]);
    auto *datiBottoni = new QHBoxLayout;
    const std::pair<const char16_t *, const char16_t *> bottoniDati[] = {
        {u"CmdRegLavo", u"Registra"}, {u"CmdAnnLavo", u"Ritorno"}, {u"cmdInizia", u"Inizia"},
        {u"cmdFine", u"Finisci"},     {u"cmdFile", u"Lega file"},  {u"cmdStampa", u"Stampa"}};
    // Paired with the captions above by position: the third entry, cmdInizia_Click, belongs to
    // "Inizia". A button added or moved must change in both arrays, and the loop's count of 6 with
    // them.
    void (FrmLavoQ::*azioniDati[])() = {&FrmLavoQ::CmdRegLavo_Click, &FrmLavoQ::CmdAnnLavo_Click,
                                        &FrmLavoQ::cmdInizia_Click,  &FrmLavoQ::cmdFine_Click,
                                        &FrmLavoQ::cmdFile_Click,    &FrmLavoQ::cmdStampa_Click};
    for (int i = 0; i < 6; ++i) {
        auto *b = frmLavoQBottone(QString::fromUtf16(bottoniDati[i].first), QString::fromUtf16(bottoniDati[i].second));
        connect(b, &QPushButton::clicked, this, azioniDati[i]);
        datiBottoni->addWidget(b);
    }
    f->addRow(datiBottoni);
    m_dati->hide();
    v->addWidget(m_dati, 1);

    // ---- the bottom row
    auto *barra = new QHBoxLayout;
    const std::pair<const char16_t *, const char16_t *> bottoniProve[] = {{u"CmdNewLavo", u"Nuova prova"},
                                                                          {u"CmdEst", u"Prova esterna"},
                                                                          {u"cmdModiLavo", u"Modifica prova"},
                                                                          {u"cmdDelLavo", u"Elimina prova"}};
    // Matched by position with the buttons above, like the frame's. These four are also kept in
    // m_bottoniProve, so that mostraArea can hide them while a test is open or no order is
    // current.
    void (FrmLavoQ::*azioniProve[])() = {&FrmLavoQ::CmdNewLavo_Click, &FrmLavoQ::CmdEst_Click,
                                         &FrmLavoQ::cmdModiLavo_Click, &FrmLavoQ::cmdDelLavo_Click};
    for (int i = 0; i < 4; ++i) {
        auto *b = frmLavoQBottone(QString::fromUtf16(bottoniProve[i].first), QString::fromUtf16(bottoniProve[i].second));
        connect(b, &QPushButton::clicked, this, azioniProve[i]);
        barra->addWidget(b);
        m_bottoniProve << b;
    }
    barra->addStretch(1);
    m_login = frmLavoQBottone(u"cmdLogin"_s, u"Login"_s);
    connect(m_login, &QPushButton::clicked, this, &FrmLavoQ::cmdLogin_Click);
    m_oper = new QLabel;
    m_oper->setObjectName(u"lbloper"_s);
    m_oper->setMinimumWidth(80);
    auto *esci = frmLavoQBottone(u"cmdRitorno"_s, u"Esci"_s);
    connect(esci, &QPushButton::clicked, this, &FrmLavoQ::reject);
    // Esc and the window's close button never drop what is being edited:
    // with a test open or an order field changed they do nothing, and
    // "Ritorno", "Salva dispo" or "Esci" decide.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setModifiche([this] { return modificheNonSalvate(); });
    barra->addWidget(m_login);
    barra->addWidget(m_oper);
    barra->addWidget(esci);
    m_intEst = frmLavoQNascosta(u"IntEst"_s);
    m_ultNum = frmLavoQNascosta(u"UltNum"_s);
    m_fornitore = frmLavoQNascosta(u"lfornitore"_s);
    barra->addWidget(m_intEst);
    barra->addWidget(m_ultNum);
    barra->addWidget(m_fornitore);
    v->addLayout(barra);
    resize(900, 640);

    // Starts with no current order and the number field open for typing. It touches the boxes, the
    // grid, the frame and the login row, so it can run only once all of them exist.
    rilascia();
    // The inspection work order as its form holds it: of one kept under
    // both spellings, the one with the blank is not the one without.
    m_visita = codiceDellaChiave(leggiArgomento(argomento, u"dispovisita"_s));
    // Without a laboratory order for this work order the form stays empty, but m_visita is kept,
    // and "Nuova dispo" still copies from it.
    if (!m_visita.isEmpty()) {
        const std::optional<QString> n = m_ordini.ultimaPerVisita(m_visita);
        if (n && !n->isEmpty()) {
            m_numero->setText(*n);
            cmdTrovaLavo_Click();
        }
    }
}

// Null for an index outside 0 to 32 and also for one inside it that has no box, such as 2: the
// array starts out all null.
QLineEdit *FrmLavoQ::txtCampo(int i) const
{
    return i >= 0 && i < 33 ? m_campo[i] : nullptr;
}

// ---------------------------------------------------------------- the order

void FrmLavoQ::campiOrdineAttivi(bool si)
{
    for (const FrmLavoQCampo &c : kFrmLavoQOrdine)
        m_campo[c.indice]->setEnabled(si);
    m_ricCli->setEnabled(si);
    m_ricerca2->setEnabled(si);
    m_numero->setEnabled(!si);
}

void FrmLavoQ::mostraOrdine(const OrdineLabo &o)
{
    // The customer before the name: the look-up the code triggers comes
    // first, the stored name last.
    m_campo[14]->setText(o.dispoVisita);
    m_campo[11]->setText(o.pezza);
    // When the code changes, nomeCliente runs at this point and reads the number field, so that
    // field must already hold this order's number. rendiCorrente therefore sets it before calling
    // here.
    m_campo[1]->setText(o.cliente);
    m_campo[19]->setText(o.clienteN);
    m_campo[4]->setText(o.articolo);
    m_campo[5]->setText(o.disegno);
    m_campo[6]->setText(o.variante);
    m_campo[20]->setText(o.composizione);
}

OrdineLabo FrmLavoQ::leggiOrdine() const
{
    OrdineLabo o;
    // The current order's own number wins over the field, so a save always goes to the order that
    // was read, whatever the field shows at that moment.
    o.numero = m_ordine ? m_ordine->numero : m_numero->text();
    o.dispoVisita = m_campo[14]->text();
    o.pezza = m_campo[11]->text();
    o.cliente = m_campo[1]->text();
    o.clienteN = m_campo[19]->text();
    o.articolo = m_campo[4]->text();
    o.disegno = m_campo[5]->text();
    o.variante = m_campo[6]->text();
    o.composizione = m_campo[20]->text();
    return o;
}

// The one way an order becomes current. Both copies are set, the number goes in before the fields
// because the customer look-up depends on it, and m_area gets the order before its list is read
// and drawn.
void FrmLavoQ::rendiCorrente(const OrdineLabo &o)
{
    m_ordine = o;
    m_ordineLetto = o;
    m_numero->setText(o.numero);
    mostraOrdine(o);
    // Taken back from the box so that m_ordine matches what is shown; a difference here would make
    // modificheNonSalvate report a change nobody typed. m_ordineLetto keeps the name as it was
    // read.
    m_ordine->clienteN = m_campo[19]->text();
    campiOrdineAttivi(true);
    m_area.impostaOrdine(o.numero, m_numero->text());
    m_area.elenco();
    mostraArea();
}

// m_ordine is emptied first, so that if "Dispo Visita" loses the focus on being disabled,
// eventFilter finds no order and copies nothing. The number field must be enabled before setFocus,
// because a disabled widget cannot take the focus.
void FrmLavoQ::rilascia()
{
    m_ordine.reset();
    m_ordineLetto.reset();
    m_area.impostaOrdine(QString());
    mostraOrdine(OrdineLabo{});
    campiOrdineAttivi(false);
    m_numero->clear();
    m_numero->setFocus();
    m_area.elenco();
    mostraArea();
}

// An open test counts as unsaved even when nothing in it was touched. The order counts only when
// its boxes differ from m_ordine, so without a current order a typed number alone does not.
bool FrmLavoQ::modificheNonSalvate() const
{
    return m_area.inFrame() || (m_ordine && !(leggiOrdine() == *m_ordine));
}

void FrmLavoQ::nomeCliente()
{
    // Orders of the seventh range take the customer's name from the
    // accounting package as the code is typed.
    if (m_numero->text().mid(2, 1) != u"7"_s)
        return;
    QString errore;
    const std::optional<QString> nome =
        ragioneSocialeCliente(mainConnection(), globals().CodiceDitta, m_campo[1]->text(), &errore);
    if (!errore.isEmpty()) {
        erroreDb(u"Errore nella lettura del cliente"_s, errore);
        return;
    }
    // No customer found leaves the present name alone. One that is found goes in with at most 30
    // characters, although the box itself accepts 80.
    if (nome)
        m_campo[19]->setText(nome->left(30));
}

// An open test is left first, through "Ritorno". If no number can be had, the order that was
// current stays so. The new order must be current before the work order is copied into it, because
// cmdTrovaDispo_Click does nothing without one.
void FrmLavoQ::cmdnuovadispo_Click()
{
    if (m_area.inFrame())
        CmdAnnLavo_Click();
    const std::optional<QString> n = m_ordini.nuova(oggi());
    if (!n)
        return;
    OrdineLabo o;
    o.numero = *n;
    rendiCorrente(o);
    // Opened from an inspection work order: the new order takes its data.
    if (!m_visita.isEmpty()) {
        m_campo[14]->setText(m_visita);
        cmdTrovaDispo_Click();
    }
}

// Ends in one of three ways: the read failed, the order does not exist, or it becomes current.
// `letto` is what separates the first two, since both come back without an order.
void FrmLavoQ::cmdTrovaLavo_Click()
{
    QString t = m_numero->text().trimmed();
    int prog = -1;
    // Nine characters are an order and one of its tests: 240001203 becomes order 2400012 and test
    // 3. With any other length prog stays -1 and no test is opened.
    if (t.size() == 9) {
        prog = t.right(2).toInt();
        t = t.left(7);
    }
    m_numero->setText(t);
    bool letto = false;
    const std::optional<OrdineLabo> o = m_ordini.trova(t, &letto);
    if (!letto) {
        // Said by the read. The order current stays current, its number in
        // the field: with the other number left there the form would name
        // one order while "Salva dispo" and the tests write another.
        if (m_ordine) {
            m_numero->setText(m_ordine->numero);
            m_numero->setEnabled(false);
        }
        return;
    }
    if (!o) {
        // No such order: nothing is current, and nothing is said.
        m_ordine.reset();
        m_ordineLetto.reset();
        m_area.impostaOrdine(QString());
        mostraOrdine(OrdineLabo{});
        m_area.elenco();
        mostraArea();
        return;
    }
    rendiCorrente(*o);
    // apri works on the order m_area was given, hence after rendiCorrente. That call has drawn the
    // list already; the second drawing switches to the frame, and if the test cannot be opened the
    // list simply stays.
    if (prog >= 0 && m_area.apri(prog))
        mostraArea();
}

void FrmLavoQ::Command1_Click()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Disposizione"_s;
    r.pSelect = u"KQ33_COD_NUMERO AS Codice, KQ33_CLIENTE AS Cliente FROM KQ33_DISPOLABO"_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ33_COD_NUMERO"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ33_COD_NUMERO"_s, u"Codice"_s, u"String"_s}, {u"KQ33_CLIENTE"_s, u"Cliente"_s, u"String"_s}};
    // Closing the search without a choice returns here before anything is touched, so an open test
    // survives it.
    const QString scelto = m_ricerca ? m_ricerca(r).trimmed() : QString();
    if (scelto.isEmpty())
        return;
    if (m_area.inFrame())
        CmdAnnLavo_Click();
    // The field is disabled while an order is current. Enabled here, it can be corrected if the
    // number turns out not to exist; an order that is found disables it again through
    // rendiCorrente.
    m_numero->setEnabled(true);
    m_numero->setText(scelto);
    cmdTrovaLavo_Click();
}

// Gives up the current order, which is what opens the number field for another one.
void FrmLavoQ::Command2_Click()
{
    rilascia();
}

// The fields are compared with m_ordineLetto, the row as last read. A save refused without a
// re-read leaves the boxes and both copies as they are, so it can be tried again.
void FrmLavoQ::Command3_Click()
{
    if (!m_ordine)
        return;
    const OrdineLabo o = leggiOrdine();
    std::optional<OrdiniLabo::Rilettura> rilettura;
    if (m_ordini.salva(o, m_ordineLetto, &rilettura)) {
        mostraScritto(o);
    } else if (rilettura) {
        // Another workstation's change: the order as stored with this
        // user's typing over it, compared with the stored one next time.
        m_ordine = rilettura->letto;
        m_ordineLetto = rilettura->letto;
        mostraOrdine(rilettura->mostrato);
    }
}

void FrmLavoQ::Command4_Click()
{
    if (!m_ordine)
        return;
    // A deletion that fails or is refused leaves the order current, with its fields and tests
    // still shown.
    if (m_ordini.elimina(m_ordine->numero, m_ordineLetto))
        rilascia();
}

// Starts from the boxes, so what was typed but not yet saved goes into the copy as well. The code
// is passed untrimmed, because a blank in it can tell two work orders apart.
void FrmLavoQ::cmdTrovaDispo_Click()
{
    if (!m_ordine)
        return;
    OrdineLabo o = leggiOrdine();
    if (m_ordini.copiaDaVisita(o, m_campo[14]->text(), m_ordineLetto))
        mostraScritto(o);
}

void FrmLavoQ::mostraScritto(const OrdineLabo &scritto)
{
    // Read back: the save wrote the fields changed here, and the row holds
    // what another workstation stored in the others.
    bool letto = false;
    // `letto` is not looked at: if the row cannot be read or is no longer there, what was just
    // written stands in for it. The test area is left alone, so an open test keeps its typing.
    const OrdineLabo o = m_ordini.trova(scritto.numero, &letto).value_or(scritto);
    m_ordine = o;
    m_ordineLetto = o;
    mostraOrdine(o);
}

void FrmLavoQ::cmdRicerca2_Click()
{
    if (!m_ordine)
        return;
    // The work order as its row stores it, the importer's blank kept: of
    // one kept under both spellings, trimmed it would copy the twin.
    const QString scelto = m_ricerca ? codiceDellaChiave(m_ricerca(pieces::richiestaDispoAperte())) : QString();
    if (scelto.isEmpty())
        return;
    m_campo[14]->setText(scelto);
    // Setting the text sends no FocusOut, so the copy that leaving the field would start has to be
    // called here.
    cmdTrovaDispo_Click();
}

void FrmLavoQ::CmdRicCli_Click()
{
    if (!m_ordine)
        return;
    const DatiCliFor c = CercaCliFor(globals().CodiceDitta, u"C"_s, m_campo[1]->text(), QString());
    // A code of 0 or below means no customer was chosen. A new code sets off nomeCliente through
    // textChanged; choosing the one already shown changes no text and leaves the name alone.
    if (c.Codice > 0)
        m_campo[1]->setText(QString::number(c.Codice));
}

// ---------------------------------------------------------------- the tests

void FrmLavoQ::leggiProva()
{
    ProvaLabo *p = m_area.prova();
    if (!p)
        return;
    p->stato = m_campo[10]->text();
    p->prezzo = m_campo[21]->text();
    p->operatore = m_campo[18]->text();
    p->data = m_campo[17]->text();
    p->oraInizio = m_campo[13]->text();
    p->oraFine = m_campo[16]->text();
    p->note = m_campo[12]->text();
}

// m_area alone decides what is seen: with an open test the frame, otherwise the list. Callers can
// therefore redraw after an action without asking whether it closed the test or was refused.
void FrmLavoQ::mostraArea()
{
    m_intEst->setText(m_area.intEst);
    m_ultNum->setText(m_area.ultNum);
    m_fornitore->setText(m_area.lfornitore);
    m_oper->setText(m_area.lbloper);
    // "Inizia" without an operator runs the login too: the caption follows.
    if (m_area.operatoreScelto)
        m_login->setText(u"Cambia operatore"_s);
    if (const ProvaLabo *p = m_area.prova()) {
        m_campo[32]->setText(p->test);
        m_campo[10]->setText(p->stato);
        m_campo[15]->setText(QString::number(p->prog));
        m_campo[21]->setText(p->prezzo);
        m_campo[18]->setText(p->operatore);
        m_campo[17]->setText(p->data);
        m_campo[13]->setText(p->oraInizio);
        m_campo[16]->setText(p->oraFine);
        m_campo[12]->setText(p->note);
        m_griglia->hide();
        m_dati->show();
        for (QPushButton *b : m_bottoniProve)
            b->hide();
        return;
    }
    const QList<RigaProvaLabo> &righe = m_area.righe();
    // Grid row i is always entry i of righe(); cmdModiLavo_Click and cmdDelLavo_Click rely on this
    // to turn the current row into a test, so the grid must not be sorted on its own.
    m_griglia->setRowCount(int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
        m_griglia->setItem(i, 0, new QTableWidgetItem(QString::number(righe[i].prog)));
        m_griglia->setItem(i, 1, new QTableWidgetItem(righe[i].test));
        m_griglia->setItem(i, 2, new QTableWidgetItem(righe[i].stato));
    }
    // The list is shown as just read: on its first row.
    if (!righe.isEmpty())
        m_griglia->setCurrentCell(0, 0);
    m_dati->hide();
    m_griglia->show();
    for (QPushButton *b : m_bottoniProve)
        b->setVisible(m_ordine.has_value());
}

void FrmLavoQ::CmdNewLavo_Click()
{
    if (m_ordine && m_area.nuova(u'I'))
        mostraArea();
}

void FrmLavoQ::CmdEst_Click()
{
    if (m_ordine && m_area.nuova(u'E'))
        mostraArea();
}

void FrmLavoQ::cmdModiLavo_Click()
{
    const int i = m_griglia->currentRow();
    if (m_area.inFrame() || m_area.righe().isEmpty())
        return;
    // Without a current row, -1, the first test is opened; the list is known not to be empty here.
    if (m_area.apri(m_area.righe().value(i < 0 ? 0 : i).prog))
        mostraArea();
}

void FrmLavoQ::cmdDelLavo_Click()
{
    // A refusal reads the list again: the rows shown must be the rows a
    // click picks. Answered No, the list stays as it stands, on its row.
    const QList<RigaProvaLabo> prima = m_area.righe();
    if (m_area.eliminaProva(m_griglia->currentRow()) || m_area.righe() != prima)
        mostraArea();
}

void FrmLavoQ::CmdTrovaLav_Click()
{
    if (!m_area.inFrame())
        return;
    const QString codice = m_ricerca ? m_ricerca(m_area.richiestaTest()).trimmed() : QString();
    if (codice.isEmpty())
        return;
    // Before sceltaCodice, not after: read later, the old boxes would overwrite whatever the
    // choice of the new code has set in the test.
    leggiProva();
    m_area.sceltaCodice(codice);
    mostraArea();
}

void FrmLavoQ::CmdRegLavo_Click()
{
    leggiProva();
    m_area.registra();
    mostraArea();
}

// Deliberately without leggiProva: what was typed in the frame is dropped. Commands that move to
// another order, and the closing of the window, leave an open test this way too.
void FrmLavoQ::CmdAnnLavo_Click()
{
    m_area.ritorno();
    mostraArea();
}

void FrmLavoQ::cmdInizia_Click()
{
    leggiProva();
    m_area.inizia();
    mostraArea();
}

void FrmLavoQ::cmdFine_Click()
{
    leggiProva();
    m_area.finisci();
    mostraArea();
}

void FrmLavoQ::cmdFile_Click()
{
    leggiProva();
    m_area.legaFile();
    mostraArea();
}

void FrmLavoQ::cmdStampa_Click()
{
    leggiProva();
    m_area.stampa();
    mostraArea();
}

// Refreshes only the caption and the operator's name. A full mostraArea would refill the frame
// from the test and lose typing that has not been read yet.
void FrmLavoQ::cmdLogin_Click()
{
    m_area.login();
    if (m_area.operatoreScelto)
        m_login->setText(u"Cambia operatore"_s);
    m_oper->setText(m_area.lbloper);
}

void FrmLavoQ::cmbstato_Click(int indice)
{
    m_area.statoCombo(indice);
    // The state goes back into the hidden box, or the next leggiProva would write the earlier one
    // over the user's choice. Only this box is refreshed, so the other fields keep their typing.
    if (const ProvaLabo *p = m_area.prova())
        m_campo[10]->setText(p->stato);
}

// ---------------------------------------------------------------- keys and closing

QList<QLineEdit *> FrmLavoQ::campi() const
{
    QList<QLineEdit *> l;
    for (QLineEdit *e : m_campo)
        if (e)
            l << e;
    return l;
}

// Watches the boxes for three things: the focus colour, Enter in the number field, and the leaving
// of "Dispo Visita" while an order is current.
bool FrmLavoQ::eventFilter(QObject *o, QEvent *e)
{
    if (auto *campo = qobject_cast<QLineEdit *>(o)) {
        if (e->type() == QEvent::FocusIn)
            coloraCampi(campi(), campo, palette().color(QPalette::Base));
        else if (e->type() == QEvent::FocusOut)
            coloraCampi(campi(), nullptr, palette().color(QPalette::Base));
    }
    if (o == m_numero && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdTrovaLavo_Click();
            // Consumed here, so that the dialog does not handle the same Enter as well.
            return true;
        }
    } else if (o == m_campo[14] && e->type() == QEvent::FocusOut && m_ordine) {
        // Leaving the field with an inspection work order copies it again,
        // the same one too: the order takes that work order's data afresh.
        // Another window taking the focus (a message, a dialog) is no
        // leaving of the field.
        if (focoTraCampi(e) && !m_campo[14]->text().trimmed().isEmpty())
            cmdTrovaDispo_Click();
    }
    // Focus events go on even when acted upon above, since the line edit needs them for its own
    // cursor and selection.
    return QDialog::eventFilter(o, e);
}

// An open test is left through "Ritorno" before the window closes, so m_area does not keep it in
// its frame.
void FrmLavoQ::reject()
{
    if (m_area.inFrame())
        CmdAnnLavo_Click();
    QDialog::reject();
}

// The opener's argument goes whole to the constructor, which picks "dispovisita" out of it. The
// window is created without a parent.
void registerDisposizioniLaboratorio()
{
    FormRegistry::instance().registerForm(u"frmLavoQ"_s,
                                          [](const QString &a) -> QWidget * { return new FrmLavoQ(a); });
}

} // namespace tz::lab
