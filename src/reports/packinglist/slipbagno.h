#pragma once
// The dye-lot packing list under the Brisvane heading: the pieces of a list
// by article, colour and dye lot, declared against found metres, defects,
// allowance, widths and weights; each dye lot opens with a legend of the
// list's pieces of that dye lot (count, metres, inspection dates) read by a
// query of its own, and every group closes with its totals. Italian
// captions, German for language code 3, English for 1.
//
// No print type opens it; it reads the language combos of the packing-list
// options it is handed.
#include "layoutpl.h"

namespace tz::reports::packinglist {

class ActPL : public LayoutPL {
public:
    ActPL();

private:
    // The language code as the combos give it; std::nullopt when both are
    // on their first entry.
    std::optional<int> linguaCombo() const;
    void scriviCaption(const char *sezione);
    void legendaBagno();
    void rigaPezza();
    // The computed columns of a footer from its printed totals.
    void totaliPiede(const char *conteggio, const char *dichiarati, const char *lordi, const char *differenza,
                     const char *percentuale, const char *richiesto, const char *percBonifico);

    QString m_lingua; // the language code as text, as the captions read it
};

} // namespace tz::reports::packinglist
