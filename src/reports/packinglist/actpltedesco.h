#pragma once
// The German compact packing list: the compact heading with only the list
// number, the date (its caption by language) and the page counter printing
// over a grid of ruled column boxes; one row per piece with the dye lot,
// the measured width twice and the metres; a total row "Tot.Dispo" after
// the heading's group, which breaks once per packing list. The piece label,
// the grade-variation marker and the list's metres are kept in hidden
// controls.
#include "compactpl.h"

namespace tz::reports::packinglist {

const TabellaCompattaPL &tabellaTedescoPL();

class ActPLTedesco : public CompactPackingList {
public:
    ActPLTedesco();

protected:
    void testataFormat() override;
    void testataBeforePrint() override;
    void testataAfterPrint() override {}
    void logoTestata() override {}
    void scriviCaption(int lingua, bool yarde) override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoBeforePrint() override {}
    void piedeDispoBeforePrint() override;
    void piedeListaBeforePrint() override;

private:
    QString etichettaPezza() const;
    QString metriTedesco(const std::optional<Amount> &metri) const;
};

} // namespace tz::reports::packinglist
