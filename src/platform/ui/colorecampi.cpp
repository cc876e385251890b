#include "colorecampi.h"

#include <QLineEdit>
#include <QPalette>

namespace tz {

void coloraCampi(const QList<QLineEdit *> &campi, const QLineEdit *attivo, const QColor &altri)
{
    for (QLineEdit *e : campi) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, e->isReadOnly() ? ColoreBloccato : e == attivo ? ColoreFuoco : altri);
        e->setPalette(p);
    }
}

} // namespace tz
