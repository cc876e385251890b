/*
 * Builds the customer parameters dialog and carries its contents to and from the logic object
 * m_logica, which holds the state and does the work. Apart from the exit button, the wired actions
 * run through esegui: raccogli copies the widgets into the Stato, the command works on that Stato,
 * and mostraStato writes it back together with locks, visibility, colours and focus. Leaving a
 * field takes the same path, by way of eventFilter. The constructor has to create a widget for
 * each field index and preset key before the first mostraStato, since the copy loops use the
 * pointers without testing them. m_guardia tracks unregistered edits against the values last
 * marked as saved.
 */
#include "frmclinorm.h"

#include "clinorm.h"
#include "clinormcampi.h"
#include "core/convert.h"
#include "core/formregistry.h"
#include "core/porte.h"
#include "core/startup.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/prompt.h"
#include "platform/ui/regoleform.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// The object name is set here so that the box can be found by name from outside, the way
// apriListinoLavorazioni finds the boxes of the form it opens.
QCheckBox *casella(const QString &nome, const QString &testo, QWidget *parent)
{
    auto *c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    return c;
}

// The caption comes from the field table; a number without an entry there gives an empty label, so
// the grid keeps its cell.
QLabel *etichetta(int campo, QWidget *parent)
{
    const CampoCliNorm *c = campoCliNorm(campo);
    return new QLabel(c ? c->didascalia : QString(), parent);
}

// mostraStato rewrites all the fields after each command. QLineEdit::setText moves the cursor to
// the end and drops the selection and the undo history, so a field whose text is already right is
// left alone.
void testoSeDiverso(QLineEdit *e, const QString &t)
{
    if (e->text() != t)
        e->setText(t);
}

// Names of the boxes of preset flags 1 to 8.
const char *const kNomiFlag[8] = {"ChkPT", "ChkPTQ", "chkLPIMB", "chkNonStamp", "chkDifGen", "chkPDest",
                                  "chkSCpers", "chkVarSC"};
// First OPPRO index of the "Nascondi" block of each preset, and the boxes
// "Aggiungi rapporto" (flag 33) and "Intestazione libera" (flag 34).
constexpr int kBloccoNascondi[5] = {0, 23, 49, 73, 97};
// Indexed by preset minus one, because these numbers follow no step. The boxes of flag 34 do run
// on regularly from 120 and are computed in paginaPreset: preset 2 gets OPPRO_47 for flag 33 and
// OPPRO_121 for flag 34.
constexpr int kAggiungiRapporto[5] = {46, 47, 48, 72, 96};

// Background of the field that has the focus, applied by coloraCampi unless the field is
// read-only.
const QColor kConFuoco(253, 245, 174);

} // namespace

// Creates field n and enters it in m_campi, the array through which the rest of the form reaches
// it. Call it once for each number: a second call would replace the pointer, and the first box
// would stay on screen without being read or filled. The caller places the box in a layout or
// hides it.
QLineEdit *FrmCliNorm::campo(int n, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // Typing stops at the column's width; a wider text a choice hands back
    // (a logo under a deep folder) shows whole, for the save to refuse by
    // the field's name rather than store the cut path.
    if (const CampoCliNorm *c = campoCliNorm(n); c && c->larghezza > 0)
        limitaDigitazione(e, c->larghezza);
    // Sends the field's focus events to eventFilter, which colours it and tells the logic when it
    // is left.
    e->installEventFilter(this);
    m_campi[size_t(n)] = e;
    return e;
}

