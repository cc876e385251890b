// The station form's controls beyond the frames of the numbered fields: the
// defect counts and the garment panel, the pieces in the box, the
// additional-data frame, the provisional points button and the diagram of
// the defect's position across the width. The values come from the defect
// entry, the fields and the piece start; this file only lays the controls
// out and wires them.
#include "frmtarno.h"

#include "station/campi/campifrmtarno.h"
#include "station/difetti/difettitarno.h"
#include "station/difetti/frmlung.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// Twips on screen: 15 to a pixel.
constexpr int kControlliTwipPixel = 15;

// A count the station writes and the operator can't change: read-only, skipped by Tab and clicks,
// and showing 0 until a first figure is set.
QLineEdit *controlliConteggio(const char *nome, QWidget *parent)
{
    auto *t = new QLineEdit(u"0"_s, parent);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width is taken once, from the font in force at creation: room for five digits plus a
    // margin for frame and padding. A longer number would be cut off on screen, though the text
    // keeps it whole.
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(u"88888"_s) + 16);
    return t;
}

// Builds the caption but leaves placing it to the caller. The name is copied into a QString here,
// so the pointer has to stay valid just for the call.
QLabel *controlliDidascalia(const char *nome, const QString &testo, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

Amount controlliTwip(qint64 v) { return Amount(v); }

} // namespace

