#pragma once
// The grid cell drawn at a point of a grid: that of the view under the point,
// the grid's own or one laid over it (held columns), as a user sees it.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <utility>

namespace tz::test {

inline std::pair<int, int> cellaVista(QTableView *t, QPoint p)
{
    QWidget *w = t->childAt(p);
    while (w && !qobject_cast<QAbstractItemView *>(w))
        w = w->parentWidget();
    auto *v = qobject_cast<QAbstractItemView *>(w);
    if (!v)
        return {-1, -1};
    const QModelIndex i = v->indexAt(v->viewport()->mapFrom(t, p));
    return {i.row(), i.column()};
}

// The column heading drawn at a point of a grid (its header or that of a view
// laid over it), "(nessuna)" where no column heading is drawn.
inline QString intestazioneVista(QTableView *t, QPoint p)
{
    QWidget *w = t->childAt(p);
    while (w && !qobject_cast<QHeaderView *>(w))
        w = w->parentWidget();
    auto *h = qobject_cast<QHeaderView *>(w);
    if (!h || h->orientation() != Qt::Horizontal)
        return QStringLiteral("(nessuna)");
    return h->model()->headerData(h->logicalIndexAt(h->mapFrom(t, p)), Qt::Horizontal).toString();
}

} // namespace tz::test
