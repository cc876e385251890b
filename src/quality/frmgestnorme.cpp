/*
 * Builds the norm editor's window and carries values between its controls and the GestNorme object
 * that does the work. The constructor creates the controls, wires the buttons, opens the logic and
 * shows its first state. From then on a command follows one path: raccogli copies the controls
 * into the logic, the command runs, and mostraStato copies the logic back. The arrays and the hash
 * filled while the pages are built drive both copies, so a control registered there needs no
 * further code. A guard object is told when the screen holds no unsaved edits.
 */
#include "frmgestnorme.h"

#include "normacolonne.h"
#include "platform/ui/uscitaform.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A field number with no column gives an empty caption, so the label stays blank and the page is
// still built.
QString didascalia(int campo)
{
    const ColonnaNorma *c = colonnaDelCampo(campo);
    return c ? c->didascalia : QString();
}

// Room for the whole value of the field's column: its width for a text
// column, a number with four decimals for a money column. Fields that share
// a grid column with wider neighbours keep the width they are given; these
// would otherwise shrink to a couple of characters.
void larghezzaContenuto(QLineEdit *e, int campo)
{
    const ColonnaNorma *c = colonnaDelCampo(campo);
    if (!c)
        return;
    const QFontMetrics fm(e->font());
    // A text column of width 8 gets the room of eight "M"; qMax keeps room for one letter when the
    // width is 0. Other columns are measured on a sample with sign, seven digits and four
    // decimals.
    const int testo = c->tipo == TipoColonnaNorma::Testo ? fm.horizontalAdvance(u'M') * qMax(c->larghezza, 1)
                                                         : fm.horizontalAdvance(u"-0000000,0000"_s);
    // The frame and inner margins: the size hint less its 17 "x" of text.
    const int cornice = e->sizeHint().width() - fm.horizontalAdvance(u'x') * 17;
    // The frame is worked out by subtraction, so a style with a small size hint could make it
    // negative; it then counts as 0 and does not eat into the text's room.
    e->setMinimumWidth(testo + qMax(cornice, 0));
}

} // namespace

// Creates the edit of field n and registers it in m_campi, which is what makes raccogli and
// mostraStato handle it. Call it once for a number: a second call would replace the pointer and
// leave the first edit unread. The number is not checked here, so it must be below NumeroCampi.
// The edit starts as a child of the dialog and moves to the page when that page's layout takes it.
QLineEdit *frmGestNorme::campo(int n)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(u"txtCampo_%1"_s.arg(n));
    // Typing stops at the column's width; a wider text a look-up hands back
    // (a defect group of three letters, a layout or printer past 99) shows
    // whole, for the save to refuse by the field's name rather than store
    // the cut text as another group or layout.
    if (const ColonnaNorma *c = colonnaDelCampo(n); c && c->tipo == TipoColonnaNorma::Testo)
        limitaDigitazione(e, c->larghezza);
    m_campi[size_t(n)] = e;
    return e;
}

// Creates the box of a Boolean column and registers it for the copies to and from the logic. A
// column missing from the table still gets a box, captioned with the column's own name.
QCheckBox *frmGestNorme::box(const QString &colonna, QWidget *parent)
{
    const ColonnaNorma *c = colonnaNorma(colonna);
    auto *b = new QCheckBox(c ? c->didascalia : colonna, parent);
    // mid(5) drops the prefix "KQ11_", so KQ11_flag17 becomes chkflag17; the letter case of the
    // rest is kept.
    b->setObjectName(u"chk"_s + colonna.mid(5));
    // The key is lower-cased here and in casella(), so a look-up matches whatever case the caller
    // writes.
    m_caselle.insert(colonna.toLower(), b);
    return b;
}

QLineEdit *frmGestNorme::txtCampo(int n) const
{
    // Numbers inside the range can give nullptr too: the form creates no edit for 45 to 50, and
    // their entries stay null.
    return n >= 0 && n < GestNorme::NumeroCampi ? m_campi[size_t(n)] : nullptr;
}

