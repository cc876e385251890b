#pragma once
// The compact packing list by customer piece, print type 38 "pulito pz
// cli": each row starts with the customer's own piece number (lbldato4,
// under the widened inspection-number heading) in place of the mill's
// identifier. The heading takes no personal logo; "alt.inferiori" caps
// only the measured cuttable width; the work order's length prints as the
// database sums it, without rounding.
#include "compactpl.h"

namespace tz::reports::packinglist {

const TabellaCompattaPL &tabellaCompattaPCPL();
// The heading captions the clean layouts (by customer piece and in net
// weight) write over the compact heading's: the order caption in English.
std::span<const SezioniPlVoce> captionProprieClientePL();

class ActPLDorvaPC : public CompactPackingList {
public:
    ActPLDorvaPC();

protected:
    bool logoPersonale() const override { return false; }
    // Work order, dye lot, grade, progressive whatever print type the other
    // side holds: its groups rest on that order.
    int tipoOrdinePL() const override { return 38; }
    void pezzaRiga() override {}
    std::vector<std::pair<const char *, const char *>> coppieAltezza() const override;
    QString testoMetriDispo(const std::optional<Amount> &metri) const override;
};

} // namespace tz::reports::packinglist
