#include "frmsceltapezza.h"
#include "platform/ui/widgets.h"

#include "core/convert.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

const QColor kSceltaGrigio(224, 224, 224);
const QColor kSceltaFuoco(253, 245, 174);

QFont sceltaFontFisso()
{
    QFont f(u"Courier New"_s);
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    return f;
}

// The width of a text box that shows `campione` whole.
int sceltaLarghezzaCampo(const QLineEdit *t, const QString &campione)
{
    const QStyle *st = t->style();
    const QMargins m = t->textMargins();
    return t->fontMetrics().horizontalAdvance(campione) + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t)
           + m.left() + m.right() + 10;
}

// The width of a list that shows rows of `righe` characters whole beside
// its vertical scroll bar.
int sceltaLarghezzaLista(const QListWidget *l, int righe)
{
    const QStyle *st = l->style();
    return QFontMetrics(l->font()).horizontalAdvance(QString(righe, u'8'))
           + 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1) + 2 * l->frameWidth()
           + st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l) + 4;
}

bool sceltaInvio(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

FrmSceltaPezza::FrmSceltaPezza(SceltaPezza &scelta, QWidget *parent)
    : QDialog(parent), m_scelta(scelta)
{
    setObjectName(u"FrmSceltaPezza"_s);
    setWindowTitle(u"NUOVA Pezza da visitare:"_s);
    setModal(true);
    auto *root = new QHBoxLayout(this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel(u"F1 - Nuova pezza"_s, Frame1), 0, 0, 1, 2);
    g1->addWidget(new QLabel(SceltaPezza::didascaliaNumeroCliente(), Frame1), 1, 0);
    g1->addWidget(new QLabel(SceltaPezza::didascaliaMetriDichiarati(), Frame1), 2, 0);
    // The customer's piece number up to the thirty characters the piece
    // keeps; the declared metres up to 9999,99.
    const QString campioni[2] = {u"PZ-000000000000000000000000000"_s, u"9999,99"_s};
    for (int i = 0; i < 2; ++i) {
        txtCampo[i] = new QLineEdit(Frame1);
        txtCampo[i]->setObjectName(u"txtCampo_%1"_s.arg(i));
        txtCampo[i]->installEventFilter(this);
        txtCampo[i]->setFixedWidth(sceltaLarghezzaCampo(txtCampo[i], campioni[i]));
        g1->addWidget(txtCampo[i], 1 + i, 1, Qt::AlignLeft);
    }
    // A picture only, the search picture of the other forms; the tool tip
    // names it.
    CmdRicPezzaOrig = makeSearchButton(u"CmdRicPezzaOrig"_s, Frame1, u"Ricerca la pezza di origine"_s);
    cmdOK = new QPushButton(u"Conferma"_s, Frame1);
    cmdOK->setObjectName(u"cmdOK"_s);
    CmdRicPezzaOrig->setFixedWidth(CmdRicPezzaOrig->iconSize().width() + 24);
    g1->addWidget(CmdRicPezzaOrig, 1, 2);
    g1->addWidget(cmdOK, 3, 0, 1, 3);
    root->addWidget(Frame1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(u"Frame2"_s);
    auto *l2 = new QVBoxLayout(Frame2);
    l2->addWidget(new QLabel(u"F2 - Riapertura Pezza"_s, Frame2));
    ListPezze = new QListWidget(Frame2);
    ListPezze->setObjectName(u"ListPezze"_s);
    l2->addWidget(ListPezze);
    root->addWidget(Frame2);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(u"Frame3"_s);
    auto *l3 = new QVBoxLayout(Frame3);
    l3->addWidget(new QLabel(u"F3 - Nuova pezza di scarto"_s, Frame3));
    cmdNuovaPzScarto = new QPushButton(u"Nuova Pezza di Scarto"_s, Frame3);
    cmdNuovaPzScarto->setObjectName(u"cmdNuovaPzScarto"_s);
    l3->addWidget(cmdNuovaPzScarto);
    root->addWidget(Frame3);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(u"Frame4"_s);
    auto *l4 = new QVBoxLayout(Frame4);
    l4->addWidget(new QLabel(u"F4 - Riapertura Pezza di Scarto"_s, Frame4));
    listscarti = new QListWidget(Frame4);
    listscarti->setObjectName(u"listscarti"_s);
    l4->addWidget(listscarti);
    root->addWidget(Frame4);

    // A row: the piece in up to 10 characters, its metres in 10, "mt" and
    // the grade in 7.
    for (QListWidget *l : {ListPezze, listscarti}) {
        l->setFont(sceltaFontFisso());
        l->setMinimumWidth(sceltaLarghezzaLista(l, 30));
        l->installEventFilter(this);
    }
    // The new piece's fields and its confirmation, the lists and the scrap
    // button left to right, the origin search last.
    QWidget *const ordine[] = {txtCampo[0], txtCampo[1], cmdOK, ListPezze, cmdNuovaPzScarto, listscarti,
                               CmdRicPezzaOrig};
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    // The menu "Operazione": what the function keys do, by name.
    auto *menu = new QMenuBar(this);
    QMenu *operazione = menu->addMenu(u"Operazione"_s);
    operazione->setObjectName(u"cmtTipo"_s);
    root->setMenuBar(menu);
    struct Voce {
        const char *nome, *tasto;
        QString testo;
        void (FrmSceltaPezza::*slot)();
    };
    const Voce voci[] = {
        {"cmdNuova", "F1", u"Nuova pezza"_s, &FrmSceltaPezza::cmdNuova_Click},
        {"cmdriapri", "F2", u"Riapertura pezza"_s, &FrmSceltaPezza::cmdriapri_Click},
        {"cmdNuovoScarico", "F3", u"Nuova pezza di scarto"_s, &FrmSceltaPezza::cmdNuovoScarico_Click},
        {"cmdriapripezza", "F4", u"Riapertura pezza di scarto"_s, &FrmSceltaPezza::cmdriapripezza_Click},
    };
    for (const Voce &v : voci) {
        auto *a = new QAction(v.testo, this);
        a->setObjectName(QString::fromLatin1(v.nome));
        a->setShortcut(QKeySequence(QString::fromLatin1(v.tasto)));
        connect(a, &QAction::triggered, this, v.slot);
        addAction(a);
        operazione->addAction(a);
    }
    auto *f7 = new QAction(u"Seleziona pezza cliente"_s, this);
    f7->setObjectName(u"SelPezzaCli"_s);
    f7->setShortcut(QKeySequence(Qt::Key_F7));
    addAction(f7);
    operazione->addAction(f7);
    const auto ricerca = [this] {
        dalDialogo();
        m_scelta.ricercaOrigine();
        alDialogo();
    };
    connect(f7, &QAction::triggered, this, ricerca);
    connect(CmdRicPezzaOrig, &QPushButton::clicked, this, ricerca);
    connect(cmdOK, &QPushButton::clicked, this, &FrmSceltaPezza::conferma);
    connect(cmdNuovaPzScarto, &QPushButton::clicked, this, [this] {
        dalDialogo();
        esito(m_scelta.nuovaPezzaScarto());
    });
    alDialogo();
}

void FrmSceltaPezza::alDialogo()
{
    DatiSceltaPezza &d = m_scelta.dati();
    // A text set again, unchanged, would drop the selection a refusal
    // makes of what is to be typed over.
    if (txtCampo[0]->text() != d.campo0)
        txtCampo[0]->setText(d.campo0);
    if (txtCampo[1]->text() != d.campo1)
        txtCampo[1]->setText(d.campo1);
    txtCampo[0]->setReadOnly(d.campiSolaLettura);
    txtCampo[1]->setReadOnly(d.campiSolaLettura || d.campo1Bloccato);
    Frame1->setVisible(d.frame1Visibile);
    if (ListPezze->count() != d.ListPezze.size()) {
        ListPezze->clear();
        for (const RigaPezzaLista &r : d.ListPezze)
            ListPezze->addItem(r.testo);
    }
    if (listscarti->count() != d.listscarti.size()) {
        listscarti->clear();
        for (const RigaPezzaLista &r : d.listscarti)
            listscarti->addItem(r.testo);
    }
    for (QLineEdit *t : txtCampo) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, t->isReadOnly() ? kSceltaGrigio
                                   : t->hasFocus() ? kSceltaFuoco
                                                   : palette().color(QPalette::Base));
        t->setPalette(p);
    }
}