QCheckBox *frmGestNorme::casella(const QString &colonna) const
{
    return m_caselle.value(colonna.toLower());
}

// The order matters here: the edits must exist before they are wired, and the logic must be opened
// before its settings are read. The guard comes last; the button lambdas capture this and read
// m_guardia at the click, so they can be connected before it exists.
frmGestNorme::frmGestNorme(QWidget *parent, const QString &connection)
    : QDialog(parent)
    , m_logica(connection)
{
    setObjectName(u"frmGestNorme"_s);
    setWindowTitle(u"Gestione Norme"_s);

    // Code and description.
    auto *testa = new QGridLayout;
    testa->addWidget(new QLabel(u"Codice"_s, this), 0, 0);
    testa->addWidget(campo(0), 0, 1);
    cmdRicerca = makeButton(u"cmdRicerca"_s, u"..."_s, this);
    testa->addWidget(cmdRicerca, 0, 2);
    cmdCercaCodice = makeButton(u"cmdCercaCodice"_s, u"Cerca"_s, this);
    // An explicit hide holds when the dialog is shown, so the button stays off screen, although it
    // is wired to the same command as Enter in the code field.
    cmdCercaCodice->hide();
    testa->addWidget(new QLabel(u"Descrizione"_s, this), 0, 3);
    testa->addWidget(campo(1), 0, 4);

    auto *schede = new QTabWidget(this);

    // Allowances and grades.
    auto *pagina1 = new QWidget;
    auto *g1 = new QGridLayout(pagina1);
    int r = 0;
    // Fields 2 to 9 in pairs: i = 0 places 2 and 3 on the first row, i = 3 places 8 and 9 on the
    // fourth.
    for (int i = 0; i < 4; ++i, ++r) {
        g1->addWidget(new QLabel(didascalia(2 + 2 * i), pagina1), r, 0);
        g1->addWidget(campo(2 + 2 * i), r, 1);
        g1->addWidget(new QLabel(didascalia(3 + 2 * i), pagina1), r, 2);
        g1->addWidget(campo(3 + 2 * i), r, 3);
    }
    // Field numbers by screen position, left then right. r is 4 here, so the seven pairs fill rows
    // 4 to 10; changing the order moves the fields on screen without touching what they hold.
    const int coppie[][2] = {{12, 29}, {30, 13}, {18, 38}, {10, 11}, {15, 14}, {19, 20}, {16, 17}};
    for (const auto &c : coppie) {
        for (int j = 0; j < 2; ++j) {
            g1->addWidget(new QLabel(didascalia(c[j]), pagina1), r, 2 * j);
            g1->addWidget(campo(c[j]), r, 2 * j + 1);
        }
        ++r;
    }
    g1->addWidget(new QLabel(didascalia(28), pagina1), r, 0);
    auto *rigaCrit = new QHBoxLayout;
    rigaCrit->addWidget(campo(28));
    cmdcercacrits = makeButton(u"cmdcercacrits"_s, u"..."_s, pagina1);
    rigaCrit->addWidget(cmdcercacrits);
    g1->addLayout(rigaCrit, r, 1);
    g1->addWidget(new QLabel(didascalia(27), pagina1), r, 2);
    auto *rigaBon = new QHBoxLayout;
    rigaBon->addWidget(campo(27));
    cmdcercabon = makeButton(u"cmdcercabon"_s, u"..."_s, pagina1);
    rigaBon->addWidget(cmdcercabon);
    g1->addLayout(rigaBon, r, 3);
    ++r;
    auto *arr = new QGroupBox(u"Arr.metri"_s, pagina1);
    arr->setObjectName(u"fraArrMetri"_s);
    auto *arrL = new QHBoxLayout(arr);
    // The button's position is the number kept in the options, so these texts must stay in order.
    // The two sets differ at position 2: 50 cm for metres, 5 cm for defects.
    const QString testiArr[3] = {u"nessuna"_s, u"10 cm"_s, u"50 cm"_s};
    const QString testiArrD[3] = {u"nessuna"_s, u"10 cm"_s, u"5 cm"_s};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons exclude one another within the same parent, so the group box as parent
        // keeps this choice independent of the one for defects.
        OpArr[size_t(i)] = new QRadioButton(testiArr[i], arr);
        OpArr[size_t(i)]->setObjectName(u"OpArr_%1"_s.arg(i));
        arrL->addWidget(OpArr[size_t(i)]);
    }
    auto *arrD = new QGroupBox(u"Arr.difetti"_s, pagina1);
    arrD->setObjectName(u"fraArrDifetti"_s);
    auto *arrDL = new QHBoxLayout(arrD);
    for (int i = 0; i < 3; ++i) {
        OpArrD[size_t(i)] = new QRadioButton(testiArrD[i], arrD);
        OpArrD[size_t(i)]->setObjectName(u"OpArrD_%1"_s.arg(i));
        arrDL->addWidget(OpArrD[size_t(i)]);
    }
    g1->addWidget(arr, r, 0, 1, 2);
    g1->addWidget(arrD, r, 2, 1, 2);
    schede->addTab(pagina1, u"Bonifici e scelte"_s);

    // Labels.
    auto *pagina2 = new QWidget;
    auto *g2 = new QGridLayout(pagina2);
    g2->addWidget(new QLabel(u"Cartellini"_s, pagina2), 0, 0);
    g2->addWidget(new QLabel(u"Stampante"_s, pagina2), 0, 2);
    // Row i joins field 51 + i with printer field 56 + i: i = 2 gives 53 and 58. The wiring
    // further down uses the same offsets, so the two must change together.
    for (int i = 0; i < 5; ++i) {
        g2->addWidget(campo(51 + i), i + 1, 0);
        cmdcercacart[size_t(i)] = makeButton(u"cmdcercacart_%1"_s.arg(51 + i), u"..."_s, pagina2);
        g2->addWidget(cmdcercacart[size_t(i)], i + 1, 1);
        g2->addWidget(campo(56 + i), i + 1, 2);
        cmdcercastamp[size_t(i)] = makeButton(u"cmdcercastamp_%1"_s.arg(56 + i), u"..."_s, pagina2);
        g2->addWidget(cmdcercastamp[size_t(i)], i + 1, 3);
    }
    auto *parti = new QGroupBox(u"Parti del cartellino"_s, pagina2);
    parti->setObjectName(u"fraParti"_s);
    auto *pl = new QGridLayout(parti);
    QStringList partiCol;
    for (int i = 1; i <= 13; ++i)
        partiCol << u"KQ11_CFLAG%1"_s.arg(i);
    partiCol << u"KQ11_flag17"_s;
    // Fourteen boxes in two columns, filled row by row: index 13, KQ11_flag17, lands in row 6,
    // column 1.
    for (int i = 0; i < partiCol.size(); ++i)
        pl->addWidget(box(partiCol[i], parti), i / 2, i % 2);
    g2->addWidget(parti, 6, 0, 1, 4);
    schede->addTab(pagina2, u"Cartellini"_s);

    // Everything else.
    auto *pagina3 = new QWidget;
    auto *g3 = new QGridLayout(pagina3);
    r = 0;
    // Adds caption, edit and "..." button in the first two columns of the current row. It captures
    // r by reference, so it follows the increments made between calls, and it takes the button by
    // reference to fill the member that is wired later.
    auto conPulsante = [&](int n, QPushButton *&b, const QString &nome) {
        g3->addWidget(new QLabel(didascalia(n), pagina3), r, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(campo(n));
        b = makeButton(nome, u"..."_s, pagina3);
        h->addWidget(b);
        g3->addLayout(h, r, 1);
    };
    conPulsante(26, cmdcercagruppo, u"cmdcercagruppo"_s);
    g3->addWidget(new QLabel(didascalia(25), pagina3), r, 2);
    g3->addWidget(campo(25), r, 3);
    // Works because campo(25) has just filled this entry; before that call it is null.
    m_campi[25]->setToolTip(u"Parametro per gestioni personalizzate"_s);
    ++r;
    conPulsante(31, CmdGruppoLav, u"CmdGruppoLav"_s);
    g3->addWidget(new QLabel(didascalia(42), pagina3), r, 2);
    g3->addWidget(campo(42), r, 3);
    ++r;
    g3->addWidget(new QLabel(didascalia(32), pagina3), r, 0);
    auto *lingue = new QHBoxLayout;
    // Fields 32 to 34 share one cell under the caption of the first.
    for (int n = 32; n <= 34; ++n)
        lingue->addWidget(campo(n));
    g3->addLayout(lingue, r, 1);
    g3->addWidget(new QLabel(didascalia(41), pagina3), r, 2);
    g3->addWidget(campo(41), r, 3);
    ++r;
    const int contatori[][2] = {{39, 43}, {44, 40}};
    for (const auto &c : contatori) {
        for (int j = 0; j < 2; ++j) {
            g3->addWidget(new QLabel(didascalia(c[j]), pagina3), r, 2 * j);
            g3->addWidget(campo(c[j]), r, 2 * j + 1);
        }
        ++r;
    }
    for (int n : {35, 22, 23, 24}) {
        // Fields 23 and 24 are numbered by hand: 23 - 21 gives "Comm. sc. 2" and 24 - 21 gives
        // "Comm. sc. 3".
        g3->addWidget(new QLabel(n == 23 || n == 24 ? u"Comm. sc. %1"_s.arg(n - 21) : didascalia(n), pagina3), r, 0);
        g3->addWidget(campo(n), r, 1, 1, 3);
        ++r;
    }
    auto *opzioni = new QGridLayout;
    chkInv = new QCheckBox(u"Non invertire difetti"_s, pagina3);
    chkInv->setObjectName(u"chkInv"_s);
    chkNoPeso = new QCheckBox(u"Non pesare le pezze"_s, pagina3);
    chkNoPeso->setObjectName(u"chkNoPeso"_s);
    QList<QCheckBox *> caselle = {chkInv, chkNoPeso};
    for (const QString &c : {u"KQ11_CFLAG14"_s, u"KQ11_SCABC"_s, u"KQ11_SCZERO"_s, u"KQ11_SC5"_s,
                             u"KQ11_PROGORIG"_s, u"KQ11_flag16"_s, u"KQ11_flag18"_s, u"KQ11_GestComponenti"_s,
                             u"KQ11_FCONTA"_s, u"KQ11_boncon"_s})
        caselle << box(c, pagina3);
    // Twelve boxes in three columns make four rows. The first two are not in m_caselle, so
    // raccogli and mostraStato copy them by name.
    for (int i = 0; i < caselle.size(); ++i)
        opzioni->addWidget(caselle[i], i / 3, i % 3);
    g3->addLayout(opzioni, r++, 0, 1, 4);

    frmVarie = new QGroupBox(u"Varie"_s, pagina3);
    frmVarie->setObjectName(u"frmVarie"_s);
    auto *vl = new QHBoxLayout(frmVarie);
    vl->addWidget(box(u"KQ11_CBAGNO1"_s, frmVarie));
    vl->addWidget(new QLabel(didascalia(21), frmVarie));
    vl->addWidget(campo(21));
    FrmWJ = new QGroupBox(u"Varie"_s, pagina3);
    FrmWJ->setObjectName(u"FrmWJ"_s);
    auto *wl = new QHBoxLayout(FrmWJ);
    wl->addWidget(box(u"KQ11_CFLAG15"_s, FrmWJ));
    wl->addWidget(campo(36));
    frmlunminima = new QGroupBox(pagina3);
    frmlunminima->setObjectName(u"frmlunminima"_s);
    auto *ll = new QHBoxLayout(frmlunminima);
    ll->addWidget(new QLabel(didascalia(37), frmlunminima));
    ll->addWidget(campo(37));
    auto *frames = new QHBoxLayout;
    frames->addWidget(frmVarie);
    frames->addWidget(FrmWJ);
    frames->addWidget(frmlunminima);
    g3->addLayout(frames, r++, 0, 1, 4);
    // Runs after the fields are created, since it reads their font and size hint through m_campi.
    for (int n : {25, 42, 41, 43, 40})
        larghezzaContenuto(m_campi[size_t(n)], n);
    schede->addTab(pagina3, u"Altri dati"_s);

    // Commands.
    cmdNuovo = makeButton(u"cmdNuovo"_s, u"Nuova"_s, this);
    cmdDuplica = makeButton(u"cmdDuplica"_s, u"Duplica"_s, this);
    cmdElimina = makeButton(u"cmdElimina"_s, u"Elimina"_s, this);
    cmdAnnulla = makeButton(u"cmdAnnulla"_s, u"Annulla"_s, this);
    cmdOK = makeButton(u"cmdOK"_s, u"Registra"_s, this);
    auto *comandi = new QHBoxLayout;
    for (QPushButton *b : {cmdNuovo, cmdDuplica, cmdElimina, cmdAnnulla, cmdOK})
        comandi->addWidget(b);
    comandi->addWidget(cmdCercaCodice);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(testa);
    layout->addWidget(schede);
    layout->addLayout(comandi);

    // Wiring.
    connect(m_campi[0], &QLineEdit::returnPressed, this, [this] { eseguiESegna([this] { m_logica.mostra(); }); });
    connect(cmdCercaCodice, &QPushButton::clicked, this, [this] { eseguiESegna([this] { m_logica.mostra(); }); });
    connect(cmdRicerca, &QPushButton::clicked, this, [this] { eseguiESegna([this] { m_logica.cerca(); }); });
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { eseguiESegna([this] { m_logica.nuova(); }); });
    connect(cmdDuplica, &QPushButton::clicked, this, [this] { eseguiESegna([this] { m_logica.duplica(); }); });
    // "Elimina" answered No keeps the norm and its edits on screen.
    connect(cmdElimina, &QPushButton::clicked, this, [this] {
        // The question and the deletion both happen inside the command, so the outcome is read
        // afterwards from whether a norm is still shown.
        esegui([this] { m_logica.elimina(); });
        if (!m_logica.mostrata())
            m_guardia->segnaSalvato();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { eseguiESegna([this] { m_logica.annulla(); }); });
    // A refused save keeps its edits.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Captured by reference to bring the result out, because esegui discards what the command
        // returns. This is sound because esegui runs the command before it returns.
        bool salvata = false;
        esegui([this, &salvata] { salvata = m_logica.registra(); });
        if (salvata)
            m_guardia->segnaSalvato();
    });
    for (int i = 0; i < 5; ++i) {
        // i is captured by value: the lambda runs long after the loop has ended.
        connect(cmdcercacart[size_t(i)], &QPushButton::clicked, this,
                [this, i] { esegui([this, i] { m_logica.cercaCarte(51 + i); }); });
        connect(cmdcercastamp[size_t(i)], &QPushButton::clicked, this,
                [this, i] { esegui([this, i] { m_logica.cercaStampante(56 + i); }); });
    }
    connect(cmdcercacrits, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaCriterioScelta(); }); });
    connect(cmdcercabon, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaCriterioBonifico(); }); });
    connect(cmdcercagruppo, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaGruppoDifetti(); }); });
    connect(CmdGruppoLav, &QPushButton::clicked, this, [this] { esegui([this] { m_logica.cercaGruppoLavorazioni(); }); });

    // Opening.
    m_logica.apri();
    const GestNorme::Impostazioni &imp = m_logica.impostazioni();
    // Hiding a frame does not unregister its controls: their values still pass through raccogli
    // and mostraStato, so what the logic holds for them goes round unchanged.
    frmVarie->setVisible(imp.varie);
    FrmWJ->setVisible(imp.videoJet);
    frmlunminima->setVisible(imp.lunMinima);
    casella(u"KQ11_flag18"_s)->setVisible(imp.varAlt);
    // Set once for the life of the window: mostraStato changes the enabled state of field 0 and
    // leaves this one alone.
    m_campi[40]->setEnabled(!imp.maggiorazioneBloccata);
    mostraStato();

    // The form has no exit button: Esc and the window's close button leave
    // it, but never over a norm's edits not saved (the clerk saves them or
    // drops them with "Annulla"). The code typed to look a norm up is no edit.
    m_guardia = new GuardiaUscita(this, [this] { reject(); });
    m_guardia->segui({m_campi[1], schede});
    // Comes after the first mostraStato, so that filling the controls does not count as the
    // clerk's edits.
    m_guardia->segnaSalvato();
}

