// The register forms of the delivery notes.
#include "shipping/ddt/registri/frmregistri.h"

#include "core/clifor.h"
#include "core/formregistry.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "platform/db/schema.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QColor kFrmregBloccato(224, 224, 224);
const QColor kFrmregConFuoco(253, 245, 174);

// The field with the focus pale yellow, locked ones grey, the rest in the
// window colour; with no focus (`fuoco` null) only the locked ones grey.
template <size_t N>
void frmregColora(const std::array<QLineEdit *, N> &campi, QObject *fuoco)
{
    for (QLineEdit *e : campi) {
        if (!e)
            continue;
        QPalette p = e->palette();
        const QColor c = e->isReadOnly() ? kFrmregBloccato
                         : e == fuoco    ? kFrmregConFuoco
                                         : QPalette().color(QPalette::Base);
        p.setColor(QPalette::Base, c);
        e->setPalette(p);
    }
}

int frmregLarghezza(const QString &tabella, const QString &colonna)
{
    const TableDef *t = SchemaRegistry::instance().table(tabella);
    const ColumnDef *c = t ? t->column(colonna) : nullptr;
    return c && c->width > 0 ? c->width : 32767;
}

// The print of the carriers form: the defect-code table, every group.
const QString kVettoriTabellaDifetti = u"actTabellaDifetti"_s;

} // namespace

// ---- FrmVettori -------------------------------------------------------------------

FrmVettori::FrmVettori(QWidget *parent) : QDialog(parent), m_logica(mainConnection())
{
    setWindowTitle(u"Gestione vettori"_s);
    auto *g = new QGridLayout(this);
    const struct {
        int indice;
        const char16_t *etichetta, *colonna;
    } campi[] = {{0, u"Codice", u"KQ20_CODICE"},         {1, u"Rag.Sociale", u"KQ20_RAGSOC"},
                 {2, u"Indirizzo", u"KQ20_INDIRIZZO1"},  {3, u"", u"KQ20_INDIRIZZO2"},
                 {4, u"Part.Iva", u"KQ20_PARTIVA"},      {6, u"Albo", u"KQ20_ALBO"},
                 {7, u"Contatti", u"KQ20_CONTATTI1"},    {8, u"", u"KQ20_CONTATTI2"}};
    int riga = 0;
    for (const auto &c : campi) {
        auto *e = new QLineEdit(this);
        e->setObjectName(u"txtCampo_%1"_s.arg(c.indice));
        e->setMaxLength(frmregLarghezza(u"KQ20_VETTORI"_s, QString::fromUtf16(c.colonna)));
        e->installEventFilter(this);
        txtCampo[c.indice] = e;
        g->addWidget(new QLabel(QString::fromUtf16(c.etichetta), this), riga, 0);
        g->addWidget(e, riga, 1);
        ++riga;
    }
    // Enter in a box presses no button: in the code box it is the look-up.
    cmdRicerca = makeButton(u"cmdRicerca"_s, u"..."_s, this);
    g->addWidget(cmdRicerca, 0, 2);
    lblOperazione = new QLabel(this);
    lblOperazione->hide();
    auto *bottoni = new QHBoxLayout;
    const char16_t *testi[] = {u"&Registra", u"&Annulla", u"&Elimina", u"&Nuovo", u"Stampa"};
    for (int i = 0; i < 5; ++i) {
        cmdInternav[i] = makeButton(u"cmdInternav_%1"_s.arg(i), QString::fromUtf16(testi[i]), this);
        bottoni->addWidget(cmdInternav[i]);
        connect(cmdInternav[i], &QPushButton::clicked, this, [this, i] { cmdInternavClick(i); });
    }
    // The listing of the whole defect-code table lives with the reports:
    // without it the button stays disabled.
    cmdInternav[4]->setEnabled(FormRegistry::instance().hasQueryJob(kVettoriTabellaDifetti));
    g->addLayout(bottoni, riga, 0, 1, 3);
    connect(txtCampo[0], &QLineEdit::returnPressed, this, &FrmVettori::cmdCercaCodice);
    connect(cmdRicerca, &QPushButton::clicked, this, &FrmVettori::cmdRicercaClick);
    // The window's close is the exit and asks nothing: Esc and the close do
    // nothing while a shown carrier holds edits not registered.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->seguiTutti(txtCampo);
    guardia->setModifiche([this, guardia] { return m_logica.inModifica() && guardia->cambiata(); });
    mostra();
}

