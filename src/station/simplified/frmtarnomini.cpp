/*
 * Builds the basic station's window in code, fills its numbered fields from an ini file and prints
 * one label at a time from those fields and the counter's metres. The constructor makes the
 * widgets and their connections; Form_Load then reads captions and texts, creates the counter
 * panel, ties it to the fields by callbacks and starts its polling. From there the panel's change
 * signal drives mostraMetri, while printing copies the metres into field 99 before the label data
 * is gathered. Both ways of closing pass through Form_Unload, which saves the texts and can refuse
 * the close.
 */
#include "frmtarnomini.h"

#include "core/formregistry.h"
#include "core/settings.h"
#include "labels/labelentries.h"
#include "platform/profilefile.h"
#include "platform/ui/prompt.h"
#include "platform/ui/uscitaform.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tz {

namespace {

QFont miniTahoma(double punti, bool grassetto = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

} // namespace

// Gives the 22 numbers whose texts Form_Load asks for: 0 to 19, then 98 and 99. A field hidden for
// want of a caption is still among them, so its text is loaded like the others.
QList<int> frmTarnoMini::numeriCampi()
{
    QList<int> r;
    for (int n = 0; n <= 19; ++n)
        r.append(n);
    r << 98 << 99;
    return r;
}

// Takes the screen at the first show the program itself asks for. A spontaneous show, such as the
// window system restoring a minimised window, is passed over, and m_schermoPreso keeps a later
// hide and show from undoing a size the operator has chosen since.
void frmTarnoMini::showEvent(QShowEvent *e)
{
    // A measuring station runs all day on its screen: it takes all of it,
    // and its counter reads from across the table.
    // (A size given before it shows, a test's screen, is kept.)
    if (!m_schermoPreso && isWindow() && !e->spontaneous() && !testAttribute(Qt::WA_Resized)) {
        m_schermoPreso = true;
        if (QScreen *s = screen()) {
            setGeometry(s->availableGeometry());
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    }
    QDialog::showEvent(e);
}

frmTarnoMini::frmTarnoMini(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTarnoMini"));
    setWindowTitle(QStringLiteral("TarnoZT"));
    m_campi = new semplificate::CampiNumerati(0, 99, this);

    auto *radice = new QVBoxLayout(this);
    auto *barra = new QMenuBar(this);
    radice->setMenuBar(barra);
    mnupezza = barra->addMenu(QString());
    mnupezza->setObjectName(QStringLiteral("mnupezza"));
    // Each action is added to the dialog as well as to the menu, so its function key belongs to
    // the window itself and works whichever field has the focus.
    auto voce = [this](const char *nome, const QString &testo, Qt::Key tasto) {
        QAction *a = mnupezza->addAction(testo);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(QKeySequence(tasto));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    cmdStampa = voce("cmdStampa", QStringLiteral("Stampa Cartellino (F2)"), Qt::Key_F2);
    cmdAzzCm = voce("cmdAzzCm", QStringLiteral("Azzera contametri (F3)"), Qt::Key_F3);
    Pesapezza = voce("Pesapezza", QStringLiteral("Pesa (F4)"), Qt::Key_F4);
    cmdPresele = voce("cmdPresele", QStringLiteral("Preselezione(F5)"), Qt::Key_F5);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *griglia = new QGridLayout(Frame1);
    const QFont testo = miniTahoma(9.75);
    // A field takes two neighbouring grid columns, its caption at colonna * 2 and its editor just
    // after. The caption stays empty until Form_Load has read it.
    auto aggiungiCampo = [&](int n, int riga, int colonna, bool multiRiga) {
        auto *l = new QLabel(Frame1);
        l->setObjectName(QStringLiteral("lblCampo_%1").arg(n));
        l->setFont(testo);
        QWidget *w;
        if (multiRiga) {
            auto *p = new QPlainTextEdit(Frame1);
            p->setMinimumHeight(60);
            w = p;
        } else {
            w = new QLineEdit(Frame1);
        }
        w->setFont(testo);
        m_campi->aggiungi(n, w);
        m_etichette.insert(n, l);
        griglia->addWidget(l, riga, colonna * 2);
        griglia->addWidget(w, riga, colonna * 2 + 1);
    };
    // Three fields to a row: field 7 goes to row 7 / 3 = 2 and column 7 % 3 = 1, that is, grid
    // columns 2 and 3.
    for (int n = 0; n <= 14; ++n)
        aggiungiCampo(n, n / 3, n % 3, false);
    // Fields 15 to 19 go one below the other in rows 5 to 9; 18 and 19 are the multi-line ones.
    for (int n = 15; n <= 19; ++n)
        aggiungiCampo(n, 5 + n - 15, 0, n >= 18);
    // Fields 98 and 99 have no caption and are never shown, but they sit in m_campi so that the
    // day and the metres are loaded and printed by the same calls as the typed fields.
    for (int n : {98, 99}) {
        auto *w = new QLineEdit(this);
        w->setVisible(false);
        m_campi->aggiungi(n, w);
    }
    // The texts come back from tarnobasic.ini at the next opening: a field
    // holds no more than the file reads back.
    m_campi->limitaTesti(ProfileFile::MaxValueLength);
    // The stretch of 1 gives spare height to the data fields; the counter frame and the status
    // line, added without one, keep their own.
    radice->addWidget(Frame1, 1);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *pannello = new QGridLayout(Frame3);
    txtValore = new QLineEdit(QStringLiteral("0,00"), Frame3);
    txtValore->setObjectName(QStringLiteral("txtValore"));
    txtValore->setReadOnly(true);
    // The metres boxes are display only and stay out of the tab order, so the cursor remains among
    // the data fields.
    txtValore->setFocusPolicy(Qt::NoFocus);
    txtValore->setFont(miniTahoma(72, true));
    txtValore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtValore->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: rgb(128, 128, 255); }"));
    lblUM = new QLabel(QStringLiteral("Mt"), Frame3);
    lblUM->setObjectName(QStringLiteral("lblUM"));
    lblUM->setFont(miniTahoma(27.75));
    txtAddMetri = new QLineEdit(QStringLiteral("00,00"), Frame3);
    txtAddMetri->setObjectName(QStringLiteral("txtAddMetri"));
    txtAddMetri->setReadOnly(true);
    txtAddMetri->setFocusPolicy(Qt::NoFocus);
    txtAddMetri->setFont(miniTahoma(9.75, true));
    txtAddMetri->setAlignment(Qt::AlignCenter);
    txtscarto = new QLineEdit(QStringLiteral("00,00"), Frame3);
    txtscarto->setObjectName(QStringLiteral("txtscarto"));
    txtscarto->setReadOnly(true);
    txtscarto->setVisible(false);
    Label9 = new QLabel(QStringLiteral("Scarto:"), Frame3);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setVisible(false);
    auto bottone = [this](const char *nome, const QString &testo) {
        auto *b = new QPushButton(testo, Frame3);
        b->setObjectName(QLatin1String(nome));
        // In a QDialog a push button is auto-default unless told otherwise, and Enter in a line
        // edit would press it: here that could print a label or zero the counter.
        b->setAutoDefault(false);
        return b;
    };
    CmdStampaCart = bottone("CmdStampaCart", QStringLiteral("Stampa (F2)"));
    cmdStartTarno = bottone("cmdStartTarno", QStringLiteral("Azzera (F3)"));
    cmdPesa = bottone("cmdPesa", QStringLiteral("Pesa (F4)"));
    // Only the button is hidden: the weighing stays within reach through the Pesapezza action and
    // its F4 key.
    cmdPesa->setVisible(false);
    cmdPresel = bottone("cmdPresel", QStringLiteral("Preselezione (F5)"));
    pannello->addWidget(txtValore, 0, 0, 1, 4);
    pannello->addWidget(lblUM, 0, 4);
    pannello->addWidget(txtAddMetri, 1, 0);
    pannello->addWidget(Label9, 1, 1);
    pannello->addWidget(txtscarto, 1, 2);
    auto *bottoni = new QHBoxLayout;
    for (QPushButton *b : {CmdStampaCart, cmdStartTarno, cmdPesa, cmdPresel})
        bottoni->addWidget(b);
    pannello->addLayout(bottoni, 2, 0, 1, 5);
    // The counter's trouble in plain words under the metres, not only in
    // the status line.
    lblContatore = new QLabel(Frame3);
    lblContatore->setObjectName(QStringLiteral("lblContatore"));
    lblContatore->setFont(miniTahoma(14, true));
    lblContatore->setStyleSheet(QStringLiteral("QLabel { color: rgb(192, 0, 0); }"));
    lblContatore->setWordWrap(true);
    lblContatore->setVisible(false);
    pannello->addWidget(lblContatore, 3, 0, 1, 5);
    radice->addWidget(Frame3);

    lblStato = new QLabel(this);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    radice->addWidget(lblStato);

    // Esc would end the station, and the program with it: only when that
    // loses nothing the panel alone holds (the fields are kept at close).
    // The window's close button is the way out and closes as it always did.
    auto *guardia = new GuardiaUscita(this, [this] { close(); });
    guardia->setChiusuraEsce(true);
    // The panel does not exist yet at this point. The check looks at m_pannello each time it is
    // asked, and without a panel there are no metres to lose.
    guardia->setModifiche([this] { return m_pannello && m_pannello->metriDaNonPerdere(); });

    // The function keys go to the plain actions, which leave the cursor where it is; the print and
    // zero buttons go to wrappers that also move it to the field where the next piece starts.
    connect(cmdStampa, &QAction::triggered, this, &frmTarnoMini::cmdStampa_Click);
    connect(cmdAzzCm, &QAction::triggered, this, &frmTarnoMini::cmdAzzCm_Click);
    connect(Pesapezza, &QAction::triggered, this, &frmTarnoMini::Pesapezza_Click);
    connect(cmdPresele, &QAction::triggered, this, &frmTarnoMini::cmdPresel_Click);
    connect(CmdStampaCart, &QPushButton::clicked, this, &frmTarnoMini::CmdStampaCart_Click);
    connect(cmdStartTarno, &QPushButton::clicked, this, &frmTarnoMini::cmdStartTarno_Click);
    connect(cmdPesa, &QPushButton::clicked, this, &frmTarnoMini::cmdPesa_Click);
    connect(cmdPresel, &QPushButton::clicked, this, &frmTarnoMini::cmdPresel_Click);
}

frmTarnoMini::~frmTarnoMini() = default;

QWidget *frmTarnoMini::txtCampo(int n) const
{
    return m_campi->campo(n);
}

// Null for a number without a caption, 98 and 99 included; Form_Load uses the result unchecked
// because it asks only for 0 to 19.
QLabel *frmTarnoMini::lblCampo(int n) const
{
    return m_etichette.value(n);
}

void frmTarnoMini::Form_Load()
{
    const QString basic = semplificate::percorsoTarnoBasic();
    // A file there but unreadable is not a file holding nothing: the fields
    // it keeps are not loaded, and the close must not write the empty ones
    // over them. Read once: captions and texts are all of the file found
    // readable, however it fares while the messages below are open.
    const ProfileFile::Parsed tarnoBasic = LeggiIniTutto(basic, &m_testiNonLetti);
    if (m_testiNonLetti)
        msgBox(QStringLiteral("Impossibile leggere %1: didascalie e testi dei campi non caricati; alla chiusura non "
                              "vengono salvati")
                   .arg(basic),
               Buttons::Ok, Icon::Warning);
    // The counter's settings: without them the counter would be shown as
    // one that does not answer, and its cable looked at.
    bool tarnoIlleggibile = false;
    // Only the readable flag is wanted here; the panel reads its own settings from the file when
    // it is constructed further down.
    LeggiIniTutto(pathTarnoIni(), &tarnoIlleggibile);
    if (tarnoIlleggibile)
        msgBox(QStringLiteral("Impossibile leggere %1: il contametri non è impostato e non risponderà")
                   .arg(pathTarnoIni()),
               Buttons::Ok, Icon::Warning);
    // A field without a caption is hidden together with its label. It stays in m_campi all the
    // same, so a text kept for it is not dropped.
    for (int n = 0; n <= 19; ++n) {
        const QString didascalia = tarnoBasic.value(QStringLiteral("Intestazioni"), QString::number(n));
        lblCampo(n)->setText(didascalia);
        const bool visibile = !didascalia.isEmpty();
        lblCampo(n)->setVisible(visibile);
        txtCampo(n)->setVisible(visibile);
    }
    // The saved texts come first and the day after them: the other way round, field 98 would show
    // the day kept from an earlier opening. A different oggi therefore has to be set before
    // Form_Load.
    m_campi->caricaTesti(tarnoBasic, numeriCampi());
    m_campi->imposta(98, oggi.toString(QStringLiteral("dd/MM/yyyy")));

    m_pannello = new semplificate::PannelloContametri(true, this);
    // These callbacks are how the panel reaches the fields without knowing the form: a weighing
    // asks whether its field exists, writes the weight there, and reads the field back to tell
    // what it still holds when no weight came.
    m_pannello->scriviCampo = [this](int n, const QString &t) { return m_campi->imposta(n, t); };
    m_pannello->leggiCampo = [this](int n) { return m_campi->testo(n); };
    m_pannello->esisteCampo = [this](int n) { return m_campi->esiste(n); };
    // An arrow key changes the added metres only when metriDaFreccia gives a new value; with an
    // empty result they stay as they are.
    m_campi->freccia = [this](int tasto) {
        if (const auto t = semplificate::metriDaFreccia(tasto, m_pannello->metri.txtAddMetri))
            m_pannello->metri.impostaAggiunti(*t);
    };
    connect(m_pannello, &semplificate::PannelloContametri::cambiato, this, &frmTarnoMini::mostraMetri);
    connect(m_pannello, &semplificate::PannelloContametri::stato, lblStato, &QLabel::setText);
    // The first display is asked for directly, since whatever the panel did while being
    // constructed came before the signal was connected.
    mostraMetri();
    m_pannello->avvia();
}

// Copies the panel's state to the screen and computes nothing of its own. It runs at every change
// the panel signals, so the warning text and the colours are touched only when they differ from
// what is shown.
void frmTarnoMini::mostraMetri()
{
    txtValore->setText(m_pannello->metri.txtvalore);
    txtAddMetri->setText(m_pannello->metri.txtAddMetri);
    txtscarto->setText(m_pannello->metri.txtscarto);
    const QString avviso = m_pannello->avvisoContatore();
    if (lblContatore->text() != avviso)
        lblContatore->setText(avviso);
    lblContatore->setVisible(!avviso.isEmpty());
    // The metres shown are not the counter's figure now: marked, as at the
    // inspection station.
    const bool marcato = m_pannello->marcato();
    // The property remembers which colours are on. Before it is first set it reads as false, which
    // matches the black box the constructor made.
    if (txtValore->property("letturaVecchia").toBool() != marcato) {
        txtValore->setProperty("letturaVecchia", marcato);
        txtValore->setStyleSheet(marcato ? QStringLiteral("QLineEdit { background: rgb(255, 216, 140); color: black; }")
                                         : QStringLiteral("QLineEdit { background: black; color: rgb(128, 128, 255); }"));
    }
}

// Visibility is asked relative to the form, so a field counts as visible even before the window is
// on screen. A field without a caption does not get the cursor, which then stays where it was.
void frmTarnoMini::fuocoSu(int n)
{
    QWidget *w = txtCampo(n);
    if (w && w->isVisibleTo(this))
        w->setFocus();
}

void frmTarnoMini::cmdStampa_Click()
{
    // The layout first: a label that cannot go asks nothing of the counter.
    const std::optional<int> letto = semplificate::layoutEtichettaBasic();
    if (!letto) {
        msgBox(QStringLiteral("Impossibile leggere %1: il cartellino non viene stampato, il layout da usare non è noto")
                   .arg(semplificate::percorsoTarnoBasic()),
               Buttons::Ok, Icon::Warning);
        return;
    }
    const int layout = *letto;
    // A drop or a lost counter is answered before the label takes the metres.
    if (m_pannello && !m_pannello->confermaMetriPerStampa())
        return;
    // The operator's answer about a counter that went back may have changed the metres, so the
    // screen is brought in line before the figure is taken.
    mostraMetri();
    // Field 99 has to be written before testi() is read on the next line, or the label would carry
    // the metres of the print before. It keeps this figure even when the print then fails.
    m_campi->imposta(99, m_pannello ? m_pannello->metri.txtvalore.trimmed() : txtValore->text().trimmed());
    const labels::LabelData dati = labels::datiEtichettaSemplificata(m_campi->testi());
    // The drawing holds dati by reference, so a print job must have finished with it by the time
    // it returns; it cannot be kept for later.
    const semplificate::DisegnoEtichetta disegna = [&dati, layout](labels::PrinterObject &p) {
        labels::mini::PrintEtichetta(layout, 10, 10, dati, p);
    };
    QString errore;
    // A lavoroStampa that is set replaces the printer altogether. Either way failure comes back as
    // false with the reason in errore; on the printer the job is named after the layout,
    // Etichetta1 for layout 1.
    const bool ok = lavoroStampa ? lavoroStampa(disegna, &errore)
                                 : semplificate::stampaSuStampanteCorrente(
                                       disegna, QStringLiteral("Etichetta%1").arg(layout), &errore);
    if (!ok)
        msgBox(errore, Buttons::Ok, Icon::Warning);
}

// The cursor goes back to field 0 whether or not the label was printed, since cmdStampa_Click
// reports no outcome.
void frmTarnoMini::CmdStampaCart_Click()
{
    cmdStampa_Click();
    fuocoSu(0);
}

void frmTarnoMini::cmdAzzCm_Click()
{
    if (m_pannello)
        m_pannello->azzera();
}

void frmTarnoMini::cmdStartTarno_Click()
{
    cmdAzzCm_Click();
    fuocoSu(1);
}

// The weight does not come back here: the panel writes it through scriviCampo into the field that
// tarnobasic.ini names for it.
void frmTarnoMini::Pesapezza_Click()
{
    if (m_pannello)
        m_pannello->pesa();
}

void frmTarnoMini::cmdPesa_Click()
{
    Pesapezza_Click();
    cmdPesa->setText(QStringLiteral("PESATO"));
}

void frmTarnoMini::cmdPresel_Click()
{
    if (m_pannello)
        m_pannello->preseleziona();
}

// Can be reached twice in one close, as QDialog's own close handling goes on to done().
// m_scaricata makes the second pass answer true at once, with no second write and no repeated
// question.
bool frmTarnoMini::Form_Unload()
{
    if (m_scaricata)
        return true;
    // The polling stops before the save, so the counter is not read on while the question is open.
    if (m_pannello)
        m_pannello->timer1()->stop();
    // With texts that were never loaded there is nothing to save, and the window closes without a
    // question.
    if (!m_testiNonLetti) {
        const semplificate::TestiNonSalvati mancate = m_campi->scriviTesti();
        // The close is the only save of the fields: refused, the operator
        // chooses between closing without them and staying with them typed
        // (the cursor in the text to correct, when one was the cause).
        if (!mancate.isEmpty()
            && msgBox(semplificate::messaggioNonSalvati(mancate)
                          + QStringLiteral(".\nChiudere comunque? I testi non salvati andranno persi."),
                      Buttons::YesNo, Icon::Warning)
                   != Answer::Yes) {
            if (m_pannello)
                m_pannello->avvia();
            // The list of fields can be empty although something was not saved; the cursor then
            // stays where it is.
            if (!mancate.campi.isEmpty())
                fuocoSu(mancate.campi.first());
            return false;
        }
    }
    // Set only once the close is accepted: after a refusal the next attempt writes all the texts
    // again.
    m_scaricata = true;
    return true;
}

void frmTarnoMini::closeEvent(QCloseEvent *e)
{
    if (!Form_Unload()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Accepting or rejecting the dialog ends here without a close event of its own, so the save is
// asked for here too. Returning before the base call leaves the window open.
void frmTarnoMini::done(int r)
{
    if (!Form_Unload())
        return;
    QDialog::done(r);
}

// The form is loaded before it is handed over, so messages about unreadable files come up before
// the window does. It is made without a parent, and the text argument is not used.
void registerFrmTarnoMini()
{
    FormRegistry::instance().registerForm(QStringLiteral("frmTarnoMini"), [](const QString &) -> QWidget * {
        auto *f = new frmTarnoMini;
        f->Form_Load();
        return f;
    });
}

} // namespace tz
