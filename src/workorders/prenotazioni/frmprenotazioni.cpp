/*
 * Drives a dialog with two pages: page 0 holds filters, the list of reservations and the commands,
 * page 1 the fields of one reservation. A search rebuilds the list from the database, and the
 * current row gives the id that editing, deleting and work orders start from. Editing reads that
 * reservation again through m_archivio, keeps its id and its values as read in m_aperta and
 * m_letti, and hands both back on saving, so that changes made elsewhere can be noticed.
 * m_modificata tells whether page 1 holds unsaved work, and leaving page 1 through tornaAllElenco
 * clears this state and reloads the list.
 */
#include "frmprenotazioni.h"

#include "creadispo.h"
#include "prenotazioni.h"
#include "workorders/frmgesttarno.h"
#include "workorders/gesttarno.h"

#include "core/clifor.h"
#include "core/convert.h"
#include "core/dialoghicomuni.h"
#include "core/formattazione.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "platform/db/database.h"
#include "platform/ui/colonnefisse.h"
#include "platform/regional.h"
#include "platform/report/outputsink.h"
#include "platform/ui/prompt.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would then
// press one of them. Turning that off here keeps Enter in a filter or a field from starting a
// command.
QPushButton *frmPrenBottone(QWidget *genitore, const QString &nome, const QString &testo)
{
    auto *b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// The longest entry of each detail field: the column's width; none for
// dates, numbers and notes.
constexpr int kFrmPrenLunghezze[kCampiPrenotazione] = {25, 60, 50, 50, 0, 0, 0, 50, 0, 0, 100, 100, 20, 20, 20, 20, 100};

} // namespace

