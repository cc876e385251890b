#include "frmgestlavo.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "core/frmgest.h"
#include "core/settings.h"
#include "core/frmztricerca.h"
#include "core/globals.h"
#include "core/ricerca.h"
#include "pieces/tools1forms.h"
#include "platform/report/outputsink.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tz::lab {

using namespace Qt::StringLiterals;

namespace {

rpt::OutputSink &gestLavoUscita()
{
    static rpt::QtOutputSink qt;
    return qt;
}

} // namespace

FrmGestLavo::FrmGestLavo(bool laboratorio, QWidget *parent)
    : QDialog(parent), m_logica(mainConnection(), laboratorio), m_ricerca(&frmZTricerca::Apri)
{
    setObjectName(laboratorio ? u"FrmGestLavoQ"_s : u"FrmGestLavo"_s);
    setWindowTitle(u"Gestione lavorazioni"_s);
    auto *v = new QVBoxLayout(this);

    auto *testa = new QHBoxLayout;
    m_chiave0 = new QLineEdit;
    m_chiave0->setObjectName(u"txtChiave_0"_s);
    m_chiave0->setReadOnly(true);
    m_chiave0->setMaximumWidth(40);
    m_chiave0->setStyleSheet(u"background-color: rgb(224,224,224)"_s);
    m_chiave1 = new QLineEdit;
    m_chiave1->setObjectName(u"txtChiave_1"_s);
    m_chiave1->setReadOnly(true);
    m_chiave1->setMaximumWidth(110);
    m_decod = new QLineEdit;
    m_decod->setObjectName(u"txtDecodChiave"_s);
    m_decod->setReadOnly(true);
    testa->addWidget(new QLabel(u"Gruppo"_s));
    testa->addWidget(m_chiave0);
    testa->addWidget(m_chiave1);
    testa->addWidget(m_decod, 1);
    v->addLayout(testa);

    auto *g = new QGridLayout;
    const char16_t *etichette[] = {u"Codice", u"Descrizione", u"Prezzo", u"Documento:", u"", u"Fornitore"};
    const int larghezze[] = {20, 80, 0, 100, 0, 50};
    // The form owns every box: outside the laboratory the document, kit
    // and supplier boxes are never laid out and stay hidden with the form.
    for (int i = 0; i < 6; ++i) {
        m_campo[i] = new QLineEdit(this);
        m_campo[i]->setObjectName(u"txtCampo_"_s + QString::number(i));
        // Typing stops at the column's width; a longer text set here (a
        // document's name as the file choice hands it back) shows whole,
        // for the save to refuse rather than store a name cut short.
        if (larghezze[i])
            limitaDigitazione(m_campo[i], larghezze[i]);
        m_campo[i]->installEventFilter(this);
    }
    // Every button of the form is pressed only when clicked: as the
    // dialog's default one, "..." took Enter typed in a box and searched.
    m_cerca = makeButton(u"cmdRicerca"_s, u"..."_s, nullptr);
    m_cerca->setMaximumWidth(30);
    connect(m_cerca, &QPushButton::clicked, this, &FrmGestLavo::cmdRicerca);
    int r = 0;
    auto riga = [&](int i, QWidget *dopo = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf16(etichette[i])), r, 0);
        g->addWidget(m_campo[i], r, 1);
        if (dopo)
            g->addWidget(dopo, r, 2);
        ++r;
    };
    riga(0, m_cerca);
    riga(1);
    riga(2);
    if (laboratorio) {
        riga(5);
        QPushButton *doc = makeButton(u"Command1"_s, u"..."_s, nullptr);
        doc->setMaximumWidth(30);
        connect(doc, &QPushButton::clicked, this, &FrmGestLavo::sceltaDocumento);
        riga(3, doc);
    }
    for (int i = 0; i < 2; ++i) {
        m_kampo[i] = new QLineEdit;
        m_kampo[i]->setObjectName(u"txtKampo_"_s + QString::number(i));
        m_kampo[i]->setReadOnly(true);
    }
    g->addWidget(new QLabel(u"Operazione"_s), r, 0);
    m_operazione = new QLabel;
    m_operazione->setObjectName(u"lblOperazione"_s);
    g->addWidget(m_operazione, r, 1);
    ++r;
    auto *kampi = new QHBoxLayout;
    kampi->addWidget(m_kampo[0]);
    kampi->addWidget(m_kampo[1]);
    g->addLayout(kampi, r++, 1);
    v->addLayout(g);

    if (laboratorio) {
        auto *box = new QGroupBox(u"Prove accessorie (kit)"_s);
        auto *kl = new QGridLayout(box);
        kl->addWidget(m_campo[4], 0, 0, 1, 2);
        m_campo[4]->setReadOnly(true);
        m_kit = new QListWidget;
        m_kit->setObjectName(u"lstkit"_s);
        m_kit->setMaximumHeight(110);
        kl->addWidget(m_kit, 1, 0, 3, 1);
        QPushButton *add = makeButton(u"addKit"_s, u"Aggiungi al kit"_s, nullptr);
        QPushButton *del = makeButton(u"delKit"_s, u"Rimuovi dal kit"_s, nullptr);
        QPushButton *vedi = makeButton(u"cmdKit"_s, u"vedi kit"_s, nullptr);
        connect(add, &QPushButton::clicked, this, &FrmGestLavo::addKit);
        connect(del, &QPushButton::clicked, this, &FrmGestLavo::delKit);
        kl->addWidget(add, 1, 1);
        kl->addWidget(del, 2, 1);
        kl->addWidget(vedi, 3, 1);
        v->addWidget(box);
    } else {
        m_campo[3]->hide();
        m_campo[4]->hide();
        m_campo[5]->hide();
    }

    m_griglia = new QTableWidget;
    m_griglia->setObjectName(u"GridLavo"_s);
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->horizontalHeader()->setStretchLastSection(true);
    connect(m_griglia, &QTableWidget::currentCellChanged, this, [this](int riga, int, int, int) {
        if (m_occupato || riga < 0 || !m_griglia->item(riga, 0))
            return;
        // What was typed into the row held, or a new row not registered
        // yet, is not dropped for the row clicked: registered or cancelled
        // first.
        if (m_logica.modificata(mostrata()))
            return;
        m_campo[0]->setText(m_griglia->item(riga, 0)->text());
        cmdCercaCodice();
    });
    v->addWidget(m_griglia, 1);

    auto *barra = new QHBoxLayout;
    const char16_t *comandi[] = {u"&Registra", u"&Annulla", u"&Elimina", u"&Nuovo", u"Stampa"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromUtf16(comandi[i]));
        b->setObjectName(u"cmdInternav_"_s + QString::number(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdInternav(i); });
        barra->addWidget(b);
    }
    barra->addStretch(1);
    auto *esci = new QPushButton(u"Esci \\ E&xit"_s);
    esci->setObjectName(u"cmdEsci"_s);
    esci->setAutoDefault(false);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    barra->addWidget(esci);
    // "Esci" closes over a loaded row as it stands; Esc and the window's
    // close button never drop a loaded row's edits: with a row loaded they
    // do nothing, and the clerk registers or cancels it first.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    guardia->setModifiche([this] { return m_logica.riga.has_value(); });
    v->addLayout(barra);
    resize(760, 640);
    modo(false);
}

