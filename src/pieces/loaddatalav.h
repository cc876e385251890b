#pragma once
// "Modifica data lavorazione": the processing date KQ02_DATA_LAV of the
// piece shown, or of every piece of the work order's list, becomes the day
// the user types (no time of day). Nothing else is written, and a piece
// whose progressive lies from 8000 to 8999 (an unworked return) is never
// touched. The questions come first; the writes are one transaction.
#include "pieces/operazionipezze.h"

#include <QDate>
#include <QList>
#include <optional>

namespace tz::pieces {

// The typed date: exactly "dd/mm/yyyy" (10 characters, "/" third and sixth)
// and a real day; nullopt otherwise.
std::optional<QDate> leggiDataLavorazione(const QString &testo);

// Asks "Vuoi modificare:" (the piece shown `voce`, when there is one, or the
// listed pieces `voci`), the date, the confirmation; then writes and says
// "Modifica effettuata" / "Modifica completata". The piece shown from 8000
// to 8999: nothing written, nothing said. `pezze` counts the pieces changed.
// The piece shown is looked up in ctx.dispo, the listed pieces in
// `dispoElenco`, the work order the list was read from (empty: ctx.dispo):
// a piece moved away stays shown over the list it came from, and the list's
// numbers name pieces of that list's work order, not of the moved piece's.
// The piece shown is compared with ctx.numeroCaricato, each listed one with
// ctx.numeriSelezionati: another piece under its number refuses the change,
// nothing written. The piece shown is also compared with the save count it
// was loaded with (ctx.versioneCaricata), each listed one with the count it
// was listed with (ctx.versioniSelezionate): saved elsewhere since, the
// change is refused naming what the other workstation changed.
RisultatoOperazione cambiaDataLavorazione(const ContestoOperazioni &ctx, const std::optional<Amount> &voce,
                                          const QList<Amount> &voci, const QString &dispoElenco = {});

} // namespace tz::pieces