// Builds both pages before the first search at the end, since cmdCerca_Click needs the filter
// boxes and DataGrid1 to exist. Widgets made without a parent get one when their layout or page is
// added.
FrmPrenotazioni::FrmPrenotazioni(QWidget *parent) : QDialog(parent), m_archivio(mainConnection())
{
    setObjectName(u"FrmPrenotazioni"_s);
    setWindowTitle(u"Gestione prenotazioni"_s);
    m_pagine = new QStackedWidget(this);
    m_pagine->setObjectName(u"SSTab1"_s);

    // ---- page 0: filters, list, commands
    auto *elenco = new QWidget;
    auto *v0 = new QVBoxLayout(elenco);
    auto *filtra = new QGroupBox(u"Filtra"_s);
    auto *gf = new QGridLayout(filtra);
    static const char16_t *titoliFiltro[6] = {u"Cliente", u"Articolo", u"Disegno", u"Variante", u"Data Pren. (dal)",
                                              u"Data Cons. (entro)"};
    // The index i is at once the filter's number, its title and its grid column, so the order of
    // titoliFiltro must stay that of the values passed to FiltriPrenotazioni in cmdCerca_Click and
    // cmdStampa_Click.
    for (int i = 0; i < 6; ++i) {
        auto *f = new QLineEdit;
        f->setObjectName(u"filtro_%1"_s.arg(i));
        filtro[size_t(i)] = f;
        gf->addWidget(new QLabel(QString::fromUtf16(titoliFiltro[i])), 0, i);
        auto *cella = new QHBoxLayout;
        cella->addWidget(f, 1);
        if (i == 0 || i == 1) {
            auto *b = makeSearchButton(i == 0 ? u"cmdCli2"_s : u"cmdart2"_s, this);
            connect(b, &QPushButton::clicked, this, i == 0 ? &FrmPrenotazioni::cmdCli2_Click : &FrmPrenotazioni::cmdart2_Click);
            cella->addWidget(b);
        }
        gf->addLayout(cella, 1, i);
        // textChanged also fires when code sets the text, so the searches beside the boxes refresh
        // the list just by filling a filter. Each keystroke runs the query once.
        connect(f, &QLineEdit::textChanged, this, &FrmPrenotazioni::cmdCerca_Click);
    }
    v0->addWidget(filtra);
    DataGrid1 = new QTreeWidget;
    DataGrid1->setObjectName(u"DataGrid1"_s);
    DataGrid1->setRootIsDecorated(false);
    DataGrid1->setHeaderLabels({u"Clie"_s, u"Cliente"_s, u"Fornitore"_s, u"Articolo"_s, u"Disegno"_s, u"Variante"_s,
                                u"MetriPrenotati"_s, u"DataArrivo"_s, u"DataConsegna"_s, u"Settimana"_s, u"ID"_s});
    // The hidden columns still carry their text: cmdElimina_Click reads the customer code from
    // CClie and idCorrente the reservation's id from CID.
    DataGrid1->setColumnHidden(CClie, true);
    DataGrid1->setColumnHidden(CID, true);
    connect(DataGrid1, &QTreeWidget::itemDoubleClicked, this, [this] { cmdMODIFICA_Click(); });
    v0->addWidget(DataGrid1, 1);
    cmdCerca = frmPrenBottone(this, u"cmdCerca"_s, u"cerca"_s);
    cmdNew = frmPrenBottone(this, u"cmdNew"_s, u"nuovo"_s);
    cmdMODIFICA = frmPrenBottone(this, u"cmdMODIFICA"_s, u"modifica"_s);
    cmdElimina = frmPrenBottone(this, u"cmdElimina"_s, u"elimina"_s);
    cmdStampa = frmPrenBottone(this, u"cmdStampa"_s, u"Stampa"_s);
    cmbStampe = new QComboBox;
    cmbStampe->setObjectName(u"cmbStampe"_s);
    cmbStampe->addItems({u"per cliente"_s, u"per settimana"_s});
    cmdCreaDispo = frmPrenBottone(this, u"cmdCreaDispo"_s, u"crea dispo"_s);
    cmdImporta = frmPrenBottone(this, u"cmdImporta"_s, u"import xls"_s);
    cmdEsci = frmPrenBottone(this, u"cmdEsci"_s, u"esci"_s);
    connect(cmdCerca, &QPushButton::clicked, this, &FrmPrenotazioni::cmdCerca_Click);
    connect(cmdNew, &QPushButton::clicked, this, &FrmPrenotazioni::cmdNew_Click);
    connect(cmdMODIFICA, &QPushButton::clicked, this, &FrmPrenotazioni::cmdMODIFICA_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &FrmPrenotazioni::cmdElimina_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &FrmPrenotazioni::cmdStampa_Click);
    connect(cmdCreaDispo, &QPushButton::clicked, this, &FrmPrenotazioni::cmdCreaDispo_Click);
    connect(cmdImporta, &QPushButton::clicked, this, &FrmPrenotazioni::cmdImporta_Click);
    // QDialog::reject is virtual, so this connection runs the override below, with its question
    // about unsaved changes.
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottoni = new QHBoxLayout;
    // The list's type is spelled out because the pointers are of two classes, buttons and a combo
    // box, and the compiler could not deduce a common one.
    for (QWidget *b : std::initializer_list<QWidget *>{cmdCerca, cmdNew, cmdMODIFICA, cmdElimina, cmdStampa, cmbStampe,
                                                       cmdCreaDispo, cmdImporta})
        bottoni->addWidget(b);
    bottoni->addStretch();
    bottoni->addWidget(cmdEsci);
    v0->addLayout(bottoni);
    m_pagine->addWidget(elenco);

    // ---- page 1: the reservation's fields
    auto *dettaglio = new QWidget;
    auto *v1 = new QVBoxLayout(dettaglio);
    auto *g = new QGridLayout;
    for (int i = 0; i < kCampiPrenotazione; ++i) {
        auto *c = new QLineEdit;
        c->setObjectName(u"txtCampo_%1"_s.arg(i));
        // A length of 0 means no limit is set. Where there is one, QLineEdit applies it to text
        // set by code as well as to typed text.
        if (kFrmPrenLunghezze[i])
            c->setMaxLength(kFrmPrenLunghezze[i]);
        c->installEventFilter(this);
        // textEdited fires only for the user's typing, not for setText. Filling the page in mostra
        // therefore does not count as a change, while each command that writes into a field must
        // set m_modificata itself.
        connect(c, &QLineEdit::textEdited, this, [this] { m_modificata = true; });
        txtCampo[size_t(i)] = c;
    }
    lblnome = new QLabel;
    lblnome->setObjectName(u"lblnome"_s);
    // textChanged, unlike textEdited, also fires on setText, so the name beside the customer
    // follows when a reservation is loaded or a customer picked.
    connect(txtCampo[PCliente], &QLineEdit::textChanged, this, &FrmPrenotazioni::mostraNome);
    auto *ricCli = makeSearchButton(u"CmdRicCli"_s, this);
    auto *cercaArt = makeSearchButton(u"cmdCercaArt"_s, this);
    auto *ricFor = makeSearchButton(u"RicFor"_s, this);
    auto *genera = frmPrenBottone(this, u"cmdCampione"_s, u"genera"_s);
    connect(ricCli, &QPushButton::clicked, this, &FrmPrenotazioni::CmdRicCli_Click);
    connect(cercaArt, &QPushButton::clicked, this, &FrmPrenotazioni::cmdCercaArt_Click);
    connect(ricFor, &QPushButton::clicked, this, &FrmPrenotazioni::RicFor_Click);
    connect(genera, &QPushButton::clicked, this, &FrmPrenotazioni::cmdCampione_Click);
    // Two columns of fields; the customer's row carries its name.
    auto riga = [&](int campo, int r, int colonna, QWidget *accanto = nullptr, QWidget *ancora = nullptr) {
        // Each column of fields takes three grid columns: label, field and one left empty. For
        // colonna 1 the label goes to grid column 3 and the field to 4, which is why the stretch
        // is set on columns 1 and 4.
        g->addWidget(new QLabel(didascaliaPrenotazione(campo)), r, colonna * 3);
        auto *h = new QHBoxLayout;
        h->addWidget(txtCampo[size_t(campo)], 1);
        if (accanto)
            h->addWidget(accanto);
        if (ancora)
            h->addWidget(ancora, 2);
        g->addLayout(h, r, colonna * 3 + 1);
    };
    riga(PCliente, 0, 0, ricCli, lblnome);
    riga(PArticolo, 1, 0, cercaArt);
    riga(PDisegno, 2, 0);
    riga(PVariante, 3, 0);
    riga(PDataArrivo, 4, 0);
    riga(PDataConsegna, 5, 0);
    riga(PMetri, 6, 0);
    riga(PZerirad, 7, 0);
    riga(PCampione, 8, 0, genera);
    riga(PFornitore, 0, 1, ricFor);
    riga(PComposizione, 1, 1);
    riga(PAltUtile, 2, 1);
    riga(PAltTotale, 3, 1);
    riga(PPesoMtl, 4, 1);
    riga(PPesoMtq, 5, 1);
    riga(PDestinatario, 6, 1);
    riga(PNote, 7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    v1->addLayout(g);
    v1->addStretch(1);
    cmdConferma = frmPrenBottone(this, u"cmdConferma"_s, u"conferma"_s);
    cmdAnnulla = frmPrenBottone(this, u"cmdAnnulla"_s, u"annulla"_s);
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmPrenotazioni::cmdAnnulla_Click);
    auto *b1 = new QHBoxLayout;
    b1->addStretch();
    b1->addWidget(cmdConferma);
    b1->addWidget(cmdAnnulla);
    v1->addLayout(b1);
    m_pagine->addWidget(dettaglio);

    auto *root = new QVBoxLayout(this);
    root->addWidget(m_pagine);
    resize(1100, 650);
    cmdCerca_Click();
    cmbStampe->setCurrentIndex(0);
}

