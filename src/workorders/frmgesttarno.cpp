/*
 * Builds the work-order window and keeps its widgets in step with m_logica, which holds the
 * order's values and carries out the commands. A command goes through esegui: raccogli copies the
 * widgets into m_logica, the command runs, and mostraStato writes the result back to the widgets.
 * eventFilter adds the rules for entering and leaving a field, with m_inRegola keeping the focus
 * changes they cause from starting further rules. The boxes live in m_campi by field number, and
 * the constructor must have made them before it connects signals or shows the state.
 */
#include "frmgesttarno.h"

#include "core/argomentiform.h"
#include "core/formregistry.h"
#include "core/porte.h"
#include "core/globals.h"
#include "coloridispo.h"
#include "core/startup.h"
#include "platform/db/schema.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The characters a box takes: its own limit, else its column's width.
int ftLimite(const CampoDispo &f)
{
    // The field's own limit wins over the column's width. A result of 0 means no limit: nuovoCampo
    // then leaves the typing free, as for a field bound to no column or to one that is not text.
    if (f.massimo > 0)
        return f.massimo;
    if (!f.legato())
        return 0;
    // A field of the tests takes its width from KQ17_TABPROVE, the others from KQ01_SCHEDE. A
    // table or column missing from the registry ends as 0, not as an error.
    const TableDef *t = SchemaRegistry::instance().table(f.fonte == FonteCampo::Prove ? u"KQ17_TABPROVE"_s
                                                                                       : u"KQ01_SCHEDE"_s);
    const ColumnDef *c = t ? t->column(f.nomeColonna()) : nullptr;
    return c && c->type == ColumnType::Text ? c->width : 0;
}

// The pages of the form and the fields on each, in the order shown.
const QList<int> kFtPagina1 = {1, 2, 10, 57, 58, 12, 27, 19, 18, 33, 47, 48, 50, 51, 52, 54, 55, 73,
                             5, 6, 7, 9, 21, 35, 49, 67, 70, 71, 72, 11, 98, 36, 13, 14,
                             46, 22, 23, 75, 28, 104};
// These lists, with boxes 0, 68 and 69 placed apart in the constructor, give each number from 0 to
// 104 one box. The loops further down use m_campi up to NumeroCampiDispo with no null test, so a
// new field has to enter one of the lists. A number listed twice would leave its first box outside
// m_campi, shown but neither filled nor read.
const QList<int> kFtPagina2 = {15, 32, 16, 24, 25, 26, 74, 76, 77, 3, 4, 30, 60, 17, 20, 31, 59,
                             102, 103,
                             29, 53, 66, 94, 96, 8, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                             84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 56};
// The frame "Prove già fatturate" and the frame "Riferimenti DDT".
const QList<int> kFtProveFatt = {78, 79, 80, 81, 82, 83, 97, 99, 100, 101};
const QList<int> kFtRif = {95};
// The frame "Riferimenti disposizione": the customer's references 1 to 5.
const QList<int> kFtRifDispo = {61, 64, 62, 65, 63};

} // namespace

// Makes the box of field n and files it in m_campi, which is how the rest of the form finds it.
// Limits, enabling and tab order come from the field's definition here, once; locking and colour
// change later, in mostraStato.
QLineEdit *frmGestTarno::nuovoCampo(int n, QWidget *parent)
{
    const CampoDispo &f = campoDispo(n);
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // A limit on the typing only: a stored value wider than the box takes
    // (written by an import or an older workstation) shows whole and is
    // saved whole, never cut.
    if (const int m = ftLimite(f); m > 0)
        limitaDigitazione(e, m);
    // Disabled on the box itself, so it stays disabled when mostraStato enables the whole tab for
    // editing. mostraStato changes just the read-only state of the boxes.
    if (campoDisabilitato(n))
        e->setEnabled(false);
    // Tab passes over the box, while a click still reaches it.
    if (campoSenzaTabulazione(n))
        e->setFocusPolicy(Qt::ClickFocus);
    m_campi[size_t(n)] = e;
    return e;
}

// A number out of range gives null instead of a bad index, so that mostraStato can pass whatever
// m_logica.fuoco() holds and test the pointer alone.
QLineEdit *frmGestTarno::txtCampo(int n) const
{
    return n >= 0 && n < NumeroCampiDispo ? m_campi[size_t(n)] : nullptr;
}

