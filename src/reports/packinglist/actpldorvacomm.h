#pragma once
// The commercial packing list: the standard list with each piece's
// commercial metres beside the allowance. The allowance column prints gross
// minus commercial metres, so the net column prints the commercial metres;
// the dye lot's running allowance still adds the recorded allowance. The
// piece's comment line under the row is laid out hidden: the runner shows
// it for "commerciale + note".
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The columns of the commercial list on its own grid: the commercial
// metres between the allowance and the net metres, and the comment line.
const TabellaColonnePL &tabellaColonneCommPL();
// Its captions by language and unit (its heading's and columns' own).
const CaptionLayoutPL &captionCommPL();

class ActPLDorvaComm : public ActPLDorvaDorva {
public:
    ActPLDorvaComm();
    // Its groups are the work order and the dye lot: the rows come in the
    // standard order whatever the other side of the form orders by.
    int tipoOrdinePL() const override { return 14; }

protected:
    // Commercial metres for the standard grades.
    SommaPL::Misura misuraScelte() const override { return SommaPL::Misura::Commerciali; }
    // Its third allowance column holds the commercial metres, which the
    // delivery-note variant leaves printed.
    bool percentualeBonificoInRiga() const override { return false; }
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoFormat() override;
    void piedeDispoBeforePrint() override;
    void piedeListaFormat() override;
    void piedeListaBeforePrint() override;
    // In points mode ("PUNTI") Spanish prints the points headings as
    // Italian does: it has no texts of its own for them.
    void scriviIntestazioniColonne(int lingua) override;
    bool paginaConSpazio() const override { return true; }
    // Always logo.jpg of the program folder, whatever logo the form or the
    // customer chooses; without it the heading keeps the picture it had.
    std::optional<QString> fileLogoTestata() override;
    bool altezzeBagnoRestano() const override { return true; }
    // No Spanish grade captions in the footers.
    bool piediInSpagnolo() const override { return false; }
    // The scrap line of the grade block in metres, in yards too.
    bool scartoInMetri() const override { return true; }
    // Points per metre keep the counts by size under "1" to "4"; per
    // square metre only the rows leave them out.
    ConteggiInPuntiPL conteggiInPunti() const override { return ConteggiInPuntiPL::PuntiQSoloNelleRighe; }
    // The customer's piece number prints whole, however long.
    bool accorciaPezzaCliente() const override { return false; }
    // No customer numbering on this list.
    QString numerazionePezze(const QString &) override { return numerazioneSoloGlobale(); }
    // "sc.1 = bon.0" leaves the standard grade block's commercial metres as
    // they are; with the customer's own grades grade 1 nets its gross.
    bool nobon1sc(NobonPL dove) const override
    {
        return dove != NobonPL::ScelteStandard && ActPLDorvaDorva::nobon1sc(dove);
    }

private:
    // Gross less commercial metres of the pieces with gross metres, in
    // metres, of the work order and of the list: a piece without gross
    // metres has no allowance to add, and where none has, there is none.
    std::optional<Amount> m_bonificoDispo, m_bonificoLista;
    // The net metres of the dye lot, the work order and the list: the
    // commercial metres of their pieces with gross metres; none while no
    // piece of the group has gross metres.
    std::optional<Amount> m_nettiBagno, m_nettiDispo, m_nettiLista;
    // Whether a piece of the dye lot recorded an allowance: where none did,
    // the lot's allowance total is none, not a sum of 0.
    bool m_bonificiBagno = false;
};

} // namespace tz::reports::packinglist