void FrmGestLavo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    const bool apertura = !m_aperta;
    m_aperta = true;
    const QString errore = rileggiLista();
    // Only the opening says a failed read; the form stays open on what it has.
    if (apertura && !errore.isNull())
        msgBox(u"Errore nell'apertura della gestione difetti. ("_s + errore + u")"_s, Buttons::Ok,
               Icon::Warning, u"Errore"_s);
}

bool FrmGestLavo::eventFilter(QObject *o, QEvent *e)
{
    auto *campo = qobject_cast<QLineEdit *>(o);
    if (campo && e->type() == QEvent::FocusIn)
        colori(campo);
    if (campo && e->type() == QEvent::FocusOut) {
        if (campo == m_campo[2]) {
            QString t = campo->text();
            campo->setText(t.replace(u'.', u',').trimmed());
        }
        if (campo == m_campo[0] && !m_occupato && !m_campo[0]->isReadOnly())
            cmdCercaCodice();
        colori(nullptr);
    }
    if (campo == m_campo[0] && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Locked, the box holds the code of the row open: looked up
            // again, the row would be read back over what was typed in it.
            if (!m_campo[0]->isReadOnly())
                cmdCercaCodice();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void FrmGestLavo::colori(QLineEdit *focus)
{
    coloraCampi(QList<QLineEdit *>(std::begin(m_campo), std::end(m_campo)), focus, palette().color(QPalette::Base));
}

QString FrmGestLavo::rileggiLista()
{
    m_logica.chiave = {m_chiave0->text(), m_chiave1->text(), m_decod->text()};
    QString errore;
    const std::optional<GrigliaDati> g = caricaGriglia(mainConnection(), queryListino(m_logica.chiave), &errore);
    m_occupato = true;
    if (g)
        tools1RiempiGriglia(m_griglia, *g);
    m_occupato = false;
    return g ? QString() : (errore.isEmpty() ? u""_s : errore);
}

void FrmGestLavo::modo(bool modifica)
{
    const bool lab = m_logica.laboratorio();
    m_campo[0]->setReadOnly(modifica);
    m_cerca->setEnabled(!modifica);
    for (int i = 1; i <= (lab ? 5 : 2); ++i)
        m_campo[i]->setReadOnly(!modifica || i == 4);
    (modifica ? m_campo[1] : m_campo[0])->setFocus();
    colori(nullptr);
}

void FrmGestLavo::mostraRiga()
{
    const std::optional<RigaCatalogo> &r = m_logica.riga;
    m_campo[1]->setText(r ? r->descrizione : QString());
    m_campo[2]->setText(r ? r->prezzo : QString());
    m_campo[3]->setText(r ? r->rtf : QString());
    m_campo[4]->setText(r ? r->kit : QString());
    m_campo[5]->setText(r ? r->fornitore : QString());
    m_kampo[0]->setText(r ? r->grpLav : QString());
    m_kampo[1]->setText(r ? r->codice : QString());
    if (m_kit) {
        m_kit->clear();
        m_kit->addItems(m_logica.kit);
    }
    m_operazione->setText(m_logica.operazione);
}

RigaCatalogo FrmGestLavo::mostrata() const
{
    RigaCatalogo r = m_logica.riga.value_or(RigaCatalogo());
    r.descrizione = m_campo[1]->text();
    r.prezzo = m_campo[2]->text();
    if (m_logica.laboratorio()) {
        r.rtf = m_campo[3]->text();
        r.fornitore = m_campo[5]->text();
    }
    return r;
}

void FrmGestLavo::leggiCampi()
{
    if (m_logica.riga)
        m_logica.riga = mostrata();
}

void FrmGestLavo::cmdCercaCodice()
{
    if (m_occupato)
        return;
    m_occupato = true;
    m_logica.chiave = {m_chiave0->text(), m_chiave1->text(), m_decod->text()};
    const CatalogoLavorazioni::Esito e = m_logica.cerca(m_campo[0]->text());
    if (e == CatalogoLavorazioni::Esito::Trovato || e == CatalogoLavorazioni::Esito::Nuovo) {
        m_campo[0]->setText(m_logica.riga->codLav);
        mostraRiga();
        modo(true);
    } else if (e == CatalogoLavorazioni::Esito::Rifiutato) {
        mostraRiga();
        modo(false);
    } else if (e == CatalogoLavorazioni::Esito::Errore && m_logica.riga) {
        // Not read: the code box names the row still open, not the code
        // whose look-up failed; the boxes keep what is typed in them.
        m_campo[0]->setText(m_logica.riga->codLav);
    }
    m_occupato = false;
}

void FrmGestLavo::cmdInternav(int index)
{
    m_occupato = true;
    leggiCampi();
    switch (index) {
    case 0:
        if (!m_logica.registra() && m_logica.riga) {
            // Refused (price, a value too wide, another workstation's
            // change): the row stays for correcting, as the logic holds it.
            mostraRiga();
            m_occupato = false;
            return;
        }
        break;
    case 1: m_logica.annulla(); break;
    case 2: m_logica.elimina(m_campo[0]->text()); break;
    case 3: m_logica.nuovo(); break;
    case 4: {
        // The list prints as stored: a row open on the form is cancelled
        // first, which the clerk agrees to, or nothing happens.
        if (m_logica.riga
            && !askYesNo(u"La lavorazione aperta non è stata registrata: annullare le modifiche e stampare il "
                         "listino?"_s)) {
            m_occupato = false;
            return;
        }
        m_logica.annulla();
        const rpt::RunResult r = stampaListino(gestLavoUscita(), mainConnection(), m_logica.chiave);
        if (!r.ok)
            msgBox(u"Stampa non eseguita: "_s + r.error, Buttons::Ok, Icon::Critical, windowTitle());
        m_logica.operazione = m_operazione->text();
        break;
    }
    default: break;
    }
    m_campo[0]->clear();
    mostraRiga();
    for (QLineEdit *c : m_campo)
        c->clear();
    modo(false);
    m_occupato = false;
    if (index == 0 || index == 4)
        rileggiLista();
}

QString FrmGestLavo::sceltaGenerale()
{
    RichiestaRicerca r;
    r.pCaption = u"Trova lavorazione Generale"_s;
    r.pSelect = u"KQ14_CODLAV AS Codice, KQ14_DESCRIZIONE AS Descrizione FROM KQ14_LAVORAZIONI"_s;
    r.pWhere = u"KQ14_GRPLAV = 'G'"_s;
    r.pOrder = u"KQ14_CODLAV"_s;
    r.pCodDitta = globals().CodiceDitta;
    r.pCampoRitorno = u"Codice"_s;
    r.campi = {{u"KQ14_CODLAV"_s, u"Codice"_s, u"String"_s}, {u"KQ14_DESCRIZIONE"_s, u"Descrizione"_s, u"String"_s}};
    const QString scelto = m_ricerca ? m_ricerca(r) : QString();
    rileggiLista();
    return scelto;
}

void FrmGestLavo::sceltaDocumento()
{
    // The test's document: an .rtf of the laboratory's folder, kept by name.
    // A zerirad.ini that cannot be read names no folder: a name chosen from
    // wherever the dialog opens would open no document of the laboratory.
    ProfileFile::Parsed zerirad;
    if (!zeriradLeggibile(u"Seleziona file"_s, &zerirad)) {
        rileggiLista();
        return;
    }
    const QString scelto = PromptService::current().openFile(
        u"Seleziona file"_s, trimBlanks(zerirad.value(u"Test"_s, u"Path"_s)), u"*.rtf"_s);
    if (!scelto.isEmpty() && m_logica.riga && !m_campo[3]->isReadOnly())
        m_campo[3]->setText(QFileInfo(scelto).fileName());
    rileggiLista();
}

void FrmGestLavo::cmdRicerca()
{
    const QString c = sceltaGenerale();
    if (c.isEmpty())
        return;
    m_campo[0]->setText(c);
    cmdCercaCodice();
}

void FrmGestLavo::addKit()
{
    if (!m_logica.riga)
        return;
    // The code itself, as a test chosen from the catalogue takes it: a code
    // stored with a blank after it would give each member a code no result
    // sheet answers to.
    const QString c = sceltaGenerale().trimmed();
    if (c.isEmpty())
        return;
    leggiCampi();
    m_logica.kit << c;
    m_logica.aggiornaKit();
    mostraRiga();
}

void FrmGestLavo::delKit()
{
    if (!m_kit || !m_logica.riga)
        return;
    const int i = m_kit->currentRow();
    if (i < 0 || i >= m_logica.kit.size())
        return;
    leggiCampi();
    m_logica.kit.removeAt(i);
    m_logica.aggiornaKit();
    mostraRiga();
}

void registerCatalogoLavorazioni()
{
    FormRegistry &r = FormRegistry::instance();
    r.registerLayout(u"actTabLavo"_s, [] { return std::make_unique<ActTabLavo>(); });
    r.registerForm(u"FrmGestLavo"_s, [](const QString &) -> QWidget * { return new FrmGestLavo(false); });
    r.registerForm(u"FrmGestLavoQ"_s, [](const QString &) -> QWidget * { return new FrmGestLavo(true); });
}

} // namespace tz::lab
