#include "platform/ui/uscitaform.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace tz {

namespace {

// One editor's value as text; false when the widget holds no edits of the
// clerk (labels, buttons that are not switches, read-only boxes).
bool valore(const QWidget *w, QString *out)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (e->isReadOnly())
            return false;
        *out = e->text();
    } else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        if (p->isReadOnly())
            return false;
        *out = p->toPlainText();
    } else if (auto *t = qobject_cast<const QTextEdit *>(w)) {
        if (t->isReadOnly())
            return false;
        *out = t->toPlainText();
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        *out = QString::number(c->currentIndex()) + u'\x1f' + c->currentText();
    } else if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
        if (s->isReadOnly())
            return false;
        *out = s->text();
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (!b->isCheckable())
            return false;
        *out = b->isChecked() ? u"1"_s : u"0"_s;
    } else if (auto *tw = qobject_cast<const QTreeWidget *>(w)) {
        // A ticked list: its rows and their ticks.
        QString s;
        for (int i = 0; i < tw->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = tw->topLevelItem(i);
            s += it->text(0) + u'\x1f' + it->text(1) + u'\x1f' + QString::number(int(it->checkState(0))) + u'\x1e';
        }
        *out = s;
    } else if (auto *lw = qobject_cast<const QListWidget *>(w)) {
        QString s;
        for (int i = 0; i < lw->count(); ++i)
            s += lw->item(i)->text() + u'\x1f' + QString::number(int(lw->item(i)->checkState())) + u'\x1e';
        *out = s;
    } else {
        return false;
    }
    return true;
}

bool editore(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QTreeWidget *>(w) || qobject_cast<const QListWidget *>(w);
}

} // namespace

GuardiaUscita::GuardiaUscita(QDialog *form, std::function<void()> esci)
    : QObject(form), m_form(form), m_esci(std::move(esci))
{
    setObjectName(u"GuardiaUscita"_s);
    form->installEventFilter(this);
}

GuardiaUscita *GuardiaUscita::di(const QWidget *form)
{
    return form ? form->findChild<GuardiaUscita *>(u"GuardiaUscita"_s, Qt::FindDirectChildrenOnly) : nullptr;
}

void GuardiaUscita::segui(std::initializer_list<QWidget *> editori)
{
    for (QWidget *w : editori) {
        if (!w)
            continue;
        // A box that is read-only now may open later (edit mode): an editor
        // is followed whatever its state, and read only when it can hold edits.
        if (editore(w)) {
            m_editori << w;
            continue;
        }
        for (QWidget *figlio : w->findChildren<QWidget *>())
            if (editore(figlio))
                m_editori << figlio;
    }
    m_salvata = istantanea();
}

QStringList GuardiaUscita::istantanea() const
{
    QStringList s;
    for (const QPointer<QWidget> &w : m_editori) {
        QString v;
        s << (w && valore(w, &v) ? v : QString());
    }
    return s;
}

void GuardiaUscita::segnaSalvato()
{
    m_salvata = istantanea();
}

bool GuardiaUscita::cambiata() const
{
    return istantanea() != m_salvata;
}

bool GuardiaUscita::modifiche() const
{
    return m_modifiche ? m_modifiche() : cambiata();
}

void GuardiaUscita::premiEsc()
{
    if (m_uscitaChiede || !modifiche())
        m_esci();
}

bool GuardiaUscita::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_form)
        return false;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            premiEsc();
            return true;
        }
    } else if (e->type() == QEvent::Close && e->spontaneous()) {
        // The window's close button (or the window manager's close): the
        // form's own closes and done() go through untouched.
        if (m_chiusuraEsce || !modifiche())
            return false;
        e->ignore();
        // The window is inside its close now and would refuse a close from
        // the exit: the exit runs once the close is over.
        if (m_uscitaChiede)
            QMetaObject::invokeMethod(this, [this] { m_esci(); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

} // namespace tz