template <class F>
void frmGestNorme::eseguiESegna(F comando)
{
    // Only a command that shows another norm, or none, starts the count of
    // unsaved edits again: one refused or cancelled leaves the edits there.
    const auto norma = [this] { return std::pair(m_logica.mostrata(), m_logica.campo(0)); };
    // The pair holds copies, taken before the command can change them. The code field is disabled
    // while a norm is shown, so in that case a different code afterwards comes from the command
    // and not from typing. A refused "Nuova" over norm A leaves the pair equal and the edits still
    // counted.
    const auto prima = norma();
    esegui(comando);
    if (norma() != prima)
        m_guardia->segnaSalvato();
}

// Runs one command between the two copies. raccogli must come first: without it the command would
// work on old values, and mostraStato would then overwrite what the clerk has typed. The controls
// are refilled whatever the outcome, so a command reports by changing the logic's state.
template <class F>
void frmGestNorme::esegui(F comando)
{
    raccogli();
    comando();
    mostraStato();
}

void frmGestNorme::raccogli()
{
    // Done before the command, so that the field mostraStato moves to is one this command asked
    // for, not one left from an earlier command.
    m_logica.azzeraFuoco();
    for (int n = 0; n < GestNorme::NumeroCampi; ++n)
        if (m_campi[size_t(n)])
            m_logica.setCampo(n, m_campi[size_t(n)]->text());
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        m_logica.setCasella(it.key(), it.value()->isChecked());
    // A reference into the logic: the assignments below change its options directly.
    GestNorme::Opzioni &o = m_logica.opzioni();
    // With no button of a set checked, the option keeps the number it had.
    for (int i = 0; i < 3; ++i) {
        if (OpArr[size_t(i)]->isChecked())
            o.OpArr = i;
        if (OpArrD[size_t(i)]->isChecked())
            o.OpArrD = i;
    }
    o.chkInv = chkInv->isChecked();
    o.chkNoPeso = chkNoPeso->isChecked();
}

