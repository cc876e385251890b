#pragma once
// The compact packing list with each piece's defects under it (print type
// "pulito + difetti"), and its variant for the mill Sartena. The piece row
// heads a group on the piece; every row of the query (one per active defect,
// one empty row for a piece without) prints a defect line under it. The
// footers' totals are added once per piece while its row formats, printed
// by their footer and cleared right after it.
#include "compactpl.h"

namespace tz::reports::packinglist {

class ActPLDorvaPD : public CompactPackingList {
public:
    ActPLDorvaPD();

protected:
    struct Variante {
        // Sartena: pattern repeat in place of the declared widths, checked
        // lengths and defect counts in every footer, the net column always.
        bool sartena = false;
    };
    ActPLDorvaPD(const TabellaCompattaPL &tabella, Variante v);

    // Always logo.jpg: no personal or customer logo.
    bool logoPersonale() const override { return false; }
    bool logoDelCliente() const override { return false; }
    bool paginaConSpazio() const override { return true; }
    // Sartena keeps its net column whatever the piece numbering.
    std::vector<const char *> colonneNette() const override
    {
        return m_variante.sartena ? std::vector<const char *>{} : CompactPackingList::colonneNette();
    }
    void scriviCaption(int lingua, bool yarde) override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    void difettoFormat() override;
    void pezzaRiga() override;
    void piedeBagnoBeforePrint() override {}
    void piedeDispoBeforePrint() override {}
    void piedeListaBeforePrint() override;

private:
    // One level's totals: dye lot, work order, list. A length or weight
    // none of the level's pieces carries is none (nullopt), not 0.
    struct TotaliPD {
        std::optional<Amount> metri, metriRiscontrati, peso;
        qint64 pezzi = 0;
        qint64 p = 0, m = 0, g = 0, c = 0;
        // The weights per square and per linear metre of its pieces, each
        // piece once (a piece with no value counts in neither).
        Amount sommaMtq, sommaMtl;
        qint64 pezziMtq = 0, pezziMtl = 0;
    };
    enum LivelloPD { Bagno, Dispo, Lista };
    void chiudiLivello(LivelloPD livello);

    Variante m_variante;
    TotaliPD m_totali[3];
};

class ActPLDorvaPDZG : public ActPLDorvaPD {
public:
    ActPLDorvaPDZG();
};

} // namespace tz::reports::packinglist