// Builds the controls and leaves their signals to collegaControlli, which has to run afterwards.
// Frame2 to Frame6, cmdStCassa, frmpt and txtdif must exist already, and Frame3, Frame5 and Frame6
// must have the layout types cast to here, since those pointers are used directly. The piece
// commands, the side line and the layout of Frame2 are looked up instead, and skipped when not
// found.
void FrmTarno::costruisciControlli()
{
    // Frame6, under the open defects: the two counts.
    auto *g6 = qobject_cast<QVBoxLayout *>(Frame6->layout());
    auto *conte = new QGridLayout;
    conte->setVerticalSpacing(2);
    txtNUMDIFE = controlliConteggio("txtNUMDIFE", Frame6);
    txtNDif = controlliConteggio("txtNDif", Frame6);
    conte->addWidget(controlliDidascalia("lblNumDife", u"Difetti chiusi"_s, txtNUMDIFE, Frame6), 0, 0);
    conte->addWidget(txtNUMDIFE, 0, 1);
    conte->addWidget(controlliDidascalia("lblNDif", u"Difetti contati"_s, txtNDif, Frame6), 1, 0);
    conte->addWidget(txtNDif, 1, 1);
    // The empty third column takes the spare width, keeping captions and boxes together at the
    // left.
    conte->setColumnStretch(2, 1);
    // Index 2 counts the items already in the frame's layout, so adding or removing one above the
    // counts moves them.
    g6->insertLayout(2, conte);

    // Frame5, under the box print: the pieces in the current box.
    auto *g5 = qobject_cast<QVBoxLayout *>(Frame5->layout());
    auto *cassa = new QHBoxLayout;
    txtCONTACASSA = controlliConteggio("txtCONTACASSA", Frame5);
    cassa->addWidget(controlliDidascalia("lblContaCassa", u"Pezze nella cassa:"_s, txtCONTACASSA, Frame5));
    cassa->addWidget(txtCONTACASSA);
    cassa->addStretch(1);
    // Placed relative to the button, so it follows it if the frame is rearranged. If the button
    // were not directly in this layout, indexOf would give -1 and the row would land at the top.
    g5->insertLayout(g5->indexOf(cmdStCassa) + 1, cassa);

    // The provisional points computed again: a command of the piece, shown
    // with the points frame.
    PtProvvisori = new QPushButton(u"Punti"_s, Frame2);
    PtProvvisori->setObjectName(u"PtProvvisori"_s);
    PtProvvisori->setToolTip(u"Ricalcola i punti provvisori della pezza"_s);
    PtProvvisori->setFocusPolicy(Qt::NoFocus);
    PtProvvisori->setVisible(false);
    if (auto *comandi = Frame2->findChild<QGridLayout *>(u"comandiPezza"_s))
        comandi->addWidget(PtProvvisori, 2, 3);
    frmpt->installEventFilter(this);

    // Frame4, on the line of the side under inspection: the garment panel
    // (Qvd mode), beside the panel measures.
    pnlCapi = new QGroupBox(Frame4);
    pnlCapi->setObjectName(u"pnlCapi"_s);
    pnlCapi->setFlat(true);
    // The rule names the panel by its object name, so the labels inside keep their own look;
    // renaming the object drops the style.
    pnlCapi->setStyleSheet(u"#pnlCapi { border: none; margin: 0px; padding: 0px; }"_s);
    auto *gc = new QHBoxLayout(pnlCapi);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->setSpacing(4);
    lblCAPO = new QLabel(u"---"_s, pnlCapi);
    lblCAPO->setObjectName(u"lblCAPO"_s);
    lblncapi = new QLabel(u"---"_s, pnlCapi);
    lblncapi->setObjectName(u"lblncapi"_s);
    gc->addWidget(controlliDidascalia("lblMisuraCapo", u"Misura capo:"_s, lblCAPO, pnlCapi));
    gc->addWidget(lblCAPO);
    gc->addSpacing(8);
    gc->addWidget(controlliDidascalia("lblCapiPannello", u"Capi per pann.:"_s, lblncapi, pnlCapi));
    gc->addWidget(lblncapi);
    // Hidden explicitly, so showing Frame4 does not bring the panel up with it; it takes a
    // setVisible(true) of its own.
    pnlCapi->setVisible(false);
    if (auto *lati = Frame4->findChild<QHBoxLayout *>(u"latiContatore"_s))
        lati->addWidget(pnlCapi);

    // Frame3: the additional data over the lists.
    auto *g3 = qobject_cast<QGridLayout *>(Frame3->layout());

    // Frame2, between the counts and the commands: the width diagram.
    frmEncOrizz = new QGroupBox(u"Posizione Orizzontale del difetto"_s, Frame2);
    frmEncOrizz->setObjectName(u"frmEncOrizz"_s);
    auto *ge = new QGridLayout(frmEncOrizz);
    ge->setContentsMargins(4, 2, 4, 2);
    ge->setVerticalSpacing(2);
    encor = new QFrame(frmEncOrizz);
    encor->setObjectName(u"encor"_s);
    encor->setFixedHeight(20);
    encor->setMinimumWidth(150);
    encor->setFrameShape(QFrame::Box);
    encor->setStyleSheet(u"#encor { background-color: #c0c0ff; }"_s);
    // The form receives the diagram's mouse events through this filter; eventoDiagramma turns them
    // into a drag.
    encor->installEventFilter(this);
    // A child of the diagram, so its geometry counts from the diagram's left edge, the same origin
    // as the mouse positions read there. It starts with no width and so is not seen.
    puntatore = new QFrame(encor);
    puntatore->setObjectName(u"puntatore"_s);
    puntatore->setStyleSheet(u"background-color: #ffffc0;"_s);
    puntatore->setGeometry(0, 0, 0, encor->height());
    EncoderOrizzontale = new QSlider(Qt::Horizontal, frmEncOrizz);
    EncoderOrizzontale->setObjectName(u"EncoderOrizzontale"_s);
    encoderorizzontale2 = new QSlider(Qt::Horizontal, frmEncOrizz);
    encoderorizzontale2->setObjectName(u"encoderorizzontale2"_s);
    for (QSlider *s : {EncoderOrizzontale, encoderorizzontale2}) {
        // Set before collegaControlli connects the sliders, so this setup can't write into the
        // position boxes.
        s->setRange(0, 140);
        s->setFocusPolicy(Qt::NoFocus);
    }
    const char *nomiPos[] = {"Da", "A"};
    for (int n = 0; n < 2; ++n) {
        txtPosDifOrizz[n] = new QLineEdit(u"0"_s, frmEncOrizz);
        txtPosDifOrizz[n]->setObjectName(u"txtPosDifOrizz_%1"_s.arg(n));
        txtPosDifOrizz[n]->setFixedWidth(txtPosDifOrizz[n]->fontMetrics().horizontalAdvance(u"-888,88"_s) + 16);
        // The temporary string behind qPrintable lives until the end of this whole statement, long
        // enough for the caption to copy it. Each end takes three columns: caption, box and slider
        // at 0, 1, 2 for "Da" and 3, 4, 5 for "A".
        ge->addWidget(controlliDidascalia(qPrintable(u"lblPosDifOrizz_%1"_s.arg(n)), QString::fromLatin1(nomiPos[n]),
                                          txtPosDifOrizz[n], frmEncOrizz),
                      1, 3 * n);
        ge->addWidget(txtPosDifOrizz[n], 1, 3 * n + 1);
    }
    ge->addWidget(encor, 0, 0, 1, 6);
    ge->addWidget(EncoderOrizzontale, 1, 2);
    ge->addWidget(encoderorizzontale2, 1, 5);
    ge->setColumnStretch(2, 1);
    ge->setColumnStretch(5, 1);
    frmEncOrizz->setVisible(false);
    if (auto *g2 = qobject_cast<QGridLayout *>(Frame2->layout()))
        g2->addWidget(frmEncOrizz, 2, 0, 1, 8);

    frmStorto = new QGroupBox(u"Dati aggiuntivi"_s, Frame3);
    frmStorto->setObjectName(u"frmStorto"_s);
    // The frame lies over other controls, so it must paint its own background or they would show
    // through.
    frmStorto->setAutoFillBackground(true);
    auto *gs = new QVBoxLayout(frmStorto);
    gs->setContentsMargins(2, 0, 2, 2);
    gs->setSpacing(2);
    // The new roll: shown by the loom setting.
    frmtessi2 = new QGroupBox(frmStorto);
    frmtessi2->setObjectName(u"frmtessi2"_s);
    frmtessi2->setVisible(false);
    auto *gt = new QGridLayout(frmtessi2);
    gt->setContentsMargins(0, 0, 0, 0);
    const TarnoCampoVista rotolo[] = {
        {301, "Pezza cli.:", "PZ-00000000"}, {302, "Metri dic.", "9999,99"}, {303, "Tessitura:", "TESSITURA 00"},
        {304, "Telaio:", "T00000"},          {305, "Pz.Tess:", "PZT-000000"},
    };
    aggiungiCoppie(gt, frmtessi2, rotolo, int(std::size(rotolo)), 3, 0);
    gt->setColumnStretch(6, 1);
    gs->addWidget(frmtessi2);
    // Builds one group of five values numbered consecutively from primo: 201 gives 201 to 205, 206
    // gives 206 to 210. A further group needs a start that leaves these ranges free.
    const auto storto = [this](const char *nome, const QString &titolo, int primo) {
        auto *g = new QGroupBox(titolo, frmStorto);
        g->setObjectName(QString::fromLatin1(nome));
        auto *gl = new QGridLayout(g);
        gl->setContentsMargins(2, 0, 2, 2);
        gl->setHorizontalSpacing(3);
        const TarnoCampoVista valori[] = {
            {primo, "Cm ini", "-88,8"},   {primo + 1, "%", "-88,8"}, {primo + 2, "Cm.fin.", "-88,8"},
            {primo + 3, "%", "-88,8"}, {primo + 4, "media", "-88,8"},
        };
        aggiungiCoppie(gl, g, valori, 5, 5, 0);
        gl->setColumnStretch(10, 1);
        return g;
    };
    Frame7 = storto("Frame7", u"Zodizazaza"_s, 201);
    Frame8 = storto("Frame8", u"Stortostampa"_s, 206);
    gs->addWidget(Frame7);
    cmdFinedAgg = new QPushButton(u"Fine"_s, frmStorto);
    cmdFinedAgg->setObjectName(u"cmdFinedAgg"_s);
    auto *ultima = new QHBoxLayout;
    ultima->addWidget(Frame8, 1);
    ultima->addWidget(cmdFinedAgg, 0, Qt::AlignBottom);
    gs->addLayout(ultima);
    gs->addStretch(1);
    frmStorto->setVisible(false);
    // Over the defect lists, as the piece panel lies over the piece fields.
    g3->addWidget(frmStorto, 1, 0, 1, 3);
    // Shares grid cells with the lists, so stacking order decides what is seen; a control added to
    // Frame3 after this would lie above it.
    frmStorto->raise();

    // Ctrl in the defect entry draws the marker again.
    txtdif->installEventFilter(this);
}