void FrmSceltaPezza::ricolora()
{
    // What was typed goes into the choice first: showing the choice again
    // must never put back the text the field had before the typing.
    dalDialogo();
    alDialogo();
}

void FrmSceltaPezza::dalDialogo()
{
    m_scelta.dati().campo0 = txtCampo[0]->text();
    m_scelta.dati().campo1 = txtCampo[1]->text();
}

void FrmSceltaPezza::esito(bool completata)
{
    alDialogo();
    if (completata) {
        accept();
        return;
    }
    if (m_scelta.fuocoCampo0) {
        m_scelta.fuocoCampo0 = false;
        txtCampo[0]->setFocus();
    }
    if (m_scelta.fuocoCampo1) {
        m_scelta.fuocoCampo1 = false;
        txtCampo[1]->setFocus();
        txtCampo[1]->selectAll();
    }
}

void FrmSceltaPezza::attiva()
{
    if (m_attivata)
        return;
    m_attivata = true;
    esito(m_scelta.attivazione());
}

void FrmSceltaPezza::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // After the window is up, so that a choice made at once can close it.
    QTimer::singleShot(0, this, &FrmSceltaPezza::attiva);
}

void FrmSceltaPezza::cmdNuova_Click()
{
    if (Frame1->isVisible())
        txtCampo[0]->setFocus();
}

void FrmSceltaPezza::cmdriapri_Click()
{
    ListPezze->setFocus();
}

void FrmSceltaPezza::cmdNuovoScarico_Click()
{
    dalDialogo();
    esito(m_scelta.tastoF3());
}

void FrmSceltaPezza::cmdriapripezza_Click()
{
    listscarti->setFocus();
}

void FrmSceltaPezza::conferma()
{
    dalDialogo();
    esito(m_scelta.conferma());
}

