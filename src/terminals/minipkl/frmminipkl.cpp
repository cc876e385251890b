/*
 * Shows and edits the piece list held in `m_lista`: a handler changes the list first, then
 * `mostra` rebuilds the tree from it, so a row has the same index in both. Codes from the reader
 * arrive in `codiceLetto` and files through `cmdInBC_Click`, while the totals are refreshed apart,
 * by `mostraTotali`. The first showing queues `attiva`, which imports a file and, in packing-list
 * mode, matches the rows against the property "candidati". In that mode `cmdEsci_Click` must write
 * "spunte" before it accepts, since the caller reads it once the dialog has closed.
 */
#include "terminals/minipkl/frmminipkl.h"

#include "core/formregistry.h"
#include "platform/filewrite.h"
#include "platform/ui/prompt.h"
#include "terminals/mobile/pezzepalmare.h"
#include "terminals/scannersource.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tz::terminals {

using namespace Qt::StringLiterals;

namespace {

// The marks' pictures: plain grey, flagged red, matched green.
QIcon mpklIcona(int marca)
{
    // Drawn at the first request for each mark and then kept, since `mostra` asks for an icon for
    // every row at every rebuild.
    static QHash<int, QIcon> icone;
    if (!icone.contains(marca)) {
        QPixmap px(14, 14);
        px.fill(Qt::transparent);
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        // Any mark other than these two falls to grey.
        const QColor c = marca == kMarcaAbbinata ? QColor(0, 160, 0)
                         : marca == kMarcaSegnata ? QColor(210, 0, 0)
                                                  : QColor(150, 150, 150);
        p.setBrush(c);
        p.setPen(c.darker());
        // A 12-pixel circle set in by 1 leaves room for the outline inside the 14 pixels, so that
        // its smoothed edge is not cut.
        p.drawEllipse(1, 1, 12, 12);
        icone.insert(marca, QIcon(px));
    }
    return icone.value(marca);
}

void mpklSfondo(QLineEdit *e, bool fuoco)
{
    // Light green while the reader may type into it, light grey otherwise.
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, fuoco ? QColor(0x80, 0xFF, 0x80) : QColor(0xE0, 0xE0, 0xE0));
    e->setPalette(pal);
}

} // namespace