int FrmPrenotazioni::pagina() const
{
    return m_pagine->currentIndex();
}

// Reads the list again with the six filters as they stand. It is both the "cerca" command and the
// refresh after saving, deleting, importing or making a work order. The current row is not kept: a
// list with rows always comes back on its first one.
void FrmPrenotazioni::cmdCerca_Click()
{
    const FiltriPrenotazioni f = {filtro[0]->text(), filtro[1]->text(), filtro[2]->text(),
                                  filtro[3]->text(), filtro[4]->text(), filtro[5]->text()};
    const SqlPrenotazioni s = sqlPrenotazioni(Database::dialect(mainConnection()), f, OrdinePrenotazioni::Elenco);
    Query q(mainConnection());
    // The old list is cleared only after the query has succeeded, so a failed read leaves the
    // previous rows on screen.
    if (!q.exec(s.sql, s.params)) {
        erroreDb(u"Errore nella lettura delle prenotazioni."_s, q.lastError());
        return;
    }
    DataGrid1->clear();
    while (q.next()) {
        QStringList r;
        // Values are taken by position, so the query must return its columns in the order of the
        // Colonna enum, which the header labels follow too.
        for (int i = 0; i <= CID; ++i) {
            // The order of the tests matters: null comes first and gives an empty cell, then dates
            // and metres get their own format before the general case for numbers. The id passes
            // through that general case and must come out as plain digits, as idCorrente parses it
            // back.
            const DbValue v = q.value(i);
            if (v.isNull())
                r << QString();
            else if (i == CDataArrivo || i == CDataConsegna)
                r << regional::dateText(NullInData(v).date());
            else if (i == CMetri)
                r << regional::formatFixed(NullInValuta(v), 2);
            else if (v.isNumber())
                r << regional::formatFixed(NullInValuta(v), 0, false);
            else
                r << NullInTesto(v);
        }
        auto *item = new QTreeWidgetItem(r);
        // The metres as stored, plain: what "crea dispo" offers as metres received.
        item->setData(CMetri, Qt::UserRole, NullInTesto(q.value(CMetri)));
        DataGrid1->addTopLevelItem(item);
    }
    // Fitting to the contents has to come before the minimum widths below, because it would
    // otherwise shrink those columns again.
    for (int c = CCliente; c < CID; ++c)
        DataGrid1->resizeColumnToContents(c);
    // The customer's name, the design and the metres keep the widths the
    // office is used to, or wider where a heading or a value needs it; the
    // other columns fit their contents.
    larghezzaAlmeno(DataGrid1, CCliente, tw(2750));
    larghezzaAlmeno(DataGrid1, CDisegno, tw(1000));
    larghezzaAlmeno(DataGrid1, CMetri, tw(750));
    // A fresh list stands on its first reservation, the one "modifica",
    // "elimina" and "crea dispo" take unless another row is chosen.
    if (DataGrid1->topLevelItemCount() > 0)
        DataGrid1->setCurrentItem(DataGrid1->topLevelItem(0));
}

