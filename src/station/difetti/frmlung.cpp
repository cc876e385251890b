#include "frmlung.h"

#include "core/convert.h"
#include "core/formregistry.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "station/campitarno.h"
#include "station/frmcapture.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

// A width or a position as a number: the one reader of typed numbers (a
// "." stands for the comma); empty or no number is 0.
Amount lungNumero(const QString &t)
{
    return regional::readTypedAmount(t).value_or(Amount());
}

QString lungTesto(Amount v)
{
    return regional::numberText(v);
}

// A quotient rounded once to hundredths, halves to even: dividing to the
// amount's four decimals first and rounding that again would move a value
// such as 3 x 53,5 / 12 = 13,375 (13,3749 with four decimals) to 13,37.
Amount lungCentesimi(Amount a, Amount b)
{
    return quozienteArrotondato(a, b, 2).value_or(Amount());
}

// Twips on screen: 15 to a pixel.
constexpr int kLungTwipPixel = 15;

} // namespace

QString larghezzaRiferimento(const CampiTarno &campi, bool gemelle)
{
    QList<int> campiLarghezza = {55, 2};
    if (gemelle)
        campiLarghezza.prepend(116);
    for (int i : campiLarghezza)
        if (lungNumero(campi.testo(i)) > Amount())
            return campi.testo(i);
    return u"140"_s;
}

Amount larghezzaScala(const QString &testo)
{
    const Amount h = lungNumero(testo);
    return h > Amount() ? h : Amount(140);
}

EstensioneOrizzontale estensioneZone(const std::array<bool, 12> &zone, Amount h)
{
    int primo = -1, ultimo = -1;
    for (int i = 0; i < 12; ++i)
        if (zone[i]) {
            if (primo < 0)
                primo = i;
            ultimo = i;
        }
    if (primo < 0)
        return {};
    return {lungTesto(h - lungCentesimi(h * Amount(ultimo + 1), Amount(12))),
            lungTesto(h - lungCentesimi(Amount(primo) * h, Amount(12)))};
}

Puntatore puntatoreDaPosizioni(const QString &da, const QString &a, Amount s, Amount diagramma)
{
    const Amount f = lungNumero(da), t = lungNumero(a);
    return {lungCentesimi((s - t) * diagramma, s), lungCentesimi((t - f) * diagramma, s)};
}

Puntatore rilascioTrascinamento(Amount sinistra, Amount larghezzaPrima, Amount x, Amount diagramma)
{
    Puntatore p{sinistra, larghezzaPrima};
    if (x - sinistra >= Amount())
        p.larghezza = x - sinistra;
    if (p.sinistra + p.larghezza > diagramma)
        p.larghezza = diagramma - p.sinistra;
    if (p.larghezza < Amount(50))
        p.larghezza = Amount(50);
    // A marker widened to its least width near the right end would reach
    // past it, to a position across below 0, outside the fabric: it ends at
    // the edge instead.
    if (p.sinistra + p.larghezza > diagramma)
        p.sinistra = std::max(Amount(), diagramma - p.larghezza);
    return p;
}

EstensioneOrizzontale estensioneDaPuntatore(const Puntatore &p, Amount s, Amount diagramma)
{
    return {lungTesto(s - lungCentesimi(s * (p.sinistra + p.larghezza), diagramma)),
            lungTesto(s - lungCentesimi(s * p.sinistra, diagramma))};
}

QString testoCursore(int valore)
{
    return valore >= 0 ? u" "_s + QString::number(valore) : QString::number(valore);
}

// --- the dialog ------------------------------------------------------------------

