/*
 * Lets the user filter, browse, edit, number and delete samples in one dialog, with m_reg doing
 * the storage. Filter boxes and header clicks rerun one search, which refills the list and, unless
 * a sample is being edited, puts the register's first sample in the record boxes. Choosing a row
 * loads that sample by its id. m_corrente holds the sample as loaded, m_modificato guards unsaved
 * edits, and m_carico silences the list while code changes it. Saving, cancelling and deleting
 * clear m_modificato before they search again, because the search leaves the record boxes alone
 * while it is set.
 */
#include "frmcampioni.h"

#include "elencoprenotazioni.h"

#include "core/clifor.h"
#include "core/frmztricerca.h"
#include "core/ricerca.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/regional.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

FrmCampioni::FrmCampioni(QWidget *parent) : QDialog(parent), m_reg(mainConnection())
{
    setObjectName(u"FrmCampioni"_s);
    setWindowTitle(u"Gestione campioni"_s);
    // One entry per screen column, tying a caption to its record box and its filter box, whose
    // numbers differ: "Cli.finale" is the third column but txtCampo[1] and txtcerca[5]. A length
    // of 0 sets no limit. Record indexes 4 and 6 get no box here.
    struct Riga { const char16_t *etichetta; int campo, filtro, lunghezza, lunghezzaFiltro; };
    static const Riga righe[] = {{u"Cliente", 0, 0, 7, 7},     {u"Articolo", 2, 1, 32, 32},
                                 {u"Cli.finale", 1, 5, 0, 7},  {u"Disegno", 7, 2, 0, 0},
                                 {u"Variante", 5, 3, 0, 0},    {u"Campione", 3, 4, 0, 0}};
    auto *filtri = new QGroupBox(u"Seleziona"_s, this);
    auto *gf = new QGridLayout(filtri);
    auto *gc = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const Riga &r = righe[i];
        auto *f = new QLineEdit(this);
        f->setObjectName(u"txtcerca%1"_s.arg(r.filtro));
        if (r.lunghezzaFiltro)
            f->setMaxLength(r.lunghezzaFiltro);
        txtcerca[size_t(r.filtro)] = f;
        auto *c = new QLineEdit(this);
        c->setObjectName(u"txtCampo%1"_s.arg(r.campo));
        if (r.lunghezza)
            c->setMaxLength(r.lunghezza);
        txtCampo[size_t(r.campo)] = c;
        gf->addWidget(new QLabel(QString::fromUtf16(r.etichetta), this), 0, i);
        gc->addWidget(new QLabel(QString::fromUtf16(r.etichetta), this), 0, i);
        // The customer and article boxes carry their searches.
        auto *cellaFiltro = new QHBoxLayout;
        auto *cellaCampo = new QHBoxLayout;
        cellaFiltro->addWidget(f, 1);
        cellaCampo->addWidget(c, 1);
        if (r.filtro == 0 || r.filtro == 1) {
            const bool cliente = r.filtro == 0;
            QPushButton *bf = makeSearchButton(cliente ? u"Command2"_s : u"Command1"_s, this);
            QPushButton *bc = makeSearchButton(cliente ? u"cmdcercagruppo"_s : u"cmdRicerca"_s, this);
            connect(bf, &QPushButton::clicked, this, cliente ? &FrmCampioni::Command2_Click : &FrmCampioni::Command1_Click);
            connect(bc, &QPushButton::clicked, this,
                    cliente ? &FrmCampioni::cmdcercagruppo_Click : &FrmCampioni::cmdRicerca_Click);
            cellaFiltro->addWidget(bf);
            cellaCampo->addWidget(bc);
        }
        gf->addLayout(cellaFiltro, 1, i);
        gc->addLayout(cellaCampo, 1, i);
        connect(f, &QLineEdit::textChanged, this, &FrmCampioni::cmdCerca_Click);
        // textEdited fires on typing only, not on setText, so loading a sample does not mark it as
        // edited. Code that fills a box on the user's behalf has to set m_modificato itself. The
        // filters use textChanged instead, so a value set by code searches too.
        connect(c, &QLineEdit::textEdited, this, [this] { m_modificato = true; });
        c->installEventFilter(this);
    }
    connect(txtCampo[0], &QLineEdit::textChanged, this, &FrmCampioni::aggiornaBottoni);
    connect(txtCampo[1], &QLineEdit::editingFinished, this,
            [this] { txtCampo[1]->setText(txtCampo[1]->text().toUpper()); });
    lstCamp = new QTreeWidget(this);
    lstCamp->setObjectName(u"lstCamp"_s);
    lstCamp->setRootIsDecorated(false);
    lstCamp->setHeaderLabels(RegistroCampioni::colonne());
    // Column 6 carries the sample's id as text; seguiLista reads it to know which sample to load,
    // so it must stay at this position.
    lstCamp->setColumnHidden(6, true);
    lstCamp->header()->setSectionsClickable(true);
    // The widget does not sort. The heading's text becomes the order passed to the register, and
    // the list is read again.
    connect(lstCamp->header(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        m_ordine = RegistroCampioni::colonne().value(sezione);
        cmdCerca_Click();
    });
    connect(lstCamp, &QTreeWidget::currentItemChanged, this, &FrmCampioni::seguiLista);
    static const char16_t *titoli[5] = {u"&Registra", u"&Annulla", u"&Elimina", u"&Nuovo", u"Predefinito"};
    auto *bottoni = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromUtf16(titoli[i]), this);
        b->setObjectName(u"cmdInternav%1"_s.arg(i));
        // Push buttons in a QDialog are auto-default, so without this Enter in a text box could
        // press one of them.
        b->setAutoDefault(false);
        cmdInternav[size_t(i)] = b;
        bottoni->addWidget(b);
    }
    bottoni->addStretch();
    connect(cmdInternav[0], &QPushButton::clicked, this, [this] { cmdRegistra_Click(); });
    connect(cmdInternav[1], &QPushButton::clicked, this, &FrmCampioni::cmdAnnulla_Click);
    connect(cmdInternav[2], &QPushButton::clicked, this, &FrmCampioni::cmdElimina_Click);
    connect(cmdInternav[3], &QPushButton::clicked, this, &FrmCampioni::cmdNuovo_Click);
    connect(cmdInternav[4], &QPushButton::clicked, this, &FrmCampioni::cmdPredefinito_Click);
    auto *root = new QVBoxLayout(this);
    root->addWidget(filtri);
    root->addWidget(lstCamp, 1);
    root->addLayout(gc);
    root->addLayout(bottoni);
    resize(900, 600);
    // These calls need the buttons, boxes and list made above. aggiornaBottoni is called
    // explicitly because its signal fires only when the customer text changes, which it does not
    // if the first sample shown has none.
    leggiCampionePre();
    aggiornaBottoni();
    cmdCerca_Click();
}

