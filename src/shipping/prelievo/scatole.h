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
// holding the box of the one that wrote last. The box dialog stores over
// the box it was shown only (`letta` below): a box stored by another
// workstation since is told rather than overwritten.
#include "workorders/scatoladispo.h"

#include <QString>

namespace tz::prelievo {

// The combination and its reading belong to the work order, which shows
// the box (workorders/scatoladispo.h).
using tz::CombinazioneScatola;
using tz::leggiScatola;

// Stores `scatola` for the combination, over `letta` (the box as it was
// read and shown before it was edited, the empty text for a combination
// without a row) only: when another workstation stored another box in
// between, nothing is written, false is returned with `cambiata` set and
// `attuale` holding the box stored now, so that it is not overwritten
// unseen. The comparison is the column's own (letter case aside); a Null
// box reads as the empty one. False with `errore` (the database's text, or
// the writer's refusal of a text too long) when it could not be written;
// nothing is then changed.
bool salvaScatola(const QString &connection, const CombinazioneScatola &c, const QString &scatola,
                  const QString &letta, QString *errore, bool *cambiata = nullptr, QString *attuale = nullptr);

} // namespace tz::prelievo
