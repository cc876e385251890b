/*
 * Shares one GUI-thread test among the pointer helpers, and builds the toolbar and the row-moving
 * strip that other dialogs embed. Hourglasses nest on Qt's stack of override cursors: a Clessidra
 * pushes one level and pops it when destroyed, while puntatoreNormale empties the stack. The strip
 * reads and moves the current index of the grid given to collega, and shows whatever caption it
 * was last handed.
 */
#include "dialoghicomuni.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QThread>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace tz {

namespace {
bool conGui()
{
    // The pointer belongs to the window thread: logic run on a worker (a
    // save off the UI thread, two stations simulated in a test) leaves it
    // alone, as Qt's cursor calls are not safe from another thread.
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object the cast gives null and && stops before app->thread(). A
    // QCoreApplication without widgets fails the cast too, so console programs never touch the
    // cursor.
    return qobject_cast<QApplication *>(app) != nullptr && QThread::currentThread() == app->thread();
}
} // namespace

Clessidra::Clessidra()
{
    if (conGui()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }
}

Clessidra::~Clessidra()
{
    // m_on keeps an object that pushed nothing from popping another's hourglass. The second test
    // covers a puntatoreNormale that emptied the stack while this object lived.
    if (m_on && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void puntatoreNormale()
{
    if (!conGui())
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void creaMenuBar(QWidget *parent, QToolButton *out[6], int topTwips, bool spegni)
{
    struct Voce {
        QStyle::StandardPixmap icona;
        const char *suggerimento;
    };
    // Pictures as close to the classic ones as the style offers.
    const Voce voci[6] = {
        {QStyle::SP_DialogApplyButton, "Scegli"},
        {spegni ? QStyle::SP_TitleBarCloseButton : QStyle::SP_BrowserStop, "Annulla"},
        {QStyle::SP_ArrowRight, "Prendi il valore"},
        {QStyle::SP_FileDialogContentsView, ""},
        {QStyle::SP_BrowserReload, "Togli la ricerca"},
        {QStyle::SP_DirOpenIcon, ""},
    };
    for (int i = 0; i < 6; ++i) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("cmdMenuBar_%1").arg(i));
        b->setIcon(parent->style()->standardIcon(voci[i].icona));
        b->setToolTip(QString::fromUtf8(voci[i].suggerimento));
        b->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        // Buttons are 25 pixels wide at a 28 pixel step: index 0 gives tw(60) = 4, index 1 gives
        // tw(480) = 32.
        b->setGeometry(tw(60 + 420 * i), tw(topTwips), tw(375), tw(375));
        b->setFocusPolicy(Qt::NoFocus);
        out[i] = b;
    }
}

ControlloDati::ControlloDati(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlADO"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const char *frecce[4] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromLatin1(frecce[i]));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { vai(i); });
        // The caption goes in just before the third button, so it sits between "previous" and
        // "next" and takes the spare width.
        if (i == 2) {
            m_caption = new QLabel(this);
            m_caption->setObjectName(QStringLiteral("ctlADO_caption"));
            m_caption->setAlignment(Qt::AlignCenter);
            m_caption->setFrameShape(QFrame::Panel);
            m_caption->setFrameShadow(QFrame::Sunken);
            row->addWidget(m_caption, 1);
        }
        row->addWidget(b);
    }
}

void ControlloDati::setCaption(const QString &text)
{
    m_caption->setText(text);
}

QString ControlloDati::caption() const
{
    return m_caption->text();
}

void ControlloDati::vai(int mode)
{
    if (!m_grid || !m_grid->model())
        return;
    const int n = m_grid->model()->rowCount();
    if (n <= 0)
        return;
    // Without a current cell the move starts from row 0. The ends clamp: with 5 rows, "next" on
    // row 4 gives qMin(4, 5) = 4.
    int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    switch (mode) {
    case 0: row = 0; break;
    case 1: row = qMax(0, row - 1); break;
    case 2: row = qMin(n - 1, row + 1); break;
    default: row = n - 1; break;
    }
    const int col = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    m_grid->setCurrentIndex(m_grid->model()->index(row, col));
}

} // namespace tz
