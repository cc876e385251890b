#pragma once
// Doors: the buttons and menu entries that open an entry of the form
// registry by name (a form, a job, a report run on a query, a layout). A
// door is enabled only while one of its targets is registered; a closed
// door keeps its place and says "Non ancora disponibile" in its tool tip.
// The targets are recorded on the door, so that a check can walk every
// door of a form and see that each is open exactly when it leads somewhere.
#include <QString>
#include <QStringList>

class QObject;

namespace tz {

// The tool tip of a door whose target is not in this build.
inline constexpr char16_t NonDisponibile[] = u"Non ancora disponibile";

enum class TipoPorta { Form, Job, QueryJob, Layout };

// One target: "form:frmGestTarno", "job:ActShowTab", "queryjob:ActRieBolla",
// "layout:actPLDorvaDorva".
QString bersaglio(TipoPorta tipo, const QString &nome);

// Makes `porta` (a QWidget or a QAction) a door to the first of `bersagli`
// that is registered; true when one is. A door that has no target yet is
// disabled, with the tool tip.
bool impostaPorta(QObject *porta, const QStringList &bersagli);
// A door to one form, or to one entry of another kind.
bool impostaPorta(QObject *porta, const QString &form);
bool impostaPorta(QObject *porta, TipoPorta tipo, const QString &nome);

// The targets recorded on a door (empty: not a door).
QStringList bersagliPorta(const QObject *porta);
// Whether one of the door's targets is registered now.
bool portaRaggiungibile(const QObject *porta);

} // namespace tz
