/*
 * Drives a camera through queued requests and turns the frames that answer into a still on screen,
 * a bitmap file, a web snapshot or a stored defect picture. The buttons, Enter in the text box and
 * the one-second timer go through richiedi, which queues a purpose and asks the source for a
 * frame; suFotogramma or suErrore then takes the oldest purpose and serves it. Form_Load has to
 * succeed before the window is shown, since it creates the source the other methods work on.
 * Closing stops the source, drops what is still queued and announces the result once, through
 * m_chiusa.
 */
#include "frmcapture.h"

#include "core/domande.h"
#include "core/formregistry.h"
#include "core/porte.h"
#include "core/globals.h"
#include "platform/programfolder.h"
#include "platform/ui/prompt.h"
#include "station/immaginidifetto.h"
#include "station/sorgentefotogrammi.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tz {

namespace {

// The box frame makes contentsRect smaller than the label, which is why drawing and colour lookup
// both measure from contentsRect. The black background shows as bands where the picture's
// proportions differ from the frame's.
QLabel *catturaQuadro(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setMinimumSize(320, 240);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(u"background: black"_s);
    return l;
}

// Twips on screen: 15 to a pixel.
constexpr int kCatturaTwipPixel = 15;

// Scales to fit inside the frame with the proportions kept: a 1280 by 720 image in a 640 by 480
// area becomes 640 by 360, with 60 pixels of black above and below. The label then holds the
// scaled copy, a fact aggiornaColore depends on.
void catturaMostra(QLabel *quadro, const QImage &img)
{
    quadro->setPixmap(QPixmap::fromImage(
        img.scaled(quadro->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

// Builds the controls without touching the camera: m_sorgente stays null until Form_Load, so the
// handlers that use it test it first.
FrmCapture::FrmCapture(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmCapture"_s);
    setWindowTitle(caption());

    auto *menu = new QMenuBar(this);
    QMenu *setup = menu->addMenu(u"&Setup"_s);
    mnuCamera = setup->addMenu(u"&Telecamera"_s);
    mnuFormato = setup->addMenu(u"&Formato"_s);
    setup->addSeparator();
    setup->addAction(u"&Hardware Capabilities"_s, this, [this] {
        if (!m_sorgente)
            return;
        const QStringList camere = m_sorgente->camere();
        const int c = m_sorgente->camera();
        // The source's camera index may be negative or past the list; the name is then left empty
        // instead of reading out of bounds.
        QStringList righe{u"Telecamera: "_s + (c >= 0 && c < camere.size() ? camere.at(c) : QString())};
        for (const QString &f : m_sorgente->formati())
            righe << u"Formato: "_s + f;
        msgBox(righe.join(u'\n'), Buttons::Ok, Icon::Information, u"Driver Hardware Capabilities"_s);
    });
    setup->addSeparator();
    mnuEsci = setup->addAction(u"&Esci"_s, this, &QWidget::close);
    mnuEsci->setShortcut(QKeySequence(u"Ctrl+Q"_s));
    QAction *info = menu->addMenu(u"&?"_s)->addAction(u"Infomazioni su VidCap"_s, this, [this] {
        QWidget *w = FormRegistry::instance().create(u"frmAbout"_s);
        // The registry may give a dialog, a plain widget or null, and null opens nothing. The
        // window has no owner here, so it deletes itself on closing.
        if (auto *d = qobject_cast<QDialog *>(w)) {
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->open();
        } else if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
        }
    });
    info->setObjectName(u"mnuInfo"_s);
    impostaPorta(info, u"frmAbout"_s);

    auto *radice = new QVBoxLayout(this);
    radice->setMenuBar(menu);
    auto *riga = new QHBoxLayout;
    Scatta = new QPushButton(u"Scatta"_s, this);
    btnCattura = new QPushButton(u"&Acquisisci"_s, this);
    ToWeb = new QPushButton(u"To Web"_s, this);
    btnEsci = new QPushButton(u"&Esci"_s, this);
    AutoSnap = new QCheckBox(u"Auto"_s, this);
    AutoSC = new QCheckBox(u"Autoscatto"_s, this);
    for (int i = 0; i < 2; ++i) {
        Posiz[i] = new QLineEdit(this);
        Posiz[i]->setFixedWidth(50);
        Posiz[i]->setReadOnly(true);
    }
    RetP = new QLineEdit(this);
    RetP->setFixedWidth(30);
    RetP->setReadOnly(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Scatta, btnCattura, ToWeb, btnEsci, AutoSnap, AutoSC,
                                                       Posiz[0], Posiz[1], RetP})
        riga->addWidget(w);
    riga->addStretch();
    txtcampo = new QLineEdit(this);
    radice->addWidget(txtcampo);
    radice->addLayout(riga);
    auto *quadri = new QHBoxLayout;
    Picture1 = catturaQuadro(this);
    Picture2 = catturaQuadro(this);
    // Without tracking, Qt sends mouse moves only while a button is held, and the position
    // read-out would stand still.
    Picture2->setMouseTracking(true);
    Picture2->installEventFilter(this);
    quadri->addWidget(Picture1);
    quadri->addWidget(Picture2);
    radice->addLayout(quadri, 1);
    // Buttons never take the focus from the box: Enter belongs to it.
    for (QPushButton *b : {Scatta, btnCattura, ToWeb, btnEsci}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(txtcampo, Scatta);

    Timer1 = new QTimer(this);
    // Set but not started: ticks begin in Form_Load, once the camera has answered.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmCapture::timer1Timer);
    connect(Scatta, &QPushButton::clicked, this, [this] { richiedi(Scopo::Fermo); });
    connect(btnCattura, &QPushButton::clicked, this, [this] { richiedi(Scopo::Acquisisci); });
    connect(ToWeb, &QPushButton::clicked, this, [this] { richiedi(Scopo::Web); });
    connect(btnEsci, &QPushButton::clicked, this, &QWidget::close);
    txtcampo->installEventFilter(this);
    for (QLineEdit *p : Posiz)
        connect(p, &QLineEdit::textChanged, this, &FrmCapture::aggiornaColore);
}

// Covers a window destroyed without having been closed. After a normal close, ferma is called here
// a second time.
FrmCapture::~FrmCapture()
{
    if (m_sorgente)
        m_sorgente->ferma();
}

// The signals are connected before avvia so that a frame or an error emitted during the start is
// not lost. When the start fails, the source is dropped, which makes richiedi do nothing, and
// m_chiusa is set so that a later close does not emit chiusa again; the entry stays "-".
bool FrmCapture::Form_Load()
{
    m_sorgente = creaSorgenteFotogrammi();
    connect(m_sorgente.get(), &SorgenteFotogrammi::vista, this,
            [this](const QImage &img) { catturaMostra(Picture1, img); });
    connect(m_sorgente.get(), &SorgenteFotogrammi::fotogramma, this, &FrmCapture::suFotogramma);
    connect(m_sorgente.get(), &SorgenteFotogrammi::errore, this, &FrmCapture::suErrore);
    if (!m_sorgente->avvia()) {
        m_sorgente.reset();
        msgBox(messaggioNessunaCamera(), Buttons::Ok, Icon::Critical, u"VidCap"_s);
        m_chiusa = true;
        emit chiusa(m_voce);
        return false;
    }
    aggiornaMenuCamera();
    Timer1->start();
    txtcampo->setFocus();
    return true;
}

// The timer stops first so that no new request is made, and the emptied queue makes suFotogramma
// ignore a late frame. m_voce must already hold its final value when this runs. The base call
// rejects the dialog, which ends exec() in apriCatturaImmagine.
void FrmCapture::closeEvent(QCloseEvent *e)
{
    Timer1->stop();
    if (m_sorgente)
        m_sorgente->ferma();
    m_attese.clear();
    if (!m_chiusa) {
        m_chiusa = true;
        emit chiusa(m_voce);
    }
    QDialog::closeEvent(e);
}

bool FrmCapture::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtcampo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            richiedi(Scopo::Difetto);
            return true;
        }
        // Other keys are only typed into the box: Escape does not close the
        // window, which leaves by its answers, "&Esci" or its frame.
        if (k == Qt::Key_Escape)
            return true;
    } else if (o == Picture2 && e->type() == QEvent::MouseMove) {
        // The pointer's place in twips, as the read-out has always shown it.
        const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
        // Pixel 100 reads "1500". A changed x fires aggiornaColore while the old y is still in its
        // box; setting y right after brings the colour to the right point.
        Posiz[0]->setText(QString::number(p.x() * kCatturaTwipPixel));
        Posiz[1]->setText(QString::number(p.y() * kCatturaTwipPixel));
    }
    return QDialog::eventFilter(o, e);
}

void FrmCapture::richiedi(Scopo s)
{
    if (!m_sorgente || m_chiusa)
        return;
    // Queued before the request goes out, so a source that answers inside scatta already finds the
    // purpose.
    m_attese.enqueue(s);
    m_sorgente->scatta(); // answered by suFotogramma or suErrore
}

// Frames carry no mark of who asked, so the match rests on order: one answer per scatta, oldest
// first. With Web and Fermo queued, the first frame goes to the snapshot and the second to the
// still. The purpose leaves the queue before it is served because the dialogs below run their own
// event loop, where the next frame can arrive.
void FrmCapture::suFotogramma(const QImage &img)
{
    if (m_attese.isEmpty())
        return;
    switch (m_attese.dequeue()) {
    case Scopo::Fermo:
        mostraFermo(img);
        break;
    case Scopo::Difetto:
        mostraFermo(img);
        chiediSalvataggio(img);
        break;
    case Scopo::Acquisisci: {
        // The plain save dialog: it has no title of its own.
        const QString file = PromptService::current().saveFile(u"Salva con nome"_s, programFolder(),
                                                               u"File Bitmap (*.bmp)"_s);
        // An empty name means the dialog was cancelled. The frame was taken before the dialog
        // opened, so the time spent choosing a name does not change what is written.
        if (file.isEmpty())
            break;
        if (!scriviBitmap(img, file))
            msgBox(u"Impossibile scrivere il file %1."_s.arg(file), Buttons::Ok, Icon::Critical, u"VidCap"_s);
        break;
    }
    case Scopo::Web:
        // Whatever publishes the snapshot reads the file; a failure here
        // only means the next second tries again.
        scriviBitmap(img, programFile(u"snapshot.bmp"_s));
        break;
    }
}

// A failed request uses up its purpose as a frame would; left in the queue, it would be given the
// next request's frame.
void FrmCapture::suErrore(const QString &testo)
{
    if (m_attese.isEmpty())
        return;
    const Scopo s = m_attese.dequeue();
    // The operator is told only about the pictures asked for by hand; the
    // automatic ones try again in a second.
    if (s == Scopo::Difetto || s == Scopo::Acquisisci)
        msgBox(u"Impossibile acquisire l'immagine (%1)."_s.arg(testo), Buttons::Ok, Icon::Warning, u"VidCap"_s);
}

void FrmCapture::mostraFermo(const QImage &img)
{
    // Keeps the picture at full size; the label gets a scaled copy.
    m_fermo = img;
    catturaMostra(Picture2, img);
}

void FrmCapture::chiediSalvataggio(const QImage &img)
{
    // `img` is the picture the operator sees while answering: an automatic
    // still taken meanwhile does not replace what is saved.
    const int16_t r = Domanda3(u"Salvare l'immagine?"_s, u"Si"_s, u"No, esci"_s, u"Scatta ancora"_s);
    // Answers count from 0 in the order of the captions: 0 saves, 1 closes with the entry still
    // "-", and anything else leaves the window open.
    if (r == 1) {
        close();
        return;
    }
    if (r != 0)
        return; // "Scatta ancora", or no answer: the next Enter tries again
    const ImmagineSalvata s = salvaImmagineStazione(mainConnection(), img);
    if (!s.ok) {
        // Nothing was stored: the window stays open to try again or leave.
        msgBox(s.errore, Buttons::Ok, Icon::Critical, u"Errore"_s);
        return;
    }
    // Set before close(), because closeEvent emits this value.
    m_voce = s.nome;
    close();
}

void FrmCapture::aggiornaMenuCamera()
{
    mnuCamera->clear();
    mnuFormato->clear();
    if (!m_sorgente)
        return;
    auto *camere = new QActionGroup(mnuCamera);
    const QStringList nomi = m_sorgente->camere();
    for (int i = 0; i < nomi.size(); ++i) {
        QAction *a = mnuCamera->addAction(nomi.at(i));
        a->setCheckable(true);
        a->setChecked(i == m_sorgente->camera());
        camere->addAction(a);
        // The click has already moved the check mark, even if the source refuses the camera.
        // Rebuilding puts the mark back on the camera the source reports and reloads the formats,
        // which can differ between cameras.
        connect(a, &QAction::triggered, this, [this, i] {
            if (!m_sorgente->scegliCamera(i))
                msgBox(messaggioNessunaCamera(), Buttons::Ok, Icon::Critical, u"VidCap"_s);
            m_attese.clear(); // frames asked of the other camera will not come
            aggiornaMenuCamera();
        });
    }
    auto *formati = new QActionGroup(mnuFormato);
    const QStringList testi = m_sorgente->formati();
    for (int i = 0; i < testi.size(); ++i) {
        QAction *a = mnuFormato->addAction(testi.at(i));
        a->setCheckable(true);
        a->setChecked(i == m_sorgente->formato());
        formati->addAction(a);
        // No rebuild here: the exclusive group moves the check mark by itself.
        connect(a, &QAction::triggered, this, [this, i] { m_sorgente->scegliFormato(i); });
    }
    mnuFormato->setEnabled(!testi.isEmpty());
}

// Shows the colour under the pointer as the background of RetP. Until both coordinates are filled
// and a still has been taken, it does nothing.
void FrmCapture::aggiornaColore()
{
    bool okx = false, oky = false;
    // Whole pixels, rounded down: a point left of or above the picture stays outside.
    const int x = int(std::floor(Posiz[0]->text().toInt(&okx) / double(kCatturaTwipPixel)));
    const int y = int(std::floor(Posiz[1]->text().toInt(&oky) / double(kCatturaTwipPixel)));
    const QPixmap pm = Picture2->pixmap();
    if (!okx || !oky || pm.isNull())
        return;
    // The picture is centred in its frame.
    const QRect r = Picture2->contentsRect();
    // From label to picture coordinates: take off the frame, then half the free space. With a 640
    // by 480 area starting at (1, 1) and a 640 by 360 picture, the point (101, 161) becomes (100,
    // 100), while y 30 becomes -31, in the black band, and the last colour stays.
    const QPoint p(x - r.x() - (r.width() - pm.width()) / 2, y - r.y() - (r.height() - pm.height()) / 2);
    const QImage img = pm.toImage();
    if (!img.rect().contains(p))
        return;
    RetP->setStyleSheet(u"background-color: %1"_s.arg(img.pixelColor(p).name()));
}

// The two purposes are queued separately, so with both boxes ticked a tick asks for two frames,
// and the snapshot and the still need not be the same image.
void FrmCapture::timer1Timer()
{
    if (AutoSnap->isChecked())
        richiedi(Scopo::Web);
    if (AutoSC->isChecked())
        richiedi(Scopo::Fermo);
}

// The result of exec() is not used: the answer is the entry, which stays "-" unless a picture was
// stored.
QString apriCatturaImmagine(QWidget *parent)
{
    FrmCapture f(parent);
    if (!f.Form_Load())
        return f.voceLista();
    f.exec();
    return f.voceLista();
}

// The camera is started inside the factory, so null tells the caller that none answered, after the
// message has been shown. The window returned has no parent and passes to the caller.
void registerFrmCapture()
{
    FormRegistry::instance().registerForm(u"frmCapture"_s, [](const QString &) -> QWidget * {
        auto *f = new FrmCapture;
        if (!f->Form_Load()) {
            delete f;
            return nullptr;
        }
        return f;
    });
}

} // namespace tz
