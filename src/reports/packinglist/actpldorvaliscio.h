#pragma once
// The plain packing list ("liscio"): the standard list's heading, piece
// rows, work-order and list totals, with every packing list and every work
// order on a page of its own, the work-order heading repeated on each page
// of its work order (also on a page that carries only its totals) and the
// list's totals at the foot of the last page. The dye-lot totals are still
// worked out at every change of dye lot, which keeps the per-lot running
// values right, but never printed.
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The list's totals row of the plain and K lists: 283 twips into its band,
// the piece count centred from 1559 under the dye-lot column, the checked
// metres in bold.
void rigaTotaliListaLiscioPL(TabellaColonnePL &t);
// The columns of the plain list.
const TabellaColonnePL &tabellaColonneLiscioPL();

class ActPLDorvaLiscio : public ActPLDorvaDorva {
public:
    ActPLDorvaLiscio();
    // The rows by work order and progressive, also when another ordering
    // type is still chosen on the other side of the form: a work order
    // split by it would print its heading and totals once per part.
    int tipoOrdinePL() const override { return 41; }

protected:
    // The page counter as its digits alone.
    bool paginaConSpazio() const override { return false; }
    // Every dye lot starts from the designed heights of its grade block.
    bool altezzeBagnoRestano() const override { return false; }
    void testataAfterPrint() override;
    std::optional<QString> fileLogoTestata() override { return fileLogoDelCliente(); }
    void piedeBagnoFormat() override;
    void piedeDispoBeforePrint() override;
    // The scrap line of the grade block in metres, in yards too.
    bool scartoInMetri() const override { return true; }

private:
    // The work order's grade block grown to the custom grades it lists.
    BloccoScelteDispoPL m_bloccoScelte;
};

} // namespace tz::reports::packinglist
