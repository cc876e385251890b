#pragma once
// The compact packing list by article and colour (print type "Drux"): one
// heading per list (logo, title, customer, list number and date, page),
// the pieces of each colour under the colour's column headings, with their
// lengths, panels and garments, "TOT.COLORE" after each colour and
// "TOT.ARTICOLO" after each article. No defects, no grades.
#include "layoutpl.h"

#include "platform/amount.h"

#include <optional>

namespace tz::reports::packinglist {

class ActPLLumaro : public LayoutPL {
public:
    ActPLLumaro();
    // Its groups are the article and its colours: the rows come in that
    // order whatever print type the form's other tab holds.
    int tipoOrdinePL() const override { return 36; }
    // Its rows (Detail), article footer (GroupFooter2) and list group
    // (GroupHeader1) go by the K7 list's band names: the K7 boxes left
    // unticked on the form's other side are not this list's.
    bool restaAiNascondi(const QString &nome) const override;

private:
    void testataFormat();
    void testataBeforePrint();
    void testataAfterPrint();
    void rigaFormat();
    void rigaBeforePrint();
    // Writes a level's five totals into its fields and clears them.
    void scriviTotali(std::optional<Amount> (&totali)[5], const char *const (&campi)[5]);
    QString nettoRiga() const;

    // Declared, measured, net length, panels, garments: of the colour and
    // of the article, in the unit the list prints. A value none of the
    // level's pieces carries as a number is none (nullopt), not 0.
    std::optional<Amount> m_colore[5];
    std::optional<Amount> m_articolo[5];
    int64_t numpag = 0;
};

} // namespace tz::reports::packinglist