FrmCampioni::~FrmCampioni()
{
    // The child widgets still exist at this point; Qt deletes them later, in the base destructor.
    staccaRegole(this);
}

void FrmCampioni::leggiCampionePre()
{
    // Read with the file whole: one that stands but cannot be read is not
    // one without a default customer. The button goes, and that is said
    // once while the file stays so (every activation reads it again, and
    // the message's own closing is one).
    bool illeggibile = false;
    const QString pre =
        LeggiIniTutto(pathZeriradIni(), &illeggibile).value(u"Varie"_s, u"CampionePre"_s).trimmed();
    const auto n = regional::parseAmount(pre);
    // The caption doubles as storage: cmdPredefinito_Click reads the customer number back from it.
    // "1001" shows the button, while an empty text, a text that is no number, or "0" hides it.
    cmdInternav[4]->setText(pre);
    cmdInternav[4]->setVisible(!illeggibile && n && *n > Amount(0));
    const bool detto = m_campionePreIlleggibile;
    // The new state is stored before the message opens, because closing the message activates the
    // form and enters this method again; with the flag already set, that second pass stays silent.
    m_campionePreIlleggibile = illeggibile;
    if (illeggibile && !detto)
        msgBox(u"Impossibile leggere zerirad.ini ([Varie] CampionePre): il cliente predefinito dei campioni non è "
               u"noto, il pulsante non è disponibile."_s,
               Buttons::Ok, Icon::Warning, u"Campioni"_s);
}

void FrmCampioni::aggiornaBottoni()
{
    // Blanks alone count as no customer, and then the first three buttons, save, cancel and
    // delete, are hidden.
    const bool c = !txtCampo[0]->text().trimmed().isEmpty();
    for (int i = 0; i < 3; ++i)
        cmdInternav[size_t(i)]->setVisible(c);
}

void FrmCampioni::cmdCerca_Click()
{
    // The record fields start again on the register's first sample, whatever
    // the filters keep; a sample being edited stays, not to lose its edits.
    if (!m_modificato) {
        QString errore;
        if (const auto c = m_reg.primo(&errore))
            mostraCampione(*c);
        else
            erroreDb(u"Errore nella lettura del campione."_s, errore);
    }
    std::array<QString, 6> filtri;
    // Filters go by filter number, not screen order: the sample box is the last column but filter
    // 4, the final customer filter 5.
    for (int i = 0; i < 6; ++i)
        filtri[size_t(i)] = txtcerca[size_t(i)]->text();
    QString errore;
    const auto righe = m_reg.cerca(filtri, m_ordine, &errore);
    if (!righe) {
        erroreDb(u"Errore nella lettura dei campioni."_s, errore);
        return;
    }
    // Clearing and refilling can change the current item, and seguiLista would take that for a
    // choice by the user. A failed search returned above, so the old rows stay in the list.
    m_carico = true;
    lstCamp->clear();
    for (const QStringList &r : *righe)
        lstCamp->addTopLevelItem(new QTreeWidgetItem(r));
    for (int c = 0; c < 6; ++c)
        lstCamp->resizeColumnToContents(c);
    m_carico = false;
}

