/*
 * Asks whether the metres of a piece ended as scrap start a new scrap piece or go onto a listed
 * one, and gives back the answer as an optional row index. The menu actions, the button and the
 * list's key filter all end in one member, which stays empty unless Enter picks a row. The caller
 * reads that member once the modal loop ends, and nothing is stored here.
 */
#include "frmscscarto.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tz {

using namespace Qt::StringLiterals;

FrmScScarto::FrmScScarto(const QStringList &righe, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmScScarto"_s);
    setWindowTitle(u"Gestione pezza di scarto"_s);
    auto *l = new QVBoxLayout(this);
    cmdNuovaPzScarto = new QPushButton(u"Nuova Pezza di Scarto"_s, this);
    cmdNuovaPzScarto->setObjectName(u"cmdNuovaPzScarto"_s);
    l->addWidget(cmdNuovaPzScarto);
    l->addWidget(new QLabel(u"F1 - Nuova pezza di scarto"_s, this));
    listscarti = new QListWidget(this);
    listscarti->setObjectName(u"listscarti"_s);
    // Rows keep the order given, so the index handed back is also the caller's: Enter on the third
    // row gives 2.
    listscarti->addItems(righe);
    // Fixed width keeps the padded identifiers and metres in columns.
    listscarti->setFont(QFont(u"Courier New"_s));
    listscarti->installEventFilter(this);
    l->addWidget(listscarti);
    l->addWidget(new QLabel(u"F2 - Riapertura Pezza di Scarto"_s, this));

    // The menu "ScegliScarto" shows the two choices with their keys; the
    // keys act wherever the focus is in the dialog.
    auto *barra = new QMenuBar(this);
    QMenu *menu = barra->addMenu(u"ScegliScarto"_s);
    menu->setObjectName(u"ScScarto"_s);
    l->setMenuBar(barra);
    auto *nuova = menu->addAction(u"Nuova"_s);
    nuova->setObjectName(u"NuovaPezza"_s);
    nuova->setShortcut(Qt::Key_F1);
    addAction(nuova);
    auto *riapri = menu->addAction(u"Riapri"_s);
    riapri->setObjectName(u"Riapriscarto"_s);
    riapri->setShortcut(Qt::Key_F2);
    addAction(riapri);
    connect(nuova, &QAction::triggered, this, &FrmScScarto::NuovaPezza_Click);
    connect(riapri, &QAction::triggered, this, &FrmScScarto::Riapriscarto_Click);
    connect(cmdNuovaPzScarto, &QPushButton::clicked, this, &FrmScScarto::NuovaPezza_Click);
}

void FrmScScarto::NuovaPezza_Click()
{
    m_scelta.reset();
    accept();
}

void FrmScScarto::Riapriscarto_Click()
{
    // The dialog stays open: only Enter on a row completes this choice.
    listscarti->setFocus();
}

bool FrmScScarto::eventFilter(QObject *o, QEvent *e)
{
    if (o == listscarti && primaFrecciaSullaPrimaRiga(listscarti, e))
        return true;
    if (o == listscarti && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter with no row chosen does nothing.
            const int riga = listscarti->currentItem() && listscarti->currentItem()->isSelected()
                                 ? listscarti->currentRow()
                                 : -1;
            if (riga >= 0) {
                m_scelta = riga;
                accept();
            }
            // Consumed even with no row chosen: passed on, Enter could press the dialog's default
            // button and answer "new piece".
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

std::optional<int> apriFrmScScarto(const QStringList &righe, QWidget *parent)
{
    FrmScScarto f(righe, parent);
    // The result code is not needed: Escape or closing leaves the choice empty, which means a new
    // scrap piece.
    f.exec();
    return f.scelta();
}

} // namespace tz
