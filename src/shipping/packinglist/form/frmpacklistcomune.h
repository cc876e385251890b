#pragma once
// What the files of the packing-list window (FrmPackList: frmpacklist.cpp
// and the files of its jobs beside it) share: the makers of its frames,
// grids, buttons and combo boxes, the control names the logic knows made
// into object names, and the rows of its tick lists.
#include "shipping/packinglist/form/formpl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace tz {

inline QGridLayout *fplGriglia(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    return g;
}

inline QGroupBox *fplCornice(const QString &nome, const QString &titolo, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(nome);
    return g;
}

inline QPushButton *fplBottone(const QString &nome, const QString &testo, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

inline QString fplNomeOggetto(const QString &nome)
{
    QString n = nome;
    return n.replace(u'(', u'_').remove(u')');
}

// The role under which a candidate row keeps its piece's global number.
inline constexpr int kRuoloNumeroGlobale = Qt::UserRole + 1;
// The data of a piece row's "Disposizione" column: the work order as the
// piece stores it (PezzaWizard::dispoSalvata), for the row's RigaPezzo.
inline constexpr int kRuoloDispoSalvata = Qt::UserRole + 2;

inline void fplAggiungiRiga(QTreeWidget *t, const QStringList &sottovoci, bool spuntata)
{
    auto *it = new QTreeWidgetItem(t);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, spuntata ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < sottovoci.size(); ++i)
        it->setText(i + 1, sottovoci[i]);
}

// The ticked rows of a piece list as the logic takes them.
inline QList<RigaPezzo> fplRighePezze(QTreeWidget *t)
{
    QList<RigaPezzo> out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = t->topLevelItem(i);
        out << RigaPezzo{it->text(1), it->text(2), it->text(3), it->checkState(0) == Qt::Checked,
                         it->data(1, kRuoloDispoSalvata).toString()};
    }
    return out;
}

inline QComboBox *fplCombo(const QString &nome, const QStringList &voci, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(voci);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

} // namespace tz