// Gives nothing when the list has no current row or the id cell is not a whole number, and callers
// then do nothing. toLongLong accepts no thousands separators, so "1.234" would count as no id.
std::optional<int64_t> FrmPrenotazioni::idCorrente() const
{
    QTreeWidgetItem *riga = DataGrid1->currentItem();
    if (!riga)
        return std::nullopt;
    bool ok = false;
    const qlonglong id = riga->text(CID).toLongLong(&ok);
    return ok ? std::optional<int64_t>(id) : std::nullopt;
}

// Fills page 1 from p and remembers the id and the values as read for the later save. Callers set
// the focus afterwards, since colora(nullptr) takes the highlight off every field.
void FrmPrenotazioni::mostra(const Prenotazione &p)
{
    m_aperta = p.id;
    m_letti = p.letti;
    for (int i = 0; i < kCampiPrenotazione; ++i)
        txtCampo[size_t(i)]->setText(p.campi[size_t(i)]);
    // Cleared after the fields are filled, so the page starts as unchanged. cmdNew_Click sets it
    // again after this call for a new reservation.
    m_modificata = false;
    colora(nullptr);
    m_pagine->setCurrentIndex(1);
}

// The common way back to page 0, after a save as after "annulla". The state of page 1 is dropped
// first, and the reloaded list stands on its first row, not on the reservation just edited.
void FrmPrenotazioni::tornaAllElenco()
{
    m_aperta.reset();
    m_letti.reset();
    m_modificata = false;
    cmdCerca_Click();
    m_pagine->setCurrentIndex(0);
}

// A new reservation has no id and no values as read; only the arrival date is filled in, with
// today's.
void FrmPrenotazioni::cmdNew_Click()
{
    Prenotazione p;
    p.campi[PDataArrivo] = regional::dateText(QDate::currentDate());
    mostra(p);
    m_modificata = true; // a new row is pending until "conferma" or "annulla"
    txtCampo[PCliente]->setFocus();
}