void FrmVettori::mostra()
{
    const bool modifica = m_logica.inModifica();
    txtCampo[0]->setReadOnly(modifica);
    cmdRicerca->setEnabled(!modifica);
    const Vettore v = m_logica.corrente().value_or(Vettore{});
    const QString valori[] = {v.codice, v.ragSoc, v.indirizzo1, v.indirizzo2, v.partIva, {}, v.albo, v.contatti1, v.contatti2};
    for (size_t i = 0; i < txtCampo.size(); ++i) {
        if (!txtCampo[i])
            continue;
        if (i > 0)
            txtCampo[i]->setReadOnly(!modifica);
        if (i > 0 || modifica)
            txtCampo[i]->setText(valori[i]);
    }
    if (!modifica)
        txtCampo[0]->clear();
    lblOperazione->setText(m_logica.operazione());
    (modifica ? txtCampo[1] : txtCampo[0])->setFocus();
    frmregColora(txtCampo, focusWidget());
    if (GuardiaUscita *g = GuardiaUscita::di(this))
        g->segnaSalvato();
}

void FrmVettori::cmdCercaCodice()
{
    if (m_logica.inModifica() || !GestioneVettori::codice(txtCampo[0]->text()))
        return;
    m_logica.cercaCodice(txtCampo[0]->text());
    mostra();
}

void FrmVettori::cmdRicercaClick()
{
    RichiestaRicerca r = RichiestaRicerca::suTabella(u"Trova vettore"_s, u"KQ20_VETTORI"_s,
                                                      {{u"KQ20_CODICE"_s, u"Codice"_s}, {u"KQ20_RAGSOC"_s, u"RagSoc"_s}},
                                                      u"Codice"_s);
    const QString c = frmZTricerca::Apri(r);
    if (c.isEmpty())
        return;
    txtCampo[0]->setText(c);
    cmdCercaCodice();
}

void FrmVettori::cmdInternavClick(int indice)
{
    if (indice == 4) {
        // Every group of the defect-code table, group after group; the
        // carrier shown and its typing stay as they are.
        FormRegistry::instance().runQueryJob(kVettoriTabellaDifetti, QString(), {}, {});
        return;
    }
    switch (indice) {
    case 0:
        if (m_logica.inModifica()) {
            Vettore v;
            v.ragSoc = txtCampo[1]->text();
            v.indirizzo1 = txtCampo[2]->text();
            v.indirizzo2 = txtCampo[3]->text();
            v.partIva = txtCampo[4]->text();
            v.albo = txtCampo[6]->text();
            v.contatti1 = txtCampo[7]->text();
            v.contatti2 = txtCampo[8]->text();
            if (!m_logica.registra(v)) {
                // The message is shown; the typing stays for a retry, and
                // over another workstation's save the boxes left alone show
                // what it stored.
                const QString valori[] = {v.ragSoc, v.indirizzo1, v.indirizzo2, v.partIva,
                                          v.albo,   v.contatti1, v.contatti2};
                const int caselle[] = {1, 2, 3, 4, 6, 7, 8};
                for (int i = 0; i < 7; ++i)
                    if (txtCampo[caselle[i]]->text() != valori[i])
                        txtCampo[caselle[i]]->setText(valori[i]);
                return;
            }
        }
        break;
    case 1: m_logica.annulla(); break;
    case 2: m_logica.elimina(m_logica.inModifica() ? m_logica.corrente()->codice : txtCampo[0]->text()); break;
    case 3: m_logica.nuovo(); break;
    }
    // Every button ends in search mode, "&Nuovo" keeping its mark.
    if (indice != 3)
        m_logica.annulla();
    mostra();
}

