#pragma once
// Pieces shared by the search, grid and small dialogs: sizes in twips, the
// hourglass pointer, the picture-button toolbar and the data control strip
// that shows the row count and moves the current row.
#include <QString>
#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;

namespace tz {

// Twips (1/1440 inch) to pixels at 96 dots per inch.
constexpr int tw(int twips) { return (twips + 7) / 15; }
// Points to pixels at 96 dots per inch.
constexpr int pt(double points) { return int(points * 96.0 / 72.0 + 0.5); }
// A sizable dialog's frame, in twips: its outer size less its client area.
// The search and grid dialogs lay their grids out against the outer size.
constexpr int CorniceLarghezza = 180;
constexpr int CorniceAltezza = 405;

// The hourglass pointer while it lives (only with a GUI application).
class Clessidra {
public:
    Clessidra();
    ~Clessidra();
    Clessidra(const Clessidra &) = delete;
    Clessidra &operator=(const Clessidra &) = delete;

private:
    bool m_on = false;
};

// Back to the normal pointer, whatever hourglasses callers left on.
void puntatoreNormale();

// The six picture buttons of the search dialogs' toolbar ("cmdMenuBar_0" ..
// "cmdMenuBar_5"): choose, stop, take the value, binoculars, refresh,
// folder with funnel. Placed at left 60 + 420 x index (twips), `top`.
void creaMenuBar(QWidget *parent, QToolButton *out[6], int topTwips, bool spegni = false);

// The data control: the caption (the row count) between buttons that move
// the current row of a grid to the first, previous, next and last row.
class ControlloDati : public QWidget {
    Q_OBJECT
public:
    explicit ControlloDati(QWidget *parent = nullptr);
    void collega(QTableView *grid) { m_grid = grid; }
    void setCaption(const QString &text);
    QString caption() const;

private:
    void vai(int mode);
    QLabel *m_caption = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace tz
