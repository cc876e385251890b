/*
 * Cuts a form off from its descendants, and tells focus moves between fields from those of the
 * window.
 */
#include "platform/ui/regoleform.h"

#include <QFocusEvent>
#include <QObject>

namespace tz {

void staccaRegole(QObject *form)
{
    for (QObject *figlio : form->findChildren<QObject *>()) {
        QObject::disconnect(figlio, nullptr, form, nullptr);
        figlio->removeEventFilter(form);
    }
}

bool focoTraCampi(const QEvent *e)
{
    // The cast is unchecked: `e` must be a focus event.
    const Qt::FocusReason motivo = static_cast<const QFocusEvent *>(e)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

} // namespace tz
