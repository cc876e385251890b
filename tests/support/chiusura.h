#pragma once
// The window manager's close button on a window: a close event from the
// window system (notify() keeps the mark that sendEvent() would clear), as
// an editing form's exit guard tells it from the form's own closes.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace tz::test {

inline void chiudiFinestra(QWidget *w)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(w, &e);
    QCoreApplication::processEvents();
}

} // namespace tz::test