// The reservation is read again by its id instead of being taken from the row, which may be out of
// date and lacks several of the fields. When the read fails the list is refreshed and page 0
// stays.
void FrmPrenotazioni::cmdMODIFICA_Click()
{
    const std::optional<int64_t> id = idCorrente();
    if (!id)
        return;
    QString errore;
    const std::optional<Prenotazione> p = m_archivio.carica(*id, &errore);
    if (!p) {
        erroreDb(u"Errore nella lettura della prenotazione."_s, errore);
        cmdCerca_Click();
        return;
    }
    mostra(*p);
    txtCampo[PCliente]->setFocus();
}

// Sends the fields as text, with the id and the values first read, to m_archivio.registra. On
// refusal page 1, its contents and m_modificata stay as they are, so the user can correct and
// confirm again, and closing still asks.
bool FrmPrenotazioni::cmdConferma_Click()
{
    Prenotazione p;
    p.id = m_aperta;
    p.letti = m_letti;
    for (int i = 0; i < kCampiPrenotazione; ++i)
        p.campi[size_t(i)] = txtCampo[size_t(i)]->text();
    // The metres as shown ("1.234,50") or as typed ("12.5") read alike.
    QString errore;
    // Filled by registra with the values found stored, by field index. If the metres were read as
    // 100 and another workstation has stored 80, the first confirmation is refused and m_letti
    // takes 80; the second is then compared with 80.
    QHash<int, QString> registrati;
    if (!m_archivio.registra(p, &errore, &registrati)) {
        // Told what another workstation stored, the user who confirms again
        // means his values: they are then compared with what he was told.
        if (m_letti)
            for (auto it = registrati.cbegin(); it != registrati.cend(); ++it)
                (*m_letti)[size_t(it.key())] = it.value();
        msgBox(u"Prenotazione non registrata.\n"_s + errore, Buttons::Ok, Icon::Critical, windowTitle());
        return false;
    }
    tornaAllElenco();
    return true;
}

// Drops what was typed without asking, unlike reject, which offers to save it.
void FrmPrenotazioni::cmdAnnulla_Click()
{
    tornaAllElenco();
}

// Deletes the current row's reservation after a Yes. The list is reloaded whether or not the
// deletion succeeded, so that the user sees what is stored now.
void FrmPrenotazioni::cmdElimina_Click()
{
    const std::optional<int64_t> id = idCorrente();
    if (!id)
        return;
    // What the row shows, as the user answers about it.
    QHash<int, QString> mostrati;
    if (QTreeWidgetItem *riga = DataGrid1->currentItem()) {
        // Pairs each field index with its list column, as the two orders differ. The texts are
        // those on screen, so a change to the list's formats also changes what elimina receives.
        const std::pair<int, int> campi[] = {{PCliente, CClie},       {PFornitore, CFornitore},
                                             {PArticolo, CArticolo},  {PDisegno, CDisegno},
                                             {PVariante, CVariante},  {PMetri, CMetri},
                                             {PDataArrivo, CDataArrivo}, {PDataConsegna, CDataConsegna}};
        for (const auto &[campo, colonna] : campi)
            mostrati.insert(campo, riga->text(colonna));
    }
    if (msgBox(u"Sei sicuro di voler eliminare la prenotazione selezionata?"_s, Buttons::YesNo) != Answer::Yes)
        return;
    QString errore;
    // Set by elimina when the refusal comes from a reservation changed meanwhile. That gets a
    // plain warning with its own text, while other failures are told as database errors.
    bool cambiata = false;
    if (!m_archivio.elimina(*id, &errore, mostrati, &cambiata)) {
        if (cambiata)
            msgBox(errore, Buttons::Ok, Icon::Warning, windowTitle());
        else
            erroreDb(u"Errore nell'eliminazione della prenotazione."_s, errore);
    }
    cmdCerca_Click();
}

void FrmPrenotazioni::cmdCampione_Click()
{
    QString errore;
    const std::optional<int64_t> n = m_archivio.prossimoCampione(&errore);
    if (!n) {
        erroreDb(u"Errore nella lettura dei campioni."_s, errore);
        return;
    }
    txtCampo[PCampione]->setText(QString::number(*n));
    // setText does not fire textEdited, so the change is marked by hand, as in the searches below.
    m_modificata = true;
    txtCampo[PCampione]->setFocus();
}

