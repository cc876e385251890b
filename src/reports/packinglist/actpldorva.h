#pragma once
// The older full packing list: the standard list's bands on a grid of its
// own (declared and measured widths side by side, no panels), printed
// without running totals: every footer shows the engine's own sums of the
// stored piece columns. The customer piece column turns into a lot code for
// "Part_V"; the customer's own packing-list logo, when the customer
// parameters name one, replaces the program's logo; at the site "PR" the
// footers work in loaded metres. Its captions come from its own table (no
// Spanish: Spanish prints as Italian), with the measured widths and weights
// captioned in each language. No print type of the form selects it: it is
// reached by class name.
#include "actpldorvadorva.h"

#include <QImage>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tz::reports::packinglist {

// The columns of the older full list.
const TabellaColonnePL &tabellaColonneActDorvaPL();

class ActPLDorva : public ActPLDorvaDorva {
public:
    ActPLDorva();
    // Its groups are the work order and the dye lot, and no print type is
    // its own: the rows come in the standard list's order whatever either
    // side of the form has chosen.
    int tipoOrdinePL() const override { return 12; }

protected:
    // The page counter as its digits alone: the number of the page the
    // heading prints on.
    bool paginaConSpazio() const override { return false; }
    // Every dye lot starts from the designed heights of its grade block.
    bool altezzeBagnoRestano() const override { return false; }
    // In yards the work order's scrap line stays in metres.
    bool scartoInMetri() const override { return true; }
    // The dye-lot footer grows for every custom grade its block lists.
    bool altezzaPiedeBagnoAMetriInteri() const override { return false; }
    // The layout without declared lengths builds the same bands on its table.
    explicit ActPLDorva(const TabellaColonnePL &colonne);

    void testataFormat() override;
    void testataBeforePrint() override;
    void testataAfterPrint() override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoFormat() override;
    void piedeDispoFormat() override;
    void piedeDispoBeforePrint() override;
    void piedeListaFormat() override;

    void scriviCaptionTestata(int lingua) override;
    void scriviIntestazioniColonne(int lingua) override;
    void caricaLogo() override;
    QString numerazionePezze(const QString &cliente) override;
    bool altezzeInferiori() const override { return false; }

    // "PUNTI" also hides the defect counts by size (not only "PUNTIQ").
    virtual bool taglieNascosteInPunti() const { return true; }
    // The customer's own logo (KQ12_LOGOPL) before the program's.
    virtual bool logoDelCliente() const { return true; }

private:
    std::map<QString, QString> m_loghi;
    // The work-order footer's grade block, grown for many custom grades.
    BloccoScelteDispoPL m_bloccoScelte;
};

} // namespace tz::reports::packinglist