// Builds the tab of preset k, from 1 to 5; the arrays are indexed by k - 1. Each box goes into
// m_preset under k * 100 + flag number, the key that raccogli and mostraStato take apart again:
// flag 12 of preset 3 is stored under 312 and maps to preset[2][12]. Flag numbers must therefore
// stay below 100. The page is made without a parent and gets one when the constructor adds it to
// the tabs.
QWidget *FrmCliNorm::paginaPreset(int k)
{
    auto *pagina = new QWidget;
    auto *g = new QGridLayout(pagina);
    g->addWidget(new QLabel(u"Tipo:"_s, pagina), 0, 0);
    // The entries come from m_logica.vociPL(), which is why the constructor opens the logic before
    // it builds these pages.
    cmbPL[size_t(k - 1)] = new QComboBox(pagina);
    cmbPL[size_t(k - 1)]->setObjectName(u"cmbPL%1"_s.arg(k));
    cmbPL[size_t(k - 1)]->addItems(m_logica.vociPL());
    g->addWidget(cmbPL[size_t(k - 1)], 0, 1, 1, 3);
    int r = 1;
    const QList<FlagPreset> &flags = flagPreset();
    // Names and flags are paired by position, so the first eight entries of flagPreset() must keep
    // the order of kNomiFlag. The boxes fill two columns of two cells each: i = 5 lands on row 1 +
    // 2 = 3, column 2.
    for (int i = 0; i < 8; ++i) {
        auto *c = casella(u"%1_%2"_s.arg(QLatin1String(kNomiFlag[i])).arg(k - 1), flags[i].didascalia, pagina);
        m_preset.insert(k * 100 + flags[i].numero, c);
        g->addWidget(c, r + i / 2, i % 2 * 2, 1, 2);
    }
    // Eight boxes, two to a row, have taken four rows.
    r += 4;
    auto *nascondi = new QGroupBox(u"Nascondi"_s, pagina);
    nascondi->setObjectName(u"fraNascondi_%1"_s.arg(k - 1));
    auto *ng = new QGridLayout(nascondi);
    // Counts the boxes placed, not the flags visited, so skipped flags leave no holes in the three
    // columns: the fifth box, j = 4, goes to row 1, column 1.
    int j = 0;
    for (const FlagPreset &f : flags) {
        if (!f.nascondi)
            continue;
        // Flag 10 takes the first number of the preset's block and the others follow by their
        // distance from it: flag 12 of preset 2 becomes OPPRO_25, from 23 + 12 - 10.
        auto *c = casella(u"OPPRO_%1"_s.arg(kBloccoNascondi[k - 1] + f.numero - 10), f.didascalia, nascondi);
        m_preset.insert(k * 100 + f.numero, c);
        ng->addWidget(c, j / 3, j % 3);
        ++j;
    }
    g->addWidget(nascondi, r++, 0, 1, 4);
    // The captions are taken from the last two entries of the list while the keys below are
    // written as 33 and 34, so flagPreset() has to end with those two flags in that order.
    auto *rapporto = casella(u"OPPRO_%1"_s.arg(kAggiungiRapporto[k - 1]), flags[flags.size() - 2].didascalia, pagina);
    auto *intestazione = casella(u"OPPRO_%1"_s.arg(120 + k - 1), flags.last().didascalia, pagina);
    m_preset.insert(k * 100 + 33, rapporto);
    m_preset.insert(k * 100 + 34, intestazione);
    g->addWidget(rapporto, r, 0, 1, 2);
    g->addWidget(intestazione, r, 2, 1, 2);
    g->setRowStretch(r + 1, 1);
    return pagina;
}

