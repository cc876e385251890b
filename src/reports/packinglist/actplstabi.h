#pragma once
// The stability packing list, the mill's final inspection report: the
// standard list with the steam stability (warp and weft) where the standard
// list has its allowance columns, and the washing stability under its own
// heading. The allowance still serves the net lengths, hidden at every
// level. Its headings have their own texts by language, written in two
// stages around the points, washing and yard captions.
//
// actPLStabiN (with each piece's note) and actPLStabiB (with lot totals)
// derive from it.
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The columns of the stability lists.
const TabellaColonnePL &tabellaColonneStabiPL();

class ActPLStabi : public ActPLDorvaDorva {
public:
    ActPLStabi();
    // The rows by work order, dye lot and grade, also when another ordering
    // type is still chosen on the other side of the form.
    int tipoOrdinePL() const override { return 26; }

protected:
    explicit ActPLStabi(const TabellaColonnePL &colonne, const QString &chiaveGiorno = {});

    // "sc.1 = bon.0" leaves the per-grade block of the work order as queried.
    bool nobon1sc(NobonPL dove) const override;
    // No delivery-note variant (percentage allowance, loaded metres): that
    // belongs to the lists with allowance columns.
    bool varianteConsegna() const override { return false; }
    bool altezzeBagnoRestano() const override { return true; }
    // No Spanish grade captions in the footers.
    bool piediInSpagnolo() const override { return false; }
    // The scrap line of the grade block in metres, in yards too.
    bool scartoInMetri() const override { return true; }
    // No customer numbering on the stability lists: the global number
    // prints to nine digits whenever the workplace numbers pieces globally.
    QString numerazionePezze(const QString &) override { return numerazioneSoloGlobale(); }
    // lbldato16 holds the steam stability's weft, not the allowance the
    // "Bonifici" box hides: the warp beside it prints, so does the weft.
    bool restaAiNascondi(const QString &nome) const override
    {
        return nome == QLatin1String("lbldato16") || ActPLDorvaDorva::restaAiNascondi(nome);
    }
    void scriviCaptionTestata(int lingua) override;
    void scriviIntestazioniColonne(int lingua) override;
    // The page counter after a blank (" 1").
    bool paginaConSpazio() const override { return true; }
    // Always logo.jpg of the program folder, never a personal or the
    // customer's logo; without the file the picture stays as it was.
    std::optional<QString> fileLogoTestata() override;
    void testataBeforePrint() override;
    void dettaglioFormat() override;
    void dettaglioBeforePrint() override;
    // The piece row's first steps: "sc.1 = bon.0" and the running totals.
    void azzeraEAccumulaRiga();

private:
    // The row's allowance in metres, as bound, before a yard conversion.
    Amount m_bonificoMetri;
};

// The heading captions of the stability lists for a language code (0
// Italian, the design's texts; 1 English, 2 French, 3 German, 4 Spanish),
// in two steps around the washing results: first the Varnelli lot caption,
// the title, the first stage, the copies of the article headings and the
// points captions (points: the caption of lblpt); then the yard captions
// and the second stage. The heading has started again from the design's
// captions.
void scriviCaptionStabiPL(rpt::Report &r, int lingua, bool yarde, const QString &punti, bool varnelli);
void scriviIntestazioniStabiPL(rpt::Report &r, int lingua, bool yarde);

} // namespace tz::reports::packinglist