// Needs the controls of costruisciControlli and an existing difetti, which is taken as receiver
// here. campiDati is read at the click instead.
void FrmTarno::collegaControlli()
{
    // "Fine" of the additional data is the fields' own closing.
    connect(cmdFinedAgg, &QPushButton::clicked, this, [this] {
        // The hook is looked up at each click, so one set after this wiring still counts; with
        // none set the button does nothing.
        if (campiDati->agganci().fineDatiAggiuntivi)
            campiDati->agganci().fineDatiAggiuntivi();
    });
    connect(PtProvvisori, &QPushButton::clicked, difetti, &DifettiTarno::PtProvvisori_Click);

    // Sliders: the value as a slider writes it, the focus back to the entry.
    connect(EncoderOrizzontale, &QSlider::valueChanged, this, [this](int v) {
        // The first slider moves both ends, collapsing the extent to a point and replacing an end
        // set earlier; the second then moves "A" alone. So the start is set first, then the end. A
        // value set from code fires this too, and takes the focus.
        txtPosDifOrizz[0]->setText(testoCursore(v));
        txtPosDifOrizz[1]->setText(testoCursore(v));
        txtdif->setFocus();
    });
    connect(encoderorizzontale2, &QSlider::valueChanged, this, [this](int v) {
        txtPosDifOrizz[1]->setText(testoCursore(v));
        txtdif->setFocus();
    });
    for (QLineEdit *t : txtPosDifOrizz)
        connect(t, &QLineEdit::textChanged, this, [this] {
            // Runs for texts typed and texts set by code alike. The comparison is on the exact
            // text: "0" in both boxes clears the marker, while "0,00" leaves it.
            if (txtPosDifOrizz[0]->text() == u"0" && txtPosDifOrizz[1]->text() == u"0")
                impostaPuntatore(0, 0);
        });
}