// The steps depend on their order. The widgets come first, because the connections take boxes out
// of m_campi; then the callbacks by which m_logica opens other forms, in place before apri runs;
// then the visibility by settings, read after apri; then the first mostraStato; last the guard on
// leaving, so that filling the boxes for the first time is not taken for an edit.
frmGestTarno::frmGestTarno(const QString &provenienza, QWidget *parent, const QString &connection)
    : QDialog(parent)
    , m_logica(connection)
{
    setObjectName(u"frmGestTarno"_s);
    setWindowTitle(u"TarnoZT    Gestione Disposizioni"_s);
    auto *principale = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    QMenu *mFile = menu->addMenu(u"File"_s);
    mFile_StDispo = mFile->addAction(u"Stampe Disposizione"_s);
    mFile_StDispo->setObjectName(u"mFile_StDispo"_s);
    mFile_StCli = mFile->addAction(u"Stampe Cliente"_s);
    mFile_StCli->setObjectName(u"mFile_StCli"_s);
    mFile->addSeparator();
    QAction *mFile_Esci = mFile->addAction(u"Esci"_s);
    mFile_Esci->setObjectName(u"mFile_Esci"_s);
    QMenu *mVisualizza = menu->addMenu(u"Visualizza"_s);
    mnDatiAGG = mVisualizza->addAction(u"Dati AGGIUNTIVI della Disposizione"_s);
    mnDatiAGG->setObjectName(u"mnDatiAGG"_s);
    mnDatiAGG->setShortcut(QKeySequence(Qt::Key_F8));
    mVis_Pezze = mVisualizza->addAction(u"Pezze visitate"_s);
    mVis_Pezze->setObjectName(u"mVis_Pezze"_s);
    QAction *mPezzeOrigine = mVisualizza->addAction(u"Pezze di origine"_s);
    QAction *mVis_Casse = mVisualizza->addAction(u"Casse"_s);
    QMenu *mManutenzione = menu->addMenu(u"Manutenzione"_s);
    mnAggART = mManutenzione->addAction(u"Aggiorna Altezze e grammature da scheda tecnica"_s);
    mnAggART->setObjectName(u"mnAggART"_s);
    mnManPezze = mManutenzione->addAction(u"Variazioni Massive Pezze"_s);
    mnManPezze->setObjectName(u"mnManPezze"_s);
    principale->setMenuBar(menu);

    // "Disposizione": the number, search and navigation.
    auto *Frame1 = new QGroupBox(u"Disposizione"_s, this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *g1 = new QGridLayout(Frame1);
    g1->addWidget(new QLabel(u"Numero"_s, Frame1), 0, 0);
    g1->addWidget(nuovoCampo(0, Frame1), 0, 1);
    cmdRicerca = makeSearchButton(u"cmdRicerca"_s, Frame1, u"Trova Disposizione"_s);
    g1->addWidget(cmdRicerca, 0, 2);
    CmdTrovaPezza = makeSearchButton(u"CmdTrovaPezza"_s, Frame1, u"Trova disposizione associata ad una Pezza"_s);
    g1->addWidget(CmdTrovaPezza, 1, 2);
    cmdPezze = makeButton(u"cmdPezze"_s, u"Vedi pezze - Gestione Pezze - Ristampa Cartellini"_s, Frame1);
    g1->addWidget(cmdPezze, 1, 3, 1, 3);
    cmdRavy = makeButton(u"cmdRavy"_s, u"Ravy"_s, Frame1);
    cmdRavy->setToolTip(u"Stampa Ravelton Report"_s);
    g1->addWidget(cmdRavy, 1, 6);
    cmdDEL8000 = makeButton(u"cmdDEL8000"_s, u"Elimina reso"_s, Frame1);
    g1->addWidget(cmdDEL8000, 1, 7);
    cmdprec = makeButton(u"cmdprec"_s, u"<<<"_s, Frame1);
    cmdsucc = makeButton(u"cmdsucc"_s, u">>>"_s, Frame1);
    g1->addWidget(cmdprec, 0, 3);
    g1->addWidget(cmdsucc, 0, 4);
    ChkVisChiuse = new QCheckBox(u"Visualizza evase"_s, Frame1);
    ChkVisChiuse->setObjectName(u"ChkVisChiuse"_s);
    g1->addWidget(ChkVisChiuse, 0, 5);
    auto *visita = new QGroupBox(u"visita iniziata"_s, Frame1);
    auto *hv = new QHBoxLayout(visita);
    const QString captionsVisita[3] = {u"tutte"_s, u"si"_s, u"no"_s};
    // The position of a button is the value handed to m_logica.cerca: 0 for "tutte", 1 for "si", 2
    // for "no". Reordering the captions would change what the search filters on.
    for (int i = 0; i < 3; ++i) {
        opvisita[size_t(i)] = new QRadioButton(captionsVisita[i], visita);
        opvisita[size_t(i)]->setObjectName(u"opvisita_%1"_s.arg(i));
        hv->addWidget(opvisita[size_t(i)]);
    }
    opvisita[0]->setChecked(true);
    g1->addWidget(visita, 0, 6);
    lblOperazione = new QLabel(Frame1);
    lblOperazione->setObjectName(u"lblOperazione"_s);
    // Hidden, yet still filled by mostraStato with the current operation.
    lblOperazione->hide();
    principale->addWidget(Frame1);

    // The state: the display panel over the boxes.
    auto *riga = new QHBoxLayout;
    // frmStato shows the state as text, frame13 holds the tick boxes and dates that change it.
    // mostraStato shows one and hides the other by m_logica.pannelloStato().
    frmStato = new QGroupBox(this);
    frmStato->setObjectName(u"frmStato"_s);
    auto *gs = new QHBoxLayout(frmStato);
    lblSTATO = new QLabel(u". . ."_s, frmStato);
    lblSTATO->setObjectName(u"lblSTATO"_s);
    cmdStato = makeButton(u"cmdStato"_s, u"modifica stato"_s, frmStato);
    cmddesegnala = makeButton(u"cmddesegnala"_s, u"desegnala chiusura"_s, frmStato);
    shstamp = new QLabel(this);
    shstamp->setObjectName(u"shstamp"_s);
    shstamp->setFixedSize(18, 18);
    shstamp->setAutoFillBackground(true);
    shstamp->setToolTip(u"Stampa"_s);
    riga->addWidget(shstamp);
    chkUML = new QCheckBox(u"Lunghezza in yards"_s, frmStato);
    chkUML->setObjectName(u"chkUML"_s);
    chkUMP = new QCheckBox(u"Lunghezza in libre"_s, frmStato);
    chkUMP->setObjectName(u"chkUMP"_s);
    auto *fatt = new QGroupBox(u"lavorazione da fatturare"_s, frmStato);
    auto *hf = new QHBoxLayout(fatt);
    const QString captionsFatt[3] = {u"si"_s, u"no"_s, u"solo le prove"_s};
    // The position is the value of the flag opFatt: 0 "si", 1 "no", 2 "solo le prove". raccogli
    // and mostraStato both rely on it, with -1 for none chosen.
    for (int i = 0; i < 3; ++i) {
        opFatt[size_t(i)] = new QRadioButton(captionsFatt[i], fatt);
        opFatt[size_t(i)]->setObjectName(u"opFatt_%1"_s.arg(i));
        hf->addWidget(opFatt[size_t(i)]);
    }
    for (QWidget *w : {static_cast<QWidget *>(lblSTATO), static_cast<QWidget *>(cmdStato),
                       static_cast<QWidget *>(cmddesegnala), static_cast<QWidget *>(chkUML),
                       static_cast<QWidget *>(chkUMP), static_cast<QWidget *>(fatt)})
        gs->addWidget(w);
    frame13 = new QGroupBox(this);
    frame13->setObjectName(u"frame13"_s);
    auto *g13 = new QHBoxLayout(frame13);
    chkvisitata = new QCheckBox(u"Visitata"_s, frame13);
    chkvisitata->setObjectName(u"chkvisitata"_s);
    ChkChiusa = new QCheckBox(u"Evasa"_s, frame13);
    ChkChiusa->setObjectName(u"ChkChiusa"_s);
    chkFatt = new QCheckBox(u"Fatturata"_s, frame13);
    chkFatt->setObjectName(u"chkFatt"_s);
    cmdVisStato = makeButton(u"cmdVisStato"_s, u"ritorna"_s, frame13);
    g13->addWidget(chkvisitata);
    g13->addWidget(ChkChiusa);
    g13->addWidget(chkFatt);
    g13->addWidget(new QLabel(u"Fine visita"_s, frame13));
    g13->addWidget(nuovoCampo(68, frame13));
    g13->addWidget(new QLabel(u"Evasa il"_s, frame13));
    g13->addWidget(nuovoCampo(69, frame13));
    g13->addWidget(cmdVisStato);
    riga->addWidget(frmStato);
    riga->addWidget(frame13);
    principale->addLayout(riga);

    // The data of the order on two pages.
    SSTabDispo = new QTabWidget(this);
    SSTabDispo->setObjectName(u"SSTabDispo"_s);
    // Lays out one page, three fields to a row, each a label and a box, and files both under the
    // field's number. The grid is returned so that the caller can add its buttons below the
    // fields, from rowCount() on.
    auto pagina = [&](const QList<int> &campi, const QString &titolo) {
        auto *p = new QWidget;
        auto *g = new QGridLayout(p);
        int n = 0;
        for (int i : campi) {
            const CampoDispo &f = campoDispo(i);
            auto *l = new QLabel(QString::fromUtf16(f.didascalia), p);
            l->setObjectName(u"lblCampo_%1"_s.arg(i));
            m_etichette[size_t(i)] = l;
            QLineEdit *e = nuovoCampo(i, p);
            // A date with its time ("22/12/2026 16:24:53") reads whole, and
            // the other boxes keep their own width beside it rather than
            // giving it theirs.
            if (f.tipo == TipoCampo::DataOra)
                e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u"00/00/0000 00:00:00"_s) +
                                   2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 12);
            else
                e->setMinimumWidth(e->sizeHint().width());
            // A field takes two columns. With n = 7 the row is 2, the label's column 2 and the
            // box's column 3.
            const int r = n / 3;
            const int c = (n % 3) * 2;
            g->addWidget(l, r, c);
            g->addWidget(e, r, c + 1);
            // A hidden field still gets its box, because the other methods count on m_campi being
            // full, but it does not advance n: the next field takes the same cell and no gap
            // shows.
            if (f.nascosto) {
                l->hide();
                e->hide();
            } else {
                ++n;
            }
        }
        SSTabDispo->addTab(p, titolo);
        return g;
    };
    QGridLayout *g2 = pagina(kFtPagina1, u"Disposizione"_s);
    // What enters this grid becomes a child of the page, even a button made with the window as
    // parent. So mostraStato, by disabling SSTabDispo, also switches these controls off outside
    // edit mode.
    chkjolly = new QCheckBox(u"C.Libera"_s);
    chkjolly->setObjectName(u"chkjolly"_s);
    chkTGROSSO = new QCheckBox(u"Tubo Grosso"_s);
    chkTGROSSO->setObjectName(u"chkTGROSSO"_s);
    chkdoppia = new QCheckBox(u"Doppia visita"_s);
    chkdoppia->setObjectName(u"chkdoppia"_s);
    // Read once, before the first addition: rowCount() grows with each new row, and the rows below
    // are all offsets from this one.
    const int ultima = g2->rowCount();
    g2->addWidget(chkjolly, ultima, 0, 1, 2);
    g2->addWidget(chkTGROSSO, ultima, 2, 1, 2);
    g2->addWidget(chkdoppia, ultima, 4, 1, 2);
    CmdRicCli = makeButton(u"CmdRicCli"_s, u"Cliente..."_s, this);
    CmdRicArt = makeButton(u"CmdRicArt"_s, u"Articolo..."_s, this);
    cmdSCPREZZO = makeSearchButton(u"cmdSCPREZZO"_s, this, u"Scelta prezzo"_s);
    cmdArt = makeButton(u"cmdArt"_s, u"v"_s, this);
    cmdArt->setToolTip(u"Scheda articolo"_s);
    auto *articolo = new QHBoxLayout;
    articolo->addWidget(CmdRicArt, 1);
    articolo->addWidget(cmdArt);
    g2->addWidget(CmdRicCli, ultima + 1, 0, 1, 2);
    g2->addLayout(articolo, ultima + 1, 2, 1, 2);
    // A picture button at its own size, at the left of its cell.
    g2->addWidget(cmdSCPREZZO, ultima + 1, 4, 1, 2, Qt::AlignLeft);
    // The master-data program beside the customer, the invoicing customer,
    // the supplier, the principal and the destination.
    auto *anagrafiche = new QHBoxLayout;
    cmdGest = makeButton(u"cmdGest"_s, u"v Cliente"_s, this);
    cmdGestCli2 = makeButton(u"cmdGestCli2"_s, u"v Cliente fatt."_s, this);
    cmdGestF[0] = makeButton(u"cmdGestF_0"_s, u"v Fornitore"_s, this);
    cmdGestF[1] = makeButton(u"cmdGestF_1"_s, u"v Committente"_s, this);
    cmdGest2 = makeButton(u"cmdGest2"_s, u"v Cliente Dest."_s, this);
    for (QPushButton *b : {cmdGest, cmdGestCli2, cmdGestF[0], cmdGestF[1], cmdGest2})
        anagrafiche->addWidget(b);
    g2->addLayout(anagrafiche, ultima + 2, 0, 1, 6);
    cmdBagno = makeButton(u"cmdBagno"_s, u"..."_s, this);
    cmdBagno->setToolTip(u"Bagno"_s);
    // The index is the argument of m_logica.cmdCamp. Just the second button enters the grid, and
    // mostraStato shows it when generaCampione() says so.
    cmdCAmp[0] = makeButton(u"cmdCAmp_0"_s, u"genera"_s, this);
    cmdCAmp[0]->hide();
    cmdCAmp[1] = makeButton(u"cmdCAmp_1"_s, u"genera"_s, this);
    cmdCAmp[1]->setToolTip(u"Campione"_s);
    g2->addWidget(cmdBagno, ultima + 3, 0);
    g2->addWidget(cmdCAmp[1], ultima + 3, 1);
    auto *ricerche = new QHBoxLayout;
    // The position is the argument of m_logica.cercaParte: 0 supplier, 1 principal, 2 destination,
    // 3 invoicing customer. The first three are hidden further down when the noAna setting is on.
    const QString nomiCli[4] = {u"cmdCli2"_s, u"cmdCli3"_s, u"cmdCli4"_s, u"CmdCliFatt"_s};
    const QString captionsCli[4] = {u"Fornitore..."_s, u"Committente..."_s, u"Cliente Dest..."_s, u"Cliente fatt..."_s};
    for (int i = 0; i < 4; ++i) {
        cmdCli[size_t(i)] = makeButton(nomiCli[i], captionsCli[i], this);
        ricerche->addWidget(cmdCli[size_t(i)]);
    }
    Command2 = makeSearchButton(u"Command2"_s, this, u"Trova Divisione"_s);
    ricerche->addWidget(Command2);
    Command1 = makeButton(u"Command1"_s, u"v"_s, this);
    Command1->setToolTip(u"Apri il pdf della scheda di lavorazione"_s);
    ricerche->addWidget(Command1);
    cmdNorme = makeSearchButton(u"cmdNorme"_s, this, u"Trova Norma"_s);
    cmdNorme2 = makeSearchButton(u"cmdNorme2"_s, this, u"Norme del cliente"_s);
    ricerche->addWidget(cmdNorme);
    ricerche->addWidget(cmdNorme2);
    const QString captionsNote[3] = {u"nota ammin."_s, u"nota labor."_s, u"nota ufficio"_s};
    for (int i = 0; i < 3; ++i) {
        cmdVediNota[size_t(i)] = makeButton(u"cmdVediNota_%1"_s.arg(i), captionsNote[i], this);
        ricerche->addWidget(cmdVediNota[size_t(i)]);
    }
    g2->addLayout(ricerche, ultima + 4, 0, 1, 6);
    // Written by mostraSezioneELampada from field 104. raccogli does not read it back, so it
    // carries nothing to m_logica.
    txtSezioneIvaDescr = new QLineEdit(this);
    txtSezioneIvaDescr->setObjectName(u"txtSezioneIvaDescr"_s);
    txtSezioneIvaDescr->setReadOnly(true);
    txtSezioneIvaDescr->setAutoFillBackground(true);
    g2->addWidget(new QLabel(u"Sezione Iva"_s, this), ultima + 5, 0);
    g2->addWidget(txtSezioneIvaDescr, ultima + 5, 1, 1, 3);
    cmdAvanti = makeButton(u"cmdAvanti"_s, u">>>"_s, this);
    // Hidden as the form was designed: leaving the second address line
    // turns the page.
    cmdAvanti->hide();
    g2->addWidget(cmdAvanti, ultima + 5, 5);
    QGridLayout *g3 = pagina(kFtPagina2, u"Dati"_s);
    // By the index that m_logica.riepilogo takes. Slot 4 has no caption and gets no box, and slot
    // 13 gets a box that stays hidden.
    const QString captionsRiepilogo[14] = {u"Mt.Visitati"_s, u"Mt. Cons."_s,    u"Pezze cons."_s, u"resi non lav."_s,
                                           QString(),         u"Mt.Prima"_s,     u"Mt.Seconda"_s,  u"Mt.Terza"_s,
                                           u"di cui bonif."_s, u"Mt.Scartati"_s, u"Mt.Giacenza"_s, u"Mt.Da Fatturare"_s,
                                           u"di cui già fatt."_s, QString()};
    int rigaRiepilogo = g3->rowCount();
    // The metres by grade (boxes 5 to 7) stand together in their own frame,
    // one row across the page; the other boxes three to a row around it.
    auto *riepilogoQualita = new QGroupBox(u"Riepilogo Qualità"_s, this);
    riepilogoQualita->setObjectName(u"frmRiepilogoQualita"_s);
    auto *gq = new QGridLayout(riepilogoQualita);
    // k counts cells, three to a row. Boxes 0 to 3 take cells 0 to 3, that is row 0 and the start
    // of row 1; 5 to 7 go into the frame on row 2; at box 8 k jumps to 9, the start of row 3, and
    // box 13 lands in cell 14 on row 4.
    int k = 0;
    for (int i = 0; i < 14; ++i) {
        // The slot stays without a box, which is why mostraStato tests the pointer before it
        // writes.
        if (i == 4)
            continue;
        auto *e = new QLineEdit;
        e->setObjectName(u"txtCampoNUOVO_%1"_s.arg(i));
        e->setReadOnly(true);
        txtCampoNUOVO[size_t(i)] = e;
        auto *l = new QLabel(captionsRiepilogo[i]);
        if (i >= 5 && i <= 7) {
            gq->addWidget(l, 0, (i - 5) * 2);
            gq->addWidget(e, 0, (i - 5) * 2 + 1);
            continue;
        }
        if (i == 8) // the frame takes the row after box 3's
            k = 9;
        g3->addWidget(l, rigaRiepilogo + k / 3, (k % 3) * 2);
        g3->addWidget(e, rigaRiepilogo + k / 3, (k % 3) * 2 + 1);
        if (i == 13) {
            l->hide();
            e->hide();
        }
        ++k;
    }
    g3->addWidget(riepilogoQualita, rigaRiepilogo + 2, 0, 1, 6);
    cmdrefresh = makeButton(u"cmdrefresh"_s, u"refresh"_s, this);
    cmdrefresh->hide(); // the summary is read again after every load and every form closed
    cmdCasse = makeButton(u"cmdCasse"_s, u"Vedi Casse"_s, this);
    cmdDettagli = makeButton(u"cmdDettagli"_s, u"..."_s, this);
    cmdDettagli->setToolTip(u"Elenco salvataggi"_s);
    cmdBolle = makeButton(u"cmdBolle"_s, u"vedi bolle"_s, this);
    cmdsblocca = makeButton(u"cmdsblocca"_s, u"Sblocca matricola"_s, this);
    // k is 15 here, so the commands stand on row 6 of the summary, below its last boxes on row 4.
    // If a box is added above, this follows, but the frame's fixed row 2 does not.
    const int rigaComandi = rigaRiepilogo + k / 3 + 1;
    g3->addWidget(cmdrefresh, rigaComandi, 0);
    g3->addWidget(cmdCasse, rigaComandi, 1);
    g3->addWidget(cmdDettagli, rigaComandi, 2);
    g3->addWidget(cmdBolle, rigaComandi, 3);
    g3->addWidget(cmdsblocca, rigaComandi, 4);
    cmdVelka = makeButton(u"cmdVelka"_s, u"Pezze origine"_s, this);
    cmdVelka->hide();
    g3->addWidget(cmdVelka, rigaComandi, 5);
    // The sheet buttons, the references and the invoiced tests.
    auto campiInCornice = [&](QGroupBox *cornice, const QList<int> &campi) {
        // Places fields inside a frame by the same rule as the pages: three to a row, a hidden one
        // created without taking a cell. Labels and boxes are filed in the same arrays, so these
        // fields load, save and colour like those on the pages.
        auto *g = new QGridLayout(cornice);
        int n = 0;
        for (int i : campi) {
            const CampoDispo &f = campoDispo(i);
            auto *l = new QLabel(QString::fromUtf16(f.didascalia), cornice);
            l->setObjectName(u"lblCampo_%1"_s.arg(i));
            m_etichette[size_t(i)] = l;
            QLineEdit *e = nuovoCampo(i, cornice);
            g->addWidget(l, n / 3, (n % 3) * 2);
            g->addWidget(e, n / 3, (n % 3) * 2 + 1);
            if (f.nascosto) {
                l->hide();
                e->hide();
            } else {
                ++n;
            }
        }
        return g;
    };
    const int rigaSchede = rigaComandi + 1;
    CmdCompilaScheda = makeButton(u"CmdCompilaScheda"_s, u"Esito prove"_s, this);
    cmdCostoProve = makeButton(u"cmdCostoProve"_s, u"Costi Lavorazioni"_s, this);
    cmdFatProve = makeButton(u"cmdFatProve"_s, u"Vedi prove fatturate"_s, this);
    cmdModiPezze = makeButton(u"cmdModiPezze"_s, u"modifica rapida pezze"_s, this);
    cmdModiPezze->hide(); // as the form was designed: nothing shows it
    cmdDti[0] = makeButton(u"cmdDti_0"_s, u"Rif. ddt"_s, this);
    g3->addWidget(CmdCompilaScheda, rigaSchede, 0);
    g3->addWidget(cmdCostoProve, rigaSchede, 1);
    g3->addWidget(cmdFatProve, rigaSchede, 2);
    g3->addWidget(cmdDti[0], rigaSchede, 3);
    g3->addWidget(cmdModiPezze, rigaSchede, 4);
    frmRif = new QGroupBox(u"Riferimenti DDT"_s, this);
    frmRif->setObjectName(u"frmRif"_s);
    QGridLayout *gRif = campiInCornice(frmRif, kFtRif);
    cmdDti[1] = makeButton(u"cmdDti_1"_s, u"Fornitore"_s, frmRif);
    // Row 1 is free because kFtRif holds a single field, which stands on row 0.
    gRif->addWidget(cmdDti[1], 1, 0);
    // mostraStato shows the frame when m_logica.riferimentiDdt() is true, and FrmProveFatt in the
    // same way by proveFatturate().
    frmRif->hide();
    g3->addWidget(frmRif, rigaSchede + 1, 0, 1, 6);
    FrmProveFatt = new QGroupBox(u"Prove già fatturate"_s, this);
    FrmProveFatt->setObjectName(u"FrmProveFatt"_s);
    campiInCornice(FrmProveFatt, kFtProveFatt);
    FrmProveFatt->hide();
    g3->addWidget(FrmProveFatt, rigaSchede + 2, 0, 1, 6);
    frmscatola = new QGroupBox(u"Scatola:"_s, this);
    frmscatola->setObjectName(u"frmscatola"_s);
    auto *hs = new QHBoxLayout(frmscatola);
    txtscatola = new QLineEdit(frmscatola);
    txtscatola->setObjectName(u"txtscatola"_s);
    // Filled by mostraStato from m_logica.scatola(); the user changes it through cmdScatola, not
    // by typing.
    txtscatola->setReadOnly(true);
    txtscatola->setMaxLength(20);
    cmdScatola = makeButton(u"cmdScatola"_s, u"..."_s, frmscatola);
    hs->addWidget(txtscatola);
    hs->addWidget(cmdScatola);
    g3->addWidget(frmscatola, rigaSchede + 3, 0, 1, 3);
    auto *frmRifDispo = new QGroupBox(u"Riferimenti disposizione"_s, this);
    frmRifDispo->setObjectName(u"frmRifDispo"_s);
    campiInCornice(frmRifDispo, kFtRifDispo);
    g3->addWidget(frmRifDispo, rigaSchede + 4, 0, 1, 6);
    principale->addWidget(SSTabDispo);

    // The command bar.
    auto *barra = new QHBoxLayout;
    // The positions are fixed numbers elsewhere: the connections, the visibility of "Nuova
    // Esterna" (9) and abilitaPorte (0 and 8) pick the buttons by index, so a caption added in the
    // middle would shift them all.
    const QString captions[10] = {u"Stampe Dispo"_s, u"&Registra"_s, u"Cambia dispo"_s, u"&Elimina"_s,
                                  u"&Nuovo"_s,       u"<&Ind"_s,     u"A&v.>"_s,        u"Duplica"_s,
                                  u"Stampe Cliente"_s, u"Nuova &Esterna"_s};
    for (int i = 0; i < 10; ++i) {
        cmdInternav[size_t(i)] = makeButton(u"cmdInternav_%1"_s.arg(i), captions[i], this);
        barra->addWidget(cmdInternav[size_t(i)]);
    }
    for (int i : {1, 5, 6}) // the save is "Registra"; 5 and 6 do nothing
        cmdInternav[size_t(i)]->hide();
    cmdRegistra = makeButton(u"cmdRegistra"_s, u"Registra"_s, this);
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci"_s, this);
    CmdPEZZA8000 = makeButton(u"CmdPEZZA8000"_s, u"Genera reso"_s, this);
    barra->addWidget(CmdPEZZA8000);
    SD = makeButton(u"SD"_s, u"Stampa scheda"_s, this);
    barra->addWidget(SD);
    CmdScheda = makeButton(u"CmdScheda"_s, u"Scheda lavorazione"_s, this);
    barra->addWidget(CmdScheda);
    barra->addWidget(cmdRegistra);
    barra->addStretch();
    barra->addWidget(cmdEsci);
    principale->addLayout(barra);

    // Commands.
    connect(m_campi[0], &QLineEdit::returnPressed, this, [this] { esegui([this] { m_logica.invioSulNumero(); }); });
    // esegui returns when the save and its questions are over, so the caption is put back whether
    // or not the order was saved.
    connect(cmdRegistra, &QPushButton::clicked, this, [this] {
        cmdRegistra->setText(u"..."_s);
        esegui([this] { m_logica.registra(true); });
        cmdRegistra->setText(u"Registra"_s);
    });
    connect(cmdInternav[1], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.registra(); }); });
    connect(cmdInternav[2], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cambia(); }); });
    connect(cmdInternav[3], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.elimina(); }); });
    connect(cmdInternav[4], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.nuovo(); }); });
    connect(cmdInternav[7], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.duplica(); }); });
    connect(cmdInternav[9], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.nuovaEsterna(); }); });
    connect(cmdprec, &QPushButton::clicked, this,
            [this] { esegui([this] { m_logica.precedente(ChkVisChiuse->isChecked()); }); });
    connect(cmdsucc, &QPushButton::clicked, this,
            [this] { esegui([this] { m_logica.successivo(ChkVisChiuse->isChecked()); }); });
    // Turns the chosen button into the number the search takes; with "si" chosen visita is 1. The
    // lambda keeps a copy, because it runs after raccogli, inside esegui.
    connect(cmdRicerca, &QPushButton::clicked, this, [this] {
        int visita = 0;
        for (int i = 0; i < 3; ++i)
            if (opvisita[size_t(i)]->isChecked())
                visita = i;
        esegui([this, visita] { m_logica.cerca(ChkVisChiuse->isChecked(), visita); });
    });
    // A tick by the user, with the panel lifted, asks for the date.
    connect(ChkChiusa, &QCheckBox::clicked, this, [this](bool spuntata) {
        // clicked comes from the user alone: mostraStato's setChecked does not emit it, so loading
        // an order that is already dispatched asks for no date. Removing the tick runs no command
        // here; raccogli picks the new value up at the next one.
        if (spuntata)
            esegui([this] { m_logica.dataStato(true); });
    });
    connect(chkvisitata, &QCheckBox::clicked, this, [this](bool spuntata) {
        if (spuntata)
            esegui([this] { m_logica.dataStato(false); });
    });
    connect(cmdStato, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.modificaStato(); }); });
    connect(cmdVisStato, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.ritornaStato(); }); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(mFile_Esci, &QAction::triggered, this, &QDialog::reject);
    connect(CmdRicCli, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.CmdRicCli(); }); });
    connect(CmdRicArt, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.CmdRicArt(); }); });
    connect(cmdArt, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdArt(); }); });
    connect(cmdAvanti, &QPushButton::clicked, this, &frmGestTarno::cmdAvanti_Click);
    // Its rule runs when the focus leaves it, not on the click: see eventFilter.
    chkdoppia->installEventFilter(this);
    connect(cmdSCPREZZO, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdSCPREZZO(); }); });
    connect(mnAggART, &QAction::triggered, this, [this] { esegui([this] { m_logica.mnAggART(); }); });
    // i is captured by value, so each button keeps its own number after the loop has moved on.
    for (int i = 0; i < 4; ++i)
        connect(cmdCli[size_t(i)], &QPushButton::clicked, this,
                [this, i] { esegui([this, i] { m_logica.cercaParte(i); }); });
    for (int i = 0; i < 3; ++i)
        connect(cmdVediNota[size_t(i)], &QPushButton::clicked, this,
                [this, i] { esegui([this, i] { m_logica.cmdVediNota(i); }); });
    connect(cmdNorme, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaNorma(false); }); });
    connect(cmdNorme2, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaNorma(true); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.Command2(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.Command1(); }); });
    connect(CmdScheda, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.CmdScheda(); }); });
    connect(SD, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.SD(); }); });
    connect(cmdCasse, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdCasse(); }); });
    connect(mVis_Casse, &QAction::triggered, this, [this] { esegui([this] { m_logica.cmdCasse(); }); });
    connect(cmdDettagli, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdDettagli(); }); });
    connect(cmdBolle, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdBolle(); }); });
    connect(mPezzeOrigine, &QAction::triggered, this, [this] { esegui([this] { m_logica.pezzeOrigine(); }); });
    connect(cmdsblocca, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdsblocca(); }); });
    connect(mnDatiAGG, &QAction::triggered, this, [this] { esegui([this] { m_logica.mnDatiAGG(); }); });
    connect(CmdPEZZA8000, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.CmdPEZZA8000(); }); });
    connect(cmdBagno, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdBagno(); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdCAmp[size_t(i)], &QPushButton::clicked, this, [this, i] { esegui([this, i] { m_logica.cmdCamp(i); }); });
    // A change of article, design or colour looks the sample up again.
    for (int i : {5, 6, 7})
        connect(m_campi[size_t(i)], &QLineEdit::editingFinished, this,
                [this, i] { esegui([this, i] { m_logica.campoCambiato(i); }); });
    connect(CmdTrovaPezza, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.CmdTrovaPezza(); }); });
    connect(cmdPezze, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdPezze(); }); });
    connect(mVis_Pezze, &QAction::triggered, this, [this] { esegui([this] { m_logica.cmdPezze(); }); });
    connect(cmdVelka, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdVelka(); }); });
    connect(cmdScatola, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdScatola(); }); });
    connect(CmdCompilaScheda, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.CmdCompilaScheda(); }); });
    connect(cmdCostoProve, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdCostoProve(); }); });
    connect(cmdFatProve, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdFatProve(); }); });
    connect(cmdRavy, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdRavy(); }); });
    connect(cmdDEL8000, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdDEL8000(); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdDti[size_t(i)], &QPushButton::clicked, this, [this, i] { esegui([this, i] { m_logica.cmdDti(i); }); });
    connect(cmdModiPezze, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdModiPezze(); }); });
    connect(mnManPezze, &QAction::triggered, this, [this] { esegui([this] { m_logica.mnManPezze(); }); });
    connect(cmdInternav[0], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.stampe(0); }); });
    connect(cmdInternav[8], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.stampe(8); }); });
    connect(mFile_StDispo, &QAction::triggered, this, [this] { esegui([this] { m_logica.stampe(0); }); });
    connect(mFile_StCli, &QAction::triggered, this, [this] { esegui([this] { m_logica.stampe(8); }); });
    // textEdited follows the user's typing and not setText, so mostraStato does not set it off.
    // The command path is avoided on purpose: esegui would end by rewriting every box at each key.
    // Here one field is handed over and its description or lamp repainted.
    for (int i : {96, 104})
        connect(m_campi[size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString &t) {
            // First the value, then the painting: mostraSezioneELampada reads the fields from
            // m_logica, not from the boxes.
            m_logica.digitaCampo(i, t);
            mostraSezioneELampada();
        });
    connect(m_campi[47], &QLineEdit::editingFinished, this, [this] { esegui([this] { m_logica.campoCambiato(47); }); });
    connect(cmdrefresh, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmdRefresh(); }); });
    connect(cmddesegnala, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cmddesegnala(); }); });
    // The position is the argument of m_logica.anagrafica: 0 customer, 1 invoicing customer, 2
    // supplier, 3 principal, 4 destination.
    const std::array<QPushButton *, 5> lanciatori{cmdGest, cmdGestCli2, cmdGestF[0], cmdGestF[1], cmdGest2};
    for (int i = 0; i < 5; ++i)
        connect(lanciatori[size_t(i)], &QPushButton::clicked, this,
                [this, i] { esegui([this, i] { m_logica.anagrafica(i); }); });
    // The number's own rules: leaving it open loads it, a double click
    // opens it again; the colours follow the focus as on every field.
    m_campi[0]->installEventFilter(this);
    // The field rules: focus, change, validation, leaving.
    for (int n = 1; n < NumeroCampiDispo; ++n) {
        m_campi[size_t(n)]->installEventFilter(this);
        // These two fields also run campoCambiato once editing ends, by Enter or by leaving the
        // box, in addition to the focus rules that the filter applies to them.
        if (n == 1 || n == 57)
            connect(m_campi[size_t(n)], &QLineEdit::editingFinished, this,
                    [this, n] { esegui([this, n] { m_logica.campoCambiato(n); }); });
    }

    // Back from a form it opened, this one is active again: the balance of
    // the fabric is read anew (the pieces may have changed there).
    m_logica.apriForm = [this](const QString &nome, const QString &argomento) {
        // A name for which the registry creates no form does nothing, and the summary is not read
        // again. The form belongs to this code: showModal returns when it is closed, and it is
        // deleted before the refresh.
        if (QWidget *w = FormRegistry::instance().create(nome, argomento)) {
            showModal(w);
            delete w;
            m_logica.cmdRefresh();
        }
    };
    m_logica.chiediForm = [this](const QString &nome, const QString &argomento) {
        QString ritorno;
        if (QWidget *w = FormRegistry::instance().create(nome, argomento)) {
            showModal(w);
            // Taken before the form is deleted, since the answer is a property of the form itself.
            // With no form, or no answer set on it, the caller receives an empty string.
            ritorno = w->property(ProprietaRitorno).toString();
            delete w;
            m_logica.cmdRefresh();
        }
        return ritorno;
    };

    // Opening.
    m_logica.apri(provenienza);
    // Applied once, at opening. mostraStato changes none of the visibilities set from here to the
    // noAna block, so a setting changed while the window is open does not show in them.
    const GestTarno::Impostazioni &imp = m_logica.impostazioni();
    cmdInternav[9]->setVisible(imp.nuovaEsterna);
    // The price needs its own setting; the button that chooses it needs in addition that noAna is
    // off.
    mostraCampo(48, imp.prezzoVisibile);
    cmdSCPREZZO->setVisible(imp.prezzoVisibile && !imp.noAna);
    mostraCampo(72, imp.campioni);
    frmscatola->setVisible(imp.scatole);
    shstamp->setVisible(imp.stampDispo);
    abilitaPorte();
    // Two fields for one place: with stampaScheda on 103 is shown, with it off 102.
    mostraCampo(102, !imp.stampaScheda);
    mostraCampo(103, imp.stampaScheda);
    SD->setVisible(imp.stampaScheda);
    CmdScheda->setVisible(imp.schedaLavorazione);
    // With this setting the launchers of master data and most searches for a party go away. Field
    // 10 is shown explicitly, so its box appears even if its definition had kept it hidden on the
    // page.
    if (imp.noAna) {
        for (QPushButton *b : {cmdGest, cmdGestCli2, cmdGestF[0], cmdGestF[1], cmdGest2, cmdCli[0], cmdCli[1],
                               cmdCli[2], Command2, Command1})
            b->hide();
        m_campi[2]->hide();
        m_campi[10]->show();
        m_campi[58]->hide();
    }
    mostraStato();

    // Esc leaves as "Esci" does; "Esci" asks nothing, so Esc does nothing
    // while an order in edit mode holds edits not saved.
    auto *guardia = new GuardiaUscita(this, [this] { reject(); });
    // Boxes, ticks and the choice on invoicing are followed alike. An input added to the form has
    // to be added here too, or a change in it alone would not count as an edit.
    guardia->seguiTutti(m_campi);
    guardia->segui({ChkChiusa, chkvisitata, chkFatt, chkjolly, chkTGROSSO, chkdoppia, chkUML, chkUMP, opFatt[0],
                    opFatt[1], opFatt[2]});
    // Outside edit mode nothing counts as an edit. In edit mode there are two sources: what the
    // user changed in the followed widgets, and changes that m_logica reports by itself through
    // modificheRiportate().
    guardia->setModifiche([this, guardia] {
        return m_logica.modifica() && (guardia->cambiata() || m_logica.modificheRiportate());
    });
}

