#pragma once
// The packing list made for the customer Gessaro: the standard full list
// grouped by article, customer order and dye lot, so that the work orders
// of one customer order that follow each other share one heading and one
// set of totals. Every customer order starts a page and its heading
// repeats on each page of it, also on a page that carries only its totals.
// The first column is the mother piece: the work order's customer
// reference in nine digits where pieces are numbered globally.
//
// Its captions are its own (English, French, German; any other language,
// Spanish included, prints the Italian design); the piece rows ignore
// "sc.1 = bon.0" and "alt.inferiori", which the work-order totals and
// nothing else read; the scrap line of the work-order totals follows the
// unit like the grade lines; the defect counts and the allowance of the
// totals are the engine's sums of their columns.
#include "actpldorvadorva.h"

namespace tz::reports::packinglist {

// The columns of the list: the standard table with its own design
// captions, the mother piece bound to the work order's customer reference,
// and its captions by language.
const TabellaColonnePL &tabellaColonneSvnPL();

// The first column: with [Zerirad] IdPezza "generale" the number the
// customer reference starts with, in nine digits ("4711" -> "000004711",
// "AB12" -> "000000000"); otherwise the mill's piece identifier, work
// order and progressive ("1234A-12").
QString pezzaMadrePL(const QString &dispo, const QString &progressivo, const QString &riferimentoCliente,
                     const QString &impostazioneIdPezza);

class ActPLSVN : public ActPLDorvaDorva {
public:
    ActPLSVN();

protected:
    // The page counter as its digits alone.
    bool paginaConSpazio() const override { return false; }
    // Its own order (work order, dye lot, grade, progressive) whatever
    // print type the other side holds: the customer-order groups rest on it.
    int tipoOrdinePL() const override { return 35; }
    bool altezzeInferiori() const override { return false; }
    // The customer piece number prints whole, however long.
    bool accorciaPezzaCliente() const override { return false; }
    bool altezzeBagnoRestano() const override { return true; }
    // The footers print the engine's sums of the defect counts and of the
    // allowance as their design formats them (the list's and work order's
    // allowance without a format: 2 m print "2").
    bool totaliDaMotore() const override { return true; }
    void piedeListaFormat() override {}
    int lingua() const override;
    void testataFormat() override;
    void caricaLogo() override;
    // The mother piece is this list's own identifier, and its heading has
    // no washing-stability line: neither the customer's numbering nor the
    // washing tests are read.
    QString numerazionePezze(const QString &) override { return {}; }
    void stabilitaLavaggio() override {}
    void testataAfterPrint() override;
    void dettaglioBeforePrint() override;
    void piedeBagnoBeforePrint() override;
    void piedeDispoBeforePrint() override;
    void piedeListaBeforePrint() override;

private:
    // The work-order footer's grade block, grown for many custom grades.
    BloccoScelteDispoPL m_bloccoScelte;
};

} // namespace tz::reports::packinglist
