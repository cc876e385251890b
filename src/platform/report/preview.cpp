#include "preview.h"

#include "backends.h"

#include "platform/canvas/canvas.h"
#include "platform/ui/prompt.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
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
        const draw::TwSize paper = page >= 1 && page <= m_doc.pageCount() ? m_doc.pages[size_t(page - 1)].paper
                                                                            : draw::A4Portrait;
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
        p.scale(scale(), scale());
        paintPage(m_doc, m_page, p);
    }

private:
    double scale() const { return m_zoom * logicalDpiX() / double(draw::TwipsPerInch); }
    const Document &m_doc;
    int m_page = 1;
    double m_zoom = 1.0;
};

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
    resize(1000, 800);
    showPage(1);
}

void PreviewDialog::showPage(int page)
{
    m_page = std::clamp(page, 1, std::max(1, m_doc.pageCount()));
    m_view->setPage(m_page, m_zoom);
    updateLabel();
}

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