frmGestTarno::~frmGestTarno()
{
    // Called in the body of the destructor, while m_logica and m_campi still exist. The child
    // widgets are deleted later, by QWidget's destructor, and connections with this window as
    // context last until QObject's: a box that emitted editingFinished in between would run a
    // command on members already destroyed.
    staccaRegole(this);
}

// Shows or hides a field with its label. Boxes 0, 68 and 69 have no entry in m_etichette, hence
// the test on the label.
void frmGestTarno::mostraCampo(int n, bool visibile)
{
    m_campi[size_t(n)]->setVisible(visibile);
    if (QLabel *l = m_etichette[size_t(n)])
        l->setVisible(visibile);
}

// Ties the commands that open another form to the form they need. A button and a menu entry for
// the same command, such as cmdPezze and mVis_Pezze, take the same Porta so that they agree. It
// runs after apri, because the choice for CmdScheda depends on the settings.
void frmGestTarno::abilitaPorte()
{
    using P = GestTarno::Porta;
    const auto porta = [](QObject *b, P p) { impostaPorta(b, GestTarno::formDellaPorta(p)); };
    porta(CmdTrovaPezza, P::TrovaPezza);
    porta(cmdScatola, P::Scatola);
    porta(cmdPezze, P::Pezze);
    porta(mVis_Pezze, P::Pezze);
    porta(cmdVelka, P::Velka);
    porta(CmdCompilaScheda, P::EsitoProve);
    porta(cmdRavy, P::Ravy);
    // The costs go to the laboratory or to the register by the workplace's settings.
    porta(cmdCostoProve, GestTarno::costiInLaboratorio() ? P::CostiLab : P::CostiLav);
    porta(cmdDEL8000, P::Resi);
    for (int i : {0, 8})
        porta(cmdInternav[size_t(i)], P::StampeDispo);
    porta(mFile_StDispo, P::StampeDispo);
    porta(mFile_StCli, P::StampeDispo);
    porta(cmdModiPezze, P::ModiPezze);
    // The sheets: "Stampa scheda" through the print form; "Scheda
    // lavorazione" through its layout, or as "Stampa scheda" when that is shown.
    porta(SD, P::StampeDispo);
    if (m_logica.impostazioni().stampaScheda)
        porta(CmdScheda, P::StampeDispo);
    else
        impostaPorta(CmdScheda, TipoPorta::QueryJob, GestTarno::layoutSchedaLavorazione());
    porta(mnManPezze, P::ManPezze);
    porta(mnDatiAGG, P::DatiAggiuntivi);
    porta(cmdArt, P::SchedaArticolo);
}

