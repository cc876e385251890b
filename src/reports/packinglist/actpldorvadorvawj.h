#pragma once
// The WJ variant of the standard full packing list, and the heading it
// shares with the Braskelli list. Its rows and footers are the standard
// list's (running defect and allowance totals of the printed rows, net
// metres); it prints neither the delivery-note date nor the list's note.
//
// Its heading writes captions only for English, French and German: any
// other language (Italian, Spanish) keeps the layout's own Italian captions
// with their English gloss, and so do the footers' captions. The logo is
// always the program folder's logo.jpg.
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The columns of the WJ list: the standard table without the heading's
// delivery-note date and the footer's note, with its own panel heading.
const TabellaColonnePL &tabellaColonneDorvaWJPL();

// One caption of the per-customer heading: the layout's text, then the texts
// for the language codes 1, 2, 3; nullptr: that language leaves it alone.
// The caption tables of the per-customer heading, as data.
struct CaptionTestataPerClientePL {
    std::vector<SezioniPlVoce> titoli;        // the title area
    std::vector<SezioniPlVoce> primoPassaggio; // box captions written first
    std::vector<SezioniPlVoce> colonne;        // column headings, either unit
    std::vector<SezioniPlVoce> colonneMetri;   // unit-dependent, metres
    std::vector<SezioniPlVoce> colonneYarde;   // unit-dependent, yards
    std::vector<SezioniPlVoce> secondoPassaggio; // box captions written last
};
const CaptionTestataPerClientePL &captionTestataPerClientePL();

class ActPLDorvaDorvaWJ : public ActPLDorvaDorva {
public:
    ActPLDorvaDorvaWJ();

protected:
    // The page counter as its digits alone.
    bool paginaConSpazio() const override { return false; }
    // Every dye lot starts from the designed heights of its grade block.
    bool altezzeBagnoRestano() const override { return false; }
    // In yards the work order's scrap line stays in metres.
    bool scartoInMetri() const override { return true; }
    explicit ActPLDorvaDorvaWJ(const TabellaColonnePL &colonne);

    void testataBeforePrint() override;
    void scriviCaptionTestata(int lingua) override;
    void scriviIntestazioniColonne(int lingua) override;
    std::optional<QString> fileLogoTestata() override;
    // Only English, French and German have captions of their own.
    int lingua() const override;
    bool accorciaPezzaCliente() const override { return false; }
    // The global number prints to nine digits with the global setting as
    // with the customer's own numbering.
    QString numerazionePezze(const QString &cliente) override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoBeforePrint() override;
    void piedeListaBeforePrint() override;
};

} // namespace tz::reports::packinglist
