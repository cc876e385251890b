/*
 * Keeps the whole path in m_percorso, apart from the text on show, and swaps the two as focus and
 * size change. Each setText the box makes for itself is wrapped in m_interno, so that the
 * textChanged handler does not take a shortened text for the new path.
 */
#include "platform/ui/casellapercorso.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace tz {

CasellaPercorso::CasellaPercorso(QWidget *parent) : QLineEdit(parent)
{
    // A text set from outside (setText) or typed is the new path; the
    // shortened text this box shows itself is not.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_interno)
            return;
        m_percorso = t;
        setToolTip(t);
        if (!hasFocus())
            mostra();
    });
}

void CasellaPercorso::setPercorso(const QString &percorso)
{
    m_percorso = percorso;
    setToolTip(percorso);
    if (hasFocus()) {
        m_interno = true;
        setText(percorso);
        m_interno = false;
    } else {
        mostra();
    }
}

void CasellaPercorso::setLarghezzaCaratteri(int caratteri)
{
    // Measured with the font of this moment; a later font change needs a new call.
    const QFontMetrics fm = fontMetrics();
    setMinimumWidth(caratteri * fm.averageCharWidth());
}

void CasellaPercorso::focusInEvent(QFocusEvent *e)
{
    // Done before the base handler, so that a selection it makes on entry by Tab covers the whole
    // path.
    m_interno = true;
    setText(m_percorso);
    m_interno = false;
    QLineEdit::focusInEvent(e);
}

void CasellaPercorso::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    mostra();
}

void CasellaPercorso::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    // With the focus the text is being edited and must not be shortened.
    if (!hasFocus())
        mostra();
}

int CasellaPercorso::spazioTesto() const
{
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.lineWidth = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    // The line edit keeps 2 px a side of its own.
    return r.width() - m.left() - m.right() - 2 * 2;
}

void CasellaPercorso::mostra()
{
    const QString t = fontMetrics().elidedText(m_percorso, Qt::ElideMiddle, std::max(spazioTesto(), 0));
    m_interno = true;
    setText(t);
    // Shows the text from its start.
    setCursorPosition(0);
    m_interno = false;
}

} // namespace tz
