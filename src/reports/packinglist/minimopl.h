#pragma once
// The minimal packing lists, one row per piece on the compact frame:
//  - actPLDorvaP3 ("minimo + difetti"): allowance, net length and the
//    defect counts by size (or their points), with running allowance
//    totals that the footers print as the net lengths;
//  - actPLDorvaP3ZG, its Sartena mill variant: a ratio column, the logo
//    always logo.jpg, the net column kept under IdPezza "generale", and the
//    allowance, net weight and defect sums of every group in the footers;
//  - actPLDorvaP2 ("minimo", "minimo + scelta"): no allowance or defects,
//    the gross metres twice, the Hoffman test values and the grade box
//    with the grade-change marker; Spanish captions of its own.
#include "compactpl.h"

#include <array>

namespace tz::reports::packinglist {

class ActPLDorvaP3 : public CompactPackingList {
public:
    ActPLDorvaP3();

protected:
    explicit ActPLDorvaP3(const TabellaCompattaPL &tabella);

    void scriviCaption(int lingua, bool yarde) override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    std::vector<std::pair<const char *, const char *>> coppieAltezza() const override;
    QString testoMetriDispo(const std::optional<Amount> &metri) const override;
    bool paginaConSpazio() const override { return true; }
    // The minimal lists print the program's logo, never a customer's.
    bool logoDelCliente() const override { return false; }

    // Footers' Format: the net lengths, from the gross texts just written.
    virtual void piedeBagnoFormat();
    virtual void piedeDispoFormat();
    virtual void piedeListaFormat();

    // A footer's net: the figure of its gross field less the allowances,
    // both in metres; in yards when the work order prints in yards.
    QString nettoPiede(const char *lordi, Amount bonifico) const;

    // The allowances of the rows with a length since the last footer of
    // each level, in metres as stored.
    Amount btbon, dtbon, ttbon;
    // The allowance of the row being formatted, in metres as it prints
    // (none for a first-grade piece under "sc.1 = bon.0"), and whether the
    // piece holds one: stored, or the 0 of that rule. A piece stored
    // without one prints 0 all the same, but no allowance was worked out.
    Amount bonificoRiga;
    bool bonificoTenuto = false;
};

class ActPLDorvaP3ZG : public ActPLDorvaP3 {
public:
    ActPLDorvaP3ZG();

protected:
    bool logoPersonale() const override { return false; }
    std::vector<const char *> colonneNette() const override { return {}; }
    void dettaglioFormat() override;
    void piedeBagnoFormat() override;
    void piedeDispoFormat() override;
    void piedeListaFormat() override;

private:
    // The allowances and the four defect counts (P, M, G, S) of every row,
    // with a length or not, since the last footer of a level, as the rows
    // print them; whether any of those rows holds an allowance, and a count
    // of each size.
    struct LivelloZG {
        Amount bonifici;
        bool bonificiTenuti = false;
        std::array<Amount, 4> difetti{};
        std::array<bool, 4> contati{};
    };
    // A footer's allowance sum, its four defect sums and their total (the
    // fifth name), written; a group none of whose rows holds an allowance
    // has no allowance sum, a size no row holds a count of has no sum, and
    // a group without any count no total. The level starts again from 0.
    void chiudiLivello(LivelloZG &livello, const char *bonifico, const std::array<const char *, 5> &difetti);
    LivelloZG m_bagno, m_dispo, m_lista;
};

class ActPLDorvaP2 : public CompactPackingList {
public:
    ActPLDorvaP2();

protected:
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    std::vector<std::pair<const char *, const char *>> coppieAltezza() const override;
    QString testoMetriDispo(const std::optional<Amount> &metri) const override;
    bool paginaConSpazio() const override { return true; }
    // The minimal lists print the program's logo, never a customer's.
    bool logoDelCliente() const override { return false; }
    // The net-length heading alone: the row has no net column.
    std::vector<const char *> colonneNette() const override { return {"lblINT10"}; }
    // The customer's numbering pads the global number's text: a piece
    // without one is named by nine zeros, not by work order and progressive.
    bool numerazioneSenzaGlobale() const override { return true; }
};

} // namespace tz::reports::packinglist