void FrmCampioni::mostraCampione(const Campione &c)
{
    // The whole sample is kept, since its id and its values as read have no box but are needed to
    // save or delete it. The edit flag is cleared last; a caller that wants the sample treated as
    // unsaved sets it afterwards.
    m_corrente = c;
    txtCampo[0]->setText(c.cliente);
    txtCampo[1]->setText(c.cliFinale);
    txtCampo[2]->setText(c.articolo);
    txtCampo[3]->setText(c.campione);
    txtCampo[5]->setText(c.variante);
    txtCampo[7]->setText(c.disegno);
    m_modificato = false;
}

Campione FrmCampioni::campioneDeiCampi() const
{
    // The values are matched by position, so the order must follow Campione's fields: design,
    // variant and sample come from boxes 7, 5 and 3. The final customer is upper-cased again so
    // that the result does not depend on editingFinished having fired.
    return {m_corrente.id,        txtCampo[0]->text(), txtCampo[1]->text().toUpper(), txtCampo[2]->text(),
            txtCampo[7]->text(), txtCampo[5]->text(), txtCampo[3]->text(),         m_corrente.letti};
}

void FrmCampioni::seguiLista()
{
    if (m_carico || !lstCamp->currentItem())
        return;
    // The row chosen is taken first: saving rebuilds the list under it.
    const QString id = lstCamp->currentItem()->text(6);
    // Unsaved edits are not dropped by moving in the list.
    if (m_modificato && askYesNo(u"Registrare le modifiche del campione ?"_s, u"Campioni"_s)) {
        // A failed save stops here with the edits still in the boxes. Answering No skips the save
        // and loads the chosen row over them.
        if (!cmdRegistra_Click())
            return;
        // The save rebuilt the list and deleted its old items, so the row is looked up again by
        // id. If the filters no longer show it, value(0) is null and no row is selected, yet the
        // sample is still loaded below.
        const QList<QTreeWidgetItem *> riga = lstCamp->findItems(id, Qt::MatchExactly, 6);
        m_carico = true;
        lstCamp->setCurrentItem(riga.value(0));
        m_carico = false;
    }
    QString errore;
    const auto c = m_reg.carica(id.toLongLong(), &errore);
    if (!c) {
        erroreDb(u"Errore nella lettura del campione."_s, errore);
        return;
    }
    mostraCampione(*c);
}

void FrmCampioni::nuovoCampione(int64_t cliente)
{
    QString errore;
    const auto n = m_reg.prossimo(cliente, &errore);
    if (!n) {
        erroreDb(u"Errore nella lettura dei campioni."_s, errore);
        return;
    }
    // The number is remembered with the customer it was drawn for, and saving compares the two. If
    // 13 was proposed for customer 1001, it is passed as the proposal only while the box still
    // says 1001.
    m_proposto = QString::number(*n);
    m_propostoCliente = QString::number(cliente);
    mostraCampione(Campione{std::nullopt, QString::number(cliente), {}, {}, {}, {}, m_proposto});
    // Set after mostraCampione, which clears it. An untouched new sample thus counts as unsaved: a
    // search does not replace it, and closing asks about it.
    m_modificato = true;
}

void FrmCampioni::cmdNuovo_Click()
{
    const DatiCliFor scelto = CercaCliFor(globals().CodiceDitta, u"C"_s, {}, {});
    nuovoCampione(scelto.Codice);
    txtCampo[0]->setFocus();
}

void FrmCampioni::cmdPredefinito_Click()
{
    const auto n = regional::parseAmount(cmdInternav[4]->text().trimmed());
    if (!n)
        return;
    // Dividing the scaled value by its scale gives the whole customer number.
    nuovoCampione(n->raw() / Amount::Scale);
    txtCampo[2]->setFocus();
}