// Opens the window on one order and returns when it is closed. Nothing is loaded here: exec shows
// the window, and showEvent, seeing the origin "ApriScheda", queues the load.
void frmGestTarno::ApriScheda(const QString &numero)
{
    // Handed as a row stores it: of a number kept under both spellings,
    // that order opens, not its twin.
    m_logica.setCampo(0, numero.trimmed());
    m_logica.apriChiave(numero);
    m_logica.setProvenienza(u"ApriScheda"_s);
    // The box has to hold the number before exec: the load goes through esegui, whose raccogli
    // copies the boxes into m_logica, and an empty box would wipe out the number set above.
    m_campi[0]->setText(numero.trimmed());
    exec();
}

// Opens the window on an order that the caller has already filled in through m_logica. The values
// go into the boxes before exec, because the first command would otherwise copy empty boxes over
// them.
void frmGestTarno::ApriCompilata()
{
    m_attivata = true; // the first activation loads nothing
    mostraStato();
    exec();
}

void frmGestTarno::cmdAvanti_Click()
{
    // The page is turned first, so that box 15, the first of the second page, is visible when it
    // takes the focus.
    SSTabDispo->setCurrentIndex(1);
    m_campi[15]->setFocus();
}

// Watches chkdoppia and the boxes in m_campi. Box 0 loads an order when it is left with a number
// typed in; the others, in edit mode, run their rule on entering, and validation and a leaving
// rule on the way out. The filter does not swallow events: each path ends in QDialog::eventFilter,
// so the widget still handles its own focus. m_inRegola is set around each rule, since a rule may
// rewrite boxes, ask questions or move the focus, and the events from that must not start another
// one.
bool frmGestTarno::eventFilter(QObject *o, QEvent *e)
{
    // The focus that leaves because another window took it (a question, a
    // dialog) has not left the control: its rules wait for a real move.
    const bool spostato = e->type() == QEvent::FocusOut && focoTraCampi(e);
    // Leaving the box counts in edit mode alone, and with the window visible: the focus lost while
    // it is closing runs nothing.
    if (o == chkdoppia && spostato && !m_inRegola && m_logica.modifica() && isVisible()) {
        m_inRegola = true;
        esegui([this] { m_logica.chkdoppia_LostFocus(); });
        m_inRegola = false;
        return QDialog::eventFilter(o, e);
    }
    auto *campo = qobject_cast<QLineEdit *>(o);
    // The field number is the position of the box in m_campi. Another kind of widget gives -1; a
    // line edit not found there gives the size of the array, which the tests on n below turn away.
    const int n = campo ? int(std::find(m_campi.begin(), m_campi.end(), campo) - m_campi.begin()) : -1;
    // Outside the m_inRegola test, so the colour follows the focus even when a rule is what moves
    // it.
    if (n >= 0 && n < NumeroCampiDispo && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        coloraCampo(n, e->type() == QEvent::FocusIn);
    if (n == 0 && e->type() == QEvent::MouseButtonDblClick) {
        // A number locked by the load can be typed over: Enter or leaving
        // the field loads what is typed.
        campo->setEnabled(true);
        campo->setReadOnly(false);
    }
    // An empty number has nothing to load.
    if (n == 0 && spostato && !m_inRegola && isVisible() && !campo->isReadOnly() && !campo->text().trimmed().isEmpty()) {
        // Reached with the box writable, that is in search mode or after a double click; a locked
        // number does not load again each time it is left.
        m_inRegola = true;
        esegui([this] { m_logica.cercaCodice(); });
        m_inRegola = false;
    }
    if (n > 0 && n < NumeroCampiDispo && !m_inRegola && m_logica.modifica()) {
        m_inRegola = true;
        if (e->type() == QEvent::FocusIn) {
            // A field with a gemello is not copied from its box, by the same test as in raccogli;
            // its value comes from m_logica and is written out by mostraStato.
            if (campoDispo(n).gemello < 0)
                m_logica.digitaCampo(n, campo->text());
            m_logica.entraCampo(n);
            // What the focus rule rewrote (an amount shown plain) is what
            // the field now holds.
            if (campo->text() != m_logica.campo(n))
                campo->setText(m_logica.campo(n));
        } else if (e->type() == QEvent::FocusOut) {
            // Every box is collected, not just this one, so that the validation sees the others as
            // they stand on screen.
            raccogli();
            // A refused value keeps the user in the field: the state is shown again and the focus
            // called back. m_inRegola is still set, so this return does not run the entry rule.
            if (!m_logica.validaCampo(n)) {
                mostraStato();
                campo->setFocus();
            } else {
                m_logica.lasciaCampo(n);
                mostraStato();
                // Last, because mostraStato may itself place the focus where m_logica asks for it;
                // the turn to the second page has to come after that to hold.
                if (n == 23 && spostato)
                    cmdAvanti_Click();
            }
        }
        m_inRegola = false;
    }
    return QDialog::eventFilter(o, e);
}

// Decides what the window loads when it is shown. m_attivata lets this happen at the first showing
// only, except with origin "ApriScheda", where every showing loads the number again. ApriCompilata
// sets it beforehand to keep its values.
void frmGestTarno::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Each activation: a station's form starts a new order; a form opened
    // on one order (or handed a number) loads it.
    if (m_attivata && m_logica.provenienza() != u"ApriScheda")
        return;
    m_attivata = true;
    // Queued, so the load runs from the event loop after this event is over and its questions
    // appear over a window already shown. With this window as context, the call is dropped if the
    // window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // A new order starts only if no operation is under way. The cases are tried in turn: new
        // order, number handed by ApriScheda, number found in box 0; with an empty box 0 and none
        // of these, the window opens in the state apri left.
        if (m_logica.operazione().isEmpty() && m_logica.provenienza() == u"Tarno")
            esegui([this] { m_logica.nuovo(); });
        else if (m_logica.provenienza() == u"ApriScheda")
            esegui([this] { m_logica.cercaCodice(); });
        else if (!m_campi[0]->text().trimmed().isEmpty())
            esegui([this] {
                // A number its opener wrote into field 0 as the row stores
                // it (the main menu's): of a number kept under both
                // spellings that row, not its twin.
                m_logica.apriChiave(m_campi[0]->text());
                // After apriChiave, which has received the text of the box untrimmed; cercaCodice
                // then does the loading.
                m_logica.cercaCodice();
            });
    });
}

