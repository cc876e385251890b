#pragma once
// A form's rules on its own editors (editingFinished, a field's leaving)
// are connected with the form as context and run on the form. A form
// deleted while shown is hidden by ~QWidget, after the form's own
// destructor has run and its members are gone; the box holding the focus
// still reports its editing finished then, and its rule would run on a
// destroyed form (a parent closing, a test deleting the form it drove). A
// form with such rules calls staccaRegole first thing in its destructor.
class QEvent;
class QObject;

namespace tz {

// The form stops hearing its descendants: every signal of theirs connected
// to the form is disconnected, and the form's event filter is taken off
// them.
void staccaRegole(QObject *form);

// A focus event `e` (FocusIn or FocusOut) that moves between the form's
// fields: false when the focus only goes or comes with the window (a
// message or a dialog over the form, a popup, the form activated again),
// which enters and leaves no field.
bool focoTraCampi(const QEvent *e);

} // namespace tz
