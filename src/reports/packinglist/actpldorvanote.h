#pragma once
// The packing list with piece notes ("note"): the standard list's bands with
// each piece's note written out on its row, the pieces ordered by their note
// before the work order (a work order whose pieces carry different notes can
// open several times, each time on a new page). Every work order starts a
// new page and its heading repeats on each page it continues on, also on a
// page that holds only its totals.
//
// Its heading has captions of its own in the five languages (the table in
// actpldorvanote.cpp), written in two passes around the points,
// washing-stability and yards overrides; the points mode is "PUNTI" only
// (any other caption of lblpt counts defects), and of the [PL] PL key it
// knows only the washing-stability mill "WJ".
//
// The customer-piece list (actpldorvamadre.h) is this list with another
// grouping.
#include "actpldorvadorva.h"

#include <map>

namespace tz::reports::packinglist {

// The columns of the notes list: the standard table without the panels and
// the allowance percentage, with the piece's note on the row's line.
const TabellaColonnePL &tabellaColonneNotePL();

// The heading captions: the layout's own text (what prints for code 0 and
// any code but 1 to 4) and the four languages.
// Titolo: written once, before the first pass; Primo, Secondo, Entrambi:
// the pass (or both) that writes the row for English, French and German
// (Spanish writes every row in the first pass and has no second).
enum class PassaggioNotePL { Titolo, Primo, Secondo, Entrambi };
enum class UnitaNotePL { Tutte, Metri, Yarde };
struct VoceNotePL {
    const char *nome;
    PassaggioNotePL passaggio;
    UnitaNotePL unita;
    const char *testi[5]; // [0] the design; [1..4] English..Spanish; nullptr: left as it is
};
const std::vector<VoceNotePL> &vociTestataNotePL();

class ActPLDorvaNote : public ActPLDorvaDorva {
public:
    ActPLDorvaNote();
    // The rows by note first, whatever print type the form shows.
    int tipoOrdinePL() const override { return 15; }

protected:
    // The page counter as its digits alone.
    bool paginaConSpazio() const override { return false; }
    // The customer-piece list builds the same bands on the same table.
    explicit ActPLDorvaNote(const QString &titolo, rpt::Tw altezzaRiga, rpt::Tw altezzaGruppo2, rpt::Tw altoNota);

    void testataBeforePrint() override;
    bool altezzeBagnoRestano() const override { return true; }
    // The pieces by note before the work order: a work order can open
    // more than once, each opening with its own pieces.
    bool sommePerNota() const override { return true; }
    // No Spanish grade captions in the footers.
    bool piediInSpagnolo() const override { return false; }
    void testataAfterPrint() override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    // These lists know no customer numbering of their own.
    QString numerazionePezze(const QString &) override { return numerazioneSoloGlobale(); }
    void piedeDispoBeforePrint() override;

    // The heading's captions for the language code and unit (steps of the
    // two passes, the copies and the overrides, in their order).
    void scriviCaptionNote(int lingua, bool yarde);

private:
    // The design's captions of the heading (what code 0 prints).
    void scriviCaptionDisegnoNote();
};

} // namespace tz::reports::packinglist