// For the searches, which ask once per choice and can show a message on failure. mostraNome does
// the same read at each keystroke and keeps to the label instead.
std::optional<QString> FrmPrenotazioni::nomeDi(int32_t codice)
{
    QString errore;
    const std::optional<QString> nome = m_archivio.nomeCliente(QString::number(codice), &errore);
    if (!nome)
        erroreDb(u"Errore nella lettura del cliente."_s, errore);
    return nome;
}

void FrmPrenotazioni::mostraNome()
{
    QString errore;
    const std::optional<QString> nome = m_archivio.nomeCliente(txtCampo[PCliente]->text(), &errore);
    // Each keystroke reads the name: a failed read says so in the label.
    lblnome->setText(nome ? *nome : u"(errore nella lettura del cliente)"_s);
}

// Picking a customer fills two fields, the customer's code and, when the name can be read, the
// supplier with that name. A code of 0 or less counts as no choice and leaves everything as it
// was.
void FrmPrenotazioni::CmdRicCli_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[PCliente]->text(), {});
    if (d.Codice <= 0)
        return;
    txtCampo[PCliente]->setText(QString::number(d.Codice));
    // A name that cannot be read leaves the supplier as typed.
    if (const std::optional<QString> nome = nomeDi(d.Codice))
        txtCampo[PFornitore]->setText(*nome);
    m_modificata = true;
    txtCampo[PCliente]->setFocus();
}

// Writes the name found, not the code, into the supplier field. If the name cannot be read,
// neither the field nor m_modificata changes.
void FrmPrenotazioni::RicFor_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[PFornitore]->text(), {});
    if (d.Codice <= 0)
        return;
    const std::optional<QString> nome = nomeDi(d.Codice);
    if (!nome)
        return;
    txtCampo[PFornitore]->setText(*nome);
    m_modificata = true;
}

// Shared by the detail page and the filters: each passes its own customer box, whose text goes
// into the article search. A blank result means to both callers that nothing was picked.
QString FrmPrenotazioni::articoloCercato(const QString &cliente)
{
    return frmZTricerca::Apri(ricercaArticoloCliente(cliente));
}

void FrmPrenotazioni::cmdCercaArt_Click()
{
    const QString codice = articoloCercato(txtCampo[PCliente]->text());
    if (codice.trimmed().isEmpty())
        return;
    txtCampo[PArticolo]->setText(codice);
    m_modificata = true;
    txtCampo[PArticolo]->setFocus();
}

void FrmPrenotazioni::cmdCli2_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, filtro[0]->text(), {});
    if (d.Codice <= 0)
        return;
    // Setting the text starts the search through textChanged, so cmdCerca_Click is not called
    // here. Picking the customer already in the box changes nothing and reads nothing.
    filtro[0]->setText(QString::number(d.Codice));
    filtro[0]->setFocus();
}

void FrmPrenotazioni::cmdart2_Click()
{
    const QString codice = articoloCercato(filtro[0]->text());
    if (codice.trimmed().isEmpty())
        return;
    filtro[1]->setText(codice);
    filtro[1]->setFocus();
}

// Prints with the filters now in the boxes, using the same query builder as the list but another
// order. The layout is created by class name from the form registry, and a name that gives none is
// told to the user.
void FrmPrenotazioni::cmdStampa_Click()
{
    // Relies on the order of the entries in cmbStampe: index 1 is "per settimana", and any other
    // index prints by customer.
    const bool settimana = cmbStampe->currentIndex() == 1;
    const QString classe = settimana ? u"ActPreno2"_s : u"ActPreno"_s;
    std::unique_ptr<rpt::Report> layout = FormRegistry::instance().createLayout(classe);
    if (!layout) {
        msgBox(u"La stampa %1 non è disponibile."_s.arg(classe), Buttons::Ok, Icon::Warning, windowTitle());
        return;
    }
    const FiltriPrenotazioni f = {filtro[0]->text(), filtro[1]->text(), filtro[2]->text(),
                                  filtro[3]->text(), filtro[4]->text(), filtro[5]->text()};
    const SqlPrenotazioni s =
        sqlPrenotazioni(Database::dialect(mainConnection()), f,
                        settimana ? OrdinePrenotazioni::PerSettimana : OrdinePrenotazioni::PerCliente);
    layout->dataControl.connectionString = mainConnection();
    layout->dataControl.source = s.sql;
    layout->dataControl.params = s.params;
    // Made at the first print and kept until the program ends, so it outlives this call. It is
    // used only when impostaUscita has set no other output.
    static rpt::QtOutputSink anteprima;
    const rpt::RunResult r = rpt::runAndPreview(*layout, m_uscita ? *m_uscita : anteprima);
    if (!r.ok)
        msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical, windowTitle());
}

