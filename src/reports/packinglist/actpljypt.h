#pragma once
// The K packing list ("K", offered where [Varie] JY is "JY"): the standard
// full list with a fourth count column "4p" (the piece's K defects) in the
// headings, the rows and every total line, the piece's comment on a line
// under its row, the dye-lot totals printed, and the work order's notes
// under its totals. Its headings have captions of their own in the five
// languages and in metres or yards.
//
// The "4p" count is never part of the defect total "TOT". In the work-order
// totals `dtot8d` is the "4p" sum and `Field330` the "C" count (the standard
// list keeps the "C" count in `dtot8d`): the handlers of the standard list
// work on the "C" count, this list moves the two around them.
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The columns of the K list: the standard table with the "4p" column
// between "3p" and "C" and the comment line under the row.
const TabellaColonnePL &tabellaColonneJYptPL();

// The captions of the K list's work-order heading for a language code (0
// Italian to 4 Spanish, anything else Italian) and unit, with the points
// mode (caption of lblpt), the Varnelli lot and the washing-stability
// variants.
void scriviCaptionJYptPL(rpt::Report &r, int lingua, bool yarde, const QString &punti, bool varnelli,
                         bool lavaggio);

class ActPLJYpt : public ActPLDorvaDorva {
public:
    ActPLJYpt();
    // The rows by work order, dye lot and grade, also when another ordering
    // type is still chosen on the other side of the form.
    int tipoOrdinePL() const override { return 55; }
    // The runner's "Difetti" box names dtot8d as the "C" count of the
    // work order, which is this list's "4p" sum: the "4p" column prints
    // at every level whatever the counts by size do.
    bool restaAiNascondi(const QString &nome) const override
    {
        return nome == QLatin1String("dtot8d") || ActPLDorvaDorva::restaAiNascondi(nome);
    }

protected:
    // The page counter as its digits alone.
    bool paginaConSpazio() const override { return false; }
    // Every dye lot starts from the designed heights of its grade block.
    bool altezzeBagnoRestano() const override { return false; }
    void testataBeforePrint() override;
    std::optional<QString> fileLogoTestata() override { return fileLogoDelCliente(); }
    void piedeDispoFormat() override;
    void piedeDispoBeforePrint() override;
};

} // namespace tz::reports::packinglist