// Only the exact text "PL" turns on packing-list mode; any other argument, the empty one included,
// gives the plain list. The import is not started here but at the first showing.
FrmMiniPKL::FrmMiniPKL(const QString &modo, QWidget *parent, const QString &connessione)
    : QDialog(parent), m_lista(modo == u"PL"_s, connessione)
{
    setObjectName(u"frmMiniPKL"_s);
    setWindowTitle(u"MiniPKL     TarnoZT"_s);
    auto *v = new QVBoxLayout(this);

    auto *barra = new QMenuBar(this);
    QMenu *file = barra->addMenu(u"File"_s);
    file->addAction(u"Nuovo"_s, this, [this] { MenuMPKL_Click(2); });
    file->addAction(u"Importa Packing-L da B.C. reader"_s, this, [this] { cmdInBC_Click(); });
    file->addAction(u"Usa Bar-Code"_s, QKeySequence(Qt::Key_F12), this, [this] { BarCodeRead->setFocus(); });
    for (const QString &t : {u"Apri"_s, u"Salva"_s, u"Esporta Picking-L su Palmare"_s, u"Esporta Packing-L su Excel"_s})
        file->addAction(t)->setEnabled(false);
    // Leaves without writing "spunte" in packing-list mode too, unlike the button `cmdEsci`, which
    // accepts there.
    file->addAction(u"Esci"_s, this, [this] { reject(); });
    QMenu *modifica = barra->addMenu(u"Modifica"_s);
    modifica->addAction(u"Inserisci elemento"_s, this, [this] { MenuMPKL_Click(0); });
    modifica->addAction(u"Elimina elemento"_s, this, [this] { MenuMPKL_Click(1); });
    modifica->addAction(u"Elimina tutto"_s, this, [this] { MenuMPKL_Click(2); });
    modifica->addAction(u"Elimina tutti gli elementi non spuntati"_s, this, [this] { MenuMPKL_Click(5); });
    // Flags every row in the model; it is not a selection of the tree. The totals need no refresh,
    // because marks do not change metres.
    modifica->addAction(u"Seleziona tutto"_s, QKeySequence(Qt::CTRL | Qt::Key_A), this, [this] {
        m_lista.selezionaTutto();
        mostra();
    });
    modifica->addAction(u"Rimuovi selezione"_s, this, [this] {
        m_lista.rimuoviSelezione();
        mostra();
    });
    modifica->addAction(u"Inverti selezione"_s, this, [this] { MenuMPKL_Click(4); });
    QMenu *stampe = barra->addMenu(u"Stampe"_s);
    // Column 3 is Bagno, counting from 0 as in `MiniPKL::titoli()`.
    stampe->addAction(u"Elenco "_s, this, [this] {
        m_lista.ordinaPer(3);
        mostra();
    });
    stampe->addAction(u"Copia in Appunti"_s, QKeySequence(Qt::Key_F11), this, [this] { mnCopiaApp_Click(); });
    stampe->addAction(u"Copia ascii \"Solo PEZZE\""_s, this, [this] { cmdQuarvl_Click(); });
    v->setMenuBar(barra);

    lblPL = new QLabel(modo.isEmpty() ? u"Label1"_s : modo, this);
    lblPL->setObjectName(u"lblPL"_s);
    lblPL->hide();

    auto *bottoni = new QHBoxLayout;
    // The positions are the indices that `MiniPKL::MenuMPKL_Click` switches on. Index 3 has no
    // button: the loop passes over it and `MenuMPKL[3]` stays null, so code that walks the array
    // must allow for that.
    const char *didascalie[6] = {"+", "-", "C", nullptr, "", "- -"};
    for (int i : {0, 1, 2, 4, 5}) {
        MenuMPKL[i] = new QPushButton(QString::fromLatin1(didascalie[i]), this);
        MenuMPKL[i]->setObjectName(u"MenuMPKL%1"_s.arg(i));
        if (i == 4)
            MenuMPKL[i]->setIcon(mpklIcona(kMarcaSegnata));
        MenuMPKL[i]->setFixedWidth(44);
        // The reader ends every code with Enter: no button may take it.
        MenuMPKL[i]->setAutoDefault(false);
        connect(MenuMPKL[i], &QPushButton::clicked, this, [this, i] { MenuMPKL_Click(i); });
        bottoni->addWidget(MenuMPKL[i]);
    }
    bottoni->addStretch();
    cmdInBC = new QPushButton(u"&Importa BarCode"_s, this);
    cmdControllaPL = new QPushButton(u"Controlla PL"_s, this);
    cmdEsci = new QPushButton(u"Esci e&xit"_s, this);
    for (QPushButton *b : {cmdInBC, cmdControllaPL, cmdEsci}) {
        b->setAutoDefault(false);
        bottoni->addWidget(b);
    }
    connect(cmdInBC, &QPushButton::clicked, this, &FrmMiniPKL::cmdInBC_Click);
    connect(cmdControllaPL, &QPushButton::clicked, this, &FrmMiniPKL::cmdControllaPL_Click);
    connect(cmdEsci, &QPushButton::clicked, this, &FrmMiniPKL::cmdEsci_Click);
    v->addLayout(bottoni);

    MPKL = new QTreeWidget(this);
    MPKL->setObjectName(u"MPKL"_s);
    MPKL->setRootIsDecorated(false);
    MPKL->setColumnCount(kColonneMini);
    MPKL->setHeaderLabels(MiniPKL::titoli());
    MPKL->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    MPKL->header()->setSectionsClickable(true);
    // Mouse events of an item view go to its viewport, so a filter on the tree itself would not
    // see the clicks on the rows.
    MPKL->viewport()->installEventFilter(this);
    // The sort runs in the model and not in the tree: sorting the tree alone would break the
    // shared row index on which `clicRiga` relies.
    connect(MPKL->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_lista.ordinaPer(c);
        mostra();
    });
    // The signal does not tell which button was used, so the handler takes the one `eventFilter`
    // noted at the press.
    connect(MPKL, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *it, int) { clicRiga(MPKL->indexOfTopLevelItem(it), m_destro); });
    v->addWidget(MPKL, 1);

    auto *basso = new QHBoxLayout;
    lblCount = new QLabel(u"0"_s, this);
    lblCount->setObjectName(u"lblCount"_s);
    PezzaNum = new QLabel(this);
    PezzaNum->setObjectName(u"PezzaNum"_s);
    PezzaNum->setMinimumWidth(PezzaNum->fontMetrics().horizontalAdvance(u"00000000"_s) + 8);
    TotaleML = new QLineEdit(u"0"_s, this);
    TotaleML->setObjectName(u"TotaleML"_s);
    TotaleML->setReadOnly(true);
    TotaleML->setAlignment(Qt::AlignRight);
    TotaleML->setFixedWidth(TotaleML->fontMetrics().horizontalAdvance(u"999.999,99"_s) + 16);
    // A line edit has no clicked signal; the filter catches the mouse release and recomputes the
    // total.
    TotaleML->installEventFilter(this);
    BarCodeRead = new QLineEdit(this);
    BarCodeRead->setObjectName(u"BarCodeRead"_s);
    BarCodeRead->installEventFilter(this);
    mpklSfondo(BarCodeRead, false);
    basso->addWidget(new QLabel(u"Pezze:"_s, this));
    basso->addWidget(lblCount);
    basso->addSpacing(12);
    basso->addWidget(PezzaNum);
    basso->addStretch();
    basso->addWidget(new QLabel(u"Totale metri:"_s, this));
    basso->addWidget(TotaleML);
    basso->addSpacing(12);
    basso->addWidget(new QLabel(u"Bar-Code:"_s, this));
    basso->addWidget(BarCodeRead, 1);
    v->addLayout(basso);

    m_lettore = new ScannerSource(BarCodeRead, RegolaLettura::Invio, this);
    m_lettore->lasciaNelCampo(true);
    connect(m_lettore, &ScannerSource::codice, this, &FrmMiniPKL::codiceLetto);

    // At least as wide as the buttons and the entry row need.
    setMinimumSize(640, 320);
    resize(1000, 600);
}

