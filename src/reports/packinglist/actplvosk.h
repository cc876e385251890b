#pragma once
// The skew packing list, print type 32 "zodizazaza": the compact heading
// with the logo the reprint's logo question chose (lstf), over a table of
// one line per piece under French headings naming the buyer: the buyer's
// order reference, dye lot, global piece number, number and descriptions of
// the defects in the list's language, allowance, the largest skew recorded
// on the piece and its net length. After each work order one line per dye
// lot (net length and pieces), at the end the list's totals and barcode.
#include "compactpl.h"

#include <optional>
#include <vector>

namespace tz::reports::packinglist {

const TabellaCompattaPL &tabellaVoskPL();
// The language whose heading captions print in the skew and German compact
// layouts: German, French and English have their own, any other code the
// design's (Italian).
int linguaCaptionVoskPL(int lingua);
// The heading captions the two layouts write over the compact heading's:
// the buyer's order caption in English.
std::span<const SezioniPlVoce> captionProprieVoskPL();

class ActPLVosk : public CompactPackingList {
public:
    ActPLVosk();

protected:
    void testataFormat() override;
    void logoTestata() override;
    void scriviCaption(int lingua, bool yarde) override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override {}
    void piedeBagnoBeforePrint() override {}
    void piedeDispoBeforePrint() override;
    void piedeListaBeforePrint() override;

private:
    void piedeBagnoFormat();

    struct BagnoVosk {
        QString bagno;
        Amount pezzi;
        std::optional<Amount> metri;
    };
    // The run's totals, the current dye lot's, and the dye lots of the
    // current work order in print order. A net length is unknown (nullopt)
    // from the first piece without a gross length on; the defects and the
    // allowance are none (nullopt) until a piece counted by size, or one
    // holding an allowance, adds to them.
    Amount dtotpz, btotpz;
    std::optional<Amount> dtotdf, dtotbo;
    std::optional<Amount> dtotmt = Amount(), btotmt = Amount();
    QString rbagno;
    std::vector<BagnoVosk> m_bagni;
};

} // namespace tz::reports::packinglist
