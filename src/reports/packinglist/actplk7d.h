#pragma once
// The K7 packing list with defect detail (print types "K7" and "K7 per
// dispo", mode "D": one row per shown defect of each piece): a title block
// once per list, the consignee and references with the column headings,
// each piece's line and note, its defects one per line and its counts and
// points, a total line per colour (per work order when regrouped), and the
// list's totals, notes and, when shown, the balance of its work orders.
// English headings for language "1"; yards and pounds for unit "Y".
#include "layoutpl.h"

#include <map>
#include <optional>

namespace tz::reports::packinglist {

class ActPLk7d : public LayoutPL {
public:
    ActPLk7d();

private:
    void riferimentiFormat();
    void pezzaFormat();
    void pezzaBeforePrint();
    void difettoBeforePrint();
    void piedePezzaBeforePrint();
    void piedeColoreBeforePrint();
    void piedeListaBeforePrint();
    bool yarde() const;
    bool inglese() const;

    // The colour's running totals: gross metres (nullopt from the first
    // piece without them on), allowance and panels (nullopt until a piece
    // holding one adds to it), net weight (nullopt until a piece was
    // weighed).
    std::optional<Amount> m_lordi = Amount();
    std::optional<Amount> m_bonifico, m_pannelli;
    std::optional<Amount> m_peso;
    // The column headings as the run found them, the runner's own
    // ("Lotto", "Rapp.") included: what a heading without a translation
    // goes back to at every reference block.
    std::map<QString, QString> m_intestazioni;
};

} // namespace tz::reports::packinglist
