#pragma once
// The box (KQ35_scatola) used for one customer's article in one design and
// one colour variant: one row of KQ35_SCATOLE per combination, kept so by
// the table's unique key on the four texts.
//
// The four texts and the box are stored and compared exactly as given,
// blanks included. Storing is an upsert in one transaction per attempt:
// insert the row; when the unique key refuses it (the combination is there,
// or another workstation has just written it), update that row instead;
// when the update then finds no row (it was deleted in between), insert
// again. Two workstations storing one combination at once leave one row,
// holding the box of the one that wrote last.
#include "workorders/scatoladispo.h"

#include <QString>

namespace tz::prelievo {

// The combination and its reading belong to the work order, which shows
// the box (workorders/scatoladispo.h).
using tz::CombinazioneScatola;
using tz::leggiScatola;

// Stores `scatola` for the combination. False with `errore` (the database's
// text, or the writer's refusal of a text too long) when it could not be
// written; nothing is then changed.
bool salvaScatola(const QString &connection, const CombinazioneScatola &c, const QString &scatola,
                  QString *errore);

} // namespace tz::prelievo
