#include "tastotrattenuto.h"

#include <QApplication>
#include <QKeyEvent>

namespace tz {

void TastoTrattenuto::installa()
{
    static QPointer<TastoTrattenuto> installato;
    if (!qApp || installato)
        return;
    installato = new TastoTrattenuto(qApp);
    qApp->installEventFilter(installato);
}

bool TastoTrattenuto::eventFilter(QObject *o, QEvent *e)
{
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride && t != QEvent::KeyRelease)
        return false;
    // The widgets' deliveries only: the same key reaches its window first.
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    QWidget *finestra = w->window();
    if (t == QEvent::KeyRelease) {
        if (!k->isAutoRepeat())
            m_premuti.remove(k->key());
        return false;
    }
    if (!k->isAutoRepeat()) {
        m_premuti.insert(k->key(), finestra);
        return false;
    }
    const auto it = m_premuti.constFind(k->key());
    if (it == m_premuti.constEnd() || it.value() == finestra)
        return false;
    // Taken here, so that no shortcut of this window runs on it either.
    e->accept();
    return true;
}

} // namespace tz