FrmLung::FrmLung(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmLung"_s);
    setWindowTitle(caption());
    setModal(true);
    auto *lay = new QVBoxLayout(this);
    auto *frm = new QGroupBox(u"Posizione Orizzontale del difetto"_s, this);
    frm->setObjectName(u"frmEncOrizz"_s);
    // Each key over its twelfth of the picture, 840 twips apart from the
    // picture's left edge: the guides fall between F4 and F5, F8 and F9.
    auto *testate = new QHBoxLayout;
    testate->setSpacing(0);
    for (int i = 0; i < 12; ++i) {
        zoneLabel[i] = new QLabel(u"F%1"_s.arg(i + 1), frm);
        zoneLabel[i]->setObjectName(u"Label%1"_s.arg(i + 2));
        zoneLabel[i]->setAlignment(Qt::AlignCenter);
        zoneLabel[i]->setAutoFillBackground(true);
        const QColor c = i < 4 ? QColor(255, 0, 0) : i < 8 ? QColor(128, 128, 255) : QColor(255, 255, 0);
        QPalette p = zoneLabel[i]->palette();
        p.setColor(QPalette::Window, c);
        zoneLabel[i]->setPalette(p);
        zoneLabel[i]->setFixedWidth(840 / kLungTwipPixel);
        testate->addWidget(zoneLabel[i]);
    }
    testate->addStretch(1);
    auto *fl = new QVBoxLayout(frm);
    fl->addLayout(testate);
    encor = new QFrame(frm);
    encor->setObjectName(u"encor"_s);
    encor->setFixedSize(LarghezzaDiagramma / kLungTwipPixel, 615 / kLungTwipPixel);
    encor->setAutoFillBackground(true);
    encor->setStyleSheet(u"background-color: #c0c0ff;"_s);
    encor->installEventFilter(this);
    puntatoreForma = new QFrame(encor);
    puntatoreForma->setObjectName(u"puntatore"_s);
    puntatoreForma->setStyleSheet(u"background-color: #ffffc0;"_s);
    puntatoreForma->setGeometry(0, 0, 0, encor->height());
    // The guides between the red, blue and yellow thirds of the width.
    const std::pair<const char *, int> guide[] = {{"Line2", 3360}, {"Line3", 6735}};
    for (const auto &[nome, x] : guide) {
        auto *linea = new QFrame(encor);
        linea->setObjectName(QString::fromLatin1(nome));
        linea->setStyleSheet(u"background-color: #000080;"_s);
        linea->setGeometry(x / kLungTwipPixel, 0, 1, encor->height());
        linea->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    fl->addWidget(encor, 0, Qt::AlignLeft);
    auto *caselle = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txtPosDifOrizz[i] = new QLineEdit(u"0"_s, frm);
        txtPosDifOrizz[i]->setObjectName(u"txtPosDifOrizz%1"_s.arg(i));
        txtPosDifOrizz[i]->installEventFilter(this);
        caselle->addWidget(txtPosDifOrizz[i]);
    }
    // Both boxes reading "0", by the keys or by typing, hide the marker.
    for (QLineEdit *t : txtPosDifOrizz)
        connect(t, &QLineEdit::textChanged, this, [this] {
            if (txtPosDifOrizz[0]->text() == u"0" && txtPosDifOrizz[1]->text() == u"0") {
                m_puntatore = {};
                puntatoreForma->setGeometry(0, 0, 0, encor->height());
            }
        });
    // The width the zones scale by is set by the opener and read here: the
    // operator does not see it.
    lbllung = new QLabel(u"140"_s, frm);
    lbllung->setObjectName(u"lbllung"_s);
    auto *didascaliaLung = new QLabel(u"Altezza:"_s, frm);
    caselle->addWidget(didascaliaLung);
    caselle->addWidget(lbllung);
    didascaliaLung->setVisible(false);
    lbllung->setVisible(false);
    fl->addLayout(caselle);
    lay->addWidget(frm);
}

void FrmLung::imposta(const QString &larghezza, bool gemelle)
{
    lbllung->setText(larghezza);
    if (gemelle)
        for (int i : {4, 5, 6, 7}) {
            QPalette p = zoneLabel[i]->palette();
            p.setColor(QPalette::Window, i < 6 ? QColor(255, 0, 0) : QColor(255, 255, 0));
            zoneLabel[i]->setPalette(p);
        }
}

Amount FrmLung::scala() const
{
    return larghezzaScala(lbllung->text());
}

void FrmLung::attiva()
{
    m_risultato = {};
    calcolaZone();
    txtPosDifOrizz[1]->setFocus();
}

void FrmLung::calcolaZone()
{
    // With the width as read: no fallback for the zones.
    m_risultato = estensioneZone(m_zone, lungNumero(lbllung->text()));
    txtPosDifOrizz[0]->setText(m_risultato.da);
    txtPosDifOrizz[1]->setText(m_risultato.a);
}

