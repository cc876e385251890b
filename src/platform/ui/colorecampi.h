#pragma once
// The field colours of the data forms: locked boxes light grey, the box
// being typed in pale yellow, the others in the colour the form gives.
#include <QColor>
#include <QList>

class QLineEdit;

namespace tz {

inline const QColor ColoreBloccato{224, 224, 224};
inline const QColor ColoreFuoco{253, 245, 174};

void coloraCampi(const QList<QLineEdit *> &campi, const QLineEdit *attivo, const QColor &altri);

// Locks a box (grey, read-only) or opens it again in the style's own colour.
void bloccaCampo(QLineEdit *e, bool bloccato);

} // namespace tz