// Gives one field the highlight and every other the dialog's own background, so at most one is
// marked. With nullptr no field matches and all go back to normal.
void FrmPrenotazioni::colora(QLineEdit *conFuoco)
{
    for (QLineEdit *e : txtCampo) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, e == conFuoco ? QColor(253, 245, 174) : palette().color(QPalette::Base));
        e->setPalette(p);
    }
}

// An empty date is accepted. The text is only checked, never rewritten, so the field keeps the
// date in the form it was typed.
bool FrmPrenotazioni::validaData(int campo)
{
    const QString t = txtCampo[size_t(campo)]->text().trimmed();
    if (t.isEmpty())
        return true;
    const std::optional<QDateTime> d = regional::parseDateTime(t);
    if (d && d->isValid())
        return true;
    msgBox(u"Il formato della data non è corretto"_s);
    return false;
}

// Sees the events of the detail fields, on which the constructor installs it, and finds the
// field's index from its position in txtCampo. The event always goes on to the base class, so the
// box still handles its own focus.
bool FrmPrenotazioni::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    const auto it = box ? std::find(txtCampo.begin(), txtCampo.end(), box) : txtCampo.end();
    if (it != txtCampo.end()) {
        const int campo = int(it - txtCampo.begin());
        if (e->type() == QEvent::FocusIn) {
            // The metres are typed as a plain number, without thousands.
            if (campo == PMetri && !box->text().trimmed().isEmpty())
                if (const auto a = regional::readTypedAmount(box->text()))
                    box->setText(regional::numberText(*a));
            colora(box);
        } else if (e->type() == QEvent::FocusOut) {
            colora(box);
            if (campo == PMetri) {
                // A copy, as box->text() gives a temporary. The rewritten metres go in through
                // setText, which does not fire textEdited, so merely passing through the field
                // does not mark the reservation as changed.
                QString t = box->text();
                box->setText(PuntoInVirgola(t));
            }
            else if ((campo == PDataArrivo || campo == PDataConsegna) && m_pagine->currentIndex() == 1
                     && !validaData(campo))
                box->setFocus();
        }
    }
    return QDialog::eventFilter(o, e);
}

void FrmPrenotazioni::keyPressEvent(QKeyEvent *e)
{
    // Esc never drops a reservation being edited: "annulla" does that.
    if (e->key() == Qt::Key_Escape && m_pagine->currentIndex() == 1)
        return;
    // On the list Esc reaches QDialog, which closes the dialog through reject.
    QDialog::keyPressEvent(e);
}

// Reached from "esci", from Esc on the list and from the window's close button. It asks only when
// page 1 has unsaved changes: Cancel stays, No closes without saving, Yes saves and closes.
void FrmPrenotazioni::reject()
{
    if (m_pagine->currentIndex() == 1 && m_modificata) {
        const Answer a = msgBox(u"Registrare le modifiche della prenotazione ?"_s, Buttons::YesNoCancel,
                                Icon::None, windowTitle());
        // cmdConferma_Click runs only after a Yes, thanks to the short-circuit. If it refuses the
        // save, the dialog stays open on page 1.
        if (a == Answer::Cancel || (a == Answer::Yes && !cmdConferma_Click()))
            return;
    }
    QDialog::reject();
}

// Asks for the customer first, then for the workbook; giving up at either step imports nothing.
// The import itself is in importa, which needs neither question.
void FrmPrenotazioni::cmdImporta_Click()
{
    const DatiCliFor scelto = CercaCliFor(globals().CodiceDitta, u"C"_s, {}, {});
    if (scelto.Codice < 1)
        return;
    const QString percorso = PromptService::current().openFile({}, {}, u"Files Excel (*.xlsx)"_s);
    if (percorso.isEmpty())
        return;
    importa(Amount(scelto.Codice), percorso);
}