void FrmVettori::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aperta)
        return;
    m_aperta = true;
    // Only the opening says the table cannot be read; the form stays open.
    if (const QString errore = m_logica.apri(); !errore.isNull())
        msgBox(u"Errore nell'apertura della gestione vettori. ("_s + errore + u")"_s, Buttons::Ok, Icon::Warning,
               u"Errore"_s);
}

bool FrmVettori::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn)
        frmregColora(txtCampo, o);
    else if (e->type() == QEvent::FocusOut) {
        frmregColora(txtCampo, nullptr);
        if (o == txtCampo[0])
            cmdCercaCodice();
    }
    return QDialog::eventFilter(o, e);
}

// ---- FrmDestina -------------------------------------------------------------------

FrmDestina::FrmDestina(QWidget *parent) : QDialog(parent), m_logica(mainConnection(), globals().CodiceDitta)
{
    setWindowTitle(u"TarnoZT    Gestione Destinazioni"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto *g = new QGridLayout(this);
    // One size: the dialog is as large as its fields and buttons need.
    g->setSizeConstraint(QLayout::SetFixedSize);
    const struct {
        int indice;
        const char16_t *etichetta, *colonna;
        int riga, colonnaGriglia;
    } campi[] = {{0, u"Codice", nullptr, 0, 0},       {1, u"Rag.Soc.", u"KQ37_RAGSOC", 1, 0},
                 {5, u"Indirizzo", u"KQ37_INDIRIZZO", 2, 0}, {2, u"Cap", u"KQ37_CAP", 3, 0},
                 {3, u"Città", u"KQ37_CITTA", 3, 2},     {4, u"Prov", u"KQ37_PROV", 3, 4}};
    for (const auto &c : campi) {
        auto *e = new QLineEdit(this);
        e->setObjectName(u"txtCampo_%1"_s.arg(c.indice));
        // Typing stops at six digits for the code, but a code the searches
        // hand back (a customer's through "Cerca cliente") may be longer: it
        // shows whole, or Enter would look up and save another destination.
        limitaDigitazione(e, c.colonna ? frmregLarghezza(u"KQ37_DESTINAZIONI"_s, QString::fromUtf16(c.colonna)) : 6);
        e->installEventFilter(this);
        txtCampo[c.indice] = e;
        g->addWidget(new QLabel(QString::fromUtf16(c.etichetta), this), c.riga, c.colonnaGriglia);
        // "Rag.Soc." and "Indirizzo" take the whole line.
        const bool intera = c.indice == 1 || c.indice == 5;
        g->addWidget(e, c.riga, c.colonnaGriglia + 1, 1, intera ? 5 : 1);
    }
    // Enter in a box presses no button: in the code box it is the look-up.
    // The destination search is a picture button without a caption.
    cmdRicerca = makeSearchButton(u"cmdRicerca"_s, this);
    cmdRicerca->setFixedWidth(cmdRicerca->iconSize().width() + 16);
    cmdCli = makeButton(u"cmdCli"_s, u"Cerca cliente"_s, this);
    g->addWidget(cmdRicerca, 0, 2);
    g->addWidget(cmdCli, 0, 3);
    auto *bottoni = new QHBoxLayout;
    const struct {
        int indice;
        const char16_t *testo;
    } pulsanti[] = {{1, u"Nuovo (con scelta cliente)"}, {3, u"&Nuovo"}, {0, u"&Registra"}, {2, u"&Elimina"}};
    for (const auto &p : pulsanti) {
        auto *b = makeButton(u"cmdInternav_%1"_s.arg(p.indice), QString::fromUtf16(p.testo), this);
        cmdInternav[p.indice] = b;
        connect(b, &QPushButton::clicked, this, [this, i = p.indice] { cmdInternavClick(i); });
        if (p.indice == 2)
            b->hide(); // no destination is ever deleted here
        else
            bottoni->addWidget(b);
    }
    g->addLayout(bottoni, 4, 0, 1, 6);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, this);
    cmdEsci->setToolTip(u"Esci da questa procedura"_s);
    cmdEsci->setGeometry(-1000, -1000, 10, 10); // outside the visible part; Alt+X still reaches it
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);
    connect(txtCampo[0], &QLineEdit::returnPressed, this, &FrmDestina::invioCodice);
    connect(cmdRicerca, &QPushButton::clicked, this, &FrmDestina::cmdRicercaClick);
    connect(cmdCli, &QPushButton::clicked, this, &FrmDestina::cmdCliClick);
    setTabOrder(txtCampo[0], cmdRicerca);
    setTabOrder(cmdRicerca, txtCampo[1]);
    setTabOrder(txtCampo[1], txtCampo[5]);
    setTabOrder(txtCampo[5], txtCampo[2]);
    setTabOrder(txtCampo[2], txtCampo[3]);
    setTabOrder(txtCampo[3], txtCampo[4]);
    setTabOrder(txtCampo[4], cmdInternav[0]);
    setTabOrder(cmdInternav[0], cmdInternav[3]);
    setTabOrder(cmdInternav[3], cmdCli);
    setTabOrder(cmdCli, cmdInternav[1]);

    // Esc leaves as "Esci e&xit" does; that asks nothing, so Esc does
    // nothing while a shown destination holds edits not registered.
    auto *guardia = new GuardiaUscita(this, [this] { close(); });
    guardia->segui({txtCampo[1], txtCampo[2], txtCampo[3], txtCampo[4], txtCampo[5]});
    guardia->setModifiche([this, guardia] { return m_logica.corrente().has_value() && guardia->cambiata(); });
}

