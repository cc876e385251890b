/*
 * Lays out two device lists, a further combo box and six captioned fields, and recolours the
 * fields as the focus moves. The constructor makes the dialog the event filter of each field;
 * eventFilter then hands coloraCampi the field that gained the focus, or null when one lost it.
 * coloraCampi keeps no state of its own and repaints all six fields at each call.
 */
#include "frmsetuplocal.h"
#include "platform/ui/colorecampi.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

namespace {
const QColor kSetupLocalFuoco(253, 245, 174);

// Both lists share the three device entries and differ in the first one, nessuno. testo is a hint
// placed in the edit line and not an entry, so the current index is -1 until an entry is picked.
QComboBox *setupLocalLista(QWidget *parent, const QString &nome, const QString &testo, const QString &nessuno)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setEditable(true);
    c->addItems({nessuno, QStringLiteral("01 - Elap CM78 Ver. 017"), QStringLiteral("02 - Elap CM78 Ver. 039"),
                 QStringLiteral("03 - T.T. Mod.234")});
    // Filling an empty combo box selects its first entry, so the index is cleared here. This has
    // to come before the hint is set: clearing the index afterwards would empty the edit line too.
    c->setCurrentIndex(-1);
    c->setEditText(testo);
    // The hint shows whole: it is longer than the devices' names.
    c->setMinimumContentsLength(int(testo.size()));
    return c;
}
} // namespace

frmSetupLocal::frmSetupLocal(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetupLocal"));
    setWindowTitle(QStringLiteral("TarnoZT  Setup Locale      Configurazione di questa stazione di lavoro"));
    setModal(true);
    auto *vl = new QVBoxLayout(this);

    auto *frame2 = new QGroupBox(QStringLiteral("Bilancia"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    m_bilancia = setupLocalLista(frame2, QStringLiteral("cmbBilancia"), QStringLiteral("indicare la bilancia in uso"),
                                 QStringLiteral("00 - Nessuna Bilancia"));
    (new QVBoxLayout(frame2))->addWidget(m_bilancia);
    auto *frame1 = new QGroupBox(QStringLiteral("Contametri"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_contametri = setupLocalLista(frame1, QStringLiteral("cmbContametri"),
                                   QStringLiteral("indicare il contametri in uso"),
                                   QStringLiteral("00 - Nessun Contametri"));
    (new QVBoxLayout(frame1))->addWidget(m_contametri);
    vl->addWidget(frame2);
    vl->addWidget(frame1);

    auto *combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("Combo1"));
    combo1->setEditable(true);
    combo1->setEditText(QStringLiteral("Combo1"));
    vl->addWidget(combo1);

    auto *griglia = new QGridLayout;
    // Captions and starting texts repeat, object names do not: index 4 gives "Campo1" and "Text1"
    // but lblCampo_4 and txtCampo_4. Tell the fields apart by index or object name, not by
    // caption.
    static const char *const testi[NumeroCampi] = {"0", "1", "2", "1", "1", "1"};
    for (int i = 0; i < NumeroCampi; ++i) {
        m_etichette[i] = new QLabel(QStringLiteral("Campo") + QLatin1String(testi[i]), this);
        m_etichette[i]->setObjectName(QStringLiteral("lblCampo_%1").arg(i));
        m_campi[i] = new QLineEdit(QStringLiteral("Text") + QLatin1String(testi[i]), this);
        m_campi[i]->setObjectName(QStringLiteral("txtCampo_%1").arg(i));
        m_campi[i]->setAutoFillBackground(true);
        m_campi[i]->installEventFilter(this);
        griglia->addWidget(m_etichette[i], i, 0);
        griglia->addWidget(m_campi[i], i, 1);
    }
    vl->addLayout(griglia);

    auto *obblig = new QLabel(this);
    obblig->setObjectName(QStringLiteral("imgObblig"));
    vl->addWidget(obblig);

    auto *pulsanti = new QHBoxLayout;
    // Pressed only when clicked: Enter in a field closes nothing.
    m_registra = makeButton(QStringLiteral("cmdInternav_1"), QStringLiteral("&Registra"), this);
    m_annulla = makeButton(QStringLiteral("cmdInternav_2"), QStringLiteral("&Annulla"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(m_registra);
    pulsanti->addWidget(m_annulla);
    vl->addLayout(pulsanti);
    // Nothing is stored: both buttons just close the form.
    connect(m_registra, &QPushButton::clicked, this, &QDialog::reject);
    // With both buttons on reject, exec() returns Rejected whichever one is pressed.
    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Must follow the loop that creates the fields, since coloraCampi dereferences every entry of
    // m_campi.
    coloraCampi(nullptr);
}

bool frmSetupLocal::eventFilter(QObject *o, QEvent *e)
{
    // Moving from one field to another brings FocusOut first and FocusIn second: the colours are
    // cleared, then the new field is lit.
    if (e->type() == QEvent::FocusIn)
        coloraCampi(qobject_cast<QLineEdit *>(o));
    else if (e->type() == QEvent::FocusOut)
        coloraCampi(nullptr);
    // The focus event is not consumed here, so the field still handles it itself.
    return QDialog::eventFilter(o, e);
}

void frmSetupLocal::coloraCampi(QLineEdit *conFuoco)
{
    for (QLineEdit *c : m_campi) {
        QPalette p = c->palette();
        // Taken from the dialog's palette and not from the field's, whose Base may still be the
        // focus colour of an earlier call.
        QColor colore = palette().color(QPalette::Base);
        // Read-only is tested first, so a locked field keeps the locked colour even while it has
        // the focus.
        if (c->isReadOnly())
            colore = ColoreBloccato;
        else if (c == conFuoco)
            colore = kSetupLocalFuoco;
        p.setColor(QPalette::Base, colore);
        c->setPalette(p);
    }
}

} // namespace tz
