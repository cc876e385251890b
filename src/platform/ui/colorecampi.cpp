/*
 * Paints the background of line edits through a changed copy of each box's palette, so its other
 * colours stay.
 */
#include "colorecampi.h"

#include <QLineEdit>
#include <QPalette>
#include <QStyle>

namespace tz {

void coloraCampi(const QList<QLineEdit *> &campi, const QLineEdit *attivo, const QColor &altri)
{
    for (QLineEdit *e : campi) {
        QPalette p = e->palette();
        // Read-only wins over focus: a locked box stays grey even when it is `attivo`.
        p.setColor(QPalette::Base, e->isReadOnly() ? ColoreBloccato : e == attivo ? ColoreFuoco : altri);
        e->setPalette(p);
    }
}

void bloccaCampo(QLineEdit *e, bool bloccato)
{
    e->setReadOnly(bloccato);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, bloccato ? ColoreBloccato : e->style()->standardPalette().color(QPalette::Base));
    e->setPalette(p);
}

} // namespace tz
