#pragma once
// The small packing list of the retail firm (print type "Quen.", defect
// rows with every defect): per work order a heading with fixed French and
// English captions, a line per piece, under it a line per defect code with
// how many times the code occurs on the piece, the lot's totals split by
// grade, the work order's totals and, when asked, the list's barcode, then
// the work order's packing-list notes.
//
// A piece counts once in every total however many defect rows it has.
#include "layoutpl.h"

#include "platform/amount.h"

#include <array>
#include <optional>

namespace tz::reports::packinglist {

class ActPLQuen : public LayoutPL {
public:
    ActPLQuen();
    // The K7 list's "Intestazione" names its title block GroupHeader1,
    // which here is the work order's heading: its number, date and article,
    // and the portal name its printing writes back to the form.
    bool restaAiNascondi(const QString &nome) const override
    {
        return nome.compare(QLatin1String("GroupHeader1"), Qt::CaseInsensitive) == 0;
    }

private:
    // A gross or net sum is unknown (nullopt) from the first piece without
    // a gross length on: the other pieces alone are no total. A weight sum
    // is none (nullopt) until a piece that was weighed adds to it.
    struct SommePL {
        Amount pezze;
        std::optional<Amount> lordi = Amount(), netti = Amount();
        std::optional<Amount> peso;
    };
    // The grade to hide: "Scelta" of the hide frame of the tab in front.
    bool sceltaNascosta() const;
    void testataAfterPrint();
    void rigaPezzaFormat();
    void dettaglioFormat();
    void rigaDifettoFormat();
    void piedeBagnoFormat();
    void piedeDispoFormat();
    void piedeDispoBeforePrint();

    // Work order: pieces, gross, allowance, weight.
    Amount m_contapezze, m_totbon;
    std::optional<Amount> m_totmtdic = Amount(), m_totpeso;
    // Lot, and the lot per shown grade "0", "1", "2".
    SommePL m_bagno;
    std::array<SommePL, 3> m_scelte;
    // The piece line just printed has not been counted yet: its first row
    // counts it, its further (defect) rows do not.
    bool m_pezzaDaContare = false;
    int m_rcontadquen = 0;
    int m_numpag = 0;
};

} // namespace tz::reports::packinglist