// Returns true only when the sample was stored; seguiLista and done rely on this to stay where
// they are after a failure.
bool FrmCampioni::cmdRegistra_Click()
{
    QString errore;
    // The number taken when the sample was started stays with it, also when
    // its customer was changed since: it is then written as shown, not drawn
    // again for the other customer.
    const bool stessoCliente = txtCampo[0]->text().trimmed() == m_propostoCliente;
    QHash<int, QString> registrati;
    // The condition groups as (stored sample or other customer): either one passes an empty
    // proposal, and only a new sample for its first customer passes m_proposto.
    const auto n = m_reg.registra(campioneDeiCampi(), m_corrente.id || !stessoCliente ? QString() : m_proposto,
                                  &errore, &registrati);
    // Told what another workstation stored, the user who saves again means
    // his values: they are then compared with what he was told.
    if (m_corrente.letti)
        for (auto it = registrati.cbegin(); it != registrati.cend(); ++it)
            (*m_corrente.letti)[size_t(it.key())] = it.value();
    if (!n) {
        erroreDb(u"Errore nella registrazione del campione."_s, errore);
        return false;
    }
    // Compared before the box is overwritten below: with 13 shown and 14 returned, the user is
    // told of both. A stored sample gets no such message.
    if (!m_corrente.id && n->trimmed() != txtCampo[3]->text().trimmed())
        msgBox(u"Il numero %1 era già stato assegnato: al campione è stato dato il numero %2."_s.arg(
            txtCampo[3]->text().trimmed(), *n));
    txtCampo[3]->setText(*n);
    m_modificato = false;
    m_proposto.clear();
    cmdCerca_Click();
    return true;
}

void FrmCampioni::cmdAnnulla_Click()
{
    // With the flag cleared, the search reloads the register's first sample, not the one that was
    // being edited.
    m_modificato = false;
    m_proposto.clear();
    cmdCerca_Click();
}

void FrmCampioni::cmdElimina_Click()
{
    if (txtCampo[0]->text().trimmed().isEmpty())
        return;
    if (msgBox(u"Sei sicuro di voler eliminare questa voce ?"_s, Buttons::YesNo, Icon::None, u"Elimina"_s)
        != Answer::Yes)
        return;
    // A new sample has no id, so there is nothing to delete in the register and only the boxes are
    // reset. After a refusal the boxes and the edit flag stay as they were.
    if (m_corrente.id) {
        QString errore;
        // The sample as it was loaded: one changed since on another
        // workstation stays, the refusal saying what it holds now.
        if (!m_reg.elimina(*m_corrente.id, &errore, m_corrente.letti)) {
            erroreDb(u"Errore nell'eliminazione del campione."_s, errore);
            return;
        }
    }
    m_modificato = false;
    cmdCerca_Click();
}

void FrmCampioni::cmdcercagruppo_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtCampo[0]->text(), {});
    if (d.Codice <= 0)
        return;
    txtCampo[0]->setText(QString::number(d.Codice));
    // setText does not emit textEdited, so the change is flagged by hand; otherwise the next
    // search would overwrite it.
    m_modificato = true;
}

void FrmCampioni::Command2_Click()
{
    const DatiCliFor d = CercaCliFor(globals().CodiceDitta, u"C"_s, txtcerca[0]->text(), {});
    if (d.Codice > 0)
        txtcerca[0]->setText(QString::number(d.Codice));
}

void FrmCampioni::cmdRicerca_Click()
{
    // The articles offered are those of the customer in the record box; Command1_Click uses the
    // customer in the filter box instead.
    const QString codice = frmZTricerca::Apri(ricercaArticoloCliente(txtCampo[0]->text()));
    if (codice.isEmpty())
        return;
    txtCampo[2]->setText(codice);
    m_modificato = true;
}

void FrmCampioni::Command1_Click()
{
    const QString codice = frmZTricerca::Apri(ricercaArticoloCliente(txtcerca[0]->text()));
    if (!codice.isEmpty())
        txtcerca[1]->setText(codice);
}

bool FrmCampioni::eventFilter(QObject *o, QEvent *e)
{
    // The record field being typed in pale yellow, the others the colour of
    // an entry field.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        QList<QLineEdit *> campi;
        // The places without a box are null and are skipped. On FocusOut no box is passed as the
        // active one, so leaving the last box removes the highlight.
        for (QLineEdit *c : txtCampo)
            if (c)
                campi << c;
        coloraCampi(campi, e->type() == QEvent::FocusIn ? qobject_cast<QLineEdit *>(o) : nullptr,
                    palette().color(QPalette::Base));
    }
    return QDialog::eventFilter(o, e);
}

bool FrmCampioni::event(QEvent *e)
{
    // The default customer is read again each time the form comes to the
    // front: the setting may have been changed meanwhile.
    if (e->type() == QEvent::WindowActivate && cmdInternav[4])
        leggiCampionePre();
    return QDialog::event(e);
}

void FrmCampioni::done(int r)
{
    // Closing never drops a sample being edited without asking.
    if (m_modificato && askYesNo(u"Registrare le modifiche del campione ?"_s, u"Campioni"_s) && !cmdRegistra_Click())
        return;
    QDialog::done(r);
}

} // namespace tz
