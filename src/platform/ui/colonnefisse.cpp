#include "colonnefisse.h"

#include <QEvent>
#include <algorithm>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

namespace tz {

using namespace Qt::StringLiterals;

namespace {

class VistaColonneFisse : public QTableView {
public:
    explicit VistaColonneFisse(QTableView *grid) : QTableView(grid), m_grid(grid), m_viewport(grid->viewport())
    {
        setObjectName(u"colonneFisse"_s);
        setModel(grid->model());
        // Held cells are headings: a click chooses none of them, so the grid
        // is not scrolled back to them either.
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(grid->verticalScrollMode());
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setStyleSheet(u"QTableView { border: none; }"_s);
        // By the pixel: every column beside the held ones can be scrolled
        // into the part of the grid they leave free.
        grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        grid->viewport()->stackUnder(this);
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(), &QScrollBar::setValue);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { allinea(); });
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int riga, int, int altezza) { setRowHeight(riga, altezza); });
        connect(this, &QAbstractItemView::doubleClicked, grid, &QAbstractItemView::doubleClicked);
        grid->installEventFilter(this);
        m_viewport->installEventFilter(this); // a scroll bar coming or going
    }

    int n = 0;

    // The held columns and their widths, rows and place as the grid has them now.
    void allinea()
    {
        const QAbstractItemModel *m = m_grid->model();
        const int colonne = m ? m->columnCount() : 0;
        if (n <= 0 || colonne <= n) {
            hide();
            return;
        }
        // The grid's headers as it has them, whether or not it is on screen yet.
        horizontalHeader()->setVisible(!m_grid->horizontalHeader()->isHidden());
        horizontalHeader()->setDefaultAlignment(m_grid->horizontalHeader()->defaultAlignment());
        horizontalHeader()->setHighlightSections(m_grid->horizontalHeader()->highlightSections());
        verticalHeader()->setVisible(!m_grid->verticalHeader()->isHidden());
        int larghezza = 0;
        for (int c = 0; c < colonne; ++c) {
            setColumnHidden(c, c >= n);
            if (c < n) {
                setColumnWidth(c, m_grid->columnWidth(c));
                larghezza += m_grid->columnWidth(c);
            }
        }
        // A row the grid hides (a heading row shown in its header) is hidden here too.
        for (int r = 0; r < m->rowCount(); ++r) {
            setRowHidden(r, m_grid->isRowHidden(r));
            if (!m_grid->isRowHidden(r))
                setRowHeight(r, m_grid->rowHeight(r));
        }
        const int bordo = m_grid->frameWidth();
        const int testa = m_grid->verticalHeader()->isHidden() ? 0 : m_grid->verticalHeader()->width();
        const int alto = m_grid->horizontalHeader()->isHidden() ? 0 : m_grid->horizontalHeader()->height();
        setGeometry(bordo, bordo, testa + larghezza, m_grid->viewport()->height() + alto);
        verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
        show();
        raise();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The event's type first, and the viewport as it was taken: while
        // the grid is destroyed its children still pass their events here,
        // and it is no scroll area any more to ask for its viewport.
        if ((e->type() == QEvent::Resize || e->type() == QEvent::Show) && (o == m_grid || o == m_viewport))
            allinea();
        return QTableView::eventFilter(o, e);
    }

private:
    QTableView *m_grid;
    QWidget *m_viewport;
};

} // namespace

namespace {

template <typename Vista> void almeno(Vista *vista, int c, int larghezza)
{
    vista->resizeColumnToContents(c);
    vista->setColumnWidth(c, std::max(larghezza, vista->columnWidth(c)));
}

} // namespace

void larghezzaAlmeno(QTableView *vista, int c, int larghezza) { almeno(vista, c, larghezza); }
void larghezzaAlmeno(QTreeView *vista, int c, int larghezza) { almeno(vista, c, larghezza); }

void fissaColonne(QTableView *vista, int n)
{
    // The only child of that name is the one made here.
    auto *fisse = static_cast<VistaColonneFisse *>(
        vista->findChild<QTableView *>(u"colonneFisse"_s, Qt::FindDirectChildrenOnly));
    if (!fisse) {
        if (n <= 0)
            return;
        fisse = new VistaColonneFisse(vista);
    }
    fisse->n = n;
    fisse->allinea();
}

} // namespace tz