void FrmPrenotazioni::importa(Amount cliente, const QString &percorso)
{
    const EsitoImportPrenotazioni e = importaPrenotazioni(percorso, cliente, QDate::currentDate(), mainConnection());
    if (!e.ok) {
        msgBox(u"Importazione non eseguita: nessuna prenotazione aggiunta.\n"_s + e.errore, Buttons::Ok,
               Icon::Critical);
        return;
    }
    // The message gives the full count of refused cells but lists at most 20 of them: with 35
    // refused it says 35 and shows the first 20.
    QString testo = u"importazione completata"_s;
    // Cells the columns could not take are told: the rows went in without them.
    if (!e.rifiutate.isEmpty())
        testo += u"\n\nCelle non accettate (lasciate vuote): %1\n%2"_s.arg(e.rifiutate.size())
                     .arg(e.rifiutate.mid(0, 20).join(u'\n'));
    msgBox(testo);
    cmdCerca_Click();
}

// Asks for the metres, makes the work order on the form's own logic and then opens that form in
// one of two ways, depending on whether the save went through.
void FrmPrenotazioni::cmdCreaDispo_Click()
{
    QTreeWidgetItem *riga = DataGrid1->currentItem();
    if (!riga)
        return;
    // The metres offered come from the item's user data, the stored value, not from the cell's
    // text, which is formatted with two decimals.
    const std::optional<QString> risposta =
        PromptService::current().input(u"Inserisci i metri ricevuti"_s, u"Creazione nuova disposizione"_s,
                                       riga->data(CMetri, Qt::UserRole).toString());
    // Cancel makes no work order, and an answer that is no number is told
    // rather than taken for 0 metres (a work order nobody asked for, to be
    // found and deleted). An answer left empty is 0 metres received: the
    // work order is made and the reservation keeps its metres. A point typed
    // is the decimal point, as in the metres field: 400.5 is not 4005 metres.
    if (!risposta)
        return;
    const QString testo = risposta->trimmed();
    const std::optional<Amount> letti = testo.isEmpty() ? std::optional<Amount>(Amount(0))
                                                        : regional::readTypedAmount(testo);
    if (!letti) {
        msgBox(u"I metri ricevuti \"%1\" non sono un numero: nessuna disposizione creata."_s.arg(testo),
               Buttons::Ok, Icon::Warning, u"Creazione nuova disposizione"_s);
        return;
    }
    const Amount ricevuti = *letti;
    const std::optional<int64_t> id = idCorrente();
    if (!id)
        return;
    // The operator completes the work order on its own form, filled here.
    frmGestTarno f({}, this, mainConnection());
    const EsitoCreaDispo e = creaDispoSu(f.logica(), *id, ricevuti);
    // Without a number there is nothing to open, and creaDispoSu has already told any error.
    if (e.numero.isEmpty())
        return;
    if (e.salvata || !e.errore.isEmpty()) {
        f.ApriScheda(e.numero);
        return;
    }
    // Its save was refused (a value the work order cannot take, a failure):
    // the form keeps what was filled for the operator to mend, and the
    // reservation goes down with his save of the work order there, in its
    // transaction (the form still holds the write).
    f.ApriCompilata();
    // creaDispoSu refreshed the list before the form was opened. The operator's save there can
    // still change the reservation, so the list is read once more.
    cmdCerca_Click();
}

// Works on a GestTarno of its own, opened first and gone when the call ends, so no form takes
// part.
QString FrmPrenotazioni::creaDispo(Amount ricevuti)
{
    const std::optional<int64_t> id = idCorrente();
    if (!id)
        return {};
    GestTarno g(mainConnection());
    g.apri();
    return creaDispoSu(g, *id, ricevuti).numero;
}

// The id comes as a value because the refresh at the end moves the current row: after this call
// idCorrente would give the first reservation of the new list, not the one just used.
EsitoCreaDispo FrmPrenotazioni::creaDispoSu(GestTarno &g, int64_t id, Amount ricevuti)
{
    const EsitoCreaDispo e = creaDispoDaPrenotazione(g, id, ricevuti, mainConnection());
    if (!e.errore.isEmpty())
        erroreDb(u"Errore nella creazione della disposizione."_s, e.errore);
    // Done after a failure too, so the list shows the reservation's metres as they are stored now.
    cmdCerca_Click();
    return e;
}

} // namespace tz
