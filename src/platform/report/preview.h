#pragma once
// The modal preview of a report document: page by page, zoom, and the print
// button (printer chosen in the print dialog). Its title is the layout's
// caption.
#include "document.h"

#include <QDialog>
#include <QRect>
#include <QSize>

class QLabel;
class QScrollArea;

namespace tz::rpt {

class PageView;

// How the preview opens on a screen whose free area is `area`: as tall as
// the area, as wide as the first page needs (never wider than the area), at
// 100 % when the page's width fits beside `bordo` pixels of scroll bar and
// frame, else at the zoom that makes the width fit, so that no page needs
// the horizontal scroll bar when the preview opens.
struct AperturaAnteprima {
    QSize finestra;
    double zoom = 1.0;
};
AperturaAnteprima aperturaAnteprima(draw::TwSize carta, double dpi, const QRect &area, int bordo);

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document &doc, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    void showPage(int page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

public slots:
    // Asks for the printer and prints every page; false when cancelled or failed.
    bool printWithDialog();

private:
    void updateLabel();
    const Document &m_doc;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_label = nullptr;
    int m_page = 1;
    double m_zoom = 1.0;
};

} // namespace tz::rpt