// Takes twips from the diagram's left edge. Pixels are truncated: a left of 1000 is drawn at 66,
// and a width below 15 is not visible. A negative width is drawn as none.
void FrmTarno::impostaPuntatore(qint64 sinistra, qint64 larghezza)
{
    // The twips are kept as given, before the division, because the drag measures from them and
    // not from the drawn pixels.
    m_puntatoreTwip[0] = sinistra;
    m_puntatoreTwip[1] = larghezza;
    puntatore->setGeometry(int(sinistra / kControlliTwipPixel), 0, int(std::max<qint64>(larghezza, 0) / kControlliTwipPixel),
                           encor->height());
}

// The way back from the boxes to the marker: it ignores the stored marker and overwrites it. The
// position depends on the diagram's present width, so after a resize the marker stays where it was
// until this runs again.
void FrmTarno::ridisegnaPuntatore()
{
    const Amount w = larghezzaScala(larghezzaRiferimento(campi, false));
    const Amount d(qint64(encor->width()) * kControlliTwipPixel);
    const Puntatore p = puntatoreDaPosizioni(txtPosDifOrizz[0]->text(), txtPosDifOrizz[1]->text(), w, d);
    // Rounded to the nearest twip, ties to the even one: 22,5 becomes 22 and 23,5 becomes 24.
    impostaPuntatore(p.sinistra.round(0, Rounding::HalfEven).wholePart(),
                     p.larghezza.round(0, Rounding::HalfEven).wholePart());
}

// One drag from press to release: the press fixes the left edge, moves stretch the width, the
// release settles both and writes the boxes. Returns true for these three event types and false
// for others, which are left untouched.
bool FrmTarno::eventoDiagramma(QEvent *e)
{
    const auto tipo = e->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
        return false;
    // The cast is valid because the types were checked above. The position is cut to a whole pixel
    // first, so x is a multiple of 15: 40,7 pixels give 600 twips.
    const qint64 x = qint64(static_cast<QMouseEvent *>(e)->position().x()) * kControlliTwipPixel;
    if (tipo == QEvent::MouseButtonPress) {
        // A width of 10 twips is less than a pixel, so a plain press shows no bar yet, but the
        // stored width is not zero.
        impostaPuntatore(x, 10);
        m_trascina = true;
    } else if (tipo == QEvent::MouseMove) {
        // The marker grows to the right of the press only. Pressed at 600, a move to 900 gives
        // width 300; a move back to 450 is ignored and the 300 stays.
        if (m_trascina && x - m_puntatoreTwip[0] >= 0)
            impostaPuntatore(m_puntatoreTwip[0], x - m_puntatoreTwip[0]);
    } else {
        const Amount d(qint64(encor->width()) * kControlliTwipPixel);
        const Puntatore p = rilascioTrascinamento(controlliTwip(m_puntatoreTwip[0]), controlliTwip(m_puntatoreTwip[1]),
                                                  controlliTwip(x), d);
        impostaPuntatore(p.sinistra.wholePart(), p.larghezza.wholePart());
        // Must use the same reference width as ridisegnaPuntatore, or a redraw would put the
        // marker elsewhere than where it was dropped. The extent comes from p itself, not from the
        // whole twips just stored.
        const EstensioneOrizzontale est =
            estensioneDaPuntatore(p, larghezzaScala(larghezzaRiferimento(campi, false)), d);
        // Each setText runs the check on the two boxes, so if both come out as "0" the marker
        // placed above is cleared again.
        txtPosDifOrizz[1]->setText(est.a);
        txtPosDifOrizz[0]->setText(est.da);
        m_trascina = false;
    }
    return true;
}

} // namespace tz