Destinazione FrmDestina::campi() const
{
    Destinazione d;
    d.ragSoc = txtCampo[1]->text();
    d.cap = txtCampo[2]->text();
    d.citta = txtCampo[3]->text();
    d.prov = txtCampo[4]->text();
    d.indirizzo = txtCampo[5]->text();
    return d;
}

void FrmDestina::mostra()
{
    const Destinazione d = m_logica.corrente().value_or(Destinazione{});
    txtCampo[1]->setText(d.ragSoc);
    txtCampo[2]->setText(d.cap);
    txtCampo[3]->setText(d.citta);
    txtCampo[4]->setText(d.prov);
    txtCampo[5]->setText(d.indirizzo);
    if (GuardiaUscita *g = GuardiaUscita::di(this))
        g->segnaSalvato();
}

void FrmDestina::senzaDestinazione(QLineEdit *fuoco)
{
    // The fields go blank before the code is looked up: a question about a
    // code not stored is never asked over another destination's name.
    for (int i = 1; i < 6; ++i)
        txtCampo[i]->clear();
    fuoco->setFocus();
}

void FrmDestina::invioCodice()
{
    senzaDestinazione(txtCampo[1]);
    m_logica.cercaCodice(txtCampo[0]->text());
    mostra();
    txtCampo[1]->setFocus();
}

void FrmDestina::cmdInternavClick(int indice)
{
    // The shown destination is written first; a write that fails (its
    // message shown) stops the button, or the next destination would be
    // put over what was typed and never stored.
    if (m_logica.corrente()) {
        Destinazione d = campi();
        if (!m_logica.registra(d)) {
            // Over another workstation's save the boxes left alone show
            // what it stored; the typing stays either way.
            const QString valori[] = {d.ragSoc, d.cap, d.citta, d.prov, d.indirizzo};
            for (int i = 1; i < 6; ++i)
                if (txtCampo[i]->text() != valori[i - 1])
                    txtCampo[i]->setText(valori[i - 1]);
            return;
        }
        if (GuardiaUscita *g = GuardiaUscita::di(this))
            g->segnaSalvato();
    }
    if (indice == 3) {
        txtCampo[0]->clear();
        if (const auto n = m_logica.nuovo())
            txtCampo[0]->setText(QString::number(*n));
        mostra();
        txtCampo[1]->setFocus();
    } else if (indice == 1) {
        txtCampo[0]->clear();
        senzaDestinazione(txtCampo[0]);
        const int32_t cliente = CercaCliFor(globals().CodiceDitta, u"A"_s, {}, {}).Codice;
        txtCampo[0]->setText(QString::number(cliente));
        senzaDestinazione(txtCampo[1]);
        m_logica.destinazioneCliente(cliente, false);
        mostra();
        txtCampo[1]->setFocus();
    }
}