void FrmLung::mostraPuntatore()
{
    m_puntatore = puntatoreDaPosizioni(txtPosDifOrizz[0]->text(), txtPosDifOrizz[1]->text(), scala(),
                                       Amount(LarghezzaDiagramma));
    disegnaPuntatore();
}

bool FrmLung::tasto(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        const int i = qtKey - Qt::Key_F1;
        m_zone[i] = !m_zone[i];
        calcolaZone();
        mostraPuntatore();
        return true;
    }
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        restituisci(u"-"_s);
        return true;
    }
    if (qtKey == Qt::Key_Space) {
        hide();
        QString voce = u"-"_s;
        if (apriCattura)
            voce = apriCattura();
        restituisci(voce.isEmpty() ? u"-"_s : voce);
        return true;
    }
    return false;
}

void FrmLung::restituisci(const QString &immagine)
{
    if (m_risultato.da.isEmpty())
        m_risultato.da = u"0"_s;
    m_immagine = immagine;
    m_chiusa = true;
    accept();
}

void FrmLung::disegnaPuntatore()
{
    puntatoreForma->setGeometry(int(m_puntatore.sinistra.toInteger() / kLungTwipPixel), 0,
                                int(m_puntatore.larghezza.toInteger() / kLungTwipPixel), encor->height());
}

// The marker follows the mouse from the press on, not only at the release.
void FrmLung::premi(Amount x)
{
    m_puntatore = {x, Amount(10)};
    m_trascina = true;
    disegnaPuntatore();
}

void FrmLung::muovi(Amount x)
{
    if (m_trascina && x - m_puntatore.sinistra >= Amount()) {
        m_puntatore.larghezza = x - m_puntatore.sinistra;
        disegnaPuntatore();
    }
}

void FrmLung::rilascia(Amount x)
{
    if (!m_trascina)
        return;
    m_trascina = false;
    m_puntatore = rilascioTrascinamento(m_puntatore.sinistra, m_puntatore.larghezza, x, Amount(LarghezzaDiagramma));
    // The extent marked by the mouse is the one handed back, until a zone key changes it.
    m_risultato = estensioneDaPuntatore(m_puntatore, scala(), Amount(LarghezzaDiagramma));
    txtPosDifOrizz[0]->setText(m_risultato.da);
    txtPosDifOrizz[1]->setText(m_risultato.a);
    disegnaPuntatore();
}

bool FrmLung::eventFilter(QObject *o, QEvent *e)
{
    if (o == encor) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove
            || e->type() == QEvent::MouseButtonRelease) {
            const Amount x(static_cast<long long>(static_cast<QMouseEvent *>(e)->position().x() * kLungTwipPixel));
            if (e->type() == QEvent::MouseButtonPress)
                premi(x);
            else if (e->type() == QEvent::MouseMove)
                muovi(x);
            else
                rilascia(x);
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (tasto(k))
            return true;
        // Escape is no way out: the dialog closes by Enter or the space bar,
        // each handing back the position, and the defect entry waits for it.
        if (k == Qt::Key_Escape)
            return true;
    } else if (e->type() == QEvent::FocusOut && isVisible() && !m_chiusa) {
        // The focus never leaves the position boxes while the dialog is up.
        QMetaObject::invokeMethod(txtPosDifOrizz[1], qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

PosizioneOrizzontale chiediPosizioneOrizzontale(const QString &larghezza, bool gemelle, QWidget *parent)
{
    FrmLung f(parent);
    f.imposta(larghezza, gemelle);
    f.apriCattura = [&f]() -> QString {
        QPointer<QWidget> w = FormRegistry::instance().create(u"frmCapture"_s);
        auto *c = qobject_cast<FrmCapture *>(w.data());
        if (!c)
            return u"-"_s;
        c->setParent(&f, Qt::Dialog);
        c->exec();
        const QString voce = c ? c->voceLista() : u"-"_s;
        delete c;
        return voce;
    };
    f.attiva();
    f.exec();
    PosizioneOrizzontale p;
    p.da = f.risultato().da;
    p.a = f.risultato().a;
    p.immagine = f.chiusa() ? f.immagine() : u"-"_s;
    return p;
}

} // namespace tz