// Works in a fixed order: open the logic, create all widgets, wire the signals, set up the exit
// guard, apply the settings, show the state and mark it as saved. A new field has to be created
// before the guard starts following the fields and before mostraStato runs, as both go through the
// whole of m_campi.
FrmCliNorm::FrmCliNorm(QWidget *parent, const QString &connection)
    : QDialog(parent)
    , m_logica(connection)
{
    setObjectName(u"FrmCliNorm"_s);
    setWindowTitle(u"TarnoZT    Gestione Parametri Clienti"_s);

    // The settings and lists come first: the preset lists need them.
    const bool aperto = m_logica.apri();

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);

    // ---- "Dati generici"
    auto *generici = new QWidget;
    auto *g = new QGridLayout(generici);
    int r = 0;
    g->addWidget(new QLabel(u"Cliente"_s, generici), r, 0);
    auto *rigaCliente = new QHBoxLayout;
    rigaCliente->addWidget(campo(0, generici));
    cmdRicerca = makeButton(u"cmdRicerca"_s, u"?"_s, generici);
    cmdTrovacliImp = makeButton(u"cmdTrovacliImp"_s, u".."_s, generici);
    cmdCercaCodice = makeButton(u"cmdCercaCodice"_s, u"Cerca"_s, generici);
    rigaCliente->addWidget(cmdRicerca);
    rigaCliente->addWidget(cmdTrovacliImp);
    rigaCliente->addWidget(cmdCercaCodice);
    lbldescli = new QLabel(generici);
    lbldescli->setObjectName(u"lbldescli_0"_s);
    // The name takes the room left beside the buttons: a long one is cut
    // there (and shown whole as a tip) instead of pushing the code aside.
    lbldescli->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rigaCliente->addWidget(lbldescli, 1);
    // Shares the place of the name label: the noAna setting decides at the end of the constructor
    // which of the two is visible.
    rigaCliente->addWidget(campo(38, generici), 1);
    g->addLayout(rigaCliente, r++, 1, 1, 3);

    g->addWidget(etichetta(1, generici), r, 0);
    auto *rigaNorma = new QHBoxLayout;
    rigaNorma->addWidget(campo(1, generici));
    CmdCercaNorm = makeButton(u"CmdCercaNorm"_s, u"?"_s, generici);
    CmdCercaNorm2 = makeButton(u"CmdCercaNorm2"_s, u"?C"_s, generici);
    cmdNorme = makeButton(u"cmdNorme"_s, u"altre norme"_s, generici);
    // The search buttons beside the code and the norm are small, so the
    // customer's name has room on the first line.
    for (QPushButton *b : {cmdRicerca, cmdTrovacliImp, CmdCercaNorm, CmdCercaNorm2})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(u"?C"_s) + 24);
    rigaNorma->addWidget(CmdCercaNorm);
    rigaNorma->addWidget(CmdCercaNorm2);
    rigaNorma->addWidget(cmdNorme);
    rigaNorma->addStretch();
    g->addLayout(rigaNorma, r++, 1, 1, 3);

    frmnorme = new QGroupBox(generici);
    frmnorme->setObjectName(u"frmnorme"_s);
    auto *ng = new QGridLayout(frmnorme);
    for (int i = 0; i < 4; ++i) {
        // Each row uses two consecutive fields, the norm at f and its companion at f + 1: row 2
        // holds fields 43 and 44.
        const int f = 39 + 2 * i;
        ng->addWidget(etichetta(f, frmnorme), i, 0);
        ng->addWidget(campo(f, frmnorme), i, 1);
        // Each row: the button over all norms, then the one over the customer's.
        CommandNorme[size_t(2 * i + 1)] = makeButton(u"Command%1"_s.arg(3 + 2 * i), {}, frmnorme);
        // Even slots hold the buttons over the customer's norms, odd slots those over all norms,
        // and the wiring below tells them apart by that parity. Row 1 fills slot 3 with Command5
        // and slot 2 with Command4.
        CommandNorme[size_t(2 * i)] = makeButton(u"Command%1"_s.arg(2 + 2 * i), {}, frmnorme);
        ng->addWidget(CommandNorme[size_t(2 * i + 1)], i, 2);
        ng->addWidget(CommandNorme[size_t(2 * i)], i, 3);
        ng->addWidget(campo(f + 1, frmnorme), i, 4);
    }
    Command10 = makeButton(u"Command10"_s, u"Nascondi norme"_s, frmnorme);
    ng->addWidget(Command10, 4, 4);
    g->addWidget(frmnorme, r++, 0, 1, 4);

    // Prices 1 to 3 and the unprotected ones; the frame of prices 4 to 15 lies over them.
    m_prezzi = new QStackedWidget(generici);
    auto *standard = new QWidget;
    auto *sg = new QGridLayout(standard);
    // The captions of the protected prices hide with their boxes.
    m_didascaliePrezzi = {etichetta(3, standard), new QLabel(u"Altri Prezzi"_s, standard)};
    m_didascaliePrezzi[0]->setObjectName(u"lblPrezzo"_s);
    m_didascaliePrezzi[1]->setObjectName(u"lblAltriPrezzi"_s);
    sg->addWidget(m_didascaliePrezzi[0], 0, 0);
    sg->addWidget(campo(3, standard), 0, 1);
    sg->addWidget(campo(19, standard), 0, 2);
    sg->addWidget(m_didascaliePrezzi[1], 1, 0);
    sg->addWidget(campo(17, standard), 1, 1);
    sg->addWidget(campo(20, standard), 1, 2);
    sg->addWidget(campo(18, standard), 2, 1);
    sg->addWidget(campo(21, standard), 2, 2);
    int sr = 3;
    // These prices keep their captions and stay visible when the protected ones are hidden;
    // mostraStato hides just fields 3 and 17 to 21 of this page.
    for (int f : {13, 27, 28, 30, 31}) {
        sg->addWidget(etichetta(f, standard), sr, 0);
        sg->addWidget(campo(f, standard), sr++, 1);
    }
    cmdAltri = makeButton(u"cmdAltri"_s, u"Altri prezzi"_s, standard);
    sg->addWidget(cmdAltri, sr, 2);
    // Made without a parent; the stacked widget becomes its owner when the page is added.
    frmaltriprezzi = new QGroupBox(u"Prezzi aggiuntivi"_s);
    frmaltriprezzi->setObjectName(u"frmaltriprezzi"_s);
    auto *ag = new QGridLayout(frmaltriprezzi);
    for (int n = 4; n <= 15; ++n) {
        // Two blocks of six rows, each three cells wide for number, price and description: price
        // 11 gives 7 % 6 = row 1 and 7 / 6 * 3 = column 3.
        const int riga = (n - 4) % 6, colonna = (n - 4) / 6 * 3;
        ag->addWidget(new QLabel(QString::number(n), frmaltriprezzi), riga, colonna);
        ag->addWidget(campo(campoPrezzo(n), frmaltriprezzi), riga, colonna + 1);
        ag->addWidget(campo(campoDescrizionePrezzo(n), frmaltriprezzi), riga, colonna + 2);
    }
    Command1 = makeButton(u"Command1"_s, u"Prezzi standard"_s, frmaltriprezzi);
    ag->addWidget(Command1, 6, 5);
    // The order of these two calls fixes the page numbers mostraStato uses: 0 for the standard
    // prices, 1 for the additional ones.
    m_prezzi->addWidget(standard);
    m_prezzi->addWidget(frmaltriprezzi);
    g->addWidget(m_prezzi, r++, 0, 1, 4);
    auto *rigaPrezzi = new QHBoxLayout;
    cmdPrezzi = makeButton(u"cmdPrezzi"_s, m_logica.prezziCaption(), generici);
    cmdListinoLav = makeButton(u"cmdListinoLav"_s, u"Listino Lavorazioni"_s, generici);
    rigaPrezzi->addWidget(cmdPrezzi);
    rigaPrezzi->addWidget(cmdListinoLav);
    rigaPrezzi->addStretch();
    g->addLayout(rigaPrezzi, r++, 0, 1, 4);

    const QString titoliLingua[3] = {u"Lingua Cartellini"_s, u"Lingua PackingList"_s, u"Lingua Fatture"_s};
    auto *rigaLingue = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        rigaLingue->addWidget(new QLabel(titoliLingua[i], generici));
        cmbLingua[size_t(i)] = new QComboBox(generici);
        cmbLingua[size_t(i)]->setObjectName(u"cmbLingua_%1"_s.arg(i));
        cmbLingua[size_t(i)]->addItems(GestCliNorm::vociLingua());
        rigaLingue->addWidget(cmbLingua[size_t(i)]);
    }
    g->addLayout(rigaLingue, r++, 0, 1, 4);

    auto *opzioni = new QGridLayout;
    chkYard = casella(u"chkYard"_s, u"Yards"_s, generici);
    const QString testiCont[4] = {u"Usa contatore"_s, u"Usa num.pez aut."_s, u"num.aut.con tagli"_s,
                                  u"tagli + prefisso"_s};
    for (int i = 0; i < 4; ++i)
        chkCont[size_t(i)] = casella(u"chkCont_%1"_s.arg(i), testiCont[i], generici);
    chkNumComp = casella(u"chkNumComp"_s, u"Num.Comp."_s, generici);
    chkKit = casella(u"chkKit"_s, u"Kit prove"_s, generici);
    chkNofor = casella(u"chkNofor"_s, u"No forn. in ddt"_s, generici);
    chkNoNumFT = casella(u"chkNoNumFT"_s, u"No ft in ddt"_s, generici);
    flartcli = casella(u"flartcli"_s, u"Usa Art.Cli. in ddt"_s, generici);
    chkfatcon = casella(u"chkfatcon"_s, u"Fattura solo merce consegnata"_s, generici);
    chkPL1F75 = casella(u"OPPRO_125"_s, u"PDF PL - art\\dis\\var"_s, generici);
    const QList<QCheckBox *> caselle = {chkYard, chkCont[0], chkCont[1], chkCont[2], chkCont[3], chkNumComp,
                                        chkKit, chkNofor, chkNoNumFT, flartcli, chkfatcon, chkPL1F75};
    for (int i = 0; i < caselle.size(); ++i)
        opzioni->addWidget(caselle[i], i / 4, i % 4);
    g->addLayout(opzioni, r++, 0, 1, 4);

    auto *altri = new QGridLayout;
    int ar = 0;
    // Places a caption and its field side by side on the current row. It captures ar by reference,
    // so each ++ar between the calls moves the following pairs down.
    auto coppia = [&](int f, int colonna) {
        altri->addWidget(etichetta(f, generici), ar, colonna);
        altri->addWidget(campo(f, generici), ar, colonna + 1);
    };
    coppia(2, 0);
    coppia(9, 2);
    ++ar;
    coppia(49, 0);
    coppia(69, 2);
    ++ar;
    coppia(70, 0);
    altri->addWidget(etichetta(50, generici), ar, 2);
    auto *rigaFat = new QHBoxLayout;
    rigaFat->addWidget(campo(50, generici));
    Command11 = makeButton(u"Command11"_s, u"?"_s, generici);
    rigaFat->addWidget(Command11);
    altri->addLayout(rigaFat, ar++, 3);
    altri->addWidget(new QLabel(u"Stampa 1"_s, generici), ar, 0);
    cmbStampa1 = new QComboBox(generici);
    cmbStampa1->setObjectName(u"cmbStampa1"_s);
    cmbStampa1->addItems(GestCliNorm::vociStampa());
    altri->addWidget(cmbStampa1, ar, 1);
    altri->addWidget(new QLabel(u"Stampa 2"_s, generici), ar, 2);
    cmbStampa2 = new QComboBox(generici);
    cmbStampa2->setObjectName(u"cmbStampa2"_s);
    cmbStampa2->addItems(GestCliNorm::vociStampa());
    altri->addWidget(cmbStampa2, ar++, 3);
    for (int i = 0; i < 2; ++i) {
        // The first turn puts field 5 in columns 0 and 1, the second field 48 in columns 2 and 3
        // of the same row. The button's index i is what cercaLogo receives to know which of the
        // two it serves.
        const int f = i == 0 ? 5 : 48;
        altri->addWidget(etichetta(f, generici), ar, 2 * i);
        auto *h = new QHBoxLayout;
        h->addWidget(campo(f, generici));
        cmdCerca[size_t(i)] = makeButton(u"cmdCerca_%1"_s.arg(i), u"..."_s, generici);
        h->addWidget(cmdCerca[size_t(i)]);
        altri->addLayout(h, ar, 2 * i + 1);
    }
    ++ar;
    CmdCColore = makeButton(u"CmdCColore"_s, u"Stampa Cartella colore"_s, generici);
    altri->addWidget(CmdCColore, ar++, 0, 1, 2);
    g->addLayout(altri, r++, 0, 1, 4);
    SSTab1->addTab(generici, u"Dati generici"_s);

    // ---- Notes and mail addresses
    auto *note = new QWidget;
    auto *ngl = new QGridLayout(note);
    int nr = 0;
    for (int f : {4, 7, 8, 22, 29, 47, 6, 10, 11, 12, 26}) {
        ngl->addWidget(etichetta(f, note), nr, 0);
        ngl->addWidget(campo(f, note), nr++, 1);
    }
    ngl->setRowStretch(nr, 1);
    SSTab1->addTab(note, u"Note e mail"_s);

    for (int k = 1; k <= 5; ++k)
        SSTab1->addTab(paginaPreset(k), u"PL %1"_s.arg(k));

    // Fields that edit no column, and the two print choices, stay hidden.
    for (int f : {14, 15, 16, 23, 24, 25}) {
        // They are created although nobody sees them, because raccogli, mostraStato and
        // coloraCampi visit all fields and would otherwise meet an empty pointer. Their values
        // still travel to the logic and back.
        campo(f, this)->hide();
    }

    // ---- Command bar
    lblOperazione = new QLabel(this);
    lblOperazione->setObjectName(u"lblOperazione"_s);
    const QString testiBarra[6] = {u"&Registra"_s, u"&Annulla"_s, u"&Elimina"_s, u"&Nuovo"_s, u"Stampa"_s,
                                   u"&Gestione"_s};
    auto *barra = new QHBoxLayout;
    barra->addWidget(lblOperazione);
    barra->addStretch();
    for (int i = 0; i < 6; ++i) {
        cmdInternav[size_t(i)] = makeButton(u"cmdInternav_%1"_s.arg(i), testiBarra[i], this);
        barra->addWidget(cmdInternav[size_t(i)]);
    }
    // These two buttons have no caption and no place in the bar and start hidden, but they are
    // wired to modo() like the others.
    for (int i = 0; i < 2; ++i) {
        cmdMode[size_t(i)] = makeButton(u"cmdMode_%1"_s.arg(i), {}, this);
        cmdMode[size_t(i)]->hide();
    }
    cmdEsci = makeButton(u"cmdEsci"_s, u"Esci e&xit"_s, this);
    barra->addWidget(cmdEsci);
    // The printed lists are report layouts, offered when they are registered.
    for (auto [b, layout] : {std::pair{cmdInternav[4], GestCliNorm::LayoutElencoClienti},
                             std::pair{CmdCColore, GestCliNorm::LayoutCartellaColore}}) {
        const bool disponibile = GestCliNorm::stampaDisponibile(layout);
        b->setEnabled(disponibile);
        if (!disponibile)
            b->setToolTip(u"Stampa non disponibile"_s);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(barra);

    // ---- Wiring
    connect(m_campi[0], &QLineEdit::textEdited, this, [this] { esegui([this] { m_logica.campoCambiato(0); }); });
    connect(m_campi[0], &QLineEdit::returnPressed, this, [this] { esegui([this] { m_logica.invio(0); }); });
    connect(cmdCercaCodice, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.carica(); }); });
    connect(cmdInternav[0], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.registra(); }); });
    connect(cmdInternav[1], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.annulla(); }); });
    connect(cmdInternav[2], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.elimina(); }); });
    connect(cmdInternav[3], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.nuovo(); }); });
    connect(cmdInternav[4], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.stampa(); }); });
    connect(cmdInternav[5], &QPushButton::clicked, this, [this] { esegui([this] { m_logica.gestione(); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdMode[size_t(i)], &QPushButton::clicked, this, [this, i] { esegui([this, i] { m_logica.modo(i); }); });
    connect(cmdRicerca, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.ricercaCliente(); }); });
    // The search loads the customer chosen over the one on screen: edits
    // not registered are asked about first, never dropped unsaid.
    connect(cmdTrovacliImp, &QPushButton::clicked, this, [this] {
        // The question comes before esegui, so a refusal leaves both the screen and the state
        // untouched. The code shown in it can be read from the state because field 0 is read-only
        // while a customer is being edited. m_guardia is tested because it is created after this
        // connection.
        if (m_guardia && m_guardia->modifiche()
            && msgBox(u"Le modifiche al cliente %1 non sono state registrate e andranno perse. Continuare?"_s.arg(
                          trimBlanks(m_logica.stato().campi[0])),
                      Buttons::YesNo, Icon::Warning)
                   != Answer::Yes)
            return;
        esegui([this] { m_logica.trovaCliImp(); });
    });
    connect(Command11, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaFatturareA(); }); });
    connect(CmdCercaNorm, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaNorma(1, false); }); });
    connect(CmdCercaNorm2, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaNorma(1, true); }); });
    for (int i = 0; i < 8; ++i) {
        // Command2/4/6/8: the customer's norms; Command3/5/7/9: all norms.
        const int bersaglio = 39 + 2 * (i / 2);
        // Slot 5, which is Command7, gives 39 + 2 * 2 = 43 and searches all norms; slot 4,
        // Command6, fills the same field from the customer's norms.
        const bool delCliente = i % 2 == 0;
        connect(CommandNorme[size_t(i)], &QPushButton::clicked, this,
                [this, bersaglio, delCliente] { esegui([=, this] { m_logica.cercaNorma(bersaglio, delCliente); }); });
    }
    connect(cmdNorme, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.mostraNorme(); }); });
    connect(Command10, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.nascondiNorme(); }); });
    connect(cmdPrezzi, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.prezzi(); }); });
    connect(cmdAltri, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.altriPrezzi(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.prezziStandard(); }); });
    connect(cmdListinoLav, &QPushButton::clicked, this, [this] { esegui([this] { apriListinoLavorazioni(); }); });
    // The laboratory's register or the plain one, by the workplace's settings.
    impostaPorta(cmdListinoLav, QStringList{bersaglio(TipoPorta::Form, u"FrmGestLavoQ"_s),
                                            bersaglio(TipoPorta::Form, u"FrmGestLavo"_s)});
    for (int i = 0; i < 4; ++i)
        connect(chkCont[size_t(i)], &QCheckBox::clicked, this, [this, i] { esegui([this, i] { m_logica.chkContClick(i); }); });
    connect(CmdCColore, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.stampaCartellaColore(); }); });
    // activated reports a choice made by the user and not setCurrentIndex, so showing the state
    // does not start this command again. It also fires when the entry already shown is picked once
    // more.
    connect(cmbStampa1, &QComboBox::activated, this, [this](int i) { esegui([this, i] { m_logica.stampaScelta(1, i); }); });
    connect(cmbStampa2, &QComboBox::activated, this, [this](int i) { esegui([this, i] { m_logica.stampaScelta(2, i); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdCerca[size_t(i)], &QPushButton::clicked, this, [this, i] { esegui([this, i] { m_logica.cercaLogo(i); }); });
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::close);

    // "Esci e&xit" drops whatever is not registered; Esc and the window's
    // close button never do: with a customer's edits pending they do
    // nothing, and the clerk registers, cancels or leaves by the button.
    // The code typed to look a customer up is no edit, and nothing is
    // edited in view mode.
    m_guardia = new GuardiaUscita(this, [this] { close(); });
    for (int n = 1; n < GestCliNorm::NumeroCampi; ++n)
        m_guardia->segui({m_campi[size_t(n)]});
    m_guardia->seguiTutti(cmbLingua);
    m_guardia->seguiTutti(cmbPL);
    m_guardia->seguiTutti(chkCont);
    m_guardia->segui({cmbStampa1, cmbStampa2, chkYard, chkNofor, chkNoNumFT, chkKit, chkNumComp, flartcli, chkfatcon,
                      chkPL1F75});
    m_guardia->seguiTutti(m_preset);
    m_guardia->setModifiche([this] { return m_logica.stato().modifica && m_guardia->cambiata(); });

    // ---- Opening: what the settings show, hide or lock.
    const GestCliNorm::Impostazioni &imp = m_logica.impostazioni();
    // These choices depend on the settings alone and are made once; mostraStato does not touch the
    // visibility of these widgets, so a change of customer leaves them as they are.
    lbldescli->setVisible(!imp.noAna);
    m_campi[38]->setVisible(imp.noAna);
    chkCont[2]->setVisible(imp.contTlm);
    chkCont[3]->setVisible(imp.contTlm);
    chkfatcon->setVisible(imp.dorvalin);
    cmdPrezzi->setVisible(imp.prezziProtetti());
    Q_UNUSED(aperto);
    mostraStato();
    // Has to follow mostraStato: marked any earlier, the values just filled in would count as
    // edits.
    m_guardia->segnaSalvato();
}

// Asks the logic which form to open and with which keys, fills that form's boxes and shows it
// modally. No result means there is nothing to open, and the method ends without a message. It
// runs inside esegui, so the logic sees the fields as they stand on screen.
void FrmCliNorm::apriListinoLavorazioni()
{
    const std::optional<GestCliNorm::ListinoLavorazioni> l = m_logica.listinoLavorazioni();
    if (!l)
        return;
    // The registry creates the form by name, so this class needs no header of it; a name that
    // yields no form ends in the message below.
    QWidget *form = FormRegistry::instance().create(l->form);
    if (!form) {
        msgBox(u"La gestione delle lavorazioni non è disponibile in questa versione del programma."_s, Buttons::Ok,
               Icon::Information);
        return;
    }
    // The form is known here only as a QWidget, so its boxes are reached by object name. These
    // names must match those the opened form gives its line edits.
    const std::pair<const char *, QString> chiavi[] = {
        {"txtChiave_0", l->chiave0}, {"txtChiave_1", l->chiave1}, {"txtDecodChiave", l->intestazione}};
    // A form without one of these boxes is still opened; the value for the absent box is dropped.
    for (const auto &[nome, valore] : chiavi)
        if (auto *e = form->findChild<QLineEdit *>(QLatin1String(nome)))
            e->setText(valore);
    // The texts are set before this call, so the form appears with its keys filled in. The form
    // belongs to this method, which deletes it when the modal display returns.
    showModal(form);
    delete form;
}

// Runs one command between raccogli and mostraStato, so that the logic works on what is on screen
// and the screen then shows what the logic left. Handlers that call m_logica directly would work
// on stale values. The template is defined in this source file and can be used just from here.
template <class F>
void FrmCliNorm::esegui(F comando)
{
    // A command may open a dialog or shift the focus, and the resulting events can arrive here
    // again. Such a nested call is dropped: a second raccogli would overwrite the state that the
    // running command is changing.
    if (m_occupato)
        return;
    m_occupato = true;
    raccogli();
    // A command that loads, stores, clears or opens a customer shows the
    // stored values: the edits start again from them.
    const GestCliNorm::Stato &s = m_logica.stato();
    // s is a reference to the live state, so the tuple has to hold copies; otherwise prima would
    // change along with the state and the comparison below would never find a difference.
    const auto cliente = [&s] { return std::tuple(s.modifica, s.lblOperazione, trimBlanks(s.campi[0])); };
    const auto prima = cliente();
    comando();
    mostraStato();
    // Compared after mostraStato, because the guard must take the new values as its starting
    // point. A command that just fills a field, such as a norm chosen from a search, leaves mode,
    // operation and code equal, so its result still counts as an unregistered edit.
    if (m_guardia && cliente() != prima)
        m_guardia->segnaSalvato();
    m_occupato = false;
}

// Copies the widgets into the logic's state, hidden and locked ones included. It must mirror
// mostraStato: an input handled there but not here would lose the user's entry at the next
// command, since mostraStato would write the old value back.
void FrmCliNorm::raccogli()
{
    GestCliNorm::Stato &s = m_logica.stato();
    // Clears the previous focus request, so that the focus moves after this command just if the
    // command itself asks for it.
    s.fuoco = -1;
    for (int n = 0; n < GestCliNorm::NumeroCampi; ++n)
        s.campi[size_t(n)] = m_campi[size_t(n)]->text();
    // A box with nothing selected gives -1; mostraStato passes that back to setCurrentIndex, which
    // leaves the box without a selection.
    for (int i = 0; i < 3; ++i)
        s.cmbLingua[size_t(i)] = cmbLingua[size_t(i)]->currentIndex();
    for (int k = 0; k < 5; ++k)
        s.cmbPL[size_t(k)] = cmbPL[size_t(k)]->currentIndex();
    s.cmbStampa1 = cmbStampa1->currentIndex();
    s.cmbStampa2 = cmbStampa2->currentIndex();
    s.chkYard = chkYard->isChecked();
    s.chkNofor = chkNofor->isChecked();
    s.chkNoNumFT = chkNoNumFT->isChecked();
    for (int i = 0; i < 4; ++i)
        s.chkCont[size_t(i)] = chkCont[size_t(i)]->isChecked();
    s.chkKit = chkKit->isChecked();
    s.chkNumComp = chkNumComp->isChecked();
    s.flartcli = flartcli->isChecked();
    s.chkfatcon = chkfatcon->isChecked();
    // Takes the key apart as paginaPreset built it: 412 goes to preset[3][12].
    for (auto it = m_preset.cbegin(); it != m_preset.cend(); ++it)
        s.preset[size_t(it.key() / 100 - 1)][size_t(it.key() % 100)] = it.value()->isChecked();
    s.PL1F75 = chkPL1F75->isChecked();
}

// Writes the state into the widgets, then derives from it what is locked, enabled and visible. The
// setters do not emit the signals the constructor connects (textEdited, clicked, activated), so
// filling the form starts no command. Calling it twice in a row gives the same result.
void FrmCliNorm::mostraStato()
{
    const GestCliNorm::Stato &s = m_logica.stato();
    for (int n = 0; n < GestCliNorm::NumeroCampi; ++n)
        testoSeDiverso(m_campi[size_t(n)], s.campi[size_t(n)]);
    for (int i = 0; i < 3; ++i)
        cmbLingua[size_t(i)]->setCurrentIndex(s.cmbLingua[size_t(i)]);
    for (int k = 0; k < 5; ++k)
        cmbPL[size_t(k)]->setCurrentIndex(s.cmbPL[size_t(k)]);
    cmbStampa1->setCurrentIndex(s.cmbStampa1);
    cmbStampa2->setCurrentIndex(s.cmbStampa2);
    chkYard->setChecked(s.chkYard);
    chkNofor->setChecked(s.chkNofor);
    chkNoNumFT->setChecked(s.chkNoNumFT);
    for (int i = 0; i < 4; ++i)
        chkCont[size_t(i)]->setChecked(s.chkCont[size_t(i)]);
    chkKit->setChecked(s.chkKit);
    chkNumComp->setChecked(s.chkNumComp);
    flartcli->setChecked(s.flartcli);
    chkfatcon->setChecked(s.chkfatcon);
    for (auto it = m_preset.cbegin(); it != m_preset.cend(); ++it)
        it.value()->setChecked(s.preset[size_t(it.key() / 100 - 1)][size_t(it.key() % 100)]);
    chkPL1F75->setChecked(s.PL1F75);
    lbldescli->setText(s.lbldescli);
    lbldescli->setToolTip(s.lbldescli);
    lblOperazione->setText(s.lblOperazione);

    // Modes: view opens the code only, edit everything else.
    const bool modifica = s.modifica;
    // Field 0 goes the opposite way to the others: the code is typed to look a customer up, then
    // held fixed while that customer's data are being changed.
    m_campi[0]->setReadOnly(modifica);
    for (int n = 1; n < GestCliNorm::NumeroCampi; ++n)
        m_campi[size_t(n)]->setReadOnly(!modifica);
    // cmdTrovacliImp is not switched off along with this one, which is why its click asks about
    // pending edits first.
    cmdRicerca->setEnabled(!modifica);
    for (QComboBox *c : cmbLingua)
        c->setEnabled(modifica);
    cmbStampa1->setEnabled(modifica);
    cmbStampa2->setEnabled(modifica);
    for (QCheckBox *c : {chkYard, chkNofor, chkNoNumFT, chkCont[0], chkKit, chkNumComp, flartcli, chkfatcon})
        c->setEnabled(modifica);
    // Boxes 1 to 3 follow box 0, so this loop has to come after the one that enables or disables
    // box 0.
    for (int i = 1; i < 4; ++i)
        chkCont[size_t(i)]->setEnabled(chkCont[0]->isEnabled());
    // The preset boxes change only the customer being edited.
    for (QCheckBox *c : m_preset)
        c->setEnabled(modifica);
    for (QComboBox *c : cmbPL)
        c->setEnabled(modifica);
    chkPL1F75->setEnabled(modifica);

    // Prices: the lock and the frames.
    for (int f : campiListinoPrezzi())
        m_campi[size_t(f)]->setEnabled(!s.prezziBloccati);
    // The protected prices disappear together with their captions and the button that opens the
    // additional ones, so nothing on the page hints at them.
    for (int f : {3, 17, 18, 19, 20, 21})
        m_campi[size_t(f)]->setVisible(!s.prezziNascosti);
    for (QLabel *l : m_didascaliePrezzi)
        l->setVisible(!s.prezziNascosti);
    cmdAltri->setVisible(!s.prezziNascosti);
    // Hidden prices win over an open frame: with frameAltriPrezzi and prezziNascosti both true the
    // page is 0, and prices 4 to 15 stay out of sight.
    m_prezzi->setCurrentIndex(s.frameAltriPrezzi && !s.prezziNascosti ? 1 : 0);
    cmdPrezzi->setText(m_logica.prezziCaption());
    frmnorme->setVisible(s.frameNorme);

    // Comes after the read-only flags are set, because the colour depends on them. When the focus
    // is on a button or a list the cast gives null and no field is highlighted.
    coloraCampi(qobject_cast<QLineEdit *>(focusWidget()));
    // The timer has the field as its context, so the call lapses if the field is destroyed first.
    // It fires once control is back in the event loop, when m_occupato has been cleared, and the
    // field being left is then handled as usual. A field that is disabled or on a tab not in front
    // is passed over.
    if (QLineEdit *f = txtCampo(s.fuoco)) {
        // After the handler that asked for it, so no focus event runs inside it.
        QTimer::singleShot(0, f, [f] {
            if (f->isVisible() && f->isEnabled())
                f->setFocus(Qt::OtherFocusReason);
        });
    }
}

// Repaints all the fields, so the highlight of the previous one goes away without having to
// remember which it was. Read-only comes first: a locked field keeps the locked colour even with
// the focus. A null argument means no field is highlighted.
void FrmCliNorm::coloraCampi(QLineEdit *conFuoco)
{
    for (QLineEdit *e : m_campi) {
        // Starts from the field's own palette and replaces just the background, leaving its other
        // colours as they are.
        QPalette p = e->palette();
        if (e->isReadOnly())
            p.setColor(QPalette::Base, ColoreBloccato);
        else if (e == conFuoco)
            p.setColor(QPalette::Base, kConFuoco);
        else
            p.setColor(QPalette::Base, palette().color(QPalette::Active, QPalette::Base));
        e->setPalette(p);
    }
}

// Sees the focus events before the field does. Entering a field changes colours and nothing else;
// moving from one field to another also runs campoLasciato for the one left, with its text already
// gathered by esegui.
bool FrmCliNorm::eventFilter(QObject *o, QEvent *e)
{
    auto *campoEd = qobject_cast<QLineEdit *>(o);
    if (campoEd && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // The position in m_campi is the field number. The search finds it because campo()
        // installs the filter and enters the field in the array together.
        const int n = int(std::find(m_campi.begin(), m_campi.end(), campoEd) - m_campi.begin());
        if (e->type() == QEvent::FocusIn) {
            coloraCampi(campoEd);
        } else if (focoTraCampi(e)) {
            // Leaving a field (a dialog opened over the form is not leaving it).
            esegui([this, n] { m_logica.campoLasciato(n); });
            // Clears the highlight after esegui, whose mostraStato may have coloured a field
            // again; the FocusIn of the next field then sets its own.
            coloraCampi(nullptr);
        }
    }
    // The event is passed on rather than consumed, so the field still does its own focus handling,
    // such as showing or hiding the cursor.
    return QDialog::eventFilter(o, e);
}

} // namespace tz