// The common path of the commands: widgets into m_logica, command, m_logica back into the widgets.
// A command started without it would work on old values, and its result would not appear. The one
// exception is the typing in fields 96 and 104, which updates a single field.
template <class F>
void frmGestTarno::esegui(F comando)
{
    raccogli();
    // A load, a save or a fresh order fills the fields from the store, or
    // changes the operation or the mode: what the form shows then is the
    // stored record.
    const auto stato = [this] { return std::tuple(m_logica.letture(), m_logica.operazione(), m_logica.modifica()); };
    // Taken after raccogli and before the command, so a difference is the command's doing. Leaving
    // a plain field rule changes none of the three values, and the user's edits go on counting as
    // not saved; a load or a change of mode does change one, and the guard starts afresh.
    const auto prima = stato();
    comando();
    mostraStato();
    if (stato() != prima)
        if (GuardiaUscita *g = GuardiaUscita::di(this))
            g->segnaSalvato();
    // Closing is queued, since this may be running inside a click or an event of one of the
    // window's own widgets, which should finish first.
    if (m_logica.daChiudere())
        QTimer::singleShot(0, this, &QDialog::accept);
}

// Copies the widgets into m_logica, with the text of the boxes as it stands. The request for focus
// is cleared first, so that what fuoco() holds in the following mostraStato was asked for by the
// command about to run and not by an earlier one.
void frmGestTarno::raccogli()
{
    m_logica.azzeraFuoco();
    for (int n = 0; n < NumeroCampiDispo; ++n)
        if (m_campi[size_t(n)] && campoDispo(n).gemello < 0)
            m_logica.digitaCampo(n, m_campi[size_t(n)]->text());
    GestTarno::Flag &f = m_logica.flag();
    // Filled by position: dispatched, inspected, invoiced, the order in which mostraStato reads
    // evasa, visitata and fatturata back.
    f.stato = {ChkChiusa->isChecked(), chkvisitata->isChecked(), chkFatt->isChecked()};
    f.jolly = chkjolly->isChecked();
    f.tgrosso = chkTGROSSO->isChecked();
    f.doppia = chkdoppia->isChecked();
    f.uml = chkUML->isChecked();
    f.ump = chkUMP->isChecked();
    // Stays -1 when no button is chosen, a value mostraStato can show again.
    f.opFatt = -1;
    for (int i = 0; i < 3; ++i)
        if (opFatt[size_t(i)]->isChecked())
            f.opFatt = i;
}