void FrmMiniPKL::keyPressEvent(QKeyEvent *e)
{
    // Esc would close the list and lose every read; "Esci" closes it.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// Watches the tree's viewport, the bar-code field and the total, and passes every event on to the
// base class, so the widgets keep their normal behaviour.
bool FrmMiniPKL::eventFilter(QObject *o, QEvent *e)
{
    // Noted at the press because `itemClicked` comes only later, at the release.
    if (o == MPKL->viewport() && e->type() == QEvent::MouseButtonPress)
        m_destro = static_cast<QMouseEvent *>(e)->button() == Qt::RightButton;
    if (o == MPKL->viewport() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        // A right click selects nothing by itself in Qt: treat it as a click.
        if (QTreeWidgetItem *it = MPKL->itemAt(static_cast<QMouseEvent *>(e)->position().toPoint()))
            clicRiga(MPKL->indexOfTopLevelItem(it), true);
    }
    if (o == BarCodeRead && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        mpklSfondo(BarCodeRead, e->type() == QEvent::FocusIn);
    if (o == TotaleML && e->type() == QEvent::MouseButtonRelease)
        TotaleML_Click();
    return QDialog::eventFilter(o, e);
}

// Qt sends a show event each time the window is shown again; the flag keeps the import to the
// first one. The zero timer lets this event finish first, so that the file prompt does not open
// from inside it.
void FrmMiniPKL::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_attivato) {
        m_attivato = true;
        QTimer::singleShot(0, this, &FrmMiniPKL::attiva);
    }
}

// Sets the flag itself, so that a direct call made before the window is shown is not followed by a
// second import. The import must come before the check: `controllaPL` marks only rows already
// listed, and `importa` would replace the rows it had marked.
void FrmMiniPKL::attiva()
{
    m_attivato = true;
    if (m_lista.modoPL())
        cmdEsci->setText(u"Conferma"_s);
    cmdInBC_Click();
    if (m_lista.modoPL())
        cmdControllaPL_Click();
}

// `riga` is the row's place after sorting, which `mostra` then selects and scrolls to; for a piece
// already listed it is the existing row.
void FrmMiniPKL::codiceLetto(const QString &codice)
{
    QString messaggio;
    int riga = -1;
    switch (m_lista.leggiCodice(codice, &messaggio, &riga)) {
    case MiniPKL::Lettura::Ignorata:
        return;
    case MiniPKL::Lettura::Errore:
        msgBox(messaggio, Buttons::Ok, Icon::Warning, u"Attenzione, verificate le operazioni effettuate."_s);
        return;
    case MiniPKL::Lettura::Aggiunta:
        // Only a code that led to a row empties the field; the other two outcomes do not touch it
        // here.
        BarCodeRead->clear();
        mostra(riga);
        return;
    }
}

