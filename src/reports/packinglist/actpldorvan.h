#pragma once
// The packing list "standard + note": the standard full list with each
// piece's note on a line under it, written out in the language of the work
// order's norm. Every piece line takes the norm's second language into the
// heading's `lingua`, so the dye-lot and work-order footers print in it;
// the heading's own captions follow the customer's language or the form's
// choice (English, French, German; any other language keeps the design
// captions). The installation's delivery-note variant ([PL] PL "DV") shows
// the allowance percentage and sets the list's declared metres to the
// delivery notes'. The heading shows the greige metres declared when the
// pieces carry the global number ([Zerirad] IdPezza "generale"), else the
// composition in their place.
//
// ActPLDorvaNWJ, the twin printed when IdPezza is "generale", differs in
// data and in single handlers: a narrower dye-lot column and a wider
// manufacturer's piece column, Spanish captions, the personal logo
// "Logo_PKL_PERS1", and under "Mt. Netti in Yarde" (OPPRO/OPPROb 29, on
// either tab) the steam-stability column turned into gross and net yards on
// every piece line with their totals per dye lot, work order and list.
#include "actpldorvadorva.h"

#include <map>

namespace tz::reports::packinglist {

// The columns of the two lists.
const TabellaColonnePL &tabellaColonneNPL();
const TabellaColonnePL &tabellaColonneNWJPL();

class ActPLDorvaN : public ActPLDorvaDorva {
public:
    ActPLDorvaN();
    // Its groups are the work order and the dye lot: the rows come in the
    // standard order whatever the other side of the form orders by.
    int tipoOrdinePL() const override { return 18; }

protected:
    // The page counter as its digits alone.
    bool paginaConSpazio() const override { return false; }
    explicit ActPLDorvaN(const TabellaColonnePL &colonne);

    bool varianteConsegna() const override { return m_pl == QLatin1String("DV"); }
    // The language code as a whole number: the piece lines write the norm's
    // second language as its editor kept it, and "02" is French as "2" is;
    // any other text is Italian.
    int lingua() const override;
    bool altezzeBagnoRestano() const override { return true; }
    // The scrap line of the work order's grade block stays in metres, its
    // grades in yards.
    bool scartoInMetri() const override { return true; }
    // The piece's identity knows no numbering of the customer's, which is
    // not even read: the global number in nine digits with the global
    // setting, else the work order's progressive.
    QString numerazionePezze(const QString &) override { return numerazioneSoloGlobale(); }
    void scriviCaptionTestata(int lingua) override;
    void scriviIntestazioniColonne(int lingua) override;
    std::optional<QString> fileLogoTestata() override;
    // A logo.jpg missing or unreadable leaves the picture as it was.
    void caricaLogo() override;

    void testataFormat() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoFormat() override;
    void piedeDispoBeforePrint() override;

    // A length of the piece line or of a total in yards, converted once:
    // on a work order kept in yards the text already holds yards.
    QString yardeUnaVolta(const QString &testo) const;

private:
    QString secondaLingua(const QString &norma);
    QString nota(const QString &testo, int lingua);
    BloccoScelteDispoPL m_bloccoScelte;
    std::map<QString, QString> m_lingueNorma;
    std::map<std::pair<QString, int>, QString> m_note;
    std::optional<QString> m_noteNote;
};

class ActPLDorvaNWJ : public ActPLDorvaN {
public:
    ActPLDorvaNWJ();

protected:
    void scriviCaptionTestata(int lingua) override;
    void scriviIntestazioniColonne(int lingua) override;
    std::optional<QString> fileLogoTestata() override;
    // Without its file the first personal logo empties the picture: no logo
    // at all. The standard logo missing leaves the picture as it was, as in
    // the list without yards.
    void caricaLogo() override;

    void dettaglioBeforePrint() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoBeforePrint() override;
    void piedeListaBeforePrint() override;

private:
    bool colonnaYarde() const { return parametri().yardeOPPRO29(); }
    // A length of the yard column in yards, "###,##0.00"; an empty length (a
    // piece or a lot nobody measured) stays empty, never 0,00 yards.
    void scriviYarde(const char *campo, const QString &testo);
};

} // namespace tz::reports::packinglist