// Rewrites the whole window from m_logica: values, flags, visible parts, then locking, colours and
// focus. It can run after each command without setting off others, because the connections listen
// to textEdited, clicked and editingFinished, which setText and setChecked do not emit.
void frmGestTarno::mostraStato()
{
    for (int n = 0; n < NumeroCampiDispo; ++n)
        if (m_campi[size_t(n)])
            m_campi[size_t(n)]->setText(m_logica.campo(n));
    const GestTarno::Flag &f = m_logica.flag();
    ChkChiusa->setChecked(f.stato.evasa);
    chkvisitata->setChecked(f.stato.visitata);
    chkFatt->setChecked(f.stato.fatturata);
    chkjolly->setChecked(f.jolly);
    chkTGROSSO->setChecked(f.tgrosso);
    chkdoppia->setChecked(f.doppia);
    chkUML->setChecked(f.uml);
    chkUMP->setChecked(f.ump);
    for (int i = 0; i < 3; ++i) {
        // Qt refuses to uncheck the chosen button of an exclusive group, so exclusivity is lifted
        // for the moment. Without this, going from a chosen button to opFatt -1 would leave the
        // old choice on screen, and raccogli would then read it back as the user's.
        opFatt[size_t(i)]->setAutoExclusive(false);
        opFatt[size_t(i)]->setChecked(f.opFatt == i);
        opFatt[size_t(i)]->setAutoExclusive(true);
    }
    cmddesegnala->setVisible(f.desegnala);
    // A failed reading is spelled out, so that it is not mistaken for an order without a box.
    txtscatola->setText(m_logica.scatolaLetta() ? m_logica.scatola() : u"lettura non riuscita"_s);
    mostraSezioneELampada();
    cmdVelka->setVisible(m_logica.velka());
    frmRif->setVisible(m_logica.riferimentiDdt());
    FrmProveFatt->setVisible(m_logica.proveFatturate());
    cmdFatProve->setText(m_logica.captionFatProve());
    cmdCAmp[1]->setVisible(m_logica.generaCampione());
    lblSTATO->setText(m_logica.lblSTATO().isEmpty() ? u". . ."_s : m_logica.lblSTATO());
    lblOperazione->setText(m_logica.operazione());
    for (int i = 0; i < 14; ++i)
        if (txtCampoNUOVO[size_t(i)])
            txtCampoNUOVO[size_t(i)]->setText(m_logica.riepilogo(i));
    frmStato->setVisible(m_logica.pannelloStato());
    frame13->setVisible(!m_logica.pannelloStato());

    // Modes: search (only the number open) or edit (the number locked).
    const bool modifica = m_logica.modifica();
    // The two modes mirror each other. In search mode the number is writable and the fields from 1
    // on are locked; in edit mode the number is locked and the fields open, apart from those that
    // campoSempreBloccato keeps closed.
    m_campi[0]->setReadOnly(modifica);
    for (int n = 1; n < NumeroCampiDispo; ++n)
        m_campi[size_t(n)]->setReadOnly(!modifica || campoSempreBloccato(n));
    SSTabDispo->setEnabled(modifica);
    frame13->setEnabled(modifica);
    ChkChiusa->setEnabled(modifica);
    // After the locking, since the colour depends on whether the box is read-only; done before, it
    // would show the previous mode.
    for (int n = 0; n < NumeroCampiDispo; ++n)
        coloraCampo(n, m_campi[size_t(n)]->hasFocus());
    // Last of all, because moving the focus can run the field rules in eventFilter, which copy the
    // boxes into m_logica: by now the boxes hold the new values. A box that is not visible, such
    // as one on the other page, is passed over, and the focus stays where it is.
    if (QLineEdit *e = txtCampo(m_logica.fuoco()); e && e->isVisible())
        e->setFocus();
}