// Throws away all the items and makes them again in the model's order. The old selection goes with
// them: the default -1 selects nothing, and so does an index out of range. The totals are left as
// they are.
void FrmMiniPKL::mostra(int selezionata)
{
    MPKL->clear();
    for (const RigaMini &r : m_lista.righe()) {
        auto *it = new QTreeWidgetItem(MPKL);
        it->setIcon(0, mpklIcona(r.marca));
        for (int c = 0; c < kColonneMini; ++c)
            it->setText(c, r.colonna(c));
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (selezionata >= 0 && selezionata < MPKL->topLevelItemCount()) {
        QTreeWidgetItem *it = MPKL->topLevelItem(selezionata);
        MPKL->setCurrentItem(it);
        MPKL->scrollToItem(it);
    }
    for (int c = 0; c < kColonneMini; ++c)
        MPKL->resizeColumnToContents(c);
    PezzaNum->setText(m_lista.pezzaNum());
}

// Only displays what the model last worked out; `MiniPKL::TotaleML_Click` has to run first for the
// figures to follow the rows.
void FrmMiniPKL::mostraTotali()
{
    TotaleML->setText(m_lista.totaleML());
    lblCount->setText(QString::number(m_lista.lblCount()));
}

// A property never set reads as an empty list: the check then marks no row and "spunte" comes out
// empty.
QStringList FrmMiniPKL::candidati() const { return property("candidati").toStringList(); }

void FrmMiniPKL::cmdInBC_Click()
{
    const QString f = PromptService::current().openFile(
        // Settings that cannot be read only leave the dialog in its own
        // folder: the user picks the file.
        QString(), mobile::cartellaFileLettore().value_or(QString()),
        u"File di testo (*.txt)|*.txt|File dati (*.dat)|*.dat|Tutti i file (*.*)|*.*"_s);
    if (!f.isEmpty()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // A file that cannot be read whole imports nothing and says so: the
        // list read so far stays, rather than being emptied for a file
        // never read or read in part.
        QString errore, motivo;
        if (const std::optional<QByteArray> dati = leggiFileIntero(f, &motivo))
            errore = m_lista.importa(*dati);
        else
            errore = u"impossibile leggere %1 (%2)"_s.arg(f, motivo);
        // Override cursors stack, so each one set needs its own restore; done before the message,
        // which would otherwise show under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        if (!errore.isEmpty())
            msgBox(u"Importazione interrotta: "_s + errore, Buttons::Ok, Icon::Warning,
                   u"Attenzione, verificate le operazioni effettuate."_s);
    }
    // Reached on every path. An import that stopped midway has left rows in the list, and they
    // must be seen and copied; with no file chosen, the unchanged list is copied to the clipboard
    // again.
    mostra();
    mnCopiaApp_Click();
}

void FrmMiniPKL::cmdControllaPL_Click()
{
    m_lista.controllaPL(candidati());
    mostra();
}

void FrmMiniPKL::cmdEsci_Click()
{
    if (!m_lista.modoPL()) {
        reject();
        return;
    }
    // Position i answers candidate i: for the candidates 101 and 205 with only 205 matched, the
    // property holds false, true.
    QVariantList spunte;
    for (bool b : m_lista.spunte(candidati()))
        spunte << b;
    setProperty("spunte", spunte);
    accept();
}

// The model recomputes its totals within its own `MenuMPKL_Click`, so here they need only be
// displayed.
void FrmMiniPKL::MenuMPKL_Click(int indice)
{
    m_lista.MenuMPKL_Click(indice);
    mostra();
    mostraTotali();
}

void FrmMiniPKL::TotaleML_Click()
{
    m_lista.TotaleML_Click();
    mostraTotali();
}

// Changes the one icon instead of calling `mostra`, which would delete the items while the tree is
// still delivering the click and would lose the selection. The bounds test also covers the -1
// given for an item not found.
void FrmMiniPKL::clicRiga(int riga, bool destro)
{
    m_lista.clic(riga, destro);
    PezzaNum->setText(m_lista.pezzaNum());
    if (destro && riga >= 0 && riga < MPKL->topLevelItemCount())
        MPKL->topLevelItem(riga)->setIcon(0, mpklIcona(m_lista.righe()[riga].marca));
}

// Replaces the clipboard's content even when the list is empty.
void FrmMiniPKL::mnCopiaApp_Click()
{
    QGuiApplication::clipboard()->setText(m_lista.testoAppunti());
}

// Unlike `mnCopiaApp_Click`, this reads the pieces from the database again, so it can fail, or
// leave single pieces out while copying the others.
void FrmMiniPKL::cmdQuarvl_Click()
{
    QString testo, errore;
    QStringList anomalie;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_lista.recordQuarvl(&testo, &anomalie, &errore);
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        // The clipboard keeps what it held: half a copy would be pasted as whole.
        msgBox(u"Impossibile leggere le pezze: "_s + errore, Buttons::Ok, Icon::Critical);
        return;
    }
    // The good records are copied before the message names the pieces left out, so the clipboard
    // is ready whatever the message says.
    QGuiApplication::clipboard()->setText(testo);
    if (!anomalie.isEmpty())
        msgBox(u"Pezze non copiate (un valore non sta nel suo campo o non è un numero):\n"_s + anomalie.join(u'\n'),
               Buttons::Ok, Icon::Warning);
}

// Makes the form reachable by name; the argument given at opening becomes `modo`, with no parent
// and an empty connection name.
void registraMiniPKL()
{
    FormRegistry::instance().registerForm(u"frmMiniPKL"_s,
                                          [](const QString &arg) -> QWidget * { return new FrmMiniPKL(arg); });
}

} // namespace tz::terminals