// Copies the logic into the controls, overwriting their contents; call it after raccogli or when
// nothing typed is waiting to be read.
void frmGestNorme::mostraStato()
{
    for (int n = 0; n < GestNorme::NumeroCampi; ++n)
        if (m_campi[size_t(n)])
            m_campi[size_t(n)]->setText(m_logica.campo(n));
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        it.value()->setChecked(m_logica.casella(it.key()));
    const GestNorme::Opzioni &o = m_logica.opzioni();
    // The number is held to 0 to 2 because it indexes the array: a stored 7 checks button 2. The
    // next raccogli then writes 2 into the options.
    OpArr[size_t(qBound(0, o.OpArr, 2))]->setChecked(true);
    OpArrD[size_t(qBound(0, o.OpArrD, 2))]->setChecked(true);
    chkInv->setChecked(o.chkInv);
    chkNoPeso->setChecked(o.chkNoPeso);
    // The code is locked while a norm is shown, so its edits cannot end up under another code
    // typed over it.
    m_campi[0]->setEnabled(!m_logica.mostrata());
    // Must follow the line that enables or locks the code field: a request for field 0 works only
    // once that field is enabled again. A number with no edit gives nullptr and leaves the focus
    // where it is.
    if (QLineEdit *f = txtCampo(m_logica.fuoco()); f && f->isEnabled())
        f->setFocus();
}

} // namespace tz
