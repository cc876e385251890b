#pragma once
// The defect list of a stored piece, and the mirroring of its positions.
//
// The four loaders of the station are one load with a profile: which side
// of the piece it takes, and whether back-side rows carry their "R" mark.
//   CaricaDife        both sides, back-side rows marked "R"
//   CaricaDifeNOr     both sides, no mark
//   CaricaDifeFronte  rows whose KQ03_RETRO is not "R" (Null is the front)
//   CaricaDifeRetro   rows whose KQ03_RETRO is "R"
// Each replaces the whole list (rows, pictures, descriptions) with the
// stored rows in start-metre order; the open defects are not touched.
//
// cmdInverti_Click mirrors the stored positions of the piece shown against
// its length L (a defect from DA to A goes to |A - L| .. |DA - L|, a start
// beyond the length to 0; a measure keeps its value and moves its
// position), then reloads the side shown. Each list row finds its stored
// row by work order, progressive, code, size and start; a stored row
// already mirrored in the same run is never taken again, so two defects
// alike are each mirrored once. The updates are one transaction: a failure
// leaves every stored row as it was and the list unchanged. A length of 0
// or less (the field empty or no number) turns nothing and is refused.
#include "platform/amount.h"
#include "quality/rigadifetto.h"
#include "station/difetti/listadifetti.h"

#include <QString>

namespace tz {

class ScritturaPezzaMostrata;

enum class VarianteCaricaDifetti { Dife, NOr, Fronte, Retro };
ProfiloCaricaDifetti profiloCaricaDifetti(VarianteCaricaDifetti v);

// False (the list as it was, `errore` filled) when the rows cannot be read.
bool caricaDifetti(ListaDifetti &lista, const QString &dispo, Amount progressivo, VarianteCaricaDifetti v,
                   const QString &connection = {}, QString *errore = nullptr);

bool CaricaDife(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection = {});
bool CaricaDifeNOr(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection = {});
bool CaricaDifeFronte(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection = {});
bool CaricaDifeRetro(ListaDifetti &lista, const QString &CodDispo, Amount codpezza, const QString &connection = {});

// One position mirrored against the piece's length l: a defect from DA to A
// goes to |A - l| .. |DA - l| (a start beyond the length to 0); a measure
// (`misura`) keeps its value in A and moves its position DA alone. The
// office turns a piece with `oltreAZero` false: a position beyond the
// length keeps its distance from the end (|A - l|) instead of 0.
struct PosizioneSpecchiata {
    Amount da, a;
};
PosizioneSpecchiata specchiaPosizione(Amount da, Amount a, Amount l, bool misura, bool oltreAZero = true);
// The rows of a list mirrored the same way, without storing anything: one
// row out for each row in, in the same order (a row that cannot be written
// back stays as it was). The end of a piece mirrors its rows with this
// before it stores them.
QStringList invertiRighe(const QStringList &righe, Amount l);

// cmdInverti_Click on the rows of `lista` (nothing for an empty list), of
// the piece at `dispo` (its key as loaded, codiceDellaChiave). Each row's
// stored defect, found by code, size, side and start, turns as
// invertiRighe turns it: a component mark (stored "COM" with no size and
// its number in A) its place alone. False
// with `errore` when the database failed or `mostrata` (the station's piece,
// pezzamostrata.h) refuses, the refusal followed by what the other
// workplace stored over the piece: nothing stored, nothing reloaded.
bool invertiDifetti(ListaDifetti &lista, const QString &dispo, Amount progressivo, Amount lunghezza, bool retro,
                    const QString &connection = {}, QString *errore = nullptr,
                    ScritturaPezzaMostrata *mostrata = nullptr);

} // namespace tz