void FrmDestina::cmdCliClick()
{
    const int32_t cliente = CercaCliFor(globals().CodiceDitta, u"A"_s, {}, {}).Codice;
    txtCampo[0]->setText(QString::number(cliente));
    senzaDestinazione(txtCampo[1]);
    m_logica.destinazioneCliente(cliente, true);
    mostra();
    txtCampo[1]->setFocus();
}

void FrmDestina::cmdRicercaClick()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova Cliente"_s;
    r.pSelect = u"KQ37_CODICE as Codice, KQ37_RagSoc as RagSoc FROM KQ37_DESTINAZIONI"_s;
    r.pWhere = u"1=1"_s;
    r.pOrder = u"KQ37_CODICE"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ37_RagSoc"_s, u"RagSoc"_s, u"String"_s}, {u"KQ37_Codice"_s, u"Codice"_s, u"String"_s}};
    txtCampo[0]->setText(frmZTricerca::Apri(r));
    txtCampo[0]->setFocus();
}

bool FrmDestina::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn)
        frmregColora(txtCampo, o);
    else if (e->type() == QEvent::FocusOut)
        frmregColora(txtCampo, nullptr);
    return QDialog::eventFilter(o, e);
}

// ---- FrmIndirizziAggiuntivi -------------------------------------------------------

FrmIndirizziAggiuntivi::FrmIndirizziAggiuntivi(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(u"Gestione indirizzi aggiuntivi"_s);
    auto *v = new QVBoxLayout(this);
    DataGrid1 = new QTableWidget(0, 3, this);
    DataGrid1->setHorizontalHeaderLabels({u"CORRIERE"_s, u"CLIENTE"_s, u"INDIRIZZI"_s});
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DataGrid1);
    auto *b = new QHBoxLayout;
    cmdNuovo = new QPushButton(u"Nuovo"_s, this);
    Command1 = new QPushButton(u"Modifica"_s, this);
    cmdElimina = new QPushButton(u"Elimina"_s, this);
    b->addWidget(cmdNuovo);
    b->addWidget(Command1);
    b->addWidget(cmdElimina);
    v->addLayout(b);
    resize(760, 420); // room for a carrier, a customer and a list of addresses side by side
    connect(cmdNuovo, &QPushButton::clicked, this, &FrmIndirizziAggiuntivi::nuovo);
    connect(Command1, &QPushButton::clicked, this, &FrmIndirizziAggiuntivi::modifica);
    connect(cmdElimina, &QPushButton::clicked, this, &FrmIndirizziAggiuntivi::elimina);
    // A row is stored when the user leaves it.
    connect(DataGrid1, &QTableWidget::currentCellChanged, this, [this](int riga, int, int prima, int) {
        if (!m_riempie && prima >= 0 && prima != riga)
            salvaRiga(prima);
        m_ultimaRiga = riga;
    });
    carica();
}

void FrmIndirizziAggiuntivi::carica()
{
    QString errore;
    const auto righe = leggiIndirizziAggiuntivi(mainConnection(), &errore);
    // An empty grid would pass for an empty table, filled again by hand.
    if (!righe)
        erroreDb(u"Errore nella lettura degli indirizzi aggiuntivi."_s, errore);
    m_righe = righe.value_or(QList<IndirizzoAggiuntivo>{});
    riempi();
}