void FrmSceltaPezza::closeEvent(QCloseEvent *e)
{
    if (m_scelta.puoChiudere())
        e->accept();
    else
        e->ignore();
}

void FrmSceltaPezza::reject()
{
    // Escape is a close request like the close box.
    if (m_scelta.puoChiudere())
        QDialog::reject();
}

bool FrmSceltaPezza::eventFilter(QObject *o, QEvent *e)
{
    if ((o == ListPezze || o == listscarti) && primaFrecciaSullaPrimaRiga(static_cast<QListWidget *>(o), e))
        return true;
    if ((o == ListPezze || o == listscarti) && sceltaInvio(e)) {
        auto *l = static_cast<QListWidget *>(o);
        const int riga = l->currentItem() && l->currentItem()->isSelected() ? l->currentRow() : -1;
        if (riga >= 0)
            esito(m_scelta.riapri(o == ListPezze ? SceltaPezza::Lista::Pezze : SceltaPezza::Lista::Scarti, riga));
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (o != txtCampo[i])
            continue;
        if (sceltaInvio(e)) {
            if (i == 0) {
                txtCampo[1]->setFocus();
            } else {
                QString t = txtCampo[1]->text();
                txtCampo[1]->setText(PuntoInVirgola(t));
                conferma();
            }
            return true;
        }
        if (e->type() == QEvent::FocusIn) {
            // The focus given back when a message or a question of this
            // dialog has closed is no entering of the field: confirming
            // again would show that message again, for ever. Only a focus
            // that comes back with the window is that return (the field
            // left so may be entered by the keys later), and any field
            // taking the focus ends it.
            const bool ridato = std::exchange(m_campo0Ridato, false) && !focoTraCampi(e);
            if (i == 0 && !ridato) {
                dalDialogo();
                if (m_scelta.ingressoCampo0()) {
                    QTimer::singleShot(0, this, [this] { esito(true); });
                    return false;
                }
                // Refused, it ends as "Conferma" refused ends: the number it
                // emptied stays empty, the focus goes where it says.
                if (m_scelta.fuocoCampo0 || m_scelta.fuocoCampo1) {
                    QTimer::singleShot(0, this, [this] { esito(false); });
                    return false;
                }
            }
            QTimer::singleShot(0, this, &FrmSceltaPezza::ricolora);
        } else if (e->type() == QEvent::FocusOut) {
            // Lost to another window (a modal box, a search), the field has
            // the focus back when that window closes. (The focus a dialog
            // first opens with comes with the window as well: only what
            // went away with it is given back.)
            if (i == 0)
                m_campo0Ridato = !focoTraCampi(e);
            if (i == 1) {
                QString t = txtCampo[1]->text();
                txtCampo[1]->setText(PuntoInVirgola(t));
            }
            QTimer::singleShot(0, this, &FrmSceltaPezza::ricolora);
        }
    }
    return QDialog::eventFilter(o, e);
}

FrmSosp::FrmSosp(CuciPezza &cuci, const QList<RigaSospesa> &righe, QWidget *parent)
    : QDialog(parent), m_cuci(cuci), m_righe(righe)
{
    setObjectName(u"FrmSosp"_s);
    setWindowTitle(u"Seleziona pezza sospesa"_s);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    listsosp = new QListWidget(this);
    listsosp->setObjectName(u"listsosp"_s);
    listsosp->setFont(sceltaFontFisso());
    // A row: the progressive in 5 characters, a blank, the metres in 10, "mt".
    listsosp->setMinimumWidth(sceltaLarghezzaLista(listsosp, 18));
    listsosp->installEventFilter(this);
    for (const RigaSospesa &r : m_righe)
        listsosp->addItem(r.testo);
    CmdAnnulla = new QPushButton(u"Annulla"_s, this);
    CmdAnnulla->setObjectName(u"CmdAnnulla"_s);
    l->addWidget(listsosp);
    l->addWidget(CmdAnnulla);
    connect(CmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmSosp::listsosp_Enter()
{
    const int riga = listsosp->currentItem() && listsosp->currentItem()->isSelected() ? listsosp->currentRow() : -1;
    if (riga < 0 || riga >= m_righe.size())
        return;
    QString errore;
    switch (m_cuci.cuci(m_righe[riga].prog, &errore, m_righe[riga].numero, m_righe[riga].dispo)) {
    case CuciPezza::Esito::Cucita:
        accept();
        return;
    case CuciPezza::Esito::Sparita:
        msgBox(u"La pezza sospesa scelta non esiste più."_s, Buttons::Ok, Icon::Information, u"Attenzione!"_s);
        reject();
        return;
    case CuciPezza::Esito::Errore:
        erroreDb(u"Impossibile cucire la pezza sospesa: nulla è stato modificato."_s, errore);
        return;
    }
}

bool FrmSosp::eventFilter(QObject *o, QEvent *e)
{
    if (o == listsosp && primaFrecciaSullaPrimaRiga(listsosp, e))
        return true;
    if (o == listsosp && sceltaInvio(e)) {
        listsosp_Enter();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tz
