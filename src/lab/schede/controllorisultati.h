#pragma once
// The check of a result box when it loses the focus: a few numeric results
// must read as numbers in the laboratory's way of writing them. The check
// changes no text; it only names the message to give, the form then takes
// the focus back to the box.
#include <QString>

namespace tz::lab {

// The message for the box's text, or the empty text when it passes (boxes
// without a rule always pass). Numbers read as the regional settings write
// them ("1,5").
QString controlloRisultato(int indice, const QString &testo);

} // namespace tz::lab