void FrmIndirizziAggiuntivi::riempi()
{
    m_riempie = true;
    DataGrid1->setRowCount(m_righe.size());
    for (int r = 0; r < m_righe.size(); ++r) {
        const QString valori[] = {m_righe[r].corriere, m_righe[r].cliente, m_righe[r].indirizzi};
        for (int c = 0; c < 3; ++c)
            DataGrid1->setItem(r, c, new QTableWidgetItem(valori[c]));
    }
    DataGrid1->resizeColumnsToContents(); // carriers and addresses whole
    m_riempie = false;
}

void FrmIndirizziAggiuntivi::nuovo()
{
    if (!salvaRiga(DataGrid1->currentRow()) && DataGrid1->currentRow() >= 0)
        return; // the row left could not be stored: it stays for a retry
    m_righe << IndirizzoAggiuntivo{};
    const int r = DataGrid1->rowCount();
    m_riempie = true;
    DataGrid1->insertRow(r);
    for (int c = 0; c < 3; ++c)
        DataGrid1->setItem(r, c, new QTableWidgetItem);
    m_riempie = false;
    DataGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DataGrid1->setCurrentCell(r, 0);
}

void FrmIndirizziAggiuntivi::modifica()
{
    DataGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

bool FrmIndirizziAggiuntivi::salvaRiga(int riga)
{
    if (riga < 0 || riga >= m_righe.size())
        return false;
    IndirizzoAggiuntivo r = m_righe[riga];
    const auto testo = [&](int c) { return DataGrid1->item(riga, c) ? DataGrid1->item(riga, c)->text() : QString(); };
    r.corriere = testo(0);
    r.cliente = testo(1);
    r.indirizzi = testo(2);
    const IndirizzoAggiuntivo &prima = m_righe[riga];
    if (r.id != 0 && r.corriere == prima.corriere && r.cliente == prima.cliente && r.indirizzi == prima.indirizzi)
        return true; // unchanged
    if (r.id == 0 && r.corriere.isEmpty() && r.cliente.isEmpty() && r.indirizzi.isEmpty())
        return true; // an empty new row is not stored
    const bool salvata = salvaIndirizzoAggiuntivo(mainConnection(), m_righe[riga], r);
    // Over another workstation's save the cells left alone show what it
    // stored; the typing stays either way.
    const QString valori[] = {r.corriere, r.cliente, r.indirizzi};
    for (int c = 0; c < 3; ++c)
        if (DataGrid1->item(riga, c) && DataGrid1->item(riga, c)->text() != valori[c])
            DataGrid1->item(riga, c)->setText(valori[c]);
    return salvata;
}

void FrmIndirizziAggiuntivi::elimina()
{
    const int riga = DataGrid1->currentRow();
    if (riga < 0 || riga >= m_righe.size())
        return; // an empty grid: nothing to delete
    if (!eliminaIndirizzoAggiuntivo(mainConnection(), m_righe[riga]))
        return;
    carica();
}

void FrmIndirizziAggiuntivi::closeEvent(QCloseEvent *e)
{
    if (QWidget *editor = DataGrid1->focusWidget(); editor && editor != DataGrid1)
        DataGrid1->setCurrentItem(nullptr); // commits the open editor
    for (int r = 0; r < m_righe.size(); ++r)
        salvaRiga(r);
    QWidget::closeEvent(e);
}

// ---- Registration ---------------------------------------------------------------

void registerRegistriDdt()
{
    FormRegistry &forms = FormRegistry::instance();
    forms.registerForm(u"FrmVettori"_s, [](const QString &) { return new FrmVettori; });
    forms.registerForm(u"FrmDestina"_s, [](const QString &) { return new FrmDestina; });
    forms.registerForm(u"FrmIndirizziAggiuntivi"_s, [](const QString &) { return new FrmIndirizziAggiuntivi; });
}

} // namespace tz
