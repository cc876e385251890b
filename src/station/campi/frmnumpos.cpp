/*
 * Feeds one text line from both the keyboard and a grid of buttons, and lets the dialog close as
 * accepted only when that line reads as a number. The same reading serves the check on OK and the
 * caller, who takes the value after the dialog has closed. Separately, a free function works out a
 * panel count without touching the form, and a run-once function enters the columns and the dialog
 * in the registries.
 */
#include "frmnumpos.h"

#include "core/formregistry.h"
#include "platform/db/schema.h"
#include "platform/quoziente.h"
#include "platform/regional.h"
#include "quality/qualityarea.h"
#include "station/pezza/schermopezza.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tz {

using namespace Qt::StringLiterals;

FrmNumPOS::FrmNumPOS(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmNumPOS"_s);
    setWindowTitle(u"Indica Numero"_s);
    auto *g = new QGridLayout(this);
    txtNumero = new QLineEdit(this);
    txtNumero->setObjectName(u"txtNumero"_s);
    txtNumero->installEventFilter(this);
    g->addWidget(txtNumero, 0, 0, 1, 3);
    for (int k = 0; k < 12; ++k) {
        const QString testo = k < 10 ? QString::number(k) : k == 10 ? u","_s : u"<--  Del"_s;
        KTas[k] = new QPushButton(testo, this);
        KTas[k]->setObjectName(u"KTas_%1"_s.arg(k));
        // Buttons in a QDialog are auto-default, so without this Enter could press a digit key.
        KTas[k]->setAutoDefault(false);
        connect(KTas[k], &QPushButton::clicked, this, [this, k] { KTas_Click(k); });
        // Cells count from 0, three to a row: key 5 gets cell 4, so row 2, column 1. The last key
        // row reads comma, 0, Del (cells 9, 10, 11).
        const int pos = k == 0 ? 10 : k < 10 ? k - 1 : k == 10 ? 9 : 11;
        g->addWidget(KTas[k], 1 + pos / 3, pos % 3);
    }
    cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdUscitaBig = new QPushButton(u"Annulla"_s, this);
    cmdUscitaBig->setObjectName(u"cmdUscitaBig"_s);
    g->addWidget(cmdOK, 5, 0, 1, 2);
    g->addWidget(cmdUscitaBig, 5, 2);
    connect(cmdOK, &QPushButton::clicked, this, &FrmNumPOS::cmdOK_Click);
    connect(cmdUscitaBig, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmNumPOS::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txtNumero->setFocus();
}

bool FrmNumPOS::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtNumero && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdOK_Click();
            // Consumed here, or the dialog would also press its default button for the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Keys add at the end of the text, wherever the cursor stands, and 11 empties the whole line.
// Nothing is checked until OK.
void FrmNumPOS::KTas_Click(int k)
{
    if (k >= 0 && k <= 9)
        txtNumero->setText(txtNumero->text() + QString::number(k));
    else if (k == 10)
        txtNumero->setText(txtNumero->text() + u',');
    else if (k == 11)
        txtNumero->clear();
}

std::optional<double> FrmNumPOS::numero() const
{
    return regional::readTypedNumber(txtNumero->text());
}

void FrmNumPOS::cmdOK_Click()
{
    if (numero())
        accept();
}

std::optional<QString> numeroPannelli(const QString &lunghezzaCm, const QString &metri, bool cornice)
{
    const Amount lunghezza = regional::readTypedAmount(lunghezzaCm).value_or(Amount());
    if (!cornice || lunghezza <= Amount())
        return std::nullopt;
    // Unreadable metres count as 0. Example: 10 m with a length of 300 cm gives 1000 / 300, so
    // 3.33.
    const Amount m = regional::readTypedAmount(metri).value_or(Amount());
    const auto n = quozienteArrotondato(Amount(100) * m, lunghezza, 2);
    if (!n || n->overflowed())
        return std::nullopt;
    return regional::numberText(*n);
}

void registerStationCampi()
{
    static bool done = false;
    if (done)
        return;
    // Set before the calls below, so a nested call returns at once.
    done = true;
    registerQualityArea();
    registerStationPezza();
    SchemaRegistry &registry = SchemaRegistry::instance();
    // What the fields read beside the core columns: the box, the repeat and
    // the commercial metres of a piece. The origin pieces a customer
    // announced come with the piece start.
    registry.addColumns(u"KQ02_PEZZE"_s, {
        textCol(u"KQ02_CASSA"_s, 20, u"box of the piece"_s),
        moneyCol(u"KQ02_RAPPORTO"_s, u"repeat ratio"_s),
        moneyCol(u"KQ02_MTCOMME"_s, u"commercial metres"_s),
    });
    // Created without a parent, so whoever asks for the form must see to its deletion.
    FormRegistry::instance().registerForm(u"frmNumPOS"_s, [](const QString &) -> QWidget * { return new FrmNumPOS; });
}

} // namespace tz