// Repaints the description of the VAT section and the print lamp from fields 104 and 96 as
// m_logica holds them. mostraStato calls it, and so does typing in either field, so a typed value
// has to reach m_logica first.
void frmGestTarno::mostraSezioneELampada()
{
    const DescrizioneSezioneIva iva =
        descrizioneSezioneIva(m_logica.campo(104), globals().Sezioni, globals().NumeroSezioni);
    txtSezioneIvaDescr->setText(iva.testo);
    QPalette pi = txtSezioneIvaDescr->palette();
    pi.setColor(QPalette::Base, iva.colore());
    txtSezioneIvaDescr->setPalette(pi);
    QPalette pl = shstamp->palette();
    // The lamp is a label with autoFillBackground on, so its colour is the Window role; the line
    // edit above takes Base.
    pl.setColor(QPalette::Window, coloreLampadaStampa(m_logica.campo(96)));
    shstamp->setPalette(pl);
}

// Sets the background of box n by its state; a locked box stays grey even with the focus. The
// focus is passed in by the caller, since eventFilter sees the event before the box itself has
// handled it.
void frmGestTarno::coloraCampo(int n, bool conFuoco)
{
    QLineEdit *e = txtCampo(n);
    if (!e)
        return;
    QPalette p = e->palette();
    // The normal colour comes from the window's palette, not from the box's: that one may still
    // hold the yellow or grey of an earlier call, and the box would not return to normal.
    p.setColor(QPalette::Base, coloreCampo(e->isReadOnly(), conFuoco, palette().color(QPalette::Base)));
    e->setPalette(p);
}

} // namespace tz
