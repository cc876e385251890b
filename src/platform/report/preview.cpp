/*
 * Shows a document one page at a time in a modal dialog and prints it through the print dialog.
 * PreviewDialog holds the page number and the zoom; its buttons go through showPage and setZoom,
 * which bring the value into range and pass both to PageView, the widget that takes the paper's
 * size and paints the page. Dialog and view keep only a reference to the document, so it must
 * outlive them.
 */
#include "preview.h"

#include "backends.h"

#include "platform/canvas/canvas.h"
#include "platform/ui/prompt.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <QToolBar>
#include <QVBoxLayout>

namespace tz::rpt {

class PageView : public QWidget {
public:
    explicit PageView(const Document &doc, QWidget *parent = nullptr) : QWidget(parent), m_doc(doc) {}
    void setPage(int page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        // Pages count from 1. A number outside the document, as in a document without pages, gets
        // the size of an A4 sheet.
        const draw::TwSize paper = page >= 1 && page <= m_doc.pageCount() ? m_doc.pages[size_t(page - 1)].paper
                                                                            : draw::A4Portrait;
        // The cast cuts the fraction off, so one pixel is added to keep the right and bottom edges
        // inside: 793.7 pixels become 794.
        setFixedSize(int(paper.width * scale()) + 1, int(paper.height * scale()) + 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // From here on the painter takes twips, the unit of the paper sizes.
        p.scale(scale(), scale());
        paintPage(m_doc, m_page, p);
    }

private:
    double scale() const { return m_zoom * logicalDpiX() / double(draw::TwipsPerInch); }
    const Document &m_doc;
    int m_page = 1;
    double m_zoom = 1.0;
};

// The page width includes the extra pixel that setPage adds. With a page of 794 pixels and bordo
// 40, an area 1280 wide gives zoom 1 and a window 834 wide; an area 640 wide leaves 600, so the
// zoom is 600 / 794, about 0.756, and the window takes all 640.
AperturaAnteprima aperturaAnteprima(draw::TwSize carta, double dpi, const QRect &area, int bordo)
{
    AperturaAnteprima a;
    const double pagina = carta.width * dpi / double(draw::TwipsPerInch) + 1;
    const int libera = std::max(1, area.width() - bordo);
    a.zoom = std::min(1.0, libera / pagina);
    const int larghezza = int(std::ceil(pagina * a.zoom)) + bordo;
    a.finestra = QSize(std::min(area.width(), larghezza), area.height());
    return a;
}

PreviewDialog::PreviewDialog(const Document &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setWindowTitle(doc.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    QAction *print = bar->addAction(QStringLiteral("Stampa"));
    connect(print, &QAction::triggered, this, [this] { printWithDialog(); });
    bar->addSeparator();
    connect(bar->addAction(QStringLiteral("|<")), &QAction::triggered, this, [this] { showPage(1); });
    connect(bar->addAction(QStringLiteral("<")), &QAction::triggered, this, [this] { showPage(m_page - 1); });
    m_label = new QLabel(this);
    bar->addWidget(m_label);
    connect(bar->addAction(QStringLiteral(">")), &QAction::triggered, this, [this] { showPage(m_page + 1); });
    connect(bar->addAction(QStringLiteral(">|")), &QAction::triggered, this,
            [this] { showPage(m_doc.pageCount()); });
    bar->addSeparator();
    connect(bar->addAction(QStringLiteral("-")), &QAction::triggered, this, [this] { setZoom(m_zoom / 1.25); });
    connect(bar->addAction(QStringLiteral("100%")), &QAction::triggered, this, [this] { setZoom(1.0); });
    connect(bar->addAction(QStringLiteral("+")), &QAction::triggered, this, [this] { setZoom(m_zoom * 1.25); });
    bar->addSeparator();
    connect(bar->addAction(QStringLiteral("Chiudi")), &QAction::triggered, this, &QDialog::accept);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(doc, m_scroll);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll);
    // Open to the screen's height and the first page's width.
    const draw::TwSize carta = m_doc.pageCount() > 0 ? m_doc.pages.front().paper : draw::A4Portrait;
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int bordo = m_scroll->verticalScrollBar()->sizeHint().width() + 2 * m_scroll->frameWidth() + 24;
    const AperturaAnteprima a = aperturaAnteprima(carta, logicalDpiX(), area, bordo);
    m_zoom = a.zoom;
    resize(a.finestra.width(), a.finestra.height() - 32); // the window manager's title bar
    // Comes last, since it needs the view, the label and the opening zoom.
    showPage(1);
}

// Takes any number and brings it into the document's range, so the arrow buttons need no checks of
// their own: "<" on page 1 shows page 1 again.
void PreviewDialog::showPage(int page)
{
    m_page = std::clamp(page, 1, std::max(1, m_doc.pageCount()));
    m_view->setPage(m_page, m_zoom);
    updateLabel();
}

// Keeps the zoom between 25 % and 400 %: "+" at 3.5 would give 4.375 and stops at 4.
void PreviewDialog::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    m_view->setPage(m_page, m_zoom);
}

void PreviewDialog::updateLabel()
{
    m_label->setText(QStringLiteral(" Pagina %1 di %2 ").arg(m_page).arg(m_doc.pageCount()));
}

bool PreviewDialog::printWithDialog()
{
    // A reference, so what the user picks in the dialog is set on the program's current printer
    // itself, not on a copy.
    QPrinter &printer = currentPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_doc.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString error;
    if (!printDocument(m_doc, printer, &error)) {
        msgBox(QStringLiteral("Errore nella stampa (%1)").arg(error), Buttons::Ok, Icon::Critical,
               QStringLiteral("Errore"));
        return false;
    }
    return true;
}

} // namespace tz::rpt
