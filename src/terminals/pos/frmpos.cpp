/*
 * Runs the dispatch kiosk's window: a badge opens a session, a touched row or a scanned barcode
 * picks a packing list, and buttons move its state or print it. One window holds all the screens
 * as frames that are shown and hidden; the database work goes through m_chiosco. cmdVerifica fills
 * m_lista and m_lista2, and cmdaggiornagriglia copies them into the grid, so the first has to run
 * before the second. m_pl is the list in hand, read again by MostraPL after a step is tried.
 * m_timer1 brings the window back to the badge screen, and m_timer2 flashes it there while lists
 * wait.
 */
#include "terminals/pos/frmpos.h"

#include "core/convert.h"
#include "core/domande.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlzt.h"
#include "platform/db/database.h"
#include "platform/report/format.h"
#include "platform/report/outputsink.h"
#include "platform/shell.h"
#include "platform/ui/prompt.h"
#include "terminals/scannersource.h"
#include "terminals/suoni.h"

#include <QApplication>
#include <QPalette>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace tz::terminals::pos {

using namespace Qt::StringLiterals;

namespace {

// Null stands for the default output of uscitaChiosco. The pointer is not owned here: whoever sets
// it keeps the sink alive as long as it is set.
rpt::OutputSink *g_uscitaChiosco = nullptr;

QLabel *posEtichetta(const QString &testo, int punti, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    QFont f = l->font();
    f.setPointSize(punti);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QPushButton *posBottone(const QString &testo, const QString &nome, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    QFont f = b->font();
    f.setPointSize(14);
    b->setFont(f);
    b->setMinimumHeight(56);
    // The readers end every code with Enter: no button may take it.
    b->setAutoDefault(false);
    return b;
}

// A question with a single button, used as a plain message: the answer is dropped because there is
// nothing to choose.
void posRisposta(const QString &testo)
{
    Domanda3(testo, u"OK"_s, QString(), QString());
}

} // namespace

// The default sink is a function static, built at the first call and kept until the program ends,
// so the returned reference stays valid between prints. A sink set by impostaUscitaChiosco wins
// over it, and the choice is made anew at each call.
rpt::OutputSink &uscitaChiosco()
{
    static rpt::QtOutputSink qt;
    return g_uscitaChiosco ? *g_uscitaChiosco : qt;
}

// Gives back the sink that was set before, so that a caller can put it back when done; passing
// null returns to the default one.
rpt::OutputSink *impostaUscitaChiosco(rpt::OutputSink *sink)
{
    return std::exchange(g_uscitaChiosco, sink);
}

// Returns the program followed by its arguments: "systemctl poweroff" becomes "systemctl" and
// "poweroff", and double quotes in the setting keep a path with blanks in one piece. An empty list
// with `errore` filled means the settings could not be read.
QStringList comandoSpegnimento(QString *errore)
{
    bool illeggibile = false;
    QString comando = LeggiIniTutto(pathTarnoIni(), &illeggibile).value(u"POS"_s, u"Spegni"_s).trimmed();
    if (illeggibile) {
        if (errore)
            *errore = u"impossibile leggere "_s + pathTarnoIni() + u", che indica il comando ([POS] Spegni)"_s;
        return {};
    }
    // The default is for settings that were read and name no command. Unreadable settings have
    // already returned above, so a command configured there is never silently replaced by this
    // one.
    if (comando.isEmpty())
        comando = u"systemctl poweroff"_s;
    return QProcess::splitCommand(comando);
}

namespace {

// The two sites as the settings name them, read once at load. Settings
// that cannot be read are no kiosk without a second site: a list scanned
// may be the other site's, and a list of the main site with its number
// would be opened for it.
Chiosco chioscoDaImpostazioni()
{
    // nullopt means the settings could not be read, an empty string that they name no second site.
    // Both give Chiosco an empty second connection, so the reason set below is what keeps
    // senzaBis() from answering true in the first case.
    const std::optional<QString> bis = ConnessioneBisLetta();
    Chiosco c(mainConnection(), bis.value_or(QString()));
    if (!bis)
        c.impostaBisIlleggibile(u"impossibile leggere "_s + pathTarnoIni()
                                + u", che indica la seconda connessione ([DataBase] ConnessioneBis)"_s);
    return c;
}

} // namespace

// Builds every screen at once, one frame under the other, then hides all but the badge one. The
// first cmdVerifica comes near the end because it writes to the error label, the notice and
// m_timer2, which must exist and be connected by then. The settings are read only here, through
// m_chiosco, so a change to the connections needs a new window.
FrmPOS::FrmPOS(QWidget *parent)
    : QDialog(parent), m_chiosco(chioscoDaImpostazioni())
{
    setObjectName(u"FrmPOS"_s);
    setWindowTitle(u"Evasione PL"_s);
    resize(1180, 900);

    auto *vl = new QVBoxLayout(this);
    auto *testa = new QHBoxLayout;
    m_avviso = posEtichetta(u"CI SONO NUOVI PL DA EVADERE"_s, 36, this);
    m_avviso->setObjectName(u"lblavviso"_s);
    m_lblOPER = posEtichetta(QString(), 20, this);
    m_lblOPER->setObjectName(u"lblOPER"_s);
    m_lblOPER->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblOPER->setStyleSheet(u"color: rgb(0, 0, 192);"_s);
    testa->addWidget(m_avviso, 1);
    testa->addWidget(m_lblOPER);
    vl->addLayout(testa);
    m_errore = posEtichetta(QString(), 12, this);
    m_errore->setObjectName(u"lblErrore"_s);
    m_errore->setStyleSheet(u"color: rgb(192, 0, 0);"_s);
    vl->addWidget(m_errore);

    m_fraBadge = new QFrame(this);
    m_fraBadge->setObjectName(u"fraBadge"_s);
    auto *bl = new QVBoxLayout(m_fraBadge);
    bl->addWidget(posEtichetta(u"Passare il badge per il riconoscimento dell'operatore"_s, 20, m_fraBadge));
    m_txtoper = new QLineEdit(m_fraBadge);
    m_txtoper->setObjectName(u"txtoper"_s);
    m_txtoper->setEchoMode(QLineEdit::Password); // the badge code is a credential
    {
        QFont f = m_txtoper->font();
        f.setPointSize(48);
        m_txtoper->setFont(f);
    }
    m_txtoper->setStyleSheet(u"background: rgb(255, 255, 192);"_s);
    bl->addWidget(m_txtoper);
    m_lblVerifica = posEtichetta(u"Verifica del badge in corso…"_s, 20, m_fraBadge);
    m_lblVerifica->setObjectName(u"lblVerifica"_s);
    m_lblVerifica->hide();
    bl->addWidget(m_lblVerifica);
    vl->addWidget(m_fraBadge);

    m_fraLista = new QFrame(this);
    m_fraLista->setObjectName(u"fraLista"_s);
    auto *ll = new QVBoxLayout(m_fraLista);
    m_grid = new QTableWidget(0, 7, m_fraLista);
    m_grid->setObjectName(u"Grid1"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    {
        QFont f = m_grid->font();
        f.setPointSize(20);
        m_grid->setFont(f);
    }
    ll->addWidget(m_grid);
    vl->addWidget(m_fraLista, 1);

    m_fraBarcode = new QFrame(this);
    m_fraBarcode->setObjectName(u"fraBarcode"_s);
    auto *cl = new QVBoxLayout(m_fraBarcode);
    cl->addWidget(posEtichetta(u"Leggere il barcode del packinglist"_s, 20, m_fraBarcode));
    m_txtPL = new QLineEdit(m_fraBarcode);
    m_txtPL->setObjectName(u"txtPL"_s);
    {
        // A barcode typeface, so the code read appears as bars; where the font is not installed Qt
        // picks another one and the field still works.
        QFont f(u"Free 3 of 9"_s, 72);
        m_txtPL->setFont(f);
    }
    m_txtPL->setStyleSheet(u"background: rgb(192, 255, 255);"_s);
    cl->addWidget(m_txtPL);
    vl->addWidget(m_fraBarcode);

    m_fraPL = new QFrame(this);
    m_fraPL->setObjectName(u"fraPL"_s);
    auto *pl = new QVBoxLayout(m_fraPL);
    const char *etichette[3] = {"Packinglist numero:", "Data:", "Cliente:"};
    // The order of the captions is the order in which MostraPL fills m_campi: 0 the number, 1 the
    // date, 2 the customer. Change both together.
    for (int i = 0; i < 3; ++i) {
        auto *riga = new QHBoxLayout;
        riga->addWidget(posEtichetta(QString::fromLatin1(etichette[i]), 20, m_fraPL));
        m_campi[i] = new QLineEdit(m_fraPL);
        m_campi[i]->setObjectName(u"txtCampo"_s + QString::number(i));
        m_campi[i]->setReadOnly(true);
        QFont f = m_campi[i]->font();
        f.setPointSize(20);
        m_campi[i]->setFont(f);
        riga->addWidget(m_campi[i], 1);
        pl->addLayout(riga);
    }
    m_lblstato = posEtichetta(QString(), 24, m_fraPL);
    m_lblstato->setObjectName(u"lblstato"_s);
    m_lblstato->setAlignment(Qt::AlignCenter);
    m_lblstato->setStyleSheet(u"color: rgb(128, 0, 0);"_s);
    pl->addWidget(m_lblstato);
    auto *passi = new QHBoxLayout;
    m_cmdIndietro = posBottone(QString(), u"cmdIndietro"_s, m_fraPL);
    m_cmdAvanti = posBottone(QString(), u"cmdAvanti"_s, m_fraPL);
    passi->addWidget(m_cmdIndietro);
    passi->addWidget(m_cmdAvanti);
    pl->addLayout(passi);
    m_cmdStampa = posBottone(u"Stampa PL"_s, u"cmdStampa"_s, m_fraPL);
    pl->addWidget(m_cmdStampa);
    vl->addWidget(m_fraPL, 1);

    auto *piede = new QHBoxLayout;
    m_cmdBCode = posBottone(u"Leggi barcode"_s, u"cmdBCode"_s, this);
    m_cmdPL = posBottone(u"Cambia PL"_s, u"cmdPL"_s, this);
    m_cmdOper = posBottone(u"Cambia operatore"_s, u"cmdOper"_s, this);
    m_cmdStampaControllo = posBottone(u"Stampa di controllo"_s, u"cmdStampaControllo"_s, this);
    m_cmdspegni = posBottone(u"Spegni il computer"_s, u"cmdspegni"_s, this);
    m_cmdFINE = posBottone(u"Esci dal programma"_s, u"cmdFINE"_s, this);
    for (QPushButton *b : {m_cmdBCode, m_cmdPL, m_cmdOper, m_cmdStampaControllo, m_cmdspegni, m_cmdFINE})
        piede->addWidget(b);
    vl->addLayout(piede);

    m_badge = new ScannerSource(m_txtoper, RegolaLettura::Invio, this);
    m_lettorePL = new ScannerSource(m_txtPL, RegolaLettura::Invio, this);
    // Badge reads go through a queue and a worker thread, while packing-list codes are looked up
    // directly on the window's thread.
    connect(m_badge, &ScannerSource::codice, this, &FrmPOS::badgeLetto);
    connect(m_lettorePL, &ScannerSource::codice, this, &FrmPOS::codiceLetto);
    // The column is dropped: a touch on any cell of a row opens that row's list.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int r, int) { rigaToccata(r); });
    connect(m_cmdAvanti, &QPushButton::clicked, this, [this] { passo(true); });
    connect(m_cmdIndietro, &QPushButton::clicked, this, [this] { passo(false); });
    connect(m_cmdStampa, &QPushButton::clicked, this, &FrmPOS::cmdStampa);
    connect(m_cmdStampaControllo, &QPushButton::clicked, this, &FrmPOS::cmdStampaControllo);
    connect(m_cmdBCode, &QPushButton::clicked, this, &FrmPOS::cmdBCode);
    connect(m_cmdPL, &QPushButton::clicked, this, &FrmPOS::cmdPL);
    connect(m_cmdOper, &QPushButton::clicked, this, &FrmPOS::cmdOper);
    connect(m_cmdspegni, &QPushButton::clicked, this, &FrmPOS::cmdspegni);
    connect(m_cmdFINE, &QPushButton::clicked, this, &FrmPOS::cmdFINE);

    // One minute for the return to the badge screen and the refresh of the lists, one second for
    // the flashing. Both timers repeat until stopped; the second is started by cmdVerifica, only
    // when some list is waiting.
    m_timer1.setInterval(60000);
    m_timer2.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &FrmPOS::Timer1Tick);
    connect(&m_timer2, &QTimer::timeout, this, &FrmPOS::Timer2Tick);

    // The badge screen.
    m_fraLista->hide();
    m_fraBarcode->hide();
    m_fraPL->hide();
    m_cmdBCode->hide();
    m_cmdPL->hide();
    m_cmdOper->hide();
    m_lblOPER->clear();
    cmdVerifica();
    m_timer1.start();
    m_txtoper->setFocus();
}

// Destroying a QThread that still runs aborts the program, so closing waits for a badge check in
// progress, even on a slow database. The finished handler has this window as its context: it
// cannot run once the window is gone, which is why the thread is deleted here.
FrmPOS::~FrmPOS()
{
    if (m_verifica) {
        m_verifica->wait();
        delete m_verifica;
    }
}

// The label is the only place where the session's operator is kept. passo writes this text on the
// packing list, so nothing else may be shown in that label.
QString FrmPOS::operatore() const
{
    return m_lblOPER->text();
}

// Reads the waiting lists again and sets the error line and the notice, but leaves the grid alone.
// The two sites are independent: if the main one fails and the second returns 3 rows, m_lista is
// empty, the error is shown, and the notice still appears for those 3.
void FrmPOS::cmdVerifica()
{
    // The check runs every minute, unattended: a database that does not
    // answer is said on the screen, not in a box that would pile up.
    QStringList errori;
    QString errore;
    if (auto a = m_chiosco.attesa(false, &errore)) {
        m_lista = *a;
    } else {
        // Rows from an earlier read are dropped, so that old lists are not offered as still
        // waiting beside the error.
        m_lista.clear();
        errori << u"Errore nella lettura dei PL da evadere ("_s + errore + u")"_s;
    }
    // The second site is optional: a kiosk without it serves the main one.
    if (m_chiosco.senzaBis()) {
        m_lista2.clear();
    } else if (auto b = m_chiosco.attesa(true, &errore)) {
        m_lista2 = *b;
    } else {
        m_lista2.clear();
        errori << u"Errore nella lettura dei PL da evadere del secondo database ("_s + errore + u")"_s;
    }
    m_errore->setText(errori.join(u'\n'));
    m_errore->setVisible(!errori.isEmpty());
    const bool attesa = !m_lista.isEmpty() || !m_lista2.isEmpty();
    m_avviso->setVisible(attesa);
    if (attesa)
        m_timer2.start();
    else
        m_timer2.stop();
}

// Redraws the grid from the lists last read, the main site's rows first, then the second's.
// rigaToccata depends on this layout: the site in column 0 with the list's id behind it, the
// number in column 1. It works from the cells and never from a position in m_lista, so the lists
// may be refreshed without the grid.
void FrmPOS::cmdaggiornagriglia()
{
    m_grid->clearContents();
    m_grid->setRowCount(int(m_lista.size() + m_lista2.size()));
    m_grid->setHorizontalHeaderLabels({QString(), u"NUMERO"_s, u"ANNO"_s, u"CLIENTE"_s, u"METRI"_s, u"PEZZE"_s,
                                       u"CORRIERE"_s});
    // 700, 2000, 0, 4000, 2000, 1500 twips at 15 twips a pixel.
    const int larghezze[6] = {47, 133, 0, 267, 133, 100};
    // Six widths for seven columns: the carrier's keeps the table's default. The pixels are
    // rounded, as 700 / 15 = 46.67 gives 47.
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnWidth(c, larghezze[c]);
    m_grid->setColumnHidden(2, true);
    int r = 0;
    for (const QList<RigaAttesa> *lista : {&m_lista, &m_lista2}) {
        for (const RigaAttesa &x : *lista) {
            const QString celle[7] = {x.sito, x.numero, x.anno, x.cliente,
                                      rpt::formatValue(x.metri, u"###,###.00"_s), QString::number(x.pezze),
                                      x.corriere};
            for (int c = 0; c < 7; ++c) {
                auto *it = new QTableWidgetItem(celle[c]);
                // The id travels unseen with the site cell, because the visible number does not
                // always tell one list from another.
                if (c == 0)
                    it->setData(Qt::UserRole, x.id);
                if (c == 4 || c == 5)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The table takes ownership of the item, and clearContents above deletes those of
                // the previous fill.
                m_grid->setItem(r, c, it);
            }
            ++r;
        }
    }
}

// Only one check runs at a time. A badge passed during a check waits in the queue and is taken in
// order when that check ends, so no read is lost and m_verifica never has to stand for two threads
// here.
void FrmPOS::badgeLetto(const QString &lettura)
{
    m_badgeInCoda.append(lettura);
    if (!m_verifica)
        verificaProssimoBadge();
}

// Takes the oldest read and checks it on a separate thread, since a database that has dropped the
// connection can be slow to answer and Chiosco::operatore tries twice. Called by badgeLetto when
// no check runs and again by the finished handler, which is how the queue empties itself.
void FrmPOS::verificaProssimoBadge()
{
    if (m_badgeInCoda.isEmpty()) {
        m_lblVerifica->hide();
        return;
    }
    const QString lettura = m_badgeInCoda.takeFirst();
    m_lblVerifica->show();
    // The thread works on its own copies and its own connection; the answer
    // comes back to the window's thread once the thread has ended.
    struct Esito {
        std::optional<QString> operatore;
        QString errore;
    };
    // Shared by the two lambdas, so it lives until the later one lets go. It needs no lock: the
    // thread writes it before it ends, and the window reads it only after wait() has returned.
    auto esito = std::make_shared<Esito>();
    const Chiosco chiosco = m_chiosco;
    m_verifica = QThread::create([chiosco, lettura, esito] {
        esito->operatore = chiosco.operatore(lettura, &esito->errore);
        Database::closeThreadConnections();
    });
    connect(m_verifica, &QThread::finished, this, [this, esito] {
        // finished is emitted just before the thread really ends, so the wait is needed before the
        // delete. Setting m_verifica to null tells badgeLetto that a new check may start.
        m_verifica->wait();
        delete std::exchange(m_verifica, nullptr);
        // The check is over: the screen no longer says so while the
        // answer is shown, unless another read waits.
        if (m_badgeInCoda.isEmpty())
            m_lblVerifica->hide();
        badgeVerificato(esito->operatore, esito->errore);
        verificaProssimoBadge();
    });
    m_verifica->start();
}

// nullopt is a database that could not answer, an empty code a badge nobody holds, anything else
// the operator. The first two leave the badge screen up for another try.
void FrmPOS::badgeVerificato(const std::optional<QString> &op, const QString &errore)
{
    if (!op) {
        suona(u"ERRORE"_s);
        erroreDb(u"Errore nel riconoscimento dell'operatore."_s, errore);
        return;
    }
    if (op->isEmpty()) {
        suona(u"ERRORE"_s);
        posRisposta(u"ATTENZIONE: OPERATORE NON RICONOSCIUTO"_s);
        m_txtoper->setFocus();
        return;
    }
    suona(u"OK"_s);
    m_lblOPER->setText(*op);
    m_plMostrato = false;
    m_fraBadge->hide();
    m_cmdStampaControllo->hide();
    m_cmdFINE->hide();
    m_cmdspegni->hide();
    m_fraLista->show();
    m_cmdBCode->show();
    m_cmdOper->show();
    // m_timer2 is not stopped here: its next tick finds the badge frame hidden, restores the
    // background and stops itself.
    m_avviso->hide();
    cmdaggiornagriglia();
}

// The timer stands still while the question is open, or its tick could return to the badge screen
// underneath it. Restarting it at the end gives a whole new minute, whatever the answer.
void FrmPOS::rigaToccata(int riga)
{
    m_timer1.stop();
    const auto cella = [&](int c) {
        const QTableWidgetItem *it = m_grid->item(riga, c);
        return it ? it->text() : QString();
    };
    const QString numero = cella(1);
    if (Domanda3(u"Aprire il PL numero "_s + numero, u"SI"_s, u"NO"_s, QString()) == 0) {
        const bool suBis = cella(0) == QLatin1String(kSitoBis);
        // A code half read before the list was chosen would still wait in
        // the barcode field on the next "Cerca barcode".
        m_txtPL->clear();
        // The row's own list, by its id: its number shows trimmed, alike
        // to a list of that year stored with a blank after its number.
        const QTableWidgetItem *sito = m_grid->item(riga, 0);
        QString errore;
        // A row without its site cell gives no list and an empty `errore`, the same as a list that
        // has gone, and so ends in the "not recognised" message rather than the database one.
        const auto trovato =
            sito ? m_chiosco.perId(suBis, sito->data(Qt::UserRole).toLongLong(), &errore) : std::nullopt;
        if (trovato)
            apri(*trovato);
        else if (!errore.isEmpty())
            erroreDb(u"Errore nell'apertura del PL."_s, errore);
        else
            posRisposta(u"ATTENZIONE: PACKINGLIST NON RICONOSCIUTO"_s);
    }
    m_timer1.start();
}

// The code 240001234 gives year 2024 and number 1234: the leading zeros go when the digits become
// a number, so the search is for "1234". A list opens by itself only when both sites together hold
// exactly one; every other case is refused or asked about.
void FrmPOS::codiceLetto(const QString &codice)
{
    const std::optional<CodicePLChiosco> c = leggiCodicePL(codice);
    if (!c) {
        suona(u"ERRORE"_s);
        posRisposta(u"ATTENZIONE: PACKINGLIST NON RICONOSCIUTO"_s);
        return;
    }
    // The code names a year and a number, no site: each site numbers its
    // own lists, so the list is looked for on both. The site of the list
    // opened before says nothing of this one.
    const QString anno = QString::number(c->anno), numero = QString::number(c->numero);
    QString errore;
    const auto principale = m_chiosco.trova(false, anno, numero, &errore);
    if (!principale) {
        suona(u"ERRORE"_s);
        erroreDb(u"Errore nella ricerca del PL."_s, errore);
        return;
    }
    QString erroreBis;
    // A kiosk without a second site counts as one that found nothing there, so that an empty
    // optional below can only mean a failed read.
    const auto bis = m_chiosco.senzaBis() ? std::optional<QList<PLChiosco>>(QList<PLChiosco>())
                                          : m_chiosco.trova(true, anno, numero, &erroreBis);
    if (!bis) {
        // The second site did not answer: the list scanned may be its own,
        // and a list of the main site with that number is another one. It
        // opens only when the operator says it is the one in hand.
        suona(u"ERRORE"_s);
        // Only a single match on the main site can be offered. With none, the list cannot be
        // called unknown either, since the second site was not searched.
        if (principale->size() != 1) {
            erroreDb(u"Errore nella ricerca del PL nel secondo database: il PL numero %1 del %2 non è stato "
                     "cercato lì."_s.arg(numero, anno),
                     erroreBis);
            return;
        }
        if (Domanda3(u"Il secondo database non risponde (%1). Aprire il PL numero %2 del %3 del database "
                     "principale?"_s.arg(erroreBis, numero, anno),
                     u"SI"_s, u"NO"_s, QString()) == 0)
            apri(principale->first());
        return;
    }
    const qsizetype nBis = bis->size();
    // Main and second counts of 1 and 0 or 0 and 1 go on to open, 1 and 1 to the question. 0 and 0
    // is unknown, and two or more on either site cannot be told apart by the code.
    if (principale->size() > 1 || nBis > 1 || principale->size() + nBis == 0) {
        suona(u"ERRORE"_s);
        posRisposta(u"ATTENZIONE: PACKINGLIST NON RICONOSCIUTO"_s);
        return;
    }
    // Each count is now 0 or 1 with at least one list found, so null here means one on each site.
    // The pointer looks into `principale` or `bis`, which outlive it; apri makes its own copy.
    const PLChiosco *scelto = nBis == 0 ? &principale->first() : (principale->isEmpty() ? &bis->first() : nullptr);
    if (!scelto) {
        suona(u"OK"_s);
        const int16_t sito = Domanda3(u"Il PL numero %1 del %2 è presente in entrambi i database: quale aprire?"_s
                                          .arg(numero, anno),
                                      QString::fromLatin1(kSitoPrincipale), QString::fromLatin1(kSitoBis), u"NO"_s);
        // 0 and 1 are the two site buttons in the order given above; "NO" or any other answer
        // opens nothing.
        if (sito != 0 && sito != 1)
            return;
        scelto = sito == 0 ? &principale->first() : &bis->first();
    } else {
        suona(u"OK"_s);
    }
    apri(*scelto);
}

// m_pl has to be set before MostraPL, which takes from it the database and the id to read.
void FrmPOS::apri(const PLChiosco &pl)
{
    m_pl = pl;
    MostraPL();
    m_plMostrato = true;
    m_cmdPL->show();
}

// Reads the list again before showing it and keeps the fresh copy in m_pl. Chiosco::passo writes
// only if the row still holds the state in m_pl, so what the operator sees and what is compared
// must come from the same read. When the read fails, the screen and m_pl stay as they were.
void FrmPOS::MostraPL()
{
    if (!m_pl)
        return;
    QString errore;
    std::optional<PLChiosco> letto = m_chiosco.rileggi(*m_pl, &errore);
    if (!letto) {
        if (errore.isEmpty())
            posRisposta(u"ATTENZIONE: PACKINGLIST NON RICONOSCIUTO"_s);
        else
            erroreDb(u"Errore nella lettura del PL."_s, errore);
        return;
    }
    m_pl = *letto;
    m_campi[0]->setText(m_pl->numero);
    m_campi[1]->setText(NullInTesto(m_pl->data));
    m_campi[2]->setText(m_pl->cliente);
    m_fraLista->hide();
    m_cmdBCode->hide();
    m_fraBarcode->hide();
    m_avviso->hide();
    m_fraPL->show();
    // State 0 shows only the forward button, 2 only the back one, 1 both. In any other state the
    // label and buttons are not touched, and a press on them ends in EsitoPasso::Nessuno.
    if (const auto v = vistaStato(m_pl->stato)) {
        m_lblstato->setText(v->testo);
        m_cmdAvanti->setVisible(v->avanti);
        m_cmdAvanti->setText(v->testoAvanti);
        m_cmdIndietro->setVisible(v->indietro);
        m_cmdIndietro->setText(v->testoIndietro);
    }
    // The minute is counted from this display, so each step taken gives the operator a full one
    // before the badge screen returns.
    m_timer1.stop();
    m_timer1.start();
}

// Two kiosks show a list in state 1 and both press forward: the first writes 2, the second finds
// no row still at 1 and gets Conflitto. It says who moved the list, then MostraPL shows state 2.
// Success and a failed write also end in MostraPL, so the screen follows the row and not the
// button pressed.
void FrmPOS::passo(bool avanti)
{
    if (!m_pl)
        return;
    QString errore;
    switch (m_chiosco.passo(*m_pl, avanti, operatore(), QDateTime::currentDateTime(), &errore)) {
    case EsitoPasso::Nessuno:
        return;
    case EsitoPasso::Errore:
        erroreDb(u"Errore nell'aggiornamento dello stato del PL."_s, errore);
        break;
    case EsitoPasso::Conflitto: {
        // Another kiosk or the office moved it: say where it stands now and
        // who moved it, then show it so.
        const std::optional<PLChiosco> ora = m_chiosco.rileggi(*m_pl, &errore);
        // An empty result means either a failed read or a deleted list, and only the text tells
        // them apart. rileggi clears `errore` first, so a text found here belongs to this read.
        if (!ora && !errore.isEmpty()) {
            erroreDb(u"Errore nella lettura del PL."_s, errore);
            return;
        }
        posRisposta(testoConflitto(ora));
        if (!ora) {
            // Nothing left to show or step: back to the waiting lists.
            m_pl.reset();
            // Reads the waiting lists again and redraws the grid, so the deleted list is not
            // offered once more from the old rows.
            cmdPL();
            return;
        }
        break;
    }
    case EsitoPasso::Fatto:
        break;
    }
    MostraPL();
}

// Prints the list in m_pl by its id and from its own database, so a list of the second site prints
// that site's rows. The FBis mark is set only where the layout has such a control.
void FrmPOS::cmdStampa()
{
    if (!m_pl)
        return;
    auto nota = FormRegistry::instance().createLayout(u"actPLImbWJ"_s);
    if (!nota) {
        msgBox(u"Non ancora disponibile"_s);
        return;
    }
    nota->dataControl = m_chiosco.datiNotaImballo(*m_pl);
    if (rpt::Control *bis = nota->control(u"FBis"_s))
        bis->setText(m_pl->bis ? u"BIS"_s : u"NO"_s);
    const rpt::RunResult r = rpt::runAndPreview(*nota, uscitaChiosco());
    if (!r.ok)
        erroreDb(u"Errore nella stampa del PL."_s, r.error);
}

// Covers today's lists on the main database only, from today's date up to but not including
// tomorrow's. The button belongs to the badge screen, so no operator is needed.
void FrmPOS::cmdStampaControllo()
{
    auto stato = FormRegistry::instance().createLayout(u"actStatoPL"_s);
    if (!stato) {
        msgBox(u"Non ancora disponibile"_s);
    } else {
        stato->dataControl = m_chiosco.datiControllo(QDate::currentDate());
        const rpt::RunResult r = rpt::runAndPreview(*stato, uscitaChiosco());
        if (!r.ok)
            erroreDb(u"Errore nella stampa di controllo."_s, r.error);
    }
    // The click moved the focus to the button; without this the next badge would not reach its
    // field.
    m_txtoper->setFocus();
}

// Switches between the list and the barcode field; the caption names the view the next press will
// bring. isVisibleTo asks about the frame within this window, so the answer is right even while
// the window itself is not on screen.
void FrmPOS::cmdBCode()
{
    if (m_fraLista->isVisibleTo(this)) {
        m_fraBarcode->show();
        m_fraLista->hide();
        m_txtPL->setFocus();
        m_cmdBCode->setText(u"Visualizza lista"_s);
    } else {
        m_cmdBCode->setText(u"Cerca barcode"_s);
        m_fraBarcode->hide();
        m_fraLista->show();
    }
}

void FrmPOS::cmdPL()
{
    m_timer1.stop();
    m_fraLista->show();
    m_cmdBCode->show();
    m_cmdBCode->setText(u"Cerca barcode"_s);
    m_fraPL->hide();
    m_fraBadge->hide();
    m_cmdStampaControllo->hide();
    // Must come before the grid is filled, which shows what this reads, and before the timer is
    // stopped, since this call starts it whenever lists are waiting.
    cmdVerifica();
    m_timer2.stop(); // the notice shows, without flashing
    cmdaggiornagriglia();
}

// Ends the session: the operator's name and m_pl are cleared, so a later step or print of a list
// returns at once until another is opened. The lists are read again to decide whether the notice
// shows and flashes.
void FrmPOS::cmdOper()
{
    m_timer1.stop();
    m_fraLista->hide();
    m_fraBarcode->hide();
    m_cmdBCode->hide();
    m_cmdBCode->setText(u"Cerca barcode"_s);
    m_fraPL->hide();
    m_cmdOper->hide();
    m_cmdPL->hide();
    m_fraBadge->show();
    m_cmdStampaControllo->show();
    m_cmdFINE->show();
    m_cmdspegni->show();
    m_lblOPER->clear();
    m_pl.reset();
    cmdVerifica();
    m_timer1.start();
    m_txtoper->setFocus();
}

// On the badge screen this is the periodic refresh of the waiting lists. On any other screen where
// the timer runs out it also ends the operator's session, so the next steps are not signed with
// the name of someone who has left.
void FrmPOS::Timer1Tick()
{
    cmdOper();
    cmdVerifica();
}

// Swaps the two colours at each tick while the badge screen is up. On another screen it sets the
// normal colours once and stops the timer, so this last tick is what clears the red after a badge
// is accepted.
void FrmPOS::Timer2Tick()
{
    if (m_fraBadge->isVisibleTo(this)) {
        m_rosso = !m_rosso;
    } else {
        m_rosso = false;
        m_timer2.stop();
    }
    // The form's own palette, not a style sheet: a sheet's type selector has
    // to spell the class with its namespace, and one that matches nothing
    // paints nothing. The labels, the badge frame and its prompt paint no
    // background of their own, so they show the form's.
    QPalette sfondo = palette();
    // The normal colour comes from the application's palette, because the form's own may still
    // hold the red of the tick before.
    sfondo.setColor(QPalette::Window, m_rosso ? QColor(255, 0, 0) : QApplication::palette(this).color(QPalette::Button));
    setAutoFillBackground(true);
    setPalette(sfondo);
    m_avviso->setStyleSheet(m_rosso ? u"color: palette(base);"_s : u"color: rgb(0, 0, 192);"_s);
}

void FrmPOS::cmdspegni()
{
    if (Domanda3(u"Sei sicuro di voler spegnere il computer?"_s, u"SI"_s, u"NO"_s, QString()) != 0)
        return;
    QString errore;
    QStringList comando = comandoSpegnimento(&errore);
    // takeFirst leaves only the arguments in `comando`: "systemctl" is started with "poweroff".
    // With an empty list the program is empty too and nothing is started; the message then gives
    // the reason in `errore` if there is one, otherwise the program's name.
    const QString programma = comando.isEmpty() ? QString() : comando.takeFirst();
    if (programma.isEmpty() || !ShellService::current().startProgram(programma, comando))
        msgBox(u"Impossibile spegnere il computer: comando non eseguito ("_s + (errore.isEmpty() ? programma : errore)
                   + u")"_s,
               Buttons::Ok, Icon::Critical, u"Errore"_s);
}

void FrmPOS::cmdFINE()
{
    // reject() only hides the dialog, so timers left running would go on querying the databases
    // until the object is destroyed.
    m_timer1.stop();
    m_timer2.stop();
    reject();
    ShellService::current().endProgram();
}

// Must run before the registry can open the kiosk by this name. Each request builds a new window,
// which reads the settings afresh; the argument is ignored.
void registraChiosco()
{
    FormRegistry::instance().registerForm(u"FrmPOS"_s, [](const QString &) -> QWidget * { return new FrmPOS; });
}

} // namespace tz::terminals::pos
