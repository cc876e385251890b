#include "platform/ui/regoleform.h"

#include <QObject>

namespace tz {

void staccaRegole(QObject *form)
{
    for (QObject *figlio : form->findChildren<QObject *>()) {
        QObject::disconnect(figlio, nullptr, form, nullptr);
        figlio->removeEventFilter(form);
    }
}

} // namespace tz
